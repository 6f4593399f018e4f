// Base transactions and change publication.
//
// A base changes inside transactions: a transaction opens a layer on the
// in-memory store of every table of the base, remembers the Ident counter
// of each table the first time it changes, and collects the modification
// commands the changes produce. Transactions nest: an inner one hands its
// commands to its parent when it is validated, and only the outermost
// validation writes them to the journal of the base file and hands them to
// the network notifier. A rollback restores every store, the counters and
// the extra state attached to the transaction (the parameter sections'
// images).
//
// TTransactionsBase is the transactional part of a base: the base that
// changes in transactions derives from it beside its base class and tells
// it its tables. The neighbours it reaches (the controller's journal
// switch, the network notifier, the application's write refusal, the
// publish-subscribe hub of the network layer) are hooks, since the engine
// is built below them.
//
// TPublisherStd builds the event paths of tables and parameter sections
// and publishes an event only when somebody follows that table (or every
// table) and the base may write.
//
// Threads: bases, transactions and publishers run on the GUI thread.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AccesXi.h"
#include "engine/PortsBase.h"
#include "platform/Objet.h"

namespace grd {

class TCustomNetDonnee;
class TCustomNetTable;
class TNetTransaction;
class TTransactionsBase;

// ---- Kinds of change events

using TypeGenreNotification = Byte;
inline constexpr TypeGenreNotification GN_NotifGenerique = 0;
inline constexpr TypeGenreNotification GN_AvantCreation = 1;
inline constexpr TypeGenreNotification GN_ApresCreation = 2;
inline constexpr TypeGenreNotification GN_AvantModification = 3;
inline constexpr TypeGenreNotification GN_ApresModification = 4;
inline constexpr TypeGenreNotification GN_AvantSuppression = 5;
inline constexpr TypeGenreNotification GN_ApresSuppression = 6;

// The name of a kind ("NotifGenerique" ... "ApresSuppression"); the generic
// kind's name for a number above 6.
const std::string& NomGenreNotification(TypeGenreNotification Genre);
// The kinds published before (1, 3, 5) and after (2, 4, 6) a change.
TypeGenreNotification GenreAvant(TypeGenreModif GenreModif);
TypeGenreNotification GenreApres(TypeGenreModif GenreModif);

// The first segment of table events and of parameter events.
inline constexpr std::string_view RacineEvenementsTables = "NETXI";
inline constexpr std::string_view RacineEvenementsParametres = "PARAMBASE";

using TListeCommandes = std::vector<IPtr<ICommandeModification>>;

// ---- Extra state attached to a transaction

class TInfosTransactionSupplementaire : public TObject {
  GRD_CLASSE(TInfosTransactionSupplementaire, TObject)
 public:
  explicit TInfosTransactionSupplementaire(std::string LeNom) : Nom(std::move(LeNom)) {}
  // The transaction is rolled back: put the base's state back.
  virtual void Annuler(TTransactionsBase& Base) = 0;
  // The transaction is validated; here nothing.
  virtual void Valider(TTransactionsBase& Base);

  std::string Nom;
};

// ---- Publisher

// Where the publisher's events go: the network layer's publish-subscribe
// hub, which calls the subscribers of the path from the deepest matching
// node up to the root.
// What every new transaction of a base carries besides its table layers:
// the parameter sections attach their rollback information (named
// "INFOSTRANSPARAMBASE") through this factory, set at start-up by their
// unit. Null answers attach nothing; an empty function restores "nothing".
using TFabriqueInfosTransaction = std::function<TInfosTransactionSupplementaire*(TTransactionsBase& Base)>;
void DefinirFabriqueInfosTransaction(TFabriqueInfosTransaction Fabrique);

class IDiffusionChangements {
 public:
  virtual ~IDiffusionChangements() = default;
  virtual void Publier(const std::vector<std::string>& Chemin, void* Argument) = 0;
};
// What each new publisher is given as its hub; an empty function (the
// default) leaves new publishers without one until DefinirDiffusion.
using TFabriqueDiffusion = std::function<std::shared_ptr<IDiffusionChangements>()>;
void DefinirFabriqueDiffusion(TFabriqueDiffusion Fabrique);

class TPublisherStd : public TObject {
  GRD_CLASSE(TPublisherStd, TObject)
 public:
  explicit TPublisherStd(TTransactionsBase& LaBase);

