// Columns of the object store: one typed value array per published field of
// an article class, addressed by article number through the numbering of
// the table (TGestionnaireIndicesExternes). A column may be computed: its
// values then come from an access path and are cached per article until a
// column on the path announces a change.
//
// Threads: none; the store is used by one thread (the GUI thread).
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "framework/DureeStockee.h"
#include "framework/Evenements.h"
#include "platform/Collation.h"
#include "platform/Exceptions.h"

struct _xmlNode;

namespace grd {

// The "no row" value of article numbers (Delphi's MaxInt).
inline constexpr Integer NumeroNul = std::numeric_limits<Integer>::max();

class TCustomTable;
class TListeArticles;
class TInfosAccesPourChamp;
// The list as an object (the column header does not see its class).
TObject* CommeObjet(TListeArticles* Liste);

// A row of a table: (Numero, Table); null when either is missing.
struct TypeReferenceArticle {
  Integer Numero = NumeroNul;
  TCustomTable* Table = nullptr;

  bool EstNulle() const { return Numero == NumeroNul || Table == nullptr; }
  // Tables by identity, then numbers; -1, 0 or 1.
  static int Comparer(const TypeReferenceArticle& A, const TypeReferenceArticle& B);
  friend bool operator==(const TypeReferenceArticle& A, const TypeReferenceArticle& B) {
    return A.Numero == B.Numero && A.Table == B.Table;
  }
};

// The numbering of the rows of one table, shared by all its columns: the
// numbers in use are 0..DernierNumero minus NumerosLibres, and every column
// stores the value of number i at i minus the free numbers below i.
class TGestionnaireIndicesExternes {
 public:
  Integer Allouer();
  bool Liberer(Integer Numero);
  bool Position(Integer Numero, Integer& Position) const;
  bool NumeroDePosition(Integer Position, Integer& Numero) const;
  bool EstUtilise(Integer Numero) const {
    Integer p;
    return Position(Numero, p);
  }
  void Vider();
  void Copier(const TGestionnaireIndicesExternes& Source);
  void Compacter() { NumerosLibres.shrink_to_fit(); }

  Integer GetDernierNumero() const { return DernierNumero; }
  const std::vector<Integer>& GetNumerosLibres() const { return NumerosLibres; }

 private:
  Integer DernierNumero = -1;
  std::vector<Integer> NumerosLibres;  // sorted, no duplicates
};

// One column of a table. Its change event (CopierValeur, SupprimerValeur) is
// how computed columns elsewhere learn that their cache is stale.
class TCustomChamp : public TObjetAbonnant {
  GRD_CLASSE(TCustomChamp, TObjetAbonnant)
 public:
  // Numero: the published field the column stores (-1 for the hidden
  // columns of a table). Proprietaire: object columns free their values.
  TCustomChamp(std::string Nom, bool Proprietaire, TGestionnaireIndicesExternes* Externes, TCustomTable* Table,
               Integer Numero);
  ~TCustomChamp() override;
  void AfterConstruction() override;

  const std::string& GetNom() const { return Nom; }
  TCustomTable* GetTable() const { return Table; }
  Integer GetNumero() const { return Numero; }
  TypeEventId GetEvenement() const { return Evenement; }
  TInfosAccesPourChamp* GetInfosAcces() const { return InfosAcces; }
  bool GetProprietaire() const { return Proprietaire; }

