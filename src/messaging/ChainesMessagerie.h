// The e-mail transport's resource strings: its own list and block, registered
// at start-up by InitialiserModuleMessagerie (see values/ChaineRessource.h).
#pragma once

#include "values/ChaineRessource.h"

// X(Unite, Nom, Texte), as the values library's list.
#define GRD_CHAINES_RESSOURCES_MESSAGERIE(X)                                                             \
  X(ClientSmtp, RS_EchecConnexion_S,                                                                     \
    "Connexion au serveur \"%s\" impossible.")                                                           \
  X(ClientSmtp, RS_EchecIdentification_S,                                                                \
    "Le serveur a rejeté le nom d'utilisateur \"%s\".")                                                  \
  X(ClientSmtp, RS_TitreConfirmation,                                                                    \
    "Message interne : confirmation d'envoi d'un courrier électronique")                                 \
  X(ClientSmtp, RS_Confirmation_S,                                                                       \
    "Veuillez confirmer ou annuler l'envoi d'un courrier électronique à %s")                             \
  X(ClientSmtp, RS_AucunDestinataire,                                                                    \
    "Impossible d'envoyer un courrier électronique sans destinataire.")                                  \
  X(ClientSmtp, RS_EchecReinitialisation_S,                                                              \
    "Le serveur %s a rejeté la demande de réinitialisation.")                                            \
  X(ClientSmtp, RS_EchecEnvoiUnDestinataire_S,                                                           \
    "Le courrier électronique n'a pas pu être délivré à %s.")                                            \
  X(ClientSmtp, RS_EchecEnvoiPlusieursDestinataires,                                                     \
    "Le courrier électronique n'a pas pu être délivré à :")                                              \
  X(ClientSmtp, RS_EchecDeconnexion_S,                                                                   \
    "La déconnexion du serveur \"%s\" ne s'est pas passée correctement.")                                \
  X(ClientSmtp, RS_Interrompu,                                                                           \
    "L'envoi d'un courrier électronique a été interrompu.")                                              \
  X(ClientSmtp, RS_EchecInterruption,                                                                    \
    "L'interruption de l'envoi d'un courrier électronique a échoué.")                                    \
  X(EnvoiCourriersHtml, RS_Reentrance,                                                                   \
    "Erreur interne (réentrance)")                                                                       \
  X(EnvoiCourriersHtml, RS_AucunCourrier,                                                                \
    "Il n'y a aucun courrier électronique à envoyer.")                                                   \
  X(EnvoiCourriersHtml, RS_Annulation,                                                                   \
    "Envoi annulé.")                                                                                     \
  X(EnvoiCourriersHtml, RS_CourrierSeulEnvoye,                                                           \
    "Le courrier électronique a été envoyé avec succès.")                                                \
  X(EnvoiCourriersHtml, RS_TousCourriersEnvoyes_D,                                                       \
    "Les %d courriers électroniques ont été envoyés avec succès.")                                       \
  X(EnvoiCourriersHtml, RS_UnCourrierEnvoye_D,                                                           \
    "Un courrier électronique sur %d a été envoyé avec succès.")                                         \
  X(EnvoiCourriersHtml, RS_CourriersEnvoyes_DD,                                                          \
    "%0:d courriers électroniques sur %1:d ont été envoyés avec succès.")                                \
  X(EnvoiCourriersHtml, RS_UnCourrierRejete_D,                                                           \
    "Un courrier électronique sur %d n'a pas pu être envoyé.")                                           \
  X(EnvoiCourriersHtml, RS_CourriersRejetes_DD,                                                          \
    "%0:d courriers électroniques sur %1:d n'ont pas pu être envoyés.")                                  \
  X(EnvoiCourriersHtml, RS_CourrierSeulRejete,                                                           \
    "Le courrier électronique n'a pas pu être envoyé.")                                                  \
  X(EnvoiCourriersHtml, RS_TousCourriersRejetes_D,                                                       \
    "Aucun courrier électronique sur %d n'a pu être envoyé.")                                            \
  X(EnvoiCourriersHtml, RS_EchecUnDestinataire_S,                                                        \
    "Le destinataire concerné est %s.")                                                                  \
  X(EnvoiCourriersHtml, RS_EchecPlusieursDestinataires,                                                  \
    "Les destinataires concernés sont :")                                                                \
  X(ChainesFicheParametresInternet, RS_ErreurNomServeurVide,                                             \
    "Vous devez spécifier le nom ou l'adresse IP du serveur de messagerie.")                             \
  X(ChainesFicheParametresInternet, RS_ErreurNomExpediteurVide,                                          \
    "Vous devez spécifier le nom de l'expéditeur.")                                                      \
  X(ChainesFicheParametresInternet, RS_ErreurAdresseExpediteurVide,                                      \
    "Vous devez spécifier l'adresse électronique de l'expéditeur.")                                      \
  X(ChainesFicheParametresInternet, RS_ErreurNomProxyVide,                                               \
    "Vous devez spécifier le nom ou l'adresse IP du serveur proxy.")                                     \
  X(ChainesFicheParametresInternet, RS_ErreurIdentifiantVide,                                            \
    "Vous devez spécifier un identifiant pour la connexion au serveur de messagerie.")                   \
  X(ChainesFicheParametresInternet, RS_EchecConnexion_S,                                                 \
    "La connexion avec le serveur SMTP a échoué (%s).")                                                  \
  X(ChainesFicheParametresInternet, RS_ConnexionEtablie,                                                 \
    "La connexion avec le serveur SMTP a pu être établie correctement.")

namespace grd {

inline constexpr Integer BaseChainesRessourcesMessagerie =
    IdentifiantRessourceMaximal - 2 * TailleBlocChainesRessources;

GRD_DECLARER_CHAINES_RESSOURCES(GRD_CHAINES_RESSOURCES_MESSAGERIE, ChainesRessourcesMessagerie,
                                BaseChainesRessourcesMessagerie)

// Registers the e-mail transport's strings (once).
void InitialiserModuleMessagerie();

}  // namespace grd
