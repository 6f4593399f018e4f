// The people reference tables (statuses, regimes, departments, civilities,
// countries): their stored records in every layout (read from the bytes of
// tools/fixtures/references_personnes.py), their keys, built-in rows, the
// usage answers that read the students, the lookups by text and the import
// of teacher-side articles.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "FixturesPersonnes.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PorteurArticle.h"
#include "tables/people/Civilite.h"
#include "tables/people/Departement.h"
#include "tables/people/Eleve.h"
#include "tables/people/Pays.h"
#include "tables/people/Profession.h"
#include "tables/people/RegimeEleve.h"
#include "tables/people/Situation.h"
#include "tables/people/StatutEleve.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace references_essai {

using essai_trans::TBaseEssaiTrans;
using fixtures_personnes::Fixtures;
using fixtures_personnes::TTableOuverte;

TypeVersion V(Cardinal a, Cardinal b, Cardinal c, Cardinal d = 0) { return essai_trans::VersionEssai(a, b, c, d); }

// Reads a fixture through the reader of a base of that version (whose
// stored size must be the fixture's); the record is then written in the
// current layout and read back equal, and a fixture of the current layout
// is written back to its own bytes.
template <class TTable>
typename TTable::Type LireFixture(const std::string& Nom, const TypeVersion& Version, TClass ClasseAttendue) {
  using TRecord = typename TTable::Type;
  TBaseEssaiTrans Base;
  Base.Version = Version;
  TTableOuverte<TTable> T(Base, Version);
  EXPECT_EQ(T.Table->ClassType(), ClasseAttendue) << Nom;
  const std::vector<Byte>& S = Fixtures().at(Nom);
  EXPECT_EQ(T.Table->TailleArticleStocke(), static_cast<Integer>(S.size())) << Nom;
  TRecord R;
  EXPECT_FALSE(T.Table->ConvertirArticleLu(S.data(), &R, GM_Creation)) << Nom;

  TBaseEssaiTrans Courante;
  Courante.Version = V(11, 0, 1, 5);
  TTableOuverte<TTable> C(Courante, Courante.Version);
  EXPECT_EQ(C.Table->ClassType(), TTable::ClasseStatique());
  std::vector<Byte> E(static_cast<std::size_t>(C.Table->TailleArticleStocke()), 0);
  EXPECT_FALSE(C.Table->ConvertirArticleAEcrire(&R, E.data(), 0, 1)) << Nom;
  if (ClasseAttendue == TTable::ClasseStatique()) {
    EXPECT_EQ(E, S) << Nom;
  }
  // Read back equal: written again, the same bytes (the records' padding
  // holds nothing).
  TRecord Relu;
  EXPECT_FALSE(C.Table->ConvertirArticleLu(E.data(), &Relu, GM_Creation)) << Nom;
  std::vector<Byte> Encore(E.size(), 0);
  EXPECT_FALSE(C.Table->ConvertirArticleAEcrire(&Relu, Encore.data(), 0, 1)) << Nom;
  EXPECT_EQ(Encore, E) << Nom;
  return R;
}

TEST(ReferencesPersonnes, StatutsDepartementsCivilitesPaysDansChaqueDisposition) {
  for (const auto& [Nom, Version, Classe] :
       {std::tuple{"STE_11", V(11, 0, 0), TNetStatutEleve::ClasseStatique()},
        std::tuple{"STE_avant11", V(10, 0, 0, 3), TNetStatutEleveAvant11_0_0::ClasseStatique()}}) {
    const TypeStatutEleve S = LireFixture<TNetStatutEleve>(Nom, Version, Classe);
    EXPECT_EQ(S.Ident, 6u);
    EXPECT_EQ(S.LibelleLong.GetValeur(), "Scolaire");
    EXPECT_EQ(S.LibelleCourt.GetValeur(), "SCO");
    EXPECT_EQ(S.CodeSconet.GetValeur(), "01");
  }
  for (const auto& [Nom, Version, Classe] :
       {std::tuple{"DEP_11", V(11, 0, 0), TNetDepartement::ClasseStatique()},
        std::tuple{"DEP_avant11", V(9, 0, 0), TNetDepartementAvant11_0_0::ClasseStatique()}}) {
    const TypeDepartement D = LireFixture<TNetDepartement>(Nom, Version, Classe);
    EXPECT_EQ(D.Ident, 29u);
    EXPECT_EQ(D.Numero.GetValeur(), "29");
    EXPECT_EQ(D.Libelle.GetValeur(), "Finistère");
  }
  for (const auto& [Nom, Version, Classe] :
       {std::tuple{"CIV_11", V(11, 0, 0), TNetCivilite::ClasseStatique()},
        std::tuple{"CIV_avant11", V(10, 5, 0), TNetCiviliteAvant11_0_0::ClasseStatique()}}) {
    const TypeCivilite C = LireFixture<TNetCivilite>(Nom, Version, Classe);
    EXPECT_EQ(C.Ident, 3u);
    EXPECT_EQ(C.Nom.GetValeur(), "Mme");
  }
  for (const auto& [Nom, Version, Classe] :
       {std::tuple{"PAY_11", V(11, 0, 0), TNetPays::ClasseStatique()},
        std::tuple{"PAY_avant11", V(10, 0, 0), TNetPaysAvant11_0_0::ClasseStatique()}}) {
    const TypePays P = LireFixture<TNetPays>(Nom, Version, Classe);
    EXPECT_EQ(P.Ident, 12u);
    EXPECT_EQ(P.Code.GetValeur(), "109");
    EXPECT_EQ(P.Nom.GetValeur(), "Allemagne");
    EXPECT_EQ(P.Nationalite.GetValeur(), "Allemande");
  }
}

