#include <algorithm>

#include "framework/MetaInfo.h"
#include "objectstore/StockObjets.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TArticle)
GRD_DEFINIR_CLASSE(TListeArticles)
GRD_DEFINIR_CLASSE(TArticleEtReference)
GRD_DEFINIR_CLASSE(TCustomTraiterArticle)
GRD_DEFINIR_CLASSE(TSupprimerArticle)
GRD_DEFINIR_CLASSE(TListerArticleSupprimable)
GRD_DEFINIR_CLASSE(TTesterSuppressionImpossible)
GRD_DEFINIR_CLASSE(TTraiterDestruction)
GRD_DEFINIR_CLASSE(TVerifierArticle)
GRD_DEFINIR_CLASSE(TCustomFiltreArticle)
GRD_DEFINIR_CLASSE(TFiltreSuppressionReferencant)
GRD_DEFINIR_CLASSE(TFiltreDestructionReferencant)

const TInfoType InfoTypeListeArticles = InfoTypeArticle<TListeArticles>("TListeArticles");

namespace {
namespace articles_detail {
Integer DernierNumeroSerie = 0;
}  // namespace articles_detail
}  // namespace

// ---- TListeArticles

void TListeArticles::AjouterReference(Integer Numero, TCustomTable* Table) {
  TypeReferenceArticle R{Numero, Table};
  if (!Triee) {
    Elements.push_back(R);
    return;
  }
  auto i = std::lower_bound(Elements.begin(), Elements.end(), R,
                            [](const auto& a, const auto& b) { return TypeReferenceArticle::Comparer(a, b) < 0; });
  if (i == Elements.end() || !(*i == R)) Elements.insert(i, R);
}

void TListeArticles::AjouterArticle(TArticle* Article) {
  if (!Article || !Article->EstValide()) return;
  TypeReferenceArticle R = Article->ReferenceArticle();
  if (!R.EstNulle()) AjouterReference(R.Numero, R.Table);
}

void TListeArticles::AjouterListe(const TListeArticles& Autre) {
  for (const TypeReferenceArticle& R : Autre.Elements) AjouterReference(R.Numero, R.Table);
}

bool TListeArticles::Retirer(Integer Numero, TCustomTable* Table) {
  auto i = std::find(Elements.begin(), Elements.end(), TypeReferenceArticle{Numero, Table});
  if (i == Elements.end()) return false;
  Elements.erase(i);
  return true;
}

void TListeArticles::RendreTrieeSansDoublon() {
  Triee = true;
  std::sort(Elements.begin(), Elements.end(),
            [](const auto& a, const auto& b) { return TypeReferenceArticle::Comparer(a, b) < 0; });
  Elements.erase(std::unique(Elements.begin(), Elements.end()), Elements.end());
}

bool TListeArticles::SupprimerTout() {
  TSupprimerArticle Suppression;
  const Integer Avant = Nombre();
  Parcourir(Suppression);
  return Nombre() < Avant;
}

bool TListeArticles::Parcourir(TCustomTraiterArticle& Traitement, Integer Depart) {
  Integer p = std::max<Integer>(Depart, 0);
  while (p < Nombre()) {
    const TypeReferenceArticle R = Elements[static_cast<std::size_t>(p)];
    auto* Table = dynamic_cast<TTable*>(R.Table);
    if (!Table || !Table->NumeroExiste(R.Numero)) {
      Elements.erase(Elements.begin() + p);
      continue;
    }
    Traitement.Position = p;
    Traitement.DefinirReference(R);
    const bool Arret = Traitement.Traiter(*this);
    if (!Table->NumeroExiste(R.Numero)) {
      if (p < Nombre() && Elements[static_cast<std::size_t>(p)] == R)
        Elements.erase(Elements.begin() + p);
      else
        Retirer(R.Numero, R.Table);
    } else {
      ++p;
    }
    if (Arret) return true;
  }
  return false;
}

