// The registry of the libraries' resource strings: a block whose range meets
// another's is refused.
#include "values/ChaineRessource.h"

#include <gtest/gtest.h>

#include <array>

namespace grd {
namespace {

TEST(ChaineRessource, UnBlocQuiChevaucheUnAutreEstRefuse) {
  const std::size_t Avant = ChainesRessources().size();
  // Blocks declared by hand, as a library would, at bases that meet the
  // values library's range (65535 down to 64536).
  static constexpr std::array<TChaineRessource, 2> MemeBase{
      TChaineRessource{65535, HInstance, "Essai_RS_Un", "un"}, TChaineRessource{65534, HInstance, "Essai_RS_Deux", "deux"}};
  static constexpr std::array<TChaineRessource, 1> Dedans{TChaineRessource{65000, HInstance, "Essai_RS_Dedans", "d"}};
  // Its one string is no identifier of the values library's strings, but
  // the range below it reaches theirs.
  static constexpr std::array<TChaineRessource, 1> PortionBasse{
      TChaineRessource{64600, HInstance, "Essai_RS_Bas", "b"}};
  for (std::span<const TChaineRessource> Bloc :
       {std::span<const TChaineRessource>(MemeBase), std::span<const TChaineRessource>(Dedans),
        std::span<const TChaineRessource>(PortionBasse)}) {
    SCOPED_TRACE(std::string(Bloc.front().Nom));
    try {
      EnregistrerChainesRessources(Bloc);
      ADD_FAILURE() << "bloc accepté";
    } catch (const ERangeError& e) {
      EXPECT_EQ(e.Message, "Les chaînes de ressources de " + std::string(Bloc.front().Nom) + " (identifiants " +
                               std::to_string(Bloc.front().Identifiant - 999) + " à " +
                               std::to_string(Bloc.front().Identifiant) +
                               ") chevauchent celles de Traduction_RS_InstallationIncorrecte (identifiants 64536 à "
                               "65535)");
    }
    const TChaineRessource* Trouvee = ChaineRessourceParIdentifiant(Bloc.front().Identifiant);
    EXPECT_TRUE(!Trouvee || Trouvee->Nom != Bloc.front().Nom);
  }
  EXPECT_EQ(ChainesRessources().size(), Avant);
  // The values library's own block, registered again, is simply kept.
  EnregistrerChainesRessources(ChainesRessourcesValeurs());
  EXPECT_EQ(ChainesRessources().size(), Avant);
}

}  // namespace
}  // namespace grd
