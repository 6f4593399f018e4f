// A property tree as a binary TLV block (integers Int32 little-endian):
//   "TLVtlv", count, then count entries in the level's order:
//   name length (>= 1), UTF-8 name, kind byte, value size (absent for a
//   sub-tree, whose nested block follows the kind at once), value.
// Value sizes: Integer and Cardinal 4, Int64 8, Extended 10 (80-bit),
// Boolean 1, Set 32, TDateTime 8 (Double), String and Blob their byte count.
//
// Reading is bounded: every count and size is checked against the bytes
// left in the stream before anything is allocated, and nesting is limited,
// so a damaged file raises an error instead of exhausting memory or stack.
#pragma once

#include "platform/Flux.h"
#include "values/Sauvegardeur.h"

namespace grd {

class EExceptionSauvegardeurTLV : public EExceptionSauvegardeur {
  GRD_EXCEPTION(EExceptionSauvegardeurTLV, EExceptionSauvegardeur)
};

class TSauvegardeurTLV : public TSauvegardeur {
  GRD_CLASSE(TSauvegardeurTLV, TSauvegardeur)
 public:
  // The stream is not owned; reading and writing start at its position.
  explicit TSauvegardeurTLV(TStream* Flux) : FFlux(Flux) {}
  // A wrong magic, a negative count, an empty name or a negative size raise
  // EExceptionSauvegardeurTLV (the entries read before stay); a stream that
  // ends too soon raises EReadError "Erreur de lecture du flux". A
  // fixed-size entry of an unexpected size is skipped; an entry of an
  // unknown kind is skipped and counted.
  Integer Lire(TProprietes* Proprietes) override;
  // Nothing for a null tree. An empty name raises EExceptionSauvegardeurTLV
  // "EcrireTLV : écriture d'une propriété de nom vide".
  void Ecrire(const TProprietes* Proprietes) override;
  // Moves the stream back to its beginning for the next reader.
  void Terminer() override;

 private:
  Integer LireNiveau(TProprietes* Proprietes, int Profondeur);
  TStream* FFlux = nullptr;
};

Integer LireProprietesTLV(TProprietes* Proprietes, TStream* Flux);
void EcrireProprietesTLV(const TProprietes* Proprietes, TStream* Flux);

}  // namespace grd