  // Paths for subscribers. Building one makes the table (or section) a
  // followed element; a null table or section means every table (every
  // section).
  // "NETXI", the table's name, the kind's name when the kind is not 0 or an
  // article is given, the article number in decimal when given.
  void CheminTable(TCustomNetTable* Table, TypeGenreNotification Genre, std::vector<std::string>& Chemin,
                   Cardinal Article = 0);
  // "PARAMBASE", the section's name (empty for none), the kind's name,
  // Detail.
  void CheminParametres(TCustomNetDonnee* Section, TypeGenreNotification Genre, std::vector<std::string>& Chemin,
                        const std::string& Detail = {});

  // Publishes synchronously, unless nobody follows the element (nor every
  // element) or the base's writing is suspended.
  void PublierTable(TCustomNetTable* Table, TypeGenreNotification Genre, void* Argument, Cardinal Article = 0);
  void PublierParametres(TCustomNetDonnee* Section, TypeGenreNotification Genre, void* Argument,
                         const std::string& Detail = {});

  // The number of a kind's name; 0 for an unknown name.
  static TypeGenreNotification GenreDeNom(std::string_view Nom);
  // From the segments after the table's name: the kind (first segment)
  // and the article (second; 0 when absent or not a number).
  static TypeGenreNotification LireCheminTable(const std::vector<std::string>& Segments, Cardinal& Article);
  // The section's name (first), the kind (second), the article (third; 0
  // when absent or not a number).
  static TypeGenreNotification LireCheminParametres(const std::vector<std::string>& Segments, std::string& Nom,
                                                    Cardinal& Article);

  void DefinirDiffusion(std::shared_ptr<IDiffusionChangements> LaDiffusion) { Diffusion = std::move(LaDiffusion); }
  IDiffusionChangements* GetDiffusion() const { return Diffusion.get(); }
  bool EstSuivi(const void* Element) const { return ElementsSuivis.count(Element) != 0; }

 private:
  bool DoitPublier(const void* Element) const;

  TTransactionsBase& Base;
  std::set<const void*> ElementsSuivis;
  std::shared_ptr<IDiffusionChangements> Diffusion;
};

// ---- Journal of the base file

// What the base file offers to the journal of validated commands.
class IJournalCommandes {
 public:
  virtual ~IJournalCommandes() = default;
  // Appends one block per command. Raises EExceptionEcritureCommande when a
  // command cannot be encoded, EExceptionEcritureFichier when the file
  // refuses the write; a failed append leaves no part of a block behind.
  virtual void EcrireCommandes(const TListeCommandes& Commandes) = 0;
  // Reopens the file after a write failure.
  virtual void RouvrirJournal() = 0;
};

// ---- Transaction

class TNetTransaction : public TObject {
  GRD_CLASSE(TNetTransaction, TObject)
 public:
  // Opens on LaBase, whose innermost transaction it becomes; non-writing
  // when asked or when its parent is.
  TNetTransaction(TTransactionsBase& LaBase, bool LaNonEcrite);
  // Frees the commands and extra informations; the parent becomes the
  // base's innermost transaction again.
  ~TNetTransaction() override;
  TNetTransaction(const TNetTransaction&) = delete;
  TNetTransaction& operator=(const TNetTransaction&) = delete;

  // Both free the transaction (also when the journal raises). The
  // outermost validation writes the journal first; when that fails, the
  // transaction is rolled back before the exception goes on.
  void Valider();
  void Annuler();

  // The first time a table changes in this transaction, remembers it with
  // its Ident counter, here and in every enclosing transaction.
  void EnregistrerTable(TCustomNetTable* Table, Cardinal CompteurIdent);
  // Takes the commands over (Commandes is emptied).
  void AjouterCommandes(TListeCommandes& Commandes);
  // Takes the information over.
  void AjouterInfos(TInfosTransactionSupplementaire* Infos);
  // The extra information of that name; null when none.
  TInfosTransactionSupplementaire* InfosDeNom(std::string_view Nom) const;

