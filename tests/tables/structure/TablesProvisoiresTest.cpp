// References of the built tables to tables that are not built yet (stand-ins
// of the program's base that keep their bytes): the stored Ident is kept as
// it was read, written back unchanged, also when an older base is converted
// and saved; and a base holding courses, classes, students and such
// references converts, saves and reopens with every Ident it stored.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>

#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/people/Eleve.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Cours.h"
#include "tables/structure/ModuleStructure.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/Periode.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace tables_provisoires {

std::string Texte(IResultat* R) {
  if (!R) return {};
  std::string T = R->GetMessage() + "\n";
  for (const IPtr<IResultat>& S : R->GetResultats()) T += Texte(S.get());
  return T;
}

// What a base holds that the test follows: Idents of the articles and the
// stored Idents of their references to the stand-ins.
struct TContenu {
  std::map<Cardinal, std::string> Classes;            // Ident -> name
  std::map<Cardinal, std::pair<Cardinal, Cardinal>> Cours;  // Ident -> (subject, class Ident)
  std::map<Cardinal, Cardinal> Eleves;                // Ident -> current regime
  std::map<Cardinal, Cardinal> Bulletins;             // relation Ident -> report card
  bool operator==(const TContenu&) const = default;
};

void PrintTo(const TContenu& C, std::ostream* os) {
  *os << "classes";
  for (const auto& [i, n] : C.Classes) *os << " " << i << ":" << n;
  *os << "; cours";
  for (const auto& [i, k] : C.Cours) *os << " " << i << ":" << k.first << "/" << k.second;
  *os << "; eleves";
  for (const auto& [i, r] : C.Eleves) *os << " " << i << ":" << r;
  *os << "; bulletins";
  for (const auto& [i, b] : C.Bulletins) *os << " " << i << ":" << b;
}

TContenu Contenu() {
  TContenu C;
  TNetClasse::Parcourir([&C] {
    C.Classes[TNetClasse::Courant()->Ident] = TNetClasse::Courant()->Nom.GetValeur();
    return false;
  });
  TNetCours::Parcourir([&C] {
    const TypeCours& A = *TNetCours::Courant();
    TypeClasse Classe;
    TNetClasse::Lire(A.NumeroClasse, Classe);
    C.Cours[A.Ident] = {A.NumeroMatiere, Classe.Ident};
    return false;
  });
  TNetEleve::Parcourir([&C] {
    C.Eleves[TNetEleve::Courant()->Ident] = TNetEleve::Courant()->InfoAnnees[1].NumeroRegime;
    return false;
  });
  TNetRelationPeriodeClasse::Parcourir([&C] {
    C.Bulletins[TNetRelationPeriodeClasse::Courant()->Ident] = TNetRelationPeriodeClasse::Courant()->NumeroBulletin;
    return false;
  });
  return C;
}

