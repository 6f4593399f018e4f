// The main window's title: the product title, then, when a user is
// identified on an open base, the user (or the connected teacher for a
// guest) and the connection mode, then the base at position 0 with its file
// name and its modified mark.
#pragma once

#include <optional>
#include <string>

namespace grd {

struct TElementsTitre {
  // The product title with the program version.
  std::string TitreProduit;
  // The user's information was loaded and the current base is open.
  bool UtilisateurIdentifie = false;
  // The connected user's login and the name of the user's record (empty
  // when the record has none).
  std::string Login;
  std::string NomUtilisateur;
  // The guest is a teacher, and the full name of the connected teacher when
  // the current base's teacher table has one.
  bool Professeur = false;
  std::optional<std::string> NomProfesseur;
  // The connection mode granted at login is modification.
  bool Modification = false;
  // The current base is the one at position 0 and it is open: its file
  // name (any folder is left out; empty: none) and whether it holds changes
  // not saved.
  bool BaseZeroOuverte = false;
  std::string NomFichier;
  bool Modifiee = false;
};

std::string ComposerTitre(const TElementsTitre& E);

}  // namespace grd

namespace grd {
class TEcranPrincipal;
// What the title shows, read from the application, the connection and the
// open bases.
TElementsTitre ElementsTitre(const TEcranPrincipal& Ecran);
}  // namespace grd
