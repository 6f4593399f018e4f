// The root of the object model: class descriptors, TObject, COM-style
// interfaces and counted interface variables.
//
// Class references. Every class of the model has one immortal descriptor
// (TClasse or a subclass of it) that plays the part of a class reference: it
// knows the class's name and parent, and a family of classes may give its
// descriptor virtual "class methods" (virtual constructors above all). A class
// names the descriptor type of its family with `using TClasseMeta = ...;`
// (inherited by name lookup), and declares itself with GRD_CLASSE in its body
// and GRD_DEFINIR_CLASSE in its .cpp (or GRD_CLASSE_EN_LIGNE in a header).
// A family descriptor takes `std::type_identity<T>` in its constructor so that
// it can bind T's static members and constructors (see TClasse).
//
// Lifetime. Objects are created by Creer<T>(...), which runs AfterConstruction
// once the most-derived constructor has finished, and freed by Free(), which
// runs BeforeDestruction first: C++ does not dispatch virtual calls in
// constructors and destructors, so virtual work belongs in those two hooks.
//
// Interfaces derive virtually from IInterface; reference counts are intrusive
// and not atomic: an interfaced object is used by one thread at a time.
// IPtr<I> is a counted variable; weak links stay raw pointers.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/Types.h"

namespace grd {

class TObject;
class TClasse;
using TClass = const TClasse*;
struct TInfoPropriete;  // platform/InfoType.h

// Class descriptor ("class reference"). Immortal: created on first use and
// never freed. Family descriptors derive from it and add virtual class methods.
class TClasse {
 public:
  template <class T>
  TClasse(std::type_identity<T>, std::string_view Nom, TClass Parent)
      : FNom(Nom), FNomMajuscule(MettreEnMajusculesAscii(Nom)), FParent(Parent) {
    // A class's own published properties are those its body declares with
    // GRD_PROPRIETES; one that declares none inherits the function of its
    // parent, which must not be counted twice.
    if constexpr (requires { &T::ProprietesPubliees; typename T::Herite; }) {
      using P = typename T::Herite;
      if constexpr (requires { &P::ProprietesPubliees; }) {
        if (&T::ProprietesPubliees != &P::ProprietesPubliees) FProprietes = &T::ProprietesPubliees;
      } else {
        FProprietes = &T::ProprietesPubliees;
      }
    }
  }
  virtual ~TClasse() = default;
  TClasse(const TClasse&) = delete;
  TClasse& operator=(const TClasse&) = delete;

  std::string_view Nom() const { return FNom; }
  // The class name in upper case, as written in front of an object on the wire.
  const std::string& NomMajuscule() const { return FNomMajuscule; }
  TClass Parent() const { return FParent; }
  // True for the class itself and for every descendant of Ancetre.
  bool HeriteDe(TClass Ancetre) const;
  // The published properties the class itself declares (not its ancestors').
  std::span<const TInfoPropriete> ProprietesPropres() const;

  static std::string MettreEnMajusculesAscii(std::string_view Texte);

 private:
  std::string_view FNom;
  std::string FNomMajuscule;
  TClass FParent = nullptr;
  std::span<const TInfoPropriete> (*FProprietes)() = nullptr;
};

class TObject {
 public:
  using TClasseMeta = TClasse;  // descriptor type of this family of classes

  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;

  static TClass ClasseStatique();
  virtual TClass ClassType() const;
  std::string ClassName() const { return std::string(ClassType()->Nom()); }
  bool InheritsFrom(TClass Ancetre) const { return ClassType()->HeriteDe(Ancetre); }

  // Called by Creer<T> once the most-derived constructor has finished.
  virtual void AfterConstruction() {}
  // Called by Free before the destructors run.
  virtual void BeforeDestruction() {}
  // REQUIRES: this was allocated by new (normally through Creer<T>).
  void Free();
};

// Delphi's FreeAndNil and a null-safe Free.
inline void Liberer(TObject* Objet) {
  if (Objet) Objet->Free();
}
template <class T>
void FreeAndNil(T*& Objet) {
  T* o = Objet;
  Objet = nullptr;
  if (o) o->Free();
}

struct FreeDeleter {
  void operator()(TObject* Objet) const noexcept;
};
// An owned object, freed by Free() (BeforeDestruction runs).
template <class T>
using Possede = std::unique_ptr<T, FreeDeleter>;

// new T(...), then AfterConstruction. If AfterConstruction raises, the object
// is deleted and the exception goes on.
template <class T, class... A>
T* Creer(A&&... Args) {
  T* Objet = new T(std::forward<A>(Args)...);
  try {
    Objet->AfterConstruction();
  } catch (...) {
    delete Objet;
    throw;
  }
  return Objet;
}

// The basic interface. Implementations answer S_OK or E_NOINTERFACE; a
// successful query returns a counted reference in *Obj (a pointer to the
// interface asked for, as void*).
struct IInterface {
  static constexpr TGUID IID = "{00000000-0000-0000-C000-000000000046}"_guid;
  virtual HResult QueryInterface(const TGUID& IID, void** Obj) = 0;
  virtual Integer _AddRef() = 0;
  virtual Integer _Release() = 0;

