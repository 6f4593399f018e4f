// The classes between the persistent table and the entity tables.
//
// TNetXiTrans publishes every change of an article to its base (before and
// after, the cursor kept), joins the base's open transaction so that a
// rollback can restore its Ident counter, and applies the modification
// commands that name it. TNetXiMonoFichier reads and writes the 8-byte
// table header of the single-file base (last Ident, article count).
// TNetXiGrd is the base class of every entity table: it switches the
// per-article canary on for bases of version 11.0.0 and later, reads the
// table headers of the older file layouts and offers the two hooks of the
// import of teacher-side bases.
//
// An entity table (TNet + the entity's name) derives from TNetXiGrd, calls
// the inherited DefinirFormatArticle first and then sets its stored size,
// declares its stored fields in its constructor, creates its store in
// CreerXi (key 1: the unique Ident key) and registers its checkers in
// Initialiser.
//
// TCompteurIdentBaseDOrigine keeps, per table name, the last Ident given in
// the base a base was derived from.
//
// Threads: tables run on the GUI thread.
#pragma once

#include <array>
#include <string>

#include "engine/NetXi.h"
#include "engine/ResultatsBase.h"
#include "framework/Associations.h"
#include "framework/ObjetSerialisable.h"

namespace grd {

class TTranslateurCle;

// What a command that changes one article offers to the table it names.
struct IModificationArticle : virtual IInterface {
  static constexpr TGUID IID = "{3D0B1E52-7C4A-4F0B-9D2E-6A51C3B8E417}"_guid;
  virtual TypeGenreModif GenreModification() = 0;
  // The article changed or deleted (unused for a creation).
  virtual Cardinal IdentArticle() = 0;
  // The stored record, decoded for the table (null for a deletion).
  virtual const void* ArticleStocke() = 0;
};

// The kinds of base-file formatters a table header may come from.
enum class TypeGenreFormatterBase : Byte {
  MonoFichier,                       // the single-file base: the 8-byte header
  EnseignantAncien,                  // the old teacher-side file: counts asked by table name
  MultiFichierAvecEnteteEtCompteur,  // one file per table, 4 bytes of last Ident then a spare record
  Autre,                             // one file per table, one spare record first
};

// What a formatter tells tables about itself. A formatter that does not
// offer it is taken for the single-file base's.
struct IGenreFormatterBase : virtual IInterface {
  static constexpr TGUID IID = "{8E6F2C1D-41A7-4B59-A3D0-7F25E9C4B168}"_guid;
  virtual TypeGenreFormatterBase GenreFormatterBase() = 0;
  // The old teacher-side formatter: the article count of that table.
  virtual Integer NombreArticlesTable(const std::string& NomTable) = 0;
};

class TNetXiTrans : public TNetXi {
  GRD_CLASSE(TNetXiTrans, TNetXi)
 public:
  using TNetXi::TNetXi;

  // Publishes kind 1, 3 or 5 with the article (cursor saved and restored,
  // also when a subscriber raises), then joins the open transaction. Before
  // a deletion that must be journalled, the article's image is taken for
  // its command (the article is gone afterwards).
  void AvantModification(TypeGenreModif GenreModif, Cardinal Numero, const void* Article) override;
  // Publishes kind 2, 4 or 6 (cursor saved and restored). The change was
  // accepted: when DoitJournaliser answers true it becomes its
  // TCommandeModificationArticle, the base is marked modified (the first
  // change after a flush) and the command goes to the base's journal (kept
  // by the open transaction, or written and sent at once). A change made
  // by a command being applied (journal or server) produces none, nor does
  // a refused change, which never reaches this point.
  void ApresModification(TypeGenreModif GenreModif, Cardinal Numero) override;
  // The command must offer IModificationArticle; errors of the engine's
  // exception family become the answered error, as does a command of
  // another kind ("Transtypage de classe incorrect"). The change it makes
  // is not journalled again.
  IPtr<IResultat> TraiterCommande(ICommandeModification* Commande) override;
  // The base's PeutEcrire, when the base has somewhere to send commands (a
  // journal file or a network notifier): IPortBase::JournaliserChangements.
  bool DoitJournaliser() override;
  // The server's raw modification orders do not change these tables.
  Integer ChargerCommande(std::span<const Byte> Commande) override;

 private:
  bool JournalisationVoulue();
  // True while a command is applied: its change is not journalled again.
  bool FApplicationCommande = false;
  // The command of the deletion under way, taken before the article goes.
  IPtr<ICommandeModification> FSuppressionEnCours;
};

class TNetXiMonoFichier : public TNetXiTrans {
  GRD_CLASSE(TNetXiMonoFichier, TNetXiTrans)
 public:
  using TNetXiTrans::TNetXiTrans;

  // The 8-byte header as one block; a short read raises
  // EExceptionLectureStream "<name> : Erreur lecture entête", a failed
  // write EExceptionEcritureFichier "<name> : Erreur écriture entête".
  IPtr<IResultat> LireEntete(IFormatter& Formatter) override;
  IPtr<IResultat> EcrireEntete(IFormatter& Formatter) override;

