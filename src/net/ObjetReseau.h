// Network objects: objects that are designated across the connection by an
// identifier rather than sent as a copy (the server's proxy registries, for
// instance, are addressed by the client through their identification).
//
// A network object carries a GUID, its identification, and every live network
// object of the process is registered under it from the end of its
// construction to the start of its destruction, so that an order arriving from
// the other end can find the object it names (TGestionnaireIdentificationReseau).
//
// Four format classes write a network object by reference (its identification
// only), by declaration (the same 16 bytes), by content (the reference, then
// every published property in order) or as a description for the invocation
// trace (ITracableInvocation: named blocks, so that a binary formatter writes
// only the values and a text formatter shows the names). An object that does
// not answer the interface a format looks for is written whole (TFSComplet).
//
// The identification does not take part in the object's ordinary
// serialisation (Serialiser is TSerializable's).
//
// Reading by reference into an object just created by a reader resolves the
// identification read to the registered object and hands that object back
// instead (the new one is freed); the registered object is not freed and not
// taken over. Nothing in this program reads objects by reference or by
// declaration; both formats are registered for peers that do.
//
// Threads: the registry is process-wide and guarded by its own lock; a
// network object itself belongs to one thread at a time.
#pragma once

#include "framework/Associations.h"
#include "framework/Serializable.h"

namespace grd {

struct ISerialisableParReference : virtual IInterface {
  static constexpr TGUID IID = "{EDEF1829-D118-44B3-9D10-F5B43F1970D9}"_guid;
  virtual void EcrireReference(IFormatter& Formatter) = 0;
  virtual void LireReference(IFormatter& Formatter) = 0;
};

struct ISerialisableDeclaration : virtual IInterface {
  static constexpr TGUID IID = "{70BE343D-8445-4E96-8D70-F5A4BD382C9D}"_guid;
  virtual void EcrireDeclaration(IFormatter& Formatter) = 0;
  virtual void LireDeclaration(IFormatter& Formatter) = 0;
};

struct ISerialisableContenu : virtual IInterface {
  static constexpr TGUID IID = "{2595DF3D-448F-478D-BF87-9A6E9583632C}"_guid;
  virtual void EcrireContenu(IFormatter& Formatter, TFormat Format) = 0;
  virtual void LireContenu(IFormatter& Formatter, TFormat Format) = 0;
};

struct IIdentifiableReseau : virtual IInterface {
  static constexpr TGUID IID = "{ACD3522B-93E2-47D4-8BCB-BB7F0700DB82}"_guid;
  virtual void LireIdentification(TGUID& Identification) = 0;
  virtual void DefinirIdentification(const TGUID& Identification) = 0;
};

// Answered by what the invocation trace describes: proxies, method and
// parameter descriptions, parameter serialisers. The object writes itself as
// named blocks (DebutEcritureBloc(nom), the value, FinEcritureBloc).
struct ITracableInvocation : virtual IInterface {
  static constexpr TGUID IID = "{D4A6F564-CD4E-408B-98B6-96CCB6025934}"_guid;
  virtual void DecrireElements(IFormatter& Formatter, TFormat Format) = 0;
};

// A serialisable object designated across the connection by its
// identification. Registered at the end of its construction (a null
// identification is replaced by a new random GUID), unregistered at the start
// of its destruction (its identification then reads as the null GUID).
class TObjetReseau : public TSerializable,
                     public virtual ISerialisableParReference,
                     public virtual ISerialisableDeclaration,
                     public virtual ISerialisableContenu,
                     public virtual IIdentifiableReseau {
  GRD_CLASSE(TObjetReseau, TSerializable)
  GRD_INTERFACES(TSerializable, ISerialisableParReference, ISerialisableDeclaration, ISerialisableContenu,
                 IIdentifiableReseau)
 public:
  // The inherited virtual constructor.
  using TSerializable::TSerializable;

  // TSerializable's, then TGestionnaireIdentificationReseau::Enregistrer.
  void AfterConstruction() override;
  // TGestionnaireIdentificationReseau::Retirer, then TSerializable's.
  void BeforeDestruction() override;

  // Identification with EcrireGUID (16 bytes) / read back with LireGUID.
  void EcrireReference(IFormatter& Formatter) override;
  void LireReference(IFormatter& Formatter) override;
  void EcrireDeclaration(IFormatter& Formatter) override;
  void LireDeclaration(IFormatter& Formatter) override;
  // Every published property's parameter in order, through Format's
  // EcrireObjet / LireObjet (no framing). A null Format means TFSComplet.
  void EcrireContenu(IFormatter& Formatter, TFormat Format) override;
  void LireContenu(IFormatter& Formatter, TFormat Format) override;

  void LireIdentification(TGUID& LIdentification) override { LIdentification = Identification; }
  // Sets the field and keeps the registry consistent: a registration under
  // the old identification moves to the new one, unless the new one already
  // designates another object (which keeps it); the null GUID unregisters.
  void DefinirIdentification(const TGUID& LIdentification) override;

  const TGUID& GetIdentification() const { return Identification; }

 private:
  friend class TGestionnaireIdentificationReseau;
  TGUID Identification{};
};

// The process-wide registry of network objects by identification; class
// operations only. The association (not owning, no value index) is created
// on first use and freed at finalisation.
class TGestionnaireIdentificationReseau : public TClasseFinalisable {
 public:
  // A class reference for the finalisation list; never instantiated.
  static TClass ClasseStatique();
  // Nothing for an object that does not answer IIdentifiableReseau.
  // Otherwise a null identification is first replaced by a new GUID (one no
  // live object holds), then the registry associates the identification with
  // the object (replacing whatever it designated).
  static void Enregistrer(TObject* Objet);
  // When the registry exists and the object answers IIdentifiableReseau with
  // a non-null identification: the association is cleared when it
  // designates this very object; the object's identification becomes null.
  static void Retirer(TObject* Objet);
  // The registered object; nil when none or when the registry does not exist
  // yet.
  static TObject* Objet(const TGUID& Identification);
  // Frees the association (registered for finalisation at its creation).
  static void Finaliser();
};

// ---- Format classes

// EcrireReference / LireReference when the object answers
// ISerialisableParReference, otherwise as TFSComplet. Reading into an object
// a reader has just created (LireDans) resolves the identification read: a
// registered object of the same class or a descendant replaces the new one,
// which is freed; otherwise the new object stays, with that identification.
class TFSObjetParReference : public TFSComplet {
  GRD_CLASSE(TFSObjetParReference, TFSComplet)
 public:
  static void EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);
  static void LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);
  static void LireDansDe(TFormat Self, TObject*& Objet, IFormatter& Formatter);

 protected:
  TFSObjetParReference() = default;
  // Reads the reference into Objet and replaces it by the registered object
  // it designates, as described above. False when Objet does not answer
  // ISerialisableParReference (nothing read).
  static bool LireEtResoudreReference(TObject*& Objet, IFormatter& Formatter);
};