// The regime readers by version (four numbers compared at 10.0.0.0); the
// two oldest set the boarding flag from the translated boarder text alone
// and leave the national code empty.
TEST(ReferencesPersonnes, RegimesDansChaqueDisposition) {
  ASSERT_EQ(TraduireCle("GrdRegimeEleveInterne"), "Interne");
  for (const auto& [Version, Classe] :
       {std::pair{V(8, 9, 9, 9), TNetRegimeEleveAvant9_0_0::ClasseStatique()},
        std::pair{V(9, 0, 0, 0), TNetRegimeEleveAvant10_0_0::ClasseStatique()},
        std::pair{V(9, 99, 99, 99), TNetRegimeEleveAvant10_0_0::ClasseStatique()},
        std::pair{V(10, 0, 0, 0), TNetRegimeEleveAvant11_0_0::ClasseStatique()},
        std::pair{V(10, 9, 9, 9), TNetRegimeEleveAvant11_0_0::ClasseStatique()},
        std::pair{V(11, 0, 0, 0), TNetRegimeEleve::ClasseStatique()}})
    EXPECT_EQ(TNetRegimeEleve::ClasseLectureDe(Version), Classe) << Classe->Nom();
  for (const auto& [Nom, Version, Classe, CodeAttendu] :
       {std::tuple{"RGM_11", V(11, 0, 0), TNetRegimeEleve::ClasseStatique(), "2"},
        std::tuple{"RGM_avant11", V(10, 0, 0), TNetRegimeEleveAvant11_0_0::ClasseStatique(), "2"},
        std::tuple{"RGM_avant10", V(9, 5, 0), TNetRegimeEleveAvant10_0_0::ClasseStatique(), ""},
        std::tuple{"RGM_avant10", V(8, 5, 0), TNetRegimeEleveAvant9_0_0::ClasseStatique(), ""}}) {
    const TypeRegimeEleve R = LireFixture<TNetRegimeEleve>(Nom, Version, Classe);
    EXPECT_EQ(R.Ident, 8u) << Nom;
    EXPECT_EQ(R.Libelle.GetValeur(), "Demi-pensionnaire à 4 jours") << Nom;
    EXPECT_EQ(R.Genre, RepasDans(RepasMidi)) << Nom;
    EXPECT_EQ(R.Internat, 0) << Nom;
    EXPECT_EQ(R.CodeSconet.GetValeur(), CodeAttendu) << Nom;
  }
  const TypeRegimeEleve Interne =
      LireFixture<TNetRegimeEleve>("RGM_avant10_interne", V(9, 5, 0), TNetRegimeEleveAvant10_0_0::ClasseStatique());
  EXPECT_EQ(Interne.Internat, 1);
  EXPECT_EQ(Interne.Genre, 3);
}

// A 9.x base's situations: the short label first, no national code.
TEST(ReferencesPersonnes, SituationsDansChaqueDisposition) {
  for (const auto& [Nom, Version, Classe, Code] :
       {std::tuple{"SIT_11", V(11, 0, 0), TNetSituation::ClasseStatique(), "5"},
        std::tuple{"SIT_avant11", V(10, 0, 0), TNetSituationAvant11_0_0::ClasseStatique(), "5"},
        std::tuple{"SIT_avant10", V(9, 9, 9, 9), TNetSituationAvant10_0_0::ClasseStatique(), ""}}) {
    const TypeSituation S = LireFixture<TNetSituation>(Nom, Version, Classe);
    EXPECT_EQ(S.Ident, 4u) << Nom;
    EXPECT_EQ(S.LibelleLong.GetValeur(), "Employé de bureau") << Nom;
    EXPECT_EQ(S.LibelleCourt.GetValeur(), "EMPL") << Nom;
    EXPECT_EQ(S.CodeSconet.GetValeur(), Code) << Nom;
  }
}

// The contacts of a student in each layout, read in a base holding the
// student (the fixture's student Ident set to his); before 10.0.0.0 there
// is no mobile number. Written in the current layout and read back equal.
TEST(ReferencesPersonnes, TelephonesElevesDansChaqueDisposition) {
  for (const auto& [Nom, Version, Classe, Portable] :
       {std::tuple{"TEL_11", V(11, 0, 0), TNetTelephoneEleve::ClasseStatique(), "0611223344"},
        std::tuple{"TEL_avant11", V(10, 0, 0, 0), TNetTelephoneEleveAvant11_0_0::ClasseStatique(), "0611223344"},
        std::tuple{"TEL_avant10", V(9, 99, 99, 99), TNetTelephoneEleveAvant10_0_0_0::ClasseStatique(), ""}}) {
    TBaseEssaiTrans Base;
    Base.Version = Version;
    DefinirIndexBaseCourante(0);
    TTableOuverte<TNetEleve> E(Base, Version);
    TTableOuverte<TNetTelephoneEleve> T(Base, Version);
    Base.Tables = {E.Table.get(), T.Table.get()};
    essai_trans::TAccesTablesEssai Acces{Base};
    EXPECT_EQ(T.Table->ClassType(), Classe) << Nom;
    TypeEleve Eleve;
    InitialiserEleve(Eleve);
    Eleve.Nom.SetValeur("LE GALL");
    Cardinal NumeroEleve = 0;
    ASSERT_FALSE(E.Table->CreerArticle(&Eleve, NumeroEleve));
    ASSERT_TRUE(TNetEleve::Lire(NumeroEleve, Eleve));
    std::vector<Byte> S = Fixtures().at(Nom);
    std::memcpy(S.data() + 4, &Eleve.Ident, 4);
    ASSERT_EQ(T.Table->TailleArticleStocke(), static_cast<Integer>(S.size())) << Nom;
    TypeTelephoneEleve R;
    EXPECT_FALSE(T.Table->ConvertirArticleLu(S.data(), &R, GM_Creation)) << Nom;
    EXPECT_EQ(R.Ident, 11u);
    EXPECT_EQ(R.NumeroEleve, NumeroEleve);
    EXPECT_EQ(R.Ordre, 2);
    EXPECT_EQ(R.Nom.GetValeur(), "Mamie Lucienne");
    EXPECT_EQ(R.TelephoneDomicile.GetValeur(), "0298000001");
    EXPECT_EQ(R.TelephoneBureau.GetValeur(), "0298000002");
    EXPECT_EQ(R.TelephonePortable.GetValeur(), Portable) << Nom;
    EXPECT_EQ(R.AutorisationSMSDomicile, 1);
    EXPECT_EQ(R.AutorisationSMSBureau, 0);
    if (Classe == TNetTelephoneEleve::ClasseStatique()) {
      std::vector<Byte> Ecrit(S.size(), 0);
      EXPECT_FALSE(T.Table->ConvertirArticleAEcrire(&R, Ecrit.data(), 0, 1));
      EXPECT_EQ(Ecrit, S);
    }
  }
}

