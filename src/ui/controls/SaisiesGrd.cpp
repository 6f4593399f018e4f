#include "ui/controls/SaisiesGrd.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/ParametresRegionaux.h"
#include "ui/controls/ChampsSaisie.h"
#include "ui/controls/DialogueMessage.h"
#include "ui/controls/ListeGrille.h"
#include "ui/ihm/Application.h"
#include "values/Traduction.h"

namespace grd::controls {

TChampsSaisieNoteOuCoefficient* ChampsSaisieNote = nullptr;
TChampsSaisieTexteRichEdit* ChampsSaisieTexteRichEdit = nullptr;

namespace {
namespace saisies_grd_detail {

constexpr char16_t CtrlC = 3, CtrlV = 22, CtrlX = 24, RetourArriere = 8, Echap = 0x1B;

bool EstChiffreNote(char16_t K) { return K >= u'0' && K <= u'9'; }
bool EstSeparateurNote(char16_t K) { return K == u'.' || K == u','; }
bool EstSigne(char16_t K) { return K == u'-' || K == u'+'; }

// The mark codes in the order their keys are tried, and the character of
// the label that selects each.
struct TCodeNote {
  TypeNoteControle Code;
  int Rang;
};
constexpr std::array<TCodeNote, 5> CodesNotes{{
    {0xFFFD, 0},  // "Abs"
    {0xFFFC, 0},  // "Disp"
    {0xFFFB, 0},  // "N.Not"
    {0xFFFA, 0},  // "Inap"
    {0xFFF9, 2},  // "N.Rdu"
}};

QString LibelleCode(TypeNoteControle Code) {
  return QString::fromStdString(ConversionsNotes().NoteEnChaine(Code, false, false));
}

TTestSaisieEnCours& TestPrecedent() {
  static TTestSaisieEnCours T = nullptr;
  return T;
}

bool& ModuleInstalle() {
  static bool I = false;
  return I;
}

bool Visible(const QWidget* W) { return W && W->isVisible(); }

// Sets a module variable while a routine runs and clears it on every way out.
class TDrapeauSaisie {
 public:
  TDrapeauSaisie() { SaisieSpecifiqueEnCours = true; }
  ~TDrapeauSaisie() { SaisieSpecifiqueEnCours = false; }
  TDrapeauSaisie(const TDrapeauSaisie&) = delete;
  TDrapeauSaisie& operator=(const TDrapeauSaisie&) = delete;
};

// The field of a routine, pointed at by its module variable while the
// routine runs, freed on every way out.
template <class T>
class TChampGrd {
 public:
  TChampGrd(T*& Variable, T* Champ) : FVariable(Variable), FChamp(Champ) { FVariable = Champ; }
  ~TChampGrd() {
    if (FVariable == FChamp.data()) FVariable = nullptr;
    delete FChamp.data();
  }
  TChampGrd(const TChampGrd&) = delete;
  TChampGrd& operator=(const TChampGrd&) = delete;
  T* operator->() const { return FChamp.data(); }
  T* get() const { return FChamp.data(); }

