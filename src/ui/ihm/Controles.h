// The standard controls the screens use, on the toolkit's widgets. Setters
// do nothing when the value does not change: the menus and captions are set
// again after every burst of events.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "ui/ihm/Controle.h"

namespace grd::ihm {

class Canevas;

enum class TBevelCut { bvNone, bvLowered, bvRaised };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class Panel : public ControleQt<QFrame> {
 public:
  explicit Panel(QWidget* Parent = nullptr);
  void SetBevelOuter(TBevelCut B);
  void SetBevelWidth(int L);
  void SetCaption(const std::string& Texte);
  std::string Caption() const { return FCaption; }

 protected:
  void paintEvent(QPaintEvent* E) override;

 private:
  TBevelCut FBevel = TBevelCut::bvRaised;
  int FLargeurBevel = 1;
  std::string FCaption;
};

class Label : public ControleQt<QLabel> {
 public:
  explicit Label(QWidget* Parent = nullptr);
  void SetCaption(const std::string& Texte);
  std::string Caption() const { return text().toStdString(); }
  void SetWordWrap(bool W);
  void SetAutoSize(bool A);
  void SetAlignment(TAlignment A);
  void SetTransparent(bool T);

 private:
  void Ajuster();
  bool FAutoSize = true;
};

class Edit : public ControleQt<QLineEdit> {
 public:
  explicit Edit(QWidget* Parent = nullptr);
  std::string Text() const { return text().toStdString(); }
  void SetText(const std::string& T);
  // In UTF-16 units, 0 = no limit.
  void SetMaxLength(int N) { setMaxLength(N > 0 ? N : 32767); }
  void SetReadOnly(bool R) { setReadOnly(R); }
  void SetPasswordChar(char16_t C) { setEchoMode(C ? QLineEdit::Password : QLineEdit::Normal); }
  TNotifyEvent OnChange;
};

class Memo : public ControleQt<QPlainTextEdit> {
 public:
  explicit Memo(QWidget* Parent = nullptr);
  std::string Text() const { return toPlainText().toStdString(); }
  void SetText(const std::string& T);
  bool WantReturns = true;
  bool SurToucheDialogue(Word& Key, TShiftState Shift) override;
  TNotifyEvent OnChange;
};

class Button : public ControleQt<QPushButton> {
 public:
  explicit Button(QWidget* Parent = nullptr);
  void SetCaption(const std::string& Texte);
  std::string Caption() const { return text().toStdString(); }
  int ModalResult = 0;
  bool Default = false;
  bool Cancel = false;
  void Click() override;
};

class CheckBox : public ControleQt<QCheckBox> {
 public:
  explicit CheckBox(QWidget* Parent = nullptr);
  void SetCaption(const std::string& Texte);
  bool Checked() const { return isChecked(); }
  void SetChecked(bool C) {
    if (C != isChecked()) setChecked(C);
  }
};

class RadioButton : public ControleQt<QRadioButton> {
 public:
  explicit RadioButton(QWidget* Parent = nullptr);
  void SetCaption(const std::string& Texte);
  bool Checked() const { return isChecked(); }
  void SetChecked(bool C) {
    if (C != isChecked()) setChecked(C);
  }
};

class GroupBox : public ControleQt<QGroupBox> {
 public:
  explicit GroupBox(QWidget* Parent = nullptr);
  void SetCaption(const std::string& Texte);
};

class ComboBox : public ControleQt<QComboBox> {
 public:
  explicit ComboBox(QWidget* Parent = nullptr);
  void AjouterElement(const std::string& Texte) { addItem(QString::fromStdString(Texte)); }
  int ItemIndex() const { return currentIndex(); }
  void SetItemIndex(int I) {
    if (I != currentIndex()) setCurrentIndex(I);
  }
  TNotifyEvent OnChange;
};

class ListBox : public ControleQt<QListWidget> {
 public:
  explicit ListBox(QWidget* Parent = nullptr);
  void AjouterElement(const std::string& Texte) { addItem(QString::fromStdString(Texte)); }
  int ItemIndex() const { return currentRow(); }
  void SetItemIndex(int I) {
    if (I != currentRow()) setCurrentRow(I);
  }
  int Count() const { return count(); }
};

class ProgressBar : public ControleQt<QProgressBar> {
 public:
  explicit ProgressBar(QWidget* Parent = nullptr);
  void SetPosition(int P) {
    if (P != value()) setValue(P);
  }
};

// A surface the program paints itself, in OnPaint, through a Canevas.
class PaintBox : public ControleQt<QWidget> {
 public:
  explicit PaintBox(QWidget* Parent = nullptr);
  std::function<void(QObject* Sender, Canevas& Canvas)> OnPaint;

 protected:
  void paintEvent(QPaintEvent* E) override;
};

// A picture, drawn at its size or stretched.
class Image : public ControleQt<QWidget> {
 public:
  explicit Image(QWidget* Parent = nullptr);
  void SetPicture(const QImage& I);
  bool Stretch = false;
  bool Center = false;

 protected:
  void paintEvent(QPaintEvent* E) override;

 private:
  QImage FImage;
};

// A page control and its pages: each page is a control of its own (its
// children placed in its client area), the tabs carry the pages' captions.
// Setting the active page to the one shown does nothing and raises no event;
// OnChange follows a change by the user or by the program.
class PageControl;

class TabSheet : public ControleQt<QWidget> {
 public:
  // Added as the last page of Owner.
  explicit TabSheet(PageControl* Owner);
  void SetCaption(const std::string& Texte);
  std::string Caption() const;
  int PageIndex() const;
  PageControl* Proprietaire() const { return FProprietaire; }

 private:
  PageControl* FProprietaire;
};

class PageControl : public ControleQt<QTabWidget> {
 public:
  explicit PageControl(QWidget* Parent = nullptr);
  int PageCount() const { return count(); }
  TabSheet* Pages(int Index) const;
  int ActivePageIndex() const { return currentIndex(); }
  void SetActivePageIndex(int Index);
  TabSheet* ActivePage() const { return Pages(currentIndex()); }
  TNotifyEvent OnChange;
};

}  // namespace grd::ihm
