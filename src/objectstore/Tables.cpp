#include <libxml/tree.h>

#include <algorithm>

#include "framework/MetaInfo.h"
#include "objectstore/StockObjets.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TCustomTable)
GRD_DEFINIR_CLASSE(TTable)
GRD_DEFINIR_CLASSE(TCustomTraiterInstance)
GRD_DEFINIR_CLASSE(EExceptionObjets)

namespace {
namespace tables_detail {
// Positions of the columns a write changes (none above 255).
constexpr Integer PositionsSuivies = 256;
}  // namespace tables_detail
}  // namespace

// ---- TCustomTable

TCustomTable::TCustomTable(const TClasseArticle* LaClasseArticle, TBase* LaBase)
    : TObjetAbonnant(false, nullptr, false), ClasseArticle(LaClasseArticle), Base(LaBase) {}

void TCustomTable::AfterConstruction() {
  TObjetAbonnant::AfterConstruction();
  Articles = ::grd::Creer<TChampArticle>(&Externes, this);
  TReferentiel::ConnaitClasse(ClasseArticle);
  {
    TSingletonMetaInfo::TVerrou Verrou;
    ClasseArticle->DeclarerChamps();
  }
  TListeChampsPublies Publies = TReferentiel::ChampsPublies(ClasseArticle);
  const bool Transitoire = EstTransitoire();
  for (std::size_t i = 0; i < Publies.size(); ++i) {
    TChampPublie* P = Publies[i];
    const Integer Position = static_cast<Integer>(i);
    TCustomChamp* Colonne = nullptr;
    if (P->GetGenre() == tkClass && P->GetClasse() && P->GetClasse()->HeriteDe(TArticle::ClasseStatique())) {
      Colonne = ::grd::Creer<TChampReference>(P->GetLibelle(), this, &Externes, Position, P->GetClasse(),
                                             P->NulAutorise != 0, P->RegleSuppression, P->AvecIndex != 0);
    } else if (P->GetGenre() == tkClass) {
      Colonne = ::grd::Creer<TChampObject>(P->GetLibelle(), P->LibererObjets != 0 && !Transitoire, &Externes, this,
                                          Position);
    } else if (P->GetGenre() == tkInterface) {
      Colonne = ::grd::Creer<TChampInterface>(P->GetLibelle(), false, &Externes, this, Position);
    } else {
      TFabriqueChamp Fabrique = TRegistreChamps::Fabrique(P->GetNomDuType());
      if (!Fabrique)
        throw EExceptionObjets(Format("Les méta-informations de nom \"%s\" sont incomplètes ou manquantes.",
                                      {P->GetNomDuType()}));
      Colonne = Fabrique(P->GetLibelle(), this, false, &Externes, Position);
    }
    Champs.push_back(Colonne);
    if (!PremierChamp) PremierChamp = Colonne;
  }
  Champs.shrink_to_fit();
  TReferentiel::InscrireTable(this);
  TSingletonCollectables::Inscrire(this);
  Inscrite = true;
}

void TCustomTable::BeforeDestruction() {
  if (Inscrite) {
    TSingletonCollectables::Desinscrire(this);
    TReferentiel::DesinscrireTable(this);
    Inscrite = false;
  }
  // Working copies opened on this table's rows lose their origin rather
  // than point at a freed table.
  if (!EstTransitoire())
    if (TTableDeTransitoires* T = TGestionnaireTablesTransitoires::TableExistante(ClasseArticle)) T->OublierTable(this);
  TObjetAbonnant::BeforeDestruction();
}

TCustomTable::~TCustomTable() {
  if (Articles) Articles->Free();
  for (TCustomChamp* c : Champs) c->Free();
}

void TCustomTable::PourChaqueColonne(const std::function<void(TCustomChamp*)>& Action) {
  for (TCustomChamp* c : Champs) Action(c);
  Action(Articles);
}

TCustomChamp* TCustomTable::Champ(Integer Position) const {
  if (Position < 0 || Position >= NombreChamps()) return nullptr;
  return Champs[static_cast<std::size_t>(Position)];
}

Integer TCustomTable::NouveauNumero() {
  Integer i = Externes.Allouer();
  // At allocation the new number's position is the number itself.
  PourChaqueColonne([&](TCustomChamp* c) { c->InsererValeur(i); });
  ++NombreArticles;
  return i;
}