 private:
  T*& FVariable;
  QPointer<T> FChamp;
};

std::string FormatBorne(double V) { return FormatFloat("0.00", V); }

// The mark, coefficient and scale routines.
struct TParametresNote {
  bool ModeCoefficient = false;
  double Min = 0, Max = 0;
  int Decimales = 2;
  bool ValiderEnSortant = true;
  std::string Texte;
};

bool ExecuterSaisieNote(QWidget* Parent, const ihm::TRect& Rect, bool AutoSelection, int Bordure,
                        const TParametresNote& P, TFinSaisieFunc FinSaisie, TypeToucheDeValidation& Validation,
                        const std::function<void(const std::string&)>& Convertir) {
  InitialiserModuleSaisiesGrd();
  if (ChampsSaisieNote) return false;
  TDrapeauSaisie Drapeau;
  TChampGrd<TChampsSaisieNoteOuCoefficient> Champ(
      ChampsSaisieNote,
      new TChampsSaisieNoteOuCoefficient(Parent, Bordure, P.ModeCoefficient, P.Min, P.Max, P.Decimales));
  if (Parent) Champ->setFont(Parent->font());
  Champ->resize(Rect.Width(), Rect.Height());
  Champ->ValiderEnSortant = P.ValiderEnSortant;
  Champ->SetText(P.Texte);
  Champ->AutoSelect = AutoSelection;
  TChampsSaisieNoteOuCoefficient* C = Champ.get();
  Champ->OnInvalidEntry = [C](QObject*) { C->SignalerHorsBornes(); };
  Champ->FinSaisie = FinSaisie ? FinSaisie : &FinSurRetour;
  bool Present = false;
  {
    TGardeExceptionSaisie Garde;
    Champ->Afficher(Rect);
    Champ->show();
    EtatSaisie = 0;
    Present = AttendreFinSaisie(Champ.get());
    if (Present) Champ->hide();
  }
  if (!Present || !Champ.get()) return false;
  Validation = Champ->Validation;
  if (!(EtatSaisie & esValidee) || (EtatSaisie & (esAnnulee | esErreur))) return false;
  try {
    Convertir(Champ->Text());
  } catch (...) {
    EtatSaisie |= esErreur;
    if (ihm::Application::Existe()) ihm::App().TraiterException(Champ.get(), std::current_exception());
    return false;
  }
  return true;
}

// Lines as the program stores them (CR LF) and as the document holds them.
QString VersDocument(const std::string& T) {
  QString Q = QString::fromStdString(T);
  Q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return Q;
}

// The rich-text field's geometry over a list: the cell's width, and either
// the cell's height or room for LongueurMax characters.
int HauteurRichEdit(const QFont& Police, int LongueurMax, int Largeur, int Retrait, int HauteurCellule,
                    bool AHauteurCellule) {
  if (AHauteurCellule) return HauteurCellule;
  const QFontMetrics M(Police);
  const double Lignes =
      Largeur > 0 ? double(LongueurMax) * (M.horizontalAdvance(QLatin1Char('w')) - Retrait) / Largeur : 0;
  // A half goes to the even integer.
  return (M.height() + 2) * (static_cast<int>(std::nearbyint(Lignes)) + 1);
}

void PreparerRichEdit(TChampsSaisieTexteRichEdit* Champ, int LongueurMax, const std::string& Texte,
                      bool Obligatoire, bool ValiderEnSortant, TFinSaisieFunc FinSaisie, ICorrecteur* Correcteur) {
  Champ->LongueurMax = LongueurMax;
  Champ->SetText(Texte);
  Champ->Obligatoire = Obligatoire;
  Champ->ValiderEnSortant = ValiderEnSortant;
  if (Correcteur && DroitSelonProfilProfesseur() && CorrectionPendantSaisie()) Champ->SetCorrecteur(Correcteur);
  Champ->FinSaisie = FinSaisie ? FinSaisie : &FinSurRetour;
}

// Runs the loop of a rich-text field already placed; true when validated.
bool AttendreRichEdit(TChampGrd<TChampsSaisieTexteRichEdit>& Champ, TypeToucheDeValidation& Validation,
                      std::string& Texte, const std::function<void()>& Placer) {
  bool Present = false;
  {
    TGardeExceptionSaisie Garde;
    Placer();
    EtatSaisie = 0;
    Present = AttendreFinSaisie(Champ.get());
    if (Present && Champ.get()) Champ->hide();
  }
  if (!Present || !Champ.get()) return false;
  Validation = Champ->Validation;
  if (!EtatValide(EtatSaisie)) return false;
  Texte = Champ->Text();
  return true;
}

void PlacerRichEdit(QWidget* W, const ihm::TRect& R) {
  if (auto* C = dynamic_cast<ihm::Controle*>(W)) C->SetBounds(R.Left, R.Top, R.Width() - 1, R.Height() - 1);
  W->show();
  W->update();
  W->setFocus(Qt::OtherFocusReason);
}

void MontrerMessageSaisie(const std::string& Texte) { DialogueMessage(true, Texte, "", tiDefaut, bmOk); }

std::string MotService(Integer Service) {
  return TraduireCle(EstServiceControle(Service) ? "GrdSaisieService" : "GrdSaisieSousService");
}

void MessageDevoir(Integer Service, const char* Fin) {
  MontrerMessageSaisie(TraduireCle("GrdSaisieCe") + " " + MotService(Service) + " " +
                       TraduireCle("GrdSaisieDevoirNote") + " " + TraduireCle(Fin));
}

}  // namespace saisies_grd_detail
}  // namespace

// ---- The mark field

TChampsSaisieNoteOuCoefficient::TChampsSaisieNoteOuCoefficient(QWidget* Parent, int Bordure, bool AModeCoefficient,
                                                               double Min, double Max, int Decimales)
    : TTmxEdit(Parent) {
  hide();
  EtatSaisie = 0;
  SetBordure(Bordure > 0);
  SetDecimals(Decimales);
  ModeCoefficient = AModeCoefficient;
  SetMinValue(Min);
  SetMaxValue(Max);
  ValiderEnSortant = false;
  SetMaxLength(Min >= 0 ? 5 : 6);
  SetTabStop(false);
}

std::string TChampsSaisieNoteOuCoefficient::ZeroFormate() const { return FormatFloat(Masque(), 0); }

bool TChampsSaisieNoteOuCoefficient::EstLibelleCode() const {
  const QString T = text();
  if (T.isEmpty()) return false;
  for (const auto& C : saisies_grd_detail::CodesNotes)
    if (T == saisies_grd_detail::LibelleCode(C.Code)) return true;
  return false;
}

void TChampsSaisieNoteOuCoefficient::Remplacer(const QString& T) {
  setText(T);
  setCursorPosition(0);
}

void TChampsSaisieNoteOuCoefficient::SignalerHorsBornes() {
  if (EtatSaisie & esErreur) return;
  EtatSaisie |= esErreur;
  saisies_grd_detail::MontrerMessageSaisie(TraduireCle("GrdSaisieLaValeurDoit") + "  " +
                                           saisies_grd_detail::FormatBorne(MinValue()) + " " +
                                           TraduireCle("GrdSaisieet") + " " +
                                           saisies_grd_detail::FormatBorne(MaxValue()) + ".");
}

void TChampsSaisieNoteOuCoefficient::VerifierSortie() {
  // An empty mark or a code has no range.
  if (!ModeCoefficient && (text().isEmpty() || EstLibelleCode())) return;
  TTmxEdit::VerifierSortie();
}

bool TChampsSaisieNoteOuCoefficient::SurToucheDialogue(ihm::Word& Key, ihm::TShiftState Shift) {
  // Enter and Escape end the entry, never press a button of the form.
  if (Key == ihm::VK_RETURN || Key == ihm::VK_ESCAPE) return true;
  return TTmxEdit::SurToucheDialogue(Key, Shift);
}

void TChampsSaisieNoteOuCoefficient::KeyDown(ihm::Word& Key, ihm::TShiftState Shift) {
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
    EtatSaisie |= esValidee | esTerminee;
    Key = 0;
    Sortir();
    return;
  }
  if (!ModeCoefficient && !ReadOnly() && (Key == ihm::VK_DELETE || Key == ihm::VK_BACK)) {
    const QString T = text();
    const QString Zero = QString::fromStdString(ConversionsNotes().NoteEnChaine(0, false, false));
    if (T == Zero || T == QString::fromStdString(ZeroFormate()) || EstLibelleCode() ||
        T == QStringLiteral("100,0") || T == QStringLiteral("100.0")) {
      Remplacer(QString());
      Key = 0;
      return;
    }
  }
  TTmxEdit::KeyDown(Key, Shift);
}

