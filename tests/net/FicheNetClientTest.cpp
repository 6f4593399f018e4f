// The network-client module: its creation and what it makes process-wide,
// the connection events turned into main states against the loopback test
// server, the login replies, the modification records handed to the
// tables, the streams, the server version check, the socket errors and the
// server's disconnections as deferred messages.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "AideFicheNetClient.h"
#include "net/CodesMessages.h"
#include "net/Interlocuteurs.h"
#include "net/KvClientUtilisateurs.h"
#include "net/RegistreProxies.h"
#include "net/Trames.h"
#include "platform/Flux.h"
#include "platform/Format.h"
#include "platform/Sockets.h"
#include "PortsReseauFactices.h"

namespace grd {
namespace {

using essai::TEssaiFicheNetClient;

std::string PremiereLigne(const std::string& Texte) { return Texte.substr(0, Texte.find('\n')); }

class FicheNetClient : public TEssaiFicheNetClient {};

TEST_F(FicheNetClient, CreationEtDestructionReglentLesReferencesDuProcessus) {
  Application.EcranClient = true;
  ParametresReseau().PortUdpServeur = 55010;
  TFicheNetClient& F = CreerFiche();
  TKvClientDonnees& C = *F.ClientDonnees();

  EXPECT_EQ(grd::FicheNetClient(), &F);
  EXPECT_EQ(C.GetPortUdpServeur(), "55010");
  EXPECT_EQ(C.GetPortTcpServeur(), "49200");
  EXPECT_EQ(C.GetNomApplication(), "Gradalis");
  EXPECT_EQ(C.GetGenreApplication(), GP_Client);
  EXPECT_TRUE(C.GetKeepSocketTcpAlive());
  EXPECT_EQ(C.GetAdresseIpServeur(), "127.0.0.1");
  EXPECT_FALSE(C.GetConnexionTcpAutomatique());
  EXPECT_EQ(Application.PortUdpEcranClient, "55010");
  EXPECT_EQ(F.GetHeureReconnexion(), 0.0);
  // No relay until one is asked for; then the same settings and handlers,
  // and still nobody listened for.
  EXPECT_EQ(F.ClientRelais(), nullptr);
  TKvClientRelais* Relais = F.CreerClientRelais();
  ASSERT_NE(Relais, nullptr);
  EXPECT_EQ(F.CreerClientRelais(), Relais);
  EXPECT_EQ(Relais->GetRole(), TKvClientServeur::RoleRelais);
  EXPECT_EQ(Relais->GetPortUdpServeur(), "55010");
  EXPECT_EQ(Relais->GetNomApplication(), "Gradalis");
  EXPECT_FALSE(Relais->GetConnexionTcpAutomatique());
  EXPECT_TRUE(static_cast<bool>(Relais->OnVerifierVersionServeur));
  EXPECT_TRUE(static_cast<bool>(Relais->Utilisateurs().TraiterOrdreModif));
  EXPECT_FALSE(Relais->RelaisActif());

  // The connection the process reaches the server through.
  ASSERT_NE(InterlocuteurServeur(), nullptr);
  EXPECT_EQ(InterlocuteurServeur()->GetCommuniquant(), static_cast<ICommuniquantReseau*>(&C));
  EXPECT_EQ(Utilisateurs.Client, &C);
  // The local-copy test follows the current base.
  EXPECT_TRUE(C.EstEnModeNormal());
  DefinirIndexBaseCourante(2);
  EXPECT_FALSE(C.EstEnModeNormal());
  DefinirIndexBaseCourante(0);

  // No "Client.cfg" beside the program at start-up (as the server-choice
  // screen notes it): it is written at the end.
  ReglagesParametresConnexion().FichierAbsentAuDemarrage = true;
  const std::string Cfg = ReglagesParametresConnexion().DossierProgramme + "/" + NomFichierParametresConnexion;
  EXPECT_FALSE(std::filesystem::exists(Cfg));
  Fiche.reset();
  EXPECT_TRUE(std::filesystem::exists(Cfg));
  EXPECT_EQ(grd::FicheNetClient(), nullptr);
  EXPECT_EQ(Utilisateurs.Client, nullptr);
  // Nothing reaches the freed component: orders run here again.
  EXPECT_EQ(InterlocuteurServeur(), nullptr);
  EXPECT_EQ(InterlocuteurParDefaut(), InterlocuteurServeurOuLocal());
}

TEST_F(FicheNetClient, LaConnexionEnchaineLesEtatsDeLaFenetrePrincipale) {
  ASSERT_TRUE(Connecter());
  // Connecting shows the progress window until the socket is connected;
  // then connected (7) and, once the server described itself, login (8).
  ASSERT_FALSE(Controles.Patiences.empty());
  EXPECT_EQ(Controles.Patiences[0]->Texte, TraduireCle("EcnNetClientConnexionEnCours"));
  EXPECT_EQ(TraduireCle("EcnNetClientConnexionEnCours"), "Connexion en cours ...");
  EXPECT_FALSE(Controles.Patiences[0]->Visible);
  EXPECT_EQ(CreerFiche().Progression(), nullptr);
  EXPECT_EQ(Application.Etats, (std::vector<Integer>{EtatConnecteServeur, EtatLogin}));
  // The server interlocutor addresses the connection the server named.
  Boucle->AttendreQue([&] { return InterlocuteurServeur()->GetIdConnexion() != 0; }, 1000);
  EXPECT_EQ(InterlocuteurServeur()->GetIdConnexion(), Connexion);

  // The server goes away: back to the server choice, the user cursor reset.
  Serveur->Fermer(Connexion);
  Boucle->AttendreQue([&] { return !Client().TcpActif(); }, 2000);
  EXPECT_FALSE(Client().TcpActif());
  EXPECT_EQ(Application.Etats.back(), EtatChoixServeur);
  EXPECT_GE(Utilisateurs.NombreReinitialisationsCurseur, 1);
}

TEST_F(FicheNetClient, UnLoginRefuseRevientAuLoginConnexionOuverte) {
  ASSERT_TRUE(Connecter());
  ASSERT_TRUE(Client().Login(0, "MARTIN", "mauvais", {}, {}));
  Boucle->AttendreQue([&] { return !Dialogue.Messages.empty(); }, 5000);

  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].Texte, TraduireCle("EcnNetClientIdentifiantsIncorrects"));
  EXPECT_FALSE(Dialogue.Messages[0].Texte.empty());
  EXPECT_EQ(Application.Etats.back(), EtatLogin);
  EXPECT_TRUE(Client().TcpActif());
  EXPECT_NE(CreerFiche().GetResultatModal(), ResultatOk);

