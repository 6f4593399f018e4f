// What data items and tables use of the base that owns them and of the file
// that holds them.
//
// Tables are built before the base object is: they reach their base only
// through IPortBase and their file only through IPortFichier. The base
// implements both; tests use the recording fakes below. The registry of open
// bases answers BaseDIndex through a provider set at start-up; until then
// there is no base at any index.
//
// Threads: bases and tables run on the GUI thread; the provider is set at
// start-up, before other threads run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"
#include "values/PortsMoteur.h"
#include "values/Version.h"

namespace grd {

// Raised by the full write and the journal once a flush has failed: the
// base keeps its data in memory but no longer writes its files.
inline constexpr std::string_view TexteEcritureEnEchec =
    "Écriture refusée : une écriture sur le disque a échoué, la base n'est plus enregistrée";

class TCustomNetDonnee;
class TCustomNetTable;

// The kind of a change of an article; the same numbers travel in the
// modification commands and in the raw modification orders.
using TypeGenreModif = Byte;
inline constexpr TypeGenreModif GM_Creation = 0;
inline constexpr TypeGenreModif GM_Modification = 1;
inline constexpr TypeGenreModif GM_Suppression = 2;

// The states of a base (elements of its set Etats; 1, 4, 5 and 15 unused).
enum TypeEtatBase : Byte {
  ebEnLecture = 0,       // its files are being read
  ebEnCreation = 2,      // opening creates the missing files
  ebEnConversion = 3,    // read from an older version: tables upgrade records
  ebEnImport = 6,        // a teacher-side marks file is being imported
  ebEnEnvoiPartiel = 7,  // the base is sending itself partially
  ebCopie = 8,
  ebCopieEnregistrementSous = 9,
  ebLectureFlux = 10,  // read from a stream: no default articles for absent tables
  ebEnvoiFlux = 11,
  ebEnEcriture = 12,
  ebOuverte = 13,
  ebEnEnregistrementSous = 14,
};
// A set of base states: bit n holds state n.
using TypeEtatsBase = Word;

// The file of a base that holds data items.
class IPortFichier {
 public:
  virtual ~IPortFichier() = default;
  // The file's name as the base knows it (the name given to FichierDeNom).
  virtual std::string NomFichier() = 0;
  // The item leaves the file (it is being destroyed).
  virtual void DetacherDonnee(TCustomNetDonnee* Donnee) = 0;
};

// The base of a data item.
class IPortBase {
 public:
  virtual ~IPortBase() = default;

  // The index the base was created for in the registry of open bases (0: the
  // base shared with the server).
  virtual Integer IndexBase() = 0;
  // The version of the base's content.
  virtual void LireVersion(TypeVersion& Version) = 0;
  virtual bool EstDansEtat(TypeEtatBase Etat) = 0;

  // The file of that name (case-insensitive), made when the base has none;
  // when Donnee is given it is registered by its name (a table is also
  // appended to the base's tables) and attached to that file. Data items call
  // it from their construction.
  virtual IPortFichier* FichierDeNom(std::string_view NomFichier, TCustomNetDonnee* Donnee) = 0;

  // An article changed: the work session records that the base has changed
  // since its last write.
  virtual void DebuterSessionDeTravail() = 0;

  // The base's publisher, before and after a change of an article of Table
  // (Article: the memory record; null when there is none, as for a
  // deletion). A subscriber may raise: the exception goes to the caller.
  virtual void PublierAvantModification(TCustomNetTable* Table, TypeGenreModif GenreModif, Cardinal Numero,
                                        const void* Article) = 0;
  virtual void PublierApresModification(TCustomNetTable* Table, TypeGenreModif GenreModif, Cardinal Numero) = 0;

  // Transactions: whether one is open, and the registration of a table in
  // the open transaction and each enclosing one, with its Ident counter
  // (once per transaction, so that a rollback can restore the counter).
  virtual bool EnTransaction() = 0;
  virtual void RejoindreTransaction(TCustomNetTable* Table, Cardinal CompteurIdent) = 0;

  // False while writing is suspended or the application refuses writes.
  virtual bool PeutEcrire() = 0;
  // A modification command produced by a change: kept by the open
  // transaction, or written to the journal and handed to the network
  // notifier when none is open.
  virtual void JournaliserCommande(ICommandeModification* Commande) = 0;
  // Whether its tables' changes become modification commands; here
  // PeutEcrire. A base with neither journal file nor network notifier has
  // nowhere to send them and answers false.
  virtual bool JournaliserChangements() { return PeutEcrire(); }
  // The base's option flags byte (OptionBase...); here none set.
  virtual Byte DrapeauxOptions() { return 0; }
  // The base is open for reading and writing in exclusive mode: only then
  // do the repairs after loading change its data. Here not.
  virtual bool OuverteEnEcritureExclusive() { return false; }
};

// Option flag of a base: its membership tables mend their records after
// loading (memberships without class, group or student deleted, dates
// brought within the school year).
inline constexpr Byte OptionBaseReparerAppartenances = 8;

// The base at an index of the registry of open bases; null when none.
IPortBase* BaseDIndex(Integer IndexBase);
// The base at the current base number (IndexBaseCourante); null when none.
IPortBase* BaseDIndexCourant();
// The registry's answer to BaseDIndex; an empty function restores "no base".
using TFournisseurBases = std::function<IPortBase*(Integer IndexBase)>;
void DefinirFournisseurBases(TFournisseurBases Fournisseur);
// The provider set so far (to put it back after replacing it).
TFournisseurBases FournisseurBases();

// While it lives, BaseDIndex answers Base at the current base number (the
// other numbers as before): a step run after a base is read works on that
// base, whatever the registry answers. The previous provider comes back at
// the end, also when an exception passes. A null Base changes nothing.
class TBaseCouranteTemporaire {
 public:
  explicit TBaseCouranteTemporaire(IPortBase* Base);
  ~TBaseCouranteTemporaire();
  TBaseCouranteTemporaire(const TBaseCouranteTemporaire&) = delete;
  TBaseCouranteTemporaire& operator=(const TBaseCouranteTemporaire&) = delete;

 private:
  TFournisseurBases Ancien;
  bool Change = false;
};

// ---- Fakes for tests

// Registers this header's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsPortsBase();

}  // namespace grd
