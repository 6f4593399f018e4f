// The object store: an in-memory database of articles kept column by column,
// separate from the keyed record store. The national XML imports and
// exports describe every exchanged record as an article class (a descendant
// of TArticle whose published properties are its fields); a base (TBase)
// holds one table per article class; the referential (TReferentiel) knows
// every table by its class and base; indexed tables (TTable) keep named
// indexes in key order and apply the deletion rules of the reference
// columns; article objects work on a copy of their row in the class's
// transitional table and write it back.
//
// Nothing of the store is written to the base file.
//
// Threads: the store runs on one thread (the GUI thread, or an import run
// from it) and has no locks of its own.
#pragma once

#include <bitset>
#include <memory>
#include <string>
#include <vector>

#include "framework/Collectable.h"
#include "framework/ProprietePubliee.h"
#include "framework/Resultat.h"
#include "framework/Serializable.h"
#include "objectstore/Champs.h"
#include "platform/InfoType.h"

namespace grd {

class TArticle;
class TBase;
class TChampArticle;
class TChampReference;
class TClasseArticle;
class TCustomFiltreArticle;
class TCustomTraiterArticle;
class TIndex;
class TNoeudReferentiel;
class TTable;
class TTableDeTransitoires;
struct IServiceKorvel;
struct IVerifiable;

enum TypeEtatIndex : Byte { EI_Valide = 0, EI_EnChargement = 1, EI_Detruite = 2 };
enum TypeRegleUnicite : Byte { ruiSansRegle = 0, ruiCleUnique = 1, ruiCleUniqueSiNonNulle = 2 };
// Deletion rules of reference columns.
enum TypeRegleSuppression : Byte { rsCascade = 0, rsInterdite = 1, rsRemiseAZero = 2 };

// Column positions 0 to 255 (those above never take part).
using TEnsembleChamps = std::bitset<256>;

// Modes of the XML form.
enum TypeModeXML : Integer { MX_Referentiel = 0, MX_Schema = 1, MX_Donnees = 2 };

struct IXMLExportable : virtual IInterface {
  static constexpr TGUID IID = "{1B27371E-5703-4E17-93EA-891D3BC3D737}"_guid;
  // Writes the object under Noeud; Element is the element written, or null.
  virtual void SaveToXMLNode(_xmlNode* Noeud, Integer Mode, _xmlNode*& Element) = 0;
};

// The change events of the indexed tables (taken at the module's start).
TypeEventId EvenementAvantModification();
TypeEventId EvenementApresModification();
TypeEventId EvenementAvantSuppression();
TypeEventId EvenementApresSuppression();

// ---- Lists of rows and their visitors

// References to rows, unsorted with duplicates, or sorted without.
class TListeArticles : public TObject {
  GRD_CLASSE(TListeArticles, TObject)
 public:
  explicit TListeArticles(bool TrieeSansDoublon = false) : Triee(TrieeSansDoublon) {}
  // CreateCopie: the source's elements in order.
  TListeArticles(const TListeArticles& Source) : TObject(), Elements(Source.Elements), Triee(Source.Triee) {}
  ~TListeArticles() override { Etat = 2; }

  Integer Nombre() const { return static_cast<Integer>(Elements.size()); }
  const TypeReferenceArticle& Element(Integer Position) const { return Elements.at(static_cast<std::size_t>(Position)); }
  const std::vector<TypeReferenceArticle>& GetElements() const { return Elements; }
  void AjouterReference(Integer Numero, TCustomTable* Table);
  // The article's reference when the article is valid.
  void AjouterArticle(TArticle* Article);
  void AjouterListe(const TListeArticles& Autre);
  bool Retirer(Integer Numero, TCustomTable* Table);
  void Vider() { Elements.clear(); }
  // Deletes every listed row through its article; true when the list lost
  // elements.
  bool SupprimerTout();
  // Makes the list sorted without duplicates from now on.
  void RendreTrieeSansDoublon();
  bool GetTriee() const { return Triee; }
  // From Depart: each element whose row is in use in an indexed table goes
  // to the visitor; an element whose row is gone afterwards, or any other
  // element, leaves the list. True when the visitor stopped.
  bool Parcourir(TCustomTraiterArticle& Traitement, Integer Depart = 0);
  // A new transitional article on the element's row (the caller recycles
  // it); null out of range, for a table that is not indexed or a gone row.
  TArticle* Article(Integer Position);

 private:
  std::vector<TypeReferenceArticle> Elements;
  bool Triee = false;
  Byte Etat = 0;
};
using PListeArticles = Possede<TListeArticles>;

// The current row of a walk, with one transitional article reused for every
// row it is pointed at.
class TArticleEtReference : public TObject {
  GRD_CLASSE(TArticleEtReference, TObject)
 public:
  TArticleEtReference() = default;
  ~TArticleEtReference() override;
  void DefinirReference(const TypeReferenceArticle& LaReference);
  // The transitional article loaded from the current row.
  TArticle* Article();
  Integer Numero1() const { return Reference.Numero == NumeroNul ? NumeroNul : Reference.Numero + 1; }

  TypeReferenceArticle Reference;
  // Position of the current element in the list walked; the filters use it
  // as their option.
  Integer Position = 0;

