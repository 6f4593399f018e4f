// Resource strings through the translation, numbered strings without it,
// and whole-file reading and writing.
#include "values/HooksTraduction.h"

#include <gtest/gtest.h>

#include "values/DossierProgramme.h"

namespace grd {
namespace {

TEST(HooksTraduction, ChainesDeRessourceDansLaLangueCourante) {
  TDossierProgramme Dossier;
  Dossier.Ecrire("Config.lng", "Defaut=m.chaines\r\n");
  Dossier.Ecrire("m.chaines", ModuleChaines({{"ChaineCourte_RS_TailleIncorrecte", "Taille %d refusée"},
                                              {"GrdConstFermer", "Fermer"}}));
  EXPECT_EQ(ChargerChaineRessource(ChaineCourte_RS_TailleIncorrecte), "Taille %d refusée");
  EXPECT_EQ(FormaterChaineRessource(ChaineCourte_RS_TailleIncorrecte, {7}), "Taille 7 refusée");
  EXPECT_EQ(ChargerChaineRessource(ChaineCourte_RS_TailleIncorrecteAnsi), ChaineCourte_RS_TailleIncorrecteAnsi.Texte);
  // Numbered strings are the program's own, translated or not.
  EXPECT_EQ(LoadStrModifiee(ChaineCourte_RS_TailleIncorrecte.Identifiant),
            ChaineCourte_RS_TailleIncorrecte.Texte);
  EXPECT_EQ(FmtLoadStrModifiee(ChaineCourte_RS_TailleIncorrecte.Identifiant, {7}),
            "Taille incorrecte pour une chaîne courte (7)");
  EXPECT_EQ(LoadStrModifiee(1), "");
  TChaineRessource Inconnue{1, HInstance, "X_RS_Inconnue", "inconnue"};
  EXPECT_EQ(ChargerChaineRessource(Inconnue), "");
}

// A resource string asked for while the dictionary is being built (here by
// the refresh of the module, which runs inside the first load) gets the text
// compiled into the program, without building the dictionary again.
class TTelechargeurQuiTraduit : public ITelechargeur {
 public:
  std::string Lu;
  bool Lire(const std::string&, std::size_t, std::string&) override {
    Lu = ChargerChaineRessource(Traduction_RS_InstallationIncorrecte);
    return false;
  }
  bool Telecharger(const std::string&, const std::string&) override { return false; }
};

TEST(HooksTraduction, ChaineDemandeePendantLaConstructionDuDictionnaire) {
  TDossierProgramme Dossier;
  Dossier.Ecrire("Config.lng", "Defaut=m.chaines\r\nCheminMiseAJour=http://serveur/\r\n");
  Dossier.Ecrire("m.chaines", ModuleChaines({{"Traduction_RS_InstallationIncorrecte", "traduit"}, {"Cle", "x"}}));
  TTelechargeurQuiTraduit T;
  DefinirTelechargeur(&T);
  EXPECT_EQ(ChargerChaineRessource(Traduction_RS_InstallationIncorrecte), "traduit");
  EXPECT_EQ(T.Lu, Traduction_RS_InstallationIncorrecte.Texte);
  EXPECT_EQ(ChargerChaineRessource(Traduction_RS_InstallationIncorrecte), "traduit");  // the flag came down
}

TEST(HooksTraduction, LectureEtEcritureDeFichiers) {
  TDossierProgramme Dossier;
  const std::string Nom = Dossier.Chemin("f.bin");
  EXPECT_EQ(TUtilitaireFichier::LireFichier(Nom), "");
  const std::string Octets("a\0b\r\n", 5);
  EXPECT_TRUE(TUtilitaireFichier::EcrireFichier(Nom, Octets));
  EXPECT_EQ(TUtilitaireFichier::LireFichier(Nom), Octets);
  EXPECT_TRUE(TUtilitaireFichier::EcrireFichier(Nom, "c"));  // emptied first
  EXPECT_EQ(TUtilitaireFichier::LireFichier(Nom), "c");
  EXPECT_FALSE(TUtilitaireFichier::EcrireFichier(Dossier.Chemin("absent/f.bin"), "x"));
}

}  // namespace
}  // namespace grd
