// The student texts that read the referenced articles (regime, country),
// the dates and levels as texts, the meals of a day, the walks by the
// current regime or country and the memberships of a student.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixturesPersonnes.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PortsBase.h"
#include "framework/TableauIndices.h"
#include "platform/DateHeure.h"
#include "tables/people/Eleve.h"
#include "tables/people/GestionEleve.h"
#include "tables/people/Pays.h"
#include "tables/people/RegimeEleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RoutinesEleve.h"

namespace grd {
namespace {
namespace textes_marches_essai {

using essai_trans::TBaseEssaiTrans;
using fixtures_personnes::TTableOuverte;

class TextesEtMarchesEleve : public ::testing::Test {
 protected:
  TextesEtMarchesEleve() {
    InitialiserModuleTablesPersonnes();
    Base.Version = essai_trans::VersionEssai(11, 0, 1, 5);
    DefinirIndexBaseCourante(0);
    Base.Tables = {E.Table.get(), R.Table.get(), C.Table.get(), P.Table.get()};
    DefinirFournisseurBases([this](Integer) -> IPortBase* { return &Base; });
  }
  ~TextesEtMarchesEleve() override { DefinirFournisseurBases({}); }

  Cardinal Regime(const char* Libelle, TypeRepasEleve Repas) {
    TypeRegimeEleve A;
    InitialiserRegimeEleve(A);
    A.Libelle.SetValeur(Libelle);
    A.Genre = Repas;
    Cardinal n = 0;
    EXPECT_FALSE(R.Table->CreerArticle(&A, n));
    return n;
  }
  Cardinal Eleve(const char* Nom, const std::function<void(TypeEleve&)>& Plus = {}) {
    TypeEleve A;
    InitialiserEleve(A);
    A.Nom.SetValeur(Nom);
    A.Prenom.SetValeur("ANNE");
    if (Plus) Plus(A);
    Cardinal n = 0;
    EXPECT_FALSE(E.Table->CreerArticle(&A, n));
    return n;
  }
  void Membre(Cardinal Classe, Cardinal El, double Debut, double Fin) {
    TypeRelationClasseEleve M;
    InitialiserRelationClasseEleve(M);
    M.NumeroClasse = Classe;
    M.NumeroEleve = El;
    M.DateDebut = Debut;
    M.DateFin = Fin;
    Cardinal n = 0;
    EXPECT_FALSE(C.Table->CreerArticle(&M, n));
  }
  static bool AllerA(grd::Xi<TypeEleve> X, Cardinal n) { return XiAllerANumero(X, n); }

