// The loopback test server's own copy of the base, so that it plays the
// server's part in changes travelling between clients: it serves the base
// download from its copy (stream 0: the base's file name, then the base,
// through the binary formatter with sizes, as of the moment it is asked),
// publishes a business service that changes its copy, and sends every
// command its copy journals to the logged-in clients, which apply it to
// theirs. A modification order a client sends (a command its own base
// journalled) is applied to the copy and sent on to the other clients, not
// back to the one it came from.
//
// The copy is the engine's program base opened from a file (its journal
// receives the changes), kept outside the registry of open bases: the
// clients of the same process keep theirs there. It lives at its own base
// index (IndexBaseServeur), whose per-index tables no client of the tests
// uses, and writes although that index is not 0: it is the server's.
//
// A tool, not part of the product.
//
// Threads: the thread of the server's loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ServeurTest.h"
#include "net/DeclarationServices.h"
#include "platform/Objet.h"
#include "framework/Resultat.h"

namespace grd {

class TGrdCustomNetBase;
class TServiceElevesServeurTest;
struct ICommandeModification;

// The business service of the server's copy over its students:
//  - RenommerEleve: the surname of student ANumeroEleve becomes ANom;
//  - RenommerEleves: the same for two students in one transaction: when the
//    second is not there, the first one's change is rolled back too and the
//    error "Elève %d inexistant" answered.
#define GRD_METHODES_IServiceElevesServeurTest(M, P)                                         \
  M(0, IPtr<IResultat>, RenommerEleve, (P(val, Cardinal, ANumeroEleve), P(const, std::string, ANom))) \
  M(1, IPtr<IResultat>, RenommerEleves,                                                      \
    (P(val, Cardinal, ANumero1), P(val, Cardinal, ANumero2), P(const, std::string, ANom)))
GRD_INTERFACE_SERVICE(IServiceElevesServeurTest, ElevesServeurTest, "{5E0C7A3B-91D2-4C6F-8A47-2B3D9E61F0C8}")

class TBaseServeurTest {
 public:
  static constexpr Integer IndexBaseServeur = 3;

  // Opens NomFichier (a copy the server may change: its journal grows) and
  // plugs itself into Serveur: the stream provider, the order hook and the
  // published service. Raises when the file cannot be opened.
  TBaseServeurTest(TServeurTest& Serveur, const std::string& NomFichier);
  ~TBaseServeurTest();
  TBaseServeurTest(const TBaseServeurTest&) = delete;
  TBaseServeurTest& operator=(const TBaseServeurTest&) = delete;

  TGrdCustomNetBase& Base() { return *FBase; }
  // A new student of the copy (journalled and sent as any change); its
  // number.
  Cardinal AjouterEleve(const std::string& Nom, const std::string& Prenom);
  // The surname of a student of the copy; empty when there is none.
  std::string NomEleve(Cardinal Numero);
  // The base written as stream 0 carries it.
  std::string FluxBase();
  // The commands journalled by the copy, sent to the clients, in order
  // (each as its data item's name).
  const std::vector<std::string>& CommandesEnvoyees() const { return FCommandesEnvoyees; }
  // The modification orders received from clients and applied.
  std::size_t OrdresAppliques() const { return FOrdresAppliques; }

 private:
  // Sends a journalled command to the logged-in clients (not to the one
  // whose order is being applied).
  void Diffuser(ICommandeModification* Commande);
  bool TraiterOrdre(Cardinal Connexion, TOrdreReseau& Ordre);

  TServeurTest& FServeur;
  Possede<TGrdCustomNetBase> FBase;
  std::vector<std::string> FCommandesEnvoyees;
  std::size_t FOrdresAppliques = 0;
  Cardinal FOrigine = 0;  // the connection whose order is being applied
  TServiceElevesServeurTest* FService = nullptr;  // held by its proxy in the published registry
};

// The same service in process, for a base opened from a file with no
// server: registered in Registre (the base's own registry of services, where
// the clients look it up) and changing Base itself, whose journal, network
// notifier and change hub then take the change.
void EnregistrerServiceElevesLocal(TListeProxiesServicesInvocables& Registre, TGrdCustomNetBase& Base);

// Registers the description of IServiceElevesServeurTest and the classes of
// the server's orders (both ends need them). Safe to call more than once.
void InitialiserBaseServeurTest();

}  // namespace grd
