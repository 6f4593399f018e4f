// What a logged-in client keeps current: the user lists (reload with
// confirmation and pruning, user-base orders), the modification orders held
// back during a base download and replayed in order (with the cap), the
// exclusive-mode flags, and the client connection of the user base. Messages
// are handed to the handlers the unit declares on the TCP object; the user
// list reload runs against the loopback test server.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServeurTest.h"
#include "framework/RamasseMiettes.h"
#include "net/KvClient.h"
#include "net/KvClientUtilisateurs.h"
#include "net/Modules.h"
#include "net/ParametresReseau.h"
#include "platform/BoucleEvenements.h"
#include "values/PortsApplication.h"
#include "values/PortsMoteur.h"
#include "HorlogeFactice.h"
#include "PortsReseauFactices.h"

namespace grd {
namespace {

using Octets = std::vector<Byte>;

void EcrireCardinal(Octets& o, std::size_t Position, Cardinal Valeur) {
  for (int i = 0; i < 4; ++i) o[Position + i] = static_cast<Byte>(Valeur >> (8 * i));
}

// A record of a list: its number first, then Remplissage.
Octets Enregistrement(std::size_t Taille, Cardinal Numero, Byte Remplissage) {
  Octets o(Taille, Remplissage);
  EcrireCardinal(o, 0, Numero);
  return o;
}

// A user-base order: action, list, number, then the record.
Octets OrdreUtil(Byte Action, Integer Liste, Cardinal Numero, const Octets& Donnees = {}) {
  Octets o(TailleEnteteOrdreModifUtil, 0);
  o[0] = Action;
  EcrireCardinal(o, 1, static_cast<Cardinal>(Liste));
  EcrireCardinal(o, 5, Numero);
  o.insert(o.end(), Donnees.begin(), Donnees.end());
  return o;
}

// A modification command of the engine, as the server has clients run it.
class TCommandeRetenueEssai : public TNotificationReseau, public virtual ICommandeModification {
  GRD_CLASSE_EN_LIGNE(TCommandeRetenueEssai, TNotificationReseau)
  GRD_INTERFACES(TNotificationReseau, ICommandeModification)
 public:
  using TNotificationReseau::TNotificationReseau;
  TResultat* Traiter() override {
    Journal->push_back(Nom);
    if (Echouer) throw std::runtime_error("échec");
    return nullptr;
  }
  std::vector<std::string>* Journal = nullptr;
  std::string Nom;
  bool Echouer = false;
};

class KvClientUtilisateursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModules();
    DefinirHorloge(&Horloge);
    DefinirBoucleEvenements(Boucle.get());
    DefinirBaseUtilisateurs(&Base);
    // The program's version: one the test server's description is accepted by.
    DefinirLecteurVersionApplication([](TypeVersion& V) { V = TOptionsServeurTest::VersionParDefaut(); });
    Client.reset(Creer<TKvClientDonnees>());
    U = &Client->Utilisateurs();
    U->TraiterOrdreModif = [this](TObject*, const Byte* d, Cardinal n) { Modifs.emplace_back(d, d + n); };
  }
  void TearDown() override {
    U = nullptr;
    Client.reset();
    Serveur.reset();
    DefinirEffacementMotDePasseUtilisateur(nullptr);
    DefinirChangementsUtilisateurs(nullptr, nullptr);
    DefinirBaseUtilisateurs(nullptr);
    DefinirLecteurVersionApplication(nullptr);
    DefinirBoucleEvenements(nullptr);
    DefinirHorloge(nullptr);
    ReinitialiserParametresReseau();
    TSingletonRamasseMiettes::Collecter();
  }
  // Hands a message to the handler declared for its kind, as the dispatcher
  // does once the size was checked against the declared bounds.
  bool Recevoir(Cardinal Code, const Octets& Donnees) {
    TCommunicationTcpClient* T = Client->Tcp();
    EXPECT_TRUE(T->OrdreDeclare(Code));
    const TypeOrdreReseau& O = *T->OrdreCourant();
    const auto n = static_cast<Cardinal>(Donnees.size());
    if (n < O.Minimum || n > O.Maximum) return false;
    O.Gestionnaire(T, TypeInfosEchange{7, TAE_Connexion}, n, Donnees.data());
    return true;
  }
  TCommandeRetenueEssai* Commande(const std::string& Nom, bool Echouer = false) {
    auto* C = Creer<TCommandeRetenueEssai>(nullptr);
    C->Journal = &Journal;
    C->Nom = Nom;
    C->Echouer = Echouer;
    return C;
  }
  void Demarrer() {
    TOptionsServeurTest Options;
    Options.AvecUdp = false;
    Options.Enregistrer = true;  // the tests read what was received
    Serveur = std::make_unique<TServeurTest>(*Boucle, Options);
    Serveur->Demarrer();
  }
  // True once the server's description was accepted.
  bool Connecter() {
    bool Decrit = false;
    Client->SurReceptionHostServeur = [&](TCommunicationIp*, Cardinal, const TypeEnvoiHostServeur&) {
      Decrit = true;
      return true;
    };
    Client->Connecter("127.0.0.1", std::to_string(Serveur->PortTcp()));
    Boucle->AttendreQue([&] { return Decrit || !Client->TcpActif(); }, 5000);
    Client->SurReceptionHostServeur = nullptr;
    return Decrit;
  }
  TListeUtilisateursLocaleFactice& Liste(TypeListeUtilisateurs L) { return Base.ListeFactice(L); }

