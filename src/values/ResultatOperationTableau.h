// The result of one operation on a list of articles: how many went through,
// which failed, which were cancelled. The item results are its sub-results.
//
// Wire form, after the TResultat part: the name of Table (String),
// NombreSucces (Integer), the number of Echecs (Integer) and each of its
// articles as its article identifier (Cardinal), then the same for
// Annulations. Article numbers are slots of this process's memory, so they
// travel as identifiers, converted by the table on each side; the reader
// finds the table by name in the current base.
//
// Without a Table (a result no service built), the name is empty and the
// numbers travel as they are, and such a result reads back the same way. A
// table name that the current base does not hold cannot be read: the
// reader raises EReadError rather than give article numbers that mean
// nothing here. An article the table cannot convert travels as $FFFFFFFF,
// so the lists keep their length (an error stays an error).
#pragma once

#include "framework/Resultat.h"
#include "framework/Tableaux.h"
#include "values/PortsMoteur.h"

namespace grd {

class TResultatOperationTableau;

struct IResultatOperationTableau : virtual IInterface {
  static constexpr TGUID IID = "{936599E3-72BD-4AD9-BECD-C4E00036497F}"_guid;
  virtual Integer GetNombreSucces() = 0;
  virtual TArrayOfNumero* GetEchecs() = 0;
  virtual TArrayOfNumero* GetAnnulations() = 0;
};

enum TypeOptionOperationTableau : Byte {
  OOT_AnnulerSiErreur = 0,
  OOT_ContinuerSiErreur = 1,
  OOT_ContinuerSiErreurRetourSucces = 2,
};

class TResultatOperationTableau : public TResultat, public virtual IResultatOperationTableau {
  GRD_CLASSE(TResultatOperationTableau, TResultat)
  GRD_INTERFACES(TResultat, IResultatOperationTableau)
 public:
  // The virtual constructor; creates both lists (duplicates allowed, not
  // sorted).
  TResultatOperationTableau(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference);
  ~TResultatOperationTableau() override;

  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;

  // Echecs is not empty.
  bool EstErreur() override;
  // No success, some cancellations, some failures, and every failed
  // article also cancelled.
  bool EstAnnulation() override;

  Integer GetNombreSucces() override { return NombreSucces; }
  TArrayOfNumero* GetEchecs() override { return Echecs; }
  TArrayOfNumero* GetAnnulations() override { return Annulations; }
  void SetNombreSucces(Integer Valeur) { NombreSucces = Valeur; }
  ITableMoteur* GetTable() const { return Table; }
  void SetTable(ITableMoteur* Valeur) { Table = Valeur; }

  // Records the outcome of the item Article: SousResultat (when given)
  // becomes a sub-result; a cancellation puts Article in Annulations, an
  // error in Echecs (a cancelling error in both) and answers false; an error
  // raises Resultat at once unless ContinuerSiErreur. Anything else counts a
  // success and answers true.
  static bool AjouterResultatElement(TResultatOperationTableau* Resultat, IResultat* SousResultat, Cardinal Article,
                                     bool ContinuerSiErreur);
  // The same for this result with the result that E carries.
  bool AjouterExceptionElement(EResultat& E, Cardinal Article, bool ContinuerSiErreur);
  // True with R = Resultat when Option is OOT_ContinuerSiErreurRetourSucces
  // or Resultat has sub-results; otherwise false with R null.
  static bool ResultatSiNecessaire(TResultat* Resultat, IPtr<IResultat>& R, TypeOptionOperationTableau Option);

 private:
  Integer NombreSucces = 0;
  TArrayOfNumero* Echecs = nullptr;       // owned
  TArrayOfNumero* Annulations = nullptr;  // owned
  ITableMoteur* Table = nullptr;          // weak: the base's table
};

// Registers TResultatOperationTableau by name.
void InitialiserModuleResultatOperationTableau();

}  // namespace grd
