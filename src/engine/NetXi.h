// The persistent table of a base (TNetXi): the table that owns an in-memory
// keyed store, gives every new article its stable identifier (Ident), reads
// and writes its body in the base file, changes articles with before/after
// hooks, translates between Idents and article numbers for the rest of the
// program, replays journal changes and keeps whole-table snapshots. Every
// entity table derives from it.
//
// Two forms of one article. The memory record is the store's record type
// (first field: the Ident, an unsigned 32-bit value); references to other
// tables are article numbers, which are local to a run. The stored record
// is what files and modification commands carry: a fixed number of bytes,
// little-endian, with references held as Idents. A table declares how its
// fields map between the two (DeclarerChamp...); the conversions then
// decode and encode the stored bytes field by field, never by laying a
// struct over file bytes, and translate references through the referenced
// table's key 1 (the unique Ident key).
//
// The store is reached through a handle variable whose address the table
// keeps (one variable per table and base index, at a fixed address): the
// entity code reads the same variable, so replacing the store (snapshot
// restore, LibererXi / CreerXi) is seen by everyone. Inside a table class
// the member Xi() hides the handle template: write grd::Xi<T> there.
//
// Failures. Refused changes answer the engine's refusal results; damaged
// articles met while reading are chained errors of the body's result, so
// one bad article never makes a base unreadable. Only framing faults (a
// canary missing, a short read, an article count larger than the bytes
// left, fewer articles written than announced) raise.
//
// Threads: tables run on the GUI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/AccesXi.h"
#include "engine/NetDonnee.h"
#include "engine/XiCourant.h"
#include "framework/Tableaux.h"

namespace grd {

class TNetXi;
class TVerificationArticle;

// The 32-bit value written before each stored article of bases of version
// 11.0.0 and later: the bytes "ArTi" in file order.
inline constexpr Cardinal CanariArticle = 0x69547241;

// One record of a table's record type, built and released with the store's
// record operations (records with managed fields hold constructed objects).
// Empty (no storage) until Allouer.
class TTamponArticle {
 public:
  TTamponArticle() = default;
  // A record of that type, emptied.
  explicit TTamponArticle(const TXi& Table) { Allouer(Table); }
  ~TTamponArticle() { Liberer(); }
  TTamponArticle(const TTamponArticle&) = delete;
  TTamponArticle& operator=(const TTamponArticle&) = delete;

  // A new empty record of Table's type and stride (the former one released).
  void Allouer(const TXi& Table);
  void Liberer();
  void* Adresse() const { return Donnees; }
  Cardinal Taille() const { return TailleCase; }
  // True when a record of Table's type and stride is held.
  bool EstPourTable(const TXi& Table) const;

 private:
  TOperationsArticle Ops;
  Cardinal TailleCase = 0;
  void* Donnees = nullptr;
};

// ---- Declared fields of the stored record

enum class TypeGenreChampStocke : Byte {
  Valeur,        // a 1-, 2-, 4- or 8-byte number (integers, dates), little-endian
  Octets,        // bytes copied as they are (week sets, flags)
  ChaineCourte,  // a TypeChaineCourte<N>: 16-bit length, N UTF-16 units
  Reference,     // 4 bytes: an Ident stored, an article number in memory
  // A TypeChaineCourte<N> in memory stored as the layouts before 11.0.0
  // hold texts: a length byte, then N Windows-1252 bytes ('?' for what the
  // code page cannot hold).
  ChaineAnsi,
  // A std::string (UTF-8) in memory held by a TChaineStockee in the stored
  // buffer, and in the file a 4-byte byte count then the UTF-8 bytes: the
  // field-by-field layouts.
  Chaine,
};

// A managed text of a stored buffer: all zero is the empty text, so that a
// stored buffer can be cleared with zero bytes once finalised
// (FinaliserArticleStocke frees the text).
struct TChaineStockee {
  char* Donnees = nullptr;  // malloc'd, owned by the buffer
  Cardinal Longueur = 0;    // bytes

