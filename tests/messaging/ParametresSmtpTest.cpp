// The e-mail settings: the store's key, the older sources, the dialog's
// validation and the fetching before a sending.
#include "messaging/ParametresSmtp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "messaging/AideConfiguration.h"
#include "platform/RegistryHive.h"
#include "values/Brouillage.h"

namespace grd {
namespace {

class ParametresSmtp : public essai::ConfigurationIsolee {
 protected:
  TRegistryHive& Hive() { return *TRegistryHive::DeRacine(HKEY_CURRENT_USER); }
  void Ecrire(const std::string& Cle, const std::string& Nom, TValeurRegistre V) {
    ASSERT_TRUE(Hive().CreerCle(Cle));
    ASSERT_TRUE(Hive().EcrireValeur(Cle, Nom, V));
  }
  void Chaine(const std::string& Cle, const std::string& Nom, const std::string& V) {
    Ecrire(Cle, Nom, TValeurRegistre::DeChaine(V));
  }
  void Entier(const std::string& Cle, const std::string& Nom, Cardinal V) {
    Ecrire(Cle, Nom, TValeurRegistre::DEntier(V));
  }
  // An ANSI password scrambled the way older versions kept it, in hex.
  static std::string AnsiBrouille(const std::string& MotDePasse) {
    std::string Champ(16, '\0');
    BrouillerChamp(MotDePasse.data(), MotDePasse.size(), Champ.data(), true, Champ.size());
    return OctetsVersHexa(Champ.data(), Champ.size());
  }
  static TypeParametresInternet Complets() {
    TypeParametresInternet P = ParametresInternetParDefaut();
    P.Renseigne = true;
    P.NomServeur = "smtp.college.fr";
    P.PortIpServeur = 587;
    P.NomExpediteur = "Collège";
    P.AdresseExpediteur = "secretariat@college.fr";
    P.AdresseReponse = "vie.scolaire@college.fr";
    P.AvecAuthentification = true;
    P.Identifiant = "secretariat";
    P.MotDePasse = "Mot de passe très secret";
    P.UtiliserProxy = true;
    P.NomProxy = "proxy.lan";
    P.PortIpProxy = 3128;
    P.AvecAuthentificationProxy = true;
    P.IdentifiantProxy = "p";
    P.MotDePasseProxy = "proxypass";
    return P;
  }
};

bool Egaux(const TypeParametresInternet& a, const TypeParametresInternet& b) {
  return a.Renseigne == b.Renseigne && a.NomServeur == b.NomServeur && a.PortIpServeur == b.PortIpServeur &&
         a.NomExpediteur == b.NomExpediteur && a.AdresseExpediteur == b.AdresseExpediteur &&
         a.AdresseReponse == b.AdresseReponse && a.AvecAuthentification == b.AvecAuthentification &&
         a.Identifiant == b.Identifiant && a.MotDePasse == b.MotDePasse && a.UtiliserProxy == b.UtiliserProxy &&
         a.NomProxy == b.NomProxy && a.PortIpProxy == b.PortIpProxy &&
         a.AvecAuthentificationProxy == b.AvecAuthentificationProxy && a.IdentifiantProxy == b.IdentifiantProxy &&
         a.MotDePasseProxy == b.MotDePasseProxy;
}

TEST_F(ParametresSmtp, SansRienLesValeursParDefaut) {
  TypeParametresInternet P;
  LireParametresInternet(P);
  EXPECT_FALSE(P.Renseigne);
  EXPECT_EQ(P.PortIpServeur, 25);
  EXPECT_EQ(P.PortIpProxy, 8080);
  EXPECT_TRUE(ParametresInternetIncomplets(P));
}

TEST_F(ParametresSmtp, EcritureLectureMotsDePasseBrouilles) {
  const TypeParametresInternet Ecrit = Complets();
  EcrireParametresInternet(Ecrit);
  TypeParametresInternet Lu;
  LireParametresInternet(Lu);
  EXPECT_TRUE(Egaux(Lu, Ecrit));
  // The store is the user's alone and holds no password in clear.
  struct stat Etat {};
  ASSERT_EQ(stat(TRegistryHive::CheminUtilisateur().c_str(), &Etat), 0);
  EXPECT_EQ(Etat.st_mode & 0777, 0600u);
  std::ifstream f(TRegistryHive::CheminUtilisateur());
  std::stringstream Texte;
  Texte << f.rdbuf();
  EXPECT_EQ(Texte.str().find("Mot de passe"), std::string::npos);
  EXPECT_EQ(Texte.str().find("proxypass"), std::string::npos);
  EXPECT_NE(Texte.str().find("\"MotDePasseCrypte\""), std::string::npos);
  // The scrambled value: 2 bytes per character + 4, at least 16.
  TValeurRegistre V;
  ASSERT_TRUE(Hive().LireValeur(CleParametresSmtp, "MotDePasseCrypte", V));
  EXPECT_EQ(V.Texte.size(), 2u * (2 * 24 + 4));
  ASSERT_TRUE(Hive().LireValeur(CleParametresSmtp, "MotDePasseCrypteProxy", V));
  EXPECT_EQ(V.Texte.size(), 2u * 22);
}

TEST_F(ParametresSmtp, CleDeLaVersionSansAuthentificationProxy) {
  const std::string Cle = CleParametresSmtp;
  Chaine(Cle, "NomServeur", "smtp.x");
  Entier(Cle, "PortIpServeur", 25);
  Entier(Cle, "AvecAuthentification", 0);
  Entier(Cle, "UtiliserProxy", 0);
  Entier(Cle, "PortIpProxy", 8080);
  TypeParametresInternet P;
  LireParametresInternet(P);
  EXPECT_FALSE(P.Renseigne) << "no SMTP password: the key is not taken";
  std::string Champ(16, '\0');
  BrouillerChaine("abc", Champ.data(), Champ.size());
  Chaine(Cle, "MotDePasseCrypte", OctetsVersHexa(Champ.data(), Champ.size()));
  LireParametresInternet(P);
  EXPECT_TRUE(P.Renseigne);
  EXPECT_EQ(P.NomServeur, "smtp.x");
  EXPECT_EQ(P.MotDePasse, "abc");
  // The older ANSI form when the UTF-16 one is absent.
  Entier(Cle, "AvecAuthentificationProxy", 1);
  Chaine(Cle, "MotDePasseProxy", AnsiBrouille("ancien"));
  LireParametresInternet(P);
  EXPECT_TRUE(P.Renseigne);
  EXPECT_EQ(P.MotDePasseProxy, "ancien");
}

TEST_F(ParametresSmtp, CleIncompleteOuAbimee) {
  EcrireParametresInternet(Complets());
  TypeParametresInternet P;
  // A damaged scrambled value makes the key fail: defaults.
  Chaine(CleParametresSmtp, "MotDePasseCrypte", "ABC");
  LireParametresInternet(P);
  EXPECT_FALSE(P.Renseigne);
  EXPECT_EQ(P.NomServeur, "");
}

TEST_F(ParametresSmtp, AncienneCle) {
  const std::string Cle = CleParametresInternetAncienne;
  Chaine(Cle, "SMTP", "smtp.ancien.fr");
  Chaine(Cle, "PortSMTP", "465");
  Chaine(Cle, "Name", "Collège");
  Chaine(Cle, "Email", "a@ancien.fr");
  Entier(Cle, "UtiliserAuthentificationSMTP", 1);
  Chaine(Cle, "StockageParametresInternet", "compte");
  Chaine(Cle, "MotDePasseSMTP", AnsiBrouille("vieux"));
  Entier(Cle, "UtiliserProxy", 1);
  Chaine(Cle, "ServeurProxy", "proxy");
  Chaine(Cle, "PortProxy", "3128");
  TypeParametresInternet P;
  LireParametresInternet(P);
  EXPECT_TRUE(P.Renseigne);
  EXPECT_EQ(P.NomServeur, "smtp.ancien.fr");
  EXPECT_EQ(P.PortIpServeur, 465);
  EXPECT_EQ(P.NomExpediteur, "Collège");
  EXPECT_TRUE(P.AvecAuthentification);
  EXPECT_EQ(P.Identifiant, "compte");
  EXPECT_EQ(P.MotDePasse, "vieux");
  EXPECT_EQ(P.NomProxy, "proxy");
  EXPECT_EQ(P.PortIpProxy, 3128);
  // A port that is not a number, or an odd count of digits, fails the source.
  for (auto [Nom, Valeur] : {std::pair<const char*, const char*>{"PortSMTP", "vingt-cinq"},
                             {"MotDePasseSMTP", "ABC"}}) {
    Chaine(Cle, Nom, Valeur);
    LireParametresInternet(P);
    EXPECT_FALSE(P.Renseigne) << Nom;
    EXPECT_EQ(P.NomServeur, "") << Nom;
    Chaine(Cle, "PortSMTP", "465");
    Chaine(Cle, "MotDePasseSMTP", AnsiBrouille("vieux"));
  }
  // Once the program's own key exists, the older one is no longer read.
  EcrireParametresInternet(Complets());
  LireParametresInternet(P);
  EXPECT_EQ(P.NomServeur, "smtp.college.fr");
}

TEST_F(ParametresSmtp, CompteDuGestionnaireEtProxyDuSysteme) {
  const std::string Racine = "Software\\Microsoft\\Internet Account Manager";
  Chaine(Racine, "Default Mail Account", "00000001");
  const std::string Compte = Racine + "\\Accounts\\00000001";
  Chaine(Compte, "SMTP Server", "smtp.fai.fr");
  Entier(Compte, "SMTP Port", 587);
  Chaine(Compte, "SMTP Display Name", "M. Martin");
  Chaine(Compte, "SMTP Email Address", "martin@fai.fr");
  Entier(Compte, "SMTP Use Sicily", 3);
  Chaine(Compte, "SMTP User Name", "martin");
  Chaine(Compte, "POP3 User Name", "pop");
  const std::string Proxy = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
  Entier(Proxy, "ProxyEnable", 1);
  Chaine(Proxy, "ProxyServer", "cache.lan:3128");
  TypeParametresInternet P;
  LireParametresInternet(P);
  EXPECT_FALSE(P.Renseigne) << "pre-filled, to be confirmed in the dialog";
  EXPECT_EQ(P.NomServeur, "smtp.fai.fr");
  EXPECT_EQ(P.PortIpServeur, 587);
  EXPECT_EQ(P.NomExpediteur, "M. Martin");
  EXPECT_EQ(P.AdresseExpediteur, "martin@fai.fr");
  EXPECT_TRUE(P.AvecAuthentification);
  EXPECT_EQ(P.Identifiant, "martin");
  EXPECT_EQ(P.MotDePasse, "");
  EXPECT_TRUE(P.UtiliserProxy);
  EXPECT_EQ(P.NomProxy, "cache.lan");
  EXPECT_EQ(P.PortIpProxy, 3128);
  Entier(Compte, "SMTP Use Sicily", 2);
  Chaine(Proxy, "ProxyServer", "cache.lan");
  LireParametresInternet(P);
  EXPECT_EQ(P.Identifiant, "pop");
  EXPECT_EQ(P.NomProxy, "cache.lan");
  EXPECT_EQ(P.PortIpProxy, 80);
}

TEST_F(ParametresSmtp, ObtenirDemandeQuandIncompletEtEcrit) {
  int Demandes = 0;
  DefinirDemandeParametresInternet([&](TypeParametresInternet& P) {
    ++Demandes;
    TSaisieParametresInternet S = TSaisieParametresInternet::DepuisParametres(P);
    S.NomServeur = " smtp.college.fr ";
    S.NomExpediteur = "Collège";
    S.AdresseExpediteur = "s@college.fr";
    std::string Message;
    return S.Valider(Message, P) == cpiAucun;
  });
  TypeParametresInternet P;
  ObtenirParametresInternet(P);
  EXPECT_EQ(Demandes, 1);
  EXPECT_FALSE(ParametresInternetIncomplets(P));
  EXPECT_EQ(P.NomServeur, "smtp.college.fr");
  // Written: the next reading finds the key, and asks nothing.
  TypeParametresInternet Relu;
  ObtenirParametresInternet(Relu);
  EXPECT_EQ(Demandes, 1);
  EXPECT_TRUE(Egaux(Relu, P));
  DefinirDemandeParametresInternet(nullptr);
}

TEST_F(ParametresSmtp, SansDialogueRienNEstEcrit) {
  TypeParametresInternet P;
  ObtenirParametresInternet(P);
  EXPECT_TRUE(ParametresInternetIncomplets(P));
  EXPECT_FALSE(Hive().CleExiste(CleParametresSmtp));
}

TEST(SaisieParametresInternet, Validation) {
  auto Remplie = [] {
    TSaisieParametresInternet S;
    S.NomServeur = "smtp";
    S.NomExpediteur = "n";
    S.AdresseExpediteur = "a@b";
    return S;
  };
  struct Cas {
    const char* Nom;
    std::function<void(TSaisieParametresInternet&)> Changer;
    TChampParametresInternet Champ;
    const char* Message;
  } Table[] = {
      {"complete", [](auto&) {}, cpiAucun, ""},
      {"blank server", [](auto& s) { s.NomServeur = "  "; }, cpiServeur,
       "Vous devez spécifier le nom ou l'adresse IP du serveur de messagerie."},
      {"server first", [](auto& s) { s.NomServeur = s.NomExpediteur = ""; }, cpiServeur,
       "Vous devez spécifier le nom ou l'adresse IP du serveur de messagerie."},
      {"no name", [](auto& s) { s.NomExpediteur = ""; }, cpiNomExpediteur,
       "Vous devez spécifier le nom de l'expéditeur."},
      {"no address", [](auto& s) { s.AdresseExpediteur = ""; }, cpiAdresseExpediteur,
       "Vous devez spécifier l'adresse électronique de l'expéditeur."},
      {"proxy without name", [](auto& s) { s.UtiliserProxy = true; }, cpiNomProxy,
       "Vous devez spécifier le nom ou l'adresse IP du serveur proxy."},
      {"proxy name before login",
       [](auto& s) {
         s.UtiliserProxy = true;
         s.AvecAuthentification = true;
       },
       cpiNomProxy, "Vous devez spécifier le nom ou l'adresse IP du serveur proxy."},
      {"login", [](auto& s) { s.AvecAuthentification = true; }, cpiIdentifiant,
       "Vous devez spécifier un identifiant pour la connexion au serveur de messagerie."},
      {"proxy login", [](auto& s) { s.AvecAuthentificationProxy = true; }, cpiIdentifiantProxy,
       "Vous devez spécifier un identifiant pour la connexion au serveur de messagerie."},
      {"port not a number", [](auto& s) { s.PortServeur = "2x"; }, cpiPortServeur,
       "Le numéro de port du serveur de messagerie doit être un nombre entre 1 et 65535."},
      {"port too large", [](auto& s) { s.PortServeur = "65536"; }, cpiPortServeur,
       "Le numéro de port du serveur de messagerie doit être un nombre entre 1 et 65535."},
      {"proxy port", [](auto& s) { s.PortProxy = "0"; }, cpiPortProxy,
       "Le numéro de port du serveur proxy doit être un nombre entre 1 et 65535."},
  };
  for (Cas& c : Table) {
    TSaisieParametresInternet S = Remplie();
    c.Changer(S);
    TypeParametresInternet P = ParametresInternetParDefaut();
    std::string Message = "?";
    EXPECT_EQ(S.Valider(Message, P), c.Champ) << c.Nom;
    EXPECT_EQ(Message, c.Message) << c.Nom;
    EXPECT_EQ(P.Renseigne, c.Champ == cpiAucun) << c.Nom;
  }
  // Empty ports take their defaults before the checks.
  TSaisieParametresInternet S = Remplie();
  TypeParametresInternet P;
  std::string Message;
  ASSERT_EQ(S.Valider(Message, P), cpiAucun);
  EXPECT_EQ(S.PortServeur, "25");
  EXPECT_EQ(P.PortIpServeur, 25);
  EXPECT_EQ(P.PortIpProxy, 8080);
  // Authentication without a password validates, yet stays incomplete.
  S.AvecAuthentification = true;
  S.Identifiant = "moi";
  ASSERT_EQ(S.Valider(Message, P), cpiAucun);
  EXPECT_TRUE(ParametresInternetIncomplets(P));
}

}  // namespace
}  // namespace grd
