#include "engine/parametres/ParametresDifferes.h"

#include "platform/Exceptions.h"

namespace grd {

GRD_DEFINIR_CLASSE(TParametresDiffere)
GRD_DEFINIR_CLASSE(TParametresPropriete)
GRD_DEFINIR_CLASSE(TParametresIdentite)
GRD_DEFINIR_CLASSE(TParametresInfosEtablissement)
GRD_DEFINIR_CLASSE(TParametresMonoposte)

void TParametresDiffere::ValeursParDefaut() {
  FOctets.clear();
  FPorteurDeSuite = false;
  ElementsAnciens.clear();
}

void TParametresDiffere::Lire(IFormatter& Formatter) {
  LireNom(Formatter);
  FOctets.clear();
  FPorteurDeSuite = false;
}

void TParametresDiffere::Ecrire(IFormatter& Formatter) {
  if (FOctets.empty()) {
    EcrireNom(Formatter);
    return;
  }
  EcrireOctetsParametres(Formatter, FOctets.data(), static_cast<Integer>(FOctets.size()));
}

void TParametresDiffere::LireJusquA(IFormatter& Formatter, Int64 Fin) {
  TStream* Flux = Formatter.Flux();
  if (!Flux) throw EReadError("Erreur de lecture du flux");
  const Int64 Position = Flux->GetPosition();
  const Int64 Limite = Fin < 0 ? Position + Flux->Restant() : Fin;
  if (Limite < Position || Limite - Position > Flux->Restant()) throw EReadError("Erreur de lecture du flux");
  // The code must be there: a shifted block stops here as at any section.
  const Int64 Debut = Position;
  LireNom(Formatter);
  Flux->SetPosition(Debut);
  std::vector<Byte> Octets(static_cast<std::size_t>(Limite - Position));
  LireOctetsParametres(Formatter, Octets.data(), static_cast<Integer>(Octets.size()));
  FOctets = std::move(Octets);
  FPorteurDeSuite = true;
}

}  // namespace grd
