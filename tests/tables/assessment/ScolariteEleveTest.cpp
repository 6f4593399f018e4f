// The student texts that read the school structure: class names (one, all
// in name order, the kept one of a student in history), birth place, MEF,
// last establishment, main teachers over the selected period and the
// students of a level.
#include <gtest/gtest.h>

#include <string>

#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PortsBase.h"
#include "tables/assessment/ScolariteEleve.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Etablissement.h"
#include "tables/structure/Filiere.h"
#include "tables/structure/Lieu.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/SelectionPeriode.h"

namespace grd {
namespace {
namespace scolarite_eleve_essai {

using essai_trans::TBaseEssaiTrans;

template <class TTable>
struct TOuverte {
  TOuverte(TBaseEssaiTrans& Base) : Table(TTable::Ouvrir(&Base, Base.Version, "base.grd")) { Table->CreerXi(); }
  ~TOuverte() { Table->LibererXi(); }
  template <class TRecord>
  Cardinal Creer(TRecord A) {
    Cardinal n = 0;
    EXPECT_FALSE(Table->CreerArticle(&A, n));
    return n;
  }
  Possede<TTable> Table;
};

class ScolariteEleve : public ::testing::Test {
 protected:
  ScolariteEleve() {
    InitialiserModuleTablesPersonnes();
    DefinirIndexBaseCourante(0);
    Base.Tables = {E.Table.get(), C.Table.get(), RC.Table.get(), M.Table.get(), L.Table.get(), Et.Table.get(),
                   N.Table.get()};
    DefinirFournisseurBases([this](Integer) -> IPortBase* { return &Base; });
    Premier = PremierJourAnnee();
  }
  ~ScolariteEleve() override {
    DefinirFournisseurBases({});
    DefinirNomClasseHistoriqueEleve(nullptr);
  }
  Cardinal Classe(const char* Nom, Cardinal Niveau = 0, Cardinal Prof1 = 0, Cardinal Prof2 = 0) {
    TypeClasse A;
    A.Nom.SetValeur(Nom);
    A.NumeroNiveau = Niveau;
    A.NumeroProfPrincipal = Prof1;
    A.NumeroProfPrincipal2 = Prof2;
    return C.Creer(A);
  }
  Cardinal Eleve(const char* Nom, const std::function<void(TypeEleve&)>& Plus = {}) {
    TypeEleve A;
    InitialiserEleve(A);
    A.Nom.SetValeur(Nom);
    if (Plus) Plus(A);
    return E.Creer(A);
  }
  void Membre(Cardinal Cl, Cardinal El, double Debut, double Fin) {
    TypeRelationClasseEleve A;
    InitialiserRelationClasseEleve(A);
    A.NumeroClasse = Cl;
    A.NumeroEleve = El;
    A.DateDebut = Debut;
    A.DateFin = Fin;
    RC.Creer(A);
  }

  TBaseEssaiTrans Base;
  TOuverte<TNetEleve> E{Base};
  TOuverte<TNetClasse> C{Base};
  TOuverte<TNetRelationClasseEleve> RC{Base};
  TOuverte<TNetMEF> M{Base};
  TOuverte<TNetLieu> L{Base};
  TOuverte<TNetEtablissement> Et{Base};
  TOuverte<TNetNiveau> N{Base};
  essai_trans::TAccesTablesEssai Acces{Base};
  double Premier = 0;
};

TEST_F(ScolariteEleve, NomsDesClasses) {
  const Cardinal Quatrieme = Classe("4B"), Troisieme = Classe("3A");
  const Cardinal Anne = Eleve("ANNE");
  const Cardinal Ancien = Eleve("ANCIEN", [](TypeEleve& A) { A.Historique = 1; });
  Membre(Quatrieme, Anne, Premier, Premier + 99);
  Membre(Troisieme, Anne, Premier + 100, Premier + 364);
  Membre(Troisieme, Ancien, Premier, Premier + 364);
  EXPECT_EQ(NomClasseEleve(Anne, Premier, Premier + 364), "3A") << "the membership ending last";
  EXPECT_EQ(NomClasseEleve(Anne, Premier, Premier + 50), "4B");
  EXPECT_EQ(NomsClassesEleve(Anne, Premier, Premier + 364), "3A, 4B") << "in the classes' name order";
  EXPECT_EQ(NomsClassesEleve(Anne, Premier + 200, Premier + 364), "3A");
  EXPECT_EQ(NomClasseEleve(Anne, Premier + 400, Premier + 500), "");
  EXPECT_EQ(NomClasseEleve(99, Premier, Premier + 364), "");
  // A student in history: never his memberships.
  EXPECT_EQ(NomsClassesEleve(Ancien, Premier, Premier + 364), "Élève de l'historique");
  EXPECT_EQ(NomClasseEleve(Ancien, Premier, Premier + 364), "");
  DefinirNomClasseHistoriqueEleve([Ancien](Cardinal n) { return n == Ancien ? std::string("2nde C") : std::string(); });
  EXPECT_EQ(NomClasseEleve(Ancien, Premier, Premier + 364), "2nde C");

  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), Anne));
  EXPECT_EQ(NomClasseEleveCourantALaDate(Premier + 10), "4B");
  EXPECT_EQ(NomsClassesEleveCourant(Premier, Premier + 364), "3A, 4B");
  EXPECT_EQ(XiNumeroCourant(TNetEleve::Courant()), Anne);
}

