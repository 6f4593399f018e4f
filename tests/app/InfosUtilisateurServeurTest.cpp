// The user's list layout kept by the server: the loopback test server asks
// the logged-in client for its user information (stream 1), keeps it for
// the user and serves it at the next login, where the student list takes
// the layout back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QtTest/QTest>

#include <filesystem>
#include <functional>

#include "AideApplication.h"
#include "BaseServeurTest.h"
#include "Demonstration.h"
#include "ServeurTest.h"
#include "app/EcranLicence.h"
#include "app/EcranPrincipal.h"
#include "app/MachineConnexion.h"
#include "app/ObservateurBases.h"
#include "engine/NetBase.h"
#include "app/ZoneAffichage.h"
#include "client/BaseProgrammeClient.h"
#include "engine/AccesXi.h"
#include "engine/RegistreBases.h"
#include "net/CodesMessages.h"
#include "net/ParametresReseau.h"
#include "net/TransfertFlux.h"
#include "platform/BoucleEvenements.h"
#include "screens/people/FicheListeEleves.h"
#include "ui/controls/ListeTriable.h"
#include "ui/framework/InfosColonne.h"
#include "ui/framework/InfosUtilisateur.h"
#include "ui/framework/Sections.h"
#include "ui/ihm/Controles.h"

