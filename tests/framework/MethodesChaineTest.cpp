#include "framework/MethodesChaine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/Comparable.h"

namespace grd {
namespace {

TEST(MethodesChaine, ExtraireJusqua) {
  struct Cas {
    std::string Texte, Separateur, Debut, Reste;
  } Table[] = {
      {"a;b;c", ";", "a", "b;c"},
      {"abc", ";", "abc", ""},
      {"", ";", "", ""},
      {";x", ";", "", "x"},
      {"été::hiver", "::", "été", "hiver"},
  };
  for (const Cas& c : Table) {
    std::string S = c.Texte, Debut = "ancien";
    TMethodesChaine::ExtraireJusqua(S, c.Separateur, Debut);
    EXPECT_EQ(Debut, c.Debut) << c.Texte;
    EXPECT_EQ(S, c.Reste) << c.Texte;
  }
  // The same variable on both sides keeps the part before the separator.
  std::string S = "a;b";
  TMethodesChaine::ExtraireJusqua(S, ";", S);
  EXPECT_EQ(S, "a");
}

TEST(MethodesChaine, CompterEnCaracteres) {
  // Lengths are in characters (UTF-16 units), not in UTF-8 bytes.
  struct Cas {
    std::string Texte;
    Integer Longueur;
    std::string Attendu;
  } Table[] = {
      {"abc", 5, "abc  "},
      {"abc", 2, "abc"},
      {"éèà", 5, "éèà  "},
      {"", 1, " "},
      {"abc", -1, "abc"},
  };
  for (const Cas& c : Table) {
    std::string R;
    TMethodesChaine::Completer(c.Texte, R, c.Longueur);
    EXPECT_EQ(R, c.Attendu) << c.Texte << " " << c.Longueur;
  }
  std::string S = "é\xF0\x9D\x84\x9E";  // one BMP letter and a surrogate pair: 3 units
  TMethodesChaine::Remplir(S, u'x');
  EXPECT_EQ(S, "xxx");
}

TEST(MethodesChaine, Blancs) {
  struct Cas {
    std::string Texte;
    Integer Debut, Fin;
    std::string Attendu;
  } Table[] = {
      {" \t é \t", 3, 2, "é"}, {"x", 0, 0, "x"}, {"   ", 3, 0, ""}, {"\ta b ", 1, 1, "a b"},
  };
  for (const Cas& c : Table) {
    std::string S = c.Texte;
    EXPECT_EQ(TMethodesChaine::SupprimerBlancsDebut(S), c.Debut) << c.Texte;
    EXPECT_EQ(TMethodesChaine::SupprimerBlancsFin(S), c.Fin) << c.Texte;
    EXPECT_EQ(S, c.Attendu);
    S = c.Texte;
    EXPECT_EQ(TMethodesChaine::SupprimerBlancs(S), c.Debut + c.Fin);
    EXPECT_EQ(S, c.Attendu);
  }
}

TEST(MethodesChaine, CaracteresEtChiffres) {
  std::string S = "é-l'è-ve";
  TMethodesChaine::SupprimerCaracteres(S, "-'è");
  EXPECT_EQ(S, "élve");
  S = "a.b,c";
  TMethodesChaine::RemplacerCaracteres(S, ".,", "<é>");
  EXPECT_EQ(S, "a<é>b<é>c");
  S = "Tél. 01 23-45";
  TMethodesChaine::GarderChiffres(S);
  EXPECT_EQ(S, "012345");

  EXPECT_EQ(TMethodesChaine::RemplacerFin("fichier.tmp.bak", ".", ".txt"), "fichier.txt");
  EXPECT_EQ(TMethodesChaine::RemplacerFin("fichier", ".", ".txt"), "fichier.txt");

  EXPECT_TRUE(TMethodesChaine::EstChiffre(u'0'));
  EXPECT_TRUE(TMethodesChaine::EstChiffre(u'9'));
  EXPECT_FALSE(TMethodesChaine::EstChiffre(u'a'));
  EXPECT_FALSE(TMethodesChaine::EstChiffre(u'\u0663'));  // an Arabic-Indic digit is not one of "0123456789"
  EXPECT_TRUE(TMethodesChaine::ContientCaractere(u'é', "élève"));
  EXPECT_FALSE(TMethodesChaine::ContientCaractere(u'o', "élève"));
}

TEST(MethodesChaine, ComparaisonsFrancaises) {
  EXPECT_TRUE(TMethodesChaine::CaracteresEgauxSansCasse(u'é', u'É'));
  EXPECT_TRUE(TMethodesChaine::CaracteresEgauxSansCasse(u'a', u'A'));
  EXPECT_FALSE(TMethodesChaine::CaracteresEgauxSansCasse(u'e', u'é'));

  struct Cas {
    std::string A, B;
    Integer Attendu;
  } Table[] = {
      {"Élève", "eleve", 0}, {"a", "B", -1}, {"côte", "COTE", 0}, {"zèbre", "abeille", 1},
  };
  for (const Cas& c : Table)
    EXPECT_EQ(TMethodesChaine::ComparerSansCasseNiAccents(c.A, c.B), c.Attendu) << c.A << " " << c.B;
}

TEST(MethodesChaine, Encodages) {
  struct Cas {
    std::string Octets;
    TEncodage Attendu;
    Integer Longueur;
  } Table[] = {
      {"\xEF\xBB\xBF" "abc", TEncodage::Utf8, 3},
      {std::string("\xFF\xFE" "a\0", 4), TEncodage::Utf16LE, 2},
      {std::string("\xFE\xFF\0a", 4), TEncodage::Utf16BE, 2},
      {"\xEF\xBB", TEncodage::Ansi, 0},
      {"abc", TEncodage::Ansi, 0},
      {"", TEncodage::Ansi, 0},
  };
  for (const Cas& c : Table) {
    TEncodage e = TEncodage::Ascii;
    EXPECT_EQ(EncodageTampon(c.Octets, e, TEncodage::Ansi), c.Longueur);
    EXPECT_EQ(e, c.Attendu);
  }

  std::string R;
  ConvertirSelonEncodage("aé€", TEncodage::Ascii, R);
  EXPECT_EQ(R, "a??");
  ConvertirSelonEncodage("aé€\u0141", TEncodage::Ansi, R);  // Ł is not in Windows-1252
  EXPECT_EQ(R, "aé€?");

  EXPECT_FALSE(ContientNonAscii("abc ~\x7F"));
  EXPECT_TRUE(ContientNonAscii("abé"));
}

TEST(MethodesChaine, NomFichierValide) {
  struct Cas {
    std::string Texte, Attendu;
  } Table[] = {
      {"Relevé de notes: 3e/4e ?", "Relev_de_notes_3e4e_"},
      {"a*b,c\"d~e\\f<g>h|i", "abcdefghi"},
      // Control characters go: a line break would end a mail part's headers.
      {"bilan\r\nContent-Type: x\t\x01\x1f\x7f.pdf", "bilanContent-Type_x.pdf"},
      {"", ""},
  };
  for (const Cas& c : Table) {
    std::string R = "ancien";
    NomFichierValide(c.Texte, R);
    EXPECT_EQ(R, c.Attendu) << c.Texte;
  }
}

// Compares on Cle alone, and counts the calls it answers.
class TComparableTest : public TCustomComparable {
  GRD_CLASSE(TComparableTest, TCustomComparable)
 public:
  explicit TComparableTest(int LaCle) : TCustomComparable(nullptr, false), Cle(LaCle) {}
  ShortInt Comparer(TObject* Autre, Integer Mode) override {
    ++Appels;
    int AutreCle = 0;
    if (auto* a = dynamic_cast<TComparableTest*>(Autre)) AutreCle = a->Cle;
    return AppliquerMode(Cle < AutreCle ? -1 : (Cle > AutreCle ? 1 : 0), Mode);
  }
  int Cle = 0;
  int Appels = 0;
};
GRD_DEFINIR_CLASSE(TComparableTest)

TEST(Comparable, ComparerObjets) {
  Possede<TComparableTest> Un(Creer<TComparableTest>(1));
  Possede<TComparableTest> Deux(Creer<TComparableTest>(2));
  Possede<TObject> Simple(Creer<TObject>());

  EXPECT_EQ(ComparerObjets(Un.get(), Deux.get(), 0), -1);
  EXPECT_EQ(ComparerObjets(Un.get(), Deux.get(), 1), 1);
  EXPECT_EQ(Un->Appels, 2);
  EXPECT_EQ(Deux->Appels, 0);

  // Only the second answers IComparable: the opposite of its comparison
  // (a plain object has key 0 for the test class, so 2 > 0 gives 1, then -1).
  EXPECT_EQ(ComparerObjets(Simple.get(), Deux.get(), 0), -1);
  EXPECT_EQ(ComparerObjets(Simple.get(), Deux.get(), 1), 1);
  EXPECT_EQ(Deux->Appels, 2);

  // Neither: the addresses, as unsigned numbers.
  Possede<TObject> Autre(Creer<TObject>());
  const int Attendu = reinterpret_cast<std::uintptr_t>(Simple.get()) < reinterpret_cast<std::uintptr_t>(Autre.get()) ? -1 : 1;
  EXPECT_EQ(ComparerObjets(Simple.get(), Autre.get(), 0), Attendu);
  EXPECT_EQ(ComparerObjets(Simple.get(), Autre.get(), 1), -Attendu);
  EXPECT_EQ(ComparerObjets(Simple.get(), Simple.get(), 0), 0);
  EXPECT_EQ(ComparerObjets(nullptr, Simple.get(), 0), -1);
}

TEST(Comparable, OrdreDesGuid) {
  constexpr TGUID Base = "{00000001-0000-0000-0000-000000000000}"_guid;
  constexpr TGUID PremierOctet = "{00000002-0000-0000-0000-000000000000}"_guid;
  constexpr TGUID Fin = "{00000000-0000-0000-0000-000000000001}"_guid;
  constexpr TGUID Negatif = "{00000000-0000-0000-0000-000000000080}"_guid;  // byte 15 = 0x80: sign bit
  // Bytes 8 to 15 decide first: Fin has byte 15 = 1, so it comes after both
  // despite its smaller first byte.
  EXPECT_EQ(ComparerGuid(Base, PremierOctet), -1);
  EXPECT_EQ(ComparerGuid(PremierOctet, Fin), -1);
  EXPECT_EQ(ComparerGuid(Fin, Base), 1);
  // Signed: the sign bit in byte 15 makes the GUID come first.
  EXPECT_EQ(ComparerGuid(Negatif, Base), -1);
  EXPECT_TRUE(GuidEgaux(Fin, Fin));
  EXPECT_TRUE(GuidDifferents(Fin, Base));
  EXPECT_TRUE(GuidInferieur(Base, Fin));
  EXPECT_FALSE(GuidInferieur(Fin, Fin));
  TGUID Copie;
  CopierGuid(Fin, Copie);
  EXPECT_EQ(Copie, Fin);
}

TEST(Comparable, ReelsAvecTolerance) {
  const double Nan = std::numeric_limits<double>::quiet_NaN();
  const double Inf = std::numeric_limits<double>::infinity();
  struct Cas {
    double A, B;
    Integer Mode;
    ShortInt Attendu;
  } Table[] = {
      {1.0, 1.0 + 1e-13, 0, 0},  {1.0, 1.1, 1, 1},    {1.0, 1.1, 0, -1},   {0.0, 5e-13, 0, 0},
      {1e6, 1e6 + 1e-7, 0, 0},   {1e6, 1e6 + 1e-5, 0, -1}, {Inf, Inf, 0, 0}, {-Inf, Inf, 0, -1},
      {Inf, 1e308, 0, 1},        {Nan, Nan, 0, 0},    {Nan, 0.0, 0, -1},   {0.0, Nan, 0, 1},
  };
  for (const Cas& c : Table) EXPECT_EQ(ComparerReels(c.A, c.B, c.Mode), c.Attendu) << c.A << " " << c.B;
  // Greater only beyond the tolerance.
  EXPECT_TRUE(EstSuperieurReel(10.5, 10.25));
  EXPECT_FALSE(EstSuperieurReel(1e6 + 1e-7, 1e6));
  EXPECT_FALSE(EstSuperieurReel(10.0, 10.5));
  EXPECT_EQ(ComparerSingles(1000.0f, 1000.05f), 0);
  EXPECT_EQ(ComparerSingles(1.0f, 1.001f), -1);
}

}  // namespace
}  // namespace grd
