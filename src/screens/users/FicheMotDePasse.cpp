#include "screens/users/FicheMotDePasse.h"

#include <QString>

#include "ui/ihm/Couleurs.h"
#include "ui/ihm/Touches.h"
#include "users/EnregistrementsUtilisateurs.h"
#include "values/PortsDialogue.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace fiche_mot_de_passe_detail {

TFicheMotDePasse* GOuverte = nullptr;
// The instance left from the previous call; freed by the next one or with
// the forms freed together.
TFicheMotDePasse* GPrecedente = nullptr;

std::string Texte(ihm::Edit* E) { return E->text().toStdString(); }

ihm::Edit* EditMotDePasse(QWidget* Parent, const char* Nom, int Gauche, int Haut) {
  auto* E = new ihm::Edit(Parent);
  E->SetName(Nom);
  E->SetBounds(Gauche, Haut, 150, 21);
  E->SetMaxLength(12);
  E->SetPasswordChar(u'*');
  // Typed in upper case, as the stored passwords are.
  QObject::connect(E, &QLineEdit::textEdited, E, [E](const QString& T) {
    const QString M = T.toUpper();
    if (M != T) {
      const int Curseur = E->cursorPosition();
      E->setText(M);
      E->setCursorPosition(Curseur);
    }
  });
  return E;
}

ihm::Panel* Panneau(QWidget* Parent, const char* Nom, int Hauteur) {
  auto* P = new ihm::Panel(Parent);
  P->SetName(Nom);
  P->SetBevelOuter(ihm::TBevelCut::bvNone);
  P->SetBounds(0, 0, 282, Hauteur);
  return P;
}

ihm::Label* Etiquette(QWidget* Parent, const std::string& Texte, int Gauche, int Haut) {
  auto* L = new ihm::Label(Parent);
  L->SetCaption(Texte);
  L->SetLeft(Gauche);
  L->SetTop(Haut);
  return L;
}

}  // namespace fiche_mot_de_passe_detail
}  // namespace

TFicheMotDePasse::TFicheMotDePasse(TModeMotDePasse Mode, QWidget* Proprietaire)
    : ihm::Fiche(Proprietaire), FLogique(std::make_unique<TLogiqueMotDePasse>(Mode)) {
  using namespace fiche_mot_de_passe_detail;
  setObjectName(QStringLiteral("FicheMotDePasse"));
  SetBorderStyle(ihm::TFormBorderStyle::bsDialog);
  Position = ihm::TPosition::poScreenCenter;
  SetClientWidth(282);

  PanelVerification = Panneau(this, "PanelVerification", 135);
  Label5 = Etiquette(PanelVerification, "Attention :", 12, 8);
  Label5->SetFontColor(ihm::clMaroon);
  Label5->SetFontBold(true);
  Label6 = Etiquette(PanelVerification,
                     "Cette base a été enregistrée avec un mot de passe établissement différent de votre mot de "
                     "passe actuel !",
                     12, 30);
  Label6->SetAutoSize(false);
  Label6->SetWordWrap(true);
  Label6->SetBounds(12, 30, 258, 48);
  Label7 = Etiquette(PanelVerification, "Pour ouvrir cette base, veuillez entrer le mot de passe initial :", 12, 86);
  Label7->SetAutoSize(false);
  Label7->SetWordWrap(true);
  Label7->SetBounds(12, 86, 258, 40);

  PanelPassword = Panneau(this, "PanelPassword", 69);
  LabelPassword = Etiquette(PanelPassword, "Mot de passe :", 12, 10);
  LabelPassword->SetAutoSize(false);
  LabelPassword->SetBounds(12, 10, 258, 16);
  Password = EditMotDePasse(PanelPassword, "Password", 66, 34);

  PanelNewPassword = Panneau(this, "PanelNewPassword", 109);
  LabelNouveau = Etiquette(PanelNewPassword, "Nouveau mot de passe :", 12, 8);
  NewPassword = EditMotDePasse(PanelNewPassword, "NewPassword", 66, 28);
  Label2 = Etiquette(PanelNewPassword, "Confirmation du mot de passe :", 12, 58);
  ConfirmPassword = EditMotDePasse(PanelNewPassword, "ConfirmPassword", 66, 78);

  PanelNewLogin = Panneau(this, "PanelNewLogin", 70);
  LabelIdentifiantActuelle = Etiquette(PanelNewLogin, "Identifiant actuel :", 12, 6);
  LabelNouvelIdentifiant = Etiquette(PanelNewLogin, "Nouvel identifiant (au moins 5 caractères)", 12, 24);
  NewIdentifiant = new ihm::Edit(PanelNewLogin);
  NewIdentifiant->SetName("NewIdentifiant");
  NewIdentifiant->SetBounds(66, 42, 150, 21);
  NewIdentifiant->SetMaxLength(32);

  PanelBouton = Panneau(this, "PanelBouton", 48);
  BtnOk = new ihm::Button(PanelBouton);
  BtnOk->SetName("BtnOk");
  BtnOk->SetCaption("Valider");
  BtnOk->SetFontBold(true);
  BtnOk->SetBounds(46, 10, 90, 27);
  BtnCancel = new ihm::Button(PanelBouton);
  BtnCancel->SetName("BtnCancel");
  BtnCancel->SetCaption("Annuler");
  BtnCancel->SetFontBold(true);
  BtnCancel->ModalResult = ihm::mrCancel;
  BtnCancel->Cancel = true;
  BtnCancel->SetBounds(146, 10, 90, 27);

  Password->OnKeyPress = [this](QObject*, char16_t& Key) {
    if (Key != u'\r') return;
    Key = 0;
    std::string T = Texte(Password);
    Appliquer(FLogique->EntreeMotDePasse(T));
    EffacerTexteClair(T);
  };
  NewPassword->OnKeyPress = [this](QObject*, char16_t& Key) {
    if (Key != u'\r') return;
    Key = 0;
    std::string T = Texte(NewPassword);
    Appliquer(FLogique->EntreeNouveauMotDePasse(T));
    EffacerTexteClair(T);
  };
  Password->OnChange = [this](QObject*) {
    if (FLogique->Mode() != TModeMotDePasse::VerificationInitiale) return;
    const bool Plein = TLogiqueMotDePasse::OkPourMotDePasse(Texte(Password));
    BtnOk->SetEnabled(Plein);
    BtnOk->Default = Plein;
    BtnCancel->Default = !Plein;
  };
  NewIdentifiant->OnChange = [this](QObject*) {
    const bool Assez = TLogiqueMotDePasse::OkPourIdentifiant(Texte(NewIdentifiant));
    BtnOk->SetEnabled(Assez);
    BtnOk->Default = Assez;
  };
  BtnOk->OnClick = [this](QObject*) { BtnOkClick(); };
  OnShow = [this](QObject*) { FormShow(); };
  FormCreate();
}

