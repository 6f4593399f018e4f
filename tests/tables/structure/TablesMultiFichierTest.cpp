// Table files of the multi-file bases, made by an independent generator
// (tools/fixtures/lecteurs_anciens.py), read by the tables of a program's
// base of the version they were written in: the file with header and
// counter (its older records, an empty slot, the counter), the same file
// written for another base (read, with the message chained), and the file
// without header.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/LecteursAnciens.h"
#include "engine/ModuleMoteur.h"
#include "engine/NetFichier.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/structure/Lieu.h"
#include "tables/structure/ModuleStructure.h"
#include "tables/structure/MotifDeSortie.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {
namespace tables_multi_fichier {

constexpr const char* IdentifiantFixtures = "{6F1C2A3B-0D4E-4F50-8A61-B27C3D4E5F60}";

std::string Texte(IResultat* R) {
  if (!R) return {};
  std::string T = R->GetMessage() + "\n";
  for (const IPtr<IResultat>& S : R->GetResultats()) T += Texte(S.get());
  return T;
}

// The articles of a table of the current base, by Ident.
template <class TTable, class TRecord>
std::map<Cardinal, TRecord> Articles() {
  std::map<Cardinal, TRecord> Lus;
  TTable::Parcourir([&Lus] {
    const TRecord& A = *TTable::Courant();
    Lus[A.Ident] = A;
    return false;
  });
  return Lus;
}

class TablesMultiFichier : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleStructure();
    char Modele[] = "/tmp/grd_multifichier_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }

