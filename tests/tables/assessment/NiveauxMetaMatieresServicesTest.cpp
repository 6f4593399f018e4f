// A level's meta-subjects following its services: the missing pairs
// created from the services proper, and a class changing level.
#include <gtest/gtest.h>

#include <vector>

#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PortsBase.h"
#include "tables/assessment/NiveauxMetaMatieresServices.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/settings/SousMatiere.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/assessment/subjects/ModuleMatieres.h"
#include "tables/assessment/subjects/RelationNiveauMetaMatiere.h"
#include "tables/assessment/subjects/RelationsMatieres.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Groupe.h"

namespace grd {
namespace {
namespace niveaux_meta_matieres_essai {

class NiveauxMetaMatieres : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleMatieres();
    AncienIndex = IndexBaseCourante();
    DefinirIndexBaseCourante(0);
    const TypeVersion Version = essai_trans::VersionEssai(11, 0, 1);
    Base.Index = 0;
    Base.Version = Version;
    Services.reset(TNetService::Ouvrir(&Base, Version, "base.grd"));
    Matieres.reset(TNetMatiere::Ouvrir(&Base, Version, "base.grd"));
    SousMatieres.reset(TNetSousMatiere::Ouvrir(&Base, Version, "base.grd"));
    Classes.reset(TNetClasse::Ouvrir(&Base, Version, "base.grd"));
    Groupes.reset(TNetGroupe::Ouvrir(&Base, Version, "base.grd"));
    Relations.reset(TNetRelationNiveauMetaMatiere::Ouvrir(&Base, Version, "base.grd"));
    Eleves.reset(TNetEleve::Ouvrir(&Base, Version, "base.grd"));
    ClassesEleves.reset(TNetRelationClasseEleve::Ouvrir(&Base, Version, "base.grd"));
    GroupesEleves.reset(TNetRelationGroupeEleve::Ouvrir(&Base, Version, "base.grd"));
    MetasEleves.reset(TNetRelationMetaMatiereEleve::Ouvrir(&Base, Version, "base.grd"));
    Base.Tables = {Services.get(),  Matieres.get(), SousMatieres.get(),  Classes.get(),       Groupes.get(),
                   Relations.get(), Eleves.get(),   ClassesEleves.get(), GroupesEleves.get(), MetasEleves.get()};
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->CreerXi();
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
    Maths = Matiere(1, "Maths", 3);
    Latin = Matiere(2, "Latin", 7);
    C4A = Classe(1, "4A", 4);
    C4B = Classe(2, "4B", 4);
    C3A = Classe(3, "3A", 3);
    Service(10, true, Maths, C4A);
    Service(11, true, Maths, C4B);
    Service(12, true, Latin, C4A);
    Service(13, true, Maths, C3A);
    Service(14, false, 0, C3A);  // a sub-service: not counted
  }
  void TearDown() override {
    DefinirFournisseurBases(nullptr);
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
    DefinirIndexBaseCourante(AncienIndex);
  }
  Cardinal Matiere(Cardinal Ident, const char* Libelle, Cardinal Meta) {
    TypeMatiere M;
    M.Ident = Ident;
    M.NumeroMetaMatiere = Meta;
    M.Libelle.SetValeur(Libelle);
    return XiAjouterArticle(Matieres->Handle(), &M);
  }
  Cardinal Classe(Cardinal Ident, const char* Nom, Cardinal Niveau) {
    TypeClasse C;
    C.Ident = Ident;
    C.NumeroNiveau = Niveau;
    C.Nom.SetValeur(Nom);
    return XiAjouterArticle(Classes->Handle(), &C);
  }
  void Service(Cardinal Ident, bool EstService, Cardinal Matiere, Cardinal Classe) {
    TypeService S;
    InitialiserArticleService(S);
    S.Ident = Ident;
    S.IdentServicePere = EstService ? Ident : 10;
    S.EstService = EstService ? 1 : 0;
    S.NumeroMatiere = Matiere;
    S.NumeroClasse = Classe;
    XiAjouterArticle(Services->Handle(), &S);
  }
  void Niveau(Cardinal Classe, Cardinal Niveau) {
    TypeClasse C;
    ASSERT_TRUE(XiLireArticle(Classes->Handle(), Classe, &C));
    C.NumeroNiveau = Niveau;
    ASSERT_TRUE(XiModifierArticle(Classes->Handle(), Classe, &C));
  }

