// The class memberships: their stored records in both layouts, the table of
// membership cases over dates (inclusive overlaps, a student who left and
// came back, a change of class, the bounds of a schooling without any
// membership in a leap year) and the checkers of lost classes and students.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "FixturesPersonnes.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "platform/DateHeure.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "values/ChaineCourte.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {
namespace relation_classe_essai {

using essai_trans::TBaseEssaiTrans;
using fixtures_personnes::Fixtures;
using fixtures_personnes::TTableOuverte;

TypeVersion V(Cardinal a, Cardinal b, Cardinal c, Cardinal d = 0) { return essai_trans::VersionEssai(a, b, c, d); }

// The classes belong to the school structure: a test-only declaration.
struct TypeClasseEssai {
  Cardinal Ident = 0;
  TypeChaineCourte<10> Nom;
};
class TNetClasseEssai;
using TBaseClasseEssai = TNetTableEntite<TNetClasseEssai, TypeClasseEssai>;
class TNetClasseEssai : public TBaseClasseEssai {
  GRD_CLASSE_EN_LIGNE(TNetClasseEssai, TBaseClasseEssai)
 public:
  using TBaseClasseEssai::TBaseClasseEssai;
  static const TDeclarationTable& Declaration() {
    static const TDeclarationTable D = [] {
      using T = TypeClasseEssai;
      TDeclarationTable D("Classe", ".CLA", sizeof(T));
      D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Nom));
      D.Cle(true).Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes);
      return D;
    }();
    InscrireDeclaration(&D);
    return D;
  }
};

TEST(RelationClasseEleve, DispositionsLuesEtReecrites) {
  for (const auto& [Nom, Version, Classe] :
       {std::tuple{"RCE_11", V(11, 0, 0), TNetRelationClasseEleve::ClasseStatique()},
        std::tuple{"RCE_avant11", V(10, 9, 9, 9), TNetRelationClasseEleveAvant11_0_0::ClasseStatique()}}) {
    TBaseEssaiTrans Base;
    Base.Version = Version;
    DefinirIndexBaseCourante(0);
    TTableOuverte<TNetEleve> E(Base, Version);
    TTableOuverte<TNetClasseEssai> C(Base, Version);
    TTableOuverte<TNetRelationClasseEleve> R(Base, Version);
    Base.Tables = {E.Table.get(), C.Table.get(), R.Table.get()};
    essai_trans::TAccesTablesEssai Acces{Base};
    EXPECT_EQ(R.Table->ClassType(), Classe) << Nom;
    TypeEleve Eleve;
    InitialiserEleve(Eleve);
    Cardinal NumeroEleve = 0;
    ASSERT_FALSE(E.Table->CreerArticle(&Eleve, NumeroEleve));
    ASSERT_TRUE(TNetEleve::Lire(NumeroEleve, Eleve));
    TypeClasseEssai Classe3A;
    Classe3A.Nom.SetValeur("3A");
    Cardinal NumeroClasse = 0;
    ASSERT_FALSE(C.Table->CreerArticle(&Classe3A, NumeroClasse));
    ASSERT_TRUE(TNetClasseEssai::Lire(NumeroClasse, Classe3A));
    std::vector<Byte> S = Fixtures().at(Nom);
    std::memcpy(S.data() + 4, &Classe3A.Ident, 4);
    std::memcpy(S.data() + 8, &Eleve.Ident, 4);
    ASSERT_EQ(R.Table->TailleArticleStocke(), static_cast<Integer>(S.size()));
    TypeRelationClasseEleve Lu;
    EXPECT_FALSE(R.Table->ConvertirArticleLu(S.data(), &Lu, GM_Creation)) << Nom;
    EXPECT_EQ(Lu.Ident, 40u);
    EXPECT_EQ(Lu.NumeroClasse, NumeroClasse);
    EXPECT_EQ(Lu.NumeroEleve, NumeroEleve);
    EXPECT_EQ(Lu.DateDebut, 45170.0);
    EXPECT_EQ(Lu.DateFin, DateSansFin);
    if (Classe == TNetRelationClasseEleve::ClasseStatique()) {
      std::vector<Byte> Ecrit(S.size(), 0);
      EXPECT_FALSE(R.Table->ConvertirArticleAEcrire(&Lu, Ecrit.data(), 0, 1));
      EXPECT_EQ(Ecrit, S);
    }
  }
  TypeRelationClasseEleve Neuve;
  Neuve.DateFin = 1;
  InitialiserRelationClasseEleve(Neuve);
  EXPECT_EQ(Neuve.DateFin, DateSansFin);
  EXPECT_EQ(Neuve.NumeroClasse, 0u);
}

