// Saving the client's and the server's bases for comparison over the
// connection: the orders' wire forms, the request run where it is received
// (its command sent to the other side), the command run by the client when
// the server sends it, and what a peer may not make either side do.
#include "client/EnregistrementBaseClientServeur.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/RegistreBases.h"
#include "engine/programme/EssaiProgramme.h"
#include "engine/programme/OutilsBase.h"
#include "net/CommuniquantFactice.h"
#include "platform/DateHeure.h"
#include "values/PortsApplication.h"
#include "values/PortsApplicationDossiers.h"

namespace grd {
namespace {
namespace enregistrement_cs_essai {

namespace fs = std::filesystem;

class EnregistrementBaseClientServeur : public test::FixtureOrdres {
 protected:
  void SetUp() override {
    test::FixtureOrdres::SetUp();
    essai_programme::InitialiserModules();
    InitialiserModuleEnregistrementBaseClientServeur();
    char Modele[] = "/tmp/grd_enr_cs_XXXXXX";
    Dossier = std::string(mkdtemp(Modele)) + "/";
    DefinirRepertoireTemporaireUtilisateur([this] { return Dossier + "temp/"; });
    fs::create_directories(Dossier + "temp");
    TListeNetBases& Liste = TSingletonListeNetBases::Liste();
    Avant = Liste.GetInstanciateur();
    Liste.SetInstanciateur(grd::Creer<TInstanciateurGrdCustomNetBase>());
    AncienIndex = IndexBaseCourante();
    DefinirIndexBaseCourante(0);
    NetBaseDIndex(0)->CreerNommee(Dossier + "ecole.grd", {GOF_LectureEcriture}, nullptr, nullptr, {});
  }
  void TearDown() override {
    FinaliserModuleEnregistrementBaseClientServeur();
    DefinirIndexBaseCourante(0);
    for (Integer i = 0; i < 3; ++i) FermerBaseDIndex(i);
    TSingletonListeNetBases::Liste().SetInstanciateur(Avant);
    DefinirIndexBaseCourante(AncienIndex);
    DefinirRepertoireTemporaireUtilisateur({});
    fs::remove_all(Dossier);
    test::FixtureOrdres::TearDown();
  }
  static std::string Sauvegarde(const std::string& Sous, const std::string& Genre) {
    return DossierComparaisonBasesReseau() + Sous + "/ecole_" + IdentifiantPoste() + "_" + Genre + ".SAV";
  }

