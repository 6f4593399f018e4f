// One declaration per service interface.
//
// A service interface is written once, as a list macro named
// GRD_METHODES_ followed by the interface's name. Each method is one M(...)
// row: its declaration index (the position the other end knows it by, minus
// the three basic operations), its result type, its name and its parameters,
// each one P(...) row: its flag (val, const, var, out or adr), its C++ type,
// its name and, for an article number or an array of them, the name of the
// table whose articles it designates:
//
//   #define GRD_METHODES_IServiceJourFerie(M, P)                                      (backslash)
//     M(0, IPtr<IResultat>, Creer,                                                    (backslash)
//       (P(val, TDateTime, ADateDebut), P(val, TDateTime, ADateFin),                  (backslash)
//        P(out, Cardinal, ANumeroCree, JOURFERIE)))                                   (backslash)
//     M(1, IPtr<IResultat>, ModifierLibelle,                                          (backslash)
//       (P(val, Cardinal, ANumeroJourFerie, JOURFERIE), P(const, std::string, ALibelle)))
//   GRD_INTERFACE_SERVICE(IServiceJourFerie, JourFerie, "{2FED2586-337C-44FC-BC58-BC7DFCEA1083}")
//
// and, in one .cpp file (the heavy templates stay there, see
// DefinitionServices.h):
//
//   GRD_DEFINIR_SERVICE(IServiceJourFerie)
//
// From that one list come: the C++ interface (this header), its getters
// (ServiceJourFerieDeListe, ServiceJourFerieDeBase, ServiceJourFerie and
// ObtenirServiceJourFerie), its method table (DescriptionDe<I>: names,
// declaration indexes, parameter names, flags, types and article tables),
// the generated interface of its remote proxy, and the server-side dispatch
// (the typed frames that run a received call on the implementation).
//
// Flags: val, by value; const, a read-only reference; var, read and written
// back; out, written by the service only; adr, an object passed by address
// that the service fills. A type holding a comma needs an alias first.
// A method's convention may follow its parameters (SafeCall); Standard
// otherwise.
//
// The getters raise "Service non recensé %s" for a service the registry
// does not hold, and the invalid-cast error for an object that does not
// answer the interface; a registry that answers nothing gives nothing.
//
// Threads: getters run on the thread of the base (the GUI thread); the
// registry-of-base hook is set at start-up.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/Exceptions.h"
#include "platform/Objet.h"

