// The base's network notifier of the client: the modification commands a
// validated change produces leave for the server as asynchronous orders
// (one at a time, or in batches while the base groups them), instead of
// being dropped by the engine's inert notifier.
//
// The engine's commands are not network orders (the engine sits beside the
// communication layer, not above it): each one travels inside a
// TOrdreCommandeModification, whose request is the order's own flag then the
// command as a whole object (its class name, then its complete form), and
// which, run where it arrives, applies the command to the current base.
//
// Threads: the notifier lives with its base, on the thread that changes it.
#pragma once

#include <memory>

#include "engine/PortsMoteurVoisins.h"
#include "net/NetNotifiantReseau.h"
#include "net/OrdreReseau.h"

namespace grd {

class TOrdreCommandeModification : public TNotificationReseau, public virtual ICommandeModification {
  GRD_CLASSE(TOrdreCommandeModification, TNotificationReseau)
  GRD_INTERFACES(TNotificationReseau, ICommandeModification)
 public:
  using TNotificationReseau::TNotificationReseau;
  // An order for the default interlocutor carrying Commande (counted).
  explicit TOrdreCommandeModification(ICommandeModification* LCommande);

  // Applies the command to the current base; no command: the error
  // "TOrdreCommandeModification.Traiter : commande absente".
  TResultat* Traiter() override;
  void SerialiserRequete(IFormatter& Formatter, TFormat Format) override;
  // A missing command ("NIL") or an object that is not a modification
  // command raises EReadError.
  void DeserialiserRequete(IFormatter& Formatter, TFormat Format) override;

  ICommandeModification* Commande() const { return FCommande.get(); }

 private:
  IPtr<ICommandeModification> FCommande;
  IPtr<IResultat> FResultat;  // keeps the answer of Traiter alive with the order
};

// The engine's notifier interface over the network layer's notifier.
class TNotifiantReseauClient : public INotifiantReseauBase {
 public:
  TNotifiantReseauClient(Integer Seuil, Integer Paquet);
  void Regrouper() override;
  void EnvoyerTout() override;
  void Notifier(ICommandeModification* Commande) override;
  TNetNotifiantReseau& Reseau() { return *FReseau; }

 private:
  std::unique_ptr<TNetNotifiantReseau> FReseau;
};

// Registers TOrdreCommandeModification by name (an order read from the wire
// is made by its class name).
void InitialiserModuleNotifiantReseauClient();

}  // namespace grd
