#include "ui/controls/FenetreProgression.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

#include "platform/DateHeure.h"
#include "ui/ihm/DesactivationFenetres.h"
#include "ui/ihm/Images.h"

namespace grd::controls {

namespace {
namespace progression_detail {

constexpr const char* TraitementEnCours = "Traitement en cours ...";
constexpr const char* VeuillezPatienter = "Veuillez patienter.";
constexpr const char* Interrompre = "&Interrompre";
constexpr UInt64 DelaiActualisation = 500;

ihm::TPolice PoliceFenetre(bool Gras) {
  ihm::TPolice P;
  P.Name = "Arial";
  P.Size = 9;
  P.Color = ihm::clBlack;
  P.Style = Gras ? ihm::fsBold : 0u;
  return P;
}

int HauteurVisible(const QWidget* W) { return W && !W->isHidden() ? W->height() : -1; }

}  // namespace progression_detail
}  // namespace

int LargeurTexte(const ihm::TPolice& Police, const std::string& Texte) {
  return QFontMetrics(ihm::VersQFont(Police)).horizontalAdvance(QString::fromStdString(Texte));
}

// ---- TKVMerePatience

TKVMerePatience::TKVMerePatience() : ihm::Fiche(nullptr) {}

TKVMerePatience::~TKVMerePatience() = default;

HResult TKVMerePatience::QueryInterface(const TGUID& IID, void** Obj) {
  if (IID == IProgression::IID || IID == IInterface::IID) {
    *Obj = static_cast<IProgression*>(this);
    _AddRef();
    return S_OK;
  }
  *Obj = nullptr;
  return E_NOINTERFACE;
}

Integer TKVMerePatience::_AddRef() { return ++FReferences; }

Integer TKVMerePatience::_Release() {
  const Integer N = --FReferences;
  if (N == 0) delete this;
  return N;
}

void TKVMerePatience::Initialiser(const std::string& Texte, TKVPatienceOptions Options) {
  using namespace progression_detail;
  PreparerFenetre();
  const QFont Police = ihm::VersQFont(PoliceFenetre(false));
  setFont(Police);
  Interrompu = false;
  SetClientWidth(400);
  SetClientHeight(80);
  KeyPreview = true;
  Position = ihm::TPosition::poScreenCenter;
  SetFormStyle(ihm::TFormStyle::fsNormal);
  FValeurMin = 0;
  FValeurMax = 100;
  FValeur = 0;
  FDerniereActualisation = 0;
  FOptions = Options;
  for (ihm::Label** L : {&Titre, &LibelleInfo}) {
    *L = new ihm::Label(this);
    (*L)->setFont(Police);
    (*L)->SetWordWrap(true);
    (*L)->setFixedWidth(316);
  }
  Titre->SetCaption(Texte);
  LibelleInfo->SetCaption("");
  LibelleAttente = new ihm::Label(this);
  LibelleAttente->setFont(Police);
  LibelleAttente->SetCaption(VeuillezPatienter);
  BarreProgression = CreerBarreProgression(Options);
  JaugeInfinie = CreerJaugeInfinie();
  Logo = new ihm::Image(this);
  Logo->Stretch = true;
  Logo->SetPicture(ihm::ImageNommee("LogoKorvelFairePatienter"));
  BoutonInterruption = CreerBoutonInterruption();
  ihm::DesactiverAutresFenetresQuandVisible(this);
  AppliquerOptions();
  ActualiserProgression();
  Dimensionner();
}

void TKVMerePatience::AppliquerOptions() {
  const bool Infinie = AOptionPatience(FOptions, KVPOInfinie);
  JaugeInfinie->setVisible(Infinie);
  JaugeInfinie->SetStartAuto(Infinie);
  BarreProgression->setVisible(!Infinie);
  LibelleInfo->setVisible(AOptionPatience(FOptions, KVPOInfoSecondaire));
  BoutonInterruption->setVisible(AOptionPatience(FOptions, KVPOAvecInterruption));
}

void TKVMerePatience::Dimensionner() {
  using progression_detail::HauteurVisible;
  // The two lines wrap within 316 pixels.
  for (ihm::Label* L : {Titre, LibelleInfo}) {
    const QFontMetrics M(L->font());
    const int H = M.boundingRect(QRect(0, 0, 316, 100000), Qt::TextWordWrap, L->text()).height();
    L->setFixedHeight(std::max(H, M.height()));
  }
  LibelleAttente->adjustSize();
  int Colonne = Titre->height();
  for (QWidget* W : {static_cast<QWidget*>(LibelleInfo), static_cast<QWidget*>(JaugeInfinie),
                     static_cast<QWidget*>(BarreProgression)})
    if (HauteurVisible(W) >= 0) Colonne += 4 + W->height();
  int Derniere = LibelleAttente->height();
  const bool Bouton = !BoutonInterruption->isHidden();
  if (Bouton) Derniere = std::max(Derniere, BoutonInterruption->height());
  const int Hauteur = Colonne + Derniere + 4;
  int Largeur = std::max(Titre->width(), LibelleInfo->isHidden() ? 0 : LibelleInfo->width());
  Largeur = std::max(Largeur, LibelleAttente->width() + (Bouton ? BoutonInterruption->width() + 4 : 0));
  Largeur += Hauteur + 4;
  SetClientHeight(std::max(Hauteur, 80));
  SetClientWidth(std::max(Largeur, 400));
  Disposer();
}

std::string TKVMerePatience::Caption() const { return Titre->Caption(); }

void TKVMerePatience::SetCaption(const std::string& Texte) {
  Titre->SetCaption(Texte);
  Dimensionner();
}

void TKVMerePatience::ChangerTitre(const std::string& Texte) {
  SetCaption(Texte);
  repaint();
}

void TKVMerePatience::SetTexteInfoProgression(const std::string& Texte) {
  LibelleInfo->SetCaption(Texte);
  Dimensionner();
  repaint();
}

void TKVMerePatience::SetValeur(Cardinal V) {
  if (V == FValeur) return;
  FValeur = V;
  ActualiserSiBesoin();
}

void TKVMerePatience::SetValeurMin(Cardinal V) {
  FValeurMin = V;
  if (!AOptionPatience(FOptions, KVPODecroissant)) FValeur = V;
  ActualiserProgression();
}

void TKVMerePatience::SetValeurMax(Cardinal V) {
  if (V == FValeurMax) return;
  FValeurMax = V;
  if (AOptionPatience(FOptions, KVPODecroissant)) FValeur = V;
  ActualiserProgression();
}

void TKVMerePatience::Avancer(Cardinal Pas) {
  if (AOptionPatience(FOptions, KVPODecroissant))
    FValeur = FValeur > Pas ? FValeur - Pas : 0;
  else
    FValeur += Pas;
  FValeur = std::clamp(FValeur, FValeurMin, std::max(FValeurMin, FValeurMax));
  ActualiserSiBesoin();
}

void TKVMerePatience::ActualiserSiBesoin() {
  if (AOptionPatience(FOptions, KVPOActualisationSurTimer) &&
      NombreTicks() - FDerniereActualisation < progression_detail::DelaiActualisation)
    return;
  ActualiserProgression();
}

void TKVMerePatience::ActualiserProgression() {
  FDerniereActualisation = NombreTicks();
  ++FActualisations;
  BarreProgression->setRange(static_cast<int>(FValeurMin), static_cast<int>(FValeurMax));
  BarreProgression->SetPosition(static_cast<int>(FValeur));
}

void TKVMerePatience::SetOptions(TKVPatienceOptions Options) {
  FOptions = Options;
  AppliquerOptions();
  Dimensionner();
}

void TKVMerePatience::Afficher() {
  Show();
  repaint();
}

void TKVMerePatience::Masquer() { hide(); }

void TKVMerePatience::KeyDown(ihm::Word& Key, ihm::TShiftState Shift) {
  // Escape closes (hides) the window; the task is not interrupted.
  if (Key == ihm::VK_ESCAPE) {
    Key = 0;
    hide();
    return;
  }
  ihm::Fiche::KeyDown(Key, Shift);
}

void TKVMerePatience::mousePressEvent(QMouseEvent* E) {
  // A press anywhere moves the window, as its caption would.
  if (E->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
  ihm::Fiche::mousePressEvent(E);
}

void TKVMerePatience::resizeEvent(QResizeEvent* E) {
  ihm::Fiche::resizeEvent(E);
  if (Titre) Disposer();
}

// ---- TPatienceGradalis

IPtr<IProgression> TPatienceGradalis::Creer() {
  return CreerAvecTexte(OptionPatience(KVPOInfinie), progression_detail::TraitementEnCours);
}

IPtr<IProgression> TPatienceGradalis::CreerAvecOptions(TKVPatienceOptions Options) {
  return CreerAvecTexte(Options, progression_detail::TraitementEnCours);
}

IPtr<IProgression> TPatienceGradalis::CreerAvecTexte(TKVPatienceOptions Options, const std::string& Texte) {
  auto* F = new TPatienceGradalis();
  F->Initialiser(Texte, Options);
  return IPtr<IProgression>(static_cast<IProgression*>(F));
}

ihm::ProgressBar* TPatienceGradalis::CreerBarreProgression(TKVPatienceOptions) {
  auto* B = new ihm::ProgressBar(this);
  B->setFixedHeight(16);
  B->setTextVisible(false);
  return B;
}

TKVGaugeInfinie* TPatienceGradalis::CreerJaugeInfinie() {
  auto* J = new TKVGaugeInfinie(this);
  J->SetStartAuto(false);
  J->resize(J->width(), 16);
  J->CouleurFond = ihm::clBtnFace;
  J->SetNbImage(3);
  J->CouleurTransparente = 0xFF00FF;
  J->SetChangeCouleurPicture(true);
  J->SetCouleur(ihm::clHighlight);
  return J;
}

ihm::Button* TPatienceGradalis::CreerBoutonInterruption() {
  auto* B = new ihm::Button(this);
  B->setFixedHeight(25);
  B->setFocusPolicy(Qt::StrongFocus);
  const ihm::TPolice P = progression_detail::PoliceFenetre(true);
  B->setFont(ihm::VersQFont(P));
  B->SetCaption(progression_detail::Interrompre);
  B->setFixedWidth(LargeurTexte(P, "Interrompre") + 30);
  B->OnClick = [this](QObject*) { Interrompre(); };
  return B;
}

void TPatienceGradalis::PreparerFenetre() {
  SetBorderStyle(ihm::TFormBorderStyle::bsNone);
  setMinimumSize(400, 80);
}

void TPatienceGradalis::Disposer() {
  const int H = height();
  Logo->SetBounds(0, 0, H, H);
  const int X = Logo->width() + 4;
  Titre->move(X, 0);
  int Y = Titre->height() + 4;
  for (QWidget* W : {static_cast<QWidget*>(LibelleInfo), static_cast<QWidget*>(JaugeInfinie),
                     static_cast<QWidget*>(BarreProgression)}) {
    if (W->isHidden()) continue;
    W->setGeometry(X, Y, width() - X - 4, W->height());
    Y += W->height() + 4;
  }
  LibelleAttente->move(X, Y);
  if (!BoutonInterruption->isHidden()) BoutonInterruption->move(X + LibelleAttente->width() + 4, Y);
}

void TPatienceGradalis::paintEvent(QPaintEvent* E) {
  ihm::Fiche::paintEvent(E);
  // The window's own frame: a grey line, then two lines of its face colour.
  QPainter P(this);
  P.setPen(QColor(0x80, 0x80, 0x80));
  P.drawRect(0, 0, width() - 1, height() - 1);
}

}  // namespace grd::controls
