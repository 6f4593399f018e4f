// What the value types and the business results use of the database engine,
// which is built above them: the base result class, the engine's exceptions,
// the program's folder and the lookups of the current base's tables.
//
// The engine plugs itself in at start-up: its current base is handed over
// through DefinirFournisseurBaseCourante, its bases and tables implement
// IBaseMoteur and ITableMoteur. Until then (and in tests, with the fakes
// below) the lookups answer "no base".
//
// Threads: the hooks are set at start-up, before other threads run; the
// program's folder is computed once under a lock.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Resultat.h"

namespace grd {

// The base class of the result kinds that stand for a refusal: an error
// with no field of its own.
class TResultatBase : public TResultat {
  GRD_CLASSE(TResultatBase, TResultat)
 public:
  using TResultat::TResultat;  // the virtual constructor
  bool EstErreur() override { return true; }
};

// The engine's failures, raised with the result that explains them.
class EExceptionNet : public EResultat {
  GRD_EXCEPTION(EExceptionNet, EResultat)
};

// A base file, or a parameter stream, that could not be read.
class EExceptionLectureFichier : public EExceptionNet {
  GRD_EXCEPTION(EExceptionLectureFichier, EExceptionNet)
};

// ---- Tables of the current base

// One table of a base. Article numbers are the slots used in memory;
// article identifiers are the stable numbers stored in files and sent on
// the wire.
class ITableMoteur {
 public:
  virtual ~ITableMoteur() = default;
  // The table's name, as TableParNom looks it up.
  virtual std::string Nom() = 0;
  // False, with Ident unchanged, when the table has no such article.
  virtual bool IdentDeNumero(Cardinal Numero, Cardinal& Ident) = 0;
  virtual bool NumeroDIdent(Cardinal Ident, Cardinal& Numero) = 0;
};

class IBaseMoteur {
 public:
  virtual ~IBaseMoteur() = default;
  // The table whose name equals Nom; null when there is none.
  virtual ITableMoteur* TableParNom(std::string_view Nom) = 0;
};

// The current base, or null when there is none (no engine, no base open).
IBaseMoteur* BaseCourante();
// The engine's answer to BaseCourante; an empty function restores "no base".
using TFournisseurBaseCourante = std::function<IBaseMoteur*()>;
void DefinirFournisseurBaseCourante(TFournisseurBaseCourante Fournisseur);

// ---- Bases and modification commands seen by the network layer

// A base as the network orders see it: a request on a base opened from a
// file or held as a local copy runs in-process instead of going to the server.
struct IBaseDeDonnees : virtual IInterface {
  static constexpr TGUID IID = "{1BACC77D-01BF-4F8F-9AB9-72C21E996D57}"_guid;
  // True for a base opened at a registry position other than 0: a local
  // copy or a file.
  virtual bool EstBaseLocale() = 0;
  virtual bool EnTransaction() = 0;
  // The first change since the last flush: marks the base modified and starts
  // grouping its network notifications; false when it was marked already.
  virtual bool MarquerModifiee() = 0;
  // Ends the grouping (every queued command leaves), then flushes the files.
  virtual void Flush() = 0;
};

// The mark of a modification command (the engine's own, and a group of them
// sent as one order): a client holds such orders back while it downloads the
// base, and replays them once the download is over.
struct ICommandeModification : virtual IInterface {
  static constexpr TGUID IID = "{95EC139C-9C47-4EE7-B5EA-D108B419A72D}"_guid;
};

// ---- The program's folder

// The full path of the running program's folder, with its final "/";
// computed on first use and kept.
std::string RepertoireExecutable();
// Replaces the answer of RepertoireExecutable (tests); empty restores the
// real folder.
void DefinirRepertoireExecutable(std::string Repertoire);

// Registers TResultatBase, EExceptionNet and EExceptionLectureFichier by
// name.
void InitialiserModulePortsMoteur();

// Registers this header's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsPortsMoteur();

}  // namespace grd
