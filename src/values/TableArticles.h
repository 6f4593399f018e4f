// A small in-memory table written once and stamped per record type T: it
// keeps articles (objects each holding one value of T), lets any number of
// collections watch every addition, change and removal (lists, sets and
// sorted indexes, each a hook on the table) and offers sorted lookups
// through its indexes. It lives in memory only and is never saved.
//
// Articles come from a block allocator owned by the table (50 in the first
// block). A given-back article runs Nettoyer, then releases what its value
// holds; its memory stays with the allocator for the next article.
//
// Collections register themselves in their table when created, in that order,
// and are freed by the table (the last registered first). Each hook is asked
// before a change and told after it; the first refusal stops the change and
// no later collection sees it. Every collection array grows 0, 10, 16, 25, 38
// ... (length + length div 2 + 1).
//
// Order. Articles with equal keys in an index follow the order in which they
// were added, so that lookups do not depend on where the allocator placed
// them. Sets of articles (and so the walks) are ordered by address: finding
// an article there never reads it, so a removed article is simply absent.
//
// Threads: not synchronised; a table belongs to one thread.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/AllocateurParBloc.h"
#include "platform/Objet.h"

namespace grd {

template <class T, class A>
class Table;

// The base of every article. An article class that owns more than its value
// (an object, a handle) overrides Nettoyer, which runs when the article is
// given back. Articles are built and destroyed by their table only.
class TArticle_ {
 public:
  virtual void Nettoyer() {}
  // The rank of the article's addition in its table (1 for the first).
  UInt64 GetNumero() const { return Numero; }

 private:
  template <class, class>
  friend class Table;
  UInt64 Numero = 0;
};

template <class T>
class TArticle : public TArticle_ {
 public:
  T Valeur{};
  // Copies a value into the article.
  virtual void Assigner(const T& Nouvelle) { Valeur = Nouvelle; }
};

// True when the article class A replaces Nettoyer by its own.
template <class A>
inline constexpr bool NettoyageRedefini = !std::is_same_v<decltype(&A::Nettoyer), void (TArticle_::*)()>;

template <class T, class A = TArticle<T>>
class Table : public TObject {
  GRD_CLASSE_EN_LIGNE(Table, TObject)
  static_assert(std::is_base_of_v<TArticle<T>, A>);

 public:
  using TValeur = T;
  using TArticleTable = A;
  // <0, 0, >0 as a is before, equal to or after b.
  using TComparaison = int (*)(const T& a, const T& b);
  using TComparaisonMethode = std::function<int(const T& a, const T& b)>;
  using TFiltre = std::function<bool(const T& Valeur)>;

  class TIndex;
  class TEnsembleArticlesCrees;

  // ---- Hooks

  class THook : public TObject {
    GRD_CLASSE_EN_LIGNE(THook, TObject)
   public:
    bool Actif = false;   // an inactive hook is skipped
    Integer Differe = 0;  // Liberer frees the hook only when it falls below 0

    virtual bool AvantAjout(const T& /*Valeur*/, A* /*Article*/) { return true; }
    virtual void ApresAjout(A* /*Article*/) {}
    virtual bool AvantModification(A* /*Article*/, const T& /*NouvelleValeur*/) { return true; }
    virtual void ApresModification(A* /*Article*/) {}
    virtual bool AvantSuppression(A* /*Article*/) { return true; }
    virtual void ApresSuppression(A* /*Article*/) {}
    // Frees the hook, unless a deferral is pending (Differe, decremented here).
    virtual void Liberer() {
      if (--Differe < 0) Free();
    }
    virtual void Vider() { Effacer(); }
    virtual void Effacer() {}
    // Deactivating calls Effacer.
    virtual void SetActif(bool Valeur) {
      Actif = Valeur;
      if (!Valeur) Effacer();
    }
  };

  // A hook holding an array of articles; registered in its table while it
  // lives.
  class TCollectionArticles : public THook {
    GRD_CLASSE_EN_LIGNE(TCollectionArticles, THook)
   public:
    explicit TCollectionArticles(Table* LaTable) : LaTable(LaTable) {
      if (LaTable) LaTable->Inscrire(this);
      this->Actif = true;
    }
    ~TCollectionArticles() override {
      if (LaTable) LaTable->Desinscrire(this);
    }
    TCollectionArticles(const TCollectionArticles&) = delete;
    TCollectionArticles& operator=(const TCollectionArticles&) = delete;

