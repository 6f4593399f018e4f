// The teacher-profile service on a program base: the built-in profiles of
// a new base created through it (the web publication told of each), a
// profile created from a model and changed whole, a built-in profile's
// name kept, and a deleted profile's teachers moved to profile 1.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../net/AideProxies.h"
#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/PorteurArticle.h"
#include "engine/programme/ProgrammeBase.h"
#include "services/declarations/ServicesParameters.h"
#include "services/impl/CreationServices.h"
#include "services/impl/ServiceAutorisationProfesseur.h"
#include "services/wrappers/Enveloppes.h"
#include "services/wrappers/EnveloppesAppreciations.h"
#include "services/wrappers/EnveloppesProfilsProfesseur.h"
#include "tables/people/Eleve.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/Professeur.h"
#include "tables/structure/ModuleStructure.h"
#include "users/AutorisationProfesseur.h"
#include "values/Traduction.h"

namespace grd {
namespace {

class ServiceAutorisationProfesseur : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleTablesPersonnes();
    InitialiserModulePersonnel();
    InitialiserModuleStructure();
    InscrireTable<TNetAutorisationProfesseur>();
    essai_proxies::InitialiserProxies();
    InitialiserModuleServicesImpl();
    DefinirPublicationNouveauProfilProfesseur([this](TNetBase&, Cardinal Profil) { Publies.push_back(Profil); });
    char Modele[] = "/tmp/grd_profils_service_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
    Base.reset(grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    DefinirIndexBaseCourante(0);
    CreerServicesBase(Base.get(), *Registre);
    Service = ServiceAutorisationProfesseurDeListe(*Registre);
    // The table creates its built-in profiles through the service.
    TPortsProfilsProfesseur Ports;
    Ports.Creer = [this](const TypeAutorisationProfesseur& P) {
      Cardinal N = 0;
      return Appel([&](TObjetNetArticle* A) { return Service->CreerSurModele(A, N); }, P) && N != 0;
    };
    DefinirPortsProfilsProfesseur(std::move(Ports));
    Base->CreerNommee(Dossier + "/base.grd", {GOF_LectureEcriture}, nullptr, nullptr, {});
  }
  void TearDown() override {
    DefinirPortsProfilsProfesseur({});
    DefinirPublicationNouveauProfilProfesseur(nullptr);
    Service = nullptr;
    Registre.reset();
    Base.reset();
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  TNetXi& Table() const { return *dynamic_cast<TNetXi*>(Base->TableParNom("AUTORISATIONPROFESSEUR")); }
  // Runs Appel with an article object carrying P; true when no result came
  // back.
  template <class F>
  bool Appel(F&& Corps, const TypeAutorisationProfesseur& P) {
    auto* A = grd::Creer<TObjetNetArticle>(true, nullptr, false);
    A->Initialiser(&Table(), &P);
    IPtr<IResultat> R = Corps(A);
    grd::Liberer(A);
    return !R;
  }
  template <class F>
  static std::string Refus(F&& Operation) {
    try {
      Operation();
    } catch (const EResultat& e) {
      return e.GetResultat() ? e.GetResultat()->GetMessage() : "?";
    }
    return {};
  }

  std::string Dossier;
  Integer AncienIndex = 0;
  Possede<TGrdCustomNetBase> Base;
  Possede<TListeProxiesServicesInvocables> Registre{Creer<TListeProxiesServicesInvocables>()};
  IPtr<IServiceAutorisationProfesseur> Service;
  std::vector<Cardinal> Publies;
};

TEST_F(ServiceAutorisationProfesseur, ProfilsIntegresCreesParLeService) {
  ASSERT_TRUE(Service);
  EXPECT_NE(dynamic_cast<TServiceAutorisationProfesseur*>(Service.get()), nullptr);
  ASSERT_EQ(TNetAutorisationProfesseur::Nombre(), 2);
  EXPECT_EQ(Publies.size(), 2u) << "each new profile told to the web publication";
  const Cardinal Profil1 = TAutorisationProfesseur::ProfilEquivalent(0, "Profil 1");
  TypeAutorisationProfesseur Lu, Attendu;
  ASSERT_TRUE(TAutorisationProfesseur::LireProfil(Profil1, Lu));
  TAutorisationProfesseur::ProfilIntegre(1, Attendu);
  EXPECT_EQ(Lu.Programme, Attendu.Programme);
  EXPECT_EQ(Lu.Web, Attendu.Web);
}

TEST_F(ServiceAutorisationProfesseur, CreerModifierRenommerSupprimer) {
  TypeAutorisationProfesseur P;
  TAutorisationProfesseur::InitialiserProfil(P);
  P.Nom.SetValeur("Stagiaires");
  Cardinal N = 0;
  ASSERT_TRUE(Appel([&](TObjetNetArticle* A) { return Service->CreerSurModele(A, N); }, P));
  ASSERT_NE(N, 0u);
  TypeAutorisationProfesseur Lu;
  ASSERT_TRUE(TAutorisationProfesseur::LireProfil(N, Lu));
  const Cardinal Ident = Lu.Ident;
  // Changed whole, its identifier kept.
  P.Ident = 12345;
  P.DefinirOctet(133, 1);
  P.DefinirEntier(126, 1500);
  ASSERT_TRUE(Appel([&](TObjetNetArticle* A) { return Service->Modifier(N, A); }, P));
  ASSERT_TRUE(TAutorisationProfesseur::LireProfil(N, Lu));
  EXPECT_EQ(Lu.Ident, Ident);
  EXPECT_EQ(Lu.Octet(133), 1);
  EXPECT_EQ(Lu.Entier(126), 1500u);
  // A built-in profile may be changed whole but not renamed.
  const Cardinal Profil1 = TAutorisationProfesseur::ProfilEquivalent(0, "Profil 1");
  TypeAutorisationProfesseur Integre;
  ASSERT_TRUE(TAutorisationProfesseur::LireProfil(Profil1, Integre));
  Integre.DefinirOctet(DebutBlocProgramme + 33, 1);
  EXPECT_TRUE(Appel([&](TObjetNetArticle* A) { return Service->Modifier(Profil1, A); }, Integre));
  EXPECT_NE(Refus([&] { Service->ModifierLibelle(Profil1, "Autre"); }), "");
  EXPECT_NE(Refus([&] { Service->Supprimer(Profil1); }), "");
  EXPECT_FALSE(Service->ModifierLibelle(N, std::string(35, 'y')));
  ASSERT_TRUE(TAutorisationProfesseur::LireProfil(N, Lu));
  EXPECT_EQ(Lu.Nom.GetValeur(), std::string(30, 'y'));
  // Its teachers go to profile 1 before it is deleted.
  auto* Profs = dynamic_cast<TNetXi*>(Base->TableParNom("PROFESSEUR"));
  TypeProfesseur T;
  T.Nom.SetValeur("MARTIN");
  T.NumeroAutorisation = N;
  Cardinal Martin = 0;
  ASSERT_EQ(Profs->CreerArticle(&T, Martin), nullptr);
  EXPECT_FALSE(Service->Supprimer(N));
  EXPECT_FALSE(TAutorisationProfesseur::ArticleExiste(N));
  ASSERT_TRUE(TProfesseur::Lire(Martin, T));
  EXPECT_EQ(T.NumeroAutorisation, 1u);
  EXPECT_EQ(Refus([&] { Service->Supprimer(N); }), "Article Inexistant");
}

TEST_F(ServiceAutorisationProfesseur, EnveloppesDuClient) {
  TBaseMoteurNetBase Adaptateur(Base.get());
  DefinirFournisseurBaseCourante([&] { return static_cast<IBaseMoteur*>(&Adaptateur); });
  DefinirFournisseurRegistreServicesDeBase([this](Integer) { return Registre.get(); });
  std::vector<std::string> Traces;
  DefinirTraceurEnveloppes([&](std::string_view Nom, std::string_view) { Traces.emplace_back(Nom); });
  // Created through the service: the new profile is current.
  TypeAutorisationProfesseur P;
  TAutorisationProfesseur::InitialiserProfil(P);
  P.Nom.SetValeur("Remplaçants");
  ASSERT_TRUE(CreerProfilProfesseurSurModele(P));
  EXPECT_EQ(TAutorisationProfesseur::LibelleProfilCourant(), "Remplaçants");
  EXPECT_EQ(Publies.size(), 3u);
  // A second one of the same name is refused: false, nothing created.
  EXPECT_FALSE(CreerProfilProfesseurSurModele(P));
  EXPECT_EQ(TNetAutorisationProfesseur::Nombre(), 3);
  // The current profile changed whole.
  P.DefinirOctet(DebutBlocProgramme + 33, 1);
  ASSERT_TRUE(ModifierProfilProfesseur(P));
  const Cardinal N = TAutorisationProfesseur::ProfilEquivalent(0, "Remplaçants");
  TypeAutorisationProfesseur Lu;
  ASSERT_TRUE(TAutorisationProfesseur::LireProfil(N, Lu));
  EXPECT_EQ(Lu.Octet(DebutBlocProgramme + 33), 1);
  // Every profile's open-entry right, sent through the wrapper.
  InitialiserModuleEnveloppesProfilsProfesseur();
  DefinirSaisieAbsOuverteTousProfils(false);
  ASSERT_TRUE(TAutorisationProfesseur::LireProfil(N, Lu));
  EXPECT_EQ(Lu.Octet(DebutBlocProgramme + 33), 0);
  EXPECT_EQ(Lu.Octet(DebutBlocWeb + 33), 0);
  // The appreciations: no call for an empty array; no service: false.
  EXPECT_TRUE(SupprimerTableauAppreciation({}));
  EXPECT_TRUE(Traces.empty() || Traces.back() != "SupprimerTableauAppreciation");
  EXPECT_FALSE(SupprimerTableauAppreciation({1, 2}));
  ASSERT_FALSE(Traces.empty());
  EXPECT_EQ(Traces.back(), "SupprimerTableauAppreciation");
  DefinirTraceurEnveloppes(nullptr);
  DefinirFournisseurRegistreServicesDeBase(nullptr);
  DefinirFournisseurBaseCourante({});
}

}  // namespace
}  // namespace grd