 protected:
  TTableDeTransitoires* TableTransitoire = nullptr;
  TArticle* FArticle = nullptr;
};

class TCustomTraiterArticle : public TArticleEtReference {
  GRD_CLASSE(TCustomTraiterArticle, TArticleEtReference)
 public:
  // True stops the walk.
  virtual bool Traiter(TListeArticles& /*Liste*/) { return false; }
};

// Deletes the article of each row.
class TSupprimerArticle : public TCustomTraiterArticle {
  GRD_CLASSE(TSupprimerArticle, TCustomTraiterArticle)
 public:
  bool Traiter(TListeArticles& Liste) override;
};
// Collects the rows whose article passes its deletion test.
class TListerArticleSupprimable : public TCustomTraiterArticle {
  GRD_CLASSE(TListerArticleSupprimable, TCustomTraiterArticle)
 public:
  bool Traiter(TListeArticles& Liste) override;
  TListeArticles Liste;
};
// Stops at the first article whose deletion test fails, keeping its error.
class TTesterSuppressionImpossible : public TCustomTraiterArticle {
  GRD_CLASSE(TTesterSuppressionImpossible, TCustomTraiterArticle)
 public:
  bool Traiter(TListeArticles& Liste) override;
  IPtr<IResultat> Erreur;
};
// Deletes each row from its table (cascade); stops when one fails.
class TTraiterDestruction : public TCustomTraiterArticle {
  GRD_CLASSE(TTraiterDestruction, TCustomTraiterArticle)
 public:
  bool Traiter(TListeArticles& Liste) override;
  bool Echec = false;
};
// Chains the reference check of each row and its article's own check.
class TVerifierArticle : public TCustomTraiterArticle {
  GRD_CLASSE(TVerifierArticle, TCustomTraiterArticle)
 public:
  bool Traiter(TListeArticles& Liste) override;
  Integer Options = 0;
  IPtr<IResultat> Resultat;
};

// ---- Filters of referencing rows

class TCustomFiltreArticle : public TArticleEtReference {
  GRD_CLASSE(TCustomFiltreArticle, TArticleEtReference)
 public:
  explicit TCustomFiltreArticle(bool LeSansTransitoires = false) : SansTransitoires(LeSansTransitoires) {}
  // Called with the current row set; true keeps it.
  virtual bool Accepter(TChampReference* /*Colonne*/) { return true; }
  // Skip the reference columns of the class's transitional table.
  bool SansTransitoires = false;
};
using TFabriqueFiltre = TCustomFiltreArticle* (*)();

// The deletion test: rule 0 keeps the row (it must pass its own test), rule
// 1 forbids the deletion, rule 2 is no obstacle.
class TFiltreSuppressionReferencant : public TCustomFiltreArticle {
  GRD_CLASSE(TFiltreSuppressionReferencant, TCustomFiltreArticle)
 public:
  TFiltreSuppressionReferencant() : TCustomFiltreArticle(true) {}
  bool Accepter(TChampReference* Colonne) override;
  bool Interdit = false;
};
// The deletion: rule 0 keeps the row (to delete it), rule 2 resets the
// reference on the spot, rule 1 is left alone.
class TFiltreDestructionReferencant : public TCustomFiltreArticle {
  GRD_CLASSE(TFiltreDestructionReferencant, TCustomFiltreArticle)
 public:
  TFiltreDestructionReferencant() : TCustomFiltreArticle(true) {}
  bool Accepter(TChampReference* Colonne) override;
};

// ---- Published fields and access paths

// One step of an access path.
struct TypeItemInfoAcces {
  TClass ClasseArticle = nullptr;  // the article class (TArticle when null)
  Integer NumeroChamp = NumeroNul;  // in the class's complete field list
  TCustomFiltreArticle* Filtre = nullptr;
};

// An access path; owns its steps' filters.
class TInfosAcces : public TObject {
  GRD_CLASSE(TInfosAcces, TObject)
 public:
  TInfosAcces() = default;
  ~TInfosAcces() override;
  TInfosAcces(const TInfosAcces&) = delete;
  TInfosAcces& operator=(const TInfosAcces&) = delete;
  // A missing filter is replaced by a base filter; true when appended.
  bool Ajouter(TClass Classe, Integer NumeroChamp, TCustomFiltreArticle* Filtre);
  Integer Nombre() const { return static_cast<Integer>(Etapes.size()); }
  const TypeItemInfoAcces& Etape(Integer i) const { return Etapes.at(static_cast<std::size_t>(i)); }

 private:
  std::vector<TypeItemInfoAcces> Etapes;
};

// A step as an article class declares it.
struct TEtapeAcces {
  TClass Classe = nullptr;
  Integer NumeroChamp = NumeroNul;
  TFabriqueFiltre Filtre = nullptr;  // null: a base filter
};

// A published field of an article class.
class TChampPublie : public TProprietePubliee {
  GRD_CLASSE(TChampPublie, TProprietePubliee)
 public:
  // From a declared property: AvecIndex 1, NulAutorise 1, RegleSuppression 2,
  // no path.
  TChampPublie(TClass Proprietaire, const TInfoPropriete& Info);
  TChampPublie(TClass Proprietaire, std::string Nom, std::string NomType, TTypeKind Genre, TClass Classe,
               bool Modifiable, Byte AvecIndex, Byte NulAutorise, Byte RegleSuppression, TInfosAcces* InfosAcces);
  ~TChampPublie() override;

  // The field becomes computed along Etapes (and not modifiable).
  void DefinirAcces(const std::vector<TEtapeAcces>& Etapes);
  // Replaces the path (the previous one is freed); not modifiable.
  void SetInfosAcces(TInfosAcces* Chemin);
  bool AInfosAcces() const { return InfosAcces != nullptr; }

  TClass Proprietaire = nullptr;  // the declaring class
  bool Modifiable = true;
  Byte AvecIndex = 1;
  Byte NulAutorise = 1;
  Byte RegleSuppression = rsRemiseAZero;
  TInfosAcces* InfosAcces = nullptr;  // owned
  Byte LibererObjets = 0;
};
using TListeChampsPublies = std::vector<TChampPublie*>;

// The computation of one computed column: the rows reached from a row, and
// the staleness flag that every change event on the path sets.
class TInfosAccesPourChamp : public TObjetAbonne {
  GRD_CLASSE(TInfosAccesPourChamp, TObjetAbonne)
 public:
  explicit TInfosAccesPourChamp(TInfosAcces* LesInfosAcces)
      : TObjetAbonne(nullptr, false), InfosAcces(LesInfosAcces) {}
  ~TInfosAccesPourChamp() override;

