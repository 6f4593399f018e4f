// The client's road from start to logoff against the loopback test server, on
// one event loop with a fake clock: discovery, automatic connection, the
// two-key login with the user lists reloaded first, the base and the user's
// information downloaded while the server pushes modification records and a
// modification command (held back, then replayed in order once the user's
// information is read), the server's services loaded and called (a value, an
// error with its message), a record and a text message pushed afterwards,
// logoff; and a wrong password refused, then the right one accepted.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ServeurTest.h"
#include "ServicesServeurTest.h"
#include "framework/RamasseMiettes.h"
#include "net/Interlocuteurs.h"
#include "net/KvClient.h"
#include "net/Modules.h"
#include "net/OrdreInvocationService.h"
#include "net/OrdreReseau.h"
#include "net/ParametresReseau.h"
#include "net/PortsServicesMetier.h"
#include "net/SerialiseursNumerosArticles.h"
#include "net/TransfertFlux.h"
#include "platform/BoucleEvenements.h"
#include "platform/Sockets.h"
#include "values/PortsApplication.h"
#include "values/ResultatOperationTableau.h"
#include "HorlogeFactice.h"

namespace grd {
namespace {

using Octets = std::vector<Byte>;

std::vector<std::string> JournalNotifications;

// A notification the server has its clients run (a modification command
// once grouped in a TNotificationsReseau).
class TNotificationScenario : public TNotificationReseau {
  GRD_CLASSE(TNotificationScenario, TNotificationReseau)
  GRD_PROPRIETES({"Numero", &InfoTypeInteger, 1})
 public:
  using TNotificationReseau::TNotificationReseau;
  TResultat* Traiter() override {
    JournalNotifications.push_back("notification " + std::to_string(GetParametreInteger(1)));
    return nullptr;
  }
};
GRD_DEFINIR_CLASSE(TNotificationScenario)

// Ends the program when a test outlives its limit (real time): a hang then
// fails the run at once instead of holding it until the harness gives up.
class TGardeDuree {
 public:
  explicit TGardeDuree(std::chrono::seconds Limite)
      : FFil([this, Limite] {
          std::unique_lock<std::mutex> Verrou(FVerrou);
          if (FFin.wait_for(Verrou, Limite, [this] { return FTermine; })) return;
          const auto* Test = ::testing::UnitTest::GetInstance()->current_test_info();
          std::fprintf(stderr, "%s.%s : bloqué au-delà de %lld s\n", Test ? Test->test_suite_name() : "?",
                       Test ? Test->name() : "?", static_cast<long long>(Limite.count()));
          std::fflush(stderr);
          std::_Exit(EXIT_FAILURE);
        }) {}
  ~TGardeDuree() {
    {
      std::lock_guard<std::mutex> Verrou(FVerrou);
      FTermine = true;
    }
    FFin.notify_all();
    FFil.join();
  }

 private:
  std::mutex FVerrou;
  std::condition_variable FFin;
  bool FTermine = false;
  std::thread FFil;  // last: started once the rest exists
};

// A modification record: change kind, table, article, then data.
Octets EnregistrementScenario(Byte Genre, Cardinal Table, Cardinal Article, std::size_t Donnees) {
  Octets o(TailleEnteteOrdreModif + Donnees, static_cast<Byte>(0x40 + Article));
  o[0] = Genre;
  o[1] = 0;
  EcrireCardinalLE(o.data() + 2, Table);
  EcrireCardinalLE(o.data() + 10, Article);
  return o;
}

struct TLogin {
  Byte Statut = 0xFF;
  Byte Resultat = 0xFF;
  Cardinal IdentEtendu = 0;
  std::size_t RecusAvant = 0;  // messages the server had received by then
};

class ScenarioClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModules();
    InitialiserModuleInterlocuteurs();
    DefinirHorloge(&Horloge);
    DefinirBoucleEvenements(Boucle.get());
    DefinirLecteurVersionApplication([](TypeVersion& V) { V = TOptionsServeurTest::VersionParDefaut(); });
    // Every wait of the client ends, even when nothing answers: the fake
    // clock jumps to the limit as soon as nothing is left to do.
    ParametresReseau().DelaiMaximalAttente = 5000;
    ParametresReseau().AdresseRecherche = "127.255.255.255";
    {
      TSingletonMetaInfo::TVerrou Verrou;
      IPtr<IMetaInfo> M;
      static_cast<const TClasseSerializable*>(TNotificationScenario::ClasseStatique())->MetaInfo(M);
    }
    JournalNotifications.clear();
  }
  void TearDown() override {
    Registre.reset();
    // The server interlocutor holds a reference to the client: it goes first.
    FinaliserModuleInterlocuteurs();
    Client.reset();
    Serveur.reset();
    DefinirLecteurVersionApplication(nullptr);
    DefinirBoucleEvenements(nullptr);
    DefinirHorloge(nullptr);
    ReinitialiserParametresReseau();
    TSingletonRamasseMiettes::Collecter();
  }

