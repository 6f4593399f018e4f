// The relay against the loopback test server, on one event loop with a fake
// clock: a relay logged in to the server, and a relayed client connected to
// the relay. The server's side of a relayed connection (naming it, its login
// handshake, its replies) is played by scripts that write frames whose
// header names the relayed connection, enciphered as the relay's link is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ServeurTest.h"
#include "framework/RamasseMiettes.h"
#include "net/KvClientRelais.h"
#include "net/Modules.h"
#include "net/ParametresReseau.h"
#include "net/Trames.h"
#include "platform/BoucleEvenements.h"
#include "values/CryptageClientServeur.h"
#include "HorlogeFactice.h"

namespace grd {
namespace {

// The identifier the scripted server gives the relayed connection N.
Cardinal IdentServeurDe(Cardinal Numero) { return 500 + Numero; }

// The key the server gives the relayed client, inside the enciphered block.
constexpr const char* CleDuServeur = "CLE-DE-LA-CONNEXION-RELAYEE-0123456789-abcdefghijklmnopqrst";

// A command that is not a notification, and a notification.
class TCommandeRelaisEssai : public TCommandeReseau {
  GRD_CLASSE_EN_LIGNE(TCommandeRelaisEssai, TCommandeReseau)
 public:
  using TCommandeReseau::TCommandeReseau;
  TResultat* Traiter() override { return nullptr; }
};
class TNotificationRelaisEssai : public TNotificationReseau {
  GRD_CLASSE_EN_LIGNE(TNotificationRelaisEssai, TNotificationReseau)
 public:
  using TNotificationReseau::TNotificationReseau;
  TResultat* Traiter() override { return nullptr; }
};

struct TVu {
  TypeInfosEchange Origine;
  Cardinal Code = 0;
  std::vector<Byte> Donnees;
};

class KvClientRelaisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModules();
    DefinirHorloge(&Horloge);
    DefinirBoucleEvenements(Boucle.get());
    TOptionsServeurTest Options;
    Options.AvecUdp = false;
    Options.Enregistrer = true;  // the tests read what was received
    Serveur = std::make_unique<TServeurTest>(*Boucle, Options);
    Serveur->Demarrer();
  }
  void TearDown() override {
    Relaye.reset();
    Relais.reset();
    Serveur.reset();
    DefinirBoucleEvenements(nullptr);
    DefinirHorloge(nullptr);
    ReinitialiserParametresReseau();
    ReinitialiserParametresLogin();
    ReinitialiserParametresRelais();
    TSingletonRamasseMiettes::Collecter();
  }

  // The relay connected and logged in to the server (its link enciphered).
  void RelaisConnecte() {
    Relais.reset(Creer<TKvClientRelais>());
    bool Decrit = false;
    Relais->SurReceptionHostServeur = [&](TCommunicationIp*, Cardinal, const TypeEnvoiHostServeur&) {
      Decrit = true;
      return true;
    };
    Relais->Connecter("127.0.0.1", std::to_string(Serveur->PortTcp()));
    ASSERT_TRUE(Boucle->AttendreQue([&] { return Decrit; }, 5000));
    ConnexionRelais = Serveur->DerniereConnexion();
    std::optional<Byte> Statut;
    Relais->OnReponseLogin = [&](TObject*, Cardinal, Cardinal, Byte S, Byte) { Statut = S; };
    ASSERT_TRUE(Relais->Login(0, "MARTIN", "SOLEIL", "", ""));
    ASSERT_TRUE(Boucle->AttendreQue([&] { return Statut.has_value(); }, 5000));
    ASSERT_EQ(*Statut, SC_Accepte);
    ASSERT_EQ(Relais->Tcp()->ParametresCryptage(1).Mode, ModeTrameChiffree);
    JouerConnexionsRelayees();
  }

  // A message from the server to the relay's connection with Ident in its
  // header, enciphered as the server's sending side of that link is.
  void EnvoyerPour(Cardinal Ident, Cardinal Code, std::span<const Byte> Donnees) {
    Possede<TClassCryptageClientServeur> Cryptage(Creer<TClassCryptageClientServeur>());
    Cryptage->SetGenreCryptage(Genre_Cryptage_AES);
    TCodecTrames Codec(*Cryptage);
    const std::vector<Byte> Message = ConstruireMessage(TypeInfosEchange{Ident, TAE_Connexion}, Code, 0,
                                                        Donnees.data(), static_cast<Cardinal>(Donnees.size()));
    std::vector<Byte> Trame, Copie;
    ASSERT_TRUE(Codec.CompresserMessage(Message.data(), Message.size(), Trame));
    const auto AEcrire = Codec.Chiffrer(Trame, Copie, Serveur->ChiffrementEnvoi(ConnexionRelais));
    ASSERT_FALSE(AEcrire.empty());
    ASSERT_TRUE(Serveur->EcrireBrut(ConnexionRelais, AEcrire));
  }