  // The value type's name as the registry knows it ("CARDINAL", "STRING").
  virtual std::string NomTypeValeurs() const = 0;
  virtual Integer NombreValeurs() const = 0;
  virtual bool EstReference() const { return false; }
  // The values become a copy of the source column's (same class).
  virtual void Copier(TCustomChamp* Source) = 0;
  virtual bool EstVide(Integer Numero) = 0;
  virtual void ViderValeur(Integer Position) = 0;
  virtual void InsererValeur(Integer Position) = 0;
  // Takes the value at a position out of the array (no notification).
  virtual void RetirerPosition(Integer Position) = 0;
  // The source's value of NumeroSource against this column's of Numero; Mode
  // 1 reverses the sign.
  virtual int Comparer(TCustomChamp* ChampSource, Integer NumeroSource, Integer Numero, Cardinal Mode) = 0;
  // Stores the source's value, then notifies the change event.
  virtual void CopierValeur(TCustomChamp* ChampSource, Integer NumeroSource, Integer Numero) = 0;
  virtual bool Indexer(Integer /*Numero*/) { return true; }
  virtual void Desindexer(Integer /*Numero*/, bool /*Suppression*/) {}
  virtual TypeReferenceArticle Reference(Integer /*Numero*/) { return {}; }
  virtual void Vider() = 0;
  virtual void Compacter() = 0;
  // The row's value as a text (traces of the rows).
  virtual std::string TexteValeur(Integer Numero) = 0;
  // A new array of the column's type holding the values of the listed rows
  // in list order (values gathered by an access path); the caller owns it.
  virtual TObject* CreerTableauDe(const TListeArticles& Liste) = 0;

  // Removes the value at a position, then notifies the change event.
  void SupprimerValeur(Integer Position);
  bool EstCalcule() const { return InfosAcces != nullptr; }
  bool EstInvalide() const;
  bool NonCalcule(Integer Numero) const;
  // A "champ" child with the attribute "nom", appended to Parent.
  _xmlNode* ExporterXML(_xmlNode* Parent);

  // Columns on the access paths of computed columns: each side forgets the
  // other when it goes, so no notification ever reaches a freed object.
  void AjouterSuiveur(TInfosAccesPourChamp* Suiveur);
  void RetirerSuiveur(TInfosAccesPourChamp* Suiveur);

 protected:
  void Notifier() { TObjetAbonnant::Notifier(Evenement, nullptr); }
  // For a computed column: the column and number that hold the cached value
  // of row Numero (the stored table's, for a transitional row); false when
  // the row stands for no stored row.
  bool CibleCalcul(Integer Numero, TCustomChamp*& Cible, Integer& NumeroCible);
  // The rows reached from row Numero of this (stored) column by its path,
  // and the field position named by the last step.
  TListeArticles* CalculerListe(Integer Numero, Integer& NumeroChampFinal);
  void MarquerCalcule(Integer Numero);
  void OublierCalculs() { Calcules.clear(); }

  std::string Nom;
  TCustomTable* Table = nullptr;  // not owned
  Integer Numero = -1;
  TGestionnaireIndicesExternes* Externes = nullptr;  // the table's
  TInfosAccesPourChamp* InfosAcces = nullptr;        // owned
  std::vector<Integer> Calcules;                     // sorted
  TypeEventId Evenement = -2;
  bool Proprietaire = false;

