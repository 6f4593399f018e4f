// What the communication layer uses of the controls library, which is built
// above it: the queued message entry point, the simple wait window shown
// during the server-version question, the patience windows (and their
// progress interface IProgression, values/Progression.h) shown during long waits, the modal wait
// window, and the end of the entry in progress.
//
// The message dialog itself is in values/PortsDialogue.h and the week-domain
// chooser in values/PortsCalendrier.h; they are not repeated here.
//
// The controls library plugs itself in at start-up with DefinirServicesControles
// (windows and entry) and DefinirAfficherMessageDiffere (the queued messages,
// which an unattended run may replace on its own). Until then nothing is
// shown: the default windows are inert (a modal wait answers at once, as
// cancelled), queued messages are dropped, and the entry hook does nothing.
//
// Threads: the hooks are set at start-up, before other threads run; windows
// are used from the main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ObjetInterfacable.h"
#include "platform/Types.h"
#include "values/PortsDialogue.h"
#include "values/Progression.h"

namespace grd {

// ---- Queued messages

// Queues a message with its display time in milliseconds; shows the queue
// when Afficher is set.
using TAfficherMessageDiffere = std::function<void(const std::string& Texte, const std::string& Titre,
                                                   Integer Delai, bool Afficher, TGenreDialogue Genre)>;
// An empty function restores the default, which drops the message.
void DefinirAfficherMessageDiffere(TAfficherMessageDiffere Afficheur);
void AfficherMessageDiffere(const std::string& Texte, const std::string& Titre, Integer Delai,
                            bool Afficher = true, TGenreDialogue Genre = TGenreDialogue::Information);

// ---- Progress of long tasks: IProgression and its options (values/Progression.h).

// ---- Windows

// The simple wait window: a picture and one text line.
class IPatience2 {
 public:
  virtual ~IPatience2() = default;
  virtual void Show() = 0;
  // Paints it at once (the loop may not run before the wait ends).
  virtual void Update() = 0;
  virtual void Hide() = 0;
};

// The wait window shown modally or not; closed by setting its modal result.
class IPatienter {
 public:
  virtual ~IPatienter() = default;
  // Modal: returns the modal result once set; otherwise returns ResultatAucun
  // at once.
  virtual Integer Afficher(bool Modal) = 0;
  virtual void SetModalResult(Integer Resultat) = 0;
};

class IServicesControles {
 public:
  virtual ~IServicesControles() = default;
  // A patience window of kind Genre showing Texte, through its progress
  // interface; never null.
  virtual IPtr<IProgression> CreerPatience(Integer Genre, const std::string& Texte) = 0;
  // TPatience2.Create(Owner, Texte), owned by the caller; never null.
  virtual std::unique_ptr<IPatience2> CreerPatience2(const std::string& Texte) = 0;
  // TPatienter(Texte), owned by the caller; never null.
  virtual std::unique_ptr<IPatienter> CreerPatienter(const std::string& Texte) = 0;
  // Ends the in-place entry in progress, cancelling it when Annuler is set.
  virtual void TerminerSaisieEnCours(bool Annuler) = 0;
};

// Not owned: the caller keeps it alive. Null restores the inert default.
void DefinirServicesControles(IServicesControles* Services);
IServicesControles& ServicesControles();

IPtr<IProgression> CreerPatience(Integer Genre, const std::string& Texte);
std::unique_ptr<IPatience2> CreerPatience2(const std::string& Texte);
std::unique_ptr<IPatienter> CreerPatienter(const std::string& Texte);
void TerminerSaisieEnCours(bool Annuler);

// Registers this header's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsPortsControles();

}  // namespace grd
