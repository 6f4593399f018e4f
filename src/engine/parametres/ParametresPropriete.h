// The base's own properties (section "PROP"): a random code of the base
// (it names the folders of its external files), the teacher of a
// teacher-side base, the automatic archiving and backup settings, the name
// the base is known by, the dates of last change and of last SMS update,
// and, refreshed at every write, the base's identity card (XML text) and
// facts about the drive holding the base file.
//
// Archiving and backup are always active once a base is read, whatever was
// stored; a blank folder read gives the default folder.
//
// Hooks set at start-up, each with a safe default:
// - the application's folder of a kind ("ARCHIVAGE", "SAUVEGARDE"; default:
//   none, so the base file's folder is used);
// - the application's debug mode (default: off). In debug mode a change of
//   the archiving or backup settings applies only while the base is not
//   open, and the copies of the settings taken then are what is written.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/parametres/ParametresBase.h"

namespace grd {

struct TypeParametresArchivage {
  bool ArchivageActif = false;        // "AAC"
  TDateTime HeureArchivage = 0;       // "AH"
  Cardinal NombreArchives = 0;        // "AN"
  std::string RepertoireArchivage;    // "AR"
  TDateTime DateProchainArchivage = 0;  // "ADP"
  bool AvecPhoto = false;             // "AP"
  bool AvecLettreType = false;        // "ALT"
  bool AvecDocJoint = false;          // "ADJ"
};

struct TypeParametresSauvegarde {
  bool SauvegardeActive = false;          // "SAC"
  Integer FrequenceSauvegarde = 0;        // "SF"
  std::string RepertoireSauvegarde;       // "SR"
  Integer CompteurDerniereSauvegarde = 0;  // "SDC"
  TDateTime DateDerniereSauvegarde = 0;   // "SDDS"
};

// Drive facts of a file, in the form the base stores them: the drive type
// (0 unknown, 1 no root, 2 removable, 3 fixed, 4 remote, 5 optical, 6 RAM
// disk), the file-system name and its flags (0x1 case-sensitive search, 0x2
// case-preserved names, 0x4 Unicode names on disk, 0x80000 read-only).
struct TypeFaitsLecteur {
  Integer TypeLecteur = 0;
  std::string SystemeFichiers;
  Cardinal DrapeauxSystemeFichiers = 0;
};
// The drive type of a file system by its magic number (statfs) and whether
// its block device is removable.
Integer TypeLecteurDeSysteme(Int64 TypeSysteme, bool Amovible);
// The facts of the drive of an existing file; false when the file's drive
// cannot be examined. SystemeVolumeLu tells whether the file-system name
// and flags could be read.
bool LireFaitsLecteur(const std::string& Chemin, TypeFaitsLecteur& Faits, bool& SystemeVolumeLu);

class TParametresPropriete : public TParametresBase {
  GRD_CLASSE(TParametresPropriete, TParametresBase)
 public:
  explicit TParametresPropriete(TNetBase* Base);

  void ValeursParDefaut() override;
  // Refreshes, before the block is written, the last-change date (0 while
  // the base is sent as a stream, otherwise now), the identity card and the
  // drive facts (kept when the base file is missing or its drive cannot be
  // examined).
  void PreparerEcriture();
  // The code, then the body as it is (the rollback image too, which must
  // not change the values it keeps).
  void Ecrire(IFormatter& Formatter) override;
  void Lire(IFormatter& Formatter) override;
  // Genres 0, 1, 5, 6, 7: one unnamed value; 3 and 4: the keys present over
  // the current record.
  void AppliquerModification(Integer Genre, TDictionnaireParametres& Parametres) override;

  void ModifierCodeAleatoireBase(Cardinal Valeur);        // 0
  void ModifierProfesseurCourant(Cardinal Numero);        // 1
  void ModifierParametresArchivage(const TypeParametresArchivage& R);  // 3
  void ModifierParametresSauvegarde(const TypeParametresSauvegarde& R);  // 4
  void ModifierNomBaseGradalis(const std::string& Texte);  // 5
  void ModifierDateDerniereModification(TDateTime Date);  // 6
  void ModifierDateDerniereMAJSMS(TDateTime Date);        // 7

  // The defaults through the setters; with ReporterSiPasse, the next
  // archiving moves to tomorrow when today at 08:00 is past.
  void InitialiserArchivage(bool ReporterSiPasse);
  void InitialiserSauvegarde();

  Cardinal CodeAleatoireBase() const { return FCodeAleatoire; }
  Cardinal ProfesseurCourant() const { return FProfesseur; }
  const TypeParametresArchivage& ParametresArchivage() const { return FArchivage; }
  const TypeParametresSauvegarde& ParametresSauvegarde() const { return FSauvegarde; }
  const TypeParametresArchivage& CopieArchivage() const { return FCopieArchivage; }
  const TypeParametresSauvegarde& CopieSauvegarde() const { return FCopieSauvegarde; }
  const std::string& NomBaseGradalis() const { return FNom; }
  TDateTime DateDerniereModification() const { return FDateModification; }
  TDateTime DateDerniereMAJSMS() const { return FDateMAJSMS; }
  const std::string& CarteIdentite() const { return FCarte; }
  const TypeFaitsLecteur& FaitsLecteur() const { return FFaits; }

  // The default records (folders from the application or the base file).
  TypeParametresArchivage ArchivageParDefaut(bool ReporterSiPasse) const;
  TypeParametresSauvegarde SauvegardeParDefaut() const;

  // Reading of the settings records, shared with the earlier block of bases
  // 8 to 10 (backup record: the earlier form below 9.0.0.0).
  void LireArchivage(IFormatter& Formatter);
  void LireSauvegarde(IFormatter& Formatter);

 private:
  std::string FichierBase() const;
  std::string RepertoireParDefaut(std::string_view Genre, std::string_view Prefixe) const;

  Cardinal FCodeAleatoire = 0;
  Cardinal FProfesseur = 0;
  TypeParametresArchivage FArchivage;
  TypeParametresSauvegarde FSauvegarde;
  TypeParametresArchivage FCopieArchivage;
  TypeParametresSauvegarde FCopieSauvegarde;
  std::string FNom;
  TDateTime FDateModification = 0;
  TDateTime FDateMAJSMS = 0;
  std::string FCarte;
  TypeFaitsLecteur FFaits;
};

class TGrdCarteIdentiteBase;

// The identity card a base file keeps, read without loading the base: the
// text stored by "PROP" in the file's parameter block, and the card read
// from it. A file that cannot be read, is not a base file of this program,
// is of a version before 11 (no card then) or whose block does not read
// gives an empty text and leaves the card as it is: false.
bool LireCarteIdentiteBase(TGrdCarteIdentiteBase& Carte, const std::string& NomFichier, std::string& Texte);

// The application's folder of a kind; empty when it gives none.
using TRepertoireApplication = std::function<std::string(std::string_view Genre)>;
void DefinirRepertoireApplication(TRepertoireApplication Hook);
// The application's debug mode.
void DefinirModeDebugApplication(std::function<bool()> Hook);

// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsParametresPropriete();

}  // namespace grd
