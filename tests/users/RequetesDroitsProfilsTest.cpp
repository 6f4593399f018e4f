// The rights queries that read the teacher's or the staff member's profile
// as well as the rights record: one table per rule family and one for the
// individual rows, each row naming who is connected, the mode and the
// deciding inputs, on a program base holding the profiles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EssaiProfils.h"
#include "EssaiUtilisateurs.h"
#include "tables/people/Agent.h"
#include "tables/people/Professeur.h"
#include "tables/structure/Cours.h"
#include "users/AutorisationPersonnel.h"
#include "users/AutorisationProfesseur.h"
#include "users/DroitsFonctionnels.h"
#include "users/RequetesDroits.h"

namespace grd {
namespace {
namespace requetes_profils {

using namespace essai_profils;
namespace eu = essai_utilisateurs;

// Who is connected: an administrative user (no login: every modification
// right; "DUP": a group without rights; "INF": the nurses' group with every
// right), the default teacher, a teacher whose profile allows everything
// ("TOUT") or nothing ("RIEN"), a staff member whose profile allows
// everything or nothing.
enum class Qui { Admin, AdminSansDroit, Infirmier, ProfUn, ProfTout, ProfRien, PersoTout, PersoRien };

struct Ligne {
  Qui Utilisateur;
  TypeAcces Mode;
  bool OptionA;
  bool Attendu;
};

std::string NomQui(Qui Q) {
  static const char* N[] = {"admin", "admin sans droit", "infirmier", "professeur 1", "professeur tout",
                            "professeur rien", "personnel tout", "personnel rien"};
  return N[int(Q)];
}

class RequetesProfils : public BaseProfils {
 protected:
  void SetUp() override {
    BaseProfils::SetUp();
    Base = Creer();
    // Teacher profiles with every byte set (except the inverted ones) or none.
    auto* T = dynamic_cast<TNetXi*>(Base->TableParNom("AUTORISATIONPROFESSEUR"));
    TypeAutorisationProfesseur Tout{}, Rien{};
    Tout.Nom.SetValeur("Tout");
    Tout.Carnelis.fill(1);
    Tout.Programme.fill(1);
    Tout.Web.fill(1);
    Tout.DefinirOctet(84, 0);
    Tout.DefinirOctet(115, 0);
    Rien.Nom.SetValeur("Rien");
    Cardinal NTout = 0, NRien = 0;
    ASSERT_EQ(T->CreerArticle(&Tout, NTout), nullptr);
    ASSERT_EQ(T->CreerArticle(&Rien, NRien), nullptr);
    auto* Profs = dynamic_cast<TNetXi*>(Base->TableParNom("PROFESSEUR"));
    for (auto [Nom, Profil, Numero] : {std::tuple{"TOUT", NTout, &ProfTout}, std::tuple{"RIEN", NRien, &ProfRien}}) {
      TypeProfesseur P;
      P.Nom.SetValeur(Nom);
      P.NumeroAutorisation = Profil;
      ASSERT_EQ(Profs->CreerArticle(&P, *Numero), nullptr);
    }
    // Staff profiles, on agents 2 and 3.
    auto* TP = dynamic_cast<TNetXi*>(Base->TableParNom("AUTORISATIONPERSONNEL"));
    TypeAutorisationPersonnel PTout{}, PRien{};
    PTout.Libelle.SetValeur("Tout");
    for (auto& B : PTout.Modes)
      for (Byte TypeAutorisationModePersonnel::*Champ :
           {&TypeAutorisationModePersonnel::SaisieAutorisee, &TypeAutorisationModePersonnel::AutoriserSaisieAbsence,
            &TypeAutorisationModePersonnel::ModifierMotifs, &TypeAutorisationModePersonnel::ModifierAbsencesRepas,
            &TypeAutorisationModePersonnel::ModifierAbsencesInternat,
            &TypeAutorisationModePersonnel::AutoriserSaisie_FeuilleAppel,
            &TypeAutorisationModePersonnel::SaisieSimplifiee, &TypeAutorisationModePersonnel::AutoriserEnvoiCourrier,
            &TypeAutorisationModePersonnel::AutoriserEnvoiSMS, &TypeAutorisationModePersonnel::ConsulterActualites,
            &TypeAutorisationModePersonnel::ConsulterAgenda, &TypeAutorisationModePersonnel::ConsulterMenus})
        B.*Champ = 1;
    PRien.Libelle.SetValeur("Rien");
    Cardinal NPTout = 0, NPRien = 0;
    ASSERT_EQ(TP->CreerArticle(&PTout, NPTout), nullptr);
    ASSERT_EQ(TP->CreerArticle(&PRien, NPRien), nullptr);
    auto* Agents = dynamic_cast<TNetXi*>(Base->TableParNom("AGENT"));
    for (auto [Agent, Profil] : {std::pair{2u, NPTout}, std::pair{3u, NPRien}}) {
      TypeAgent A;
      ASSERT_TRUE(TAgent::Lire(Agent, A));
      A.Autorisation = Profil;
      ASSERT_EQ(Agents->ModifierArticle(Agent, &A), nullptr);
    }
    TPortsUtilisateurCourant Ports;
    Ports.NumeroPersonnelDeIdent = [](Cardinal Ident) { return Ident == 72 ? 2u : Ident == 73 ? 3u : 0u; };
    DefinirPortsUtilisateurCourant(std::move(Ports));
    // The user base: "DUP" in a group without rights, "INF" in the nurses'
    // group with every right of its kind.
    EnregistrerChainesRessources(ChainesRessourcesUtilisateurs());
    ReinitialiserEtatUtilisateurs();
    ASSERT_TRUE(AjouterProfilServeur(eu::Profil(1, "Bidon")));
    ASSERT_TRUE(AjouterUtilisateur(eu::Utilisateur(4, "DUP")));
    ASSERT_TRUE(AjouterUtilisateur(eu::Utilisateur(6, "INF")));
    ASSERT_TRUE(AjouterGroupeUtilisateurs(eu::Groupe(11, "CPE", GenreGroupeModification)));
    TypeGroupeUtilisateurs Inf = eu::Groupe(12, "Infirmier(e)", GenreGroupeModification);
    for (Integer N = 1; N <= 255; ++N) Inf.DefinirDroit(N, true);
    ASSERT_TRUE(AjouterGroupeUtilisateurs(Inf));
    ASSERT_TRUE(AjouterAffectationUtilisateur(eu::Affectation(21, 1, 11, 4)));
    ASSERT_TRUE(AjouterAffectationUtilisateur(eu::Affectation(22, 1, 12, 6)));
  }
  void TearDown() override {
    Installer({Qui::Admin, TypeAcces::Modification, false, false});
    DefinirPortsUtilisateurCourant({});
    DefinirAssistantSaisieBase(nullptr);
    DefinirPortsRequetesDroits({});
    ReinitialiserEtatUtilisateurs();
    Base.reset();
    BaseProfils::TearDown();
  }
  void Installer(const Ligne& L) {
    OublierUtilisateurCourant();
    if (L.Utilisateur == Qui::AdminSansDroit) DefinirLoginUtilisateurCourant("DUP");
    if (L.Utilisateur == Qui::Infirmier) DefinirLoginUtilisateurCourant("INF");
    const Cardinal Prof = L.Utilisateur == Qui::ProfUn     ? 1
                          : L.Utilisateur == Qui::ProfTout ? ProfTout
                          : L.Utilisateur == Qui::ProfRien ? ProfRien
                                                           : 0;
    DefinirProfesseurConnecte(Prof);
    DefinirIdentPersonnelConnecte(L.Utilisateur == Qui::PersoTout ? 72 : L.Utilisateur == Qui::PersoRien ? 73 : 0);
    DefinirProfesseurConnecteOptionA(L.OptionA);
    DefinirModeAccesConnexion(L.Mode);
  }
  void Verifier(const char* NomRequete, const std::function<bool()>& Requete, const std::vector<Ligne>& Cas) {
    for (const Ligne& L : Cas) {
      Installer(L);
      EXPECT_EQ(Requete(), L.Attendu) << NomRequete << " / " << NomQui(L.Utilisateur)
                                      << (L.Mode == TypeAcces::Modification ? " M" : " C") << (L.OptionA ? " optA" : "");
    }
  }
  Possede<TGrdCustomNetBase> Base;
  Cardinal ProfTout = 0, ProfRien = 0;
};

constexpr TypeAcces M = TypeAcces::Modification;
constexpr TypeAcces C = TypeAcces::Consultation;

#define GRD_REQ(F) #F, [] { return F(); }

TEST_F(RequetesProfils, DroitAdministratifOuProfilDuProfesseur) {
  const std::vector<Ligne> Cas = {
      {Qui::Admin, C, false, true},         {Qui::AdminSansDroit, M, false, false},
      {Qui::ProfTout, C, false, true},      {Qui::ProfRien, M, false, false},
      {Qui::PersoTout, M, false, false},
  };
  Verifier(GRD_REQ(DroitAccesDossierEleve), Cas);
  Verifier(GRD_REQ(DroitAccesFicheEleve), Cas);
  Verifier(GRD_REQ(DroitAccesPhotoEleveSansPersonnel), Cas);
  Verifier(GRD_REQ(DroitVisualisationStat), Cas);
  Verifier(GRD_REQ(DroitAccesStatPunition), Cas);
  Verifier(GRD_REQ(DroitAccesStatSanction), Cas);
  Verifier(GRD_REQ(DroitAccesDossierEleveAbsence), Cas);
  // Through another query on the teacher side: the main-teacher option.
  Verifier(GRD_REQ(DroitCDCCompteRendu), {{Qui::ProfTout, M, false, false},
                                          {Qui::ProfTout, M, true, true},
                                          {Qui::ProfUn, M, true, false},
                                          {Qui::Admin, M, false, true}});
}

TEST_F(RequetesProfils, EnModificationSeulement) {
  const std::vector<Ligne> Cas = {
      {Qui::Admin, M, false, true},  {Qui::Admin, C, false, false}, {Qui::ProfTout, M, false, true},
      {Qui::ProfTout, C, false, false}, {Qui::ProfRien, M, false, false}, {Qui::PersoTout, M, false, false},
  };
  Verifier(GRD_REQ(DroitCDCSaisieAppGenBulletin), Cas);
  Verifier(GRD_REQ(DroitCDCSaisieOrientation), Cas);
}

TEST_F(RequetesProfils, LignesIndividuelles) {
  // The default teacher counts as administrative where the rule says admin1.
  Verifier(GRD_REQ(DroitAccesBulletin), {{Qui::ProfUn, C, false, true},
                                         {Qui::AdminSansDroit, C, false, false},
                                         {Qui::ProfTout, C, false, true},
                                         {Qui::ProfRien, C, false, false}});
  Verifier(GRD_REQ(DroitAccesReleve), {{Qui::ProfUn, M, true, false},
                                       {Qui::ProfRien, M, true, true},
                                       {Qui::PersoTout, M, false, false},
                                       {Qui::Admin, C, false, true}});
  // A staff member gets the record's value for the timetable and true here.
  Verifier(GRD_REQ(DroitAccesReleveSaufProfesseurUn),
           {{Qui::PersoRien, M, false, true}, {Qui::ProfUn, M, false, false}, {Qui::AdminSansDroit, M, false, false}});
  Verifier(GRD_REQ(DroitAccesDossierEleveEmploiDuTemps),
           {{Qui::PersoRien, M, false, true}, {Qui::ProfRien, M, false, false}, {Qui::ProfTout, M, false, true}});
  // Staff rights from the staff profile, in either mode.
  Verifier(GRD_REQ(DroitSaisieAbsence), {{Qui::PersoTout, C, false, true},
                                         {Qui::PersoRien, M, false, false},
                                         {Qui::ProfRien, M, false, true},
                                         {Qui::Admin, C, false, false}});
  Verifier(GRD_REQ(DroitCreationMotif), {{Qui::PersoTout, C, false, true},
                                         {Qui::ProfTout, M, false, false},
                                         {Qui::Admin, C, false, false},
                                         {Qui::Admin, M, false, true}});
  Verifier(GRD_REQ(DroitAccesPhotoEleve), {{Qui::PersoTout, M, false, true}, {Qui::PersoRien, M, false, false}});
  Verifier(GRD_REQ(DroitAccesService), {{Qui::PersoTout, M, false, false}, {Qui::ProfRien, M, false, true}});
  Verifier(GRD_REQ(DroitEnvoiSMS), {{Qui::PersoTout, M, false, true},
                                    {Qui::PersoTout, C, false, false},
                                    {Qui::ProfTout, M, false, false},
                                    {Qui::Admin, M, false, true}});
  // In consultation mode the record decides, whoever is connected.
  Verifier(GRD_REQ(DroitAccesDossierEleveSanction), {{Qui::ProfRien, C, false, true},
                                                     {Qui::ProfRien, M, false, false},
                                                     {Qui::ProfTout, M, false, true},
                                                     {Qui::AdminSansDroit, C, false, false}});
  // Printing rights need the main-teacher option.
  Verifier(GRD_REQ(DroitImpressionReleve), {{Qui::ProfTout, M, false, false},
                                            {Qui::ProfTout, M, true, true},
                                            {Qui::ProfUn, M, true, false},
                                            {Qui::Admin, M, false, true}});
  // The nurses' group.
  Verifier(GRD_REQ(EstGroupeInfirmierConnecte),
           {{Qui::Infirmier, M, false, true}, {Qui::AdminSansDroit, M, false, false}, {Qui::Admin, M, false, false}});
  Verifier(GRD_REQ(DroitAccesDossierEleveDispense), {{Qui::Infirmier, C, false, true}, {Qui::Admin, M, false, false}});
  Verifier(GRD_REQ(DroitModifDossierEleveInfirmerie), {{Qui::Infirmier, M, false, true},
                                                       {Qui::Infirmier, C, false, false},
                                                       {Qui::Admin, M, false, false},
                                                       {Qui::ProfTout, M, false, false}});
  EXPECT_FALSE(EstGroupeCPEConnecte());
  // No course in the base: no homework book in modification mode.
  Verifier(GRD_REQ(DroitAccesCahierDeTexte), {{Qui::Admin, M, false, false}, {Qui::Admin, C, false, true}});
  // The entry assistant also needs the base's setting.
  Verifier(GRD_REQ(DroitAssistantSaisieActif), {{Qui::Admin, M, false, false}});
  DefinirAssistantSaisieBase([] { return true; });
  Verifier(GRD_REQ(DroitAssistantSaisieActif),
           {{Qui::Admin, M, false, true}, {Qui::ProfTout, M, false, true}, {Qui::ProfRien, M, false, false},
            {Qui::ProfUn, M, false, false}, {Qui::PersoTout, M, false, false}});
  Verifier(GRD_REQ(DroitSuperviseur), {{Qui::Admin, M, false, false}});
  // Main teachers of class 5 only.
  TPortsUtilisateurCourant Ports;
  Ports.NumeroPersonnelDeIdent = [](Cardinal Ident) { return Ident == 72 ? 2u : Ident == 73 ? 3u : 0u; };
  Ports.EstProfPrincipalDeClasse = [](Cardinal, Cardinal Classe) { return Classe == 5; };
  DefinirPortsUtilisateurCourant(std::move(Ports));
  Verifier("DroitSaisieAppBullClasse 5", [] { return DroitSaisieAppBullClasse(5); },
           {{Qui::ProfTout, M, false, true}, {Qui::ProfTout, C, false, false}, {Qui::ProfRien, M, false, false},
            {Qui::ProfUn, M, false, true}, {Qui::AdminSansDroit, M, false, false}});
  Verifier("DroitSaisieAppBullClasse 6", [] { return DroitSaisieAppBullClasse(6); }, {{Qui::ProfTout, M, false, false}});
  Verifier("DroitCDCSaisieAppGenBulletinClasse 5", [] { return DroitCDCSaisieAppGenBulletinClasse(5); },
           {{Qui::ProfTout, M, false, true}, {Qui::Admin, M, false, true}, {Qui::PersoTout, M, false, false}});
  EXPECT_TRUE(DroitResultatsClasse(ProfRien, 5));
  EXPECT_FALSE(DroitResultatsClasse(ProfRien, 6));
  EXPECT_TRUE(DroitResultatsClasse(ProfTout, 6)) << "other teachers' services";
  Verifier("DroitAccesCahierDeTexteBase", [] { return DroitAccesCahierDeTexteBase(0); },
           {{Qui::Admin, M, false, false}});
  auto* Cours = dynamic_cast<TNetXi*>(Base->TableParNom("COURS"));
  TypeCours Un{};
  Cardinal NumeroCours = 0;
  ASSERT_EQ(Cours->CreerArticle(&Un, NumeroCours), nullptr);
  Verifier("DroitAccesCahierDeTexteBase", [] { return DroitAccesCahierDeTexteBase(0); },
           {{Qui::Admin, M, false, true}, {Qui::AdminSansDroit, M, false, false}, {Qui::ProfTout, M, false, false}});
  EXPECT_FALSE(DroitAccesCahierDeTexteBase(3)) << "no base there";
  Verifier(GRD_REQ(DroitAccesCahierDeTexte), {{Qui::Admin, M, false, true}, {Qui::ProfTout, M, false, true},
                                              {Qui::ProfUn, M, false, false}});
}

TEST_F(RequetesProfils, StagesCompetencesEtAppreciationsParLesPorts) {
  // Every port on its default: internships not managed, no service.
  Verifier(GRD_REQ(DroitAccesDossierEleveStage), {{Qui::Admin, M, false, false}, {Qui::ProfTout, M, false, false}});
  Verifier(GRD_REQ(DroitAccesStage), {{Qui::Admin, M, false, false}});
  Verifier(GRD_REQ(DroitSaisieAppProf), {{Qui::ProfTout, M, false, false}, {Qui::ProfUn, M, false, true}});
  Verifier("DroitSaisieAppService", [] { return DroitSaisieAppService(3); }, {{Qui::ProfTout, M, false, false}});
  TPortsUtilisateurCourant PU;
  PU.NumeroPersonnelDeIdent = [](Cardinal Ident) { return Ident == 72 ? 2u : Ident == 73 ? 3u : 0u; };
  PU.EstProfPrincipalDeClasse = [](Cardinal, Cardinal Classe) { return Classe == 5; };
  DefinirPortsUtilisateurCourant(std::move(PU));
  std::vector<Cardinal> ServicesVus;
  TPortsRequetesDroits Ports;
  Ports.GestionDesStages = [] { return true; };
  Ports.EstProfesseurDuServiceCourant = [this](Cardinal Prof) { return Prof == ProfRien; };
  Ports.EstProfPrincipalDeClasseEleveCourant = [this](Cardinal Prof) { return Prof == ProfTout; };
  Ports.AvecServiceCourant = [&](Cardinal Service, const std::function<bool()>& Test) {
    ServicesVus.push_back(Service);
    return Test();
  };
  Ports.EnseigneClasseDuPilier = [](Cardinal, const std::string& Pilier) { return Pilier == "B2I Collège"; };
  Ports.EcartsResultatsMasques = [] { return true; };
  DefinirPortsRequetesDroits(std::move(Ports));
  Verifier(GRD_REQ(DroitAccesDossierEleveStage), {{Qui::Admin, C, false, true},
                                                  {Qui::ProfTout, M, false, true},
                                                  {Qui::ProfRien, M, false, false},
                                                  {Qui::PersoTout, M, false, false}});
  // A teacher needs the main-teacher option, and with a class, to be its
  // main teacher.
  Verifier("DroitModifEleveStage 5", [] { return DroitModifEleveStage(5); },
           {{Qui::ProfTout, M, true, true}, {Qui::ProfTout, M, false, false}, {Qui::ProfTout, C, true, false},
            {Qui::Admin, M, false, true}, {Qui::AdminSansDroit, M, false, false}});
  Verifier("DroitModifEleveStage 6", [] { return DroitModifEleveStage(6); },
           {{Qui::ProfTout, M, true, false}, {Qui::Admin, M, false, true}});
  Verifier(GRD_REQ(DroitAccesStage), {{Qui::ProfTout, M, true, true}, {Qui::ProfTout, M, false, false},
                                      {Qui::PersoTout, M, false, false}, {Qui::Admin, C, false, true}});
  // Appreciations: the teacher of the current service, or the main teacher
  // of the current student with the right on other teachers' ones.
  Verifier(GRD_REQ(DroitSaisieAppProf), {{Qui::ProfRien, M, false, true},
                                         {Qui::ProfTout, M, false, true},
                                         {Qui::ProfTout, C, false, false},
                                         {Qui::PersoTout, M, false, false}});
  Verifier(GRD_REQ(DroitSaisieAppBullEleveCourant),
           {{Qui::ProfTout, M, false, true}, {Qui::ProfRien, M, false, false}, {Qui::ProfUn, M, false, true}});
  Verifier(GRD_REQ(DroitCDCSaisieAppProfesseur), {{Qui::ProfRien, M, false, true}, {Qui::Admin, M, false, true},
                                                  {Qui::AdminSansDroit, M, false, false}});
  Verifier("DroitSaisieAppService", [] { return DroitSaisieAppService(3); },
           {{Qui::ProfRien, M, false, true}, {Qui::PersoRien, M, false, false}});
  EXPECT_EQ(ServicesVus, (std::vector<Cardinal>{3, 3}));
  // The service must accept an appreciation.
  Verifier(GRD_REQ(DroitSaisieAppProfService), {{Qui::ProfRien, M, false, false}});
  // Competences: the nurses' group is left out.
  Verifier(GRD_REQ(DroitCompetencesClasse), {{Qui::Admin, M, false, true},
                                             {Qui::Infirmier, M, false, false},
                                             {Qui::ProfTout, M, false, true},
                                             {Qui::ProfRien, M, false, false}});
  Verifier(GRD_REQ(DroitCompetencesClasseBis), {{Qui::ProfTout, M, false, false}, {Qui::Admin, C, false, true}});
  Verifier(GRD_REQ(DroitAccesOutlyras), {{Qui::Admin, M, false, false}});
  Verifier(GRD_REQ(DroitConsulterListeAppel), {{Qui::Admin, M, false, false}});
  DefinirPortsRequetesDroits({});
}

#undef GRD_REQ

}  // namespace requetes_profils
}  // namespace
}  // namespace grd
