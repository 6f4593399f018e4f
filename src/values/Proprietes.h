// Property trees: named, typed values, where a value of the kind Proprietes
// is itself a tree, so that a value is reached by a dotted path ("a.b.c").
// Print settings, developer options, display settings and saved import and
// export formats are built as such trees and saved by the savers of
// SauvegardeurXML.h and SauvegardeurTLV.h.
//
// Names of one level sort and compare with the case-insensitive French
// collation (ComparerTextes, IgnorerCasse): "x" and "X" are the same name.
//
// Ownership. A tree owns its values and, through them, its sub-trees. A value
// record (TypeValeurProp) read from a tree is "held" (Possede): it refers to
// the stored sub-tree, which the caller must not free, and it stays valid
// while the entry is not removed. A record made by DepuisProprietes owns its
// sub-tree until a tree takes it over (Ajouter, Affecter); if it is never
// stored, the record frees it. Storing a held record again stores a copy (its
// sub-tree cloned), so that no sub-tree ever belongs to two trees.
//
// Arrays (AffecterTableauInteger ...) are sub-trees whose entries are named
// "_0", "_1" ...; they are read back in the order of those numbers, not in
// name order (where "_10" would come before "_2").
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/ListeEnregistrement.h"
#include "platform/Exceptions.h"
#include "platform/Objet.h"

namespace grd {

class TProprietes;

// The kind of a value; the numbers are also the kind byte of the TLV format
// and the names the tags of the XML format.
enum TGenreValeurProp : Byte {
  tvInteger = 0,
  tvCardinal = 1,
  tvInt64 = 2,
  tvExtended = 3,
  tvString = 4,
  tvBoolean = 5,
  tvProprietes = 6,
  tvSet = 7,
  tvBlob = 8,
  tvDateTime = 9,
};
inline constexpr int NombreGenresValeurProp = 10;

// A set of 0..255: bit (n mod 8) of byte (n div 8) stands for element n.
using TEnsemble256 = std::array<Byte, 32>;
inline bool DansEnsemble(const TEnsemble256& Ensemble, int n) { return (Ensemble[static_cast<std::size_t>(n) / 8] >> (n % 8)) & 1; }
inline void InclureDansEnsemble(TEnsemble256& Ensemble, int n) {
  Ensemble[static_cast<std::size_t>(n) / 8] = static_cast<Byte>(Ensemble[static_cast<std::size_t>(n) / 8] | (1 << (n % 8)));
}

class EExceptionPropriete : public Exception {
  GRD_EXCEPTION(EExceptionPropriete, Exception)
};
class EExceptionProprieteTypeMismatch : public EExceptionPropriete {
  GRD_EXCEPTION(EExceptionProprieteTypeMismatch, EExceptionPropriete)
};
class EExceptionProprieteInexistante : public EExceptionPropriete {
  GRD_EXCEPTION(EExceptionProprieteInexistante, EExceptionPropriete)
};
class EExceptionProprietePathInvalide : public EExceptionPropriete {
  GRD_EXCEPTION(EExceptionProprietePathInvalide, EExceptionPropriete)
};
class EExceptionSauvegardeur : public EExceptionPropriete {
  GRD_EXCEPTION(EExceptionSauvegardeur, EExceptionPropriete)
};
// One value.
struct TypeValeurProp {
  TGenreValeurProp Genre = tvInteger;
  // Held by a tree, which owns the sub-tree; false for a value just made by
  // one of the Depuis operations.
  bool Possede = false;
  std::string ValeurUtf8;
  bool ValeurBoolean = false;
  TEnsemble256 ValeurSet{};
  Integer ValeurInteger = 0;  // Integer, and Cardinal by its bits
  TProprietes* ValeurProprietes = nullptr;
  std::string ValeurBlob;  // the bytes
  Int64 ValeurInt64 = 0;
  double ValeurExtended = 0;  // held as a double in memory; 80 bits in TLV
  double ValeurDouble = 0;    // TDateTime

  TypeValeurProp() = default;
  // A copy of a held value refers to the same sub-tree; a copy of a value
  // that owns its sub-tree owns a clone.
  TypeValeurProp(const TypeValeurProp& Autre);
  TypeValeurProp(TypeValeurProp&& Autre) noexcept;
  TypeValeurProp& operator=(const TypeValeurProp& Autre);
  TypeValeurProp& operator=(TypeValeurProp&& Autre) noexcept;
  ~TypeValeurProp();