  void Demarrer(TOptionsServeurTest Options = {}) {
    Options.Enregistrer = true;  // the tests read what was received
    Serveur = std::make_unique<TServeurTest>(*Boucle, std::move(Options));
    Serveur->Demarrer();
  }
  bool DiffusionPossible() {
    TSocket Sonde;
    if (CreerSocketUdp(Sonde) != 0) return false;
    AutoriserDiffusion(Sonde.Fd());
    const Byte Octet = 0;
    return EnvoyerVers(Sonde.Fd(), &Octet, 1, AdresseIPv4(htonl(0x7FFFFFFF), htons(Serveur->PortUdp()))) == 1;
  }
  // Finds the server by a UDP search and lets the client connect to it by
  // itself (by address where the loopback cannot broadcast); true once the
  // server's TCP description was accepted.
  bool TrouverEtConnecter() {
    Client.reset(Creer<TKvClientDonnees>());
    Client->SetNomApplication("Gradalis");
    Client->SetConnexionTcpAutomatique(true);
    Client->SetPortUdpServeur(std::to_string(Serveur->PortUdp()));
    bool DecritParTcp = false;
    Client->SurReceptionHostServeur = [&](TCommunicationIp* Sender, Cardinal, const TypeEnvoiHostServeur&) {
      DecritParTcp = DecritParTcp || Sender == Client->Tcp();
      return true;
    };
    const bool ParDiffusion = DiffusionPossible();
    if (ParDiffusion)
      EXPECT_TRUE(Client->Activer(TKvClientServeur::ActiverUdp));
    else
      EXPECT_TRUE(Client->Connecter("127.0.0.1", std::to_string(Serveur->PortTcp())));
    Boucle->AttendreQue([&] { return DecritParTcp; }, 5000);
    Client->SurReceptionHostServeur = nullptr;
    Connexion = Serveur->DerniereConnexion();
    if (!DecritParTcp) return false;
    if (ParDiffusion) {
      // Found by the search, then connected to the TCP port it described;
      // the search is over.
      EXPECT_GT(Nombre(CM_RECHERCHER_SERVEURS), 0u);
      EXPECT_FALSE(Client->UdpActif());
      EXPECT_EQ(Client->GetPortTcpServeur(), std::to_string(Serveur->PortTcp()));
    }
    // The orders of the program go to the server through this connection.
    Creer<TInterlocuteurServeur>(Client.get(), Client->IdConnexionPropre())->DefinirCommeServeur();
    return true;
  }
  std::optional<TLogin> Login(std::string_view Login1, std::string_view MotDePasse1) {
    std::optional<TLogin> R;
    Client->OnReponseLogin = [&](TObject*, Cardinal, Cardinal IdentEtendu, Byte Statut, Byte Resultat) {
      R = TLogin{Statut, Resultat, IdentEtendu, Serveur->Recus().size()};
    };
    EXPECT_TRUE(Client->Login(0, Login1, MotDePasse1, "", ""));
    Boucle->AttendreQue([&] { return R.has_value(); }, 5000);
    Client->OnReponseLogin = nullptr;
    return R;
  }
  std::size_t Nombre(Cardinal Code) const {
    std::size_t n = 0;
    for (const auto& M : Serveur->Recus()) n += M.Code == Code;
    return n;
  }
  std::size_t Rang(Cardinal Code) const {
    const auto& R = Serveur->Recus();
    for (std::size_t i = 0; i < R.size(); ++i)
      if (R[i].Code == Code) return i;
    return R.size();
  }

