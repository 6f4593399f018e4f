// Tools for the people who maintain the program: checking that base files
// survive a round trip through the file format. Every base file of a
// folder, and every base inside a ".zip" file there, is read, written back
// as a copy, read again and compared with its first reading; each outcome
// goes to a text log.
//
// The pieces are shared with the two-base comparison: the loader of named
// bases at fixed base indexes (TNetChargeurNetBases), the base comparer
// (TObjetComparateur) and the read / write steps that log their outcome
// (LireBaseOutil, EcrireBaseOutil).
//
// The tools never stop on a bad base: every failure is logged and the next
// file is processed. A log that cannot be written is skipped. Logged texts
// never hold a password value (MasquerMotsDePasse).
//
// Folders: the defaults are in the program's private per-user temporary
// folder; archives are extracted only under the output folder, their item
// names checked first (nothing is written outside it).
//
// Threads: the GUI thread (the bases, their indexes and the current base
// index belong to it).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/Resultat.h"
#include "platform/DateHeure.h"

namespace grd {

class IProgressionMoteur;
class TNetBase;
class TNetXi;

// ---- The log

// Appends lines to a text file in UTF-8 (created 0600 when absent).
class TJournalOutilsBase {
 public:
  explicit TJournalOutilsBase(std::string Fichier = {}) : FFichier(std::move(Fichier)) {}
  const std::string& Fichier() const { return FFichier; }

  // Texte and a line break; any failure is ignored.
  void Journaliser(const std::string& Texte) const;
  // Texte followed by the result's message; when it has sub-results, a
  // line "Détail :" indented by two blanks, then each sub-result's message
  // on its own line indented by four blanks, each followed by its own
  // sub-results, two blanks further at each level.
  void JournaliserResultat(const std::string& Texte, IResultat* Resultat) const;
  // Prefixe + the result's message, then each sub-result with Prefixe and
  // two more blanks, depth first.
  void JournaliserArbre(IResultat* Resultat, const std::string& Prefixe) const;

 private:
  std::string FFichier;
};

// ---- The loader of named bases

// Names bases of the registry of open bases (engine/RegistreBases.h); it
// does not own them. The first name is the base of index 0, each added
// name the base of the next index.
class TNetChargeurNetBases {
 public:
  // Makes index 0 current and registers its base under Nom.
  explicit TNetChargeurNetBases(const std::string& Nom);
  // Makes index 0 current; the bases stay in the registry.
  ~TNetChargeurNetBases();
  TNetChargeurNetBases(const TNetChargeurNetBases&) = delete;
  TNetChargeurNetBases& operator=(const TNetChargeurNetBases&) = delete;

  // Registers the base of the next index (made by the registry's factory
  // when missing) under Nom.
  void AjouterBase(const std::string& Nom);
  // The base registered under Nom, its index made current; null for an
  // unknown name.
  TNetBase* Base(const std::string& Nom);
  // Releases the base registered under Nom and closes it in the registry
  // (its files let go); the name stays, its base is made again when asked.
  void Fermer(const std::string& Nom);
  // Releases the in-memory structures of every registered base, each with
  // its index current.
  void LibererTout();
  Integer DernierIndex() const { return FDernierIndex; }