  bool Recevoir(TObjetAbonnant* Emetteur, TypeEventId EventId, TObjetInterfacable* Info) override;
  PListeArticles Calculer(const TypeReferenceArticle& Reference);
  // A column it follows is going away.
  void OublierColonne(TCustomChamp* Colonne);

  TInfosAcces* GetInfosAcces() const { return InfosAcces; }
  bool GetModifie() const { return Modifie; }
  // How many times a path was walked (what the cache saves).
  Integer GetNombreCalculs() const { return NombreCalculs; }

 private:
  void Preparer(TCustomTable* Table);
  TInfosAcces* InfosAcces = nullptr;  // not owned
  TBase* Base = nullptr;
  bool Prepare = false;
  std::vector<std::vector<TCustomTable*>> TablesParEtape;
  std::vector<TCustomChamp*> Suivis;
  bool Modifie = false;
  Integer NombreCalculs = 0;
};

// One step of a path applied to the current row.
class TTraitementInfosAcces : public TCustomTraiterArticle {
  GRD_CLASSE(TTraitementInfosAcces, TCustomTraiterArticle)
 public:
  bool Traiter(TListeArticles& Liste) override;
  TClass Classe = nullptr;
  Integer NumeroChamp = NumeroNul;
  TCustomFiltreArticle* Filtre = nullptr;
  const std::vector<TCustomTable*>* Tables = nullptr;
  bool GarderReferences = true;
  TListeArticles Resultat;
};

// ---- Columns of objects, articles and references

class TChampObject : public TChampType<champs_methodes::Objet_> {
  GRD_CLASSE(TChampObject, TCustomChamp)
 public:
  using TChampType::TChampType;
  void AfterConstruction() override;
  // A temporary object stored by an owning column leaves the collector.
  void DefinirValeur(Integer Numero, TObject* const& Objet) override;
  // The last step of a path: nil for an empty list; the list itself when
  // the step's column holds references; else an array of that column's
  // values in list order.
  TObject* ValeurDeListe(TListeArticles* Liste, Integer NumeroChamp) override;
};

// The hidden column "Articles": the article object of each row, made on
// first request.
class TChampArticle : public TChampObject {
  GRD_CLASSE(TChampArticle, TChampObject)
 public:
  TChampArticle(TGestionnaireIndicesExternes* Externes, TCustomTable* Table)
      : TChampObject("Articles", false, Externes, Table, -1) {}
  ~TChampArticle() override;
  TArticle* ArticleDe(Integer Numero);
  void Copier(TCustomChamp* Source) override;
  // Clears every value and frees the article objects it made.
  void Compacter() override;
  void Vider() override;

 private:
  void LibererArticles();
  std::vector<TArticle*> ArticlesCrees;
};

class TChampReference : public TChampType<champs_methodes::Reference_> {
  GRD_CLASSE(TChampReference, TCustomChamp)
 public:
  TChampReference(std::string Nom, TCustomTable* Table, TGestionnaireIndicesExternes* Externes, Integer Numero,
                  TClass ClasseReferencee, bool NulAutorise, Byte RegleSuppression, bool AvecIndex);
  ~TChampReference() override;
  void AfterConstruction() override;
  void BeforeDestruction() override;

  bool EstReference() const override { return true; }
  bool Indexer(Integer Numero) override;
  void Desindexer(Integer Numero, bool Suppression) override;
  TypeReferenceArticle Reference(Integer Numero) override { return ValeurStockee(Numero); }
  void DefinirValeur(Integer Numero, const TypeReferenceArticle& Valeur) override;
  void Vider() override;
  void Copier(TCustomChamp* Source) override;
  // Normalised: a nil table gives MaxInt, MaxInt gives a nil table.
  void EcrireReference(Integer Numero, TCustomTable* LaTable, Integer NumeroReference);
  void EcrireArticle(TArticle* Article, Integer Numero);
  bool EstAcceptee(const TypeReferenceArticle& Reference);
  bool EffacerReferencesA(const TypeReferenceArticle& Reference);
  PListeArticles ListerReferencants(const TypeReferenceArticle& Reference, TCustomFiltreArticle* Filtre);

  TClass GetClasseReferencee() const { return ClasseReferencee; }
  bool GetNulAutorise() const { return NulAutorise; }
  Byte GetRegleSuppression() const { return RegleSuppression; }
  TIndex* GetIndex() const { return Index; }

 private:
  // The rows holding the reference, in index order or position order.
  std::vector<Integer> NumerosReferencant(const TypeReferenceArticle& Reference);
  TIndex* Index = nullptr;  // owned
  TClass ClasseReferencee = nullptr;
  bool NulAutorise = true;
  Byte RegleSuppression = rsRemiseAZero;
  bool AvecIndex = true;
};

// ---- Tables

class TCustomTraiterInstance : public TObject {
  GRD_CLASSE(TCustomTraiterInstance, TObject)
 public:
  // True stops the walk.
  virtual bool Traiter(TObject* /*Objet*/) { return false; }
};

class TCustomTable : public TObjetAbonnant, public virtual IXMLExportable, public virtual ICollectable {
  GRD_CLASSE(TCustomTable, TObjetAbonnant)
  GRD_INTERFACES(TObjetAbonnant, IXMLExportable, ICollectable)
 public:
  // The columns are built by AfterConstruction, from the published fields
  // of the article class. Raises EExceptionObjets when a field's type has
  // no column class.
  TCustomTable(const TClasseArticle* ClasseArticle, TBase* Base);
  ~TCustomTable() override;
  void AfterConstruction() override;
  void BeforeDestruction() override;

