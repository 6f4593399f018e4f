// Transitional tables: the working copies of the article objects.
#include <map>

#include "framework/Traceur.h"
#include "objectstore/StockObjets.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TTableDeTransitoires)

namespace {
namespace transitoires_detail {
std::map<TClass, TTableDeTransitoires*>* Tables = nullptr;
}  // namespace transitoires_detail
}  // namespace

// ---- TGestionnaireTablesTransitoires

TClass TGestionnaireTablesTransitoires::ClasseStatique() {
  static const auto* Descripteur = new TClasse(std::type_identity<TGestionnaireTablesTransitoires>{},
                                               "TGestionnaireTablesTransitoires", nullptr);
  return Descripteur;
}

TTableDeTransitoires* TGestionnaireTablesTransitoires::TableDe(const TClasseArticle* ClasseArticle) {
  if (!transitoires_detail::Tables) {
    transitoires_detail::Tables = new std::map<TClass, TTableDeTransitoires*>;
    InscrireFinalisation(ClasseStatique(), &Finaliser);
  }
  auto& T = (*transitoires_detail::Tables)[ClasseArticle];
  if (!T) T = ::grd::Creer<TTableDeTransitoires>(ClasseArticle);
  return T;
}

TTableDeTransitoires* TGestionnaireTablesTransitoires::TableExistante(TClass ClasseArticle) {
  if (!transitoires_detail::Tables) return nullptr;
  auto i = transitoires_detail::Tables->find(ClasseArticle);
  return i == transitoires_detail::Tables->end() ? nullptr : i->second;
}

void TGestionnaireTablesTransitoires::Retirer(TClass ClasseArticle) {
  if (transitoires_detail::Tables) transitoires_detail::Tables->erase(ClasseArticle);
}

void TGestionnaireTablesTransitoires::Finaliser() {
  auto* Tables = std::exchange(transitoires_detail::Tables, nullptr);
  if (!Tables) return;
  for (auto& [Classe, T] : *Tables) T->Free();
  delete Tables;
}

// ---- TTableDeTransitoires

void TTableDeTransitoires::AfterConstruction() {
  TCustomTable::AfterConstruction();
  ArticleOrigine = ::grd::Creer<TChampReference>("ArticleOrigine", this, &Externes, -1, ClasseArticle, true,
                                                 rsRemiseAZero, true);
  ArticleARecycler = ::grd::Creer<TChampBooleen>("ArticleARecycler", false, &Externes, this, -1);
  if (!PremierChamp) PremierChamp = ArticleOrigine;
}

void TTableDeTransitoires::BeforeDestruction() {
  TGestionnaireTablesTransitoires::Retirer(ClasseArticle);
  TCustomTable::BeforeDestruction();
}

TTableDeTransitoires::~TTableDeTransitoires() {
  if (ArticleOrigine) ArticleOrigine->Free();
  if (ArticleARecycler) ArticleARecycler->Free();
}

void TTableDeTransitoires::PourChaqueColonne(const std::function<void(TCustomChamp*)>& Action) {
  TCustomTable::PourChaqueColonne(Action);
  if (ArticleOrigine) Action(ArticleOrigine);
  if (ArticleARecycler) Action(ArticleARecycler);
}

Integer TTableDeTransitoires::NouveauNumero() { return TCustomTable::NouveauNumero(); }

TypeReferenceArticle TTableDeTransitoires::Reference(Integer Numero) {
  if (!ArticleOrigine) {
    DerniereErreur = -9;
    return {};
  }
  return ArticleOrigine->ValeurStockee(Numero);
}

bool TTableDeTransitoires::Affecter(TArticle* Article, Integer Numero) {
  if (!TCustomTable::Affecter(Article, Numero)) return false;
  TypeReferenceArticle R = Article->EstTransitoire() ? Article->ReferenceArticle()
                                                     : TypeReferenceArticle{Article->GetNumero(), Article->GetTable()};
  if (ArticleOrigine) ArticleOrigine->DefinirValeur(Numero, R);
  return true;
}

bool TTableDeTransitoires::EcrireNumero(Integer Numero1, TArticle* Article) {
  TableEnErreur = nullptr;
  if (!ArticleOrigine) {
    DerniereErreur = -9;
    return false;
  }
  TypeReferenceArticle R = ArticleOrigine->ValeurStockee(Numero1 - 1);
  if (R.EstNulle()) {
    DerniereErreur = -10;
    return false;
  }
  if (!R.Table->EcrireNumero(R.Numero + 1, Article)) {
    // The origin's table says why.
    DerniereErreur = R.Table->GetDerniereErreur();
    TableEnErreur = R.Table;
    return false;
  }
  return true;
}