  // The server's side of relayed connections: naming them, the login
  // handshake of the relayed user, the end of the user lists.
  void JouerConnexionsRelayees() {
    Serveur->DefinirScript(CM_ENVOYER_IDENT_CONNEXION, [this](TServeurTest& S, const TServeurTest::TMessage& M) {
      const Cardinal Numero = LireCardinalLE(M.Donnees.data());
      Byte Reponse[8];
      EcrireCardinalLE(Reponse, Numero);
      EcrireCardinalLE(Reponse + 4, IdentServeurDe(Numero));
      S.Envoyer(M.Connexion, CM_ENVOYER_IDENT_CONNEXION, Reponse);
    });
    Serveur->DefinirScript(CM_DEMANDER_IDENTIFICATION, [this](TServeurTest&, const TServeurTest::TMessage& M) {
      std::vector<Byte> Clair;
      ASSERT_TRUE(DechiffrerBlocLogin(Cle1, M.Donnees.data(), M.Donnees.size(), Clair));
      ASSERT_EQ(Clair.size(), NombrePositionsLogin);
      std::copy(Clair.begin(), Clair.end(), Positions[M.Origine.IdentConnexion].begin());
      for (Cardinal i = 0; i < TailleDefiLogin; ++i) Defi[i] = static_cast<Byte>(0x30 + 7 * i);
      TypeLoginCrypte Login;
      Login.SetValeur("DURAND");
      std::vector<Byte> Reponse(DecalageBlocIdentification, 0);
      std::memcpy(Reponse.data(), Login.Octets, TypeLoginCrypte::TailleOctets);
      EcrireCardinalLE(Reponse.data() + 68, 77);
      const std::vector<Byte> Bloc = ChiffrerBlocLogin(Cle2, Defi, TailleDefiLogin);
      Reponse.insert(Reponse.end(), Bloc.begin(), Bloc.end());
      EnvoyerPour(M.Origine.IdentConnexion, CM_REPONDRE_IDENTIFICATION, Reponse);
    });
    Serveur->DefinirScript(CM_DEMANDER_AUTHENTIFICATION, [this](TServeurTest&, const TServeurTest::TMessage& M) {
      std::vector<Byte> Clair;
      ASSERT_TRUE(DechiffrerBlocLogin(Cle2, M.Donnees.data(), M.Donnees.size(), Clair));
      ASSERT_EQ(Clair.size(), TailleReponseLogin + 16);
      const bool Bon = VerifierReponseLogin(Positions[M.Origine.IdentConnexion], Defi, Clair.data());
      std::vector<Byte> Reponse(DecalageBlocAuthentification, 0);
      Reponse[0] = Bon ? SC_Accepte : SC_AuthentificationRefusee;
      Byte Cle[TypeChaineCourte60::TailleOctets];
      TypeChaineCourte60(CleDuServeur).EcrireOctets(Cle);
      const std::vector<Byte> Bloc = ChiffrerBlocLogin(Cle2, Cle, sizeof Cle);
      EcrireCardinalLE(Reponse.data() + DecalageLongueurAuthentification, static_cast<Cardinal>(Bloc.size()));
      Reponse.insert(Reponse.end(), Bloc.begin(), Bloc.end());
      EnvoyerPour(M.Origine.IdentConnexion, CM_REPONDRE_AUTHENTIFICATION, Reponse);
    });
    Serveur->DefinirScript(CM_DEMANDER_LOGIN, [this](TServeurTest&, const TServeurTest::TMessage& M) {
      const Byte Reponse[2] = {0, SC_Accepte};
      EnvoyerPour(M.Origine.IdentConnexion, CM_REPONDRE_LOGIN, Reponse);
    });
    // A relayed connection that leaves does not close the relay's link.
    Serveur->DefinirScript(CM_DECONNEXION, [this](TServeurTest& S, const TServeurTest::TMessage& M) {
      if (M.Origine.IdentConnexion == ConnexionRelais) S.Fermer(M.Connexion);
    });
    Serveur->DefinirScript(CM_DEMANDER_UTILISATEURS, [this](TServeurTest&, const TServeurTest::TMessage& M) {
      EnvoyerPour(M.Origine.IdentConnexion, CM_FIN_ENVOI_INFOS_UTILISATEURS, {});
    });
  }

  // A client connected to the relay, named by it; every message it receives
  // is noted in Vus.
  void RelayeConnecte() {
    ASSERT_TRUE(Relais->ActiverRelais("0"));
    Relaye.reset(Creer<TKvClient>());
    Relaye->Tcp()->DetournerMessage = [this](TCommunicationIp*, const TypeInfosEchange& O, Cardinal Code,
                                             Cardinal Taille, const Byte* D) {
      Vus.push_back({O, Code, std::vector<Byte>(D, D + Taille)});
      return false;
    };
    Relaye->Connecter("127.0.0.1", std::to_string(Relais->PortRelais()));
    ASSERT_TRUE(Boucle->AttendreQue([&] { return Vu(CM_ENVOYER_HOST) != nullptr; }, 5000));
  }

