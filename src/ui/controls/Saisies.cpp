#include "ui/controls/Saisies.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QEventLoop>
#include <QPointer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "framework/Traces.h"
#include "platform/ParametresRegionaux.h"
#include "ui/controls/ChampsSaisie.h"
#include "ui/controls/ListeGrille.h"
#include "ui/controls/SaisieDuree.h"
#include "ui/ihm/Application.h"
#include "ui/ihm/Canevas.h"

namespace grd::controls {

TypeEtatSaisie EtatSaisie = 0;
TChampsSaisieSimple* ChampsSaisieSimple = nullptr;
TChampsSaisieTexte* ChampsSaisieTexte = nullptr;
TChampsSaisieNumerique* ChampsSaisieNumerique = nullptr;
TChampsSaisieImage* ChampsSaisieImage = nullptr;
TChampsSaisieDate* ChampsSaisieDate = nullptr;
bool SaisieSpecifiqueEnCours = false;

namespace {
namespace saisies_detail {

bool ChampVisible(const QWidget* W) { return W && W->isVisible(); }

TServicesSaisies& Services() {
  static TServicesSaisies S;
  return S;
}

TTestSaisieEnCours& TestInstalle() {
  static TTestSaisieEnCours T = &SaisieEnCours;
  return T;
}

bool TerminerSaisieOuverte(bool Annuler);
bool TerminerChampOuvertDesChamps();

// The field of a routine: the module variable points at it while the
// routine runs; it is freed (and the variable emptied) on every way out.
template <class T>
class TChampOuvert {
 public:
  TChampOuvert(T*& Variable, T* Champ) : FVariable(Variable), FChamp(Champ) { FVariable = Champ; }
  ~TChampOuvert() {
    if (FVariable == FChamp.data()) FVariable = nullptr;
    delete FChamp.data();
  }
  T* operator->() const { return FChamp.data(); }
  T* get() const { return FChamp.data(); }