  virtual Integer NouveauNumero();
  virtual void LibererNumero(Integer Position, Integer Numero);
  virtual bool EffacerNumero(Integer Numero1);
  virtual bool Supprimer(TArticle* Article);
  virtual bool SupprimerNumero(Integer Numero1);
  virtual bool CopierArticle(TCustomTable* TableSource, Integer NumeroSource, Integer Numero);
  virtual bool EcrireArticle(TArticle* Article, Integer& Numero);
  virtual bool Modifier(TArticle* Article, Integer Numero);
  virtual bool Affecter(TArticle* Article, Integer Numero);
  virtual bool EcrireNumero(Integer Numero1, TArticle* Article);
  virtual void Copier(TCustomTable* Source);
  virtual TypeReferenceArticle Reference(Integer Numero);
  virtual std::string MessageErreur();
  virtual IPtr<IResultat> VerifierArticles(Integer Options);
  virtual std::string VersTexte();
  virtual bool EstTransitoire() const = 0;
  // Compacts the numbering and the columns; the article objects go.
  virtual void Collecter();

  TCustomChamp* Champ(Integer Position) const;
  Integer NombreChamps() const { return static_cast<Integer>(Champs.size()); }
  bool NumeroExiste(Integer Numero) const { return Externes.EstUtilise(Numero); }
  // Null when every reference of the row is accepted.
  IPtr<IResultat> VerifierReferences(Integer Numero);
  // Resets and cascades through the references to the row; false (-6) when a
  // cascade fails.
  bool PeutSupprimer(Integer Numero);
  // The row's article object (the table's own).
  TArticle* ArticleDe(Integer Numero);

  const TClasseArticle* GetClasseArticle() const { return ClasseArticle; }
  TBase* GetBase() const { return Base; }
  TChampArticle* GetArticles() const { return Articles; }
  TCustomChamp* GetPremierChamp() const { return PremierChamp; }
  Integer GetNombreArticles() const { return NombreArticles; }
  TGestionnaireIndicesExternes& GetExternes() { return Externes; }
  const TGestionnaireIndicesExternes& GetExternes() const { return Externes; }
  Integer GetDerniereErreur() const { return DerniereErreur; }
  void SetDerniereErreur(Integer Code) { DerniereErreur = Code; }
  bool GetTraceActive() const { return TraceActive; }
  void SetTraceActive(bool Valeur) { TraceActive = Valeur; }

  // IXMLExportable: a "table" element with the article class's name.
  void SaveToXMLNode(_xmlNode* Noeud, Integer Mode, _xmlNode*& Element) override;

  // ICollectable.
  TypeOptionsCollecte GetOptions() override { return OptionsCollecte; }
  void SetOptions(TypeOptionsCollecte Valeur) override { OptionsCollecte = Valeur; }
  bool GetCollecteActive() override { return CollecteActive; }
  void SetCollecteActive(bool Valeur) override { CollecteActive = Valeur; }
  void AjouterOptions(TypeOptionsCollecte O) override { OptionsCollecte |= O; }
  void RetirerOptions(TypeOptionsCollecte O) override { OptionsCollecte &= static_cast<TypeOptionsCollecte>(~O); }
  void Collecter(TypeOptionsCollecte Options, TResultat*& Erreur) override;

 protected:
  // Every column, the hidden ones included (transitional tables add theirs).
  virtual void PourChaqueColonne(const std::function<void(TCustomChamp*)>& Action);

  const TClasseArticle* ClasseArticle = nullptr;
  TBase* Base = nullptr;
  std::vector<TCustomChamp*> Champs;  // owned
  TChampArticle* Articles = nullptr;  // owned
  TCustomChamp* PremierChamp = nullptr;
  Integer NombreArticles = 0;
  TGestionnaireIndicesExternes Externes;
  Integer DerniereErreur = 0;
  bool TraceActive = false;
  bool Inscrite = false;
  TypeOptionsCollecte OptionsCollecte = OptionsCollecteParDefaut;
  bool CollecteActive = true;
};

// The store's errors that stop an operation (a field type without column
// class).
class EExceptionObjets : public Exception {
  GRD_EXCEPTION(EExceptionObjets, Exception)
};

// A named index of a table: the row numbers in key order (Tries) and those
// waiting to be placed (ATrier).
class TIndex : public TObjetInterfacable, public virtual IXMLExportable {
  GRD_CLASSE(TIndex, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IXMLExportable)
 public:
  // Champs: (column position, descending flag, comparison mode) triples.
  TIndex(std::string Nom, TypeRegleUnicite Regle, const std::vector<Integer>& Champs, TCustomTable* Table);
  void AfterConstruction() override;

  bool Inserer(Integer Numero, const TEnsembleChamps& Modifies, bool Force, bool Nouveau);
  void Retirer(Integer Numero, const TEnsembleChamps& Modifies, bool Suppression);
  // Whether Inserer may refuse a row whose columns Modifies changed.
  bool PeutRefuser(const TEnsembleChamps& Modifies) const {
    return Etat == EI_Valide && RegleUnicite != ruiSansRegle && (Modifies & ChampsConcernes).any();
  }
  // Places the waiting rows; false when a uniqueness rule refused some.
  bool MettreAJour();
  // The rows a uniqueness rule keeps out of the key order (their key is
  // held by another row), in ascending order; none without rule.
  std::vector<Integer> Doublons();
  bool EstDoublon(TArticle* Article, const TEnsembleChamps& Modifies);
  // 0 equal key (Position of the first), 1 not found (insertion position), 2
  // past the end (MaxInt). Positions 1-based.
  Integer Chercher(TArticle* Article, Integer& Position, bool& Doublon);
  Integer NumeroALaPosition(Integer Position);
  PListeArticles Liste();
  // False when the index keeps another state.
  bool SetEtat(TypeEtatIndex LEtat);
  void Vider();
  void Copier(TIndex* Source);
  void SaveToXMLNode(_xmlNode* Noeud, Integer Mode, _xmlNode*& Element) override;

  // The row's key compared with row Numero of the index's table (the source
  // row read from the columns of the same positions in its own table).
  int ComparerCle(TCustomTable* TableSource, Integer NumeroSource, Integer Numero);
  bool CleVide(TCustomTable* TableSource, Integer NumeroSource);
  // The key of a reference column's index: the column itself.
  void DefinirColonneCle(TCustomChamp* Colonne, TCustomTable* LaTable);

