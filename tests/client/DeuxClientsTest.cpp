// Changes travelling between two clients through the loopback test server,
// which keeps its own copy of the base: both clients log in and download the
// base; a change made through a service in client A runs on the server,
// which journals it and sends its command to the clients; client B, whose
// download was under way, holds the command back and applies it once its
// base is read, and its base publishes the change to its subscribers. A
// change the server rolls back sends nothing. The same road for a public
// holiday, through the program's own service which the server publishes
// beside its test service.
//
// Each client is a process of its own, as in real life (the registry of open
// bases, the current base and the client module are process-wide): client A
// and the server run here, on one event loop; client B is this program
// started again on this test alone, and tells what it sees on a pipe, one
// line per fact. Every wait is
// on events (sockets, the pipe) with a limit; nothing sleeps.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BaseServeurTest.h"
#include "client/BaseProgrammeClient.h"
#include "client/DiffusionChangementsClient.h"
#include "client/ModuleClient.h"
#include "engine/RegistreBases.h"
#include "engine/TransactionsBase.h"
#include "engine/programme/EssaiProgramme.h"
#include "net/AideFicheNetClient.h"
#include "net/KvClientUtilisateurs.h"
#include "net/PortsServicesMetier.h"
#include "net/PublicationAbonnement.h"
#include "net/RegistreProxies.h"
#include "ServicesServeurTest.h"
#include "services/declarations/ObjetsParametresServices.h"
#include "services/declarations/ServicesStaff.h"
#include "services/impl/ServiceJourFerie.h"
#include "tables/people/Eleve.h"
#include "tables/structure/JourFerie.h"
#include "tables/structure/ModuleStructure.h"

namespace grd {
namespace deux_clients_test {

constexpr std::uint64_t Limite = 10000;  // ms, on the real clock, for every wait

// The surname of a student in the base at index 0 of this process.
std::string NomEleveClient(Cardinal Numero) {
  if (!BaseDIndexExiste(0)) return {};
  auto* Table = dynamic_cast<TNetXi*>(NetBaseDIndex(0)->TableParNom("ELEVE"));
  TypeEleve Eleve;
  if (!Table || !Table->ChargerArticle(Numero, &Eleve)) return {};
  return Eleve.Nom.GetValeur();
}

// The holiday of number Numero in the base at index 0 of this process, or
// in Base: "<ident> <label>", empty when there is none.
std::string JourFerie(Cardinal Numero, TNetBase* Base = nullptr) {
  if (!Base && BaseDIndexExiste(0)) Base = NetBaseDIndex(0);
  auto* Table = Base ? dynamic_cast<TNetXi*>(Base->TableParNom("JOURFERIE")) : nullptr;
  TypeJourFerie J;
  if (!Table || !Table->ChargerArticle(Numero, &J)) return {};
  return std::to_string(J.Ident) + " " + J.Libelle.GetValeur();
}

// The number of the holiday of identifier Ident in Base (0 when none).
Cardinal NumeroJourFerie(TNetBase& Base, Cardinal Ident) {
  auto* Table = dynamic_cast<TNetXi*>(Base.TableParNom("JOURFERIE"));
  Cardinal Numero = 0;
  return Table && Table->NumeroDIdent(Ident, Numero) ? Numero : 0;
}

// ---- Client B, in a process of its own

// Client B is this test program run again on this test alone, with this
// variable giving the pipe to write to, the server's port, the student
// followed, the table followed and how many changes to wait for ("<fd>
// <port> <number> <table> <count>"). A fresh program rather than a fork of
// this one: B starts with none of the test's state (the server's sockets,
// the registry, the loop), as a real client would.
constexpr const char* VariableClientB = "GRD_DEUX_CLIENTS_B";

struct TClientB {
  int Fd = -1;  // the pipe to the test
  Word Port = 0;
  Cardinal Numero = 0;
  char Table[16] = "ELEVE";
  int Attendues = 2;
  TFicheNetClient* Fiche = nullptr;
  TApplicationClientFactice* Application = nullptr;
  int Publications = 0;

