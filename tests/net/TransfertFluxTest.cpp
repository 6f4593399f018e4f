// Stream transfer, on one event loop with a fake clock. The asking side runs
// against the loopback test server, which plays the serving end from bytes
// compressed by zlib itself (not by our compression stream); the serving side
// answers the test server's questions, whose packets zlib decompresses. Then
// two connection components transfer a stream to each other. The other end
// is hostile in the bound cases: announcements nobody asked for, sizes
// beyond the cap, packets that lie about their length, empty packets without
// end.
#include "net/TransfertFlux.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ServeurTest.h"
#include "framework/RamasseMiettes.h"
#include "framework/TraceSimple.h"
#include "framework/Verifiable.h"
#include "net/KvClientServeur.h"
#include "net/Modules.h"
#include "net/ParametresReseau.h"
#include "platform/BoucleEvenements.h"
#include "values/PortsDialogue.h"
#include "HorlogeFactice.h"
#include "PortsValeursFactices.h"

namespace grd {
namespace {

using Octets = std::vector<Byte>;

// Incompressible bytes: the compressed stream is as long as the content.
Octets AleatoiresTransfert(std::size_t n, unsigned Graine = 7) {
  std::mt19937 g(Graine);
  Octets r(n);
  for (Byte& b : r) b = static_cast<Byte>(g());
  return r;
}

Octets Compresser(const Octets& Contenu) {
  uLongf n = compressBound(Contenu.size());
  Octets r(n);
  EXPECT_EQ(compress2(r.data(), &n, Contenu.data(), Contenu.size(), Z_DEFAULT_COMPRESSION), Z_OK);
  r.resize(n);
  return r;
}

Octets Decompresser(const Octets& Compresse, std::size_t Taille) {
  uLongf n = Taille;
  Octets r(std::max<std::size_t>(Taille, 1));
  EXPECT_EQ(uncompress(r.data(), &n, Compresse.data(), Compresse.size()), Z_OK);
  r.resize(n);
  return r;
}

// A stream whose size is unknown is read until it gives nothing more.
Octets LireJusquAuBout(TStream& Flux, std::size_t Morceau = 4093) {
  Octets r, t(Morceau);
  for (Int64 n; (n = Flux.Read(t.data(), static_cast<Int64>(t.size()))) > 0;)
    r.insert(r.end(), t.begin(), t.begin() + n);
  return r;
}

Cardinal Lire32(const Octets& o, std::size_t i) {
  return Cardinal(o[i]) | Cardinal(o[i + 1]) << 8 | Cardinal(o[i + 2]) << 16 | Cardinal(o[i + 3]) << 24;
}
void Ecrire32(Octets& o, std::size_t i, Cardinal v) {
  for (int k = 0; k < 4; ++k) o[i + k] = static_cast<Byte>(v >> (8 * k));
}

// The stream messages, built from their layout.
Octets Pret(Byte Genre, Cardinal Total) {
  Octets o(8, 0);
  o[0] = Genre;
  Ecrire32(o, 4, Total);
  return o;
}
Octets Refus(Byte Genre) {
  Octets o(8, 0);
  o[0] = Genre;
  return o;
}
Octets Suivant(Byte Genre, Cardinal Position, Cardinal Taille) {
  Octets o(12, 0);
  o[0] = Genre;
  Ecrire32(o, 4, Position);
  Ecrire32(o, 8, Taille);
  return o;
}
// n as declared, whatever the bytes carried.
Octets Paquet(Byte Genre, const Octets& Donnees, Cardinal nDeclare) {
  Octets o(6 + Donnees.size(), 0);
  o[0] = Genre;
  Ecrire32(o, 1, nDeclare);
  std::copy(Donnees.begin(), Donnees.end(), o.begin() + 5);
  return o;
}
Octets Paquet(Byte Genre, const Octets& Donnees) {
  return Paquet(Genre, Donnees, static_cast<Cardinal>(Donnees.size()));
}

// A connection component as an end makes it; it serves the kinds it is told.
class TComposantFlux : public TKvClientServeur {
  GRD_CLASSE_EN_LIGNE(TComposantFlux, TKvClientServeur)
 public:
  TComposantFlux() : TKvClientServeur(nullptr) {}
  void AfterConstruction() override {
    TKvClientServeur::AfterConstruction();
    DefinirCommunications(nullptr, Creer<TCommunicationTcpClient>(this));
  }
  bool AttendReponses() override { return true; }
  std::string GetPortUdpServeur() override { return {}; }
  void SetPortUdpServeur(const std::string&) override {}
  std::string GetPortTcpServeur() override { return Tcp()->GetPortServeur(); }
  void SetPortTcpServeur(const std::string& Valeur) override { Tcp()->SetPortServeur(Valeur); }
  bool StreamAutorise(const TypeInfosEchange&, Byte Genre) override { return Autorises.count(Genre) != 0; }

