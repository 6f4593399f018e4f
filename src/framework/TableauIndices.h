// Ordered number sets: sets of article numbers and identifiers (the students
// selected in a list, the articles of an order...) held as bare 32-bit
// unsigned values in one raw block, ascending, with positions from 1.
//
// Two forms share the same algorithms:
//  - TTableauIndices, a serialisable object whose capacity grows and shrinks
//    by Increment (16 by default, 512 for large sets);
//  - TypeTableauIndices, a small record living inside its holder, handled by
//    free routines, whose capacity grows and shrinks by 5.
// Sortedness is the caller's business: the sorted operations (searches,
// sorted insertion, merge, intersection, inclusion, subtraction) assume it
// and give wrong answers on an unsorted set; the positional ones ignore the
// order. Trier / TrierTableauIndices put a set filled out of order right.
//
// Values compare as unsigned 32-bit numbers everywhere.
//
// Capacity. The block holds exactly Taille values; the slots beyond
// NombreElements hold 0. The capacity grows by one step when an insertion
// finds the block full, and shrinks by one step each time a removal leaves
// exactly one step of slots free (freed at capacity 0). Memory exhaustion
// raises std::bad_alloc.
//
// Wire form of TTableauIndices: the Integer count, then each value as a
// Cardinal. Nothing else (in particular no Temporaire flag): the set is a
// bare value on the wire. A count larger than the bytes left in the stream
// is refused before anything is allocated.
//
// Threads: none of their own; a set belongs to one thread at a time.
#pragma once

#include <cstddef>

#include "framework/MetaInfo.h"
#include "framework/ObjetSerialisable.h"
#include "framework/Tableaux.h"

namespace grd {

template <class E>
class TEMPLATE_LISTE;  // framework/ListeEnregistrement.h
using TListeCardinal = TEMPLATE_LISTE<Cardinal>;

// ---- The serialisable set

class TTableauIndices : public TObjetSerialisable {
  GRD_CLASSE(TTableauIndices, TObjetSerialisable)
 public:
  static constexpr Integer IncrementParDefaut = 16;

  // The virtual constructor of serialisable objects (what a reader uses
  // through the class's meta-information): empty, Increment 16.
  TTableauIndices(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference)
      : TObjetSerialisable(Temporaire, Conteneur, DetruireSurDerniereReference) {}
  // Create(Increment): empty (no block), not temporary, no container, freed
  // by its owner. An increment below 1 behaves as 16 when the set grows.
  explicit TTableauIndices(Integer Increment);
  ~TTableauIndices() override;

  // Frees the block; Taille and NombreElements 0.
  void Vider();

  Integer GetTaille() const { return Taille; }
  Integer GetNombreElements() const { return NombreElements; }
  Integer GetIncrement() const { return Increment; }
  void SetIncrement(Integer Valeur) { Increment = Valeur; }
  // The raw block (Taille values), null when Taille is 0.
  const Cardinal* GetElements() const { return Elements; }

  // The value at Position. REQUIRES: 1 <= Position <= NombreElements.
  Cardinal GetIndice(Integer Position) const { return Elements[Position - 1]; }

  // Binary search: true when found; Position is then the place of an equal
  // value, otherwise the place where Valeur would be inserted
  // (NombreElements + 1 after the last, 1 on an empty set).
  bool Chercher(Cardinal Valeur, Integer& Position) const;
  bool Contient(Cardinal Valeur) const {
    Integer Position = 0;
    return Chercher(Valeur, Position);
  }
  // Linear scan from position 1; Position is set (to the first equal value)
  // only when found.
  bool ChercherSequentiel(Cardinal Valeur, Integer& Position) const;

  // Inserts at its sorted place unless present; true when inserted.
  bool Ajouter(Cardinal Valeur);
  // Appends without regard to order; always true.
  bool AjouterEnFin(Cardinal Valeur);
  // Positional insertion. False, nothing done, for Position < 1. Within
  // 1 .. NombreElements the values from Position on move up; beyond, the
  // positions between the last value and Position are filled with 0 and
  // NombreElements becomes Position.
  bool InsererA(Cardinal Valeur, Integer Position);
  // Removes the value at Position (1 <= Position <= NombreElements; other
  // positions are refused); the values above move down.
  void SupprimerA(Integer Position);
  // Chercher, then SupprimerA when present; true when removed.
  bool Supprimer(Cardinal Valeur);
  // Keeps the first occurrence of each value, in the existing order (works
  // on unsorted sets). The capacity becomes the count rounded up to 16.
  void SupprimerDoublons();

