// The class combo box of the screens and the remembered class and list.
#include <gtest/gtest.h>

#include "ClassesEssai.h"
#include "tables/structure/OperationsClasses.h"
#include "tables/structure/OperationsClassesSelection.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace operations_classes_selection_essai {

using classes_essai::BaseClasses;

class ComboEssai : public IComboClasses {
 public:
  std::vector<std::string> Elements;
  Integer Indice = -1;
  void Vider() override { Elements.clear(), Indice = -1; }
  void AjouterElement(const std::string& Texte) override { Elements.push_back(Texte); }
  Integer ItemIndex() const override { return Indice; }
  void SetItemIndex(Integer I) override { Indice = I; }
};

class SelectionClasses : public BaseClasses {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    BaseClasses::SetUp();
    Niveaux->CreerArticlesParDefaut();
    Classes->CreerArticlesParDefaut();
    Modele = Reference(Maquettes.get(), 21, "Modèle");
    OublierClassesMemorisees();
  }
  void TearDown() override {
    OublierClassesMemorisees();
    BaseClasses::TearDown();
  }
  Cardinal Classe(const char* Nom) {
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Nom.SetValeur(Nom);
    C.NumeroNiveau = TNiveau::NiveauPredefini(1);
    C.NumeroMaquetteReleve = Modele;
    Cardinal n = 0;
    Classes->CreerArticle(&C, n);
    return n;
  }
  Cardinal Modele = 0;
};

TEST_F(SelectionClasses, ComboEtClassesMemorisees) {
  const Cardinal C = Classe("C"), A = Classe("A"), B = Classe("B");
  DefinirExtraitClasse(B, false);  // visible, not extracted: listed after the extracted ones
  ComboEssai Combo;
  Combo.Elements = {"ancien"};
  RemplirComboClasses(Combo, {C}, true);
  ASSERT_EQ(Combo.Elements.size(), 4u);
  EXPECT_EQ(Combo.Elements[0], "Toutes");
  EXPECT_EQ(std::vector<std::string>(Combo.Elements.begin() + 1, Combo.Elements.end()),
            (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_EQ(Combo.Indice, 2);  // "all", A, C
  RemplirComboClasses(Combo, {C}, false);
  EXPECT_EQ(Combo.Elements, (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_EQ(Combo.Indice, 1);
  for (const auto& Selection : {std::vector<Cardinal>{B}, std::vector<Cardinal>{A, C}, std::vector<Cardinal>{}}) {
    RemplirComboClasses(Combo, Selection, false);
    EXPECT_EQ(Combo.Indice, 0);
  }

  // Reading the combo back.
  std::vector<Cardinal> L;
  Combo.Indice = 0;
  ClassesDuCombo(Combo, L, true);
  EXPECT_EQ(L, (std::vector<Cardinal>{A, C}));
  EXPECT_EQ(ClasseMemorisee(), 0u);
  Combo.Indice = 2;
  ClassesDuCombo(Combo, L, true);
  EXPECT_EQ(L, std::vector<Cardinal>{C});
  EXPECT_EQ(ClasseMemorisee(), C);
  Combo.Indice = 0;
  ClassesDuCombo(Combo, L, false);
  EXPECT_EQ(L, std::vector<Cardinal>{A});

  // The remembered class, while it exists.
  ClasseMemorisee() = C;
  ClassesSelectionnees(L);
  EXPECT_EQ(L, std::vector<Cardinal>{C});
  EXPECT_EQ(XiNumeroCourant(TNetClasse::Courant()), C);
  ClasseMemorisee() = 99;
  ClassesSelectionnees(L);
  EXPECT_EQ(L, (std::vector<Cardinal>{A, C}));

  // The remembered list is taken once, then kept.
  ClassesSelectionneesMemorisees(L);
  EXPECT_EQ(L, (std::vector<Cardinal>{A, C}));
  DefinirExtraitClasse(B, true);
  ClassesSelectionneesMemorisees(L);
  EXPECT_EQ(L, (std::vector<Cardinal>{A, C}));
  ListeClassesMemorisee().clear();
  ClassesSelectionneesMemorisees(L);
  EXPECT_EQ(L, (std::vector<Cardinal>{A, B, C}));
}

}  // namespace operations_classes_selection_essai
}  // namespace
}  // namespace grd
