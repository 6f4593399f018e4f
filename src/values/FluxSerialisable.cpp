#include "values/FluxSerialisable.h"

#include "framework/Traces.h"
#include "values/BinaryFormatter.h"

namespace grd {

GRD_DEFINIR_CLASSE(TFluxSerialisable)
GRD_DEFINIR_CLASSE(TInstanciateurFluxSerialisable)
GRD_DEFINIR_CLASSE(TDictionnaireFlux)

namespace {

constexpr const char* MessageLectureFlux = "Erreur de lecture du flux";

// The binary side of a formatter. A cast rather than a query: the caller
// may hold the formatter without counting it, and a query's release would
// then free it.
IBinaryFormatter& BinaireFlux(IFormatter& Formatter) {
  auto* Resultat = dynamic_cast<IBinaryFormatter*>(&Formatter);
  if (!Resultat) ErreurTranstypage();
  return *Resultat;
}

}  // namespace

// ---- TFluxSerialisable

HResult TFluxSerialisable::QueryInterface(const TGUID& IID, void** Obj) {
  *Obj = nullptr;
  return detail::ChercherInterface<IInterface, ISerialisable, IAvecMetaInfo>(this, IID, Obj) ? S_OK : E_NOINTERFACE;
}

void TFluxSerialisable::Serialiser(IFormatter& Formatter, TFormat /*Format*/) { BinaireFlux(Formatter).EcrireFlux(*this); }

void TFluxSerialisable::Deserialiser(IFormatter& Formatter, TFormat /*Format*/) { BinaireFlux(Formatter).LireFlux(*this); }

void TFluxSerialisable::MetaInfo(IPtr<IMetaInfo>& Resultat) { Classe()->MetaInfo(Resultat); }

void TFluxSerialisable::MetaInfoDe(TClass Self, IPtr<IMetaInfo>& Resultat) {
  TSingletonMetaInfo::MetaInfoClasse(Self, Resultat);
  if (!Resultat) return;
  IPtr<IInstanciateur> Instanciateur;
  if (Supports(Resultat, Instanciateur)) return;
  if (auto* Descripteur = dynamic_cast<const TClasseFluxSerialisable*>(Self))
    Descripteur->DeclarerInstanciateurs(*Resultat);
}

void TFluxSerialisable::DeclarerInstanciateursDe(TClass Self, IMetaInfo& MetaInfo) {
  // Held through the call: once adopted, its counts belong to MetaInfo.
  IPtr<IAvecConteneur> Instanciateur(Creer<TInstanciateurFluxSerialisable>(Self));
  MetaInfo.Etendre(IInstanciateur::IID, Instanciateur.get());
}

TObject* TInstanciateurFluxSerialisable::CreerInstance() {
  auto* Descripteur = dynamic_cast<const TClasseFluxSerialisable*>(Classe);
  return Descripteur ? Descripteur->Create() : nullptr;
}

// ---- TDictionnaireFlux

TDictionnaireFlux::TDictionnaireFlux(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference)
    : TObjetSerialisable(Temporaire, Conteneur, DetruireSurDerniereReference),
      FFluxParNom(Creer<TAssociationStringObject>(true, false)) {}

TDictionnaireFlux::~TDictionnaireFlux() { FreeAndNil(FFluxParNom); }

void TDictionnaireFlux::Serialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Serialiser(Formatter, Format);
  IBinaryFormatter& B = BinaireFlux(Formatter);
  B.EcrireInteger(FFluxParNom->GetNombre());
  FFluxParNom->Parcourir(nullptr, [&B](const std::string& Nom, TObject* const& Flux, void*) {
    B.EcrireString(Nom);
    if (auto* LeFlux = dynamic_cast<TStream*>(Flux)) {
      B.EcrireFlux(*LeFlux);
    } else {
      // Only streams are stored; an empty one keeps the count right.
      TMemoryStream Vide;
      B.EcrireFlux(Vide);
    }
    return false;
  });
}

void TDictionnaireFlux::Deserialiser(IFormatter& Formatter, TFormat Format) {
  FFluxParNom->Vider();
  TObjetSerialisable::Deserialiser(Formatter, Format);
  IBinaryFormatter& B = BinaireFlux(Formatter);
  Integer Nombre = 0;
  if (B.LireInteger(Nombre) < 0) return;
  // Each entry takes at least eight bytes (two sizes): a larger count is
  // damage, refused before anything is read into the dictionary.
  if (Nombre < 0 || Nombre > B.Flux()->Restant() / 8) throw EReadError(MessageLectureFlux);
  for (Integer i = 0; i < Nombre; ++i) {
    std::string Nom;
    if (B.LireString(Nom) < 0) return;
    Possede<TMemoryStream> Flux(Creer<TMemoryStream>());
    if (B.LireFlux(*Flux) < 0) return;
    Flux->SetPosition(0);
    // A name met twice keeps the last stream; the one it replaces is freed
    // here, since replacing a value does not release it.
    TObject* Ancien = FFluxParNom->Valeur(Nom);
    FFluxParNom->Associer(Nom, Flux.release());
    grd::Liberer(Ancien);
  }
}

// ---- Module

void InitialiserModuleFluxSerialisable() {
  TracerModule("Initialisation du module FluxSerialisable.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> MetaInfo;
  TFluxSerialisable::MetaInfoDe(TFluxSerialisable::ClasseStatique(), MetaInfo);
  TDictionnaireFlux::MetaInfoDe(TDictionnaireFlux::ClasseStatique(), MetaInfo);
}

}  // namespace grd
