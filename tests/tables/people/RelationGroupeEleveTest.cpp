// The group memberships: both layouts, a student taken out of a group over
// a range (his marks in the group's services over it deleted through their
// hook), the merging of consecutive memberships and the checker of a lost
// group.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "FixturesPersonnes.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "values/ChaineCourte.h"

namespace grd {
namespace {
namespace relation_groupe_essai {

using essai_trans::TBaseEssaiTrans;
using fixtures_personnes::Fixtures;
using fixtures_personnes::TTableOuverte;

TypeVersion V(Cardinal a, Cardinal b, Cardinal c, Cardinal d = 0) { return essai_trans::VersionEssai(a, b, c, d); }

// The groups belong to the school structure: a test-only declaration.
struct TypeGroupeEssai {
  Cardinal Ident = 0;
  TypeChaineCourte<10> Nom;
};
class TNetGroupeEssai;
using TBaseGroupeEssai = TNetTableEntite<TNetGroupeEssai, TypeGroupeEssai>;
class TNetGroupeEssai : public TBaseGroupeEssai {
  GRD_CLASSE_EN_LIGNE(TNetGroupeEssai, TBaseGroupeEssai)
 public:
  using TBaseGroupeEssai::TBaseGroupeEssai;
  static const TDeclarationTable& Declaration() {
    static const TDeclarationTable D = [] {
      using T = TypeGroupeEssai;
      TDeclarationTable D("GROUPE", ".GRP", sizeof(T));
      D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Nom));
      D.Cle(true).Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes);
      return D;
    }();
    InscrireDeclaration(&D);
    return D;
  }
};

class AppartenanceGroupe : public ::testing::Test {
 protected:
  explicit AppartenanceGroupe(TypeVersion Version = V(11, 0, 1, 5)) {
    Base.Version = Version;
    DefinirIndexBaseCourante(0);
    Base.Tables = {E.Table.get(), G.Table.get(), R.Table.get()};
  }
  Cardinal Eleve(const char* Nom) {
    TypeEleve A;
    InitialiserEleve(A);
    A.Nom.SetValeur(Nom);
    Cardinal n = 0;
    EXPECT_FALSE(E.Table->CreerArticle(&A, n));
    return n;
  }
  Cardinal Groupe(const char* Nom) {
    TypeGroupeEssai A;
    A.Nom.SetValeur(Nom);
    Cardinal n = 0;
    EXPECT_FALSE(G.Table->CreerArticle(&A, n));
    return n;
  }
  Cardinal Membre(Cardinal Gr, Cardinal El, double Debut, double Fin) {
    TypeRelationGroupeEleve M;
    InitialiserRelationGroupeEleve(M);
    M.NumeroGroupe = Gr;
    M.NumeroEleve = El;
    M.DateDebut = Debut;
    M.DateFin = Fin;
    Cardinal n = 0;
    R.Table->CreerArticle(&M, n);
    return n;
  }
  // (group, first day, last day) of the student's memberships, key 3 order.
  std::vector<std::tuple<Cardinal, int, int>> Appartenances(Cardinal El) {
    std::vector<std::tuple<Cardinal, int, int>> L;
    TypeRelationGroupeEleve Debut;
    Debut.NumeroEleve = El;
    TIterateurXi It;
    XiIterateurDepuis(It, TNetRelationGroupeEleve::Courant(), 3, &Debut);
    for (TypeRelationGroupeEleve M; XiIterateurSuivant(It, &M) && M.NumeroEleve == El;)
      L.emplace_back(M.NumeroGroupe, static_cast<int>(M.DateDebut), static_cast<int>(M.DateFin));
    return L;
  }

  TBaseEssaiTrans Base;
  TTableOuverte<TNetEleve> E{Base, Base.Version};
  TTableOuverte<TNetGroupeEssai> G{Base, Base.Version};
  TTableOuverte<TNetRelationGroupeEleve> R{Base, Base.Version};
  essai_trans::TAccesTablesEssai Acces{Base};
};

TEST(RelationGroupeEleve, DispositionsLuesEtReecrites) {
  for (const auto& [Nom, Version, Classe] :
       {std::tuple{"RGE_11", V(11, 0, 0), TNetRelationGroupeEleve::ClasseStatique()},
        std::tuple{"RGE_avant11", V(10, 5, 0), TNetRelationGroupeEleveAvant11_0_0::ClasseStatique()}}) {
    TBaseEssaiTrans Base;
    Base.Version = Version;
    DefinirIndexBaseCourante(0);
    TTableOuverte<TNetEleve> E(Base, Version);
    TTableOuverte<TNetGroupeEssai> G(Base, Version);
    TTableOuverte<TNetRelationGroupeEleve> R(Base, Version);
    Base.Tables = {E.Table.get(), G.Table.get(), R.Table.get()};
    essai_trans::TAccesTablesEssai Acces{Base};
    EXPECT_EQ(R.Table->ClassType(), Classe) << Nom;
    TypeEleve El;
    InitialiserEleve(El);
    Cardinal ne = 0, ng = 0;
    ASSERT_FALSE(E.Table->CreerArticle(&El, ne));
    TypeGroupeEssai Gr;
    Gr.Nom.SetValeur("Latin");
    ASSERT_FALSE(G.Table->CreerArticle(&Gr, ng));
    TNetEleve::Lire(ne, El);
    TNetGroupeEssai::Lire(ng, Gr);
    std::vector<Byte> S = Fixtures().at(Nom);
    std::memcpy(S.data() + 4, &Gr.Ident, 4);
    std::memcpy(S.data() + 8, &El.Ident, 4);
    ASSERT_EQ(R.Table->TailleArticleStocke(), static_cast<Integer>(S.size()));
    TypeRelationGroupeEleve Lu;
    EXPECT_FALSE(R.Table->ConvertirArticleLu(S.data(), &Lu, GM_Creation)) << Nom;
    EXPECT_EQ(Lu.Ident, 41u);
    EXPECT_EQ(Lu.NumeroGroupe, ng);
    EXPECT_EQ(Lu.NumeroEleve, ne);
    EXPECT_EQ(Lu.DateDebut, 45170.0);
    EXPECT_EQ(Lu.DateFin, 45534.0);
    if (Classe == TNetRelationGroupeEleve::ClasseStatique()) {
      std::vector<Byte> Ecrit(S.size(), 0);
      EXPECT_FALSE(R.Table->ConvertirArticleAEcrire(&Lu, Ecrit.data(), 0, 1));
      EXPECT_EQ(Ecrit, S);
    }
  }
}

