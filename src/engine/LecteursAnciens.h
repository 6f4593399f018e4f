// The readers of the base files written before the single-file format: the
// multi-file base (a parameter file, the base's main file, and one file per
// table named after the base with the table's extension), its oldest
// parameter file without header, and the two backup formats of the
// single-post editions, recognised only so that the base can refuse them
// with a precise message. The registry of base-file formats finds them by
// the first bytes of a file (InitialiserModuleLecteursAnciens registers them
// in their order).
//
// They only read: none accepts to write, so a base read from them is written
// back in the single-file format at its next full write. The formatters only
// frame the files; the tables, made by the base for the version the file
// declares, convert their older records themselves.
//
// Strings of the four oldest formats (the parameter files and the backups)
// are in the ANSI code page (Windows-1252), those of the table files UTF-8.
//
// Header of the multi-file format, 316 bytes, at the start of the parameter
// file and of the table files with a counter:
//   0   2    signature: 0xFF00 parameter file, 0xEDBD table file
//   2   1    1 in the parameter file, 2 in a table file
//   3   1    0
//   4   256  version name, all zero
//   260 16   version major, minor, release, build (32-bit each)
//   276 39   IdentifiantBase: a length byte, then at most 38 one-byte
//            characters: the write identifier of the base that wrote it
//   315 1    0
//
// Threads: as every base-file formatter, the thread of its file.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/FormatFichierBase.h"
#include "engine/TablesEntite.h"

namespace grd {

class TNetBase;

// ---- Shared pieces

inline constexpr Integer TailleEnteteMultiFichier = 316;
inline constexpr Integer DecalageIdentifiantBase = 276;
inline constexpr Integer CapaciteIdentifiantBase = 38;
using TypeEnteteMultiFichier = std::array<Byte, TailleEnteteMultiFichier>;

// The five-word test of the files without signature: five unsigned 16-bit
// values w0..w4 read at Position (all ten bytes must be there) pass when
// w0 <= 10, w1 = 0, w2 <= 99, w3 <= 99 and w4 = 0 (with AvecCinquiemeNul),
// or w4 != 0 (without: the old files of the teacher-side product). The
// stream's position is kept.
bool TestCinqMots(TStream& Flux, Int64 Position, bool AvecCinquiemeNul);

// The identifier held by a header (the ANSI short string at 276).
std::string IdentifiantBaseDeEntete(const TypeEnteteMultiFichier& Entete);

// Fills a header: Signature, Genre at byte 2 (1 parameter file, 2 table
// file), the version's four numbers with a zeroed name, and Identifiant cut
// to 38 characters.
void RemplirEnteteMultiFichier(TypeEnteteMultiFichier& Entete, Word Signature, Byte Genre, const TypeVersion& Version,
                               const std::string& Identifiant);

// The interface a table reads to know that a 4-byte Ident counter follows
// the file's header.
struct INetXiFormatterAvecCompteur : virtual IInterface {
  static constexpr TGUID IID = "{4A7AA44E-D6A8-4F30-B58B-E60766A87F50}"_guid;
};

// ---- Parameter files

// The parameter file of the multi-file base (first word 0xFF00).
class TGrdFormatterFichierGrd : public TNetFormatterFichierBase, public virtual IEnteteFichierAncien {
  GRD_CLASSE(TGrdFormatterFichierGrd, TNetFormatterFichierBase)
  GRD_INTERFACES(TNetFormatterFichierBase, IEnteteFichierAncien)
 public:
  using TNetFormatterFichierBase::TNetFormatterFichierBase;
  using TNetFormatterFichierBase::LireEntete;

  static constexpr Word SignatureClasse() { return 0xFF00; }
  static bool AccepteDe(TClasseNetFormatterRef Self, Word Signature, std::string_view Extension, IFormatter& Formatter);
  static TEncodage EncodageFichierDe(TClasseNetFormatterRef Self);