  // Other refusals send the user back without a message.
  CreerFiche().SurReponseLogin(&Client(), Connexion, 0, SC_IdentificationRefusee, RRL_LoginRefuse);
  EXPECT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Application.Etats.back(), EtatLogin);

  // The right password on the same connection: the base download starts.
  ASSERT_TRUE(Client().Login(0, "MARTIN", "SOLEIL", {}, {}));
  Boucle->AttendreQue([&] { return Application.Etats.back() == EtatTelechargementBase; }, 5000);
  EXPECT_EQ(Application.Etats.back(), EtatTelechargementBase);
  EXPECT_EQ(CreerFiche().GetResultatModal(), ResultatOk);
}

TEST_F(FicheNetClient, UnLoginAccepteDesigneLUtilisateurCourantSelonLeModeDeLogin) {
  TFicheNetClient& F = CreerFiche();
  // The connected user's record: option byte 6 set.
  TEnregistrementUtilisateurs Enregistrement(TailleEnregistrementUtilisateur, 0);
  Enregistrement[0] = 7;
  Enregistrement[TBaseUtilisateursFactice::OffsetOptions + 6] = 1;
  ASSERT_TRUE(Utilisateurs.Liste(TypeListeUtilisateurs::Utilisateurs).Ajouter(Enregistrement));
  Utilisateurs.Login.SetValeur("DUPONT");
  Utilisateurs.LoginParUtilisateur[7].SetValeur("DUPONT");

  struct TCas {
    Byte ModeLogin;
    Integer GenreGroupe;
    bool Professeur;
    bool Option;
  };
  for (const TCas& Cas : {TCas{4, 1, true, true}, TCas{0, 1, false, true}, TCas{2, 2, false, false}}) {
    SCOPED_TRACE(static_cast<int>(Cas.ModeLogin));
    Utilisateurs.GenreGroupeParUtilisateur[7] = Cas.GenreGroupe;
    Client().SetModeLogin(Cas.ModeLogin);
    F.SurReponseLogin(&Client(), 3, 42, SC_Accepte, 0);
    EXPECT_EQ(Utilisateurs.ProfesseurCourant, Cas.Professeur ? std::optional<Cardinal>(42) : std::nullopt);
    EXPECT_EQ(Utilisateurs.UtilisateurCourant, Cas.Professeur ? std::nullopt : std::optional<Cardinal>(42));
    EXPECT_EQ(EtatClientLourd().OptionSeptUtilisateur, Cas.Option);
    EXPECT_EQ(Application.Etats.back(), EtatTelechargementBase);
  }
}