  std::string Valeur() const { return Donnees ? std::string(Donnees, Longueur) : std::string(); }
  // Replaces the text (the former one freed).
  void Definir(std::string_view Texte);
  void Liberer();
};

// The table a reference field points to, asked each time it is needed; an
// empty function means the declaring table itself.
using TTableReferencee = std::function<TNetXi*(TNetXi& Source)>;

struct TChampStocke {
  TypeGenreChampStocke Genre = TypeGenreChampStocke::Valeur;
  Cardinal DecalageMemoire = 0;  // offset in the memory record
  Cardinal DecalageStocke = 0;   // offset in the stored record
  Cardinal Taille = 0;           // Valeur: 1, 2, 4 or 8 bytes; Octets: count; ChaineCourte, ChaineAnsi: capacity N
  // Reference fields: the referenced table and the conversion rules of
  // NumeroDIdentLu / IdentPourEcriture.
  TTableReferencee Table;
  bool ZeroInterdit = false;
  Cardinal Defaut = 0;
  bool AvecDefaut = false;
  // Reference fields: while an Ident translation index exists
  // (engine/TraductionIdents.h), the stored Ident is translated through the
  // referenced table's entries before it is converted; unknown -> 0.
  bool Traduire = false;
  // ChaineAnsi fields stored wider than their memory field: the memory
  // field's capacity (the text is cut to it when read); 0: the same.
  Cardinal CapaciteMemoire = 0;
  // Reference fields: required when written (0 refused) unless the article
  // is the table's default one (EstArticleParDefaut), optional when read.
  bool ZeroInterditEcriture = false;
  // A second stored place of a field read from another one: written with
  // the memory field's value, never read.
  bool EcritSeulement = false;
  // Reference fields: the referenced table's registered name, when known.
  // While the base holds a stand-in under that name (a table not built
  // yet), the stored Ident is kept in the memory field as it was read and
  // written back unchanged; it is resolved once the table exists.
  std::string NomTable;

  // Bytes the field takes in the stored buffer.
  Cardinal TailleOctets() const;
  // Bytes the field takes in the memory record.
  Cardinal TailleMemoire() const;
};

// The class family of persistent tables: its virtual constructor makes a
// table of the class for a base, a file name, a name and a handle variable.
class TClasseNetXi : public TClasseObjetSerialisable {
 public:
  template <class T>
  TClasseNetXi(std::type_identity<T> t, std::string_view Nom, TClass Parent)
      : TClasseObjetSerialisable(t, Nom, Parent) {
    if constexpr (!std::is_abstract_v<T> &&
                  std::is_constructible_v<T, IPortBase*, std::string, std::string, TPoigneeXi*>)
      FCreer = [](IPortBase* B, std::string F, std::string N, TPoigneeXi* A) -> TNetXi* {
        return Creer<T>(B, std::move(F), std::move(N), A);
      };
  }
  // A new table of this class; nullptr for an abstract class.
  TNetXi* Create(IPortBase* Base, std::string NomFichier, std::string Nom, TPoigneeXi* AdresseXi) const {
    return FCreer ? FCreer(Base, std::move(NomFichier), std::move(Nom), AdresseXi) : nullptr;
  }

 private:
  TNetXi* (*FCreer)(IPortBase*, std::string, std::string, TPoigneeXi*) = nullptr;
};

// The last Ident a table may give: a counter that reached it refuses new
// articles (see MessageCompteurIdentSature).
inline constexpr Cardinal IdentMaximal = 0xFFFFFFFFu;
// "<table> : compteur d'Idents au maximum, création impossible".
std::string MessageCompteurIdentSature(const std::string& NomTable);

// What a persistent table saves of itself during a base snapshot.
class TInfoNetXi : public TInfoCustomNetTable {
  GRD_CLASSE(TInfoNetXi, TInfoCustomNetTable)
 public:
  Cardinal CompteurIdent = 0;
};

class TNetXi : public TCustomNetTable {
  GRD_CLASSE(TNetXi, TCustomNetTable)
 public:
  using TClasseMeta = TClasseNetXi;

  // The table of a base (Base may be null), kept in file NomFichier under
  // Nom; AdresseXi is the address of its handle variable, which must stay
  // valid and fixed while the table lives. Ident counter 0.
  TNetXi(IPortBase* Base, std::string NomFichier, std::string Nom, TPoigneeXi* AdresseXi);
  ~TNetXi() override;

  void BeforeDestruction() override;

  // ---- Handle

  TPoigneeXi Xi() const { return AdresseXi ? *AdresseXi : TPoigneeXi(); }
  TPoigneeXi* GetAdresseXi() const { return AdresseXi; }

  // ---- Lifecycle

