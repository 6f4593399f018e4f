#include "ui/ihm/Menus.h"

#include <QAction>

#include <algorithm>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "ui/ihm/Application.h"

namespace grd::ihm {

MenuItem::MenuItem(MenuItem* Parent, const std::string& Nom) : Name(Nom), FAction(new QAction()) {
  FAction->setObjectName(QString::fromStdString(Nom));
  QObject::connect(FAction, &QAction::triggered, [this] { Proteger(FAction, [&] { Click(); }); });
  QObject::connect(FAction, &QAction::hovered, [this] {
    if (Application::Existe()) App().DefinirHint(PartieLongue(Hint));
  });
  if (Parent) Parent->Ajouter(this);
}

MenuItem::~MenuItem() {
  FItems.clear();
  FMenu.reset();
  delete FAction;
}

void MenuItem::Ajouter(MenuItem* Enfant) {
  Enfant->FParent = this;
  FItems.emplace_back(Enfant);
  CreerSousMenu()->addAction(Enfant->FAction);
}

int MenuItem::IndexOf(const MenuItem* Enfant) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == Enfant) return static_cast<int>(i);
  return -1;
}

void MenuItem::Deplacer(MenuItem* Enfant, int Index) {
  const int Ancien = IndexOf(Enfant);
  if (Ancien < 0) return;
  std::unique_ptr<MenuItem> Garde = std::move(FItems[static_cast<std::size_t>(Ancien)]);
  FItems.erase(FItems.begin() + Ancien);
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, std::move(Garde));
  FMenu->removeAction(Enfant->FAction);
  QAction* Avant = Index + 1 < Count() ? FItems[static_cast<std::size_t>(Index) + 1]->FAction : nullptr;
  FMenu->insertAction(Avant, Enfant->FAction);
}

void MenuItem::Supprimer(int Index) {
  if (Index < 0 || Index >= Count()) return;
  FItems.erase(FItems.begin() + Index);
}

QMenu* MenuItem::CreerSousMenu() {
  if (!FMenu) {
    FMenu = std::make_unique<QMenu>();
    FAction->setMenu(FMenu.get());
  }
  return FMenu.get();
}

std::string MenuItem::Caption() const { return FAction->text().toStdString(); }

void MenuItem::SetCaption(const std::string& Texte) {
  const QString T = QString::fromStdString(Texte);
  if (T == FAction->text()) return;
  FAction->setText(T);
  if (FMenu) FMenu->setTitle(T);
}

void MenuItem::SetShortCut(Word Raccourci) {
  if (Raccourci == FShortCut) return;
  FShortCut = Raccourci;
  FAction->setShortcut(QKeySequence(QString::fromStdString(TexteRaccourci(Raccourci))));
}

bool MenuItem::Visible() const { return FAction->isVisible(); }
void MenuItem::SetVisible(bool V) {
  if (V != FAction->isVisible()) FAction->setVisible(V);
}

bool MenuItem::Enabled() const { return FAction->isEnabled(); }
void MenuItem::SetEnabled(bool E) {
  if (E != FAction->isEnabled()) FAction->setEnabled(E);
}

bool MenuItem::Checked() const { return FAction->isChecked(); }
void MenuItem::SetChecked(bool C) {
  if (C == FAction->isChecked()) return;
  if (!FAction->isCheckable()) FAction->setCheckable(true);
  FAction->setChecked(C);
  if (C && RadioItem && FParent)
    for (const auto& Autre : FParent->FItems)
      if (Autre.get() != this && Autre->RadioItem && Autre->GroupIndex == GroupIndex) Autre->SetChecked(false);
}

MenuItem* MenuItem::Items(int Index) const {
  return Index >= 0 && Index < Count() ? FItems[static_cast<std::size_t>(Index)].get() : nullptr;
}

MenuItem* MenuItem::Trouver(const std::string& Nom) {
  if (Name == Nom) return this;
  for (const auto& I : FItems)
    if (MenuItem* T = I->Trouver(Nom)) return T;
  return nullptr;
}

void MenuItem::Click() {
  if (OnClick) OnClick(this);
}

std::string MenuItem::PartieLongue(const std::string& Hint) {
  const std::size_t Barre = Hint.find('|');
  return Barre == std::string::npos ? Hint : Hint.substr(Barre + 1);
}

PopupMenu::PopupMenu() { Items.CreerSousMenu(); }

void PopupMenu::Popup(int X, int Y) { Menu()->popup(QPoint(X, Y)); }

MainMenu::MainMenu() = default;
MainMenu::~MainMenu() {
  // The bar goes with its parent; its actions belong to the items.
  if (FBarre) FBarre->clear();
}

QMenuBar* MainMenu::Barre(QWidget* Parent) {
  if (!FBarre) {
    FBarre = new QMenuBar(Parent);
    for (int i = 0; i < Items.Count(); ++i) FBarre->addAction(Items.Items(i)->Action());
  }
  return FBarre;
}

}  // namespace grd::ihm
