// One file of a base: its name and extension, the data items that live in
// it, the physical file open on disk, and the three operations that move it
// between disk and memory: Lire (the whole file into memory, then header,
// data items and the journal's commands replayed in order), Ecrire (the
// whole file anew from memory, without journal) and EcrireCommandes (a
// batch of modification commands appended after the last block).
//
// Every operation works on a memory image of the file and touches the disk
// with one whole copy. The same operations serve a file read from, or
// written into, a binary formatter (one length-prefixed block) instead of
// the disk: that is how a whole base travels from the server.
//
// Crash safety (see engine/FichierES.h): a full write goes through a hidden
// companion, so that a crash, a kill or a full disk leaves the old or the
// new content and never a cut file; a journal append that fails is cut back
// to where the file ended; bytes after the last whole block of a read file
// (a torn last append) are reported in the read's result and cut before the
// next append, so that new blocks are never hidden behind them; a read-only opener that finds a complete
// companion the file does not start with reads the companion's image.
//
// The base drives the file through IFichierBase, the journal of validated
// commands through IJournalCommandes, the formats through INetFichier and
// IFichierFormatBase. The controller file of a base (its first file, which
// also holds the base parameters) derives from TNetFichier.
//
// Lifetime: made with Creer<TNetFichier>(...) by the base, which frees it
// (LibererFichier); it owns its open physical file.
//
// Threads: a file is used by the one thread that owns its base.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FichierES.h"
#include "engine/FormatFichierBase.h"
#include "engine/NetBase.h"
#include "engine/NetDonnee.h"
#include "engine/TransactionsBase.h"
#include "framework/Evenements.h"
#include "framework/ModeOuvertureFichier.h"
#include "framework/Resultat.h"
#include "platform/Flux.h"
#include "values/NetFormatter.h"
#include "values/Version.h"

