#include "engine/FichiersBase.h"

#include "platform/RegistreCrochets.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/NetBase.h"
#include "engine/NetFichier.h"
#include "engine/RegistreBases.h"
#include "platform/Chaines.h"
#include "platform/Flux.h"
#include "platform/Format.h"
#include "platform/SystemeFichiers.h"
#include "values/BinaryFormatter.h"
#include "values/CompresseurZip.h"
#include "values/NetFormatter.h"
#include "values/Partitions.h"
#include "values/Registre.h"

namespace grd {
namespace {
namespace fichiers_base_detail {

namespace fs = std::filesystem;

// The part of a file name before its extension (the last "." of the name,
// not of the folder), and the extension with its ".".
void SeparerExtension(const std::string& Nom, std::string& Racine, std::string& Extension) {
  const std::size_t Barre = Nom.find_last_of('/');
  const std::size_t Point = Nom.find_last_of('.');
  if (Point == std::string::npos || (Barre != std::string::npos && Point < Barre)) {
    Racine = Nom;
    Extension.clear();
    return;
  }
  Racine = Nom.substr(0, Point);
  Extension = Nom.substr(Point);
}

bool ExtensionParmi(const std::string& Extension, const std::vector<std::string>& Extensions) {
  for (const std::string& E : Extensions)
    if (EgalSansCasseAscii(E, Extension)) return true;
  return false;
}

// The entries of the folder of NomFichier whose name, without extension,
// is the name of NomFichier without extension (case ignored), with their
// extension; folders are left out.
struct TEntreeAnnexe {
  std::string Chemin, Extension;
};
std::vector<TEntreeAnnexe> EntreesDeMemeNom(const std::string& NomFichier) {
  std::vector<TEntreeAnnexe> Entrees;
  const fs::path Chemin(NomFichier);
  fs::path Dossier = Chemin.parent_path();
  if (Dossier.empty()) Dossier = ".";
  std::string Racine, Extension;
  SeparerExtension(Chemin.filename().string(), Racine, Extension);
  std::error_code Erreur;
  fs::directory_iterator It(Dossier, Erreur);
  if (Erreur) return Entrees;
  for (; It != fs::directory_iterator(); It.increment(Erreur)) {
    if (Erreur) break;
    if (It->is_directory(Erreur)) continue;
    std::string RacineEntree, ExtensionEntree;
    SeparerExtension(It->path().filename().string(), RacineEntree, ExtensionEntree);
    if (!EgalSansCasseAscii(RacineEntree, Racine)) continue;
    Entrees.push_back({(Chemin.parent_path() / It->path().filename()).string(), ExtensionEntree});
  }
  return Entrees;
}

}  // namespace fichiers_base_detail
}  // namespace

const std::vector<std::string>& ExtensionsFichiersAnnexes() {
  static const std::vector<std::string> Extensions{".sem", ".bak", ".tmp", ".zip", ".sav", ".arch"};
  return Extensions;
}

std::string ComposantNomLogin(std::string_view Login) {
  static constexpr char Hexa[] = "0123456789ABCDEF";
  std::string Composant;
  for (const char C : Login) {
    const auto Octet = static_cast<unsigned char>(C);
    const bool Garde = (Octet >= 'a' && Octet <= 'z') || (Octet >= 'A' && Octet <= 'Z') ||
                       (Octet >= '0' && Octet <= '9') || Octet == '-' || Octet == '_' || Octet >= 0x80;
    if (Garde) {
      Composant += C;
    } else {
      Composant += '%';
      Composant += Hexa[Octet >> 4];
      Composant += Hexa[Octet & 0xF];
    }
  }
  return Composant;
}

std::string NomFichierInfosUtilisateur(const std::string& NomFichier, std::string_view Login) {
  if (Login.empty()) return {};
  std::string Racine, Extension;
  fichiers_base_detail::SeparerExtension(NomFichier, Racine, Extension);
  return Racine + "." + ComposantNomLogin(Login);
}

std::vector<std::string> ListerFichiersAnnexes(const std::string& NomFichier,
                                               const std::vector<std::string>& Extensions,
                                               const std::vector<std::string>& FichiersBase, bool Exclure) {
  std::vector<std::string> Annexes;
  Annexes.reserve(100);
  if (Extensions.empty() && !Exclure) return Annexes;
  for (const auto& Entree : fichiers_base_detail::EntreesDeMemeNom(NomFichier)) {
    if (fichiers_base_detail::ExtensionParmi(Entree.Extension, Extensions) == Exclure) continue;
    bool DeLaBase = false;
    for (const std::string& Fichier : FichiersBase)
      if (EgalSansCasseAscii(Fichier, Entree.Chemin)) DeLaBase = true;
    if (!DeLaBase) Annexes.push_back(Entree.Chemin);
  }
  return Annexes;
}

IPtr<IResultat> CopierFichiersAnnexesVers(const std::string& NomFichier, const std::vector<std::string>& Annexes) {
  std::string Racine, Inutile;
  fichiers_base_detail::SeparerExtension(NomFichier, Racine, Inutile);
  for (const std::string& Annexe : Annexes) {
    struct stat Etat {};
    if (::stat(Annexe.c_str(), &Etat) != 0 || !S_ISREG(Etat.st_mode)) continue;
    std::string RacineAnnexe, Extension;
    fichiers_base_detail::SeparerExtension(Annexe, RacineAnnexe, Extension);
    const std::string Cible = Racine + Extension;
    std::string Contenu;
    // The copy keeps the companion's access rights: a private per-user file
    // stays private.
    if (!LireFichier(Annexe, Contenu) || !RemplacerFichier(Cible, Contenu, Etat.st_mode & 0777))
      return IPtr<IResultat>(Creer<TErreur>("Erreur de copie du fichier " + Annexe + " en " + Cible));
  }
  return nullptr;
}

std::string MessageSondeFichierBase(Integer Code) {
  switch (Code) {
    case -3:
      return "Le fichier n'existe pas !";
    case -2:
      return "Le fichier est utilisé par un autre processus";
    case -1:
    case 1:
      return "Fichier invalide";
    default:
      return {};
  }
}

void VerifierFichierLisible(const std::string& NomFichier, const TSondeFichierBase& Sonde,
                            const TVerdictVersionLisible& Verdict) {
  const Integer Code = Sonde(NomFichier);
  IPtr<IResultat> Erreur;
  if (!Verdict || Verdict(Code, Erreur) == 0) {
    const std::string Message = MessageSondeFichierBase(Code);
    if (!Message.empty()) Erreur = IPtr<IResultat>(Creer<TErreur>(Message));
  }
  if (Erreur) throw EExceptionNet(std::move(Erreur));
}

bool SupprimerFichiersDeBase(const std::vector<std::string>& Noms) {
  for (const std::string& Nom : Noms) {
    struct stat Etat {};
    if (::lstat(Nom.c_str(), &Etat) != 0 && errno == ENOENT) continue;
    if (FichierOccupe(Nom) || !SupprimerFichier(Nom)) return false;
  }
  return true;
}

void SupprimerFichiersTemporairesBase(const std::string& NomFichier) {
  // No name: no base, and nothing beside it to delete (an empty name would
  // otherwise stand for the current folder).
  if (NomFichier.empty()) return;
  std::error_code Erreur;
  const std::string Complet = std::filesystem::absolute(NomFichier, Erreur).string();
  if (Erreur) return;
  for (const auto& Entree : fichiers_base_detail::EntreesDeMemeNom(Complet)) {
    // ".??": the dot and at most two characters.
    if (Entree.Extension.empty() || Entree.Extension.size() > 3) continue;
    SupprimerFichier(Entree.Chemin);
  }
  for (const auto& Entree : fichiers_base_detail::EntreesDeMemeNom(Complet))
    if (EgalSansCasseAscii(Entree.Extension, ".SPR")) SupprimerFichier(Entree.Chemin);
}

// ---- The operations of an open base on its files

namespace {
namespace fichiers_base_detail {

TFournisseurLoginUtilisateur& FournisseurLogin() {
  static TFournisseurLoginUtilisateur Fournisseur;
  return Fournisseur;
}

bool ExisteSurDisque(const std::string& Nom) {
  struct stat Etat {};
  return ::stat(Nom.c_str(), &Etat) == 0;
}

IPtr<IResultat> ErreurDe(const std::string& Message) { return IPtr<IResultat>(grd::Creer<TErreur>(Message)); }

// The name as DefinirNomFichier keeps it: absolute and normalised.
std::string CheminComplet(const std::string& Nom) {
  if (Nom.empty() || Nom.front() == '/') return Nom;
  std::error_code Erreur;
  auto Chemin = fs::absolute(Nom, Erreur);
  return Erreur ? Nom : Chemin.lexically_normal().string();
}

std::string SansExtension(const std::string& Nom) {
  std::string Racine, Extension;
  SeparerExtension(Nom, Racine, Extension);
  return Racine;
}

std::string ExtensionDe(const std::string& Nom) {
  std::string Racine, Extension;
  SeparerExtension(Nom, Racine, Extension);
  return Extension;
}

void Retirer(std::vector<std::string>& Liste, const std::string& Nom) {
  Liste.erase(std::remove_if(Liste.begin(), Liste.end(),
                             [&](const std::string& N) { return EgalSansCasseAscii(N, Nom); }),
              Liste.end());
}

}  // namespace fichiers_base_detail
}  // namespace

void DefinirFournisseurLoginUtilisateur(TFournisseurLoginUtilisateur Fournisseur) {
  fichiers_base_detail::FournisseurLogin() = std::move(Fournisseur);
}

std::string LoginUtilisateurCourant() {
  auto& Fournisseur = fichiers_base_detail::FournisseurLogin();
  return Fournisseur ? Fournisseur() : std::string();
}

void TNetBase::VerifierFichierLisible(const std::string& Nom, TClasseNetFormatterRef& Lecteur,
                                      TypeVersion& VersionLue) {
  TEnteteFichierNet Entete{};
  Lecteur = nullptr;
  const Integer Code = TNetFormatter::LireEnteteFichier(Nom, Lecteur, Entete);
  VersionLue = TypeVersion::LireOctets(Entete.data());
  struct TGardeNom {
    std::string& Nom;
    ~TGardeNom() { Nom.clear(); }
  } Garde{FNomFichierVerifie = Nom};
  grd::VerifierFichierLisible(
      Nom, [Code](const std::string&) { return Code; },
      [&](Integer LeCode, IPtr<IResultat>& Erreur) {
        std::string Texte;
        const Integer Verdict =
            VerifierVersionLecteur(LeCode, Lecteur ? Lecteur->Nom() : std::string_view(), Texte, VersionLue);
        if (!Texte.empty()) Erreur = fichiers_base_detail::ErreurDe(Texte);
        return Verdict;
      });
}

Integer TNetBase::VerifierVersionLecteur(Integer Code, std::string_view Lecteur, std::string& Erreur,
                                        const TypeVersion& VersionLue) {
  if (const Integer Verdict = VerifierVersionLisible(Code, Erreur, VersionLue)) return Verdict;
  return Code == 1 && Lecteur == TGrdFormatterGRDMonoFichier::ClasseStatique()->Nom() ? 1 : 0;
}

TypeVersion TNetBase::VersionFichierLisible(const std::string& Nom) {
  TClasseNetFormatterRef Lecteur = nullptr;
  TypeVersion Version{};
  VerifierFichierLisible(Nom, Lecteur, Version);
  return Version;
}

Integer TNetBase::SonderFichierControle(TClasseNetFormatterRef& Lecteur, TypeVersion& VersionLue) {
  Lecteur = nullptr;
  VersionLue = TypeVersion{};
  IFichierBase* C = Controle();
  if (!C) return -3;
  auto* Fichier = dynamic_cast<TNetFichier*>(C);
  if (!Fichier || !Fichier->FichierOuvert()) return -1;
  std::string Contenu;
  if (!LireContenu(*Fichier->FichierOuvert(), Contenu)) return -2;
  auto* Flux = new TMemoryStream(std::move(Contenu));
  IPtr<IFormatter> Formatter(static_cast<IFormatter*>(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, false, Flux, true)));
  TEnteteFichierNet Entete{};
  const Integer Code = TNetFormatter::LireEnteteFormatter(*Formatter, Fichier->Extension(), Entete, Lecteur);
  VersionLue = TypeVersion::LireOctets(Entete.data());
  return Code;
}

