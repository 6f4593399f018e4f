// The controller of a base: the base's first file, which also holds the
// base parameters, and two switches that the rest of the system asks through
// IControleBase: whether the base may be modified (the parameter sections,
// the external files, the journal writer ask it) and whether it is available
// (the base switches it off while reading its files). A change of
// availability is told to the client connection through a hook, the engine
// being below the network layer.
//
// The program's controllers (TGrdNetControleBase family) start with
// modifications disallowed until the base's owner allows them.
//
// Lifetime: made by the base through its controller factory
// (FabriqueControleBase<T>), freed by the base with its files.
//
// Threads: the GUI thread; the hook is set at start-up.
#pragma once

#include <functional>
#include <string>

#include "engine/FichierParametres.h"

namespace grd {

struct IControleBase : virtual IInterface {
  static constexpr TGUID IID = "{1CD102C6-5150-4AA3-910F-4811F606704D}"_guid;
  // The controller's physical file is open.
  virtual bool EstOuvert() = 0;
  virtual bool BaseDisponible() = 0;
  // Nothing when unchanged; otherwise stored and told to the client
  // connection (end of unavailability for True, start for False).
  virtual void DefinirBaseDisponible(bool Valeur) = 0;
  // Modifications of the base are allowed.
  virtual bool Modifier() = 0;
  virtual IControleBase* DefinirModifier(bool Valeur) = 0;
};

// The client connection's unavailability: called with true to start it
// (DebuterIndisponibilite), false to end it (TerminerIndisponibilite). The
// network client sets it at start-up; until then nothing is told.
using TIndisponibiliteClient = std::function<void(bool Debut)>;
void DefinirIndisponibiliteClient(TIndisponibiliteClient Hook);

// The two further event identifiers of the controller's unit (nothing
// notifies them); 0 before the unit's initialisation.
TypeEventId EvtControleBase1();
TypeEventId EvtControleBase2();

// Both switches True at creation.
class TNetControleBase : public TNetFichierParametres, public virtual IControleBase {
  GRD_CLASSE(TNetControleBase, TNetFichierParametres)
  GRD_INTERFACES(TNetFichierParametres, IControleBase)
 public:
  TNetControleBase(TNetBase* Base, TClass ClasseFormatter, std::string Extension);

  bool EstOuvert() override { return TNetFichier::EstOuvert(); }
  bool BaseDisponible() override { return FBaseDisponible; }
  void DefinirBaseDisponible(bool Valeur) override;
  bool Modifier() override { return FModifier; }
  IControleBase* DefinirModifier(bool Valeur) override;
  bool EstControleur() override { return true; }
  // The controller is the base's parameter file: its file carries the
  // parameter block. The block's body is what the parameter sections write
  // (LireParametres / EcrireParametres of the program's controllers); a
  // controller without sections writes an empty body.
  bool AvecParametres() override { return true; }

 protected:
  bool ModificationsPermises() override { return FModifier; }
  bool FModifier = true;
  bool FBaseDisponible = true;
};

// The program's controllers: the extension is the class's
// (ExtensionControle); modifications start disallowed, and saving the
// parameters rewrites the parameter block where it is (EcritureComplete
// false) instead of the whole file.
class TGrdNetControleBase : public TNetControleBase {
  GRD_CLASSE(TGrdNetControleBase, TNetControleBase)
 public:
  TGrdNetControleBase(TNetBase* Base, TClass ClasseFormatter, std::string Extension);

  // Nothing written (null) when modifications are not allowed and Forcer is
  // false; otherwise the parameter file's save. Any exception is recorded in
  // the event journal (category "Base", level "Anomalie", with "Erreur
  // écriture paramètres de base") and passes on.
  IPtr<IResultat> EnregistrerParametres(bool Forcer, bool Reessayer) override;
};

class TGrdNetControleBaseAvecParametres : public TGrdNetControleBase {
  GRD_CLASSE(TGrdNetControleBaseAvecParametres, TGrdNetControleBase)
 public:
  static std::string ExtensionControle() { return ".grd"; }
  TGrdNetControleBaseAvecParametres(TNetBase* Base, TClass ClasseFormatter)
      : TGrdNetControleBase(Base, ClasseFormatter, ExtensionControle()) {}

 protected:
  TGrdNetControleBaseAvecParametres(TNetBase* Base, TClass ClasseFormatter, std::string Extension)
      : TGrdNetControleBase(Base, ClasseFormatter, std::move(Extension)) {}
};

// The controller of the teacher-side product's bases.
class TGrdNetControleBaseCarnelisAvecParametres : public TGrdNetControleBaseAvecParametres {
  GRD_CLASSE(TGrdNetControleBaseCarnelisAvecParametres, TGrdNetControleBaseAvecParametres)
 public:
  static std::string ExtensionControle() { return ".npr"; }
  TGrdNetControleBaseCarnelisAvecParametres(TNetBase* Base, TClass ClasseFormatter)
      : TGrdNetControleBaseAvecParametres(Base, ClasseFormatter, ExtensionControle()) {}
};

// The controller class T as a base's controller factory.
template <class T>
TFabriqueControleBase FabriqueControleBase() {
  return [](TNetBase& Base, TClass ClasseFormatter) -> IFichierBase* { return Creer<T>(&Base, ClasseFormatter); };
}

// Allocates the controller's two event identifiers and makes
// TNetControleBase the controller of the bases given no controller class.
void InitialiserModuleControleBase();

// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsControleBase();

}  // namespace grd
