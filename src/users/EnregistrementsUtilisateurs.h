// The records of the user base and their byte forms: the local records the
// lists keep (users 172 bytes, groups 112, server profiles 1016, assignments
// 20), and the forms the server sends and receives (a user in 168 bytes, a
// group in 333). Every number is little-endian. The group, server-profile and
// assignment records travel raw in the user-base orders, so their layouts are
// wire formats and must not move.
//
// Passwords stay in their scrambled stored form (TypeMotDePasseCrypte): no
// routine here descrambles one.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "values/ChaineCourte.h"
#include "values/LoginCrypte.h"

namespace grd {

// Wipes a clear copy of a password so that it does not linger in freed memory.
void EffacerTexteClair(std::string& Texte);

// ---- Kinds

// A user's kind, derived from his login: "SPR" the supervisor, "INV" the guest.
inline constexpr Byte GenreUtilisateurOrdinaire = 0;
inline constexpr Byte GenreUtilisateurSuperviseur = 1;
inline constexpr Byte GenreUtilisateurInvite = 2;
inline constexpr const char* LoginSuperviseur = "SPR";

// A group's kind: administration and modification may change the base;
// 2 is not used; 3 when a user has no group.
inline constexpr Byte GenreGroupeAdministration = 0;
inline constexpr Byte GenreGroupeModification = 1;
inline constexpr Byte GenreGroupeConsultation = 3;

// ---- Users

struct TypeUtilisateur {
  static constexpr std::size_t TailleEnregistrement = 172;
  static constexpr std::size_t TailleFormeReseau = 168;

  Cardinal Ident = 0;
  TypeChaineCourte32 Nom;
  TypeLoginCrypte Login;
  TypeMotDePasseCrypte MotDePasse;
  bool ModifMotDePassePossible = false;
  bool AdministrationAutorisee = false;
  bool Present = false;
  Byte Genre = GenreUtilisateurOrdinaire;

  // 0 u32 ident | 4 name (66) | 70 login (68) | 138 password (28) |
  // 166 may change password | 167 administration allowed | 168 present |
  // 169 kind | 170 two bytes of padding.
  std::vector<Byte> VersEnregistrement() const;
  // Nullopt unless Octets has the record's size.
  static std::optional<TypeUtilisateur> DepuisEnregistrement(std::span<const Byte> Octets);
};

// All zeros, login and password the scrambled empty text, administration
// allowed, present, kind 0.
TypeUtilisateur InitialiserUtilisateur();
// The kind a login gives: exactly "SPR" 1, exactly "INV" 2, else 0.
Byte GenreDeLogin(const TypeLoginCrypte& Login);

// The 168-byte form: ident, name, login and password bytes raw, the two
// flags. Present and kind do not travel.
std::vector<Byte> EcrireUtilisateurReseau(const TypeUtilisateur& Utilisateur);
// Reads the form from the first 168 bytes (more are ignored); the kind is
// derived from the login and the present flag cleared. Nullopt when fewer.
std::optional<TypeUtilisateur> LireUtilisateurReseau(std::span<const Byte> Octets);

// ---- Groups

struct TypeGroupeUtilisateurs {
  static constexpr std::size_t TailleEnregistrement = 112;
  static constexpr std::size_t TailleFormeReseau = 333;

  Cardinal Ident = 0;
  TypeChaineCourte32 Nom;
  Byte Genre = GenreGroupeAdministration;
  // Right n is bit n mod 8 of byte n div 8.
  std::array<Byte, 32> Droits{};
  bool Drapeau = false;
  Cardinal Valeur = 0;
  bool Present = false;

  bool ADroit(Integer Numero) const;
  void DefinirDroit(Integer Numero, bool Oui);

  // 0 ident | 4 name | 70 kind | 71 rights (32) | 103 flag | 104 value |
  // 108 present | 109 three bytes of padding.
  std::vector<Byte> VersEnregistrement() const;
  static std::optional<TypeGroupeUtilisateurs> DepuisEnregistrement(std::span<const Byte> Octets);
};

// The 333-byte form: ident, name, the kind as u16, 256 bytes (byte n is 1
// when right n is set; byte 0 always 0), flag, value.
std::vector<Byte> EcrireGroupeReseau(const TypeGroupeUtilisateurs& Groupe);
// A right is set only by a byte of exactly 1. Nullopt when fewer than 333 bytes.
std::optional<TypeGroupeUtilisateurs> LireGroupeReseau(std::span<const Byte> Octets);

// ---- Server profiles: kept whole; only these fields are read.

struct TypeProfilServeur {
  static constexpr std::size_t TailleEnregistrement = 1016;
  std::array<Byte, TailleEnregistrement> Octets{};

  Cardinal Ident() const;
  void DefinirIdent(Cardinal Ident);
  TypeChaineCourte32 Nom() const;
  void DefinirNom(const TypeChaineCourte32& Nom);
  // The 30-character text at 70.
  TypeChaineCourte30 Texte() const;
  void DefinirTexte(const TypeChaineCourte30& Texte);
  Byte OrdrePremier() const { return Octets[725]; }
  Byte OrdreSecond() const { return Octets[724]; }

  std::vector<Byte> VersEnregistrement() const { return {Octets.begin(), Octets.end()}; }
  static std::optional<TypeProfilServeur> DepuisEnregistrement(std::span<const Byte> Octets);
};

// ---- Assignments

struct TypeAffectationUtilisateur {
  static constexpr std::size_t TailleEnregistrement = 20;
  Cardinal Ident = 0;
  Cardinal ProfilServeur = 0;
  Cardinal Groupe = 0;
  Cardinal Utilisateur = 0;
  Byte Present = 1;
  std::array<Byte, 3> Bourrage{};

  std::vector<Byte> VersEnregistrement() const;
  static std::optional<TypeAffectationUtilisateur> DepuisEnregistrement(std::span<const Byte> Octets);
};

// Zeros, present 1.
TypeAffectationUtilisateur InitialiserAffectationUtilisateur();

}  // namespace grd
