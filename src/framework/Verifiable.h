// Self-checks. Objects whose consistency can be verified (tables, fields and
// keys of the base) implement IVerifiable. A verifiable holds other
// verifiables and passes a check down its tree; each level decides, per kind
// of check, which options it accepts (correct what it finds, stop at the
// first error, trace, show a message). Checks report through the returned
// error tree, never by raising; the errors of one level are gathered under
// one collecting error. An object whose check failed switches its own
// checking off, so the same fault is not reported again and again.
//
// The self-check service (TServiceVerifiables, owned by TSingletonVerifiables)
// keeps the registered verifiables, one list per thread, and as an
// application service runs the global check while the program is idle; it is
// registered switched off, and the application switches it on when global
// checks are wanted. It announces each failed check to its subscribers with
// EvenementErreurVerification (the error as the event's object).
//
// Threads: a check runs on the calling thread, over that thread's
// registrations. Nothing is locked.
#pragma once

#include <functional>
#include <string>

#include "framework/ObjetTemporaire.h"
#include "framework/ServicesApplication.h"
#include "framework/Tracable.h"

namespace grd {

class TErreur;

// The kind of a check.
using TypeGenreVerification = Byte;
inline constexpr TypeGenreVerification OV_Globale = 0;    // the whole structure
inline constexpr TypeGenreVerification OV_Partielle = 1;  // a part

enum TypeOptionVerification : Byte {
  OV_AvecCorrection = 0,  // correct what can be corrected
  OV_ArretSurErreur = 1,  // stop at the first error
  OV_AvecTrace = 2,
  OV_AvecMessage = 3,
};
// A set of options: bit n holds option n.
using TypeOptionsVerification = Byte;

constexpr TypeOptionsVerification OptionsDe(TypeOptionVerification Option) {
  return static_cast<TypeOptionsVerification>(1u << Option);
}
// 13: correct, trace and show a message, but do not stop at the first error.
inline constexpr TypeOptionsVerification OptionsVerificationParDefaut =
    OptionsDe(OV_AvecCorrection) | OptionsDe(OV_AvecTrace) | OptionsDe(OV_AvecMessage);

// What one check asks for. Temporary: the thread's collector frees it.
class TOptionsVerification : public TObjetTemporaire {
  GRD_CLASSE(TOptionsVerification, TObjetTemporaire)
 public:
  TOptionsVerification(TypeGenreVerification LeGenre, TypeOptionsVerification LesOptions);

  TypeGenreVerification GetGenre() const { return Genre; }
  TypeOptionsVerification GetOptions() const { return Options; }
  // A checker sets it to stop the whole run.
  bool GetArreter() const { return Arreter; }
  void SetArreter(bool Valeur) { Arreter = Valeur; }

 protected:
  TypeGenreVerification Genre = OV_Globale;
  TypeOptionsVerification Options = 0;
  bool Arreter = false;
};

// Names of the kinds and options (class methods only).
class TChaineVerification : public TClasseNonInstanciable {
 public:
  // "OV_Globale", "OV_Partielle"; "Inconnu" for any other value.
  static std::string NomGenre(Integer Genre);
  // "OV_AvecCorrection" ... "OV_AvecMessage"; "Inconnu" for any other value.
  static std::string NomOption(Integer Option);
  // For example "[OV_AvecCorrection,OV_AvecTrace..OV_AvecMessage]"; "[]".
  static std::string OptionsVersTexte(TypeOptionsVerification Options);
};

struct IVerifiable : virtual IInterface {
  static constexpr TGUID IID = "{8DA79C1D-901D-4D7B-A53C-B7C615F57A0A}"_guid;
  virtual void SurErreurVerification(TOptionsVerification* OptionsVerification, TErreur* Erreur) = 0;
  virtual TypeOptionsVerification GetOptions(TypeGenreVerification Genre) = 0;
  virtual void SetOptions(TypeGenreVerification Genre, TypeOptionsVerification Options) = 0;
  virtual bool GetVerificationActive() = 0;
  virtual void SetVerificationActive(bool Valeur) = 0;
  virtual void AjouterOptions(TypeGenreVerification Genre, TypeOptionsVerification Options) = 0;
  virtual void RetirerOptions(TypeGenreVerification Genre, TypeOptionsVerification Options) = 0;
  // The collected error, or null when all is well (or nothing was checked).
  virtual TErreur* Verifier(TOptionsVerification* OptionsVerification) = 0;
};

// Its items are the child verifiables. It answers ITracable itself; the trace
// switch lives in a tracing companion created on first use.
class TCustomVerifiable : public TListeObjetsInterfacable,
                          public virtual IVerifiable,
                          public virtual ITracable {
  GRD_CLASSE(TCustomVerifiable, TListeObjetsInterfacable)
 public:
  using TSurChangementActivation = std::function<void(IVerifiable* Verifiable)>;

  explicit TCustomVerifiable(bool PossedeObjets = true, IInterface* Conteneur = nullptr);
  ~TCustomVerifiable() override;

  HResult QueryInterface(const TGUID& IID, void** Obj) override;

  // Here: checking is switched off, so a failing object is not checked again.
  void SurErreurVerification(TOptionsVerification* OptionsVerification, TErreur* Erreur) override;
  // The set of a kind (the kind taken modulo 128).
  TypeOptionsVerification GetOptions(TypeGenreVerification Genre) override;
  void SetOptions(TypeGenreVerification Genre, TypeOptionsVerification Valeur) override;
  bool GetVerificationActive() override { return VerificationActive; }
  // When the value changes: stores it, then SurChangementActivation.
  void SetVerificationActive(bool Valeur) override;
  // Here and in every child, recursively.
  void AjouterOptions(TypeGenreVerification Genre, TypeOptionsVerification Valeur) override;
  void RetirerOptions(TypeGenreVerification Genre, TypeOptionsVerification Valeur) override;
  // Checks the children with the options this object accepts; see the .cpp.
  TErreur* Verifier(TOptionsVerification* O) override;

  // ITracable: the attribute "VerificationActive", then "Options [<kind>]"
  // for each named kind, then the children, in a "classe" element; nothing
  // when tracing is off.
  bool GetTraceActive() override;
  void SetTraceActive(bool Valeur) override;
  std::string TracerProprietes(TCustomTraceur* Traceur) override;
  std::string TracerContenu(Integer Option, TCustomTraceur* Traceur) override;
  std::string Tracer(Integer Option, TCustomTraceur* Traceur) override;
  std::string TexteComplementaire() override;
  // The trace with the default tracer.
  virtual std::string Trace();

  TSurChangementActivation SurChangementActivation;

 protected:
  // The child at Index as a verifiable, or null when it is not one.
  IPtr<IVerifiable> Enfant(Integer Index) const;

  static constexpr Integer NombreGenres = 128;
  TypeOptionsVerification OptionsParGenre[NombreGenres] = {};  // all set by the constructor
  bool VerificationActive = true;

 private:
  TCustomTracable& Tracable();
  // Contained in this verifiable, so a plain pointer (a counted one would
  // count on the verifiable itself). Freed with it.
  TCustomTracable* FTracable = nullptr;
};

// A failed check: the error is the event's object, the service its sender.
TypeEventId EvenementErreurVerification();

// The self-check service. Its list keeps only interfaces that answer
// IVerifiable. Its own options (per kind) live in an inner verifiable; its
// checking is on exactly when the service is.
class TServiceVerifiables : public TServiceInterfaces, public virtual IVerifiable {
  GRD_CLASSE(TServiceVerifiables, TServiceInterfaces)
  GRD_INTERFACES(TServiceInterfaces, IVerifiable)
 public:
  TServiceVerifiables(std::string Nom, TStockageDonnees* Stockage);
  ~TServiceVerifiables() override;