  // The set takes Source's capacity, count and whole block (Increment
  // unchanged). Nothing when Source is this set.
  void Copier(const TTableauIndices& Source);
  // Merges sorted Source into this sorted set; Copier(Source) when this set
  // has no capacity. A value repeated in Source is added as many times as it
  // occurs, unless this set already held it.
  void Fusionner(const TTableauIndices& Source);
  // Appends all of Source's values in their order; Copier(Source) when this
  // set has no capacity.
  void Concatener(const TTableauIndices& Source);
  // Copier(Source) when this set has no capacity; otherwise, when both
  // counts are equal, adds Source's value at each position (32-bit,
  // wrapping); nothing when the counts differ.
  void Additionner(const TTableauIndices& Source);
  // Supprimer of every value of Source (one occurrence per occurrence in
  // Source); nothing when this set is empty.
  void SupprimerTableau(const TTableauIndices& Source);
  // Sorts ascending.
  void Trier();

  // Both sorted: every value of this set is in Autre (true for an empty set).
  bool EstInclusDans(const TTableauIndices& Autre) const;
  // Both sorted: they share at least one value (false for an empty set).
  bool AIntersectionAvec(const TTableauIndices& Autre) const;
  // Both sorted: a new set (Increment of Autre) of the values present in
  // both, without duplicates. The caller frees it.
  TTableauIndices* Intersection(const TTableauIndices& Autre) const;

  // Exactly NombreElements values, in order.
  void VersTableau(TCardinalDynArray& D) const;

  // The count, then each value; the serialisable object's own part is not
  // written.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  // Vider; Increment 16 when it is 0; the count, refused (EReadError) when
  // negative or larger than the bytes left; capacity = the count rounded up
  // to a multiple of Increment; then each value.
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;

  // Class method: one TInstanciateurTableauIndices under IInstanciateur.
  static void DeclarerInstanciateursDe(TClass Self, IMetaInfo& MetaInfo);

 private:
  Integer Taille = 0;
  Integer NombreElements = 0;
  Integer Increment = IncrementParDefaut;
  Cardinal* Elements = nullptr;  // malloc'ed block of Taille values
};

// Creates the sets a reader meets: TTableauIndices.Create(16).
class TInstanciateurTableauIndices : public TCustomInstanciateur {
  GRD_CLASSE(TInstanciateurTableauIndices, TCustomInstanciateur)
 public:
  using TCustomInstanciateur::TCustomInstanciateur;
  TObject* CreerInstance() override;
};

// ---- The record form

// Set up by InitialiserTableauIndices (or filled by CopierTableauIndices)
// before use, released by LibererTableauIndices. A copy made by assignment
// shares the block: only CopierTableauIndices makes an independent one.
struct TypeTableauIndices {
  Integer Taille = 0;
  Integer NombreElements = 0;
  Cardinal* Elements = nullptr;  // malloc'ed block of Taille values
};

// Growth and shrink step of the record form.
inline constexpr Integer PasTableauIndices = 5;

// Walks a record's values from position 1. It reads the record's block
// directly: the record must not change during the walk. Also a C++ range:
// for (Cardinal v : IterateurIndices(T)).
class TIterateurIndices : public TObject {
  GRD_CLASSE(TIterateurIndices, TObject)
 public:
  explicit TIterateurIndices(const TypeTableauIndices& T) : Nombre(T.NombreElements), Elements(T.Elements) {}

  bool MoveNext() { return ++Position <= Nombre; }
  Cardinal GetCurrent() const { return Elements[Position - 1]; }

  const Cardinal* begin() const { return Elements; }
  const Cardinal* end() const { return Elements ? Elements + Nombre : nullptr; }