void TNetBase::NomFichierInfosUtilisateur(std::string& Nom) {
  Nom = FNomFichier.empty() ? std::string() : grd::NomFichierInfosUtilisateur(FNomFichier, LoginUtilisateurCourant());
}

std::vector<std::string> TNetBase::CheminsFichiers() const {
  std::vector<std::string> Noms;
  for (IFichierBase* F : Fichiers) Noms.push_back(F->CheminFichier());
  return Noms;
}

IPtr<IResultat> TNetBase::CopierFichiersVers(const std::string& Nom, const std::vector<IFichierBase*>* LesFichiers,
                                             bool SurDisque, const std::vector<std::string>* Annexes) {
  try {
    if (LesFichiers) {
      // A base of several files gives each copy its file's own extension.
      const bool ChangerExtension = LesFichiers->size() > 1;
      std::vector<TNetFichier*> ACopier;
      for (IFichierBase* F : *LesFichiers) {
        auto* Fichier = dynamic_cast<TNetFichier*>(F);
        if (!Fichier)
          return fichiers_base_detail::ErreurDe(
              Format("Impossible de copier le fichier %s en %s", {F->CheminFichier(), Nom}));
        if (IPtr<IResultat> E = Fichier->PreparerCopie(Nom, ChangerExtension)) return E;
        ACopier.push_back(Fichier);
      }
      for (TNetFichier* Fichier : ACopier)
        if (IPtr<IResultat> E = Fichier->Copier(Nom, SurDisque, ChangerExtension)) return E;
    }
    if (Annexes) return CopierFichiersAnnexesVers(Nom, *Annexes);
  } catch (const std::exception& E) {
    return fichiers_base_detail::ErreurDe(E.what());
  }
  return nullptr;
}

