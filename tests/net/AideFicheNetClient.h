// The stage of the network-client module's tests: one event loop on a fake
// clock, the recording fakes of every layer above the communication layer
// (dialogs, windows, application shell, current base, user base), the
// connection parameters kept in a temporary folder, the module itself and,
// when a test needs a real connection, the loopback test server.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ServeurTest.h"
#include "framework/RamasseMiettes.h"
#include "net/FicheNetClient.h"
#include "net/Modules.h"
#include "net/ParametresConnexion.h"
#include "net/ParametresReseau.h"
#include "net/PortsControles.h"
#include "net/PortsModuleClient.h"
#include "net/PortsUtilisateurs.h"
#include "platform/BoucleEvenements.h"
#include "values/DossierEssai.h"
#include "values/PortsApplication.h"
#include "values/PortsDialogue.h"
#include "values/Traduction.h"
#include "HorlogeFactice.h"
#include "PortsValeursFactices.h"
#include "PortsReseauFactices.h"

namespace grd::essai {

class TEssaiFicheNetClient : public ::testing::Test {
 protected:
  TEssaiFicheNetClient()
      : Env{{"HOME", Dossier.Chemin()},
            {"XDG_CONFIG_HOME", Dossier.Chemin("config")},
            {"KORVEL_PARAMETRES_MACHINE", Dossier.Chemin("machine")}} {}

  void SetUp() override {
    InitialiserModules();
    DefinirHorloge(&Horloge);
    DefinirBoucleEvenements(Boucle.get());
    ReinitialiserReglagesParametresConnexion();
    TReglagesParametresConnexion& R = ReglagesParametresConnexion();
    R.DossierProgramme = Dossier.CreerDossier("programme");
    R.CheminProgramme = "/opt/gradalis/gradalis";
    R.ProgrammeSurLecteurLocal = [this] { return SurLecteurLocal; };
    InitialiserServeurs();
    DefinirDialogueMessage(&Dialogue);
    Controles.Installer();
    Application.Installer();
    Base.Installer();
    DefinirBaseUtilisateurs(&Utilisateurs);
    ReinitialiserEtatClientLourd();
    DefinirIndexBaseCourante(0);
  }
  void TearDown() override {
    Fiche.reset();
    Serveur.reset();
    DefinirBaseUtilisateurs(nullptr);
    TBaseClientFactice::Retirer();
    TApplicationClientFactice::Retirer();
    TServicesControlesFactice::Retirer();
    DefinirDialogueMessage(nullptr);
    DefinirIndexBaseCourante(0);
    ReinitialiserEtatClientLourd();
    ReinitialiserReglagesFicheNetClient();
    ReinitialiserReglagesParametresConnexion();
    ReinitialiserParametresReseau();
    DefinirBoucleEvenements(nullptr);
    DefinirHorloge(nullptr);
    TSingletonRamasseMiettes::Collecter();
  }

  TFicheNetClient& CreerFiche() {
    if (!Fiche) Fiche.reset(Creer<TFicheNetClient>());
    return *Fiche;
  }
  TKvClientDonnees& Client() { return *CreerFiche().ClientDonnees(); }

  // Starts the test server (TCP only, its options adjusted by Reglage) and
  // connects the module's client to it; true once the server's description
  // was accepted (main state 8).
  bool Connecter(const std::function<void(TOptionsServeurTest&)>& Reglage = {}) {
    TOptionsServeurTest Options;
    Options.AvecUdp = false;
    if (Reglage) Reglage(Options);
    Options.Enregistrer = true;  // the tests read what was received
    Serveur = std::make_unique<TServeurTest>(*Boucle, std::move(Options));
    Serveur->Demarrer();
    Client().Connecter("127.0.0.1", std::to_string(Serveur->PortTcp()));
    Boucle->AttendreQue(
        [&] { return !Client().TcpActif() || (!Application.Etats.empty() && Application.Etats.back() == EtatLogin); },
        5000);
    Connexion = Serveur->DerniereConnexion();
    return Client().TcpActif() && !Application.Etats.empty() && Application.Etats.back() == EtatLogin;
  }
  // Runs the loop for that long on the fake clock.
  void Tourner(std::uint64_t Ms = 200) {
    Boucle->AttendreQue([] { return false; }, Ms);
  }
  // The messages of that kind the server received, in order.
  std::vector<std::vector<Byte>> Recus(Cardinal Code) const {
    std::vector<std::vector<Byte>> r;
    if (Serveur)
      for (const auto& M : Serveur->Recus())
        if (M.Code == Code) r.push_back(M.Donnees);
    return r;
  }

  THorlogeFactice Horloge;
  std::unique_ptr<TBoucleEvenements> Boucle = CreerBouclePoll();
  TDossierEssai Dossier;
  TEnvironnementEssai Env;
  bool SurLecteurLocal = true;
  TDialogueMessageFactice Dialogue;
  TServicesControlesFactice Controles;
  TApplicationClientFactice Application;
  TBaseClientFactice Base;
  TBaseUtilisateursFactice Utilisateurs;
  std::unique_ptr<TServeurTest> Serveur;
  Possede<TFicheNetClient> Fiche;
  Cardinal Connexion = 0;
};

}  // namespace grd::essai
