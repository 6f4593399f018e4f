// The serialisers of article numbers: an article number is a slot of the
// table in one process's memory, so it never crosses the network; what
// travels is the article's identifier, which both copies of the base share.
// The sending side turns each number into the identifier of the named table
// of its base, the receiving side turns it back into its own number.
//
// Base: the base given at construction; a serialiser read from a method
// table the other end sent has none and converts against the base the hook
// below gives (the base shared with the server, index 0). The table is
// looked up by name at the first conversion and kept.
//
// Settings on the wire (after the serialisable part): NomNetTable as a
// string, then, for a single number, Options as a Cardinal (the set in the
// low byte). Values: a single number as its identifier, a Cardinal; an array
// as its count (4 bytes) then each identifier.
//
// Failures: a single number the table does not hold (0 included unless
// OptionAccepterNumeroNul) raises the table's missing-article result, a
// default article with OptionRefuserArticleParDefaut its default-article
// result, before anything is sent (or before the implementation runs). An
// array never fails: what does not convert becomes 0 in place. A table name
// the base does not know raises "Table inconnue : %s".
//
// Threads: the thread of the base (the GUI thread).
#pragma once

#include <functional>
#include <string>

#include "net/SerialiseursParametres.h"
#include "values/PortsMoteur.h"

namespace grd {

// What an article check or conversion accepts (a set on one byte).
inline constexpr Integer OptionRefuserArticleParDefaut = 1;  // a built-in default article is refused
inline constexpr Integer OptionAccepterNumeroNul = 2;        // 0 (number or identifier) stands for no article
// The same options under the names the services use: a one-byte set.
using TypeOptionsAccesArticle = Byte;
inline constexpr TypeOptionsAccesArticle OAA_RefuserArticleParDefaut = OptionRefuserArticleParDefaut;
inline constexpr TypeOptionsAccesArticle OAA_AccepterNumeroVide = OptionAccepterNumeroNul;
inline constexpr TypeOptionsAccesArticle OAA_AccepterNumeroNul = OAA_AccepterNumeroVide;  // the other spelling

// One article number (a Cardinal slot), TParametreCardinal.
class TSerialisateurNumeroArticle : public TSerialisateurParametreCardinal {
  GRD_CLASSE(TSerialisateurNumeroArticle, TSerialisateurParametreCardinal)
 public:
  // The virtual constructor.
  using TSerialisateurParametreCardinal::TSerialisateurParametreCardinal;
  TSerialisateurNumeroArticle(IBaseMoteur* LBase, std::string LNomNetTable, Byte LOptions)
      : Base(LBase), NomNetTable(std::move(LNomNetTable)), Options(LOptions) {}

  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  // The inherited blocks, then "NomNetTable".
  void DecrireElements(IFormatter& Formatter, TFormat Format) override;
  // Number -> identifier, then the Cardinal.
  void EcrireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet) override;
  // The Cardinal, then identifier -> number.
  void LireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet) override;

  const std::string& GetNomNetTable() const { return NomNetTable; }
  Byte GetOptions() const { return Options; }

 private:
  ITableMoteur& Table();

  IBaseMoteur* Base = nullptr;     // weak: the base outlives its services' proxies
  std::string NomNetTable;
  Byte Options = 0;
  ITableMoteur* FTable = nullptr;  // found at the first conversion
};

// A dynamic array of article numbers (std::vector<Cardinal>),
// TParametreDynArray of Cardinal elements.
class TSerialisateurDynArrayNumerosArticles : public TSerialisateurParametreDynArray {
  GRD_CLASSE(TSerialisateurDynArrayNumerosArticles, TSerialisateurParametreDynArray)
 public:
  // The virtual constructor.
  using TSerialisateurParametreDynArray::TSerialisateurParametreDynArray;
  // With a Cardinal element serialiser.
  TSerialisateurDynArrayNumerosArticles(IBaseMoteur* LBase, std::string LNomNetTable);

  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  void DecrireElements(IFormatter& Formatter, TFormat Format) override;
  // Each number -> identifier (0 for 0 or a missing article).
  void EcrireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet) override;
  // Each identifier -> number (0 for 0 or an unknown identifier); the
  // length is kept.
  void LireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet) override;

  const std::string& GetNomNetTable() const { return NomNetTable; }

 private:
  ITableMoteur& Table();

  IBaseMoteur* Base = nullptr;
  std::string NomNetTable;
  ITableMoteur* FTable = nullptr;
};

// An array object of article numbers (TArrayOfNumero, TParametreObject).
// No service of ours attaches it; it is registered by name so that a
// method table a server sends may name it. On the wire: -1 for no object;
// otherwise the count (i32), the flags ToujoursTrie then DoublonsAutorises
// (one byte each), then each number's identifier (u32; 0 for 0 or a missing
// article). Reading refills the array the parameter already holds (a var
// parameter: the caller's object, emptied and given the flags read) or
// gives it a new one; each identifier becomes its number (0 when unknown)
// through the array's Ajouter, so a sorted array without duplicates keeps a
// number once. A count beyond the bytes left, or below -1, raises EReadError.
class TSerialisateurTableauNumerosArticles : public TSerialisateurParametreObject {
  GRD_CLASSE(TSerialisateurTableauNumerosArticles, TSerialisateurParametreObject)
 public:
  using TSerialisateurParametreObject::TSerialisateurParametreObject;
  TSerialisateurTableauNumerosArticles() = default;
  TSerialisateurTableauNumerosArticles(IBaseMoteur* LBase, std::string LNomNetTable)
      : Base(LBase), NomNetTable(std::move(LNomNetTable)) {}

  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  void DecrireElements(IFormatter& Formatter, TFormat Format) override;
  void EcrireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet) override;
  void LireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet) override;

  const std::string& GetNomNetTable() const { return NomNetTable; }

 private:
  ITableMoteur& Table();

  IBaseMoteur* Base = nullptr;
  std::string NomNetTable;
  ITableMoteur* FTable = nullptr;
};

// The base a serialiser without base converts against (the base shared with
// the server). Until set, and with an empty function: BaseCourante().
using TFournisseurBaseSerialisateurs = std::function<IBaseMoteur*()>;
void DefinirFournisseurBaseSerialisateurs(TFournisseurBaseSerialisateurs Fournisseur);

// Registers the three serialisers by name.
void InitialiserModuleSerialiseursNumerosArticles();

// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsSerialiseursNumerosArticles();

}  // namespace grd
