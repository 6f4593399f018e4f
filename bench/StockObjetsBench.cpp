// The object store of the national imports beside SQLite (":memory:",
// prepared statements) doing the same work on the same rows in the same
// run: read the "rapport" counters (store time ÷ SQLite time: below 1 the
// store is faster). Each side's time is the CPU time of the thread.
//
// The rows are 100,000 articles (300 when GRD_BENCH_SMOKE is set): an Ident
// (Cardinal, unique index), a Nom (string, non-unique index) and a Valeur
// (Integer), given in shuffled order. SQLite mirrors them as a table whose
// primary key is the Ident with an index on the name.
//
// BM_ChargementEnMasse: the import's way: the base goes to the loading state,
//   every article is written through a working article, and the base goes
//   back to the valid state, which sorts both indexes and checks the unique
//   one. SQLite inserts the rows in one transaction.
// BM_ParcoursOrdonne: a walk of every row in name order reading its Valeur:
//   the store through the name index's list, SQLite through ORDER BY on its
//   index.
//
// Each benchmark compares a checksum of what both sides produced (the walk's
// checksum depends on the order) and stops with an error when they differ.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "RequeteSqlite.h"
#include "engine/ModuleMoteur.h"
#include "framework/ModuleFramework.h"
#include "objectstore/StockObjets.h"
#include "values/Modules.h"

namespace grd {
namespace {

double TempsProcesseur() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool Fumee() {
  static const bool EnFumee = std::getenv("GRD_BENCH_SMOKE") != nullptr;
  return EnFumee;
}

class TArtMesure : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtMesure, TArticle)
  GRD_PROPRIETES({"Ident", &InfoTypeCardinal, 0}, {"Nom", &InfoTypeString, 1}, {"Valeur", &InfoTypeInteger, 2})
 public:
  using TArticle::TArticle;
  static void DeclarerIndex(TTable* Table) {
    Table->AjouterIndex("ParIdent", {0, 0, 0}, ruiCleUnique);
    Table->AjouterIndex("ParNom", {1, 0, 0}, ruiSansRegle);
  }
};

struct TLigne {
  Cardinal Ident;
  std::string Nom;
  Integer Valeur;
};

std::vector<TLigne> Lignes() {
  const Cardinal n = Fumee() ? 300 : 100000;
  std::vector<TLigne> L;
  L.reserve(n);
  for (Cardinal i = 0; i < n; ++i) {
    char Nom[16];
    // Digits only: the store's French collation and SQLite's binary order
    // agree on them, so both walks visit the rows in the same order.
    std::snprintf(Nom, sizeof Nom, "N%07u", static_cast<unsigned>((i * 7919u) % n));
    L.push_back({i + 1, Nom, static_cast<Integer>((i * 31u) % 1000u)});
  }
  std::mt19937 Alea(42);
  std::shuffle(L.begin(), L.end(), Alea);
  return L;
}

struct FreeBase {
  void operator()(TBase* b) const { b->Free(); }
};

struct TCoteObjets {
  std::unique_ptr<TBase, FreeBase> Base{Creer<TBase>(std::string("Mesure"), false)};
  TTable* Table = nullptr;

  bool Charger(const std::vector<TLigne>& Rangees) {
    Table = Base->CreerTable(TClasseArticle::De(TArtMesure::ClasseStatique()));
    Base->SetEtat(EI_EnChargement);
    auto* A = TArticle::CreerTransitoire(TClasseArticle::De(TArtMesure::ClasseStatique()), nullptr, NumeroNul);
    bool Ok = true;
    for (const TLigne& l : Rangees) {
      A->Delier();
      A->EcrireCardinal(0, l.Ident);
      A->EcrireChaine(1, l.Nom);
      A->EcrireInteger(2, l.Valeur);
      Ok = Table->Ajouter(A) != NumeroNul && Ok;
    }
    A->Recycler();
    Base->SetEtat(EI_Valide);
    return Ok && Table->GetEtat() == EI_Valide;
  }
  UInt64 Parcourir() {
    UInt64 Somme = 0, Rang = 0;
    PListeArticles L = Table->ListeSelonIndex(2);
    auto* Valeurs = static_cast<TChampInteger*>(Table->Champ(2));
    for (const TypeReferenceArticle& R : L->GetElements())
      Somme += ++Rang * static_cast<UInt64>(Valeurs->Valeur(R.Numero));
    return Somme;
  }
};

