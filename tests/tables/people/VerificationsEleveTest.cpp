// The checks of the student table when a base is verified: lost references
// of the previous year and of the student himself, and a student in two
// classes on the same day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "framework/Verifiable.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/VerificationsEleve.h"

namespace grd {
namespace {
namespace verifications_eleve_essai {

using essai_trans::TBaseEssaiTrans;

// The MEF table is not built yet: a test-only declaration of its name.
struct TypeMEFEssai {
  Cardinal Ident = 0;
  TypeChaineCourte<20> Code;
};
class TNetMEFEssai;
using TBaseMEFEssai = TNetTableEntite<TNetMEFEssai, TypeMEFEssai>;
class TNetMEFEssai : public TBaseMEFEssai {
  GRD_CLASSE_EN_LIGNE(TNetMEFEssai, TBaseMEFEssai)
 public:
  using TBaseMEFEssai::TBaseMEFEssai;
  static const TDeclarationTable& Declaration() {
    static const TDeclarationTable D = [] {
      using T = TypeMEFEssai;
      TDeclarationTable D("MEF", ".MEF", sizeof(T));
      D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Code));
      D.Cle(true).Par(GRD_CHAMP(T, Code), ComparerChainesCourtes);
      return D;
    }();
    InscrireDeclaration(&D);
    return D;
  }
};

class VerificationsEleve : public ::testing::Test {
 protected:
  VerificationsEleve() {
    InitialiserModuleTablesPersonnes();
    Base.Version = essai_trans::VersionEssai(11, 0, 1, 5);
    DefinirIndexBaseCourante(0);
    Eleves = Ouvrir<TNetEleve>();
    Relations = Ouvrir<TNetRelationClasseEleve>();
    MEF = Ouvrir<TNetMEFEssai>();
  }
  ~VerificationsEleve() override {
    for (auto& T : Tables) T->LibererXi();
  }
  template <class TTable>
  TTable* Ouvrir() {
    auto* T = TTable::Ouvrir(&Base, Base.Version, "base.grd");
    T->CreerXi();
    Tables.emplace_back(T);
    Base.Tables.push_back(T);
    return T;
  }
  Cardinal UnMEF(const char* Code) {
    TypeMEFEssai M;
    M.Code.SetValeur(Code);
    Cardinal n = 0;
    EXPECT_FALSE(MEF->CreerArticle(&M, n));
    return n;
  }
  Cardinal Eleve(TypeEleve E) {
    Cardinal n = 0;
    EXPECT_FALSE(Eleves->CreerArticle(&E, n));
    return n;
  }
  void Membre(Cardinal Classe, Cardinal E, double Debut, double Fin) {
    TypeRelationClasseEleve R;
    InitialiserRelationClasseEleve(R);
    R.NumeroClasse = Classe;
    R.NumeroEleve = E;
    R.DateDebut = Debut;
    R.DateFin = Fin;
    Cardinal n = 0;
    Relations->CreerArticle(&R, n);
  }
  std::string Verifier(TypeOptionsVerification Options) {
    TErreur* E = Eleves->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, Options));
    return E ? E->GetMessage() : std::string();
  }

  TBaseEssaiTrans Base;
  std::vector<Possede<TNetXi>> Tables;
  essai_trans::TAccesTablesEssai Acces{Base};
  TNetEleve* Eleves = nullptr;
  TNetRelationClasseEleve* Relations = nullptr;
  TNetMEFEssai* MEF = nullptr;
};

TEST(DeclarationEleve, VerificationsDansLeurOrdre) {
  const auto& V = TNetEleve::Declaration().Verifications;
  std::vector<std::string> Messages;
  for (const auto& v : V) Messages.push_back(v.Message);
  EXPECT_EQ(Messages, (std::vector<std::string>{
                          "InfoNaissance.NumeroLieu incorrect", "InfoNaissance.Nationalite incorrect",
                          "InfoAnnees[LOW(TypeGenreAnnee)].NumeroMEF incorrect",
                          "InfoAnnees[LOW(TypeGenreAnnee)].NumeroEtablissement incorrect",
                          "InfoAnnees[LOW(TypeGenreAnnee)].NumeroRegime incorrect", "NumeroPays incorrect",
                          "NumeroClasseAnneePrecedente incorrect", "Classes de l'élève",
                          "DernierEtablissement incorrect", "NumeroExamenScolaire incorrect",
                          "NumeroDossierMedical incorrect", "NumeroProvenance incorrect",
                          "NumeroMotifDeSortie incorrect"}));
  EXPECT_TRUE(TNetEleve::Declaration().Controler().empty());
}

