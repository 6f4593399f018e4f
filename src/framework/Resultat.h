// Results and errors of the business layer.
//
// An operation reports failure by returning a result rather than raising: a
// plain result, an error or a cancellation, with a message and sub-results,
// so that an operation failing on many items returns one tree explaining
// every failure. A caller that cannot go on raises the result (Lever) as an
// EResultat carrying the whole tree; that exception is serialisable, which
// is how a failure on the server reaches the client intact.
//
// Lifetime: errors made with their message (TErreur("...")) are temporary:
// the creating thread's collector frees them unless something takes them
// over. Ajouter is how a parent takes a sub-result over: from then on the
// sub-result lives as long as the last reference to it.
//
// Threads: results are used by one thread at a time.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Serializable.h"
#include "platform/Format.h"

namespace grd {

struct IResultat;
using IResultats = std::vector<IPtr<IResultat>>;

struct IResultat : virtual IInterface {
  static constexpr TGUID IID = "{AC15BF1D-9D54-4066-8558-52E28EF62EC8}"_guid;
  virtual std::string GetMessage() = 0;
  virtual bool EstErreur() = 0;
  virtual bool EstAnnulation() = 0;
  // The direct sub-results.
  virtual Integer NombreResultats() = 0;
  virtual IResultats GetResultats() = 0;
  // Every sub-result, depth first: each direct one followed by its own.
  virtual IResultats GetTousLesResultats() = 0;
  // Raises the result as an exception; never returns, whatever EstErreur
  // says (callers test before raising).
  virtual void Lever() = 0;
  // Adds a sub-result (nothing for null) and takes it over.
  virtual void Ajouter(IResultat* Resultat) = 0;
  // Parent.Ajouter(this); nothing for a null parent.
  virtual void AjouterDans(IResultat* Parent) = 0;
};

struct ILiberable : virtual IInterface {
  static constexpr TGUID IID = "{28853946-B73F-4638-98F3-333F9DDC32A0}"_guid;
  // Freed now when nothing counts it, at its last release otherwise.
  virtual void Liberer() = 0;
};

struct IExceptionResultat : virtual IInterface {
  static constexpr TGUID IID = "{C275F90D-68F5-418E-82DF-A3280560C496}"_guid;
  virtual void Resultat(IPtr<IResultat>& Resultat) = 0;
};

// A result: no message, not an error, not a cancellation.
class TResultat : public TSerializable, public virtual ILiberable, public virtual IResultat {
  GRD_CLASSE(TResultat, TSerializable)
  GRD_INTERFACES(TSerializable, ILiberable, IResultat)
 public:
  using TSerializable::TSerializable;  // the virtual constructor
  ~TResultat() override;

  // The published properties, the number of sub-results (Integer), then
  // each sub-result framed, with the same format.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  // The same; each object read that is a result is added with Ajouter, any
  // other object is let go.
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;

  std::string GetMessage() override { return {}; }
  bool EstErreur() override { return false; }
  bool EstAnnulation() override { return false; }
  Integer NombreResultats() override { return static_cast<Integer>(Resultats.size()); }
  IResultats GetResultats() override { return Resultats; }
  IResultats GetTousLesResultats() override;
  // EResultatAnnulation for a cancellation, otherwise EResultat, whatever
  // EstErreur says: callers test before raising.
  void Lever() override;
  // Appends the result (counted), takes it out of the garbage collector and
  // makes it freed at its last release.
  void Ajouter(IResultat* Resultat) override;
  void AjouterDans(IResultat* Parent) override;
  void Liberer() override { TObjetInterfacable::Liberer(); }

 protected:
  IResultats Resultats;
};

// An error: its message is the published property LeMessage (index 0).
class TErreur : public TResultat {
  GRD_CLASSE(TErreur, TResultat)
  GRD_PROPRIETES({"LeMessage", &InfoTypeString, 0})
 public:
  using TResultat::TResultat;  // the virtual constructor
  // Create(Message): a temporary error, not destroyed by releases.
  explicit TErreur(std::string Message) : TResultat(true, nullptr, false), FMessageInitial(std::move(Message)) {}

  void AfterConstruction() override;

  std::string GetMessage() override { return GetLeMessage(); }
  bool EstErreur() override { return true; }

  std::string GetLeMessage() { return GetParametreString(0); }
  void SetLeMessage(const std::string& Valeur) { SetParametreString(0, Valeur); }