bool TTableDeTransitoires::Supprimer(TArticle* Article) {
  TableEnErreur = nullptr;
  if (!ArticleOrigine || !Article) {
    DerniereErreur = -9;
    return false;
  }
  TypeReferenceArticle R = ArticleOrigine->ValeurStockee(Article->GetNumero());
  if (R.EstNulle()) return true;
  if (!R.Table->SupprimerNumero(R.Numero + 1)) {
    DerniereErreur = -6;
    TableEnErreur = R.Table;
    return false;
  }
  ArticleOrigine->DefinirValeur(Article->GetNumero(), {});
  return true;
}

std::string TTableDeTransitoires::MessageErreur() {
  if (DerniereErreur == -9) return "TableDeTransitoires : Pas de champ original";
  if (DerniereErreur == -10) return "TableDeTransitoires : Pas d'article original";
  if (TableEnErreur) {
    std::string Texte = TableEnErreur->MessageErreur();
    if (!Texte.empty()) return Texte;
  }
  return TCustomTable::MessageErreur();
}

TArticle* TTableDeTransitoires::Creer(TCustomTable* Table, Integer Numero1) {
  Integer Ligne = NumeroNul;
  for (Integer p = 0; p < ArticleARecycler->NombreValeurs(); ++p) {
    Integer n;
    if (Externes.NumeroDePosition(p, n) && ArticleARecycler->ValeurStockee(n)) {
      Ligne = n;
      break;
    }
  }
  if (Ligne == NumeroNul)
    Ligne = NouveauNumero();
  else
    ArticleARecycler->DefinirValeur(Ligne, false);
  TArticle* A = ArticleDe(Ligne);
  if (Numero1 != NumeroNul)
    PointerSur(Numero1 - 1, Table, true, Ligne);
  else if (!Table)
    A->Initialiser();
  return A;
}

void TTableDeTransitoires::Recycler(TArticle* Article) {
  const Integer Ligne = Article->GetNumero();
  Integer p;
  if (!Externes.Position(Ligne, p)) return;
  for (TCustomChamp* c : Champs) {
    c->Desindexer(Ligne, true);
    c->ViderValeur(p);
  }
  ArticleOrigine->DefinirValeur(Ligne, {});
  ArticleARecycler->DefinirValeur(Ligne, true);
  Article->SetPositionIndex(0);
}

void TTableDeTransitoires::PointerSur(Integer Numero, TCustomTable* Table, bool Copier, Integer Ligne) {
  if (!ArticleOrigine) {
    DerniereErreur = -9;
    return;
  }
  ArticleOrigine->DefinirValeur(Ligne, {Numero, Table});
  if (Copier && Table && Table->NumeroExiste(Numero)) CopierArticle(Table, Numero, Ligne);
}

TCustomTable* TTableDeTransitoires::TableOrigine(Integer Ligne) { return Reference(Ligne).Table; }

Integer TTableDeTransitoires::NumeroOrigine(Integer Ligne) {
  TypeReferenceArticle R = Reference(Ligne);
  return R.EstNulle() ? NumeroNul : R.Numero + 1;
}

void TTableDeTransitoires::OublierOrigine(Integer Numero, TCustomTable* Table) {
  TypeReferenceArticle R{Numero, Table};
  if (!R.EstNulle() && ArticleOrigine) ArticleOrigine->EffacerReferencesA(R);
}

void TTableDeTransitoires::OublierTable(TCustomTable* Table) {
  if (!ArticleOrigine) return;
  for (Integer p = 0; p < ArticleOrigine->NombreValeurs(); ++p) {
    Integer n;
    if (Externes.NumeroDePosition(p, n) && ArticleOrigine->ValeurStockee(n).Table == Table)
      ArticleOrigine->DefinirValeur(n, {});
  }
}

void TTableDeTransitoires::Collecter() {
  for (Integer p = 0; p < ArticleARecycler->NombreValeurs(); ++p) {
    Integer n;
    if (Externes.NumeroDePosition(p, n) && !ArticleARecycler->ValeurStockee(n)) {
      TTraceurParDefaut::Traceur()->EcrireLigne("Attention : Collecte d'instances valides : Classe article = " +
                                               std::string(ClasseArticle->Nom()));
      break;
    }
  }
  Externes.Vider();
  PourChaqueColonne([](TCustomChamp* c) { c->Vider(); });
  NombreArticles = 0;
  TCustomTable::Collecter();
}

}  // namespace grd
