// The teachers' marking statistics: one relation per teacher, meta-subject
// and level, shared by the services of that triple and reached from their
// assignments; stored in one layout for every version.
#include <gtest/gtest.h>

#include "../marks/NotesEssai.h"
#include "tables/assessment/coefficients/Outlyra.h"
#include "tables/assessment/coefficients/RelationProfMetaMatiere.h"
#include "tables/assessment/marks/NoteDEleve.h"

namespace grd {
namespace {
namespace rpm_essai {

using parametres_essai::V;

class StatistiquesProfesseurs : public notes_essai::BaseNotes {
 protected:
  std::vector<TNetXi*> Autres() override {
    auto L = notes_essai::BaseNotes::Autres();
    L.push_back(Relations.get());
    return L;
  }
  void OuvrirAutres(const TypeVersion& Version) override {
    notes_essai::BaseNotes::OuvrirAutres(Version);
    Relations.reset(TNetRelationProfMetaMatiere::Ouvrir(&Base, Version, "base.grd"));
  }
  void SetUp() override {
    notes_essai::BaseNotes::SetUp();
    BrancherTotauxDevoirs();
  }
  // A class of that level.
  Cardinal ClasseDeNiveau(const char* Nom, Cardinal Ident, Cardinal Niveau) {
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Ident = Ident;
    C.Nom.SetValeur(Nom);
    C.NumeroNiveau = Niveau;
    return Placer<TNetClasse>(C);
  }
  // A subject under that meta-subject.
  Cardinal MatiereDe(Cardinal Ident, Cardinal Meta) {
    TypeMatiere M;
    TMatiere::Initialiser(M);
    M.Ident = Ident;
    M.Code.SetValeur("M" + std::to_string(Ident));
    M.NumeroMetaMatiere = Meta;
    return Placer<TNetMatiere>(M);
  }
  // A whole service of the class, the subject and the teacher.
  Cardinal ServiceDe(Cardinal Ident, Cardinal Matiere, Cardinal Classe, Cardinal Professeur) {
    TypeService S;
    S.Ident = Ident;
    S.EstService = 1;
    S.IdentServicePere = Ident;
    S.NumeroClasse = Classe;
    S.NumeroMatiere = Matiere;
    S.NumeroProfesseur = Professeur;
    return Placer<TNetService>(S);
  }
  Possede<TNetRelationProfMetaMatiere> Relations;
};

TEST_F(StatistiquesProfesseurs, DeuxServicesDuMemeTriplePartagentUneRelation) {
  const Cardinal P = Professeur("Durand", 7);
  const Cardinal A = ClasseDeNiveau("6A", 2, 3), B = ClasseDeNiveau("6B", 3, 3);
  const Cardinal M1 = MatiereDe(10, 5), M2 = MatiereDe(11, 5);
  const Cardinal SA = ServiceDe(10, M1, A, P), SB = ServiceDe(11, M2, B, P);
  const Cardinal DA = Devoir(SA, 45600, 45600), DB = Devoir(SB, 45600, 45600);
  const auto& Ports = PortsDevoirs();
  TTotauxProfMetaMatiere T;
  ASSERT_TRUE(Ports.LireTotauxProfMetaMatiere(DA, T));
  EXPECT_EQ(T.Coefficients, 0u);
  ASSERT_TRUE(Ports.EcrireTotauxProfMetaMatiere(DA, TTotauxProfMetaMatiere{2560, 512, 256, 256}));
  ASSERT_TRUE(Ports.LireTotauxProfMetaMatiere(DB, T));
  EXPECT_EQ(T.Moyenne, 2560u);
  EXPECT_EQ(T.EcartInf, 256u);
  EXPECT_EQ(T.Coefficients, 256u);
  EXPECT_EQ(TNetRelationProfMetaMatiere::Nombre(), 1);
  const std::vector<Cardinal> L = NumerosRelationsProfMetaMatiereDuProfesseur(P);
  ASSERT_EQ(L.size(), 1u);
  TypeRelationProfMetaMatiere R;
  ASSERT_TRUE(TRelationProfMetaMatiere::Lire(L[0], R));
  EXPECT_EQ(R.NumeroMetaMatiere, 5u);
  EXPECT_EQ(R.NumeroNiveau, 3u);
}

// The assignment's bookkeeping: a numeric average adds to the totals, a
// coded one adds nothing, and taking an average away never takes a total
// below 0.
TEST_F(StatistiquesProfesseurs, TotauxSuivisSansPasserSousZero) {
  const Cardinal P = Professeur("Durand", 7);
  const Cardinal A = ClasseDeNiveau("6A", 2, 3);
  const Cardinal SA = ServiceDe(10, MatiereDe(10, 5), A, P);
  const Cardinal E = Eleve("Martin", 3);
  const Cardinal D1 = Devoir(SA, 45600, 45600), D2 = Devoir(SA, 45601, 45601);
  const Cardinal N1 = Noter(D1, E, 0x0C00);
  ASSERT_NE(N1, 0u);
  ASSERT_NE(Noter(D2, E, NoteAbsent), 0u);
  CalculerMoyenneEtEcartsDevoir(D1);
  CalculerMoyenneEtEcartsDevoir(D2);
  auto Lire = [] {
    TypeRelationProfMetaMatiere R;
    EXPECT_EQ(TNetRelationProfMetaMatiere::Nombre(), 1);
    TRelationProfMetaMatiere::Lire(1, R);
    return R;
  };
  TypeRelationProfMetaMatiere R = Lire();
  EXPECT_EQ(R.Moyennes, 0x0C00u);
  EXPECT_EQ(R.Coefficients, 256u);
  // Totals lower than what the assignment brought (a base repaired by
  // hand): its removal stops at 0.
  ASSERT_TRUE(PortsDevoirs().EcrireTotauxProfMetaMatiere(D1, TTotauxProfMetaMatiere{0x100, 0, 0, 512}));
  ASSERT_TRUE(SupprimerNoteDEleve(N1, false));
  CalculerMoyenneEtEcartsDevoir(D1);
  R = Lire();
  EXPECT_EQ(R.Moyennes, 0u);
  EXPECT_EQ(R.Coefficients, 256u);
}

TEST_F(StatistiquesProfesseurs, SansProfesseurNiNiveauRienNEstCree) {
  const Cardinal SansNiveau = ClasseDeNiveau("6A", 2, 0);
  const Cardinal M1 = MatiereDe(10, 5), M2 = MatiereDe(11, 5);
  const Cardinal S1 = ServiceDe(10, M1, SansNiveau, Professeur("Durand", 7));
  const Cardinal S2 = ServiceDe(11, M2, ClasseDeNiveau("6B", 3, 3), 0);
  TTotauxProfMetaMatiere T;
  for (Cardinal S : {S1, S2}) EXPECT_FALSE(PortsDevoirs().LireTotauxProfMetaMatiere(Devoir(S, 45600, 45600), T));
  EXPECT_EQ(TNetRelationProfMetaMatiere::Nombre(), 0);
  EXPECT_EQ(RelationProfMetaMatiereDuService(S2, false), 0u);
}

TEST_F(StatistiquesProfesseurs, MemeDispositionDansChaqueVersion) {
  for (const TypeVersion& Version : {V(10, 5, 0), V(11, 0, 1)}) {
    Possede<TNetRelationProfMetaMatiere> L = LecteurDe<TNetRelationProfMetaMatiere>(Version);
    EXPECT_EQ(L->TailleArticleStocke(), 32);
  }
  EXPECT_EQ(TNetRelationProfMetaMatiere::ClasseLectureDe(V(10, 9, 9)),
            TNetRelationProfMetaMatiereAvant11_0_0::ClasseStatique());
}

// Statistics of a teacher at a level: mean, upper and lower deviations,
// over a coefficient sum of 1.00.
Cardinal Statistiques(Cardinal Ident, Cardinal Professeur, Cardinal Niveau, TypeNote m, TypeNote s, TypeNote i) {
  TypeRelationProfMetaMatiere R;
  R.Ident = Ident;
  R.NumeroProfesseur = Professeur;
  R.NumeroMetaMatiere = 5;
  R.NumeroNiveau = Niveau;
  R.Moyennes = m;
  R.EcartsSup = s;
  R.EcartsInf = i;
  R.Coefficients = 256;
  grd::Xi<TypeRelationProfMetaMatiere> X = TNetRelationProfMetaMatiere::Courant();
  *X = R;
  return XiAjouterArticle(X, &R);
}

class Outlyras : public StatistiquesProfesseurs {
 protected:
  // The assignment (average 11.00, deviations 2.00) of a service of the
  // teacher P at level 3, made current.
  void SetUp() override {
    StatistiquesProfesseurs::SetUp();
    P = Professeur("Durand", 7);
    const Cardinal S = ServiceDe(10, MatiereDe(10, 5), ClasseDeNiveau("6A", 2, 3), P);
    TypeDevoir D;
    InitialiserDevoir(D);
    D.Ident = 30;
    D.NumeroService = S;
    D.Coefficient = CoefficientUn;
    D.Bareme = NoteVingt;
    D.Moyenne = 0x0B00;
    D.EcartSup = 0x0200;
    D.EcartInf = 0x0200;
    const Cardinal n = Placer<TNetDevoir>(D);
    ASSERT_TRUE(XiAllerANumero(TNetDevoir::Courant(), n));
  }
  Cardinal P = 0;
};

TEST_F(Outlyras, ExempleAvecUnAutreProfesseur) {
  const Cardinal Propre = Statistiques(1, P, 3, 0x0A00, 0x0200, 0x0200);
  Statistiques(2, 99, 3, 0x0C00, 0x0300, 0x0100);
  for (TypeGenreOutlyra G : {SurUnNiveau, SurLEtablissement}) {
    EXPECT_EQ(CalculerOutlyra(0x0D00, G), 0x0E11);  // (2 x 13.00 + 16.50) / 3
    EXPECT_EQ(CalculerOutlyra(0x0A00, G), 0x0B00);  // (2 x 10.00 + 13.00) / 3
    EXPECT_EQ(CalculerOutlyra(NoteAbsent, G), NoteAbsent);
  }
  // Another level counts only for the whole school.
  Statistiques(3, 99, 4, 0x0C00, 0x0300, 0x0100);
  EXPECT_EQ(CalculerOutlyra(0x0D00, SurUnNiveau), 0x0E11);
  EXPECT_EQ(CalculerOutlyra(0x0D00, SurLEtablissement), 0x0E11);  // the same teacher's two levels summed
  // Without own statistics the mark is kept, and nothing is created.
  ASSERT_TRUE(XiSupprimerArticle(TNetRelationProfMetaMatiere::Courant(), Propre));
  const Integer Avant = TNetRelationProfMetaMatiere::Nombre();
  EXPECT_EQ(CalculerOutlyra(0x0D00, SurLEtablissement), 0x0D00);
  EXPECT_EQ(TNetRelationProfMetaMatiere::Nombre(), Avant);
}

TEST_F(Outlyras, CinqAutresProfesseursMoyenneSimple) {
  Statistiques(1, P, 3, 0x0A00, 0x0200, 0x0200);
  for (Cardinal i = 0; i < 5; ++i) Statistiques(2 + i, 90 + i, 3, 0x0C00, 0x0300, 0x0100);
  EXPECT_EQ(CalculerOutlyra(0x0D00, SurUnNiveau), 0x0F5C);  // (13.00 + 5 x 16.50) / 6 = 15.92
}

}  // namespace rpm_essai
}  // namespace
}  // namespace grd
