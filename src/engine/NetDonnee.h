// The data items of a base: its parameter dictionary and its tables, each
// kept under its name in one of the base's files.
//
// TCustomNetDonnee frames its own serialisation into before / header / body
// / after steps and collects the errors of every step under one error, so
// that a base write reports all the failures of an item in one exception;
// it publishes read and write events to its subscribers and can be switched
// into partial-send mode. TCustomNetTable adds what every table of
// fixed-size stored records shares: the description of the stored record,
// the stored-record buffer, the merge kinds it accepts, snapshot hooks and
// the abstract conversions between article identifiers (Idents, stable,
// stored in files) and article numbers (slots in memory). The persistent
// table TNetXi is the concrete family.
//
// Items reach their base and file through engine/PortsBase.h.
//
// Lifetime: the base owns its items and frees them (Free). Construction goes
// through Creer<T>: the file is asked for and Initialiser runs once the most
// derived constructor has finished.
//
// Threads: items run on the GUI thread.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PortsBase.h"
#include "engine/ResultatsBase.h"
#include "framework/Associations.h"
#include "framework/Evenements.h"
#include "framework/TableauIndices.h"
#include "framework/Verifiable.h"
#include "values/Version.h"

namespace grd {

class TCustomVerifiable;

// The partial-send switch of data items and base files: setting the flag to
// a new value starts (true) or ends (false) the partial send; setting it to
// its current value does nothing.
struct IEnvoiPartiel : virtual IInterface {
  static constexpr TGUID IID = "{79809FF8-A5A9-47E5-A885-26BF29C359D1}"_guid;
  virtual void DebutEnvoiPartiel() = 0;
  virtual void FinEnvoiPartiel() = 0;
  virtual bool GetEnvoiPartiel() = 0;
  virtual void SetEnvoiPartiel(bool Actif) = 0;
};

// Event identifiers of data items and tables, allocated at start-up
// (InitialiserModuleNetDonnee); the item (or the merge order) is the
// event's object.
TypeEventId EvtNetDonneeAvantLecture();
TypeEventId EvtNetDonneeApresLecture();
TypeEventId EvtNetDonneeAvantEcriture();
TypeEventId EvtNetDonneeApresEcriture();
TypeEventId EvtNetTableAvantCommande();
TypeEventId EvtNetTableApresCommande();
TypeEventId EvtNetTableAvantFusion();
TypeEventId EvtNetTableFusionnerGenreZero();
TypeEventId EvtNetTableFusionner();
TypeEventId EvtNetTableApresFusion();

class TCustomNetDonnee : public TObjetEvent, public virtual IEnvoiPartiel {
  GRD_CLASSE(TCustomNetDonnee, TObjetEvent)
 public:
  // Records the base and the names; the file is asked for once constructed.
  // Base may be null (an item of no base: no file).
  TCustomNetDonnee(IPortBase* Base, std::string NomFichier, std::string Nom);
  ~TCustomNetDonnee() override;

  // FichierDeNom(NomFichier), then Initialiser.
  void AfterConstruction() override;
  // Frees the checker holder and leaves the file.
  void BeforeDestruction() override;
  // IEnvoiPartiel; IVerifiable is answered by the checker holder, made on
  // first use.
  bool ObtenirInterface(const TGUID& IID, void** Obj) override;

  // AvantEcriture, EcrireEntete, EcrireDonnee, ApresEcriture, always all
  // four; every error is chained under "Erreur de sérialisation NetDonnee
  // <Nom>", then EExceptionSerializationNetDonnee is raised carrying it.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  // The same with the reading steps, "Erreur de désérialisation NetDonnee
  // <Nom>" and EExceptionDeserializationNetDonnee.
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;

  // IEnvoiPartiel: nothing here.
  void DebutEnvoiPartiel() override {}
  void FinEnvoiPartiel() override {}
  bool GetEnvoiPartiel() override { return EnvoiPartiel; }
  void SetEnvoiPartiel(bool Actif) override;

  virtual IPtr<IResultat> LireEntete(IFormatter& Formatter) = 0;
  virtual void LireDonnee(IFormatter& Formatter, IPtr<IResultat>& Resultat) = 0;
  // Publish their event; no error.
  virtual IPtr<IResultat> AvantLecture();
  virtual IPtr<IResultat> ApresLecture();
  virtual IPtr<IResultat> EcrireEntete(IFormatter& Formatter) = 0;
  virtual void EcrireDonnee(IFormatter& Formatter, IPtr<IResultat>& Resultat) = 0;
  virtual IPtr<IResultat> AvantEcriture();
  virtual IPtr<IResultat> ApresEcriture();
  // The base's file of that name, to which the item is attached; null
  // without a base.
  virtual IPortFichier* FichierDeNom(std::string_view NomFichier);
  // Resets the working state; runs after construction and whenever the
  // base resets the item.
  virtual void Initialiser() {}
  // The error collecting the check's findings; none here.
  virtual TErreur* Verifier(TOptionsVerification* Options);
  // A modification command of this item's name; no error here.
  virtual IPtr<IResultat> TraiterCommande(ICommandeModification* Commande);

