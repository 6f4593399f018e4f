// The keys of the record store (Xi.h): each orders a table's live articles
// and answers positions (1-based) for article numbers and back.
//
//  TIndexXi                 the abstract key; it knows its table.
//  TIndexCreation           key 0: ascending article numbers, computed from
//                           the table's free numbers (no data of its own).
//  TIndexComparaison        a sorted key: its article numbers in key order
//                           in a tree that answers positions (ArbreNumeros.h);
//                           unique keys insert at once where the uniqueness
//                           search found the place, the others collect adds
//                           and moved articles in a pending set merged at
//                           the next read. A photograph shares the tree's
//                           nodes, so opening a transaction level costs no
//                           copy of the keys.
//  TIndexComparaisonChamps  a sorted key defined field by field (comparison
//                           routine, offset within the record, parameter).
//
// Order of a sorted key: by Comparer, and among articles whose key fields
// are equal, by ascending article number. Position and article number 0 mean
// "none".
//
// Sorting never calls the standard sort or merge algorithms: the tolerant
// comparison of reals is not a strict weak order, and the own merge routines
// here stay within bounds for any comparison.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/ArbreNumeros.h"
#include "engine/Xi.h"
#include "framework/ListeEnregistrement.h"
#include "platform/Types.h"
#include "engine/ComparaisonsCles.h"

namespace grd {

class TIndexComparaison;

class TIndexXi {
 public:
  explicit TIndexXi(TXi& LaTable) : TableXi(&LaTable) {}
  virtual ~TIndexXi();
  TIndexXi(const TIndexXi&) = delete;
  TIndexXi& operator=(const TIndexXi&) = delete;

  TXi& Table() const { return *TableXi; }

  // ---- Virtual operations, in this order ----

  // The key number (0 in the base).
  virtual Integer NumeroCle() const;
  // Asked before an add (the record is not stored yet); False refuses it.
  virtual bool AccepterAjout(Cardinal Numero, const void* Article);
  // The article has been stored under Numero.
  virtual void Ajouter(Cardinal Numero);
  // Asked before a change (the old record is still stored); False refuses.
  virtual bool AccepterModification(Cardinal Numero, const void* AncienArticle, const void* NouvelArticle);
  // The new record has been stored.
  virtual void Modifier(Cardinal Numero);
  // Asked before a delete (the record is still stored).
  virtual bool PreparerSuppression(Cardinal Numero, const void* Article);
  // The article is gone.
  virtual void Supprimer(Cardinal Numero);
  // A copy of the key's ordering data at this moment (nullptr for key 0).
  virtual std::unique_ptr<TIndexXi> Photographier() = 0;
  // Takes back the ordering data of a photograph (which may be emptied).
  virtual void Restaurer(TIndexXi& Copie) = 0;
  // Negative, zero or positive.
  virtual Integer Comparer(const void* ArticleA, const void* ArticleB) const = 0;
  // The same key (definition and ordering data) bound to another table.
  virtual std::unique_ptr<TIndexXi> CopierPour(TXi& AutreTable) const = 0;
  virtual Cardinal NumeroALaPosition(Cardinal Position) = 0;
  // 0 when the article is not in the key.
  virtual Cardinal PositionDeNumero(Cardinal Numero) = 0;
  // Lower bound of (Article's key, Numero): the first position not below
  // it; live count + 1 when every article is below.
  virtual Cardinal Rechercher(const void* Article, Cardinal Numero) = 0;
  // Appends every live article number in key order.
  virtual void ListerNumeros(TListeCardinal& Liste) = 0;
  virtual void Vider() = 0;

  // ---- Additions ----

  // Remembers the position the cursor stands on (a hint that makes the next
  // PositionDeNumero of that article immediate); nothing in the base.
  virtual void MemoriserPosition(Cardinal Position);
  // Whether the last Rechercher met an article with equal key fields.
  virtual bool EgalTrouve() const;
  // Bulk loading (TXi::DebutChargementEnMasse); nothing in the base.
  virtual void DebutChargementEnMasse();
  virtual void FinChargementEnMasse();

  // ---- Short paths of the walks (no virtual call) ----

