// The main window as far as the start-up needs it: the toolkit's main form,
// hidden until the connection road (or a base opened from the command line)
// shows it, carrying the font-test label that tells the large-font flag, the
// panel that takes the focus, the server address and port the command line
// gives, the connection state and the idle handler installed as the
// application's idle event.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QPointer>

#include "app/MachineConnexion.h"
#include "platform/Types.h"
#include "ui/ihm/Fiche.h"

namespace grd {

namespace ihm {
class Label;
class MainMenu;
class Panel;
}  // namespace ihm

class TEcranPrincipal : public ihm::Fiche {
 public:
  TEcranPrincipal();
  ~TEcranPrincipal() override;

  ihm::Label* LabelTestPolice = nullptr;
  ihm::Panel* PanelFocus = nullptr;
  // The area below the main menu, where the sections' screens are placed.
  ihm::Panel* ZoneClient = nullptr;

  // The main menu shown (the menus form's MenuDebut or MenuCharge); null:
  // none.
  ihm::MainMenu* Menu() const { return FMenu; }
  void DefinirMenu(ihm::MainMenu* Menu);
  // Lays the menu bar and the client area out over the window.
  void DisposerMenuEtZone();

  std::string AdresseServeur;
  std::string PortServeur;
  Byte Etat() const { return Machine.Etat(); }
  // Stores the state; the state machine acts at the next idle.
  void DefinirEtat(Byte Etat) { Machine.DefinirEtat(Etat); }
  // The idle handler: one step of the connection state machine.
  void Idle(QObject* Sender, bool& Done);
  // Rebuilds the window title.
  void MettreAJourTitre();

  TMachineConnexion Machine;
  // What the login dialog prepares for state 10: the user's and the
  // teacher's login and password, wiped once sent.
  struct TIdentifiants {
    std::string LoginUtilisateur;
    std::string MotDePasseUtilisateur;
    std::string LoginProfesseur;
    std::string MotDePasseProfesseur;
    void Effacer();
  };
  TIdentifiants Identifiants;
  // The login the connected user gave, and whether the connection mode
  // granted is modification (the title shows both).
  std::string LoginConnecte;
  bool ModeModification = false;
  // The guest logged in as a teacher.
  bool ConnexionProfesseur = false;
  // The server-choice window and the login dialog, once they exist.
  QPointer<ihm::Fiche> FenetreServeurs;
  QPointer<ihm::Fiche> DialogueLogin;
  // Closing: refused while an entry is in progress; granted at once on the
  // server's base with no base open; otherwise the answer of
  // FermerBaseAvecConfirmation, whose default grants it only when the base
  // holds no change (the file manager sets it and asks).
  std::function<bool()> FermerBaseAvecConfirmation;
  bool FormCloseQuery();
  // Closing granted: the window hidden, the application ended.
  void FormClose();

  // The effects of the state machine: the windows' and the connection's
  // when null (tests put their own).
  IEnvironnementConnexion* Environnement = nullptr;

  // The size in points of the font-test label's font (12 at 96 dots per
  // inch).
  int TaillePoliceTest() const;

 private:
  ihm::MainMenu* FMenu = nullptr;
  std::unique_ptr<IEnvironnementConnexion> FEnvironnement;
  // The watch on the base at position 0 (its events rebuild the title).
  struct TObservation;
  std::unique_ptr<TObservation> FObservation;
};

extern TEcranPrincipal* EcranPrincipal;

}  // namespace grd
