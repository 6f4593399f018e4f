#include <libxml/tree.h>

#include <algorithm>

#include "framework/ObjetTemporaire.h"
#include "objectstore/StockObjets.h"

namespace grd {

GRD_DEFINIR_CLASSE(TIndex)
GRD_DEFINIR_CLASSE(TIndexReferences)
GRD_DEFINIR_CLASSE(TChampObject)
GRD_DEFINIR_CLASSE(TChampArticle)
GRD_DEFINIR_CLASSE(TChampReference)

// ---- TIndex

TIndex::TIndex(std::string LeNom, TypeRegleUnicite Regle, const std::vector<Integer>& LesChamps,
               TCustomTable* LaTable)
    : TObjetInterfacable(nullptr, false), Nom(std::move(LeNom)), Table(LaTable), RegleUnicite(Regle) {
  if (!Table) return;
  for (std::size_t i = 0; i + 3 <= LesChamps.size(); i += 3) {
    TPartieCle Partie;
    Partie.Position = LesChamps[i];
    Partie.Champ = Table->Champ(Partie.Position);
    Partie.Decroissant = LesChamps[i + 1] != 0;
    Partie.Mode = static_cast<Cardinal>(LesChamps[i + 2]);
    if (!Partie.Champ) throw EExceptionObjets("Index sur une colonne inexistante");
    Champs.push_back(Partie);
    if (Partie.Position >= 0 && Partie.Position <= 255) ChampsConcernes.set(static_cast<std::size_t>(Partie.Position));
  }
}

void TIndex::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  if (!Table) return;
  const auto& E = Table->GetExternes();
  for (Integer p = 0; p < Table->GetNombreArticles(); ++p) {
    Integer n;
    if (E.NumeroDePosition(p, n)) ATrier.push_back(n);
  }
  if (RegleUnicite != ruiSansRegle) MettreAJour();
}

int TIndex::ComparerCle(TCustomTable* TableSource, Integer NumeroSource, Integer Numero) {
  for (const TPartieCle& P : Champs) {
    TCustomChamp* Source = TableSource == Table ? P.Champ : TableSource->Champ(P.Position);
    if (!Source) continue;
    int r = P.Champ->Comparer(Source, NumeroSource, Numero, P.Mode);
    if (P.Decroissant) r = -r;
    if (r) return r;
  }
  return 0;
}

void TIndex::DefinirColonneCle(TCustomChamp* Colonne, TCustomTable* LaTable) {
  Table = LaTable;
  Champs = {TPartieCle{Colonne, Colonne->GetNumero(), false, 0}};
  ChampsConcernes.reset();
}

bool TIndex::CleVide(TCustomTable* TableSource, Integer NumeroSource) {
  for (const TPartieCle& P : Champs) {
    TCustomChamp* Source = TableSource == Table ? P.Champ : TableSource->Champ(P.Position);
    if (Source && !Source->EstVide(NumeroSource)) return false;
  }
  return true;
}

std::size_t TIndex::Placer(Integer Numero, bool& Present, bool& EgalTrouve) {
  Present = false;
  EgalTrouve = false;
  std::size_t Bas = 0, Haut = Tries.size();
  while (Bas < Haut) {
    std::size_t Milieu = (Bas + Haut) / 2;
    Integer Autre = Tries[Milieu];
    int c = ComparerCle(Table, Numero, Autre);
    if (c == 0) {
      if (Autre == Numero) {
        Present = true;
        return Milieu;
      }
      EgalTrouve = true;
      c = Numero < Autre ? -1 : 1;
    }
    if (c < 0)
      Haut = Milieu;
    else
      Bas = Milieu + 1;
  }
  // Equal keys sit next to the place (ties are ordered by number).
  if (!EgalTrouve) EgalTrouve = ClePresenteAilleurs(Numero, Bas);
  return Bas;
}

bool TIndex::ClePresenteAilleurs(Integer Numero, std::size_t Place) {
  if (Place > 0 && Tries[Place - 1] != Numero && ComparerCle(Table, Numero, Tries[Place - 1]) == 0) return true;
  if (Place < Tries.size() && Tries[Place] != Numero && ComparerCle(Table, Numero, Tries[Place]) == 0) return true;
  return false;
}

void TIndex::RetirerATrier(Integer Numero) {
  auto i = std::lower_bound(ATrier.begin(), ATrier.end(), Numero);
  if (i != ATrier.end() && *i == Numero) ATrier.erase(i);
}

void TIndex::AjouterATrier(Integer Numero) {
  auto i = std::lower_bound(ATrier.begin(), ATrier.end(), Numero);
  if (i == ATrier.end() || *i != Numero) ATrier.insert(i, Numero);
}