TArticle* TListeArticles::Article(Integer Position) {
  if (Position < 0 || Position >= Nombre()) return nullptr;
  const TypeReferenceArticle& R = Elements[static_cast<std::size_t>(Position)];
  auto* Table = dynamic_cast<TTable*>(R.Table);
  if (!Table || !Table->NumeroExiste(R.Numero)) return nullptr;
  return Table->Article(R.Numero + 1, true);
}

// ---- TArticleEtReference and the visitors

TArticleEtReference::~TArticleEtReference() {
  if (FArticle) FArticle->Recycler();
}

void TArticleEtReference::DefinirReference(const TypeReferenceArticle& LaReference) {
  if (LaReference.Table != Reference.Table) TableTransitoire = nullptr;
  Reference = LaReference;
}

TArticle* TArticleEtReference::Article() {
  if (Reference.EstNulle()) return nullptr;
  const TClasseArticle* Classe = Reference.Table->GetClasseArticle();
  if (FArticle && FArticle->ClasseArticle() != Classe) {
    FArticle->Recycler();
    FArticle = nullptr;
  }
  if (!FArticle) {
    FArticle = TArticle::CreerTransitoire(Classe, Reference.Table, Numero1());
    TableTransitoire = dynamic_cast<TTableDeTransitoires*>(FArticle->GetTable());
  } else {
    FArticle->Charger(Reference.Table, Numero1());
  }
  return FArticle;
}

bool TSupprimerArticle::Traiter(TListeArticles&) {
  if (TArticle* A = Article()) A->Supprimer();
  return false;
}

bool TListerArticleSupprimable::Traiter(TListeArticles&) {
  TArticle* A = Article();
  if (A && !A->TesterSuppression()) Liste.AjouterReference(Reference.Numero, Reference.Table);
  return false;
}

bool TTesterSuppressionImpossible::Traiter(TListeArticles&) {
  TArticle* A = Article();
  if (!A) return false;
  Erreur = A->TesterSuppression();
  return static_cast<bool>(Erreur);
}

bool TTraiterDestruction::Traiter(TListeArticles&) {
  if (!Reference.Table->SupprimerNumero(Numero1())) {
    Echec = true;
    return true;
  }
  return false;
}

bool TVerifierArticle::Traiter(TListeArticles&) {
  if (IPtr<IResultat> r = Reference.Table->VerifierReferences(Reference.Numero))
    ChainerErreur(r.get(), Resultat, "Erreur Verification Articles");
  if (TArticle* A = Article())
    if (IPtr<IResultat> r = A->VerifierArticle(Options)) ChainerErreur(r.get(), Resultat, "Erreur Verification Articles");
  return false;
}

// ---- Filters

bool TFiltreSuppressionReferencant::Accepter(TChampReference* Colonne) {
  switch (Colonne->GetRegleSuppression()) {
    case rsCascade: return true;
    case rsInterdite: Interdit = true; return true;
    default: return false;
  }
}

bool TFiltreDestructionReferencant::Accepter(TChampReference* Colonne) {
  switch (Colonne->GetRegleSuppression()) {
    case rsCascade: return true;
    case rsRemiseAZero: {
      // The row points at the row being destroyed: it takes the default
      // article of the referenced class in that table, or nothing.
      TypeReferenceArticle R = Colonne->Reference(Reference.Numero);
      TArticle* ParDefaut = nullptr;
      if (const TClasseArticle* C = TClasseArticle::De(Colonne->GetClasseReferencee()); C && R.Table)
        ParDefaut = C->ArticleParDefaut(R.Table);
      // A default article that is the destroyed row itself cannot stand in.
      if (ParDefaut && ParDefaut->GetTable() == R.Table && ParDefaut->GetNumero() == R.Numero) ParDefaut = nullptr;
      Colonne->EcrireArticle(ParDefaut, Reference.Numero);
      return false;
    }
    default: return false;
  }
}

// ---- TClasseArticle

