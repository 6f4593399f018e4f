// The whole base as it travels between client and server (stream 0): the
// current base written into a stream (its file name, then its data items,
// through the binary formatter with sizes) is read back whole into the
// current base of another client; a stream that is not a base is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "client/BaseProgrammeClient.h"
#include "client/ModuleClient.h"
#include "engine/PortsMoteurVoisins.h"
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
    EXPECT_TRUE(BaseClient().EcrireBaseDansFlux(Flux, nullptr));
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

// A base sent by a program of another version (its first three numbers) is
// refused with the version flag, newer or older; another build of the same
// version is read, as the connection's version check lets such a server in.
TEST_F(FluxBaseClient, UneBaseDUneAutreVersionEstRefusee) {
  const std::string Octets = BaseEnvoyee("Martin");
  const TypeVersion Programme = VersionProgrammeCourante();
  std::string Motif(16, '\0');
  std::memcpy(Motif.data(), Programme.Numeros, 16);
  const std::size_t Position = Octets.find(Motif);
  ASSERT_NE(Position, std::string::npos);
  ASSERT_GT(Programme.Numeros[2], 0u);
  struct TCas {
    const char* Nom;
    std::array<Cardinal, 4> Numeros;
    bool Lue;
  };
  const Cardinal* N = Programme.Numeros;
  for (const TCas& Cas : {TCas{"version suivante", {N[0], N[1], N[2] + 1, 0}, false},
                          TCas{"version majeure suivante", {N[0] + 1, 0, 0, 0}, false},
                          TCas{"version précédente", {N[0], N[1], N[2] - 1, N[3]}, false},
                          TCas{"construction suivante", {N[0], N[1], N[2], N[3] + 1}, true}}) {
    SCOPED_TRACE(Cas.Nom);
    std::string Autre = Octets;
    std::memcpy(Autre.data() + Position, Cas.Numeros.data(), 16);
    TMemoryStream Flux(Autre);
    bool VersionIllisible = Cas.Lue;
    EXPECT_EQ(BaseClient().LireBaseDepuisFlux(Flux, VersionIllisible, nullptr), Cas.Lue);
    EXPECT_EQ(VersionIllisible, !Cas.Lue);
    if (BaseDIndexExiste(0)) FermerBaseDIndex(0);
  }
}

// A stream that takes Limite bytes and no more, as a connection or a disk
// that gives out during the upload.
class TFluxLimite : public TStream {
 public:
  explicit TFluxLimite(Int64 LaLimite) : Limite(LaLimite) {}
  Int64 Read(void*, Int64) override { return 0; }
  Int64 Write(const void*, Int64 Nombre) override {
    const Int64 Pris = std::min(Nombre, Limite - Taille);
    Taille += Pris;
    return Pris;
  }
  Int64 Seek(Int64, TOrigine) override { return Taille; }
  void SetSize(Int64) override {}

 private:
  Int64 Limite;
  Int64 Taille = 0;
};

// An upload that could not be written whole is reported as a failure, so
// that the cut stream is never sent.
TEST_F(FluxBaseClient, UnEnvoiIncompletEstUnEchec) {
  TNetBase* Base = NetBaseDIndex(0);
  Ouvrir(*Base, Nom);
  TMemoryStream Entier;
  ASSERT_TRUE(BaseClient().EcrireBaseDansFlux(Entier, nullptr));
  const Int64 Taille = Entier.GetSize();
  for (Int64 Limite : {Int64(0), Int64(6), Taille / 2, Taille - 1}) {
    SCOPED_TRACE(Limite);
    TFluxLimite Flux(Limite);
    EXPECT_FALSE(BaseClient().EcrireBaseDansFlux(Flux, nullptr));
  }
  TFluxLimite Assez(Taille);
  EXPECT_TRUE(BaseClient().EcrireBaseDansFlux(Assez, nullptr));
  FermerBaseDIndex(0);
}

TEST_F(FluxBaseClient, SansBaseOuverteRienNEstEcrit) {
  TMemoryStream Flux;
  EXPECT_FALSE(BaseClient().EcrireBaseDansFlux(Flux, nullptr));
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
