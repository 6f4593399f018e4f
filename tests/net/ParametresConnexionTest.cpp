// The connection parameter files: "Client.cfg" read and written byte for
// byte against the independent generator (tools/fixtures/client_cfg.py), the
// layout of older versions, damaged sizes, the import of older registry
// settings, "ParamConnex.ini" with hostile names and addresses, and which
// files are trusted where.
#include "DossierSource.h"
#include "net/ParametresConnexion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "net/CommunicationTcp.h"
#include "net/CommunicationUdp.h"
#include "net/KvClientServeur.h"
#include "values/DossierEssai.h"
#include "values/Registre.h"

namespace grd {
namespace {

namespace fs = std::filesystem;

// The client end as far as the parameters go: ports kept by its two
// communication objects.
class TClientParametres : public TKvClientServeur {
  GRD_CLASSE_EN_LIGNE(TClientParametres, TKvClientServeur)
 public:
  TClientParametres() : TKvClientServeur(nullptr) {}
  void AfterConstruction() override {
    TKvClientServeur::AfterConstruction();
    DefinirCommunications(Creer<TCommunicationUdpClient>(this), Creer<TCommunicationTcpClient>(this));
  }
  std::string GetPortUdpServeur() override { return Udp()->GetPortServeur(); }
  void SetPortUdpServeur(const std::string& Valeur) override { Udp()->SetPortServeur(Valeur); }
  std::string GetPortTcpServeur() override { return Tcp()->GetPortServeur(); }
  void SetPortTcpServeur(const std::string& Valeur) override { Tcp()->SetPortServeur(Valeur); }
};

TypeServeursIP Serveur(Byte Genre, Cardinal Numero, const std::string& Adresse, const std::string& Port,
                       const std::string& Description) {
  TypeServeursIP s;
  s.Genre = Genre;
  s.Numero = Numero;
  s.Adresse = Adresse;
  s.Port = Port;
  s.Description = Description;
  return s;
}

std::vector<std::string> Lignes(const TXiServeursIP& L) {
  std::vector<std::string> r;
  for (const TypeServeursIP& s : L.Articles())
    r.push_back(std::to_string(s.Genre) + "/" + std::to_string(s.Numero) + " " + s.Adresse.GetValeur() + ":" +
                s.Port.GetValeur() + " " + s.Description.GetValeur());
  return r;
}

class ParametresConnexion : public ::testing::Test {
 protected:
  ParametresConnexion()
      : Env{{"HOME", d.Chemin()},
            {"XDG_CONFIG_HOME", d.Chemin("config")},
            {"KORVEL_PARAMETRES_MACHINE", d.Chemin("machine")}} {}

  void SetUp() override {
    d.Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    d.CreerDossier("Bureau");
    d.CreerDossier("programme");
    d.CreerDossier("machine");
    ASSERT_TRUE(Fixtures);

    ReinitialiserReglagesParametresConnexion();
    auto& R = ReglagesParametresConnexion();
    R.DossierProgramme = d.Chemin("programme");
    R.CheminProgramme = "/opt/gradalis/gradalis";
    R.ProgrammeSurLecteurLocal = [this] { return Local; };
    InitialiserServeurs();
    Client.reset(Creer<TClientParametres>());
  }
  // The generator runs once for the whole suite.
  static void SetUpTestSuite() {
    Fixtures = new TDossierEssai;
    const std::string Commande = "python3 \"" + aide_tests::DossierSource() +
                                 "/tools/fixtures/client_cfg.py\" \"" + Fixtures->Chemin() + "\"";
    if (std::system(Commande.c_str()) != 0) {
      ADD_FAILURE() << Commande;
      delete Fixtures;
      Fixtures = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete Fixtures;
    Fixtures = nullptr;
  }
  void TearDown() override {
    Client.reset();
    ReinitialiserReglagesParametresConnexion();
    FinaliserModuleParametresConnexion();
  }

  static std::string Fixture(const std::string& Nom) { return TDossierEssai::Lire(Fixtures->Chemin(Nom)); }
  std::string CfgProgramme() { return d.Chemin("programme/Client.cfg"); }
  std::string CfgUtilisateur() { return d.Chemin("config/Korvel/Gradalis/Client.cfg"); }
  std::string CfgMachine() { return d.Chemin("machine/Client.cfg"); }
  std::set<std::string> Bureau() {
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(d.Chemin("Bureau"))) r.insert(e.path().filename().string());
    return r;
  }