TFicheMotDePasse::~TFicheMotDePasse() {
  using namespace fiche_mot_de_passe_detail;
  Effacer();
  if (GOuverte == this) GOuverte = nullptr;
  if (GPrecedente == this) GPrecedente = nullptr;
}

TFicheMotDePasse* TFicheMotDePasse::Ouverte() { return fiche_mot_de_passe_detail::GOuverte; }

void TFicheMotDePasse::FormCreate() {
  auto Cle = [](const char* C, const char* Defaut) {
    const std::string T = TraduireCle(C);
    return T.empty() ? std::string(Defaut) : T;
  };
  Label2->SetCaption(Cle("EcnMotDePasseConfirmationMotDePasse", "Confirmation du mot de passe :"));
  Label5->SetCaption(Cle("EcnMotDePasseAttention", "Attention :"));
  Label6->SetCaption(Cle("EcnMotDePasseDifferentDuMDPActuel", Label6->text().toStdString().c_str()));
  Label7->SetCaption(Cle("EcnMotDePasseEntrerMDPInitial", Label7->text().toStdString().c_str()));
  BtnOk->SetCaption(Cle("GrdConstOK", "Valider"));
  BtnCancel->SetCaption(Cle("GrdConstAnnuler", "Annuler"));
}

void TFicheMotDePasse::Disposer() {
  const TLogiqueMotDePasse& L = *FLogique;
  PanelVerification->SetVisible(L.PanneauVerificationVisible());
  PanelPassword->SetVisible(L.PanneauMotDePasseVisible());
  PanelNewPassword->SetVisible(L.PanneauNouveauMotDePasseVisible());
  PanelNewLogin->SetVisible(L.PanneauNouvelIdentifiantVisible());
  int Haut = 0;
  for (ihm::Panel* P : {PanelVerification, PanelPassword, PanelNewPassword, PanelNewLogin}) {
    if (!P->isVisibleTo(this)) continue;
    P->SetTop(Haut);
    Haut += P->Height();
  }
  PanelBouton->SetTop(Haut);
  SetClientHeight(Haut + PanelBouton->Height());
}