 private:
  std::string FMessageInitial;
};

class TErreurAnnulation : public TErreur {
  GRD_CLASSE(TErreurAnnulation, TErreur)
 public:
  using TErreur::TErreur;
  bool EstAnnulation() override { return true; }
};

// The error of a text that is not a duration.
class TErreurChaineEnDuree : public TErreur {
  GRD_CLASSE(TErreurChaineEnDuree, TErreur)
 public:
  using TErreur::TErreur;
  // The general error "Impossible de convertir en durée la chaîne "%s"."
  // with the text; a detail is appended after a blank.
  static TErreurChaineEnDuree* Create(std::string_view Texte, std::string_view Detail = {});
};

class EResultat;

// Descriptor of EResultat and its descendants: adds the virtual constructor
// CreateResultat.
class TClasseEResultat : public TClasseException {
 public:
  template <class T>
  TClasseEResultat(std::type_identity<T> t, std::string_view Nom, TClass Parent) : TClasseException(t, Nom, Parent) {
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, IPtr<IResultat>>)
      FCreateResultat = [](IResultat* Resultat) -> EResultat* { return Creer<T>(IPtr<IResultat>(Resultat)); };
  }
  // A new exception on the heap, which its creator frees; null for an
  // abstract class.
  EResultat* CreateResultat(IResultat* Resultat) const { return FCreateResultat ? FCreateResultat(Resultat) : nullptr; }

 private:
  EResultat* (*FCreateResultat)(IResultat*) = nullptr;
};

// A result raised as an exception; it carries the whole result tree.
class EResultat : public EExceptionSerialisable, public virtual IExceptionResultat {
  GRD_EXCEPTION(EResultat, EExceptionSerialisable)
  GRD_INTERFACES(EExceptionSerialisable, IExceptionResultat)
 public:
  using TClasseMeta = TClasseEResultat;
  // CreateResultat: an empty message, or the result's message when there
  // is a result.
  explicit EResultat(IPtr<IResultat> LeResultat);

  void Resultat(IPtr<IResultat>& R) override { R = FResultat; }
  IResultat* GetResultat() const { return FResultat.get(); }

  // Message, then the result framed ("NIL" for none).
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  // Message, then the object: a result becomes the exception's result and
  // gives its message; none, or another kind of object, leaves no result
  // and the message as read. The exception owns the result it read: it is
  // freed with the exception's last copy.
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;

  // One TInstanciateurEResultat under IInstanciateur.
  static void DeclarerInstanciateursDe(TClass Self, IMetaInfo& MetaInfo);

 private:
  IPtr<IResultat> FResultat;
};

// Raised for cancellations.
class EResultatAnnulation : public EResultat {
  GRD_EXCEPTION(EResultatAnnulation, EResultat)
};

// Classe.CreateResultat(nil).
class TInstanciateurEResultat : public TCustomInstanciateur {
  GRD_CLASSE(TInstanciateurEResultat, TCustomInstanciateur)
 public:
  using TCustomInstanciateur::TCustomInstanciateur;
  TObject* CreerInstance() override;
};

// Gathers errors into one collecting error. Nothing happens when Erreur is
// null (and the context is not formatted). Otherwise, when Variable is
// null, it receives a new TErreur whose message is the context (the motif
// is formatted with its arguments only then); then Erreur is added to it.
// A collecting error made here is temporary like any TErreur; an interface
// variable also holds it.
void ChainerErreur(TErreur* Erreur, TResultat*& Variable, std::string_view Contexte);
void ChainerErreur(TErreur* Erreur, IPtr<IResultat>& Variable, std::string_view Contexte);
void ChainerErreur(IResultat* Erreur, TResultat*& Variable, std::string_view Contexte);
void ChainerErreur(IResultat* Erreur, IPtr<IResultat>& Variable, std::string_view Contexte);
void ChainerErreur(TErreur* Erreur, TResultat*& Variable, std::string_view Motif,
                   std::initializer_list<TVarRec> Arguments);
void ChainerErreur(TErreur* Erreur, IPtr<IResultat>& Variable, std::string_view Motif,
                   std::initializer_list<TVarRec> Arguments);
void ChainerErreur(IResultat* Erreur, TResultat*& Variable, std::string_view Motif,
                   std::initializer_list<TVarRec> Arguments);
void ChainerErreur(IResultat* Erreur, IPtr<IResultat>& Variable, std::string_view Motif,
                   std::initializer_list<TVarRec> Arguments);

// Registers EResultat and EResultatAnnulation by name, so that a failure
// raised by the server can always be read back, and the result classes it
// may carry (TResultat, TErreur, TErreurAnnulation, TErreurChaineEnDuree).
void InitialiserModuleResultat();

}  // namespace grd
