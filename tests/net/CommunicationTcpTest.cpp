// The TCP client against a small server on 127.0.0.1 that speaks frames with
// the codec: connection and identification, the host answered in advance,
// the version question, synchronous waits and what ends them, the pending
// output, orders and requests the client refuses, socket errors, keep-alive.
// Every timer runs on the fake clock.
#include "net/CommunicationTcp.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "net/Modules.h"
#include "net/OrdreReseau.h"
#include "net/OrdresException.h"
#include "net/ParametresReseau.h"
#include "net/PortsControles.h"
#include "net/Trames.h"
#include "platform/BoucleEvenements.h"
#include "platform/Format.h"
#include "values/BinaryFormatter.h"
#include "values/CryptageClientServeur.h"
#include "values/Traduction.h"
#include "HorlogeFactice.h"
#include "PortsReseauFactices.h"

namespace grd {
namespace {

using TOctets = std::vector<Byte>;

TOctets Cardinaux(std::initializer_list<Cardinal> Valeurs) {
  TOctets R;
  for (Cardinal v : Valeurs) {
    R.resize(R.size() + 4);
    EcrireCardinalLE(R.data() + R.size() - 4, v);
  }
  return R;
}

TOctets Aleatoires(std::size_t Taille, unsigned Graine) {
  std::mt19937 Gen(Graine);
  TOctets R(Taille);
  for (Byte& b : R) b = static_cast<Byte>(Gen());
  return R;
}

// The server end: accepts connections, cuts the frames it receives into
// messages and sends messages as frames (mode 1).
class TServeurEssai {
 public:
  TServeurEssai() : Cryptage(Creer<TClassCryptageClientServeur>()) {
    Cryptage->SetGenreCryptage(Genre_Cryptage_AES);
    Codec = std::make_unique<TCodecTrames>(*Cryptage);
    Recu = TRefBuffer::Adopter(Creer<TBufferDynamique>());
    EXPECT_EQ(CreerEcoute(Ecoute, Port), 0);
    IdEcoute = BoucleEvenements().Surveiller(Ecoute.Fd(), EvtLecture, [this](int, unsigned) { Accepter(); });
  }
  ~TServeurEssai() {
    if (IdClient) BoucleEvenements().ArreterSurveillance(IdClient);
    BoucleEvenements().ArreterSurveillance(IdEcoute);
  }

  // A listening socket on 127.0.0.1 with a small receive window, so that a
  // client that is not read from soon keeps output pending.
  static int CreerEcoute(TSocket& Socket, Word& PortLie) {
    sockaddr_in Liee{};
    int Erreur = EcouterTcp(Socket, AdresseIPv4(htonl(INADDR_LOOPBACK), 0), 8, &Liee);
    int Petit = 4096;
    setsockopt(Socket.Fd(), SOL_SOCKET, SO_RCVBUF, &Petit, sizeof Petit);
    PortLie = ntohs(Liee.sin_port);
    return Erreur;
  }

  void Accepter() {
    TSocket Nouveau;
    if (AccepterConnexion(Ecoute.Fd(), Nouveau) != 0) return;
    if (IdClient) BoucleEvenements().ArreterSurveillance(IdClient);
    Client = std::move(Nouveau);
    Recu->Vider();
    FinRecue = false;
    IdClient = BoucleEvenements().Surveiller(Client.Fd(), LectureActive ? EvtLecture : 0u,
                                              [this](int, unsigned) { Lire(); });
  }

  void Lire() {
    int Erreur = 0;
    if (!Recu->LireSocket(Client.Fd(), &Erreur)) {
      if (!EstAttente(Erreur)) {
        FinRecue = true;
        BoucleEvenements().ArreterSurveillance(std::exchange(IdClient, 0));
      }
      return;
    }
    TMessageRecu Message;
    while (Codec->LireTrame(*Recu, Message, Parametres)) {
      Messages.push_back(Message);
      if (SurMessage) SurMessage(Messages.back());
    }
  }

  void Envoyer(Cardinal Code, const TOctets& Charge = {}, Cardinal Ident = 7) {
    const TOctets Message = ConstruireMessage(TypeInfosEchange{Ident, TAE_Connexion}, Code, 1, Charge.data(),
                                              static_cast<Cardinal>(Charge.size()));
    TOctets Trame;
    ASSERT_TRUE(Codec->CompresserMessage(Message.data(), Message.size(), Trame));
    std::size_t Fait = 0;
    while (Fait < Trame.size()) {
      ssize_t n = EnvoyerSocket(Client.Fd(), Trame.data() + Fait, Trame.size() - Fait);
      ASSERT_TRUE(n > 0 || EstAttente(n)) << n;
      if (n > 0) Fait += static_cast<std::size_t>(n);
    }
  }
  void EnvoyerIdent(Cardinal Genre, Cardinal Ident) { Envoyer(CM_ENVOYER_IDENT_CONNEXION, Cardinaux({Genre, Ident})); }

