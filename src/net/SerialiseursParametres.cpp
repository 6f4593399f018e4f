#include "net/SerialiseursParametres.h"

#include <algorithm>
#include <cstring>

#include "framework/Traceur.h"
#include "platform/Chaines.h"
#include "platform/Exceptions.h"

namespace grd {

template class TParametreType<TMethodesByteDynArray>;

GRD_DEFINIR_CLASSE(TParametreByteDynArray)
GRD_DEFINIR_CLASSE(TSerialisateurParametre)
GRD_DEFINIR_CLASSE(TSerialisateurParametreCardinal)
GRD_DEFINIR_CLASSE(TSerialisateurParametreInt64)
GRD_DEFINIR_CLASSE(TSerialisateurParametreReal)
GRD_DEFINIR_CLASSE(TSerialisateurParametreString)
GRD_DEFINIR_CLASSE(TSerialisateurParametreWideString)
GRD_DEFINIR_CLASSE(TSerialisateurParametreObject)
GRD_DEFINIR_CLASSE(TSerialisateurParametreInterface)
GRD_DEFINIR_CLASSE(TSerialisateurParametreDynArray)
GRD_DEFINIR_CLASSE(TSerialisateurParametreRaw)
GRD_DEFINIR_CLASSE(TParametreDynArray)

const TInfoType InfoTypeByteDynArray = InfoTypeTableau<Byte>("TByteDynArray", &InfoTypeByte);

namespace {

constexpr const char* MessageLecture = "Erreur de lecture du flux";

[[noreturn]] void ErreurLecture() { throw EReadError(MessageLecture); }

// Bytes left to read in the formatter's current stream.
Int64 OctetsRestants(IFormatter& Formatter) {
  TStream* f = Formatter.Flux();
  return f ? f->Restant() : 0;
}

// The parameter as the class the serialiser made; anything else is a caller's
// mistake (the invalid-cast error).
template <class P>
P& ParametreDe(TCustomParametre* Parametre) {
  auto* p = dynamic_cast<P*>(Parametre);
  if (!p) ErreurTranstypage();
  return *p;
}

template <class T>
T& ValeurEn(void* Adresse) {
  return *static_cast<T*>(Adresse);
}


// Depth of element serialisers being read on this thread.
thread_local Integer ProfondeurLectureParametres = 0;

// Raw slots of sizes without a natural integer type have no default array.
template <class E>
const TInfoTableauDynamique* TableauDe() {
  return &TTableauDynamiqueDe<E>::Fonctions;
}

}  // namespace

// ---- TMethodesByteDynArray

ShortInt TMethodesByteDynArray::Comparer(const T& A, const T& B, Integer Mode, TObject*) {
  const std::size_t n = std::min(A.size(), B.size());
  int r = n ? std::memcmp(A.data(), B.data(), n) : 0;
  if (r == 0) r = A.size() < B.size() ? -1 : (A.size() > B.size() ? 1 : 0);
  return AppliquerMode(r < 0 ? -1 : (r > 0 ? 1 : 0), Mode);
}

void TMethodesByteDynArray::Tracer(const T& V, bool, std::string& Texte, TCustomTraceur* Traceur) {
  static const char* Chiffres = "0123456789ABCDEF";
  std::string Valeur = "(";
  for (std::size_t i = 0; i < V.size(); ++i) {
    if (i) Valeur += ", ";
    Valeur += '$';
    Valeur += Chiffres[V[i] >> 4];
    Valeur += Chiffres[V[i] & 15];
  }
  Valeur += ')';
  if (!Traceur) Traceur = TTraceurParDefaut::Traceur();
  std::string r = Traceur->OuvrirElement("Donnee", "TByteDynArray");
  r += Traceur->EcrireAttribut("Valeur", Valeur);
  r += Traceur->FermerElement("Donnee");
  Texte = std::move(r);
}

void TMethodesByteDynArray::Ecrire(const T& V, IFormatter& Formatter, TFormat) {
  Formatter.EcrireInteger(static_cast<Integer>(V.size()));
  for (Byte b : V) Formatter.EcrireByte(b);
}

TMethodesByteDynArray::T TMethodesByteDynArray::Lire(IFormatter& Formatter, TFormat) {
  Integer n = 0;
  if (Formatter.LireInteger(n) < 0) return {};
  // Each byte takes at least one byte of the stream: a longer count is a
  // damaged or hostile one, refused before anything is allocated.
  if (n < 0 || n > OctetsRestants(Formatter)) ErreurLecture();
  T V(static_cast<std::size_t>(n));
  for (Byte& b : V)
    if (Formatter.LireByte(b) < 0) ErreurLecture();
  return V;
}

void TMethodesByteDynArray::MetaInfo(IPtr<IMetaInfo>& M) {
  TSingletonMetaInfo::TVerrou Verrou;
  TSingletonMetaInfo::MetaInfoType("{169682FD-E9CA-42C4-9A71-14FFC170AF22}"_guid, "TByteDynArray", {}, M);
}

bool TParametreByteDynArray::AdresseValeur(void*& Adresse) {
  if (Valeur.empty()) return false;
  Adresse = Valeur.data();
  return true;
}

// ---- TSerialisateurParametre

void TSerialisateurParametre::DecrireElements(IFormatter& Formatter, TFormat /*Format*/) {
  EcrireBlocNomme(Formatter, "Classe", [&] { Formatter.EcrireString(ClassType()->Nom()); });
}

Integer TSerialisateurParametre::TailleAlignee() { return (Taille() + 3) & ~3; }

void TSerialisateurParametre::EcrireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool /*Complet*/) {
  FormatDe<TFSElements>()->EcrireObjet(Parametre, Formatter);
}