TArticle* TClasseArticle::CreerArticle(TCustomTable* Table, Integer Numero1, bool Transitoire) const {
  if (!FCreer) throw EExceptionObjets(Format("La classe article %s ne peut pas être instanciée", {std::string(Nom())}));
  return FCreer(Table, Numero1, Transitoire);
}

TListeChampsPublies TClasseArticle::ListeChampsPublies() const {
  std::vector<TClass> Chaine;
  for (TClass c = this; c; c = c->Parent()) Chaine.push_back(c);
  TListeChampsPublies Liste;
  for (auto i = Chaine.rbegin(); i != Chaine.rend(); ++i)
    for (const TInfoPropriete& P : (*i)->ProprietesPropres()) Liste.push_back(::grd::Creer<TChampPublie>(*i, P));
  FParametrer(Liste);
  return Liste;
}

const TClasseArticle* TClasseArticle::De(TClass Classe) {
  if (!Classe || !Classe->HeriteDe(TArticle::ClasseStatique())) return nullptr;
  return static_cast<const TClasseArticle*>(Classe);
}

// ---- TArticle

TArticle::TArticle(TCustomTable* LaTable, Integer Numero1, bool Transitoire)
    : TObjetInterfacable(nullptr, false),
      NumeroSerie(++articles_detail::DernierNumeroSerie),
      Genre(Transitoire ? GenreTransitoire : GenreStocke),
      Table(LaTable),
      Numero(Numero1 == NumeroNul ? NumeroNul : Numero1 - 1) {}

void TArticle::BeforeDestruction() {
  Etat = 2;
  Numero = NumeroNul;
  Table = nullptr;
  TObjetInterfacable::BeforeDestruction();
}

void TArticle::DeclarerChamps() { TRegistreChamps::DeclarerChampsStandard(); }

TArticle* TArticle::CreerTransitoire(const TClasseArticle* Classe, TCustomTable* LaTable, Integer Numero1) {
  return TGestionnaireTablesTransitoires::TableDe(Classe)->Creer(LaTable, Numero1);
}

bool TArticle::EstValide() const {
  if (Etat == 2 || !Table) return false;
  if (Genre == GenreTransitoire) return true;
  return Table->NumeroExiste(Numero);
}

TypeReferenceArticle TArticle::ReferenceArticle() const {
  if (!EstValide() || Numero == NumeroNul) return {0, nullptr};
  if (Genre == GenreStocke) return {Numero, Table};
  return Table->Reference(Numero);
}

Integer TArticle::NumeroOrigine() const {
  if (!EstValide() || Numero == NumeroNul) return NumeroNul;
  if (Genre == GenreStocke) return Numero + 1;
  TypeReferenceArticle R = Table->Reference(Numero);
  return R.EstNulle() ? NumeroNul : R.Numero + 1;
}

TCustomTable* TArticle::TableOrigine() const {
  if (!EstValide() || Numero == NumeroNul) return nullptr;
  if (Genre == GenreStocke) return Table;
  return Table->Reference(Numero).Table;
}

TBase* TArticle::Base() const {
  TCustomTable* t = TableOrigine();
  return t ? t->GetBase() : nullptr;
}

TCustomChamp* TArticle::Champ(Integer NumeroChamp) const { return Table ? Table->Champ(NumeroChamp) : nullptr; }

void TArticle::Lier(TCustomTable* LaTable, Integer Numero1, bool Copier) {
  if (Genre == GenreTransitoire) {
    if (auto* T = dynamic_cast<TTableDeTransitoires*>(Table))
      T->PointerSur(Numero1 == NumeroNul ? NumeroNul : Numero1 - 1, LaTable, Copier, Numero);
    return;
  }
  Table = LaTable;
  Numero = Numero1 == NumeroNul ? NumeroNul : Numero1 - 1;
}

void TArticle::Delier() {
  if (Genre != GenreTransitoire) return;
  if (auto* T = dynamic_cast<TTableDeTransitoires*>(Table)) T->PointerSur(NumeroNul, nullptr, false, Numero);
}

