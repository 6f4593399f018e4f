#include "ui/ihm/Fiche.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <vector>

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
  const bool Fixe = BordureFixe();
  // Fixed borders cannot be resized by the user: the window's limits are its
  // size, which the program alone changes (SetBounds lifts them meanwhile).
  // The limits go to the window, not to the widget, whose limits would also
  // hold the program's own resizing back.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  setProperty("grdBordureFixe", Fixe);
  if (Visible) show();
  FixerLimites();
}

bool Fiche::BordureFixe() const {
  return FBordure == TFormBorderStyle::bsSingle || FBordure == TFormBorderStyle::bsDialog ||
         FBordure == TFormBorderStyle::bsToolWindow;
}

void Fiche::FixerLimites() {
  QWindow* Fenetre = windowHandle();
  if (!Fenetre) return;
  if (BordureFixe()) {
    Fenetre->setMinimumSize(size());
    Fenetre->setMaximumSize(size());
  } else {
    Fenetre->setMinimumSize(QSize(0, 0));
    Fenetre->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  }
}

void Fiche::SetBounds(int L, int T, int W, int H) {
  if (QWindow* Fenetre = windowHandle(); Fenetre && BordureFixe()) {
    Fenetre->setMinimumSize(QSize(0, 0));
    Fenetre->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  }
  Controle::SetBounds(L, T, W, H);
  FixerLimites();
}

void Fiche::resizeEvent(QResizeEvent* E) {
  ControleQt<QWidget>::resizeEvent(E);
  FixerLimites();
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
  // Hidden while still modal: the toolkit drops a window from its modal
  // list only when it hides a modal one, and a form kept after its modal
  // showing would otherwise go on blocking every other window.
  hide();
  setWindowModality(Qt::NonModal);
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
    case QEvent::Show:
      FixerLimites();
      Proteger(this, [&] { if (OnShow) OnShow(this); });
      break;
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

// ---- Forms freed later

namespace fiches_detail {

struct TFicheAFermer {
  QWidget* Fiche = nullptr;
  TVariableFiche Variable;
};

std::vector<TFicheAFermer>& FichesAFermer() {
  static auto* L = new std::vector<TFicheAFermer>;
  return *L;
}
std::vector<TVariableFiche>& FichesSuivies() {
  static auto* L = new std::vector<TVariableFiche>;
  return *L;
}
std::vector<TVariableFiche>& FichesALiberer() {
  static auto* L = new std::vector<TVariableFiche>;
  return *L;
}

bool EnregistrerFicheAFermer(QWidget* Fiche, TVariableFiche Variable) {
  if (!Fiche) return false;
  auto& L = FichesAFermer();
  if (std::any_of(L.begin(), L.end(), [&](const TFicheAFermer& E) { return E.Fiche == Fiche; })) return false;
  L.push_back({Fiche, std::move(Variable)});
  return true;
}

bool LibererFicheSuivie(const void* Adresse) {
  auto& L = FichesSuivies();
  auto It = std::find_if(L.begin(), L.end(), [&](const TVariableFiche& V) { return V.Adresse == Adresse; });
  if (It == L.end()) return false;
  L.erase(It);
  return true;
}

bool MarquerFicheALiberer(TVariableFiche Variable) {
  if (!Variable.Lire()) return false;
  auto& L = FichesALiberer();
  if (std::any_of(L.begin(), L.end(), [&](const TVariableFiche& V) { return V.Adresse == Variable.Adresse; }))
    return false;
  L.push_back(std::move(Variable));
  return true;
}

bool RetirerFicheALiberer(const void* Adresse, QWidget* Fiche) {
  if (!Fiche) return false;
  auto& L = FichesALiberer();
  auto It = std::find_if(L.begin(), L.end(), [&](const TVariableFiche& V) { return V.Adresse == Adresse; });
  if (It == L.end()) return false;
  L.erase(It);
  return true;
}

void SuivreFiche(TVariableFiche Variable) { FichesSuivies().push_back(std::move(Variable)); }

}  // namespace fiches_detail

bool RetirerFicheAFermer(QWidget* Fiche) {
  if (!Fiche) return false;
  auto& L = fiches_detail::FichesAFermer();
  auto It = std::find_if(L.begin(), L.end(), [&](const fiches_detail::TFicheAFermer& E) { return E.Fiche == Fiche; });
  if (It == L.end()) return false;
  L.erase(It);
  return true;
}

void FermerFichesEnregistrees() {
  // Taken out first: freeing a form may register another one, which waits
  // for the next collection.
  std::vector<fiches_detail::TFicheAFermer> L;
  L.swap(fiches_detail::FichesAFermer());
  for (auto& E : L) {
    if (E.Variable.Lire() == E.Fiche) E.Variable.Vider();
    delete E.Fiche;
  }
}

std::size_t NombreFichesAFermer() { return fiches_detail::FichesAFermer().size(); }

void LibererFichesMarquees() {
  std::vector<fiches_detail::TVariableFiche> L;
  L.swap(fiches_detail::FichesALiberer());
  for (auto It = L.rbegin(); It != L.rend(); ++It) {
    QWidget* Fiche = It->Lire();
    It->Vider();
    delete Fiche;
  }
}

std::size_t NombreFichesSuivies() { return fiches_detail::FichesSuivies().size(); }
std::size_t NombreFichesMarquees() { return fiches_detail::FichesALiberer().size(); }

namespace fiches_detail {
QWidget* FicheGardee(QWidget* W) {
  if (W) return W;
  return Application::Existe() ? App().FichePrincipale : nullptr;
}
}  // namespace fiches_detail

bool FicheModaleOuverte(QWidget* Sauf) {
  Sauf = fiches_detail::FicheGardee(Sauf);
  for (QWidget* W : QApplication::topLevelWidgets())
    if (auto* F = dynamic_cast<Fiche*>(W); F && F != Sauf && F->isVisible() && F->EnModal()) return true;
  return false;
}

bool FermerFenetresSecondaires(QWidget* Garder) {
  Garder = fiches_detail::FicheGardee(Garder);
  bool Resultat = false;
  std::vector<QWidget*> Traitees;
  for (QWidget* W : QApplication::topLevelWidgets()) {
    auto* F = dynamic_cast<Fiche*>(W);
    if (!F || F == Garder || F->objectName() == "FicheProfile") continue;
    // The window shown while the server's answer is awaited is cancelled
    // even hidden: its wait must end.
    if (!F->isVisible() && F->objectName() != "AttenteReponseServeur") continue;
    Resultat = true;
    Traitees.push_back(F);
    F->SetModalResult(mrCancel);
    if (!F->EnModal()) F->hide();
  }
  for (QWidget* W : QApplication::topLevelWidgets()) {
    if (!W->isVisible() || W == Garder || !W->isWindow()) continue;
    if (std::find(Traitees.begin(), Traitees.end(), W) != Traitees.end()) continue;
    if (W->windowType() == Qt::ToolTip || W->windowType() == Qt::Popup) continue;
    QCoreApplication::postEvent(W, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(W, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    // The close request, as the window manager's: the window's close query
    // may still refuse it.
    QMetaObject::invokeMethod(W, [Fenetre = QPointer<QWidget>(W)] {
      if (Fenetre) Fenetre->close();
    }, Qt::QueuedConnection);
    Resultat = true;
  }
  return Resultat;
}

}  // namespace grd::ihm
