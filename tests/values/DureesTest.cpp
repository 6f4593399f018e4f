#include "values/Durees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framework/Resultat.h"
#include "platform/DateHeure.h"
#include "platform/Exceptions.h"
#include "values/OptionsWrapper.h"
#include "values/PortsApplication.h"
#include "values/PortsDialogue.h"
#include "PortsGrilleFactices.h"
#include "values/PortsGrille.h"
#include "PortsValeursFactices.h"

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

// ---- The hour grid

TDateTime H(int Heure, int Minute) { return EncoderHeure(Heure, Minute, 0, 0); }

// The current base (number 1) with a grid of PlacesParJour places, its hour
// labels, and the message dialog, all fakes.
class GrilleHoraire : public ::testing::Test {
 protected:
  static constexpr Integer Base = 1;
  TParametresGrilleFactice Grille;
  TParametresLibelleHeureFactice Libelles;
  TDialogueMessageFactice Dialogue;

  void SetUp() override {
    DefinirIndexBaseCourante(Base);
    Grille.ParBase[Base] = {.MinutesParPas = 60, .PasParHeure = 1, .DureeHeure = 60, .PlacesParJour = 4};
    DefinirParametresGrille(&Grille);
    DefinirParametresLibelleHeure(&Libelles);
    DefinirDialogueMessage(&Dialogue);
  }
  void TearDown() override {
    DefinirDialogueMessage(nullptr);
    DefinirParametresLibelleHeure(nullptr);
    DefinirParametresGrille(nullptr);
    DefinirIndexBaseCourante(0);
    OptionsLibrairies.Debug = false;
  }
  TParametresGrilleFactice::TValeurs& Valeurs() { return Grille.ParBase[Base]; }

  // Starts and ends of the places (0 for an hour not set), labels following.
  void Remplir(std::vector<TDateTime> Debuts, std::vector<TDateTime> Fins) {
    for (std::size_t i = 0; i < Debuts.size(); ++i) Poser(GrilleDebutsPlaces, Integer(i), Debuts[i]);
    for (std::size_t i = 0; i < Fins.size(); ++i) Poser(GrilleFinsPlaces, Integer(i), Fins[i]);
    Libelles.Journal.clear();
  }
  void Poser(Integer Grille_, Integer Place, TDateTime Heure) {
    auto& e = Libelles.Entree(Base, Grille_, Place);
    e.Heure = Heure;
    e.Libelle = Heure == 0 ? TypeChaineCourte5() : TOutilDuree::LibelleDeTemps(Heure);
  }
  // A regular grid: 08h00 to 12h00, one place an hour.
  void GrilleReguliere() {
    Remplir({H(8, 0), H(9, 0), H(10, 0), H(11, 0), H(12, 0)}, {H(9, 0), H(10, 0), H(11, 0), H(12, 0), H(12, 0)});
  }
  std::string Libelle(Integer Grille_, Integer Place) { return Libelles.Entree(Base, Grille_, Place).Libelle; }
  TDateTime Heure(Integer Grille_, Integer Place) { return Libelles.Entree(Base, Grille_, Place).Heure; }
};

TEST_F(GrilleHoraire, LibellesEtTempsDesPlaces) {
  GrilleReguliere();
  Poser(GrilleDebutsPlaces, 4, 0);  // the end of the day is read from the last place's end
  using F = TypeChaineCourte5 (*)(Integer);
  struct Cas {
    F Fonction;
    const char* Nom;
    Integer Place;
    const char* Attendu;
  } Table[] = {
      {TOutilDuree::LibelleHeurePlace, "Place", 0, "08h00"},
      {TOutilDuree::LibelleHeurePlace, "Place", 4, "12h00"},
      {TOutilDuree::LibelleHeurePlace, "Place", 5, ""},
      {TOutilDuree::LibelleHeurePlace, "Place", -1, ""},
      {TOutilDuree::LibelleHeureFinPlace, "FinPlace", 0, "09h00"},
      {TOutilDuree::LibelleHeureFinPlace, "FinPlace", 3, "12h00"},
      {TOutilDuree::LibelleHeureFinPlace, "FinPlace", 4, "12h00"},
      {TOutilDuree::LibelleHeurePlaceModulo, "Modulo", 4, "08h00"},
      {TOutilDuree::LibelleHeurePlaceModulo, "Modulo", 6, "10h00"},
      {TOutilDuree::LibelleHeurePlaceModulo, "Modulo", -1, ""},
      {TOutilDuree::LibelleHeurePlaceAbsolue, "Absolue", 0, "12h00"},
      {TOutilDuree::LibelleHeurePlaceAbsolue, "Absolue", 4, "12h00"},
      {TOutilDuree::LibelleHeurePlaceAbsolue, "Absolue", 8, "12h00"},
      {TOutilDuree::LibelleHeurePlaceAbsolue, "Absolue", 5, "09h00"},
  };
  for (const Cas& c : Table) EXPECT_EQ(c.Fonction(c.Place).GetValeur(), c.Attendu) << c.Nom << " " << c.Place;
  EXPECT_EQ(TOutilDuree::TempsPlace(1), H(9, 0));
  EXPECT_EQ(TOutilDuree::TempsPlace(4), H(12, 0));
  EXPECT_EQ(TOutilDuree::TempsPlace(5), 0);

  // A base without a grid yet: nothing, and no division by zero.
  Valeurs().PlacesParJour = 0;
  for (const Cas& c : Table) EXPECT_EQ(c.Fonction(c.Place).GetValeur(), "") << c.Nom << " " << c.Place;
  EXPECT_EQ(TOutilDuree::PlaceDeHeure("08h00"), -1);
  EXPECT_EQ(TOutilDuree::PlaceDeTemps(H(9, 0)), -1);
  EXPECT_FALSE(TOutilDuree::DefinirDebutPlace(0, H(8, 0)));
  TOutilDuree::CorrigerGrilleHoraire();
  TOutilDuree::MarquerHeuresPleines();
  EXPECT_TRUE(Libelles.Journal.empty());
}

