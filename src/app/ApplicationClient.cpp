#include "app/ApplicationClient.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>

#include "app/EcranClient.h"
#include "app/EcranLicence.h"
#include "app/EcranPrincipal.h"
#include "app/GestionnaireFichier.h"
#include "app/ZoneAffichage.h"
#include "client/NotifiantReseauClient.h"
#include "client/BaseProgrammeClient.h"
#include "engine/RegistreBases.h"
#include "engine/programme/OutilsBase.h"
#include "framework/Verifiable.h"
#include "net/FicheNetClient.h"
#include "net/KvClient.h"
#include "net/PortsControles.h"
#include "ui/controls/DialogueMessage.h"
#include "ui/ihm/Application.h"
#include "ui/ihm/InstanceUnique.h"
#include "values/PortsApplication.h"
#include "values/PortsApplicationDossiers.h"
#include "values/PortsDialogue.h"
#include "values/Registre.h"

namespace grd {

bool GrandesPolices = false;

namespace application_client_detail {

// The connection as the network-client module knows it. What the module
// does not hold yet (temporary copy, consultation state, switch allowed,
// extended right) answers no.
class TConnexionFicheNetClient final : public IConnexionApplication {
 public:
  explicit TConnexionFicheNetClient(TApplicationClient& A) : FApp(A) {}
  bool Occupee() override {
    TKvClientDonnees* C = Client();
    return C && C->GetIndisponible();
  }
  bool EstEnModeNormal() override {
    TKvClientDonnees* C = Client();
    return !C || C->EstEnModeNormal();
  }
  bool CopieTemporaire() override { return false; }
  bool EtatConsultation() override { return false; }
  bool PeutBasculer() override { return false; }
  bool DroitEtendu() override { return false; }

 private:
  TKvClientDonnees* Client() const { return FApp.FicheNetClient() ? FApp.FicheNetClient()->ClientDonnees() : nullptr; }
  TApplicationClient& FApp;
};

class TEnvironnementInactiviteClient final : public IEnvironnementInactivite {
 public:
  explicit TEnvironnementInactiviteClient(TApplicationClient& A) : FApp(A) {}
  bool ConnexionOccupee() override { return FApp.Capacite(0) && FApp.ConnexionOccupee(); }
  // The shared file dialogs come with the hidden global form.
  void EchapperDialoguesFichiers() override {}
  void TerminerSaisieEnCours(bool Annuler) override { ServicesControles().TerminerSaisieEnCours(Annuler); }
  bool FermerFenetresSecondaires() override { return ihm::FermerFenetresSecondaires(); }
  void ArreterControleActivite() override { FApp.ArreterControleActivite(); }
  void DefinirEtat(Byte Etat) override {
    if (EcranPrincipal) EcranPrincipal->DefinirEtat(Etat);
  }