void TChampsSaisieNoteOuCoefficient::KeyPress(char16_t& Key) {
  using namespace saisies_grd_detail;
  ihm::Controle::KeyPress(Key);
  if (Key == Echap) {
    EtatSaisie |= esAnnulee;
    Key = 0;
  } else if (Key == u'\t' || Key == u'\r') {
    EtatSaisie |= esValidee | esTerminee;
    Key = 0;
  }
  if (ReadOnly() || !Key || Key == CtrlC || Key == CtrlV || Key == CtrlX) return;
  if (!ModeCoefficient) {
    const QChar Tape = QChar(Key).toLower();
    for (const auto& C : CodesNotes) {
      const QString L = LibelleCode(C.Code);
      if (C.Rang < L.size() && L[C.Rang].toLower() == Tape) {
        Remplacer(L);
        Key = 0;
        return;
      }
    }
    if (EstLibelleCode()) Remplacer(QString::fromStdString(ZeroFormate()));
    if (Key == u' ') {
      Remplacer(QString());
      Key = 0;
      return;
    }
    if (text().isEmpty() && Key != RetourArriere) Remplacer(QString::fromStdString(ZeroFormate()));
    if (MaxValue() == 100 && (text() == QStringLiteral("10,00") || text() == QStringLiteral("10.00")) &&
        SelStart() == 2 && Key == u'0') {
      // 100.00 shows with one decimal.
      setText(QStringLiteral("100") + QChar(text()[2]) + QStringLiteral("0"));
      Key = 0;
      return;
    }
  }
  const int D = Decimals();
  if (EstSeparateurNote(Key))
    SetSelLength(0);
  else if (Key != RetourArriere && !(EstSigne(Key) && MinValue() < 0))
    // Backspace removes a selection by itself below (and only it).
    SupprimerSelection();
  if (!EstChiffreNote(Key) && !EstSeparateurNote(Key) && !EstSigne(Key) && Key != RetourArriere) {
    Key = 0;
    return;
  }
  if ((EstSeparateurNote(Key) && D == 0) || (EstSigne(Key) && MinValue() >= 0)) {
    Key = 0;
    return;
  }
  QString T = text();
  const int L = static_cast<int>(T.size());
  const int P = SelStart();
  if (P == L && D > 0 && Key != RetourArriere && !EstSeparateurNote(Key)) {
    Key = 0;
    return;
  }
  if (EstSeparateurNote(Key)) {
    SetSelStart(L - D);
    Key = 0;
    return;
  }
  if (Key == RetourArriere) {
    if (SelLength() > 0)
      SupprimerSelection();
    else
      EffacerCaractere(ihm::VK_BACK);
    Key = 0;
    return;
  }
  if (EstSigne(Key)) {
    QChar Signe = u'+';
    if (!T.isEmpty() && (T[0] == u'-' || T[0] == u'+')) {
      Signe = T[0];
      T.remove(0, 1);
    }
    if (Key == u'+')
      Signe = u'+';
    else
      Signe = Signe == u'-' ? u'+' : u'-';
    if (Signe == u'+') {
      setText(T);
      SetSelStart(0);
    } else {
      setText(u'-' + T);
      SetSelStart(1);
    }
    Key = 0;
    return;
  }
  // A digit: overtype where the shape is fixed, insert just before the
  // separator where the whole part grows.
  if (P <= 1 && T.startsWith(u'0')) {
    setSelection(0, 1);
    return;
  }
  if (D > 0 && (P >= L - D || P < L - D - 1)) setSelection(P, 1);
}

