// Objects that can describe themselves in a trace. A traceable object writes
// one "classe" element named after its class, and inside it, one level
// deeper, its properties then its content; each class decides what its
// properties and content are. The texts returned are those the tracer
// produced, concatenated, so a caller gets the whole description back.
//
// Threads: as any interfaced object, used by one thread at a time.
#pragma once

#include <string>

#include "framework/ObjetInterfacable.h"

namespace grd {

class TCustomTraceur;

struct ITracable : virtual IInterface {
  static constexpr TGUID IID = "{454F9B8B-6D59-4B4D-A0D5-0B40AFB5F880}"_guid;
  virtual bool GetTraceActive() = 0;
  virtual void SetTraceActive(bool Valeur) = 0;
  virtual std::string TracerProprietes(TCustomTraceur* Traceur) = 0;
  virtual std::string TracerContenu(Integer Option, TCustomTraceur* Traceur) = 0;
  // A null tracer means the default tracer.
  virtual std::string Tracer(Integer Option, TCustomTraceur* Traceur) = 0;
  virtual std::string TexteComplementaire() = 0;
};

class TCustomTracable : public TObjetInterfacable, public virtual ITracable {
  GRD_CLASSE(TCustomTracable, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, ITracable)
 public:
  TCustomTracable(IInterface* Conteneur, bool DetruireSurDerniereReference)
      : TObjetInterfacable(Conteneur, DetruireSurDerniereReference) {}

  bool GetTraceActive() override { return TraceActive; }
  void SetTraceActive(bool Valeur) override { TraceActive = Valeur; }
  // Empty here.
  std::string TracerProprietes(TCustomTraceur* Traceur) override;
  // Empty here.
  std::string TracerContenu(Integer Option, TCustomTraceur* Traceur) override;
  // The "classe" element around the properties and the content, one level
  // deeper; the tracer's level is back to its old value afterwards. Empty
  // when tracing is off.
  std::string Tracer(Integer Option, TCustomTraceur* Traceur) override;
  // Empty here.
  std::string TexteComplementaire() override;

 protected:
  bool TraceActive = true;
};

// The "classe" element of an object: its opening named after the class, then
// one level deeper the object's properties and content, then the closing;
// the tracer's level is back to its old value afterwards, even when the
// object's tracing raises. A null tracer means the default one.
std::string TracerElementClasse(ITracable& Objet, const std::string& NomClasse, Integer Option,
                                TCustomTraceur* Traceur);

}  // namespace grd