void TSerialisateurParametre::LireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool /*Complet*/) {
  FormatDe<TFSElements>()->LireObjet(Parametre, Formatter);
}

// ---- Plain values

TCustomParametre* TSerialisateurParametreCardinal::CreerParametre() {
  return Creer<TParametreCardinal>(std::string(), false);
}
void TSerialisateurParametreCardinal::VersParametre(void* Adresse, TCustomParametre* Parametre) {
  ParametreDe<TParametreCardinal>(Parametre).SetValeur(ValeurEn<Cardinal>(Adresse));
}
void TSerialisateurParametreCardinal::DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool) {
  ValeurEn<Cardinal>(Adresse) = ParametreDe<TParametreCardinal>(Parametre).GetValeur();
}
const TInfoTableauDynamique* TSerialisateurParametreCardinal::TableauParDefaut() { return TableauDe<Cardinal>(); }

TCustomParametre* TSerialisateurParametreInt64::CreerParametre() {
  return Creer<TParametreInt64>(std::string(), false);
}
void TSerialisateurParametreInt64::VersParametre(void* Adresse, TCustomParametre* Parametre) {
  ParametreDe<TParametreInt64>(Parametre).SetValeur(ValeurEn<Int64>(Adresse));
}
void TSerialisateurParametreInt64::DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool) {
  ValeurEn<Int64>(Adresse) = ParametreDe<TParametreInt64>(Parametre).GetValeur();
}
const TInfoTableauDynamique* TSerialisateurParametreInt64::TableauParDefaut() { return TableauDe<Int64>(); }

TCustomParametre* TSerialisateurParametreReal::CreerParametre() {
  return Creer<TParametreReal>(std::string(), false);
}
void TSerialisateurParametreReal::VersParametre(void* Adresse, TCustomParametre* Parametre) {
  ParametreDe<TParametreReal>(Parametre).SetValeur(ValeurEn<double>(Adresse));
}
void TSerialisateurParametreReal::DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool) {
  ValeurEn<double>(Adresse) = ParametreDe<TParametreReal>(Parametre).GetValeur();
}
const TInfoTableauDynamique* TSerialisateurParametreReal::TableauParDefaut() { return TableauDe<double>(); }

TCustomParametre* TSerialisateurParametreString::CreerParametre() {
  return Creer<TParametreString>(std::string(), false);
}
void TSerialisateurParametreString::VersParametre(void* Adresse, TCustomParametre* Parametre) {
  ParametreDe<TParametreString>(Parametre).SetValeur(ValeurEn<std::string>(Adresse));
}
void TSerialisateurParametreString::DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool) {
  ValeurEn<std::string>(Adresse) = ParametreDe<TParametreString>(Parametre).GetValeur();
}
const TInfoTableauDynamique* TSerialisateurParametreString::TableauParDefaut() {
  return TableauDe<std::string>();
}

