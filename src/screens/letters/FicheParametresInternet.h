// The dialog that completes the user's e-mail and proxy settings: asked by a
// sending that finds them incomplete, it shows the record, checks it,
// tests it against the server under a wait window, and gives back what the
// user validated.
#pragma once

#include <string>

#include "messaging/ParametresSmtp.h"
#include "platform/Types.h"
#include "ui/ihm/Controles.h"
#include "ui/ihm/Fiche.h"
#include "values/ChaineRessource.h"

namespace grd {

#define GRD_CHAINES_RESSOURCES_LETTRES(X)                                                                         \
  X(ChainesFicheParametresInternet, RS_Titre, "Paramètres de connexion")                                          \
  X(ChainesFicheParametresInternet, RS_CadreExpediteur, "Informations utilisateur")                               \
  X(ChainesFicheParametresInternet, RS_NomExpediteur, "Nom :")                                                    \
  X(ChainesFicheParametresInternet, RS_AdresseExpediteur, "Adresse de messagerie :")                              \
  X(ChainesFicheParametresInternet, RS_AdresseReponse, "Adresse de réponse :")                                    \
  X(ChainesFicheParametresInternet, RS_CadreServeur, "Serveur de messagerie pour le courrier sortant")            \
  X(ChainesFicheParametresInternet, RS_NomServeur, "Courrier sortant (SMTP) :")                                   \
  X(ChainesFicheParametresInternet, RS_PortIpServeur, "Numéro de port du courrier sortant (SMTP) :")              \
  X(ChainesFicheParametresInternet, RS_AvecAuthentification, "Mon serveur requiert une authentification")         \
  X(ChainesFicheParametresInternet, RS_Identifiant, "Nom de compte :")                                            \
  X(ChainesFicheParametresInternet, RS_MotDePasse, "Mot de passe :")                                              \
  X(ChainesFicheParametresInternet, RS_CadreProxy, "Serveur proxy")                                               \
  X(ChainesFicheParametresInternet, RS_UtiliserProxy, "Utiliser un serveur proxy pour accéder à Internet")        \
  X(ChainesFicheParametresInternet, RS_NomProxy, "Adresse :")                                                     \
  X(ChainesFicheParametresInternet, RS_PortIpProxy, "Port :")                                                     \
  X(ChainesFicheParametresInternet, RS_AvecAuthentificationProxy, "Mon proxy requiert une authentification")      \
  X(ChainesFicheParametresInternet, RS_BoutonTester, "Tester les paramètres")                                     \
  X(ChainesFicheParametresInternet, RS_BoutonValider, "Valider")                                                  \
  X(ChainesFicheParametresInternet, RS_BoutonAnnuler, "Annuler")                                                  \
  X(ChainesFicheParametresInternet, RS_TraitementEnCours, "Traitement en cours ...")

// A block of its own, far from the other libraries'.
inline constexpr Integer BaseChainesRessourcesLettres = IdentifiantRessourceMaximal - 47 * TailleBlocChainesRessources;

GRD_DECLARER_CHAINES_RESSOURCES(GRD_CHAINES_RESSOURCES_LETTRES, ChainesRessourcesLettres,
                                BaseChainesRessourcesLettres)

class TFicheParametresInternet : public ihm::Fiche {
 public:
  explicit TFicheParametresInternet(QWidget* Proprietaire = nullptr);

  // Fills every control from the record; the panels follow their boxes.
  void Afficher(const TypeParametresInternet& Parametres);
  // The record the dialog holds (changed only by a successful Valider).
  const TypeParametresInternet& Parametres() const { return FParametres; }

  // The checks of Tester and Valider: an empty port edit gets its default,
  // then the first empty required field gets the focus and its message.
  // True with P filled when nothing is missing.
  bool Valider(TypeParametresInternet& P);
  void Tester();

  ihm::GroupBox* GroupBoxUtilisateur = nullptr;
  ihm::Edit* EditName = nullptr;
  ihm::Edit* EditEmail = nullptr;
  ihm::Edit* EditReplyTo = nullptr;
  ihm::GroupBox* GroupBoxSMTP = nullptr;
  ihm::Edit* EditSmtp = nullptr;
  ihm::Edit* EditPortSmtp = nullptr;
  ihm::CheckBox* CheckBoxRequiertAuthentification = nullptr;
  ihm::Panel* PanelAuthentificationSMTP = nullptr;
  ihm::Edit* EditNomCompteSMTP = nullptr;
  ihm::Edit* EditMotDePasseSMTP = nullptr;
  ihm::GroupBox* GroupBoxProxy = nullptr;
  ihm::CheckBox* CBProxy = nullptr;
  ihm::Panel* PanelProxy = nullptr;
  ihm::Edit* EditAdresseProxy = nullptr;
  ihm::Edit* EditPortProxy = nullptr;
  ihm::CheckBox* CheckBoxProxyRequiertAuthentification = nullptr;
  ihm::Panel* PanelAuthentificationProxy = nullptr;
  ihm::Edit* EditNomCompteProxy = nullptr;
  ihm::Edit* EditMotDePasseProxy = nullptr;
  ihm::Button* BtnTester = nullptr;
  ihm::Button* BtnValider = nullptr;
  ihm::Button* BtnAnnuler = nullptr;

 private:
  void SuivreCases();
  TypeParametresInternet FParametres;
};

// Shows the dialog on the record; true when the user validated it.
bool DemanderParametresInternet(TypeParametresInternet& Parametres);

// Registers the screen's texts and makes the dialog the one the sendings ask
// (once); the end puts the silent default back.
void InitialiserModuleEcransLettres();
void FinaliserModuleEcransLettres();

}  // namespace grd