 protected:
  virtual ~IInterface() = default;
};

// A counted interface variable: copying adds a reference, destruction and
// reassignment release one. Built from a raw pointer it adds a reference too;
// Attacher adopts a reference already counted (the result of a query).
template <class I>
class IPtr {
 public:
  IPtr() = default;
  IPtr(std::nullptr_t) {}
  IPtr(I* Ptr) : P(Ptr) {
    if (P) P->_AddRef();
  }
  IPtr(const IPtr& Autre) : IPtr(Autre.P) {}
  IPtr(IPtr&& Autre) noexcept : P(std::exchange(Autre.P, nullptr)) {}
  template <class J, class = std::enable_if_t<std::is_convertible_v<J*, I*>>>
  IPtr(const IPtr<J>& Autre) : IPtr(static_cast<I*>(Autre.get())) {}
  ~IPtr() { Vider(); }

  IPtr& operator=(const IPtr& Autre) {
    if (Autre.P) Autre.P->_AddRef();
    I* Ancien = std::exchange(P, Autre.P);
    if (Ancien) Ancien->_Release();
    return *this;
  }
  IPtr& operator=(IPtr&& Autre) noexcept {
    if (this != &Autre) {
      I* Ancien = std::exchange(P, std::exchange(Autre.P, nullptr));
      if (Ancien) Ancien->_Release();
    }
    return *this;
  }
  IPtr& operator=(I* Ptr) { return *this = IPtr(Ptr); }
  IPtr& operator=(std::nullptr_t) {
    Vider();
    return *this;
  }

  I* get() const { return P; }
  I* operator->() const { return P; }
  I& operator*() const { return *P; }
  explicit operator bool() const { return P != nullptr; }

  // Releases the interface held (Delphi's := nil). The variable is cleared
  // before the release, so a release that reaches this variable sees nil.
  void Vider() {
    if (I* Ancien = std::exchange(P, nullptr)) Ancien->_Release();
  }
  // Adopts an already counted reference.
  void Attacher(I* Ptr) {
    I* Ancien = std::exchange(P, Ptr);
    if (Ancien) Ancien->_Release();
  }
  // Gives up the reference without releasing it.
  I* Detacher() { return std::exchange(P, nullptr); }

  friend bool operator==(const IPtr& a, std::nullptr_t) { return a.P == nullptr; }
  template <class J>
  friend bool operator==(const IPtr& a, const IPtr<J>& b) {
    return static_cast<IInterface*>(a.P) == static_cast<IInterface*>(b.get());
  }

 private:
  I* P = nullptr;
};

// Queries Objet for I; true and a counted reference in Resultat when it answers.
template <class I>
bool Supports(IInterface* Objet, IPtr<I>& Resultat) {
  Resultat = nullptr;
  void* P = nullptr;
  if (Objet && Objet->QueryInterface(I::IID, &P) == S_OK && P) {
    Resultat.Attacher(static_cast<I*>(P));
    return true;
  }
  return false;
}
template <class I>
bool Supports(IInterface* Objet) {
  IPtr<I> R;
  return Supports<I>(Objet, R);
}
template <class I, class J>
bool Supports(const IPtr<J>& Objet, IPtr<I>& Resultat) {
  return Supports<I>(static_cast<IInterface*>(Objet.get()), Resultat);
}
// An object that is not interfaced supports nothing.
template <class I>
bool Supports(TObject* Objet, IPtr<I>& Resultat) {
  return Supports<I>(dynamic_cast<IInterface*>(Objet), Resultat);
}
// The object behind an interface, or null when it is not a TObject.
inline TObject* ObjetDe(IInterface* Interface) { return dynamic_cast<TObject*>(Interface); }

namespace detail {
template <class... Is, class T>
bool ChercherInterface(T* Objet, const TGUID& IID, void** Obj) {
  return ((IID == Is::IID ? (*Obj = static_cast<void*>(static_cast<Is*>(Objet)),
                             static_cast<Is*>(Objet)->_AddRef(), true)
                          : false) ||
          ...);
}
}  // namespace detail

// Declares the class's descriptor (its class reference) and ClassType.
#define GRD_CLASSE(T, Parent)                        \
 public:                                             \
  using Herite = Parent;                             \
  static ::grd::TClass ClasseStatique();             \
  ::grd::TClass ClassType() const override;

// Defines what GRD_CLASSE declared; in the class's .cpp.
#define GRD_DEFINIR_CLASSE(T)                                                            \
  ::grd::TClass T::ClasseStatique() {                                                    \
    static const auto* Descripteur = new typename T::TClasseMeta(                        \
        std::type_identity<T>{}, #T, T::Herite::ClasseStatique());                       \
    return Descripteur;                                                                  \
  }                                                                                      \
  /* a class never made (a test's) leaves it unused */                                   \
  [[maybe_unused]] ::grd::TClass T::ClassType() const { return T::ClasseStatique(); }

// GRD_CLASSE with inline definitions, for classes defined in headers
// (template stamps and their named instances).
#define GRD_CLASSE_EN_LIGNE(T, Parent)                                                   \
 public:                                                                                 \
  using Herite [[maybe_unused]] = Parent;                                                \
  static ::grd::TClass ClasseStatique() {                                                \
    static const auto* Descripteur = new typename T::TClasseMeta(                        \
        std::type_identity<T>{}, #T, Parent::ClasseStatique());                          \
    return Descripteur;                                                                  \
  }                                                                                      \
  ::grd::TClass ClassType() const override { return ClasseStatique(); }

// The interfaces a class declares, searched before those of Base; each answer
// is counted (its _AddRef goes to the container when one is set).
#define GRD_INTERFACES(Base, ...)                                                        \
 public:                                                                                 \
  bool ObtenirInterface(const ::grd::TGUID& IID, void** Obj) override {                  \
    if (::grd::detail::ChercherInterface<__VA_ARGS__>(this, IID, Obj)) return true;      \
    return Base::ObtenirInterface(IID, Obj);                                             \
  }

}  // namespace grd