  void Dire(const std::string& Ligne) const {
    const std::string L = Ligne + "\n";
    (void)!write(Fd, L.data(), L.size());
  }
};

// B's subscriber of the students' table: what its base publishes, with the
// student's surname at that moment and whether the download was still
// being finished (orders held back are replayed then).
void SurChangementEleveB(void* Donnee, TPublisher*, const std::vector<std::string>& Chemin, Integer High, void*) {
  auto* B = static_cast<TClientB*>(Donnee);
  std::string Texte = "publie";
  for (Integer i = 0; i <= High && i < static_cast<Integer>(Chemin.size()); ++i) Texte += " " + Chemin[i];
  Cardinal Numero = 0;
  const TypeGenreNotification Genre = TPublisherStd::LireCheminTable(Chemin, Numero);
  const bool Eleves = std::string(B->Table) == "ELEVE";
  if (Eleves ? Genre != GN_ApresModification : Genre != GN_ApresCreation && Genre != GN_ApresModification &&
                                                   Genre != GN_ApresSuppression)
    return;
  ++B->Publications;
  Texte += Eleves ? " nom=" + NomEleveClient(Numero) : " jour=" + JourFerie(Numero);
  Texte += std::string(" rejeu=") + (B->Fiche->ClientDonnees()->Utilisateurs().TransfertBaseEnCours() ? "1" : "0");
  Texte += " etat=" + std::to_string(B->Application->Etats.empty() ? -1 : B->Application->Etats.back());
  B->Dire(Texte);
}

// ---- The test: the server and client A here, client B in its own program

class DeuxClients : public essai::TEssaiFicheNetClient {
 protected:
  void SetUp() override {
    essai::TEssaiFicheNetClient::SetUp();
    essai_programme::InitialiserModules();
    InitialiserModuleClient();
    InitialiserBaseServeurTest();
    // Two processes: the clock is the real one, every wait is bounded.
    DefinirHorloge(nullptr);
    ParametresReseau().DelaiMaximalAttente = Limite;
    Fichier = Dossier.Chemin("ecole.grd");
    essai_programme::EcrireOctets(Fichier, essai_programme::Fixture("P1.grd"));
  }
  void TearDown() override {
    if (Pid > 0) {
      kill(Pid, SIGKILL);
      waitpid(Pid, nullptr, 0);
    }
    if (Surveillance) Boucle->ArreterSurveillance(Surveillance);
    if (Tube >= 0) close(Tube);
    if (B.Fd >= 0) close(B.Fd);
    auto* BaseB = BaseDIndexExiste(0) ? dynamic_cast<TTransactionsBase*>(NetBaseDIndex(0)) : nullptr;
    if (!CheminB.empty() && BaseB)
      if (TPublisher* Publisher = PublisherDeBase(*BaseB))
        Publisher->Desabonner(CheminB, static_cast<Integer>(CheminB.size()) - 1, &SurChangementEleveB, &B);
    Fiche.reset();
    if (BaseDIndexExiste(0)) FermerBaseDIndex(0);
    CopieServeur.reset();
    FinaliserModuleClient();
    essai::TEssaiFicheNetClient::TearDown();
  }

  // True in client B's program (the variable set, and read).
  bool EstClientB() {
    const char* Valeur = std::getenv(VariableClientB);
    if (!Valeur) return false;
    unsigned Port = 0;
    return std::sscanf(Valeur, "%d %u %u %15s %d", &B.Fd, &Port, &B.Numero, B.Table, &B.Attendues) == 5 &&
           (B.Port = static_cast<Word>(Port), true);
  }

