// The membership routines that make students, classes and groups current,
// count by sex, order a class by name, close a schooling, follow a class
// left with the group services and add a student to a group.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "FixturesPersonnes.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PortsBase.h"
#include "platform/DateHeure.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/people/RoutinesAppartenances.h"
#include "tables/people/ServicesPersonnes.h"
#include "values/ChaineCourte.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {
namespace routines_appartenances_essai {

using essai_trans::TBaseEssaiTrans;
using fixtures_personnes::TTableOuverte;

// Classes and groups belong to the school structure: test-only tables
// under their names.
struct TypeConteneurEssai {
  Cardinal Ident = 0;
  TypeChaineCourte<10> Nom;
};
#define GRD_CONTENEUR_ESSAI(Classe, NomTable, Extension)                                  \
  class Classe;                                                                           \
  using Classe##Base = TNetTableEntite<Classe, TypeConteneurEssai>;                       \
  class Classe : public Classe##Base {                                                    \
    GRD_CLASSE_EN_LIGNE(Classe, Classe##Base)                                             \
   public:                                                                                \
    using Classe##Base::Classe##Base;                                                     \
    static const TDeclarationTable& Declaration() {                                       \
      static const TDeclarationTable D = [] {                                             \
        using T = TypeConteneurEssai;                                                     \
        TDeclarationTable D(NomTable, Extension, sizeof(T));                              \
        D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Nom));                 \
        D.Nommee(GRD_CHAMP(T, Nom));                                                      \
        D.Cle(true).Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes);                       \
        return D;                                                                         \
      }();                                                                                \
      InscrireDeclaration(&D);                                                            \
      return D;                                                                           \
    }                                                                                     \
  };
GRD_CONTENEUR_ESSAI(TNetClasseRoutinesEssai, "Classe", ".CLA")
GRD_CONTENEUR_ESSAI(TNetGroupeRoutinesEssai, "GROUPE", ".GRP")
#undef GRD_CONTENEUR_ESSAI

class RoutinesAppartenances : public ::testing::Test {
 protected:
  RoutinesAppartenances() {
    Base.Version = essai_trans::VersionEssai(11, 0, 1, 5);
    DefinirIndexBaseCourante(0);
    Base.Tables = {E.Table.get(), C.Table.get(), G.Table.get(), RC.Table.get(), RG.Table.get()};
    TTempsGRD::TEmplacement Annee;
    Annee.PremiereDate = J + 1;
    Annee.DerniereDate = J + 310;
    TTempsGRD::MettreAJour(0, Annee);
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
  }
  ~RoutinesAppartenances() override {
    DefinirFournisseurBases(Fournisseur);
    TTempsGRD::MettreAJour(0, TTempsGRD::TEmplacement{});
  }
  Cardinal Eleve(const char* Nom, const char* Prenom = "", bool Fille = false, double Sortie = 0) {
    TypeEleve A;
    InitialiserEleve(A);
    A.Nom.SetValeur(Nom);
    A.Prenom.SetValeur(Prenom);
    A.InfoNaissance.Sexe = Fille ? 1 : 0;
    A.DateSortieEtablissement = Sortie;
    Cardinal n = 0;
    EXPECT_FALSE(E.Table->CreerArticle(&A, n));
    return n;
  }
  template <class TTable>
  Cardinal Conteneur(TTableOuverte<TTable>& T, const char* Nom) {
    TypeConteneurEssai A;
    A.Nom.SetValeur(Nom);
    Cardinal n = 0;
    EXPECT_FALSE(T.Table->CreerArticle(&A, n));
    return n;
  }
  // Days count from the year's first day (day 1; the last is 365).
  Cardinal EnClasse(Cardinal Cl, Cardinal El, int Debut, int Fin) {
    TypeRelationClasseEleve M;
    InitialiserRelationClasseEleve(M);
    M.NumeroClasse = Cl;
    M.NumeroEleve = El;
    M.DateDebut = J + Debut;
    M.DateFin = J + Fin;
    Cardinal n = 0;
    EXPECT_FALSE(RC.Table->CreerArticle(&M, n));
    return n;
  }
  Cardinal EnGroupe(Cardinal Gr, Cardinal El, int Debut, int Fin) {
    TypeRelationGroupeEleve M;
    InitialiserRelationGroupeEleve(M);
    M.NumeroGroupe = Gr;
    M.NumeroEleve = El;
    M.DateDebut = J + Debut;
    M.DateFin = J + Fin;
    Cardinal n = 0;
    EXPECT_FALSE(RG.Table->CreerArticle(&M, n));
    return n;
  }
  template <class TRecord>
  std::vector<std::tuple<Cardinal, int, int>> Dates(grd::Xi<TRecord> X, Cardinal El, Cardinal TRecord::*Conteneur) {
    std::vector<std::tuple<Cardinal, int, int>> L;
    TRecord Debut{};
    Debut.NumeroEleve = El;
    TIterateurXi It;
    XiIterateurDepuis(It, X, 3, &Debut);
    for (TRecord M; XiIterateurSuivant(It, &M) && M.NumeroEleve == El;)
      L.emplace_back(M.*Conteneur, static_cast<int>(M.DateDebut - J), static_cast<int>(M.DateFin - J));
    return L;
  }
  auto Classes(Cardinal El) {
    return Dates(TNetRelationClasseEleve::Courant(), El, &TypeRelationClasseEleve::NumeroClasse);
  }
  auto Groupes(Cardinal El) {
    return Dates(TNetRelationGroupeEleve::Courant(), El, &TypeRelationGroupeEleve::NumeroGroupe);
  }
  static Cardinal Courant(TPoigneeXi X) { return XiNumeroCourant(X); }

