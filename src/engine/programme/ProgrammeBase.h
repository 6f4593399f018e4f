// The program's base: the single-file transactional base every part of the
// program works with. Its content is the parameter item PARAMBASE, the
// external-files table and one table per entity of the school, always made in
// the same fixed order (191 items), which is the order of the base's tables,
// of the blocks of its file, of reading, writing, checks and snapshots.
//
// The engine does not know the entity tables (they are built on it): each
// item is made through the open routine its unit registered under its class
// name (engine/RegistreTablesBase.h). An item whose unit is not built yet is
// made in its place as a raw item (TNetDonneeBrute) that keeps the bytes of
// its block as they were read and writes them back unchanged; the base lists
// those items (ItemsProvisoires). The steps the entity units run after a read
// (conversions of older bases, version treatments) are called by name the
// same way: a step no unit registered does nothing.
//
// Hooks standing for later subsystems, each with its safe default:
// the registration of the business services (none), the save dialog (none:
// no name is chosen), the display of a read or write result under the
// developer option (nothing shown).
//
// Threads: the GUI thread; AfficherResultatBase changes the program-wide
// current base index for its duration.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ControleBase.h"
#include "engine/NetBaseTrans.h"
#include "engine/RegistreBases.h"
#include "engine/parametres/BlocParametres.h"
#include "engine/parametres/CarteIdentite.h"
#include "engine/programme/PiloteTables.h"

namespace grd {

// ---- The fixed order of the items

struct TypeItemProgramme {
  std::string_view Classe;  // the class that makes it ("TNetEleve")
  std::string_view Nom;     // the name of its block in the file ("ELEVE")
};
// The 191 items in their order of creation.
std::span<const TypeItemProgramme> ItemsProgramme();

// ---- The raw item

// Stands for a table whose class is not built yet: keeps the body of its
// block byte for byte. A base that has not read one holds an empty table
// (its 8-byte header: last Ident 0, no article). In partial send it writes
// an empty table unless told to leave partial send (nothing of a table no
// unit can select leaves the base). Its bytes are written only in the stored
// version they were read in: writing them under another version (a
// converted base) would give a later reader a layout it does not expect, so
// the write fails instead ("La table %s n'est pas encore gérée : ..."),
// unless they hold no article (the 8-byte header alone, the same in every
// version).
// A modification command that names it is refused with an error. A
// reference of a built table to it keeps the Ident it stores, read and
// written unchanged, until the table is built.
// The bytes of a raw item. They belong to the base, as the stores of the
// tables do: the items are made again when the base changes version (after a
// read, for the program's version) and the bytes read stay.
struct TCorpsBrut {
  std::string Corps;
  TypeVersion Version{};  // the stored version they were read in
  bool Lu = false;
  bool Entier = false;  // sent whole in partial send
  void Vider() { *this = TCorpsBrut{}; }
};

class TNetDonneeBrute : public TCustomNetDonnee {
  GRD_CLASSE(TNetDonneeBrute, TCustomNetDonnee)
 public:
  // Corps: the base's record of the item's bytes (not owned).
  TNetDonneeBrute(IPortBase* Base, std::string Nom, std::string Classe, TCorpsBrut* Corps);

  std::string NomClasseStockee() const override { return FClasse; }
  bool TientLieuDeTable() const override { return true; }
  IPtr<IResultat> LireEntete(IFormatter& Formatter) override;
  void LireDonnee(IFormatter& Formatter, IPtr<IResultat>& Resultat) override;
  IPtr<IResultat> EcrireEntete(IFormatter& Formatter) override;
  void EcrireDonnee(IFormatter& Formatter, IPtr<IResultat>& Resultat) override;
  IPtr<IResultat> TraiterCommande(ICommandeModification* Commande) override;
  void DebutEnvoiPartiel() override { FCorps->Entier = false; }
  void FinEnvoiPartiel() override { FCorps->Entier = false; }
  // Partial fill: the whole table is sent.
  void EnvoyerEntier() { FCorps->Entier = true; }

  // Back to an empty table.
  void Vider() { FCorps->Vider(); }
  const std::string& Corps() const { return FCorps->Corps; }
  bool Lue() const { return FCorps->Lu; }

