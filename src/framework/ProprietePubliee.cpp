#include "framework/ProprietePubliee.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/Traceur.h"
#include "framework/Traces.h"

namespace grd {

GRD_DEFINIR_CLASSE(TProprietePubliee)
GRD_DEFINIR_CLASSE(TListeProprietesPubliees)

namespace {

// Whether the property is stored. A description that does not say (no
// stored specifier recorded) means stored, the default of a published
// property.
template <class P>
bool StockeDe(const P& PropInfo) {
  if constexpr (requires { PropInfo.Stocke; })
    return PropInfo.Stocke;
  else
    return true;
}

}  // namespace

// ---- TProprietePubliee

TProprietePubliee::TProprietePubliee(TObject* Objet, std::string Libelle, std::string NomDuType, TTypeKind Genre,
                                     TClass Classe, bool Stocke)
    : TObjetInterfacable(nullptr, false),
      Objet(Objet),
      Libelle(std::move(Libelle)),
      NomDuType(std::move(NomDuType)),
      Genre(Genre),
      Classe(Classe ? Classe : TObject::ClasseStatique()),
      Stocke(Stocke) {}

TProprietePubliee::TProprietePubliee(TObject* Objet, const TInfoPropriete& PropInfo)
    : TObjetInterfacable(nullptr, false), Objet(Objet), Libelle(PropInfo.Nom), Stocke(StockeDe(PropInfo)) {
  if (const TInfoType* Type = PropInfo.Type) {
    NomDuType = TClasse::MettreEnMajusculesAscii(Type->Nom);
    Genre = Type->Kind;
    if (Genre == tkClass && Type->Classe) Classe = Type->Classe();
  }
  if (!Classe) Classe = TObject::ClasseStatique();
}

TProprietePubliee::~TProprietePubliee() {
  if (FTracable) std::exchange(FTracable, nullptr)->Free();
}

TCustomTracable& TProprietePubliee::Tracable() {
  // Contained: its interface queries and counts go to this descriptor.
  if (!FTracable) FTracable = Creer<TCustomTracable>(InterfaceDeBase(), false);
  return *FTracable;
}

bool TProprietePubliee::GetTraceActive() { return Tracable().GetTraceActive(); }

void TProprietePubliee::SetTraceActive(bool Valeur) { Tracable().SetTraceActive(Valeur); }

std::string TProprietePubliee::TracerProprietes(TCustomTraceur* Traceur) {
  TCustomTraceur* t = Traceur ? Traceur : TTraceurParDefaut::Traceur();
  std::string Texte;
  Texte += t->EcrireAttribut("Libelle", Libelle);
  Texte += t->EcrireAttribut("NomDuType", NomDuType);
  Texte += t->EcrireAttribut("Type", NomTypeKind(Genre));
  if (Genre == tkClass) Texte += t->EcrireAttribut("Classe", Classe ? Classe->Nom() : std::string_view("nil"));
  return Texte;
}

std::string TProprietePubliee::TracerContenu(Integer /*Option*/, TCustomTraceur* /*Traceur*/) { return {}; }

std::string TProprietePubliee::Tracer(Integer Option, TCustomTraceur* Traceur) {
  if (!GetTraceActive()) return {};
  return TracerElementClasse(*this, ClassName(), Option, Traceur);
}

std::string TProprietePubliee::TexteComplementaire() {
  if (!GetTraceActive()) return {};
  return Tracer(0, nullptr);
}

std::string TProprietePubliee::TexteComplementaireDe(TProprietePubliee* Propriete) {
  return Propriete ? Propriete->TexteComplementaire() : "NULL";
}

// ---- TListeProprietesPubliees

TListeProprietesPubliees::TListeProprietesPubliees(bool Temporaire, IInterface* Conteneur,
                                                   bool DetruireSurDerniereReference)
    : TArrayOfObject(Temporaire, Conteneur, DetruireSurDerniereReference) {
  IncrementTaille = IncrementParDefaut;
  LibererElements = true;
}

TListeProprietesPubliees::TListeProprietesPubliees(Integer Taille, Integer IncrementTaille)
    : TArrayOfObject(Taille, IncrementTaille) {
  LibererElements = true;
}

TListeProprietesPubliees::TListeProprietesPubliees(TObject* Objet, const TClasseProprietePubliee* ClasseElements)
    : TArrayOfObject(0, IncrementParDefaut), Objet(Objet), ClasseElements(ClasseElements) {
  LibererElements = true;
}

void TListeProprietesPubliees::AfterConstruction() {
  TArrayOfObject::AfterConstruction();
  if (!ClasseElements)
    ClasseElements = static_cast<const TClasseProprietePubliee*>(TProprietePubliee::ClasseStatique());
  if (!Objet) return;

  // The class's published properties, ancestors' first.
  std::vector<TClass> Lignee;
  for (TClass c = Objet->ClassType(); c; c = c->Parent()) Lignee.push_back(c);
  std::reverse(Lignee.begin(), Lignee.end());

  // Appends a descriptor, which the list owns from then on.
  auto Ajouter = [this](TProprietePubliee* Propriete) {
    if (!Propriete) return;  // a descriptor class that binds no constructor
    Possede<TProprietePubliee> Tenu(Propriete);
    TArrayOfObject::Ajouter(Tenu.get());
    Tenu.release();
  };

  Integer Position = 0;
  for (TClass c : Lignee) {
    for (const TInfoPropriete& p : c->ProprietesPropres()) {
      // A gap in the accessor numbers gets empty descriptors, so that every
      // descriptor sits at its property's number.
      for (; Position < p.Index; ++Position)
        if (Position >= GetNombreElements())
          Ajouter(ClasseElements->Create(Objet, std::string(), std::string(), tkUnknown, TObject::ClasseStatique(),
                                         false));
      if (Position >= GetNombreElements()) Ajouter(ClasseElements->CreateDepuisPropInfo(Objet, p));
      ++Position;
    }
  }
}

void InitialiserModuleProprietePubliee() {
  TracerModule("Initialisation du module ProprietePubliee.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseArray*>(TListeProprietesPubliees::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
