// The connection state machine over a recording environment: each state
// with the guard on and off and with something or nothing to close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MachineConnexion.h"

namespace grd {
namespace {

class TEnvMachineEnregistre final : public IEnvironnementConnexion {
 public:
  // The answers the environment gives.
  bool Message = false;
  bool Modale = false;
  bool Saisie = false;
  bool AFermer = false;
  bool HoteValide = true;
  // The machine, for the module's state changes made inside an effect.
  TMachineConnexion* Machine = nullptr;

  std::string Trace;

  bool MessageEnCoursAffiche() override { return Message; }
  bool FicheModaleVisible() override { return Modale; }
  void AfficherPrincipale(TAffichagePrincipale A) override {
    Noter(A == TAffichagePrincipale::Masquee ? "P-" : A == TAffichagePrincipale::Desactivee ? "Pd" : "P+");
  }
  void AfficherFenetreServeurs(bool V) override { Noter(V ? "S+" : "S-"); }
  void AfficherLogin(TAffichageLogin A) override {
    Noter(A == TAffichageLogin::Masque ? "L-" : A == TAffichageLogin::Desactive ? "Ld" : "L+");
  }
  void AfficherLogo() override { Noter("logo"); }
  bool TerminerSaisie(bool Annuler) override {
    Noter(Annuler ? "saisie(annuler)" : "saisie");
    const bool R = Saisie;
    Saisie = false;
    return R;
  }
  bool FermerFenetresSecondaires() override {
    Noter("fermer");
    const bool R = AFermer;
    AFermer = false;
    return R;
  }
  void FermerBaseLocale() override { Noter("base"); }
  void AfficherMessageEnAttente() override { Noter("message"); }
  void ActiverTransport() override { Noter("transport"); }
  void Connecter() override { Noter("connecter"); }
  bool VerifierHote() override {
    Noter("hote");
    return HoteValide;
  }
  void EnvoyerLogin() override { Noter("login"); }
  void DemanderStream(Byte Genre) override { Noter("stream" + std::to_string(Genre)); }
  void DeconnecterUtilisateur() override {
    Noter("deconnecter");
    // The module sets the login state as it logs the user off.
    if (Machine) Machine->DefinirEtat(EtatAfficherLogin);
  }
  void DemarrerControleActivite() override { Noter("activite+"); }
  void ArreterControleActivite() override { Noter("activite-"); }
  void DefinirTraitementInactivite(bool Actif) override { Noter(Actif ? "idle+" : "idle-"); }
  void AfficherDeconnexionAutomatique() override { Noter("deconnexion-auto"); }
  void AfficherActualites() override { Noter("actualites"); }
  void ActualiserMenus() override { Noter("menus"); }
  void AfficherNoticeImportAnnule() override { Noter("notice-import"); }

