// The frame of the entity tables: one class template that makes a table of
// a declaration (engine/DeclarationTable.h), so that a table is its memory
// record, its declaration and its own irregular logic.
//
//   class TNetPays : public TNetTableEntite<TNetPays, TypePays> {
//     GRD_CLASSE_EN_LIGNE(TNetPays, TBasePays)   // TBasePays: the template, aliased
//    public:
//     using TBasePays::TBasePays;
//     static const TDeclarationTable& Declaration();
//   };
//
// From the declaration the frame gives: the stored size and record flags
// (raw or field by field, managed texts), the stored fields of the layout
// that the table's class reads (a reader of an older layout is a class
// derived from the table, named in its layout), the store with key 1 (the
// unique Ident) and the declared keys, the choice of the reader class from a
// base's stored version, and the open routine that registers the table with
// the handle of its base index. The built-in articles a table lists
// (ArticlesIntegres) are created through the article gateway when missing.
//
// Per-base handles: each table class keeps one handle per base index 0 to 3
// (Courants); a base of another index cannot open an entity table (an
// error, never a write past the array). The unit routines (find by Ident,
// read, walk, count, cursor save and restore) work on the handle of the
// current base index (IndexBaseCourante).
//
// Walks (Parcourir): the next article is noted before each callback, so the
// callback may change, move or delete the current article and the walk goes
// on with the noted one; when the callback deletes that noted next article,
// the walk ends there. The cursor is restored after the walk.
//
// Threads: the GUI thread only.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/AccesXi.h"
#include "engine/CommandesModification.h"
#include "engine/DeclarationTable.h"
#include "engine/PasserelleArticles.h"
#include "engine/RegistreTablesBase.h"
#include "engine/TablesEntite.h"
#include "engine/VerificationArticles.h"
#include "values/PortsApplication.h"
#include "values/UtilitaireChaine.h"

namespace grd {

// The checker of a declared reference: a Numero that no article of the
// referenced table holds is reported with the declared message ("<message>
// (Table <class> ArticleNumero <n>)") and, when correcting, the reference
// is cleared, the article deleted, or nothing is done, as declared. A
// referenced table the base lacks checks nothing.
class TVerificationReferenceDeclaree : public TVerificationArticleCorrectionModification {
  GRD_CLASSE(TVerificationReferenceDeclaree, TVerificationArticleCorrectionModification)
 public:
  explicit TVerificationReferenceDeclaree(const TVerificationDeclaree& LaRegle) : Regle(LaRegle) {}
  IPtr<IResultat> Controler(TOptionsVerificationArticle* Options) override;
  IPtr<IResultat> Corriger(TOptionsVerificationArticle* Options) override;
  void CorrigerArticle(void* Copie) override;

