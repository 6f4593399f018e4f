// The parameter sections of a base: the settings that are not articles
// (school-year dates, timetable grid, hour labels, configuration, printing,
// notation, attendance, export and brevet options, and the sections of the
// establishment), one object per section code and per open base, kept in the
// base's dictionary of sections.
//
// What every section shares lives here:
// - its code and its base, and the check of the code at the head of its
//   stored form ("Nom de paramètres de base incorrect (décalage ?)");
// - the canary 0xFFEFCDAB that frames groups of stored fields, so that a
//   shift in the stored data is caught at the next group ("Canary non vérifié
//   (décalage ?)");
// - the change protocol of every setter: compare, save the rollback image in
//   each open transaction of the base, assign, then either mark the base's
//   work session as changed (the program's controllers forbid modification
//   commands) or hand the named changed values to the PARAMBASE item;
// - the rollback information every transaction of the base carries under
//   "INFOSTRANSPARAMBASE": the image of each section before its first change
//   in that transaction, read back when the transaction is rolled back;
// - the PARAMBASE data item, through which modification commands of kind "MP"
//   reach the sections (AppliquerModification), whose own body is empty.
//
// Hooks set at start-up (each with a safe default): the connected user's
// login (the time section compares it with "SPR"; default: none known).
//
// Lifetime: a section is made by CreerSectionsParametres (or the program's
// base) and owned by the base's dictionary; it never outlives its base.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/NetBase.h"
#include "engine/NetDonnee.h"
#include "engine/TransactionsBase.h"
#include "framework/Parametres.h"
#include "platform/Flux.h"
#include "values/DictionnaireParametres.h"

namespace grd {

class TBinaryFormatter;

// The canary that frames groups of stored fields.
inline constexpr Cardinal CanariParametres = 0xFFEFCDABu;
// The name of the rollback information of the sections in a transaction.
inline constexpr std::string_view NomInfosTransactionParametres = "INFOSTRANSPARAMBASE";

// The section codes, in the order the base creates them.
inline constexpr std::string_view CodeConfiguration = "CFG";
inline constexpr std::string_view CodeAbsence = "ABS";
inline constexpr std::string_view CodeBrevet = "BRE";
inline constexpr std::string_view CodeTmx = "TMX";
inline constexpr std::string_view CodeExport = "EXP";
inline constexpr std::string_view CodeNotation = "NOT";
inline constexpr std::string_view CodeImpression = "IMP";
inline constexpr std::string_view CodePropriete = "PROP";
inline constexpr std::string_view CodeTemps = "TPS";
inline constexpr std::string_view CodeIdentite = "IDN";
inline constexpr std::string_view CodeInfosEtablissement = "IET";
inline constexpr std::string_view CodeMonoposte = "MON";
inline constexpr std::string_view CodeLibelleHeure = "LIBH";
inline constexpr std::string_view CodeCarnelis = "CARNELIS";

// ---- Raw reads and writes shared by the sections

// Reads or writes Taille raw bytes; a short transfer raises EReadError /
// EWriteError whatever the formatter's strictness.
void LireOctetsParametres(IFormatter& Formatter, void* Octets, Integer Taille);
void EcrireOctetsParametres(IFormatter& Formatter, const void* Octets, Integer Taille);
// Typed reads that raise on a short read (the current layout has no
// optional field).
bool LireBooleenParametres(IFormatter& Formatter);
Cardinal LireCardinalParametres(IFormatter& Formatter);
TDateTime LireDateParametres(IFormatter& Formatter);
std::string LireChaineParametres(IFormatter& Formatter);
// A single-byte short string of the earlier block (a length byte, then
// Taille - 1 bytes of Windows-1252 text), as UTF-8; a length beyond its room
// is cut to the room, since the earlier files are read, never refused, for
// a damaged text.
std::string ChaineCourteAncienne(const Byte* Octets, Integer Taille);

// ---- The section root

class TParametresBase : public TObject {
  GRD_CLASSE(TParametresBase, TObject)
 public:
  // Stores both and makes sure the parameter classes a section may send are
  // registered (under the meta-information registry's lock). Base may be
  // null: such a section sends nothing and refreshes no cache.
  TParametresBase(std::string LeCode, TNetBase* LaBase);

