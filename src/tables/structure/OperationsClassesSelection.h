// The class selection of the screens: filling a class combo box, reading
// the classes it designates, and the program-wide remembered class and
// lists (the remembered class, the remembered list, and the classes in the
// order the user picked them on the class-list screens, which the result
// graphs read). The combo box is seen through IComboClasses, so that this
// layer stays without widgets; the screens adapt their control to it.
//
// Threads: the GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

namespace grd {

// What the routines use of a combo box: its items and the selected item
// (-1: none).
class IComboClasses {
 public:
  virtual ~IComboClasses() = default;
  virtual void Vider() = 0;
  virtual void AjouterElement(const std::string& Texte) = 0;
  virtual Integer ItemIndex() const = 0;
  virtual void SetItemIndex(Integer Indice) = 0;
};

// (*) The items: with AvecToutes first "GrdAffGrilleAbsRetEleveToutes"
// translated, then the named visible classes in key-3 order. When Selection
// holds one class and more than one class is extracted, that class's item
// (item 0 when it is not extracted); otherwise item 0.
void RemplirComboClasses(IComboClasses& Combo, const std::vector<Cardinal>& Selection, bool AvecToutes);
// AvecTous and item 0 (or none): every extracted class, and no class
// remembered; otherwise the class of the item, which is remembered.
void ClassesDuCombo(const IComboClasses& Combo, std::vector<Cardinal>& Liste, bool AvecTous);
// The remembered class (made current) when it exists; otherwise every
// extracted class, the cursor on the first class of key 2.
void ClassesSelectionnees(std::vector<Cardinal>& Liste);
// The remembered list when not empty; otherwise every extracted class,
// which becomes the remembered list.
void ClassesSelectionneesMemorisees(std::vector<Cardinal>& Liste);

// The program-wide remembered class (0: none) and lists.
Cardinal& ClasseMemorisee();
std::vector<Cardinal>& ListeClassesMemorisee();
std::vector<Cardinal>& ClassesDansLOrdreChoisi();
// Back to the start-up state: no class, both lists empty.
void OublierClassesMemorisees();

}  // namespace grd