class Appartenance : public ::testing::Test {
 protected:
  Appartenance() {
    Base.Version = V(11, 0, 1, 5);
    DefinirIndexBaseCourante(0);
    // A school year over a leap day: 1 September 2023 + 364 is 30 August
    // 2024.
    TTempsGRD::TEmplacement Annee;
    Annee.PremiereDate = EncoderDate(2023, 9, 1);
    Annee.DerniereDate = EncoderDate(2024, 7, 5);
    TTempsGRD::MettreAJour(0, Annee);
    Eleves = Ouvrir<TNetEleve>();
    Relations = Ouvrir<TNetRelationClasseEleve>();
  }
  template <class TTable>
  TTable* Ouvrir() {
    auto* T = TTable::Ouvrir(&Base, Base.Version, "base.grd");
    T->CreerXi();
    Tables.emplace_back(T);
    Base.Tables.push_back(T);
    return T;
  }
  ~Appartenance() override {
    for (auto& T : Tables) T->LibererXi();
    TTempsGRD::MettreAJour(0, TTempsGRD::TEmplacement{});
  }
  Cardinal Eleve(const char* Nom) {
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur(Nom);
    Cardinal n = 0;
    EXPECT_FALSE(Eleves->CreerArticle(&E, n));
    return n;
  }
  // Class Numeros are taken as they are: no class table in this base.
  Cardinal Membre(Cardinal Classe, Cardinal E, double Debut, double Fin) {
    TypeRelationClasseEleve R;
    InitialiserRelationClasseEleve(R);
    R.NumeroClasse = Classe;
    R.NumeroEleve = E;
    R.DateDebut = Debut;
    R.DateFin = Fin;
    Cardinal n = 0;
    Relations->CreerArticle(&R, n);
    return n;
  }

  TBaseEssaiTrans Base;
  std::vector<Possede<TNetXi>> Tables;
  essai_trans::TAccesTablesEssai Acces{Base};
  TNetEleve* Eleves = nullptr;
  TNetRelationClasseEleve* Relations = nullptr;
};

