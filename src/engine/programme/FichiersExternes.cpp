#include "engine/programme/FichiersExternes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "framework/Traces.h"
#include "platform/SystemeFichiers.h"
#include "values/HachageMD5.h"

namespace grd {

GRD_DEFINIR_CLASSE(TResultatFichierExterne)

namespace {
namespace fichiers_externes_detail {

// The stored name with "/" as the only separator.
std::string Separateurs(std::string_view Nom) {
  std::string s(Nom);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

bool Existe(const std::string& Chemin) {
  struct stat Etat{};
  return ::lstat(Chemin.c_str(), &Etat) == 0;
}

// The folder, links followed, as far as it exists; the rest kept as written.
std::filesystem::path Canonique(const std::filesystem::path& Chemin) {
  std::error_code e;
  auto p = std::filesystem::weakly_canonical(Chemin, e);
  return e ? Chemin.lexically_normal() : p;
}

}  // namespace fichiers_externes_detail
}  // namespace

// ---- The result

std::string MessageFichierExterne(Cardinal Code) {
  switch (Code) {
    case FichierExterneSucces: return "Succès";
    case FichierExterneInexistant: return "Le fichier externe n'existe pas dans la base";
    case FichierExterneUtilise: return "Le fichier externe est utilisé par un autre processus";
    case FichierExterneDesynchronise: return "Le fichier physique est desynchronisé des informations de la base";
    case FichierExterneCopieFlux: return "Erreur de copie de flux";
    case FichierExterneArticleInexistant: return "L'article n'existe pas dans la base";
    case FichierExterneCreationRepertoires: return "Erreur lors de la création des répertoires";
    case FichierExterneRenommage: return "Erreur lors du renommage du fichier physique";
    case FichierExterneSuppression: return "Erreur lors de la suppression du fichier physique";
    default: return "Erreur indéterminée";
  }
}

std::string TResultatFichierExterne::GetMessage() { return MessageFichierExterne(Code); }

void TResultatFichierExterne::Serialiser(IFormatter& Formatter, TFormat Format) {
  TResultat::Serialiser(Formatter, Format);
  Formatter.EcrireCardinal(Code);
}

void TResultatFichierExterne::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TResultat::Deserialiser(Formatter, Format);
  Formatter.LireCardinal(Code);
}

void TResultatFichierExterne::Lever(Cardinal Code) {
  auto* R = Creer<TResultatFichierExterne>(false, nullptr, true);
  IPtr<IResultat> Garde(R);
  R->Code = Code;
  R->TResultat::Lever();
  std::abort();  // Lever never returns
}

// ---- Names and paths

std::string NormaliserNomFichierExterne(std::string_view Nom) {
  std::string s;
  s.reserve(Nom.size());
  for (char c : Nom) {
    if (c == '\\') c = '/';
    if (c == '/' && !s.empty() && s.back() == '/') continue;
    s += c;
  }
  return s;
}

bool NomFichierExterneValide(std::string_view Nom) {
  if (Nom.empty()) return false;
  for (const char c : Nom)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  const std::string s = fichiers_externes_detail::Separateurs(Nom);
  if (s.front() == '/') return false;
  if (s.size() >= 2 && s[1] == ':') return false;  // a drive, "C:..."
  std::size_t Debut = 0;
  for (;;) {
    const std::size_t Fin = s.find('/', Debut);
    const std::string_view Partie = std::string_view(s).substr(Debut, Fin == std::string::npos ? s.npos : Fin - Debut);
    if (Partie == "." || Partie == "..") return false;
    if (Partie.empty() && Fin == std::string::npos) return false;  // a folder, not a file
    if (Fin == std::string::npos) break;
    Debut = Fin + 1;
  }
  return true;
}

bool CheminFichierExterne(const std::string& Dossier, std::string_view Nom, std::string& Chemin) {
  using namespace fichiers_externes_detail;
  Chemin.clear();
  if (!NomFichierExterneValide(Nom) || Dossier.empty()) return false;
  const std::filesystem::path Base = Canonique(std::filesystem::path(Dossier));
  const std::filesystem::path Voulu = std::filesystem::path(Dossier) / Separateurs(Nom);
  // The file's folder, links followed, must stay inside the kind's folder;
  // the file itself is never followed (writes replace it, deletes unlink).
  const std::filesystem::path Parent = Canonique(Voulu.parent_path());
  const auto Rel = Parent.lexically_relative(Base);
  if (Rel.empty() || *Rel.begin() == "..") return false;
  Chemin = (Parent / Voulu.filename()).string();
  return true;
}

std::string CheminRelatifFichierExterne(const std::string& Chemin, const std::string& Racine) {
  std::string R = Racine;
  if (!R.empty() && R.back() != '/') R += '/';
  if (!R.empty() && Chemin.starts_with(R)) return Chemin.substr(R.size());
  return Chemin;
}

std::string EmpreinteFichierExterne(std::string_view Contenu) {
  const TEmpreinteMD5 E = MD5Memoire(Contenu.data(), Contenu.size());
  static constexpr char Hexa[] = "0123456789ABCDEF";
  std::string Texte;
  for (const Byte b : E) {
    Texte += Hexa[b >> 4];
    Texte += Hexa[b & 15];
  }
  return Texte;
}

// ---- Contents

std::string LireContenuFichierExterne(const std::string& Chemin, Int64 Taille, const std::string& Empreinte) {
  IFichierES& ES = FichierES();
  const int Fd = ES.Ouvrir(Chemin, O_RDONLY | O_CLOEXEC | O_NOFOLLOW, 0);
  if (Fd < 0) {
    TResultatFichierExterne::Lever(fichiers_externes_detail::Existe(Chemin) ? FichierExterneUtilise
                                                                            : FichierExterneInexistant);
  }
  std::string Contenu;
  const Int64 Longueur = ES.Taille(Fd);
  bool Lu = Longueur >= 0;
  if (Lu) {
    Contenu.resize(static_cast<std::size_t>(Longueur));
    Int64 Fait = 0;
    while (Fait < Longueur) {
      const Int64 n = ES.LireA(Fd, Contenu.data() + Fait, Longueur - Fait, Fait);
      if (n <= 0) break;
      Fait += n;
    }
    Lu = Fait == Longueur;
  }
  ES.Fermer(Fd);
  if (!Lu) TResultatFichierExterne::Lever(FichierExterneCopieFlux);
  if (static_cast<Int64>(Contenu.size()) != Taille || EmpreinteFichierExterne(Contenu) != Empreinte)
    TResultatFichierExterne::Lever(FichierExterneDesynchronise);
  return Contenu;
}

void EcrireContenuFichierExterne(const std::string& Chemin, std::string_view Contenu) {
  const std::filesystem::path Dossier = std::filesystem::path(Chemin).parent_path();
  if (!Dossier.empty() && !CreerDossiers(Dossier.string()))
    TResultatFichierExterne::Lever(FichierExterneCreationRepertoires);
  if (!RemplacerFichier(Chemin, Contenu)) TResultatFichierExterne::Lever(FichierExterneCopieFlux);
}

// ---- Backups

namespace {
namespace fichiers_externes_detail {

std::string DossierSauvegardes(const std::string& Racine) {
  return (std::filesystem::path(Racine) / std::string(DossierSauvegardesFichiersExternes)).string();
}

// The Ident a backup's name gives (decimal digits only).
bool IdentDeNom(const std::string& Nom, Cardinal& Ident) {
  if (Nom.empty() || Nom.size() > 10) return false;
  unsigned long long v = 0;
  for (const char c : Nom) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<unsigned>(c - '0');
  }
  if (v == 0 || v > 0xFFFFFFFFull) return false;
  Ident = static_cast<Cardinal>(v);
  return true;
}

}  // namespace fichiers_externes_detail
}  // namespace