void TChampsSaisieNoteOuCoefficient::Sortir() {
  // One exit per entry: the hiding of the field after the loop is no exit.
  if (FSortie) return;
  FSortie = true;
  if (EtatSaisie == 0) {
    if (text().isEmpty() && !ValiderEnSortant)
      EtatSaisie |= esAnnulee;
    else
      EtatSaisie |= esValidee | esQuittee;
  }
  // A cancelled entry keeps nothing, so its value is not checked.
  if (EtatSaisie & esAnnulee) return;
  if (!ModeCoefficient && (text().isEmpty() || EstLibelleCode())) return;
  VerifierSortie();
  ihm::Controle::SurSortie();
}

void TChampsSaisieNoteOuCoefficient::SurSortie() { Sortir(); }

void TChampsSaisieNoteOuCoefficient::SurPerteFocus(int Raison) {
  if (Raison == Qt::PopupFocusReason) return;
  if (EtatSaisie == 0) EtatSaisie |= ValiderEnSortant ? (esValidee | esQuittee) : esAnnulee;
}

// ---- The rich-text field

TChampsSaisieTexteRichEdit::TChampsSaisieTexteRichEdit(QWidget* Parent) : ihm::ControleQt<QTextEdit>(Parent) {
  hide();
  EtatSaisie = 0;
  setFrameShape(QFrame::Box);
  setAcceptRichText(false);
  setTabChangesFocus(true);
  setContextMenuPolicy(Qt::NoContextMenu);
  QObject::connect(this, &QTextEdit::textChanged, this, [this] {
    // The length limit holds whatever brought the text (typing or paste).
    if (LongueurMax > 0 && document()->characterCount() - 1 > LongueurMax) {
      QTextCursor C(document());
      C.setPosition(LongueurMax);
      C.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      const QSignalBlocker Silence(this);
      C.removeSelectedText();
      moveCursor(QTextCursor::End);
    }
    Verifier();
  });
}

