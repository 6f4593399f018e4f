// The small nomenclature tables: their stored records in every layout (read
// from the bytes of tools/fixtures/nomenclatures.py), their keys, texts,
// matchings, checkers and purges, the base journal's texts and the
// translation of the old generic lists.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DossierSource.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PorteurArticle.h"
#include "engine/TraductionIdents.h"
#include "framework/MetaInfo.h"
#include "tables/structure/Discipline.h"
#include "tables/structure/Enumeration.h"
#include "tables/structure/Etablissement.h"
#include "tables/structure/InformationBase.h"
#include "tables/structure/Lieu.h"
#include "tables/structure/MotifDeSortie.h"
#include "tables/structure/Nomenclatures.h"
#include "tables/structure/Provenance.h"

namespace grd {
namespace {
namespace nomenclatures_essai {

using essai_trans::TBaseEssaiTrans;

TypeVersion V(Cardinal a, Cardinal b, Cardinal c, Cardinal d = 0) { return essai_trans::VersionEssai(a, b, c, d); }

// The records of the generator, by name.
const std::map<std::string, std::vector<Byte>>& Fixtures() {
  static const std::map<std::string, std::vector<Byte>> F = [] {
    std::map<std::string, std::vector<Byte>> M;
    std::ifstream Fichier(aide_tests::DossierSource() + "/tests/tables/structure/fixtures/nomenclatures.txt");
    for (std::string Ligne; std::getline(Fichier, Ligne);) {
      std::istringstream L(Ligne);
      std::string Nom, Hexa;
      std::size_t Taille = 0;
      L >> Nom >> Taille >> Hexa;
      std::vector<Byte> Octets;
      for (std::size_t i = 0; i + 1 < Hexa.size(); i += 2)
        Octets.push_back(static_cast<Byte>(std::stoi(Hexa.substr(i, 2), nullptr, 16)));
      EXPECT_EQ(Octets.size(), Taille) << Nom;
      M[Nom] = Octets;
    }
    return M;
  }();
  return F;
}

// A table of the frame opened in a base of that version, its store made.
template <class TTable>
struct TTableOuverte {
  TTableOuverte(TBaseEssaiTrans& Base, const TypeVersion& Version) : Table(TTable::Ouvrir(&Base, Version, "base.grd")) {
    Table->CreerXi();
  }
  ~TTableOuverte() { Table->LibererXi(); }
  Possede<TTable> Table;
};

// Reads a fixture through the reader of a base of that version; the
// reader's stored size must be the fixture's.
template <class TTable>
typename TTable::Type LireFixture(const std::string& Nom, const TypeVersion& Version, TClass ClasseAttendue) {
  TBaseEssaiTrans Base;
  Base.Version = Version;
  TTableOuverte<TTable> T(Base, Version);
  EXPECT_EQ(T.Table->ClassType(), ClasseAttendue) << Nom;
  const std::vector<Byte>& S = Fixtures().at(Nom);
  EXPECT_EQ(T.Table->TailleArticleStocke(), static_cast<Integer>(S.size())) << Nom;
  typename TTable::Type R;
  EXPECT_FALSE(T.Table->ConvertirArticleLu(S.data(), &R, GM_Creation)) << Nom;
  // The current layout is written back to the same bytes.
  if (ClasseAttendue == TTable::ClasseStatique()) {
    std::vector<Byte> E(S.size(), 0);
    EXPECT_FALSE(T.Table->ConvertirArticleAEcrire(&R, E.data(), 0, 1));
    EXPECT_EQ(E, S) << Nom;
  }
  return R;
}

TEST(Nomenclatures, EtablissementsDansChaqueDisposition) {
  for (const auto& [Nom, Version, Classe] :
       {std::tuple{"ETA_11", V(11, 0, 0), TNetEtablissement::ClasseStatique()},
        std::tuple{"ETA_avant11", V(10, 9, 9, 9), TNetEtablissementAvant11_0_0::ClasseStatique()}}) {
    const TypeEtablissement E = LireFixture<TNetEtablissement>(Nom, Version, Classe);
    EXPECT_EQ(E.Ident, 7u);
    EXPECT_EQ(E.Code.GetValeur(), "0290013F");
    EXPECT_EQ(E.Sigle.GetValeur(), "LYC");
    EXPECT_EQ(E.Nom.GetValeur(), "Lycée Hugo");
    EXPECT_EQ(E.Lieu.GetValeur(), "Brest");
  }
}

TEST(Nomenclatures, LieuxDansChaqueDisposition) {
  for (const auto& [Nom, Version, Classe, Insee] :
       {std::tuple{"LIE_11", V(11, 0, 1), TNetLieu::ClasseStatique(), "29232"},
        std::tuple{"LIE_avant11", V(10, 0, 0, 3), TNetLieuAvant11_0_0::ClasseStatique(), "29232"},
        std::tuple{"LIE_avant10", V(9, 0, 0), TNetLieuAvant10_0_0::ClasseStatique(), ""}}) {
    const TypeLieu L = LireFixture<TNetLieu>(Nom, Version, Classe);
    EXPECT_EQ(L.Ident, 5u) << Nom;
    EXPECT_EQ(L.Libelle.GetValeur(), "Quimper") << Nom;
    EXPECT_EQ(L.CodeCommuneInsee.GetValeur(), Insee) << Nom;
    EXPECT_EQ(L.NumeroDepartement, 0u);
  }
}

TEST(Nomenclatures, DisciplinesMotifsProvenancesJournalEnumerations) {
  for (const auto& [Nom, Version, Classe] :
       {std::tuple{"DSP_11", V(11, 0, 0), TNetDiscipline::ClasseStatique()},
        std::tuple{"DSP_avant11", V(10, 0, 0), TNetDisciplineAvant11_0_0::ClasseStatique()}}) {
    const TypeDiscipline D = LireFixture<TNetDiscipline>(Nom, Version, Classe);
    EXPECT_EQ(D.Ident, 3u);
    EXPECT_EQ(D.Code.GetValeur(), "L1300");
    EXPECT_EQ(D.Libelle.GetValeur(), "MATHÉMATIQUES");
  }
  for (const auto& [Nom, Version, Classe] :
       {std::tuple{"MSE_11", V(11, 0, 0), TNetMotifDeSortie::ClasseStatique()},
        std::tuple{"MSE_avant11", V(10, 0, 0), TNetMotifDeSortieAvant11_0_0::ClasseStatique()}}) {
    const TypeMotifDeSortie M = LireFixture<TNetMotifDeSortie>(Nom, Version, Classe);
    EXPECT_EQ(M.LibelleLong.GetValeur(), "Déménagement");
    EXPECT_EQ(M.LibelleCourt.GetValeur(), "DEM");
    EXPECT_EQ(M.CodeSconet.GetValeur(), "12");
  }
  for (const auto& [Nom, Version, Classe] :
       {std::tuple{"PRV_11", V(11, 0, 0), TNetProvenance::ClasseStatique()},
        std::tuple{"PRV_avant11", V(9, 0, 0), TNetProvenanceAvant11_0_0::ClasseStatique()}}) {
    const TypeProvenance P = LireFixture<TNetProvenance>(Nom, Version, Classe);
    EXPECT_EQ(P.Ident, 4u);
    EXPECT_EQ(P.LibelleLong.GetValeur(), "Collège privé");
    EXPECT_EQ(P.CodeSconet.GetValeur(), "B");
  }
  for (const auto& [Nom, Version, Classe] :
       {std::tuple{"IBA_11", V(11, 0, 0), TNetInformationBase::ClasseStatique()},
        std::tuple{"IBA_avant11", V(10, 0, 0), TNetInformationBaseAvant11_0_0::ClasseStatique()}}) {
    const TypeInformationBase I = LireFixture<TNetInformationBase>(Nom, Version, Classe);
    EXPECT_EQ(I.ProvenanceInfo, DepuisSconet);
    EXPECT_EQ(I.Code.GetValeur(), "-1:2");
    EXPECT_EQ(I.Date, 45000.5);
  }
  const TypeInformationBase Long = LireFixture<TNetInformationBase>(
      "IBA_avant11_long", V(10, 0, 0), TNetInformationBaseAvant11_0_0::ClasseStatique());
  EXPECT_EQ(Long.ProvenanceInfo, DepuisAncienFormat);
  EXPECT_EQ(Long.Code.GetValeur(), "Format ancie");
  EXPECT_EQ(Long.Date, 38000.25);
  const TypeEnumeration E =
      LireFixture<TNetEnumerationAvant11_0_0>("ENU", V(9, 5, 0), TNetEnumerationAvant11_0_0::ClasseStatique());
  EXPECT_EQ(E.Ident, 9u);
  EXPECT_EQ(E.Libelle.GetValeur(), "Agriculteur exploitant");
  EXPECT_EQ(E.Genre, EnumerationProfession);
  // Bases of version 10 and later have no generic list table.
  EXPECT_EQ(TNetEnumerationAvant11_0_0::ClasseLectureEnumeration(V(10, 0, 0, 0)), nullptr);
  EXPECT_NE(TNetEnumerationAvant11_0_0::ClasseLectureEnumeration(V(9, 99, 99, 99)), nullptr);
}

TEST(Nomenclatures, ToutesLesDispositionsSontSaines) {
  InitialiserModuleNomenclatures();
  for (const char* Nom : {"TNetEtablissementAvant11_0_0", "TNetLieuAvant10_0_0", "TNetRelationAgentDiscipline",
                          "TNetInformationBaseAvant11_0_0", "TNetEnumerationAvant11_0_0"}) {
    IPtr<IMetaInfo> M;
    TSingletonMetaInfo::MetaInfoNom(Nom, M);
    EXPECT_TRUE(M) << Nom;
  }
  for (const TDeclarationTable* D :
       {&TNetEtablissement::Declaration(), &TNetLieu::Declaration(), &TNetDiscipline::Declaration(),
        &TNetRelationAgentDiscipline::Declaration(), &TNetMotifDeSortie::Declaration(),
        &TNetProvenance::Declaration(), &TNetInformationBase::Declaration(),
        &TNetEnumerationAvant11_0_0::Declaration()}) {
    const auto Fautes = D->Controler();
    EXPECT_TRUE(Fautes.empty()) << D->Nom << ": " << (Fautes.empty() ? "" : Fautes.front());
  }
  EXPECT_EQ(TNetRelationAgentDiscipline::Declaration().Courante().TailleStockee(), 12);
  EXPECT_EQ(TNetRelationAgentDiscipline::Declaration().Dispositions.back().TailleStockee(), 12);
}

// ---- Behaviour, on tables of a current base

class Nomenclature : public ::testing::Test {
 protected:
  Nomenclature() {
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
  ~Nomenclature() override {
    for (auto& T : Tables) T->LibererXi();
  }
  template <class TTable>
  static Cardinal Creer(TTable* T, typename TTable::Type A) {
    Cardinal n = 0;
    T->CreerArticle(&A, n);
    return n;
  }

  TBaseEssaiTrans Base;
  std::vector<Possede<TNetXi>> Tables;
  essai_trans::TAccesTablesEssai Acces{Base};
};

TypeEtablissement Etab(const char* Code, const char* Sigle, const char* Nom, const char* Lieu) {
  TypeEtablissement E;
  E.Code.SetValeur(Code);
  E.Sigle.SetValeur(Sigle);
  E.Nom.SetValeur(Nom);
  E.Lieu.SetValeur(Lieu);
  return E;
}

TEST_F(Nomenclature, EtablissementsClesLibellesEtImport) {
  auto* T = Ouvrir<TNetEtablissement>();
  const Cardinal a = Creer(T, Etab("0290013F", "LYC", "Lycée Victor Hugo", "Brest"));
  const Cardinal b = Creer(T, Etab("0290013F", "CLG", "Jean Moulin", "Brest"));
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);  // a code shared: key 2 is not unique
  EXPECT_EQ(Creer(T, Etab("X", "lyc", "LYCÉE victor hugo", "brest")), 0u);  // key 3 without case
  EXPECT_TRUE(TEtablissement::ChercherParCode("0290013F"));
  EXPECT_FALSE(TEtablissement::ChercherParCode("9999"));
  const Cardinal c = Creer(T, Etab("", "", "Sans sigle", ""));
  EXPECT_EQ(TEtablissement::Libelle(a), "LYC Lycée Victor Hugo - Brest");
  EXPECT_EQ(TEtablissement::Libelle(c), "Sans sigle");
  XiAllerANumero(TNetEtablissement::Courant(), c);
  EXPECT_EQ(TEtablissement::LibelleCourant(true, true), "Sans sigle");
  XiAllerANumero(TNetEtablissement::Courant(), a);
  EXPECT_EQ(TEtablissement::LibelleCourant(true, true), "0290013F - LYC Lycée Victor Hugo - Brest");
  EXPECT_EQ(TEtablissement::Libelle(999), "");
  // Teacher-side import: trailing blank, case and accents ignored; inner
  // blanks count; nothing created.
  for (const auto& [Nom, Attendu] : {std::pair{"LYCEE VICTOR HUGO ", a}, std::pair{"Lycée  Victor Hugo", 0u}}) {
    TypeEtablissement S = Etab("", "lyc", Nom, "BREST");
    S.Ident = 77;
    Possede<TTranslateurCle> Traducteur(grd::Creer<TTranslateurCle>());
    Cardinal Numero = 0;
    IPtr<IResultat> R;
    T->ImporterArticle(Numero, R, Traducteur.get(), &S);
    EXPECT_FALSE(R);
    Cardinal Traduit = 0;
    Traducteur->Traduire("ETABLISSEMENT", 77, Traduit);
    EXPECT_EQ(Traduit, Attendu) << Nom;
  }
  EXPECT_EQ(TNetEtablissement::Nombre(), 3);
}

// The purge runs only on a converted base, and by default deletes nothing
// (every establishment counts as used until the students answer).
TEST_F(Nomenclature, PurgeDesEtablissementsInutilises) {
  auto* T = Ouvrir<TNetEtablissement>();
  const Cardinal a = Creer(T, Etab("1", "", "Un", ""));
  const Cardinal b = Creer(T, Etab("2", "", "Deux", ""));
  EXPECT_EQ(TEtablissement::PurgerApresConversion(&Base), 0);
  struct TUtilisateurs : IUtilisateursEtablissement {
    Cardinal Utilise = 0;
    bool EstUtilise(Cardinal n) override { return n == Utilise; }
    bool EstEtablissementDEleve(Cardinal n) override { return n == Utilise || n == 0; }
  } U;
  U.Utilise = a;
  DefinirUtilisateursEtablissement(&U);
  EXPECT_EQ(TEtablissement::PurgerApresConversion(&Base), 0);  // not converting
  EXPECT_EQ(TEtablissement::NombreEtablissementsDEleves(), 2);  // a, and "none"
  EXPECT_FALSE(TEtablissement::EstEtablissementDEleve(999));
  Base.AjouterEtat(ebEnConversion);
  EXPECT_EQ(TEtablissement::PurgerApresConversion(&Base), 1);
  DefinirUtilisateursEtablissement(nullptr);
  EXPECT_TRUE(TNetEtablissement::Existe(a));
  EXPECT_FALSE(TNetEtablissement::Existe(b));
}

TEST_F(Nomenclature, LieuxClesRecherchesEtVerificateurs) {
  auto* T = Ouvrir<TNetLieu>();
  TypeLieu L;
  L.Libelle.SetValeur("Saint-Étienne");
  L.NumeroDepartement = 42;  // no DEPARTEMENT table in this base: unchecked
  const Cardinal a = Creer(T, L);
  ASSERT_NE(a, 0u);
  L.NumeroDepartement = 7;
  EXPECT_EQ(Creer(T, L), 0u);  // key 2 unique on the label alone
  L.Libelle.SetValeur("Annonay");
  const Cardinal b = Creer(T, L);
  EXPECT_TRUE(TLieu::ChercherParLibelle("Annonay"));
  EXPECT_EQ(TLieu::NumeroDeLibelle("saint-etienne "), a);
  EXPECT_FALSE(TLieu::ExisteLibelle("Lyon"));
  TListeCardinal Liste;
  TLieu::LieuxDuDepartement(7, Liste);
  ASSERT_EQ(Liste.Count, 1);
  EXPECT_EQ(Liste.GetItem(0), b);
  struct TVoisins : IVoisinsLieu {
    std::string CodeDepartement(Cardinal n) override { return n == 42 ? "042" : "007"; }
    std::string LibelleDepartement(Cardinal) override { return "Loire"; }
    std::string LibellePays(Cardinal) override { return "France"; }
    bool EstUtilise(Cardinal) override { return false; }
  } Voisins;
  DefinirVoisinsLieu(&Voisins);
  EXPECT_EQ(TLieu::Libelle(a), "Saint-Étienne (042)");
  TypeLieu SansDepartement;
  SansDepartement.Libelle.SetValeur("Seul");
  const Cardinal c = Creer(T, SansDepartement);
  EXPECT_EQ(TLieu::Libelle(c), "Seul");
  EXPECT_EQ(TLieu::NomPays(SansDepartement), "");
  DefinirVoisinsLieu(nullptr);
}

// The departments are not built yet: a test-only declaration.
struct TypeDepartementEssai {
  Cardinal Ident = 0;
  TypeChaineCourte<10> Code;
};
class TNetDepartementEssai;
using TBaseDepartementEssai = TNetTableEntite<TNetDepartementEssai, TypeDepartementEssai>;
class TNetDepartementEssai : public TBaseDepartementEssai {
  GRD_CLASSE_EN_LIGNE(TNetDepartementEssai, TBaseDepartementEssai)
 public:
  using TBaseDepartementEssai::TBaseDepartementEssai;
  static const TDeclarationTable& Declaration() {
    static const TDeclarationTable D = [] {
      using T = TypeDepartementEssai;
      TDeclarationTable D("DEPARTEMENT", ".DEP", sizeof(T));
      D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Code));
      D.Cle(true).Par(GRD_CHAMP(T, Code), ComparerChainesCourtes);
      return D;
    }();
    InscrireDeclaration(&D);
    return D;
  }
};

std::string Verifier(TNetXi* Table, TypeOptionsVerification Options) {
  TErreur* E = Table->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, Options));
  return E ? E->GetMessage() : std::string("(aucune)");
}