void TCustomTable::LibererNumero(Integer Position, Integer Numero) {
  Externes.Liberer(Numero);
  PourChaqueColonne([&](TCustomChamp* c) { c->SupprimerValeur(Position); });
  --NombreArticles;
}

bool TCustomTable::EffacerNumero(Integer Numero1) {
  Integer p;
  if (Numero1 != NumeroNul && Externes.Position(Numero1 - 1, p)) {
    LibererNumero(p, Numero1 - 1);
    return true;
  }
  DerniereErreur = -1;
  return false;
}

bool TCustomTable::Supprimer(TArticle* Article) {
  return Article && Article->GetNumero() != NumeroNul && EffacerNumero(Article->GetNumero() + 1);
}

bool TCustomTable::SupprimerNumero(Integer Numero1) { return EffacerNumero(Numero1); }

bool TCustomTable::CopierArticle(TCustomTable* TableSource, Integer NumeroSource, Integer Numero) {
  const Integer n = std::min(NombreChamps(), TableSource->NombreChamps());
  for (Integer i = 0; i < n; ++i) {
    TCustomChamp* c = Champs[static_cast<std::size_t>(i)];
    if (!c->EstCalcule()) c->CopierValeur(TableSource->Champ(i), NumeroSource, Numero);
  }
  return true;
}

bool TCustomTable::EcrireArticle(TArticle* Article, Integer& Numero) {
  if (!Article || !Article->GetTable()) return false;
  return CopierArticle(Article->GetTable(), Article->GetNumero(), Numero);
}

bool TCustomTable::Modifier(TArticle* Article, Integer Numero) {
  if (!NumeroExiste(Numero)) {
    DerniereErreur = -1;
    return false;
  }
  Integer n = Numero;
  if (!EcrireArticle(Article, n)) {
    if (DerniereErreur == 0 || DerniereErreur == -1) DerniereErreur = -7;
    return false;
  }
  return true;
}

bool TCustomTable::Affecter(TArticle* Article, Integer Numero) { return TCustomTable::Modifier(Article, Numero); }

bool TCustomTable::EcrireNumero(Integer Numero1, TArticle* Article) {
  Integer n = Numero1 == NumeroNul ? NumeroNul : Numero1 - 1;
  return EcrireArticle(Article, n);
}

void TCustomTable::Copier(TCustomTable* Source) {
  Externes.Copier(Source->Externes);
  const Integer n = std::min(NombreChamps(), Source->NombreChamps());
  for (Integer i = 0; i < n; ++i) Champs[static_cast<std::size_t>(i)]->Copier(Source->Champ(i));
  NombreArticles = Source->NombreArticles;
  Articles->Copier(Source->Articles);
}

TypeReferenceArticle TCustomTable::Reference(Integer Numero) { return {Numero, this}; }

std::string TCustomTable::MessageErreur() {
  switch (DerniereErreur) {
    case -1: return "Article inexistant";
    case -6: return "Suppression article impossible";
    case -7: return "Assignation impossible";
    default: return {};
  }
}

IPtr<IResultat> TCustomTable::VerifierArticles(Integer) { return nullptr; }

std::string TCustomTable::VersTexte() {
  if (!TraceActive) return {};
  return Format("Table de '%s' (%d élément(s))", {std::string(ClasseArticle->Nom()), NombreArticles});
}

IPtr<IResultat> TCustomTable::VerifierReferences(Integer Numero) {
  IPtr<IResultat> Resultat;
  for (TCustomChamp* c : Champs) {
    if (!c->EstReference()) continue;
    auto* r = static_cast<TChampReference*>(c);
    if (r->EstAcceptee(r->Reference(Numero))) continue;
    ChainerErreur(::grd::Creer<TErreur>(Format("Référence nulle non autorisée pour le champ %s.%s",
                                              {std::string(ClasseArticle->Nom()), c->GetNom()})),
                  Resultat, "Erreur de règle d'intégrité du champ référence");
  }
  return Resultat;
}

bool TCustomTable::PeutSupprimer(Integer Numero) {
  if (!NumeroExiste(Numero)) {
    DerniereErreur = -1;
    return false;
  }
  TFiltreDestructionReferencant Filtre;
  PListeArticles Liste = TReferentiel::ListerReferencants({Numero, this}, &Filtre, false, nullptr);
  TTraiterDestruction Destruction;
  Liste->Parcourir(Destruction);
  if (Destruction.Echec) {
    DerniereErreur = -6;
    return false;
  }
  return true;
}

