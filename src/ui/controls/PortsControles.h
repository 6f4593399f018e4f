// What the controls ask of the subsystems above them: one record per
// neighbour, installed at start-up (and by the tests), each member with a
// safe answer while nothing is installed. The controls depend on the value
// types only; the program's start-up wires the real routines here.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Types.h"

class QWidget;

namespace grd::controls {

// The 16-bit fixed-point mark, coefficient and scale word (whole part in the
// high byte, hundredths in the low byte; the seven highest words are codes).
using TypeNoteControle = Word;

// School structure and calendar.
struct TPortsStructure {
  // The kind of the period selection in force; 1 while a year-wide
  // computation runs. Default 0.
  std::function<Byte()> GenrePeriodeSelectionnee;
  // The user's option of spell checking while typing. Default true.
  std::function<bool()> CorrectionPendantSaisie;
};

// Assessment: the mark unit's own conversions (never a second copy here)
// and the kind of a service. The conversions have no default: an entry of a
// mark, coefficient or scale raises Exception while they are not installed.
struct TPortsEvaluation {
  std::function<double(TypeNoteControle)> NoteEnReel;
  std::function<double(TypeNoteControle)> NoteEnReelNonSigne;
  std::function<std::string(TypeNoteControle, bool FormeLongue, bool LibellesCourts)> NoteEnChaine;
  std::function<std::string(TypeNoteControle, bool FormeLongue)> NoteEnChaineSansCode;
  std::function<std::string(TypeNoteControle, bool FormeLongue)> CoefficientEnChaine;
  // Raises EConvertError for a text that is neither a code nor a number.
  std::function<TypeNoteControle(std::string_view)> ChaineEnNote;
  std::function<TypeNoteControle(std::string_view)> ChaineEnNoteSansCode;
  std::function<TypeNoteControle(std::string_view)> ChaineEnBareme;
  // True for a service, false for a sub-service; the service cursor of the
  // current base is kept. Default true.
  std::function<bool(Integer Service)> EstService;
};

// Users, rights and sessions.
struct TPortsUtilisateurs {
  // True for a user who is not a teacher; for a teacher, the profile's
  // right of spell checking. Default true.
  std::function<bool()> DroitSelonProfilProfesseur;
};

// The entry indicator of a screen that runs entries of its own, read (and
// for some set) on its live instance; no screen: never set.
struct TIndicateurSaisieEcran {
  std::function<bool()> Lire;
  std::function<void()> Definir;
};

// Report-card, homework-book and web-publication screens.
struct TPortsEcransSaisie {
  TIndicateurSaisieEcran Appreciation;
  TIndicateurSaisieEcran CahierDeTextes;
  TIndicateurSaisieEcran InformationsDiverses;
};

// Letters, SMS and e-mail.
struct TPortsCourriers {
  // Disconnects the SMS window's sending, when that window exists. Default:
  // nothing.
  std::function<void()> DeconnecterEnvoiSMS;
};

// Screen framework: the forms freed together with the program's forms.
struct TPortsCadreEcrans {
  // False when Fiche is null or already registered. Default: not registered
  // (the window frees its previous instance itself).
  std::function<bool(QWidget* Fiche, QWidget** Variable)> EnregistrerFicheAFermer;
  std::function<bool(QWidget* Fiche)> RetirerFicheAFermer;
};

struct TPortsControles {
  TPortsStructure Structure;
  TPortsEvaluation Evaluation;
  TPortsUtilisateurs Utilisateurs;
  TPortsEcransSaisie Ecrans;
  TPortsCourriers Courriers;
  TPortsCadreEcrans CadreEcrans;
};

// Installs Ports whole (a member left empty gives its default) and answers the
// previous record, for the caller to put back.
TPortsControles DefinirPortsControles(const TPortsControles& Ports);
// The record in force (empty members: defaults).
const TPortsControles& PortsControles();
// Registers the records in the program's list of hooks (start-up).
void EnregistrerCrochetsPortsControles();

// The calls, each with its default.
Byte GenrePeriodeSelectionnee();
bool CorrectionPendantSaisie();
bool DroitSelonProfilProfesseur();
bool EstServiceControle(Integer Service);
void DeconnecterEnvoiSMS();
bool LireIndicateurSaisie(const TIndicateurSaisieEcran& Indicateur);
void DefinirIndicateurSaisie(const TIndicateurSaisieEcran& Indicateur);
// The assessment conversions installed; raises Exception when they are not.
const TPortsEvaluation& ConversionsNotes();

// Installs the ports and puts the previous ones back when it goes.
class TGardePortsControles {
 public:
  explicit TGardePortsControles(const TPortsControles& Ports) : FPrecedents(DefinirPortsControles(Ports)) {}
  ~TGardePortsControles() { DefinirPortsControles(FPrecedents); }
  TGardePortsControles(const TGardePortsControles&) = delete;
  TGardePortsControles& operator=(const TGardePortsControles&) = delete;

 private:
  TPortsControles FPrecedents;
};

}  // namespace grd::controls