TEST_F(ScolariteEleve, ArticlesReferencesEtProfesseursPrincipaux) {
  TypeMEF Mef;
  Mef.Libelle.SetValeur("3EME GENERALE");
  const Cardinal Troisieme = M.Creer(Mef);
  TypeLieu Lieu;
  Lieu.Libelle.SetValeur("Quimper");
  const Cardinal Quimper = L.Creer(Lieu);
  TypeEtablissement Etab;
  Etab.Code.SetValeur("0290001A");
  Etab.Sigle.SetValeur("CLG");
  Etab.Nom.SetValeur("Jean Moulin");
  Etab.Lieu.SetValeur("Brest");
  const Cardinal College = Et.Creer(Etab);
  const Cardinal Anne = Eleve("ANNE", [&](TypeEleve& A) {
    A.InfoAnnees[IA_Encours].NumeroMEF = Troisieme;
    A.InfoNaissance.NumeroLieu = Quimper;
    A.DernierEtablissement = College;
  });
  const Cardinal Paul = Eleve("PAUL", [&](TypeEleve& A) { A.InfoAnnees[IA_Precedente].NumeroMEF = Troisieme; });
  EXPECT_EQ(LibelleMEFEleve(Anne), "3EME GENERALE");
  EXPECT_EQ(LibelleMEFEleve(Paul), "") << "last year's MEF";
  EXPECT_EQ(LibelleLieuNaissanceEleve(Anne), "Quimper");
  EXPECT_EQ(LibelleDernierEtablissementEleve(Anne), "CLG Jean Moulin - Brest");
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), Anne));
  EXPECT_EQ(LibelleDernierEtablissementEleveCourant(true, false), "0290001A - CLG Jean Moulin");
  EXPECT_EQ(LibelleDernierEtablissementEleve(Paul), "");

  // The class over the selected period decides the main teachers.
  const Cardinal AvecDeux = Classe("3A", 0, 0, 8), SansProf = Classe("3B");
  Membre(AvecDeux, Anne, Premier, Premier + 100);
  Membre(SansProf, Anne, Premier + 101, Premier + 364);
  TGardeSelectionPeriode Garde;
  SelectionPeriode().FiltreDatePeriode.DateDebut = Premier;
  SelectionPeriode().FiltreDatePeriode.DateFin = Premier + 50;
  EXPECT_EQ(NombreProfesseursPrincipauxEleve(Anne), 1);
  EXPECT_EQ(ProfesseurPrincipalEleve(Anne), 8u) << "the second when the first is not set";
  SelectionPeriode().FiltreDatePeriode.DateFin = Premier + 364;
  EXPECT_EQ(NombreProfesseursPrincipauxEleve(Anne), 0);
  EXPECT_EQ(ProfesseurPrincipalEleve(Anne), 0u);
  EXPECT_EQ(NombreProfesseursPrincipauxEleve(Paul), 0);
}

TEST_F(ScolariteEleve, ElevesDuNiveauCourant) {
  TypeNiveau Niveau;
  Niveau.Libelle.SetValeur("3EME");
  const Cardinal Troisieme = N.Creer(Niveau);
  TypeNiveau Autre;
  Autre.Libelle.SetValeur("4EME");
  const Cardinal Quatrieme = N.Creer(Autre);
  const Cardinal A = Classe("3A", Troisieme), B = Classe("3B", Troisieme), Q = Classe("4A", Quatrieme);
  const Cardinal Anne = Eleve("ANNE"), Paul = Eleve("PAUL"), Zoe = Eleve("ZOE");
  Membre(A, Anne, Premier, Premier + 100);
  Membre(B, Anne, Premier + 101, Premier + 364);  // counted in each class
  Membre(B, Paul, Premier, Premier + 364);
  Membre(Q, Zoe, Premier, Premier + 364);
  Membre(A, Zoe, Premier + 400, Premier + 500);  // next year: not counted
  ASSERT_TRUE(XiAllerANumero(TNetNiveau::Courant(), Troisieme));
  EXPECT_EQ(NombreElevesNiveauCourant(), 3);
  ASSERT_TRUE(XiAllerANumero(TNetNiveau::Courant(), Quatrieme));
  EXPECT_EQ(NombreElevesNiveauCourant(), 1);
}

}  // namespace scolarite_eleve_essai
}  // namespace
}  // namespace grd