TEST_F(FicheNetClient, UnEnregistrementDeModificationDevientUneCommandeDe2060Octets) {
  TFicheNetClient& F = CreerFiche();
  Base.Tables = {0x01020304};
  Base.StatutTable = 5;
  // kind 9 | 1 unread | table | 4 unread | article | 4 unread | data
  auto Enregistrement = [](std::size_t TailleDonnees) {
    std::vector<Byte> e(TailleEnteteOrdreModif + TailleDonnees, 0xEE);
    e[0] = 9;
    EcrireCardinalLE(e.data() + 2, 0x01020304);
    EcrireCardinalLE(e.data() + 10, 0x0A0B0C0D);
    for (std::size_t i = 0; i < TailleDonnees; ++i) e[TailleEnteteOrdreModif + i] = static_cast<Byte>(i + 1);
    return e;
  };
  for (std::size_t TailleDonnees : {std::size_t(0), std::size_t(5), std::size_t(TailleDonneesCommande)}) {
    SCOPED_TRACE(TailleDonnees);
    Base.Commandes.clear();
    const std::vector<Byte> e = Enregistrement(TailleDonnees);
    EXPECT_EQ(F.TraiterOrdreModif(&Client(), e.data(), static_cast<Cardinal>(e.size())), 5);
    ASSERT_EQ(Base.Commandes.size(), 1u);
    const std::vector<Byte>& c = Base.Commandes[0].Octets;
    ASSERT_EQ(c.size(), TailleCommandeModification);
    EXPECT_EQ(Base.Commandes[0].Table, 0x01020304u);
    EXPECT_EQ(c[0], 9);
    EXPECT_EQ(c[1] | c[2] | c[3], 0);
    EXPECT_EQ(LireCardinalLE(c.data() + 4), 0x01020304u);
    EXPECT_EQ(LireCardinalLE(c.data() + 8), 0x0A0B0C0Du);
    for (std::size_t i = 0; i < TailleDonneesCommande; ++i)
      ASSERT_EQ(c[DecalageDonneesCommande + i], i < TailleDonnees ? static_cast<Byte>(i + 1) : 0) << i;
  }

  // Refused, nothing handed over: shorter than the header, more data than
  // the command holds, a table the base does not have.
  Base.Commandes.clear();
  const std::vector<Byte> TropLong = Enregistrement(TailleDonneesCommande + 1);
  EXPECT_EQ(F.TraiterOrdreModif(&Client(), TropLong.data(), static_cast<Cardinal>(TropLong.size())), -1);
  const std::vector<Byte> Court = Enregistrement(0);
  EXPECT_EQ(F.TraiterOrdreModif(&Client(), Court.data(), TailleEnteteOrdreModif - 1), -1);
  std::vector<Byte> AutreTable = Enregistrement(3);
  EcrireCardinalLE(AutreTable.data() + 2, 77);
  EXPECT_EQ(F.TraiterOrdreModif(&Client(), AutreTable.data(), static_cast<Cardinal>(AutreTable.size())), -1);
  EXPECT_TRUE(Base.Commandes.empty());
  EXPECT_EQ(Application.RafraichissementsRecus.size(), 3u);

  // A refresh hook gets the table's answer and gives its own.
  Application.ReponseRafraichissement = 11;
  const std::vector<Byte> e = Enregistrement(1);
  EXPECT_EQ(F.TraiterOrdreModif(&Client(), e.data(), static_cast<Cardinal>(e.size())), 11);
  EXPECT_EQ(Application.RafraichissementsRecus.back(), 5);
}

