// The connection state machine's effects on the program's windows and on the
// network-client module's connection.
#pragma once

#include "app/MachineConnexion.h"

namespace grd {

class TEcranPrincipal;
class TKvClientDonnees;

// The network-client module's connection; null before the module exists.
TKvClientDonnees* ClientConnexion();

class TEnvironnementConnexionFenetres final : public IEnvironnementConnexion {
 public:
  explicit TEnvironnementConnexionFenetres(TEcranPrincipal& Ecran) : FEcran(Ecran) {}

  bool MessageEnCoursAffiche() override;
  bool FicheModaleVisible() override;
  void AfficherPrincipale(TAffichagePrincipale Affichage) override;
  void AfficherFenetreServeurs(bool Visible) override;
  void AfficherLogin(TAffichageLogin Affichage) override;
  void AfficherLogo() override;
  bool TerminerSaisie(bool Annuler) override;
  bool FermerFenetresSecondaires() override;
  void FermerBaseLocale() override;
  void AfficherMessageEnAttente() override;
  void ActiverTransport() override;
  void Connecter() override;
  bool VerifierHote() override;
  void EnvoyerLogin() override;
  void DemanderStream(Byte Genre) override;
  void DeconnecterUtilisateur() override;
  void DemarrerControleActivite() override;
  void ArreterControleActivite() override;
  void DefinirTraitementInactivite(bool Actif) override;
  void AfficherDeconnexionAutomatique() override;
  void AfficherActualites() override;
  void ActualiserMenus() override;
  void AfficherNoticeImportAnnule() override;

 private:
  TEcranPrincipal& FEcran;
};

}  // namespace grd
