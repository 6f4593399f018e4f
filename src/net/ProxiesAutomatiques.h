// Automatic service proxies. A business service is declared once, as a C++
// interface plus its description as data (TDescriptionInterface: each
// method's name, calling convention, result type and parameters with their
// names, declaration flags and types, in declaration order). From that
// description an automatic proxy builds, for one service interface, a method
// table that is plain data (TInfoMethode, TInfoParametre: each parameter's
// kind, direction, position in the call and serialiser) and offers two
// things:
//  - on the calling side it implements the service interface itself (the
//    generated interface, a TInterfaceGeneree<I> written once per service):
//    each call is turned into a parameter stream (each in-parameter written
//    by the serialiser of its kind), handed to the invoker with the service
//    GUID and the method's index, and the stream that comes back is read into
//    the out-parameters and the result;
//  - on the side that holds the real service, the same table reads a
//    parameter stream, calls the implementation and writes the results back
//    (Executer).
// The method table is serialisable: the server sends its proxies to the
// client, which rebuilds them callable at once.
//
// The argument block. The calling convention of the table (Decalage,
// TaillePile, Mode) is computed by the rules every peer applies, because it
// travels on the wire; in memory a call's arguments are reached through a
// TBlocArguments: the address of each parameter's value, in the order of the
// method's parameter descriptions (the "Result" or "HResult" parameter
// first when it comes back in the result register). The slot of each kind
// holds the C++ type its serialiser expects (see SerialiseursParametres.h);
// TTraitsParametre converts between that slot and the C++ argument.
//
// Method indexes. Index 0 to 2 are the three basic operations; the first
// declared method has index 3. The index that travels is the position in
// the table of the end that holds the service. When a proxy arrives from the
// other end, each method of this program's own description is found in the
// received table by name, and its parameters' directions and serialiser
// kinds must match this program's description: otherwise the proxy is
// refused (EServiceIncompatible), so that a peer built from other
// declarations never has a call run a different method with the same bytes.
// A serialiser the other end sends may refine the kind this program expects
// (a descendant class of the same size); the classes an object parameter may
// make this end read are narrowed to those its own description names.
//
// Wire forms (binary formatter):
//   TInfoParametre: Temporaire, Nom (String), Decalage (Integer), Mode
//     (Byte), Serialisateur (framed by class name, or "NIL");
//   TInfoMethode: Temporaire, Nom, TaillePile (Word), ResultatEnRegistre
//     (Boolean), Options (Integer), then the Parametres array (TArrayOfObject
//     complete form, each parameter framed);
//   TProxyAutoServiceInvocable: Temporaire, Service (16 bytes), NomService,
//     then the Methodes array the same way.
// The request stream of a call is the in-parameters' values in declaration
// order (the in-out ones included); the reply stream the out-parameters'
// values in declaration order, the register result or status code first.
//
// Threads: a proxy belongs to the GUI thread; the description registry is
// process-wide and guarded by its own lock.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/Tableaux.h"
#include "net/DeclarationServices.h"
#include "net/RegistreProxies.h"
#include "net/SerialiseursParametres.h"
#include "platform/Exceptions.h"

namespace grd {

class TProxyAutoServiceInvocable;
class TConcentrateurServiceInvocable;
class TCadreAppel;

// Declaration flags of a parameter (the run-time parameter flags).
inline constexpr Byte pfVar = 1;
inline constexpr Byte pfConst = 2;
inline constexpr Byte pfAddress = 8;
inline constexpr Byte pfOut = 32;

enum class TConventionAppel : Byte {
  Standard,  // the result, when any, is the method's own
  SafeCall   // a status code comes back in the result register; a result is a last out-parameter
};

// A peer's method table that does not match this program's description of
// the same service.
class EServiceIncompatible : public Exception {
  GRD_EXCEPTION(EServiceIncompatible, Exception)
};

// The argument block of one call: the address of each parameter's value, in
// the order of the method's parameter descriptions, and how many of the
// leading parameters have had their value delivered back into their slot
// (all of them once the call is over; fewer when reading the results
// failed, so that the caller's variables keep what was already stored).
struct TBlocArguments {
  std::vector<void*> Emplacements;
  Integer Livres = 0;
};

// ---- Parameter and method descriptions (the method table)

class TInfoParametre : public TObjetSerialisable, public virtual ITracableInvocation {
  GRD_CLASSE(TInfoParametre, TObjetSerialisable)
  GRD_INTERFACES(TObjetSerialisable, ITracableInvocation)
 public:
  // Bits of Mode.
  static constexpr Byte Entree = 1;        // sent with the call
  static constexpr Byte Sortie = 2;        // read back after the call
  static constexpr Byte ParReference = 4;  // the slot holds the address of the value

  // The virtual constructor.
  TInfoParametre(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference)
      : TObjetSerialisable(Temporaire, Conteneur, DetruireSurDerniereReference) {}
  // Not temporary, no container, freed by its owner.
  explicit TInfoParametre(std::string LeNom = {});

  // Frees the serialiser.
  void BeforeDestruction() override;

