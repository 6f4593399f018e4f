// The external-files table (FICHIEREXTERNE, file ".SFX"): for each document
// attached to homework, or picture of a web-publication category, kept as
// a file beside the base, its kind, its name relative to the kind's folder,
// its size and its MD5 digest. The table adds, renames, replaces, reads and
// deletes the physical files in step with its articles, inside a base
// transaction, and keeps the previous content of a changed file in the
// folder "_SysTransaction" (engine/programme/FichiersExternes.h) so that the
// files can be put back in line with a base that was not saved.
//
// Stored record: Ident, kind, file name, size, digest, written field by
// field (texts as a byte count then UTF-8); bases of 11.0.0 and later put
// the article canary before each. Keys: 1 Ident; 2 (kind, file name
// ignoring case), unique: one file name per kind.
//
// Kinds: 1 attached documents, root folder the application's folder for
// "DOCUMENTJOINT" (else the program's own folder), sub-folder
// "DocJoint/<the base's random code>"; 2 web-publication category pictures,
// "INTERNETCATEGORIE", "InternetCategorie/<code>". Made on first use and
// forgotten after each read of the base.
//
// Failures are raised: refusals of the table as their results, file
// failures as TResultatFichierExterne; a name that would leave its kind's
// folder is refused before anything is written.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TableEntite.h"
#include "engine/programme/FichiersExternes.h"
#include "platform/Flux.h"

namespace grd {

struct TypeFichierExterne {
  Cardinal Ident = 0;
  Cardinal Genre = 0;
  std::string NomFichier;  // relative to the kind's folder
  Int64 Taille = 0;
  std::string Empreinte;  // MD5, 32 upper-case hexadecimal digits
};

inline constexpr Cardinal GenreDocumentJoint = 1;
inline constexpr Cardinal GenreInternetCategorie = 2;

class TNetTableFichiersExternes;
using TBaseNetTableFichiersExternes = TNetTableEntite<TNetTableFichiersExternes, TypeFichierExterne>;

class TNetTableFichiersExternes : public TBaseNetTableFichiersExternes {
  GRD_CLASSE_EN_LIGNE(TNetTableFichiersExternes, TBaseNetTableFichiersExternes)
 public:
  using TBaseNetTableFichiersExternes::TBaseNetTableFichiersExternes;

  static const TDeclarationTable& Declaration();

  // A kind of external file: its number, root folder and sub-folder.
  struct TInfosGenre {
    Cardinal Genre = 0;
    std::string Racine;
    std::string SousRepertoire;
    // The kind's folder: the root joined with the sub-folder.
    std::string Chemin() const { return Racine.empty() ? SousRepertoire : Racine + "/" + SousRepertoire; }
  };

  // ---- Kinds and names
  // Registers the kinds (the two above).
  virtual void EnregistrerGenres();
  // The root folder of the backups: the root of kind 1.
  virtual void DossierRacine(std::string& Chemin);
  // The check of a content about to be stored (the antivirus scan): raises
  // to refuse it; answers a result when the content could not be checked.
  virtual IPtr<IResultat> VerifierAntivirus(const std::string& NomFichier, TStream& Flux);

  void AjouterGenre(Cardinal Genre, std::string Racine, std::string SousDossier);
  // The kind's information (kinds made on first use); raises for a kind
  // no one registered.
  const TInfosGenre& Genre(Cardinal Genre);
  void DossierDuGenre(Cardinal Genre, std::string& Chemin);
  void SousDossierDuGenre(Cardinal Genre, std::string& Chemin);

  bool LireFichierExterne(Cardinal Numero, TypeFichierExterne& Fichier);
  // Empty when the article is absent; the file name, or the kind's
  // sub-folder joined with it.
  void NomFichier(Cardinal Numero, bool AvecSousDossier, std::string& Nom);
  // Every article of a kind, in key-2 order.
  void NumerosDuGenre(Cardinal Genre, std::vector<Cardinal>& Liste);
  // The part of Chemin after Racine.
  static void CheminRelatif(const std::string& Chemin, const std::string& Racine, std::string& Relatif);
  // The file's path, confined to its kind's folder (raises when the name
  // would leave it).
  std::string CheminDuFichier(Cardinal Genre, const std::string& NomFichier);

  // ---- Operations on files
  // Each answers the antivirus' result when the content could not be
  // scanned (the file is then stored all the same), null otherwise. The
  // content stored is the whole stream from its start, and the scan sees
  // exactly those bytes. Names are normalised first
  // (NormaliserNomFichierExterne). A change of an existing file keeps its
  // backup before the file is touched.
  IPtr<IResultat> AjouterFichier(const std::string& NomFichier, Cardinal Genre, Cardinal& Numero, TStream& Flux);
  void RenommerFichier(Cardinal Numero, const std::string& NouveauNom);
  IPtr<IResultat> RemplacerFichier(Cardinal Numero, TStream& Flux, bool SansMiseAJour);
  void SupprimerFichier(Cardinal Numero, bool AccepterAbsent);
  // The content, checked against the article's size and digest.
  std::string LireContenu(Cardinal Numero);

  // After a write (not while the base is being read): the backups are
  // deleted. After a read (not of a base being created, and only when the
  // base was last written by this program's version): the backups put back,
  // then deleted; a file that could not be put back keeps its backup and is
  // named in an error chained to the answer. The kinds are forgotten after a
  // read (the table's state refreshed after every read of the base).
  IPtr<IResultat> ApresEcriture() override;
  IPtr<IResultat> ApresLecture() override;

 protected:
  // The previous content of the article's file, to be kept as its backup;
  // empty (none) when the base is a server-side copy or it cannot be read.
  bool PrendreSauvegarde(Cardinal Numero, std::string& Contenu);
  void GarderSauvegarde(Cardinal Numero, const std::string& Contenu);

 private:
  std::map<Cardinal, TInfosGenre> FGenres;
};

// ---- What the application supplies

// The folder the application gives for a key ("DOCUMENTJOINT",
// "INTERNETCATEGORIE"); empty when none. Default: none (the program's own
// folder is the root).
using TDossierApplication = std::function<std::string(std::string_view Cle)>;
void DefinirDossierApplication(TDossierApplication Dossier);
// The base's random code (the sub-folders' last part). Default: 0.
using TCodeAleatoireBase = std::function<Cardinal(IPortBase* Base)>;
void DefinirCodeAleatoireBase(TCodeAleatoireBase Code);
// True when the base is a server-side copy (no backups are taken).
// Default: false.
using TBaseCopieServeur = std::function<bool(IPortBase* Base)>;
void DefinirBaseCopieServeur(TBaseCopieServeur Copie);

// Registers the table's open routine for the program's base (in place of
// the raw item that keeps its bytes); Retirer takes it back.
void EnregistrerTableFichiersExternes();
void RetirerTableFichiersExternes();

void InitialiserModuleTableFichiersExternes();

}  // namespace grd