    void Effacer() override { Nombre = 0; }

    Integer GetNombre() const { return Nombre; }
    A* Article(Integer Position) const { return Articles[static_cast<std::size_t>(Position)]; }
    // The length of the array (articles held and room for more).
    Integer Capacite() const { return static_cast<Integer>(Articles.size()); }
    Table* GetTable() const { return LaTable; }

    // Puts Article at Position (0 .. Nombre), moving the later ones up.
    void Inserer(A* Article, Integer Position) {
      if (static_cast<std::size_t>(Nombre) == Articles.size()) {
        std::size_t n = Articles.size();
        Articles.resize(n == 0 ? 10 : n + n / 2 + 1);
      }
      auto Debut = Articles.begin();
      std::move_backward(Debut + Position, Debut + Nombre, Debut + Nombre + 1);
      Articles[static_cast<std::size_t>(Position)] = Article;
      ++Nombre;
    }
    // Moves the article at De so that it ends at Vers (a position counted
    // once it has left De).
    void Deplacer(A* Article, Integer De, Integer Vers) {
      auto Debut = Articles.begin();
      if (De < Vers)
        std::move(Debut + De + 1, Debut + Vers + 1, Debut + De);
      else if (Vers < De)
        std::move_backward(Debut + Vers, Debut + De, Debut + De + 1);
      Articles[static_cast<std::size_t>(Vers)] = Article;
    }
    void SupprimerA(Integer Position) {
      auto Debut = Articles.begin();
      std::move(Debut + Position + 1, Debut + Nombre, Debut + Position);
      --Nombre;
    }
    // The exact position of an article, found by binary search over Comparer
    // then the order of addition; without a comparison (nullptr), by address
    // alone, without reading the article. -(insertion place + 1) when absent.
    template <class Cmp>
    Integer ChercherArticle(A* Article, Cmp&& Comparer) const {
      Integer lo = 0, hi = Nombre;
      while (lo < hi) {
        Integer mid = (lo + hi) / 2;
        A* m = Articles[static_cast<std::size_t>(mid)];
        if (m == Article) return mid;
        bool Avant;
        if constexpr (std::is_null_pointer_v<std::remove_cvref_t<Cmp>>) {
          Avant = std::less<const A*>()(m, Article);
        } else {
          int c = Comparer(m->Valeur, Article->Valeur);
          Avant = c < 0 || (c == 0 && Precede(m, Article));
        }
        if (Avant)
          lo = mid + 1;
        else
          hi = mid;
      }
      return lo < Nombre && Articles[static_cast<std::size_t>(lo)] == Article ? lo : -(lo + 1);
    }

   protected:
    friend class Table;
    std::vector<A*> Articles;
    Integer Nombre = 0;
    Table* LaTable = nullptr;  // weak; null once the table has let it go
  };

  // Articles in the order they were put in.
  class TListeArticles : public TCollectionArticles {
    GRD_CLASSE_EN_LIGNE(TListeArticles, TCollectionArticles)
   public:
    using TCollectionArticles::TCollectionArticles;

    // Linear search; -1 when absent.
    virtual Integer Position(A* Article) const {
      for (Integer i = 0; i < this->Nombre; ++i)
        if (this->Articles[static_cast<std::size_t>(i)] == Article) return i;
      return -1;
    }
    // Removes every occurrence (from the end); true when one was there.
    virtual bool Retirer(A* Article) {
      bool Retire = false;
      for (Integer i = this->Nombre - 1; i >= 0; --i)
        if (this->Articles[static_cast<std::size_t>(i)] == Article) {
          this->SupprimerA(i);
          Retire = true;
        }
      return Retire;
    }
    // Appends.
    virtual bool Ajouter(A* Article) {
      this->Inserer(Article, this->Nombre);
      return true;
    }
    virtual bool Contient(A* Article) const { return Position(Article) >= 0; }

    void ApresSuppression(A* Article) override { Retirer(Article); }
  };

  // A set of articles, each at most once, by address.
  class TEnsembleArticles : public TListeArticles {
    GRD_CLASSE_EN_LIGNE(TEnsembleArticles, TListeArticles)
   public:
    using TListeArticles::TListeArticles;