  THorlogeFactice Horloge;
  std::unique_ptr<TBoucleEvenements> Boucle = CreerBouclePoll();
  TBaseUtilisateursFactice Base;
  std::unique_ptr<TServeurTest> Serveur;
  Possede<TKvClientDonnees> Client;
  TKvClientUtilisateurs* U = nullptr;  // the client's own
  std::vector<Octets> Modifs;
  std::vector<std::string> Journal;
};

// ---- User lists

TEST_F(KvClientUtilisateursTest, ReloadConfirmsKnownUsersTakesTheirFieldsAndPrunesTheRest) {
  auto& Utilisateurs = Liste(TypeListeUtilisateurs::Utilisateurs);
  auto& Groupes = Liste(TypeListeUtilisateurs::GroupesUtilisateurs);
  auto& Affectations = Liste(TypeListeUtilisateurs::Affectations);
  Utilisateurs.Ajouter(Enregistrement(TailleEnregistrementUtilisateur, 1, 0xAA));
  Utilisateurs.Ajouter(Enregistrement(TailleEnregistrementUtilisateur, 2, 0xAA));  // deleted on the server
  Groupes.Ajouter(Enregistrement(TailleEnregistrementGroupeUtilisateurs, 10, 0xAA));
  Affectations.Ajouter(Enregistrement(TailleEnregistrementAffectation, 30, 0xAA));

  Demarrer();
  Serveur->DefinirScript(CM_DEMANDER_UTILISATEURS, [](TServeurTest& S, const TServeurTest::TMessage& M) {
    const Octets U1 = Enregistrement(TailleEnregistrementUtilisateur, 1, 0xBB);
    const Octets U3 = Enregistrement(TailleEnregistrementUtilisateur, 3, 0xBB);
    const Octets G = Enregistrement(TailleEnregistrementGroupeUtilisateurs, 10, 0xBB);
    const Octets A = Enregistrement(TailleEnregistrementAffectation, 31, 0xBB);
    S.Envoyer(M.Connexion, CM_ENVOYER_UTILISATEUR, U1);
    S.Envoyer(M.Connexion, CM_ENVOYER_UTILISATEUR, U3);
    S.Envoyer(M.Connexion, CM_ENVOYER_PROFIL_UTIL, G);
    S.Envoyer(M.Connexion, CM_ENVOYER_AFFECTATION_UTIL, A);
    S.Envoyer(M.Connexion, CM_FIN_ENVOI_INFOS_UTILISATEURS);
  });
  ASSERT_TRUE(Connecter());
  int Notices = 0;
  Client->SurChangementUtilisateurs = [&](TObject*) { ++Notices; };

  ASSERT_TRUE(U->DemanderUtilisateurs());

  EXPECT_EQ(Utilisateurs.Nombre(), 2u);
  ASSERT_TRUE(Utilisateurs.Existe(1));
  EXPECT_EQ(Utilisateurs.EnregistrementPositionne()[4], 0xBB) << "a known user takes the server's fields";
  EXPECT_TRUE(Utilisateurs.Existe(3));
  EXPECT_FALSE(Utilisateurs.Existe(2)) << "not confirmed: removed";
  ASSERT_TRUE(Groupes.Existe(10));
  EXPECT_EQ(Groupes.EnregistrementPositionne()[4], 0xBB) << "a group is replaced";
  EXPECT_FALSE(Affectations.Existe(30));
  EXPECT_TRUE(Affectations.Existe(31));
  EXPECT_EQ(Notices, 3);  // two users and one assignment
}

