// The cancellations, substitutions and labels of courses: stored forms of
// both versions from the independent fixtures, the walks by week (cause -2
// never counts), the unique keys, the checkers' texts.
#include <gtest/gtest.h>

#include <map>

#include "CoursEssai.h"
#include "tables/structure/Calendrier.h"

namespace grd {
namespace {
namespace annulation_cours_test {

using cours_essai::EnregistrementCours;
using cours_essai::Semaines;
using cours_essai::V;

class CoursQualifies : public cours_essai::BaseCours {
 protected:
  Cardinal Annuler(Cardinal Cours, Integer Cause, const TypeDomaine& D) {
    TypeAnnulationCours A;
    A.NumeroCours = Cours;
    A.CauseAnnulation = Cause;
    A.Domaine = D;
    Cardinal n = 0;
    Annulations->CreerArticle(&A, n);
    return n;
  }
  Cardinal Remplacer(Cardinal Normal, Cardinal Substitut, const TypeDomaine& D) {
    TypeRelationCoursSubstitut R;
    R.NumeroCoursNormal = Normal;
    R.NumeroCoursSubstitut = Substitut;
    R.Domaine = D;
    Cardinal n = 0;
    Substituts->CreerArticle(&R, n);
    return n;
  }
  Cardinal Etiqueter(Cardinal Cours, Cardinal Etiquette, Cardinal Semaine) {
    TypeRelationCoursEtiquette R;
    R.NumeroCours = Cours;
    R.NumeroEtiquette = Etiquette;
    R.Semaine = Semaine;
    Cardinal n = 0;
    RelationsEtiquettes->CreerArticle(&R, n);
    return n;
  }
  Cardinal CreerEtiquette(const char* Code, const char* Libelle) {
    TypeEtiquetteCours E;
    E.Code.SetValeur(Code);
    E.Libelle.SetValeur(Libelle);
    Cardinal n = 0;
    Etiquettes->CreerArticle(&E, n);
    return n;
  }
  // The fixtures' courses: Ident 40 and 41.
  void CoursDesFixtures() {
    ReferencesDesFixtures();
    Cours40 = CreerCours(Classe2, 0, 1, Semaines({1, 2, 3, 4, 10, 12}));
    Cours41 = CreerCours(Classe2, 0, 2, Semaines({10}), CoursRemplacement);
    for (auto [n, Ident] : {std::pair{Cours40, 40u}, std::pair{Cours41, 41u}}) {
      TypeCours C;
      TCours::Lire(n, C);
      C.Ident = Ident;
      XiAllerANumero(TNetCours::Courant(), n);
      *TNetCours::Courant() = C;
      XiModifier(TNetCours::Courant());
    }
  }
  template <class F>
  std::vector<Integer> Causes(F Parcours) {
    std::vector<Integer> R;
    Parcours([&] { return R.push_back(TNetAnnulationCours::Courant()->CauseAnnulation), false; });
    return R;
  }
  Cardinal Cours40 = 0, Cours41 = 0;
};

TEST_F(CoursQualifies, FormesStockeesAnnulation) {
  CoursDesFixtures();
  for (auto [Version, Classe, Nom] :
       {std::tuple{V(11, 0, 0), TNetAnnulationCours::ClasseStatique(), "annulation_11"},
        std::tuple{V(10, 0, 0), TNetAnnulationCoursAvant11_0_0::ClasseStatique(), "annulation_10"}}) {
    SCOPED_TRACE(Nom);
    EXPECT_EQ(TNetAnnulationCours::ClasseLectureDe(Version), Classe);
    Possede<TNetAnnulationCours> L = Lecteur<TNetAnnulationCours>(Version, "ANNULATIONCOURS");
    EXPECT_EQ(L->TailleArticleStocke(), 20);
    TypeAnnulationCours A;
    EXPECT_FALSE(L->ConvertirArticleLu(EnregistrementCours(Nom).data(), &A, GM_Creation));
    EXPECT_EQ(A.Ident, 50u);
    EXPECT_EQ(A.NumeroCours, Cours40);
    EXPECT_EQ(A.CauseAnnulation, -1);
    EXPECT_TRUE(DomainesEgaux(A.Domaine, Semaines({3, 4})));
    // Written in the current form: the 8-byte set ends with a zero byte.
    std::vector<Byte> Ecrit(20, 0);
    EXPECT_FALSE(Annulations->ConvertirArticleAEcrire(&A, Ecrit.data(), 1, 1));
    EXPECT_EQ(Ecrit, EnregistrementCours("annulation_11"));
  }
}

TEST_F(CoursQualifies, AnnulationsParSemaineEtCause) {
  CoursDesFixtures();
  Annuler(Cours40, 5, Semaines({3}));
  Annuler(Cours40, -2, Semaines({3}));
  Annuler(Cours40, -1, Semaines({4}));
  Annuler(Cours41, 0, Semaines({3}));
  const TypeDomaine S34 = Semaines({3, 4});
  EXPECT_EQ(Causes([&](auto R) { return ParcourirAnnulationsDuCours(Cours40, R, S34); }),
            (std::vector<Integer>{-1, 5}));
  EXPECT_EQ(Causes([&](auto R) { return ParcourirAnnulationsAbsenceDuCours(Cours40, R, S34); }),
            (std::vector<Integer>{5}));
  EXPECT_EQ(Causes([&](auto R) { return ParcourirAnnulationsDuCours(Cours40, R, Semaines({5, 0, 53})); }),
            (std::vector<Integer>{}));
  EXPECT_TRUE(CoursAnnuleParAbsence(Cours40, 3));
  EXPECT_FALSE(CoursAnnuleParAbsence(Cours40, 4));
  EXPECT_TRUE(CoursAnnuleParAbsenceDonnee(Cours40, 3, 5));
  EXPECT_FALSE(CoursAnnuleParAbsenceDonnee(Cours40, 3, 6));
  // Cause -2 alone never cancels the course.
  EXPECT_TRUE(TAnnulationCours::CoursAnnuleDansDomaine(Cours40, Semaines({4})));
  Annuler(Cours41, -2, Semaines({7}));
  EXPECT_FALSE(TAnnulationCours::CoursAnnuleDansDomaine(Cours41, Semaines({7})));
  std::vector<Cardinal> L;
  ListeAnnulationsDuCours(Cours40, L);
  std::vector<Integer> C;
  for (Cardinal n : L) {
    TypeAnnulationCours A;
    TAnnulationCours::Lire(n, A);
    C.push_back(A.CauseAnnulation);
  }
  EXPECT_EQ(C, (std::vector<Integer>{-2, -1, 5}));
  ListeAnnulationsDeCause(-2, L);
  EXPECT_EQ(L.size(), 2u);
  const Cardinal Absence = TAnnulationCours::Chercher(Cours40, 5);
  EXPECT_NE(Absence, 0u);
  EXPECT_TRUE(TAnnulationCours::AvecAbsenceProfesseur(Absence));
  EXPECT_FALSE(TAnnulationCours::AvecAbsenceProfesseur(TAnnulationCours::Chercher(Cours40, -1)));
  EXPECT_EQ(TAnnulationCours::Chercher(Cours40, 6), 0u);
  // One cancellation per course and cause.
  const Integer Avant = TNetAnnulationCours::Nombre();
  Annuler(Cours40, -1, Semaines({9}));
  EXPECT_EQ(TNetAnnulationCours::Nombre(), Avant);
}

TEST_F(CoursQualifies, AnnulationSansCours) {
  CoursDesFixtures();
  const Cardinal A = Annuler(Cours41, -1, Semaines({3, 4, 5, 9}));
  std::vector<Cardinal> Supprimees;
  TPortsAnnulationsCours Ports;
  Ports.Supprimer = [&](Cardinal n) { return Supprimees.push_back(n), true; };
  DefinirPortsAnnulationsCours(Ports);
  XiSupprimerArticle(TNetCours::Courant(), Cours41);
  TErreur* E = Annulations->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->GetMessage(), "Vérification AnnulationCours : Perte référence Cours Ident = 1;Cours = " +
                                 std::to_string(Cours41) + ";CauseAnnulation = -1;Domaine = [3..5,9]; (Table "
                                 "TNetAnnulationCours ArticleNumero " + std::to_string(A) + ")");
  EXPECT_EQ(Supprimees, std::vector<Cardinal>{A});
}

TEST_F(CoursQualifies, FormesStockeesSubstitut) {
  CoursDesFixtures();
  for (auto [Version, Classe, Nom] :
       {std::tuple{V(11, 0, 0), TNetRelationCoursSubstitut::ClasseStatique(), "substitut_11"},
        std::tuple{V(10, 0, 0), TNetRelationCoursSubstitutAvant11_0_0::ClasseStatique(), "substitut_10"}}) {
    SCOPED_TRACE(Nom);
    EXPECT_EQ(TNetRelationCoursSubstitut::ClasseLectureDe(Version), Classe);
    Possede<TNetRelationCoursSubstitut> L = Lecteur<TNetRelationCoursSubstitut>(Version, "RELATIONCOURSSUBSTITUT");
    EXPECT_EQ(L->TailleArticleStocke(), 20);
    TypeRelationCoursSubstitut R;
    EXPECT_FALSE(L->ConvertirArticleLu(EnregistrementCours(Nom).data(), &R, GM_Creation));
    EXPECT_EQ(R.Ident, 60u);
    EXPECT_EQ(R.NumeroCoursNormal, Cours40);
    EXPECT_EQ(R.NumeroCoursSubstitut, Cours41);
    EXPECT_TRUE(DomainesEgaux(R.Domaine, Semaines({10})));
    std::vector<Byte> Ecrit(20, 0);
    EXPECT_FALSE(Substituts->ConvertirArticleAEcrire(&R, Ecrit.data(), 1, 1));
    EXPECT_EQ(Ecrit, EnregistrementCours("substitut_11"));
  }
}

TEST_F(CoursQualifies, Substitutions) {
  CoursDesFixtures();
  const Cardinal Autre = CreerCours(Classe2, 0, 3, Semaines({10}));
  Remplacer(Autre, Cours41, Semaines({10}));
  Remplacer(Cours40, Cours41, Semaines({10, 12}));
  // The substitute replaces two courses: the smaller number answers.
  EXPECT_EQ(CoursNormalDuSubstitut(Cours41), Cours40);
  EXPECT_EQ(CoursNormalDuSubstitut(Cours40), 0u);
  std::vector<Cardinal> L;
  ListeRelationsDuCoursSubstitut(Cours41, L);
  EXPECT_EQ(L.size(), 2u);
  // A walk over weeks the relation does not hold visits nothing.
  std::vector<Cardinal> Vus;
  ParcourirSubstitutsDuCours(Cours40, [&] { return AjouterSubstitutCourant(&Vus), false; }, Semaines({11, 0, 53}));
  EXPECT_TRUE(Vus.empty());
  ParcourirSubstitutsDuCours(
      Cours40,
      [&] {
        EXPECT_EQ(XiNumeroCourant(TNetCours::Courant()), Cours41);  // the substitute is current
        return AjouterSubstitutCourant(&Vus), false;
      },
      Semaines({12}));
  EXPECT_EQ(Vus, std::vector<Cardinal>{Cours41});
  EXPECT_TRUE(TRelationCoursSubstitut::CoursNormalDansDomaine(Cours40, Semaines({12})));
  EXPECT_FALSE(TRelationCoursSubstitut::CoursNormalDansDomaine(Cours40, Semaines({3})));
  EXPECT_TRUE(TrouverRelationCoursSubstitut(Cours40, Cours41));
  EXPECT_FALSE(TrouverRelationCoursSubstitut(Cours41, Cours40));
  // One relation per pair of courses.
  const Integer Avant = TNetRelationCoursSubstitut::Nombre();
  Remplacer(Cours40, Cours41, Semaines({1}));
  EXPECT_EQ(TNetRelationCoursSubstitut::Nombre(), Avant);
}

TEST_F(CoursQualifies, SubstitutionSansCours) {
  CoursDesFixtures();
  const Cardinal R = Remplacer(Cours40, Cours41, Semaines({10}));
  XiSupprimerArticle(TNetCours::Courant(), Cours41);
  EXPECT_EQ(Substituts->NombreVerifications(), 2);
  TErreur* E = Substituts->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->GetMessage(), "Vérification RelationCoursSubstitut : Perte référence NumeroCoursSubstitut Ident = 1;"
                             "CoursNormal = " + std::to_string(Cours40) + ";CoursSubstitut = " +
                                 std::to_string(Cours41) + ";Domaine = [10]; (Table TNetRelationCoursSubstitut "
                                 "ArticleNumero " + std::to_string(R) + ")");
}

TEST_F(CoursQualifies, FormesStockeesEtiquette) {
  CoursDesFixtures();
  for (auto [Version, Classe, Nom, Taille] :
       {std::tuple{V(11, 0, 0), TNetEtiquetteCours::ClasseStatique(), "etiquette_11", 92},
        std::tuple{V(10, 0, 0), TNetEtiquetteCoursAvant11_0_0::ClasseStatique(), "etiquette_10", 48}}) {
    SCOPED_TRACE(Nom);
    EXPECT_EQ(TNetEtiquetteCours::ClasseLectureDe(Version), Classe);
    Possede<TNetEtiquetteCours> L = Lecteur<TNetEtiquetteCours>(Version, "ETIQUETTECOURS");
    EXPECT_EQ(L->TailleArticleStocke(), Taille);
    TypeEtiquetteCours E;
    EXPECT_FALSE(L->ConvertirArticleLu(EnregistrementCours(Nom).data(), &E, GM_Creation));
    EXPECT_EQ(E.Ident, 70u);
    EXPECT_EQ(E.Code.GetValeur(), "DS");
    EXPECT_EQ(E.Libelle.GetValeur(), "Devoir surveillé");
    std::vector<Byte> Ecrit(92, 0);
    EXPECT_FALSE(Etiquettes->ConvertirArticleAEcrire(&E, Ecrit.data(), 1, 1));
    EXPECT_EQ(Ecrit, EnregistrementCours("etiquette_11"));
  }
  TypeEtiquetteCours E;
  Etiquettes->ConvertirArticleLu(EnregistrementCours("etiquette_11").data(), &E, GM_Creation);
  const Cardinal Etiquette70 = XiAjouterArticle(TNetEtiquetteCours::Courant(), &E);
  for (auto Version : {V(11, 0, 0), V(10, 0, 0)}) {
    Possede<TNetRelationCoursEtiquette> L = Lecteur<TNetRelationCoursEtiquette>(Version, "RELATIONCOURSETIQUETTE");
    EXPECT_EQ(L->TailleArticleStocke(), 16);
    TypeRelationCoursEtiquette R;
    EXPECT_FALSE(L->ConvertirArticleLu(EnregistrementCours("rce").data(), &R, GM_Creation));
    EXPECT_EQ(R.Ident, 80u);
    EXPECT_EQ(R.NumeroCours, Cours40);
    EXPECT_EQ(R.NumeroEtiquette, Etiquette70);
    EXPECT_EQ(R.Semaine, 12u);
  }
}

TEST_F(CoursQualifies, Etiquettes) {
  CoursDesFixtures();
  const Cardinal DS = CreerEtiquette("DS", "Devoir surveillé");
  const Cardinal Sortie = CreerEtiquette("SO", "Sortie");
  EXPECT_EQ(TEtiquetteCours::ChercherParLibelle(TypeChaineCourte<40>("devoir SURVEILLE")), DS);
  EXPECT_EQ(TEtiquetteCours::ChercherParLibelle(TypeChaineCourte<40>("Devoir")), 0u);
  const Cardinal R = Etiqueter(Cours40, DS, 3);
  Etiqueter(Cours40, Sortie, 4);
  // One label at most per course and week.
  const Integer Avant = TNetRelationCoursEtiquette::Nombre();
  Etiqueter(Cours40, Sortie, 3);
  EXPECT_EQ(TNetRelationCoursEtiquette::Nombre(), Avant);
  EXPECT_EQ(TRelationCoursEtiquette::RelationDuCoursSemaine(Cours40, 3), R);
  EXPECT_EQ(TRelationCoursEtiquette::RelationDuCoursSemaine(Cours40, 5), 0u);
  EXPECT_TRUE(TRelationCoursEtiquette::ExisteRelation(Cours40, DS, 3));
  EXPECT_FALSE(TRelationCoursEtiquette::ExisteRelation(Cours40, DS, 4));
  std::vector<Cardinal> L;
  TRelationCoursEtiquette::ListeDuCours(Cours40, L);
  EXPECT_EQ(L.size(), 2u);
  TRelationCoursEtiquette::ListeDeLEtiquette(Sortie, L);
  EXPECT_EQ(L.size(), 1u);
  std::string Texte = "ancien";
  TRelationCoursEtiquette::LibelleEtiquetteDeRelation(R, Texte);
  EXPECT_EQ(Texte, "Devoir surveillé");
  TRelationCoursEtiquette::LibelleEtiquetteDeRelation(999, Texte);
  EXPECT_EQ(Texte, "");
}

TEST_F(CoursQualifies, EtiquetteSansCoursNiEtiquette) {
  CoursDesFixtures();
  const Cardinal DS = CreerEtiquette("DS", "Devoir surveillé");
  const Cardinal R = Etiqueter(Cours40, DS, 3);
  std::vector<Cardinal> Supprimees;
  TPortsEtiquettesCours Ports;
  Ports.Supprimer = [&](Cardinal n) { return Supprimees.push_back(n), true; };
  DefinirPortsEtiquettesCours(Ports);
  XiSupprimerArticle(TNetEtiquetteCours::Courant(), DS);
  TErreur* E =
      RelationsEtiquettes->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->GetMessage(), "Vérification RelationCoursEtiquette : Perte référence etiquette Ident = 1;Cours = " +
                                 std::to_string(Cours40) + ";Etiquette = " + std::to_string(DS) +
                                 "; (Table TNetRelationCoursEtiquette ArticleNumero " + std::to_string(R) + ")");
  EXPECT_EQ(Supprimees, std::vector<Cardinal>{R});
}

