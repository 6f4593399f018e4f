// The periods table: the three stored layouts from crafted bytes, the
// default periods, the keys, and the dates of the official periods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseCalendrierEssai.h"
#include "engine/PorteurArticle.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace periode_essai {

using namespace calendrier_essai;

class Periode : public BaseCalendrier {
 protected:
  Periode() {
    // D1 .. D6: ends of trimesters 1-3, semesters 1-2, the year.
    DefinirAnnee(D(2010, 9, 1), D(2011, 7, 5),
                 {D(2010, 12, 1), D(2011, 3, 10), D(2011, 7, 5), D(2011, 2, 1), D(2011, 7, 5), D(2011, 7, 5)});
  }
  // Reads a stored record with the reader of Version.
  TypePeriode Lire(const TypeVersion& Version, const std::vector<Byte>& Octets) {
    Base.Version = Version;
    TPoigneeXi Cellule{};
    Possede<TNetPeriode> T(TNetPeriode::Ouvrir(&Base, Version, "base.grd", &Cellule));
    EXPECT_EQ(T->TailleArticleStocke(), static_cast<Integer>(Octets.size()));
    TypePeriode P;
    P.DateDebut = 99;  // whatever the record held before
    P.DateFin = 99;
    T->CreerXi();
    EXPECT_FALSE(T->ConvertirArticleLu(Octets.data(), &P, GM_Creation));
    T->LibererXi();
    return P;
  }
};

TEST_F(Periode, DispositionCouranteOctets47Et48) {
  const auto Fautes = TNetPeriode::Declaration().Controler();
  EXPECT_TRUE(Fautes.empty()) << Fautes.front();
  TOctets S;
  S.U32(9).Texte16("Stage", 20).U8(Semestrielle).U8(0).U8(1).U8(1).F64(D(2011, 1, 3)).F64(D(2011, 1, 28));
  ASSERT_EQ(S.B.size(), 66u);
  const TypePeriode P = Lire(V(11, 0, 1), S.B);
  EXPECT_EQ(P.Ident, 9u);
  EXPECT_EQ(P.Libelle.GetValeur(), "Stage");
  EXPECT_EQ(P.GenreNotation, Semestrielle);
  EXPECT_EQ(P.NotationSemestrielle, Semestre2);  // byte 48 wins over byte 47
  EXPECT_EQ(P.Modifiable, 1);
  EXPECT_EQ(P.DateFin, D(2011, 1, 28));
  std::vector<Byte> Ecrit(66, 0xAA);
  std::fill(Ecrit.begin(), Ecrit.end(), 0);
  EXPECT_FALSE(Periodes->ConvertirArticleAEcrire(&P, Ecrit.data(), 0, 1));
  std::vector<Byte> Attendu = S.B;
  Attendu[47] = 1;  // written twice
  EXPECT_EQ(Ecrit, Attendu);
}

TEST_F(Periode, DispositionsAnciennes) {
  TOctets A;  // before 11.0.0: 48 bytes
  A.U32(4).Ansi("Semestre \xE9t\xE9", 20).U8(Semestrielle).U8(0).U8(0).Zeros(4).F64(D(2010, 9, 1)).F64(D(2011, 2, 1));
  ASSERT_EQ(A.B.size(), 48u);
  TypePeriode P = Lire(V(10, 0, 0), A.B);
  EXPECT_EQ(P.Libelle.GetValeur(), "Semestre été");
  EXPECT_EQ(P.GenreNotation, Semestrielle);
  EXPECT_EQ(P.DateDebut, D(2010, 9, 1));
  EXPECT_EQ(P.DateFin, D(2011, 2, 1));
  TOctets B;  // before 9.0.0: 28 bytes, no dates
  B.U32(2).Ansi("Trimestre 2", 20).U8(Trimestrielle).U8(1).U8(0);
  ASSERT_EQ(B.B.size(), 28u);
  P = Lire(V(8, 5, 0), B.B);
  EXPECT_EQ(P.Libelle.GetValeur(), "Trimestre 2");
  EXPECT_EQ(P.NotationTrimestrielle, Trimestre2);
  EXPECT_EQ(P.DateDebut, 0);
  EXPECT_EQ(P.DateFin, 0);
  EXPECT_EQ(TNetPeriode::ClasseLectureDe(V(8, 99, 9)), TNetPeriodeAvant9_0_0::ClasseStatique());
  EXPECT_EQ(TNetPeriode::ClasseLectureDe(V(9, 0, 0)), TNetPeriodeAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetPeriode::ClasseLectureDe(V(11, 0, 0)), TNetPeriode::ClasseStatique());
}

