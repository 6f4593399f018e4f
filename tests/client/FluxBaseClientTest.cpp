// The whole base as it travels between client and server (stream 0): the
// current base written into a stream (its file name, then its data items,
// through the binary formatter with sizes) is read back whole into the
// current base of another client; a stream that is not a base is refused.
#include <gtest/gtest.h>

#include "client/BaseProgrammeClient.h"
#include "client/ModuleClient.h"
#include "engine/RegistreBases.h"
#include "engine/programme/EssaiProgramme.h"
#include "net/PortsModuleClient.h"
#include "platform/Flux.h"
#include "tables/people/Eleve.h"
#include "values/BinaryFormatter.h"
#include "values/PortsApplication.h"

namespace grd {
namespace flux_base_client_test {

using namespace essai_programme;

class FluxBaseClient : public DossierEssai {
 protected:
  void SetUp() override {
    DossierEssai::SetUp();
    InitialiserModuleClient();
    Nom = Dossier + "/ecole.grd";
    EcrireOctets(Nom, Fixture("P1.grd"));
    DefinirIndexBaseCourante(0);
  }
  void TearDown() override {
    if (BaseDIndexExiste(0)) FermerBaseDIndex(0);
    FinaliserModuleClient();
    DefinirIndexBaseCourante(0);
    DossierEssai::TearDown();
  }
  // The server's copy at index 0, with one more student; its bytes as sent.
  std::string BaseEnvoyee(const char* NomEleve) {
    TNetBase* Base = NetBaseDIndex(0);
    Ouvrir(*Base, Nom);
    auto* Eleves = dynamic_cast<TNetEleve*>(Base->TableParNom("ELEVE"));
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur(NomEleve);
    E.Prenom.SetValeur("Lea");
    Cardinal n = 0;
    EXPECT_EQ(Eleves->CreerArticle(&E, n).get(), nullptr);
    Numero = n;
    TMemoryStream Flux;
    BaseClient().EcrireBaseDansFlux(Flux, nullptr);
    FermerBaseDIndex(0);
    return Flux.Octets();
  }
  std::string Nom;
  Cardinal Numero = 0;
};

TEST_F(FluxBaseClient, LaBaseEnvoyeeEstLueEntiereDansLaBaseCourante) {
  const std::string Octets = BaseEnvoyee("Martin");
  ASSERT_FALSE(BaseDIndexExiste(0));
  TMemoryStream Flux(Octets);
  bool VersionIllisible = true;
  ASSERT_TRUE(BaseClient().LireBaseDepuisFlux(Flux, VersionIllisible, nullptr));
  EXPECT_FALSE(VersionIllisible);
  auto* Base = dynamic_cast<TBaseProgrammeClient*>(NetBaseDIndex(0));
  ASSERT_NE(Base, nullptr);
  EXPECT_TRUE(Base->EstOuverte());
  EXPECT_EQ(Base->NomFichier(), Nom);
  // The client base's steps ran: its subscriber follows the base.
  EXPECT_TRUE(Base->Client().Abonne());
  TypeEleve Lu;
  ASSERT_TRUE(dynamic_cast<TNetXi*>(Base->TableParNom("ELEVE"))->ChargerArticle(Numero, &Lu));
  EXPECT_EQ(Lu.Nom.GetValeur(), "Martin");
  // Written back the same way, the copy gives a base of the same size (only
  // the date of the write differs).
  TMemoryStream Retour;
  BaseClient().EcrireBaseDansFlux(Retour, nullptr);
  EXPECT_EQ(Retour.Octets().size(), Octets.size());
}

TEST_F(FluxBaseClient, UnFluxQuiNEstPasUneBaseEstRefuse) {
  const std::string Octets = BaseEnvoyee("Martin");
  struct TCas {
    const char* Nom;
    std::string Octets;
  };
  for (const TCas& Cas : {TCas{"vide", ""}, TCas{"tronqué", Octets.substr(0, Octets.size() / 2)},
                          TCas{"du bruit", std::string(4000, '\x7f')}}) {
    SCOPED_TRACE(Cas.Nom);
    TMemoryStream Flux(Cas.Octets);
    bool VersionIllisible = true;
    EXPECT_FALSE(BaseClient().LireBaseDepuisFlux(Flux, VersionIllisible, nullptr));
    if (BaseDIndexExiste(0)) FermerBaseDIndex(0);
  }
}

TEST_F(FluxBaseClient, SansBaseOuverteRienNEstEcrit) {
  TMemoryStream Flux;
  BaseClient().EcrireBaseDansFlux(Flux, nullptr);
  EXPECT_EQ(Flux.GetSize(), 0);
  EXPECT_FALSE(BaseDIndexExiste(0));
}

// The user's information (stream 1) goes through the current base's own
// stream operations; a block that cannot be read is traced, not raised.
TEST_F(FluxBaseClient, LesInfosUtilisateurPassentParLaBaseCourante) {
  TNetBase* Base = NetBaseDIndex(0);
  Ouvrir(*Base, Nom);
  TMemoryStream Direct;
  ASSERT_FALSE(Base->EcrireInfosUtilisateurDansStream(Direct));
  TMemoryStream ParClient;
  BaseClient().EcrireInfosUtilisateurDansStream(ParClient);
  EXPECT_FALSE(ParClient.Octets().empty());
  EXPECT_EQ(ParClient.Octets(), Direct.Octets());
  ParClient.SetPosition(0);
  EXPECT_NO_THROW(BaseClient().LireInfosUtilisateurDansStream(ParClient, nullptr));
  TMemoryStream Tronque(std::string("\x64\0\0\0abc", 7));
  EXPECT_NO_THROW(BaseClient().LireInfosUtilisateurDansStream(Tronque, nullptr));
  FermerBaseDIndex(0);
  // No open base: nothing written.
  TMemoryStream Vide;
  BaseClient().EcrireInfosUtilisateurDansStream(Vide);
  EXPECT_TRUE(Vide.Octets().empty());
}

}  // namespace flux_base_client_test
}  // namespace grd