  const double J = EncoderDate(2023, 8, 31);  // day 1: 1 September 2023
  TBaseEssaiTrans Base;
  TTableOuverte<TNetEleve> E{Base, Base.Version};
  TTableOuverte<TNetClasseRoutinesEssai> C{Base, Base.Version};
  TTableOuverte<TNetGroupeRoutinesEssai> G{Base, Base.Version};
  TTableOuverte<TNetRelationClasseEleve> RC{Base, Base.Version};
  TTableOuverte<TNetRelationGroupeEleve> RG{Base, Base.Version};
  essai_trans::TAccesTablesEssai Acces{Base};
  TFournisseurBases Fournisseur = FournisseurBases();
};

// Directly each membership in key 2 order with the student and the
// membership current, a student who came back twice; collected each
// student once, a lost one skipped; sorted in the student table's name
// order. A callback may delete the membership it visits; the cursors come
// back; True stops the walk.
TEST_F(RoutinesAppartenances, ParcoursAvecArticlesCourants) {
  const Cardinal A = Conteneur(C, "3A"), B = Conteneur(C, "3B");
  const Cardinal Zoe = Eleve("ZOE"), Ana = Eleve("ANA"), Bob = Eleve("BOB");
  const Cardinal Ana1 = EnClasse(A, Ana, 1, 10), Bob1 = EnClasse(A, Bob, 1, 14);
  EnClasse(A, Ana, 20, 30);
  EnClasse(A, Zoe, 5, 365);
  EnClasse(B, Bob, 15, 365);
  XiAllerANumero(TNetEleve::Courant(), Bob);
  XiAllerANumero(TNetClasseRoutinesEssai::Courant(), A);

  std::vector<std::pair<Cardinal, Cardinal>> Vus;  // (student, membership)
  auto Noter = [&] {
    Vus.emplace_back(Courant(TNetEleve::Courant()), Courant(TNetRelationClasseEleve::Courant()));
    return false;
  };
  ParcourirElevesClasseCourante(Noter, true, J + 1, J + 30);
  ASSERT_EQ(Vus.size(), 4u);
  EXPECT_EQ(Vus[0], std::make_pair(Ana, Ana1));
  EXPECT_EQ(Vus[1], std::make_pair(Bob, Bob1));
  EXPECT_EQ(Vus[2].first, Ana);
  EXPECT_EQ(Vus[3].first, Zoe);
  EXPECT_EQ(Courant(TNetEleve::Courant()), Bob);

  std::vector<Cardinal> Eleves;
  auto NoterEleve = [&] {
    Eleves.push_back(Courant(TNetEleve::Courant()));
    return false;
  };
  const Cardinal Aaron = Eleve("AARON"), Dan = Eleve("DAN");
  EnClasse(A, Dan, 1, 365);
  EnClasse(A, Aaron, 1, 365);
  ASSERT_TRUE(XiSupprimerArticle(TNetEleve::Courant(), Zoe));
  ParcourirElevesClasse(A, NoterEleve, false, J + 1, J + 365);
  EXPECT_EQ(Eleves, (std::vector<Cardinal>{Ana, Bob, Aaron, Dan}));
  Eleves.clear();
  ParcourirElevesClasseTriee(A, NoterEleve, J + 1, J + 365);
  EXPECT_EQ(Eleves, (std::vector<Cardinal>{Aaron, Ana, Bob, Dan}));

  std::vector<Cardinal> ClassesVues;
  ParcourirClassesEleve(
      Bob, [&] { ClassesVues.push_back(Courant(TNetClasseRoutinesEssai::Courant())); return false; }, J + 1, J + 365,
      true);
  EXPECT_EQ(ClassesVues, (std::vector<Cardinal>{A, B}));
  EXPECT_EQ(Courant(TNetClasseRoutinesEssai::Courant()), A);

  // Deleting the visited membership; a True stops.
  Integer Appels = 0;
  EXPECT_FALSE(ParcourirElevesClasse(A, [&] {
    ++Appels;
    return !XiSupprimerArticle(TNetRelationClasseEleve::Courant(), Courant(TNetRelationClasseEleve::Courant()));
  }, true, J + 1, J + 365));
  EXPECT_EQ(Appels, 6);  // the lost student's membership is visited too
  EXPECT_EQ(NombreElevesClasse(A, J + 1, J + 365), 0);
  Appels = 0;
  EXPECT_TRUE(ParcourirClassesEleve(Bob, [&] { return ++Appels == 1; }, J + 1, J + 365, false));
  EXPECT_EQ(Appels, 1);

  // A group's collected walk visits a student whose article is gone.
  const Cardinal Latin = Conteneur(G, "Latin");
  EnGroupe(Latin, Ana, 1, 365);
  EnGroupe(Latin, 999, 1, 365);
  Eleves.clear();
  ParcourirElevesGroupe(Latin, NoterEleve, false, J + 1, J + 365);
  EXPECT_EQ(Eleves.size(), 2u);
  std::vector<Cardinal> GroupesVus;
  XiAllerANumero(TNetEleve::Courant(), Ana);
  ParcourirGroupesEleveCourant([&] { GroupesVus.push_back(Courant(TNetGroupeRoutinesEssai::Courant())); return false; },
                               false, J + 1, J + 365);
  EXPECT_EQ(GroupesVus, std::vector<Cardinal>{Latin});
}