namespace grd {

class TListeProxiesServicesInvocables;
struct TDescriptionInterface;

// The method table of interface I (given by GRD_DEFINIR_SERVICE).
template <class I>
const TDescriptionInterface& DescriptionDe();

// ---- Registries of the bases

// The proxy registry of the base at IndexBase (its own registry, or its
// auxiliary one for an auxiliary base), or null when no base is open there.
using TFournisseurRegistreServicesDeBase = std::function<TListeProxiesServicesInvocables*(Integer IndexBase)>;
// An empty function restores "no base".
void DefinirFournisseurRegistreServicesDeBase(TFournisseurRegistreServicesDeBase Fournisseur);
TListeProxiesServicesInvocables* RegistreServicesDeBase(Integer IndexBase);

// The registry's object for Service (the implementation on a local base, the
// generated interface of the proxy on a client base). Unregistered:
// "Service non recensé %s".
void ObtenirServiceDeListe(const TListeProxiesServicesInvocables& Registre, const TGUID& Service,
                           IPtr<IInterface>& Objet);
// The same on the registry of the base at IndexBase; no base there: "Service
// non recensé %s".
void ObtenirServiceDeBase(Integer IndexBase, const TGUID& Service, IPtr<IInterface>& Objet);
// The same on the current base index.
void ObtenirServiceDeBaseCourante(const TGUID& Service, IPtr<IInterface>& Objet);
// The current base index (the getters that take an index read it).
Integer IndexBaseServicesCourante();

// The base's own registry, even for an auxiliary base whose getters use its
// auxiliary one (the getters with a RegistreDeLaBase flag); null when no
// base is open there. Until a provider is set, the registry of
// RegistreServicesDeBase: a base without an auxiliary registry has one.
void DefinirFournisseurRegistrePropreDeBase(TFournisseurRegistreServicesDeBase Fournisseur);
TListeProxiesServicesInvocables* RegistrePropreServicesDeBase(Integer IndexBase);
// ObtenirServiceDeBase on the base's own registry when RegistreDeLaBase,
// on its usual one otherwise.
void ObtenirServiceDeBase(Integer IndexBase, bool RegistreDeLaBase, const TGUID& Service, IPtr<IInterface>& Objet);

// The object cast to I: nothing gives nothing; an object that does not
// answer I raises the invalid-cast error.
template <class I>
IPtr<I> TranstyperService(const IPtr<IInterface>& Objet) {
  IPtr<I> Service;
  if (Objet && !Supports<I>(Objet.get(), Service)) ErreurTranstypage();
  return Service;
}

// ---- The declaration macros

#define GRD_SVC_CAT_(a, b) a##b
#define GRD_SVC_CAT(a, b) GRD_SVC_CAT_(a, b)
#define GRD_SVC_SANS_PARENTHESES(...) __VA_ARGS__

// A parameter in a C++ declaration.
#define GRD_SVC_PARAM(Drapeau, Type, Nom, ...) GRD_SVC_PARAM_##Drapeau(Type, Nom)
#define GRD_SVC_PARAM_val(Type, Nom) Type Nom
#define GRD_SVC_PARAM_adr(Type, Nom) Type Nom
#define GRD_SVC_PARAM_const(Type, Nom) const Type& Nom
#define GRD_SVC_PARAM_var(Type, Nom) Type& Nom
#define GRD_SVC_PARAM_out(Type, Nom) Type& Nom

// The declaration indexes, in the order of the list.
#define GRD_SVC_INDICE(Indice, ...) Indice,
#define GRD_SVC_RIEN(...)

// True when the indexes, in list order, are 0, 1, 2... (the last element
// closes the list).
template <std::size_t N>
constexpr bool IndicesContigus(const Integer (&Indices)[N]) {
  for (std::size_t i = 0; i + 1 < N; ++i)
    if (Indices[i] != static_cast<Integer>(i)) return false;
  return true;
}

// The pure virtual method of the interface.
#define GRD_SVC_VIRTUELLE(Indice, Resultat, Nom, Parametres, ...) virtual Resultat Nom Parametres = 0;

// The interface I (derived from IInterface, with its GUID) and its getters
// Service<X>DeListe, Service<X>DeBase, Service<X> and ObtenirService<X>.
#define GRD_INTERFACE_SERVICE(I, X, Guid)                                                                  \
  struct I : virtual ::grd::IInterface {                                                                   \
    static constexpr ::grd::TGUID IID = ::grd::operator""_guid(Guid, sizeof(Guid) - 1);                   \
    GRD_METHODES_##I(GRD_SVC_VIRTUELLE, GRD_SVC_PARAM)                                                     \
  };                                                                                                       \
  inline constexpr ::grd::Integer IndicesDeclares_##I[] = {GRD_METHODES_##I(GRD_SVC_INDICE, GRD_SVC_RIEN) - 1}; \
  static_assert(::grd::IndicesContigus(IndicesDeclares_##I),                                               \
                "les méthodes de " #I " doivent suivre leurs indices 0, 1, 2..."); \
  template <>                                                                                              \
  const ::grd::TDescriptionInterface& DescriptionDe<I>();                                                  \
  inline ::grd::IPtr<I> Service##X##DeListe(const ::grd::TListeProxiesServicesInvocables& Registre) {      \
    ::grd::IPtr<::grd::IInterface> Objet;                                                                  \
    ::grd::ObtenirServiceDeListe(Registre, I::IID, Objet);                                                 \
    return ::grd::TranstyperService<I>(Objet);                                                             \
  }                                                                                                        \
  inline ::grd::IPtr<I> Service##X##DeBase(::grd::Integer IndexBase) {                                     \
    ::grd::IPtr<::grd::IInterface> Objet;                                                                  \
    ::grd::ObtenirServiceDeBase(IndexBase, I::IID, Objet);                                                 \
    return ::grd::TranstyperService<I>(Objet);                                                             \
  }                                                                                                        \
  inline ::grd::IPtr<I> Service##X() {                                                                     \
    ::grd::IPtr<::grd::IInterface> Objet;                                                                  \
    ::grd::ObtenirServiceDeBaseCourante(I::IID, Objet);                                                    \
    return ::grd::TranstyperService<I>(Objet);                                                             \
  }                                                                                                        \
  inline void ObtenirService##X(const ::grd::TListeProxiesServicesInvocables& Registre,                    \
                                ::grd::IPtr<I>& Service) {                                                 \
    Service = Service##X##DeListe(Registre);                                                               \
  }

// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsDeclarationServices();

}  // namespace grd
