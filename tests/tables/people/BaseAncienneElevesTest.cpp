// A whole base of version 10.0.0.2 in the multi-file format holding a
// student, his two responsables in the legacy table of two responsables per
// student, his class and group memberships and the reference tables they
// name (records from tools/fixtures/base_ancienne_eleves.py, table headers
// from the independent generator of the older formats). Read (converted:
// responsables and their links made from the legacy table), saved in the
// single-file format and read again: every field and reference kept.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DossierSource.h"
#include "engine/CommandesModification.h"
#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/people/Eleve.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationEleveResponsable.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/people/Responsable.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace base_ancienne_eleves {

const std::vector<Byte>& Enregistrement(const std::string& Nom) {
  static const std::map<std::string, std::vector<Byte>> F = [] {
    std::map<std::string, std::vector<Byte>> M;
    std::ifstream Fichier(aide_tests::DossierSource() + "/tests/tables/people/fixtures/base_ancienne_eleves.txt");
    for (std::string Ligne; std::getline(Fichier, Ligne);) {
      std::istringstream L(Ligne);
      std::string N, Hexa;
      std::size_t Taille = 0;
      L >> N >> Taille >> Hexa;
      std::vector<Byte> Octets;
      for (std::size_t i = 0; i + 1 < Hexa.size(); i += 2)
        Octets.push_back(static_cast<Byte>(std::stoi(Hexa.substr(i, 2), nullptr, 16)));
      EXPECT_EQ(Octets.size(), Taille) << N;
      M[N] = Octets;
    }
    return M;
  }();
  static const std::vector<Byte> Vide;
  auto It = F.find(Nom);
  EXPECT_NE(It, F.end()) << Nom;
  return It == F.end() ? Vide : It->second;
}

std::vector<Byte> LireFichier(const std::string& Chemin) {
  std::ifstream F(Chemin, std::ios::binary);
  return std::vector<Byte>(std::istreambuf_iterator<char>(F), {});
}

void EcrireFichier(const std::string& Chemin, const std::vector<Byte>& Octets) {
  std::ofstream F(Chemin, std::ios::binary | std::ios::trunc);
  F.write(reinterpret_cast<const char*>(Octets.data()), static_cast<std::streamsize>(Octets.size()));
}

// The tables whose every article is compared, as the current layout writes
// it, before saving and after reading again.
const std::vector<std::string> TablesComparees = {
    "ELEVE", "RESPONSABLE", "RELATIONELEVERESPONSABLE", "RELATIONCLASSEELEVE", "RELATIONGROUPEELEVE",
    "PAYS",  "SITUATION",   "CIVILITE",                 "PROFESSION",          "REGIMEELEVE",
    "STATUTELEVE", "LIENPARENTE"};

// Ident -> the article as the current layout stores it.
using TContenu = std::map<Cardinal, std::vector<Byte>>;