  // Frees any serialiser, takes Serialisateur (or, when null, the one
  // SerialisateurPourType gives for Type), sets Mode from the declaration
  // flags, then Decalage: 0 when EstResultat; otherwise TaillePile + 8, and
  // TaillePile grows by 4 for a ParReference parameter, else by the
  // serialiser's aligned size.
  void Declarer(Byte Drapeaux, const TInfoType& Type, std::vector<TClass>& ClassesObjets, bool EstResultat,
                Word& TaillePile, TSerialisateurParametre* Serialisateur = nullptr);
  // Frees the current serialiser and takes the new one.
  void DefinirSerialisateur(TSerialisateurParametre* Valeur);
  // The value of the slot into the parameter object (the serialiser's
  // VersParametre). A parameter without serialiser raises.
  void VersParametre(void* Emplacement, TCustomParametre* Parametre);
  // The parameter object's value into the slot: a plain copy when Possede
  // (the parameter object keeps what it owns), a counted assignment
  // otherwise.
  void DepuisParametre(void* Emplacement, TCustomParametre* Parametre, bool Possede);
  // The serialiser, or a raised error naming the parameter when it has none
  // (its kind cannot travel).
  TSerialisateurParametre& SerialisateurRequis();

  // The serialisable part, Nom, Decalage, Mode, Serialisateur.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  // The same; the serialiser is read only as a TSerialisateurParametre.
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  // Blocks "Classe", "Nom", "Serialisateur" (the serialiser described
  // through the same format).
  void DecrireElements(IFormatter& Formatter, TFormat Format) override;

  const std::string& GetNom() const { return Nom; }
  Integer GetDecalage() const { return Decalage; }
  Byte GetMode() const { return Mode; }
  TSerialisateurParametre* GetSerialisateur() const { return Serialisateur; }

 private:
  std::string Nom;
  Integer Decalage = 0;
  Byte Mode = 0;
  TSerialisateurParametre* Serialisateur = nullptr;  // owned
};

class TInfoMethode : public TObjetSerialisable, public virtual ITracableInvocation {
  GRD_CLASSE(TInfoMethode, TObjetSerialisable)
  GRD_INTERFACES(TObjetSerialisable, ITracableInvocation)
 public:
  // The virtual constructor.
  TInfoMethode(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference)
      : TObjetSerialisable(Temporaire, Conteneur, DetruireSurDerniereReference) {}
  // Not temporary, no container, freed by its owner.
  explicit TInfoMethode(std::string LeNom = {});

  // The empty owning array of parameters.
  void AfterConstruction() override;
  void BeforeDestruction() override;

  // Appends an empty description.
  TInfoParametre* AjouterParametre(const std::string& LeNom);
  // Appends a description and declares it; EstResultat counts only when
  // ResultatEnRegistre is set.
  TInfoParametre* DeclarerParametre(const std::string& LeNom, Byte Drapeaux, std::vector<TClass>& ClassesObjets,
                                    bool EstResultat, const TInfoType& Type,
                                    TSerialisateurParametre* Serialisateur = nullptr);
  // The interface pointer's place: DecalageSelf := TaillePile + 8, then
  // TaillePile grows by 4.
  void AjouterSelf();
  // The parameter whose name equals LeNom without regard to case; nil when
  // none.
  TInfoParametre* Parametre(std::string_view LeNom) const;
  // Nil outside 0 .. NombreParametres() - 1.
  TInfoParametre* Parametre(Integer Indice) const;
  Integer NombreParametres() const;
  // DefinirSerialisateur on Parametre(LeNom). A name the method does not
  // have raises (the serialiser is freed): a service that names a parameter
  // wrongly is a fault of its declaration.
  void RemplacerSerialisateur(std::string_view LeNom, TSerialisateurParametre* Serialisateur);
  // The names the services give the same operation.
  void DefinirSerialisateur(std::string_view LeNom, TSerialisateurParametre* Serialisateur) {
    RemplacerSerialisateur(LeNom, Serialisateur);
  }
  void DeclarerSerialisateur(std::string_view LeNom, TSerialisateurParametre* Serialisateur) {
    RemplacerSerialisateur(LeNom, Serialisateur);
  }

  // The serialisable part, Nom, TaillePile, ResultatEnRegistre, Options,
  // then the Parametres array through the format class.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  // The same; every element of the array read must be a TInfoParametre.
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  // Blocks "Classe", "Nom", "Parametres" holding one block "Parametre" per
  // parameter.
  void DecrireElements(IFormatter& Formatter, TFormat Format) override;

  const std::string& GetNom() const { return Nom; }
  Word GetTaillePile() const { return TaillePile; }
  void SetTaillePile(Word Valeur) { TaillePile = Valeur; }
  bool GetResultatEnRegistre() const { return ResultatEnRegistre; }
  void SetResultatEnRegistre(bool Valeur) { ResultatEnRegistre = Valeur; }
  // Sending options passed with each call of this method (0 unless a
  // service sets them).
  Integer GetOptions() const { return Options; }
  void SetOptions(Integer Valeur) { Options = Valeur; }
  Word GetDecalageSelf() const { return DecalageSelf; }