bool TArticle::Charger(TCustomTable* LaTable, Integer Numero1) {
  if (!LaTable || Numero1 == NumeroNul || !LaTable->NumeroExiste(Numero1 - 1)) return false;
  Lier(LaTable, Numero1, true);
  return true;
}

bool TArticle::ChargerParIndex(TTable* LaTable, Integer Idx, Integer Rang) {
  if (!LaTable) return false;
  Integer Numero1 = LaTable->Numero1ALaPosition(Rang, Idx);
  if (Numero1 == NumeroNul || !Charger(LaTable, Numero1)) return false;
  PositionIndex = Rang;
  return true;
}

Integer TArticle::Rechercher(TTable* LaTable, Integer Idx) {
  Integer Statut = 2;
  Integer Position = LaTable->Chercher(this, Idx, Statut);
  if (Statut != 2) ChargerParIndex(LaTable, Idx, Position);
  return Statut;
}

Integer TArticle::Premier(TTable* LaTable, Integer Idx) { return ChargerParIndex(LaTable, Idx, 1) ? 0 : 2; }

Integer TArticle::Suivant(Integer Idx) {
  auto* T = dynamic_cast<TTable*>(TableOrigine());
  if (!T) return 2;
  Integer Position = T->PositionDe(this, Idx);
  if (Position == NumeroNul) return 2;
  return ChargerParIndex(T, Idx, Position + 1) ? 0 : 2;
}

void TArticle::Recycler() {
  if (Etat == 2 || Genre != GenreTransitoire) return;
  if (auto* T = dynamic_cast<TTableDeTransitoires*>(Table)) T->Recycler(this);
}

void TArticle::LibererPar(TChampArticle*) { Free(); }

void TArticle::OublierRang() {
  if (Genre != GenreStocke) return;
  Table = nullptr;
  Numero = NumeroNul;
}

bool TArticle::Assigner(TArticle* Source) {
  if (!EstValide() || !Source || !Source->EstValide()) return false;
  if (Source == this) return true;
  if (Genre == GenreStocke && Source->Genre == GenreStocke && Table == Source->Table && Numero == Source->Numero)
    return true;
  return Table->Modifier(Source, Numero);
}

bool TArticle::AssignerEtRattacher(TArticle* Source) {
  if (!Assigner(Source)) return false;
  if (Genre == GenreTransitoire && Source != this) {
    TypeReferenceArticle R = Source->ReferenceArticle();
    if (auto* T = dynamic_cast<TTableDeTransitoires*>(Table)) T->PointerSur(R.Numero, R.Table, false, Numero);
  }
  return true;
}

IPtr<IResultat> TArticle::ErreurTable(const std::string& Message, TCustomTable* LaTable) {
  auto* Erreur = ::grd::Creer<TErreur>(Message);
  IPtr<IResultat> R(Erreur);
  if (LaTable)
    if (std::string Texte = LaTable->MessageErreur(); !Texte.empty()) Erreur->Ajouter(::grd::Creer<TErreur>(Texte));
  return R;
}

IPtr<IResultat> TArticle::Creer(TCustomTable* LaTable) {
  auto* T = dynamic_cast<TTable*>(LaTable);
  if (Genre == GenreTransitoire) Delier();
  Integer Numero1 = T ? T->Ajouter(this) : NumeroNul;
  if (Numero1 == NumeroNul)
    return ErreurTable(Format("%s.Creer : Impossible de créer l'article", {ClassName()}), LaTable);
  return nullptr;
}

IPtr<IResultat> TArticle::Modifier(TArticle* Source) {
  if (Source && !Assigner(Source)) return ::grd::Creer<TErreur>(std::string("TArticle.Modifier : Impossible d'assigner l'article"));
  if (Genre == GenreStocke) return nullptr;
  if (!Table || !Table->EcrireNumero(Numero + 1, this))
    return ErreurTable(Format("%s.Modifier : Impossible de modifier l'article", {ClassName()}), Table);
  return nullptr;
}

