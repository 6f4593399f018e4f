// Collectables: composite objects (the object store of the base uses them)
// whose content can be collected on demand, that is, whose caches can be
// dropped while the program rests. A collection comes with a set of options
// saying which kind of collection it is; each collectable takes part only in
// the kinds it accepts and passes the collection down to the collectables it
// holds. Errors of the contained collectables never stop a collection: they
// are gathered under one collecting error.
//
// A collectable handed to the garbage collector has its collection switched
// off: it is about to go, and nothing should work on it any more.
//
// Threads: as any interfaced object, used by one thread at a time.
#pragma once

#include <functional>
#include <string>

#include "framework/ObjetInterfacable.h"
#include "framework/Tracable.h"

namespace grd {

class TResultat;

enum TypeOptionCollecte : Byte {
  OC_Globale = 0,
  OC_AvecDestruction = 1,
  OC_AvecTrace = 2,
  OC_AvecMessage = 3,
};
// A set of options: bit n holds option n.
using TypeOptionsCollecte = Byte;

constexpr TypeOptionsCollecte OptionsDe(TypeOptionCollecte Option) {
  return static_cast<TypeOptionsCollecte>(1u << Option);
}
inline constexpr TypeOptionsCollecte OptionsCollecteParDefaut =
    OptionsDe(OC_Globale) | OptionsDe(OC_AvecTrace) | OptionsDe(OC_AvecMessage);

struct ICollectable : virtual IInterface {
  static constexpr TGUID IID = "{1EE055C0-D5B4-48C8-897A-B737F2B99A5B}"_guid;
  virtual TypeOptionsCollecte GetOptions() = 0;
  virtual void SetOptions(TypeOptionsCollecte Valeur) = 0;
  virtual bool GetCollecteActive() = 0;
  virtual void SetCollecteActive(bool Valeur) = 0;
  virtual void AjouterOptions(TypeOptionsCollecte Options) = 0;
  virtual void RetirerOptions(TypeOptionsCollecte Options) = 0;
  // Errors are chained into Erreur (a collecting error made when needed).
  virtual void Collecter(TypeOptionsCollecte Options, TResultat*& Erreur) = 0;
};

// Its items are the contained collectables. It answers ITracable itself; the
// trace switch lives in a tracing companion created on first use.
class TCustomCollectable : public TListeObjetsInterfacable,
                           public virtual ICollectable,
                           public virtual ITracable {
  GRD_CLASSE(TCustomCollectable, TListeObjetsInterfacable)
 public:
  using TSurChangement = std::function<void(TCustomCollectable* Collectable)>;
  using TSurErreur = std::function<void(TCustomCollectable* Collectable, TResultat* Erreur)>;

  explicit TCustomCollectable(bool PossedeObjets = true, IInterface* Conteneur = nullptr);
  ~TCustomCollectable() override;

  HResult QueryInterface(const TGUID& IID, void** Obj) override;

  TypeOptionsCollecte GetOptions() override { return Options; }
  void SetOptions(TypeOptionsCollecte Valeur) override { Options = Valeur; }
  bool GetCollecteActive() override { return CollecteActive; }
  // When the value changes: stores it, then SurChangementCollecteActive.
  void SetCollecteActive(bool Valeur) override;
  // Here and in every contained collectable, recursively.
  void AjouterOptions(TypeOptionsCollecte Valeur) override;
  void RetirerOptions(TypeOptionsCollecte Valeur) override;
  // Nothing when collection is off or no option is shared; otherwise each
  // contained collectable collects with the shared options, in list order,
  // and its error is chained into Erreur; SurErreurCollecte is then called
  // when Erreur is set.
  void Collecter(TypeOptionsCollecte LesOptions, TResultat*& Erreur) override;

  // ITracable: the attributes "Options" and "CollecteActive", then the
  // contained collectables, in a "classe" element; nothing when tracing is
  // off.
  bool GetTraceActive() override;
  void SetTraceActive(bool Valeur) override;
  std::string TracerProprietes(TCustomTraceur* Traceur) override;
  std::string TracerContenu(Integer Option, TCustomTraceur* Traceur) override;
  std::string Tracer(Integer Option, TCustomTraceur* Traceur) override;
  // The trace when tracing is on, else empty.
  std::string TexteComplementaire() override;

  TSurChangement SurChangementCollecteActive;
  TSurErreur SurErreurCollecte;

 protected:
  // The contained collectable at Index, or null when the item is not one.
  IPtr<ICollectable> Collectable(Integer Index) const;

  bool CollecteActive = true;
  TypeOptionsCollecte Options = OptionsCollecteParDefaut;

 private:
  TCustomTracable& Tracable();
  // Contained in this collectable, so a plain pointer (a counted one would
  // count on the collectable itself). Freed with it.
  TCustomTracable* FTracable = nullptr;
};

// Names of the options (class methods only).
class TChaineCollectable : public TClasseNonInstanciable {
 public:
  // "OC_Globale" ... "OC_AvecMessage"; "Inconnu" for any other value.
  static std::string NomOption(Integer Option);
  // For example "[OC_Globale,OC_AvecTrace..OC_AvecMessage]".
  static std::string TexteOptions(TypeOptionsCollecte Options);
};

// The text of a set of up to 8 options: the members in ascending order, named
// by Nom; a run of two or more consecutive members is written first..last;
// items separated by "," and the whole in brackets ("[]" when empty).
std::string TexteEnsembleOptions(Byte Ensemble, std::string (*Nom)(Integer));

}  // namespace grd
