// The connection component against the loopback test server, on one event
// loop with a fake clock: an order sent and waited for, replies matched to
// orders by order of arrival, exception orders turned back into results, the
// single synchronous wait, the ways a wait ends, and what the server may
// have the client run.
#include "net/KvClientServeur.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ServeurTest.h"
#include <arpa/inet.h>
#include "platform/Sockets.h"
#include "net/CommunicationUdp.h"
#include "framework/RamasseMiettes.h"
#include "net/CommuniquantFactice.h"
#include "net/Modules.h"
#include "net/OrdresException.h"
#include "net/ParametresReseau.h"
#include "platform/BoucleEvenements.h"
#include "values/PortsDialogue.h"
#include "values/Traduction.h"
#include "HorlogeFactice.h"
#include "PortsValeursFactices.h"
#include "PortsReseauFactices.h"

namespace grd {
namespace {

using namespace test;

Integer NombreTraitements = 0;
std::vector<Integer> SommesRecues;  // what TraiterReponse saw, in order

// A request the server runs: Somme := A + B. A negative A answers with an
// EResultat, a negative B with a plain run-time exception.
class TOrdreConnexionSomme : public TRequeteReseau {
  GRD_CLASSE(TOrdreConnexionSomme, TRequeteReseau)
  GRD_PROPRIETES({"A", &InfoTypeInteger, 1}, {"B", &InfoTypeInteger, 2}, {"Somme", &InfoTypeInteger, 3})
 public:
  using TRequeteReseau::TRequeteReseau;
  TOrdreConnexionSomme(TInterlocuteur* I, Integer A, Integer B) : TRequeteReseau(I), FA(A), FB(B) {}
  void AfterConstruction() override {
    TRequeteReseau::AfterConstruction();
    SetParametreInteger(1, FA);
    SetParametreInteger(2, FB);
  }
  bool ProprieteDeReponse(Integer Indice) override { return Indice == 0 || Indice == 3; }
  TResultat* Traiter() override {
    ++NombreTraitements;
    if (GetParametreInteger(1) < 0) Creer<TErreur>(std::string("somme refusée"))->Lever();
    if (GetParametreInteger(2) < 0) throw EConvertError("pas un nombre");
    SetParametreInteger(3, GetParametreInteger(1) + GetParametreInteger(2));
    return nullptr;
  }
  TResultat* TraiterReponse() override {
    SommesRecues.push_back(GetParametreInteger(3));
    return nullptr;
  }
  Integer Somme() { return GetParametreInteger(3); }

 private:
  Integer FA = 0, FB = 0;
};
GRD_DEFINIR_CLASSE(TOrdreConnexionSomme)

// A notification: what a server may have a client run.
class TNotificationConnexion : public TNotificationReseau {
  GRD_CLASSE(TNotificationConnexion, TNotificationReseau)
 public:
  using TNotificationReseau::TNotificationReseau;
  TResultat* Traiter() override {
    ++NombreTraitements;
    return nullptr;
  }
};
GRD_DEFINIR_CLASSE(TNotificationConnexion)

// The client end as the program's client end makes it: replies matched in
// the pending list, a patience window on long waits.
class TClientEssai : public TKvClientServeur {
  GRD_CLASSE_EN_LIGNE(TClientEssai, TKvClientServeur)
 public:
  TClientEssai() : TKvClientServeur(nullptr) {}
  void AfterConstruction() override {
    TKvClientServeur::AfterConstruction();
    DefinirCommunications(nullptr, Creer<TCommunicationTcpClient>(this));
  }
  bool AttendReponses() override { return true; }
  bool AvecProgression() override { return true; }
  void CreerProgression(IPtr<IProgression>& Progression) override {
    Fenetres.push_back(IPtr<TProgressionFactice>(Creer<TProgressionFactice>()));
    Progression = Fenetres.back().get();
  }
  std::string GetPortUdpServeur() override { return {}; }
  void SetPortUdpServeur(const std::string&) override {}
  std::string GetPortTcpServeur() override { return Tcp()->GetPortServeur(); }
  void SetPortTcpServeur(const std::string& Valeur) override { Tcp()->SetPortServeur(Valeur); }

