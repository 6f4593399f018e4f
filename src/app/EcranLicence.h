// The login dialog: the user code and password asked once the server is
// reached, with the kind of access (administrative with its connection mode,
// teacher, absence entry). It sends nothing itself: it hands the
// identifiers to the main window and sets state 10, whose step sends them.
#pragma once

#include "platform/Types.h"
#include "ui/ihm/Fiche.h"

namespace grd {

namespace ihm {
class Button;
class Edit;
class GroupBox;
class Label;
class Panel;
class RadioButton;
}  // namespace ihm

// The access modes (the byte the network-client module remembers).
inline constexpr Byte ModeAccesAdministratif = 0;
inline constexpr Byte ModeAccesEnseignant = 1;
inline constexpr Byte ModeAccesAbsences = 2;

// The connection kind byte the connection sends with the login.
inline constexpr Byte GenreConnexionModification = 3;
inline constexpr Byte GenreConnexionAbsences = 4;
inline constexpr Byte GenreConnexionConsultation = 5;
inline constexpr Byte GenreConnexionEnseignant = 7;
inline constexpr Byte GenreConnexionAutomatique = 9;

class TEcranLicence : public ihm::Fiche {
 public:
  TEcranLicence();

  ihm::Panel* PanelBoutons = nullptr;
  ihm::Button* BtnAnnuler = nullptr;
  ihm::Button* BtnValider = nullptr;
  ihm::Panel* PanelLogin = nullptr;
  ihm::Label* LabelLogin = nullptr;
  ihm::Label* LabelMotDePasse = nullptr;
  ihm::Edit* EditLogin = nullptr;
  ihm::Edit* EditMotDePasse = nullptr;
  ihm::GroupBox* GBModeConnexion = nullptr;
  ihm::RadioButton* RBCnxModification = nullptr;
  ihm::RadioButton* RBCnxConsultation = nullptr;
  ihm::RadioButton* RBCnxAutomatique = nullptr;
  ihm::Panel* PanelMode = nullptr;
  ihm::RadioButton* RBModeAdministrateur = nullptr;
  ihm::RadioButton* RBModeEnseignant = nullptr;
  ihm::RadioButton* RBAutreAcces = nullptr;

  // The checked access mode.
  Byte ModeAcces() const;
  // The longest code the mode takes: 3 administrative, 32 otherwise.
  int LongueurMaxIdentifiant() const;
  void MettreAJourPanelIdentificationSelonMode();
  // The connection kind the validation gave (0 before any).
  Byte GenreConnexion() const { return FGenreConnexion; }

  void FormShow();
  void BtnValiderClick();
  void BtnAnnulerClick();
  void CBChoixDuMode();

 private:
  bool FInitialisation = false;
  Byte FGenreConnexion = 0;
};

// The access mode remembered between two creations of the dialog (the
// network-client module's byte when the module exists).
Byte ModeAccesMemorise();
void MemoriserModeAcces(Byte Mode);

}  // namespace grd