// Head counts by sex (True: a girl), over the classes and without class;
// the class list in name order compared ordinally (upper case first);
// the classes of a student at the place of their last membership; the
// students still in the class at the end of the range.
TEST_F(RoutinesAppartenances, EffectifsEtListes) {
  const Cardinal A = Conteneur(C, "3A"), B = Conteneur(C, "3B");
  Conteneur(C, "3C");
  const Cardinal Lea = Eleve("de LA", "Lea", true), Max = Eleve("DUPONT", "Max"), Ines = Eleve("ADAM", "Ines", true);
  const Cardinal Seul = Eleve("SEUL", "", true), Hors = Eleve("HORS");
  EnClasse(A, Lea, 1, 30);
  EnClasse(A, Max, 1, 100);
  EnClasse(B, Max, 101, 200);
  EnClasse(A, Max, 201, 365);
  EnClasse(A, Ines, 1, 50);
  EnClasse(B, Ines, 51, 365);
  EnClasse(B, Hors, 300, 365);
  struct TCas {
    std::optional<bool> Sexe;
    Integer ClasseA, Toutes, SansClasse;
  };
  for (const TCas& Cas : {TCas{std::nullopt, 3, 6, 2}, TCas{true, 2, 3, 1}, TCas{false, 1, 3, 1}}) {
    EXPECT_EQ(NombreElevesClasseDeSexe(A, Cas.Sexe, J + 1, J + 365), Cas.ClasseA);
    EXPECT_EQ(NombreElevesDesClasses(Cas.Sexe, J + 1, J + 365), Cas.Toutes);
    EXPECT_EQ(NombreElevesSansClasse(Cas.Sexe, J + 1, J + 200), Cas.SansClasse);
  }
  (void)Seul;
  EXPECT_EQ(NombreClassesEleve(Max, J + 1, J + 365), 2);
  EXPECT_EQ(ElevesDeLaClasse(A, J + 1, J + 365), (std::vector<Cardinal>{Lea, Ines, Max}));
  EXPECT_EQ(ElevesDeLaClasseParNom(A, J + 1, J + 365), (std::vector<Cardinal>{Ines, Max, Lea}));
  EXPECT_EQ(ClassesDeLEleve(Max, J + 1, J + 365), (std::vector<Cardinal>{B, A}));
  EXPECT_EQ(ClassesDeLEleve(Max, J + 1, J + 150), (std::vector<Cardinal>{A, B}));
  EXPECT_EQ(ElevesRestesDansLaClasse(A, J + 1, J + 365), (std::vector<Cardinal>{Lea, Max}));
}

