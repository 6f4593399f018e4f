// References between the tables of the program's base.
// - To tables that are not built yet (stand-ins that keep their bytes): the
//   stored Ident is kept as it was read, written back unchanged, also when
//   an older base is converted and saved; a base holding courses, classes,
//   students and such references converts, saves and reopens with every
//   Ident it stored.
// - A reference an article must hold that names nothing (a class without
//   its level, a class-MEF relation without its MEF): the base is refused at
//   open, the article named, rather than opened and never writable.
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
#include "tables/structure/Filiere.h"
#include "tables/structure/ModuleStructure.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/Periode.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace references_base_programme {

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

class ReferencesBaseProgramme : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleTablesPersonnes();
    InitialiserModuleProgrammeBase();
    InitialiserModuleStructure();
    char Modele[] = "/tmp/grd_references_XXXXXX";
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
  // A base with the class "4B" of a level and its relation to a MEF.
  void RemplirClasseMEF(const std::string& Nom) {
    auto Base = NouvelleBase();
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    DefinirIndexBaseCourante(0);
    auto* Classes = dynamic_cast<TNetClasse*>(Base->TableParNom("Classe"));
    auto* MEFs = dynamic_cast<TNetMEF*>(Base->TableParNom("MEF"));
    auto* Relations = dynamic_cast<TNetRelationClasseMEF*>(Base->TableParNom("RELATIONCLASSEMEF"));
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Nom.SetValeur("4B");
    C.NumeroNiveau = TNiveau::NiveauPredefini(3);
    Cardinal Classe = 0;
    ASSERT_EQ(Texte(Classes->CreerArticle(&C, Classe).get()), "");
    TypeMEF M;
    M.Ident1.SetValeur("100");
    M.Libelle.SetValeur("4ème");
    Cardinal Mef = 0;
    ASSERT_EQ(Texte(MEFs->CreerArticle(&M, Mef).get()), "");
    TypeRelationClasseMEF R;
    R.NumeroClasse = Classe;
    R.NumeroMEF = Mef;
    Cardinal n = 0;
    ASSERT_EQ(Texte(Relations->CreerArticle(&R, n).get()), "");
    ASSERT_EQ(Texte(Base->Sauver(nullptr, 1, nullptr).get()), "");
  }
  std::string Dossier;
  Integer AncienIndex = 0;
};

std::string Lire(const std::string& Nom) {
  std::ifstream F(Nom, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>());
}
void Ecrire(const std::string& Nom, const std::string& Octets) {
  std::ofstream F(Nom, std::ios::binary | std::ios::trunc);
  F << Octets;
}
std::string Entier(Integer n) { return std::string(reinterpret_cast<const char*>(&n), 4); }
std::string Chaine(const std::string& Texte) { return Entier(static_cast<Integer>(Texte.size())) + Texte; }
// The offset of the first stored record of a table's block in a base file
// (block name, class name, length, the 8-byte header, the canary).
std::size_t PremierArticle(const std::string& Octets, const std::string& Table, const std::string& Classe) {
  const std::size_t p = Octets.find(Chaine(Table) + Chaine(Classe));
  return p == std::string::npos ? p : p + 8 + Table.size() + Classe.size() + 4 + 8 + 4;
}

TEST_F(ReferencesBaseProgramme, LIdentDUneTableNonConstruiteEstGardeEtReecrit) {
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
TEST_F(ReferencesBaseProgramme, UneBaseAncienneEstConvertieSauveeEtRelueAvecSesIdents) {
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

// Each required reference made to name an article that does not exist: the
// open fails and names the table and the article's Ident.
TEST_F(ReferencesBaseProgramme, UneReferenceRequiseSansArticleEstRefuseeALOuverture) {
  struct TCas {
    const char* Table;
    const char* Classe;
    std::size_t Decalage;  // of the reference in the stored record
    const char* Attendu;
  };
  // The class record: Ident, Nom (2 + 60 bytes), GenreNotation, then the
  // level's Ident; the relation: Ident, the class's, the MEF's.
  for (const TCas& Cas : {TCas{"Classe", "TNetClasse", 67, "La table Classe contient un article (Ident 2) sans "
                                                             "l'article de la table Niveau"},
                          TCas{"RELATIONCLASSEMEF", "TNetRelationClasseMEF", 8,
                               "La table RELATIONCLASSEMEF contient un article (Ident 1) sans l'article de la table MEF"}}) {
    const std::string Nom = Dossier + "/College.grd";
    RemplirClasseMEF(Nom);
    {
      auto Base = NouvelleBase();
      EXPECT_NO_THROW(Ouvrir(*Base, Nom)) << Cas.Table;
    }
    std::string Octets = Lire(Nom);
    std::size_t p = PremierArticle(Octets, Cas.Table, Cas.Classe);
    ASSERT_NE(p, std::string::npos) << Cas.Table;
    // The default class comes first: "4B" is found by its name.
    if (std::string(Cas.Table) == "Classe") p = Octets.find(std::string("\x02\x00" "4\x00" "B\x00", 6), p) - 4;
    Octets.replace(p + Cas.Decalage, 4, Entier(999));
    Ecrire(Nom, Octets);
    auto Base = NouvelleBase();
    try {
      Ouvrir(*Base, Nom);
      ADD_FAILURE() << Cas.Table << " : ouverte";
    } catch (const Exception& X) {
      EXPECT_NE(X.Message.find(Cas.Attendu), std::string::npos) << X.Message;
    }
  }
}

}  // namespace references_base_programme
}  // namespace
}  // namespace grd