TEST_F(FicheNetClient, LaVersionDuServeurEstAccepteeMiseAJourOuRefusee) {
  TFicheNetClient& F = CreerFiche();
  struct TCas {
    Cardinal Version[4];
    bool Local;
    bool ReponseMiseAJour;
    bool Acceptee;
    bool MiseAJour;
    bool Message;
  };
  const TCas Cas[] = {
      {{11, 0, 1, 3}, true, false, true, false, false},   {{11, 0, 1, 5}, true, false, true, false, false},
      {{11, 0, 1, 6}, false, false, true, false, false},   // network drive: the same release is enough
      {{11, 0, 1, 6}, true, false, true, true, false},     // local drive: the update routine first
      {{11, 0, 1, 6}, true, true, true, true, false},      // ... which ends the application
      {{11, 0, 2, 0}, true, false, false, true, false},    // an update, but another release
      {{11, 0, 2, 0}, false, false, false, false, false},  // network drive, another release: no message
      {{11, 0, 0, 9}, true, false, false, false, true},   {{12, 0, 0, 0}, true, false, false, false, true},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(TFicheNetClient::TexteVersion(c.Version) + (c.Local ? " local" : " réseau"));
    SurLecteurLocal = c.Local;
    Application.ReponseMiseAJour = c.ReponseMiseAJour;
    Application.MisesAJour.clear();
    Application.Appels.clear();
    Dialogue.Messages.clear();
    TypeVersion V;
    std::copy(std::begin(c.Version), std::end(c.Version), V.Numeros);
    EXPECT_EQ(F.OnVerifierVersionServeur(V), c.Acceptee);
    ASSERT_EQ(Application.MisesAJour.size(), c.MiseAJour ? 1u : 0u);
    if (c.MiseAJour) {
      EXPECT_EQ(Application.MisesAJour[0].Langue, "fr");
      EXPECT_TRUE(std::equal(std::begin(c.Version), std::end(c.Version), Application.MisesAJour[0].Numeros));
    }
    EXPECT_EQ(Application.A("Terminer"), c.ReponseMiseAJour);
    EXPECT_FALSE(F.MiseAJourEnCours());
    ASSERT_EQ(Dialogue.Messages.size(), c.Message ? 1u : 0u);
    if (c.Message) {
      EXPECT_EQ(Dialogue.Messages[0].Texte, TraduireCle("EcnNetClientVersionDuClient") + " 11.0.1.5\n" +
                                                TraduireCle("EcnNetClientVersionDuServeur") + " " +
                                                TFicheNetClient::TexteVersion(c.Version));
      EXPECT_EQ(Dialogue.Messages[0].Titre, TraduireCle("EcnNetClientVersionsIncompatibles"));
    }
  }
}

TEST_F(FicheNetClient, LesErreursDeSocketDeviennentUnMessageDiffere) {
  TFicheNetClient& F = CreerFiche();
  struct TCas {
    TEvenementErreurSocket Evenement;
    const char* Titre;
    const char* Ligne;
  };
  const char* Inaccessible = "Le serveur n'est plus accessible (erreur n° 42).";
  const TCas Cas[] = {
      {EES_Generale, "Erreur réseau", Inaccessible},
      {EES_Envoi, "Connexion interrompue", Inaccessible},
      {EES_Reception, "Connexion interrompue", Inaccessible},
      {EES_Connexion, "Connexion impossible", "Le serveur est introuvable (erreur n° 42)."},
      {EES_Deconnexion, "Connexion interrompue", Inaccessible},
      {EES_Acceptation, "Erreur réseau", Inaccessible},
      {static_cast<TEvenementErreurSocket>(9), "Erreur réseau", Inaccessible},
      {EES_Recherche, "Connexion impossible", "Adresse de connexion inconnue (erreur n° 42)."},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(static_cast<int>(c.Evenement));
    Integer Code = 42;
    F.SurErreurSocketTcp(&Client(), c.Evenement, Code);
    EXPECT_EQ(Code, 0);
    EXPECT_EQ(F.TitreErreurDifferee(), c.Titre);
    EXPECT_EQ(PremiereLigne(F.TexteErreurDifferee()), c.Ligne);
  }
  EXPECT_EQ(F.TexteErreurDifferee(),
            "Adresse de connexion inconnue (erreur n° 42).\nVérifiez :\n- les paramètres saisis.");

  // Shown once, by the message dialog; in an unattended run, queued for 5 s.
  F.AfficherErreurDifferee();
  F.AfficherErreurDifferee();
  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].Titre, "Connexion impossible");
  EXPECT_TRUE(F.TexteErreurDifferee().empty());
  Application.Automatique = true;
  Integer Code = 7;
  F.SurErreurSocketTcp(&Client(), EES_Generale, Code);
  F.AfficherErreurDifferee();
  EXPECT_EQ(Dialogue.Messages.size(), 1u);
  ASSERT_EQ(Controles.MessagesDifferes.size(), 1u);
  EXPECT_EQ(Controles.MessagesDifferes[0].Delai, 5000);
  EXPECT_EQ(Controles.MessagesDifferes[0].Titre, "Erreur réseau");
}

