// What a logged-in client keeps up to date once connected: the local copies
// of the server's user lists (users, user groups, server profiles,
// assignments), the exclusive-mode and lock flags the server announces, the
// modification orders that keep its copy of the base current, and the text
// messages it sends. The client end (TKvClient) owns one TKvClientUtilisateurs,
// reached through its Utilisateurs(), and plugs it in (Brancher) when it
// plugs its TCP object; the client's TraiterOrdre asks RetenirOrdre first.
//
// Held-back orders: while the base itself is being downloaded, modification
// records and modification commands the server keeps sending would apply to
// a base that is not there yet. A client that holds a local base
// (TKvClientDonnees) keeps them, in arrival order, from the base request to
// the end of the user-information stream, then replays them: records first,
// then commands. What arrives during the replay joins the queue. The bytes
// held back are capped (ParametresReseau().TailleMaximaleOrdresRetenus): past
// that, the download is given up and asked again, since a fresh base holds
// those changes anyway.
//
// Passwords: the server sends every user's record, password field included.
// A client that is not a relay has no use for other users' passwords, so the
// field is wiped as each record arrives (DefinirEffacementMotDePasseUtilisateur,
// plugged by the user base, which owns the record layout).
//
// Threads: the thread of the event loop only.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "net/CommunicationTcp.h"
#include "net/PortsUtilisateurs.h"
#include "values/LoginCrypte.h"

namespace grd {

class TKvClient;
class TKvClientDonnees;
class TOrdreReseau;

// ---- Modification records of the base (CM_ENVOYER_ORDRE_MODIF)
// 0 u8 change kind | 2 u32 table | 10 u32 article | 18 data (at most 2048).
inline constexpr Cardinal TailleEnteteOrdreModif = 18;
inline constexpr Cardinal TailleMaximaleDonneesOrdreModif = 2048;
// Header of a user-base order (CM_ENVOYER_ORDRE_MODIF_UTIL): 0 u8 action |
// 1 u32 list | 5 u32 record number | 9 the record.
inline constexpr Cardinal TailleEnteteOrdreModifUtil = 9;

// ---- Events (Sender: the client end)
using TTraiterOrdreModif = std::function<void(TObject* Sender, const Byte* Donnees, Cardinal Taille)>;
using TSurReponseModeExclusif = std::function<void(TObject* Sender, Byte Reponse)>;

// Wipes the password field of a user record (the layout is the user base's).
using TEffacementMotDePasse = std::function<void(TEnregistrementUtilisateurs& Utilisateur)>;
// Empty: nothing is wiped.
void DefinirEffacementMotDePasseUtilisateur(TEffacementMotDePasse Effacement);

// ---- TKvClientUtilisateurs

class TKvClientUtilisateurs {
 public:
  // Client: the client end that owns this unit (not owned). Modification
  // orders are held back during a base download only for a TKvClientDonnees.
  explicit TKvClientUtilisateurs(TKvClient& Client);
  ~TKvClientUtilisateurs();
  TKvClientUtilisateurs(const TKvClientUtilisateurs&) = delete;
  TKvClientUtilisateurs& operator=(const TKvClientUtilisateurs&) = delete;

  // Declares the kinds this unit handles on the client's TCP object and
  // plugs its base-transfer notices. Call once the TCP object exists.
  void Brancher();

  // ---- Requests
  // Clears the confirmed marks, asks the lists and waits for their end; then
  // removes every user, group and assignment not confirmed again. A wait
  // that fails removes nothing. True when the lists came.
  bool DemanderUtilisateurs();
  // Empties the local server profiles, asks them and waits for their end.
  bool DemanderProfilsServeur();
  bool DemanderModeExclusif(Byte Valeur);
  // With Attendre, the answer (CM_REPONDRE_LIB_MODE_EXCLUSIF) ends the wait.
  bool LibererModeExclusif(Byte Valeur1, Byte Valeur2, bool Attendre);
  bool DemanderTraitementLong(bool EnCours, const std::string& Libelle);
  bool DemanderEnregistrement(Byte Valeur);
  // The server's exclusive-mode lock.
  bool VerrouModeExclusifServeur() const;