bool TIndex::Inserer(Integer Numero, const TEnsembleChamps& Modifies, bool Force, bool Nouveau) {
  if (Etat != EI_Valide && !Force) {
    if (Etat == EI_EnChargement) AjouterATrier(Numero);
    return true;
  }
  const bool Touche = (Modifies & ChampsConcernes).any();
  if (Force || (RegleUnicite != ruiSansRegle && (Nouveau || Touche))) {
    bool Present, Egal;
    std::size_t Place = Placer(Numero, Present, Egal);
    if (Present) {
      RetirerATrier(Numero);
      return true;
    }
    if (Egal && RegleUnicite == ruiCleUnique) return false;
    if (Egal && RegleUnicite == ruiCleUniqueSiNonNulle && !CleVide(Table, Numero)) return false;
    Tries.insert(Tries.begin() + static_cast<std::ptrdiff_t>(Place), Numero);
    MarquerDansTries(Numero, true);
    RetirerATrier(Numero);
    return true;
  }
  if (Nouveau || Touche) AjouterATrier(Numero);
  return true;
}

void TIndex::Retirer(Integer Numero, const TEnsembleChamps& Modifies, bool Suppression) {
  if (!Suppression && !(Modifies & ChampsConcernes).any()) return;
  auto i = std::lower_bound(ATrier.begin(), ATrier.end(), Numero);
  const bool EnAttente = i != ATrier.end() && *i == Numero;
  if (EnAttente) {
    if (Suppression) ATrier.erase(i);
    return;
  }
  if (EstDansTries(Numero)) {
    bool Present, Egal;
    std::size_t Place = Placer(Numero, Present, Egal);
    if (Present) {
      Tries.erase(Tries.begin() + static_cast<std::ptrdiff_t>(Place));
    } else {
      // Its key changed without the index knowing (a value written in
      // place): found by its number.
      auto j = std::find(Tries.begin(), Tries.end(), Numero);
      if (j != Tries.end()) Tries.erase(j);
    }
    MarquerDansTries(Numero, false);
  }
  if (!Suppression) AjouterATrier(Numero);
}

void TIndex::MarquerDansTries(Integer Numero, bool Valeur) {
  if (Numero < 0) return;
  if (static_cast<std::size_t>(Numero) >= DansTries.size()) {
    if (!Valeur) return;
    DansTries.resize(static_cast<std::size_t>(Numero) + 1 + DansTries.size() / 2, false);
  }
  DansTries[static_cast<std::size_t>(Numero)] = Valeur;
}

bool TIndex::CleCalculeeInvalide() const {
  for (const TPartieCle& P : Champs)
    if (P.Champ->EstInvalide()) return true;
  return false;
}

bool TIndex::MettreAJour() {
  if (!Table) return true;
  if (!Tries.empty() && CleCalculeeInvalide()) {
    for (Integer n : Tries) {
      AjouterATrier(n);
      MarquerDansTries(n, false);
    }
    Tries.clear();
  }
  if (ATrier.empty()) return true;
  // The waiting numbers are placed as if one by one in ascending order,
  // done as one sort and one merge so that a bulk load costs n log n. A
  // uniqueness rule refuses only the rows whose key is already placed (a
  // row of Tries, or a smaller number of the same key): they stay waiting,
  // out of the key order, until the row holding their key is gone; every
  // other row is placed, whatever number the duplicates have.
  std::vector<Integer> Candidats = ATrier;
  std::stable_sort(Candidats.begin(), Candidats.end(),
                   [this](Integer a, Integer b) { return ComparerCle(Table, a, b) < 0; });
  std::vector<Integer> Acceptes;
  std::vector<Integer> Refuses;
  Acceptes.reserve(Candidats.size());
  if (RegleUnicite == ruiSansRegle) {
    Acceptes = Candidats;
  } else {
    std::size_t Debut = 0;
    while (Debut < Candidats.size()) {
      std::size_t Fin = Debut + 1;
      while (Fin < Candidats.size() && ComparerCle(Table, Candidats[Debut], Candidats[Fin]) == 0) ++Fin;
      const bool Exempte = RegleUnicite == ruiCleUniqueSiNonNulle && CleVide(Table, Candidats[Debut]);
      bool Present = false, Egal = false;
      if (!Exempte) Placer(Candidats[Debut], Present, Egal);
      // Within the group the smallest number comes first (stable sort of
      // an ascending list): it goes in unless the key is placed already.
      for (std::size_t k = Debut; k < Fin; ++k) {
        if (Exempte || (k == Debut && !Egal))
          Acceptes.push_back(Candidats[k]);
        else
          Refuses.push_back(Candidats[k]);
      }
      Debut = Fin;
    }
  }
  std::vector<Integer> Fusion;
  Fusion.reserve(Tries.size() + Acceptes.size());
  std::merge(Tries.begin(), Tries.end(), Acceptes.begin(), Acceptes.end(), std::back_inserter(Fusion),
             [this](Integer a, Integer b) {
               int c = ComparerCle(Table, a, b);
               return c < 0 || (c == 0 && a < b);
             });
  Tries.swap(Fusion);
  for (Integer n : Acceptes) MarquerDansTries(n, true);
  std::sort(Refuses.begin(), Refuses.end());
  ATrier.swap(Refuses);
  return ATrier.empty();
}