TEST_F(FicheNetClient, UnServeurInjoignableDonneConnexionImpossibleAvecLeCodeDErreur) {
  // A loopback port nobody listens on.
  Word Port = 0;
  {
    TSocket s;
    sockaddr_in Liee{};
    ASSERT_EQ(EcouterTcp(s, AdresseIPv4(htonl(INADDR_LOOPBACK), 0), 1, &Liee), 0);
    Port = ntohs(Liee.sin_port);
  }
  Client().Connecter("127.0.0.1", std::to_string(Port));
  Boucle->AttendreQue([&] { return !CreerFiche().TitreErreurDifferee().empty(); }, 2000);
  Tourner();

  EXPECT_EQ(CreerFiche().TitreErreurDifferee(), "Connexion impossible");
  EXPECT_EQ(PremiereLigne(CreerFiche().TexteErreurDifferee()),
            Format("Le serveur est introuvable (erreur n° %d).", {ECONNREFUSED}));
  EXPECT_FALSE(Client().TcpActif());
  EXPECT_EQ(Application.Etats.back(), EtatChoixServeur);
  // The socket layer's own message is not queued on top.
  EXPECT_TRUE(Controles.MessagesDifferes.empty());
}

TEST_F(FicheNetClient, LesDeconnexionsDuServeurDeviennentUnMessageDiffere) {
  TFicheNetClient& F = CreerFiche();
  // Blacklisted for one hour: the reconnection time is one hour after the
  // notice.
  const TDateTime Avant = Maintenant();
  F.DeconnexionApplicatif(&Client(), 0, 8, 1.0 / 24);
  EXPECT_DOUBLE_EQ(F.GetHeureReconnexion(), Avant + 1.0 / 24);
  EXPECT_EQ(F.TexteErreurDifferee(), TraduireCle("EcnNetClientBlacklistage") + "\n" +
                                         TraduireCle("EcnNetClientBlacklistageReconnexionUlterieure"));
  EXPECT_EQ(F.TitreErreurDifferee(), TraduireCle("EcnNetClientBlacklistageTitre"));
  EXPECT_EQ(Controles.SaisiesTerminees.size(), 1u);
  // A delay the server cannot mean: none, or at most the setting's.
  F.DeconnexionApplicatif(&Client(), 0, 8, std::numeric_limits<double>::quiet_NaN());
  EXPECT_DOUBLE_EQ(F.GetHeureReconnexion(), Avant);
  F.DeconnexionApplicatif(&Client(), 0, 8, 365.0);
  EXPECT_DOUBLE_EQ(F.GetHeureReconnexion(), Avant + ParametresReseau().DelaiMaximalRefus);

  struct TCas {
    TypeModeDeconnexionApplicatif Cause;
    std::string Texte;
    std::string Titre;
  };
  const TCas Cas[] = {
      {2, TraduireCle("EcnNetClientConnectionInterrompue"), ""},
      {4, TraduireCle("EcnNetClientConnectionInterrompue"), ""},
      {6, TraduireCle("EcnNetClientAdresseIpNonAutorisee"), TraduireCle("EcnNetClientAdresseIpNonAutoriseeTitre")},
      {7,
       Format(TraduireCle("EcnNetClientAdresseIpNonAutoriseeFormat"),
              {TraduireCle("EcnNetClientAdresseIpNonAutoriseeLeClient")}),
       ""},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(static_cast<int>(c.Cause));
    F.AfficherErreurDifferee();
    F.DeconnexionApplicatif(&Client(), 0, c.Cause, 0);
    EXPECT_FALSE(c.Texte.empty());
    EXPECT_EQ(F.TexteErreurDifferee(), c.Texte);
    EXPECT_EQ(F.TitreErreurDifferee(), c.Titre);
  }
  EXPECT_EQ(F.TexteErreurDifferee().find("%s"), std::string::npos);
  // Other causes leave nothing to show.
  F.AfficherErreurDifferee();
  F.DeconnexionApplicatif(&Client(), 0, 1, 0);
  EXPECT_TRUE(F.TexteErreurDifferee().empty());
}