// A department gone: the checker reports it, then clears the reference and
// keeps the town.
TEST_F(Nomenclature, DepartementPerduEffaceSurLeLieu) {
  auto* T = Ouvrir<TNetLieu>();
  auto* D = Ouvrir<TNetDepartementEssai>();
  TypeDepartementEssai Dep;
  Dep.Code.SetValeur("29");
  const Cardinal Finistere = Creer(D, Dep);
  TypeLieu L;
  L.Libelle.SetValeur("Brest");
  L.NumeroDepartement = Finistere;
  const Cardinal Brest = Creer(T, L);
  EXPECT_EQ(Verifier(T, OptionsDe(OV_AvecTrace)), "(aucune)");
  ASSERT_TRUE(XiSupprimerArticle(TNetDepartementEssai::Courant(), Finistere));
  EXPECT_EQ(Verifier(T, OptionsDe(OV_AvecCorrection)),
            "NumeroDepartement incorrect (Table TNetLieu ArticleNumero 1)\r\n"
            "Modification article effectuée (Table TNetLieu ArticleNumero 1)");
  ASSERT_TRUE(TNetLieu::Lire(Brest, L));
  EXPECT_EQ(L.NumeroDepartement, 0u);
  EXPECT_EQ(L.Libelle.GetValeur(), "Brest");
}

