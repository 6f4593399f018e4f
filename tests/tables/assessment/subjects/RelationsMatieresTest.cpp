// The subjects' relation tables: every stored form from the independent
// fixtures (tools/fixtures/relations_matieres.py) read and written back in
// the current layout; the unique keys (a student's subject once per year
// kind, one option per rank, a level and meta-subject pair once, a subject
// twice in a MEF only under two modalities); the options of a subject by
// year kind; the orders and selections of a level's meta-subjects.
//
// The referenced tables are raw stand-ins here: references keep their
// stored Idents, so Numeros below are the Idents of the fixtures.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "MatieresEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "framework/Resultat.h"
#include "framework/Verifiable.h"
#include "tables/assessment/subjects/ModuleMatieres.h"
#include "tables/assessment/subjects/RelationNiveauMetaMatiere.h"
#include "tables/assessment/subjects/RelationsMatieres.h"
#include "tables/people/FixturesPersonnel.h"
#include "tables/structure/Niveau.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace relations_matieres_essai {

const std::vector<Byte>& Enregistrement(const std::string& Nom) {
  return matieres_essai::EnregistrementDe("relations_matieres.txt", Nom);
}

TypeVersion V(Cardinal a, Cardinal b, Cardinal c) { return essai_trans::VersionEssai(a, b, c, 0); }

class RelationsMatieres : public ::testing::Test {
 protected:
  RelationsMatieres() {
    InitialiserModuleMatieres();
    Base.Version = V(11, 0, 1);
    Niveaux.reset(TNetRelationNiveauMetaMatiere::Ouvrir(&Base, Base.Version, "base.grd"));
    MEF.reset(TNetRelationMatiereMEF::Ouvrir(&Base, Base.Version, "base.grd"));
    Metas.reset(TNetRelationMetaMatiereEleve::Ouvrir(&Base, Base.Version, "base.grd"));
    Options.reset(TNetRelationMatiereEleve::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Niveaux.get(), MEF.get(), Metas.get(), Options.get()};
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->CreerXi();
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
  }
  ~RelationsMatieres() override {
    DefinirFournisseurBases(nullptr);
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
  }

  // Reads a fixture through the reader of that version (teacher-side or
  // not), then writes it in the current layout (a current record: to the
  // same bytes) and reads it again.
  template <class TTable>
  typename TTable::Type LireEtReecrire(TTable& Courante, const std::string& Nom, const TypeVersion& Version,
                                       bool Enseignant, TClass Attendue) {
    const auto* C = static_cast<const TClasseNetXi*>(TTable::ClasseLectureDe(Version, Enseignant));
    EXPECT_EQ(C, Attendue) << Nom;
    Possede<TTable> L(
        dynamic_cast<TTable*>(C->Create(&Base, "base.grd", TTable::Declaration().Nom, &TTable::Courants[1])));
    L->CreerXi();
    const std::vector<Byte>& S = Enregistrement(Nom);
    EXPECT_EQ(L->TailleArticleStocke(), static_cast<Integer>(S.size())) << Nom;
    typename TTable::Type Lu;
    EXPECT_FALSE(L->ConvertirArticleLu(S.data(), &Lu, GM_Creation)) << Nom;
    std::vector<Byte> Ecrit(static_cast<std::size_t>(Courante.TailleArticleStocke()), 0xEE);
    EXPECT_FALSE(Courante.ConvertirArticleAEcrire(&Lu, Ecrit.data(), 0, 1)) << Nom;
    if (Attendue == TTable::ClasseStatique()) {
      EXPECT_EQ(Ecrit, S) << Nom;
    }
    typename TTable::Type Relu;
    EXPECT_FALSE(Courante.ConvertirArticleLu(Ecrit.data(), &Relu, GM_Creation)) << Nom;
    // What is stored reads back equal: written again, the same bytes.
    std::vector<Byte> Reecrit(Ecrit.size(), 0x55);
    EXPECT_FALSE(Courante.ConvertirArticleAEcrire(&Relu, Reecrit.data(), 0, 1)) << Nom;
    EXPECT_EQ(Reecrit, Ecrit) << Nom;
    L->LibererXi();
    return Lu;
  }