  TGardeDuree Garde{std::chrono::seconds(10)};
  THorlogeFactice Horloge;
  std::unique_ptr<TBoucleEvenements> Boucle = CreerBouclePoll();
  std::unique_ptr<TServeurTest> Serveur;
  Possede<TKvClientDonnees> Client;
  Possede<TListeProxiesServicesInvocables> Registre;
  Cardinal Connexion = 0;
};

TEST_F(ScenarioClientTest, DeLaDecouverteALaDeconnexion) {
  const Octets A = EnregistrementScenario(1, 3, 1, 20), B = EnregistrementScenario(2, 3, 2, 7),
               C = EnregistrementScenario(3, 5, 3, 0);
  TOptionsServeurTest Options;
  Options.OrdresModifPendantBase = {A, B, C};
  // Bytes that do not compress: the base comes in three packets.
  std::mt19937 Alea(20261217);
  std::string Base(150000, '\0');
  for (char& c : Base) c = static_cast<char>(Alea() & 0xFF);
  Options.Flux[StreamBase] = Base;
  Demarrer(Options);
  ASSERT_TRUE(TrouverEtConnecter());

  // Login: the user lists are reloaded before the login is announced.
  auto L = Login(" martin", "soleil");
  ASSERT_TRUE(L);
  EXPECT_EQ(L->Statut, SC_Accepte);
  EXPECT_EQ(L->IdentEtendu, 1u);
  EXPECT_TRUE(Serveur->LoginAccepte(Connexion));
  EXPECT_LT(Rang(CM_DEMANDER_UTILISATEURS), L->RecusAvant);
  EXPECT_EQ(Client->Tcp()->ParametresCryptage(0).Mode, ModeTrameChiffree);

  // The server also has the client run a modification command during the
  // download: sent with its first packet request, before the records.
  Serveur->SurMessageRecu = [&](const TServeurTest::TMessage& M) {
    if (M.Code != CM_DEMANDER_STREAM_SUIVANT || M.Donnees[0] != StreamBase || !JournalNotifications.empty()) return;
    Possede<TNotificationsReseau> Groupe(Creer<TNotificationsReseau>(nullptr));
    auto* N = Creer<TNotificationScenario>(nullptr);
    N->SetParametreInteger(1, 7);
    Groupe->Ajouter(N);
    EXPECT_TRUE(Serveur->EnvoyerOrdre(M.Connexion, Groupe.get()));
    JournalNotifications.push_back("envoyée");
  };

  // What the client sees of the downloads and of the modification orders.
  std::vector<std::pair<Byte, std::string>> Lus;
  std::vector<Octets> Modifs;
  std::vector<std::size_t> ModifsALaLecture;  // modification records raised when each stream was read
  Client->SurLireStream = [&](TObject*, TStream* Flux, Byte Genre, const std::string&) {
    std::string Contenu;
    char Tampon[4096];
    for (Int64 n; (n = Flux->Read(Tampon, sizeof Tampon)) > 0;) Contenu.append(Tampon, static_cast<std::size_t>(n));
    Lus.emplace_back(Genre, std::move(Contenu));
    ModifsALaLecture.push_back(Modifs.size());
    return true;
  };
  Client->Utilisateurs().TraiterOrdreModif = [&](TObject* Sender, const Byte* Donnees, Cardinal Taille) {
    EXPECT_EQ(Sender, Client.get());
    Modifs.emplace_back(Donnees, Donnees + Taille);
  };

  // The base: what the server pushes meanwhile is held back.
  ASSERT_TRUE(Client->DemanderStream(StreamBase));
  ASSERT_TRUE(Boucle->AttendreQue([&] { return Lus.size() == 1; }, 5000));
  EXPECT_EQ(Lus[0].first, StreamBase);
  EXPECT_EQ(Lus[0].second, Options.Flux[StreamBase]);
  EXPECT_TRUE(Modifs.empty());
  EXPECT_TRUE(Client->Utilisateurs().TransfertBaseEnCours());
  EXPECT_EQ(Client->Utilisateurs().NombreEnregistrementsRetenus(), 3u);
  EXPECT_EQ(Client->Utilisateurs().NombreOrdresRetenus(), 1u);
  EXPECT_EQ(JournalNotifications, (std::vector<std::string>{"envoyée"}));
  // The collector runs between messages: nothing held back is its.
  TSingletonRamasseMiettes::Collecter();

  // The user's information: once read, the records are replayed in arrival
  // order with their own bytes, then the command.
  ASSERT_TRUE(Client->DemanderStream(StreamInfosUtilisateur));
  ASSERT_TRUE(Boucle->AttendreQue([&] { return Lus.size() == 2; }, 5000));
  EXPECT_EQ(Lus[1], std::make_pair(StreamInfosUtilisateur, Options.Flux[StreamInfosUtilisateur]));
  EXPECT_EQ(ModifsALaLecture, (std::vector<std::size_t>{0, 0}));
  EXPECT_EQ(Modifs, (std::vector<Octets>{A, B, C}));
  EXPECT_EQ(JournalNotifications, (std::vector<std::string>{"envoyée", "notification 7"}));
  EXPECT_FALSE(Client->Utilisateurs().TransfertBaseEnCours());
  Boucle->AttendreQue([&] { return Serveur->FluxServis(StreamInfosUtilisateur) == 1; }, 1000);
  EXPECT_EQ(Nombre(CM_DEMANDER_STREAM_SUIVANT), 4u);
  EXPECT_EQ(Serveur->FluxServis(StreamBase), 1u);
  EXPECT_EQ(Serveur->FluxServis(StreamInfosUtilisateur), 1u);

  // The server's services, loaded then called remotely.
  Registre.reset(Creer<TListeProxiesServicesInvocables>());
  ChargerProxiesServices(*Registre, MasqueServicesServeurTest);
  IPtr<IServiceEssaiServeur> Service = ServiceDeListe<IServiceEssaiServeur>(*Registre);
  EXPECT_EQ(Service->Additionner(20, 22), 42);
  try {
    Service->Refuser();
    ADD_FAILURE() << "pas d'exception";
  } catch (EResultat& E) {
    ASSERT_TRUE(E.GetResultat());
    EXPECT_TRUE(E.GetResultat()->EstErreur());
    EXPECT_NE(E.GetResultat()->GetMessage().find(MessageRefusServeurTest), std::string::npos)
        << E.GetResultat()->GetMessage();
  }
  EXPECT_EQ(Serveur->Services()->Appels(), 2);
  EXPECT_EQ(Service->Additionner(-5, 2), -3) << "the connection still serves calls";

  // Pushed once the download is over: raised at once.
  std::vector<std::string> Messages;
  Client->SurReceptionMessage = [&](TObject*, const TypeMessageStr& M) {
    Messages.push_back(M.Texte.GetValeur());
    return true;
  };
  const Octets D = EnregistrementScenario(1, 9, 4, 12);
  ASSERT_TRUE(Serveur->Envoyer(Connexion, CM_ENVOYER_ORDRE_MODIF, D));
  ASSERT_TRUE(Serveur->EnvoyerMessageTexte(Connexion, "Sauvegarde de la base à 18 h"));
  ASSERT_TRUE(Boucle->AttendreQue([&] { return Modifs.size() == 4 && !Messages.empty(); }, 5000));
  EXPECT_EQ(Modifs.back(), D);
  EXPECT_EQ(Messages, (std::vector<std::string>{"Sauvegarde de la base à 18 h"}));

  // Logoff: the server hears it, the frames go back to plain ones.
  Client->Deconnecter(0);
  ASSERT_TRUE(Serveur->AttendreMessage(CM_FIN_LOGIN, 1000));
  EXPECT_EQ(Client->Tcp()->ParametresCryptage(0).Mode, ModeTrameCompressee);
  EXPECT_FALSE(Client->GetIdentite().Definie);
}

