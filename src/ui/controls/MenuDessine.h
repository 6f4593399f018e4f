// The program's popup menu with its own looks: a coloured side bar, a plain
// or horizontally graded background, a framed highlight for the selected
// item, bold centred title items (no click handler, no children), a flat
// window with rounded corners, and events through which a screen chooses
// the text, colour and style of each item. TMenuUtilitaires holds the
// drawing routines.
#pragma once

#include <QImage>

#include <functional>
#include <memory>
#include <string>

#include "ui/ihm/Canevas.h"
#include "ui/ihm/Menus.h"

class QMenu;
class QWidget;

namespace grd::controls {

class TKVPopupMenu;

namespace TMenuUtilitaires {
// Gives Item's submenu and its descendants' the menu's measuring and drawing.
void AttacherDessin(ihm::MenuItem* Item, TKVPopupMenu* Menu);
void RemplirRectangle(ihm::Canevas& C, const ihm::TRect& R, ihm::TColor Couleur);
void EncadrerRectangle(ihm::Canevas& C, const ihm::TRect& R, ihm::TColor Couleur);
// A line at mid-height beside the bar.
void TracerSeparateur(ihm::Canevas& C, const ihm::TRect& R, bool GaucheADroite, int LargeurBarre,
                      ihm::TColor Couleur);
// The desktop's menu font, in the menu text colour.
void PoliceMenuSysteme(ihm::TPolice& Police);
// Index of Item's last visible child; 0 with none or without Item.
int IndexDernierVisible(const ihm::MenuItem* Item);
}  // namespace TMenuUtilitaires

// The 13 × 13 check mark shown by a checked item without picture.
const QImage& ImageCoche();

enum class TMenuAnimation { maNone, maLeftToRight, maRightToLeft, maTopToBottom, maBottomToTop };

class TKVPopupMenu {
 public:
  TKVPopupMenu();
  ~TKVPopupMenu();
  TKVPopupMenu(const TKVPopupMenu&) = delete;
  TKVPopupMenu& operator=(const TKVPopupMenu&) = delete;

  ihm::PopupMenu& Menu() { return FMenu; }
  ihm::MenuItem& Items() { return FMenu.Items; }
  QMenu* Fenetre() const { return FMenu.Menu(); }

  // Always drawn by the menu itself.
  bool OwnerDraw() const { return true; }
  void SetOwnerDraw(bool) {}
  TMenuAnimation MenuAnimation() const { return TMenuAnimation::maNone; }
  void SetMenuAnimation(TMenuAnimation) {}

  int MenuItemHeight = 21;
  int SeparatorHeight = 21;
  int BarWidth = 20;
  ihm::TColor BarColor = ihm::clBtnFace;
  ihm::TColor Color = ihm::clGreen;
  ihm::TColor EndGradientColor = 0;
  ihm::TColor SeparatorColor = ihm::clBlue;
  ihm::TColor CheckedColor = ihm::clBlack;
  ihm::TColor SelectedBorderColor = ihm::clFuchsia;
  ihm::TColor SelectedColor = ihm::clRed;
  ihm::TColor SelectedFontColor = ihm::clWhite;
  ihm::TColor FontColor = ihm::clBlack;
  ihm::TColor BorderColor = ihm::clYellow;
  bool FlatMenu = true;
  std::string FontName = "Arial";
  int FontSize = 9;
  int FontCharset = 1;
  bool UseSystemFont = true;
  int RayonCourbure = 8;
  bool Degrade = true;
  bool PositionnementLikeBarMenu = false;
  ihm::TPolice FontMenuTitre{"Arial", 0, 8, ihm::clBlack, ihm::fsBold, 0};

  using TNotify = std::function<void(TKVPopupMenu* Sender)>;
  TNotify OnPopupClosed, OnInitBeforePopup;
  std::function<std::string(ihm::MenuItem* Item)> OnCustomText;
  std::function<ihm::TColor(ihm::MenuItem* Item)> OnCustomFontColorNonSelected;
  std::function<unsigned(ihm::MenuItem* Item)> OnCustomStyleColorNonSelected;

  // Shows the menu at the screen point and tracks it until it closes.
  void Popup(int X, int Y);

  // The size of an item (height, then width).
  void MesurerElement(ihm::MenuItem* Item, ihm::Canevas& C, int& Hauteur, int& Largeur);
  void DessinerElement(ihm::MenuItem* Item, ihm::Canevas& C, ihm::TRect R, bool Selected);
  // Places the open window and gives it its shape.
  void AjusterFenetre(QWidget* Fenetre);
  bool DroiteAGauche() const;
  // An item drawn as a centred bold title, never highlighted.
  static bool EstTitre(const ihm::MenuItem* Item);

 protected:
  virtual void SurFermeturePopup();

 public:
  // Implementation of the drawing hooks (the menu's own style).
  ihm::MenuItem* ElementDe(const QMenu* Fenetre, const QAction* Action) const;
  void Enregistrer(ihm::MenuItem* Item);

 private:
  class TStyle;
  class TSuivi;
  // Before the menu: its windows go first and never see a freed style.
  std::unique_ptr<TStyle> FStyle;
  std::unique_ptr<TSuivi> FSuivi;
  ihm::PopupMenu FMenu;
  bool FRepositionnement = false;
  int FPopupX = 0, FPopupY = 0;
};

}  // namespace grd::controls