  std::vector<IPtr<TProgressionFactice>> Fenetres;
};

std::string Texte(const std::vector<Byte>& Octets) { return std::string(Octets.begin(), Octets.end()); }
std::vector<Byte> OctetsTexte(const std::string& Texte) { return std::vector<Byte>(Texte.begin(), Texte.end()); }

// The server end of an order: read, run, and the reply written (an
// exception order when running raised).
TServeurTest::TReponseOrdre Servir(const TServeurTest::TOrdreRecu& Recu) {
  Possede<TOrdreReseau> Ordre = Lire(Texte(Recu.Donnees), Requete());
  try {
    Ordre->Executer();
    return {Recu.NomClasse, OctetsTexte(Ecrire(Ordre.get(), Reponse()))};
  } catch (Exception& E) {
    Possede<TOrdreDeclencherException> X(Creer<TOrdreDeclencherException>(&E, InterlocuteurParDefaut()));
    return {X->ClassName(), OctetsTexte(Ecrire(X.get(), Reponse()))};
  }
}

std::vector<Byte> ChargeReponse(const TServeurTest::TReponseOrdre& R) {
  return ConstruireEnteteReponseOrdreReseau(R.NomClasse, R.Donnees.data(), static_cast<Cardinal>(R.Donnees.size()));
}

class KvClientServeurTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModules();
    InitialiserModuleOrdreReseau();
    InitialiserModuleOrdresException();
    InitialiserModuleInterlocuteurs();
    IPtr<IMetaInfo> M;
    for (TClass c : {TOrdreConnexionSomme::ClasseStatique(), TNotificationConnexion::ClasseStatique()})
      static_cast<const TClasseSerializable*>(c)->MetaInfo(M);
    NombreTraitements = 0;
    SommesRecues.clear();
    DefinirHorloge(&Horloge);
    DefinirBoucleEvenements(Boucle.get());
    DefinirDialogueMessage(&Dialogue);

    TOptionsServeurTest Options;
    Options.AvecUdp = false;
    Options.Enregistrer = true;  // the tests read what was received
    Serveur = std::make_unique<TServeurTest>(*Boucle, Options);
    Serveur->Demarrer();
    Serveur->ScriptOrdre = [](const TServeurTest::TOrdreRecu& Recu) { return Servir(Recu); };

    Client.reset(Creer<TClientEssai>());
    Client->Tcp()->SetPortServeur(std::to_string(Serveur->PortTcp()));
    bool Pret = false;
    Client->OnCommunicationPrete = [&](TObject*, Cardinal) { Pret = true; };
    ASSERT_TRUE(Client->Activer(TKvClientServeur::ActiverTcp));
    ASSERT_TRUE(Boucle->AttendreQue([&] { return Pret; }, 5000));
    Client->OnCommunicationPrete = nullptr;
    Connexion = Serveur->DerniereConnexion();
    Interlocuteur.reset(Creer<TInterlocuteurServeur>(Client.get(), Client->Tcp()->IdentConnexion()));
  }
  void TearDown() override {
    Interlocuteur.reset();
    Client.reset();
    Serveur.reset();
    DefinirDialogueMessage(nullptr);
    DefinirBoucleEvenements(nullptr);
    DefinirHorloge(nullptr);
    ReinitialiserParametresReseau();
    FinaliserModuleInterlocuteurs();
    TSingletonRamasseMiettes::Collecter();
  }

  // An order for the server through the server interlocutor, sent in its
  // default (synchronous) behaviour; the result is held past the order.
  IPtr<IResultat> Envoyer(Integer A, Integer B, Integer* Somme = nullptr) {
    Possede<TOrdreConnexionSomme> Ordre(Creer<TOrdreConnexionSomme>(Interlocuteur.get(), A, B));
    IPtr<IResultat> R(Ordre->Envoyer(nullptr, 0x5A));
    if (Somme) *Somme = Ordre->Somme();
    return R;
  }
  // Runs the loop for a while (the fake clock jumps when nothing is ready).
  void Tourner(std::uint64_t Ms = 1000) { Boucle->AttendreQue([] { return false; }, Ms); }
  // An order the server sends to the client.
  void EnvoyerAuClient(TOrdreReseau* Ordre, bool AttendReponse) {
    Ordre->SetAttendReponse(AttendReponse);
    std::string Corps = Ecrire(Ordre, Requete());
    Serveur->Envoyer(Connexion, CM_ENVOYER_OrdreReseau,
                     ConstruireEnteteOrdreReseau({Connexion, TAE_Connexion}, Ordre->ClassName(), 0,
                                                 reinterpret_cast<const Byte*>(Corps.data()),
                                                 static_cast<Cardinal>(Corps.size())));
  }
  // The exception order the client answered with, read back.
  std::string ErreurRepondue() {
    auto M = Serveur->AttendreMessage(CM_REPONDRE_OrdreReseau, 1000);
    if (!M) return "(pas de réponse)";
    TEnteteReponseOrdreReseau E;
    EXPECT_TRUE(LireEnteteReponseOrdreReseau(M->Donnees.data(), static_cast<Cardinal>(M->Donnees.size()), E));
    EXPECT_EQ(E.NomClasse.GetValeur(), "TOrdreDeclencherException");
    auto X = Lire<TOrdreDeclencherException>(std::string(reinterpret_cast<const char*>(E.Donnees), E.Taille),
                                             Reponse());
    return X ? X->GetErreurPourException()->GetMessage() : "(illisible)";
  }