class BaseAncienneEleves : public ::testing::Test {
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
  // A table file of the base: the header of a 10.0.0.2 table file of the
  // same base, the last Ident, a spare record, then the records.
  void FichierTable(const std::string& Extension, Cardinal DernierIdent, const std::vector<std::string>& Noms) {
    std::vector<Byte> Octets = LireFichier(aide_tests::DossierSource() + "/tests/engine/anciens/F6_v10.MSE");
    ASSERT_GE(Octets.size(), 316u);
    Octets.resize(316);
    for (int i = 0; i < 4; ++i) Octets.push_back(static_cast<Byte>(DernierIdent >> (8 * i)));
    Octets.insert(Octets.end(), Enregistrement(Noms.front()).size(), 0);
    for (const std::string& N : Noms) {
      const auto& E = Enregistrement(N);
      Octets.insert(Octets.end(), E.begin(), E.end());
    }
    EcrireFichier(Dossier + "/Ancienne" + Extension, Octets);
  }
  // The base is the base of index 0 while it loads, as the registry of
  // open bases makes it: the conversions that create articles reach it.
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
  static Cardinal Ident(IPortBase* Base, const char* Table, Cardinal Numero) {
    TNetXi* T = TableNetXiDeNom(Base, Table);
    Cardinal I = 0;
    return T && Numero && T->IdentDeNumero(Numero, I) ? I : 0;
  }
  static std::map<std::string, TContenu> Contenu(IPortBase* Base) {
    std::map<std::string, TContenu> C;
    for (const std::string& Nom : TablesComparees) {
      TNetXi* T = TableNetXiDeNom(Base, Nom);
      EXPECT_TRUE(T && T->Xi()) << Nom;
      if (!T || !T->Xi()) continue;
      TListeCardinal Numeros;
      XiListerNumeros(T->Xi(), 0, Numeros);
      for (Cardinal n : Numeros) {
        TTamponArticle Article(*T->Xi().Table());
        EXPECT_TRUE(T->ChargerArticle(n, Article.Adresse())) << Nom;
        std::vector<Byte> Octets(static_cast<std::size_t>(T->TailleArticleStocke()), 0);
        EXPECT_FALSE(T->ConvertirArticleAEcrire(Article.Adresse(), Octets.data(), n, 1)) << Nom;
        C[Nom][Ident(Base, Nom.c_str(), n)] = Octets;
      }
    }
    return C;
  }
  // The references the conversion must keep, by the Idents of the base.
  void Verifier(IPortBase* Base, const char* Etape) {
    SCOPED_TRACE(Etape);
    ASSERT_TRUE(TNetEleve::ChercherParIdent(5));
    const Cardinal Lea = XiNumeroCourant(TNetEleve::Courant());
    TypeEleve E;
    ASSERT_TRUE(TNetEleve::Lire(Lea, E));
    EXPECT_EQ(E.Nom.GetValeur(), "KERGOAT");
    EXPECT_EQ(Ident(Base, "PAYS", E.NumeroPays), 3u);
    EXPECT_EQ(Ident(Base, "PAYS", E.InfoNaissance.NumeroPaysNat), 3u);
    EXPECT_EQ(Ident(Base, "REGIMEELEVE", E.InfoAnnees[0].NumeroRegime), 23u);
    EXPECT_EQ(Ident(Base, "REGIMEELEVE", E.InfoAnnees[1].NumeroRegime), 33u);
    EXPECT_EQ(Ident(Base, "STATUTELEVE", E.InfoAnnees[0].NumeroStatutEleve), 24u);
    EXPECT_EQ(Ident(Base, "STATUTELEVE", E.InfoAnnees[1].NumeroStatutEleve), 34u);
    // The tables not built here keep the stored Idents.
    EXPECT_EQ(E.NumeroClasseAnneePrecedente, 12u);
    EXPECT_EQ(E.InfoAnnees[1].NumeroMEF, 31u);

    std::vector<Cardinal> Liens;
    TListeRelationEleveResponsable::RelationsDeEleve(Lea, Liens);
    ASSERT_EQ(Liens.size(), 2u);
    std::map<Integer, std::string> ParRang;
    for (Cardinal l : Liens) {
      TypeRelationEleveResponsable L;
      ASSERT_TRUE(TRelationEleveResponsable::Lire(l, L));
      EXPECT_EQ(Ident(Base, "LIENPARENTE", L.NumeroLienParente), L.ResponsableLegal == 1 ? 7u : 8u);
      TypeResponsable R;
      ASSERT_TRUE(TResponsable::Lire(L.NumeroResponsable, R));
      ParRang[L.ResponsableLegal] = R.Nom.GetValeur() + " " + R.Prenoms.GetValeur();
      EXPECT_EQ(Ident(Base, "PAYS", R.NumeroPays), 3u);
      EXPECT_EQ(Ident(Base, "CIVILITE", R.NumeroCivilite), 2u);
      EXPECT_EQ(Ident(Base, "SITUATION", R.NumeroSituation), 4u);
      EXPECT_EQ(Ident(Base, "PROFESSION", R.NumeroProfession), 6u);
    }
    EXPECT_EQ(ParRang.size(), 2u);
    EXPECT_EQ(TResponsable::Nombre(), 2);

    // The memberships: class 12, then 13 from day 45301 without end.
    EXPECT_EQ(ClassesDEleve(Lea, 45000, DateSansFin, true), (std::vector<Cardinal>{12, 13}));
    EXPECT_EQ(ClasseEleveALaDate(Lea, 45300), 12u);
    EXPECT_EQ(ClasseEleveALaDate(Lea, 45301), 13u);
    EXPECT_EQ(ClasseEleveALaDate(Lea, 99999), 13u);
    EXPECT_EQ(GroupesDEleve(Lea, 45534, 45534, false), std::vector<Cardinal>{3});
    EXPECT_TRUE(GroupesDEleve(Lea, 45535, 45600, false).empty());
  }

  std::string Dossier;
  Integer AncienIndex = 0;
};

TEST_F(BaseAncienneEleves, ConvertieSauveeEtRelue) {
  EcrireFichier(Dossier + "/Ancienne.grd",
                LireFichier(aide_tests::DossierSource() + "/tests/engine/anciens/F6_v10.grd"));
  FichierTable(".PAY", 3, {"PAY_3"});
  FichierTable(".SIT", 4, {"SIT_4"});
  FichierTable(".CIV", 2, {"CIV_2"});
  FichierTable(".PON", 6, {"PON_6"});
  FichierTable(".RGM", 33, {"RGM_23", "RGM_33"});
  FichierTable(".STE", 34, {"STE_24", "STE_34"});
  FichierTable(".LPA", 8, {"LPA_7", "LPA_8"});
  FichierTable(".ELE", 5, {"ELE_5"});
  FichierTable(".REP", 40, {"REP_40"});
  FichierTable(".RCE", 2, {"RCE_1", "RCE_2"});
  FichierTable(".RGE", 3, {"RGE_3"});
  std::map<std::string, TContenu> Avant;
  {
    Possede<TGrdCustomNetBase> B(grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    Charger(*B);
    Verifier(B.get(), "convertie");
    Avant = Contenu(B.get());
    ASSERT_EQ(B->Sauver(nullptr, 1, nullptr), nullptr);
  }
  Possede<TGrdCustomNetBase> Relue(grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  Charger(*Relue);
  Verifier(Relue.get(), "relue");
  const std::map<std::string, TContenu> Apres = Contenu(Relue.get());
  for (const std::string& Nom : TablesComparees) {
    EXPECT_FALSE(Avant[Nom].empty()) << Nom;
    EXPECT_TRUE(Apres.count(Nom) && Apres.at(Nom) == Avant[Nom]) << Nom;
  }
}

}  // namespace base_ancienne_eleves
}  // namespace
}  // namespace grd