class TablesProvisoires : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleTablesPersonnes();
    InitialiserModuleProgrammeBase();
    InitialiserModuleStructure();
    char Modele[] = "/tmp/grd_provisoires_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  static Possede<TGrdCustomNetBase> NouvelleBase() {
    return Possede<TGrdCustomNetBase>(
        grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  }
  static IPtr<IResultat> Ouvrir(TNetBase& Base, const std::string& Nom) {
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
    DefinirIndexBaseCourante(0);
    return nullptr;
  }
  // The version numbers of the file's header, rewritten: the same base as
  // an earlier program would have stored it.
  static void Vieillir(const std::string& Nom, Cardinal V3, Cardinal V4) {
    std::fstream F(Nom, std::ios::binary | std::ios::in | std::ios::out);
    const Cardinal Numeros[4] = {11, 0, V3, V4};
    F.seekp(4 + 256);
    for (Cardinal n : Numeros)
      for (int i = 0; i < 4; ++i) F.put(static_cast<char>((n >> (8 * i)) & 0xFF));
  }
  // A base holding a class, a course of a subject, a student of a regime
  // and the class's report-card relations: subjects, regimes and report
  // cards are tables not built yet.
  void Remplir(const std::string& Nom) {
    auto Base = NouvelleBase();
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    DefinirIndexBaseCourante(0);
    ASSERT_NE(dynamic_cast<TNetDonneeBrute*>(Base->DonneeDeNom("MATIERE")), nullptr);
    auto* Classes = dynamic_cast<TNetClasse*>(Base->TableParNom("Classe"));
    auto* Cours = dynamic_cast<TNetCours*>(Base->TableParNom("COURS"));
    auto* Eleves = dynamic_cast<TNetEleve*>(Base->TableParNom("ELEVE"));
    auto* Relations = dynamic_cast<TNetRelationPeriodeClasse*>(Base->TableParNom("RELATIONPERIODECLASSE"));
    ASSERT_TRUE(Classes && Cours && Eleves && Relations);
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Nom.SetValeur("4B");
    C.NumeroNiveau = TNiveau::NiveauPredefini(3);
    Cardinal Classe = 0;
    ASSERT_EQ(Texte(Classes->CreerArticle(&C, Classe).get()), "");
    for (Cardinal Matiere : {7u, 12u}) {
      TypeCours K;
      K.NumeroMatiere = Matiere;
      K.NumeroClasse = Classe;
      K.Place = 10 + Matiere;
      K.Duree = 2;
      Cardinal n = 0;
      ASSERT_EQ(Texte(Cours->CreerArticle(&K, n).get()), "");
    }
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur("MARTIN");
    E.InfoAnnees[1].NumeroRegime = 3;
    Cardinal n = 0;
    ASSERT_EQ(Texte(Eleves->CreerArticle(&E, n).get()), "");
    TypeRelationPeriodeClasse R;
    TRelationPeriodeClasse::Initialiser(R);
    R.NumeroClasse = Classe;
    TNetPeriode::Parcourir([&R] {
      R.NumeroPeriode = XiNumeroCourant(TNetPeriode::Courant());
      return true;
    });
    R.NumeroBulletin = 4;
    ASSERT_EQ(Texte(Relations->CreerArticle(&R, n).get()), "");
    ASSERT_EQ(Texte(Base->Sauver(nullptr, 1, nullptr).get()), "");
  }
  std::string Dossier;
  Integer AncienIndex = 0;
};

TEST_F(TablesProvisoires, LIdentStockeEstGardeEtReecrit) {
  const std::string Nom = Dossier + "/College.grd";
  Remplir(Nom);
  auto Base = NouvelleBase();
  Ouvrir(*Base, Nom);
  const TContenu Lu = Contenu();
  ASSERT_EQ(Lu.Cours.size(), 2u);
  std::map<Cardinal, Cardinal> Matieres;
  for (const auto& [Ident, K] : Lu.Cours) ++Matieres[K.first];
  EXPECT_EQ(Matieres, (std::map<Cardinal, Cardinal>{{7, 1}, {12, 1}}));
  ASSERT_EQ(Lu.Eleves.size(), 1u);
  EXPECT_EQ(Lu.Eleves.begin()->second, 3u);
  Cardinal Quatre = 0;
  for (const auto& [Ident, B] : Lu.Bulletins) Quatre += B == 4;
  EXPECT_EQ(Quatre, 1u);
}

// Done-means: an older base converts, saves, reopens and keeps every Ident.
TEST_F(TablesProvisoires, UneBaseAncienneEstConvertieSauveeEtRelueAvecSesIdents) {
  const std::string Nom = Dossier + "/College.grd";
  Remplir(Nom);
  TContenu Avant;
  {
    auto Base = NouvelleBase();
    Ouvrir(*Base, Nom);
    Avant = Contenu();
  }
  Vieillir(Nom, 0, 5);
  {
    auto Base = NouvelleBase();
    Ouvrir(*Base, Nom);
    EXPECT_EQ(Base->VersionLue().Numeros[2], 0u);
    // The conversion gives every class its missing report-card relations.
    TContenu Lu = Contenu();
    EXPECT_GT(Lu.Bulletins.size(), Avant.Bulletins.size());
    for (auto It = Lu.Bulletins.begin(); It != Lu.Bulletins.end();)
      It = Avant.Bulletins.count(It->first) ? std::next(It) : Lu.Bulletins.erase(It);
    EXPECT_EQ(Lu, Avant);
    Avant = Contenu();
    try {
      EXPECT_EQ(Texte(Base->Sauver(nullptr, 1, nullptr).get()), "");
    } catch (const EResultat& X) {
      ADD_FAILURE() << X.Message << "\n" << Texte(X.GetResultat());
    }
  }
  auto Base = NouvelleBase();
  Ouvrir(*Base, Nom);
  EXPECT_EQ(Base->VersionLue().Numeros[2], 1u);
  EXPECT_EQ(Contenu(), Avant);
}

}  // namespace tables_provisoires
}  // namespace
}  // namespace grd