  // The header read raw ("LireEnteteFichier %s : Erreur chargement" when
  // short); the base takes its identifier as its write identifier; then the
  // file reads the parameters from there (no tag, no length). Null.
  IPtr<IResultat> LireEntete() override;
  // The header (with the base's write identifier) then the parameters: the
  // layout only, the format is never chosen to write.
  IPtr<IResultat> EcrireEntete() override;
  // The 272 bytes at offset 4; -1 when the file is shorter than 276 bytes.
  Integer LireVersion(TypeVersion& Version) override;
  IPtr<IResultat> VerifierFichier() override;
  // The 64 bytes at offset 276.
  void LireEnteteAncien(TypeEnteteAncien& Infos) override;

  const TypeEnteteMultiFichier& GetEntete() const { return Entete; }

 private:
  TypeEnteteMultiFichier Entete{};
};

// The single-post backup of 2008 (first word 0xFFF0): recognised, refused
// by the base.
class TGrdFormatterFichierGrdAgrege : public TNetFormatterFichierBase {
  GRD_CLASSE(TGrdFormatterFichierGrdAgrege, TNetFormatterFichierBase)
 public:
  using TNetFormatterFichierBase::TNetFormatterFichierBase;
  using TNetFormatterFichierBase::LireEntete;

  static constexpr Word SignatureClasse() { return 0xFFF0; }
  static bool AccepteDe(TClasseNetFormatterRef Self, Word Signature, std::string_view Extension, IFormatter& Formatter);
  static TEncodage EncodageFichierDe(TClasseNetFormatterRef Self);

  // 276 bytes skipped ("LireEnteteFichier %s : Erreur chargement" when
  // short); nothing else is read.
  IPtr<IResultat> LireEntete() override;
  // The 272 bytes at offset 4 of the first 316; -1 when the file is shorter.
  Integer LireVersion(TypeVersion& Version) override;
};

// The oldest parameter file, without header (the five-word test at 0): the
// parameter record itself begins with the version.
class TGrdFormatterFichierGrdAncien : public TNetFormatterFichierBase, public virtual IEnteteFichierAncien {
  GRD_CLASSE(TGrdFormatterFichierGrdAncien, TNetFormatterFichierBase)
  GRD_INTERFACES(TNetFormatterFichierBase, IEnteteFichierAncien)
 public:
  using TNetFormatterFichierBase::TNetFormatterFichierBase;
  using TNetFormatterFichierBase::LireEntete;

  static bool AccepteDe(TClasseNetFormatterRef Self, Word Signature, std::string_view Extension, IFormatter& Formatter);
  static TEncodage EncodageFichierDe(TClasseNetFormatterRef Self);

  // The parameters read from offset 0. Null.
  IPtr<IResultat> LireEntete() override;
  // The parameters (the layout only).
  IPtr<IResultat> EcrireEntete() override;
  // A zero record with the first four unsigned 16-bit values as major,
  // minor, release and build; -1 and a zero record when they cannot be read.
  Integer LireVersion(TypeVersion& Version) override;
  IPtr<IResultat> VerifierFichier() override;
  // The first 64 bytes.
  void LireEnteteAncien(TypeEnteteAncien& Infos) override;
};

// The single-post backup older than 2008 (first word 0xFFFF and the
// five-word test at 4 with a zero fifth word): recognised, refused by the
// base; nothing is read.
class TGrdFormatterGradalisAncienMonoFichier : public TNetFormatterFichierBase, public virtual IEnteteFichierAncien {
  GRD_CLASSE(TGrdFormatterGradalisAncienMonoFichier, TNetFormatterFichierBase)
  GRD_INTERFACES(TNetFormatterFichierBase, IEnteteFichierAncien)
 public:
  using TNetFormatterFichierBase::TNetFormatterFichierBase;

  static bool AccepteDe(TClasseNetFormatterRef Self, Word Signature, std::string_view Extension, IFormatter& Formatter);
  static TEncodage EncodageFichierDe(TClasseNetFormatterRef Self);