 private:
  std::string Nom;
  Word TaillePile = 0;
  bool ResultatEnRegistre = false;
  Integer Options = 0;
  Word DecalageSelf = 0;                // not serialised
  TArrayOfObject* Parametres = nullptr;  // owned, owning
};

// ---- Interface descriptions (what the platform's run-time type information
// of an interface would give)

using TFabriqueSerialisateur = TSerialisateurParametre* (*)();
using TFabriqueCadre = std::unique_ptr<TCadreAppel> (*)();
using TFabriqueConcentrateur = TConcentrateurServiceInvocable* (*)(const TGUID& IID, std::vector<Integer> Table,
                                                                    TProxyAutoServiceInvocable* Proxy);

struct TDescriptionParametre {
  std::string Nom;
  Byte Drapeaux = 0;                 // pfVar, pfConst, pfAddress, pfOut
  const TInfoType* Type = nullptr;   // the type of the value's slot
  // Replaces the serialiser the kind would get (kinds that have none, such
  // as records, and the annotations of a service); null: the kind's.
  TFabriqueSerialisateur Serialisateur = nullptr;
  // The table whose articles the value designates (an article number, or a
  // dynamic array of them), by name; empty for any other value.
  std::string Table;
  // What the C++ declaration says: written back to the caller (a non-const
  // reference), or a const reference.
  bool EcritEnCpp = false;
  bool ConstEnCpp = false;
  // A stream (its serialiser is the stream serialiser).
  bool Flux = false;
};

struct TDescriptionMethode {
  std::string Nom;
  TConventionAppel Convention = TConventionAppel::Standard;
  const TInfoType* TypeResultat = nullptr;  // null: no result
  TFabriqueSerialisateur SerialisateurResultat = nullptr;
  std::vector<TDescriptionParametre> Parametres;
  // The typed frame of a call of this method on the implementation side.
  TFabriqueCadre CreerCadre = nullptr;
  // The declaration index the declaration gives (-1: none given).
  Integer IndiceDeclare = -1;
  // The method's slot in the C++ interface's table of virtual methods (-1:
  // not known on this platform, or not virtual).
  Integer EmplacementVirtuel = -1;
  // The number of parameters of the C++ declaration.
  Integer NombreParametresCpp = 0;
  // The sending flags passed with each remote call (TInfoMethode Options).
  Integer OptionsEnvoi = 0;
};

struct TInterfaceCatalogue;
using TExecuteurGenere = void (*)(IInterface* Implementation, Integer Methode, void* const* Emplacements);

struct TDescriptionInterface {
  std::string Nom;  // the interface's type name ("IServiceMatiere")
  TGUID IID;
  std::vector<TDescriptionMethode> Methodes;  // in declaration order
  // Creates the generated interface of a proxy of this service.
  TFabriqueConcentrateur CreerConcentrateur = nullptr;
  // Interfaces declared from the catalogue: their row there, and the
  // dispatch function that runs a received call (their methods have no
  // typed frame).
  const TInterfaceCatalogue* Catalogue = nullptr;
  TExecuteurGenere Executer = nullptr;
};

// Process-wide registry of descriptions by IID, so that a proxy read from
// the other end finds its interface. A second description for an IID
// already known is ignored.
void EnregistrerDescriptionInterface(const TDescriptionInterface& Description);
const TDescriptionInterface* ChercherDescriptionInterface(const TGUID& IID);
// Every description registered, in registration order.
std::vector<const TDescriptionInterface*> DescriptionsInterfacesEnregistrees();

// What does not hold between a description and its C++ interface, one text
// per fault (none: the description is sound): method names empty or given
// twice (without regard to case); a declaration index other than the
// method's position; methods whose virtual slots do not follow the
// interface's declaration order from its first method on; a parameter count
// or flags (var, out; const) other than the C++ declaration's; an article
// table on a value that is neither an integer nor a dynamic array of them.
std::vector<std::string> VerifierDescriptionInterface(const TDescriptionInterface& Description);

// The parameter 0 of a method, and the status code a safe-call method
// brings back: a status other than 0 raises.
void VerifierStatutAppel(Cardinal Statut);

// ---- Generated interfaces

// The object behind a generated interface: it answers IID with the
// interface, and entry i of the interface runs Table[i]. Its basic
// operations are its own (or its container's, once set).
class TConcentrateurDInterface : public TObjetInterfacable {
  GRD_CLASSE(TConcentrateurDInterface, TObjetInterfacable)
 public:
  TConcentrateurDInterface(const TGUID& LIID, std::vector<Integer> LTable)
      : TObjetInterfacable(nullptr, false), IID(LIID), Table(std::move(LTable)) {}

  // IID gives the generated interface; otherwise the basic lookup.
  bool ObtenirInterface(const TGUID& LIID, void** Obj) override;
  // Entry Indice called with the call's argument block: here every index
  // raises "L'indice de méthode %d est invalide".
  virtual void Distribuer(Integer Indice, TBlocArguments& Bloc);
  // The generated interface as a query for IID answers it.
  virtual void* InterfaceExposee() = 0;

  const TGUID& GetIID() const { return IID; }
  const std::vector<Integer>& GetTable() const { return Table; }

 protected:
  TGUID IID;
  std::vector<Integer> Table;
};

// Sends every entry from 3 on to its proxy's Appeler with the method index
// of the table.
class TConcentrateurServiceInvocable : public TConcentrateurDInterface {
  GRD_CLASSE(TConcentrateurServiceInvocable, TConcentrateurDInterface)
 public:
  TConcentrateurServiceInvocable(const TGUID& LIID, std::vector<Integer> LTable, TProxyAutoServiceInvocable* LProxy)
      : TConcentrateurDInterface(LIID, std::move(LTable)), Proxy(LProxy) {}

