#include "ui/controls/EditionNumerique.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/ParametresRegionaux.h"
#include "ui/ihm/Application.h"

namespace grd::controls {

namespace {
namespace edition_numerique_detail {

constexpr char16_t CtrlC = 3, CtrlV = 22, CtrlX = 24, RetourArriere = 8;

bool EstChiffre(char16_t K) { return K >= u'0' && K <= u'9'; }
bool EstPointOuVirgule(char16_t K) { return K == u'.' || K == u','; }

Qt::Alignment AlignementQt(ihm::TAlignment A) {
  switch (A) {
    case ihm::TAlignment::taLeftJustify: return Qt::AlignLeft | Qt::AlignVCenter;
    case ihm::TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case ihm::TAlignment::taRightJustify: break;
  }
  return Qt::AlignRight | Qt::AlignVCenter;
}

}  // namespace edition_numerique_detail
}  // namespace

char16_t SeparateurDecimalSaisie() { return static_cast<char16_t>(ParametresFrancais().SeparateurDecimal); }

TTmxEdit::TTmxEdit(QWidget* Parent) : ihm::ControleQt<QLineEdit>(Parent) {
  using namespace edition_numerique_detail;
  SetColor(ihm::clWindow);
  SetTabStop(true);
  setAlignment(AlignementQt(FAlignment));
  // The shape of the text is kept by our own rules: the menu and drops of
  // the toolkit would bypass them.
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(false);
  SetWidth(73);
  QObject::connect(this, &QLineEdit::textChanged, this, [this] { Modifie(); });
  SetValue(0);
  MettreAJourMasque();
}

void TTmxEdit::Modifie() {
  if (OnChange) ihm::Proteger(this, [this] { OnChange(this); });
}

void TTmxEdit::SetAlignment(ihm::TAlignment A) {
  if (A == FAlignment) return;
  FAlignment = A;
  setAlignment(edition_numerique_detail::AlignementQt(A));
}

void TTmxEdit::SetDecimals(int N) {
  if (N == FDecimals) return;
  FDecimals = std::clamp(N, 0, 9);
  MettreAJourMasque();
}

void TTmxEdit::MettreAJourMasque() {
  FMasque = FDecimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(FDecimals), '0');
  SetValue(Value());
}

double TTmxEdit::Value() const {
  const std::string T = Text();
  double V = 0;
  if (!TryStrToFloat(T, V, ParametresFrancais().SeparateurDecimal))
    throw EConvertError(Format("'%s' n'est pas une valeur en virgule flottante correcte", {T}));
  return V;
}

void TTmxEdit::SetValue(double V) { SetText(FormatFloat(FMasque, V)); }

void TTmxEdit::SetText(const std::string& T) {
  const QString Q = QString::fromStdString(T);
  if (Q != text()) setText(Q);
}

int TTmxEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
int TTmxEdit::SelLength() const { return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0; }
void TTmxEdit::SetSelStart(int P) {
  deselect();
  setCursorPosition(std::clamp(P, 0, static_cast<int>(text().size())));
}
void TTmxEdit::SetSelLength(int N) {
  const int S = SelStart();
  if (N <= 0)
    SetSelStart(S);
  else
    setSelection(S, std::min(N, static_cast<int>(text().size()) - S));
}

void TTmxEdit::SetBordure(bool AvecBord) { setFrame(AvecBord); }

bool TTmxEdit::CaractereDans(char16_t C, const std::u16string& S) { return S.find(C) != std::u16string::npos; }

void TTmxEdit::SignalerSaisieInvalide() {
  if (OnInvalidEntry) OnInvalidEntry(this);
}

void TTmxEdit::EffacerCaractere(ihm::Word Touche) {
  QString T = text();
  const int L = static_cast<int>(T.size());
  const int P = SelStart() + (Touche == ihm::VK_DELETE ? 1 : 0);
  if (P <= 0 || P >= L + 1) return;
  const int D = FDecimals;
  int Curseur = P - 1;
  if (D > 0 && P > L - D) {
    T.remove(P - 1, 1);
    T.append(u'0');
  } else if (D > 0 && P == L - D) {
    // The separator stays: the caret only passes it.
    SetSelStart(Touche == ihm::VK_DELETE ? L - D : L - D - 1);
    return;
  } else if (D > 0 && P == 1 && L - D == 2) {
    T[0] = u'0';
    Curseur = 1;
  } else if (D == 0 && P == 1 && L == 1) {
    T = QStringLiteral("0");
    Curseur = 1;
  } else {
    T.remove(P - 1, 1);
  }
  setText(T);
  SetSelStart(Curseur);
}

