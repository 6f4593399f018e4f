// The bytes of the link: golden frames that a peer sends and expects, the
// frame reader's handling of split, glued and hostile input, the enciphered
// mode, and an independent oracle in both directions.
#include "net/Trames.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "net/AideTrames.h"
#include "net/BufferDynamique.h"
#include "platform/Format.h"
#include "values/CryptageClientServeur.h"

namespace grd {
namespace {

using essai::DepuisHexa;
using essai::Octets;
using essai::TParametresRestaures;
using essai::VersHexa;

TypeParametresCryptage ModeChiffre(const char* Clef) {
  TypeParametresCryptage P;
  P.Mode = ModeTrameChiffree;
  P.Clef = TypeChaineCourte60(Clef);
  return P;
}

struct Trames : ::testing::Test {
  TParametresRestaures Parametres;
  Possede<TClassCryptageClientServeur> Cryptage{Creer<TClassCryptageClientServeur>()};
  TCodecTrames Codec{*Cryptage};
  TRefBuffer Tampon = TRefBuffer::Adopter(Creer<TBufferDynamique>());
  TypeParametresCryptage Clair;

  Octets Trame(Cardinal Code, const Octets& Charge = {}, TypeInfosEchange Infos = {7, TAE_Connexion}) {
    Octets Message = ConstruireMessage(Infos, Code, 0, Charge.data(), static_cast<Cardinal>(Charge.size()));
    Octets T;
    EXPECT_TRUE(Codec.CompresserMessage(Message.data(), Message.size(), T));
    return T;
  }
  Octets Chiffree(const Octets& T, const TypeParametresCryptage& P) {
    Octets Copie;
    auto s = Codec.Chiffrer(T, Copie, P);
    return Octets(s.begin(), s.end());
  }
  void Recevoir(const Octets& o) { Tampon->Ajouter(o.data(), o.size()); }
  // One LireTrame; "attente", "vidé" or the code and payload read.
  std::string Lire(const TypeParametresCryptage& P, const TBornesOrdre& Bornes = {}) {
    TMessageRecu M;
    if (!Codec.LireTrame(*Tampon, M, P, Bornes)) return Tampon->EstVide() ? "vidé" : "attente";
    return Format("%x:", {M.Code}) + VersHexa(M.Donnees);
  }
  std::string Lire() { return Lire(Clair); }
};

// ---- Golden vectors (a peer compares these bytes)

TEST_F(Trames, VecteursDeReference) {
  struct {
    Cardinal Code;
    TypeInfosEchange Infos;
    const char* Charge;
    const char* Message;
    const char* Trame;
  } Cas[] = {
      {CM_DEMANDER_HOST, {0, TAE_Connexion}, "", "01 00 03 00 00 00 00 00 00 00 02 00 00 00 00",
       "01 01 10 00 00 00 78 9c 63 64 60 66 80 00 26 10 01 00 00 4f 00 07"},
      {CM_RECHERCHER_SERVEURS, {0, TAE_Diffusion}, "03 08 47 72 61 64 61 6c 69 73 00 00",
       "01 00 01 00 00 00 00 00 00 00 05 0c 00 00 00 03 08 47 72 61 64 61 6c 69 73 00 00",
       "01 01 1d 00 00 00 78 9c 63 64 60 64 80 00 56 1e 20 c1 cc e1 5e 94 98 92 98 93 59 cc c0 00 00 15 cb 03 46"},
      {CM_SIGNALER_PRESENCE, {0, TAE_Diffusion}, "", "01 00 02 00 00 00 00 00 00 00 05 00 00 00 00",
       "01 01 10 00 00 00 78 9c 63 64 60 62 80 00 56 10 01 00 00 51 00 09"},
  };
  for (const auto& c : Cas) {
    const Octets Charge = DepuisHexa(c.Charge);
    const Octets Message = ConstruireMessage(c.Infos, c.Code, 0, Charge.data(), static_cast<Cardinal>(Charge.size()));
    EXPECT_EQ(VersHexa(Message), VersHexa(DepuisHexa(c.Message))) << c.Code;
    Octets T;
    ASSERT_TRUE(Codec.CompresserMessage(Message.data(), Message.size(), T));
    EXPECT_EQ(VersHexa(T), VersHexa(DepuisHexa(c.Trame))) << c.Code;

    Recevoir(DepuisHexa(c.Trame));
    TMessageRecu M;
    ASSERT_TRUE(Codec.LireTrame(*Tampon, M, Clair));
    EXPECT_EQ(M.Code, c.Code);
    EXPECT_EQ(M.Origine, c.Infos);
    EXPECT_EQ(VersHexa(M.Donnees), VersHexa(Charge));
    EXPECT_TRUE(Tampon->EstVide());
  }
  // The search datagram's payload: process kind, then the application name.
  Byte Recherche[12] = {GP_Client};
  TypeNomApplication("Gradalis").EcrireOctets(Recherche + 1);
  EXPECT_EQ(VersHexa(Recherche, 12), VersHexa(DepuisHexa(Cas[1].Charge)));
}

// ---- The frame reader

TEST_F(Trames, TrameDecoupeeEnTousPoints) {
  const Octets T = Trame(0x70003, Octets(300, 0x5A));
  for (std::size_t Coupure = 1; Coupure < T.size(); ++Coupure) {
    Tampon->Vider();
    Recevoir(Octets(T.begin(), T.begin() + static_cast<std::ptrdiff_t>(Coupure)));
    EXPECT_EQ(Lire(), "attente") << Coupure;
    EXPECT_EQ(Tampon->TailleDisponible(), Coupure) << Coupure;  // nothing consumed
    Recevoir(Octets(T.begin() + static_cast<std::ptrdiff_t>(Coupure), T.end()));
    EXPECT_EQ(Lire(), "70003:" + VersHexa(Octets(300, 0x5A))) << Coupure;
    EXPECT_TRUE(Tampon->EstVide());
  }
  // Byte by byte.
  Tampon->Vider();
  for (std::size_t i = 0; i + 1 < T.size(); ++i) {
    Recevoir({T[i]});
    ASSERT_EQ(Lire(), "attente") << i;
  }
  Recevoir({T.back()});
  EXPECT_EQ(Lire().substr(0, 6), "70003:");
}

TEST_F(Trames, DeuxTramesDansUneLecture) {
  Octets T = Trame(0x10, {1, 2});
  const Octets U = Trame(0x11);
  T.insert(T.end(), U.begin(), U.end());
  Recevoir(T);
  EXPECT_EQ(Lire(), "10:0102");
  EXPECT_EQ(Lire(), "11:");  // an empty payload: 15-byte message, length 0
  TMessageRecu M;
  EXPECT_FALSE(Codec.LireTrame(*Tampon, M, Clair));
  EXPECT_TRUE(Tampon->EstVide());
}

TEST_F(Trames, EnteteInvalideVideLeTampon) {
  Octets Haut = {1, 1, 0x01, 0x00, 0x80, 0x0C};  // 0x0C800001
  Octets Negatif = {1, 1, 0x00, 0x00, 0x00, 0x80};
  struct {
    const char* Nom;
    Octets Debut;
  } Cas[] = {
      {"version 2", {2, 1, 0, 0, 0, 0}},
      {"version 0", {0}},
      {"mode 3", {1, 3, 0, 0, 0, 0}},
      {"longueur 0x0C800001", Haut},
      {"longueur négative", Negatif},
  };
  for (const auto& c : Cas) {
    Tampon->Vider();
    Recevoir(c.Debut);
    Recevoir(Trame(0x20));  // glued behind: lost with the rest
    EXPECT_EQ(Lire(), "vidé") << c.Nom;
    EXPECT_EQ(Tampon->TailleDisponible(), 0u) << c.Nom;
    // Reading resumes with the next bytes that arrive.
    Recevoir(Trame(0x21, {9}));
    EXPECT_EQ(Lire(), "21:09") << c.Nom;
  }
  // The largest length allowed only waits for its bytes.
  Tampon->Vider();
  Recevoir({1, 1, 0x00, 0x00, 0x80, 0x0C});
  EXPECT_EQ(Lire(), "attente");
}

TEST_F(Trames, ZlibCorrompu) {
  Octets T = Trame(0x30, Octets(64, 0x41));
  for (std::size_t i = 8; i < T.size(); ++i) T[i] = 0xFF;  // garbage after the zlib header
  Recevoir(T);
  EXPECT_EQ(Lire(), "vidé");
  // The probe, in a separate write, is read.
  Recevoir(Trame(0x31, {1}));
  EXPECT_EQ(Lire(), "31:01");

  // A damaged trailer (Adler-32) is a zlib error too.
  Octets U = Trame(0x32, {1, 2, 3});
  U.back() ^= 0x01;
  Recevoir(U);
  EXPECT_EQ(Lire(), "vidé");
}

// Frames built by hand around a given (possibly lying) message.
Octets TrameDe(const Octets& Message) {
  uLongf n = compressBound(static_cast<uLong>(Message.size()));
  Octets T(6 + n);
  EXPECT_EQ(compress(T.data() + 6, &n, Message.data(), static_cast<uLong>(Message.size())), Z_OK);
  T.resize(6 + n);
  T[0] = 1;
  T[1] = 1;
  EcrireCardinalLE(T.data() + 2, static_cast<Cardinal>(n));
  return T;
}

TEST_F(Trames, MessagesIncoherentsIgnores) {
  // Each frame is consumed; its message is dropped (code 0); the next is read.
  Octets Court(14, 1);
  Octets Menteur = ConstruireMessage({}, 0x40, 0, nullptr, 0);
  EcrireCardinalLE(Menteur.data() + 11, 5);  // says 5 payload bytes, has none
  Octets Mode0 = TrameDe(ConstruireMessage({}, 0x41, 0, nullptr, 0));
  Mode0[1] = 0;  // mode 0 reads as 1
  for (const Octets& T : {TrameDe(Court), TrameDe(Menteur), Mode0}) Recevoir(T);
  EXPECT_EQ(Lire(), "0:");
  EXPECT_EQ(Lire(), "0:");
  EXPECT_EQ(Lire(), "41:");
  // Bytes after the payload are not part of the message.
  Octets Long = ConstruireMessage({}, 0x42, 0, Octets{7}.data(), 1);
  Long.push_back(8);
  Recevoir(TrameDe(Long));
  EXPECT_EQ(Lire(), "42:07");
}

TEST_F(Trames, BornesDuGenreLimitentLInflation) {
  // 2 MB of zeros compress to some 2 KB: the kind's bound, not the
  // announced size, decides what is inflated.
  Octets Grand(2u << 20, 0);
  Recevoir(Trame(0x50, Grand));
  Recevoir(Trame(0x51, {1, 2}));
  Recevoir(Trame(0x52, {3}));
  TBornesOrdre Bornes = [](Cardinal Code, Cardinal& Maximum) {
    Maximum = 1000;
    return Code != 0x52;  // 0x52 is unknown
  };
  EXPECT_EQ(Lire(Clair, Bornes), "0:");
  EXPECT_EQ(Lire(Clair, Bornes), "51:0102");
  EXPECT_EQ(Lire(Clair, Bornes), "0:");
  // Without bounds the payload is taken whole.
  Recevoir(Trame(0x50, Grand));
  TMessageRecu M;
  ASSERT_TRUE(Codec.LireTrame(*Tampon, M, Clair));
  EXPECT_EQ(M.Donnees.size(), Grand.size());
}

TEST_F(Trames, PlafondDeTrameALEnvoi) {
  ParametresReseau().TailleMaximaleTrame = 20;
  const Octets Message = ConstruireMessage({}, 0x60, 0, Octets(64, 0x33).data(), 64);
  Octets T{9};
  EXPECT_TRUE(Codec.CompresserMessage(Message.data(), Message.size(), T));  // compresses well
  Octets Alea(200);
  for (std::size_t i = 0; i < Alea.size(); ++i) Alea[i] = static_cast<Byte>(i * 131 + (i >> 3) * 17);
  const Octets Gros = ConstruireMessage({}, 0x60, 0, Alea.data(), 200);
  EXPECT_FALSE(Codec.CompresserMessage(Gros.data(), Gros.size(), T));
  EXPECT_TRUE(T.empty());
  // The receiver applies the same cap.
  ParametresReseau().TailleMaximaleTrame = 0x0C800000;
  ASSERT_TRUE(Codec.CompresserMessage(Gros.data(), Gros.size(), T));
  ParametresReseau().TailleMaximaleTrame = 20;
  Recevoir(T);
  EXPECT_EQ(Lire(), "vidé");
}

// ---- The enciphered mode

TEST_F(Trames, ModeChiffre) {
  const TypeParametresCryptage P = ModeChiffre("clef-de-connexion");
  for (std::size_t Taille : {0u, 1u, 100u, 5000u}) {
    const Octets T = Trame(0x70004, Octets(Taille, 0x61));
    const Octets C = Chiffree(T, P);
    const std::size_t Source = T.size();
    ASSERT_EQ(C.size(), 6 + Source - Source % 16 + 56) << Taille;
    EXPECT_EQ(C[0], 1);
    EXPECT_EQ(C[1], 2);
    EXPECT_EQ(LireCardinalLE(C.data() + 2), C.size() - 6);
    Recevoir(C);
    EXPECT_EQ(Lire(P), "70004:" + VersHexa(Octets(Taille, 0x61))) << Taille;
  }
  // In mode 1 the frame goes out as it is.
  const Octets T = Trame(0x12);
  EXPECT_EQ(Chiffree(T, Clair), T);
}

TEST_F(Trames, ModeChiffreRejets) {
  const TypeParametresCryptage P = ModeChiffre("clef");
  const Octets Sonde = Chiffree(Trame(0x99, {1}), P);

  // Digest mismatch: that frame only is lost.
  Octets Abime = Chiffree(Trame(0x90, {1, 2, 3}), P);
  Abime[6 + 40] ^= 0x01;
  Recevoir(Abime);
  Recevoir(Sonde);
  EXPECT_EQ(Lire(P), "0:");
  EXPECT_EQ(Lire(P), "99:01");

  // Wrong key: the digest does not match either.
  Recevoir(Chiffree(Trame(0x91), ModeChiffre("autre")));
  EXPECT_EQ(Lire(P), "0:");

  // A damaged cipher header (its total no longer describes the block).
  Octets Entete = Chiffree(Trame(0x92), P);
  EcrireCardinalLE(Entete.data() + 6 + 36, 4000);  // plain size S
  Recevoir(Entete);
  EXPECT_EQ(Lire(P), "0:");

  // An enciphered frame on a connection still in mode 1.
  Recevoir(Chiffree(Trame(0x93), P));
  EXPECT_EQ(Lire(Clair), "0:");

  // A plain frame once the connection is enciphered: dropped, unless the
  // setting allows it.
  Recevoir(Trame(0x94));
  EXPECT_EQ(Lire(P), "0:");
  ParametresReseau().ExigerChiffrement = false;
  Recevoir(Trame(0x94));
  EXPECT_EQ(Lire(P), "94:");

  // The frame inside must be a version-1, mode-1 frame that fits.
  for (int Defaut = 0; Defaut < 3; ++Defaut) {
    Octets Interne = Trame(0x95);
    if (Defaut == 0) Interne[0] = 2;
    if (Defaut == 1) Interne[1] = 2;
    if (Defaut == 2) EcrireCardinalLE(Interne.data() + 2, static_cast<Cardinal>(Interne.size()));
    Recevoir(Chiffree(Interne, P));
    EXPECT_EQ(Lire(P), "0:") << Defaut;
  }
  EXPECT_TRUE(Tampon->EstVide());
}

// ---- Payload headers and records

TEST_F(Trames, EntetesOrdreReponseRequete) {
  const Octets Corps = {0xA1, 0xA2, 0xA3};
  Octets O = ConstruireEnteteOrdreReseau({0x01020304, TAE_Connexion}, "TOrdreTest", 0x11223344, Corps.data(), 3);
  ASSERT_EQ(O.size(), 273u + 3);
  EXPECT_EQ(VersHexa(O.data(), 7), "00000403020102");
  EXPECT_EQ(VersHexa(O.data() + 7, 6), "0a0054004f00");  // length word 10, "TO" in UTF-16
  for (std::size_t i = 7 + 2 + 20; i < 265; ++i) ASSERT_EQ(O[i], 0) << i;  // zero tail
  EXPECT_EQ(VersHexa(O.data() + 265, 8), "4433221103000000");
  EXPECT_EQ(VersHexa(O.data() + 273, 3), "a1a2a3");
  TEnteteOrdreReseau E;
  ASSERT_TRUE(LireEnteteOrdreReseau(O.data(), static_cast<Cardinal>(O.size()), E));
  EXPECT_EQ(E.NomClasse.GetValeur(), "TOrdreTest");
  EXPECT_EQ(E.Destinataire, (TypeInfosEchange{0x01020304, TAE_Connexion}));
  EXPECT_EQ(E.AutorisationsSpeciales, 0x11223344u);
  EXPECT_EQ(E.Taille, 3u);
  EXPECT_EQ(E.Donnees[0], 0xA1);
  // N beyond the payload, or a payload shorter than the header.
  EXPECT_FALSE(LireEnteteOrdreReseau(O.data(), 275, E));
  EXPECT_FALSE(LireEnteteOrdreReseau(O.data(), 272, E));
  EcrireCardinalLE(O.data() + 269, 0xFFFFFFFF);
  EXPECT_FALSE(LireEnteteOrdreReseau(O.data(), static_cast<Cardinal>(O.size()), E));

  Octets R = ConstruireEnteteReponseOrdreReseau("TReponse", Corps.data(), 3);
  ASSERT_EQ(R.size(), 262u + 3);
  EXPECT_EQ(VersHexa(R.data() + 258, 4), "03000000");
  TEnteteReponseOrdreReseau ER;
  ASSERT_TRUE(LireEnteteReponseOrdreReseau(R.data(), static_cast<Cardinal>(R.size()), ER));
  EXPECT_EQ(ER.NomClasse.GetValeur(), "TReponse");
  EXPECT_EQ(ER.Taille, 3u);
  EXPECT_FALSE(LireEnteteReponseOrdreReseau(R.data(), 264, ER));

  Octets Q = ConstruireEnteteRequete({9, TAE_Aucune}, 0x77, 0x55, Corps.data(), 3);
  ASSERT_EQ(Q.size(), 19u + 3);
  EXPECT_EQ(VersHexa(Q.data(), 19), "000077000000090000000155000000" "03000000");
  TEnteteRequete EQ;
  ASSERT_TRUE(LireEnteteRequete(Q.data(), static_cast<Cardinal>(Q.size()), EQ));
  EXPECT_EQ(EQ.Requete, 0x77u);
  EXPECT_EQ(EQ.Valeur, 0x55u);
  EXPECT_EQ(EQ.Destinataire, (TypeInfosEchange{9, TAE_Aucune}));
  EXPECT_FALSE(LireEnteteRequete(Q.data(), 21, EQ));
}

TEST_F(Trames, DeconnexionEtHotes) {
  Byte D[TailleDeconnexion];
  EcrireDeconnexion(D, 8, 2.5);
  EXPECT_EQ(VersHexa(D, 16), "08000000000000000000000000000440");
  TypeModeDeconnexionApplicatif Cause = 0;
  TDateTime Parametre = 0;
  ASSERT_TRUE(LireDeconnexion(D, 16, Cause, Parametre));
  EXPECT_EQ(Cause, 8);
  EXPECT_EQ(Parametre, 2.5);
  EXPECT_FALSE(LireDeconnexion(D, 15, Cause, Parametre));

  TypeEnvoiHostServeur S;
  S.NomBase = "Base";
  S.NomMachine = "srv";
  S.PortTcp = 8000;
  S.Version.Nom = "Gradalis";
  S.Version.Numeros[0] = 11;
  S.Version.Numeros[3] = 5;
  S.ValeurConnexion = 0xCAFEBABE;
  Byte H[TailleEnvoiHostServeur];
  S.EcrireOctets(H);
  EXPECT_EQ(VersHexa(H, 5), "0442617365");
  EXPECT_EQ(VersHexa(H + 51, 4), "03737276");
  EXPECT_EQ(VersHexa(H + 83, 2), "401f");
  EXPECT_EQ(H[85], 8);
  EXPECT_EQ(VersHexa(H + 85 + 256, 4), "0b000000");
  EXPECT_EQ(VersHexa(H + 357, 4), "bebafeca");
  const TypeEnvoiHostServeur L = TypeEnvoiHostServeur::LireOctets(H);
  EXPECT_EQ(L.NomBase.GetValeur(), "Base");
  EXPECT_EQ(L.PortTcp, 8000);
  EXPECT_EQ(L.Version.Numeros[3], 5u);
  EXPECT_EQ(L.ValeurConnexion, 0xCAFEBABEu);

  TypeEnvoiHostClient C;
  C.GenreApplication = GP_Client;
  C.NomMachine = "poste-12";
  Byte HC[TailleEnvoiHostClient];
  std::memset(HC, 0xEE, sizeof HC);
  C.EcrireOctets(HC);
  EXPECT_EQ(VersHexa(HC, 4), "0308706f");
  for (std::size_t i = 33; i < TailleEnvoiHostClient; ++i) ASSERT_EQ(HC[i], 0) << i;
  EXPECT_EQ(TypeEnvoiHostClient::LireOctets(HC).NomMachine.GetValeur(), "poste-12");

  TypeParametresCryptage P = ModeChiffre("k");
  Byte PC[TailleParametresCryptage];
  P.EcrireOctets(PC);
  EXPECT_EQ(VersHexa(PC, 5), "0201006b00");
  EXPECT_EQ(TypeParametresCryptage::LireOctets(PC).Clef.GetValeur(), "k");
  P.Reinitialiser();
  EXPECT_EQ(P.Mode, 1);
  EXPECT_EQ(P.Clef.GetValeur(), "");
}

// ---- The independent oracle, both directions

TEST_F(Trames, OracleIndependant) {
  if (!essai::OracleDisponible()) GTEST_SKIP() << "python3 or openssl missing";
  const TypeParametresCryptage P = ModeChiffre("clé de test");
  const Octets Charge = {0, 1, 2, 250, 251, 252};
  // Ours to the oracle.
  std::vector<std::string> Commandes;
  for (Byte Mode : {1, 2}) {
    Octets T = Trame(0x70003, Charge, {42, TAE_Connexion});
    if (Mode == 2) T = Chiffree(T, P);
    Commandes.push_back(R"({"op":"decode","key":"clé de test","frame":")" + VersHexa(T) + "\"}");
  }
  // The oracle's to ours.
  for (int Mode : {1, 2})
    Commandes.push_back(R"({"op":"encode","code":458756,"ident":5,"kind":3,"key":"clé de test","mode":)" +
                        std::to_string(Mode) + R"(,"payload":")" + VersHexa(Charge) + "\"}");
  const auto Reponses = essai::ExecuterOracle(Commandes);
  ASSERT_EQ(Reponses.size(), 4u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(essai::ChampJson(Reponses[i], "error"), "") << Reponses[i];
    EXPECT_EQ(essai::ChampJson(Reponses[i], "code"), "458755");
    EXPECT_EQ(essai::ChampJson(Reponses[i], "ident"), "42");
    EXPECT_EQ(essai::ChampJson(Reponses[i], "kind"), "2");
    EXPECT_EQ(essai::ChampJson(Reponses[i], "mode_byte"), "1");
    EXPECT_EQ(essai::ChampJson(Reponses[i], "payload"), VersHexa(Charge));
  }
  for (int i = 2; i < 4; ++i) {
    Recevoir(DepuisHexa(essai::ChampJson(Reponses[i], "frame")));
    TMessageRecu M;
    ASSERT_TRUE(Codec.LireTrame(*Tampon, M, i == 2 ? Clair : P)) << Reponses[i];
    EXPECT_EQ(M.Code, 0x70004u);
    EXPECT_EQ(M.Origine, (TypeInfosEchange{5, 3}));
    EXPECT_EQ(VersHexa(M.Donnees), VersHexa(Charge));
  }
}

}  // namespace
}  // namespace grd
