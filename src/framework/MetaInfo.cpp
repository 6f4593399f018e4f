#include "framework/MetaInfo.h"

#include <vector>

#include "framework/Associations.h"
#include "framework/SectionCritiqueGlobale.h"
#include "platform/Chaines.h"

namespace grd {

GRD_DEFINIR_CLASSE(TObjetInterfacableExtensible)
GRD_DEFINIR_CLASSE(TMetaInfo)
GRD_DEFINIR_CLASSE(TMetaInfoClasse)
GRD_DEFINIR_CLASSE(TListeMetaInfo)
GRD_DEFINIR_CLASSE(TCustomInstanciateur)

// ---- Extensible objects

TObjetInterfacableExtensible::~TObjetInterfacableExtensible() { LibererExtensions(); }

bool TObjetInterfacableExtensible::Etendre(const TGUID& IID, IAvecConteneur* Extension) {
  if (!Extensions) Extensions = Creer<TAssociationGuidInterface>(IPtr<IInterface>(), false);
  IPtr<IInterface> Moi(InterfaceDeBase());
  void* Fournie = nullptr;
  if (!Extension || Extension->QueryInterface(IID, &Fournie) != S_OK || !Fournie) return false;
  // The query's reference counts on the extension object itself: keep it as
  // a reference to the extension's basic interface, which counts alike.
  IPtr<IInterface> Interface;
  Interface.Attacher(static_cast<IInterface*>(Extension));
  if (Extensions->ExisteClef(IID)) return false;
  if (!Extension->DefinirConteneur(Moi.get())) return false;
  Extensions->Associer(IID, Interface);
  // The table's reference now counts on this object (the extension's
  // container): give one back so the object is not kept alive by itself.
  Moi->_Release();
  return true;
}

bool TObjetInterfacableExtensible::ObtenirInterface(const TGUID& IID, void** Obj) {
  if (detail::ChercherInterface<IInterfaceExtensible>(this, IID, Obj)) return true;
  if (TObjetInterfacable::ObtenirInterface(IID, Obj)) return true;
  if (!Extensions) return false;
  IPtr<IInterface> Extension = Extensions->Valeur(IID);
  if (!Extension) return false;
  // Asked of the extension's own table (its QueryInterface would come back
  // here); the answer counts on this object, the extension's container.
  if (auto* Objet = dynamic_cast<TObjetInterfacable*>(Extension.get())) return Objet->ObtenirInterface(IID, Obj);
  return false;
}

void TObjetInterfacableExtensible::LibererExtensions() {
  if (!Extensions) return;
  // From the last entry to the first: each removal releases the extension,
  // whose release goes to this object; the _AddRef compensates for it.
  for (Integer i = Extensions->GetNombre() - 1; i >= 0; --i) {
    TGUID Clef = Extensions->ClefA(i);
    _AddRef();
    Extensions->Associer(Clef, IPtr<IInterface>());
  }
  FreeAndNil(Extensions);
}

// ---- Meta-information

TMetaInfo::TMetaInfo(const TGUID& Guid, bool EstTypeDonnee, std::string Nom)
    : TObjetInterfacableExtensible(nullptr, true), FGuid(Guid), FEstTypeDonnee(EstTypeDonnee), FNom(std::move(Nom)) {}

bool TMetaInfo::ObtenirInterface(const TGUID& IID, void** Obj) {
  if (detail::ChercherInterface<IMetaInfoGuid, IAvecMetaInfo, IMetaInfo>(this, IID, Obj)) return true;
  return TObjetInterfacableExtensible::ObtenirInterface(IID, Obj);
}

void TMetaInfo::MetaInfo(IPtr<IMetaInfo>& Resultat) { TSingletonMetaInfo::MetaInfoClasse(ClassType(), Resultat); }

TMetaInfoClasse::TMetaInfoClasse(TClass Classe, IMetaInfoClasse* Parent)
    : TMetaInfo(TGUID{}, false, Classe->NomMajuscule()), FClasse(Classe), FParent(Parent) {}

bool TMetaInfoClasse::ObtenirInterface(const TGUID& IID, void** Obj) {
  if (detail::ChercherInterface<IMetaInfoClasse>(this, IID, Obj)) return true;
  return TMetaInfo::ObtenirInterface(IID, Obj);
}

// ---- The registry

TListeMetaInfo::TListeMetaInfo()
    : ParNom(Creer<TMultiAssociationStringInterface>(IPtr<IInterface>(), false)),
      ParGuid(Creer<TAssociationGuidInterface>(IPtr<IInterface>(), false)) {}

TListeMetaInfo::~TListeMetaInfo() {
  FreeAndNil(ParNom);
  FreeAndNil(ParGuid);
}

namespace {

// The lock outlives the registry: a late user after finalisation simply
// creates it again.
TSectionCritiqueGlobale VerrouMetaInfo;

TListeMetaInfo*& ListeCourante() {
  static TListeMetaInfo* Liste = nullptr;
  return Liste;
}

// Every value registered under an upper-case name, in registry order. The
// walk is finished before anything is done with them, so a caller may look
// up or register further names (the parent of a class) in between.
std::vector<IPtr<IInterface>> ValeursDeNom(TMultiAssociationStringInterface& ParNom, const std::string& Nom) {
  std::vector<IPtr<IInterface>> Valeurs;
  IPtr<IInterface> V;
  for (bool Encore = ParNom.PremiereValeurDeClef(Nom, V); Encore; Encore = ParNom.ValeurSuivanteDeClef(Nom, V))
    Valeurs.push_back(V);
  ParNom.TerminerParcoursValeurs();
  return Valeurs;
}

template <class I>
IPtr<IMetaInfo> EnMetaInfo(const IPtr<I>& Objet) {
  IPtr<IMetaInfo> M;
  Supports<IMetaInfo>(static_cast<IInterface*>(Objet.get()), M);
  return M;
}

}  // namespace

TClass TSingletonMetaInfo::ClasseStatique() {
  // A class reference for the finalisation list; the singleton has no instances.
  static const auto* Descripteur =
      new TClasse(std::type_identity<TSingletonMetaInfo>{}, "TSingletonMetaInfo", TObject::ClasseStatique());
  return Descripteur;
}

TListeMetaInfo& TSingletonMetaInfo::Liste() {
  TListeMetaInfo*& Liste = ListeCourante();
  if (!Liste) {
    Liste = Creer<TListeMetaInfo>();
    InscrireFinalisation<TSingletonMetaInfo>();
  }
  return *Liste;
}

void TSingletonMetaInfo::MetaInfoType(const TGUID& Guid, std::string_view Nom,
                                      std::initializer_list<std::string_view> Alias, IPtr<IMetaInfo>& Resultat) {
  TListeMetaInfo& L = Liste();
  if (IPtr<IInterface> Existant = L.ParGuid->Valeur(Guid)) {
    Resultat = EnMetaInfo(Existant);
    return;
  }
  auto* M = Creer<TMetaInfo>(Guid, true, std::string(Nom));
  IPtr<IInterface> Base(M->InterfaceDeBase());
  L.ParGuid->Associer(Guid, Base);
  L.ParNom->AssocierCouple(MajusculesAscii(Nom), Base, true);
  for (std::string_view A : Alias) L.ParNom->AssocierCouple(MajusculesAscii(A), Base, true);
  Resultat = EnMetaInfo(Base);
}

void TSingletonMetaInfo::MetaInfoClasse(TClass Classe, IPtr<IMetaInfo>& Resultat) {
  Resultat = nullptr;
  if (!Classe) return;
  TListeMetaInfo& L = Liste();
  // Classes of equal names may coexist: only this very class matches.
  for (const IPtr<IInterface>& V : ValeursDeNom(*L.ParNom, Classe->NomMajuscule())) {
    IPtr<IMetaInfoClasse> MC;
    if (Supports<IMetaInfoClasse>(V.get(), MC) && MC->Classe() == Classe) {
      Resultat = EnMetaInfo(MC);
      return;
    }
  }
  IPtr<IMetaInfo> Parent;
  MetaInfoClasse(Classe->Parent(), Parent);
  IPtr<IMetaInfoClasse> ParentClasse;
  if (Parent) Supports<IMetaInfoClasse>(static_cast<IInterface*>(Parent.get()), ParentClasse);
  auto* M = Creer<TMetaInfoClasse>(Classe, ParentClasse.get());
  IPtr<IInterface> Base(M->InterfaceDeBase());
  L.ParNom->AssocierCouple(Classe->NomMajuscule(), Base, true);
  Resultat = EnMetaInfo(Base);
}

void TSingletonMetaInfo::MetaInfoNom(std::string_view Nom, IPtr<IMetaInfo>& Resultat) {
  Resultat = nullptr;
  std::vector<IPtr<IInterface>> Valeurs = ValeursDeNom(*Liste().ParNom, MajusculesAscii(Nom));
  if (Valeurs.size() == 1) Resultat = EnMetaInfo(Valeurs.front());
}

void TSingletonMetaInfo::Verrouiller() { VerrouMetaInfo.Entrer(); }
void TSingletonMetaInfo::Deverrouiller() { VerrouMetaInfo.Sortir(); }

void TSingletonMetaInfo::Finaliser() {
  Verrouiller();
  TListeMetaInfo* Liste = ListeCourante();
  ListeCourante() = nullptr;
  try {
    Liberer(Liste);
  } catch (...) {
    Deverrouiller();
    throw;
  }
  Deverrouiller();
  VerrouMetaInfo.Liberer();
}

// ---- Instantiators

bool TCustomInstanciateur::CreerInterface(IPtr<IInterface>& Resultat) {
  Resultat = nullptr;
  TObject* Objet = CreerInstance();
  if (Objet) {
    if (auto* I = dynamic_cast<IInterface*>(Objet)) Resultat = I;
  }
  return static_cast<bool>(Resultat);
}

}  // namespace grd