  // A program's base of that version, its tables made for it, with the
  // write identifier its parameter file gave.
  Possede<TGrdCustomNetBase> Base(Cardinal A, Cardinal B, Cardinal C, Cardinal D) {
    Possede<TGrdCustomNetBase> Base(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    TypeVersion V{};
    V.Numeros[0] = A, V.Numeros[1] = B, V.Numeros[2] = C, V.Numeros[3] = D;
    Base->DefinirNomFichier(Dossier + "/College.grd");
    Base->DefinirVersion(V, true);
    Base->CreerXi();
    Base->DefinirIdentifiantEcriture(IdentifiantFixtures);
    DefinirIndexBaseCourante(1);
    return Base;
  }

  // Reads the fixture as the file of the table Nom of the base.
  IPtr<IResultat> LireTable(TGrdCustomNetBase& B, const std::string& NomTable, const std::string& Fixture,
                            const std::string& Extension) {
    const std::string Chemin = Dossier + "/College" + Extension;
    {
      std::ifstream Source(std::string(GRD_FIXTURES_ANCIENS) + "/" + Fixture, std::ios::binary);
      std::ofstream Cible(Chemin, std::ios::binary | std::ios::trunc);
      Cible << Source.rdbuf();
    }
    auto* Fichier = grd::Creer<TNetFichier>(static_cast<IPortBase*>(&B), TBinaryFormatter::ClasseStatique(),
                                            Extension, Extension);
    Possede<TNetFichier> Garde(Fichier);
    Fichier->DefinirNomFichier(Chemin, true);
    TCustomNetDonnee* Table = B.DonneeDeNom(NomTable);
    EXPECT_NE(Table, nullptr);
    Fichier->AjouterDonnee(Table);
    EXPECT_FALSE(Fichier->Ouvrir(GOF_LectureSeule, false));
    std::vector<std::string> Noms;
    IPtr<IResultat> R = Fichier->Lire(nullptr, &Noms, nullptr);
    EXPECT_EQ(Noms, std::vector<std::string>{NomTable});
    return R;
  }

  std::string Dossier;
  Integer AncienIndex = 0;
};

TEST_F(TablesMultiFichier, LeFichierAvecEnTeteEtCompteurEstLuDansSaVersion) {
  auto B = Base(10, 0, 0, 2);
  ASSERT_TRUE(B->DonneeDeNom("MOTIFDESORTIE")->InheritsFrom(TNetMotifDeSortieAvant11_0_0::ClasseStatique()));
  IPtr<IResultat> R = LireTable(*B, "MOTIFDESORTIE", "F6_v10.MSE", ".MSE");
  EXPECT_EQ(Texte(R.get()), "");
  // Two articles: the spare record and the empty slot are not articles.
  EXPECT_EQ(TNetMotifDeSortie::Nombre(), 2);
  auto Lus = Articles<TNetMotifDeSortie, TypeMotifDeSortie>();
  ASSERT_EQ(Lus.count(9), 1u);
  EXPECT_EQ(Lus[9].LibelleLong.GetValeur(), "Réorientation");
  EXPECT_EQ(Lus[9].LibelleCourt.GetValeur(), "RÉO");
  EXPECT_EQ(Lus[9].CodeSconet.GetValeur(), "02");
  ASSERT_EQ(Lus.count(3), 1u);
  EXPECT_EQ(Lus[3].LibelleLong.GetValeur(), "Déménagement");
}

TEST_F(TablesMultiFichier, UnFichierDUneAutreBaseEstLuAvecLeMessage) {
  auto B = Base(10, 0, 0, 2);
  IPtr<IResultat> R = LireTable(*B, "MOTIFDESORTIE", "F6_etranger.MSE", ".MSE");
  EXPECT_NE(Texte(R.get()).find("IdentifiantBase différent dans le fichier " + Dossier + "/College.MSE"),
            std::string::npos)
      << Texte(R.get());
  EXPECT_EQ(TNetMotifDeSortie::Nombre(), 2);
}

TEST_F(TablesMultiFichier, LeFichierSansEnTeteEstLuDansSaVersion) {
  auto B = Base(9, 0, 1, 0);
  ASSERT_TRUE(B->DonneeDeNom("LIEU")->InheritsFrom(TNetLieuAvant10_0_0::ClasseStatique()));
  IPtr<IResultat> R = LireTable(*B, "LIEU", "F6_v9.LIE", ".LIE");
  EXPECT_EQ(Texte(R.get()), "");
  auto Lus = Articles<TNetLieu, TypeLieu>();
  ASSERT_EQ(Lus.count(4), 1u);
  EXPECT_EQ(Lus[4].Libelle.GetValeur(), "Brûlon");
  EXPECT_EQ(Lus[1].Libelle.GetValeur(), "Aix-en-Provence");
  EXPECT_EQ(TNetLieu::Nombre(), 2);
}

// The whole multi-file base opened from its parameter file: its table
// files are read, the base is written back as a single file, and the old
// table files stay as they were.
TEST_F(TablesMultiFichier, UneBaseMultiFichierEstLueEntierePuisReecrite) {
  struct TCas {
    std::string Base;
    std::string Table;
    std::string Extension;
  };
  for (const TCas& C : {TCas{"F6_v10", "MOTIFDESORTIE", ".MSE"}, TCas{"F6_v9", "LIEU", ".LIE"}}) {
    const std::string Nom = Dossier + "/" + C.Base + ".grd";
    for (const std::string& Ext : {std::string(".grd"), C.Extension}) {
      std::ifstream Source(std::string(GRD_FIXTURES_ANCIENS) + "/" + C.Base + Ext, std::ios::binary);
      std::ofstream Cible(Dossier + "/" + C.Base + Ext, std::ios::binary | std::ios::trunc);
      Cible << Source.rdbuf();
    }
    auto Charger = [&Nom](TGrdCustomNetBase& B) {
      B.Charger(Nom, {GOF_LectureEcriture}, nullptr, nullptr, [](const std::string& N) {
        TClasseNetFormatterRef Classe = nullptr;
        TEnteteFichierNet Entete{};
        TNetFormatter::LireEnteteFichier(N, Classe, Entete);
        return TypeVersion::LireOctets(Entete.data());
      });
    };
    auto Compter = [&C] {
      return C.Table == "LIEU" ? TNetLieu::Nombre() : TNetMotifDeSortie::Nombre();
    };
    {
      Possede<TGrdCustomNetBase> B(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
      Charger(*B);
      DefinirIndexBaseCourante(1);
      EXPECT_EQ(Compter(), 2) << C.Base;
      // The base goes on with its single file only.
      EXPECT_EQ(B->NombreFichiers(), 1) << C.Base;
      B->Sauver(nullptr, 1, nullptr);
    }
    Possede<TGrdCustomNetBase> Relue(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    Charger(*Relue);
    DefinirIndexBaseCourante(1);
    EXPECT_EQ(Compter(), 2) << C.Base;
    std::ifstream Ancienne(Dossier + "/" + C.Base + C.Extension, std::ios::binary);
    std::ifstream Fixture(std::string(GRD_FIXTURES_ANCIENS) + "/" + C.Base + C.Extension, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(Ancienne), {}),
              std::string(std::istreambuf_iterator<char>(Fixture), {}))
        << C.Base;
  }
}

}  // namespace tables_multi_fichier
}  // namespace
}  // namespace grd
