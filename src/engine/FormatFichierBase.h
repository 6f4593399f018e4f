// The single-file format of a base (signature 0x0B50): the reader and writer
// that a base file uses to move a whole base between disk (or the server's
// stream) and memory.
//
// A file is a 276-byte header (signature, two bytes, the version record of
// the program that wrote it), the number of data items of the base, the
// "PARAM" block of the base parameters, one "DATA" block per data item and
// then the journal: one "CMD" block per modification command appended since
// the last full write. Every length field counts the bytes after it up to the
// end of its block; a writer reserves it as 0 and fills it in once the block
// is complete.
//
// TNetFormatterFichierBase is the reading and writing protocol that a base
// file drives (every base-file format derives from it, the earlier formats
// too); TNetDatabaseFormatter implements it for this layout and
// TGrdFormatterGRDMonoFichier is the class registered for the program's
// bases.
//
// The format reaches its file and the file's base only through the two ports
// below (IFichierFormatBase, IBaseFormatFichier): the base file object
// implements the first next to INetFichier, the base the second.
//
// Reading trusts nothing of the file: every count is bounded by the bytes
// left, a length that does not match what was read stops the read, and
// bytes after the last whole block end the blocks instead of failing the
// base.
//
// Threads: a formatter belongs to the thread that reads or writes its file
// (the GUI thread).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/NetDonnee.h"
#include "engine/PortsBase.h"
#include "values/NetFormatter.h"
#include "values/PortsMoteur.h"
#include "values/Version.h"

namespace grd {

// ---- What the format asks of the base and of the file

// The base of the file being read or written.
class IBaseFormatFichier {
 public:
  virtual ~IBaseFormatFichier() = default;
  // The version that the program writes in the files of this base.
  virtual void LireVersionProgramme(TypeVersion& Version) = 0;
  // The base takes the version stored in a file as its version and as its
  // read version (a change of version rebuilds its tables for it).
  virtual void DefinirVersion(const TypeVersion& Version) = 0;
  virtual bool EstDansEtat(TypeEtatBase Etat) = 0;
  // Creates the in-memory structures of the base's tables.
  virtual Integer CreerXi() = 0;
  // The number of data items registered in the base.
  virtual Integer NombreDonnees() = 0;
  // The data item of that name; null when the base has none.
  virtual TCustomNetDonnee* DonneeDeNom(std::string_view Nom) = 0;
  // True for the bases of the teacher-side product, which this format does
  // not write.
  virtual bool EstBaseCarnelis() = 0;
};

// The file read or written. The base-file object implements it beside
// INetFichier; the formatter finds it there.
class IFichierFormatBase {
 public:
  virtual ~IFichierFormatBase() = default;
  // The full file name, for messages.
  virtual std::string NomCompletFichier() = 0;
  // The owning base; null for a file of no base.
  virtual IBaseFormatFichier* BaseFormat() = 0;
  // True when the file holds the base parameters (the base's controller).
  virtual bool AvecParametres() = 0;
  // The parameter block's body, read from / written to the formatter.
  virtual IPtr<IResultat> LireParametres(IFormatter& Formatter) = 0;
  virtual IPtr<IResultat> EcrireParametres(IFormatter& Formatter) = 0;
  // Writes the whole file again (no other target, no progress).
  virtual IPtr<IResultat> EcrireFichierComplet() = 0;
  // Asks the system to put the file's bytes on disk.
  virtual void Flush() = 0;
};

// ---- Interfaces of the current format

// What a table asks of its formatter to know that it is read from the
// current format, and the block reading steps.
struct INetDatabaseFormatter : virtual IInterface {
  static constexpr TGUID IID = "{D8AE344D-0C41-4DD1-A594-E9D5D837969B}"_guid;
  virtual IPtr<IResultat> LireEnteteFichier() = 0;
  virtual void LireBlocDonnee(TCustomNetDonnee*& Donnee, IPtr<IResultat>& Erreur) = 0;
  virtual void LireCommande(IPtr<ICommandeModification>& Commande) = 0;
};

// The 64-byte header record of the earlier formats.
using TypeEnteteAncien = std::array<Byte, 64>;
struct IEnteteFichierAncien : virtual IInterface {
  static constexpr TGUID IID = "{EBA6A2DD-47BC-470D-B615-55B2A17A2D47}"_guid;
  virtual void LireEnteteAncien(TypeEnteteAncien& Infos) = 0;
};

// ---- The protocol of the base-file formats

// What a base file drives. Here every operation does nothing: no header,
// no data item, no command.
class TNetFormatterFichierBase : public TNetFormatter {
  GRD_CLASSE(TNetFormatterFichierBase, TNetFormatter)
 public:
  TNetFormatterFichierBase(TEncodage Encodage, TStream* Flux, INetFichier* Fichier);