  // Anything that does not answer IVerifiable is refused (false).
  bool Ajouter(IInterface* Element) override;
  bool Retirer(IInterface* Element) override;
  bool Inscrire(IVerifiable* Verifiable) { return Ajouter(Verifiable); }
  bool Desinscrire(IVerifiable* Verifiable) { return Retirer(Verifiable); }

  // Announces the error to the subscribers (EvenementErreurVerification).
  void SurErreurVerification(TOptionsVerification* OptionsVerification, TErreur* Erreur) override;
  // The service's own sets.
  TypeOptionsVerification GetOptions(TypeGenreVerification Genre) override;
  void SetOptions(TypeGenreVerification Genre, TypeOptionsVerification Valeur) override;
  bool GetVerificationActive() override { return GetActif(); }
  void SetVerificationActive(bool Valeur) override { SetActif(Valeur); }
  // To every registered verifiable; the service's own sets are unchanged.
  void AjouterOptions(TypeGenreVerification Genre, TypeOptionsVerification Valeur) override;
  void RetirerOptions(TypeGenreVerification Genre, TypeOptionsVerification Valeur) override;
  // Nothing when O is absent or the service is off. Otherwise every
  // registered verifiable is checked with the options the service accepts
  // (no stop on error), the errors gathered under one.
  TErreur* Verifier(TOptionsVerification* O) override;

  TypeGenreVerification GetGenreGlobal() const { return GenreGlobal; }

 protected:
  // The global check with the service's own options; announces nothing
  // itself (a failed check is announced by SurErreurVerification).
  TObjetInterfacable* Traiter() override;

  TypeGenreVerification GenreGlobal = OV_Globale;

 private:
  TCustomVerifiable& Interne();
  TCustomVerifiable* FInterne = nullptr;  // owned, created on first use
};

// The service's per-thread lists. Each thread keeps its list in a
// thread-local cache, bypassed for good once any such storage begins its
// destruction (a cached list may then be gone).
class TStockageVerifiablesParThread : public TStockageInterfacesParThread {
  GRD_CLASSE(TStockageVerifiablesParThread, TStockageInterfacesParThread)
 public:
  TObject* Donnee() override;
  void BeforeDestruction() override;
};

// Owns the one self-check service, named "TSingletonVerifiables", created on
// first use and registered with the application services (group 0, order 0,
// switched off); its class finalisation unregisters and frees it.
class TSingletonVerifiables : public TSingletonServiceInterfaces<TSingletonVerifiables> {
 public:
  static TClass ClasseStatique();
  static void Service(bool Creer, IPtr<IServiceKorvel>& Resultat);
  static IPtr<IVerifiable> Service(bool Creer);
  // The service's own set of a kind, and its replacement (both create the
  // service).
  static TypeOptionsVerification Options(TypeGenreVerification Genre);
  static void DefinirOptions(TypeGenreVerification Genre, TypeOptionsVerification Valeur);
  // Registration of a verifiable (creates the service) and its withdrawal.
  static bool Inscrire(IVerifiable* Verifiable) { return Ajouter(Verifiable); }
  static bool Desinscrire(IVerifiable* Verifiable) { return Retirer(Verifiable); }
  static void Finaliser();
};

// Registers TServiceVerifiables by name and allocates the error event's
// identifier.
void InitialiserModuleVerifiable();

}  // namespace grd