TEST_F(KvClientUtilisateursTest, RecordsOfTheWrongSizeAreIgnoredAndProfilesReplaced) {
  auto& Profils = Liste(TypeListeUtilisateurs::ProfilsServeur);
  EXPECT_FALSE(Recevoir(CM_ENVOYER_PROFIL_SRV, Enregistrement(TailleEnregistrementProfilServeur - 1, 5, 1)));
  EXPECT_FALSE(Recevoir(CM_ENVOYER_AFFECTATION_UTIL, Enregistrement(21, 5, 1)));
  // Called directly too: the handler checks the size itself.
  const Octets Court = Enregistrement(19, 5, 1);
  U->SurEnvoiAffectation({}, 19, Court.data());
  EXPECT_EQ(Liste(TypeListeUtilisateurs::Affectations).Nombre(), 0u);

  EXPECT_TRUE(Recevoir(CM_ENVOYER_PROFIL_SRV, Enregistrement(TailleEnregistrementProfilServeur, 5, 1)));
  EXPECT_TRUE(Recevoir(CM_ENVOYER_PROFIL_SRV, Enregistrement(TailleEnregistrementProfilServeur, 5, 2)));
  EXPECT_EQ(Profils.Nombre(), 1u);
  ASSERT_TRUE(Profils.Existe(5));
  EXPECT_EQ(Profils.EnregistrementPositionne()[100], 2);
}

TEST_F(KvClientUtilisateursTest, PasswordsOfUsersAreWipedUnlessRelay) {
  // The user base knows where the password lies; here: bytes 140..167.
  DefinirEffacementMotDePasseUtilisateur([](TEnregistrementUtilisateurs& Ut) {
    std::fill(Ut.begin() + 140, Ut.begin() + 168, Byte(0));
  });
  auto& Utilisateurs = Liste(TypeListeUtilisateurs::Utilisateurs);
  Recevoir(CM_ENVOYER_UTILISATEUR, Enregistrement(TailleEnregistrementUtilisateur, 1, 0x55));
  Recevoir(CM_ENVOYER_ORDRE_MODIF_UTIL, OrdreUtil(0, 2, 2, Enregistrement(TailleEnregistrementUtilisateur, 2, 0x55)));
  for (Cardinal n : {1u, 2u}) {
    ASSERT_TRUE(Utilisateurs.Existe(n));
    const auto R = Utilisateurs.EnregistrementPositionne();
    EXPECT_EQ(R[140], 0);
    EXPECT_EQ(R[167], 0);
    EXPECT_EQ(R[139], 0x55);
  }
  Client->SetRole(TKvClientServeur::RoleRelais);
  Recevoir(CM_ENVOYER_UTILISATEUR, Enregistrement(TailleEnregistrementUtilisateur, 3, 0x55));
  ASSERT_TRUE(Utilisateurs.Existe(3));
  EXPECT_EQ(Utilisateurs.EnregistrementPositionne()[140], 0x55) << "a relay passes the record on whole";
}

