// The two levels that make the program a graphical network client:
// TApplicationClientGraphique (display properties, self-check options, the
// news mode) and TApplicationClient (the client start-up: inactivity
// control, client bases, single instance, registry root, the forms made at
// start-up, the command line, capabilities), with the client's inactivity
// action.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ApplicationGradalis.h"

namespace grd {

class TEcranPrincipal;
class TFicheNetClient;

// What the capabilities and the inactivity action ask of the connection.
class IConnexionApplication {
 public:
  virtual ~IConnexionApplication() = default;
  // Busy with the server (a request under way).
  virtual bool Occupee() = 0;
  virtual bool EstEnModeNormal() = 0;
  // The network-client module works on a temporary copy.
  virtual bool CopieTemporaire() = 0;
  // The consultation state of the TCP communication.
  virtual bool EtatConsultation() = 0;
  // The connection allows a switch to exclusive mode.
  virtual bool PeutBasculer() = 0;
  // The current user holds the extended right.
  virtual bool DroitEtendu() = 0;
};

// What the inactivity action acts on.
class IEnvironnementInactivite {
 public:
  virtual ~IEnvironnementInactivite() = default;
  virtual bool ConnexionOccupee() = 0;
  // Escape (down, then up) posted to the save dialog, then the open dialog,
  // of the hidden global form, each when it has a window.
  virtual void EchapperDialoguesFichiers() = 0;
  virtual void TerminerSaisieEnCours(bool Annuler) = 0;
  virtual bool FermerFenetresSecondaires() = 0;
  virtual void ArreterControleActivite() = 0;
  virtual void DefinirEtat(Byte Etat) = 0;
};

// The client's inactivity controller: its delay (seconds, 0 = off) and the
// action run when the delay expires. The input watch and the timer come with
// the inactivity control of the shell; until then nothing runs the action
// by itself.
class TControleurActiviteUtilisateurClient {
 public:
  Integer Delai() const { return FDelai; }
  void DefinirDelai(Integer Secondes) { FDelai = Secondes < 0 ? 0 : Secondes; }
  void Action(IEnvironnementInactivite& Environnement);

 private:
  Integer FDelai = 0;
};

class TApplicationClientGraphique : public TApplicationGradalisBase {
  GRD_CLASSE_EN_LIGNE(TApplicationClientGraphique, TApplicationGradalisBase)
 public:
  void Initialiser() override;
  void Terminer() override;

  Integer ModeInfosDynamiques = 0;
  Byte OctetInfosDynamiques = 0;
  // Starts the news thread unless the news mode is 0; true when it was
  // asked for (the news thread comes with its own issue: nothing starts yet).
  bool DemarrerInfosDynamiques(const std::string& Genre, const std::string& Affichage);
  bool InfosDynamiquesDemandees() const { return FInfosDemandees; }

 private:
  bool FInfosDemandees = false;
};

class TApplicationClient : public TApplicationClientGraphique {
  GRD_CLASSE_EN_LIGNE(TApplicationClient, TApplicationClientGraphique)
 public:
  TApplicationClient();
  ~TApplicationClient() override;

  void Initialiser() override;
  void Terminer() override;
  std::string ExtensionFichierClient() override { return "gdc"; }
  bool Capacite(Integer Genre) override;
  using TApplicationClientGraphique::BasculerModeExclusif;
  // The network-client module's exclusive-mode switch (VersNormal = not
  // VersExclusif); false without the module.
  bool BasculerModeExclusif(bool VersExclusif, Byte Genre, bool Silencieux);

  // The forms made at start-up, in their order, from one table.
  void CreerFiches();
  // The temporary forms and every form registered to be freed.
  void LibererFiches();
  void DemarrerControleActivite(Integer DelaiParametres);
  void ArreterControleActivite();
  // What the inactivity timer runs when the delay expires.
  void ActionInactivite();

  TControleurActiviteUtilisateurClient* ControleurActivite() const { return FControleur.get(); }
  TFicheNetClient* FicheNetClient() const { return FFicheNetClient; }

  // The rows of the start-up's form table (names, in order).
  static std::vector<std::string> NomsFichesDemarrage();

  // Seams: the connection the capabilities read (the network-client module's
  // by default), the folder of the single-instance lock (the user's runtime
  // folder when empty), and what the start-up shows (tests run it without).
  IConnexionApplication* Connexion = nullptr;
  std::string DossierInstanceUnique;
  bool SansAffichage = false;

  // What the command line asked for.
  // Aucune: no value, the server list is shown (state 0).
  enum class TLigneCommande { Usage, Serveur, FichierBase, Aucune };
  TLigneCommande LigneCommandeLue() const { return FLigneCommande; }

  bool ConnexionOccupee() { return ConnexionCourante().Occupee(); }

 private:
  IConnexionApplication& ConnexionCourante();
  void LireLigneCommande();
  void OuvrirBaseFichier(const std::string& Fichier);

  std::unique_ptr<TControleurActiviteUtilisateurClient> FControleur;
  TFicheNetClient* FFicheNetClient = nullptr;
  TLigneCommande FLigneCommande = TLigneCommande::Usage;
  struct TEtat;
  std::unique_ptr<TEtat> F;
};

TApplicationClientGraphique& ApplicationClientGraphiqueCourante();
TApplicationClient& ApplicationClientCourante();

// The news mode from the settings' text: a number, 2 when missing or not a
// number, values above 2 become 2.
Integer ModeInfosDynamiquesDepuis(const std::string& Valeur);

// Whether the application shows its large fonts (the font-test label read
// 12 points).
extern bool GrandesPolices;

}  // namespace grd
