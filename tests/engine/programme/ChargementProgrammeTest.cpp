// The program's base loads a file through its own check of the readers
// (no check given by the caller): the single-file format is accepted; a
// file of no known format, or one its reader's verdict refuses, is not.
#include <gtest/gtest.h>

#include "EssaiProgramme.h"

namespace grd {
namespace {

using essai_programme::DossierEssai;
using essai_programme::EcrireOctets;
using essai_programme::LireOctets;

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
  EcrireOctets(Dossier + "/autre.grd", std::string(300, '\x07'));
  for (const char* Ancien : {"F7_v7.grd", "F8_enseignant.grd"})
    EcrireOctets(Dossier + "/" + Ancien, LireOctets(std::string(GRD_FIXTURES_ANCIENS) + "/" + Ancien));
  struct TCas {
    std::string Fichier, Message;
  };
  for (const TCas& C : std::vector<TCas>{
           {"autre.grd", "Fichier invalide"},
           {"F7_v7.grd",
            "Base illisible\r\nVersion 7.0.3.12 : les bases antérieures à la version 8 ne sont pas lisibles par "
            "cette version."},
           {"F8_enseignant.grd", "Chargement impossible !"}}) {
    auto Base = NouvelleBase();
    try {
      Base->Charger(Dossier + "/" + C.Fichier, {GOF_LectureEcriture}, nullptr, nullptr);
      ADD_FAILURE() << C.Fichier << " chargé";
    } catch (EExceptionNet& E) {
      ASSERT_TRUE(E.GetResultat()) << C.Fichier;
      EXPECT_EQ(E.GetResultat()->GetMessage().substr(0, C.Message.size()), C.Message) << C.Fichier;
    }
  }
}

}  // namespace
}  // namespace grd