  // Client B: logs in, subscribes to the students of its base, downloads
  // the base (the server holds the download until A's change is made),
  // then reports what its base publishes until it has seen two changes.
  // "echec <n>" tells how far it went otherwise.
  int ExecuterClientB() {
    B.Application = &Application;
    B.Fiche = &CreerFiche();
    auto Etat = [&] { return Application.Etats.empty() ? -1 : Application.Etats.back(); };
    Client().Connecter("127.0.0.1", std::to_string(B.Port));
    if (!Boucle->AttendreQue([&] { return Etat() == EtatLogin; }, Limite)) return 10;
    // The copy of the server's base, its students followed before it is
    // read (through every table: reading a base of another version makes
    // its tables anew).
    auto* Base = dynamic_cast<TTransactionsBase*>(NetBaseDIndex(0));
    if (!Base) return 11;
    TPublisher* Publisher = PublisherDeBase(*Base);
    if (!Publisher) return 12;
    CheminB = {"NETXI", B.Table};
    Publisher->Abonner(CheminB, static_cast<Integer>(CheminB.size()) - 1, &SurChangementEleveB, &B);
    if (!Client().Login(0, "MARTIN", "SOLEIL", {}, {})) return 13;
    if (!Boucle->AttendreQue([&] { return Etat() == EtatTelechargementBase; }, Limite)) return 14;
    B.Dire("login");
    Client().DemanderStream(0);
    if (!Boucle->AttendreQue([&] { return Etat() == EtatConnecte; }, Limite)) return 15;
    B.Dire("connecte");
    if (std::string(B.Table) == "ELEVE") B.Dire("nom " + NomEleveClient(B.Numero));
    if (!Boucle->AttendreQue([&] { return B.Publications >= B.Attendues; }, Limite)) return 16;
    B.Dire("fin");
    return 0;
  }
  void ClientB() {
    const int Code = ExecuterClientB();
    if (Code != 0) B.Dire("echec " + std::to_string(Code));
    EXPECT_EQ(Code, 0);
  }

  // Starts the server with its copy of the base and two students.
  void Demarrer() {
    TOptionsServeurTest Options;
    Options.AvecUdp = false;
    Serveur = std::make_unique<TServeurTest>(*Boucle, std::move(Options));
    Serveur->Demarrer();
    CopieServeur = std::make_unique<TBaseServeurTest>(*Serveur, Fichier);
    Eleve1 = CopieServeur->AjouterEleve("Arnaud", "Zelie");
    Eleve2 = CopieServeur->AjouterEleve("Benoit", "Yann");
  }
  // Starts client B's program (its output to nothing, its errors and the
  // sanitizers' reports where ours go) and follows its pipe.
  void LancerClientB(const std::string& Table = "ELEVE", int Attendues = 2) {
    int Fds[2];
    ASSERT_EQ(pipe(Fds), 0);
    fcntl(Fds[0], F_SETFD, FD_CLOEXEC);
    const ::testing::TestInfo* Info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string Programme = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string Filtre = std::string("--gtest_filter=") + Info->test_suite_name() + "." + Info->name();
    std::string Variable = std::string(VariableClientB) + "=" + std::to_string(Fds[1]) + " " +
                           std::to_string(Serveur->PortTcp()) + " " + std::to_string(Eleve1) + " " + Table + " " +
                           std::to_string(Attendues);
    std::vector<char*> Environnement;
    const std::string Prefixe = std::string(VariableClientB) + "=";
    for (char** E = environ; *E; ++E)
      if (std::string(*E).rfind(Prefixe, 0) != 0) Environnement.push_back(*E);
    Environnement.push_back(Variable.data());
    Environnement.push_back(nullptr);
    char* Arguments[] = {Programme.data(), Filtre.data(), nullptr};
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const int Erreur = posix_spawn(&Pid, Programme.c_str(), &Actions, nullptr, Arguments, Environnement.data());
    posix_spawn_file_actions_destroy(&Actions);
    close(Fds[1]);
    if (Erreur != 0) {
      Pid = -1;
      close(Fds[0]);
      FAIL() << "client B non lancé : " << Erreur;
    }
    Tube = Fds[0];
    fcntl(Tube, F_SETFL, fcntl(Tube, F_GETFL) | O_NONBLOCK);
    Surveillance = Boucle->Surveiller(Tube, EvtLecture, [this](int, unsigned) {
      char Tampon[512];
      const ssize_t n = read(Tube, Tampon, sizeof Tampon);
      if (n <= 0) {
        FinDuTube = true;
        Boucle->ArreterSurveillance(Surveillance);
        Surveillance = 0;
        return;
      }
      Recu.append(Tampon, static_cast<std::size_t>(n));
      std::size_t Fin;
      while ((Fin = Recu.find('\n')) != std::string::npos) {
        LignesB.push_back(Recu.substr(0, Fin));
        Recu.erase(0, Fin + 1);
      }
    });
  }
  bool BADit(const std::string& Ligne) {
    return Boucle->AttendreQue(
        [&] { return FinDuTube || std::find(LignesB.begin(), LignesB.end(), Ligne) != LignesB.end(); }, Limite) &&
           std::find(LignesB.begin(), LignesB.end(), Ligne) != LignesB.end();
  }
  // Client A: logged in, its base downloaded and the server's services
  // loaded.
  bool ConnecterA() {
    Client().Connecter("127.0.0.1", std::to_string(Serveur->PortTcp()));
    auto Etat = [&] { return Application.Etats.empty() ? -1 : Application.Etats.back(); };
    if (!Boucle->AttendreQue([&] { return Etat() == EtatLogin; }, Limite)) return false;
    if (!Client().Login(0, "MARTIN", "SOLEIL", {}, {})) return false;
    if (!Boucle->AttendreQue([&] { return Etat() == EtatTelechargementBase; }, Limite)) return false;
    Client().DemanderStream(0);
    return Boucle->AttendreQue([&] { return Etat() == EtatConnecte; }, Limite);
  }
  // A's states and messages, when it does not reach the connected state.
  std::string EtatsA() {
    std::string T = "états :";
    for (Integer E : Application.Etats) T += " " + std::to_string(E);
    for (const auto& M : Controles.MessagesDifferes) T += "\nmessage : " + M.Texte;
    return T + "\nerreur : " + CreerFiche().TexteErreurDifferee();
  }
  IPtr<IServiceElevesServeurTest> ServiceA() {
    TListeProxiesServicesInvocables* Registre = BaseClient().RegistreServices();
    if (!Registre) return {};
    return ServiceDeListe<IServiceElevesServeurTest>(*Registre);
  }
  // B's exit status, once its end of the pipe is closed (-1 when it was
  // not within the limit).
  int StatutB() {
    if (!Boucle->AttendreQue([&] { return FinDuTube; }, Limite)) return -1;
    int Statut = -1;
    waitpid(Pid, &Statut, 0);
    Pid = -1;
    return Statut;
  }

