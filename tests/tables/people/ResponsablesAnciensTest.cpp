// The legacy table of two responsables per student: the three stored
// layouts from the independent fixtures, the reader chosen by the base's
// version (none from 11.0.0.0 on), and the responsables and hand-over maps
// made as each old record is read: one responsable for the same person
// twice, nothing for an empty block, a taken login replaced.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FixturesPersonnel.h"
#include "engine/PortsBase.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/Responsable.h"
#include "tables/people/ResponsablesAnciens.h"

namespace grd {
namespace {
namespace responsables_anciens_essai {

using fixtures_personnel::Enregistrement;
using fixtures_personnel::V;

class Anciens : public ::testing::Test {
 protected:
  void Ouvrir(const TypeVersion& Version) {
    InitialiserModulePersonnel();
    Base.Version = Version;
    Responsables.reset(TNetResponsable::Ouvrir(&Base, Base.Version, "base.grd"));
    Table.reset(TNetResponsablesAvant11_0_0::Ouvrir(&Base, Base.Version, "base.grd"));
    ASSERT_TRUE(Table);
    Base.Tables = {Responsables.get(), Table.get()};
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->CreerXi();
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
    // The old enumeration's profession 9 stands for PROFESSION 60.
    DefinirTraductionAncienneEnumeration([](Cardinal Ident) { return Ident == 9 ? 60u : 0u; });
  }
  ~Anciens() override {
    DefinirTraductionAncienneEnumeration(nullptr);
    DefinirFournisseurBases(nullptr);
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
  }
  // Converts the fixture record, inserts it and runs what follows its
  // reading, as the base does.
  TypeResponsables Lire(const std::string& Nom) {
    const std::vector<Byte>& S = Enregistrement(Nom);
    EXPECT_EQ(Table->TailleArticleStocke(), static_cast<Integer>(S.size())) << Nom;
    TypeResponsables R;
    EXPECT_FALSE(Table->ConvertirArticleLu(S.data(), &R, GM_Creation)) << Nom;
    Table->ApresLectureArticle(S.data(), ++Numero, &R);
    return R;
  }
  static std::set<Cardinal> DeAncien(Cardinal Ident) {
    std::set<Cardinal> E;
    TNetResponsablesAvant11_0_0::ResponsablesDeAncienArticle(Ident, E);
    return E;
  }
  static TypeResponsable Responsable(Cardinal n) {
    TypeResponsable R;
    EXPECT_TRUE(TResponsable::Lire(n, R)) << n;
    return R;
  }