std::vector<Integer> TIndex::Doublons() {
  if (RegleUnicite == ruiSansRegle) return {};
  MettreAJour();
  return ATrier;
}

bool TIndex::SetEtat(TypeEtatIndex LEtat) {
  if (LEtat == Etat) return true;
  if (Etat == EI_EnChargement && LEtat == EI_Valide && RegleUnicite != ruiSansRegle && !MettreAJour()) return false;
  Etat = LEtat;
  return true;
}

bool TIndex::EstDoublon(TArticle* Article, const TEnsembleChamps& Modifies) {
  if (RegleUnicite == ruiSansRegle || !(Modifies & ChampsConcernes).any()) return false;
  if (!Article || !Article->GetTable()) return false;
  MettreAJour();
  TCustomTable* Source = Article->GetTable();
  const Integer NumeroSource = Article->GetNumero();
  if (RegleUnicite == ruiCleUniqueSiNonNulle && CleVide(Source, NumeroSource)) return false;
  TypeReferenceArticle Propre = Article->ReferenceArticle();
  const Integer NumeroPropre = Propre.Table == Table ? Propre.Numero : NumeroNul;
  auto i = std::lower_bound(Tries.begin(), Tries.end(), 0, [&](Integer n, int) {
    return ComparerCle(Source, NumeroSource, n) > 0;
  });
  for (; i != Tries.end() && ComparerCle(Source, NumeroSource, *i) == 0; ++i)
    if (*i != NumeroPropre) return true;
  return false;
}

Integer TIndex::Chercher(TArticle* Article, Integer& Position, bool& Doublon) {
  Doublon = false;
  MettreAJour();
  TCustomTable* Source = Article->GetTable();
  const Integer NumeroSource = Article->GetNumero();
  TypeReferenceArticle Propre = Article->ReferenceArticle();
  const Integer NumeroPropre = Propre.Table == Table ? Propre.Numero : NumeroNul;
  const Integer Essai = Article->GetPositionIndex();
  if (Essai >= 1 && Essai <= static_cast<Integer>(Tries.size()) && Tries[static_cast<std::size_t>(Essai - 1)] == NumeroPropre &&
      ComparerCle(Source, NumeroSource, NumeroPropre) == 0) {
    Position = Essai;
    return 0;
  }
  auto Debut = std::lower_bound(Tries.begin(), Tries.end(), 0, [&](Integer n, int) {
    return ComparerCle(Source, NumeroSource, n) > 0;
  });
  Integer Statut;
  if (Debut == Tries.end()) {
    Position = NumeroNul;
    Statut = 2;
  } else if (ComparerCle(Source, NumeroSource, *Debut) == 0) {
    Position = static_cast<Integer>(Debut - Tries.begin()) + 1;
    for (auto i = Debut; i != Tries.end() && ComparerCle(Source, NumeroSource, *i) == 0; ++i) {
      if (*i == NumeroPropre) {
        Position = static_cast<Integer>(i - Tries.begin()) + 1;
        Doublon = false;
        break;
      }
      Doublon = true;
    }
    Statut = 0;
  } else {
    Position = static_cast<Integer>(Debut - Tries.begin()) + 1;
    Statut = 1;
  }
  Article->SetPositionIndex(Position == NumeroNul ? 0 : Position);
  return Statut;
}

Integer TIndex::NumeroALaPosition(Integer Position) {
  MettreAJour();
  if (Position < 1 || Position > static_cast<Integer>(Tries.size())) return NumeroNul;
  return Tries[static_cast<std::size_t>(Position - 1)];
}

PListeArticles TIndex::Liste() {
  MettreAJour();
  PListeArticles L(::grd::Creer<TListeArticles>());
  for (Integer n : Tries) L->AjouterReference(n, Table);
  return L;
}

