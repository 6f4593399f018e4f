// The in-place entry fields as the lists see them: the key that ended an
// entry, the end-of-entry procedure that makes arrows and page keys move from
// cell to cell, and the replaceable services that say whether an entry is
// open and end it. The entry fields install their own services when they
// start; until then no entry is ever open, which is the safe answer (a click
// or a key is then never swallowed by an entry that does not exist).
#pragma once

#include <functional>

#include "ui/ihm/Touches.h"

namespace grd::controls {

// The key that ended an in-place entry.
enum TypeToucheDeValidation {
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

// An end-of-entry procedure: true when Touche ends the entry, with Validation
// set. AuDebut / AFin: the caret at the start / end with nothing selected.
using TFinSaisieFunc = bool (*)(ihm::Word Touche, ihm::TShiftState Shift, bool AuDebut, bool AFin,
                                TypeToucheDeValidation& Validation);

// Tab, Enter, the page keys, Ctrl+Home/End, and the arrows (Left and Right
// only at the edge of the text or with Ctrl) end the entry.
bool FinSurDeplacement(ihm::Word Touche, ihm::TShiftState Shift, bool AuDebut, bool AFin,
                       TypeToucheDeValidation& Validation);

// What the entry fields answer to the lists.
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

bool TestSaisieEnCours();
bool TerminerChampSaisieOuvert();
bool TerminerSaisieEnCours(bool Annuler);

}  // namespace grd::controls
