// The in-memory record store beside SQLite (":memory:", prepared statements)
// doing the same work on the same rows in the same run: compare the
// "rapport" counters (store time ÷ SQLite time: below 1 the store is
// faster), not the wall times, which add both sides together. Each side's
// time is the CPU time of the thread (page faults included), so a busy
// machine slows both without counting its waits.
//
// The rows are marks: Ident, mark, student, assignment, with three keys
// (1 = Ident unique, 2 = (assignment, student) unique, 3 = (student,
// assignment) not unique); SQLite mirrors them as a table whose primary key
// is the Ident, a unique index and an index (covering the walked columns),
// with a page cache of 512 MiB, more than the whole base. 300,000 rows (300 when
// GRD_BENCH_SMOKE is set): 100 students per assignment, 2,500 students in 25
// groups, each student with one mark per assignment of the group.
//
// BM_Ajout/ordre/voie: loading every row into an empty table, in Ident order
//   (ordre 0) or shuffled (ordre 1); SQLite inserts them in one transaction.
//   The store's time includes the first read of its non-unique key, so that
//   both sides end with every key sorted.
// BM_Recherche/cle/trouve: point lookups on key 1 (by Ident) or key 2, of
//   rows that exist (trouve 1) or not (trouve 0); the whole row is read.
// BM_Parcours/mode: ordered walks over key 3, every row read: the whole key
//   through the cursor (mode 0) or the pointer iterator (mode 1); one range
//   per student, students in shuffled order, through the cursor (mode 2) or
//   the pointer iterator (mode 3). SQLite walks its (student, assignment)
//   index, which also holds the mark (a covering index, as a user who walks
//   that way would declare it: the walk never visits the table's rows).
// BM_Transaction/sorte/fin: transactions of 30 changes found by Ident — a
//   non-key field (sorte 0), a key field that moves the row (sorte 1), a
//   deletion and an add of the same row (sorte 2) — committed (fin 1) or
//   rolled back (fin 0).
//
// The lookups, walks and transactions work on tables loaded in Ident order,
// the order in which a base is read from its file.
//
// Every benchmark compares a checksum of what both sides produced and stops
// with an error when they differ.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RequeteSqlite.h"
#include "engine/AccesXi.h"
#include "platform/Types.h"
#include "values/ComparaisonCles.h"