 private:
  std::map<std::string, Integer> Indexes;
  Integer FDernierIndex = 0;
};

// ---- The comparer

class TObjetComparateur {
 public:
  // Null when the bases hold the same articles; otherwise the error
  // "Debut comparaison des NetTables" with one error per table that
  // differs, or the single error on the numbers of tables.
  IPtr<IResultat> ComparerBases(TNetBase& Base1, TNetBase& Base2);
  // Each article of Table1 (Ident order) against its counterpart in
  // Table2, found by Ident or else by equivalence; null when all match,
  // otherwise the errors under "Table [" + Nom + "]".
  IPtr<IResultat> ComparerTables(TNetXi& Table1, TNetXi& Table2, const std::string& Nom);
};

// ---- Reading and writing a base, with their log lines

// Writes a copy of the base into the file Fichier, the base itself
// unchanged: by default the base's own copy (`EnregistrerUneCopie`),
// refused when another opening holds Fichier; tests may set another
// writer. Raises on failure.
using TEcritureCopieBase = std::function<void(TNetBase& Base, const std::string& Fichier)>;
void DefinirEcritureCopieBase(TEcritureCopieBase Ecriture);
void EcrireCopieBase(TNetBase& Base, const std::string& Fichier);

// Loads the base file Fichier into Base for reading only (a file the user
// may read but not write is read; nothing is written to it), through the
// base's own check of the file: the reader that recognises it and the
// base's verdict on that reader and version (teacher-side files, bases
// older than version 8, backups of the oldest editions are refused with
// their text). Raises when the file cannot be read; answers what the read
// refused or corrected (null for a clean read).
IPtr<IResultat> ChargerBaseFichier(TNetBase& Base, const std::string& Fichier, IProgressionMoteur* Progression);
// The same with the open modes given.
IPtr<IResultat> ChargerBaseFichier(TNetBase& Base, const std::string& Fichier, IProgressionMoteur* Progression,
                                   const TModeOuvertureFichierDynArray& Modes);

// What a read that succeeded reported: the articles it refused (an Ident
// of 0, an Ident taken twice) and every warning (the result's last-level
// messages: references cleared, counters raised...), each counted once.
struct TBilanLecture {
  Integer ArticlesRefuses = 0;
  Integer Avertissements = 0;
  // The one-line summary: "<n> article(s) refusé(s) à la lecture, <m>
  // avertissement(s)"; empty for a clean read.
  std::string Resume() const;
};
TBilanLecture BilanLecture(IResultat* Resultat);

// The loader's base NomBase (made current) loads Fichier for reading only.
// Logs Fichier + " : Lecture de la base correctement effectuée." or the
// failure; after a failure the base has released its in-memory structures.
// A read that refused or corrected something logs, after that line,
// Fichier + " : " + the summary (TBilanLecture) and the read's result as a
// tree. True when the base was read.
bool LireBaseOutil(TNetChargeurNetBases& Chargeur, const std::string& NomBase, const std::string& Fichier,
                   const TJournalOutilsBase& Journal, IProgressionMoteur* Progression);
// The base NomBase writes a copy of itself under Fichier. Logs Fichier +
// " : Ecriture de la base correctement effectuée." or the failure. True
// when written.
bool EcrireBaseOutil(TNetChargeurNetBases& Chargeur, const std::string& NomBase, const std::string& Fichier,
                     const TJournalOutilsBase& Journal, IProgressionMoteur* Progression);

// ---- The two-base comparison

class TComparaisonBases;
// Sets the hooks of the two-base comparison to the loader and the comparer:
// file 1 read into "Base0" and file 2 into "Base1" of a loader made here
// (a failed read answers its error, the base released), "Base0" compared
// with "Base1", both released, each closed in the registry.
void BrancherComparaisonBases(TComparaisonBases& Comparaison, IProgressionMoteur* Progression);

// ---- Processing a folder

// The processing of one file of the source folder.
class TTraitementBase {
 public:
  // Creates RepSortie when missing and deletes an existing log RepSortie +
  // NomFichierSortie. RepSource and RepSortie end with "/". Nothing the
  // tool reads may be written over: refused (Exception, nothing made or
  // deleted) are an output folder that is the source folder, a source
  // folder that is (or lies inside) a folder the tool writes into
  // (RepSortie + "Enregistrement/" or "Extraction/"), and a log name that
  // is not a plain file name; an output folder that cannot be made raises
  // too.
  TTraitementBase(std::string RepSource, std::vector<std::string> Extensions, std::string NomFichierSortie,
                  std::string RepSortie);
  virtual ~TTraitementBase() = default;
  TTraitementBase(const TTraitementBase&) = delete;
  TTraitementBase& operator=(const TTraitementBase&) = delete;

  // NomFichier: the name of a file in RepSource.
  virtual void Traiter(const std::string& NomFichier) { (void)NomFichier; }