std::string TChampsSaisieTexteRichEdit::Text() const {
  QString T = document()->toRawText();
  for (QChar& C : T)
    if (C == QChar::ParagraphSeparator || C == QChar::LineSeparator) C = u'\n';
  T.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return T.toStdString();
}

void TChampsSaisieTexteRichEdit::SetText(const std::string& T) {
  setPlainText(saisies_grd_detail::VersDocument(T));
}

bool TChampsSaisieTexteRichEdit::Vide() const { return document()->isEmpty(); }

void TChampsSaisieTexteRichEdit::SetCorrecteur(ICorrecteur* C) {
  FCorrecteur = C;
  Verifier();
}

void TChampsSaisieTexteRichEdit::Verifier() {
  QList<QTextEdit::ExtraSelection> Soulignes;
  if (FCorrecteur) {
    const QString T = document()->toRawText();
    int I = 0;
    const int N = static_cast<int>(T.size());
    while (I < N) {
      if (!T[I].isLetter()) {
        ++I;
        continue;
      }
      int J = I;
      while (J < N && (T[J].isLetter() || T[J] == u'-' || T[J] == u'\'')) ++J;
      while (J > I && !T[J - 1].isLetter()) --J;
      if (!FCorrecteur->MotCorrect(T.mid(I, J - I).toStdU16String())) {
        QTextEdit::ExtraSelection S;
        S.cursor = QTextCursor(document());
        S.cursor.setPosition(I);
        S.cursor.setPosition(J, QTextCursor::KeepAnchor);
        S.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        S.format.setUnderlineColor(Qt::red);
        Soulignes.append(S);
      }
      I = std::max(J, I + 1);
    }
  }
  setExtraSelections(Soulignes);
}

std::vector<std::u16string> TChampsSaisieTexteRichEdit::MotsSoulignes() const {
  std::vector<std::u16string> Mots;
  for (const auto& S : extraSelections()) Mots.push_back(S.cursor.selectedText().toStdU16String());
  return Mots;
}

bool TChampsSaisieTexteRichEdit::SurToucheDialogue(ihm::Word& Key, ihm::TShiftState Shift) {
  if (Key == ihm::VK_ESCAPE) {
    // Handled here, so that a cancel button of the form does not react.
    EtatSaisie |= esAnnulee;
    Key = 0;
    return true;
  }
  if (Key == ihm::VK_TAB) {
    TypeToucheDeValidation Jetable = tvAucune;
    const TFinSaisieFunc Fin = FinSaisie ? FinSaisie : &FinSurRetour;
    return Fin(Key, Shift, false, false, Jetable);
  }
  return Key == ihm::VK_RETURN;
}

void TChampsSaisieTexteRichEdit::KeyDown(ihm::Word& Key, ihm::TShiftState Shift) {
  MajusculeEnfoncee = Shift & ihm::ssShift;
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
  ihm::ControleQt<QTextEdit>::KeyDown(Key, Shift);
}

void TChampsSaisieTexteRichEdit::KeyPress(char16_t& Key) {
  ihm::ControleQt<QTextEdit>::KeyPress(Key);
  if (Key == saisies_grd_detail::Echap) {
    EtatSaisie |= esAnnulee;
    Key = 0;
    return;
  }
  if (Key == u'\r') {
    const bool SautDeLigne = MajusculeEnfoncee && WantReturns;
    if (EntreeValide && !SautDeLigne && !(Obligatoire && Vide())) {
      EtatSaisie |= esValidee;
      Key = 0;
      return;
    }
    if (WantReturns) {
      // A plain new paragraph, Shift or not.
      textCursor().insertBlock();
      ensureCursorVisible();
    }
    Key = 0;
    return;
  }
  if (LongueurMax > 0 && Key >= 0x20 &&
      document()->characterCount() - 1 - textCursor().selectedText().size() >= LongueurMax)
    Key = 0;
}

