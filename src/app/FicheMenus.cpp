#include "app/FicheMenus.h"

#include <cctype>
#include <map>
#include <vector>

#include "app/CatalogueMenus.h"
#include "app/CommandesMenus.h"
#include "app/EcranPrincipal.h"
#include "engine/RegistreBases.h"
#include "framework/Traces.h"
#include "ui/framework/Sections.h"
#include "values/PortsApplication.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace fiche_menus_detail {

std::unique_ptr<TFicheMenus>& Instance() {
  static std::unique_ptr<TFicheMenus> F;
  return F;
}

// The shortcuts the creation gives from a translated letter.
constexpr std::pair<const char*, const char*> RaccourcisTraduits[] = {
    {"CmdQuitter", "EcnMenusCmdQuitterRaccourci"},
    {"CmdImpressionContexte", "EcnMenusCmdImprimerRaccourci"},
    {"CmdToutSelectionner", "EcnMenusCmdToutSelectionnerRaccourci"},
    {"CmdDefinirExtraction", "EcnMenusCmdDefinirExtractionRaccourci"},
    {"CmdToutExtraire", "EcnMenusCmdToutExtraireRaccourci"},
    {"CmdExtraireSelection", "EcnMenusCmdExtraireSelectionRaccourci"},
    {"MenuAfficherDonnees", "EcnMenusCmdAfficherRessourcesRaccourci"},
    {"MenuAfficherNotes", "EcnMenusCmdAfficherNotesRaccourci"},
    {"MenuAfficherResultats", "EcnMenusCmdAfficherResultatsRaccourci"},
    {"MenuAfficherBulletins", "EcnMenusCmdAfficherBulletinsRaccourci"},
    {"MenuAfficherDonneesElevesFiche", "EcnMenusCmdAfficherFicheEleveRaccourci"},
    {"Chargerunebase1", "EcnMenusCmdChargerBaseRaccourci"},
    {"Quitter1", "EcnMenusCmdQuitterRaccourci"},
};

// Captions the creation picks among the catalogue's keys by the initial
// state: the average columns by sub-service are shown at start.
constexpr std::pair<const char*, const char*> LegendesInitiales[] = {
    {"CmdAfficherColonnesMoyennesParSousServices", "EcnMenusCmdEnleverColMoyennes"},
};

// The competence evaluation values' captions, by Tag.
std::string LegendeCompetence(Integer Tag) {
  switch (Tag) {
    case 1: return TraduireCle("GrdEvaluationCompetenceAcquis");
    case 2: return TraduireCle("GrdEvaluationCompetenceNonAcquis");
    case 3: return TraduireCle("GrdEvaluationCompetenceAbsent");
    default: return "  " + TraduireCle("GrdEvaluationCompetenceNonRempli");
  }
}

std::string Legende(const TArticleCatalogueMenus& A) {
  const std::string_view L = A.Legende;
  if (L.empty()) return {};
  if (L[0] == '=') return std::string(L.substr(1));
  if (L[0] == '~') return "    " + TraduireCle(L.substr(1));
  if (L[0] == '*') return LegendeCompetence(A.Tag);
  for (const auto& [Nom, Cle] : LegendesInitiales)
    if (std::string_view(A.Nom) == Nom) return TraduireCle(Cle);
  return TraduireCle(L.substr(0, L.find('|')));
}

bool CommandeConstruite(const std::string& Cle) { return CommandesMenus().count(Cle) != 0; }

}  // namespace fiche_menus_detail
}  // namespace

Word RaccourciCtrl(std::string_view Lettre) {
  const unsigned char c = Lettre.empty() ? '?' : static_cast<unsigned char>(Lettre[0]);
  return static_cast<Word>(16384 + std::toupper(c));
}

TCrochetsFicheMenus& CrochetsFicheMenus() {
  static TCrochetsFicheMenus C;
  return C;
}

struct TFicheMenus::TEtat {
  std::map<std::string, ihm::MenuItem*> Items;
  std::map<std::string, std::string> Gestionnaires;
};