TArticle* TCustomTable::ArticleDe(Integer Numero) { return Articles->ArticleDe(Numero); }

void TCustomTable::Collecter() {
  Externes.Compacter();
  for (TCustomChamp* c : Champs) c->Compacter();
  Articles->Compacter();
}

void TCustomTable::Collecter(TypeOptionsCollecte Options, TResultat*&) {
  if (!CollecteActive || (Options & OptionsCollecte) == 0) return;
  Collecter();
}

void TCustomTable::SaveToXMLNode(_xmlNode* Noeud, Integer, _xmlNode*& Element) {
  Element = xmlNewChild(Noeud, nullptr, BAD_CAST "table", nullptr);
  xmlNewProp(Element, BAD_CAST "classe", BAD_CAST std::string(ClasseArticle->Nom()).c_str());
}

// ---- TTable

TTable::TTable(const TClasseArticle* LaClasseArticle, bool LesAvecIndexes, TBase* LaBase)
    : TCustomTable(LaClasseArticle, LaBase), AvecIndexes(LesAvecIndexes) {}

void TTable::AfterConstruction() {
  TCustomTable::AfterConstruction();
  if (AvecIndexes) {
    NumeroIndex0 = AjouterIndex("Index0", {}, ruiSansRegle);
    DeclarerIndex();
    ClasseArticle->DeclarerIndex(this);
  }
  NombreIndexDeclares = NombreIndex();
}

void TTable::BeforeDestruction() {
  Etat = EI_Detruite;
  for (TIndex* i : Indexes)
    if (i) i->SetEtat(EI_Detruite);
  TCustomTable::BeforeDestruction();
}

TTable::~TTable() {
  for (TIndex* i : Indexes)
    if (i) i->Free();
  if (ArticlesAVerifier) ArticlesAVerifier->Free();
}

TIndex* TTable::Index(Integer Position) const {
  if (Position < 0 || Position >= NombreIndex()) return nullptr;
  return Indexes[static_cast<std::size_t>(Position)];
}

Integer TTable::AjouterIndex(const std::string& Nom, const std::vector<Integer>& LesChamps, TypeRegleUnicite Regle) {
  try {
    for (std::size_t i = 0; i + 3 <= LesChamps.size(); i += 3)
      if (!Champ(LesChamps[i])) return NumeroNul;
    TIndex* I = ::grd::Creer<TIndex>(Nom, Regle, LesChamps, this);
    if (Etat != EI_Valide) I->SetEtat(Etat);
    Indexes.push_back(I);
    return NombreIndex() - 1;
  } catch (...) {
    return NumeroNul;
  }
}

void TTable::SupprimerIndex(Integer Position) {
  if (Position < NombreIndexDeclares || Position >= NombreIndex()) return;
  auto& i = Indexes[static_cast<std::size_t>(Position)];
  if (i) i->Free();
  i = nullptr;
}

bool TTable::SetEtat(TypeEtatIndex LEtat) {
  if (LEtat == Etat) return true;
  // Every index is asked, so that each one sorts what it can and the
  // duplicates of all of them are known at once.
  bool Reussi = true;
  for (TIndex* i : Indexes)
    if (i && !i->SetEtat(LEtat)) Reussi = false;
  if (!Reussi) {
    DerniereErreur = -5;
    return false;
  }
  Etat = LEtat;
  return true;
}

IPtr<IResultat> TTable::Doublons() {
  IPtr<IResultat> Resultat;
  const std::string Classe(ClasseArticle->Nom());
  for (TIndex* I : Indexes) {
    if (!I) continue;
    for (Integer n : I->Doublons())
      ChainerErreur(::grd::Creer<TErreur>(Format("Table de %s : l'article %d a la clé d'un autre article dans l'index %s",
                                                 {Classe, n + 1, I->GetNom()})),
                    Resultat, Format("Table de %s : Echec dans le tri des articles selon index", {Classe}));
  }
  return Resultat;
}