  Cardinal Option(Byte Annee, Cardinal Eleve, Cardinal Matiere, Cardinal Ordre, bool Accepte = true) {
    TypeRelationMatiereEleve R;
    InitialiserArticleRelationMatiereEleve(R);
    R.GenreAnnee = Annee;
    R.NumeroEleve = Eleve;
    R.NumeroMatiere = Matiere;
    R.Ordre = Ordre;
    Cardinal n = 0;
    IPtr<IResultat> Erreur = Options->CreerArticle(&R, n);
    EXPECT_EQ(static_cast<bool>(Erreur), !Accepte) << Eleve << " " << Matiere << " " << Ordre;
    return n;
  }

  essai_trans::TBaseEssaiTrans Base;
  fixtures_personnel::TAccesAvecProvisoires Acces{Base, {"Niveau", "METAMATIERE", "MATIERE", "MEF", "ELEVE"}};
  Possede<TNetRelationNiveauMetaMatiere> Niveaux;
  Possede<TNetRelationMatiereMEF> MEF;
  Possede<TNetRelationMetaMatiereEleve> Metas;
  Possede<TNetRelationMatiereEleve> Options;
};

TEST_F(RelationsMatieres, FormesStockees) {
  for (const TDeclarationTable* D :
       {&TNetRelationNiveauMetaMatiere::Declaration(), &TNetRelationMatiereMEF::Declaration(),
        &TNetRelationMetaMatiereEleve::Declaration(), &TNetRelationMatiereEleve::Declaration()})
    EXPECT_EQ(D->Controler(), std::vector<std::string>{}) << D->Nom;
  const TypeVersion Ancienne = V(10, 5, 0), Courante = V(11, 0, 0);
  // Level and meta-subject: no order nor selection in the base file; the
  // teacher's file keeps both.
  struct CasNiveau {
    const char* Nom;
    TypeVersion Version;
    bool Enseignant;
    TClass Classe;
    Cardinal Ident, Niveau, Meta, Ordre;
    Byte Selectionnee;
  };
  for (const CasNiveau& c :
       {CasNiveau{"RNM_11", Courante, false, TNetRelationNiveauMetaMatiere::ClasseStatique(), 5, 3, 7, 0, 0},
        CasNiveau{"RNM_avant11", Ancienne, false, TNetRelationNiveauMetaMatiereAvant11_0_0::ClasseStatique(), 6, 4, 8,
                  0, 0},
        CasNiveau{"RNM_carnelis", Ancienne, true, TNetRelationNiveauMetaMatiereCarnelisAvant11_0_0::ClasseStatique(), 9,
                  2, 11, 4, 1}}) {
    const auto R = LireEtReecrire(*Niveaux, c.Nom, c.Version, c.Enseignant, c.Classe);
    EXPECT_EQ(R.Ident, c.Ident) << c.Nom;
    EXPECT_EQ(R.NumeroNiveau, c.Niveau) << c.Nom;
    EXPECT_EQ(R.NumeroMetaMatiere, c.Meta) << c.Nom;
    EXPECT_EQ(R.Ordre, c.Ordre) << c.Nom;
    EXPECT_EQ(R.Selectionnee, c.Selectionnee) << c.Nom;
  }
  EXPECT_EQ(TNetRelationNiveauMetaMatiere::ClasseLectureDe(Courante, true),
            TNetRelationNiveauMetaMatiere::ClasseStatique());

  struct CasMEF {
    const char* Nom;
    TypeVersion Version;
    TClass Classe;
    Cardinal Ident, Matiere, Mef;
    TypeModaliteDElection Modalite;
  };
  for (const CasMEF& c : {CasMEF{"RMM_11", Courante, TNetRelationMatiereMEF::ClasseStatique(), 10, 21, 31,
                                 TypeModaliteDElection::Facultative},
                          CasMEF{"RMM_avant11", Ancienne, TNetRelationMatiereMEFAvant11_0_0::ClasseStatique(), 11, 22,
                                 32, TypeModaliteDElection::Obligatoire}}) {
    const auto R = LireEtReecrire(*MEF, c.Nom, c.Version, false, c.Classe);
    EXPECT_EQ(R.Ident, c.Ident) << c.Nom;
    EXPECT_EQ(R.NumeroMatiere, c.Matiere) << c.Nom;
    EXPECT_EQ(R.NumeroMEF, c.Mef) << c.Nom;
    EXPECT_EQ(R.ModaliteDElection, c.Modalite) << c.Nom;
  }

  // No older reader: the table exists from 11.0.0 on; a subject is optional.
  EXPECT_EQ(TNetRelationMetaMatiereEleve::ClasseLectureDe(Ancienne), TNetRelationMetaMatiereEleve::ClasseStatique());
  EXPECT_TRUE(TNetRelationMetaMatiereEleve::Declaration().AvecVersion);
  for (const char* Nom : {"ZZX_11", "ZZX_sans_matiere"}) {
    const auto R = LireEtReecrire(*Metas, Nom, Courante, false, TNetRelationMetaMatiereEleve::ClasseStatique());
    const bool Sans = std::string(Nom) == "ZZX_sans_matiere";
    EXPECT_EQ(R.Ident, Sans ? 15u : 12u);
    EXPECT_EQ(R.NumeroMetaMatiere, Sans ? 8u : 7u);
    EXPECT_EQ(R.NumeroEleve, Sans ? 42u : 41u);
    EXPECT_EQ(R.NumeroMatiere, Sans ? 0u : 21u);
  }

  struct CasOption {
    const char* Nom;
    TypeVersion Version;
    TClass Classe;
    Cardinal Ident;
    Byte Annee;
    Cardinal Matiere, Eleve, Ordre;
  };
  for (const CasOption& c :
       {CasOption{"RME_11", Courante, TNetRelationMatiereEleve::ClasseStatique(), 13, IA_Encours, 21, 41, 2},
        CasOption{"RME_avant11", Ancienne, TNetRelationMatiereEleveAvant11_0_0::ClasseStatique(), 14, IA_Precedente, 22,
                  42, 1}}) {
    const auto R = LireEtReecrire(*Options, c.Nom, c.Version, false, c.Classe);
    EXPECT_EQ(R.Ident, c.Ident) << c.Nom;
    EXPECT_EQ(R.GenreAnnee, c.Annee) << c.Nom;
    EXPECT_EQ(R.NumeroMatiere, c.Matiere) << c.Nom;
    EXPECT_EQ(R.NumeroEleve, c.Eleve) << c.Nom;
    EXPECT_EQ(R.Ordre, c.Ordre) << c.Nom;
  }
}

