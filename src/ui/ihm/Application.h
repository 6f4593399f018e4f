// The application object of the screens: the run loop with its idle pump, the
// services run when the queue is empty, the exception handler every entry
// from the toolkit into our code reports to, hints and the cursor table.
//
// Idle: after each burst of events the pump runs once: first the queue-empty
// services (only when no nested loop runs: a modal form, a local entry loop, a
// synchronous wait — freeing temporaries there could free what the suspended
// caller still uses), then SurInactivite. Done left false asks for another run
// at once; Done true waits for the next event. The pump is a single-shot
// zero timer armed by the events themselves, never a timer armed for good
// (which would keep a core busy).
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Types.h"

class QObject;
class QCursor;
class QEventLoop;
class QApplication;

namespace grd {
class TBoucleEvenements;
}

namespace grd::ihm {

class Fiche;

// Options of the toolkit set before it starts.
struct TOptionsApplication {
  bool Essai = false;  // tests: offscreen unless a platform is named, fixed fonts
};

class Application {
 public:
  using TGestionnaireException = std::function<void(QObject* Sender, std::exception_ptr Erreur)>;
  using TInactivite = std::function<void(QObject* Sender, bool& Done)>;

  // Creates the toolkit's application object. One per process.
  Application(int& argc, char** argv, TOptionsApplication Options = {});
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application& Courante();
  static bool Existe();

  // The run loop: until Terminer.
  int Executer();
  void Terminer();
  bool Termine() const { return FTermine; }
  // Handles the events waiting now, without idling (a long task keeps the
  // screen alive with it).
  void TraiterMessages();

  // The queue-empty services (run at nesting depth 0 only) and the idle
  // event; both may be empty.
  std::function<void()> ServicesFileVide;
  TInactivite SurInactivite;

  // Replaceable: a local entry loop installs its own and puts the previous one
  // back. Empty: the error is shown in the program's message dialog.
  TGestionnaireException SurException;
  void TraiterException(QObject* Sender, std::exception_ptr Erreur);

  // Nested loops: every loop that runs events inside a handler counts itself
  // while it runs (modal forms, entry loops, waits of the event loop).
  int Profondeur() const;
  void EntrerBoucle(QEventLoop* Boucle);
  void SortirBoucle(QEventLoop* Boucle);
  // The event loop of the program, whose nested waits count as well.
  void DefinirBoucleEvenements(TBoucleEvenements* Boucle) { FBoucle = Boucle; }

  // Hints.
  std::string Hint;
  std::function<void(QObject* Sender)> OnHint;
  void DefinirHint(const std::string& Texte);
  void AnnulerBulle();
  bool ShowHint = true;

  // Cursors by number: the standard ones (0 and below) and those the program
  // registers (1 and above). An unknown number gives the arrow.
  void DefinirCurseur(int Numero, const QCursor& Curseur);
  QCursor Curseur(int Numero) const;
  // The cursor of the whole screen (crDefault lets each control show its own).
  void DefinirCurseurEcran(int Numero);
  int CurseurEcran() const { return FCurseurEcran; }

  Fiche* FichePrincipale = nullptr;
  bool FicheModaleVisible() const;

  // Counters of the pump, for the tests and the diagnostics.
  UInt64 NombreInactivites() const { return FNombreInactivites; }

  QApplication& ApplicationQt();

 private:
  friend class FiltreApplication;
  void ArmerPompe();
  void Pomper();

  struct TEtat;
  std::unique_ptr<TEtat> F;
  bool FTermine = false;
  int FSuspensionPompe = 0;
  bool FPompeDemandee = false;
  UInt64 FNombreInactivites = 0;
  int FCurseurEcran = 0;
  TBoucleEvenements* FBoucle = nullptr;
};

inline Application& App() { return Application::Courante(); }

// Runs Action and sends any exception it raises to the application's handler:
// every call from the toolkit into our code goes through here, because an
// exception must never unwind through the toolkit's frames.
void Proteger(QObject* Sender, const std::function<void()>& Action) noexcept;

// Standard cursors.
enum : int {
  crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6, crSizeNS = -7,
  crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11, crDrag = -12, crNoDrop = -13,
  crHSplit = -14, crVSplit = -15, crMultiDrag = -16, crSQLWait = -17, crNo = -18, crAppStart = -19,
  crHelp = -20, crHandPoint = -21, crSizeAll = -22,
};

}  // namespace grd::ihm
