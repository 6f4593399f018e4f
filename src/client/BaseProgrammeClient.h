// The program's base as the client opens it: the program's base whose
// steps before and after a read and at the release of its tables run the
// client base's work (net's TGrdNetBaseClient: its subscriber of the
// log-off parameter and of the followed tables, the connected user's
// article, the server asked to save), with the client's work session (direct
// changes only on a local copy) and the program's controller.
//
// TGrdNetBaseClient reaches this base through IBaseNetUtilisateur, which
// this class answers; the registry of open bases makes these bases once
// TInstanciateurNetBaseClient is its factory.
//
// Threads: the GUI thread.
#pragma once

#include <functional>
#include <memory>

#include "engine/SessionTravail.h"
#include "engine/programme/ProgrammeBase.h"
#include "net/BaseClient.h"

namespace grd {

// The client's work session: the program's session whose answer is the
// client's rule (allowed only when the program's session allows and the
// client is not in normal mode).
class TSessionDeTravailBaseClient : public TGrdSessionDeTravail {
  GRD_CLASSE(TSessionDeTravailBaseClient, TGrdSessionDeTravail)
 public:
  using TGrdSessionDeTravail::TGrdSessionDeTravail;
  bool ModificationAutorisee() override;
};

// The user information of the client's bases (the user's display settings,
// owned by the screens): the defaults when a base has none, and the stream
// read and written whole. Each left empty does nothing.
struct TCrochetsInfosUtilisateurClient {
  std::function<void()> Defauts;
  std::function<void(TStream& Flux)> Lire;
  // False when the stream could not be written (nothing is then written).
  std::function<bool(TStream& Flux)> Ecrire;
};
TCrochetsInfosUtilisateurClient& CrochetsInfosUtilisateurClient();

class TBaseProgrammeClient : public TGrdCustomNetBase {
  GRD_CLASSE(TBaseProgrammeClient, TGrdCustomNetBase)
 public:
  explicit TBaseProgrammeClient(Integer IndexBase);
  ~TBaseProgrammeClient() override;
  // The inherited construction, then the client base (whose construction
  // takes the correction option off this base's checks).
  void AfterConstruction() override;
  // The client base first (its subscriber leaves), then the inherited.
  void BeforeDestruction() override;

  // The client base's release (the screens' sections reset, the server
  // asked to save when connected in normal mode), which ends with the
  // inherited one.
  void LibererXi() override;

  TGrdNetBaseClient& Client() { return *FClient; }
  // What the client base reads of this base.
  IBaseNetUtilisateur& Utilisateur();

 protected:
  // The client base's steps, which call back the inherited ones.
  IPtr<IResultat> AvantLecture() override;
  IPtr<IResultat> ApresLecture() override;
  // The user information through TCrochetsInfosUtilisateurClient.
  IPtr<IResultat> AbsenceInfosUtilisateur() override;
  IPtr<IResultat> LireInfosUtilisateurFormatter(IFormatter& Formatter) override;
  IPtr<IResultat> EcrireInfosUtilisateurFormatter(IFormatter& Formatter) override;

 private:
  class TUtilisateur;
  std::unique_ptr<TUtilisateur> FUtilisateur;
  Possede<TGrdNetBaseClient> FClient;
  // The inherited step's answer, kept while the client's step runs.
  IPtr<IResultat> FResultatEtape;
};

// The registry's factory of the client: every base opened is a client base.
class TInstanciateurNetBaseClient : public TCustomInstanciateurNetBase {
  GRD_CLASSE(TInstanciateurNetBaseClient, TCustomInstanciateurNetBase)
 public:
  TObject* CreerBase(Integer IndexBase) override;
};

}  // namespace grd