// Days count from the year's first day (day 1).
TEST_F(Appartenance, CasDesAppartenancesSurDesDates) {
  const double J = PremierJourAnnee() - 1;
  EXPECT_EQ(DernierJourAnneeScolaire(), EncoderDate(2024, 8, 30));
  const Cardinal Ana = Eleve("ANA"), Bob = Eleve("BOB"), Cloe = Eleve("CLOE");
  const Cardinal A = 7, B = 9;
  Membre(A, Ana, J + 1, J + 10);   // Ana: A from 1 to 10 ...
  Membre(A, Ana, J + 20, J + 30);  // ... and again from 20 to 30 (she left and came back)
  Membre(A, Bob, J + 1, J + 14);   // Bob: A up to 14, then B
  Membre(B, Bob, J + 15, J + 365);
  EXPECT_EQ(Membre(A, Bob, J + 3, J + 14), 0u);  // key 2: one membership per class, end and student

  struct TCas {
    const char* Nom;
    Cardinal Classe;
    double Debut, Fin;
    bool Directement;
    std::vector<Cardinal> Attendus;
  };
  for (const TCas& C : {
           TCas{"1-10 rencontre 10-19", A, J + 10, J + 19, true, {Ana, Bob}},
           TCas{"et 20-30 rencontre 19-20", A, J + 19, J + 20, true, {Ana}},
           TCas{"1-10 ne rencontre pas 11-13", A, J + 11, J + 13, true, {Bob}},
           TCas{"revenue : deux fois directement", A, J + 1, J + 30, true, {Ana, Bob, Ana}},
           TCas{"revenue : une fois collectée", A, J + 1, J + 30, false, {Ana, Bob}},
           TCas{"classe B", B, J + 1, J + 14, false, {}},
           TCas{"classe B au jour 15", B, J + 15, J + 15, false, {Bob}},
       })
    EXPECT_EQ(ElevesDeClasse(C.Classe, C.Debut, C.Fin, C.Directement), C.Attendus) << C.Nom;

  EXPECT_EQ(ClassesDEleve(Bob, J + 1, J + 365, true), (std::vector<Cardinal>{A, B}));
  EXPECT_EQ(ClassesDEleve(Ana, J + 1, J + 365, true), (std::vector<Cardinal>{A, A}));
  EXPECT_EQ(ClassesDEleve(Ana, J + 1, J + 365, false), (std::vector<Cardinal>{A}));
  // Over a change of class: the later one, the earlier one.
  EXPECT_EQ(ClasseEleve(Bob, J + 1, J + 365), B);
  EXPECT_EQ(PremiereClasseEleve(Bob, J + 1, J + 365), A);
  EXPECT_EQ(ClasseEleveALaDate(Bob, J + 14), A);
  EXPECT_EQ(ClasseEleveALaDate(Bob, J + 15), B);
  EXPECT_EQ(ClasseEleveALaDate(Ana, J + 15), 0u);
  EXPECT_EQ(ClasseEleve(Cloe, J + 1, J + 365), 0u);

  // Bounds of the schooling, kept within the year; none: reversed.
  double Debut = 0, Fin = 0;
  BornesScolariteEleve(Bob, Debut, Fin);
  EXPECT_EQ(Debut, J + 1);
  EXPECT_EQ(Fin, DernierJourAnneeScolaire());
  BornesScolariteEleve(Ana, Debut, Fin);
  EXPECT_EQ(Debut, J + 1);
  EXPECT_EQ(Fin, J + 30);
  BornesScolariteEleve(Cloe, Debut, Fin);
  EXPECT_EQ(Debut, PremierJourAnnee() + 364);
  EXPECT_EQ(Fin, PremierJourAnnee());
}

// The memberships of a student as (class, first day, last day), days
// counted from the year's first day (day 1).
using TTriplet = std::tuple<Cardinal, int, int>;
std::vector<TTriplet> Appartenances(Cardinal Eleve) {
  const double J = PremierJourAnnee() - 1;
  std::vector<TTriplet> L;
  TIterateurXi It;
  TypeRelationClasseEleve Debut;
  Debut.NumeroEleve = Eleve;
  XiIterateurDepuis(It, TNetRelationClasseEleve::Courant(), 3, &Debut);
  for (TypeRelationClasseEleve R; XiIterateurSuivant(It, &R) && R.NumeroEleve == Eleve;)
    L.emplace_back(R.NumeroClasse, static_cast<int>(R.DateDebut - J), static_cast<int>(R.DateFin - J));
  return L;
}

