// The workstation's copy of the server's user base: four keyed lists (users,
// user groups, server profiles, assignments), each with a current record
// that lookups load and changes act on, the connected user, and the
// subscribers told of every change. The server fills the lists through the
// communication layer (PortsUtilisateurs.h, plugged by InitialiserModuleUtilisateurs);
// nothing here is written to disk.
//
// All of it lives in one object of the workstation's user state
// (EtatUtilisateurs.h), emptied by ReinitialiserEtatUtilisateurs.
//
// Lookups and walks keep the caller's current record: they restore the
// cursor before they return. Operations answer false instead of raising.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/PortsBase.h"
#include "users/EnregistrementsUtilisateurs.h"

namespace grd {


// Each subscriber gets the kind of change, the record's ident, and the
// record (null for a deletion).
using TypeNotifierChangementUtilisateurs =
    std::function<void(TypeGenreModif Commande, Cardinal IdentUtil, const TypeUtilisateur* Util)>;
using TypeNotifierChangementGroupesUtilisateurs =
    std::function<void(TypeGenreModif Commande, Cardinal IdentGroupe, const TypeGroupeUtilisateurs* Groupe)>;
using TypeNotifierChangementProfilsServeurs =
    std::function<void(TypeGenreModif Commande, Cardinal IdentProfil, const TypeProfilServeur* Profil)>;
using TypeNotifierChangementAffectationsUtilisateurs = std::function<void(
    TypeGenreModif Commande, Cardinal IdentAffectation, const TypeAffectationUtilisateur* Affectation)>;

// ---- Lists
// Create: the list emptied (nobody told). Free: every record deleted with
// notification (users: the connected user forgotten first), then the list
// no longer exists until created again.
void CreerListeUtilisateurs();
void CreerListeGroupesUtilisateurs();  // also forgets the administration group
void CreerListeProfilsServeurs();
void CreerListeAffectationsUtilisateurs();
void LibererListeUtilisateurs();
void LibererListeGroupesUtilisateurs();
void LibererListeProfilsServeurs();
void LibererListeAffectationsUtilisateurs();
bool ListeProfilsServeursExiste();

// ---- Users
// The current record buffer of the user list, and whether the cursor is on
// a record.
TypeUtilisateur& UtilisateurCourantListe();
bool UtilisateurCourantCharge();
Integer NombreUtilisateurs();
// Added as given; false (cursor on no record) when its ident or its login
// is already there.
bool AjouterUtilisateur(const TypeUtilisateur& Utilisateur);
// Every field but the ident copied onto the user of that ident, with the
// administration rule: a supervisor or a member of an administration group
// keeps the flag whatever the record says.
bool ModifierUtilisateur(const TypeUtilisateur& Utilisateur);
bool SupprimerUtilisateurCourant();
void SupprimerTousUtilisateurs(bool GarderSuperviseur);
void MarquerUtilisateursAbsents();
void SupprimerUtilisateursAbsents();
bool ChercherUtilisateurParIdent(Cardinal Ident);
// Equal logins: identical bytes, or the same text ignoring case.
bool ChercherUtilisateurParLogin(const TypeLoginCrypte& Login);
bool ChercherSuperviseur();
Cardinal IdentUtilisateurDeLogin(const TypeLoginCrypte& Login);
// Calls Rappel with each user current, in creation order, until it answers
// true; answers its last answer. Rappel may delete the current user.
bool ParcourirUtilisateurs(const std::function<bool()>& Rappel);
bool EstSuperviseur();
bool EstInvite();
bool EstUtilisateurProtege();
// Code 0 accepted, 1 unknown login, 2 wrong password. An empty stored
// password passes anything with AccepterVide. The passwords are compared in
// their descrambled forms in constant time, the clear copies wiped. The
// user found stays current.
bool VerifierMotDePasse(const TypeLoginCrypte& Login, const TypeMotDePasseCrypte& MotDePasse, Integer& Code,
                        bool AccepterVide);
// For the current user (ChercherGroupeUtilisateurSurProfil: that user):
// loads his group on the server profile. The supervisor's group is the
// administration group.
bool ChercherGroupeSurProfil(Cardinal Profil);
bool ChercherGroupeUtilisateurSurProfil(Cardinal Utilisateur, Cardinal Profil);
bool AccesProfilServeur(Cardinal Profil);
bool EstAdministrateurSurProfil(Cardinal Profil);
bool EstAdministrateurProfilCourant();
bool EstAdministrateurSurUnProfil();
// The kind of the current user's group on the profile; 3 without one.
Byte GenreGroupeSurProfil(Cardinal Profil);

// ---- The connected user
void DefinirUtilisateurCourant(const TypeLoginCrypte& Login);
// The text trimmed and upper-cased, then scrambled.
void DefinirLoginUtilisateurCourant(std::string_view Login);
TypeLoginCrypte LoginUtilisateurCourantStocke();
// The connected login as text (the program base's LoginUtilisateurCourant
// asks it through the port).
std::string TexteLoginUtilisateurCourant();
void OublierUtilisateurCourant();
Cardinal IdentUtilisateurCourant();
Cardinal RechercherIdentUtilisateurCourant();

// ---- Groups
TypeGroupeUtilisateurs& GroupeCourantListe();
bool GroupeCourantCharge();
Integer NombreGroupesUtilisateurs();
bool AjouterGroupeUtilisateurs(const TypeGroupeUtilisateurs& Groupe);
bool ModifierGroupeUtilisateurs(const TypeGroupeUtilisateurs& Groupe);
bool SupprimerGroupeUtilisateursCourant();
void SupprimerTousGroupesUtilisateurs();
void MarquerGroupesUtilisateursAbsents();
void SupprimerGroupesUtilisateursAbsents();  // nobody told
bool ChercherGroupeUtilisateursParIdent(Cardinal Ident);
bool ChercherGroupeUtilisateursParNom(std::string_view Nom);  // ignoring case
bool ChercherGroupeAdministration();
bool ParcourirGroupesUtilisateurs(const std::function<bool()>& Rappel);
bool EstGroupeAdministration();
bool EstGroupeProtege();

// ---- Server profiles
TypeProfilServeur& ProfilServeurCourantListe();
Integer NombreProfilsServeurs();
bool AjouterProfilServeur(const TypeProfilServeur& Profil);
bool ModifierProfilServeur(const TypeProfilServeur& Profil);
bool SupprimerProfilServeurCourant();
void SupprimerTousProfilsServeurs();
bool ChercherProfilServeurParNom(const TypeChaineCourte32& Nom);
bool ChercherProfilServeurParIdent(Cardinal Ident);

// ---- Assignments
TypeAffectationUtilisateur& AffectationCouranteListe();
Integer NombreAffectationsUtilisateurs();
// Both refuse an assignment whose group or user is missing, or that puts a
// user without the administration flag in an administration group.
bool AjouterAffectationUtilisateur(const TypeAffectationUtilisateur& Affectation);
bool ModifierAffectationUtilisateur(const TypeAffectationUtilisateur& Affectation);
bool SupprimerAffectationUtilisateurCourante();
void SupprimerToutesAffectationsUtilisateurs();
void MarquerAffectationsUtilisateursAbsentes();
void SupprimerAffectationsUtilisateursAbsentes();  // nobody told
bool ChercherAffectationUtilisateurParIdent(Cardinal Ident);
// The assignment of key (server profile, user).
bool ChercherAffectationUtilisateurParProfil(Cardinal Profil, Cardinal Utilisateur);
bool ParcourirAffectationsUtilisateurs(const std::function<bool()>& Rappel);

// ---- Subscribers, identified by Cle for their removal. Desabonner removes
// the first entry of that key; an unknown key changes nothing.
void AbonnerChangementUtilisateurs(const void* Cle, TypeNotifierChangementUtilisateurs Rappel);
void DesabonnerChangementUtilisateurs(const void* Cle);
void AbonnerChangementGroupesUtilisateurs(const void* Cle, TypeNotifierChangementGroupesUtilisateurs Rappel);
void DesabonnerChangementGroupesUtilisateurs(const void* Cle);
void AbonnerChangementProfilsServeurs(const void* Cle, TypeNotifierChangementProfilsServeurs Rappel);
void DesabonnerChangementProfilsServeurs(const void* Cle);
void AbonnerChangementAffectationsUtilisateurs(const void* Cle,
                                               TypeNotifierChangementAffectationsUtilisateurs Rappel);
void DesabonnerChangementAffectationsUtilisateurs(const void* Cle);

// ---- The detached base of the user-base import: this program reads
// nothing into it, so it stays empty.
class TBaseUtilisateurs {
 public:
  Integer NombreUtilisateurs() const { return 0; }
  Integer NombreGroupes() const { return 0; }
  Integer NombreAffectations() const { return 0; }
  // Out of range: a default user / zeros.
  TypeUtilisateur Utilisateur(Integer) const { return InitialiserUtilisateur(); }
  TypeUtilisateur UtilisateurParIdent(Cardinal) const { return InitialiserUtilisateur(); }
  TypeGroupeUtilisateurs Groupe(Integer) const { return {}; }
  TypeAffectationUtilisateur Affectation(Integer) const { return {}; }
};
// Deja when true; otherwise whether a user of that group in Base has a login
// of the user list (never, Base being empty).
bool GroupeAvecUtilisateurConnu(Cardinal Groupe, bool Deja, const TBaseUtilisateurs& Base);

}  // namespace grd