 private:
  T*& FVariable;
  QPointer<T> FChamp;
};

// The geometry every field shares: an empty rectangle hides it; otherwise
// it covers the rectangle one pixel narrower and lower and takes the focus.
void PlacerWidget(QWidget* W, const ihm::TRect& R, bool Forcer) {
  if (R.Right <= R.Left || R.Bottom <= R.Top) {
    W->hide();
    return;
  }
  const bool DejaVisible = W->isVisible();
  if (auto* C = dynamic_cast<ihm::Controle*>(W))
    C->SetBounds(R.Left, R.Top, R.Width() - 1, R.Height() - 1);
  else
    W->setGeometry(R.Left, R.Top, R.Width() - 1, R.Height() - 1);
  W->show();
  if (Forcer || !DejaVisible) W->update();
  W->setFocus(Qt::OtherFocusReason);
}

const QDate OrigineDates(1899, 12, 30);

// Lines as the program stores them (CR LF) and as the memo shows them.
QString VersMemo(const std::string& T) {
  QString Q = QString::fromStdString(T);
  Q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return Q;
}

bool ExecuterChamp(TChampsSaisieLigne* Champ, const ihm::TRect& Rect, bool Masquer,
                   const std::function<void()>& ApresAffichage = {}) {
  TGardeExceptionSaisie Garde;
  Champ->Afficher(Rect);
  if (ApresAffichage) ApresAffichage();
  EtatSaisie = 0;
  const bool Present = AttendreFinSaisie(Champ);
  if (Present && Masquer) Champ->hide();
  return Present;
}

void PreparerListe(TChampsSaisieLigne* Champ, TTmxCustomAbstractList* Liste) {
  QFont Police = ihm::VersQFont(Liste->Font);
  Champ->setFont(Police);
  QPalette P = Champ->palette();
  P.setColor(QPalette::Text, Qt::black);
  Champ->setPalette(P);
}

bool SaisieLigneListe(TTmxCustomAbstractList* Liste, int Colonne, int Ligne, int LongueurMax, bool AutoSelection,
                      bool Obligatoire, bool MotDePasse, TFinSaisieFunc FinSaisie,
                      TypeToucheDeValidation& Validation, std::string& Texte) {
  InstallerServicesSaisies();
  TChampOuvert<TChampsSaisieSimple> Champ(ChampsSaisieSimple, new TChampsSaisieSimple(Liste->ZoneClient()));
  PreparerListe(Champ.get(), Liste);
  ihm::TRect R = Liste->RectangleCellule(Colonne, Ligne);
  R.Bottom = R.Top + Liste->RowHeights(Ligne);
  Champ->SetMaxLength(LongueurMax);
  Champ->SetText(Texte);
  Champ->setCursorPosition(0);
  Champ->AutoSelect = AutoSelection;
  if (MotDePasse) Champ->setEchoMode(QLineEdit::Password);
  Champ->Obligatoire = Obligatoire;
  Champ->FinSaisie = FinSaisie ? FinSaisie : &FinSurRetour;
  const bool Present = ExecuterChamp(Champ.get(), R, false);
  if (!Present) return false;
  Validation = Champ->Validation;
  if ((EtatSaisie & esQuittee) && Champ->Obligatoire && Champ->Vide()) EtatSaisie = esAnnulee;
  if (!EtatValide(EtatSaisie)) return false;
  Texte = Champ->Text();
  return true;
}

}  // namespace saisies_detail
}  // namespace

// ---- The local loop and the exception handler

bool AttendreFinSaisie(QWidget* Champ) {
  QPointer<QWidget> Garde(Champ);
  const bool AppExiste = ihm::Application::Existe();
  QEventLoop Boucle;
  if (AppExiste) ihm::App().EntrerBoucle(&Boucle);
  while (EtatSaisie == 0 && Garde && !(AppExiste && ihm::App().Termine()))
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (AppExiste) ihm::App().SortirBoucle(&Boucle);
  if (!Garde || EtatSaisie == 0) {
    EtatSaisie |= esAnnulee;
    return static_cast<bool>(Garde);
  }
  return true;
}

struct TGardeExceptionSaisie::TEtat {
  ihm::Application::TGestionnaireException Precedent;
};

TGardeExceptionSaisie::TGardeExceptionSaisie() : F(new TEtat) {
  if (!ihm::Application::Existe()) return;
  auto& A = ihm::App();
  F->Precedent = A.SurException;
  auto Precedent = F->Precedent;
  A.SurException = [Precedent](QObject* Sender, std::exception_ptr Erreur) {
    EtatSaisie |= esErreur;
    if (Precedent) {
      Precedent(Sender, Erreur);
      return;
    }
    // Raised again, the error reaches the application's standard display.
    std::rethrow_exception(Erreur);
  };
}

TGardeExceptionSaisie::~TGardeExceptionSaisie() {
  if (ihm::Application::Existe()) ihm::App().SurException = std::move(F->Precedent);
  delete F;
}

// ---- Fields

TChampsSaisieLigne::TChampsSaisieLigne(QWidget* Parent) : ihm::ControleQt<QLineEdit>(Parent) {
  hide();
  EtatSaisie = 0;
  setFrame(false);
  setContextMenuPolicy(Qt::NoContextMenu);
}

void TChampsSaisieLigne::Placer(const ihm::TRect& Rect, bool Forcer) {
  if (Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) {
    hide();
    return;
  }
  const bool DejaVisible = isVisible();
  SetBounds(Rect.Left, Rect.Top, Rect.Width() - 1, Rect.Height() - 1);
  setTextMargins(2, 0, 1, 0);
  show();
  if (Forcer || !DejaVisible) update();
  setFocus(Qt::OtherFocusReason);
}

void TChampsSaisieLigne::Terminer(bool Valider) {
  if (!Valider || (Obligatoire && Vide()))
    EtatSaisie |= esAnnulee;
  else
    EtatSaisie |= esValidee | esTerminee | esQuittee;
}

bool TChampsSaisieLigne::SurToucheDialogue(ihm::Word& Key, ihm::TShiftState Shift) {
  if (Key == ihm::VK_ESCAPE) {
    // Handled here, so that a form's cancel button does not react.
    EtatSaisie |= esAnnulee;
    Key = 0;
    return true;
  }
  if (Key == ihm::VK_TAB) {
    TypeToucheDeValidation Jetable = tvAucune;
    const TFinSaisieFunc Fin = FinSaisie ? FinSaisie : &FinSurRetour;
    // Accepted: the field's key-down gets the key; otherwise the form moves
    // the focus, which ends the entry.
    return Fin(Key, Shift, false, false, Jetable);
  }
  return ihm::ControleQt<QLineEdit>::SurToucheDialogue(Key, Shift);
}

void TChampsSaisieLigne::KeyDown(ihm::Word& Key, ihm::TShiftState Shift) {
  if (Key == ihm::VK_ESCAPE) {
    EtatSaisie |= esAnnulee;
    Key = 0;
    return;
  }
  const bool Rien = !hasSelectedText();
  const bool AuDebut = Rien && cursorPosition() == 0;
  const bool AFin = Rien && cursorPosition() == static_cast<int>(text().size());
  const TFinSaisieFunc Fin = FinSaisie ? FinSaisie : &FinSurRetour;
  if (Fin(Key, Shift, AuDebut, AFin, Validation)) {
    if (Obligatoire && Vide()) return;
    EtatSaisie |= esValidee | esTerminee;
    Key = 0;
    return;
  }
  ihm::ControleQt<QLineEdit>::KeyDown(Key, Shift);
}

void TChampsSaisieLigne::KeyPress(char16_t& Key) {
  ihm::ControleQt<QLineEdit>::KeyPress(Key);
  if (Key == 0x1B) {
    EtatSaisie |= esAnnulee;
    Key = 0;
  } else if (Key == u'\r') {
    if (!(Obligatoire && Vide())) EtatSaisie |= esValidee;
    Key = 0;
  }
}

void TChampsSaisieLigne::Quitter() {
  if (EtatSaisie == 0) {
    if (Obligatoire && Vide())
      EtatSaisie |= esAnnulee;
    else
      EtatSaisie |= esValidee | esTerminee | esQuittee;
  } else if ((EtatSaisie & esQuittee) && Obligatoire && Vide()) {
    EtatSaisie = esAnnulee;
  }
}

void TChampsSaisieLigne::SurSortie() {
  Quitter();
  ihm::ControleQt<QLineEdit>::SurSortie();
}

void TChampsSaisieLigne::SurPerteFocus(int Raison) {
  // A pop-up menu taking the focus for a moment neither validates nor
  // cancels.
  if (Raison == Qt::PopupFocusReason) return;
  // A move to another control of the same form is the exit, which the
  // platform reports before the loss of the focus: the exit decides.
  QWidget* Nouveau = QApplication::focusWidget();
  if (Raison != Qt::ActiveWindowFocusReason && Nouveau && Nouveau->window() == window()) return;
  Quitter();
}

void TChampsSaisieLigne::SurEntree() {
  if (AutoSelect) selectAll();
  ihm::ControleQt<QLineEdit>::SurEntree();
}

TChampsSaisieSimple::TChampsSaisieSimple(QWidget* Parent, bool AvecBord) : TChampsSaisieLigne(Parent) {
  if (AvecBord) setFrame(true);
}

TChampsSaisieNumerique::TChampsSaisieNumerique(QWidget* Parent, int Type, const std::string& Masque,
                                               bool Negatif)
    : TChampsSaisieLigne(Parent), AvecNegatif(Negatif), TypeDonnee(Type) {
  const bool TypeDecimal = Type >= nftReal && Type <= nftSingle;
  FDecimal = TypeDecimal || Masque.find('.') != std::string::npos;
  if (!Masque.empty()) SetMaxLength(static_cast<int>(Masque.size()) + (Negatif ? 1 : 0));
}

TChampsSaisieNumerique::~TChampsSaisieNumerique() { delete FSpinner; }

void TChampsSaisieNumerique::CreerSpinner() {
  if (FSpinner) return;
  FSpinner = new QWidget(parentWidget());
  FSpinner->hide();
  auto* Haut = new QToolButton(FSpinner);
  auto* Bas = new QToolButton(FSpinner);
  Haut->setObjectName(QStringLiteral("SpinnerHaut"));
  Bas->setObjectName(QStringLiteral("SpinnerBas"));
  Haut->setArrowType(Qt::UpArrow);
  Bas->setArrowType(Qt::DownArrow);
  Haut->setFocusPolicy(Qt::NoFocus);
  Bas->setFocusPolicy(Qt::NoFocus);
  QObject::connect(Haut, &QToolButton::clicked, this, [this] { ihm::Proteger(this, [this] { Incrementer(1); }); });
  QObject::connect(Bas, &QToolButton::clicked, this, [this] { ihm::Proteger(this, [this] { Incrementer(-1); }); });
}

void TChampsSaisieNumerique::Incrementer(int Pas) {
  const char Sep = ParametresFrancais().SeparateurDecimal;
  double V = 0;
  if (!TryStrToFloat(Text(), V, Sep)) V = 0;
  V += Pas;
  if (V < 0 && !AvecNegatif) V = 0;
  QString T = QString::number(V, 'g', 15);
  T.replace(u'.', QChar(Sep));
  if (maxLength() > 0 && T.size() > maxLength()) return;
  setText(T);
}

void TChampsSaisieNumerique::PlacerSpinner() {
  if (!FSpinner || !isVisible()) return;
  const int H = height();
  SetWidth(std::max(1, width() - ((H - 1) / 2 + 1)));
  const int L = H / 2 - 1;
  FSpinner->setGeometry(x() + width(), y() - 1, std::max(1, L), H + 2);
  const auto Boutons = FSpinner->findChildren<QToolButton*>();
  if (Boutons.size() == 2) {
    Boutons[0]->setGeometry(0, 0, FSpinner->width(), FSpinner->height() / 2);
    Boutons[1]->setGeometry(0, FSpinner->height() / 2, FSpinner->width(), FSpinner->height() - FSpinner->height() / 2);
  }
  FSpinner->show();
}

void TChampsSaisieNumerique::KeyPress(char16_t& Key) {
  TChampsSaisieLigne::KeyPress(Key);
  if (!Key) return;
  if (Key == u'-') {
    if (!AvecNegatif) Key = 0;
    return;
  }
  if (Key == u'.' || Key == u',') {
    Key = FDecimal ? static_cast<char16_t>(ParametresFrancais().SeparateurDecimal) : 0;
    return;
  }
  // Digits and the editing keys reach the field; letters never do.
  if (Key >= 0x20 && !(Key >= u'0' && Key <= u'9')) Key = 0;
}

TChampsSaisieImage::TChampsSaisieImage(QWidget* Parent) : TChampsSaisieLigne(Parent) {}

void TChampsSaisieImage::SurSortie() {
  // Leaving a picture field for another control cancels it.
  if (EtatSaisie == 0) EtatSaisie |= esAnnulee;
  Quitter();
  ihm::Controle::SurSortie();
}

// -- Memo

TChampsSaisieTexte::TChampsSaisieTexte(QWidget* Parent) : ihm::ControleQt<QPlainTextEdit>(Parent) {
  hide();
  EtatSaisie = 0;
  setFrameShape(QFrame::Box);
  setTabChangesFocus(true);
  setContextMenuPolicy(Qt::NoContextMenu);
  QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
    // The length limit holds whatever brought the text (typing or paste).
    if (LongueurMax > 0 && toPlainText().size() > LongueurMax) {
      QString T = toPlainText().left(LongueurMax);
      const QSignalBlocker Silence(this);
      setPlainText(T);
      moveCursor(QTextCursor::End);
    }
  });
}

