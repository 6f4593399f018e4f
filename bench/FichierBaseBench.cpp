// The base file on disk against the machine's own limits and against
// SQLite doing the same work on the same rows, in the same run: read the
// ratios, not the absolute figures (machines and their load vary).
//
// L1 memcpy bandwidth (256 MiB, in CPU time), L2 a sequential write of 64 MiB followed
// by fdatasync, L3 an append of 100 bytes followed by fdatasync: what the
// hardware allows, in the bench's temporary folder (TMPDIR or /tmp).
//
// The base is the sample school base of the engine tests, on a real file:
// 600,000 rows of its 50-byte entity table (CIVILITE, standing for the
// attendance rows of a big school) and 300,000 marks (NOTE, 16 bytes, three
// keys), about 38 MB. It is made once per run (bulk load, one full write),
// deterministic; copies of it get a journal of J modification commands
// (marks changed, 500 per transaction), and a SQLite file holds the same
// rows (one table per entity, primary key = Ident, one index per other key,
// unique where the key is).
//
// BM_Ouverture/journal:J — the whole file read into a new base, journal
//   replayed, every key of every table sorted (warm: the file is in the page
//   cache). Counters: Mo_s (file bytes per second of open), rapport_lecture
//   (open time / a plain read() of the file), rapport_memcpy (open time /
//   L1 time for the same bytes); with J = 0 also SQLite opening its file and
//   loading every row into vectors (sqlite_s, rapport_sqlite = engine time /
//   SQLite time).
// BM_Ecriture — the full write of the open base (image, hidden companion
//   flushed, copied over the file in place, flushed), against SQLite
//   writing the same rows into a fresh file (schema, one transaction,
//   synchronous FULL). Counters: s, Mo_s, cpu_s (the engine's processor
//   time), rapport_ecriture (time / L2 time for the same bytes), sqlite_s,
//   rapport_sqlite.
//
// The open is timed in CPU time of the thread (warm, it is processor work,
// and a shared machine's waits for a processor belong to neither side), the
// writes and L2/L3 in wall-clock time (the disk's waits are the point);
// each figure is the work alone, without building or freeing the objects
// around it.
//
// The rows both sides end with are summed into checksums and compared: a
// benchmark that stops with "contenus différents" did not do the same work
// on both sides.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "RequeteSqlite.h"
#include "engine/BaseEchantillon.h"

namespace grd {
namespace {

bool Fumee() {
  static const bool EnFumee = std::getenv("GRD_BENCH_SMOKE") != nullptr;
  return EnFumee;
}

double Horloge() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The calling thread's CPU time in seconds (system time included): the
// warm open is processor work, and on a shared machine the time spent
// waiting for a processor belongs to neither side.
double TempsProcesseur() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr double Mo = 1e6;

// ---- The bench's temporary folder ------------------------------------------------

// Made in TMPDIR (or /tmp) at first use, removed with everything in it when
// the program ends.
class TDossierTemporaire {
 public:
  TDossierTemporaire() {
    const char* Racine = std::getenv("TMPDIR");
    std::string Modele = std::string(Racine && *Racine ? Racine : "/tmp") + "/grd-bench-base-XXXXXX";
    if (mkdtemp(Modele.data()) != nullptr) FChemin = Modele;
  }
  ~TDossierTemporaire() {
    std::error_code e;
    if (!FChemin.empty()) std::filesystem::remove_all(FChemin, e);
  }
  TDossierTemporaire(const TDossierTemporaire&) = delete;
  TDossierTemporaire& operator=(const TDossierTemporaire&) = delete;
  const std::string& Chemin() const { return FChemin; }