  std::string Dossier;
  IInstanciateurNetBase* Avant = nullptr;
  Integer AncienIndex = 0;
};

TEST_F(EnregistrementBaseClientServeur, FormesSurLeFilEtAutorisations) {
  Possede<TOrdreDemanderEnregistrementBaseClientEtServeur> Demande(
      Creer<TOrdreDemanderEnregistrementBaseClientEtServeur>("/maintenance/cmp", nullptr, true));
  const std::string Jour = DossierDuJour("/maintenance/cmp", Maintenant());
  EXPECT_EQ(Demande->GetDossier(), Jour);
  auto LueD = test::Lire<TOrdreDemanderEnregistrementBaseClientEtServeur>(test::Ecrire(Demande.get(), test::Requete()),
                                                                         test::Requete());
  ASSERT_NE(LueD, nullptr);
  EXPECT_EQ(LueD->GetDossier(), Jour);
  EXPECT_TRUE(LueD->GetAvecRelecture());

  Possede<TCommandeEnregistrerBaseClientEtServeur> Commande(
      Creer<TCommandeEnregistrerBaseClientEtServeur>("d/2026-12-17", 2, nullptr, "FICHIER"));
  auto LueC = test::Lire<TCommandeEnregistrerBaseClientEtServeur>(test::Ecrire(Commande.get(), test::Requete()),
                                                                  test::Requete());
  ASSERT_NE(LueC, nullptr);
  EXPECT_EQ(LueC->GetIndexBase(), 2);
  EXPECT_EQ(LueC->GetDossier(), "d/2026-12-17");
  EXPECT_EQ(LueC->GetGenre(), "FICHIER");
  EXPECT_FALSE(LueC->GetAttendReponseParDefaut());

  // A server may have a client run the command, never the request.
  EXPECT_TRUE(TAutorisationOrdresServeur::ClasseAutorisee(TCommandeEnregistrerBaseClientEtServeur::ClasseStatique()));
  EXPECT_FALSE(
      TAutorisationOrdresServeur::ClasseAutorisee(TOrdreDemanderEnregistrementBaseClientEtServeur::ClasseStatique()));
}

// The command as the other side sends it: its folder is kept to its last
// component under this program's comparison folder; an unknown index or
// kind is refused and nothing is made for it.
TEST_F(EnregistrementBaseClientServeur, CommandeRecueConfinee) {
  struct TCas {
    const char* Dossier;
    Integer Index;
    const char* Genre;
    const char* Erreur;  // empty: saved under Sous
    const char* Sous;
  };
  const TCas Cas[] = {
      {"C:\\Maintenance\\Comparaison_bases_réseau\\2026-12-17", 0, "MEMOIRE", "", "2026-12-17"},
      {"/etc/../../tmp/2026-12-18/", 0, "MEMOIRE", "", "2026-12-18"},
      {"..", 0, "FICHIER", "", ""},
      {"2026-12-17", 9, "MEMOIRE", "Pas de base d'index 9", ""},
      {"2026-12-17", -1, "MEMOIRE", "Pas de base d'index -1", ""},
      {"2026-12-17", 0, "../x", "Genre d'enregistrement inconnu : ../x", ""},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Dossier);
    Possede<TCommandeEnregistrerBaseClientEtServeur> Envoyee(
        Creer<TCommandeEnregistrerBaseClientEtServeur>(c.Dossier, c.Index, nullptr, c.Genre));
    auto Recue = test::Lire<TOrdreReseau>(test::Ecrire(Envoyee.get(), test::Requete()), test::Requete());
    ASSERT_TRUE(TAutorisationOrdresServeur::OrdreAutorise(Recue.get()));
    TResultat* R = Recue->Executer();
    if (*c.Erreur) {
      ASSERT_NE(R, nullptr);
      EXPECT_EQ(R->GetMessage(), c.Erreur);
    } else {
      EXPECT_EQ(R, nullptr) << (R ? R->GetMessage() : "");
      EXPECT_TRUE(fs::is_regular_file(Sauvegarde(c.Sous, c.Genre)));
    }
  }
  EXPECT_FALSE(BaseDIndexExiste(9));
  // Nothing outside the program's temporary folder.
  EXPECT_FALSE(fs::exists("/tmp/2026-12-18/ecole_" + IdentifiantPoste() + "_MEMOIRE.SAV"));
}

// The whole exchange: the client sends the request to the server; the
// server runs it, sends the command back to its other side and saves its
// own base ("MEMOIRE", then "FICHIER" after a read of the sent base); the
// client runs the command it received. Both sides are this process here.
TEST_F(EnregistrementBaseClientServeur, EchangeClientEtServeur) {
  DefinirServeur(7);
  Possede<TOrdreDemanderEnregistrementBaseClientEtServeur> Demande(
      Creer<TOrdreDemanderEnregistrementBaseClientEtServeur>("C:\\Produit\\Comparaison_bases_réseau", nullptr, true));
  EXPECT_EQ(Demande->Envoyer(nullptr, 0), nullptr);
  ASSERT_EQ(Communiquant->Envois.size(), 1u);
  EXPECT_TRUE(Communiquant->Envois[0].Synchrone);

  // The server end.
  auto Recue = test::Lire<TOrdreReseau>(Communiquant->Envois[0].Requete, test::Requete());
  EXPECT_EQ(Recue->Executer(), nullptr);
  const std::string Jour = FormaterDateHeure("yyyy-mm-dd", Maintenant());
  EXPECT_TRUE(fs::is_regular_file(Sauvegarde(Jour, "MEMOIRE")));
  EXPECT_TRUE(fs::is_regular_file(Sauvegarde(Jour, "FICHIER")));
  EXPECT_EQ(IndexBaseCourante(), 0);
  EXPECT_FALSE(BaseDIndexExiste(1));  // the base read back is closed

  // The command it sent to its other side, which runs it.
  ASSERT_EQ(Communiquant->Envois.size(), 2u);
  auto Commande = test::Lire<TCommandeEnregistrerBaseClientEtServeur>(Communiquant->Envois[1].Requete, test::Requete());
  ASSERT_NE(Commande, nullptr);
  EXPECT_EQ(Commande->GetIndexBase(), 0);
  EXPECT_EQ(Commande->GetGenre(), "MEMOIRE");
  EXPECT_EQ(Commande->GetDossier(), DossierComparaisonBasesReseau() + Jour);
  fs::remove(Sauvegarde(Jour, "MEMOIRE"));
  EXPECT_EQ(Commande->Executer(), nullptr);
  EXPECT_TRUE(fs::is_regular_file(Sauvegarde(Jour, "MEMOIRE")));
  // The station is named after its connection.
  EXPECT_NE(IdentifiantPoste().find("_7"), std::string::npos);
}

}  // namespace enregistrement_cs_essai
}  // namespace
}  // namespace grd