  // Proxy.Appeler(Table[Indice], Bloc) for 3 <= Indice < the table's size;
  // the base's error otherwise.
  void Distribuer(Integer Indice, TBlocArguments& Bloc) override;
  // The description of the method entry Indice runs; nil for an entry
  // outside the table.
  TInfoMethode* MethodeDeEntree(Integer Indice) const;
  // The position, in the description this interface was built from, of the
  // method whose typed frame Cadre makes; -1 when it has none.
  Integer IndiceDescription(TFabriqueCadre Cadre) const;
  TProxyAutoServiceInvocable* GetProxy() const { return Proxy; }

 private:
  TProxyAutoServiceInvocable* Proxy = nullptr;  // weak: the proxy owns this object
};

// ---- The automatic proxy

class TProxyAutoServiceInvocable : public TProxyServiceInvocable {
  GRD_CLASSE(TProxyAutoServiceInvocable, TProxyServiceInvocable)
 public:
  // The virtual constructor.
  TProxyAutoServiceInvocable(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference)
      : TProxyServiceInvocable(Temporaire, Conteneur, DetruireSurDerniereReference) {}
  // Not temporary, no container, freed by its owner (a registry).
  TProxyAutoServiceInvocable() = default;

  // The empty owning Methodes array.
  void AfterConstruction() override;
  // The generated interface, its concentrator and the method table go.
  void BeforeDestruction() override;

  // The inherited lookup first; then, when IID is the Service, the
  // generated interface.
  bool ObtenirInterface(const TGUID& IID, void** Obj) override;

  // The method whose name equals Nom without regard to case (among the
  // declared ones, index 3 on); nil when none.
  TInfoMethode* Methode(std::string_view Nom) const;
  // Nil outside 0 .. NombreMethodes() - 1.
  TInfoMethode* Methode(Integer Indice) const;
  Integer NombreMethodes() const;
  TInfoMethode* AjouterMethode(const std::string& Nom);

  // Builds the method table from the interface's description: NomService,
  // the three basic operations, then each method in declaration order;
  // then Construire; then every serialisable class met as an object
  // parameter is registered by name. The description is also registered
  // (EnregistrerDescriptionInterface). Service is not changed.
  void DeclarerInterface(const TDescriptionInterface& Description);
  template <class I>
  void DeclarerInterface() {
    DeclarerInterface(DescriptionDe<I>());
  }
  // Frees any previous concentrator; finds the interface's description (the
  // one declared, else the one registered under Service); matches each of
  // its methods with this table by name, checking directions and
  // serialisers (EServiceIncompatible); creates the generated interface and
  // makes this proxy its container, so that references to the generated
  // interface count on the proxy. Without a description the proxy has no
  // generated interface.
  void Construire();

  // Calling side: the in-parameters of the call described by Bloc written
  // into a new stream, Invoquer, then the out-parameters read back into
  // their slots.
  void Appeler(Integer IndexMethode, TBlocArguments& Bloc);
  // Side holding the implementation: Flux (at position 0) holds the
  // in-parameters; the implementation is called, and Flux is replaced by
  // the out-parameters, positioned at 0. An index the table does not
  // declare raises "L'indice de méthode %d est invalide"; a proxy without
  // implementation raises "Service non recensé %s"; an exception of the
  // implementation leaves through.
  void Executer(Integer IndexMethode, TStream& Flux) override;

  // The base's form, NomService, then the Methodes array through the format
  // class. Reading ends with Construire: a proxy read from the other end is
  // callable at once. A proxy read whose table does not match this program's
  // description of its service, or whose service this program does not
  // declare, is read all the same but refused (GetRefus tells why): it has
  // no generated interface, and a registry being filled from the other end
  // leaves it out alone.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  // The base's blocks, then "NomService", then "Methodes" with one block
  // "Methode" per method from index 3 on.
  void DecrireElements(IFormatter& Formatter, TFormat Format) override;

  const std::string& GetNomService() const { return NomService; }
  TConcentrateurServiceInvocable* GetConcentrateur() const { return Concentrateur; }
  const IPtr<IInterface>& GetInterfaceGeneree() const { return InterfaceGeneree; }
  const TDescriptionInterface* GetDescription() const { return Description; }
  // Empty for a proxy that may be used; otherwise why it was refused when
  // read (the service and the first difference met).
  const std::string& GetRefus() const { return Refus; }

 private:
  void LibererInterfaceGeneree();
  // Entry table of the generated interface (Table[d + 3] = the index here
  // of description method d), with the checks described at Construire.
  std::vector<Integer> CorrespondreMethodes(const TDescriptionInterface& D);

