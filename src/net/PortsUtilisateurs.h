// What the communication layer uses of the user base, which is built above
// it: the serialisers of user and user-group records as the server sends
// them, the local copies of the server's user lists (users, user groups,
// server profiles, assignments), the reload marks, the change hooks around
// every user-base order, the subscriptions of a connection to list changes,
// the connected user and the connection through which the base is reached.
//
// The user base plugs itself in at start-up with DefinirBaseUtilisateurs.
// Until then the default refuses everything: no record can be read or
// written (the record layout is the user base's), the lists stay empty and
// refuse every record, nobody is connected. A client without the user base
// still runs, with no user lists.
//
// Records are opaque here: their layout belongs to the user base. The
// communication layer only relies on their size and on the 32-bit number,
// little-endian, in each record's first four bytes.
//
// Threads: the hooks are set at start-up, before other threads run; the lists
// are used from the main thread, each locked while an order changes it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "values/LoginCrypte.h"

namespace grd {

class TObject;
class TStream;
class TKvClientDonnees;

// ---- Records

using TEnregistrementUtilisateurs = std::vector<Byte>;

constexpr std::size_t TailleEnregistrementUtilisateur = 172;
constexpr std::size_t TailleEnregistrementGroupeUtilisateurs = 112;
constexpr std::size_t TailleEnregistrementProfilServeur = 1016;
constexpr std::size_t TailleEnregistrementAffectation = 20;

// The lists, numbered as the server numbers them in its user-base orders.
enum class TypeListeUtilisateurs : Integer {
  ProfilsServeur = 1,
  Utilisateurs = 2,
  GroupesUtilisateurs = 3,
  Affectations = 4,
};
// The record size of a list.
std::size_t TailleEnregistrementListe(TypeListeUtilisateurs Liste);
// True for the four numbers above.
bool EstListeUtilisateursValide(Integer Liste);

// The actions of a user-base order.
enum class TypeActionListeUtilisateurs : Byte { Creer = 0, Modifier = 1, Supprimer = 2 };

// The number in a record's first four bytes; 0 for a record shorter than 4.
Cardinal NumeroEnregistrementUtilisateurs(const TEnregistrementUtilisateurs& Enregistrement);

// ---- One local list

// Existe positions the list on a record; Modifier and Supprimer act on the
// positioned record and answer false when none is positioned. Every change
// calls the list's change notices.
class IListeUtilisateursLocale {
 public:
  virtual ~IListeUtilisateursLocale() = default;
  virtual bool Existe(Cardinal Numero) = 0;
  // False when the record has not the list's size or its number is taken.
  virtual bool Ajouter(const TEnregistrementUtilisateurs& Enregistrement) = 0;
  // Replaces the positioned record with the received one; false on a
  // record of the wrong size.
  virtual bool Modifier(const TEnregistrementUtilisateurs& Enregistrement) = 0;
  // Removes the positioned record; the change notices are called only when
  // Notifier is set.
  virtual bool Supprimer(bool Notifier) = 0;
  // Empties the list (used for the server profiles before a reload).
  virtual void Recreer() = 0;
  // The positioned record; empty when none.
  virtual TEnregistrementUtilisateurs EnregistrementPositionne() = 0;
  // Marks the positioned record as confirmed by the server during a reload.
  virtual bool MarquerConfirme() = 0;
  // The lock held around a change made by a user-base order.
  virtual void Verrouiller() = 0;
  virtual void Deverrouiller() = 0;
};

// ---- The user base

// What a connection component is told of list changes.
struct TNotificationsListesUtilisateurs {
  std::function<void()> SurChangementUtilisateurs;
  std::function<void()> SurChangementGroupesUtilisateurs;
  std::function<void()> SurChangementProfilsServeurs;
  std::function<void()> SurChangementAffectationsUtilisateurs;
};

class IBaseUtilisateurs {
 public:
  virtual ~IBaseUtilisateurs() = default;

  // Serialisers: read one record from the server's binary form (false, the
  // stream position undefined, when it cannot be read), and write one.
  virtual bool LireUtilisateur(TStream& Flux, TEnregistrementUtilisateurs& Utilisateur) = 0;
  virtual std::vector<Byte> EcrireUtilisateur(const TEnregistrementUtilisateurs& Utilisateur) = 0;
  virtual bool LireGroupeUtilisateurs(TStream& Flux, TEnregistrementUtilisateurs& Groupe) = 0;
  virtual std::vector<Byte> EcrireGroupeUtilisateurs(const TEnregistrementUtilisateurs& Groupe) = 0;

