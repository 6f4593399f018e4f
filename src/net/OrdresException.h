// Exception orders: what comes back when an order raised an exception while
// the other end ran it. Instead of the order's reply, the other end answers a
// command carrying the error text and, when the exception can be serialised,
// the exception itself; the waiting side turns it back into a result
// (Erreur), so that a failure on the server reaches the caller of a business
// service as the same kind of result a local failure would give.
//
// Wire form: the order's published properties after ResultatTraiter are
// ErreurPourException (a TErreur whose message is "<class> : <message>") and
// ExceptionSerialisable (the exception framed by class name, or "NIL" when it
// cannot be serialised). Both travel in the request and in the reply.
//
// Ownership: an exception order made on the side that ran the order borrows
// the exception (the exception mechanism frees it). One read from the wire
// owns the exception it read; LibererException frees it early. The error
// ErreurPourException is a temporary TErreur, never owned by the order.
//
// Threads: as every order, on the GUI thread.
#pragma once

#include "net/OrdreReseau.h"
#include "values/ResultatParCode.h"

namespace grd {

extern const TInfoType InfoTypeTErreur;
extern const TInfoType InfoTypeException;

class TOrdreDeclencherException : public TCommandeReseau {
  GRD_CLASSE(TOrdreDeclencherException, TCommandeReseau)
  GRD_PROPRIETES({"ErreurPourException", &InfoTypeTErreur, 1}, {"ExceptionSerialisable", &InfoTypeException, 2})
 public:
  using TCommandeReseau::TCommandeReseau;
  // Create(Exception, Interlocuteur): borrows the exception; the error reads
  // "<class name> : <message>"; the exception travels only when it is
  // serialisable. A null exception makes an order with neither.
  TOrdreDeclencherException(Exception* LException, TInterlocuteur* LInterlocuteur);

  void AfterConstruction() override;
  // A borrowed exception is let go, not freed, with the order.
  void BeforeDestruction() override;

  // Positions 1 and 2 as well as the root's.
  bool ProprieteDeReponse(Integer Indice) override;
  // Both raise Erreur; they never return normally.
  TResultat* Traiter() override;
  TResultat* TraiterReponse() override;

  // The result to give the waiting caller: the coded result of an exception
  // that carries one (as a copy), the result of an exception that carries
  // one (wrapped in a TWrapperResultat), otherwise ErreurPourException. It
  // is a temporary result, independent of the exception and of the order:
  // it lives until the thread's next collection (or its last counted
  // reference). Never null: a reply without error text gives an error with
  // an empty message.
  virtual TResultat* Erreur();

  TErreur* GetErreurPourException();
  Exception* GetExceptionSerialisable();
  bool GetExceptionEmpruntee() const { return ExceptionEmpruntee; }
  // Frees the carried exception (unless borrowed) and clears the property.
  void LibererException();

 private:
  TResultat* ErreurPourExceptionSure();

  Exception* FException = nullptr;  // the argument, until the parameters exist
  bool ExceptionEmpruntee = false;
};

// Lets an IResultat that is not a TResultat object go where a TResultat is
// expected: message, error and cancellation flags are the held result's;
// everything else is TResultat's (no sub-result of its own; Lever raises the
// wrapper itself).
class TWrapperResultat : public TResultat {
  GRD_CLASSE(TWrapperResultat, TResultat)
 public:
  using TResultat::TResultat;  // the virtual constructor
  // Create(Resultat): a temporary result holding Resultat (counted).
  explicit TWrapperResultat(IResultat* LeResultat) : TResultat(true, nullptr, false), Resultat(LeResultat) {}

  std::string GetMessage() override { return Resultat ? Resultat->GetMessage() : std::string(); }
  bool EstErreur() override { return Resultat && Resultat->EstErreur(); }
  bool EstAnnulation() override { return Resultat && Resultat->EstAnnulation(); }

  IResultat* GetResultat() const { return Resultat.get(); }

 private:
  IPtr<IResultat> Resultat;
};

// Registers TOrdreDeclencherException and TWrapperResultat by name.
void InitialiserModuleOrdresException();

}  // namespace grd