TEST(ReferencesPersonnes, ProfessionsEtLiensDeParenteDansChaqueDisposition) {
  for (const auto& [Nom, Version, Classe] :
       {std::tuple{"PON_11", V(11, 0, 0), TNetProfession::ClasseStatique()},
        std::tuple{"PON_avant11", V(10, 9, 0), TNetProfessionAvant11_0_0::ClasseStatique()}}) {
    const TypeProfession P = LireFixture<TNetProfession>(Nom, Version, Classe);
    EXPECT_EQ(P.Ident, 21u);
    EXPECT_EQ(P.LibelleLong.GetValeur(), "Agriculteur exploitant");
    EXPECT_EQ(P.LibelleCourt.GetValeur(), "AGRI");
    EXPECT_EQ(P.CodeSconet.GetValeur(), "10");
  }
  for (const auto& [Nom, Version, Classe] :
       {std::tuple{"LPA_11", V(11, 0, 0), TNetLienParente::ClasseStatique()},
        std::tuple{"LPA_avant11", V(9, 0, 0), TNetLienParenteAvant11_0_0::ClasseStatique()}}) {
    const TypeLienParente L = LireFixture<TNetLienParente>(Nom, Version, Classe);
    EXPECT_EQ(L.Ident, 2u);
    EXPECT_EQ(L.LibelleLong.GetValeur(), "Grand-mère");
    EXPECT_EQ(L.LibelleCourt.GetValeur(), "GM");
    EXPECT_EQ(L.CodeSconet.GetValeur(), "G");
  }
}

// A relation read in a base holding its profession and situation (the
// fixture's Idents set to theirs), in both versions; a lost profession
// reads as 0 with a conversion error, the situation still read.
TEST(ReferencesPersonnes, RelationsProfessionSituationLues) {
  for (const auto& [Version, Classe] :
       {std::pair{V(11, 0, 0), TNetRelationProfessionSituation::ClasseStatique()},
        std::pair{V(10, 0, 0), TNetRelationProfessionSituationAvant11_0_0::ClasseStatique()}}) {
    TBaseEssaiTrans Base;
    Base.Version = Version;
    DefinirIndexBaseCourante(0);
    TTableOuverte<TNetProfession> P(Base, Version);
    TTableOuverte<TNetSituation> S(Base, Version);
    TTableOuverte<TNetRelationProfessionSituation> R(Base, Version);
    Base.Tables = {P.Table.get(), S.Table.get(), R.Table.get()};
    essai_trans::TAccesTablesEssai Acces{Base};
    EXPECT_EQ(R.Table->ClassType(), Classe);
    TypeProfession Pr;
    Pr.LibelleLong.SetValeur("Cadre");
    TypeSituation Si;
    Si.LibelleLong.SetValeur("Actif");
    Cardinal np = 0, ns = 0;
    ASSERT_FALSE(P.Table->CreerArticle(&Pr, np));
    ASSERT_FALSE(S.Table->CreerArticle(&Si, ns));
    std::vector<Byte> Octets = Fixtures().at("RPN");
    std::memcpy(Octets.data() + 4, &Pr.Ident, 4);
    std::memcpy(Octets.data() + 8, &Si.Ident, 4);
    TypeRelationProfessionSituation Lu;
    EXPECT_FALSE(R.Table->ConvertirArticleLu(Octets.data(), &Lu, GM_Creation));
    EXPECT_EQ(Lu.Ident, 30u);
    EXPECT_EQ(Lu.NumeroProfession, np);
    EXPECT_EQ(Lu.NumeroSituation, ns);
    std::vector<Byte> Ecrit(12, 0);
    EXPECT_FALSE(R.Table->ConvertirArticleAEcrire(&Lu, Ecrit.data(), 0, 1));
    EXPECT_EQ(Ecrit, Octets);
    const Cardinal Perdu = 999;
    std::memcpy(Octets.data() + 4, &Perdu, 4);
    EXPECT_TRUE(R.Table->ConvertirArticleLu(Octets.data(), &Lu, GM_Creation));
    EXPECT_EQ(Lu.NumeroProfession, 0u);
    EXPECT_EQ(Lu.NumeroSituation, ns);
  }
}

