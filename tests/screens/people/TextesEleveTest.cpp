// The student list's column and sort texts as case tables.
#include <gtest/gtest.h>

#include "platform/DateHeure.h"
#include "screens/people/TextesEleve.h"
#include "ui/framework/CatalogueColonnes.h"
#include "values/Traduction.h"

namespace grd {
namespace {

class THorlogeFixe : public IHorloge {
 public:
  explicit THorlogeFixe(TDateTime M) : Instant(M) {}
  TDateTime Maintenant() override { return Instant; }
  UInt64 NombreTicks() override { return 0; }
  TDateTime Instant;
};

TEleveAffiche Eleve() {
  TEleveAffiche E;
  E.Nom = "MARTIN";
  E.Prenom = "";
  E.Naissance = 40000;  // 6 July 2009
  E.TelPort = "0612345678";
  E.SmsAutorise = true;
  E.Options = {"Latin", "Grec", "", "Chinois", "", "Russe"};
  E.MotDePasse = "secret";
  E.MasquerMDP = true;
  return E;
}

TEST(TextesEleve, TexteDeTriParCode) {
  struct Cas {
    Byte Code;
    bool Trie;
    std::string Cle;
  };
  const Cas Table[] = {
      {0, true, "MARTIN"},       {3, true, "MARTIN"},  {3 | 0x80, true, "MARTIN"},  // bit 7 ignored
      {4, true, "zzzz"},         {7, true, "20090706"}, {30, true, ""},
      {18, true, "1"},           {94, true, "0"},      {17, true, "0612345678"},
      {37, true, "Latin, Grec"}, {40, true, "zzzz"},   {43, true, "Russe"},
      {22, true, "zzzz"},        {1, true, "4294967295"},
      {0x80, false, ""},         {19, false, ""},      {27, false, ""},
      {28, false, ""},           {48, false, ""},      {81, false, ""},
      {83, false, ""},           {91, false, ""},      {96, false, ""},
      {99, false, ""},           {127, false, ""},
  };
  for (const Cas& c : Table) {
    std::string Cle = "avant";
    EXPECT_EQ(TexteTriEleve(c.Code, Eleve(), Cle), c.Trie) << int(c.Code);
    EXPECT_EQ(Cle, c.Trie ? c.Cle : "avant") << int(c.Code);
  }
}

TEST(TextesEleve, MajeurApres6575Jours) {
  THorlogeFixe Horloge(50000.5);  // noon
  DefinirHorloge(&Horloge);
  struct Cas {
    TDateTime Naissance;
    bool Majeur;
  };
  for (const Cas& c : {Cas{50000 - 6575, true}, Cas{50000 - 6574, false}, Cas{0, false}}) {
    EXPECT_EQ(EstEleveMajeur(c.Naissance, Maintenant()), c.Majeur) << c.Naissance;
    TEleveAffiche E;
    E.Naissance = c.Naissance;
    std::string Cle;
    ASSERT_TRUE(TexteTriEleve(26, E, Cle));
    EXPECT_EQ(Cle, c.Majeur ? (TraduireCle("EcnEleveMajeur").empty() ? "zzzz" : TraduireCle("EcnEleveMajeur"))
                            : "zzzz");
  }
  DefinirHorloge(nullptr);
}

TEST(TextesEleve, TextesDesColonnes) {
  struct Cas {
    std::string Numero;
    std::string Attendu;
  };
  for (const Cas& c : {Cas{"061234567899", "06 12 34 56 78"}, Cas{"0612", "06 12   "}, Cas{"", "    "}})
    EXPECT_EQ(TexteTelPortGroupe(c.Numero), c.Attendu) << c.Numero;
  // The options summary stops at the first empty rank and never shows rank 6.
  EXPECT_EQ(TexteOptionsEleve({"A", "B", "C", "D", "E", "F"}), "A, B, C, D, E");
  EXPECT_EQ(TexteOptionsEleve({"", "B", "", "", "", "F"}), "");
  EXPECT_EQ(TexteCompteurEleve(4294967295u - 12), "12");
}

TEST(TextesEleve, UnTriRefuseRemetNomEtPrenom) {
  TTriEleve Tri;
  std::vector<std::string> Messages;
  Tri.Informer = [&](const std::string& M) { Messages.push_back(M); };
  std::string Cle1 = "x", Cle2 = "y";
  Tri.ColonneTri1 = "ColEleveNaissance";
  Tri.ColonneTri2 = "ColEleveNom";
  EXPECT_TRUE(Tri.Cles(Eleve(), Cle1, Cle2));
  EXPECT_EQ(Cle1, "20090706");
  Tri.ColonneTri1 = "ColEleveEmailAutorise";
  Cle1 = "x";
  EXPECT_FALSE(Tri.Cles(Eleve(), Cle1, Cle2));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], TraduireCle("EcnEleveTriNonEffectue"));
  EXPECT_EQ(Tri.ColonneTri1, "ColEleveNom");
  EXPECT_EQ(Tri.ColonneTri2, "ColElevePrenom");
  EXPECT_EQ(Cle1, "x");
}

}  // namespace
}  // namespace grd