// Days 1 to 365 stand for the year; the group marks asked to be deleted are
// recorded by the hook.
TEST_F(AppartenanceGroupe, DepartsDuGroupe) {
  const Cardinal Latin = Groupe("Latin"), Grec = Groupe("Grec");
  std::vector<std::tuple<Cardinal, Cardinal, int, int>> NotesSupprimees;
  DefinirSuppressionNotesGroupe([&](Cardinal El, Cardinal Gr, double D, double F) {
    NotesSupprimees.emplace_back(El, Gr, static_cast<int>(D), static_cast<int>(F));
  });
  struct TCas {
    const char* Nom;
    int Debut, Fin;
    std::vector<std::tuple<Cardinal, int, int>> Apres;
  };
  for (const TCas& C : {
           TCas{"du jour 10 au jour 20", 10, 20, {{Latin, 1, 9}, {Latin, 21, 365}}},
           TCas{"toute l'appartenance", 1, 365, {}},
           TCas{"le début", 1, 20, {{Latin, 21, 365}}},
           TCas{"la fin", 300, 400, {{Latin, 1, 299}}},
           TCas{"hors de l'appartenance", 366, 400, {{Latin, 1, 365}}},
       }) {
    const Cardinal El = Eleve(C.Nom);
    Membre(Latin, El, 1, 365);
    Membre(Grec, El, 1, 365);
    NotesSupprimees.clear();
    RetirerEleveDuGroupe(*R.Table, El, Latin, C.Debut, C.Fin);
    auto Attendu = C.Apres;
    Attendu.emplace_back(Grec, 1, 365);
    auto Obtenu = Appartenances(El);
    std::sort(Obtenu.begin(), Obtenu.end());
    std::sort(Attendu.begin(), Attendu.end());
    EXPECT_EQ(Obtenu, Attendu) << C.Nom;
    if (C.Debut <= 365) {
      ASSERT_EQ(NotesSupprimees.size(), 1u) << C.Nom;
      EXPECT_EQ(NotesSupprimees[0], std::make_tuple(El, Latin, C.Debut, std::min(C.Fin, 365))) << C.Nom;
    } else {
      EXPECT_TRUE(NotesSupprimees.empty()) << C.Nom;
    }
  }
  DefinirSuppressionNotesGroupe(nullptr);
}

TEST_F(AppartenanceGroupe, FusionEtParcours) {
  const Cardinal Latin = Groupe("Latin");
  const Cardinal Ana = Eleve("ANA"), Bob = Eleve("BOB");
  Membre(Latin, Ana, 1, 9);
  Membre(Latin, Ana, 10, 20);
  Membre(Latin, Ana, 30, 40);
  Membre(Latin, Bob, 5, 35);
  EXPECT_EQ(ElevesDuGroupe(Latin, 20, 30, true), (std::vector<Cardinal>{Ana, Bob, Ana}));
  EXPECT_EQ(ElevesDuGroupe(Latin, 20, 30, false), (std::vector<Cardinal>{Ana, Bob}));
  EXPECT_EQ(GroupesDEleve(Ana, 21, 29, false), std::vector<Cardinal>{});
  FusionnerRelationsGroupeEleve(*R.Table, Ana, Latin);
  EXPECT_EQ(Appartenances(Ana), (std::vector<std::tuple<Cardinal, int, int>>{{Latin, 1, 20}, {Latin, 30, 40}}));
}

std::string Verifier(TNetXi* Table, TypeOptionsVerification Options) {
  TErreur* Er = Table->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, Options));
  return Er ? Er->GetMessage() : std::string("(aucune)");
}

TEST_F(AppartenanceGroupe, GroupePerduSignaleEtSupprime) {
  const Cardinal Latin = Groupe("Latin"), Grec = Groupe("Grec");
  const Cardinal Ana = Eleve("ANA");
  const Cardinal a = Membre(Latin, Ana, 1, 365), b = Membre(Grec, Ana, 1, 365);
  ASSERT_TRUE(XiSupprimerArticle(TNetGroupeEssai::Courant(), Grec));
  const std::string Rapport = Verifier(R.Table.get(), OptionsDe(OV_AvecCorrection));
  EXPECT_NE(Rapport.find("NumeroGroupe incorrect"), std::string::npos) << Rapport;
  EXPECT_TRUE(TNetRelationGroupeEleve::Existe(a));
  EXPECT_FALSE(TNetRelationGroupeEleve::Existe(b));
}

}  // namespace relation_groupe_essai
}  // namespace
}  // namespace grd