  using TNetFormatter::EcrireCommande;
  using TNetFormatter::EcrireDonnee;
  using TNetFormatter::LireCommande;
  using TNetFormatter::LireDonnee;
  using TNetFormatter::LireEntete;

  // The header (and whatever the format keeps before the data items).
  virtual IPtr<IResultat> LireEntete() { return nullptr; }
  // True when a data block follows (its tag read).
  virtual bool DonneeSuivante() { return false; }
  // The item read (null when the block named an unknown item) and its error.
  virtual void LireDonnee(TCustomNetDonnee*& Donnee, IPtr<IResultat>& Erreur) {
    Donnee = nullptr;
    Erreur = nullptr;
  }
  // True when a command block follows (its tag read).
  virtual bool CommandeSuivante() { return false; }
  virtual void LireCommande(IPtr<ICommandeModification>& Commande) { Commande = nullptr; }
  virtual IPtr<IResultat> EcrireEntete() { return nullptr; }
  virtual void EcrireDonnee(TCustomNetDonnee* Donnee, IPtr<IResultat>& Erreur) {
    (void)Donnee;
    Erreur = nullptr;
  }
  virtual void EcrireCommande(ICommandeModification* Commande) { (void)Commande; }
  // An extra check of the file; none here.
  virtual IPtr<IResultat> VerifierFichier() { return nullptr; }
  // Rewrites the parameter block of an open file in place; nothing here.
  virtual IPtr<IResultat> ReecrireParametresFichier() { return nullptr; }
  // The version record of the file: 1 when read, -1 otherwise.
  virtual Integer LireVersion(TypeVersion& Version) {
    (void)Version;
    return -1;
  }

  // The probe's header read: LireVersion, the record in its stored form.
  Integer LireEntete(TEnteteFichierNet& Entete) override;
  // ReecrireParametresFichier: 0 without error, -1 with one.
  Integer ReecrireParametres() override;

  // The file's port; null when the formatter works on a plain stream.
  IFichierFormatBase* FichierFormat() const;
};

// ---- The current format

// Offsets of the file's header.
inline constexpr Integer TailleEnteteFichierBase = 276;
inline constexpr Integer DecalageVersionEnteteFichierBase = 4;
// Where the parameter block starts (after the header and the item count).
inline constexpr Integer DebutParametresFichierBase = 280;

class TNetDatabaseFormatter : public TNetFormatterFichierBase, public virtual INetDatabaseFormatter {
  GRD_CLASSE(TNetDatabaseFormatter, TNetFormatterFichierBase)
  GRD_INTERFACES(TNetFormatterFichierBase, INetDatabaseFormatter)
 public:
  TNetDatabaseFormatter(TEncodage Encodage, TStream* Flux, INetFichier* Fichier);

  // Class functions: the format reads a file whose first word is the
  // class's signature; it writes no file (subclasses decide).
  static Word SignatureClasse() { return 0; }
  static bool AccepteDe(TClasseNetFormatterRef Self, Word Signature, std::string_view Extension, IFormatter& Formatter);
  static bool AccepteFichierDe(TClasseNetFormatterRef Self, INetFichier& Fichier);

  IPtr<IResultat> LireEntete() override { return LireEnteteFichier(); }
  bool DonneeSuivante() override;
  void LireDonnee(TCustomNetDonnee*& Donnee, IPtr<IResultat>& Erreur) override { LireBlocDonnee(Donnee, Erreur); }
  bool CommandeSuivante() override;
  void LireCommande(IPtr<ICommandeModification>& Commande) override;
  IPtr<IResultat> EcrireEntete() override;
  void EcrireDonnee(TCustomNetDonnee* Donnee, IPtr<IResultat>& Erreur) override;
  void EcrireCommande(ICommandeModification* Commande) override;
  IPtr<IResultat> ReecrireParametresFichier() override;
  Integer LireVersion(TypeVersion& Version) override;

  // INetDatabaseFormatter
  IPtr<IResultat> LireEnteteFichier() override;
  void LireBlocDonnee(TCustomNetDonnee*& Donnee, IPtr<IResultat>& Erreur) override;

