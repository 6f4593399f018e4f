// The numeric edit: a one-line field that always shows a number with a fixed
// number of decimals and is edited in overtype fashion, so that its text
// never loses its shape: deleting a decimal shifts the following ones and
// appends a 0, deleting the only whole digit leaves a 0, the separator cannot
// be deleted. It is the base of the in-place duration, mark and coefficient
// fields, which reuse its deletions and its placing over a rectangle.
#pragma once

#include <QLineEdit>

#include <string>

#include "ui/ihm/Controle.h"
#include "ui/ihm/Controles.h"

namespace grd::controls {

class TTmxEdit : public ihm::ControleQt<QLineEdit> {
 public:
  using TNotifyEvent = ihm::Controle::TNotifyEvent;

  explicit TTmxEdit(QWidget* Parent = nullptr);

  ihm::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(ihm::TAlignment A);
  int Decimals() const { return FDecimals; }
  // Kept within 0..9.
  void SetDecimals(int N);
  double MinValue() const { return FMinValue; }
  double MaxValue() const { return FMaxValue; }
  void SetMinValue(double V) { FMinValue = V; }
  void SetMaxValue(double V) { FMaxValue = V; }
  // "0" without decimals, else "0." and one "0" per decimal.
  const std::string& Masque() const { return FMasque; }

  // The text read as a number (EConvertError for an empty or non-numeric
  // text); writing formats the value with the mask.
  double Value() const;
  void SetValue(double V);

  std::string Text() const { return text().toStdString(); }
  void SetText(const std::string& T);
  // Caret and selection in UTF-16 units.
  int SelStart() const;
  int SelLength() const;
  void SetSelStart(int P);
  void SetSelLength(int N);

  bool AutoSelect = true;
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool R) { setReadOnly(R); }
  // 0 = no limit.
  void SetMaxLength(int N) { setMaxLength(N > 0 ? N : 32767); }
  // A border or none.
  void SetBordure(bool AvecBord);

  // Fired when the value left in the field is outside [MinValue, MaxValue]
  // (equal bounds: no check).
  TNotifyEvent OnInvalidEntry;
  TNotifyEvent OnChange;

  // Rebuilds the mask from Decimals and rewrites the text with it.
  void MettreAJourMasque();
  // Removes the character before the caret (VK_BACK) or after it (VK_DELETE)
  // keeping the text's shape.
  virtual void EffacerCaractere(ihm::Word Touche);
  // Removes the selection, leaving zeros in the place of selected decimals.
  void SupprimerSelection();
  void SignalerSaisieInvalide();
  static bool CaractereDans(char16_t C, const std::u16string& S);

  // Lays the edit over a rectangle of its parent (an empty one hides it) and
  // gives it the focus; Afficher = Placer(Rect, true).
  void Placer(const ihm::TRect& Rect, bool Forcer);
  void Afficher(const ihm::TRect& Rect) { Placer(Rect, true); }

  // The clipboard: cut copies then removes the selection; paste types the
  // clipboard's characters one by one, under the key rules.
  void Couper();
  void Coller();

  // The exit check (run when the focus leaves for another control).
  virtual void VerifierSortie();

  bool SurToucheDialogue(ihm::Word& Key, ihm::TShiftState Shift) override;
  void KeyDown(ihm::Word& Key, ihm::TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  void SurEntree() override;
  void SurSortie() override;

 protected:
  // Sends a character through the key-press rules and, when they leave it,
  // types it (as the platform would).
  void TaperCaractere(char16_t C);

 private:
  void Modifie();
  ihm::TAlignment FAlignment = ihm::TAlignment::taRightJustify;
  int FDecimals = 2;
  double FMinValue = 0;
  double FMaxValue = 0;
  std::string FMasque = "0.00";
};

// The locale's decimal separator as one UTF-16 unit.
char16_t SeparateurDecimalSaisie();

}  // namespace grd::controls
