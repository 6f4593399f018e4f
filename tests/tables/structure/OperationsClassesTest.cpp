// The class operations: counts through key 3, extraction, common level,
// levels by position, main teachers, names and genres, default dates of
// the orientation windows and report cards after a genre change.
#include <gtest/gtest.h>

#include "ClassesEssai.h"
#include "tables/structure/OperationsClasses.h"
#include "values/TempsGRD.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace operations_classes_essai {

using classes_essai::BaseClasses;

constexpr TDateTime P = 40000, D1 = 40090, D2 = 40180, D3 = 40300, D4 = 40150, D5 = 40330, D6 = 40364;

class OperationsClasses : public BaseClasses {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    TTempsGRD::TEmplacement T;
    T.PremiereDate = P;
    T.DerniereDate = P + 364;
    T.DatesPeriodes = {D1, D2, D3, D4, D5, D6};
    TTempsGRD::MettreAJour(0, T);
    BaseClasses::SetUp();
    Niveaux->CreerArticlesParDefaut();
    Classes->CreerArticlesParDefaut();  // the default class, article 1
    Modele = Reference(Maquettes.get(), 21, "Modèle");
  }
  void TearDown() override {
    BaseClasses::TearDown();
    TTempsGRD::MettreAJour(0, TTempsGRD::TEmplacement{});
  }
  Cardinal Classe(const char* Nom, Integer RangNiveau = 1, bool Historique = false,
                  TypeGenreNotation Genre = Trimestrielle) {
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Nom.SetValeur(Nom);
    C.NumeroNiveau = TNiveau::NiveauPredefini(RangNiveau);
    C.NumeroMaquetteReleve = Modele;
    C.Historique = Historique ? 1 : 0;
    C.GenreNotation = Genre;
    Cardinal n = 0;
    Classes->CreerArticle(&C, n);
    return n;
  }
  TypeClasse Lue(Cardinal n) {
    TypeClasse C;
    TNetClasse::Lire(n, C);
    return C;
  }
  Cardinal Modele = 0;
};

TEST_F(OperationsClasses, ComptesEtExtraction) {
  ASSERT_EQ(TNetClasse::Nombre(), 1);
  EXPECT_EQ(TClasseOperations::ClasseParDefaut(), 1u);
  EXPECT_EQ(NombreClassesExtraites(), 0);  // only the default class
  EXPECT_EQ(NombreClassesVisibles(), 0);
  const Cardinal A = Classe("A"), B = Classe("B"), H = Classe("H", 1, true);
  EXPECT_EQ(NombreClassesExtraites(), 3);
  ViderExtraction();
  EXPECT_EQ(NombreClassesExtraites(), 0);
  EXPECT_FALSE(Lue(A).Extrait);
  EXPECT_EQ(NombreClassesVisibles(), 3);
  ExtraireToutesClasses(true);
  EXPECT_TRUE(Lue(A).Extrait);
  EXPECT_TRUE(Lue(B).Extrait);
  EXPECT_FALSE(Lue(H).Extrait);  // historical classes stay out
  EXPECT_EQ(NombreClassesExtraites(), 2);
  std::vector<Cardinal> L;
  ListeClassesExtraites(L);
  EXPECT_EQ(L, (std::vector<Cardinal>{A, B}));
  ExtraireSeulement({B, H});
  ListeClassesExtraites(L);
  EXPECT_EQ(L, std::vector<Cardinal>{B});
  RetirerDeLExtraction({B});
  EXPECT_EQ(NombreClassesExtraites(), 0);
  // Walks: the default class is skipped; the cursor comes back.
  ExtraireToutesClasses(true);
  XiAllerANumero(TNetClasse::Courant(), H);
  std::vector<Cardinal> Vues;
  EXPECT_FALSE(ParcourirClassesExtraites([&] { return Vues.push_back(XiNumeroCourant(TNetClasse::Courant())), false; }));
  EXPECT_EQ(Vues, (std::vector<Cardinal>{A, B}));
  EXPECT_EQ(XiNumeroCourant(TNetClasse::Courant()), H);
  // Hiding every named class.
  MasquerClassesNommees();
  EXPECT_EQ(NombreClassesVisibles(), 0);
  EXPECT_TRUE(Lue(1).Visible);
  XiAllerANumero(TNetClasse::Courant(), A);
  AfficherEtExtraireClasseCourante();
  EXPECT_TRUE(Lue(A).Visible && Lue(A).Extrait);
  EXPECT_TRUE(PositionnerSurClasseExtraite("A"));
  EXPECT_EQ(XiNumeroCourant(TNetClasse::Courant()), A);
}

