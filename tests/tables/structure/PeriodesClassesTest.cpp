// What the periods and the period selection read of the classes and their
// class-period relations: the periods the screens start with, the dates of
// a period for a class, and the relations completed after a conversion.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BaseCalendrierEssai.h"
#include "tables/structure/Classe.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "tables/structure/SelectionPeriode.h"

namespace grd {
namespace {
namespace periodes_classes_essai {

using namespace calendrier_essai;

class PeriodesClasses : public BaseCalendrier {
 protected:
  PeriodesClasses() {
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
  ~PeriodesClasses() override {
    Classes->LibererXi();
    Relations->LibererXi();
    DefinirClasseAvecServices({});
  }
  Cardinal Classe(const char* Nom, TypeGenreNotation Genre, bool Historique = false) {
    TypeClasse C;
    C.Nom.SetValeur(Nom);
    C.GenreNotation = Genre;
    C.Historique = Historique ? 1 : 0;
    C.Ident = ++Idents;
    return XiAjouterArticle(TNetClasse::Courant(), &C);
  }
  Cardinal Relation(Cardinal Classe, Cardinal Periode, bool Close = false, TDateTime ClotureVS = 0) {
    TypeRelationPeriodeClasse R;
    TRelationPeriodeClasse::Initialiser(R);
    R.Ident = ++Idents;
    R.NumeroClasse = Classe;
    R.NumeroPeriode = Periode;
    R.NoteCloture = Close ? 1 : 0;
    R.DateClotureVS = ClotureVS;
    return XiAjouterArticle(TNetRelationPeriodeClasse::Courant(), &R);
  }
  Possede<TNetClasse> Classes;
  Possede<TNetRelationPeriodeClasse> Relations;
  Cardinal Idents = 100;
};

TEST_F(PeriodesClasses, PeriodesCourantesOuvertes) {
  std::vector<Cardinal> Liste;
  ListerPeriodesCourantes(Liste);
  EXPECT_TRUE(Liste.empty());  // no class: trimesters only, none open
  const Cardinal T = Classe("6A", Trimestrielle);
  const Cardinal S = Classe("2B", Semestrielle);
  Classe("3H", Annuelle, true);  // historical: not looked at
  Relation(T, 1, true);
  Relation(T, 2);
  Relation(S, 4, true);
  Relation(S, 5, true);
  Relation(1, 6);  // the default class's relation does not count
  ListerPeriodesCourantes(Liste);
  EXPECT_EQ(Liste, std::vector<Cardinal>{2});  // semesters all closed; no year class in use
  // A class without any teaching service does not open its periods.
  DefinirClasseAvecServices([T](Cardinal c) { return c != T; });
  Liste.clear();
  ListerPeriodesCourantes(Liste);
  EXPECT_TRUE(Liste.empty());
  DefinirClasseAvecServices({});
  const Cardinal A = Classe("TS", Annuelle);
  Relation(A, 6);
  Liste.clear();
  ListerPeriodesCourantes(Liste);
  EXPECT_EQ(Liste, (std::vector<Cardinal>{2, 6}));
  // The list starts the selection.
  InitialiserSelectionPeriode(Liste);
  EXPECT_EQ(SelectionPeriode().PeriodeSelectionnee, 2u);
}

TEST_F(PeriodesClasses, DatesDUnePeriodePourUneClasse) {
  const Cardinal T = Classe("6A", Trimestrielle);
  Relation(T, 1, false, D(2010, 11, 26));
  Relation(T, 2, false, D(2011, 3, 4));
  Relation(T, 3, false, D(2011, 7, 1));
  TDateTime Debut = 0, Fin = 0;
  // Period 5 for a trimester class: its trimester 2, bounded by its
  // closing dates.
  DatesPeriodeClasse(5, T, Debut, Fin);
  EXPECT_EQ(Debut, D(2010, 11, 27));
  EXPECT_EQ(Fin, D(2011, 3, 4));
  DatesPeriodeClasse(1, T, Debut, Fin);
  EXPECT_EQ(Debut, D(2010, 9, 1));
  EXPECT_EQ(Fin, D(2010, 11, 26));
  // An unknown class: the school year.
  DatesPeriodeClasse(1, 99, Debut, Fin);
  EXPECT_EQ(Debut, D(2010, 9, 1));
  EXPECT_EQ(Fin, D(2011, 7, 5));
  // A modifiable period without dates: none.
  DatesPeriodeClasse(7, T, Debut, Fin);
  EXPECT_EQ(Debut, 0);
  EXPECT_EQ(Fin, 0);
  // A class without genre: an empty record, the start kept as the end.
  const Cardinal Sans = Classe("X", Aucun);
  DatesPeriodeClasse(2, Sans, Debut, Fin);
  EXPECT_EQ(Debut, 0);
  EXPECT_EQ(Fin, 0);
}

TEST_F(PeriodesClasses, NombreDePeriodesDeLaClasseCourante) {
  for (const auto& [Genre, Nombre] : {std::pair{Trimestrielle, 3}, std::pair{Semestrielle, 2},
                                      std::pair{Annuelle, 1}, std::pair{Multiple, 1}}) {
    XiAllerANumero(TNetClasse::Courant(), Classe(std::to_string(Genre).c_str(), Genre));
    EXPECT_EQ(NombrePeriodesClasseCourante(), Nombre);
  }
}

TEST_F(PeriodesClasses, RelationsCompleteesApresUneConversion) {
  const Cardinal T = Classe("6A", Trimestrielle);
  Classe("3H", Annuelle, true);
  Relation(T, 1);
  CompleterRelationsPeriodeClasse(&Base);  // not converting: nothing
  EXPECT_EQ(TNetRelationPeriodeClasse::Nombre(), 1);
  Base.AjouterEtat(ebEnConversion);
  CompleterRelationsPeriodeClasse(&Base);
  // Nine periods for the two classes that are not historical.
  EXPECT_EQ(TNetRelationPeriodeClasse::Nombre(), 18);
  EXPECT_NE(TRelationPeriodeClasse::Chercher(9, T), 0u);
  EXPECT_EQ(TRelationPeriodeClasse::Chercher(1, 3), 0u);
}

}  // namespace periodes_classes_essai
}  // namespace
}  // namespace grd