  // The key's tree when it holds the whole order of the live articles (a
  // sorted key with nothing waiting to be merged); nullptr otherwise (key 0,
  // numbers pending). Valid until the table changes.
  inline const TArbreNumeros* ArbreAJour() const;
  // Asks the processor for the record at Position (1-based) of a sorted key
  // whose tree is up to date, ahead of a walk that will reach it; nothing
  // otherwise.
  inline void PrechargerPosition(Cardinal Position) const;
  // This key as a sorted key; nullptr for key 0.
  const TIndexComparaison* CommeTriee() const { return Triee; }

 protected:
  friend class TXi;  // rebinds keys taken over by CopierEtat
  TXi* TableXi;
  // This key as a sorted key (set by TIndexComparaison), for the short paths.
  TIndexComparaison* Triee = nullptr;
};

class TIndexCreation : public TIndexXi {
 public:
  using TIndexXi::TIndexXi;
  std::unique_ptr<TIndexXi> Photographier() override;
  void Restaurer(TIndexXi& Copie) override;
  Integer Comparer(const void* ArticleA, const void* ArticleB) const override;
  std::unique_ptr<TIndexXi> CopierPour(TXi& AutreTable) const override;
  Cardinal NumeroALaPosition(Cardinal Position) override;
  Cardinal PositionDeNumero(Cardinal Numero) override;
  // Numero's creation position (the article at or after it), whatever the
  // record.
  Cardinal Rechercher(const void* Article, Cardinal Numero) override;
  void ListerNumeros(TListeCardinal& Liste) override;
  void Vider() override;
};

class TIndexComparaison : public TIndexXi {
 public:
  TIndexComparaison(TXi& LaTable, bool EstUnique) : TIndexXi(LaTable), UniqueCle(EstUnique) { Triee = this; }
  ~TIndexComparaison() override;

  bool Unique() const { return UniqueCle; }

  bool AccepterAjout(Cardinal Numero, const void* Article) override;
  void Ajouter(Cardinal Numero) override;
  bool AccepterModification(Cardinal Numero, const void* AncienArticle, const void* NouvelArticle) override;
  void Modifier(Cardinal Numero) override;
  bool PreparerSuppression(Cardinal Numero, const void* Article) override;
  void Supprimer(Cardinal Numero) override;
  std::unique_ptr<TIndexXi> Photographier() override;
  void Restaurer(TIndexXi& Copie) override;
  Cardinal NumeroALaPosition(Cardinal Position) override;
  Cardinal PositionDeNumero(Cardinal Numero) override;
  Cardinal Rechercher(const void* Article, Cardinal Numero) override;
  void ListerNumeros(TListeCardinal& Liste) override;
  void Vider() override;
  void MemoriserPosition(Cardinal Position) override { Cache = Position; }
  bool EgalTrouve() const override { return EgalVu; }
  void DebutChargementEnMasse() override;
  void FinChargementEnMasse() override;

  // The sorted article numbers, pending ones merged first (a flat copy,
  // valid until the next call).
  const std::vector<Cardinal>& Numeros();
  // Article numbers waiting to be merged (non-unique keys; also unique keys
  // during a bulk load).
  Cardinal NombreEnAttente() const;
  Cardinal PositionCache() const { return Cache; }
  // Whether two records have equal key fields (Comparer answers 0); with an
  // exact clef, a comparison of the fields' bytes, without the routines.
  bool MemesChamps(const void* ArticleA, const void* ArticleB) const {
    if (!ClefExacte) return Comparer(ArticleA, ArticleB) == 0;
    const Byte* A = static_cast<const Byte*>(ArticleA);
    const Byte* B = static_cast<const Byte*>(ArticleB);
    if (NombrePortees == 1 && Portees[0].Octets == 8) {
      // The usual case of two neighbouring 32-bit fields.
      std::uint64_t x, y;
      std::memcpy(&x, A + Portees[0].Decalage, 8);
      std::memcpy(&y, B + Portees[0].Decalage, 8);
      return x == y;
    }
    for (std::uint32_t i = 0; i < NombrePortees; ++i) {
      const TPortee& P = Portees[i];
      switch (P.Octets) {
        case 8: {
          std::uint64_t x, y;
          std::memcpy(&x, A + P.Decalage, 8);
          std::memcpy(&y, B + P.Decalage, 8);
          if (x != y) return false;
          break;
        }
        case 4: {
          std::uint32_t x, y;
          std::memcpy(&x, A + P.Decalage, 4);
          std::memcpy(&y, B + P.Decalage, 4);
          if (x != y) return false;
          break;
        }
        default:
          if (std::memcmp(A + P.Decalage, B + P.Decalage, P.Octets) != 0) return false;
          break;
      }
    }
    return true;
  }
  // Nothing waits to be merged: the tree holds the key's whole order.
  bool RienEnAttente() const { return EnAttente.empty() && Etages.empty() && SuiteEnMasse.empty(); }
  const TArbreNumeros& Arbre() const { return Tries; }

