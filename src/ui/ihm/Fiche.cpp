#include "ui/ihm/Fiche.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QScreen>

#include "ui/ihm/Application.h"
#include "ui/ihm/Controles.h"

namespace grd::ihm {

Fiche::Fiche(QWidget* Proprietaire) {
  setParent(Proprietaire, Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFocusPolicy(Qt::NoFocus);
  AppliquerDrapeaux();
}

Fiche::~Fiche() {
  if (FBoucle) FBoucle->exit(0);
  if (OnDestroy) Proteger(this, [&] { OnDestroy(this); });
}

std::string Fiche::Caption() const { return windowTitle().toStdString(); }

void Fiche::SetCaption(const std::string& Texte) {
  const QString T = QString::fromStdString(Texte);
  if (T != windowTitle()) setWindowTitle(T);
}

void Fiche::SetBorderStyle(TFormBorderStyle B) {
  if (B == FBordure) return;
  FBordure = B;
  AppliquerDrapeaux();
}

void Fiche::SetFormStyle(TFormStyle S) {
  if (S == FStyle) return;
  FStyle = S;
  AppliquerDrapeaux();
}

void Fiche::AppliquerDrapeaux() {
  const bool Visible = isVisible();
  Qt::WindowFlags D = Qt::Window;
  switch (FBordure) {
    case TFormBorderStyle::bsNone: D |= Qt::FramelessWindowHint; break;
    case TFormBorderStyle::bsSingle:
      D |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
           Qt::WindowCloseButtonHint;
      break;
    case TFormBorderStyle::bsSizeable:
      D |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
      break;
    case TFormBorderStyle::bsDialog:
      D = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
          Qt::WindowCloseButtonHint;
      break;
    case TFormBorderStyle::bsToolWindow:
    case TFormBorderStyle::bsSizeToolWin: D = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
  }
  if (FStyle == TFormStyle::fsStayOnTop) D |= Qt::WindowStaysOnTopHint;
  setWindowFlags(D);
  // Fixed borders cannot be resized by the user; the program still can.
  const bool Fixe = FBordure == TFormBorderStyle::bsSingle || FBordure == TFormBorderStyle::bsDialog ||
                    FBordure == TFormBorderStyle::bsToolWindow;
  if (Fixe) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  setProperty("grdBordureFixe", Fixe);
  if (Visible) show();
}

void Fiche::Placer() {
  if (FDejaPlacee) return;
  FDejaPlacee = true;
  QRect Zone;
  switch (Position) {
    case TPosition::poScreenCenter:
    case TPosition::poDesktopCenter:
      if (QScreen* E = QApplication::primaryScreen()) Zone = E->availableGeometry();
      break;
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter: {
      QWidget* Ref = Position == TPosition::poOwnerFormCenter && parentWidget() ? parentWidget()->window() : nullptr;
      if (!Ref && Application::Existe() && App().FichePrincipale && App().FichePrincipale != this)
        Ref = App().FichePrincipale;
      if (Ref && Ref->isVisible()) {
        Zone = Ref->frameGeometry();
      } else if (QScreen* E = QApplication::primaryScreen()) {
        Zone = E->availableGeometry();
      }
      break;
    }
    default: return;
  }
  if (Zone.isEmpty()) return;
  move(Zone.x() + (Zone.width() - width()) / 2, Zone.y() + (Zone.height() - height()) / 2);
}

void Fiche::Show() {
  Placer();
  show();
  raise();
  // Without a window manager the window is not activated by itself, and
  // keys would go nowhere.
  activateWindow();
  if (ActiveControl) ActiveControl->setFocus(Qt::ActiveWindowFocusReason);
}

int Fiche::ShowModal() {
  if (FBoucle) return mrNone;  // already modal
  FModalResult = mrNone;
  setWindowModality(Qt::ApplicationModal);
  Show();
  QEventLoop Boucle;
  FBoucle = &Boucle;
  const bool AppExiste = Application::Existe();
  if (AppExiste) App().EntrerBoucle(&Boucle);
  struct TFin {
    Fiche& F;
    QEventLoop& B;
    bool A;
    ~TFin() {
      if (A) App().SortirBoucle(&B);
      F.FBoucle = nullptr;
    }
  } Fin{*this, Boucle, AppExiste};
  for (;;) {
    if (FModalResult == mrNone && isVisible() && !(AppExiste && App().Termine())) Boucle.exec();
    if (AppExiste && App().Termine()) {
      if (FModalResult == mrNone) FModalResult = mrCancel;
      break;
    }
    if (FModalResult == mrNone && !isVisible()) FModalResult = mrCancel;
    if (FModalResult == mrNone) continue;
    // The close query may refuse: the form stays up.
    bool Peut = true;
    Proteger(this, [&] { Peut = CloseQuery(); });
    if (Peut) break;
    FModalResult = mrNone;
    if (!isVisible()) Show();
  }
  TCloseAction Action = TCloseAction::caHide;
  Proteger(this, [&] { DoClose(Action); });
  setWindowModality(Qt::NonModal);
  hide();
  const int Resultat = FModalResult;
  if (Action == TCloseAction::caFree) Release();
  return Resultat;
}

void Fiche::SetModalResult(int R) {
  FModalResult = R;
  if (R != mrNone && FBoucle) FBoucle->exit(0);
}

void Fiche::Close() { close(); }

void Fiche::Release() { deleteLater(); }

bool Fiche::CloseQuery() {
  bool Peut = true;
  if (OnCloseQuery) OnCloseQuery(this, Peut);
  return Peut;
}

void Fiche::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}

void Fiche::closeEvent(QCloseEvent* E) {
  if (FBoucle) {
    // Closing a modal form cancels it; the loop asks the close query.
    E->ignore();
    SetModalResult(mrCancel);
    return;
  }
  bool Peut = true;
  Proteger(this, [&] { Peut = CloseQuery(); });
  if (!Peut) {
    E->ignore();
    return;
  }
  TCloseAction Action = TCloseAction::caHide;
  Proteger(this, [&] { DoClose(Action); });
  switch (Action) {
    case TCloseAction::caNone: E->ignore(); return;
    case TCloseAction::caMinimize: E->ignore(); showMinimized(); return;
    case TCloseAction::caFree: E->accept(); Release(); return;
    case TCloseAction::caHide: E->accept(); return;
  }
}

bool Fiche::event(QEvent* E) {
  switch (E->type()) {
    case QEvent::Show: Proteger(this, [&] { if (OnShow) OnShow(this); }); break;
    case QEvent::Hide: Proteger(this, [&] { if (OnHide) OnHide(this); }); break;
    case QEvent::WindowActivate: Proteger(this, [&] { if (OnActivate) OnActivate(this); }); break;
    case QEvent::WindowDeactivate: Proteger(this, [&] { if (OnDeactivate) OnDeactivate(this); }); break;
    default: break;
  }
  return ControleQt<QWidget>::event(E);
}

Button* Fiche::BoutonParDefaut() const {
  for (QPushButton* P : findChildren<QPushButton*>())
    if (auto* B = dynamic_cast<Button*>(P); B && B->Default && B->isVisible() && B->isEnabled() && B->window() == this) return B;
  return nullptr;
}

Button* Fiche::BoutonAnnuler() const {
  for (QPushButton* P : findChildren<QPushButton*>())
    if (auto* B = dynamic_cast<Button*>(P); B && B->Cancel && B->isVisible() && B->isEnabled() && B->window() == this) return B;
  return nullptr;
}

bool Fiche::ToucheDialogue(Word Key) {
  Button* B = Key == VK_RETURN ? BoutonParDefaut() : Key == VK_ESCAPE ? BoutonAnnuler() : nullptr;
  if (!B) return false;
  B->click();
  return true;
}

}  // namespace grd::ihm
