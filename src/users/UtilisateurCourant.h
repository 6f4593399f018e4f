// Who is connected at this workstation: the teacher or the staff member,
// the two options of a connected teacher, and the connection's access mode,
// with the predicates the rights and the screens read at each call.
// Main thread only.
#pragma once

#include <functional>

#include "users/EtatUtilisateurs.h"

namespace grd {

Cardinal NumeroProfesseurConnecte();
void DefinirProfesseurConnecte(Cardinal Numero);
Cardinal IdentProfesseurConnecte();
void DefinirIdentProfesseurConnecte(Cardinal Ident);
Cardinal IdentPersonnelConnecte();
void DefinirIdentPersonnelConnecte(Cardinal Ident);
bool ProfesseurConnecteOptionA();
void DefinirProfesseurConnecteOptionA(bool Option);
bool ProfesseurConnecteOptionB();
void DefinirProfesseurConnecteOptionB(bool Option);
// The staff member's article in the current base's staff table; 0 when the
// base is not loaded or the ident unknown there.
Cardinal NumeroPersonnelConnecte();

// The teacher is NumeroProfesseurConnecte when DuProfesseurConnecte, else
// Professeur; both options computed from the classes (cleared for 0).
void DefinirOptionsProfesseurConnecte(bool DuProfesseurConnecte, Cardinal Professeur);
// Sets the teacher, tells whether none is now connected, clears the options.
void DefinirProfesseurCourant(Cardinal Professeur, bool& AucunProfesseur);
// After a read of the base: the connected teacher's article from his ident.
void RecalculerNumeroProfesseurConnecte();

TypeAcces ModeAccesConnexion();
void DefinirModeAccesConnexion(TypeAcces Mode);
// The access byte of the login reply: above 1 gives consultation.
void DefinirModeAccesDepuisReponse(Byte Acces);

// Clears the connected user, the teacher and staff member, their options
// and the password flag, and puts the access mode back to modification:
// the connection ended or the login was refused.
void OublierConnexionUtilisateur();

bool EstProfesseurConnecte();
bool EstProfesseurConnecteNumeroUn();
bool EstProfesseurConnecteOrdinaire();
bool EstPersonnelConnecte();
bool EstSansProfesseurNiPersonnel();
bool EstPasProfesseurConnecte();
bool EstPasPersonnelConnecte();
bool EstUtilisateurAdministratif();
bool UtilisateurCourantDroitEtendu();
bool UtilisateurCourantDroitEtenduVerifie();
bool EstProfesseurEnModification();

// ---- What the people and class tables answer, set by them at start-up.
// Until then: no article for an ident, and no main teacher anywhere.
struct TPortsUtilisateurCourant {
  std::function<Cardinal(Cardinal Ident)> NumeroProfesseurDeIdent;
  std::function<Cardinal(Cardinal Ident)> NumeroPersonnelDeIdent;
  // The teacher is main teacher of some class / of some class of level "3EME".
  std::function<void(Cardinal Professeur, bool& OptionA, bool& OptionB)> OptionsProfesseur;
  // The teacher is a main teacher of that class.
  std::function<bool(Cardinal Professeur, Cardinal Classe)> EstProfPrincipalDeClasse;
};
void DefinirPortsUtilisateurCourant(TPortsUtilisateurCourant Ports);
// Through the port; false until it is set.
bool EstProfPrincipalDeClasse(Cardinal Professeur, Cardinal Classe);
void EnregistrerCrochetsUtilisateurCourant();

}  // namespace grd
