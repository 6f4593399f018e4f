// The client end of the connection against the loopback test server, on one
// event loop with a fake clock: the two-key login accepted and refused, the
// replies that cannot be trusted, the bytes of the client's blocks from a
// scripted random source (pinned by tools/fixtures/poignee_login.py), logoff,
// reconnection, the server's version, discovery and the small rules of the
// component.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServeurTest.h"
#include "framework/RamasseMiettes.h"
#include "net/AideTrames.h"
#include "net/KvClient.h"
#include "net/Modules.h"
#include "net/ParametresReseau.h"
#include "platform/BoucleEvenements.h"
#include "platform/Sockets.h"
#include "values/PortsApplication.h"
#include "values/SourceAleatoire.h"
#include "HorlogeFactice.h"

namespace grd {
namespace {

using essai::DepuisHexa;
using essai::Octets;
using essai::VersHexa;

// Gives the bytes it was given, in order; running out fails the test (the
// code drew more than expected).
class TSourceScriptee : public ISourceAleatoire {
 public:
  explicit TSourceScriptee(std::string LesOctets) : FOctets(std::move(LesOctets)) {}
  void Remplir(void* Tampon, std::size_t Taille) override {
    if (FPosition + Taille > FOctets.size()) throw std::runtime_error("source scriptée épuisée");
    std::memcpy(Tampon, FOctets.data() + FPosition, Taille);
    FPosition += Taille;
  }
  std::size_t Restant() const { return FOctets.size() - FPosition; }

 private:
  std::string FOctets;
  std::size_t FPosition = 0;
};

// Installs a source for the life of the guard.
struct TSourceInstallee {
  explicit TSourceInstallee(ISourceAleatoire& Source) { DefinirSourceAleatoire(&Source); }
  ~TSourceInstallee() { DefinirSourceAleatoire(nullptr); }
};

std::string Brut(std::string_view Hexa) {
  const Octets o = DepuisHexa(Hexa);
  return std::string(o.begin(), o.end());
}

struct TReponseLogin {
  Cardinal Ident = 0;
  Cardinal IdentEtendu = 0;
  Byte Statut = 0xFF;
  Byte Resultat = 0xFF;
  std::size_t RecusAvant = 0;  // messages the server had received by then
};

class KvClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModules();
    DefinirHorloge(&Horloge);
    DefinirBoucleEvenements(Boucle.get());
    // The program's own version: the test server's, but for the build.
    DefinirLecteurVersionApplication([](TypeVersion& V) {
      V = TOptionsServeurTest::VersionParDefaut();
      V.Numeros[3] = 9;
    });
  }
  void TearDown() override {
    Client.reset();
    Serveur.reset();
    DefinirSourceAleatoire(nullptr);
    DefinirLecteurVersionApplication(nullptr);
    DefinirBoucleEvenements(nullptr);
    DefinirHorloge(nullptr);
    ReinitialiserParametresReseau();
    ReinitialiserParametresLogin();
    TSingletonRamasseMiettes::Collecter();
  }

  void Demarrer(TOptionsServeurTest Options = {}) {
    Options.Enregistrer = true;  // the tests read what was received
    Serveur = std::make_unique<TServeurTest>(*Boucle, std::move(Options));
    Serveur->Demarrer();
  }
  void Demarrer(std::function<void(TOptionsServeurTest&)> Reglage) {
    TOptionsServeurTest Options;
    Options.AvecUdp = false;
    Reglage(Options);
    Demarrer(std::move(Options));
  }
  // Connects by address; true once the server's description was accepted.
  bool Connecter() {
    if (!Client) Client.reset(Creer<TKvClientDonnees>());
    bool Decrit = false;
    Client->SurReceptionHostServeur = [&](TCommunicationIp*, Cardinal, const TypeEnvoiHostServeur&) {
      Decrit = true;
      return true;
    };
    Client->Connecter("127.0.0.1", std::to_string(Serveur->PortTcp()));
    Boucle->AttendreQue([&] { return Decrit || !Client->TcpActif(); }, 5000);
    Client->SurReceptionHostServeur = nullptr;
    Connexion = Serveur->DerniereConnexion();
    return Decrit;
  }
  void Ecouter() {
    Reponses.clear();
    Client->OnReponseLogin = [this](TObject*, Cardinal I, Cardinal E, Byte S, Byte R) {
      Reponses.push_back({I, E, S, R, Serveur->Recus().size()});
    };
  }
  // Logs in and waits for the end of the handshake.
  std::optional<TReponseLogin> Login(std::string_view L1, std::string_view P1, std::string_view L2 = {},
                                     std::string_view P2 = {}) {
    Ecouter();
    EXPECT_TRUE(Client->Login(0, L1, P1, L2, P2));
    Boucle->AttendreQue([&] { return !Reponses.empty(); }, 5000);
    if (Reponses.empty()) return std::nullopt;
    return Reponses.front();
  }
  std::size_t Nombre(Cardinal Code) const {
    return static_cast<std::size_t>(
        std::count_if(Serveur->Recus().begin(), Serveur->Recus().end(), [&](const auto& M) { return M.Code == Code; }));
  }
  std::size_t Rang(Cardinal Code) const {
    const auto& R = Serveur->Recus();
    return static_cast<std::size_t>(std::find_if(R.begin(), R.end(), [&](const auto& M) { return M.Code == Code; }) -
                                    R.begin());
  }
  void Tourner(std::uint64_t Ms = 1000) {
    Boucle->AttendreQue([] { return false; }, Ms);
  }
  bool EnClair() {
    return Client->Tcp()->ParametresCryptage(0).Mode == ModeTrameCompressee &&
           Client->Tcp()->ParametresCryptage(1).Mode == ModeTrameCompressee;
  }