TEST_F(Periode, PeriodesParDefaut) {
  ASSERT_EQ(TraduireCle("GrdConstTrimestre1"), "Trimestre 1");
  Periodes->CreerArticlesParDefaut();
  ASSERT_EQ(TNetPeriode::Nombre(), 9);
  struct Cas {
    Cardinal Numero;
    const char* Cle;
    TypeGenreNotation Genre;
    Byte Notation;
    bool Modifiable;
  };
  for (const Cas& c : {Cas{1, "GrdConstTrimestre1", Trimestrielle, 0, false}, Cas{3, "GrdConstTrimestre3", Trimestrielle, 2, false},
                       Cas{5, "GrdConstSemestre2", Semestrielle, 1, false}, Cas{6, "GrdPeriodeAnnuelle", Annuelle, 0, false},
                       Cas{9, "GrdPeriodeHorsPeriode", Aucun, 0, true}}) {
    TypePeriode P;
    ASSERT_TRUE(TPeriode::Lire(c.Numero, P));
    EXPECT_EQ(P.Libelle.GetValeur(), TraduireCle(c.Cle));
    EXPECT_EQ(P.GenreNotation, c.Genre);
    EXPECT_EQ(P.NotationTrimestrielle, c.Notation);
    EXPECT_EQ(P.Modifiable != 0, c.Modifiable);
    EXPECT_TRUE(Periodes->EstNumeroParDefaut(c.Numero));
  }
  // Run again: nothing more.
  Periodes->CreerArticlesParDefaut();
  EXPECT_EQ(TNetPeriode::Nombre(), 9);
  EXPECT_EQ(NombrePeriodesModifiables(), 3);
  // A modifiable default period stays one only under its label.
  TypePeriode Bac;
  TPeriode::Lire(7, Bac);
  EXPECT_TRUE(TPeriode::EstPeriodeParDefaut(Bac));
  Bac.Libelle.SetValeur("Bac blanc 2");
  EXPECT_FALSE(TPeriode::EstPeriodeParDefaut(Bac));
}

TEST_F(Periode, LibelleExistantSousUneAutreGraphie) {
  for (const char* Libelle : {"TRIMESTRE 1", " trimèstre 1 "}) {
    SCOPED_TRACE(Libelle);
    TypePeriode P;
    P.Libelle.SetValeur(Libelle);
    P.Modifiable = 1;
    Cardinal n = 0;
    ASSERT_FALSE(Periodes->CreerArticle(&P, n));
    Periodes->CreerArticlesParDefaut();
    EXPECT_EQ(TNetPeriode::Nombre(), 9);
    EXPECT_EQ(TPeriode::ChercherLibelle(TypeChaineCourte<20>("Trimestre 1")), n);
    XiSupprimerArticle(TNetPeriode::Courant(), n);
    for (Cardinal i = 1; i <= 9; ++i) XiSupprimerArticle(TNetPeriode::Courant(), i);
  }
}

TEST_F(Periode, CleDeuxUniqueEtCleDuGenre) {
  Periodes->CreerArticlesParDefaut();
  TypePeriode P;
  P.Libelle.SetValeur("trimestre 1");
  P.Modifiable = 1;
  Cardinal n = 0;
  Periodes->CreerArticle(&P, n);
  EXPECT_EQ(n, 0u);  // only the case differs
  std::vector<Cardinal> Ordre;
  TNetPeriode::Parcourir([&] { return Ordre.push_back(XiNumeroCourant(TNetPeriode::Courant())), false; }, 4);
  EXPECT_EQ(Ordre, (std::vector<Cardinal>{7, 8, 9, 1, 2, 3, 4, 5, 6}));
}

TEST_F(Periode, DatesDesPeriodesOfficielles) {
  Periodes->CreerArticlesParDefaut();
  struct Cas {
    Cardinal Numero;
    TDateTime Debut, Fin;
  };
  for (const Cas& c : {Cas{1, D(2010, 9, 1), D(2010, 11, 30)}, Cas{2, D(2010, 12, 1), D(2011, 3, 9)},
                       Cas{3, D(2011, 3, 10), D(2011, 7, 5)}, Cas{4, D(2010, 9, 1), D(2011, 1, 31)},
                       Cas{5, D(2011, 2, 1), D(2011, 7, 5)}, Cas{6, D(2010, 9, 1), D(2011, 7, 5)}}) {
    TypeDatePeriode R;
    CalculerDatePeriode(c.Numero, R);
    EXPECT_EQ(R.Genre, 2);
    EXPECT_EQ(R.Periode, c.Numero);
    EXPECT_EQ(R.DateDebut, c.Debut) << c.Numero;
    EXPECT_EQ(R.DateFin, c.Fin) << c.Numero;
  }
  TypeDatePeriode R;
  CalculerDatePeriode(0, R);
  EXPECT_EQ(R.Genre, 1);
  EXPECT_EQ(R.DateFin, D(2011, 7, 5));
  // A modifiable period: its own dates, else the year's.
  CalculerDatePeriode(7, R);
  EXPECT_EQ(R.Genre, 4);
  EXPECT_EQ(R.DateDebut, D(2010, 9, 1));
  EXPECT_EQ(R.DateFin, D(2011, 7, 5));
  // The boundary days D1, D2, D4 belong to the earlier period here.
  struct CasDate {
    TypeGenreNotation Genre;
    TDateTime Date;
    TypePeriodeOfficielle Attendue;
    Cardinal Numero;
  };
  for (const CasDate& c : {CasDate{Trimestrielle, D(2010, 12, 1), PremierTrimestre, 1},
                           CasDate{Trimestrielle, D(2010, 12, 2), SecondTrimestre, 2},
                           CasDate{Trimestrielle, D(2011, 3, 11), TroisiemeTrimestre, 3},
                           CasDate{Semestrielle, D(2011, 2, 1), PremierSemestre, 4},
                           CasDate{Semestrielle, D(2011, 2, 2), SecondSemestre, 5},
                           CasDate{Annuelle, D(2011, 2, 2), PeriodeContinue, 6},
                           CasDate{Trimestrielle, D(2011, 7, 5), PeriodeContinue, 0},
                           CasDate{Trimestrielle, D(2010, 8, 31), PeriodeContinue, 0}}) {
    EXPECT_EQ(TPeriode::PeriodeOfficielleDeDate(c.Genre, c.Date), c.Attendue);
    EXPECT_EQ(TPeriode::PeriodeDeDate(c.Genre, c.Date), c.Numero);
  }
  // A renamed official period is no longer found by date.
  TypePeriode P;
  TPeriode::Lire(2, P);
  P.Libelle.SetValeur("T2");
  XiModifierArticle(TNetPeriode::Courant(), 2, &P);
  EXPECT_EQ(TPeriode::PeriodeDeDate(Trimestrielle, D(2011, 1, 5)), 0u);
}

