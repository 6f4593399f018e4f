#include "client/NotifiantReseauClient.h"

#include "engine/CommandesModification.h"
#include "framework/Formateur.h"
#include "framework/Resultat.h"
#include "platform/Exceptions.h"

namespace grd {

GRD_DEFINIR_CLASSE(TOrdreCommandeModification)

TOrdreCommandeModification::TOrdreCommandeModification(ICommandeModification* LCommande)
    : TNotificationReseau(static_cast<TInterlocuteur*>(nullptr)), FCommande(LCommande) {}

TResultat* TOrdreCommandeModification::Traiter() {
  auto* Commande = dynamic_cast<TCommandeModification*>(FCommande.get());
  if (!Commande) return Creer<TErreur>("TOrdreCommandeModification.Traiter : commande absente");
  FResultat = Commande->Traiter();
  return dynamic_cast<TResultat*>(FResultat.get());
}

void TOrdreCommandeModification::SerialiserRequete(IFormatter& Formatter, TFormat Format) {
  TNotificationReseau::SerialiserRequete(Formatter, Format);
  Formatter.EcrireObjet(dynamic_cast<TObject*>(FCommande.get()), FormatDe<TFSComplet>());
}

void TOrdreCommandeModification::DeserialiserRequete(IFormatter& Formatter, TFormat Format) {
  TNotificationReseau::DeserialiserRequete(Formatter, Format);
  FCommande = nullptr;
  TObject* Lu = Formatter.LireObjetDeClasse(FormatDe<TFSComplet>(), TCommandeModification::ClasseStatique());
  auto* Commande = dynamic_cast<ICommandeModification*>(Lu);
  if (!Commande) {
    if (Lu) Lu->Free();
    throw EReadError("Erreur de lecture du flux");
  }
  FCommande = IPtr<ICommandeModification>(Commande);
  // From now on the command lives as long as something counts it.
  if (auto* Interfacable = dynamic_cast<TObjetInterfacable*>(Lu)) Interfacable->Liberer();
}

// ---- TNotifiantReseauClient

TNotifiantReseauClient::TNotifiantReseauClient(Integer Seuil, Integer Paquet)
    : FReseau(std::make_unique<TNetNotifiantReseau>(Seuil, Paquet)) {}

void TNotifiantReseauClient::Regrouper() { FReseau->DebuterGroupement(); }

void TNotifiantReseauClient::EnvoyerTout() { FReseau->TerminerGroupement(); }

void TNotifiantReseauClient::Notifier(ICommandeModification* Commande) {
  if (!Commande) return;
  FReseau->Notifier(Creer<TOrdreCommandeModification>(Commande));
}

void InitialiserModuleNotifiantReseauClient() {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseSerializable*>(TOrdreCommandeModification::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