  THorlogeFactice Horloge;
  std::unique_ptr<TBoucleEvenements> Boucle = CreerBouclePoll();
  std::unique_ptr<TServeurTest> Serveur;
  Possede<TKvClient> Client;
  Cardinal Connexion = 0;
  std::vector<TReponseLogin> Reponses;
};

TEST_F(KvClientTest, LoginAccepteChiffreLaSessionDansLesDeuxSens) {
  Demarrer([](TOptionsServeurTest&) {});
  Client.reset(Creer<TKvClientDonnees>());
  Client->RemplirHost = [](TCommunicationIp*, Cardinal, TypeEnvoiHostClient& H) {
    H.GenreApplication = 9;  // the component's own kind wins
    H.Reserve[0] = 0x5A;
  };
  Client->SetModeLogin(4);
  ASSERT_TRUE(Connecter());

  // The description sent unasked: filled by RemplirHost, then the process
  // kind and the host name.
  auto H = Serveur->AttendreMessage(CM_ENVOYER_HOST, 1000);
  ASSERT_TRUE(H);
  ASSERT_EQ(H->Donnees.size(), TypeEnvoiHostClient::TailleOctets);
  const TypeEnvoiHostClient Host = TypeEnvoiHostClient::LireOctets(H->Donnees.data());
  EXPECT_EQ(Host.GenreApplication, GP_Client);
  EXPECT_EQ(Host.NomMachine.GetValeur(), TypeChaineCourte31Ansi(NomMachine()).GetValeur());
  EXPECT_EQ(Host.Reserve[0], 0x5A);

  // Case and surrounding blanks of the login, case of the password: as the
  // user records keep them.
  auto R = Login(" martin", "soleil");
  ASSERT_TRUE(R);
  EXPECT_EQ(R->Statut, SC_Accepte);
  EXPECT_EQ(R->Resultat, 0);
  EXPECT_EQ(R->IdentEtendu, 1u);
  EXPECT_EQ(R->Ident, Connexion);
  EXPECT_EQ(Client->GetIdentEtendu(), 1u);
  EXPECT_TRUE(Serveur->LoginAccepte(Connexion));

  // The three requests, then the user lists reloaded before the event.
  std::vector<Cardinal> Codes;
  for (const auto& M : Serveur->Recus()) Codes.push_back(M.Code);
  const std::vector<Cardinal> Attendus = {CM_DEMANDER_IDENTIFICATION, CM_DEMANDER_AUTHENTIFICATION, CM_DEMANDER_LOGIN,
                                          CM_DEMANDER_UTILISATEURS};
  ASSERT_GE(Codes.size(), Attendus.size());
  EXPECT_TRUE(std::equal(Attendus.begin(), Attendus.end(), Codes.end() - 4));
  EXPECT_LT(Rang(CM_DEMANDER_UTILISATEURS), R->RecusAvant);
  EXPECT_EQ(Serveur->Recus()[Rang(CM_DEMANDER_IDENTIFICATION)].Donnees.size(), 72u);
  EXPECT_EQ(Serveur->Recus()[Rang(CM_DEMANDER_AUTHENTIFICATION)].Donnees.size(), 104u);
  // The login request: the value of the server's description, the login
  // mode, three zeros.
  const auto& Demande = Serveur->Recus()[Rang(CM_DEMANDER_LOGIN)].Donnees;
  ASSERT_EQ(Demande.size(), 8u);
  EXPECT_EQ(LireCardinalLE(Demande.data()), Serveur->Host().ValeurConnexion);
  EXPECT_EQ(VersHexa(Octets(Demande.begin() + 4, Demande.end())), "04000000");

  // Both directions carry the server's 60-character key.
  const TypeParametresCryptage Cle = Serveur->ChiffrementEnvoi(Connexion);
  EXPECT_EQ(Cle.Mode, ModeTrameChiffree);
  EXPECT_EQ(Cle.Clef.GetValeur().size(), 60u);
  for (Integer i : {0, 1}) {
    EXPECT_EQ(Client->Tcp()->ParametresCryptage(i).Mode, ModeTrameChiffree);
    EXPECT_TRUE(Client->Tcp()->ParametresCryptage(i).Clef == Cle.Clef);
  }
  // The session goes on: a request and its answer, both enciphered (each
  // end drops plain frames once it has the key).
  EXPECT_TRUE(Client->Tcp()->DemanderProfilsServeur(0));
  EXPECT_EQ(Client->GetEtapeLogin(), TKvClient::TEtapeLogin::Aucune);
  // What is kept of the identity: the logins and the keys, which are those
  // of the identity given.
  TIdentiteLogin Attendue;
  Attendue.Definir("MARTIN", "SOLEIL", "", "");
  EXPECT_TRUE(Client->GetIdentite().Definie);
  EXPECT_EQ(Client->GetIdentite().Login1.GetValeur(), "MARTIN");
  EXPECT_EQ(Client->GetIdentite().Cle1, Attendue.Cle1);
  EXPECT_EQ(Client->GetIdentite().Cle2, Attendue.Cle2);
}

