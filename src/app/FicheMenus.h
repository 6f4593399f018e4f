// The command menus form: never shown itself, it owns the two main menus
// of the main window, built from the menu catalogue (app/CatalogueMenus.h):
// MenuDebut while no base is loaded, MenuCharge once one is. Each item's
// handler is bound by name from the table of menu commands
// (app/CommandesMenus.h); an item whose command is not built yet is
// disabled and its click goes to a hook that reports it, never silently.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"
#include "ui/ihm/Fiche.h"
#include "ui/ihm/Menus.h"
#include "ui/framework/BoutonsSections.h"

namespace grd {

// Ctrl + the first character of Lettre (upper-cased); "?" for an empty one.
Word RaccourciCtrl(std::string_view Lettre);

// What the menus' state rules read of the connected user, the base and the
// parameter screens. The defaults are those of a user with no right who is
// neither a teacher nor a staff member.
struct TContexteMenus {
  bool BaseOuverte = false;
  bool DroitEtendu = false;
  bool Personnel = false;
  bool Administratif = true;
  bool Professeur = false;
  bool ProfesseurOrdinaire = false;
  bool DroitProfilProfesseur = false;  // the teacher-profile right of the preferences
  bool FilieresBase = false;           // the base parameter enabling streams
  bool DroitAccesCourriers = false;
  bool DroitParametresAbsences = false;
  bool DroitParametresPunitions = false;
  bool DroitParametresSanctions = false;
  bool DroitAccesOrientation = false;
  bool CompteInfirmerie = false;
  bool DroitAccesBulletins = false;
  bool DroitEditionAppreciations = false;
  bool TableUtilisateursConnectes = false;
  Byte GenreListe = 0;                // the current resource kind
  // The current page of each parameter screen, by its header item (0 when
  // absent); the orientation screen's also checks CmdInternet at 3.
  std::map<std::string, Integer> Pages;
};

// A teacher family (kind 1) and its sub-families, as the mark-file menu
// shows them: article number, name, number of members.
struct TSousFamilleMenu {
  Cardinal Numero = 0;
  std::string Nom;
  Integer Membres = 0;
};
struct TFamilleMenu {
  Cardinal Numero = 0;
  std::string Nom;
  Integer Membres = 0;
  std::vector<TSousFamilleMenu> SousFamilles;  // in name order
};

struct TCrochetsFicheMenus {
  // The teacher families in name order (default: none, until the families
  // table is built).
  std::function<std::vector<TFamilleMenu>()> FamillesProfesseurs;
  // The context of the state rules (default: TContexteMenus{}, with
  // BaseOuverte from the registry of open bases).
  std::function<TContexteMenus()> Contexte;
  // The access of the connected user to each section.
  std::function<TAccesSections()> AccesSections;
  // The internal-use menus' switch (default: off).
  std::function<bool()> MenusInternes;
  // A command not built yet was asked (default: the program's trace).
  std::function<void(const std::string& Gestionnaire, ihm::MenuItem* Sender)> CommandeAVenir;
};
TCrochetsFicheMenus& CrochetsFicheMenus();

class TFicheMenus : public ihm::Fiche {
 public:
  TFicheMenus();
  ~TFicheMenus() override;

  ihm::MainMenu MenuCharge;
  ihm::MainMenu MenuDebut;
  // The section buttons (no bar is drawn yet: these records are what the
  // rules write) and the label standing in for the bar.
  TBarreSections BoutonsGeneraux;
  TPanelSpecial PanelSpecial;

  // The item of that component name in either menu; null when none.
  ihm::MenuItem* Item(const std::string& Nom);
  // The handler an item was given ("" for a sub-menu head).
  std::string GestionnaireItem(const std::string& Nom) const;

  // Builds both menus from the catalogue: captions, Tags, shortcuts, stored
  // visibility, handlers; then the fixed visibility and shortcuts of the
  // creation.
  void FormCreate();

 private:
  struct TEtat;
  std::unique_ptr<TEtat> FEtat;
};

// The Parameters menu's items and check marks, and the help menu's items.
void RafraichirMenuParametres(TFicheMenus& F, const TContexteMenus& C);
void RafraichirMenuAide(TFicheMenus& F, const TContexteMenus& C);
// The family items of the mark-file exchange menu, made again from the
// teacher families, and their enabled state.
void ConstruireMenusFamillesProfesseurs(TFicheMenus& F);
void RafraichirMenusFamillesProfesseurs(TFicheMenus& F, const TContexteMenus& C);

// The menus' state at each idle of a session: the forms waiting to be
// closed closed, the current section's button, the section buttons'
// visibility, then the Parameters menu when a base is open, then the help
// menu.
void RafraichirEtatMenus();
// The section buttons' labels for the main window's width.
void DisposerBoutonsSections(Integer LargeurFenetre);

// The one form, made at start-up.
TFicheMenus* FicheMenus();
TFicheMenus& CreerFicheMenus();
void LibererFicheMenus();

}  // namespace grd
