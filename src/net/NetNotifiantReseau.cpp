#include "net/NetNotifiantReseau.h"

#include <limits>

#include "net/Interlocuteurs.h"

namespace grd {

GRD_DEFINIR_CLASSE(TNetNotifiantReseau)

TNetNotifiantReseau::TNetNotifiantReseau(Integer LSeuil, Integer LTailleLot) {
  DefinirSeuil(LSeuil);
  DefinirTailleLot(LTailleLot);
}

TNetNotifiantReseau::~TNetNotifiantReseau() {
  while (!File.empty()) {
    TOrdreReseau* c = File.front();
    File.pop_front();
    Liberer(c);
  }
}

void TNetNotifiantReseau::DefinirSeuil(Integer N) {
  if (N <= 0) return;
  Seuil = N;
  if (N < TailleLot) DefinirTailleLot(N);
}

void TNetNotifiantReseau::DefinirTailleLot(Integer N) {
  if (N > 0 && N <= Seuil) TailleLot = N;
}

void TNetNotifiantReseau::Notifier(TOrdreReseau* Commande) {
  if (!Commande) return;
  // The queue owns its commands: out of the collector, which would free them
  // while they wait.
  Commande->SetTemporaire(false);
  File.push_back(Commande);
  if (!Groupement)
    Emettre(1);
  else if (static_cast<Integer>(File.size()) >= Seuil)
    Emettre(TailleLot);
}

void TNetNotifiantReseau::TerminerGroupement() {
  Emettre(0);
  Groupement = false;
}

void TNetNotifiantReseau::Emettre(Integer N) {
  if (N == 1) {
    if (File.empty()) return;
    Possede<TOrdreReseau> Commande(File.front());
    File.pop_front();
    // The result (a failed send) is not looked at: the command is dropped.
    Commande->Envoyer(ComportementDe<TComportementAsynchrone>(), 0);
    return;
  }
  if (File.empty()) return;
  Possede<TNotificationsReseau> Composite(Creer<TNotificationsReseau>(static_cast<TInterlocuteur*>(nullptr)));
  Composite->SetTemporaire(false);
  if (N == 0) N = std::numeric_limits<Integer>::max();
  // Runs while N is 0 or more: a batch takes up to N + 1 commands.
  while (N >= 0 && !File.empty()) {
    TOrdreReseau* c = File.front();
    File.pop_front();
    Composite->Ajouter(c);
    --N;
  }
  Composite->Envoyer(ComportementDe<TComportementAsynchrone>(), 0);
}

}  // namespace grd
