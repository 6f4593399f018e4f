// The national brevet definition: the cells the school exams are built
// from, the lists' lengths and limits, and a matrix that is the same every
// time it is filled.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "tables/assessment/DefinitionBrevet.h"

namespace grd {
namespace {
namespace brevet_essai {

const TypeEpreuveBrevet& Cellule(const char* Meta, Integer Examen) {
  const Integer i = IndiceMetaMatiereBrevet(Meta);
  EXPECT_GT(i, 0) << Meta;
  return EpreuveBrevet(i, Examen);
}

TEST(DefinitionBrevet, CellulesRemarquables) {
  InitialiserDefinitionBrevet();
  struct Cas {
    const char* Meta;
    Integer Examen;
    const char* Code;
    Cardinal Ordre;
    TypeNote Coefficient;
    bool Facultatif, NonCalculee, Validation;
  };
  for (const Cas& c : {
           Cas{"LATIN", 1, "113", 12, CoefficientUn, true, false, false},
           Cas{"LATIN", 2, "", 0, CoefficientUn, false, false, false},
           Cas{"B2I", 1, "114", 15, CoefficientUn, false, true, true},
           Cas{"TECHNOLOGIE", 6, "108", 7, ComposerNote(3, 0), false, false, false},
           Cas{"DECOUV. PROFESSION. 6H", 16, "111", 8, ComposerNote(3, 0), false, false, false},
           Cas{"DECOUV. PROFESSION. 6H", 4, "110", 10, ComposerNote(2, 0), false, false, false},
           Cas{"NIVEAU A2 EN LANGUE REGIONALE", 6, "130", 13, CoefficientUn, false, true, true},
           Cas{"HISTOIRE-GEOGRAPHIE", 11, "121", 12, CoefficientUn, false, true, false},
           Cas{"HISTOIRE DES ARTS", 19, "113", 12, CoefficientUn, true, false, false},
           Cas{"SECT.TECHN.AGRIC.TERT.", 10, "109", 9, CoefficientUn, false, false, false},
           Cas{"LANGUE REGIONALE", 3, "113", 12, CoefficientUn, true, false, false},
           Cas{"GREC", 15, "113", 12, CoefficientUn, true, false, false},
           // Exams 4 and 5 take the option their long label names.
           Cas{"LV2", 4, "113", 12, CoefficientUn, true, false, false},
           Cas{"LANGUE REGIONALE", 5, "113", 12, CoefficientUn, true, false, false},
           Cas{"LV2", 5, "", 0, CoefficientUn, false, false, false},
           Cas{"FRANCAIS", 20, "101", 1, CoefficientUn, false, false, false},
       }) {
    SCOPED_TRACE(std::string(c.Meta) + " / " + std::to_string(c.Examen));
    const TypeEpreuveBrevet& E = Cellule(c.Meta, c.Examen);
    EXPECT_EQ(E.CodeEpreuve.GetValeur(), c.Code);
    EXPECT_EQ(E.Ordre, c.Ordre);
    EXPECT_EQ(E.Coefficient, c.Coefficient);
    EXPECT_EQ(E.Facultatif, c.Facultatif);
    EXPECT_EQ(E.NonCalculee, c.NonCalculee);
    EXPECT_EQ(E.Validation, c.Validation);
  }
  EXPECT_EQ(LibellesOptionsExamensBrevet[3], "Option facultative LV2");
  EXPECT_EQ(LibellesOptionsExamensBrevet[4], "Option facultative Langue régionale");
}

// Épreuves per exam, their orders 1..n without a gap, and validation only
// on the three validation meta-subjects.
TEST(DefinitionBrevet, EpreuvesParExamen) {
  InitialiserDefinitionBrevet();
  const Integer Attendu[NombreExamensBrevet] = {17, 17, 17, 17, 17, 13, 13, 15, 14, 15,
                                                16, 16, 17, 17, 17, 14, 14, 15, 17, 17};
  const Integer B2I = IndiceMetaMatiereBrevet("B2I");
  for (Integer j = 1; j <= NombreExamensBrevet; ++j) {
    std::vector<bool> Rangs(40, false);
    Integer n = 0;
    for (Integer i = 1; i <= NombreMetaMatieresBrevet; ++i) {
      const TypeEpreuveBrevet& E = EpreuveBrevet(i, j);
      if (E.CodeEpreuve.GetValeur().empty()) continue;
      ++n;
      ASSERT_LT(E.Ordre, 40u);
      EXPECT_FALSE(Rangs[E.Ordre]) << j;
      Rangs[E.Ordre] = true;
      EXPECT_EQ(E.Validation, i >= B2I && i <= B2I + 2) << i << " " << j;
    }
    EXPECT_EQ(n, Attendu[j - 1]) << j;
    for (Integer r = 1; r <= n; ++r) EXPECT_TRUE(Rangs[static_cast<std::size_t>(r)]) << j << " " << r;
  }
}

TEST(DefinitionBrevet, ListesEtLimites) {
  EXPECT_EQ(CodesMetaMatieresBrevet[0], "FRANCAIS");
  EXPECT_EQ(CodesMetaMatieresBrevet[29], "HISTOIRE DES ARTS");
  EXPECT_EQ(LibellesMetaMatieresBrevet[22], "SECTEURS TECHNIQUES, AGRICOLES, ACTIV. TERTIAIRES");
  for (auto L : CodesMetaMatieresBrevet) EXPECT_LE(L.size(), 30u) << L;
  EXPECT_EQ(LibellesLongsExamensBrevet[5], "professionnelle LV1 sans option ");
  EXPECT_EQ(AbreviationsExamensBrevet[17], "ST DP6");
  EXPECT_TRUE(LibellesOptionsExamensBrevet[7].empty());
  EXPECT_EQ(IndiceMetaMatiereBrevet("INCONNUE"), 0);
  EXPECT_THROW(EpreuveBrevet(0, 1), std::out_of_range);
  EXPECT_THROW(EpreuveBrevet(1, 21), std::out_of_range);
}

TEST(DefinitionBrevet, MemeMatriceAChaqueFois) {
  InitialiserDefinitionBrevet();
  std::vector<TypeEpreuveBrevet> Avant;
  for (Integer i = 1; i <= NombreMetaMatieresBrevet; ++i)
    for (Integer j = 1; j <= NombreExamensBrevet; ++j) Avant.push_back(EpreuveBrevet(i, j));
  InitialiserDefinitionBrevet();
  std::size_t k = 0;
  for (Integer i = 1; i <= NombreMetaMatieresBrevet; ++i)
    for (Integer j = 1; j <= NombreExamensBrevet; ++j, ++k) {
      const TypeEpreuveBrevet& E = EpreuveBrevet(i, j);
      EXPECT_EQ(E.CodeEpreuve.GetValeur(), Avant[k].CodeEpreuve.GetValeur());
      EXPECT_EQ(E.Ordre, Avant[k].Ordre);
      EXPECT_EQ(E.Coefficient, Avant[k].Coefficient);
      EXPECT_EQ(E.Facultatif, Avant[k].Facultatif);
    }
}

}  // namespace brevet_essai
}  // namespace
}  // namespace grd
