// A form: a top-level window of the screens, shown modeless or modal. A modal
// form runs a nested loop until its ModalResult is set (by a button, by code,
// or to Cancel when the window is closed) and its close query agrees.
#pragma once

#include "ui/ihm/Controle.h"

class QEventLoop;

namespace grd::ihm {

class Button;

// Modal results.
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
             mrAll = 8, mrNoToAll = 9, mrYesToAll = 10 };

enum class TPosition { poDesigned, poDefault, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class Fiche : public ControleQt<QWidget> {
 public:
  explicit Fiche(QWidget* Proprietaire = nullptr);
  ~Fiche() override;

  std::string Caption() const;
  void SetCaption(const std::string& Texte);
  void SetClientWidth(int L) { SetBounds(Left(), Top(), L, Height()); }
  void SetClientHeight(int H) { SetBounds(Left(), Top(), Width(), H); }

  TPosition Position = TPosition::poDesigned;
  TFormBorderStyle BorderStyle() const { return FBordure; }
  void SetBorderStyle(TFormBorderStyle B);
  TFormStyle FormStyle() const { return FStyle; }
  void SetFormStyle(TFormStyle S);
  bool KeyPreview = false;
  QWidget* ActiveControl = nullptr;

  void Show();
  void Hide() { hide(); }
  // Runs a nested loop until ModalResult is set; answers it. The form is
  // hidden afterwards, not freed.
  int ShowModal();
  bool EnModal() const { return FBoucle != nullptr; }
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int R);
  void Close();
  // Frees the form once the events under way are handled.
  void Release();

  // The buttons Enter and Escape press (their Default and Cancel flags).
  Button* BoutonParDefaut() const;
  Button* BoutonAnnuler() const;
  // Enter or Escape reached the form: answers whether a button took it.
  bool ToucheDialogue(Word Key);

  TNotifyEvent OnShow, OnHide, OnActivate, OnDeactivate, OnDestroy;
  std::function<void(QObject* Sender, bool& CanClose)> OnCloseQuery;
  std::function<void(QObject* Sender, TCloseAction& Action)> OnClose;

  // Hooks for the forms built on this one.
  virtual bool CloseQuery();
  virtual void DoClose(TCloseAction& Action);

 protected:
  bool event(QEvent* E) override;
  void closeEvent(QCloseEvent* E) override;

 private:
  void Placer();
  void AppliquerDrapeaux();

  QEventLoop* FBoucle = nullptr;
  int FModalResult = mrNone;
  TFormBorderStyle FBordure = TFormBorderStyle::bsSizeable;
  TFormStyle FStyle = TFormStyle::fsNormal;
  bool FDejaPlacee = false;
};

}  // namespace grd::ihm