bool GarderSauvegardeFichierExterne(const std::string& Racine, Cardinal Ident, std::string_view Contenu) {
  const std::string Dossier = fichiers_externes_detail::DossierSauvegardes(Racine);
  if (!CreerDossiers(Dossier)) return false;
  const std::string Nom = (std::filesystem::path(Dossier) / std::to_string(Ident)).string();
  if (fichiers_externes_detail::Existe(Nom)) return false;  // the oldest content stays
  return CreerFichierNeuf(Nom, Contenu, 0600);
}

void SupprimerSauvegardesFichiersExternes(const std::string& Racine) {
  const std::string Dossier = fichiers_externes_detail::DossierSauvegardes(Racine);
  std::error_code e;
  for (std::filesystem::directory_iterator It(Dossier, e), Fin; !e && It != Fin; It.increment(e)) {
    if (!It->is_directory(e)) SupprimerFichier(It->path().string());
  }
}

Integer RestaurerSauvegardesFichiersExternes(const std::string& Racine, const TRechercheArticleSauvegarde& Recherche,
                                             std::vector<std::string>* Echecs) {
  const std::string Dossier = fichiers_externes_detail::DossierSauvegardes(Racine);
  Integer Restaures = 0;
  // A backup is deleted only once it is of no more use: the files it
  // could not put back keep theirs.
  std::vector<std::string> ASupprimer;
  std::error_code e;
  for (std::filesystem::directory_iterator It(Dossier, e), Fin; !e && It != Fin; It.increment(e)) {
    std::error_code f;
    if (It->is_directory(f)) continue;
    const std::string Nom = It->path().string();
    if (!It->is_regular_file(f) || It->is_symlink(f)) {
      ASupprimer.push_back(Nom);
      continue;
    }
    Cardinal Ident = 0;
    TArticleSauvegarde Article;
    if (!fichiers_externes_detail::IdentDeNom(It->path().filename().string(), Ident) || !Recherche ||
        !Recherche(Ident, Article)) {
      ASupprimer.push_back(Nom);
      continue;
    }
    std::string Sauvegarde;
    if (!LireFichier(Nom, Sauvegarde)) {
      if (Echecs) Echecs->push_back(Article.Chemin);
      continue;
    }
    // Only a backup holding what the base recorded undoes a change the base
    // does not know of; the file already holding it needs nothing.
    std::string Actuel;
    if (EmpreinteFichierExterne(Sauvegarde) != Article.Empreinte ||
        (LireFichier(Article.Chemin, Actuel) && EmpreinteFichierExterne(Actuel) == Article.Empreinte)) {
      ASupprimer.push_back(Nom);
      continue;
    }
    try {
      EcrireContenuFichierExterne(Article.Chemin, Sauvegarde);
      ++Restaures;
      ASupprimer.push_back(Nom);
    } catch (const EResultat&) {
      if (Echecs) Echecs->push_back(Article.Chemin);
    }
  }
  for (const std::string& Nom : ASupprimer) SupprimerFichier(Nom);
  return Restaures;
}

void InitialiserModuleFichiersExternes() {
  TracerModule("Initialisation du module FichiersExternes.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseSerializable*>(TResultatFichierExterne::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