    Integer Position(A* Article) const override {
      if (!Article) return -1;
      Integer p = this->ChercherArticle(Article, nullptr);
      return p >= 0 ? p : -1;
    }
    bool Retirer(A* Article) override {
      Integer p = Position(Article);
      if (p < 0) return false;
      this->SupprimerA(p);
      return true;
    }
    // Refuses nil and an article already present.
    bool Ajouter(A* Article) override {
      if (!Article) return false;
      Integer p = this->ChercherArticle(Article, nullptr);
      if (p >= 0) return false;
      this->Inserer(Article, -(p + 1));
      return true;
    }
    bool Contient(A* Article) const override { return Position(Article) >= 0; }
  };

  // Every article of the table: the table's first collection.
  class TEnsembleArticlesCrees : public TEnsembleArticles {
    GRD_CLASSE_EN_LIGNE(TEnsembleArticlesCrees, TEnsembleArticles)
   public:
    using TEnsembleArticles::TEnsembleArticles;
    void ApresAjout(A* Article) override { this->Ajouter(Article); }
    // Only an article of this table may be removed.
    bool AvantSuppression(A* Article) override { return this->Contient(Article); }
  };

  // Articles sorted by a comparison of their values; equal values in the
  // order of addition. A filter may keep some values out.
  class TIndex : public TCollectionArticles {
    GRD_CLASSE_EN_LIGNE(TIndex, TCollectionArticles)
   public:
    TIndex(Table* LaTable, bool Unique, TComparaison Comparer, bool Descendant)
        : TCollectionArticles(LaTable), Unique(Unique), Descendant(Descendant), Comparer(Comparer) {}

    // The first article whose value compares equal to Valeur; nil when none.
    A* Trouver(const T& Valeur) const {
      Integer Position = 0;
      return Chercher(Valeur, nullptr, Position) ? this->Articles[static_cast<std::size_t>(Position)] : nullptr;
    }
    // The place of (Valeur, Article): after the equal values of articles
    // added before Article (with Article nil, the first equal value); true
    // when an equal value was met.
    bool Chercher(const T& Valeur, const A* Article, Integer& Position) const {
      Integer lo = 0, hi = this->Nombre;
      bool Egal = false;
      while (lo < hi) {
        Integer mid = (lo + hi) / 2;
        A* m = this->Articles[static_cast<std::size_t>(mid)];
        int c = Comparaison(m->Valeur, Valeur);
        if (c == 0) Egal = true;
        if (c < 0 || (c == 0 && Precede(m, Article)))
          lo = mid + 1;
        else
          hi = mid;
      }
      Position = lo;
      return Egal;
    }
    // True without a filter.
    bool Accepte(const T& Valeur) const { return !Filtre || Filtre(Valeur); }
    // The index's comparison: Comparer, else ComparerMethode (none: all
    // values equal), negated when Descendant.
    int Comparaison(const T& a, const T& b) const {
      int c = Comparer ? Comparer(a, b) : (ComparerMethode ? ComparerMethode(a, b) : 0);
      return Descendant ? -c : c;
    }

    bool GetUnique() const { return Unique; }
    bool GetDescendant() const { return Descendant; }
    // Setting the comparison or the filter of an index that holds articles
    // needs a rebuild: SetActif(false), then SetActif(true).
    void SetComparerMethode(TComparaisonMethode Methode) { ComparerMethode = std::move(Methode); }
    void SetFiltre(TFiltre LeFiltre) { Filtre = std::move(LeFiltre); }

    bool AvantAjout(const T& Valeur, A* Article) override {
      PositionAvant = -1;
      PositionApres = -1;
      if (Accepte(Valeur)) return !(Chercher(Valeur, Article, PositionApres) && Unique);
      return true;
    }
    bool AvantModification(A* Article, const T& NouvelleValeur) override {
      PositionAvant = Accepte(Article->Valeur) ? -2 : -1;
      PositionApres = Accepte(NouvelleValeur) ? -2 : -1;
      if (PositionAvant == PositionApres && (PositionAvant == -1 || Comparaison(Article->Valeur, NouvelleValeur) == 0)) {
        // Nothing moves.
        PositionAvant = PositionApres = -1;
        return true;
      }
      if (PositionAvant == -2) {
        PositionAvant = this->ChercherArticle(Article, [this](const T& a, const T& b) { return Comparaison(a, b); });
        if (PositionAvant < 0) PositionAvant = -1;
      }
      if (PositionApres == -2 && Chercher(NouvelleValeur, Article, PositionApres) && Unique) return false;
      if (PositionAvant >= 0 && PositionAvant < PositionApres) --PositionApres;
      return true;
    }
    bool AvantSuppression(A* Article) override {
      PositionAvant = -1;
      if (Accepte(Article->Valeur)) {
        PositionAvant = this->ChercherArticle(Article, [this](const T& a, const T& b) { return Comparaison(a, b); });
        if (PositionAvant < 0) PositionAvant = -1;
      }
      PositionApres = -1;
      return true;
    }
    void ApresAjout(A* Article) override { Appliquer(Article); }
    void ApresModification(A* Article) override { Appliquer(Article); }
    void ApresSuppression(A* Article) override { Appliquer(Article); }

