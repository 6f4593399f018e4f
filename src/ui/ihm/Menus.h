// Menus: items in a tree (caption, Tag, the ShortCut word, Visible,
// Enabled, Checked, radio groups by GroupIndex, a hint whose long part is
// shown as the application's hint while the item is hovered), a pop-up menu
// and a main menu whose top items become the menus of a menu bar. Setters
// do nothing on an unchanged value.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QMenuBar>
#include <QPointer>

#include "ui/ihm/Touches.h"

class QAction;
class QMenu;
class QWidget;

namespace grd::ihm {

class MenuItem {
 public:
  // Added as the last item of Parent when given.
  explicit MenuItem(MenuItem* Parent = nullptr, const std::string& Nom = {});
  ~MenuItem();
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  std::string Name;
  int Tag = 0;
  // Checking a radio item unchecks the radio items of the same group among
  // its siblings.
  bool RadioItem = false;
  int GroupIndex = 0;
  // "short|long": the long part (the whole text without "|") is the
  // application's hint while the item is hovered.
  std::string Hint;

  std::string Caption() const;
  void SetCaption(const std::string& Texte);
  Word ShortCut() const { return FShortCut; }
  void SetShortCut(Word Raccourci);
  bool Visible() const;
  void SetVisible(bool V);
  bool Enabled() const;
  void SetEnabled(bool E);
  bool Checked() const;
  void SetChecked(bool C);

  // Also offered in the lists' context menus.
  bool MenuContextuel = false;

  int Count() const { return static_cast<int>(FItems.size()); }
  // The position of a sub-item, -1 when it is not one.
  int IndexOf(const MenuItem* Enfant) const;
  // Moves a sub-item to that position (clamped to the sub-items).
  void Deplacer(MenuItem* Enfant, int Index);
  // Frees the sub-item at that position (nothing when there is none).
  void Supprimer(int Index);
  MenuItem* Items(int Index) const;
  MenuItem* Parent() const { return FParent; }
  // The item of that name in this tree (this one included); null when none.
  MenuItem* Trouver(const std::string& Nom);

  std::function<void(MenuItem* Sender)> OnClick;
  // OnClick, as a click of the user does.
  void Click();

  QAction* Action() const { return FAction; }
  // The item's submenu (made with its first child).
  QMenu* SousMenu() const { return FMenu.get(); }
  QMenu* CreerSousMenu();

  // The long part of a hint.
  static std::string PartieLongue(const std::string& Hint);

 private:
  void Ajouter(MenuItem* Enfant);
  MenuItem* FParent = nullptr;
  QAction* FAction = nullptr;  // owned
  std::unique_ptr<QMenu> FMenu;
  std::vector<std::unique_ptr<MenuItem>> FItems;
  Word FShortCut = 0;
};

class PopupMenu {
 public:
  PopupMenu();
  MenuItem Items;
  QMenu* Menu() const { return Items.SousMenu(); }
  // Shows the menu at a screen point without waiting.
  void Popup(int X, int Y);
};

class MainMenu {
 public:
  MainMenu();
  ~MainMenu();
  MenuItem Items;
  // The menu bar of the top items, made once as a child of Parent.
  QMenuBar* Barre(QWidget* Parent);

 private:
  QPointer<QMenuBar> FBarre;  // owned by its parent widget
};

}  // namespace grd::ihm