TCustomParametre* TSerialisateurParametreWideString::CreerParametre() {
  return Creer<TParametreString>(std::string(), false);
}
void TSerialisateurParametreWideString::VersParametre(void* Adresse, TCustomParametre* Parametre) {
  ParametreDe<TParametreString>(Parametre).SetValeur(DepuisUtf16(ValeurEn<std::u16string>(Adresse)));
}
void TSerialisateurParametreWideString::DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool) {
  ValeurEn<std::u16string>(Adresse) = VersUtf16(ParametreDe<TParametreString>(Parametre).GetValeur());
}
const TInfoTableauDynamique* TSerialisateurParametreWideString::TableauParDefaut() {
  return TableauDe<std::u16string>();
}

// ---- Objects

TCustomParametre* TSerialisateurParametreObject::CreerParametre() {
  return Creer<TParametreObject>(std::string(), false);
}

void TSerialisateurParametreObject::VersParametre(void* Adresse, TCustomParametre* Parametre) {
  auto& p = ParametreDe<TParametreObject>(Parametre);
  // The slot's object is only referred to: whatever the parameter owned
  // before goes, and it does not own the new one.
  p.SetValeur(ValeurEn<TObject*>(Adresse));
  p.SetPossedeValeur(false);
}

void TSerialisateurParametreObject::DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool) {
  ValeurEn<TObject*>(Adresse) = ParametreDe<TParametreObject>(Parametre).GetValeur();
}

void TSerialisateurParametreObject::EcrireParametre(TCustomParametre* Parametre, IFormatter& Formatter,
                                                     bool Complet) {
  if (!Complet) {
    TSerialisateurParametre::EcrireParametre(Parametre, Formatter, Complet);
    return;
  }
  if (TObject* o = ParametreDe<TParametreObject>(Parametre).GetValeur())
    FormatDe<TFSComplet>()->EcrireObjet(o, Formatter);
}

void TSerialisateurParametreObject::LireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet) {
  auto& p = ParametreDe<TParametreObject>(Parametre);
  if (Complet) {
    if (TObject* o = p.GetValeur()) FormatDe<TFSComplet>()->LireObjet(o, Formatter);
    return;
  }
  // The element form of the parameter, read only as the expected class.
  TObject* Lu = Formatter.LireObjetDeClasse(FormatDe<TFSElements>(), ClasseAttendue);
  p.SetValeur(Lu);
  if (p.GetPossedeValeur())
    if (auto* t = dynamic_cast<TObjetTemporaire*>(Lu)) t->SetTemporaire(false);
}

const TInfoTableauDynamique* TSerialisateurParametreObject::TableauParDefaut() { return TableauDe<TObject*>(); }

void TSerialisateurParametreObject::DefinirClasseAttendue(TClass Classe) {
  ClasseAttendue = Classe ? Classe : TObjetSerialisable::ClasseStatique();
}

// ---- Interfaces

void TSerialisateurParametreInterface::Serialiser(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametre::Serialiser(Formatter, Format);
  Formatter.EcrireGUID(Guid);
}

void TSerialisateurParametreInterface::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametre::Deserialiser(Formatter, Format);
  Formatter.LireGUID(Guid);
}

void TSerialisateurParametreInterface::DecrireElements(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametre::DecrireElements(Formatter, Format);
  EcrireBlocNomme(Formatter, "Guid", [&] { Formatter.EcrireGUID(Guid); });
}

TCustomParametre* TSerialisateurParametreInterface::CreerParametre() {
  return Creer<TParametreInterface>(std::string(), false);
}

void TSerialisateurParametreInterface::VersParametre(void* Adresse, TCustomParametre* Parametre) {
  ParametreDe<TParametreInterface>(Parametre).SetValeur(ValeurEn<IPtr<IInterface>>(Adresse));
}

void TSerialisateurParametreInterface::DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool) {
  ValeurEn<IPtr<IInterface>>(Adresse) = ParametreDe<TParametreInterface>(Parametre).GetValeur();
}

void TSerialisateurParametreInterface::EcrireParametre(TCustomParametre* Parametre, IFormatter& Formatter,
                                                        bool Complet) {
  if (!Complet) {
    TSerialisateurParametre::EcrireParametre(Parametre, Formatter, Complet);
    return;
  }
  IPtr<IInterface> i = ParametreDe<TParametreInterface>(Parametre).GetValeur();
  if (i) FormatDe<TFSComplet>()->Ecrire(i.get(), Formatter);
}

