// The one object of the workstation's user state: the four lists of the
// user base with their current records, the connected user, the
// subscribers, the application's server profile, the current teacher and
// staff member with their options, the connection's access mode and the two
// password flags. ReinitialiserEtatUtilisateurs empties it (disconnection,
// tests); the subscribers are kept, being the program's components.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "users/BaseUtilisateurs.h"

namespace grd {

// A keyed list in creation order, with its current record buffer and the
// ident of the record the cursor is on (nullopt: none).
template <class T>
struct TListeUtilisateursCle {
  bool Existe = true;
  std::vector<T> Elements;
  T Courant{};
  std::optional<Cardinal> Position;
  std::recursive_mutex Verrou;

  // Saves the cursor and the buffer; restores them when destroyed.
  class TSauvegarde {
   public:
    explicit TSauvegarde(TListeUtilisateursCle& L) : FListe(L), FCourant(L.Courant), FPosition(L.Position) {}
    ~TSauvegarde() {
      FListe.Courant = FCourant;
      FListe.Position = FPosition;
    }
    TSauvegarde(const TSauvegarde&) = delete;
    TSauvegarde& operator=(const TSauvegarde&) = delete;

   private:
    TListeUtilisateursCle& FListe;
    T FCourant;
    std::optional<Cardinal> FPosition;
  };
};

enum class TypeAcces : Byte { Nul, Modification, Consultation };

template <class F>
struct TAbonnes {
  std::vector<std::pair<const void*, F>> Liste;
};

struct TEtatUtilisateurs {
  TListeUtilisateursCle<TypeUtilisateur> Utilisateurs;
  TListeUtilisateursCle<TypeGroupeUtilisateurs> Groupes;
  TListeUtilisateursCle<TypeProfilServeur> Profils;
  TListeUtilisateursCle<TypeAffectationUtilisateur> Affectations;
  std::optional<Cardinal> GroupeAdministration;  // cached ident

  TypeLoginCrypte LoginConnecte;
  Cardinal IdentConnecte = 0;

  TAbonnes<TypeNotifierChangementUtilisateurs> AbonnesUtilisateurs;
  TAbonnes<TypeNotifierChangementGroupesUtilisateurs> AbonnesGroupes;
  TAbonnes<TypeNotifierChangementProfilsServeurs> AbonnesProfils;
  TAbonnes<TypeNotifierChangementAffectationsUtilisateurs> AbonnesAffectations;

  // The application's server profile (1 in the client program; 0: none).
  Cardinal IdentProfilServeurApplication = 0;
  // Set by the login: the user may change his password here.
  bool ModifMotDePassePossible = false;
  // The last password accepted by the change screen was empty.
  bool MotDePasseVide = false;

  // The current teacher and staff member.
  Cardinal IdentProfesseurConnecte = 0;
  Cardinal NumeroProfesseurConnecte = 0;
  Cardinal IdentPersonnelConnecte = 0;
  bool ProfesseurConnecteOptionA = false;
  bool ProfesseurConnecteOptionB = false;
  TypeAcces ModeAccesConnexion = TypeAcces::Modification;
};

TEtatUtilisateurs& EtatUtilisateurs();
// Empties the lists, forgets the connected user, the current teacher and
// staff member and their options, the password flags; the access mode back
// to modification. Keeps the subscribers and the application's server
// profile (set once at start-up).
void ReinitialiserEtatUtilisateurs();

}  // namespace grd