  std::string Fichier;
  std::unique_ptr<TBaseServeurTest> CopieServeur;
  Cardinal Eleve1 = 0;
  Cardinal Eleve2 = 0;
  pid_t Pid = -1;
  int Tube = -1;
  TIdSurveillance Surveillance = 0;
  bool FinDuTube = false;
  std::string Recu;
  std::vector<std::string> LignesB;
  TClientB B;                        // in client B's program
  std::vector<std::string> CheminB;  // what B follows
};

TEST_F(DeuxClients, UnChangementFaitDansAArriveDansBEtUnRetourArriereNEnvoieRien) {
  if (EstClientB()) return ClientB();
  Demarrer();
  ASSERT_TRUE(ConnecterA()) << EtatsA();
  EXPECT_EQ(NomEleveClient(Eleve1), "Arnaud");
  IPtr<IServiceElevesServeurTest> Service = ServiceA();
  ASSERT_TRUE(Service);

  // B starts once the server holds the downloads back (A has its base), so
  // B's request is always the one held: B logs in and asks for the base;
  // the server makes B's copy at once but holds the answer back.
  Serveur->RetenirFlux(StreamBase);
  LancerClientB();
  ASSERT_GT(Pid, 0);
  ASSERT_TRUE(BADit("login")) << ::testing::PrintToString(LignesB);
  ASSERT_TRUE(Boucle->AttendreQue([&] { return Serveur->FluxEnAttente() == 1; }, Limite));

  // A's change, through the service: run on the server, journalled there,
  // sent to both clients; A's own copy takes it.
  const std::size_t EnvoyeesAvant = CopieServeur->CommandesEnvoyees().size();
  IPtr<IResultat> R = Service->RenommerEleve(Eleve1, "Bernard");
  EXPECT_FALSE(R && R->EstErreur());
  EXPECT_EQ(CopieServeur->NomEleve(Eleve1), "Bernard");
  EXPECT_EQ(CopieServeur->CommandesEnvoyees().size(), EnvoyeesAvant + 1);
  EXPECT_TRUE(Boucle->AttendreQue([&] { return NomEleveClient(Eleve1) == "Bernard"; }, Limite));

  // B's download goes on: the command it held back is applied after it
  // (when the user's information is read too, B being connected), and B's
  // base publishes the change to its subscriber.
  Serveur->LibererFlux();
  ASSERT_TRUE(BADit("connecte")) << ::testing::PrintToString(LignesB);
  const std::string Etat = " etat=" + std::to_string(EtatConnecte);
  ASSERT_TRUE(Boucle->AttendreQue([&] { return LignesB.size() >= 4; }, Limite)) << ::testing::PrintToString(LignesB);
  EXPECT_EQ(LignesB[1], "publie ApresModification " + std::to_string(Eleve1) + " nom=Bernard rejeu=1" + Etat);
  EXPECT_EQ(LignesB[3], "nom Bernard");

  // A change the server rolls back (the second student is not there) sends
  // nothing: the next change is the next thing B sees.
  R = Service->RenommerEleves(Eleve2, 999999, "Perdu");
  ASSERT_TRUE(R && R->EstErreur());
  EXPECT_EQ(R->GetMessage(), "Elève 999999 inexistant");
  EXPECT_EQ(CopieServeur->NomEleve(Eleve2), "Benoit");
  EXPECT_EQ(CopieServeur->CommandesEnvoyees().size(), EnvoyeesAvant + 1);
  R = Service->RenommerEleve(Eleve2, "Petit");
  EXPECT_FALSE(R && R->EstErreur());
  ASSERT_TRUE(BADit("fin")) << ::testing::PrintToString(LignesB);
  EXPECT_EQ(LignesB, (std::vector<std::string>{
                         "login", "publie ApresModification " + std::to_string(Eleve1) + " nom=Bernard rejeu=1" + Etat,
                         "connecte", "nom Bernard",
                         "publie ApresModification " + std::to_string(Eleve2) + " nom=Petit rejeu=0" + Etat, "fin"}));
  const int Statut = StatutB();
  EXPECT_TRUE(WIFEXITED(Statut) && WEXITSTATUS(Statut) == 0) << "statut du client B : " << Statut;
  EXPECT_TRUE(Boucle->AttendreQue([&] { return NomEleveClient(Eleve2) == "Petit"; }, Limite));
  EXPECT_EQ(NomEleveClient(Eleve2), "Petit");
}

// ---- The wire forms through the server

// A program interface answered on the server by a test implementation that
// keeps what it receives: a designator object found by its class name, a
// stream with its position, an array of designators, each carried by the
// client's proxies to the server's implementation and back.
class TServicePhotosEssai : public TServicesBase, public virtual IServicePhotos {
  GRD_CLASSE_EN_LIGNE(TServicePhotosEssai, TServicesBase)
  GRD_INTERFACES(TServicesBase, IServicePhotos)
 public:
  using TServicesBase::TServicesBase;
  void DeclarerProxy() override {
    DeclarerProxyDepuisDescription(DescriptionDe<IServicePhotos>(), nullptr, MasqueServicesMetier);
  }
  void LirePhoto(TNumeroEtGenreRessourcePhoto* D, TStream*& AStream) override {
    Recu(D);
    AStream = Creer<TMemoryStream>(std::string("photo de ") + std::to_string(Numero));
    AStream->SetPosition(3);
  }
  void LireToutesPhotosEleveDeGroupe(Cardinal, TStream*&) override {}
  void LireToutesPhotosEleveDeClasse(Cardinal, TStream*&) override {}
  void EcrirePhoto(TNumeroEtGenreRessourcePhoto* D, TStream* const& AStream) override {
    Recu(D);
    auto* m = dynamic_cast<TMemoryStream*>(AStream);
    Contenu = m ? m->Octets() : "?";
    Position = AStream ? AStream->GetPosition() : -1;
  }
  void SupprimerPhoto(TNumeroEtGenreRessourcePhoto* D) override { Recu(D); }
  void SupprimerPhotosTableauRessourcePhoto(TTableauNumerosEtGenreRessourcePhoto* const& T) override {
    Numeros.clear();
    if (T && T->Numeros)
      for (Integer i = 0; i < T->Numeros->GetNombreElements(); ++i) Numeros.push_back(T->Numeros->GetElement(i));
    Genre = T ? T->Genre : 255;
  }
  IPtr<IResultat> RemplirTableauRessourceSansPhoto(TTableauNumerosEtGenreRessourcePhoto*) override { return nullptr; }
  IPtr<IResultat> FiltrerTableauRessourceAvecPhoto(TTableauNumerosEtGenreRessourcePhoto*) override { return nullptr; }