namespace grd {
namespace {

// The calling thread's CPU time in seconds: the machine may be shared, and
// time spent waiting for a processor belongs to neither side.
double TempsProcesseur() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool Fumee() {
  static const bool EnFumee = std::getenv("GRD_BENCH_SMOKE") != nullptr;
  return EnFumee;
}

// ---- Rows ------------------------------------------------------------------------

struct TLigneNote {
  Cardinal Ident;
  std::int16_t Note;
  Cardinal Eleve;
  Cardinal Devoir;
};

constexpr Cardinal ElevesParDevoir = 100;
constexpr Cardinal NombreGroupes = 25;
constexpr int ChangementsParTransaction = 30;

Cardinal NombreLignes() { return Fumee() ? 300 : 300000; }
Cardinal NombreDevoirs() { return (NombreLignes() + ElevesParDevoir - 1) / ElevesParDevoir; }
Cardinal GroupeDuDevoir(Cardinal Devoir) { return (Devoir - 1) % NombreGroupes; }
Cardinal NombreEleves() { return std::min(NombreDevoirs(), NombreGroupes) * ElevesParDevoir; }

// splitmix64: the same sequence on every machine and library.
class TAlea {
 public:
  explicit TAlea(std::uint64_t Graine) : FEtat(Graine) {}
  std::uint64_t Suivant() {
    std::uint64_t z = (FEtat += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  Cardinal Sous(Cardinal Borne) { return static_cast<Cardinal>(Suivant() % Borne); }

 private:
  std::uint64_t FEtat;
};

template <typename T>
void Melanger(std::vector<T>& v, std::uint64_t Graine) {
  TAlea Alea(Graine);
  for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[Alea.Suivant() % i]);
}

// Idents are odd, as if every other row had been deleted, so that a lookup
// of a missing Ident (an even one) searches as deep as one that finds.
Cardinal IdentDuRang(Cardinal Rang) { return 2 * Rang - 1; }

// Rows in Ident order: assignments ascending, then students ascending.
std::vector<TLigneNote> LignesEnOrdre() {
  std::vector<TLigneNote> Lignes;
  Lignes.reserve(NombreLignes());
  for (Cardinal d = 1; Lignes.size() < NombreLignes(); ++d)
    for (Cardinal k = 1; k <= ElevesParDevoir && Lignes.size() < NombreLignes(); ++k) {
      const Cardinal Ident = IdentDuRang(static_cast<Cardinal>(Lignes.size() + 1));
      const auto Note = static_cast<std::int16_t>(((Ident * 2654435761u) >> 16) % 2001);
      Lignes.push_back({Ident, Note, GroupeDuDevoir(d) * ElevesParDevoir + k, d});
    }
  return Lignes;
}

std::vector<TLigneNote> Lignes(bool Melangees) {
  std::vector<TLigneNote> l = LignesEnOrdre();
  if (Melangees) Melanger(l, 42);
  return l;
}

// Keys looked up: Idents (key 1) or (assignment, student) pairs (key 2) of
// existing rows, or of rows that do not exist (an even Ident, a student of
// another group).
struct TCleCherchee {
  Cardinal Ident;
  Cardinal Eleve;
  Cardinal Devoir;
};

std::vector<TCleCherchee> ClesCherchees(bool Trouvees) {
  const Cardinal n = Fumee() ? 300 : 100000;
  TAlea Alea(Trouvees ? 7 : 8);
  std::vector<TCleCherchee> c(n);
  for (TCleCherchee& k : c) {
    k.Ident = IdentDuRang(1 + Alea.Sous(NombreLignes())) + (Trouvees ? 0 : 1);
    k.Devoir = 1 + Alea.Sous(NombreDevoirs());
    const Cardinal Groupe = (GroupeDuDevoir(k.Devoir) + (Trouvees ? 0 : 1)) % NombreGroupes;
    k.Eleve = Groupe * ElevesParDevoir + 1 + Alea.Sous(ElevesParDevoir);
  }
  return c;
}

std::vector<Cardinal> IdentsChanges(std::uint64_t Graine, std::size_t Nombre) {
  TAlea Alea(Graine);
  std::vector<Cardinal> v(Nombre);
  for (Cardinal& i : v) i = IdentDuRang(1 + Alea.Sous(NombreLignes()));
  return v;
}

// Order-sensitive checksum of the rows a side produced.
struct TSomme {
  std::uint64_t Valeur = 1469598103934665603ull;
  std::uint64_t Nombre = 0;
  void Ajouter(Cardinal Ident, std::int64_t Note, Cardinal Eleve, Cardinal Devoir) {
    for (std::uint64_t x : {std::uint64_t{Ident}, static_cast<std::uint64_t>(Note), std::uint64_t{Eleve},
                            std::uint64_t{Devoir}})
      Valeur = (Valeur ^ x) * 1099511628211ull;
    ++Nombre;
  }
  bool operator==(const TSomme&) const = default;
};

// Moving a row's key in the transactions: to a shadow assignment and back, so
// the same rows can be moved again and (assignment, student) stays unique.
Cardinal DevoirDeplace(Cardinal Devoir) {
  return Devoir > NombreDevoirs() ? Devoir - NombreDevoirs() : Devoir + NombreDevoirs();
}
std::int16_t NoteChangee(std::int64_t Note) { return static_cast<std::int16_t>((Note + 1) % 2001); }

// ---- SQLite side -----------------------------------------------------------------

class TBaseSqlite {
 public:
  TBaseSqlite() {
    if (sqlite3_open(":memory:", &FBase) != SQLITE_OK) return;
    FPrete = Executer(
        "CREATE TABLE note(ident INTEGER PRIMARY KEY, note INTEGER NOT NULL, eleve INTEGER NOT NULL,"
        " devoir INTEGER NOT NULL);"
        "CREATE UNIQUE INDEX note_devoir ON note(devoir, eleve);"
        "CREATE INDEX note_eleve ON note(eleve, devoir, note);"
        "PRAGMA cache_size = -524288;");
  }
  ~TBaseSqlite() { sqlite3_close_v2(FBase); }
  TBaseSqlite(const TBaseSqlite&) = delete;
  TBaseSqlite& operator=(const TBaseSqlite&) = delete;

