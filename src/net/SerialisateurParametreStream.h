// The serialiser of every stream parameter of a service (a TStream slot,
// TParametreObject): the stream's current position as an Integer, then its
// size as 4 bytes and its whole content from offset 0. Reading takes the
// position, then fills the stream the call already holds (emptied first) or,
// when it holds none, a new TMemoryStream that becomes the parameter's
// value; the content is read into it and its position set back to the one
// read. A size of 0 or less carries no content. A stream cut short raises
// EReadError "Erreur de lecture du flux" (EWriteError "Erreur d'écriture
// dans le flux" when writing fails); a negative position is refused the
// same way, before anything is read.
//
// A null stream travels as position 0 and size 0, and comes back as an
// empty stream.
#pragma once

#include "net/SerialiseursParametres.h"

namespace grd {

class TSerialisateurParametreStream : public TSerialisateurParametreObject {
  GRD_CLASSE(TSerialisateurParametreStream, TSerialisateurParametreObject)
 public:
  using TSerialisateurParametreObject::TSerialisateurParametreObject;
  TSerialisateurParametreStream() = default;
  // Complet or not, the same form: streams are never framed by class name.
  void EcrireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet) override;
  void LireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet) override;
};

// Registers TSerialisateurParametreStream by name.
void InitialiserModuleSerialisateurParametreStream();

}  // namespace grd