// A subject once per year kind, one option per rank; the options of a
// subject from the previous year take the current year's too.
TEST_F(RelationsMatieres, OptionsDesEleves) {
  const Cardinal Latin = 21, Grec = 22, Alice = 41, Bruno = 42;
  const Cardinal A1 = Option(IA_Encours, Alice, Latin, 1);
  Option(IA_Encours, Alice, Latin, 2,
         false);                              // the same subject twice this year
  Option(IA_Encours, Alice, Grec, 1, false);  // two options of rank 1
  const Cardinal A2 = Option(IA_Encours, Alice, Grec, 2);
  const Cardinal P1 = Option(IA_Precedente, Alice, Latin, 1);  // last year's, the same rank
  const Cardinal B1 = Option(IA_Encours, Bruno, Latin, 1);
  EXPECT_EQ(TNetRelationMatiereEleve::Nombre(), 4);

  EXPECT_EQ(TRelationMatiereEleve::Chercher(IA_Encours, Alice, Latin), A1);
  EXPECT_TRUE(TRelationMatiereEleve::Existe(IA_Precedente, Alice, Latin));
  EXPECT_FALSE(TRelationMatiereEleve::Existe(IA_Precedente, Alice, Grec));
  EXPECT_EQ(TRelationMatiereEleve::ChercherParOrdre(IA_Encours, Alice, 2), A2);
  EXPECT_EQ(TRelationMatiereEleve::ChercherParOrdre(IA_Encours, Alice, 3), 0u);

  EXPECT_EQ(TRelationMatiereEleve::ListerParMatiere(IA_Precedente, Latin), (std::vector<Cardinal>{P1, A1, B1}));
  EXPECT_EQ(TRelationMatiereEleve::ListerParMatiere(IA_Encours, Latin), (std::vector<Cardinal>{A1, B1}));
  EXPECT_EQ(TRelationMatiereEleve::ListerParMatiere(IA_Encours, 99), std::vector<Cardinal>{});

  // The student's options of the year by rank.
  std::vector<Cardinal> Vues;
  ParcourirMatieresEleve(
      Alice, [&] { return Vues.push_back(TNetRelationMatiereEleve::Courant()->NumeroMatiere), false; }, IA_Encours);
  EXPECT_EQ(Vues, (std::vector<Cardinal>{Latin, Grec}));
  EXPECT_EQ(NombreMatieresEleve(Alice, IA_Encours), 2);
  EXPECT_TRUE(ChercherOptionEleve(2, Alice));
  EXPECT_EQ(XiNumeroCourant(TNetRelationMatiereEleve::Courant()), A2);
  EXPECT_FALSE(ChercherOptionEleve(2, Bruno));
  ReinitialiserTraduction();
  EXPECT_EQ(LibelleGenreAnnee(IA_Precedente), "Précédente");
  EXPECT_EQ(LibelleGenreAnnee(IA_Encours), "En cours");
  EXPECT_EQ(LibelleGenreAnnee(2), "");
}

