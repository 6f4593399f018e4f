// Two small companions of a base (its controller file is in ControleBase.h):
// - the work session, which records that the base has changed since it was
//   last written and tells its subscribers when that starts and ends;
// - the handler of lock results, which turns a failed opening of the base
//   files into a message ("in use", "read-only", "no right to write") and an
//   EExceptionVerrouillageFichier.
//
// The base (NetBase.h) sees its session as an ISessionBase and its handler as
// an IGestionnaireVerrouillageBase; FabriqueSessionTravail and
// TAdaptateurVerrouillageBase bridge the classes here to those.
//
// Threads: all of it runs on the GUI thread; the hooks are set at start-up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/NetBase.h"
#include "framework/Evenements.h"
#include "framework/ModeOuvertureFichier.h"
#include "framework/ObjetInterfacable.h"

namespace grd {

// ---- Work session

// The event of a session starting or ending (allocated at the unit's
// initialisation; 0 before).
TypeEventId EvtSessionDeTravail();

struct ISessionDeTravail : virtual IInterface {
  static constexpr TGUID IID = "{ABDCEADC-0EEF-4706-AD17-CE837023DE36}"_guid;
  virtual void DefinirBase(TNetBase* Base) = 0;
  virtual void Terminer() = 0;
  virtual void Debuter() = 0;
  virtual bool EstActive() = 0;
};

// A session that never activates (modifications are not followed). Its
// subscription interface is handed to its subscriber list.
class TNetSessionDeTravail : public TObjetInterfacable, public virtual ISessionDeTravail, public virtual IAbonnable {
  GRD_CLASSE(TNetSessionDeTravail, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, ISessionDeTravail, IAbonnable)
 public:
  // Proprietaire: the base it follows (may be null). Its owner frees it.
  explicit TNetSessionDeTravail(TNetBase* Proprietaire);
  ~TNetSessionDeTravail() override;

  // False here: the session never starts.
  virtual bool ModificationAutorisee() { return false; }

  void DefinirBase(TNetBase* LaBase) override { Base = LaBase; }
  // When active: inactive, and EvtSessionDeTravail is notified with the
  // session as sender.
  void Terminer() override;
  // When inactive and modifications are followed: active, and the same
  // notification.
  void Debuter() override;
  bool EstActive() override { return Active; }

  void Abonner(TObject* Abonne, const std::vector<TypeEventId>& Evenements) override;
  void Desabonner(TObject* Abonne) override;
  void Notifier(TypeEventId EventId, TObjetInterfacable* Info) override;

  TNetBase* GetBase() const { return Base; }

 private:
  TObjetAbonnant& ListeAbonnes();

  TObjetAbonnant* Abonnes = nullptr;  // owned, made on first use
  TNetBase* Base = nullptr;           // weak
  bool Active = false;
};

// The program's session: every change of an article starts it.
class TGrdSessionDeTravail : public TNetSessionDeTravail {
  GRD_CLASSE(TGrdSessionDeTravail, TNetSessionDeTravail)
 public:
  using TNetSessionDeTravail::TNetSessionDeTravail;
  bool ModificationAutorisee() override { return true; }
};

// The session class T as the base's session factory: the base owns the
// session through it.
template <class T>
TFabriqueSessionBase FabriqueSessionTravail();

// The bridge between a session and the base: Active/Debuter/BaseEcrite are
// EstActive/Debuter/Terminer.
class TPorteurSessionTravail : public ISessionBase {
 public:
  explicit TPorteurSessionTravail(TNetSessionDeTravail* LaSession) : FSession(LaSession) {}
  bool Active() override { return FSession->EstActive(); }
  void Debuter() override { FSession->Debuter(); }
  void BaseEcrite() override { FSession->Terminer(); }
  TNetSessionDeTravail& Session() { return *FSession; }