IPtr<IResultat> TNetBase::CopierVers(const std::string& Nom) {
  return CopierFichiersVers(Nom, &Fichiers, FModeOuverture != GOF_LectureEcritureExclusive, nullptr);
}

IPtr<IResultat> TNetBase::EnregistrerSous(const TModeOuvertureFichierDynArray& Modes, IProgressionMoteur* Patience,
                                          IGestionnaireVerrouillageBase* LeGestionnaire,
                                          const TDestinationEnregistrement* Destination, bool Exclure,
                                          const std::vector<std::string>& Extensions) {
  namespace d = fichiers_base_detail;
  const std::string AncienNom = FNomFichier;
  const TypeModeOuvertureFichier AncienMode = FModeOuverture;
  std::string AncienInfos;
  NomFichierInfosUtilisateur(AncienInfos);
  std::vector<std::string> Annexes = ListerFichiersAnnexes(FNomFichier, Extensions, CheminsFichiers(), Exclure);
  Possede<TNetBase> Copie(Dupliquer());
  Copie->AjouterEtat(ebCopieEnregistrementSous);
  const TModeOuvertureFichierDynArray ModesCopie = Modes.empty() ? Copie->ModesOuverture() : Modes;
  const bool AvaitObsoletes = FFichiersObsoletes != nullptr;

  // The new name, asked again while the destination says so.
  std::string Nom;
  bool Ecraser = false;
  bool Deplacee = false;
  for (;;) {
    if (!Destination || Destination->Mode != 0) {
      if (!NomFichierParDefautDans(Destination ? Destination->Repertoire : std::string(), Nom, Ecraser))
        LeverAvecErreur<EExceptionAbandonUtilisateur>("Enregistrement abandonné par l'utilisateur");
    } else {
      Nom = Destination->NomFichier;
      Ecraser = Destination->Ecraser;
    }
    Nom = d::CheminComplet(Nom);
    if (EgalSansCasseAscii(Nom, FNomFichier)) break;
    try {
      Copie->DefinirNomFichier(Nom);
      auto OuvrirCopie = [&] {
        Copie->FModeOuverture = GOF_Aucun;
        Copie->Ouvrir(ModesCopie, 0, LeGestionnaire);
        // Every mode refused without the handler raising: nothing is open.
        if (Copie->ModeOuverture() == GOF_Aucun)
          LeverAvecErreur<EExceptionEcritureFichier>(Format("Impossible d'ouvrir le fichier %s", {Nom}));
      };
      OuvrirCopie();
      if (Ecraser) {
        Copie->FermerFichiers();
        OuvrirCopie();
      }
      Deplacee = true;
      break;
    } catch (...) {
      Copie->FermerFichiersOuverts();
      if (Destination && Destination->Mode == 1) continue;
      throw;
    }
  }

  IPtr<IResultat> Resultat;
  if (!Deplacee) {
    // The same name: a plain save.
    if (Patience) Patience->Demarrer();
    try {
      Sauver(Patience, 1, LeGestionnaire);
    } catch (...) {
      if (Patience) Patience->Terminer();
      throw;
    }
    if (Patience) Patience->Terminer();
    return Resultat;
  }

  AjouterEtat(ebEnEnregistrementSous);
  try {
    const bool SeulementExtension = EgalSansCasseAscii(d::SansExtension(Nom), d::SansExtension(FNomFichier));
    if (SeulementExtension && FFichiersObsoletes) FFichiersObsoletes->push_back(FNomFichier);
    // The copy lets its new files go; the base takes them in the mode the
    // copy obtained.
    const TypeModeOuvertureFichier ModeCopie = Copie->ModeOuverture();
    Copie->FermerFichiersOuverts();
    FermerFichiersOuverts();
    try {
      DefinirNomFichier(Nom);
      FModeOuverture = GOF_Aucun;
      Ouvrir({ModeCopie}, 0, LeGestionnaire);
      if (FModeOuverture == GOF_Aucun)
        LeverAvecErreur<EExceptionEcritureFichier>(Format("Impossible d'ouvrir le fichier %s", {Nom}));
    } catch (...) {
      // Back to the old files, so that the base stays usable.
      FermerFichiersOuverts();
      DefinirNomFichier(AncienNom);
      Ouvrir({AncienMode}, 0, LeGestionnaire);
      throw;
    }
    if (FFichiersObsoletes) {
      for (const std::string& Obsolete : *FFichiersObsoletes) d::Retirer(Annexes, Obsolete);
      if (!SeulementExtension) FFichiersObsoletes.reset();
    }
    if (Patience) Patience->Demarrer();
    Sauver(Patience, 1, LeGestionnaire);
    if (!AvaitObsoletes) {
      // The user's information was written anew beside the new name.
      if (AvecFichierInfosUtilisateur(false) && !AncienInfos.empty()) d::Retirer(Annexes, AncienInfos);
      Resultat = CopierFichiersVers(Nom, nullptr, true, &Annexes);
    }
  } catch (...) {
    RetirerEtat(ebEnEnregistrementSous);
    if (Patience) Patience->Terminer();
    throw;
  }
  RetirerEtat(ebEnEnregistrementSous);
  ApresEnregistrementSous();
  if (Patience) Patience->Terminer();
  MemoriserBaseRecente();
  return Resultat;
}