  virtual IListeUtilisateursLocale& Liste(TypeListeUtilisateurs Liste) = 0;
  // Clears the confirmed flag of every user, group and assignment / removes
  // every one still not confirmed.
  virtual void MarquerNonConfirmes() = 0;
  virtual void SupprimerNonConfirmes() = 0;

  // Abonne identifies the subscriber for the removal.
  virtual void AbonnerListesUtilisateurs(const void* Abonne, TNotificationsListesUtilisateurs Notifications) = 0;
  virtual void DesabonnerListesUtilisateurs(const void* Abonne) = 0;

  // The connected client's staff user and teacher (none: nullopt).
  virtual void DefinirUtilisateurCourant(std::optional<Cardinal> Utilisateur) = 0;
  virtual void DefinirProfesseurCourant(std::optional<Cardinal> Utilisateur) = 0;
  virtual bool EstProfesseurConnecte() = 0;
  virtual bool EstPersonnelConnecte() = 0;
  virtual bool EstSansProfesseurNiPersonnel() = 0;
  // The kind (0 to 3) of the group of user Utilisateur; 3 when not found.
  virtual Integer GenreGroupeUtilisateur(Cardinal Utilisateur) = 0;
  // Positions the user list on the user with that stored login.
  virtual bool ChercherUtilisateurParLogin(const TypeLoginCrypte& Login) = 0;
  // Option byte Indice of the positioned user's record; 0 when none.
  virtual Byte OptionUtilisateurPositionne(Integer Indice) = 0;
  // The connected user's login ("INV" for a guest; empty when nobody).
  virtual std::string LoginUtilisateurCourant() = 0;
  virtual TypeLoginCrypte LoginUtilisateurCourantStocke() = 0;

  // The client connection through which the base reaches the server
  // (null: none), and the reset of its cursor when the connection drops.
  virtual void ConnexionBaseUtilisateurs(TKvClientDonnees* Client) = 0;
  virtual void ReinitialiserCurseurUtilisateurs() = 0;
  // The current user's article in the base; null when none. Not owned.
  virtual void DefinirArticleUtilisateurCourant(TObject* Article) = 0;
  // The login's outcome: accepted, with whether the user may change his
  // password here; refused, and the connected user is forgotten.
  virtual void LoginAccepte(bool /*ModifMotDePassePossible*/) {}
  virtual void LoginRefuse() {}
};

// Not owned: the caller keeps it alive. Null restores the refusing default.
void DefinirBaseUtilisateurs(IBaseUtilisateurs* Base);
IBaseUtilisateurs& BaseUtilisateurs();

// The guest login.
inline constexpr const char* LoginInvite = "INV";

// ---- Serialisers, under the names the server's forms go by

// One user record: LireFlux reads it from the server's form, VersEnregistrement
// gives it as a 172-byte record; DepuisEnregistrement writes a record, whose
// bytes Octets then holds.
class TSerializationTypeUtilisateur {
 public:
  bool LireFlux(TStream& Flux);
  void VersEnregistrement(TEnregistrementUtilisateurs& Utilisateur) const { Utilisateur = FEnregistrement; }
  void DepuisEnregistrement(const TEnregistrementUtilisateurs& Utilisateur);
  const std::vector<Byte>& Octets() const { return FOctets; }

 private:
  TEnregistrementUtilisateurs FEnregistrement;
  std::vector<Byte> FOctets;
};

// The same for one user group (112-byte record).
class TSerializationTypeGroupeUtilisateurs {
 public:
  bool LireFlux(TStream& Flux);
  void VersEnregistrement(TEnregistrementUtilisateurs& Groupe) const { Groupe = FEnregistrement; }
  void DepuisEnregistrement(const TEnregistrementUtilisateurs& Groupe);
  const std::vector<Byte>& Octets() const { return FOctets; }

 private:
  TEnregistrementUtilisateurs FEnregistrement;
  std::vector<Byte> FOctets;
};

// ---- Change hooks around every user-base order applied by the client

using TChangementListeUtilisateurs = std::function<void(TypeListeUtilisateurs Liste, TypeActionListeUtilisateurs Action)>;
// Either may be empty (nothing is called).
void DefinirChangementsUtilisateurs(TChangementListeUtilisateurs Avant, TChangementListeUtilisateurs Apres);
void AvantChangement(TypeListeUtilisateurs Liste, TypeActionListeUtilisateurs Action);
void ApresChangement(TypeListeUtilisateurs Liste, TypeActionListeUtilisateurs Action);

// Registers this header's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsPortsUtilisateurs();

}  // namespace grd