  // The relayed user's login through the relay; its status.
  std::optional<Byte> LoginRelaye() {
    std::optional<Byte> Statut;
    Relaye->OnReponseLogin = [&](TObject*, Cardinal, Cardinal, Byte S, Byte) { Statut = S; };
    EXPECT_TRUE(Relaye->Login(0, "DURAND", "LUNE2024", "ETABLISSEMENT", "CLE"));
    Boucle->AttendreQue([&] { return Statut.has_value(); }, 5000);
    Relaye->OnReponseLogin = nullptr;
    return Statut;
  }

  const TVu* Vu(Cardinal Code) const {
    auto It = std::find_if(Vus.begin(), Vus.end(), [&](const TVu& V) { return V.Code == Code; });
    return It == Vus.end() ? nullptr : &*It;
  }
  // What the server received for the relayed connection (by default).
  std::vector<const TServeurTest::TMessage*> RecusDuServeur(Cardinal Code, Cardinal Ident = IdentServeurDe(1)) const {
    std::vector<const TServeurTest::TMessage*> R;
    for (const auto& M : Serveur->Recus())
      if (M.Code == Code && M.Origine.IdentConnexion == Ident) R.push_back(&M);
    return R;
  }
  void Tourner(std::uint64_t Ms = 200) {
    Boucle->AttendreQue([] { return false; }, Ms);
  }

  THorlogeFactice Horloge;
  std::unique_ptr<TBoucleEvenements> Boucle = CreerBouclePoll();
  std::unique_ptr<TServeurTest> Serveur;
  Possede<TKvClientRelais> Relais;
  Possede<TKvClient> Relaye;
  Cardinal ConnexionRelais = 0;
  std::vector<TVu> Vus;
  // The relayed user's keys, as the server builds them from its records.
  TCleLogin Cle1 = DeriverCleLogin(TexteCleLogin1(NormaliserLogin("DURAND"), NormaliserLogin("ETABLISSEMENT")));
  TCleLogin Cle2 = DeriverCleLogin(TexteCleLogin2(NormaliserLogin("DURAND"), NormaliserMotDePasse("CLE"),
                                                  NormaliserLogin("ETABLISSEMENT"), NormaliserMotDePasse("LUNE2024")));
  // By relayed connection: several may log in at once.
  std::map<Cardinal, TPositionsLogin> Positions;
  Byte Defi[TailleDefiLogin] = {};
};

TEST_F(KvClientRelaisTest, RienNEcouteSansDemandeEtLEcouteResteLocale) {
  Relais.reset(Creer<TKvClientRelais>());
  EXPECT_EQ(Relais->GetRole(), TKvClientServeur::RoleRelais);
  EXPECT_EQ(Relais->ServeurRelais(), nullptr);
  EXPECT_EQ(Relais->GetServeurRelais(), nullptr);
  EXPECT_FALSE(Relais->RelaisActif());

  ASSERT_TRUE(Relais->ActiverRelais("0"));
  EXPECT_EQ(Relais->GetServeurRelais(), Relais->ServeurRelais());
  EXPECT_EQ(Relais->ServeurRelais()->Tcp()->GetAdresseLocale(), "127.0.0.1");
  ASSERT_NE(Relais->PortRelais(), 0);

  // Not connected to a server: a client knocking is let go at once.
  Possede<TKvClient> Client(Creer<TKvClient>());
  bool Ferme = false;
  Client->SurDesactivationTcp = [&](TObject*) { Ferme = true; };
  Client->Connecter("127.0.0.1", std::to_string(Relais->PortRelais()));
  EXPECT_TRUE(Boucle->AttendreQue([&] { return Ferme; }, 2000));
  EXPECT_TRUE(Relais->ConnexionsRelayees().empty());

  Relais->DesactiverRelais(MDA_Aucun);
  EXPECT_FALSE(Relais->RelaisActif());
  EXPECT_EQ(Relais->PortRelais(), 0);
}