 private:
  std::vector<TInfosAccesPourChamp*> Suiveurs;
};

// The array of values an access path gathers from a value column.
class TCustomTableauValeurs : public TObject {
  GRD_CLASSE(TCustomTableauValeurs, TObject)
 public:
  virtual Integer Nombre() const = 0;
};
template <class T>
class TTableauValeurs : public TCustomTableauValeurs {
 public:
  std::vector<T> Valeurs;
  Integer Nombre() const override { return static_cast<Integer>(Valeurs.size()); }
};

// What the column template needs of its value type.
namespace champs_methodes {
struct Cardinal_ {
  using T = Cardinal;
  static constexpr const char* Nom = "CARDINAL";
  static T Vide() { return 0; }
  static bool EstVide(const T&) { return false; }
  static int Comparer(const T& a, const T& b) { return a < b ? -1 : (a > b ? 1 : 0); }
  static std::string Texte(const T& v) { return std::to_string(v); }
};
struct Integer_ {
  using T = Integer;
  static constexpr const char* Nom = "INTEGER";
  static T Vide() { return 0; }
  static bool EstVide(const T&) { return false; }
  static int Comparer(const T& a, const T& b) { return a < b ? -1 : (a > b ? 1 : 0); }
  static std::string Texte(const T& v) { return std::to_string(v); }
};
struct Int64_ {
  using T = Int64;
  static constexpr const char* Nom = "INT64";
  static T Vide() { return 0; }
  static bool EstVide(const T&) { return false; }
  static int Comparer(const T& a, const T& b) { return a < b ? -1 : (a > b ? 1 : 0); }
  static std::string Texte(const T& v) { return std::to_string(v); }
};
struct Booleen_ {
  using T = bool;
  static constexpr const char* Nom = "BOOLEAN";
  static T Vide() { return false; }
  // The type's own test: the empty value (False) is empty.
  static bool EstVide(const T& v) { return v == Vide(); }
  static int Comparer(const T& a, const T& b) { return a == b ? 0 : (a ? 1 : -1); }
  static std::string Texte(const T& v) { return v ? "True" : "False"; }
};
template <class R, const char* const* NomType>
struct Reel_ {
  using T = R;
  static constexpr const char* Nom = *NomType;
  static T Vide() { return 0; }
  // A stored 0.0 is a value; only NaN is empty.
  static bool EstVide(const T& v) { return std::isnan(v); }
  // A total order: the empty value (NaN, whatever its bits) comes before
  // every number and equals only itself, so that an index keeps its order
  // and a unique index sees no duplicate between NaN and a number.
  static int Comparer(const T& a, const T& b) {
    const bool VideA = std::isnan(a), VideB = std::isnan(b);
    if (VideA || VideB) return VideA == VideB ? 0 : (VideA ? -1 : 1);
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  static std::string Texte(const T& v) { return std::to_string(v); }
};
inline constexpr const char* NomSingle = "SINGLE";
inline constexpr const char* NomReal = "REAL";
inline constexpr const char* NomDateTime = "TDATETIME";
using Single_ = Reel_<float, &NomSingle>;
using Real_ = Reel_<double, &NomReal>;
using DateTime_ = Reel_<double, &NomDateTime>;
struct String_ {
  using T = std::string;
  static constexpr const char* Nom = "STRING";
  static T Vide() { return {}; }
  static bool EstVide(const T& v) { return v.empty(); }
  // Case ignored, French collation (the user's locale of the original).
  static int Comparer(const T& a, const T& b) { return ComparerTextes(a, b); }
  static std::string Texte(const T& v) { return v; }
};
struct Duree_ {
  using T = TypeDureeStockee;
  static constexpr const char* Nom = "TYPEDUREESTOCKEE";
  static T Vide() { return {}; }
  static bool EstVide(const T& v) { return ComparerDurees(v, T{}) == 0; }
  static int Comparer(const T& a, const T& b) { return ComparerDurees(a, b); }
  static std::string Texte(const T& v) { return std::to_string(v.Valeur); }
};
struct Interface_ {
  using T = IPtr<IInterface>;
  static constexpr const char* Nom = "IINTERFACE";
  static T Vide() { return nullptr; }
  static bool EstVide(const T& v) { return !v; }
  static int Comparer(const T& a, const T& b) {
    auto x = reinterpret_cast<std::uintptr_t>(static_cast<IInterface*>(a.get()));
    auto y = reinterpret_cast<std::uintptr_t>(static_cast<IInterface*>(b.get()));
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  static std::string Texte(const T& v) { return v ? "interface" : "nil"; }
};
struct Objet_ {
  using T = TObject*;
  static constexpr const char* Nom = "TOBJECT";
  static T Vide() { return nullptr; }
  static bool EstVide(const T& v) { return v == nullptr; }
  static int Comparer(const T& a, const T& b) {
    auto x = reinterpret_cast<std::uintptr_t>(a);
    auto y = reinterpret_cast<std::uintptr_t>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  static std::string Texte(const T& v) { return v ? v->ClassName() : "nil"; }
};
struct Reference_ {
  using T = TypeReferenceArticle;
  static constexpr const char* Nom = "TYPEREFERENCEARTICLE";
  static T Vide() { return {}; }
  static bool EstVide(const T& v) { return v.EstNulle(); }
  static int Comparer(const T& a, const T& b) { return TypeReferenceArticle::Comparer(a, b); }
  static std::string Texte(const T& v) {
    return v.EstNulle() ? "nil" : std::to_string(v.Numero);
  }
};
}  // namespace champs_methodes

// The column template: one stamp per value type.
template <class M>
class TChampType : public TCustomChamp {
 public:
  using T = typename M::T;
  using TCustomChamp::TCustomChamp;
  ~TChampType() override { LibererTout(); }