  TBaseEssaiTrans Base;
  TTableOuverte<TNetEleve> E{Base, Base.Version};
  TTableOuverte<TNetRegimeEleve> R{Base, Base.Version};
  TTableOuverte<TNetRelationClasseEleve> C{Base, Base.Version};
  TTableOuverte<TNetPays> P{Base, Base.Version};
  essai_trans::TAccesTablesEssai Acces{Base};
};

const TDateTime Dimanche = EncoderDate(2024, 9, 1);
const TDateTime Lundi = EncoderDate(2024, 9, 2);

TEST(JourSemaineDeDate, LundiZeroDimancheSix) {
  EXPECT_EQ(JourSemaineDeDate(Lundi), 0);
  EXPECT_EQ(JourSemaineDeDate(Dimanche), 6);
  EXPECT_EQ(JourSemaineDeDate(EncoderDate(2024, 9, 7)), 5);
  EXPECT_EQ(JourSemaineDeDate(-1), 4);  // 29 December 1899, a Friday
}

TEST_F(TextesEtMarchesEleve, TextesDesChampsEtDesArticlesReferences) {
  const Cardinal Interne = Regime("Interne", RepasDans(RepasMidi) | RepasDans(RepasSoir));
  const Cardinal Externe = Regime("Externe", 0);
  TypePays Pays;
  Pays.Nom.SetValeur("Allemagne");
  Cardinal Allemagne = 0;
  ASSERT_FALSE(P.Table->CreerArticle(&Pays, Allemagne));
  const Cardinal Anne = Eleve("DURAND", [&](TypeEleve& A) {
    A.InfoNaissance.Date = EncoderDate(2010, 3, 5);
    A.DateEntreeEtablissement = EncoderDate(2021, 9, 2);
    A.Adresse1.SetValeur("  3 rue des Lilas ");
    A.Ville.SetValeur("Lyon ");
    A.NiveauASSR = ASSR_Tous;
    A.TitulaireAFPS = 1;
    A.InfoAnnees[IA_Encours].NumeroRegime = Interne;
    A.NumeroPays = Allemagne;
  });
  const Cardinal Paul = Eleve("PETIT", [&](TypeEleve& A) {
    A.NiveauASSR = ASSR_Niveau2;
    A.InfoAnnees[IA_Encours].NumeroRegime = Externe;
  });
  EXPECT_EQ(DateNaissanceEleveEnTexte(Anne), "05/03/2010");
  EXPECT_EQ(DateNaissanceEleveEnTexte(Paul), "");
  EXPECT_EQ(DateNaissanceEleveEnTexte(99), "");
  EXPECT_EQ(Adresse1Eleve(Anne), "3 rue des Lilas");
  EXPECT_EQ(VilleEleve(Anne), "Lyon");
  EXPECT_EQ(LibelleNiveauASSREleve(Anne), "Niveaux ASSR 1 et 2");
  EXPECT_EQ(LibelleNiveauASSREleve(Paul), "Niveau ASSR 2");
  EXPECT_EQ(LibelleNiveauASSR(7), "Aucune ASSR");
  EXPECT_EQ(LibelleTitulaireAFPSEleve(Anne), "Acquis");
  EXPECT_EQ(LibelleTitulaireAFPSEleve(Paul), "Non acquis");
  EXPECT_EQ(LibelleRegimeEleve(Anne, false, true), "(Interne)");
  EXPECT_EQ(LibelleRegimeEleve(Anne, true, false), "Interne");
  EXPECT_EQ(LibelleRegimeEleve(Paul, true, true), "");  // not a boarder: nothing, not even "()"
  EXPECT_EQ(LibelleRegimeEleve(Paul, false, false), "Externe");

  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  ASSERT_TRUE(AllerA(X, Anne));
  EXPECT_EQ(DateEntreeEleveCourantEnTexte(), "02/09/2021");
  EXPECT_EQ(DateSortieEleveCourantEnTexte(), "");
  EXPECT_EQ(LibellePaysEleveCourant(), "Allemagne");
  ASSERT_TRUE(AllerA(X, Paul));
  EXPECT_EQ(LibellePaysEleveCourant(), "");
  EXPECT_EQ(XiNumeroCourant(X), Paul) << "the texts leave the cursor where it was";
}

// The meal of a day: the regime must include it, then the day's bit of the
// student's week decides; Sunday reads the seventh day.
TEST_F(TextesEtMarchesEleve, RepasDuJourEtComptesParRegime) {
  const Cardinal DemiPension = Regime("Demi-pensionnaire", RepasDans(RepasMidi));
  const Cardinal Interne = Regime("Interne", RepasDans(RepasMidi) | RepasDans(RepasSoir));
  const Cardinal Anne = Eleve("ANNE", [&](TypeEleve& A) {
    A.InfoAnnees[IA_Encours].NumeroRegime = DemiPension;
    A.RegimeHebdomadaire[0] = RepasDans(RepasMidi) | RepasDans(RepasSoir);
    A.RegimeHebdomadaire[6] = RepasDans(RepasMidi);
  });
  const Cardinal Bea = Eleve("BEA", [&](TypeEleve& A) {
    A.InfoAnnees[IA_Encours].NumeroRegime = Interne;
    A.RegimeHebdomadaire[0] = RepasDans(RepasMidi) | RepasDans(RepasSoir);
  });
  // Last year's regime counts for the walk of a regime and so for the
  // meals counted by regime, not for the meal of one student.
  const Cardinal Cloe = Eleve("CLOE", [&](TypeEleve& A) {
    A.InfoAnnees[IA_Precedente].NumeroRegime = Interne;
    A.RegimeHebdomadaire[0] = RepasDans(RepasMidi);
  });
  const Cardinal Sortie = Eleve("DAN", [&](TypeEleve& A) {
    A.InfoAnnees[IA_Encours].NumeroRegime = Interne;
    A.RegimeHebdomadaire[0] = RepasDans(RepasMidi);
    A.DateSortieEtablissement = Lundi - 10;
  });
  for (Cardinal n : {Anne, Bea, Cloe, Sortie}) Membre(3, n, Lundi - 30, Lundi + 30);

  EXPECT_TRUE(EleveMangeLe(Anne, RepasMidi, Lundi));
  EXPECT_FALSE(EleveMangeLe(Anne, RepasSoir, Lundi)) << "the regime has no dinner";
  EXPECT_TRUE(EleveMangeLe(Anne, RepasMidi, Dimanche));
  EXPECT_FALSE(EleveMangeLe(Bea, RepasMidi, Dimanche));
  EXPECT_FALSE(EleveMangeLe(Cloe, RepasMidi, Lundi));
  EXPECT_FALSE(EleveMangeLe(99, RepasMidi, Lundi));

  grd::Xi<TypeRegimeEleve> XR = TNetRegimeEleve::Courant();
  ASSERT_TRUE(XiAllerANumero(XR, Interne));
  std::vector<Cardinal> Vus;
  ParcourirElevesRegimeCourant([&] {
    Vus.push_back(XiNumeroCourant(TNetEleve::Courant()));
    return false;
  });
  EXPECT_EQ(Vus, (std::vector<Cardinal>{Bea, Cloe, Sortie}));

  // Lunch on Monday: Anne, Bea and Cloe; Dan has left. The positions are
  // those of key 2 (names).
  TTableauIndices Liste(16);
  EXPECT_EQ(NombreRepasEleves(RepasMidi, Liste, Lundi), 3);
  ASSERT_EQ(Liste.GetNombreElements(), 3);
  EXPECT_EQ(Liste.GetIndice(1), 1u);
  EXPECT_EQ(Liste.GetIndice(3), 3u);
  TTableauIndices Soir(16);
  EXPECT_EQ(NombreRepasEleves(RepasSoir, Soir, Lundi), 1);
  EXPECT_EQ(NombreRepasEleves(RepasSoir, Soir, Lundi + 60), 0) << "no class that day";
  EXPECT_EQ(NombreRepasEleves(5, Soir, Lundi), 0);

  // The walks' collecting callbacks: Numero, key-2 position, Ident.
  TTableauIndices Numeros(16), Positions(16), Idents(16);
  TypeTableauIndices Enregistrement;
  InitialiserTableauIndices(Enregistrement);
  ParcourirElevesRegimeCourant([&] {
    AjouterEleveCourant(Numeros);
    AjouterPositionEleveCourant(Positions);
    AjouterPositionEleveCourant(Enregistrement);
    AjouterIdentEleveCourant(Idents);
    return false;
  });
  EXPECT_EQ(Numeros.GetNombreElements(), 3);
  EXPECT_EQ(Positions.GetIndice(1), 2u);  // BEA, CLOE, DAN: positions 2, 3, 4 of the names
  EXPECT_EQ(Positions.GetIndice(3), 4u);
  ASSERT_EQ(Enregistrement.NombreElements, 3);
  EXPECT_EQ(IndiceA(Enregistrement, 1), 2u);
  EXPECT_EQ(Idents.GetIndice(1), 2u);  // Bea was created second
  LibererTableauIndices(Enregistrement);
  EXPECT_EQ(XiNumeroCourant(XR), Interne);
}

TEST_F(TextesEtMarchesEleve, MarcheParPaysEtAppartenances) {
  TypePays Pays;
  Pays.Nom.SetValeur("Italie");
  Pays.Nationalite.SetValeur("Italienne");
  Cardinal Italie = 0;
  ASSERT_FALSE(P.Table->CreerArticle(&Pays, Italie));
  const Cardinal Anne = Eleve("ANNE", [&](TypeEleve& A) { A.NumeroPays = Italie; });
  const Cardinal Bea = Eleve("BEA", [&](TypeEleve& A) { A.InfoNaissance.NumeroPaysNat = Italie; });
  ASSERT_TRUE(XiAllerANumero(TNetPays::Courant(), Italie));
  std::vector<Cardinal> Vus;
  ParcourirElevesPaysCourant([&] {
    Vus.push_back(XiNumeroCourant(TNetEleve::Courant()));
    return false;
  });
  EXPECT_EQ(Vus, std::vector<Cardinal>{Anne});
  Vus.clear();
  ParcourirElevesNationaliteCourante([&] {
    Vus.push_back(XiNumeroCourant(TNetEleve::Courant()));
    return false;
  });
  EXPECT_EQ(Vus, std::vector<Cardinal>{Bea});

  // A class met in two memberships is listed twice.
  Membre(4, Anne, 10, 20);
  Membre(5, Anne, 21, 30);
  Membre(4, Anne, 31, 40);
  std::vector<Cardinal> Classes;
  ClassesDeLEleve(Anne, Classes, 15, 35);
  EXPECT_EQ(Classes, (std::vector<Cardinal>{4, 5, 4}));
  Classes.clear();
  ClassesDeLEleve(Anne, Classes, 41, 50);
  EXPECT_TRUE(Classes.empty());
}

// What the history, marks and subject relations tables answer, until they
// exist: nothing.
TEST_F(TextesEtMarchesEleve, ReponsesDesTablesAVenir) {
  const Cardinal Anne = Eleve("ANNE");
  EXPECT_FALSE(TEleve::AUnHistorique(Anne));
  EXPECT_TRUE(ElevesAyantNoteAuDevoir(4).empty());
  EXPECT_EQ(LibelleMatiereOptionEleve(1, Anne), "");
  TPortsDonneesEleve Ports;
  Ports.AUnHistorique = [Anne](Cardinal n) { return n == Anne; };
  Ports.ElevesAyantNoteAuDevoir = [Anne](Cardinal Devoir) { return Devoir == 4 ? std::vector<Cardinal>{Anne} : std::vector<Cardinal>{}; };
  Ports.LibelleMatiereOption = [](Integer Genre, Cardinal) { return "LATIN " + std::to_string(Genre); };
  DefinirPortsDonneesEleve(Ports);
  EXPECT_TRUE(TEleve::AUnHistorique(Anne));
  EXPECT_FALSE(TEleve::AUnHistorique(0));
  EXPECT_EQ(ElevesAyantNoteAuDevoir(4), std::vector<Cardinal>{Anne});
  EXPECT_EQ(LibelleMatiereOptionEleve(6, Anne), "LATIN 6");
  EXPECT_EQ(LibelleMatiereOptionEleve(7, Anne), "") << "six genres only";
  DefinirPortsDonneesEleve({});
}

}  // namespace textes_marches_essai
}  // namespace
}  // namespace grd
