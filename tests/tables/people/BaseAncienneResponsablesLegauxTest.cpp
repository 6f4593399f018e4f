// A whole base of version 10.0.0.2 in the multi-file format holding the
// legacy responsables table, a student and his class membership: its
// parameter file and table headers from the independent generator of the
// older formats, its records from the people tables' generators. Read
// (the legacy table split into responsables and links), saved in the
// single-file format and read again: every field and reference kept.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DossierSource.h"
#include "FixturesPersonnel.h"
#include "FixturesPersonnes.h"
#include "engine/FormatFichierBase.h"
#include "engine/PortsBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/people/Eleve.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationEleveResponsable.h"
#include "tables/people/Responsable.h"
#include "tables/people/RoutinesResponsable.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace base_ancienne_responsables_legaux {

std::vector<Byte> LireOctets(const std::string& Chemin) {
  std::ifstream F(Chemin, std::ios::binary);
  return std::vector<Byte>(std::istreambuf_iterator<char>(F), {});
}

void EcrireOctets(const std::string& Chemin, const std::vector<Byte>& Octets) {
  std::ofstream F(Chemin, std::ios::binary | std::ios::trunc);
  F.write(reinterpret_cast<const char*>(Octets.data()), static_cast<std::streamsize>(Octets.size()));
}

class BaseAncienneResponsablesLegaux : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleTablesPersonnes();
    InitialiserModulePersonnel();
    char Modele[] = "/tmp/grd_base_eleves_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirFournisseurBases(nullptr);
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  // A table file: the header of a 10.0.0.2 table file of the same base,
  // the last Ident, a spare record, then the records.
  void FichierTable(const std::string& Extension, Cardinal DernierIdent, const std::vector<std::vector<Byte>>& Articles) {
    std::vector<Byte> Octets = LireOctets(aide_tests::DossierSource() + "/tests/engine/anciens/F6_v10.MSE");
    ASSERT_GE(Octets.size(), 316u);
    Octets.resize(316);
    for (int i = 0; i < 4; ++i) Octets.push_back(static_cast<Byte>(DernierIdent >> (8 * i)));
    Octets.insert(Octets.end(), Articles.front().size(), 0);
    for (const auto& A : Articles) Octets.insert(Octets.end(), A.begin(), A.end());
    EcrireOctets(Dossier + "/Ancienne" + Extension, Octets);
  }
  // The base read is the current one while it is read, as the program's
  // base is: the legacy responsables are made in it.
  void Charger(TGrdCustomNetBase& B) {
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([&B](Integer i) { return i == 0 ? static_cast<IPortBase*>(&B) : nullptr; });
    B.Charger(Dossier + "/Ancienne.grd", {GOF_LectureEcriture}, nullptr, nullptr, [](const std::string& N) {
      TClasseNetFormatterRef Classe = nullptr;
      TEnteteFichierNet Entete{};
      TNetFormatter::LireEnteteFichier(N, Classe, Entete);
      return TypeVersion::LireOctets(Entete.data());
    });
  }
  void Verifier(const char* Etape) {
    SCOPED_TRACE(Etape);
    ASSERT_TRUE(TNetEleve::ChercherParIdent(5));
    const Cardinal Lea = XiNumeroCourant(TNetEleve::Courant());
    TypeEleve E;
    ASSERT_TRUE(TNetEleve::Lire(Lea, E));
    EXPECT_EQ(E.Nom.GetValeur(), "KERGOAT");
    EXPECT_EQ(E.Prenom2.GetValeur(), "Anne");
    EXPECT_EQ(E.NumEleveGEP, 424242);
    EXPECT_EQ(E.IdentSconet, -1) << "a base before 10.1.0 holds no national identifier after loading";
    EXPECT_EQ(TNetEleve::Nombre(), 1);
    // The legacy record of two responsables: two responsables and their
    // links with the student.
    EXPECT_EQ(TNetResponsable::Nombre(), 2);
    std::vector<Cardinal> Responsables;
    TListeRelationEleveResponsable::ResponsablesDeEleve(Lea, Responsables);
    ASSERT_EQ(Responsables.size(), 2u);
    std::string Noms;
    for (Cardinal R : Responsables) {
      std::string T;
      TChaineResponsable::Nom(R, T);
      Noms += T + " ";
    }
    EXPECT_EQ(Noms, "MARTIN DURAND ");
    EXPECT_EQ(TListeRelationEleveResponsable::ResponsableDeGenre(Lea, 1), Responsables[0]);
    EXPECT_EQ(TListeRelationEleveResponsable::ResponsableDeGenre(Lea, 2), Responsables[1]);
    TypeRelationEleveResponsable L1, L2;
    ASSERT_TRUE(TRelationEleveResponsable::Lire(TRelationEleveResponsable::Chercher(Lea, Responsables[0]), L1));
    ASSERT_TRUE(TRelationEleveResponsable::Lire(TRelationEleveResponsable::Chercher(Lea, Responsables[1]), L2));
    EXPECT_EQ(L1.DestinataireBulletin * 10 + L1.DestinataireCourrier, 10);
    EXPECT_EQ(L2.DestinataireBulletin * 10 + L2.DestinataireCourrier, 1);
    EXPECT_EQ(L1.NumeroEREGEP, 777);
    EXPECT_EQ(L1.AccesEspaceParents + L2.AccesEspaceParents, 2);
    TypeResponsable R;
    ASSERT_TRUE(TResponsable::Lire(Responsables[0], R));
    EXPECT_EQ(R.Prenoms.GetValeur(), "Paul");
    EXPECT_EQ(R.Adresse1.GetValeur(), "1 rue Haute");
    EXPECT_EQ(R.IdentSconet, 123456);
    // The class membership: class Ident 7 kept while the classes are not
    // read here, the student's Numero.
    ASSERT_EQ(TNetRelationClasseEleve::Nombre(), 1);
    TIterateurXi It;
    XiIterateurDebut(It, TNetRelationClasseEleve::Courant(), 0);
    TypeRelationClasseEleve M;
    ASSERT_TRUE(XiIterateurSuivant(It, &M));
    EXPECT_EQ(M.Ident, 40u);
    EXPECT_EQ(M.NumeroEleve, Lea);
    EXPECT_EQ(ClassesDEleve(Lea, M.DateDebut, M.DateFin, false).size(), 1u);
  }

  std::string Dossier;
  Integer AncienIndex = 0;
};

TEST_F(BaseAncienneResponsablesLegaux, ConvertieSauveeEtRelue) {
  EcrireOctets(Dossier + "/Ancienne.grd", LireOctets(aide_tests::DossierSource() + "/tests/engine/anciens/F6_v10.grd"));
  FichierTable(".REP", 40, {fixtures_personnel::Enregistrement("REP_avant11")});
  FichierTable(".ELE", 5, {fixtures_personnel::Enregistrement("ELE_avant11")});
  FichierTable(".RCE", 40, {fixtures_personnes::Fixtures().at("RCE_avant11")});
  {
    Possede<TGrdCustomNetBase> B(grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    Charger(*B);
    Verifier("convertie");
    ASSERT_EQ(B->Sauver(nullptr, 1, nullptr), nullptr);
  }
  Possede<TGrdCustomNetBase> Relue(grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  Charger(*Relue);
  Verifier("relue");
}

}  // namespace base_ancienne_responsables_legaux
}  // namespace
}  // namespace grd
