#include "values/ParametresInternet.h"

namespace grd {

bool TypeParametresInternet::EstIncomplet() const {
  const bool Serveur = Renseigne && !NomServeur.empty() && PortIpServeur != 0 && !NomExpediteur.empty() &&
                       !AdresseExpediteur.empty();
  const bool Authentification = !AvecAuthentification || (!Identifiant.empty() && !MotDePasse.empty());
  const bool Proxy = !UtiliserProxy ||
                     (!NomProxy.empty() && PortIpProxy != 0 &&
                      (!AvecAuthentificationProxy || (!IdentifiantProxy.empty() && !MotDePasseProxy.empty())));
  return !(Serveur && Authentification && Proxy);
}

}  // namespace grd