TEST_F(ScenarioClientTest, MauvaisMotDePasseRefusePuisBonAccepte) {
  Demarrer();
  ASSERT_TRUE(TrouverEtConnecter());
  // The challenge does not decipher with the key of a wrong password: the
  // client stops there and reports a refused authentication.
  auto L = Login("MARTIN", "ORAGE");
  ASSERT_TRUE(L);
  EXPECT_EQ(L->Statut, SC_AuthentificationRefusee);
  EXPECT_EQ(L->Resultat, RRL_LoginRefuse);
  EXPECT_EQ(Nombre(CM_DEMANDER_AUTHENTIFICATION), 0u);
  EXPECT_EQ(Nombre(CM_DEMANDER_UTILISATEURS), 0u);
  EXPECT_FALSE(Serveur->LoginAccepte(Connexion));
  EXPECT_EQ(Client->Tcp()->ParametresCryptage(0).Mode, ModeTrameCompressee);
  // An unknown user is refused by the server itself.
  L = Login("PERSONNE", "SOLEIL");
  ASSERT_TRUE(L);
  EXPECT_EQ(L->Statut, SC_IdentificationRefusee);
  EXPECT_EQ(L->Resultat, RRL_LoginRefuse);
  // The same connection then takes the right identity.
  L = Login("MARTIN", "SOLEIL");
  ASSERT_TRUE(L);
  EXPECT_EQ(L->Statut, SC_Accepte);
  EXPECT_TRUE(Serveur->LoginAccepte(Connexion));
  EXPECT_EQ(Nombre(CM_DEMANDER_UTILISATEURS), 1u);
}

