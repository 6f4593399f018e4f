#include "ui/ihm/Application.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QStyleFactory>
#include <QTimer>
#include <QToolTip>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/BoucleEvenements.h"
#include "ui/ihm/Couleurs.h"
#include "ui/ihm/Fiche.h"
#include "values/PortsDialogue.h"

namespace grd::ihm {
namespace application_detail {

Application* Instance = nullptr;

// The last line of defence: an exception that a handler let through is
// reported instead of unwinding through the toolkit.
class TApplicationQt final : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* Recepteur, QEvent* Evenement) override {
    try {
      return QApplication::notify(Recepteur, Evenement);
    } catch (...) {
      if (Instance) Instance->TraiterException(Recepteur, std::current_exception());
      return false;
    }
  }
};

// Fonts the screens name, mapped to installed ones with the same metrics
// where there are (Liberation), else to DejaVu.
void SubstituerPolices() {
  QFont::insertSubstitution("Arial", "Liberation Sans");
  QFont::insertSubstitution("Helvetica", "Liberation Sans");
  QFont::insertSubstitution("Times New Roman", "Liberation Serif");
  QFont::insertSubstitution("Courier New", "Liberation Mono");
  QFont::insertSubstitution("MS Sans Serif", "DejaVu Sans");
  QFont::insertSubstitution("Tahoma", "DejaVu Sans");
  QFont::insertSubstitution("System", "DejaVu Sans");
  QFont::insertSubstitution("Verdana", "DejaVu Sans");
}

QPalette PaletteFixe() {
  QPalette P;
  auto Mettre = [&](QPalette::ColorRole Role, TColor C) { P.setColor(Role, VersQColor(C)); };
  Mettre(QPalette::Window, clBtnFace);
  Mettre(QPalette::WindowText, clWindowText);
  Mettre(QPalette::Base, clWindow);
  Mettre(QPalette::AlternateBase, clBtnFace);
  Mettre(QPalette::ToolTipBase, clInfoBk);
  Mettre(QPalette::ToolTipText, clInfoText);
  Mettre(QPalette::Text, clWindowText);
  Mettre(QPalette::Button, clBtnFace);
  Mettre(QPalette::ButtonText, clBtnText);
  Mettre(QPalette::Light, clBtnHighlight);
  Mettre(QPalette::Midlight, cl3DLight);
  Mettre(QPalette::Dark, clBtnShadow);
  Mettre(QPalette::Mid, clBtnShadow);
  Mettre(QPalette::Shadow, cl3DDkShadow);
  Mettre(QPalette::Highlight, clHighlight);
  Mettre(QPalette::HighlightedText, clHighlightText);
  Mettre(QPalette::PlaceholderText, clGrayText);
  P.setColor(QPalette::Disabled, QPalette::Text, VersQColor(clGrayText));
  P.setColor(QPalette::Disabled, QPalette::WindowText, VersQColor(clGrayText));
  P.setColor(QPalette::Disabled, QPalette::ButtonText, VersQColor(clGrayText));
  return P;
}

Qt::CursorShape FormeStandard(int Numero, bool& Trouve) {
  Trouve = true;
  switch (Numero) {
    case crDefault: case crArrow: return Qt::ArrowCursor;
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: case crSQLWait: return Qt::WaitCursor;
    case crDrag: case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop: case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: Trouve = false; return Qt::ArrowCursor;
  }
}

}  // namespace application_detail

// Every event delivered re-arms the pump (its own tick excepted).
class FiltreApplication final : public QObject {
 public:
  explicit FiltreApplication(Application& A) : FApp(A) {}
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

 private:
  Application& FApp;
};

struct Application::TEtat {
  std::unique_ptr<application_detail::TApplicationQt> Qt;
  std::unique_ptr<FiltreApplication> Filtre;
  std::unique_ptr<QTimer> Pompe;
  std::vector<QEventLoop*> Boucles;
  std::map<int, QCursor> Curseurs;
};

bool FiltreApplication::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet != FApp.F->Pompe.get()) FApp.ArmerPompe();
  (void)Evenement;
  return false;
}

Application::Application(int& argc, char** argv, TOptionsApplication Options) : F(std::make_unique<TEtat>()) {
  if (application_detail::Instance) std::abort();  // one per process
  // Sizes are given in pixels and in points: both must mean the same on every
  // screen.
  if (!std::getenv("QT_FONT_DPI")) ::setenv("QT_FONT_DPI", "96", 1);
  if (Options.Essai && !std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  F->Qt = std::make_unique<application_detail::TApplicationQt>(argc, argv);
  application_detail::Instance = this;
  // The main window is hidden while the program connects, and dialogs close
  // before it shows: only an explicit Terminer ends the program.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setPalette(application_detail::PaletteFixe());
  application_detail::SubstituerPolices();
  QFont Police("Liberation Sans");
  Police.setPointSize(8);
  Police.setHintingPreference(QFont::PreferNoHinting);
  QApplication::setFont(Police);
  QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
  QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
  QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);

  F->Pompe = std::make_unique<QTimer>();
  F->Pompe->setSingleShot(true);
  F->Pompe->setInterval(0);
  QObject::connect(F->Pompe.get(), &QTimer::timeout, [this] { Pomper(); });
  F->Filtre = std::make_unique<FiltreApplication>(*this);
  F->Qt->installEventFilter(F->Filtre.get());
  ArmerPompe();
}