TEST_F(KvClientUtilisateursTest, UserBaseOrdersCallTheHooksAndIgnoreUnknownRecords) {
  std::vector<std::string> Crochets;
  DefinirChangementsUtilisateurs(
      [&](TypeListeUtilisateurs L, TypeActionListeUtilisateurs A) {
        Crochets.push_back("avant " + std::to_string(int(L)) + "/" + std::to_string(int(A)));
      },
      [&](TypeListeUtilisateurs L, TypeActionListeUtilisateurs A) {
        Crochets.push_back("après " + std::to_string(int(L)) + "/" + std::to_string(int(A)));
      });
  std::vector<Octets> Traites;
  U->TraiterOrdreModifUtilisateur = [&](TObject* Sender, const Byte* d, Cardinal n) {
    EXPECT_EQ(Sender, Client.get());
    Traites.emplace_back(d, d + n);
  };
  auto& Groupes = Liste(TypeListeUtilisateurs::GroupesUtilisateurs);

  // A record cut short is not a group: ignored, the hooks not called.
  Recevoir(CM_ENVOYER_ORDRE_MODIF_UTIL, OrdreUtil(0, 3, 8, Enregistrement(50, 8, 0x11)));
  EXPECT_FALSE(Groupes.Existe(8));
  EXPECT_TRUE(Crochets.empty());
  // Create, modify, delete a group.
  const Octets Creation = OrdreUtil(0, 3, 8, Enregistrement(TailleEnregistrementGroupeUtilisateurs, 8, 0x11));
  Recevoir(CM_ENVOYER_ORDRE_MODIF_UTIL, Creation);
  ASSERT_TRUE(Groupes.Existe(8));
  EXPECT_EQ(Groupes.EnregistrementPositionne().size(), TailleEnregistrementGroupeUtilisateurs);
  EXPECT_EQ(Groupes.EnregistrementPositionne()[49], 0x11);
  Recevoir(CM_ENVOYER_ORDRE_MODIF_UTIL,
           OrdreUtil(1, 3, 8, Enregistrement(TailleEnregistrementGroupeUtilisateurs, 8, 0x22)));
  ASSERT_TRUE(Groupes.Existe(8));
  EXPECT_EQ(Groupes.EnregistrementPositionne()[60], 0x22);
  Recevoir(CM_ENVOYER_ORDRE_MODIF_UTIL, OrdreUtil(2, 3, 8));
  EXPECT_FALSE(Groupes.Existe(8));
  EXPECT_EQ(Crochets, (std::vector<std::string>{"avant 3/0", "après 3/0", "avant 3/1", "après 3/1", "avant 3/2",
                                                 "après 3/2"}));
  ASSERT_EQ(Traites.size(), 3u);
  EXPECT_EQ(Traites[0], Creation) << "the whole message is raised";

  // Unknown record, unknown list, unknown action, short header: nothing.
  Crochets.clear();
  for (const Octets& o : {OrdreUtil(1, 3, 99, Enregistrement(112, 99, 1)), OrdreUtil(2, 4, 99), OrdreUtil(0, 9, 1),
                          OrdreUtil(3, 3, 1), Octets{0, 3, 0, 0}}) {
    Recevoir(CM_ENVOYER_ORDRE_MODIF_UTIL, o);
  }
  EXPECT_TRUE(Crochets.empty());
  EXPECT_EQ(Traites.size(), 3u);
}

// ---- Modification orders

TEST_F(KvClientUtilisateursTest, OrdersOutsideADownloadAreRaisedAtOnce) {
  Recevoir(CM_ENVOYER_ORDRE_MODIF, Octets(30, 1));
  ASSERT_EQ(Modifs.size(), 1u);
  EXPECT_EQ(Modifs[0], Octets(30, 1));
}

TEST_F(KvClientUtilisateursTest, OrdersHeldBackDuringTheDownloadAreReplayedInArrivalOrder) {
  U->SuspendreOrdresModification();
  EXPECT_TRUE(U->TransfertBaseEnCours());
  const Octets A(20, 0xA1), B(35, 0xB2), C(18, 0xC3);
  Recevoir(CM_ENVOYER_ORDRE_MODIF, A);
  // Two more in one message: [u32 L][L bytes] each.
  Octets Paquet;
  for (const Octets* o : {&B, &C}) {
    const std::size_t p = Paquet.size();
    Paquet.resize(p + 4);
    EcrireCardinal(Paquet, p, static_cast<Cardinal>(o->size()));
    Paquet.insert(Paquet.end(), o->begin(), o->end());
  }
  Recevoir(CM_ENVOYER_ORDRES_MODIFS, Paquet);
  // Commands are kept too, not run.
  TypeInfosEchange Origine{7, TAE_Connexion};
  EXPECT_TRUE(U->RetenirOrdre(Commande("c1", true), Origine));
  EXPECT_TRUE(U->RetenirOrdre(Commande("c2"), Origine));
  // As a received order reaches it: the client's TraiterOrdre takes it over.
  bool Libere = false;
  Client->TraiterOrdre(Commande("c3"), Origine, 0, Libere);
  EXPECT_TRUE(Libere);
  EXPECT_TRUE(Modifs.empty());
  EXPECT_TRUE(Journal.empty());
  EXPECT_EQ(U->NombreEnregistrementsRetenus(), 3u);
  EXPECT_EQ(U->NombreOrdresRetenus(), 3u);
  // The collector runs between messages during a download: what is held
  // back is no longer its.
  TSingletonRamasseMiettes::Collecter();

  U->ReprendreOrdresModification();
  EXPECT_EQ(Modifs, (std::vector<Octets>{A, B, C}));
  EXPECT_EQ(Journal, (std::vector<std::string>{"c1", "c2", "c3"})) << "one failing command does not stop the others";
  EXPECT_FALSE(U->TransfertBaseEnCours());
  EXPECT_EQ(U->TailleRetenue(), 0u);

  // The download over, commands run where they came.
  Possede<TCommandeRetenueEssai> Apres(Commande("c3"));
  EXPECT_FALSE(U->RetenirOrdre(Apres.get(), Origine));
}