  struct TPartieCle {
    TCustomChamp* Champ = nullptr;
    Integer Position = 0;
    bool Decroissant = false;
    Cardinal Mode = 0;
  };
  const std::string& GetNom() const { return Nom; }
  TypeEtatIndex GetEtat() const { return Etat; }
  TypeRegleUnicite GetRegleUnicite() const { return RegleUnicite; }
  const std::vector<TPartieCle>& GetChamps() const { return Champs; }
  const TEnsembleChamps& GetChampsConcernes() const { return ChampsConcernes; }
  const std::vector<Integer>& GetTries() { return Tries; }
  const std::vector<Integer>& GetATrier() const { return ATrier; }

 protected:
  // Position (0-based) where the row is or would go in Tries; Present when it
  // is there, EgalTrouve when an equal key of another row was met.
  std::size_t Placer(Integer Numero, bool& Present, bool& EgalTrouve);
  bool ClePresenteAilleurs(Integer Numero, std::size_t Place);
  bool CleCalculeeInvalide() const;
  void RetirerATrier(Integer Numero);
  void AjouterATrier(Integer Numero);

  std::string Nom;
  TCustomTable* Table = nullptr;
  TypeEtatIndex Etat = EI_Valide;
  TypeRegleUnicite RegleUnicite = ruiSansRegle;
  TEnsembleChamps ChampsConcernes;
  std::vector<TPartieCle> Champs;
  std::vector<Integer> Tries;   // key order
  std::vector<Integer> ATrier;  // ascending
  // Which numbers Tries holds: a row whose key was changed in place is
  // still found and taken out.
  std::vector<bool> DansTries;
  void MarquerDansTries(Integer Numero, bool Valeur);
  bool EstDansTries(Integer Numero) const {
    return Numero >= 0 && static_cast<std::size_t>(Numero) < DansTries.size() && DansTries[static_cast<std::size_t>(Numero)];
  }
};

// The index of a reference column: one ascending key part, no name, no rule.
class TIndexReferences : public TIndex {
  GRD_CLASSE(TIndexReferences, TIndex)
 public:
  using TIndex::TIndex;
  // The rows holding the reference, in key order.
  std::vector<Integer> NumerosDe(const TypeReferenceArticle& Reference);
};

// The table the store really uses: indexes, duplicate refusal, the loading
// state, deletion through the references, change events and walks in key
// order.
class TTable : public TCustomTable {
  GRD_CLASSE(TTable, TCustomTable)
 public:
  TTable(const TClasseArticle* ClasseArticle, bool AvecIndexes, TBase* Base);
  ~TTable() override;
  void AfterConstruction() override;
  void BeforeDestruction() override;

  // MaxInt when the index cannot be made.
  Integer AjouterIndex(const std::string& Nom, const std::vector<Integer>& Champs, TypeRegleUnicite Regle);
  // Only indexes added after creation go.
  void SupprimerIndex(Integer Position);
  // False (-5) when an index cannot leave the loading state: every index
  // is asked all the same, and the table keeps its state.
  bool SetEtat(TypeEtatIndex LEtat);
  // One error per row a uniqueness rule keeps out of its index (its key is
  // held by another row), under the sorting failure; null when none.
  IPtr<IResultat> Doublons();
  // Numero1 of the new row, or MaxInt.
  Integer Ajouter(TArticle* Article);
  bool EcrireArticle(TArticle* Article, Integer& Numero) override;
  bool EcrireNumero(Integer Numero1, TArticle* Article) override;
  bool Supprimer(TArticle* Article) override;
  bool SupprimerNumero(Integer Numero1) override;
  bool SupprimerListe(TListeArticles& Liste);
  // With Transitoire a new transitional article on the row (the caller
  // recycles it); else the row's own article object.
  virtual TArticle* Article(Integer Numero1, bool Transitoire);
  virtual TArticle* ArticleSelonIndex(Integer PositionIndex, Integer Position, bool Transitoire);
  Integer Chercher(TArticle* Article, Integer PositionIndex, Integer& Resultat);
  Integer PositionDe(TArticle* Article, Integer PositionIndex);
  Integer Numero1ALaPosition(Integer Position, Integer PositionIndex);
  PListeArticles ListeSelonIndex(Integer PositionIndex);
  bool Parcourir(Integer PositionIndex, TCustomTraiterArticle& Traitement);
  PListeArticles ListerReferencants(const TypeReferenceArticle& Reference, Integer NumeroChamp,
                                    TCustomFiltreArticle* Filtre);
  virtual void CreerArticlesParDefaut();
  IPtr<IResultat> VerifierArticles(Integer Options) override;
  void Collecter() override;
  void Copier(TCustomTable* Source) override;
  std::string MessageErreur() override;
  std::string VersTexte() override;
  bool EstTransitoire() const override { return false; }
  void SaveToXMLNode(_xmlNode* Noeud, Integer Mode, _xmlNode*& Element) override;

  TIndex* Index(Integer Position) const;
  Integer NombreIndex() const { return static_cast<Integer>(Indexes.size()); }
  Integer GetNumeroIndex0() const { return NumeroIndex0; }
  Integer GetIndexDoublon() const { return IndexDoublon; }
  Integer GetNombreIndexDeclares() const { return NombreIndexDeclares; }
  TypeEtatIndex GetEtat() const { return Etat; }
  TListeArticles* GetArticlesAVerifier() const { return ArticlesAVerifier; }

 protected:
  virtual void DeclarerIndex() {}

  TListeArticles* ArticlesAVerifier = nullptr;  // owned
  std::vector<TIndex*> Indexes;                 // owned; nil once removed
  Integer NumeroIndex0 = NumeroNul;
  Integer IndexDoublon = NumeroNul;
  TypeEtatIndex Etat = EI_Valide;
  Integer NombreIndexDeclares = 0;
  bool AvecIndexes = true;
};

// The working copies of the articles of one class: a table outside any base
// whose rows carry the reference of their origin row.
class TTableDeTransitoires : public TCustomTable {
  GRD_CLASSE(TTableDeTransitoires, TCustomTable)
 public:
  explicit TTableDeTransitoires(const TClasseArticle* ClasseArticle) : TCustomTable(ClasseArticle, nullptr) {}
  ~TTableDeTransitoires() override;
  void AfterConstruction() override;
  void BeforeDestruction() override;

