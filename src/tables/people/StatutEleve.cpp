#include "tables/people/StatutEleve.h"

#include "tables/people/Eleve.h"

namespace grd {

const TDeclarationTable& TNetStatutEleve::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeStatutEleve;
    TDeclarationTable D("STATUTELEVE", ".STE", sizeof(T));
    D.Version(10, 0, 0, 0);
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, LibelleLong))
        .Champ(GRD_CHAMP(T, LibelleCourt))
        .Champ(GRD_CHAMP(T, CodeSconet))
        .Taille(TailleStatutEleveStockee);
    D.Avant(11, 0, 0, &TNetStatutEleveAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, LibelleLong), 40)
        .Ansi(GRD_CHAMP(T, LibelleCourt), 10)
        .Ansi(GRD_CHAMP(T, CodeSconet), 2)
        .Sauter(1)
        .Taille(TailleStatutEleveAvant11_0_0);
    D.Cle(true).Par(GRD_CHAMP(T, LibelleLong), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void InitialiserStatutEleve(TypeStatutEleve& Article) { Article = TypeStatutEleve{}; }
bool EstStatutEleveCourantParDefaut() { return false; }
Cardinal StatutEleveParDefaut() { return 0; }

bool StatutEleveUtilise(Cardinal NumeroStatut) {
  if (NumeroStatut == 0 || !TNetStatutEleve::Existe(NumeroStatut)) return false;
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  if (!E) return false;
  TIterateurXi It;
  XiIterateurDebut(It, E, 1);
  for (TypeEleve A; XiIterateurSuivant(It, &A);)
    if (A.InfoAnnees[IA_Precedente].NumeroStatutEleve == NumeroStatut ||
        A.InfoAnnees[IA_Encours].NumeroStatutEleve == NumeroStatut)
      return true;
  return false;
}

bool StatutEleveCourantUtilise() {
  grd::Xi<TypeStatutEleve> X = TNetStatutEleve::Courant();
  return X && StatutEleveUtilise(XiNumeroCourant(X));
}

bool StatutEleveCourantNonSupprimable() { return EstStatutEleveCourantParDefaut() || StatutEleveCourantUtilise(); }

bool ChercherStatutEleveParIdent(Cardinal Ident) { return TNetStatutEleve::ChercherParIdent(Ident); }

Integer NombreStatutsEleveUtilises() {
  grd::Xi<TypeStatutEleve> X = TNetStatutEleve::Courant();
  if (!X) return 0;
  Integer n = 0;
  TIterateurXi It;
  XiIterateurDebut(It, X, 2);
  for (TypeStatutEleve S; XiIterateurSuivant(It, &S);)
    if (StatutEleveUtilise(It.Article)) ++n;
  return n;
}

Integer NombreStatutsEleveUtilisesDansListe(const std::vector<Cardinal>& Numeros) {
  Integer n = 0;
  for (Cardinal Numero : Numeros)
    if (StatutEleveUtilise(Numero)) ++n;
  return n;
}

Cardinal PremierStatutEleveUtilise(const std::vector<Cardinal>& Numeros, bool& Trouve) {
  for (Cardinal Numero : Numeros)
    if (StatutEleveUtilise(Numero)) return Trouve = true, Numero;
  Trouve = false;
  return 0;
}

std::string LibelleLongStatutEleveCourant() {
  grd::Xi<TypeStatutEleve> X = TNetStatutEleve::Courant();
  return X && XiNumeroCourant(X) ? X->LibelleLong.GetValeur() : std::string();
}

std::string LibelleLongStatutEleve(Cardinal NumeroStatut) {
  TypeStatutEleve S;
  return NumeroStatut && TNetStatutEleve::Lire(NumeroStatut, S) ? S.LibelleLong.GetValeur() : std::string();
}

Cardinal TStatutEleve::ChercherParLibelle(std::string_view LibelleLong) {
  TypeStatutEleve Cherche;
  Cherche.LibelleLong.SetValeur(LibelleLong);
  return TNetStatutEleve::ChercherParTexte(2, Cherche, [](const TypeStatutEleve& S) { return S.LibelleLong.GetValeur(); });
}

}  // namespace grd