TEST_F(KvClientUtilisateursTest, ConnectionLostForgetsWhatWasHeldBack) {
  U->DebutTransfertBase();
  Recevoir(CM_ENVOYER_ORDRE_MODIF, Octets(20, 1));
  EXPECT_TRUE(U->RetenirOrdre(Commande("perdue"), {}));
  U->FinTransfertBase(false);
  EXPECT_TRUE(Modifs.empty());
  EXPECT_TRUE(Journal.empty());
  EXPECT_FALSE(U->TransfertBaseEnCours());
  EXPECT_EQ(U->NombreOrdresRetenus(), 0u);
}

TEST_F(KvClientUtilisateursTest, OrdersMessageStopsAtTheFirstItemThatDoesNotFit) {
  struct TCas {
    const char* Nom;
    Octets Donnees;
    std::size_t Attendus;
  };
  auto Element = [](Cardinal L, Byte v) {
    Octets o(4 + L, v);
    EcrireCardinal(o, 0, L);
    return o;
  };
  auto Concat = [](std::initializer_list<Octets> Parties) {
    Octets r;
    for (const auto& p : Parties) r.insert(r.end(), p.begin(), p.end());
    return r;
  };
  Octets Tronque = Element(30, 2);
  Tronque.resize(20);
  const std::vector<TCas> Cas = {
      {"vide", {}, 0},
      {"trois octets restants", Concat({Element(20, 1), Octets{1, 2, 3}}), 1},
      {"longueur au-delà du reste", Concat({Element(20, 1), Tronque}), 1},
      {"longueur énorme", Concat({Octets{0xFF, 0xFF, 0xFF, 0xFF}, Octets(8, 0)}), 0},
      {"longueur nulle", Concat({Element(0, 0), Element(19, 3)}), 2},
  };
  for (const TCas& c : Cas) {
    Modifs.clear();
    Recevoir(CM_ENVOYER_ORDRES_MODIFS, c.Donnees);
    EXPECT_EQ(Modifs.size(), c.Attendus) << c.Nom;
  }
}

TEST_F(KvClientUtilisateursTest, RecordsWithTooMuchDataAreRefused) {
  Recevoir(CM_ENVOYER_ORDRE_MODIF, Octets(TailleEnteteOrdreModif + TailleMaximaleDonneesOrdreModif, 1));
  Recevoir(CM_ENVOYER_ORDRE_MODIF, Octets(TailleEnteteOrdreModif + TailleMaximaleDonneesOrdreModif + 1, 2));
  ASSERT_EQ(Modifs.size(), 1u);
  EXPECT_EQ(Modifs[0][0], 1);
  U->DebutTransfertBase();
  Recevoir(CM_ENVOYER_ORDRE_MODIF, Octets(TailleEnteteOrdreModif + TailleMaximaleDonneesOrdreModif + 1, 2));
  EXPECT_EQ(U->NombreEnregistrementsRetenus(), 0u);
}

