#include "ui/ihm/Controle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <exception>

#include "ui/ihm/Application.h"
#include "ui/ihm/Canevas.h"
#include "ui/ihm/Fiche.h"

namespace grd::ihm {
namespace {
namespace controle_detail {

TShiftState Etat(Qt::KeyboardModifiers M, Qt::MouseButtons B) {
  TShiftState S = 0;
  if (M & Qt::ShiftModifier) S |= ssShift;
  if (M & Qt::ControlModifier) S |= ssCtrl;
  if (M & Qt::AltModifier) S |= ssAlt;
  if (B & Qt::LeftButton) S |= ssLeft;
  if (B & Qt::RightButton) S |= ssRight;
  if (B & Qt::MiddleButton) S |= ssMiddle;
  return S;
}

TMouseButton Bouton(Qt::MouseButton B) {
  switch (B) {
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return TMouseButton::mbLeft;
  }
}

}  // namespace controle_detail
}  // namespace

Controle::Controle(QWidget* Soi) : FSoi(Soi) {}

Fiche* Controle::FicheParente() const {
  for (QWidget* W = FSoi; W; W = W->parentWidget())
    if (auto* F = dynamic_cast<Fiche*>(W)) return F;
  return nullptr;
}

TRect Controle::ClientRect() const {
  const QRect R = FSoi->contentsRect();
  return Bounds(R.x(), R.y(), R.width(), R.height());
}

void Controle::NoterOrigine() {
  FOrigine = BoundsRect();
  if (QWidget* P = FSoi->parentWidget()) {
    const QRect R = P->contentsRect();
    FLargeurParentOrigine = R.width();
    FHauteurParentOrigine = R.height();
  }
}

void Controle::SetBounds(int L, int T, int W, int H) {
  const bool Taille = W != Width() || H != Height();
  if (L != Left() || T != Top() || Taille) FSoi->setGeometry(L, T, W, H);
  // A hidden widget hears of its new size only when shown: its children are
  // laid out now all the same.
  if (Taille) Realigner();
  if (!FEnRealignement) {
    NoterOrigine();
    if (FAlign != TAlign::alNone)
      if (auto* P = dynamic_cast<Controle*>(FSoi->parentWidget())) P->Realigner();
  }
}

void Controle::SetAlign(TAlign A) {
  if (A == FAlign) return;
  FAlign = A;
  if (auto* P = dynamic_cast<Controle*>(FSoi->parentWidget())) P->Realigner();
}

void Controle::SetAnchors(unsigned A) {
  if (A == FAnchors) return;
  FAnchors = A;
  NoterOrigine();
}

void Controle::SetVisible(bool V) {
  if (V == Visible()) return;
  FSoi->setVisible(V);
  if (auto* P = dynamic_cast<Controle*>(FSoi->parentWidget())) P->Realigner();
}

void Controle::SetColor(TColor C) {
  if (C == FColor) return;
  FColor = C;
  QPalette Pal = FSoi->palette();
  Pal.setColor(FSoi->backgroundRole(), VersQColor(C));
  Pal.setColor(QPalette::Base, VersQColor(C));
  FSoi->setPalette(Pal);
  FSoi->setAutoFillBackground(true);
}

void Controle::SetFontName(const std::string& Nom) {
  QFont P = FSoi->font();
  if (P.family() == QString::fromStdString(Nom)) return;
  P.setFamily(QString::fromStdString(Nom));
  FSoi->setFont(P);
}

void Controle::SetFontHeight(int Hauteur) {
  QFont P = FSoi->font();
  AppliquerHauteurPolice(P, Hauteur);
  if (P != FSoi->font()) FSoi->setFont(P);
}

void Controle::SetFontSize(int Points) {
  QFont P = FSoi->font();
  if (P.pointSize() == Points) return;
  P.setPointSize(Points);
  FSoi->setFont(P);
}

void Controle::SetFontColor(TColor C) {
  QPalette Pal = FSoi->palette();
  const QColor Q = VersQColor(C);
  if (Pal.color(QPalette::WindowText) == Q && Pal.color(QPalette::Text) == Q) return;
  Pal.setColor(QPalette::WindowText, Q);
  Pal.setColor(QPalette::Text, Q);
  Pal.setColor(QPalette::ButtonText, Q);
  FSoi->setPalette(Pal);
}

void Controle::SetFontBold(bool Gras) {
  QFont P = FSoi->font();
  if (P.bold() == Gras) return;
  P.setBold(Gras);
  FSoi->setFont(P);
}

void Controle::SetHint(const std::string& H) {
  if (H == Hint) return;
  Hint = H;
  FSoi->setToolTip(ShowHint ? QString::fromStdString(H) : QString());
}

void Controle::SetCursor(int Numero) {
  if (Numero == Cursor) return;
  Cursor = Numero;
  if (Numero == crDefault) {
    FSoi->unsetCursor();
  } else if (Application::Existe()) {
    FSoi->setCursor(App().Curseur(Numero));
  }
}

void Controle::SetTabStop(bool V) {
  if (V == TabStop()) return;
  FSoi->setFocusPolicy(V ? Qt::StrongFocus : Qt::ClickFocus);
}

void Controle::Realigner() {
  if (FEnRealignement) return;
  FEnRealignement = true;
  struct TFin {
    bool& B;
    ~TFin() { B = false; }
  } Fin{FEnRealignement};
  std::vector<TElementAlignement> Elements;
  std::vector<Controle*> Enfants;
  for (QObject* O : FSoi->children()) {
    auto* W = qobject_cast<QWidget*>(O);
    if (!W || W->isWindow()) continue;
    auto* C = dynamic_cast<Controle*>(W);
    if (!C) continue;
    if (C->FAlign == TAlign::alNone && C->FAnchors == AncragesParDefaut) continue;
    TElementAlignement E;
    E.Align = C->FAlign;
    E.Anchors = C->FAnchors;
    E.Visible = !W->isHidden();
    E.Limites = C->BoundsRect();
    E.Origine = C->FOrigine;
    E.LargeurParentOrigine = C->FLargeurParentOrigine;
    E.HauteurParentOrigine = C->FHauteurParentOrigine;
    Elements.push_back(E);
    Enfants.push_back(C);
  }
  if (Enfants.empty()) return;
  std::vector<TElementAlignement*> Pointeurs;
  for (auto& E : Elements) Pointeurs.push_back(&E);
  AlignerControles(ClientRect(), Pointeurs);
  for (std::size_t I = 0; I < Enfants.size(); ++I) {
    Controle* C = Enfants[I];
    const TRect& R = Elements[I].Limites;
    if (R == C->BoundsRect()) continue;
    const bool Taille = R.Width() != C->Width() || R.Height() != C->Height();
    C->FEnRealignement = true;
    C->FSoi->setGeometry(R.Left, R.Top, R.Width(), R.Height());
    C->FEnRealignement = false;
    if (Taille) C->Realigner();
  }
}

bool Controle::SurToucheDialogue(Word&, TShiftState) { return false; }

void Controle::KeyDown(Word& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(FSoi, Key, Shift);
}

void Controle::KeyPress(char16_t& Key) {
  if (OnKeyPress) OnKeyPress(FSoi, Key);
}

void Controle::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(FSoi, Key, Shift);
}

