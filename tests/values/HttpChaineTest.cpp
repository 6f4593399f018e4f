#include "values/HttpChaine.h"

#include <gtest/gtest.h>

#include "platform/Exceptions.h"

namespace grd {
namespace {

using H = THttpChaine;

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
    H::Couper(Texte, c.Separateur, Avant);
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
    EXPECT_EQ(H::LireBooleen(Texte, ";", Valeur), c.Lu) << c.Texte;
    EXPECT_EQ(Valeur, c.Valeur) << c.Texte;
    EXPECT_EQ(Texte, "x") << c.Texte;
  }

  std::string Texte = "12;-3;x;-1;4294967295;4294967296";
  Integer Entier = 0;
  Cardinal Card = 7;
  EXPECT_TRUE(H::LireEntier(Texte, ";", Entier));
  EXPECT_EQ(Entier, 12);
  EXPECT_TRUE(H::LireEntier(Texte, ";", Entier));
  EXPECT_EQ(Entier, -3);
  EXPECT_FALSE(H::LireEntier(Texte, ";", Entier));
  EXPECT_FALSE(H::LireCardinal(Texte, ";", Card));
  EXPECT_EQ(Card, 7u);
  EXPECT_TRUE(H::LireCardinal(Texte, ";", Card));
  EXPECT_EQ(Card, 4294967295u);
  EXPECT_FALSE(H::LireCardinal(Texte, ";", Card));
  EXPECT_EQ(Texte, "");

  std::string Chaine;
  Texte = "a b|";
  EXPECT_TRUE(H::LireChaine(Texte, "|", Chaine));
  EXPECT_EQ(Chaine, "a b");

  EXPECT_TRUE(H::ChaineVersBooleen("tRuE"));
  EXPECT_TRUE(H::ChaineVersBooleen("1"));
  EXPECT_FALSE(H::ChaineVersBooleen("yes"));
  EXPECT_EQ(H::BooleenVersChaine(false), "false");

  EXPECT_EQ(H::ChaineVersEntier("4294967297"), 1);  // kept to 32 bits
  EXPECT_EQ(H::ChaineVersEntier("-1"), -1);
  EXPECT_EQ(H::ChaineVersEntier("douze"), 0);
  EXPECT_EQ(H::EntierVersChaineZeros(7, 3), "007");
  EXPECT_EQ(H::EntierVersChaineZeros(1234, 3), "1234");
  EXPECT_EQ(H::EntierVersChaineZeros(-1, 3), "4294967295");
}

TEST(HttpChaine, Ensembles) {
  TypeEnsembleHttp e;
  for (Integer i : {1, 3, 87}) e.Inclure(i);
  e.Inclure(88);  // outside the set: ignored
  EXPECT_EQ(H::EnsembleVersChaine(e, 5), "10100");
  const std::string Tout = H::EnsembleVersChaine(e, 200);
  ASSERT_EQ(Tout.size(), 87u);
  TypeEnsembleHttp Relu;
  H::ChaineVersEnsemble(Tout, 87, Relu);
  EXPECT_EQ(Relu, e);
  // Positions count characters; the text and Nombre both limit the read.
  H::ChaineVersEnsemble("é1x1", 3, Relu);
  EXPECT_FALSE(Relu.Contient(1));
  EXPECT_TRUE(Relu.Contient(2));
  EXPECT_FALSE(Relu.Contient(4));
}

TEST(HttpChaine, Couleurs) {
  const TColor c = H::CouleurHtmlVersCouleur("#FF8000");
  EXPECT_EQ(c & 0xFF, 255);
  EXPECT_EQ(c >> 8 & 0xFF, 128);
  EXPECT_EQ(c >> 16 & 0xFF, 0);
  EXPECT_EQ(H::CouleurVersCouleurHtml(c), "#FF8000");
  EXPECT_EQ(H::CouleurVersCouleurHtml(0x0A0B0C), "#0C0B0A");
  EXPECT_EQ(H::CouleurHtmlVersCouleur("ff8000"), c);
  for (const char* Faux : {"#FF80", "#GG8000", ""}) EXPECT_THROW(H::CouleurHtmlVersCouleur(Faux), EConvertError) << Faux;
}

TEST(HttpChaine, AlignementsEtStyles) {
  EXPECT_EQ(H::ChaineVersAlignement("taCenter"), taCenter);
  EXPECT_EQ(H::ChaineVersAlignement("taRightJustify"), taRightJustify);
  EXPECT_EQ(H::ChaineVersAlignement("centre"), taLeftJustify);
  for (TAlignment a : {taLeftJustify, taRightJustify, taCenter})
    EXPECT_EQ(H::ChaineVersAlignement(H::AlignementVersChaine(a)), a);
  EXPECT_EQ(H::ChaineVersStyles("[fsStrikeOut,fsBold]"), 1 | 8);
  EXPECT_EQ(H::StylesVersChaine(1 | 2 | 4 | 8), "fsBoldfsItalicfsUnderlinefsStrikeOut");
  for (TFontStyles s = 0; s < 16; ++s) EXPECT_EQ(H::ChaineVersStyles(H::StylesVersChaine(s)), s);
}

}  // namespace
}  // namespace grd
