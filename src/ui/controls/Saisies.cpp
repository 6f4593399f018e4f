#include "ui/controls/Saisies.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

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
TTestSaisieEnCours TestSaisieEnCours = &SaisieEnCours;

namespace {
namespace saisies_detail {

bool ChampVisible(const QWidget* W) { return W && W->isVisible(); }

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
  const TTestSaisieEnCours Precedent = TestSaisieEnCours;
  TestSaisieEnCours = Test;
  return Precedent;
}

bool SaisieEnCours() {
  using saisies_detail::ChampVisible;
  return ChampVisible(ChampsSaisieSimple) || ChampVisible(ChampsSaisieNumerique) || SaisieDureeEnCours() ||
         SaisieSpecifiqueEnCours;
}

bool TerminerSaisieEnCours(bool Annuler) {
  if (!TestSaisieEnCours || !TestSaisieEnCours()) return false;
  EtatSaisie |= esValidee;
  if (Annuler)
    EtatSaisie |= esAnnulee;
  else
    EtatSaisie |= esTerminee | esQuittee;
  return true;
}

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

bool SaisieNumerique(QWidget* Parent, int TypeDonnee, const ihm::TRect& Rect, const std::string& Masque, bool,
                     bool AutoSelection, bool Obligatoire, TFinSaisieFunc FinSaisie,
                     TypeToucheDeValidation& Validation, std::string& Texte, bool AvecNegatif) {
  using namespace saisies_detail;
  if (TerminerSaisieEnCours(false)) return false;
  TChampOuvert<TChampsSaisieNumerique> Champ(
      ChampsSaisieNumerique, new TChampsSaisieNumerique(Parent, TypeDonnee, Masque, AvecNegatif));
  if (Parent) Champ->setFont(Parent->font());
  Champ->AutoSelect = AutoSelection;
  Champ->SetText(Texte);
  Champ->Obligatoire = Obligatoire;
  Champ->FinSaisie = FinSaisie ? FinSaisie : &FinSurRetour;
  TChampsSaisieNumerique* C = Champ.get();
  if (!ExecuterChamp(C, Rect, true, [C] { C->selectAll(); })) return false;
  Validation = Champ->Validation;
  if (!EtatValide(EtatSaisie)) return false;
  QString T = Champ->text();
  if (const auto I = T.indexOf(u','); I >= 0) T[I] = QChar(ParametresFrancais().SeparateurDecimal);
  Texte = T.toStdString();
  return true;
}

void InitialiserModuleSaisies() {
  static bool Fait = false;
  if (Fait) return;
  Fait = true;
  TracerModule("Initialisation du module Saisies.");
  TestSaisieEnCours = &SaisieEnCours;
}

}  // namespace grd::controls