  static inline TDossierEssai* Fixtures = nullptr;
  TDossierEssai d;
  TEnvironnementEssai Env;
  bool Local = true;
  Possede<TClientParametres> Client;
};

// ---- Client.cfg

TEST_F(ParametresConnexion, AllerRetourOctetPourOctet) {
  struct Cas {
    const char* Fixture;
    std::vector<std::string> Serveurs;
    std::string PortUdp, PortEcoute;
    Integer Mode;
    Byte OctetModule;
  } Table[] = {
      {"courant-vide.cfg", {}, "55000", "0", 0, 0x2A},
      {"courant-trois.cfg",
       {"0/0 10.0.0.5:49300 Collège Jean Moulin", "0/0 serveur.lycee.fr:49200 Lycée Pasteur",
        "1/1 192.168.1.10:49300 192.168.1.10"},
       "55001",
       "49400",
       1,
       7},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Fixture);
    const std::string Octets = Fixture(c.Fixture);
    d.Ecrire("programme/Client.cfg", Octets);
    ReglagesParametresConnexion().ParametresParPoste = false;
    ChargerParametresConnexion(Client.get());
    EXPECT_EQ(Lignes(ServeursIP()), c.Serveurs);
    EXPECT_EQ(Client->GetPortUdpServeur(), c.PortUdp);
    EXPECT_EQ(Client->Tcp()->GetPortLocal(), c.PortEcoute);
    EXPECT_EQ(Client->Tcp()->GetRole(), c.Mode);
    EXPECT_EQ(ReglagesParametresConnexion().OctetModule, c.OctetModule);
    EXPECT_TRUE(ReglagesParametresConnexion().ParametresParPoste);

    fs::remove(CfgProgramme());
    SauverParametresConnexion(Client.get());
    EXPECT_EQ(TDossierEssai::Lire(CfgProgramme()), Octets);
  }
  EXPECT_EQ(Fixture("courant-vide.cfg").size(), 1097u);
}

TEST_F(ParametresConnexion, AncienneVersionReecriteAuFormatCourant) {
  d.Ecrire("programme/Client.cfg", Fixture("ancien-deux.cfg"));
  ChargerParametresConnexion(Client.get());
  EXPECT_EQ(Lignes(ServeursIP()), (std::vector<std::string>{"0/0 172.16.0.9:49300 Salle des professeurs",
                                                            "1/2 etab2.local:49201 Établissement été"}));
  // The mode is the low byte of its word.
  EXPECT_EQ(Client->Tcp()->GetRole(), 1);
  SauverParametresConnexion(Client.get());
  EXPECT_EQ(TDossierEssai::Lire(CfgProgramme()), Fixture("ancien-deux-reecrit.cfg"));
}

TEST_F(ParametresConnexion, TailleEndommageeSupprimeLeFichier) {
  auto Mettre = [](std::string o, std::size_t Position, Cardinal Valeur) {
    for (int i = 0; i < 4; ++i) o[Position + i] = static_cast<char>(Valeur >> (8 * i));
    return o;
  };
  const std::string Courant = Fixture("courant-trois.cfg");
  const std::string Ancien = Fixture("ancien-deux.cfg");
  std::string LongueurAdresse = Courant;
  LongueurAdresse[1097 + 8] = 61;  // the first address longer than its 60 units
  struct Cas {
    const char* Nom;
    std::string Octets;
  } Table[] = {
      {"vide", ""},
      {"un octet", Courant.substr(0, 1)},
      {"entete coupe", Courant.substr(0, 600)},
      {"un octet de moins", Courant.substr(0, Courant.size() - 1)},
      {"un octet de trop", Courant + '\0'},
      {"N + 1", Mettre(Courant, 1093, 4)},
      {"N immense", Mettre(Courant, 1093, 0xFFFFFFFF)},
      {"ancien, N immense", Mettre(Ancien, 581, 0x7FFFFFFF)},
      {"ancien, un octet de moins", Ancien.substr(0, Ancien.size() - 1)},
      {"ancien lu comme courant", Ancien.substr(0, 2) + Courant.substr(2, 8) + Ancien.substr(10)},
      {"texte trop long", LongueurAdresse},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    InitialiserServeurs();
    ServeursIP().Ajouter(Serveur(0, 0, "ancien", "1", ""));
    Client->SetPortUdpServeur("123");
    Client->Tcp()->SetPortLocal("456");
    d.Ecrire("programme/Client.cfg", c.Octets);
    ChargerParametresConnexion(Client.get());
    EXPECT_FALSE(fs::exists(CfgProgramme()));
    EXPECT_EQ(ServeursIP().NombreArticles(), 0);
    EXPECT_EQ(Client->GetPortUdpServeur(), "0");
    EXPECT_EQ(Client->Tcp()->GetPortLocal(), "0");
  }
}

TEST_F(ParametresConnexion, SignatureInconnueLaisseToutEnPlace) {
  const std::string Octets = Fixture("signature-inconnue.cfg");
  d.Ecrire("programme/Client.cfg", Octets);
  ServeursIP().Ajouter(Serveur(0, 0, "garde", "1", ""));
  Client->SetPortUdpServeur("123");
  ChargerParametresConnexion(Client.get());
  EXPECT_EQ(TDossierEssai::Lire(CfgProgramme()), Octets);
  EXPECT_EQ(Lignes(ServeursIP()), (std::vector<std::string>{"0/0 garde:1 "}));
  EXPECT_EQ(Client->GetPortUdpServeur(), "123");
}

// ---- Where the files are, and which are trusted

TEST_F(ParametresConnexion, FichierParPosteDeConfiance) {
  struct Cas {
    uid_t Proprietaire;
    mode_t Mode;
    bool Accepte;
  } Table[] = {
      {0, S_IFREG | 0644, true},      {1000, S_IFREG | 0600, true},  {1001, S_IFREG | 0644, false},
      {0, S_IFREG | 0666, false},     {1000, S_IFREG | 0646, false}, {1000, S_IFDIR | 0755, false},
      {1000, S_IFIFO | 0600, false},
  };
  for (const Cas& c : Table) {
    struct stat Etat {};
    Etat.st_uid = c.Proprietaire;
    Etat.st_mode = c.Mode;
    EXPECT_EQ(FichierParametresAccepte(Etat, 1000), c.Accepte) << c.Proprietaire << " " << std::oct << c.Mode;
  }
}

TEST_F(ParametresConnexion, ParPosteFichierUtilisateurPuisFichierMachine) {
  Local = false;
  ReglagesParametresConnexion().ParametresParPoste = true;
  // Nothing beside the program is read when it runs from the network.
  d.Ecrire("programme/Client.cfg", Fixture("courant-vide.cfg"));
  d.Ecrire("machine/Client.cfg", Fixture("courant-trois.cfg"));
  ChargerParametresConnexion(Client.get());
  ASSERT_EQ(ServeursIP().NombreArticles(), 3);

  // Saving goes to the user's own file, in a private folder; the
  // administrator's file stays as it was.
  ServeursIP().Supprimer(0);
  SauverParametresConnexion(Client.get());
  ASSERT_TRUE(fs::exists(CfgUtilisateur()));
  struct stat Etat {};
  ASSERT_EQ(::stat(d.Chemin("config/Korvel/Gradalis").c_str(), &Etat), 0);
  EXPECT_EQ(Etat.st_mode & 0777, 0700u);
  EXPECT_EQ(TDossierEssai::Lire(CfgMachine()), Fixture("courant-trois.cfg"));

  // The user's file comes first.
  ChargerParametresConnexion(Client.get());
  EXPECT_EQ(ServeursIP().NombreArticles(), 2);

  // A file anyone may change is not used: the machine's is read instead.
  ::chmod(CfgUtilisateur().c_str(), 0666);
  ChargerParametresConnexion(Client.get());
  EXPECT_EQ(ServeursIP().NombreArticles(), 3);
  EXPECT_TRUE(fs::exists(CfgUtilisateur()));

  // Saving replaces that file by one of the user's.
  SauverParametresConnexion(Client.get());
  ASSERT_EQ(::stat(CfgUtilisateur().c_str(), &Etat), 0);
  EXPECT_EQ(Etat.st_mode & 0777, 0644u);
}

TEST_F(ParametresConnexion, FichierRefuseCommeAbsent) {
  Local = false;
  ReglagesParametresConnexion().ParametresParPoste = true;
  const std::string Octets = Fixture("courant-trois.cfg");
  struct Cas {
    const char* Nom;
    bool Racine;  // needs the right to give the file away
  } Table[] = {{"modifiable par tous", false}, {"autre proprietaire", true}};
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    if (c.Racine && ::geteuid() != 0) continue;
    d.Ecrire("machine/Client.cfg", Octets);
    if (c.Racine)
      ASSERT_EQ(::chown(CfgMachine().c_str(), 54321, 54321), 0);
    else
      ::chmod(CfgMachine().c_str(), 0666);
    InitialiserServeurs();
    ChargerParametresConnexion(Client.get());
    // Taken as absent: the (empty) registry settings are imported instead.
    EXPECT_EQ(Lignes(ServeursIP()), (std::vector<std::string>{"1/1 : ", "1/2 : "}));
    EXPECT_EQ(TDossierEssai::Lire(CfgMachine()), Octets);
    fs::remove(CfgMachine());
  }
}