  TConcentrateurServiceInvocable* Concentrateur = nullptr;  // owned
  IPtr<IInterface> InterfaceGeneree;
  TArrayOfObject* Methodes = nullptr;  // owned, owning
  std::string NomService;
  const TDescriptionInterface* Description = nullptr;  // not serialised
  std::vector<Integer> IndicesDescription;             // method index -> description method (-1)
  std::string Refus;                                   // not serialised
};

// Fills Methode (named, no parameter yet) from its description: the result
// or status parameter, the interface pointer, the declared parameters, a
// safe-call result last.
void DeclarerMethode(TInfoMethode& Methode, const TDescriptionMethode& Description,
                     std::vector<TClass>& ClassesObjets);

// ---- C++ arguments and their slots

// The range of a 1-byte enumeration type (specialise it for a narrower one).
template <class E>
struct TBornesEnumeration {
  static constexpr Int64 Minimum = 0;
  static constexpr Int64 Maximum = 255;
};

// For each C++ type a service method may take or return: Type(), the type
// description of its slot (from which the serialiser is chosen); Stockage,
// the slot of a parameter; StockageElement, the slot of an element of a
// dynamic array; the conversions both ways. A type without
// specialisation cannot be a service parameter.
template <class T, class = void>
struct TTraitsParametre;

namespace detail_proxies {
template <class T>
struct TTraitsCopie {
  using Stockage = T;
  using StockageElement = T;
  static void VersStockage(const T& v, Stockage& s) { s = v; }
  static void DepuisStockage(const Stockage& s, T& v) { v = s; }
  static void VersElement(const T& v, StockageElement& s) { s = v; }
  static void DepuisElement(const StockageElement& s, T& v) { v = s; }
};
}  // namespace detail_proxies

// Integers of 4 bytes or less: a 32-bit slot (Cardinal serialiser).
template <class T>
struct TTraitsParametre<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) <= 4>> {
  using Stockage = std::conditional_t<sizeof(T) == 4, T, Cardinal>;
  using StockageElement = T;
  static void VersStockage(const T& v, Stockage& s) { s = static_cast<Stockage>(v); }
  static void DepuisStockage(const Stockage& s, T& v) { v = static_cast<T>(s); }
  static void VersElement(const T& v, StockageElement& s) { s = v; }
  static void DepuisElement(const StockageElement& s, T& v) { v = s; }
  static const TInfoType& Type() {
    if constexpr (std::is_same_v<T, Integer>) return InfoTypeInteger;
    else if constexpr (std::is_same_v<T, Cardinal>) return InfoTypeCardinal;
    else if constexpr (std::is_same_v<T, Word>) return InfoTypeWord;
    else if constexpr (std::is_same_v<T, SmallInt>) return InfoTypeSmallInt;
    else if constexpr (std::is_same_v<T, Byte>) return InfoTypeByte;
    else if constexpr (std::is_same_v<T, ShortInt>) return InfoTypeShortInt;
    else static_assert(sizeof(T) == 0, "type entier non pris en charge");
  }
};

template <>
struct TTraitsParametre<Int64> : detail_proxies::TTraitsCopie<Int64> {
  static const TInfoType& Type() { return InfoTypeInt64; }
};

template <>
struct TTraitsParametre<double> : detail_proxies::TTraitsCopie<double> {
  static const TInfoType& Type() { return InfoTypeDouble; }
};

template <>
struct TTraitsParametre<float> {
  using Stockage = double;
  using StockageElement = float;
  static void VersStockage(const float& v, Stockage& s) { s = v; }
  static void DepuisStockage(const Stockage& s, float& v) { v = static_cast<float>(s); }
  static void VersElement(const float& v, StockageElement& s) { s = v; }
  static void DepuisElement(const StockageElement& s, float& v) { v = s; }
  static const TInfoType& Type() { return InfoTypeSingle; }
};

// A Boolean is a 1-byte enumeration; in an array it is a byte.
template <>
struct TTraitsParametre<bool> {
  using Stockage = bool;
  using StockageElement = Byte;
  static void VersStockage(const bool& v, Stockage& s) { s = v; }
  static void DepuisStockage(const Stockage& s, bool& v) { v = s; }
  static void VersElement(const bool& v, StockageElement& s) { s = v ? 1 : 0; }
  static void DepuisElement(const StockageElement& s, bool& v) { v = s != 0; }
  static const TInfoType& Type() { return InfoTypeBoolean; }
};

template <class E>
struct TTraitsParametre<E, std::enable_if_t<std::is_enum_v<E>>> : detail_proxies::TTraitsCopie<E> {
  static_assert(sizeof(E) == 1, "une énumération passe sur un octet");
  static const TInfoType& Type() {
    static const TInfoType t = [] {
      TInfoType i;
      i.Kind = tkEnumeration;
      i.TypeOrdinal = otUByte;
      i.Minimum = TBornesEnumeration<E>::Minimum;
      i.Maximum = TBornesEnumeration<E>::Maximum;
      return i;
    }();
    return t;
  }
};

template <>
struct TTraitsParametre<std::string> : detail_proxies::TTraitsCopie<std::string> {
  static const TInfoType& Type() { return InfoTypeString; }
};

// Wide strings (WideString serialiser).
template <>
struct TTraitsParametre<std::u16string> : detail_proxies::TTraitsCopie<std::u16string> {
  static const TInfoType& Type();
};

// A GUID is a record: it travels as 16 raw bytes.
template <>
struct TTraitsParametre<TGUID> : detail_proxies::TTraitsCopie<TGUID> {
  static const TInfoType& Type();
  static TSerialisateurParametre* Serialisateur();
};

// Objects: a TObject* slot; the declared class limits what may be read.
template <class T>
struct TTraitsParametre<T*, std::enable_if_t<std::is_base_of_v<TObject, T>>> {
  using Stockage = TObject*;
  using StockageElement = TObject*;
  static void VersStockage(T* const& v, Stockage& s) { s = v; }
  static void DepuisStockage(const Stockage& s, T*& v) { v = dynamic_cast<T*>(s); }
  static void VersElement(T* const& v, StockageElement& s) { s = v; }
  static void DepuisElement(const StockageElement& s, T*& v) { v = dynamic_cast<T*>(s); }
  static const TInfoType& Type() {
    static const TInfoType t = [] {
      TInfoType i;
      i.Kind = tkClass;
      i.Nom = T::ClasseStatique()->Nom();
      i.Classe = &T::ClasseStatique;
      return i;
    }();
    return t;
  }
};