  std::string RepSource;
  std::string RepSortie;
  std::string NomFichierSortie;
  // Lower-case, with their dot.
  std::vector<std::string> Extensions;
  TJournalOutilsBase Journal;
  // Shown the long steps (reading, writing, unzipping); may be null.
  IProgressionMoteur* Progression = nullptr;
  // The bases (and archives) handed to Traiter, and those that failed: not
  // read, not written, not read back, not unzipped, or different from
  // their copy.
  Integer Traites = 0;
  Integer Echecs = 0;
};

// Reads the file into "Base0", writes it as RepSortie + "Enregistrement/"
// + "New_" + its name, and reads that copy into "Base1".
class TVerificateurLectureBase : public TTraitementBase {
 public:
  TVerificateurLectureBase(std::string RepSource, std::vector<std::string> Extensions,
                           std::string NomFichierSortie, std::string RepSortie);
  // Releases the in-memory structures of both bases.
  ~TVerificateurLectureBase() override;
  void Traiter(const std::string& NomFichier) override;
  // True when the last Traiter read the copy back into "Base1".
  bool CopieRelue() const { return FCopieRelue; }

  TNetChargeurNetBases Chargeur{"Base0"};
  std::string Prefixe = "New_";
  std::string RepEnregistrement;

 private:
  bool FCopieRelue = false;
};

// A ".zip" file is unzipped under RepSortie + "Extraction/" and each of its
// bases (by the extensions) processed from there; other files as the
// parent does.
class TVerificateurLectureEtDecompactageBase : public TVerificateurLectureBase {
 public:
  TVerificateurLectureEtDecompactageBase(std::string RepSource, std::vector<std::string> Extensions,
                                         std::string NomFichierSortie, std::string RepSortie);
  void Traiter(const std::string& NomFichier) override;
  // One base file of RepSource (an archive's base: RepSource is then the
  // extraction folder): here the parent's processing.
  virtual void TraiterBase(const std::string& NomFichier);
  // Extracts the archive Fichier; Noms receives the names of its files.
  // Logs Fichier + " : Base décompactée correctement." or the failure.
  bool DecompacterBase(const std::string& Fichier, std::vector<std::string>& Noms);

  std::string RepExtraction;
};

// Each base as the parent processes it, then, when its copy was read back,
// "Base0" compared with "Base1"; the differences logged as a tree. (Each
// base of an archive is compared, not only its last one.)
class TVerificateurLectureBaseGrd : public TVerificateurLectureEtDecompactageBase {
 public:
  using TVerificateurLectureEtDecompactageBase::TVerificateurLectureEtDecompactageBase;
  void TraiterBase(const std::string& NomFichier) override;

  TObjetComparateur Comparateur;
};

// Makes the processing object (the class reference of the window).
using TFabriqueTraitementBase = std::function<std::unique_ptr<TTraitementBase>(
    const std::string& RepSource, const std::vector<std::string>& Extensions, const std::string& NomFichierSortie,
    const std::string& RepSortie)>;
// TVerificateurLectureBaseGrd, what the menu uses.
TFabriqueTraitementBase FabriqueVerificateurLectureBaseGrd();

// The extension text cut at each "|" into lower-case extensions.
std::vector<std::string> ExtensionsDeTexte(const std::string& Texte);

class TTraitementBases {
 public:
  TTraitementBases(TFabriqueTraitementBase Fabrique, std::string NomFichierSortie, std::string TexteExtensions,
                   std::string RepSortie, std::string RepSource);
  // Every file of RepSource (not the folders), in name order, whose
  // lower-cased extension is listed, handed to the processing object. A
  // source folder that cannot be listed counts as a failure.
  void Executer();
  // The one-line summary of the run: "<n> base(s) traitée(s), <m> en
  // échec".
  std::string Resume() const;
  TTraitementBase& Traitement() { return *FTraitement; }

  std::string RepSource;
  std::string RepSortie;
  std::string NomFichierSortie;
  std::string TexteExtensions;
  std::vector<std::string> Extensions;

