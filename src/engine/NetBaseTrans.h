// The base that changes in transactions, and the base kept in one file.
//
// TNetBaseTrans joins the base to its transactional part: the tables' calls
// about transactions, change publication and modification commands go to
// the transactions, and writing is suspended while a non-writing
// transaction is open. TNetBaseMonoFichier keeps the whole base in its
// controller file, whose journal receives the validated commands.
//
// A flush while a transaction is open flushes what is already written and
// leaves the transaction open: rolling it back would silently undo a
// half-done operation of the caller (its commands reach the journal when it
// is validated). A full write while a transaction is open is refused: it
// would store changes that a rollback then undoes in memory only.
//
// Threads: the GUI thread.
#pragma once

#include "engine/NetBase.h"
#include "engine/TransactionsBase.h"

namespace grd {

class TNetBaseTrans : public TNetBase, public TTransactionsBase {
  GRD_CLASSE(TNetBaseTrans, TNetBase)
 public:
  using TNetBase::TNetBase;

  // TTransactionsBase
  std::vector<TCustomNetTable*> TablesTransaction() override;
  bool EcritureSuspendueBase() override { return TNetBase::EcritureSuspendue(); }
  bool EcritureEnEchecBase() override { return TNetBase::EcritureEnEchec(); }

  // The base's answer, or the innermost transaction does not write.
  bool EcritureSuspendue() override { return TTransactionsBase::EcritureSuspendue(); }
  bool EnTransaction() override { return TTransactionsBase::EnTransaction(); }
  bool PeutEcrire() override { return TNetBase::PeutEcrire() && TTransactionsBase::PeutEcrire(); }
  void Flush() override { TNetBase::Flush(); }
  // A full write (Formatter null) raises EExceptionEcritureFichier while a
  // transaction is open; otherwise the base's.
  IPtr<IResultat> Ecrire(IFormatter* Formatter, IProgressionMoteur* Patience,
                         IGestionnaireVerrouillageBase* Gestionnaire) override;
  void RetirerFichier(IFichierBase* Fichier) override;

  void PublierAvantModification(TCustomNetTable* Table, TypeGenreModif GenreModif, Cardinal Numero,
                                const void* Article) override {
    TTransactionsBase::PublierAvantModification(Table, GenreModif, Numero, Article);
  }
  void PublierApresModification(TCustomNetTable* Table, TypeGenreModif GenreModif, Cardinal Numero) override {
    TTransactionsBase::PublierApresModification(Table, GenreModif, Numero);
  }
  void RejoindreTransaction(TCustomNetTable* Table, Cardinal CompteurIdent) override {
    TTransactionsBase::RejoindreTransaction(Table, CompteurIdent);
  }
  void JournaliserCommande(ICommandeModification* Commande) override {
    TTransactionsBase::JournaliserCommande(Commande);
  }
  // The base file's journal or the base's network notifier.
  bool AvecDestinationCommandes() override { return GetFichierJournal() || TNetBase::NotifiantReseau(); }
  // Writing neither suspended nor refused, and somewhere to send the
  // commands. A base whose files failed to flush still journals: the
  // journal then refuses the change, which is rolled back.
  bool JournaliserChangements() override { return TTransactionsBase::PeutEcrire() && AvecDestinationCommandes(); }

  // Joins the transactions to the base: the journal is written (and sent)
  // while the controller allows modifications, the commands go to the
  // base's network notifier, and the application may refuse every write.
  void AfterConstruction() override;
  void BeforeDestruction() override;
};

class TNetBaseMonoFichier : public TNetBaseTrans {
  GRD_CLASSE(TNetBaseMonoFichier, TNetBaseTrans)
 public:
  using TNetBaseTrans::TNetBaseTrans;
  // The controller becomes the journal file.
  void AfterConstruction() override;
  // Also gives the single file the other base's file extension when it
  // differs.
  void CopierParametresDe(TNetBase& Base) override;
};

// Registers the classes by name.
void InitialiserModuleNetBaseTrans();

}  // namespace grd
