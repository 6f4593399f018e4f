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