bool TTable::EcrireArticle(TArticle* Article, Integer& Numero) {
  if (!Article || !Article->GetTable()) return false;
  TCustomTable* Source = Article->GetTable();
  const Integer NumeroSource = Article->GetNumero();
  if (!Source->NumeroExiste(NumeroSource)) {
    DerniereErreur = -1;
    return false;
  }
  const bool Nouveau = Numero == NumeroNul;
  const Integer n = std::min(NombreChamps(), Source->NombreChamps());
  TEnsembleChamps Modifies;
  bool AuDela = false;  // columns above 255 changed
  for (Integer i = 0; i < n; ++i) {
    TCustomChamp* c = Champs[static_cast<std::size_t>(i)];
    if (c->EstCalcule()) continue;
    if (!Nouveau && c->Comparer(Source->Champ(i), NumeroSource, Numero, 0) == 0) continue;
    if (i < tables_detail::PositionsSuivies)
      Modifies.set(static_cast<std::size_t>(i));
    else
      AuDela = true;
  }
  if (!Nouveau && Modifies.none() && !AuDela) return true;
  if (Etat != EI_EnChargement) {
    for (Integer p = 1; p < NombreIndex(); ++p) {
      TIndex* I = Indexes[static_cast<std::size_t>(p)];
      if (I && I->EstDoublon(Article, Modifies)) {
        IndexDoublon = p;
        DerniereErreur = -2;
        return false;
      }
    }
  }
  // An index that places rows at once may still refuse the row after the
  // copy (a loading table checks no duplicate beforehand): the former
  // values of an existing row are then kept aside to be put back.
  TArticle* Avant = nullptr;
  if (!Nouveau)
    for (TIndex* I : Indexes)
      if (I && I->PeutRefuser(Modifies)) {
        Avant = TArticle::CreerTransitoire(ClasseArticle, this, Numero + 1);
        break;
      }
  if (Nouveau) {
    Numero = NouveauNumero();
  } else {
    for (TIndex* I : Indexes)
      if (I) I->Retirer(Numero, Modifies, false);
  }
  Notifier(EvenementAvantModification(), Article);
  for (Integer i = 0; i < n; ++i) {
    TCustomChamp* c = Champs[static_cast<std::size_t>(i)];
    if (c->EstCalcule()) continue;
    // Columns above 255 take no part in the indexes but are written all
    // the same: nothing of the article is dropped.
    if (i < tables_detail::PositionsSuivies ? Modifies.test(static_cast<std::size_t>(i))
                                            : (Nouveau || c->Comparer(Source->Champ(i), NumeroSource, Numero, 0)))
      c->CopierValeur(Source->Champ(i), NumeroSource, Numero);
  }
  bool Resultat = true;
  for (std::size_t p = 0; p < Indexes.size(); ++p) {
    if (!Indexes[p]) continue;
    if (!Indexes[p]->Inserer(Numero, Modifies, false, Nouveau)) {
      for (std::size_t q = 0; q < p; ++q)
        if (Indexes[q]) Indexes[q]->Retirer(Numero, Modifies, Nouveau);
      // The whole write is undone: a new row goes, an existing row gets
      // its former values back (and waits in the indexes it left, where
      // its former key had its place).
      if (Nouveau) {
        // As a deletion leaves it: nothing may stand for the row any more.
        for (TCustomChamp* c : Champs) c->Desindexer(Numero, true);
        if (TTableDeTransitoires* T = TGestionnaireTablesTransitoires::TableExistante(ClasseArticle))
          T->OublierOrigine(Numero, this);
        if (auto* Propre = dynamic_cast<TArticle*>(Articles->ValeurStockee(Numero))) Propre->OublierRang();
        EffacerNumero(Numero + 1);
        Numero = NumeroNul;
      } else if (Avant) {
        for (Integer i = 0; i < n; ++i) {
          TCustomChamp* c = Champs[static_cast<std::size_t>(i)];
          if (c->EstCalcule()) continue;
          if (c->Comparer(Avant->GetTable()->Champ(i), Avant->GetNumero(), Numero, 0) != 0)
            c->CopierValeur(Avant->GetTable()->Champ(i), Avant->GetNumero(), Numero);
        }
      }
      DerniereErreur = -3;
      Resultat = false;
      break;
    }
  }
  if (Avant) Avant->Recycler();
  Notifier(EvenementApresModification(), Article);
  return Resultat;
}

bool TTable::EcrireNumero(Integer Numero1, TArticle* Article) {
  if (!TCustomTable::EcrireNumero(Numero1, Article)) return false;
  if (ArticlesAVerifier) ArticlesAVerifier->AjouterReference(Numero1 - 1, this);
  return true;
}

