// The competence items: both stored layouts from the independent records
// (an old code of 11 characters cut to 10), the unique order in a pillar,
// the labels with and without their code and line breaks, the built-in
// test, and the checkers' whole texts.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "ParametresEssai.h"
#include "tables/assessment/settings/ElementPilierDeCompetence.h"

namespace grd {
namespace {
namespace element_essai {

using parametres_essai::BaseParametres;
using parametres_essai::Enregistrement;
using parametres_essai::V;

inline constexpr char NomPilier[] = "PILIERDECOMPETENCE";
inline constexpr char NomTexte[] = "TEXTE";
using TNetPilierEssai = classes_essai::TNetReferenceEssai<NomPilier>;
using TNetTexteEssai = classes_essai::TNetReferenceEssai<NomTexte>;

class ElementsPilier : public BaseParametres {
 protected:
  std::vector<TNetXi*> Autres() override { return {Piliers.get(), Textes.get(), Table.get()}; }
  void OuvrirAutres(const TypeVersion& Version) override {
    Piliers.reset(TNetPilierEssai::Ouvrir(&Base, Version, "base.grd"));
    Textes.reset(TNetTexteEssai::Ouvrir(&Base, Version, "base.grd"));
    Table.reset(TNetElementPilierDeCompetence::Ouvrir(&Base, Version, "base.grd"));
  }
  void SetUp() override {
    BaseParametres::SetUp();
    Pilier = Reference(Piliers.get(), 15, "LANGFRANC");
    Texte = Reference(Textes.get(), 16, "Lire");
    TPortsCompetences P;
    P.LireTexte = [](Cardinal) { return std::string("Lire à haute voix\r\nun texte"); };
    P.PilierDeCode = [this](const std::string& Code) { return Code == "LANGFRANC" ? Pilier : 0; };
    DefinirPortsCompetences(P);
  }
  void TearDown() override {
    DefinirPortsCompetences({});
    BaseParametres::TearDown();
  }
  Cardinal Element(Integer Ordre, const char* Code, Cardinal Libelle = 0) {
    TypeElementPilierDeCompetence E;
    E.Pilier = Pilier;
    E.Ordre = Ordre;
    E.Code.SetValeur(Code);
    E.Libelle = Libelle;
    Cardinal n = 0;
    return Table->CreerArticle(&E, n) ? 0 : n;
  }
  Possede<TNetPilierEssai> Piliers;
  Possede<TNetTexteEssai> Textes;
  Possede<TNetElementPilierDeCompetence> Table;
  Cardinal Pilier = 0, Texte = 0;
};

TEST_F(ElementsPilier, LecteursDeChaqueVersion) {
  for (const auto& [Version, Nom, Taille] :
       {std::tuple{V(11, 0, 1), "EPL_11", 38}, std::tuple{V(10, 5, 0), "EPL_avant11", 28}}) {
    SCOPED_TRACE(Nom);
    Possede<TNetElementPilierDeCompetence> L = LecteurDe<TNetElementPilierDeCompetence>(Version);
    EXPECT_EQ(L->TailleArticleStocke(), Taille);
    TypeElementPilierDeCompetence E;
    ASSERT_FALSE(L->ConvertirArticleLu(Enregistrement(Nom).data(), &E, GM_Creation));
    EXPECT_EQ(E.Ident, 17u);
    EXPECT_EQ(E.Pilier, Pilier);
    EXPECT_EQ(E.Ordre, 4);
    // "LIRE-ORALES" (11) is cut to 10; the current record holds "LIRE-ORAL".
    EXPECT_EQ(E.Code.GetValeur(), Taille == 38 ? "LIRE-ORAL" : "LIRE-ORALE");
    EXPECT_EQ(E.Libelle, Texte);
    std::vector<Byte> S(TailleElementPilierDeCompetenceStockee, 0);
    ASSERT_FALSE(Table->ConvertirArticleAEcrire(&E, S.data(), 0, GM_Creation));
    if (Taille == 38) EXPECT_EQ(S, Enregistrement("EPL_11"));
    // Written in the current layout and read again: equal.
    TypeElementPilierDeCompetence Relu;
    ASSERT_FALSE(Table->ConvertirArticleLu(S.data(), &Relu, GM_Creation));
    EXPECT_EQ(std::tie(Relu.Ident, Relu.Pilier, Relu.Ordre, Relu.Libelle), std::tie(E.Ident, E.Pilier, E.Ordre, E.Libelle));
    EXPECT_EQ(Relu.Code.GetValeur(), E.Code.GetValeur());
  }
}

TEST_F(ElementsPilier, LibellesEtRecherches) {
  EXPECT_FALSE(TElementPilierDeCompetence::ExisteQuatriemeElementLangueFrancaise());
  const Cardinal Sans = Element(1, "", Texte), Avec = Element(4, "C4", Texte);
  EXPECT_FALSE(Element(4, "AUTRE"));  // one item per order in a pillar
  std::string T;
  TElementPilierDeCompetence::LibelleComplet(Sans, true, T);
  EXPECT_EQ(T, "Lire à haute voix un texte");
  TElementPilierDeCompetence::LibelleComplet(Avec, false, T);
  EXPECT_EQ(T, "C4 - Lire à haute voix\r\nun texte");
  EXPECT_TRUE(TElementPilierDeCompetence::ExisteQuatriemeElementLangueFrancaise());
  EXPECT_EQ(NumerosElementsDuPilier(Pilier), (std::vector<Cardinal>{Sans, Avec}));
  EXPECT_TRUE(Table->EstNumeroParDefaut(Avec));
}

TEST_F(ElementsPilier, VerificateursTexteEntier) {
  const Cardinal E = Element(2, "X", Texte);
  XiSupprimerArticle(*static_cast<TPoigneeXi*>(Textes->GetAdresseXi()), Texte);
  TErreur* R = Table->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(R, nullptr);
  EXPECT_NE(R->GetMessage().find("Vérification ElementPilierDeCompetence : Perte référence Libelle Ident    = 1;Pilier  = " +
                                 std::to_string(Pilier) + ";Ordre = 2;"),
            std::string::npos)
      << R->GetMessage();
  EXPECT_FALSE(TElementPilierDeCompetence::Existe(E));
}

}  // namespace element_essai
}  // namespace
}  // namespace grd
