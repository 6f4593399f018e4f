// Archives of a base: one zip holding the base's files and the folders that
// belong to it (letters, letter archives, attached documents, photos, web
// category files, event journal), with a manifest "ContenuArchive.xml" that
// says where each part goes back.
//
// Extraction is confined: every item is checked before anything is written
// (an absolute, drive or ".." name refuses the whole archive) and is written
// only under the explicit folder of its location, never the process's
// current folder; links stored in an archive are never created.
//
// Threads: one builder or extractor per archive, on one thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Resultat.h"
#include "platform/Flux.h"
#include "platform/Objet.h"
#include "platform/Types.h"
#include "values/CompresseurZip.h"
#include "values/DocumentXml.h"

namespace grd {

class TNetBase;
class TGrdCustomNetBase;

class TErreurExtracteurArchiveIdent : public TErreur {
  GRD_CLASSE(TErreurExtracteurArchiveIdent, TErreur)
 public:
  using TErreur::TErreur;
  static TErreurExtracteurArchiveIdent* Create();
};
class TErreurExtracteurArchiveNumeroHebergement : public TErreur {
  GRD_CLASSE(TErreurExtracteurArchiveNumeroHebergement, TErreur)
 public:
  using TErreur::TErreur;
  static TErreurExtracteurArchiveNumeroHebergement* Create();
};
class TErreurExtracteurArchiveInconnu : public TErreur {
  GRD_CLASSE(TErreurExtracteurArchiveInconnu, TErreur)
 public:
  using TErreur::TErreur;
  static TErreurExtracteurArchiveInconnu* Create();
};

// Makes the archive errors known by their names (they travel as results).
void InitialiserModuleArchives();

// The program's compressor: ".zip" is appended to the archive's name unless
// its extension is ".zip" (any case) or holds ".H" (the hosted files
// ".HGRD", ".HPhotos", ".HCourriers", ".HDocJoints").
class TCompresseurAbZipperGrd : public TCompresseurAbZipper {
  GRD_CLASSE(TCompresseurAbZipperGrd, TCompresseurAbZipper)
 public:
  using TCompresseurAbZipper::TCompresseurAbZipper;
  void OuvrirArchive(const std::string& NomFichier) override;
  static std::string NomArchiveGrd(const std::string& NomFichier);
};

// One location of an archive.
class TEmplacementAArchiver : public TObject {
  GRD_CLASSE(TEmplacementAArchiver, TObject)
 public:
  virtual std::string Nom() const = 0;
  // Writes the items of this location matching Emplacement (a manifest
  // value) under RepertoireExtraction. Answers the files written.
  virtual Integer Extraire(TUnZipper& Decompresseur, const std::string& Emplacement) = 0;
  virtual void PreparerCompression() { AArchive = false; }
  virtual void Compresser(TCompresseurAbZipper& Compresseur) = 0;
  // Adds the location's element under Parent when it archived something
  // (a null node otherwise).
  virtual TNoeudXml DecrireContenu(TNoeudXml Parent);

  std::string RepertoireExtraction;
  bool AArchive = false;

 protected:
  // Writes the items whose name matches Motif ("\" or "/" between folders,
  // "*" across folders, case ignored) under RepertoireExtraction, with their
  // stored path (or only their file name when CheminRestaure is false).
  Integer ExtraireMotif(TUnZipper& Decompresseur, const std::string& Motif, bool CheminRestaure,
                        bool TraverserDossiers);
};

// The base file and its companions: files of the base's folder named like it
// with any extension but the excluded ones; stored without their path.
class TEmplacementAArchiver_Base : public TEmplacementAArchiver {
  GRD_CLASSE(TEmplacementAArchiver_Base, TEmplacementAArchiver)
 public:
  TEmplacementAArchiver_Base(std::string NomBase, Cardinal Identificateur, std::vector<std::string> Exclues)
      : NomBase(std::move(NomBase)), Identificateur(Identificateur), ExtensionsExclues(std::move(Exclues)) {}
  std::string Nom() const override { return "Base"; }
  Integer Extraire(TUnZipper& Decompresseur, const std::string& Emplacement) override;
  void Compresser(TCompresseurAbZipper& Compresseur) override;
  TNoeudXml DecrireContenu(TNoeudXml Parent) override;