TEST(ReferencesPersonnes, DeclarationsSaines) {
  InitialiserModuleTablesPersonnes();
  for (const TDeclarationTable* D :
       {&TNetStatutEleve::Declaration(), &TNetRegimeEleve::Declaration(), &TNetDepartement::Declaration(),
        &TNetCivilite::Declaration(), &TNetPays::Declaration(), &TNetSituation::Declaration(),
        &TNetTelephoneEleve::Declaration(), &TNetProfession::Declaration(), &TNetLienParente::Declaration(),
        &TNetRelationProfessionSituation::Declaration()}) {
    const auto Fautes = D->Controler();
    EXPECT_TRUE(Fautes.empty()) << D->Nom << ": " << (Fautes.empty() ? "" : Fautes.front());
  }
}

// ---- Behaviour, on tables of a current base

class Reference : public ::testing::Test {
 protected:
  Reference() {
    Base.Version = V(11, 0, 1, 5);
    DefinirIndexBaseCourante(0);
  }
  template <class TTable>
  TTable* Ouvrir() {
    auto* T = TTable::Ouvrir(&Base, Base.Version, "base.grd");
    T->CreerXi();
    Tables.emplace_back(T);
    Base.Tables.push_back(T);
    return T;
  }
  ~Reference() override {
    for (auto& T : Tables) T->LibererXi();
  }
  template <class TTable>
  static Cardinal Creer(TTable* T, typename TTable::Type A) {
    Cardinal n = 0;
    T->CreerArticle(&A, n);
    return n;
  }
  template <class TTable>
  static std::vector<std::string> Textes(std::string (*Texte)(const typename TTable::Type&)) {
    std::vector<std::string> L;
    TIterateurXi It;
    XiIterateurDebut(It, TTable::Courant(), 0);
    for (typename TTable::Type A; XiIterateurSuivant(It, &A);) L.push_back(Texte(A));
    return L;
  }
  Cardinal Eleve(Cardinal RegimeAvant, Cardinal Regime, Cardinal StatutAvant = 0, Cardinal Statut = 0,
                 Cardinal Pays = 0, Cardinal Nationalite = 0) {
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur("ELEVE" + std::to_string(++NombreEleves));
    E.InfoAnnees[IA_Precedente].NumeroRegime = RegimeAvant;
    E.InfoAnnees[IA_Encours].NumeroRegime = Regime;
    E.InfoAnnees[IA_Precedente].NumeroStatutEleve = StatutAvant;
    E.InfoAnnees[IA_Encours].NumeroStatutEleve = Statut;
    E.NumeroPays = Pays;
    E.InfoNaissance.NumeroPaysNat = Nationalite;
    return Creer(Eleves, E);
  }

  TBaseEssaiTrans Base;
  std::vector<Possede<TNetXi>> Tables;
  essai_trans::TAccesTablesEssai Acces{Base};
  TNetEleve* Eleves = nullptr;
  int NombreEleves = 0;
};

std::string NomCiv(const TypeCivilite& C) { return C.Nom.GetValeur(); }
std::string LibRegime(const TypeRegimeEleve& R) { return R.Libelle.GetValeur(); }
std::string NomDuPays(const TypePays& P) { return P.Code.GetValeur() + " " + P.Nom.GetValeur(); }

TypeCivilite Civ(const char* Nom) {
  TypeCivilite C;
  C.Nom.SetValeur(Nom);
  return C;
}

// The five civilities in order, blank first; none recreated when a variant
// by case, accents or surrounding blanks exists; only the four exact texts
// are built-in.
TEST_F(Reference, CivilitesIntegrees) {
  auto* T = Ouvrir<TNetCivilite>();
  T->CreerArticlesParDefaut();
  EXPECT_EQ(Textes<TNetCivilite>(NomCiv), (std::vector<std::string>{" ", "M.", "Mlle", "Mme", "M. et Mme"}));
  T->CreerArticlesParDefaut();
  EXPECT_EQ(TNetCivilite::Nombre(), 5);
  for (const auto& [Nom, ParDefaut] : {std::pair{" ", false}, std::pair{"M.", true}, std::pair{"Mlle", true},
                                       std::pair{"Mme", true}, std::pair{"M. et Mme", true}}) {
    const Cardinal n = TCivilite::ChercherParNom(Nom);
    ASSERT_NE(n, 0u) << Nom;
    EXPECT_EQ(T->EstNumeroParDefaut(n), ParDefaut) << Nom;
    XiAllerANumero(TNetCivilite::Courant(), n);
    EXPECT_EQ(CiviliteCouranteNonSupprimable(), ParDefaut) << Nom;
    EXPECT_EQ(CiviliteCouranteProtegee(2), false) << Nom;
  }
}

TEST_F(Reference, CivilitesIntegreesDejaPresentesSousUneAutreForme) {
  auto* T = Ouvrir<TNetCivilite>();
  const Cardinal Casse = Creer(T, Civ("mme"));
  const Cardinal Accent = Creer(T, Civ("Mllé"));
  const Cardinal Blanc = Creer(T, Civ("M. "));
  ASSERT_NE(Blanc, 0u);
  T->CreerArticlesParDefaut();
  EXPECT_EQ(Textes<TNetCivilite>(NomCiv), (std::vector<std::string>{"mme", "Mllé", "M. ", " ", "M. et Mme"}));
  // Existing for the built-in rows, but not built-in themselves.
  for (const Cardinal n : {Casse, Accent, Blanc}) EXPECT_FALSE(T->EstNumeroParDefaut(n)) << n;
  // Key 2 refuses a case variant.
  EXPECT_EQ(Creer(T, Civ("MME")), 0u);
  EXPECT_EQ(TCivilite::ChercherParNom(""), 0u);
  EXPECT_EQ(TCivilite::ChercherParNom(" MLLE "), Accent);
  // The equivalent of another base's civility: by its text, as the lookup.
  for (const auto& [Nom, Attendu] : {std::pair{"MME", Integer(Casse)}, std::pair{"Docteur", Integer(-1)}}) {
    TypeCivilite Autre = Civ(Nom);
    TArticleDansBase Paire;
    ArticleDansBase(&Autre, &Base, Paire);
    Integer Numero = 0;
    EXPECT_FALSE(T->ChercherArticleEquivalent(&Paire, Numero));
    EXPECT_EQ(Numero, Attendu) << Nom;
  }
}

