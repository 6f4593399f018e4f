#include "app/MachineConnexion.h"

namespace grd {

void TMachineConnexion::DefinirEtat(Byte Etat) {
  if (Etat < NombreEtatsConnexion) FEtat = Etat;
}

bool TMachineConnexion::Etape(IEnvironnementConnexion& E) {
  // No state change inside a nested dialog, except the way back to the
  // server list, which closes those dialogs.
  if (FEtat != EtatDeconnecte && (E.MessageEnCoursAffiche() || E.FicheModaleVisible())) return true;
  bool Done = true;
  switch (FEtat) {
    case EtatDeconnecte: {
      E.AfficherPrincipale(TAffichagePrincipale::Masquee);
      E.AfficherFenetreServeurs(true);
      E.AfficherLogin(TAffichageLogin::Masque);
      if (E.TerminerSaisie(true)) {
        E.FermerFenetresSecondaires();
        break;
      }
      // Anything closed: try again at the next idle, once it has gone.
      if (E.FermerFenetresSecondaires()) break;
      FEtat = EtatListeServeurs;
      FNoticeImportMontree = false;
      Done = false;
      E.FermerBaseLocale();
      E.AfficherMessageEnAttente();
      E.ActiverTransport();
      break;
    }
    case EtatInactivite: {
      E.ArreterControleActivite();
      const bool Fenetres = E.FermerFenetresSecondaires();
      const bool Saisie = E.TerminerSaisie(true);
      if (!Fenetres && !Saisie) {
        FEtat = EtatFermetureSession;
        E.DeconnecterUtilisateur();
        FEtat = EtatMessageDeconnexionAuto;
      }
      Done = false;
      break;
    }
    case EtatMessageDeconnexionAuto:
      FEtat = EtatAfficherLogin;
      Done = false;
      E.DefinirTraitementInactivite(false);
      E.AfficherDeconnexionAutomatique();
      E.DefinirTraitementInactivite(true);
      break;
    case EtatListeServeurs:
      E.AfficherActualites();
      break;
    case EtatConnexionDemandee:
      E.AfficherPrincipale(TAffichagePrincipale::Masquee);
      E.AfficherFenetreServeurs(true);
      E.AfficherLogin(TAffichageLogin::Masque);
      FEtat = EtatAttenteTcp;
      Done = false;
      E.Connecter();
      break;
    case EtatAfficherLogin:
      FEtat = EtatDialogueLogin;
      Done = false;
      if (E.VerifierHote()) {
        E.AfficherLogo();
        E.AfficherPrincipale(TAffichagePrincipale::Desactivee);
        E.AfficherFenetreServeurs(false);
        E.AfficherLogin(TAffichageLogin::Active);
      }
      break;
    case EtatEnvoiLogin:
      E.AfficherPrincipale(TAffichagePrincipale::Desactivee);
      E.AfficherFenetreServeurs(false);
      E.AfficherLogin(TAffichageLogin::Desactive);
      FEtat = EtatAttenteReponseLogin;
      Done = false;
      E.EnvoyerLogin();
      break;
    case EtatDemandeBase:
      E.AfficherPrincipale(TAffichagePrincipale::Desactivee);
      E.AfficherFenetreServeurs(false);
      E.AfficherLogin(TAffichageLogin::Masque);
      FEtat = EtatAttenteBase;
      Done = false;
      E.DemanderStream(0);
      break;
    case EtatAfficherPrincipale:
      E.AfficherPrincipale(TAffichagePrincipale::Active);
      E.AfficherFenetreServeurs(false);
      E.AfficherLogin(TAffichageLogin::Masque);
      E.DemarrerControleActivite();
      FEtat = EtatSessionOuverte;
      Done = false;
      break;
    case EtatSessionOuverte:
      E.ActualiserMenus();
      if (!FNoticeImportMontree) {
        FNoticeImportMontree = true;
        E.AfficherNoticeImportAnnule();
      }
      break;
    default:  // 2, 6, 7, 9, 11, 13: waiting for the connection or the dialog
      break;
  }
  return Done;
}

}  // namespace grd