void TIndex::Vider() {
  Tries.clear();
  ATrier.clear();
  DansTries.clear();
}

void TIndex::Copier(TIndex* Source) {
  Tries = Source->Tries;
  ATrier = Source->ATrier;
  DansTries = Source->DansTries;
}

void TIndex::SaveToXMLNode(_xmlNode* Noeud, Integer Mode, _xmlNode*& Element) {
  Element = nullptr;
  if (Mode != MX_Schema) return;
  Element = xmlNewChild(Noeud, nullptr, BAD_CAST "index", nullptr);
  xmlNewProp(Element, BAD_CAST "nom", BAD_CAST Nom.c_str());
  const char* Unicite = RegleUnicite == ruiSansRegle ? "sans"
                        : RegleUnicite == ruiCleUnique ? "unique"
                        : RegleUnicite == ruiCleUniqueSiNonNulle ? "saufzero" : nullptr;
  if (Unicite) xmlNewProp(Element, BAD_CAST "unicite", BAD_CAST Unicite);
  for (const TPartieCle& P : Champs) {
    _xmlNode* c = P.Champ->ExporterXML(Element);
    xmlNewProp(c, BAD_CAST "sens", BAD_CAST(P.Decroissant ? "decroissant" : "croissant"));
    xmlNewProp(c, BAD_CAST "mode", BAD_CAST std::to_string(P.Mode).c_str());
  }
}

std::vector<Integer> TIndexReferences::NumerosDe(const TypeReferenceArticle& Reference) {
  std::vector<Integer> Numeros;
  if (Champs.empty()) return Numeros;
  MettreAJour();
  auto* Colonne = static_cast<TChampReference*>(Champs[0].Champ);
  auto Cle = [&](Integer n) { return TypeReferenceArticle::Comparer(Colonne->ValeurStockee(n), Reference); };
  auto i = std::lower_bound(Tries.begin(), Tries.end(), 0, [&](Integer n, int) { return Cle(n) < 0; });
  for (; i != Tries.end() && Cle(*i) == 0; ++i) Numeros.push_back(*i);
  return Numeros;
}

// ---- TChampObject

void TChampObject::AfterConstruction() {
  TChampType::AfterConstruction();
  // A computed object column owns what it computed.
  if (InfosAcces) Proprietaire = true;
}

void TChampObject::DefinirValeur(Integer LeNumero, TObject* const& Objet) {
  if (Proprietaire)
    if (auto* t = dynamic_cast<TObjetTemporaire*>(Objet); t && t->GetTemporaire()) t->SetTemporaire(false);
  TChampType::DefinirValeur(LeNumero, Objet);
}

TObject* TChampObject::ValeurDeListe(TListeArticles* Liste, Integer NumeroChamp) {
  if (!Liste || Liste->Nombre() == 0) return nullptr;
  const TypeReferenceArticle& R = Liste->Element(0);
  TCustomChamp* Colonne = R.Table ? R.Table->Champ(NumeroChamp) : nullptr;
  if (!Colonne) return nullptr;
  if (Colonne->EstReference()) return Liste;
  return Colonne->CreerTableauDe(*Liste);
}

// ---- TChampArticle

TChampArticle::~TChampArticle() { LibererArticles(); }

TArticle* TChampArticle::ArticleDe(Integer LeNumero) {
  Integer p;
  if (!Externes->Position(LeNumero, p)) return nullptr;
  if (TObject* o = Valeurs[static_cast<std::size_t>(p)]) return static_cast<TArticle*>(o);
  TArticle* A = Table->GetClasseArticle()->CreerArticle(Table, LeNumero + 1, Table->EstTransitoire());
  Valeurs[static_cast<std::size_t>(p)] = A;
  ArticlesCrees.push_back(A);
  return A;
}

void TChampArticle::LibererArticles() {
  for (auto& v : Valeurs) v = nullptr;
  for (TArticle* A : std::exchange(ArticlesCrees, {})) A->LibererPar(this);
}

void TChampArticle::Copier(TCustomChamp* Source) {
  TChampObject::Copier(Source);
  Compacter();
}

void TChampArticle::Compacter() {
  Valeurs.shrink_to_fit();
  LibererArticles();
}

void TChampArticle::Vider() {
  LibererArticles();
  Valeurs.clear();
}

// ---- TChampReference