IPtr<IResultat> TNetBase::EnregistrerUneCopieSous(const std::string& NomCopie,
                                                  const std::vector<std::string>& Extensions, bool SupprimerAvant,
                                                  bool Exclure) {
  namespace d = fichiers_base_detail;
  const std::string Nom = d::CheminComplet(NomCopie);
  if (EgalSansCasseAscii(Nom, FNomFichier))
    return d::ErreurDe("Appel EnregistrerUneCopieSous avec même fichier que la base source");
  std::string Message;
  if (!TDisqueInfos::EstUtilisable(Nom, &Message)) return d::ErreurDe(Message);
  // The names the base's files take under the new name: the controller the
  // name itself, the others their own extension.
  std::vector<std::string> Cibles;
  for (std::size_t i = 0; i < Fichiers.size(); ++i) {
    const std::string Extension = Fichiers[i]->Extension();
    Cibles.push_back(i == 0 || Extension.empty() ? Nom : d::SansExtension(Nom) + Extension);
  }
  // The files of that name are replaced, never deleted before the new ones
  // are written: a copy that fails leaves the old target whole. One that
  // another opening holds refuses the copy before anything is written.
  if (SupprimerAvant)
    for (const std::string& Cible : Cibles)
      if (FichierOccupe(Cible)) return d::ErreurDe("Impossible de supprimer les fichiers de meme nom avant écriture");
  // Each file writes its whole image (the base's own data items) under a
  // new write identifier, put in place at once: a full disk leaves the old
  // target whole. The base's files are not touched.
  struct TRestaurerIdentifiant {
    std::string& Identifiant;
    std::string Ancien;
    ~TRestaurerIdentifiant() { Identifiant = std::move(Ancien); }
  } Garde{IdentifiantEcriture, IdentifiantEcriture};
  NouvelIdentifiantEcriture();
  try {
    for (std::size_t i = 0; i < Fichiers.size(); ++i) {
      auto* Fichier = dynamic_cast<TNetFichier*>(Fichiers[i]);
      const std::string EchecCreation = Format("Impossible de créer le fichier %s", {Cibles[i]});
      if (!Fichier) return d::ErreurDe(EchecCreation);
      auto* Image = new TMemoryStream();
      IPtr<IFormatter> Formatter(
          static_cast<IFormatter*>(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, false, Image, true)));
      IPtr<IResultat> E = Fichier->Ecrire(Formatter.get(), nullptr);
      if (E && E->EstErreur()) {
        // The copy that failed named, the cause kept beneath.
        IPtr<IResultat> R = d::ErreurDe(EchecCreation);
        R->Ajouter(E.get());
        return R;
      }
      // The block's length prefix is not part of the file.
      const std::string_view Octets =
          std::string_view(Image->Octets()).substr(std::min<std::size_t>(4, Image->Octets().size()));
      if (FichierOccupe(Cibles[i]))
        return d::ErreurDe(Format("Le fichier %s est en cours d'utilisation", {Cibles[i]}));
      if (!RemplacerFichier(Cibles[i], Octets)) {
        const int Cause = errno;
        return d::ErreurDe(Cause ? EchecCreation + " : " + std::error_code(Cause, std::generic_category()).message()
                                 : EchecCreation);
      }
    }
  } catch (const std::exception& E) {
    return d::ErreurDe(Format("Impossible de créer le fichier %s", {Nom}) + " : " + E.what());
  }
  // The target's temporary files go once the copy is in place.
  if (SupprimerAvant) SupprimerFichiersTemporairesBase(Nom);
  IFichierBase* C = Controle();
  if (C && C->EstOuvert() && !EgalSansCasseAscii(d::SansExtension(Nom) + d::ExtensionDe(FNomFichier), FNomFichier)) {
    const auto Annexes = ListerFichiersAnnexes(FNomFichier, Extensions, CheminsFichiers(), Exclure);
    return CopierFichiersVers(Nom, nullptr, true, &Annexes);
  }
  return nullptr;
}