std::string TChampsSaisieTexte::Text() const {
  QString T = toPlainText();
  T.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return T.toStdString();
}

void TChampsSaisieTexte::SetText(const std::string& T) { setPlainText(saisies_detail::VersMemo(T)); }

bool TChampsSaisieTexte::SurToucheDialogue(ihm::Word& Key, ihm::TShiftState Shift) {
  if (Key == ihm::VK_ESCAPE) {
    EtatSaisie |= esAnnulee;
    Key = 0;
    return true;
  }
  if (Key == ihm::VK_TAB) {
    TypeToucheDeValidation Jetable = tvAucune;
    const TFinSaisieFunc Fin = FinSaisie ? FinSaisie : &FinSurRetour;
    return Fin(Key, Shift, false, false, Jetable);
  }
  // Enter belongs to the memo, never to the form's default button.
  return Key == ihm::VK_RETURN && WantReturns;
}

bool FinSaisieMultiligne(const QTextCursor& Curseur, TFinSaisieFunc FinSaisie, ihm::Word Touche,
                         ihm::TShiftState Shift, TypeToucheDeValidation& Validation) {
  const bool Rien = !Curseur.hasSelection();
  const TFinSaisieFunc Fin = FinSaisie ? FinSaisie : &FinSurRetour;
  return Fin(Touche, Shift, Rien && Curseur.position() == 0, Rien && Curseur.atEnd(), Validation);
}