  Integer NouveauNumero() override;
  TypeReferenceArticle Reference(Integer Numero) override;
  bool Affecter(TArticle* Article, Integer Numero) override;
  bool EcrireNumero(Integer Numero1, TArticle* Article) override;
  bool Supprimer(TArticle* Article) override;
  std::string MessageErreur() override;
  void Collecter() override;
  bool EstTransitoire() const override { return true; }

  TArticle* Creer(TCustomTable* Table, Integer Numero1);
  void Recycler(TArticle* Article);
  void PointerSur(Integer Numero, TCustomTable* Table, bool Copier, Integer Ligne);
  TCustomTable* TableOrigine(Integer Ligne);
  Integer NumeroOrigine(Integer Ligne);
  void OublierOrigine(Integer Numero, TCustomTable* Table);
  // The rows whose origin is in Table lose it (the table is going).
  void OublierTable(TCustomTable* Table);

  TChampReference* GetArticleOrigine() const { return ArticleOrigine; }
  TChampBooleen* GetArticleARecycler() const { return ArticleARecycler; }

 protected:
  void PourChaqueColonne(const std::function<void(TCustomChamp*)>& Action) override;

 private:
  TChampReference* ArticleOrigine = nullptr;  // owned
  TChampBooleen* ArticleARecycler = nullptr;  // owned
  // The origin's table when a write-back or a deletion failed there.
  TCustomTable* TableEnErreur = nullptr;
};

// One transitional table per article class, kept to the end of the program.
class TGestionnaireTablesTransitoires : public TClasseFinalisable {
 public:
  static TClass ClasseStatique();
  static TTableDeTransitoires* TableDe(const TClasseArticle* ClasseArticle);
  // Null when the class has none yet.
  static TTableDeTransitoires* TableExistante(TClass ClasseArticle);
  static void Retirer(TClass ClasseArticle);
  static void Finaliser();
};

// A named set of tables.
class TBase : public TSerializable, public virtual IXMLExportable {
  GRD_CLASSE(TBase, TSerializable)
  GRD_PROPRIETES({"Nom", &InfoTypeString, 0}, {"ReferencementInterne", &InfoTypeBoolean, 1})
  GRD_INTERFACES(TSerializable, IXMLExportable)
 public:
  using TSerializable::TSerializable;  // the virtual constructor
  TBase(std::string Nom, bool ReferencementInterne);
  void AfterConstruction() override;
  void BeforeDestruction() override;

  std::string GetNom() { return GetParametreString(0); }
  void SetNom(const std::string& Valeur) { SetParametreString(0, Valeur); }
  bool GetReferencementInterne() { return GetParametreBooleen(1); }
  void SetReferencementInterne(bool Valeur) { SetParametreBooleen(1, Valeur); }
  TypeEtatIndex GetEtat() const { return Etat; }

  virtual TTable* CreerTable(const TClasseArticle* ClasseArticle);
  // The base's tables of the class and its descendants (not owned).
  std::vector<TCustomTable*> Tables(TClass ClasseArticle);
  // The only one of them; null for none or several.
  TCustomTable* Table(TClass ClasseArticle);
  TCustomTable* TableDe(const TClasseArticle* ClasseArticle);
  // Moves every table to the state; the base takes it only when every
  // table did (false: a table keeps the loading state, see Doublons).
  bool SetEtat(TypeEtatIndex LEtat);
  // The duplicates that keep tables in the loading state, table by table;
  // null when none.
  IPtr<IResultat> Doublons();
  bool Traiter(TCustomTraiterInstance& Visiteur);
  void CreerArticlesParDefaut();
  // With ProprietesSeules false, every table of this base is freed too.
  void Copier(TBase* Source, bool ProprietesSeules);
  void SaveToXMLNode(_xmlNode* Noeud, Integer Mode, _xmlNode*& Element) override;

 private:
  std::string FNomInitial;
  bool FReferencementInitial = false;
  TypeEtatIndex Etat = EI_Valide;
};

// ---- Articles

// The descriptor of article classes: their class-level operations.
class TClasseArticle : public TClasse {
 public:
  using TCreer = TArticle* (*)(TCustomTable*, Integer, bool);
  template <class T>
  TClasseArticle(std::type_identity<T> t, std::string_view Nom, TClass Parent)
      : TClasse(t, Nom, Parent),
        FDeclarerIndex(&T::DeclarerIndex),
        FCreerArticlesParDefaut(&T::CreerArticlesParDefaut),
        FArticleParDefaut(&T::ArticleParDefaut),
        FParametrer(&T::ParametrerChampsPublies),
        FDeclarerChamps(&T::DeclarerChamps) {
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, TCustomTable*, Integer, bool>)
      FCreer = [](TCustomTable* Table, Integer Numero1, bool Transitoire) -> TArticle* {
        return ::grd::Creer<T>(Table, Numero1, Transitoire);
      };
  }
  TArticle* CreerArticle(TCustomTable* Table, Integer Numero1, bool Transitoire) const;
  void DeclarerIndex(TTable* Table) const { FDeclarerIndex(Table); }
  void CreerArticlesParDefaut(TTable* Table) const { FCreerArticlesParDefaut(Table); }
  TArticle* ArticleParDefaut(TCustomTable* Table) const { return FArticleParDefaut(Table); }
  void DeclarerChamps() const { FDeclarerChamps(); }
  // The complete list of published fields, inherited first, each class's in
  // declaration order, adjusted by the class; new objects the caller owns.
  TListeChampsPublies ListeChampsPublies() const;
  // The descriptor of an article class; null for another class.
  static const TClasseArticle* De(TClass Classe);