  // The inherited reset; merge key 0; check list and checkers freed. Entity
  // tables register their checkers again here.
  void Initialiser() override;
  // Here: LibererXi, then 0. Entity tables then create their store, put its
  // handle in the handle variable and declare their keys, key 1 being the
  // unique Ident key.
  Integer CreerXi() override;
  // Frees the store (the handle variable becomes nil) and the record buffer;
  // Ident counter 0. Answers 0.
  Integer LibererXi() override;
  // The class able to read this table as stored by a base of that version;
  // here the table's own class.
  virtual TClass ClasseLecture(IPortBase* Base, const TypeVersion& Version);
  // Whether the table's changes go to the base's journal.
  virtual bool DoitJournaliser() = 0;

  // ---- Hooks

  // True when every byte of the stored record is 0xFF (an empty slot); for
  // a field-by-field record, every number 0xFF and every text empty.
  virtual bool EstArticleVide(const void* Stocke);
  // Makes the stored buffer an empty slot (its texts freed first).
  void RemplirCaseVide(void* Stocke);
  // An article read or replayed was not added (Ident 0, unique key); here
  // nothing.
  virtual void ArticleRejete(void* Article);
  // An article read was refused by a unique key: True when the table gave
  // it another value that the keys accept (Rapport then says what changed),
  // so that it is added rather than dropped; here False.
  virtual bool RenommerArticleRefuse(void* Article, std::string& Rapport);
  // Release the managed fields of a buffer; here nothing for a memory
  // record, and the declared texts (TChaineStockee) of a stored one.
  virtual void FinaliserArticleMemoire(void* Article);
  virtual void FinaliserArticleStocke(void* Stocke);
  // The key whose order the body is written in; 1 (ascending Ident).
  virtual Integer CleEcriture();
  // Around every change of an article (Article: the new memory record);
  // here nothing.
  virtual void AvantModification(TypeGenreModif GenreModif, Cardinal Numero, const void* Article);
  virtual void ApresModification(TypeGenreModif GenreModif, Cardinal Numero);
  // True when an Ident read above the header's counter deserves a warning.
  virtual bool ControleCompteurIdent();
  // Raw tables read or write one block of the stored size; a short read
  // raises EExceptionLectureFichier, a failed write EExceptionEcritureFichier.
  // A table whose record description is not raw (Brut 0) reads and writes
  // its declared fields one by one in stored-offset order (numbers
  // little-endian, texts as the formatter writes strings).
  virtual void LireArticleStocke(IFormatter& Formatter, void* Tampon);
  virtual void EcrireArticleStocke(IFormatter& Formatter, const void* Tampon);
  // Empties a memory record (managed fields released, the rest zero).
  virtual void InitialiserArticle(void* Article);
  // Built-in articles: here none.
  virtual bool EstArticleParDefaut(const void* Article);
  virtual bool EstNumeroParDefaut(Cardinal Numero);

  // ---- Changing articles (the services' only way)

  // Gives Article the next Ident and adds it; Numero its article number (0
  // when refused). A refused creation answers TResultatBaseCreationImpossible
  // (with the refusing key's number) and consumes no Ident.
  virtual IPtr<IResultat> CreerArticle(void* Article, Cardinal& Numero);
  // The Ident inside Article must be the article's own; it is not checked.
  virtual IPtr<IResultat> ModifierArticle(Cardinal Numero, const void* Article);
  virtual IPtr<IResultat> SupprimerArticle(Cardinal Numero);
  IPtr<IResultat> SupprimerCourant();

  // ---- Idents and article numbers

