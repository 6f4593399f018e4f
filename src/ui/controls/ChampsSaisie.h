// The in-place entry fields of the entry routines (Saisies.h): each ends the
// local loop by setting EtatSaisie from its keys and from the loss of the
// focus.
#pragma once

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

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
  ~TChampsSaisieNumerique() override;
  bool AvecNegatif = false;
  int TypeDonnee = nftReal;
  void KeyPress(char16_t& Key) override;

  // Up and down buttons beside the field (on the same parent, freed with the
  // field): one more, one less.
  void CreerSpinner();
  QWidget* Spinner() const { return FSpinner; }
  // Adds Pas to the number shown (0 when the text is not a number).
  void Incrementer(int Pas);
  // Narrows the field for its spinner and places the spinner at its right.
  void PlacerSpinner();

 private:
  bool FDecimal = true;
  QWidget* FSpinner = nullptr;
};

// A one-line field with a picture (the text's length limited by it).
class TChampsSaisieImage : public TChampsSaisieLigne {
 public:
  explicit TChampsSaisieImage(QWidget* Parent);

 protected:
  void SurSortie() override;
};

// The memo: several lines; Enter ends the entry as its procedure and
// EntreeValide say, Shift+Enter makes a new line.
class TChampsSaisieTexte : public ihm::ControleQt<QPlainTextEdit> {
 public:
  explicit TChampsSaisieTexte(QWidget* Parent);

  bool Obligatoire = false;
  bool ValiderEnSortant = false;
  bool EntreeValide = true;
  bool WantReturns = true;
  int LongueurMax = 0;  // UTF-16 units, 0 = no limit
  TFinSaisieFunc FinSaisie = nullptr;
  TypeToucheDeValidation Validation = tvAucune;

  // Lines separated by CR LF, as the program stores them.
  std::string Text() const;
  void SetText(const std::string& T);
  bool Vide() const { return toPlainText().isEmpty(); }

  bool SurToucheDialogue(ihm::Word& Key, ihm::TShiftState Shift) override;
  void KeyDown(ihm::Word& Key, ihm::TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  void SurSortie() override;
  void SurPerteFocus(int Raison) override;

 private:
  bool FMaj = false;
};

// The date picker, with a drop-down calendar or up-down buttons.
class TChampsSaisieDate : public ihm::ControleQt<QDateEdit> {
 public:
  explicit TChampsSaisieDate(QWidget* Parent);

  bool Obligatoire = false;
  TFinSaisieFunc FinSaisie = nullptr;
  TypeToucheDeValidation Validation = tvAucune;

  // 0 = empty.
  TDateTime Date() const;
  void SetDate(TDateTime D);
  void SetDateMin(TDateTime D);
  void SetDateMax(TDateTime D);
  void SetAvecCalendrier(bool A);
  // The calendar dropped down, if any.
  QWidget* Calendrier() const;
  // Closed up after a day was chosen.
  void FermetureCalendrier();

  bool SurToucheDialogue(ihm::Word& Key, ihm::TShiftState Shift) override;
  void KeyDown(ihm::Word& Key, ihm::TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  void SurSortie() override;
  void SurPerteFocus(int Raison) override;

 private:
  void Quitter();
  bool FVide = false;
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