  Cardinal Numero = 0;
  Byte Genre = 255;
  std::string Contenu;
  Int64 Position = -1;
  std::vector<Cardinal> Numeros;

 private:
  void Recu(TNumeroEtGenreRessourcePhoto* D) {
    Numero = D ? D->Numero : 0;
    Genre = D ? D->Genre : 255;
  }
};

TEST_F(DeuxClients, FormesDesParametresParLeServeur) {
  Demarrer();
  TListeProxiesServicesInvocables& Publies = Serveur->ServicesPublies()->Base();
  auto* Photos = Creer<TServicePhotosEssai>(&Publies);
  ASSERT_TRUE(ConnecterA()) << EtatsA();
  TListeProxiesServicesInvocables* Registre = BaseClient().RegistreServices();
  ASSERT_TRUE(Registre);
  IPtr<IServicePhotos> SPhotos = ServicePhotosDeListe(*Registre);
  ASSERT_TRUE(SPhotos);
  EXPECT_EQ(dynamic_cast<TServicePhotosEssai*>(SPhotos.get()), nullptr) << "un proxy du serveur";

  // A designator object, by its class name; a stream whose position is not
  // 0 arrives whole with its position, the sender's stream left where it
  // was; an empty stream arrives empty.
  Possede<TNumeroEtGenreRessourcePhoto> D(Creer<TNumeroEtGenreRessourcePhoto>(false, nullptr, false));
  D->Numero = Eleve2;
  D->Genre = 0;
  Possede<TMemoryStream> Envoye(Creer<TMemoryStream>(std::string("JPEG...")));
  Envoye->SetPosition(2);
  TStream* Flux = Envoye.get();
  SPhotos->EcrirePhoto(D.get(), Flux);
  EXPECT_EQ(Photos->Numero, Eleve2);
  EXPECT_EQ(Photos->Genre, 0);
  EXPECT_EQ(Photos->Contenu, "JPEG...");
  EXPECT_EQ(Photos->Position, 2);
  EXPECT_EQ(Envoye->GetPosition(), 2);
  Possede<TMemoryStream> Vide(Creer<TMemoryStream>());
  Flux = Vide.get();
  SPhotos->EcrirePhoto(D.get(), Flux);
  EXPECT_EQ(Photos->Contenu, "");
  // A stream answered by the server, with its position.
  TStream* Lu = nullptr;
  D->Numero = Eleve1;
  SPhotos->LirePhoto(D.get(), Lu);
  Possede<TStream> GardeLu(Lu);
  auto* m = dynamic_cast<TMemoryStream*>(Lu);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Octets(), "photo de " + std::to_string(Eleve1));
  EXPECT_EQ(m->GetPosition(), 3);
  // An array of designators: each number found again on the other side.
  Possede<TTableauNumerosEtGenreRessourcePhoto> T(Creer<TTableauNumerosEtGenreRessourcePhoto>(false, nullptr, false));
  T->DefinirNumeros(Creer<TArrayOfNumero>(true, false));
  T->Numeros->Ajouter(Eleve2);
  T->Numeros->Ajouter(Eleve1);
  TTableauNumerosEtGenreRessourcePhoto* PT = T.get();
  SPhotos->SupprimerPhotosTableauRessourcePhoto(PT);
  EXPECT_EQ(Photos->Numeros, (std::vector<Cardinal>{Eleve2, Eleve1}));
  EXPECT_EQ(Photos->Genre, 0);

}

// A public holiday created, renamed and deleted by A through the program's
// holidays service, which A takes from the server's list of services: each
// change runs on the server's copy, is journalled there and reaches both
// clients, whose bases publish it; a refusal sends nothing.
//
// The holidays' table is read as its real records only where the structure
// tables are registered, which the other tests of this program (reading a
// base of fixed patterns) must not see: the road runs in a child process of
// its own (and client B, a program of its own, registers them too), on a
// base the program makes.
class DeuxClientsJoursFeries : public DeuxClients {
 protected:
  // In the child: the road, then the child's end (status 1 on a failure).
  [[noreturn]] void Route();
  void Route2();
};

TEST_F(DeuxClientsJoursFeries, UnJourFerieCreeRenommeEtSupprimeParLeServiceDuServeur) {
  if (EstClientB()) {
    InitialiserModuleStructure();
    return ClientB();
  }
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(Route(), ::testing::ExitedWithCode(0), "");
}

void DeuxClientsJoursFeries::Route() {
  InitialiserModuleStructure();
  try {
    Route2();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "exception : %s\n", e.what());
    ADD_FAILURE() << "exception : " << e.what();
  }
  // The parent shows what the child wrote on its errors.
  if (const ::testing::TestResult* R = ::testing::UnitTest::GetInstance()->current_test_info()->result())
    for (int i = 0; i < R->total_part_count(); ++i)
      if (R->GetTestPartResult(i).failed())
        std::fprintf(stderr, "%s:%d: %s\n", R->GetTestPartResult(i).file_name(), R->GetTestPartResult(i).line_number(),
                     R->GetTestPartResult(i).summary());
  const bool Echec = ::testing::Test::HasFailure();
  TearDown();
  std::exit(Echec ? 1 : 0);
}

