#include "users/EnregistrementsUtilisateurs.h"

#include <cstring>

namespace grd {

namespace {

Cardinal LireU32(const Byte* P) {
  return Cardinal(P[0]) | Cardinal(P[1]) << 8 | Cardinal(P[2]) << 16 | Cardinal(P[3]) << 24;
}
void EcrireU32(Byte* P, Cardinal V) {
  P[0] = Byte(V);
  P[1] = Byte(V >> 8);
  P[2] = Byte(V >> 16);
  P[3] = Byte(V >> 24);
}

}  // namespace

void EffacerTexteClair(std::string& Texte) {
  volatile char* P = Texte.data();
  for (std::size_t I = 0; I < Texte.size(); ++I) P[I] = 0;
  Texte.clear();
}

// ---- Users

std::vector<Byte> TypeUtilisateur::VersEnregistrement() const {
  std::vector<Byte> R(TailleEnregistrement, 0);
  EcrireU32(R.data(), Ident);
  Nom.EcrireOctets(R.data() + 4);
  std::memcpy(R.data() + 70, Login.Octets, TypeLoginCrypte::TailleOctets);
  std::memcpy(R.data() + 138, MotDePasse.Octets, TypeMotDePasseCrypte::TailleOctets);
  R[166] = ModifMotDePassePossible;
  R[167] = AdministrationAutorisee;
  R[168] = Present;
  R[169] = Genre;
  return R;
}

std::optional<TypeUtilisateur> TypeUtilisateur::DepuisEnregistrement(std::span<const Byte> Octets) {
  if (Octets.size() != TailleEnregistrement) return std::nullopt;
  TypeUtilisateur U;
  U.Ident = LireU32(Octets.data());
  U.Nom = TypeChaineCourte32::LireOctets(Octets.data() + 4);
  std::memcpy(U.Login.Octets, Octets.data() + 70, TypeLoginCrypte::TailleOctets);
  std::memcpy(U.MotDePasse.Octets, Octets.data() + 138, TypeMotDePasseCrypte::TailleOctets);
  U.ModifMotDePassePossible = Octets[166] != 0;
  U.AdministrationAutorisee = Octets[167] != 0;
  U.Present = Octets[168] != 0;
  U.Genre = Octets[169];
  return U;
}

TypeUtilisateur InitialiserUtilisateur() {
  TypeUtilisateur U;
  U.Login.SetValeur("");
  U.MotDePasse.SetValeur("");
  U.AdministrationAutorisee = true;
  U.Present = true;
  return U;
}

Byte GenreDeLogin(const TypeLoginCrypte& Login) {
  const std::string Texte = Login.GetValeur();
  if (Texte == LoginSuperviseur) return GenreUtilisateurSuperviseur;
  if (Texte == "INV") return GenreUtilisateurInvite;
  return GenreUtilisateurOrdinaire;
}

std::vector<Byte> EcrireUtilisateurReseau(const TypeUtilisateur& Utilisateur) {
  std::vector<Byte> R(TypeUtilisateur::TailleFormeReseau, 0);
  EcrireU32(R.data(), Utilisateur.Ident);
  Utilisateur.Nom.EcrireOctets(R.data() + 4);
  std::memcpy(R.data() + 70, Utilisateur.Login.Octets, TypeLoginCrypte::TailleOctets);
  std::memcpy(R.data() + 138, Utilisateur.MotDePasse.Octets, TypeMotDePasseCrypte::TailleOctets);
  R[166] = Utilisateur.ModifMotDePassePossible;
  R[167] = Utilisateur.AdministrationAutorisee;
  return R;
}

std::optional<TypeUtilisateur> LireUtilisateurReseau(std::span<const Byte> Octets) {
  if (Octets.size() < TypeUtilisateur::TailleFormeReseau) return std::nullopt;
  TypeUtilisateur U;
  U.Ident = LireU32(Octets.data());
  U.Nom = TypeChaineCourte32::LireOctets(Octets.data() + 4);
  std::memcpy(U.Login.Octets, Octets.data() + 70, TypeLoginCrypte::TailleOctets);
  std::memcpy(U.MotDePasse.Octets, Octets.data() + 138, TypeMotDePasseCrypte::TailleOctets);
  U.ModifMotDePassePossible = Octets[166] != 0;
  U.AdministrationAutorisee = Octets[167] != 0;
  U.Present = false;
  U.Genre = GenreDeLogin(U.Login);
  return U;
}

// ---- Groups

bool TypeGroupeUtilisateurs::ADroit(Integer Numero) const {
  if (Numero < 0 || Numero > 255) return false;
  return (Droits[std::size_t(Numero) / 8] >> (Numero % 8)) & 1;
}

void TypeGroupeUtilisateurs::DefinirDroit(Integer Numero, bool Oui) {
  if (Numero < 0 || Numero > 255) return;
  const Byte Masque = Byte(1u << (Numero % 8));
  Byte& Octet = Droits[std::size_t(Numero) / 8];
  Octet = Oui ? Byte(Octet | Masque) : Byte(Octet & ~Masque);
}

std::vector<Byte> TypeGroupeUtilisateurs::VersEnregistrement() const {
  std::vector<Byte> R(TailleEnregistrement, 0);
  EcrireU32(R.data(), Ident);
  Nom.EcrireOctets(R.data() + 4);
  R[70] = Genre;
  std::memcpy(R.data() + 71, Droits.data(), Droits.size());
  R[103] = Drapeau;
  EcrireU32(R.data() + 104, Valeur);
  R[108] = Present;
  return R;
}

std::optional<TypeGroupeUtilisateurs> TypeGroupeUtilisateurs::DepuisEnregistrement(std::span<const Byte> Octets) {
  if (Octets.size() != TailleEnregistrement) return std::nullopt;
  TypeGroupeUtilisateurs G;
  G.Ident = LireU32(Octets.data());
  G.Nom = TypeChaineCourte32::LireOctets(Octets.data() + 4);
  G.Genre = Octets[70];
  std::memcpy(G.Droits.data(), Octets.data() + 71, G.Droits.size());
  G.Drapeau = Octets[103] != 0;
  G.Valeur = LireU32(Octets.data() + 104);
  G.Present = Octets[108] != 0;
  return G;
}

std::vector<Byte> EcrireGroupeReseau(const TypeGroupeUtilisateurs& Groupe) {
  std::vector<Byte> R(TypeGroupeUtilisateurs::TailleFormeReseau, 0);
  EcrireU32(R.data(), Groupe.Ident);
  Groupe.Nom.EcrireOctets(R.data() + 4);
  R[70] = Groupe.Genre;
  R[71] = 0;
  // Byte 0 of the rights stays 0: right 0 never travels.
  for (Integer N = 1; N <= 255; ++N) R[72 + std::size_t(N)] = Groupe.ADroit(N) ? 1 : 0;
  R[328] = Groupe.Drapeau;
  EcrireU32(R.data() + 329, Groupe.Valeur);
  return R;
}

std::optional<TypeGroupeUtilisateurs> LireGroupeReseau(std::span<const Byte> Octets) {
  if (Octets.size() < TypeGroupeUtilisateurs::TailleFormeReseau) return std::nullopt;
  TypeGroupeUtilisateurs G;
  G.Ident = LireU32(Octets.data());
  G.Nom = TypeChaineCourte32::LireOctets(Octets.data() + 4);
  G.Genre = Octets[70];
  for (Integer N = 0; N <= 255; ++N)
    if (Octets[72 + std::size_t(N)] == 1) G.DefinirDroit(N, true);
  G.Drapeau = Octets[328] != 0;
  G.Valeur = LireU32(Octets.data() + 329);
  return G;
}

// ---- Server profiles

Cardinal TypeProfilServeur::Ident() const { return LireU32(Octets.data()); }
void TypeProfilServeur::DefinirIdent(Cardinal Ident) { EcrireU32(Octets.data(), Ident); }
TypeChaineCourte32 TypeProfilServeur::Nom() const { return TypeChaineCourte32::LireOctets(Octets.data() + 4); }
void TypeProfilServeur::DefinirNom(const TypeChaineCourte32& Nom) { Nom.EcrireOctets(Octets.data() + 4); }
TypeChaineCourte30 TypeProfilServeur::Texte() const { return TypeChaineCourte30::LireOctets(Octets.data() + 70); }
void TypeProfilServeur::DefinirTexte(const TypeChaineCourte30& Texte) { Texte.EcrireOctets(Octets.data() + 70); }

std::optional<TypeProfilServeur> TypeProfilServeur::DepuisEnregistrement(std::span<const Byte> Octets) {
  if (Octets.size() != TailleEnregistrement) return std::nullopt;
  TypeProfilServeur P;
  std::memcpy(P.Octets.data(), Octets.data(), TailleEnregistrement);
  return P;
}

// ---- Assignments

std::vector<Byte> TypeAffectationUtilisateur::VersEnregistrement() const {
  std::vector<Byte> R(TailleEnregistrement, 0);
  EcrireU32(R.data(), Ident);
  EcrireU32(R.data() + 4, ProfilServeur);
  EcrireU32(R.data() + 8, Groupe);
  EcrireU32(R.data() + 12, Utilisateur);
  R[16] = Present;
  std::memcpy(R.data() + 17, Bourrage.data(), 3);
  return R;
}

std::optional<TypeAffectationUtilisateur> TypeAffectationUtilisateur::DepuisEnregistrement(
    std::span<const Byte> Octets) {
  if (Octets.size() != TailleEnregistrement) return std::nullopt;
  TypeAffectationUtilisateur A;
  A.Ident = LireU32(Octets.data());
  A.ProfilServeur = LireU32(Octets.data() + 4);
  A.Groupe = LireU32(Octets.data() + 8);
  A.Utilisateur = LireU32(Octets.data() + 12);
  A.Present = Octets[16];
  std::memcpy(A.Bourrage.data(), Octets.data() + 17, 3);
  return A;
}

TypeAffectationUtilisateur InitialiserAffectationUtilisateur() { return {}; }

}  // namespace grd