// Interfaces: an IPtr<IInterface> slot; the value answers I.
template <class I>
struct TTraitsParametre<IPtr<I>> {
  using Stockage = IPtr<IInterface>;
  using StockageElement = IPtr<IInterface>;
  static void VersStockage(const IPtr<I>& v, Stockage& s) { s = static_cast<IInterface*>(v.get()); }
  static void DepuisStockage(const Stockage& s, IPtr<I>& v) {
    if constexpr (std::is_same_v<I, IInterface>)
      v = s;
    else
      Supports<I>(s.get(), v);
  }
  static void VersElement(const IPtr<I>& v, StockageElement& s) { VersStockage(v, s); }
  static void DepuisElement(const StockageElement& s, IPtr<I>& v) { DepuisStockage(s, v); }
  static const TInfoType& Type() {
    static const TInfoType t = [] {
      TInfoType i;
      i.Kind = tkInterface;
      i.Guid = I::IID;
      return i;
    }();
    return t;
  }
};

// Dynamic arrays: a std::vector of the elements' slots.
template <class E>
struct TTraitsParametre<std::vector<E>> {
  using TE = TTraitsParametre<E>;
  using Stockage = std::vector<typename TE::StockageElement>;
  using StockageElement = Stockage;
  static void VersStockage(const std::vector<E>& v, Stockage& s) {
    s.clear();
    s.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      E e = v[i];
      TE::VersElement(e, s[i]);
    }
  }
  static void DepuisStockage(const Stockage& s, std::vector<E>& v) {
    v.clear();
    v.reserve(s.size());
    for (const auto& x : s) {
      E e{};
      TE::DepuisElement(x, e);
      v.push_back(std::move(e));
    }
  }
  static void VersElement(const std::vector<E>& v, StockageElement& s) { VersStockage(v, s); }
  static void DepuisElement(const StockageElement& s, std::vector<E>& v) { DepuisStockage(s, v); }
  static const TInfoType& Type() {
    static const TInfoType t = InfoTypeTableau<typename TE::StockageElement>("", &TE::Type());
    return t;
  }
};

// ---- Typed frames

// The typed half of a call: the slots of its arguments and result, and, on
// the implementation side, the call itself.
class TCadreAppel {
 public:
  TCadreAppel() = default;
  virtual ~TCadreAppel() = default;
  // The slots point into the frame itself: it never moves.
  TCadreAppel(const TCadreAppel&) = delete;
  TCadreAppel& operator=(const TCadreAppel&) = delete;

  TBlocArguments& Bloc() { return FBloc; }
  // Calls the method on the implementation with the values of the slots; a
  // result lands in its slot, var and out parameters in theirs.
  virtual void Executer(IInterface* Implementation) = 0;

 protected:
  TBlocArguments FBloc;
};

namespace detail_proxies {
template <class A>
inline constexpr bool EstSortante = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;
template <class T>
struct TResultatStocke {
  using Stockage = typename TTraitsParametre<T>::Stockage;
};
template <>
struct TResultatStocke<void> {
  struct Stockage {};
};
inline Byte ModeDe(const TInfoMethode* Info, Integer Indice) {
  const TInfoParametre* p = Info ? Info->Parametre(Indice) : nullptr;
  return p ? p->GetMode() : 0;
}
}  // namespace detail_proxies

template <auto Methode, TConventionAppel C, class Signature = decltype(Methode)>
class TCadreMethode;

// The frame of method Methode of interface I. Its slots are, in order: the
// status (safe call) or the result (standard call with a result), each
// argument, then a safe-call result.
template <auto Methode, TConventionAppel C, class I, class R, class... A>
class TCadreMethode<Methode, C, R (I::*)(A...)> final : public TCadreAppel {
  static constexpr bool AvecResultat = !std::is_void_v<R>;
  static constexpr Integer Premier = (C == TConventionAppel::SafeCall || AvecResultat) ? 1 : 0;
  using TValeurs = std::tuple<typename TTraitsParametre<std::remove_cvref_t<A>>::Stockage...>;
  using TArguments = std::tuple<std::remove_cvref_t<A>...>;

 public:
  TCadreMethode() {
    auto& E = FBloc.Emplacements;
    if constexpr (C == TConventionAppel::SafeCall)
      E.push_back(&Statut);
    else if constexpr (AvecResultat)
      E.push_back(&Resultat);
    std::apply([&E](auto&... v) { (E.push_back(&v), ...); }, Valeurs);
    if constexpr (C == TConventionAppel::SafeCall && AvecResultat) E.push_back(&Resultat);
  }

  static std::unique_ptr<TCadreAppel> Fabriquer() { return std::make_unique<TCadreMethode>(); }