Integer TTable::Ajouter(TArticle* Article) {
  if (!Article) return NumeroNul;
  if (Article->EstTransitoire()) Article->Delier();
  Integer Numero = NumeroNul;
  if (!EcrireArticle(Article, Numero)) return NumeroNul;
  if (ArticlesAVerifier) ArticlesAVerifier->AjouterReference(Numero, this);
  Article->Lier(this, Numero + 1, false);
  return Numero + 1;
}

bool TTable::Supprimer(TArticle* Article) {
  if (!Article) return false;
  TypeReferenceArticle R = Article->ReferenceArticle();
  if (R.Table != this || !NumeroExiste(R.Numero)) {
    DerniereErreur = -1;
    return false;
  }
  const Integer Numero = R.Numero;
  if (Article->TesterSuppression()) {
    DerniereErreur = -6;
    return false;
  }
  Notifier(EvenementAvantSuppression(), Article);
  if (!PeutSupprimer(Numero)) {
    DerniereErreur = -6;
    return false;
  }
  for (TCustomChamp* c : Champs) c->Desindexer(Numero, true);
  for (TIndex* I : Indexes)
    if (I) I->Retirer(Numero, {}, true);
  if (ArticlesAVerifier) ArticlesAVerifier->Retirer(Numero, this);
  if (TTableDeTransitoires* T = TGestionnaireTablesTransitoires::TableExistante(ClasseArticle))
    T->OublierOrigine(Numero, this);
  // The row's own article object no longer stands for a row: a later row
  // reusing the number must not make it valid again.
  if (auto* Propre = dynamic_cast<TArticle*>(Articles->ValeurStockee(Numero))) Propre->OublierRang();
  EffacerNumero(Numero + 1);
  Notifier(EvenementApresSuppression(), nullptr);
  return true;
}

bool TTable::SupprimerNumero(Integer Numero1) {
  TArticle* A = Article(Numero1, false);
  if (!A) {
    DerniereErreur = -1;
    return false;
  }
  return Supprimer(A);
}

bool TTable::SupprimerListe(TListeArticles& Liste) {
  TSupprimerArticle Suppression;
  const Integer Avant = Liste.Nombre();
  Liste.Parcourir(Suppression);
  return Liste.Nombre() < Avant;
}

TArticle* TTable::Article(Integer Numero1, bool Transitoire) {
  if (Numero1 == NumeroNul || !NumeroExiste(Numero1 - 1)) return nullptr;
  if (Transitoire) return TArticle::CreerTransitoire(ClasseArticle, this, Numero1);
  return ArticleDe(Numero1 - 1);
}

TArticle* TTable::ArticleSelonIndex(Integer PositionIndex, Integer Position, bool Transitoire) {
  TIndex* I = Index(PositionIndex);
  if (!I) {
    DerniereErreur = -4;
    return nullptr;
  }
  Integer Numero = I->NumeroALaPosition(Position);
  if (Numero == NumeroNul) {
    DerniereErreur = -1;
    return nullptr;
  }
  TArticle* A = Article(Numero + 1, Transitoire);
  if (A) A->SetPositionIndex(Position);
  return A;
}

Integer TTable::Chercher(TArticle* Article, Integer PositionIndex, Integer& Resultat) {
  TIndex* I = Index(PositionIndex);
  if (!I) {
    DerniereErreur = -4;
    Resultat = 2;
    return NumeroNul;
  }
  Integer Position = NumeroNul;
  bool Doublon = false;
  Resultat = I->Chercher(Article, Position, Doublon);
  return Position;
}

Integer TTable::PositionDe(TArticle* Article, Integer PositionIndex) {
  Integer r;
  return Chercher(Article, PositionIndex, r);
}

Integer TTable::Numero1ALaPosition(Integer Position, Integer PositionIndex) {
  if (Position == NumeroNul) {
    DerniereErreur = -1;
    return NumeroNul;
  }
  TIndex* I = Index(PositionIndex);
  if (!I) {
    DerniereErreur = -4;
    return NumeroNul;
  }
  Integer n = I->NumeroALaPosition(Position);
  return n == NumeroNul ? NumeroNul : n + 1;
}

