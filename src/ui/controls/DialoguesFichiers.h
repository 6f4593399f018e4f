// The program's file and folder dialogs on the toolkit's file dialog: a
// folder chooser whose action button takes the caller's caption and accepts
// only an existing folder; an open dialog with a container above the file
// list and one below it, and on it the dialog with a row of option boxes;
// and the wrappers the screens call. The dialogs with containers always use
// the toolkit's own widget dialog (the desktop's cannot take them).
#pragma once

#include <QFileDialog>

#include <array>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "ui/ihm/Controles.h"

namespace grd::controls {

class TTmxPanel;
using TTmxPanelRef = TTmxPanel*;

class TChoixRepertoireDialog {
 public:
  explicit TChoixRepertoireDialog(QWidget* Proprietaire = nullptr);
  virtual ~TChoixRepertoireDialog();

  std::string InitialDir;
  std::string Title;
  // The action button's caption; empty: the dialog's own.
  std::string LabelToButtonAction;
  // The chosen folder, with a trailing delimiter.
  std::string FullPath;
  // Kept for the callers: they read "NE PAS TOUCHER" and ignore writes.
  std::string FileName() const { return "NE PAS TOUCHER"; }
  void SetFileName(const std::string&) {}
  std::string Filter() const { return "NE PAS TOUCHER"; }
  void SetFilter(const std::string&) {}

  bool Execute();
  // The dialog while Execute runs (null otherwise).
  QFileDialog* Dialogue() const { return FDialogue; }
  QPushButton* BoutonAction() const;

 private:
  void MettreAJourBouton();
  QWidget* FProprietaire;
  QFileDialog* FDialogue = nullptr;
};

// An open dialog with a top container above the file list and a middle one
// below it.
class TConteneursOpenDialog {
 public:
  explicit TConteneursOpenDialog(QWidget* Proprietaire = nullptr);
  virtual ~TConteneursOpenDialog();

  bool PanelHautVisible = true;
  bool PanelMilieuVisible = true;
  int HauteurPanelHaut = 50;
  int HauteurPanelMilieu = 50;
  std::string InitialDir, Title, Filter, DefaultExt, FileName;
  bool Enregistrement = false;

  // Directory mode: the dialog picks a folder (FileName then holds it).
  bool ChoixDossier = false;
  // The accept button's caption; empty: the dialog's own.
  std::string LibelleAccepter;

  ihm::Panel* ConteneurHaut() const { return FHaut; }
  ihm::Panel* ConteneurMilieu() const { return FMilieu; }
  QFileDialog* Dialogue() const { return FDialogue; }

  bool Execute();

 protected:
  // Just before the dialog shows.
  virtual void Preparer() {}

 private:
  QFileDialog* FDialogue;
  ihm::Panel* FHaut;
  ihm::Panel* FMilieu;
};

// The open dialog with up to ten option boxes in a group below the list.
class TCheckBoxOpenDialog : public TConteneursOpenDialog {
 public:
  explicit TCheckBoxOpenDialog(QWidget* Proprietaire = nullptr);
  Cardinal NombreDeParametre() const { return FNombre; }
  // At most 10.
  void SetNombreDeParametre(Cardinal N) { FNombre = std::min<Cardinal>(N, 10); }
  ihm::GroupBox* GroupBoxParametre = nullptr;
  std::array<ihm::CheckBox*, 10> Parametres{};

 protected:
  void Preparer() override;

 private:
  Cardinal FNombre = 4;
};

// The zip file of a base: the extension after the last dot goes between
// parentheses ("/x/Ecole.grd" gives "/x/Ecole(grd).zip").
std::string NomZipDeBase(const std::string& Base);

// The save dialog of the compacting: the base to compact chosen with
// "Parcourir" in the top container, the zip name following it.
class TParametreZipSaveDialog : public TCheckBoxOpenDialog {
 public:
  explicit TParametreZipSaveDialog(QWidget* Proprietaire = nullptr);
  TTmxPanelRef PanelBase = nullptr;
  ihm::Button* BoutonParcourir = nullptr;
  // The base chosen (empty until one is).
  std::string Base;
  // "Parcourir": the base picked in a second dialog, then AppliquerBase.
  void ParcourirClick();
  // The base shown, the zip name following it in the dialog's name field.
  void AppliquerBase(const std::string& Fichier);

 protected:
  void Preparer() override;
};

// The folder chooser of the teachers' mark files, with the numbering and
// the e-mail options in its middle container.
class TChoixRepCarnelisDialog : public TConteneursOpenDialog {
 public:
  explicit TChoixRepCarnelisDialog(QWidget* Proprietaire = nullptr);
  std::string FullPath;
  ihm::Label* LabelTitre = nullptr;
  ihm::Label* LabelNumerotation = nullptr;
  ihm::RadioButton* RadioNumerotationAuto = nullptr;
  ihm::RadioButton* RadioRenumerotation = nullptr;
  TTmxPanelRef PanelNumeroDepart = nullptr;
  ihm::CheckBox* CaseEnvoiEmail = nullptr;
  ihm::Label* LabelMessageEmail = nullptr;
  ihm::Memo* MemoMessageEmail = nullptr;
  // Takes Texte as the start number when it is an integer above 0; else a
  // beep and "Format non valide !", the previous number kept.
  bool ChangerNumeroDepart(const std::string& Texte);
  // The in-place entry over the number (its click).
  void SaisirNumeroDepart();
  bool ExecuterChoix();
};

// The screens' wrappers: false (the variable unchanged) when cancelled.
struct TKVDialogueFichiers {
  static bool ChoisirRepertoire(std::string& Repertoire, const std::string& Titre, QWidget* Proprietaire,
                                const std::string& LibelleBouton);
  static bool OuvrirFichier(std::string& NomFichier, const std::string& Filtre, QWidget* Proprietaire,
                            const std::string& LibelleBouton, const std::string& Titre,
                            const std::string& RepertoireInitial, const std::string& ExtensionParDefaut);
  static bool OuvrirFichiers(std::vector<std::string>& Liste, const std::string& Filtre, QWidget* Proprietaire,
                             const std::string& LibelleBouton, const std::string& Titre,
                             const std::string& RepertoireInitial, const std::string& ExtensionParDefaut);
  static bool EnregistrerFichier(std::string& NomFichier, const std::string& Filtre, QWidget* Proprietaire,
                                 const std::string& LibelleBouton, const std::string& Titre,
                                 const std::string& RepertoireInitial, const std::string& ExtensionParDefaut);
};

// "Texte (*.txt)|*.txt|Tous (*.*)|*.*" as the toolkit's filter list.
QStringList FiltresDialogue(const std::string& Filtre);
// The file list, name field, type list, accept and reject buttons of a
// toolkit file dialog.
QWidget* ListeFichiersDialogue(QFileDialog* D);
QWidget* NomFichierDialogue(QFileDialog* D);
QPushButton* BoutonAccepterDialogue(QFileDialog* D);
QPushButton* BoutonRejeterDialogue(QFileDialog* D);

}  // namespace grd::controls