IPtr<IResultat> TArticle::Supprimer() {
  TCustomTable* T = Table;
  if (!T || !T->Supprimer(this))
    return ErreurTable(Format("%s.Supprimer : Impossible de supprimer l'article", {ClassName()}), T);
  OublierRang();
  return nullptr;
}

IPtr<IResultat> TArticle::TesterSuppression() {
  TFiltreSuppressionReferencant Filtre;
  PListeArticles Liste = TReferentiel::ListerReferencantsArticle(this, &Filtre, true, nullptr);
  TTesterSuppressionImpossible Testeur;
  Liste->Parcourir(Testeur);
  if (!Filtre.Interdit && !Testeur.Erreur) return nullptr;
  auto* Erreur = ::grd::Creer<TErreur>(Format("Suppression article Impossible : %s", {ClassName()}));
  IPtr<IResultat> R(Erreur);
  if (Testeur.Erreur) Erreur->Ajouter(Testeur.Erreur.get());
  return R;
}

PListeArticles TArticle::ListerSupprimables(TListeArticles& Liste) {
  TListerArticleSupprimable Lister;
  Liste.Parcourir(Lister);
  return PListeArticles(::grd::Creer<TListeArticles>(Lister.Liste));
}

// ---- Typed accessors

Cardinal TArticle::LireCardinal(Integer N) { return ChampDe<TChampCardinal>(N)->Valeur(Numero); }
void TArticle::EcrireCardinal(Integer N, Cardinal V) { ChampDe<TChampCardinal>(N)->DefinirValeur(Numero, V); }
Integer TArticle::LireInteger(Integer N) { return ChampDe<TChampInteger>(N)->Valeur(Numero); }
void TArticle::EcrireInteger(Integer N, Integer V) { ChampDe<TChampInteger>(N)->DefinirValeur(Numero, V); }
bool TArticle::LireBooleen(Integer N) { return ChampDe<TChampBooleen>(N)->Valeur(Numero); }
void TArticle::EcrireBooleen(Integer N, bool V) { ChampDe<TChampBooleen>(N)->DefinirValeur(Numero, V); }
double TArticle::LireReel(Integer N) { return ChampDe<TChampReal>(N)->Valeur(Numero); }
void TArticle::EcrireReel(Integer N, double V) { ChampDe<TChampReal>(N)->DefinirValeur(Numero, V); }
std::string TArticle::LireChaine(Integer N) { return ChampDe<TChampString>(N)->Valeur(Numero); }
void TArticle::EcrireChaine(Integer N, const std::string& V) { ChampDe<TChampString>(N)->DefinirValeur(Numero, V); }
TDateTime TArticle::LireDateHeure(Integer N) { return ChampDe<TChampTDateTime>(N)->Valeur(Numero); }
void TArticle::EcrireDateHeure(Integer N, TDateTime V) { ChampDe<TChampTDateTime>(N)->DefinirValeur(Numero, V); }
TObject* TArticle::LireObjet(Integer N) { return ChampDe<TChampObject>(N)->Valeur(Numero); }
void TArticle::EcrireObjet(Integer N, TObject* V) { ChampDe<TChampObject>(N)->DefinirValeur(Numero, V); }

TArticle* TArticle::LireArticle(Integer N) {
  TypeReferenceArticle R = ChampDe<TChampReference>(N)->Valeur(Numero);
  if (R.EstNulle() || !R.Table->NumeroExiste(R.Numero)) return nullptr;
  return R.Table->ArticleDe(R.Numero);
}

void TArticle::EcrireArticle(Integer N, TArticle* Article) {
  auto* c = ChampDe<TChampReference>(N);
  if (!Article) {
    c->DefinirValeur(Numero, {});
    return;
  }
  // A working copy stands for its origin.
  TypeReferenceArticle R = Article->EstTransitoire() ? Article->ReferenceArticle()
                                                     : TypeReferenceArticle{Article->GetNumero(), Article->GetTable()};
  c->DefinirValeur(Numero, R);
}

}  // namespace grd
