// The client's base: made by the registry's factory, it runs the client
// base's steps around a read (the subscriber made before the first read of
// the server's base and subscribed on the base's change hub after it, left
// alone on a local copy), keeps the correction option off its checks, and
// its work session allows direct changes only on a local copy.
#include "client/BaseProgrammeClient.h"

#include <gtest/gtest.h>

#include "client/ListeProxiesClient.h"
#include "client/ModuleClient.h"
#include "net/PortsModuleClient.h"
#include "net/RegistreProxies.h"
#include "values/PortsApplication.h"
#include "engine/ControleBase.h"
#include "engine/RegistreBases.h"
#include "net/FicheNetClient.h"
#include "net/KvClient.h"
#include "engine/programme/EssaiProgramme.h"
#include "framework/RamasseMiettes.h"
#include "framework/Verifiable.h"
#include "net/DeclarationServices.h"

namespace grd {
namespace base_client_test {

using namespace essai_programme;

class BaseProgrammeClient : public DossierEssai {
 protected:
  void SetUp() override {
    DossierEssai::SetUp();
    InitialiserModuleClient();
    Nom = Dossier + "/client.grd";
    Possede<TGrdCustomNetBase> Neuve(grd::Creer<TGrdCustomNetBase>(1));
    Neuve->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
  }
  void TearDown() override {
    FinaliserModuleClient();
    DefinirIndexBaseCourante(0);
    DossierEssai::TearDown();
  }
  std::string Nom;
};

TEST_F(BaseProgrammeClient, LaFabriqueDuRegistreFaitDesBasesClientes) {
  // Set by the client module's start-up, taken back at its end.
  TListeNetBases& Liste = TSingletonListeNetBases::Liste();
  ASSERT_NE(dynamic_cast<TInstanciateurNetBaseClient*>(Liste.GetInstanciateur()), nullptr);
  auto* Base = dynamic_cast<TBaseProgrammeClient*>(NetBaseDIndex(4));
  ASSERT_NE(Base, nullptr);
  EXPECT_EQ(Base->Client().Base().Index(), 4);
  FermerBaseDIndex(4);
  FinaliserModuleClient();
  EXPECT_EQ(dynamic_cast<TInstanciateurNetBaseClient*>(Liste.GetInstanciateur()), nullptr);
  InitialiserModuleClient();
}

TEST_F(BaseProgrammeClient, LaBaseDuServeurSAbonneApresLectureLaCopieLocaleNon) {
  struct TCas {
    Integer Index;
    bool Abonne;
  };
  for (const TCas& Cas : {TCas{0, true}, TCas{2, false}}) {
    SCOPED_TRACE(Cas.Index);
    Possede<TBaseProgrammeClient> Base(grd::Creer<TBaseProgrammeClient>(Cas.Index));
    EXPECT_EQ(Base->Client().Notifiable(), nullptr);
    Ouvrir(*Base, Nom);
    EXPECT_EQ(Base->Client().Notifiable() != nullptr, Cas.Abonne);
    EXPECT_EQ(Base->Client().Abonne(), Cas.Abonne);
    EXPECT_EQ(Base->NombreDonnees(), 191);  // the program's read ran whole
  }
}

TEST_F(BaseProgrammeClient, LesVerificationsDeLaCopieNeCorrigentJamais) {
  Possede<TBaseProgrammeClient> Base(grd::Creer<TBaseProgrammeClient>(2));
  IVerifiable* V = Base->Client().Base().Verifiable();
  ASSERT_NE(V, nullptr);
  EXPECT_FALSE(V->GetOptions(OV_Globale) & OptionsDe(OV_AvecCorrection));
  EXPECT_FALSE(V->GetOptions(OV_Partielle) & OptionsDe(OV_AvecCorrection));
}

TEST_F(BaseProgrammeClient, SansConnexionSeuleUneCopieLocalePeutChanger) {
  Possede<TSessionDeTravailBaseClient> Session(grd::Creer<TSessionDeTravailBaseClient>(nullptr));
  DefinirIndexBaseCourante(0);
  EXPECT_FALSE(Session->ModificationAutorisee());
  DefinirIndexBaseCourante(2);
  EXPECT_TRUE(Session->ModificationAutorisee());
}

TEST_F(BaseProgrammeClient, LaBaseCouranteEstCelleDuRegistreEtRienNEstCreePourRepondre) {
  DefinirIndexBaseCourante(3);
  // No base at the current index: nothing answers, and none is made.
  EXPECT_EQ(BaseCourante(), nullptr);
  EXPECT_EQ(BaseClient().RegistreServices(), nullptr);
  Integer Statut = -1;
  Byte Commande[TailleCommandeModification] = {};
  EXPECT_FALSE(BaseClient().ChargerCommande(0, Commande, Statut));
  EXPECT_FALSE(BaseDIndexExiste(3));
  // Opened: the current base's tables and its own service registry.
  auto* Base = dynamic_cast<TBaseProgrammeClient*>(NetBaseDIndex(3));
  ASSERT_NE(Base, nullptr);
  Ouvrir(*Base, Nom);
  ASSERT_NE(BaseCourante(), nullptr);
  EXPECT_NE(BaseCourante()->TableParNom("ELEVE"), nullptr);
  EXPECT_EQ(BaseCourante()->TableParNom("INCONNUE"), nullptr);
  TListeProxiesServicesInvocables* Registre = BaseClient().RegistreServices();
  ASSERT_NE(Registre, nullptr);
  // The first registry (the one the server's proxies fill), the base's own.
  EXPECT_EQ(&dynamic_cast<TListeProxiesServicesBaseClient&>(Base->ProxiesServices()).Registre(), Registre);
  EXPECT_EQ(RegistreServicesDeBase(3),
            &dynamic_cast<TListeProxiesServicesBaseClient&>(Base->ListeProxiesServices()).Registre());
  // A table number beyond the base's tables is refused.
  EXPECT_FALSE(BaseClient().ChargerCommande(100000, Commande, Statut));
  BaseClient().DefinirModeExclusifBase(true);
  EXPECT_TRUE(Base->GetModeExclusif());
  FermerBaseDIndex(3);
}

TEST_F(BaseProgrammeClient, LaDisponibiliteDeLaBaseMarqueLaConnexionDuModule) {
  Possede<TBaseProgrammeClient> Base(grd::Creer<TBaseProgrammeClient>(2));
  Ouvrir(*Base, Nom);
  IPtr<IControleBase> Controleur;
  ASSERT_TRUE(Base->Controle() &&
              Base->Controle()->ObtenirInterfaceDeleguee(IControleBase::IID, reinterpret_cast<void**>(&Controleur)) &&
              Controleur);
  Possede<TFicheNetClient> Fiche(grd::Creer<TFicheNetClient>());
  TKvClient* Client = Fiche->ClientDonnees();
  Controleur->DefinirBaseDisponible(false);
  EXPECT_TRUE(Client->GetIndisponible());
  Controleur->DefinirBaseDisponible(true);
  EXPECT_FALSE(Client->GetIndisponible());
}

}  // namespace base_client_test
}  // namespace grd
