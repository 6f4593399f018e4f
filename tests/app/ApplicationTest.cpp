// The application classes, their run sequence and the client start-up.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>

#include "AideApplication.h"
#include "DossierSource.h"
#include "app/EcranPrincipal.h"
#include "app/ZoneAffichage.h"
#include "client/BaseProgrammeClient.h"
#include "engine/NetBase.h"
#include "values/PortsApplication.h"
#include "engine/RegistreBases.h"
#include "engine/programme/FichierControle.h"
#include "framework/Resultat.h"
#include "framework/ServicesApplication.h"
#include "framework/Verifiable.h"
#include "ui/controls/DialogueMessage.h"
#include "ui/ihm/Application.h"
#include "ui/ihm/InstanceUnique.h"
#include "values/JournalEvenements.h"
#include "values/Registre.h"
#include "values/VersionProduit.h"

namespace grd {
namespace {

using namespace aide_application;

class AppEssai : public ::testing::Test {
 protected:
  void SetUp() override { Demarrer(); }
  void TearDown() override { Finir(); }
};

std::string TitreClient() {
  TypeVersion V;
  VersionProduit(V);
  return TitreProduit(V, true, 3, false, true);
}

// ---- Start-up

using DemarrageClient = AppEssai;

TEST_F(DemarrageClient, LesCrochetsParDefautSontExactementCeuxDeLaTable) {
  auto& A = Application({"gradalis", "127.0.0.1", "5100"});
  A.Initialiser();
  std::vector<std::string> Defaut, Table;
  for (const TEtatCrochet& C : CrochetsParDefaut()) Defaut.push_back(C.Nom);
  for (const TCrochetAVenir& C : CrochetsAVenir()) Table.push_back(C.Nom);
  std::sort(Defaut.begin(), Defaut.end());
  std::sort(Table.begin(), Table.end());
  EXPECT_EQ(Defaut, Table);
  // The check names each one with the layer that will set it.
  testing::internal::CaptureStderr();
  VerifierCrochets();
  const std::string Sortie = testing::internal::GetCapturedStderr();
  for (const TCrochetAVenir& C : CrochetsAVenir())
    EXPECT_NE(Sortie.find(C.Nom + " (posé par " + C.Couche + ")"), std::string::npos) << C.Nom;
  A.Terminer();
}

TEST_F(DemarrageClient, SequenceDuDemarrageEtDeLaFin) {
  auto& A = Application({"gradalis", "127.0.0.1", "5100"});
  A.Initialiser();
  const std::vector<std::string> Attendu = {
      "module de langue", "registre des interfaces", "définition d'impression", "catégories du journal",
      "numéro d'application 1", "options d'autocontrôle", "contrôleur d'inactivité", "fabrique des bases client",
      "titre : " + TitreClient(), "instance unique", "titre des messages : Gradalis client",
      "racine du registre : " + CleProgramme(), "mode des infos dynamiques : 2", "fiche TEcranPrincipal",
      "fiche TEcranClient", "fiche TFicheNetClient", "fiche TEcranLicence", "fiche GrandesPolices", "fiche TFicheVide", "SurInactiviteApplication",
      "ligne de commande : serveur 127.0.0.1 5100"};
  EXPECT_EQ(A.Etapes, Attendu);
  EXPECT_EQ(CleProgramme(), "Software\\Korvel\\Gradalis\\11.0\\");
  ASSERT_NE(TSingletonJournalEvenements::Journal()->TrouverCategorie("Analyse"), nullptr);
  EXPECT_EQ(TSingletonJournalEvenements::Journal()->TrouverCategorie("Analyse")->Libelle, "Base de données");
  EXPECT_EQ(TSingletonJournalEvenements::Journal()->TrouverCategorie("AntiVirus")->Libelle, "Anti-virus");
  EXPECT_EQ(TSingletonVerifiables::Options(OV_Globale) & 3, 0);
  EXPECT_EQ(NumeroApplicationBaseUtilisateurs, 1);
  EXPECT_EQ(controls::NomApplicationMessage, "Gradalis client");
  ASSERT_NE(EcranPrincipal, nullptr);
  EXPECT_EQ(ihm::App().FichePrincipale, EcranPrincipal);
  ASSERT_FALSE(A.Fiches().empty());
  EXPECT_EQ(A.Fiches().front(), EcranPrincipal);
  EXPECT_NE(FicheVide, nullptr);
  EXPECT_TRUE(GrandesPolices);  // 16 pixels read 12 points at 96 dots per inch
  EXPECT_TRUE(A.SurInactiviteApplication);
  EXPECT_FALSE(EcranPrincipal->isVisible());
  EXPECT_EQ(EcranPrincipal->Etat(), 5);
  EXPECT_EQ(EcranPrincipal->AdresseServeur, "127.0.0.1");
  EXPECT_EQ(EcranPrincipal->PortServeur, "5100");
  EXPECT_TRUE(dynamic_cast<TInstanciateurNetBaseClient*>(TSingletonListeNetBases::Liste().GetInstanciateur()));

  NetBaseDIndex(0);
  A.Terminer();
  const std::vector<std::string> Fin(A.Etapes.end() - 3, A.Etapes.end());
  EXPECT_EQ(Fin, (std::vector<std::string>{"fin : fiches libérées", "fin : bases fermées", "fin : contrôleur d'inactivité"}));
  EXPECT_EQ(TSingletonListeNetBases::Liste().NombreIndex(), 0);
  EXPECT_EQ(EcranPrincipal, nullptr);
  EXPECT_EQ(FicheVide, nullptr);
  EXPECT_TRUE(A.Fiches().empty());
  EXPECT_EQ(A.Imbrication(), 0);
  EXPECT_FALSE(A.SurInactiviteApplication);
}

// The command line: its count and whether its one value is a base file.
// A client base of one student written to a file, the base closed.
std::string EcrireBaseClient() {
  const char* Dossier = std::getenv("XDG_CONFIG_HOME");
  const std::string Nom = std::string(Dossier ? Dossier : "/tmp") + "/ecole.grd";
  TSingletonListeNetBases::Liste().SetInstanciateur(grd::Creer<TInstanciateurNetBaseClient>());
  DefinirIndexBaseCourante(0);
  TNetBase* Base = NetBaseDIndex(0);
  Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
  EXPECT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  FermerBaseDIndex(0);
  return Nom;
}

TEST_F(DemarrageClient, LigneDeCommande) {
  const std::string Base = EcrireBaseClient();
  struct TCas {
    std::vector<std::string> Valeurs;
    TApplicationClient::TLigneCommande Attendu;
    bool Fin;
  };
  using L = TApplicationClient::TLigneCommande;
  const TCas Cas[] = {{{}, L::Aucune, false},
                      {{"pas-un-fichier.grd"}, L::Usage, true},
                      {{Base}, L::FichierBase, false},
                      {{"127.0.0.1", "5100"}, L::Serveur, false},
                      {{"127.0.0.1", "5100", "trop"}, L::Usage, true}};
  for (const TCas& C : Cas) {
    std::vector<std::string> Ligne{"gradalis"};
    Ligne.insert(Ligne.end(), C.Valeurs.begin(), C.Valeurs.end());
    auto& A = Application(Ligne);
    testing::internal::CaptureStderr();
    A.Initialiser();
    const std::string Erreurs = testing::internal::GetCapturedStderr();
    SCOPED_TRACE(C.Valeurs.empty() ? std::string("(aucune)") : C.Valeurs[0]);
    EXPECT_EQ(A.LigneCommandeLue(), C.Attendu);
    EXPECT_EQ(A.Termine(), C.Fin);
    EXPECT_EQ(Erreurs.find("usage : gradalis") != std::string::npos, C.Fin) << Erreurs;
    ASSERT_NE(EcranPrincipal, nullptr);
    EXPECT_EQ(EcranPrincipal->Etat(), C.Attendu == L::Serveur ? 5 : C.Attendu == L::FichierBase ? 14 : 0);
    if (C.Attendu == L::FichierBase) {
      EXPECT_TRUE(BaseDIndexOuverte(0));
      EXPECT_EQ(EcranPrincipal->Caption(), TitreClient());
      EXPECT_TRUE(EcranPrincipal->isEnabled());
    }
    A.Terminer();
    EXPECT_EQ(TSingletonListeNetBases::Liste().NombreIndex(), 0);
  }
}

TEST_F(DemarrageClient, ModeDesInfosDynamiques) {
  const std::pair<const char*, Integer> Textes[] = {{"7", 2}, {"abc", 2}, {"", 2}, {"0", 0}, {"1", 1}, {"2", 2}};
  for (const auto& [Texte, Mode] : Textes) EXPECT_EQ(ModeInfosDynamiquesDepuis(Texte), Mode) << Texte;
  // From the settings: 0 starts nothing, any other mode asks for the news.
  for (const auto& [Texte, Mode] : std::initializer_list<std::pair<const char*, Integer>>{{"0", 0}, {"7", 2}}) {
    auto& A = Application({"gradalis", "h", "p"});
    A.Initialiser();
    EcrireValeurSession("Infos Dynamiques", Texte);
    A.Terminer();
    auto& B = Application({"gradalis", "h", "p"});
    B.Initialiser();
    EXPECT_EQ(B.ModeInfosDynamiques, Mode) << Texte;
    EXPECT_EQ(B.InfosDynamiquesDemandees(), Mode != 0) << Texte;
    B.Terminer();
  }
  EcrireValeurSession("Infos Dynamiques", "");
}

// ---- Failures

using EchecsDemarrage = AppEssai;

class TClientSansLangue : public TApplicationClient {
 protected:
  bool ModuleLangueDisponible() override { return false; }
};

TEST_F(EchecsDemarrage, SansModuleDeLangueUnMessagePuisLaFin) {
  auto& A = Application<TClientSansLangue>({"gradalis", "h", "p"});
  A.Executer();
  EXPECT_EQ(Dialogue().Messages,
            std::vector<std::string>{"Installation incorrecte : impossible de charger le module de ressources."});
  EXPECT_TRUE(A.Termine());
  EXPECT_EQ(EcranPrincipal, nullptr);
  EXPECT_TRUE(std::find(A.Etapes.begin(), A.Etapes.end(), "fiche TEcranPrincipal") == A.Etapes.end());
  EXPECT_EQ(A.Imbrication(), 0);
}

TEST_F(EchecsDemarrage, UneSecondeCopieFinitSansBruitEtReveilleLaPremiere) {
  ihm::InstanceUnique Premiere("gradalis", DossierVerrou());
  bool Reveillee = false;
  Premiere.SurAutreInstance = [&] { Reveillee = true; };
  ASSERT_TRUE(Premiere.Acquerir());
  auto& A = Application({"gradalis", "h", "p"});
  testing::internal::CaptureStderr();
  A.Executer();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(Dialogue().Messages.empty());
  EXPECT_TRUE(std::find(A.Etapes.begin(), A.Etapes.end(), "instance unique") == A.Etapes.end());
  EXPECT_EQ(EcranPrincipal, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Reveillee; }, 5000));
}

