// What the communication layer does when the layers above it are not plugged
// in: nothing is kept, nothing is shown, nothing waits for a user, and what
// cannot be done is refused.
#include <gtest/gtest.h>

#include <vector>

#include "net/PortsControles.h"
#include "net/PortsModuleClient.h"
#include "net/PortsUtilisateurs.h"
#include "platform/Flux.h"

namespace grd {
namespace {

class PortsParDefaut : public ::testing::Test {
 protected:
  void SetUp() override {
    DefinirBaseUtilisateurs(nullptr);
    DefinirServicesControles(nullptr);
    DefinirBaseClient(nullptr);
  }
};

// Without the user base no record is kept, read or written, and nobody is
// connected.
TEST_F(PortsParDefaut, BaseUtilisateursRefuseTout) {
  IBaseUtilisateurs& Base = BaseUtilisateurs();
  for (TypeListeUtilisateurs Liste : {TypeListeUtilisateurs::ProfilsServeur, TypeListeUtilisateurs::Utilisateurs,
                                      TypeListeUtilisateurs::GroupesUtilisateurs, TypeListeUtilisateurs::Affectations}) {
    TEnregistrementUtilisateurs Enregistrement(TailleEnregistrementListe(Liste), 0);
    Enregistrement[0] = 7;
    IListeUtilisateursLocale& L = Base.Liste(Liste);
    EXPECT_FALSE(L.Ajouter(Enregistrement)) << static_cast<int>(Liste);
    EXPECT_FALSE(L.Existe(7)) << static_cast<int>(Liste);
    EXPECT_FALSE(L.Modifier(Enregistrement)) << static_cast<int>(Liste);
    EXPECT_TRUE(L.EnregistrementPositionne().empty()) << static_cast<int>(Liste);
  }

  // A record in the server's form is not read, and none is written.
  std::vector<Byte> Octets(TailleEnregistrementUtilisateur, 1);
  TMemoryStream Flux;
  Flux.WriteBuffer(Octets.data(), static_cast<Int64>(Octets.size()));
  Flux.SetPosition(0);
  TSerializationTypeUtilisateur Utilisateur;
  EXPECT_FALSE(Utilisateur.LireFlux(Flux));
  Utilisateur.DepuisEnregistrement(Octets);
  EXPECT_TRUE(Utilisateur.Octets().empty());

  // Told of a user, it still reports nobody.
  Base.DefinirUtilisateurCourant(3);
  Base.DefinirProfesseurCourant(4);
  EXPECT_FALSE(Base.EstPersonnelConnecte());
  EXPECT_FALSE(Base.EstProfesseurConnecte());
  EXPECT_TRUE(Base.EstSansProfesseurNiPersonnel());
  EXPECT_EQ(Base.LoginUtilisateurCourant(), "");
  EXPECT_FALSE(Base.ChercherUtilisateurParLogin(TypeLoginCrypte()));
}

// Without the controls library a modal wait never blocks: it answers at
// once, as cancelled, unless a result was set.
TEST_F(PortsParDefaut, FenetresInertes) {
  auto Patienter = CreerPatienter("Patientez");
  ASSERT_NE(Patienter, nullptr);
  EXPECT_EQ(Patienter->Afficher(true), ResultatAnnuler);
  EXPECT_EQ(Patienter->Afficher(false), ResultatAucun);
  Patienter->SetModalResult(ResultatOk);
  EXPECT_EQ(Patienter->Afficher(true), ResultatOk);

  IPtr<IProgression> Patience = CreerPatience(0, "Chargement");
  ASSERT_NE(Patience.get(), nullptr);
  EXPECT_FALSE(Patience->EstInterrompu());
  ASSERT_NE(CreerPatience2("Attente"), nullptr);
}

// Without the client base nothing is read from a stream as a base.
TEST_F(PortsParDefaut, BaseClientNeLitRien) {
  TMemoryStream Flux;
  const Byte Octets[4] = {1, 2, 3, 4};
  Flux.WriteBuffer(Octets, 4);
  Flux.SetPosition(0);
  bool Illisible = true;
  EXPECT_FALSE(BaseClient().LireBaseDepuisFlux(Flux, Illisible, nullptr));
  EXPECT_FALSE(Illisible);
  Integer Statut = 0;
  EXPECT_FALSE(BaseClient().ChargerCommande(1, Octets, Statut));
}

}  // namespace
}  // namespace grd