    // Deactivating empties the index; activating rebuilds it from every
    // article of the table. Under Unique, equal values stop the rebuild: the
    // index then stays inactive and empty.
    void SetActif(bool Valeur) override {
      if (Valeur == this->Actif) return;
      this->Effacer();
      if (!Valeur) {
        this->Actif = false;
        return;
      }
      if (this->LaTable) {
        const TEnsembleArticlesCrees* Tous = this->LaTable->GetCrees();
        for (Integer i = 0; Tous && i < Tous->GetNombre(); ++i) {
          A* a = Tous->Article(i);
          if (!Accepte(a->Valeur)) continue;
          Integer Position = 0;
          if (Chercher(a->Valeur, a, Position) && Unique) {
            this->Effacer();
            return;
          }
          this->Inserer(a, Position);
        }
      }
      this->Actif = true;
    }

    Integer GetPositionAvant() const { return PositionAvant; }
    Integer GetPositionApres() const { return PositionApres; }

   private:
    void Appliquer(A* Article) {
      if (PositionAvant == PositionApres) return;
      if (PositionAvant == -1)
        this->Inserer(Article, PositionApres);
      else if (PositionApres == -1)
        this->SupprimerA(PositionAvant);
      else
        this->Deplacer(Article, PositionAvant, PositionApres);
    }

    bool Unique = false;
    bool Descendant = false;
    TComparaison Comparer = nullptr;
    TComparaisonMethode ComparerMethode;
    TFiltre Filtre;
    Integer PositionAvant = -1;
    Integer PositionApres = -1;
  };

  // A walk over every article, in address order.
  class TIterateur : public TObject {
    GRD_CLASSE_EN_LIGNE(TIterateur, TObject)
   public:
    explicit TIterateur(const TEnsembleArticlesCrees* Ensemble) : Ensemble(Ensemble) {}
    // Advances; false after the last article.
    bool Suivant() {
      if (!Ensemble || Position >= Ensemble->GetNombre()) return false;
      return ++Position < Ensemble->GetNombre();
    }
    A* Courant() const { return Ensemble->Article(Position); }

   private:
    const TEnsembleArticlesCrees* Ensemble = nullptr;
    Integer Position = -1;
  };

  // ---- The table

  // Given-back articles run their destructor when T holds anything to
  // release or when A overrides Nettoyer.
  Table()
      : Allocateur(Creer<TAllocateurRawObjects<A>>(50, NettoyageRedefini<A>)) {
    try {
      Crees = Creer<TEnsembleArticlesCrees>(this);
    } catch (...) {
      FreeAndNil(Allocateur);
      throw;
    }
  }
  ~Table() override { Detruire(); }
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  void BeforeDestruction() override {
    TObject::BeforeDestruction();
    Detruire();
  }

  // Frees the table, unless a deferral is pending (Differe, decremented here).
  void Liberer() {
    if (--Differe < 0) Free();
  }

  // A new active index, registered in the table. Create indexes while the
  // table is empty; an index that must take in existing articles is rebuilt
  // with SetActif (off, then on) once its comparison is set.
  TIndex* CreerIndex(bool Unique, TComparaison Comparer, bool Descendant) {
    return Creer<TIndex>(this, Unique, Comparer, Descendant);
  }

  // Adds an article holding Valeur; nil when a collection refuses.
  A* Ajouter(const T& Valeur) {
    A* Article = Allocateur->Allouer();
    Article->Numero = ++DernierNumero;
    for (std::size_t i = 0; i < Collections.size(); ++i) {
      THook* h = Collections[i];
      if (h->Actif && !h->AvantAjout(Valeur, Article)) {
        Rendre(Article);
        return nullptr;
      }
    }
    try {
      Article->Assigner(Valeur);
    } catch (...) {
      Rendre(Article);
      throw;
    }
    ++Nombre;
    for (std::size_t i = 0; i < Collections.size(); ++i)
      if (Collections[i]->Actif) Collections[i]->ApresAjout(Article);
    return Article;
  }