TEST_F(KvClientUtilisateursTest, HoldBackPastTheCapRestartsTheDownload) {
  ParametresReseau().TailleMaximaleOrdresRetenus = 100;
  int Redemarrages = 0;
  U->RedemarrerTelechargement = [&] {
    ++Redemarrages;
    U->DebutTransfertBase();  // as asking the base again does
  };
  U->DebutTransfertBase();
  EXPECT_TRUE(U->RetenirOrdre(Commande("avant"), {}));
  Recevoir(CM_ENVOYER_ORDRE_MODIF, Octets(60, 1));
  Recevoir(CM_ENVOYER_ORDRE_MODIF, Octets(40, 2));  // exactly the cap: kept
  EXPECT_EQ(Redemarrages, 0);
  Recevoir(CM_ENVOYER_ORDRE_MODIF, Octets(20, 3));
  EXPECT_EQ(Redemarrages, 1);
  EXPECT_EQ(U->TailleRetenue(), 0u);
  EXPECT_EQ(U->NombreOrdresRetenus(), 0u);
  EXPECT_TRUE(U->TransfertBaseEnCours());
  // The new download holds back again, then replays only what came since.
  Recevoir(CM_ENVOYER_ORDRE_MODIF, Octets(20, 4));
  U->FinTransfertBase(true);
  ASSERT_EQ(Modifs.size(), 1u);
  EXPECT_EQ(Modifs[0], Octets(20, 4));
  EXPECT_TRUE(Journal.empty());
}

TEST_F(KvClientUtilisateursTest, AClientWithoutLocalBaseHoldsNothingBack) {
  Possede<TKvClient> Simple(Creer<TKvClient>());
  TKvClientUtilisateurs V(*Simple);
  std::size_t Recus = 0;
  V.TraiterOrdreModif = [&](TObject*, const Byte*, Cardinal) { ++Recus; };
  V.DebutTransfertBase();
  const Octets o(20, 1);
  V.SurOrdreModification(o.data(), 20);
  EXPECT_EQ(Recus, 1u);
  Possede<TCommandeRetenueEssai> C(Commande("c"));
  EXPECT_FALSE(V.RetenirOrdre(C.get(), {}));
}

// ---- Exclusive mode

TEST_F(KvClientUtilisateursTest, ExclusiveModeAndLockFlagsFollowTheServer) {
  struct TChangement {
    bool Mode;
    TypeGenreProcess Genre;
    Cardinal Ident;
    Byte Valider, Action;
    Cardinal Demandeur;
  };
  std::vector<TChangement> Changements;
  Client->SurChangementModeExclusif = [&](TObject*, bool Mode, TypeGenreProcess Genre, Cardinal Ident, Byte Valider,
                                          Byte Action, Cardinal Demandeur) {
    Changements.push_back({Mode, Genre, Ident, Valider, Action, Demandeur});
  };
  auto Message = [](Byte Genre, Byte Mode, Byte Valider, Byte Action, Cardinal Demandeur) {
    Octets o{Genre, Mode, Valider, Action, 0, 0, 0, 0};
    EcrireCardinal(o, 4, Demandeur);
    return o;
  };
  TCommunicationTcpClient* T = Client->Tcp();
  Recevoir(CM_MODE_EXCLUSIF_MODIFIE, Message(GP_Serveur, 1, 1, 4, 0x01020304));
  EXPECT_TRUE(T->ModeExclusifServeur());
  EXPECT_FALSE(T->ModeExclusifClient());
  ASSERT_EQ(Changements.size(), 1u);
  EXPECT_TRUE(Changements[0].Mode);
  EXPECT_EQ(Changements[0].Genre, GP_Serveur);
  EXPECT_EQ(Changements[0].Ident, 7u);
  EXPECT_EQ(Changements[0].Valider, 1);
  EXPECT_EQ(Changements[0].Action, 4);
  EXPECT_EQ(Changements[0].Demandeur, 0x01020304u);

  // No change: no notice, but what came with it is kept.
  Recevoir(CM_MODE_EXCLUSIF_MODIFIE, Message(GP_Serveur, 1, 0, 5, 9));
  EXPECT_EQ(Changements.size(), 1u);
  EXPECT_EQ(T->GetActionModeExclusif(), 5);
  EXPECT_EQ(T->GetDemandeurModeExclusif(), 9u);
  // Another process kind changes nothing.
  Recevoir(CM_MODE_EXCLUSIF_MODIFIE, Message(GP_Controleur, 0, 0, 0, 0));
  EXPECT_TRUE(T->ModeExclusifServeur());
  Recevoir(CM_MODE_EXCLUSIF_MODIFIE, Message(GP_Client, 1, 0, 0, 0));
  EXPECT_TRUE(T->ModeExclusifClient());
  EXPECT_EQ(Changements.size(), 2u);

  std::vector<std::pair<bool, TypeGenreProcess>> Verrous;
  Client->SurChangementVerrouModeExclusif = [&](TObject*, bool V, TypeGenreProcess G, Cardinal) {
    Verrous.emplace_back(V, G);
  };
  Recevoir(CM_VERROU_MODE_EXCLUSIF_MODIFIE, Octets{GP_Serveur, 1});
  Recevoir(CM_VERROU_MODE_EXCLUSIF_MODIFIE, Octets{GP_Serveur, 1});
  EXPECT_TRUE(U->VerrouModeExclusifServeur());
  Recevoir(CM_VERROU_MODE_EXCLUSIF_MODIFIE, Octets{GP_Serveur, 0});
  EXPECT_FALSE(U->VerrouModeExclusifServeur());
  EXPECT_EQ(Verrous.size(), 2u);
  EXPECT_FALSE(Recevoir(CM_VERROU_MODE_EXCLUSIF_MODIFIE, Octets{GP_Serveur}));
}