TEST_F(KvClientTest, IdentitesRefuseesRevenantAuDemandeur) {
  Demarrer([](TOptionsServeurTest&) {});
  ASSERT_TRUE(Connecter());
  const struct {
    const char *L1, *P1, *L2, *P2;
    Byte Statut;
    bool Identifie;  // the server found the user (the keys 1 matched)
  } Cas[] = {
      {"INCONNU", "SOLEIL", "", "", SC_IdentificationRefusee, false},
      // A wrong password: the challenge does not decipher with the client's
      // key 2, which is never answered.
      {"MARTIN", "PLUIE", "", "", SC_AuthentificationRefusee, true},
      {"DURAND", "LUNE2024", "ETABLISSEMENT", "AUTRE", SC_AuthentificationRefusee, true},
      {"DURAND", "LUNE2024", "", "", SC_IdentificationRefusee, false},  // key 1 holds the second login
  };
  for (const auto& c : Cas) {
    Serveur->ViderRecus();
    auto R = Login(c.L1, c.P1, c.L2, c.P2);
    ASSERT_TRUE(R) << c.L1 << "/" << c.P1;
    EXPECT_EQ(R->Statut, c.Statut) << c.L1 << "/" << c.P1;
    EXPECT_EQ(R->Resultat, RRL_LoginRefuse);
    EXPECT_EQ(R->IdentEtendu, 0u);
    EXPECT_EQ(Serveur->UtilisateurIdentifie(Connexion) >= 0, c.Identifie) << c.L1;
    EXPECT_EQ(Nombre(CM_DEMANDER_AUTHENTIFICATION), 0u) << c.L1 << "/" << c.P1;
    EXPECT_EQ(Reponses.size(), 1u);
    EXPECT_TRUE(EnClair());
    EXPECT_EQ(Client->GetEtapeLogin(), TKvClient::TEtapeLogin::Aucune);
  }
  // The caller asks again, on the same connection.
  auto R = Login("durand", "lune2024", "etablissement", "cle");
  ASSERT_TRUE(R);
  EXPECT_EQ(R->Statut, SC_Accepte);
  EXPECT_EQ(R->IdentEtendu, 2u);
}

TEST_F(KvClientTest, ReponseSansLeDefiAuxPositionsRefuseeParLeServeur) {
  Demarrer([](TOptionsServeurTest&) {});
  ASSERT_TRUE(Connecter());
  Ecouter();
  ASSERT_TRUE(Client->Login(0, "MARTIN", "SOLEIL", "", ""));
  // The positions the server got are no longer those the answer follows.
  auto& P = Client->Tcp()->PositionsLogin();
  std::rotate(P.begin(), P.begin() + 1, P.end());
  ASSERT_TRUE(Boucle->AttendreQue([&] { return !Reponses.empty(); }, 5000));
  EXPECT_EQ(Reponses[0].Statut, SC_AuthentificationRefusee);
  EXPECT_EQ(Reponses[0].Resultat, RRL_LoginRefuse);
  EXPECT_EQ(Nombre(CM_DEMANDER_AUTHENTIFICATION), 1u);
  EXPECT_EQ(Nombre(CM_DEMANDER_LOGIN), 0u);
  EXPECT_EQ(Serveur->UtilisateurIdentifie(Connexion), -1);
  EXPECT_FALSE(Serveur->LoginAccepte(Connexion));
  EXPECT_TRUE(EnClair());
}

// Replies that cannot be trusted end the handshake with a login error: the
// client answers nothing and installs nothing.
TEST_F(KvClientTest, ReponseIndechiffrableOuDeTailleInattendueTermineLeLogin) {
  Demarrer([](TOptionsServeurTest&) {});
  ASSERT_TRUE(Connecter());
  TIdentiteLogin Martin;
  Martin.Definir("MARTIN", "SOLEIL", "", "");
  auto Bloc = [&](const TCleLogin& Cle, std::size_t Taille) {
    std::vector<Byte> Clair(Taille, 0x41);
    return ChiffrerBlocLogin(Cle, Clair.data(), Clair.size());
  };
  auto Identification = [](std::vector<Byte> B) {
    std::vector<Byte> R(DecalageBlocIdentification);
    EcrireCardinalLE(R.data() + 68, 7);
    R.insert(R.end(), B.begin(), B.end());
    return R;
  };
  auto Authentification = [](std::vector<Byte> B, Cardinal Ecart = 0) {
    std::vector<Byte> R(DecalageBlocAuthentification);
    EcrireCardinalLE(R.data() + DecalageLongueurAuthentification, static_cast<Cardinal>(B.size()) + Ecart);
    R.insert(R.end(), B.begin(), B.end());
    return R;
  };
  auto Empreinte = [](std::vector<Byte> B) {
    B[16] ^= 1;  // the digest travels in the clear
    return B;
  };
  TypeChaineCourte60 Trop;
  Trop.SetValeur(std::string(60, 'a'));
  Byte OctetsTrop[TypeChaineCourte60::TailleOctets];
  Trop.EcrireOctets(OctetsTrop);
  EcrireWordLE(OctetsTrop, 61);

  const struct {
    const char* Nom;
    Cardinal Demande, Reponse;
    std::vector<Byte> Charge;
  } Cas[] = {
      {"défi à l'empreinte fausse", CM_DEMANDER_IDENTIFICATION, CM_REPONDRE_IDENTIFICATION,
       Identification(Empreinte(Bloc(Martin.Cle2, 16)))},
      {"défi de 15 octets", CM_DEMANDER_IDENTIFICATION, CM_REPONDRE_IDENTIFICATION,
       Identification(Bloc(Martin.Cle2, 15))},
      {"défi de 17 octets", CM_DEMANDER_IDENTIFICATION, CM_REPONDRE_IDENTIFICATION,
       Identification(Bloc(Martin.Cle2, 17))},
      {"défi sous la clé 1", CM_DEMANDER_IDENTIFICATION, CM_REPONDRE_IDENTIFICATION,
       Identification(Bloc(Martin.Cle1, 16))},
      {"clé de 121 octets", CM_DEMANDER_AUTHENTIFICATION, CM_REPONDRE_AUTHENTIFICATION,
       Authentification(Bloc(Martin.Cle2, 121))},
      {"clé à l'empreinte fausse", CM_DEMANDER_AUTHENTIFICATION, CM_REPONDRE_AUTHENTIFICATION,
       Authentification(Empreinte(Bloc(Martin.Cle2, 122)))},
      {"longueur au-delà du message", CM_DEMANDER_AUTHENTIFICATION, CM_REPONDRE_AUTHENTIFICATION,
       Authentification(Bloc(Martin.Cle2, 122), 1)},
      {"clé de 61 caractères", CM_DEMANDER_AUTHENTIFICATION, CM_REPONDRE_AUTHENTIFICATION,
       Authentification(ChiffrerBlocLogin(Martin.Cle2, OctetsTrop, sizeof OctetsTrop))},
  };
  for (const auto& c : Cas) {
    Serveur->DefinirScript(c.Demande, [&](TServeurTest& S, const TServeurTest::TMessage& M) {
      S.Envoyer(M.Connexion, c.Reponse, c.Charge);
    });
    Serveur->ViderRecus();
    auto R = Login("MARTIN", "SOLEIL");
    Serveur->DefinirScript(c.Demande, {});
    ASSERT_TRUE(R) << c.Nom;
    EXPECT_EQ(R->Statut, SC_AuthentificationRefusee) << c.Nom;
    EXPECT_EQ(R->Resultat, RRL_LoginRefuse) << c.Nom;
    const Cardinal Suivante =
        c.Demande == CM_DEMANDER_IDENTIFICATION ? CM_DEMANDER_AUTHENTIFICATION : CM_DEMANDER_LOGIN;
    EXPECT_EQ(Nombre(Suivante), 0u) << c.Nom;
    EXPECT_TRUE(EnClair()) << c.Nom;
  }
  // A sound reply afterwards is still answered.
  auto R = Login("MARTIN", "SOLEIL");
  ASSERT_TRUE(R);
  EXPECT_EQ(R->Statut, SC_Accepte);
}