// Taking the weeks from week 5 on off the courses: a cancellation losing
// all its weeks is deleted, one losing none is left alone, the others keep
// the rest; a substitution whose normal course is not held in those weeks
// loses the substitute's; the labels of those weeks go, the labels stay.
// The equivalent cancellation: the one of the equivalent course with the
// same cause; none when the course has no equivalent or no cancellation of
// that cause.
TEST_F(CoursQualifies, AnnulationEquivalente) {
  CoursDesFixtures();
  const Cardinal Moins1 = Annuler(Cours40, -1, Semaines({2}));
  const Cardinal Zero = Annuler(Cours40, 0, Semaines({3}));
  auto Equivalente = [&](Cardinal Cours, Integer Cause) {
    TypeAnnulationCours A;
    A.NumeroCours = Cours;
    A.CauseAnnulation = Cause;
    TArticleDansBase P;
    ArticleDansBase(&A, &Base, P);
    Integer n = 0;
    EXPECT_FALSE(Annulations->ChercherArticleEquivalent(&P, n));
    return n;
  };
  EXPECT_EQ(Equivalente(Cours40, -1), static_cast<Integer>(Moins1));
  EXPECT_EQ(Equivalente(Cours40, 0), static_cast<Integer>(Zero));
  EXPECT_EQ(Equivalente(Cours40, -2), -1);
  EXPECT_EQ(Equivalente(Cours41, -1), -1);  // its course has an equivalent, not the cause
  EXPECT_EQ(Equivalente(999, -1), -1);      // no course
  // A course of a class without equivalent: none.
  TypeCours C;
  TCours::Lire(Cours40, C);
  C.NumeroClasse = 0;
  C.NumeroGroupe = 0;
  XiModifierArticle(TNetCours::Courant(), Cours40, &C);
  EXPECT_EQ(Equivalente(Cours40, -1), -1);
}