void TChampsSaisieTexte::KeyDown(ihm::Word& Key, ihm::TShiftState Shift) {
  FMaj = Shift & ihm::ssShift;
  if (Key == ihm::VK_ESCAPE) {
    EtatSaisie |= esAnnulee;
    Key = 0;
    return;
  }
  if (FinSaisieMultiligne(textCursor(), FinSaisie, Key, Shift, Validation)) {
    if (Obligatoire && Vide()) return;
    EtatSaisie |= esValidee | esTerminee;
    Key = 0;
    return;
  }
  ihm::ControleQt<QPlainTextEdit>::KeyDown(Key, Shift);
}

void TChampsSaisieTexte::KeyPress(char16_t& Key) {
  ihm::ControleQt<QPlainTextEdit>::KeyPress(Key);
  if (Key == 0x1B) {
    EtatSaisie |= esAnnulee;
    Key = 0;
    return;
  }
  if (Key == u'\r') {
    if (EntreeValide && !(FMaj && WantReturns)) {
      if (!(Obligatoire && Vide())) EtatSaisie |= esValidee;
      Key = 0;
      return;
    }
    if (WantReturns) {
      // Shift+Enter makes a plain new line.
      insertPlainText(QStringLiteral("\n"));
      Key = 0;
    }
    return;
  }
  if (LongueurMax > 0 && Key >= 0x20 && toPlainText().size() - textCursor().selectedText().size() >= LongueurMax)
    Key = 0;
}

void TChampsSaisieTexte::SurSortie() {
  if (EtatSaisie == 0) {
    if (!Vide() || (ValiderEnSortant && !Obligatoire))
      EtatSaisie |= esValidee | esQuittee;
    else
      EtatSaisie |= esAnnulee;
  } else if ((EtatSaisie & esQuittee) && Obligatoire && Vide()) {
    EtatSaisie = esAnnulee;
  }
  ihm::ControleQt<QPlainTextEdit>::SurSortie();
}

void TChampsSaisieTexte::SurPerteFocus(int Raison) {
  if (Raison == Qt::PopupFocusReason) return;
  // A move to another control of the same form is the exit, which the
  // platform reports before the loss of the focus: let it decide.
  QWidget* Nouveau = QApplication::focusWidget();
  if (Raison != Qt::ActiveWindowFocusReason && Nouveau && Nouveau->window() == window()) return;
  if (EtatSaisie == 0) {
    if (!ValiderEnSortant || (Obligatoire && Vide()))
      EtatSaisie |= esAnnulee;
    else
      EtatSaisie |= esValidee | esQuittee;
  } else if ((EtatSaisie & esQuittee) && Obligatoire && Vide()) {
    EtatSaisie = esAnnulee;
  }
}

// -- Date picker

TChampsSaisieDate::TChampsSaisieDate(QWidget* Parent) : ihm::ControleQt<QDateEdit>(Parent) {
  hide();
  EtatSaisie = 0;
  setFrame(false);
  setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  setCalendarPopup(false);
}

TDateTime TChampsSaisieDate::Date() const {
  if (FVide) return 0;
  return static_cast<TDateTime>(saisies_detail::OrigineDates.daysTo(date()));
}

void TChampsSaisieDate::SetDate(TDateTime D) {
  FVide = D == 0;
  if (!FVide) setDate(saisies_detail::OrigineDates.addDays(static_cast<qint64>(std::floor(D))));
}

void TChampsSaisieDate::SetDateMin(TDateTime D) {
  setMinimumDate(saisies_detail::OrigineDates.addDays(static_cast<qint64>(std::floor(D))));
}