IPtr<IResultat> TNetBase::EnregistrerUneCopie(const std::string& Nom, bool SupprimerAvant) {
  return EnregistrerUneCopieSous(Nom, {}, SupprimerAvant, false);
}

bool TNetBase::AjouterFichiersAuZip(const std::string& Nom, TCompresseurZip& Compresseur,
                                    const std::vector<std::string>& Annexes,
                                    const std::vector<IFichierBase*>* LesFichiers) {
  bool Complet = true;
  try {
    if (LesFichiers) {
      for (IFichierBase* F : *LesFichiers) {
        auto* Fichier = dynamic_cast<TNetFichier*>(F);
        if (!F->Existe() || !Fichier || !Fichier->AjouterAArchive(Compresseur)) Complet = false;
      }
    } else if (!fichiers_base_detail::ExisteSurDisque(Nom) || !Compresseur.AjouterFichier(Nom, false)) {
      Complet = false;
    }
    // The archive being written is never put into itself.
    std::string Archive;
    if (auto* Ab = dynamic_cast<TCompresseurAbZipper*>(&Compresseur); Ab && Ab->Zipper)
      Archive = fichiers_base_detail::CheminComplet(Ab->Zipper->NomFichier());
    for (const std::string& Annexe : Annexes) {
      if (!Archive.empty() && fichiers_base_detail::CheminComplet(Annexe) == Archive) continue;
      if (!Compresseur.AjouterFichier(Annexe, false)) Complet = false;
    }
  } catch (const std::exception& E) {
    throw EExceptionNet(fichiers_base_detail::ErreurDe(E.what()));
  }
  return Complet;
}