class TClientQuiEchoue : public TApplicationClient {
 public:
  void Initialiser() override {
    TApplicationClient::Initialiser();
    throw Exception("panne au démarrage");
  }
};

TEST_F(EchecsDemarrage, UneExceptionDuDemarrageEstEcriteEtFinitLeProgramme) {
  auto& A = Application<TClientQuiEchoue>({"gradalis", "h", "p"});
  testing::internal::CaptureStderr();
  A.Executer();
  const std::string Erreurs = testing::internal::GetCapturedStderr();
  EXPECT_NE(Erreurs.find("échec de l'initialisation : panne au démarrage"), std::string::npos) << Erreurs;
  EXPECT_TRUE(A.Termine());
  // Terminer ran: forms freed, nesting back to 0.
  EXPECT_EQ(EcranPrincipal, nullptr);
  EXPECT_EQ(A.Imbrication(), 0);
}

TEST_F(EchecsDemarrage, UneExceptionDansLaBoucleEstMontreeEtLaBoucleContinue) {
  auto& A = Application({"gradalis", "h", "p"});
  bool Suite = false;
  QTimer::singleShot(0, qApp, [] { throw Exception("erreur dans un gestionnaire"); });
  QTimer::singleShot(30, qApp, [&] {
    Suite = true;
    A.TerminerApplication();
  });
  A.Executer();
  EXPECT_TRUE(Suite);
  EXPECT_NE(std::find(Dialogue().Messages.begin(), Dialogue().Messages.end(), "erreur dans un gestionnaire"),
            Dialogue().Messages.end());
  EXPECT_EQ(A.Imbrication(), 0);
}

