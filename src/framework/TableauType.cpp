#include "framework/TableauType.h"

#include <limits>
#include <string>

#include "framework/Traceur.h"
#include "platform/Exceptions.h"

namespace grd {

GRD_DEFINIR_CLASSE(TCustomArray)
GRD_DEFINIR_CLASSE(TAvecMetaInfoTypeElements)
GRD_DEFINIR_CLASSE(TAvecClasseArray)
GRD_DEFINIR_CLASSE(TInstanciateurArray)

namespace {

constexpr const char* MessageLectureTableau = "Erreur de lecture du flux";

// Hands a new extension to MetaInfo.Etendre as its IAvecConteneur. The
// reference held here keeps the extension alive through the call; once
// adopted its counts belong to MetaInfo, otherwise its last release (here)
// frees it.
template <class E>
bool EtendreTableau(IMetaInfo& MetaInfo, const TGUID& IID, E* Extension) {
  IPtr<IAvecConteneur> Tenue(Extension);
  return MetaInfo.Etendre(IID, Tenue.get());
}

TCustomTraceur* TraceurTableauOuDefaut(TCustomTraceur* Traceur) {
  return Traceur ? Traceur : TTraceurParDefaut::Traceur();
}

std::string Booleen(bool Valeur) { return Valeur ? "1" : "0"; }

}  // namespace

// ---- Descriptor

TCustomArray* TClasseArray::CreateTaille(Integer Taille, Integer IncrementTaille) const {
  return FCreateTaille ? FCreateTaille(Taille, IncrementTaille) : nullptr;
}

void TClasseArray::MetaInfoTypeElements(IPtr<IMetaInfo>& Resultat) const {
  Resultat = nullptr;
  if (FMetaInfoTypeElements) FMetaInfoTypeElements(this, Resultat);
}

// ---- Construction and destruction

TCustomArray::TCustomArray(Integer Taille, Integer LIncrementTaille)
    : TObjetSerialisable(false, nullptr, false),
      IncrementTaille(LIncrementTaille),
      Trie(true),
      DoublonsAutorises(true),
      TraceActive(true),
      TailleInitiale(Taille) {}

void TCustomArray::AfterConstruction() {
  SetTaille(TailleInitiale);
  TObjetSerialisable::AfterConstruction();
}

void TCustomArray::BeforeDestruction() {
  TObjetSerialisable::BeforeDestruction();
  Vider();
}

// ---- Settings

void TCustomArray::SetModeComparaison(Integer M) {
  if (M == ModeComparaison) return;
  if (ToujoursTrie) {
    Trier(M, ParamComparaison);
  } else {
    ModeComparaison = M;
    Trie = false;
  }
}

void TCustomArray::SetToujoursTrie(bool B) {
  if (B == ToujoursTrie) return;
  if (B)
    Trier(ModeComparaison, ParamComparaison);
  else
    DoublonsAutorises = true;
  ToujoursTrie = B;
}

void TCustomArray::SetDoublonsAutorises(bool B) {
  if (B == DoublonsAutorises) return;
  if (B) {
    DoublonsAutorises = true;
    return;
  }
  SetToujoursTrie(true);
  DoublonsAutorises = ContientDoublons(ModeComparaison, ParamComparaison);
}

void TCustomArray::Compacter() { SetTaille(GetNombreElements()); }

void TCustomArray::Vider() {
  const Integer N = GetNombreElements();
  for (Integer P = 0; P < N; ++P) LibererElement(P);
  SetNombreElements(0);
}

Integer TCustomArray::TailleApresCroissance(Integer N) const {
  const Int64 Increment = IncrementTaille >= 1 ? IncrementTaille : IncrementParDefaut;
  const Int64 Nouvelle = static_cast<Int64>(N) + Increment;
  return static_cast<Integer>(std::min<Int64>(Nouvelle, std::numeric_limits<Integer>::max()));
}

// ---- Copies

void TCustomArray::Copier(TCustomArray* Source) {
  if (Source == this) return;
  if (!Source) ErreurTranstypage();
  Vider();
  IncrementTaille = Source->IncrementTaille;
  LibererElements = Source->LibererElements;
  Trie = Source->Trie;
  ModeComparaison = Source->ModeComparaison;
  ParamComparaison = Source->ParamComparaison;
  ToujoursTrie = Source->ToujoursTrie;
  DoublonsAutorises = Source->DoublonsAutorises;
  TraceActive = Source->TraceActive;
}

TCustomArray* TCustomArray::Dupliquer() {
  Possede<TCustomArray> Copie(Classe()->CreateTaille(0, IncrementParDefaut));
  if (!Copie) ErreurTranstypage();
  Copie->Copier(this);
  return Copie.release();
}

// ---- Sorting

void TCustomArray::Trier(Integer Mode, TObject* Param) {
  if (Trie && Mode == ModeComparaison && Param == ParamComparaison) return;
  ModeComparaison = Mode;
  ParamComparaison = Param;
  TriRapide(0, GetNombreElements() - 1);
  Trie = true;
}

bool TCustomArray::TriRapide(Integer Bas, Integer Haut) {
  // The smaller part is sorted by recursion and the larger one in this loop,
  // so the depth stays logarithmic whatever the data; the parts are
  // disjoint, so the result is that of sorting them in any order.
  while (Bas < Haut) {
    const Integer Pivot = static_cast<Integer>((static_cast<Int64>(Bas) + Haut) / 2);
    Echanger(Bas, Pivot);
    Integer Dernier = Bas;
    for (Integer I = Bas + 1; I <= Haut; ++I) {
      const ShortInt R = ComparerElements(I, Bas, ModeComparaison, ParamComparaison);
      if (R == -1) {
        ++Dernier;
        Echanger(I, Dernier);
      } else if (R == 0) {
        DoublonsAutorises = true;
      } else if (R != 1) {
        return false;
      }
    }
    Echanger(Bas, Dernier);
    if (Dernier - Bas < Haut - Dernier) {
      if (!TriRapide(Bas, Dernier - 1)) return false;
      Bas = Dernier + 1;
    } else {
      if (!TriRapide(Dernier + 1, Haut)) return false;
      Haut = Dernier - 1;
    }
  }
  return true;
}

bool TCustomArray::ContientDoublons(Integer Mode, TObject* Param) {
  const bool Triee = Trie && Mode == ModeComparaison && Param == ParamComparaison;
  if (Triee && !DoublonsAutorises) return false;
  const Integer N = GetNombreElements();
  for (Integer I = 0; I + 1 < N; ++I) {
    const Integer Fin = Triee ? I + 2 : N;
    for (Integer J = I + 1; J < Fin; ++J)
      if (ComparerElements(I, J, Mode, Param) == 0) return true;
  }
  return false;
}

// ---- Tracing

std::string TCustomArray::TracerProprietes(TCustomTraceur* Traceur) {
  if (!TraceActive) return {};
  TCustomTraceur* t = TraceurTableauOuDefaut(Traceur);
  std::string Texte;
  Texte += t->EcrireAttribut("NombreElements", std::to_string(GetNombreElements()));
  Texte += t->EcrireAttribut("Taille", std::to_string(GetTaille()));
  Texte += t->EcrireAttribut("IncrementTaille", std::to_string(IncrementTaille));
  Texte += t->EcrireAttribut("LibererElements", Booleen(LibererElements));
  Texte += t->EcrireAttribut("Trie", Booleen(Trie));
  Texte += t->EcrireAttribut("ModeComparaison", std::to_string(ModeComparaison));
  Texte += t->EcrireAttribut("ToujoursTrie", Booleen(ToujoursTrie));
  Texte += t->EcrireAttribut("DoublonsAutorises", Booleen(DoublonsAutorises));
  return Texte;
}

std::string TCustomArray::TracerContenu(Integer Option, TCustomTraceur* Traceur) {
  if (!TraceActive) return {};
  TCustomTraceur* t = TraceurTableauOuDefaut(Traceur);
  std::string Texte = t->OuvrirElement("ParamComparaison", "ParamComparaison");
  std::string Param;
  TMethodesObject::Tracer(ParamComparaison, Option != 0, Param, t);
  Texte += Param;
  Texte += t->FermerElement("ParamComparaison");
  Texte += t->OuvrirElement("Elements", "Elements");
  for (Integer P = 0; P < GetNombreElements(); ++P) {
    Texte += t->OuvrirElement("Element", std::to_string(P));
    Texte += TracerElement(P, Option != 0, t);
    Texte += t->FermerElement("Element");
  }
  Texte += t->FermerElement("Elements");
  return Texte;
}

std::string TCustomArray::Tracer(Integer Option, TCustomTraceur* Traceur) {
  if (!TraceActive) return {};
  TCustomTraceur* t = TraceurTableauOuDefaut(Traceur);
  // The tracer's nesting is back where it was even when an element's trace
  // raises.
  const Integer Niveau = t->GetNiveau();
  try {
    std::string Texte = t->OuvrirElement("Tableau", ClassName());
    Texte += TracerProprietes(t);
    Texte += TracerContenu(Option, t);
    Texte += t->FermerElement("Tableau");
    return Texte;
  } catch (...) {
    t->SetNiveau(Niveau);
    throw;
  }
}

// ---- Serialisation

void TCustomArray::Serialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Serialiser(Formatter, Format);
  Formatter.EcrireInteger(GetTaille());
  Formatter.EcrireInteger(IncrementTaille);
  Formatter.EcrireBoolean(LibererElements);
  Formatter.EcrireBoolean(Trie);
  Formatter.EcrireInteger(ModeComparaison);
  Formatter.EcrireObjet(ParamComparaison, Format);
  Formatter.EcrireBoolean(ToujoursTrie);
  Formatter.EcrireBoolean(DoublonsAutorises);
  Formatter.EcrireBoolean(TraceActive);
  const Integer N = GetNombreElements();
  Formatter.EcrireInteger(N);
  for (Integer P = 0; P < N; ++P) EcrireElement(P, Formatter, Format);
}

