// Results coded by module and code number: how the server describes a
// failed order to the client. The code numbers stay meaningful across
// versions and languages; the message is looked up on the side that shows
// it.
//
// Wire form: the TResultat part, whose published properties are Code,
// CodeSecondaire and Numero (Cardinals, indexes 0 to 2), then the
// sub-results. The inner result (ResultatInterne) stays on its side.
#pragma once

#include <string>

#include "framework/Resultat.h"

namespace grd {

class TResultatParCode;

struct IResultatParCode : virtual IInterface {
  static constexpr TGUID IID = "{E293B162-A9CA-4573-9636-2594E6819720}"_guid;
  // Code, 0 if reading it raises.
  virtual Cardinal GetCode() = 0;
  virtual Cardinal GetNumero() = 0;
  virtual Cardinal GetCodeSecondaire() = 0;
  // CodeSecondaire, 0 if reading it raises.
  virtual Cardinal GetCodeSecondaireSur() = 0;
  // CodeSecondaire from 1 to 142 / above 142.
  virtual bool EstCodeSecondaireConnu() = 0;
  virtual bool EstCodeSecondaireEtendu() = 0;
  // Code 0, no item (Numero $FFFFFFFF) and at least one sub-result.
  virtual bool EstRegroupement() = 0;
  virtual void TexteTrace(Integer Indentation, bool VersDebogueur, std::string& Texte) = 0;
  virtual std::string GetMessage() = 0;
  virtual TResultatParCode* GetObjet() = 0;
};

struct IExceptionResultatParCode : virtual IInterface {
  static constexpr TGUID IID = "{5A50F28E-6841-4858-A813-D02405ED1A5F}"_guid;
  // The carried result's object; null when it carries none.
  virtual TResultatParCode* ResultatParCode() = 0;
};

inline constexpr Cardinal NumeroAucun = 0xFFFFFFFFu;
inline constexpr Cardinal DernierCodeSecondaireConnu = 142;

class TResultatParCode : public TResultat, public virtual IResultatParCode {
  GRD_CLASSE(TResultatParCode, TResultat)
  GRD_INTERFACES(TResultat, IResultatParCode)
  GRD_PROPRIETES({"Code", &InfoTypeCardinal, 0}, {"CodeSecondaire", &InfoTypeCardinal, 1},
                 {"Numero", &InfoTypeCardinal, 2})
 public:
  using TResultat::TResultat;  // the virtual constructor

  // Code not 0, or at least one sub-result.
  bool EstErreur() override;
  // Raises TExceptionResultatParCode with this result, only when EstErreur.
  void Lever() override;

  // Code 0: empty. Code 1: the inner result's message (empty without one).
  // Otherwise the message of CodeSecondaire when it is from 1 to 142, else
  // the few extended codes of modules 2 and 155; empty for any other code.
  std::string GetMessage() override;
  // The line " Module = <Code> Code = <CodeSecondaire> Num(du traiter)=
  // <Numero> " after Indentation dashes, then the message; then, when there
  // are sub-results, a line break and, for each, a line break and its own
  // trace two dashes deeper. VersDebogueur also sends the line alone to the
  // debugger output (prefixed at indentation 0).
  void TexteTrace(Integer Indentation, bool VersDebogueur, std::string& Texte) override;

  Cardinal GetCode() override;
  Cardinal GetNumero() override { return GetParametreCardinal(2); }
  Cardinal GetCodeSecondaire() override { return GetParametreCardinal(1); }
  Cardinal GetCodeSecondaireSur() override;
  bool EstCodeSecondaireConnu() override;
  bool EstCodeSecondaireEtendu() override;
  bool EstRegroupement() override;
  TResultatParCode* GetObjet() override { return this; }

  void SetCode(Cardinal Valeur) { SetParametreCardinal(0, Valeur); }
  void SetCodeSecondaire(Cardinal Valeur) { SetParametreCardinal(1, Valeur); }
  void SetNumero(Cardinal Valeur) { SetParametreCardinal(2, Valeur); }

  IResultat* GetResultatInterne() const { return ResultatInterne.get(); }
  void SetResultatInterne(IResultat* Valeur) { ResultatInterne = Valeur; }

 private:
  IPtr<IResultat> ResultatInterne;  // not written
};

// The message of a secondary code from 1 to 142; empty for the codes that
// have none.
std::string MessageCodeSecondaire(Cardinal CodeSecondaire);

class TExceptionResultatParCode : public EResultat, public virtual IExceptionResultatParCode {
  GRD_EXCEPTION(TExceptionResultatParCode, EResultat)
  GRD_INTERFACES(EResultat, IExceptionResultatParCode)
 public:
  TResultatParCode* ResultatParCode() override;
};

// Registers TResultatParCode and TExceptionResultatParCode by name.
void InitialiserModuleResultatParCode();

}  // namespace grd
