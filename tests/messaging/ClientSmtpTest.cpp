// The SMTP client and the batch against a real SMTP server on loopback
// (aiosmtpd), each message read back by Python's email package.
#include "HorlogeFactice.h"
#include "PairReel.h"
#include "messaging/ClientSmtp.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <set>
#include <thread>

#include "framework/RamasseMiettes.h"
#include "messaging/AideServeurSmtp.h"
#include "messaging/EnvoiCourriersHtml.h"
#include "messaging/ParametresSmtp.h"
#include "platform/BoucleEvenements.h"
#include "platform/Sockets.h"

namespace grd {
namespace {

using essai::TServeurSmtpEssai;

std::string Sha256(std::string_view Octets) {
  unsigned char Empreinte[32];
  unsigned int Taille = 0;
  EVP_Digest(Octets.data(), Octets.size(), Empreinte, &Taille, EVP_sha256(), nullptr);
  static const char Hexa[] = "0123456789abcdef";
  std::string R;
  for (unsigned i = 0; i < Taille; ++i) {
    R += Hexa[Empreinte[i] >> 4];
    R += Hexa[Empreinte[i] & 15];
  }
  return R;
}

std::string Message(const IPtr<IResultat>& R) { return R ? R->GetMessage() : std::string("<aucune erreur>"); }

class SmtpReel : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string Manque = essai::PairSmtpManquant(); !Manque.empty())
      GRD_PAIR_REEL_ABSENT(Manque, "serveur SMTP des essais");
    char Modele[] = "/tmp/grd-smtp-config-XXXXXX";
    Config = mkdtemp(Modele);
    const char* Ancien = std::getenv("XDG_CONFIG_HOME");
    AncienneConfig = Ancien ? Ancien : "";
    setenv("XDG_CONFIG_HOME", Config.c_str(), 1);
    DefinirConfirmationEnvoiSmtp(nullptr);
  }
  void TearDown() override {
    DefinirCertificatConfianceSmtp("");
    DefinirConfirmationEnvoiSmtp(nullptr);
    DefinirResolutionNomSmtp(nullptr);
    DefinirHorloge(nullptr);
    if (!Config.empty()) {
      if (AncienneConfig.empty())
        unsetenv("XDG_CONFIG_HOME");
      else
        setenv("XDG_CONFIG_HOME", AncienneConfig.c_str(), 1);
      std::error_code e;
      std::filesystem::remove_all(Config, e);
    }
    TSingletonRamasseMiettes::Collecter();
  }

  std::unique_ptr<TServeurSmtpEssai> Demarrer(TServeurSmtpEssai::TOptions Options = {}) {
    auto S = std::make_unique<TServeurSmtpEssai>(Options);
    EXPECT_TRUE(S->Pret());
    if (!S->Certificat.empty()) DefinirCertificatConfianceSmtp(S->Certificat);
    return S;
  }

  static TypeParametresInternet Parametres(const TServeurSmtpEssai& S, std::string Adresse = "secretariat@college.fr") {
    TypeParametresInternet P = ParametresInternetParDefaut();
    P.Renseigne = true;
    P.NomServeur = "127.0.0.1";
    P.PortIpServeur = static_cast<Word>(S.Port);
    P.NomExpediteur = "Collège Jean Moulin";
    P.AdresseExpediteur = std::move(Adresse);
    return P;
  }

  // A port on which nothing listens.
  static int PortLibre() {
    TSocket S;
    sockaddr_in Lie{};
    CreerSocketTcp(S);
    EcouterTcp(S, AdresseIPv4(htonl(INADDR_LOOPBACK), 0), 1, &Lie);
    return ntohs(Lie.sin_port);
  }

  std::string Config, AncienneConfig;
};

TEST_F(SmtpReel, TestDesParametres) {
  auto S = Demarrer();
  TClientSmtp Client;
  Client.AppliquerParametres(Parametres(*S));
  EXPECT_EQ(Message(Client.Tester()), "<aucune erreur>");
  EXPECT_EQ(S->LignesJournal(),
            (std::vector<std::string>{"EHLO tls=0", "MAIL secretariat@college.fr", "QUIT"}));
  EXPECT_EQ(TesterParametresInternet(Parametres(*S)),
            "La connexion avec le serveur SMTP a pu être établie correctement.");
}

TEST_F(SmtpReel, ServeurSansExtensionsSalueParHelo) {
  TServeurSmtpEssai::TOptions Options;
  Options.SansEhlo = true;
  auto S = Demarrer(Options);
  TClientSmtp Client;
  Client.AppliquerParametres(Parametres(*S));
  EXPECT_EQ(Message(Client.Tester()), "<aucune erreur>");
  EXPECT_EQ(S->LignesJournal(),
            (std::vector<std::string>{"EHLO tls=0", "HELO tls=0", "MAIL secretariat@college.fr", "QUIT"}));
}