 private:
  Possede<TNetSessionDeTravail> FSession;
};

template <class T>
TFabriqueSessionBase FabriqueSessionTravail() {
  return [](TNetBase& Base) -> std::unique_ptr<ISessionBase> {
    return std::make_unique<TPorteurSessionTravail>(Creer<T>(&Base));
  };
}

// ---- Lock results

// What the handler needs of the base whose files could not be locked.
struct TBaseVerrouillee {
  IPortBase* Base = nullptr;
  // The full names of the base's files, the controller first.
  std::vector<std::string> Fichiers;
};
// The description of a base (its states, index and files).
TBaseVerrouillee DecrireBaseVerrouillee(TNetBase& Base);

struct IGestionResultatVerrouillageFichier : virtual IInterface {
  static constexpr TGUID IID = "{07A57DA9-114D-4937-9740-AE1461CDF69C}"_guid;
  // Mode failed for the files FichiersEnEchec (full names); ModeSuivant is
  // GOF_Aucun when no other mode will be tried. May raise.
  virtual void EchecVerrouillage(const TBaseVerrouillee& Base, TypeModeOuvertureFichier Mode,
                                 const std::vector<std::string>& FichiersEnEchec,
                                 TypeModeOuvertureFichier ModeSuivant) = 0;
  virtual void ModeObtenu(const TBaseVerrouillee& Base, TypeModeOuvertureFichier Mode) = 0;
};

// Shows a lock message in the message window. The controls layer sets it at
// start-up; until then nothing is shown.
using TAfficheurMessageVerrouillage = std::function<void(const std::string& Message)>;
void DefinirAfficheurMessageVerrouillage(TAfficheurMessageVerrouillage Hook);

// Freed at its last release.
class TGestionnaireResultatVerrouillageFichier : public TObjetInterfacable,
                                                 public virtual IGestionResultatVerrouillageFichier {
  GRD_CLASSE(TGestionnaireResultatVerrouillageFichier, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IGestionResultatVerrouillageFichier)
 public:
  TGestionnaireResultatVerrouillageFichier() : TObjetInterfacable(nullptr, true) {}

  void EchecVerrouillage(const TBaseVerrouillee& Base, TypeModeOuvertureFichier Mode,
                         const std::vector<std::string>& FichiersEnEchec,
                         TypeModeOuvertureFichier ModeSuivant) override = 0;
  // Does nothing here.
  void ModeObtenu(const TBaseVerrouillee& Base, TypeModeOuvertureFichier Mode) override;

  // The number of listed files that exist with no right to write them.
  static Integer NombreFichiersLectureSeule(const std::vector<std::string>& Fichiers);
  // The message of a failed lock ("la base %s est en cours d'utilisation."
  // ...); empty when there is none.
  static std::string MessageVerrouillage(const TBaseVerrouillee& Base,
                                         const std::vector<std::string>& FichiersEnEchec);
  // Always raises EExceptionVerrouillageFichier, carrying an error with the
  // message when there is one; with AvecMessage (and not SansMessage) the
  // message is shown first, base 0 being current meanwhile.
  [[noreturn]] void SignalerVerrouillage(const TBaseVerrouillee& Base,
                                         const std::vector<std::string>& FichiersEnEchec, bool AvecMessage);

  bool SansMessage = false;
};

// The handler of the teacher-side bases.
class TGestionnaireResultatVerrouillageFichierCarnelis : public TGestionnaireResultatVerrouillageFichier {
  GRD_CLASSE(TGestionnaireResultatVerrouillageFichierCarnelis, TGestionnaireResultatVerrouillageFichier)
 public:
  void EchecVerrouillage(const TBaseVerrouillee& Base, TypeModeOuvertureFichier Mode,
                         const std::vector<std::string>& FichiersEnEchec,
                         TypeModeOuvertureFichier ModeSuivant) override;
};

// The handler as the base sees it: each report is handed on with the
// base's description and the full names of the failed files.
class TAdaptateurVerrouillageBase : public IGestionnaireVerrouillageBase {
 public:
  TAdaptateurVerrouillageBase(TNetBase& LaBase, IGestionResultatVerrouillageFichier* LeGestionnaire)
      : Base(LaBase), Gestionnaire(LeGestionnaire) {}
  void ModeObtenu(TypeModeOuvertureFichier Mode) override;
  void ModeRefuse(TypeModeOuvertureFichier Mode, const std::vector<IFichierBase*>& Echecs,
                  TypeModeOuvertureFichier Suivant) override;

 private:
  TNetBase& Base;
  IPtr<IGestionResultatVerrouillageFichier> Gestionnaire;
};

// Allocates the event identifier of the session.
void InitialiserModuleSessionTravail();

// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsSessionTravail();

}  // namespace grd