TEST_F(GrilleHoraire, PlaceDeHeureEtDeTemps) {
  GrilleReguliere();
  Poser(GrilleDebutsPlaces, 4, 0);
  Libelles.Entree(Base, GrilleDebutsPlaces, 1).Libelle = "9h00";
  struct CasHeure {
    const char* Heure;
    Integer Attendu;
  } Heures[] = {{"08h00", 0}, {"09h00", 1}, {"9h00", 1}, {"11h00", 3}, {"12h00", 4},
                {"13h00", -1}, {"", -1}, {"0", -1}};
  for (const CasHeure& c : Heures) EXPECT_EQ(TOutilDuree::PlaceDeHeure(c.Heure), c.Attendu) << c.Heure;

  struct CasTemps {
    TDateTime Temps;
    Integer Attendu;
  } Temps[] = {
      {H(7, 0), 0},                                        // before the first place
      {H(8, 0), 0},
      {EncoderHeure(8, 59, 59, 999), 0},                   // to the second
      {40242 + H(9, 30), 1},                               // the date is ignored
      {H(11, 59), 3},
      {H(12, 0), 3},                                       // the end of the day
      {H(23, 0), 3},
  };
  for (const CasTemps& c : Temps) EXPECT_EQ(TOutilDuree::PlaceDeTemps(c.Temps), c.Attendu) << c.Temps;
  // A gap between two places belongs to the first.
  Poser(GrilleFinsPlaces, 1, H(9, 30));
  EXPECT_EQ(TOutilDuree::PlaceDeTemps(H(9, 45)), 1);
}

TEST_F(GrilleHoraire, DefinirDebutPlace) {
  GrilleReguliere();
  EXPECT_TRUE(TOutilDuree::DefinirDebutPlace(2, H(10, 15)));
  EXPECT_EQ(Heure(GrilleDebutsPlaces, 2), H(10, 15));
  EXPECT_EQ(Libelle(GrilleDebutsPlaces, 2), "10h15");
  EXPECT_EQ(Heure(GrilleFinsPlaces, 1), H(10, 15));
  EXPECT_EQ(Libelle(GrilleFinsPlaces, 1), "10h15");
  Libelles.Journal.clear();
  EXPECT_TRUE(TOutilDuree::DefinirDebutPlace(0, H(7, 30)));  // no place before the first
  EXPECT_EQ(Libelles.Journal.size(), 2u);
  Libelles.Journal.clear();
  EXPECT_FALSE(TOutilDuree::DefinirDebutPlace(5, H(13, 0)));
  EXPECT_FALSE(TOutilDuree::DefinirDebutPlace(-1, H(7, 0)));
  EXPECT_TRUE(Libelles.Journal.empty());
}