 private:
  void Noter(const std::string& S) { Trace += (Trace.empty() ? "" : " ") + S; }
};

struct TCasEtapeMachine {
  Byte Etat;
  bool Saisie;
  bool AFermer;
  bool Done;
  Byte Suivant;
  const char* Trace;
};

class EtapesMachine : public ::testing::TestWithParam<TCasEtapeMachine> {};

TEST_P(EtapesMachine, SansGarde) {
  const TCasEtapeMachine& C = GetParam();
  TMachineConnexion M;
  TEnvMachineEnregistre E;
  E.Machine = &M;
  E.Saisie = C.Saisie;
  E.AFermer = C.AFermer;
  M.DefinirEtat(C.Etat);
  EXPECT_EQ(M.Etape(E), C.Done);
  EXPECT_EQ(M.Etat(), C.Suivant);
  EXPECT_EQ(E.Trace, C.Trace);
}

// The guard holds every state but 0: nothing done, Done true, state kept.
TEST_P(EtapesMachine, GardeMessageOuModale) {
  const TCasEtapeMachine& C = GetParam();
  for (int Garde = 0; Garde < 2; ++Garde) {
    TMachineConnexion M;
    TEnvMachineEnregistre E;
    E.Machine = &M;
    E.Saisie = C.Saisie;
    E.AFermer = C.AFermer;
    (Garde == 0 ? E.Message : E.Modale) = true;
    M.DefinirEtat(C.Etat);
    const bool Done = M.Etape(E);
    if (C.Etat == EtatDeconnecte) {
      EXPECT_EQ(Done, C.Done);
      EXPECT_EQ(M.Etat(), C.Suivant);
      EXPECT_EQ(E.Trace, C.Trace);
    } else {
      EXPECT_TRUE(Done);
      EXPECT_EQ(M.Etat(), C.Etat);
      EXPECT_EQ(E.Trace, "");
    }
  }
}

const TCasEtapeMachine CasEtapesMachine[] = {
    {0, false, false, false, 4, "P- S+ L- saisie(annuler) fermer base message transport"},
    // An entry had to be ended: the windows are closed and the state stays.
    {0, true, false, true, 0, "P- S+ L- saisie(annuler) fermer"},
    {0, true, true, true, 0, "P- S+ L- saisie(annuler) fermer"},
    // Something was closed: try again at the next idle.
    {0, false, true, true, 0, "P- S+ L- saisie(annuler) fermer"},
    {1, false, false, false, 3, "activite- fermer saisie(annuler) deconnecter"},
    {1, false, true, false, 1, "activite- fermer saisie(annuler)"},
    {1, true, false, false, 1, "activite- fermer saisie(annuler)"},
    {2, false, false, true, 2, ""},
    {3, false, false, false, 8, "idle- deconnexion-auto idle+"},
    {4, false, false, true, 4, "actualites"},
    {5, false, false, false, 6, "P- S+ L- connecter"},
    {6, false, false, true, 6, ""},
    {7, false, false, true, 7, ""},
    {8, false, false, false, 9, "hote logo Pd S- L+"},
    {9, false, false, true, 9, ""},
    {10, false, false, false, 11, "Pd S- Ld login"},
    {11, false, false, true, 11, ""},
    {12, false, false, false, 13, "Pd S- L- stream0"},
    {13, false, false, true, 13, ""},
    {14, false, false, false, 15, "P+ S- L- activite+"},
    {15, false, false, true, 15, "menus notice-import"},
};

INSTANTIATE_TEST_SUITE_P(Table, EtapesMachine, ::testing::ValuesIn(CasEtapesMachine));

TEST(MachineConnexion, EtatZeroFermeLaModaleAvantLaListe) {
  TMachineConnexion M;
  TEnvMachineEnregistre E;
  E.Modale = true;
  E.AFermer = true;  // the modal dialog
  EXPECT_TRUE(M.Etape(E));
  EXPECT_EQ(M.Etat(), EtatDeconnecte);
  E.Modale = false;  // closed at the previous step
  E.Trace.clear();
  EXPECT_FALSE(M.Etape(E));
  EXPECT_EQ(M.Etat(), EtatListeServeurs);
  EXPECT_EQ(E.Trace, "P- S+ L- saisie(annuler) fermer base message transport");
}

TEST(MachineConnexion, HoteRefuseLaisseNeufSansDialogue) {
  TMachineConnexion M;
  TEnvMachineEnregistre E;
  E.HoteValide = false;
  M.DefinirEtat(EtatAfficherLogin);
  EXPECT_FALSE(M.Etape(E));
  EXPECT_EQ(M.Etat(), EtatDialogueLogin);
  EXPECT_EQ(E.Trace, "hote");
  E.Trace.clear();
  EXPECT_TRUE(M.Etape(E));
  EXPECT_EQ(E.Trace, "");
}

TEST(MachineConnexion, InactiviteUnDeuxTroisPuisHuit) {
  TMachineConnexion M;
  TEnvMachineEnregistre E;
  E.Machine = &M;
  M.DefinirEtat(EtatSessionOuverte);
  M.Etape(E);
  M.DefinirEtat(EtatInactivite);
  E.Trace.clear();
  while (!M.Etape(E)) {
    if (M.Etat() == EtatDialogueLogin) break;
  }
  EXPECT_EQ(M.Etat(), EtatDialogueLogin);
  // The message is up with idle processing off, then the login dialog.
  EXPECT_EQ(E.Trace, "activite- fermer saisie(annuler) deconnecter idle- deconnexion-auto idle+ hote logo Pd S- L+");
}

TEST(MachineConnexion, NoticeImportUneFoisParConnexion) {
  TMachineConnexion M;
  TEnvMachineEnregistre E;
  M.DefinirEtat(EtatSessionOuverte);
  M.Etape(E);
  M.Etape(E);
  EXPECT_EQ(E.Trace, "menus notice-import menus");
  // A new connection goes through state 0 and shows it again.
  M.DefinirEtat(EtatDeconnecte);
  M.Etape(E);
  M.DefinirEtat(EtatSessionOuverte);
  E.Trace.clear();
  M.Etape(E);
  EXPECT_EQ(E.Trace, "menus notice-import");
}

TEST(MachineConnexion, EtatHorsBornesRefuse) {
  TMachineConnexion M;
  M.DefinirEtat(EtatAttenteBase);
  M.DefinirEtat(16);
  M.DefinirEtat(255);
  EXPECT_EQ(M.Etat(), EtatAttenteBase);
}

}  // namespace
}  // namespace grd