// Giving a student a class over a range; the last day of the year is 365.
TEST_F(Appartenance, AffecterClasseEleve) {
  const double J = PremierJourAnnee() - 1;
  const Cardinal A = 7, B = 9, N = 11;
  struct TCas {
    const char* Nom;
    std::vector<TTriplet> Avant;
    Cardinal Classe;
    int Debut, Fin;
    std::vector<TTriplet> Apres;
  };
  for (const TCas& C : {
           TCas{"changement au jour 15", {{A, 1, 365}}, N, 15, 365, {{A, 1, 14}, {N, 15, 365}}},
           TCas{"A rendue : fusion", {{A, 1, 14}, {N, 15, 365}}, A, 15, 365, {{A, 1, 365}}},
           TCas{"classe 0 sur l'année", {{A, 1, 30}, {B, 31, 365}}, 0, 1, 365, {}},
           TCas{"à travers A et B", {{A, 1, 30}, {B, 31, 365}}, N, 15, 40, {{A, 1, 14}, {N, 15, 40}, {B, 41, 365}}},
           TCas{"à l'intérieur d'une appartenance", {{A, 1, 365}}, B, 10, 20, {{A, 1, 9}, {B, 10, 20}, {A, 21, 365}}},
           TCas{"avant la première", {{A, 20, 365}}, B, 1, 10, {{B, 1, 10}, {A, 20, 365}}},
           TCas{"rejoint la même classe plus tôt", {{A, 20, 365}}, A, 5, 30, {{A, 5, 365}}},
           TCas{"sans classe avant", {}, B, 1, 365, {{B, 1, 365}}},
       }) {
    const Cardinal E = Eleve(C.Nom);
    for (const auto& [Classe, Debut, Fin] : C.Avant) ASSERT_NE(Membre(Classe, E, J + Debut, J + Fin), 0u) << C.Nom;
    AffecterClasseEleve(*Relations, E, C.Classe, J + C.Debut, J + C.Fin);
    EXPECT_EQ(Appartenances(E), C.Apres) << C.Nom;
  }
}

// Marks in the range (given through the hook) and a class in the year:
// nothing changes; a student who does not exist gets nothing.
TEST_F(Appartenance, AffecterClasseEleveAvecDesNotes) {
  const double J = PremierJourAnnee() - 1;
  const Cardinal Ana = Eleve("ANA"), Bob = Eleve("BOB");
  Membre(7, Ana, J + 1, J + 365);
  DefinirNotesEleveSurPeriode([](Cardinal, double, double) { return Integer(2); });
  EXPECT_FALSE(PeutAffecterEleveALaClasse(Ana, J + 15, J + 365));
  AffecterClasseEleve(*Relations, Ana, 9, J + 15, J + 365);
  EXPECT_EQ(Appartenances(Ana), (std::vector<TTriplet>{{7, 1, 365}}));
  EXPECT_TRUE(PeutAffecterEleveALaClasse(Bob, J + 15, J + 365));  // no class yet
  DefinirNotesEleveSurPeriode(nullptr);
  EXPECT_FALSE(PeutAffecterEleveALaClasse(999, J + 1, J + 2));
  AffecterClasseEleve(*Relations, 999, 9, J + 1, J + 2);
  EXPECT_EQ(TNetRelationClasseEleve::Nombre(), 1);
}

std::string Verifier(TNetXi* Table, TypeOptionsVerification Options) {
  TErreur* E = Table->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, Options));
  return E ? E->GetMessage() : std::string("(aucune)");
}

// A membership whose student is lost is reported and deleted (the class
// table is not in this base: the class is not checked).
TEST_F(Appartenance, ElevePerduSignaleEtSupprime) {
  const Cardinal Ana = Eleve("ANA"), Bob = Eleve("BOB");
  const double J = PremierJourAnnee();
  const Cardinal a = Membre(7, Ana, J, J + 30);
  const Cardinal b = Membre(7, Bob, J, J + 30);
  ASSERT_TRUE(XiSupprimerArticle(TNetEleve::Courant(), Bob));
  const std::string Rapport = Verifier(Relations, OptionsDe(OV_AvecCorrection));
  EXPECT_NE(Rapport.find("NumeroEleve incorrect"), std::string::npos) << Rapport;
  EXPECT_TRUE(TNetRelationClasseEleve::Existe(a));
  EXPECT_FALSE(TNetRelationClasseEleve::Existe(b));
}