  // The four unsigned 16-bit values at offset 4 in a zero record; -1 when
  // they cannot be read.
  Integer LireVersion(TypeVersion& Version) override;
  // The 64 bytes at offset 4.
  void LireEnteteAncien(TypeEnteteAncien& Infos) override;
};

// ---- Table files

// A table file holds exactly one data item: the first item of its file.
class TNetXiMultiFichierFormatter : public TNetFormatterFichierBase, public virtual IGenreFormatterBase {
  GRD_CLASSE(TNetXiMultiFichierFormatter, TNetFormatterFichierBase)
  GRD_INTERFACES(TNetFormatterFichierBase, IGenreFormatterBase)
 public:
  using TNetFormatterFichierBase::TNetFormatterFichierBase;
  using TNetFormatterFichierBase::LireDonnee;
  using TNetFormatterFichierBase::LireEntete;

  // Resets the count of items read. Null.
  IPtr<IResultat> LireEntete() override;
  // True on the first call only.
  bool DonneeSuivante() override;
  // The file's item reads its body from here; null when the file has none.
  void LireDonnee(TCustomNetDonnee*& Donnee, IPtr<IResultat>& Erreur) override;
  // -4: these files hold no version.
  Integer LireVersion(TypeVersion& Version) override;

  // IGenreFormatterBase: what the tables read before their records.
  TypeGenreFormatterBase GenreFormatterBase() override { return TypeGenreFormatterBase::Autre; }
  Integer NombreArticlesTable(const std::string& NomTable) override { return (void)NomTable, 0; }

 protected:
  Integer NombreDonneesLues = 0;
};

// The table file without header (first word 0xFFFF and at least four 0xFF
// bytes): the table decides from the size how many records there are.
class TNetXiMultiFichierSansEnteteFormatter : public TNetXiMultiFichierFormatter {
  GRD_CLASSE(TNetXiMultiFichierSansEnteteFormatter, TNetXiMultiFichierFormatter)
 public:
  using TNetXiMultiFichierFormatter::TNetXiMultiFichierFormatter;
  static bool AccepteDe(TClasseNetFormatterRef Self, Word Signature, std::string_view Extension, IFormatter& Formatter);
};

// The table file with the 316-byte header.
class TNetXiMultiFichierAvecEnteteFormatter : public TNetXiMultiFichierFormatter {
  GRD_CLASSE(TNetXiMultiFichierAvecEnteteFormatter, TNetXiMultiFichierFormatter)
 public:
  using TNetXiMultiFichierFormatter::TNetXiMultiFichierFormatter;
  using TNetXiMultiFichierFormatter::LireEntete;

  // Accepts a first word equal to the class's Signature.
  static bool AccepteDe(TClasseNetFormatterRef Self, Word Signature, std::string_view Extension, IFormatter& Formatter);

  static Integer TailleEntete() { return TailleEnteteMultiFichier; }
  // Resets the count and reads the header raw ("LireEnteteFichier %s :
  // Erreur chargement" when short); a file written for another base, or for
  // another write of the same base, answers "IdentifiantBase différent dans
  // le fichier %s" and is read all the same.
  IPtr<IResultat> LireEntete() override;

  // The class's signature (none here).
  virtual Word Signature() { return 0; }
  virtual void RemplirEntete(TypeEnteteMultiFichier& Entete);

  const TypeEnteteMultiFichier& GetEntete() const { return Entete; }