void Controle::SurSortie() {
  if (OnExit) OnExit(FSoi);
}

void Controle::SurPerteFocus(int) {}

void Controle::SurEntree() {
  if (OnEnter) OnEnter(FSoi);
}

void Controle::SurEntreeSouris() {
  if (OnMouseEnter) OnMouseEnter(FSoi);
}

void Controle::SurSortieSouris() {
  if (OnMouseLeave) OnMouseLeave(FSoi);
}

void Controle::Click() {
  if (OnClick) OnClick(FSoi);
}

bool Controle::DistribuerTouche(QEvent* E, const std::function<bool(QEvent*)>& Base) {
  auto* K = static_cast<QKeyEvent*>(E);
  const TToucheTraduite T = Traduire({K->key(), static_cast<unsigned>(K->modifiers().toInt()),
                                      K->text().toStdU16String()});
  bool Fini = false;
  bool Modifie = false;
  bool Leve = true;  // stays true when a handler throws: the key goes no further
  char16_t Caractere = T.Caractere;
  Proteger(FSoi, [&] {
    struct TSansErreur {
      bool& L;
      int Exceptions = std::uncaught_exceptions();
      ~TSansErreur() {
        if (std::uncaught_exceptions() == Exceptions) L = false;
      }
    } SansErreur{Leve};
    Word Key = T.Key;
    const bool Garder = Key && SurToucheDialogue(Key, T.Shift);
    if (T.Key && !Key) {
      Fini = true;  // handled before the form saw it
      return;
    }
    if (!Garder) {
      // The form's dialog keys: Tab moves the focus (the widget's own
      // handling), Enter and Escape press the default and cancel buttons.
      if (Key == VK_TAB && !(T.Shift & (ssCtrl | ssAlt))) {
        Fini = false;
        Caractere = 0;
        Key = 0xFFFF;  // marks "toolkit handles it"
        return;
      }
      if (Fiche* F = FicheParente(); F && (Key == VK_RETURN || Key == VK_ESCAPE) && !(T.Shift & (ssCtrl | ssAlt)))
        if (F->ToucheDialogue(Key)) {
          Fini = true;
          return;
        }
    }
    if (Fiche* F = FicheParente(); F && F->KeyPreview && F != dynamic_cast<Fiche*>(this) && Key) {
      F->KeyDown(Key, T.Shift);
      if (!Key) {
        Fini = true;
        return;
      }
    }
    if (Key) KeyDown(Key, T.Shift);
    if (T.Key && !Key) {
      Fini = true;
      return;
    }
    if (Caractere) {
      if (Fiche* F = FicheParente(); F && F->KeyPreview && F != dynamic_cast<Fiche*>(this)) F->KeyPress(Caractere);
      if (Caractere) KeyPress(Caractere);
      if (!Caractere) {
        Fini = true;
        return;
      }
      Modifie = Caractere != T.Caractere;
    }
    // A Tab the control kept never moves the focus.
    if (Garder && T.Key == VK_TAB) Fini = true;
  });
  E->accept();
  if (Fini || Leve) return true;
  if (Modifie && Caractere >= 0x20) {
    QKeyEvent Copie(K->type(), K->key(), K->modifiers(), QString(QChar(Caractere)), K->isAutoRepeat());
    Proteger(FSoi, [&] { Base(&Copie); });
  } else {
    Proteger(FSoi, [&] { Base(E); });
  }
  // Keys do not travel on to the parent controls.
  E->accept();
  return true;
}