  essai_trans::TBaseEssaiTrans Base;
  essai_trans::TAccesTablesEssai Acces{Base};
  Possede<TNetService> Services;
  Possede<TNetMatiere> Matieres;
  Possede<TNetSousMatiere> SousMatieres;
  Possede<TNetClasse> Classes;
  Possede<TNetGroupe> Groupes;
  Possede<TNetRelationNiveauMetaMatiere> Relations;
  Possede<TNetEleve> Eleves;
  Possede<TNetRelationClasseEleve> ClassesEleves;
  Possede<TNetRelationGroupeEleve> GroupesEleves;
  Possede<TNetRelationMetaMatiereEleve> MetasEleves;
  Integer AncienIndex = 0;
  Cardinal Maths = 0, Latin = 0, C4A = 0, C4B = 0, C3A = 0;
};

TEST_F(NiveauxMetaMatieres, PairesManquantesCreees) {
  ASSERT_TRUE(CreerRelationNiveauMetaMatiere(4, 3));
  CreerRelationsNiveauMetaMatiereManquantes();
  EXPECT_EQ(TNetRelationNiveauMetaMatiere::Nombre(), 3);
  EXPECT_TRUE(TRelationNiveauMetaMatiere::Existe(4, 7));
  EXPECT_TRUE(TRelationNiveauMetaMatiere::Existe(3, 3));
}

// 4A goes to level 3: Latin leaves level 4 (no other class of 4 teaches it)
// and comes to 3; Maths stays at 4 through 4B and is already at 3.
TEST_F(NiveauxMetaMatieres, ChangementDeNiveauDUneClasse) {
  CreerRelationsNiveauMetaMatiereManquantes();
  Niveau(C4A, 3);
  MettreAJourRelationsNiveauChangementClasse(C4A, 4, 3);
  EXPECT_TRUE(TRelationNiveauMetaMatiere::Existe(4, 3));
  EXPECT_FALSE(TRelationNiveauMetaMatiere::Existe(4, 7));
  EXPECT_TRUE(TRelationNiveauMetaMatiere::Existe(3, 7));
  EXPECT_TRUE(TRelationNiveauMetaMatiere::Existe(3, 3));
  EXPECT_EQ(TNetRelationNiveauMetaMatiere::Nombre(), 3);
}

// The relation of a service: its class's level and its subject's
// meta-subject; deleted through it.
TEST_F(NiveauxMetaMatieres, RelationDUnService) {
  EXPECT_FALSE(ChercherRelationNiveauMetaMatiereDeService(1)) << "the pair does not exist yet";
  CreerRelationsNiveauMetaMatiereManquantes();
  ASSERT_TRUE(ChercherRelationNiveauMetaMatiereDeService(3));  // Latin of 4A
  const TypeRelationNiveauMetaMatiere& R = *TNetRelationNiveauMetaMatiere::Courant();
  EXPECT_EQ(R.NumeroNiveau, 4u);
  EXPECT_EQ(R.NumeroMetaMatiere, 7u);
  EXPECT_FALSE(ChercherRelationNiveauMetaMatiereDeService(99));
  EXPECT_TRUE(SupprimerRelationNiveauMetaMatiereDeService(3));
  EXPECT_FALSE(TRelationNiveauMetaMatiere::Existe(4, 7));
  EXPECT_FALSE(SupprimerRelationNiveauMetaMatiereDeService(3));
}

// The services of a relation: those of its meta-subject's subjects in
// classes of its level; a service is alone when no other is linked; the
// relation cursor stays where it was.
TEST_F(NiveauxMetaMatieres, ServicesDUneRelation) {
  CreerRelationsNiveauMetaMatiereManquantes();
  const Cardinal MathsDe4 = TRelationNiveauMetaMatiere::Chercher(4, 3);
  const Cardinal LatinDe4 = TRelationNiveauMetaMatiere::Chercher(4, 7);
  ASSERT_TRUE(XiAllerANumero(TNetRelationNiveauMetaMatiere::Courant(), LatinDe4));
  EXPECT_EQ(ListeServicesRelationNiveauMetaMatiere(MathsDe4), (std::vector<Cardinal>{1, 2}));
  EXPECT_EQ(XiNumeroCourant(TNetRelationNiveauMetaMatiere::Courant()), LatinDe4);
  EXPECT_EQ(ListeServicesRelationNiveauMetaMatiere(TRelationNiveauMetaMatiere::Chercher(3, 3)),
            (std::vector<Cardinal>{4}));
  EXPECT_TRUE(ListeServicesRelationNiveauMetaMatiere(999).empty());
  std::vector<Cardinal> Vus;
  ParcourirServicesRelationNiveauMetaMatiereCourante([&] {
    Vus.push_back(XiNumeroCourant(TNetService::Courant()));
    return false;
  });
  EXPECT_EQ(Vus, (std::vector<Cardinal>{3}));

  EXPECT_TRUE(EstSeulServiceDeSaRelationNiveauMetaMatiere(3));
  EXPECT_FALSE(EstSeulServiceDeSaRelationNiveauMetaMatiere(1));
  EXPECT_TRUE(EstSeulServiceDeSaRelationNiveauMetaMatiere(4));
  EXPECT_EQ(XiNumeroCourant(TNetRelationNiveauMetaMatiere::Courant()), LatinDe4);
  // Without its relation a service is not alone in it.
  ASSERT_TRUE(SupprimerRelationNiveauMetaMatiere(LatinDe4));
  EXPECT_FALSE(EstSeulServiceDeSaRelationNiveauMetaMatiere(3));
}

// A student's subjects in a meta-subject: only those he follows over the
// school year (a service of the subject in his class).
TEST_F(NiveauxMetaMatieres, MatieresSuiviesDUnEleve) {
  const Cardinal Grec = Matiere(4, "Grec", 3);
  TypeEleve E;
  E.Ident = 1;
  E.Nom.SetValeur("ALBERT");
  const Cardinal Albert = XiAjouterArticle(Eleves->Handle(), &E);
  TypeRelationClasseEleve C;
  C.Ident = 1;
  C.NumeroEleve = Albert;
  C.NumeroClasse = C4A;
  C.DateDebut = PremierJourAnnee() - 10;
  C.DateFin = PremierJourAnnee() + 400;
  XiAjouterArticle(ClassesEleves->Handle(), &C);
  Cardinal Ident = 0;
  for (const Cardinal Matiere : {Maths, Latin, Grec}) {
    TypeRelationMetaMatiereEleve R{
        .Ident = ++Ident, .NumeroMetaMatiere = 3, .NumeroEleve = Albert, .NumeroMatiere = Matiere};
    XiAjouterArticle(MetasEleves->Handle(), &R);
  }
  EXPECT_EQ(TRelationMetaMatiereEleve::ListerMatieres(3, Albert), (std::vector<Cardinal>{Maths, Latin, Grec}));
  EXPECT_EQ(MatieresSuiviesMetaMatiereEleve(3, Albert), (std::vector<Cardinal>{Maths, Latin}));
  EXPECT_EQ(LibellesMatieresMetaMatiereEleve(3, Albert), "Maths, Latin");
  EXPECT_EQ(LibellesMatieresMetaMatiereEleve(7, Albert), "");
}

}  // namespace niveaux_meta_matieres_essai
}  // namespace
}  // namespace grd
