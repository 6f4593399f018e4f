// The communication base: its kind table, the dispatcher's bounds and error
// handling, activation and its events, the messages it sends, and the
// deferred reading that lets a handler wait for a reply already sitting in
// the same buffer.
#include "net/CommunicationIp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "framework/TraceSimple.h"
#include "net/AideTrames.h"
#include "net/TraceProtocole.h"
#include "platform/BoucleEvenements.h"
#include "platform/Exceptions.h"
#include "HorlogeFactice.h"

namespace grd {
namespace {

using essai::Octets;
using essai::TParametresRestaures;
using essai::VersHexa;

// A transport that keeps the frames it is given; with a peer, it enciphers
// them per its sending record and hands them to the peer's receive buffer.
class TCommEssai : public TCommunicationIp {
 public:
  using TCommunicationIp::TCommunicationIp;
  ~TCommEssai() override {
    if (Tampon) Tampon->Release();
  }

  void EmettreTrame(const TypeInfosEchange& Destinataire, const Byte* Trame, Cardinal Taille) override {
    Emises.push_back({Destinataire, Octets(Trame, Trame + Taille)});
    if (!Pair) return;
    Octets Copie;
    auto Finale = Chiffrer({Trame, Taille}, Copie, Emission);
    Pair->Tampon->Ajouter(Finale.data(), Finale.size());
    Pair->DonneesRecues(Pair->Tampon, &Pair->Reception);
  }

  // The message inside an emitted mode-1 frame.
  TMessageRecu Message(std::size_t i) {
    Possede<TClassCryptageClientServeur> C(Creer<TClassCryptageClientServeur>());
    TCodecTrames Codec(*C);
    TRefBuffer B = TRefBuffer::Adopter(Creer<TBufferDynamique>());
    B->Ajouter(Emises.at(i).second.data(), Emises[i].second.size());
    TMessageRecu M;
    EXPECT_TRUE(Codec.LireTrame(*B, M, TypeParametresCryptage()));
    return M;
  }

  // Appends the frame of a message to the receive buffer.
  void Recevoir(Cardinal Code, const Octets& Charge = {}, TypeInfosEchange Origine = {4, TAE_Connexion}) {
    Octets M = ConstruireMessage(Origine, Code, 0, Charge.data(), static_cast<Cardinal>(Charge.size()));
    Octets T;
    ASSERT_TRUE(CompresserMessage(M.data(), M.size(), T));
    Tampon->Ajouter(T.data(), T.size());
  }

  // A handler that logs its code and answers Reponse.
  void Declarer(Cardinal Code, Cardinal Min, Cardinal Max, bool Reponse = true) {
    DeclarerOrdre(Code, "ESSAI", Min, Max, [this, Code, Reponse](TCommunicationIp*, const TypeInfosEchange&, Cardinal, const Byte*) {
      Traites.push_back(Code);
      return Reponse;
    });
  }

  std::vector<std::pair<TypeInfosEchange, Octets>> Emises;
  std::vector<Cardinal> Traites;
  TBufferDynamique* Tampon = Creer<TBufferDynamique>();
  TypeParametresCryptage Emission, Reception;
  TCommEssai* Pair = nullptr;
};

struct CommunicationIp : ::testing::Test {
  TParametresRestaures Parametres;
  THorlogeFactice HorlogeFactice;
  Possede<TCommEssai> C{Creer<TCommEssai>()};