  void SuspendreLecture(bool Suspendre) {
    LectureActive = !Suspendre;
    if (IdClient) BoucleEvenements().ModifierSurveillance(IdClient, Suspendre ? 0u : unsigned(EvtLecture));
  }
  void FermerClient() {
    if (IdClient) BoucleEvenements().ArreterSurveillance(std::exchange(IdClient, 0));
    Client.Fermer();
  }

  bool Connecte() const { return Client.Valide(); }
  std::size_t Nombre(Cardinal Code) const {
    std::size_t n = 0;
    for (const TMessageRecu& m : Messages) n += m.Code == Code;
    return n;
  }
  const TMessageRecu* Dernier(Cardinal Code) const {
    for (auto i = Messages.rbegin(); i != Messages.rend(); ++i)
      if (i->Code == Code) return &*i;
    return nullptr;
  }

  Word Port = 0;
  TSocket Client;
  std::vector<TMessageRecu> Messages;
  std::function<void(const TMessageRecu&)> SurMessage;
  bool FinRecue = false;

 private:
  Possede<TClassCryptageClientServeur> Cryptage;
  std::unique_ptr<TCodecTrames> Codec;
  TypeParametresCryptage Parametres;
  TRefBuffer Recu;
  TSocket Ecoute;
  TIdSurveillance IdEcoute = 0;
  TIdSurveillance IdClient = 0;
  bool LectureActive = true;
};

class CommunicationTcp : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModules();
    // Order classes by name: what the client lets the server run.
    InitialiserModuleOrdreReseau();
    InitialiserModuleOrdresException();
    ReinitialiserParametresReseau();
    DefinirHorloge(&Horloge);
    Boucle = CreerBouclePoll();
    DefinirBoucleEvenements(Boucle.get());
    Controles.Installer();
    Serveur = std::make_unique<TServeurEssai>();
    Client.reset(Creer<TCommunicationTcpClient>());
    Client->SetPortServeur(std::to_string(Serveur->Port));
    Client->SurConnexionSocket = [this](TCommunicationIp*, Cardinal, Cardinal) { ++Connexions; };
    Client->SurDeconnexionSocket = [this](TCommunicationIp*, Cardinal, Cardinal) {
      Journal.push_back("deconnexion socket");
    };
  }
  void TearDown() override {
    Client.reset();
    Serveur.reset();
    TServicesControlesFactice::Retirer();
    DefinirBoucleEvenements(nullptr);
    Boucle.reset();
    DefinirHorloge(nullptr);
    ReinitialiserParametresReseau();
  }

  // Runs the loop until Condition holds; false after LimiteMs of the fake
  // clock (nothing here waits for real time).
  bool Attendre(const std::function<bool()>& Condition, std::uint64_t LimiteMs = 10000) {
    return BoucleEvenements().AttendreQue(Condition, LimiteMs);
  }
  void Connecter() {
    ASSERT_TRUE(Client->Activer());
    ASSERT_TRUE(Attendre([this] { return Connexions > 0 && Serveur->Connecte(); }));
  }
  void Identifier(Cardinal Ident = 42) {
    Serveur->EnvoyerIdent(0, Ident);
    ASSERT_TRUE(Attendre([this] { return Serveur->Nombre(CM_ENVOYER_HOST) > 0; }));
  }
  // Answers each message of code Demande with Reponse (once per message).
  void Repondre(Cardinal Demande, Cardinal Reponse, TOctets Charge) {
    Serveur->SurMessage = [this, Demande, Reponse, Charge](const TMessageRecu& m) {
      if (m.Code == Demande) Serveur->Envoyer(Reponse, Charge);
    };
  }

  THorlogeFactice Horloge;
  std::unique_ptr<TBoucleEvenements> Boucle;
  TServicesControlesFactice Controles;
  std::unique_ptr<TServeurEssai> Serveur;
  Possede<TCommunicationTcpClient> Client;
  int Connexions = 0;
  std::vector<std::string> Journal;
};

TEST(CommunicationTcpAdresses, PortsEtAdressesCommeLesTextesLesDonnent) {
  struct TCas {
    const char* Texte;
    bool Valide;
    Word Port;
  };
  for (const TCas& c : {TCas{"49200", true, 49200}, TCas{" 80", true, 80}, TCas{"http", true, 80},
                        TCas{"service-qui-n-existe-pas", false, 0}, TCas{"70000", false, 0},
                        TCas{"-1", false, 0}, TCas{"", false, 0}}) {
    Word Port = 0;
    EXPECT_EQ(TCommunicationTcpClient::ResoudrePortTcp(c.Texte, Port), c.Valide) << c.Texte;
    if (c.Valide) {
      EXPECT_EQ(Port, c.Port) << c.Texte;
    }
  }
  for (const char* Texte : {"127.0.0.1", " 127. 0 .0. 1 ", "127.1", "localhost"}) {
    Cardinal Adresse = 0;
    EXPECT_TRUE(TCommunicationTcpClient::ResoudreAdresseTcp(Texte, Adresse)) << Texte;
    EXPECT_EQ(Adresse, htonl(INADDR_LOOPBACK)) << Texte;
  }
}

