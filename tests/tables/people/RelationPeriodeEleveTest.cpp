// The student-period links: both stored layouts from the independent
// fixtures, written back in the current one; one link per student and
// period; the mentions' lookups (the mention, period and student tables
// are small test-only declarations); the checkers deleting a link whose
// period or student is lost.
#include <gtest/gtest.h>

#include "FixturesPersonnel.h"
#include "engine/BaseEssaiTrans.h"
#include "framework/Resultat.h"
#include "tables/people/RelationPeriodeEleve.h"

namespace grd {
namespace {
namespace relation_periode_eleve_test {

// A table of another subsystem reduced to an Ident and a label that names
// its article.
struct TypeReferencePeriodeEleve {
  Cardinal Ident = 0;
  TypeChaineCourte<20> Libelle;
};

template <const char* Nom>
class TNetReferencePeriodeEleve
    : public TNetTableEntite<TNetReferencePeriodeEleve<Nom>, TypeReferencePeriodeEleve> {
  using TBase = TNetTableEntite<TNetReferencePeriodeEleve<Nom>, TypeReferencePeriodeEleve>;
  GRD_CLASSE_EN_LIGNE(TNetReferencePeriodeEleve, TBase)
 public:
  using TBase::TBase;
  static const TDeclarationTable& Declaration() {
    static const TDeclarationTable D = [] {
      using T = TypeReferencePeriodeEleve;
      TDeclarationTable D(Nom, ".TST", sizeof(T));
      D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Libelle));
      D.Nommee(GRD_CHAMP(T, Libelle));
      return D;
    }();
    return D;
  }
};

constexpr char NomPeriode[] = "PERIODE";
constexpr char NomEleve[] = "ELEVE";
constexpr char NomMention[] = "MENTION";
using TNetPeriodeEssai = TNetReferencePeriodeEleve<NomPeriode>;
using TNetEleveEssai = TNetReferencePeriodeEleve<NomEleve>;
using TNetMentionEssai = TNetReferencePeriodeEleve<NomMention>;

using fixtures_personnel::V;

// The records written by tools/fixtures/periodes_eleves.py, by name.
const std::vector<Byte>& Enregistrement(const std::string& Nom) {
  static const std::map<std::string, std::vector<Byte>> F = [] {
    std::map<std::string, std::vector<Byte>> M;
    std::ifstream Fichier(aide_tests::DossierSource() + "/tests/tables/people/fixtures/periodes_eleves.txt");
    for (std::string Ligne; std::getline(Fichier, Ligne);) {
      if (Ligne.empty() || Ligne[0] == '#') continue;
      std::istringstream L(Ligne);
      std::string N, Hexa;
      L >> N >> Hexa;
      std::vector<Byte> Octets;
      for (std::size_t i = 0; i + 1 < Hexa.size(); i += 2)
        Octets.push_back(static_cast<Byte>(std::stoi(Hexa.substr(i, 2), nullptr, 16)));
      M[N] = Octets;
    }
    return M;
  }();
  static const std::vector<Byte> Vide;
  auto It = F.find(Nom);
  EXPECT_NE(It, F.end()) << Nom;
  return It == F.end() ? Vide : It->second;
}

class RelationsPeriodeEleve : public ::testing::Test {
 protected:
  RelationsPeriodeEleve() {
    Base.Version = V(11, 0, 1, 5);
    Periodes.reset(TNetPeriodeEssai::Ouvrir(&Base, Base.Version, "base.grd"));
    Eleves.reset(TNetEleveEssai::Ouvrir(&Base, Base.Version, "base.grd"));
    Mentions.reset(TNetMentionEssai::Ouvrir(&Base, Base.Version, "base.grd"));
    Relations.reset(TNetRelationPeriodeEleve::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Periodes.get(), Eleves.get(), Mentions.get(), Relations.get()};
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->CreerXi();
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
    // Period Ident 4, students Idents 12 and 13, mention Ident 6.
    Periode4 = Placer(Periodes.get(), 4, "Trimestre 1");
    Placer(Periodes.get(), 5, "Trimestre 2");
    Eleve12 = Placer(Eleves.get(), 12, "DURAND");
    Eleve13 = Placer(Eleves.get(), 13, "MARTIN");
    Placer(Mentions.get(), 2, "Avertissement");
    Mention6 = Placer(Mentions.get(), 6, "Félicitations");
  }
  ~RelationsPeriodeEleve() override {
    DefinirFournisseurBases(nullptr);
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
  }
  static Cardinal Placer(TNetXi* Table, Cardinal Ident, const char* Libelle) {
    TypeReferencePeriodeEleve R;
    R.Ident = Ident;
    R.Libelle.SetValeur(Libelle);
    return XiAjouterArticle(*static_cast<TPoigneeXi*>(Table->GetAdresseXi()), &R);
  }
  Cardinal Lier(Cardinal Eleve, Cardinal Periode, Cardinal Mention, const char* Commentaire = "") {
    TypeRelationPeriodeEleve R;
    R.NumeroEleve = Eleve;
    R.NumeroPeriode = Periode;
    R.NumeroMention = Mention;
    R.Commentaire.SetValeur(Commentaire);
    Cardinal n = 0;
    Relations->CreerArticle(&R, n);
    return n;
  }

