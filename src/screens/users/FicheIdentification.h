// The identification dialog of the local prompt (SaisieIdentification.h):
// a user code of at most 3 characters and a password, both upper-cased on
// leaving their edit and on OK; Enter moves from the code to the password,
// then to OK.
#pragma once

#include <memory>
#include <string>

#include "ui/ihm/Controles.h"
#include "ui/ihm/Fiche.h"
#include "users/SaisieIdentification.h"

namespace grd {

class TPasswordDlg : public ihm::Fiche, public IFicheIdentification {
 public:
  explicit TPasswordDlg(QWidget* Proprietaire = nullptr);

  void Preparer(const std::string& Titre, const std::string& Login, bool LoginFixe) override;
  bool Executer(std::string& Login, std::string& MotDePasse) override;

  ihm::Label* Label2 = nullptr;
  ihm::Edit* EditLogin = nullptr;
  ihm::Label* Label1 = nullptr;
  ihm::Edit* EditMotDePasse = nullptr;
  ihm::Button* OKBtn = nullptr;
  ihm::Button* CancelBtn = nullptr;

  // The dialog being shown (tests and the program's scripts); null when none.
  static TPasswordDlg* Ouvert();

 private:
  void FormShow();
  bool FLoginFixe = false;
};

// Gives the prompt its dialog (the client program's start-up).
void InitialiserModuleEcransUtilisateurs();

}  // namespace grd