  // The calling side: the in-values into the slots, the call through the
  // concentrator's entry of this method (its position in the description +
  // 3), the out-values back. A method the description does not hold raises
  // the invalid-index error.
  static R Appeler(TConcentrateurServiceInvocable& Concentrateur, A... Args) {
    const Integer Indice = Concentrateur.IndiceDescription(&TCadreMethode::Fabriquer) + 3;
    const TInfoMethode* Info = Concentrateur.MethodeDeEntree(Indice);
    TCadreMethode Cadre;
    Cadre.Charger(Info, std::index_sequence_for<A...>{}, Args...);
    try {
      Concentrateur.Distribuer(Indice, Cadre.FBloc);
    } catch (...) {
      Cadre.Restituer(Info, std::index_sequence_for<A...>{}, Args...);
      throw;
    }
    Cadre.Restituer(Info, std::index_sequence_for<A...>{}, Args...);
    if constexpr (C == TConventionAppel::SafeCall) VerifierStatutAppel(Cadre.Statut);
    if constexpr (AvecResultat) {
      R r{};
      TTraitsParametre<R>::DepuisStockage(Cadre.Resultat, r);
      return r;
    }
  }

  void Executer(IInterface* Implementation) override {
    IPtr<I> Service;
    if (!Supports<I>(Implementation, Service)) ErreurTranstypage();
    TArguments Arguments{};
    Appliquer(*Service.get(), Arguments, std::index_sequence_for<A...>{});
  }

 private:
  template <std::size_t... K>
  void Charger([[maybe_unused]] const TInfoMethode* Info, std::index_sequence<K...>,
               const std::remove_reference_t<A>&... Args) {
    (ChargerUn<K>(Info, Args), ...);
  }
  template <std::size_t K, class T>
  void ChargerUn(const TInfoMethode* Info, const T& v) {
    if (detail_proxies::ModeDe(Info, Premier + static_cast<Integer>(K)) & TInfoParametre::Entree)
      TTraitsParametre<std::remove_cv_t<T>>::VersStockage(v, std::get<K>(Valeurs));
  }
  template <std::size_t... K>
  void Restituer([[maybe_unused]] const TInfoMethode* Info, std::index_sequence<K...>, A&... Args) {
    (RestituerUn<K, A>(Info, Args), ...);
  }
  template <std::size_t K, class D, class T>
  void RestituerUn(const TInfoMethode* Info, T& v) {
    if constexpr (detail_proxies::EstSortante<D>) {
      const Integer Indice = Premier + static_cast<Integer>(K);
      if (Indice < FBloc.Livres && (detail_proxies::ModeDe(Info, Indice) & TInfoParametre::Sortie))
        TTraitsParametre<std::remove_cv_t<T>>::DepuisStockage(std::get<K>(Valeurs), v);
    }
  }
  template <std::size_t... K>
  void Appliquer(I& Service, TArguments& Arguments, std::index_sequence<K...>) {
    (TTraitsParametre<std::tuple_element_t<K, TArguments>>::DepuisStockage(std::get<K>(Valeurs),
                                                                           std::get<K>(Arguments)),
     ...);
    if constexpr (AvecResultat) {
      R r = (Service.*Methode)(std::get<K>(Arguments)...);
      TTraitsParametre<R>::VersStockage(r, Resultat);
    } else {
      (Service.*Methode)(std::get<K>(Arguments)...);
    }
    (RendreUn<K, A>(std::get<K>(Arguments)), ...);
  }
  template <std::size_t K, class D, class T>
  void RendreUn(const T& v) {
    if constexpr (detail_proxies::EstSortante<D>) TTraitsParametre<T>::VersStockage(v, std::get<K>(Valeurs));
  }

  TValeurs Valeurs{};
  typename detail_proxies::TResultatStocke<R>::Stockage Resultat{};
  Cardinal Statut = 0;
};

// The generated interface of service I: one object per proxy, which
// implements I by sending each call to its entry. GRD_DEFINIR_SERVICE
// (DefinitionServices.h) writes it from the interface's declaration; each
// method is
//     IPtr<IResultat> Creer(const std::string& ANom, Cardinal& ANumeroCree) override {
//       return Appel<&IServiceX::Creer>(ANom, ANumeroCree);
//     }
// and its index is its position in the description.
template <class I>
class TInterfaceGeneree : public TConcentrateurServiceInvocable, public I {
 public:
  using TConcentrateurServiceInvocable::TConcentrateurServiceInvocable;
  void* InterfaceExposee() override { return static_cast<I*>(this); }

 protected:
  template <auto Methode, TConventionAppel C = TConventionAppel::Standard, class... P>
  decltype(auto) Appel(P&&... Args) {
    return TCadreMethode<Methode, C>::Appeler(*this, std::forward<P>(Args)...);
  }
  // The call of the method at Position in the description, whose N slots
  // are at Emplacements (generated proxies, AppelsGeneres.h).
  void AppelerGenere(Integer Position, void* const* Emplacements, Integer N) {
    TBlocArguments Bloc;
    Bloc.Emplacements.assign(Emplacements, Emplacements + N);
    Distribuer(Position + 3, Bloc);
  }
};

// ---- Building descriptions

// A parameter's name, and its declaration flags when the C++ declaration
// does not give them (an out-parameter is a non-const reference that is not
// read: EnSortie("ANumeroCree")).
struct TNomParametre {
  TNomParametre(const char* LeNom) : Nom(LeNom) {}
  TNomParametre(std::string_view LeNom, Integer LesDrapeaux, std::string_view LaTable = {})
      : Nom(LeNom), Drapeaux(LesDrapeaux), Table(LaTable) {}
  std::string_view Nom;
  Integer Drapeaux = -1;    // -1: from the C++ declaration
  std::string_view Table;  // the article table of a number or array of numbers
};
inline TNomParametre EnSortie(std::string_view Nom) { return {Nom, pfOut}; }
inline TNomParametre ParAdresse(std::string_view Nom) { return {Nom, pfAddress}; }

