#include "tables/people/Profession.h"

#include "tables/people/Situation.h"

namespace grd {

namespace {
namespace profession_detail {

// The two label tables share their layouts but the width of the code.
template <class T>
void DeclarerLibelles(TDeclarationTable& D, Integer TailleCourante, Cardinal CapaciteCode, Cardinal Reste,
                      TClass (*Lecteur)()) {
  D.Version(10, 0, 0, 0);
  D.Courante()
      .Champ(GRD_CHAMP(T, Ident))
      .Champ(GRD_CHAMP(T, LibelleLong))
      .Champ(GRD_CHAMP(T, LibelleCourt))
      .Champ(GRD_CHAMP(T, CodeSconet))
      .Taille(TailleCourante);
  D.Avant(11, 0, 0, Lecteur)
      .Champ(GRD_CHAMP(T, Ident))
      .Ansi(GRD_CHAMP(T, LibelleLong), 40)
      .Ansi(GRD_CHAMP(T, LibelleCourt), 10)
      .Ansi(GRD_CHAMP(T, CodeSconet), CapaciteCode)
      .Sauter(Reste)
      .Taille(TailleProfessionAvant11_0_0);
  D.Cle(true).Par(GRD_CHAMP(T, LibelleLong), ComparerChainesCourtes);
}

template <class TTable>
Cardinal ParLibelle(std::string_view LibelleLong) {
  typename TTable::Type Cherche;
  Cherche.LibelleLong.SetValeur(LibelleLong);
  return TTable::ChercherParTexte(2, Cherche, [](const typename TTable::Type& A) { return A.LibelleLong.GetValeur(); });
}

std::vector<Cardinal> Relations(Integer Cle, Cardinal Profession, Cardinal Situation, bool ParProfession,
                                bool Numeros) {
  std::vector<Cardinal> Liste;
  grd::Xi<TypeRelationProfessionSituation> X = TNetRelationProfessionSituation::Courant();
  if (!X) return Liste;
  TypeRelationProfessionSituation Debut;
  Debut.NumeroProfession = Profession;
  Debut.NumeroSituation = Situation;
  TIterateurXi It;
  XiIterateurDepuis(It, X, Cle, &Debut);
  for (TypeRelationProfessionSituation R; XiIterateurSuivant(It, &R);) {
    if (ParProfession ? R.NumeroProfession != Profession : R.NumeroSituation != Situation) break;
    Liste.push_back(!Numeros ? It.Article : ParProfession ? R.NumeroSituation : R.NumeroProfession);
  }
  return Liste;
}

TSuppressionComposee SuppressionProfession, SuppressionSituation;

bool SupprimerSansRelation(TNetXi& Table, Cardinal Numero, bool Nommee) {
  if (Nommee || !XiArticleExiste(Table.Xi(), Numero)) return false;
  return PasserelleArticles().Supprimer(Table, Numero);
}

}  // namespace profession_detail
}  // namespace

const TDeclarationTable& TNetProfession::Declaration() {
  static const TDeclarationTable D = [] {
    TDeclarationTable D("PROFESSION", ".PON", sizeof(TypeProfession));
    profession_detail::DeclarerLibelles<TypeProfession>(D, TailleProfessionStockee, 2, 1,
                                                        &TNetProfessionAvant11_0_0::ClasseStatique);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

const TDeclarationTable& TNetLienParente::Declaration() {
  static const TDeclarationTable D = [] {
    TDeclarationTable D("LIENPARENTE", ".LPA", sizeof(TypeLienParente));
    profession_detail::DeclarerLibelles<TypeLienParente>(D, TailleLienParenteStockee, 1, 2,
                                                         &TNetLienParenteAvant11_0_0::ClasseStatique);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

const TDeclarationTable& TNetRelationProfessionSituation::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRelationProfessionSituation;
    TDeclarationTable D("RELATIONPROFESSIONSITUATION", ".RPN", sizeof(T));
    D.Version(10, 0, 0, 0);
    const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
    // The same 12 bytes before 11.0.0 (each layout declared once filled:
    // declaring the next one may move the former).
    const auto Remplir = [&](TDispositionStockee& L) {
      L.Champ(GRD_CHAMP(T, Ident))
          .Reference(GRD_CHAMP(T, NumeroProfession), "PROFESSION", Requise)
          .Reference(GRD_CHAMP(T, NumeroSituation), "SITUATION", Requise)
          .Taille(TailleRelationProfessionSituationStockee);
    };
    Remplir(D.Courante());
    Remplir(D.Avant(11, 0, 0, &TNetRelationProfessionSituationAvant11_0_0::ClasseStatique));
    D.Cle(true).Par(GRD_CHAMP(T, NumeroProfession), ComparerCardinal).Par(GRD_CHAMP(T, NumeroSituation), ComparerCardinal);
    D.Cle(true).Par(GRD_CHAMP(T, NumeroSituation), ComparerCardinal).Par(GRD_CHAMP(T, NumeroProfession), ComparerCardinal);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void InitialiserProfession(TypeProfession& Article) { Article = TypeProfession{}; }
void InitialiserLienParente(TypeLienParente& Article) { Article = TypeLienParente{}; }
void InitialiserRelationProfessionSituation(TypeRelationProfessionSituation& Article) {
  Article = TypeRelationProfessionSituation{};
}
Cardinal ProfessionVide() { return 0; }
Cardinal LienParenteVide() { return 0; }
bool ProfessionCourantUtilisee() { return false; }
bool LienParenteCourantUtilisee() { return false; }

Cardinal TProfession::ChercherParLibelleLong(std::string_view L) {
  return profession_detail::ParLibelle<TNetProfession>(L);
}
std::string TProfession::LibelleLong(Cardinal Numero) {
  TypeProfession P;
  return Lire(Numero, P) ? P.LibelleLong.GetValeur() : std::string();
}
Cardinal TLienParente::ChercherParLibelleLong(std::string_view L) {
  return profession_detail::ParLibelle<TNetLienParente>(L);
}
std::string TLienParente::LibelleLong(Cardinal Numero) {
  TypeLienParente P;
  return Lire(Numero, P) ? P.LibelleLong.GetValeur() : std::string();
}

bool ChercherRelationProfessionSituation(Cardinal NumeroSituation, Cardinal NumeroProfession) {
  grd::Xi<TypeRelationProfessionSituation> X = TNetRelationProfessionSituation::Courant();
  if (!X) return false;
  X->NumeroProfession = NumeroProfession;
  X->NumeroSituation = NumeroSituation;
  XiChercher(X, 2);
  return StatutXi == 1;
}

bool RelationProfessionSituationExiste(Cardinal NumeroProfession, Cardinal NumeroSituation) {
  return TRelationProfessionSituation::Chercher(NumeroProfession, NumeroSituation) != 0;
}

Cardinal TRelationProfessionSituation::Chercher(Cardinal NumeroProfession, Cardinal NumeroSituation) {
  grd::Xi<TypeRelationProfessionSituation> X = TNetRelationProfessionSituation::Courant();
  if (!X) return 0;
  TypeRelationProfessionSituation Cherche;
  Cherche.NumeroProfession = NumeroProfession;
  Cherche.NumeroSituation = NumeroSituation;
  return XiTrouverNumero(X, 2, &Cherche);
}

std::vector<Cardinal> RelationsDeProfession(Cardinal P) { return profession_detail::Relations(2, P, 0, true, false); }
std::vector<Cardinal> RelationsDeSituation(Cardinal S) { return profession_detail::Relations(3, 0, S, false, false); }
std::vector<Cardinal> SituationsDeProfession(Cardinal P) { return profession_detail::Relations(2, P, 0, true, true); }
std::vector<Cardinal> ProfessionsDeSituation(Cardinal S) { return profession_detail::Relations(3, 0, S, false, true); }

void DefinirSuppressionsComposees(TSuppressionComposee Profession, TSuppressionComposee Situation) {
  profession_detail::SuppressionProfession = std::move(Profession);
  profession_detail::SuppressionSituation = std::move(Situation);
}

bool SuppressionsComposeesDefinies() {
  return profession_detail::SuppressionProfession && profession_detail::SuppressionSituation;
}

bool SupprimerProfession(TNetProfession& Table, Cardinal NumeroProfession) {
  if (profession_detail::SuppressionProfession) return profession_detail::SuppressionProfession(NumeroProfession);
  return profession_detail::SupprimerSansRelation(Table, NumeroProfession,
                                                  !RelationsDeProfession(NumeroProfession).empty());
}

bool SupprimerSituation(TNetSituation& Table, Cardinal NumeroSituation) {
  if (profession_detail::SuppressionSituation) return profession_detail::SuppressionSituation(NumeroSituation);
  return profession_detail::SupprimerSansRelation(Table, NumeroSituation, !RelationsDeSituation(NumeroSituation).empty());
}

}  // namespace grd