  const std::string& Code() const { return FCode; }
  TNetBase* Base() const { return FBase; }

  // Registers the eight parameter classes a change may carry.
  static void DeclarerTypesParametres();

  // Every field to its default.
  virtual void ValeursParDefaut() = 0;
  // The code (LireNom / EcrireNom); sections read or write their body after.
  virtual void Lire(IFormatter& Formatter);
  virtual void Ecrire(IFormatter& Formatter);
  // One received change: Genre says what changed, Parametres holds the named
  // values. Unknown genres are ignored.
  virtual void AppliquerModification(Integer Genre, TDictionnaireParametres& Parametres);

  // The code, compared without regard to case; another text raises
  // EExceptionLectureFichier "Nom de paramètres de base incorrect (décalage ?)".
  void LireNom(IFormatter& Formatter);
  void EcrireNom(IFormatter& Formatter);
  // One canary; another value raises EExceptionLectureFichier "Canary non
  // vérifié (décalage ?)".
  static void LireCanari(IFormatter& Formatter);
  static void EcrireCanari(IFormatter& Formatter);

  // The change protocol (see the file comment).
  void MemoriserPourAnnulation();
  bool ModificationSansCommande();
  // Hands the change to the base's PARAMBASE item (nothing without a base or
  // item). The parameters are taken over (freed here).
  void EnvoyerModification(Integer Genre, std::vector<TCustomParametre*> Parametres);

  // Named parameters of a change (an empty name for a genre of one value).
  static TCustomParametre* ParametreBooleen(bool Valeur, const std::string& Nom = {});
  static TCustomParametre* ParametreInteger(Integer Valeur, const std::string& Nom = {});
  static TCustomParametre* ParametreCardinal(Cardinal Valeur, const std::string& Nom = {});
  static TCustomParametre* ParametreString(const std::string& Valeur, const std::string& Nom = {});
  static TCustomParametre* ParametreDateTime(TDateTime Valeur, const std::string& Nom = {});

  // Both steps 3 to 5 of a setter once the values are assigned: when the
  // change goes as a command, Fabrique builds its parameters.
  void TerminerModification(Integer Genre, const std::function<std::vector<TCustomParametre*>()>& Fabrique);

  // Publishes, through the base's publisher, the kind ApresModification of
  // this section with Argument and Detail ("PARAMBASE", code, kind,
  // detail), when somebody follows the sections and the base may write.
  void PublierApresModification(void* Argument, const std::string& Detail);

  // The base's stored version is below the numbers given (as many numbers
  // compared as given). A section without base reads the current layout.
  bool VersionBaseInferieure(std::initializer_list<Cardinal> Numeros) const;
  // The base is being read (its setters then mark nothing).
  bool BaseEnLecture() const;
  // The base's index in the registry of open bases; -1 without base.
  Integer IndexBase() const;
  // The section of that code in the same base; null when none.
  TParametresBase* SectionSoeur(std::string_view CodeSection) const;

 private:
  std::string FCode;
  TNetBase* FBase = nullptr;
};

// The section of that code of a base, of class T; null when absent or of
// another class.
TParametresBase* SectionParametres(TNetBase& Base, std::string_view Code);
template <class T>
T* SectionParametresDe(TNetBase& Base, std::string_view Code) {
  return dynamic_cast<T*>(SectionParametres(Base, Code));
}

// ---- Rollback inside transactions

class TInfosRollbackParametresBase : public TInfosTransactionSupplementaire {
  GRD_CLASSE(TInfosRollbackParametresBase, TInfosTransactionSupplementaire)
 public:
  explicit TInfosRollbackParametresBase(TNetBase* LaBase);
  ~TInfosRollbackParametresBase() override;

