// The client's wiring of the database engine to the communication layer.
//
// The engine and the communication layer each leave hooks for the other
// (the base's network notifier and service registries, the registry of a
// base's services the invocations look in); this library, above both, sets
// them to the real adapters at start-up so that the program never runs on
// their inert defaults.
//
// Threads: called at start-up, before other threads run.
#pragma once

namespace grd {

// Sets the engine's network-notifier, service-registry and change-hub
// factories and its connection-availability hook, and the communication
// layer's providers (a base's service registry, the current base and the
// serialisers' base as IBaseMoteur, the current base of the client module)
// to the client's adapters, makes the registry of open bases make client
// bases (TInstanciateurNetBaseClient), and registers the client's order
// classes. Idempotent.
void InitialiserModuleClient();
// The connection-availability hook: the busy mark of the client module's
// data connection (nothing without a module or a connection).
void IndisponibiliteConnexionClient(bool Debut);
// Puts the inert defaults back (tests).
void FinaliserModuleClient();

}  // namespace grd