// A teacher-side period is matched on its label, never created.
TEST_F(Periode, ImportDUnePeriodeCarnelis) {
  Periodes->CreerArticlesParDefaut();
  struct Cas {
    const char* Libelle;
    Cardinal Attendu;
  };
  for (const Cas& c : {Cas{"TRIMESTRE 2", 2}, Cas{" Année ", 6}, Cas{"Trimestre 4", 0}}) {
    TypePeriode Source;
    Source.Libelle.SetValeur(c.Libelle);
    Possede<TTranslateurCle> Traducteur(grd::Creer<TTranslateurCle>());
    Cardinal Numero = 40;
    IPtr<IResultat> R;
    Periodes->ImporterArticle(Numero, R, Traducteur.get(), &Source);
    EXPECT_FALSE(R);
    Cardinal Traduit = 0;
    EXPECT_EQ(Traducteur->Traduire("PERIODE", 40, Traduit), c.Attendu != 0) << c.Libelle;
    EXPECT_EQ(Traduit, c.Attendu) << c.Libelle;
  }
  EXPECT_EQ(TNetPeriode::Nombre(), 9);
}

TEST_F(Periode, PeriodeUtilisee) {
  Periodes->CreerArticlesParDefaut();
  TypePeriode Stage;
  Stage.Libelle.SetValeur("Stage");
  Stage.Modifiable = 1;
  Cardinal n = 0;
  ASSERT_FALSE(Periodes->CreerArticle(&Stage, n));
  XiAllerANumero(TNetPeriode::Courant(), n);
  EXPECT_TRUE(PeriodeCouranteUtilisee());  // nobody answers yet: used
  DefinirUtilisationPeriode([](Cardinal p) { return p == 3; });
  EXPECT_FALSE(PeriodeCouranteUtilisee());
  XiAllerANumero(TNetPeriode::Courant(), 8);  // a default period
  EXPECT_TRUE(PeriodeCouranteUtilisee());
  DefinirUtilisationPeriode({});
}

TEST(PeriodesRangs, RangsEtGenres) {
  EXPECT_EQ(RangPeriodeOfficielle(3), 1);
  EXPECT_EQ(RangPeriodeOfficielle(1), 2);
  EXPECT_EQ(RangPeriodeOfficielle(0), 1);
  EXPECT_EQ(RangPeriodeOfficielle(7), 0);
  EXPECT_EQ(PeriodeDeRang(1, Trimestrielle), 3u);
  EXPECT_EQ(PeriodeDeRang(3, Semestrielle), 5u);
  EXPECT_EQ(PeriodeDeRang(1, Aucun), 0u);
  for (Cardinal n = 0; n <= 6; ++n)
    if (n) {
      const TypeGenreNotation G = n <= 3 ? Trimestrielle : n <= 5 ? Semestrielle : Annuelle;
      EXPECT_EQ(PeriodeDeRang(RangPeriodeOfficielle(n), G), n);
    }
  EXPECT_TRUE(TPeriode::EstPeriodeCompatible(Trimestrielle, 3));
  EXPECT_FALSE(TPeriode::EstPeriodeCompatible(Trimestrielle, 4));
  EXPECT_TRUE(TPeriode::EstPeriodeCompatible(Semestrielle, 9));
  EXPECT_TRUE(TPeriode::EstPeriodeCompatible(Multiple, 2));
  Cardinal n = 5;
  PeriodeDeReference(n);
  EXPECT_EQ(n, 1u);
  n = 8;
  PeriodeDeReference(n);
  EXPECT_EQ(n, 8u);
  EXPECT_EQ(PremierePeriodeDuGenre(Semestrielle), 4u);
  EXPECT_EQ(PremierePeriodeDuGenre(Aucun), 1u);
}

}  // namespace periode_essai
}  // namespace
}  // namespace grd