 protected:
  TypeEnteteMultiFichier Entete{};
};

// The same, with a 4-byte Ident counter after the header.
class TNetXiMultiFichierAvecEnteteEtCompteurFormatter : public TNetXiMultiFichierAvecEnteteFormatter,
                                                        public virtual INetXiFormatterAvecCompteur {
  GRD_CLASSE(TNetXiMultiFichierAvecEnteteEtCompteurFormatter, TNetXiMultiFichierAvecEnteteFormatter)
  GRD_INTERFACES(TNetXiMultiFichierAvecEnteteFormatter, INetXiFormatterAvecCompteur)
 public:
  using TNetXiMultiFichierAvecEnteteFormatter::TNetXiMultiFichierAvecEnteteFormatter;
  TypeGenreFormatterBase GenreFormatterBase() override {
    return TypeGenreFormatterBase::MultiFichierAvecEnteteEtCompteur;
  }
};

// The table file of the program's multi-file bases (first word 0xEDBD).
class TGrdFormatterXiCompteur : public TNetXiMultiFichierAvecEnteteEtCompteurFormatter {
  GRD_CLASSE(TGrdFormatterXiCompteur, TNetXiMultiFichierAvecEnteteEtCompteurFormatter)
 public:
  using TNetXiMultiFichierAvecEnteteEtCompteurFormatter::TNetXiMultiFichierAvecEnteteEtCompteurFormatter;
  static constexpr Word SignatureClasse() { return 0xEDBD; }
  static bool AccepteDe(TClasseNetFormatterRef Self, Word Signature, std::string_view Extension, IFormatter& Formatter);
  Word Signature() override { return SignatureClasse(); }
  // Signature 0xEDBD, byte 2 = 2, the program's version with its name
  // zeroed, the base's write identifier.
  void RemplirEntete(TypeEnteteMultiFichier& Entete) override;
};

// ---- The teacher-side product's files, recognised here only so that the
// program's base can refuse or hand them on; their reading belongs to the
// teacher-side subsystem.

// Old file (first word 0xFFFF, five-word test at 4 with a non-zero fifth
// word); its version is the four 16-bit values at 4.
class TGrdFormatterCarnelisAncien : public TNetFormatterFichierBase {
  GRD_CLASSE(TGrdFormatterCarnelisAncien, TNetFormatterFichierBase)
 public:
  using TNetFormatterFichierBase::TNetFormatterFichierBase;
  static bool AccepteDe(TClasseNetFormatterRef Self, Word Signature, std::string_view Extension, IFormatter& Formatter);
  static TEncodage EncodageFichierDe(TClasseNetFormatterRef Self);
  Integer LireVersion(TypeVersion& Version) override;
};

// Single file (first word 0x0B46), the header of the single-file format.
class TGrdFormatterCarnelisMonoFichier : public TNetFormatterFichierBase {
  GRD_CLASSE(TGrdFormatterCarnelisMonoFichier, TNetFormatterFichierBase)
 public:
  using TNetFormatterFichierBase::TNetFormatterFichierBase;
  static constexpr Word SignatureClasse() { return 0x0B46; }
  static bool AccepteDe(TClasseNetFormatterRef Self, Word Signature, std::string_view Extension, IFormatter& Formatter);
  // The version record of the 276-byte header; -1 when shorter.
  Integer LireVersion(TypeVersion& Version) override;
};

// The parameter check of the two parameter-file readers (nothing of the
// base machinery calls it): the block is read into the program's base of the
// lowest free index and compared with the current base. The program's base
// plugs it in at start-up; without it the check answers null.
using TVerificationFichierAmorce = std::function<IPtr<IResultat>(TNetFormatterFichierBase& Formatter)>;
void DefinirVerificationFichierAmorce(TVerificationFichierAmorce Verification);
IPtr<IResultat> VerifierDonneeFichierAmorce(TNetFormatterFichierBase& Formatter);

// The table files of a multi-file base, before its reading: in a base of a
// version below 11.0.0 (not teacher-side), each table of the base whose
// file lies beside its main file (the base's name with the table's
// extension, as written or in lower case) gets that file, opened for
// reading, after the base's own files; the base then reads them in turn.
// Answers how many files were added: the caller takes them away once the
// base is read (TNetBase::TronquerFichiers), so that the base goes on in the
// single-file format and never writes them.
Integer AttacherFichiersTablesAnciens(TNetBase& Base);

// Registers the readers by name and in the registry of base-file formats,
// in their order around the single-file format (once).
void InitialiserModuleLecteursAnciens();

}  // namespace grd