void TChampsSaisieDate::SetDateMax(TDateTime D) {
  setMaximumDate(saisies_detail::OrigineDates.addDays(static_cast<qint64>(std::floor(D))));
}

void TChampsSaisieDate::SetAvecCalendrier(bool A) {
  setCalendarPopup(A);
  if (A && calendarWidget()) {
    // Choosing a day validates at once.
    QObject::connect(calendarWidget(), &QCalendarWidget::clicked, this,
                     [this] { ihm::Proteger(this, [this] { FermetureCalendrier(); }); });
    QObject::connect(calendarWidget(), &QCalendarWidget::activated, this,
                     [this] { ihm::Proteger(this, [this] { FermetureCalendrier(); }); });
  }
}

QWidget* TChampsSaisieDate::Calendrier() const {
  QCalendarWidget* C = calendarPopup() ? calendarWidget() : nullptr;
  return C && C->window()->isVisible() ? C->window() : nullptr;
}

void TChampsSaisieDate::FermetureCalendrier() {
  FVide = false;
  EtatSaisie &= ~TypeEtatSaisie(esValidee | esAnnulee);
  EtatSaisie |= esValidee;
  Validation = tvRetour;
}

bool TChampsSaisieDate::SurToucheDialogue(ihm::Word& Key, ihm::TShiftState Shift) {
  if (Key == ihm::VK_ESCAPE) {
    EtatSaisie |= esAnnulee;
    Key = 0;
    return true;
  }
  if (Key == ihm::VK_DELETE) {
    if (!Obligatoire) {
      FVide = true;
      EtatSaisie |= esValidee;
      Validation = tvRetour;
    }
    Key = 0;
    return true;
  }
  if (Key == ihm::VK_TAB) {
    TypeToucheDeValidation Jetable = tvAucune;
    const TFinSaisieFunc Fin = FinSaisie ? FinSaisie : &FinSurRetour;
    return Fin(Key, Shift, false, false, Jetable);
  }
  return ihm::ControleQt<QDateEdit>::SurToucheDialogue(Key, Shift);
}

void TChampsSaisieDate::KeyDown(ihm::Word& Key, ihm::TShiftState Shift) {
  if (Key == ihm::VK_ESCAPE) {
    EtatSaisie |= esAnnulee;
    Key = 0;
    return;
  }
  const TFinSaisieFunc Fin = FinSaisie ? FinSaisie : &FinSurRetour;
  if (Fin(Key, Shift, false, false, Validation)) {
    EtatSaisie |= esValidee | esTerminee;
    Key = 0;
    return;
  }
  ihm::ControleQt<QDateEdit>::KeyDown(Key, Shift);
}

void TChampsSaisieDate::KeyPress(char16_t& Key) {
  ihm::ControleQt<QDateEdit>::KeyPress(Key);
  if (Key == 0x1B) {
    EtatSaisie |= esAnnulee;
    Key = 0;
  } else if (Key == u'\r') {
    EtatSaisie |= esValidee;
    Key = 0;
  }
}

void TChampsSaisieDate::Quitter() {
  if (EtatSaisie == 0)
    EtatSaisie |= esValidee | esTerminee | esQuittee;
}

void TChampsSaisieDate::SurSortie() {
  Quitter();
  ihm::ControleQt<QDateEdit>::SurSortie();
}

void TChampsSaisieDate::SurPerteFocus(int Raison) {
  // The drop-down calendar takes the focus while it is open.
  if (Raison == Qt::PopupFocusReason || Calendrier()) return;
  Quitter();
}

// ---- End-of-entry procedures

bool FinSurRetour(ihm::Word Touche, ihm::TShiftState, bool, bool, TypeToucheDeValidation& Validation) {
  if (Touche != ihm::VK_RETURN) return false;
  Validation = tvRetour;
  return true;
}

bool FinSurTabulation(ihm::Word Touche, ihm::TShiftState, bool, bool, TypeToucheDeValidation& Validation) {
  if (Touche != ihm::VK_TAB) return false;
  Validation = tvTabulationAvant;
  return true;
}

bool FinSurRetourOuTabulation(ihm::Word Touche, ihm::TShiftState Shift, bool AuDebut, bool AFin,
                              TypeToucheDeValidation& Validation) {
  return FinSurRetour(Touche, Shift, AuDebut, AFin, Validation) ||
         FinSurTabulation(Touche, Shift, AuDebut, AFin, Validation);
}

bool FinSurDeplacement(ihm::Word Touche, ihm::TShiftState Shift, bool AuDebut, bool AFin,
                       TypeToucheDeValidation& Validation) {
  using namespace ihm;
  const bool Maj = Shift & ssShift;
  const bool Ctrl = Shift & ssCtrl;
  TypeToucheDeValidation V = tvAucune;
  switch (Touche) {
    case VK_TAB: V = Maj ? tvTabulationArriere : tvTabulationAvant; break;
    case VK_RETURN:
      if (Maj) return false;
      V = tvRetour;
      break;
    case VK_PRIOR: V = tvPageHaut; break;
    case VK_NEXT: V = tvPageBas; break;
    case VK_END:
      if (!Ctrl) return false;
      V = tvFin;
      break;
    case VK_HOME:
      if (!Ctrl) return false;
      V = tvDebut;
      break;
    case VK_LEFT:
      if (!Ctrl && !AuDebut) return false;
      V = tvFlecheGauche;
      break;
    case VK_UP:
      if (Maj) return false;
      V = tvFlecheHaut;
      break;
    case VK_RIGHT:
      if (!Ctrl && !AFin) return false;
      V = tvFlecheDroite;
      break;
    case VK_DOWN:
      if (Maj) return false;
      V = tvFlecheBas;
      break;
    default: return false;
  }
  Validation = V;
  return true;
}

