#include "app/EnvironnementConnexion.h"

#include <QWidget>

#include "app/ApplicationClient.h"
#include "app/EcranPrincipal.h"
#include "engine/RegistreBases.h"
#include "net/CodesMessages.h"
#include "net/FicheNetClient.h"
#include "net/KvClient.h"
#include "net/PortsModuleClient.h"
#include "ui/controls/Saisies.h"
#include "ui/ihm/Application.h"
#include "values/PortsDialogue.h"
#include "values/Traduction.h"

namespace grd {

namespace {

void Montrer(ihm::Fiche* F, bool Visible, bool Actif) {
  if (!F) return;
  if (!Visible) {
    F->hide();
    return;
  }
  F->setEnabled(Actif);
  F->Show();
}

}  // namespace

TKvClientDonnees* ClientConnexion() {
  TFicheNetClient* Module = FicheNetClient();
  return Module ? Module->ClientDonnees() : nullptr;
}

// The queued message window does not exist yet: no message is ever up.
bool TEnvironnementConnexionFenetres::MessageEnCoursAffiche() { return false; }

bool TEnvironnementConnexionFenetres::FicheModaleVisible() { return ihm::FicheModaleOuverte(&FEcran); }

void TEnvironnementConnexionFenetres::AfficherPrincipale(TAffichagePrincipale A) {
  Montrer(&FEcran, A != TAffichagePrincipale::Masquee, A == TAffichagePrincipale::Active);
  // The base and the user are there once the window is enabled: the title
  // names them.
  if (A == TAffichagePrincipale::Active) FEcran.MettreAJourTitre();
}

void TEnvironnementConnexionFenetres::AfficherFenetreServeurs(bool Visible) {
  Montrer(FEcran.FenetreServeurs, Visible, true);
}

void TEnvironnementConnexionFenetres::AfficherLogin(TAffichageLogin A) {
  ihm::Fiche* Dialogue = FEcran.DialogueLogin;
  // Shown anew (its show handler clears the fields after a refused login).
  if (Dialogue && A == TAffichageLogin::Active) Dialogue->hide();
  Montrer(Dialogue, A != TAffichageLogin::Masque, A == TAffichageLogin::Active);
  if (Dialogue && A == TAffichageLogin::Active)
    if (auto* Valider = Dialogue->findChild<QWidget*>("BtnValider")) Valider->setEnabled(true);
}

// The home screen and its logo panel come with the home-screen form.
void TEnvironnementConnexionFenetres::AfficherLogo() {}

bool TEnvironnementConnexionFenetres::TerminerSaisie(bool Annuler) { return controls::TerminerSaisieEnCours(Annuler); }

bool TEnvironnementConnexionFenetres::FermerFenetresSecondaires() {
  // The window the step keeps: the server list once it is shown, else the
  // main window.
  ihm::Fiche* Garder = FEcran.FenetreServeurs && FEcran.FenetreServeurs->isVisible()
                           ? static_cast<ihm::Fiche*>(FEcran.FenetreServeurs)
                           : &FEcran;
  bool Ferme = ihm::FermerFenetresSecondaires(Garder);
  // The main window counts as secondary beside the server list.
  if (Garder != &FEcran && FEcran.isVisible()) {
    FEcran.hide();
    Ferme = true;
  }
  return Ferme;
}

void TEnvironnementConnexionFenetres::FermerBaseLocale() {
  if (BaseDIndexExiste(0)) FermerBaseDIndex(0);
  FEcran.LoginConnecte.clear();
  FEcran.ConnexionProfesseur = false;
  FEcran.MettreAJourTitre();
}

void TEnvironnementConnexionFenetres::AfficherMessageEnAttente() {
  if (TFicheNetClient* Module = FicheNetClient()) Module->AfficherErreurDifferee();
}

void TEnvironnementConnexionFenetres::ActiverTransport() {
  TKvClientDonnees* C = ClientConnexion();
  if (!C) return;
  C->Desactiver(MDA_Aucun, 0);
  // The server list listens for the servers' presence on UDP.
  C->Activer(TKvClientServeur::ActiverUdp);
}

void TEnvironnementConnexionFenetres::Connecter() {
  if (TKvClientDonnees* C = ClientConnexion()) C->Connecter(FEcran.AdresseServeur, FEcran.PortServeur);
}

bool TEnvironnementConnexionFenetres::VerifierHote() {
  TKvClientDonnees* C = ClientConnexion();
  return C && C->TcpActif();
}

void TEnvironnementConnexionFenetres::EnvoyerLogin() {
  TEcranPrincipal::TIdentifiants& I = FEcran.Identifiants;
  if (TKvClientDonnees* C = ClientConnexion())
    C->Login(0, I.LoginUtilisateur, I.MotDePasseUtilisateur, I.LoginProfesseur, I.MotDePasseProfesseur);
  // The connection keeps what it needs (never the passwords).
  I.Effacer();
}

void TEnvironnementConnexionFenetres::DemanderStream(Byte Genre) {
  if (TKvClientDonnees* C = ClientConnexion()) C->DemanderStream(Genre);
}

void TEnvironnementConnexionFenetres::DeconnecterUtilisateur() {
  if (TFicheNetClient* Module = FicheNetClient()) Module->DeconnecterUtilisateur();
}

void TEnvironnementConnexionFenetres::DemarrerControleActivite() {
  ApplicationClient().RedemarrerDeconnexionAutomatique();
}

void TEnvironnementConnexionFenetres::ArreterControleActivite() {
  if (!TInstanceApplicationKorvel::Existe()) return;
  if (auto* App = dynamic_cast<TApplicationClient*>(&ApplicationCourante())) App->ArreterControleActivite();
}

void TEnvironnementConnexionFenetres::DefinirTraitementInactivite(bool Actif) {
  if (TInstanceApplicationKorvel::Existe()) ApplicationCourante().TraiterInactivite = Actif;
}

void TEnvironnementConnexionFenetres::AfficherDeconnexionAutomatique() {
  DialogueMessage(TGenreDialogue::Information, TraduireCle("ApplicationClientDéconnexionAutomatique"),
                  TraduireCle("ApplicationClientTitreDéconnexionAutomatique"), TBoutonsDialogue::Ok);
}

// The news page, the menus form and the import notice come with their
// layers.
void TEnvironnementConnexionFenetres::AfficherActualites() {}

void TEnvironnementConnexionFenetres::ActualiserMenus() { ApplicationClient().RafraichirMenus(); }

void TEnvironnementConnexionFenetres::AfficherNoticeImportAnnule() {}

}  // namespace grd