bool Controle::Distribuer(QEvent* E, const std::function<bool(QEvent*)>& Base) {
  using controle_detail::Etat;
  const QEvent::Type Genre = E->type();
  // A disabled control takes no mouse: the toolkit still hands it the
  // event (and drops it there), but none of the control's events fire.
  if ((Genre == QEvent::MouseButtonPress || Genre == QEvent::MouseButtonDblClick ||
       Genre == QEvent::MouseButtonRelease || Genre == QEvent::MouseMove) &&
      !FSoi->isEnabled())
    return Base(E);
  switch (Genre) {
    case QEvent::KeyPress: return DistribuerTouche(E, Base);
    case QEvent::KeyRelease: {
      auto* K = static_cast<QKeyEvent*>(E);
      const TToucheTraduite T = Traduire({K->key(), static_cast<unsigned>(K->modifiers().toInt()), {}});
      Word Key = T.Key;
      if (Key) Proteger(FSoi, [&] { KeyUp(Key, T.Shift); });
      if (T.Key && !Key) return true;
      break;
    }
    case QEvent::FocusIn: {
      bool R = false;
      Proteger(FSoi, [&] { R = Base(E); });
      Proteger(FSoi, [&] { SurEntree(); });
      return R;
    }
    case QEvent::FocusOut: {
      bool R = false;
      Proteger(FSoi, [&] { R = Base(E); });
      const auto Raison = static_cast<QFocusEvent*>(E)->reason();
      Proteger(FSoi, [&] {
        SurPerteFocus(Raison);
        QWidget* Nouveau = QApplication::focusWidget();
        if (Raison != Qt::PopupFocusReason && Raison != Qt::ActiveWindowFocusReason && Nouveau &&
            Nouveau->window() == FSoi->window())
          SurSortie();
      });
      return R;
    }
    case QEvent::Enter: {
      Proteger(FSoi, [&] {
        if (Application::Existe()) App().DefinirHint(Hint);
        SurEntreeSouris();
      });
      break;
    }
    case QEvent::Leave: Proteger(FSoi, [&] { SurSortieSouris(); }); break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* M = static_cast<QMouseEvent*>(E);
      const QPoint P = M->position().toPoint();
      bool R = false;
      Proteger(FSoi, [&] { R = Base(E); });
      Proteger(FSoi, [&] {
        TShiftState S = Etat(M->modifiers(), M->buttons());
        if (E->type() == QEvent::MouseButtonDblClick) {
          S |= ssDouble;
          if (OnDblClick) OnDblClick(FSoi);
        }
        FBoutonEnfonce = M->button() == Qt::LeftButton;
        if (OnMouseDown) OnMouseDown(FSoi, controle_detail::Bouton(M->button()), S, P.x(), P.y());
      });
      return R;
    }
    case QEvent::MouseButtonRelease: {
      auto* M = static_cast<QMouseEvent*>(E);
      const QPoint P = M->position().toPoint();
      bool R = false;
      Proteger(FSoi, [&] { R = Base(E); });
      Proteger(FSoi, [&] {
        if (OnMouseUp)
          OnMouseUp(FSoi, controle_detail::Bouton(M->button()), Etat(M->modifiers(), M->buttons()), P.x(), P.y());
        const bool Clic = FBoutonEnfonce && M->button() == Qt::LeftButton && FSoi->rect().contains(P);
        FBoutonEnfonce = false;
        // Buttons click through their own signal.
        if (Clic && !dynamic_cast<QAbstractButton*>(FSoi)) Click();
      });
      return R;
    }
    case QEvent::MouseMove: {
      auto* M = static_cast<QMouseEvent*>(E);
      const QPoint P = M->position().toPoint();
      bool R = false;
      Proteger(FSoi, [&] { R = Base(E); });
      if (OnMouseMove) Proteger(FSoi, [&] { OnMouseMove(FSoi, Etat(M->modifiers(), M->buttons()), P.x(), P.y()); });
      return R;
    }
    case QEvent::Resize: {
      bool R = false;
      Proteger(FSoi, [&] { R = Base(E); });
      Proteger(FSoi, [&] {
        Realigner();
        if (OnResize) OnResize(FSoi);
      });
      return R;
    }
    default: break;
  }
  bool R = false;
  Proteger(FSoi, [&] { R = Base(E); });
  return R;
}

}  // namespace grd::ihm
