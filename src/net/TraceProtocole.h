// The protocol trace: for support and diagnosis, the client keeps in memory
// the last 2000 messages it received (time, kind, peer, connection), in
// order of arrival, and a window lists them. Only the kind and where the
// message came from are kept, never its payload, so nothing secret (login
// and identification exchanges included) ever reaches the trace.
//
// The dispatcher of received messages reports each message through
// TracerMessageRecu just before the handler runs. That call goes through a
// hook, so the dispatcher does not depend on the trace: the hook is set by
// InitialiserModuleTraceProtocole (which creates the process-wide table) and
// cleared by FinaliserModuleTraceProtocole; without it nothing is recorded.
//
// TXiTraceProtocole is the table and the model of the window's list: six
// columns, rows read by position, cells as texts, a notice after each change
// so that a visible window refreshes.
//
// Threads: recording and reading run on the main thread; no lock.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Types.h"
#include "values/ChaineCourte.h"

namespace grd {

// Where a received message came from.
struct TOrigineTrace {
  // The peer's address record: its first four bytes the IPv4 address as
  // stored (network order), the rest as the transport gives it.
  std::array<Byte, 16> Adresse{};
  // The connection identifier of the message's origin.
  Cardinal IdentConnexion = 0;

  // An origin whose address is AdresseReseau, the IPv4 address in network
  // order as held in a socket address (in_addr::s_addr).
  static TOrigineTrace DepuisIPv4(Cardinal AdresseReseau, Cardinal IdentConnexion);
};

// One recorded message.
struct TypeTraceProtocole {
  TDateTime DateHeure = 0;  // of reception
  Cardinal Code = 0;
  TypeChaineCourte<50> Nom;  // the kind's name
  std::array<Byte, 16> Adresse{};
  Cardinal IdentConnexion = 0;
  Byte Sens = 0;  // 0 received, 1 sent
};

// The columns of the window's list.
struct TColonneTraceProtocole {
  const char* Identifiant;
  Integer Largeur;
};
inline constexpr std::array<TColonneTraceProtocole, 6> ColonnesTraceProtocole = {{
    {"1", 50},
    {"2", 220},
    {"3", 50},
    {"4", 70},
    {"5", 100},
    {"6", 100},
}};
// The translated title of column Colonne (0 .. 5): "Heure", "Ordre", "Sens",
// "Proto.", "IP", "Processus" in French; "" outside.
std::string TitreColonneTraceProtocole(Integer Colonne);
// The translated caption of the trace window.
std::string TitreFicheProtocole();

class TXiTraceProtocole {
 public:
  static constexpr std::size_t NombreMaximum = 2000;

  // Records a received message of kind Code, at the clock's current time,
  // when NomOrdre is given (the receiving object's kind table has a row for
  // Code); the oldest records go first so that at most NombreMaximum stay.
  // Nothing happens without a name.
  void EnregistrerTrace(Cardinal Code, const std::string* NomOrdre, const TOrigineTrace& Origine);

  Integer NombreArticles() const { return static_cast<Integer>(FArticles.size()); }
  // The row at Position (0 = oldest); false, Article unchanged, when there is
  // no such row.
  bool LireArticle(Integer Position, TypeTraceProtocole& Article) const;
  // The text of cell (Position, Colonne 0 .. 5); "" when either is outside.
  std::string TexteCellule(Integer Position, Integer Colonne) const;
  static std::string TexteCellule(const TypeTraceProtocole& Article, Integer Colonne);

  // Called after each recorded message (the window's Actualiser); may be
  // empty.
  void DefinirSurActualisation(std::function<void()> Notification) { FSurActualisation = std::move(Notification); }

 private:
  std::deque<TypeTraceProtocole> FArticles;
  std::function<void()> FSurActualisation;
};

// The process-wide table; null outside InitialiserModuleTraceProtocole ..
// FinaliserModuleTraceProtocole.
TXiTraceProtocole* TraceProtocole();

// ---- The dispatcher's hook

// Code: the message's kind; NomOrdre: the name of Code's row in the
// receiving object's kind table, null when the table has none; Origine:
// where the message came from.
using TCrochetTraceProtocole =
    std::function<void(Cardinal Code, const std::string* NomOrdre, const TOrigineTrace& Origine)>;
// An empty function: nothing is traced.
void DefinirCrochetTraceProtocole(TCrochetTraceProtocole Crochet);
// What the dispatcher calls for each received message, just before its
// handler runs.
void TracerMessageRecu(Cardinal Code, const std::string* NomOrdre, const TOrigineTrace& Origine);

// Creates the process-wide table (traced as the module's initialisation) and
// points the hook at it; the finalisation clears the hook and frees it. Both
// may be called more than once.
void InitialiserModuleTraceProtocole();
void FinaliserModuleTraceProtocole();

}  // namespace grd