TFicheMenus::TFicheMenus() : FEtat(std::make_unique<TEtat>()) {
  setObjectName("FicheMenus");
  MenuCharge.Items.Tag = 1;
  // The section buttons as the form stores them.
  const struct {
    const char* Texte;
    ihm::TColor Couleur;
    bool Visible;
    Integer RefTag;
    bool Enabled;
  } Boutons[14] = {{"Ressources", 52479, true, 1, true},        {"Cahiers de Texte", 10066227, true, 2, true},
                   {"Notes", 26367, true, 3, true},             {"Bulletins", 12615935, true, 4, true},
                   {"Resultats", 3394560, true, 5, true},       {"Absences", 16737945, true, 6, true},
                   {"Sanctions", 0x0000FF, true, 7, true},      {"Stages", 16763904, true, 8, true},
                   {"Internet", 39372, true, 9, true},          {"Courriers", 0xFF0000, true, 10, true},
                   {"Statistiques", 0x000080, true, 11, true},  {"INFIRMERIE", 3381504, false, 12, true},
                   {"CONSEILDECLASSE", 0, false, 0, false},     {"ACCUEIL", 0, false, 0, false}};
  for (int b = 0; b < 14; ++b)
    BoutonsGeneraux.Boutons[b + 1] = {Boutons[b].Texte, Boutons[b].Couleur, Boutons[b].Visible, Boutons[b].Enabled,
                                      Boutons[b].RefTag};
  // Disabled until a base is loaded.
  BoutonsGeneraux.Enabled = false;
  for (int b = 1; b <= 12; ++b) BoutonsGeneraux.Boutons[b].Enabled = false;
  FormCreate();
}

TFicheMenus::~TFicheMenus() = default;

ihm::MenuItem* TFicheMenus::Item(const std::string& Nom) {
  auto It = FEtat->Items.find(Nom);
  return It == FEtat->Items.end() ? nullptr : It->second;
}

std::string TFicheMenus::GestionnaireItem(const std::string& Nom) const {
  auto It = FEtat->Gestionnaires.find(Nom);
  return It == FEtat->Gestionnaires.end() ? std::string() : It->second;
}

void TFicheMenus::FormCreate() {
  using namespace fiche_menus_detail;
  // The items, in menu order: each under the last item one level up.
  std::vector<ihm::MenuItem*> Chemin;
  for (const TArticleCatalogueMenus& A : CatalogueMenus()) {
    ihm::MenuItem& Racine = A.Menu == MenuDeBaseChargee ? MenuCharge.Items : MenuDebut.Items;
    Chemin.resize(A.Niveau);
    ihm::MenuItem* Parent = A.Niveau == 0 ? &Racine : Chemin.back();
    auto* Item = new ihm::MenuItem(Parent, A.Nom);
    Chemin.push_back(Item);
    FEtat->Items.emplace(A.Nom, Item);
    Item->SetCaption(Legende(A));
    Item->Tag = A.Tag;
    if (A.Raccourci) Item->SetShortCut(A.Raccourci);
    if (A.Cache) Item->SetVisible(false);
    const std::string Gestionnaire = A.Gestionnaire;
    FEtat->Gestionnaires.emplace(A.Nom, Gestionnaire);
    if (Gestionnaire.empty()) continue;
    const std::string Cle = CleCommande(Gestionnaire);
    if (CommandeConstruite(Cle)) {
      Item->OnClick = [Cle](ihm::MenuItem* Sender) { ExecuterCommandeMenu(Cle, Sender); };
      // A command whose own hooks are not set cannot run yet.
      if (!CommandeDisponible(A.Nom)) Item->SetEnabled(false);
    } else {
      // Not built yet: disabled, and a click that still comes is reported.
      Item->SetEnabled(false);
      Item->OnClick = [Gestionnaire](ihm::MenuItem* Sender) {
        if (CrochetsFicheMenus().CommandeAVenir)
          CrochetsFicheMenus().CommandeAVenir(Gestionnaire, Sender);
        else
          TracerModule("Commande de menu non disponible : " + Gestionnaire);
      };
    }
  }
  // Fixed visibility of the creation.
  for (const char* Nom : {"CmdTitreExporterInfoEleves", "MenuDebugD", "MenuDebug", "MenuResolution"})
    if (ihm::MenuItem* I = Item(Nom)) I->SetVisible(false);
  for (const char* Nom : {"MenuDebug", "MenuResolution"})
    if (ihm::MenuItem* I = Item(Nom)) I->SetEnabled(false);
  for (const auto& [Nom, Cle] : RaccourcisTraduits)
    if (ihm::MenuItem* I = Item(Nom)) I->SetShortCut(RaccourciCtrl(TraduireCle(Cle)));
  for (const char* Nom : {"CmdExporterAbsRetARD", "CmdENTImporter", "CmdAPBMettreAJourCodifications"})
    if (ihm::MenuItem* I = Item(Nom)) I->SetVisible(false);
  // The internal-use menus, only with their switch.
  const bool Internes = CrochetsFicheMenus().MenusInternes && CrochetsFicheMenus().MenusInternes();
  for (const char* Nom : {"MenuSAV", "MenuSAVch"})
    if (ihm::MenuItem* I = Item(Nom)) I->SetVisible(Internes);
  ConstruireMenusFamillesProfesseurs(*this);
}

