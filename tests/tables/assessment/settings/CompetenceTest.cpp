// The competences: the field-by-field record and the raw older one read from
// the independent records through the base file's reader (the older code
// kept whole, the identifier from the referential's correspondence, an
// unknown label losing the article), written back and read equal; the
// unique identifier, exact lookups, labels, and the referential's import
// an empty table asks for.
#include <gtest/gtest.h>

#include "ParametresEssai.h"
#include "tables/assessment/settings/Competence.h"
#include "tables/assessment/settings/ElementPilierDeCompetence.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {
namespace competence_essai {

using parametres_essai::BaseParametres;
using parametres_essai::Enregistrement;
using parametres_essai::LireArticles;
using parametres_essai::V;

inline constexpr char NomPilier[] = "PILIERDECOMPETENCE";
inline constexpr char NomTexte[] = "TEXTE";
using TNetPilierEssai = classes_essai::TNetReferenceEssai<NomPilier>;
using TNetTexteEssai = classes_essai::TNetReferenceEssai<NomTexte>;

class Competences : public BaseParametres {
 protected:
  std::vector<TNetXi*> Autres() override { return {Piliers.get(), Textes.get(), Elements.get(), Table.get()}; }
  void OuvrirAutres(const TypeVersion& Version) override {
    Piliers.reset(TNetPilierEssai::Ouvrir(&Base, Version, "base.grd"));
    Textes.reset(TNetTexteEssai::Ouvrir(&Base, Version, "base.grd"));
    Elements.reset(TNetElementPilierDeCompetence::Ouvrir(&Base, Version, "base.grd"));
    Table.reset(TNetCompetence::Ouvrir(&Base, Version, "base.grd"));
  }
  void SetUp() override {
    BaseParametres::SetUp();
    Pilier = Reference(Piliers.get(), 15, "LANGFRANC");
    Texte = Reference(Textes.get(), 16, "Lire");
    TypeElementPilierDeCompetence E;
    E.Ident = 17;
    E.Pilier = Pilier;
    E.Ordre = 4;
    Element = Placer<TNetElementPilierDeCompetence>(E);
    TPortsCompetences P;
    P.LireTexte = [this](Cardinal n) { return n == Texte ? std::string("Lire à haute voix\r\nun texte") : ""; };
    DefinirPortsCompetences(P);
  }
  void TearDown() override {
    DefinirPortsCompetences({});
    DefinirPortsReferentielCompetences({});
    BaseParametres::TearDown();
  }
  Cardinal Creer(Integer Ordre, const char* Identifiant, const char* Code = "") {
    TypeCompetence C;
    C.ElementPilier = Element;
    C.Ordre = Ordre;
    C.Code = Code;
    C.Identifiant = Identifiant;
    C.Libelle = "Libellé";
    Cardinal n = 0;
    return Table->CreerArticle(&C, n) ? 0 : n;
  }
  static std::vector<Byte> AvecCanari(const std::vector<Byte>& S) {
    std::vector<Byte> R(4);
    const Cardinal Canari = CanariArticle;
    std::memcpy(R.data(), &Canari, 4);
    R.insert(R.end(), S.begin(), S.end());
    return R;
  }
  Possede<TNetPilierEssai> Piliers;
  Possede<TNetTexteEssai> Textes;
  Possede<TNetElementPilierDeCompetence> Elements;
  Possede<TNetCompetence> Table;
  Cardinal Pilier = 0, Texte = 0, Element = 0;
};

TEST_F(Competences, EnregistrementChampParChamp) {
  const auto Messages = LireArticles(*Table, {AvecCanari(Enregistrement("COP_11"))});
  EXPECT_EQ(Messages[0], "");
  ASSERT_EQ(TNetCompetence::Nombre(), 1);
  TypeCompetence C;
  ASSERT_TRUE(TCompetence::Lire(1, C));
  EXPECT_EQ(C.Ident, 23u);
  EXPECT_EQ(C.ElementPilier, Element);
  EXPECT_EQ(C.Ordre, 2);
  EXPECT_EQ(C.Code, "CFG-LIRE.2");
  EXPECT_EQ(C.Libelle, "Lire à haute voix\r\nun texte");
  EXPECT_EQ(C.Identifiant, "LANGFRANC-4-2");
  EXPECT_EQ(C.Optionnel, 1);
  // Written back: the canary and the same bytes.
  auto* Flux = grd::Creer<TMemoryStream>(std::string());
  {
    IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false));
    EXPECT_FALSE(Table->EcrireArticle(*F, 1));
  }
  const std::string Octets = Flux->Octets();
  Flux->Free();
  const std::vector<Byte> Attendu = AvecCanari(Enregistrement("COP_11"));
  EXPECT_EQ(std::vector<Byte>(Octets.begin(), Octets.end()), Attendu);
  std::string T;
  TCompetence::LibelleComplet(1, true, T);
  EXPECT_EQ(T, "CFG-LIRE.2 - Lire à haute voix un texte");
  EXPECT_EQ(TCompetence::Pilier(1), Pilier);
}

