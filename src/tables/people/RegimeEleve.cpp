#include "tables/people/RegimeEleve.h"

#include <cctype>

#include "tables/people/Eleve.h"
#include "values/Traduction.h"

namespace grd {

const TDeclarationTable& TNetRegimeEleve::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRegimeEleve;
    TDeclarationTable D("REGIMEELEVE", ".RGM", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Libelle))
        .Champ(GRD_CHAMP(T, Genre))
        .Champ(GRD_CHAMP(T, Internat))
        .Champ(GRD_CHAMP(T, CodeSconet))
        .Taille(TailleRegimeEleveStockee);
    D.Avant(11, 0, 0, &TNetRegimeEleveAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Libelle), 50)
        .Champ(GRD_CHAMP(T, Genre))
        .Champ(GRD_CHAMP(T, Internat))
        .Ansi(GRD_CHAMP(T, CodeSconet), 2)
        .Taille(TailleRegimeEleveAvant11_0_0);
    for (auto [V, Classe] : {std::pair{10u, &TNetRegimeEleveAvant10_0_0::ClasseStatique},
                             std::pair{9u, &TNetRegimeEleveAvant9_0_0::ClasseStatique}})
      D.Avant(V, 0, 0, Classe)
          .Champ(GRD_CHAMP(T, Ident))
          .Ansi(GRD_CHAMP(T, Libelle), 35)
          .Champ(GRD_CHAMP(T, Genre))
          .Sauter(3)
          .Taille(TailleRegimeEleveAvant10_0_0);
    D.Cle(true).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetRegimeEleveAvant10_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                               TypeGenreModif GenreModif) {
  IPtr<IResultat> Resultat = TNetRegimeEleve::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return Resultat;
  auto* R = static_cast<TypeRegimeEleve*>(Memoire);
  R->Internat = R->Libelle.GetValeur() == TraduireCle("GrdRegimeEleveInterne") ? 1 : 0;
  R->CodeSconet.SetValeur("");
  return Resultat;
}

void TNetRegimeEleve::ArticlesIntegres(std::vector<TypeRegimeEleve>& Liste) {
  for (const auto& [Cle, Genre, Internat] :
       {std::tuple{"GrdRegimeEleveDemiPensionnaire", RepasDans(RepasMidi), 0},
        std::tuple{"GrdRegimeEleveExterne", TypeRepasEleve(0), 0},
        std::tuple{"GrdRegimeEleveInterne", TypeRepasEleve(RepasDans(RepasMidi) | RepasDans(RepasSoir)), 1}}) {
    TypeRegimeEleve R;
    R.Libelle.SetValeur(TraduireCle(Cle));
    R.Genre = Genre;
    R.Internat = static_cast<Byte>(Internat);
    Liste.push_back(R);
  }
}

void InitialiserRegimeEleve(TypeRegimeEleve& Article) { Article = TypeRegimeEleve{}; }

bool ChercherRegimeEleveParIdent(Cardinal Ident) { return TNetRegimeEleve::ChercherParIdent(Ident); }

Cardinal NumeroRegimeEleveDeLibelle(std::string_view Libelle) {
  TypeRegimeEleve Cherche;
  Cherche.Libelle.SetValeur(Libelle);
  grd::Xi<TypeRegimeEleve> X = TNetRegimeEleve::Courant();
  return X ? XiTrouverNumero(X, 2, &Cherche) : 0;
}

Integer NombreRegimesEleve() { return TNetRegimeEleve::Nombre(); }

namespace {
namespace regime_detail {

// Calls F(student) for every student until it answers True.
template <class F>
bool UnEleve(F&& Test) {
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  if (!E) return false;
  TIterateurXi It;
  XiIterateurDebut(It, E, 1);
  for (TypeEleve A; XiIterateurSuivant(It, &A);)
    if (Test(A)) return true;
  return false;
}

}  // namespace regime_detail
}  // namespace

bool RegimeEleveUtilise(Cardinal NumeroRegime) {
  if (NumeroRegime != 0 && !TNetRegimeEleve::Existe(NumeroRegime)) return false;
  return regime_detail::UnEleve(
      [&](const TypeEleve& A) { return A.InfoAnnees[IA_Encours].NumeroRegime == NumeroRegime; });
}

bool RegimeEleveCourantUtilise() {
  grd::Xi<TypeRegimeEleve> X = TNetRegimeEleve::Courant();
  const Cardinal n = X ? XiNumeroCourant(X) : 0;
  if (!n) return false;
  return regime_detail::UnEleve([&](const TypeEleve& A) {
    return A.InfoAnnees[IA_Precedente].NumeroRegime == n || A.InfoAnnees[IA_Encours].NumeroRegime == n;
  });
}