namespace {
namespace fiche_menus_detail {

void Montrer(TFicheMenus& F, const char* Nom, bool Visible, bool Active) {
  if (ihm::MenuItem* I = F.Item(Nom)) {
    I->SetVisible(Visible);
    I->SetEnabled(Active);
  }
}
void Montrer(TFicheMenus& F, const char* Nom, bool Visible) { Montrer(F, Nom, Visible, Visible); }
void Cocher(TFicheMenus& F, const char* Nom, bool Coche) {
  if (ihm::MenuItem* I = F.Item(Nom)) I->SetChecked(Coche);
}
Integer Page(const TContexteMenus& C, const char* Entete) {
  auto It = C.Pages.find(Entete);
  return It == C.Pages.end() ? 0 : It->second;
}
// A screen's page items: shown with their header unless said, each checked
// at its position.
void Pages(TFicheMenus& F, const TContexteMenus& C, const char* Entete, std::initializer_list<const char*> Items,
           bool Visible) {
  Integer Position = 0;
  for (const char* Nom : Items) {
    Montrer(F, Nom, Visible);
    Cocher(F, Nom, Page(C, Entete) == Position++);
  }
}

}  // namespace fiche_menus_detail
}  // namespace

void RafraichirMenuParametres(TFicheMenus& F, const TContexteMenus& C) {
  using namespace fiche_menus_detail;
  Montrer(F, "CmdEtablissement", C.DroitEtendu);
  Pages(F, C, "CmdEtablissement", {"CmdIdentite", "CmdEntete", "cmdSignature"}, C.DroitEtendu);

  const bool Annee = !C.Personnel;
  Montrer(F, "CmdAnneeScolaire", Annee);
  Montrer(F, "TraitAnneeScolaire", Annee);
  Pages(F, C, "CmdAnneeScolaire", {"CmdCalendrier", "CmdPeriodesOfficielles", "CmdPeriodesPersonnalises"}, Annee);
  Montrer(F, "CmdCalendrier", Annee && C.DroitEtendu);

  Montrer(F, "CmdGeneraux", C.Administratif);
  Montrer(F, "N13", C.Administratif);
  Pages(F, C, "CmdGeneraux",
        {"CmdEditionNiveaux", "CmdEditionMetaMatieres", "CmdRegimeEleve", "CmdEditionFilieres", "CmdDiscipline",
         "CmdMentions"},
        C.Administratif);
  Montrer(F, "CmdEditionFilieres", C.Administratif && C.FilieresBase);

  const bool Preferences = !C.Personnel;
  Montrer(F, "CmdPreferences", Preferences);
  Montrer(F, "Trait1Parametres", Preferences);
  Pages(F, C, "CmdPreferences", {"CmdGeneral", "CmdResultats", "CmdBrevet", "CmdPays"}, Preferences);
  const bool General = (Preferences && C.DroitEtendu) || (C.ProfesseurOrdinaire && C.DroitProfilProfesseur);
  Montrer(F, "CmdGeneral", General);
  Montrer(F, "CmdBrevet", Preferences && C.DroitEtendu);
  Montrer(F, "CmdPays", C.DroitAccesCourriers);
  if (ihm::MenuItem* I = F.Item("CmdPreferences")) I->Tag = General ? 1 : 2;

  Montrer(F, "CmdAbsences", C.DroitParametresAbsences);
  Pages(F, C, "CmdAbsences", {"CmdGrilleHoraire", "CmdMotifAbsence", "CmdMotifRetard", "CmdOptions"},
        C.DroitParametresAbsences);
  Montrer(F, "TraitAbsence", false);

  const bool Dossier = C.DroitParametresPunitions || C.DroitParametresSanctions;
  Montrer(F, "TraitDossier", Dossier);
  Montrer(F, "CmdParametreDossier", Dossier);
  Pages(F, C, "CmdParametreDossier", {"CmdMotifDossier", "CmdSanctionDossier", "CmdPunitionDossier"}, Dossier);

  Montrer(F, "TraitOrientation", C.DroitAccesOrientation);
  Montrer(F, "CmdOrientation", C.DroitAccesOrientation);
  Pages(F, C, "CmdOrientation", {"CmdFamilleOrientation", "CmdTypeOrientation", "CmdEtablissementAccueil"},
        C.DroitAccesOrientation);

  Montrer(F, "TraitInternet", true);
  Montrer(F, "CmdInternet", true);
  Cocher(F, "CmdInternet", Page(C, "CmdOrientation") == 3);

  const bool Familles = C.Administratif && !C.CompteInfirmerie;
  Montrer(F, "CmdFamille", Familles);
  Montrer(F, "TraitFamille", Familles);
  Pages(F, C, "CmdFamille", {"CmdFamilleProfesseur", "CmdFamilleClasse", "CmdFamilleEleve"}, Familles);

  Montrer(F, "CmdModeConsult", false);
  Montrer(F, "TraitModeConsult", false);

  const bool Appreciations = C.DroitAccesBulletins && C.DroitEditionAppreciations;
  Montrer(F, "CmdAppreciations", Appreciations, C.DroitAccesBulletins);
  Montrer(F, "Trait3", Appreciations, C.DroitAccesBulletins);
}