  THorlogeFactice Horloge;
  std::unique_ptr<TBoucleEvenements> Boucle = CreerBouclePoll();
  TDialogueMessageFactice Dialogue;
  std::unique_ptr<TServeurTest> Serveur;
  Possede<TClientEssai> Client;
  Possede<TInterlocuteurServeur> Interlocuteur;
  Cardinal Connexion = 0;
};

TEST_F(KvClientServeurTest, OrdreSynchroneRempliParSaReponse) {
  std::optional<TServeurTest::TOrdreRecu> Recu;
  Serveur->ScriptOrdre = [&](const TServeurTest::TOrdreRecu& O) {
    Recu = O;
    return Servir(O);
  };
  Integer Somme = 0;
  // The reply's name is written in upper case: it still fills the order.
  EXPECT_FALSE(Envoyer(2, 3, &Somme));
  EXPECT_EQ(Somme, 5);
  ASSERT_TRUE(Recu);
  EXPECT_EQ(Recu->NomClasse, "TOrdreConnexionSomme");
  EXPECT_EQ(Recu->AutorisationsSpeciales, 0x5Au);
  EXPECT_EQ(Recu->Destinataire, (TypeInfosEchange{Connexion, TAE_Connexion}));
  EXPECT_EQ(Client->NombreOrdresEnAttente(), 0);
  EXPECT_FALSE(Client->GetEnvoiSynchroneEnCours());
  EXPECT_TRUE(Client->Fenetres.empty());  // answered at once: no patience window

  // An order that expects no answer is not sent at all.
  Possede<TOrdreConnexionSomme> Sans(Creer<TOrdreConnexionSomme>(Interlocuteur.get(), 1, 1));
  EXPECT_EQ(Client->EnvoyerOrdreReseauSynchrone({Connexion, TAE_Connexion}, Sans.get(), 0), nullptr);
  Tourner();
  EXPECT_EQ(NombreTraitements, 1);
}

TEST_F(KvClientServeurTest, ExceptionDuServeurRendueCommeResultat) {
  IPtr<IResultat> R = Envoyer(-1, 3);
  ASSERT_TRUE(R);
  EXPECT_TRUE(R->EstErreur());
  EXPECT_EQ(R->GetMessage(), "somme refusée");
  R = Envoyer(1, -3);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "EConvertError : pas un nombre");
}

TEST_F(KvClientServeurTest, ReponseDUneAutreClasseNEstPasUnSucces) {
  for (std::string Corps : {Ecrire(Possede<TNotificationConnexion>(Creer<TNotificationConnexion>(nullptr)).get(),
                                   Reponse()),
                            Chaine("TCLASSEINCONNUE")}) {
    Serveur->ScriptOrdre = [&](const TServeurTest::TOrdreRecu&) -> std::optional<TServeurTest::TReponseOrdre> {
      return TServeurTest::TReponseOrdre{"Autre", OctetsTexte(Corps)};
    };
    IPtr<IResultat> R = Envoyer(1, 1);
    ASSERT_TRUE(R);
    EXPECT_TRUE(R->EstErreur());
    EXPECT_NE(R->GetMessage().find("réponse inattendue"), std::string::npos) << R->GetMessage();
  }
}