// A teacher-side membership: matched through the translated class and
// student and its end, never created; an untranslated reference becomes 0
// and matches nothing.
TEST_F(Appartenance, ImportDUneAppartenanceTraduite) {
  const double J = PremierJourAnnee();
  const Cardinal Ana = Eleve("ANA");
  const Cardinal m = Membre(7, Ana, J, J + 30);
  struct TCas {
    const char* Nom;
    bool ClasseTraduite, EleveTraduit;
    double Fin;
    Cardinal Attendu;
  };
  for (const TCas& C : {TCas{"tout traduit", true, true, J + 30, m}, TCas{"autre fin", true, true, J + 31, 0},
                        TCas{"classe non traduite", false, true, J + 30, 0},
                        TCas{"élève non traduit", true, false, J + 30, 0}}) {
    Possede<TTranslateurCle> Traducteur(grd::Creer<TTranslateurCle>());
    if (C.ClasseTraduite) Traducteur->AjouterTraduction("Classe", 70, 7);
    if (C.EleveTraduit) Traducteur->AjouterTraduction("ELEVE", 50, Ana);
    TypeRelationClasseEleve Source;
    Source.Ident = 90;
    Source.NumeroClasse = 70;
    Source.NumeroEleve = 50;
    Source.DateDebut = J;
    Source.DateFin = C.Fin;
    Cardinal Numero = 0;
    IPtr<IResultat> R;
    Relations->ImporterArticle(Numero, R, Traducteur.get(), &Source);
    EXPECT_FALSE(R) << C.Nom;
    EXPECT_EQ(Numero, C.Attendu) << C.Nom;
    Cardinal Traduit = 0;
    EXPECT_EQ(Traducteur->Traduire("RELATIONCLASSEELEVE", 90, Traduit), C.Attendu != 0) << C.Nom;
  }
  EXPECT_EQ(TNetRelationClasseEleve::Nombre(), 1);
}

// A membership whose class is lost is reported and deleted; the other one
// is kept.
TEST(RelationClasseEleve, ClassePerdueSignaleeEtSupprimee) {
  TBaseEssaiTrans Base;
  Base.Version = V(11, 0, 1, 5);
  DefinirIndexBaseCourante(0);
  TTableOuverte<TNetEleve> E(Base, Base.Version);
  TTableOuverte<TNetClasseEssai> C(Base, Base.Version);
  TTableOuverte<TNetRelationClasseEleve> R(Base, Base.Version);
  Base.Tables = {E.Table.get(), C.Table.get(), R.Table.get()};
  essai_trans::TAccesTablesEssai Acces{Base};
  TypeEleve Eleve;
  InitialiserEleve(Eleve);
  Cardinal NumeroEleve = 0;
  ASSERT_FALSE(E.Table->CreerArticle(&Eleve, NumeroEleve));
  Cardinal Classes[2] = {};
  for (int i = 0; i < 2; ++i) {
    TypeClasseEssai Cl;
    Cl.Nom.SetValeur(i ? "3B" : "3A");
    ASSERT_FALSE(C.Table->CreerArticle(&Cl, Classes[i]));
  }
  Cardinal Relations[2] = {};
  for (int i = 0; i < 2; ++i) {
    TypeRelationClasseEleve M;
    InitialiserRelationClasseEleve(M);
    M.NumeroClasse = Classes[i];
    M.NumeroEleve = NumeroEleve;
    M.DateDebut = 45170 + 30 * i;
    M.DateFin = 45170 + 30 * i + 29;
    ASSERT_FALSE(R.Table->CreerArticle(&M, Relations[i]));
  }
  ASSERT_TRUE(XiSupprimerArticle(TNetClasseEssai::Courant(), Classes[0]));
  const std::string Rapport = Verifier(R.Table.get(), OptionsDe(OV_AvecCorrection));
  EXPECT_NE(Rapport.find("NumeroClasse incorrect"), std::string::npos) << Rapport;
  EXPECT_FALSE(TNetRelationClasseEleve::Existe(Relations[0]));
  EXPECT_TRUE(TNetRelationClasseEleve::Existe(Relations[1]));
}