void TChampsSaisieTexteRichEdit::Quitter(bool PerteFocus) {
  if (EtatSaisie == 0) {
    if (ValiderEnSortant && !Obligatoire)
      EtatSaisie |= esValidee | esQuittee;
    else if (PerteFocus && !ValiderEnSortant)
      EtatSaisie |= esAnnulee;
    else if (!Vide())
      EtatSaisie |= esValidee | esQuittee;
    else
      EtatSaisie |= esAnnulee;
  } else if ((EtatSaisie & esQuittee) && Obligatoire && Vide()) {
    EtatSaisie = esAnnulee;
  }
}

void TChampsSaisieTexteRichEdit::SurSortie() { Quitter(false); }

void TChampsSaisieTexteRichEdit::SurPerteFocus(int Raison) {
  if (Raison == Qt::PopupFocusReason) return;
  Quitter(true);
}

// ---- Routines

bool SaisieNote(QWidget* Parent, const ihm::TRect& Rect, bool AutoSelection, int Bordure, TypeNoteControle NoteMin,
                TypeNoteControle NoteMax, TFinSaisieFunc FinSaisie, TypeToucheDeValidation& Validation,
                TypeNoteControle& Note) {
  using namespace saisies_grd_detail;
  if (ChampsSaisieNote) return false;
  const TPortsEvaluation& C = ConversionsNotes();
  TParametresNote P;
  P.Min = C.NoteEnReel(NoteMin);
  P.Max = C.NoteEnReel(NoteMax);
  P.ValiderEnSortant = true;
  P.Texte = C.NoteEnChaine(Note, false, false);
  return ExecuterSaisieNote(Parent, Rect, AutoSelection, Bordure, P, FinSaisie, Validation,
                            [&](const std::string& T) { Note = C.ChaineEnNote(T); });
}

bool SaisieCoefficient(QWidget* Parent, const ihm::TRect& Rect, bool AutoSelection, int Bordure,
                       TypeNoteControle Min, TypeNoteControle Max, bool ValiderEnSortant, TFinSaisieFunc FinSaisie,
                       TypeToucheDeValidation& Validation, TypeNoteControle& Coefficient) {
  using namespace saisies_grd_detail;
  if (ChampsSaisieNote) return false;
  const TPortsEvaluation& C = ConversionsNotes();
  TParametresNote P;
  P.ModeCoefficient = true;
  P.Min = C.NoteEnReelNonSigne(Min);
  P.Max = C.NoteEnReelNonSigne(Max);
  P.ValiderEnSortant = ValiderEnSortant;
  P.Texte = C.NoteEnChaineSansCode(Coefficient, false);
  return ExecuterSaisieNote(Parent, Rect, AutoSelection, Bordure, P, FinSaisie, Validation,
                            [&](const std::string& T) { Coefficient = C.ChaineEnNoteSansCode(T); });
}

bool SaisieBareme(QWidget* Parent, const ihm::TRect& Rect, bool AutoSelection, int Bordure, TypeNoteControle Min,
                  TypeNoteControle Max, bool ValiderEnSortant, TFinSaisieFunc FinSaisie,
                  TypeToucheDeValidation& Validation, TypeNoteControle& Bareme) {
  using namespace saisies_grd_detail;
  if (ChampsSaisieNote) return false;
  const TPortsEvaluation& C = ConversionsNotes();
  TParametresNote P;
  P.ModeCoefficient = true;
  P.Decimales = 0;
  P.Min = C.NoteEnReelNonSigne(Min);
  P.Max = C.NoteEnReelNonSigne(Max);
  P.ValiderEnSortant = ValiderEnSortant;
  P.Texte = C.CoefficientEnChaine(Bareme, false);
  return ExecuterSaisieNote(Parent, Rect, AutoSelection, Bordure, P, FinSaisie, Validation,
                            [&](const std::string& T) { Bareme = C.ChaineEnBareme(T); });
}