// The change of school year: an option passed to the previous year, another
// copied there; a copy over an existing previous-year option is refused.
TEST_F(RelationsMatieres, ChangementDAnnee) {
  const Cardinal Latin = Option(IA_Encours, 41, 21, 1);
  const Cardinal Grec = Option(IA_Encours, 41, 22, 2);
  EXPECT_TRUE(CopierRelationEnAnneePrecedente(Grec));
  EXPECT_TRUE(TRelationMatiereEleve::Existe(IA_Precedente, 41, 22));
  EXPECT_TRUE(TRelationMatiereEleve::Existe(IA_Encours, 41, 22));
  EXPECT_FALSE(CopierRelationEnAnneePrecedente(Grec));
  EXPECT_TRUE(PasserRelationEnAnneePrecedente(Latin));
  EXPECT_EQ(TRelationMatiereEleve::Chercher(IA_Precedente, 41, 21), Latin);
  EXPECT_FALSE(TRelationMatiereEleve::Existe(IA_Encours, 41, 21));
  EXPECT_EQ(TNetRelationMatiereEleve::Nombre(), 3);
}

// An option whose student is gone fails its check, described, and the
// correction deletes it.
TEST_F(RelationsMatieres, OptionDUnEleveDisparu) {
  Possede<TNetEleve> Eleves(TNetEleve::Ouvrir(&Base, Base.Version, "base.grd"));
  Eleves->CreerXi();
  Base.Tables.push_back(Eleves.get());
  TypeEleve E;
  E.Ident = 41;
  E.Nom.SetValeur("ALBERT");
  E.Prenom.SetValeur("Léa");
  const Cardinal Albert = XiAjouterArticle(Eleves->Handle(), &E);
  const Cardinal Garde = Option(IA_Encours, Albert, 21, 1);
  const Cardinal Perdue = Option(IA_Precedente, 99, 22, 3);
  TErreur* Erreur = Options->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(Erreur, nullptr);
  std::string Texte = Erreur->GetMessage();
  for (const auto& D : Erreur->GetResultats()) Texte += "\n" + D->GetMessage();
  EXPECT_NE(Texte.find("Vérification RelationMatiereEleve : Perte référence élève Ident = " + std::to_string(Perdue) +
                       ";Eleve = ;Matiere = ;Année = "),
            std::string::npos)
      << Texte;
  EXPECT_NE(Texte.find(";Ordre = 3;"), std::string::npos) << Texte;
  EXPECT_EQ(Texte.find("ALBERT"), std::string::npos) << Texte;
  EXPECT_TRUE(TNetRelationMatiereEleve::Existe(Garde));
  EXPECT_FALSE(TNetRelationMatiereEleve::Existe(Perdue));
  Base.Tables.pop_back();
  Eleves->LibererXi();
}

// Relations read without subject or student are dropped after a conversion.
TEST_F(RelationsMatieres, OptionsInvalidesSupprimees) {
  Option(IA_Encours, 41, 21, 1);
  Option(IA_Encours, 41, 0, 2);
  Option(IA_Encours, 0, 22, 1);
  EXPECT_EQ(SupprimerRelationsMatiereEleveInvalides(), 2);
  EXPECT_EQ(TNetRelationMatiereEleve::Nombre(), 1);
}

