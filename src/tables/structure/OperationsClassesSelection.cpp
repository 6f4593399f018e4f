#include "tables/structure/OperationsClassesSelection.h"

#include "engine/CommandesModification.h"
#include "tables/structure/Classe.h"
#include "tables/structure/OperationsClasses.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace operations_classes_selection_detail {

struct TMemoire {
  Cardinal Classe = 0;
  std::vector<Cardinal> Liste;
  std::vector<Cardinal> OrdreChoisi;
};

TMemoire& Memoire() {
  static TMemoire M;
  return M;
}

// The key-3 position of a class (0 when absent).
Cardinal PositionCle3(Cardinal Numero) {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X) return 0;
  TypeClasse C;
  const Cardinal Nombre = XiNombreArticles(X);
  for (Cardinal p = 1; p <= Nombre; ++p)
    if (XiLireALaPosition(X, 3, p, &C) == Numero) return p;
  return 0;
}

// Every extracted class (Ident above 1), in key-3 order.
std::vector<Cardinal> Extraites() {
  std::vector<Cardinal> L;
  ListeClassesExtraites(L);
  std::vector<Cardinal> R;
  for (Cardinal n : L)
    if (IdentClasse(n) > 1) R.push_back(n);
  return R;
}

}  // namespace operations_classes_selection_detail
}  // namespace

Cardinal& ClasseMemorisee() { return operations_classes_selection_detail::Memoire().Classe; }
std::vector<Cardinal>& ListeClassesMemorisee() { return operations_classes_selection_detail::Memoire().Liste; }
std::vector<Cardinal>& ClassesDansLOrdreChoisi() { return operations_classes_selection_detail::Memoire().OrdreChoisi; }
void OublierClassesMemorisees() { operations_classes_selection_detail::Memoire() = {}; }

void RemplirComboClasses(IComboClasses& Combo, const std::vector<Cardinal>& Selection, bool AvecToutes) {
  TNetClasse::TCurseurGarde Garde;
  Combo.Vider();
  if (AvecToutes) Combo.AjouterElement(TraduireCle("GrdAffGrilleAbsRetEleveToutes"));
  ParcourirClassesVisibles([&] {
    const std::string Nom = NomClasseCourante();
    if (!Nom.empty()) Combo.AjouterElement(Nom);
    return false;
  });
  Integer Item = 0;
  if (Selection.size() == 1 && NombreClassesExtraites() > 1) {
    TypeClasse C;
    if (TNetClasse::Lire(Selection.front(), C) && C.Visible && C.Extrait) {
      const Integer Position =
          static_cast<Integer>(operations_classes_selection_detail::PositionCle3(Selection.front()));
      Item = Position - (AvecToutes ? 1 : 2);
      if (Item < 0) Item = 0;
    }
  }
  Combo.SetItemIndex(Item);
}

void ClassesDuCombo(const IComboClasses& Combo, std::vector<Cardinal>& Liste, bool AvecTous) {
  const Integer Item = Combo.ItemIndex();
  if (AvecTous && Item <= 0) {
    Liste = operations_classes_selection_detail::Extraites();
    ClasseMemorisee() = 0;
    return;
  }
  Liste.clear();
  ClasseMemorisee() = 0;
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X || Item < 0) return;
  TypeClasse C;
  const Cardinal n = XiLireALaPosition(X, 3, static_cast<Cardinal>(Item + (AvecTous ? 1 : 2)), &C);
  if (!n) return;
  Liste.push_back(n);
  ClasseMemorisee() = n;
}

void ClassesSelectionnees(std::vector<Cardinal>& Liste) {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  const Cardinal Memo = ClasseMemorisee();
  if (X && Memo && TNetClasse::Existe(Memo)) {
    Liste = {Memo};
    XiAllerANumero(X, Memo);
    return;
  }
  Liste = operations_classes_selection_detail::Extraites();
  if (X) XiPremier(X, 2);
}

void ClassesSelectionneesMemorisees(std::vector<Cardinal>& Liste) {
  std::vector<Cardinal>& Memo = ListeClassesMemorisee();
  if (Memo.empty()) Memo = operations_classes_selection_detail::Extraites();
  Liste = Memo;
}

}  // namespace grd
