#include "app/GestionnaireFichier.h"

#include <filesystem>

#include "engine/FichiersBase.h"
#include "engine/LecteursAnciens.h"
#include "engine/FormatFichierBase.h"
#include "engine/NetBase.h"
#include "engine/PortsMoteurVoisins.h"
#include "engine/RegistreBases.h"
#include "engine/ResultatsBase.h"
#include "engine/SessionTravail.h"
#include "engine/programme/FichierControle.h"
#include "engine/programme/ProgrammeBase.h"
#include "platform/Chaines.h"
#include "platform/Exceptions.h"
#include "values/NetFormatter.h"
#include "values/PortsApplication.h"
#include "values/Registre.h"
#include "values/Traduction.h"

namespace grd {

namespace gestionnaire_fichier_detail {

// The current base index set for a while, restored also when the work
// raises.
class TSansBaseCourante {
 public:
  TSansBaseCourante() : Ancien(IndexBaseCourante()) { DefinirIndexBaseCourante(0); }
  ~TSansBaseCourante() { DefinirIndexBaseCourante(Ancien); }
  TSansBaseCourante(const TSansBaseCourante&) = delete;
  TSansBaseCourante& operator=(const TSansBaseCourante&) = delete;

 private:
  Integer Ancien;
};

// A progress closed at the end of its scope.
struct TProgressionTenue {
  std::unique_ptr<IProgressionMoteur> P;
  ~TProgressionTenue() {
    if (P) P->Terminer();
  }
};

std::string Texte(std::string_view Cle, std::string_view Defaut) {
  std::string T = TraduireCle(Cle);
  return T.empty() ? std::string(Defaut) : T;
}

constexpr std::string_view TitreLectureImpossible = "Lecture de la base impossible";
constexpr std::string_view EcritureEnErreur = "Ecriture du fichier en erreur";

// The file refused a write: the engine's, or the stream's.
bool EstErreurEcriture(const Exception& E) {
  return dynamic_cast<const EExceptionEcritureFichier*>(&E) || dynamic_cast<const EWriteError*>(&E) ||
         dynamic_cast<const EFCreateError*>(&E);
}

std::string MessageDe(const Exception& E) {
  if (auto* R = dynamic_cast<const EResultat*>(&E)) {
    if (IResultat* Resultat = R->GetResultat()) return Resultat->GetMessage();
    return E.Message;
  }
  return E.Message;
}

TGestionnaireFichier::TFabriqueGestionnaire& Fabrique() {
  static TGestionnaireFichier::TFabriqueGestionnaire F;
  return F;
}

Integer PositionReelle(Integer PositionBase) { return PositionBase < 0 ? IndexBaseCourante() : PositionBase; }

}  // namespace gestionnaire_fichier_detail

namespace gfd = gestionnaire_fichier_detail;

TCrochetsGestionnaireFichier& CrochetsGestionnaireFichier() {
  static TCrochetsGestionnaireFichier Crochets;
  return Crochets;
}

bool& ModificationsNonEnregistrees() {
  static bool Drapeau = false;
  return Drapeau;
}

std::string NomAffichageBase(const std::string& NomFichier) {
  return std::filesystem::path(NomFichier).filename().string();
}

// ---- The graphical user interface

std::unique_ptr<IProgressionMoteur> TIHMGestionFichierGraphique::CreerProgression(const std::string&, Word) {
  return nullptr;
}

bool TIHMGestionFichierGraphique::AfficherErreur(const Exception& E) {
  AfficherMessage(gfd::MessageDe(E), {});
  return true;
}

void TIHMGestionFichierGraphique::AfficherMessage(const std::string& Texte, const std::string& Titre) {
  if (Texte.empty()) return;
  gfd::TSansBaseCourante Garde;
  DialogueMessage(TGenreDialogue::Information, Texte, Titre, TBoutonsDialogue::Ok);
}

bool TIHMGestionFichierGraphique::DemanderNomFichier(std::string& Nom, const std::string& Repertoire,
                                                     const std::string& Extension) {
  Nom.clear();
  TDemandeEnregistrement Demande;
  Demande.Titre = TraduireCle("GrdFichierEnregistrerNouveauSous");
  Demande.Fichier = "Sans_Nom";
  Demande.Repertoire = Repertoire;
  Demande.Filtre = "(*" + Extension + ")|*" + MajusculesAscii(Extension);
  std::string Dossier, Choisi;
  if (!DemanderEnregistrement(Demande, Dossier, Choisi)) return false;
  std::filesystem::path Chemin = Dossier.empty() ? std::filesystem::path(Choisi) : std::filesystem::path(Dossier) / Choisi;
  if (!Chemin.has_extension()) Chemin += Extension;
  Nom = Chemin.string();
  return true;
}

bool TIHMGestionFichierGraphique::ConfirmerRemplacement() {
  return DialogueMessage(TGenreDialogue::Confirmation, TraduireCle("GrdFichierfichierExisteDeja"), {},
                         TBoutonsDialogue::OuiNon) == ResultatOui;
}

// ---- The manager

TGestionnaireFichier::TGestionnaireFichier(std::string NomFichier, std::shared_ptr<IIHMGestionFichier> IHM,
                                           TNetBase* Base)
    : FNomFichier(std::move(NomFichier)), FBase(Base), FIHM(std::move(IHM)) {
  if (!FNomFichier.empty()) Detecter();
}

IIHMGestionFichier& TGestionnaireFichier::IHM() {
  if (FIHM) return *FIHM;
  // A new one on each use: it keeps nothing between calls.
  FIHMParDefaut = std::make_shared<TIHMGestionFichierGraphique>();
  return *FIHMParDefaut;
}

bool TGestionnaireFichier::Signaler(const Exception& E) { return IHM().AfficherErreur(E); }

bool TGestionnaireFichier::FormatLisible(const TClasseNetFormatter* Classe) {
  if (!Classe) return false;
  const TClasseNetFormatter* Lisibles[] = {
      static_cast<TClasseNetFormatterRef>(TGrdFormatterFichierGrd::ClasseStatique()),
      static_cast<TClasseNetFormatterRef>(TGrdFormatterGRDMonoFichier::ClasseStatique()),
      static_cast<TClasseNetFormatterRef>(TGrdFormatterCarnelisMonoFichier::ClasseStatique()),
      static_cast<TClasseNetFormatterRef>(TGrdFormatterCarnelisAncien::ClasseStatique()),
      static_cast<TClasseNetFormatterRef>(TGrdFormatterFichierGrdAncien::ClasseStatique())};
  for (const TClasseNetFormatter* L : Lisibles)
    if (L == Classe) return true;
  return false;
}

void TGestionnaireFichier::Detecter() {
  FErreurDetection = true;
  TEnteteFichierNet Entete{};
  TClasseNetFormatterRef Classe = nullptr;
  const Integer Code = TNetFormatter::LireEnteteFichier(FNomFichier, Classe, Entete);
  // A file that is missing or cannot be opened is a failed detection; one
  // that no reader recognises is detected, of an unreadable format.
  if (Code == -3 || Code == -2) {
    IHM().AfficherMessage(MessageSondeFichierBase(Code), std::string(gfd::TitreLectureImpossible));
    return;
  }
  FClasseFormat = Classe;
  FVersionFichier = TypeVersion::LireOctets(Entete.data());
  FErreurDetection = false;
}

void TGestionnaireFichier::LibererBase() {
  if (!FBase) return;
  const Integer Index = FBase->IndexBase();
  if (auto& Reinitialiser = CrochetsGestionnaireFichier().ReinitialiserCaches) Reinitialiser();
  try {
    FBase->LibererXi();
  } catch (const Exception&) {
    // The base goes in every case.
  }
  FBase = nullptr;
  FermerBaseDIndex(Index);
}

bool TGestionnaireFichier::Ouvrir() {
  if (FErreurDetection) return false;
  if (!FormatLisible(FClasseFormat)) {
    if (!VersionInferieureOuEgale(FVersionFichier, VersionLisibleMaximale, 2))
      IHM().AfficherMessage(TraduireCle("GrdConstVersionUlterieure"), std::string(gfd::TitreLectureImpossible));
    return false;
  }
  if (!FBase) return false;
  try {
    gfd::TProgressionTenue Progression{IHM().CreerProgression({}, 0)};
    FBase->Charger(FNomFichier, FBase->ModesOuverture(), nullptr, Progression.P.get());
    ApresChargement();
    return true;
  } catch (EExceptionAbandonLecture& E) {
    // A reading the user or a check abandoned: its message, when it has one.
    IHM().AfficherMessage(gfd::MessageDe(E), {});
  } catch (const Exception& E) {
    IHM().AfficherMessage(gfd::MessageDe(E), std::string(gfd::TitreLectureImpossible));
  }
  LibererBase();
  return false;
}

Integer TGestionnaireFichier::NombreFichiersManquants() { return FBase ? FBase->NombreFichiersAbsents() : 0; }

void TGestionnaireFichier::ApresChargement() {
  if (!FBase) return;
  const TypeVersion Programme = FBase->VersionProgramme();
  if (!VersionInferieureA(FBase->VersionLue(), Programme, 4)) {
    const Integer Manquants = NombreFichiersManquants();
    if (Manquants > 0) {
      const Integer Reponse =
          Question(TraduireCle("GrdPreferenceBaseGradalisIncomplete"),
                   Format(gfd::Texte("GrdPreferenceFichiersmanquants", "%d fichier(s) manquant(s). Continuer ?"),
                          {Manquants}),
                   TBoutonsDialogue::OuiNon, ResultatAucun, TGenreDialogue::Confirmation);
      if (Reponse != ResultatOui) throw EExceptionAbandonLecture(nullptr, 6);
    }
  }
  MettreAJourAffichage();
}

void TGestionnaireFichier::NoterInformationBase() {
  MettreAJourAffichage();
  if (FBase && CrochetsGestionnaireFichier().NoterInformationBase)
    CrochetsGestionnaireFichier().NoterInformationBase(*FBase, 0, "0", Maintenant());
}

void TGestionnaireFichier::ValiderSession() {
  if (FBase && FBase->SessionActive()) FBase->Session().BaseEcrite();
}

bool TGestionnaireFichier::AutoriserFermeture(bool Demander) { return RevenirEnModeNormal(Demander); }

bool TGestionnaireFichier::Enregistrer() {
  if (!FBase) return false;
  try {
    AvantEnregistrement();
    gfd::TProgressionTenue Progression{IHM().CreerProgression(TraduireCle("GrdReseauEnregistrementEnCours"), 0)};
    auto& Envoyer = CrochetsGestionnaireFichier().EnvoyerBaseLocale;
    // Nothing to send the base with: nothing done, nothing reported done.
    if (!Envoyer) return false;
    Envoyer(*FBase, Progression.P.get());
    ValiderSession();
    return true;
  } catch (const Exception& E) {
    if (gfd::EstErreurEcriture(E))
      IHM().AfficherMessage(std::string(gfd::EcritureEnErreur), {});
    else if (dynamic_cast<const EExceptionNet*>(&E))
      IHM().AfficherMessage(gfd::MessageDe(E), {});
    else if (!Signaler(E))
      throw;
  }
  return false;
}

bool TGestionnaireFichier::EnregistrerSous(const std::string& NomPropose) {
  if (!FBase) return false;
  const std::string AncienNom = FBase->NomFichier();
  try {
    std::string Nom = NomPropose;
    std::string Repertoire = std::filesystem::path(AncienNom).parent_path().string();
    if (Nom.empty() && !IHM().DemanderNomFichier(Nom, Repertoire, ".grd")) return false;
    bool Ecraser = false;
    std::error_code Erreur;
    if (std::filesystem::exists(Nom, Erreur)) {
      if (!IHM().ConfirmerRemplacement()) return false;
      Ecraser = true;
    }
    TNetBase::TDestinationEnregistrement Destination;
    Destination.Mode = 0;
    Destination.NomFichier = Nom;
    Destination.Ecraser = Ecraser;
    gfd::TProgressionTenue Progression{IHM().CreerProgression({}, 0)};
    IPtr<IResultat> R = FBase->EnregistrerSous({}, Progression.P.get(), nullptr, &Destination, false,
                                                ExtensionsFichiersAnnexes());
    if (R && R->EstErreur()) throw EExceptionEcritureFichier(R);
    if (FBase->NomFichier() != AncienNom) PrendreNomDeBase(*FBase);
    ApresEnregistrement();
    return true;
  } catch (const EExceptionAbandonUtilisateur&) {
    return false;
  } catch (const Exception& E) {
    if (gfd::EstErreurEcriture(E)) {
      const std::string Detail = gfd::MessageDe(E);
      IHM().AfficherMessage(std::string(gfd::EcritureEnErreur) + (Detail.empty() ? "" : " : " + Detail), {});
    } else {
      IHM().AfficherMessage(gfd::MessageDe(E), {});
    }
  }
  return false;
}

bool TGestionnaireFichier::Sauvegarder(const std::string& NomFichier, const std::string& TexteProgression,
                                       std::string& Message) {
  Message.clear();
  if (!FBase) return false;
  try {
    gfd::TProgressionTenue Progression{IHM().CreerProgression(TexteProgression, 0)};
    if (Progression.P && !TexteProgression.empty()) Progression.P->Demarrer();
    std::vector<std::string> Extensions = ExtensionsFichiersAnnexes();
    Extensions.push_back(".sauv");
    Extensions.push_back(".arch");
    IPtr<IResultat> R = FBase->EnregistrerUneCopieSous(NomFichier, Extensions, true, false);
    if (R && R->EstErreur()) throw EExceptionNet(R);
    return true;
  } catch (const Exception& E) {
    // A copy that could not be written is a failure, never a success: the
    // user would believe the base saved.
    Message = gfd::MessageDe(E);
    if (gfd::EstErreurEcriture(E) || dynamic_cast<const EExceptionNet*>(&E)) IHM().AfficherMessage(Message, {});
  }
  return false;
}

bool TGestionnaireFichier::Fermer() {
  if (FBase) {
    const Integer Index = FBase->IndexBase();
    // Changes not yet written go to the file first: a base that cannot
    // write them stays open, so that nothing is lost.
    if (FBase->EstOuverte() && FBase->Modifiee()) {
      try {
        FBase->Flush();
      } catch (const Exception& E) {
        IHM().AfficherMessage(gfd::MessageDe(E), std::string(gfd::EcritureEnErreur));
        return false;
      }
    }
    if (auto& Reinitialiser = CrochetsGestionnaireFichier().ReinitialiserCaches) Reinitialiser();
    if (FBase->EstOuverte()) {
      AvantFermeture();
      try {
        FBase->Fermer(false, nullptr);
      } catch (const Exception&) {
        // Closing goes on: the registry frees the base below.
      }
    }
    FBase = nullptr;
    FermerBaseDIndex(Index);
  }
  return true;
}

void TGestionnaireFichier::PrendreNomDeBase(TNetBase& LaBase) {
  FNomFichier = LaBase.NomFichier();
  FVersionFichier = LaBase.Version();
}

// ---- Class operations

void TGestionnaireFichier::DefinirFabrique(TFabriqueGestionnaire Fabrique) { gfd::Fabrique() = std::move(Fabrique); }

std::unique_ptr<TGestionnaireFichier> TGestionnaireFichier::ObtenirGestionnaire(const std::string& NomFichier,
                                                                              TNetBase* Base,
                                                                              std::shared_ptr<IIHMGestionFichier> IHM) {
  if (gfd::Fabrique()) return gfd::Fabrique()(NomFichier, Base, std::move(IHM));
  return std::make_unique<TGestionnaireFichierClients>(NomFichier, std::move(IHM), Base);
}

bool TGestionnaireFichier::FermerBase(bool Demander, Integer PositionBase) {
  const Integer Position = gfd::PositionReelle(PositionBase);
  if (!BaseDIndexOuverte(Position)) return true;
  std::unique_ptr<TGestionnaireFichier> G = ObtenirGestionnaire({}, NetBaseDIndex(Position));
  if (!G->AutoriserFermeture(Demander)) return false;
  const bool Resultat = G->Fermer();
  ModificationsNonEnregistrees() = false;
  FermerBaseDIndex(Position);
  return Resultat;
}

bool TGestionnaireFichier::FermerBaseCourante() {
  if (!BaseDIndexOuverte(0)) return true;
  return ObtenirGestionnaire({}, NetBaseCourante())->Fermer();
}

std::string TGestionnaireFichier::VerifierFichiersCible(const std::string& NomFichier) {
  TNetBase* Base = NetBaseCourante();
  if (!Base) return {};
  const std::vector<std::string> Chemins = Base->CheminsFichiers();
  for (std::size_t i = 0; i < Chemins.size(); ++i) {
    std::filesystem::path Cible(NomFichier);
    const std::string Extension = std::filesystem::path(Chemins[i]).extension().string();
    if (i > 0 && !Extension.empty()) Cible.replace_extension(Extension);
    if (FichierOccupe(Cible.string()))
      return Format("Impossible de copier le fichier %s en %s", {Chemins[i], Cible.string()});
  }
  return {};
}

Integer TGestionnaireFichier::Question(const std::string& Titre, const std::string& Texte, TBoutonsDialogue Boutons,
                                       Integer Defaut, TGenreDialogue Genre) {
  gfd::TSansBaseCourante Garde;
  return DialogueMessage(Genre, Texte, Titre, Boutons, Defaut);
}

bool TGestionnaireFichier::CreerCopieBase(Integer PositionBase) {
  const Integer Position = gfd::PositionReelle(PositionBase);
  if (!BaseDIndexOuverte(Position)) return false;
  TNetBase* Base = NetBaseDIndex(Position);
  const std::filesystem::path Source(Base->NomFichier());
  std::string Extension = Source.extension().string();
  if (Extension.empty()) Extension = ".grd";
  TDemandeEnregistrement Demande;
  Demande.Titre = TraduireCle("GrdFichierCreerCopieBase");
  Demande.Fichier = TraduireCle("GrdFichierCopie") + Source.stem().string() + Extension;
  Demande.Repertoire = LireValeurSession("RepertoireCopieDeBase");
  if (Demande.Repertoire.empty()) Demande.Repertoire = Source.parent_path().string();
  Demande.Filtre = Format("(*%s)|*%s", {Extension, MajusculesAscii(Extension)});
  std::string Dossier, Choisi;
  if (!DemanderEnregistrement(Demande, Dossier, Choisi)) return false;
  std::filesystem::path Cible = Dossier.empty() ? std::filesystem::path(Choisi) : std::filesystem::path(Dossier) / Choisi;
  if (!Cible.has_extension()) Cible += Extension;
  const std::string NomCible = Cible.string();
  std::error_code Erreur;
  if (std::filesystem::exists(Cible, Erreur)) {
    if (Question({}, TraduireCle("GrdFichierfichierExisteDeja"), TBoutonsDialogue::OuiNon, ResultatAucun,
                 TGenreDialogue::Confirmation) == ResultatNon)
      return false;
    const std::string Occupe = VerifierFichiersCible(NomCible);
    if (!Occupe.empty()) {
      TIHMGestionFichierGraphique().AfficherMessage(Occupe, {});
      return false;
    }
  }
  std::string Message;
  const bool Resultat =
      ObtenirGestionnaire({}, Base)->Sauvegarder(NomCible, TraduireCle("EcnMenusCopieDeLaBase"), Message);
  EcrireValeurSession("RepertoireCopieDeBase", Cible.parent_path().string());
  return Resultat;
}

// ---- The client's manager

void TGestionnaireFichierClients::ApresChargement() {
  TGestionnaireFichier::ApresChargement();
  if (!FBase) return;
  const TypeVersion& Stockee = FBase->VersionLue();
  if (!VersionInferieure(Stockee, {11, 0, 1, 0})) return;
  if (auto& Noter = CrochetsGestionnaireFichier().NoterInformationBase) {
    std::string Texte = std::to_string(Stockee.Numeros[0]) + "." + std::to_string(Stockee.Numeros[1]) + "." +
                        std::to_string(Stockee.Numeros[2]) + "." + std::to_string(Stockee.Numeros[3]);
    Noter(*FBase, 3, Texte.substr(0, 12), Maintenant());
  }
  auto& Modification = CrochetsGestionnaireFichier().ModeModification;
  if (Modification && Modification() && VersionInferieure(Stockee, {11, 0})) EnregistrerSous({});
}

void TGestionnaireFichierClients::MettreAJourAffichage() {
  ValiderSession();
  if (auto& Rafraichir = CrochetsGestionnaireFichier().RafraichirBasesRecentes) Rafraichir();
  if (auto& Reinitialiser = CrochetsGestionnaireFichier().ReinitialiserCaches) Reinitialiser();
}

}  // namespace grd
