#include "tables/structure/Provenance.h"

#include <utility>

namespace grd {

const TDeclarationTable& TNetProvenance::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeProvenance;
    TDeclarationTable D("PROVENANCE", ".PRV", sizeof(T));
    D.Version(10, 0, 0, 0);
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, LibelleLong))
        .Champ(GRD_CHAMP(T, LibelleCourt))
        .Champ(GRD_CHAMP(T, CodeSconet))
        .Taille(TailleProvenanceStockee);
    D.Avant(11, 0, 0, &TNetProvenanceAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, LibelleLong), 40)
        .Ansi(GRD_CHAMP(T, LibelleCourt), 10)
        .Ansi(GRD_CHAMP(T, CodeSconet), 1)
        .Sauter(2)
        .Taille(TailleProvenanceAvant11_0_0);
    D.Cle(true).Par(GRD_CHAMP(T, LibelleLong), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

}  // namespace grd