void TFicheMotDePasse::FormShow() {
  const TLogiqueMotDePasse& L = *FLogique;
  auto Si = [](const std::string& T, const std::string& Sinon) { return T.empty() ? Sinon : T; };
  Disposer();
  SetCaption(TraduireCle(L.CleTitre()));
  const std::string Libelle = L.LibelleMotDePasse();
  if (!Libelle.empty()) LabelPassword->SetCaption(Libelle);
  LabelPassword->SetAlignment(L.LibelleMotDePasseAGauche() ? ihm::TAlignment::taLeftJustify
                                                           : ihm::TAlignment::taCenter);
  switch (L.Mode()) {
    case TModeMotDePasse::ChangementMotDePasse:
      LabelNouveau->SetCaption(Si(TraduireCle("EcnMotDePasseNouveau"), "Nouveau mot de passe :"));
      BtnOk->SetEnabled(true);
      break;
    case TModeMotDePasse::VerificationInitiale:
      BtnOk->SetEnabled(false);
      BtnOk->Default = false;
      BtnCancel->Default = true;
      break;
    case TModeMotDePasse::ChangementIdentifiant:
      LabelNouvelIdentifiant->SetCaption(
          Si(TraduireCle("EcnMotDePasseNouvelIdentifiant"), "Nouvel identifiant (au moins 5 caractères)"));
      LabelIdentifiantActuelle->SetCaption(L.LibelleIdentifiantActuel());
      BtnOk->SetEnabled(false);
      BtnOk->Default = false;
      break;
  }
  (L.FocusInitial() == TChampMotDePasse::NewPassword ? NewPassword : Password)->SetFocus();
}

void TFicheMotDePasse::Appliquer(const TReponseMotDePasse& R) {
  if (R.OkParDefaut >= 0) BtnOk->Default = R.OkParDefaut == 1;
  if (!R.Message.empty() || !R.CleMessage.empty()) {
    const std::string& T = R.Message.empty() ? R.CleMessage : R.Message;
    if (R.MessageDirect)
      DialogueMessage(TGenreDialogue::Avertissement, T);
    else
      AfficherErreurMotDePasse(T);
  }
  switch (R.Focus) {
    case TChampMotDePasse::Password: Password->SetFocus(); break;
    case TChampMotDePasse::NewPassword: NewPassword->SetFocus(); break;
    case TChampMotDePasse::ConfirmPassword: ConfirmPassword->SetFocus(); break;
    case TChampMotDePasse::NewIdentifiant: NewIdentifiant->SetFocus(); break;
    case TChampMotDePasse::Aucun: break;
  }
  if (R.Issue == TIssueMotDePasse::FermerOk) SetModalResult(ihm::mrOk);
  if (R.Issue == TIssueMotDePasse::FermerAnnuler) SetModalResult(ihm::mrCancel);
}

void TFicheMotDePasse::BtnOkClick() {
  using namespace fiche_mot_de_passe_detail;
  std::string A = Texte(Password), N = Texte(NewPassword), C = Texte(ConfirmPassword);
  const TReponseMotDePasse R = FLogique->Valider(A, N, C, Texte(NewIdentifiant));
  EffacerTexteClair(A);
  EffacerTexteClair(N);
  EffacerTexteClair(C);
  Appliquer(R);
}

void TFicheMotDePasse::Effacer() {
  for (ihm::Edit* E : {Password, NewPassword, ConfirmPassword})
    if (E) E->clear();
}

void AfficherErreurMotDePasse(const std::string& Texte) { DialogueMessage(TGenreDialogue::Avertissement, Texte); }

bool SaisirMotDePasse(TModeMotDePasse Mode) {
  using namespace fiche_mot_de_passe_detail;
  if (GPrecedente) {
    RetirerFicheAFermer(GPrecedente);
    delete GPrecedente;
  }
  GPrecedente = new TFicheMotDePasse(Mode);
  TFicheMotDePasse* F = GPrecedente;
  GOuverte = F;
  const int Resultat = F->ShowModal();
  GOuverte = nullptr;
  if (GPrecedente == F) {
    // Still alive until the next call: what was typed goes now.
    for (ihm::Edit* E : {F->Password, F->NewPassword, F->ConfirmPassword}) E->clear();
    EnregistrerFicheAFermer(F, GPrecedente);
  }
  if (Resultat != ihm::mrOk) return false;
  if (!EntreeProgrammeAutoriseeConnecte()) {
    const std::string Texte = TraduireCle("EcnMotDePasseProfNonAutorise");
    // Without a language module the key itself is shown rather than nothing.
    AfficherErreurMotDePasse(Texte.empty() ? "EcnMotDePasseProfNonAutorise" : Texte);
    return false;
  }
  return true;
}

bool ChangerMotDePasse() { return SaisirMotDePasse(TModeMotDePasse::ChangementMotDePasse); }
bool ChangerIdentifiant() { return SaisirMotDePasse(TModeMotDePasse::ChangementIdentifiant); }
bool VerifierMotDePasseInitial() { return SaisirMotDePasse(TModeMotDePasse::VerificationInitiale); }

}  // namespace grd
