// The article verification of the services over the people tables: an
// absent article refused, a built-in one refused only when asked (the
// teacher without name, the built-in functions and civilities), Numero 0
// accepted only when asked; a family designator checked in the table of its
// kind.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../net/AideProxies.h"
#include "engine/ModuleMoteur.h"
#include "engine/PortsBase.h"
#include "engine/ResultatsBase.h"
#include "engine/programme/ProgrammeBase.h"
#include "services/impl/ServicesGrd.h"
#include "services/impl/VerificationFamilles.h"
#include "tables/people/Civilite.h"
#include "tables/people/Eleve.h"
#include "tables/people/Famille.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/Professeur.h"
#include "tables/structure/ModuleStructure.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace verification_personnes {

class TServiceVerificationEssai : public TServicesGrd {
  GRD_CLASSE_EN_LIGNE(TServiceVerificationEssai, TServicesGrd)
 public:
  using TServicesGrd::TServicesGrd;
  void DeclarerProxy() override {}
};

// The class name of the result raised, "" when none.
std::string Refus(const std::function<void()>& Appel) {
  try {
    Appel();
  } catch (EResultat& e) {
    IPtr<IResultat> R;
    e.Resultat(R);
    return R ? std::string(dynamic_cast<TObject*>(R.get())->ClassName()) : std::string("?");
  }
  return {};
}

class VerificationArticlesPersonnes : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleStructure();
    InitialiserModuleTablesPersonnes();
    InitialiserModulePersonnel();
    essai_proxies::InitialiserProxies();
    char Modele[] = "/tmp/grd_verif_personnes_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
    Base.reset(grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    Base->CreerNommee(Dossier + "/base.grd", {GOF_LectureEcriture}, nullptr, nullptr, {});
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([B = Base.get()](Integer i) { return i == 0 ? static_cast<IPortBase*>(B) : nullptr; });
    Service = Creer<TServiceVerificationEssai>(Registre.get(), Base.get());
    Garde = Service->InterfaceDeBase();
  }
  void TearDown() override {
    Garde = nullptr;
    Base.reset();
    DefinirFournisseurBases(nullptr);
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  TNetXi& Table(const char* Nom) { return *dynamic_cast<TNetXi*>(Base->TableParNom(Nom)); }

  std::string Dossier;
  Integer AncienIndex = 0;
  Possede<TListeProxiesServicesInvocables> Registre{Creer<TListeProxiesServicesInvocables>()};
  Possede<TGrdCustomNetBase> Base;
  TServiceVerificationEssai* Service = nullptr;
  IPtr<IInterface> Garde;
};

TEST_F(VerificationArticlesPersonnes, ArticlesIntegresRefusesSurDemande) {
  const std::string Inexistant = "TResultatBaseArticleInexistant", ParDefaut = "TResultatBaseArticleParDefaut";
  TNetXi& Profs = Table("PROFESSEUR");
  TNetXi& Fonctions = Table("FONCTION");
  TNetXi& Civilites = Table("CIVILITE");
  ASSERT_EQ(TNetProfesseur::Nombre(), 1);
  TypeProfesseur P;
  P.Nom.SetValeur("DUPONT");
  Cardinal Dupont = 0;
  ASSERT_EQ(Profs.CreerArticle(&P, Dupont), nullptr);
  // A built-in function (the table holds its six built-ins).
  Cardinal Proviseur = 0;
  for (Cardinal n = 1; n <= 6 && !Proviseur; ++n)
    if (Fonctions.EstNumeroParDefaut(n)) Proviseur = n;
  ASSERT_NE(Proviseur, 0u);
  const Cardinal Monsieur = TCivilite::ChercherParNom(TraduireCle("GrdCiviliteMonsieur"));
  const Cardinal Blanc = TCivilite::ChercherParNom(" ");
  ASSERT_NE(Monsieur, 0u);
  struct Cas {
    TNetXi* T;
    Cardinal Numero;
    TypeOptionsAccesArticle Options;
    std::string Attendu;
  };
  for (const Cas& c : {Cas{&Profs, 1, 0, ""}, Cas{&Profs, 1, OAA_RefuserArticleParDefaut, ParDefaut},
                       Cas{&Profs, Dupont, OAA_RefuserArticleParDefaut, ""}, Cas{&Profs, 99, 0, Inexistant},
                       Cas{&Profs, 0, 0, Inexistant}, Cas{&Profs, 0, OAA_AccepterNumeroVide, ""},
                       Cas{&Fonctions, Proviseur, OAA_RefuserArticleParDefaut, ParDefaut},
                       Cas{&Fonctions, Proviseur, 0, ""},
                       Cas{&Civilites, Monsieur, OAA_RefuserArticleParDefaut, ParDefaut},
                       Cas{&Civilites, Blanc, OAA_RefuserArticleParDefaut, ""}})
    EXPECT_EQ(Refus([&] { Service->VerifierArticle(*c.T, c.Numero, c.Options); }), c.Attendu)
        << c.T->GetNom() << " " << c.Numero << " " << int(c.Options);

  Possede<TNumeroEtGenreFamille> D(Creer<TNumeroEtGenreFamille>(false, nullptr, false));
  D->Genre = FAM_Professeur;
  D->Numero = 1;
  EXPECT_EQ(Refus([&] { VerifierNumeroEtGenreFamille(*D, *Service, OAA_RefuserArticleParDefaut); }), ParDefaut);
  D->Numero = Dupont;
  EXPECT_EQ(Refus([&] { VerifierNumeroEtGenreFamille(*D, *Service, OAA_RefuserArticleParDefaut); }), "");
  D->Numero = 77;
  EXPECT_EQ(Refus([&] { VerifierNumeroEtGenreFamille(*D, *Service, 0); }), Inexistant);
  D->Genre = FAM_Aucun;
  D->Numero = 0;
  EXPECT_EQ(Refus([&] { VerifierNumeroEtGenreFamille(*D, *Service, OAA_AccepterNumeroVide); }), "");
  EXPECT_THROW(VerifierNumeroEtGenreFamille(*D, *Service, 0), Exception);
}

}  // namespace verification_personnes
}  // namespace
}  // namespace grd
