// The courses: the stored forms of every version read from the independent
// fixtures (the current one written back byte for byte), the teachers of
// the older forms handed to the course-teacher relation, week sets on
// weeks 1 to 52 only, the comparison of two bases, the equivalent course
// and the reference checkers.
#include <gtest/gtest.h>

#include "CoursEssai.h"
#include "engine/CommandesModification.h"

namespace grd {
namespace {
namespace cours_test {

using cours_essai::EnregistrementCours;
using cours_essai::Semaines;
using cours_essai::V;

class TableCours : public cours_essai::BaseCours {};

TEST_F(TableCours, FormesStockees) {
  ReferencesDesFixtures();
  struct Cas {
    TypeVersion Version;
    TClass Classe;
    const char* Enregistrement;
    Integer Taille;
    bool AvecAppelProf;
  };
  for (const Cas& c : {Cas{V(11, 0, 0), TNetCours::ClasseStatique(), "cours_11", 116, true},
                       Cas{V(10, 5, 0), TNetCoursAvant11_0_0::ClasseStatique(), "cours_10", 84, true},
                       Cas{V(9, 0, 0), TNetCoursAvant10_0_0::ClasseStatique(), "cours_9", 76, false}}) {
    SCOPED_TRACE(c.Enregistrement);
    EXPECT_EQ(TNetCours::ClasseLectureDe(c.Version), c.Classe);
    Possede<TNetCours> L = Lecteur<TNetCours>(c.Version, "COURS");
    EXPECT_EQ(L->TailleArticleStocke(), c.Taille);
    TypeCours C;
    EXPECT_FALSE(L->ConvertirArticleLu(EnregistrementCours(c.Enregistrement).data(), &C, GM_Creation));
    EXPECT_EQ(C.Ident, 40u);
    EXPECT_EQ(C.IdentTMX, 900u);
    EXPECT_EQ(C.NumeroMatiere, Matiere7);
    EXPECT_EQ(C.NumeroClasse, Classe2);
    EXPECT_EQ(C.NumeroGroupe, 0u);
    EXPECT_EQ(C.Place, 13u);
    EXPECT_EQ(C.Duree, 2u);
    EXPECT_EQ(C.Periode, SemaineQ);
    EXPECT_TRUE(DomainesEgaux(C.DomaineCours, Semaines({1, 2, 3, 10, 52})));
    EXPECT_EQ(C.LibelleSalle.GetValeur(), "Salle 101 é");
    EXPECT_TRUE(DomainesEgaux(C.DomaineAppel, Semaines({3})));
    EXPECT_EQ(C.StatutCours, CoursRemplacement);
    EXPECT_TRUE(DomainesEgaux(C.DomaineAppelSaisieProf, c.AvecAppelProf ? Semaines({3, 4}) : TypeDomaine{}));
  }
  // The current form is written back as read, the zero byte after each
  // week set included.
  TypeCours C;
  Cours->ConvertirArticleLu(EnregistrementCours("cours_11").data(), &C, GM_Creation);
  std::vector<Byte> Ecrit(116, 0);
  EXPECT_FALSE(Cours->ConvertirArticleAEcrire(&C, Ecrit.data(), 1, 1));
  EXPECT_EQ(Ecrit, EnregistrementCours("cours_11"));
}

TEST_F(TableCours, FormesAvecProfesseurs) {
  ReferencesDesFixtures();
  std::vector<std::pair<Cardinal, std::vector<Cardinal>>> Crees;
  TPortsCours Ports;
  Ports.CreerProfesseursDuCours = [&](Cardinal n, const std::vector<Cardinal>& P) { Crees.emplace_back(n, P); };
  DefinirPortsCours(Ports);
  struct Cas {
    TypeVersion Version;
    TClass Classe;
    const char* Enregistrement;
    TypeStatutCours Statut;
    bool AvecProfesseur;
  };
  for (const Cas& c :
       {Cas{V(8, 5, 0), TNetCoursAvant9_0_0::ClasseStatique(), "cours_8_0_1", CoursPermanence, true},
        Cas{V(8, 0, 0), TNetCoursAvant8_0_1::ClasseStatique(), "cours_8", CoursNormal, true},
        Cas{V(8, 5, 0), TNetCoursAvant9_0_0::ClasseStatique(), "cours_8_sans_prof", CoursPermanence, false}}) {
    SCOPED_TRACE(c.Enregistrement);
    Crees.clear();
    EXPECT_EQ(TNetCours::ClasseLectureDe(c.Version), c.Classe);
    Possede<TNetCours> L = Lecteur<TNetCours>(c.Version, "COURS");
    EXPECT_EQ(L->TailleArticleStocke(), 84);
    TypeCours C;
    const auto& Octets = EnregistrementCours(c.Enregistrement);
    EXPECT_FALSE(L->ConvertirArticleLu(Octets.data(), &C, GM_Creation));
    EXPECT_EQ(C.Ident, 41u);
    EXPECT_EQ(C.NumeroClasse, 0u);
    EXPECT_EQ(C.NumeroGroupe, Groupe5);
    EXPECT_EQ(C.Place, 20u);
    EXPECT_EQ(C.Duree, 1u);
    EXPECT_EQ(C.Periode, SemaineAB);
    EXPECT_TRUE(DomainesEgaux(C.DomaineCours, Semaines({4, 5, 6})));
    EXPECT_EQ(C.LibelleSalle.GetValeur(), "B2");
    EXPECT_TRUE(DomainesEgaux(C.DomaineAppel, Semaines({5})));
    EXPECT_EQ(C.StatutCours, c.Statut);
    EXPECT_TRUE(DomaineVide(C.DomaineAppelSaisieProf));
    // Teacher Idents 0 and 17: one relation, with the teacher of Ident 17.
    L->ApresLectureArticle(Octets.data(), 9, &C);
    if (c.AvecProfesseur) {
      ASSERT_EQ(Crees.size(), 1u);
      EXPECT_EQ(Crees[0].first, 9u);
      EXPECT_EQ(Crees[0].second, std::vector<Cardinal>{Professeur17});
    } else {
      EXPECT_TRUE(Crees.empty());
    }
    // No course number: nothing is made.
    Crees.clear();
    L->ApresLectureArticle(Octets.data(), 0, &C);
    EXPECT_TRUE(Crees.empty());
  }
}

TEST_F(TableCours, MatiereIntrouvableEstUneErreur) {
  TypeCours C;
  EXPECT_TRUE(Cours->ConvertirArticleLu(EnregistrementCours("cours_11").data(), &C, GM_Creation));
  EXPECT_EQ(C.NumeroMatiere, 0u);
  EXPECT_EQ(C.NumeroClasse, 0u);  // a lost class gives 0 silently
}

TEST_F(TableCours, SemainesUneACinquanteDeux) {
  TypeDomaine A = Semaines({1, 52});
  TypeDomaine B = A;
  B.Inclure(0);
  B.Inclure(53);
  B.Inclure(55);
  EXPECT_TRUE(DomainesEgaux(A, B));
  EXPECT_FALSE(DomainesSeRencontrent(Semaines({0, 53}), Semaines({0, 53})));
  EXPECT_TRUE(DomaineVide(Semaines({0, 53, 54, 55})));
  for (int s : {-1, 0, 53, 55, 56, 1000}) {
    EXPECT_FALSE(SemaineDans(B, s)) << s;
    EXPECT_TRUE(DomaineVide(DomaineDeSemaine(s))) << s;
  }
  EXPECT_TRUE(SemaineDans(B, 52));
  EXPECT_TRUE(DomainesEgaux(DomaineDeSemaine(52), Semaines({52})));
}

TEST_F(TableCours, ComparaisonDeDeuxBases) {
  ReferencesDesFixtures();
  TypeCours A;
  Cours->ConvertirArticleLu(EnregistrementCours("cours_11").data(), &A, GM_Creation);
  TypeCours B = A;
  TArticleDansBase P1, P2;
  ArticleDansBase(&A, &Base, P1);
  ArticleDansBase(&B, &Base, P2);
  // Bit 0 and bit 53 are not weeks.
  B.DomaineCours.Exclure(53);
  B.DomaineAppel.Inclure(0);
  EXPECT_FALSE(Cours->ComparerArticles(&P1, &P2));
  B.LibelleSalle.SetValeur("Gymnase");
  IPtr<IResultat> R = Cours->ComparerArticles(&P1, &P2);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Différence repérée sur l'article d'Ident = 40");
  ASSERT_EQ(R->GetTousLesResultats().size(), 1u);
  EXPECT_EQ(R->GetTousLesResultats()[0]->GetMessage(),
            "Article1.LibelleSalle = Salle 101 é et Article2.LibelleSalle = Gymnase");
  B = A;
  B.NumeroGroupe = Groupe5;
  B.Periode = SemaineA;
  B.DomaineCours = Semaines({1, 2, 3, 7});
  B.StatutCours = CoursNormal;
  R = Cours->ComparerArticles(&P1, &P2);
  ASSERT_TRUE(R);
  std::vector<std::string> M;
  for (const auto& S : R->GetTousLesResultats()) M.push_back(S->GetMessage());
  EXPECT_EQ(M, (std::vector<std::string>{
                   "Article1.NumeroGroupe(Ident) = 0 et Article2.NumeroGroupe(Ident) = 5",
                   "Article1.Periode = SemaineQ et Article2.Periode = SemaineA",
                   "Article1.DomaineCours = [1..3,10,52] et Article2.DomaineCours = [1..3,7]",
                   "Article1.StatutCours = CoursRemplacement et Article2.StatutCours = CoursNormal",
               }));
}

TEST_F(TableCours, CoursEquivalent) {
  ReferencesDesFixtures();
  const TypeDomaine D = Semaines({2, 4});
  CreerCours(Classe2, 0, 5, D, CoursAnnule);
  const Cardinal Normal = CreerCours(Classe2, 0, 5, D);
  TypeCours Cherche;
  TCours::Lire(Normal, Cherche);
  Cherche.Ident = 999;
  Cherche.NumeroMatiere = 0;  // the subject, room and roll call are not compared
  Cherche.LibelleSalle.SetValeur("ailleurs");
  Cherche.DomaineCours.Inclure(0);
  EXPECT_EQ(TCours::ChercherEquivalent(0, Cherche), Normal);
  for (auto Changer : std::initializer_list<void (*)(TypeCours&)>{
           [](TypeCours& C) { C.Place = 6; }, [](TypeCours& C) { C.Periode = SemaineB; },
           [](TypeCours& C) { C.StatutCours = CoursPermanence; }, [](TypeCours& C) { C.DomaineCours.Inclure(9); },
           [](TypeCours& C) { C.NumeroClasse = 0; }}) {
    TypeCours Autre = Cherche;
    Changer(Autre);
    EXPECT_EQ(TCours::ChercherEquivalent(0, Autre), 0u);
  }
}

// The equivalent course goes through the class's equivalent (else the
// group's); a class without one gives none, even when the same course
// exists for another class.
TEST_F(TableCours, ArticleEquivalent) {
  ReferencesDesFixtures();
  const Cardinal DeClasse = CreerCours(Classe2, 0, 5, Semaines({2}));
  const Cardinal DeGroupe = CreerCours(0, Groupe5, 5, Semaines({2}));
  auto Equivalent = [&](const TypeCours& C) {
    TArticleDansBase P;
    ArticleDansBase(&C, &Base, P);
    Integer n = 0;
    EXPECT_FALSE(Cours->ChercherArticleEquivalent(&P, n));
    return n;
  };
  TypeCours C;
  TCours::Lire(DeClasse, C);
  EXPECT_EQ(Equivalent(C), static_cast<Integer>(DeClasse));
  TCours::Lire(DeGroupe, C);
  EXPECT_EQ(Equivalent(C), static_cast<Integer>(DeGroupe));
  TCours::Lire(DeClasse, C);
  C.NumeroClasse = 999;  // no such class
  EXPECT_EQ(Equivalent(C), -1);
  C.DomaineCours = Semaines({3});
  C.NumeroClasse = Classe2;
  EXPECT_EQ(Equivalent(C), -1);
}

// The subject of a course made current; a course without a subject, or
// with a lost one, leaves the cursor where it was.
TEST_F(TableCours, AllerAMatiereDuCours) {
  ReferencesDesFixtures();
  TypeCours C;
  C.NumeroMatiere = Matiere7;
  TPoigneeXi X = AllerAMatiereDuCours(C);
  ASSERT_TRUE(X);
  EXPECT_EQ(XiNumeroCourant(X), Matiere7);
  for (const Cardinal Autre : {0u, 999u}) {
    C.NumeroMatiere = Autre;
    EXPECT_EQ(XiNumeroCourant(AllerAMatiereDuCours(C)), Matiere7) << Autre;
  }
}

TEST_F(TableCours, RoutinesDuCours) {
  ReferencesDesFixtures();
  const Cardinal N = CreerCours(Classe2, 0, 5, Semaines({1}));
  const Cardinal G = CreerCours(0, Groupe5, 5, Semaines({2}), CoursPermanence);
  TypeCours C;
  TCours::Lire(N, C);
  EXPECT_EQ(NumeroCoursDIdent(C.Ident), N);
  EXPECT_EQ(NumeroCoursDIdent(123456), 0u);
  EXPECT_TRUE(TCours::EstNormal(N));
  EXPECT_FALSE(TCours::EstNormal(G));
  EXPECT_TRUE(TCours::EstCoursDeClasse(N));
  EXPECT_FALSE(TCours::EstCoursDeClasse(G));
  EXPECT_EQ(ClasseDuCours(N), Classe2);
  EXPECT_EQ(GroupeDuCours(G), Groupe5);
  EXPECT_EQ(StatutDuCours(G), CoursPermanence);
  EXPECT_EQ(DureeDuCours(N), 1u);
  TypeDomaine D = Semaines({7});
  DomaineDuCours(999, D);
  EXPECT_TRUE(DomaineVide(D));
  DomaineDuCours(G, D);
  EXPECT_TRUE(DomainesEgaux(D, Semaines({2})));
  EXPECT_EQ(ClasseDuCours(999), 0u);
  EXPECT_FALSE(CoursExiste(999));
}

// A class course whose class is gone, a group course whose group is gone
// and a course whose subject is gone are reported and deleted; a group
// course is not asked for a class, a course with both passes.
TEST_F(TableCours, VerificationDesReferences) {
  ReferencesDesFixtures();
  const Cardinal Perdue = CreerCours(Classe2, 0, 1, Semaines({1}));
  CreerCours(0, Groupe5, 2, Semaines({1}));
  CreerCours(Classe2, Groupe5, 3, Semaines({1}));
  XiSupprimerArticle(TNetClasse::Courant(), Classe2);
  // Sent to the other copies, the deletion carries the course's Ident even
  // though its class reference no longer converts.
  Cardinal IdentPerdu = 0;
  ASSERT_TRUE(Cours->IdentDeNumero(Perdue, IdentPerdu));
  std::vector<Cardinal> Supprimes;
  Base.NotifiantReseau = [&](ICommandeModification* C) {
    if (auto* A = dynamic_cast<TCommandeModificationArticle*>(C); A && A->Genre() == GM_Suppression)
      Supprimes.push_back(A->Ident());
  };
  TErreur* E = Cours->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  EXPECT_EQ(Supprimes, std::vector<Cardinal>{IdentPerdu});
  Base.NotifiantReseau = nullptr;
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->GetMessage(), "NumeroClasse incorrect (Table TNetCours ArticleNumero " + std::to_string(Perdue) +
                                 ")\r\nSuppression article effectuée (Table TNetCours ArticleNumero " +
                                 std::to_string(Perdue) + ")");
  EXPECT_EQ(TNetCours::Nombre(), 2);
}

TEST_F(TableCours, DeclarationsSaines) {
  for (const TDeclarationTable* D :
       {&TNetCours::Declaration(), &TNetAnnulationCours::Declaration(), &TNetRelationCoursSubstitut::Declaration(),
        &TNetEtiquetteCours::Declaration(), &TNetRelationCoursEtiquette::Declaration()}) {
    const auto Fautes = D->Controler();
    EXPECT_TRUE(Fautes.empty()) << D->Nom << ": " << (Fautes.empty() ? "" : Fautes.front());
  }
}

}  // namespace cours_test
}  // namespace
}  // namespace grd