TEST_F(KvClientTest, ReponseIdentificationDe76OctetsIgnoree) {
  Demarrer([](TOptionsServeurTest&) {});
  ASSERT_TRUE(Connecter());
  std::size_t Taille = 76;
  Serveur->DefinirScript(CM_DEMANDER_IDENTIFICATION, [&](TServeurTest& S, const TServeurTest::TMessage& M) {
    std::vector<Byte> R(Taille);
    R[72] = SC_IdentificationRefusee;
    S.Envoyer(M.Connexion, CM_REPONDRE_IDENTIFICATION, R);
  });
  Ecouter();
  ASSERT_TRUE(Client->Login(0, "MARTIN", "SOLEIL", "", ""));
  Tourner();
  EXPECT_TRUE(Reponses.empty());
  EXPECT_EQ(Client->GetEtapeLogin(), TKvClient::TEtapeLogin::Identification);
  // One byte more is read.
  Taille = 77;
  ASSERT_TRUE(Client->Login(0, "MARTIN", "SOLEIL", "", ""));
  ASSERT_TRUE(Boucle->AttendreQue([&] { return !Reponses.empty(); }, 1000));
  EXPECT_EQ(Reponses[0].Statut, SC_IdentificationRefusee);
  EXPECT_EQ(Reponses[0].Resultat, RRL_LoginRefuse);
}

