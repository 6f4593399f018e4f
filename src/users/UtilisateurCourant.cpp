#include "users/UtilisateurCourant.h"

#include "platform/RegistreCrochets.h"
#include "users/AccesUtilisateurs.h"

namespace grd {

namespace {

TPortsUtilisateurCourant& PortsCourant() {
  static auto* Ports = new TPortsUtilisateurCourant;
  return *Ports;
}

}  // namespace

Cardinal NumeroProfesseurConnecte() { return EtatUtilisateurs().NumeroProfesseurConnecte; }
void DefinirProfesseurConnecte(Cardinal Numero) { EtatUtilisateurs().NumeroProfesseurConnecte = Numero; }
Cardinal IdentProfesseurConnecte() { return EtatUtilisateurs().IdentProfesseurConnecte; }
void DefinirIdentProfesseurConnecte(Cardinal Ident) { EtatUtilisateurs().IdentProfesseurConnecte = Ident; }
Cardinal IdentPersonnelConnecte() { return EtatUtilisateurs().IdentPersonnelConnecte; }
void DefinirIdentPersonnelConnecte(Cardinal Ident) { EtatUtilisateurs().IdentPersonnelConnecte = Ident; }
bool ProfesseurConnecteOptionA() { return EtatUtilisateurs().ProfesseurConnecteOptionA; }
void DefinirProfesseurConnecteOptionA(bool Option) { EtatUtilisateurs().ProfesseurConnecteOptionA = Option; }
bool ProfesseurConnecteOptionB() { return EtatUtilisateurs().ProfesseurConnecteOptionB; }
void DefinirProfesseurConnecteOptionB(bool Option) { EtatUtilisateurs().ProfesseurConnecteOptionB = Option; }

Cardinal NumeroPersonnelConnecte() {
  const Cardinal Ident = IdentPersonnelConnecte();
  if (Ident == 0 || !PortsCourant().NumeroPersonnelDeIdent) return 0;
  return PortsCourant().NumeroPersonnelDeIdent(Ident);
}

void DefinirOptionsProfesseurConnecte(bool DuProfesseurConnecte, Cardinal Professeur) {
  const Cardinal P = DuProfesseurConnecte ? NumeroProfesseurConnecte() : Professeur;
  bool A = false, B = false;
  if (P != 0 && PortsCourant().OptionsProfesseur) PortsCourant().OptionsProfesseur(P, A, B);
  DefinirProfesseurConnecteOptionA(A);
  DefinirProfesseurConnecteOptionB(B);
}

void DefinirProfesseurCourant(Cardinal Professeur, bool& AucunProfesseur) {
  DefinirProfesseurConnecte(Professeur);
  AucunProfesseur = Professeur == 0;
  DefinirOptionsProfesseurConnecte(false, 0);
}

void RecalculerNumeroProfesseurConnecte() {
  const Cardinal Ident = IdentProfesseurConnecte();
  Cardinal Numero = 0;
  if (Ident != 0 && PortsCourant().NumeroProfesseurDeIdent) Numero = PortsCourant().NumeroProfesseurDeIdent(Ident);
  DefinirProfesseurConnecte(Numero);
}

TypeAcces ModeAccesConnexion() { return EtatUtilisateurs().ModeAccesConnexion; }
void DefinirModeAccesConnexion(TypeAcces Mode) { EtatUtilisateurs().ModeAccesConnexion = Mode; }
void DefinirModeAccesDepuisReponse(Byte Acces) {
  DefinirModeAccesConnexion(Acces > 1 ? TypeAcces::Consultation : TypeAcces::Modification);
}

void OublierConnexionUtilisateur() {
  auto& E = EtatUtilisateurs();
  OublierUtilisateurCourant();
  E.IdentProfesseurConnecte = 0;
  E.NumeroProfesseurConnecte = 0;
  E.IdentPersonnelConnecte = 0;
  E.ProfesseurConnecteOptionA = false;
  E.ProfesseurConnecteOptionB = false;
  E.ModifMotDePassePossible = false;
  E.ModeAccesConnexion = TypeAcces::Modification;
}

bool EstProfesseurConnecte() { return NumeroProfesseurConnecte() != 0; }
bool EstProfesseurConnecteNumeroUn() { return NumeroProfesseurConnecte() == 1; }
bool EstProfesseurConnecteOrdinaire() { return NumeroProfesseurConnecte() > 1; }
bool EstPersonnelConnecte() { return NumeroPersonnelConnecte() != 0; }
bool EstSansProfesseurNiPersonnel() { return NumeroProfesseurConnecte() <= 1 && IdentPersonnelConnecte() == 0; }
bool EstPasProfesseurConnecte() { return !EstProfesseurConnecte(); }
bool EstPasPersonnelConnecte() { return !EstPersonnelConnecte(); }
bool EstUtilisateurAdministratif() { return !EstProfesseurConnecte() && !EstPersonnelConnecte(); }
bool UtilisateurCourantDroitEtendu() { return EstAdministrateurConnecte(); }
bool UtilisateurCourantDroitEtenduVerifie() {
  return ModeAccesConnexion() == TypeAcces::Modification && UtilisateurCourantDroitEtendu();
}
bool EstProfesseurEnModification() {
  return ModeAccesConnexion() == TypeAcces::Modification && EstProfesseurConnecte();
}

void DefinirPortsUtilisateurCourant(TPortsUtilisateurCourant Ports) { PortsCourant() = std::move(Ports); }

bool EstProfPrincipalDeClasse(Cardinal Professeur, Cardinal Classe) {
  const auto& F = PortsCourant().EstProfPrincipalDeClasse;
  return Professeur != 0 && Classe != 0 && F && F(Professeur, Classe);
}

void EnregistrerCrochetsUtilisateurCourant() {
  EnregistrerCrochet("PortsUtilisateurCourant", "tables/people",
                     [] { return static_cast<bool>(PortsCourant().NumeroProfesseurDeIdent); });
}

}  // namespace grd
