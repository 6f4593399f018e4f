#include "tables/structure/MotifDeSortie.h"

namespace grd {

GRD_DECLARER_TABLE(TNetMotifDeSortie, "MOTIFDESORTIE", ".MSE") {
  D.Version(10, 0, 0, 0);
  D.Courante()
      .Champ(GRD_CHAMP(T, Ident))
      .Champ(GRD_CHAMP(T, LibelleLong))
      .Champ(GRD_CHAMP(T, LibelleCourt))
      .Champ(GRD_CHAMP(T, CodeSconet))
      .Taille(TailleMotifDeSortieStockee);
  D.Avant(11, 0, 0, &TNetMotifDeSortieAvant11_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Ansi(GRD_CHAMP(T, LibelleLong), 40)
      .Ansi(GRD_CHAMP(T, LibelleCourt), 10)
      .Ansi(GRD_CHAMP(T, CodeSconet), 2)
      .Sauter(1)
      .Taille(TailleMotifDeSortieAvant11_0_0);
  D.Cle(true).Par(GRD_CHAMP(T, LibelleLong), ComparerChainesCourtes);
}

}  // namespace grd
