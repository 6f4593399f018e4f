#include "ui/controls/MenuDessine.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <unordered_map>

#include "ui/ihm/Touches.h"

namespace grd::controls {

namespace menu_detail {

std::string SansEsperluettes(std::string T) {
  T.erase(std::remove(T.begin(), T.end(), '&'), T.end());
  return T;
}

std::string TexteRaccourciElement(const ihm::MenuItem* Item) {
  return Item->ShortCut() ? ihm::TexteRaccourci(Item->ShortCut()) : std::string();
}

int IndexDans(const ihm::MenuItem* Item) {
  const ihm::MenuItem* P = Item->Parent();
  if (!P) return 0;
  for (int I = 0; I < P->Count(); ++I)
    if (P->Items(I) == Item) return I;
  return 0;
}

bool PremierVisible(const ihm::MenuItem* Item) {
  const ihm::MenuItem* P = Item->Parent();
  if (!P) return true;
  for (int I = 0; I < P->Count(); ++I)
    if (P->Items(I)->Visible()) return P->Items(I) == Item;
  return false;
}

// Greyed copy of a picture, for a disabled item.
QImage Grise(const QImage& I) {
  QImage G = I.convertToFormat(QImage::Format_ARGB32);
  for (int Y = 0; Y < G.height(); ++Y)
    for (int X = 0; X < G.width(); ++X) {
      const QColor C = G.pixelColor(X, Y);
      if (C.alpha() == 0) continue;
      const int Gr = 128 + qGray(C.rgb()) / 2;
      G.setPixelColor(X, Y, QColor(Gr, Gr, Gr, C.alpha()));
    }
  return G;
}

}  // namespace menu_detail

// The menu's windows are measured and painted by the menu itself: the
// toolkit's style asks it for every item.
class TKVPopupMenu::TStyle : public QProxyStyle {
 public:
  explicit TStyle(TKVPopupMenu* Menu) : FMenu(Menu) {}

  int pixelMetric(PixelMetric M, const QStyleOption* O, const QWidget* W) const override {
    switch (M) {
      case PM_MenuPanelWidth: return FMenu->FlatMenu ? 0 : 1;
      case PM_MenuHMargin:
      case PM_MenuVMargin:
      case PM_MenuDesktopFrameWidth: return 0;
      default: return QProxyStyle::pixelMetric(M, O, W);
    }
  }

  QSize sizeFromContents(ContentsType T, const QStyleOption* O, const QSize& S, const QWidget* W) const override {
    if (T != CT_MenuItem) return QProxyStyle::sizeFromContents(T, O, S, W);
    ihm::MenuItem* Item = ElementParTexte(qobject_cast<const QMenu*>(W), static_cast<const QStyleOptionMenuItem*>(O));
    if (!Item) return QProxyStyle::sizeFromContents(T, O, S, W);
    QImage Mesure(1, 1, QImage::Format_RGB32);
    ihm::Canevas C(&Mesure);
    int H = 0, L = 0;
    FMenu->MesurerElement(Item, C, H, L);
    return QSize(L, H);
  }

  void drawControl(ControlElement E, const QStyleOption* O, QPainter* P, const QWidget* W) const override {
    const auto* Fenetre = qobject_cast<const QMenu*>(W);
    if (E == CE_MenuItem && Fenetre) {
      ihm::MenuItem* Item = FMenu->ElementDe(Fenetre, Fenetre->actionAt(O->rect.center()));
      if (Item) {
        P->save();
        ihm::Canevas C(*P);
        FMenu->DessinerElement(Item, C, ihm::Rect(O->rect.left(), O->rect.top(), O->rect.right() + 1, O->rect.bottom() + 1),
                               (O->state & State_Selected) != 0);
        P->restore();
        return;
      }
    }
    if (E == CE_MenuEmptyArea && Fenetre) {
      P->fillRect(O->rect, ihm::VersQColor(FMenu->Degrade ? FMenu->EndGradientColor : FMenu->Color));
      return;
    }
    QProxyStyle::drawControl(E, O, P, W);
  }

  void drawPrimitive(PrimitiveElement E, const QStyleOption* O, QPainter* P, const QWidget* W) const override {
    if (E == PE_PanelMenu && qobject_cast<const QMenu*>(W)) {
      P->fillRect(O->rect, ihm::VersQColor(FMenu->Degrade ? FMenu->EndGradientColor : FMenu->Color));
      return;
    }
    if (E == PE_FrameMenu && FMenu->FlatMenu) return;
    QProxyStyle::drawPrimitive(E, O, P, W);
  }