// Leaving the school on the exit date (the year's last day without one):
// the last membership and the group memberships overlapping it end that
// day; a group membership that would end before it begins is deleted.
TEST_F(RoutinesAppartenances, FermerScolarite) {
  const Cardinal A = Conteneur(C, "3A"), B = Conteneur(C, "3B"), Latin = Conteneur(G, "Latin"),
                 Grec = Conteneur(G, "Grec");
  const Cardinal Ana = Eleve("ANA", "", true, J + 150), Bob = Eleve("BOB");
  EnClasse(A, Ana, 1, 100);
  const Cardinal Derniere = EnClasse(B, Ana, 101, 365);
  EnGroupe(Latin, Ana, 1, 365);
  EnGroupe(Grec, Ana, 200, 365);
  EnClasse(A, Bob, 1, 100);
  EXPECT_EQ(DerniereRelationEleve(Ana), Derniere);
  XiAllerANumero(TNetEleve::Courant(), Ana);
  EXPECT_TRUE(AllerADerniereRelationEleveCourant());
  EXPECT_EQ(Courant(TNetRelationClasseEleve::Courant()), Derniere);
  FermerScolariteEleveCourant();
  using L = std::vector<std::tuple<Cardinal, int, int>>;
  EXPECT_EQ(Classes(Ana), (L{{A, 1, 100}, {B, 101, 150}}));
  EXPECT_EQ(Groupes(Ana), (L{{Latin, 1, 150}}));
  FermerScolariteEleve(Bob);  // no exit date: the year's last day
  EXPECT_EQ(Classes(Bob), (L{{A, 1, 365}}));
  const Cardinal Cleo = Eleve("CLEO");
  EnClasse(A, Cleo, 10, 1000);
  FermerScolariteEleve(Cleo);
  EXPECT_EQ(Classes(Cleo), (L{{A, 10, 365}}));
}

// A student who leaves his class takes away the group services of that
// class when no student of it is left in the group; adding a student to a
// group closes the gaps and merges.
TEST_F(RoutinesAppartenances, ClasseQuitteeEtAjoutAuGroupe) {
  const Cardinal A = Conteneur(C, "3A"), Latin = Conteneur(G, "Latin"), Grec = Conteneur(G, "Grec");
  const Cardinal Ana = Eleve("ANA"), Bob = Eleve("BOB");
  std::map<std::pair<Cardinal, Cardinal>, std::vector<Cardinal>> Services{{{Latin, A}, {10, 11}}, {{Grec, A}, {20}}};
  std::vector<Cardinal> Supprimes;
  TPortServicesGroupes Port;
  Port.ServicesDeClasse = [&](Cardinal Gr, Cardinal Cl) { return Services[{Gr, Cl}]; };
  Port.Supprimer = [&](const std::vector<Cardinal>& L) { Supprimes.insert(Supprimes.end(), L.begin(), L.end()); };
  DefinirPortServicesGroupes(std::move(Port));
  EnClasse(A, Bob, 1, 365);
  EnGroupe(Grec, Bob, 1, 365);
  EnGroupe(Latin, Ana, 1, 365);
  EnGroupe(Grec, Ana, 1, 365);
  SupprimerServicesGroupesDeClasseQuittee(A, Ana);
  EXPECT_EQ(Supprimes, (std::vector<Cardinal>{10, 11}));  // Bob keeps class A in Grec
  Supprimes.clear();
  SupprimerServicesGroupesDeClasseQuittee(0, Ana);
  SupprimerServicesGroupesDeClasseQuittee(A, 999);
  EXPECT_TRUE(Supprimes.empty());
  DefinirPortServicesGroupes({});

  using L = std::vector<std::tuple<Cardinal, int, int>>;
  const Cardinal Cleo = Eleve("CLEO");
  EnGroupe(Latin, Cleo, 10, 20);
  EnGroupe(Latin, Cleo, 30, 40);
  AjouterEleveAuGroupe(Cleo, Latin, J + 5, J + 50);
  EXPECT_EQ(Groupes(Cleo), (L{{Latin, 5, 50}}));
  XiAllerANumero(TNetEleve::Courant(), Cleo);
  XiAllerANumero(TNetGroupeRoutinesEssai::Courant(), Grec);
  EXPECT_FALSE(AjouterEleveCourantAuGroupeCourant(J + 100, J + 365));
  EXPECT_EQ(Groupes(Cleo), (L{{Latin, 5, 50}, {Grec, 100, 365}}));
}