  // Commands written through their alias, aliases read back as what they
  // stand for.
  Integer EcrireMetaInfo(IMetaInfo* MetaInfo) override;
  Integer LireMetaInfo(IPtr<IMetaInfo>& MetaInfo) override;

  // The header holds the number of data items.
  virtual bool AvecNombreTables() { return true; }
  // The class's signature, written in the header.
  virtual Word Signature() { return SignatureClasse(); }
  // The format class of the commands (TFSFichierCommandes).
  virtual TFormat FormatCommandes();
  // The name under which a data item is looked up: the stored name.
  virtual std::string NomDonneeLue(const std::string& Nom, const TypeVersion& Version) {
    (void)Version;
    return Nom;
  }

  const std::array<Byte, TailleEnteteFichierBase>& GetEntete() const { return Entete; }
  Integer GetNombreTablesEcrites() const { return NombreTablesEcrites; }
  Integer GetNombreTablesLues() const { return NombreTablesLues; }
  // Bytes left after the last whole block when the blocks ended on bytes
  // that are no block (0 otherwise).
  Int64 GetOctetsIgnores() const { return OctetsIgnores; }
  // While a data block is read: the position where its body ends (an item
  // that keeps the block's bytes as they are reads up to there).
  Int64 GetFinBlocDonnee() const { return FinBlocDonnee; }

 protected:
  // Reserves a length field (0) and answers its position.
  Int64 ReserverLongueur();
  // Writes at P the number of bytes from P + 4 to the current end and
  // answers that end.
  Int64 EcrireLongueur(Int64 P);
  // The parameter block's length as stored (0 when it cannot be read).
  Integer LongueurParametres();

  std::array<Byte, TailleEnteteFichierBase> Entete{};
  Integer NombreTablesEcrites = 0;
  Integer NombreTablesLues = 0;
  Int64 OctetsIgnores = 0;
  Int64 FinBlocDonnee = 0;

 private:
  // Reads a block tag; false (position unchanged) when none can be read
  // whole or it is not Tag.
  bool LireTag(std::string_view Tag);
  [[noreturn]] void ErreurChargementEntete();
};

class TGrdFormatterGRDMonoFichier : public TNetDatabaseFormatter, public virtual IEnteteFichierAncien {
  GRD_CLASSE(TGrdFormatterGRDMonoFichier, TNetDatabaseFormatter)
  GRD_INTERFACES(TNetDatabaseFormatter, IEnteteFichierAncien)
 public:
  using TNetDatabaseFormatter::TNetDatabaseFormatter;

  static Word SignatureClasse() { return 0x0B50; }
  static bool AccepteDe(TClasseNetFormatterRef Self, Word Signature, std::string_view Extension, IFormatter& Formatter);
  // Every base but the teacher-side product's.
  static bool AccepteFichierDe(TClasseNetFormatterRef Self, INetFichier& Fichier);

  Word Signature() override { return SignatureClasse(); }
  // Zeros, then the major, minor and release numbers of the header as three
  // 16-bit words.
  void LireEnteteAncien(TypeEnteteAncien& Infos) override;
};

// ---- The registry of base-file formats

// Appends the class T to the formats asked in registration order (the
// program's base registers the readers of the earlier formats, then this
// format, at start-up); answers its rank.
template <class T>
Integer EnregistrerClasseFormatter() {
  return TNetFormatter::Enregistrer<T>();
}
// The first registered format that reads the stream (its first word and the
// file's extension); null when none does.
inline TClasseNetFormatterRef ChoisirClasseLecture(IFormatter& Formatter, std::string_view Extension) {
  return TNetFormatter::ChercherClasseFormatter(Formatter, Extension);
}
// The first registered format that writes the file; null when none does.
inline TClasseNetFormatterRef ChoisirClasseEcriture(INetFichier& Fichier) {
  return TNetFormatter::ChercherClasseFichier(Fichier);
}
// A formatter of that class over the file's current stream; null for none.
inline TNetFormatter* CreerFormatterSurFichier(TClasseNetFormatterRef Classe, INetFichier& Fichier) {
  return Classe ? Classe->Create(Fichier) : nullptr;
}

// The name written in the header's version record.
inline constexpr std::string_view NomVersionFichierBase = "Gradalis";

// Registers the format's classes by name and TGrdFormatterGRDMonoFichier in
// the registry of base-file formats (once).
void InitialiserModuleFormatFichierBase();

}  // namespace grd