class TClientBoucleEnPanne : public TApplicationClient {
 public:
  void Boucler() override { throw Exception("boucle en panne"); }
  void Terminer() override {
    ++Terminaisons;
    TApplicationClient::Terminer();
  }
  int Terminaisons = 0;
};

TEST_F(EchecsDemarrage, TerminerTourneAussiQuandLaBoucleLeve) {
  auto& A = Application<TClientBoucleEnPanne>({"gradalis", "h", "p"});
  A.Executer();
  EXPECT_EQ(A.Terminaisons, 1);
  EXPECT_EQ(A.Imbrication(), 0);
  EXPECT_EQ(EcranPrincipal, nullptr);
}

// ---- Run sequence

class TServiceCompte : public TServiceKorvel {
  GRD_CLASSE_EN_LIGNE(TServiceCompte, TServiceKorvel)
 public:
  TServiceCompte() : TServiceKorvel("TServiceCompte", nullptr) {}
  int Passages = 0;

 protected:
  TObjetInterfacable* Traiter() override {
    ++Passages;
    return nullptr;
  }
};

using SequenceExecution = AppEssai;

TEST_F(SequenceExecution, SeulLaPaireExterieureAgit) {
  auto& A = Application<TApplicationKorvel>({"gradalis"});
  A.Initialiser();
  EXPECT_TRUE(ihm::App().SurInactivite);
  A.Initialiser();
  EXPECT_EQ(A.Imbrication(), 2);
  A.Terminer();
  EXPECT_EQ(A.Imbrication(), 1);
  EXPECT_TRUE(ihm::App().SurInactivite);  // the inner end only counts
  A.Terminer();
  EXPECT_FALSE(ihm::App().SurInactivite);
  EXPECT_EQ(A.Imbrication(), 0);
}