 private:
  std::unique_ptr<TTraitementBase> FTraitement;
};

// ---- The settings of the processing window

// Kept in "InterfaceTraitementBases.ini" of the program's per-user
// temporary folder: four lines, the source folder, the output folder, the
// extensions and the log's name. Defaults: that temporary folder, its
// "Output/" folder, ".GRD|.ZIP" and "Output.txt".
struct TReglagesTraitementBases {
  std::string RepSource;
  std::string RepSortie;
  std::string Extensions;
  std::string NomFichierSortie;

  static std::string NomFichier();
  // The file's values; when it is absent, the defaults, written at once.
  static TReglagesTraitementBases Lire();
  // False when the file could not be written.
  bool Ecrire() const;
};

// ---- Saving the bases of a client and of its server for comparison
//
// The internal menu asks the server and the client each to save their
// in-memory base into a file, so that the two copies can be compared. The
// orders that travel between the two (a request waiting for its answer,
// and the command it sends) belong to the communication layer; what they
// do on each side is here.

// The comparison folder of the menu command: "Comparaison_bases_réseau/" in
// the program's private per-user temporary folder.
std::string DossierComparaisonBasesReseau();
// The folder of one request: Dossier joined with the date "yyyy-mm-dd".
std::string DossierDuJour(const std::string& Dossier, TDateTime Date);

// The connection identifier of the client connection, when there is one
// (the communication layer sets it at start-up). Default: none.
using TIdentifiantConnexionPoste = std::function<bool(Integer& Identifiant)>;
void DefinirIdentifiantConnexionPoste(TIdentifiantConnexionPoste Fournisseur);
// The local host name, followed by "_" and the connection identifier when
// there is one ("%s_%d").
std::string IdentifiantPoste();
// Creates the folder when it does not exist (an empty name fails), then
// creates and deletes a file "fichierTest_<IdentifiantPoste>.txt" in it;
// true when that succeeded.
bool DossierUtilisable(const std::string& Dossier);

// The command, on whichever side receives it: the base of index IndexBase
// written whole (the base in ebEnvoiFlux) into
// "<base file name without extension>_<IdentifiantPoste>_<Genre>.SAV" of
// Dossier, or of the private temporary folder when Dossier is not usable.
// Genre is "MEMOIRE" or "FICHIER". Null on success, else an error with the
// exception's message. Dossier, when it comes from the other side, must be
// confined by the caller (see EnregistrerBasePourComparaisonRecue).
IPtr<IResultat> EnregistrerBasePourComparaison(const std::string& Dossier, Integer IndexBase,
                                               const std::string& Genre);
// The same for a command received from the other side: only the last
// component of its folder (the request's date) is kept, under this
// program's comparison folder, and a Genre other than "MEMOIRE" or
// "FICHIER" is refused.
IPtr<IResultat> EnregistrerBasePourComparaisonRecue(const std::string& Dossier, Integer IndexBase,
                                                    const std::string& Genre);
// The folder such a command or request of the other side stands for: the
// last component of Dossier under this program's comparison folder (the
// comparison folder itself when that component is not a plain name).
std::string DossierComparaisonRecu(const std::string& Dossier);

// Sends the command (Dossier, IndexBase, Genre) to the other side (the
// communication layer sets it at start-up). Default: no other side,
// nothing sent.
using TEnvoiEnregistrementBase =
    std::function<void(const std::string& Dossier, Integer IndexBase, const std::string& Genre)>;
void DefinirEnvoiEnregistrementBase(TEnvoiEnregistrementBase Envoi);

// The request, where it is executed: the command for base 0 ("MEMOIRE")
// sent to the other side, then executed here; with AvecRelecture the base
// of index 0 is also written into a stream and read back into a base at
// the lowest free index, whose save ("FICHIER") shows what a read of the
// sent base gives; that base is then closed and index 0 made current
// again. The first error, or null.
IPtr<IResultat> DemanderEnregistrementBaseClientEtServeur(const std::string& Dossier, bool AvecRelecture);

// A folder name ending with "/" (empty stays empty).
std::string AvecSeparateurFinal(std::string Dossier);

}  // namespace grd
