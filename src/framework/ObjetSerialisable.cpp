#include "framework/ObjetSerialisable.h"

#include <utility>

#include "framework/Traceur.h"
#include "framework/Traces.h"

namespace grd {

GRD_DEFINIR_CLASSE(TObjetSerialisable)
GRD_DEFINIR_CLASSE(EExceptionSerialisable)
GRD_DEFINIR_CLASSE(TCustomParametre)
GRD_DEFINIR_CLASSE(TAvecMetaInfoTypeDonnee)
GRD_DEFINIR_CLASSE(TAvecClasseParametre)
GRD_DEFINIR_CLASSE(TInstanciateurObjetSerialisable)
GRD_DEFINIR_CLASSE(TInstanciateurExceptionSerialisable)
GRD_DEFINIR_CLASSE(TInstanciateurParametre)

namespace {

// Hands a new extension to MetaInfo.Etendre as its IAvecConteneur. The
// reference held here keeps the extension alive through the call; once
// adopted its counts belong to MetaInfo, otherwise its last release (here)
// frees it.
template <class E>
bool Etendre(IMetaInfo& MetaInfo, const TGUID& IID, E* Extension) {
  IPtr<IAvecConteneur> Tenue(Extension);
  return MetaInfo.Etendre(IID, Tenue.get());
}

// The registration protocol shared by the instantiable roots: the class's
// meta-information, with its instantiators declared the first time.
template <class TDescripteur>
void MetaInfoAvecInstanciateurs(TClass Self, IPtr<IMetaInfo>& Resultat) {
  TSingletonMetaInfo::MetaInfoClasse(Self, Resultat);
  if (!Resultat) return;
  IPtr<IInstanciateur> Instanciateur;
  if (Supports(Resultat, Instanciateur)) return;
  if (auto* Descripteur = dynamic_cast<const TDescripteur*>(Self)) Descripteur->DeclarerInstanciateurs(*Resultat);
}

}  // namespace

// ---- Descriptors

TObjetSerialisable* TClasseObjetSerialisable::Create(bool Temporaire, IInterface* Conteneur,
                                                     bool DetruireSurDerniereReference) const {
  return FCreate ? FCreate(Temporaire, Conteneur, DetruireSurDerniereReference) : nullptr;
}

TCustomParametre* TClasseParametre::CreateNomme(const std::string& Nom, bool Temporaire) const {
  return FCreateNomme ? FCreateNomme(Nom, Temporaire) : nullptr;
}

void TClasseParametre::MetaInfoTypeDonnee(IPtr<IMetaInfo>& Resultat) const {
  Resultat = nullptr;
  if (FMetaInfoTypeDonnee) FMetaInfoTypeDonnee(this, Resultat);
}

EExceptionSerialisable* TClasseException::Create(const std::string& Message) const {
  return FCreate ? FCreate(Message) : nullptr;
}

// ---- TObjetSerialisable

void TObjetSerialisable::Serialiser(IFormatter& Formatter, TFormat /*Format*/) {
  Formatter.EcrireBoolean(Temporaire);
}

void TObjetSerialisable::Deserialiser(IFormatter& Formatter, TFormat /*Format*/) {
  bool Valeur = false;
  // A failed read (non-strict formatter) leaves the object as it is.
  if (Formatter.LireBoolean(Valeur) >= 0) SetTemporaire(Valeur);
}

void TObjetSerialisable::MetaInfo(IPtr<IMetaInfo>& Resultat) { Classe()->MetaInfo(Resultat); }

void TObjetSerialisable::MetaInfoDe(TClass Self, IPtr<IMetaInfo>& Resultat) {
  MetaInfoAvecInstanciateurs<TClasseObjetSerialisable>(Self, Resultat);
}

void TObjetSerialisable::DeclarerInstanciateursDe(TClass Self, IMetaInfo& MetaInfo) {
  Etendre(MetaInfo, IInstanciateur::IID, Creer<TInstanciateurObjetSerialisable>(Self));
  Etendre(MetaInfo, IInstanciateurObjetSerialisable::IID, Creer<TInstanciateurObjetSerialisable>(Self));
}

// ---- EExceptionSerialisable

HResult EExceptionSerialisable::QueryInterface(const TGUID& IID, void** Obj) {
  *Obj = nullptr;
  return ObtenirInterface(IID, Obj) ? S_OK : E_NOINTERFACE;
}

bool EExceptionSerialisable::ObtenirInterface(const TGUID& IID, void** Obj) {
  *Obj = nullptr;
  return detail::ChercherInterface<IInterface, ISerialisable, IAvecMetaInfo>(this, IID, Obj);
}

void EExceptionSerialisable::Serialiser(IFormatter& Formatter, TFormat /*Format*/) {
  Formatter.EcrireString(Message);
}

void EExceptionSerialisable::Deserialiser(IFormatter& Formatter, TFormat /*Format*/) {
  std::string Valeur;
  if (Formatter.LireString(Valeur) >= 0) Message = std::move(Valeur);
}

void EExceptionSerialisable::MetaInfo(IPtr<IMetaInfo>& Resultat) { Classe()->MetaInfo(Resultat); }

void EExceptionSerialisable::MetaInfoDe(TClass Self, IPtr<IMetaInfo>& Resultat) {
  MetaInfoAvecInstanciateurs<TClasseException>(Self, Resultat);
}

void EExceptionSerialisable::DeclarerInstanciateursDe(TClass Self, IMetaInfo& MetaInfo) {
  Etendre(MetaInfo, IInstanciateur::IID, Creer<TInstanciateurExceptionSerialisable>(Self));
}

// ---- TCustomParametre

TCustomParametre::TCustomParametre(const std::string& LeNom, bool Temporaire)
    : TCustomParametre(Temporaire, nullptr, false) {
  Nom = LeNom;
}

TCustomParametre::~TCustomParametre() {
  if (FTracable) std::exchange(FTracable, nullptr)->Free();
}

void TCustomParametre::Serialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Serialiser(Formatter, Format);
  Formatter.EcrireString(Nom);
  Formatter.EcrireBoolean(PossedeValeur);
  Formatter.EcrireInteger(EntierAssocie);
  SerialiserValeur(Formatter, Format);
}