TEST_F(Reference, CivilitesDeCouple) {
  auto* T = Ouvrir<TNetCivilite>();
  for (const auto& [Nom, DeCouple, Couple] :
       {std::tuple{"M. et Mme", true, true}, std::tuple{"M ou Mme", true, false}, std::tuple{"M., Mme", true, true},
        std::tuple{"M. et Mme ", false, true}, std::tuple{"Mme", false, false}, std::tuple{"M.", false, false}}) {
    const Cardinal n = Creer(T, Civ(Nom));
    ASSERT_NE(n, 0u) << Nom;
    EXPECT_EQ(EstCiviliteDeCouple(n), DeCouple) << Nom;
    EXPECT_EQ(TCivilite::EstCouple(n), Couple) << Nom;
  }
  EXPECT_FALSE(EstCiviliteDeCouple(999));
  EXPECT_EQ(NomCivilite(999), "");
}

// Regimes go only into an empty table, in their order, with their meals.
TEST_F(Reference, RegimesIntegresSeulementDansUneTableVide) {
  auto* T = Ouvrir<TNetRegimeEleve>();
  T->CreerArticlesParDefaut();
  EXPECT_EQ(Textes<TNetRegimeEleve>(LibRegime),
            (std::vector<std::string>{"Demi-pensionnaire", "Externe", "Interne"}));
  const Cardinal dp = TRegimeEleve::ChercherParLibelle("demi-pensionnaire");
  const Cardinal ext = TRegimeEleve::ChercherParLibelle("EXTERNE");
  const Cardinal inte = TRegimeEleve::ChercherParLibelle("Interne");
  EXPECT_TRUE(RegimeEleveAvecRepas(dp, RepasMidi));
  EXPECT_FALSE(RegimeEleveAvecRepas(dp, RepasSoir));
  EXPECT_FALSE(RegimeEleveAvecRepas(ext, RepasMidi));
  EXPECT_TRUE(TRegimeEleve::AvecRepasSoir(inte));
  EXPECT_TRUE(TRegimeEleve::EstInternat(inte));
  EXPECT_FALSE(TRegimeEleve::EstInternat(dp));
  EXPECT_EQ(CodeInternatRegimeEleve(inte), "INT");
  EXPECT_EQ(CodeInternatRegimeEleve(dp), "");
  EXPECT_EQ(NumeroRegimeEleveDeLibelle("INTERNE"), inte);  // key 2: case ignored
  EXPECT_EQ(NumeroRegimeEleveDeLibelle("Internés"), 0u);
  // One regime deleted, the others kept: nothing is created again.
  ASSERT_TRUE(XiSupprimerArticle(TNetRegimeEleve::Courant(), ext));
  T->CreerArticlesParDefaut();
  EXPECT_EQ(NombreRegimesEleve(), 2);
}

TEST_F(Reference, RegimesUtilisesEtLibelles) {
  auto* T = Ouvrir<TNetRegimeEleve>();
  Eleves = Ouvrir<TNetEleve>();
  TypeRegimeEleve R;
  R.Libelle.SetValeur("Internat de semaine");
  R.Genre = RepasDans(RepasSoir);
  R.Internat = 1;
  const Cardinal a = Creer(T, R);
  R.Libelle.SetValeur("Demi-pension");
  R.Genre = RepasDans(RepasMidi);
  R.Internat = 0;
  const Cardinal b = Creer(T, R);
  R.Libelle.SetValeur("Externe");
  R.Genre = 0;
  const Cardinal c = Creer(T, R);
  ASSERT_NE(c, 0u);
  // Nobody yet: the students without regime count once even with none.
  EXPECT_EQ(NombreRegimesEleveUtilises(), 0);
  Eleve(0, 0);
  EXPECT_EQ(NombreRegimesEleveUtilises(), 1);
  EXPECT_TRUE(RegimeEleveUtilise(0));
  Eleve(a, b);  // a only last year
  EXPECT_FALSE(RegimeEleveUtilise(a));
  EXPECT_TRUE(RegimeEleveUtilise(b));
  EXPECT_FALSE(RegimeEleveUtilise(999));
  EXPECT_EQ(NombreRegimesEleveUtilises(), 2);
  EXPECT_EQ(RepasDesRegimesEleveUtilises(), RepasDans(RepasMidi));
  XiAllerANumero(TNetRegimeEleve::Courant(), a);
  EXPECT_TRUE(RegimeEleveCourantUtilise());  // either year
  EXPECT_EQ(LibelleDuRegimeEleveCourant(false), "Internat de semaine");
  EXPECT_EQ(LibelleDuRegimeEleveCourant(true), "");
  TypeRegimeEleve Interne;
  Interne.Libelle.SetValeur("internes du lycée");
  const Cardinal d = Creer(T, Interne);
  XiAllerANumero(TNetRegimeEleve::Courant(), d);
  EXPECT_EQ(LibelleDuRegimeEleveCourant(true), "internes du lycée");
  EXPECT_EQ(LibelleDuRegimeEleve(0), "");
  // The lists by property in label order, and whether one of them is used
  // this year (a: boarding and dinner, only last year; b: lunch, this year).
  R.Libelle.SetValeur("Au repas du soir");
  R.Genre = RepasDans(RepasSoir) | RepasDans(RepasMidi);
  const Cardinal e = Creer(T, R);
  EXPECT_EQ(TRegimeEleve::RegimesInternat(), std::vector<Cardinal>{a});
  EXPECT_EQ(TRegimeEleve::RegimesAvecRepasSoir(), (std::vector<Cardinal>{e, a}));
  EXPECT_EQ(TRegimeEleve::RegimesAvecRepasMidi(), (std::vector<Cardinal>{e, b}));
  EXPECT_FALSE(TRegimeEleve::ExisteEleveInterne());
  EXPECT_FALSE(TRegimeEleve::ExisteEleveAvecRepasSoir());
  EXPECT_TRUE(TRegimeEleve::ExisteEleveAvecRepasMidi());
  EXPECT_FALSE(TRegimeEleve::EstUtilise(0));
  Eleve(0, a);
  EXPECT_TRUE(TRegimeEleve::ExisteEleveInterne());
  EXPECT_TRUE(TRegimeEleve::ExisteEleveAvecRepasSoir());
}