void TTmxEdit::SupprimerSelection() {
  const int S = SelStart();
  const int N = SelLength();
  SetSelStart(S + N);
  for (int I = 0; I < N; ++I) EffacerCaractere(ihm::VK_BACK);
  SetSelStart(S);
}

void TTmxEdit::Placer(const ihm::TRect& Rect, bool Forcer) {
  if (Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) {
    hide();
    return;
  }
  const bool DejaVisible = isVisible();
  SetBounds(Rect.Left, Rect.Top, Rect.Width() - 1, Rect.Height() - 1);
  // The text starts 2 pixels in and ends 2 pixels before the cell's edge.
  setTextMargins(2, 0, 1, 0);
  show();
  if (Forcer || !DejaVisible) update();
  setFocus(Qt::OtherFocusReason);
}

void TTmxEdit::TaperCaractere(char16_t C) {
  char16_t K = C;
  KeyPress(K);
  if (K) insert(QString(QChar(K)));
}

void TTmxEdit::Couper() {
  if (!hasSelectedText()) return;
  if (auto* P = QGuiApplication::clipboard()) P->setText(selectedText());
  SupprimerSelection();
}

void TTmxEdit::Coller() {
  SupprimerSelection();
  const QClipboard* P = QGuiApplication::clipboard();
  if (!P) return;
  const std::u16string Texte = P->text().toStdU16String();
  for (char16_t C : Texte) TaperCaractere(C);
}

void TTmxEdit::VerifierSortie() {
  if (FMinValue != FMaxValue) {
    const double V = Value();
    if (V < FMinValue || V > FMaxValue) SignalerSaisieInvalide();
  }
}

bool TTmxEdit::SurToucheDialogue(ihm::Word& Key, ihm::TShiftState Shift) {
  // Tab is the edit's own key, never a move of the focus.
  if (Key == ihm::VK_TAB) return true;
  return ihm::ControleQt<QLineEdit>::SurToucheDialogue(Key, Shift);
}

void TTmxEdit::KeyDown(ihm::Word& Key, ihm::TShiftState Shift) {
  if (!isReadOnly()) {
    if (Key == ihm::VK_DELETE && !(Shift & ihm::ssShift)) {
      if (SelLength() == 0)
        EffacerCaractere(ihm::VK_DELETE);
      else
        SupprimerSelection();
      Key = 0;
    } else if ((Key == 'V' && (Shift & ihm::ssCtrl)) || (Key == ihm::VK_INSERT && Shift == ihm::ssShift)) {
      Coller();
      Key = 0;
    } else if ((Key == 'X' && (Shift & ihm::ssCtrl)) || (Key == ihm::VK_DELETE && Shift == ihm::ssShift)) {
      Couper();
      Key = 0;
    }
  }
  ihm::ControleQt<QLineEdit>::KeyDown(Key, Shift);
}

void TTmxEdit::KeyPress(char16_t& Key) {
  using namespace edition_numerique_detail;
  ihm::ControleQt<QLineEdit>::KeyPress(Key);
  if (!Key || isReadOnly() || Key == CtrlC || Key == CtrlV || Key == CtrlX) return;
  const int D = FDecimals;
  if (EstPointOuVirgule(Key))
    SetSelLength(0);
  else if (Key != RetourArriere)
    // Backspace removes a selection by itself below (and only it).
    SupprimerSelection();
  if (!EstChiffre(Key) && !EstPointOuVirgule(Key) && Key != RetourArriere) {
    Key = 0;
    return;
  }
  if (EstPointOuVirgule(Key) && D == 0) {
    Key = 0;
    return;
  }
  const int L = static_cast<int>(text().size());
  const int P = SelStart();
  if (P == L && Key != RetourArriere && !EstPointOuVirgule(Key) && D > 0) {
    Key = 0;
    return;
  }
  if (EstPointOuVirgule(Key)) {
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
  // A digit: overtype where the shape is fixed, insert where the whole part
  // grows.
  if (P <= 1 && text().startsWith(u'0')) {
    setSelection(0, 1);
    return;
  }
  if (D > 0) {
    if (P >= L - D || P < L - D - 1) setSelection(P, 1);
  }
}

void TTmxEdit::SurEntree() {
  if (AutoSelect && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) selectAll();
  ihm::ControleQt<QLineEdit>::SurEntree();
}

void TTmxEdit::SurSortie() {
  VerifierSortie();
  ihm::ControleQt<QLineEdit>::SurSortie();
}

}  // namespace grd::controls