// Only in a base open in exclusive mode. With the base's option flag 8: a
// membership without class deleted; a
// student marked Historique keeps his membership and loses the mark when
// he has marks in the year, loses the membership otherwise; the class's
// Historique mark cleared through its hook. Without the flag, only a base
// older than 11.0.0.3 clears the classes' marks.
TEST_F(Appartenance, ReparationApresChargement) {
  struct TFournisseur {
    TFournisseurBases Ancien = FournisseurBases();
    ~TFournisseur() {
      DefinirFournisseurBases(Ancien);
      DefinirNotesEleveSurPeriode(nullptr);
      DefinirHistoriqueClasse(nullptr);
      DefinirEffacerHistoriqueClasse(nullptr);
    }
  } Garde;
  DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
  std::vector<Cardinal> Effacees;
  DefinirHistoriqueClasse([](Cardinal Classe) { return Classe == 7; });
  DefinirEffacerHistoriqueClasse([&](Cardinal Classe) { Effacees.push_back(Classe); });
  const double J = PremierJourAnnee();
  auto Historique = [&](const char* Nom) {
    const Cardinal n = Eleve(Nom);
    TypeEleve E;
    TNetEleve::Lire(n, E);
    E.Historique = 1;
    EXPECT_FALSE(Eleves->ModifierArticle(n, &E));
    return n;
  };
  const Cardinal Ana = Eleve("ANA"), AvecNotes = Historique("NOTES"), SansNotes = Historique("SANS");
  DefinirNotesEleveSurPeriode([=](Cardinal E, double, double) { return E == AvecNotes ? 2 : 0; });
  const Cardinal a = Membre(7, Ana, J, J + 364), b = Membre(3, AvecNotes, J, J + 364),
                 c = Membre(3, SansNotes, J, J + 364), d = Membre(0, Ana, J - 20, J - 10);
  ASSERT_TRUE(a && b && c && d);

  Base.Options = OptionBaseReparerAppartenances;
  ApresChargementRelationClasseEleve(*Relations, V(11, 0, 0, 2));
  EXPECT_EQ(TNetRelationClasseEleve::Nombre(), 4);
  EXPECT_TRUE(Effacees.empty());
  Base.Options = 0;
  Base.Exclusive = true;
  ApresChargementRelationClasseEleve(*Relations, V(11, 0, 0, 3));
  EXPECT_EQ(TNetRelationClasseEleve::Nombre(), 4);
  EXPECT_TRUE(Effacees.empty());
  ApresChargementRelationClasseEleve(*Relations, V(11, 0, 0, 2));
  EXPECT_EQ(Effacees, std::vector<Cardinal>{7});
  EXPECT_EQ(TNetRelationClasseEleve::Nombre(), 4);

  Effacees.clear();
  Base.Options = OptionBaseReparerAppartenances;
  ApresChargementRelationClasseEleve(*Relations, V(12, 0, 0, 0));
  EXPECT_TRUE(TNetRelationClasseEleve::Existe(a));
  EXPECT_TRUE(TNetRelationClasseEleve::Existe(b));
  EXPECT_FALSE(TNetRelationClasseEleve::Existe(c));
  EXPECT_FALSE(TNetRelationClasseEleve::Existe(d));
  EXPECT_EQ(Effacees, std::vector<Cardinal>{7});
  TypeEleve E;
  ASSERT_TRUE(TNetEleve::Lire(AvecNotes, E));
  EXPECT_EQ(E.Historique, 0);
  ASSERT_TRUE(TNetEleve::Lire(SansNotes, E));
  EXPECT_EQ(E.Historique, 1);
}