// EcrireDeclaration / LireDeclaration when answered, otherwise as TFSComplet.
class TFSDeclarationObjet : public TFSComplet {
  GRD_CLASSE(TFSDeclarationObjet, TFSComplet)
 public:
  static void EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);
  static void LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);

 protected:
  TFSDeclarationObjet() = default;
};

// The reference first (as TFSObjetParReference), then EcrireContenu /
// LireContenu when answered. Reading into a new object reads the content
// into the object the reference resolved to.
class TFSContenuObjet : public TFSObjetParReference {
  GRD_CLASSE(TFSContenuObjet, TFSObjetParReference)
 public:
  static void EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);
  static void LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);
  static void LireDansDe(TFormat Self, TObject*& Objet, IFormatter& Formatter);

 protected:
  TFSContenuObjet() = default;
};

// DecrireElements(Formatter, this format) when the object answers
// ITracableInvocation, otherwise as TFSComplet. Reads nothing.
class TFSTraceInfoInvocation : public TFSComplet {
  GRD_CLASSE(TFSTraceInfoInvocation, TFSComplet)
 public:
  static void EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);
  static void LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);

 protected:
  TFSTraceInfoInvocation() = default;
};

// Registers the four format classes and TObjetReseau by name (with the
// module trace lines of the format units).
void InitialiserModuleObjetReseau();

}  // namespace grd
