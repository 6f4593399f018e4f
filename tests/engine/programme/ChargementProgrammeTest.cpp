// The program's base loads a file through its own check of the readers
// (no check given by the caller): the single-file format is accepted, a
// file of no known format is not.
#include <gtest/gtest.h>

#include "EssaiProgramme.h"

namespace grd {
namespace {

using essai_programme::DossierEssai;
using essai_programme::EcrireOctets;

class ChargementProgramme : public DossierEssai {};

TEST_F(ChargementProgramme, LeVerdictDuProgrammeDecideSansVerificationDonnee) {
  const std::string Nom = Dossier + "/ecole.grd";
  {
    auto Base = NouvelleBase();
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
  }
  {
    auto Base = NouvelleBase();
    EXPECT_NO_THROW(Base->Charger(Nom, {GOF_LectureEcriture}, nullptr, nullptr));
    EXPECT_TRUE(Base->EstOuverte());
    TClasseNetFormatterRef Lecteur = nullptr;
    TypeVersion Version{};
    EXPECT_EQ(Base->SonderFichierControle(Lecteur, Version), 1);
    EXPECT_EQ(Lecteur, TGrdFormatterGRDMonoFichier::ClasseStatique());
  }
  const std::string Autre = Dossier + "/autre.grd";
  EcrireOctets(Autre, std::string(300, '\x07'));
  auto Base = NouvelleBase();
  try {
    Base->Charger(Autre, {GOF_LectureEcriture}, nullptr, nullptr);
    ADD_FAILURE() << "chargé";
  } catch (EExceptionNet& E) {
    ASSERT_TRUE(E.GetResultat());
    EXPECT_EQ(E.GetResultat()->GetMessage(), "Fichier invalide");
  }
}

}  // namespace
}  // namespace grd