namespace grd {
namespace {

using namespace aide_application;

bool Attendre(const std::function<bool()>& Condition) {
  QElapsedTimer Chrono;
  Chrono.start();
  while (!Condition()) {
    if (Chrono.elapsed() > 10000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

class InfosUtilisateurServeur : public ::testing::Test {
 protected:
  void SetUp() override {
    Demarrer();
    InitialiserBaseServeurTest();
    const char* Dossier = std::getenv("XDG_CONFIG_HOME");
    Fichier = std::string(Dossier ? Dossier : "/tmp") + "/ecole-serveur.grd";
    std::filesystem::remove(Fichier);
    InitialiserModulesDemonstration();
    TSingletonListeNetBases::Liste().SetInstanciateur(grd::Creer<TInstanciateurNetBaseClient>());
    TOptionsDemonstration Options;
    Options.Eleves = 30;
    Options.Classes = 3;
    CreerBaseDemonstration(Fichier, Options, nullptr);
    TOptionsServeurTest O;
    O.NomBase = "Collège de démonstration";
    O.AvecUdp = false;
    O.Enregistrer = true;
    // No user information kept yet: an empty block.
    O.Flux[StreamInfosUtilisateur] = std::string(4, '\0');
    Serveur = std::make_unique<TServeurTest>(BoucleEvenements(), O);
    Serveur->Demarrer();
    BaseServeur = std::make_unique<TBaseServeurTest>(*Serveur, Fichier);
  }
  void TearDown() override {
    Quitter();
    BaseServeur.reset();
    if (Serveur) Serveur->Arreter();
    Serveur.reset();
    InfosUtilisateurParDefaut();
  }
  // The program started on the server and logged in as ADM.
  void Entrer() {
    Application({"gradalis", "127.0.0.1", std::to_string(Serveur->PortTcp())});
    ApplicationCourante().Initialiser();
    auto* Licence = dynamic_cast<TEcranLicence*>(EcranPrincipal->DialogueLogin.data());
    ASSERT_NE(Licence, nullptr);
    ASSERT_TRUE(Attendre([&] { return Licence->isVisible() && Licence->isEnabled(); }));
    QTest::keyClicks(Licence->EditLogin, "adm");
    QTest::keyClicks(Licence->EditMotDePasse, "secret");
    // The user information is read after the base (the defaults when the
    // server has none for the user): the base's event tells it.
    Possede<TObservateurBasesPrincipale> Observateur(grd::Creer<TObservateurBasesPrincipale>());
    int Lectures = 0;
    Observateur->SurEvenement = [&](TypeEventId Evenement) {
      if (Evenement == EvtInfosUtilisateurBase()) ++Lectures;
    };
    QTest::mouseClick(Licence->BtnValider, Qt::LeftButton);
    const bool Ouverte = Attendre([] { return EcranPrincipal->Etat() == EtatSessionOuverte; });
    const bool Lue = Ouverte && Attendre([&] { return Lectures > 0; });
    ASSERT_TRUE(Ouverte);
    ASSERT_TRUE(Lue);
    QApplication::processEvents();
  }
  void Quitter() {
    if (TInstanceApplicationKorvel::Existe()) ApplicationCourante().Terminer();
    Finir();
  }
  static controls::TTmxStringList& Grille() { return *FicheListeEleves().ListeEleves->Liste(); }
  std::string Fichier;
  std::unique_ptr<TServeurTest> Serveur;
  std::unique_ptr<TBaseServeurTest> BaseServeur;
};

TEST_F(InfosUtilisateurServeur, LaDispositionDeLaListeRevientALaConnexionSuivante) {
  Entrer();
  // After login: RESSOURCES with the school's students.
  ASSERT_EQ(SectionCourante(), SectionRessources);
  ASSERT_EQ(GenreListeCourant(), ListeEleves);
  TFicheListeEleves& F = FicheListeEleves();
  EXPECT_EQ(XiNombreArticles(F.ListeAffichageEleves), 30u);
  EXPECT_TRUE(F.PanelFenetreEleves->isVisible());
  // The user moves the birth date to the end, widens the first name, hides
  // the sex; the login column, withdrawn by the rights, is forced shown.
  controls::TTmxStringList& G = Grille();
  G.DeplacerColonneParNom("ColEleveNaissance", G.NombreColonnes());
  F.SurColonneDeplacee();
  G.SetLargeurColonneParNom("ColElevePrenom", 137);
  F.SurTailleColonneChangee(G.NumeroColonne("ColElevePrenom"));
  ChangerDrapeauxInfosColonne(NumeroListeEleves, "ColEleveSexe", false, DrapeauAffichee);
  ChangerDrapeauxInfosColonne(NumeroListeEleves, "ColEleveLogin", true, DrapeauAffichee | DrapeauAffichable);
  ASSERT_TRUE(TrouverInfosColonne(NumeroListeEleves, "ColEleveNaissance"));
  const Cardinal Ordre = InfosColonne->Ordre;
  const Byte Indice = IndiceLargeurZone;
  // The server asks for the user information and keeps it.
  ASSERT_TRUE(Serveur->DemanderFluxClient(Serveur->DerniereConnexion(), StreamInfosUtilisateur));
  ASSERT_TRUE(Attendre([&] { return Serveur->FluxRecusClients(StreamInfosUtilisateur) == 1; }));
  const auto Garde = Serveur->InfosUtilisateurGardees(Serveur->UtilisateurIdentifie(Serveur->DerniereConnexion()));
  ASSERT_TRUE(Garde);
  // One sized block: its length, then the header's version 11, 0, 1, 5.
  ASSERT_GE(Garde->size(), 4 + TailleEnteteInfosUtilisateur);
  EXPECT_EQ(Garde->size() - 4, Byte((*Garde)[0]) | Byte((*Garde)[1]) << 8 | Byte((*Garde)[2]) << 16);
  EXPECT_EQ(Byte((*Garde)[4]), 11);
  EXPECT_EQ(Byte((*Garde)[8]), 0);
  EXPECT_EQ(Byte((*Garde)[12]), 1);
  EXPECT_EQ(Byte((*Garde)[16]), 5);
  Quitter();
  // A fresh start forgets everything but what the server kept.
  InfosUtilisateurParDefaut();
  ASSERT_TRUE(TrouverInfosColonne(NumeroListeEleves, "ColEleveSexe"));
  ASSERT_TRUE(InfosColonne->Drapeaux & DrapeauAffichee);
  Entrer();
  ASSERT_TRUE(TrouverInfosColonne(NumeroListeEleves, "ColEleveNaissance"));
  EXPECT_EQ(InfosColonne->Ordre, Ordre);
  ASSERT_TRUE(TrouverInfosColonne(NumeroListeEleves, "ColElevePrenom"));
  EXPECT_EQ(InfosColonne->Largeurs[Indice], 137);
  EXPECT_FALSE(Grille().EstColonneAfficheeParNom("ColEleveSexe"));
  EXPECT_TRUE(Grille().EstColonneAfficheeParNom("ColElevePrenom"));
  EXPECT_EQ(Grille().LargeurColonneParNom("ColElevePrenom"), 137);
  // The rights win over the stream.
  EXPECT_FALSE(Grille().EstColonneAfficheeParNom("ColEleveLogin"));
}

TEST_F(InfosUtilisateurServeur, UneEcritureEchoueeNEnvoieRienEtLeServeurGardeLaPrecedente) {
  Entrer();
  const Cardinal Connexion = Serveur->DerniereConnexion();
  const int Utilisateur = Serveur->UtilisateurIdentifie(Connexion);
  ASSERT_TRUE(Serveur->DemanderFluxClient(Connexion, StreamInfosUtilisateur));
  ASSERT_TRUE(Attendre([&] { return Serveur->FluxRecusClients(StreamInfosUtilisateur) == 1; }));
  const auto Avant = Serveur->InfosUtilisateurGardees(Utilisateur);
  ASSERT_TRUE(Avant);
  auto& C = CrochetsInfosUtilisateurClient();
  const auto Ecrire = C.Ecrire;
  C.Ecrire = [](TStream&) { return false; };
  Serveur->ViderRecus();
  const bool Demande = Serveur->DemanderFluxClient(Connexion, StreamInfosUtilisateur);
  const bool Refus = Demande && Attendre([&] {
    for (const auto& M : Serveur->Recus())
      if (M.Code == CM_STREAM_REFUSE) return true;
    return false;
  });
  C.Ecrire = Ecrire;
  EXPECT_TRUE(Refus);
  EXPECT_EQ(Serveur->FluxRecusClients(StreamInfosUtilisateur), 1u);
  EXPECT_EQ(Serveur->InfosUtilisateurGardees(Utilisateur), Avant);
}

}  // namespace
}  // namespace grd