void DeuxClientsJoursFeries::Route2() {
  {
    // A new base of the program, written whole, for the server to open.
    std::filesystem::remove(Fichier);
    // Made at the server's index (unused until the server opens the file),
    // the current base left where the clients expect it.
    const Integer Courante = IndexBaseCourante();
    struct TRetablir {
      Integer Index;
      ~TRetablir() { DefinirIndexBaseCourante(Index); }
    } Retablir{Courante};
    Possede<TGrdCustomNetBase> Nouvelle(
        grd::Creer<TGrdCustomNetBase>(TBaseServeurTest::IndexBaseServeur, TFabriqueSessionBase{},
                                      TFabriqueControleBase{}));
    Nouvelle->CreerNommee(Fichier, {GOF_LectureEcriture}, nullptr, nullptr, {});
  }
  [&] {
    Demarrer();
    // The server's copy numbers its holidays its own way: a hole before the
    // first one the clients will see.
    IPtr<IServiceJourFerie> SServeur = ServiceJourFerieDeListe(Serveur->ServicesPublies()->Base());
    ASSERT_TRUE(SServeur);
    Cardinal Trou = 0, Premier = 0;
    {
      ASSERT_FALSE(SServeur->Creer(46000, 46000, Trou));
      ASSERT_FALSE(SServeur->Creer(46100, 46100, Premier));
      ASSERT_FALSE(SServeur->Supprimer(Trou));
    }
    ASSERT_TRUE(ConnecterA()) << EtatsA();
    LancerClientB("JOURFERIE", 3);
    ASSERT_GT(Pid, 0);
    ASSERT_TRUE(BADit("connecte")) << ::testing::PrintToString(LignesB);

    TListeProxiesServicesInvocables* Registre = BaseClient().RegistreServices();
    ASSERT_TRUE(Registre);
    IPtr<IServiceJourFerie> Service = ServiceJourFerieDeListe(*Registre);
    ASSERT_TRUE(Service);
    // A proxy of the server, not a service of A's own.
    EXPECT_EQ(dynamic_cast<TServiceJourFerie*>(Service.get()), nullptr);
    TNetBase& Copie = CopieServeur->Base();
    const std::size_t Avant = CopieServeur->CommandesEnvoyees().size();

    // The creation: the number answered names the holiday in A's own copy as
    // soon as the answer is there (the command came first).
    Cardinal N = 0;
    EXPECT_FALSE(Service->Creer(46200, 46201, N));
    ASSERT_NE(N, 0u);
    const std::string DansA = JourFerie(N);
    ASSERT_FALSE(DansA.empty());
    const Cardinal Ident = static_cast<Cardinal>(std::stoul(DansA));
    const Cardinal NServeur = NumeroJourFerie(Copie, Ident);
    ASSERT_NE(NServeur, 0u);
    EXPECT_NE(NServeur, N) << "les numéros du serveur et du client se rejoignent par l'identifiant";
    EXPECT_EQ(CopieServeur->CommandesEnvoyees().size(), Avant + 1);

    EXPECT_FALSE(Service->ModifierLibelle(N, "Pont de l'Ascension"));
    EXPECT_EQ(JourFerie(NServeur, &Copie), std::to_string(Ident) + " Pont de l'Ascension");
    EXPECT_EQ(JourFerie(N), std::to_string(Ident) + " Pont de l'Ascension");
    EXPECT_EQ(CopieServeur->CommandesEnvoyees().size(), Avant + 2);

    // Refusals send nothing: a holiday A does not know is refused before
    // anything leaves A; a second holiday starting the same day is refused by
    // the server's table and its transaction rolled back.
    auto Refus = [](auto&& Appel) -> std::string {
      try {
        Appel();
      } catch (const EResultat& e) {
        return e.GetResultat() ? e.GetResultat()->GetMessage() : std::string("?");
      } catch (const Exception& e) {
        return e.Message;
      }
      return {};
    };
    EXPECT_EQ(Refus([&] { Service->ModifierLibelle(N + 1000, "Perdu"); }), "Article Inexistant");
    Cardinal Double = 0;
    EXPECT_EQ(Refus([&] { Service->Creer(46200, 46300, Double); }), "Cet article existe déjà");
    EXPECT_EQ(Double, 0u);
    EXPECT_EQ(CopieServeur->CommandesEnvoyees().size(), Avant + 2);

    EXPECT_FALSE(Service->Supprimer(N));
    EXPECT_EQ(NumeroJourFerie(Copie, Ident), 0u);
    EXPECT_EQ(JourFerie(N), "");
    EXPECT_EQ(CopieServeur->CommandesEnvoyees().size(), Avant + 3);

    // B saw the three changes, in order, under its own number.
    ASSERT_TRUE(BADit("fin")) << ::testing::PrintToString(LignesB);
    ASSERT_EQ(LignesB.size(), 6u) << ::testing::PrintToString(LignesB);
    const std::string Etat = " rejeu=0 etat=" + std::to_string(EtatConnecte);
    const std::string Id = std::to_string(Ident);
    auto Suffixe = [](const std::string& Ligne, const std::string& Fin) {
      return Ligne.size() >= Fin.size() && Ligne.compare(Ligne.size() - Fin.size(), Fin.size(), Fin) == 0;
    };
    EXPECT_EQ(LignesB[2].rfind("publie ApresCreation ", 0), 0u) << LignesB[2];
    EXPECT_TRUE(Suffixe(LignesB[2], " jour=" + Id + " " + Etat)) << LignesB[2];
    EXPECT_EQ(LignesB[3].rfind("publie ApresModification ", 0), 0u) << LignesB[3];
    EXPECT_TRUE(Suffixe(LignesB[3], " jour=" + Id + " Pont de l'Ascension" + Etat)) << LignesB[3];
    EXPECT_EQ(LignesB[4].rfind("publie ApresSuppression ", 0), 0u) << LignesB[4];
    EXPECT_TRUE(Suffixe(LignesB[4], " jour=" + Etat)) << LignesB[4];
    const int Statut = StatutB();
    EXPECT_TRUE(WIFEXITED(Statut) && WEXITSTATUS(Statut) == 0) << "statut du client B : " << Statut;
  }();
}

}  // namespace deux_clients_test
}  // namespace grd