TEST_F(FicheNetClient, LesFluxServisEtRecusPassentParLaBaseCourante) {
  TFicheNetClient& F = CreerFiche();
  Base.BaseAEcrire = {1, 2, 3};
  Base.InfosAEcrire = {4, 5};
  for (Byte Genre : {Byte(0), Byte(1)}) {
    TMemoryStream Flux;
    EXPECT_TRUE(F.SurPreparerStream(&Client(), &Flux, Genre, {}));
    EXPECT_EQ(Flux.GetSize(), Genre == 0 ? 3 : 2);
  }
  ASSERT_EQ(Controles.Patiences.size(), 2u);
  EXPECT_EQ(Controles.Patiences[0]->Texte, TraduireCle("EcnNetClientTransfertBaseServeurEnCours"));
  EXPECT_EQ(Controles.Patiences[1]->Texte, TraduireCle("EcnNetClientStreamInfosutilisateurVersServeur"));
  EXPECT_EQ(F.Progression(), nullptr);
  // A base the current base could not write whole is refused, not sent.
  Base.EcritureReussie = false;
  {
    TMemoryStream Flux;
    EXPECT_FALSE(F.SurPreparerStream(&Client(), &Flux, 0, {}));
  }
  Base.EcritureReussie = true;
  EXPECT_EQ(F.Progression(), nullptr);

  // Progress of a stream being received: the window from position 0.
  F.SurProgressionStream(&Client(), 0, 0, 1000);
  F.SurProgressionStream(&Client(), 0, 500, 1000);
  ASSERT_NE(F.Progression(), nullptr);
  EXPECT_EQ(Controles.Patiences.back()->Texte, TraduireCle("EcnNetClientChargementDeLaBaseEnCours"));
  EXPECT_EQ(Controles.Patiences.back()->Valeur, 500u);
  EXPECT_EQ(Controles.Patiences.back()->Maximum, 1000u);

  // The user information: read into the base, then connected (14).
  TMemoryStream Infos;
  const Byte Octets[] = {9, 8, 7};
  Infos.WriteBuffer(Octets, 3);
  Infos.SetPosition(0);
  EXPECT_TRUE(F.SurLireStream(&Client(), &Infos, 1, {}));
  EXPECT_EQ(Base.InfosLues, (std::vector<Byte>{9, 8, 7}));
  EXPECT_EQ(F.Progression(), nullptr);
  EXPECT_EQ(Application.Etats.back(), EtatConnecte);
  EXPECT_TRUE(Application.A("RafraichirMenus"));
  EXPECT_TRUE(Application.A("AfficherSectionCourante"));
}

TEST_F(FicheNetClient, UneBaseIllisibleRameneAuChoixDuServeur) {
  TFicheNetClient& F = CreerFiche();
  Utilisateurs.Login.SetValeur(LoginInvite);
  struct TCas {
    bool Illisible;
    const char* Cle;
  };
  for (const TCas& c :
       {TCas{false, "EcnNetClientErreurChargementBase"}, TCas{true, "EcnNetClientVersionClientIncompatibles"}}) {
    SCOPED_TRACE(c.Cle);
    Controles.MessagesDifferes.clear();
    Base.LectureReussie = false;
    Base.VersionIllisible = c.Illisible;
    const Integer Liberations = Base.NombreLiberations;
    TMemoryStream Flux;
    const Byte Octets[] = {1, 2};
    Flux.WriteBuffer(Octets, 2);
    Flux.SetPosition(0);
    EXPECT_TRUE(F.SurLireStream(&Client(), &Flux, 0, {}));
    EXPECT_EQ(Base.BaseLue, (std::vector<Byte>{1, 2}));
    EXPECT_TRUE(EtatClientLourd().BaseVenantDuServeur);
    EXPECT_TRUE(EtatClientLourd().ConnexionInvite);
    ASSERT_EQ(Controles.MessagesDifferes.size(), 1u);
    EXPECT_EQ(Controles.MessagesDifferes[0].Texte, TraduireCle(c.Cle));
    EXPECT_EQ(Controles.MessagesDifferes[0].Delai, 5000);
    EXPECT_EQ(Base.NombreLiberations, Liberations + 1);
    EXPECT_EQ(Application.Etats.back(), EtatChoixServeur);
    EXPECT_EQ(F.Progression(), nullptr);
  }
  // A base read but no registry to load the services into fails the same way.
  Base.LectureReussie = true;
  Base.VersionIllisible = false;
  Controles.MessagesDifferes.clear();
  TMemoryStream Vide;
  F.SurLireStream(&Client(), &Vide, 0, {});
  ASSERT_EQ(Controles.MessagesDifferes.size(), 1u);
  EXPECT_EQ(Controles.MessagesDifferes[0].Texte, TraduireCle("EcnNetClientErreurChargementBase"));
  EXPECT_EQ(Base.NombreRafraichissementsCaches, 0);
}