 protected:
  // Copies the ordering data (sorted list, pending set) into Copie, a key of
  // the same definition.
  void CopierDonneesVers(TIndexComparaison& Copie) const;

  // The clef of a record: its leading key fields packed into 64 bits in an
  // order that agrees with Comparer (fields of known integer routines only),
  // kept in the tree beside each number so that searches compare most
  // entries without reaching their records. Exacte: every key field is in
  // it, so equal clefs mean equal keys.
  struct TPartieClef {
    Cardinal Decalage = 0;     // offset of the field within the record
    std::uint8_t Sorte = 0;    // how the field is read (IndexXi.cpp)
    std::uint8_t Octets = 0;   // bytes taken from it
  };
  // Sets the clef's fields (none: no clef); the tree's clefs are computed
  // again when it holds numbers.
  void DefinirClef(const std::vector<TPartieClef>& Parties, bool Exacte);

 private:
  // Key order of a record against an article: (fields, then number).
  Integer ComparerAvecArticle(const void* Article, Cardinal Numero, Cardinal Autre) const;
  bool AvantNumeros(Cardinal A, Cardinal B) const;
  // Lower bound of (Article, Numero) in Liste within [Debut, Fin) (0-based);
  // Egal tells whether an equal key was met, DernierEgal whether the last
  // comparison was one.
  std::size_t BorneInferieure(const std::vector<Cardinal>& Liste, const void* Article, Cardinal Numero,
                              std::size_t Debut, std::size_t Fin, bool& Egal, bool& DernierEgal) const;
  // Lower bound of (Article, Numero) over the tree; Egal and DernierEgal as
  // for BorneInferieure.
  std::size_t BorneArbre(const void* Article, Cardinal Numero, bool& Egal, bool& DernierEgal) const;
  // Lower bound over the whole sorted list, remembering EgalVu and the cache.
  std::size_t Borne(const void* Article, Cardinal Numero);
  // 1-based position of Numero (whose record is Article) in Tries; 0 when
  // absent.
  Cardinal ChercherExact(const void* Article, Cardinal Numero);
  // Sorts Liste by key order (own merge sort).
  void TrierNumeros(std::vector<Cardinal>& Liste) const;
  // Merges a list sorted by key order into Tries (one by one when it is
  // short beside the tree, otherwise by rebuilding the tree in one pass).
  void FusionnerDans(const std::vector<Cardinal>& Triee);
  const void* Enregistrement(Cardinal Numero) const;
  void FusionnerEnAttente();
  bool EnAttenteContient(Cardinal Numero) const;
  void RetirerEnAttente(Cardinal Numero);
  void AjouterEnAttente(Cardinal Numero);
  // Merges the pending set once it has grown past a few dozen numbers.
  void LimiterEnAttente();
  void AjouterAuxEtages(Cardinal Numero);
  bool EtagesContiennentEgal(const void* Article) const;
  std::uint64_t ClefDe(const void* Article) const;
  std::uint64_t ClefNumero(Cardinal Numero) const { return ClefActive ? ClefDe(Enregistrement(Numero)) : 0; }
  // The tree built from Liste, each number with its clef.
  void ConstruireArbre(const std::vector<Cardinal>& Liste);
  std::vector<std::uint64_t> ClefsParNumero(const std::vector<Cardinal>& Liste) const;