TEST_F(SmtpReel, ExpediteurRejeteMaisDeconnecte) {
  auto S = Demarrer();
  TClientSmtp Client;
  Client.AppliquerParametres(Parametres(*S, "rejete@college.fr"));
  EXPECT_EQ(Message(Client.Tester()),
            "Le serveur a rejeté le nom d'utilisateur \"\"Collège Jean Moulin\" <rejete@college.fr>\".\r\n"
            "Message du serveur :\r\n553 5.7.1 Expediteur refuse");
  EXPECT_EQ(S->Commandes(), (std::vector<std::string>{"EHLO", "MAIL", "QUIT"}));
  EXPECT_FALSE(Client.Connecte());
}

TEST_F(SmtpReel, ServeurInjoignable) {
  TClientSmtp Client;
  Client.Host = "127.0.0.1";
  Client.Port = std::to_string(PortLibre());
  Client.FromName = "<a@b.fr>";
  const std::string M = Message(Client.Tester());
  EXPECT_EQ(M.rfind("Connexion au serveur \"127.0.0.1\" impossible.\r\nMessage du serveur :\r\n", 0), 0u) << M;
  EXPECT_NE(M.find("refused"), std::string::npos) << M;
  EXPECT_EQ(TesterParametresInternet([] {
              TypeParametresInternet P = ParametresInternetParDefaut();
              P.NomServeur = "127.0.0.1";
              P.PortIpServeur = static_cast<Word>(PortLibre());
              return P;
            }()).rfind("La connexion avec le serveur SMTP a échoué (Connexion au serveur \"127.0.0.1\" impossible.", 0),
            0u);
}

TEST_F(SmtpReel, StarttlsVerifieEtAuthentification) {
  auto S = Demarrer({true, "moi", "s3cret"});
  TypeParametresInternet P = Parametres(*S);
  P.AvecAuthentification = true;
  P.Identifiant = "moi";
  P.MotDePasse = "s3cret";
  {
    TClientSmtp Client;
    Client.AppliquerParametres(P);
    EXPECT_EQ(Message(Client.Connecter()), "<aucune erreur>");
    EXPECT_TRUE(Client.Chiffre());
    EXPECT_EQ(Message(Client.Quitter()), "<aucune erreur>");
  }
  EXPECT_EQ(S->LignesJournal(),
            (std::vector<std::string>{"EHLO tls=0", "EHLO tls=1", "AUTH LOGIN ok", "QUIT"}));
  // A wrong password: the server's refusal is the message.
  P.MotDePasse = "faux";
  TClientSmtp Client;
  Client.AppliquerParametres(P);
  const std::string M = Message(Client.Connecter());
  EXPECT_EQ(M.rfind("Connexion au serveur \"127.0.0.1\" impossible.\r\nMessage du serveur :\r\n535", 0), 0u) << M;
  EXPECT_EQ(M.find("faux"), std::string::npos);
}

TEST_F(SmtpReel, CertificatNonReconnu) {
  auto S = Demarrer({true, "", ""});
  DefinirCertificatConfianceSmtp("");
  TClientSmtp Client;
  Client.AppliquerParametres(Parametres(*S));
  const std::string M = Message(Client.Connecter());
  EXPECT_NE(M.find("Certificat du serveur refusé"), std::string::npos) << M;
  // Nothing went in clear after the server offered STARTTLS.
  EXPECT_EQ(S->Commandes(), (std::vector<std::string>{"EHLO"}));
}

TEST_F(SmtpReel, PasDAuthentificationEnClair) {
  // The server would take AUTH only under TLS, which it does not offer.
  auto S = Demarrer({false, "moi", "s3cret"});
  TypeParametresInternet P = Parametres(*S);
  P.AvecAuthentification = true;
  P.Identifiant = "moi";
  P.MotDePasse = "s3cret";
  TClientSmtp Client;
  Client.AppliquerParametres(P);
  const std::string M = Message(Client.Connecter());
  EXPECT_EQ(M,
            "Connexion au serveur \"127.0.0.1\" impossible.\r\nMessage du serveur :\r\n"
            "Le serveur ne propose pas de connexion chiffrée (STARTTLS) : l'identifiant et le mot de passe ne "
            "peuvent pas lui être envoyés.");
  EXPECT_EQ(S->Commandes(), (std::vector<std::string>{"EHLO", "QUIT"}));
}

TEST_F(SmtpReel, AuthentificationDemandeeSansMethodeConnue) {
  // The server offers only CRAM-MD5 under TLS: going on would connect
  // unauthenticated and call it a success.
  TServeurSmtpEssai::TOptions Options;
  Options.Tls = true;
  Options.Login = "moi";
  Options.MotDePasse = "s3cret";
  Options.MethodesAuth = "CRAM-MD5";
  auto S = Demarrer(Options);
  TypeParametresInternet P = Parametres(*S);
  P.AvecAuthentification = true;
  P.Identifiant = "moi";
  P.MotDePasse = "s3cret";
  TClientSmtp Client;
  Client.AppliquerParametres(P);
  EXPECT_EQ(Message(Client.Connecter()),
            "Connexion au serveur \"127.0.0.1\" impossible.\r\nMessage du serveur :\r\n"
            "L'authentification est demandée mais le serveur ne propose aucune des méthodes connues (LOGIN, "
            "PLAIN) ; méthodes proposées : CRAM-MD5.");
  EXPECT_FALSE(Client.Connecte());
  EXPECT_EQ(S->LignesJournal(), (std::vector<std::string>{"EHLO tls=0", "EHLO tls=1", "QUIT"}));
}

