#include "screens/letters/FicheParametresInternet.h"

#include <QCheckBox>

#include "messaging/ChainesMessagerie.h"
#include "ui/controls/DialogueMessage.h"
#include "ui/controls/Patience.h"
#include "values/HooksTraduction.h"

namespace grd {

namespace {
namespace fiche_parametres_detail {

std::string Texte(const TChaineRessource& C) { return ChargerChaineRessource(C); }

ihm::Label* Libelle(QWidget* Parent, const TChaineRessource& C, int X, int Y) {
  auto* L = new ihm::Label(Parent);
  L->SetCaption(Texte(C));
  L->SetLeft(X);
  L->SetTop(Y + 3);
  return L;
}

ihm::Edit* Champ(QWidget* Parent, const std::string& Nom, int X, int Y, int Largeur) {
  auto* E = new ihm::Edit(Parent);
  E->setObjectName(QString::fromStdString(Nom));
  E->SetBounds(X, Y, Largeur, 21);
  return E;
}

// A password edit: masked, any length (servers give long ones today, and
// the stored form has no limit).
ihm::Edit* ChampMotDePasse(QWidget* Parent, const std::string& Nom, int X, int Y, int Largeur) {
  auto* E = Champ(Parent, Nom, X, Y, Largeur);
  E->SetPasswordChar(u'*');
  E->SetMaxLength(0);
  return E;
}

ihm::CheckBox* Case(QWidget* Parent, const std::string& Nom, const TChaineRessource& C, int X, int Y, int Largeur) {
  auto* B = new ihm::CheckBox(Parent);
  B->setObjectName(QString::fromStdString(Nom));
  B->SetCaption(Texte(C));
  B->SetBounds(X, Y, Largeur, 20);
  return B;
}

ihm::Panel* Panneau(QWidget* Parent, int X, int Y, int Largeur, int Hauteur) {
  auto* P = new ihm::Panel(Parent);
  P->SetBevelOuter(ihm::TBevelCut::bvNone);
  P->SetBounds(X, Y, Largeur, Hauteur);
  return P;
}

void Montrer(const std::string& Message) {
  controls::DialogueMessage(true, Message, "", controls::tiDefaut, controls::bmOk);
}

bool& ModuleInitialise() {
  static bool I = false;
  return I;
}

}  // namespace fiche_parametres_detail
}  // namespace

TFicheParametresInternet::TFicheParametresInternet(QWidget* Proprietaire) : ihm::Fiche(Proprietaire) {
  using namespace fiche_parametres_detail;
  setObjectName(QStringLiteral("FicheParametresInternet"));
  SetCaption(Texte(ChainesFicheParametresInternet_RS_Titre));
  SetBorderStyle(ihm::TFormBorderStyle::bsDialog);
  Position = ihm::TPosition::poMainFormCenter;
  SetClientWidth(470);
  SetClientHeight(520);

  GroupBoxUtilisateur = new ihm::GroupBox(this);
  GroupBoxUtilisateur->SetCaption(Texte(ChainesFicheParametresInternet_RS_CadreExpediteur));
  GroupBoxUtilisateur->SetBounds(8, 8, 454, 108);
  Libelle(GroupBoxUtilisateur, ChainesFicheParametresInternet_RS_NomExpediteur, 12, 24);
  EditName = Champ(GroupBoxUtilisateur, "EditName", 190, 24, 250);
  Libelle(GroupBoxUtilisateur, ChainesFicheParametresInternet_RS_AdresseExpediteur, 12, 52);
  EditEmail = Champ(GroupBoxUtilisateur, "EditEmail", 190, 52, 250);
  Libelle(GroupBoxUtilisateur, ChainesFicheParametresInternet_RS_AdresseReponse, 12, 80);
  EditReplyTo = Champ(GroupBoxUtilisateur, "EditReplyTo", 190, 80, 250);

  GroupBoxSMTP = new ihm::GroupBox(this);
  GroupBoxSMTP->SetCaption(Texte(ChainesFicheParametresInternet_RS_CadreServeur));
  GroupBoxSMTP->SetBounds(8, 122, 454, 168);
  Libelle(GroupBoxSMTP, ChainesFicheParametresInternet_RS_NomServeur, 12, 24);
  EditSmtp = Champ(GroupBoxSMTP, "EditSmtp", 190, 24, 250);
  Libelle(GroupBoxSMTP, ChainesFicheParametresInternet_RS_PortIpServeur, 12, 52);
  EditPortSmtp = Champ(GroupBoxSMTP, "EditPortSmtp", 380, 52, 60);
  CheckBoxRequiertAuthentification = Case(GroupBoxSMTP, "CheckBoxRequiertAuthentification",
                                          ChainesFicheParametresInternet_RS_AvecAuthentification, 12, 80, 420);
  PanelAuthentificationSMTP = Panneau(GroupBoxSMTP, 24, 104, 420, 58);
  Libelle(PanelAuthentificationSMTP, ChainesFicheParametresInternet_RS_Identifiant, 0, 2);
  EditNomCompteSMTP = Champ(PanelAuthentificationSMTP, "EditNomCompteSMTP", 166, 2, 250);
  Libelle(PanelAuthentificationSMTP, ChainesFicheParametresInternet_RS_MotDePasse, 0, 30);
  EditMotDePasseSMTP = ChampMotDePasse(PanelAuthentificationSMTP, "EditMotDePasseSMTP", 166, 30, 250);

  GroupBoxProxy = new ihm::GroupBox(this);
  GroupBoxProxy->SetCaption(Texte(ChainesFicheParametresInternet_RS_CadreProxy));
  GroupBoxProxy->SetBounds(8, 296, 454, 180);
  CBProxy = Case(GroupBoxProxy, "CBProxy", ChainesFicheParametresInternet_RS_UtiliserProxy, 12, 22, 420);
  PanelProxy = Panneau(GroupBoxProxy, 24, 46, 420, 128);
  Libelle(PanelProxy, ChainesFicheParametresInternet_RS_NomProxy, 0, 2);
  EditAdresseProxy = Champ(PanelProxy, "EditAdresseProxy", 166, 2, 250);
  Libelle(PanelProxy, ChainesFicheParametresInternet_RS_PortIpProxy, 0, 30);
  EditPortProxy = Champ(PanelProxy, "EditPortProxy", 166, 30, 60);
  CheckBoxProxyRequiertAuthentification =
      Case(PanelProxy, "CheckBoxProxyRequiertAuthentification",
           ChainesFicheParametresInternet_RS_AvecAuthentificationProxy, 0, 58, 410);
  PanelAuthentificationProxy = Panneau(PanelProxy, 12, 80, 408, 48);
  Libelle(PanelAuthentificationProxy, ChainesFicheParametresInternet_RS_Identifiant, 0, 0);
  EditNomCompteProxy = Champ(PanelAuthentificationProxy, "EditNomCompteProxy", 154, 0, 250);
  Libelle(PanelAuthentificationProxy, ChainesFicheParametresInternet_RS_MotDePasse, 0, 26);
  EditMotDePasseProxy = ChampMotDePasse(PanelAuthentificationProxy, "EditMotDePasseProxy", 154, 26, 250);

  BtnTester = new ihm::Button(this);
  BtnTester->setObjectName(QStringLiteral("BtnTester"));
  BtnTester->SetCaption(Texte(ChainesFicheParametresInternet_RS_BoutonTester));
  BtnTester->SetBounds(8, 486, 170, 27);
  BtnTester->OnClick = [this](QObject*) { Tester(); };
  BtnValider = new ihm::Button(this);
  BtnValider->setObjectName(QStringLiteral("BtnValider"));
  BtnValider->SetCaption(Texte(ChainesFicheParametresInternet_RS_BoutonValider));
  BtnValider->SetBounds(282, 486, 86, 27);
  BtnValider->Default = true;
  BtnValider->OnClick = [this](QObject*) {
    TypeParametresInternet P = FParametres;
    if (!Valider(P)) return;
    FParametres = P;
    SetModalResult(ihm::mrOk);
  };
  BtnAnnuler = new ihm::Button(this);
  BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
  BtnAnnuler->SetCaption(Texte(ChainesFicheParametresInternet_RS_BoutonAnnuler));
  BtnAnnuler->SetBounds(376, 486, 86, 27);
  BtnAnnuler->Cancel = true;
  BtnAnnuler->ModalResult = ihm::mrCancel;

  // The panels follow their boxes on every change, by mouse or keyboard.
  for (ihm::CheckBox* B : {CheckBoxRequiertAuthentification, CBProxy, CheckBoxProxyRequiertAuthentification})
    QObject::connect(B, &QCheckBox::toggled, this, [this] { SuivreCases(); });
  Afficher(ParametresInternetParDefaut());
}

void TFicheParametresInternet::SuivreCases() {
  PanelAuthentificationSMTP->setEnabled(CheckBoxRequiertAuthentification->Checked());
  PanelProxy->setEnabled(CBProxy->Checked());
  PanelAuthentificationProxy->setEnabled(CheckBoxProxyRequiertAuthentification->isEnabled() &&
                                         CheckBoxProxyRequiertAuthentification->Checked());
}

void TFicheParametresInternet::Afficher(const TypeParametresInternet& P) {
  FParametres = P;
  const TSaisieParametresInternet S = TSaisieParametresInternet::DepuisParametres(P);
  EditName->SetText(S.NomExpediteur);
  EditEmail->SetText(S.AdresseExpediteur);
  EditReplyTo->SetText(S.AdresseReponse);
  EditSmtp->SetText(S.NomServeur);
  EditPortSmtp->SetText(S.PortServeur);
  CheckBoxRequiertAuthentification->SetChecked(S.AvecAuthentification);
  EditNomCompteSMTP->SetText(S.Identifiant);
  EditMotDePasseSMTP->SetText(S.MotDePasse);
  CBProxy->SetChecked(S.UtiliserProxy);
  EditAdresseProxy->SetText(S.NomProxy);
  EditPortProxy->SetText(S.PortProxy);
  CheckBoxProxyRequiertAuthentification->SetChecked(S.AvecAuthentificationProxy);
  EditNomCompteProxy->SetText(S.IdentifiantProxy);
  EditMotDePasseProxy->SetText(S.MotDePasseProxy);
  SuivreCases();
}

bool TFicheParametresInternet::Valider(TypeParametresInternet& P) {
  TSaisieParametresInternet S;
  S.NomServeur = EditSmtp->Text();
  S.PortServeur = EditPortSmtp->Text();
  S.NomExpediteur = EditName->Text();
  S.AdresseExpediteur = EditEmail->Text();
  S.AdresseReponse = EditReplyTo->Text();
  S.AvecAuthentification = CheckBoxRequiertAuthentification->Checked();
  S.Identifiant = EditNomCompteSMTP->Text();
  S.MotDePasse = EditMotDePasseSMTP->Text();
  S.UtiliserProxy = CBProxy->Checked();
  S.NomProxy = EditAdresseProxy->Text();
  S.PortProxy = EditPortProxy->Text();
  S.AvecAuthentificationProxy = CheckBoxProxyRequiertAuthentification->Checked();
  S.IdentifiantProxy = EditNomCompteProxy->Text();
  S.MotDePasseProxy = EditMotDePasseProxy->Text();
  std::string Message;
  const TChampParametresInternet Manque = S.Valider(Message, P);
  // The empty ports got their defaults, shown as such.
  EditPortSmtp->SetText(S.PortServeur);
  EditPortProxy->SetText(S.PortProxy);
  if (Manque == cpiAucun) return true;
  ihm::Edit* Focus = nullptr;
  switch (Manque) {
    case cpiServeur: Focus = EditSmtp; break;
    case cpiNomExpediteur: Focus = EditName; break;
    case cpiAdresseExpediteur: Focus = EditEmail; break;
    case cpiNomProxy: Focus = EditAdresseProxy; break;
    case cpiIdentifiant: Focus = EditNomCompteSMTP; break;
    case cpiIdentifiantProxy: Focus = EditNomCompteProxy; break;
    case cpiPortServeur: Focus = EditPortSmtp; break;
    case cpiPortProxy: Focus = EditPortProxy; break;
    case cpiAucun: break;
  }
  if (Focus) Focus->setFocus(Qt::OtherFocusReason);
  fiche_parametres_detail::Montrer(Message);
  return false;
}

void TFicheParametresInternet::Tester() {
  // A copy: testing changes nothing the dialog holds nor anything stored.
  TypeParametresInternet P = FParametres;
  if (!Valider(P)) return;
  std::string Reponse;
  controls::Patienter(ChargerChaineRessource(ChainesFicheParametresInternet_RS_TraitementEnCours),
                      [&] { Reponse = TesterParametresInternet(P); });
  fiche_parametres_detail::Montrer(Reponse);
}

bool DemanderParametresInternet(TypeParametresInternet& Parametres) {
  TFicheParametresInternet Fiche;
  Fiche.Afficher(Parametres);
  if (Fiche.ShowModal() != ihm::mrOk) return false;
  Parametres = Fiche.Parametres();
  return true;
}

void InitialiserModuleEcransLettres() {
  if (fiche_parametres_detail::ModuleInitialise()) return;
  fiche_parametres_detail::ModuleInitialise() = true;
  InitialiserModuleMessagerie();
  EnregistrerChainesRessources(ChainesRessourcesLettres());
  DefinirDemandeParametresInternet(&DemanderParametresInternet);
}

void FinaliserModuleEcransLettres() {
  if (!fiche_parametres_detail::ModuleInitialise()) return;
  fiche_parametres_detail::ModuleInitialise() = false;
  DefinirDemandeParametresInternet(nullptr);
}

}  // namespace grd