// An older base: the code kept whole, the label from its TEXTE article, the
// identifier and the optional flag from the correspondence; an unknown
// label loses the article.
TEST_F(Competences, LecteurAncien) {
  Possede<TNetCompetence> L = LecteurDe<TNetCompetence>(V(10, 5, 0));
  ASSERT_EQ(L->ClassType(), TNetCompetenceAvant11_0_0::ClasseStatique());
  EXPECT_EQ(L->TailleArticleStocke(), 28);
  TypeCompetence C;
  try {
    L->ConvertirArticleLu(Enregistrement("COP_avant11").data(), &C, GM_Creation);
    ADD_FAILURE() << "a label the correspondence does not know must fail";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "ID INVALID Lire à haute voix\r\nun texte");
  }
  TPortsReferentielCompetences P;
  P.CorrespondanceVersion10 = [](const std::string& Libelle, std::string& Identifiant, bool& Optionnel) {
    if (Libelle.rfind("Lire", 0) != 0) return false;
    Identifiant = "LANGFRANC-4-2";
    Optionnel = true;
    return true;
  };
  DefinirPortsReferentielCompetences(P);
  ASSERT_FALSE(L->ConvertirArticleLu(Enregistrement("COP_avant11").data(), &C, GM_Creation));
  EXPECT_EQ(C.Ident, 23u);
  EXPECT_EQ(C.ElementPilier, Element);
  EXPECT_EQ(C.Code, "LIRE-ORALES");  // the whole 11 characters
  EXPECT_EQ(C.Libelle, "Lire à haute voix\r\nun texte");
  EXPECT_EQ(C.Identifiant, "LANGFRANC-4-2");
  EXPECT_EQ(C.Optionnel, 1);
}

TEST_F(Competences, IdentifiantUniqueEtRecherches) {
  const Cardinal A = Creer(1, "LANGFRANC-4-1", "C1");
  EXPECT_FALSE(Creer(2, "LANGFRANC-4-1"));  // one competence per identifier
  EXPECT_FALSE(Creer(1, "AUTRE"));          // one per order in an item
  EXPECT_EQ(TCompetence::ChercherParIdentifiant("LANGFRANC-4-1"), A);
  EXPECT_EQ(TCompetence::ChercherParIdentifiant("langfranc-4-1"), 0u);
  const Cardinal B = Creer(2, "LANGFRANC-4-2");
  EXPECT_EQ(NumerosCompetencesDeLElement(Element), (std::vector<Cardinal>{A, B}));
  EXPECT_EQ(TCompetence::NombreCompetencesDuPilier(Pilier), 2);
  std::string T;
  TCompetence::LibelleComplet(B, false, T);
  EXPECT_EQ(T, "Libellé");
  TypeCompetence C1, C2;
  TCompetence::Lire(A, C1);
  C2 = C1;
  EXPECT_FALSE(CompetencesDifferentes(C1, C2));
  C2.Code = "c1";
  EXPECT_TRUE(CompetencesDifferentes(C1, C2));
  EXPECT_TRUE(Table->EstNumeroParDefaut(A));
}

// An empty table asks for the referential's import; one holding a
// competence does not.
TEST_F(Competences, ImportDuReferentielSiVide) {
  Integer Imports = 0;
  TPortsReferentielCompetences P;
  P.ImporterReferentielCompetences = [&] { ++Imports; };
  DefinirPortsReferentielCompetences(P);
  Table->CreerArticlesParDefaut();
  EXPECT_EQ(Imports, 1);
  Creer(1, "X");
  Table->CreerArticlesParDefaut();
  EXPECT_EQ(Imports, 1);
}


// In another base: a competence by its identifier, an item by its pillar's
// equivalent and its order; -1 when there is none.
TEST_F(Competences, ArticlesEquivalentsDUneAutreBase) {
  const Cardinal C = Creer(1, "LANGFRANC-4-1");
  TypeCompetence Autre;
  Autre.Identifiant = "LANGFRANC-4-1";
  TArticleDansBase Paire;
  ArticleDansBase(&Autre, &Base, Paire);
  Integer n = 0;
  EXPECT_FALSE(Table->ChercherArticleEquivalent(&Paire, n));
  EXPECT_EQ(n, static_cast<Integer>(C));
  Autre.Identifiant = "MATHS-1-1";
  Table->ChercherArticleEquivalent(&Paire, n);
  EXPECT_EQ(n, -1);

  TypeElementPilierDeCompetence Item;
  Item.Pilier = 90;
  Item.Ordre = 4;
  ArticleDansBase(&Item, &Base, Paire);
  Elements->ChercherArticleEquivalent(&Paire, n);
  EXPECT_EQ(n, -1);  // no pillar equivalence known
  TPortsCompetences P;
  P.PilierEquivalent = [this](Integer, Cardinal Autre) { return Autre == 90 ? Pilier : 0; };
  DefinirPortsCompetences(P);
  Elements->ChercherArticleEquivalent(&Paire, n);
  EXPECT_EQ(n, static_cast<Integer>(Element));
  Item.Ordre = 5;
  Elements->ChercherArticleEquivalent(&Paire, n);
  EXPECT_EQ(n, -1);
}

}  // namespace competence_essai
}  // namespace
}  // namespace grd