  std::string NomTypeValeurs() const override { return M::Nom; }
  Integer NombreValeurs() const override { return static_cast<Integer>(Valeurs.size()); }

  // The stored value, or the computed one for a computed column; the empty
  // value for a number without position.
  T Valeur(Integer LeNumero) {
    if (!InfosAcces) return ValeurStockee(LeNumero);
    TCustomChamp* C = nullptr;
    Integer N = NumeroNul;
    if (!CibleCalcul(LeNumero, C, N)) return M::Vide();
    auto* Cible = Verifier(C);
    if (Cible->EstInvalide()) Cible->OublierCalculs();
    if (!Cible->NonCalcule(N)) return Cible->ValeurStockee(N);
    Integer Final = NumeroNul;
    TListeArticles* Liste = Cible->CalculerListe(N, Final);
    T V = ValeurDeListe(Liste, Final);
    // An object column may keep the list itself as its value.
    if constexpr (std::is_same_v<T, TObject*>) {
      if (V != CommeObjet(Liste)) LibererListe(Liste);
    } else {
      LibererListe(Liste);
    }
    Cible->Stocker(N, V);
    Cible->MarquerCalcule(N);
    return Cible->ValeurStockee(N);
  }
  // No notification; nothing for a number without position.
  virtual void DefinirValeur(Integer LeNumero, const T& V) { Stocker(LeNumero, V); }
  // The value of the first listed row in the column NumeroChamp of its
  // table (only the first counts); the empty value for an empty list.
  virtual T ValeurDeListe(TListeArticles* Liste, Integer NumeroChamp);

  bool EstVide(Integer LeNumero) override { return M::EstVide(Valeur(LeNumero)); }
  void ViderValeur(Integer Position) override {
    if (Position < 0 || Position >= NombreValeurs()) return;
    Remplacer(static_cast<std::size_t>(Position), M::Vide());
  }
  void InsererValeur(Integer Position) override {
    if (Position < 0 || Position > NombreValeurs()) return;
    Valeurs.insert(Valeurs.begin() + Position, M::Vide());
  }
  int Comparer(TCustomChamp* ChampSource, Integer NumeroSource, Integer LeNumero, Cardinal Mode) override {
    int r = M::Comparer(Verifier(ChampSource)->Valeur(NumeroSource), Valeur(LeNumero));
    return Mode == 1 ? -r : r;
  }
  void CopierValeur(TCustomChamp* ChampSource, Integer NumeroSource, Integer LeNumero) override {
    DefinirValeur(LeNumero, Verifier(ChampSource)->Valeur(NumeroSource));
    Notifier();
  }
  void Copier(TCustomChamp* Source) override {
    auto* S = Verifier(Source);
    LibererTout();
    Valeurs = S->Valeurs;
    // Two columns never own the same objects: the copy of an owning
    // column only points at them.
    if (S->Proprietaire) Proprietaire = false;
  }
  void Vider() override {
    LibererTout();
    Valeurs.clear();
  }
  void Compacter() override { Valeurs.shrink_to_fit(); }
  std::string TexteValeur(Integer LeNumero) override { return M::Texte(Valeur(LeNumero)); }
  TObject* CreerTableauDe(const TListeArticles& Liste) override;

  T ValeurStockee(Integer LeNumero) const {
    Integer p;
    if (!Externes || !Externes->Position(LeNumero, p)) return M::Vide();
    return Valeurs[static_cast<std::size_t>(p)];
  }

  void RetirerPosition(Integer Position) override {
    if (Position < 0 || Position >= NombreValeurs()) return;
    Liberer1(static_cast<std::size_t>(Position));
    Valeurs.erase(Valeurs.begin() + Position);
  }

