// What the assessment tables use of the people tables: the current
// student's class and group covering some dates (a membership that only
// overlaps them does not), the class on a date, the student's equivalent in
// another base, the student found by Ident and the classes of the school
// year.
#include <gtest/gtest.h>

#include <vector>

#include "FixturesPersonnes.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/people/ServicesPersonnes.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {
namespace services_personnes_essai {

using fixtures_personnes::TTableOuverte;

class ServicesPersonnes : public ::testing::Test {
 protected:
  ServicesPersonnes()
      : Eleves(Base, essai_trans::VersionEssai(11, 0, 1)),
        Classes(Base, essai_trans::VersionEssai(11, 0, 1)),
        Groupes(Base, essai_trans::VersionEssai(11, 0, 1)) {
    Base.Tables = {Eleves.Table.get(), Classes.Table.get(), Groupes.Table.get()};
    DefinirIndexBaseCourante(0);
  }
  Cardinal Eleve(const char* Nom, const char* Prenom, double Naissance) {
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur(Nom);
    E.Prenom.SetValeur(Prenom);
    E.InfoNaissance.Date = Naissance;
    Cardinal n = 0;
    Eleves.Table->CreerArticle(&E, n);
    return n;
  }
  void Classe(Cardinal NumeroEleve, Cardinal NumeroClasse, double Debut, double Fin) {
    TypeRelationClasseEleve R;
    R.Ident = ++Idents;
    R.NumeroEleve = NumeroEleve;
    R.NumeroClasse = NumeroClasse;
    R.DateDebut = Debut;
    R.DateFin = Fin;
    XiAjouterArticle(TNetRelationClasseEleve::Courant(), &R);
  }
  void Groupe(Cardinal NumeroEleve, Cardinal NumeroGroupe, double Debut, double Fin) {
    TypeRelationGroupeEleve R;
    R.Ident = ++Idents;
    R.NumeroEleve = NumeroEleve;
    R.NumeroGroupe = NumeroGroupe;
    R.DateDebut = Debut;
    R.DateFin = Fin;
    XiAjouterArticle(TNetRelationGroupeEleve::Courant(), &R);
  }
  essai_trans::TBaseEssaiTrans Base;
  TTableOuverte<TNetEleve> Eleves;
  TTableOuverte<TNetRelationClasseEleve> Classes;
  TTableOuverte<TNetRelationGroupeEleve> Groupes;
  Cardinal Idents = 0;
};

// A student in class 7 from day 100 to 200, then in class 8 from day 201;
// in group 3 from day 150 to 160.
TEST_F(ServicesPersonnes, ClasseEtGroupeDeLEleveCourant) {
  const Cardinal E = Eleve("DURAND", "Léa", 40000);
  Classe(E, 7, 100, 200);
  Classe(E, 8, 201, DateSansFin);
  Groupe(E, 3, 150, 160);
  EXPECT_EQ(ClasseEleveCourantALaDate(150), 0u);  // no student current
  TypeEleve Lu;
  ASSERT_TRUE(TEleve::Lire(E, Lu));
  ASSERT_TRUE(ChercherEleveParIdent(Lu.Ident));
  EXPECT_FALSE(ChercherEleveParIdent(Lu.Ident + 100));
  ASSERT_TRUE(ChercherEleveParIdent(Lu.Ident));
  struct Cas {
    double Debut, Fin;
    Cardinal ClasseALaDebut;
    bool Dans7, Dans8, Dans3;
  };
  for (const Cas& c : {Cas{100, 200, 7, true, false, false}, Cas{150, 160, 7, true, false, true},
                       Cas{190, 210, 7, false, false, false}, Cas{201, 5000, 8, false, true, false},
                       Cas{99, 100, 0, false, false, false}, Cas{155, 161, 7, true, false, false}}) {
    SCOPED_TRACE(c.Debut);
    EXPECT_EQ(ClasseEleveCourantALaDate(c.Debut), c.ClasseALaDebut);
    EXPECT_EQ(EleveCourantDansClasse(7, c.Debut, c.Fin), c.Dans7);
    EXPECT_EQ(EleveCourantDansClasse(8, c.Debut, c.Fin), c.Dans8);
    EXPECT_EQ(EleveCourantDansGroupe(3, c.Debut, c.Fin), c.Dans3);
  }
  EXPECT_TRUE(EleveCourantDansClasseALaDate(8, 201));
  EXPECT_FALSE(EleveCourantDansClasseALaDate(8, 200));
}

// The equivalent: the same name, first name and birth date, exactly.
TEST_F(ServicesPersonnes, EquivalentDUnEleve) {
  const Cardinal A = Eleve("MARTIN", "Jules", 40000);
  Eleve("MARTIN", "Julie", 40000);
  TypeEleve Cherche;
  TEleve::Lire(A, Cherche);
  EXPECT_EQ(TEleve::ChercherEquivalentCourant(Cherche), A);
  Cherche.InfoNaissance.Date = 40001;
  EXPECT_EQ(TEleve::ChercherEquivalentCourant(Cherche), 0u);
  Cherche.InfoNaissance.Date = 40000;
  Cherche.Prenom.SetValeur("jules");
  EXPECT_EQ(TEleve::ChercherEquivalent(0, Cherche), 0u);
}

// The classes of the school year, each once, ascending.
TEST_F(ServicesPersonnes, ClassesDeLAnnee) {
  const Cardinal E = Eleve("PETIT", "Noé", 40000);
  const double Premier = PremierJourAnnee();
  Classe(E, 9, Premier, Premier + 10);
  Classe(E, 4, Premier + 11, Premier + 20);
  Classe(E, 9, Premier + 21, DateSansFin);
  Classe(E, 5, Premier - 100, Premier - 1);
  std::vector<Cardinal> L;
  TRelationClasseEleve::ClassesDeLEleveSurLAnnee(E, L);
  EXPECT_EQ(L, (std::vector<Cardinal>{4, 9}));
}

}  // namespace services_personnes_essai
}  // namespace
}  // namespace grd