PListeArticles TTable::ListeSelonIndex(Integer PositionIndex) {
  TIndex* I = Index(PositionIndex);
  if (!I) {
    DerniereErreur = -4;
    return nullptr;
  }
  return I->Liste();
}

bool TTable::Parcourir(Integer PositionIndex, TCustomTraiterArticle& Traitement) {
  PListeArticles Liste = ListeSelonIndex(PositionIndex);
  return Liste && Liste->Parcourir(Traitement);
}

PListeArticles TTable::ListerReferencants(const TypeReferenceArticle& Reference, Integer NumeroChamp,
                                          TCustomFiltreArticle* Filtre) {
  auto* c = dynamic_cast<TChampReference*>(Champ(NumeroChamp));
  if (!c) return PListeArticles(::grd::Creer<TListeArticles>());
  return c->ListerReferencants(Reference, Filtre);
}

void TTable::CreerArticlesParDefaut() { ClasseArticle->CreerArticlesParDefaut(this); }

IPtr<IResultat> TTable::VerifierArticles(Integer Options) {
  if (!ArticlesAVerifier) {
    PListeArticles Tous = ListeSelonIndex(NumeroIndex0);
    if (!Tous) {
      Tous.reset(::grd::Creer<TListeArticles>());
      for (Integer p = 0; p < NombreArticles; ++p) {
        Integer n;
        if (Externes.NumeroDePosition(p, n)) Tous->AjouterReference(n, this);
      }
    }
    ArticlesAVerifier = Tous.release();
  }
  TVerifierArticle Verification;
  Verification.Options = Options;
  ArticlesAVerifier->Parcourir(Verification);
  // Rows a uniqueness rule keeps out of its index make the table invalid.
  if (IPtr<IResultat> D = Doublons()) ChainerErreur(D.get(), Verification.Resultat, "Erreur Verification Articles");
  if (Options == 0) {
    ArticlesAVerifier->Free();
    ArticlesAVerifier = nullptr;
  } else {
    ArticlesAVerifier->Vider();
    ArticlesAVerifier->RendreTrieeSansDoublon();
  }
  return Verification.Resultat;
}

void TTable::Collecter() {
  TCustomTable::Collecter();
  Indexes.shrink_to_fit();
}

void TTable::Copier(TCustomTable* Source) {
  TCustomTable::Copier(Source);
  auto* S = dynamic_cast<TTable*>(Source);
  if (!S) return;
  for (Integer p = 0; p < std::min(NombreIndexDeclares, S->NombreIndex()); ++p)
    if (Index(p) && S->Index(p)) Index(p)->Copier(S->Index(p));
}

std::string TTable::MessageErreur() {
  std::string Texte;
  switch (DerniereErreur) {
    case -2: Texte = "Création d'un doublon"; break;
    case -3: Texte = "Erreur sur indexation"; break;
    case -4: Texte = "Index non existant"; break;
    case -5: Texte = "Echec dans le tri des articles selon index"; break;
    default: Texte = TCustomTable::MessageErreur();
  }
  if (Texte.empty()) return Texte;
  return Format("Table de %s : %s", {std::string(ClasseArticle->Nom()), Texte});
}

std::string TTable::VersTexte() {
  std::string Texte;
  PListeArticles Liste = ListeSelonIndex(NumeroIndex0);
  if (!Liste) return Texte;
  for (const TypeReferenceArticle& R : Liste->GetElements()) {
    TArticle* A = ArticleDe(R.Numero);
    if (!A) continue;
    if (!Texte.empty()) Texte += "\r\n";
    Texte += A->VersTexte();
  }
  return Texte;
}

void TTable::SaveToXMLNode(_xmlNode* Noeud, Integer Mode, _xmlNode*& Element) {
  TCustomTable::SaveToXMLNode(Noeud, Mode, Element);
  if (Mode == MX_Schema) {
    for (Integer p = 1; p < NombreIndexDeclares; ++p) {
      _xmlNode* e = nullptr;
      if (TIndex* I = Index(p)) I->SaveToXMLNode(Element, Mode, e);
    }
  } else if (Mode == MX_Donnees) {
    for (Integer p = NombreIndexDeclares; p < NombreIndex(); ++p) {
      _xmlNode* e = nullptr;
      if (TIndex* I = Index(p)) I->SaveToXMLNode(Element, Mode, e);
    }
    // The articles export no node of their own: the element stays empty.
  }
}

}  // namespace grd