  bool IdentDeNumero(Cardinal Numero, Cardinal& Ident) override;
  // Through key 1, without moving the cursor.
  bool NumeroDIdent(Cardinal Ident, Cardinal& Numero) override;
  void NumerosDIdents(const TypeTableauIndices& Idents, TypeTableauIndices& Resultat) override;
  void IdentsDeNumeros(const TypeTableauIndices& Numeros, TypeTableauIndices& Resultat) override;
  // Resultat holds the translated values only, in order; False when any
  // value had no translation.
  virtual bool NumerosDIdentsTableau(const TCardinalDynArray& Idents, TCardinalDynArray& Resultat);
  virtual bool IdentsDeNumerosTableau(const TCardinalDynArray& Numeros, TCardinalDynArray& Resultat);
  // The same into a new array (the caller frees it with Free).
  virtual bool NumerosDIdentsListe(const TArrayOfNumero& Idents, TArrayOfNumero*& Resultat);
  virtual bool IdentsDeNumerosListe(const TArrayOfNumero& Numeros, TArrayOfNumero*& Resultat);
  Cardinal IdentDeNumeroVerifie(Cardinal Numero, TypeOptionsAccesArticle Options) override;
  Cardinal NumeroDIdentVerifie(Cardinal Ident, TypeOptionsAccesArticle Options) override;
  // Ident of a stored reference to an article of this table, read by
  // TableLue: 0 answers 0 unless ZeroInterdit; not found answers Defaut
  // when AvecDefaut, else 0 with an error added to Resultat.
  virtual Cardinal NumeroDIdentLu(Cardinal Ident, bool ZeroInterdit, Cardinal Defaut, bool AvecDefaut,
                                  IPtr<IResultat>& Resultat, TNetXi& TableLue);
  // The mirror, for writing a reference held by TableEcrite.
  virtual Cardinal IdentPourEcriture(Cardinal Numero, bool ZeroInterdit, Cardinal Defaut, bool AvecDefaut,
                                     IPtr<IResultat>& Resultat, TNetXi& TableEcrite);
  // "Article inexistant <name> (<class>)".
  virtual std::string LibelleArticleInexistant();
  // Makes the article of that Ident current (search on key 1).
  virtual bool AllerAIdent(Cardinal Ident);

  // ---- Access

  Integer NombreArticles() override;
  bool ArticleExiste(Cardinal Numero);
  bool ChargerArticle(Cardinal Numero, void* Article);
  // The first article that could not be written because a reference it
  // must hold (required, or required when written) is 0 or names an
  // article the referenced table lacks: "" when none. References to a
  // table the base lacks or holds as a stand-in are not judged.
  std::string ArticleNonEnregistrable();
  void SauverCourant() override;
  void RestaurerCourant() override;
  // Every article number in creation order: a new array the caller frees.
  virtual TArrayOfNumero* ListeNumeros();
  virtual void ListerNumeros(TCardinalDynArray& Liste);

  // ---- Stored and memory forms

  // From the declared fields: references through the referenced table's
  // NumeroDIdentLu; the errors of every field are chained in the answer.
  // A deletion (GM_Suppression) converts nothing.
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  // From the declared fields, the stored bytes not covered by a field left
  // as they are (the writer clears the buffer first).
  IPtr<IResultat> ConvertirArticleAEcrire(const void* Memoire, void* Stocke, Cardinal Numero,
                                          Byte Contexte) override;
  const std::vector<TChampStocke>& ChampsStockes() const { return Champs; }
  // The article of that number converted to its stored form into Stocke
  // (the table's stored size, cleared by the caller) and its Ident; raises
  // EExceptionSerialisationArticle when there is no such article, and the
  // conversion's error. Contexte is the change the image is for: a
  // deletion's image converts no field (only its Ident counts), so an
  // article whose references are broken can still be deleted.
  Cardinal ArticleStockeDeNumero(Cardinal Numero, void* Stocke, Byte Contexte = 0);

  // ---- Reading and writing the body

  // The header's article count, then LireArticle that many times (the count
  // first checked against the bytes left). Article errors are chained
  // under "LireDonnee <name> : Erreur chargement".
  void LireDonnee(IFormatter& Formatter, IPtr<IResultat>& Resultat) override;
  // The articles in CleEcriture order (or the partial-send list's), each
  // error chained under "Erreur écriture données de la table <name>";
  // raises EExceptionEcritureFichier when fewer articles than the header's
  // count could be written.
  void EcrireDonnee(IFormatter& Formatter, IPtr<IResultat>& Resultat) override;
  // One article of the body; its error, or none.
  IPtr<IResultat> LireArticle(IFormatter& Formatter);
  IPtr<IResultat> EcrireArticle(IFormatter& Formatter, Cardinal Numero);
  // The count announced by the header: the partial-send articles, or the
  // live count; then the inherited framing.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;

  // The article count read from, or about to be written to, the header.
  Integer GetNombreArticlesEntete() const { return NombreArticlesEntete; }
  void SetNombreArticlesEntete(Integer Valeur) { NombreArticlesEntete = Valeur; }
  // The last Ident given; new articles take the next one.
  Cardinal GetCompteurIdent() const { return CompteurIdent; }
  void SetCompteurIdent(Cardinal Valeur) { CompteurIdent = Valeur; }