// The weeks taken off start at the limit's week: the weeks held from the
// limit on are the course's weeks of that domain, less the limit's own week
// when its lesson is already over.
TEST_F(CoursQualifies, RetirerSemainesApres) {
  CoursDesFixtures();  // course 40: weeks 1..4, 10, 12; course 41: week 10
  const Cardinal Tout = Annuler(Cours40, -1, Semaines({10, 12}));
  const Cardinal Rien = Annuler(Cours40, 0, Semaines({2, 3}));
  const Cardinal Partiel = Annuler(Cours40, -2, Semaines({3, 12}));
  const Cardinal Autre = CreerCours(Classe2, 0, 3, Semaines({1}));
  const Cardinal RelationSubstitut = Remplacer(Autre, Cours41, Semaines({1, 10}));
  const Cardinal DS = CreerEtiquette("DS", "Devoir surveillé");
  const Cardinal Partante = Etiqueter(Cours40, DS, 12);
  Etiqueter(Cours40, DS, 3);
  std::map<Cardinal, TypeDomaine> Modifiees;
  std::vector<Cardinal> Supprimees;
  std::vector<Cardinal> SupprimeesSubstituts;
  std::map<Cardinal, TypeDomaine> ModifieesSubstituts;
  std::vector<Cardinal> EtiquettesSupprimees;
  DefinirPortsAnnulationsCours({[&](Cardinal n, const TypeDomaine& D) { return Modifiees[n] = D, true; },
                                [&](Cardinal n) { return Supprimees.push_back(n), true; }});
  DefinirPortsSubstitutsCours({[&](Cardinal n, const TypeDomaine& D) { return ModifieesSubstituts[n] = D, true; },
                               [&](Cardinal n) { return SupprimeesSubstituts.push_back(n), true; }});
  TPortsEtiquettesCours PE;
  PE.SupprimerTableau = [&](const std::vector<Cardinal>& L) { return EtiquettesSupprimees = L, true; };
  DefinirPortsEtiquettesCours(PE);
  const Cardinal Limite = PlaceAnnee(0, 5);
  TypeDomaine DesLaLimite;
  for (int w = 5; w <= 52; ++w) DesLaLimite.Inclure(w);
  RetirerSemainesAnnulationsApres(Limite, DesLaLimite);
  EXPECT_EQ(Supprimees, std::vector<Cardinal>{Tout});
  ASSERT_EQ(Modifiees.size(), 1u);
  EXPECT_TRUE(Modifiees.count(Partiel));
  EXPECT_TRUE(DomainesEgaux(Modifiees[Partiel], Semaines({3})));
  EXPECT_FALSE(Modifiees.count(Rien));
  RetirerSemainesSubstitutionsApres(Limite, DesLaLimite);
  EXPECT_TRUE(SupprimeesSubstituts.empty());
  ASSERT_EQ(ModifieesSubstituts.size(), 1u);
  EXPECT_TRUE(DomainesEgaux(ModifieesSubstituts[RelationSubstitut], Semaines({1})));
  RetirerEtiquettesApres(Limite, DesLaLimite);
  EXPECT_EQ(EtiquettesSupprimees, std::vector<Cardinal>{Partante});
  // Nothing held in the weeks given: nothing is asked.
  EtiquettesSupprimees.clear();
  Supprimees.clear();
  RetirerEtiquettesApres(Limite, Semaines({20}));
  RetirerSemainesAnnulationsApres(Limite, Semaines({20}));
  EXPECT_TRUE(EtiquettesSupprimees.empty());
  EXPECT_TRUE(Supprimees.empty());
}