TypeStatutEleve Statut(const char* Long) {
  TypeStatutEleve S;
  S.LibelleLong.SetValeur(Long);
  return S;
}

TEST_F(Reference, StatutsUtilisesEtCles) {
  auto* T = Ouvrir<TNetStatutEleve>();
  Eleves = Ouvrir<TNetEleve>();
  const Cardinal a = Creer(T, Statut("Scolaire"));
  const Cardinal b = Creer(T, Statut("Apprenti"));
  const Cardinal c = Creer(T, Statut("Stagiaire"));
  EXPECT_EQ(Creer(T, Statut("SCOLAIRE")), 0u);  // key 2 ignores case
  EXPECT_NE(Creer(T, Statut("Scolairé")), 0u);  // accents keep labels apart
  Eleve(0, 0, a, 0);                            // a only last year
  Eleve(0, 0, 0, b);
  EXPECT_TRUE(StatutEleveUtilise(a));
  EXPECT_TRUE(StatutEleveUtilise(b));
  EXPECT_FALSE(StatutEleveUtilise(c));
  EXPECT_FALSE(StatutEleveUtilise(0));
  EXPECT_FALSE(StatutEleveUtilise(999));
  EXPECT_EQ(NombreStatutsEleveUtilises(), 2);
  EXPECT_EQ(NombreStatutsEleveUtilisesDansListe({a, c}), 1);
  bool Trouve = true;
  EXPECT_EQ(PremierStatutEleveUtilise({c}, Trouve), 0u);
  EXPECT_FALSE(Trouve);
  EXPECT_EQ(PremierStatutEleveUtilise({c, b, a}, Trouve), b);
  EXPECT_TRUE(Trouve);
  XiAllerANumero(TNetStatutEleve::Courant(), c);
  EXPECT_FALSE(StatutEleveCourantNonSupprimable());
  XiAllerANumero(TNetStatutEleve::Courant(), a);
  EXPECT_TRUE(StatutEleveCourantNonSupprimable());
  EXPECT_EQ(XiNumeroCourant(TNetStatutEleve::Courant()), a);  // the usage walk keeps the cursor
  EXPECT_EQ(TStatutEleve::ChercherParLibelle(" scolaire"), a);
  EXPECT_EQ(LibelleLongStatutEleve(b), "Apprenti");
  EXPECT_EQ(LibelleLongStatutEleve(0), "");
}

TypePays UnPays(const char* Code, const char* Nom, const char* Nationalite) {
  TypePays P;
  P.Code.SetValeur(Code);
  P.Nom.SetValeur(Nom);
  P.Nationalite.SetValeur(Nationalite);
  return P;
}

TEST_F(Reference, FranceSeulementDansUneTableVide) {
  auto* T = Ouvrir<TNetPays>();
  T->CreerArticlesParDefaut();
  T->CreerArticlesParDefaut();
  EXPECT_EQ(Textes<TNetPays>(NomDuPays), (std::vector<std::string>{"100 France"}));
  const Cardinal France = TPays::ChercherParNom("FRANCE");
  EXPECT_TRUE(T->EstNumeroParDefaut(France));
  EXPECT_EQ(TPays::NumerosParDefaut(), std::vector<Cardinal>{France});
  EXPECT_EQ(NationalitePays(France), "Française");
  EXPECT_EQ(TPays::ChercherParNationalite("francaise"), France);
  EXPECT_EQ(NomPays(0), "");
  // Same code accepted; a nationality or a name again (case ignored) refused.
  EXPECT_NE(Creer(T, UnPays("100", "Réunion", "Réunionnaise")), 0u);
  EXPECT_EQ(Creer(T, UnPays("101", "Autre", "FRANÇAISE")), 0u);
  EXPECT_EQ(Creer(T, UnPays("101", "france", "Autre")), 0u);
}

