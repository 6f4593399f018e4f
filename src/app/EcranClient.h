// The server-choice window: the servers found on the network (UDP
// presence), the servers entered by address, the two outside entries; it
// never connects by itself: it gives the chosen server to the main window
// and asks its state machine for the connect state.
#pragma once

#include <string>
#include <vector>

#include "net/ParametresConnexion.h"
#include "platform/Types.h"
#include "ui/controls/Saisies.h"
#include "ui/ihm/Fiche.h"

namespace grd {

namespace ihm {
class Button;
class Edit;
class Label;
class PageControl;
class Panel;
class TabSheet;
}  // namespace ihm
namespace controls {
class TTmxStringList;
}  // namespace controls
struct TypeServeur;

class TEcranClient : public ihm::Fiche {
 public:
  TEcranClient();
  ~TEcranClient() override;

  ihm::Panel* PanelTitre = nullptr;
  ihm::Label* LabelTitreGRADALIS = nullptr;
  ihm::PageControl* OngletConnexion = nullptr;
  ihm::TabSheet* TabConnexionEtablissement = nullptr;
  ihm::TabSheet* TabConnexionHorsEtablissement = nullptr;
  ihm::Panel* PanelTitreConnections = nullptr;
  ihm::Panel* PanelSaisiePortDEnvoiUDP = nullptr;
  ihm::Button* BtnDefaut = nullptr;
  controls::TTmxStringList* ListeConnections = nullptr;
  ihm::Panel* PanelConnexionDirecte = nullptr;
  ihm::Panel* PanelTitreConnexionDirecte = nullptr;
  controls::TTmxStringList* ListeConnexionsDirectes = nullptr;
  ihm::Button* BtnConnection = nullptr;
  ihm::Button* BtnCreerRaccourci = nullptr;
  ihm::Edit* EditAdresseIP[2] = {};
  ihm::Edit* EditPortTCP[2] = {};
  ihm::Edit* EditDescription[2] = {};
  ihm::Button* ButtonConnecter[2] = {};

  // The connection parameters in use are this workstation's (always on a
  // program run from a local disk); no connection file was beside the
  // program when the window was made. Either makes the address list
  // editable.
  bool ParametresDuPoste = false;
  bool SansFichierConnexion = false;
  // The entry typed on the creation row of the address list.
  TypeServeursIP ServeurEnCreation;
  bool ListeAdressesEditable() const;
  // The address list editable (creation row, deletion, in-place entry) or
  // read-only (grey, no creation row), with its column widths.
  void AppliquerModeListeAdresses();

  // The servers found whose description arrived: base name first (case
  // ignored), the order of the rows.
  std::vector<const TypeServeur*> ServeursDetectes() const;
  // Rebuilds both lists from the module's tables.
  void ActualiserListes();
  // "Se connecter" follows the selection and the UDP listener.
  void ActualiserEtatControles();
  // The selected server to the main window, then its connect state.
  void SeConnecterAuServeurSelectionne();
  // The UDP port shown; its in-place entry (the listener started again on
  // the port accepted, the parameters saved); its reset to the client's
  // first ports.
  void AfficherPortUdp(const std::string& Texte);
  void SaisirPortUdp();
  void ReinitialiserPortUdp();
  // The choice of the connection parameters in use (installation or
  // workstation), modal; the window shows the parameters read again.
  void OuvrirParametresConnexion();
  // A desktop shortcut that starts the program on the selected server.
  void CreerRaccourciServeur();
  // The selected server's shortcut name, address and port; false when no
  // row is selected.
  bool ServeurSelectionne(std::string& Nom, std::string& Adresse, std::string& Port) const;
  // An outside entry (1 or 2), as typed.
  void ConnecterExterieur(int Numero);
  // The outside tab from the stored entries (a missing one: empty fields) /
  // both entries stored from the fields, trimmed.
  void AfficherConnexionsExterieures();
  void EnregistrerConnexionsExterieures();

  // The texts of a found server's row.
  static std::string TexteServeur(const TypeServeur& Serveur, int Colonne);

 private:
  void SurSelection(controls::TTmxStringList* Liste);
  int LigneAdresse(int ARow) const;
  void DessinerAdresse(controls::TTmxStringList* L, int ARow, const ihm::TRect& R, int Colonne, unsigned Etat);
  void DessinerCreationAdresse(controls::TTmxStringList* L, const ihm::TRect& R, int Colonne);
  void SaisirAdresse(int Colonne, int ACol, int ARow, controls::TypeToucheDeValidation& Touche, bool& Continuer);
  void SupprimerAdresse();
  bool CreationEnCours = false;
};

}  // namespace grd