  // The class name written beside the item's name in a base file: the
  // item's class here (an item that stands for another class's stored
  // block answers that class).
  virtual std::string NomClasseStockee() const { return ClassName(); }
  // True for an item standing for a table whose class is not built yet: a
  // reference to it cannot be resolved, so it keeps the Ident it stores.
  virtual bool TientLieuDeTable() const { return false; }
  void DefinirVersion(Cardinal V1, Cardinal V2, Cardinal V3, Cardinal V4);
  const TypeVersion& GetVersion() const { return Version; }
  const std::string& GetNom() const { return Nom; }
  const std::string& GetNomFichier() const { return NomFichier; }
  IPortBase* GetBase() const { return Base; }
  IPortFichier* GetFichier() const { return Fichier; }

 protected:
  // Called by AfterConstruction between FichierDeNom and Initialiser, for
  // the construction work of a family that needs virtual calls.
  virtual void Construire() {}
  // Publishes EventId to the subscribers with Info (the item when null).
  void Publier(TypeEventId EventId, TObjetInterfacable* Info = nullptr);

 private:
  TCustomVerifiable& Verifiable();

  TCustomVerifiable* FVerifiable = nullptr;  // owned, made on first use
  bool EnvoiPartiel = false;
  std::string Nom;
  std::string NomFichier;
  IPortBase* Base = nullptr;       // weak: the base owns the item
  IPortFichier* Fichier = nullptr;  // weak: the base owns its files
  TypeVersion Version{};
};

// The description of a table's stored record.
struct TypeFormatArticle {
  Integer TailleStockee = 0;  // bytes
  Byte Brut = 1;              // 1: read and written as one block; 0: field by field
  Byte StockeGere = 0;        // the stored record has managed fields to release
  Byte MemoireGeree = 0;      // the memory record has managed fields to release
  Byte Canari = 0;            // every stored article is preceded by the canary
};
void DefinirTailleArticleStocke(TypeFormatArticle& Description, Integer Taille);

// A set of merge kinds 0..7: bit n holds kind n.
using TypeGenresFusion = Cardinal;

class TCustomNetTable;

// A merge order: its kind, the table that merges the articles it is given,
// and the result where the errors accumulate.
class TOrdreFusion : public TObjetInterfacable {
  GRD_CLASSE(TOrdreFusion, TObjetInterfacable)
 public:
  TOrdreFusion(Byte LeGenre, TCustomNetTable* Destination)
      : TObjetInterfacable(nullptr, false), Genre(LeGenre), TableDestination(Destination) {}

  Byte Genre = 0;
  TCustomNetTable* TableDestination = nullptr;  // weak
  IPtr<IResultat> Resultat;
};

// What a table saves of itself during a base snapshot; the base keeps one
// per table name.
class TInfoCustomNetTable : public TObject {
  GRD_CLASSE(TInfoCustomNetTable, TObject)
};

// The raw modification record built from a server's modification order:
// kind byte at 0, table number at 4, article number at 8, then the stored
// record.
inline constexpr Integer TailleCommandeBrute = 2060;
inline constexpr Integer DebutArticleCommandeBrute = 12;
inline constexpr Integer TailleMaxArticleCommandeBrute = TailleCommandeBrute - DebutArticleCommandeBrute;  // 2048

class TCustomNetTable : public TCustomNetDonnee, public ITableMoteur {
  GRD_CLASSE(TCustomNetTable, TCustomNetDonnee)
 public:
  TCustomNetTable(IPortBase* Base, std::string NomFichier, std::string Nom);
  ~TCustomNetTable() override;

  // LibererInstantane, then the buffer is released.
  void BeforeDestruction() override;

  // The inherited event; when it gave no error, the default articles are
  // created unless the base is read from a stream or is not the main base
  // (index 0).
  IPtr<IResultat> ApresLecture() override;