void TCustomParametre::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Deserialiser(Formatter, Format);
  std::string LeNom;
  if (Formatter.LireString(LeNom) >= 0) Nom = std::move(LeNom);
  bool Possede = false;
  if (Formatter.LireBoolean(Possede) >= 0) PossedeValeur = Possede;
  Integer Entier = 0;
  if (Formatter.LireInteger(Entier) >= 0) EntierAssocie = Entier;
  DeserialiserValeur(Formatter, Format);
}

void TCustomParametre::Copier(TCustomParametre* Source) {
  if (!Source || Source == this) return;
  Nom = Source->Nom;
  PossedeValeur = Source->PossedeValeur;
}

TCustomTracable& TCustomParametre::Tracable() {
  // Contained: its counts and queries go to this parameter.
  if (!FTracable) FTracable = Creer<TCustomTracable>(InterfaceDeBase(), false);
  return *FTracable;
}

bool TCustomParametre::GetTraceActive() { return Tracable().GetTraceActive(); }

void TCustomParametre::SetTraceActive(bool Valeur) { Tracable().SetTraceActive(Valeur); }

std::string TCustomParametre::TracerProprietes(TCustomTraceur* /*Traceur*/) { return {}; }

std::string TCustomParametre::TracerContenu(Integer /*Option*/, TCustomTraceur* /*Traceur*/) { return {}; }

std::string TCustomParametre::Tracer(Integer Option, TCustomTraceur* Traceur) {
  if (!GetTraceActive()) return {};
  return TracerElementClasse(*this, ClassName(), Option, Traceur);
}

std::string TCustomParametre::TexteComplementaire() {
  if (!GetTraceActive()) return {};
  return Tracer(0, nullptr);
}