  // Changes an article's value; false, the article unchanged, when a
  // collection refuses.
  bool Modifier(A* Article, const T& NouvelleValeur) {
    for (std::size_t i = 0; i < Collections.size(); ++i) {
      THook* h = Collections[i];
      if (h->Actif && !h->AvantModification(Article, NouvelleValeur)) return false;
    }
    Article->Assigner(NouvelleValeur);
    for (std::size_t i = 0; i < Collections.size(); ++i)
      if (Collections[i]->Actif) Collections[i]->ApresModification(Article);
    return true;
  }

  // Removes an article of this table and gives it back; false, nothing
  // changed, when a collection refuses (an article of another table, or one
  // already removed, is refused by the set of articles).
  bool Supprimer(A* Article) {
    for (std::size_t i = 0; i < Collections.size(); ++i) {
      THook* h = Collections[i];
      if (h->Actif && !h->AvantSuppression(Article)) return false;
    }
    for (std::size_t i = 0; i < Collections.size(); ++i)
      if (Collections[i]->Actif) Collections[i]->ApresSuppression(Article);
    --Nombre;
    Rendre(Article);
    return true;
  }

  TIterateur CreerIterateur() const { return TIterateur(Crees); }

  // Empties every active collection and gives every article back.
  void Vider() {
    for (std::size_t i = 0; i < Collections.size(); ++i)
      if (Collections[i]->Actif) Collections[i]->Vider();
    RendreTout();
  }

  Integer GetNombre() const { return Nombre; }
  Integer GetNombreCollections() const { return static_cast<Integer>(Collections.size()); }
  THook* Collection(Integer Indice) const { return Collections[static_cast<std::size_t>(Indice)]; }
  const TEnsembleArticlesCrees* GetCrees() const { return Crees; }
  TEnsembleArticlesCrees* GetCrees() { return Crees; }
  const TAllocateurRawObjects<A>* GetAllocateur() const { return Allocateur; }
  bool GetAllocateurPartage() const { return AllocateurPartage; }

  Integer Differe = 0;  // Liberer frees the table only when it falls below 0

 private:
  // Articles with equal keys: the one added first comes first (a nil article
  // comes before all).
  static bool Precede(const TArticle_* a, const TArticle_* b) {
    if (!b) return false;
    if (!a) return true;
    return a->Numero < b->Numero || (a->Numero == b->Numero && std::less<const TArticle_*>()(a, b));
  }

  void Inscrire(THook* Hook) { Collections.push_back(Hook); }
  void Desinscrire(THook* Hook) {
    for (std::size_t i = Collections.size(); i-- > 0;)
      if (Collections[i] == Hook) {
        Collections.erase(Collections.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    if (Hook == Crees) Crees = nullptr;
  }

  void Rendre(A* Article) {
    Article->Nettoyer();
    Allocateur->Liberer(Article);
  }
  void RendreTout() {
    // Only an allocator that finalises knows its live articles; one that
    // does not has nothing to clean up (Nettoyer is not overridden).
    Allocateur->ParcourirInstances([](A* Article) { Article->Nettoyer(); });
    Allocateur->ToutLiberer();
    Nombre = 0;
  }

  void Detruire() {
    if (!Allocateur) return;
    while (!Collections.empty()) {
      auto* c = static_cast<TCollectionArticles*>(Collections.back());
      c->Liberer();
      // A collection whose freeing is deferred lets go of the table.
      if (!Collections.empty() && Collections.back() == c) {
        Collections.pop_back();
        c->LaTable = nullptr;
        if (c == Crees) Crees = nullptr;
      }
    }
    RendreTout();
    FreeAndNil(Allocateur);
  }

  TAllocateurRawObjects<A>* Allocateur = nullptr;  // owned
  bool AllocateurPartage = false;
  std::vector<THook*> Collections;  // in registration order
  TEnsembleArticlesCrees* Crees = nullptr;
  Integer Nombre = 0;
  UInt64 DernierNumero = 0;
};

}  // namespace grd