TEST_F(OperationsClasses, NiveauxEtListes) {
  const Cardinal A = Classe("3A", 4), B = Classe("4B", 3), C = Classe("3C", 4), H = Classe("3H", 4, true);
  XiAllerANumero(TNetClasse::Courant(), B);
  EXPECT_EQ(NiveauCommunClasses({A, C}), TNiveau::NiveauPredefini(4));
  EXPECT_EQ(NiveauCommunClasses({A, B}), 1u);
  EXPECT_EQ(XiNumeroCourant(TNetClasse::Courant()), B);  // cursor unmoved
  EXPECT_EQ(NiveauClasse(0), 0u);
  EXPECT_TRUE(EstClasseDe3EME(A));
  EXPECT_TRUE(EstClasseDe4EME(B));
  EXPECT_FALSE(EstClasseDe3EME(B));
  EXPECT_TRUE(ExisteClasseDe3EME());
  EXPECT_TRUE(UneClasseDe3EME({B, C}));
  std::vector<Cardinal> L;
  ListerClasses3EME(L);
  EXPECT_EQ(L, (std::vector<Cardinal>{A, C}));
  ListerClassesCollege(L);
  EXPECT_EQ(L, (std::vector<Cardinal>{B, A, C}));
  ListerClassesNonHistoriques(L);
  EXPECT_EQ(L, (std::vector<Cardinal>{1, A, B, C}));
  EXPECT_EQ(NombreClassesNonHistoriquesNommees(), 3);
  EXPECT_EQ(TClasseOperations::ChercherNomHistorique("3h"), H);
  EXPECT_EQ(TClasseOperations::ChercherNomHistorique("3A"), 0u);
  EXPECT_EQ(TClasseOperations::ChercherNomHistorique(""), 0u);
  // Extracted classes of the current level, by position in key 2.
  XiAllerANumero(TNetNiveau::Courant(), TNiveau::NiveauPredefini(4));
  EXPECT_EQ(NombreClassesNiveauCourant(), 3);
  for (const auto& [Position, Attendu] : {std::pair{1, true}, {3, true}, {4, false}, {0, false}})
    EXPECT_EQ(EstClasseExtraiteDuNiveauALaPosition(Position, 2), Attendu) << Position;
  EXPECT_EQ(LibelleGenreClasse(A), "Trimestres");
  EXPECT_EQ(LibelleGenreClasse(0), "Continue");
  EXPECT_EQ(TClasseOperations::Initiale(Lue(A)), "3");
  EXPECT_EQ(NomClasseALaPosition(2), "3A");  // key 2: "" first
}

TEST_F(OperationsClasses, ProfesseursPrincipaux) {
  const Cardinal T = Reference(Professeurs.get(), 11, "T"), U = Reference(Professeurs.get(), 12, "U");
  const Cardinal A = Classe("A");
  EXPECT_TRUE(DefinirProfsPrincipaux(A, U, T));
  EXPECT_EQ(Lue(A).NumeroProfPrincipal, U);
  EXPECT_EQ(Lue(A).NumeroProfPrincipal2, T);
  EXPECT_TRUE(DefinirProfsPrincipaux(A, 0, T));  // exchanged: T first, the second cleared
  EXPECT_EQ(Lue(A).NumeroProfPrincipal, T);
  EXPECT_EQ(Lue(A).NumeroProfPrincipal2, 0u);
  std::vector<Cardinal> L;
  ClassesDeProfPrincipal(T, L);
  EXPECT_EQ(L, std::vector<Cardinal>{A});
  Integer n = 0;
  ParcourirClassesDeProfPrincipal(T, [&] { return ++n, false; });
  EXPECT_EQ(n, 1);
}

TEST_F(OperationsClasses, DatesParDefaut) {
  const Cardinal T = Classe("T"), S = Classe("S", 1, false, Semestrielle), A = Classe("A", 1, false, Annuelle);
  struct Cas {
    Cardinal Classe;
    Integer Entree;
    TDateTime Attendue;
  };
  for (const Cas& c : {Cas{T, 1, D1}, Cas{T, 2, D2}, Cas{T, 3, D2}, Cas{T, 4, D3}, Cas{T, 5, D2}, Cas{T, 6, D3},
                       Cas{T, 7, P}, Cas{S, 1, P}, Cas{S, 2, D4}, Cas{S, 4, D5}, Cas{S, 6, D5}, Cas{A, 1, 0},
                       Cas{A, 3, P}, Cas{A, 4, P + 364}, Cas{A, 5, 0}, Cas{A, 6, P + 364}})
    EXPECT_EQ(DateSaisieOrientationParDefaut(c.Classe, c.Entree), c.Attendue) << c.Classe << " " << c.Entree;
  for (TDateTime Hors : {P - 1, P + 400}) {
    TDateTime D = Hors;
    JourOuvreSuivantDansAnnee(D);
    EXPECT_EQ(D, P + 364);
  }
  // Trimesters to semesters: a date the user published and changed is
  // kept; the default ones follow the new genre.
  TypeClasse C = Lue(T);
  C.DatesBulletins[1] = D2 + 5;
  C.PublierBulletins[1] = 1;
  Classes->ModifierArticle(T, &C);
  EXPECT_TRUE(ChangerDatesBulletinsSelonGenre(T, Trimestrielle, Semestrielle));
  C = Lue(T);
  EXPECT_EQ(C.DatesBulletins[0], 0);
  EXPECT_EQ(C.PublierBulletins[0], 0);
  EXPECT_EQ(C.DatesBulletins[1], D2 + 5);
  EXPECT_EQ(C.DatesBulletins[2], D5);
  EXPECT_EQ(C.PublierBulletins[2], 1);
}

}  // namespace operations_classes_essai
}  // namespace
}  // namespace grd