 private:
  std::string FChemin;
};

const std::string& Dossier() {
  static TDossierTemporaire D;
  return D.Chemin();
}

std::string CheminDans(const char* Nom) { return Dossier() + "/" + Nom; }

// ---- Limits ----------------------------------------------------------------------

std::size_t TailleCopie() { return Fumee() ? (1u << 20) : (256u << 20); }
std::size_t TailleEcriture() { return Fumee() ? (1u << 20) : (64u << 20); }

// CPU seconds of one memcpy of Taille bytes (buffers touched beforehand).
double UneCopie(std::vector<char>& Source, std::vector<char>& Cible) {
  const double Debut = TempsProcesseur();
  std::memcpy(Cible.data(), Source.data(), Source.size());
  benchmark::DoNotOptimize(Cible.data());
  benchmark::ClobberMemory();
  return TempsProcesseur() - Debut;
}

// Seconds to write Taille bytes into a new file and fdatasync it; -1 on
// failure.
double UneEcriture(const std::string& Nom, const std::vector<char>& Octets) {
  const double Debut = Horloge();
  const int f = open(Nom.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (f < 0) return -1;
  std::size_t Fait = 0;
  while (Fait < Octets.size()) {
    const ssize_t n = write(f, Octets.data() + Fait, std::min<std::size_t>(Octets.size() - Fait, 8u << 20));
    if (n <= 0) break;
    Fait += static_cast<std::size_t>(n);
  }
  const bool Ok = Fait == Octets.size() && fdatasync(f) == 0;
  close(f);
  const double Duree = Horloge() - Debut;
  unlink(Nom.c_str());
  return Ok ? Duree : -1;
}

// CPU seconds to read the whole file Nom with plain read() calls into
// Tampon (resized; warm, the copy from the page cache is processor work); -1
// on failure.
double UneLecture(const std::string& Nom, std::vector<char>& Tampon) {
  const double Debut = TempsProcesseur();
  const int f = open(Nom.c_str(), O_RDONLY | O_CLOEXEC);
  if (f < 0) return -1;
  const off_t Taille = lseek(f, 0, SEEK_END);
  Tampon.resize(static_cast<std::size_t>(std::max<off_t>(Taille, 0)));
  std::size_t Fait = 0;
  while (Fait < Tampon.size()) {
    const ssize_t n = pread(f, Tampon.data() + Fait, Tampon.size() - Fait, static_cast<off_t>(Fait));
    if (n <= 0) break;
    Fait += static_cast<std::size_t>(n);
  }
  close(f);
  benchmark::DoNotOptimize(Tampon.data());
  return Fait == Tampon.size() ? TempsProcesseur() - Debut : -1;
}

double Mediane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The limits the base benchmarks are compared with, measured once per run
// (median of a few passes): bytes per second.
struct TLimites {
  double Copie = 0;     // memcpy
  double Ecriture = 0;  // sequential write + fdatasync
};

const TLimites& Limites() {
  static const TLimites L = [] {
    TLimites l;
    std::vector<char> Source(TailleCopie(), 'a'), Cible(TailleCopie(), 'b');
    std::vector<double> Copies, Ecritures;
    for (int i = 0; i < 5; ++i) Copies.push_back(UneCopie(Source, Cible));
    l.Copie = static_cast<double>(Source.size()) / Mediane(Copies);
    const std::vector<char> Octets(TailleEcriture(), 'c');
    for (int i = 0; i < 3; ++i) Ecritures.push_back(UneEcriture(CheminDans("limite.bin"), Octets));
    const double e = Mediane(Ecritures);
    l.Ecriture = e > 0 ? static_cast<double>(Octets.size()) / e : 0;
    return l;
  }();
  return L;
}

void BM_L1_Copie(benchmark::State& Etat) {
  std::vector<char> Source(TailleCopie(), 'a'), Cible(TailleCopie(), 'b');
  double Total = 0;
  for (auto _ : Etat) {
    const double t = UneCopie(Source, Cible);
    Etat.SetIterationTime(t);
    Total += t;
  }
  const double Octets = static_cast<double>(Source.size()) * static_cast<double>(Etat.iterations());
  Etat.counters["Mo_s"] = Total > 0 ? Octets / Total / Mo : 0;
  Etat.SetBytesProcessed(static_cast<std::int64_t>(Octets));
}
BENCHMARK(BM_L1_Copie)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_L2_EcritureSynchronisee(benchmark::State& Etat) {
  if (Dossier().empty()) {
    Etat.SkipWithError("dossier temporaire refusé");
    return;
  }
  const std::vector<char> Octets(TailleEcriture(), 'c');
  double Total = 0;
  for (auto _ : Etat) {
    const double t = UneEcriture(CheminDans("l2.bin"), Octets);
    if (t < 0) {
      Etat.SkipWithError("écriture refusée");
      return;
    }
    Etat.SetIterationTime(t);
    Total += t;
  }
  const double n = static_cast<double>(Octets.size()) * static_cast<double>(Etat.iterations());
  Etat.counters["Mo_s"] = Total > 0 ? n / Total / Mo : 0;
  Etat.SetBytesProcessed(static_cast<std::int64_t>(n));
}
BENCHMARK(BM_L2_EcritureSynchronisee)->UseManualTime()->Unit(benchmark::kMillisecond);

// 100 bytes appended at the end of a file, then fdatasync: the cost of one
// journal append made durable.
void BM_L3_AjoutSynchronise(benchmark::State& Etat) {
  const std::string Nom = CheminDans("l3.bin");
  const int f = Dossier().empty() ? -1 : open(Nom.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
  if (f < 0) {
    Etat.SkipWithError("fichier refusé");
    return;
  }
  char Ligne[100];
  std::memset(Ligne, 'd', sizeof Ligne);
  double Total = 0;
  for (auto _ : Etat) {
    const double Debut = Horloge();
    if (write(f, Ligne, sizeof Ligne) != static_cast<ssize_t>(sizeof Ligne) || fdatasync(f) != 0) {
      Etat.SkipWithError("ajout refusé");
      break;
    }
    const double t = Horloge() - Debut;
    Etat.SetIterationTime(t);
    Total += t;
  }
  close(f);
  unlink(Nom.c_str());
  Etat.counters["us"] = Etat.iterations() > 0 ? Total / static_cast<double>(Etat.iterations()) * 1e6 : 0;
  Etat.counters["par_s"] = Total > 0 ? static_cast<double>(Etat.iterations()) / Total : 0;
}
BENCHMARK(BM_L3_AjoutSynchronise)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- Rows and checksums ----------------------------------------------------------

struct TLigneCivilite {
  Cardinal Ident;
  Cardinal Code;
  std::string Libelle;
};

struct TLigneNote {
  Cardinal Ident;
  Cardinal Devoir;
  Cardinal Eleve;
  std::int64_t Valeur;
  std::int64_t Drapeaux;
};

struct TLignes {
  std::vector<TLigneCivilite> Civilites;
  std::vector<TLigneNote> Notes;
};

// Order-sensitive checksum of every row of both tables (FNV-1a).
struct TSomme {
  std::uint64_t Valeur = 1469598103934665603ull;
  std::uint64_t Nombre = 0;
  void Mot(std::uint64_t x) { Valeur = (Valeur ^ x) * 1099511628211ull; }
  void Texte(std::string_view t) {
    Mot(t.size());
    for (unsigned char c : t) Mot(c);
  }
  void Ajouter(const TLigneCivilite& c) {
    Mot(c.Ident), Mot(c.Code), Texte(c.Libelle);
    ++Nombre;
  }
  void Ajouter(const TLigneNote& n) {
    for (std::uint64_t x : {std::uint64_t{n.Ident}, std::uint64_t{n.Devoir}, std::uint64_t{n.Eleve},
                            static_cast<std::uint64_t>(n.Valeur), static_cast<std::uint64_t>(n.Drapeaux)})
      Mot(x);
    ++Nombre;
  }
  bool operator==(const TSomme&) const = default;
};

TSomme SommeLignes(const TLignes& L) {
  TSomme s;
  for (const auto& c : L.Civilites) s.Ajouter(c);
  for (const auto& n : L.Notes) s.Ajouter(n);
  return s;
}

// ---- Engine side -----------------------------------------------------------------

using echantillon::TBaseEchantillon;
using echantillon::TypeCivilite;
using echantillon::TypeNote;

// Every row of the base's two tables in Ident order (key 1).
TLignes LignesBase(TBaseEchantillon& B) {
  TLignes L;
  TIterateurXi It;
  const void* p = nullptr;
  XiIterateurDebut(It, B.Civilites()->Xi(), 1);
  while (XiIterateurSuivantPointeur(It, p)) {
    const auto& c = *static_cast<const TypeCivilite*>(p);
    L.Civilites.push_back({c.Ident, c.Code, c.Libelle.GetValeur()});
  }
  XiIterateurDebut(It, B.Notes()->Xi(), 1);
  while (XiIterateurSuivantPointeur(It, p)) {
    const auto& n = *static_cast<const TypeNote*>(p);
    L.Notes.push_back({n.Ident, n.Devoir, n.Eleve, n.Valeur, n.Drapeaux});
  }
  return L;
}

// Sorts every key of every table, as the first use of each key would.
bool ConstruireCles(TBaseEchantillon& B) {
  bool Fait = true;
  for (TNetXi* T : {static_cast<TNetXi*>(B.Civilites()), static_cast<TNetXi*>(B.Notes())}) {
    const TPoigneeXi X = T->Xi();
    if (XiNombreArticles(X) == 0) continue;
    for (Integer Cle = 1; Cle <= XiNombreCles(X); ++Cle) Fait = XiNumeroALaPosition(X, 1, Cle) != 0 && Fait;
  }
  return Fait;
}

// The open base, freed (file closed, memory released) with the object.
struct TBaseOuverte {
  Possede<TBaseEchantillon> B{echantillon::NouvelleBase()};
  ~TBaseOuverte() {
    try {
      B->FermerTout();
    } catch (...) {
    }
  }
};

// ---- SQLite side -----------------------------------------------------------------

class TFichierSqlite {
 public:
  explicit TFichierSqlite(const std::string& Nom) {
    if (sqlite3_open_v2(Nom.c_str(), &FBase, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      sqlite3_close_v2(FBase);
      FBase = nullptr;
    }
  }
  ~TFichierSqlite() { sqlite3_close_v2(FBase); }
  TFichierSqlite(const TFichierSqlite&) = delete;
  TFichierSqlite& operator=(const TFichierSqlite&) = delete;
  sqlite3* operator*() const { return FBase; }
  bool Ouvert() const { return FBase != nullptr; }
  bool Executer(const char* Sql) {
    return FBase && sqlite3_exec(FBase, Sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }

 private:
  sqlite3* FBase = nullptr;
};

bool Fin(sqlite3_stmt* Requete) {
  const bool Fait = sqlite3_step(Requete) == SQLITE_DONE;
  sqlite3_reset(Requete);
  return Fait;
}

// A fresh SQLite file holding the rows: schema, then every row in one
// transaction with prepared statements, synchronous FULL. False on any
// refusal.
bool EcrireSqlite(const std::string& Nom, const TLignes& L) {
  unlink(Nom.c_str());
  unlink((Nom + "-journal").c_str());
  TFichierSqlite S(Nom);
  if (!S.Ouvert() || !S.Executer("PRAGMA synchronous=FULL; PRAGMA cache_size = -524288;"
                                 "CREATE TABLE civilite(ident INTEGER PRIMARY KEY, code INTEGER NOT NULL,"
                                 " libelle TEXT NOT NULL);"
                                 "CREATE UNIQUE INDEX civilite_code ON civilite(code);"
                                 "CREATE TABLE note(ident INTEGER PRIMARY KEY, devoir INTEGER NOT NULL,"
                                 " eleve INTEGER NOT NULL, valeur INTEGER NOT NULL, drapeaux INTEGER NOT NULL);"
                                 "CREATE UNIQUE INDEX note_devoir ON note(devoir, eleve);"
                                 "CREATE INDEX note_eleve ON note(eleve, devoir);"))
    return false;
  TRequete Civilite(*S, "INSERT INTO civilite(ident, code, libelle) VALUES(?1, ?2, ?3)");
  TRequete Note(*S, "INSERT INTO note(ident, devoir, eleve, valeur, drapeaux) VALUES(?1, ?2, ?3, ?4, ?5)");
  if (!Civilite.Valide() || !Note.Valide() || !S.Executer("BEGIN")) return false;
  for (const auto& c : L.Civilites) {
    sqlite3_bind_int64(*Civilite, 1, c.Ident);
    sqlite3_bind_int64(*Civilite, 2, c.Code);
    sqlite3_bind_text(*Civilite, 3, c.Libelle.data(), static_cast<int>(c.Libelle.size()), SQLITE_STATIC);
    if (!Fin(*Civilite)) return false;
  }
  for (const auto& n : L.Notes) {
    sqlite3_bind_int64(*Note, 1, n.Ident);
    sqlite3_bind_int64(*Note, 2, n.Devoir);
    sqlite3_bind_int64(*Note, 3, n.Eleve);
    sqlite3_bind_int64(*Note, 4, n.Valeur);
    sqlite3_bind_int64(*Note, 5, n.Drapeaux);
    if (!Fin(*Note)) return false;
  }
  return S.Executer("COMMIT");
}

// Opens the SQLite file and loads every row into vectors, in Ident order.
bool LireSqlite(const std::string& Nom, TLignes& L) {
  L = TLignes();
  TFichierSqlite S(Nom);
  if (!S.Ouvert() || !S.Executer("PRAGMA cache_size = -524288;")) return false;
  TRequete Civilite(*S, "SELECT ident, code, libelle FROM civilite ORDER BY ident");
  TRequete Note(*S, "SELECT ident, devoir, eleve, valeur, drapeaux FROM note ORDER BY ident");
  if (!Civilite.Valide() || !Note.Valide()) return false;
  while (sqlite3_step(*Civilite) == SQLITE_ROW) {
    const auto* Texte = reinterpret_cast<const char*>(sqlite3_column_text(*Civilite, 2));
    const auto Longueur = static_cast<std::size_t>(sqlite3_column_bytes(*Civilite, 2));
    L.Civilites.push_back({static_cast<Cardinal>(sqlite3_column_int64(*Civilite, 0)),
                           static_cast<Cardinal>(sqlite3_column_int64(*Civilite, 1)),
                           std::string(Texte ? Texte : "", Texte ? Longueur : 0)});
  }
  while (sqlite3_step(*Note) == SQLITE_ROW)
    L.Notes.push_back({static_cast<Cardinal>(sqlite3_column_int64(*Note, 0)),
                       static_cast<Cardinal>(sqlite3_column_int64(*Note, 1)),
                       static_cast<Cardinal>(sqlite3_column_int64(*Note, 2)), sqlite3_column_int64(*Note, 3),
                       sqlite3_column_int64(*Note, 4)});
  return true;
}

// ---- The generated data, made once per run -----------------------------------------

Integer NombreCivilites() { return Fumee() ? 300 : 600000; }
Integer NombreNotes() { return Fumee() ? 500 : 300000; }
// Journal lengths are divided by 100 in smoke runs.
Integer LongueurJournal(Integer J) { return Fumee() ? J / 100 : J; }
constexpr Integer CommandesParTransaction = 500;
const Integer JournauxMesures[] = {0, 1000, 10000};

std::string CheminBase(Integer J) { return CheminDans(("ecole-" + std::to_string(J) + ".grd").c_str()); }

Int64 TailleFichier(const std::string& Nom) {
  std::error_code e;
  const auto t = std::filesystem::file_size(Nom, e);
  return e ? -1 : static_cast<Int64>(t);
}

// The marks changed by a journal: J random marks, each value moved by one.
// Applies the same changes to Attendues.
void EcrireJournal(TBaseEchantillon& B, Integer J, TLignes& Attendues) {
  std::mt19937 Alea(static_cast<std::uint32_t>(1000 + J));
  for (Integer Fait = 0; Fait < J;) {
    TNetTransaction* T = B.DebuterTransaction(false);
    for (Integer k = 0; k < CommandesParTransaction && Fait < J; ++k, ++Fait) {
      TLigneNote& n = Attendues.Notes[Alea() % Attendues.Notes.size()];
      n.Valeur = (n.Valeur + 1) % 2001;
      if (!B.ModifierNote(n.Ident, static_cast<SmallInt>(n.Valeur), static_cast<Word>(n.Drapeaux))) {
        T->Annuler();
        throw std::runtime_error("note refusée");
      }
    }
    T->Valider();
  }
}

struct TDonnees {
  bool Pretes = false;
  std::string Erreur;
  TLignes Lignes;                    // the rows of the base without journal
  std::map<Integer, TSomme> Sommes;  // expected checksum by journal length
  std::string CheminSqlite;
};

const TDonnees& Donnees() {
  static const TDonnees D = [] {
    TDonnees d;
    try {
      if (Dossier().empty()) throw std::runtime_error("dossier temporaire refusé");
      echantillon::InitialiserBaseEchantillon();
      {
        TBaseOuverte O;
        O.B->CreerSur(CheminBase(0));
        O.B->Generer(NombreCivilites(), NombreNotes(), 7);
        O.B->EcrireTout();
        d.Lignes = LignesBase(*O.B);
      }
      if (static_cast<Integer>(d.Lignes.Civilites.size()) != NombreCivilites() ||
          static_cast<Integer>(d.Lignes.Notes.size()) != NombreNotes())
        throw std::runtime_error("la base générée n'a pas toutes ses lignes");
      d.Sommes[0] = SommeLignes(d.Lignes);
      for (Integer J : JournauxMesures) {
        if (J == 0) continue;
        std::filesystem::copy_file(CheminBase(0), CheminBase(J), std::filesystem::copy_options::overwrite_existing);
        TLignes Attendues = d.Lignes;
        TBaseOuverte O;
        if (IPtr<IResultat> R = O.B->OuvrirSur(CheminBase(J)); R && R->EstErreur())
          throw std::runtime_error("base illisible");
        EcrireJournal(*O.B, LongueurJournal(J), Attendues);
        d.Sommes[J] = SommeLignes(Attendues);
      }
      d.CheminSqlite = CheminDans("ecole.sqlite");
      if (!EcrireSqlite(d.CheminSqlite, d.Lignes)) throw std::runtime_error("SQLite refuse les lignes");
      d.Pretes = true;
    } catch (std::exception& E) {
      d.Erreur = std::string("données non générées : ") + E.what();
    }
    return d;
  }();
  return D;
}

// A pass of the base benchmarks takes about a second at full size: a few of
// them, so that one slow pass on a shared machine does not make the figure.
void PlusieursPassages(benchmark::internal::Benchmark* b) {
  if (!Fumee()) b->MinTime(3);
}

// ---- P7: opening a base ----------------------------------------------------------

void BM_Ouverture(benchmark::State& Etat) {
  const TDonnees& D = Donnees();
  if (!D.Pretes) {
    Etat.SkipWithError(D.Erreur.c_str());
    return;
  }
  const Integer J = static_cast<Integer>(Etat.range(0));
  const std::string Chemin = CheminBase(J);
  const double Octets = static_cast<double>(TailleFichier(Chemin));
  const bool AvecSqlite = J == 0;
  std::vector<char> Tampon;
  double TempsMoteur = 0, TempsLecture = 0, TempsSqlite = 0;
  TSomme SommeMoteur, SommeSqlite;
  for (auto _ : Etat) {
    // The plain read also makes sure the file is in the page cache.
    const double Lecture = UneLecture(Chemin, Tampon);
    if (Lecture < 0) {
      Etat.SkipWithError("lecture refusée");
      return;
    }
    TempsLecture += Lecture;
    bool Fait = false;
    {
      TBaseOuverte O;
      const double Debut = TempsProcesseur();
      IPtr<IResultat> R = O.B->OuvrirSur(Chemin);
      Fait = !(R && R->EstErreur()) && ConstruireCles(*O.B);
      const double t = TempsProcesseur() - Debut;
      Etat.SetIterationTime(t);
      TempsMoteur += t;
      if (Fait) SommeMoteur = SommeLignes(LignesBase(*O.B));
    }
    if (!Fait) {
      Etat.SkipWithError("la base ne s'ouvre pas");
      return;
    }
    if (AvecSqlite) {
      TLignes L;
      const double Debut = TempsProcesseur();
      const bool Lu = LireSqlite(D.CheminSqlite, L);
      TempsSqlite += TempsProcesseur() - Debut;
      if (!Lu) {
        Etat.SkipWithError("SQLite ne lit pas");
        return;
      }
      SommeSqlite = SommeLignes(L);
    }
  }
  if (!(SommeMoteur == D.Sommes.at(J)) || (AvecSqlite && !(SommeSqlite == SommeMoteur))) {
    Etat.SkipWithError("contenus différents");
    return;
  }
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(Etat.iterations(), 1));
  Etat.counters["Mo"] = Octets / Mo;
  Etat.counters["commandes"] = static_cast<double>(LongueurJournal(J));
  Etat.counters["Mo_s"] = TempsMoteur > 0 ? Octets * n / TempsMoteur / Mo : 0;
  Etat.counters["rapport_lecture"] = TempsLecture > 0 ? TempsMoteur / TempsLecture : 0;
  Etat.counters["rapport_memcpy"] = TempsMoteur / n / (Octets / Limites().Copie);
  if (AvecSqlite) {
    Etat.counters["sqlite_s"] = TempsSqlite / n;
    Etat.counters["rapport_sqlite"] = TempsSqlite > 0 ? TempsMoteur / TempsSqlite : 0;
  }
}
BENCHMARK(BM_Ouverture)->ArgName("journal")->Arg(0)->Arg(1000)->Arg(10000)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Apply(PlusieursPassages);

// ---- P8: full write --------------------------------------------------------------

void BM_Ecriture(benchmark::State& Etat) {
  const TDonnees& D = Donnees();
  if (!D.Pretes) {
    Etat.SkipWithError(D.Erreur.c_str());
    return;
  }
  const std::string Chemin = CheminDans("ecriture.grd");
  const std::string CheminSqlite = CheminDans("ecriture.sqlite");
  std::filesystem::copy_file(CheminBase(0), Chemin, std::filesystem::copy_options::overwrite_existing);
  double TempsMoteur = 0, TempsSqlite = 0, ProcesseurMoteur = 0;
  TSomme SommeMoteur, SommeSqlite;
  {
    TBaseOuverte O;
    if (IPtr<IResultat> R = O.B->OuvrirSur(Chemin); R && R->EstErreur()) {
      Etat.SkipWithError("la base ne s'ouvre pas");
      return;
    }
    for (auto _ : Etat) {
      const double Debut = Horloge(), DebutProcesseur = TempsProcesseur();
      IPtr<IResultat> R = O.B->EcrireTout();
      const double t = Horloge() - Debut;
      ProcesseurMoteur += TempsProcesseur() - DebutProcesseur;
      if (R && R->EstErreur()) {
        Etat.SkipWithError("écriture refusée");
        return;
      }
      Etat.SetIterationTime(t);
      TempsMoteur += t;
      const double DebutSqlite = Horloge();
      const bool Ecrit = EcrireSqlite(CheminSqlite, D.Lignes);
      TempsSqlite += Horloge() - DebutSqlite;
      if (!Ecrit) {
        Etat.SkipWithError("SQLite refuse les lignes");
        return;
      }
    }
  }
  // What each side wrote, read back.
  {
    TBaseOuverte O;
    if (IPtr<IResultat> R = O.B->OuvrirSur(Chemin); !(R && R->EstErreur()))
      SommeMoteur = SommeLignes(LignesBase(*O.B));
  }
  TLignes L;
  if (LireSqlite(CheminSqlite, L)) SommeSqlite = SommeLignes(L);
  if (!(SommeMoteur == D.Sommes.at(0)) || !(SommeSqlite == SommeMoteur)) {
    Etat.SkipWithError("contenus différents");
    return;
  }
  const double Octets = static_cast<double>(TailleFichier(Chemin));
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(Etat.iterations(), 1));
  Etat.counters["Mo"] = Octets / Mo;
  Etat.counters["s"] = TempsMoteur / n;
  Etat.counters["cpu_s"] = ProcesseurMoteur / n;
  Etat.counters["Mo_s"] = TempsMoteur > 0 ? Octets * n / TempsMoteur / Mo : 0;
  Etat.counters["rapport_ecriture"] = Limites().Ecriture > 0 ? TempsMoteur / n / (Octets / Limites().Ecriture) : 0;
  Etat.counters["sqlite_Mo"] = static_cast<double>(TailleFichier(CheminSqlite)) / Mo;
  Etat.counters["sqlite_s"] = TempsSqlite / n;
  Etat.counters["rapport_sqlite"] = TempsSqlite > 0 ? TempsMoteur / TempsSqlite : 0;
  std::error_code e;
  std::filesystem::remove(Chemin, e);
  std::filesystem::remove(CheminSqlite, e);
}
BENCHMARK(BM_Ecriture)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(PlusieursPassages);

}  // namespace
}  // namespace grd

BENCHMARK_MAIN();
