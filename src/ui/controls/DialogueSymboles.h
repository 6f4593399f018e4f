// A small window on top of the program with one button per special
// character of a language, handing each clicked character to the screen
// that typed the text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/ihm/Controles.h"
#include "ui/ihm/Fiche.h"

namespace grd::controls {

enum class TDialogCharSet { dcsSpanish, dcsGerman, dtsItalian };

class TSymbolDialog : public ihm::Fiche {
 public:
  explicit TSymbolDialog(QWidget* Proprietaire = nullptr);

  TDialogCharSet CurrentCharSet() const { return FCharSet; }
  void SetCurrentCharSet(TDialogCharSet C);
  int ButtonsPerLine() const { return FParLigne; }
  void SetButtonsPerLine(int N);
  // The clicked character (UTF-8).
  std::function<void(const std::string& Symbole)> SurSymbole;

  const std::vector<ihm::Button*>& Boutons() const { return FBoutons; }
  ihm::Label* lblLanguage = nullptr;
  ihm::ComboBox* cbbSelCharSet = nullptr;
  ihm::Button* btnFermer = nullptr;

 private:
  void ChargerSymboles();
  void DisposerBoutons();
  TDialogCharSet FCharSet = TDialogCharSet::dcsSpanish;
  int FParLigne = 8;
  std::vector<ihm::Button*> FBoutons;
};

}  // namespace grd::controls