TEST_F(Reference, PaysDUneTableNonVideEtUsages) {
  auto* T = Ouvrir<TNetPays>();
  Eleves = Ouvrir<TNetEleve>();
  const Cardinal de = Creer(T, UnPays("109", "Allemagne", "Allemande"));
  const Cardinal it = Creer(T, UnPays("127", "Italie", "Italienne"));
  T->CreerArticlesParDefaut();
  EXPECT_EQ(TNetPays::Nombre(), 2);
  EXPECT_TRUE(TPays::NumerosParDefaut().empty());
  Eleve(0, 0, 0, 0, de, it);
  struct TResponsables : IUsagesPaysResponsables {
    Cardinal Pays = 0;
    bool EstUtilise(Cardinal n) override { return n == Pays; }
  } Responsables;
  DefinirUsagesPaysResponsables(&Responsables);
  Byte Usages = 0xff;
  XiAllerANumero(TNetPays::Courant(), de);
  EXPECT_TRUE(PaysCourantUtilise(&Usages));
  EXPECT_EQ(Usages, 1u << UP_PaysEleve);
  XiAllerANumero(TNetPays::Courant(), it);
  Responsables.Pays = it;
  EXPECT_TRUE(PaysCourantUtilise(&Usages));
  EXPECT_EQ(Usages, (1u << UP_NationaliteEleve) | (1u << UP_PaysResponsable));
  const Cardinal es = Creer(T, UnPays("134", "Espagne", "Espagnole"));
  Responsables.Pays = es;
  XiAllerANumero(TNetPays::Courant(), es);
  EXPECT_TRUE(PaysCourantUtilise(&Usages));
  EXPECT_EQ(Usages, 1u << UP_PaysResponsable);
  DefinirUsagesPaysResponsables(nullptr);
  EXPECT_FALSE(PaysCourantUtilise(&Usages));
  EXPECT_EQ(Usages, 0);
}

TEST_F(Reference, DepartementsParNumero) {
  auto* T = Ouvrir<TNetDepartement>();
  TypeDepartement D;
  D.Numero.SetValeur("2A");
  D.Libelle.SetValeur("Corse-du-Sud");
  const Cardinal a = Creer(T, D);
  D.Numero.SetValeur("2a");
  EXPECT_EQ(Creer(T, D), 0u);
  EXPECT_EQ(TDepartement::ChercherParNumero("2a "), a);
  EXPECT_FALSE(TDepartement::Existe("2B"));
  D.Numero.SetValeur("2A");
  D.Libelle.SetValeur("Autre nom");
  TArticleDansBase Paire;
  ArticleDansBase(&D, &Base, Paire);
  Integer Numero = 0;
  EXPECT_FALSE(T->ChercherArticleEquivalent(&Paire, Numero));
  EXPECT_EQ(Numero, static_cast<Integer>(a));
  D.Numero.SetValeur("2B");
  EXPECT_FALSE(T->ChercherArticleEquivalent(&Paire, Numero));
  EXPECT_EQ(Numero, -1);
}

TEST_F(Reference, SituationsParLibelle) {
  auto* T = Ouvrir<TNetSituation>();
  TypeSituation S;
  S.LibelleLong.SetValeur("Retraité");
  const Cardinal a = Creer(T, S);
  S.LibelleLong.SetValeur("RETRAITÉ");
  EXPECT_EQ(Creer(T, S), 0u);  // key 2 ignores case
  EXPECT_EQ(TSituation::ChercherParLibelle("retraite"), a);
  EXPECT_EQ(TSituation::Libelle(a), "Retraité");
  EXPECT_EQ(TSituation::Libelle(99), "");
}

TypeTelephoneEleve Contact(Cardinal Eleve, Integer Ordre) {
  TypeTelephoneEleve T;
  T.NumeroEleve = Eleve;
  T.Ordre = Ordre;
  T.Nom.SetValeur("Contact " + std::to_string(Ordre));
  return T;
}

std::string VerifierTable(TNetXi* Table, TypeOptionsVerification Options) {
  TErreur* E = Table->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, Options));
  return E ? E->GetMessage() : std::string("(aucune)");
}

// A student's contacts by their number, whatever their creation order; one
// number per student; a contact whose student is lost reported and deleted.
TEST_F(Reference, TelephonesDUnEleve) {
  Eleves = Ouvrir<TNetEleve>();
  auto* T = Ouvrir<TNetTelephoneEleve>();
  const Cardinal a = Eleve(0, 0), b = Eleve(0, 0);
  const Cardinal a3 = Creer(T, Contact(a, 3));
  const Cardinal b1 = Creer(T, Contact(b, 1));
  const Cardinal a1 = Creer(T, Contact(a, 1));
  EXPECT_EQ(Creer(T, Contact(a, 3)), 0u);
  EXPECT_EQ(TTelephoneEleve::Telephones(a), (std::vector<Cardinal>{a1, a3}));
  EXPECT_EQ(TTelephoneEleve::Chercher(a, 3), a3);
  EXPECT_EQ(TTelephoneEleve::Chercher(a, 2), 0u);
  EXPECT_EQ(VerifierTable(T, OptionsDe(OV_AvecTrace)), "(aucune)");
  ASSERT_TRUE(XiSupprimerArticle(TNetEleve::Courant(), b));
  const std::string Rapport = VerifierTable(T, OptionsDe(OV_AvecCorrection));
  EXPECT_NE(Rapport.find("NumeroEleve incorrect"), std::string::npos) << Rapport;
  EXPECT_FALSE(TNetTelephoneEleve::Existe(b1));
  EXPECT_EQ(TNetTelephoneEleve::Nombre(), 2);
}

TypeProfession Profession(const char* Long, const char* Code) {
  TypeProfession P;
  P.LibelleLong.SetValeur(Long);
  P.LibelleCourt.SetValeur("X");
  P.CodeSconet.SetValeur(Code);
  return P;
}