bool SaisieTexteRichEditListe(TTmxCustomAbstractList* Liste, int Colonne, int Ligne, int LongueurMax,
                              bool Obligatoire, bool ValiderEnSortant, bool HauteurCellule, TFinSaisieFunc FinSaisie,
                              TypeToucheDeValidation& Validation, std::string& Texte, ICorrecteur* Correcteur,
                              int Retrait) {
  using namespace saisies_grd_detail;
  InitialiserModuleSaisiesGrd();
  TDrapeauSaisie Drapeau;
  TChampGrd<TChampsSaisieTexteRichEdit> Champ(ChampsSaisieTexteRichEdit,
                                              new TChampsSaisieTexteRichEdit(Liste->ZoneClient()));
  const QFont Police = ihm::VersQFont(Liste->Font);
  Champ->setFont(Police);
  QPalette Palette = Champ->palette();
  Palette.setColor(QPalette::Text, Qt::black);
  Champ->setPalette(Palette);
  PreparerRichEdit(Champ.get(), LongueurMax, Texte, Obligatoire, ValiderEnSortant, FinSaisie, Correcteur);
  ihm::TRect R = Liste->RectangleCellule(Colonne, Ligne);
  const int Largeur = Liste->ColWidths(Colonne);
  const int Hauteur = HauteurRichEdit(Police, LongueurMax, Largeur, Retrait, R.Height(), HauteurCellule);
  // The list scrolls until the field fits below the cell.
  const int Haut = Liste->FixedRows() > 0 ? Liste->RowHeights(0) + 1 : 0;
  while (Liste->HauteurClient() < R.Top + Hauteur && Haut < R.Top) {
    const int Premiere = Liste->TopRow();
    Liste->SetPremiereLigneVisible(Premiere + 1);
    if (Liste->TopRow() == Premiere) break;
    R.Top -= Liste->RowHeights(Premiere) + 1;
  }
  R.Right = R.Left + Largeur + 1;
  R.Bottom = R.Top + Hauteur;
  TChampsSaisieTexteRichEdit* C = Champ.get();
  return AttendreRichEdit(Champ, Validation, Texte, [C, R, Liste] {
    PlacerRichEdit(C, R);
    Liste->Invalidate();
  });
}

bool SaisieTexteRichEdit(QWidget* Parent, const ihm::TRect& Rect, int LongueurMax, bool Obligatoire,
                         bool ValiderEnSortant, TFinSaisieFunc FinSaisie, TypeToucheDeValidation& Validation,
                         std::string& Texte, ICorrecteur* Correcteur, bool EntreeValide) {
  using namespace saisies_grd_detail;
  (void)Rect;
  InitialiserModuleSaisiesGrd();
  if (TerminerSaisieEnCours(false)) return false;
  const TPortsEcransSaisie& Ecrans = PortsControles().Ecrans;
  DefinirIndicateurSaisie(Ecrans.CahierDeTextes);
  DefinirIndicateurSaisie(Ecrans.InformationsDiverses);
  TDrapeauSaisie Drapeau;
  TChampGrd<TChampsSaisieTexteRichEdit> Champ(ChampsSaisieTexteRichEdit, new TChampsSaisieTexteRichEdit(Parent));
  if (Parent) Champ->setFont(Parent->font());
  Champ->setFrameShape(QFrame::NoFrame);
  Champ->SetAlign(ihm::TAlign::alClient);
  PreparerRichEdit(Champ.get(), LongueurMax, Texte, Obligatoire, ValiderEnSortant, FinSaisie, Correcteur);
  Champ->EntreeValide = EntreeValide;
  TChampsSaisieTexteRichEdit* C = Champ.get();
  return AttendreRichEdit(Champ, Validation, Texte, [C, Parent] {
    C->show();
    if (auto* P = dynamic_cast<ihm::Controle*>(Parent))
      P->Realigner();
    else if (Parent)
      C->setGeometry(Parent->rect());
    C->setFocus(Qt::OtherFocusReason);
  });
}

