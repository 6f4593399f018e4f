// What every control of the screens shares, whatever toolkit widget it is
// built on: position and size, alignment of its children by our own rules,
// colour and font, hints, and the events of the screens (keys in two steps,
// mouse, entry and exit, resizing), each called through Proteger.
//
// A control is a toolkit widget (ControleQt<QLineEdit>, …) that also derives
// from Controle; the toolkit's events reach Controle::Distribuer first.
#pragma once

#include <QWidget>

#include <functional>
#include <string>

#include "ui/ihm/Alignement.h"
#include "ui/ihm/Couleurs.h"
#include "ui/ihm/Touches.h"

namespace grd::ihm {

class Fiche;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

class Controle {
 public:
  using TNotifyEvent = std::function<void(QObject* Sender)>;
  using TKeyEvent = std::function<void(QObject* Sender, Word& Key, TShiftState Shift)>;
  using TKeyPressEvent = std::function<void(QObject* Sender, char16_t& Key)>;
  using TMouseEvent = std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
  using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, int X, int Y)>;

  explicit Controle(QWidget* Soi);
  virtual ~Controle() = default;
  QWidget* Widget() const { return FSoi; }
  Fiche* FicheParente() const;

  // Position and size in the parent's client coordinates. Placing a control
  // by hand records where its anchors start from.
  int Left() const { return FSoi->x(); }
  int Top() const { return FSoi->y(); }
  int Width() const { return FSoi->width(); }
  int Height() const { return FSoi->height(); }
  void SetLeft(int V) { SetBounds(V, Top(), Width(), Height()); }
  void SetTop(int V) { SetBounds(Left(), V, Width(), Height()); }
  void SetWidth(int V) { SetBounds(Left(), Top(), V, Height()); }
  void SetHeight(int V) { SetBounds(Left(), Top(), Width(), V); }
  void SetBounds(int L, int T, int W, int H);
  TRect BoundsRect() const { return Bounds(Left(), Top(), Width(), Height()); }
  TRect ClientRect() const;
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign A);
  unsigned Anchors() const { return FAnchors; }
  void SetAnchors(unsigned A);
  bool Visible() const { return !FSoi->isHidden(); }
  void SetVisible(bool V);
  bool Enabled() const { return FSoi->isEnabled(); }
  void SetEnabled(bool V) {
    if (V != Enabled()) FSoi->setEnabled(V);
  }

  TColor Color() const { return FColor; }
  void SetColor(TColor C);
  bool ParentColor = false;
  // Font: negative height is pixels, positive is the cell height.
  void SetFontName(const std::string& Nom);
  void SetFontHeight(int Hauteur);
  void SetFontSize(int Points);
  void SetFontColor(TColor C);
  void SetFontBold(bool Gras);

  std::string Hint;
  bool ShowHint = false;
  void SetHint(const std::string& H);
  int Tag = 0;
  int Cursor = 0;
  void SetCursor(int Numero);
  bool TabStop() const { return FSoi->focusPolicy() & Qt::TabFocus; }
  void SetTabStop(bool V);
  std::string Name() const { return FSoi->objectName().toStdString(); }
  void SetName(const std::string& N) { FSoi->setObjectName(QString::fromStdString(N)); }

  void Invalidate() { FSoi->update(); }
  void Update() { FSoi->repaint(); }
  void Repaint() { FSoi->repaint(); }
  void SetFocus() { FSoi->setFocus(Qt::OtherFocusReason); }
  bool Focused() const { return FSoi->hasFocus(); }

  // Lays the children out again (done by itself on every change of size).
  void Realigner();

  // The screens' events.
  TNotifyEvent OnClick, OnDblClick, OnEnter, OnExit, OnResize, OnMouseEnter, OnMouseLeave;
  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  // Hooks of the controls built on this one.
  // Before the form sees the key (Tab, Escape, Enter of the default and
  // cancel buttons): true keeps the key for this control, which then gets
  // its key-down.
  virtual bool SurToucheDialogue(Word& Key, TShiftState Shift);
  // Key-down then key-press: setting the key to 0 swallows it.
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyPress(char16_t& Key);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  // Focus moved to another control of the same form (never on a pop-up or a
  // switch to another window).
  virtual void SurSortie();
  // Any loss of the focus, with the toolkit's reason.
  virtual void SurPerteFocus(int Raison);
  virtual void SurEntree();
  virtual void SurEntreeSouris();
  virtual void SurSortieSouris();
  virtual void Click();

  // Routes one toolkit event; Base runs the widget's own handling.
  bool Distribuer(QEvent* E, const std::function<bool(QEvent*)>& Base);

 private:
  bool DistribuerTouche(QEvent* E, const std::function<bool(QEvent*)>& Base);
  void NoterOrigine();

  QWidget* FSoi;
  TAlign FAlign = TAlign::alNone;
  unsigned FAnchors = AncragesParDefaut;
  TColor FColor = clDefault;
  TRect FOrigine;
  int FLargeurParentOrigine = 0, FHauteurParentOrigine = 0;
  bool FBoutonEnfonce = false;
  bool FEnRealignement = false;
};

// The toolkit widget Base with the behaviour of Controle.
template <class Base>
class ControleQt : public Base, public Controle {
 public:
  // Visible from the start, as every control: on a form already shown the
  // toolkit would leave it hidden.
  explicit ControleQt(QWidget* Parent = nullptr) : Base(Parent), Controle(this) {
    if (Parent && Parent->isVisible()) Base::show();
  }

 protected:
  bool event(QEvent* E) override {
    return Distribuer(E, [this](QEvent* X) { return Base::event(X); });
  }
};

// Finds a control by its name among the children of Parent.
template <class T>
T* Trouver(QObject* Parent, const std::string& Nom) {
  for (QWidget* W : Parent->findChildren<QWidget*>(QString::fromStdString(Nom)))
    if (auto* C = dynamic_cast<T*>(W)) return C;
  return nullptr;
}

}  // namespace grd::ihm
