// How the engine reports failures. A refused change of an article, or a
// damaged article met while reading, is a result object that the services
// pass up to the screens; an aborted read or write of a base is an exception
// carrying the chained result that explains it. Results travel between
// server and client, so each class is registered by name at start-up.
//
// The base result class TResultatBase and the exceptions EExceptionNet and
// EExceptionLectureFichier are declared in values/PortsMoteur.h, where the
// layers below the engine already use them; the engine builds on them.
//
// Also here: the article-access options, a one-byte set handed to the
// checked Ident/number conversions and to the services' parameter readers.
//
// Threads: results and exceptions are used by one thread at a time.
#pragma once

#include <string>
#include <utility>

#include "framework/Resultat.h"
#include "values/PortsMoteur.h"

namespace grd {

class TCustomNetTable;

// ---- Results

// A result about one table; the table is not part of the serialised form.
class TResultatBaseOperationTable : public TResultatBase {
  GRD_CLASSE(TResultatBaseOperationTable, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  TCustomNetTable* GetTable() const { return Table; }
  void SetTable(TCustomNetTable* Valeur) { Table = Valeur; }

 protected:
  TCustomNetTable* Table = nullptr;  // weak: the base owns its tables
};

// "Article Inexistant".
class TResultatBaseArticleInexistant : public TResultatBaseOperationTable {
  GRD_CLASSE(TResultatBaseArticleInexistant, TResultatBaseOperationTable)
 public:
  using TResultatBaseOperationTable::TResultatBaseOperationTable;
  std::string GetMessage() override;
};

// A refusal that may name the key that refused it (-1: none). Written as the
// inherited result followed by the key number (32-bit signed).
class TResultatBaseInfosIndex : public TResultatBaseOperationTable {
  GRD_CLASSE(TResultatBaseInfosIndex, TResultatBaseOperationTable)
 public:
  using TResultatBaseOperationTable::TResultatBaseOperationTable;

  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;

  Integer GetNumeroCle() const { return NumeroCle; }
  void SetNumeroCle(Integer Valeur) { NumeroCle = Valeur; }
  bool AvecCle() const { return NumeroCle != -1; }

 protected:
  Integer NumeroCle = -1;
};

// "Cet article existe déjà": a cancellation when a unique key refused the
// creation, an error otherwise.
class TResultatBaseCreationImpossible : public TResultatBaseInfosIndex {
  GRD_CLASSE(TResultatBaseCreationImpossible, TResultatBaseInfosIndex)
 public:
  using TResultatBaseInfosIndex::TResultatBaseInfosIndex;
  std::string GetMessage() override;
  bool EstAnnulation() override { return AvecCle(); }
  bool EstErreur() override { return !AvecCle(); }
};

// "Modification impossible": a cancellation when a unique key refused the
// change, an error otherwise.
class TResultatBaseModificationImpossible : public TResultatBaseInfosIndex {
  GRD_CLASSE(TResultatBaseModificationImpossible, TResultatBaseInfosIndex)
 public:
  using TResultatBaseInfosIndex::TResultatBaseInfosIndex;
  std::string GetMessage() override;
  bool EstAnnulation() override { return AvecCle(); }
  bool EstErreur() override { return !AvecCle(); }
};

// "Suppression impossible".
class TResultatBaseSuppressionImpossible : public TResultatBaseOperationTable {
  GRD_CLASSE(TResultatBaseSuppressionImpossible, TResultatBaseOperationTable)
 public:
  using TResultatBaseOperationTable::TResultatBaseOperationTable;
  std::string GetMessage() override;
};

// "Le traitement n'est pas autorisé sur un article par défaut".
class TResultatBaseArticleParDefaut : public TResultatBaseOperationTable {
  GRD_CLASSE(TResultatBaseArticleParDefaut, TResultatBaseOperationTable)
 public:
  using TResultatBaseOperationTable::TResultatBaseOperationTable;
  std::string GetMessage() override;
};

// A result of the teacher mark-file import that carries a text (why an
// article was not taken, for instance). Not an error. Written as the
// inherited result followed by the text.
class TGrdResultatImportCarnelis : public TResultat {
  GRD_CLASSE(TGrdResultatImportCarnelis, TResultat)
 public:
  using TResultat::TResultat;  // the virtual constructor
  // Create(Texte): a temporary result, as TErreur(Message).
  explicit TGrdResultatImportCarnelis(std::string LeTexte)
      : TResultat(true, nullptr, false), Texte(std::move(LeTexte)) {}
  // A new result holding Texte.
  static IPtr<IResultat> Create(std::string Texte);

  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  std::string GetMessage() override { return Texte; }

  const std::string& GetTexte() const { return Texte; }
  void SetTexte(std::string Valeur) { Texte = std::move(Valeur); }