  // Keeps the section's image unless one is kept already; an image that
  // cannot be written is dropped without error.
  void Memoriser(TParametresBase& Section);
  // Reads each image back into the section of its code, the last saved
  // first: a section's stored form may depend on another section's state
  // (the hour labels are as many as the grid's places per day), so each
  // image is read against the state its sisters had when it was written.
  void Annuler(TTransactionsBase& Base) override;
  bool AImage(const std::string& Code) const;

 private:
  TNetBase* Base = nullptr;
  // In the order of saving.
  std::vector<std::pair<std::string, std::unique_ptr<TMemoryStream>>> Images;
};

// ---- The PARAMBASE data item

class TNetParametresBase : public TCustomNetDonnee, public IPorteurParametresBase {
  GRD_CLASSE(TNetParametresBase, TCustomNetDonnee)
 public:
  TNetParametresBase(IPortBase* Base, std::string NomFichier);

  // Nothing is read or written here: the sections travel in the PARAM block.
  IPtr<IResultat> LireEntete(IFormatter& Formatter) override;
  void LireDonnee(IFormatter& Formatter, IPtr<IResultat>& Resultat) override;
  IPtr<IResultat> EcrireEntete(IFormatter& Formatter) override;
  void EcrireDonnee(IFormatter& Formatter, IPtr<IResultat>& Resultat) override;

  // An "MP" command: its section's AppliquerModification; no error in any
  // case (an unknown section is ignored). Another command class raises the
  // invalid-cast error.
  IPtr<IResultat> TraiterCommande(ICommandeModification* Commande) override;

  // The base's dictionary, not owned.
  void DefinirParametres(TDictionnaireParametresBase* Parametres) override { Sections = Parametres; }
  TDictionnaireParametresBase* GetSections() const { return Sections; }

  // Receives a change of a section; this program journals no parameter
  // change, so nothing more is done. The parameters are freed.
  virtual void EnregistrerModification(const std::string& Code, Integer Genre,
                                       std::vector<TCustomParametre*>& Parametres);

 private:
  TDictionnaireParametresBase* Sections = nullptr;
};

// The program's PARAMBASE item: data version 11.0.0.0, empty body.
class TNetParametresBaseGRD : public TNetParametresBase {
  GRD_CLASSE(TNetParametresBaseGRD, TNetParametresBase)
 public:
  TNetParametresBaseGRD(IPortBase* Base, std::string NomFichier);
  void LireDonnee(IFormatter& Formatter, IPtr<IResultat>& Resultat) override;
  void EcrireDonnee(IFormatter& Formatter, IPtr<IResultat>& Resultat) override;
};

// ---- Building the sections of a base

// Creates the thirteen sections of the program's base in their order (CFG,
// ABS, BRE, TMX, EXP, NOT, IMP, PROP, TPS, IDN, IET, MON, LIBH) into the
// base's dictionary (made by CreerXi beforehand; raises when absent).
void CreerSectionsParametres(TNetBase& Base);
// ValeursParDefaut in the order the defaults need: CFG, ABS, BRE, EXP, NOT,
// IMP, PROP, TPS, TMX, IDN, IET, MON, LIBH (TMX reads TPS, LIBH reads TMX).
void ValeursParDefautParametres(TNetBase& Base);

// ---- Hooks and module

// The connected user's login; the default knows none (empty).
using TLoginUtilisateurConnecte = std::function<std::string()>;
void DefinirLoginUtilisateurConnecte(TLoginUtilisateurConnecte Hook);
std::string LoginUtilisateurConnecte();

// Registers the rollback information with every new transaction, the
// PARAMBASE item classes and the parameter classes, and plugs the timetable
// grid and hour labels of the bases into the value types.
void InitialiserModuleParametresBase();
// Undoes the plugs (tests).
void FinaliserModuleParametresBase();

// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsParametresBase();

}  // namespace grd