  static TypeValeurProp DepuisInteger(Integer Valeur);
  static TypeValeurProp DepuisCardinal(Cardinal Valeur);
  static TypeValeurProp DepuisInt64(Int64 Valeur);
  static TypeValeurProp DepuisExtended(double Valeur);
  static TypeValeurProp DepuisDateTime(TDateTime Valeur);
  static TypeValeurProp DepuisString(std::string_view Valeur);
  static TypeValeurProp DepuisBoolean(bool Valeur);
  // The value owns Proprietes from now on (null: an empty tree).
  static TypeValeurProp DepuisProprietes(TProprietes* Proprietes);

  // Raise EExceptionProprieteTypeMismatch "Type mismatch : %d attendu %d
  // trouvé" when the kind differs.
  void VerifierType(TGenreValeurProp Attendu) const;
  Integer AsInteger() const;
  Cardinal AsCardinal() const;
  Int64 AsInt64() const;
  double AsExtended() const;
  TDateTime AsDateTime() const;
  std::string AsString() const;
  bool AsBoolean() const;
  // The sub-tree, still owned by its holder.
  TProprietes* AsProprietes() const;
  TEnsemble256 AsSet() const;
  // The entries of an array sub-tree, in the order of their numbers.
  std::vector<Integer> AsTableauInteger() const;
  std::vector<std::string> AsTableauString() const;

  // Same kind and same content: sub-trees by identity, Extended within
  // 1E-16 relative, String with the case-sensitive collation.
  static bool Egal(const TypeValeurProp& A, const TypeValeurProp& B);

 private:
  friend class TValeurProp;
  friend class TProprietes;
  // The sub-tree this record owns (a value not yet stored, or the value of a
  // TValeurProp); null when the sub-tree belongs to someone else.
  TProprietes* SousArbrePossede = nullptr;
  void LibererSousArbre();
};

// One stored value; it owns its sub-tree and its bytes.
class TValeurProp : public TObject {
  GRD_CLASSE(TValeurProp, TObject)
 public:
  // Takes over the record's content; a held sub-tree is cloned.
  explicit TValeurProp(TypeValeurProp Valeur);
  // A sub-tree of entries "_0", "_1" ... holding Integer or String values.
  static TValeurProp* CreateTableauInteger(std::span<const Integer> Valeurs);
  static TValeurProp* CreateTableauString(std::span<const std::string> Valeurs);
  // A Set whose first Taille bytes (at most 32) come from Buffer, the rest
  // cleared.
  static TValeurProp* CreateSet(const void* Buffer, Integer Taille);
  // A Blob with its own copy of the bytes.
  static TValeurProp* CreateBlob(const void* Buffer, Integer Taille);

  const TypeValeurProp& Valeur() const { return FValeur; }
  // Hands the sub-tree to the caller (who owns it from then on).
  TProprietes* ExtraireSousArbre();

 private:
  TypeValeurProp FValeur;
};

// The item of the enumeration: the full dotted path and the value.
struct TypeCoupleEnumere {
  std::string Nom;
  TypeValeurProp Valeur;
};

// Depth-first over the sorted names of each level, yielding the leaves only.
class TEnumerateurProprietes : public TObject {
  GRD_CLASSE(TEnumerateurProprietes, TObject)
 public:
  explicit TEnumerateurProprietes(const TProprietes* Arbre, std::string Prefixe = {})
      : FArbre(Arbre), FPrefixe(std::move(Prefixe)) {}
  bool MoveNext();
  TypeCoupleEnumere GetCurrent() const;

 private:
  const TProprietes* FArbre = nullptr;
  Integer FRang = -1;
  std::string FPrefixe;
  grd::Possede<TEnumerateurProprietes> FSousEnumerateur;
};

class TProprietes : public TObject {
  GRD_CLASSE(TProprietes, TObject)
 public:
  TProprietes() = default;
  ~TProprietes() override;
  TProprietes(const TProprietes&) = delete;
  TProprietes& operator=(const TProprietes&) = delete;

  // Frees every value.
  void Vider();
  Integer Nombre() const { return static_cast<Integer>(FEntrees.size()); }
  // The entry of that rank in the sorted order of this level; a rank outside
  // the level raises EExceptionProprieteInexistante "Index propriété hors
  // limites (%d)".
  void Element(Integer Rang, std::string& Nom, TypeValeurProp& Valeur) const;
  // A deep copy.
  TProprietes* Cloner() const;
  TEnumerateurProprietes GetEnumerator() const { return TEnumerateurProprietes(this); }
  detail::TCurseurBoucle<TEnumerateurProprietes> begin() const { return detail::TCurseurBoucle(GetEnumerator()); }
  detail::TFinBoucle end() const { return {}; }