  std::set<Byte> Autorises;
};

// What the asking end saw.
struct TVuTransfert {
  std::vector<std::pair<Byte, Octets>> Lus;
  std::vector<Byte> Refus;
  std::vector<std::pair<Cardinal, Cardinal>> Progressions;

  void Brancher(TKvClientServeur& C) {
    C.SurLireStream = [this](TObject*, TStream* Flux, Byte Genre, const std::string& Login) {
      EXPECT_EQ(Login, "");
      Lus.emplace_back(Genre, LireJusquAuBout(*Flux));
      return true;
    };
    C.SurStreamRefuse = [this](TObject*, TStream* Flux, Byte Genre, const std::string&) {
      EXPECT_EQ(Flux, nullptr);
      Refus.push_back(Genre);
      return true;
    };
    C.SurProgressionStream = [this](TObject*, Byte, Cardinal Position, Cardinal Taille) {
      Progressions.emplace_back(Position, Taille);
    };
  }
  bool Fini() const { return !Lus.empty() || !Refus.empty(); }
};

class TransfertFluxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModules();
    DefinirHorloge(&Horloge);
    DefinirBoucleEvenements(Boucle.get());
    DefinirDialogueMessage(&Dialogue);

    TOptionsServeurTest Options;
    Options.AvecUdp = false;
    Options.Enregistrer = true;  // the tests read what was received
    Serveur = std::make_unique<TServeurTest>(*Boucle, Options);
    Serveur->Demarrer();

    Client.reset(Creer<TComposantFlux>());
    Client->Tcp()->SetPortServeur(std::to_string(Serveur->PortTcp()));
    bool Pret = false;
    Client->OnCommunicationPrete = [&](TObject*, Cardinal) { Pret = true; };
    ASSERT_TRUE(Client->Activer(TKvClientServeur::ActiverTcp));
    ASSERT_TRUE(Boucle->AttendreQue([&] { return Pret; }, 5000));
    Client->OnCommunicationPrete = nullptr;
    Connexion = Serveur->DerniereConnexion();
    Vu.Brancher(*Client);
    Client->Tcp()->SurDebutTransfertBase = [this](TCommunicationTcp*) { ++DebutsBase; };
    Client->Tcp()->SurFinTransfertBase = [this](TCommunicationTcp*, bool Rejouer) { FinsBase.push_back(Rejouer); };
  }
  void TearDown() override {
    TSingletonVerifiables::DefinirActif(false);
    Client.reset();
    Serveur.reset();
    DefinirDialogueMessage(nullptr);
    DefinirBoucleEvenements(nullptr);
    DefinirHorloge(nullptr);
    ReinitialiserParametresReseau();
    TSingletonRamasseMiettes::Collecter();
  }

  void Tourner(std::uint64_t Ms = 1000) { Boucle->AttendreQue([] { return false; }, Ms); }
  bool AttendreFin() { return Boucle->AttendreQue([&] { return Vu.Fini(); }, 5000); }
  std::size_t Nombre(Cardinal Code) const {
    return std::count_if(Serveur->Recus().begin(), Serveur->Recus().end(),
                         [&](const TServeurTest::TMessage& M) { return M.Code == Code; });
  }
  // The stream messages the server received, in order.
  std::vector<Cardinal> CodesFlux() const {
    std::vector<Cardinal> r;
    for (const auto& M : Serveur->Recus())
      if ((M.Code >> 16) == (CM_DEMANDER_STREAM >> 16)) r.push_back(M.Code);
    return r;
  }

  // The server serves Compresse honestly; the positions and sizes asked are
  // kept.
  struct TService {
    Octets Compresse;
    std::vector<std::pair<Cardinal, Cardinal>> Demandes;
  };
  void Servir(TService& S) {
    Serveur->DefinirScript(CM_DEMANDER_STREAM, [&S](TServeurTest& Srv, const TServeurTest::TMessage& M) {
      Srv.Envoyer(M.Connexion, CM_STREAM_PRET, Pret(M.Donnees[0], static_cast<Cardinal>(S.Compresse.size())));
    });
    Serveur->DefinirScript(CM_DEMANDER_STREAM_SUIVANT, [&S](TServeurTest& Srv, const TServeurTest::TMessage& M) {
      const Cardinal Position = Lire32(M.Donnees, 4), Taille = Lire32(M.Donnees, 8);
      S.Demandes.emplace_back(Position, Taille);
      const std::size_t Debut = std::min<std::size_t>(Position, S.Compresse.size());
      const std::size_t Fin = std::min<std::size_t>(Debut + Taille, S.Compresse.size());
      Srv.Envoyer(M.Connexion, CM_ENVOYER_STREAM,
                  Paquet(M.Donnees[0], Octets(S.Compresse.begin() + Debut, S.Compresse.begin() + Fin)));
    });
  }