TEST_F(RelationsMatieres, MatieresDesMEF) {
  auto Creer = [&](Cardinal Matiere, Cardinal Mef, TypeModaliteDElection Modalite) {
    TypeRelationMatiereMEF R;
    InitialiserArticleRelationMatiereMEF(R);
    R.NumeroMatiere = Matiere;
    R.NumeroMEF = Mef;
    R.ModaliteDElection = Modalite;
    Cardinal n = 0;
    return MEF->CreerArticle(&R, n) ? 0u : n;
  };
  const Cardinal A = Creer(21, 31, TypeModaliteDElection::Obligatoire);
  const Cardinal B = Creer(21, 31, TypeModaliteDElection::Facultative);
  EXPECT_NE(A, 0u);
  EXPECT_NE(B, 0u);
  EXPECT_EQ(Creer(21, 31, TypeModaliteDElection::Obligatoire), 0u);
  const Cardinal C = Creer(22, 31, TypeModaliteDElection::Obligatoire);
  EXPECT_EQ(ListerRelationsMatiereMEFDeMatiere(21), (std::vector<Cardinal>{A, B}));
  EXPECT_EQ(ListerRelationsMatiereMEFDeMEF(31).size(), 3u);
  EXPECT_TRUE(ChercherRelationMatiereMEF(22, 31, TypeModaliteDElection::Obligatoire));
  EXPECT_EQ(XiNumeroCourant(TNetRelationMatiereMEF::Courant()), C);
  EXPECT_FALSE(ChercherRelationMatiereMEF(22, 31, TypeModaliteDElection::Facultative));
}

TEST_F(RelationsMatieres, MatieresDesElevesParMetaMatiere) {
  auto Creer = [&](Cardinal Meta, Cardinal Eleve, Cardinal Matiere) {
    TypeRelationMetaMatiereEleve R;
    TRelationMetaMatiereEleve::Initialiser(R);
    R.NumeroMetaMatiere = Meta;
    R.NumeroEleve = Eleve;
    R.NumeroMatiere = Matiere;
    Cardinal n = 0;
    return Metas->CreerArticle(&R, n) ? 0u : n;
  };
  const Cardinal A = Creer(7, 41, 21);
  const Cardinal B = Creer(7, 41, 22);
  const Cardinal Sans = Creer(8, 41, 0);
  EXPECT_EQ(Creer(7, 41, 21), 0u);
  Creer(7, 42, 21);
  EXPECT_EQ(TRelationMetaMatiereEleve::Chercher(7, 41, 22), B);
  EXPECT_EQ(TRelationMetaMatiereEleve::Chercher(8, 41, 0), Sans);
  EXPECT_EQ(TRelationMetaMatiereEleve::ListerMatieres(7, 41), (std::vector<Cardinal>{21, 22}));
  EXPECT_EQ(TRelationMetaMatiereEleve::ListerParEleve(41), (std::vector<Cardinal>{A, B, Sans}));
  EXPECT_EQ(TRelationMetaMatiereEleve::ListerParMatiere(21).size(), 2u);
  EXPECT_EQ(TRelationMetaMatiereEleve::MetaMatiereDe(41, 22), 7u);
  EXPECT_EQ(TRelationMetaMatiereEleve::MetaMatiereDe(42, 22), 0u);
}