// The scripted server's journal: the lines it received, then "FIN".
TEST_F(SmtpReel, DonneesEnClairApresStarttlsRefusees) {
  TServeurSmtpEssai::TOptions Options;
  Options.Hostile = "injection-starttls";
  auto S = Demarrer(Options);
  TypeParametresInternet P = Parametres(*S);
  P.AvecAuthentification = true;
  P.Identifiant = "moi";
  P.MotDePasse = "s3cret";
  TClientSmtp Client;
  Client.AppliquerParametres(P);
  EXPECT_EQ(Message(Client.Connecter()),
            "Connexion au serveur \"127.0.0.1\" impossible.\r\nMessage du serveur :\r\n"
            "Le serveur a envoyé des données en clair après avoir accepté STARTTLS : la connexion est abandonnée.");
  EXPECT_FALSE(Client.Connecte());
  // The link was dropped before any handshake: nothing was sent after
  // STARTTLS, the forged line was never acted on.
  const auto Journal = S->LignesJournalJusqua("FIN");
  ASSERT_EQ(Journal.size(), 4u);
  EXPECT_EQ(Journal[0].rfind("EHLO ", 0), 0u);
  EXPECT_EQ(Journal[1], "STARTTLS");
  EXPECT_EQ(Journal[2].rfind("TLS refus", 0), 0u);
  EXPECT_EQ(Journal[3], "FIN");
}

TEST_F(SmtpReel, ReponseSansFinBornee) {
  // 3 MiB of one reply, as many short lines or as a single one: the client
  // gives up at the bound instead of reading it all (or for ever).
  for (const char* Scenario : {"deluge", "ligne-sans-fin"}) {
    SCOPED_TRACE(Scenario);
    TServeurSmtpEssai::TOptions Options;
    Options.Hostile = Scenario;
    auto S = Demarrer(Options);
    TClientSmtp Client;
    Client.AppliquerParametres(Parametres(*S));
    EXPECT_EQ(Message(Client.Connecter()),
              "Connexion au serveur \"127.0.0.1\" impossible.\r\nMessage du serveur :\r\n"
              "La réponse du serveur est trop longue.");
    EXPECT_FALSE(Client.Connecte());
    // The client never answered the greeting.
    for (const std::string& L : S->LignesJournalJusqua("FIN")) EXPECT_EQ(L.find("EHLO"), std::string::npos) << L;
  }
}

TEST_F(SmtpReel, OctetsAuCompteGouttesSansProgres) {
  // One byte of a line that never ends, then one second of the clock, 40
  // times: bytes that complete no line are no progress, so the greeting
  // fails after 15 seconds instead of being awaited as long as it drips.
  TServeurSmtpEssai::TOptions Options;
  Options.Hostile = "goutte-a-goutte";
  auto S = Demarrer(Options);
  THorlogeFactice Horloge(46000.5);
  Horloge.SautAutomatique = false;
  DefinirHorloge(&Horloge);
  const TIdSurveillance Veille =
      BoucleEvenements().Surveiller(S->DescripteurSortie(), EvtLecture, [&Horloge](int Fd, unsigned) {
        char Tampon[256];
        const ssize_t n = read(Fd, Tampon, sizeof Tampon);
        const std::string_view Lu(Tampon, n > 0 ? static_cast<std::size_t>(n) : 0);
        for (std::size_t p = Lu.find("GOUTTE"); p != std::string_view::npos; p = Lu.find("GOUTTE", p + 1))
          Horloge.Avancer(1000);
      });
  TClientSmtp Client;
  Client.AppliquerParametres(Parametres(*S));
  const std::string M = Message(Client.Connecter());
  BoucleEvenements().ArreterSurveillance(Veille);
  EXPECT_EQ(M, "Connexion au serveur \"127.0.0.1\" impossible.\r\nMessage du serveur :\r\n426 Timeout");
  EXPECT_FALSE(Client.Connecte());
}

