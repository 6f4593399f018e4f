#include "ui/controls/PatienceImpression.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <memory>

#include "ui/controls/DialogueMessage.h"
#include "ui/controls/PortsControles.h"
#include "ui/ihm/DesactivationFenetres.h"
#include "ui/ihm/Images.h"

namespace grd::controls {

TPatienterImp* FichePatienterImpression = nullptr;
TPatienceInterruption* FichePatienceInterruption = nullptr;
TCrochetPatienterImpression CrochetPatienterImpression;
TCrochetPatienterImpression CrochetPatienterImpressionObjet;

namespace {
namespace impression_detail {

constexpr const char* Generation = "Génération des fichiers en cours...";
constexpr const char* VraimentInterrompre = "Voulez-vous vraiment l'interrompre ?";

// MulDiv: rounded to the nearest.
int MulDivArrondi(int A, int B, int C) {
  if (C == 0) return -1;
  return static_cast<int>(std::lround(static_cast<double>(A) * B / C));
}

void PlacerHors(QWidget* W) { W->move(-1000, -1000); }

ihm::TPolice PoliceImpression(int Hauteur, TColor Couleur) {
  ihm::TPolice P;
  P.Name = "Arial";
  P.Height = -Hauteur;
  P.Style = ihm::fsBold;
  P.Color = Couleur;
  return P;
}

// The window of a run: named by its variable while the routine runs, hidden
// and freed also when the routine raises.
template <class TFenetre>
void ExecuterAvecFenetre(TFenetre*& Variable, std::unique_ptr<TFenetre> Fenetre, bool AvecJauge,
                         bool AvecInterruption, const TProcedurePatience& Procedure) {
  if (AvecJauge) {
    Fenetre->PanelJauge->show();
    Fenetre->Texte->hide();
    Fenetre->Interrompre->setVisible(AvecInterruption);
  }
  Variable = Fenetre.get();
  struct TFin {
    TFenetre*& V;
    TFenetre* F;
    ~TFin() {
      F->hide();
      F->Image1->SetPicture(QImage());
      if (V == F) V = nullptr;
    }
  } Fin{Variable, Fenetre.get()};
  Fenetre->Show();
  Fenetre->repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (Procedure) Procedure();
}

}  // namespace impression_detail
}  // namespace

// ---- TJauge

TJauge::TJauge(QWidget* Parent) : TTmxPanel(Parent) {
  SetBevelOuter(TBevelCut::bvNone);
  Barre = new TTmxPanel(this);
  Barre->SetBevelInner(TBevelCut::bvLowered);
  Barre->SetBevelOuter(TBevelCut::bvRaised);
  Barre->SetBevelWidth(1);
  Barre->SetBorderWidth(1);
  for (TTmxPanel** P : {&PartieGauche, &PartieDroite}) {
    *P = new TTmxPanel(Barre);
    (*P)->SetBevelOuter(TBevelCut::bvRaised);
    (*P)->SetBevelWidth(1);
  }
  Repere = new QWidget(this);
  Repere->setFixedWidth(3);
  for (ihm::Label** L : {&LibelleDepart, &LibelleArrive, &LibelleProgress, &LibelleReste}) {
    *L = new ihm::Label(this);
    (*L)->SetTransparent(true);
    (*L)->SetAutoSize(true);
  }
  SetCouleurGauche(ihm::clBlack);
  SetCouleurDroite(ihm::clBlack);
  LibelleDepart->SetCaption("0");
  LibelleArrive->SetCaption("10");
  impression_detail::PlacerHors(Repere);
  impression_detail::PlacerHors(LibelleProgress);
  impression_detail::PlacerHors(LibelleReste);
}

void TJauge::Modifie() {
  Disposer();
  update();
}

void TJauge::SetDepart(Cardinal V) {
  if (V == FDepart || V >= FArrive) return;
  FDepart = V;
  if (FProgress < V) FProgress = V;
  if (FDepartVisible) LibelleDepart->SetCaption(std::to_string(V));
  Modifie();
}

void TJauge::SetArrive(Cardinal V) {
  if (V == FArrive || V <= FDepart) return;
  FArrive = V;
  if (FProgress > V) FProgress = V;
  if (FArriveVisible) LibelleArrive->SetCaption(std::to_string(V));
  Modifie();
}

void TJauge::SetProgress(Cardinal V) {
  if (V == FProgress || V < FDepart || V > FArrive) return;
  FProgress = V;
  LibelleProgress->SetCaption(std::to_string(V));
  Modifie();
}

void TJauge::SetCouleurGauche(TColor C) {
  FCouleurGauche = C;
  PartieGauche->SetColor(C);
  QPalette P = LibelleProgress->palette();
  P.setColor(QPalette::WindowText, ihm::VersQColor(C));
  LibelleProgress->setPalette(P);
  Modifie();
}

void TJauge::SetCouleurDroite(TColor C) {
  FCouleurDroite = C;
  PartieDroite->SetColor(C);
  QPalette P = LibelleReste->palette();
  P.setColor(QPalette::WindowText, ihm::VersQColor(C));
  LibelleReste->setPalette(P);
  Modifie();
}

void TJauge::SetCouleurFond(TColor C) {
  Barre->SetColor(C);
  Modifie();
}

void TJauge::SetDepartVisible(bool V) {
  FDepartVisible = V;
  LibelleDepart->SetCaption(V ? std::to_string(FDepart) : "");
  LibelleDepart->setVisible(V);
  if (!V) LibelleDepart->resize(0, LibelleDepart->height());
  Modifie();
}

void TJauge::SetArriveVisible(bool V) {
  FArriveVisible = V;
  LibelleArrive->SetCaption(V ? std::to_string(FArrive) : "");
  LibelleArrive->setVisible(V);
  if (!V) LibelleArrive->resize(0, LibelleArrive->height());
  Modifie();
}

void TJauge::SetProgressVisible(bool V) {
  FProgressVisible = V;
  if (!V) FResteVisible = false;
  Modifie();
}

void TJauge::SetResteVisible(bool V) {
  if (!FProgressVisible) return;
  FResteVisible = V;
  Modifie();
}

void TJauge::Disposer() {
  using impression_detail::PlacerHors;
  const int A = Barre->BevelWidth() + Barre->BorderWidth();
  const int LargeurDepart = LibelleDepart->isHidden() ? 0 : LibelleDepart->width();
  const int LargeurArrive = LibelleArrive->isHidden() ? 0 : LibelleArrive->width();
  const int Gauche = LargeurDepart + 2;
  const int LargeurBarre = Width() - Gauche - LargeurArrive - 2;
  if (FProgressVisible) {
    const int Quart = (Height() - LibelleProgress->height() - 3) / 4;
    Barre->SetBounds(Gauche, Quart, LargeurBarre, Quart * 3);
  } else {
    Barre->SetBounds(Gauche, 0, LargeurBarre, Height());
  }
  LibelleArrive->move(Barre->Left() + Barre->Width(), Barre->Top() + (Barre->Height() - LibelleDepart->height()) / 2);
  const int W = impression_detail::MulDivArrondi(Barre->Width() - 2 * A - 4, static_cast<int>(FProgress - FDepart),
                                                 static_cast<int>(FArrive - FDepart));
  const int HauteurParties = Barre->Height() - 2 * A - 2;
  PartieGauche->SetBounds(A + 1, A + 1, W > 0 ? W + 1 : 0, HauteurParties);
  if (FResteVisible) {
    const int X = PartieGauche->Left() + PartieGauche->Width();
    PartieDroite->show();
    PartieDroite->SetBounds(X, A + 1, Barre->Width() - 2 * A - X, HauteurParties);
  } else {
    PartieDroite->hide();
    PartieDroite->resize(0, HauteurParties);
  }
  if (FProgressVisible) {
    Repere->setGeometry(PartieGauche->Left() + Barre->Left() + PartieGauche->Width() - 2, 1, 3, Height() - 1);
    LibelleProgress->adjustSize();
    LibelleProgress->move(Repere->x() - LibelleProgress->width() - 1,
                          Repere->height() - LibelleProgress->height() - 1);
  } else {
    PlacerHors(Repere);
    PlacerHors(LibelleProgress);
  }
  if (FResteVisible) {
    LibelleReste->SetCaption(std::to_string(FArrive - FProgress));
    LibelleReste->adjustSize();
    LibelleReste->move(Repere->x() + Repere->width() + 1, LibelleProgress->y());
  } else {
    PlacerHors(LibelleReste);
  }
  LibelleDepart->move(0, Barre->Top() + (Barre->Height() - LibelleDepart->height()) / 2);
}

void TJauge::Paint(QPainter& Peintre) {
  Disposer();
  TTmxPanel::Paint(Peintre);
}

// ---- TPatienterImp

TPatienterImp::TPatienterImp(QWidget* Proprietaire, const std::string& ATexte, TNotifyEvent ASurInterruption)
    : ihm::Fiche(Proprietaire), SurInterruption(std::move(ASurInterruption)) {
  using namespace impression_detail;
  setWindowTitle(QStringLiteral("Patientez"));
  SetBorderStyle(ihm::TFormBorderStyle::bsNone);
  Position = ihm::TPosition::poMainFormCenter;
  SetClientWidth(172);
  SetClientHeight(182);
  Panel1 = new TTmxPanel(this);
  Panel1->SetAlign(ihm::TAlign::alClient);
  Panel1->SetBevelInner(TBevelCut::bvLowered);
  Panel1->SetBevelWidth(2);
  Image1 = new ihm::Image(Panel1);
  Image1->SetBounds(4, 14, 164, 107);
  Image1->Center = true;
  Interrompre = new ihm::Button(Panel1);
  Interrompre->SetBounds(4, 122, 163, 25);
  Interrompre->SetCaption("  Interrompre");
  Interrompre->OnClick = [this](QObject*) { InterrompreClick(); };
  Texte = new TGraphicPanel(Panel1);
  Texte->SetBounds(4, 152, 164, 25);
  Texte->SetBevelOuter(TBevelCut::bvNone);
  Texte->SetFont(PoliceImpression(13, ihm::clBlack));
  Texte->SetCaption("Loading...");
  PanelJauge = new TTmxPanel(Panel1);
  PanelJauge->SetAlign(ihm::TAlign::alBottom);
  PanelJauge->SetHeight(30);
  PanelJauge->SetBevelOuter(TBevelCut::bvNone);
  PanelJauge->hide();
  LabelGeneration = new ihm::Label(PanelJauge);
  LabelGeneration->SetAlign(ihm::TAlign::alTop);
  LabelGeneration->SetCaption(std::string(" ") + Generation);
  Jauge = new TJauge(PanelJauge);
  Jauge->SetAlign(ihm::TAlign::alBottom);
  Jauge->SetHeight(16);
  Jauge->SetDepartVisible(false);
  Jauge->SetArriveVisible(false);
  Jauge->SetCouleurGauche(ihm::clRed);
  ihm::TPolice Mesure = PoliceImpression(0, ihm::clBlack);
  Mesure.Size = 10;
  const int Largeur = QFontMetrics(ihm::VersQFont(Mesure)).horizontalAdvance(QString::fromStdString(ATexte));
  if (Largeur + 4 > Texte->Width()) SetClientWidth(Largeur + 16);
  Texte->SetCaption(ATexte);
  Texte->SetWidth(Largeur + 4);
  Interrompre->SetWidth(Panel1->Width() - 8);
  Image1->SetPicture(ihm::ImageNommee("PATIENCE"));
  Image1->SetLeft((Panel1->Width() - Image1->Width()) / 2);
  ihm::DesactiverAutresFenetresQuandVisible(this);
}

void TPatienterImp::InterrompreClick() {
  if (Interrompu) return;
  if (DialogueMessage(true, impression_detail::VraimentInterrompre, "", tiConfirmation, bmOui | bmNon) !=
      ihm::mrYes)
    return;
  Interrompu = true;
  Interruption();
}

void TPatienterImp::Interruption() {
  if (SurInterruption) SurInterruption(this);
}

TPatienceInterruption::TPatienceInterruption(QWidget* Proprietaire, const std::string& ATexte)
    : TPatienterImp(Proprietaire, ATexte) {}

void TPatienceInterruption::Interruption() { DeconnecterEnvoiSMS(); }

void PatienterImpressionParDefaut(const std::string& Texte, const TProcedurePatience& Procedure, bool AvecJauge,
                                  bool AvecInterruption, const TNotifyEvent& SurInterruption) {
  impression_detail::ExecuterAvecFenetre(FichePatienterImpression,
                                         std::make_unique<TPatienterImp>(nullptr, Texte, SurInterruption),
                                         AvecJauge, AvecInterruption, Procedure);
}

void PatienterImpression(const std::string& Texte, const TProcedurePatience& Procedure, bool AvecJauge,
                         bool AvecInterruption, const TNotifyEvent& SurInterruption) {
  if (!CrochetPatienterImpression) CrochetPatienterImpression = &PatienterImpressionParDefaut;
  CrochetPatienterImpression(Texte, Procedure, AvecJauge, AvecInterruption, SurInterruption);
}

void PatienterImpressionObjet(const std::string& Texte, bool AvecJauge, bool AvecInterruption,
                              const TProcedurePatience& Methode, const TNotifyEvent& SurInterruption) {
  if (!CrochetPatienterImpressionObjet) CrochetPatienterImpressionObjet = &PatienterImpressionParDefaut;
  CrochetPatienterImpressionObjet(Texte, Methode, AvecJauge, AvecInterruption, SurInterruption);
}

void PatienterInterruption(const std::string& Texte, const TProcedurePatience& Procedure, bool AvecJauge,
                           bool AvecInterruption) {
  impression_detail::ExecuterAvecFenetre(FichePatienceInterruption,
                                         std::make_unique<TPatienceInterruption>(nullptr, Texte), AvecJauge,
                                         AvecInterruption, Procedure);
}

// ---- TKVFicheProgression

TKVFicheProgression::TKVFicheProgression(QWidget* Proprietaire, const std::string& Texte)
    : ihm::Fiche(Proprietaire) {
  SetBorderStyle(ihm::TFormBorderStyle::bsDialog);
  Position = ihm::TPosition::poOwnerFormCenter;
  SetClientWidth(315);
  SetClientHeight(23);
  BarreDeProgression = new ihm::ProgressBar(this);
  BarreDeProgression->SetAlign(ihm::TAlign::alClient);
  BarreDeProgression->setTextVisible(false);
  SetCaption(Texte);
}

HResult TKVFicheProgression::QueryInterface(const TGUID& IID, void** Obj) {
  if (IID == IProgression::IID || IID == IInterface::IID) {
    *Obj = static_cast<IProgression*>(this);
    return S_OK;
  }
  *Obj = nullptr;
  return E_NOINTERFACE;
}

bool TKVFicheProgression::event(QEvent* E) {
  if (E->type() == QEvent::Show) {
    const int Largeur =
        QFontMetrics(font()).horizontalAdvance(QString::fromStdString(Caption())) + 16;
    if (ClientWidth() < Largeur) SetClientWidth(Largeur);
  }
  return ihm::Fiche::event(E);
}

void TKVFicheProgression::ChangerTitre(const std::string& Texte) {
  SetCaption(Texte);
  repaint();
}

void TKVFicheProgression::SetValeur(Cardinal V) { BarreDeProgression->SetPosition(static_cast<int>(V)); }
void TKVFicheProgression::SetValeurMin(Cardinal V) { BarreDeProgression->setMinimum(static_cast<int>(V)); }
void TKVFicheProgression::SetValeurMax(Cardinal V) { BarreDeProgression->setMaximum(static_cast<int>(V)); }
void TKVFicheProgression::Avancer(Cardinal Pas) {
  BarreDeProgression->SetPosition(BarreDeProgression->value() + static_cast<int>(Pas));
}

void TKVFicheProgression::Afficher() {
  Show();
  repaint();
}

// ---- TProgress

TProgress::TProgress(QWidget* Parent) : ihm::ControleQt<QWidget>(Parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(183, 13);
}

void TProgress::SetBackColor(TColor C) {
  if (C == FBackColor) return;
  FBackColor = C;
  repaint();
}

void TProgress::SetForeColor(TColor C) {
  if (C == FForeColor) return;
  FForeColor = C;
  repaint();
}

void TProgress::SetRange(int R) {
  if (R == FRange) return;
  FRange = R;
  repaint();
}

void TProgress::SetProgress(int P) {
  if (P == FProgress || P < 0 || P > FRange) return;
  FProgress = P;
  repaint();
}

void TProgress::paintEvent(QPaintEvent*) {
  QPainter P(this);
  const int W = width(), H = height();
  // A sunken frame: grey top and left, white right and bottom.
  P.setPen(QColor(0x80, 0x80, 0x80));
  P.drawLine(0, 0, W - 1, 0);
  P.drawLine(0, 0, 0, H - 1);
  P.setPen(Qt::white);
  P.drawLine(W - 1, 0, W - 1, H - 1);
  P.drawLine(0, H - 1, W - 1, H - 1);
  P.fillRect(1, 1, W - 2, H - 2, ihm::VersQColor(FBackColor));
  // No blocks without a range (their width would divide by zero).
  if (FRange <= 0) return;
  const int Pas = W / FRange;
  P.setPen(ihm::VersQColor(FBackColor));
  P.setBrush(ihm::VersQColor(FForeColor));
  for (int C = 0; C < FProgress; ++C) P.drawRect(C * Pas + 1, 1, Pas - 1, H - 3);
}

}  // namespace grd::controls
