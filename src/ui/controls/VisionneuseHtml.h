// A viewer of short formatted (HTML) texts without scroll bars, taking its
// background and default font from its parent.
#pragma once

#include <QTextBrowser>

#include <string>

#include "ui/controls/TypesControles.h"
#include "ui/ihm/Canevas.h"
#include "ui/ihm/Controle.h"

namespace grd::controls {

class TKVhtmlLite : public ihm::ControleQt<QTextBrowser> {
 public:
  explicit TKVhtmlLite(QWidget* Parent = nullptr);

  void ChargerTexte(const std::string& Html);

  // Always none, whatever is asked.
  TScrollStyle ScrollBars() const { return TScrollStyle::ssNone; }
  void SetScrollBars(TScrollStyle);

  // Follow the parent's colour and font when it changes.
  bool ParentColor = true;
  bool ParentFont = true;
  ihm::TColor DefBackground() const { return FFond; }
  void SetDefBackground(ihm::TColor C);
  std::string DefFontName() const { return FPolice.Name; }
  int DefFontSize() const { return FPolice.Size; }
  ihm::TColor DefFontColor() const { return FPolice.Color; }
  void SetDefFont(const std::string& Nom, int Taille, ihm::TColor Couleur);

 protected:
  void changeEvent(QEvent* E) override;

 private:
  void Appliquer();
  ihm::TColor FFond = ihm::clWindow;
  ihm::TPolice FPolice{"Arial", 0, 9, ihm::clBlack, 0, 0};
};

}  // namespace grd::controls