// A pair once; the selected relations first, each group by order; the
// orders completed and initialised.
TEST_F(RelationsMatieres, MetaMatieresDesNiveaux) {
  const Cardinal Sixieme = 3, Cinquieme = 4;
  ASSERT_TRUE(CreerRelationNiveauMetaMatiere(Sixieme, 7));
  EXPECT_FALSE(CreerRelationNiveauMetaMatiere(Sixieme, 7));
  ASSERT_TRUE(CreerRelationNiveauMetaMatiere(Sixieme, 8));
  ASSERT_TRUE(CreerRelationNiveauMetaMatiere(Sixieme, 9));
  ASSERT_TRUE(CreerRelationNiveauMetaMatiere(Cinquieme, 7));
  const Cardinal R7 = TRelationNiveauMetaMatiere::Chercher(Sixieme, 7);
  const Cardinal R8 = TRelationNiveauMetaMatiere::Chercher(Sixieme, 8);
  const Cardinal R9 = TRelationNiveauMetaMatiere::Chercher(Sixieme, 9);
  EXPECT_TRUE(TRelationNiveauMetaMatiere::Existe(Cinquieme, 7));
  EXPECT_FALSE(TRelationNiveauMetaMatiere::Existe(Cinquieme, 8));
  EXPECT_EQ(ListerRelationsDeMetaMatiere(7).size(), 2u);
  std::vector<Cardinal> NiveauxDe7;
  ParcourirNiveauxMetaMatiere(7, [&] {
    NiveauxDe7.push_back(TNetRelationNiveauMetaMatiere::Courant()->NumeroNiveau);
    return false;
  });
  EXPECT_EQ(NiveauxDe7, (std::vector<Cardinal>{Sixieme, Cinquieme}));
  EXPECT_EQ(NombreMetaMatieresNiveau(Sixieme), 3);

  // As read from the base file: no order, none selected.
  for (Cardinal n : {R7, R8, R9}) {
    ASSERT_TRUE(DefinirSelectionRelationNiveauMetaMatiere(n, 0));
    ASSERT_TRUE(DefinirOrdreRelationNiveauMetaMatiere(n, 0));
  }
  EXPECT_FALSE(ExisteMetaMatiereSelectionneeNiveau(Sixieme));
  CompleterOrdreRelationsNiveauMetaMatiere();
  TypeRelationNiveauMetaMatiere R;
  for (Cardinal n : {R7, R8, R9}) {
    ASSERT_TRUE(TNetRelationNiveauMetaMatiere::Lire(n, R));
    EXPECT_EQ(R.Ordre, 2u);
  }

  DefinirOrdreRelationsNiveauMetaMatiere({R9, R7, R8}, false);
  EXPECT_EQ(ListerRelationsDeNiveauParOrdre(Sixieme), (std::vector<Cardinal>{R9, R7, R8}));
  // Only 8 selected: it comes first, then the others by order.
  ASSERT_TRUE(DefinirSelectionRelationNiveauMetaMatiere(R8, 1));
  EXPECT_EQ(ListerRelationsDeNiveau(Sixieme), (std::vector<Cardinal>{R8, R9, R7}));
  EXPECT_EQ(ListerMetaMatieresNiveau(Sixieme), (std::vector<Cardinal>{8, 9, 7}));
  std::vector<Cardinal> Selection{1, 9};
  ListerMetaMatieresSelectionneesNiveau(Sixieme, Selection);
  EXPECT_EQ(Selection, (std::vector<Cardinal>{1, 8, 9}));
  std::vector<Cardinal> Idents, Metas6{9};
  ParcourirRelationsNiveauMetaMatiere([&] {
    AjouterIdentRelationNiveauMetaMatiereCourante(Idents);
    return AjouterMetaMatiereSiSelectionnee(Metas6);
  });
  EXPECT_EQ(Idents.size(), 4u);
  EXPECT_EQ(Metas6, (std::vector<Cardinal>{7, 8, 9})) << "5EME's 7 is selected too";

  // Orders 0 (9 first in the list, 7 set back) complete after the last
  // order of their level.
  ASSERT_TRUE(DefinirOrdreRelationNiveauMetaMatiere(R7, 0));
  CompleterOrdreRelationsNiveauMetaMatiere();
  for (Cardinal n : {R7, R9}) {
    ASSERT_TRUE(TNetRelationNiveauMetaMatiere::Lire(n, R));
    EXPECT_EQ(R.Ordre, 3u);
  }

  // Numbered again in key-4 order (8, then 7 and 9 by Ident), all selected.
  InitialiserOrdreRelationsNiveauMetaMatiere();
  EXPECT_EQ(ListerRelationsDeNiveau(Sixieme), (std::vector<Cardinal>{R8, R7, R9}));
  EXPECT_TRUE(TNetRelationNiveauMetaMatiere::Lire(R9, R));
  EXPECT_EQ(R.Ordre, 2u);
  EXPECT_EQ(R.Selectionnee, 1);
  std::vector<Cardinal> Vues;
  ParcourirMetaMatieresNiveau(Sixieme, [&] {
    Vues.push_back(TNetRelationNiveauMetaMatiere::Courant()->NumeroMetaMatiere);
    return false;
  });
  EXPECT_EQ(Vues, (std::vector<Cardinal>{8, 7, 9}));
}

