#include "app/CommandesBase.h"

#include <QFileDialog>
#include <QApplication>

#include <filesystem>

#include "app/CatalogueMenus.h"
#include "app/CommandesMenus.h"
#include "app/EcranPrincipal.h"
#include "app/EnvironnementConnexion.h"
#include "app/GestionnaireFichier.h"
#include "engine/RegistreBases.h"
#include "net/FicheNetClient.h"
#include "net/KvClient.h"
#include "platform/Chaines.h"
#include "platform/Format.h"
#include "platform/SystemeFichiers.h"
#include "ui/controls/Saisies.h"
#include "ui/ihm/Menus.h"
#include "values/PortsApplication.h"
#include "values/PortsDialogue.h"
#include "values/PortsMoteur.h"
#include "values/Registre.h"
#include "values/Traduction.h"

namespace grd {

namespace commandes_base_detail {

namespace fs = std::filesystem;

void Message(TGenreDialogue Genre, const std::string& Texte, const std::string& Titre = {}) {
  DialogueMessage(Genre, Texte, Titre, TBoutonsDialogue::Ok);
}

// An entry in progress is ended first; true when it stays (the command
// then does nothing).
bool SaisieRetenue() { return controls::TerminerSaisieEnCours(false); }

// The non-native open dialog of the toolkit, when nobody set another.
bool OuvertureParDefaut(const TDemandeOuverture& D, std::vector<std::string>& Fichiers) {
  if (!QApplication::instance()) return false;
  QFileDialog Dialogue(nullptr, QString::fromStdString(D.Titre), QString::fromStdString(D.Repertoire));
  Dialogue.setOption(QFileDialog::DontUseNativeDialog);
  Dialogue.setFileMode(D.MultiSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  // "label|pattern|label|pattern" as the toolkit's name filters.
  QStringList Filtres;
  const QStringList Parties = QString::fromStdString(D.Filtre).split('|');
  for (int i = 0; i + 1 < Parties.size(); i += 2) Filtres << Parties[i] + " (" + Parties[i + 1] + ")";
  if (!Filtres.isEmpty()) {
    Dialogue.setNameFilters(Filtres);
    Dialogue.selectNameFilter(Filtres.value(D.IndexFiltre - 1));
  }
  if (!D.Fichier.empty()) Dialogue.selectFile(QString::fromStdString(D.Fichier));
  if (Dialogue.exec() != QDialog::Accepted) return false;
  for (const QString& F : Dialogue.selectedFiles()) Fichiers.push_back(F.toStdString());
  return !Fichiers.empty();
}

bool Ouvrir(const TDemandeOuverture& D, std::vector<std::string>& Fichiers) {
  auto& Crochet = CrochetsCommandesBase().DialogueOuverture;
  return Crochet ? Crochet(D, Fichiers) : OuvertureParDefaut(D, Fichiers);
}

// A teacher's name as part of a file name: nothing that leaves the folder.
std::string PourNomFichier(const std::string& Texte) {
  std::string R;
  for (const char C : Texte) R += (C == '/' || C == '\\' || C == '\0') ? '_' : C;
  if (R == "." || R == "..") R = "_";
  return R;
}

void EffacerActionAssistant() { ActionAssistantEnAttente() = nullptr; }

void CmdChargerBase() {
  const TDemandeOuverture D = DemandeOuvertureBase(LireValeurSession("Base 1"), RepertoireExecutable());
  std::vector<std::string> Fichiers;
  if (Ouvrir(D, Fichiers) && !Fichiers.empty()) ChargerBaseAvecLeNom(Fichiers.front());
}

void CmdEnregistrer() {
  if (!BaseDIndexOuverte(IndexBaseCourante())) return;
  TGestionnaireFichier::ObtenirGestionnaire({}, NetBaseCourante())->Enregistrer();
}

void CmdImporterAppreciations() {
  TDemandeOuverture D;
  D.Repertoire = fs::current_path().string();
  D.Fichier = "*.txt";
  D.Filtre = TraduireCle("EcnMenusOpenDialogAppFilter");
  D.MultiSelection = true;
  std::vector<std::string> Fichiers;
  if (Ouvrir(D, Fichiers)) ImporterFichiersAppreciations(Fichiers);
}

void CmdExporterAppreciationsProfSelectionnes() {
  auto& C = CrochetsCommandesBase();
  std::string Repertoire = fs::current_path().string();
  if (!C.DialogueRepertoire || !C.DialogueRepertoire("Exporter", TraduireCle("EcnMenusChoisirLeRepertoire"), Repertoire) ||
      Repertoire.empty())
    return;
  const std::vector<TProfesseurExport> Professeurs =
      C.ProfesseursSelectionnes ? C.ProfesseursSelectionnes() : std::vector<TProfesseurExport>{};
  const Integer Nombre = ExporterAppreciationsProfesseurs(Repertoire, Professeurs);
  Message(TGenreDialogue::Information, Format("%d fichiers ont été exportées", {Nombre}), "Export terminée");
}

void CmdSuspendreAutoriserImport() {
  auto& C = CrochetsCommandesBase();
  if (!C.ModifierDateFinSuspensionImport) return;
  const TDateTime Fin = C.DateFinSuspensionImport ? C.DateFinSuspensionImport() : 0;
  if (Fin != 0) {
    try {
      C.ModifierDateFinSuspensionImport(0);
    } catch (const Exception&) {
      // The service refused: nothing changed, nothing said.
      return;
    }
    Message(TGenreDialogue::Information, TraduireCle("EcnMenusImportANouveauAutorise"));
    return;
  }
  double Jours = 0;
  if (!C.SaisirDureeSuspension || !C.SaisirDureeSuspension(Jours) || Jours <= 0) return;
  try {
    C.ModifierDateFinSuspensionImport(Maintenant() + Jours);
  } catch (const Exception&) {
  }
}

void CmdArchiverBaseCourante() {
  auto& C = CrochetsCommandesBase();
  if (!C.TelechargerArchiveBase) return;
  try {
    std::string Archive;
    if (!C.TelechargerArchiveBase(Archive)) return;
    std::string Repertoire = fs::current_path().string();
    if (!C.DialogueRepertoire || !C.DialogueRepertoire(TraduireCle("EcnMenusChoisirLeRepertoire"), "Valider", Repertoire) ||
        Repertoire.empty())
      return;
    std::string Nom;
    NomFichierBaseDIndex(IndexBaseCourante(), Nom);
    std::string Erreur;
    if (!EcrireArchiveBase(Repertoire, Nom, Archive, Erreur)) throw Exception(Erreur);
  } catch (const Exception& E) {
    Message(TGenreDialogue::Erreur, Format("Echec du compactage de la base courante : %s", {E.Message}));
  }
}

void GenererFichiersProfesseurs(Integer Genre, Integer Famille) {
  auto& C = CrochetsCommandesBase();
  if (!C.GenererFichiersProfesseurs) return;
  if (Genre >= 1 && Genre <= 3 && C.ListeProfesseursNonCouranteEtPersonnel && C.ListeProfesseursNonCouranteEtPersonnel())
    return;
  C.GenererFichiersProfesseurs(Genre, Famille);
}

// Item names and the hook each one's work lies with.
struct TDependance {
  const char* Item;
  bool (*Disponible)();
};

#define GRD_CROCHET_POSE(Nom) [] { return static_cast<bool>(CrochetsCommandesBase().Nom); }
const TDependance Dependances[] = {
    {"CmdExporterApp", GRD_CROCHET_POSE(ExporterAppreciations)},
    {"CmdImporterApp", GRD_CROCHET_POSE(ImporterAppreciations)},
    {"CmdImporterAppreciationsDesProfesseurs", GRD_CROCHET_POSE(ImporterAppreciations)},
    {"CmdExporterAppreciationsProfSelectionnes", GRD_CROCHET_POSE(ExporterAppreciationsProfesseur)},
    {"CmdImporterAnneePrecedente", GRD_CROCHET_POSE(ImporterAnneePrecedente)},
    {"DefinirExtractionDossier", GRD_CROCHET_POSE(ExtractionDossier)},
    {"ToutExtraireDossier", GRD_CROCHET_POSE(ExtractionDossier)},
    {"ExtraireLaSelectionDossier", GRD_CROCHET_POSE(ExtractionDossier)},
    {"EnleverLaSelectionDossier", GRD_CROCHET_POSE(ExtractionDossier)},
    {"ArchiverEtCompacterUneBase", GRD_CROCHET_POSE(ArchiverBase)},
    {"RecuprerUneBaseCompactee", GRD_CROCHET_POSE(ArchiverBase)},
    {"FItemArchiverBaseCourante", GRD_CROCHET_POSE(TelechargerArchiveBase)},
    {"AssistantDeConstructionDeBase", GRD_CROCHET_POSE(AssistantConstruction)},
    {"BtnAideModeFonctionnement", GRD_CROCHET_POSE(AfficherInfosModeExclusif)},
    {"CmdSuspendreAutoriserImport", GRD_CROCHET_POSE(ModifierDateFinSuspensionImport)},
    {"CmdGenererBaseProfesseurClient", GRD_CROCHET_POSE(GenererFichiersProfesseurs)},
    {"CmdBaseProfSelectionne", GRD_CROCHET_POSE(GenererFichiersProfesseurs)},
    {"CmdBasePourProfExtrait", GRD_CROCHET_POSE(GenererFichiersProfesseurs)},
    {"CmdBaseTousLesProfs", GRD_CROCHET_POSE(GenererFichiersProfesseurs)},
    {"GenererFichierFamille", GRD_CROCHET_POSE(GenererFichiersProfesseurs)},
    {"FItemRecupFichiersHebergement", GRD_CROCHET_POSE(RecupererFichiersHebergement)},
};
#undef GRD_CROCHET_POSE

}  // namespace commandes_base_detail

namespace cbd = commandes_base_detail;

TCrochetsCommandesBase& CrochetsCommandesBase() {
  static TCrochetsCommandesBase Crochets;
  return Crochets;
}

std::function<void()>& ActionAssistantEnAttente() {
  static std::function<void()> Action;
  return Action;
}

bool CommandeBaseDisponible(const std::string& Item) {
  for (const cbd::TDependance& D : cbd::Dependances)
    if (Item == D.Item) return D.Disponible();
  return true;
}

TDemandeOuverture DemandeOuvertureBase(const std::string& Recente, const std::string& Programme) {
  namespace fs = std::filesystem;
  std::error_code Erreur;
  fs::path Chemin;
  if (Recente.empty()) {
    Chemin = fs::path(Programme) / "*.grd";
  } else {
    Chemin = Recente;
    if (!EgalSansCasseAscii(Chemin.extension().string(), ".grd") && !fs::exists(Chemin, Erreur))
      Chemin = Chemin.parent_path() / "*.grd";
  }
  if (!Chemin.parent_path().empty() && !fs::is_directory(Chemin.parent_path(), Erreur)) Chemin = "*.grd";
  TDemandeOuverture D;
  D.Repertoire = Chemin.parent_path().string();
  D.Fichier = Chemin.filename().string();
  D.Filtre = TraduireCle("EcnMenusBasesGradalis") + ".grd" + ")|*" + ".grd" + TraduireCle("EcnMenusSauvegardes") +
             ".sauv" + ")|*" + ".sauv";
  D.IndexFiltre = 1;
  if (!fs::exists(Chemin, Erreur)) D.Fichier.clear();
  return D;
}

bool ChargerBaseAvecLeNom(const std::string& Nom) {
  // The base open now goes first, as the file manager allows.
  if (!TGestionnaireFichier::FermerBase(true, 0)) return false;
  DefinirIndexBaseCourante(0);
  TNetBase* Base = NetBaseDIndex(0);
  if (!Base || !TGestionnaireFichier::ObtenirGestionnaire(Nom, Base)->Ouvrir()) return false;
  if (EcranPrincipal) EcranPrincipal->DefinirEtat(EtatAfficherPrincipale);
  return true;
}

Integer ExporterAppreciationsProfesseurs(const std::string& Repertoire,
                                         const std::vector<TProfesseurExport>& Professeurs) {
  auto& Exporter = CrochetsCommandesBase().ExporterAppreciationsProfesseur;
  if (!Exporter) return 0;
  Integer Nombre = 0;
  for (const TProfesseurExport& P : Professeurs) {
    const std::string Fichier =
        (std::filesystem::path(Repertoire) / (cbd::PourNomFichier(P.Nom) + "_" + cbd::PourNomFichier(P.Prenom) + ".txt"))
            .string();
    Exporter(Fichier, P);
    ++Nombre;
  }
  return Nombre;
}

Integer ImporterFichiersAppreciations(const std::vector<std::string>& Fichiers) {
  auto& Importer = CrochetsCommandesBase().ImporterAppreciations;
  if (!Importer) return 0;
  Integer Nombre = 0;
  for (const std::string& F : Fichiers) {
    if (MajusculesAscii(std::filesystem::path(F).extension().string()) != ".TXT") continue;
    switch (Importer(F)) {
      case TResultatImportAppreciations::Importe:
        ++Nombre;
        break;
      case TResultatImportAppreciations::AucuneDonnee:
        cbd::Message(TGenreDialogue::Information, "Aucune donnée importée.");
        break;
      case TResultatImportAppreciations::Invalide:
        cbd::Message(TGenreDialogue::Erreur, "Ce fichier est invalide !");
        break;
      case TResultatImportAppreciations::DejaSignale:
        break;
    }
  }
  return Nombre;
}

bool EcrireArchiveBase(const std::string& Repertoire, const std::string& NomBase, const std::string& Archive,
                       std::string& Message) {
  std::filesystem::path Nom = std::filesystem::path(NomBase).filename();
  if (Nom.empty()) Nom = "Sans_Nom";
  Nom.replace_extension(".zip");
  const std::string Cible = (std::filesystem::path(Repertoire) / Nom).string();
  // Written aside, then put in place: an older archive stays whole until
  // the new one is there.
  if (!RemplacerFichier(Cible, Archive, 0600)) {
    Message = Format("Impossible de créer le fichier %s", {Cible});
    return false;
  }
  return true;
}

void EnregistrerCommandesBase() {
  auto& T = CommandesMenus();
  using ihm::MenuItem;
  T["CmdChargerBase"] = [](MenuItem*) { cbd::CmdChargerBase(); };
  T["Chargerunebase1"] = T["CmdChargerBase"];
  T["OpenBtn"] = [](MenuItem*) {
    if (!cbd::SaisieRetenue()) cbd::CmdChargerBase();
  };
  T["CmdQuitter"] = [](MenuItem*) {
    if (EcranPrincipal) EcranPrincipal->close();
  };
  T["Quitter1"] = T["CmdQuitter"];
  T["CmdEnregistrer"] = [](MenuItem*) { cbd::CmdEnregistrer(); };
  T["SaveBtn"] = [](MenuItem*) {
    if (!cbd::SaisieRetenue()) cbd::CmdEnregistrer();
  };
  T["CmdFermerBase"] = [](MenuItem*) {
    cbd::EffacerActionAssistant();
    TGestionnaireFichier::FermerBase(true, -1);
  };
  T["CmdCreerCopieBase"] = [](MenuItem*) { TGestionnaireFichier::CreerCopieBase(-1); };
  T["Rechercherunebase"] = [](MenuItem*) { cbd::EffacerActionAssistant(); };
  T["RechercheBtn"] = [](MenuItem*) {
    if (!cbd::SaisieRetenue()) cbd::EffacerActionAssistant();
  };
  T["AssistantDeConstructionDeBase"] = [](MenuItem*) {
    auto& C = CrochetsCommandesBase();
    if (!C.AssistantConstruction) return;
    const Integer Choix = C.AssistantConstruction();
    if (Choix < 1 || Choix > 6 || !C.ActionConstruction) return;
    if (auto Action = C.ActionConstruction(Choix)) ActionAssistantEnAttente() = std::move(Action);
  };
  for (const char* Item : {"ArchiverEtCompacterUneBase", "RecuprerUneBaseCompactee"})
    T[Item] = [](MenuItem* Sender) {
      auto& C = CrochetsCommandesBase();
      if (!C.ArchiverBase) return;
      const bool Restauree = C.ArchiverBase(Sender && Sender->Tag == 1 ? 1 : 0);
      if (Restauree && EcranPrincipal) EcranPrincipal->MettreAJourTitre();
    };
  T["FItemArchiverBaseCourante"] = [](MenuItem*) { cbd::CmdArchiverBaseCourante(); };
  T["CmdModeExclusif"] = [](MenuItem*) {
    TFicheNetClient* Module = FicheNetClient();
    TKvClientDonnees* Client = ClientConnexion();
    if (!Module || !Client) return;
    Module->BasculerModeExclusif(!Client->EstEnModeNormal(), TFicheNetClient::GenreCommandeUtilisateur, false);
  };
  T["BtnAideModeFonctionnement"] = [](MenuItem*) {
    if (auto& Afficher = CrochetsCommandesBase().AfficherInfosModeExclusif) Afficher();
  };
  T["CmdSuspendreAutoriserImport"] = [](MenuItem*) { cbd::CmdSuspendreAutoriserImport(); };
  T["CmdGenererBaseProfesseurClient"] = [](MenuItem*) { cbd::GenererFichiersProfesseurs(0, 0); };
  T["CmdBaseProfSelectionne"] = [](MenuItem*) { cbd::GenererFichiersProfesseurs(1, 0); };
  T["CmdBasePourProfExtrait"] = [](MenuItem*) { cbd::GenererFichiersProfesseurs(2, 0); };
  T["CmdBaseTousLesProfs"] = [](MenuItem*) { cbd::GenererFichiersProfesseurs(3, 0); };
  T["GenererFichierFamille"] = [](MenuItem* Sender) { cbd::GenererFichiersProfesseurs(4, Sender ? Sender->Tag : 0); };
  T["FItemRecupFichiersHebergement"] = [](MenuItem*) {
    if (auto& Recuperer = CrochetsCommandesBase().RecupererFichiersHebergement) Recuperer();
  };
  // The appreciations and the previous year.
  T["CmdExporterApp"] = [](MenuItem*) {
    if (auto& Exporter = CrochetsCommandesBase().ExporterAppreciations) Exporter();
  };
  T["CmdImporterAppreciationsDesProfesseurs"] = [](MenuItem*) { cbd::CmdImporterAppreciations(); };
  T["CmdImporterApp"] = [](MenuItem*) { cbd::CmdImporterAppreciations(); };
  T["CmdExporterAppreciationsProfSelectionnes"] = [](MenuItem*) { cbd::CmdExporterAppreciationsProfSelectionnes(); };
  T["CmdImporterAnneePrecedente"] = [](MenuItem*) {
    auto& Importer = CrochetsCommandesBase().ImporterAnneePrecedente;
    TFicheNetClient* Module = FicheNetClient();
    if (!Importer || !Module) return;
    if (Module->BasculerModeExclusif(false, TFicheNetClient::GenreCommandeUtilisateur, false)) Importer();
  };
  const std::pair<const char*, Integer> Extractions[] = {{"DefinirExtractionDossier", 0},
                                                         {"ToutExtraireDossier", 1},
                                                         {"ExtraireLaSelectionDossier", 2},
                                                         {"EnleverLaSelectionDossier", 3}};
  for (const auto& [Item, Commande] : Extractions)
    T[Item] = [Commande = Commande](MenuItem*) {
      if (auto& Extraire = CrochetsCommandesBase().ExtractionDossier) Extraire(Commande);
    };
  // The menus bind an item through its handler's name: each item of the
  // catalogue registered here lends its command to that name (items sharing
  // one handler read their Tag).
  for (const TArticleCatalogueMenus& A : CatalogueMenus()) {
    if (!A.Gestionnaire || !*A.Gestionnaire || !T.count(A.Nom)) continue;
    const std::string Cle = CleCommande(A.Gestionnaire);
    if (!T.count(Cle)) T[Cle] = T[A.Nom];
  }
  static const bool DisponibiliteEnregistree = [] {
    EnregistrerDisponibiliteCommandes([](const std::string& Item) { return CommandeBaseDisponible(Item); });
    return true;
  }();
  (void)DisponibiliteEnregistree;
}

}  // namespace grd