namespace detail_proxies {
// A declaration flag the C++ argument type cannot carry (an out-parameter
// that is not a non-const reference...).
[[noreturn]] void ErreurDeclaration(std::string_view Methode, std::string_view Parametre);

template <class A>
TDescriptionParametre DecrireParametre(std::string_view Methode, const TNomParametre& Nom) {
  using T = std::remove_cvref_t<A>;
  TDescriptionParametre p;
  p.Nom = std::string(Nom.Nom);
  if constexpr (EstSortante<A>)
    p.Drapeaux = pfVar;
  else if constexpr (std::is_lvalue_reference_v<A>)
    p.Drapeaux = pfConst;
  if (Nom.Drapeaux >= 0) {
    const bool Ecrit = (Nom.Drapeaux & (pfVar | pfOut)) != 0;
    if (Ecrit != EstSortante<A>) ErreurDeclaration(Methode, Nom.Nom);
    p.Drapeaux = static_cast<Byte>(Nom.Drapeaux);
  }
  p.Type = &TTraitsParametre<T>::Type();
  if constexpr (requires { TTraitsParametre<T>::Serialisateur(); })
    p.Serialisateur = &TTraitsParametre<T>::Serialisateur;
  p.Table = std::string(Nom.Table);
  p.EcritEnCpp = EstSortante<A>;
  p.ConstEnCpp = std::is_lvalue_reference_v<A> && !EstSortante<A>;
  return p;
}

// The slot of a virtual method in its class's table of virtual methods, read
// from the member pointer as the Itanium C++ ABI lays it out on x86-64 (the
// slot's byte offset + 1 in the first word); -1 elsewhere or for a method
// that is not virtual.
template <class P>
Integer EmplacementVirtuel(P Methode) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  struct {
    std::uintptr_t Ptr;
    std::ptrdiff_t Ajustement;
  } r;
  static_assert(sizeof(P) == sizeof(r));
  std::memcpy(&r, &Methode, sizeof r);
  if (!(r.Ptr & 1)) return -1;
  return static_cast<Integer>((r.Ptr - 1) / sizeof(void*));
#else
  (void)Methode;
  return -1;
#endif
}

template <class Signature>
struct TDecrireMethode;
template <class I, class R, class... A>
struct TDecrireMethode<R (I::*)(A...)> {
  template <auto Methode, TConventionAppel C>
  static TDescriptionMethode Decrire(std::string_view Nom, std::initializer_list<TNomParametre> Noms,
                                     Integer IndiceDeclare) {
    if (Noms.size() != sizeof...(A)) ErreurDeclaration(Nom, {});
    TDescriptionMethode m;
    m.Nom = std::string(Nom);
    m.Convention = C;
    m.IndiceDeclare = IndiceDeclare;
    m.EmplacementVirtuel = EmplacementVirtuel(Methode);
    m.NombreParametresCpp = static_cast<Integer>(sizeof...(A));
    if constexpr (!std::is_void_v<R>) {
      m.TypeResultat = &TTraitsParametre<R>::Type();
      if constexpr (requires { TTraitsParametre<R>::Serialisateur(); })
        m.SerialisateurResultat = &TTraitsParametre<R>::Serialisateur;
    }
    const TNomParametre* n = Noms.begin();
    (m.Parametres.push_back(DecrireParametre<A>(Nom, *n++)), ...);
    m.CreerCadre = &TCadreMethode<Methode, C>::Fabriquer;
    return m;
  }
};

template <class T>
TConcentrateurServiceInvocable* FabriquerConcentrateur(const TGUID& IID, std::vector<Integer> Table,
                                                       TProxyAutoServiceInvocable* Proxy) {
  return Creer<T>(IID, std::move(Table), Proxy);
}
}  // namespace detail_proxies

// The description of method Methode of a service interface: its name, the
// names of its parameters in order and, when the declaration gives it, its
// declaration index.
template <auto Methode, TConventionAppel C = TConventionAppel::Standard>
TDescriptionMethode DecrireMethode(std::string_view Nom, std::initializer_list<TNomParametre> Noms = {},
                                   Integer IndiceDeclare = -1) {
  return detail_proxies::TDecrireMethode<decltype(Methode)>::template Decrire<Methode, C>(Nom, Noms, IndiceDeclare);
}

// The description of interface I whose generated interface is TGeneree.
template <class I, class TGeneree>
TDescriptionInterface DecrireInterface(std::string_view Nom, std::vector<TDescriptionMethode> Methodes) {
  TDescriptionInterface d;
  d.Nom = std::string(Nom);
  d.IID = I::IID;
  d.Methodes = std::move(Methodes);
  d.CreerConcentrateur = &detail_proxies::FabriquerConcentrateur<TGeneree>;
  return d;
}

// Registers TProxyAutoServiceInvocable, TInfoMethode and TInfoParametre by
// name, so that a method table received from the other end can be read.
void InitialiserModuleProxiesAutomatiques();

}  // namespace grd