  // ---- Partial send

  void DebutEnvoiPartiel() override;
  void FinEnvoiPartiel() override;
  // True when added (the list exists and did not hold it).
  bool AjouterEnvoiPartiel(Cardinal Ident);
  bool DansEnvoiPartiel(Cardinal Ident) const;
  // The Ident at Index (0-based); 0 out of range.
  Cardinal ElementEnvoiPartiel(Integer Index) const;
  Integer NombreEnvoiPartiel() const;

  // ---- Replay

  // A change that reaches the table from the journal or the server: Stocke
  // the stored record (unused for a deletion), Ident the article changed or
  // deleted. A change or deletion of an absent Ident is ignored.
  IPtr<IResultat> AppliquerModification(const void* Stocke, TypeGenreModif GenreModif, Cardinal Ident);

  // ---- Snapshots

  Integer DebuterInstantane() override;
  // With Garder the snapshot stays and the store becomes a copy of it;
  // otherwise the snapshot itself becomes the store. Nothing without a
  // snapshot.
  Integer RestaurerInstantane(bool Garder) override;
  Integer LibererInstantane() override;
  TInfoCustomNetTable* CreerInfos() override;
  void SauverInfos(TInfoCustomNetTable* Infos) override;
  void RestaurerInfos(TInfoCustomNetTable* Infos) override;

  // ---- Merge

  // Each article, in merge-key order, merged by the order's destination
  // table; non-zero answers gathered under "Erreur pendant la fusion".
  IPtr<IResultat> Fusionner(TOrdreFusion& Ordre) override;
  Integer GetCleFusion() const { return CleFusion; }
  void SetCleFusion(Integer Valeur) { CleFusion = Valeur; }

  // ---- Comparison of two bases

  virtual IPtr<IResultat> ComparerArticles(const void* ArticleBase1, const void* ArticleBase2);
  virtual IPtr<IResultat> ChercherArticleEquivalent(const void* ArticleDansBase, Integer& Numero);
  virtual void ComparerSurCleUnique(const void* ArticleBase1, const void* ArticleBase2, IPtr<IResultat>& Erreur);
  virtual std::string ErreurArticleIntrouvable();

  // ---- Checks

  // Takes the checker over and ties it to this table.
  void AjouterVerification(TVerificationArticle* Verification);
  Integer NombreVerifications() const { return static_cast<Integer>(Verifications.size()); }
  // Runs the checkers over every article; the findings in one error.
  TErreur* Verifier(TOptionsVerification* Options) override;
  // Verifier with that single checker in place of the registered ones.
  TErreur* VerifierAvecCorrection(TOptionsVerification* Options, TVerificationArticle* Verification);

 protected:
  // Declared by the entity table's constructor, in any order. Offsets in
  // bytes; Taille as TChampStocke says.
  void DeclarerChampValeur(Cardinal DecalageMemoire, Cardinal DecalageStocke, Cardinal Taille);
  void DeclarerChampOctets(Cardinal DecalageMemoire, Cardinal DecalageStocke, Cardinal Taille);
  void DeclarerChampChaineCourte(Cardinal DecalageMemoire, Cardinal DecalageStocke, Cardinal Capacite);
  void DeclarerChampReference(Cardinal DecalageMemoire, Cardinal DecalageStocke, TTableReferencee Table,
                              bool ZeroInterdit = false, Cardinal Defaut = 0, bool AvecDefaut = false);
  void DeclarerChampChaineAnsi(Cardinal DecalageMemoire, Cardinal DecalageStocke, Cardinal Capacite);
  void DeclarerChampChaine(Cardinal DecalageMemoire, Cardinal DecalageStocke);
  // Any field, as built by the caller.
  void DeclarerChamp(TChampStocke Champ);
  // Forgets the declared fields: a reader of an older layout, derived from
  // the current table, replaces the inherited list by its own.
  void ViderChampsStockes() {
    Champs.clear();
    OrdreStockeDe = nullptr;
    PlanTaille = static_cast<std::size_t>(-1);
  }
  // Called by Construire, after the record description is known and before
  // the fields are checked: a family that declares its fields from a
  // description (and a reader replacing the inherited ones) does it here.
  virtual void DeclarerChampsStockes() {}
  // Checks that the declared fields fit the stored size.
  void Construire() override;

