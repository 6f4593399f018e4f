// The entries that matter most to a marks program, typed in place as the
// other in-place entries (Saisies.h): marks (a number with two decimals, or
// one of the five mark codes chosen by a single key), coefficients and
// scales (numbers within bounds), and long texts (appreciations,
// observations, comments) in a rich-text field that underlines the words its
// spell checker refuses. Also the program-wide test of an open entry, which
// covers these fields and the screens that run entries of their own, and the
// messages that explain why a coefficient cannot be edited.
//
// User-interface thread only; at most one mark field and one rich-text field
// are open at a time.
#pragma once

#include <QTextEdit>

#include <string>

#include "ui/controls/EditionNumerique.h"
#include "ui/controls/PortsControles.h"
#include "ui/controls/Saisies.h"
#include "ui/ihm/Controle.h"

namespace grd::controls {

class TTmxCustomAbstractList;

// The mark, coefficient and scale field.
class TChampsSaisieNoteOuCoefficient : public TTmxEdit {
 public:
  // Bordure > 0: a single border. MaxLength 5, or 6 with a negative Min.
  TChampsSaisieNoteOuCoefficient(QWidget* Parent, int Bordure, bool ModeCoefficient, double Min, double Max,
                                 int Decimales);

  // Losing the focus validates (otherwise it cancels).
  bool ValiderEnSortant = false;
  // No codes, no clearing by Space, the range checked in every case.
  bool ModeCoefficient = false;
  TFinSaisieFunc FinSaisie = nullptr;
  TypeToucheDeValidation Validation = tvAucune;

  // The text of the formatted zero ("0,00" with two decimals).
  std::string ZeroFormate() const;
  // The text is one of the five code labels.
  bool EstLibelleCode() const;

  void VerifierSortie() override;
  bool SurToucheDialogue(ihm::Word& Key, ihm::TShiftState Shift) override;
  void KeyDown(ihm::Word& Key, ihm::TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  void SurSortie() override;
  void SurPerteFocus(int Raison) override;

  // Shows the range message once per entry (the field's OnInvalidEntry).
  void SignalerHorsBornes();

 private:
  // Sets the text with the caret at its start, as a program setting the
  // text of an edit does.
  void Remplacer(const QString& T);
  void Sortir();
  bool FSortie = false;
};

// The spell checker a rich-text field asks word by word.
class ICorrecteur {
 public:
  virtual ~ICorrecteur() = default;
  virtual bool MotCorrect(const std::u16string& Mot) = 0;
};

// The rich-text field. Its value is its text: line breaks as CR LF, blanks
// and accents kept, pasted text without its formatting.
class TChampsSaisieTexteRichEdit : public ihm::ControleQt<QTextEdit> {
 public:
  explicit TChampsSaisieTexteRichEdit(QWidget* Parent);

  bool Obligatoire = false;
  bool ValiderEnSortant = false;
  TFinSaisieFunc FinSaisie = nullptr;
  TypeToucheDeValidation Validation = tvAucune;
  // Shift was held at the last key-down.
  bool MajusculeEnfoncee = false;
  // Enter validates.
  bool EntreeValide = true;
  bool WantReturns = true;
  // UTF-16 units; 0 = no limit.
  int LongueurMax = 0;

  std::string Text() const;
  void SetText(const std::string& T);
  bool Vide() const;

  // The checker (not owned; null: none). The refused words are underlined
  // in red.
  void SetCorrecteur(ICorrecteur* C);
  ICorrecteur* Correcteur() const { return FCorrecteur; }
  // The words underlined now, in order.
  std::vector<std::u16string> MotsSoulignes() const;