 private:
  TApplicationClient& FApp;
};

}  // namespace application_client_detail

struct TApplicationClient::TEtat {
  std::unique_ptr<ihm::InstanceUnique> Instance;
  std::unique_ptr<application_client_detail::TConnexionFicheNetClient> ConnexionReelle;
  Possede<TFicheNetClient> FicheNet;
};

// ---- The inactivity action

void TControleurActiviteUtilisateurClient::Action(IEnvironnementInactivite& E) {
  if (E.ConnexionOccupee()) return;
  E.EchapperDialoguesFichiers();
  E.TerminerSaisieEnCours(true);
  E.FermerFenetresSecondaires();
  E.ArreterControleActivite();
  E.DefinirEtat(1);
}

// ---- TApplicationClientGraphique

void TApplicationClientGraphique::Initialiser() {
  const bool Externe = Imbrication() == 0;
  TApplicationGradalisBase::Initialiser();
  if (!Externe) return;
  // The two lowest self-check kinds are off in the client.
  TSingletonVerifiables::DefinirOptions(OV_Globale,
                                        static_cast<TypeOptionsVerification>(TSingletonVerifiables::Options(OV_Globale) & ~3u));
  NoterEtape("options d'autocontrôle");
  ModeInfosDynamiques = 0;
  OctetInfosDynamiques = 1;
}

void TApplicationClientGraphique::Terminer() {
  if (Imbrication() == 1) FInfosDemandees = false;
  TApplicationGradalisBase::Terminer();
}

bool TApplicationClientGraphique::DemarrerInfosDynamiques(const std::string& Genre, const std::string& Affichage) {
  (void)Genre;
  (void)Affichage;
  if (ModeInfosDynamiques == 0) return false;
  FInfosDemandees = true;
  return true;
}

// ---- TApplicationClient

TApplicationClient::TApplicationClient() : F(std::make_unique<TEtat>()) {
  DefinirClasseApplication("TApplicationClient");
  F->ConnexionReelle = std::make_unique<application_client_detail::TConnexionFicheNetClient>(*this);
}

TApplicationClient::~TApplicationClient() = default;

IConnexionApplication& TApplicationClient::ConnexionCourante() {
  return Connexion ? *Connexion : *F->ConnexionReelle;
}

Integer ModeInfosDynamiquesDepuis(const std::string& Valeur) {
  if (Valeur.empty()) return 2;
  std::size_t Fin = 0;
  long long N = 0;
  try {
    N = std::stoll(Valeur, &Fin, 10);
  } catch (...) {
    return 2;
  }
  if (Fin != Valeur.size()) return 2;
  return N > 2 ? 2 : static_cast<Integer>(N);
}

void TApplicationClient::Initialiser() {
  if (Imbrication() != 0) {
    TApplicationClientGraphique::Initialiser();
    return;
  }
  TApplicationClientGraphique::Initialiser();
  FControleur = std::make_unique<TControleurActiviteUtilisateurClient>();
  NoterEtape("contrôleur d'inactivité");
  TListeNetBases& Bases = TSingletonListeNetBases::Liste();
  if (!dynamic_cast<TInstanciateurNetBaseClient*>(Bases.GetInstanciateur()))
    Bases.SetInstanciateur(grd::Creer<TInstanciateurNetBaseClient>());
  NoterEtape("fabrique des bases client");
  // The main window is shown by the connection road, not by the loop.
  AfficherFichePrincipale = false;
  TypeVersion Version;
  VersionApplication(Version);
  std::string Titre;
  TitreApplication(Version, 3, Titre);
  NoterEtape("titre : " + Titre);
  F->Instance = std::make_unique<ihm::InstanceUnique>(Nom.empty() ? std::string("gradalis") : Nom,
                                                      DossierInstanceUnique);
  F->Instance->SurAutreInstance = [] {
    if (!EcranPrincipal) return;
    if (EcranPrincipal->isMinimized()) EcranPrincipal->showNormal();
    EcranPrincipal->raise();
    EcranPrincipal->activateWindow();
  };
  if (!F->Instance->Acquerir()) throw Exception("Deuxième GrdClient !");
  NoterEtape("instance unique");
  controls::NomApplicationMessage = "Gradalis client";
  NoterEtape("titre des messages : " + controls::NomApplicationMessage);
  // The root is named after the product ("Gradalis"), not after the
  // version's own name.
  InitialiserRegistre(
      [this](TypeVersion& V) {
        VersionApplication(V);
        std::string Produit;
        NomProduit(Produit);
        V.Nom.SetValeur(Produit);
      },
      10);
  NoterEtape("racine du registre : " + CleProgramme());
  ModeInfosDynamiques = ModeInfosDynamiquesDepuis(LireValeurSession("Infos Dynamiques"));
  NoterEtape("mode des infos dynamiques : " + std::to_string(ModeInfosDynamiques));
  if (!SansAffichage) VerifierResolutionEcran();
  DemarrerInfosDynamiques("client", "reso");
  // Under the start-up wait window once the wait windows exist.
  CreerFiches();
  LireLigneCommande();
}

std::vector<std::string> TApplicationClient::NomsFichesDemarrage() {
  return {"TEcranPrincipal", "TEcranClient", "TFicheNetClient", "TEcranLicence", "GrandesPolices", "TFicheVide"};
}

void TApplicationClient::CreerFiches() {
  for (const std::string& Ligne : NomsFichesDemarrage()) {
    if (Ligne == "TEcranPrincipal") {
      TEcranPrincipal* Ecran = nullptr;
      CreerFiche(Ecran);
      // Closing with a base open asks through the file manager.
      if (Ecran) Ecran->FermerBaseAvecConfirmation = [] { return TGestionnaireFichier::FermerBase(true, -1); };
      // The first form made is the toolkit's main form.
      if (ihm::Application::Existe() && !ihm::App().FichePrincipale) ihm::App().FichePrincipale = Ecran;
    } else if (Ligne == "TFicheNetClient") {
      F->FicheNet.reset(grd::Creer<TFicheNetClient>());
      FFicheNetClient = F->FicheNet.get();
    } else if (Ligne == "TEcranClient") {
      TEcranClient* Client = nullptr;
      CreerFiche(Client);
      if (EcranPrincipal) EcranPrincipal->FenetreServeurs = Client;
    } else if (Ligne == "TEcranLicence") {
      TEcranLicence* Licence = nullptr;
      CreerFiche(Licence);
      if (EcranPrincipal) EcranPrincipal->DialogueLogin = Licence;
    } else if (Ligne == "GrandesPolices") {
      GrandesPolices = EcranPrincipal && EcranPrincipal->TaillePoliceTest() == 12;
    } else if (Ligne == "TFicheVide") {
      TFicheVide* Vide = nullptr;
      CreerFiche(Vide);
    }
    NoterEtape("fiche " + Ligne);
  }
  TEcranPrincipal* Ecran = EcranPrincipal;
  SurInactiviteApplication = [Ecran](QObject* Sender, bool& Done) {
    if (EcranPrincipal == Ecran && Ecran) Ecran->Idle(Sender, Done);
  };
  NoterEtape("SurInactiviteApplication");
}

void TApplicationClient::LireLigneCommande() {
  std::vector<std::string> Valeurs;
  const auto& Ligne = LigneCommande();
  for (std::size_t i = 1; i < Ligne.size(); ++i) Valeurs.push_back(Ligne[i]);
  std::error_code Erreur;
  if (Valeurs.empty()) {
    FLigneCommande = TLigneCommande::Aucune;
    NoterEtape("ligne de commande : choix du serveur");
  } else if (Valeurs.size() == 2) {
    FLigneCommande = TLigneCommande::Serveur;
    if (EcranPrincipal) {
      EcranPrincipal->AdresseServeur = Valeurs[0];
      EcranPrincipal->PortServeur = Valeurs[1];
      EcranPrincipal->DefinirEtat(5);
    }
    NoterEtape("ligne de commande : serveur " + Valeurs[0] + " " + Valeurs[1]);
  } else if (Valeurs.size() == 1 && std::filesystem::is_regular_file(Valeurs[0], Erreur)) {
    FLigneCommande = TLigneCommande::FichierBase;
    NoterEtape("ligne de commande : base " + Valeurs[0]);
    OuvrirBaseFichier(Valeurs[0]);
  } else {
    FLigneCommande = TLigneCommande::Usage;
    std::fprintf(stderr, "usage : %s [FICHIER.GRD | ADRESSE PORT]\n", Nom.empty() ? "gradalis" : Nom.c_str());
    NoterEtape("ligne de commande : usage");
    TerminerApplication();
  }
}

void TApplicationClient::OuvrirBaseFichier(const std::string& Fichier) {
  DefinirIndexBaseCourante(0);
  TNetBase* Base = NetBaseDIndex(0);
  // The file manager's opening: its questions, and its refusals shown.
  if (!Base || !TGestionnaireFichier::ObtenirGestionnaire(Fichier, Base)->Ouvrir()) {
    std::fprintf(stderr, "%s : la base n'a pas été ouverte\n", Fichier.c_str());
    TerminerApplication();
    return;
  }
  NoterEtape("base ouverte");
  if (!EcranPrincipal) return;
  TypeVersion Version;
  VersionApplication(Version);
  std::string Titre;
  TitreApplication(Version, 3, Titre);
  EcranPrincipal->SetCaption(Titre);
  EcranPrincipal->setEnabled(true);
  if (!SansAffichage) EcranPrincipal->Show();
  // Worked on without a server: the connected states, shown and enabled.
  EcranPrincipal->DefinirEtat(EtatAfficherPrincipale);
}

void TApplicationClient::LibererFiches() {
  ihm::FermerFichesEnregistrees();
  ihm::LibererFichesMarquees();
}

void TApplicationClient::Terminer() {
  if (Imbrication() == 1) {
    LibererFiches();
    NoterEtape("fin : fiches libérées");
    TListeNetBases& Bases = TSingletonListeNetBases::Liste();
    for (Integer i = 0; i < Bases.NombreIndex(); ++i) Bases.Fermer(i);
    Bases.ToutFermer();
    NoterEtape("fin : bases fermées");
    FControleur.reset();
    NoterEtape("fin : contrôleur d'inactivité");
    SurInactiviteApplication = nullptr;
  }
  TApplicationClientGraphique::Terminer();
  if (Imbrication() == 0) {
    // The forms went with the root's end; the module after them.
    F->FicheNet.reset();
    FFicheNetClient = nullptr;
    F->Instance.reset();
  }
}

void TApplicationClient::DemarrerControleActivite(Integer DelaiParametres) {
  if (FControleur) FControleur->DefinirDelai(DelaiParametres);
}

void TApplicationClient::ActionInactivite() {
  if (!FControleur) return;
  application_client_detail::TEnvironnementInactiviteClient Environnement(*this);
  FControleur->Action(Environnement);
}

void TApplicationClient::ArreterControleActivite() {
  if (FControleur) FControleur->DefinirDelai(0);
}

bool TApplicationClient::BasculerModeExclusif(bool VersExclusif, Byte Genre, bool Silencieux) {
  return FFicheNetClient && FFicheNetClient->BasculerModeExclusif(!VersExclusif, Genre, Silencieux);
}

bool TApplicationClient::Capacite(Integer Genre) {
  IConnexionApplication& C = ConnexionCourante();
  switch (Genre) {
    case 0: return true;
    case 1: return !C.EstEnModeNormal();
    case 2:
      if (C.CopieTemporaire()) return true;
      if (!C.EstEnModeNormal()) return false;
      return C.EtatConsultation();
    case 3: return Capacite(4) && C.PeutBasculer();
    case 4: return C.DroitEtendu() && C.PeutBasculer() && !Capacite(2);
    default: return TApplicationClientGraphique::Capacite(Genre);
  }
}

TApplicationClientGraphique& ApplicationClientGraphiqueCourante() {
  auto* A = dynamic_cast<TApplicationClientGraphique*>(&ApplicationCourante());
  if (!A) ErreurTranstypage();
  return *A;
}

TApplicationClient& ApplicationClientCourante() {
  auto* A = dynamic_cast<TApplicationClient*>(&ApplicationCourante());
  if (!A) ErreurTranstypage();
  return *A;
}

}  // namespace grd
