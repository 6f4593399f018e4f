// A form: a top-level window of the screens, shown modeless or modal. A modal
// form runs a nested loop until its ModalResult is set (by a button, by code,
// or to Cancel when the window is closed) and its close query agrees.
#pragma once

#include <cstddef>
#include <functional>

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
  // The program may always size a form; a form with a fixed border keeps
  // the size the program gives it (the user cannot change it).
  void SetBounds(int L, int T, int W, int H);
  bool BordureFixe() const;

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
  void resizeEvent(QResizeEvent* E) override;

 private:
  void Placer();
  void AppliquerDrapeaux();
  // The window's size limits: the current size for a fixed border, none
  // otherwise.
  void FixerLimites();

  QEventLoop* FBoucle = nullptr;
  int FModalResult = mrNone;
  TFormBorderStyle FBordure = TFormBorderStyle::bsSizeable;
  TFormStyle FStyle = TFormStyle::fsNormal;
  bool FDejaPlacee = false;
};

// ---- Forms freed later
//
// A finished form is often still in use by the code that showed it, or is
// being closed from one of its own handlers: it is not freed at once but
// registered, with the variable that refers to it, and freed at a quiet
// moment (the idle refresh, the end of the program), its variable set to
// null.

namespace fiches_detail {
struct TVariableFiche {
  const void* Adresse = nullptr;
  std::function<QWidget*()> Lire;
  std::function<void()> Vider;
};
template <class F>
TVariableFiche Variable(F*& Reference) {
  F** Adresse = &Reference;
  return {Adresse, [Adresse]() -> QWidget* { return *Adresse; }, [Adresse] { *Adresse = nullptr; }};
}
bool EnregistrerFicheAFermer(QWidget* Fiche, TVariableFiche Variable);
bool LibererFicheSuivie(const void* Adresse);
bool MarquerFicheALiberer(TVariableFiche Variable);
bool RetirerFicheALiberer(const void* Adresse, QWidget* Fiche);
void SuivreFiche(TVariableFiche Variable);
}  // namespace fiches_detail

// False when Fiche is null or already registered.
template <class F>
bool EnregistrerFicheAFermer(QWidget* Fiche, F*& Variable) {
  return fiches_detail::EnregistrerFicheAFermer(Fiche, fiches_detail::Variable(Variable));
}
// False when Fiche is null or not registered; the form is not freed.
bool RetirerFicheAFermer(QWidget* Fiche);
// Frees every registered form in registration order, each variable set to
// null first.
void FermerFichesEnregistrees();
std::size_t NombreFichesAFermer();

// Tracked forms: released from anywhere, freed at the next CreerFicheSuivie
// or at the end of the program.
void LibererFichesMarquees();
template <class F>
void CreerFicheSuivie(F*& Fiche) {
  LibererFichesMarquees();
  Fiche = new F();
  fiches_detail::SuivreFiche(fiches_detail::Variable(Fiche));
}
// False when the variable was not made by CreerFicheSuivie.
template <class F>
bool LibererFicheSuivie(F*& Fiche) {
  if (!fiches_detail::LibererFicheSuivie(&Fiche)) return false;
  fiches_detail::MarquerFicheALiberer(fiches_detail::Variable(Fiche));
  return true;
}
// False when the variable is null or already marked.
template <class F>
bool MarquerFicheALiberer(F*& Fiche) {
  return fiches_detail::MarquerFicheALiberer(fiches_detail::Variable(Fiche));
}
// False when the variable is null or not marked.
template <class F>
bool RetirerFicheALiberer(F*& Fiche) {
  return fiches_detail::RetirerFicheALiberer(&Fiche, Fiche);
}
std::size_t NombreFichesSuivies();
std::size_t NombreFichesMarquees();

// Whether a form other than Sauf (null: the main form) is shown modally.
bool FicheModaleOuverte(QWidget* Sauf = nullptr);
// Cancels and hides every other form (leaving "FicheProfile" alone, and
// cancelling "AttenteReponseServeur" even hidden), and asks every other
// window of the program (message boxes, system dialogs) to close with
// Escape and a close request. Garder null: the main form. True when
// something had to be closed; nothing waits for the posted requests.
bool FermerFenetresSecondaires(QWidget* Garder = nullptr);

}  // namespace grd::ihm