  // Adding. Valeur is taken over: stored, or freed when anything fails.
  // Missing intermediate levels are created. Without replacement, an
  // existing name raises EStringListError.
  void AjouterValeur(std::string_view Chemin, TValeurProp* Valeur, bool Remplacer);
  void Ajouter(std::string_view Chemin, TypeValeurProp Valeur);
  void Affecter(std::string_view Chemin, TypeValeurProp Valeur);
  void AjouterSet(std::string_view Chemin, const void* Buffer, Integer Taille);
  void AjouterTableauString(std::string_view Chemin, std::span<const std::string> Valeurs);
  void AffecterTableauInteger(std::string_view Chemin, std::span<const Integer> Valeurs);
  void AffecterTableauString(std::string_view Chemin, std::span<const std::string> Valeurs);

  // Finding. The value copied out is held (it refers to the stored sub-tree).
  bool Chercher(std::string_view Chemin, TypeValeurProp& Valeur) const;
  // Absent raises EExceptionProprieteInexistante "Propriété non trouvée : %s".
  void Valeur(std::string_view Chemin, TypeValeurProp& Valeur) const;
  bool Existe(std::string_view Chemin) const;
  // Removes the entry and hands its sub-tree to the caller; null when the
  // path is absent, or when the entry was not a sub-tree (it is removed all
  // the same).
  TProprietes* Extraire(std::string_view Chemin);

  // Reading with a default (a value of another kind raises the mismatch).
  Integer LireInteger(std::string_view Chemin, Integer Defaut) const;
  Cardinal LireCardinal(std::string_view Chemin, Cardinal Defaut) const;
  TDateTime LireDateTime(std::string_view Chemin, TDateTime Defaut) const;
  std::string LireString(std::string_view Chemin, std::string_view Defaut) const;
  bool LireBoolean(std::string_view Chemin, bool Defaut) const;
  std::vector<Integer> LireTableauInteger(std::string_view Chemin, std::span<const Integer> Defaut) const;
  // Copies the first Taille bytes (at most 32) of the set when it exists.
  bool LireSet(std::string_view Chemin, void* Buffer, Integer Taille) const;

  // Exchanging: Mode 1 stores the variable (Ajouter: an existing name raises
  // the duplicate error), Mode 0 loads it when the path exists and leaves it
  // unchanged otherwise, any other mode does nothing.
  void EchangerInteger(std::string_view Chemin, Integer& Valeur, Integer Mode);
  void EchangerCardinal(std::string_view Chemin, Cardinal& Valeur, Integer Mode);
  void EchangerInt64(std::string_view Chemin, Int64& Valeur, Integer Mode);
  void EchangerExtended(std::string_view Chemin, double& Valeur, Integer Mode);
  void EchangerDateTime(std::string_view Chemin, TDateTime& Valeur, Integer Mode);
  void EchangerString(std::string_view Chemin, std::string& Valeur, Integer Mode);
  void EchangerBoolean(std::string_view Chemin, bool& Valeur, Integer Mode);
  // A one-byte ordinal stored as an Integer value.
  void EchangerEnumere(std::string_view Chemin, Byte& Valeur, Integer Mode);
  template <class E>
    requires(std::is_enum_v<E> && sizeof(E) == 1)
  void EchangerEnumere(std::string_view Chemin, E& Valeur, Integer Mode) {
    Byte b = static_cast<Byte>(Valeur);
    EchangerEnumere(Chemin, b, Mode);
    Valeur = static_cast<E>(b);
  }
  // Taille bytes of a set (at most 32).
  void EchangerSet(std::string_view Chemin, void* Buffer, Integer Mode, Integer Taille);

  // Splits a path at its first ".": a path beginning with "." raises
  // EExceptionProprietePathInvalide "Séparateur "%s" mal placé dans "%s"".
  static void DecouperChemin(std::string_view Chemin, std::string_view& Tete, std::string_view& Reste);

 private:
  friend class TEnumerateurProprietes;
  struct TEntree {
    std::string Nom;
    TValeurProp* Valeur = nullptr;  // owned
  };
  // Sorted search; Position is the entry's rank or where it would go.
  bool Trouver(std::string_view Nom, Integer& Position) const;
  // The level and the last name of a path; null when a level is absent.
  // Raises the search message for an intermediate value that is not a
  // sub-tree (or answers null when Tolerer).
  const TProprietes* Niveau(std::string_view Chemin, std::string_view& Nom, bool Tolerer) const;
  std::vector<TEntree> FEntrees;
};

}  // namespace grd