TEST_F(KvClientServeurTest, SecondEnvoiSynchronePendantLAttenteRefuse) {
  std::vector<TServeurTest::TOrdreRecu> Recus;
  Serveur->ScriptOrdre = [&](const TServeurTest::TOrdreRecu& O) {
    Recus.push_back(O);
    return std::optional<TServeurTest::TReponseOrdre>();  // answered later
  };
  IPtr<IResultat> Second;
  Boucle->DemarrerMinuterie(100, false, [&] { Second = Envoyer(4, 4); });
  Boucle->DemarrerMinuterie(200, false, [&] {
    Serveur->Envoyer(Connexion, CM_REPONDRE_OrdreReseau, ChargeReponse(Servir(Recus.at(0))));
  });
  Integer Somme = 0;
  EXPECT_FALSE(Envoyer(1, 2, &Somme));
  EXPECT_EQ(Somme, 3);
  ASSERT_TRUE(Second);
  EXPECT_EQ(Second->GetMessage(), "EnvoyerOrdreReseauSynchrone : réentrance");
  EXPECT_EQ(Recus.size(), 1u);  // the second was never sent
}

TEST_F(KvClientServeurTest, ReponsesAttribueesDansLOrdreDesEnvois) {
  // Two asynchronous orders, then a synchronous one: the server answers in
  // the order it received them, each reply goes to its own order.
  Possede<TOrdreConnexionSomme> A1(Creer<TOrdreConnexionSomme>(Interlocuteur.get(), 1, 2));
  Possede<TOrdreConnexionSomme> A2(Creer<TOrdreConnexionSomme>(Interlocuteur.get(), 10, 20));
  EXPECT_FALSE(A1->Envoyer(ComportementDe<TComportementAsynchrone>(), 0));
  EXPECT_FALSE(A2->Envoyer(ComportementDe<TComportementAsynchrone>(), 0));
  EXPECT_EQ(Client->NombreOrdresEnAttente(), 2);
  EXPECT_TRUE(Client->OrdreEnAttente(0)->Asynchrone);
  Integer Somme = 0;
  EXPECT_FALSE(Envoyer(100, 200, &Somme));
  EXPECT_EQ(Somme, 300);
  EXPECT_EQ(SommesRecues, (std::vector<Integer>{3, 30}));
  EXPECT_EQ(Client->NombreOrdresEnAttente(), 0);

  // A reply nobody asked for is dropped; the next order still gets its own.
  Serveur->Envoyer(Connexion, CM_REPONDRE_OrdreReseau, ChargeReponse(Servir(
      {Connexion, {}, "TOrdreConnexionSomme", 0, OctetsTexte(Ecrire(A1.get(), Requete()))})));
  Tourner();
  EXPECT_EQ(SommesRecues.size(), 2u);
  EXPECT_FALSE(Envoyer(5, 6, &Somme));
  EXPECT_EQ(Somme, 11);
}

TEST_F(KvClientServeurTest, FinDeLAttente) {
  Serveur->ScriptOrdre = [](const TServeurTest::TOrdreRecu&) { return std::optional<TServeurTest::TReponseOrdre>(); };
  // The connection closes while the order waits.
  Boucle->DemarrerMinuterie(100, false, [&] { Serveur->Fermer(Connexion); });
  IPtr<IResultat> R = Envoyer(1, 1);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "TKvClientServeur.EnvoyerOrdreReseauSynchrone : BufferReponse = NIL");
  EXPECT_FALSE(Client->TcpActif());
  EXPECT_EQ(Client->NombreOrdresEnAttente(), 0);
  // Nothing can be sent on a closed connection.
  R = Envoyer(1, 1);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Tentative d'envoi sur connexion close");
}

