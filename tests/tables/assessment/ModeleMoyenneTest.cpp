// An independent model of the averages, on whole hundredths instead of
// packed words, written from the rules: every fixed-point operation is its
// exact integer formula (a quotient rounded half up is (100 A + B / 2) div B,
// a product by a coefficient truncated is A x C div 100), and the product of
// two marks through reals is the exact product, corrected by the golden
// table of the Pascal compiler where it ends in 99 ten-thousandths. Seeded
// random arrays with codes, optional and bonus marks, scales, above-half
// flags and factors must give exactly the library's average.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "tables/assessment/ModeleMoyenne.h"

namespace grd {
namespace {

TEST(ModeleMoyenne, AccordExactSurDesTableauxAleatoires) {
  ASSERT_TRUE(essai_notes::TProduitsFpc::Table().Lu);
  std::mt19937 Alea(20240917);
  auto Entier = [&](int Bas, int Haut) { return std::uniform_int_distribution<int>(Bas, Haut)(Alea); };
  auto Chance = [&](int Pourcent) { return Entier(1, 100) <= Pourcent; };
  const TypeNote Codes[] = {NoteAucune, NoteVide, NoteAbsent, NoteDispense, NoteNonNote, NoteInapte, NoteNonRendu};
  const TypeNote Baremes[] = {ComposerNote(10, 0), ComposerNote(40, 0), ComposerNote(5, 0),
                              ComposerNote(100, 0), ComposerNote(15, 5), ComposerNote(12, 50), 0};
  const TypeNote Facteurs[] = {ComposerNote(2, 0), ComposerNote(0, 50), 0, ComposerNote(1, 37), ComposerNote(1, 99)};
  int Numeriques = 0, Ponderees = 0;
  for (int Essai = 0; Essai < 4000; ++Essai) {
    std::vector<modele_moyenne::E> Entrees;
    const int n = Chance(10) ? Entier(0, 2) : Entier(2, 30);
    const bool MemeBareme = Chance(40);
    for (int i = 0; i < n; ++i) {
      modele_moyenne::E e{};
      e.Bareme = MemeBareme || Chance(60) ? NoteVingt : Baremes[Entier(0, 6)];
      const Int64 Max = modele_moyenne::Val(e.Bareme == 0 ? NoteVingt : e.Bareme);
      e.Note = Chance(15) ? Codes[Entier(0, 6)] : modele_moyenne::Mot(Entier(0, static_cast<int>(Max)));
      // Odd hundredths too: products ending in 99 ten-thousandths.
      e.Coef = Chance(50) ? ComposerNote(static_cast<Word>(Entier(0, 4)), static_cast<Word>(Entier(0, 1) * 50))
                          : modele_moyenne::Mot(Entier(0, 500));
      e.Fac = Chance(15);
      e.Bonus = Chance(15);
      e.Sup = Chance(20);
      e.R20 = Chance(30);
      Entrees.push_back(e);
    }
    const bool Pondere = Chance(75);
    const TypeNote Meilleure = Chance(60) ? CoefficientUn : Facteurs[Entier(0, 4)];
    const TypeNote Pire = Chance(60) ? CoefficientUn : Facteurs[Entier(0, 4)];
    const auto Arrondi = static_cast<TypeArrondi>(Entier(0, 7));
    const TypeNote Bareme = Chance(80) ? NoteVingt : Baremes[Entier(0, 6)];

    TypeTableauDeNotes T;
    InitialiserTableauDeNotes(T);
    for (const auto& e : Entrees) AjouterNoteAuTableau(e.Note, e.Coef, e.Fac, e.Bonus, e.Sup, e.Bareme, e.R20, T);
    const TypeNote Attendu = modele_moyenne::Moyenne(Entrees, Pondere, Meilleure, Pire, Arrondi, Bareme);
    const TypeNote Obtenu = CalculerMoyenne(T, Pondere, Meilleure, Pire, Arrondi, Bareme);
    if (Obtenu != Attendu) {
      std::ostringstream Detail;
      Detail << "essai " << Essai << ", pondere " << Pondere << ", facteurs " << Meilleure << "/" << Pire
             << ", arrondi " << int(Arrondi) << ", bareme " << Bareme << ":";
      for (const auto& e : Entrees)
        Detail << " [" << std::hex << e.Note << " c" << e.Coef << " b" << e.Bareme << std::dec << (e.Fac ? " F" : "")
               << (e.Bonus ? " B" : "") << (e.Sup ? " S" : "") << (e.R20 ? " R" : "") << "]";
      FAIL() << Detail.str() << " -> " << std::hex << Obtenu << " instead of " << Attendu;
    }
    Numeriques += EstNoteNumerique(Obtenu);
    Ponderees += Pondere && EstNoteNumerique(Obtenu);
  }
  // The draw must reach the numeric paths, not only the codes.
  EXPECT_GT(Numeriques, 2500);
  EXPECT_GT(Ponderees, 1500);
}

}  // namespace
}  // namespace grd