bool SaisieTexteRichEditZoneListe(TTmxCustomAbstractList* Liste, const ihm::TRect& Rect, int, int LigneLimite,
                                  int LongueurMax, bool Obligatoire, bool ValiderEnSortant, bool HauteurCellule,
                                  TFinSaisieFunc FinSaisie, TypeToucheDeValidation& Validation, std::string& Texte,
                                  ICorrecteur* Correcteur) {
  using namespace saisies_grd_detail;
  InitialiserModuleSaisiesGrd();
  TDrapeauSaisie Drapeau;
  const int PremiereAvant = Liste->TopRow();
  struct TRetourListe {
    TTmxCustomAbstractList* L;
    int Premiere;
    ~TRetourListe() { L->SetPremiereLigneVisible(Premiere); }
  } Retour{Liste, PremiereAvant};
  TChampGrd<TChampsSaisieTexteRichEdit> Champ(ChampsSaisieTexteRichEdit,
                                              new TChampsSaisieTexteRichEdit(Liste->ZoneClient()));
  const QFont Police = ihm::VersQFont(Liste->Font);
  Champ->setFont(Police);
  QPalette Palette = Champ->palette();
  Palette.setColor(QPalette::Text, Qt::black);
  Champ->setPalette(Palette);
  PreparerRichEdit(Champ.get(), LongueurMax, Texte, Obligatoire, ValiderEnSortant, FinSaisie, Correcteur);
  ihm::TRect R = Rect;
  const int Hauteur = HauteurRichEdit(Police, LongueurMax, Rect.Width(), 0, Rect.Height(), HauteurCellule);
  const int Haut = Liste->FixedRows() > 0 ? Liste->RowHeights(0) + 1 : 0;
  while (Liste->HauteurClient() < R.Top + Hauteur && Haut < R.Top && Liste->TopRow() < LigneLimite) {
    const int Premiere = Liste->TopRow();
    Liste->SetPremiereLigneVisible(Premiere + 1);
    if (Liste->TopRow() == Premiere) break;
    R.Top -= Liste->RowHeights(Premiere) + 1;
  }
  if (Liste->FixedRows() > 0 && R.Top < Liste->RowHeights(0)) R.Top = Liste->RowHeights(0);
  R.Right += 1;
  R.Bottom = R.Top + Hauteur;
  TChampsSaisieTexteRichEdit* C = Champ.get();
  return AttendreRichEdit(Champ, Validation, Texte, [C, R, Liste] {
    PlacerRichEdit(C, R);
    Liste->Invalidate();
  });
}

bool SaisieEnCoursGrd() {
  using namespace saisies_grd_detail;
  const TTestSaisieEnCours Precedent = TestPrecedent();
  if (Precedent && Precedent()) return true;
  if (Visible(ChampsSaisieNote) || Visible(ChampsSaisieTexteRichEdit)) return true;
  const TPortsEcransSaisie& E = PortsControles().Ecrans;
  return LireIndicateurSaisie(E.InformationsDiverses) || LireIndicateurSaisie(E.CahierDeTextes) ||
         LireIndicateurSaisie(E.Appreciation);
}

bool TerminerSaisieEnCoursGrd(bool Annuler) { return TerminerSaisieEnCours(Annuler); }

void InitialiserModuleSaisiesGrd() {
  using namespace saisies_grd_detail;
  InstallerServicesSaisies();
  if (ModuleInstalle()) return;
  ModuleInstalle() = true;
  TestPrecedent() = DefinirTestSaisieEnCours(&SaisieEnCoursGrd);
}

void FinaliserModuleSaisiesGrd() {
  using namespace saisies_grd_detail;
  if (!ModuleInstalle()) return;
  ModuleInstalle() = false;
  DefinirTestSaisieEnCours(TestPrecedent());
  TestPrecedent() = nullptr;
}

void MessageDevoirFacultatifNonModifiable(Integer Service) {
  saisies_grd_detail::MessageDevoir(Service, "GrdSaisieDevoirNoteFacultatifNonModifiable");
}

void MessageRattachementDevoirNonModifiable(Integer Service) {
  saisies_grd_detail::MessageDevoir(Service, "GrdSaisieDevoirNoteRattachementNonModifiable");
}

void MessageCoefficientDevoirNonModifiable(Integer Service) {
  saisies_grd_detail::MessageDevoir(Service, "GrdSaisieDevoirNoteCoefficientNonModifiable");
}

void MessageCoefficientNonSaisissable(Integer Service) {
  using namespace saisies_grd_detail;
  MontrerMessageSaisie(TraduireCle("GrdSaisieCe") + " " + MotService(Service) + "  " +
                       TraduireCle("GrdSaisieServiceConstirueDAucunEleve") + " " +
                       TraduireCle("GrdSaisieCoeffNonSaisissable"));
}

void MessageCoefficientSousServiceNonEditable() {
  using namespace saisies_grd_detail;
  MontrerMessageSaisie(TraduireCle(GenrePeriodeSelectionnee() == 1 ? "GrdSaisieAuMoinsUnePeriodeCloturee"
                                                                    : "GrdSaisiePeriodeActiveCloturee") +
                       " " + TraduireCle("GrdSaisieCoefficientSousServiceNonEditableSurCettePeriode"));
}

}  // namespace grd::controls
