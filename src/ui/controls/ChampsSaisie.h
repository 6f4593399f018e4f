// The in-place entry fields of the entry routines (Saisies.h): each ends the
// local loop by setting EtatSaisie from its keys and from the loss of the
// focus.
#pragma once

#include <QLineEdit>

#include <string>

#include "ui/controls/Saisies.h"
#include "ui/ihm/Controle.h"

namespace grd::controls {

// What the one-line fields share: the Obligatoire rule, the end-of-entry
// procedure, the key that ended the entry, the placing over a rectangle.
class TChampsSaisieLigne : public ihm::ControleQt<QLineEdit> {
 public:
  explicit TChampsSaisieLigne(QWidget* Parent);

  bool Obligatoire = false;
  TFinSaisieFunc FinSaisie = nullptr;
  TypeToucheDeValidation Validation = tvAucune;
  bool AutoSelect = false;

  std::string Text() const { return text().toStdString(); }
  void SetText(const std::string& T) { setText(QString::fromStdString(T)); }
  void SetMaxLength(int N) { setMaxLength(N > 0 ? N : 32767); }
  bool Vide() const { return text().isEmpty(); }

  // Called by the list when the user clicks elsewhere in it.
  void Terminer(bool Valider);

  // An empty rectangle hides the field; otherwise it covers the rectangle
  // (one pixel narrower and lower), its text 2 pixels in, and takes the focus.
  void Placer(const ihm::TRect& Rect, bool Forcer);
  void Afficher(const ihm::TRect& Rect) { Placer(Rect, true); }

  bool SurToucheDialogue(ihm::Word& Key, ihm::TShiftState Shift) override;
  void KeyDown(ihm::Word& Key, ihm::TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  void SurSortie() override;
  void SurPerteFocus(int Raison) override;
  void SurEntree() override;

 protected:
  // What leaving with an empty state does.
  virtual void Quitter();
};

class TChampsSaisieSimple : public TChampsSaisieLigne {
 public:
  explicit TChampsSaisieSimple(QWidget* Parent, bool AvecBord = false);
};

class TChampsSaisieNumerique : public TChampsSaisieLigne {
 public:
  TChampsSaisieNumerique(QWidget* Parent, int TypeDonnee, const std::string& Masque, bool AvecNegatif);
  bool AvecNegatif = false;
  int TypeDonnee = nftReal;
  void KeyPress(char16_t& Key) override;

 private:
  bool FDecimal = true;
};

// The local entry loop: runs the window events one at a time until
// EtatSaisie is set; false when the field disappeared meanwhile (or the
// application ends), the state then holding esAnnulee.
bool AttendreFinSaisie(QWidget* Champ);

// While it lives, an exception raised by a handler adds esErreur to the
// state and is then shown as usual; the previous handler comes back after.
class TGardeExceptionSaisie {
 public:
  TGardeExceptionSaisie();
  ~TGardeExceptionSaisie();
  TGardeExceptionSaisie(const TGardeExceptionSaisie&) = delete;
  TGardeExceptionSaisie& operator=(const TGardeExceptionSaisie&) = delete;

 private:
  struct TEtat;
  TEtat* F;
};

}  // namespace grd::controls
