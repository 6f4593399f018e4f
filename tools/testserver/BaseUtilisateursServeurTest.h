// The test server's user base: what a real server owns and sends to each
// client at login (server profiles, users, groups, assignments), and the
// eight user-base orders it applies. Written against the message forms
// only, without the client's user library: users travel in 168 bytes (u32
// ident, name, scrambled login, scrambled password, two flags), groups in
// 333 (u32 ident, name, u16 kind, 256 right bytes, flag, u32 value), server
// profiles in 1016 and assignments in 20.
//
// An order the server refuses gets the result byte 0 and changes nothing.
// An accepted one is applied, sent as CM_ENVOYER_ORDRE_MODIF_UTIL to every
// connected client (the requester included), and only then answered with
// CM_REPONDRE_ORDRE_UTIL, so that a created record is there when the answer
// arrives.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace grd {

class TBaseUtilisateursServeurTest {
 public:
  struct TUtilisateur {
    Cardinal Ident = 0;
    std::string Nom;
    std::string Login;
    std::string MotDePasse;
    bool ModifMotDePasse = true;
    bool Administration = false;
  };
  struct TGroupe {
    Cardinal Ident = 0;
    std::string Nom;
    Byte Genre = 1;
    std::set<int> Droits;
  };
  struct TAffectation {
    Cardinal Ident = 0;
    Cardinal Profil = 0;
    Cardinal Groupe = 0;
    Cardinal Utilisateur = 0;
  };
  struct TProfil {
    Cardinal Ident = 0;
    std::string Nom;
  };

  // The small base: profile "Bidon" (1); users "SPR" (1, empty password),
  // "INV" (2), "ADM" (3, may administer), "CPE1" (4), "SEUL" (5, no
  // group), and the identities the server accepts at login, "MARTIN" (6)
  // and "DURAND" (7, may administer); groups "Administration" (10, kind 0),
  // "CPE" (11, kind 1), "Infirmier(e)" (12, kind 1), "Consultation" (13,
  // kind 3); on "Bidon", "ADM" and "DURAND" in Administration, "CPE1" in
  // "CPE", "MARTIN" in "Consultation".
  TBaseUtilisateursServeurTest();

  std::vector<TProfil> Profils;
  std::vector<TUtilisateur> Utilisateurs;
  std::vector<TGroupe> Groupes;
  std::vector<TAffectation> Affectations;

  // Wire forms.
  static std::vector<Byte> FormeUtilisateur(const TUtilisateur& U);
  static std::vector<Byte> FormeGroupe(const TGroupe& G);
  static std::vector<Byte> FormeGroupeBrute(const TGroupe& G);
  static std::vector<Byte> FormeProfil(const TProfil& P);
  static std::vector<Byte> FormeAffectation(const TAffectation& A);

  // The messages of the lists, in the order a server sends them, each
  // (code, payload); the end markers are the caller's.
  std::vector<std::pair<Cardinal, std::vector<Byte>>> MessagesProfils() const;
  std::vector<std::pair<Cardinal, std::vector<Byte>>> MessagesUtilisateurs() const;

  // Applies one order: nullopt when the code is not a user-base order;
  // otherwise the answer (result, ident) and, for an accepted order, the
  // modification order to send to every client first.
  struct TResultat {
    Byte Resultat = 0;
    Cardinal Ident = 0;
    std::vector<Byte> OrdreModif;  // CM_ENVOYER_ORDRE_MODIF_UTIL payload; empty when refused
  };
  std::optional<TResultat> Appliquer(Cardinal Code, std::span<const Byte> Donnees);

  TUtilisateur* Utilisateur(Cardinal Ident);
  TGroupe* Groupe(Cardinal Ident);
  TAffectation* Affectation(Cardinal Ident);

 private:
  Cardinal FProchainIdent = 100;
};

}  // namespace grd
