#include "net/ObjetReseau.h"

#include <mutex>

#include "framework/Traces.h"
#include "platform/Exceptions.h"
#include "values/SourceAleatoire.h"

namespace grd {

GRD_DEFINIR_CLASSE(TObjetReseau)
GRD_DEFINIR_CLASSE(TFSObjetParReference)
GRD_DEFINIR_CLASSE(TFSDeclarationObjet)
GRD_DEFINIR_CLASSE(TFSContenuObjet)
GRD_DEFINIR_CLASSE(TFSTraceInfoInvocation)

namespace {

// The registry: the association is created on first use; the lock guards it
// and the pointer itself (objects are made and freed on several threads).
struct TRegistreReseau {
  std::mutex Verrou;
  TAssociationGuidObjet* Association = nullptr;  // owned, values not owned
};

TRegistreReseau& Registre() {
  static auto* r = new TRegistreReseau;
  return *r;
}

// The association, created when missing; REQUIRES the lock held. Creation
// is reported so that the caller registers the finalisation outside the lock.
TAssociationGuidObjet& AssociationSous(TRegistreReseau& r, bool& Creee) {
  if (!r.Association) {
    r.Association = Creer<TAssociationGuidObjet>(false, false);
    Creee = true;
  }
  return *r.Association;
}

void InscrireSiCreee(bool Creee) {
  if (Creee) TClasseFinalisable::InscrireFinalisation<TGestionnaireIdentificationReseau>();
}

// Read without a counted query: the object may be in construction or in
// destruction, where a count going back to zero would free it.
IIdentifiableReseau* Identifiable(TObject* Objet) { return dynamic_cast<IIdentifiableReseau*>(Objet); }

TGUID IdentificationDe(TObject* Objet, IIdentifiableReseau* i) {
  if (auto* o = dynamic_cast<TObjetReseau*>(Objet)) return o->GetIdentification();
  TGUID g{};
  i->LireIdentification(g);
  return g;
}

// A version-4 GUID from the secure source, null and registered ones excluded.
// REQUIRES the lock held.
TGUID NouvelleIdentification(TAssociationGuidObjet& Association) {
  for (int Essai = 0; Essai < 64; ++Essai) {
    std::uint8_t Octets[16];
    OctetsAleatoires(Octets, sizeof Octets);
    Octets[7] = static_cast<std::uint8_t>((Octets[7] & 0x0F) | 0x40);  // D3 high nibble: version 4
    Octets[8] = static_cast<std::uint8_t>((Octets[8] & 0x3F) | 0x80);  // variant
    TGUID g = TGUID::DepuisOctets(Octets);
    if (!g.EstNul() && !Association.ExisteClef(g)) return g;
  }
  throw Exception("Le générateur aléatoire du système ne répond pas");
}

TFormat FormatOuComplet(TFormat Format) { return Format ? Format : FormatDe<TFSComplet>(); }

}  // namespace

// ---- TGestionnaireIdentificationReseau

TClass TGestionnaireIdentificationReseau::ClasseStatique() {
  static const auto* Descripteur =
      new TClasse(std::type_identity<TGestionnaireIdentificationReseau>{}, "TGestionnaireIdentificationReseau",
                  TObject::ClasseStatique());
  return Descripteur;
}

void TGestionnaireIdentificationReseau::Enregistrer(TObject* Objet) {
  IIdentifiableReseau* i = Identifiable(Objet);
  if (!i) return;
  auto* Reseau = dynamic_cast<TObjetReseau*>(Objet);
  auto& r = Registre();
  bool Creee = false;
  TGUID g = IdentificationDe(Objet, i);
  if (g.EstNul()) {
    {
      std::lock_guard Garde(r.Verrou);
      g = NouvelleIdentification(AssociationSous(r, Creee));
      // A network object's field is set here: its own DefinirIdentification
      // would reach the registry again.
      if (Reseau) Reseau->Identification = g;
    }
    // Another class's setter is its own code, not run under the lock.
    if (!Reseau) i->DefinirIdentification(g);
  }
  {
    std::lock_guard Garde(r.Verrou);
    AssociationSous(r, Creee).Associer(g, Objet);
  }
  InscrireSiCreee(Creee);
}

void TGestionnaireIdentificationReseau::Retirer(TObject* Objet) {
  IIdentifiableReseau* i = Identifiable(Objet);
  if (!i) return;
  const TGUID g = IdentificationDe(Objet, i);
  if (g.EstNul()) return;
  auto* Reseau = dynamic_cast<TObjetReseau*>(Objet);
  {
    auto& r = Registre();
    std::lock_guard Garde(r.Verrou);
    if (!r.Association) return;
    if (r.Association->Valeur(g) == Objet) r.Association->RetirerClef(g);
    if (Reseau) Reseau->Identification = TGUID{};
  }
  if (!Reseau) i->DefinirIdentification(TGUID{});
}

TObject* TGestionnaireIdentificationReseau::Objet(const TGUID& Identification) {
  auto& r = Registre();
  std::lock_guard Garde(r.Verrou);
  return r.Association ? r.Association->Valeur(Identification) : nullptr;
}

void TGestionnaireIdentificationReseau::Finaliser() {
  TAssociationGuidObjet* a = nullptr;
  {
    auto& r = Registre();
    std::lock_guard Garde(r.Verrou);
    a = std::exchange(r.Association, nullptr);
  }
  Liberer(a);
}

// ---- TObjetReseau

void TObjetReseau::AfterConstruction() {
  TSerializable::AfterConstruction();
  TGestionnaireIdentificationReseau::Enregistrer(this);
}

void TObjetReseau::BeforeDestruction() {
  TGestionnaireIdentificationReseau::Retirer(this);
  TSerializable::BeforeDestruction();
}

void TObjetReseau::EcrireReference(IFormatter& Formatter) { Formatter.EcrireGUID(Identification); }

void TObjetReseau::LireReference(IFormatter& Formatter) {
  TGUID g = Identification;
  Formatter.LireGUID(g);
  DefinirIdentification(g);
}

void TObjetReseau::EcrireDeclaration(IFormatter& Formatter) { Formatter.EcrireGUID(Identification); }

void TObjetReseau::LireDeclaration(IFormatter& Formatter) {
  TGUID g = Identification;
  Formatter.LireGUID(g);
  DefinirIdentification(g);
}

void TObjetReseau::EcrireContenu(IFormatter& Formatter, TFormat Format) {
  const TFormat f = FormatOuComplet(Format);
  for (TCustomParametre* p : Parametres) f->EcrireObjet(p, Formatter);
}

void TObjetReseau::LireContenu(IFormatter& Formatter, TFormat Format) {
  const TFormat f = FormatOuComplet(Format);
  for (TCustomParametre* p : Parametres) {
    f->LireObjet(p, Formatter);
    // The parameters belong to this object: a flag read from the stream must
    // not hand one to the garbage collector, which would free it under us.
    p->SetTemporaire(false);
  }
}

void TObjetReseau::DefinirIdentification(const TGUID& LIdentification) {
  if (LIdentification == Identification) return;
  bool Creee = false;
  {
    auto& r = Registre();
    std::lock_guard Garde(r.Verrou);
    auto& a = AssociationSous(r, Creee);
    // The registry never keeps a name for this object that the object no
    // longer answers to, so that its destruction always clears it.
    if (!Identification.EstNul() && a.Valeur(Identification) == this) a.RetirerClef(Identification);
    Identification = LIdentification;
    if (!Identification.EstNul() && !a.ExisteClef(Identification)) a.Associer(Identification, this);
  }
  InscrireSiCreee(Creee);
}

// ---- Format classes

void TFSObjetParReference::EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  IPtr<ISerialisableParReference> Reference;
  if (Supports(Objet, Reference))
    Reference->EcrireReference(Formatter);
  else
    TFSComplet::EcrireDe(Self, Objet, Formatter);
}