  std::string NomBase;
  Cardinal Identificateur = 0;
  std::vector<std::string> ExtensionsExclues;
};

// A folder archived recursively, named relative to its root (Racine):
// "Courriers", "Archives", "DocJoints", "InternetCategorie".
class TEmplacementAArchiver_Dossier : public TEmplacementAArchiver {
  GRD_CLASSE(TEmplacementAArchiver_Dossier, TEmplacementAArchiver)
 public:
  // SousDossier: the folder relative to Racine, "\" between folders as the
  // manifest keeps it.
  TEmplacementAArchiver_Dossier(std::string NomElement, std::string Racine, std::string SousDossier)
      : FNom(std::move(NomElement)), Racine(std::move(Racine)), SousDossier(std::move(SousDossier)) {
    RepertoireExtraction = this->Racine;
  }
  std::string Nom() const override { return FNom; }
  Integer Extraire(TUnZipper& Decompresseur, const std::string& Emplacement) override;
  void Compresser(TCompresseurAbZipper& Compresseur) override;
  TNoeudXml DecrireContenu(TNoeudXml Parent) override;

  std::string FNom;
  std::string Racine;
  std::string SousDossier;
};

// The "*.jpg" photos of each kind ("Eleve", "Professeur", "Personnel"), in
// folders relative to the photo root.
class TEmplacementAArchiver_Photos : public TEmplacementAArchiver {
  GRD_CLASSE(TEmplacementAArchiver_Photos, TEmplacementAArchiver)
 public:
  struct TGenre {
    std::string Nom;          // "Eleve", "Professeur", "Personnel"
    std::string SousDossier;  // relative to Racine, "\" between folders
    bool AArchive = false;
  };
  TEmplacementAArchiver_Photos(std::string Racine, std::vector<TGenre> Genres)
      : Racine(std::move(Racine)), Genres(std::move(Genres)) {
    RepertoireExtraction = this->Racine;
  }
  std::string Nom() const override { return "Photos"; }
  Integer Extraire(TUnZipper& Decompresseur, const std::string& Emplacement) override;
  void PreparerCompression() override;
  void Compresser(TCompresseurAbZipper& Compresseur) override;
  TNoeudXml DecrireContenu(TNoeudXml Parent) override;

  std::string Racine;
  std::vector<TGenre> Genres;
};

// The event journal's file, when it exists.
class TEmplacementAArchiver_JournalEvenement : public TEmplacementAArchiver {
  GRD_CLASSE(TEmplacementAArchiver_JournalEvenement, TEmplacementAArchiver)
 public:
  explicit TEmplacementAArchiver_JournalEvenement(std::string Fichier);
  std::string Nom() const override { return "JournalEvenement"; }
  Integer Extraire(TUnZipper& Decompresseur, const std::string& Emplacement) override;
  void Compresser(TCompresseurAbZipper& Compresseur) override;
  TNoeudXml DecrireContenu(TNoeudXml Parent) override;

  std::string Fichier;
};

// Where a base's locations live on this machine.
struct TDossiersArchive {
  std::string DossierBase;          // where the base's files go back
  std::string RacinePhotos;         // photo root ("" : no photos)
  std::string DossierPhotosEleve, DossierPhotosProfesseur, DossierPhotosPersonnel;  // relative to the root
  std::string DossierCourriers;     // letters folder
  std::string DossierArchives;      // letter-archive folder
  std::string RacineFichiersExternes;  // root of attached documents and web category files
  std::string FichierJournal;       // the event journal's file
};

class TConstructeurArchive : public TObject {
  GRD_CLASSE(TConstructeurArchive, TObject)
 public:
  TConstructeurArchive();
  // Writes the archive to NomFichier when given, else into Flux.
  void Construire(TStream* Flux, const std::string& NomFichier);
  void AjouterEmplacement(TEmplacementAArchiver* Emplacement) { Emplacements.emplace_back(Emplacement); }

  TDocumentXml Document;
  std::vector<std::unique_ptr<TEmplacementAArchiver>> Emplacements;
};

class TConstructeurArchiveBase : public TConstructeurArchive {
  GRD_CLASSE(TConstructeurArchiveBase, TConstructeurArchive)
};

class TConstructeurArchiveBaseComplete : public TConstructeurArchiveBase {
  GRD_CLASSE(TConstructeurArchiveBaseComplete, TConstructeurArchiveBase)
 public:
  // Identificateur: the base identifier (0 when it could not be read).
  TConstructeurArchiveBaseComplete(std::string NomFichierBase, Cardinal Identificateur,
                                   const TDossiersArchive& Dossiers,
                                   std::vector<std::string> ExtensionsCompagnons = {});
  // The companion extensions given, then ".sauv", ".zip", ".HGRD",
  // ".HPhotos", ".HCourriers", ".HDocJoints".
  std::vector<std::string> ExtensionsExclues() const;
  // The same, the identifier read by IdentificateurBaseFichier(NomFichierBase).
  TConstructeurArchiveBaseComplete(std::string NomFichierBase, const TDossiersArchive& Dossiers,
                                   std::vector<std::string> ExtensionsCompagnons = {});

