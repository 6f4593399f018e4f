// What the communication layer reads of the open bases, answered from the
// engine's registry of open bases: the base the serialisers of article
// numbers convert against (the server's, at index 0), the current base as
// the network layer's IBaseMoteur, and the current base's part of the
// client module (IBaseClient: its first service registry, the raw
// modification commands handed to its tables, its release and exclusive
// flag).
//
// Threads: the GUI thread.
#pragma once

#include "net/PortsModuleClient.h"
#include "platform/Types.h"
#include "values/PortsMoteur.h"

namespace grd {

// The base at a fixed index of the registry, or the current one (Index
// negative), as IBaseMoteur. Only answered while such a base is open.
class TBaseMoteurDIndex : public IBaseMoteur {
 public:
  explicit TBaseMoteurDIndex(Integer LIndex) : Index(LIndex) {}
  ITableMoteur* TableParNom(std::string_view Nom) override;
  // This adapter when the registry holds a base at its index; else null.
  IBaseMoteur* SiPresente();

 private:
  Integer IndexEffectif() const;
  Integer Index;
};

// The current base's part of the client module.
//
// The whole base travels (stream 0, from the server at login, back to it at
// the end of exclusive mode) through a binary formatter with sizes in UTF-8:
// the base's file name, then every data item of the base as the base writes
// itself into a formatter.
class TBaseClientCourante : public IBaseClient {
 public:
  // Reads the current base (made at the current index when none is there)
  // from Flux. False on any failure, the failure traced, with
  // VersionIllisible when the version the stream carries is not the
  // program's (first three numbers: a base of another build of the same
  // version is read, as the connection lets such a server in); a base of
  // another version read without error is refused all the same. The
  // progression is not followed.
  bool LireBaseDepuisFlux(TStream& Flux, bool& VersionIllisible, IProgression* Progression) override;
  // Writes the open current base into Flux the same way. False without an
  // open current base, or when the base answered an error or raised (traced,
  // not raised): what was written so far is not a whole base.
  bool EcrireBaseDansFlux(TStream& Flux, IProgression* Progression) override;
  // The user's information part of the open current base, read from or
  // written into Flux; nothing without an open current base; a failure is
  // traced, the base keeping what it had.
  void LireInfosUtilisateurDansStream(TStream& Flux, IProgression* Progression) override;
  bool EcrireInfosUtilisateurDansStream(TStream& Flux) override;
  TListeProxiesServicesInvocables* RegistreServices() override;
  // Statut: the table's status; false when the base has no table of that
  // number (or no base is open).
  bool ChargerCommande(Cardinal Table, const Byte* Commande, Integer& Statut) override;
  void LibererXi() override;
  void DefinirModeExclusifBase(bool ModeExclusif) override;
};

// The adapters set by InitialiserModuleClient.
TBaseMoteurDIndex& BaseMoteurServeur();
TBaseMoteurDIndex& BaseMoteurCourante();
TBaseClientCourante& BaseClientCourante();

}  // namespace grd