TEST_F(SequenceExecution, SansTraiterInactiviteNiEvenementNiServices) {
  auto& A = Application<TApplicationKorvel>({"gradalis"});
  TServiceCompte Service;
  TServicesApplication::Ajouter(&Service, 1, 0, true);
  int Appels = 0;
  A.SurInactiviteApplication = [&](QObject*, bool&) { ++Appels; };
  bool Done = true;
  A.SurInactivite(nullptr, Done);
  EXPECT_EQ(Appels, 1);
  EXPECT_EQ(Service.Passages, 1);
  A.TraiterInactivite = false;
  A.SurInactivite(nullptr, Done);
  EXPECT_EQ(Appels, 1);
  EXPECT_EQ(Service.Passages, 1);
  TServicesApplication::Retirer(&Service);
}

TEST_F(SequenceExecution, ServicesFileVideAuNiveauZeroEtUneFoisApresLaBoucle) {
  auto& A = Application<TApplicationKorvel>({"gradalis"});
  TServiceCompte Service;
  TServicesApplication::Ajouter(&Service, 0, 0, true);
  A.Initialiser();
  int AvantImbrication = -1, DansImbrication = -1, Inactivites = 0;
  A.SurInactiviteApplication = [&](QObject*, bool&) { ++Inactivites; };
  QTimer::singleShot(10, qApp, [&] {
    AvantImbrication = Service.Passages;
    const int InactivitesAvant = Inactivites;
    QEventLoop Imbriquee;
    ihm::App().EntrerBoucle(&Imbriquee);
    QTimer::singleShot(40, &Imbriquee, [&] {
      DansImbrication = Service.Passages;
      EXPECT_GT(Inactivites, InactivitesAvant);  // the pump ran inside
      Imbriquee.exit(0);
    });
    Imbriquee.exec();
    ihm::App().SortirBoucle(&Imbriquee);
    QTimer::singleShot(10, qApp, [&] { A.TerminerApplication(); });
  });
  A.Boucler();
  EXPECT_GT(AvantImbrication, 0);
  EXPECT_EQ(DansImbrication, AvantImbrication);
  EXPECT_FALSE(Service.GetActif());  // every service stopped after the loop
  // After an ended run, the loop is not entered: only the last pass runs.
  Service.SetActif(true);
  const int Avant = Service.Passages;
  A.Boucler();
  EXPECT_EQ(Service.Passages, Avant + 1);
  A.Terminer();
  TServicesApplication::Retirer(&Service);
}

