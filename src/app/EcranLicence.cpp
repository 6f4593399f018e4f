#include "app/EcranLicence.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

#include "app/EcranPrincipal.h"
#include "app/EnvironnementConnexion.h"
#include "net/FicheNetClient.h"
#include "net/KvClient.h"
#include "net/PortsUtilisateurs.h"
#include "ui/controls/Saisies.h"
#include "ui/ihm/Controles.h"
#include "values/PortsDialogue.h"
#include "values/Traduction.h"

namespace grd {

namespace {

Byte ModeAccesHorsModule = ModeAccesAdministratif;

std::string Majuscules(const std::string& Texte) { return QString::fromStdString(Texte).toUpper().toStdString(); }

void MettreEnMajuscules(ihm::Edit* E) {
  const std::string Texte = E->Text();
  const std::string Haut = Majuscules(Texte);
  if (Haut != Texte) E->SetText(Haut);
}

}  // namespace

Byte ModeAccesMemorise() {
  TFicheNetClient* Module = FicheNetClient();
  const Byte Mode = Module ? Module->GetOctetStocke() : ModeAccesHorsModule;
  return Mode <= ModeAccesAbsences ? Mode : ModeAccesAdministratif;
}

void MemoriserModeAcces(Byte Mode) {
  ModeAccesHorsModule = Mode;
  if (TFicheNetClient* Module = FicheNetClient()) Module->SetOctetStocke(Mode);
}

TEcranLicence::TEcranLicence() {
  setObjectName("EcranLicence");
  Position = ihm::TPosition::poScreenCenter;
  SetBorderStyle(ihm::TFormBorderStyle::bsDialog);
  SetCaption(TraduireCle("EcnLicencesTitreFenetre"));
  SetBounds(0, 0, 440, 241);

  PanelMode = new ihm::Panel(this);
  PanelMode->setObjectName("PanelMode");
  PanelMode->SetBounds(0, 0, 440, 40);
  RBModeAdministrateur = new ihm::RadioButton(PanelMode);
  RBModeAdministrateur->setObjectName("RBModeAdministrateur");
  RBModeAdministrateur->SetCaption("Mode administratif");
  RBModeAdministrateur->SetBounds(12, 10, 130, 20);
  RBModeEnseignant = new ihm::RadioButton(PanelMode);
  RBModeEnseignant->setObjectName("RBModeEnseignant");
  RBModeEnseignant->SetCaption(TraduireCle("EcnLicencesModeEnseignant"));
  RBModeEnseignant->SetBounds(150, 10, 130, 20);
  RBAutreAcces = new ihm::RadioButton(PanelMode);
  RBAutreAcces->setObjectName("RBAutreAcces");
  RBAutreAcces->SetCaption(TraduireCle("EcnLicencesAutreAcces"));
  RBAutreAcces->SetBounds(288, 10, 145, 20);

  PanelLogin = new ihm::Panel(this);
  PanelLogin->setObjectName("PanelLogin");
  PanelLogin->SetBounds(0, 40, 440, 160);
  LabelLogin = new ihm::Label(PanelLogin);
  LabelLogin->setObjectName("LabelLogin");
  LabelLogin->SetCaption("Code de l'utilisateur :");
  LabelLogin->SetBounds(12, 16, 170, 16);
  EditLogin = new ihm::Edit(PanelLogin);
  EditLogin->setObjectName("EditLogin");
  EditLogin->SetBounds(190, 12, 230, 22);
  LabelMotDePasse = new ihm::Label(PanelLogin);
  LabelMotDePasse->setObjectName("LabelMotDePasse");
  LabelMotDePasse->SetCaption(TraduireCle("EcnLicencesMotDePasse"));
  LabelMotDePasse->SetBounds(12, 48, 170, 16);
  EditMotDePasse = new ihm::Edit(PanelLogin);
  EditMotDePasse->setObjectName("EditMotDePasse");
  EditMotDePasse->SetBounds(190, 44, 230, 22);
  EditMotDePasse->SetPasswordChar(u'*');
  GBModeConnexion = new ihm::GroupBox(PanelLogin);
  GBModeConnexion->setObjectName("GBModeConnexion");
  GBModeConnexion->SetCaption(TraduireCle("EcnLicencesModesDeConnection"));
  GBModeConnexion->SetBounds(12, 80, 408, 70);
  RBCnxModification = new ihm::RadioButton(GBModeConnexion);
  RBCnxModification->setObjectName("RBCnxModification");
  RBCnxModification->SetCaption(TraduireCle("EcnLicencesModification"));
  RBCnxModification->SetBounds(12, 24, 180, 20);
  RBCnxConsultation = new ihm::RadioButton(GBModeConnexion);
  RBCnxConsultation->setObjectName("RBCnxConsultation");
  RBCnxConsultation->SetCaption(TraduireCle("EcnLicencesConsultation"));
  RBCnxConsultation->SetBounds(200, 24, 180, 20);
  RBCnxAutomatique = new ihm::RadioButton(GBModeConnexion);
  RBCnxAutomatique->setObjectName("RBCnxAutomatique");
  RBCnxAutomatique->SetCaption(TraduireCle("EcnLicencesAutomatique"));
  RBCnxAutomatique->SetBounds(12, 46, 180, 20);

  PanelBoutons = new ihm::Panel(this);
  PanelBoutons->setObjectName("PanelBoutons");
  PanelBoutons->SetBounds(0, 200, 440, 41);
  BtnValider = new ihm::Button(PanelBoutons);
  BtnValider->setObjectName("BtnValider");
  BtnValider->SetBounds(236, 8, 92, 25);
  BtnAnnuler = new ihm::Button(PanelBoutons);
  BtnAnnuler->setObjectName("BtnAnnuler");
  BtnAnnuler->SetBounds(336, 8, 92, 25);
  BtnAnnuler->Cancel = true;

  // FormCreate.
  RBCnxAutomatique->SetVisible(false);
  const Byte Mode = ModeAccesMemorise();
  FInitialisation = true;
  RBModeAdministrateur->SetChecked(Mode == ModeAccesAdministratif);
  RBModeEnseignant->SetChecked(Mode == ModeAccesEnseignant);
  RBAutreAcces->SetChecked(Mode == ModeAccesAbsences);
  BtnAnnuler->SetCaption(TraduireCle("GrdConstAnnuler"));
  BtnValider->SetCaption(TraduireCle("GrdConstValider"));
  GBModeConnexion->SetVisible(true);
  FInitialisation = false;
  MettreAJourPanelIdentificationSelonMode();

  for (ihm::RadioButton* R : {RBModeAdministrateur, RBModeEnseignant, RBAutreAcces})
    R->OnClick = [this](QObject*) { CBChoixDuMode(); };
  EditLogin->OnKeyDown = [this](QObject*, Word& Key, ihm::TShiftState) {
    if (Key == ihm::VK_RETURN) EditMotDePasse->SetFocus();
  };
  EditMotDePasse->OnKeyDown = [this](QObject*, Word& Key, ihm::TShiftState) {
    if (Key == ihm::VK_RETURN) BtnValider->SetFocus();
  };
  for (ihm::Edit* E : {EditLogin, EditMotDePasse}) {
    E->OnKeyPress = [](QObject*, char16_t& Key) {
      if (Key == u'\r' || Key == u'\n') Key = 0;
    };
    E->OnExit = [E](QObject*) { MettreEnMajuscules(E); };
  }
  BtnValider->OnClick = [this](QObject*) { BtnValiderClick(); };
  BtnAnnuler->OnClick = [this](QObject*) { BtnAnnulerClick(); };
  OnShow = [this](QObject*) { FormShow(); };
  ActiveControl = EditLogin;
}

Byte TEcranLicence::ModeAcces() const {
  if (RBModeEnseignant->Checked()) return ModeAccesEnseignant;
  if (RBAutreAcces->Checked()) return ModeAccesAbsences;
  return ModeAccesAdministratif;
}

int TEcranLicence::LongueurMaxIdentifiant() const { return ModeAcces() == ModeAccesAdministratif ? 3 : 32; }

void TEcranLicence::MettreAJourPanelIdentificationSelonMode() {
  EditLogin->SetMaxLength(LongueurMaxIdentifiant());
  const bool Administratif = ModeAcces() == ModeAccesAdministratif;
  GBModeConnexion->SetEnabled(Administratif);
  for (ihm::RadioButton* R : {RBCnxModification, RBCnxConsultation, RBCnxAutomatique}) R->SetEnabled(Administratif);
  GBModeConnexion->SetFontColor(Administratif ? ihm::clWindowText : ihm::clInactiveCaption);
  LabelLogin->SetCaption(TraduireCle(ModeAcces() == ModeAccesEnseignant ? "EcnLicencesIdentifiantEnseignant"
                                                                          : "EcnLicencesCodeUtilisateur"));
}

void TEcranLicence::CBChoixDuMode() {
  controls::TerminerSaisieEnCours(true);
  if (FInitialisation) return;
  MettreAJourPanelIdentificationSelonMode();
  if (EditLogin->isVisible()) EditLogin->SetText("");
  MemoriserModeAcces(ModeAcces());
}

void TEcranLicence::FormShow() {
  EditMotDePasse->SetText("");
  BaseUtilisateurs().DefinirUtilisateurCourant(std::nullopt);
  BaseUtilisateurs().DefinirProfesseurCourant(std::nullopt);
  EditLogin->SetText("");
  SetClientWidth(440);
  SetClientHeight(241);
  // The focus goes to the code as a click would put it there.
  QPointer<ihm::Edit> Cible = EditLogin;
  QMetaObject::invokeMethod(
      EditLogin,
      [Cible] {
        if (!Cible) return;
        const QPointF Centre(Cible->width() / 2.0, Cible->height() / 2.0);
        const QPointF Global = Cible->mapToGlobal(Centre);
        QMouseEvent Appui(QEvent::MouseButtonPress, Centre, Global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Cible, &Appui);
        QMouseEvent Relache(QEvent::MouseButtonRelease, Centre, Global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Cible, &Relache);
        Cible->setFocus(Qt::MouseFocusReason);
      },
      Qt::QueuedConnection);
  RBCnxModification->SetChecked(true);
}

void TEcranLicence::BtnAnnulerClick() {
  if (EcranPrincipal) EcranPrincipal->DefinirEtat(EtatDeconnecte);
}

void TEcranLicence::BtnValiderClick() {
  MettreEnMajuscules(EditLogin);
  MettreEnMajuscules(EditMotDePasse);
  if (EditMotDePasse->Text().empty()) {
    DialogueMessage(TGenreDialogue::Information, TraduireCle("EcnLicencesMotDePasseObligatoire"), {},
                    TBoutonsDialogue::Ok);
    return;
  }
  BtnValider->SetEnabled(false);
  setEnabled(false);
  const Byte Mode = ModeAcces();
  std::string Code = EditLogin->Text();
  std::string MotDePasse = EditMotDePasse->Text();
  // Nothing of the password stays in the dialog once it is handed over.
  EditMotDePasse->SetText("");
  if (Mode == ModeAccesAdministratif)
    FGenreConnexion = RBCnxAutomatique->Checked()    ? GenreConnexionAutomatique
                      : RBCnxModification->Checked() ? GenreConnexionModification
                                                     : GenreConnexionConsultation;
  else
    FGenreConnexion = Mode == ModeAccesEnseignant ? GenreConnexionEnseignant : GenreConnexionAbsences;
  if (TKvClientDonnees* Client = ClientConnexion()) Client->SetModeLogin(FGenreConnexion);
  if (EcranPrincipal) {
    TEcranPrincipal::TIdentifiants& I = EcranPrincipal->Identifiants;
    I.Effacer();
    if (Mode == ModeAccesAdministratif) {
      EcranPrincipal->LoginConnecte = Code;
      I.LoginUtilisateur = Code;
      I.MotDePasseUtilisateur = MotDePasse;
    } else {
      EcranPrincipal->LoginConnecte = LoginInvite;
      I.LoginUtilisateur = LoginInvite;
      I.LoginProfesseur = Code;
      I.MotDePasseProfesseur = MotDePasse;
    }
    EcranPrincipal->ConnexionProfesseur = Mode == ModeAccesEnseignant;
    EcranPrincipal->ModeModification = FGenreConnexion != GenreConnexionConsultation;
    EcranPrincipal->DefinirEtat(EtatEnvoiLogin);
  }
  EffacerSecret(MotDePasse);
}

}  // namespace grd