// The client's blocks, byte for byte, from scripted random bytes; the
// expected values come from the independent generator
// tools/fixtures/poignee_login.py (same identity and bytes).
TEST_F(KvClientTest, OctetsDesBlocsDuClientAvecUneSourceScriptee) {
  Demarrer([](TOptionsServeurTest& O) { O.RepondreLogin = false; });
  ASSERT_TRUE(Connecter());

  std::string Tirages;
  for (int i = 0; i < 16; ++i) {
    Tirages.push_back(static_cast<char>((i * 37 + 5) % 200));     // k
    Tirages.push_back(static_cast<char>((i * 53 + 0x41) % 256));  // top bits
  }
  std::string Remplissage1;
  for (int i = 0x10; i < 0x20; ++i) Remplissage1.push_back(static_cast<char>(i));
  TSourceScriptee Alea1(Tirages + Remplissage1 + Brut("000102030405060708090a0b0c0dfffe"));
  // The identity first: its scrambled logins draw salts of their own.
  Client->MemoriserIdentite(0, " durand", "lune2024", "etablissement", "cle");
  {
    TSourceInstallee Garde(Alea1);
    ASSERT_TRUE(Client->DemanderIdentification());
  }
  EXPECT_EQ(Alea1.Restant(), 0u);
  EXPECT_EQ(VersHexa(Client->GetIdentite().Cle1.data(), 16), "4244e91ad6029022b6491824d79f693e");
  EXPECT_EQ(VersHexa(Client->GetIdentite().Cle2.data(), 16), "a0362e71b1be23551d2958788bd59b45");
  EXPECT_EQ(VersHexa(Client->Tcp()->PositionsLogin().data(), 16), "456cb5e0104263b4e9015f96b1f33c4e");
  auto Id = Serveur->AttendreMessage(CM_DEMANDER_IDENTIFICATION, 1000);
  ASSERT_TRUE(Id);
  EXPECT_EQ(VersHexa(Id->Donnees),
            "000102030405060708090a0b0c0dfffe476a74833958a4e7a7b1839f44b9d52148000000100000003aaf49be94f0b82e"
            "e6335d0568df96ca49faaebfa0409e98b5c0b162999cfbb7");

  // The server's challenge A0..AF, enciphered before the scripted bytes are
  // installed (its own random bytes do not matter).
  Byte Defi[16];
  for (int i = 0; i < 16; ++i) Defi[i] = static_cast<Byte>(0xA0 + i);
  std::vector<Byte> Reponse(DecalageBlocIdentification);
  const std::vector<Byte> BlocDefi = ChiffrerBlocLogin(Client->GetIdentite().Cle2, Defi, sizeof Defi);
  Reponse.insert(Reponse.end(), BlocDefi.begin(), BlocDefi.end());

  std::string Reponse32;
  for (int i = 0; i < 32; ++i) Reponse32.push_back(static_cast<char>((i * 7 + 3) % 256));
  std::string Nonce;
  for (int i = 0xC0; i < 0xD0; ++i) Nonce.push_back(static_cast<char>(i));
  TSourceScriptee Alea2(Reponse32 + Nonce + std::string(16, '\0') + std::string(16, '\xff'));
  std::optional<TServeurTest::TMessage> Auth;
  {
    TSourceInstallee Garde(Alea2);
    Serveur->Envoyer(Connexion, CM_REPONDRE_IDENTIFICATION, Reponse);
    Auth = Serveur->AttendreMessage(CM_DEMANDER_AUTHENTIFICATION, 1000);
  }
  EXPECT_EQ(Alea2.Restant(), 0u);
  ASSERT_TRUE(Auth);
  EXPECT_EQ(VersHexa(Auth->Donnees),
            "ffffffffffffffffffffffffffffffff3f654fe99a917943db711f5e863d86396800000030000000265846948d9af796"
            "4bf874fc40a6e8d9541d4aaa852b0eeb0eb32055d40cf151acac412bd6ff9222a090518ad2d890959af0817bddaf0e84"
            "3a903d5ae8d904f7");
  EXPECT_EQ(VersHexa(Client->Tcp()->AleatoiresLogin().data(), 16), VersHexa(Octets(Nonce.begin(), Nonce.end())));
}

TEST_F(KvClientTest, PositionsToujoursDistinctes) {
  auto Verifier = [](const TPositionsLogin& P, const std::string& Quoi) {
    std::uint32_t Vues = 0;
    for (Byte p : P) Vues |= std::uint32_t(1) << (p & 0x1F);
    EXPECT_EQ(__builtin_popcount(Vues), 16) << Quoi << " " << VersHexa(P.data(), P.size());
  };
  // Extreme draws: always the first free position, always a late one.
  for (char Octet : {'\0', '\xc7'}) {
    TSourceScriptee Alea(std::string(32, Octet));
    TSourceInstallee Garde(Alea);
    const TPositionsLogin P = TirerPositionsLogin();
    Verifier(P, "constant");
    for (Byte p : P) EXPECT_EQ(p & 0xE0, static_cast<Byte>(Octet) & 0xE0);
  }
  TSourceScriptee Zero(std::string(32, '\0'));
  {
    TSourceInstallee Garde(Zero);
    EXPECT_EQ(VersHexa(TirerPositionsLogin().data(), 16), "000102030405060708090a0b0c0d0e0f");
  }
  // Seeded draws.
  class TSourceGraine : public ISourceAleatoire {
   public:
    void Remplir(void* Octets, std::size_t Taille) override {
      for (std::size_t i = 0; i < Taille; ++i) static_cast<Byte*>(Octets)[i] = static_cast<Byte>(Generateur());
    }
    std::mt19937 Generateur{20240917};
  } Graine;
  TSourceInstallee Garde(Graine);
  for (int i = 0; i < 500; ++i) Verifier(TirerPositionsLogin(), "tirage " + std::to_string(i));
}

TEST_F(KvClientTest, FinLoginRevientAuxTramesEnClair) {
  Demarrer([](TOptionsServeurTest&) {});
  ASSERT_TRUE(Connecter());
  ASSERT_EQ(Login("MARTIN", "SOLEIL")->Statut, SC_Accepte);
  Client->Deconnecter(0);
  // Sent enciphered (the server still expects it so), then plain frames.
  ASSERT_TRUE(Serveur->AttendreMessage(CM_FIN_LOGIN, 1000));
  EXPECT_TRUE(EnClair());
  EXPECT_EQ(Client->Tcp()->ParametresCryptage(0).Clef.GetValeur(), "");
  EXPECT_EQ(Serveur->ChiffrementEnvoi(Connexion).Mode, ModeTrameCompressee);
  EXPECT_FALSE(Client->GetIdentite().Definie);
  Serveur->ViderRecus();
  ASSERT_TRUE(Client->Tcp()->DemanderHost(Client->Tcp()->DestinataireServeur()));
  EXPECT_TRUE(Serveur->AttendreMessage(CM_DEMANDER_HOST, 1000));
  // Nothing is kept to reconnect with.
  Serveur->Envoyer(Connexion, CM_RECONNEXION);
  Tourner();
  EXPECT_EQ(Nombre(CM_DEMANDER_IDENTIFICATION), 0u);
  // A new login on the same connection.
  auto R = Login("DURAND", "LUNE2024", "ETABLISSEMENT", "CLE");
  ASSERT_TRUE(R);
  EXPECT_EQ(R->Statut, SC_Accepte);
  EXPECT_EQ(R->IdentEtendu, 2u);
}