  TTransactionsBase& GetBase() const { return Base; }
  TNetTransaction* GetParente() const { return Parente; }
  bool GetNonEcrite() const { return NonEcrite; }
  const TListeCommandes& GetCommandes() const { return Commandes; }
  // The counter saved for Table; false when the table did not change here.
  bool CompteurSauve(TCustomNetTable* Table, Cardinal& Compteur) const;
  Integer NombreTablesEnregistrees() const { return static_cast<Integer>(CompteursSauves.size()); }

 private:
  friend class TTransactionsBase;
  // Counters, layers and extra informations put back; commands dropped.
  void Defaire();
  struct TCompteurSauve {
    TCustomNetTable* Table = nullptr;
    Cardinal Compteur = 0;
  };

  TTransactionsBase& Base;
  TNetTransaction* Parente = nullptr;
  std::vector<TCompteurSauve> CompteursSauves;
  std::vector<TJetonTransactionXi> Couches;
  TListeCommandes Commandes;
  bool NonEcrite = false;
  std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> InfosSupplementaires;
};

// ---- The transactional part of a base

class TTransactionsBase {
 public:
  TTransactionsBase();
  // Rolls back the transactions still open.
  virtual ~TTransactionsBase();
  TTransactionsBase(const TTransactionsBase&) = delete;
  TTransactionsBase& operator=(const TTransactionsBase&) = delete;

  // The tables of the base, in table order.
  virtual std::vector<TCustomNetTable*> TablesTransaction() = 0;
  // The base's own answer, outside transactions (an auxiliary base, index
  // other than 0, does not write).
  virtual bool EcritureSuspendueBase() = 0;
  // True once the base's files failed to flush: the journal is then
  // refused, as the full write is.
  virtual bool EcritureEnEchecBase() { return false; }

  // Opens a transaction (it becomes the innermost), attaches the extra
  // information of the factory set at start-up (the parameter sections'
  // rollback), and answers it.
  virtual TNetTransaction* DebuterTransaction(bool NonEcrite);
  // The base's answer, or the innermost transaction is non-writing.
  bool EcritureSuspendue();
  bool EnTransaction() const { return Transaction != nullptr; }
  // False when writing is suspended or the application refuses writes.
  bool PeutEcrire();
  // Rolls back every open transaction, innermost first (the base then
  // flushes its files).
  void AnnulerTransactions();

  // Writes the commands to the journal and hands them to the network
  // notifier, as the controller's journal switch says: on, written and
  // sent; off with Forcer, written only; otherwise nothing. A file failure
  // is retried once after reopening the file when Reessayer; failures the
  // retry does not cure raise EExceptionArretServeurNecessaire. After a
  // failed flush nothing is written: EExceptionEcritureFichier.
  void JournaliserCommandes(const TListeCommandes& Commandes, bool Reessayer, bool Forcer);

  // What the base answers to its tables (IPortBase).
  void PublierAvantModification(TCustomNetTable* Table, TypeGenreModif GenreModif, Cardinal Numero,
                                const void* Article);
  void PublierApresModification(TCustomNetTable* Table, TypeGenreModif GenreModif, Cardinal Numero);
  void RejoindreTransaction(TCustomNetTable* Table, Cardinal CompteurIdent);
  // Kept by the innermost transaction, or journalled at once (with the
  // retry) when none is open.
  void JournaliserCommande(ICommandeModification* Commande);
  // A journal file or a notifier hook is there.
  virtual bool AvecDestinationCommandes() { return FichierJournal || static_cast<bool>(NotifiantReseau); }

  TNetTransaction* GetTransaction() const { return Transaction; }
  TPublisherStd& GetPublieur() { return *Publieur; }
  IJournalCommandes* GetFichierJournal() const { return FichierJournal; }
  // The file leaving the base is forgotten (RetirerFichier).
  void SetFichierJournal(IJournalCommandes* Fichier) { FichierJournal = Fichier; }

  // Hooks of the neighbours; an empty hook answers: journal switch on, no
  // notifier, no refusal.
  std::function<bool()> JournalActif;
  std::function<void(ICommandeModification*)> NotifiantReseau;
  std::function<bool()> RefusEcritureApplication;

 private:
  friend class TNetTransaction;
  TNetTransaction* Transaction = nullptr;
  std::unique_ptr<TPublisherStd> Publieur;
  IJournalCommandes* FichierJournal = nullptr;
};

// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsTransactionsBase();

}  // namespace grd