// A partial fill: a department kept is translated to its Ident here; one
// not kept reads as no department, without error.
TEST_F(Nomenclature, LieuLuPendantUnRemplissagePartiel) {
  auto* T = Ouvrir<TNetLieu>();
  auto* D = Ouvrir<TNetDepartementEssai>();
  TypeDepartementEssai Dep;
  Dep.Code.SetValeur("29");
  const Cardinal Finistere = Creer(D, Dep);
  ASSERT_TRUE(TNetDepartementEssai::Lire(Finistere, Dep));
  std::vector<Byte> S = Fixtures().at("LIE_11");
  const Cardinal Ancien = 50;
  std::memcpy(S.data() + 4, &Ancien, 4);
  CreerTraductionIdents();
  AjouterTraductionIdent("DEPARTEMENT", Ancien, Dep.Ident);
  TypeLieu L;
  EXPECT_FALSE(T->ConvertirArticleLu(S.data(), &L, GM_Creation));
  EXPECT_EQ(L.NumeroDepartement, Finistere);
  const Cardinal NonGarde = 51;
  std::memcpy(S.data() + 4, &NonGarde, 4);
  EXPECT_FALSE(T->ConvertirArticleLu(S.data(), &L, GM_Creation));
  EXPECT_EQ(L.NumeroDepartement, 0u);
  LibererTraductionIdents();
  // Outside a partial fill an unknown department is a conversion error.
  EXPECT_TRUE(T->ConvertirArticleLu(S.data(), &L, GM_Creation));
  EXPECT_EQ(L.NumeroDepartement, 0u);
}

