#include "ui/ihm/Alignement.h"

#include <algorithm>

namespace grd::ihm {
namespace {
namespace alignement_detail {

// Whether A comes before B among the children of one alignment.
bool Avant(TAlign Align, const TRect& A, const TRect& B) {
  switch (Align) {
    case TAlign::alTop: return A.Top < B.Top;
    case TAlign::alBottom: return A.Bottom > B.Bottom;
    case TAlign::alLeft: return A.Left < B.Left;
    case TAlign::alRight: return A.Right > B.Right;
    default: return false;
  }
}

// One axis of the anchors: keeps the distance to the anchored sides; with
// both sides it stretches; with neither it keeps the centre in proportion.
void Axe(bool Debut, bool Fin, int OrigDebut, int OrigFin, int TailleParentOrig, int TailleParent, int& NouveauDebut,
         int& NouveauFin) {
  const int Taille = OrigFin - OrigDebut;
  if (Debut && Fin) {
    NouveauDebut = OrigDebut;
    NouveauFin = std::max(OrigDebut, OrigFin + (TailleParent - TailleParentOrig));
  } else if (Fin) {
    NouveauFin = OrigFin + (TailleParent - TailleParentOrig);
    NouveauDebut = NouveauFin - Taille;
  } else if (Debut) {
    NouveauDebut = OrigDebut;
    NouveauFin = OrigFin;
  } else {
    const int CentreOrig2 = OrigDebut + OrigFin;  // twice the centre
    const int Centre2 = TailleParentOrig > 0
                            ? static_cast<int>(static_cast<long long>(CentreOrig2) * TailleParent / TailleParentOrig)
                            : CentreOrig2;
    NouveauDebut = (Centre2 - Taille) / 2;
    NouveauFin = NouveauDebut + Taille;
  }
}

}  // namespace alignement_detail
}  // namespace

TRect AppliquerAncrages(const TElementAlignement& E, int LargeurParent, int HauteurParent) {
  TRect R;
  alignement_detail::Axe(E.Anchors & akLeft, E.Anchors & akRight, E.Origine.Left, E.Origine.Right,
                         E.LargeurParentOrigine, LargeurParent, R.Left, R.Right);
  alignement_detail::Axe(E.Anchors & akTop, E.Anchors & akBottom, E.Origine.Top, E.Origine.Bottom,
                         E.HauteurParentOrigine, HauteurParent, R.Top, R.Bottom);
  return R;
}

void AlignerControles(const TRect& Client, std::vector<TElementAlignement*>& Elements) {
  TRect Reste = Client;
  for (TAlign Align : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
    std::vector<TElementAlignement*> Liste;
    for (auto* E : Elements)
      if (E->Visible && E->Align == Align) Liste.push_back(E);
    std::stable_sort(Liste.begin(), Liste.end(), [Align](const TElementAlignement* A, const TElementAlignement* B) {
      return alignement_detail::Avant(Align, A->Limites, B->Limites);
    });
    for (auto* E : Liste) {
      const int L = E->Limites.Width(), H = E->Limites.Height();
      TRect& R = E->Limites;
      switch (Align) {
        case TAlign::alTop:
          R = Bounds(Reste.Left, Reste.Top, Reste.Width(), H);
          Reste.Top = std::min(Reste.Bottom, Reste.Top + H);
          break;
        case TAlign::alBottom:
          R = Bounds(Reste.Left, Reste.Bottom - H, Reste.Width(), H);
          Reste.Bottom = std::max(Reste.Top, Reste.Bottom - H);
          break;
        case TAlign::alLeft:
          R = Bounds(Reste.Left, Reste.Top, L, Reste.Height());
          Reste.Left = std::min(Reste.Right, Reste.Left + L);
          break;
        case TAlign::alRight:
          R = Bounds(Reste.Right - L, Reste.Top, L, Reste.Height());
          Reste.Right = std::max(Reste.Left, Reste.Right - L);
          break;
        case TAlign::alClient: R = Reste; break;
        case TAlign::alNone: break;
      }
    }
  }
  for (auto* E : Elements)
    if (E->Align == TAlign::alNone && E->Anchors != AncragesParDefaut && E->LargeurParentOrigine > 0)
      E->Limites = AppliquerAncrages(*E, Client.Width(), Client.Height());
}

}  // namespace grd::ihm