  std::string NomBase;
  Cardinal Identificateur = 0;

 private:
  std::vector<std::string> ExtensionsCompagnons;
};

// Locations built for extraction from the same folders as when archiving.
std::unique_ptr<TEmplacementAArchiver> CreerEmplacementExtraction(const std::string& NomElement,
                                                                  const TDossiersArchive& Dossiers);

class TExtracteurArchive : public TObject {
  GRD_CLASSE(TExtracteurArchive, TObject)
 public:
  // Opens the archive in Flux, reads its manifest and, when it is one,
  // checks it (VerifierContenu raises on a refused archive) and, unless
  // VerifierSeulement, extracts each location's part. An item with an
  // unsafe name refuses the whole archive (EErreurArchive) before anything
  // is written.
  void Extraire(TStream& Flux, bool VerifierSeulement);
  bool LireManifeste(const std::string& NomEntree);
  virtual void VerifierContenu(TNoeudXml Racine) { (void)Racine; }

  TKVAbUnZipper Decompresseur;
  std::vector<std::unique_ptr<TEmplacementAArchiver>> Emplacements;
  TDocumentXml Document;
  bool ManifesteLu = false;
  Integer FichiersExtraits = 0;
};

// Extracts an archive of a hosted base after checking it belongs to this
// base and this hosting number.
class TExtracteurArchiveHebergement : public TExtracteurArchive {
  GRD_CLASSE(TExtracteurArchiveHebergement, TExtracteurArchive)
 public:
  TExtracteurArchiveHebergement(bool VerifierIdentificateur, const TDossiersArchive& Dossiers,
                                Cardinal IdentificateurCourant, std::string NumeroHebergementCourant);
  // The same for the open current base (IdentificateurBaseCourante) and the
  // application's hosting number (NumeroHebergementApplication).
  TExtracteurArchiveHebergement(bool VerifierIdentificateur, const TDossiersArchive& Dossiers);
  std::string NumeroHebergement() const { return FNumeroHebergement; }
  void VerifierContenu(TNoeudXml Racine) override;

  bool VerifierIdentificateur = false;

 private:
  Cardinal IdentificateurCourant = 0;
  std::string FNumeroHebergement;
};

// ---- The hosting settings of the application
//
// The application's hosting settings, as an XML node whose child
// "NUMEROHEBERGE" holds the hosting number; the application shell sets the
// source at start-up (the node stays its own). Default: none, so no hosting
// number.
using TParametresHebergement = std::function<TNoeudXml()>;
void DefinirParametresHebergement(TParametresHebergement Parametres);
// The text of "NUMEROHEBERGE" in the settings; empty without settings, node
// or child.
std::string NumeroHebergementApplication();

// ---- The base identifier

// CodeAleatoireBase of the base's property section; 0 when it has none.
Cardinal IdentificateurBase(TNetBase& Base);
// The identifier of the base at the current base index when it is open;
// 0 otherwise.
Cardinal IdentificateurBaseCourante();
// The identifier of the base file NomFichierBase: the open current base's
// when that file is the current base's, otherwise read from the file by a
// TUtilitaireParametresBase; 0 when it cannot be read.
Cardinal IdentificateurBaseFichier(const std::string& NomFichierBase);

// Opens a base file on a free base index (at least 1) just to read its
// parameter sections. The current base index is pushed at construction and
// popped at destruction, which also closes the borrowed index.
class TUtilitaireParametresBase {
 public:
  explicit TUtilitaireParametresBase(std::string NomFichier);
  ~TUtilitaireParametresBase();
  TUtilitaireParametresBase(const TUtilitaireParametresBase&) = delete;
  TUtilitaireParametresBase& operator=(const TUtilitaireParametresBase&) = delete;

  // The base of the borrowed index; null when the factory made no program
  // base.
  TGrdCustomNetBase* Base() const { return FBase; }
  Integer IndexBase() const { return FIndexBase; }
  const std::string& NomFichier() const { return FNomFichier; }
  // False when the file does not exist, is not a readable base file of
  // this program, or anything fails while it is opened read-only and read;
  // never raises.
  bool LireParametres();

 private:
  TGrdCustomNetBase* FBase = nullptr;
  Integer FIndexBase = -1;
  std::string FNomFichier;
};

}  // namespace grd