TEST_F(ParametresConnexion, EmplacementDEcriture) {
  const std::string Programme = CfgProgramme(), Utilisateur = CfgUtilisateur();
  struct Cas {
    bool Local, AbsentAuDemarrage;
    std::string Attendu;
  } Table[] = {{true, false, Programme}, {true, true, Programme}, {false, true, Programme}, {false, false, Utilisateur}};
  for (const Cas& c : Table) {
    Local = c.Local;
    ReglagesParametresConnexion().FichierAbsentAuDemarrage = c.AbsentAuDemarrage;
    EXPECT_EQ(CheminEcritureParametres(), c.Attendu);
  }
}

TEST_F(ParametresConnexion, EnteteDuFichierParPoste) {
  EXPECT_FALSE(LireEnteteParametres());
  d.Ecrire("machine/Client.cfg", Fixture("courant-trois.cfg"));
  EXPECT_TRUE(LireEnteteParametres());
  EXPECT_TRUE(ReglagesParametresConnexion().ParametresParPoste);
  // The user's file, too short for its header, is deleted.
  d.Ecrire("config/Korvel/Gradalis/Client.cfg", std::string(10, '\0'));
  ReglagesParametresConnexion().ParametresParPoste = false;
  EXPECT_FALSE(LireEnteteParametres());
  EXPECT_FALSE(fs::exists(CfgUtilisateur()));
  EXPECT_FALSE(ReglagesParametresConnexion().ParametresParPoste);
}