TEST_F(GrilleHoraire, CorrigerGrilleHoraire) {
  // A coherent grid is left as it is.
  GrilleReguliere();
  TOutilDuree::CorrigerGrilleHoraire();
  EXPECT_TRUE(Libelles.Journal.empty());

  struct Cas {
    const char* Nom;
    Integer PasParHeure;
    std::vector<TDateTime> Debuts, Fins;
    std::vector<const char*> DebutsAttendus, FinsAttendues;
  } Table[] = {
      {"third start equal to the second: spread up to the next later one",
       1,
       {H(8, 0), H(9, 0), H(9, 0), H(11, 0), H(12, 0)},
       {H(9, 0), H(9, 0), H(11, 0), H(12, 0), H(12, 0)},
       {"08h00", "09h00", "10h00", "11h00", "12h00"},
       {"09h00", "09h00", "11h00", "12h00", "12h00"}},
      {"two equal starts spread in thirds",
       1,
       {H(8, 0), H(8, 0), H(8, 0), H(9, 0), H(10, 0)},
       {H(8, 20), H(8, 40), H(9, 0), H(10, 0), H(10, 0)},
       {"08h00", "08h20", "08h40", "09h00", "10h00"},
       {"08h20", "08h40", "09h00", "10h00", "10h00"}},
      {"unset hours filled from the place length; the first from the second hour",
       2,
       {0, 0, H(9, 0), 0, 0},
       {0, 0, 0, 0, 0},
       {"08h00", "08h30", "09h00", "09h30", "10h00"},
       {"08h30", "09h00", "09h30", "10h00", "10h00"}},
      {"ends past the next start or before their start are cut",
       1,
       {H(8, 0), H(9, 0), H(10, 0), H(11, 0), H(12, 0)},
       {H(9, 15), H(8, 30), H(11, 0), H(12, 0), H(12, 0)},
       {"08h00", "09h00", "10h00", "11h00", "12h00"},
       {"09h00", "10h00", "11h00", "12h00", "12h00"}},
      {"the end of the day follows the last place",
       1,
       {H(8, 0), H(9, 0), H(10, 0), H(11, 0), H(17, 0)},
       {H(9, 0), H(10, 0), H(11, 0), H(11, 50), H(8, 0)},
       {"08h00", "09h00", "10h00", "11h00", "11h50"},
       {"09h00", "10h00", "11h00", "11h50", "11h50"}},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    Libelles.Entrees.clear();
    Valeurs().PasParHeure = c.PasParHeure;
    Remplir(c.Debuts, c.Fins);
    TOutilDuree::CorrigerGrilleHoraire();
    for (Integer i = 0; i <= 4; ++i) {
      EXPECT_EQ(Libelle(GrilleDebutsPlaces, i), c.DebutsAttendus[i]) << "start " << i;
      EXPECT_EQ(Libelle(GrilleFinsPlaces, i), c.FinsAttendues[i]) << "end " << i;
      EXPECT_EQ(TOutilDuree::LibelleDeTemps(Heure(GrilleDebutsPlaces, i)).GetValeur(), c.DebutsAttendus[i]);
    }
  }
  EXPECT_TRUE(Dialogue.Messages.empty());
}

TEST_F(GrilleHoraire, CorrigerGrilleHoraireLaisseLesHeuresAffichees) {
  for (bool Debug : {false, true}) {
    SCOPED_TRACE(Debug);
    OptionsLibrairies.Debug = Debug;
    Dialogue.Messages.clear();
    Libelles.Entrees.clear();
    Remplir({H(8, 0), H(9, 0), H(9, 0), H(11, 0), H(12, 0)}, {H(9, 0), H(9, 0), H(11, 0), H(12, 0), H(12, 0)});
    Libelles.Entree(Base, GrilleDebutsPlaces, 2).VI = true;  // printed
    TOutilDuree::CorrigerGrilleHoraire();
    EXPECT_EQ(Heure(GrilleDebutsPlaces, 2), H(9, 0));
    EXPECT_TRUE(Libelles.Journal.empty());
    ASSERT_EQ(Dialogue.Messages.size(), Debug ? 1u : 0u);
    if (Debug) {
      EXPECT_EQ(Dialogue.Messages[0].Texte,
                "Message debug : Il existe une incohérence temporelle sur la grille horaire, néanmoins les "
                "horaires concernées n'ont pas été modifiées car elles sont affichées à l'écran et/ou à "
                "l'impression");
    }
  }
}

TEST_F(GrilleHoraire, MarquerHeuresPleines) {
  struct Cas {
    Integer PasParHeure, PDJ;
    bool DepuisPDJ;
    const char* Pleines;  // places 0 to 6
  } Table[] = {
      {2, 1, false, "X.X.X.X"},
      {2, 1, true, "XX.X.X."},  // place 0 precedes PDJ and counts from 0
      {3, 0, true, "X..X..X"},
      {0, 0, false, "XXXXXXX"},  // a grid not set: one place an hour
  };
  for (const Cas& c : Table) {
    Valeurs() = {.PasParHeure = c.PasParHeure, .PlacesParJour = 6, .ParametrePDJ = c.PDJ,
                 .HeuresPleinesDepuisPDJ = c.DepuisPDJ};
    Libelles.Entree(Base, GrilleDebutsPlaces, 1).VE = true;  // changed whatever it was
    TOutilDuree::MarquerHeuresPleines();
    std::string VE, VI;
    for (Integer i = 0; i <= 6; ++i) {
      VE += Libelles.Entree(Base, GrilleDebutsPlaces, i).VE ? 'X' : '.';
      VI += Libelles.Entree(Base, GrilleDebutsPlaces, i).VI ? 'X' : '.';
    }
    EXPECT_EQ(VE, c.Pleines) << c.PasParHeure << " " << c.PDJ << " " << c.DepuisPDJ;
    EXPECT_EQ(VI, c.Pleines);
  }
  EXPECT_FALSE(Libelles.Entree(Base, GrilleFinsPlaces, 0).VE);  // the ends are not marked
}

}  // namespace
}  // namespace grd