void TCustomArray::Deserialiser(IFormatter& Formatter, TFormat Format) {
  Vider();
  TObjetSerialisable::Deserialiser(Formatter, Format);
  // A failed read (non-strict formatter) keeps the value as it was.
  Integer Entier = 0;
  bool Drapeau = false;
  if (Formatter.LireInteger(Entier) >= 0) SetTaille(Entier);
  if (Formatter.LireInteger(Entier) >= 0) IncrementTaille = Entier;
  if (Formatter.LireBoolean(Drapeau) >= 0) LibererElements = Drapeau;
  if (Formatter.LireBoolean(Drapeau) >= 0) Trie = Drapeau;
  if (Formatter.LireInteger(Entier) >= 0) ModeComparaison = Entier;
  ParamComparaison = Formatter.LireObjet(Format);
  if (Formatter.LireBoolean(Drapeau) >= 0) ToujoursTrie = Drapeau;
  if (Formatter.LireBoolean(Drapeau) >= 0) DoublonsAutorises = Drapeau;
  if (Formatter.LireBoolean(Drapeau) >= 0) TraceActive = Drapeau;
  Integer Nombre = 0;
  if (Formatter.LireInteger(Nombre) < 0) return;
  // Every element takes at least one byte: a larger count is damage, refused
  // before the storage is sized.
  TStream* Flux = Formatter.Flux();
  if (Nombre < 0 || (Flux && Nombre > Flux->Restant())) throw EReadError(MessageLectureTableau);
  SetNombreElements(Nombre);
  for (Integer P = 0; P < Nombre; ++P) LireElement(P, Formatter, Format);
}