// ---- Registry settings of older clients

TEST_F(ParametresConnexion, ImportDuRegistre) {
  struct Cas {
    const char* Valeurs;
    std::vector<std::string> Serveurs;
    std::string PortUdp;
  } Table[] = {
      {"\"Parametres Ip Local Fixe\"=\"192.168.0.2\"\n",
       {"0/0 192.168.0.2:49300 Serveur local", "1/1 : ", "1/2 : "},
       "0"},
      {"\"Port UDP Envoi\"=\"55010\"\n\"Serveur 1 AdresseIP\"=\"10.1.1.1\"\n\"Serveur 1 PortTCP\"=\"49200\"\n"
       "\"Serveur 1 Desc\"=\"Lycée\"\n\"Serveur 2 AdresseIP\"=\"10.1.1.2\"\n\"Serveur 3 AdresseIP\"=\" \"\n"
       "\"Serveur 4 AdresseIP\"=\"10.1.1.4\"\n\"Parametres Ip Local Fixe\"=\"192.168.0.2\"\n"
       "\"Serveur Etab2 AdresseIP\"=\"etab2\"\n\"Serveur Etab2 PortTCP\"=\"49300\"\n",
       {"0/0 10.1.1.1:49200 Lycée", "0/0 10.1.1.2: ", "1/1 : ", "1/2 etab2:49300 etab2"},
       "55010"},
  };
  ReglagesParametresConnexion().ParametresParPoste = true;
  for (const Cas& c : Table) {
    d.Ecrire("config/Korvel/registre.utilisateur",
             std::string("[Software\\Korvel\\Gradalis\\11.0\\Client]\n") + c.Valeurs);
    InitialiserRegistre(
        [](TypeVersion& V) {
          V.Nom = "Gradalis";
          V.Numeros[0] = 11;
        },
        20);
    InitialiserServeurs();
    Client->SetPortUdpServeur("123");
    ChargerParametresConnexion(Client.get());
    LibererRegistre();
    EXPECT_EQ(Lignes(ServeursIP()), c.Serveurs);
    EXPECT_EQ(Client->GetPortUdpServeur(), c.PortUdp);
    EXPECT_FALSE(fs::exists(CfgProgramme()));
  }
}