// The class a student holds over a range or on a day, its dates (kept
// within the year on demand) and texts, the cursors on the current
// student's membership in the current class and on his class of the year.
TEST_F(RoutinesAppartenances, ClasseDUnEleveDatesEtTextes) {
  const Cardinal A = Conteneur(C, "3A"), B = Conteneur(C, "3B");
  const Cardinal Ana = Eleve("ANA"), Bob = Eleve("BOB");
  const Cardinal Tot = EnClasse(A, Ana, -20, 14), Apres = EnClasse(B, Ana, 15, 400);
  EXPECT_EQ(RelationClasseEleveSurPeriode(Ana, J + 1, J + 365), Apres);
  EXPECT_EQ(DateDebutClasseEleve(Ana, J + 1, J + 14), J - 20);
  EXPECT_EQ(DateFinClasseEleve(Ana, J + 1, J + 365), J + 400);
  EXPECT_EQ(DateFinClasseEleve(Bob, J + 1, J + 365), 0);
  EXPECT_EQ(NomClasseEleveSurPeriode(Ana, J + 1, J + 14), "3A");
  EXPECT_EQ(NomClasseEleveSurPeriode(Bob, J + 1, J + 365), "");
  EXPECT_EQ(RelationEleveALaDate(Ana, J + 14), Tot);
  EXPECT_EQ(DateDebutClasseEleveALaDate(Ana, J + 14), J + 1);
  EXPECT_EQ(DateFinClasseEleveALaDate(Ana, J + 15), J + 365);
  EXPECT_EQ(DateFinClasseEleveALaDate(Bob, J + 15), 0);
  EXPECT_EQ(ChercherRelationClasseEleve(B, Ana, J + 400), Apres);
  EXPECT_EQ(ChercherRelationClasseEleve(B, Ana, J + 399), 0u);
  EXPECT_EQ(TexteRelation(Tot, false), "3A du 01/09 au 14/09");
  EXPECT_EQ(TextePeriodeDeRelation(Apres, true), "du 15/09/23 au 30/08/24");

  XiAllerANumero(TNetEleve::Courant(), Ana);
  XiAllerANumero(TNetClasseRoutinesEssai::Courant(), A);
  EXPECT_FALSE(EleveCourantDansClasseCourante());
  EXPECT_TRUE(AllerARelationEleveCourantDansClasseCourante());
  EXPECT_EQ(Courant(TNetRelationClasseEleve::Courant()), Tot);
  EXPECT_FALSE(AllerARelationEleveCourantDansClasseCouranteSurPeriode(J + 15, J + 20));
  EXPECT_EQ(DateDebutEleveCourantDansClasseCourante(J + 1, J + 20), J + 1);
  EXPECT_EQ(DateFinEleveCourantDansClasseCourante(J + 1, J + 20), J + 14);
  EXPECT_TRUE(AllerAClasseEleveCourant());
  EXPECT_EQ(Courant(TNetClasseRoutinesEssai::Courant()), B);
  EXPECT_TRUE(EleveCourantDansClasseCourante());
  XiAllerANumero(TNetEleve::Courant(), Bob);
  EXPECT_FALSE(AllerAClasseEleveCourant());
}