TEST_F(KvClientUtilisateursTest, ExclusiveModeAnswersAreRaised) {
  std::vector<std::pair<char, Byte>> Reponses;
  U->SurReponseDemandeModeExclusif = [&](TObject*, Byte r) { Reponses.emplace_back('d', r); };
  U->SurReponseLiberationModeExclusif = [&](TObject*, Byte r) { Reponses.emplace_back('l', r); };
  Recevoir(CM_REPONDRE_DEM_MODE_EXCLUSIF, Octets{1});
  Recevoir(CM_REPONDRE_LIB_MODE_EXCLUSIF, Octets{0});
  EXPECT_EQ(Reponses, (std::vector<std::pair<char, Byte>>{{'d', 1}, {'l', 0}}));
}

TEST_F(KvClientUtilisateursTest, ReleaseWaitEndsOnTheServersAnswerAndProfilesAreReloaded) {
  Demarrer();
  Byte Reponse = 1;
  Serveur->DefinirScript(CM_LIBERER_MODE_EXCLUSIF, [&](TServeurTest& S, const TServeurTest::TMessage& M) {
    const Byte r[1] = {Reponse};
    S.Envoyer(M.Connexion, CM_REPONDRE_LIB_MODE_EXCLUSIF, r);
  });
  ASSERT_TRUE(Connecter());
  std::vector<Byte> Reponses;
  U->SurReponseLiberationModeExclusif = [&](TObject*, Byte r) { Reponses.push_back(r); };
  EXPECT_TRUE(U->LibererModeExclusif(1, 2, true));
  Reponse = 0;
  EXPECT_FALSE(U->LibererModeExclusif(1, 2, true));
  EXPECT_EQ(Reponses, (std::vector<Byte>{1, 0}));

  auto& Profils = Liste(TypeListeUtilisateurs::ProfilsServeur);
  Profils.Ajouter(Enregistrement(TailleEnregistrementProfilServeur, 4, 0));
  EXPECT_TRUE(U->DemanderProfilsServeur());
  EXPECT_EQ(Profils.Nombre(), 0u) << "the server sent none";
}

// ---- The user base's connection

TEST_F(KvClientUtilisateursTest, ClientBaseUtilisateurAnswersAnActiveClientOnly) {
  EXPECT_EQ(ClientBaseUtilisateur::ClientConnecte(), nullptr);
  ClientBaseUtilisateur::DefinirClient(Client.get());
  EXPECT_EQ(ClientBaseUtilisateur::ClientConnecte(), nullptr) << "its TCP object is not active";
  ClientBaseUtilisateur::Oublier(Client.get());
  ClientBaseUtilisateur::DefinirSecondClient(nullptr);
  EXPECT_EQ(ClientBaseUtilisateur::ClientConnecte(), nullptr);
}

}  // namespace
}  // namespace grd