// ---- ParamConnex.ini

TEST_F(ParametresConnexion, ParamConnexAjouteServeursEtRaccourcis) {
  d.Ecrire("programme/ParamConnex.ini",
           "\xEF\xBB\xBFServeur=Lycee:192.168.1.10:49300\r\nAutre=x, Serveur=Lycee:192.168.1.10:49300\n"
           "\"Serveur=College:college.local:http\",serveur=Minuscule:10.0.0.9:1\n");
  ChargerParametresConnexion(Client.get());
  EXPECT_EQ(Lignes(ServeursIP()), (std::vector<std::string>{"0/0 192.168.1.10:49300 Lycee",
                                                            "0/0 college.local:http College"}));
  EXPECT_FALSE(fs::exists(d.Chemin("programme/ParamConnex.ini")));
  EXPECT_EQ(Bureau(), (std::set<std::string>{"Connexion au serveur College.desktop",
                                             "Connexion au serveur Lycee.desktop"}));
  EXPECT_EQ(TDossierEssai::Lire(d.Chemin("Bureau/Connexion au serveur Lycee.desktop")),
            "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Connexion au serveur Lycee\n"
            "Comment=Connexion à Gradalis Serveur sur le poste \"192.168.1.10\"\n"
            "Exec=\"/opt/gradalis/gradalis\" \"192.168.1.10\" \"49300\"\nTerminal=false\n");
  // Saved at once.
  EXPECT_EQ(fs::file_size(CfgProgramme()), 1097u + 2 * 300u);
}

TEST_F(ParametresConnexion, ParamConnexMalFormeArreteLaLecture) {
  d.Ecrire("programme/ParamConnex.ini", "Serveur=A:10.0.0.1:1 Serveur=Lycee:192.168.1.10 Serveur=B:10.0.0.2:2");
  ChargerParametresConnexion(Client.get());
  EXPECT_EQ(Lignes(ServeursIP()), (std::vector<std::string>{"0/0 10.0.0.1:1 A"}));
  EXPECT_TRUE(fs::exists(d.Chemin("programme/ParamConnex.ini")));
  EXPECT_TRUE(fs::exists(CfgProgramme()));
}

TEST_F(ParametresConnexion, ParamConnexNomsEtAdressesHostiles) {
  const std::string Longue(61, 'a');
  d.Ecrire("programme/ParamConnex.ini",
           "Serveur=../../../etc/x:10.0.0.1:1\n"
           "Serveur=A:$(reboot):49300\n"
           "Serveur=B:-oProxyCommand:49300\n"
           "Serveur=C:10.0.0.3:1;id\n"
           "Serveur=D:10.0.0.4:99999\n"
           "Serveur=E:10.0.0.5:0\n"
           "\"Serveur=F:h`id`:1\"\n"
           "Serveur=G:" + Longue + ":1\n"
           "Serveur=H:h\\x:1\n"
           "Serveur=50%:serveur-1.lycee_b.fr:ssh\n"
           "\"Serveur=I\x7F:10.0.0.6:2\"\n");
  ChargerParametresConnexion(Client.get());
  EXPECT_EQ(Lignes(ServeursIP()),
            (std::vector<std::string>{"0/0 10.0.0.1:1 ../../../etc/x", "0/0 10.0.0.6:2 I\x7F",
                                      "0/0 serveur-1.lycee_b.fr:ssh 50%"}));
  EXPECT_EQ(Bureau(), (std::set<std::string>{"Connexion au serveur .._.._.._etc_x.desktop",
                                             "Connexion au serveur 50%.desktop", "Connexion au serveur I_.desktop"}));
  // Nothing was made anywhere else.
  std::set<std::string> Fichiers;
  for (const auto& e : fs::recursive_directory_iterator(d.Chemin()))
    if (e.is_regular_file()) Fichiers.insert(fs::relative(e.path(), d.Chemin()).string());
  for (const std::string& f : Fichiers)
    EXPECT_TRUE(f.rfind("Bureau/", 0) == 0 || f == "programme/Client.cfg" || f == "config/user-dirs.dirs")
        << f;
}

