// Named, levelled trace files that any layer appends to (the network trace,
// the stream-transfer timing trace...).
//
// A trace writes a line only when its level is at least the level of the
// line; a level of 0 or below means the trace is off. Every line opens the
// file, appends one UTF-8 line and closes it again, so the file can be read,
// copied or deleted while the program runs. Tracing never disturbs the traced
// code: every failure (bad path, locked file, full disk) loses the line
// silently.
//
// Every trace is listed, in creation order, in one process-wide list where
// the class-level forms find it by name. A trace belongs to the unit that
// created it, which frees it with Free(); LibererTraces frees those still
// listed at program end.
//
// Threads: traces may be written from any thread. The list and every
// operation on a trace are serialised by one process-wide lock, so lines of
// one process never mix; two processes writing the same file interleave
// whole lines.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ObjetInterfacable.h"
#include "platform/Format.h"

namespace grd {

class TTraceSimple : public TObjetInterfacable {
  GRD_CLASSE(TTraceSimple, TObjetInterfacable)
 public:
  // Level 0 (off), no indentation. The trace joins the list once constructed.
  TTraceSimple(std::string Nom, std::string NomFichier, bool AvecDate, bool MessagesEtat);
  ~TTraceSimple() override;

  void AfterConstruction() override;
  // Switches the trace off (Desactiver) before it leaves the list.
  void BeforeDestruction() override;

  // The path every write uses; NomFichier here.
  virtual std::string NomFichierTrace();
  // Called before a new trace file is created; the result is not used.
  virtual Integer AvantCreationFichier();
  virtual std::string DescriptionTrace();

  // When the level changes, stores it and, with MessagesEtat, writes
  // "Trace désactivée." (0 or below) or "Trace activée (n)." whatever the level.
  void SetNiveau(Integer Niveau);
  // Writes Texte when the trace is on and its level is at least Niveau.
  void Tracer(std::string_view Texte, Integer Niveau);
  // Formats only when the line will be written. Raises EConvertError when
  // Motif does not match the arguments.
  void TracerFormat(std::string_view Motif, std::initializer_list<TVarRec> Arguments, Integer Niveau);
  // Two more blanks before each text.
  void Indenter();
  // Two blanks fewer, when there are at least two.
  void Desindenter();
  // Deletes the trace file.
  void Effacer();
  // Level 0; writes "Trace désactivée." first when MessagesEtat is set and
  // the trace was on.
  void Desactiver();

  // The same on the first listed trace named Nom (exact comparison); nothing
  // when there is none.
  static void SetNiveauDe(std::string_view Nom, Integer Niveau);
  static void IndenterDe(std::string_view Nom);
  static void DesindenterDe(std::string_view Nom);
  static void TracerDe(std::string_view Nom, std::string_view Texte, Integer Niveau);
  static void TracerFormatDe(std::string_view Nom, std::string_view Motif,
                             std::initializer_list<TVarRec> Arguments, Integer Niveau);

  const std::string& GetNom() const { return Nom; }
  const std::string& GetNomFichier() const { return NomFichier; }
  Integer GetNiveau() const;
  Integer GetIndentation() const;
  bool GetAvecDate() const { return AvecDate; }
  bool GetMessagesEtat() const { return MessagesEtat; }

 protected:
  // Appends one line (date, indentation, Texte, CR LF) to the file, creating
  // the file and its folders when missing. Never raises.
  void EcrireLigne(std::string_view Texte);

  std::string Nom;
  std::string NomFichier;
  Integer Niveau = 0;
  Integer Indentation = 0;
  bool AvecDate = false;
  bool MessagesEtat = false;

 private:
  bool Ecrira(Integer NiveauLigne) const { return Niveau > 0 && Niveau >= NiveauLigne; }
};

// A copy of the list of traces, in creation order.
std::vector<TTraceSimple*> ListeTraces();
// Frees every trace still listed (program end).
void LibererTraces();

// The trace levels kept in the per-machine trace settings (for example the
// value "Reseau" of the network trace) are read through this hook, which the
// program sets at start-up. An unset hook, or one that answers no value,
// leaves the default.
using TLecteurNiveauTrace = std::function<std::optional<Integer>(std::string_view NomValeur)>;
void DefinirLecteurNiveauTrace(TLecteurNiveauTrace Lecteur);
Integer LireNiveauTrace(std::string_view NomValeur, Integer Defaut = 0);

}  // namespace grd