TypeDiscipline Disc(const char* Code, const char* Libelle) {
  TypeDiscipline D;
  D.Code.SetValeur(Code);
  D.Libelle.SetValeur(Libelle);
  return D;
}

TEST_F(Nomenclature, DisciplinesEtRelations) {
  auto* D = Ouvrir<TNetDiscipline>();
  auto* R = Ouvrir<TNetRelationAgentDiscipline>();
  EXPECT_EQ(D->GetVersion().Numeros[0], 9u);
  EXPECT_EQ(R->GetVersion().Numeros[0], 9u);
  const Cardinal maths = Creer(D, Disc("L1300", "MATHS"));
  const Cardinal lettres = Creer(D, Disc("L0202", "LETTRES"));
  EXPECT_EQ(Creer(D, Disc("L1300", "AUTRE")), 0u);  // key 3
  const Cardinal vide = Creer(D, Disc("L9999", ""));
  EXPECT_NE(Creer(D, Disc("L1301", "MATHS")), 0u);  // same label, other code
  EXPECT_EQ(TDiscipline::Libelle(vide), "L9999");
  EXPECT_EQ(TDiscipline::CodeEtLibelle(maths, " - "), "L1300 - MATHS");
  EXPECT_EQ(TDiscipline::CodeEtLibelle(vide, " - "), "L9999");
  TypeDiscipline Lu;
  ASSERT_TRUE(TNetDiscipline::Lire(maths, Lu));
  EXPECT_EQ(TDiscipline::IdentDeCode("L1300"), Lu.Ident);
  EXPECT_EQ(TDiscipline::NumeroDIdent(Lu.Ident), maths);
  // The equivalent: byte for byte, so case counts.
  for (const auto& [Code, Libelle, Attendu] :
       {std::tuple{"L1300", "MATHS", Integer(maths)}, std::tuple{"l1300", "MATHS", Integer(-1)}}) {
    TypeDiscipline A = Disc(Code, Libelle);
    TArticleDansBase P;
    ArticleDansBase(&A, &Base, P);
    Integer Numero = 0;
    EXPECT_FALSE(D->ChercherArticleEquivalent(&P, Numero));
    EXPECT_EQ(Numero, Attendu) << Code;
  }
  // Relations: an agent with the same discipline twice is refused.
  TypeRelationAgentDiscipline Rel;
  Rel.NumeroAgent = 4;
  Rel.NumeroDiscipline = maths;
  ASSERT_NE(Creer(R, Rel), 0u);
  EXPECT_EQ(Creer(R, Rel), 0u);
  Rel.NumeroDiscipline = lettres;
  ASSERT_NE(Creer(R, Rel), 0u);
  Rel.NumeroAgent = 5;
  ASSERT_NE(Creer(R, Rel), 0u);
  // Key 2 order: the discipline numbers.
  EXPECT_EQ(TRelationAgentDiscipline::LibelleDisciplinesAgent(4), "MATHS, LETTRES");
  EXPECT_TRUE(TRelationAgentDiscipline::Existe(4, lettres));
  EXPECT_FALSE(TRelationAgentDiscipline::Existe(5, maths));
  TListeCardinal Liste;
  TRelationAgentDiscipline::RelationsDeLaDiscipline(lettres, Liste);
  EXPECT_EQ(Liste.Count, 2);
  // Disciplines no teacher has are deleted, also one only relations use.
  struct TVoisins : IVoisinsDiscipline {
    Cardinal Enseignee = 0;
    std::string TexteAgent(Cardinal n) override { return "Agent " + std::to_string(n); }
    bool EstUtilisee(Cardinal n) override { return n == Enseignee; }
  } Voisins;
  Voisins.Enseignee = maths;
  DefinirVoisinsDiscipline(&Voisins);
  const TFournisseurBases Ancien = FournisseurBases();
  DefinirFournisseurBases([this](Integer) -> IPortBase* { return &Base; });
  EXPECT_EQ(TRelationAgentDiscipline::Description(Rel),
            "Ident = 0;Agent = Agent 5;Discipline = LETTRES;");
  EXPECT_EQ(TDiscipline::SupprimerInutilisees(), 3);
  DefinirVoisinsDiscipline(nullptr);
  DefinirFournisseurBases(Ancien);
  EXPECT_TRUE(TDiscipline::Existe(maths));
  EXPECT_FALSE(TDiscipline::Existe(lettres));
}

