// The group memberships: both layouts, a student taken out of a group over
// a range (his marks in the group's services over it deleted through their
// hook), the merging of consecutive memberships and the checker of a lost
// group.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "FixturesPersonnes.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "engine/PortsBase.h"
#include "platform/DateHeure.h"
#include "values/TempsGRD.h"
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
      D.Nommee(GRD_CHAMP(T, Nom));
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
  const Cardinal a = Membre(Latin, Ana, 1, 364), b = Membre(Grec, Ana, 1, 364);
  ASSERT_TRUE(XiSupprimerArticle(TNetGroupeEssai::Courant(), Grec));
  const std::string Rapport = Verifier(R.Table.get(), OptionsDe(OV_AvecCorrection));
  EXPECT_NE(Rapport.find("NumeroGroupe incorrect"), std::string::npos) << Rapport;
  EXPECT_TRUE(TNetRelationGroupeEleve::Existe(a));
  EXPECT_FALSE(TNetRelationGroupeEleve::Existe(b));
}

// The school year of 1 September 2023 (to that day + 364) and the test base
// as the base of the current index, for the checks and repairs that read
// them.
class AppartenanceGroupeAnnee : public AppartenanceGroupe {
 protected:
  AppartenanceGroupeAnnee() {
    TTempsGRD::TEmplacement Annee;
    Annee.PremiereDate = J;
    Annee.DerniereDate = J + 310;
    TTempsGRD::MettreAJour(0, Annee);
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
  }
  ~AppartenanceGroupeAnnee() override {
    DefinirFournisseurBases(Fournisseur);
    TTempsGRD::MettreAJour(0, TTempsGRD::TEmplacement{});
  }
  Cardinal EleveNomme(const char* Nom, const char* Prenom) {
    TypeEleve A;
    InitialiserEleve(A);
    A.Nom.SetValeur(Nom);
    A.Prenom.SetValeur(Prenom);
    Cardinal n = 0;
    EXPECT_FALSE(E.Table->CreerArticle(&A, n));
    return n;
  }
  std::tuple<int, int> Dates(Cardinal n) {
    TypeRelationGroupeEleve M;
    EXPECT_TRUE(TNetRelationGroupeEleve::Lire(n, M));
    return {static_cast<int>(M.DateDebut - J), static_cast<int>(M.DateFin - J)};
  }
  const double J = EncoderDate(2023, 9, 1);
  TFournisseurBases Fournisseur = FournisseurBases();
};

// Reversed dates or dates out of the school year: "Bornes incorrectes "
// with the group's name and the student's names; corrected by deletion.
TEST_F(AppartenanceGroupeAnnee, BornesIncorrectesSignaleesEtSupprimees) {
  const Cardinal Latin = Groupe("Latin");
  const Cardinal Ana = EleveNomme("MARTIN", "Ana");
  const Cardinal Bon = Membre(Latin, Ana, J, J + 364);
  EXPECT_EQ(Verifier(R.Table.get(), OptionsDe(OV_AvecTrace)), "(aucune)");
  struct Cas {
    double Debut, Fin;
  };
  for (const Cas& c : {Cas{J + 50, J + 40}, Cas{J - 1, J + 10}, Cas{J + 300, J + 365}}) {
    const Cardinal Mauvais = Membre(Latin, Ana, c.Debut, c.Fin);
    ASSERT_NE(Mauvais, 0u);
    const std::string Rapport = Verifier(R.Table.get(), OptionsDe(OV_AvecCorrection));
    EXPECT_NE(Rapport.find("Bornes incorrectes Latin / MARTIN Ana"), std::string::npos) << Rapport;
    EXPECT_FALSE(TNetRelationGroupeEleve::Existe(Mauvais));
    EXPECT_TRUE(TNetRelationGroupeEleve::Existe(Bon));
  }
}

