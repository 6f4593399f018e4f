// Small windows that tell the user to wait while the main thread does a long
// piece of work (Patienter and its kin, the count-down window, the imports'
// processing window), and the check that refuses a second running copy of
// the program. Every one of these windows disables the other windows of the
// program while it is visible.
//
// Main thread only: the work runs in the main thread while the window is up.
#pragma once

#include <QPainter>

#include <functional>
#include <string>

#include "platform/Types.h"
#include "ui/controls/Panneau.h"
#include "ui/ihm/Controles.h"
#include "ui/ihm/Fiche.h"

namespace grd::controls {

// A panel that lets its owner paint over it: OnPaint fires after the panel
// has painted itself, with Canvas() valid for the duration of the call.
class TGraphicPanel : public TTmxPanel {
 public:
  explicit TGraphicPanel(QWidget* Parent = nullptr);
  TNotifyEvent OnPaint;
  QPainter* Canvas() const { return FCanvas; }

 protected:
  void Paint(QPainter& Peintre) override;

 private:
  QPainter* FCanvas = nullptr;
};

// "Patientez": a picture and a one-line text on a navy band.
class TPatienter : public ihm::Fiche {
 public:
  TPatienter(QWidget* Proprietaire, const std::string& Texte);
  TTmxPanel* Panel1 = nullptr;
  ihm::Image* Image1 = nullptr;
  TGraphicPanel* Texte = nullptr;
};

// "Patientez 2": the small window of Patienter2.
class TPatience2 : public ihm::Fiche {
 public:
  TPatience2(QWidget* Proprietaire, const std::string& Texte);
  TTmxPanel* Panel1 = nullptr;
  ihm::Label* Texte = nullptr;
  ihm::Image* Image1 = nullptr;
};

// A wait window with a count-down number, repainted at once only every
// PasRafraichissement values.
class TPatienceCompteur : public ihm::Fiche {
 public:
  TPatienceCompteur(QWidget* Proprietaire, const std::string& Texte);
  TTmxPanel* Panel1 = nullptr;
  ihm::Label* Texte = nullptr;
  ihm::Image* Image1 = nullptr;
  ihm::Label* Compteur = nullptr;
  Cardinal ValeurCompteur = 0;
  Cardinal PasRafraichissement = 10;

  void SetCompteur(Cardinal Valeur);
  // 0 is ignored.
  void SetPas(Cardinal Pas);
  void Decrementer();
  // The immediate repaints asked of the counter so far.
  int RafraichissementsImmediats() const { return FRafraichissements; }

 private:
  void Rafraichir();
  int FRafraichissements = 0;
};

// The imports' processing window: a text line, an optional gauge with its
// percentage, an optional trace and a button that interrupts the work or,
// at the end, closes the window.
class TFichePatience : public ihm::Fiche {
 public:
  explicit TFichePatience(QWidget* Proprietaire = nullptr);

  TTmxPanel* PanelPere = nullptr;
  TTmxPanel* PanelTexte = nullptr;
  TTmxPanel* PanelTrace = nullptr;
  ihm::Memo* Memo1 = nullptr;
  TTmxPanel* PanelGauge = nullptr;
  ihm::ProgressBar* ProgressBar = nullptr;
  TTmxPanel* PanelPourcent = nullptr;
  TTmxPanel* PanelBouton = nullptr;
  ihm::Button* BtnInterrompre = nullptr;

  bool TraceEnTete = false;
  bool Termine = false;
  bool Interrompu = false;
  Integer Valeur = 0;
  Integer Maximum = 100;

  void SetTexte(const std::string& Texte);
  // Nothing while Maximum is 0; clamped to 0..Maximum.
  void SetValeur(Integer AValeur);
  // Clamped to 0..100.
  void SetPourcentage(Integer Pourcentage);
  void AjouterTrace(const std::string& Texte);
  // The processing is over: the button reads "Fermer" and the window waits
  // for it.
  void AttendreFermeture();
  // Client height and width from what is shown and the text's width.
  void Dimensionner();

 protected:
  bool event(QEvent* E) override;

 private:
  void InterrompreClick();
};

TFichePatience* CreerFichePatience(const std::string& Titre, const std::string& Texte, bool AvecJauge,
                                   bool AvecInterruption, bool AvecTrace, bool TraceEnTete);

// ---- The waits, each through a replaceable routine (empty at start, filled
// with its default on first use; whoever replaces one puts the previous one
// back).
using TProcedurePatience = std::function<void()>;
using TCrochetPatienter = std::function<void(const std::string& Texte, const TProcedurePatience& Procedure)>;
using TProcedurePatience2 = void (*)(void* Donnee);
using TCrochetPatienter2 =
    std::function<void(const std::string& Texte, TProcedurePatience2 Procedure, void* Donnee)>;

extern TCrochetPatienter CrochetPatienter;
extern TCrochetPatienter CrochetPatienterAvecDonnee;
extern TCrochetPatienter2 CrochetPatienter2;

// Runs Procedure while "Patientez" shows Texte; an exception of the
// routine reaches the caller after the window has gone.
void Patienter(const std::string& Texte, const TProcedurePatience& Procedure);
// The same for a method bound to its object.
void PatienterAvecDonnee(const std::string& Texte, const TProcedurePatience& Methode);
void Patienter2(const std::string& Texte, TProcedurePatience2 Procedure, void* Donnee);
void PatienterParDefaut(const std::string& Texte, const TProcedurePatience& Procedure);
void PatienterAvecDonneeParDefaut(const std::string& Texte, const TProcedurePatience& Methode);
void Patienter2ParDefaut(const std::string& Texte, TProcedurePatience2 Procedure, void* Donnee);

// Processes the pending window events once.
void TraiterMessages();
// Set by whoever ends AttendreSignalFin.
extern bool SignalFinAttente;
// Clears SignalFinAttente and processes events until it is set.
void AttendreSignalFin();

// True when another copy of the program runs for this user (that copy is
// asked to come to the front); false makes this copy the running one for
// the rest of the process. NomSemaphore empty: the application's name.
// ClasseFenetre is kept for the callers; the copies find each other by name.
bool VerifierInstanceUnique(const std::string& NomSemaphore, const std::string& ClasseFenetre);
// Frees the running copy's marker (at the end of the program, and in tests).
void LibererInstanceUnique();

}  // namespace grd::controls