TEST_F(SmtpReel, ResolutionDuNomSousLeDelai) {
  auto S = Demarrer();
  // A name resolved on the resolver's thread, then the dialogue.
  std::atomic<int> Appels = 0;
  DefinirResolutionNomSmtp([&Appels](const std::string& Nom, std::uint32_t& A) {
    ++Appels;
    if (Nom != "smtp.college.fr") return false;
    A = htonl(INADDR_LOOPBACK);
    return true;
  });
  TypeParametresInternet P = Parametres(*S);
  P.NomServeur = "smtp.college.fr";
  TClientSmtp Client;
  Client.AppliquerParametres(P);
  EXPECT_EQ(Message(Client.Tester()), "<aucune erreur>");
  P.NomServeur = "inconnu.college.fr";
  Client.AppliquerParametres(P);
  EXPECT_EQ(Message(Client.Connecter()),
            "Connexion au serveur \"inconnu.college.fr\" impossible.\r\nMessage du serveur :\r\n"
            "Nom de serveur inconnu : inconnu.college.fr");
  EXPECT_EQ(Appels, 2);

  // A resolver that does not answer: the request fails after 15 seconds of
  // the (fake) clock, like any step of the dialogue.
  THorlogeFactice Horloge(46000.5);
  DefinirHorloge(&Horloge);
  std::promise<void> Liberer;
  std::shared_future<void> Libere = Liberer.get_future().share();
  std::atomic<bool> Revenu = false;
  DefinirResolutionNomSmtp([Libere, &Revenu](const std::string&, std::uint32_t&) {
    Libere.wait();
    Revenu = true;
    return false;
  });
  P.NomServeur = "muet.college.fr";
  TClientSmtp Bloque;
  Bloque.AppliquerParametres(P);
  const std::uint64_t Debut = Horloge.NombreTicks();
  EXPECT_EQ(Message(Bloque.Connecter()),
            "Connexion au serveur \"muet.college.fr\" impossible.\r\nMessage du serveur :\r\n426 Timeout");
  EXPECT_EQ(Horloge.NombreTicks() - Debut, DelaiSansProgresSmtpMs);
  // The abandoned resolution ends on its own once the resolver returns.
  Liberer.set_value();
  for (int i = 0; i < 500 && !Revenu; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(Revenu);
}

// Fills a mail of every shape the writer makes.
void Remplir(TCourrierHtml& C, int Forme, const std::string& Pdf) {
  C.Destinataires(dcA).push_back(FormaterAdresse("Dupont", "Léa", "lea@ex.fr"));
  C.Sujet = "Bulletin du 1er trimestre de Léa; classe 3e";
  C.DefinirHtml(EnteteHtml("Bulletin") + "<p>Chère famille,</p>\r\n.ligne qui commence par un point\r\n" +
                PiedHtml());
  if (Forme == 1 || Forme == 3) {
    TObjetMime* I = C.PartieCorps()->AjouterPartie("image/png", "base64");
    I->Entetes.push_back("Content-Disposition: inline");
    I->Entetes.push_back("Content-ID: <Image1>");
    I->Corps = TObjetMime::EncoderFluxBase64(std::string_view("\x89PNG\r\n\x1a\n"));
  }
  if (Forme == 2 || Forme == 3) C.AjouterPieceJointe(std::string_view(Pdf), "Bulletin Léa.pdf");
  if (Forme == 4) {
    TDocumentMhtml D("Mhtml");
    D.DefinirHtml("<p>Version imprimable</p>");
    TObjetMime* P = C.AjouterPartie("text/mhtml ; Cf. http://www.ietf.org/rfc/rfc2557.txt", "7bit");
    P->Entetes.push_back("Content-Disposition: attachment; filename=\"Version imprimable.mhtml\"");
    P->Corps = D.Serialiser(nullptr, false);
  }
}

TEST_F(SmtpReel, FormesLuesParUnAnalyseurIndependant) {
  auto S = Demarrer({true, "", ""});
  EcrireParametresInternet(Parametres(*S));
  std::string Pdf = "%PDF-1.4\n";
  for (int i = 0; i < 3000; ++i) Pdf += static_cast<char>(i * 7);
  TEnvoiCourriersHtmlGradalis Envoi;
  std::vector<std::string> Identifiants, Frontieres;
  for (int Forme = 0; Forme < 5; ++Forme) {
    TCourrierHtml* C = Envoi.NouveauCourrier();
    Remplir(*C, Forme, Pdf);
    Identifiants.push_back(C->IdentifiantMessage);
    Frontieres.push_back(C->Frontiere);
  }
  const std::string Suffixe = Envoi.SuffixeIdentifiant();
  const std::string Horodatage = Envoi.Horodatage();
  IPtr<IResultat> R = Envoi.Envoyer();
  EXPECT_EQ(Message(R), "Les 5 courriers électroniques ont été envoyés avec succès.");
  EXPECT_EQ(Envoi.NombreCourriers(), 0);
  const auto M = S->Messages();
  ASSERT_EQ(M.size(), 5u);
  const char* Structures[] = {
      "text/html",
      "multipart/related(text/html,image/png)",
      "multipart/mixed(text/html,application/pdf)",
      "multipart/mixed(multipart/related(text/html,image/png),application/pdf)",
      "multipart/mixed(text/html,text/mhtml)",
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(M[i].Un("structure"), Structures[i]);
    EXPECT_EQ(M[i].Un("defects"), "0");
    // The subject arrives as written, its "; " included; a name with
    // accents is encoded words, never quotes around them.
    EXPECT_EQ(M[i].Un("subject"), "Bulletin du 1er trimestre de Léa; classe 3e");
    EXPECT_EQ(M[i].Un("from_adresse"), "Collège Jean Moulin|secretariat@college.fr");
    EXPECT_EQ(M[i].Un("to_adresse"), "Dupont Léa|lea@ex.fr");
    EXPECT_EQ(M[i].Un("x_mailer"), "Client Gradalis 2009 - 0.1.5");
    EXPECT_EQ(M[i].Un("mime_version"), "1.0");
    EXPECT_EQ(M[i].Un("message_id"), "<" + Identifiants[i] + ">");
    EXPECT_EQ(M[i].Un("envelope_from"), "secretariat@college.fr");
    EXPECT_EQ(M[i].Un("rcpt"), "lea@ex.fr");
    EXPECT_EQ(M[i].Un("html_ascii"), "1");
    EXPECT_EQ(M[i].Un("date").find("ERREUR"), std::string::npos);
    // A line starting with "." arrives as written.
    EXPECT_NE(M[i].Octets.find("\r\n.ligne qui commence par un point\r\n"), std::string::npos);
  }
  EXPECT_EQ(Suffixe, ".Gradalis_Monoposte@" + NomMachine());
  EXPECT_EQ(M[2].Un("attachment"), "Bulletin_La.pdf|application/pdf|" + std::to_string(Pdf.size()) + "|" + Sha256(Pdf));
  EXPECT_EQ(M[3].Un("inline"), "image/png|<Image1>|inline|8");
  EXPECT_EQ(M[4].Un("attachment").substr(0, 36), "Version imprimable.mhtml|text/mhtml|");
  EXPECT_EQ(M[3].Tous("boundary"),
            (std::vector<std::string>{"multipart/mixed=" + Frontieres[3],
                                      "multipart/related=" + Frontieres[3] + "_Corps"}));
  // Nothing of the boundaries follows from the clock.
  for (const std::string& F : Frontieres) EXPECT_EQ(F.find(Horodatage), std::string::npos) << F;
  // One connection, secured, a reset before every mail but the first.
  const std::vector<std::string> Attendu = {"EHLO", "EHLO", "MAIL", "RCPT", "DATA", "RSET", "MAIL", "RCPT",
                                            "DATA", "RSET", "MAIL", "RCPT", "DATA", "RSET", "MAIL", "RCPT",
                                            "DATA", "RSET", "MAIL", "RCPT", "DATA", "QUIT"};
  EXPECT_EQ(S->Commandes(), Attendu);
  EXPECT_EQ(S->LignesJournal()[1], "EHLO tls=1");
}

TEST_F(SmtpReel, EntetesDifficilesLusTelsQuels) {
  auto S = Demarrer();
  TypeParametresInternet P = Parametres(*S);
  P.NomExpediteur = "Vie scolaire; Collège \"Jean Moulin\"";
  EcrireParametresInternet(P);
  std::string Long;
  for (int i = 0; i < 60; ++i) Long += "Relevé trimestriel ";
  const std::string NomLong = std::string(1200, 'n') + ".pdf";
  TEnvoiCourriersHtml Envoi("Essai", "X");
  struct {
    std::string Sujet;
    std::vector<std::string> PiecesJointes;
  } const Cas[] = {
      {"a; b", {}},
      {Long, {NomLong}},
      {"Pièce", {"bilan\r\nContent-Type: text/html\r\n\r\n<script>.pdf"}},
      {"Archive", {"notes.tar.gz"}},
  };
  for (const auto& c : Cas) {
    TCourrierHtml* C = Envoi.NouveauCourrier();
    C->Destinataires(dcA).push_back(FormaterAdresse("Dupont; Martin", "Léa", "lea@ex.fr"));
    C->Destinataires(dcA).push_back(FormaterAdresse("Famille; Durand", "", "durand@ex.fr"));
    C->Sujet = c.Sujet;
    C->DefinirHtml("<p>x</p>");
    for (const std::string& Nom : c.PiecesJointes) C->AjouterPieceJointe(std::string_view("%PDF"), Nom);
  }
  EXPECT_EQ(Message(Envoi.Envoyer()), "Les 4 courriers électroniques ont été envoyés avec succès.");
  // A second batch at once (the same second, as a rule): its identifiers
  // are its own all the same.
  TEnvoiCourriersHtml Suivant("Essai", "X");
  Suivant.NouveauCourrier()->Destinataires(dcA).push_back("<a@ex.fr>");
  EXPECT_EQ(Message(Suivant.Envoyer()), "Le courrier électronique a été envoyé avec succès.");
  const auto M = S->Messages();
  ASSERT_EQ(M.size(), 5u);
  std::set<std::string> Identifiants;
  for (const auto& m : M) Identifiants.insert(m.Un("message_id"));
  EXPECT_EQ(Identifiants.size(), 5u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(M[i].Un("defects"), "0");
    EXPECT_EQ(M[i].Un("subject"), Cas[i].Sujet);
    // A name holding "; " or quotes keeps its address.
    EXPECT_EQ(M[i].Un("from_adresse"), "Vie scolaire; Collège \"Jean Moulin\"|secretariat@college.fr");
    EXPECT_EQ(M[i].Tous("to_adresse"),
              (std::vector<std::string>{"Dupont; Martin Léa|lea@ex.fr", "Famille; Durand|durand@ex.fr"}));
    EXPECT_EQ(M[i].Un("rcpt"), "lea@ex.fr,durand@ex.fr");
    // No line over 998 octets; one holding an encoded word keeps to 76.
    std::size_t Debut = 0;
    for (std::size_t Fin; (Fin = M[i].Octets.find("\r\n", Debut)) != std::string::npos; Debut = Fin + 2) {
      const std::string_view Ligne(M[i].Octets.data() + Debut, Fin - Debut);
      EXPECT_LE(Ligne.size(), 998u);
      if (Ligne.find("=?utf-8?Q?") != std::string_view::npos) {
        EXPECT_LE(Ligne.size(), 76u) << Ligne;
      }
    }
  }
  EXPECT_EQ(M[1].Un("attachment"), NomLong + "|application/pdf|4|" + Sha256("%PDF"));
  // Line breaks in a name never reach the headers: one attachment, its
  // name without them.
  EXPECT_EQ(M[2].Un("structure"), "multipart/mixed(text/html,application/pdf)");
  EXPECT_EQ(M[2].Un("attachment"), "bilanContent-Type_texthtmlscript.pdf|application/pdf|4|" + Sha256("%PDF"));
  // The media type comes from the last extension.
  EXPECT_EQ(M[3].Un("attachment"), "notes.tar.gz|application/x-gzip|4|" + Sha256("%PDF"));
}

TEST_F(SmtpReel, RefusParDestinataireDansLeResume) {
  auto S = Demarrer();
  EcrireParametresInternet(Parametres(*S));
  TEnvoiCourriersHtml Envoi("Essai", "X");
  const char* Destinataires[][2] = {{"<a@ex.fr>", nullptr},
                                    {"<refuse@ex.fr>", "<b@ex.fr>"},
                                    {"<c@ex.fr>", nullptr},
                                    {"<refuse@ex.fr>", nullptr}};
  for (auto& D : Destinataires) {
    TCourrierHtml* C = Envoi.NouveauCourrier();
    C->Destinataires(dcA).push_back(D[0]);
    if (D[1]) C->Destinataires(dcCopie).push_back(D[1]);
    C->DefinirHtml("<p>x</p>");
  }
  IPtr<IResultat> R = Envoi.Envoyer();
  ASSERT_TRUE(R);
  EXPECT_TRUE(R->EstErreur());
  EXPECT_EQ(R->GetMessage(),
            "2 courriers électroniques sur 4 ont été envoyés avec succès.\r\n"
            "2 courriers électroniques sur 4 n'ont pas pu être envoyés.\r\n"
            "Les destinataires concernés sont :\r\n\t<b@ex.fr>\r\n\t<refuse@ex.fr>");
  ASSERT_EQ(R->NombreResultats(), 2);
  EXPECT_EQ(R->GetResultats()[0]->GetMessage(),
            "Le courrier électronique n'a pas pu être délivré à :\r\n\t<b@ex.fr>\r\n\t<refuse@ex.fr>\r\n"
            "Message du serveur :\r\n550 5.1.1 <refuse@ex.fr>: destinataire inconnu");
  EXPECT_EQ(R->GetResultats()[1]->GetMessage(),
            "Le courrier électronique n'a pas pu être délivré à <refuse@ex.fr>.\r\n"
            "Message du serveur :\r\n550 5.1.1 <refuse@ex.fr>: destinataire inconnu");
  EXPECT_EQ(S->Messages().size(), 2u);
}

TEST_F(SmtpReel, AdresseIncorrecteEchecSansRienEnvoyer) {
  auto S = Demarrer();
  TClientSmtp Client;
  Client.AppliquerParametres(Parametres(*S));
  ASSERT_EQ(Message(Client.Connecter()), "<aucune erreur>");
  Client.RcptName = {"<a@ex.fr>", "<pirate@ex.fr>\r\nRCPT TO:<x@y>"};
  Client.MailMessage = "Subject: x\r\n\r\nx";
  EXPECT_EQ(Message(Client.EnvoyerCourrier()),
            "Le courrier électronique n'a pas pu être délivré à :\r\n\t<a@ex.fr>\r\n\t<pirate@ex.fr>\r\nRCPT "
            "TO:<x@y>\r\nMessage du serveur :\r\nAdresse électronique incorrecte : <pirate@ex.fr>RCPT TO:<x@y>");
  EXPECT_EQ(Message(Client.Quitter()), "<aucune erreur>");
  EXPECT_EQ(S->Commandes(), (std::vector<std::string>{"EHLO", "QUIT"}));
}

TEST_F(SmtpReel, ExpediteurInterneConfirmeChaqueDestinataireExterne) {
  auto S = Demarrer();
  std::vector<std::string> Questions;
  auto Envoyer = [&](std::vector<bool> Reponses) {
    Questions.clear();
    DefinirConfirmationEnvoiSmtp([&, Reponses](const std::string& Titre, const std::string& Texte) {
      EXPECT_EQ(Titre, "Message interne : confirmation d'envoi d'un courrier électronique");
      Questions.push_back(Texte);
      return Reponses[Questions.size() - 1];
    });
    TClientSmtp Client;
    Client.AppliquerParametres(Parametres(*S, "support@KORVEL.fr"));
    EXPECT_EQ(Message(Client.Connecter()), "<aucune erreur>");
    Client.RcptName = {"<a@ex.fr>", "<collegue@korvel.fr>", "<b@korvel.fr.ailleurs.com>"};
    Client.MailMessage = "Subject: x\r\n\r\nx";
    IPtr<IResultat> R = Client.EnvoyerCourrier();
    Client.Quitter();
    return Message(R);
  };
  // From the last to the first; a cancelled recipient is left out.
  EXPECT_EQ(Envoyer({false, true}), "<aucune erreur>");
  EXPECT_EQ(Questions, (std::vector<std::string>{
                           "Veuillez confirmer ou annuler l'envoi d'un courrier électronique à "
                           "<b@korvel.fr.ailleurs.com> (hors du domaine korvel.fr)",
                           "Veuillez confirmer ou annuler l'envoi d'un courrier électronique à <a@ex.fr> (hors du "
                           "domaine korvel.fr)"}));
  ASSERT_EQ(S->Messages().size(), 1u);
  EXPECT_EQ(S->Messages()[0].Un("rcpt"), "a@ex.fr,collegue@korvel.fr");
  // Nobody left: nothing sent.
  Questions.clear();
  TClientSmtp Client;
  DefinirConfirmationEnvoiSmtp([](const std::string&, const std::string&) { return false; });
  Client.AppliquerParametres(Parametres(*S, "support@korvel.fr"));
  ASSERT_EQ(Message(Client.Connecter()), "<aucune erreur>");
  Client.RcptName = {"<a@ex.fr>", "<b@ex.fr>"};
  EXPECT_EQ(Message(Client.EnvoyerCourrier()), "Impossible d'envoyer un courrier électronique sans destinataire.");
  Client.Quitter();
  EXPECT_EQ(S->Messages().size(), 1u);
}

// Runs Rappel on the loop whenever the server says a handler stalls.
class TVeilleBlocage {
 public:
  TVeilleBlocage(const TServeurSmtpEssai& S, std::function<void()> Rappel) {
    Id = BoucleEvenements().Surveiller(S.DescripteurSortie(), EvtLecture, [Rappel](int Fd, unsigned) {
      char Tampon[256];
      const ssize_t n = read(Fd, Tampon, sizeof Tampon);
      if (n > 0 && std::string(Tampon, static_cast<std::size_t>(n)).find("BLOQUE") != std::string::npos) Rappel();
    });
  }
  ~TVeilleBlocage() { BoucleEvenements().ArreterSurveillance(Id); }

 private:
  TIdSurveillance Id = 0;
};

TEST_F(SmtpReel, QuinzeSecondesSansProgres) {
  auto S = Demarrer();
  THorlogeFactice Horloge(46000.5);
  Horloge.SautAutomatique = false;
  DefinirHorloge(&Horloge);
  // The clock moves only when the server stalls, and then by 15 seconds.
  TVeilleBlocage Veille(*S, [&] { Horloge.Avancer(DelaiSansProgresSmtpMs); });
  TClientSmtp Client;
  Client.AppliquerParametres(Parametres(*S));
  ASSERT_EQ(Message(Client.Connecter()), "<aucune erreur>");
  Client.RcptName = {"<bloque@ex.fr>"};
  Client.MailMessage = "Subject: x\r\n\r\nx";
  EXPECT_EQ(Message(Client.EnvoyerCourrier()),
            "Le courrier électronique n'a pas pu être délivré à <bloque@ex.fr>.\r\nMessage du serveur :\r\n"
            "426 Timeout");
}

TEST_F(SmtpReel, InterruptionPendantLesDonneesDuTroisiemeCourrier) {
  auto S = Demarrer();
  EcrireParametresInternet(Parametres(*S));
  TEnvoiCourriersHtml Envoi("Essai", "X");
  for (const char* D : {"<a@ex.fr>", "<b@ex.fr>", "<bloque@ex.fr>", "<c@ex.fr>", "<d@ex.fr>"}) {
    TCourrierHtml* C = Envoi.NouveauCourrier();
    C->Destinataires(dcA).push_back(D);
    C->DefinirHtml("<p>x</p>");
  }
  std::string Reentrance;
  TVeilleBlocage Veille(*S, [&] {
    // A second sending of the same batch is refused while the first runs.
    Reentrance = Message(Envoi.Envoyer());
    EXPECT_EQ(Message(Envoi.Interrompre()), "<aucune erreur>");
  });
  IPtr<IResultat> R = Envoi.Envoyer();
  EXPECT_EQ(Reentrance, "Erreur interne (réentrance)");
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(),
            "2 courriers électroniques sur 5 ont été envoyés avec succès.\r\n"
            "3 courriers électroniques sur 5 n'ont pas pu être envoyés.\r\n"
            "Les destinataires concernés sont :\r\n\t<bloque@ex.fr>\r\n\t<c@ex.fr>\r\n\t<d@ex.fr>");
  const IResultats Sous = R->GetResultats();
  ASSERT_EQ(Sous.size(), 4u);  // three failed mails, then the disconnection
  EXPECT_EQ(Sous[0]->GetMessage(),
            "Le courrier électronique n'a pas pu être délivré à <bloque@ex.fr>.\r\nMessage du serveur :\r\n"
            "La connexion a été interrompue.");
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(Sous[i]->GetMessage(), "L'envoi d'un courrier électronique a été interrompu.");
    EXPECT_TRUE(Sous[i]->EstAnnulation());
  }
  // Nothing was said to the server after the interruption.
  const auto C = S->Commandes();
  ASSERT_FALSE(C.empty());
  EXPECT_EQ(C.back(), "DATA");
  EXPECT_EQ(std::count(C.begin(), C.end(), "MAIL"), 3);
}