// One declared service run over the loopback against the test server: every
// kind of parameter and result, article numbers written as the identifiers
// of the client's copy and read back as the server's own numbers (and the
// reverse for what comes back), errors of the server raised here.
TEST_F(ScenarioClientTest, ServiceDeclareAppeleADistance) {
  Demarrer();
  ASSERT_TRUE(TrouverEtConnecter());
  auto L = Login("MARTIN", "SOLEIL");
  ASSERT_TRUE(L);
  ASSERT_EQ(L->Statut, SC_Accepte);

  // The server publishes its services at the first order it runs.
  Registre.reset(Creer<TListeProxiesServicesInvocables>());
  ChargerProxiesServices(*Registre, MasqueServicesServeurTest);
  IPtr<IServiceEssaiArticles> S = ServiceEssaiArticlesDeListe(*Registre);
  ASSERT_TRUE(S);
  ASSERT_TRUE(Serveur->Services());

  // The same three articles in both copies, under numbers of their own.
  TTableEssaiArticles& T = Serveur->Services()->BaseArticles().Table;
  T.Placer(10, 501, "Alpha");
  T.Placer(11, 502, "Beta");
  T.Placer(12, 503, "Gamma");
  TBaseEssaiArticles Copie;
  Copie.Table.Placer(1, 501);
  Copie.Table.Placer(2, 502);
  Copie.Table.Placer(3, 503);
  DefinirFournisseurBaseSerialisateurs([&] { return static_cast<IBaseMoteur*>(&Copie); });
  DefinirFournisseurBaseCourante([&] { return static_cast<IBaseMoteur*>(&Copie); });
  struct TRestaurer {
    ~TRestaurer() {
      DefinirFournisseurBaseSerialisateurs({});
      DefinirFournisseurBaseCourante({});
    }
  } Restaurer;

  std::vector<Cardinal>& Recus = Serveur->Services()->ServiceArticles().NumerosRecus;

  // In: a number and a text; the server sees its own number.
  EXPECT_FALSE(S->ModifierLibelle(2, "Béta"));
  EXPECT_EQ(T.Articles[11].Libelle, "Béta");
  // Out and var: a text, a real, an integer read back and added to.
  EXPECT_FALSE(S->Dater(3, true, 45000.25));
  std::string Libelle = "inchangé ?";
  Integer Compteur = 5;
  double Date = -1;
  EXPECT_FALSE(S->Lire(2, Libelle, Compteur, Date));
  EXPECT_EQ(Libelle, "Béta");
  EXPECT_EQ(Compteur, 6);
  EXPECT_EQ(Date, 0.0);
  EXPECT_FALSE(S->Lire(3, Libelle, Compteur, Date));
  EXPECT_EQ(Date, 45000.25);
  EXPECT_EQ(Recus, (std::vector<Cardinal>{11, 12, 11, 12}));

  // A created article comes back as the client's number of its identifier
  // (its modification order has reached the copy by then).
  Copie.Table.Placer(7, T.ProchainIdent);
  Cardinal Cree = 0;
  EXPECT_FALSE(S->Creer("Delta", Cree));
  EXPECT_EQ(Cree, 7u);
  EXPECT_EQ(T.Articles[T.ProchainNumero - 1].Libelle, "Delta");
  // Not there yet: the reply cannot be read, although the server created it.
  EXPECT_THROW(S->Creer("Epsilon", Cree), EResultat);
  EXPECT_EQ(T.Articles.size(), 5u);

  // A number the copy does not hold stops the call before it is sent.
  const std::size_t Avant = Recus.size();
  EXPECT_THROW(S->ModifierLibelle(99, "x"), EResultat);
  EXPECT_EQ(Recus.size(), Avant);
  // 0 travels as no article; the server refuses it and its error comes back
  // as an exception order.
  try {
    S->Lire(0, Libelle, Compteur, Date);
    ADD_FAILURE() << "pas d'exception";
  } catch (EResultat& E) {
    ASSERT_TRUE(E.GetResultat());
    EXPECT_EQ(E.GetResultat()->GetMessage(), "Article Inexistant");
  }
  EXPECT_EQ(Recus.back(), 0u);
  try {
    S->Refuser(1);
    ADD_FAILURE() << "pas d'exception";
  } catch (EResultat& E) {
    ASSERT_TRUE(E.GetResultat());
    EXPECT_TRUE(E.GetResultat()->EstErreur());
    EXPECT_EQ(E.GetResultat()->GetMessage(), "Refus de l'article 10");
  }

  // An array: a number unknown to the copy travels as 0 in place; the
  // server deletes the others and reports the one it refused.
  IPtr<IResultat> R = S->SupprimerTableau({1, 99, 3}, OOT_ContinuerSiErreur);
  ASSERT_TRUE(R);
  EXPECT_TRUE(R->EstErreur());
  IPtr<IResultatOperationTableau> RT;
  ASSERT_TRUE(Supports<IResultatOperationTableau>(R.get(), RT));
  EXPECT_EQ(RT->GetNombreSucces(), 2);
  EXPECT_EQ(RT->GetEchecs()->GetNombreElements(), 1);
  EXPECT_EQ((std::vector<Cardinal>(Recus.end() - 3, Recus.end())), (std::vector<Cardinal>{10, 0, 12}));
  EXPECT_EQ(T.Articles.count(10) + T.Articles.count(12), 0u);
  EXPECT_FALSE(S->SupprimerTableau({}, OOT_ContinuerSiErreur));

  // Results other than errors, and a plain value.
  R = S->Annuler();
  ASSERT_TRUE(R);
  EXPECT_TRUE(R->EstAnnulation());
  EXPECT_FALSE(R->EstErreur());
  EXPECT_EQ(S->Nombre(), static_cast<Cardinal>(T.Articles.size()));
}

}  // namespace
}  // namespace grd