// The groups of a class's students, the students of a group in a class,
// a group met by a class on a day, and the cursor on the current student's
// membership of the current group.
TEST_F(RoutinesAppartenances, GroupesEtClasses) {
  const Cardinal A = Conteneur(C, "3A"), B = Conteneur(C, "3B");
  const Cardinal Latin = Conteneur(G, "Latin"), Grec = Conteneur(G, "Grec");
  const Cardinal Ana = Eleve("ANA"), Bob = Eleve("BOB"), Cleo = Eleve("CLEO");
  EnClasse(A, Ana, 1, 365);
  EnClasse(A, Bob, 1, 100);
  EnClasse(B, Cleo, 1, 365);
  EnGroupe(Grec, Bob, 1, 50);
  EnGroupe(Latin, Ana, 1, 365);
  EnGroupe(Latin, Cleo, 1, 365);
  const Cardinal Premier = EnGroupe(Grec, Ana, 1, 20), Second = EnGroupe(Grec, Ana, 40, 60);
  EXPECT_EQ(GroupesDesElevesDeLaClasse(A, J + 1, J + 365), (std::vector<Cardinal>{Grec, Latin}));
  EXPECT_EQ(ElevesDuGroupeDansLaClasse(Latin, A), std::vector<Cardinal>{Ana});
  EXPECT_EQ(ElevesDuGroupeDansLaClasse(Grec, A), (std::vector<Cardinal>{Bob, Ana}));
  EXPECT_TRUE(GroupeAvecEleveDesClassesALaDate(Latin, {B}, J + 200));
  EXPECT_FALSE(GroupeAvecEleveDesClassesALaDate(Grec, {B}, J + 10));
  XiAllerANumero(TNetEleve::Courant(), Ana);
  XiAllerANumero(TNetGroupeRoutinesEssai::Courant(), Grec);
  EXPECT_TRUE(AllerARelationEleveCourantDansGroupeCourant());
  EXPECT_EQ(Courant(TNetRelationGroupeEleve::Courant()), Second);
  EXPECT_TRUE(AllerARelationEleveCourantDansGroupeCourantSurPeriode(J + 1, J + 30));
  EXPECT_EQ(Courant(TNetRelationGroupeEleve::Courant()), Premier);
  EXPECT_FALSE(AllerARelationEleveCourantDansGroupeCourantSurPeriode(J + 25, J + 30));
  EXPECT_TRUE(RetirerRelationsGroupeEleve({Premier, Second}));
  using L = std::vector<std::tuple<Cardinal, int, int>>;
  EXPECT_EQ(Groupes(Ana), (L{{Latin, 1, 365}}));
}

// The Numeros of the memberships by class, student, group and range, and
// the questions asked of the current student, class and group.
TEST_F(RoutinesAppartenances, NumerosEtArticlesCourants) {
  const Cardinal A = Conteneur(C, "3A"), B = Conteneur(C, "3B"), Latin = Conteneur(G, "Latin");
  const Cardinal Ana = Eleve("ANA"), Bob = Eleve("BOB");
  const Cardinal a1 = EnClasse(A, Ana, -10, 50), a2 = EnClasse(B, Ana, 51, 365), b1 = EnClasse(A, Bob, 1, 365);
  const Cardinal g1 = EnGroupe(Latin, Ana, 1, 20), g2 = EnGroupe(Latin, Ana, 30, 40), g3 = EnGroupe(Latin, Bob, 1, 365);
  using V = std::vector<Cardinal>;
  EXPECT_EQ(NumerosRelationsDeLaClasse(A), (V{a1, b1}));
  EXPECT_EQ(NumerosRelationsDeLEleve(Ana), (V{a1, a2}));
  EXPECT_EQ(RelationsDeLEleve(Ana, J + 60, J + 70), V{a2});
  EXPECT_EQ(NumerosRelationsDuGroupe(Latin), (V{g1, g2, g3}));
  EXPECT_EQ(NumerosRelationsGroupeDeLEleve(Ana), (V{g1, g2}));
  EXPECT_EQ(NumerosRelationsGroupeEleveSurPeriode(Ana, J + 25, J + 35), V{g2});
  EXPECT_EQ(NumerosRelationsEleveDansGroupe(Ana, Latin, J + 21), V{g2});

  XiAllerANumero(TNetEleve::Courant(), Ana);
  XiAllerANumero(TNetClasseRoutinesEssai::Courant(), A);
  XiAllerANumero(TNetGroupeRoutinesEssai::Courant(), Latin);
  V Ensemble{B, 99};
  AjouterClassesEleveCourant(Ensemble, J + 1, J + 365);
  EXPECT_EQ(Ensemble, (V{A, B, 99}));
  V Eleves;
  AjouterElevesGroupeCourant(Eleves, J + 25, J + 35);
  EXPECT_EQ(Eleves, (V{Ana, Bob}));
  EXPECT_TRUE(EleveCourantDansClasse(B, J + 51, J + 51));
  EXPECT_FALSE(EleveCourantDansClasseALaDate(B, J + 50));
  EXPECT_TRUE(EleveCourantDansGroupeALaDate(Latin, J + 20));
  EXPECT_FALSE(EleveCourantDansGroupe(Latin, J + 21, J + 29));
  EXPECT_EQ(ClasseEleveCourantALaDate(J + 50), A);
  EXPECT_EQ(RelationEleveCourantALaDate(J + 51), a2);
  EXPECT_EQ(DateDebutClasseEleveCourantALaDate(J + 1), J + 1);  // kept within the year
  EXPECT_EQ(DateFinClasseEleveCourantALaDate(J + 1), J + 50);
  EXPECT_EQ(NombreElevesClasseCourante(J + 1, J + 365), 2);
  EXPECT_EQ(NombreElevesGroupeCourant(J + 21, J + 29), 1);
  EXPECT_EQ(NombreClassesEleveCourant(J + 1, J + 365), 2);
  EXPECT_EQ(DateDebutEleveCourantDansGroupeCourant(J + 1, J + 35), J + 30);
  EXPECT_EQ(DateFinEleveCourantDansGroupeCourant(J + 1, J + 25), J + 20);
  EXPECT_EQ(DateFinEleveCourantDansGroupeCourant(J + 21, J + 29), 0);
}