 private:
  TVerificationDeclaree Regle;
};

// An article of a given base: what the comparison of two bases and the
// search of an equivalent article take (as the const void* of
// ComparerArticles and ChercherArticleEquivalent).
struct TArticleDansBase {
  const void* Article = nullptr;  // a memory record
  IPortBase* Base = nullptr;
};
inline void ArticleDansBase(const void* Article, IPortBase* Base, TArticleDansBase& Paire) {
  Paire.Article = Article;
  Paire.Base = Base;
}

// Base indexes an entity table serves: 0 (the base shared with the server)
// to 3.
inline constexpr Integer NombreBasesEntite = 4;

// The index of Base for an entity table; raises EExceptionNet "Index de
// base %d hors des bases des tables (0 à 3)" for another one.
Integer IndexBaseEntite(IPortBase* Base);
Integer IndexBaseEntite(Integer Index);
// True for a teacher-side base (its file format says so).
bool EstBaseEnseignant(IPortBase* Base);

// A reader of an older layout that has no logic of its own: the table's
// class under the name its layout gives (.Avant(..., &Lecteur::ClasseStatique)),
// which reads that layout; one line per older layout.
#define GRD_LECTEUR_ANCIEN(Lecteur, Table) \
  class Lecteur : public Table {            \
    GRD_CLASSE_EN_LIGNE(Lecteur, Table)     \
   public:                                  \
    using Table::Table;                     \
  }

// ---- A simple table in a few lines
//
//   GRD_TABLE_ENTITE(TNetPays, TypePays);              // in the header
//   GRD_LECTEUR_ANCIEN(TNetPaysAvant11_0_0, TNetPays);
//
//   GRD_DECLARER_TABLE(TNetPays, "PAYS", ".PAY") {     // in the source; T is
//     D.Courante().Champ(GRD_CHAMP(T, Ident)) ...;     // the memory record
//   }

// The class of a table with no logic of its own: the frame over its memory
// record, and its declaration (GRD_DECLARER_TABLE).
#define GRD_TABLE_ENTITE(Table, Record)                          \
  class Table;                                                   \
  class Table : public ::grd::TNetTableEntite<Table, Record> {   \
    using TCadre = ::grd::TNetTableEntite<Table, Record>;        \
    GRD_CLASSE_EN_LIGNE(Table, TCadre)                           \
   public:                                                       \
    using TCadre::TCadre;                                        \
    static const ::grd::TDeclarationTable& Declaration();        \
  }

// The declaration of TTable, made once by Remplir and listed for the
// self-check.
template <class TTable>
const TDeclarationTable& DeclarationUnique(const char* Nom, const char* Extension,
                                           void (*Remplir)(TDeclarationTable&)) {
  static const TDeclarationTable D = [&] {
    TDeclarationTable L(Nom, Extension, sizeof(typename TTable::Type));
    Remplir(L);
    return L;
  }();
  // Listed once, on first use: the routines ask a table for its
  // declaration on every lookup, and the list is searched linearly.
  static const bool Inscrite = (InscrireDeclaration(&D), true);
  (void)Inscrite;
  return D;
}

// Table::Declaration(), its layouts, keys and checkers given by the block
// that follows the macro, which fills D (the memory record is T).
#define GRD_DECLARER_TABLE(Table, Nom, Extension)                                    \
  template <class T = Table::Type>                                                   \
  static void Declarer##Table(::grd::TDeclarationTable& D);                          \
  const ::grd::TDeclarationTable& Table::Declaration() {                             \
    return ::grd::DeclarationUnique<Table>(Nom, Extension, &Declarer##Table<>);      \
  }                                                                                  \
  template <class T>                                                                 \
  static void Declarer##Table(::grd::TDeclarationTable& D)

// The table's class and the reader class of each older layout its
// declaration names, known by name (a file or a peer may name a reader).
void InscrireClassesTable(TClass Table, const TDeclarationTable& Declaration);

// Registers an entity table for the whole program, once, from its unit's
// module initialisation: its declaration made (and listed for the
// self-check), its open routine under its class name (the program's base
// makes it through that name), its class and its readers known by name.
template <class T>
void InscrireTable() {
  const TDeclarationTable& D = T::Declaration();
  EnregistrerClasseTable<T>();
  InscrireClassesTable(T::ClasseStatique(), D);
}

// ---- Articles a teacher-side file marks as deleted on the teacher's side
//
// The reader of such a file notes the Numero of each marked article, per
// base and table name; the merge of the file later deletes the local
// equivalent of each (SupprimerArticlesMemorises) and forgets them.
void MemoriserArticleLu(IPortBase* Base, const std::string& Table, Cardinal Numero);
std::vector<Cardinal> ArticlesLusMemorises(IPortBase* Base, const std::string& Table);
void OublierArticlesLus(IPortBase* Base);
// ---- Articles a teacher-side file marks as changed on the teacher's side
//
// The reader of such a file notes each marked article that came from the
// school's base the file was made from (its Ident not above that base's
// counter for the table, CompteurIdentOrigine), per base and table name,
// in the order read; the merge of the file reads them.
void MemoriserArticleModifie(IPortBase* Base, const std::string& Table, Cardinal Numero, Cardinal Ident);
std::vector<Cardinal> ArticlesModifiesMemorises(IPortBase* Base, const std::string& Table);
void OublierArticlesModifies(IPortBase* Base);
// The last Ident the school's base had given in a table when the
// teacher-side base was made from it: set at start-up by the base's
// parameters; 0 until then and in a school's base.
using TCompteurIdentOrigine = std::function<Cardinal(IPortBase* Base, const std::string& Table)>;
void DefinirCompteurIdentOrigine(TCompteurIdentOrigine Compteur);
Cardinal CompteurIdentOrigine(IPortBase* Base, const std::string& Table);

// For each article of Source's base noted under Source's name (in the order
// read), Destination's SupprimerArticleImporte with that article (a
// TArticleDansBase: the memory record and the teacher-side base); the
// answers gathered (null when all went well). The notes of that table are
// then forgotten.
IPtr<IResultat> SupprimerArticlesMemorises(TNetXi& Source, TNetXiGrd& Destination);

// The Numero, in base Ici, of the article equivalent to article NumeroAutre
// of the table named Table in base Autre: through the table's own
// ChercherArticleEquivalent, then (the table answering no search or no
// equivalent) by the same Ident. 0 when none or when either base lacks the
// table; a table not built yet (a stand-in) holds Idents as Numeros, so the
// value is kept.
Cardinal NumeroEquivalentDansBase(IPortBase* Ici, IPortBase* Autre, const std::string& Table, Cardinal NumeroAutre);
// An article being converted from an older layout that a unique declared
// key refuses because another article holds the same key (typically a
// label cut to a smaller capacity): the first text part of the refusing
// key takes the suffix " (2)", else " (3)" ... (the text cut so that the
// suffix fits its capacity) until every unique key of X accepts the
// article. True with Rapport ("libellé « A » déjà présent, renommé
// « A (2) »"); False with the article unchanged when its Ident is taken, no
// unique declared key refuses it, or the refusing key has no text part.
bool SuffixerLibelleEnDouble(TPoigneeXi X, const TDeclarationTable& Declaration, void* Article, std::string& Rapport);

// The pair (table, teacher-side Ident -> Numero) recorded in the translator
// (none: nothing); the error result of an import that failed.
void NoterTraductionImport(TTranslateurCle* Traducteur, const std::string& Table, Cardinal Ident, Cardinal Numero);
IPtr<IResultat> ErreurImport(const char* Message);

template <class TTable, class TRecord>
class TNetTableEntite : public TNetXiGrd {
 public:
  using Type = TRecord;
  using TNetXiGrd::TNetXiGrd;

  // ---- Per-base handles

  static inline std::array<grd::Xi<TRecord>, NombreBasesEntite> Courants{};

  static const TDeclarationTable& Decl() { return TTable::Declaration(); }

  // ---- Opening

  // The class that reads this table in a base of that stored version: the
  // reader of the oldest layout whose version bound lies above it, else the
  // table's own class.
  // In a teacher-side base (Enseignant), the teacher-side reader of that
  // version when the table has one.
  static TClass ClasseLectureDe(const TypeVersion& Version, bool Enseignant = false) {
    const TDispositionStockee* Choix = nullptr;
    for (const bool Cote : {true, false}) {
      if (Cote && !Enseignant) continue;
      for (const TDispositionStockee& D : Decl().Dispositions) {
        if (D.Avant.EstCourante() || D.Enseignant != Cote || !D.Avant.Couvre(Version)) continue;
        const TVersionAvant& a = D.Avant;
        if (!Choix || std::tie(a.V1, a.V2, a.V3) < std::tie(Choix->Avant.V1, Choix->Avant.V2, Choix->Avant.V3))
          Choix = &D;
      }
      if (Choix) break;
    }
    return Choix ? Choix->Classe() : TTable::ClasseStatique();
  }
  TClass ClasseLecture(IPortBase* Base, const TypeVersion& Version) override {
    return ClasseLectureDe(Version, EstBaseEnseignant(Base));
  }

  // The table of Base (stored version Version), made by its reader class
  // with the handle of the base's index, registered under the declared name.
  // Cellule: another handle cell than the base index's (a base that keeps
  // its own, outside the unit routines).
  static TTable* Ouvrir(IPortBase* Base, const TypeVersion& Version, std::string NomFichier = {},
                        TPoigneeXi* Cellule = nullptr) {
    if (!Cellule) Cellule = &Courants[static_cast<std::size_t>(IndexBaseEntite(Base))];
    const auto* Classe = static_cast<const TClasseNetXi*>(ClasseLectureDe(Version, EstBaseEnseignant(Base)));
    TNetXi* T = Classe->Create(Base, std::move(NomFichier), Decl().Nom, Cellule);
    const TDeclarationTable& D = Decl();
    if (T && D.AvecVersion)
      T->DefinirVersion(D.VersionTable[0], D.VersionTable[1], D.VersionTable[2], D.VersionTable[3]);
    return dynamic_cast<TTable*>(T);
  }

  // ---- Table operations from the declaration

  void DefinirFormatArticle(TypeFormatArticle& D) override {
    TNetXiGrd::DefinirFormatArticle(D);
    const TDispositionStockee& L = Decl().DispositionDeClasse(ClassType());
    DefinirTailleArticleStocke(D, L.TailleStockee());
    D.Brut = L.Brut() ? 1 : 0;
    D.StockeGere = L.Brut() ? 0 : 1;
    D.MemoireGeree = std::is_trivially_copyable_v<TRecord> ? 0 : 1;
  }

  // The inherited reset, then the declared checkers in their order.
  void Initialiser() override {
    TNetXiGrd::Initialiser();
    for (const TVerificationDeclaree& V : Decl().Verifications)
      AjouterVerification(grd::Creer<TVerificationReferenceDeclaree>(V));
  }

  Integer CreerXi() override {
    if (const Integer r = TNetXiGrd::CreerXi()) return r;
    const TDeclarationTable& D = Decl();
    grd::Xi<TRecord> T = CreerTableXi<TRecord>(static_cast<Integer>(1 + D.Cles.size()));
    auto* Debut = reinterpret_cast<Byte*>(T.Courant());
    XiDeclarerCle(T, 1, 1, true);
    XiDeclarerChampCle(T, 1, 1, Debut, 4, ComparerCardinal);
    Integer Numero = 2;
    for (const TCleDeclaree& C : D.Cles) {
      XiDeclarerCle(T, Numero, static_cast<Integer>(C.Parties.size()), C.Unique);
      Integer Champ = 1;
      for (const auto& P : C.Parties) XiDeclarerChampCle(T, Numero, Champ++, Debut + P.Decalage, P.Parametre, P.Routine);
      ++Numero;
    }
    *GetAdresseXi() = T;
    return 0;
  }

  // The built-in articles the table lists, each created through the article
  // gateway when it is missing: by default when its unique key 2 finds
  // nothing; a table may say how a built-in article is found
  // (ArticleIntegrePresent(Handle, Article)) and that its built-in articles
  // go only into an empty table (IntegresSeulementSiVide).
  void CreerArticlesParDefaut() override {
    if constexpr (requires(std::vector<TRecord>& L) { TTable::ArticlesIntegres(L); }) {
      grd::Xi<TRecord> X = Handle();
      if (!X) return;
      if constexpr (requires { TTable::IntegresSeulementSiVide; }) {
        if (TTable::IntegresSeulementSiVide && XiNombreArticles(X) > 0) return;
      }
      std::vector<TRecord> Liste;
      TTable::ArticlesIntegres(Liste);
      for (TRecord& A : Liste) {
        bool Present;
        if constexpr (requires(const TRecord& R) { TTable::ArticleIntegrePresent(X, R); })
          Present = TTable::ArticleIntegrePresent(X, A);
        else
          Present = XiTrouverNumero(X, 2, &A) != 0;
        if (Present) continue;
        PasserelleArticles().Creer(*this, &A);
      }
    }
  }

  // Lookup by text: the first article at or after Cherche in key Cle whose
  // text (Texte(record) -> string) equals Cherche's after trimming, ignoring
  // case and accents; its Numero, 0 when none. The key's order tells
  // accents apart after the letters ("EDUCATION" < "Éducation"), so the
  // article just before that place is tried too. The cursor is not moved.
  template <class F>
  static Cardinal ChercherParTexteDans(grd::Xi<TRecord> X, Integer Cle, const TRecord& Cherche, F&& Texte) {
    if (!X) return 0;
    TIterateurXi It;
    XiIterateurDepuis(It, X, Cle, &Cherche);
    TRecord Trouve;
    Cardinal Position = XiNombreArticles(X) + 1;
    if (XiIterateurSuivant(It, &Trouve)) {
      if (!TUtilitaireChaine::ChainesDifferentes(Texte(Trouve), Texte(Cherche))) return It.Article;
      Position = XiPositionDeNumero(X, It.Article, Cle);
    }
    if (Position > 1) {
      const Cardinal Avant = XiLireALaPosition(X, Cle, Position - 1, &Trouve);
      if (Avant && !TUtilitaireChaine::ChainesDifferentes(Texte(Trouve), Texte(Cherche))) return Avant;
    }
    return 0;
  }
  template <class F>
  static Cardinal ChercherParTexte(Integer Cle, const TRecord& Cherche, F&& Texte) {
    return ChercherParTexteDans(Courant(), Cle, Cherche, std::forward<F>(Texte));
  }

  // A teacher-side article matched by its text in key Cle (as
  // ChercherParTexteDans), never created; the pair recorded in the
  // translator when found. Any exception other than EResultat becomes the
  // error result.
  template <class F>
  void ImporterParTexte(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                        const void* Enregistrement, Integer Cle, F&& Texte) {
    Resultat = nullptr;
    try {
      const auto& Source = *static_cast<const TRecord*>(Enregistrement);
      const Cardinal Trouve = ChercherParTexteDans(Handle(), Cle, Source, Texte);
      if (!Trouve) return;
      NoterTraductionImport(Traducteur, GetNom(), Source.Ident, Trouve);
      Numero = Trouve;
    } catch (EResultat&) {
      throw;
    } catch (std::exception& e) {
      Resultat = ErreurImport(e.what());
    }
  }

  // The declared conversion, then each field the layout read does not
  // store set to the memory record's default.
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override {
    IPtr<IResultat> Resultat = TNetXiGrd::ConvertirArticleLu(Stocke, Memoire, GenreModif);
    if (GenreModif == GM_Suppression) return Resultat;
    const std::vector<TChampMemoire>& Absents = Decl().DispositionDeClasse(ClassType()).Absents;
    if (Absents.empty()) return Resultat;
    static const TRecord Defaut{};
    for (const TChampMemoire& A : Absents) {
      if (A.Genre == TypeGenreChampStocke::Chaine)
        *reinterpret_cast<std::string*>(static_cast<Byte*>(Memoire) + A.Decalage) =
            *reinterpret_cast<const std::string*>(reinterpret_cast<const Byte*>(&Defaut) + A.Decalage);
      else
        std::memcpy(static_cast<Byte*>(Memoire) + A.Decalage, reinterpret_cast<const Byte*>(&Defaut) + A.Decalage,
                    A.Taille);
    }
    return Resultat;
  }

  // The declared mark of an article changed on the teacher's side noted
  // (a teacher-side base only).
  IPtr<IResultat> ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) override {
    IPtr<IResultat> Resultat = TNetXiGrd::ApresLectureArticle(Stocke, Numero, Memoire);
    const Integer Marque = Decl().DispositionDeClasse(ClassType()).MarqueModifieEnseignant;
    if (Marque >= 0 && static_cast<const Byte*>(Stocke)[Marque] && EstBaseEnseignant(GetBase()))
      MemoriserArticleModifie(GetBase(), GetNom(), Numero, static_cast<const TRecord*>(Memoire)->Ident);
    return Resultat;
  }

  // An article read in an older layout and refused by a unique key is
  // kept under a suffixed label (SuffixerLibelleEnDouble), never dropped
  // with everything that refers to it; the current layout refuses it.
  bool RenommerArticleRefuse(void* Article, std::string& Rapport) override {
    if (Decl().DispositionDeClasse(ClassType()).Avant.EstCourante()) return false;
    return SuffixerLibelleEnDouble(Xi(), Decl(), Article, Rapport);
  }

  // The declared name field's text (Nommee); empty when absent.
  std::string NomArticle(Cardinal Numero) override {
    const TDeclarationTable& D = Decl();
    TRecord A;
    if (!D.AvecChampNom || !Numero || !XiLireArticle(Handle(), Numero, &A)) return {};
    const Byte* Champ = reinterpret_cast<const Byte*>(&A) + D.ChampNom.Decalage;
    if (D.ChampNom.Genre == TypeGenreChampStocke::Chaine) return *reinterpret_cast<const std::string*>(Champ);
    if (D.ChampNom.Genre == TypeGenreChampStocke::ChaineCourte)
      return ChaineCourteVersChaine(Champ, static_cast<Integer>(D.ChampNom.Capacite));
    return {};
  }

  grd::Xi<TRecord> Handle() const { return *static_cast<grd::Xi<TRecord>*>(GetAdresseXi()); }

  // The Ident the reference field M holds in Stocke, a stored record of the
  // layout this class reads (0 when that layout does not store M): for the
  // logic that needs the stored value itself, not the Numero it gives.
  Cardinal IdentStocke(const void* Stocke, TChampMemoire M) const {
    for (const auto& C : Decl().DispositionDeClasse(ClassType()).Champs)
      if (C.Stocke.Genre == TypeGenreChampStocke::Reference && C.Stocke.DecalageMemoire == M.Decalage) {
        Cardinal Ident = 0;
        std::memcpy(&Ident, static_cast<const Byte*>(Stocke) + C.Stocke.DecalageStocke, sizeof Ident);
        return Ident;
      }
    return 0;
  }

  // ---- Unit routines (on the base at IndexBaseCourante)

  static grd::Xi<TRecord> Courant() { return Courants[static_cast<std::size_t>(IndexBaseEntite(IndexBaseCourante()))]; }
  static grd::Xi<TRecord> CourantDansBase(Integer Index) {
    return Courants[static_cast<std::size_t>(IndexBaseEntite(Index))];
  }
  // 0: the Numero of no article.
  static Cardinal Vide() { return 0; }

  static void SauverPointeur() { XiEmpilerCourant(Courant()); }
  // The saved article current again, its record reloaded; False when
  // nothing was saved or that article is gone (then none is current).
  static bool RestaurerPointeur() { return XiDepilerCourant(Courant()); }

  // Saves the cursor and restores it on leaving the scope, also when an
  // exception passes.
  class TCurseurGarde {
   public:
    TCurseurGarde() { SauverPointeur(); }
    ~TCurseurGarde() { RestaurerPointeur(); }
    TCurseurGarde(const TCurseurGarde&) = delete;
    TCurseurGarde& operator=(const TCurseurGarde&) = delete;
  };

  // Positions the cursor on the article of that Ident; True when found.
  static bool ChercherParIdent(Cardinal Ident) {
    grd::Xi<TRecord> X = Courant();
    if (!X) return false;
    X->Ident = Ident;
    XiChercher(X, 1);
    return StatutXi == 1;
  }
  // A copy of the article; False (record emptied) when absent.
  static bool Lire(Cardinal Numero, TRecord& Article) { return XiLireArticle(Courant(), Numero, &Article); }
  static bool LireDansBase(Integer Index, Cardinal Numero, TRecord& Article) {
    return XiLireArticle(CourantDansBase(Index), Numero, &Article);
  }
  static bool Existe(Cardinal Numero) { return XiArticleExiste(Courant(), Numero); }
  static Integer Nombre() { return static_cast<Integer>(XiNombreArticles(Courant())); }

  // Calls Rappel() -> bool with each article current, in the order of key
  // Cle (0: creation order); with Groupe, only the articles whose first
  // NombreChamps fields of key Cle equal Groupe's, starting from Groupe's
  // key values (Groupe holds the lowest values in its other key fields).
  // True stops the walk; the last callback result (False when nothing was
  // visited).
  template <class F>
  static bool Parcourir(F&& Rappel, Integer Cle = 0, const TRecord* Groupe = nullptr, Integer NombreChamps = 0) {
    grd::Xi<TRecord> X = Courant();
    if (!X) return false;
    TCurseurGarde Garde;
    if (Groupe) {
      *X = *Groupe;
      XiChercher(X, Cle);
    } else {
      XiPremier(X, Cle);
    }
    bool Resultat = false;
    while (!Resultat && StatutXi > 0 && (!Groupe || MemeGroupe(*X, *Groupe, Cle, NombreChamps))) {
      const Cardinal Present = XiNumeroCourant(X);
      const Cardinal Suivant = XiNumeroALaPosition(X, XiPositionDeNumero(X, Present, Cle) + 1, Cle);
      Resultat = Rappel();
      if (!Suivant || !XiAllerANumero(X, Suivant)) break;
    }
    return Resultat;
  }

 private:
  static bool MemeGroupe(const TRecord& A, const TRecord& G, Integer Cle, Integer NombreChamps) {
    if (Cle < 2) return true;
    const TCleDeclaree& C = Decl().Cles[static_cast<std::size_t>(Cle - 2)];
    const auto* a = reinterpret_cast<const Byte*>(&A);
    const auto* g = reinterpret_cast<const Byte*>(&G);
    for (Integer i = 0; i < NombreChamps && i < static_cast<Integer>(C.Parties.size()); ++i) {
      const auto& P = C.Parties[static_cast<std::size_t>(i)];
      if (P.Routine(a + P.Decalage, g + P.Decalage, P.Parametre) != 0) return false;
    }
    return true;
  }

 protected:
  // The fields of the layout that this class reads, references bound to
  // their tables by name in the same base.
  void DeclarerChampsStockes() override {
    ViderChampsStockes();
    for (const auto& C : Decl().DispositionDeClasse(ClassType()).Champs) {
      TChampStocke S = C.Stocke;
      if (S.Genre == TypeGenreChampStocke::Reference) {
        std::string Nom = C.TableReferencee;
        S.Table = [Nom](TNetXi& Source) { return TableNetXiDeNom(Source.GetBase(), Nom); };
        S.NomTable = C.TableReferencee;
        if (S.AvecSelecteur) {
          std::string Autre = C.TableReferenceeSiNul;
          S.TableSiNul = [Autre](TNetXi& Source) { return TableNetXiDeNom(Source.GetBase(), Autre); };
          S.NomTableSiNul = C.TableReferenceeSiNul;
        }
      }
      DeclarerChamp(std::move(S));
    }
  }
};

}  // namespace grd