 private:
  // While the toolkit measures, the item is known by its text only: the
  // first visible item of that text.
  ihm::MenuItem* ElementParTexte(const QMenu* Fenetre, const QStyleOptionMenuItem* O) const {
    if (!Fenetre || !O) return nullptr;
    const QString Texte = O->text.section(QLatin1Char('\t'), 0, 0);
    for (QAction* A : Fenetre->actions())
      if (A->isVisible() && A->text() == Texte) return FMenu->ElementDe(Fenetre, A);
    return nullptr;
  }

  TKVPopupMenu* FMenu;
};

// Adjusts each window of the menu as it opens.
class TKVPopupMenu::TSuivi : public QObject {
 public:
  explicit TSuivi(TKVPopupMenu* Menu) : FMenu(Menu) {}
  std::unordered_map<const QMenu*, ihm::MenuItem*> Fenetres;

 protected:
  bool eventFilter(QObject* O, QEvent* E) override {
    if (E->type() == QEvent::Show || E->type() == QEvent::Resize)
      if (auto* W = qobject_cast<QWidget*>(O)) FMenu->AjusterFenetre(W);
    return QObject::eventFilter(O, E);
  }

 private:
  TKVPopupMenu* FMenu;
};

namespace TMenuUtilitaires {

void AttacherDessin(ihm::MenuItem* Item, TKVPopupMenu* Menu) {
  if (!Item) return;
  Menu->Enregistrer(Item);
  for (int I = 0; I < Item->Count(); ++I) AttacherDessin(Item->Items(I), Menu);
}

void RemplirRectangle(ihm::Canevas& C, const ihm::TRect& R, ihm::TColor Couleur) {
  C.Brush.Color = Couleur;
  C.Brush.Style = ihm::TBrushStyle::bsSolid;
  C.FillRect(R);
}

void EncadrerRectangle(ihm::Canevas& C, const ihm::TRect& R, ihm::TColor Couleur) {
  C.Brush.Color = Couleur;
  C.Brush.Style = ihm::TBrushStyle::bsSolid;
  C.FrameRect(R);
}

void TracerSeparateur(ihm::Canevas& C, const ihm::TRect& R, bool GaucheADroite, int LargeurBarre,
                      ihm::TColor Couleur) {
  const int Y = (R.Top + R.Bottom) / 2;
  C.Pen.Color = Couleur;
  C.Pen.Width = 1;
  C.Pen.Style = ihm::TPenStyle::psSolid;
  if (GaucheADroite) {
    C.MoveTo(R.Left + LargeurBarre + 4, Y);
    C.LineTo(R.Right - 2, Y);
  } else {
    C.MoveTo(R.Left + 2, Y);
    C.LineTo(R.Right - LargeurBarre - 4, Y);
  }
}

void PoliceMenuSysteme(ihm::TPolice& Police) {
  const QFont F = QApplication::font("QMenu");
  Police.Name = F.family().toStdString();
  Police.Height = F.pixelSize() > 0 ? -F.pixelSize() : 0;
  Police.Size = F.pointSize() > 0 ? F.pointSize() : 9;
  Police.Style = F.bold() ? unsigned(ihm::fsBold) : 0u;
  Police.Color = ihm::clMenuText;
}

int IndexDernierVisible(const ihm::MenuItem* Item) {
  if (!Item) return 0;
  for (int I = Item->Count() - 1; I >= 0; --I)
    if (Item->Items(I)->Visible()) return I;
  return 0;
}

}  // namespace TMenuUtilitaires

const QImage& ImageCoche() {
  static const QImage Coche = [] {
    QImage I(13, 13, QImage::Format_ARGB32);
    I.fill(Qt::transparent);
    QPainter P(&I);
    P.setPen(QPen(Qt::black, 2));
    P.drawPolyline(QPolygon({QPoint(2, 6), QPoint(5, 9), QPoint(10, 3)}));
    return I;
  }();
  return Coche;
}

TKVPopupMenu::TKVPopupMenu() : FStyle(std::make_unique<TStyle>(this)), FSuivi(std::make_unique<TSuivi>(this)) {
  Enregistrer(&FMenu.Items);
}

TKVPopupMenu::~TKVPopupMenu() {
  for (auto& [Fenetre, Item] : FSuivi->Fenetres) {
    auto* W = const_cast<QMenu*>(Fenetre);
    W->removeEventFilter(FSuivi.get());
    W->setStyle(nullptr);
  }
}

void TKVPopupMenu::Enregistrer(ihm::MenuItem* Item) {
  QMenu* Fenetre = Item->SousMenu();
  if (!Fenetre || FSuivi->Fenetres.count(Fenetre)) return;
  FSuivi->Fenetres[Fenetre] = Item;
  Fenetre->setStyle(FStyle.get());
  Fenetre->installEventFilter(FSuivi.get());
  // Without the system's frame when flat: the menu draws its own outline.
  if (FlatMenu) Fenetre->setWindowFlag(Qt::FramelessWindowHint, true);
}

ihm::MenuItem* TKVPopupMenu::ElementDe(const QMenu* Fenetre, const QAction* Action) const {
  if (!Action) return nullptr;
  const auto I = FSuivi->Fenetres.find(Fenetre);
  if (I == FSuivi->Fenetres.end()) return nullptr;
  for (int N = 0; N < I->second->Count(); ++N)
    if (I->second->Items(N)->Action() == Action) return I->second->Items(N);
  return nullptr;
}

bool TKVPopupMenu::EstTitre(const ihm::MenuItem* Item) {
  return !Item->OnClick && Item->Caption() != "-" && Item->Count() == 0;
}

bool TKVPopupMenu::DroiteAGauche() const {
  return Fenetre()->layoutDirection() == Qt::RightToLeft && QLocale::system().textDirection() == Qt::RightToLeft;
}

void TKVPopupMenu::MesurerElement(ihm::MenuItem* Item, ihm::Canevas& C, int& Hauteur, int& Largeur) {
  Hauteur = Item->Caption() == "-" ? SeparatorHeight : MenuItemHeight;
  if (menu_detail::PremierVisible(Item)) Hauteur += 4;
  if (EstTitre(Item))
    C.Font = FontMenuTitre;
  else if (UseSystemFont)
    TMenuUtilitaires::PoliceMenuSysteme(C.Font);
  else
    C.Font = ihm::TPolice{FontName, 0, FontSize, FontColor, 0, 0};
  Largeur = C.TextWidth(Item->Caption()) + C.TextWidth(menu_detail::TexteRaccourciElement(Item)) + BarWidth + 20;
  // Children added since get the menu's drawing too.
  TMenuUtilitaires::AttacherDessin(Item, this);
}

void TKVPopupMenu::DessinerElement(ihm::MenuItem* Item, ihm::Canevas& C, ihm::TRect R, bool Selected) {
  const bool GaucheADroite = !DroiteAGauche();
  const bool Titre = EstTitre(Item);
  const int B = BarWidth;
  const ihm::TRect Barre = GaucheADroite ? ihm::Rect(R.Left, R.Top, R.Left + B, R.Bottom)
                                         : ihm::Rect(R.Right - B, R.Top, R.Right, R.Bottom);
  const ihm::TRect Reste = GaucheADroite ? ihm::Rect(R.Left + B, R.Top, R.Right, R.Bottom)
                                         : ihm::Rect(R.Left, R.Top, R.Right - B, R.Bottom);
  const bool Premier = menu_detail::PremierVisible(Item);
  if (Premier && Degrade) C.GradientFill(R, Color, EndGradientColor, false);
  ihm::TRect Contenu = R;
  if (Premier) Contenu.Top += 4;
  if (Item->Caption() == "-") {
    if (B > 0) TMenuUtilitaires::RemplirRectangle(C, Barre, BarColor);
    if (Degrade)
      C.GradientFill(R, Color, EndGradientColor, false);
    else
      TMenuUtilitaires::RemplirRectangle(C, Reste, Color);
    TMenuUtilitaires::TracerSeparateur(C, Contenu, GaucheADroite, B, SeparatorColor);
    return;
  }
  const bool Actif = Item->Enabled();
  const bool Surligne = Selected && Actif && !Titre;
  if (Surligne) {
    TMenuUtilitaires::RemplirRectangle(C, R, SelectedColor);
    TMenuUtilitaires::EncadrerRectangle(C, R, SelectedBorderColor);
  } else {
    if (B > 0) TMenuUtilitaires::RemplirRectangle(C, Barre, BarColor);
    if (Degrade)
      C.GradientFill(R, Color, EndGradientColor, false);
    else
      TMenuUtilitaires::RemplirRectangle(C, Reste, Color);
  }
  std::string Texte = OnCustomText ? OnCustomText(Item) : Item->Caption();
  if (Titre)
    C.Font = FontMenuTitre;
  else if (UseSystemFont)
    TMenuUtilitaires::PoliceMenuSysteme(C.Font);
  else
    C.Font = ihm::TPolice{FontName, 0, FontSize, FontColor, 0, 0};
  C.Brush.Style = ihm::TBrushStyle::bsClear;
  unsigned Format = ihm::DT_SINGLELINE | ihm::DT_VCENTER;
  ihm::TRect RT;
  if (Titre) {
    Texte = menu_detail::SansEsperluettes(Texte);
    Format |= ihm::DT_CENTER;
    RT = Contenu;
  } else {
    C.Font.Color = !Actif ? ihm::clGray
                   : Selected ? SelectedFontColor
                   : OnCustomFontColorNonSelected ? OnCustomFontColorNonSelected(Item)
                                                  : FontColor;
    if (!Selected && OnCustomStyleColorNonSelected) C.Font.Style |= OnCustomStyleColorNonSelected(Item);
    RT = GaucheADroite ? ihm::Rect(Contenu.Left + B + 4, Contenu.Top, Contenu.Right, Contenu.Bottom)
                       : ihm::Rect(Contenu.Left, Contenu.Top + 4, Contenu.Right - B, Contenu.Bottom);
    Format |= GaucheADroite ? ihm::DT_LEFT : ihm::DT_RIGHT;
  }
  C.DrawText(Texte, RT, Format);
  const std::string Raccourci = menu_detail::TexteRaccourciElement(Item);
  if (!Titre && !Raccourci.empty()) {
    const int W = C.TextWidth(Raccourci);
    ihm::TRect RR = GaucheADroite ? ihm::Rect(Contenu.Right - W - 16, Contenu.Top, Contenu.Right, Contenu.Bottom)
                                  : ihm::Rect(Contenu.Left + 16, Contenu.Top, Contenu.Right, Contenu.Bottom);
    C.DrawText(Raccourci, RR, Format);
  }
  // Items carry no picture: a checked one shows the check mark.
  if (!Titre && Item->Checked()) {
    const int X = GaucheADroite ? Contenu.Left + 4 : Contenu.Right - 20;
    C.Draw(X, Contenu.Top + 3, Actif ? ImageCoche() : menu_detail::Grise(ImageCoche()));
  }
}

void TKVPopupMenu::AjusterFenetre(QWidget* Fenetre) {
  if (FRepositionnement && PositionnementLikeBarMenu) {
    FRepositionnement = false;
    QScreen* Ecran = QGuiApplication::screenAt(QPoint(FPopupX, FPopupY));
    if (!Ecran) Ecran = QGuiApplication::primaryScreen();
    if (Ecran) {
      const QRect Moniteur = Ecran->geometry();
      int X = Fenetre->x();
      if (!DroiteAGauche() && X + Fenetre->width() > Moniteur.right() + 1) X = Moniteur.right() + 1 - Fenetre->width();
      if (DroiteAGauche() && X < Moniteur.left()) X = Moniteur.left();
      Fenetre->move(X, FPopupY);
    }
  }
  const int R = RayonCourbure;
  if (FlatMenu && R > 0) {
    // Rounded corners, but the top-left one stays square.
    QPainterPath Chemin;
    Chemin.addRoundedRect(QRectF(0, 0, Fenetre->width() + 1, Fenetre->height() + 1), R, R);
    QPainterPath Coin;
    Coin.addRect(0, 0, R, R);
    Fenetre->setMask(QRegion(Chemin.united(Coin).toFillPolygon().toPolygon()));
  } else if (PositionnementLikeBarMenu) {
    Fenetre->setMask(QRegion(0, 0, Fenetre->width(), Fenetre->height()));
  } else {
    Fenetre->clearMask();
  }
}

void TKVPopupMenu::Popup(int X, int Y) {
  QMenu* M = Fenetre();
  if (!M) return;
  if (OnInitBeforePopup) OnInitBeforePopup(this);
  TMenuUtilitaires::AttacherDessin(&FMenu.Items, this);
  for (auto& [W, Item] : FSuivi->Fenetres) {
    auto* Fen = const_cast<QMenu*>(W);
    QPalette P = Fen->palette();
    P.setColor(QPalette::Window, ihm::VersQColor(Degrade ? EndGradientColor : Color));
    Fen->setPalette(P);
    Fen->setWindowFlag(Qt::FramelessWindowHint, FlatMenu);
  }
  FRepositionnement = true;
  FPopupX = X;
  FPopupY = Y;
  const bool Animation = QApplication::isEffectEnabled(Qt::UI_AnimateMenu);
  if (Animation) QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
  const auto Fin = [&] {
    for (auto& [W, Item] : FSuivi->Fenetres) const_cast<QMenu*>(W)->setPalette(QPalette());
    if (Animation) QApplication::setEffectEnabled(Qt::UI_AnimateMenu, true);
  };
  // The cleanup runs also when the tracking raises.
  try {
    M->exec(QPoint(X, Y));
  } catch (...) {
    Fin();
    SurFermeturePopup();
    throw;
  }
  Fin();
  SurFermeturePopup();
}

void TKVPopupMenu::SurFermeturePopup() {
  if (OnPopupClosed) OnPopupClosed(this);
}

}  // namespace grd::controls