// Connected, identified: the host description goes before the server asks,
// messages carry the identifier, and an identical second identification
// changes nothing.
TEST_F(CommunicationTcp, IdentificationEtHoteEnAvance) {
  std::vector<std::pair<Cardinal, Cardinal>> Infos;
  std::vector<Cardinal> Pretes;
  Client->SetAdresseServeur(" 127. 0.0.1 ");
  Client->SurInfoConnexion = [&](TCommunicationTcp*, Cardinal Genre, Cardinal Ident) {
    Infos.emplace_back(Genre, Ident);
  };
  Client->SurCommunicationPrete = [&](TCommunicationTcp*, Cardinal Ident) { Pretes.push_back(Ident); };
  Client->RemplirHostClient = [](TCommunicationIp*, Cardinal, TypeEnvoiHostClient& Host) {
    Host.GenreApplication = GP_Client;
    Host.NomMachine = "POSTE";
  };
  Connecter();
  EXPECT_EQ(Client->IdentConnexion(), 0u);
  Identifier(42);
  EXPECT_EQ(Client->IdentConnexion(), 42u);
  const TMessageRecu* Host = Serveur->Dernier(CM_ENVOYER_HOST);
  ASSERT_EQ(Host->Donnees.size(), TailleEnvoiHostClient);
  EXPECT_EQ(Host->Donnees[0], GP_Client);
  EXPECT_EQ(TypeEnvoiHostClient::LireOctets(Host->Donnees.data()).NomMachine.GetValeur(), "POSTE");
  EXPECT_EQ(Host->Origine, (TypeInfosEchange{42, TAE_Connexion}));

  Serveur->EnvoyerIdent(0, 42);   // the same again: nothing
  Serveur->EnvoyerIdent(5, 77);   // a relayed connection: notices only
  ASSERT_TRUE(Attendre([&] { return Infos.size() == 2; }));
  Serveur->Envoyer(CM_DEMANDER_HOST);  // asked: answered
  ASSERT_TRUE(Attendre([&] { return Serveur->Nombre(CM_ENVOYER_HOST) == 2; }));
  EXPECT_EQ(Infos, (std::vector<std::pair<Cardinal, Cardinal>>{{0, 42}, {5, 77}}));
  EXPECT_EQ(Pretes, (std::vector<Cardinal>{42, 77}));
  EXPECT_EQ(Client->IdentConnexion(), 42u);
  EXPECT_EQ(Serveur->Nombre(CM_DEMANDER_INFOS_VERSION), 0u);  // no version check set
}

TypeVersion VersionServeur() {
  TypeVersion V;
  V.Nom = "Gradalis";
  V.Numeros[0] = 11;
  V.Numeros[2] = 1;
  V.Numeros[3] = 5;
  return V;
}

TOctets OctetsVersion(const TypeVersion& V) {
  TOctets R(TypeVersion::TailleOctets);
  V.EcrireOctets(R.data());
  return R;
}

// The version is asked once, with the wait window shown meanwhile; refused,
// the client leaves with cause 5; not answered, it counts as zero after 180 s.
TEST_F(CommunicationTcp, QuestionDeVersion) {
  std::vector<TypeVersion> Vues;
  bool Accepter = true;
  Client->SurVerificationVersion = [&](const TypeVersion& V) {
    Vues.push_back(V);
    return Accepter;
  };
  Repondre(CM_DEMANDER_INFOS_VERSION, CM_ENVOYER_INFOS_VERSION, OctetsVersion(VersionServeur()));
  Connecter();
  Identifier(1);
  ASSERT_TRUE(Attendre([&] { return Vues.size() == 1; }));
  EXPECT_EQ(OctetsVersion(Vues[0]), OctetsVersion(VersionServeur()));
  ASSERT_EQ(Controles.Patiences2.size(), 1u);
  EXPECT_EQ(Controles.Patiences2[0]->Texte, TraduireCle("CommunicationTcpRecuperationVersion"));
  EXPECT_FALSE(TraduireCle("CommunicationTcpRecuperationVersion").empty());
  EXPECT_FALSE(Controles.Patiences2[0]->Visible);

  // A new identifier: checked again, from the version already known.
  Accepter = false;
  Serveur->EnvoyerIdent(0, 2);
  ASSERT_TRUE(Attendre([&] { return Serveur->FinRecue; }));
  EXPECT_EQ(Vues.size(), 2u);
  EXPECT_EQ(Serveur->Nombre(CM_DEMANDER_INFOS_VERSION), 1u);
  const TMessageRecu* Adieu = Serveur->Dernier(CM_DECONNEXION);
  ASSERT_NE(Adieu, nullptr);
  EXPECT_EQ(Adieu->Donnees[0], MDA_VersionRefusee);
  EXPECT_FALSE(Client->GetActif());
  EXPECT_FALSE(Controles.Patiences2[1]->Visible);
}