void TFSObjetParReference::LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  IPtr<ISerialisableParReference> Reference;
  if (Supports(Objet, Reference))
    Reference->LireReference(Formatter);
  else
    TFSComplet::LireDe(Self, Objet, Formatter);
}

bool TFSObjetParReference::LireEtResoudreReference(TObject*& Objet, IFormatter& Formatter) {
  auto* Reference = dynamic_cast<ISerialisableParReference*>(Objet);
  if (!Reference) return false;
  Reference->LireReference(Formatter);
  auto* i = Identifiable(Objet);
  if (!i) return true;
  const TGUID g = IdentificationDe(Objet, i);
  if (g.EstNul()) return true;
  TObject* Designe = TGestionnaireIdentificationReseau::Objet(g);
  // Only an object of the class named in the stream (or a descendant) stands
  // for it: the reader expects that class.
  if (!Designe || Designe == Objet || !Designe->InheritsFrom(Objet->ClassType())) return true;
  TObject* Nouveau = std::exchange(Objet, Designe);
  if (auto* Interfacable = dynamic_cast<TObjetInterfacable*>(Nouveau))
    Interfacable->Liberer();
  else
    Nouveau->Free();
  return true;
}

void TFSObjetParReference::LireDansDe(TFormat Self, TObject*& Objet, IFormatter& Formatter) {
  if (!LireEtResoudreReference(Objet, Formatter)) TCustomFormatSerialisation::LireDansDe(Self, Objet, Formatter);
}