TEST_F(KvClientTest, LeClientSimpleGardeSonChiffrementAuDeconnecter) {
  Demarrer([](TOptionsServeurTest&) {});
  Client.reset(Creer<TKvClient>());
  ASSERT_TRUE(Connecter());
  ASSERT_EQ(Login("MARTIN", "SOLEIL")->Statut, SC_Accepte);
  Client->Deconnecter(0);
  ASSERT_TRUE(Serveur->AttendreMessage(CM_FIN_LOGIN, 1000));
  EXPECT_EQ(Client->Tcp()->ParametresCryptage(0).Mode, ModeTrameChiffree);
  EXPECT_FALSE(Client->GetIdentite().Definie);
}

TEST_F(KvClientTest, ReconnexionRejoueLaPoigneeDeMainAvecLesClesGardees) {
  Demarrer([](TOptionsServeurTest&) {});
  ASSERT_TRUE(Connecter());
  ASSERT_EQ(Login("DURAND", "LUNE2024", "ETABLISSEMENT", "CLE")->Statut, SC_Accepte);
  const TypeChaineCourte60 Ancienne = Serveur->ChiffrementEnvoi(Connexion).Clef;
  Serveur->ViderRecus();
  Ecouter();
  ASSERT_TRUE(Serveur->Envoyer(Connexion, CM_RECONNEXION));
  ASSERT_TRUE(Boucle->AttendreQue([&] { return !Reponses.empty(); }, 5000));
  EXPECT_EQ(Reponses[0].Statut, SC_Accepte);
  EXPECT_EQ(Reponses[0].IdentEtendu, 2u);
  for (Cardinal Code : {CM_DEMANDER_IDENTIFICATION, CM_DEMANDER_AUTHENTIFICATION, CM_DEMANDER_LOGIN})
    EXPECT_EQ(Nombre(Code), 1u) << std::hex << Code;
  const TypeChaineCourte60 Nouvelle = Serveur->ChiffrementEnvoi(Connexion).Clef;
  EXPECT_FALSE(Nouvelle == Ancienne);
  EXPECT_TRUE(Client->Tcp()->ParametresCryptage(0).Clef == Nouvelle);
  EXPECT_TRUE(Client->Tcp()->ParametresCryptage(1).Clef == Nouvelle);
}

// The login is announced once the user lists have come, after whatever the
// server sends first; a client freed while it waits for them announces
// nothing and leaves nothing behind; a reconnection asked meanwhile runs its
// handshake to the end and is announced once.
TEST_F(KvClientTest, LoginAnnonceQuandLesListesSontArrivees) {
  enum class TCas { Fin, Liberation, Reconnexion };
  for (TCas Cas : {TCas::Fin, TCas::Liberation, TCas::Reconnexion}) {
    Demarrer([](TOptionsServeurTest&) {});
    ASSERT_TRUE(Connecter());
    std::vector<std::string> Journal;
    Client->OnReponseLogin = [&](TObject*, Cardinal, Cardinal, Byte Statut, Byte) {
      Journal.push_back("login " + std::to_string(Statut));
    };
    Client->SurReceptionMessage = [&](TObject*, const TypeMessageStr& M) {
      Journal.push_back(M.Texte.GetValeur());
      return true;
    };
    // The first reload only: the next ones are answered at once.
    Serveur->DefinirScript(CM_DEMANDER_UTILISATEURS, [&](TServeurTest& S, const TServeurTest::TMessage& M) {
      S.DefinirScript(CM_DEMANDER_UTILISATEURS, nullptr);
      if (Cas == TCas::Liberation) {
        Client.reset();
        return;
      }
      if (Cas == TCas::Reconnexion) S.Envoyer(M.Connexion, CM_RECONNEXION);
      S.EnvoyerMessageTexte(M.Connexion, "avant la fin des listes");
      S.Envoyer(M.Connexion, CM_FIN_ENVOI_INFOS_UTILISATEURS);
    });
    ASSERT_TRUE(Client->Login(0, "MARTIN", "SOLEIL", "", ""));
    Tourner(2000);
    switch (Cas) {
      case TCas::Fin:
        EXPECT_EQ(Journal, (std::vector<std::string>{"avant la fin des listes", "login 0"}));
        EXPECT_EQ(Nombre(CM_DEMANDER_UTILISATEURS), 1u);
        break;
      case TCas::Liberation:
        EXPECT_TRUE(Journal.empty());
        break;
      case TCas::Reconnexion:
        EXPECT_EQ(Journal, (std::vector<std::string>{"avant la fin des listes", "login 0"}));
        EXPECT_EQ(Nombre(CM_DEMANDER_LOGIN), 2u);
        EXPECT_EQ(Nombre(CM_DEMANDER_UTILISATEURS), 2u);
        EXPECT_EQ(Client->GetEtapeLogin(), TKvClient::TEtapeLogin::Aucune);
        break;
    }
    Client.reset();
    Serveur.reset();
  }
}