TEST_F(SmtpReel, ConnexionCoupeePendantLesDonnees) {
  auto S = Demarrer();
  EcrireParametresInternet(Parametres(*S));
  TEnvoiCourriersHtml Envoi("Essai", "X");
  for (const char* D : {"<coupe@ex.fr>", "<a@ex.fr>"}) {
    TCourrierHtml* C = Envoi.NouveauCourrier();
    C->Destinataires(dcA).push_back(D);
  }
  IPtr<IResultat> R = Envoi.Envoyer();
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(),
            "Aucun courrier électronique sur 2 n'a pu être envoyé.\r\n"
            "Les destinataires concernés sont :\r\n\t<a@ex.fr>\r\n\t<coupe@ex.fr>");
  const IResultats Sous = R->GetResultats();
  ASSERT_EQ(Sous.size(), 2u);
  EXPECT_EQ(Sous[0]->GetMessage(),
            "Le courrier électronique n'a pas pu être délivré à <coupe@ex.fr>.\r\nMessage du serveur :\r\n"
            "La connexion a été fermée par le serveur.");
  EXPECT_EQ(Sous[1]->GetMessage(),
            "Le serveur 127.0.0.1 a rejeté la demande de réinitialisation.\r\nMessage du serveur :\r\n"
            "La connexion a été fermée par le serveur.");
}

