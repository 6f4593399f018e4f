// The staff authorisation profiles: the stored record, the built-in
// "Profil 1" of a new base and its protection, the label key, the staff
// rights of a staff member and the comparison of two bases.
#include <gtest/gtest.h>

#include <cstring>

#include "EssaiProfils.h"
#include "framework/Resultat.h"
#include "tables/people/Agent.h"
#include "users/AutorisationPersonnel.h"

namespace grd {
namespace {

using namespace essai_profils;

std::vector<Byte> Octets(const TypeAutorisationModePersonnel& B) {
  std::vector<Byte> R(12);
  std::memcpy(R.data(), &B, 12);
  return R;
}

TEST(AutorisationPersonnelStockee, LueEtReecriteALIdentique) {
  const TypeAutorisationPersonnel P =
      LireDansVersion<TNetAutorisationPersonnel>("personnel", V(11, 0, 2, 0), TNetAutorisationPersonnel::ClasseStatique());
  EXPECT_EQ(P.Ident, 5u);
  EXPECT_EQ(P.Libelle.GetValeur(), "Vie scolaire");
  EXPECT_EQ(Octets(P.Modes[MCP_Gradalis]), (std::vector<Byte>{1, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0}));
  EXPECT_EQ(Octets(P.Modes[MCP_Net]), (std::vector<Byte>{0, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 1}));
  // The built-in profile as a new base makes it.
  const TypeAutorisationPersonnel Profil1 = LireDansVersion<TNetAutorisationPersonnel>(
      "personnel_profil1", V(11, 0, 2, 0), TNetAutorisationPersonnel::ClasseStatique());
  TypeAutorisationPersonnel Neuf;
  TAutorisationPersonnel::Initialiser(Neuf);
  for (TypeModeConnectionPersonnel M : {MCP_Gradalis, MCP_Net}) EXPECT_EQ(Octets(Neuf.Modes[M]), Octets(Profil1.Modes[M]));
  EXPECT_TRUE(TAutorisationPersonnel::EstParDefaut(Profil1));
}

TEST(AutorisationPersonnelRegles, DroitsParDefautEtTestDuProfilIntegre) {
  TypeModesAutorisationPersonnel Modes{};
  Modes[MCP_Net].ConsulterMenus = 1;
  TAutorisationPersonnel::DroitsParDefaut(Modes, MCP_Net);
  EXPECT_EQ(Modes[MCP_Net].SaisieAutorisee, 0) << "left as it was";
  EXPECT_EQ(Modes[MCP_Net].ConsulterMenus, 0);
  EXPECT_EQ(Modes[MCP_Net].AutoriserSaisie_FeuilleAppel, 1);
  EXPECT_EQ(Modes[MCP_Net].AutoriserSaisieAbsence, 0);
  TypeAutorisationPersonnel A;
  A.Libelle.SetValeur("profil 1");
  EXPECT_FALSE(TAutorisationPersonnel::EstParDefaut(A)) << "the test is case-sensitive";
}

class BaseAutorisationPersonnel : public BaseProfils {};

TEST_F(BaseAutorisationPersonnel, ProfilIntegreProtegeCleDuLibelleEtDroitsDesPersonnels) {
  {
    auto Base = Creer();
    auto* T = dynamic_cast<TNetAutorisationPersonnel*>(Base->TableParNom("AUTORISATIONPERSONNEL"));
    ASSERT_NE(T, nullptr) << "the real table in place of its stand-in";
    ASSERT_EQ(TNetAutorisationPersonnel::Nombre(), 1);
    TypeAutorisationPersonnel P;
    ASSERT_TRUE(TAutorisationPersonnel::LireSiExiste(1, P));
    EXPECT_EQ(P.Libelle.GetValeur(), "Profil 1");
    EXPECT_TRUE(TAutorisationPersonnel::EstProfilParDefaut(1));
    EXPECT_TRUE(TAutorisationPersonnel::EstProtege(1));
    EXPECT_FALSE(TAutorisationPersonnel::AucunAccesMode(1, MCP_Net));

    // A label differing only in case is refused by key 2.
    TypeAutorisationPersonnel Double;
    TAutorisationPersonnel::Initialiser(Double);
    Double.Libelle.SetValeur("PROFIL 1");
    Cardinal N = 0;
    IPtr<IResultat> R = T->CreerArticle(&Double, N);
    EXPECT_TRUE(R != nullptr);
    EXPECT_EQ(TNetAutorisationPersonnel::Nombre(), 1);

    // A profile with only the four ignored rights gives no access; nobody
    // uses it, so it may be deleted.
    TypeAutorisationPersonnel Vide{};
    Vide.Libelle.SetValeur("Restreint");
    for (TypeAutorisationModePersonnel& B : Vide.Modes) {
      B.SaisieAutorisee = 1;
      B.ModifierMotifs = B.ModifierAbsencesRepas = B.ModifierAbsencesInternat = B.SaisieSimplifiee = 1;
    }
    Vide.Modes[MCP_Net].AutoriserEnvoiSMS = 1;
    Cardinal Restreint = 0;
    ASSERT_EQ(T->CreerArticle(&Vide, Restreint), nullptr);
    EXPECT_TRUE(TAutorisationPersonnel::AucunAccesMode(Restreint, MCP_Gradalis));
    EXPECT_FALSE(TAutorisationPersonnel::AucunAccesMode(Restreint, MCP_Net));
    EXPECT_FALSE(TAutorisationPersonnel::EstProtege(Restreint));

    // Staff rights come from the desktop block of the agent's profile.
    ASSERT_GT(TNetAgent::Nombre(), 1);
    TypeAgent A;
    ASSERT_TRUE(TAgent::Lire(2, A));
    A.Autorisation = Restreint;
    auto* Agents = dynamic_cast<TNetXi*>(Base->TableParNom("AGENT"));
    ASSERT_EQ(Agents->ModifierArticle(2, &A), nullptr);
    EXPECT_TRUE(TAutorisationPersonnel::EstProtege(Restreint)) << "used by an agent";
    EXPECT_TRUE(TAutorisationPersonnel::ModifierMotifs(2));
    EXPECT_FALSE(TAutorisationPersonnel::AutoriserEnvoiSMS(2)) << "only the web block holds it";
    EXPECT_FALSE(TAutorisationPersonnel::ConsulterActualites(2));
    EXPECT_TRUE(TAutorisationPersonnel::ConsulterActualites(3)) << "another agent on Profil 1";
    EXPECT_FALSE(TAutorisationPersonnel::ConsulterActualites(999));
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  {
    auto Base = Rouvrir();
    EXPECT_EQ(TNetAutorisationPersonnel::Nombre(), 2);
    TypeAgent A;
    ASSERT_TRUE(TAgent::Lire(2, A));
    TypeAutorisationPersonnel P;
    ASSERT_TRUE(TAutorisationPersonnel::LireSiExiste(A.Autorisation, P));
    EXPECT_EQ(P.Libelle.GetValeur(), "Restreint");
    EXPECT_EQ(P.Modes[MCP_Net].AutoriserEnvoiSMS, 1);
    EXPECT_TRUE(TAutorisationPersonnel::ModifierMotifs(2));
    EXPECT_TRUE(TAutorisationPersonnel::EstProfilParDefaut(1));
  }
}

TEST_F(BaseAutorisationPersonnel, ComparaisonDesLibellesSeulement) {
  auto Base = Creer();
  auto* T = dynamic_cast<TNetAutorisationPersonnel*>(Base->TableParNom("AUTORISATIONPERSONNEL"));
  ASSERT_NE(T, nullptr);
  TypeAutorisationPersonnel A, B;
  TAutorisationPersonnel::Initialiser(A);
  A.Ident = 7;
  A.Libelle.SetValeur("Surveillants");
  B = A;
  B.Modes[MCP_Net].ConsulterMenus = 1;
  TArticleDansBase PA, PB;
  ArticleDansBase(&A, Base.get(), PA);
  ArticleDansBase(&B, Base.get(), PB);
  EXPECT_EQ(T->ComparerArticles(&PA, &PB), nullptr) << "the blocks are not compared";
  B.Libelle.SetValeur("surveillants");
  IPtr<IResultat> R = T->ComparerArticles(&PA, &PB);
  ASSERT_TRUE(R != nullptr);
  std::string Tout = R->GetMessage();
  for (const auto& S : R->GetTousLesResultats()) Tout += "|" + S->GetMessage();
  EXPECT_NE(Tout.find("AutorisationsPersonnel différentes d'ident 7 :"), std::string::npos) << Tout;
  EXPECT_NE(Tout.find("Libelle : Surveillants <> surveillants"), std::string::npos) << Tout;
  // The equivalent of a label is the byte-identical one.
  Integer Numero = 0;
  TypeAutorisationPersonnel Cherche{};
  Cherche.Libelle.SetValeur("Profil 1");
  ArticleDansBase(&Cherche, Base.get(), PA);
  EXPECT_EQ(T->ChercherArticleEquivalent(&PA, Numero), nullptr);
  EXPECT_EQ(Numero, 1);
  Cherche.Libelle.SetValeur("PROFIL 1");
  T->ChercherArticleEquivalent(&PA, Numero);
  EXPECT_EQ(Numero, -1);
}

}  // namespace
}  // namespace grd