  // ---- Text messages to the server
  bool EnvoyerMessage(Cardinal Valeur, Byte Genre, const std::string& Texte, Cardinal Valeur2);
  bool EnvoyerMessageSimple(Cardinal Valeur, const std::string& Texte);
  bool EnvoyerMessageUtilisateur(const TypeLoginCrypte& Login, const std::string& Texte);

  // ---- Hold-back of modification orders
  // Marks a base transfer as running (as the base request does) / ends it
  // with replay.
  void SuspendreOrdresModification();
  void ReprendreOrdresModification();
  // The notices of the TCP object: a base transfer starts (the held-back
  // state is emptied) / ends (Rejouer: replayed; otherwise forgotten).
  void DebutTransfertBase();
  void FinTransfertBase(bool Rejouer);
  bool TransfertBaseEnCours() const { return FTransfertEnCours; }
  // One modification record: held back during a base transfer, else raised
  // through TraiterOrdreModif. A record whose data exceeds 2048 bytes is
  // refused (traced).
  void SurOrdreModification(const Byte* Donnees, Cardinal Taille);
  // Called before a received order is run: during a base transfer a
  // modification command is kept (taken over, true) to be run at the end.
  bool RetenirOrdre(TOrdreReseau* Ordre, const TypeInfosEchange& Origine);
  std::size_t NombreEnregistrementsRetenus() const { return FLongueurs.size(); }
  std::size_t NombreOrdresRetenus() const { return FOrdres.size(); }
  std::size_t TailleRetenue() const { return FTampon.size(); }

  // ---- Handlers of the kinds declared by Brancher
  bool SurEnvoiUtilisateur(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool SurEnvoiGroupeUtilisateurs(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool SurEnvoiAffectation(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool SurEnvoiProfilServeur(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool SurOrdreModifUtilisateur(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool SurEnvoiOrdreModif(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool SurEnvoiOrdresModifs(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool SurReponseDemandeExclusif(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool SurReponseLiberationExclusif(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool SurModeExclusifModifie(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool SurVerrouModeExclusifModifie(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);

  // ---- Events
  TTraiterOrdreModif TraiterOrdreModif;
  TTraiterOrdreModif TraiterOrdreModifUtilisateur;
  TSurReponseModeExclusif SurReponseDemandeModeExclusif;
  TSurReponseModeExclusif SurReponseLiberationModeExclusif;
  // Gives the base download up and asks it again (held-back bytes past the
  // cap). Unset: the base stream is asked again through the client.
  std::function<void()> RedemarrerTelechargement;

 private:
  struct TOrdreRetenu {
    TOrdreReseau* Ordre = nullptr;  // owned while held
    TypeInfosEchange Origine;
  };
  void ViderRetenue();
  // Wipes the password of a user record unless this end is a relay.
  void ProtegerMotDePasse(TEnregistrementUtilisateurs& Utilisateur);
  bool LireUtilisateur(const Byte* Donnees, Cardinal Taille, TEnregistrementUtilisateurs& Utilisateur);
  // Replaces the record with the same number, or adds it; marks it
  // confirmed when asked.
  void RemplacerOuAjouter(IListeUtilisateursLocale& Liste, const TEnregistrementUtilisateurs& Enregistrement,
                          bool Confirmer);

  TKvClient& FClient;
  bool FRetenir = false;
  bool FTransfertEnCours = false;
  bool FRejeuEnCours = false;
  bool FAttenteLiberation = false;
  // Held-back records one after the other, and their lengths.
  std::vector<Byte> FTampon;
  std::deque<Cardinal> FLongueurs;
  std::size_t FDebutTampon = 0;  // bytes already replayed
  std::deque<TOrdreRetenu> FOrdres;
};

// ---- The client connection the user base reaches the server through.
// Two references, both nil at start: the network-client module registers its
// component as the first; ClientConnecte answers the first whose TCP object
// is active, else the second, else nil.
class ClientBaseUtilisateur {
 public:
  static void DefinirClient(TKvClientDonnees* Client);
  static void DefinirSecondClient(TKvClientDonnees* Client);
  static TKvClientDonnees* ClientConnecte();
  // A client that goes away leaves both references.
  static void Oublier(TKvClientDonnees* Client);
};

// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsKvClientUtilisateurs();

}  // namespace grd