// A relation whose discipline is gone is reported with its description
// and deleted.
TEST_F(Nomenclature, RelationSansDisciplineSupprimee) {
  auto* D = Ouvrir<TNetDiscipline>();
  auto* R = Ouvrir<TNetRelationAgentDiscipline>();
  const Cardinal maths = Creer(D, Disc("L1300", "MATHS"));
  TypeRelationAgentDiscipline Rel;
  Rel.NumeroAgent = 0;  // no AGENT table in this base: unchecked
  Rel.NumeroDiscipline = maths;
  const Cardinal r = Creer(R, Rel);
  ASSERT_NE(r, 0u);
  ASSERT_TRUE(XiSupprimerArticle(TNetDiscipline::Courant(), maths));
  EXPECT_EQ(Verifier(R, OptionsDe(OV_AvecCorrection)),
            "Vérification RelationAgentDiscipline : Perte référence Discipline Ident = 1;Agent = ;Discipline = ; "
            "(Table TNetRelationAgentDiscipline ArticleNumero 1)\r\n"
            "Suppression article effectuée (Table TNetRelationAgentDiscipline ArticleNumero 1)");
  EXPECT_FALSE(TNetRelationAgentDiscipline::Existe(r));
}

// The agents are not built yet: a test-only declaration.
struct TypeAgentEssai {
  Cardinal Ident = 0;
  TypeChaineCourte<20> Nom;
};
class TNetAgentEssai;
using TBaseAgentEssai = TNetTableEntite<TNetAgentEssai, TypeAgentEssai>;
class TNetAgentEssai : public TBaseAgentEssai {
  GRD_CLASSE_EN_LIGNE(TNetAgentEssai, TBaseAgentEssai)
 public:
  using TBaseAgentEssai::TBaseAgentEssai;
  static const TDeclarationTable& Declaration() {
    static const TDeclarationTable D = [] {
      using T = TypeAgentEssai;
      TDeclarationTable D("AGENT", ".AGT", sizeof(T));
      D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Nom));
      D.Cle(true).Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes);
      return D;
    }();
    InscrireDeclaration(&D);
    return D;
  }
};