TEST_F(SequenceExecution, AssertionsSansDebogueurCommeLeGestionnaireParDefaut) {
  using TSignaleur = void (*)(const std::string&, const std::string&, int);
  struct TCas {
    bool Debogueur, Option, Signale;
  };
  InstallerGestionAssertion();
  for (const TCas& C : {TCas{false, true, false}, TCas{true, false, false}, TCas{false, false, false},
                        TCas{true, true, true}}) {
    DefinirTestsAssertion([=] { return C.Debogueur; }, [=] { return C.Option; });
    TGestionAssertion G = GestionAssertionCourante();
    const TSignaleur* Cible = G.target<TSignaleur>();
    EXPECT_EQ(Cible && *Cible == &SignalerAssertion, C.Signale) << C.Debogueur << C.Option;
    if (!C.Signale) EXPECT_THROW(EchecAssertion("x > 0", "Essai.cpp", 12), EAssertionFailed);
  }
  RetirerGestionAssertion();
  DefinirTestsAssertion({}, {});
}

// ---- Capabilities and the inactivity action

class TConnexionFactice : public IConnexionApplication {
 public:
  bool Occupe = false, Normal = true, Copie = false, Consultation = false, Bascule = false, Droit = false;
  bool Occupee() override { return Occupe; }
  bool EstEnModeNormal() override { return Normal; }
  bool CopieTemporaire() override { return Copie; }
  bool EtatConsultation() override { return Consultation; }
  bool PeutBasculer() override { return Bascule; }
  bool DroitEtendu() override { return Droit; }
};

using ClientCapacites = AppEssai;

TEST_F(ClientCapacites, GenresZeroAQuatre) {
  TConnexionFactice C;
  auto& A = Application({"gradalis"}, std::function<void(TApplicationClient&)>([&](TApplicationClient& X) { X.Connexion = &C; }));
  struct TCas {
    bool Normal, Copie, Consultation, Bascule, Droit;
    std::array<bool, 5> Attendu;
  };
  const TCas Cas[] = {
      {true, false, false, false, false, {true, false, false, false, false}},
      {false, false, false, false, false, {true, true, false, false, false}},
      {true, true, false, true, true, {true, false, true, false, false}},
      {true, false, true, true, true, {true, false, true, false, false}},
      {false, false, true, true, true, {true, true, false, true, true}},
      {true, false, false, true, true, {true, false, false, true, true}},
      {true, false, false, true, false, {true, false, false, false, false}},
  };
  for (const TCas& X : Cas) {
    C.Normal = X.Normal, C.Copie = X.Copie, C.Consultation = X.Consultation, C.Bascule = X.Bascule, C.Droit = X.Droit;
    for (Integer G = 0; G < 5; ++G) EXPECT_EQ(A.Capacite(G), X.Attendu[G]) << "genre " << G;
    EXPECT_FALSE(A.Capacite(5));
  }
  // Kind 3 is never allowed while kind 2 holds, whatever the connection.
  for (int M = 0; M < 32; ++M) {
    C.Normal = M & 1, C.Copie = M & 2, C.Consultation = M & 4, C.Bascule = M & 8, C.Droit = M & 16;
    if (A.Capacite(2)) EXPECT_FALSE(A.Capacite(3)) << M;
  }
}

class TEnvironnementEnregistre : public IEnvironnementInactivite {
 public:
  bool Occupee = false;
  std::vector<std::string> Appels;
  bool ConnexionOccupee() override { return Occupee; }
  void EchapperDialoguesFichiers() override { Appels.push_back("Echap"); }
  void TerminerSaisieEnCours(bool Annuler) override { Appels.push_back(Annuler ? "Saisie annulée" : "Saisie validée"); }
  bool FermerFenetresSecondaires() override {
    Appels.push_back("Fenêtres");
    return false;
  }
  void ArreterControleActivite() override { Appels.push_back("Arrêt"); }
  void DefinirEtat(Byte Etat) override { Appels.push_back("Etat " + std::to_string(Etat)); }
};