 private:
  std::string Texte;
};

// ---- Exceptions (all carry a result; EExceptionNet is their base)

class EExceptionAbandonUtilisateur : public EExceptionNet {
  GRD_EXCEPTION(EExceptionAbandonUtilisateur, EExceptionNet)
};
// Reading a data item failed.
class EExceptionDeserializationNetDonnee : public EExceptionNet {
  GRD_EXCEPTION(EExceptionDeserializationNetDonnee, EExceptionNet)
};
// Writing a data item failed.
class EExceptionSerializationNetDonnee : public EExceptionNet {
  GRD_EXCEPTION(EExceptionSerializationNetDonnee, EExceptionNet)
};
// Reading a header or a block from a stream failed.
class EExceptionLectureStream : public EExceptionNet {
  GRD_EXCEPTION(EExceptionLectureStream, EExceptionNet)
};
// A base file whose format no reader knows.
class EExceptionFormatFichierInconnu : public EExceptionNet {
  GRD_EXCEPTION(EExceptionFormatFichierInconnu, EExceptionNet)
};
class EExceptionFichierManquant : public EExceptionNet {
  GRD_EXCEPTION(EExceptionFichierManquant, EExceptionNet)
};
// Reading is abandoned, for a reason code (3: the version check, 4: the
// teacher-side readers, 6: the file manager).
class EExceptionAbandonLecture : public EExceptionNet {
  GRD_EXCEPTION(EExceptionAbandonLecture, EExceptionNet)
 public:
  EExceptionAbandonLecture(IPtr<IResultat> LeResultat, Integer LeCode)
      : EExceptionNet(std::move(LeResultat)), Code(LeCode) {}
  Integer GetCode() const { return Code; }

 private:
  Integer Code = 0;
};
class EExceptionAbandonEcriture : public EExceptionNet {
  GRD_EXCEPTION(EExceptionAbandonEcriture, EExceptionNet)
};
// Writing a stored record, a canary or a header failed.
class EExceptionEcritureFichier : public EExceptionNet {
  GRD_EXCEPTION(EExceptionEcritureFichier, EExceptionNet)
};
// The physical file refused a write.
class EExceptionEcritureFichierPhysique : public EExceptionEcritureFichier {
  GRD_EXCEPTION(EExceptionEcritureFichierPhysique, EExceptionEcritureFichier)
};
// Writing a journal command failed.
class EExceptionEcritureCommande : public EExceptionNet {
  GRD_EXCEPTION(EExceptionEcritureCommande, EExceptionNet)
};
// An entity table cannot convert an article for writing (written as an
// empty slot).
class EExceptionSerialisationArticle : public EExceptionNet {
  GRD_EXCEPTION(EExceptionSerialisationArticle, EExceptionNet)
};
class EExceptionVerrouillageFichier : public EExceptionNet {
  GRD_EXCEPTION(EExceptionVerrouillageFichier, EExceptionNet)
};
class EExceptionControlePostLecture : public EExceptionNet {
  GRD_EXCEPTION(EExceptionControlePostLecture, EExceptionNet)
};
// The server must stop: its journal cannot be written even after reopening
// the file. It may come back from the server.
class EExceptionArretServeurNecessaire : public EExceptionNet {
  GRD_EXCEPTION(EExceptionArretServeurNecessaire, EExceptionNet)
};

// Raises an exception of class E carrying a new TErreur with Message.
template <class E>
[[noreturn]] void LeverAvecErreur(const std::string& Message) {
  throw E(IPtr<IResultat>(Creer<TErreur>(Message)));
}

// ---- Article-access options

enum TypeOptionAccesArticle : Byte {
  OAA_RefusArticleParDefaut = 0,  // built-in articles are refused
  OAA_AccepteArticleZero = 1,     // article 0 (none) is accepted
};
// A set of the options: bit n holds option n.
using TypeOptionsAccesArticle = Byte;

constexpr TypeOptionsAccesArticle OptionsAccesDe(TypeOptionAccesArticle Option) {
  return static_cast<TypeOptionsAccesArticle>(1u << Option);
}
constexpr bool AvecOptionAcces(TypeOptionsAccesArticle Options, TypeOptionAccesArticle Option) {
  return (Options >> Option) & 1u;
}

class TMethodesOptionsAccesArticle : public TClasseNonInstanciable {
 public:
  static Cardinal VersEntier(TypeOptionsAccesArticle Options) { return Options & TousLesElements; }
  // Bits outside the two options are dropped.
  static TypeOptionsAccesArticle DepuisEntier(Cardinal Valeur) {
    return static_cast<TypeOptionsAccesArticle>(Valeur & TousLesElements);
  }
  // One 32-bit unsigned value ({0, 1} is written 3).
  static void Ecrire(IFormatter& Formatter, TypeOptionsAccesArticle Options);
  static void Lire(IFormatter& Formatter, TypeOptionsAccesArticle& Options);

 private:
  static constexpr Cardinal TousLesElements = 3;
};

// Registers the results and exceptions above by name.
void InitialiserModuleResultatsBase();

}  // namespace grd