  std::vector<TPartieClef> PartiesClef;
  bool ClefActive = false;
  bool ClefExacte = false;
  // The clef's fields as byte ranges of the record, neighbours joined (at
  // most 8 bytes in all): equal bytes there are equal keys when the clef is
  // exact.
  struct TPortee {
    Cardinal Decalage = 0;
    std::uint32_t Octets = 0;
  };
  TPortee Portees[8];
  std::uint32_t NombrePortees = 0;

  // Changes of the tree, noted while a photograph of this key lives (a
  // transaction level): how to undo each one.
  struct TOperationJournal {
    enum : std::uint8_t { Insertion, Retrait, Arbre };
    std::uint8_t Sorte;
    Cardinal Position;   // Arbre: index in ArbresSauves
    Cardinal Numero;
    std::uint64_t Clef;
  };
  void ArbreInserer(Cardinal Position, Cardinal Numero, std::uint64_t Clef);
  void ArbreRetirer(Cardinal Position);
  // Before the tree is rebuilt or emptied: a shared copy of it, noted.
  void SauverArbre();
  // Undoes on Arbre the journal's changes after the first Jusque ones.
  void Defaire(TArbreNumeros& Arbre, std::size_t Jusque) const;
  std::vector<TOperationJournal> Journal;
  std::vector<TArbreNumeros> ArbresSauves;
  Cardinal Photographies = 0;
  // In a photograph: its key and its mark in that key's journal.
  TIndexComparaison* Source = nullptr;
  std::size_t Marque = 0;

  bool UniqueCle;
  TArbreNumeros Tries;
  // Bulk loading of a unique key: numbers that come after every number of
  // the tree, in order, added to it at the next read.
  std::vector<Cardinal> SuiteEnMasse;
  // What Numeros() answers.
  std::vector<Cardinal> Plat;
  std::vector<Cardinal> EnAttente;  // ascending article numbers
  Cardinal Cache = 0;
  bool EgalVu = false;
  // The operation in progress (between Accepter... and its notification).
  bool Immobile = false;
  Cardinal AnciennePosition = 0;
  Cardinal NouvellePosition = 0;
  // Bulk loading of a unique key: the deferred numbers in consecutive sorted
  // blocks.
  bool EnMasse = false;
  bool AjoutEnFin = false;
  std::vector<std::vector<Cardinal>> Etages;
};

const TArbreNumeros* TIndexXi::ArbreAJour() const {
  return Triee && Triee->RienEnAttente() ? &Triee->Arbre() : nullptr;
}

void TIndexXi::PrechargerPosition(Cardinal Position) const {
  const TArbreNumeros* Arbre = ArbreAJour();
  if (Arbre && Position >= 1 && Position <= Arbre->Taille()) TableXi->PrechargerArticle(Arbre->AEnAvance(Position - 1));
}

class TIndexComparaisonChamps final : public TIndexComparaison {
 public:
  struct TChampCle {
    TRoutineCle Routine;     // only the sign of its answer counts
    Cardinal Decalage = 0;   // offset of the field within the record
    Integer Parametre = 0;   // the routine's size parameter
  };

  TIndexComparaisonChamps(TXi& LaTable, Integer LeNumeroCle, Integer NombreChamps, bool EstUnique);

  // Fills descriptor NumeroChamp (1-based). A field number out of range or
  // an offset outside the record raises std::out_of_range.
  void DefinirChamp(Integer NumeroChamp, TRoutineCle Routine, Cardinal Decalage, Integer Parametre);
  Integer NombreChamps() const { return static_cast<Integer>(Champs.size()); }
  const TChampCle& Champ(Integer NumeroChamp) const { return Champs[static_cast<std::size_t>(NumeroChamp - 1)]; }

  Integer NumeroCle() const override { return Numero; }
  // Each field's routine in declaration order; the first non-zero answer.
  // Fields not yet declared count as equal.
  Integer Comparer(const void* ArticleA, const void* ArticleB) const override;
  std::unique_ptr<TIndexXi> CopierPour(TXi& AutreTable) const override;

 private:
  // The clef's fields from the declared ones.
  void DefinirClefDesChamps();

  Integer Numero;
  std::vector<TChampCle> Champs;
};

}  // namespace grd
