// The staff and their contact details: the stored layouts of both tables
// read from the independent fixtures, the keys, the built-in staff with
// their functions, the generated logins and passwords (every random
// character from the secure source), the upgrades that give functions,
// logins and contact articles, and the user of the user base.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "FixturesPersonnel.h"
#include "engine/AccesTablesEssai.h"
#include "engine/PortsBase.h"
#include "framework/Verifiable.h"
#include "framework/Resultat.h"
#include "tables/people/Agent.h"
#include "tables/people/Fonction.h"
#include "tables/people/InfosAgent.h"
#include "tables/people/ModulePersonnel.h"
#include "values/SourceAleatoire.h"

namespace grd {
namespace {
namespace agent_essai {

using fixtures_personnel::Enregistrement;
using fixtures_personnel::LireDansVersion;
using fixtures_personnel::V;

// A scripted secure source: the bytes 0, 1, 2 ... or the bytes given, in
// order; counts what was asked.
class TSourceScriptee : public ISourceAleatoire {
 public:
  explicit TSourceScriptee(std::vector<unsigned char> LesOctets = {}) : Octets(std::move(LesOctets)) {
    DefinirSourceAleatoire(this);
  }
  ~TSourceScriptee() override { DefinirSourceAleatoire(nullptr); }
  void Remplir(void* Tampon, std::size_t Taille) override {
    auto* p = static_cast<unsigned char*>(Tampon);
    for (std::size_t i = 0; i < Taille; ++i, ++Demandes)
      p[i] = Octets.empty() ? static_cast<unsigned char>(Demandes) : Octets[Demandes % Octets.size()];
  }
  std::vector<unsigned char> Octets;
  std::size_t Demandes = 0;
};

class Agent : public ::testing::Test {
 protected:
  Agent() {
    InitialiserModulePersonnel();
    Base.Version = V(11, 0, 1, 5);
    Fonctions.reset(TNetFonction::Ouvrir(&Base, Base.Version, "base.grd"));
    Infos.reset(TNetInfosAgent::Ouvrir(&Base, Base.Version, "base.grd"));
    Agents.reset(TNetAgent::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Fonctions.get(), Infos.get(), Agents.get()};
    Fonctions->CreerXi();
    Infos->CreerXi();
    Agents->CreerXi();
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
  }
  ~Agent() override {
    DefinirFournisseurBases(nullptr);
    DefinirPortUtilisateursAgent({});
    DefinirLoginUtiliseParProfesseur(nullptr);
    Agents->LibererXi();
    Infos->LibererXi();
    Fonctions->LibererXi();
  }
  Cardinal AjouterAgent(const char* Nom, const char* Prenoms, Cardinal InfosAgent = 0) {
    TypeAgent A;
    TAgent::Initialiser(A);
    A.Nom.SetValeur(Nom);
    A.Prenoms.SetValeur(Prenoms);
    A.InfosAgent = InfosAgent;
    Cardinal n = 0;
    Agents->CreerArticle(&A, n);
    return n;
  }
  Cardinal AjouterInfos(const char* Login) {
    TypeInfosAgent I;
    InitialiserInfosAgent(I);
    I.Login.SetValeur(Login);
    Cardinal n = 0;
    Infos->CreerArticle(&I, n);
    return n;
  }
  std::string LoginNom(Cardinal Agent) {
    TypeLoginCrypte L;
    GenererLoginNomAgent(Agent, L);
    return L.GetValeur();
  }