// ---- Module routines

TTestSaisieEnCours DefinirTestSaisieEnCours(TTestSaisieEnCours Test) {
  const TTestSaisieEnCours Precedent = saisies_detail::TestInstalle();
  saisies_detail::TestInstalle() = Test;
  return Precedent;
}

TServicesSaisies DefinirServicesSaisies(const TServicesSaisies& Services) {
  TServicesSaisies Avant = saisies_detail::Services();
  saisies_detail::Services() = Services;
  return Avant;
}

bool TestSaisieEnCours() {
  const auto& S = saisies_detail::Services();
  return S.TestSaisieEnCours ? S.TestSaisieEnCours() : false;
}

bool TerminerChampSaisieOuvert() {
  const auto& S = saisies_detail::Services();
  return S.TerminerChampOuvert ? S.TerminerChampOuvert() : false;
}

bool TerminerSaisieEnCours(bool Annuler) {
  const auto& S = saisies_detail::Services();
  return S.TerminerSaisieEnCours ? S.TerminerSaisieEnCours(Annuler) : false;
}

void InstallerServicesSaisies() {
  TServicesSaisies S;
  S.TestSaisieEnCours = [] {
    const TTestSaisieEnCours T = saisies_detail::TestInstalle();
    return T && T();
  };
  S.TerminerChampOuvert = &saisies_detail::TerminerChampOuvertDesChamps;
  S.TerminerSaisieEnCours = &saisies_detail::TerminerSaisieOuverte;
  saisies_detail::Services() = S;
}

bool SaisieEnCours() {
  using saisies_detail::ChampVisible;
  return ChampVisible(ChampsSaisieSimple) || ChampVisible(ChampsSaisieTexte) || ChampVisible(ChampsSaisieNumerique) ||
         ChampVisible(ChampsSaisieImage) || ChampVisible(ChampsSaisieDate) || SaisieDureeEnCours() ||
         SaisieSpecifiqueEnCours;
}

namespace {
namespace saisies_detail {

// The list ends the simple, numeric or picture field open on it when the
// user clicks elsewhere in it.
bool TerminerChampOuvertDesChamps() {
  TChampsSaisieLigne* Ouvert = nullptr;
  if (ChampVisible(ChampsSaisieSimple))
    Ouvert = ChampsSaisieSimple;
  else if (ChampVisible(ChampsSaisieNumerique))
    Ouvert = ChampsSaisieNumerique;
  else if (ChampVisible(ChampsSaisieImage))
    Ouvert = ChampsSaisieImage;
  if (!Ouvert) return false;
  Ouvert->Terminer(true);
  return true;
}

bool TerminerSaisieOuverte(bool Annuler) {
  const TTestSaisieEnCours Test = TestInstalle();
  if (!Test || !Test()) return false;
  EtatSaisie |= esValidee;
  if (Annuler) {
    EtatSaisie |= esAnnulee;
    // An open calendar closes as it would on Escape.
    if (ChampsSaisieDate && ChampsSaisieDate->isVisible())
      if (QWidget* C = ChampsSaisieDate->Calendrier()) C->hide();
  } else
    EtatSaisie |= esTerminee | esQuittee;
  return true;
}

}  // namespace saisies_detail
}  // namespace

bool SaisieTexteListe(TTmxCustomAbstractList* Liste, int, int Colonne, int Ligne, int LongueurMax,
                      bool AutoSelection, bool Obligatoire, TFinSaisieFunc FinSaisie,
                      TypeToucheDeValidation& Validation, std::string& Texte) {
  return saisies_detail::SaisieLigneListe(Liste, Colonne, Ligne, LongueurMax, AutoSelection, Obligatoire, false,
                                          FinSaisie, Validation, Texte);
}

bool SaisieMotDePasseListe(TTmxCustomAbstractList* Liste, int, int Colonne, int Ligne, int LongueurMax,
                           bool Obligatoire, TFinSaisieFunc FinSaisie, TypeToucheDeValidation& Validation,
                           std::string& Texte) {
  return saisies_detail::SaisieLigneListe(Liste, Colonne, Ligne, LongueurMax, false, Obligatoire, true, FinSaisie,
                                          Validation, Texte);
}