  CommunicationIp() { DefinirHorloge(&HorlogeFactice); }
  ~CommunicationIp() override {
    Pomper();
    DefinirHorloge(nullptr);
  }
  // Runs the posted tasks until none is left.
  static void Pomper() {
    while (BoucleEvenements().ExecuterUneFois(false)) {
    }
  }
};

TEST_F(CommunicationIp, EtatInitialEtGenresDeBase) {
  EXPECT_FALSE(C->GetActif());
  EXPECT_EQ(C->GetAdresseLocale(), "0.0.0.0");
  EXPECT_EQ(C->GetAdresseServeur(), "127.0.0.1");
  EXPECT_EQ(C->GetPortLocal(), "0");
  EXPECT_EQ(C->GetPortServeur(), "0");
  EXPECT_EQ(C->NomPort(), "0");
  EXPECT_EQ(C->GetGenreApplication(), 3);
  EXPECT_EQ(C->NomTypeCommunication(), "???");
  ASSERT_EQ(C->Ordres().size(), 3u);
  struct {
    Cardinal Code;
    Cardinal Min, Max;
    const char* Nom;
  } Base[] = {{CM_DEMANDER_HOST, 0, 0, "CM_DEMANDER_HOST"},
              {CM_ENVOYER_HOST, 33, 361, "CM_ENVOYER_HOST"},
              {CM_DECONNEXION, 16, 16, "CM_DECONNEXION"}};
  for (const auto& b : Base) {
    ASSERT_TRUE(C->OrdreDeclare(b.Code));
    EXPECT_EQ(C->OrdreCourant()->Minimum, b.Min);
    EXPECT_EQ(C->OrdreCourant()->Maximum, b.Max);
    EXPECT_EQ(C->NomOrdre(b.Code), b.Nom);
    EXPECT_EQ(NomCodeMessage(b.Code), b.Nom);
  }
  EXPECT_FALSE(C->OrdreDeclare(0xABCD));
  EXPECT_EQ(C->NomOrdre(0xABCD), "ABCD");  // Format's %x: upper-case digits
  // The base handlers: host description and host question go on, a
  // disconnection stops the reading.
  const Byte Zero[16] = {};
  EXPECT_TRUE(C->TraiterOrdreReseau(nullptr, {}, 0, Zero, CM_DEMANDER_HOST));
  EXPECT_TRUE(C->TraiterOrdreReseau(nullptr, {}, 33, Zero, CM_ENVOYER_HOST));
  EXPECT_FALSE(C->TraiterOrdreReseau(nullptr, {}, 16, Zero, CM_DECONNEXION));
}

TEST_F(CommunicationIp, DeclarationDesGenres) {
  C->Declarer(0x100, 1, 2);
  EXPECT_FALSE(C->DeclarerOrdre(0x100, "AUTRE", 0, 0, nullptr));  // the first row stays
  EXPECT_EQ(C->NomOrdre(0x100), "ESSAI");
  EXPECT_EQ(C->ChercherOrdre(0x100)->Maximum, 2u);
  EXPECT_TRUE(C->DeclarerOrdre(0x101, "OUVERT", 7, 0xFFFFFFFF, nullptr));
  EXPECT_EQ(C->ChercherOrdre(0x101)->Maximum, 0x0C800000u);
  EXPECT_TRUE(C->DeclarerOrdre(0x102, "BORNES", 0xD0000000, 0xE0000000, nullptr));
  EXPECT_EQ(C->ChercherOrdre(0x102)->Minimum, 0x0C800000u);
  EXPECT_EQ(C->ChercherOrdre(0x102)->Maximum, 0x0C800000u);
}

TEST_F(CommunicationIp, RepartitionEtBornes) {
  C->Activer();
  C->Declarer(0x200, 16, 16);
  C->Declarer(0x201, 0, 0);
  C->Recevoir(0x200, Octets(15, 1));  // outside the bounds: ignored
  C->Recevoir(0x300);                 // unknown: ignored
  C->Recevoir(0x0);                   // keep-alive
  C->Recevoir(0x200, Octets(16, 1));
  C->Recevoir(0x201);
  C->LireMessages(*C->Tampon, nullptr, C->Reception);
  EXPECT_EQ(C->Traites, (std::vector<Cardinal>{0x200, 0x201}));
  EXPECT_TRUE(C->Tampon->EstVide());
  // An inactive object reads nothing.
  C->Desactiver();
  C->Recevoir(0x201);
  C->LireMessages(*C->Tampon, nullptr, C->Reception);
  EXPECT_EQ(C->Traites.size(), 2u);
}

TEST_F(CommunicationIp, GestionnaireQuiLeve) {
  C->Activer();
  C->DeclarerOrdre(0x210, "LEVE", 0, 0, [](TCommunicationIp*, const TypeInfosEchange&, Cardinal, const Byte*) -> bool {
    throw Exception("échec du gestionnaire");
  });
  C->DeclarerOrdre(0x211, "AUTRE", 0, 0, [](TCommunicationIp*, const TypeInfosEchange&, Cardinal, const Byte*) -> bool {
    throw std::runtime_error("pas une Exception");
  });
  C->Declarer(0x212, 0, 0);
  // The message is lost, the object stays active, the loop stops for this
  // buffer.
  C->Recevoir(0x210);
  C->Recevoir(0x212);
  C->LireMessages(*C->Tampon, nullptr, C->Reception);
  EXPECT_TRUE(C->Traites.empty());
  EXPECT_TRUE(C->GetActif());
  C->LireMessages(*C->Tampon, nullptr, C->Reception);  // the next event resumes
  EXPECT_EQ(C->Traites, std::vector<Cardinal>{0x212});
  // Anything else than an Exception goes on to the caller.
  EXPECT_THROW(C->TraiterOrdreReseau(nullptr, {}, 0, nullptr, 0x211), std::runtime_error);
}

TEST_F(CommunicationIp, ActivationEtEvenements) {
  std::vector<std::string> Journal;
  bool Accepter = false;
  C->SurRequeteActivation = [&](TCommunicationIp*) {
    Journal.push_back("requête activation");
    return Accepter;
  };
  C->SurActivation = [&](TCommunicationIp*) { Journal.push_back("activation"); };
  C->SurRequeteDesactivation = [&](TCommunicationIp*) {
    Journal.push_back("requête désactivation");
    return Accepter;
  };
  C->SurDesactivation = [&](TCommunicationIp*) { Journal.push_back("désactivation"); };

  EXPECT_FALSE(C->Desactiver());  // inactive: false, no event
  EXPECT_TRUE(Journal.empty());
  EXPECT_FALSE(C->Activer());     // vetoed
  Accepter = true;
  EXPECT_TRUE(C->Activer());
  EXPECT_FALSE(C->Activer());     // already active
  Accepter = false;
  EXPECT_FALSE(C->Desactiver());  // vetoed: still active
  EXPECT_TRUE(C->GetActif());
  EXPECT_TRUE(C->Desactiver(MDA_Aucun, true));  // forced: the veto is not asked
  EXPECT_FALSE(C->GetActif());
  EXPECT_EQ(Journal, (std::vector<std::string>{"requête activation", "requête activation", "activation",
                                                "requête désactivation", "désactivation"}));
  EXPECT_TRUE(C->Emises.empty());  // no notice without Prevenir
}

TEST_F(CommunicationIp, DesactiverAvecAvisEnvoieDeconnexion) {
  C->Activer();
  EXPECT_TRUE(C->Desactiver(3));
  ASSERT_EQ(C->Emises.size(), 1u);
  EXPECT_EQ(C->Emises[0].first, (TypeInfosEchange{0, TAE_TousLesServeurs}));
  TMessageRecu M = C->Message(0);
  EXPECT_EQ(M.Code, CM_DECONNEXION);
  EXPECT_EQ(VersHexa(M.Donnees), "03000000000000000000000000000000");
}

TEST_F(CommunicationIp, MessagesDHote) {
  C->RemplirHostClient = [](TCommunicationIp*, Cardinal Ident, TypeEnvoiHostClient& H) {
    EXPECT_EQ(Ident, 5u);
    H.GenreApplication = GP_Client;
    H.NomMachine = "poste";
  };
  C->TraiterDemandeHostClient({5, TAE_Connexion});
  ASSERT_EQ(C->Emises.size(), 1u);
  EXPECT_EQ(C->Emises[0].first, (TypeInfosEchange{5, TAE_Connexion}));
  TMessageRecu M = C->Message(0);
  EXPECT_EQ(M.Code, CM_ENVOYER_HOST);
  ASSERT_EQ(M.Donnees.size(), 305u);
  EXPECT_EQ(VersHexa(M.Donnees.data(), 7), "0305706f737465");

  TypeEnvoiHostServeur H;
  H.PortTcp = 8000;
  EXPECT_TRUE(C->SignalerHostServeur({1, 2}, H));  // no handler
  C->SurReceptionHostServeur = [](TCommunicationIp*, Cardinal Ident, const TypeEnvoiHostServeur& Recu) {
    return Ident == 9 && Recu.PortTcp == 8000;
  };
  EXPECT_TRUE(C->SignalerHostServeur({9, 2}, H));
  EXPECT_TRUE(C->EnvoyerHostServeur({9, 2}, H));
  EXPECT_EQ(C->Message(1).Donnees.size(), 361u);
  EXPECT_TRUE(C->DemanderHost({9, 2}));
  EXPECT_EQ(C->Message(2).Code, CM_DEMANDER_HOST);
  EXPECT_TRUE(C->Message(2).Donnees.empty());

  sockaddr_in A{};
  EXPECT_TRUE(C->DemanderConnexion(A));
  C->SurRequeteConnexion = [](TCommunicationIp*, const sockaddr_in&) { return false; };
  EXPECT_FALSE(C->DemanderConnexion(A));
}

TEST_F(CommunicationIp, OrdresEtRequetes) {
  const Octets Corps = {1, 2, 3, 4};
  EXPECT_TRUE(C->EnvoyerOrdreReseau({6, TAE_Connexion}, "TOrdreInvocationService", 4, Corps.data(), 1));
  TMessageRecu M = C->Message(0);
  EXPECT_EQ(M.Code, CM_ENVOYER_OrdreReseau);
  EXPECT_EQ(M.Origine, (TypeInfosEchange{6, TAE_Connexion}));
  TEnteteOrdreReseau E;
  ASSERT_TRUE(LireEnteteOrdreReseau(M.Donnees.data(), static_cast<Cardinal>(M.Donnees.size()), E));
  EXPECT_EQ(M.Donnees.size(), 277u);
  EXPECT_EQ(E.NomClasse.GetValeur(), "TOrdreInvocationService");
  EXPECT_EQ(E.AutorisationsSpeciales, 1u);
  EXPECT_EQ(VersHexa(E.Donnees, E.Taille), "01020304");

  EXPECT_TRUE(C->EnvoyerRequete({0, TAE_Aucune}, 0x33, 4, Corps.data(), 0x44));
  M = C->Message(1);
  EXPECT_EQ(M.Code, CM_ENVOYER_REQUETE);
  TEnteteRequete R;
  ASSERT_TRUE(LireEnteteRequete(M.Donnees.data(), static_cast<Cardinal>(M.Donnees.size()), R));
  EXPECT_EQ(R.Requete, 0x33u);
  EXPECT_EQ(R.Valeur, 0x44u);
  EXPECT_EQ(R.Taille, 4u);

  // A message that cannot be framed is reported, not silently dropped.
  ParametresReseau().TailleMaximaleTrame = 16;
  Octets Alea(100);
  for (std::size_t i = 0; i < Alea.size(); ++i) Alea[i] = static_cast<Byte>(i * 97 + 13);
  EXPECT_FALSE(C->EnvoyerOrdre({0, 2}, 0x500, 0, 100, Alea.data()));
  EXPECT_EQ(C->Emises.size(), 2u);
}

// ---- Deferred reading

TEST_F(CommunicationIp, UnMessageParTache) {
  C->Activer();
  for (Cardinal c : {0x401u, 0x402u, 0x403u}) {
    C->Declarer(c, 0, 0);
    C->Recevoir(c);
  }
  C->DonneesRecues(C->Tampon, &C->Reception);
  C->DonneesRecues(C->Tampon, &C->Reception);  // a chain is already pending
  EXPECT_TRUE(C->Traites.empty());            // never from the notice itself
  BoucleEvenements().ExecuterUneFois(false);
  EXPECT_EQ(C->Traites, std::vector<Cardinal>{0x401});
  Pomper();
  EXPECT_EQ(C->Traites, (std::vector<Cardinal>{0x401, 0x402, 0x403}));
  EXPECT_TRUE(C->Tampon->EstVide());
}

TEST_F(CommunicationIp, AttenteImbriqueeRecoitLaReponseDejaRecue) {
  C->Activer();
  bool Reponse = false, Attendu = false;
  C->DeclarerOrdre(0x410, "QUESTION", 0, 0, [&](TCommunicationIp*, const TypeInfosEchange&, Cardinal, const Byte*) {
    // A synchronous wait inside a handler: the reply is already in the
    // buffer, behind this message.
    Attendu = BoucleEvenements().AttendreQue([&] { return Reponse; }, 5000);
    return true;
  });
  C->DeclarerOrdre(0x411, "REPONSE", 0, 0, [&](TCommunicationIp*, const TypeInfosEchange&, Cardinal, const Byte*) {
    Reponse = true;
    return true;
  });
  C->Recevoir(0x410);
  C->Recevoir(0x411);
  C->DonneesRecues(C->Tampon, &C->Reception);
  Pomper();
  EXPECT_TRUE(Attendu);
}

TEST_F(CommunicationIp, GestionnaireFauxArreteJusquAuxOctetsSuivants) {
  C->Activer();
  C->Declarer(0x420, 0, 0, false);
  C->Declarer(0x421, 0, 0);
  C->Recevoir(0x420);
  C->Recevoir(0x421);
  C->DonneesRecues(C->Tampon, &C->Reception);
  Pomper();
  EXPECT_EQ(C->Traites, std::vector<Cardinal>{0x420});
  C->Recevoir(0x421);
  C->DonneesRecues(C->Tampon, &C->Reception);
  Pomper();
  EXPECT_EQ(C->Traites, (std::vector<Cardinal>{0x420, 0x421, 0x421}));
}

TEST_F(CommunicationIp, TacheEnAttenteApresDestructionOuFermeture) {
  C->Activer();
  C->Declarer(0x430, 0, 0);
  C->Recevoir(0x430);
  C->DonneesRecues(C->Tampon, &C->Reception);
  C->Desactiver();  // the pending chain dies with the connection
  Pomper();
  EXPECT_TRUE(C->Traites.empty());

  C->Activer();
  C->DonneesRecues(C->Tampon, &C->Reception);
  C.reset();  // the task keeps the buffer alive and finds the object gone
  Pomper();
}

TEST_F(CommunicationIp, DeuxObjetsEnModeChiffre) {
  Possede<TCommEssai> B(Creer<TCommEssai>());
  C->Pair = B.get();
  C->Activer();
  B->Activer();
  B->Declarer(0x440, 0, 8);
  C->Emission.Mode = B->Reception.Mode = ModeTrameChiffree;
  C->Emission.Clef = B->Reception.Clef = TypeChaineCourte60("clef de session");
  EXPECT_TRUE(C->EnvoyerOrdre({0, 2}, 0x440, 0, 3, Octets{1, 2, 3}.data()));
  Pomper();
  EXPECT_EQ(B->Traites, std::vector<Cardinal>{0x440});
  // A plain frame injected once the session is enciphered is dropped.
  C->Emission.Mode = ModeTrameCompressee;
  EXPECT_TRUE(C->EnvoyerOrdre({0, 2}, 0x440, 0));
  Pomper();
  EXPECT_EQ(B->Traites.size(), 1u);
  C->Pair = nullptr;
}

TEST_F(CommunicationIp, TracesEtTraceProtocole) {
  // Leaves the table as it found it (the program's start-up may have made it).
  const bool TableCreee = TraceProtocole() == nullptr;
  if (TableCreee) InitialiserModuleTraceProtocole();
  ASSERT_NE(TraceProtocole(), nullptr);
  const Integer Avant = TraceProtocole()->NombreArticles();
  TTraceSimple* T = TraceReseau();
  ASSERT_NE(T, nullptr);
  T->Effacer();
  T->SetNiveau(3);
  C->Activer();
  C->Declarer(0x450, 1, 1);
  EXPECT_TRUE(C->TraiterOrdreReseau(nullptr, {12, 2}, 1, Octets{0}.data(), 0x450));
  EXPECT_TRUE(C->TraiterOrdreReseau(nullptr, {12, 2}, 2, Octets{0, 0}.data(), 0x450));  // out of bounds
  C->EnvoyerOrdre({12, 2}, 0x450, 0, 1, Octets{0}.data());
  T->SetNiveau(0);
  // Only the message that reached its handler is in the protocol trace.
  ASSERT_EQ(TraceProtocole()->NombreArticles(), Avant + 1);
  TypeTraceProtocole Article;
  ASSERT_TRUE(TraceProtocole()->LireArticle(Avant, Article));
  EXPECT_EQ(Article.Code, 0x450u);
  EXPECT_EQ(Article.IdentConnexion, 12u);
  EXPECT_EQ(Article.Nom.GetValeur(), "ESSAI");
  if (TableCreee) FinaliserModuleTraceProtocole();

  std::ifstream f(T->GetNomFichier());
  std::string Contenu((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  T->Effacer();
  EXPECT_TRUE(T->GetNomFichier().ends_with(".Reseau.traces"));
  const std::string Id = Format("%x", {static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(C.get()))});
  for (const std::string& Ligne :
       {" : TCommunicationIp(" + Id + "-??" "?).Activer () --->",
        " :   TCommunicationIp(" + Id + "-??" "?).ActiverCommunication () !",
        " : TCommunicationIp(" + Id + "-??" "?).Activer () <---",
        " : TCommunicationIp(" + Id + ", #12).TraiterOrdreReseau (Ordre : ESSAI(450)) !",
        " : TCommunicationIp(" + Id + ", #12).EnvoyerOrdre (Ordre : ESSAI)"})
    EXPECT_NE(Contenu.find(Ligne), std::string::npos) << Ligne << "\n" << Contenu;
}

}  // namespace
}  // namespace grd
