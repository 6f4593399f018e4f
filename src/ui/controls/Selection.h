// The two-list selector: the user picks elements of an origin list and puts
// them, in an order of the user's own, into a destination list (">>", "<<",
// "Tous >", "< Aucun", and two arrows moving the selected destination
// element). It stores only element identifiers: the origin set ascending,
// the destination in the user's order; the screen paints the rows through
// the lists' per-row events and may veto elements or whole transfers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "ui/controls/BoutonRapide.h"
#include "ui/controls/ListeColonnes.h"
#include "ui/controls/Panneau.h"
#include "ui/ihm/Controles.h"

namespace grd::controls {

class TTmxSelection : public TTmxPanel {
 public:
  using TElements = std::vector<Cardinal>;
  using TRequetePassage = std::function<bool(QObject* Sender, Cardinal Element)>;
  using TRequeteTransfert = std::function<bool(QObject* Sender, Cardinal Demandes, Cardinal Accordes)>;
  using TTriEvent = std::function<void(QObject* Sender, Cardinal NouvelElementInf, Cardinal NouvelElementSup)>;
  using TPassageEvent = std::function<void(QObject* Sender, const TElements& ListeElements)>;
  using TRequeteAutoriser = std::function<bool(QObject* Sender)>;

  explicit TTmxSelection(QWidget* Parent = nullptr);

  TElements ElementsOrigine;
  TElements ElementsDestination;
  TTmxStringList* ListeOrigine = nullptr;
  TTmxStringList* ListeDestination = nullptr;
  ihm::Button* BtnAjouter = nullptr;
  ihm::Button* BtnEnlever = nullptr;
  ihm::Button* BtnTous = nullptr;
  ihm::Button* BtnAucun = nullptr;
  TTmxSpeedButton* BtnHaut = nullptr;
  TTmxSpeedButton* BtnBas = nullptr;
  TTmxPanel* PanneauOrigine = nullptr;
  TTmxPanel* PanneauBoutons = nullptr;
  TTmxPanel* PanneauDroit = nullptr;
  TTmxPanel* PanneauUpDown = nullptr;
  TTmxPanel* PanneauDestination = nullptr;

  bool BtnEnleverAutorise = true;
  bool AvecRetaillage = true;
  bool ValiderPassageSurDblClick() const { return FValiderDblClick; }
  void SetValiderPassageSurDblClick(bool V) { FValiderDblClick = V; }
  int FenetreOrigineWidth() const { return FFenetreOrigineWidth; }
  // Ignored when equal or leaving less than 15 pixels beside the buttons.
  void SetFenetreOrigineWidth(int Valeur);

  TNotifyEvent OnListeChange;
  TRequetePassage SurRequetePassage;
  TRequeteTransfert SurRequeteTransfert;
  TTriEvent OnClicUp, OnClicDown;
  TPassageEvent SurPassageVersDestination, SurPassageVersOrigine;
  TRequeteAutoriser SurAutoriserBoutonHaut, SurAutoriserBoutonBas;
  TNotifyEvent SurSelectionOrigine, SurSelectionDestination;

  // Destination: appended; origin: at its sorted place unless present.
  void AjouterElement(Cardinal Element, bool Destination);
  void Reinitialiser();
  void MettreAJour();
  void PasserVersDestination();
  void PasserVersOrigine();
  void TousVersDestination();
  void TousVersOrigine();
  void Monter();
  void Descendre();
  // Places the parts (after every change of size).
  void Disposer();

 protected:
  void resizeEvent(QResizeEvent* E) override;

 private:
  bool Passe(Cardinal Element) const;
  void Transferer(bool VersDestination, bool Tous);
  void SelectionOrigineChangee();
  void SelectionDestinationChangee();
  bool FValiderDblClick = true;
  int FFenetreOrigineWidth = 113;
  bool FDispose = false;
  bool FEnMiseAJour = false;
};

}  // namespace grd::controls
