// The creation of a base's services: one object of each implementation
// this program has, for a registry of the base, in the catalogue's creation
// order; each declares its proxy and registers itself (a GUID already
// registered keeps its first service). An interface without implementation
// is simply absent from the registry: its getter raises "Service non
// recensé %s".
//
// The program's base runs it from its constructor through the engine's
// hook, which InitialiserModuleServicesImpl sets.
//
// Threads: the thread of the base.
#pragma once

#include <string_view>

#include "platform/Objet.h"

namespace grd {

class TNetBase;
class TListeProxiesServicesInvocables;

// Creates the service of class Classe for Base in Registre.
using TFabriqueService = void (*)(TNetBase* Base, TListeProxiesServicesInvocables* Registre);
// Factories by implementing class (the classes the catalogue names).
void EnregistrerImplementationService(std::string_view Classe, TFabriqueService Fabrique);

void CreerServicesBase(TNetBase* Base, TListeProxiesServicesInvocables& Registre);

// Registers the implementations of this library and sets the program
// base's creation hook.
void InitialiserModuleServicesImpl();

}  // namespace grd
