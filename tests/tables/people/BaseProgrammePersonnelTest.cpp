// The staff, teacher and responsable tables in the program's base: made by
// the base in place of raw items, their built-in articles in a new base,
// and every field kept through a save and a reopening.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/CommandesModification.h"
#include "engine/PortsBase.h"
#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/people/Agent.h"
#include "tables/people/BasesProfesseurs.h"
#include "tables/people/Eleve.h"
#include "tables/people/Fonction.h"
#include "tables/people/InfosAgent.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/Professeur.h"
#include "tables/people/RelationEleveResponsable.h"
#include "tables/people/Responsable.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace base_programme_personnel {

class BaseProgrammePersonnel : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleTablesPersonnes();
    InitialiserModulePersonnel();
    char Modele[] = "/tmp/grd_personnel_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirFournisseurBases(nullptr);
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  static Possede<TGrdCustomNetBase> NouvelleBase() {
    return Possede<TGrdCustomNetBase>(
        grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  }
  static void Ouvrir(TNetBase& Base, const std::string& Nom) {
    Base.Charger(Nom, {GOF_LectureEcriture}, nullptr, nullptr, [&Base](const std::string& N) {
      TClasseNetFormatterRef Classe = nullptr;
      TEnteteFichierNet Entete{};
      const Integer Code = TNetFormatter::LireEnteteFichier(N, Classe, Entete);
      const TypeVersion V = TypeVersion::LireOctets(Entete.data());
      std::string Erreur;
      Base.VerifierVersionLisible(Code, Erreur, V);
      if (!Erreur.empty()) LeverAvecErreur<EExceptionNet>(Erreur);
      return V;
    });
  }
  std::string Dossier;
  Integer AncienIndex = 0;
};

TEST_F(BaseProgrammePersonnel, TablesReellesIntegresEtRelecture) {
  const std::string Nom = Dossier + "/personnel.grd";
  TypeLoginCrypte LoginCpe;
  {
    auto Base = NouvelleBase();
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    DefinirIndexBaseCourante(0);
    // The registry of open bases answers this one (the client's part).
    DefinirFournisseurBases([B = Base.get()](Integer i) { return i == 0 ? static_cast<IPortBase*>(B) : nullptr; });
    for (const char* Table : {"FONCTION", "INFOSAGENT", "AGENT", "PROFESSEUR", "BasesProfesseurs", "RESPONSABLE",
                              "RELATIONELEVERESPONSABLE"})
      EXPECT_NE(dynamic_cast<TNetXiGrd*>(Base->TableParNom(Table)), nullptr) << Table;
    EXPECT_EQ(TNetFonction::Nombre(), 6);
    EXPECT_EQ(TNetAgent::Nombre(), 5);
    EXPECT_EQ(TNetProfesseur::Nombre(), 1);
    TypeProfesseur P;
    ASSERT_TRUE(TProfesseur::Lire(1, P));
    EXPECT_FALSE(P.MotDePasse.GetValeur().empty());
    // Every staff member gets its contact article with its credentials.
    CreerInfosAgentsManquants();
    EXPECT_EQ(TNetInfosAgent::Nombre(), 5);
    TypeAgent A;
    ASSERT_TRUE(TAgent::Lire(2, A));
    LoginInfosAgent(A.InfosAgent, LoginCpe);
    // "CPE" and two random digits.
    EXPECT_EQ(LoginCpe.GetValeur().substr(0, 3), "CPE");
    EXPECT_EQ(LoginCpe.GetValeur().size(), 5u);

    auto* Eleves = dynamic_cast<TNetEleve*>(Base->TableParNom("ELEVE"));
    auto* Responsables = dynamic_cast<TNetResponsable*>(Base->TableParNom("RESPONSABLE"));
    auto* Liens = dynamic_cast<TNetRelationEleveResponsable*>(Base->TableParNom("RELATIONELEVERESPONSABLE"));
    ASSERT_TRUE(Eleves && Responsables && Liens);
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur("DURAND");
    Cardinal NumeroEleve = 0;
    ASSERT_EQ(Eleves->CreerArticle(&E, NumeroEleve), nullptr);
    TypeResponsable R;
    TResponsable::Initialiser(R, "+33");
    R.Nom.SetValeur("DURAND");
    R.Prenoms.SetValeur("Marie");
    R.MotDePasse.SetValeur("FAMILLE1");
    Cardinal NumeroResponsable = 0;
    ASSERT_EQ(Responsables->CreerArticle(&R, NumeroResponsable), nullptr);
    ASSERT_TRUE(CreerRelationEleveResponsable(NumeroEleve, NumeroResponsable, 1));
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  {
    auto Base = NouvelleBase();
    DefinirFournisseurBases([B = Base.get()](Integer i) { return i == 0 ? static_cast<IPortBase*>(B) : nullptr; });
    Ouvrir(*Base, Nom);
    DefinirIndexBaseCourante(0);
    EXPECT_EQ(TNetFonction::Nombre(), 6);
    EXPECT_EQ(TNetAgent::Nombre(), 5);
    EXPECT_EQ(TNetInfosAgent::Nombre(), 5);
    TypeAgent A;
    ASSERT_TRUE(TAgent::Lire(2, A));
    std::string Fonction;
    TFonction::Libelle(A.Fonction, Fonction);
    EXPECT_EQ(Fonction, "CPE");
    TypeLoginCrypte Login;
    LoginInfosAgent(A.InfosAgent, Login);
    EXPECT_TRUE(Login == LoginCpe);
    EXPECT_EQ(TNetProfesseur::Nombre(), 1);
    const Cardinal R = TResponsable::Chercher("DURAND", "Marie", "");
    ASSERT_NE(R, 0u);
    TypeResponsable Lu;
    ASSERT_TRUE(TResponsable::Lire(R, Lu));
    EXPECT_EQ(Lu.MotDePasse.GetValeur(), "FAMILLE1");
    EXPECT_EQ(Lu.TelephonePortable.Indicatif.GetValeur(), "+33");
    EXPECT_EQ(TListeRelationEleveResponsable::NombreEleves(R), 1);
  }
}

}  // namespace base_programme_personnel
}  // namespace
}  // namespace grd
