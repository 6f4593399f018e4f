// The texts of the users' library: the administration group's name and the
// identification prompt's captions and messages.
#pragma once

#include "values/ChaineRessource.h"

namespace grd {

#define GRD_CHAINES_RESSOURCES_UTILISATEURS(X)                                                              \
  X(BaseUtilisateurs, RS_Administration, "Administration")                                                  \
  X(NetUser, RS_TitreFenetre, "Identification")                                                             \
  X(NetUser, RS_Code, "Code de l'utilisateur")                                                              \
  X(NetUser, RS_MotDePasse, "Mot de passe")                                                                 \
  X(NetUser, RS_Valider, "Valider")                                                                         \
  X(NetUser, RS_Annuler, "Annuler")                                                                         \
  X(NetUser, RS_FormatConnexion, "Connexion à %0:s V%1:d.%2:d.%3:d.%4:d")                                   \
  X(NetUser, RS_UtilisateurAffecteAAucunProfilsUtilisdation,                                                \
    "Cet utilisateur n'est affecté à aucun profil d'utilisation.")                                          \
  X(NetUser, RS_LoginIncorrect, "Identifiant ou mot de passe incorrect !")                                 \
  X(CategoriesDroits, RS_ModifLoginMDPEleve, "Modifier les identifiant et mots de passe")                 \
  X(CategoriesDroits, RS_Dispense, "Dispense")                                                             \
  X(CategoriesDroits, RS_ModifProfilPersonnel, "Modification des profils du personnel")                   \
  X(CategoriesDroits, RS_AccesTableauDeBord, "Accès au tableau de bord")                                  \
  X(FicheMotDePasse, RS_MotDePasseProfesseurIncorrect, "Le mot de passe du professeur est incorrect")

// A block of its own, far from the other libraries'.
inline constexpr Integer BaseChainesRessourcesUtilisateurs =
    IdentifiantRessourceMaximal - 53 * TailleBlocChainesRessources;

GRD_DECLARER_CHAINES_RESSOURCES(GRD_CHAINES_RESSOURCES_UTILISATEURS, ChainesRessourcesUtilisateurs,
                                BaseChainesRessourcesUtilisateurs)

}  // namespace grd