bool TNetBase::CompresserFichiers(TCompresseurZip& Compresseur, const std::vector<std::string>& Extensions,
                                  bool Exclure) {
  const auto Annexes = ListerFichiersAnnexes(FNomFichier, Extensions, CheminsFichiers(), Exclure);
  return AjouterFichiersAuZip(FNomFichier, Compresseur, Annexes, &Fichiers);
}

bool TNetBase::CompresserFichiersDeBase(const std::string& Nom, TCompresseurZip& Compresseur, bool Exclure,
                                        const std::vector<std::string>& Extensions) {
  const std::string Complet = fichiers_base_detail::CheminComplet(Nom);
  const auto Annexes = ListerFichiersAnnexes(Complet, Extensions, {Complet}, Exclure);
  return AjouterFichiersAuZip(Complet, Compresseur, Annexes, nullptr);
}

bool TNetBase::SupprimerFichiersDeBase() {
  // The base's own openings would count as another holder.
  FermerFichiersOuverts();
  return grd::SupprimerFichiersDeBase(CheminsFichiers());
}

bool TNetBase::FermerFichiers() {
  if (!SupprimerFichiersDeBase()) return false;
  SupprimerFichiersTemporairesBase(FNomFichier);
  return true;
}

void TNetBase::MemoriserBaseRecente() {
  if (!FNomFichier.empty()) AjouterBaseRecente(FNomFichier);
}