TEST_F(KvClientServeurTest, FenetreDePatienceEtDelaiMaximal) {
  std::vector<TServeurTest::TOrdreRecu> Recus;
  std::uint64_t Retard = 0;
  Serveur->ScriptOrdre = [&](const TServeurTest::TOrdreRecu& O) {
    Recus.push_back(O);
    auto Charge = ChargeReponse(Servir(O));
    if (Retard) Boucle->DemarrerMinuterie(Retard, false, [this, Charge] {
      Serveur->Envoyer(Connexion, CM_REPONDRE_OrdreReseau, Charge);
    });
    return std::optional<TServeurTest::TReponseOrdre>();
  };
  // Answered within the patience delay: no window.
  Retard = 1000;
  const UInt64 Debut = NombreTicks();
  EXPECT_FALSE(Envoyer(1, 1));
  EXPECT_EQ(NombreTicks() - Debut, 1000u);
  EXPECT_TRUE(Client->Fenetres.empty());
  // Answered later: the window shows after 1500 ms and goes with the wait.
  Retard = 2000;
  EXPECT_FALSE(Envoyer(1, 1));
  ASSERT_EQ(Client->Fenetres.size(), 1u);
  EXPECT_EQ(Client->Fenetres[0]->NombreAffichages, 1);
  EXPECT_FALSE(Client->Fenetres[0]->Visible);

  // With a limit, a wait ends without reply; the late reply is dropped and
  // the next order still gets its own.
  ParametresReseau().DelaiMaximalAttente = 5000;
  Retard = 8000;
  IPtr<IResultat> R = Envoyer(1, 1);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "TKvClientServeur.EnvoyerOrdreReseauSynchrone : BufferReponse = NIL");
  ASSERT_EQ(Client->NombreOrdresEnAttente(), 1);
  EXPECT_TRUE(Client->OrdreEnAttente(0)->Abandonne);
  Retard = 4000;  // sent after the abandoned one's reply (due 3000 ms from now)
  Integer Somme = 0;
  EXPECT_FALSE(Envoyer(7, 8, &Somme));
  EXPECT_EQ(Somme, 15);
  EXPECT_EQ(Client->NombreOrdresEnAttente(), 0);
  EXPECT_EQ(Recus.size(), 4u);
}

TEST_F(KvClientServeurTest, OrdresDuServeurExecutesSeulementSAutorises) {
  // A request is not for a client to run: refused, answered with an
  // exception order, never run.
  Possede<TOrdreConnexionSomme> Requete_(Creer<TOrdreConnexionSomme>(nullptr, 1, 1));
  EnvoyerAuClient(Requete_.get(), true);
  EXPECT_NE(ErreurRepondue().find("Réponse forcée sur requete non autorisée"), std::string::npos);
  // The same hidden in a group of notifications: not run, and nothing
  // answered (the group expects no answer).
  Serveur->ViderRecus();
  Possede<TNotificationsReseau> Groupe(Creer<TNotificationsReseau>(nullptr));
  Groupe->Ajouter(Creer<TNotificationConnexion>(nullptr));
  Groupe->Ajouter(Creer<TOrdreConnexionSomme>(nullptr, 1, 1));
  EnvoyerAuClient(Groupe.get(), false);
  Tourner();
  EXPECT_EQ(NombreTraitements, 0);
  EXPECT_FALSE(Serveur->AttendreMessage(CM_REPONDRE_OrdreReseau, 100));

  // A notification runs; asked for an answer, it gets its own reply back.
  Possede<TNotificationConnexion> Notification(Creer<TNotificationConnexion>(nullptr));
  EnvoyerAuClient(Notification.get(), true);
  auto M = Serveur->AttendreMessage(CM_REPONDRE_OrdreReseau, 1000);
  ASSERT_TRUE(M);
  TEnteteReponseOrdreReseau E;
  ASSERT_TRUE(LireEnteteReponseOrdreReseau(M->Donnees.data(), static_cast<Cardinal>(M->Donnees.size()), E));
  EXPECT_EQ(E.NomClasse.GetValeur(), "TNotificationConnexion");
  EXPECT_EQ(NombreTraitements, 1);
}

TEST_F(KvClientServeurTest, MessageDuServeurAfficheEnTexteBrut) {
  TypeMessageStr Message;
  Message.IdentConnexion = 7;
  Message.Texte = "<b>Réunion</b> à 10 h";
  Message.Valeur = 0x01020304;
  Byte Charge[TypeMessageStr::TailleOctets];
  Message.EcrireOctets(Charge);
  EXPECT_EQ(Charge[8], 7);
  EXPECT_EQ(Charge[160], 21);  // the text's length, then its Windows-1252 bytes
  EXPECT_EQ(Charge[161], '<');
  EXPECT_EQ(Charge[416], 4);
  EXPECT_EQ(Charge[419], 1);

  Serveur->Envoyer(Connexion, CM_ENVOYER_MESSAGE, Charge);
  Tourner();
  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].Texte, "<b>Réunion</b> à 10 h");
  EXPECT_EQ(Dialogue.Messages[0].Titre, TraduireCle(CleTitreMessageServeur));
  EXPECT_EQ(Dialogue.Messages[0].Genre, TGenreDialogue::Information);
  EXPECT_EQ(Dialogue.Messages[0].Boutons, TBoutonsDialogue::Ok);
  EXPECT_TRUE(Dialogue.Messages[0].TexteBrut);

  // Handled by the event: nothing shown.
  std::string Vu;
  Client->SurReceptionMessage = [&](TObject*, const TypeMessageStr& M) {
    Vu = M.Texte.GetValeur();
    return true;
  };
  Serveur->Envoyer(Connexion, CM_ENVOYER_MESSAGE, Charge);
  Tourner();
  EXPECT_EQ(Vu, "<b>Réunion</b> à 10 h");
  EXPECT_EQ(Dialogue.Messages.size(), 1u);
}