TEST_F(SmtpReel, EchecDeConnexionDuLot) {
  TypeParametresInternet P = ParametresInternetParDefaut();
  P.Renseigne = true;
  P.NomServeur = "127.0.0.1";
  P.PortIpServeur = static_cast<Word>(PortLibre());
  P.NomExpediteur = "x";
  P.AdresseExpediteur = "x@ex.fr";
  EcrireParametresInternet(P);
  TEnvoiCourriersHtml Envoi("Essai", "X");
  Envoi.NouveauCourrier()->Destinataires(dcA).push_back("<a@ex.fr>");
  IPtr<IResultat> R = Envoi.Envoyer();
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage().rfind("Connexion au serveur \"127.0.0.1\" impossible.", 0), 0u);
  EXPECT_FALSE(R->EstAnnulation());
  EXPECT_EQ(Envoi.NombreCourriers(), 0);
}

}  // namespace
}  // namespace grd

namespace grd {
namespace {

// 500 mails with a 150 KB PDF each, in one connection (some seconds).
TEST_F(SmtpReel, Lot500CourriersAvecPdf) {
  auto S = Demarrer({false, "", "", true});
  EcrireParametresInternet(Parametres(*S));
  std::string Pdf = "%PDF-1.4\n";
  std::uint32_t Graine = 12345;
  while (Pdf.size() < 150 * 1024) {
    Graine = Graine * 1103515245u + 12345u;
    Pdf += static_cast<char>(Graine >> 24);
  }
  const std::string Empreinte = Sha256(Pdf);
  TEnvoiCourriersHtmlGradalis Envoi;
  for (int i = 0; i < 500; ++i) {
    TCourrierHtml* C = Envoi.NouveauCourrier();
    const std::string Local = (i % 100 == 42 ? "refuse" : "famille") + std::to_string(i);
    C->Destinataires(dcA).push_back(FormaterAdresse("Famille", std::to_string(i), Local + "@ex.fr"));
    C->Sujet = "Bulletin de l'élève " + std::to_string(i);
    C->DefinirHtml(EnteteHtml("Bulletin") + "<p>Veuillez trouver ci-joint le bulletin.</p>" + PiedHtml());
    C->AjouterPieceJointe(std::string_view(Pdf), "Bulletin.pdf");
  }
  IPtr<IResultat> R = Envoi.Envoyer();
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(),
            "495 courriers électroniques sur 500 ont été envoyés avec succès.\r\n"
            "5 courriers électroniques sur 500 n'ont pas pu être envoyés.\r\n"
            "Les destinataires concernés sont :\r\n"
            "\t\"Famille 142\" <refuse142@ex.fr>\r\n\t\"Famille 242\" <refuse242@ex.fr>\r\n"
            "\t\"Famille 342\" <refuse342@ex.fr>\r\n\t\"Famille 42\" <refuse42@ex.fr>\r\n"
            "\t\"Famille 442\" <refuse442@ex.fr>");
  const auto C = S->Commandes();
  EXPECT_EQ(std::count(C.begin(), C.end(), "EHLO"), 1);
  EXPECT_EQ(std::count(C.begin(), C.end(), "MAIL"), 500);
  EXPECT_EQ(std::count(C.begin(), C.end(), "RSET"), 499);
  EXPECT_EQ(std::count(C.begin(), C.end(), "QUIT"), 1);
  const auto M = S->Messages();
  ASSERT_EQ(M.size(), 495u);
  for (const auto& m : M) {
    ASSERT_EQ(m.Un("structure"), "multipart/mixed(text/html,application/pdf)");
    ASSERT_EQ(m.Un("attachment"), "Bulletin.pdf|application/pdf|" + std::to_string(Pdf.size()) + "|" + Empreinte);
    ASSERT_EQ(m.Un("defects"), "0");
  }
}

}  // namespace
}  // namespace grd
