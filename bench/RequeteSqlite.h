// A prepared SQLite statement owned for its lifetime, for the benchmarks that
// put the engine beside SQLite. A statement that does not prepare is null
// (Valide answers false): the benchmark says so and skips.
#pragma once

#include <sqlite3.h>

namespace grd {

class TRequete {
 public:
  TRequete(sqlite3* Base, const char* Sql) {
    if (sqlite3_prepare_v3(Base, Sql, -1, SQLITE_PREPARE_PERSISTENT, &FRequete, nullptr) != SQLITE_OK)
      FRequete = nullptr;
  }
  ~TRequete() { sqlite3_finalize(FRequete); }
  TRequete(const TRequete&) = delete;
  TRequete& operator=(const TRequete&) = delete;
  sqlite3_stmt* operator*() const { return FRequete; }
  bool Valide() const { return FRequete != nullptr; }

 private:
  sqlite3_stmt* FRequete = nullptr;
};

}  // namespace grd