TEST_F(KvClientTest, TextesDesClesSelonLesParametres) {
  ParametresLogin().DelimiteurOuvrant = "<";
  ParametresLogin().Separateur = "|";
  ParametresLogin().DelimiteurFermant = ">";
  EXPECT_EQ(TexteCleLogin1("A", "B"), "<A|B>");
  EXPECT_EQ(TexteCleLogin2("L1", "P2", "L2", "P1"), "<L1|P2|L2|P1>");
  EXPECT_EQ(NormaliserLogin("  dupont-été  "), "DUPONT-ÉTÉ");
  EXPECT_EQ(NormaliserLogin(std::string(40, 'a')), std::string(32, 'A'));
  EXPECT_EQ(NormaliserMotDePasse("abcdefghijklmnop"), "ABCDEFGHIJKL");

  // Both ends read the settings: the login still works with other
  // delimiters; passwords kept as typed must then be typed alike.
  Demarrer([](TOptionsServeurTest&) {});
  ASSERT_TRUE(Connecter());
  EXPECT_EQ(Login("martin", "soleil")->Statut, SC_Accepte);
  Client->Deconnecter(0);
  ParametresLogin().MotsDePasseEnMajuscules = false;
  EXPECT_EQ(NormaliserMotDePasse("soleil"), "soleil");
  EXPECT_EQ(Login("martin", "soleil")->Statut, SC_AuthentificationRefusee);
  EXPECT_EQ(Login("martin", "SOLEIL")->Statut, SC_Accepte);
}

TEST_F(KvClientTest, VersionDuServeur) {
  const struct {
    const char* Nom;
    std::array<Cardinal, 4> Numeros;
    bool Evenement, EvenementRepond, Acceptee;
  } Cas[] = {
      {"autre build", {11, 0, 1, 77}, false, false, true},
      {"autre release", {11, 0, 2, 5}, false, false, false},
      {"autre mineure", {11, 1, 1, 5}, false, false, false},
      {"l'événement accepte", {12, 0, 0, 0}, true, true, true},
      {"l'événement refuse", {11, 0, 1, 5}, true, false, false},
  };
  for (const auto& c : Cas) {
    Demarrer([&](TOptionsServeurTest& O) {
      for (int i = 0; i < 4; ++i) O.Version.Numeros[i] = c.Numeros[i];
    });
    Client.reset(Creer<TKvClientDonnees>());
    std::optional<TypeVersion> Vue;
    if (c.Evenement)
      Client->OnVerifierVersionServeur = [&](const TypeVersion& V) {
        Vue = V;
        return c.EvenementRepond;
      };
    EXPECT_EQ(Connecter(), c.Acceptee) << c.Nom;
    EXPECT_EQ(Client->TcpActif(), c.Acceptee) << c.Nom;
    if (c.Evenement) {
      ASSERT_TRUE(Vue) << c.Nom;
      EXPECT_EQ(Vue->Numeros[0], c.Numeros[0]);
    }
    if (!c.Acceptee) {
      auto D = Serveur->AttendreMessage(CM_DECONNEXION, 1000);
      ASSERT_TRUE(D) << c.Nom;
      EXPECT_EQ(D->Donnees[0], MDA_VersionRefusee) << c.Nom;
    } else {
      EXPECT_EQ(Client->GetValeurServeur(), Serveur->Host().ValeurConnexion);
    }
    Client.reset();
    Serveur.reset();
  }
}

TEST_F(KvClientTest, ServeurTrouveParUdp) {
  for (bool Automatique : {false, true}) {
    TOptionsServeurTest Options;
    Demarrer(Options);
    {
      TSocket Sonde;
      ASSERT_EQ(CreerSocketUdp(Sonde), 0);
      AutoriserDiffusion(Sonde.Fd());
      const Byte Octet = 0;
      if (EnvoyerVers(Sonde.Fd(), &Octet, 1, AdresseIPv4(htonl(0x7FFFFFFF), htons(Serveur->PortUdp()))) != 1)
        GTEST_SKIP() << "pas de diffusion sur l'interface de bouclage";
    }
    ParametresReseau().AdresseRecherche = "127.255.255.255";
    Client.reset(Creer<TKvClientDonnees>());
    Client->SetConnexionTcpAutomatique(Automatique);
    Client->SetNomApplication("Gradalis");
    Client->SetPortUdpServeur(std::to_string(Serveur->PortUdp()));
    int Changements = 0;
    std::vector<TCommunicationIp*> Decrits;
    Client->SurChangementServeursPresents = [&](TObject* Sender) {
      EXPECT_EQ(Sender, Client.get());
      ++Changements;
    };
    Client->SurReceptionHostServeur = [&](TCommunicationIp* Sender, Cardinal, const TypeEnvoiHostServeur&) {
      Decrits.push_back(Sender);
      return true;
    };
    ASSERT_TRUE(Client->Activer(TKvClientServeur::ActiverUdp));
    if (!Automatique) {
      ASSERT_TRUE(Boucle->AttendreQue([&] { return !Decrits.empty(); }, 3000));
      EXPECT_EQ(Decrits[0], Client->Udp());
      EXPECT_GT(Changements, 0);
      Tourner(100);
      EXPECT_FALSE(Client->TcpActif());
      EXPECT_TRUE(Client->UdpActif());
      EXPECT_EQ(Serveur->DerniereConnexion(), 0u);
    } else {
      // Connected to the TCP port of the description; the TCP description
      // is the only one passed on.
      ASSERT_TRUE(Boucle->AttendreQue([&] { return !Decrits.empty(); }, 3000));
      EXPECT_EQ(Decrits[0], Client->Tcp());
      EXPECT_FALSE(Client->UdpActif());
      EXPECT_EQ(Serveur->DerniereConnexion(), 1u);
      EXPECT_EQ(Client->GetPortTcpServeur(), std::to_string(Serveur->PortTcp()));
      EXPECT_EQ(Client->GetAdresseIpServeur(), "127.0.0.1");
    }
    Client.reset();
    Serveur.reset();
  }
}