Integer NombreRegimesEleveUtilises() {
  Integer n = RegimeEleveUtilise(0) ? 1 : 0;
  grd::Xi<TypeRegimeEleve> X = TNetRegimeEleve::Courant();
  if (!X) return n;
  TIterateurXi It;
  XiIterateurDebut(It, X, 0);
  for (TypeRegimeEleve R; XiIterateurSuivant(It, &R);)
    if (RegimeEleveUtilise(It.Article)) ++n;
  return n;
}

TypeRepasEleve RepasDesRegimesEleveUtilises() {
  TypeRepasEleve Repas = 0;
  grd::Xi<TypeRegimeEleve> X = TNetRegimeEleve::Courant();
  if (!X) return 0;
  TIterateurXi It;
  XiIterateurDebut(It, X, 0);
  for (TypeRegimeEleve R; XiIterateurSuivant(It, &R);)
    if (RegimeEleveUtilise(It.Article)) Repas |= R.Genre & (RepasDans(RepasMidi) | RepasDans(RepasSoir));
  return Repas;
}

std::string LibelleDuRegimeEleveCourant(bool SeulementInterne) {
  grd::Xi<TypeRegimeEleve> X = TNetRegimeEleve::Courant();
  if (!X || !XiNumeroCourant(X)) return {};
  std::string L = X->Libelle.GetValeur();
  if (!SeulementInterne) return L;
  std::string Debut = L.substr(0, 7);
  for (char& c : Debut) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Debut == "INTERNE" ? L : std::string();
}

std::string LibelleDuRegimeEleve(Cardinal NumeroRegime) {
  TypeRegimeEleve R;
  return NumeroRegime && TNetRegimeEleve::Lire(NumeroRegime, R) ? R.Libelle.GetValeur() : std::string();
}

std::string CodeInternatRegimeEleve(Cardinal NumeroRegime) {
  return RegimeEleveInterne(NumeroRegime) ? TraduireCle("GrdConstCodeInternat") : std::string();
}

bool RegimeEleveAvecRepas(Cardinal NumeroRegime, TypeGenreRepasEleve Repas) {
  TypeRegimeEleve R;
  return NumeroRegime && TNetRegimeEleve::Lire(NumeroRegime, R) && (R.Genre & RepasDans(Repas)) != 0;
}

bool RegimeEleveInterne(Cardinal NumeroRegime) {
  TypeRegimeEleve R;
  return NumeroRegime && TNetRegimeEleve::Lire(NumeroRegime, R) && R.Internat != 0;
}

Cardinal TRegimeEleve::ChercherParLibelle(std::string_view Libelle) {
  TypeRegimeEleve Cherche;
  Cherche.Libelle.SetValeur(Libelle);
  return TNetRegimeEleve::ChercherParTexte(2, Cherche, [](const TypeRegimeEleve& R) { return R.Libelle.GetValeur(); });
}

namespace {
namespace liste_regimes_detail {

template <class F>
std::vector<Cardinal> Regimes(F&& Garder) {
  std::vector<Cardinal> L;
  grd::Xi<TypeRegimeEleve> X = TNetRegimeEleve::Courant();
  if (!X) return L;
  TIterateurXi It;
  XiIterateurDebut(It, X, 2);
  for (TypeRegimeEleve R; XiIterateurSuivant(It, &R);)
    if (Garder(R)) L.push_back(It.Article);
  return L;
}

bool UnUtilise(const std::vector<Cardinal>& Liste) {
  for (Cardinal n : Liste)
    if (TRegimeEleve::EstUtilise(n)) return true;
  return false;
}

}  // namespace liste_regimes_detail
}  // namespace

std::vector<Cardinal> TRegimeEleve::RegimesInternat() {
  return liste_regimes_detail::Regimes([](const TypeRegimeEleve& R) { return R.Internat != 0; });
}
std::vector<Cardinal> TRegimeEleve::RegimesAvecRepasMidi() {
  return liste_regimes_detail::Regimes([](const TypeRegimeEleve& R) { return (R.Genre & RepasDans(RepasMidi)) != 0; });
}
std::vector<Cardinal> TRegimeEleve::RegimesAvecRepasSoir() {
  return liste_regimes_detail::Regimes([](const TypeRegimeEleve& R) { return (R.Genre & RepasDans(RepasSoir)) != 0; });
}
bool TRegimeEleve::ExisteEleveInterne() { return liste_regimes_detail::UnUtilise(RegimesInternat()); }
bool TRegimeEleve::ExisteEleveAvecRepasMidi() { return liste_regimes_detail::UnUtilise(RegimesAvecRepasMidi()); }
bool TRegimeEleve::ExisteEleveAvecRepasSoir() { return liste_regimes_detail::UnUtilise(RegimesAvecRepasSoir()); }

}  // namespace grd