// Lookups by exact key 2 and the lists over the calendar's year.
TEST_F(RoutinesAppartenances, ClesEtListesDeLAnnee) {
  const Cardinal A = Conteneur(C, "3A"), Latin = Conteneur(G, "Latin");
  const Cardinal Ana = Eleve("ANA"), Bob = Eleve("BOB"), Cleo = Eleve("CLEO");
  const Cardinal a = EnClasse(A, Bob, 1, 300), b = EnClasse(A, Ana, 1, 365);
  EnClasse(A, Cleo, 315, 365);  // after the calendar's last date (day 311)
  const Cardinal g = EnGroupe(Latin, Bob, 1, 30);
  EnGroupe(Latin, Ana, 1, 20);
  EnGroupe(Latin, Ana, 25, 365);
  EXPECT_EQ(ChercherRelationClasseEleve(A, Bob, J + 300), a);
  EXPECT_EQ(ChercherRelationClasseEleveDansBase(0, A, J + 365, Ana), b);
  EXPECT_EQ(ChercherRelationClasseEleveDansBase(0, A, J + 364, Ana), 0u);
  EXPECT_EQ(ChercherRelationGroupeEleve(Latin, Bob, J + 30), g);
  EXPECT_EQ(ChercherRelationGroupeEleve(Latin, Bob, J + 31), 0u);
  using V = std::vector<Cardinal>;
  EXPECT_EQ(ElevesDeLaClasseSurLAnnee(A), (V{Bob, Ana}));
  EXPECT_EQ(NombreElevesDeLaClasse(A, J + 1, J + 365), 3);
  EXPECT_EQ(ElevesDuGroupeSurLAnnee(Latin), (V{Ana, Bob}));
  EXPECT_EQ(ElevesRestesDansLaClasseSurLAnnee(A), (V{Bob, Ana, Cleo}));
}

// The marks of the current membership's student in its class, answered by
// the hook (none while it is unset).
TEST_F(RoutinesAppartenances, NotesDansLaClasseDeLaRelationCourante) {
  const Cardinal A = Conteneur(C, "3A"), B = Conteneur(C, "3B");
  const Cardinal Ana = Eleve("ANA");
  const Cardinal a = EnClasse(A, Ana, 1, 100), b = EnClasse(B, Ana, 101, 365);
  XiAllerANumero(TNetRelationClasseEleve::Courant(), a);
  EXPECT_FALSE(RelationCouranteAvecNotesDansClasse());
  DefinirNotesEleveDansClasse([&](Cardinal E, Cardinal Cl) { return E == Ana && Cl == B; });
  EXPECT_FALSE(RelationCouranteAvecNotesDansClasse());
  XiAllerANumero(TNetRelationClasseEleve::Courant(), b);
  EXPECT_TRUE(RelationCouranteAvecNotesDansClasse());
  DefinirNotesEleveDansClasse(nullptr);
}

}  // namespace routines_appartenances_essai
}  // namespace
}  // namespace grd
