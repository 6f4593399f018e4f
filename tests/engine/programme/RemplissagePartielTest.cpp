#include <gtest/gtest.h>

#include "EssaiProgramme.h"
#include "engine/TraductionIdents.h"
#include "engine/programme/RemplissagePartiel.h"
#include "platform/Flux.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {

using essai_programme::DossierEssai;
using essai_programme::EcrireOctets;
using essai_programme::Fixture;

class RemplissagePartielTest : public DossierEssai {
 protected:
  // The generated school with three students.
  Possede<TGrdCustomNetBase> Ecole() {
    const std::string Nom = Dossier + "/ecole.grd";
    EcrireOctets(Nom, Fixture("P1.grd"));
    auto Base = NouvelleBase();
    Ouvrir(*Base, Nom);
    auto* Eleves = dynamic_cast<TNetEleve*>(Base->TableParNom("ELEVE"));
    for (const char* Prenom : {"Lea", "Hugo", "Zoe"}) {
      TypeEleve E;
      InitialiserEleve(E);
      E.Nom.SetValeur("Martin");
      E.Prenom.SetValeur(Prenom);
      Cardinal n = 0;
      Eleves->CreerArticle(&E, n);
    }
    return Base;
  }
  // The base as it is sent (partially or not), read into a new base.
  Possede<TGrdCustomNetBase> Envoyee(TGrdCustomNetBase& Base) {
    auto* Flux = new TMemoryStream();
    IPtr<IFormatter> F(static_cast<IFormatter*>(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, false, Flux, true)));
    Base.Ecrire(F.get(), nullptr, nullptr);
    Flux->SetPosition(0);
    auto Lue = NouvelleBase(2);
    Lue->LireDepuisFormatter(F.get(), nullptr);
    return Lue;
  }
  static std::string Corps(TNetBase& Base, const std::string& Nom) {
    return dynamic_cast<TNetDonneeBrute*>(Base.DonneeDeNom(Nom))->Corps();
  }
};

TEST_F(RemplissagePartielTest, HorsEnvoiPartielRienNEstSelectionne) {
  auto Base = Ecole();
  try {
    RemplirBasePartiellement(*Base, 1);
    ADD_FAILURE() << "aucune exception";
  } catch (const Exception& E) {
    EXPECT_STREQ(E.what(), "ebEnEnvoiPartiel non activé avant appel à RemplirBasePartiellement");
  }
  Base->AjouterEtat(ebEnEnvoiPartiel);
  EXPECT_EQ(dynamic_cast<TNetXi*>(Base->TableParNom("ELEVE"))->NombreEnvoiPartiel(), 0);
}

// What a unit selects is sent, whole tables the fill names are sent whole,
// and nothing else leaves the base.
TEST_F(RemplissagePartielTest, LExtraitDUnProfesseur) {
  auto Base = Ecole();
  std::vector<std::string> Vus;
  EnregistrerEtapeRemplissage("RemplissagePartiel.Services", [&](TNetBase& B, Cardinal Professeur) {
    Vus.push_back("services " + std::to_string(Professeur));
    EXPECT_TRUE(SelectionnerArticle(B, "ELEVE", 1));
    // A student reached twice is selected once: the walk stops there.
    EXPECT_FALSE(SelectionnerArticle(B, "ELEVE", 1));
    EXPECT_TRUE(SelectionnerArticle(B, "ELEVE", 3));
    // A table not built yet selects nothing.
    EXPECT_FALSE(SelectionnerArticle(B, "SERVICE", 1));
  });
  EnregistrerEtapeRemplissage("RemplissagePartiel.DossiersEleves",
                              [&](TNetBase&, Cardinal) { Vus.push_back("dossiers"); });
  const std::string Periodes = Corps(*Base, "PERIODE");
  const std::string Sequences = Corps(*Base, "SEQUENCEABSENCE");
  ASSERT_GT(Periodes.size(), 8u);
  ASSERT_GT(Sequences.size(), 8u);
  ASSERT_GT(Corps(*Base, "Niveau").size(), 8u);

  Base->AjouterEtat(ebEnEnvoiPartiel);
  RemplirBasePartiellement(*Base, 12);
  EXPECT_TRUE(ArticleSelectionne(*Base, "ELEVE", 3));
  EXPECT_FALSE(ArticleSelectionne(*Base, "ELEVE", 2));
  auto Extrait = Envoyee(*Base);
  Base->RetirerEtat(ebEnEnvoiPartiel);
  EXPECT_EQ(Vus, (std::vector<std::string>{"services 12", "dossiers"}));
  EXPECT_EQ(Extrait->TableParNom("ELEVE")->NombreArticles(), 2);
  EXPECT_EQ(Corps(*Extrait, "PERIODE"), Periodes);
  EXPECT_EQ(Corps(*Extrait, "SEQUENCEABSENCE"), Sequences);
  EXPECT_EQ(Corps(*Extrait, "Niveau"), std::string(8, '\0'));

  // A teacher-side base skips the records of the base's own students.
  Vus.clear();
  Base->AjouterEtat(ebEnEnvoiPartiel);
  RemplirBasePartiellement(*Base, 12, true);
  Base->RetirerEtat(ebEnEnvoiPartiel);
  EXPECT_EQ(Vus, (std::vector<std::string>{"services 12"}));
  EnregistrerEtapeRemplissage("RemplissagePartiel.Services", {});
  EnregistrerEtapeRemplissage("RemplissagePartiel.DossiersEleves", {});

  // Out of partial send, everything is sent again.
  auto Entiere = Envoyee(*Base);
  EXPECT_EQ(Entiere->TableParNom("ELEVE")->NombreArticles(), 3);
  EXPECT_EQ(Corps(*Entiere, "Niveau"), Corps(*Base, "Niveau"));
}

TEST(TraductionIdentsProgramme, UnIdentInconnuResteTelQuel) {
  CreerTraductionIdents();
  AjouterTraductionIdent("ELEVE", 40, 7);
  Cardinal Ident = 40;
  EXPECT_TRUE(TraduireIdent(Ident, "ELEVE"));
  EXPECT_EQ(Ident, 7u);
  Ident = 41;
  EXPECT_FALSE(TraduireIdent(Ident, "ELEVE"));
  EXPECT_EQ(Ident, 41u);
  Ident = 40;
  EXPECT_FALSE(TraduireIdent(Ident, "PROFESSEUR"));
  EXPECT_EQ(Ident, 40u);
  LibererTraductionIdents();
  EXPECT_FALSE(TraductionIdentsActive());
}

}  // namespace
}  // namespace grd
