#include "values/HttpChaine.h"

#include <gtest/gtest.h>

#include "platform/Exceptions.h"

namespace grd {
namespace {

using Http = THttpChaine;

TEST(HttpChaine, Couper) {
  struct Cas {
    const char* Texte;
    const char* Separateur;
    const char* Avant;
    const char* Reste;
  } Table[] = {
      {"a;b;c", ";", "a", "b;c"}, {"abc", ";", "abc", ""}, {"", ";", "", ""},
      {";x", ";", "", "x"},       {"a&&b&c", "&&", "a", "b&c"},
  };
  for (const Cas& c : Table) {
    std::string Texte = c.Texte, Avant = "?";
    Http::Couper(Texte, c.Separateur, Avant);
    EXPECT_EQ(Avant, c.Avant) << c.Texte;
    EXPECT_EQ(Texte, c.Reste) << c.Texte;
  }
}

TEST(HttpChaine, LireValeurs) {
  struct Cas {
    const char* Texte;
    bool Lu;
    bool Valeur;
  } Booleens[] = {{"TRUE;x", true, true}, {"1;x", true, true},   {"False;x", true, false},
                  {"0;x", true, false},   {"oui;x", false, true}, {";x", false, true}};
  for (const Cas& c : Booleens) {
    std::string Texte = c.Texte;
    bool Valeur = true;
    EXPECT_EQ(Http::LireBooleen(Texte, ";", Valeur), c.Lu) << c.Texte;
    EXPECT_EQ(Valeur, c.Valeur) << c.Texte;
    EXPECT_EQ(Texte, "x") << c.Texte;
  }

  std::string Texte = "12;-3;x;-1;4294967295;4294967296";
  Integer Entier = 0;
  Cardinal Card = 7;
  EXPECT_TRUE(Http::LireEntier(Texte, ";", Entier));
  EXPECT_EQ(Entier, 12);
  EXPECT_TRUE(Http::LireEntier(Texte, ";", Entier));
  EXPECT_EQ(Entier, -3);
  EXPECT_FALSE(Http::LireEntier(Texte, ";", Entier));
  EXPECT_FALSE(Http::LireCardinal(Texte, ";", Card));
  EXPECT_EQ(Card, 7u);
  EXPECT_TRUE(Http::LireCardinal(Texte, ";", Card));
  EXPECT_EQ(Card, 4294967295u);
  EXPECT_FALSE(Http::LireCardinal(Texte, ";", Card));
  EXPECT_EQ(Texte, "");

  std::string Chaine;
  Texte = "a b|";
  EXPECT_TRUE(Http::LireChaine(Texte, "|", Chaine));
  EXPECT_EQ(Chaine, "a b");

  EXPECT_TRUE(Http::ChaineVersBooleen("tRuE"));
  EXPECT_TRUE(Http::ChaineVersBooleen("1"));
  EXPECT_FALSE(Http::ChaineVersBooleen("yes"));
  EXPECT_EQ(Http::BooleenVersChaine(false), "false");

  EXPECT_EQ(Http::ChaineVersEntier("4294967297"), 1);  // kept to 32 bits
  EXPECT_EQ(Http::ChaineVersEntier("-1"), -1);
  EXPECT_EQ(Http::ChaineVersEntier("douze"), 0);
  EXPECT_EQ(Http::EntierVersChaineZeros(7, 3), "007");
  EXPECT_EQ(Http::EntierVersChaineZeros(1234, 3), "1234");
  EXPECT_EQ(Http::EntierVersChaineZeros(-1, 3), "4294967295");
}

TEST(HttpChaine, Ensembles) {
  TypeEnsembleHttp e;
  for (Integer i : {1, 3, 87}) e.Inclure(i);
  e.Inclure(88);  // outside the set: ignored
  EXPECT_EQ(Http::EnsembleVersChaine(e, 5), "10100");
  const std::string Tout = Http::EnsembleVersChaine(e, 200);
  ASSERT_EQ(Tout.size(), 87u);
  TypeEnsembleHttp Relu;
  Http::ChaineVersEnsemble(Tout, 87, Relu);
  EXPECT_EQ(Relu, e);
  // Positions count characters; the text and Nombre both limit the read.
  Http::ChaineVersEnsemble("é1x1", 3, Relu);
  EXPECT_FALSE(Relu.Contient(1));
  EXPECT_TRUE(Relu.Contient(2));
  EXPECT_FALSE(Relu.Contient(4));
}

TEST(HttpChaine, Couleurs) {
  const TColor c = Http::CouleurHtmlVersCouleur("#FF8000");
  EXPECT_EQ(c & 0xFF, 255);
  EXPECT_EQ(c >> 8 & 0xFF, 128);
  EXPECT_EQ(c >> 16 & 0xFF, 0);
  EXPECT_EQ(Http::CouleurVersCouleurHtml(c), "#FF8000");
  EXPECT_EQ(Http::CouleurVersCouleurHtml(0x0A0B0C), "#0C0B0A");
  EXPECT_EQ(Http::CouleurHtmlVersCouleur("ff8000"), c);
  for (const char* Faux : {"#FF80", "#GG8000", ""}) EXPECT_THROW(Http::CouleurHtmlVersCouleur(Faux), EConvertError) << Faux;
}

TEST(HttpChaine, AlignementsEtStyles) {
  EXPECT_EQ(Http::ChaineVersAlignement("taCenter"), taCenter);
  EXPECT_EQ(Http::ChaineVersAlignement("taRightJustify"), taRightJustify);
  EXPECT_EQ(Http::ChaineVersAlignement("centre"), taLeftJustify);
  for (TAlignment a : {taLeftJustify, taRightJustify, taCenter})
    EXPECT_EQ(Http::ChaineVersAlignement(Http::AlignementVersChaine(a)), a);
  EXPECT_EQ(Http::ChaineVersStyles("[fsStrikeOut,fsBold]"), 1 | 8);
  EXPECT_EQ(Http::StylesVersChaine(1 | 2 | 4 | 8), "fsBoldfsItalicfsUnderlinefsStrikeOut");
  for (TFontStyles s = 0; s < 16; ++s) EXPECT_EQ(Http::ChaineVersStyles(Http::StylesVersChaine(s)), s);
}

}  // namespace
}  // namespace grd
