// The declaration of an entity table: everything that is regular about a
// table, said once, from which the frame (engine/TableEntite.h) derives the
// stored size, the field conversions, the keys, the reader of each stored
// version, the comparison between two bases and the checkers.
//
// A declaration holds:
//  - the table's registered name and file extension, and its memory record
//    size;
//  - its stored layouts: the current one first, then each older one with the
//    version it applies below (VersionInferieure on three numbers) and the
//    reader class that reads it. Fields are designated in the memory record
//    with GRD_CHAMP(Type, Membre) and placed one after the other in the
//    stored record (packed, little-endian); A(offset) places the next field
//    elsewhere and Sauter(n) leaves bytes unread. A layout holding managed
//    texts (std::string) is read and written field by field;
//  - its keys 2 and up (key 1, the unique Ident, is implicit), each part a
//    memory field with its compare routine;
//  - its reference checkers (which reference, what message, how to
//    correct).
//
// Offsets and sizes come from the declaration; DeclarationsInscrites()
// lists every declared table so that one test checks all of them
// (Controler: every field inside its record, no overlap, the declared size
// reached).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ComparaisonsCles.h"
#include "engine/NetXi.h"
#include "values/ChaineCourte.h"

namespace grd {

// ---- Memory fields

// A field of the memory record: its offset, its size, how it is held, and
// its name (used by comparisons and by the self-check's messages).
struct TChampMemoire {
  Cardinal Decalage = 0;
  Cardinal Taille = 0;
  TypeGenreChampStocke Genre = TypeGenreChampStocke::Valeur;
  Cardinal Capacite = 0;  // texts of fixed capacity: N
  const char* Libelle = "";
};

namespace declaration_detail {
template <class M>
struct TGenreMemoire {
  static constexpr TypeGenreChampStocke Genre =
      std::is_arithmetic_v<M> || std::is_enum_v<M> ? TypeGenreChampStocke::Valeur : TypeGenreChampStocke::Octets;
  static constexpr Cardinal Capacite = 0;
};
template <int N>
struct TGenreMemoire<TypeChaineCourte<N>> {
  static constexpr TypeGenreChampStocke Genre = TypeGenreChampStocke::ChaineCourte;
  static constexpr Cardinal Capacite = N;
};
template <>
struct TGenreMemoire<std::string> {
  static constexpr TypeGenreChampStocke Genre = TypeGenreChampStocke::Chaine;
  static constexpr Cardinal Capacite = 0;
};
}  // namespace declaration_detail

template <class M>
constexpr TChampMemoire ChampMemoire(std::size_t Decalage, const char* Libelle) {
  using D = declaration_detail::TGenreMemoire<std::remove_cvref_t<M>>;
  return TChampMemoire{static_cast<Cardinal>(Decalage), static_cast<Cardinal>(sizeof(M)), D::Genre, D::Capacite,
                       Libelle};
}

// The field Membre (a path such as InfoNaissance.Date or InfoAnnees[1].NumeroMEF
// is allowed) of the memory record Type.
#define GRD_CHAMP(Type, Membre)                                                                   \
  ::grd::ChampMemoire<decltype(std::declval<Type&>().Membre)>(__builtin_offsetof(Type, Membre), \
                                                                #Membre)

// ---- Versions

// A stored layout applies to bases whose version is strictly below
// V1.V2.V3 (the build number is not compared); 0.0.0 is the current layout.
struct TVersionAvant {
  Cardinal V1 = 0, V2 = 0, V3 = 0;
  bool EstCourante() const { return V1 == 0 && V2 == 0 && V3 == 0; }
  // True when Version's first three numbers are strictly below.
  bool Couvre(const TypeVersion& Version) const;
};

// ---- Stored layouts

// How a stored reference converts (NumeroDIdentLu / IdentPourEcriture).
struct TOptionsReference {
  bool Obligatoire = false;  // 0 is itself an error
  bool AvecDefaut = false;   // unresolved: Defaut without error
  Cardinal Defaut = 0;
  bool Traduire = false;     // translated while the base is filled from another one
  // Required when written, unless the article is the table's default one;
  // optional when read (an older or converted record may lack it).
  bool ObligatoireEcriture = false;
};

class TDispositionStockee {
 public:
  struct TChamp {
    std::string Libelle;
    TChampStocke Stocke;        // genre, both offsets, size, reference rules
    std::string TableReferencee;  // references: the referenced table's registered name
    std::string TableReferenceeSiNul;  // references with a selector: the table while it is 0
  };

  TVersionAvant Avant;                  // 0.0.0: the current layout
  bool Enseignant = false;              // read only in teacher-side bases
  TClass (*Classe)() = nullptr;         // the reader class (null: the table's own)
  Integer TailleDeclaree = -1;          // -1: what the fields reach
  std::vector<TChamp> Champs;
  std::vector<std::pair<Cardinal, Cardinal>> Sautes;  // (offset, bytes) left unread
  std::vector<TChampMemoire> Absents;                 // set to their default when read
  Integer MarqueModifieEnseignant = -1;               // see ModifieEnseignant; -1 none

  // The field stored as the memory field holds it (numbers and dates
  // little-endian, byte blocks as they are, UTF-16 fixed-capacity texts,
  // managed texts as a 4-byte count then UTF-8).
  TDispositionStockee& Champ(TChampMemoire M);
  // Only the first Octets bytes of the memory field are stored (a narrower
  // older field).
  TDispositionStockee& ChampTronque(TChampMemoire M, Cardinal Octets);
  // A TypeChaineCourte<N> of the memory record stored as an ANSI short
  // string of capacity Capacite (a length byte, Windows-1252 bytes); a
  // stored capacity above N is cut to N when read.
  TDispositionStockee& Ansi(TChampMemoire M, Cardinal Capacite = 0);
  // A reference: a Numero in memory, the Ident of an article of Table in
  // the stored record.
  TDispositionStockee& Reference(TChampMemoire M, std::string Table, TOptionsReference Options = {});
  // A reference whose table depends on a one-byte field of the record
  // (Selecteur, declared earlier in this layout): an article of Table while
  // that byte is not 0, of TableSiNul while it is 0.
  TDispositionStockee& ReferenceSelon(TChampMemoire M, TChampMemoire Selecteur, std::string Table,
                                      std::string TableSiNul, TOptionsReference Options = {});
  // A second stored place of M (a number, bytes or a fixed-capacity
  // text): written with M's value, never read; M is read from its own
  // field of the layout.
  TDispositionStockee& Copie(TChampMemoire M);
  // A memory field this layout does not store: read in this layout, it
  // takes the memory record's default value (whatever the record held).
  // Takes no stored bytes.
  TDispositionStockee& Absent(TChampMemoire M);
  // Bytes of the stored record that nothing reads (written as zeros).
  TDispositionStockee& Sauter(Cardinal Octets);
  // The next field starts at that stored offset.
  TDispositionStockee& A(Cardinal Decalage);
  // The next field starts at that stored offset, the bytes from here up to
  // it left unread (an aligned older record's padding and unread fields).
  TDispositionStockee& SauterJusqua(Cardinal Decalage);
  // The stored size this layout must reach.
  TDispositionStockee& Taille(Integer Octets);
  // The byte at that stored offset (which no field reads) marks, when not
  // 0 in a teacher-side base, an article changed on the teacher's side:
  // the table notes it after reading it (MemoriserArticleModifie).
  TDispositionStockee& ModifieEnseignant(Cardinal Decalage);

  // The stored offset just past the field M of this layout (where bytes
  // that a reader converts itself begin); 0 when the layout lacks M.
  Cardinal DecalageApres(TChampMemoire M) const;
  // Read and written field by field (some field is a managed text).
  bool Brut() const;
  // The stored size: TailleDeclaree, or else the end of the last field.
  Integer TailleStockee() const;

 private:
  TDispositionStockee& Ajouter(TChamp C, Cardinal TailleStockee);
  Cardinal Suivant = 0;
};

// ---- Keys

class TCleDeclaree {
 public:
  struct TPartie {
    Cardinal Decalage = 0;
    Integer Parametre = 0;
    TRoutineCle Routine;
    std::string Libelle;
    // How the memory field is held (a text key part can be renamed).
    TypeGenreChampStocke Genre = TypeGenreChampStocke::Valeur;
    Cardinal Capacite = 0;
  };
  bool Unique = false;
  std::vector<TPartie> Parties;

  // One more field of the key; Parametre -1: the field's size.
  TCleDeclaree& Par(TChampMemoire M, TRoutineCle Routine, Integer Parametre = -1);
};

// ---- Checkers

enum class TypeCorrectionReference : Byte {
  Signaler,   // report only
  Effacer,    // clear the reference (the article is kept)
  Supprimer,  // delete the article
  Routine,    // a routine of the table repairs the article (CorrigeePar)
};

// A reference checked article by article: a Numero that no article of the
// referenced table holds is reported with Message (and the article's
// description, when the table gives one) and corrected as said. A table
// the base lacks, or holds as a stand-in, checks nothing.
struct TVerificationDeclaree {
  Cardinal Decalage = 0;
  std::string TableReferencee;
  std::string Message;
  TypeCorrectionReference Correction = TypeCorrectionReference::Effacer;
  bool ZeroPerdu = false;  // 0 is a lost reference too (the article needs one)
  bool SaufParDefaut = false;  // the table's default article is not checked
  bool AvecCondition = false;
  Cardinal DecalageCondition = 0;  // checked only while that Cardinal field is 0
  // Appended to the message: the failing article described.
  std::function<std::string(const void* Article)> Description;
  // Supprimer through another way than the table's own deletion (a
  // service), or the repair of Routine: called with the failing article's
  // Numero.
  std::function<void(Cardinal Numero)> Suppression;
  // Supprimer through another way that tells what it did: the report it
  // answers becomes the correction's result.
  std::function<IPtr<IResultat>(Cardinal Numero)> SuppressionRapportee;
  // A check of the article as a whole instead of one reference (see
  // TDeclarationTable::VerifierArticle): the report's text, empty when the
  // article passes.
  std::function<std::string(TNetXi& Table, const void* Article)> Controle;

  // 0 counts as lost.
  TVerificationDeclaree& Requise() {
    ZeroPerdu = true;
    return *this;
  }
  // Checked only while the field M (a Cardinal) is 0: a reference that
  // another one replaces when set ("the class when there is no group").
  TVerificationDeclaree& SeulementSansChamp(TChampMemoire M) {
    AvecCondition = true;
    DecalageCondition = M.Decalage;
    return *this;
  }
  TVerificationDeclaree& Decrite(std::function<std::string(const void* Article)> F) {
    Description = std::move(F);
    return *this;
  }
  TVerificationDeclaree& SupprimeePar(std::function<void(Cardinal Numero)> F) {
    Suppression = std::move(F);
    return *this;
  }
  // Deleted by F, whose report (what was deleted, or why it could not be)
  // is the correction's result.
  TVerificationDeclaree& SupprimeeAvecRapport(std::function<IPtr<IResultat>(Cardinal Numero)> F) {
    SuppressionRapportee = std::move(F);
    return *this;
  }
  // Corrected by F (the article marked handled, F called with its Numero)
  // instead of clearing the reference or deleting the article.
  TVerificationDeclaree& CorrigeePar(std::function<void(Cardinal Numero)> F) {
    Correction = TypeCorrectionReference::Routine;
    Suppression = std::move(F);
    return *this;
  }
  // The table's default article (EstArticleParDefaut) passes unchecked.
  TVerificationDeclaree& SaufArticleParDefaut() {
    SaufParDefaut = true;
    return *this;
  }
};

// ---- The declaration

class TDeclarationTable {
 public:
  TDeclarationTable(std::string LeNom, std::string LExtension, Cardinal LaTailleMemoire);

  std::string Nom;        // registered table name
  std::string Extension;  // ".XXX"
  Cardinal TailleMemoire = 0;
  std::vector<TDispositionStockee> Dispositions;  // [0]: the current layout
  std::vector<TCleDeclaree> Cles;                 // keys 2, 3 ...
  std::vector<TVerificationDeclaree> Verifications;
  // The table's own version (DefinirVersion of each table opened); none
  // declared: the table keeps its default.
  bool AvecVersion = false;
  Cardinal VersionTable[4] = {0, 0, 0, 0};

  TDispositionStockee& Courante() { return Dispositions.front(); }
  const TDispositionStockee& Courante() const { return Dispositions.front(); }
  // A layout read by Classe in bases below V1.V2.V3.
  TDispositionStockee& Avant(Cardinal V1, Cardinal V2, Cardinal V3, TClass (*Classe)(), bool Enseignant = false);
  // The table's own version, given to every table opened.
  // The text field that names an article (NomArticle); none by default.
  bool AvecChampNom = false;
  TChampMemoire ChampNom;
  TDeclarationTable& Nommee(TChampMemoire M) {
    AvecChampNom = true;
    ChampNom = M;
    return *this;
  }
  TDeclarationTable& Version(Cardinal V1, Cardinal V2, Cardinal V3, Cardinal V4) {
    AvecVersion = true;
    VersionTable[0] = V1, VersionTable[1] = V2, VersionTable[2] = V3, VersionTable[3] = V4;
    return *this;
  }
  // The next key (2, 3 ...).
  TCleDeclaree& Cle(bool Unique);
  // A checker of a reference field (the returned rule takes more words,
  // valid until the next checker is declared).
  TVerificationDeclaree& Verifier(TChampMemoire M, std::string Table, std::string Message,
                                  TypeCorrectionReference Correction = TypeCorrectionReference::Effacer);
  // A checker of the whole article, in its place among the others: Controle
  // gives the report's text (empty: the article passes). There is nothing
  // to correct: the correction writes the article back unchanged.
  TVerificationDeclaree& VerifierArticle(std::string Libelle,
                                         std::function<std::string(TNetXi& Table, const void* Article)> Controle);

  // The layout read by that class (the current one when none names it).
  const TDispositionStockee& DispositionDeClasse(TClass Classe) const;
  // The faults of the declaration, one text each ("<table> <layout>: ..."):
  // a field outside its record, two fields overlapping, a layout not
  // reaching its declared size, a key field outside the memory record, a
  // reference without table, a copy of a field the layout does not read,
  // an absent field the layout stores. Empty when sound.
  std::vector<std::string> Controler() const;
};

// Every declaration made, in the order made (the self-check walks them).
const std::vector<const TDeclarationTable*>& DeclarationsInscrites();
void InscrireDeclaration(const TDeclarationTable* Declaration);

}  // namespace grd
