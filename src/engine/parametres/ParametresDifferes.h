// The four sections of the establishment and of the base's own properties
// ("PROP", "IDN", "IET", "MON") as they stand until their own unit is built:
// each has its code and its place in the base, and nothing of their stored
// form is lost. When a stored block is read, "PROP" (the first of the four in
// the block) keeps every byte from its code to the end of the block (the four
// sections, and whatever follows them) and writes them back unchanged; the
// other three then read and write nothing. A section that holds no stored
// bytes (a new base) writes its code alone. Values read from the earlier
// block of versions 8 to 10 are kept as the raw items read.
//
// Threads: the GUI thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/parametres/ParametresBase.h"

namespace grd {

class TParametresDiffere : public TParametresBase {
  GRD_CLASSE(TParametresDiffere, TParametresBase)
 public:
  TParametresDiffere(std::string Code, TNetBase* Base) : TParametresBase(std::move(Code), Base) {}

  // Nothing to set: the stored bytes are emptied.
  void ValeursParDefaut() override;
  // The code alone (the block reader gives "PROP" the rest of the block).
  void Lire(IFormatter& Formatter) override;
  // The kept bytes when there are some, otherwise the code alone.
  void Ecrire(IFormatter& Formatter) override;

  // Takes every byte from the formatter's position to Fin (the end of the
  // block; -1: the end of the stream), code included.
  void LireJusquA(IFormatter& Formatter, Int64 Fin);
  // The stored bytes kept (code included), empty when none.
  const std::vector<Byte>& OctetsStockes() const { return FOctets; }
  // True when the stored bytes of a later section are held here.
  void DefinirPorteurDeSuite(bool Valeur) { FPorteurDeSuite = Valeur; }
  bool PorteurDeSuite() const { return FPorteurDeSuite; }

  // Raw items of the earlier block, by the name of their item.
  std::map<std::string, std::vector<Byte>> ElementsAnciens;

 private:
  std::vector<Byte> FOctets;
  bool FPorteurDeSuite = false;
};

class TParametresPropriete : public TParametresDiffere {
  GRD_CLASSE(TParametresPropriete, TParametresDiffere)
 public:
  explicit TParametresPropriete(TNetBase* Base) : TParametresDiffere(std::string(CodePropriete), Base) {}
};
class TParametresIdentite : public TParametresDiffere {
  GRD_CLASSE(TParametresIdentite, TParametresDiffere)
 public:
  explicit TParametresIdentite(TNetBase* Base) : TParametresDiffere(std::string(CodeIdentite), Base) {}
};
class TParametresInfosEtablissement : public TParametresDiffere {
  GRD_CLASSE(TParametresInfosEtablissement, TParametresDiffere)
 public:
  explicit TParametresInfosEtablissement(TNetBase* Base)
      : TParametresDiffere(std::string(CodeInfosEtablissement), Base) {}
};
class TParametresMonoposte : public TParametresDiffere {
  GRD_CLASSE(TParametresMonoposte, TParametresDiffere)
 public:
  explicit TParametresMonoposte(TNetBase* Base) : TParametresDiffere(std::string(CodeMonoposte), Base) {}
};

}  // namespace grd
