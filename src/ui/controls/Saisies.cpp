#include "ui/controls/Saisies.h"

namespace grd::controls {
namespace {
namespace saisies_detail {

TServicesSaisies& Services() {
  static TServicesSaisies S;
  return S;
}

}  // namespace saisies_detail
}  // namespace

bool FinSurDeplacement(ihm::Word Touche, ihm::TShiftState Shift, bool AuDebut, bool AFin,
                       TypeToucheDeValidation& Validation) {
  const bool Maj = (Shift & ihm::ssShift) != 0;
  const bool Ctrl = (Shift & ihm::ssCtrl) != 0;
  switch (Touche) {
    case ihm::VK_TAB: Validation = Maj ? tvTabulationArriere : tvTabulationAvant; return true;
    case ihm::VK_RETURN:
      if (Maj) return false;
      Validation = tvRetour;
      return true;
    case ihm::VK_PRIOR: Validation = tvPageHaut; return true;
    case ihm::VK_NEXT: Validation = tvPageBas; return true;
    case ihm::VK_END:
      if (!Ctrl) return false;
      Validation = tvFin;
      return true;
    case ihm::VK_HOME:
      if (!Ctrl) return false;
      Validation = tvDebut;
      return true;
    case ihm::VK_LEFT:
      if (!Ctrl && !AuDebut) return false;
      Validation = tvFlecheGauche;
      return true;
    case ihm::VK_UP:
      if (Maj) return false;
      Validation = tvFlecheHaut;
      return true;
    case ihm::VK_RIGHT:
      if (!Ctrl && !AFin) return false;
      Validation = tvFlecheDroite;
      return true;
    case ihm::VK_DOWN:
      if (Maj) return false;
      Validation = tvFlecheBas;
      return true;
    default: return false;
  }
}

TServicesSaisies DefinirServicesSaisies(const TServicesSaisies& Services) {
  TServicesSaisies Avant = saisies_detail::Services();
  saisies_detail::Services() = Services;
  return Avant;
}

bool TestSaisieEnCours() {
  const auto& S = saisies_detail::Services();
  return S.TestSaisieEnCours ? S.TestSaisieEnCours() : false;
}

bool TerminerChampSaisieOuvert() {
  const auto& S = saisies_detail::Services();
  return S.TerminerChampOuvert ? S.TerminerChampOuvert() : false;
}

bool TerminerSaisieEnCours(bool Annuler) {
  const auto& S = saisies_detail::Services();
  return S.TerminerSaisieEnCours ? S.TerminerSaisieEnCours(Annuler) : false;
}

}  // namespace grd::controls