void TNetBase::LireInfosUtilisateur(IProgressionMoteur* Patience) {
  if (Patience) Patience->DefinirTexte("Chargement des paramètres utilisateur");
  std::string Nom;
  NomFichierInfosUtilisateur(Nom);
  if (!Nom.empty() && fichiers_base_detail::ExisteSurDisque(Nom)) {
    try {
      // Read-only, others may read and write; the open is retried a bounded
      // number of times (a file held elsewhere must not hang the program).
      Possede<TFichierReseau> Fichier(TFichierReseau::CreerSurFichier(
          Nom, TFichierReseau::GenreLecturePartagee, ClasseFormatterFichier<TBinaryFormatter>(), false, false, true));
      LireInfosUtilisateurFormatter(Fichier->Formatter());
    } catch (const std::exception&) {
      // A damaged or unreadable file never stops the base from opening.
    }
  } else {
    AbsenceInfosUtilisateur();
  }
  NotifierBase(EvtInfosUtilisateurBase());
  ApresInfosUtilisateur();
}

void TNetBase::EcrireInfosUtilisateur(IProgressionMoteur* Patience) {
  if (Patience) Patience->DefinirTexte("Enregistrement des paramètres utilisateurs");
  std::string Nom;
  NomFichierInfosUtilisateur(Nom);
  if (Nom.empty() || !TDisqueInfos::EstUtilisable(FNomFichier)) return;
  auto* Memoire = new TMemoryStream();
  Possede<TFichierReseau> Fichier(
      TFichierReseau::CreerSurFlux(Memoire, ClasseFormatterFichier<TBinaryFormatter>(), true));
  EcrireInfosUtilisateurFormatter(Fichier->Formatter());
  // Built whole in memory, then put in place at once: the old file stays
  // whole when the disk is full. The file is the user's own: private.
  if (!RemplacerFichier(Nom, Memoire->Octets(), 0600))
    LeverAvecErreur<EExceptionEcritureFichier>(Format("Impossible de créer le fichier %s", {Nom}));
}

