// Editing a value where it is shown: a borderless entry field is laid over a
// list cell (or any rectangle of any control), takes the focus, and the
// calling routine waits in a local event loop until the user validates,
// cancels or leaves. Each routine answers whether the entry was validated,
// the new text and the key that ended it, so that a list can move on to the
// next cell.
//
// Light header: the field classes are in ChampsSaisie.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Types.h"
#include "ui/ihm/Alignement.h"
#include "ui/ihm/Touches.h"

class QTextCursor;
class QWidget;

namespace grd::controls {

class TTmxCustomAbstractList;
class TChampsSaisieSimple;
class TChampsSaisieTexte;
class TChampsSaisieNumerique;
class TChampsSaisieImage;
class TChampsSaisieDate;

// The key that ended an entry.
enum TypeToucheDeValidation : std::uint8_t {
  tvAucune = 0,
  tvRetour = 1,
  tvTabulationAvant = 2,
  tvTabulationArriere = 3,
  tvFlecheHaut = 4,
  tvFlecheBas = 5,
  tvDebut = 6,
  tvFin = 7,
  tvPageHaut = 8,
  tvPageBas = 9,
  tvFlecheGauche = 10,
  tvFlecheDroite = 11,
};

// The state of the open entry: a set of these bits. The first handler that
// sets it ends the local loop.
enum TypeEtatSaisieElement : unsigned {
  esValidee = 1,
  esAnnulee = 2,
  esErreur = 4,
  esTerminee = 8,
  esQuittee = 16,
};
using TypeEtatSaisie = unsigned;

// Emptied when a field is created. User-interface thread only.
extern TypeEtatSaisie EtatSaisie;

// esValidee in the set and esAnnulee not.
inline bool EtatValide(TypeEtatSaisie Etat) { return (Etat & esValidee) && !(Etat & esAnnulee); }

// The end-of-entry procedure: true when this key ends the entry, with
// Validation set. AuDebut / AFin: the caret at the start / end with nothing
// selected.
using TFinSaisieFunc = bool (*)(ihm::Word Touche, ihm::TShiftState Shift, bool AuDebut, bool AFin,
                                TypeToucheDeValidation& Validation);

// Ready-made procedures: Enter; Tab; both; the moves between cells (arrows,
// pages, Ctrl+Home/End, Tab and Shift+Tab, Enter).
bool FinSurRetour(ihm::Word Touche, ihm::TShiftState Shift, bool AuDebut, bool AFin,
                  TypeToucheDeValidation& Validation);
bool FinSurTabulation(ihm::Word Touche, ihm::TShiftState Shift, bool AuDebut, bool AFin,
                      TypeToucheDeValidation& Validation);
bool FinSurRetourOuTabulation(ihm::Word Touche, ihm::TShiftState Shift, bool AuDebut, bool AFin,
                              TypeToucheDeValidation& Validation);
bool FinSurDeplacement(ihm::Word Touche, ihm::TShiftState Shift, bool AuDebut, bool AFin,
                       TypeToucheDeValidation& Validation);

// Whether Touche ends a multi-line entry whose caret is Curseur: the field's
// procedure (FinSurRetour when null), told whether the caret stands at the
// start or the end of the text with nothing selected.
bool FinSaisieMultiligne(const QTextCursor& Curseur, TFinSaisieFunc FinSaisie, ihm::Word Touche,
                         ihm::TShiftState Shift, TypeToucheDeValidation& Validation);

// The field of each kind now open, null otherwise.
extern TChampsSaisieSimple* ChampsSaisieSimple;
extern TChampsSaisieTexte* ChampsSaisieTexte;
extern TChampsSaisieNumerique* ChampsSaisieNumerique;
extern TChampsSaisieImage* ChampsSaisieImage;
extern TChampsSaisieDate* ChampsSaisieDate;

// Set by the specialised entries (marks, coefficients, rich texts) while
// their own field is open.
extern bool SaisieSpecifiqueEnCours;

// ---- What the entry fields answer to the lists and screens. The fields
// install their own services when the first entry starts (and at start-up,
// InitialiserModuleSaisies); until then no entry is ever open, which is the
// safe answer (a click or a key is then never swallowed by an entry that
// does not exist).
struct TServicesSaisies {
  // Whether an in-place entry is open anywhere.
  std::function<bool()> TestSaisieEnCours;
  // A simple, numeric or picture field is open: end it validated and answer
  // true; answer false when none is open.
  std::function<bool()> TerminerChampOuvert;
  // Ends the open entry (cancelled when Annuler); true when one was open.
  std::function<bool(bool Annuler)> TerminerSaisieEnCours;
};

// Installs Services (an empty member keeps the safe default) and answers the
// previous ones, for the caller to put back.
TServicesSaisies DefinirServicesSaisies(const TServicesSaisies& Services);

// Whether an entry is open (the installed test).
bool TestSaisieEnCours();
bool TerminerChampSaisieOuvert();
// Ends the open entry, validating it (Annuler false) or cancelling it; false
// when no entry was open. Screens call it before acting on a click.
bool TerminerSaisieEnCours(bool Annuler);

// The fields' own test is SaisieEnCours at start; a wider one may be
// installed (the previous one is answered).
using TTestSaisieEnCours = bool (*)();
TTestSaisieEnCours DefinirTestSaisieEnCours(TTestSaisieEnCours Test);

// True when a field of this module or the duration field is open and
// visible, or a specialised entry runs.
bool SaisieEnCours();

// Installs the fields' services (done by every entry routine and at
// start-up).
void InstallerServicesSaisies();

// ---- The entry routines: true when validated. Texte is the initial text
// and, on validation, the new one; Validation receives the ending key in
// every case; a null FinSaisie means FinSurRetour. Rect is in Parent's client
// coordinates; Colonne and Ligne are grid coordinates of the list.

// TypeDonnee of the simple field: 0 (text) is the only kind callers use.
bool SaisieTexteListe(TTmxCustomAbstractList* Liste, int TypeDonnee, int Colonne, int Ligne, int LongueurMax,
                      bool AutoSelection, bool Obligatoire, TFinSaisieFunc FinSaisie,
                      TypeToucheDeValidation& Validation, std::string& Texte);
bool SaisieTexte(QWidget* Parent, int TypeDonnee, const ihm::TRect& Rect, int LongueurMax, bool AutoSelection,
                 bool Obligatoire, bool AvecBord, TFinSaisieFunc FinSaisie, TypeToucheDeValidation& Validation,
                 std::string& Texte);
// Each character shown as "*".
bool SaisieMotDePasseListe(TTmxCustomAbstractList* Liste, int TypeDonnee, int Colonne, int Ligne, int LongueurMax,
                           bool Obligatoire, TFinSaisieFunc FinSaisie, TypeToucheDeValidation& Validation,
                           std::string& Texte);

// Kinds of the numeric field (the numbers callers pass).
enum TypeDonneeNumerique : int {
  nftLongInt = 0,
  nftWord = 1,
  nftInteger = 2,
  nftByte = 3,
  nftShortInt = 4,
  nftReal = 5,
  nftExtended = 6,
  nftDouble = 7,
  nftSingle = 8,
  nftComp = 9,
};

// Masque: a picture of "9" (a digit), "#" (a digit or a sign) and the
// decimal point "." (for instance "999", "99.99").
bool SaisieNumerique(QWidget* Parent, int TypeDonnee, const ihm::TRect& Rect, const std::string& Masque,
                     bool AvecSpinner, bool AutoSelection, bool Obligatoire, TFinSaisieFunc FinSaisie,
                     TypeToucheDeValidation& Validation, std::string& Texte, bool AvecNegatif = false);

// Memo over a list cell: as wide as the column; as high as the cell with
// HauteurCellule, else room for LongueurMax characters (the list scrolls
// down so that the memo fits).
bool SaisieMemoListe(TTmxCustomAbstractList* Liste, int Colonne, int Ligne, int LongueurMax, bool Obligatoire,
                     bool ValiderEnSortant, bool HauteurCellule, TFinSaisieFunc FinSaisie,
                     TypeToucheDeValidation& Validation, std::string& Texte);
// Memo filling Parent, without a border.
bool SaisieMemo(QWidget* Parent, const ihm::TRect& Rect, int LongueurMax, bool Obligatoire, bool ValiderEnSortant,
                TFinSaisieFunc FinSaisie, TypeToucheDeValidation& Validation, std::string& Texte,
                bool EntreeValide = true);
// Picture field: Masque empty = any text.
bool SaisieImage(QWidget* Parent, int TypeDonnee, const ihm::TRect& Rect, const std::string& Masque,
                 bool AutoSelection, bool Obligatoire, TFinSaisieFunc FinSaisie, TypeToucheDeValidation& Validation,
                 std::string& Texte);
// Date picker: DateMin / DateMax apply when greater than 0; Date 0 = empty.
bool SaisieDate(QWidget* Parent, const ihm::TRect& Rect, bool Obligatoire, TDateTime DateMin, TDateTime DateMax,
                bool AvecCalendrier, TFinSaisieFunc FinSaisie, TypeToucheDeValidation& Validation, TDateTime& Date);

// Initialises the module (trace, entry test). Idempotent.
void InitialiserModuleSaisies();

}  // namespace grd::controls