 private:
  std::string FClasse;
  TCorpsBrut* FCorps;
  TCorpsBrut FCorpsPropre;  // when no base keeps the bytes
};

// ---- Hooks of later subsystems

// Registers every business-service implementation in the base's local
// registry (the services layer sets it at start-up). Default: none.
class TGrdCustomNetBase;
using TCreationServicesBase = std::function<void(TGrdCustomNetBase& Base, IListeProxiesServicesBase& Registre)>;
void DefinirCreationServicesBase(TCreationServicesBase Creation);

// The shared save dialog: title, proposed file name, initial folder and
// filter; answers false when cancelled, else the chosen folder and name.
struct TDemandeEnregistrement {
  std::string Titre;
  std::string Fichier;
  std::string Repertoire;
  std::string Filtre;
};
using TDialogueEnregistrement =
    std::function<bool(const TDemandeEnregistrement& Demande, std::string& Repertoire, std::string& Nom)>;
// Default: no dialog, every request is cancelled.
void DefinirDialogueEnregistrement(TDialogueEnregistrement Dialogue);
// Runs the shared save dialog; false when cancelled or when there is none.
bool DemanderEnregistrement(const TDemandeEnregistrement& Demande, std::string& Repertoire, std::string& Nom);
// The yes/no question asked when the chosen file exists. Default: no.
using TQuestionOuiNon = std::function<bool(const std::string& Texte)>;
void DefinirQuestionFichierExistant(TQuestionOuiNon Question);

// Shows a result's detail text in a progress window titled "Erreur Base de
// données" and waits for the user; called only while the developer option
// "netbase.affichageTrace" is on. Default: option off, nothing shown.
using TAffichageResultatBase = std::function<void(const std::string& Titre, IResultat* Resultat)>;
void DefinirAffichageResultatBase(TAffichageResultatBase Affichage);
void DefinirOptionAffichageTrace(bool Actif);

// The test of the competence upgrade: whether the competence pillar "LANGFRANC"
// has its element numbered 4 (the competence unit sets it). Default: true.
using TTestElementPilier = std::function<bool(IPortBase* Base)>;
void DefinirTestElementLangueFrancaise(TTestElementPilier Test);

// ---- The base

class TGrdCustomNetBase : public TNetBaseMonoFichier, public IBaseBlocParametresAncien, public IBaseCarteIdentite {
  GRD_CLASSE(TGrdCustomNetBase, TNetBaseMonoFichier)
 public:
  // A null controller factory takes the program's controller.
  explicit TGrdCustomNetBase(Integer IndexBase, TFabriqueSessionBase ClasseSession = {},
                             TFabriqueControleBase ClasseControle = {});
  // The inherited construction, then the local services (CreerServicesBase).
  void AfterConstruction() override;

  // Names of the items made as raw items, in the base's order.
  std::vector<std::string> ItemsProvisoires() const;

  // ---- What the earlier parameter block (versions 8 to 10) holds for the
  // base: the period-choice record's bytes and the two per-table counter
  // records (read with the layout of the version and the base index).
  void DefinirOctetsChoixPeriodeParGenre(Integer Debut, const Byte* Octets, Integer Taille) override;
  void LireInfosTablesAnciennes(IFormatter& Formatter) override;
  const std::array<Byte, 40>& ChoixPeriodeParGenre() const { return FChoixPeriodeParGenre; }
  const TypeCompteursArticles& CompteursArticlesAnciens(Integer Rang) const {
    return FCompteursAnciens[static_cast<std::size_t>(Rang)];
  }

  // ---- Versions and messages
  // The reader of the file is given by its class name.
  Integer VerifierVersionLecteur(Integer Code, std::string_view Lecteur, std::string& Erreur,
                                 const TypeVersion& VersionLue) override;
  // The current single-file reader's verdict.
  Integer VerifierVersionLisible(Integer Code, std::string& Erreur, const TypeVersion& Version) override;
  std::string MessageConversion(const TypeVersion& Version) override;