// Two memberships compared field by field (the student by his Ident, the
// no-end date shown empty); the equivalent of a membership is found by its
// student's equivalent, its class and its end.
TEST_F(Appartenance, ComparaisonEtEquivalent) {
  const double J = PremierJourAnnee();
  const Cardinal Ana = Eleve("ANA"), Bob = Eleve("BOB");
  TypeRelationClasseEleve A, B;
  InitialiserRelationClasseEleve(A);
  A.Ident = 5;
  A.NumeroEleve = Ana;
  A.DateDebut = J;
  B = A;
  TArticleDansBase P1, P2;
  ArticleDansBase(&A, &Base, P1);
  ArticleDansBase(&B, &Base, P2);
  EXPECT_EQ(Relations->ComparerArticles(&P1, &P2), nullptr);
  B.NumeroEleve = Bob;
  B.DateFin = J + 10;
  IPtr<IResultat> R = Relations->ComparerArticles(&P1, &P2);
  ASSERT_NE(R, nullptr);
  std::vector<std::string> Textes;
  for (const IPtr<IResultat>& Sous : R->GetTousLesResultats()) Textes.push_back(Sous->GetMessage());
  const std::string Fin = FormaterDateHeure("ddddd", J + 10);
  EXPECT_EQ(Textes, (std::vector<std::string>{"Article1.NumeroEleve(Ident) = 1 et Article2.NumeroEleve(Ident) = 2",
                                              "Article1.DateFin =  et Article2.DateFin = " + Fin}))
      << R->GetMessage();
  EXPECT_EQ(R->GetMessage(), "Différence repérée sur l'article d'Ident = 5");
}

// Dates of the last membership in a class as texts (the end of the year
// left out on demand, the no-end date never formatted), presence on a
// day, counts, overlapping memberships and the common class of a list.
TEST_F(Appartenance, RoutinesEtTextes) {
  const double J = PremierJourAnnee();
  const Cardinal Ana = Eleve("ANA"), Bob = Eleve("BOB"), Cleo = Eleve("CLEO");
  Membre(1, Ana, J, J + 9);
  Membre(1, Ana, J + 20, J + 364);
  Membre(1, Bob, J + 5, DateSansFin);
  Membre(2, Cleo, J, J + 100);
  const Cardinal c1 = Membre(3, Cleo, J + 50, J + 364);
  EXPECT_EQ(TexteDateDebutEleveDansClasse(Ana, 1, "dd/mm/yyyy"), "21/09/2023");
  EXPECT_EQ(TexteDateFinEleveDansClasse(Ana, 1, "dd/mm/yyyy", false), "30/08/2024");
  EXPECT_EQ(TexteDateFinEleveDansClasse(Ana, 1, "dd/mm/yyyy", true), "");
  EXPECT_EQ(TexteDateFinEleveDansClasse(Bob, 1, "dd/mm/yyyy", false), "");
  EXPECT_EQ(TexteDateDebutEleveDansClasse(Ana, 2, "dd/mm/yyyy"), "");
  EXPECT_TRUE(EleveDansClasseALaDate(Ana, 1, J + 9));
  EXPECT_FALSE(EleveDansClasseALaDate(Ana, 1, J + 10));
  EXPECT_FALSE(EleveDansClasseALaDate(999, 1, J));
  EXPECT_EQ(NombreElevesClasse(1, J, J + 364), 2);
  EXPECT_EQ(NombreElevesClasse(1, J + 10, J + 19), 1);
  EXPECT_FALSE(EleveARelationsSeChevauchant(Ana));
  const auto Chevauchantes = RelationsSeChevauchantDeLEleve(Cleo);
  EXPECT_EQ(Chevauchantes.size(), 2u);
  EXPECT_NE(std::find(Chevauchantes.begin(), Chevauchantes.end(), c1), Chevauchantes.end());
  Cardinal Commune = 99;
  EXPECT_TRUE(ClasseCommuneDesEleves(Commune, {Ana, Bob}));
  EXPECT_EQ(Commune, 1u);
  EXPECT_FALSE(ClasseCommuneDesEleves(Commune, {Ana, Cleo}));
  EXPECT_EQ(Commune, 0u);
  EXPECT_FALSE(ClasseCommuneDesEleves(Commune, {}));
}

}  // namespace relation_classe_essai
}  // namespace
}  // namespace grd
