// The client's side of its base: what the heavy client adds to the base it
// downloads from the server (TGrdNetBaseClient), the subscriber that follows
// that base's changes (TNotifiableGRD_ClientLourd) and the work session that
// allows direct changes only on a local copy (TGrdSessionDeTravailClient).
//
// The base these extend belongs to the database engine, which sits above
// the communication layer: TGrdNetBaseClient reaches the engine's base
// (its own steps before and after a read and at the release of its tables,
// its position among the open bases, its change publisher, its checks)
// through IBaseNetUtilisateur, which the engine implements; its steps run
// the client's work and call the engine's at the point the engine's
// subclass would. Everything else above (application shell, teacher data)
// goes through PortsModuleClient.h.
//
// The subscriber exists from the first read of the base at index 0 (the
// server's) to the base's destruction; it is unsubscribed before each new
// read and subscribed again after it, to the base parameter "DECONNEXION"
// (after a modification) and to the tables "SERVICE", "Classe" and "GROUPE".
//
// Threads: the main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Objet.h"
#include "platform/Types.h"

namespace grd {

struct IVerifiable;
class TKvClient;
class TPublisher;
class TGrdNetBaseClient;

// ---- What the client base needs of the engine's base

class IBaseNetUtilisateur {
 public:
  virtual ~IBaseNetUtilisateur() = default;

  // The engine's own steps, which the client's steps call.
  virtual void AvantLecture() {}
  virtual void ApresLecture() {}
  virtual void LibererXi() {}

  // The base's position among the open bases: 0 for the server's base, any
  // other for a local copy or a file.
  virtual Integer Index() { return 0; }
  virtual bool EstOuverte() { return false; }
  // The base's checks; null when it has none.
  virtual IVerifiable* Verifiable() { return nullptr; }
  // The base's change publisher (null: none), the path of the event of a
  // base parameter of that kind (4: after a modification) and the path of a
  // table's events. By default a parameter's path is its section, its name
  // when given, then the kind's number, and a table's path its name.
  virtual TPublisher* Publisher() { return nullptr; }
  virtual std::vector<std::string> CheminParametre(const std::string& Section, Integer Genre, const std::string& Nom);
  virtual std::vector<std::string> CheminTable(const std::string& Table) { return {Table}; }
  // The article of the connected user's identifier in the table of that
  // user's kind; null when there is none.
  virtual TObject* ArticleUtilisateurConnecte() { return nullptr; }
};

// ---- The subscriber

class TNotifiableGRD_ClientLourd : public TObject {
  GRD_CLASSE(TNotifiableGRD_ClientLourd, TObject)
 public:
  explicit TNotifiableGRD_ClientLourd(TGrdNetBaseClient* LaBase) : Base(LaBase) {}

  // The log-off delay changed: the application restarts (or stops) its
  // automatic log-off while the base is open.
  void SurParametreDeconnexion(TPublisher* Publieur, const std::vector<std::string>& Chemin, Integer High,
                               void* Parametres);
  // A table followed changed: after a creation, modification or deletion,
  // the connected teacher's derived data are recomputed; other events are
  // ignored.
  void SurChangementTable(TPublisher* Publieur, const std::vector<std::string>& Chemin, Integer High, void* Parametres);

  TGrdNetBaseClient* Base = nullptr;  // not owned
};

// ---- The client base

class TGrdNetBaseClient : public TObject {
  GRD_CLASSE(TGrdNetBaseClient, TObject)
 public:
  // The kind of a base-parameter event after a modification.
  static constexpr Integer GenreApresModification = 4;
  // The base parameter and the tables followed.
  static constexpr const char* ParametreDeconnexion = "DECONNEXION";
  static constexpr const char* TablesSuivies[3] = {"SERVICE", "Classe", "GROUPE"};

  // Base: the engine's base this client base extends (not owned; it
  // outlives this object).
  explicit TGrdNetBaseClient(IBaseNetUtilisateur& Base);
  // The checks of the client's copy never correct: the correction option is
  // removed from the global and partial checks.
  void AfterConstruction() override;
  // Unsubscribes and frees the subscriber.
  void BeforeDestruction() override;

  // Before a read, for the base at index 0: the subscriber unsubscribed (or
  // made, the first time); then the engine's step.
  virtual void AvantLecture();
  // After a read: the engine's step; for the base at index 0, the connected
  // user's article made the current one and the subscriber subscribed.
  virtual void ApresLecture();
  // The screens' sections reset; when the base is open, connected and in
  // normal mode, the server asked to save; then the engine's release.
  virtual void LibererXi();
  // Subscribes the subscriber's routines (Oui) or removes them.
  void Abonner(bool Oui);

  TNotifiableGRD_ClientLourd* Notifiable() const { return FNotifiable.get(); }
  IBaseNetUtilisateur& Base() const { return FBase; }
  bool Abonne() const { return FAbonne; }

 private:
  IBaseNetUtilisateur& FBase;
  Possede<TNotifiableGRD_ClientLourd> FNotifiable;
  bool FAbonne = false;
};

// ---- The work session

class TGrdSessionDeTravailClient : public TObject {
  GRD_CLASSE(TGrdSessionDeTravailClient, TObject)
 public:
  // Heritee: the base session's answer (empty: it allows). Client: the
  // connection whose mode decides (null: the network-client module's; with
  // no module either, the current base index decides).
  explicit TGrdSessionDeTravailClient(std::function<bool()> Heritee = {}, TKvClient* Client = nullptr)
      : FHeritee(std::move(Heritee)), FClient(Client) {}

  // Direct changes only on a local copy: the base session allows and the
  // client is not in normal mode.
  virtual bool ModificationAutorisee();

 private:
  std::function<bool()> FHeritee;
  TKvClient* FClient = nullptr;  // not owned
};

}  // namespace grd
