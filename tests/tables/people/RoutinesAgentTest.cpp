// The staff routines: labels in their formats with civility and function,
// the fixed phone in pairs, the contact details read and changed through
// INFOSAGENT, the inspector/personnel split and the extraction, and the
// deletion whose questions are answered by a scripted dialog (a sanction
// table declared for the test refers to a staff member).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "FixturesPersonnel.h"
#include "PortsValeursFactices.h"
#include "tables/people/Agent.h"
#include "tables/people/Civilite.h"
#include "tables/people/Fonction.h"
#include "tables/people/InfosAgent.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/RoutinesAgent.h"
#include "values/PortsDialogue.h"

namespace grd {
namespace {
namespace routines_agent_test {

using fixtures_personnel::V;

// A sanction reduced to the staff member who gave it.
struct TypeSanctionEssai {
  Cardinal Ident = 0;
  Cardinal NumeroAgent = 0;
};
GRD_TABLE_ENTITE(TNetSanctionEssai, TypeSanctionEssai);
GRD_DECLARER_TABLE(TNetSanctionEssai, "SANCTION", ".SAN") {
  D.Courante().Champ(GRD_CHAMP(T, Ident)).Reference(GRD_CHAMP(T, NumeroAgent), "AGENT");
}

class RoutinesAgent : public ::testing::Test {
 protected:
  RoutinesAgent() {
    InitialiserModulePersonnel();
    Base.Version = V(11, 0, 1, 5);
    Civilites.reset(TNetCivilite::Ouvrir(&Base, Base.Version, "base.grd"));
    Fonctions.reset(TNetFonction::Ouvrir(&Base, Base.Version, "base.grd"));
    Infos.reset(TNetInfosAgent::Ouvrir(&Base, Base.Version, "base.grd"));
    Agents.reset(TNetAgent::Ouvrir(&Base, Base.Version, "base.grd"));
    Sanctions.reset(TNetSanctionEssai::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Civilites.get(), Fonctions.get(), Infos.get(), Agents.get(), Sanctions.get()};
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->CreerXi();
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
    DefinirDialogueMessage(&Dialogue);
    Fonctions->CreerArticlesParDefaut();
    TypeCivilite C;
    C.Nom.SetValeur("M.");
    Cardinal n = 0;
    Civilites->CreerArticle(&C, n);
    Monsieur = n;
  }
  ~RoutinesAgent() override {
    DefinirDialogueMessage(nullptr);
    DefinirPortsUtilisationAgent({});
    DefinirFournisseurBases(nullptr);
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
  }
  Cardinal AjouterAgent(const char* Nom, const char* Prenoms, Cardinal Fonction = 0, const char* Telephone = "") {
    TypeInfosAgent I;
    InitialiserInfosAgent(I);
    I.Login.SetValeur(std::string("L") + Nom + Prenoms);
    I.NumTelFixe.SetValeur(Telephone);
    Cardinal NumeroInfos = 0;
    Infos->CreerArticle(&I, NumeroInfos);
    TypeAgent A;
    TAgent::Initialiser(A);
    A.Nom.SetValeur(Nom);
    A.Prenoms.SetValeur(Prenoms);
    A.Fonction = Fonction;
    A.Civilite = Monsieur;
    A.InfosAgent = NumeroInfos;
    Cardinal n = 0;
    Agents->CreerArticle(&A, n);
    return n;
  }
  static void RendreCourant(Cardinal n) { XiAllerANumero(TNetAgent::Courant(), n); }

