// Structured trace writers: they format the trace texts of objects and of
// import and export runs (elements, attributes, nesting), optionally numbering
// and dating each line, and write them to a file, to a memory stream or to the
// debugger output.
//
// Every operation returns the text it produced, so a caller can both write to
// the stream and gather the text (the trace texts of the traceable objects are
// built that way). Lines written to the stream are in Windows-1252, as the
// support tools that read these files expect; the returned texts are UTF-8.
//
// Threads: a tracer is used by one thread at a time. The default tracer is
// created once (creation is guarded) but its use is not locked.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/ObjetInterfacable.h"
#include "platform/Flux.h"
#include "platform/Format.h"

namespace grd {

class TCustomTraceur : public TObject {
  GRD_CLASSE(TCustomTraceur, TObject)
 public:
  // Called after each line is written to the stream, with the tracer and the
  // line as returned by EcrireLigne.
  using TSurEcritureLigne = std::function<void(TCustomTraceur* Sender, const std::string& Ligne)>;

  // With a name, the file is created, or emptied when it exists, so that an
  // old longer trace leaves no tail behind the new one. Without a name, or
  // when the file cannot be opened, the tracer writes into a memory stream;
  // nothing is reported.
  explicit TCustomTraceur(const std::string& NomFichier = {});
  ~TCustomTraceur() override;
  TCustomTraceur(const TCustomTraceur&) = delete;
  TCustomTraceur& operator=(const TCustomTraceur&) = delete;

  // Writes Valeur as a line; the base class ignores Nom.
  virtual std::string OuvrirElement(std::string_view Nom, std::string_view Valeur);
  // Formats one line (number, date, indentation of every line of Texte) and
  // writes it. An inactive tracer or an empty text gives "" and counts nothing.
  virtual std::string EcrireLigne(std::string_view Texte);
  // Raises EConvertError when Motif does not match the arguments.
  virtual std::string EcrireFormat(std::string_view Motif, std::initializer_list<TVarRec> Arguments);
  // Produces nothing in the base class.
  virtual std::string FermerElement(std::string_view Nom);
  // Writes the line Nom + " = " + Valeur.
  virtual std::string EcrireAttribut(std::string_view Nom, std::string_view Valeur);

  bool GetActif() const { return Actif; }
  void SetActif(bool Valeur) { Actif = Valeur; }
  Integer GetNiveau() const { return Niveau; }
  // Negative values become 0.
  void SetNiveau(Integer Valeur) { Niveau = Valeur < 0 ? 0 : Valeur; }
  Integer GetLargeurIndentation() const { return LargeurIndentation; }
  void SetLargeurIndentation(Integer Valeur) { LargeurIndentation = Valeur; }
  // The stream written to; owned by the tracer, never null.
  TStream* GetFlux() const { return Flux.get(); }
  Integer GetNombreLignes() const { return NombreLignes; }
  bool GetAvecNumero() const { return AvecNumero; }
  void SetAvecNumero(bool Valeur) { AvecNumero = Valeur; }
  bool GetAvecDate() const { return AvecDate; }
  void SetAvecDate(bool Valeur) { AvecDate = Valeur; }

  TSurEcritureLigne SurEcritureLigne;

 protected:
  bool Actif = true;
  Integer Niveau = 0;
  Integer LargeurIndentation = 2;
  Possede<TStream> Flux;
  Integer NombreLignes = 0;
  bool AvecNumero = false;
  bool AvecDate = false;
};

// Plain text with nesting: an element's value is written, then what follows
// goes one level deeper until the element is closed.
class TTraceurTexte : public TCustomTraceur {
  GRD_CLASSE(TTraceurTexte, TCustomTraceur)
 public:
  using TCustomTraceur::TCustomTraceur;
  std::string OuvrirElement(std::string_view Nom, std::string_view Valeur) override;
  // Goes one level back; writes nothing.
  std::string FermerElement(std::string_view Nom) override;
};

// Also sends each line, without its trailing blanks and line break, to the
// debugger output: standard error, when the variable KORVEL_DEBOGUEUR is set
// (there is no debugger channel on this system).
class TTraceurSortieDebogueur : public TTraceurTexte {
  GRD_CLASSE(TTraceurSortieDebogueur, TTraceurTexte)
 public:
  using TTraceurTexte::TTraceurTexte;
  std::string EcrireLigne(std::string_view Texte) override;
};

// Owns the process-wide default tracer, used when a caller gives none.
class TTraceurParDefaut : public TClasseFinalisable {
 public:
  static TClass ClasseStatique();
  // The default tracer, a TCustomTraceur on a memory stream, created on first
  // use. It belongs to this class: never free it.
  static TCustomTraceur* Traceur();
  // Frees the default tracer (class finalisation); a later use makes a new one.
  static void Finaliser();
};

}  // namespace grd