struct TCoteSqlite {
  sqlite3* Base = nullptr;
  TCoteSqlite() {
    if (sqlite3_open(":memory:", &Base) != SQLITE_OK) return;
    sqlite3_exec(Base,
                 "CREATE TABLE mesure(ident INTEGER PRIMARY KEY, nom TEXT NOT NULL, valeur INTEGER NOT NULL);"
                 "CREATE INDEX mesure_nom ON mesure(nom);",
                 nullptr, nullptr, nullptr);
  }
  ~TCoteSqlite() { sqlite3_close(Base); }
  bool Charger(const std::vector<TLigne>& Rangees) {
    TRequete Insertion(Base, "INSERT INTO mesure VALUES(?1, ?2, ?3)");
    if (!Insertion.Valide()) return false;
    sqlite3_exec(Base, "BEGIN", nullptr, nullptr, nullptr);
    for (const TLigne& l : Rangees) {
      sqlite3_bind_int64(*Insertion, 1, l.Ident);
      sqlite3_bind_text(*Insertion, 2, l.Nom.data(), static_cast<int>(l.Nom.size()), SQLITE_STATIC);
      sqlite3_bind_int(*Insertion, 3, l.Valeur);
      if (sqlite3_step(*Insertion) != SQLITE_DONE) return false;
      sqlite3_reset(*Insertion);
    }
    return sqlite3_exec(Base, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  UInt64 Parcourir() {
    TRequete Lecture(Base, "SELECT valeur FROM mesure ORDER BY nom");
    UInt64 Somme = 0, Rang = 0;
    while (sqlite3_step(*Lecture) == SQLITE_ROW) Somme += ++Rang * static_cast<UInt64>(sqlite3_column_int(*Lecture, 0));
    return Somme;
  }
};

void Rapporter(benchmark::State& Etat, double TempsObjets, double TempsSqlite, double Lignes) {
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(Etat.iterations(), 1)) * Lignes;
  Etat.counters["objets_ns"] = TempsObjets / n * 1e9;
  Etat.counters["sqlite_ns"] = TempsSqlite / n * 1e9;
  Etat.counters["rapport"] = TempsSqlite > 0 ? TempsObjets / TempsSqlite : 0;
}

void Initialiser() {
  InitialiserModuleFramework();
  InitialiserModuleValeurs();
  InitialiserModuleMoteur();
  InitialiserModuleObjets();
}

void BM_ChargementEnMasse(benchmark::State& Etat) {
  Initialiser();
  const std::vector<TLigne> Rangees = Lignes();
  double TempsObjets = 0, TempsSqlite = 0;
  UInt64 SommeObjets = 0, SommeSqlite = 0;
  for (auto _ : Etat) {
    TCoteObjets Objets;
    double Debut = TempsProcesseur();
    const bool Ok = Objets.Charger(Rangees);
    TempsObjets += TempsProcesseur() - Debut;
    TCoteSqlite Sqlite;
    Debut = TempsProcesseur();
    const bool OkSqlite = Sqlite.Charger(Rangees);
    TempsSqlite += TempsProcesseur() - Debut;
    if (!Ok || !OkSqlite) {
      Etat.SkipWithError("chargement refusé");
      return;
    }
    SommeObjets = Objets.Parcourir();
    SommeSqlite = Sqlite.Parcourir();
  }
  if (SommeObjets != SommeSqlite) Etat.SkipWithError("contenus différents");
  Rapporter(Etat, TempsObjets, TempsSqlite, static_cast<double>(Rangees.size()));
}
BENCHMARK(BM_ChargementEnMasse)->Unit(benchmark::kMillisecond);

void BM_ParcoursOrdonne(benchmark::State& Etat) {
  Initialiser();
  const std::vector<TLigne> Rangees = Lignes();
  TCoteObjets Objets;
  TCoteSqlite Sqlite;
  if (!Objets.Charger(Rangees) || !Sqlite.Charger(Rangees)) {
    Etat.SkipWithError("chargement refusé");
    return;
  }
  double TempsObjets = 0, TempsSqlite = 0;
  UInt64 SommeObjets = 0, SommeSqlite = 0;
  for (auto _ : Etat) {
    double Debut = TempsProcesseur();
    SommeObjets = Objets.Parcourir();
    TempsObjets += TempsProcesseur() - Debut;
    Debut = TempsProcesseur();
    SommeSqlite = Sqlite.Parcourir();
    TempsSqlite += TempsProcesseur() - Debut;
  }
  if (SommeObjets != SommeSqlite) Etat.SkipWithError("parcours différents");
  Rapporter(Etat, TempsObjets, TempsSqlite, static_cast<double>(Rangees.size()));
}
BENCHMARK(BM_ParcoursOrdonne)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grd

BENCHMARK_MAIN();