 protected:
  // A header whose last Ident is the highest one is read, with this error
  // chained to the read's result: the table can give no new Ident.
  IPtr<IResultat> AvertissementCompteurIdent();
  // The counter a header read gives: its value, or the counter already
  // reached when the table holds articles read before (a second block of
  // the same table).
  Cardinal CompteurApresEntete(Cardinal CompteurLu);
};

class TNetXiGrd : public TNetXiMonoFichier {
  GRD_CLASSE(TNetXiGrd, TNetXiMonoFichier)
 public:
  using TNetXiMonoFichier::TNetXiMonoFichier;

  // The canary flag: on when the base's version is 11.0.0 or later (first
  // three numbers compared), off otherwise.
  void DefinirFormatArticle(TypeFormatArticle& Description) override;
  // By the formatter's kind (IGenreFormatterBase).
  IPtr<IResultat> LireEntete(IFormatter& Formatter) override;
  // Import of teacher-side bases: here both only clear Resultat.
  // SupprimerArticleImporte takes the article deleted on the teacher's side
  // as a TArticleDansBase (its memory record and the teacher-side base);
  // ImporterArticle the memory record, Numero its number in the
  // teacher-side base on entry and the local one found or made on return.
  virtual void SupprimerArticleImporte(const void* Enregistrement, IPtr<IResultat>& Resultat);
  virtual void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                               const void* Enregistrement);
};

// True when Version's first three numbers are at least V1.V2.V3.
bool VersionAuMoins(const TypeVersion& Version, Cardinal V1, Cardinal V2, Cardinal V3);

class TCompteurIdentBaseDOrigine : public TObjetSerialisable {
  GRD_CLASSE(TCompteurIdentBaseDOrigine, TObjetSerialisable)
 public:
  TCompteurIdentBaseDOrigine(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference);
  ~TCompteurIdentBaseDOrigine() override;

  void Definir(const std::string& NomTable, Cardinal Ident);
  // 0 when the table is absent.
  Cardinal Valeur(const std::string& NomTable) const;
  // Empties the association and gives it for refilling.
  TAssociationStringCardinal& Vider();
  Integer Nombre() const;

  // The inherited part, the count (32-bit), then each name (string) and
  // last Ident (32-bit unsigned) in the association's order. Reading
  // empties the association first; a count larger than the bytes left
  // stops with EExceptionLectureStream.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;

 private:
  TAssociationStringCardinal* Compteurs = nullptr;  // owned
};

// Registers the classes of the unit by name.
// ---- Comparison of two bases (the entity tables' ComparerArticles)

// The differences between two articles of the same Ident, one error per
// field, each "Article1.<field> = <value> et Article2.<field> = <value>"
// ("(Ident)" after the field name for a reference, whose values are then
// Idents), chained under "Différence repérée sur l'article d'Ident = " and
// the Ident.
class TDifferencesArticles {
 public:
  explicit TDifferencesArticles(Cardinal Ident)
      : FEntete("Différence repérée sur l'article d'Ident = " + std::to_string(Ident)) {}
  // A heading of the table's own.
  explicit TDifferencesArticles(std::string Entete) : FEntete(std::move(Entete)) {}
  // A difference told by its own text.
  void AjouterTexte(const std::string& Texte);
  void Ajouter(const std::string& Champ, const std::string& Valeur1, const std::string& Valeur2,
               bool Reference = false);
  // Records the field only when the two values differ.
  void Comparer(const std::string& Champ, const std::string& Valeur1, const std::string& Valeur2) {
    if (Valeur1 != Valeur2) Ajouter(Champ, Valeur1, Valeur2);
  }
  void Comparer(const std::string& Champ, Int64 Valeur1, Int64 Valeur2, bool Reference = false) {
    if (Valeur1 != Valeur2) Ajouter(Champ, std::to_string(Valeur1), std::to_string(Valeur2), Reference);
  }
  // Null when no field differs.
  IPtr<IResultat> Resultat() const { return FResultat; }

 private:
  std::string FEntete;
  IPtr<IResultat> FResultat;
};

// ---- Identity card of a base

// The article counts that a base's identity card shows, in the card's
// order: assignments (DEVOIR), student absences (ABSENCEELEVE), marks
// (NOTEDELEVE), appreciations (APPRECIATION), teachers (PROFESSEUR) - 1,
// classes (CLASSE) - 1, students (ELEVE), attached documents
// (DOCUMENTJOINT), subjects (MATIERE) - 1, groups (GROUPE) - 1, former
// students (AnciensEleves, what the students table counts), sanctions
// (SANCTION), lateness (RETARD), follow-ups (SUIVIS), punishments
// (PUNITION), homework-book entries (CAHIERDETEXTE), then DerniereValeur
// (given by the program's base). The four tables counted minus 1 hold one
// built-in article each; a table the base lacks counts 0, and no count
// goes below 0.
inline constexpr std::size_t NombreCompteursCarteIdentiteBase = 17;
std::array<Integer, NombreCompteursCarteIdentiteBase> CompteursCarteIdentiteBase(IPortBase* Base,
                                                                                 Integer AnciensEleves,
                                                                                 Integer DerniereValeur);

void InitialiserModuleTablesEntite();

}  // namespace grd