// The whole road of a first connection: the client finds the server by a
// search broadcast on loopback, connects to the TCP port the server
// described, and an order sent synchronously comes back with its answer.
TEST(KvClientServeurBoutEnBout, TrouveLeServeurSeConnecteEtObtientLaReponse) {
  InitialiserModules();
  IPtr<IMetaInfo> M;
  static_cast<const TClasseSerializable*>(TOrdreConnexionSomme::ClasseStatique())->MetaInfo(M);
  THorlogeFactice Horloge;
  std::unique_ptr<TBoucleEvenements> Boucle = CreerBouclePoll();
  DefinirHorloge(&Horloge);
  DefinirBoucleEvenements(Boucle.get());
  struct TRemise {
    ~TRemise() {
      DefinirBoucleEvenements(nullptr);
      DefinirHorloge(nullptr);
      ReinitialiserParametresReseau();
    }
  } Remise;

  TOptionsServeurTest Options;
  Options.NomBase = "Lycée des Tilleuls";
  Options.Enregistrer = true;  // the tests read what was received
  TServeurTest Serveur(*Boucle, Options);
  Serveur.Demarrer();
  Serveur.ScriptOrdre = [](const TServeurTest::TOrdreRecu& Recu) { return Servir(Recu); };
  {
    TSocket Sonde;
    ASSERT_EQ(CreerSocketUdp(Sonde), 0);
    AutoriserDiffusion(Sonde.Fd());
    const Byte Octet = 0;
    if (EnvoyerVers(Sonde.Fd(), &Octet, 1, AdresseIPv4(htonl(0x7FFFFFFF), htons(Serveur.PortUdp()))) != 1)
      GTEST_SKIP() << "no broadcast on the loopback interface";
  }

  ParametresReseau().AdresseRecherche = "127.255.255.255";
  Possede<TCommunicationUdpClient> Recherche(Creer<TCommunicationUdpClient>());
  Recherche->SetPortServeur(std::to_string(Serveur.PortUdp()));
  Recherche->SetNomApplication("Gradalis");
  ASSERT_TRUE(Recherche->Activer());
  ASSERT_TRUE(Boucle->AttendreQue(
      [&] { return Recherche->NombreServeurs() == 1 && Recherche->Serveurs()[0]->Decrit; }, 10000));
  const TypeServeur& Trouve = *Recherche->Serveurs()[0];
  EXPECT_EQ(Trouve.NomBase.GetValeur(), "Lycée des Tilleuls");
  const auto PortTcp = Trouve.PortTcp;
  Recherche->Desactiver();

  Possede<TClientEssai> Client(Creer<TClientEssai>());
  Client->Tcp()->SetPortServeur(std::to_string(PortTcp));
  bool Pret = false;
  Client->OnCommunicationPrete = [&](TObject*, Cardinal) { Pret = true; };
  ASSERT_TRUE(Client->Activer(TKvClientServeur::ActiverTcp));
  ASSERT_TRUE(Boucle->AttendreQue([&] { return Pret; }, 5000));
  Possede<TInterlocuteurServeur> Interlocuteur(
      Creer<TInterlocuteurServeur>(Client.get(), Client->Tcp()->IdentConnexion()));
  Possede<TOrdreConnexionSomme> Ordre(Creer<TOrdreConnexionSomme>(Interlocuteur.get(), 20, 22));
  IPtr<IResultat> R(Ordre->Envoyer(nullptr, 0));
  EXPECT_FALSE(R);
  EXPECT_EQ(Ordre->Somme(), 42);
  Ordre.reset();
  Interlocuteur.reset();
  Client.reset();
  TSingletonRamasseMiettes::Collecter();
}

}  // namespace
}  // namespace grd
