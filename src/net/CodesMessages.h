// The message kinds of the client-server protocol, the kinds of process that
// take part in it and the address kinds of an exchange.
//
// A kind code is a 32-bit number: the family in the high 16 bits, the number
// within the family in the low 16 bits (0x70003 is family 7, number 3). Codes
// travel little-endian in the message header (Trames.h). Code 0 is the
// keep-alive: it carries nothing and every receiver ignores it.
//
// The names are those the traces and the protocol trace window show; a kind
// table (CommunicationIp.h) gets its names from its declarations, these are
// the same texts for code that has no table at hand.
#pragma once

#include <functional>
#include <string_view>

#include "platform/Types.h"

namespace grd {

// ---- Message kinds ----------------------------------------------------------

inline constexpr Cardinal CM_MAINTIEN_CONNEXION = 0x0;  // keep-alive, ignored

// Discovery and host descriptions.
inline constexpr Cardinal CM_RECHERCHER_SERVEURS = 0x1;
inline constexpr Cardinal CM_SIGNALER_PRESENCE = 0x2;
inline constexpr Cardinal CM_DEMANDER_HOST = 0x3;
inline constexpr Cardinal CM_ENVOYER_HOST = 0x6;
inline constexpr Cardinal CM_ENVOYER_MESSAGE = 0x12;

// Users.
inline constexpr Cardinal CM_DEMANDER_UTILISATEURS = 0x10002;
inline constexpr Cardinal CM_ENVOYER_UTILISATEUR = 0x10004;
inline constexpr Cardinal CM_FIN_ENVOI_INFOS_UTILISATEURS = 0x10005;
inline constexpr Cardinal CM_ENVOYER_NOM_UTILISATEUR = 0x10006;
inline constexpr Cardinal CM_CREER_UTILISATEUR = 0x10008;
inline constexpr Cardinal CM_MODIFIER_UTILISATEUR = 0x10009;
inline constexpr Cardinal CM_SUPPRIMER_UTILISATEUR = 0x10010;

// Login.
inline constexpr Cardinal CM_DEMANDER_LOGIN = 0x40001;
inline constexpr Cardinal CM_FIN_LOGIN = 0x40002;
inline constexpr Cardinal CM_REPONDRE_LOGIN = 0x40003;
inline constexpr Cardinal CM_DEMANDER_IDENTIFICATION = 0x40101;
inline constexpr Cardinal CM_REPONDRE_IDENTIFICATION = 0x40102;
inline constexpr Cardinal CM_DEMANDER_AUTHENTIFICATION = 0x40103;
inline constexpr Cardinal CM_REPONDRE_AUTHENTIFICATION = 0x40104;

// Stream transfer.
inline constexpr Cardinal CM_DEMANDER_STREAM = 0x50001;
inline constexpr Cardinal CM_STREAM_PRET = 0x50002;
inline constexpr Cardinal CM_STREAM_REFUSE = 0x50003;
inline constexpr Cardinal CM_DEMANDER_STREAM_SUIVANT = 0x50004;
inline constexpr Cardinal CM_ENVOYER_STREAM = 0x50005;
inline constexpr Cardinal CM_STREAM_BIEN_RECU = 0x50006;

// Exclusive mode.
inline constexpr Cardinal CM_DEMANDER_MODE_EXCLUSIF = 0x60001;
inline constexpr Cardinal CM_REPONDRE_DEM_MODE_EXCLUSIF = 0x60002;
inline constexpr Cardinal CM_LIBERER_MODE_EXCLUSIF = 0x60003;
inline constexpr Cardinal CM_REPONDRE_LIB_MODE_EXCLUSIF = 0x60004;
inline constexpr Cardinal CM_MODE_EXCLUSIF_MODIFIE = 0x60005;
inline constexpr Cardinal CM_VERROU_MODE_EXCLUSIF_MODIFIE = 0x60011;

// Requests and network orders.
inline constexpr Cardinal CM_ENVOYER_REQUETE = 0x70001;
inline constexpr Cardinal CM_REPONDRE_REQUETE = 0x70002;
inline constexpr Cardinal CM_ENVOYER_OrdreReseau = 0x70003;
inline constexpr Cardinal CM_REPONDRE_OrdreReseau = 0x70004;
inline constexpr Cardinal CM_DEBUT_REQUETE = 0x70010;
inline constexpr Cardinal CM_FIN_REQUETE = 0x70011;

inline constexpr Cardinal CM_DEMANDER_ENREGISTREMENT = 0x80001;

// Modification orders.
inline constexpr Cardinal CM_ENVOYER_ORDRE_MODIF = 0x90001;
inline constexpr Cardinal CM_ENVOYER_ORDRES_MODIFS = 0x90002;
inline constexpr Cardinal CM_ENVOYER_ORDRE_MODIF_UTIL = 0x90003;
inline constexpr Cardinal CM_REPONDRE_ORDRE_UTIL = 0x90004;

// Disconnection.
inline constexpr Cardinal CM_DECONNEXION = 0xA0001;
inline constexpr Cardinal CM_RECONNEXION = 0xA0002;

// Long processing.
inline constexpr Cardinal CM_DEMANDER_TRAITEMENT_LONG = 0xC0001;
inline constexpr Cardinal CM_REPONDRE_TRAITEMENT_LONG = 0xC0002;
inline constexpr Cardinal CM_TRAITEMENT_LONG_MODIFIE = 0xC0003;

// Server profiles, groups and assignments.
inline constexpr Cardinal CM_DEMANDER_PROFILS_SRV = 0xD0001;
inline constexpr Cardinal CM_ENVOYER_PROFIL_SRV = 0xD0002;
inline constexpr Cardinal CM_FIN_ENVOI_PROFILS_SRV = 0xD0003;
inline constexpr Cardinal CM_CREER_GROUPE_UTILISATEURS = 0xE0001;
inline constexpr Cardinal CM_MODIFIER_GROUPE_UTILISATEURS = 0xE0002;
inline constexpr Cardinal CM_SUPPRIMER_GROUPE_UTILISATEURS = 0xE0003;
inline constexpr Cardinal CM_ENVOYER_PROFIL_UTIL = 0xE0004;
inline constexpr Cardinal CM_ENVOYER_AFFECTATION_UTIL = 0xF0002;
inline constexpr Cardinal CM_CREER_AFFECTATION_UTIL = 0xF0004;
inline constexpr Cardinal CM_MODIFIER_AFFECTATION_UTIL = 0xF0005;

// Version and connection identity.
inline constexpr Cardinal CM_DEMANDER_INFOS_VERSION = 0x100001;
inline constexpr Cardinal CM_ENVOYER_INFOS_VERSION = 0x100002;
inline constexpr Cardinal CM_ENVOYER_IDENT_CONNEXION = 0x110002;
inline constexpr Cardinal CM_REPONSE_HTTP_VIDE = 0x120002;

// The largest payload any kind may declare (and the largest frame): 200 MiB.
// A kind declared with a larger maximum (0xFFFFFFFF for "no bound") gets this.
inline constexpr Cardinal TailleMaximaleOrdre = 0x0C800000;

// The name of a kind of the protocol ("CM_DEMANDER_HOST"); empty for a code
// that is not one.
std::string_view NomCodeMessage(Cardinal Code);
// The payload sizes a kind of the protocol may have (the same for every
// receiver: what falls outside is ignored, as a peer ignores it); false for
// a code that is not a kind. "Open" kinds go up to TailleMaximaleOrdre.
bool BornesCodeMessage(Cardinal Code, Cardinal& Minimum, Cardinal& Maximum);
// A kind of the protocol, and a payload size within its bounds.
bool TailleAdmise(Cardinal Code, Cardinal Taille);
// Every kind of the protocol, in code order.
void PourChaqueCodeMessage(const std::function<void(Cardinal Code)>& Action);

// ---- Kinds of process -------------------------------------------------------

enum TypeGenreProcess : Byte {
  GP_Inconnu = 0,
  GP_Controleur = 1,
  GP_Serveur = 2,
  GP_Client = 3,
  GP_ServeurHttp = 4,
  GP_Relais = 5,
  GP_ServiceWeb = 6,
};

// ---- Address kinds of an exchange (TypeInfosEchange, Trames.h) ---------------

enum TypeAdresseEchange : Byte {
  TAE_TousLesServeurs = 0,  // every server known to the UDP client
  TAE_Aucune = 1,           // no particular connection (request brackets)
  TAE_Connexion = 2,        // one connection: identifier 0 = the server connection
  TAE_RelaisA = 3,          // the two relay forms of an order sent on behalf of
  TAE_RelaisB = 4,          //   another connection
  TAE_Diffusion = 5,        // UDP broadcast
};

// ---- Disconnection causes the client sends (TypeModeDeconnexionApplicatif) --
// The other values are the server's.

using TypeModeDeconnexionApplicatif = Byte;
inline constexpr TypeModeDeconnexionApplicatif MDA_Aucun = 0;  // no notice
inline constexpr TypeModeDeconnexionApplicatif MDA_Depart = 1;
inline constexpr TypeModeDeconnexionApplicatif MDA_Relais = 4;
inline constexpr TypeModeDeconnexionApplicatif MDA_VersionRefusee = 5;

}  // namespace grd
