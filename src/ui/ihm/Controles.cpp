#include "ui/ihm/Controles.h"

#include <QPainter>

#include "ui/ihm/Application.h"
#include "ui/ihm/Canevas.h"
#include "ui/ihm/Fiche.h"

namespace grd::ihm {
namespace {
namespace controles_detail {
QString Q(const std::string& S) { return QString::fromStdString(S); }
}  // namespace controles_detail
}  // namespace

Panel::Panel(QWidget* Parent) : ControleQt<QFrame>(Parent) {
  setAutoFillBackground(true);
  setContentsMargins(1, 1, 1, 1);
}

void Panel::SetBevelOuter(TBevelCut B) {
  if (B == FBevel) return;
  FBevel = B;
  const int M = B == TBevelCut::bvNone ? 0 : FLargeurBevel;
  setContentsMargins(M, M, M, M);
  update();
}

void Panel::SetBevelWidth(int L) {
  if (L == FLargeurBevel) return;
  FLargeurBevel = L;
  const int M = FBevel == TBevelCut::bvNone ? 0 : L;
  setContentsMargins(M, M, M, M);
  update();
}

void Panel::SetCaption(const std::string& Texte) {
  if (Texte == FCaption) return;
  FCaption = Texte;
  update();
}

void Panel::paintEvent(QPaintEvent*) {
  Proteger(this, [&] {
    QPainter P(this);
    Canevas C(P);
    if (FBevel != TBevelCut::bvNone) {
      const TColor Haut = FBevel == TBevelCut::bvRaised ? clBtnHighlight : clBtnShadow;
      const TColor Bas = FBevel == TBevelCut::bvRaised ? clBtnShadow : clBtnHighlight;
      for (int I = 0; I < FLargeurBevel; ++I) {
        const QColor H = VersQColor(Haut), B = VersQColor(Bas);
        P.fillRect(I, I, width() - 2 * I, 1, H);
        P.fillRect(I, I, 1, height() - 2 * I, H);
        P.fillRect(I, height() - 1 - I, width() - 2 * I, 1, B);
        P.fillRect(width() - 1 - I, I, 1, height() - 2 * I, B);
      }
    }
    if (!FCaption.empty()) {
      C.Brush.Style = TBrushStyle::bsClear;
      C.Font.Name = font().family().toStdString();
      C.Font.Height = font().pixelSize() > 0 ? -font().pixelSize() : 0;
      C.Font.Size = font().pointSize();
      C.Font.Style = font().bold() ? unsigned(fsBold) : 0u;
      TRect R = ClientRect();
      C.DrawText(FCaption, R, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  });
}

Label::Label(QWidget* Parent) : ControleQt<QLabel>(Parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

void Label::SetCaption(const std::string& Texte) {
  const QString T = controles_detail::Q(Texte);
  if (T == text()) return;
  setText(T);
  Ajuster();
}

void Label::SetWordWrap(bool W) {
  if (W == wordWrap()) return;
  setWordWrap(W);
  Ajuster();
}

void Label::SetAutoSize(bool A) {
  if (A == FAutoSize) return;
  FAutoSize = A;
  Ajuster();
}

void Label::SetAlignment(TAlignment A) {
  Qt::Alignment H = A == TAlignment::taCenter ? Qt::AlignHCenter : A == TAlignment::taRightJustify ? Qt::AlignRight
                                                                                                    : Qt::AlignLeft;
  if ((alignment() & Qt::AlignHorizontal_Mask) == H) return;
  setAlignment(H | Qt::AlignTop);
}

void Label::SetTransparent(bool T) { setAutoFillBackground(!T); }

void Label::Ajuster() {
  if (!FAutoSize) return;
  // A wrapped label keeps its width and grows downwards.
  if (wordWrap()) {
    SetHeight(heightForWidth(width()));
  } else {
    const QSize S = sizeHint();
    SetBounds(Left(), Top(), S.width(), S.height());
  }
}

Edit::Edit(QWidget* Parent) : ControleQt<QLineEdit>(Parent) {
  QObject::connect(this, &QLineEdit::textChanged, [this] {
    if (OnChange) Proteger(this, [&] { OnChange(this); });
  });
}

void Edit::SetText(const std::string& T) {
  const QString Q = controles_detail::Q(T);
  if (Q != text()) setText(Q);
}

Memo::Memo(QWidget* Parent) : ControleQt<QPlainTextEdit>(Parent) {
  setTabChangesFocus(true);
  QObject::connect(this, &QPlainTextEdit::textChanged, [this] {
    if (OnChange) Proteger(this, [&] { OnChange(this); });
  });
}

void Memo::SetText(const std::string& T) {
  const QString Q = controles_detail::Q(T);
  if (Q != toPlainText()) setPlainText(Q);
}

bool Memo::SurToucheDialogue(Word& Key, TShiftState Shift) {
  // A memo keeps Enter for its new lines.
  if (Key == VK_RETURN && WantReturns) return true;
  return Controle::SurToucheDialogue(Key, Shift);
}

Button::Button(QWidget* Parent) : ControleQt<QPushButton>(Parent) {
  setAutoDefault(false);
  QObject::connect(this, &QAbstractButton::clicked, [this] { Proteger(this, [&] { Click(); }); });
}

void Button::SetCaption(const std::string& Texte) {
  const QString T = controles_detail::Q(Texte);
  if (T != text()) setText(T);
}

void Button::Click() {
  Controle::Click();
  if (ModalResult != 0)
    if (Fiche* F = FicheParente()) F->SetModalResult(ModalResult);
}

CheckBox::CheckBox(QWidget* Parent) : ControleQt<QCheckBox>(Parent) {
  QObject::connect(this, &QAbstractButton::clicked, [this] { Proteger(this, [&] { Click(); }); });
}

void CheckBox::SetCaption(const std::string& Texte) {
  const QString T = controles_detail::Q(Texte);
  if (T != text()) setText(T);
}

RadioButton::RadioButton(QWidget* Parent) : ControleQt<QRadioButton>(Parent) {
  QObject::connect(this, &QAbstractButton::clicked, [this] { Proteger(this, [&] { Click(); }); });
}

void RadioButton::SetCaption(const std::string& Texte) {
  const QString T = controles_detail::Q(Texte);
  if (T != text()) setText(T);
}

GroupBox::GroupBox(QWidget* Parent) : ControleQt<QGroupBox>(Parent) {}

void GroupBox::SetCaption(const std::string& Texte) {
  const QString T = controles_detail::Q(Texte);
  if (T != title()) setTitle(T);
}

ComboBox::ComboBox(QWidget* Parent) : ControleQt<QComboBox>(Parent) {
  QObject::connect(this, &QComboBox::currentIndexChanged, [this] {
    if (OnChange) Proteger(this, [&] { OnChange(this); });
  });
}

ListBox::ListBox(QWidget* Parent) : ControleQt<QListWidget>(Parent) {}

ProgressBar::ProgressBar(QWidget* Parent) : ControleQt<QProgressBar>(Parent) { setTextVisible(false); }

PaintBox::PaintBox(QWidget* Parent) : ControleQt<QWidget>(Parent) {}

void PaintBox::paintEvent(QPaintEvent*) {
  if (!OnPaint) return;
  Proteger(this, [&] {
    QPainter P(this);
    Canevas C(P);
    OnPaint(this, C);
  });
}

Image::Image(QWidget* Parent) : ControleQt<QWidget>(Parent) {}

void Image::SetPicture(const QImage& I) {
  FImage = I;
  update();
}

void Image::paintEvent(QPaintEvent*) {
  if (FImage.isNull()) return;
  Proteger(this, [&] {
    QPainter P(this);
    if (Stretch) {
      P.drawImage(rect(), FImage);
    } else if (Center) {
      P.drawImage((width() - FImage.width()) / 2, (height() - FImage.height()) / 2, FImage);
    } else {
      P.drawImage(0, 0, FImage);
    }
  });
}

TabSheet::TabSheet(PageControl* Owner) : ControleQt<QWidget>(nullptr), FProprietaire(Owner) {
  setAutoFillBackground(true);
  if (Owner) Owner->addTab(this, QString());
}

void TabSheet::SetCaption(const std::string& Texte) {
  const int i = PageIndex();
  const QString T = controles_detail::Q(Texte);
  if (i >= 0 && FProprietaire->tabText(i) != T) FProprietaire->setTabText(i, T);
}

std::string TabSheet::Caption() const {
  const int i = PageIndex();
  return i >= 0 ? FProprietaire->tabText(i).toStdString() : std::string();
}

int TabSheet::PageIndex() const { return FProprietaire ? FProprietaire->indexOf(const_cast<TabSheet*>(this)) : -1; }

PageControl::PageControl(QWidget* Parent) : ControleQt<QTabWidget>(Parent) {
  QObject::connect(this, &QTabWidget::currentChanged, [this](int) {
    if (OnChange) Proteger(this, [&] { OnChange(this); });
  });
}

TabSheet* PageControl::Pages(int Index) const { return dynamic_cast<TabSheet*>(widget(Index)); }

void PageControl::SetActivePageIndex(int Index) {
  if (Index != currentIndex() && Index >= 0 && Index < count()) setCurrentIndex(Index);
}

}  // namespace grd::ihm