TEST_F(KvClientTest, ReglagesDuComposant) {
  Possede<TKvClient> C(Creer<TKvClient>());
  // Unless told otherwise, a client looks for its server on this machine.
  EXPECT_EQ(C->GetAdresseIpServeur(), "127.0.0.1");
  // The ports loaded come back with ReinitialiserPorts, the TCP role too.
  C->SetPortUdpServeur("55000");
  C->SetPortTcpServeur("49200");
  C->Loaded();
  C->SetPortTcpServeur("1");
  C->Udp()->SetPortLocal("7");
  C->Tcp()->SetRole(TCommunicationTcpClient::RoleEcoute);
  C->ReinitialiserPorts();
  EXPECT_EQ(C->GetPortUdpServeur(), "55000");
  EXPECT_EQ(C->GetPortTcpServeur(), "49200");
  EXPECT_EQ(C->Udp()->GetPortLocal(), "0");
  EXPECT_EQ(C->Tcp()->GetRole(), TCommunicationTcpClient::RoleClient);

  // Streams served: kind 1 always, the others in the server's exclusive mode.
  EXPECT_TRUE(C->StreamAutorise({}, 1));
  EXPECT_FALSE(C->StreamAutorise({}, 0));
  C->Tcp()->ChangerModeExclusifServeur(true);
  EXPECT_TRUE(C->StreamAutorise({}, 0));
  C->Tcp()->ChangerModeExclusifServeur(false);

  // Normal mode: no local copy, no client exclusive mode.
  EXPECT_TRUE(C->EstEnModeNormal());
  C->TestCopieLocale = [] { return true; };
  EXPECT_FALSE(C->EstEnModeNormal());
  C->TestCopieLocale = nullptr;
  C->Tcp()->ChangerModeExclusifClient(true);
  EXPECT_FALSE(C->EstEnModeNormal());
  C->Deconnecter(0);  // clears both exclusive-mode flags
  EXPECT_TRUE(C->EstEnModeNormal());

  // The patience window comes from the event.
  EXPECT_FALSE(C->AvecProgression());
  int Demandes = 0;
  C->OnRequeteProgressionAttenteReponse = [&](TObject*, IPtr<IProgression>&) { ++Demandes; };
  EXPECT_TRUE(C->AvecProgression());
  IPtr<IProgression> P;
  C->CreerProgression(P);
  EXPECT_EQ(Demandes, 1);

  // No connection: the identity is kept, nothing is sent.
  EXPECT_FALSE(C->Login(0, "MARTIN", "SOLEIL", "", ""));
  EXPECT_TRUE(C->GetIdentite().Definie);
  // Another connection's identity is not this client's.
  EXPECT_FALSE(C->Login(42, "DURAND", "X", "", ""));
  EXPECT_EQ(C->GetIdentite().Login1.GetValeur(), "MARTIN");

  // The protocol trace window is the interface's.
  int Ouvertures = 0;
  DefinirAfficheurTraceProtocole([&] { ++Ouvertures; });
  C->AfficherTraceProtocole();
  DefinirAfficheurTraceProtocole(nullptr);
  C->AfficherTraceProtocole();
  EXPECT_EQ(Ouvertures, 1);
}

// The login request carries the value of the last accepted description,
// whichever object it came through.
TEST_F(KvClientTest, ValeurDuServeurDeToutHostAccepte) {
  Possede<TKvClient> C(Creer<TKvClient>());
  C->SetConnexionTcpAutomatique(false);
  for (auto [Objet, Valeur] : {std::pair<TCommunicationIp*, Cardinal>{C->Udp(), 0x01020304u},
                               std::pair<TCommunicationIp*, Cardinal>{C->Tcp(), 77u}}) {
    TypeEnvoiHostServeur Host{};
    Host.ValeurConnexion = Valeur;
    C->SurPresenceServeur(Objet, 1, Host);
    EXPECT_EQ(C->GetValeurServeur(), Valeur);
  }
}

// The server side of the handshake refuses what a client cannot prove.
TEST_F(KvClientTest, LeServeurDeTestRefuseUnLoginSansAuthentification) {
  Demarrer([](TOptionsServeurTest&) {});
  ASSERT_TRUE(Connecter());
  // A login request with the right value but no authentication before.
  Byte Demande[TailleDemandeLogin] = {};
  EcrireCardinalLE(Demande, Serveur->Host().ValeurConnexion);
  ASSERT_TRUE(
      Client->Tcp()->EnvoyerOrdre(Client->Tcp()->DestinataireServeur(), CM_DEMANDER_LOGIN, 0, sizeof Demande, Demande));
  // Replies out of step are ignored by the client: nothing is raised.
  Ecouter();
  Tourner();
  EXPECT_TRUE(Reponses.empty());
  EXPECT_FALSE(Serveur->LoginAccepte(Connexion));
  // A sound authentication, then a login request whose value is not the
  // one the server described: refused (status 3).
  Client->SetValeurServeur(Serveur->Host().ValeurConnexion + 1);
  auto R = Login("MARTIN", "SOLEIL");
  ASSERT_TRUE(R);
  EXPECT_EQ(R->Statut, SC_AuthentificationRefusee);
  EXPECT_EQ(R->Resultat, RRL_LoginRefuse);
  EXPECT_FALSE(Serveur->LoginAccepte(Connexion));
  EXPECT_EQ(Nombre(CM_DEMANDER_UTILISATEURS), 0u);  // only an accepted login reloads the users
}

}  // namespace
}  // namespace grd