TEST_F(CommunicationTcp, VersionSansReponseComptePourZeroApresLeDelai) {
  std::vector<TypeVersion> Vues;
  Client->SurVerificationVersion = [&](const TypeVersion& V) {
    Vues.push_back(V);
    return true;
  };
  Connecter();
  const UInt64 Debut = Horloge.NombreTicks();
  Identifier(1);
  ASSERT_TRUE(Attendre([&] { return !Vues.empty(); }, 400000));
  EXPECT_GE(Horloge.NombreTicks() - Debut, 180000u);
  EXPECT_LT(Horloge.NombreTicks() - Debut, 190000u);
  EXPECT_EQ(OctetsVersion(Vues[0]), OctetsVersion(TypeVersion()));
  EXPECT_TRUE(Client->GetActif());
  EXPECT_FALSE(Controles.Patiences2.at(0)->Visible);
}

// What each answer releases a wait with, and what the requests return.
TEST_F(CommunicationTcp, LesReponsesLiberentLAttente) {
  std::vector<std::tuple<Cardinal, Byte, Cardinal>> Notices;
  Client->SurReponseOrdreUtilisateur = [&](TCommunicationTcp*, Cardinal Ident, Byte Resultat, Cardinal Objet) {
    Notices.emplace_back(Ident, Resultat, Objet);
  };
  Connecter();
  Identifier(42);

  TOctets Accord = {1};
  Accord.resize(5);
  EcrireCardinalLE(Accord.data() + 1, 99);
  Repondre(CM_CREER_UTILISATEUR, CM_REPONDRE_ORDRE_UTIL, Accord);
  TypeLoginCrypte Login;
  Login.SetValeur("DUPONT");
  Cardinal Objet = 0;
  EXPECT_TRUE(Client->CreerUtilisateur(0, Login, true, &Objet));
  EXPECT_EQ(Objet, 99u);
  EXPECT_EQ(Notices, (std::vector<std::tuple<Cardinal, Byte, Cardinal>>{{7, 1, 99}}));
  const TMessageRecu* Demande = Serveur->Dernier(CM_CREER_UTILISATEUR);
  EXPECT_EQ(Demande->Donnees, TOctets(std::begin(Login.Octets), std::end(Login.Octets)));
  EXPECT_EQ(Demande->Origine, (TypeInfosEchange{42, TAE_Connexion}));

  Repondre(CM_SUPPRIMER_GROUPE_UTILISATEURS, CM_REPONDRE_ORDRE_UTIL, TOctets(5, 0));
  EXPECT_FALSE(Client->SupprimerGroupeUtilisateurs(0, 3, true));  // result byte 0
  EXPECT_EQ(Serveur->Dernier(CM_SUPPRIMER_GROUPE_UTILISATEURS)->Donnees, Cardinaux({3}));

  // An answer byte 0: the wait ends positively, the request answers false.
  Repondre(CM_DEMANDER_TRAITEMENT_LONG, CM_REPONDRE_TRAITEMENT_LONG, {0});
  EXPECT_FALSE(Client->DemanderTraitementLong(true, "Calcul"));
  EXPECT_EQ(Serveur->Dernier(CM_DEMANDER_TRAITEMENT_LONG)->Donnees.size(), 403u);
  EXPECT_TRUE(Client->EnvoyerEtAttendre(Client->DestinataireServeur(), CM_DEMANDER_TRAITEMENT_LONG, 0, 0));
  EXPECT_EQ(Client->ReponseTraitementLong(), 0);
  Repondre(CM_DEMANDER_TRAITEMENT_LONG, CM_REPONDRE_TRAITEMENT_LONG, {1});
  EXPECT_TRUE(Client->DemanderTraitementLong(false, ""));

  // Without waiting: true once sent.
  Serveur->SurMessage = nullptr;
  EXPECT_TRUE(Client->SupprimerUtilisateur(0, 5, false));
  EXPECT_FALSE(Client->AttenteEnCours());
}

TEST_F(CommunicationTcp, UneAttenteFinitALaFermetureOuALaLimite) {
  EXPECT_FALSE(Client->DemanderUtilisateurs(0));  // no connection: nothing to wait for
  Connecter();
  Identifier();

  ParametresReseau().DelaiMaximalAttente = 5000;
  const UInt64 Debut = Horloge.NombreTicks();
  EXPECT_FALSE(Client->DemanderProfilsServeur(0));
  EXPECT_GE(Horloge.NombreTicks() - Debut, 5000u);
  EXPECT_LT(Horloge.NombreTicks() - Debut, 60000u);
  EXPECT_TRUE(Client->GetActif());

  ParametresReseau().DelaiMaximalAttente = 0;
  Serveur->SurMessage = [this](const TMessageRecu& m) {
    if (m.Code == CM_DEMANDER_UTILISATEURS) Serveur->FermerClient();
  };
  EXPECT_FALSE(Client->DemanderUtilisateurs(0));
  EXPECT_FALSE(Client->GetActif());
  EXPECT_EQ(Journal, std::vector<std::string>{"deconnexion socket"});
}