  essai_trans::TBaseEssaiTrans Base;
  fixtures_personnel::TAccesAvecProvisoires Acces{Base, {"PAYS", "AUTORISATIONPERSONNEL"}};
  Possede<TNetCivilite> Civilites;
  Possede<TNetFonction> Fonctions;
  Possede<TNetInfosAgent> Infos;
  Possede<TNetAgent> Agents;
  Possede<TNetSanctionEssai> Sanctions;
  TDialogueMessageFactice Dialogue;
  Cardinal Monsieur = 0;
};

TEST_F(RoutinesAgent, LibellesDansChaqueFormat) {
  const Cardinal Cpe = TFonction::ChercherParLibelle(TP_PersonnelEtablissement, "CPE");
  ASSERT_NE(Cpe, 0u);
  const Cardinal Dupont = AjouterAgent("DUPONT", "jean-marc", Cpe);
  const Cardinal SansPrenom = AjouterAgent("DURAND", "");
  const Cardinal SansNom = AjouterAgent("", "jean-marc");
  struct Cas {
    Cardinal Agent;
    Integer Format;
    bool AvecCivilite, AvecFonction;
    const char* Attendu;
  };
  for (const Cas& c : {Cas{Dupont, 0, false, false, "DUPONT"}, Cas{Dupont, 1, false, false, "jean-marc"},
                       Cas{Dupont, 2, false, false, "DUPONT jean-marc"}, Cas{Dupont, 3, false, false, "DUPONT J."},
                       Cas{Dupont, 4, false, false, "DJ"}, Cas{Dupont, 5, false, false, ""},
                       Cas{Dupont, 6, false, false, "jean-marc DUPONT"},
                       Cas{Dupont, 3, true, true, "M. DUPONT J. (CPE)"}, Cas{Dupont, 4, true, false, "M. DJ"},
                       Cas{SansPrenom, 3, false, false, "DURAND"}, Cas{SansPrenom, 4, false, false, "D."},
                       Cas{SansPrenom, 2, false, true, "DURAND"}, Cas{SansNom, 6, false, false, "jean-marc"}}) {
    EXPECT_EQ(LibelleAgent(c.Agent, c.Format, c.AvecCivilite, c.AvecFonction), c.Attendu)
        << c.Agent << " " << c.Format;
    RendreCourant(c.Agent);
    EXPECT_EQ(LibelleAgentCourant(c.Format, c.AvecCivilite, c.AvecFonction), c.Attendu);
  }
  EXPECT_EQ(LibelleAgent(0, 0, true, true), "");
  EXPECT_EQ(CiviliteAgent(Dupont), "M.");
  EXPECT_EQ(LibelleFonctionAgent(Dupont, false), "CPE");
  RendreCourant(Dupont);
  EXPECT_EQ(DescriptionAgentCourant(),
            "Ident = " + std::to_string(TNetAgent::Courant()->Ident) + ";Nom = 'DUPONT';Prénoms = 'jean-marc';");
}

TEST_F(RoutinesAgent, TelephoneFixeParPaires) {
  for (const auto& [Telephone, Attendu] :
       {std::pair{"0298000000", "02 98 00 00 00"}, std::pair{"+33298000000", "+33298000000"}, std::pair{"", ""}}) {
    const Cardinal n = AjouterAgent("MARTIN", Telephone[0] ? Telephone : "x", 0, Telephone);
    RendreCourant(n);
    EXPECT_EQ(NumTelFixeAgentCourant(), Telephone);
    EXPECT_EQ(NumTelFixeFormateAgentCourant(), Attendu);
  }
}

TEST_F(RoutinesAgent, CoordonneesLuesEtModifiees) {
  const Cardinal n = AjouterAgent("LEROY", "Anne");
  RendreCourant(n);
  EXPECT_TRUE(ModifierVilleAgent("Brest"));
  EXPECT_TRUE(ModifierEmailAgent("a.leroy@exemple.fr"));
  EXPECT_TRUE(ModifierNumTelPortAgent("0612345678"));
  EXPECT_TRUE(ModifierAutorisationSMSAgent(true));
  EXPECT_EQ(VilleAgent(n), "Brest");
  EXPECT_EQ(EmailAgentCourant(), "a.leroy@exemple.fr");
  EXPECT_TRUE(AutorisationSMSAgent(n));
  EXPECT_EQ(IndicatifTelPortAgentCourant(false), "+33");
  EXPECT_EQ(TelephonePortableFormateAgentCourant(), "06 12 34 56 78");
  EXPECT_TRUE(SelectionToutesAvecEmail({n}));
  const Cardinal SansEmail = AjouterAgent("PETIT", "Luc");
  EXPECT_TRUE(SelectionAvecEmail({SansEmail, n}));
  EXPECT_FALSE(SelectionToutesAvecEmail({SansEmail, n}));
  EXPECT_TRUE(SelectionToutesAvecEmail({}));
  // SMS: accepted with a reachable number; accepted with a number too
  // short; refused.
  const Cardinal Court = AjouterAgent("COURT", "Al");
  RendreCourant(Court);
  ModifierNumTelPortAgent("06123");
  ModifierAutorisationSMSAgent(true);
  const std::vector<Cardinal> Trois{n, Court, SansEmail};
  EXPECT_EQ(NombreAgentsSMSNumeroValide(Trois), 1);
  EXPECT_EQ(NombreAgentsSMSNumeroInvalide(Trois), 1);
  EXPECT_EQ(NombreAgentsSansSMS(Trois), 1);
  ExtraireAgentsPourSMS(Trois);
  EXPECT_EQ(ListePersonnelsExtraits(), std::vector<Cardinal>{n});
  // Without a contact article: empty values, no change.
  TypeAgent A;
  TAgent::Lire(SansEmail, A);
  A.InfosAgent = 0;
  XiModifierArticle(TNetAgent::Courant(), SansEmail, &A);
  RendreCourant(SansEmail);
  EXPECT_FALSE(ModifierVilleAgent("Quimper"));
  EXPECT_EQ(IndicatifTelPortAgent(SansEmail, true), "");
}

TEST_F(RoutinesAgent, InspecteursEtPersonnelsExtraits) {
  const Cardinal Ipr = TFonction::FonctionIPR();
  ASSERT_NE(Ipr, 0u);
  const Cardinal I1 = AjouterAgent("BLANC", "Eve", Ipr);
  const Cardinal P1 = AjouterAgent("NOIR", "Jo");
  const Cardinal P2 = AjouterAgent("ROUX", "Al", TFonction::ChercherParLibelle(TP_PersonnelEtablissement, "CPE"));
  EXPECT_TRUE(AgentEstInspecteur(I1));
  EXPECT_FALSE(AgentEstInspecteur(P1));
  RendreCourant(P1);
  EXPECT_TRUE(AgentCourantEstPersonnel());
  EXPECT_EQ(ListeInspecteurs(), std::vector<Cardinal>{I1});
  EXPECT_EQ(ListePersonnels(), (std::vector<Cardinal>{P1, P2}));
  EXPECT_EQ(NombrePersonnels(), 2);
  EXPECT_EQ(NombreInspecteurs(), 1);
  // The selection of personnel leaves the inspectors' flags alone.
  ExtraireSelectionPersonnels({P2});
  EXPECT_EQ(ListePersonnelsExtraits(), std::vector<Cardinal>{P2});
  EXPECT_TRUE(TNetAgent::Courant() && XiNumeroCourant(TNetAgent::Courant()) == P1);
  EXPECT_EQ(NombreInspecteursExtraits(), 1);
  DefinirExtraitInspecteurs(false);
  EXPECT_EQ(NombreInspecteursExtraits(), 0);
  EXPECT_EQ(CompterAgentsExtraits(), 1);
  std::vector<Cardinal> Vus;
  ParcourirPersonnelsExtraits([&] { return Vus.push_back(XiNumeroCourant(TNetAgent::Courant())), false; });
  EXPECT_EQ(Vus, std::vector<Cardinal>{P2});
  RetirerSelectionDeLExtraction({P2});
  ExtraireTousLesPersonnels();
  EXPECT_EQ(NombrePersonnelsExtraits(), 2);
  RendreCourant(P1);
  EXPECT_TRUE(DefinirExtraitAgentCourant(false));
  EXPECT_FALSE(AgentCourantExtrait());
  EXPECT_TRUE(AllerAAgentDeLaFonction(1, Ipr));
  EXPECT_EQ(XiNumeroCourant(TNetAgent::Courant()), I1);
  EXPECT_FALSE(AllerAAgentDeLaFonction(2, Ipr));
}

TEST_F(RoutinesAgent, PositionsEtFonctionsDeClasse) {
  const Cardinal Ipr = TFonction::FonctionIPR();
  const Cardinal Cpe = TFonction::ChercherParLibelle(TP_PersonnelEtablissement, "CPE");
  // Key 3: by function, then name.
  const Cardinal P1 = AjouterAgent("ALLARD", "Ana");
  const Cardinal P2 = AjouterAgent("BRUN", "Bo", Cpe);
  const Cardinal I1 = AjouterAgent("CARON", "Cy", Ipr);
  const Cardinal I2 = AjouterAgent("DAVID", "Di", Ipr);
  EXPECT_TRUE(TAgent::EstInspecteur(I2));
  EXPECT_TRUE(TAgent::NEstPasInspecteur(P2));
  EXPECT_FALSE(TAgent::EstInspecteur(0));
  EXPECT_EQ(TAgent::InspecteursParFonction(false), (std::vector<Cardinal>{I1, I2}));
  DefinirExtraitAgents({I1}, false);
  EXPECT_EQ(TAgent::InspecteursParFonction(true), std::vector<Cardinal>{I2});
  EXPECT_EQ(TAgent::NombrePersonnels(), 2);
  // Positions over key 3, the inspectors counted on the way.
  std::vector<Cardinal> Ordre;
  for (Cardinal p = 1; p <= 4; ++p) Ordre.push_back(XiNumeroALaPosition(TNetAgent::Courant(), p, 3));
  const auto Position = [&](Cardinal n) {
    return static_cast<Integer>(std::find(Ordre.begin(), Ordre.end(), n) - Ordre.begin()) + 1;
  };
  EXPECT_EQ(PositionAgentPersonnel(1), Position(P1) < Position(P2) ? Position(P1) : Position(P2));
  EXPECT_EQ(PositionAgentPersonnel(3), 0);
  EXPECT_EQ(IndexAgentPersonnel(0), 0);
  EXPECT_EQ(IndexAgentPersonnel(5), 0);
  EXPECT_EQ(RangAgentDansSaFonction(Position(I2)), 2);
  EXPECT_EQ(RangAgentDansSaFonction(Position(P2)), 1);
  // Three extracted of four.
  EXPECT_EQ(NombreAgentsExtraits(), 3);
  EXPECT_TRUE(ChercherAgentExtraitParNom("BR"));
  EXPECT_EQ(XiNumeroCourant(TNetAgent::Courant()), P2);
  // The error of a missing staff member.
  TypeLoginCrypte L;
  L.SetValeur("NOUVEAU");
  IPtr<IResultat> R = AffecterLoginAgentNumero(0, L);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Erreur AffecterLoginAgentNumero");
  EXPECT_FALSE(AffecterLoginAgentNumero(P1, L));
  TypeLoginCrypte Lu;
  LoginAgent(P1, Lu);
  EXPECT_EQ(Lu.GetValeur(), "NOUVEAU");
}

TEST_F(RoutinesAgent, IdentifiantsEtMotsDePasseApresConfirmation) {
  const Cardinal A = AjouterAgent("LEFEBVRE", "Marc");
  const Cardinal B = AjouterAgent("MOREAU", "Zoé");
  TypeMotDePasseCrypte Avant;
  MotDePasseAgent(A, Avant);
  // No: nothing changes.
  Dialogue.Reponse = ResultatNon;
  ModifierLoginSelonModeAgents({A}, 0);
  TypeLoginCrypte L;
  LoginAgent(A, L);
  EXPECT_EQ(L.GetValeur(), "LLEFEBVREMARC");
  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].Texte, "Voulez-vous modifier l'identifiant du personnel sélectionné ?");
  // Yes: the login from the name, the passwords drawn again.
  Dialogue.Reponse = ResultatOui;
  ModifierLoginSelonModeAgents({A}, 0);
  LoginAgent(A, L);
  EXPECT_EQ(L.GetValeur(), "LEFEBVRE");
  AffecterMotDePasseAleatoireAgents({A, B});
  EXPECT_EQ(Dialogue.Messages.back().Texte, "Voulez-vous remplacer les mots de passe des 2 personnels sélectionnés ?");
  TypeMotDePasseCrypte Apres;
  MotDePasseAgent(A, Apres);
  EXPECT_EQ(Apres.GetValeur().size(), static_cast<std::size_t>(LongueurMotDePasseAgent));
  EXPECT_FALSE(ModifierLoginSelonModeTableauAgents({A}, 7));
  Dialogue.Messages.clear();
  ModifierLoginSelonModeAgents({}, 0);
  EXPECT_TRUE(Dialogue.Messages.empty());
}

TEST_F(RoutinesAgent, SuppressionAvecSesQuestions) {
  const Cardinal Sanctionneur = AjouterAgent("GARNIER", "Paul");
  const Cardinal Libre = AjouterAgent("FABRE", "Lou");
  // Until the school-life tables answer, nobody is used.
  RendreCourant(Sanctionneur);
  EXPECT_FALSE(AgentCourantEstUtilise());
  TypeSanctionEssai S;
  S.NumeroAgent = Sanctionneur;
  Cardinal n = 0;
  Sanctions->CreerArticle(&S, n);
  TPortsUtilisationAgent P;
  P.Sanctions = [](Cardinal Agent) {
    bool Trouve = false;
    TNetSanctionEssai::Parcourir([&] { return Trouve = TNetSanctionEssai::Courant()->NumeroAgent == Agent; });
    return Trouve;
  };
  DefinirPortsUtilisationAgent(P);
  EXPECT_TRUE(AgentCourantEstUtilise());
  EXPECT_FALSE(AgentUtilise(Libre));

  // No: nothing deleted.
  Dialogue.Reponse = ResultatNon;
  EXPECT_FALSE(SupprimerAgents({Sanctionneur, Libre}));
  EXPECT_EQ(TNetAgent::Nombre(), 2);
  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].Texte, "1 personnel ne sera pas supprimé.\nVoulez-vous supprimer les autres ?");
  EXPECT_EQ(Dialogue.Messages[0].Boutons, TBoutonsDialogue::OuiNon);
  // Yes: only the free one goes.
  Dialogue.Reponse = ResultatOui;
  EXPECT_TRUE(SupprimerAgents({Sanctionneur, Libre}));
  EXPECT_TRUE(AgentExiste(Sanctionneur));
  EXPECT_FALSE(AgentExiste(Libre));
  // Only used ones: told so, nothing asked nor deleted.
  Dialogue.Messages.clear();
  EXPECT_FALSE(SupprimerAgents({Sanctionneur}));
  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].Boutons, TBoutonsDialogue::Ok);
  EXPECT_TRUE(AgentExiste(Sanctionneur));
  EXPECT_FALSE(SupprimerAgents({}));
}

}  // namespace routines_agent_test
}  // namespace
}  // namespace grd
