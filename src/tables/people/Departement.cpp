#include "tables/people/Departement.h"

#include "engine/PorteurArticle.h"
#include "engine/NetBase.h"

namespace grd {

const TDeclarationTable& TNetDepartement::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeDepartement;
    TDeclarationTable D("DEPARTEMENT", ".DEP", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Numero))
        .Champ(GRD_CHAMP(T, Libelle))
        .Taille(TailleDepartementStockee);
    D.Avant(11, 0, 0, &TNetDepartementAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Numero), 2)
        .Ansi(GRD_CHAMP(T, Libelle), 30)
        .Sauter(2)
        .Taille(TailleDepartementAvant11_0_0);
    D.Cle(true).Par(GRD_CHAMP(T, Numero), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetDepartement::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& Autre = *static_cast<const TypeDepartement*>(static_cast<const TArticleDansBase*>(Paire)->Article);
  const Cardinal n = ChercherParTexteDans(Handle(), 2, Autre, [](const TypeDepartement& D) { return D.Numero.GetValeur(); });
  Numero = n ? static_cast<Integer>(n) : -1;
  return nullptr;
}

void InitialiserDepartement(TypeDepartement& Article) { Article = TypeDepartement{}; }
bool EstDepartementCourantParDefaut() { return false; }

Cardinal TDepartement::ChercherParNumeroDansBase(Integer IndexBase, std::string_view Numero) {
  TypeDepartement Cherche;
  Cherche.Numero.SetValeur(Numero);
  return TNetDepartement::ChercherParTexteDans(TNetDepartement::CourantDansBase(IndexBase), 2, Cherche,
                                              [](const TypeDepartement& D) { return D.Numero.GetValeur(); });
}

Cardinal TDepartement::ChercherParNumero(std::string_view Numero) {
  return ChercherParNumeroDansBase(IndexBaseCourante(), Numero);
}

}  // namespace grd