  essai_trans::TBaseEssaiTrans Base;
  fixtures_personnel::TAccesAvecProvisoires Acces{Base, {"CIVILITE", "PAYS", "SITUATION", "PROFESSION"}};
  Possede<TNetResponsable> Responsables;
  Possede<TNetResponsablesAvant11_0_0> Table;
  Cardinal Numero = 0;  // the old records' article numbers
};

TEST(ResponsablesAnciensLecteurs, ChoixSelonLaVersion) {
  const struct {
    TypeVersion Version;
    TClass Classe;
  } Cas[] = {{V(8, 2, 0), TNetResponsablesAvant9_0_0::ClasseStatique()},
             {V(9, 0, 0), TNetResponsablesAvant10_0_0::ClasseStatique()},
             {V(9, 9, 9, 9), TNetResponsablesAvant10_0_0::ClasseStatique()},
             {V(10, 0, 0), TNetResponsablesAvant11_0_0::ClasseStatique()},
             {V(10, 9, 0, 9), TNetResponsablesAvant11_0_0::ClasseStatique()},
             {V(11, 0, 0, 0), nullptr},
             {V(11, 0, 1, 5), nullptr}};
  for (const auto& C : Cas) EXPECT_EQ(TNetResponsablesAvant11_0_0::ClasseLectureResponsables(C.Version), C.Classe);
  // Every layout reaches its declared size without overlap.
  EXPECT_TRUE(TNetResponsablesAvant11_0_0::Declaration().Controler().empty());
}

TEST_F(Anciens, Version10DeuxResponsables) {
  Ouvrir(V(10, 2, 0));
  // A responsable already holds the login the old records carry: both get
  // one made from their names.
  TypeResponsable Deja;
  TResponsable::Initialiser(Deja);
  Deja.Nom.SetValeur("DEJA");
  const std::vector<Byte> Zeros(TailleAncienLoginResponsable, 0);
  Deja.Login.DepuisAncienTampon(Zeros.data(), Zeros.size());
  Cardinal NumeroDeja = 0;
  Responsables->CreerArticle(&Deja, NumeroDeja);
  const TypeResponsables A = Lire("REP_avant11");
  EXPECT_EQ(A.Ident, 40u);
  EXPECT_EQ(A.NumeroEREGEP, 777);
  EXPECT_EQ(A.Blocs[0].Conserve, 7);
  ASSERT_EQ(TResponsable::Nombre(), 3);
  const std::set<Cardinal> E = DeAncien(40);
  ASSERT_EQ(E.size(), 2u);
  for (Cardinal n : E) {
    const TypeResponsable R = Responsable(n);
    const bool Premier = R.Nom.GetValeur() == "MARTIN";
    EXPECT_EQ(TNetResponsablesAvant11_0_0::RangDeResponsable(n), Premier ? 1 : 2);
    EXPECT_EQ(TNetResponsablesAvant11_0_0::EstDestinataireBulletin(n), Premier);
    EXPECT_EQ(TNetResponsablesAvant11_0_0::EstDestinataireCourrier(n), !Premier);
    EXPECT_EQ(TNetResponsablesAvant11_0_0::NumeroEREGEP(n), 777);
    EXPECT_EQ(R.Prenoms.GetValeur(), Premier ? "Paul" : "Marie");
    EXPECT_EQ(R.Adresse2.GetValeur(), "Bât. B");
    EXPECT_EQ(R.Adresse3.GetValeur(), "Escalier 2");
    EXPECT_EQ(R.Adresse4.GetValeur(), "Porte 5");
    EXPECT_EQ(R.CodePostal.GetValeur(), "35000");
    EXPECT_EQ(R.Ville.GetValeur(), "Rennes");
    EXPECT_EQ(R.NumeroPays, 3u);
    EXPECT_EQ(R.Email.GetValeur(), "famille@exemple.fr");
    EXPECT_EQ(R.NumeroSituation, 4u);
    EXPECT_EQ(R.NumeroCivilite, 2u);
    EXPECT_EQ(R.NumeroProfession, 6u);
    EXPECT_EQ(R.TelephoneFixe.GetValeur(), "0299000000");
    EXPECT_EQ(R.TelephonePortable.Indicatif.GetValeur(), "+687");
    EXPECT_EQ(R.TelephonePortable.Numero.GetValeur(), "751234");
    EXPECT_EQ(R.TelephoneBureau.GetValeur(), "0299111111");
    EXPECT_EQ(R.SMSAutorise + 2 * R.EmailAutorise + 4 * R.EmailProfAutorise + 8 * R.MasquerMDP, 7);
    EXPECT_EQ(R.IdentSconet, Premier ? 123456u : 0xFFFFFFFFu);
    EXPECT_EQ(R.AdressePrivee, 1);
    EXPECT_EQ(R.NbEnfantsACharge * 100 + R.NbEnfantsSecondDegre * 10 + R.NbEnfantsEtablissement, 321);
    EXPECT_EQ(R.EmailModifie + R.PortableModifie, 0);
    EXPECT_EQ(R.Extrait, 1);
    EXPECT_EQ(R.LoginCAS.GetValeur(), "");
    EXPECT_EQ(R.Login.GetValeur(), Premier ? "MARTIN" : "DURAND");
    EXPECT_FALSE(R.LoginENT == Deja.LoginENT);
  }

  // Written in the current layout and read again equal.
  const Cardinal n = *E.begin();
  EXPECT_TRUE(Responsable(NumeroDeja).Login == Deja.Login);
  TypeResponsable Avant = Responsable(n), Apres;
  std::vector<Byte> Octets(static_cast<std::size_t>(Responsables->TailleArticleStocke()), 0);
  EXPECT_FALSE(Responsables->ConvertirArticleAEcrire(&Avant, Octets.data(), 0, 1));
  EXPECT_FALSE(Responsables->ConvertirArticleLu(Octets.data(), &Apres, GM_Creation));
  EXPECT_EQ(Apres.Nom.GetValeur(), Avant.Nom.GetValeur());
  EXPECT_EQ(Apres.Adresse4.GetValeur(), Avant.Adresse4.GetValeur());
  EXPECT_EQ(Apres.TelephonePortable.Indicatif.GetValeur(), Avant.TelephonePortable.Indicatif.GetValeur());
  EXPECT_EQ(Apres.IdentSconet, Avant.IdentSconet);
  EXPECT_EQ(Apres.NbEnfantsEtablissement, Avant.NbEnfantsEtablissement);
  EXPECT_TRUE(Apres.Login == Avant.Login);
}

TEST_F(Anciens, Version9MemePersonneDeuxFois) {
  Ouvrir(V(9, 5, 0));
  const TypeResponsables A = Lire("REP_avant10");
  // The shared children counts go to both blocks.
  EXPECT_EQ(A.Blocs[1].NbEnfantsACharge, 4);
  ASSERT_EQ(TResponsable::Nombre(), 1);
  const std::set<Cardinal> E = DeAncien(41);
  ASSERT_EQ(E.size(), 1u);
  const Cardinal n = *E.begin();
  // The values of block 2, read last, are kept.
  EXPECT_EQ(TNetResponsablesAvant11_0_0::RangDeResponsable(n), 2);
  EXPECT_FALSE(TNetResponsablesAvant11_0_0::EstDestinataireBulletin(n));
  EXPECT_TRUE(TNetResponsablesAvant11_0_0::EstDestinataireCourrier(n));
  EXPECT_EQ(TNetResponsablesAvant11_0_0::NumeroEREGEP(n), 555);
  const TypeResponsable R = Responsable(n);
  EXPECT_EQ(R.TelephonePortable.Indicatif.GetValeur(), "+33");
  EXPECT_EQ(R.TelephonePortable.Numero.GetValeur(), "0611223344");
  EXPECT_EQ(R.IdentSconet, 0xFFFFFFFFu);
  EXPECT_EQ(R.AdressePrivee, 0);
  EXPECT_EQ(R.NumeroProfession, 60u);
  EXPECT_EQ(R.NumeroCivilite, 2u);
  EXPECT_EQ(R.Adresse3.GetValeur(), "Lieu-dit");
  EXPECT_EQ(R.TelephoneBureau.GetValeur(), "0298111111");
  EXPECT_EQ(R.EmailProfAutorise, 1);
  EXPECT_EQ(R.NbEnfantsACharge * 100 + R.NbEnfantsSecondDegre * 10 + R.NbEnfantsEtablissement, 412);

  // An empty first block: the second responsable takes rank 1.
  Lire("REP_avant10_vide");
  const std::set<Cardinal> E2 = DeAncien(42);
  ASSERT_EQ(E2.size(), 1u);
  EXPECT_EQ(Responsable(*E2.begin()).Nom.GetValeur(), "BLANC");
  EXPECT_EQ(TNetResponsablesAvant11_0_0::RangDeResponsable(*E2.begin()), 1);
  EXPECT_EQ(TResponsable::Nombre(), 2);
  EXPECT_TRUE(DeAncien(99).empty());
  EXPECT_EQ(TNetResponsablesAvant11_0_0::RangDeResponsable(9999), 0);
}

TEST_F(Anciens, VersionsAvant9) {
  Ouvrir(V(8, 0, 0));
  Lire("REP_avant9");
  ASSERT_EQ(TResponsable::Nombre(), 1);
  const std::set<Cardinal> E = DeAncien(43);
  ASSERT_EQ(E.size(), 1u);
  const TypeResponsable R = Responsable(*E.begin());
  EXPECT_EQ(R.Nom.GetValeur(), "GUEGUEN");
  EXPECT_EQ(R.Adresse1.GetValeur(), "4 rue Kerne");
  EXPECT_EQ(R.Ville.GetValeur(), "Vannes");
  EXPECT_EQ(R.Email.GetValeur(), "v@exemple.fr");
  EXPECT_EQ(R.TelephonePortable.Indicatif.GetValeur(), "+33");
  EXPECT_EQ(R.TelephonePortable.Numero.GetValeur(), "0622334455");
  EXPECT_EQ(R.Adresse3.GetValeur() + R.Adresse4.GetValeur() + R.TelephoneBureau.GetValeur(), "");
  EXPECT_EQ(R.EmailProfAutorise, 0);
  EXPECT_EQ(R.NumeroPays, 0u);
  EXPECT_EQ(R.NumeroProfession, 60u);
  EXPECT_EQ(R.SMSAutorise + 2 * R.EmailAutorise + 8 * R.MasquerMDP, 3);
  EXPECT_EQ(R.NbEnfantsACharge * 100 + R.NbEnfantsSecondDegre * 10 + R.NbEnfantsEtablissement, 201);
  EXPECT_EQ(TNetResponsablesAvant11_0_0::NumeroEREGEP(*E.begin()), 9);
}

TEST(ResponsablesAnciensLecteurs, BaseRecenteSansTable) {
  essai_trans::TBaseEssaiTrans Base;
  Base.Version = V(11, 0, 0, 0);
  EXPECT_EQ(TNetResponsablesAvant11_0_0::Ouvrir(&Base, Base.Version, "base.grd"), nullptr);
  EXPECT_TRUE([] {
    std::set<Cardinal> E;
    TNetResponsablesAvant11_0_0::ResponsablesDeAncienArticle(40, E);
    return E.empty();
  }());
}

}  // namespace responsables_anciens_essai
}  // namespace
}  // namespace grd
