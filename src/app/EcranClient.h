// The server-choice window: the servers found on the network (UDP
// presence), the servers entered by address, the two outside entries; it
// never connects by itself: it gives the chosen server to the main window
// and asks its state machine for the connect state.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"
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

  // The servers found whose description arrived: base name first (case
  // ignored), the order of the rows.
  std::vector<const TypeServeur*> ServeursDetectes() const;
  // Rebuilds both lists from the module's tables.
  void ActualiserListes();
  // "Se connecter" follows the selection and the UDP listener.
  void ActualiserEtatControles();
  // The selected server to the main window, then its connect state.
  void SeConnecterAuServeurSelectionne();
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
};

}  // namespace grd