void RafraichirMenuAide(TFicheMenus& F, const TContexteMenus& C) {
  using namespace fiche_menus_detail;
  if (ihm::MenuItem* I = F.Item("Apropos1")) I->SetVisible(true);
  if (ihm::MenuItem* I = F.Item("CmdInfosClient")) I->SetVisible(C.TableUtilisateursConnectes);
  if (ihm::MenuItem* I = F.Item("CmdTelechargerManuelDepuisCarnelis")) I->SetVisible(false);
}

void ConstruireMenusFamillesProfesseurs(TFicheMenus& F) {
  ihm::MenuItem* Debut = F.Item("TraitGenererFichierFamille1");
  ihm::MenuItem* Fin = F.Item("TraitGenererFichierFamille2");
  if (!Debut || !Fin || Debut->Parent() != Fin->Parent()) return;
  ihm::MenuItem* Menu = Debut->Parent();
  // The range between the markers emptied.
  while (Menu->IndexOf(Debut) + 1 < Menu->IndexOf(Fin)) Menu->Supprimer(Menu->IndexOf(Fin) - 1);
  const auto& K = CrochetsFicheMenus();
  if (!K.FamillesProfesseurs) return;
  for (const TFamilleMenu& Famille : K.FamillesProfesseurs()) {
    if (Famille.SousFamilles.empty()) continue;
    auto* Item = new ihm::MenuItem(Menu, "FamilleProfesseurs" + std::to_string(Famille.Numero));
    Menu->Deplacer(Item, Menu->IndexOf(Fin));
    Item->SetCaption("Générer les fichiers de notes des professeurs de la famille " + Famille.Nom);
    Item->Tag = static_cast<Integer>(Famille.Numero);
    for (const TSousFamilleMenu& S : Famille.SousFamilles) {
      auto* Sous = new ihm::MenuItem(Item, "SousFamilleProfesseurs" + std::to_string(S.Numero));
      Sous->SetCaption(S.Nom);
      Sous->Tag = static_cast<Integer>(S.Numero);
      Sous->OnClick = [](ihm::MenuItem* Sender) {
        constexpr const char* Commande = "GenererFichiersNotesSousFamille";
        if (ExecuterCommandeMenu(Commande, Sender)) return;
        if (CrochetsFicheMenus().CommandeAVenir)
          CrochetsFicheMenus().CommandeAVenir(Commande, Sender);
        else
          TracerModule(std::string("Commande de menu non disponible : ") + Commande);
      };
    }
  }
}