// A lost MEF of the previous year is reported and cleared; the same loss in
// the current year is not looked at; a reference 0 is never reported.
TEST_F(VerificationsEleve, MEFPerduDeLAnneePrecedenteSeulement) {
  const Cardinal Perdu = UnMEF("PERDU"), Garde = UnMEF("GARDE");
  TypeEleve E;
  InitialiserEleve(E);
  E.Nom.SetValeur("DURAND");
  E.InfoAnnees[IA_Precedente].NumeroMEF = Perdu;
  E.InfoAnnees[IA_Encours].NumeroMEF = Garde;
  const Cardinal a = Eleve(E);
  E.Nom.SetValeur("MARTIN");
  E.InfoAnnees[IA_Precedente].NumeroMEF = 0;
  E.InfoAnnees[IA_Encours].NumeroMEF = Perdu;
  const Cardinal b = Eleve(E);
  EXPECT_EQ(Verifier(OptionsDe(OV_AvecTrace)), "");
  ASSERT_TRUE(XiSupprimerArticle(MEF->Xi(), Perdu));

  const std::string Rapport = Verifier(OptionsDe(OV_AvecCorrection));
  EXPECT_NE(Rapport.find("InfoAnnees[LOW(TypeGenreAnnee)].NumeroMEF incorrect (Table TNetEleve ArticleNumero " +
                         std::to_string(a) + ")"),
            std::string::npos)
      << Rapport;
  EXPECT_EQ(Rapport.find("ArticleNumero " + std::to_string(b)), std::string::npos) << Rapport;
  TypeEleve Lu;
  ASSERT_TRUE(TNetEleve::Lire(a, Lu));
  EXPECT_EQ(Lu.InfoAnnees[IA_Precedente].NumeroMEF, 0u);
  EXPECT_EQ(Lu.InfoAnnees[IA_Encours].NumeroMEF, Garde);
  ASSERT_TRUE(TNetEleve::Lire(b, Lu));
  EXPECT_EQ(Lu.InfoAnnees[IA_Encours].NumeroMEF, Perdu);
}

// Two memberships covering one day are reported with every first name;
// memberships one after the other, or of another student, are not.
TEST_F(VerificationsEleve, EleveDansDeuxClassesLeMemeJour) {
  TypeEleve E;
  InitialiserEleve(E);
  E.Nom.SetValeur("DURAND");
  E.Prenom.SetValeur("Marie");
  E.Prenom3.SetValeur("Louise");
  const Cardinal a = Eleve(E);
  E.Nom.SetValeur("MARTIN");
  E.Prenom.SetValeur("Paul");
  E.Prenom2.SetValeur("Jean");
  E.Prenom3.SetValeur("");
  const Cardinal b = Eleve(E);
  Membre(1, a, 45000, 45010);
  Membre(2, a, 45011, 45020);
  Membre(1, b, 45000, 45010);
  EXPECT_FALSE(EleveARelationsClasseSeChevauchant(*Eleves, a));
  EXPECT_EQ(Verifier(OptionsDe(OV_AvecTrace)), "");

  Membre(3, a, 45020, 45030);  // the last day of class 2 is the first of class 3
  EXPECT_TRUE(EleveARelationsClasseSeChevauchant(*Eleves, a));
  EXPECT_FALSE(EleveARelationsClasseSeChevauchant(*Eleves, b));
  const std::string Rapport = Verifier(OptionsDe(OV_AvecCorrection));
  EXPECT_NE(Rapport.find("L'élève DURAND Marie Louise est dans deux classes à la même date (Table TNetEleve "
                         "ArticleNumero " +
                         std::to_string(a) + ")"),
            std::string::npos)
      << Rapport;
  EXPECT_EQ(Rapport.find("MARTIN"), std::string::npos) << Rapport;
  // Nothing to correct: the student is kept unchanged.
  TypeEleve Lu;
  ASSERT_TRUE(TNetEleve::Lire(a, Lu));
  EXPECT_EQ(Lu.Prenom3.GetValeur(), "Louise");
}

}  // namespace verifications_eleve_essai
}  // namespace
}  // namespace grd