IPtr<IResultat> TNetBase::LireInfosUtilisateurDansStream(TStream& Flux, IProgressionMoteur* Patience) {
  (void)Patience;
  static constexpr std::string_view Contexte = "TNetBase.LireInfosUtilisateurDansStream";
  IPtr<IResultat> Resultat;
  bool EnErreur = false;
  auto* Bloc = new TMemoryStream();
  Possede<TFichierReseau> Fichier(TFichierReseau::CreerSurFlux(Bloc, ClasseFormatterFichier<TBinaryFormatter>(), true));
  try {
    IPtr<IFormatter> Source(
        static_cast<IFormatter*>(grd::Creer<TBinaryFormatterWithSize>(TEncodage::Utf8, false, &Flux, false)));
    if (dynamic_cast<IBinaryFormatter&>(*Source).LireFlux(*Bloc) < 0)
      throw EExceptionLectureStream(fichiers_base_detail::ErreurDe("Bloc des paramètres utilisateurs illisible"));
    if (Bloc->GetSize() > 0) {
      Bloc->SetPosition(0);
      ChainerErreur(LireInfosUtilisateurFormatter(Fichier->Formatter()).get(), Resultat, Contexte);
    }
  } catch (const std::exception& E) {
    EnErreur = true;
    ChainerErreur(grd::Creer<TErreur>(Format("Exception (%s) en lisant les paramètres utilisateurs.", {E.what()})),
                  Resultat, Contexte);
  }
  if (EnErreur || Bloc->GetSize() == 0) ChainerErreur(AbsenceInfosUtilisateur().get(), Resultat, Contexte);
  NotifierBase(EvtInfosUtilisateurBase());
  ApresInfosUtilisateur();
  return Resultat;
}

IPtr<IResultat> TNetBase::EcrireInfosUtilisateurDansStream(TStream& Flux) {
  IPtr<IResultat> Resultat;
  auto* Memoire = new TMemoryStream();
  Possede<TFichierReseau> Fichier(
      TFichierReseau::CreerSurFlux(Memoire, ClasseFormatterFichier<TBinaryFormatter>(), true));
  ChainerErreur(EcrireInfosUtilisateurFormatter(Fichier->Formatter()).get(), Resultat,
                "TNetBase.EcrireInfosUtilisateurDansStream");
  IPtr<IFormatter> Cible(
      static_cast<IFormatter*>(grd::Creer<TBinaryFormatterWithSize>(TEncodage::Utf8, false, &Flux, false)));
  dynamic_cast<IBinaryFormatter&>(*Cible).EcrireFlux(*Memoire);
  return Resultat;
}

void InitialiserModuleFichiersBase() {
  DefinirOuvreurFichierNet([](const std::string& Nom) -> IPtr<IFormatter> {
    auto* Flux = grd::Creer<TFluxFichierPartage>(Nom, TFichierReseau::GenreLecturePartagee);
    return IPtr<IFormatter>(static_cast<IFormatter*>(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, false, Flux, true)));
  });
}

// The hooks of this file in the program's list of hooks.
void EnregistrerCrochetsFichiersBase() {
  EnregistrerCrochet("FournisseurLoginUtilisateur", "client", [] { return static_cast<bool>(fichiers_base_detail::FournisseurLogin()); });
}

}  // namespace grd