  essai_trans::TBaseEssaiTrans Base;
  fixtures_personnel::TAccesAvecProvisoires Acces{Base, {}};
  Possede<TNetPeriodeEssai> Periodes;
  Possede<TNetEleveEssai> Eleves;
  Possede<TNetMentionEssai> Mentions;
  Possede<TNetRelationPeriodeEleve> Relations;
  Cardinal Periode4 = 0, Eleve12 = 0, Eleve13 = 0, Mention6 = 0;
};

TEST_F(RelationsPeriodeEleve, FormesStockees) {
  EXPECT_EQ(TNetRelationPeriodeEleve::Declaration().VersionTable[0], 10u);
  EXPECT_EQ(TNetRelationPeriodeEleve::ClasseLectureDe(V(10, 9, 0)),
            TNetRelationPeriodeEleveAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetRelationPeriodeEleve::ClasseLectureDe(V(11, 0, 0)), TNetRelationPeriodeEleve::ClasseStatique());
  for (const auto& [Nom, Version, Taille] : {std::tuple{"rpe_11", V(11, 0, 0), 528}, std::tuple{"rpe_10", V(10, 0, 0), 272}}) {
    SCOPED_TRACE(Nom);
    const auto* C = static_cast<const TClasseNetXi*>(TNetRelationPeriodeEleve::ClasseLectureDe(Version));
    Possede<TNetRelationPeriodeEleve> L(
        dynamic_cast<TNetRelationPeriodeEleve*>(C->Create(&Base, "base.grd", "RELATIONPERIODEELEVE",
                                                          &TNetRelationPeriodeEleve::Courants[0])));
    EXPECT_EQ(L->TailleArticleStocke(), Taille);
    TypeRelationPeriodeEleve R;
    EXPECT_FALSE(L->ConvertirArticleLu(Enregistrement(Nom).data(), &R, GM_Creation));
    EXPECT_EQ(R.Ident, 30u);
    EXPECT_EQ(R.NumeroPeriode, Periode4);
    EXPECT_EQ(R.NumeroEleve, Eleve12);
    EXPECT_EQ(R.NumeroMention, Mention6);
    EXPECT_EQ(R.Commentaire.GetValeur(), "Félicitations, très bon trimestre");
    std::vector<Byte> Ecrit(528, 0);
    EXPECT_FALSE(Relations->ConvertirArticleAEcrire(&R, Ecrit.data(), 1, 1));
    EXPECT_EQ(Ecrit, Enregistrement("rpe_11"));
  }
  // No mention reads and writes as 0; no period is refused.
  TypeRelationPeriodeEleve R;
  EXPECT_FALSE(Relations->ConvertirArticleLu(Enregistrement("rpe_sans_mention").data(), &R, GM_Creation));
  EXPECT_EQ(R.NumeroMention, 0u);
  EXPECT_EQ(R.NumeroEleve, Eleve13);
  std::vector<Byte> Ecrit(528, 0);
  EXPECT_FALSE(Relations->ConvertirArticleAEcrire(&R, Ecrit.data(), 1, 1));
  EXPECT_EQ(Ecrit, Enregistrement("rpe_sans_mention"));
  EXPECT_TRUE(Relations->ConvertirArticleLu(Enregistrement("rpe_sans_periode").data(), &R, GM_Creation));
}

TEST_F(RelationsPeriodeEleve, UnLienParEleveEtPeriodeEtSesMentions) {
  const Cardinal L1 = Lier(Eleve12, Periode4, Mention6, "Bravo");
  ASSERT_NE(L1, 0u);
  EXPECT_EQ(Lier(Eleve12, Periode4, 0), 0u);
  const Cardinal L2 = Lier(Eleve13, Periode4, Mention6);
  const Cardinal L3 = Lier(Eleve12, Periode4 + 1, 0);
  ASSERT_NE(L3, 0u);
  EXPECT_TRUE(ChercherRelationPeriodeEleve(Eleve12, Periode4));
  EXPECT_EQ(XiNumeroCourant(TNetRelationPeriodeEleve::Courant()), L1);
  EXPECT_EQ(LibelleMentionRelationPeriodeEleveCourante(), "Félicitations");
  EXPECT_FALSE(ChercherRelationPeriodeEleve(Eleve13, Periode4 + 1));
  EXPECT_EQ(NumerosRelationsPeriodeEleveDeMention(Mention6), (std::vector<Cardinal>{L1, L2}));
  EXPECT_EQ(NumerosRelationsPeriodeEleveDePeriode(Periode4), (std::vector<Cardinal>{L1, L2}));
  EXPECT_TRUE(ExisteRelationPeriodeEleveAvecMention(Mention6));
  EXPECT_FALSE(ExisteRelationPeriodeEleveAvecMention(1));
  EXPECT_EQ(LibelleMentionEleveALaPeriode(Eleve13, Periode4), "Félicitations");
  EXPECT_EQ(LibelleMentionEleveALaPeriode(Eleve13, Periode4 + 1), "");
  EXPECT_EQ(LibelleMentionRelationPeriodeEleve(L3), "");
  EXPECT_EQ(LibelleMentionRelationPeriodeEleve(99), "");
  // Every link with the mention is visited, whatever the answers; the
  // cursor comes back.
  XiAllerANumero(TNetRelationPeriodeEleve::Courant(), L3);
  std::vector<Cardinal> Vus;
  EXPECT_FALSE(ParcourirRelationsPeriodeEleveDeMention(Mention6, [&] {
    Vus.push_back(XiNumeroCourant(TNetRelationPeriodeEleve::Courant()));
    return Vus.size() == 1;
  }));
  EXPECT_EQ(Vus, (std::vector<Cardinal>{L1, L2}));
  EXPECT_EQ(XiNumeroCourant(TNetRelationPeriodeEleve::Courant()), L3);
}

TEST_F(RelationsPeriodeEleve, LienSansPeriodeSupprime) {
  Lier(Eleve12, Periode4, Mention6);
  const Cardinal Perdu = Lier(Eleve13, Periode4 + 1, 0);
  XiSupprimerArticle(TNetPeriodeEssai::Courant(), Periode4 + 1);
  EXPECT_EQ(Relations->NombreVerifications(), 2);
  TErreur* E = Relations->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  EXPECT_NE(E->GetMessage().find("Matière incorrecte pour la RelationPeriodeEleve RelationPeriodeEleve : N°" +
                                 std::to_string(Perdu) + ";"),
            std::string::npos)
      << E->GetMessage();
  // The correction reports the deletion.
  std::string Rapport = E->GetMessage() + "\n";
  for (const auto& R : E->GetTousLesResultats()) Rapport += R->GetMessage() + "\n";
  EXPECT_NE(Rapport.find("Suppression du RelationPeriodeEleveRelationPeriodeEleve : N°" + std::to_string(Perdu) + ";"),
            std::string::npos)
      << Rapport;
  EXPECT_EQ(TNetRelationPeriodeEleve::Nombre(), 1);
  EXPECT_FALSE(TNetRelationPeriodeEleve::Existe(Perdu));
  // A lost student is reported with its own text.
  XiSupprimerArticle(TNetEleveEssai::Courant(), Eleve12);
  E = Relations->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  EXPECT_NE(E->GetMessage().find("Eleve incorrect pour la RelationPeriodeEleve RelationPeriodeEleve : N°"),
            std::string::npos)
      << E->GetMessage();
  EXPECT_EQ(TNetRelationPeriodeEleve::Nombre(), 0);
}

}  // namespace relation_periode_eleve_test
}  // namespace
}  // namespace grd