  bool SurToucheDialogue(ihm::Word& Key, ihm::TShiftState Shift) override;
  void KeyDown(ihm::Word& Key, ihm::TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  void SurSortie() override;
  void SurPerteFocus(int Raison) override;

 private:
  void Verifier();
  void Quitter(bool PerteFocus);
  ICorrecteur* FCorrecteur = nullptr;
};

// The open fields, null otherwise.
extern TChampsSaisieNoteOuCoefficient* ChampsSaisieNote;
extern TChampsSaisieTexteRichEdit* ChampsSaisieTexteRichEdit;

// ---- Entry routines: true when validated; the value changes only then;
// Validation receives the ending key in every case; a null FinSaisie means
// FinSurRetour. Rect is in Parent's client coordinates. A second mark,
// coefficient or scale entry asked while one is open answers false at once.

// A mark between NoteMin and NoteMax (codes allowed); leaving validates.
bool SaisieNote(QWidget* Parent, const ihm::TRect& Rect, bool AutoSelection, int Bordure, TypeNoteControle NoteMin,
                TypeNoteControle NoteMax, TFinSaisieFunc FinSaisie, TypeToucheDeValidation& Validation,
                TypeNoteControle& Note);
// Two decimals, no codes.
bool SaisieCoefficient(QWidget* Parent, const ihm::TRect& Rect, bool AutoSelection, int Bordure,
                       TypeNoteControle Min, TypeNoteControle Max, bool ValiderEnSortant, TFinSaisieFunc FinSaisie,
                       TypeToucheDeValidation& Validation, TypeNoteControle& Coefficient);
// No decimals; an empty or unreadable text gives 20.
bool SaisieBareme(QWidget* Parent, const ihm::TRect& Rect, bool AutoSelection, int Bordure, TypeNoteControle Min,
                  TypeNoteControle Max, bool ValiderEnSortant, TFinSaisieFunc FinSaisie,
                  TypeToucheDeValidation& Validation, TypeNoteControle& Bareme);

// Over a cell of a list: as wide as the column, as high as the cell with
// HauteurCellule, else room for LongueurMax characters (the list scrolls so
// that the field fits). Correcteur applies when the user's right and option
// of spell checking allow it.
bool SaisieTexteRichEditListe(TTmxCustomAbstractList* Liste, int Colonne, int Ligne, int LongueurMax,
                              bool Obligatoire, bool ValiderEnSortant, bool HauteurCellule, TFinSaisieFunc FinSaisie,
                              TypeToucheDeValidation& Validation, std::string& Texte, ICorrecteur* Correcteur,
                              int Retrait);
// Filling Parent. An entry open elsewhere is validated first and the routine
// then answers false without opening anything.
bool SaisieTexteRichEdit(QWidget* Parent, const ihm::TRect& Rect, int LongueurMax, bool Obligatoire,
                         bool ValiderEnSortant, TFinSaisieFunc FinSaisie, TypeToucheDeValidation& Validation,
                         std::string& Texte, ICorrecteur* Correcteur, bool EntreeValide);
// Over a rectangle of a list; the list does not scroll past LigneLimite and
// gets its first visible row back afterwards.
bool SaisieTexteRichEditZoneListe(TTmxCustomAbstractList* Liste, const ihm::TRect& Rect, int Inutilise,
                                  int LigneLimite, int LongueurMax, bool Obligatoire, bool ValiderEnSortant,
                                  bool HauteurCellule, TFinSaisieFunc FinSaisie, TypeToucheDeValidation& Validation,
                                  std::string& Texte, ICorrecteur* Correcteur);

// Whether any entry is open: the test in force before, these fields, and
// the entry indicators of the screens that run entries of their own.
bool SaisieEnCoursGrd();
// Ends the open entry (cancelled when Annuler); true when one was open.
bool TerminerSaisieEnCoursGrd(bool Annuler);

// Why a coefficient or assignment cell may not be edited.
void MessageDevoirFacultatifNonModifiable(Integer Service);
void MessageRattachementDevoirNonModifiable(Integer Service);
void MessageCoefficientDevoirNonModifiable(Integer Service);
void MessageCoefficientNonSaisissable(Integer Service);
void MessageCoefficientSousServiceNonEditable();

// Installs SaisieEnCoursGrd as the program's entry test (once; the previous
// test is kept and still asked). Called at start-up and by every routine.
void InitialiserModuleSaisiesGrd();
// Puts the previous test back (at the end of the program, and between
// tests); the next entry installs it again.
void FinaliserModuleSaisiesGrd();

}  // namespace grd::controls