  THorlogeFactice Horloge;
  std::unique_ptr<TBoucleEvenements> Boucle = CreerBouclePoll();
  TDialogueMessageFactice Dialogue;
  std::unique_ptr<TServeurTest> Serveur;
  Possede<TComposantFlux> Client;
  Cardinal Connexion = 0;
  TVuTransfert Vu;
  int DebutsBase = 0;
  std::vector<bool> FinsBase;
};

// ---- Asking side

TEST_F(TransfertFluxTest, FluxDemandeParPaquetsPuisAccuseUneFois) {
  struct TCas {
    std::size_t Taille;
    Byte Genre;
  };
  for (TCas Cas : {TCas{0, StreamBase}, TCas{1, StreamInfosUtilisateur}, TCas{65536, StreamBase},
                   TCas{150000, StreamInfosUtilisateur}}) {
    SCOPED_TRACE(Cas.Taille);
    Serveur->ViderRecus();
    Vu = {};
    Vu.Brancher(*Client);
    DebutsBase = 0;
    FinsBase.clear();
    const Octets Contenu = AleatoiresTransfert(Cas.Taille);
    TService S{Compresser(Contenu), {}};
    const Cardinal Total = static_cast<Cardinal>(S.Compresse.size());
    Servir(S);

    ASSERT_TRUE(Client->DemanderStream(Cas.Genre));
    EXPECT_TRUE(Client->TransfertFlux()->StreamDemande(Cas.Genre));
    ASSERT_TRUE(AttendreFin());
    Tourner();

    // One packet in flight, each asked at the count received so far.
    std::vector<std::pair<Cardinal, Cardinal>> Attendues;
    std::vector<std::pair<Cardinal, Cardinal>> Progressions{{0, Total}};
    for (Cardinal p = 0; p < Total; p += 65536) {
      Attendues.emplace_back(p, 65536);
      Progressions.emplace_back(std::min<Cardinal>(p + 65536, Total), Total);
    }
    EXPECT_EQ(S.Demandes, Attendues);
    EXPECT_EQ(Vu.Progressions, Progressions);
    ASSERT_EQ(Vu.Lus.size(), 1u);
    EXPECT_EQ(Vu.Lus[0].first, Cas.Genre);
    EXPECT_EQ(Vu.Lus[0].second, Contenu);
    EXPECT_TRUE(Vu.Refus.empty());
    ASSERT_EQ(Nombre(CM_STREAM_BIEN_RECU), 1u);
    EXPECT_EQ(Serveur->AttendreMessage(CM_STREAM_BIEN_RECU)->Donnees, Octets{Cas.Genre});
    EXPECT_EQ(Serveur->AttendreMessage(CM_DEMANDER_STREAM)->Donnees, Octets{Cas.Genre});

    // The base holds modification orders back from its request on; the
    // user's information, read, has them replayed.
    EXPECT_EQ(DebutsBase, Cas.Genre == StreamBase ? 1 : 0);
    EXPECT_EQ(FinsBase, Cas.Genre == StreamInfosUtilisateur ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_FALSE(Client->TransfertFlux()->StreamDemande(Cas.Genre));
    EXPECT_FALSE(Client->TransfertFlux()->GenreRecu());
    EXPECT_EQ(Client->Tcp()->FluxReception(), nullptr);
  }
}

TEST_F(TransfertFluxTest, TroisPaquetsPourCentCinquanteMilleOctets) {
  TService S{Compresser(AleatoiresTransfert(150000)), {}};
  ASSERT_GT(S.Compresse.size(), 131072u);
  ASSERT_LE(S.Compresse.size(), 196608u);
  Servir(S);
  ASSERT_TRUE(Client->DemanderStream(StreamBase));
  ASSERT_TRUE(AttendreFin());
  EXPECT_EQ(S.Demandes, (std::vector<std::pair<Cardinal, Cardinal>>{{0, 65536}, {65536, 65536}, {131072, 65536}}));
}

TEST_F(TransfertFluxTest, TraceDesTempsDeTransfert) {
  TTraceSimple* Trace = TraceTempsTransfertFlux();
  ASSERT_TRUE(Trace);
  EXPECT_EQ(Trace->GetNom(), "TraceTempsTransfertFlux");
  EXPECT_TRUE(Trace->GetNomFichier().ends_with(".TempsTransfertFlux.traces")) << Trace->GetNomFichier();
  Trace->Effacer();
  Trace->SetNiveau(1);
  TService S{Compresser(AleatoiresTransfert(70000)), {}};
  Servir(S);
  ASSERT_TRUE(Client->DemanderStream(StreamBase));
  ASSERT_TRUE(AttendreFin());
  Trace->SetNiveau(0);
  Possede<TMemoryStream> Fichier(Creer<TMemoryStream>());
  Fichier->LoadFromFile(Trace->GetNomFichier());
  Trace->Effacer();
  std::string Texte = Fichier->Octets();
  std::size_t Position = 0;
  for (const char* Ligne : {"TCommunicationTcp.DemanderStream ()", "TKvClientServeur.TraiterStreamPret ()",
                            "Début transfert flux Base (taille = 64 Ko)", "TKvClientServeur.TraiterEnvoiStream ()",
                            "TKvClientServeur.TraiterEnvoiStream ()", "Fin transfert"}) {
    Position = Texte.find(Ligne, Position);
    ASSERT_NE(Position, std::string::npos) << Ligne << "\n" << Texte;
    ++Position;
  }
}

TEST_F(TransfertFluxTest, PaquetVideRedemandeLaMemePosition) {
  const Octets Contenu = AleatoiresTransfert(100);
  TService S{Compresser(Contenu), {}};
  Servir(S);
  // The first two answers are empty.
  int Vides = 2;
  Serveur->DefinirScript(CM_DEMANDER_STREAM_SUIVANT, [&](TServeurTest& Srv, const TServeurTest::TMessage& M) {
    S.Demandes.emplace_back(Lire32(M.Donnees, 4), Lire32(M.Donnees, 8));
    Srv.Envoyer(M.Connexion, CM_ENVOYER_STREAM, Paquet(M.Donnees[0], Vides-- > 0 ? Octets{} : S.Compresse));
  });
  ASSERT_TRUE(Client->DemanderStream(StreamBase));
  ASSERT_TRUE(AttendreFin());
  EXPECT_EQ(S.Demandes, (std::vector<std::pair<Cardinal, Cardinal>>{{0, 65536}, {0, 65536}, {0, 65536}}));
  // An empty packet moves nothing.
  EXPECT_EQ(Vu.Progressions.size(), 2u);
  ASSERT_EQ(Vu.Lus.size(), 1u);
  EXPECT_EQ(Vu.Lus[0].second, Contenu);
}

TEST_F(TransfertFluxTest, FluxRefuseSignaleSansFlux) {
  Serveur->DefinirScript(CM_DEMANDER_STREAM, [](TServeurTest& Srv, const TServeurTest::TMessage& M) {
    Srv.Envoyer(M.Connexion, CM_STREAM_REFUSE, Refus(M.Donnees[0]));
  });
  ASSERT_TRUE(Client->DemanderStream(StreamInfosUtilisateur));
  ASSERT_TRUE(AttendreFin());
  EXPECT_EQ(Vu.Refus, std::vector<Byte>{StreamInfosUtilisateur});
  EXPECT_TRUE(Vu.Lus.empty());
  EXPECT_FALSE(Client->TransfertFlux()->StreamDemande(StreamInfosUtilisateur));
  EXPECT_EQ(Nombre(CM_DEMANDER_STREAM_SUIVANT), 0u);
  // A refusal for a kind nobody asked is ignored.
  Serveur->Envoyer(Connexion, CM_STREAM_REFUSE, Refus(StreamBase));
  Tourner();
  EXPECT_EQ(Vu.Refus.size(), 1u);
}

// What a hostile server may send in answer to the request of the base, and
// what the client must make of it.
TEST_F(TransfertFluxTest, ServeurHostileBorne) {
  using TScript = std::function<void(TServeurTest&, Cardinal Connexion)>;
  struct TCas {
    const char* Nom;
    TScript SurDemande;  // answer to CM_DEMANDER_STREAM
    TScript SurSuivant;  // answer to each CM_DEMANDER_STREAM_SUIVANT
    bool Refuse;         // the transfer ends as refused
    std::size_t Suivants;
  };
  ParametresReseau().TailleMaximaleFlux = 1000;
  ParametresReseau().NombreMaximalPaquetsVides = 3;
  const TCas Cas[] = {
      {"annonce d'un genre non demandé",
       [](TServeurTest& S, Cardinal C) { S.Envoyer(C, CM_STREAM_PRET, Pret(StreamInfosUtilisateur, 10)); }, nullptr,
       false, 0},
      {"taille annoncée au-delà du plafond",
       [](TServeurTest& S, Cardinal C) { S.Envoyer(C, CM_STREAM_PRET, Pret(StreamBase, 1001)); }, nullptr, true, 0},
      {"paquet plus court que son n",
       [](TServeurTest& S, Cardinal C) { S.Envoyer(C, CM_STREAM_PRET, Pret(StreamBase, 100)); },
       [](TServeurTest& S, Cardinal C) { S.Envoyer(C, CM_ENVOYER_STREAM, Paquet(StreamBase, Octets(50, 1), 100)); },
       true, 1},
      {"paquet au-delà du total annoncé",
       [](TServeurTest& S, Cardinal C) { S.Envoyer(C, CM_STREAM_PRET, Pret(StreamBase, 10)); },
       [](TServeurTest& S, Cardinal C) { S.Envoyer(C, CM_ENVOYER_STREAM, Paquet(StreamBase, Octets(20, 1))); }, true,
       1},
      {"paquet d'un autre genre",
       [](TServeurTest& S, Cardinal C) { S.Envoyer(C, CM_STREAM_PRET, Pret(StreamBase, 10)); },
       [](TServeurTest& S, Cardinal C) {
         S.Envoyer(C, CM_ENVOYER_STREAM, Paquet(StreamInfosUtilisateur, Octets(10, 1)));
       },
       false, 1},
      {"paquets vides sans fin",
       [](TServeurTest& S, Cardinal C) { S.Envoyer(C, CM_STREAM_PRET, Pret(StreamBase, 10)); },
       [](TServeurTest& S, Cardinal C) { S.Envoyer(C, CM_ENVOYER_STREAM, Paquet(StreamBase, {})); }, true, 3},
      {"paquet sans transfert en cours",
       [](TServeurTest& S, Cardinal C) { S.Envoyer(C, CM_ENVOYER_STREAM, Paquet(StreamBase, Octets(5, 1))); },
       nullptr, false, 0},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    Client->TransfertFlux()->Reinitialiser();
    Serveur->ViderRecus();
    Vu = {};
    Vu.Brancher(*Client);
    Serveur->DefinirScript(CM_DEMANDER_STREAM,
                           [&](TServeurTest& S, const TServeurTest::TMessage& M) { c.SurDemande(S, M.Connexion); });
    Serveur->DefinirScript(CM_DEMANDER_STREAM_SUIVANT, [&](TServeurTest& S, const TServeurTest::TMessage& M) {
      if (c.SurSuivant) c.SurSuivant(S, M.Connexion);
    });
    ASSERT_TRUE(Client->DemanderStream(StreamBase));
    Tourner();
    EXPECT_EQ(Vu.Refus, c.Refuse ? std::vector<Byte>{StreamBase} : std::vector<Byte>{});
    EXPECT_TRUE(Vu.Lus.empty());
    EXPECT_EQ(Nombre(CM_DEMANDER_STREAM_SUIVANT), c.Suivants);
    EXPECT_EQ(Nombre(CM_STREAM_BIEN_RECU), 0u);
    if (c.Refuse) {
      EXPECT_FALSE(Client->TransfertFlux()->StreamDemande(StreamBase));
      EXPECT_FALSE(Client->TransfertFlux()->GenreRecu());
      EXPECT_EQ(Client->Tcp()->FluxReception(), nullptr);
    }
    EXPECT_TRUE(Client->TcpActif());
  }
}

// A stream other than the base asked while held-back orders are replayed
// goes out once the replay is over, after what the replay sent.
TEST_F(TransfertFluxTest, DemandePendantLeRejeuAttendSaFin) {
  TService S{Compresser(AleatoiresTransfert(10)), {}};
  Servir(S);
  bool Redemande = false;
  Client->Tcp()->SurFinTransfertBase = [&](TCommunicationTcp* T, bool Rejouer) {
    if (!Rejouer || Redemande) return;
    Redemande = true;
    EXPECT_TRUE(Client->DemanderStream(StreamInfosUtilisateur));
    // Something the replay itself sends.
    T->EnvoyerStreamRefuse(0, 0x7F);
  };
  ASSERT_TRUE(Client->DemanderStream(StreamInfosUtilisateur));
  ASSERT_TRUE(Boucle->AttendreQue([&] { return Vu.Lus.size() == 2; }, 5000));
  Tourner();
  EXPECT_EQ(CodesFlux(), (std::vector<Cardinal>{CM_DEMANDER_STREAM, CM_DEMANDER_STREAM_SUIVANT, CM_STREAM_BIEN_RECU,
                                            CM_STREAM_REFUSE, CM_DEMANDER_STREAM, CM_DEMANDER_STREAM_SUIVANT,
                                            CM_STREAM_BIEN_RECU}));
  EXPECT_FALSE(Client->Tcp()->RejeuEnCours());
}

// ---- Serving side

TEST_F(TransfertFluxTest, FluxServiParPaquetsBornes) {
  const Octets Contenu = AleatoiresTransfert(150000, 11);
  Client->Autorises = {StreamInfosUtilisateur};
  std::vector<Byte> Prepares;
  Client->SurPreparerStream = [&](TObject*, TStream* Flux, Byte Genre, const std::string&) {
    Prepares.push_back(Genre);
    Flux->WriteBuffer(Contenu.data(), 100000);
    Flux->WriteBuffer(Contenu.data() + 100000, 50000);
    return true;
  };
  ParametresReseau().TailleMaximalePaquetServi = 50000;
  TSingletonVerifiables::DefinirActif(true);

  Serveur->Envoyer(Connexion, CM_DEMANDER_STREAM, Octets{StreamInfosUtilisateur});
  auto M = Serveur->AttendreMessage(CM_STREAM_PRET, 1000);
  ASSERT_TRUE(M);
  ASSERT_EQ(M->Donnees.size(), 8u);
  EXPECT_EQ(M->Donnees[0], StreamInfosUtilisateur);
  EXPECT_EQ((Octets(M->Donnees.begin() + 1, M->Donnees.begin() + 4)), Octets(3, 0));
  const Cardinal Total = Lire32(M->Donnees, 4);
  EXPECT_EQ(Prepares, std::vector<Byte>{StreamInfosUtilisateur});
  EXPECT_EQ(Client->TransfertFlux()->NombreStreamsEnCours(), 1);
  EXPECT_FALSE(TSingletonVerifiables::EstActif());  // no self-check while a stream is served

  // Packets asked at will; what is asked beyond the cap is cut to it, and a
  // position past the end gets an empty packet.
  auto Demander = [&](Cardinal Position, Cardinal Taille) {
    Serveur->ViderRecus();
    Serveur->Envoyer(Connexion, CM_DEMANDER_STREAM_SUIVANT, Suivant(StreamInfosUtilisateur, Position, Taille));
    auto P = Serveur->AttendreMessage(CM_ENVOYER_STREAM, 1000);
    EXPECT_TRUE(P);
    if (!P) return Octets();
    const Cardinal n = Lire32(P->Donnees, 1);
    EXPECT_EQ(P->Donnees[0], StreamInfosUtilisateur);
    EXPECT_EQ(P->Donnees.size(), 6u + n);
    EXPECT_EQ(P->Donnees.back(), 0);
    return Octets(P->Donnees.begin() + 5, P->Donnees.begin() + 5 + n);
  };
  Octets Recu;
  for (Cardinal Taille : {Cardinal(65536), Cardinal(20000), 0xFFFFFFFFu}) {
    Octets p = Demander(static_cast<Cardinal>(Recu.size()), Taille);
    EXPECT_EQ(p.size(), std::min<std::size_t>(std::min<Cardinal>(Taille, 50000), Total - Recu.size()));
    Recu.insert(Recu.end(), p.begin(), p.end());
  }
  while (Recu.size() < Total) {
    Octets p = Demander(static_cast<Cardinal>(Recu.size()), 50000);
    ASSERT_FALSE(p.empty());
    Recu.insert(Recu.end(), p.begin(), p.end());
  }
  EXPECT_EQ(Recu.size(), Total);
  EXPECT_EQ(Demander(Total + 5, 100), Octets());
  EXPECT_EQ(Decompresser(Recu, Contenu.size()), Contenu);

  Serveur->Envoyer(Connexion, CM_STREAM_BIEN_RECU, Octets{StreamInfosUtilisateur});
  Tourner();
  EXPECT_EQ(Client->TransfertFlux()->NombreStreamsEnCours(), 0);
  EXPECT_EQ(Client->Tcp()->FluxEnvoi(), nullptr);
  EXPECT_TRUE(TSingletonVerifiables::EstActif());

  // An acknowledgement or a packet request with nothing served changes
  // nothing.
  Serveur->ViderRecus();
  Serveur->Envoyer(Connexion, CM_STREAM_BIEN_RECU, Octets{StreamInfosUtilisateur});
  Serveur->Envoyer(Connexion, CM_DEMANDER_STREAM_SUIVANT, Suivant(StreamInfosUtilisateur, 0, 100));
  Tourner();
  EXPECT_EQ(Client->TransfertFlux()->NombreStreamsEnCours(), 0);
  EXPECT_TRUE(TSingletonVerifiables::EstActif());
  EXPECT_EQ(Nombre(CM_ENVOYER_STREAM), 0u);
}

TEST_F(TransfertFluxTest, FluxNonServiRefuse) {
  Client->Autorises = {StreamInfosUtilisateur};
  bool Prepare = false;
  Client->SurPreparerStream = [&](TObject*, TStream*, Byte, const std::string&) { return Prepare; };
  // A kind this end does not serve, then one it cannot prepare.
  for (Byte Genre : {StreamBase, StreamInfosUtilisateur}) {
    Serveur->ViderRecus();
    Serveur->Envoyer(Connexion, CM_DEMANDER_STREAM, Octets{Genre});
    auto M = Serveur->AttendreMessage(CM_STREAM_REFUSE, 1000);
    ASSERT_TRUE(M);
    EXPECT_EQ(M->Donnees, Refus(Genre));
    EXPECT_EQ(Nombre(CM_STREAM_PRET), 0u);
  }
  EXPECT_EQ(Client->TransfertFlux()->NombreStreamsEnCours(), 0);
}

TEST_F(TransfertFluxTest, DeconnexionOublieLesTransferts) {
  Client->Autorises = {StreamInfosUtilisateur};
  Client->SurPreparerStream = [](TObject*, TStream* Flux, Byte, const std::string&) {
    Flux->WriteBuffer("abc", 3);
    return true;
  };
  TSingletonVerifiables::DefinirActif(true);
  Serveur->DefinirScript(CM_DEMANDER_STREAM, [](TServeurTest& S, const TServeurTest::TMessage& M) {
    S.Envoyer(M.Connexion, CM_STREAM_PRET, Pret(StreamBase, 1000));
  });
  Serveur->DefinirScript(CM_DEMANDER_STREAM_SUIVANT, [](TServeurTest&, const TServeurTest::TMessage&) {});
  ASSERT_TRUE(Client->DemanderStream(StreamBase));
  Serveur->Envoyer(Connexion, CM_DEMANDER_STREAM, Octets{StreamInfosUtilisateur});
  ASSERT_TRUE(Boucle->AttendreQue(
      [&] { return Client->TransfertFlux()->GenreRecu() && Client->TransfertFlux()->NombreStreamsEnCours() == 1; },
      1000));
  EXPECT_FALSE(TSingletonVerifiables::EstActif());

  Serveur->Fermer(Connexion);
  ASSERT_TRUE(Boucle->AttendreQue([&] { return !Client->TcpActif(); }, 5000));
  EXPECT_FALSE(Client->TransfertFlux()->GenreRecu());
  EXPECT_FALSE(Client->TransfertFlux()->StreamDemande(StreamBase));
  EXPECT_EQ(Client->Tcp()->FluxReception(), nullptr);
  EXPECT_EQ(Client->Tcp()->FluxEnvoi(), nullptr);
  EXPECT_EQ(Client->TransfertFlux()->NombreStreamsEnCours(), 0);
  EXPECT_TRUE(TSingletonVerifiables::EstActif());
  EXPECT_TRUE(Vu.Lus.empty());
}

// ---- Both sides: two components on either end of one connection

TEST_F(TransfertFluxTest, DeuxComposantsSeTransmettentUnFlux) {
  Possede<TComposantFlux> Serveuse(Creer<TComposantFlux>());
  Serveuse->Tcp()->SetRole(TCommunicationTcpClient::RoleEcoute);
  Serveuse->Tcp()->SetAdresseLocale("127.0.0.1");
  Serveuse->Tcp()->SetPortLocal("0");
  ASSERT_TRUE(Serveuse->Activer(TKvClientServeur::ActiverTcp));
  Possede<TComposantFlux> Demandeuse(Creer<TComposantFlux>());
  Demandeuse->Tcp()->SetPortServeur(std::to_string(Serveuse->Tcp()->PortEcoute()));
  bool Connectee = false;
  Serveuse->OnConnexionServeur = [&](TObject*, Cardinal, Cardinal) { Connectee = true; };
  ASSERT_TRUE(Demandeuse->Activer(TKvClientServeur::ActiverTcp));
  ASSERT_TRUE(Boucle->AttendreQue([&] { return Connectee; }, 5000));

  // Text compresses well: one packet carries it all.
  std::string Texte;
  for (int i = 0; i < 20000; ++i) Texte += "ligne " + std::to_string(i) + "\n";
  Serveuse->Autorises = {StreamBase};
  Serveuse->SurPreparerStream = [&](TObject*, TStream* Flux, Byte, const std::string&) {
    Flux->WriteBuffer(Texte.data(), static_cast<Int64>(Texte.size()));
    return true;
  };
  TVuTransfert VuDemandeuse;
  VuDemandeuse.Brancher(*Demandeuse);
  ASSERT_TRUE(Demandeuse->DemanderStream(StreamBase));
  ASSERT_TRUE(Boucle->AttendreQue([&] { return VuDemandeuse.Fini(); }, 5000));
  ASSERT_EQ(VuDemandeuse.Lus.size(), 1u);
  EXPECT_EQ(std::string(VuDemandeuse.Lus[0].second.begin(), VuDemandeuse.Lus[0].second.end()), Texte);
  ASSERT_TRUE(Boucle->AttendreQue([&] { return Serveuse->TransfertFlux()->NombreStreamsEnCours() == 0; }, 1000));
  EXPECT_EQ(Serveuse->Tcp()->FluxEnvoi(), nullptr);
}

// ---- zlib streams

TEST(FluxZlib, CompressionLueParZlib) {
  const Octets Contenu = AleatoiresTransfert(200000, 3);
  Possede<TMemoryStream> Memoire(Creer<TMemoryStream>());
  {
    Possede<TCompressionStream> Z(Creer<TCompressionStream>(Memoire.get()));
    Z->WriteBuffer(Contenu.data(), 1);
    Z->WriteBuffer(Contenu.data() + 1, static_cast<Int64>(Contenu.size() - 1));
    EXPECT_EQ(Z->GetPosition(), static_cast<Int64>(Contenu.size()));
    EXPECT_THROW(Z->Seek(0, TOrigine::Debut), ECompressionError);
  }  // freeing ends the zlib stream
  const std::string& c = Memoire->Octets();
  EXPECT_EQ(Decompresser(Octets(c.begin(), c.end()), Contenu.size()), Contenu);

  // Nothing written is still a whole zlib stream.
  Possede<TMemoryStream> Vide(Creer<TMemoryStream>());
  Possede<TCompressionStream>(Creer<TCompressionStream>(Vide.get()))->Terminer();
  EXPECT_EQ(Decompresser(Octets(Vide->Octets().begin(), Vide->Octets().end()), 0), Octets());
}

TEST(FluxZlib, DecompressionBorneeEtControlee) {
  const Octets Contenu = AleatoiresTransfert(100000, 5);
  const Octets Compresse = Compresser(Contenu);
  auto Source = [](const Octets& o) {
    return Possede<TMemoryStream>(Creer<TMemoryStream>(std::string(o.begin(), o.end())));
  };
  {
    auto S = Source(Compresse);
    Possede<TDecompressionStream> Z(Creer<TDecompressionStream>(S.get()));
    EXPECT_EQ(LireJusquAuBout(*Z, 777), Contenu);
    // Backwards starts again; forwards skips.
    EXPECT_EQ(Z->Seek(0, TOrigine::Debut), 0);
    EXPECT_EQ(Z->Seek(50000, TOrigine::Courant), 50000);
    Byte b = 0;
    EXPECT_EQ(Z->Read(&b, 1), 1);
    EXPECT_EQ(b, Contenu[50000]);
    EXPECT_THROW(Z->GetSize(), EDecompressionError);
  }
  struct TCas {
    const char* Nom;
    Octets Donnees;
    UInt64 Plafond;
  };
  Octets Coupe(Compresse.begin(), Compresse.begin() + Compresse.size() / 2);
  Octets Abime = Compresse;
  Abime[1] ^= 0xFF;  // header check fails
  for (const TCas& c : {TCas{"tronqué", Coupe, ~UInt64(0)}, TCas{"abîmé", Abime, ~UInt64(0)},
                        TCas{"au-delà du plafond", Compresse, 99999}}) {
    SCOPED_TRACE(c.Nom);
    auto S = Source(c.Donnees);
    Possede<TDecompressionStream> Z(Creer<TDecompressionStream>(S.get(), c.Plafond));
    EXPECT_THROW(LireJusquAuBout(*Z), EDecompressionError);
  }
  auto S = Source({});
  Possede<TDecompressionStream> Z(Creer<TDecompressionStream>(S.get()));
  EXPECT_EQ(LireJusquAuBout(*Z), Octets());
}

}  // namespace
}  // namespace grd