// Only the first week of the domain is measured against the limit: there
// the lesson counts while it is not over (its end after the limit).
TEST_F(CoursQualifies, SemainesDuCoursApres) {
  ReferencesDesFixtures();
  const Cardinal C = CreerCours(Classe2, 0, 1, Semaines({3, 5, 6, 9}));
  TypeCours Article;
  TCours::Lire(C, Article);
  Article.Duree = 2;
  XiModifierArticle(TNetCours::Courant(), C, &Article);
  TypeDomaine DesLa5, Toutes;
  for (int w = 1; w <= 52; ++w) {
    Toutes.Inclure(w);
    if (w >= 5) DesLa5.Inclure(w);
  }
  const Cardinal Debut5 = PlaceAnnee(1, 5);  // the lesson of week 5: [Debut5, Debut5 + 2)
  struct Cas {
    const char* Quoi;
    Cardinal Cours;
    Cardinal Limite;
    TypeDomaine Domaine;
    TypeDomaine Attendu;
  };
  const Cas Liste[] = {
      {"limite au début de la séance", C, Debut5, DesLa5, Semaines({5, 6, 9})},
      {"limite pendant la séance", C, Debut5 + 1, DesLa5, Semaines({5, 6, 9})},
      {"séance finie à la limite", C, Debut5 + 2, DesLa5, Semaines({6, 9})},
      {"limite dans une semaine suivante", C, PlaceAnnee(1, 6), DesLa5, Semaines({6, 9})},
      {"première semaine du domaine non tenue", C, Debut5 + 2, Toutes, Semaines({3, 5, 6, 9})},
      {"une semaine seule", C, Debut5 + 2, Semaines({6}), Semaines({6})},
      {"semaines sans séance", C, 0, Semaines({7, 8}), TypeDomaine{}},
      {"cours absent", 999, 0, Toutes, TypeDomaine{}},
  };
  for (const Cas& c : Liste)
    EXPECT_TRUE(DomainesEgaux(SemainesDuCoursApres(c.Cours, c.Limite, c.Domaine), c.Attendu)) << c.Quoi;
}

