// The responsables: the 1021-byte record from the independent fixtures,
// the unique key with the civility, the lookups by text, the comparison of
// two bases naming the password and logins without their values, the
// generated password and the removal of responsables without students
// after an older base is read.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FixturesPersonnel.h"
#include "engine/PortsBase.h"
#include "framework/Resultat.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/Responsable.h"
#include "values/SourceAleatoire.h"

namespace grd {
namespace {
namespace responsable_essai {

using fixtures_personnel::LireDansVersion;
using fixtures_personnel::V;

class Responsable : public ::testing::Test {
 protected:
  Responsable() {
    InitialiserModulePersonnel();
    Base.Version = V(11, 0, 1, 5);
    Responsables.reset(TNetResponsable::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Responsables.get()};
    Responsables->CreerXi();
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
  }
  ~Responsable() override {
    DefinirFournisseurBases(nullptr);
    DefinirNombreElevesResponsable(nullptr);
    Responsables->LibererXi();
  }
  Cardinal Ajouter(const char* Nom, const char* Prenoms, const char* Adresse1, Cardinal Civilite = 0) {
    TypeResponsable R;
    TResponsable::Initialiser(R, "+33");
    R.Nom.SetValeur(Nom);
    R.Prenoms.SetValeur(Prenoms);
    R.Adresse1.SetValeur(Adresse1);
    R.NumeroCivilite = Civilite;
    Cardinal n = 0;
    Responsables->CreerArticle(&R, n);
    return n;
  }