TEST(ClientInactivite, ActionEnSixEtapes) {
  TControleurActiviteUtilisateurClient Controleur;
  TEnvironnementEnregistre Occupe;
  Occupe.Occupee = true;
  Controleur.Action(Occupe);
  EXPECT_TRUE(Occupe.Appels.empty());
  TEnvironnementEnregistre Libre;
  Controleur.Action(Libre);
  EXPECT_EQ(Libre.Appels,
            (std::vector<std::string>{"Echap", "Saisie annulée", "Fenêtres", "Arrêt", "Etat 1"}));
}

// ---- Application classes

using ClassesApplication = AppEssai;

TEST_F(ClassesApplication, ErreurDeVerificationMontreeSeulementAvecLeBitHuit) {
  auto& A = Application({"gradalis"});
  Possede<TCustomVerifiable> V{grd::Creer<TCustomVerifiable>()};
  IPtr<TErreur> E(grd::Creer<TErreur>("Table des élèves incohérente"));
  E->Ajouter(grd::Creer<TErreur>("Article 12 sans classe"));
  for (const auto& [Options, Montre] : std::initializer_list<std::pair<TypeOptionsVerification, bool>>{
           {0, false}, {7, false}, {8, true}, {13, true}}) {
    Dialogue().Messages.clear();
    V->SetOptions(OV_Globale, Options);
    A.SurErreurVerification(V.get(), E.get());
    ASSERT_EQ(Dialogue().Messages.size(), Montre ? 1u : 0u) << int(Options);
    if (Montre) {
      std::string Texte;
      controls::TexteDetailResultat(E.get(), Texte);
      EXPECT_EQ(Dialogue().Messages[0], "Erreur Base de données | " + Texte);
      EXPECT_NE(Texte.find("Table des élèves incohérente"), std::string::npos);
      EXPECT_NE(Texte.find("Article 12 sans classe"), std::string::npos);
    }
  }
}

TEST_F(ClassesApplication, InterfacesGettersEtDefinitionImpression) {
  auto& A = Application({"gradalis", "h", "p"});
  A.Initialiser();
  IPtr<IInterface> I;
  A.ObtenirInterface("{11111111-2222-3333-4444-555555555555}"_guid, I);
  EXPECT_EQ(I.get(), nullptr);
  EXPECT_EQ(A.DefinitionImpression(), nullptr);
  EXPECT_EQ(&ApplicationGradalisCourante(), &A);
  EXPECT_EQ(&ApplicationClientCourante(), &A);
  EXPECT_NO_THROW(A.Terminer());  // no print definition: nothing to free, the end goes on
  EXPECT_FALSE(A.RegistreInterfacesExiste());

  Application<TApplicationKorvel>({"gradalis"});
  EXPECT_THROW(ApplicationGradalisCourante(), EInvalidCast);
  EXPECT_THROW(ApplicationClientCourante(), EInvalidCast);
  EXPECT_THROW(ApplicationDBCourante(), EInvalidCast);
  EXPECT_NO_THROW(ApplicationCourante());
  // Without the client's network module there is no exclusive mode to leave.
  EXPECT_TRUE(RevenirEnModeNormal(false));
  EXPECT_EQ(Application({"gradalis"}).ExtensionFichierClient(), "gdc");
  EXPECT_FALSE(ApplicationClientCourante().BasculerModeExclusif(true, 0, true));
  EXPECT_TRUE(RevenirEnModeNormal(false));
}

TEST(TitresProduit, AnneesEtTitres) {
  EXPECT_EQ(AnneeEdition(11), "2009");
  EXPECT_EQ(AnneeEdition(12), "2010");
  TypeVersion Huit;
  Huit.Numeros[0] = 8;
  EXPECT_EQ(TitreProduit(Huit, true, 2, false, true), "Gradalis 8.0");
  TypeVersion V;
  VersionProduit(V);
  EXPECT_EQ(TitreProduit(V, false, 4, false, false), "Gradalis - 0.1.5");
  EXPECT_EQ(TitreProduit(V, true, 3, false, true), " Client Gradalis 2009 - 0.1");
  TInfosFichierEnregistrerSous Infos{7, "ancien.grd", "texte", 3};
  InitialiserInfosEnregistrerSous(Infos, "Copie.grd");
  EXPECT_EQ(Infos.Genre, 1);
  EXPECT_EQ(Infos.NomFichier, "Copie.grd");
  EXPECT_EQ(Infos.Texte, "");
  EXPECT_EQ(Infos.Drapeau, 0);
}

}  // namespace
}  // namespace grd