void TSerialisateurParametreInterface::LireParametre(TCustomParametre* Parametre, IFormatter& Formatter,
                                                      bool Complet) {
  auto& p = ParametreDe<TParametreInterface>(Parametre);
  if (Complet) {
    IPtr<IInterface> i = p.GetValeur();
    if (i) FormatDe<TFSComplet>()->Lire(i.get(), Formatter);
    return;
  }
  TSerialisateurParametre::LireParametre(Parametre, Formatter, Complet);
  IPtr<IInterface> Lu = p.GetValeur();
  if (!Lu || Guid.EstNul()) return;
  // The slot stands for the declared interface: an object that does not
  // answer it is refused rather than handed to code that expects it.
  void* Declaree = nullptr;
  if (Lu->QueryInterface(Guid, &Declaree) != S_OK || !Declaree) {
    p.SetValeur(nullptr);
    ErreurLecture();
  }
  // The query counted the object once more; the parameter keeps its basic
  // interface, which the typed slot casts from.
  Lu->_Release();
}

const TInfoTableauDynamique* TSerialisateurParametreInterface::TableauParDefaut() {
  return TableauDe<IPtr<IInterface>>();
}

// ---- Dynamic arrays

TSerialisateurParametreDynArray::TSerialisateurParametreDynArray(TSerialisateurParametre* Elements,
                                                                 const TInfoTableauDynamique* LTableau)
    : SerialisateurElements(Elements), FTableau(LTableau) {
  if (SerialisateurElements) SerialisateurElements->SetTemporaire(false);
}

TSerialisateurParametreDynArray::~TSerialisateurParametreDynArray() { FreeAndNil(SerialisateurElements); }

void TSerialisateurParametreDynArray::DefinirSerialisateurElements(TSerialisateurParametre* Valeur) {
  if (Valeur == SerialisateurElements) return;
  TSerialisateurParametre* Ancien = std::exchange(SerialisateurElements, Valeur);
  if (SerialisateurElements) SerialisateurElements->SetTemporaire(false);
  grd::Liberer(Ancien);
}

const TInfoTableauDynamique* TSerialisateurParametreDynArray::Tableau() {
  if (FTableau) return FTableau;
  return SerialisateurElements ? SerialisateurElements->TableauParDefaut() : nullptr;
}

void TSerialisateurParametreDynArray::Serialiser(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametre::Serialiser(Formatter, Format);
  Formatter.EcrireObjet(SerialisateurElements, Format);
}

void TSerialisateurParametreDynArray::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametre::Deserialiser(Formatter, Format);
  // Each level of nesting reads another serialiser: a stream of nested
  // arrays must not take the stack with it.
  if (ProfondeurLectureParametres >= ProfondeurMaximale) ErreurLecture();
  ++ProfondeurLectureParametres;
  TSerialisateurParametre* Lu = nullptr;
  try {
    Lu = LireObjetDe<TSerialisateurParametre>(Formatter, Format);
  } catch (...) {
    --ProfondeurLectureParametres;
    throw;
  }
  --ProfondeurLectureParametres;
  // Owned by this serialiser, whatever flag the stream gave it.
  DefinirSerialisateurElements(Lu);
}

void TSerialisateurParametreDynArray::DecrireElements(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametre::DecrireElements(Formatter, Format);
  EcrireBlocNomme(Formatter, "SerialisateurElements", [&] { Formatter.EcrireObjet(SerialisateurElements, Format); });
}

TCustomParametre* TSerialisateurParametreDynArray::CreerParametre() {
  return Creer<TParametreDynArray>(SerialisateurElements);
}

namespace {

const TInfoTableauDynamique& TableauRequis(TSerialisateurParametreDynArray& s) {
  const TInfoTableauDynamique* t = s.Tableau();
  if (!t || !s.GetSerialisateurElements())
    throw Exception("Le tableau dynamique n'a pas de description de ses éléments");
  return *t;
}

}  // namespace

void TSerialisateurParametreDynArray::VersParametre(void* Adresse, TCustomParametre* Parametre) {
  auto& p = ParametreDe<TParametreDynArray>(Parametre);
  const TInfoTableauDynamique& t = TableauRequis(*this);
  p.DefinirSerialisateurElements(SerialisateurElements);
  const Integer n = t.Longueur(Adresse);
  p.Redimensionner(n);
  for (Integer i = 0; i < n; ++i) SerialisateurElements->VersParametre(t.Element(Adresse, i), p.Element(i));
}