 protected:
  static TChampType* Verifier(TCustomChamp* C) {
    auto* R = dynamic_cast<TChampType*>(C);
    if (!R) ErreurTranstypage();
    return R;
  }
  void Stocker(Integer LeNumero, const T& V) {
    Integer p;
    if (!Externes || !Externes->Position(LeNumero, p)) return;
    Remplacer(static_cast<std::size_t>(p), V);
  }
  void Remplacer(std::size_t p, const T& V) {
    if constexpr (std::is_same_v<T, TObject*>) {
      if (Proprietaire && Valeurs[p] && Valeurs[p] != V) ::grd::Liberer(Valeurs[p]);
    }
    Valeurs[p] = V;
  }
  void Liberer1(std::size_t p) {
    if constexpr (std::is_same_v<T, TObject*>) {
      if (Proprietaire && Valeurs[p]) ::grd::Liberer(Valeurs[p]);
      Valeurs[p] = nullptr;
    }
  }
  void LibererTout() {
    if constexpr (std::is_same_v<T, TObject*>) {
      if (Proprietaire)
        for (auto& v : Valeurs) {
          if (v) ::grd::Liberer(v);
          v = nullptr;
        }
    }
  }
  static void LibererListe(TListeArticles* Liste);

  std::vector<T> Valeurs;
};

// Removing a value notifies; the template hands over the removal itself.
class TChampCardinal : public TChampType<champs_methodes::Cardinal_> {
  GRD_CLASSE(TChampCardinal, TCustomChamp)
 public:
  using TChampType::TChampType;
};
class TChampInteger : public TChampType<champs_methodes::Integer_> {
  GRD_CLASSE(TChampInteger, TCustomChamp)
 public:
  using TChampType::TChampType;
};
class TChampInt64 : public TChampType<champs_methodes::Int64_> {
  GRD_CLASSE(TChampInt64, TCustomChamp)
 public:
  using TChampType::TChampType;
};
class TChampBooleen : public TChampType<champs_methodes::Booleen_> {
  GRD_CLASSE(TChampBooleen, TCustomChamp)
 public:
  using TChampType::TChampType;
};
class TChampSingle : public TChampType<champs_methodes::Single_> {
  GRD_CLASSE(TChampSingle, TCustomChamp)
 public:
  using TChampType::TChampType;
};
class TChampReal : public TChampType<champs_methodes::Real_> {
  GRD_CLASSE(TChampReal, TCustomChamp)
 public:
  using TChampType::TChampType;
};
class TChampString : public TChampType<champs_methodes::String_> {
  GRD_CLASSE(TChampString, TCustomChamp)
 public:
  using TChampType::TChampType;
};
class TChampTDateTime : public TChampType<champs_methodes::DateTime_> {
  GRD_CLASSE(TChampTDateTime, TCustomChamp)
 public:
  using TChampType::TChampType;
};
class TChampDuree : public TChampType<champs_methodes::Duree_> {
  GRD_CLASSE(TChampDuree, TCustomChamp)
 public:
  using TChampType::TChampType;
};
class TChampInterface : public TChampType<champs_methodes::Interface_> {
  GRD_CLASSE(TChampInterface, TCustomChamp)
 public:
  using TChampType::TChampType;
};

// The registry of column classes by value type: a published property of a
// value type gets the column class registered first for its type name.
using TFabriqueChamp = TCustomChamp* (*)(const std::string& Nom, TCustomTable* Table, bool Proprietaire,
                                         TGestionnaireIndicesExternes* Externes, Integer Numero);
class TRegistreChamps : public TClasseNonInstanciable {
 public:
  // False (nothing changed) when the type already has a column class.
  static bool Declarer(std::string_view NomType, TClass ClasseChamp, TFabriqueChamp Fabrique);
  // Null when the type has none.
  static TFabriqueChamp Fabrique(std::string_view NomType);
  static TClass ClasseChamp(std::string_view NomType);
  // The twelve column classes of the store, in their order (the first
  // registration of a type stays).
  static void DeclarerChampsStandard();
};

template <class C>
TCustomChamp* FabriqueChampDe(const std::string& Nom, TCustomTable* Table, bool Proprietaire,
                              TGestionnaireIndicesExternes* Externes, Integer Numero) {
  return Creer<C>(Nom, Proprietaire, Externes, Table, Numero);
}

}  // namespace grd