  essai_trans::TBaseEssaiTrans Base;
  Possede<TNetResponsable> Responsables;
  fixtures_personnel::TAccesAvecProvisoires Acces{Base, {"CIVILITE", "PAYS", "SITUATION", "PROFESSION"}};
};

TEST_F(Responsable, EnregistrementDe1021Octets) {
  EXPECT_EQ(Responsables->TailleArticleStocke(), 1021);
  // Every version is read by the table itself.
  EXPECT_EQ(TNetResponsable::ClasseLectureDe(V(10, 0, 0)), TNetResponsable::ClasseStatique());
  const TypeResponsable R = LireDansVersion<TNetResponsable>("RSP_11", V(11, 0, 0), TNetResponsable::ClasseStatique());
  EXPECT_EQ(R.Ident, 21u);
  EXPECT_EQ(R.Nom.GetValeur(), "N'GUYEN");
  EXPECT_EQ(R.Prenoms.GetValeur(), "Thi Mỹ");
  EXPECT_EQ(R.Adresse1.GetValeur(), "3 allée des Pins");
  EXPECT_EQ(R.CodePostal.GetValeur(), "35000");
  EXPECT_EQ(R.Ville.GetValeur(), "Rennes");
  EXPECT_EQ(R.NumeroPays, 3u);
  EXPECT_EQ(R.Email.GetValeur(), "famille@exemple.fr");
  EXPECT_EQ(R.EmailModifie, 1);
  EXPECT_EQ(R.NumeroSituation, 4u);
  EXPECT_EQ(R.NumeroCivilite, 2u);
  EXPECT_EQ(R.TelephoneFixe.GetValeur(), "0299000000");
  EXPECT_EQ(R.TelephonePortable.Indicatif.GetValeur(), "+33");
  EXPECT_EQ(R.TelephonePortable.Numero.GetValeur(), "0611223344");
  EXPECT_EQ(R.TelephoneBureau.GetValeur(), "0299111111");
  EXPECT_EQ(R.SMSAutorise + R.EmailAutorise * 2 + R.EmailProfAutorise * 4 + R.MasquerMDP * 8, 1 + 4 + 8);
  EXPECT_EQ(R.NumeroProfession, 6u);
  EXPECT_EQ(R.IdentSconet, 0xFFFFFFFFu);
  EXPECT_EQ(R.AdressePrivee, 1);
  EXPECT_EQ(R.NbEnfantsACharge, 3);
  EXPECT_EQ(R.NbEnfantsSecondDegre, 2);
  EXPECT_EQ(R.NbEnfantsEtablissement, 1);
  EXPECT_EQ(R.Extrait, 1);
}

TEST_F(Responsable, CleUniqueAvecLaCivilite) {
  ASSERT_NE(Ajouter("MARTIN", "Paul", "1 rue Haute", 1), 0u);
  ASSERT_NE(Ajouter("MARTIN", "Paul", "1 rue Haute", 2), 0u);
  EXPECT_EQ(Ajouter("Martin", "PAUL", "1 RUE HAUTE", 2), 0u);
}

TEST_F(Responsable, RecherchesParTexte) {
  const Cardinal Martin = Ajouter("MARTIN", "Paul", "1 rue Haute", 2);
  const Cardinal Bernard = Ajouter("BERNARD", "Luc", "2 rue Basse");
  EXPECT_EQ(TResponsable::Chercher("martin", "paul", "1 RUE HAUTE"), Martin);
  EXPECT_EQ(TResponsable::Chercher("MARTIN", "Paul", "3 rue Haute"), 0u);
  EXPECT_EQ(TResponsable::ChercherAvecCivilite("MARTIN", "Paul", "1 rue Haute", 2), Martin);
  EXPECT_EQ(TResponsable::ChercherAvecCivilite("MARTIN", "Paul", "1 rue Haute", 1), 0u);
  EXPECT_EQ(TResponsable::PremierAPartirDe("C"), Martin);
  EXPECT_EQ(TResponsable::PremierAPartirDe("A"), Bernard);
  EXPECT_EQ(TResponsable::PremierAPartirDe("Z"), 0u);
  std::vector<Cardinal> L;
  TListeResponsable::ParNom(" Martin ", L);
  EXPECT_EQ(L, std::vector<Cardinal>{Martin});
  TListeResponsable::Tous(L);
  EXPECT_EQ(L, (std::vector<Cardinal>{Bernard, Martin}));
  ResponsablesDeCivilite(2, L);
  EXPECT_EQ(L, std::vector<Cardinal>{Martin});
}

// Two articles differing only by their password, then only by their login:
// each field is named, no value (scrambled or not) appears.
TEST_F(Responsable, LaComparaisonNommeLesSecretsSansValeur) {
  TypeResponsable A, B;
  TResponsable::Initialiser(A);
  A.Nom.SetValeur("MARTIN");
  B = A;
  A.MotDePasse.SetValeur("SECRETA");
  B.MotDePasse.SetValeur("SECRETB");
  TArticleDansBase PA, PB;
  ArticleDansBase(&A, &Base, PA);
  ArticleDansBase(&B, &Base, PB);
  IPtr<IResultat> R = Responsables->ComparerArticles(&PA, &PB);
  ASSERT_TRUE(R);
  std::string M = R->GetMessage();
  for (const auto& S : R->GetTousLesResultats()) M += "|" + S->GetMessage();
  EXPECT_NE(M.find("Article1.MotDePasse =  et Article2.MotDePasse = "), std::string::npos) << M;
  for (const std::string& Secret : {std::string("SECRETA"), std::string("SECRETB"), A.MotDePasse.VersHexa()})
    EXPECT_EQ(M.find(Secret), std::string::npos) << M;
  B.MotDePasse.SetValeur("secreta");
  B.Login.SetValeur("PARENT7");
  R = Responsables->ComparerArticles(&PA, &PB);
  ASSERT_TRUE(R);
  M = R->GetMessage();
  for (const auto& S : R->GetTousLesResultats()) M += "|" + S->GetMessage();
  EXPECT_NE(M.find("Article1.Login =  et Article2.Login = "), std::string::npos) << M;
  EXPECT_EQ(M.find("PARENT7"), std::string::npos) << M;
  EXPECT_EQ(M.find("MotDePasse"), std::string::npos) << M;
}

TEST_F(Responsable, MotDePasseDeLaSourceSure) {
  struct TSource : ISourceAleatoire {
    TSource() { DefinirSourceAleatoire(this); }
    ~TSource() override { DefinirSourceAleatoire(nullptr); }
    void Remplir(void* T, std::size_t n) override {
      for (std::size_t i = 0; i < n; ++i) static_cast<unsigned char*>(T)[i] = static_cast<unsigned char>(Suivant++);
    }
    unsigned Suivant = 0;
  } Source;
  TypeMotDePasseCrypte M;
  TResponsable::GenererMotDePasse(M);
  EXPECT_EQ(M.GetValeur(), "ABCDEFHJKMNP");
}

// An 11.0.0.4 base loses its responsables without students, an 11.0.0.5
// one keeps them; while the links are unknown none is deleted.
TEST_F(Responsable, SansEleveSupprimesApresUneBaseAncienne) {
  const Cardinal AvecEleve = Ajouter("MARTIN", "Paul", "");
  Ajouter("SEUL", "Jean", "");
  SupprimerResponsablesSansEleve(V(11, 0, 0, 4));
  EXPECT_EQ(TResponsable::Nombre(), 2);
  DefinirNombreElevesResponsable([AvecEleve](Cardinal n) { return n == AvecEleve ? 1 : 0; });
  SupprimerResponsablesSansEleve(V(11, 0, 0, 5));
  EXPECT_EQ(TResponsable::Nombre(), 2);
  SupprimerResponsablesSansEleve(V(11, 0, 0, 4));
  EXPECT_EQ(TResponsable::Nombre(), 1);
  EXPECT_TRUE(TResponsable::Existe(AvecEleve));
}

TEST_F(Responsable, MemeAdresseCasseComprise) {
  const Cardinal A = Ajouter("A", "", "1 rue Haute");
  const Cardinal B = Ajouter("B", "", "1 rue Haute");
  const Cardinal C = Ajouter("C", "", "1 RUE HAUTE");
  EXPECT_TRUE(TListeResponsable::MemeAdresse(A, B));
  EXPECT_FALSE(TListeResponsable::MemeAdresse(A, C));
  EXPECT_FALSE(TListeResponsable::MemeAdresse(A, 99));
}

// The working selection: a list makes it exactly that list or leaves it,
// "exactly" the reverse for the others, the responsables without students
// on demand; an absent responsable is never selected.
TEST_F(Responsable, SelectionDeTravail) {
  using G = TGestionExtractionResponsable;
  const Cardinal A = Ajouter("A", "", ""), B = Ajouter("B", "", ""), C = Ajouter("C", "", "");
  auto Selection = [&] {
    std::vector<Cardinal> L;
    for (Cardinal n : {A, B, C})
      if (G::EstExtrait(n)) L.push_back(n);
    return L;
  };
  EXPECT_EQ(Selection(), (std::vector<Cardinal>{A, B, C}));  // new ones are selected
  G::ExtraireListe({B}, true);
  EXPECT_EQ(Selection(), std::vector<Cardinal>{B});
  G::ExtraireTous(true);
  G::ExtraireListe({A, C}, false);
  EXPECT_EQ(Selection(), std::vector<Cardinal>{B});
  G::ExtraireExactement({B}, false);
  EXPECT_EQ(Selection(), (std::vector<Cardinal>{A, C}));
  G::Extraire(99, true);
  EXPECT_FALSE(G::EstExtrait(99));
  std::vector<Cardinal> ParIdent;
  G::TousParIdent(ParIdent);
  EXPECT_EQ(ParIdent, (std::vector<Cardinal>{A, B, C}));
  G::ExtraireSansEleve();  // links unknown: nobody
  EXPECT_TRUE(Selection().empty());
  DefinirNombreElevesResponsable([B](Cardinal n) { return n == B ? 1 : 0; });
  G::ExtraireSansEleve();
  EXPECT_EQ(Selection(), (std::vector<Cardinal>{A, C}));
}

}  // namespace responsable_essai
}  // namespace
}  // namespace grd
