// The two lists behind the user-administration screen: the groups that may
// modify data (kinds 0 and 1) and the consultation groups (kind 3), each
// group's row followed by its members on the profile "Bidon" in login order,
// groups in name order. A row's numbers are the idents of the user base.
#pragma once

#include <vector>

#include "platform/Types.h"

namespace grd {

struct TypeAffichageUtilisateur {
  bool Affiche = true;
  Cardinal NumeroGroupe = 0;
  Cardinal PositionGroupe = 0;  // 1-based, in name order
  Cardinal Numero = 0;          // the group, or the user
  Cardinal Position = 0;        // the group's, or the user's in login order
  bool EstUtilisateur = false;
};

struct TListesAffichageUtilisateurs {
  std::vector<TypeAffichageUtilisateur> Modification;
  std::vector<TypeAffichageUtilisateur> Consultation;
};

// The screen points at its lists when created and clears them (null) when
// destroyed; without lists nothing is built.
void DefinirListesAffichageUtilisateurs(TListesAffichageUtilisateurs* Listes);
// Rebuilds both lists from empty, in display order. "INV", "ENT" and "SSO"
// are never listed, nor a group of kind 2 or its members, nor a user
// without a group on "Bidon".
void ConstruireAffichageUtilisateurs();
void LibererAffichageUtilisateurs();
// Tag 1: the modification list; 2: the consultation list; else none.
std::vector<TypeAffichageUtilisateur>* ListeAffichagePourControle(Integer Tag);

}  // namespace grd
