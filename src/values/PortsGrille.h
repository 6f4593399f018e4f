// What the duration texts read of a base's timetable grid, which the
// database engine keeps in the base's parameters: the minutes of one place,
// the places per hour, and the hour length of the timetable section.
//
// The engine plugs itself in at start-up with DefinirParametresGrille. Until
// then (and in tests, with TParametresGrilleFactice) the answers are those of
// a grid of one place per hour of 60 minutes.
//
// Threads: the hook is set at start-up, before other threads run.
#pragma once

#include <map>

#include "platform/Types.h"

namespace grd {

class IParametresGrille {
 public:
  virtual ~IParametresGrille() = default;
  // The minutes per timetable place of base NumeroBase (grid parameter MPP).
  virtual Integer MinutesParPas(Integer NumeroBase) = 0;
  // The places per hour of base NumeroBase.
  virtual Integer PasParHeure(Integer NumeroBase) = 0;
  // The hour length in minutes of the base's timetable section (60 unless
  // the school uses shorter hours).
  virtual Integer DureeHeure(Integer NumeroBase) = 0;
};

// Not owned: the caller keeps it alive. Null restores the defaults.
void DefinirParametresGrille(IParametresGrille* Parametres);

// The answers for the base NumeroBase.
Integer MinutesParPasBase(Integer NumeroBase);
Integer PasParHeureBase(Integer NumeroBase);
Integer DureeHeureBase(Integer NumeroBase);

// A grid for tests: the same values for every base, unless a base has its own.
class TParametresGrilleFactice : public IParametresGrille {
 public:
  struct TValeurs {
    Integer MinutesParPas = 60;
    Integer PasParHeure = 1;
    Integer DureeHeure = 60;
  };
  TValeurs ParDefaut;
  std::map<Integer, TValeurs> ParBase;

  Integer MinutesParPas(Integer NumeroBase) override { return Valeurs(NumeroBase).MinutesParPas; }
  Integer PasParHeure(Integer NumeroBase) override { return Valeurs(NumeroBase).PasParHeure; }
  Integer DureeHeure(Integer NumeroBase) override { return Valeurs(NumeroBase).DureeHeure; }

 private:
  const TValeurs& Valeurs(Integer NumeroBase) const {
    auto i = ParBase.find(NumeroBase);
    return i == ParBase.end() ? ParDefaut : i->second;
  }
};

}  // namespace grd