TEST_F(KvClientRelaisTest, ClientRelayeNommeSeLogueEtDialogueAvecLeServeur) {
  RelaisConnecte();
  RelayeConnecte();

  // Named by the server through the relay; the relayed client knows only
  // the relay's number, and gets the server's description.
  const auto Nommage = RecusDuServeur(CM_ENVOYER_IDENT_CONNEXION, ConnexionRelais);
  ASSERT_EQ(Nommage.size(), 1u);
  EXPECT_EQ(LireCardinalLE(Nommage[0]->Donnees.data()), 1u);
  EXPECT_EQ(Relaye->IdConnexionPropre(), 1u);
  EXPECT_EQ(Relais->IdConnexion(1), IdentServeurDe(1));
  EXPECT_EQ(Vu(CM_ENVOYER_HOST)->Donnees.size(), TypeEnvoiHostServeur::TailleOctets);
  // Its own description goes to the server for its connection.
  EXPECT_TRUE(Boucle->AttendreQue([&] { return !RecusDuServeur(CM_ENVOYER_HOST).empty(); }, 5000));

  ASSERT_EQ(LoginRelaye(), std::optional<Byte>(SC_Accepte));
  // Every step reached the server under the relayed connection's identifier.
  for (Cardinal Code : {CM_DEMANDER_IDENTIFICATION, CM_DEMANDER_AUTHENTIFICATION, CM_DEMANDER_LOGIN,
                        CM_DEMANDER_UTILISATEURS}) {
    const auto R = RecusDuServeur(Code);
    ASSERT_EQ(R.size(), 1u) << NomCodeMessage(Code);
    EXPECT_EQ(R[0]->Origine.IdentConnexion, IdentServeurDe(1)) << NomCodeMessage(Code);
  }
  // The login of the identification reply is kept for the connection.
  EXPECT_EQ(Relais->ConnexionDeNumero(1)->Login.GetValeur(), "DURAND");
  // The server's reply leaves offset 33 unused; the relay puts there a key
  // of its own making for the relayed link, which both of its ends use.
  const TVu* Authentification = Vu(CM_REPONDRE_AUTHENTIFICATION);
  ASSERT_NE(Authentification, nullptr);
  EXPECT_EQ(Authentification->Origine.IdentConnexion, 1u);
  const std::string CleRelais =
      TypeChaineCourte60::LireOctets(Authentification->Donnees.data() + DecalageCleRelayee).GetValeur();
  EXPECT_EQ(CleRelais.size(), 60u);
  EXPECT_TRUE(std::all_of(CleRelais.begin(), CleRelais.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
      << CleRelais;
  EXPECT_NE(CleRelais, CleDuServeur);
  for (Integer Sens : {0, 1}) {
    EXPECT_EQ(Relaye->Tcp()->ParametresCryptage(Sens).Mode, ModeTrameChiffree);
    EXPECT_EQ(Relaye->Tcp()->ParametresCryptage(Sens).Clef.GetValeur(), CleRelais);
    EXPECT_EQ(Relais->LiaisonRelayee(1)->ParametresCryptage(Sens).Clef.GetValeur(), CleRelais);
  }

  // A request: its addressee inside the payload is translated both ways.
  Serveur->DefinirScript(CM_ENVOYER_REQUETE, [this](TServeurTest&, const TServeurTest::TMessage& M) {
    EnvoyerPour(M.Origine.IdentConnexion, CM_REPONDRE_REQUETE, std::vector<Byte>{1, 42});
  });
  std::optional<Cardinal> IdentReponse;
  Relaye->OnTraiterReponseRequete = [&](TObject*, Cardinal Ident, const Byte*, Cardinal) { IdentReponse = Ident; };
  const Byte Parametres[3] = {7, 8, 9};
  ASSERT_TRUE(Relaye->Tcp()->EnvoyerRequete(Relaye->Tcp()->InfosEchange(0), 12, 3, Parametres, 5));
  ASSERT_TRUE(Boucle->AttendreQue([&] { return IdentReponse.has_value(); }, 5000));
  EXPECT_EQ(*IdentReponse, 1u);
  const auto Requetes = RecusDuServeur(CM_ENVOYER_REQUETE);
  ASSERT_EQ(Requetes.size(), 1u);
  TEnteteRequete Entete;
  ASSERT_TRUE(LireEnteteRequete(Requetes[0]->Donnees.data(), static_cast<Cardinal>(Requetes[0]->Donnees.size()),
                                Entete));
  EXPECT_EQ(Entete.Destinataire.IdentConnexion, IdentServeurDe(1));
  EXPECT_EQ(Entete.Requete, 12u);
  EXPECT_EQ(std::vector<Byte>(Entete.Donnees, Entete.Donnees + Entete.Taille), std::vector<Byte>({7, 8, 9}));

  // An order for the relayed connection reaches it, addressed to it.
  const std::vector<Byte> Ordre = ConstruireEnteteOrdreReseau(TypeInfosEchange{IdentServeurDe(1), TAE_Connexion},
                                                              "TNotificationReseau", 0, nullptr, 0);
  EnvoyerPour(IdentServeurDe(1), CM_ENVOYER_OrdreReseau, Ordre);
  ASSERT_TRUE(Boucle->AttendreQue([&] { return Vu(CM_ENVOYER_OrdreReseau) != nullptr; }, 5000));
  TEnteteOrdreReseau EnteteOrdre;
  const TVu* OrdreVu = Vu(CM_ENVOYER_OrdreReseau);
  ASSERT_TRUE(LireEnteteOrdreReseau(OrdreVu->Donnees.data(), static_cast<Cardinal>(OrdreVu->Donnees.size()),
                                    EnteteOrdre));
  EXPECT_EQ(EnteteOrdre.Destinataire.IdentConnexion, 1u);
  EXPECT_EQ(OrdreVu->Origine.IdentConnexion, 1u);
}

TEST_F(KvClientRelaisTest, ChaqueCoteNeParleQuePourLesConnexionsConnues) {
  RelaisConnecte();
  RelayeConnecte();
  Serveur->ViderRecus();
  Vus.clear();

  // The relayed client names another connection: in the header, then as
  // the addressee of a request. Only its own message gets through.
  TCommunicationTcpClient* T = Relaye->Tcp();
  ASSERT_TRUE(T->EnvoyerOrdre(TypeInfosEchange{IdentServeurDe(1) + 1, TAE_Connexion}, CM_DEMANDER_MODE_EXCLUSIF, 0,
                              1, std::vector<Byte>{1}.data()));
  ASSERT_TRUE(T->EnvoyerOrdre(TypeInfosEchange{9, TAE_Connexion}, CM_DEMANDER_MODE_EXCLUSIF, 0, 1,
                              std::vector<Byte>{2}.data()));
  const std::vector<Byte> Requete =
      ConstruireEnteteRequete(TypeInfosEchange{IdentServeurDe(1) + 1, TAE_Connexion}, 3, 0, nullptr, 0);
  ASSERT_TRUE(T->EnvoyerOrdre(T->InfosEchange(0), CM_ENVOYER_REQUETE, 0, static_cast<Cardinal>(Requete.size()),
                              Requete.data()));
  ASSERT_TRUE(T->EnvoyerOrdre(T->InfosEchange(0), CM_ENVOYER_IDENT_CONNEXION, 0, 8,
                              std::vector<Byte>{0, 0, 0, 0, 9, 0, 0, 0}.data()));
  ASSERT_TRUE(T->EnvoyerOrdre(T->InfosEchange(0), CM_DEMANDER_MODE_EXCLUSIF, 0, 1, std::vector<Byte>{3}.data()));
  ASSERT_TRUE(Serveur->AttendreMessage(CM_DEMANDER_MODE_EXCLUSIF, 5000));
  Tourner();
  std::vector<const TServeurTest::TMessage*> Passes;
  for (const auto& M : Serveur->Recus())
    if (M.Code != CM_ENVOYER_HOST) Passes.push_back(&M);
  ASSERT_EQ(Passes.size(), 1u);
  EXPECT_EQ(Passes[0]->Code, CM_DEMANDER_MODE_EXCLUSIF);
  EXPECT_EQ(Passes[0]->Donnees, std::vector<Byte>{3});
  EXPECT_EQ(Passes[0]->Origine.IdentConnexion, IdentServeurDe(1));

  // The server names a connection the relay does not know: dropped, neither
  // run by the relay nor passed on.
  bool MessageAuRelais = false;
  Relais->SurReceptionMessage = [&](TObject*, const TypeMessageStr&) { return MessageAuRelais = true; };
  Byte Message[TypeMessageStr::TailleOctets];
  TypeMessageStr{}.EcrireOctets(Message);
  EnvoyerPour(IdentServeurDe(1) + 1, CM_ENVOYER_MESSAGE, Message);
  EnvoyerPour(IdentServeurDe(1), CM_REPONDRE_DEM_MODE_EXCLUSIF, std::vector<Byte>{1});
  ASSERT_TRUE(Boucle->AttendreQue([&] { return Vu(CM_REPONDRE_DEM_MODE_EXCLUSIF) != nullptr; }, 5000));
  Tourner();
  EXPECT_FALSE(MessageAuRelais);
  EXPECT_EQ(Vu(CM_ENVOYER_MESSAGE), nullptr);
}

TEST_F(KvClientRelaisTest, MessagesDuServeurPourLeRelaisEtSesClients) {
  RelaisConnecte();
  RelayeConnecte();
  ASSERT_EQ(LoginRelaye(), std::optional<Byte>(SC_Accepte));
  std::vector<std::string> MessagesRelais, MessagesRelaye;
  Relais->SurReceptionMessage = [&](TObject*, const TypeMessageStr& M) {
    MessagesRelais.push_back(M.Texte.GetValeur());
    return true;
  };
  Relaye->SurReceptionMessage = [&](TObject*, const TypeMessageStr& M) {
    MessagesRelaye.push_back(M.Texte.GetValeur());
    return true;
  };
  struct TCas {
    const char* Texte;
    Cardinal Ident;
    const char* Login;
    bool PourLeRelaye;
  };
  const TCas Cas[] = {
      {"par connexion", IdentServeurDe(1), "", true},
      {"par login", 0, "durand", true},
      {"pour un autre", 0, "MARTIN", false},
  };
  for (const TCas& C : Cas) {
    TypeMessageStr M;
    M.IdentConnexion = C.Ident;
    M.Login.SetValeur(C.Login);
    M.Texte.SetValeur(C.Texte);
    Byte Octets[TypeMessageStr::TailleOctets];
    M.EcrireOctets(Octets);
    Serveur->Envoyer(ConnexionRelais, CM_ENVOYER_MESSAGE, Octets);
  }
  // Modification orders go to the relay and to every relayed client.
  Serveur->Envoyer(ConnexionRelais, CM_ENVOYER_ORDRE_MODIF, std::vector<Byte>{4, 5, 6});
  ASSERT_TRUE(Boucle->AttendreQue([&] { return Vu(CM_ENVOYER_ORDRE_MODIF) != nullptr; }, 5000));
  Tourner();
  EXPECT_EQ(MessagesRelaye, (std::vector<std::string>{"par connexion", "par login"}));
  EXPECT_EQ(MessagesRelais, (std::vector<std::string>{"pour un autre"}));
  EXPECT_EQ(Vu(CM_ENVOYER_ORDRE_MODIF)->Donnees, (std::vector<Byte>{4, 5, 6}));
}

TEST_F(KvClientRelaisTest, UnClientRelayeNonLogueNeRecoitRienPourLesUtilisateurs) {
  RelaisConnecte();
  RelayeConnecte();
  ASSERT_NE(Relais->ConnexionDeNumero(1), nullptr);
  ASSERT_EQ(Relais->ConnexionDeNumero(1)->IdentServeur, IdentServeurDe(1));
  std::vector<std::string> MessagesRelaye;
  Relaye->SurReceptionMessage = [&](TObject*, const TypeMessageStr& M) {
    MessagesRelaye.push_back(M.Texte.GetValeur());
    return true;
  };
  auto EnvoyerMessage = [&](const char* Login, const char* Texte) {
    TypeMessageStr M;
    M.Login.SetValeur(Login);
    M.Texte.SetValeur(Texte);
    Byte Octets[TypeMessageStr::TailleOctets];
    M.EcrireOctets(Octets);
    Serveur->Envoyer(ConnexionRelais, CM_ENVOYER_MESSAGE, Octets);
  };
  // Named but not logged in: neither modification orders nor a message for
  // the user it would claim to be.
  Serveur->Envoyer(ConnexionRelais, CM_ENVOYER_ORDRE_MODIF, std::vector<Byte>{1, 2, 3});
  EnvoyerMessage("DURAND", "avant");
  Tourner(500);
  EXPECT_EQ(Vu(CM_ENVOYER_ORDRE_MODIF), nullptr);
  EXPECT_TRUE(MessagesRelaye.empty());
  EXPECT_FALSE(Relais->ConnexionDeNumero(1)->Authentifiee);
  // Logged in, with its session key: both reach it.
  ASSERT_EQ(LoginRelaye(), std::optional<Byte>(SC_Accepte));
  EXPECT_TRUE(Relais->ConnexionDeNumero(1)->Authentifiee);
  Serveur->Envoyer(ConnexionRelais, CM_ENVOYER_ORDRE_MODIF, std::vector<Byte>{4, 5, 6});
  EnvoyerMessage("DURAND", "apres");
  ASSERT_TRUE(Boucle->AttendreQue([&] { return Vu(CM_ENVOYER_ORDRE_MODIF) != nullptr; }, 5000));
  Tourner();
  EXPECT_EQ(Vu(CM_ENVOYER_ORDRE_MODIF)->Donnees, (std::vector<Byte>{4, 5, 6}));
  EXPECT_EQ(std::count_if(Vus.begin(), Vus.end(), [](const TVu& V) { return V.Code == CM_ENVOYER_ORDRE_MODIF; }), 1);
  EXPECT_EQ(MessagesRelaye, (std::vector<std::string>{"apres"}));
}

TEST_F(KvClientRelaisTest, LeRelaisNExecuteNiRequetesNiNotifications) {
  Relais.reset(Creer<TKvClientRelais>());
  Possede<TKvClient> Client(Creer<TKvClient>());
  for (const char* Nom : {"TRequeteReseau", "TNotificationReseau", "TNotificationsReseau"})
    EXPECT_FALSE(Relais->TraitementOrdreReseauAutorise(1, Nom, 0)) << Nom;
  // A plain client runs the server's notifications.
  EXPECT_TRUE(Client->TraitementOrdreReseauAutorise(1, "TNotificationReseau", 0));

  // Nor a group holding one, read from the wire.
  Possede<TCommandeReseauComposee> Groupe(Creer<TCommandeReseauComposee>(false, nullptr));
  Groupe->Ajouter(Creer<TCommandeRelaisEssai>(nullptr));
  EXPECT_FALSE(TKvClientRelais::OrdreReserveAuxClients(Groupe.get()));
  Groupe->Ajouter(Creer<TNotificationRelaisEssai>(nullptr));
  EXPECT_TRUE(TKvClientRelais::OrdreReserveAuxClients(Groupe.get()));
  EXPECT_FALSE(Relais->OrdreLuAutorise(Groupe.get()));
}

// The relayed key crosses the relayed link as it stands: the companion
// listens on this machine only.
TEST_F(KvClientRelaisTest, EcouteRefuseeHorsBouclage) {
  Relais.reset(Creer<TKvClientRelais>());
  for (const char* Adresse : {"0.0.0.0", "192.168.1.10", "10.0.0.1", "n'importe quoi"}) {
    ParametresRelais().AdresseEcoute = Adresse;
    EXPECT_THROW(Relais->ActiverRelais("0"), Exception) << Adresse;
    EXPECT_FALSE(Relais->RelaisActif()) << Adresse;
  }
  ParametresRelais().AdresseEcoute = "127.0.0.2";
  EXPECT_TRUE(Relais->ActiverRelais("0"));
  Relais->DesactiverRelais(MDA_Aucun);
  ReinitialiserParametresRelais();
}

// Several relayed clients at once: each is named, logs in with a key of its
// own, speaks to the server under its own identifier while the others do,
// and one leaving leaves the others served.
TEST_F(KvClientRelaisTest, PlusieursClientsRelayesALaFois) {
  RelaisConnecte();
  ASSERT_TRUE(Relais->ActiverRelais("0"));
  constexpr std::size_t Nombre = 3;
  struct TClient {
    Possede<TKvClient> Client;
    std::vector<TVu> Vus;
    std::optional<Byte> Statut;
    std::optional<Cardinal> IdentReponse;
    Cardinal Numero() const { return Client->IdConnexionPropre(); }
    const TVu* Vu(Cardinal Code) const {
      auto It = std::find_if(Vus.begin(), Vus.end(), [&](const TVu& V) { return V.Code == Code; });
      return It == Vus.end() ? nullptr : &*It;
    }
  };
  std::vector<std::unique_ptr<TClient>> Clients;
  for (std::size_t i = 0; i < Nombre; ++i) {
    auto C = std::make_unique<TClient>();
    C->Client.reset(Creer<TKvClient>());
    TClient* P = C.get();
    C->Client->Tcp()->DetournerMessage = [P](TCommunicationIp*, const TypeInfosEchange& O, Cardinal Code,
                                             Cardinal Taille, const Byte* D) {
      P->Vus.push_back({O, Code, std::vector<Byte>(D, D + Taille)});
      return false;
    };
    C->Client->OnReponseLogin = [P](TObject*, Cardinal, Cardinal, Byte S, Byte) { P->Statut = S; };
    C->Client->OnTraiterReponseRequete = [P](TObject*, Cardinal Ident, const Byte*, Cardinal) {
      P->IdentReponse = Ident;
    };
    Clients.push_back(std::move(C));
  }
  // All connect before any is named.
  for (auto& C : Clients) C->Client->Connecter("127.0.0.1", std::to_string(Relais->PortRelais()));
  auto Tous = [&](auto Condition) {
    return Boucle->AttendreQue(
        [&] { return std::all_of(Clients.begin(), Clients.end(), [&](const auto& C) { return Condition(*C); }); },
        5000);
  };
  ASSERT_TRUE(Tous([](const TClient& C) { return C.Vu(CM_ENVOYER_HOST) != nullptr; }));
  EXPECT_EQ(Relais->ConnexionsRelayees().size(), Nombre);
  std::vector<Cardinal> Numeros;
  for (const auto& C : Clients) {
    Numeros.push_back(C->Numero());
    EXPECT_EQ(Relais->IdConnexion(C->Numero()), IdentServeurDe(C->Numero()));
  }
  std::sort(Numeros.begin(), Numeros.end());
  EXPECT_EQ(Numeros, (std::vector<Cardinal>{1, 2, 3}));

  // All log in at once; each link gets a key of its own.
  for (auto& C : Clients) ASSERT_TRUE(C->Client->Login(0, "DURAND", "LUNE2024", "ETABLISSEMENT", "CLE"));
  ASSERT_TRUE(Tous([](const TClient& C) { return C.Statut.has_value(); }));
  std::vector<std::string> Cles;
  for (const auto& C : Clients) {
    EXPECT_EQ(*C->Statut, SC_Accepte);
    const std::string Cle = C->Client->Tcp()->ParametresCryptage(0).Clef.GetValeur();
    EXPECT_EQ(Cle.size(), 60u);
    ASSERT_NE(Relais->LiaisonRelayee(C->Numero()), nullptr);
    for (Integer Sens : {0, 1})
      EXPECT_EQ(Relais->LiaisonRelayee(C->Numero())->ParametresCryptage(Sens).Clef.GetValeur(), Cle);
    Cles.push_back(Cle);
  }
  std::sort(Cles.begin(), Cles.end());
  EXPECT_EQ(std::unique(Cles.begin(), Cles.end()), Cles.end());

  // A request from each, interleaved: each reply reaches the client that
  // asked, under its own number.
  Serveur->DefinirScript(CM_ENVOYER_REQUETE, [this](TServeurTest&, const TServeurTest::TMessage& M) {
    EnvoyerPour(M.Origine.IdentConnexion, CM_REPONDRE_REQUETE, std::vector<Byte>{1, 42});
  });
  auto Requetes = [&] {
    for (auto& C : Clients) {
      if (!C->Client) continue;
      C->IdentReponse.reset();
      const Byte Parametre = static_cast<Byte>(C->Numero());
      ASSERT_TRUE(C->Client->Tcp()->EnvoyerRequete(C->Client->Tcp()->InfosEchange(0), 12, 1, &Parametre, 0));
    }
    ASSERT_TRUE(Tous([](const TClient& C) { return !C.Client || C.IdentReponse.has_value(); }));
    for (const auto& C : Clients) {
      if (!C->Client) continue;
      EXPECT_EQ(*C->IdentReponse, C->Numero());
    }
  };
  Requetes();
  for (Cardinal n = 1; n <= Nombre; ++n) {
    const auto R = RecusDuServeur(CM_ENVOYER_REQUETE, IdentServeurDe(n));
    ASSERT_EQ(R.size(), 1u) << n;
    TEnteteRequete Entete;
    ASSERT_TRUE(LireEnteteRequete(R[0]->Donnees.data(), static_cast<Cardinal>(R[0]->Donnees.size()), Entete));
    EXPECT_EQ(Entete.Destinataire.IdentConnexion, IdentServeurDe(n));
    EXPECT_EQ(std::vector<Byte>(Entete.Donnees, Entete.Donnees + Entete.Taille), std::vector<Byte>{Byte(n)});
  }

  // One leaves without a word: the server is told for that one only, and
  // the others are still served.
  const Cardinal Parti = Clients[1]->Numero();
  Clients[1]->Client.reset();
  ASSERT_TRUE(Boucle->AttendreQue([&] { return !RecusDuServeur(CM_DECONNEXION, IdentServeurDe(Parti)).empty(); },
                                  5000));
  EXPECT_EQ(RecusDuServeur(CM_DECONNEXION, IdentServeurDe(Parti))[0]->Donnees[0], MDA_Depart);
  EXPECT_EQ(Relais->ConnexionsRelayees().size(), Nombre - 1);
  EXPECT_EQ(Relais->LiaisonRelayee(Parti), nullptr);
  Requetes();

  // The relay loses its server: every relayed client is told, cause 4.
  Serveur->Fermer(ConnexionRelais);
  ASSERT_TRUE(Tous([](const TClient& C) { return !C.Client || C.Vu(CM_DECONNEXION) != nullptr; }));
  for (const auto& C : Clients) {
    if (!C->Client) continue;
    EXPECT_EQ(C->Vu(CM_DECONNEXION)->Donnees[0], MDA_Relais);
  }
  EXPECT_TRUE(Relais->ConnexionsRelayees().empty());
}

TEST_F(KvClientRelaisTest, DeconnexionsDansLesDeuxSens) {
  RelaisConnecte();
  RelayeConnecte();

  // The server lets the relayed connection go: passed on, not announced back.
  Byte Deconnexion[TailleDeconnexion];
  EcrireDeconnexion(Deconnexion, 2, 0);
  EnvoyerPour(IdentServeurDe(1), CM_DECONNEXION, Deconnexion);
  ASSERT_TRUE(Boucle->AttendreQue([&] { return Vu(CM_DECONNEXION) != nullptr; }, 5000));
  EXPECT_EQ(Vu(CM_DECONNEXION)->Origine.IdentConnexion, 1u);
  EXPECT_EQ(Vu(CM_DECONNEXION)->Donnees[0], 2);
  EXPECT_TRUE(Relais->RelaisActif());

  // The relay loses its server: the relayed client is told, cause 4.
  Vus.clear();
  Serveur->Fermer(ConnexionRelais);
  ASSERT_TRUE(Boucle->AttendreQue([&] { return Vu(CM_DECONNEXION) != nullptr; }, 5000));
  EXPECT_EQ(Vu(CM_DECONNEXION)->Donnees[0], MDA_Relais);
  EXPECT_FALSE(Relais->RelaisActif());
  EXPECT_TRUE(Relais->ConnexionsRelayees().empty());
}

}  // namespace
}  // namespace grd
