// What the entity tables consult of the connected user and of his rights:
// whether he is a staff member or a teacher, which teacher (and whether it
// is article 1 of the teacher table, the teacher made with the base), the
// change of the connected teacher around an operation that must not act as
// him, and the rights of a teacher's authorisation profile that the imports
// of appreciations, the competence evaluations and the punishments read.
//
// The user base is built above the tables: it sets these hooks at start-up
// (DefinirPortsUtilisateurConnecte). Until then nobody is connected and no
// right is granted: every test answers False, every teacher is 0, and the
// change of the connected teacher does nothing.
//
// Threads: the hooks are set at start-up; the tables call them on the GUI
// thread.
#pragma once

#include <functional>

#include "platform/Types.h"

namespace grd {

struct TPortsUtilisateurConnecte {
  std::function<bool()> EstPersonnelConnecte;
  std::function<bool()> EstProfesseurConnecte;
  std::function<bool()> EstProfesseurConnecteNumeroUn;
  // The connected teacher's article in the teacher table; 0 when the user
  // is not a teacher.
  std::function<Cardinal()> NumeroProfesseurConnecte;
  // Sets the connected teacher (0: none).
  std::function<void(Cardinal NumeroProfesseur)> DefinirProfesseurConnecte;
  // The rights of the teacher's authorisation profile (False when he has
  // none): the appreciations of services he does not teach, the first flag
  // (Premier) for the period appreciations, the other for the annual ones;
  // the appreciations without service.
  std::function<bool(Cardinal Professeur, bool Premier)> DroitAppreciationsAutresServices;
  std::function<bool(Cardinal Professeur, bool Premier, bool Autre)> DroitAppreciationsGenerales;
  // The right on one competence pillar (False without the profile table or
  // for a 0 argument).
  std::function<bool(Cardinal Professeur, Cardinal Pilier)> AutorisePilier;
  // The teacher's own authorisation to enter punishments (False without the
  // profile table or for teacher 0).
  std::function<bool(Cardinal Professeur)> AutorisationPunitionsProfesseur;
  // The connected user's right to enter punishments.
  std::function<bool()> DroitSaisiePunition;
};

// Replaces every hook (an empty one answers as the default).
void DefinirPortsUtilisateurConnecte(TPortsUtilisateurConnecte Ports);
// The hooks in place, for a layer that sets only some of them.
const TPortsUtilisateurConnecte& PortsUtilisateurConnecte();

// The answers through the hooks, under the names the tables use.
class TUtilisateurConnecte {
 public:
  static bool EstPersonnelConnecte();
  static bool EstProfesseurConnecte();
  static bool EstProfesseurConnecteNumeroUn();
  static Cardinal NumeroProfesseurConnecte();
  static void DefinirProfesseurConnecte(Cardinal NumeroProfesseur);
  static bool DroitAppreciationsAutresServices(Cardinal Professeur, bool Premier);
  static bool DroitAppreciationsGenerales(Cardinal Professeur, bool Premier, bool Autre);
  static bool AutorisePilier(Cardinal Professeur, Cardinal Pilier);
  static bool AutorisationPunitionsProfesseur(Cardinal Professeur);
  static bool DroitSaisiePunition();
};

// Sets no connected teacher for its life and puts the previous one back
// when it ends, also when an exception passes: an operation that must not
// act as the connected teacher (a deletion that would otherwise be limited
// to his own articles) holds one.
class TGardeSansProfesseurConnecte {
 public:
  TGardeSansProfesseurConnecte();
  ~TGardeSansProfesseurConnecte();
  TGardeSansProfesseurConnecte(const TGardeSansProfesseurConnecte&) = delete;
  TGardeSansProfesseurConnecte& operator=(const TGardeSansProfesseurConnecte&) = delete;

 private:
  Cardinal Precedent = 0;
};

// Registers these hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsUtilisateurConnecte();

}  // namespace grd