TypeRelationProfessionSituation Paire(Cardinal P, Cardinal S) {
  TypeRelationProfessionSituation R;
  R.NumeroProfession = P;
  R.NumeroSituation = S;
  return R;
}

// Labels unique without case (short labels and codes may repeat); the
// pairs listed both ways in Numero order; a profession or situation named
// by a relation is not deleted until the compound deletion is set.
TEST_F(Reference, ProfessionsSituationsEtLeursRelations) {
  auto* P = Ouvrir<TNetProfession>();
  auto* S = Ouvrir<TNetSituation>();
  auto* R = Ouvrir<TNetRelationProfessionSituation>();
  const Cardinal cadre = Creer(P, Profession("Cadre", "30"));
  const Cardinal ouvrier = Creer(P, Profession("Ouvrier", "30"));
  EXPECT_EQ(Creer(P, Profession("CADRE", "31")), 0u);
  EXPECT_EQ(TProfession::ChercherParLibelleLong(" cadre"), cadre);
  EXPECT_EQ(TProfession::LibelleLong(ouvrier), "Ouvrier");
  TypeSituation Si;
  Si.LibelleLong.SetValeur("Chômeur");
  const Cardinal chomeur = Creer(S, Si);
  Si.LibelleLong.SetValeur("Actif");
  const Cardinal actif = Creer(S, Si);
  Si.LibelleLong.SetValeur("Retraité");
  const Cardinal retraite = Creer(S, Si);
  const Cardinal r1 = Creer(R, Paire(cadre, retraite));
  const Cardinal r2 = Creer(R, Paire(cadre, actif));
  const Cardinal r3 = Creer(R, Paire(ouvrier, actif));
  EXPECT_EQ(Creer(R, Paire(cadre, actif)), 0u);
  EXPECT_EQ(SituationsDeProfession(cadre), (std::vector<Cardinal>{actif, retraite}));
  EXPECT_EQ(ProfessionsDeSituation(actif), (std::vector<Cardinal>{cadre, ouvrier}));
  EXPECT_EQ(RelationsDeProfession(cadre), (std::vector<Cardinal>{r2, r1}));
  EXPECT_EQ(RelationsDeSituation(actif), (std::vector<Cardinal>{r2, r3}));
  EXPECT_TRUE(SituationsDeProfession(999).empty());
  EXPECT_EQ(TRelationProfessionSituation::Chercher(ouvrier, actif), r3);
  EXPECT_FALSE(RelationProfessionSituationExiste(ouvrier, retraite));
  EXPECT_TRUE(ChercherRelationProfessionSituation(retraite, cadre));
  EXPECT_EQ(XiNumeroCourant(TNetRelationProfessionSituation::Courant()), r1);

  EXPECT_FALSE(SupprimerProfession(*P, cadre));
  EXPECT_FALSE(SupprimerSituation(*S, actif));
  EXPECT_TRUE(TNetProfession::Existe(cadre));
  EXPECT_TRUE(SupprimerSituation(*S, chomeur));
  EXPECT_FALSE(TNetSituation::Existe(chomeur));
  EXPECT_FALSE(SupprimerSituation(*S, chomeur));
  // The business services' compound deletion, once set, decides.
  std::vector<Cardinal> Demandes;
  DefinirSuppressionsComposees([&](Cardinal n) { return Demandes.push_back(n), true; },
                               [&](Cardinal n) { return Demandes.push_back(n), true; });
  EXPECT_TRUE(SuppressionsComposeesDefinies());
  EXPECT_TRUE(SupprimerProfession(*P, cadre));
  EXPECT_EQ(Demandes, std::vector<Cardinal>{cadre});
  DefinirSuppressionsComposees(nullptr, nullptr);
}

// Teacher-side civilities and countries: matched by their text, never
// created; the pair recorded in the translator.
TEST_F(Reference, ImportParLibelleSansCreation) {
  auto* C = Ouvrir<TNetCivilite>();
  auto* P = Ouvrir<TNetPays>();
  const Cardinal mme = Creer(C, Civ("Mme"));
  const Cardinal fr = Creer(P, UnPays("100", "France", "Française"));
  struct TCas {
    TNetXiGrd* Table;
    const char* Nom;
    const void* Article;
    Cardinal Attendu;
  };
  TypeCivilite c1 = Civ(" MME"), c2 = Civ("Madame");
  TypePays p1 = UnPays("", "FRANCE", ""), p2 = UnPays("", "Belgique", "");
  c1.Ident = c2.Ident = p1.Ident = p2.Ident = 40;
  for (const TCas& Cas : {TCas{C, "CIVILITE", &c1, mme}, TCas{C, "CIVILITE", &c2, 0u}, TCas{P, "PAYS", &p1, fr},
                          TCas{P, "PAYS", &p2, 0u}}) {
    Possede<TTranslateurCle> Traducteur(grd::Creer<TTranslateurCle>());
    Cardinal Numero = 0;
    IPtr<IResultat> R;
    Cas.Table->ImporterArticle(Numero, R, Traducteur.get(), Cas.Article);
    EXPECT_FALSE(R);
    EXPECT_EQ(Numero, Cas.Attendu) << Cas.Nom << " " << Cas.Attendu;
    Cardinal Traduit = 0;
    EXPECT_EQ(Traducteur->Traduire(Cas.Nom, 40, Traduit), Cas.Attendu != 0);
    EXPECT_EQ(Traduit, Cas.Attendu);
  }
  EXPECT_EQ(TNetCivilite::Nombre(), 1);
  EXPECT_EQ(TNetPays::Nombre(), 1);
}

}  // namespace references_essai
}  // namespace
}  // namespace grd