// A second wait started while one runs (here from a notice dispatched by the
// first one's loop) is sent only once the first has its answer.
TEST_F(CommunicationTcp, UneSecondeAttenteAttendLaPremiere) {
  Connecter();
  Identifier();
  bool SecondeFinie = false;
  bool SecondeResultat = false;
  std::size_t ProfilsDemandesAvantLiberation = 99;
  Client->TraiterDebutRequete = [&](TCommunicationTcp*, Cardinal) {
    SecondeResultat = Client->DemanderProfilsServeur(0);
    SecondeFinie = true;
  };
  Serveur->SurMessage = [&](const TMessageRecu& m) {
    if (m.Code == CM_DEMANDER_UTILISATEURS) {
      Serveur->Envoyer(CM_DEBUT_REQUETE);
      // Lets the client take the notice before the first answer comes.
      BoucleEvenements().Poster([&] {
        BoucleEvenements().Poster([&] {
          ProfilsDemandesAvantLiberation = Serveur->Nombre(CM_DEMANDER_PROFILS_SRV);
          Serveur->Envoyer(CM_FIN_ENVOI_INFOS_UTILISATEURS);
          Serveur->Envoyer(CM_REPONDRE_ORDRE_UTIL, {1, 0, 0, 0, 0});
        });
      });
    } else if (m.Code == CM_DEMANDER_PROFILS_SRV) {
      Serveur->Envoyer(CM_REPONDRE_ORDRE_UTIL, {1, 0, 0, 0, 0});
    }
  };
  EXPECT_TRUE(Client->DemanderUtilisateurs(0));
  EXPECT_TRUE(SecondeFinie);
  EXPECT_TRUE(SecondeResultat);
  EXPECT_EQ(ProfilsDemandesAvantLiberation, 0u);
  EXPECT_EQ(Serveur->Nombre(CM_DEMANDER_PROFILS_SRV), 1u);
}

// Messages received before the server closes are still handled, the
// goodbye first; then the connection ends.
TEST_F(CommunicationTcp, LesMessagesPrecedantLaFermetureSontTraites) {
  Client->OnChangementTraitementLongEnCours = [&](TCommunicationTcp*, bool EnCours, TypeGenreProcess Genre,
                                                  Cardinal Ident) {
    Journal.push_back(Format("traitement long %d %d %d", {int(EnCours), int(Genre), int(Ident)}));
  };
  Client->OnDeconnexionApplicatif = [&](TCommunicationTcp*, Cardinal Ident, TypeModeDeconnexionApplicatif Cause,
                                        TDateTime) { Journal.push_back(Format("adieu %d %d", {int(Ident), int(Cause)})); };
  Connecter();
  Identifier();
  TOctets Long(403, 0);
  Long[0] = 1;
  Serveur->Envoyer(CM_TRAITEMENT_LONG_MODIFIE, Long);
  Serveur->Envoyer(CM_TRAITEMENT_LONG_MODIFIE, Long);  // unchanged: no notice
  TOctets Adieu(16, 0);
  Adieu[0] = 2;
  Serveur->Envoyer(CM_DECONNEXION, Adieu);
  Serveur->FermerClient();
  ASSERT_TRUE(Attendre([&] { return !Client->GetActif(); }));
  EXPECT_EQ(Journal, (std::vector<std::string>{"traitement long 1 2 7", "adieu 7 2", "deconnexion socket"}));
  EXPECT_TRUE(Client->TraitementLongServeur());  // kept through the deactivation
}