// Both references of a relation are mandatory: 0 or an unknown Ident is a
// conversion error; older bases are read by their own reader.
TEST_F(Nomenclature, RelationLueAvecReferencesObligatoires) {
  auto* D = Ouvrir<TNetDiscipline>();
  auto* R = Ouvrir<TNetRelationAgentDiscipline>();
  auto* A = Ouvrir<TNetAgentEssai>();
  EXPECT_EQ(TNetRelationAgentDiscipline::ClasseLectureDe(V(10, 5, 0)),
            TNetRelationAgentDisciplineAvant11_0_0::ClasseStatique());
  const Cardinal maths = Creer(D, Disc("L1300", "MATHS"));
  TypeAgentEssai Agent;
  Agent.Nom.SetValeur("Durand");
  const Cardinal durand = Creer(A, Agent);
  TypeDiscipline Dl;
  TypeAgentEssai Al;
  ASSERT_TRUE(TNetDiscipline::Lire(maths, Dl));
  ASSERT_TRUE(TNetAgentEssai::Lire(durand, Al));
  struct Cas {
    Cardinal IdentAgent, IdentDiscipline;
    std::size_t Erreurs;
  };
  for (const Cas& c : {Cas{Al.Ident, Dl.Ident, 0}, Cas{0, Dl.Ident, 1}, Cas{Al.Ident, 99, 1}, Cas{0, 0, 2}}) {
    Byte S[12] = {};
    const Cardinal Valeurs[3] = {6, c.IdentAgent, c.IdentDiscipline};
    std::memcpy(S, Valeurs, sizeof S);
    TypeRelationAgentDiscipline Lu;
    IPtr<IResultat> Erreur = R->ConvertirArticleLu(S, &Lu, GM_Creation);
    EXPECT_EQ(Erreur ? Erreur->GetTousLesResultats().size() : 0u, c.Erreurs) << c.IdentAgent << " " << c.IdentDiscipline;
    if (!c.Erreurs) {
      EXPECT_EQ(Lu.NumeroAgent, durand);
      EXPECT_EQ(Lu.NumeroDiscipline, maths);
    }
  }
}

