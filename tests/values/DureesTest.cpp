#include "values/Durees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/Resultat.h"
#include "platform/DateHeure.h"
#include "platform/Exceptions.h"
#include "values/PortsGrille.h"

namespace grd {
namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
const char* const Insecable = "\xC2\xA0";  // the French thousands separator

TEST(FormateurDureeEnHeuresEtMinutes, VersTexte) {
  struct Cas {
    double Duree;
    const char* Unite;
    const char* Milliers;
    std::string Attendu;
  } Table[] = {
      {0.5208333, "", " ", "12h30"},
      {52.0833, "", " ", "1 250h00"},
      {-0.0104167, "", " ", "- 0h15"},
      {1234567.0 / 24, "", " ", "1 234 567h00"},
      {1000.0 / 24, "mn", Insecable, std::string("1") + Insecable + "000h00mn"},
      {0.5 / 1440, "", " ", "0h01"},  // halves upwards
      {0, "", " ", "0h00"},
      {-1e-13, "", " ", "0h00"},  // zero within the tolerance: no sign
      {NaN, "", " ", ""},
      {Inf, "", " ", ""},
      {-Inf, "", " ", ""},
  };
  for (const Cas& c : Table) {
    TFormateurDureeEnHeuresEtMinutes f("h", c.Unite, c.Milliers);
    std::string Texte = "?";
    f.VersTexte(c.Duree, Texte);
    EXPECT_EQ(Texte, c.Attendu) << c.Duree;
  }
}

TEST(FormateurDureeEnHeuresEtMinutes, DepuisTexte) {
  struct Cas {
    const char* Unite;
    const char* Texte;
    double Minutes;
  } Table[] = {
      {"", "8h30", 510},     {"", "8 h 30", 510},   {"", "(8h30)", 510},    {"", "8H30", 510},
      {"", "45", 45},        {"", "-1h15", -75},    {"", "1.250h00", 75000}, {"", " ( -2h )", -120},
      {"", "0h05", 5},       {"mn", "8h30mn", 510}, {"mn", "30 MN", 30},     {"mn", "8h", 480},
  };
  for (const Cas& c : Table) {
    TFormateurDureeEnHeuresEtMinutes f("h", c.Unite, ".");
    double Duree = NaN;
    TErreurChaineEnDuree* e = f.DepuisTexte(c.Texte, Duree);
    EXPECT_EQ(e, nullptr) << c.Texte << ": " << (e ? e->GetMessage() : "");
    EXPECT_DOUBLE_EQ(Duree * 1440, c.Minutes) << c.Texte;
  }
}

TEST(FormateurDureeEnHeuresEtMinutes, Erreurs) {
  struct Cas {
    const char* Unite;
    const char* Texte;
    const char* Detail;  // after the general message; empty for the general error alone
  } Table[] = {
      {"", "1h75", "Nombre de minutes incorrect \"75\"."},
      {"", "1h30h", ""},
      {"", "30 45", ""},
      {"", "", ""},
      {"", " ( ", ""},
      {"", "-", ""},
      {"", "99999999999h", ""},
      {"", "8hh30", "Séparateur horaire inconnu \"hh\" au lieu de \"h\"."},
      {"", "(8h)30", "Caractère inattendu \")\" après \"(8h\"."},
      {"", "1.5", "Caractère inattendu \".\" après \"1\"."},
      {"mn", "8 mm", "Unité inconnue \"mm\", les unités connues sont \"h\" et \"mn\"."},
  };
  for (const Cas& c : Table) {
    TFormateurDureeEnHeuresEtMinutes f("h", c.Unite, ".");
    double Duree = 0;
    TErreurChaineEnDuree* e = f.DepuisTexte(c.Texte, Duree);
    ASSERT_NE(e, nullptr) << c.Texte;
    std::string Attendu = std::string("Impossible de convertir en durée la chaîne \"") + c.Texte + "\".";
    if (*c.Detail) Attendu += std::string(" ") + c.Detail;
    EXPECT_EQ(e->GetMessage(), Attendu);
    EXPECT_TRUE(std::isnan(Duree)) << c.Texte;
  }
}

// What the screens write, they read back, with the French separator.
TEST(FormateurDureeEnHeuresEtMinutes, AllerRetour) {
  TFormateurDureeEnHeuresEtMinutes f("h", "", Insecable);
  for (double Minutes : {0, 1, 59, 60, 61, 1439, 75000, -75, 1234567}) {
    std::string Texte;
    f.VersTexte(Minutes / 1440, Texte);
    double Duree = NaN;
    EXPECT_EQ(f.DepuisTexte(Texte, Duree), nullptr) << Texte;
    EXPECT_DOUBLE_EQ(Duree * 1440, Minutes) << Texte;
  }
}

TEST(CustomTime, CentiemesEnTexte) {
  InitialiserModuleTimes();
  EXPECT_EQ(TCustomTime::SeparateurDecimal, ",");
  EXPECT_EQ(TCustomTime::AutreSeparateurHeure(), ".");
  EXPECT_EQ(TCustomTime::CentiemesEnTexte(-25, false, "", true), "-0h15");
  EXPECT_EQ(TCustomTime::CentiemesEnTexte(1250, true, "", true), "12,50");
  EXPECT_EQ(TCustomTime::CentiemesEnTexte(1250, false, ":", true), "12:30");
  EXPECT_EQ(TCustomTime::CentiemesEnTexte(1250, false, "", false), "1230");
  EXPECT_EQ(TCustomTime::CentiemesEnTexte(1299, false, "", true), "12h59");
  struct Cas {
    Integer Centiemes;
    bool Abrege;
    const char* Attendu;
  } Table[] = {{1250, true, "12,5"}, {1200, true, "12"},     {1205, true, "12,05"},
               {1200, false, "12,00"}, {-1250, true, "-12,5"}, {5, false, "0,05"}};
  for (const Cas& c : Table) EXPECT_EQ(TCustomTime::CentiemesEnTexteDecimal(c.Centiemes, c.Abrege), c.Attendu);
}

TEST(CustomTime, TexteEnMinutesEtCentiemes) {
  struct Cas {
    const char* Texte;
    Integer Attendu;
  } Minutes[] = {{"8h30", 510}, {"8.30", 510}, {"h45", 45}, {"45", 45}, {"1h90", 150}, {"-1h30", -90}},
    Centiemes[] = {{"12,50", 1250}, {"12,5", 1205}, {",50", 50}, {"12", 12}, {"-1,25", -125}};
  for (const Cas& c : Minutes) EXPECT_EQ(TCustomTime::TexteEnMinutes(c.Texte), c.Attendu) << c.Texte;
  for (const Cas& c : Centiemes) EXPECT_EQ(TCustomTime::TexteEnCentiemes(c.Texte), c.Attendu) << c.Texte;
  for (const char* Faux : {"8h", "abc", "8hxx", ""}) EXPECT_THROW(TCustomTime::TexteEnMinutes(Faux), EConvertError) << Faux;
  EXPECT_THROW(TCustomTime::TexteEnCentiemes("12,x"), EConvertError);

  EXPECT_EQ(TCustomTime::MinutesEnTexte(485), "8h05");
  EXPECT_EQ(TCustomTime::MinutesEnTexte(-15), "-0h15");
  EXPECT_EQ(TCustomTime::CentiemesEnMinutes(1250), 750);
  EXPECT_EQ(TCustomTime::CentiemesEnMinutes(-1250), -750);
  EXPECT_EQ(TCustomTime::CentiemesEnMinutes(1), 1);
  EXPECT_EQ(TCustomTime::MinutesEnCentiemes(750), 1250);
  EXPECT_EQ(TCustomTime::MinutesEnCentiemes(1), 2);
  EXPECT_EQ(TCustomTime::MinutesEnCentiemes(-1), -2);
}

TEST(CustomTime, Temps) {
  EXPECT_EQ(TCustomTime::HeureEnTemps(24, 0), 1.0);
  EXPECT_EQ(TCustomTime::HeureEnTemps(12, 0), 0.5);
  EXPECT_EQ(TCustomTime::MinutesEnTemps(1440), 1.0);
  EXPECT_EQ(TCustomTime::MinutesEnTemps(510), EncoderHeure(8, 30, 0, 0));
  EXPECT_EQ(TCustomTime::TempsEnMinutes(40000 + EncoderHeure(8, 30, 59, 0)), 510);
  EXPECT_THROW(TCustomTime::HeureEnTemps(10, 60), EConvertError);
}

TEST(CustomTime, VerifierSaisieHeure) {
  struct Cas {
    const char* Saisie;
    bool Accepte;
    const char* Resultat;  // the entry once completed, when accepted
  } Table[] = {
      {"8 h3 ", true, " 8h30"}, {" 8h30", true, " 8h30"}, {"09h5 ", true, "09h50"}, {"12H30", true, "12H30"},
      {"  h30", true, " 0h30"}, {"23h59", true, "23h59"}, {"24h00", false, ""},     {"12h60", false, ""},
      {"  h  ", false, ""},     {"12:30", false, ""},     {"23h5x", false, ""},     {"a0h00", false, ""},
      {"8h30", false, ""},      {"x8h30", false, ""},
  };
  for (const Cas& c : Table) {
    std::string Texte = c.Saisie;
    EXPECT_EQ(TCustomTime::VerifierSaisieHeure(Texte), c.Accepte) << c.Saisie;
    if (c.Accepte) {
      EXPECT_EQ(Texte, c.Resultat) << c.Saisie;
    }
  }
  std::string Texte = "12:30";
  EXPECT_TRUE(TCustomTime::VerifierSaisieHeure(Texte, u':'));

  for (const char* Vide : {"  h  ", "     ", ""}) {
    Texte = Vide;
    EXPECT_TRUE(TCustomTime::SaisieHeureVide(Texte)) << Vide;
    EXPECT_EQ(Texte, "");
  }
  Texte = "08h  ";
  EXPECT_FALSE(TCustomTime::SaisieHeureVide(Texte));
  EXPECT_EQ(Texte, "08h  ");
}

TEST(OutilDuree, DureesDePlaces) {
  TParametresGrilleFactice Grille;
  Grille.ParDefaut = {.MinutesParPas = 30, .PasParHeure = 2, .DureeHeure = 55};
  DefinirParametresGrille(&Grille);
  EXPECT_EQ(TOutilDuree::ConvertirPlacesEnDuree(3), 81);  // 55 div 2 = 27 minutes a place
  EXPECT_EQ(TOutilDuree::PlacesEnHeures(5), 2);
  EXPECT_EQ(TOutilDuree::DureePlacesEnTexte(3), "1h30");
  Grille.ParDefaut.PasParHeure = 0;  // not set yet: one place per hour
  EXPECT_EQ(TOutilDuree::ConvertirPlacesEnDuree(2), 110);
  DefinirParametresGrille(nullptr);
  EXPECT_EQ(TOutilDuree::ConvertirPlacesEnDuree(2), 120);

  EXPECT_EQ(TOutilDuree::DureeMinutesEnTexte(75000), std::string("1") + Insecable + "250h00");
  EXPECT_EQ(TOutilDuree::DureeEnTexte(-0.5), "- 12h00");
}

TEST(OutilDuree, Heures) {
  EXPECT_EQ(TOutilDuree::TempsEnTexteCourt(EncoderHeure(8, 5, 0, 0)), "8h05");
  EXPECT_EQ(TOutilDuree::TempsEnTexteCourt(EncoderHeure(0, 5, 0, 0)), "5min");

  struct Cas {
    const char* Texte;
    Integer Heure, Minute;
  } Table[] = {{"08h30", 8, 30}, {" 8 h 30 ", 8, 30}, {"8", 8, 0}, {"8h", 8, 0}, {"xh30", 0, 0}, {"8h3x", 0, 0}};
  for (const Cas& c : Table) {
    Integer h = -1, m = -1;
    TOutilDuree::DecouperHeure(c.Texte, h, m);
    EXPECT_EQ(h, c.Heure) << c.Texte;
    EXPECT_EQ(m, c.Minute) << c.Texte;
  }
  EXPECT_EQ(TOutilDuree::HeureDepuisChaineCourte5(TypeChaineCourte5()), 0);
  EXPECT_EQ(TOutilDuree::HeureDepuisChaineCourte5(TypeChaineCourte5("08h30")), EncoderHeure(8, 30, 0, 0));
  EXPECT_EQ(TOutilDuree::HeureDepuisChaineCourte5(TypeChaineCourte5("24h00")), 1.0);

  struct Normalisation {
    const char* Texte;
    const char* Attendu;
  } Normalisations[] = {{"8h30", "08h30"}, {"08:30", "08h30"}, {"8:30", "08h30"}, {"830", "830"}, {"08h30", "08h30"}};
  for (const Normalisation& c : Normalisations) {
    std::string t = c.Texte;
    TOutilDuree::NormaliserHeure(t);
    EXPECT_EQ(t, c.Attendu);
  }
}

}  // namespace
}  // namespace grd