bool SaisieTexte(QWidget* Parent, int, const ihm::TRect& Rect, int LongueurMax, bool AutoSelection,
                 bool Obligatoire, bool AvecBord, TFinSaisieFunc FinSaisie, TypeToucheDeValidation& Validation,
                 std::string& Texte) {
  using namespace saisies_detail;
  InstallerServicesSaisies();
  if (TerminerSaisieEnCours(false)) return false;
  TChampOuvert<TChampsSaisieSimple> Champ(ChampsSaisieSimple, new TChampsSaisieSimple(Parent, AvecBord));
  if (Parent) Champ->setFont(Parent->font());
  Champ->SetMaxLength(LongueurMax);
  Champ->SetText(Texte);
  Champ->setCursorPosition(0);
  Champ->AutoSelect = AutoSelection;
  Champ->Obligatoire = Obligatoire;
  Champ->FinSaisie = FinSaisie ? FinSaisie : &FinSurRetour;
  if (!ExecuterChamp(Champ.get(), Rect, true)) return false;
  Validation = Champ->Validation;
  if (!EtatValide(EtatSaisie)) return false;
  Texte = Champ->Text();
  return true;
}

bool SaisieNumerique(QWidget* Parent, int TypeDonnee, const ihm::TRect& Rect, const std::string& Masque, bool AvecSpinner,
                     bool AutoSelection, bool Obligatoire, TFinSaisieFunc FinSaisie,
                     TypeToucheDeValidation& Validation, std::string& Texte, bool AvecNegatif) {
  using namespace saisies_detail;
  InstallerServicesSaisies();
  if (TerminerSaisieEnCours(false)) return false;
  TChampOuvert<TChampsSaisieNumerique> Champ(
      ChampsSaisieNumerique, new TChampsSaisieNumerique(Parent, TypeDonnee, Masque, AvecNegatif));
  if (Parent) Champ->setFont(Parent->font());
  Champ->AutoSelect = AutoSelection;
  Champ->SetText(Texte);
  Champ->Obligatoire = Obligatoire;
  Champ->FinSaisie = FinSaisie ? FinSaisie : &FinSurRetour;
  TChampsSaisieNumerique* C = Champ.get();
  if (AvecSpinner) C->CreerSpinner();
  const bool Present = ExecuterChamp(C, Rect, true, [C] {
    C->PlacerSpinner();
    C->selectAll();
  });
  if (C->Spinner()) C->Spinner()->hide();
  if (!Present) return false;
  Validation = Champ->Validation;
  if (!EtatValide(EtatSaisie)) return false;
  QString T = Champ->text();
  if (const auto I = T.indexOf(u','); I >= 0) T[I] = QChar(ParametresFrancais().SeparateurDecimal);
  Texte = T.toStdString();
  return true;
}

bool SaisieMemoListe(TTmxCustomAbstractList* Liste, int Colonne, int Ligne, int LongueurMax, bool Obligatoire,
                     bool ValiderEnSortant, bool HauteurCellule, TFinSaisieFunc FinSaisie,
                     TypeToucheDeValidation& Validation, std::string& Texte) {
  using namespace saisies_detail;
  InstallerServicesSaisies();
  TChampOuvert<TChampsSaisieTexte> Champ(ChampsSaisieTexte, new TChampsSaisieTexte(Liste->ZoneClient()));
  QFont Police = ihm::VersQFont(Liste->Font);
  Champ->setFont(Police);
  QPalette Palette = Champ->palette();
  Palette.setColor(QPalette::Text, Qt::black);
  Champ->setPalette(Palette);
  ihm::TRect R = Liste->RectangleCellule(Colonne, Ligne);
  const int Largeur = Liste->ColWidths(Colonne);
  int Hauteur = R.Height();
  if (!HauteurCellule) {
    const QFontMetrics M(Police);
    const double Lignes = Largeur > 0 ? double(LongueurMax) * M.horizontalAdvance(QLatin1Char('w')) / Largeur : 0;
    Hauteur = (M.height() + 2) * (static_cast<int>(std::lround(Lignes)) + 1);
  }
  // The list scrolls down until the memo fits below the cell.
  const int Haut = Liste->FixedRows() > 0 ? Liste->RowHeights(0) + 1 : 0;
  while (Liste->HauteurClient() < R.Top + Hauteur && R.Top > Haut) {
    const int Premiere = Liste->TopRow();
    Liste->SetPremiereLigneVisible(Premiere + 1);
    if (Liste->TopRow() == Premiere) break;
    R.Top -= Liste->RowHeights(Premiere) + 1;
  }
  R.Right = R.Left + Largeur + 1;
  R.Bottom = R.Top + Hauteur;
  Champ->LongueurMax = LongueurMax;
  Champ->SetText(Texte);
  Champ->Obligatoire = Obligatoire;
  Champ->ValiderEnSortant = ValiderEnSortant;
  Champ->FinSaisie = FinSaisie ? FinSaisie : &FinSurRetour;
  bool Present = false;
  {
    TGardeExceptionSaisie Garde;
    PlacerWidget(Champ.get(), R, true);
    Liste->Invalidate();
    EtatSaisie = 0;
    Present = AttendreFinSaisie(Champ.get());
    if (Present) Champ->hide();
  }
  if (!Present) return false;
  Validation = Champ->Validation;
  if (!EtatValide(EtatSaisie)) return false;
  Texte = Champ->Text();
  return true;
}