void RafraichirMenusFamillesProfesseurs(TFicheMenus& F, const TContexteMenus& C) {
  ihm::MenuItem* Debut = F.Item("TraitGenererFichierFamille1");
  ihm::MenuItem* Fin = F.Item("TraitGenererFichierFamille2");
  if (!Debut || !Fin || Debut->Parent() != Fin->Parent()) return;
  Debut->SetVisible(false);
  Fin->SetVisible(false);
  const auto& K = CrochetsFicheMenus();
  const std::vector<TFamilleMenu> Familles = K.FamillesProfesseurs ? K.FamillesProfesseurs() : std::vector<TFamilleMenu>{};
  ihm::MenuItem* Menu = Debut->Parent();
  const bool Permis = C.ProfesseurOrdinaire || (!C.Professeur && C.GenreListe == 2);
  for (int i = Menu->IndexOf(Debut) + 1; i < Menu->IndexOf(Fin); ++i) {
    ihm::MenuItem* Item = Menu->Items(i);
    const TFamilleMenu* Famille = nullptr;
    for (const TFamilleMenu& Fa : Familles)
      if (static_cast<Integer>(Fa.Numero) == Item->Tag) Famille = &Fa;
    const bool Active = Permis && Famille && Famille->Membres > 0;
    Item->SetEnabled(Active);
    if (!Active) continue;
    for (int s = 0; s < Item->Count(); ++s) {
      ihm::MenuItem* Sous = Item->Items(s);
      bool Membres = false;
      for (const TSousFamilleMenu& Sf : Famille->SousFamilles)
        if (static_cast<Integer>(Sf.Numero) == Sous->Tag) Membres = Sf.Membres > 0;
      Sous->SetEnabled(Membres);
    }
  }
}

void RafraichirEtatMenus() {
  ihm::FermerFichesEnregistrees();
  TFicheMenus* F = FicheMenus();
  if (!F) return;
  const auto& K = CrochetsFicheMenus();
  TContexteMenus C = K.Contexte ? K.Contexte() : TContexteMenus{};
  if (!K.Contexte) {
    C.BaseOuverte = BaseDIndexOuverte(IndexBaseCourante());
    C.GenreListe = GenreListeCourant();
  }
  ActiverBoutonSectionCourante(F->BoutonsGeneraux, SectionCourante());
  TAccesSections A = K.AccesSections ? K.AccesSections() : TAccesSections{};
  A.BaseOuverte = C.BaseOuverte;
  RafraichirBoutonsSections(F->BoutonsGeneraux, F->PanelSpecial, A, EcranPrincipal ? EcranPrincipal->width() : 0);
  if (C.BaseOuverte) {
    RafraichirMenuParametres(*F, C);
    RafraichirMenusFamillesProfesseurs(*F, C);
  }
  RafraichirMenuAide(*F, C);
}

void DisposerBoutonsSections(Integer LargeurFenetre) {
  if (TFicheMenus* F = FicheMenus()) DefinirTextesBoutonsSections(F->BoutonsGeneraux, LargeurFenetre);
}

TFicheMenus* FicheMenus() { return fiche_menus_detail::Instance().get(); }

TFicheMenus& CreerFicheMenus() {
  auto& F = fiche_menus_detail::Instance();
  if (!F) F = std::make_unique<TFicheMenus>();
  return *F;
}

void LibererFicheMenus() { fiche_menus_detail::Instance().reset(); }

}  // namespace grd
