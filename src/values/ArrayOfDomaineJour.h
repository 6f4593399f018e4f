// Twelve sets of days, one per month (the days of a year on which a web
// space was used), exchanged by the usage-statistics services.
//
// Stored form: the Temporaire flag, then one 48-byte block of 12
// little-endian 32-bit words, January first; bit D of a word is day D. The
// block goes through the binary formatter's buffer operations (preceded by
// its length with a formatter that sizes its buffers).
#pragma once

#include "framework/ObjetSerialisable.h"

namespace grd {

class TFixedArrayOfDomaineJour : public TObjetSerialisable {
  GRD_CLASSE(TFixedArrayOfDomaineJour, TObjetSerialisable)
 public:
  static constexpr Integer NombreMois = 12;

  // The virtual constructor: never temporary, whatever Temporaire says, so
  // never collected: its creator frees it.
  TFixedArrayOfDomaineJour(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference);

  // The word at Position 0 .. 11; 0 for any other position.
  Cardinal GetDomaine(Integer Position) const;
  // Other positions are ignored.
  void SetDomaine(Integer Position, Cardinal Valeur);
  // Bit Jour of month Mois (1 .. 12); false when Jour > 31 or the month is
  // outside 1 .. 12.
  bool ContientJour(Word Mois, Word Jour) const;
  // Nothing when Jour > 31 or the month is outside 1 .. 12.
  void AjouterJour(Word Mois, Word Jour);
  void Copier(const TFixedArrayOfDomaineJour& Source);

  // The inherited part, then the 48-byte block. The formatter must be a
  // binary one (EInvalidCast otherwise).
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  // Reads the same; the object stays out of any collector whatever flag it
  // reads.
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;

 private:
  Cardinal Domaines[NombreMois] = {};
};

// Registers TFixedArrayOfDomaineJour by name.
void InitialiserModuleArrayOfDomaineJour();

}  // namespace grd