TEST_F(FicheNetClient, ApresLeLoginLaBaseLesServicesEtLesInformationsSontTelecharges) {
  ASSERT_TRUE(Connecter());
  Possede<TListeProxiesServicesInvocables> Registre(Creer<TListeProxiesServicesInvocables>());
  Base.Registre = Registre.get();
  Base.LibelleAgent = "Paul Martin";
  ASSERT_TRUE(Client().Login(0, "MARTIN", "SOLEIL", {}, {}));
  Boucle->AttendreQue([&] { return Application.Etats.back() == EtatTelechargementBase; }, 5000);
  ASSERT_EQ(Application.Etats.back(), EtatTelechargementBase);

  // The main state machine asks for the base; the module does the rest.
  ASSERT_TRUE(Client().DemanderStream(0));
  Boucle->AttendreQue([&] { return Application.Etats.back() == EtatConnecte; }, 5000);
  EXPECT_EQ(Application.Etats.back(), EtatConnecte);
  const auto Flux = TOptionsServeurTest::FluxParDefaut();
  EXPECT_EQ(std::string(Base.BaseLue.begin(), Base.BaseLue.end()), Flux.at(0));
  EXPECT_EQ(std::string(Base.InfosLues.begin(), Base.InfosLues.end()), Flux.at(1));
  EXPECT_GT(Registre->NombreProxies(), 0);
  EXPECT_EQ(Base.NombreRafraichissementsCaches, 3);
  EXPECT_TRUE(EtatClientLourd().BaseVenantDuServeur);
  // The name the server shows for this user: the staff member's.
  const auto Noms = Recus(CM_ENVOYER_NOM_UTILISATEUR);
  ASSERT_EQ(Noms.size(), 1u);
  ASSERT_EQ(Noms[0].size(), static_cast<std::size_t>(TypeChaineCourte100Ansi::TailleOctets));
  EXPECT_EQ(TypeChaineCourte100Ansi::LireOctets(Noms[0].data()).GetValeur(), "Paul Martin");
  EXPECT_TRUE(Controles.MessagesDifferes.empty());
  EXPECT_EQ(CreerFiche().Progression(), nullptr);
}

TEST_F(FicheNetClient, DeconnecterLUtilisateurRevientAuLoginSurLaMemeConnexion) {
  TFicheNetClient& F = CreerFiche();
  F.DeconnecterUtilisateur();  // not connected: nothing
  EXPECT_TRUE(Application.Appels.empty());

  ASSERT_TRUE(Connecter());
  Application.Appels.clear();
  F.DeconnecterUtilisateur();
  EXPECT_EQ(Application.Appels,
            (std::vector<std::string>{"FermerGestionnaireFichier", "AnnulerFormulaireLogin", "MasquerFenetrePrincipale",
                                      "AfficherProgressionEcranPrincipal", "AfficherFenetrePrincipale"}));
  EXPECT_EQ(Application.Etats.back(), EtatLogin);
  EXPECT_TRUE(Client().TcpActif());
  ASSERT_TRUE(Serveur->AttendreMessage(CM_FIN_LOGIN, 1000));

  F.RetourChoixServeur();
  EXPECT_TRUE(Application.A("FermerFenetresModales"));
  EXPECT_EQ(Application.Etats.back(), EtatChoixServeur);
}

}  // namespace
}  // namespace grd