void TSerialisateurParametreDynArray::DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool Possede) {
  auto& p = ParametreDe<TParametreDynArray>(Parametre);
  const TInfoTableauDynamique& t = TableauRequis(*this);
  // Emptied first: the old elements are released, and the new ones start
  // from their empty value.
  t.DefinirLongueur(Adresse, 0);
  const Integer n = p.Nombre();
  if (n == 0) return;
  t.DefinirLongueur(Adresse, n);
  for (Integer i = 0; i < n; ++i)
    SerialisateurElements->DepuisParametre(t.Element(Adresse, i), p.Element(i), Possede);
}

// ---- Raw bytes

void TSerialisateurParametreRaw::Serialiser(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametre::Serialiser(Formatter, Format);
  Formatter.EcrireInteger(FTaille);
}

void TSerialisateurParametreRaw::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametre::Deserialiser(Formatter, Format);
  Integer t = FTaille;
  if (Formatter.LireInteger(t) < 0) return;
  // The size says how many bytes are copied to and from a slot.
  if (t <= 0 || t > TailleMaximale) ErreurLecture();
  FTaille = t;
}

void TSerialisateurParametreRaw::DecrireElements(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametre::DecrireElements(Formatter, Format);
  EcrireBlocNomme(Formatter, "Taille", [&] { Formatter.EcrireInteger(FTaille); });
}

TCustomParametre* TSerialisateurParametreRaw::CreerParametre() {
  return Creer<TParametreByteDynArray>(std::string(), false);
}

void TSerialisateurParametreRaw::VersParametre(void* Adresse, TCustomParametre* Parametre) {
  const auto* Octets = static_cast<const Byte*>(Adresse);
  ParametreDe<TParametreByteDynArray>(Parametre).SetValeur(
      TByteDynArray(Octets, Octets + std::max<Integer>(FTaille, 0)));
}

void TSerialisateurParametreRaw::DepuisParametre(void* Adresse, TCustomParametre* Parametre, bool) {
  if (FTaille <= 0) return;
  const TByteDynArray Valeur = ParametreDe<TParametreByteDynArray>(Parametre).GetValeur();
  const std::size_t n = std::min(Valeur.size(), static_cast<std::size_t>(FTaille));
  auto* Octets = static_cast<Byte*>(Adresse);
  if (n) std::memcpy(Octets, Valeur.data(), n);
  std::memset(Octets + n, 0, static_cast<std::size_t>(FTaille) - n);
}

void TSerialisateurParametreRaw::LireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet) {
  TSerialisateurParametre::LireParametre(Parametre, Formatter, Complet);
  const TByteDynArray Valeur = ParametreDe<TParametreByteDynArray>(Parametre).GetValeur();
  if (static_cast<Integer>(Valeur.size()) != FTaille) ErreurLecture();
  // A bool or an enumeration holding another value would be an invalid value
  // of its type.
  if (AvecBornes && FTaille == 1 && (Valeur[0] < BorneMin || Valeur[0] > BorneMax))
    throw ERangeError(MessageLecture);
}

const TInfoTableauDynamique* TSerialisateurParametreRaw::TableauParDefaut() {
  switch (FTaille) {
    case 1: return TableauDe<Byte>();
    case 2: return TableauDe<Word>();
    case 4: return TableauDe<Cardinal>();
    case 8: return TableauDe<Int64>();
    default: return nullptr;
  }
}

void TSerialisateurParametreRaw::DefinirBornes(Int64 Minimum, Int64 Maximum) {
  AvecBornes = true;
  BorneMin = Minimum;
  BorneMax = Maximum;
}

// ---- TParametreDynArray

TParametreDynArray::TParametreDynArray(TSerialisateurParametre* LSerialisateurElements)
    : TCustomParametre(std::string(), false), SerialisateurElements(LSerialisateurElements) {}

TParametreDynArray::~TParametreDynArray() { Redimensionner(0); }

void TParametreDynArray::Redimensionner(Integer N) {
  while (!Elements.empty()) {
    TCustomParametre* e = Elements.back();
    Elements.pop_back();
    grd::Liberer(e);
  }
  if (N <= 0) return;
  if (!SerialisateurElements) throw Exception("Le tableau dynamique n'a pas de description de ses éléments");
  Elements.reserve(static_cast<std::size_t>(N));
  for (Integer i = 0; i < N; ++i) Elements.push_back(SerialisateurElements->CreerParametre());
}