// What the socket does not take waits, in order, and leaves on the write
// notices; too much of it drops the connection without notice.
TEST_F(CommunicationTcp, SortieEnAttente) {
  // How soon the kernel moves bulk data on loopback is its own affair (window
  // updates, delayed acknowledgements): the fake clock must not jump to the
  // waits' limits while it does.
  Horloge.SautAutomatique = false;
  Connecter();
  Identifier();
  Serveur->SuspendreLecture(true);
  std::vector<TOctets> Envoyes;
  for (unsigned i = 0; i < 200 && Client->TailleEnAttente() == 0; ++i) {
    Envoyes.push_back(Aleatoires(64 * 1024, i));
    ASSERT_TRUE(Client->RepondreRequete(Client->DestinataireServeur(), Envoyes.back().data(),
                                        static_cast<Cardinal>(Envoyes.back().size())));
  }
  ASSERT_GT(Client->TailleEnAttente(), 0u);
  for (unsigned i = 0; i < 3; ++i) {  // appended behind the pending bytes
    Envoyes.push_back(Aleatoires(1000 + i, 1000 + i));
    Client->RepondreRequete(Client->DestinataireServeur(), Envoyes.back().data(),
                            static_cast<Cardinal>(Envoyes.back().size()));
  }
  Serveur->SuspendreLecture(false);
  ASSERT_TRUE(Attendre([&] { return Serveur->Nombre(CM_REPONDRE_REQUETE) == Envoyes.size(); }));
  std::vector<TOctets> Recus;
  for (const TMessageRecu& m : Serveur->Messages)
    if (m.Code == CM_REPONDRE_REQUETE) Recus.push_back(m.Donnees);
  EXPECT_TRUE(Recus == Envoyes);
  EXPECT_EQ(Client->TailleEnAttente(), 0u);

  ParametresReseau().TailleMaximaleEnAttente = 256 * 1024;
  Serveur->SuspendreLecture(true);
  for (unsigned i = 0; i < 200 && Client->GetActif(); ++i) {
    const TOctets Bloc = Aleatoires(64 * 1024, 5000 + i);
    Client->RepondreRequete(Client->DestinataireServeur(), Bloc.data(), static_cast<Cardinal>(Bloc.size()));
    BoucleEvenements().ExecuterUneFois(false);
  }
  EXPECT_FALSE(Client->GetActif());
  Serveur->SuspendreLecture(false);
  ASSERT_TRUE(Attendre([&] { return Serveur->FinRecue; }));
  EXPECT_EQ(Serveur->Nombre(CM_DECONNEXION), 0u);
  EXPECT_TRUE(Journal.empty());
}

