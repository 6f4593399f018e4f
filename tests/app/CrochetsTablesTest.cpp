// The structure tables' hooks answer "set" once a layer above sets them and
// "default" again once it puts the default back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "AideApplication.h"
#include "platform/RegistreCrochets.h"
#include "tables/structure/AnnulationCours.h"
#include "tables/structure/Filiere.h"
#include "tables/structure/Lieu.h"
#include "tables/structure/OperationsClassesLiees.h"

namespace grd {
namespace {

bool EstDefini(const std::string& Nom) {
  const auto Etats = EtatsCrochets();
  auto It = std::find_if(Etats.begin(), Etats.end(), [&](const TEtatCrochet& E) { return E.Nom == Nom; });
  EXPECT_NE(It, Etats.end()) << Nom;
  return It != Etats.end() && It->Defini;
}

class VoisinsLieuEssai final : public IVoisinsLieu {
 public:
  std::string CodeDepartement(Cardinal) override { return "29"; }
  std::string LibelleDepartement(Cardinal) override { return "Finistère"; }
  std::string LibellePays(Cardinal) override { return "France"; }
  bool EstUtilise(Cardinal) override { return false; }
};

TEST(CrochetsTables, DefiniPuisRemisParDefaut) {
  aide_application::Demarrer();
  // The users' start-up sets its own member of the class operations' ports:
  // the case below starts from none set and puts the program's back after.
  const TPortsOperationsClasses PortsProgramme = PortsOperationsClasses();
  DefinirPortsOperationsClasses({});
  VoisinsLieuEssai Voisins;
  struct TCas {
    const char* Nom;
    std::function<void()> Poser;
    std::function<void()> Retirer;
  };
  const TCas Cas[] = {
      // A record of ports: one member is enough.
      {"PortsAnnulationsCours", [] { DefinirPortsAnnulationsCours({.ModifierDomaine = {}, .Supprimer = [](Cardinal) { return true; }}); },
       [] { DefinirPortsAnnulationsCours({}); }},
      // An object standing for the neighbours.
      {"VoisinsLieu", [&] { DefinirVoisinsLieu(&Voisins); }, [] { DefinirVoisinsLieu(nullptr); }},
      // One function.
      {"ReferenceMEFEleves", [] { DefinirReferenceMEFEleves([](Cardinal) { return true; }); },
       [] { DefinirReferenceMEFEleves(nullptr); }},
      // A record whose empty members the defaults fill.
      {"PortsOperationsClasses",
       [] {
         TPortsOperationsClasses P;
         P.ClasseAServices = [](Cardinal) { return true; };
         DefinirPortsOperationsClasses(P);
       },
       [] { DefinirPortsOperationsClasses({}); }},
  };
  for (const TCas& C : Cas) {
    EXPECT_FALSE(EstDefini(C.Nom)) << C.Nom;
    C.Poser();
    EXPECT_TRUE(EstDefini(C.Nom)) << C.Nom;
    C.Retirer();
    EXPECT_FALSE(EstDefini(C.Nom)) << C.Nom;
  }
  DefinirPortsOperationsClasses(PortsProgramme);
}

}  // namespace
}  // namespace grd