// The whole: the course's own weeks are taken off last, through the course
// service, after its cancellations have been measured on them.
TEST_F(CoursQualifies, RetirerSemainesApresDate) {
  CoursDesFixtures();
  const Cardinal Annulation = Annuler(Cours40, -1, Semaines({4, 10}));
  std::map<Cardinal, TypeDomaine> Annulations, CoursModifies;
  DefinirPortsAnnulationsCours({[&](Cardinal n, const TypeDomaine& D) { return Annulations[n] = D, true; },
                                [](Cardinal) { return true; }});
  const TDateTime Date = DateDePlace(PlaceAnnee(0, 5));
  ASSERT_EQ(PlaceDeDateHeure(Date), PlaceAnnee(0, 5));
  TypeDomaine DesLa5;
  for (int w = 5; w <= 52; ++w) DesLa5.Inclure(w);
  // Without the service the courses keep their weeks, and nothing breaks.
  RetirerSemainesApres(DesLa5, Date);
  TypeDomaine D;
  DomaineDuCours(Cours40, D);
  EXPECT_TRUE(DomainesEgaux(D, Semaines({1, 2, 3, 4, 10, 12})));
  // A date before the calendar takes off every week of the domain.
  TPortsCours P;
  P.ModifierDomaine = [&](Cardinal n, const TypeDomaine& D) { return CoursModifies[n] = D, true; };
  DefinirPortsCours(P);
  RetirerSemainesApres(Semaines({1, 2}), PremierJourCalendrier() - 3);
  EXPECT_TRUE(DomainesEgaux(CoursModifies[Cours40], Semaines({3, 4, 10, 12})));
  // A service that writes through: the cancellation is measured on the
  // course's weeks before the course loses them.
  CoursModifies.clear();
  Annulations.clear();
  P.ModifierDomaine = [&](Cardinal n, const TypeDomaine& D) {
    CoursModifies[n] = D;
    TypeCours C;
    TCours::Lire(n, C);
    C.DomaineCours = D;
    return XiModifierArticle(TNetCours::Courant(), n, &C);
  };
  DefinirPortsCours(P);
  RetirerSemainesApres(DesLa5, Date);
  EXPECT_TRUE(DomainesEgaux(Annulations[Annulation], Semaines({4})));
  ASSERT_EQ(CoursModifies.size(), 2u);
  EXPECT_TRUE(DomainesEgaux(CoursModifies[Cours40], Semaines({1, 2, 3, 4})));
  EXPECT_TRUE(DomaineVide(CoursModifies[Cours41]));
}

}  // namespace annulation_cours_test
}  // namespace
}  // namespace grd