  // Kinds above 7 or not accepted are ignored (no result); kind 0 goes to
  // FusionnerGenreZero, the others to Fusionner.
  virtual IPtr<IResultat> TraiterCommandeFusion(TOrdreFusion& Ordre);
  // Sets the stored size and flags of the concrete table.
  virtual void DefinirFormatArticle(TypeFormatArticle& Description) = 0;
  // Around a replayed change: publish their event.
  virtual void AvantCommande(TypeGenreModif GenreModif, Cardinal Numero);
  virtual void ApresCommande(TypeGenreModif GenreModif, Cardinal Numero);
  // Merges one article of a source table; 0 here.
  virtual Integer FusionnerArticle(TCustomNetTable* Source, Cardinal NumeroSource) {
    (void)Source, (void)NumeroSource;
    return 0;
  }
  // Publish their event and answer the order's accumulated result.
  virtual IPtr<IResultat> AvantFusion(TOrdreFusion& Ordre);
  virtual IPtr<IResultat> FusionnerGenreZero(TOrdreFusion& Ordre);
  virtual IPtr<IResultat> Fusionner(TOrdreFusion& Ordre);
  virtual IPtr<IResultat> ApresFusion(TOrdreFusion& Ordre);
  // Snapshot information: none here.
  virtual void SauverInfos(TInfoCustomNetTable* Infos) { (void)Infos; }
  virtual void RestaurerInfos(TInfoCustomNetTable* Infos) { (void)Infos; }
  virtual TInfoCustomNetTable* CreerInfos() { return nullptr; }
  virtual Integer NombreArticles() = 0;
  // Copies the stored record of a raw modification record into the stored
  // record buffer, unless the kind is a deletion; answers 0. At most
  // min(stored size, bytes after offset 12, 2048) bytes are copied and the
  // rest of the buffer is cleared; a record too short for its header
  // copies nothing.
  virtual Integer ChargerCommande(std::span<const Byte> Commande);
  virtual IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) = 0;
  // Contexte: 1 when the table writes its body, 0 when an article travels
  // in a carrier.
  virtual IPtr<IResultat> ConvertirArticleAEcrire(const void* Memoire, void* Stocke, Cardinal Numero,
                                                  Byte Contexte) = 0;
  virtual void CreerArticlesParDefaut() {}
  virtual void SauverCourant() {}
  virtual void RestaurerCourant() {}
  // ITableMoteur: Ident of an article number and back; 0 and false when
  // there is no such article.
  bool IdentDeNumero(Cardinal Numero, Cardinal& Ident) override = 0;
  bool NumeroDIdent(Cardinal Ident, Cardinal& Numero) override = 0;
  // Empties Resultat, then appends the translation of each value that has
  // one, in the order given.
  virtual void NumerosDIdents(const TypeTableauIndices& Idents, TypeTableauIndices& Resultat) = 0;
  virtual void IdentsDeNumeros(const TypeTableauIndices& Numeros, TypeTableauIndices& Resultat) = 0;
  // Raise TResultatBaseArticleParDefaut / TResultatBaseArticleInexistant as
  // the access options say.
  virtual Cardinal IdentDeNumeroVerifie(Cardinal Numero, TypeOptionsAccesArticle Options) = 0;
  virtual Cardinal NumeroDIdentVerifie(Cardinal Ident, TypeOptionsAccesArticle Options) = 0;
  // Snapshots of the table: LibererInstantane then 0; 0; 0.
  virtual Integer DebuterInstantane();
  virtual Integer RestaurerInstantane(bool Garder) {
    (void)Garder;
    return 0;
  }
  virtual Integer LibererInstantane() { return 0; }
  virtual Integer CreerXi() = 0;
  virtual Integer LibererXi() = 0;
  // Completes an article just read; no error here.
  virtual IPtr<IResultat> ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire);

  // ITableMoteur: the item's name.
  std::string Nom() override { return GetNom(); }

  Integer TailleArticleStocke() const { return FormatArticle.TailleStockee; }
  const TypeFormatArticle& GetFormatArticle() const { return FormatArticle; }
  Byte* ArticleStocke() { return Stocke.data(); }
  TypeGenresFusion GetGenresFusionAcceptes() const { return GenresFusionAcceptes; }
  void SetGenresFusionAcceptes(TypeGenresFusion Valeur) { GenresFusionAcceptes = Valeur; }
  // The table's position in its base's tables (set by the base).
  Integer GetIndiceTable() const { return IndiceTable; }
  void SetIndiceTable(Integer Valeur) { IndiceTable = Valeur; }

 protected:
  // The description (size 0, raw, no flag), DefinirFormatArticle, the
  // buffer at the stored size, accepted merge kinds {1, 3}.
  void Construire() override;

  TypeGenresFusion GenresFusionAcceptes = (1u << 1) | (1u << 3);
  TypeFormatArticle FormatArticle;
  std::vector<Byte> Stocke;  // the stored-record buffer
  Integer IndiceTable = -1;
};

// The base's parameter sections by name; owns them.
class TDictionnaireParametresBase : public TAssociationStringObject {
  GRD_CLASSE(TDictionnaireParametresBase, TAssociationStringObject)
 public:
  TDictionnaireParametresBase();
  // Stores the section under its own name (replacing, and freeing, one of
  // the same name).
  void Ajouter(const std::string& NomSection, TObject* Section);
};

// Allocates the event identifiers and registers the data-item classes by
// name.
void InitialiserModuleNetDonnee();

}  // namespace grd
