// The e-mail sending parameters: read from the settings, asked of the user
// when incomplete, and handed to the mail sender.
#pragma once

#include <string>

#include "platform/Types.h"

namespace grd {

struct TypeParametresInternet {
  bool Renseigne = false;  // the parameters were found and read
  std::string NomServeur;  // SMTP server
  Word PortIpServeur = 0;
  std::string NomExpediteur;
  std::string AdresseExpediteur;
  std::string AdresseReponse;  // optional
  bool AvecAuthentification = false;
  std::string Identifiant;
  std::string MotDePasse;
  bool UtiliserProxy = false;
  std::string NomProxy;
  Word PortIpProxy = 0;
  bool AvecAuthentificationProxy = false;
  std::string IdentifiantProxy;
  std::string MotDePasseProxy;

  // True when the parameters cannot be used to send mail: not read, no
  // server, port, sender name or address, or a login asked of the server or
  // the proxy without its identifier and password, or a proxy without host
  // or port. The reply-to address is never required.
  bool EstIncomplet() const;
};

// The empty value that readers copy before they fill a record.
inline const TypeParametresInternet ParametresInternetVides{};

}  // namespace grd
