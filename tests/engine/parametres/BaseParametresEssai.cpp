#include "BaseParametresEssai.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "DossierSource.h"
#include "engine/parametres/ParametresLibelleHeure.h"
#include "engine/parametres/ParametresPropriete.h"
#include "engine/parametres/ParametresTemps.h"
#include "engine/parametres/ParametresTmx.h"

namespace grd::essai_parametres {

void DefautsAu15Octobre2010(TNetBase& Base) {
  ValeursParDefautParametres(Base);
  // 15 October 2010.
  SectionParametresDe<TParametresTemps>(Base, CodeTemps)->ValeursParDefautAu(40466);
  SectionParametresDe<TParametresTmx>(Base, CodeTmx)->ValeursParDefaut();
  SectionParametresDe<TParametresLibelleHeure>(Base, CodeLibelleHeure)->ValeursParDefaut();
  // The random code drawn, fixed for the fixtures (as a read would: the
  // session is not marked).
  const bool EnLecture = Base.EstDansEtatConst(ebEnLecture);
  Base.AjouterEtat(ebEnLecture);
  SectionParametresDe<TParametresPropriete>(Base, CodePropriete)->ModifierCodeAleatoireBase(4242);
  if (!EnLecture) Base.RetirerEtat(ebEnLecture);
}

std::string SansMotsDePasse(std::string Octets) {
  const std::string Code("\x03\x00\x00\x00MON", 7);
  const std::size_t Debut = Octets.rfind(Code);
  if (Debut == std::string::npos || Debut + 7 + 1 + 104 > Octets.size()) return Octets;
  const std::size_t Mot1 = Debut + 7 + 1;
  Octets.replace(Mot1, 28, std::string(28, '\0'));
  Octets.replace(Mot1 + 28 + 24, 28, std::string(28, '\0'));
  return Octets;
}

std::string BlocEcrit(TNetBase& Base) {
  TFluxEssai F;
  EcrireParametresBase(*F, Base);
  return F.Octets();
}

void LireBloc(TNetBase& Base, const std::string& Octets) {
  TFluxEssai F(Octets);
  Base.AjouterEtat(ebEnLecture);
  try {
    LireParametresBase(*F, Base);
  } catch (...) {
    Base.RetirerEtat(ebEnLecture);
    throw;
  }
  Base.RetirerEtat(ebEnLecture);
}

std::string Fixture(const std::string& Nom) {
  const auto Chemin =
      std::filesystem::path(aide_tests::DossierSource()) / "tests/engine/parametres/fixtures" / (Nom + ".bin");
  std::ifstream E(Chemin, std::ios::binary);
  std::string Octets((std::istreambuf_iterator<char>(E)), std::istreambuf_iterator<char>());
  if (Octets.empty()) throw std::runtime_error("fixture absente : " + Nom);
  return Octets;
}

}  // namespace grd::essai_parametres