TEST_F(ParametresConnexion, ParamConnexIgnoreAvecLeFichierParPoste) {
  Local = false;
  ReglagesParametresConnexion().ParametresParPoste = true;
  d.Ecrire("programme/ParamConnex.ini", "Serveur=Lycee:192.168.1.10:49300");
  ChargerParametresConnexion(Client.get());
  EXPECT_TRUE(fs::exists(d.Chemin("programme/ParamConnex.ini")));
  EXPECT_TRUE(Bureau().empty());
}

TEST(TexteDelimite, Decoupage) {
  struct Cas {
    std::string Texte;
    char Delimiteur;
    std::vector<std::string> Items;
  } Table[] = {
      {"a, b,,c", ',', {"a", "b", "", "c"}},
      {"  a\tb\r\n", ',', {"a", "b"}},
      {"\"x \"\"y\"\"\",z,", ',', {"x \"y\"", "z", ""}},
      {"\"ouvert", ',', {"ouvert"}},
      {"Serveur=Lycee:1.2.3.4:1", '=', {"Serveur", "Lycee:1.2.3.4:1"}},
      {"Serveur=Mon Lycee:1.2.3.4:1", '=', {"Serveur", "Mon", "Lycee:1.2.3.4:1"}},
      {std::string("a,b\0,c", 7), ',', {"a", "b"}},
  };
  for (const Cas& c : Table) EXPECT_EQ(DecouperTexteDelimite(c.Texte, c.Delimiteur), c.Items) << c.Texte;
}

// ---- The list

TEST_F(ParametresConnexion, OrdreDeLaListeEtServeursEtablissement) {
  TXiServeursIP& L = ServeursIP();
  EXPECT_TRUE(L.Ajouter(Serveur(1, 2, "b", "1", "")));
  EXPECT_TRUE(L.Ajouter(Serveur(0, 0, "zeta", "1", "")));
  EXPECT_TRUE(L.Ajouter(Serveur(1, 1, "c", "1", "")));
  EXPECT_TRUE(L.Ajouter(Serveur(0, 0, "alpha", "2", "")));
  EXPECT_TRUE(L.Ajouter(Serveur(0, 0, "alpha", "10", "")));
  // Key 2 is unique; its texts compare as keys do, without regard to case.
  EXPECT_FALSE(L.Ajouter(Serveur(0, 0, "ALPHA", "2", "autre")));
  EXPECT_EQ(Lignes(L), (std::vector<std::string>{"0/0 alpha:10 ", "0/0 alpha:2 ", "0/0 zeta:1 ", "1/1 c:1 ",
                                                 "1/2 b:1 "}));
  EXPECT_EQ(L.PositionsParAdresse(), (std::vector<Integer>{0, 1, 4, 3, 2}));
  EXPECT_EQ(L.Chercher(Serveur(0, 0, "Zeta", "1", "x")), 2);
  EXPECT_EQ(L.Chercher(Serveur(0, 1, "zeta", "1", "")), -1);

  EXPECT_TRUE(ServeurEtablissementExiste(2));
  EnregistrerServeurEtablissement(2, Serveur(0, 0, "nouveau", "49300", "Nouveau"));
  EnregistrerServeurEtablissement(3, Serveur(0, 0, "trois", "49300", ""));
  EXPECT_TRUE(ServeurEtablissementExiste(3));
  EXPECT_FALSE(ServeurEtablissementExiste(4));
  EXPECT_EQ(Lignes(L), (std::vector<std::string>{"0/0 alpha:10 ", "0/0 alpha:2 ", "0/0 zeta:1 ", "1/1 c:1 ",
                                                 "1/2 nouveau:49300 Nouveau", "1/3 trois:49300 "}));
}

}  // namespace
}  // namespace grd
