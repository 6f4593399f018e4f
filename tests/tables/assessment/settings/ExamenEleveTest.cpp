// What a student's exam and the coefficient sets give the student texts:
// the exam's abbreviation, the history-of-arts option only when the exam
// has that meta-subject, the professional exams with physical sciences and
// a coefficient set in use.
#include <gtest/gtest.h>

#include <string>

#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PortsBase.h"
#include "tables/assessment/settings/ExamenEleve.h"
#include "tables/assessment/settings/ExamenScolaire.h"
#include "tables/assessment/settings/JeuCoefficient.h"
#include "tables/assessment/subjects/MetaMatiere.h"
#include "tables/people/Eleve.h"

namespace grd {
namespace {
namespace examen_eleve_essai {

using essai_trans::TBaseEssaiTrans;

template <class TTable>
struct TOuverte {
  explicit TOuverte(TBaseEssaiTrans& Base) : Table(TTable::Ouvrir(&Base, Base.Version, "base.grd")) {
    Table->CreerXi();
  }
  ~TOuverte() { Table->LibererXi(); }
  template <class TRecord>
  Cardinal Placer(TRecord A) {
    return XiAjouterArticle(Table->Handle(), &A);
  }
  Possede<TTable> Table;
};

class ExamenEleve : public ::testing::Test {
 protected:
  ExamenEleve() {
    InitialiserModuleTablesPersonnes();
    DefinirIndexBaseCourante(0);
    Base.Tables = {E.Table.get(), X.Table.get(), M.Table.get(), R.Table.get(), J.Table.get(), RJ.Table.get()};
    DefinirFournisseurBases([this](Integer) -> IPortBase* { return &Base; });
  }
  ~ExamenEleve() override { DefinirFournisseurBases({}); }
  Cardinal Examen(Cardinal Ident, const char* Abreviation, const char* LibelleLong) {
    TypeExamenScolaire A;
    A.Ident = Ident;
    A.Abreviation.SetValeur(Abreviation);
    A.LibelleLong.SetValeur(LibelleLong);
    return X.Placer(A);
  }
  Cardinal Eleve(Cardinal Ident, Cardinal Examen, Byte Option) {
    TypeEleve A;
    InitialiserEleve(A);
    A.Ident = Ident;
    A.Nom.SetValeur("E" + std::to_string(Ident));
    A.NumeroExamenScolaire = Examen;
    A.OptionHistoireDesArts = Option;
    return E.Placer(A);
  }

  TBaseEssaiTrans Base;
  TOuverte<TNetEleve> E{Base};
  TOuverte<TNetExamenScolaire> X{Base};
  TOuverte<TNetMetaMatiere> M{Base};
  TOuverte<TNetRelationExamenScolaireMetaMatiere> R{Base};
  TOuverte<TNetJeuCoefficient> J{Base};
  TOuverte<TNetRelationEleveJeuCoefficient> RJ{Base};
  essai_trans::TAccesTablesEssai Acces{Base};
};

TEST_F(ExamenEleve, ExamenOptionsEtJeuxDeCoefficients) {
  const Cardinal Brevet = Examen(1, "DNB", "Série générale");
  const Cardinal Pro = Examen(2, "DNB PRO", "professionnelle Sciences Physiques sans option");
  TypeMetaMatiere Meta;
  Meta.Ident = 5;
  Meta.Libelle.SetValeur("HISTOIRE DES ARTS");
  const Cardinal HDA = M.Placer(Meta);
  TypeRelationExamenScolaireMetaMatiere Lien;
  Lien.Ident = 6;
  Lien.NumeroExamenScolaire = Brevet;
  Lien.NumeroMetaMatiere = HDA;
  R.Placer(Lien);
  const Cardinal AvecOption = Eleve(10, Brevet, 1), SansOption = Eleve(11, Brevet, 0);
  const Cardinal ExamenPro = Eleve(12, Pro, 1), SansExamen = Eleve(13, 0, 1);

  EXPECT_EQ(TexteOptionHistoireDesArtsEleve(AvecOption), "O");
  EXPECT_EQ(TexteOptionHistoireDesArtsEleve(SansOption), "N");
  EXPECT_EQ(TexteOptionHistoireDesArtsEleve(ExamenPro), "") << "the exam has no history of arts";
  EXPECT_EQ(TexteOptionHistoireDesArtsEleve(SansExamen), "");
  EXPECT_TRUE(EleveAExamenProfessionnelSciencesPhysiques(ExamenPro));
  EXPECT_FALSE(EleveAExamenProfessionnelSciencesPhysiques(AvecOption));
  EXPECT_FALSE(EleveAExamenProfessionnelSciencesPhysiques(SansExamen));
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), ExamenPro));
  ASSERT_TRUE(XiAllerANumero(TNetExamenScolaire::Courant(), Brevet));
  EXPECT_EQ(LibelleExamenScolaireEleveCourant(), "DNB PRO");
  EXPECT_EQ(XiNumeroCourant(TNetExamenScolaire::Courant()), Brevet);
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), SansExamen));
  EXPECT_EQ(LibelleExamenScolaireEleveCourant(), "");

  TypeJeuCoefficient Jeu;
  Jeu.Ident = 20;
  Jeu.Libelle.SetValeur("Jeu A");
  const Cardinal Utilise = J.Placer(Jeu);
  Jeu.Ident = 21;
  Jeu.Libelle.SetValeur("Jeu B");
  const Cardinal Libre = J.Placer(Jeu);
  TypeRelationEleveJeuCoefficient RelationJeu;
  RelationJeu.Ident = 30;
  RelationJeu.NumeroEleve = AvecOption;
  RelationJeu.NumeroJeuCoefficient = Utilise;
  RJ.Placer(RelationJeu);
  ASSERT_TRUE(XiAllerANumero(TNetJeuCoefficient::Courant(), Utilise));
  EXPECT_TRUE(JeuCoefficientCourantUtilise());
  ASSERT_TRUE(XiAllerANumero(TNetJeuCoefficient::Courant(), Libre));
  EXPECT_FALSE(JeuCoefficientCourantUtilise());
}

}  // namespace examen_eleve_essai
}  // namespace
}  // namespace grd