  // ---- The identity card
  // The date of the oldest article of the base-information table (the
  // first of its key 2), 0 when it is empty or its unit is not built: the
  // base's construction date.
  TDateTime ValeurInformationBase();
  TDateTime DateConstructionBase() override { return ValeurInformationBase(); }
  // The former students, as the students table counts them (0 when its
  // unit is not built). Both are read through the values the units
  // register (engine/RegistreTablesBase.h).
  Integer NombreAnciensEleves() override;

  // Asks the user for the name of a base saved under a new name.
  bool NomFichierParDefautDans(const std::string& Repertoire, std::string& Nom, bool& Ecraser) override;

  // Shows a read or write result (see AfficherResultatBase in the hooks);
  // the current base index is 0 for the duration and this base's index
  // afterwards, in every case.
  void AfficherResultatBase(IResultat* Resultat);

  IPtr<IResultat> Lire(IFormatter* Formatter, IProgressionMoteur* Patience) override;
  IPtr<IResultat> Ecrire(IFormatter* Formatter, IProgressionMoteur* Patience,
                         IGestionnaireVerrouillageBase* Gestionnaire) override;
  Integer CreerXi() override;
  void LibererXi() override;
  void CreerBaseVide(const TReglagesCreation& Reglages, bool Notifier) override;
  void CopierParametresDe(TNetBase& Base) override;
  Integer RegistrerIndex(const TProprietaireIndex& Proprietaire, TObject*& Index, const std::string& Nom,
                         Integer Valeur) override;

 protected:
  void CreerTables() override;
  IPtr<IResultat> ApresLecture() override;
  bool TraiterEnteteLu(const TypeVersion& V, bool Flux, IProgressionMoteur* Patience) override;
  void ApresOuvertureFichier() override;
  bool ControlerUtilisateur(bool Interactif) override;
  bool TexteBaseIllisible(Integer Code, std::string& Texte) override;
  bool NomFichierParDefaut(std::string& Nom) override;
  void MemoriserBaseRecente() override;
  void AjouterFichiersObsoletes(std::vector<std::string>& Noms) override;

 private:
  std::vector<TNetDonneeBrute*> Provisoires;  // not owned: the base owns its items
  std::map<std::string, TCorpsBrut> CorpsBruts;  // by item name
  std::array<Byte, 40> FChoixPeriodeParGenre{};
  std::array<TypeCompteursArticles, 2> FCompteursAnciens{};
};

// The factory of the program's bases (for the registry of open bases: the
// program sets it as the default factory at start-up).
class TInstanciateurGrdCustomNetBase : public TCustomInstanciateurNetBase {
  GRD_CLASSE(TInstanciateurGrdCustomNetBase, TCustomInstanciateurNetBase)
 public:
  TObject* CreerBase(Integer IndexBase) override;
};

// The base at that index as the program's base (made by the default factory
// when missing); raises EInvalidCast when it is another kind of base.
TGrdCustomNetBase* BaseGrdDIndex(Integer IndexBase);
// The same at the current base index.
TGrdCustomNetBase* BaseGrdCourante();

// The key of the refusal of versions below 8, and its text when no language
// resource gives one ("%s": the version).
inline constexpr std::string_view CleBaseInferieureA8 = "GrdCustomNetBaseMessageBaseInferieureA8";

// The program's controller: the program's controller with parameters whose
// PARAM block is the base's parameter sections (the stored parameter block);
// the base is in ebEnLecture for the time of the read.
class TGrdNetControleBaseProgramme : public TGrdNetControleBaseAvecParametres {
  GRD_CLASSE(TGrdNetControleBaseProgramme, TGrdNetControleBaseAvecParametres)
 public:
  TGrdNetControleBaseProgramme(TNetBase* Base, TClass ClasseFormatter)
      : TGrdNetControleBaseAvecParametres(Base, ClasseFormatter), BaseProprietaire(Base) {}
  IPtr<IResultat> LireParametres(IFormatter& Formatter) override;
  IPtr<IResultat> EcrireParametres(IFormatter& Formatter) override;

 private:
  TNetBase* BaseProprietaire;
};

// Registers the base's classes by name and the single-file reader.
void InitialiserModuleProgrammeBase();

// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsProgrammeBase();

}  // namespace grd