  sqlite3* operator*() const { return FBase; }
  bool Prete() const { return FPrete; }
  bool Executer(const char* Sql) { return sqlite3_exec(FBase, Sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  // Inserts every row in one transaction with one prepared statement.
  bool Remplir(const std::vector<TLigneNote>& Lignes) {
    TRequete Insertion(FBase, "INSERT INTO note(ident, note, eleve, devoir) VALUES(?1, ?2, ?3, ?4)");
    if (!Insertion.Valide() || !Executer("BEGIN")) return false;
    for (const TLigneNote& l : Lignes)
      if (!Inserer(*Insertion, l)) return false;
    return Executer("COMMIT");
  }

  static bool Inserer(sqlite3_stmt* Insertion, const TLigneNote& l) {
    sqlite3_bind_int64(Insertion, 1, l.Ident);
    sqlite3_bind_int(Insertion, 2, l.Note);
    sqlite3_bind_int64(Insertion, 3, l.Eleve);
    sqlite3_bind_int64(Insertion, 4, l.Devoir);
    const bool Fait = sqlite3_step(Insertion) == SQLITE_DONE;
    sqlite3_reset(Insertion);
    return Fait;
  }

  // Adds every row a statement yields (ident, note, eleve, devoir) to a sum.
  static void Sommer(sqlite3_stmt* Requete, TSomme& Somme) {
    while (sqlite3_step(Requete) == SQLITE_ROW)
      Somme.Ajouter(static_cast<Cardinal>(sqlite3_column_int64(Requete, 0)), sqlite3_column_int(Requete, 1),
                    static_cast<Cardinal>(sqlite3_column_int64(Requete, 2)),
                    static_cast<Cardinal>(sqlite3_column_int64(Requete, 3)));
    sqlite3_reset(Requete);
  }

  // Every row in order of key 2, to compare the contents of both sides.
  TSomme SommeContenu() {
    TSomme s;
    TRequete Tout(FBase, "SELECT ident, note, eleve, devoir FROM note ORDER BY devoir, eleve");
    if (Tout.Valide()) Sommer(*Tout, s);
    return s;
  }

 private:
  sqlite3* FBase = nullptr;
  bool FPrete = false;
};

// ---- Store side ------------------------------------------------------------------

// A table of marks with its three keys; freed with the object.
class TTableMoteur {
 public:
  TTableMoteur() : X(CreerTableXi<TLigneNote>(3)) {
    XiDeclarerCle(X, 1, 1, true);
    XiDeclarerChampCle(X, 1, 1, &X->Ident, 4, ComparerCardinal);
    XiDeclarerCle(X, 2, 2, true);
    XiDeclarerChampCle(X, 2, 1, &X->Devoir, 4, ComparerCardinal);
    XiDeclarerChampCle(X, 2, 2, &X->Eleve, 4, ComparerCardinal);
    XiDeclarerCle(X, 3, 2, false);
    XiDeclarerChampCle(X, 3, 1, &X->Eleve, 4, ComparerCardinal);
    XiDeclarerChampCle(X, 3, 2, &X->Devoir, 4, ComparerCardinal);
  }
  ~TTableMoteur() {
    TPoigneeXi p = X;
    XiLiberer(p);
  }
  TTableMoteur(const TTableMoteur&) = delete;
  TTableMoteur& operator=(const TTableMoteur&) = delete;

  // Adds every row one by one, or through the store's bulk loading, then
  // reads each key once so that every key ends sorted (a non-unique key
  // sorts its pending articles at its first read).
  bool Remplir(const std::vector<TLigneNote>& Lignes, bool EnMasse) {
    if (EnMasse) X.Table()->DebutChargementEnMasse();
    bool Fait = true;
    for (const TLigneNote& l : Lignes) Fait = XiAjouterArticle(X, &l) != 0 && Fait;
    if (EnMasse) X.Table()->FinChargementEnMasse();
    for (Integer Cle = 1; Cle <= 3; ++Cle) Fait = XiNumeroALaPosition(X, 1, Cle) != 0 && Fait;
    return Fait;
  }

  static void Ajouter(TSomme& Somme, const TLigneNote& l) { Somme.Ajouter(l.Ident, l.Note, l.Eleve, l.Devoir); }

  // Every article in order of key 2, to compare the contents of both sides.
  TSomme SommeContenu() const {
    TSomme s;
    TIterateurXi It;
    const void* p = nullptr;
    XiIterateurDebut(It, X, 2);
    while (XiIterateurSuivantPointeur(It, p)) Ajouter(s, *static_cast<const TLigneNote*>(p));
    return s;
  }

  Xi<TLigneNote> X;
};

// ---- Reporting -------------------------------------------------------------------

// Both sides' times for the same work, each over Operations operations (rows,
// lookups or transactions) per iteration.
void Rapporter(benchmark::State& Etat, double TempsMoteur, double TempsSqlite, double Operations,
               const char* Unite) {
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(Etat.iterations(), 1)) * Operations;
  const bool EnMicro = std::string(Unite) == "us";
  const double Facteur = EnMicro ? 1e6 : 1e9;
  Etat.counters[std::string("moteur_") + Unite] = TempsMoteur / n * Facteur;
  Etat.counters[std::string("sqlite_") + Unite] = TempsSqlite / n * Facteur;
  Etat.counters["moteur_par_s"] = TempsMoteur > 0 ? n / TempsMoteur : 0;
  Etat.counters["sqlite_par_s"] = TempsSqlite > 0 ? n / TempsSqlite : 0;
  Etat.counters["rapport"] = TempsSqlite > 0 ? TempsMoteur / TempsSqlite : 0;
}

// ---- Loading ---------------------------------------------------------------------

void BM_Ajout(benchmark::State& Etat) {
  const std::vector<TLigneNote> Rangees = Lignes(Etat.range(0) != 0);
  double TempsMoteur = 0, TempsSqlite = 0;
  const bool EnMasse = Etat.range(1) != 0;
  TSomme SommeMoteur, SommeSqlite;
  // The tables of the last iteration are kept for the checksums.
  std::unique_ptr<TTableMoteur> Moteur;
  std::unique_ptr<TBaseSqlite> Sqlite;
  for (auto _ : Etat) {
    Moteur.reset();
    Moteur = std::make_unique<TTableMoteur>();
    const auto DebutMoteur = TempsProcesseur();
    const bool Charge = Moteur->Remplir(Rangees, EnMasse);
    TempsMoteur += TempsProcesseur() - DebutMoteur;
    if (!Charge) {
      Etat.SkipWithError("la table refuse des lignes");
      return;
    }
    Sqlite.reset();
    Sqlite = std::make_unique<TBaseSqlite>();
    const auto Debut = TempsProcesseur();
    const bool Rempli = Sqlite->Prete() && Sqlite->Remplir(Rangees);
    TempsSqlite += TempsProcesseur() - Debut;
    if (!Rempli) {
      Etat.SkipWithError("SQLite refuse les lignes");
      return;
    }
  }
  SommeMoteur = Moteur->SommeContenu();
  SommeSqlite = Sqlite->SommeContenu();
  if (!(SommeMoteur == SommeSqlite)) Etat.SkipWithError("contenus différents");
  Rapporter(Etat, TempsMoteur, TempsSqlite, static_cast<double>(Rangees.size()), "ns");
}
BENCHMARK(BM_Ajout)->ArgNames({"ordre", "voie"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// ---- Point lookups ---------------------------------------------------------------

void BM_Recherche(benchmark::State& Etat) {
  const bool ParIdent = Etat.range(0) == 1;
  const std::vector<TCleCherchee> Cles = ClesCherchees(Etat.range(1) != 0);
  TBaseSqlite Sqlite;
  if (!Sqlite.Prete() || !Sqlite.Remplir(LignesEnOrdre())) {
    Etat.SkipWithError("SQLite refuse les lignes");
    return;
  }
  TTableMoteur Moteur;
  if (!Moteur.Remplir(LignesEnOrdre(), true)) {
    Etat.SkipWithError("la table refuse des lignes");
    return;
  }
  const Xi<TLigneNote>& X = Moteur.X;
  TRequete Requete(*Sqlite, ParIdent ? "SELECT ident, note, eleve, devoir FROM note WHERE ident = ?1"
                                     : "SELECT ident, note, eleve, devoir FROM note WHERE devoir = ?1 AND eleve = ?2");
  double TempsMoteur = 0, TempsSqlite = 0;
  TSomme SommeMoteur, SommeSqlite;
  for (auto _ : Etat) {
    SommeMoteur = SommeSqlite = TSomme();
    const auto DebutMoteur = TempsProcesseur();
    for (const TCleCherchee& k : Cles) {
      if (ParIdent) {
        X->Ident = k.Ident;
        XiChercher(X, 1);
      } else {
        X->Devoir = k.Devoir;
        X->Eleve = k.Eleve;
        XiChercher(X, 2);
      }
      if (StatutXi == 1) TTableMoteur::Ajouter(SommeMoteur, *X);
    }
    TempsMoteur += TempsProcesseur() - DebutMoteur;
    const auto Debut = TempsProcesseur();
    for (const TCleCherchee& k : Cles) {
      if (ParIdent) {
        sqlite3_bind_int64(*Requete, 1, k.Ident);
      } else {
        sqlite3_bind_int64(*Requete, 1, k.Devoir);
        sqlite3_bind_int64(*Requete, 2, k.Eleve);
      }
      TBaseSqlite::Sommer(*Requete, SommeSqlite);
    }
    TempsSqlite += TempsProcesseur() - Debut;
  }
  if (!(SommeMoteur == SommeSqlite)) Etat.SkipWithError("réponses différentes");
  Rapporter(Etat, TempsMoteur, TempsSqlite, static_cast<double>(Cles.size()), "ns");
}
BENCHMARK(BM_Recherche)->ArgNames({"cle", "trouve"})->Args({1, 1})->Args({1, 0})->Args({2, 1})->Args({2, 0})
    ->Unit(benchmark::kMillisecond);

// ---- Ordered walks ---------------------------------------------------------------

std::vector<Cardinal> ElevesMelanges() {
  std::vector<Cardinal> e(NombreEleves());
  for (Cardinal i = 0; i < e.size(); ++i) e[i] = i + 1;
  Melanger(e, 9);
  return e;
}

void BM_Parcours(benchmark::State& Etat) {
  const int Mode = static_cast<int>(Etat.range(0));
  const std::vector<Cardinal> Eleves = ElevesMelanges();
  TBaseSqlite Sqlite;
  if (!Sqlite.Prete() || !Sqlite.Remplir(LignesEnOrdre())) {
    Etat.SkipWithError("SQLite refuse les lignes");
    return;
  }
  TTableMoteur Moteur;
  if (!Moteur.Remplir(LignesEnOrdre(), true)) {
    Etat.SkipWithError("la table refuse des lignes");
    return;
  }
  const Xi<TLigneNote>& X = Moteur.X;
  TRequete Tout(*Sqlite, "SELECT ident, note, eleve, devoir FROM note ORDER BY eleve, devoir");
  TRequete ParEleve(*Sqlite, "SELECT ident, note, eleve, devoir FROM note WHERE eleve = ?1 ORDER BY devoir");
  double TempsMoteur = 0, TempsSqlite = 0;
  TSomme SommeMoteur, SommeSqlite;
  for (auto _ : Etat) {
    SommeMoteur = SommeSqlite = TSomme();
    const auto DebutMoteur = TempsProcesseur();
    TIterateurXi It;
    const void* p = nullptr;
    switch (Mode) {
      case 0:
        XiPremier(X, 3);
        while (StatutXi > 0) {
          TTableMoteur::Ajouter(SommeMoteur, *X);
          XiSuivant(X, 3);
        }
        break;
      case 1:
        XiIterateurDebut(It, X, 3);
        while (XiIterateurSuivantPointeur(It, p)) TTableMoteur::Ajouter(SommeMoteur, *static_cast<const TLigneNote*>(p));
        break;
      case 2:
        for (Cardinal e : Eleves) {
          X->Eleve = e;
          X->Devoir = 0;
          XiChercher(X, 3);
          while (StatutXi > 0 && X->Eleve == e) {
            TTableMoteur::Ajouter(SommeMoteur, *X);
            XiSuivant(X, 3);
          }
        }
        break;
      default:
        for (Cardinal e : Eleves) {
          const TLigneNote Depuis{0, 0, e, 0};
          XiIterateurDepuis(It, X, 3, &Depuis);
          while (XiIterateurSuivantPointeur(It, p) && static_cast<const TLigneNote*>(p)->Eleve == e)
            TTableMoteur::Ajouter(SommeMoteur, *static_cast<const TLigneNote*>(p));
        }
        break;
    }
    TempsMoteur += TempsProcesseur() - DebutMoteur;
    const auto Debut = TempsProcesseur();
    if (Mode >= 2) {
      for (Cardinal e : Eleves) {
        sqlite3_bind_int64(*ParEleve, 1, e);
        TBaseSqlite::Sommer(*ParEleve, SommeSqlite);
      }
    } else {
      TBaseSqlite::Sommer(*Tout, SommeSqlite);
    }
    TempsSqlite += TempsProcesseur() - Debut;
  }
  if (!(SommeMoteur == SommeSqlite)) Etat.SkipWithError("parcours différents");
  Rapporter(Etat, TempsMoteur, TempsSqlite, static_cast<double>(NombreLignes()), "ns");
}
BENCHMARK(BM_Parcours)->ArgName("mode")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// ---- Transactions ----------------------------------------------------------------

class TTransactionsSqlite {
 public:
  explicit TTransactionsSqlite(TBaseSqlite& Base)
      : FBase(Base),
        FNote(*Base, "UPDATE note SET note = (note + 1) % 2001 WHERE ident = ?1"),
        FDevoir(*Base, "UPDATE note SET devoir = CASE WHEN devoir > ?2 THEN devoir - ?2 ELSE devoir + ?2 END"
                       " WHERE ident = ?1"),
        FLire(*Base, "SELECT ident, note, eleve, devoir FROM note WHERE ident = ?1"),
        FSupprimer(*Base, "DELETE FROM note WHERE ident = ?1"),
        FInserer(*Base, "INSERT INTO note(ident, note, eleve, devoir) VALUES(?1, ?2, ?3, ?4)") {}

  bool Valide() const {
    return FNote.Valide() && FDevoir.Valide() && FLire.Valide() && FSupprimer.Valide() && FInserer.Valide();
  }

  bool Executer(int Sorte, bool Valider, const Cardinal* Idents) {
    if (!FBase.Executer("BEGIN")) return false;
    for (int i = 0; i < ChangementsParTransaction; ++i)
      if (!Changer(Sorte, Idents[i])) return false;
    return FBase.Executer(Valider ? "COMMIT" : "ROLLBACK");
  }

 private:
  static bool Fin(sqlite3_stmt* Requete) {
    const bool Fait = sqlite3_step(Requete) == SQLITE_DONE;
    sqlite3_reset(Requete);
    return Fait;
  }

  bool Changer(int Sorte, Cardinal Ident) {
    if (Sorte == 0) {
      sqlite3_bind_int64(*FNote, 1, Ident);
      return Fin(*FNote);
    }
    if (Sorte == 1) {
      sqlite3_bind_int64(*FDevoir, 1, Ident);
      sqlite3_bind_int64(*FDevoir, 2, NombreDevoirs());
      return Fin(*FDevoir);
    }
    sqlite3_bind_int64(*FLire, 1, Ident);
    if (sqlite3_step(*FLire) != SQLITE_ROW) {
      sqlite3_reset(*FLire);
      return false;
    }
    const TLigneNote l{Ident, static_cast<std::int16_t>(sqlite3_column_int(*FLire, 1)),
                       static_cast<Cardinal>(sqlite3_column_int64(*FLire, 2)),
                       static_cast<Cardinal>(sqlite3_column_int64(*FLire, 3))};
    sqlite3_reset(*FLire);
    sqlite3_bind_int64(*FSupprimer, 1, Ident);
    return Fin(*FSupprimer) && TBaseSqlite::Inserer(*FInserer, l);
  }

  TBaseSqlite& FBase;
  TRequete FNote, FDevoir, FLire, FSupprimer, FInserer;
};

// The same changes through the table's cursor: each row found by Ident on
// key 1, then changed through the current record.
bool TransactionMoteur(const Xi<TLigneNote>& X, int Sorte, bool Valider, const Cardinal* Idents) {
  TJetonTransactionXi Jeton = XiDebuterTransaction(X);
  bool Fait = true;
  for (int i = 0; i < ChangementsParTransaction && Fait; ++i) {
    X->Ident = Idents[i];
    XiChercher(X, 1);
    if (StatutXi != 1) {
      Fait = false;
    } else if (Sorte == 0) {
      X->Note = NoteChangee(X->Note);
      Fait = XiModifier(X);
    } else if (Sorte == 1) {
      X->Devoir = DevoirDeplace(X->Devoir);
      Fait = XiModifier(X);
    } else {
      const TLigneNote Copie = *X;
      Fait = XiSupprimer(X) && XiAjouterArticle(X, &Copie) != 0;
    }
  }
  if (Valider && Fait)
    XiValiderTransaction(Jeton);
  else
    XiAnnulerTransaction(Jeton);
  return Fait;
}

void BM_Transaction(benchmark::State& Etat) {
  const int Sorte = static_cast<int>(Etat.range(0));
  const bool Valider = Etat.range(1) != 0;
  const std::size_t NombreTransactions = 4096;
  std::vector<Cardinal> Idents = IdentsChanges(11, NombreTransactions * ChangementsParTransaction);
  TBaseSqlite Sqlite;
  if (!Sqlite.Prete() || !Sqlite.Remplir(LignesEnOrdre())) {
    Etat.SkipWithError("SQLite refuse les lignes");
    return;
  }
  TTableMoteur Moteur;
  if (!Moteur.Remplir(LignesEnOrdre(), true)) {
    Etat.SkipWithError("la table refuse des lignes");
    return;
  }
  TTransactionsSqlite TransactionsSqlite(Sqlite);
  if (!TransactionsSqlite.Valide()) {
    Etat.SkipWithError("requêtes SQLite refusées");
    return;
  }
  double TempsMoteur = 0, TempsSqlite = 0;
  std::size_t n = 0;
  for (auto _ : Etat) {
    const Cardinal* Lot = &Idents[(n++ % NombreTransactions) * ChangementsParTransaction];
    const auto DebutMoteur = TempsProcesseur();
    const bool FaitMoteur = TransactionMoteur(Moteur.X, Sorte, Valider, Lot);
    TempsMoteur += TempsProcesseur() - DebutMoteur;
    if (!FaitMoteur) {
      Etat.SkipWithError("transaction de la table refusée");
      break;
    }
    const auto Debut = TempsProcesseur();
    const bool Fait = TransactionsSqlite.Executer(Sorte, Valider, Lot);
    TempsSqlite += TempsProcesseur() - Debut;
    if (!Fait) {
      Etat.SkipWithError("transaction SQLite refusée");
      break;
    }
  }
  const TSomme SommeSqlite = Sqlite.SommeContenu(), SommeMoteur = Moteur.SommeContenu();
  if (!(SommeMoteur == SommeSqlite)) Etat.SkipWithError("contenus différents");
  Rapporter(Etat, TempsMoteur, TempsSqlite, 1, "us");
}
BENCHMARK(BM_Transaction)->ArgNames({"sorte", "fin"})->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace grd

BENCHMARK_MAIN();
