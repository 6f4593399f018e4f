// Zip archives: building them from files, folders and streams, and reading
// archives (zip, tar, gzip, gzipped tar) from a file or a stream.
//
// TZipper and TUnZipper are the archive components (zip writing on libzip;
// reading zip on libzip, gzip on zlib, tar by hand). TCompresseurZip is the
// abstract compressor the rest of the program uses; TCompresseurAbZipper
// drives a TZipper; TKVAbUnZipper opens an archive held in a stream.
//
// Items are stored under relative names with "/" between folders; each item
// carries its MS-DOS date and time. Extraction writes every item inside the
// target folder and nowhere else: a name that is absolute or holds ".."
// refuses the whole archive before anything is written; an item whose path
// would pass through a symbolic link already in the target stops the
// extraction there; links stored in an archive are never created.
//
// Failures: archive errors (bad archive, write failure, unsafe item) raise
// EErreurArchive or a descendant; the compressor only answers false for a
// missing file.
//
// Threads: one component, one thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Flux.h"
#include "platform/Objet.h"
#include "platform/Types.h"

namespace grd {

class EErreurArchive : public Exception {
  GRD_EXCEPTION(EErreurArchive, Exception)
};
// An empty or unreadable stream given as an archive.
class EFluxArchiveIncorrect : public EErreurArchive {
  GRD_EXCEPTION(EFluxArchiveIncorrect, EErreurArchive)
};
// An archive type the component does not handle.
class ETypeArchiveNonGere : public EErreurArchive {
  GRD_EXCEPTION(ETypeArchiveNonGere, EErreurArchive)
};

enum class TTypeArchive { Inconnu, Zip, ZipMultiVolume, ZipAutoExtractible, Tar, Gzip, GzipTar };

// The MS-DOS date and time words of a local date and time (years 1980 to
// 2107; earlier dates give 1980-01-01, later ones 2107-12-31 23:59:58) and
// back.
void DateHeureVersDos(TDateTime DateHeure, Word& Date, Word& Heure);
TDateTime DosVersDateHeure(Word Date, Word Heure);

// The name an item is stored under, checked for extraction: "\" become "/",
// and false for an empty name, an absolute one ("/x", "C:x"), or one
// holding a ".." part.
bool NomElementSur(std::string_view Nom, std::string& NomSur);

// Writes zip archives. The archive is written when it is closed (Fermer,
// or when the component is freed).
class TZipper : public TObject {
  GRD_CLASSE(TZipper, TObject)
 public:
  TZipper() = default;
  ~TZipper() override;
  TZipper(const TZipper&) = delete;
  TZipper& operator=(const TZipper&) = delete;

  // Opens the archive, or creates it when missing; an archive already open
  // is closed first.
  void OuvrirArchive(const std::string& NomFichier);
  // Writes and closes the archive; nothing when none is open.
  void Fermer();
  bool EstOuverte() const { return Archive != nullptr; }
  const std::string& NomFichier() const { return FNomFichier; }

  // Adds (or replaces) the item Nom with the bytes given.
  void AjouterOctets(const std::string& Nom, std::string Octets, Word DateDos, Word HeureDos);
  // Adds the item Nom with the content of the file Fichier, read when the
  // archive is written.
  void AjouterFichierDisque(const std::string& Nom, const std::string& Fichier, Word DateDos, Word HeureDos);

 private:
  void DefinirDate(Int64 Index, Word DateDos, Word HeureDos);
  void* Archive = nullptr;  // zip_t*
  void* Source = nullptr;   // zip_source_t*: the archive's bytes in memory
  bool FExistait = false;   // the file was there when opened
  std::string FNomFichier;
};

// One item of an archive being read.
struct TElementArchive {
  std::string Nom;   // as stored
  Int64 Taille = 0;  // uncompressed
  TDateTime DateHeure = 0;
  bool EstDossier = false;
  bool EstLien = false;  // a symbolic link: never extracted
};

// Reads archives.
class TUnZipper : public TObject {
  GRD_CLASSE(TUnZipper, TObject)
 public:
  TUnZipper() = default;
  ~TUnZipper() override;
  TUnZipper(const TUnZipper&) = delete;
  TUnZipper& operator=(const TUnZipper&) = delete;

  // Opens the archive file, by TypeArchive (Inconnu: recognised from its
  // first bytes).
  void OuvrirArchive(const std::string& NomFichier);
  void FermerArchive();
  bool EstOuverte() const { return Ouverte; }
  const std::string& NomFichier() const { return FNomFichier; }

