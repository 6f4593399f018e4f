// The password and identifier change screen: panels stacked from the top,
// shown by the mode, over the logic of users/ChangementMotDePasse.h. The
// typed passwords are cleared from the edits when the screen closes.
#pragma once

#include <memory>
#include <string>

#include "ui/ihm/Controles.h"
#include "ui/ihm/Fiche.h"
#include "users/ChangementMotDePasse.h"

namespace grd {

class TFicheMotDePasse : public ihm::Fiche {
 public:
  explicit TFicheMotDePasse(TModeMotDePasse Mode, QWidget* Proprietaire = nullptr);
  ~TFicheMotDePasse() override;

  ihm::Panel* PanelVerification = nullptr;
  ihm::Label* Label5 = nullptr;
  ihm::Label* Label6 = nullptr;
  ihm::Label* Label7 = nullptr;
  ihm::Panel* PanelPassword = nullptr;
  ihm::Label* LabelPassword = nullptr;
  ihm::Edit* Password = nullptr;
  ihm::Panel* PanelNewPassword = nullptr;
  ihm::Label* LabelNouveau = nullptr;
  ihm::Edit* NewPassword = nullptr;
  ihm::Label* Label2 = nullptr;
  ihm::Edit* ConfirmPassword = nullptr;
  ihm::Panel* PanelNewLogin = nullptr;
  ihm::Label* LabelIdentifiantActuelle = nullptr;
  ihm::Label* LabelNouvelIdentifiant = nullptr;
  ihm::Edit* NewIdentifiant = nullptr;
  ihm::Panel* PanelBouton = nullptr;
  ihm::Button* BtnOk = nullptr;
  ihm::Button* BtnCancel = nullptr;

  TLogiqueMotDePasse& Logique() { return *FLogique; }
  // The screen being shown (tests and the program's scripts); null when none.
  static TFicheMotDePasse* Ouverte();

 private:
  void FormCreate();
  void FormShow();
  void Disposer();
  void Appliquer(const TReponseMotDePasse& Reponse);
  void BtnOkClick();
  void Effacer();
  std::unique_ptr<TLogiqueMotDePasse> FLogique;
};

// The screen in its mode, shown modally: true when it closed with Ok and
// the connected teacher may enter the program.
bool SaisirMotDePasse(TModeMotDePasse Mode);
bool ChangerMotDePasse();
bool ChangerIdentifiant();
// Asked when a base saved with another establishment password is read;
// nothing calls it yet.
bool VerifierMotDePasseInitial();
// Shows a message of the screen.
void AfficherErreurMotDePasse(const std::string& Texte);

}  // namespace grd
