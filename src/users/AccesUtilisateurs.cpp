#include "users/AccesUtilisateurs.h"

#include <cstdio>

#include "net/KvClientUtilisateurs.h"
#include "platform/DateHeure.h"
#include "users/EtatUtilisateurs.h"
#include "users/ChainesUtilisateurs.h"
#include "values/HooksTraduction.h"

namespace grd {

namespace {

TCommunicationTcpClient* LienServeur() {
  TKvClientDonnees* Client = ClientBaseUtilisateur::ClientConnecte();
  return Client ? Client->Tcp() : nullptr;
}

}  // namespace

// ---- Requests

bool DemanderCreationUtilisateur(const TypeLoginCrypte& Login) {
  TCommunicationTcpClient* T = LienServeur();
  Cardinal Ident = 0;
  if (!T || !T->CreerUtilisateur(0, Login, true, &Ident)) return false;
  ChercherUtilisateurParIdent(Ident);
  return true;
}

bool DemanderModificationUtilisateur(const TypeUtilisateur& Utilisateur) {
  TCommunicationTcpClient* T = LienServeur();
  return T && T->ModifierUtilisateur(0, Utilisateur.VersEnregistrement(), true);
}

bool DemanderSuppressionUtilisateurCourant() {
  TCommunicationTcpClient* T = LienServeur();
  return T && T->SupprimerUtilisateur(0, UtilisateurCourantListe().Ident, true);
}

bool DemanderCreationGroupeUtilisateurs(const TypeChaineCourte32& Nom) {
  TCommunicationTcpClient* T = LienServeur();
  Cardinal Ident = 0;
  if (!T || !T->CreerGroupeUtilisateurs(0, Nom, true, &Ident)) return false;
  ChercherGroupeUtilisateursParIdent(Ident);
  return true;
}

bool DemanderModificationGroupeUtilisateurs(const TypeGroupeUtilisateurs& Groupe) {
  TCommunicationTcpClient* T = LienServeur();
  return T && T->ModifierGroupeUtilisateurs(0, Groupe.VersEnregistrement(), true);
}

bool DemanderSuppressionGroupeUtilisateursCourant() {
  TCommunicationTcpClient* T = LienServeur();
  return T && T->SupprimerGroupeUtilisateurs(0, GroupeCourantListe().Ident, true);
}

bool DemanderCreationAffectationUtilisateur(const TypeAffectationUtilisateur& Affectation) {
  TCommunicationTcpClient* T = LienServeur();
  Cardinal Ident = 0;
  if (!T || !T->CreerAffectation(0, Affectation.VersEnregistrement(), true, &Ident)) return false;
  ChercherAffectationUtilisateurParIdent(Ident);
  return true;
}

bool DemanderModificationAffectationUtilisateur(const TypeAffectationUtilisateur& Affectation) {
  TCommunicationTcpClient* T = LienServeur();
  return T && T->ModifierAffectation(0, Affectation.VersEnregistrement(), true);
}

// ---- Built on the requests: each sets the field in the current record
// buffer only; the stored record changes when the server's order arrives.

bool ChangerMotDePasseUtilisateurCourant(const TypeMotDePasseCrypte& MotDePasse, bool Force) {
  TypeUtilisateur& U = UtilisateurCourantListe();
  if (!Force && !U.ModifMotDePassePossible) return false;
  U.MotDePasse = MotDePasse;
  return DemanderModificationUtilisateur(U);
}

bool ChangerMotDePasseUtilisateurCourantForce(const TypeMotDePasseCrypte& MotDePasse) {
  return ChangerMotDePasseUtilisateurCourant(MotDePasse, true);
}

bool ChangerGenreGroupeUtilisateursCourant(Byte Genre) {
  TypeGroupeUtilisateurs& G = GroupeCourantListe();
  if (G.Genre == GenreGroupeAdministration || G.Genre == Genre) return false;
  G.Genre = Genre;
  return DemanderModificationGroupeUtilisateurs(G);
}

bool AffecterUtilisateurAuGroupe(Cardinal Utilisateur, Cardinal Groupe, Cardinal ProfilServeur) {
  auto& E = EtatUtilisateurs();
  TListeUtilisateursCle<TypeAffectationUtilisateur>::TSauvegarde S(E.Affectations);
  if (ChercherAffectationUtilisateurParProfil(ProfilServeur, Utilisateur)) {
    TypeAffectationUtilisateur A = AffectationCouranteListe();
    if (A.Groupe == Groupe) return true;
    A.Groupe = Groupe;
    return DemanderModificationAffectationUtilisateur(A);
  }
  TypeAffectationUtilisateur A = InitialiserAffectationUtilisateur();
  A.ProfilServeur = ProfilServeur;
  A.Groupe = Groupe;
  A.Utilisateur = Utilisateur;
  return DemanderCreationAffectationUtilisateur(A);
}

// ---- The connected user

bool EstSuperviseurConnecte() {
  const Cardinal Ident = IdentUtilisateurCourant();
  if (Ident == 0) return false;
  auto& E = EtatUtilisateurs();
  TListeUtilisateursCle<TypeUtilisateur>::TSauvegarde S(E.Utilisateurs);
  return ChercherUtilisateurParIdent(Ident) && EstSuperviseur();
}

bool EstAdministrateurConnecte() {
  const Cardinal Ident = IdentUtilisateurCourant();
  if (Ident == 0) return false;
  auto& E = EtatUtilisateurs();
  TListeUtilisateursCle<TypeUtilisateur>::TSauvegarde S(E.Utilisateurs);
  TListeUtilisateursCle<TypeProfilServeur>::TSauvegarde P(E.Profils);
  return ChercherUtilisateurParIdent(Ident) && ChercherProfilServeurParIdent(E.IdentProfilServeurApplication) &&
         EstAdministrateurProfilCourant();
}

bool VerifierLoginMotDePasse(const TypeLoginCrypte& Login, const TypeMotDePasseCrypte& MotDePasse,
                             TypeResultatReponseLogin& Resultat) {
  Integer Code = 0;
  const bool Ok = VerifierMotDePasse(Login, MotDePasse, Code, false);
  Resultat = Code == 0 ? RRL_LoginOk : Code == 1 ? RRL_LoginInconnu : RRL_MotDePasseIncorrect;
  return Ok;
}

// ---- Categories

std::string NomGroupeAdministration() {
  return ChargerChaineRessource(BaseUtilisateurs_RS_Administration);
}

bool EstGroupeDeNom(Cardinal Groupe, std::string_view Nom) {
  if (Groupe == 0) return false;
  auto& E = EtatUtilisateurs();
  TListeUtilisateursCle<TypeGroupeUtilisateurs>::TSauvegarde S(E.Groupes);
  return ChercherGroupeUtilisateursParNom(Nom) && E.Groupes.Courant.Ident == Groupe;
}

bool EstGroupeCPE(Cardinal Groupe) { return EstGroupeDeNom(Groupe, NomsGroupesReserves[0]); }
bool EstGroupeSurveillants(Cardinal Groupe) { return EstGroupeDeNom(Groupe, NomsGroupesReserves[1]); }
bool EstGroupeConseillersOrientation(Cardinal Groupe) { return EstGroupeDeNom(Groupe, NomsGroupesReserves[2]); }
bool EstGroupeEncadrementSocial(Cardinal Groupe) { return EstGroupeDeNom(Groupe, NomsGroupesReserves[3]); }
bool EstGroupeInfirmier(Cardinal Groupe) { return EstGroupeDeNom(Groupe, NomsGroupesReserves[4]); }
bool EstGroupeConseilDeClasse(Cardinal Groupe) { return EstGroupeDeNom(Groupe, NomsGroupesReserves[5]); }
bool EstGroupeAdministrationParNom(Cardinal Groupe) { return EstGroupeDeNom(Groupe, NomGroupeAdministration()); }

bool EstGroupeReserve() {
  const std::string Nom = GroupeCourantListe().Nom.GetValeur();
  for (const char* Reserve : NomsGroupesReserves)
    if (Nom == Reserve) return true;
  return false;
}

// ---- Server profiles

Cardinal IdentProfilServeurDeNom(const TypeChaineCourte32& Nom) {
  auto& E = EtatUtilisateurs();
  if (!E.Profils.Existe) return 0;
  TListeUtilisateursCle<TypeProfilServeur>::TSauvegarde S(E.Profils);
  return ChercherProfilServeurParNom(Nom) ? E.Profils.Courant.Ident() : 0;
}

Cardinal IdentProfilServeurApplication() { return EtatUtilisateurs().IdentProfilServeurApplication; }
void DefinirIdentProfilServeurApplication(Cardinal Ident) { EtatUtilisateurs().IdentProfilServeurApplication = Ident; }

bool ModifMotDePassePossible() { return EtatUtilisateurs().ModifMotDePassePossible; }
void DefinirModifMotDePassePossible(bool Possible) { EtatUtilisateurs().ModifMotDePassePossible = Possible; }

bool CalculerModifMotDePassePossible() {
  auto& E = EtatUtilisateurs();
  TListeUtilisateursCle<TypeUtilisateur>::TSauvegarde S(E.Utilisateurs);
  if (!ChercherUtilisateurParLogin(E.LoginConnecte)) return false;
  return E.Utilisateurs.Courant.ModifMotDePassePossible &&
         GenreGroupeSurProfil(E.IdentProfilServeurApplication) < 2;
}

std::string DateVersChaineCourteAAAAMMJJ(double Date) {
  int Annee = 0, Mois = 0, Jour = 0;
  DecoderDate(Date, Annee, Mois, Jour);
  char Tampon[16];
  std::snprintf(Tampon, sizeof Tampon, "%04d%02d%02d", Annee, Mois, Jour);
  return Tampon;
}

}  // namespace grd