bool SaisieMemo(QWidget* Parent, const ihm::TRect& Rect, int LongueurMax, bool Obligatoire, bool ValiderEnSortant,
                TFinSaisieFunc FinSaisie, TypeToucheDeValidation& Validation, std::string& Texte,
                bool EntreeValide) {
  using namespace saisies_detail;
  (void)Rect;
  if (TerminerSaisieEnCours(false)) return false;
  TChampOuvert<TChampsSaisieTexte> Champ(ChampsSaisieTexte, new TChampsSaisieTexte(Parent));
  if (Parent) Champ->setFont(Parent->font());
  Champ->setFrameShape(QFrame::NoFrame);
  Champ->SetAlign(ihm::TAlign::alClient);
  Champ->LongueurMax = LongueurMax;
  Champ->SetText(Texte);
  Champ->Obligatoire = Obligatoire;
  Champ->ValiderEnSortant = ValiderEnSortant;
  Champ->EntreeValide = EntreeValide;
  Champ->FinSaisie = FinSaisie ? FinSaisie : &FinSurRetour;
  bool Present = false;
  {
    TGardeExceptionSaisie Garde;
    Champ->show();
    if (auto* C = dynamic_cast<ihm::Controle*>(Parent)) C->Realigner();
    else if (Parent) Champ->setGeometry(Parent->rect());
    Champ->setFocus(Qt::OtherFocusReason);
    EtatSaisie = 0;
    Present = AttendreFinSaisie(Champ.get());
    if (Present) Champ->hide();
  }
  // The field may have gone with its parent meanwhile.
  if (!Present || !Champ.get()) return false;
  Validation = Champ->Validation;
  if (!EtatValide(EtatSaisie)) return false;
  Texte = Champ->Text();
  return true;
}

bool SaisieImage(QWidget* Parent, int, const ihm::TRect& Rect, const std::string& Masque, bool AutoSelection,
                 bool Obligatoire, TFinSaisieFunc FinSaisie, TypeToucheDeValidation& Validation, std::string& Texte) {
  using namespace saisies_detail;
  InstallerServicesSaisies();
  TChampOuvert<TChampsSaisieImage> Champ(ChampsSaisieImage, new TChampsSaisieImage(Parent));
  if (Parent) Champ->setFont(Parent->font());
  Champ->AutoSelect = AutoSelection;
  if (!Masque.empty()) Champ->SetMaxLength(static_cast<int>(QString::fromStdString(Masque).size()));
  Champ->SetText(Texte);
  Champ->end(false);
  Champ->Obligatoire = Obligatoire;
  Champ->FinSaisie = FinSaisie ? FinSaisie : &FinSurRetour;
  if (!ExecuterChamp(Champ.get(), Rect, true)) return false;
  Validation = Champ->Validation;
  if (!EtatValide(EtatSaisie)) return false;
  Texte = Champ->Text();
  return true;
}

bool SaisieDate(QWidget* Parent, const ihm::TRect& Rect, bool Obligatoire, TDateTime DateMin, TDateTime DateMax,
                bool AvecCalendrier, TFinSaisieFunc FinSaisie, TypeToucheDeValidation& Validation, TDateTime& Date) {
  using namespace saisies_detail;
  InstallerServicesSaisies();
  TChampOuvert<TChampsSaisieDate> Champ(ChampsSaisieDate, new TChampsSaisieDate(Parent));
  if (Parent) Champ->setFont(Parent->font());
  if (DateMin > 0) Champ->SetDateMin(DateMin);
  if (DateMax > 0) Champ->SetDateMax(DateMax);
  Champ->SetDate(Date);
  Champ->SetAvecCalendrier(AvecCalendrier);
  Champ->Obligatoire = Obligatoire;
  Champ->FinSaisie = FinSaisie ? FinSaisie : &FinSurRetour;
  // Two pixels left and up, one wider and higher; kept inside a parent that
  // is not a list.
  ihm::TRect R{Rect.Left - 2, Rect.Top - 2, Rect.Right, Rect.Bottom};
  // (the placing takes one pixel off each)
  R.Right = R.Left + Rect.Width() + 2;
  R.Bottom = R.Top + Rect.Height() + 2;
  const bool SurListe = Parent && (dynamic_cast<TTmxCustomAbstractList*>(Parent) ||
                                   dynamic_cast<TTmxCustomAbstractList*>(Parent->parentWidget()));
  if (!SurListe) {
    if (R.Left < 0) {
      R.Right -= R.Left;
      R.Left = 0;
    }
    if (R.Top < 0) {
      R.Bottom -= R.Top;
      R.Top = 0;
    }
  }
  bool Present = false;
  {
    TGardeExceptionSaisie Garde;
    PlacerWidget(Champ.get(), R, true);
    EtatSaisie = 0;
    Present = AttendreFinSaisie(Champ.get());
    if (Present) Champ->hide();
  }
  if (!Present) return false;
  Validation = Champ->Validation;
  if (!EtatValide(EtatSaisie)) return false;
  Date = Champ->Date();
  return true;
}

void InitialiserModuleSaisies() {
  static bool Fait = false;
  if (Fait) return;
  Fait = true;
  TracerModule("Initialisation du module Saisies.");
  saisies_detail::TestInstalle() = &SaisieEnCours;
  InstallerServicesSaisies();
}

}  // namespace grd::controls