void TCustomParametre::MetaInfoDe(TClass Self, IPtr<IMetaInfo>& Resultat) {
  TObjetSerialisable::MetaInfoDe(Self, Resultat);
  if (!Resultat) return;
  IPtr<IAvecMetaInfoTypeDonnee> Deja;
  if (Supports(Resultat, Deja)) return;
  IPtr<IMetaInfo> Type;
  if (auto* Descripteur = dynamic_cast<const TClasseParametre*>(Self)) Descripteur->MetaInfoTypeDonnee(Type);
  Etendre(*Resultat, IAvecMetaInfoTypeDonnee::IID, Creer<TAvecMetaInfoTypeDonnee>(Type.get(), Resultat.get()));
  if (!Type) return;
  IPtr<IAvecClasseParametre> Classe;
  if (Supports(Type, Classe))
    Classe->SignalerClasseParametre(Self);  // the type keeps the first class that registered it
  else
    Etendre(*Type, IAvecClasseParametre::IID, Creer<TAvecClasseParametre>(Resultat.get()));
}

void TCustomParametre::DeclarerInstanciateursDe(TClass Self, IMetaInfo& MetaInfo) {
  Etendre(MetaInfo, IInstanciateur::IID, Creer<TInstanciateurParametre>(Self));
  Etendre(MetaInfo, IInstanciateurParametre::IID, Creer<TInstanciateurParametre>(Self));
}

// ---- Extensions

TAvecMetaInfoTypeDonnee::TAvecMetaInfoTypeDonnee(IMetaInfo* TypeDonnee, IMetaInfo* ClasseParametre)
    : TObjetInterfacable(nullptr, true), FMetaInfoTypeDonnee(TypeDonnee), FClasseParametre(ClasseParametre) {}

TAvecMetaInfoTypeDonnee::~TAvecMetaInfoTypeDonnee() {
  // This runs while the parameter class's meta-information (the container)
  // is being torn down: it is not queried, only compared by address.
  if (FMetaInfoTypeDonnee && FClasseParametre) {
    IPtr<IAvecClasseParametre> Lien;
    if (Supports(FMetaInfoTypeDonnee, Lien)) {
      auto* Extension = dynamic_cast<TAvecClasseParametre*>(ObjetDe(Lien.get()));
      if (Extension && Extension->Designe(FClasseParametre)) Extension->DefinirMetaInfoClasseParametre(nullptr);
    }
  }
  FClasseParametre = nullptr;
}

// ---- Instantiators

namespace {
const TClasseObjetSerialisable* ClasseObjet(TClass Classe) {
  return dynamic_cast<const TClasseObjetSerialisable*>(Classe);
}
const TClasseParametre* ClasseParametre(TClass Classe) { return dynamic_cast<const TClasseParametre*>(Classe); }
}  // namespace

TObject* TInstanciateurObjetSerialisable::CreerInstance() { return Creer(false, nullptr, false); }

TObjetSerialisable* TInstanciateurObjetSerialisable::Creer(bool Temporaire, IInterface* Conteneur,
                                                           bool DetruireSurDerniereReference) {
  const auto* C = ClasseObjet(Classe);
  return C ? C->Create(Temporaire, Conteneur, DetruireSurDerniereReference) : nullptr;
}

TObject* TInstanciateurExceptionSerialisable::CreerInstance() {
  const auto* C = dynamic_cast<const TClasseException*>(Classe);
  return C ? C->Create(std::string()) : nullptr;
}

TObject* TInstanciateurParametre::CreerInstance() { return Creer(std::string(), false); }

TCustomParametre* TInstanciateurParametre::Creer(const std::string& Nom, bool Temporaire) {
  const auto* C = ClasseParametre(Classe);
  return C ? C->CreateNomme(Nom, Temporaire) : nullptr;
}

// ---- Module

void InitialiserModuleObjetSerialisable() {
  TracerModule("Initialisation du module ObjetSerialisable.");
  // Known by name from start-up, so that an exception raised by the server
  // can always be read back.
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  EExceptionSerialisable::MetaInfoDe(EExceptionSerialisable::ClasseStatique(), M);
}

void FinaliserModuleObjetSerialisable() { TracerModule("Finalisation du module ObjetSerialisable."); }

}  // namespace grd