void TParametreDynArray::SerialiserValeur(IFormatter& Formatter, TFormat /*Format*/) {
  Formatter.EcrireCardinal(static_cast<Cardinal>(Elements.size()));
  for (TCustomParametre* e : Elements) SerialisateurElements->EcrireParametre(e, Formatter, false);
}

void TParametreDynArray::DeserialiserValeur(IFormatter& Formatter, TFormat /*Format*/) {
  if (!SerialisateurElements) ErreurLecture();
  Cardinal n = 0;
  if (Formatter.LireCardinal(n) < 0) return;
  // Every element takes at least one byte of the stream: a longer count is a
  // damaged or hostile one, refused before anything is made.
  if (static_cast<Int64>(n) > OctetsRestants(Formatter)) ErreurLecture();
  Redimensionner(static_cast<Integer>(n));
  for (TCustomParametre* e : Elements) SerialisateurElements->LireParametre(e, Formatter, false);
}

bool TParametreDynArray::AdresseValeur(void*& /*Adresse*/) { return false; }

// ---- Choice by type kind

namespace {

bool ElementsTypes(const TInfoType& Element) {
  switch (Element.Kind) {
    case tkUString:
    case tkWString:
    case tkLString:
    case tkInterface:
    case tkDynArray:
    case tkVariant:
    case tkClass:
      return true;
    default:
      return false;
  }
}

}  // namespace

TSerialisateurParametre* SerialisateurPourType(const TInfoType& Type, std::vector<TClass>& ClassesObjets) {
  switch (Type.Kind) {
    case tkInteger:
      return Creer<TSerialisateurParametreCardinal>();
    case tkEnumeration: {
      auto* s = Creer<TSerialisateurParametreRaw>(1);
      s->DefinirBornes(Type.Minimum, Type.Maximum);
      return s;
    }
    case tkFloat:
      return Creer<TSerialisateurParametreReal>();
    case tkSet: {
      const TInfoType* e = Type.TypeElement;
      const Int64 Min = e ? e->Minimum : 0;
      const Int64 Max = e ? e->Maximum : 0;
      return Creer<TSerialisateurParametreRaw>(static_cast<Integer>(Max / 8 - Min / 8 + 1));
    }
    case tkClass: {
      auto* s = Creer<TSerialisateurParametreObject>();
      TClass c = Type.Classe ? Type.Classe() : nullptr;
      s->DefinirClasseAttendue(c);
      if (c && std::find(ClassesObjets.begin(), ClassesObjets.end(), c) == ClassesObjets.end())
        ClassesObjets.push_back(c);
      return s;
    }
    case tkWString:
      return Creer<TSerialisateurParametreWideString>();
    case tkInterface:
      return Creer<TSerialisateurParametreInterface>(Type.Guid);
    case tkInt64:
      return Creer<TSerialisateurParametreInt64>();
    case tkDynArray: {
      TSerialisateurParametre* Elements = nullptr;
      if (Type.TypeElement && ElementsTypes(*Type.TypeElement))
        Elements = SerialisateurPourType(*Type.TypeElement, ClassesObjets);
      else if (Type.Tableau && Type.Tableau->TailleElement > 0)
        Elements = Creer<TSerialisateurParametreRaw>(Type.Tableau->TailleElement);
      if (!Elements) return nullptr;
      return Creer<TSerialisateurParametreDynArray>(Elements, Type.Tableau);
    }
    case tkUString:
      return Creer<TSerialisateurParametreString>();
    default:
      return nullptr;
  }
}

void InitialiserModuleSerialiseursParametres() {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  for (TClass c : {TSerialisateurParametre::ClasseStatique(), TSerialisateurParametreCardinal::ClasseStatique(),
                   TSerialisateurParametreInt64::ClasseStatique(), TSerialisateurParametreReal::ClasseStatique(),
                   TSerialisateurParametreString::ClasseStatique(),
                   TSerialisateurParametreWideString::ClasseStatique(),
                   TSerialisateurParametreObject::ClasseStatique(),
                   TSerialisateurParametreInterface::ClasseStatique(),
                   TSerialisateurParametreDynArray::ClasseStatique(), TSerialisateurParametreRaw::ClasseStatique(),
                   TParametreDynArray::ClasseStatique(), TParametreByteDynArray::ClasseStatique()})
    static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
}

}  // namespace grd