// The checks of a level's meta-subjects, corrected: a level without code
// (its own message) or missing, and a pair no service links, deleted.
TEST_F(RelationsMatieres, VerificationsDesNiveaux) {
  Possede<TNetNiveau> Niveaux6(TNetNiveau::Ouvrir(&Base, Base.Version, "base.grd"));
  Niveaux6->CreerXi();
  Base.Tables.push_back(Niveaux6.get());
  auto Niveau = [&](const char* Code) {
    TypeNiveau N;
    N.Libelle.SetValeur(Code);
    Cardinal n = 0;
    EXPECT_FALSE(Niveaux6->CreerArticle(&N, n)) << Code;
    return n;
  };
  const Cardinal Sixieme = Niveau("6EME"), SansCode = Niveau("");
  ASSERT_TRUE(CreerRelationNiveauMetaMatiere(Sixieme, 7));
  ASSERT_TRUE(CreerRelationNiveauMetaMatiere(Sixieme, 8));
  ASSERT_TRUE(CreerRelationNiveauMetaMatiere(SansCode, 7));
  ASSERT_TRUE(CreerRelationNiveauMetaMatiere(99, 7));
  DefinirRelationNiveauMetaMatiereLiee([](Cardinal, Cardinal Meta) { return Meta == 7; });
  TErreur* E = Niveaux->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  DefinirRelationNiveauMetaMatiereLiee(nullptr);
  ASSERT_NE(E, nullptr);
  const std::string Message = E->GetMessage();
  EXPECT_NE(Message.find("Référénce NumeroNiveau Bidon Ident    = "), std::string::npos) << Message;
  EXPECT_NE(Message.find("NumeroNiveau incorrect"), std::string::npos) << Message;
  EXPECT_NE(Message.find("RelationNiveauMetaMatiere sans service lié "), std::string::npos) << Message;
  EXPECT_EQ(TNetRelationNiveauMetaMatiere::Nombre(), 1);
  EXPECT_TRUE(TRelationNiveauMetaMatiere::Existe(Sixieme, 7));
  Base.Tables.pop_back();
  Niveaux6->LibererXi();
}

// Two relations of one student and subject under two meta-subjects: one is
// deleted; a relation without subject passes.
TEST_F(RelationsMatieres, DoublonDesMatieresDUnEleve) {
  for (const auto& [Meta, Matiere] : {std::pair{7u, 21u}, std::pair{8u, 21u}, std::pair{9u, 0u}, std::pair{10u, 0u}}) {
    TypeRelationMetaMatiereEleve R;
    R.NumeroMetaMatiere = Meta;
    R.NumeroEleve = 41;
    R.NumeroMatiere = Matiere;
    Cardinal n = 0;
    ASSERT_FALSE(Metas->CreerArticle(&R, n));
  }
  TErreur* E = Metas->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  EXPECT_NE(E->GetMessage().find("Erreur de doublon RelationMetaMatiereEleve : "), std::string::npos)
      << E->GetMessage();
  EXPECT_EQ(TRelationMetaMatiereEleve::ListerParMatiereEtEleve(21, 41).size(), 1u);
  EXPECT_EQ(TNetRelationMetaMatiereEleve::Nombre(), 3);
}

// Teacher-side relations: the level's meta-subject and the MEF's subject
// found or created, an option only found; each translated when there is
// one.
TEST_F(RelationsMatieres, ImportsCarnelis) {
  Possede<TTranslateurCle> Traducteur(grd::Creer<TTranslateurCle>());
  for (const auto& [Table, Source, Local] :
       {std::tuple{"Niveau", 2u, 3u}, std::tuple{"METAMATIERE", 11u, 7u}, std::tuple{"MATIERE", 21u, 51u},
        std::tuple{"MEF", 31u, 61u}, std::tuple{"ELEVE", 41u, 71u}})
    Traducteur->AjouterTraduction(Table, Source, Local);
  ASSERT_TRUE(CreerRelationNiveauMetaMatiere(3, 8));
  auto Importer = [&](TNetXiGrd& Table, const void* Article) {
    Cardinal Numero = 0;
    IPtr<IResultat> R;
    Table.ImporterArticle(Numero, R, Traducteur.get(), Article);
    EXPECT_FALSE(R);
    return Numero;
  };
  auto Traduction = [&](const char* Table, Cardinal Ident) {
    Cardinal n = 0;
    return Traducteur->Traduire(Table, Ident, n) ? n : 0u;
  };

  TypeRelationNiveauMetaMatiere Rnm{.Ident = 9, .NumeroNiveau = 2, .NumeroMetaMatiere = 11};
  const Cardinal Cree = Importer(*Niveaux, &Rnm);
  EXPECT_EQ(Cree, TRelationNiveauMetaMatiere::Chercher(3, 7));
  EXPECT_NE(Cree, 0u);
  EXPECT_EQ(Traduction("RELATIONNIVEAUMETAMATIERE", 9), Cree);
  EXPECT_EQ(Importer(*Niveaux, &Rnm), Cree);  // found the second time
  EXPECT_EQ(TNetRelationNiveauMetaMatiere::Nombre(), 2);

  TypeRelationMatiereMEF Rmm{
      .Ident = 10, .NumeroMatiere = 21, .NumeroMEF = 31, .ModaliteDElection = TypeModaliteDElection::Facultative};
  const Cardinal Mef = Importer(*MEF, &Rmm);
  EXPECT_TRUE(ChercherRelationMatiereMEF(51, 61, TypeModaliteDElection::Facultative));
  EXPECT_EQ(Traduction("RELATIONMATIEREMEF", 10), Mef);

  const Cardinal Option1 = Option(IA_Encours, 71, 51, 1);
  TypeRelationMatiereEleve Rme{
      .Ident = 13, .GenreAnnee = IA_Encours, .NumeroMatiere = 21, .NumeroEleve = 41, .Ordre = 4};
  EXPECT_EQ(Importer(*Options, &Rme), Option1);
  EXPECT_EQ(Traduction("RELATIONMATIEREELEVE", 13), Option1);
  Rme.Ident = 14;
  Rme.GenreAnnee = IA_Precedente;
  EXPECT_EQ(Importer(*Options, &Rme), 0u);
  EXPECT_EQ(Traduction("RELATIONMATIEREELEVE", 14), 0u);
  EXPECT_EQ(TNetRelationMatiereEleve::Nombre(), 1);
}