  essai_trans::TBaseEssaiTrans Base;
  Possede<TNetFonction> Fonctions;
  Possede<TNetInfosAgent> Infos;
  Possede<TNetAgent> Agents;
  fixtures_personnel::TAccesAvecProvisoires Acces{Base, {"CIVILITE", "PAYS", "AUTORISATIONPERSONNEL"}};
};

TEST_F(Agent, InfosAgentDansChaqueDisposition) {
  EXPECT_EQ(TNetInfosAgent::ClasseLectureDe(V(9, 5, 0)), TNetInfosAgentAvant10_0_0::ClasseStatique());
  EXPECT_EQ(TNetInfosAgent::ClasseLectureDe(V(10, 3, 0)), TNetInfosAgentAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetInfosAgent::ClasseLectureDe(V(11, 0, 0)), TNetInfosAgent::ClasseStatique());
  for (const auto& [Nom, Version, Classe, Indicatif] :
       {std::tuple{"IFA_11", V(11, 0, 0), TNetInfosAgent::ClasseStatique(), "+33"},
        std::tuple{"IFA_avant11", V(10, 0, 0), TNetInfosAgentAvant11_0_0::ClasseStatique(), "+687"},
        std::tuple{"IFA_avant10", V(9, 0, 0), TNetInfosAgentAvant10_0_0::ClasseStatique(), "+33"}}) {
    const TypeInfosAgent I = LireDansVersion<TNetInfosAgent>(Nom, Version, Classe);
    EXPECT_EQ(I.Ident, 4u) << Nom;
    EXPECT_EQ(I.Adresse1.GetValeur(), "12 rue des Écoles") << Nom;
    EXPECT_EQ(I.Adresse2.GetValeur(), "Bât. B") << Nom;
    EXPECT_EQ(I.CodePostal.GetValeur(), "29200") << Nom;
    EXPECT_EQ(I.Ville.GetValeur(), "Brest") << Nom;
    EXPECT_EQ(I.NumTelFixe.GetValeur(), "0298000000") << Nom;
    EXPECT_EQ(I.IndicatifTelPort.GetValeur(), Indicatif) << Nom;
    EXPECT_EQ(I.NumTelPort.GetValeur(), "0612345678") << Nom;
    EXPECT_EQ(I.AutorisationSMS, 1) << Nom;
    EXPECT_EQ(I.Email.GetValeur(), "a.martin@exemple.fr") << Nom;
    EXPECT_EQ(I.AutorisationEmail, 1) << Nom;
    EXPECT_EQ(I.ExpediteursAutorisesEmail, 3) << Nom;
    EXPECT_EQ(I.MotDePasseMasque, 1) << Nom;
    // The older layouts have no CAS login: an empty one is made.
    if (Classe != TNetInfosAgent::ClasseStatique()) EXPECT_EQ(I.LoginCAS.GetValeur(), "") << Nom;
  }
}

TEST_F(Agent, AgentDansChaqueDisposition) {
  EXPECT_EQ(TNetAgent::ClasseLectureDe(V(8, 0, 0)), TNetAgentAvant9_0_0::ClasseStatique());
  EXPECT_EQ(TNetAgent::ClasseLectureDe(V(9, 0, 0)), TNetAgentAvant10_0_0::ClasseStatique());
  EXPECT_EQ(TNetAgent::ClasseLectureDe(V(10, 9, 0)), TNetAgentAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetAgent::ClasseLectureDe(V(11, 0, 0)), TNetAgent::ClasseStatique());
  for (const auto& [Nom, Version, Classe, Autorisation] :
       {std::tuple{"AGE_11", V(11, 0, 0), TNetAgent::ClasseStatique(), 3u},
        std::tuple{"AGE_avant11", V(10, 0, 0), TNetAgentAvant11_0_0::ClasseStatique(), 1u},
        std::tuple{"AGE_avant10", V(9, 1, 0), TNetAgentAvant10_0_0::ClasseStatique(), 1u}}) {
    const TypeAgent A = LireDansVersion<TNetAgent>(Nom, Version, Classe);
    EXPECT_EQ(A.Ident, 8u) << Nom;
    EXPECT_EQ(A.Civilite, 2u) << Nom;
    EXPECT_EQ(A.Nom.GetValeur(), "LE GOFF") << Nom;
    EXPECT_EQ(A.Prenoms.GetValeur(), "Anne-Hélène") << Nom;
    EXPECT_EQ(A.Fonction, 5u) << Nom;
    EXPECT_EQ(A.InfosAgent, 4u) << Nom;
    EXPECT_EQ(A.AutorisationSanction, 1) << Nom;
    EXPECT_EQ(A.Autorisation, Autorisation) << Nom;
    EXPECT_EQ(A.Extrait, 1) << Nom;
  }
  const TypeAgent A = LireDansVersion<TNetAgent>("AGE_avant9", V(8, 5, 0), TNetAgentAvant9_0_0::ClasseStatique());
  EXPECT_EQ(A.Ident, 8u);
  EXPECT_EQ(A.Nom.GetValeur(), "LE GOFF");
  EXPECT_EQ(A.Prenoms.GetValeur(), "");
  EXPECT_EQ(A.Civilite + A.Fonction + A.InfosAgent + A.Utilisateur, 0u);
  EXPECT_EQ(A.AutorisationSanction, 1);
  EXPECT_EQ(A.Autorisation, 1u);
}

TEST_F(Agent, NomEtPrenomsUniquesSansCasse) {
  ASSERT_NE(AjouterAgent("DUPONT", "Jean", AjouterInfos("A1")), 0u);
  EXPECT_EQ(AjouterAgent("Dupont", "JEAN", AjouterInfos("A2")), 0u);
  EXPECT_NE(AjouterAgent("DUPONT", "Paul", AjouterInfos("A3")), 0u);
  // Two contact articles cannot share a login, whatever its case.
  EXPECT_EQ(AjouterInfos("a1"), 0u);
}

// Only in an empty table; the first four with their functions.
TEST_F(Agent, PersonnelIntegreAvecSesFonctions) {
  Fonctions->CreerArticlesParDefaut();
  Agents->CreerArticlesParDefaut();
  ASSERT_EQ(TNetAgent::Nombre(), 5);
  const std::tuple<const char*, const char*> Attendus[] = {{"Chef d'établissement", "Proviseur"},
                                                           {"CPE", "CPE"},
                                                           {"Assistante sociale", "Assistante sociale"},
                                                           {"Surveillant", "Surveillant"},
                                                           {"Conseil de discipline", ""}};
  for (Cardinal n = 1; n <= 5; ++n) {
    TypeAgent A;
    ASSERT_TRUE(TAgent::Lire(n, A));
    const auto& [Nom, Fonction] = Attendus[n - 1];
    EXPECT_EQ(A.Nom.GetValeur(), Nom);
    EXPECT_EQ(A.Prenoms.GetValeur(), "");
    std::string Libelle;
    TFonction::Libelle(A.Fonction, Libelle);
    EXPECT_EQ(Libelle, Fonction) << Nom;
  }
  Agents->CreerArticlesParDefaut();
  EXPECT_EQ(TNetAgent::Nombre(), 5);
  EXPECT_TRUE(TFonction::EstUtilisee(TFonction::ChercherParLibelle(TP_PersonnelEtablissement, "CPE")));
  EXPECT_FALSE(TFonction::EstUtilisee(TFonction::FonctionIPR()));
}

TEST_F(Agent, PersonnelIntegreSeulementDansUneTableVide) {
  AjouterAgent("MARTIN", "Luc");
  Agents->CreerArticlesParDefaut();
  EXPECT_EQ(TNetAgent::Nombre(), 1);
}

TEST_F(Agent, LoginsDepuisLeNom) {
  TSourceScriptee Source({3, 7});
  AjouterInfos("MARTIN");
  AjouterInfos("MARTIN1");
  struct Cas {
    const char* Nom;
    const char* Prenoms;
    const char* Login;
  };
  for (const Cas& c : {Cas{"LE", "JEAN-PAUL", "LEJEA"}, Cas{"O'NEIL", "", "ONEIL"}, Cas{"LI", "A", "LIA37"},
                       Cas{"Martin", "Luc", "MARTIN2"}, Cas{"DE_LA-TOUR", "", "DELATOUR"}}) {
    const Cardinal n = AjouterAgent(c.Nom, c.Prenoms);
    ASSERT_NE(n, 0u) << c.Nom;
    EXPECT_EQ(LoginNom(n), c.Login) << c.Nom;
  }
  // LI/A's digits are the scripted source's bytes.
  EXPECT_EQ(LoginNom(999), "");
}

TEST_F(Agent, LoginsDesInitialesEtAleatoires) {
  TSourceScriptee Source;
  const Cardinal n = AjouterAgent("Bernard", "Élise");
  TypeLoginCrypte L;
  GenererLoginInitialesAgent(n, L);
  EXPECT_EQ(L.GetValeur(), "BERÉL");
  // A teacher's login is taken as well.
  DefinirLoginUtiliseParProfesseur([](const TypeLoginCrypte& Login) { return Login.GetValeur() == "BERÉL"; });
  GenererLoginInitialesAgent(n, L);
  EXPECT_EQ(L.GetValeur(), "BERÉL1");
  const std::size_t Avant = Source.Demandes;
  GenererLoginAleatoireAgent(n, L);
  EXPECT_EQ(L.GetValeur().size(), 5u);
  EXPECT_EQ(L.GetValeur().find_first_of("0123456789GILO"), std::string::npos);
  EXPECT_GE(Source.Demandes, Avant + 5);
}

TEST_F(Agent, MotDePasseDeSixCaracteresDistinctsDeLaSourceSure) {
  TSourceScriptee Source;
  TypeMotDePasseCrypte M;
  GenererMotDePasse(LongueurMotDePasseAgent, M);
  // The scripted bytes 0 to 5 pick the first six characters.
  EXPECT_EQ(M.GetValeur(), "ABCDEF");
}

// Every staff member without a contact article gets one: a login from its
// name and a 6-character password.
TEST_F(Agent, ArticlesDeContactManquantsCrees) {
  TSourceScriptee Source;
  const Cardinal Avec = AjouterAgent("DURAND", "Marc", AjouterInfos("DURAND"));
  const Cardinal Sans = AjouterAgent("PETIT", "Anne");
  const Cardinal Perdu = AjouterAgent("ROUX", "Paul", 77);
  CreerInfosAgentsManquants();
  EXPECT_EQ(TNetInfosAgent::Nombre(), 3);
  TypeAgent A;
  ASSERT_TRUE(TAgent::Lire(Avec, A));
  EXPECT_EQ(A.InfosAgent, 1u);
  for (const auto& [n, Login] : {std::pair{Sans, "PETIT"}, std::pair{Perdu, "ROUXP"}}) {
    ASSERT_TRUE(TAgent::Lire(n, A));
    TypeInfosAgent I;
    ASSERT_TRUE(TInfosAgent::Lire(A.InfosAgent, I)) << Login;
    EXPECT_EQ(I.Login.GetValeur(), Login);
    EXPECT_EQ(I.MotDePasseInternet.GetValeur().size(), 6u);
    EXPECT_EQ(I.IndicatifTelPort.GetValeur(), "+33");
  }
}

TEST_F(Agent, FonctionsDonneesParLeNomApresConversion) {
  Fonctions->CreerArticlesParDefaut();
  const Cardinal Cpe = AjouterAgent("CPE", "");
  const Cardinal Principal = AjouterAgent("Principal", "");
  const Cardinal AvecPrenom = AjouterAgent("Surveillant", "Jean");
  const Cardinal Autre = AjouterAgent("Intendant", "");
  AffecterFonctionsParDefautAgents();
  std::string L;
  TypeAgent A;
  for (const auto& [n, Fonction] : {std::pair{Cpe, "CPE"}, std::pair{Principal, "Proviseur"},
                                    std::pair{AvecPrenom, ""}, std::pair{Autre, ""}}) {
    ASSERT_TRUE(TAgent::Lire(n, A));
    TFonction::Libelle(A.Fonction, L);
    EXPECT_EQ(L, Fonction) << n;
  }
}

// A 10.x staff member gets a login from its name on its contact article
// once read.
TEST_F(Agent, UnAgentDUneBase10RecoitUnLogin) {
  Possede<TNetAgent> Ancien(TNetAgentAvant11_0_0::Ouvrir(&Base, V(10, 0, 0), "base.grd"));
  ASSERT_EQ(Ancien->ClassType(), TNetAgentAvant11_0_0::ClasseStatique());
  const Cardinal i = AjouterInfos("");
  const Cardinal n = AjouterAgent("GARNIER", "Lou", i);
  TypeAgent A;
  ASSERT_TRUE(TAgent::Lire(n, A));
  EXPECT_FALSE(Ancien->ApresLectureArticle(Enregistrement("AGE_avant11").data(), n, &A));
  TypeLoginCrypte L;
  LoginInfosAgent(i, L);
  EXPECT_EQ(L.GetValeur(), "GARNIER");
}

// A user absent from the user base: the staff member kept without user and
// the error reported; a user found is read as its Numero and written back
// as its Ident.
TEST_F(Agent, UtilisateurInexistantSignale) {
  DefinirPortUtilisateursAgent({[](Cardinal Ident) { return Ident == 12 ? 4u : 0u; },
                                [](Cardinal Numero) { return Numero == 4 ? 12u : 0u; }});
  std::vector<Byte> S = Enregistrement("AGE_11");
  S[104] = S[108] = 0;  // no function nor contact article in this base
  S[112] = 99;
  TypeAgent A;
  IPtr<IResultat> R = Agents->ConvertirArticleLu(S.data(), &A, GM_Creation);
  ASSERT_TRUE(R);
  std::string Messages = R->GetMessage();
  for (const auto& Sous : R->GetTousLesResultats()) Messages += "|" + Sous->GetMessage();
  EXPECT_NE(Messages.find("Utilisateur inexistant"), std::string::npos) << Messages;
  EXPECT_EQ(A.Utilisateur, 0u);
  EXPECT_EQ(A.Nom.GetValeur(), "LE GOFF");
  S[112] = 12;
  EXPECT_FALSE(Agents->ConvertirArticleLu(S.data(), &A, GM_Creation));
  EXPECT_EQ(A.Utilisateur, 4u);
  std::vector<Byte> E(121, 0);
  Agents->ConvertirArticleAEcrire(&A, E.data(), 0, 1);
  EXPECT_EQ(E[112], 12);
}

TEST_F(Agent, EquivalentParFonctionEtNomExact) {
  Fonctions->CreerArticlesParDefaut();
  const Cardinal Cpe = TFonction::ChercherParLibelle(TP_PersonnelEtablissement, "CPE");
  const Cardinal n = AjouterAgent("DUPONT", "Jean");
  TypeAgent A;
  ASSERT_TRUE(TAgent::Lire(n, A));
  A.Fonction = Cpe;
  ASSERT_TRUE(ModifierSurModeleAgentNumero(n, A));
  TArticleDansBase P;
  ArticleDansBase(&A, &Base, P);
  Integer Numero = 0;
  Agents->ChercherArticleEquivalent(&P, Numero);
  EXPECT_EQ(Numero, static_cast<Integer>(n));
  A.Prenoms.SetValeur("JEAN");
  Agents->ChercherArticleEquivalent(&P, Numero);
  EXPECT_EQ(Numero, -1);
}

// Without contact article: the checker makes one (login from the name, a
// 6-character password); when that fails, the second correction deletes
// the staff member.
TEST_F(Agent, VerificateurDeLArticleDeContact) {
  const Cardinal Sans = AjouterAgent("PETIT", "Anne");
  const Cardinal Avec = AjouterAgent("GRAND", "Luc", AjouterInfos("GRAND"));
  TErreur* E = Agents->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  EXPECT_NE(E->GetMessage().find("Vérification Agent : Absence référence Infos Agent Ident = "), std::string::npos)
      << E->GetMessage();
  EXPECT_NE(E->GetMessage().find("Nom = 'PETIT';Prénoms = 'Anne';"), std::string::npos) << E->GetMessage();
  TypeAgent A;
  ASSERT_TRUE(TAgent::Lire(Sans, A));
  TypeInfosAgent I;
  ASSERT_TRUE(TInfosAgent::Lire(A.InfosAgent, I));
  EXPECT_EQ(I.Login.GetValeur(), "PETIT");
  EXPECT_EQ(I.MotDePasseInternet.GetValeur().size(), 6u);
  EXPECT_TRUE(TAgent::Lire(Avec, A));

  // A contact article that cannot be made (the gateway refuses it): the
  // staff member is deleted.
  fixtures_personnel::TPasserelleEnregistreuse<TypeInfosAgent> Refus;
  Refus.Refuser = true;
  const Cardinal Perdu = AjouterAgent("ROUX", "Paul");
  Agents->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  EXPECT_FALSE(TNetAgent::Existe(Perdu));
  EXPECT_TRUE(TNetAgent::Existe(Sans));
}

// The countries are not built yet: a test-only declaration.
struct TypePaysEssai {
  Cardinal Ident = 0;
  TypeChaineCourte<30> Libelle;
};
class TNetPaysEssai;
using TBasePaysEssai = TNetTableEntite<TNetPaysEssai, TypePaysEssai>;
class TNetPaysEssai : public TBasePaysEssai {
  GRD_CLASSE_EN_LIGNE(TNetPaysEssai, TBasePaysEssai)
 public:
  using TBasePaysEssai::TBasePaysEssai;
  static const TDeclarationTable& Declaration() {
    static const TDeclarationTable D = [] {
      using T = TypePaysEssai;
      TDeclarationTable D("PAYS", ".PAY", sizeof(T));
      D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Libelle));
      return D;
    }();
    return D;
  }
};

// A lost country of a contact article is reported and cleared.
TEST(InfosAgentPays, PaysPerduSignaleEtEfface) {
  InitialiserModulePersonnel();
  essai_trans::TBaseEssaiTrans Base;
  Base.Version = V(11, 0, 1, 5);
  Possede<TNetPaysEssai> Pays(TNetPaysEssai::Ouvrir(&Base, Base.Version, "base.grd"));
  Possede<TNetInfosAgent> Infos(TNetInfosAgent::Ouvrir(&Base, Base.Version, "base.grd"));
  Base.Tables = {Pays.get(), Infos.get()};
  Pays->CreerXi();
  Infos->CreerXi();
  essai_trans::TAccesTablesEssai Acces(Base);
  DefinirIndexBaseCourante(0);
  TypePaysEssai P;
  P.Libelle.SetValeur("Belgique");
  Cardinal NumeroPays = 0;
  Pays->CreerArticle(&P, NumeroPays);
  TypeInfosAgent I;
  InitialiserInfosAgent(I);
  I.Login.SetValeur("A");
  I.Pays = NumeroPays;
  Cardinal Numero = 0;
  Infos->CreerArticle(&I, Numero);
  std::vector<Cardinal> Du;
  InfosAgentsDuPays(NumeroPays, Du);
  EXPECT_EQ(Du, std::vector<Cardinal>{Numero});
  XiSupprimerArticle(TNetPaysEssai::Courant(), NumeroPays);
  TErreur* E = Infos->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  EXPECT_NE(E->GetMessage().find("NumeroPays incorrect"), std::string::npos) << E->GetMessage();
  ASSERT_TRUE(TInfosAgent::Lire(Numero, I));
  EXPECT_EQ(I.Pays, 0u);
  Infos->LibererXi();
  Pays->LibererXi();
}

}  // namespace agent_essai
}  // namespace
}  // namespace grd
