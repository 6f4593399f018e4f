// The class operations that read the periods: the council date of the
// selected period, a period's dates for a class, and a genre change brought
// to the class-period relations.
#include <gtest/gtest.h>

#include "BaseCalendrierEssai.h"
#include "platform/DateHeure.h"
#include "tables/structure/Classe.h"
#include "tables/structure/OperationsClasses.h"
#include "tables/structure/OperationsClassesLiees.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "tables/structure/SelectionPeriode.h"

namespace grd {
namespace {
namespace operations_classes_periodes_essai {

using namespace calendrier_essai;

class OperationsClassesPeriodes : public BaseCalendrier {
 protected:
  OperationsClassesPeriodes() {
    Classes.reset(TNetClasse::Ouvrir(&Base, Base.Version, "base.grd"));
    Relations.reset(TNetRelationPeriodeClasse::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables.push_back(Classes.get());
    Base.Tables.push_back(Relations.get());
    Classes->CreerXi();
    Relations->CreerXi();
    DefinirAnnee(D(2010, 9, 1), D(2011, 7, 5),
                 {D(2010, 12, 1), D(2011, 3, 10), D(2011, 7, 5), D(2011, 2, 1), D(2011, 7, 5), D(2011, 7, 5)});
    Periodes->CreerArticlesParDefaut();
    Classe("", Aucun);  // article 1, the default class
  }
  ~OperationsClassesPeriodes() override {
    SelectionPeriode() = TSelectionPeriode{};
    Classes->LibererXi();
    Relations->LibererXi();
  }
  Cardinal Classe(const char* Nom, TypeGenreNotation Genre, TDateTime Conseil1 = 0) {
    TypeClasse C;
    C.Nom.SetValeur(Nom);
    C.GenreNotation = Genre;
    C.DatesConseil[0] = Conseil1;
    C.Ident = ++Idents;
    return XiAjouterArticle(TNetClasse::Courant(), &C);
  }
  Cardinal Relation(Cardinal Classe, Cardinal Periode, Cardinal Bulletin) {
    TypeRelationPeriodeClasse R;
    TRelationPeriodeClasse::Initialiser(R);
    R.Ident = ++Idents;
    R.NumeroClasse = Classe;
    R.NumeroPeriode = Periode;
    R.NumeroBulletin = Bulletin;
    R.Arrondi = DemiPointSuperieur;
    return XiAjouterArticle(TNetRelationPeriodeClasse::Courant(), &R);
  }
  Possede<TNetClasse> Classes;
  Possede<TNetRelationPeriodeClasse> Relations;
  Cardinal Idents = 100;
};

TEST_F(OperationsClassesPeriodes, DateDuConseilDeLaSelection) {
  const TDateTime Conseil = D(2010, 12, 6);
  const Cardinal A = Classe("A", Trimestrielle, Conseil), B = Classe("B", Trimestrielle);
  const Cardinal Premier = PeriodeDeRang(1, Trimestrielle), Deuxieme = PeriodeDeRang(2, Trimestrielle);
  struct Cas {
    Cardinal Classe;
    Byte Mode;
    Cardinal Periode;
    TypeGenreNotation Genre;
    bool Attendue;
  };
  for (const Cas& c : {Cas{A, 2, Premier, Trimestrielle, true}, Cas{A, 2, Deuxieme, Trimestrielle, false},
                       Cas{A, 2, Premier, Semestrielle, false}, Cas{A, 3, Premier, Trimestrielle, false},
                       Cas{B, 2, Premier, Trimestrielle, false}}) {
    XiAllerANumero(TNetClasse::Courant(), c.Classe);
    SelectionPeriode().ModeSelectionPeriode = c.Mode;
    SelectionPeriode().PeriodeSelectionnee = c.Periode;
    SelectionPeriode().GenreNotationSelection = c.Genre;
    EXPECT_EQ(TexteDateConseilSelection(), c.Attendue ? FormaterDateHeure("ddddd", Conseil) : std::string())
        << c.Classe << " " << int(c.Mode) << " " << c.Periode;
  }

  TypeDatePeriode Dates;
  DatesPeriodeClasseDeSelection(A, Deuxieme, Dates);
  TDateTime Debut = 0, Fin = 0;
  DatesPeriodeClasse(Deuxieme, A, Debut, Fin);
  EXPECT_EQ(Dates.Periode, Deuxieme);
  EXPECT_EQ(Dates.DateDebut, Debut);
  EXPECT_EQ(Dates.DateFin, Fin);
}

// Gone annual: the relations whose period no longer fits get model 1 and
// every rounding of the class is cleared; other classes are left alone.
TEST_F(OperationsClassesPeriodes, GenreChangeSurLesRelations) {
  const Cardinal A = Classe("A", Trimestrielle), B = Classe("B", Trimestrielle);
  const Cardinal Trimestre = PeriodeDeRang(1, Trimestrielle);
  const Cardinal RA = Relation(A, Trimestre, 3), RAn = Relation(A, 6, 4), RB = Relation(B, Trimestre, 3);
  XiAllerANumero(TNetClasse::Courant(), B);
  AppliquerChangementGenreNotation(A, Trimestrielle, Annuelle);
  EXPECT_EQ(XiNumeroCourant(TNetClasse::Courant()), B);
  TypeRelationPeriodeClasse R;
  ASSERT_TRUE(TRelationPeriodeClasse::Lire(RA, R));
  EXPECT_EQ(R.NumeroBulletin, 1u);
  EXPECT_EQ(R.Arrondi, PasDArrondi);
  ASSERT_TRUE(TRelationPeriodeClasse::Lire(RAn, R));
  EXPECT_EQ(R.NumeroBulletin, 4u);  // the year fits an annual class
  EXPECT_EQ(R.Arrondi, PasDArrondi);
  ASSERT_TRUE(TRelationPeriodeClasse::Lire(RB, R));
  EXPECT_EQ(R.NumeroBulletin, 3u);
  EXPECT_NE(R.Arrondi, PasDArrondi);
}

}  // namespace operations_classes_periodes_essai
}  // namespace
}  // namespace grd