  Integer NombreElements() const { return static_cast<Integer>(Elements.size()); }
  const TElementArchive& Element(Integer Index) const { return Elements.at(static_cast<std::size_t>(Index)); }
  // The uncompressed bytes of an item.
  std::string LireElement(Integer Index);
  // Writes every item (folders and files, not links) under RepertoireBase,
  // creating the folders; answers the files written. Refuses the whole
  // archive, writing nothing, when an item's name is not safe; stops at an
  // item whose path goes through a symbolic link.
  Integer ExtraireTout();

  TTypeArchive TypeArchive = TTypeArchive::Inconnu;
  std::string RepertoireBase;
  // Uncompressed bytes read at most from a gzip archive (it is inflated in
  // memory): a bound against decompression bombs.
  Int64 TailleMaximaleDecompressee = Int64(1) << 31;

 protected:
  // Opens the bytes as an archive of the given type under the name Nom.
  void OuvrirOctets(std::string Octets, TTypeArchive Type, const std::string& Nom);

 private:
  void ChargerTar(std::string_view Octets);
  void EcrireElement(int DossierRacine, const std::string& NomSur, Integer Index);

  bool Ouverte = false;
  std::string FNomFichier;
  std::vector<TElementArchive> Elements;
  // Zip: the libzip archive and the bytes it reads from (when from memory).
  void* Zip = nullptr;  // zip_t*
  std::string OctetsZip;
  // Tar and gzip: each item's bytes.
  std::vector<std::string> Contenus;
};

// The system's unzipper: also opens an archive held in a stream.
class TKVAbUnZipper : public TUnZipper {
  GRD_CLASSE(TKVAbUnZipper, TUnZipper)
 public:
  // An empty stream raises EFluxArchiveIncorrect with no archive left open;
  // any archive open is closed; the stream is read from its start and
  // opened, by TypeArchive (Inconnu: recognised from its first bytes), under
  // the name "ArchiveDepuisStream". An unhandled type raises
  // ETypeArchiveNonGere.
  void OuvrirDepuisFlux(TStream& Flux);
};

// The abstract compressor.
class TCompresseurZip : public TObject {
  GRD_CLASSE(TCompresseurZip, TObject)
 public:
  // The archive is opened once construction is complete, when a name is
  // given.
  explicit TCompresseurZip(std::string NomFichier = {}) : NomInitial(std::move(NomFichier)) {}
  void AfterConstruction() override;

  virtual void OuvrirArchive(const std::string& NomFichier);
  virtual bool AjouterFichier(const std::string& NomFichier, bool CheminRelatif);
  // The base class adds nothing and answers false.
  virtual bool AjouterFlux(const std::string& NomFichier, TStream& Flux, bool CheminRelatif);

  // The archive's name: NomFichier, with ".zip" appended unless its
  // extension already is ".zip" in any case.
  static std::string NomArchive(const std::string& NomFichier);

 private:
  std::string NomInitial;
};

class TCompresseurAbZipper : public TCompresseurZip {
  GRD_CLASSE(TCompresseurAbZipper, TCompresseurZip)
 public:
  // Drives LeZipper (not owned); opens the archive when a name is given.
  explicit TCompresseurAbZipper(TZipper* LeZipper, std::string NomFichier = {})
      : TCompresseurZip(std::move(NomFichier)), Zipper(LeZipper) {}

  // Gives the archive's name to the zipper, which opens or creates it.
  void OuvrirArchive(const std::string& NomFichier) override;
  // False when the file does not exist; otherwise adds its content.
  bool AjouterFichier(const std::string& NomFichier, bool CheminRelatif) override;
  // False when Flux is a file stream and the named file does not exist;
  // otherwise adds the whole stream under the item name (relative to Racine
  // with CheminRelatif) and answers true. A file stream's item takes the
  // file's modification date; another stream's the current date.
  bool AjouterFlux(const std::string& NomFichier, TStream& Flux, bool CheminRelatif) override;
  // Adds the entries of Dossier matching Masque: files, and sub-folders
  // recursively with the same mask (symbolic links to folders are not
  // followed). A folder in which Racine does not occur is taken relative to
  // Racine. Answers the files added.
  Integer AjouterDossier(const std::string& Dossier, const std::string& Masque, bool CheminRelatif);

  // The name an item is stored under.
  std::string NomElement(const std::string& NomFichier, bool CheminRelatif) const;

  TZipper* Zipper = nullptr;
  std::string Racine;
};

}  // namespace grd
