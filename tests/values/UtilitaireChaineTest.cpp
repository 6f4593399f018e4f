#include "values/UtilitaireChaine.h"

#include <gtest/gtest.h>

namespace grd {
namespace {

TEST(UtilitaireChaine, Textes) {
  EXPECT_FALSE(TUtilitaireChaine::ChainesDifferentes("  Élève ", "eleve"));
  EXPECT_TRUE(TUtilitaireChaine::ChainesDifferentes("eleve", "eleves"));

  std::string Texte;
  TUtilitaireChaine::AjouterAvecSeparateur(Texte, "école", ", ");
  TUtilitaireChaine::AjouterAvecSeparateur(Texte, "collège", ", ");
  EXPECT_EQ(Texte, "École, collège");

  struct Cas {
    Integer Nombre;
    const char* Attendu;
  } Table[] = {{0, "0 élève"}, {1, "1 élève"}, {2, "2 élèves"}, {-1, "-1 élèves"}};
  for (const Cas& c : Table) {
    std::string t;
    TUtilitaireChaine::AjouterNombre(t, c.Nombre, "élève", "élèves", ", ");
    EXPECT_EQ(t, c.Attendu);
  }
  Texte = "3 classes";
  TUtilitaireChaine::AjouterNombre(Texte, 2, "salle", "salles", " et ");
  EXPECT_EQ(Texte, "3 classes et 2 salles");

  EXPECT_EQ(TUtilitaireChaine::SansSautsDeLigne("a\r\nb\nc\r\n"), "a b\nc ");
  EXPECT_EQ(TUtilitaireChaine::CleInverse(0), "2147483647");
  EXPECT_EQ(TUtilitaireChaine::CleInverse(2147483647), "0");
  EXPECT_EQ(TUtilitaireChaine::CleInverse(-1), "2147483648");
}

TEST(UtilitaireChaine, PermuterGenre) {
  const Integer Attendu[] = {0, 2, 1, 3, 4, 6, 5, 7};
  for (Integer g = 0; g < 8; ++g) EXPECT_EQ(TUtilitaireChaine::PermuterGenre(g, 9), Attendu[g]);
  EXPECT_EQ(TUtilitaireChaine::PermuterGenre(8, 9), 9);
  EXPECT_EQ(TUtilitaireChaine::PermuterGenre(-1), 0);
}

TEST(UtilitaireTelephone, Numeros) {
  struct Cas {
    const char* Numero;
    const char* Attendu;
  } Table[] = {
      {"0123456789", "01 23 45 67 89"}, {" 0123456789 ", "01 23 45 67 89"}, {" 01234567890 ", "01234567890"},
      {"012345678", "01 23 45 67 8"},   {"0123", "01 23"},                  {"   ", ""},
  };
  for (const Cas& c : Table) EXPECT_EQ(TUtilitaireTelephone::FormaterNumero(c.Numero), c.Attendu) << c.Numero;

  EXPECT_EQ(TUtilitaireTelephone::NumeroPourSaisie(" 0612 "), "0612        ");
  EXPECT_EQ(TUtilitaireTelephone::NumeroPourSaisie("  "), "");
  EXPECT_EQ(TUtilitaireTelephone::NumeroSansSeparateurs(" 01.23-45/67 89 "), "0123456789");

  TypeTelephone t;
  EXPECT_EQ(TUtilitaireTelephone::TexteTelephone(t, true), "");
  t.Numero = "0123456789";
  EXPECT_EQ(TUtilitaireTelephone::TexteTelephone(t, true), "01 23 45 67 89");
  t.Libelle = "Bureau";
  EXPECT_EQ(TUtilitaireTelephone::TexteTelephone(t, true), "(Bureau) 01 23 45 67 89");
  EXPECT_EQ(TUtilitaireTelephone::TexteTelephone(t, false), "01 23 45 67 89");
}

TEST(UtilitaireDate, Formats) {
  EXPECT_EQ(TUtilitaireDate::FormatDateCourt(true, false), "dd/mm");
  EXPECT_EQ(TUtilitaireDate::FormatDateCourt(true, true), "dd/mm/yy");
  EXPECT_EQ(TUtilitaireDate::FormatDateCourt(false, false), "dd mmm");
  EXPECT_EQ(TUtilitaireDate::FormatDateCourt(false, true), "dd mmm yy");
  EXPECT_EQ(TUtilitaireDate::FormatDateTri(), "yyyymmdd");
}

}  // namespace
}  // namespace grd
