// The accessors of the services' common ancestor: the sections and tables of
// the base a service was created for, whichever base is current; the
// invalid-cast error without a program base; the progress operations.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../net/AideProxies.h"
#include "engine/ModuleMoteur.h"
#include "engine/parametres/ParametresBase.h"
#include "engine/parametres/ParametresTemps.h"
#include "engine/programme/ProgrammeBase.h"
#include "net/PortsControles.h"
#include "services/impl/ServicesGrd.h"
#include "tables/structure/JourFerie.h"
#include "tables/structure/ModuleStructure.h"
#include "values/PortsApplication.h"
#include "values/Traduction.h"

namespace grd {
namespace {

class TServiceGrdEssai : public TServicesGrd {
  GRD_CLASSE_EN_LIGNE(TServiceGrdEssai, TServicesGrd)
 public:
  using TServicesGrd::TServicesGrd;
  void DeclarerProxy() override {}
};

class ServicesGrd : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleStructure();
    essai_proxies::InitialiserProxies();
    char Modele[] = "/tmp/grd_services_grd_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  Possede<TGrdCustomNetBase> Base(Integer Index, const std::string& Nom) {
    Possede<TGrdCustomNetBase> B(grd::Creer<TGrdCustomNetBase>(Index, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    B->CreerNommee(Dossier + "/" + Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    return B;
  }
  std::string Dossier;
  Integer AncienIndex = 0;
  Possede<TListeProxiesServicesInvocables> Registre{Creer<TListeProxiesServicesInvocables>()};
};

TEST_F(ServicesGrd, UnServiceLitSaBaseQuelleQueSoitLaBaseCourante) {
  auto Principale = Base(1, "principale.grd");
  auto Auxiliaire = Base(2, "auxiliaire.grd");
  DefinirIndexBaseCourante(1);
  IPtr<IInterface> Garde;
  auto* S = Creer<TServiceGrdEssai>(Registre.get(), Auxiliaire.get());
  Garde = S->InterfaceDeBase();
  EXPECT_EQ(&S->BaseGrd(), Auxiliaire.get());
  EXPECT_EQ(static_cast<TCustomNetTable*>(&S->NetJourFerie()), Auxiliaire->TableParNom("JOURFERIE"));
  EXPECT_NE(static_cast<TCustomNetTable*>(&S->NetJourFerie()), Principale->TableParNom("JOURFERIE"));
  EXPECT_EQ(static_cast<TParametresBase*>(&S->ParametresTemps()), SectionParametres(*Auxiliaire, CodeTemps));
  // Every section has its accessor.
  for (auto Acces : {+[](TServicesGrd& s) -> void* { return &s.ParametresConfiguration(); },
                     +[](TServicesGrd& s) -> void* { return &s.ParametresAbsence(); },
                     +[](TServicesGrd& s) -> void* { return &s.ParametresBrevet(); },
                     +[](TServicesGrd& s) -> void* { return &s.ParametresTmx(); },
                     +[](TServicesGrd& s) -> void* { return &s.ParametresExport(); },
                     +[](TServicesGrd& s) -> void* { return &s.ParametresNotation(); },
                     +[](TServicesGrd& s) -> void* { return &s.ParametresImpression(); },
                     +[](TServicesGrd& s) -> void* { return &s.ParametresPropriete(); },
                     +[](TServicesGrd& s) -> void* { return &s.ParametresIdentite(); },
                     +[](TServicesGrd& s) -> void* { return &s.ParametresInfosEtablissement(); },
                     +[](TServicesGrd& s) -> void* { return &s.ParametresLibelleHeure(); }})
    EXPECT_NE(Acces(*S), nullptr);
  // The serialisers of the service convert against the same base.
  EXPECT_EQ(S->GetBase()->TableParNom("JOURFERIE"), dynamic_cast<ITableMoteur*>(Auxiliaire->TableParNom("JOURFERIE")));
  // The list of entities, and a table of each that the base builds.
  EXPECT_EQ(S->EntitesTables().size(), 181u);
  EXPECT_EQ(S->EntitesTables().front(), "AbsenceEleve");
  EXPECT_EQ(&S->NetTableDe("Classe"), Auxiliaire->TableParNom("Classe"));
  EXPECT_THROW(S->NetTableDe("Inconnue"), Exception);
}

TEST_F(ServicesGrd, SansBaseDuProgrammeLesAccesseursLevent) {
  IPtr<IInterface> Garde;
  auto* S = Creer<TServiceGrdEssai>(Registre.get(), nullptr);
  Garde = S->InterfaceDeBase();
  EXPECT_THROW(S->BaseGrd(), Exception);
  EXPECT_THROW(S->NetJourFerie(), Exception);
  EXPECT_THROW(S->ParametresTemps(), Exception);
}

class TProgressionEssai : public TObjetInterfacable, public virtual IProgression {
  GRD_CLASSE_EN_LIGNE(TProgressionEssai, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IProgression)
 public:
  TProgressionEssai() : TObjetInterfacable(nullptr, true) {}
  bool EstInterrompu() override { return false; }
  void ChangerTitre(const std::string&) override {}
  void SetTexteInfoProgression(const std::string&) override {}
  void SetValeur(Cardinal V) override { Journal.push_back("valeur " + std::to_string(V)); }
  void SetValeurMin(Cardinal) override {}
  void SetValeurMax(Cardinal V) override { Journal.push_back("max " + std::to_string(V)); }
  void Avancer(Cardinal P) override { Journal.push_back("avancer " + std::to_string(P)); }
  void SetOptions(TKVPatienceOptions) override {}
  TKVPatienceOptions GetOptions() override { return {}; }
  void Afficher() override { Journal.push_back("afficher"); }
  void Masquer() override { Journal.push_back("masquer"); }
  std::vector<std::string> Journal;
};

TEST_F(ServicesGrd, Progression) {
  IPtr<IProgression> P(Creer<TProgressionEssai>());
  auto* E = dynamic_cast<TProgressionEssai*>(P.get());
  TServicesGrd::AvancerProgression(P.get(), 0, 3);
  TServicesGrd::AvancerProgression(P.get(), 1, 3);
  EXPECT_EQ(E->Journal, (std::vector<std::string>{"afficher", "max 3", "valeur 0", "avancer 1", "valeur 1", "avancer 1"}));
  IPtr<IProgression> Garde = P;
  TServicesGrd::TerminerProgression(P);
  EXPECT_FALSE(P);
  EXPECT_EQ(E->Journal.back(), "masquer");
  // The services' own: none, and nothing happens without one.
  IPtr<IProgression> Aucune(Garde);
  TServicesGrd::DebuterProgression(Aucune);
  EXPECT_FALSE(Aucune);
  TServicesGrd::AvancerProgression(nullptr, 0, 3);
  TServicesGrd::TerminerProgression(Aucune);
}

}  // namespace
}  // namespace grd