TEST_F(Nomenclature, MotifsEtProvenances) {
  auto* M = Ouvrir<TNetMotifDeSortie>();
  auto* P = Ouvrir<TNetProvenance>();
  EXPECT_EQ(M->GetVersion().Numeros[0], 10u);
  EXPECT_EQ(P->GetVersion().Numeros[0], 10u);
  TypeMotifDeSortie A;
  A.LibelleLong.SetValeur("Déménagement");
  const Cardinal a = Creer(M, A);
  ASSERT_NE(a, 0u);
  A.LibelleLong.SetValeur("DÉMÉNAGEMENT");
  EXPECT_EQ(Creer(M, A), 0u);  // key 2 without case
  EXPECT_EQ(TMotifDeSortie::ChercherParLibelle("demenagement "), a);
  EXPECT_EQ(TMotifDeSortie::ChercherParLibelle("Décès"), 0u);
  EXPECT_EQ(TMotifDeSortie::Libelle(a), "Déménagement");
  EXPECT_FALSE(TMotifDeSortie::EstUtilise());
  TypeProvenance B;
  B.LibelleLong.SetValeur("Collège");
  B.CodeSconet.SetValeur("AB");
  EXPECT_EQ(B.CodeSconet.GetValeur(), "A");  // cut to one character
  const Cardinal b = Creer(P, B);
  TypeProvenance Lu;
  ASSERT_TRUE(TProvenance::Lire(b, Lu));
  EXPECT_TRUE(TProvenance::AllerAIdent(Lu.Ident));
  EXPECT_EQ(TProvenance::LibelleCourant(), "Collège");
}