 private:
  bool EnAvant = true;
  Integer Position = 0;
  Integer Nombre = 0;
  const Cardinal* Elements = nullptr;  // the record's block, not a copy
};

// A function that ChercherIndiceSi asks about each value.
using TFonctionIndice = bool (*)(Cardinal Valeur, void* Donnee);

// T := empty, capacity 5 with a block of 5 zero values. Whatever T held is
// not released.
void InitialiserTableauIndices(TypeTableauIndices& T);
// Frees the block; Taille and NombreElements 0.
void LibererTableauIndices(TypeTableauIndices& T);
// LibererTableauIndices then InitialiserTableauIndices.
void ReinitialiserTableauIndices(TypeTableauIndices& T);

// Binary search as TTableauIndices::Chercher (Position 1 on an empty record).
bool ChercherIndice(Cardinal Valeur, const TypeTableauIndices& T, Integer& Position);
// Linear scan; Position set only when found.
bool ChercherIndiceSequentiel(Cardinal Valeur, const TypeTableauIndices& T, Integer& Position);
bool IndicePresent(const TypeTableauIndices& T, Cardinal Valeur);
// Calls Fonction(value, Donnee) on the values from position 1 until it
// answers true; Position is the position of the last call (0 on an empty
// record, NombreElements when none answered true).
bool ChercherIndiceSi(const TypeTableauIndices& T, TFonctionIndice Fonction, void* Donnee, Integer& Position);
// The value at Position. REQUIRES: 1 <= Position <= NombreElements.
inline Cardinal IndiceA(const TypeTableauIndices& T, Integer Position) { return T.Elements[Position - 1]; }

// Sorted insertion unless present; true when inserted.
bool AjouterIndice(Cardinal Valeur, TypeTableauIndices& T);
bool AjouterIndice(TypeTableauIndices& T, Cardinal Valeur);
// Sorted insertion even when present (before the equal value); true.
bool AjouterIndiceAvecDoublon(Cardinal Valeur, TypeTableauIndices& T);
// Appends; true.
bool AjouterIndiceEnFin(Cardinal Valeur, TypeTableauIndices& T);
// Positional insertion as TTableauIndices::InsererA, step 5.
bool InsererIndiceA(Cardinal Valeur, Integer Position, TypeTableauIndices& T);
// Removes the value at Position (1 <= Position <= NombreElements, other
// positions refused).
void SupprimerIndiceA(Integer Position, TypeTableauIndices& T);
// Binary search, then SupprimerIndiceA; true when removed.
bool SupprimerIndice(Cardinal Valeur, TypeTableauIndices& T);
// Linear search, then SupprimerIndiceA; true when removed.
bool SupprimerIndiceSequentiel(Cardinal Valeur, TypeTableauIndices& T);

// Dest gets Source's Taille and NombreElements and its own copy of Source's
// whole block (no block when Source has none). Dest is an output: a block it
// held before is not released.
void CopierTableauIndices(const TypeTableauIndices& Source, TypeTableauIndices& Dest);
// Merges sorted Source into sorted Dest; CopierTableauIndices when Dest has
// no block.
void FusionnerTableauIndices(const TypeTableauIndices& Source, TypeTableauIndices& Dest);
// SupprimerIndice of every value of Source from Dest; a Dest without block
// is initialised instead.
void SupprimerTableauIndices(const TypeTableauIndices& Source, TypeTableauIndices& Dest);
// As TTableauIndices::Additionner (a copy when Dest has no block).
void AdditionnerTableauIndices(const TypeTableauIndices& Source, TypeTableauIndices& Dest);
// Both sorted: removes from A every value absent from B; true when A is not
// empty afterwards.
bool IntersecterTableauIndices(TypeTableauIndices& A, const TypeTableauIndices& B);
// Both sorted: every value present in both is removed from both.
void RetirerElementsCommuns(TypeTableauIndices& A, TypeTableauIndices& B);
// Sorts ascending.
void TrierTableauIndices(TypeTableauIndices& T);
// Fewer values first (-1 when A has fewer, 1 when more); equal counts: the
// first differing value decides; 0 when identical.
Integer ComparerTableauxIndices(const TypeTableauIndices& A, const TypeTableauIndices& B);
// The same, as a comparison function (the third argument is ignored).
Integer ComparerTableauxIndices(const TypeTableauIndices& A, const TypeTableauIndices& B, const void* Ignore);

// Vider of Numeros, then Ajouter of every value in order.
void TableauIndicesVersArrayOfNumero(const TypeTableauIndices& T, TArrayOfNumero& Numeros);
// ReinitialiserTableauIndices(T), then AjouterIndiceEnFin of every element
// of Numeros in its order (no sorting).
void ArrayOfNumeroVersTableauIndices(TypeTableauIndices& T, const TArrayOfNumero& Numeros);
// D gets exactly NombreElements values.
void TableauIndicesVersTableau(const TypeTableauIndices& T, TCardinalDynArray& D);
// Liste.Init, then Liste.FromArray of the values.
void TableauIndicesVersListe(const TypeTableauIndices& T, TListeCardinal& Liste);
inline TIterateurIndices IterateurIndices(const TypeTableauIndices& T) { return TIterateurIndices(T); }

// A new set (Increment 16) to which every number of Liste is added in order
// with Ajouter, so the set comes out sorted and without duplicates. The
// caller frees it.
TTableauIndices* ListeVersTableauIndices(const TListeCardinal& Liste);

// Registers TTableauIndices by name, so that a set can be read before any
// local use of its class.
void InitialiserModuleTableauIndices();

}  // namespace grd