 private:
  TCreer FCreer = nullptr;
  void (*FDeclarerIndex)(TTable*) = nullptr;
  void (*FCreerArticlesParDefaut)(TTable*) = nullptr;
  TArticle* (*FArticleParDefaut)(TCustomTable*) = nullptr;
  void (*FParametrer)(TListeChampsPublies&) = nullptr;
  void (*FDeclarerChamps)() = nullptr;
};

// The view on one row: a stored article (a row of an ordinary table) or a
// transitional article (a working row loaded from its origin).
class TArticle : public TObjetInterfacable {
  GRD_CLASSE(TArticle, TObjetInterfacable)
 public:
  using TClasseMeta = TClasseArticle;
  enum : Byte { GenreStocke = 0, GenreTransitoire = 1 };

  TArticle(TCustomTable* Table, Integer Numero1, bool Transitoire);
  void BeforeDestruction() override;

  // Class-level operations (a class declares its own to replace them).
  static void DeclarerIndex(TTable*) {}
  static void CreerArticlesParDefaut(TTable*) {}
  static TArticle* ArticleParDefaut(TCustomTable*) { return nullptr; }
  static void ParametrerChampsPublies(TListeChampsPublies&) {}
  static void DeclarerChamps();
  static TArticle* CreerTransitoire(const TClasseArticle* Classe, TCustomTable* Table, Integer Numero1);
  const TClasseArticle* ClasseArticle() const { return static_cast<const TClasseArticle*>(ClassType()); }

  virtual void Initialiser() {}
  virtual bool Assigner(TArticle* Source);
  virtual bool AssignerEtRattacher(TArticle* Source);
  virtual IPtr<IResultat> Creer(TCustomTable* LaTable);
  virtual IPtr<IResultat> Modifier(TArticle* Source);
  virtual IPtr<IResultat> TesterSuppression();
  virtual PListeArticles ListerSupprimables(TListeArticles& Liste);
  virtual IPtr<IResultat> Supprimer();
  virtual IPtr<IResultat> VerifierArticle(Integer /*Options*/) { return nullptr; }
  virtual std::string VersTexte() { return {}; }

  bool EstValide() const;
  TypeReferenceArticle ReferenceArticle() const;
  Integer NumeroOrigine() const;
  TCustomTable* TableOrigine() const;
  TBase* Base() const;
  TCustomChamp* Champ(Integer NumeroChamp) const;
  void Lier(TCustomTable* LaTable, Integer Numero1, bool Copier);
  void Delier();
  bool Charger(TCustomTable* LaTable, Integer Numero1);
  bool ChargerParIndex(TTable* LaTable, Integer Idx, Integer Rang);
  Integer Rechercher(TTable* LaTable, Integer Idx);
  Integer Premier(TTable* LaTable, Integer Idx);
  Integer Suivant(Integer Idx);
  void Recycler();
  void LibererPar(TChampArticle* Champ);
  // A stored article whose row was deleted stands for no row any more.
  void OublierRang();

  Integer GetNumeroSerie() const { return NumeroSerie; }
  Byte GetGenre() const { return Genre; }
  bool EstTransitoire() const { return Genre == GenreTransitoire; }
  TCustomTable* GetTable() const { return Table; }
  Integer GetNumero() const { return Numero; }
  Integer GetPositionIndex() const { return PositionIndex; }
  void SetPositionIndex(Integer Valeur) { PositionIndex = Valeur; }
  Byte GetEtat() const { return Etat; }

  // The typed accessors of the published properties (N: the field number).
  Cardinal LireCardinal(Integer N);
  void EcrireCardinal(Integer N, Cardinal V);
  Integer LireInteger(Integer N);
  void EcrireInteger(Integer N, Integer V);
  bool LireBooleen(Integer N);
  void EcrireBooleen(Integer N, bool V);
  double LireReel(Integer N);
  void EcrireReel(Integer N, double V);
  std::string LireChaine(Integer N);
  void EcrireChaine(Integer N, const std::string& V);
  TDateTime LireDateHeure(Integer N);
  void EcrireDateHeure(Integer N, TDateTime V);
  TObject* LireObjet(Integer N);
  void EcrireObjet(Integer N, TObject* V);
  TArticle* LireArticle(Integer N);
  void EcrireArticle(Integer N, TArticle* Article);

 protected:
  template <class C>
  C* ChampDe(Integer N) const {
    auto* c = dynamic_cast<C*>(Champ(N));
    if (!c) ErreurTranstypage();
    return c;
  }
  // Erreur with the table's message chained under it.
  IPtr<IResultat> ErreurTable(const std::string& Message, TCustomTable* LaTable);

  Integer NumeroSerie = 0;
  Byte Genre = GenreStocke;
  TCustomTable* Table = nullptr;  // not owned
  Integer Numero = NumeroNul;
  Integer PositionIndex = 0;
  Byte Etat = 0;  // 0 attached, 2 detached
};

// The type description of a published property holding an article of class
// T (a reference column), or a list of articles (a computed column).
template <class T>
constexpr TInfoType InfoTypeArticle(std::string_view Nom) {
  TInfoType t;
  t.Kind = tkClass;
  t.Nom = Nom;
  t.Classe = &T::ClasseStatique;
  return t;
}
extern const TInfoType InfoTypeListeArticles;

// ---- Referential

struct TypeBaseEtTable {
  TBase* Base = nullptr;
  TCustomTable* Table = nullptr;
};

class TNoeudReferentiel : public TObjetInterfacable {
  GRD_CLASSE(TNoeudReferentiel, TObjetInterfacable)
 public:
  TNoeudReferentiel(TClass Classe, TListeChampsPublies ChampsPropres);
  ~TNoeudReferentiel() override;