Application::~Application() {
  F->Qt->removeEventFilter(F->Filtre.get());
  F->Pompe.reset();
  F->Filtre.reset();
  F->Curseurs.clear();
  F->Qt.reset();
  application_detail::Instance = nullptr;
}

Application& Application::Courante() { return *application_detail::Instance; }
bool Application::Existe() { return application_detail::Instance != nullptr; }
QApplication& Application::ApplicationQt() { return *F->Qt; }

int Application::Executer() {
  FTermine = false;
  ArmerPompe();
  return QApplication::exec();
}

void Application::Terminer() {
  FTermine = true;
  for (QEventLoop* B : F->Boucles) B->exit(0);
  QCoreApplication::exit(0);
}

void Application::TraiterMessages() {
  ++FSuspensionPompe;
  struct TFin {
    Application& A;
    ~TFin() {
      if (--A.FSuspensionPompe == 0 && A.FPompeDemandee) A.ArmerPompe();
    }
  } Fin{*this};
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Application::ArmerPompe() {
  FPompeDemandee = true;
  if (FSuspensionPompe == 0 && F->Pompe && !F->Pompe->isActive()) F->Pompe->start();
}

void Application::Pomper() {
  if (FSuspensionPompe > 0) return;  // the pump asks again once the nested processing ends
  FPompeDemandee = false;
  ++FNombreInactivites;
  bool Done = true;
  Proteger(F->Qt.get(), [&] {
    if (Profondeur() == 0 && ServicesFileVide) ServicesFileVide();
    if (SurInactivite) SurInactivite(F->Qt.get(), Done);
  });
  if (!Done) ArmerPompe();
}

int Application::Profondeur() const {
  return static_cast<int>(F->Boucles.size()) + (FBoucle ? FBoucle->Profondeur() : 0);
}

void Application::EntrerBoucle(QEventLoop* Boucle) { F->Boucles.push_back(Boucle); }

void Application::SortirBoucle(QEventLoop* Boucle) {
  for (auto It = F->Boucles.end(); It != F->Boucles.begin();) {
    --It;
    if (*It == Boucle) {
      F->Boucles.erase(It);
      return;
    }
  }
}

void Application::TraiterException(QObject* Sender, std::exception_ptr Erreur) {
  if (SurException) {
    // The handler itself must not throw back into the toolkit either.
    try {
      SurException(Sender, Erreur);
      return;
    } catch (...) {
      Erreur = std::current_exception();
    }
  }
  std::string Texte = "Erreur inconnue";
  try {
    std::rethrow_exception(Erreur);
  } catch (const std::exception& E) {
    Texte = E.what();
  } catch (...) {
  }
  std::fprintf(stderr, "%s\n", Texte.c_str());
  try {
    DialogueMessage(TGenreDialogue::Erreur, Texte);
  } catch (...) {
  }
}

void Application::DefinirHint(const std::string& Texte) {
  if (Hint == Texte) return;
  Hint = Texte;
  if (OnHint) Proteger(F->Qt.get(), [&] { OnHint(F->Qt.get()); });
}

void Application::AnnulerBulle() { QToolTip::hideText(); }

void Application::DefinirCurseur(int Numero, const QCursor& Curseur) { F->Curseurs[Numero] = Curseur; }

QCursor Application::Curseur(int Numero) const {
  auto It = F->Curseurs.find(Numero);
  if (It != F->Curseurs.end()) return It->second;
  bool Trouve = false;
  return QCursor(application_detail::FormeStandard(Numero, Trouve));
}

void Application::DefinirCurseurEcran(int Numero) {
  if (Numero == FCurseurEcran) return;
  if (FCurseurEcran != crDefault) QApplication::restoreOverrideCursor();
  FCurseurEcran = Numero;
  if (Numero != crDefault) QApplication::setOverrideCursor(Curseur(Numero));
}

bool Application::FicheModaleVisible() const {
  for (QWidget* W : QApplication::topLevelWidgets())
    if (auto* Fi = dynamic_cast<Fiche*>(W); Fi && Fi->isVisible() && Fi->EnModal()) return true;
  return false;
}

void Proteger(QObject* Sender, const std::function<void()>& Action) noexcept {
  try {
    Action();
  } catch (...) {
    if (Application::Existe()) {
      Application::Courante().TraiterException(Sender, std::current_exception());
    } else {
      std::fprintf(stderr, "Exception sans application\n");
    }
  }
}

}  // namespace grd::ihm
