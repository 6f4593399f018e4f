// The network notifier of a base: it queues the modification commands the
// base produces and sends them to the other end as asynchronous orders, one
// at a time, or grouped while the base is between its first change and its
// flush (so that a burst of changes leaves as a few composite orders rather
// than one message per command).
//
// Grouping: once the queue holds Seuil commands or more, a batch leaves; a
// batch takes at most TailleLot + 1 commands (the count is decreased after
// each command moved and the loop runs while it is 0 or more). Ending the
// grouping sends everything queued, in one composite.
//
// Send failures (closed connection, no asynchronous interlocutor) come back
// as results that the notifier does not look at: the commands are dropped.
// Commands still queued when the notifier is destroyed are freed unsent.
//
// Threads: the notifier lives with its base, on the thread that changes it.
#pragma once

#include <deque>

#include "net/OrdreReseau.h"

namespace grd {

class TNetNotifiantReseau : public TObject {
  GRD_CLASSE(TNetNotifiantReseau, TObject)
 public:
  // An empty queue, then DefinirSeuil(LSeuil) and DefinirTailleLot(LTailleLot).
  TNetNotifiantReseau(Integer LSeuil, Integer LTailleLot);
  ~TNetNotifiantReseau() override;
  TNetNotifiantReseau(const TNetNotifiantReseau&) = delete;
  TNetNotifiantReseau& operator=(const TNetNotifiantReseau&) = delete;

  // Ignored for N <= 0; otherwise Seuil := N, and TailleLot is lowered to N
  // when it was above.
  void DefinirSeuil(Integer N);
  // Taken only for 0 < N <= Seuil.
  void DefinirTailleLot(Integer N);

  // Queues the command (taken over: it leaves the collector), then sends it
  // at once outside grouping, or a batch of TailleLot + 1 while grouping once
  // the queue holds Seuil commands or more.
  void Notifier(TOrdreReseau* Commande);
  void DebuterGroupement() { Groupement = true; }
  // Sends every queued command in one composite, then stops grouping.
  void TerminerGroupement();

  Integer GetSeuil() const { return Seuil; }
  Integer GetTailleLot() const { return TailleLot; }
  bool GetGroupement() const { return Groupement; }
  Integer NombreEnAttente() const { return static_cast<Integer>(File.size()); }

 protected:
  // N = 1: the oldest command alone, sent asynchronously and freed.
  // Otherwise, nothing when the queue is empty; else a TNotificationsReseau
  // for the default interlocutor takes up to N + 1 commands, oldest first
  // (N = 0 means no limit), and is sent asynchronously and freed.
  void Emettre(Integer N);

 private:
  std::deque<TOrdreReseau*> File;  // owned
  Integer Seuil = 0;
  Integer TailleLot = 0;
  bool Groupement = false;
};

}  // namespace grd