TChampReference::TChampReference(std::string LeNom, TCustomTable* LaTable, TGestionnaireIndicesExternes* LesExternes,
                                 Integer LeNumero, TClass LaClasseReferencee, bool LeNulAutorise, Byte LaRegle,
                                 bool LAvecIndex)
    : TChampType(std::move(LeNom), false, LesExternes, LaTable, LeNumero),
      ClasseReferencee(LaClasseReferencee),
      NulAutorise(LeNulAutorise),
      RegleSuppression(LaRegle),
      AvecIndex(LAvecIndex) {}

void TChampReference::AfterConstruction() {
  TChampType::AfterConstruction();
  TReferentiel::InscrireChampReference(this, ClasseReferencee);
  // The key is this very column, which its table does not list yet.
  if (AvecIndex) {
    Index = ::grd::Creer<TIndexReferences>(std::string(), ruiSansRegle, std::vector<Integer>{}, nullptr);
    Index->DefinirColonneCle(this, Table);
  }
}

void TChampReference::BeforeDestruction() { TChampType::BeforeDestruction(); }

TChampReference::~TChampReference() {
  TReferentiel::DesinscrireChampReference(this, ClasseReferencee);
  if (Index) Index->Free();
}

bool TChampReference::Indexer(Integer LeNumero) {
  if (!Index || !Table) return true;
  if (!NulAutorise && ValeurStockee(LeNumero).EstNulle()) return false;
  return Index->Inserer(LeNumero, {}, true, false);
}

void TChampReference::Desindexer(Integer LeNumero, bool Suppression) {
  if (Index) Index->Retirer(LeNumero, {}, Suppression);
}

void TChampReference::DefinirValeur(Integer LeNumero, const TypeReferenceArticle& Valeur) {
  if (!Externes->EstUtilise(LeNumero)) return;
  Desindexer(LeNumero, true);
  // Normalised: a row reference never has one half only.
  TypeReferenceArticle V = Valeur;
  if (V.Table == nullptr) V.Numero = NumeroNul;
  if (V.Numero == NumeroNul) V.Table = nullptr;
  Stocker(LeNumero, V);
  Indexer(LeNumero);
}

void TChampReference::Vider() {
  TChampType::Vider();
  if (Index) Index->Vider();
}

void TChampReference::Copier(TCustomChamp* Source) {
  TChampType::Copier(Source);
  auto* S = dynamic_cast<TChampReference*>(Source);
  if (Index && S && S->Index) Index->Copier(S->Index);
}

void TChampReference::EcrireReference(Integer LeNumero, TCustomTable* LaTable, Integer NumeroReference) {
  DefinirValeur(LeNumero, {NumeroReference, LaTable});
}

void TChampReference::EcrireArticle(TArticle* Article, Integer LeNumero) {
  if (!Article) {
    DefinirValeur(LeNumero, {});
    return;
  }
  DefinirValeur(LeNumero, {Article->GetNumero(), Article->GetTable()});
}

bool TChampReference::EstAcceptee(const TypeReferenceArticle& Reference) {
  if (NulAutorise) return true;
  if (!Reference.Table) return false;
  if (RegleSuppression != rsRemiseAZero) return true;
  const TClasseArticle* C = TClasseArticle::De(ClasseReferencee);
  return C && C->ArticleParDefaut(Reference.Table) != nullptr;
}

std::vector<Integer> TChampReference::NumerosReferencant(const TypeReferenceArticle& Reference) {
  if (Index) return static_cast<TIndexReferences*>(Index)->NumerosDe(Reference);
  std::vector<Integer> Numeros;
  for (Integer p = 0; p < NombreValeurs(); ++p) {
    if (!(Valeurs[static_cast<std::size_t>(p)] == Reference)) continue;
    Integer n;
    if (Externes->NumeroDePosition(p, n)) Numeros.push_back(n);
  }
  return Numeros;
}

bool TChampReference::EffacerReferencesA(const TypeReferenceArticle& Reference) {
  std::vector<Integer> Numeros = NumerosReferencant(Reference);
  for (Integer n : Numeros) DefinirValeur(n, {});
  return !Numeros.empty();
}

PListeArticles TChampReference::ListerReferencants(const TypeReferenceArticle& Reference,
                                                   TCustomFiltreArticle* Filtre) {
  PListeArticles Liste(::grd::Creer<TListeArticles>());
  TCustomFiltreArticle FiltreDeBase;
  if (!Filtre) Filtre = &FiltreDeBase;
  // The numbers are read first: a filter may reset the references it sees.
  for (Integer n : NumerosReferencant(Reference)) {
    Filtre->DefinirReference({n, Table});
    if (Filtre->Accepter(this)) Liste->AjouterReference(n, Table);
  }
  return Liste;
}

}  // namespace grd