TEST(JournalDeBase, TextesDesInformations) {
  const auto Cle = [](std::string_view C) { return "<" + std::string(C) + ">"; };
  struct Cas {
    TypeGenreProvenance Provenance;
    const char* Code;
    std::string Attendu;
  };
  for (const Cas& c : {Cas{DepuisGradalis, "-1:4", " Echec de l'opération :<EcnAffInformationBaseImportMoyennes>"},
                       Cas{DepuisGradalis, "66", "<EcnAffInformationBaseImportMaquette>"},
                       Cas{DepuisSconet, "abc", "Information non disponible"},
                       Cas{DepuisSconet, "", "Information non disponible"},
                       Cas{DepuisSconet, "3", " "},
                       Cas{DepuisGEP, " 6 ", "<EcnAffInformationBaserofGEP>"},
                       Cas{DepuisStsWeb, "-1:-1:1", " Echec de l'opération :<EcnAffInformationBaseStsWebMAJ>"},
                       Cas{DepuisAncienFormat, "Format 7", "Conversion de la base Format 7"}}) {
    TypeInformationBase I;
    InitialiserInformationBase(I);
    I.ProvenanceInfo = c.Provenance;
    I.Code.SetValeur(c.Code);
    EXPECT_EQ(TexteInformation(I, Cle), c.Attendu) << c.Code;
  }
  EXPECT_EQ(TexteDateInformation(0), "");
  EXPECT_EQ(TexteDateInformation(36526.5), "01/01/2000 12:00");
}

// Key 2 orders the journal by date: its first article is the oldest.
TEST_F(Nomenclature, JournalChronologique) {
  auto* J = Ouvrir<TNetInformationBase>();
  for (double d : {45000.0, 40000.0, 42000.0}) {
    TypeInformationBase I;
    I.Date = d;
    I.Code.SetValeur("1");
    Creer(J, I);
  }
  XiPremier(TNetInformationBase::Courant(), 2);
  EXPECT_EQ(TNetInformationBase::Courant()->Date, 40000.0);
  EXPECT_EQ(TexteDateCourante(), FormaterDateHeure("dd/mm/yyyy hh:nn", 40000.0));
}

// An old identifier becomes an article of the new tables, created once; a
// refused or raising creation caches nothing.
TEST(EnumerationsAnciennes, TraductionAvecCache) {
  TBaseEssaiTrans Base;
  Base.Version = V(9, 0, 0);
  DefinirIndexBaseCourante(0);
  TTableOuverte<TNetEnumerationAvant11_0_0> T(Base, Base.Version);
  const auto Creer = [&](Cardinal Ident, const char* Libelle, Byte Genre) {
    TypeEnumeration E;
    E.Ident = Ident;
    E.Libelle.SetValeur(Libelle);
    E.Genre = Genre;
    ASSERT_NE(XiAjouterArticle(TNetEnumerationAvant11_0_0::Courant(), &E), 0u);
  };
  Creer(10, "Agriculteur", EnumerationProfession);
  Creer(11, "Tante", EnumerationLienParente);
  Creer(12, "Scolaire", EnumerationStatutEleve);
  Creer(13, "Autre", 2);
  struct TCreations : ICreationsEnumerations {
    int Appels = 0;
    bool Refuser = false, Lever = false;
    Cardinal Repondre(const std::string& L) {
      ++Appels;
      if (Lever) throw std::runtime_error("panne");
      return Refuser ? 0 : static_cast<Cardinal>(100 + L.size());
    }
    Cardinal CreerProfession(const std::string& L) override { return Repondre(L); }
    Cardinal CreerLienParente(const std::string& L) override { return Repondre(L); }
    Cardinal CreerStatutEleve(const std::string& L) override { return Repondre(L); }
  } C;
  DefinirCreationsEnumerations(&C);
  C.Refuser = true;
  EXPECT_EQ(TEnumeration::Traduire(10), 0u);
  C.Refuser = false;
  C.Lever = true;
  EXPECT_EQ(TEnumeration::Traduire(10), 0u);
  C.Lever = false;
  EXPECT_EQ(TEnumeration::Traduire(10), 111u);
  EXPECT_EQ(TEnumeration::Traduire(10), 111u);
  EXPECT_EQ(C.Appels, 3);
  EXPECT_EQ(TEnumeration::Traduire(11), 105u);
  EXPECT_EQ(TEnumeration::Traduire(12), 108u);
  EXPECT_EQ(TEnumeration::Traduire(13), 0u);   // kind not translated
  EXPECT_EQ(TEnumeration::Traduire(999), 0u);  // unknown identifier
  EXPECT_EQ(C.Appels, 5);
  TEnumeration::ViderCaches();
  EXPECT_EQ(TEnumeration::Traduire(10), 111u);
  EXPECT_EQ(C.Appels, 6);
  DefinirCreationsEnumerations(nullptr);
}

}  // namespace nomenclatures_essai
}  // namespace
}  // namespace grd
