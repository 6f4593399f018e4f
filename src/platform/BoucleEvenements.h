// The event loop every notification of the program goes through: watches on
// file descriptors (sockets), timers, posted calls, and one pass of the loop
// at a time, which may be nested (a synchronous network order waits for its
// reply by running the loop one level deeper).
//
// Everything runs on the thread that owns the loop; only Poster may be called
// from another thread (it wakes the loop up). Timers read NombreTicks() of the
// injectable clock (DateHeure.h), so that tests run a 180-second limit in no
// time with a fake clock: when the loop would sleep until a timer and the
// clock in use can jump (IHorlogeSautable), the clock jumps instead.
//
// The poll(2) backend here serves the core, the tests and the test server; the
// graphical shell supplies its own backend later behind the same interface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/DateHeure.h"

namespace grd {

// What a descriptor watch waits for and what it reports.
enum : unsigned {
  EvtLecture = 1,    // readable, or a pending connection to accept
  EvtEcriture = 2,   // writable, or a non-blocking connect finished
  EvtErreur = 4,     // error or hang-up (always reported, never asked for)
};

using TIdSurveillance = std::uint64_t;  // 0 is never a valid identifier
using TIdMinuterie = std::uint64_t;

class TBoucleEvenements {
 public:
  using TRappelFd = std::function<void(int Fd, unsigned Evenements)>;
  using TTache = std::function<void()>;

  virtual ~TBoucleEvenements() = default;

  // Descriptor watches. A callback may add or remove watches, its own
  // included; a removed watch is never called again, even within the pass
  // that removed it. While a watch's callback runs, nested passes leave that
  // watch out (it is never re-entered): a callback should only move bytes and
  // post the rest, and whatever waits for its own descriptor must run from a
  // posted call. Readiness is level-triggered; a callback may still meet
  // EAGAIN and must take it as "nothing yet". Stop a watch before closing
  // its descriptor: a closed one reports EvtErreur at every pass.
  virtual TIdSurveillance Surveiller(int Fd, unsigned Evenements, TRappelFd Rappel) = 0;
  virtual void ModifierSurveillance(TIdSurveillance Id, unsigned Evenements) = 0;
  virtual void ArreterSurveillance(TIdSurveillance Id) = 0;

  // Timers, in milliseconds of the clock in use. A repeating timer is
  // rearmed from the time it fired, before its callback runs; stopping it
  // from its own callback is allowed. Like a watch, a timer whose callback
  // runs is left out of nested passes (it stays due until the callback
  // returns).
  virtual TIdMinuterie DemarrerMinuterie(std::uint64_t DelaiMs, bool Repeter, TTache Tache) = 0;
  virtual void ArreterMinuterie(TIdMinuterie Id) = 0;

  // Queues a call for a later pass, in the order posted. Thread-safe.
  virtual void Poster(TTache Tache) = 0;

  // One pass: runs the due timers, the ready watches and the posted calls
  // (those queued before the pass began). With Attendre, first sleeps until
  // something is ready (or a timer is due). Answers whether anything ran.
  // Runs at Profondeur()+1 while inside; the idle hook runs when a pass
  // finds nothing to do at its first look, before it sleeps (as a message
  // loop idles before it waits).
  virtual bool ExecuterUneFois(bool Attendre) = 0;

  // Current nesting depth: 0 outside any pass, 1 in the outermost pass, …
  virtual int Profondeur() const = 0;

  // Runs passes until Condition answers true (answers true), Quitter is
  // called (false), or LimiteMs elapses on the clock in use (false; 0 = no
  // limit). Condition is checked before each pass.
  bool AttendreQue(const std::function<bool()>& Condition, std::uint64_t LimiteMs = 0);

  // Runs passes until Quitter.
  void Executer();
  void Quitter() { FQuitter = true; }
  bool QuitterDemande() const { return FQuitter; }
  void AnnulerQuitter() { FQuitter = false; }

  // Called with the depth of the pass that found nothing to do. The
  // framework runs its group-0 application services only at depth 1 (the
  // outermost pass), never inside a nested wait.
  void DefinirInactivite(std::function<void(int Profondeur)> Rappel) { FInactivite = std::move(Rappel); }

 protected:
  void SignalerInactivite(int Profondeur) {
    if (FInactivite) FInactivite(Profondeur);
  }

 private:
  bool FQuitter = false;
  std::function<void(int)> FInactivite;
};

// The poll(2) backend.
std::unique_ptr<TBoucleEvenements> CreerBouclePoll();

// The loop of the program's main thread: created on first use with the poll
// backend unless one was set. Not owned when set: the caller keeps it alive;
// nullptr goes back to the default.
TBoucleEvenements& BoucleEvenements();
void DefinirBoucleEvenements(TBoucleEvenements* Boucle);

// A clock that can jump forward, so that a loop with nothing ready can skip
// straight to its next timer. Nothing ready means at the instant the loop
// looks: a peer on another thread that has not answered yet does not hold
// the jump back.
class IHorlogeSautable : public IHorloge {
 public:
  // Moves the tick count to Ticks when it is later and the clock allows
  // jumps. Answers whether it did.
  virtual bool SauterA(std::uint64_t Ticks) = 0;
};

}  // namespace grd
