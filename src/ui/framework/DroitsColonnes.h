// Which declared columns the connected user may see (the availability rules)
// and the default layout of each list (shown columns, order, widths), both
// applied to the table of ui/framework/InfosColonne.h.
#pragma once

#include <functional>

#include "platform/Types.h"

namespace grd {

// What the rules depend on: the connected user's rights and parameters of
// the base.
struct TConditionsColonnes {
  bool DroitEtendu = false;              // the user record's extended flag
  bool ENTBase = false;                  // the ENT flag of the base's configuration
  bool DroitModifLoginMDPEleve = false;  // may change students' logins and passwords
  bool Administratif = true;             // neither a teacher nor a staff member
  bool AccesFichesEleves = true;         // the base's single-workstation access to student records
  // The ENT connection: the extended flag and the base's ENT flag.
  bool ConnexionENTActive() const { return DroitEtendu && ENTBase; }
};

// The source of the conditions; until the users and base parameters set it,
// the defaults above (a user with no right, student records accessible).
using TSourceConditionsColonnes = std::function<TConditionsColonnes()>;
void DefinirSourceConditionsColonnes(TSourceConditionsColonnes Source);
TConditionsColonnes ConditionsColonnes();

void AppliquerDroitsColonnes();
void AppliquerDroitsColonnes(const TConditionsColonnes& Conditions);
void AppliquerDroitColonnesLoginENTResponsable();
void AppliquerDroitColonneFamilleClasse();

// Default layouts: screen lists 0, 2, 17, 21, 23, 19, 4, 6, 8, 14, 16; printed
// lists 1, 3, 18, 20, 5, 7, 9, 10, 12, 13, 15, 25, 26.
void RetablirColonnesAffichage();
void RetablirColonnesImpression();
void RetablirColonnesResponsables();
void RetablirColonnesPersonnels();
void RetablirColonnesInspecteurs();
// The default layout of one list (any list of the catalogue).
void RetablirColonnesListe(Byte NumeroListe);

}  // namespace grd
