// The base file that can hold the base parameters: the formatter reads and
// writes the parameter block inside the file's header through it, and the
// parameter sections ask it to save the parameters alone after a change.
//
// Saving the parameters either writes the whole file again (EcritureComplete)
// or rewrites the header and the parameter block where they are. A rewrite
// never opens a window in which a crash loses the base: a block whose length
// changed would move every data block after it, so it goes through the
// crash-safe full write; a block of the same length is rewritten in place
// only after the old start of the file has been saved, flushed, to a hidden
// companion (".<name>.param"). The companion is deleted once the new start is
// flushed. A complete companion found later (the process died in between)
// means the in-place write may be torn: the old start is put back by the next
// opener for writing, and a read-only reader reads the file with the old
// start. An incomplete companion is deleted (the file was not touched yet).
//
// The base's controller is a parameter file; the base answers this
// interface through it.
//
// Threads: as every base file, the GUI thread.
#pragma once

#include <string>

#include "engine/NetFichier.h"

namespace grd {

struct INetFichierParametres : virtual IInterface {
  static constexpr TGUID IID = "{1897C092-033C-4D61-ABE9-1490655F7CED}"_guid;
  virtual INetFichierParametres* DefinirEcritureComplete(bool Valeur) = 0;
  virtual bool EcritureComplete() = 0;
  // Null, or the error of the save (see TNetFichierParametres).
  virtual IPtr<IResultat> EnregistrerParametres(bool Forcer, bool Reessayer) = 0;
};

class TNetFichierParametres : public TNetFichier, public virtual INetFichierParametres {
  GRD_CLASSE(TNetFichierParametres, TNetFichier)
  GRD_INTERFACES(TNetFichier, INetFichierParametres)
 public:
  using TNetFichier::TNetFichier;

  INetFichierParametres* DefinirEcritureComplete(bool Valeur) override {
    FEcritureComplete = Valeur;
    return this;
  }
  bool EcritureComplete() override { return FEcritureComplete; }

  // 1. No open physical file: EExceptionEcritureFichier "TNetFichier.Ecrire :
  //    Erreur sur écriture %s", ended as in 5.
  // 2. EcritureComplete: the whole file written again (crash-safe).
  // 3. Otherwise the header and the parameter block are built in memory by
  //    the writer class (none: as 1; no writer made: the error "Pas de
  //    fichier dans lequel écrire !!"). A different length than the stored
  //    block: the crash-safe full write. The same: the old start saved to
  //    the companion, then rewritten in place (see the header comment).
  // 4. A failure of 3 with Reessayer: the file is reopened and the save run
  //    once more without Reessayer; without Reessayer the failure is dropped
  //    and the answer is null.
  // 5. EExceptionEcritureFichier: when Forcer is false and modifications are
  //    allowed, EExceptionArretServeurNecessaire with its message; otherwise
  //    dropped (null). Any other exception answers "TNetFichier.Ecrire :
  //    Erreur sur écriture %s".
  // Before all of it: once a flush of the base failed, nothing is written;
  // the refusal (TexteEcritureEnEchec) raises as in 5 when not forced and
  // modifications are allowed, and is the answer otherwise.
  IPtr<IResultat> EnregistrerParametres(bool Forcer, bool Reessayer) override;

  // Opens as the base file does; for writing, a complete companion of an
  // in-place parameter rewrite first puts the old start of the file back.
  bool Ouvrir(TypeModeOuvertureFichier Mode) override;
  using TNetFichier::Ouvrir;

 protected:
  // Whether modifications of the base are allowed; true here (the
  // controller answers its switch).
  virtual bool ModificationsPermises() { return true; }
  // A read-only reader reads the old start when a complete companion is
  // there.
  IPtr<IResultat> AvantLecture() override;

 private:
  IPtr<IResultat> EnregistrerEnPlace();
  bool FEcritureComplete = true;
};

// The companion of an in-place parameter rewrite of the file Nom.
std::string NomFichierDebutParametres(const std::string& Nom);
// The old start saved in a complete companion of Nom; false when there is
// none, or it is incomplete or damaged.
bool LireDebutParametres(const std::string& Nom, std::string& Debut);

}  // namespace grd
