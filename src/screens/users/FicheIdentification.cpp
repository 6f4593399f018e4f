#include "screens/users/FicheIdentification.h"

#include <QString>

#include "ui/ihm/Touches.h"
#include "ui/controls/Saisies.h"
#include "users/ChainesUtilisateurs.h"
#include "values/HooksTraduction.h"

namespace grd {

namespace {
namespace fiche_identification_detail {

TPasswordDlg* GOuvert = nullptr;

void Majuscules(ihm::Edit* E) { E->SetText(E->text().toUpper().toStdString()); }

}  // namespace fiche_identification_detail
}  // namespace

TPasswordDlg::TPasswordDlg(QWidget* Proprietaire) : ihm::Fiche(Proprietaire) {
  using namespace fiche_identification_detail;
  setObjectName(QStringLiteral("PasswordDlg"));
  SetCaption("Connexion");
  SetBorderStyle(ihm::TFormBorderStyle::bsDialog);
  Position = ihm::TPosition::poScreenCenter;
  SetClientWidth(300);
  SetClientHeight(130);

  Label2 = new ihm::Label(this);
  Label2->SetCaption("Code de l'utilisateur :");
  Label2->SetLeft(12);
  Label2->SetTop(16);
  EditLogin = new ihm::Edit(this);
  EditLogin->SetName("EditLogin");
  EditLogin->SetBounds(170, 12, 60, 21);
  EditLogin->SetMaxLength(3);
  EditLogin->SetFontBold(true);
  Label1 = new ihm::Label(this);
  Label1->SetCaption("Mot de passe :");
  Label1->SetLeft(12);
  Label1->SetTop(46);
  EditMotDePasse = new ihm::Edit(this);
  EditMotDePasse->SetName("EditMotDePasse");
  EditMotDePasse->SetBounds(170, 42, 110, 21);
  EditMotDePasse->SetPasswordChar(u'*');
  EditMotDePasse->SetFontBold(true);
  OKBtn = new ihm::Button(this);
  OKBtn->SetName("OKBtn");
  OKBtn->SetCaption("OK");
  OKBtn->ModalResult = ihm::mrOk;
  OKBtn->SetFontBold(true);
  OKBtn->SetBounds(60, 88, 90, 27);
  CancelBtn = new ihm::Button(this);
  CancelBtn->SetName("CancelBtn");
  CancelBtn->SetCaption("Annuler");
  CancelBtn->ModalResult = ihm::mrCancel;
  CancelBtn->Cancel = true;
  CancelBtn->SetFontBold(true);
  CancelBtn->SetBounds(160, 88, 90, 27);

  EditLogin->OnExit = [this](QObject*) { Majuscules(EditLogin); };
  EditMotDePasse->OnExit = [this](QObject*) { Majuscules(EditMotDePasse); };
  // Enter moves on instead of closing the dialog.
  auto AvalerEntree = [](QObject*, char16_t& Key) {
    if (Key == u'\r' || Key == u'\n') Key = 0;
  };
  EditLogin->OnKeyPress = AvalerEntree;
  EditMotDePasse->OnKeyPress = AvalerEntree;
  EditLogin->OnKeyDown = [this](QObject*, Word& Key, ihm::TShiftState) {
    if (Key == ihm::VK_RETURN) EditMotDePasse->SetFocus();
  };
  EditMotDePasse->OnKeyDown = [this](QObject*, Word& Key, ihm::TShiftState) {
    if (Key == ihm::VK_RETURN) OKBtn->SetFocus();
  };
  OKBtn->OnClick = [this](QObject*) {
    Majuscules(EditLogin);
    Majuscules(EditMotDePasse);
  };
  auto Terminer = [](QObject*, ihm::TMouseButton, ihm::TShiftState, int, int) { controls::TerminerSaisieEnCours(false); };
  OKBtn->OnMouseDown = Terminer;
  CancelBtn->OnMouseDown = Terminer;
  OnShow = [this](QObject*) { FormShow(); };
}

void TPasswordDlg::FormShow() {
  using namespace fiche_identification_detail;
  SetCaption(ChargerChaineRessource(NetUser_RS_TitreFenetre));
  Label2->SetCaption(ChargerChaineRessource(NetUser_RS_Code) + " :");
  Label1->SetCaption(ChargerChaineRessource(NetUser_RS_MotDePasse) + " :");
  OKBtn->SetCaption(ChargerChaineRessource(NetUser_RS_Valider));
  CancelBtn->SetCaption(ChargerChaineRessource(NetUser_RS_Annuler));
  EditMotDePasse->SetText("");
  if (FLoginFixe)
    EditMotDePasse->SetFocus();
  else
    EditLogin->SetFocus();
}

void TPasswordDlg::Preparer(const std::string& Titre, const std::string& Login, bool LoginFixe) {
  SetCaption(Titre);
  EditLogin->SetText(Login);
  FLoginFixe = LoginFixe;
  EditLogin->SetEnabled(!LoginFixe);
  ActiveControl = LoginFixe ? static_cast<QWidget*>(EditMotDePasse) : static_cast<QWidget*>(EditLogin);
}

bool TPasswordDlg::Executer(std::string& Login, std::string& MotDePasse) {
  fiche_identification_detail::GOuvert = this;
  const int Resultat = ShowModal();
  fiche_identification_detail::GOuvert = nullptr;
  if (Resultat != ihm::mrOk) {
    EditMotDePasse->SetText("");
    return false;
  }
  Login = EditLogin->Text();
  MotDePasse = EditMotDePasse->Text();
  EditMotDePasse->SetText("");
  return true;
}

TPasswordDlg* TPasswordDlg::Ouvert() { return fiche_identification_detail::GOuvert; }

void InitialiserModuleEcransUtilisateurs() {
  DefinirFabriqueFicheIdentification([]() -> std::unique_ptr<IFicheIdentification> {
    return std::make_unique<TPasswordDlg>();
  });
}

}  // namespace grd
