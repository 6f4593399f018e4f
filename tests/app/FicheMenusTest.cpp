// The command menus built from their catalogue: the two main menus' shape,
// captions, Tags and shortcuts, the handlers bound by name or waiting as
// disabled items, the internal-use menus behind their switch.
#include <gtest/gtest.h>

#include <QAction>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AideApplication.h"
#include "app/CatalogueMenus.h"
#include "app/CommandesMenus.h"
#include "app/FicheMenus.h"
#include "values/Traduction.h"

namespace grd {
namespace {

std::vector<std::string> Titres(ihm::MenuItem& Racine) {
  std::vector<std::string> R;
  for (int i = 0; i < Racine.Count(); ++i) R.push_back(Racine.Items(i)->Name);
  return R;
}

TEST(CatalogueDesMenus, DeuxMenusEtChaqueCommandeLieeOuAVenir) {
  aide_application::Demarrer();
  std::size_t Articles = 0;
  for (const TArticleCatalogueMenus& A : CatalogueMenus()) {
    ++Articles;
    ASSERT_LE(A.Menu, 1);
  }
  EXPECT_EQ(Articles, 778u);
  const std::set<std::string> AVenir(CommandesMenusAVenir().begin(), CommandesMenusAVenir().end());
  for (const TArticleCatalogueMenus& A : CatalogueMenus()) {
    if (!*A.Gestionnaire) continue;
    const std::string Cle = CleCommande(A.Gestionnaire);
    EXPECT_TRUE(CommandesMenus().count(Cle) || AVenir.count(Cle)) << A.Nom << " : " << A.Gestionnaire;
  }
  // The list of commands to come holds none that is built.
  for (const std::string& Cle : AVenir) EXPECT_EQ(CommandesMenus().count(Cle), 0u) << Cle << " est construite";
  EXPECT_EQ(CleCommande("CmdChargerBaseClick"), "CmdChargerBase");
  EXPECT_EQ(CleCommande("Archive"), "Archive");
}

// Every caption key of the catalogue, each choice of a key chosen at
// creation included, has its text in the shipped French module: a missing
// one would show an empty item.
TEST(CatalogueDesMenus, ChaqueCleDeLegendeASonTexte) {
  aide_application::Demarrer();
  std::vector<std::string> SansTexte;
  for (const TArticleCatalogueMenus& A : CatalogueMenus()) {
    std::string_view L = A.Legende;
    if (L.empty() || L[0] == '=' || L[0] == '*') continue;
    if (L[0] == '~') L.remove_prefix(1);
    while (!L.empty()) {
      const std::size_t Fin = std::min(L.find('|'), L.size());
      const std::string Cle(L.substr(0, Fin));
      if (Cle.front() != '"' && TraduireCle(Cle).empty()) SansTexte.push_back(std::string(A.Nom) + " : " + Cle);
      L.remove_prefix(std::min(Fin + 1, L.size()));
    }
  }
  EXPECT_TRUE(SansTexte.empty()) << ::testing::PrintToString(SansTexte);
}

TEST(CatalogueDesMenus, RaccourciCtrl) {
  const struct {
    const char* Lettre;
    Word Raccourci;
  } Cas[] = {{"", 16384 + 63}, {"quitter", 16384 + 'Q'}, {"O", 16463}, {"?", 16384 + 63}};
  for (const auto& C : Cas) EXPECT_EQ(RaccourciCtrl(C.Lettre), C.Raccourci) << C.Lettre;
}

class FicheMenusEssai : public ::testing::Test {
 protected:
  void SetUp() override {
    aide_application::Demarrer();
    Fiche = std::make_unique<TFicheMenus>();
  }
  void TearDown() override { CrochetsFicheMenus() = {}; }
  std::unique_ptr<TFicheMenus> Fiche;
};

TEST_F(FicheMenusEssai, LesDeuxMenusPrincipaux) {
  EXPECT_EQ(Titres(Fiche->MenuCharge.Items),
            (std::vector<std::string>{"FileMenu", "Editer1", "MenuExtraction", "Donnees1", "Options1", "MenuAssistance",
                                      "Aide1", "MenuSAVch", "MenuDebug", "MenuResolution"}));
  EXPECT_EQ(Titres(Fiche->MenuDebut.Items),
            (std::vector<std::string>{"Fichier1", "MenuAssistanceBaseNonChargee", "Aide2", "MenuSAV", "MenuDebugD"}));
  // A sub-menu keeps its items under it.
  ihm::MenuItem* Examen = Fiche->Item("CmdAffecterExamenScolaire");
  ASSERT_NE(Examen, nullptr);
  EXPECT_EQ(Titres(*Examen),
            (std::vector<std::string>{"CmdAffecterExamenScolaireAClasse", "CmdAffecterExamenScolaireAEleve"}));
  EXPECT_EQ(Examen->Parent(), Fiche->Item("Editer1"));
}

TEST_F(FicheMenusEssai, LegendesTagsEtRaccourcis) {
  EXPECT_EQ(Fiche->Item("CmdEtablissement")->Caption(), "&ETABLISSEMENT ...");
  EXPECT_EQ(Fiche->Item("FileMenu")->Caption(), TraduireCle("EcnMenusFichier"));
  EXPECT_EQ(Fiche->Item("CmdAfficherColonnesMoyennesParSousServices")->Caption(),
            TraduireCle("EcnMenusCmdEnleverColMoyennes"));
  EXPECT_EQ(Fiche->Item("CmdMentions")->Caption(), "    " + TraduireCle("EcnMenusCmdMentions"));
  EXPECT_EQ(Fiche->Item("RecuprerUneBaseCompactee")->Tag, 1);
  EXPECT_EQ(Fiche->Item("MenuAfficherDonneesMatieresListe")->Tag, 111);
  EXPECT_EQ(Fiche->GestionnaireItem("MenuAfficherDonneesMatieresListe"), "MenuAfficherClick");
  EXPECT_EQ(Fiche->GestionnaireItem("CmdChargerBase"), "CmdChargerBaseClick");
  EXPECT_EQ(Fiche->GestionnaireItem("RecuprerUneBaseCompactee"), "Archive");
  EXPECT_EQ(Fiche->GestionnaireItem("FileMenu"), "");
  // A stored shortcut, and those the creation makes from a translated letter.
  EXPECT_EQ(Fiche->Item("Chargerunebase1")->ShortCut(), RaccourciCtrl(TraduireCle("EcnMenusCmdChargerBaseRaccourci")));
  EXPECT_EQ(Fiche->Item("CmdToutSelectionner")->ShortCut(),
            RaccourciCtrl(TraduireCle("EcnMenusCmdToutSelectionnerRaccourci")));
  // The stored hidden item and the debug menus hidden at creation.
  EXPECT_FALSE(Fiche->Item("MenuDebug")->Visible());
  EXPECT_FALSE(Fiche->Item("MenuDebug")->Enabled());
  EXPECT_FALSE(Fiche->Item("MenuResolution")->Visible());
}

TEST_F(FicheMenusEssai, CommandesLieesParNomOuEnAttente) {
  // Bound: the screen sizes.
  ihm::MenuItem* Taille = Fiche->Item("Resolution800");
  ASSERT_NE(Taille, nullptr);
  EXPECT_TRUE(Taille->Enabled());
  // Not built yet: disabled, and a click reaches the hook.
  ihm::MenuItem* Absences = Fiche->Item("CmdAbsences");
  EXPECT_FALSE(Absences->Enabled());
  std::vector<std::string> Demandes;
  CrochetsFicheMenus().CommandeAVenir = [&](const std::string& G, ihm::MenuItem* Sender) {
    Demandes.push_back(G + (Sender == Absences ? "" : " ?"));
  };
  Absences->Click();
  EXPECT_EQ(Demandes, (std::vector<std::string>{"CmdAbsencesClick"}));
  // Bound through the handler's name, by the base commands: a command shared
  // by two items (archiving, and restoring with Tag 1) binds both.
  EXPECT_TRUE(static_cast<bool>(Fiche->Item("RecuprerUneBaseCompactee")->OnClick));
  EXPECT_EQ(CommandesMenus().count("Archive"), 1u);
}

TEST_F(FicheMenusEssai, MenusInternesSeulementAvecLeurCommutateur) {
  EXPECT_FALSE(Fiche->Item("MenuSAV")->Visible());
  EXPECT_FALSE(Fiche->Item("MenuSAVch")->Visible());
  CrochetsFicheMenus().MenusInternes = [] { return true; };
  TFicheMenus Autre;
  EXPECT_TRUE(Autre.Item("MenuSAV")->Visible());
  EXPECT_TRUE(Autre.Item("MenuSAVch")->Visible());
}

// The Parameters menu over the user's kind, rights and the screens' pages.
TEST_F(FicheMenusEssai, MenuParametresSelonLUtilisateurEtLesPages) {
  struct TCas {
    const char* Nom;
    TContexteMenus Contexte;
    std::vector<std::pair<const char*, bool>> Visibles;
    std::vector<std::pair<const char*, bool>> Coches;
  };
  TContexteMenus Aucun;  // no right, neither teacher nor staff
  TContexteMenus Etendu;
  Etendu.DroitEtendu = true;
  Etendu.Pages = {{"CmdEtablissement", 1}, {"CmdPreferences", 2}};
  TContexteMenus Personnel;
  Personnel.Personnel = true;
  Personnel.Administratif = false;
  Personnel.DroitAccesCourriers = true;
  TContexteMenus Professeur;
  Professeur.Administratif = false;
  Professeur.ProfesseurOrdinaire = true;
  Professeur.DroitProfilProfesseur = true;
  Professeur.Pages = {{"CmdOrientation", 3}};
  TContexteMenus Infirmerie;
  Infirmerie.CompteInfirmerie = true;
  Infirmerie.DroitAccesBulletins = true;
  const TCas Cas[] = {
      {"aucun droit", Aucun,
       {{"CmdEtablissement", false}, {"CmdAnneeScolaire", true}, {"CmdCalendrier", false},
        {"CmdPeriodesOfficielles", true}, {"CmdGeneraux", true}, {"CmdEditionFilieres", false},
        {"CmdPreferences", true}, {"CmdGeneral", false}, {"CmdBrevet", false}, {"CmdPays", false},
        {"CmdAbsences", false}, {"CmdParametreDossier", false}, {"CmdInternet", true}, {"CmdFamille", true},
        {"CmdModeConsult", false}, {"CmdAppreciations", false}},
       {{"CmdPeriodesOfficielles", false}, {"CmdCalendrier", true}, {"CmdInternet", false}}},
      {"droit étendu", Etendu,
       {{"CmdEtablissement", true}, {"CmdIdentite", true}, {"CmdCalendrier", true}, {"CmdGeneral", true},
        {"CmdBrevet", true}},
       {{"CmdIdentite", false}, {"CmdEntete", true}, {"CmdBrevet", true}, {"CmdGeneral", false}}},
      {"personnel", Personnel,
       {{"CmdAnneeScolaire", false}, {"CmdPreferences", false}, {"CmdPays", true}, {"CmdGeneraux", false},
        {"CmdFamille", false}},
       {}},
      {"professeur", Professeur,
       {{"CmdGeneral", true}, {"CmdBrevet", false}, {"CmdGeneraux", false}}, {{"CmdInternet", true}}},
      {"infirmerie", Infirmerie, {{"CmdFamille", false}, {"CmdAppreciations", false}}, {}},
  };
  for (const TCas& C : Cas) {
    RafraichirMenuParametres(*Fiche, C.Contexte);
    for (const auto& [Nom, Visible] : C.Visibles) {
      ASSERT_NE(Fiche->Item(Nom), nullptr) << Nom;
      EXPECT_EQ(Fiche->Item(Nom)->Visible(), Visible) << C.Nom << " : " << Nom;
    }
    for (const auto& [Nom, Coche] : C.Coches) EXPECT_EQ(Fiche->Item(Nom)->Checked(), Coche) << C.Nom << " : " << Nom;
  }
  // The header's Tag follows the general page's item.
  RafraichirMenuParametres(*Fiche, Etendu);
  EXPECT_EQ(Fiche->Item("CmdPreferences")->Tag, 1);
  RafraichirMenuParametres(*Fiche, Aucun);
  EXPECT_EQ(Fiche->Item("CmdPreferences")->Tag, 2);
}

TEST_F(FicheMenusEssai, MenuAide) {
  TContexteMenus C;
  RafraichirMenuAide(*Fiche, C);
  EXPECT_TRUE(Fiche->Item("Apropos1")->Visible());
  EXPECT_FALSE(Fiche->Item("CmdInfosClient")->Visible());
  EXPECT_FALSE(Fiche->Item("CmdTelechargerManuelDepuisCarnelis")->Visible());
  C.TableUtilisateursConnectes = true;
  RafraichirMenuAide(*Fiche, C);
  EXPECT_TRUE(Fiche->Item("CmdInfosClient")->Visible());
}

// The teacher families between their two markers of the mark-file menu.
TEST_F(FicheMenusEssai, FamillesDeProfesseursEntreLeursMarques) {
  CrochetsFicheMenus().FamillesProfesseurs = [] {
    return std::vector<TFamilleMenu>{{7, "Langues", 3, {{71, "Anglais", 2}, {72, "Latin", 0}}},
                                     {8, "Vide", 0, {}},
                                     {9, "Sciences", 0, {{91, "SVT", 0}}}};
  };
  for (int Fois = 0; Fois < 2; ++Fois) ConstruireMenusFamillesProfesseurs(*Fiche);
  ihm::MenuItem* Debut = Fiche->Item("TraitGenererFichierFamille1");
  ihm::MenuItem* Menu = Debut->Parent();
  const int i = Menu->IndexOf(Debut);
  ASSERT_EQ(Menu->IndexOf(Fiche->Item("TraitGenererFichierFamille2")), i + 3);
  ihm::MenuItem* Langues = Menu->Items(i + 1);
  EXPECT_EQ(Langues->Caption(), "Générer les fichiers de notes des professeurs de la famille Langues");
  EXPECT_EQ(Langues->Tag, 7);
  ASSERT_EQ(Langues->Count(), 2);
  EXPECT_EQ(Langues->Items(1)->Caption(), "Latin");
  EXPECT_EQ(Langues->Items(1)->Tag, 72);
  EXPECT_EQ(Menu->Items(i + 2)->Tag, 9);
  // Enabled for an ordinary teacher, or another user on the teachers list,
  // when the family has members; its sub-families by their own members.
  TContexteMenus C;
  C.GenreListe = 5;
  RafraichirMenusFamillesProfesseurs(*Fiche, C);
  EXPECT_FALSE(Langues->Enabled());
  C.GenreListe = 2;
  RafraichirMenusFamillesProfesseurs(*Fiche, C);
  EXPECT_TRUE(Langues->Enabled());
  EXPECT_TRUE(Langues->Items(0)->Enabled());
  EXPECT_FALSE(Langues->Items(1)->Enabled());
  EXPECT_FALSE(Menu->Items(i + 2)->Enabled());
  EXPECT_FALSE(Debut->Visible());
  // No family any more: the range emptied.
  CrochetsFicheMenus().FamillesProfesseurs = nullptr;
  ConstruireMenusFamillesProfesseurs(*Fiche);
  EXPECT_EQ(Menu->IndexOf(Fiche->Item("TraitGenererFichierFamille2")), i + 1);
}

}  // namespace
}  // namespace grd