// With the base's option flag 8 in a base open in exclusive mode, the
// repair after loading deletes the memberships of a group without name,
// brings the dates within the year and deletes those left reversed;
// without the flag, or with it outside exclusive mode, nothing changes.
TEST_F(AppartenanceGroupeAnnee, ReparationApresChargement) {
  const Cardinal Latin = Groupe("Latin"), SansNom = Groupe("");
  const Cardinal Ana = Eleve("ANA"), Bob = Eleve("BOB");
  const Cardinal Tot = Membre(Latin, Ana, J - 10, J + 20);
  const Cardinal Tard = Membre(Latin, Ana, J + 100, J + 400);
  const Cardinal Hors = Membre(Latin, Bob, J + 370, J + 380);
  const Cardinal Inverse = Membre(Latin, Bob, J + 60, J + 50);
  const Cardinal Anonyme = Membre(SansNom, Bob, J, J + 10);
  const Cardinal Juste = Membre(Latin, Bob, J + 1, J + 2);
  ASSERT_TRUE(Tot && Tard && Hors && Inverse && Anonyme && Juste);
  ApresChargementRelationGroupeEleve(*R.Table);
  EXPECT_EQ(TNetRelationGroupeEleve::Nombre(), 6);
  EXPECT_EQ(Dates(Tot), std::make_tuple(-10, 20));

  Base.Exclusive = true;
  ApresChargementRelationGroupeEleve(*R.Table);
  EXPECT_EQ(TNetRelationGroupeEleve::Nombre(), 6);
  Base.Exclusive = false;
  Base.Options = OptionBaseReparerAppartenances;
  ApresChargementRelationGroupeEleve(*R.Table);
  EXPECT_EQ(TNetRelationGroupeEleve::Nombre(), 6);
  EXPECT_EQ(Dates(Tot), std::make_tuple(-10, 20));
  Base.Exclusive = true;
  ApresChargementRelationGroupeEleve(*R.Table);
  EXPECT_EQ(Dates(Tot), std::make_tuple(0, 20));
  EXPECT_EQ(Dates(Tard), std::make_tuple(100, 364));
  EXPECT_EQ(Dates(Juste), std::make_tuple(1, 2));
  for (Cardinal n : {Hors, Inverse, Anonyme}) EXPECT_FALSE(TNetRelationGroupeEleve::Existe(n)) << n;
  EXPECT_EQ(TNetRelationGroupeEleve::Nombre(), 3);
}

// Class and group memberships together, with the services of the groups
// answered by a fake port.
class ServicesDesGroupes : public AppartenanceGroupeAnnee {
 protected:
  ServicesDesGroupes() {
    Base.Tables.push_back(C.Table.get());
    TPortServicesGroupes Port;
    Port.ServicesDeClasse = [this](Cardinal G, Cardinal Cl) { return Services[{G, Cl}]; };
    Port.Deplacer = [this](Cardinal S, Cardinal Cl) {
      if (S == 300) return false;
      Deplaces.emplace_back(S, Cl);
      return true;
    };
    Port.Supprimer = [this](const std::vector<Cardinal>& L) { Supprimes.insert(Supprimes.end(), L.begin(), L.end()); };
    Port.Dupliquer = [this](Cardinal S, Cardinal Cl) { Dupliques.emplace_back(S, Cl); };
    DefinirPortServicesGroupes(std::move(Port));
    DefinirActualiserCompetencesChangementClasse(
        [this](Cardinal E, Cardinal Nouvelle, Cardinal Ancienne) { Competences.emplace_back(E, Nouvelle, Ancienne); });
  }
  ~ServicesDesGroupes() override {
    DefinirPortServicesGroupes({});
    DefinirActualiserCompetencesChangementClasse(nullptr);
  }
  void EnClasse(Cardinal Cl, Cardinal El, double Debut, double Fin) {
    TypeRelationClasseEleve M;
    InitialiserRelationClasseEleve(M);
    M.NumeroClasse = Cl;
    M.NumeroEleve = El;
    M.DateDebut = Debut;
    M.DateFin = Fin;
    Cardinal n = 0;
    EXPECT_FALSE(C.Table->CreerArticle(&M, n));
  }
  TTableOuverte<TNetRelationClasseEleve> C{Base, Base.Version};
  std::map<std::pair<Cardinal, Cardinal>, std::vector<Cardinal>> Services;
  std::vector<std::pair<Cardinal, Cardinal>> Deplaces, Dupliques;
  std::vector<Cardinal> Supprimes;
  std::vector<std::tuple<Cardinal, Cardinal, Cardinal>> Competences;
};