  // The memory-record buffer, made for the present store when needed.
  void* TamponMemoire();

  TPoigneeXi* AdresseXi = nullptr;  // the handle variable, owned by the entity code
  TPoigneeXi Instantane;            // the snapshot's store, owned
  Cardinal CompteurIdent = 0;
  Integer NombreArticlesEntete = 0;
  Integer CleFusion = 0;

 private:
  void LibererVerifications();
  // Translations of one value each way; false when there is none.
  bool TraduireIdent(Cardinal Ident, Cardinal& Numero) { return NumeroDIdent(Ident, Numero); }
  bool TraduireNumero(Cardinal Numero, Cardinal& Ident) { return IdentDeNumero(Numero, Ident); }
  TNetXi* TableDuChamp(const TChampStocke& Champ);
  // The reference field points to a stand-in of a table not built yet.
  bool CibleProvisoire(const TChampStocke& Champ);
  // The fields by stored offset; made again only when the list changed
  // (it is read for every article of a table read or written).
  const std::vector<const TChampStocke*>& ChampsDansLOrdreStocke() const;

  // The conversions' plan, in declaration order: runs of number and byte
  // fields that follow each other in both records are one copy (stored
  // numbers are little-endian, as the machine's), any other field is
  // converted on its own. Null when a field does not fit the present memory
  // record (the checked loop then raises where it used to) or on a
  // big-endian machine. Made again when the field list or the store changes.
  struct TEtapeConversion {
    Cardinal DecalageMemoire = 0;
    Cardinal DecalageStocke = 0;
    Cardinal Taille = 0;                // bytes copied (Champ null)
    const TChampStocke* Champ = nullptr;  // a field converted on its own
  };
  const std::vector<TEtapeConversion>* PlanConversion() const;
  // One field converted on its own, each way (the bodies of the checked
  // loops).
  void ConvertirChampLu(const TChampStocke& c, const Byte* Stocke, Byte* Memoire, IPtr<IResultat>& Resultat);
  void ConvertirChampAEcrire(const TChampStocke& c, const Byte* Memoire, Byte* Stocke, IPtr<IResultat>& Resultat);
  // What LireArticle does once the stored record is in Stocke (the table's
  // stored buffer): the article converted and added, its error answered.
  IPtr<IResultat> PrendreArticleLu(void* Stocke);
  // What EcrireArticle does before the stored record goes out: article
  // Numero converted into the cleared stored buffer. False (with the error)
  // when there is no such article.
  bool PreparerArticleAEcrire(Cardinal Numero, IPtr<IResultat>& Erreur);
  // The whole body read or written with the record bytes taken from, or
  // appended to, the formatter's memory stream directly: raw records through
  // the plain binary formatters only. The read stops at the first article
  // that is not whole and well framed (the caller reads it the usual way, so
  // that the same error is raised); answers the articles done.
  Integer LireArticlesEnBloc(IFormatter& Formatter, Integer Nombre, IPtr<IResultat>& Resultat,
                             const std::string& Contexte);
  bool EcrireArticlesEnBloc(IFormatter& Formatter, const std::vector<Cardinal>& Numeros, IPtr<IResultat>& Resultat,
                            const std::string& Contexte);

  mutable std::vector<TEtapeConversion> Plan;
  mutable const TChampStocke* PlanDe = nullptr;
  mutable std::size_t PlanTaille = static_cast<std::size_t>(-1);  // -1: no plan made
  mutable Cardinal PlanTailleArticle = 0;
  mutable bool PlanUtilisable = false;

  std::vector<TChampStocke> Champs;
  mutable std::vector<const TChampStocke*> OrdreStocke;
  mutable const TChampStocke* OrdreStockeDe = nullptr;
  mutable std::size_t OrdreStockeTaille = 0;
  std::vector<TVerificationArticle*> Verifications;  // owned
  std::unique_ptr<TCardinalDynArray> ListeVerification;
  std::unique_ptr<std::vector<Cardinal>> EnvoiPartielIdents;  // present while partial-send is on
  std::unordered_set<Cardinal> EnvoiPartielPresents;
  TTamponArticle Memoire;
  std::vector<Byte> CleRecherche;  // a key-1 search record: the Ident, then zeros
};

// Registers the persistent table classes by name.
void InitialiserModuleNetXi();

}  // namespace grd
