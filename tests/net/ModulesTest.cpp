// After start-up every serialisable class of the libraries this program
// links must be known by its name.
#include "net/Modules.h"

#include <gtest/gtest.h>

#include "AideModules.h"
#include "net/ChainesReseau.h"
#include "values/HooksTraduction.h"

namespace grd {
namespace {

TEST(Modules, ToutesLesClassesSerialisablesSontConnuesParLeurNom) {
  InitialiserModules();
  InitialiserModules();  // a second call changes nothing
  bool SourcesTrouvees = false;
  auto Manquantes =
      aide_modules::ClassesNonEnregistrees({"platform", "framework", "values", "net"}, SourcesTrouvees);
  ASSERT_TRUE(SourcesTrouvees);
  EXPECT_TRUE(Manquantes.empty()) << "non enregistrées : " << ::testing::PrintToString(Manquantes);
}

// The layer's strings are its own block, registered at start-up: known by
// identifier and shown like the values library's, which does not list them.
TEST(Modules, ChainesDuReseauEnregistreesParLeReseau) {
  InitialiserModules();
  for (const TChaineRessource& c : ChainesRessourcesValeurs())
    EXPECT_EQ(c.Nom.find("Proxy"), std::string_view::npos) << c.Nom;
  const TChaineRessource& c = ProxyServiceInvocable_RS_ServiceNonRecense;
  EXPECT_EQ(c.Identifiant, IdentifiantRessourceMaximal - TailleBlocChainesRessources);
  const TChaineRessource* Trouvee = ChaineRessourceParIdentifiant(c.Identifiant);
  ASSERT_NE(Trouvee, nullptr);
  EXPECT_EQ(Trouvee->Nom, "ProxyServiceInvocable_RS_ServiceNonRecense");
  EXPECT_EQ(ChaineRessourceParIdentifiant(ProxyAutoServiceInvocable_RS_IndiceMethodeInvalide.Identifiant)->Nom,
            "ProxyAutoServiceInvocable_RS_IndiceMethodeInvalide");
  EXPECT_EQ(FormaterChaineRessource(c, {"X"}), "Service non recensé X");
  std::size_t Fois = 0;
  for (const TChaineRessource& t : ChainesRessources()) Fois += t.Nom == c.Nom;
  EXPECT_EQ(Fois, 1u);  // registered once, whatever the number of start-ups
}

}  // namespace
}  // namespace grd