// A change of class moves the group's services of the class left (no
// student of it left in the group) to the class joined, deletes those that
// cannot move, copies the services without class for a class joined with
// nothing to take over; the class of the year changed, the competences
// follow. A student taken out of a group, the last of his class in it,
// takes the group's services of his class away.
TEST_F(ServicesDesGroupes, ServicesSuiventLeChangementDeClasse) {
  const Cardinal Latin = Groupe("Latin"), Grec = Groupe("Grec");
  const Cardinal Ana = Eleve("ANA"), Bob = Eleve("BOB"), Carl = Eleve("CARL"), Dan = Eleve("DAN");
  for (Cardinal El : {Ana, Bob}) {
    EnClasse(1, El, J, J + 364);
    Membre(Latin, El, J, J + 364);
  }
  EnClasse(3, Carl, J, J + 364);
  Membre(Grec, Carl, J, J + 364);
  EnClasse(5, Dan, J, J + 364);
  const Cardinal DanLatin = Membre(Latin, Dan, J, J + 364);
  Services[{Latin, 1}] = {100};
  Services[{Latin, 0}] = {200};
  Services[{Grec, 3}] = {300, 301};
  Services[{Latin, 5}] = {500};

  // Bob stays in class 1 and in Latin: nothing moves; class 2 gets a copy.
  AffecterClasseEleve(*C.Table, Ana, 2, J + 15, J + 364);
  EXPECT_TRUE(Deplaces.empty());
  EXPECT_TRUE(Supprimes.empty());
  EXPECT_EQ(Dupliques, (std::vector<std::pair<Cardinal, Cardinal>>{{200, 2}}));
  EXPECT_EQ(Competences, (std::vector<std::tuple<Cardinal, Cardinal, Cardinal>>{{Ana, 2, 1}}));

  // Carl was Grec's only student of class 3.
  Dupliques.clear();
  AffecterClasseEleve(*C.Table, Carl, 4, J, J + 364);
  EXPECT_EQ(Deplaces, (std::vector<std::pair<Cardinal, Cardinal>>{{301, 4}}));
  EXPECT_EQ(Supprimes, std::vector<Cardinal>{300});
  EXPECT_TRUE(Dupliques.empty());

  Supprimes.clear();
  RetirerEleveDuGroupe(*R.Table, Dan, Latin, J, J + 364);
  EXPECT_FALSE(TNetRelationGroupeEleve::Existe(DanLatin));
  EXPECT_EQ(Supprimes, std::vector<Cardinal>{500});
  EXPECT_EQ(NombreElevesClasseDansGroupe(1, Latin, J, J + 364), 2);
  EXPECT_EQ(NombreElevesClasseDansGroupe(2, Latin, J, J + 364), 1);
  EXPECT_EQ(NombreElevesClasseDansGroupe(5, Latin, J, J + 364), 0);
}

// The classes of a group (0 for a student without class), whether it
// spans several classes, presence on a day and the texts of the dates.
TEST_F(ServicesDesGroupes, ClassesEtTextesDuGroupe) {
  const Cardinal Latin = Groupe("Latin"), Vide = Groupe("Vide");
  const Cardinal Ana = Eleve("ANA"), Bob = Eleve("BOB"), Cleo = Eleve("CLEO");
  EnClasse(1, Ana, J, J + 364);
  EnClasse(1, Bob, J, J + 364);
  Membre(Latin, Ana, J, J + 364);
  Membre(Latin, Bob, J + 10, J + 20);
  EXPECT_EQ(ClassesDuGroupe(Latin, J, J + 364), std::vector<Cardinal>{1});
  EXPECT_FALSE(GroupeMultiClasses(Latin, J, J + 364));
  EXPECT_FALSE(GroupeMultiClasses(Vide, J, J + 364));
  Membre(Latin, Cleo, J, J + 364);
  EXPECT_EQ(ClassesDuGroupe(Latin, J, J + 364), (std::vector<Cardinal>{1, 0}));
  EnClasse(2, Cleo, J, J + 364);
  EXPECT_TRUE(GroupeMultiClasses(Latin, J, J + 364));
  EXPECT_TRUE(EleveDansGroupeALaDate(Bob, Latin, J + 20));
  EXPECT_FALSE(EleveDansGroupeALaDate(Bob, Latin, J + 21));
  EXPECT_EQ(TexteDateDebutEleveDansGroupe(Bob, Latin, "dd/mm/yyyy"), "11/09/2023");
  EXPECT_EQ(TexteDateFinEleveDansGroupe(Ana, Latin, "dd/mm/yyyy", true), "");
  EXPECT_EQ(TexteDateFinEleveDansGroupe(Ana, Latin, "dd/mm/yyyy", false), "30/08/2024");
  EXPECT_EQ(TexteDateFinEleveDansGroupe(Cleo, Vide, "dd/mm/yyyy", false), "");
}

}  // namespace relation_groupe_essai
}  // namespace
}  // namespace grd