namespace grd {

class TCustomVerifiable;
class TCompresseurZip;

// Event identifiers of base files, allocated at start-up; the file is the
// event's object.
TypeEventId EvtNetFichierAvantLecture();
TypeEventId EvtNetFichierApresLecture();
TypeEventId EvtNetFichierAvantEcriture();
TypeEventId EvtNetFichierApresEcriture();

// Runs one journal command read back from a file on the base being read.
// Without it (the usual case) a modification command is applied with its
// TraiterDansBase on the base being read, and any other command is dropped
// with the error "Commande non exécutée".
using TExecuteurCommandeJournal = std::function<IPtr<IResultat>(ICommandeModification* Commande, IPortBase* Base)>;
void DefinirExecuteurCommandeJournal(TExecuteurCommandeJournal Executeur);

class TNetFichier : public TObjetEvent,
                    public IFichierBase,
                    public IJournalCommandes,
                    public INetFichier,
                    public IFichierFormatBase,
                    public virtual IEnvoiPartiel {
  GRD_CLASSE(TNetFichier, TObjetEvent)
 public:
  // An empty file of Base (may be null: a file of no base): no name, no
  // item, closed, version zero. ClasseFormatter is the binary formatter
  // class of the physical file (null: TBinaryFormatter). NomDansBase is the
  // name the base knows the file by.
  TNetFichier(IPortBase* Base, TClass ClasseFormatter, std::string Extension, std::string NomDansBase = {});
  // The same for a base object, which is told when the file leaves it.
  TNetFichier(TNetBase* Base, TClass ClasseFormatter, std::string Extension, std::string NomDansBase = {});
  ~TNetFichier() override;
  // Tells the base that the file leaves it.
  void BeforeDestruction() override;
  // IVerifiable (the file's own checker list, made on first use) and
  // IEnvoiPartiel.
  bool ObtenirInterface(const TGUID& IID, void** Obj) override;

  // ---- Names
  void DefinirExtension(const std::string& Extension) override;
  std::string Extension() override { return FExtension; }
  // The full file name (path, name and extension).
  const std::string& NomComplet() const { return FNomFichier; }
  // Nothing for an empty name. With PrendreExtension, Nom's extension (when
  // it has one) becomes the file's; the full name is Nom with the file's
  // extension.
  virtual void DefinirNomFichier(const std::string& Nom, bool PrendreExtension);

  // ---- Disk
  bool Existe() override;
  // Deletes the file on disk; true when it did not exist or was deleted.
  bool SupprimerSurDisque();
  IFichierPhysique* FichierOuvert() const { return FFichierOuvert.get(); }
  // Replaces the open physical file (the one held so far is freed).
  void DefinirFichierOuvert(std::unique_ptr<IFichierPhysique> Fichier);
  // Creates the physical file anew (an existing one is replaced) and keeps
  // it open with Mode; raises the creation error of the physical file.
  void Creer(TypeModeOuvertureFichier Mode) override;
  // Null at once when open; "Le fichier %s n'existe pas" when absent;
  // "Impossible d'ouvrir le fichier %s" when the opening raised (with
  // Reessayer, after 50 tries 100 ms apart: a locked or vanished file must
  // not hang the program). Opening for writing first completes or discards
  // a full write left half-done.
  IPtr<IResultat> Ouvrir(TypeModeOuvertureFichier Mode, bool Reessayer);
  void Fermer() override;
  // Clears the append flag; flushes the open file (a refusal raises
  // EExceptionEcritureFichierPhysique).
  void Flush() override;
  // The size of the open file, or of the file on disk (0 when absent), plus
  // the formatter class's prefix: the bytes the file takes as a block.
  Int64 Taille();
  // True when the open physical file still refers to a usable file.
  bool EstFichierValide();
  // Nothing when valid. Otherwise with Reouvrir: closes and opens again
  // with the last open mode, raising EExceptionEcritureFichier ("RéOuverture
  // fichier impossible") on failure; without: raises "Fichier ouvert
  // invalide".
  void VerifierFichierOuvert(bool Reouvrir);

  // ---- Data items
  Integer NombreDonnees() const { return static_cast<Integer>(Donnees.size()); }
  // 0-based; null when Position is not below the count.
  TCustomNetDonnee* Donnee(Integer Position) const;
  // Appends the item; answers its 1-based place.
  Integer AjouterDonnee(TCustomNetDonnee* Donnee);
  void RetirerDonnee(TCustomNetDonnee* Donnee);
  IPortBase* Base() const { return FBase; }
  const TypeVersion& Version() const { return FVersion; }
  void DefinirVersion(const TypeVersion& Version) { FVersion = Version; }

  // ---- Reading and writing
  // Whether the base's version reads the file (see the algorithm).
  bool EstLisible();
  // Source: a binary formatter holding the file as one block (null: the
  // disk). Noms receives the names of the items read.
  IPtr<IResultat> Lire(IFormatter* Source, std::vector<std::string>* Noms, IProgressionMoteur* Progression);
  // Cible: a binary formatter to write the file into as one block (null:
  // the disk).
  IPtr<IResultat> Ecrire(IFormatter* Cible, IProgressionMoteur* Progression);
  // The writer class, remembered; null when none handles the file.
  TClasseNetFormatterRef ClasseEcriture();
  // The header size of the writer class (0 without one).
  Integer TailleEnteteEcriture();
  // Appends one block per command at the end of the file. Raises
  // EExceptionEcritureFichier (a closed file, a refused write, or no writer
  // class) and EExceptionEcritureCommande; nothing of a failed append stays.
  void EcrireCommandes(const TListeCommandes& Commandes) override;
  // Reopens the file after a failed append.
  void RouvrirJournal() override { VerifierFichierOuvert(true); }

  // ---- Copies
  // The file copied to Cible (with this file's extension when
  // ChangerExtension): from disk when DepuisDisque, else from the open
  // file. Null or "Impossible de copier le fichier %s en %s".
  IPtr<IResultat> Copier(const std::string& Cible, bool DepuisDisque, bool ChangerExtension);
  // An existing target is emptied; null or the copy error.
  IPtr<IResultat> PreparerCopie(const std::string& Cible, bool ChangerExtension);
  // The whole physical file into Formatter as one length-prefixed block
  // (opened read-only for the time of the copy when closed).
  void EcrireFluxDans(IFormatter& Formatter);
  // False when the file is absent or closed; otherwise the open file is
  // added to the archive under the full file name.
  bool AjouterAArchive(TCompresseurZip& Compresseur);

  // ---- IFichierBase
  void LibererFichier() override { Free(); }
  std::string NomFichier() override { return NomDansBase; }
  void DetacherDonnee(TCustomNetDonnee* Donnee) override { RetirerDonnee(Donnee); }
  std::string CheminFichier() override { return FNomFichier; }
  // The base's name with the file's extension (the base's own when the file
  // has none).
  bool DefinirNomFichier(const std::string& NomBase) override;
  bool EstOuvert() override { return FFichierOuvert != nullptr; }
  bool EstCourant(const TypeVersion& Version) override { return (void)Version, true; }
  bool Ouvrir(TypeModeOuvertureFichier Mode) override { return !Ouvrir(Mode, false); }
  // Closes, then deletes the file from disk.
  void Supprimer() override;
  bool Rouvrir() override;
  IPtr<IResultat> Lire(IFormatter* Formatter, std::vector<std::string>& NomsLus,
                       IProgressionMoteur* Patience) override {
    return Lire(Formatter, &NomsLus, Patience);
  }
  IPtr<IResultat> Ecrire(IFormatter* Formatter, IProgressionMoteur* Patience, bool Complet) override {
    (void)Complet;
    return Ecrire(Formatter, Patience);
  }
  void CopierDans(IFormatter& Formatter) override { EcrireFluxDans(Formatter); }
  bool AvecDonneesNonEcrites() override { return AFlusher; }
  void AttacherDonnee(TCustomNetDonnee* Donnee) override { AjouterDonnee(Donnee); }
  void DefinirEnvoiPartiel(bool Actif) override { SetEnvoiPartiel(Actif); }
  // The interfaces the file (or a subclass, as the controller) answers.
  bool ObtenirInterfaceDeleguee(const TGUID& IID, void** Obj) override { return QueryInterface(IID, Obj) == S_OK; }

  // ---- IEnvoiPartiel: sets / clears the flag of every item that has one.
  void DebutEnvoiPartiel() override;
  void FinEnvoiPartiel() override;
  bool GetEnvoiPartiel() override { return EnvoiPartiel; }
  void SetEnvoiPartiel(bool Actif) override;

  // ---- INetFichier: the formatter of the image being read or written (an
  // empty one outside Lire, Ecrire and EcrireCommandes).
  IFormatter& FormatterFichier() override;

  // ---- IFichierFormatBase
  std::string NomCompletFichier() override { return FNomFichier; }
  // The base when it answers the format's port; null otherwise.
  IBaseFormatFichier* BaseFormat() override;
  // The controller (which holds the parameters) says true; false here.
  bool AvecParametres() override { return false; }
  IPtr<IResultat> LireParametres(IFormatter& Formatter) override { return (void)Formatter, nullptr; }
  IPtr<IResultat> EcrireParametres(IFormatter& Formatter) override { return (void)Formatter, nullptr; }
  IPtr<IResultat> EcrireFichierComplet() override { return Ecrire(nullptr, nullptr); }

  // Bytes of the last read file after its last whole block (cut at the
  // next append); 0 when none.
  Int64 OctetsIgnores() const { return FOctetsIgnores; }

 protected:
  // Steps of Lire and Ecrire; each answers an error or null.
  virtual IPtr<IResultat> LireEntete();
  virtual IPtr<IResultat> LireDonnees(std::vector<std::string>* Noms, IProgressionMoteur* Progression);
  virtual IPtr<IResultat> LireCommandes();
  virtual IPtr<IResultat> AvantLecture();
  virtual IPtr<IResultat> ApresLecture();
  virtual IPtr<IResultat> EcrireEntete();
  virtual IPtr<IResultat> EcrireDonnees(IProgressionMoteur* Progression);
  virtual IPtr<IResultat> AvantEcriture();
  virtual IPtr<IResultat> ApresEcriture();

 private:
  IPtr<IResultat> LireImage(TMemoryStream& Image, std::vector<std::string>* Noms, IProgressionMoteur* Progression);
  std::string NomAvecExtension(const std::string& Nom) const;
  TCustomVerifiable& Verifiable();

  TCustomVerifiable* Verifiables = nullptr;  // owned, made on first use
  bool EnvoiPartiel = false;
  std::string FExtension;
  TClass ClasseFormatter = nullptr;
  std::string FNomFichier;
  std::string NomDansBase;
  std::vector<TCustomNetDonnee*> Donnees;  // not owned: the base owns its items
  TNetFormatterFichierBase* FormatterLecture = nullptr;   // while Lire runs
  TNetFormatterFichierBase* FormatterEcriture = nullptr;  // while Ecrire / EcrireCommandes run
  TClasseNetFormatterRef ClasseEcritureConnue = nullptr;
  TypeVersion FVersion{};
  bool AFlusher = false;
  IPortBase* FBase = nullptr;   // not owned
  TNetBase* BaseNet = nullptr;  // the same base when it is a base object
  std::unique_ptr<IFichierPhysique> FFichierOuvert;
  TypeModeOuvertureFichier DernierMode = GOF_LectureEcriture;
  IPtr<IFormatter> FormatterImage;  // the image's formatter, or an empty one
  // Where the valid content of the last read file ends (-1: unknown).
  Int64 FinValide = -1;
  Int64 FOctetsIgnores = 0;
};

// Makes the base files of a base: the default file factory of the bases
// (give it to DefinirFabriqueFichierParDefaut).
IFichierBase* CreerNetFichier(TNetBase& Base, TClass ClasseFormatter, const std::string& Nom);

// Allocates the file events and makes the base files open their disk files
// as network files with the share-mode locks of the open mode; traces
// "Initialisation du module NetFichier.".
void InitialiserModuleNetFichier();

}  // namespace grd