// Orders the server may not have a client run are refused: an exception
// order goes back when the sender waits for an answer (or the order cannot
// be read); allowed ones reach ExecuterOrdreReseau untouched.
TEST_F(CommunicationTcp, OrdresRefusesEtAutorises) {
  std::vector<std::string> Executes;
  Client->ExecuterOrdreReseau = [&](TCommunicationTcp*, const TypeInfosEchange&, const std::string& Nom, Cardinal,
                                    const Byte*, Cardinal Taille) {
    Executes.push_back(Nom + "/" + std::to_string(Taille));
  };
  Connecter();
  Identifier();
  auto EnvoyerOrdre = [&](const std::string& Classe, const TOctets& Corps) {
    Serveur->Envoyer(CM_ENVOYER_OrdreReseau, ConstruireEnteteOrdreReseau(TypeInfosEchange{42, TAE_Connexion}, Classe,
                                                                         0, Corps.data(),
                                                                         static_cast<Cardinal>(Corps.size())));
  };
  auto Sonder = [&] {  // a request answered: everything before it was handled
    const std::size_t Avant = Serveur->Nombre(CM_REPONDRE_REQUETE);
    Client->SurTraitementRequeteAutorise = [](TCommunicationTcp*, Cardinal, Cardinal) { return false; };
    Serveur->Envoyer(CM_ENVOYER_REQUETE, ConstruireEnteteRequete(TypeInfosEchange{42, TAE_Connexion}, 1, 0, nullptr, 0));
    ASSERT_TRUE(Attendre([&] { return Serveur->Nombre(CM_REPONDRE_REQUETE) > Avant; }));
  };

  EnvoyerOrdre("TOrdreInconnu", {1, 2, 3});  // unreadable: answered
  Sonder();
  const TMessageRecu* Reponse = Serveur->Dernier(CM_REPONDRE_OrdreReseau);
  ASSERT_NE(Reponse, nullptr);
  TEnteteReponseOrdreReseau Entete;
  ASSERT_TRUE(LireEnteteReponseOrdreReseau(Reponse->Donnees.data(), static_cast<Cardinal>(Reponse->Donnees.size()),
                                           Entete));
  EXPECT_EQ(Entete.NomClasse.GetValeur(), "TOrdreDeclencherException");
  EXPECT_GT(Entete.Taille, 0u);

  // A readable order that expects nothing: refused silently.
  TOctets Corps;
  {
    auto* Flux = Creer<TMemoryStream>();
    IPtr<IFormatter> Formatter(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
    TOrdreDeclencherException* Ordre = Creer<TOrdreDeclencherException>(nullptr, nullptr);
    ASSERT_FALSE(Ordre->GetAttendReponse());
    Formatter->EcrireObjet(Ordre, FormatDe<TFSModeRequete>());
    Ordre->Liberer();
    Corps.assign(Flux->Octets().begin(), Flux->Octets().end());
  }
  EnvoyerOrdre("TOrdreDeclencherException", Corps);
  Sonder();
  EXPECT_EQ(Serveur->Nombre(CM_REPONDRE_OrdreReseau), 1u);

  EnvoyerOrdre("TNotificationsReseau", {9, 9});  // a group of notifications: allowed
  Sonder();
  EXPECT_EQ(Executes, std::vector<std::string>{"TNotificationsReseau/2"});
  Client->SurTraitementOrdreReseauAutorise = [](TCommunicationTcp*, Cardinal, const std::string&, Cardinal) {
    return false;
  };
  EnvoyerOrdre("TNotificationsReseau", {9, 9});  // the component may refuse it too
  Sonder();
  EXPECT_EQ(Executes.size(), 1u);
  EXPECT_EQ(Serveur->Nombre(CM_REPONDRE_OrdreReseau), 2u);
}

TEST_F(CommunicationTcp, RequetesRefuseesEtExecutees) {
  std::vector<std::tuple<Cardinal, Cardinal, Cardinal, TOctets>> Executees;
  Client->ExecuterRequete = [&](TCommunicationTcp*, Cardinal Ident, Cardinal Requete, Cardinal Valeur,
                                const Byte* Donnees, Cardinal Taille) {
    Executees.emplace_back(Ident, Requete, Valeur, TOctets(Donnees, Donnees + Taille));
  };
  Connecter();
  Identifier();
  const TOctets Parametres = {4, 5, 6};
  Serveur->Envoyer(CM_ENVOYER_REQUETE,
                   ConstruireEnteteRequete(TypeInfosEchange{42, TAE_Connexion}, 0x33, 8, Parametres.data(), 3));
  ASSERT_TRUE(Attendre([&] { return !Executees.empty(); }));
  EXPECT_EQ(Executees[0], std::make_tuple(Cardinal(7), Cardinal(0x33), Cardinal(8), Parametres));

  Client->SurTraitementRequeteAutorise = [](TCommunicationTcp*, Cardinal, Cardinal Requete) {
    return Requete != 0x34;
  };
  Serveur->Envoyer(CM_ENVOYER_REQUETE, ConstruireEnteteRequete(TypeInfosEchange{42, TAE_Connexion}, 0x34, 0, nullptr, 0));
  ASSERT_TRUE(Attendre([&] { return Serveur->Nombre(CM_REPONDRE_REQUETE) == 1; }));
  EXPECT_EQ(Serveur->Dernier(CM_REPONDRE_REQUETE)->Donnees, TOctets{0});
  EXPECT_EQ(Executees.size(), 1u);
}

// A refused connection: the message of the socket error, then the
// disconnection path. A handler of socket errors silences the message, and
// an error while closing shows nothing.
TEST_F(CommunicationTcp, ErreursDuSocket) {
  TSocket Ferme;
  Word PortFerme = 0;
  ASSERT_EQ(TServeurEssai::CreerEcoute(Ferme, PortFerme), 0);
  Ferme.Fermer();
  Client->SetPortServeur(std::to_string(PortFerme));
  ASSERT_TRUE(Client->Activer());
  ASSERT_TRUE(Attendre([&] { return !Client->GetActif(); }));
  ASSERT_EQ(Controles.MessagesDifferes.size(), 1u);
  const std::string Attendu = Format(TraduireCle("CommunicationTcpErreurReseau"),
                                     {TraduireCle("CommunicationTcpConnexionImpossible"),
                                      "127.0.0.1:" + std::to_string(PortFerme)}) +
                              "\n" + TraduireCle("CommunicationTcpVerifierParametres");
  EXPECT_EQ(Controles.MessagesDifferes[0].Texte, Attendu);
  EXPECT_NE(Attendu.find("Connexion impossible"), std::string::npos);
  EXPECT_EQ(Controles.MessagesDifferes[0].Delai, 5000);
  EXPECT_EQ(Journal, std::vector<std::string>{"deconnexion socket"});
  EXPECT_EQ(Client->GetCodeErreur(), 0);

  std::vector<TEvenementErreurSocket> Gerees;
  Client->SurErreurSocket = [&](TCommunicationTcp*, TEvenementErreurSocket Evenement, Integer&) {
    Gerees.push_back(Evenement);
  };
  ASSERT_TRUE(Client->Activer());
  ASSERT_TRUE(Attendre([&] { return !Client->GetActif(); }));
  EXPECT_EQ(Gerees, std::vector<TEvenementErreurSocket>{EES_Connexion});
  EXPECT_NE(Client->GetCodeErreur(), 0);  // left to the handler
  Client->SurErreurSocket = nullptr;
  Client->ErreurSocket(EES_Deconnexion, ECONNRESET);
  EXPECT_EQ(Controles.MessagesDifferes.size(), 1u);
  for (int e = 0; e <= 7; ++e)
    EXPECT_FALSE(TCommunicationTcp::TexteEvenementErreur(static_cast<TEvenementErreurSocket>(e)).empty());
  EXPECT_EQ(TCommunicationTcp::TexteEvenementErreur(EES_Recherche), TraduireCle("CommunicationTcpErreurInconnue"));
}

TEST_F(CommunicationTcp, MaintienDeLaConnexionApresSoixanteSecondes) {
  Connecter();
  Identifier();
  // Off: nothing is sent however long the silence.
  const std::size_t Avant = Serveur->Messages.size();
  EXPECT_FALSE(Attendre([] { return false; }, 200000));
  EXPECT_EQ(Serveur->Messages.size(), Avant);

  Client->SetKeepSocketTcpAlive(true);
  UInt64 Debut = Horloge.NombreTicks();
  ASSERT_TRUE(Attendre([&] { return Serveur->Nombre(CM_MAINTIEN_CONNEXION) == 1; }, 200000));
  EXPECT_EQ(Horloge.NombreTicks() - Debut, 60000u);
  EXPECT_TRUE(Serveur->Dernier(CM_MAINTIEN_CONNEXION)->Donnees.empty());
  // Traffic puts the next one off.
  Horloge.Avancer(30000);
  Serveur->Envoyer(CM_REPONSE_HTTP_VIDE);
  Debut = Horloge.NombreTicks();
  ASSERT_TRUE(Attendre([&] { return Serveur->Nombre(CM_MAINTIEN_CONNEXION) == 2; }, 200000));
  EXPECT_EQ(Horloge.NombreTicks() - Debut, 60000u);
}

// Deactivating with a cause: the notice leaves, then the end of stream; the
// cipher records go back to mode 1 and the flags are cleared, but for the
// server's long processing.
TEST_F(CommunicationTcp, DesactivationAvecPreavis) {
  Connecter();
  Identifier();
  Client->ParametresCryptage(1).Mode = ModeTrameChiffree;
  Client->ChangerModeExclusifClient(true);
  Client->ChangerVerrouClient(true);
  Client->ChangerTraitementLongClient(true);
  Client->ChangerModeExclusifServeur(true);
  Client->ChangerVerrouServeur(true);
  Client->ChangerTraitementLongServeur(true);
  EXPECT_TRUE(Client->Desactiver(MDA_Depart));
  ASSERT_TRUE(Attendre([&] { return Serveur->FinRecue; }));
  const TMessageRecu* Adieu = Serveur->Dernier(CM_DECONNEXION);
  ASSERT_NE(Adieu, nullptr);
  EXPECT_EQ(Adieu->Donnees, (TOctets{MDA_Depart, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Adieu->Origine, (TypeInfosEchange{42, TAE_Connexion}));
  EXPECT_EQ(Client->ParametresCryptage(0).Mode, ModeTrameCompressee);
  EXPECT_EQ(Client->ParametresCryptage(1).Mode, ModeTrameCompressee);
  EXPECT_FALSE(Client->ModeExclusifClient() || Client->VerrouClient() || Client->TraitementLongClient());
  EXPECT_FALSE(Client->ModeExclusifServeur() || Client->VerrouServeur());
  EXPECT_TRUE(Client->TraitementLongServeur());
  EXPECT_TRUE(Journal.empty());  // our own close is no disconnection by the peer

  // The next activation starts anew.
  Connexions = 0;
  Connecter();
  EXPECT_EQ(Client->IdentConnexion(), 0u);
}

// Role 1: one client at a time on the local port.
TEST_F(CommunicationTcp, EcouteUnClientALaFois) {
  Client->SetRole(TCommunicationTcpClient::RoleEcoute);
  Client->SetAdresseLocale("127.0.0.1");
  Client->SetPortLocal("0");
  ASSERT_TRUE(Client->Activer());
  ASSERT_NE(Client->PortEcoute(), 0);
  const sockaddr_in Adresse = AdresseIPv4(htonl(INADDR_LOOPBACK), htons(Client->PortEcoute()));
  TSocket Premier, Second;
  ASSERT_EQ(CreerSocketTcp(Premier), 0);
  ASSERT_EQ(CreerSocketTcp(Second), 0);
  ConnecterSocket(Premier.Fd(), Adresse);
  ASSERT_TRUE(Attendre([&] { return Connexions == 1; }));
  ConnecterSocket(Second.Fd(), Adresse);
  Byte Octet;
  ASSERT_TRUE(Attendre([&] { return RecevoirSocket(Second.Fd(), &Octet, 1) == 0; }));  // closed at once
  EXPECT_EQ(Connexions, 1);

  ASSERT_TRUE(Client->EnvoyerIdentConnexion(9, 0, 9));
  TRefBuffer Recu = TRefBuffer::Adopter(Creer<TBufferDynamique>());
  ASSERT_TRUE(Attendre([&] { return Recu->LireSocket(Premier.Fd()); }));
  Possede<TClassCryptageClientServeur> Cryptage(Creer<TClassCryptageClientServeur>());
  TCodecTrames Codec(*Cryptage);
  TMessageRecu Message;
  ASSERT_TRUE(Codec.LireTrame(*Recu, Message, TypeParametresCryptage()));
  EXPECT_EQ(Message.Code, CM_ENVOYER_IDENT_CONNEXION);
  EXPECT_EQ(Message.Donnees, Cardinaux({0, 9}));
}

}  // namespace
}  // namespace grd
