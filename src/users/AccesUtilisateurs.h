// The rest of the program changes the user base only by asking the server:
// each request sends one user-base order through the connected client and
// waits for the server's answer; the local lists change when the server's
// modification order comes back. Also the tests on the connected user, the
// reserved user categories recognised by group name, and the lookup of a
// server profile by name.
#pragma once

#include <string>
#include <string_view>

#include "net/KvClient.h"
#include "users/BaseUtilisateurs.h"

namespace grd {

// ---- Requests: false with no connected client, a failed send or a refusal.
bool DemanderCreationUtilisateur(const TypeLoginCrypte& Login);  // the new user current when already here
bool DemanderModificationUtilisateur(const TypeUtilisateur& Utilisateur);
bool DemanderSuppressionUtilisateurCourant();
bool DemanderCreationGroupeUtilisateurs(const TypeChaineCourte32& Nom);  // the new group current
bool DemanderModificationGroupeUtilisateurs(const TypeGroupeUtilisateurs& Groupe);
bool DemanderSuppressionGroupeUtilisateursCourant();
bool DemanderCreationAffectationUtilisateur(const TypeAffectationUtilisateur& Affectation);
bool DemanderModificationAffectationUtilisateur(const TypeAffectationUtilisateur& Affectation);

// Unless Force, refused without sending when the current user may not
// change his password.
bool ChangerMotDePasseUtilisateurCourant(const TypeMotDePasseCrypte& MotDePasse, bool Force);
bool ChangerMotDePasseUtilisateurCourantForce(const TypeMotDePasseCrypte& MotDePasse);
// False without sending on the administration group or the kind it has.
bool ChangerGenreGroupeUtilisateursCourant(Byte Genre);
// True without sending when the user is already in that group there.
bool AffecterUtilisateurAuGroupe(Cardinal Utilisateur, Cardinal Groupe, Cardinal ProfilServeur);

// ---- The connected user
bool EstSuperviseurConnecte();
bool EstAdministrateurConnecte();
// The answers of VerifierLoginMotDePasse.
inline constexpr TypeResultatReponseLogin RRL_LoginOk = 0;
inline constexpr TypeResultatReponseLogin RRL_LoginInconnu = 1;
inline constexpr TypeResultatReponseLogin RRL_MotDePasseIncorrect = 2;
bool VerifierLoginMotDePasse(const TypeLoginCrypte& Login, const TypeMotDePasseCrypte& MotDePasse,
                             TypeResultatReponseLogin& Resultat);

// ---- Reserved categories, in this order.
inline constexpr const char* NomsGroupesReserves[] = {
    "CPE", "Surveillants", "Conseillers d'orientation", "Encadrement social", "Infirmier(e)", "Conseil de classe",
    "Divers"};
// The administration group's name ("Administration", translated).
std::string NomGroupeAdministration();
// The group of that name (ignoring case) is the group of ident Groupe;
// false for 0. The caller's current group is kept.
bool EstGroupeDeNom(Cardinal Groupe, std::string_view Nom);
bool EstGroupeCPE(Cardinal Groupe);
bool EstGroupeSurveillants(Cardinal Groupe);
bool EstGroupeConseillersOrientation(Cardinal Groupe);
bool EstGroupeEncadrementSocial(Cardinal Groupe);
bool EstGroupeInfirmier(Cardinal Groupe);
bool EstGroupeConseilDeClasse(Cardinal Groupe);
bool EstGroupeAdministrationParNom(Cardinal Groupe);
// The current group's name is exactly one of the reserved names.
bool EstGroupeReserve();

// ---- Server profiles
// 0 when the list does not exist or has no profile of that name.
Cardinal IdentProfilServeurDeNom(const TypeChaineCourte32& Nom);
Cardinal IdentProfilServeurApplication();
void DefinirIdentProfilServeurApplication(Cardinal Ident);

// Set by the login: the connected user may change his password.
bool ModifMotDePassePossible();
void DefinirModifMotDePassePossible(bool Possible);
// The flag as the login computes it: the connected user's may-change flag
// and a group of kind below 2 on the application's profile.
bool CalculerModifMotDePassePossible();

// "yyyymmdd".
std::string DateVersChaineCourteAAAAMMJJ(double Date);

}  // namespace grd