// Two bases compared: the differences told field by field; the equivalent
// option or relation found through its references (here the same base, its
// stand-in tables keeping their Idents).
TEST_F(RelationsMatieres, ComparaisonEtEquivalents) {
  const Cardinal Option1 = Option(IA_Encours, 41, 21, 1);
  TypeRelationMatiereEleve A{.Ident = 13, .GenreAnnee = IA_Encours, .NumeroMatiere = 21, .NumeroEleve = 41, .Ordre = 1};
  TypeRelationMatiereEleve B = A;
  B.GenreAnnee = IA_Precedente;
  B.NumeroMatiere = 22;
  B.Ordre = 3;
  TArticleDansBase PA{&A, &Base}, PB{&B, &Base};
  IPtr<IResultat> R = Options->ComparerArticles(&PA, &PB);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Différence repérée sur l'article d'Ident = 13");
  std::string Texte;
  for (const auto& D : R->GetResultats()) Texte += D->GetMessage() + "\n";
  for (const char* Attendu : {"Article1.GenreAnnee <> Article2.GenreAnnee",
                              "Article1.NumeroMatiere(Ident) = 21 et Article2.NumeroMatiere(Ident) = 22",
                              "Article1.Ordre = 1 et Article2.Ordre = 3"})
    EXPECT_NE(Texte.find(Attendu), std::string::npos) << Attendu << "\n" << Texte;
  EXPECT_EQ(Texte.find("NumeroEleve"), std::string::npos);
  EXPECT_FALSE(Options->ComparerArticles(&PA, &PA));
  Integer Numero = 0;
  Options->ChercherArticleEquivalent(&PA, Numero);
  EXPECT_EQ(Numero, static_cast<Integer>(Option1));
  Options->ChercherArticleEquivalent(&PB, Numero);
  EXPECT_EQ(Numero, -1);

  TypeRelationMetaMatiereEleve M1{.Ident = 5, .NumeroMetaMatiere = 7, .NumeroEleve = 41, .NumeroMatiere = 21};
  TypeRelationMetaMatiereEleve M2 = M1;
  M2.NumeroMatiere = 0;
  Cardinal n = 0;
  ASSERT_FALSE(Metas->CreerArticle(&M1, n));
  ASSERT_FALSE(Metas->CreerArticle(&M2, n));
  TArticleDansBase Q1{&M1, &Base}, Q2{&M2, &Base};
  R = Metas->ComparerArticles(&Q1, &Q2);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "RelationsMetaMatiereEleve différentes d'ident " + std::to_string(M1.Ident) + " :");
  ASSERT_EQ(R->GetResultats().size(), 1u);
  EXPECT_EQ(R->GetResultats()[0]->GetMessage(), "IdentMatiere : 21 <> 0");
  Metas->ChercherArticleEquivalent(&Q1, Numero);
  EXPECT_EQ(Numero, static_cast<Integer>(TRelationMetaMatiereEleve::Chercher(7, 41, 21)));
  Metas->ChercherArticleEquivalent(&Q2, Numero);
  EXPECT_EQ(Numero, -1) << "a relation without subject has no equivalent";
}

}  // namespace relations_matieres_essai
}  // namespace
}  // namespace grd
