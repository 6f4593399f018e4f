// Three small tools of the engine.
//
// TObjetNetArticle carries one article of a table across a serialisation
// boundary (typically an argument of a business-service call). It travels
// in the table's stored form, references held as Idents, so that the
// receiving side rebuilds the article with its own article numbers.
//
// TTranslateurCle records, per table, how keys of another base map to keys
// of this base while that base's data is merged or imported.
//
// TEnsembleString is the engine's sorted set of strings (ordinal,
// case-sensitive order, no duplicates).
//
// Threads: GUI thread, like the tables they serve.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/NetXi.h"
#include "framework/Associations.h"
#include "framework/ObjetSerialisable.h"

namespace grd {

// ---- Article carrier

class TObjetNetArticle : public TObjetSerialisable {
  GRD_CLASSE(TObjetNetArticle, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;

  // Releases any owned buffer, then binds the carrier to Table, the
  // article's address (not copied: it is read when the carrier is
  // written), the table's name and its base's index.
  void Initialiser(TNetXi* Table, const void* Article);
  // The bound table; when not bound, the table of that name in the base of
  // that index (null when none).
  TNetXi* Table();
  // The memory record carried: the caller's, or the owned buffer after a
  // read.
  const void* Article() const { return FArticle; }
  // Releases the owned buffer's managed fields and empties it (also on
  // destruction).
  void LibererArticle();
  void BeforeDestruction() override;

  // The inherited flag, the base index, the table name, then the article
  // converted to its stored form (context 0) and written by the table. A
  // conversion error is raised; so is a carrier bound to no table.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  // The same order; the table is found in that base, the owned buffer
  // (one memory record) becomes the article, and the stored record read is
  // converted into it. A conversion error, or no such table, is raised.
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;

  const std::string& GetNomTable() const { return NomTable; }
  Integer GetIndexBase() const { return IndexBase; }

 private:
  TNetXi* FTable = nullptr;         // weak: the base owns its tables
  const void* FArticle = nullptr;   // the caller's record or Tampon's
  std::string NomTable;
  Integer IndexBase = 0;
  TTamponArticle Tampon;            // owned buffer, after a read
};

// ---- Key translation

// Table name -> (key of the other base -> key of this base). The
// translation of a key to 0 cannot be kept (0 means "none").
class TTranslateurCle : public TAssociationStringObject {
  GRD_CLASSE(TTranslateurCle, TAssociationStringObject)
 public:
  // Empty, owning its per-table associations.
  TTranslateurCle();

  // Makes the table's association when absent, then Ancien -> Nouveau
  // (replacing an earlier translation of Ancien).
  void AjouterTraduction(const std::string& NomTable, Cardinal Ancien, Cardinal Nouveau);
  // False when the table or the key has no translation (Nouveau untouched).
  bool Traduire(const std::string& NomTable, Cardinal Ancien, Cardinal& Nouveau) const;
  // Replaces Cle by its translation when there is one.
  bool TraduireSurPlace(const std::string& NomTable, Cardinal& Cle) const;
};

// ---- Sorted string set

struct TEnsembleString {
  std::vector<std::string> Chaines;  // capacity: Chaines.size(); used: Nombre
  Integer Nombre = 0;

  // Binary search from Debut (ordinal comparison): true and the position
  // when found, else false and the insertion position.
  bool Chercher(std::string_view Texte, Integer& Position, Integer Debut = 0) const;
  bool Contient(std::string_view Texte) const;
  // Inserts when absent; true when added.
  bool Ajouter(std::string_view Texte);
  void AjouterTableau(std::span<const std::string> Textes);
  // Empties (array kept), then AjouterTableau.
  void Assigner(std::span<const std::string> Textes);
  // Grows the array by 6 entries when full, shifts the tail, stores Texte.
  void InsererA(Integer Position, std::string_view Texte);
  // Count 0, array kept.
  void Init() { Nombre = 0; }
  // Count 0, array released.
  void Vider();
  // Resultat := the sorted merge of both sets, a string of both once.
  void Union(const TEnsembleString& Autre, TEnsembleString& Resultat) const;

  const std::string& operator[](Integer i) const { return Chaines[static_cast<std::size_t>(i)]; }
};

// Registers the carrier by name.
void InitialiserModulePorteurArticle();

}  // namespace grd