// ---- Class methods

void TCustomArray::MetaInfoDe(TClass Self, IPtr<IMetaInfo>& Resultat) {
  TObjetSerialisable::MetaInfoDe(Self, Resultat);
  if (!Resultat) return;
  IPtr<IAvecMetaInfoTypeElements> Deja;
  if (Supports(Resultat, Deja)) return;
  IPtr<IMetaInfo> Type;
  if (auto* Descripteur = dynamic_cast<const TClasseArray*>(Self)) Descripteur->MetaInfoTypeElements(Type);
  EtendreTableau(*Resultat, IAvecMetaInfoTypeElements::IID,
          Creer<TAvecMetaInfoTypeElements>(Type.get(), Resultat.get()));
  if (!Type) return;
  IPtr<IAvecClasseArray> Classe;
  if (Supports(Type, Classe))
    Classe->SignalerClasseArray(Self);  // the type keeps the first array class that registered it
  else
    EtendreTableau(*Type, IAvecClasseArray::IID, Creer<TAvecClasseArray>(Resultat.get()));
}

void TCustomArray::DeclarerInstanciateursDe(TClass Self, IMetaInfo& MetaInfo) {
  EtendreTableau(MetaInfo, IInstanciateur::IID, Creer<TInstanciateurArray>(Self));
  EtendreTableau(MetaInfo, IInstanciateurArray::IID, Creer<TInstanciateurArray>(Self));
}

// ---- Extensions

TAvecMetaInfoTypeElements::TAvecMetaInfoTypeElements(IMetaInfo* TypeElements, IMetaInfo* ClasseArray)
    : TObjetInterfacable(nullptr, true), FMetaInfoTypeElements(TypeElements), FClasseArray(ClasseArray) {}

TAvecMetaInfoTypeElements::~TAvecMetaInfoTypeElements() {
  // This runs while the array class's meta-information (the container) is
  // being torn down: it is not queried, only compared by address.
  if (FMetaInfoTypeElements && FClasseArray) {
    IPtr<IAvecClasseArray> Lien;
    if (Supports(FMetaInfoTypeElements, Lien)) {
      auto* Extension = dynamic_cast<TAvecClasseArray*>(ObjetDe(Lien.get()));
      if (Extension && Extension->Designe(FClasseArray)) Extension->DefinirMetaInfoClasseArray(nullptr);
    }
  }
  FClasseArray = nullptr;
}

// ---- Instantiator

TObject* TInstanciateurArray::CreerInstance() { return Creer(0, TCustomArray::IncrementParDefaut); }

TCustomArray* TInstanciateurArray::Creer(Integer Taille, Integer IncrementTaille) {
  const auto* C = dynamic_cast<const TClasseArray*>(Classe);
  return C ? C->CreateTaille(Taille, IncrementTaille) : nullptr;
}

}  // namespace grd
