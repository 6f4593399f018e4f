#include "ui/controls/Patience.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QWindow>

#include <algorithm>
#include <memory>

#include "ui/ihm/Application.h"
#include "ui/ihm/DesactivationFenetres.h"
#include "ui/ihm/Images.h"
#include "ui/ihm/InstanceUnique.h"

namespace grd::controls {

TCrochetPatienter CrochetPatienter;
TCrochetPatienter CrochetPatienterAvecDonnee;
TCrochetPatienter2 CrochetPatienter2;
bool SignalFinAttente = false;

namespace {
namespace patience_detail {

ihm::TPolice PoliceArial(int Hauteur, bool Gras, ihm::TColor Couleur) {
  ihm::TPolice P;
  P.Name = "Arial";
  P.Height = -Hauteur;
  P.Style = Gras ? ihm::fsBold : 0u;
  P.Color = Couleur;
  return P;
}

void AppliquerPolice(QWidget* W, const ihm::TPolice& P) {
  W->setFont(ihm::VersQFont(P));
  QPalette Pal = W->palette();
  Pal.setColor(QPalette::WindowText, ihm::VersQColor(P.Color));
  Pal.setColor(QPalette::ButtonText, ihm::VersQColor(P.Color));
  Pal.setColor(QPalette::Text, ihm::VersQColor(P.Color));
  W->setPalette(Pal);
}

// The small bitmap of the two little windows, loaded by name.
QImage ImagePatience2() { return ihm::ImageNommee("PATIENCE2"); }

// The wait's window: shown and painted before the work starts; hidden and
// freed also when the work raises.
template <class TFenetre>
void PatienterDans(const std::string& Texte, const std::function<void()>& Travail) {
  QWidget* Proprietaire = nullptr;
  auto Fenetre = std::make_unique<TFenetre>(Proprietaire, Texte);
  Fenetre->Show();
  Fenetre->repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  struct TFin {
    TFenetre* F;
    ~TFin() {
      F->hide();
      if constexpr (std::is_same_v<TFenetre, TPatienter>) F->Image1->SetPicture(QImage());
    }
  } Fin{Fenetre.get()};
  Travail();
}

std::unique_ptr<ihm::InstanceUnique>& Instance() {
  static std::unique_ptr<ihm::InstanceUnique> I;
  return I;
}

// The running copy's windows come back from the task bar, the first in front.
void AmenerAuPremierPlan() {
  QWidget* Principale = nullptr;
  for (QWidget* W : QApplication::topLevelWidgets()) {
    if (!W->isVisible()) continue;
    if (W->isMinimized()) W->showNormal();
    if (!Principale) Principale = W;
  }
  if (!Principale) return;
  Principale->raise();
  Principale->activateWindow();
}

}  // namespace patience_detail
}  // namespace

// ---- TGraphicPanel

TGraphicPanel::TGraphicPanel(QWidget* Parent) : TTmxPanel(Parent) {}

void TGraphicPanel::Paint(QPainter& Peintre) {
  TTmxPanel::Paint(Peintre);
  if (!OnPaint) return;
  FCanvas = &Peintre;
  struct TFin {
    QPainter*& C;
    ~TFin() { C = nullptr; }
  } Fin{FCanvas};
  OnPaint(this);
}

// ---- TPatienter

TPatienter::TPatienter(QWidget* Proprietaire, const std::string& ATexte) : ihm::Fiche(Proprietaire) {
  using namespace patience_detail;
  SetBorderStyle(ihm::TFormBorderStyle::bsNone);
  Position = ihm::TPosition::poMainFormCenter;
  setWindowTitle(QStringLiteral("Patientez"));
  SetClientWidth(172);
  SetClientHeight(203);
  Panel1 = new TTmxPanel(this);
  Panel1->SetAlign(ihm::TAlign::alClient);
  Panel1->SetColor(ihm::clWhite);
  Panel1->SetBevelWidth(2);
  Texte = new TGraphicPanel(Panel1);
  Texte->SetAlign(ihm::TAlign::alBottom);
  Texte->SetHeight(31);
  Texte->SetBevelOuter(TBevelCut::bvNone);
  Texte->SetColor(ihm::clNavy);
  Texte->SetFont(PoliceArial(13, true, ihm::clWhite));
  Texte->SetCaption("Loading...");
  Image1 = new ihm::Image(Panel1);
  Image1->SetAlign(ihm::TAlign::alClient);
  Image1->Center = true;
  Image1->SetPicture(ihm::ImageNommee("PATIENCE"));
  // The text is measured in Arial 10 points bold; a text wider than its band
  // widens the window.
  ihm::TPolice Mesure = PoliceArial(0, true, ihm::clWhite);
  Mesure.Height = 0;
  Mesure.Size = 10;
  const int Largeur = QFontMetrics(ihm::VersQFont(Mesure)).horizontalAdvance(QString::fromStdString(ATexte));
  if (Largeur + 4 > Texte->Width()) SetClientWidth(Largeur + 16);
  Texte->SetCaption(ATexte);
  ihm::DesactiverAutresFenetresQuandVisible(this);
}

// ---- TPatience2 and TPatienceCompteur

namespace {
namespace patience_detail {

void PreparerPetiteFenetre(ihm::Fiche* F, int Largeur, TTmxPanel*& Panel1, ihm::Label*& Texte,
                           ihm::Image*& Image1, const std::string& ATexte, int LargeurTexte, int HautImage) {
  F->SetBorderStyle(ihm::TFormBorderStyle::bsNone);
  F->Position = ihm::TPosition::poMainFormCenter;
  F->SetClientWidth(Largeur);
  F->SetClientHeight(49);
  Panel1 = new TTmxPanel(F);
  Panel1->SetAlign(ihm::TAlign::alClient);
  Panel1->SetColor(ihm::clBlue);
  Panel1->SetBevelInner(TBevelCut::bvLowered);
  Image1 = new ihm::Image(Panel1);
  Image1->SetBounds(3, HautImage, 38, 32);
  Image1->Center = true;
  Image1->SetPicture(ImagePatience2());
  Texte = new ihm::Label(Panel1);
  AppliquerPolice(Texte, PoliceArial(13, true, ihm::clWhite));
  Texte->SetAlignment(ihm::TAlignment::taCenter);
  Texte->SetWordWrap(true);
  Texte->SetTransparent(true);
  Texte->SetLeft(48);
  Texte->SetWidth(LargeurTexte);
  Texte->SetCaption(ATexte);
  Texte->SetWidth(LargeurTexte);
  Texte->SetHeight(Texte->heightForWidth(LargeurTexte) > 0 ? Texte->heightForWidth(LargeurTexte)
                                                           : Texte->sizeHint().height());
  const int Ecart = Panel1->Height() - Texte->Height();
  Texte->SetTop(Ecart > 0 ? Ecart / 2 : 0);
  ihm::DesactiverAutresFenetresQuandVisible(F);
}

}  // namespace patience_detail
}  // namespace

TPatience2::TPatience2(QWidget* Proprietaire, const std::string& ATexte) : ihm::Fiche(Proprietaire) {
  setWindowTitle(QStringLiteral("Patientez 2"));
  patience_detail::PreparerPetiteFenetre(this, 218, Panel1, Texte, Image1, ATexte, 160, 8);
}

TPatienceCompteur::TPatienceCompteur(QWidget* Proprietaire, const std::string& ATexte) : ihm::Fiche(Proprietaire) {
  using namespace patience_detail;
  setWindowTitle(QStringLiteral("Patientez"));
  PreparerPetiteFenetre(this, 268, Panel1, Texte, Image1, ATexte, 150, 9);
  Compteur = new ihm::Label(Panel1);
  AppliquerPolice(Compteur, PoliceArial(21, true, ihm::clWhite));
  Compteur->SetAutoSize(false);
  Compteur->SetAlignment(ihm::TAlignment::taRightJustify);
  Compteur->SetBounds(196, 13, 68, 25);
  Compteur->SetCaption("0");
  PasRafraichissement = 10;
}

void TPatienceCompteur::Rafraichir() {
  ++FRafraichissements;
  Compteur->repaint();
}

void TPatienceCompteur::SetCompteur(Cardinal Valeur) {
  ValeurCompteur = Valeur;
  Compteur->SetCaption(std::to_string(Valeur));
  Rafraichir();
}

void TPatienceCompteur::SetPas(Cardinal Pas) {
  if (Pas != 0) PasRafraichissement = Pas;
}

void TPatienceCompteur::Decrementer() {
  if (ValeurCompteur == 0) return;
  --ValeurCompteur;
  Compteur->SetCaption(std::to_string(ValeurCompteur));
  if (ValeurCompteur % PasRafraichissement == 0) Rafraichir();
}

// ---- TFichePatience

TFichePatience::TFichePatience(QWidget* Proprietaire) : ihm::Fiche(Proprietaire) {
  using namespace patience_detail;
  setWindowTitle(QStringLiteral("Patientez"));
  SetFormStyle(ihm::TFormStyle::fsStayOnTop);
  Position = ihm::TPosition::poMainFormCenter;
  AppliquerPolice(this, PoliceArial(16, true, ihm::clBlack));
  PanelPere = new TTmxPanel(this);
  PanelPere->SetAlign(ihm::TAlign::alClient);
  PanelPere->SetBorderWidth(10);
  PanelPere->SetBevelOuter(TBevelCut::bvNone);
  PanelTexte = new TTmxPanel(PanelPere);
  PanelTexte->SetAlign(ihm::TAlign::alTop);
  PanelTexte->SetHeight(41);
  PanelTexte->SetFont(PoliceArial(16, true, ihm::clBlack));
  PanelTexte->SetCaption("Chargement...");
  PanelBouton = new TTmxPanel(PanelPere);
  PanelBouton->SetAlign(ihm::TAlign::alBottom);
  PanelBouton->SetHeight(45);
  PanelBouton->SetBevelOuter(TBevelCut::bvNone);
  BtnInterrompre = new ihm::Button(PanelBouton);
  BtnInterrompre->SetAlign(ihm::TAlign::alBottom);
  BtnInterrompre->SetHeight(32);
  BtnInterrompre->SetCaption("  Interrompre");
  AppliquerPolice(BtnInterrompre, PoliceArial(13, true, ihm::clBlack));
  BtnInterrompre->OnClick = [this](QObject*) { InterrompreClick(); };
  PanelGauge = new TTmxPanel(PanelPere);
  PanelGauge->SetAlign(ihm::TAlign::alBottom);
  PanelGauge->SetHeight(44);
  PanelGauge->SetBorderWidth(4);
  ProgressBar = new ihm::ProgressBar(PanelGauge);
  ProgressBar->SetAlign(ihm::TAlign::alTop);
  ProgressBar->SetHeight(16);
  ProgressBar->setTextVisible(false);
  ProgressBar->setRange(0, 100);
  PanelPourcent = new TTmxPanel(PanelGauge);
  PanelPourcent->SetAlign(ihm::TAlign::alTop);
  PanelPourcent->SetHeight(26);
  PanelPourcent->SetBevelOuter(TBevelCut::bvNone);
  PanelPourcent->SetCaption("0%");
  PanelTrace = new TTmxPanel(PanelPere);
  PanelTrace->SetAlign(ihm::TAlign::alClient);
  PanelTrace->SetBorderWidth(4);
  Memo1 = new ihm::Memo(PanelTrace);
  Memo1->SetAlign(ihm::TAlign::alClient);
  Memo1->setReadOnly(true);
  AppliquerPolice(Memo1, PoliceArial(11, false, ihm::clBlack));
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // FormCreate.
  Interrompu = Termine = TraceEnTete = false;
  Valeur = 0;
  Maximum = 100;
  ProgressBar->SetPosition(0);
  ihm::DesactiverAutresFenetresQuandVisible(this);
}

bool TFichePatience::event(QEvent* E) {
  if (E->type() == QEvent::Show) Dimensionner();
  return ihm::Fiche::event(E);
}

void TFichePatience::Dimensionner() {
  int Hauteur = 51;
  if (BtnInterrompre->isEnabled()) Hauteur += 45;
  if (!PanelGauge->isHidden()) Hauteur += 44;
  if (!PanelTrace->isHidden()) Hauteur += 300;
  const QFontMetrics M(ihm::VersQFont(PanelTexte->Font()));
  int Largeur = M.horizontalAdvance(QString::fromStdString(PanelTexte->Caption())) + 2 * PanelPere->BorderWidth() + 10;
  Largeur = std::max(Largeur, PanelTrace->isHidden() ? 250 : 590);
  SetClientHeight(Hauteur);
  SetClientWidth(Largeur);
}

void TFichePatience::SetTexte(const std::string& Texte) {
  PanelTexte->SetCaption(Texte);
  Dimensionner();
  QCoreApplication::processEvents();
}

void TFichePatience::SetValeur(Integer AValeur) {
  if (Maximum == 0) return;
  Valeur = std::clamp(AValeur, 0, Maximum);
  SetPourcentage(static_cast<Integer>(static_cast<long long>(Valeur) * 100 / Maximum));
}

void TFichePatience::SetPourcentage(Integer Pourcentage) {
  const Integer P = std::clamp(Pourcentage, 0, 100);
  if (P == ProgressBar->value()) return;
  ProgressBar->SetPosition(P);
  PanelPourcent->SetCaption(std::to_string(P) + "%");
  QCoreApplication::processEvents();
}

void TFichePatience::AjouterTrace(const std::string& Texte) {
  const QString T = QString::fromStdString(Texte);
  if (TraceEnTete)
    Memo1->setPlainText(T + Memo1->toPlainText());
  else
    Memo1->setPlainText(Memo1->toPlainText() + T);
  Memo1->repaint();
}

void TFichePatience::InterrompreClick() { Interrompu = true; }

void TFichePatience::AttendreFermeture() {
  Termine = true;
  Interrompu = false;
  BtnInterrompre->setEnabled(true);
  BtnInterrompre->SetCaption("Fermer");
  AjouterTrace("Fin de traitement\n");
  QPointer<TFichePatience> Garde(this);
  const bool AppExiste = ihm::Application::Existe();
  while (Garde && !Interrompu && !(AppExiste && ihm::App().Termine())) {
    if (!(windowFlags() & Qt::WindowStaysOnTopHint)) {
      setWindowFlag(Qt::WindowStaysOnTopHint, true);
      show();
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

TFichePatience* CreerFichePatience(const std::string& Titre, const std::string& Texte, bool AvecJauge,
                                   bool AvecInterruption, bool AvecTrace, bool TraceEnTete) {
  auto* F = new TFichePatience(nullptr);
  F->SetCaption(Titre);
  F->PanelTexte->SetCaption(Texte);
  F->PanelGauge->setVisible(AvecJauge);
  F->BtnInterrompre->setEnabled(AvecInterruption);
  F->PanelBouton->setVisible(AvecTrace || AvecInterruption);
  F->PanelTrace->setVisible(AvecTrace);
  F->TraceEnTete = TraceEnTete;
  F->Termine = !AvecInterruption;
  if (F->Termine) F->BtnInterrompre->SetCaption("Fermer");
  F->Dimensionner();
  return F;
}

// ---- The waits

void PatienterParDefaut(const std::string& Texte, const TProcedurePatience& Procedure) {
  patience_detail::PatienterDans<TPatienter>(Texte, Procedure);
}

void PatienterAvecDonneeParDefaut(const std::string& Texte, const TProcedurePatience& Methode) {
  patience_detail::PatienterDans<TPatienter>(Texte, Methode);
}

void Patienter2ParDefaut(const std::string& Texte, TProcedurePatience2 Procedure, void* Donnee) {
  patience_detail::PatienterDans<TPatience2>(Texte, [&] {
    if (Procedure) Procedure(Donnee);
  });
}

void Patienter(const std::string& Texte, const TProcedurePatience& Procedure) {
  if (!CrochetPatienter) CrochetPatienter = &PatienterParDefaut;
  CrochetPatienter(Texte, Procedure);
}

void PatienterAvecDonnee(const std::string& Texte, const TProcedurePatience& Methode) {
  if (!CrochetPatienterAvecDonnee) CrochetPatienterAvecDonnee = &PatienterAvecDonneeParDefaut;
  CrochetPatienterAvecDonnee(Texte, Methode);
}

void Patienter2(const std::string& Texte, TProcedurePatience2 Procedure, void* Donnee) {
  if (!CrochetPatienter2) CrochetPatienter2 = &Patienter2ParDefaut;
  CrochetPatienter2(Texte, Procedure, Donnee);
}

void TraiterMessages() { QCoreApplication::processEvents(); }

void AttendreSignalFin() {
  SignalFinAttente = false;
  const bool AppExiste = ihm::Application::Existe();
  while (!SignalFinAttente && !(AppExiste && ihm::App().Termine()))
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// ---- One running copy

bool VerifierInstanceUnique(const std::string& NomSemaphore, const std::string&) {
  using namespace patience_detail;
  std::string Nom = NomSemaphore;
  if (Nom.empty()) {
    Nom = QFileInfo(QCoreApplication::applicationName()).fileName().toStdString();
    if (Nom.empty()) Nom = "gradalis";
  }
  auto& I = Instance();
  if (I && I->Acquis()) return false;
  I = std::make_unique<ihm::InstanceUnique>(Nom);
  I->SurAutreInstance = &AmenerAuPremierPlan;
  if (I->Acquerir()) return false;
  I.reset();
  return true;
}

void LibererInstanceUnique() { patience_detail::Instance().reset(); }

}  // namespace grd::controls
