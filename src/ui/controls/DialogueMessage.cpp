#include "ui/controls/DialogueMessage.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include <deque>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "framework/ObjetInterfacable.h"
#include "framework/Resultat.h"
#include "framework/Traces.h"
#include "platform/Exceptions.h"
#include "ui/ihm/Application.h"
#include "ui/ihm/Minuterie.h"
#include "values/HooksTraduction.h"
#include "values/PortsDialogue.h"

namespace grd::controls {
namespace {
namespace dialogue_message_detail {

// Sizes of the dialog, in pixels.
constexpr int LargeurColonneImages = 58;
constexpr int HauteurRangBoutons = 33;
constexpr int LargeurLibelles = 408;
constexpr int LargeurBarre = 15;
constexpr int LargeurClient = 500;
constexpr int LargeurPanneauTexte = 438;
constexpr int HauteurMinimale = 118;
constexpr int HauteurMaximale = 418;

struct TEtat {
  std::unique_ptr<TTmxMessageJPEG> Fiche;
  std::optional<std::deque<TypeMessage>> File;
  bool AffichageEnCours = false;
  int Demarrages = 0;
};

TEtat& Etat() {
  static TEtat E;
  return E;
}

ihm::TPolice PoliceBouton() {
  ihm::TPolice P;
  P.Name = "Arial";
  P.Height = -12;
  P.Style = ihm::fsBold;
  P.Color = ihm::clBlack;
  return P;
}

void PreparerLibelle(ihm::Label* L, bool Gras) {
  L->SetFontName("Arial");
  L->SetFontHeight(-12);
  L->SetFontBold(Gras);
  L->SetFontColor(ihm::clBlack);
  L->SetColor(ihm::clWhite);
  L->SetWordWrap(true);
  L->SetAutoSize(false);
}

// The text as the label shows it: the dialog's line-break marker, and the
// line breaks of any kind, become lines.
std::string RemplacerMarqueur(const std::string& Texte) {
  static const std::string Marqueur = "\\crlf\\";
  std::string R;
  std::size_t Debut = 0;
  for (;;) {
    const std::size_t P = Texte.find(Marqueur, Debut);
    if (P == std::string::npos) break;
    R.append(Texte, Debut, P - Debut);
    R += "\r\n";
    Debut = P + Marqueur.size();
  }
  R.append(Texte, Debut, std::string::npos);
  return R;
}

QString TexteAffiche(const std::string& Texte) {
  QString T = QString::fromStdString(Texte);
  T.replace("\r\n", "\n");
  T.replace('\r', '\n');
  return T;
}

// The height a wrapped label needs at a width; an empty one still takes a
// line.
int HauteurLibelle(ihm::Label* L, int Largeur) {
  const QFontMetrics M(L->font());
  const QString T = L->text();
  if (T.isEmpty()) return M.height();
  return M.boundingRect(QRect(0, 0, Largeur, 1 << 20), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, T).height();
}

QImage DessinerImage(TColor Fond, TColor Trait, const QString& Signe) {
  QImage I(50, 70, QImage::Format_RGB32);
  I.fill(ihm::VersQColor(Fond));
  QPainter P(&I);
  P.setRenderHint(QPainter::Antialiasing, true);
  P.setPen(QPen(ihm::VersQColor(Trait), 3));
  P.setBrush(ihm::VersQColor(ihm::clWhite));
  P.drawEllipse(QRectF(5.5, 15.5, 39, 39));
  QFont F("Liberation Serif");
  F.setPixelSize(30);
  F.setBold(true);
  P.setFont(F);
  P.drawText(QRect(5, 15, 40, 40), Qt::AlignCenter, Signe);
  return I;
}

TTmxSpeedButton* CreerBouton(QWidget* Parent, const char* Nom, int Largeur, int Resultat) {
  auto* B = new TTmxSpeedButton(Parent);
  B->SetName(Nom);
  B->SetBounds(0, 4, Largeur, 25);
  B->SetFont(PoliceBouton());
  B->ModalResult = Resultat;
  B->SetVisible(false);
  return B;
}

std::string Legende(const TChaineRessource& Chaine) { return " " + ChargerChaineRessource(Chaine) + " "; }

// The values' port, answered by this dialog.
class TDialogueMessageEcrans : public IDialogueMessage {
 public:
  Integer DialogueMessage(TGenreDialogue Genre, const std::string& Texte, const std::string& Titre,
                          TBoutonsDialogue Boutons, Integer BoutonParDefaut, bool) override {
    // The labels never read markup, so a raw text needs nothing more.
    TypeImageMessage Image = tiDefaut;
    switch (Genre) {
      case TGenreDialogue::Avertissement: Image = tiAlerte; break;
      case TGenreDialogue::Erreur: Image = tiDefaut; break;
      case TGenreDialogue::Information: Image = tiInformation; break;
      case TGenreDialogue::Confirmation: Image = tiConfirmation; break;
      case TGenreDialogue::Personnalise: Image = tiDefaut; break;
    }
    TypeBoutonsMessage Ensemble = bmOk;
    switch (Boutons) {
      case TBoutonsDialogue::Ok: Ensemble = bmOk; break;
      case TBoutonsDialogue::OuiNon: Ensemble = bmOui | bmNon; break;
      case TBoutonsDialogue::OuiNonAnnuler: Ensemble = bmOui | bmNon | bmAnnuler; break;
    }
    if (BoutonParDefaut == ResultatAucun) return controls::DialogueMessage(true, Texte, Titre, Image, Ensemble);
    // A default button of the caller's: the message goes through the queue
    // like any other, with that button under Enter.
    if (!Etat().File) return controls::DialogueMessage(true, Texte, Titre, Image, Ensemble);
    MettreMessageEnAttente(Texte, Titre, Image, Ensemble, nullptr, 0, BoutonParDefaut);
    return AfficherMessagesEnAttente();
  }
};

TDialogueMessageEcrans& DialogueEcrans() {
  static TDialogueMessageEcrans D;
  return D;
}

// Once the dialog is gone: the plain message box, its answer being its own
// code.
Integer BoiteMessage(const std::string& Texte, const std::string& Titre, TypeBoutonsMessage Boutons) {
  QMessageBox Boite;
  Boite.setTextFormat(Qt::PlainText);
  Boite.setIcon(QMessageBox::NoIcon);
  Boite.setWindowTitle(QString::fromStdString(Titre));
  Boite.setText(QString::fromStdString(Texte));
  const auto A = [&](TypeBoutonsMessage B) { return (Boutons & B) == B; };
  QMessageBox::StandardButtons Jeu;
  if (A(bmOui | bmNon | bmAnnuler))
    Jeu = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  else if (A(bmOui | bmNon))
    Jeu = QMessageBox::Yes | QMessageBox::No;
  else if (A(bmAnnuler | bmReessayer))
    Jeu = QMessageBox::Retry | QMessageBox::Cancel;
  else if (A(bmOk | bmAnnuler))
    Jeu = QMessageBox::Ok | QMessageBox::Cancel;
  else
    Jeu = QMessageBox::Ok;
  Boite.setStandardButtons(Jeu);
  switch (Boite.exec()) {
    case QMessageBox::Ok: return ihm::mrOk;
    case QMessageBox::Yes: return ihm::mrYes;
    case QMessageBox::No: return ihm::mrNo;
    case QMessageBox::Retry: return ihm::mrRetry;
    default: return ihm::mrCancel;
  }
}

// The speed buttons of a form (the toolkit's typed search would take any
// widget for one: our classes carry no meta-object of their own).
std::vector<TTmxSpeedButton*> BoutonsDe(QWidget* Fiche) {
  std::vector<TTmxSpeedButton*> R;
  for (QWidget* W : Fiche->findChildren<QWidget*>())
    if (auto* B = dynamic_cast<TTmxSpeedButton*>(W)) R.push_back(B);
  return R;
}

std::string NomExecutable() {
  std::error_code Erreur;
  const std::filesystem::path P = std::filesystem::read_symlink("/proc/self/exe", Erreur);
  return Erreur ? std::string() : P.filename().string();
}

}  // namespace dialogue_message_detail
}  // namespace

TCrochetDialogueMessage CrochetDialogueMessage;
TCrochetDialogueMessageTemporise CrochetDialogueMessageTemporise;
std::string NomApplicationMessage;

TTmxMessageJPEG* FicheMessageJPEG() { return dialogue_message_detail::Etat().Fiche.get(); }

// ---- The hidden form

TBarreDefilementMessage::TBarreDefilementMessage(QWidget* Parent) : ihm::ControleQt<QScrollBar>(Parent) {
  setOrientation(Qt::Vertical);
  setFocusPolicy(Qt::NoFocus);
  QObject::connect(this, &QScrollBar::valueChanged, [this] {
    if (OnChange) ihm::Proteger(this, [&] { OnChange(this); });
  });
}

TTmxMessageJPEG::TTmxMessageJPEG() {
  using namespace dialogue_message_detail;
  SetName("TmxMessageJPEG");
  PanelPourLesImages = new TTmxPanel(this);
  PanelPourLesImages->SetName("PanelPourLesImages");
  PanelPourLesImages->SetBevelOuter(TBevelCut::bvNone);
  PanelPourLesImages->SetWidth(LargeurColonneImages);
  PanelPourLesImages->SetAlign(ihm::TAlign::alLeft);
  const auto Image = [&](const char* Nom, const QImage& Dessin) {
    auto* I = new ihm::Image(PanelPourLesImages);
    I->SetName(Nom);
    I->SetBounds(4, 15, 50, 70);
    I->Stretch = true;
    I->Center = true;
    I->SetPicture(Dessin);
    return I;
  };
  ImageInformationND = Image("ImageInformationND", DessinerImage(0x99CC99, 0x336633, "i"));
  ImageConfirmationND = Image("ImageConfirmationND", DessinerImage(0x9999CC, 0x333366, "?"));
  ImageAideND = Image("ImageAideND", DessinerImage(0xCCCC99, 0x666633, "?"));

  PanelTitreTexteScrollbar = new TTmxPanel(this);
  PanelTitreTexteScrollbar->SetName("PanelTitreTexteScrollbar");
  PanelTitreTexteScrollbar->SetBevelOuter(TBevelCut::bvNone);
  PanelTitreEtTexte = new ihm::Panel(PanelTitreTexteScrollbar);
  PanelTitreEtTexte->SetName("PanelTitreEtTexte");
  PanelTitreEtTexte->SetBevelOuter(ihm::TBevelCut::bvNone);
  PanelTitreEtTexte->SetColor(ihm::clWhite);
  LabelTitre = new ihm::Label(PanelTitreEtTexte);
  LabelTitre->SetName("LabelTitre");
  PreparerLibelle(LabelTitre, true);
  LabelTexte = new ihm::Label(PanelTitreEtTexte);
  LabelTexte->SetName("LabelTexte");
  PreparerLibelle(LabelTexte, false);
  ScrollBarTitreEtTexte = new TBarreDefilementMessage(PanelTitreTexteScrollbar);
  ScrollBarTitreEtTexte->SetName("ScrollBarTitreEtTexte");
  ScrollBarTitreEtTexte->SetWidth(LargeurBarre);
  ScrollBarTitreEtTexte->setPageStep(0);
  ScrollBarTitreEtTexte->OnChange = [this](QObject* S) { ScrollBarTitreEtTexteChange(S); };

  PanelPourLesBoutons = new TTmxPanel(this);
  PanelPourLesBoutons->SetName("PanelPourLesBoutons");
  PanelPourLesBoutons->SetBevelOuter(TBevelCut::bvNone);
  PanelPourLesBoutons->SetHeight(HauteurRangBoutons);
  PanelPourLesBoutons->SetAlign(ihm::TAlign::alBottom);
  BoutonMDBYes = CreerBouton(PanelPourLesBoutons, "BoutonMDBYes", 75, ihm::mrYes);
  BoutonMDBNo = CreerBouton(PanelPourLesBoutons, "BoutonMDBNo", 75, ihm::mrNo);
  BoutonMDBCancel = CreerBouton(PanelPourLesBoutons, "BoutonMDBCancel", 75, ihm::mrCancel);
  BoutonMDBOk = CreerBouton(PanelPourLesBoutons, "BoutonMDBOk", 75, ihm::mrOk);
  BoutonMDBYesToAll = CreerBouton(PanelPourLesBoutons, "BoutonMDBYesToAll", 97, mrOuiPourTous);
  BoutonMDBNoToAll = CreerBouton(PanelPourLesBoutons, "BoutonMDBNoToAll", 97, mrNonPourTous);
}

std::array<TTmxSpeedButton*, 6> TTmxMessageJPEG::Boutons() const {
  return {BoutonMDBYes, BoutonMDBNo, BoutonMDBCancel, BoutonMDBOk, BoutonMDBYesToAll, BoutonMDBNoToAll};
}

void TTmxMessageJPEG::PlacerBouton(TTmxSpeedButton* Bouton) {
  Bouton->SetVisible(true);
  Bouton->SetLeft(PanelPourLesBoutons->Width() - LargeurBoutonsPlaces - Bouton->Width() - 4);
  LargeurBoutonsPlaces += Bouton->Width() + 4;
}

void TTmxMessageJPEG::ScrollBarTitreEtTexteChange(QObject*) {
  PanelTitreEtTexte->SetTop(-ScrollBarTitreEtTexte->value());
}

// ---- The dialog window

TTmxMessageForm::TTmxMessageForm(QWidget* Proprietaire) : ihm::Fiche(Proprietaire) {
  SetName("TmxMessageForm");
  // The system's message font: the application's.
  setFont(QApplication::font());
  // Enter, Escape and the accelerators reach the buttons whatever control
  // of the caller's holds the focus.
  KeyPreview = true;
}

TTmxMessageForm::~TTmxMessageForm() = default;

void TTmxMessageForm::SurDelaiEcoule(QObject*) { SetModalResult(ihm::mrOk); }

void TTmxMessageForm::DemarrerMinuteur(Cardinal Delai) {
  FMinuteur = std::make_unique<ihm::Minuterie>();
  FMinuteur->SetEnabled(false);
  FMinuteur->SetInterval(Delai);
  FMinuteur->OnTimer = [this](QObject* S) { SurDelaiEcoule(S); };
  FMinuteur->SetEnabled(true);
}

void TTmxMessageForm::KeyDown(ihm::Word& Key, ihm::TShiftState Shift) {
  if (Key == ihm::VK_RETURN || Key == ihm::VK_ESCAPE) {
    for (TTmxSpeedButton* B : dialogue_message_detail::BoutonsDe(this))
      if (B->ToucheDialogue(Key, Shift)) {
        Key = 0;
        return;
      }
  }
  ihm::Fiche::KeyDown(Key, Shift);
}

void TTmxMessageForm::KeyPress(char16_t& Key) {
  for (TTmxSpeedButton* B : dialogue_message_detail::BoutonsDe(this))
    if (B->CaractereDialogue(Key)) {
      Key = 0;
      return;
    }
  ihm::Fiche::KeyPress(Key);
}

// ---- Figures

TDimensionsMessage CalculerDimensionsMessage(const std::function<int(int)>& Mesurer) {
  using namespace dialogue_message_detail;
  TDimensionsMessage D;
  D.H = Mesurer(LargeurLibelles);
  if (D.H > HauteurMaximale) {
    D.AvecBarre = true;
    D.H = Mesurer(LargeurLibelles - LargeurBarre);
  }
  if (D.H < HauteurMinimale) {
    D.ClientHeight = 155;
    D.HauteurPanneau = HauteurMinimale;
  } else if (D.H < HauteurMaximale) {
    D.ClientHeight = D.H + 37;
    D.HauteurPanneau = D.H;
  } else {
    D.ClientHeight = 455;
    D.HauteurPanneau = HauteurMaximale;
  }
  if (D.AvecBarre) D.MaxBarre = D.H - D.HauteurPanneau;
  return D;
}

std::string MotTitreMessage(TypeImageMessage TypeImage, TypeBoutonsMessage Boutons) {
  switch (TypeImage) {
    case tiDefaut:
      return ChargerChaineRessource(Boutons == bmOk ? VCLDialogue_RS_MsgDlgInformation
                                                    : VCLDialogue_RS_MsgDlgConfirmation);
    case tiConfirmation: return ChargerChaineRessource(VCLDialogue_RS_MsgDlgConfirmation);
    case tiConseil: return ChargerChaineRessource(VCLDialogue_RS_MsgDlgConseil);
    case tiInformation: return ChargerChaineRessource(VCLDialogue_RS_MsgDlgInformation);
    case tiAide: return ChargerChaineRessource(VCLDialogue_RS_MsgDlgAideFenetre);
    case tiAlerte: return ChargerChaineRessource(VCLDialogue_RS_MsgDlgAlerte);
    default: return {};
  }
}

TColor CouleurMessage(TypeImageMessage TypeImage) {
  switch (TypeImage) {
    case tiConfirmation: return 0x9999CC;
    case tiAide: return 0xCCCC99;
    case tiAlerte: return ihm::clRed;
    default: return 0x99CC99;
  }
}

// ---- Building and showing

TTmxMessageForm* CreerFicheMessage(const std::string& Texte, const std::string& Titre, TypeImageMessage TypeImage,
                                   TypeBoutonsMessage Boutons, QWidget* Controle, Cardinal Delai,
                                   Integer BoutonParDefaut) {
  using namespace dialogue_message_detail;
  TTmxMessageJPEG* J = FicheMessageJPEG();
  if (!J) throw Exception("Le dialogue des messages n'est pas initialisé.");
  // Owned here until it is complete: a failure on the way gives the panels
  // back and frees it.
  std::unique_ptr<TTmxMessageForm> Possedee(new TTmxMessageForm());
  TTmxMessageForm* F = Possedee.get();
  struct TEchec {
    std::unique_ptr<TTmxMessageForm>& Fiche;
    QWidget* Controle;
    QWidget* ParentControle;
    ~TEchec() {
      if (!Fiche) return;
      RendrePanneauxMessage();
      if (Controle && ParentControle) Controle->setParent(ParentControle);
    }
  } Echec{Possedee, Controle, Controle ? Controle->parentWidget() : nullptr};
  const auto Preter = [&](ihm::Controle* C) {
    C->Widget()->setParent(F);
    C->SetVisible(true);
  };
  if (Controle) {
    Controle->setParent(F);
    Controle->show();
    J->PanelPourLesImages->SetVisible(true);
    J->PanelPourLesBoutons->SetVisible(true);
    Preter(J->PanelPourLesImages);
    Preter(J->PanelPourLesBoutons);
    F->SetBorderStyle(ihm::TFormBorderStyle::bsDialog);
    F->Position = ihm::TPosition::poMainFormCenter;
    F->SetClientWidth(Controle->width() + 62);
    F->SetClientHeight(Controle->height() + 37);
    Controle->move(LargeurColonneImages, 4);
  } else {
    J->LabelTexte->SetVisible(true);
    Preter(J->PanelPourLesImages);
    Preter(J->PanelTitreTexteScrollbar);
    Preter(J->PanelPourLesBoutons);
    F->SetBorderStyle(ihm::TFormBorderStyle::bsDialog);
    ihm::Label* LT = J->LabelTitre;
    ihm::Label* LX = J->LabelTexte;
    LT->SetCaption(TexteAffiche(RemplacerMarqueur(Titre)).toStdString());
    LX->SetCaption(TexteAffiche(RemplacerMarqueur(Texte)).toStdString());
    J->ScrollBarTitreEtTexte->SetVisible(false);
    const TDimensionsMessage D = CalculerDimensionsMessage(
        [&](int Largeur) { return HauteurLibelle(LT, Largeur) + HauteurLibelle(LX, Largeur) + 23; });
    const int Largeur = D.AvecBarre ? LargeurLibelles - LargeurBarre : LargeurLibelles;
    const int HT = HauteurLibelle(LT, Largeur), HX = HauteurLibelle(LX, Largeur);
    LT->SetBounds(15, 4, Largeur, HT);
    LX->SetBounds(15, 4 + HT + 15, Largeur, HX);
    F->Position = ihm::TPosition::poMainFormCenter;
    F->SetClientWidth(LargeurClient);
    F->SetClientHeight(D.ClientHeight);
    J->PanelTitreTexteScrollbar->SetBounds(LargeurColonneImages, 4, LargeurPanneauTexte, D.HauteurPanneau);
    J->PanelPourLesBoutons->SetWidth(LargeurClient);
    if (D.AvecBarre) {
      J->PanelTitreEtTexte->SetBounds(0, 0, LargeurPanneauTexte - LargeurBarre, D.H);
      J->ScrollBarTitreEtTexte->SetVisible(true);
      J->ScrollBarTitreEtTexte->SetBounds(LargeurPanneauTexte - LargeurBarre, 0, LargeurBarre, D.HauteurPanneau);
      J->ScrollBarTitreEtTexte->setRange(0, D.MaxBarre);
      J->ScrollBarTitreEtTexte->setValue(0);
    } else {
      J->PanelTitreEtTexte->SetBounds(0, 0, LargeurPanneauTexte, D.H);
    }
  }
  // Caption and colours of the kind.
  F->SetCaption(NomApplicationMessage + " - " + MotTitreMessage(TypeImage, Boutons));
  const TColor Couleur = CouleurMessage(TypeImage);
  F->SetColor(Couleur);
  J->PanelPourLesImages->SetColor(Couleur);
  J->PanelPourLesBoutons->SetColor(Couleur);
  J->PanelTitreTexteScrollbar->SetColor(ihm::clWhite);
  J->ImageInformationND->SetVisible(false);
  J->ImageConfirmationND->SetVisible(false);
  J->ImageAideND->SetVisible(false);
  switch (TypeImage) {
    case tiDefaut:
    case tiConseil:
    case tiInformation: J->ImageInformationND->SetVisible(true); break;
    case tiConfirmation: J->ImageConfirmationND->SetVisible(true); break;
    case tiAide: J->ImageAideND->SetVisible(true); break;
    default: break;
  }
  // Buttons.
  J->BoutonMDBYes->SetCaption(Legende(VCLDialogue_RS_MsgDlgYes));
  J->BoutonMDBNo->SetCaption(Legende(VCLDialogue_RS_MsgDlgNo));
  J->BoutonMDBCancel->SetCaption(Legende(VCLDialogue_RS_MsgDlgCancel));
  J->BoutonMDBOk->SetCaption(
      Legende(Boutons == (bmOk | bmAnnuler) ? VCLDialogue_RS_MsgDlgValidate : VCLDialogue_RS_MsgDlgOK));
  J->BoutonMDBYesToAll->SetCaption(Legende(VCLDialogue_RS_MsgDlgYesToAll));
  J->BoutonMDBNoToAll->SetCaption(Legende(VCLDialogue_RS_MsgDlgNoToAll));
  for (TTmxSpeedButton* B : J->Boutons()) {
    B->SetVisible(false);
    B->SetTransparent(true);
    B->SetFlat(false);
    B->SetGroupIndex(0);
    B->SetDefault(false);
    B->SetCancel(false);
  }
  J->LargeurBoutonsPlaces = 0;
  TTmxSpeedButton* Defaut = nullptr;
  TTmxSpeedButton* Annuler = nullptr;
  std::vector<TTmxSpeedButton*> Places;
  switch (Boutons) {
    case bmOui | bmNon | bmAnnuler:
      Defaut = J->BoutonMDBYes;
      Annuler = J->BoutonMDBCancel;
      Places = {J->BoutonMDBCancel, J->BoutonMDBNo, J->BoutonMDBYes};
      break;
    case bmOui | bmNon:
      Defaut = J->BoutonMDBYes;
      Annuler = J->BoutonMDBNo;
      Places = {J->BoutonMDBNo, J->BoutonMDBYes};
      break;
    case bmOk | bmAnnuler:
      Defaut = J->BoutonMDBOk;
      Annuler = J->BoutonMDBCancel;
      Places = {J->BoutonMDBOk, J->BoutonMDBCancel};
      break;
    case bmOk:
      Defaut = J->BoutonMDBOk;
      Annuler = J->BoutonMDBOk;
      Places = {J->BoutonMDBOk};
      break;
    case bmOui | bmAnnuler:
      Defaut = J->BoutonMDBYes;
      Annuler = J->BoutonMDBCancel;
      Places = {J->BoutonMDBCancel, J->BoutonMDBYes};
      break;
    case bmOui | bmNon | bmPourTous:
      Defaut = J->BoutonMDBYes;
      Annuler = J->BoutonMDBNo;
      Places = {J->BoutonMDBNoToAll, J->BoutonMDBNo, J->BoutonMDBYesToAll, J->BoutonMDBYes};
      break;
    default: break;  // no button: the close box or the timer ends it
  }
  for (TTmxSpeedButton* B : Places) J->PlacerBouton(B);
  if (BoutonParDefaut != 0)
    for (TTmxSpeedButton* B : Places)
      if (B->ModalResult == BoutonParDefaut) Defaut = B;
  if (Defaut) {
    Defaut->SetDefault(true);
    Defaut->SetDown(true);
  }
  if (Annuler) Annuler->SetCancel(true);
  if (Delai > 0) F->DemarrerMinuteur(Delai);
  return Possedee.release();
}

void RendrePanneauxMessage() {
  TTmxMessageJPEG* J = FicheMessageJPEG();
  if (!J || J->PanelPourLesImages->Widget()->parentWidget() == J) return;
  for (ihm::Controle* C : std::initializer_list<ihm::Controle*>{J->PanelPourLesImages, J->PanelTitreTexteScrollbar,
                                                                J->PanelPourLesBoutons})
    C->Widget()->setParent(J);
}

Integer AfficherFicheMessage(const TypeMessage& Message) {
  QWidget* ParentControle = Message.Controle ? Message.Controle->parentWidget() : nullptr;
  TTmxMessageForm* F = nullptr;
  struct TFin {
    TTmxMessageForm*& F;
    QWidget* Controle;
    QWidget* Parent;
    ~TFin() {
      RendrePanneauxMessage();
      if (Controle && Parent) {
        Controle->setParent(Parent);
        Controle->show();
      }
      delete F;
    }
  } Fin{F, Message.Controle, ParentControle};
  F = CreerFicheMessage(Message.Texte, Message.Titre, Message.TypeImage, Message.Boutons, Message.Controle,
                        Message.Delai, Message.BoutonParDefaut);
  return F->ShowModal();
}

void MettreMessageEnAttente(const std::string& Texte, const std::string& Titre, TypeImageMessage TypeImage,
                            TypeBoutonsMessage Boutons, QWidget* Controle, Cardinal Delai, Integer BoutonParDefaut) {
  auto& File = dialogue_message_detail::Etat().File;
  if (!File) return;
  File->push_back({Texte, Titre, TypeImage, Boutons, Controle, Delai, BoutonParDefaut});
}

Integer AfficherMessagesEnAttente() {
  auto& E = dialogue_message_detail::Etat();
  Integer Reponse = ihm::mrCancel;
  if (E.AffichageEnCours || !E.File) return Reponse;
  E.AffichageEnCours = true;
  struct TFin {
    bool& Drapeau;
    ~TFin() { Drapeau = false; }
  } Fin{E.AffichageEnCours};
  while (E.File && !E.File->empty()) {
    const TypeMessage M = E.File->front();
    E.File->pop_front();
    Reponse = AfficherFicheMessage(M);
  }
  return Reponse;
}

bool AffichageMessagesEnCours() { return dialogue_message_detail::Etat().AffichageEnCours; }

std::size_t NombreMessagesEnAttente() {
  const auto& File = dialogue_message_detail::Etat().File;
  return File ? File->size() : 0;
}

Integer DialogueMessageParDefaut(bool AvecDialogue, const std::string& Texte, const std::string& Titre,
                                 TypeImageMessage TypeImage, TypeBoutonsMessage Boutons, QWidget* Controle, Integer,
                                 Integer, Integer, bool AfficherDeSuite) {
  if (!AvecDialogue) return (Boutons & bmOk) ? ihm::mrOk : ihm::mrYes;
  if (dialogue_message_detail::Etat().File) {
    MettreMessageEnAttente(Texte, Titre, TypeImage, Boutons, Controle, 0);
    return AfficherDeSuite ? AfficherMessagesEnAttente() : ihm::mrCancel;
  }
  return dialogue_message_detail::BoiteMessage(Texte, Titre, Boutons);
}

Integer DialogueMessage(bool AvecDialogue, const std::string& Texte, const std::string& Titre,
                        TypeImageMessage TypeImage, TypeBoutonsMessage Boutons, QWidget* Controle, Integer Reserve1,
                        Integer Reserve2, Integer Reserve3, bool AfficherDeSuite) {
  if (!CrochetDialogueMessage) CrochetDialogueMessage = DialogueMessageParDefaut;
  // A copy: the routine may put another hook in place while it runs.
  const TCrochetDialogueMessage Crochet = CrochetDialogueMessage;
  return Crochet(AvecDialogue, Texte, Titre, TypeImage, Boutons, Controle, Reserve1, Reserve2, Reserve3,
                 AfficherDeSuite);
}

void DialogueMessageTemporiseParDefaut(const std::string& Texte, const std::string& Titre, Cardinal Delai,
                                       TypeImageMessage TypeImage, TypeBoutonsMessage Boutons, Integer,
                                       bool AfficherDeSuite) {
  MettreMessageEnAttente(Texte, Titre, TypeImage, Boutons, nullptr, Delai);
  if (AfficherDeSuite) AfficherMessagesEnAttente();
}

void DialogueMessageTemporise(const std::string& Texte, const std::string& Titre, Cardinal Delai,
                              TypeImageMessage TypeImage, TypeBoutonsMessage Boutons, Integer Reserve,
                              bool AfficherDeSuite) {
  if (!CrochetDialogueMessageTemporise) CrochetDialogueMessageTemporise = DialogueMessageTemporiseParDefaut;
  const TCrochetDialogueMessageTemporise Crochet = CrochetDialogueMessageTemporise;
  Crochet(Texte, Titre, Delai, TypeImage, Boutons, Reserve, AfficherDeSuite);
}

// ---- Results

void TexteDetailResultat(IResultat* Resultat, std::string& Texte) {
  Texte = Resultat->GetMessage();
  const IResultats Tous = Resultat->GetTousLesResultats();
  if (Tous.empty()) return;
  Texte += "\r\n\r\n" + ChargerChaineRessource(AffichageResultat_RS_Detail) + "\r\n";
  for (const auto& R : Tous) Texte += "\r\n" + R->GetMessage();
}

void TexteResultatAvecPrefixe(IResultat* Resultat, const std::string& Prefixe, std::string& Texte) {
  Texte = Prefixe + Resultat->GetMessage();
  for (const auto& R : Resultat->GetTousLesResultats()) Texte += "\r\n" + Prefixe + R->GetMessage();
}

Integer AfficherMessageIResultat(IResultat* Resultat, const std::string& Titre, bool IgnorerAnnulation) {
  if (IgnorerAnnulation && Resultat->EstAnnulation()) return ihm::mrOk;
  std::string Texte;
  TexteDetailResultat(Resultat, Texte);
  return DialogueMessage(true, Texte, Titre, Resultat->EstErreur() ? tiDefaut : tiInformation, bmOk, nullptr, 0, 0,
                         0, true);
}

Integer AfficherMessageResultat(TObjetInterfacable* Objet, const std::string& Titre, bool IgnorerAnnulation) {
  IPtr<IResultat> R;
  if (!Objet || !Supports(static_cast<TObject*>(Objet), R)) throw Exception("Interface non supportée");
  return AfficherMessageIResultat(R.get(), Titre, IgnorerAnnulation);
}

// ---- Module

void InitialiserModuleDialogue() {
  auto& E = dialogue_message_detail::Etat();
  if (E.Demarrages++ > 0) return;
  TracerModule("Initialisation du module VclDialogue.");
  EnregistrerChainesRessources(ChainesRessourcesDialogue());
  NomApplicationMessage = dialogue_message_detail::NomExecutable();
  E.Fiche = std::make_unique<TTmxMessageJPEG>();
  E.File.emplace();
  E.AffichageEnCours = false;
  DefinirDialogueMessage(&dialogue_message_detail::DialogueEcrans());
}

void FinaliserModuleDialogue() {
  auto& E = dialogue_message_detail::Etat();
  if (E.Demarrages == 0 || --E.Demarrages > 0) return;
  TracerModule("Finalisation du module VclDialogue.");
  DefinirDialogueMessage(nullptr);
  E.File.reset();
  NomApplicationMessage.clear();
  E.Fiche.reset();
}

}  // namespace grd::controls