  TNoeudReferentiel* Enregistrer(TClass Classe);
  TNoeudReferentiel* Trouver(TClass Classe);
  void AjouterFils(TNoeudReferentiel* Noeud);
  bool InscrireTable(TCustomTable* Table);
  bool DesinscrireTable(TCustomTable* Table);
  void AjouterBase(TBase* Base);
  void RetirerBase(TBase* Base);
  void InscrireChampReferencant(TChampReference* Colonne);
  void DesinscrireChampReferencant(TChampReference* Colonne);
  TListeChampsPublies ChampsPubliesComplets() const;
  const TListeChampsPublies& ChampsPubliesPropres() const { return ChampsPublies; }
  bool TraiterNoeuds(TCustomTraiterInstance& Visiteur, TBase* Base, bool AvecBase);
  bool TraiterTables(TCustomTraiterInstance& Visiteur, TBase* Base);
  Integer NombreTables(TBase* Base) const;
  std::vector<TCustomTable*> Tables(TBase* Base);
  void ListerReferencants(const TypeReferenceArticle& Reference, TCustomFiltreArticle* Filtre, TBase* Base,
                          TListeArticles& Liste);
  int ComparerOrdre(const TNoeudReferentiel* Autre) const;
  bool ContientBase(TBase* Base) const;
  void SaveToXMLNode(_xmlNode* Noeud, TBase* Base, bool AvecBase);
  // Depth and rank of the node and its descendants.
  void Adresser(Integer Profondeur, Integer Rang);

  TNoeudReferentiel* GetParent() const { return Parent; }
  const std::vector<TNoeudReferentiel*>& GetFils() const { return Fils; }
  TClass GetClasse() const { return Classe; }
  Integer GetProfondeur() const { return Profondeur; }
  Integer GetRang() const { return Rang; }
  const std::vector<TypeBaseEtTable>& GetBasesEtTables() const { return BasesEtTables; }
  const std::vector<TChampReference*>& GetChampsReferencants() const { return ChampsReferencants; }

 private:
  std::vector<TypeBaseEtTable>::iterator EntreeDe(TBase* Base);
  TNoeudReferentiel* Parent = nullptr;
  std::vector<TNoeudReferentiel*> Fils;  // owned
  TClass Classe = nullptr;
  TListeChampsPublies ChampsPublies;  // owned
  std::vector<TClass> ClassesDeBases;
  std::vector<TypeBaseEtTable> BasesEtTables;  // sorted by base
  std::vector<TChampReference*> ChampsReferencants;
  Integer Profondeur = 0;
  Integer Rang = 0;
};

class TReferentiel : public TClasseFinalisable {
 public:
  static TClass ClasseStatique();
  static TNoeudReferentiel* Racine();
  static bool Existe();
  static bool ConnaitClasse(TClass Classe);
  static bool InscrireTable(TCustomTable* Table);
  static bool DesinscrireTable(TCustomTable* Table);
  static void InscrireChampReference(TChampReference* Colonne, TClass ClasseReferencee);
  static void DesinscrireChampReference(TChampReference* Colonne, TClass ClasseReferencee);
  static bool Traiter(TCustomTraiterInstance& Visiteur, TBase* Base);
  static std::vector<TCustomTable*> Tables(TClass Classe, TBase* Base);
  static void SupprimerTables(TBase* Base);
  static void ViderBase(TBase* Base);
  static PListeArticles ListerReferencants(const TypeReferenceArticle& Reference, TCustomFiltreArticle* Filtre,
                                           bool DoublonsAutorises, TBase* Base);
  static PListeArticles ListerReferencantsArticle(TArticle* Article, TCustomFiltreArticle* Filtre,
                                                  bool DoublonsAutorises, TBase* Base);
  // New objects describing every published field of the class, inherited
  // first; not owned by the caller (they belong to the nodes).
  static TListeChampsPublies ChampsPublies(TClass Classe);
  static TInfosAcces* InfosAcces(TClass Classe, Integer Position);
  // Bit 0 referential, bit 1 schema, bit 2 data.
  static void SauverXML(_xmlNode* Noeud, Integer Modes, TBase* Base);
  // The self-check of the tree; null when it is consistent.
  static IPtr<IResultat> Verifier();
  static bool GetAVerifier();
  // The root's self-check, registered with the self-check service.
  static IVerifiable* Verifiable();
  static void Finaliser();
};

// ---- Collectables

// Runs, while the program rests, the collection of every registered
// collectable of the calling thread (every table of the store).
class TSingletonCollectables : public TClasseFinalisable {
 public:
  static TClass ClasseStatique();
  static void Creer();
  static void Service(bool Creer, IPtr<IServiceKorvel>& Resultat);
  static bool Inscrire(ICollectable* Objet);
  static bool Desinscrire(ICollectable* Objet);
  // Collects every registration with the service's own options; the errors
  // chained under "TServiceCollectables.Collecter".
  static IPtr<IResultat> Collecter(TypeOptionsCollecte Options);
  // Passed to every registered collectable of the calling thread.
  static void ActiverOptions(TypeOptionsCollecte Options);
  static void DesactiverOptions(TypeOptionsCollecte Options);
  static void Finaliser();
};

// The module's start: event identifiers, column classes, registrations.
void InitialiserModuleObjets();

// ---- Template members that need the tables

template <class M>
typename TChampType<M>::T TChampType<M>::ValeurDeListe(TListeArticles* Liste, Integer NumeroChamp) {
  if (!Liste || Liste->Nombre() == 0) return M::Vide();
  const TypeReferenceArticle& R = Liste->Element(0);
  if (R.EstNulle()) return M::Vide();
  return Verifier(R.Table->Champ(NumeroChamp))->Valeur(R.Numero);
}

template <class M>
TObject* TChampType<M>::CreerTableauDe(const TListeArticles& Liste) {
  auto* Tableau = ::grd::Creer<TTableauValeurs<T>>();
  for (const TypeReferenceArticle& R : Liste.GetElements())
    Tableau->Valeurs.push_back(R.Table == Table ? Valeur(R.Numero) : Verifier(R.Table->Champ(Numero))->Valeur(R.Numero));
  return Tableau;
}

template <class M>
void TChampType<M>::LibererListe(TListeArticles* Liste) {
  if (Liste) Liste->Free();
}

}  // namespace grd