void TFSDeclarationObjet::EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  IPtr<ISerialisableDeclaration> Declaration;
  if (Supports(Objet, Declaration))
    Declaration->EcrireDeclaration(Formatter);
  else
    TFSComplet::EcrireDe(Self, Objet, Formatter);
}

void TFSDeclarationObjet::LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  IPtr<ISerialisableDeclaration> Declaration;
  if (Supports(Objet, Declaration))
    Declaration->LireDeclaration(Formatter);
  else
    TFSComplet::LireDe(Self, Objet, Formatter);
}

void TFSContenuObjet::EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  TFSObjetParReference::EcrireDe(Self, Objet, Formatter);
  IPtr<ISerialisableContenu> Contenu;
  if (Supports(Objet, Contenu)) Contenu->EcrireContenu(Formatter, Self);
}

void TFSContenuObjet::LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  TFSObjetParReference::LireDe(Self, Objet, Formatter);
  IPtr<ISerialisableContenu> Contenu;
  if (Supports(Objet, Contenu)) Contenu->LireContenu(Formatter, Self);
}

void TFSContenuObjet::LireDansDe(TFormat Self, TObject*& Objet, IFormatter& Formatter) {
  if (!LireEtResoudreReference(Objet, Formatter)) {
    TCustomFormatSerialisation::LireDansDe(Self, Objet, Formatter);
    return;
  }
  // The content goes to the object the reference designates.
  if (auto* Contenu = dynamic_cast<ISerialisableContenu*>(Objet)) Contenu->LireContenu(Formatter, Self);
}

void TFSTraceInfoInvocation::EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  IPtr<ITracableInvocation> Tracable;
  if (Supports(Objet, Tracable))
    Tracable->DecrireElements(Formatter, Self);
  else
    TFSComplet::EcrireDe(Self, Objet, Formatter);
}

void TFSTraceInfoInvocation::LireDe(TFormat /*Self*/, IInterface* /*Objet*/, IFormatter& /*Formatter*/) {}

void InitialiserModuleObjetReseau() {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  TracerModule("Initialisation du module FSTraceInfoInvocation.");
  TSingletonMetaInfo::MetaInfoClasse(TFSTraceInfoInvocation::ClasseStatique(), M);
  TracerModule("Initialisation du module FSContenuObjet.");
  TSingletonMetaInfo::MetaInfoClasse(TFSContenuObjet::ClasseStatique(), M);
  TracerModule("Initialisation du module FSDeclarationObjet.");
  TSingletonMetaInfo::MetaInfoClasse(TFSDeclarationObjet::ClasseStatique(), M);
  TracerModule("Initialisation du module FSObjetParReference.");
  TSingletonMetaInfo::MetaInfoClasse(TFSObjetParReference::ClasseStatique(), M);
  static_cast<const TClasseSerializable*>(TObjetReseau::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
