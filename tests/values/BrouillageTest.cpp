#include "values/Brouillage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/Crc.h"
#include "platform/DateHeure.h"
#include "platform/Exceptions.h"
#include "values/AideCryptographie.h"

namespace grd {
namespace {

using essai::TSourceInstallee;
using essai::TSourceScriptee;

// Values made by an independent implementation of the sequence with the
// default settings. They pin the stored format: if they change, fields
// scrambled by earlier builds no longer read back.
TEST(Brouillage, SuiteFigee) {
  const Byte Cle[] = {1, 2, 3, 4};
  TSuitePseudoAleatoire Suite(Cle, sizeof Cle);
  const Word Attendus[] = {0xE8C0, 0x01F5, 0xDFE1, 0xA291, 0xE6B9, 0x1C14, 0x411C, 0x2317};
  for (Word a : Attendus) EXPECT_EQ(Suite.Suivant(), a);

  // Far enough for both step counters to wrap around.
  TSuitePseudoAleatoire Longue("cle", 3);
  Word Dernier = 0;
  for (int i = 0; i < 70000; ++i) Dernier = Longue.Suivant();
  EXPECT_EQ(Dernier, 0x1D64);
}

TEST(Brouillage, ChampFige) {
  TSourceScriptee Sel(std::string("\x01\x02\x03\x04", 4));
  TSourceInstallee Garde(Sel);
  Byte Champ[12];
  BrouillerChaine("abc", Champ, sizeof Champ);
  EXPECT_EQ(OctetsVersHexa(Champ, sizeof Champ), "01020304A1E8970182DF91A2");
  EXPECT_EQ(DebrouillerChaine(Champ, sizeof Champ), "abc");
}

TEST(Brouillage, ParametresChangentLaSuite) {
  const TParametresBrouillage Defaut = ParametresBrouillage();
  TParametresBrouillage Autres = Defaut;
  Autres.Registres[2] ^= 1;
  Autres.TaillePool = 7;
  TSuitePseudoAleatoire a("k", 1, Defaut), b("k", 1, Autres);
  bool Differente = false;
  for (int i = 0; i < 8; ++i) Differente |= a.Suivant() != b.Suivant();
  EXPECT_TRUE(Differente);

  DefinirParametresBrouillage(Autres);
  TSuitePseudoAleatoire c("k", 1), d("k", 1, Autres);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(c.Suivant(), d.Suivant());
  DefinirParametresBrouillage(Defaut);

  Autres.TaillePool = 0;
  EXPECT_THROW(DefinirParametresBrouillage(Autres), ERangeError);
  EXPECT_EQ(ParametresBrouillage().TaillePool, Defaut.TaillePool);
}

TEST(Brouillage, TamponInvolutifEtTaillePaire) {
  std::string Origine = "\x10\x20\x30" "donnees a brouiller!";  // header 3, 20 bytes after
  std::string t = Origine;
  BrouillerTampon(t.data(), t.size(), 3, false);
  EXPECT_EQ(t.substr(0, 3), Origine.substr(0, 3));  // the header stays in clear
  EXPECT_NE(t, Origine);
  BrouillerTampon(t.data(), t.size(), 3, false);
  EXPECT_EQ(t, Origine);

  // An odd part after the header: refused, or admitted with its last byte left as is.
  std::string Impair = Origine + "x";
  try {
    BrouillerTampon(Impair.data(), Impair.size(), 3, false);
    ADD_FAILURE() << "taille impaire acceptée";
  } catch (const ERangeError& e) {
    EXPECT_STREQ(e.what(), "La mémoire tampon de cryptage doit être de taille paire");
  }
  EXPECT_EQ(Impair, Origine + "x");
  BrouillerTampon(Impair.data(), Impair.size(), 3, true);
  EXPECT_EQ(Impair.back(), 'x');
  BrouillerTampon(Impair.data(), Impair.size(), 3, true);
  EXPECT_EQ(Impair, Origine + "x");

  EXPECT_THROW(BrouillerTampon(t.data(), 2, 3, true), ERangeError);
}

TEST(Brouillage, AllerRetour) {
  const struct {
    std::string_view Texte;
    std::size_t TailleChamp;
    std::string_view Relu;
  } Cas[] = {
      {"", 6, ""},
      {"Élève à l'école", 40, "Élève à l'école"},
      {"MOTDEPASSE", 24, "MOTDEPASSE"},     // fills the field exactly: no zero unit
      {"MOTDEPASSE2", 24, "MOTDEPASSE"},    // cut to the field
      {"😀ab", 12, "😀ab"},                 // a surrogate pair
  };
  for (const auto& c : Cas) {
    std::vector<Byte> Champ(c.TailleChamp);
    BrouillerChaine(c.Texte, Champ.data(), Champ.size());
    EXPECT_EQ(DebrouillerChaine(Champ.data(), Champ.size()), c.Relu) << c.Texte;
  }
  Byte Impair[7];
  EXPECT_THROW(BrouillerChaine("a", Impair, sizeof Impair), ERangeError);
  EXPECT_THROW(BrouillerChaine("a", Impair, 3), ERangeError);

  // Bytes, cut to the field on the way in and to the destination on the way out.
  const Byte Donnees[] = {9, 8, 7, 6, 5};
  Byte Champ[8], Relu[6];
  BrouillerChamp(Donnees, sizeof Donnees, Champ, true, sizeof Champ);
  std::memset(Relu, 0xAA, sizeof Relu);
  DebrouillerChamp(Champ, sizeof Champ, Relu, true, sizeof Relu);
  const Byte Attendu[] = {9, 8, 7, 6, 0, 0};
  EXPECT_EQ(std::memcmp(Relu, Attendu, sizeof Relu), 0);

  // Windows-1252 text, odd sizes admitted.
  const std::string_view Ansi = "caf\xE9";
  Byte ChampAnsi[9];
  BrouillerChamp(Ansi.data(), Ansi.size(), ChampAnsi, true, sizeof ChampAnsi);
  EXPECT_EQ(DebrouillerChaineAnsi(ChampAnsi, sizeof ChampAnsi), "café");
}

TEST(Brouillage, SelsDifferents) {
  Byte a[20], b[20];
  BrouillerChaine("secret", a, sizeof a);
  BrouillerChaine("secret", b, sizeof b);
  EXPECT_NE(std::memcmp(a, b, sizeof a), 0);
  EXPECT_EQ(ComparerChampsBrouilles(a, b, sizeof a), 0);
}

TEST(Brouillage, Comparaison) {
  const struct {
    std::string_view A, B;
    int Attendu;
  } Cas[] = {
      {"dupont", "DUPONT", 0},
      {"Dupont", "Durand", -1},
      {"zoé", "Zoe", 1},
      {"", "a", -1},
  };
  for (const auto& c : Cas) {
    Byte a[24], b[24];
    BrouillerChaine(c.A, a, sizeof a);
    BrouillerChaine(c.B, b, sizeof b);
    EXPECT_EQ(ComparerChampsBrouilles(a, b, sizeof a), c.Attendu) << c.A << " / " << c.B;
    EXPECT_EQ(ComparerChampsBrouilles(b, a, sizeof a), -c.Attendu) << c.A << " / " << c.B;
    EXPECT_EQ(ComparerChampsBrouilles(a, a, sizeof a), 0);
  }
}

TEST(Brouillage, Hexadecimal) {
  const Byte Octets[] = {0x00, 0x0F, 0xA5, 0xFF};
  EXPECT_EQ(OctetsVersHexa(Octets, sizeof Octets), "000FA5FF");
  EXPECT_EQ(OctetsVersHexa(nullptr, 0), "");
  Byte Relus[4] = {};
  HexaVersOctets("000FA5FF", Relus, sizeof Relus);
  EXPECT_EQ(std::memcmp(Relus, Octets, sizeof Octets), 0);

  for (std::string_view Mauvais : {"000fa5ff", "000FA5F", "000FA5FF00", "000FA5FG", "0x0FA5FF", ""}) {
    Byte Cible[4] = {1, 2, 3, 4};
    try {
      HexaVersOctets(Mauvais, Cible, sizeof Cible);
      ADD_FAILURE() << Mauvais;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), "Valeur héxadécimale incorrecte");
    }
    EXPECT_EQ(Cible[0], 1) << "écrit avant de refuser: " << Mauvais;
  }
}

class THorlogeFixe : public IHorloge {
 public:
  TDateTime Maintenant() override { return 0; }
  UInt64 NombreTicks() override { return 0x12345678; }
};

TEST(Brouillage, GraineParFil) {
  THorlogeFixe Horloge;
  DefinirHorloge(&Horloge);
  // The counter makes two calls in the same tick differ; each thread has its
  // own, so a new thread starts again from 1.
  auto Graines = [] { return std::pair{GraineAleatoire(), GraineAleatoire()}; };
  std::pair<Cardinal, Cardinal> Premier, Second;
  std::thread([&] { Premier = Graines(); }).join();
  std::thread([&] { Second = Graines(); }).join();
  DefinirHorloge(nullptr);
  const Byte Un[8] = {0x78, 0x56, 0x34, 0x12, 1, 0, 0, 0}, Deux[8] = {0x78, 0x56, 0x34, 0x12, 2, 0, 0, 0};
  EXPECT_EQ(Premier.first, Crc32(Un, sizeof Un));
  EXPECT_EQ(Premier.second, Crc32(Deux, sizeof Deux));
  EXPECT_EQ(Second, Premier);
}

}  // namespace
}  // namespace grd
