// The MIME writer: header encoding and folding, the shapes of the tree,
// base64 lines, attachments, recipients and the mail headers, byte for byte.
#include "messaging/ObjetMime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "messaging/ClientSmtp.h"
#include "platform/DateHeure.h"
#include "platform/Flux.h"

namespace grd {
namespace {

TEST(EncoderLigneEntete, Cas) {
  struct Cas {
    const char* Ligne;
    const char* Attendu;
  } Table[] = {
      {"Subject: Absence de Léa", "Subject: Absence de =?utf-8?Q?L=C3=A9a?="},
      {"From: \"Collège\" <adresse>", "From: =?utf-8?Q?=22Coll=C3=A8ge=22?= <adresse>"},
      {"Subject: only ASCII; \"quoted\" stays", "Subject: only ASCII; \"quoted\" stays"},
      // One blank between two encoded words: one word, the blank as =20.
      {"Subject: Élève Hélène", "Subject: =?utf-8?Q?=C3=89l=C3=A8ve=20H=C3=A9l=C3=A8ne?="},
      // Five single blanks cost 10 more once encoded: joined.
      {"Subject: é a b c d é", "Subject: =?utf-8?Q?=C3=A9=20a=20b=20c=20d=20=C3=A9?="},
      // Six cost 12: the gap stays plain.
      {"Subject: é a b c d e é", "Subject: =?utf-8?Q?=C3=A9?= a b c d e =?utf-8?Q?=C3=A9?="},
      // A quoted name split by blanks is encoded whole, quotes included.
      {"TO: \"Dupont Léa\" <lea@ex.fr>", "TO: =?utf-8?Q?=22Dupont=20L=C3=A9a=22?= <lea@ex.fr>"},
      // Quotes elsewhere stay plain when no encoded word holds one.
      {"Subject: \"Bilan\" de Léa", "Subject: \"Bilan\" de =?utf-8?Q?L=C3=A9a?="},
      // Letters, digits and !*+-/ stand as they are; "_", "?" and "=" do not.
      {"X: a_b?c=d!*+-/09é", "X: =?utf-8?Q?a=5Fb=3Fc=3Dd!*+-/09=C3=A9?="},
      // A continuation line keeps its TAB.
      {"\t\"Léa\" <l@x>,", "\t=?utf-8?Q?=22L=C3=A9a=22?= <l@x>,"},
  };
  for (const Cas& c : Table) EXPECT_EQ(EncoderLigneEntete(c.Ligne), c.Attendu) << c.Ligne;
  // A long run is cut into words of at most 75 characters, never inside a
  // character, the first one ending within 76 columns: 10 "é" after "X: ",
  // then 10 per word.
  auto E = [](int n) {
    std::string R;
    for (int i = 0; i < n; ++i) R += "=C3=A9";
    return R;
  };
  std::string Long = "X: ";
  for (int i = 0; i < 25; ++i) Long += "é";
  EXPECT_EQ(EncoderLigneEntete(Long),
            "X: =?utf-8?Q?" + E(10) + "?= =?utf-8?Q?" + E(10) + "?= =?utf-8?Q?" + E(5) + "?=");
}

TEST(EncoderFluxBase64, LignesDe72) {
  EXPECT_EQ(TObjetMime::EncoderFluxBase64(std::string_view("Man")), "TWFu\r\n");
  EXPECT_EQ(TObjetMime::EncoderFluxBase64(std::string_view("Ma")), "TWE=\r\n");
  EXPECT_EQ(TObjetMime::EncoderFluxBase64(std::string_view("M")), "TQ==\r\n");
  EXPECT_EQ(TObjetMime::EncoderFluxBase64(std::string_view()), "");
  // 54 bytes make exactly one line of 72; 55 start a second one.
  const std::string Octets(55, '\xff');
  const std::string B = TObjetMime::EncoderFluxBase64(std::string_view(Octets));
  std::string Attendu(72, '/');
  Attendu.append("\r\n/w==\r\n");
  EXPECT_EQ(B, Attendu);
  // From the stream's first byte, wherever its position.
  TMemoryStream Flux(std::string("Man"));
  Flux.SetPosition(2);
  EXPECT_EQ(TObjetMime::EncoderFluxBase64(Flux), "TWFu\r\n");
}

TEST(TypeMimeExtension, TableEtDernierPoint) {
  struct Cas {
    const char* Nom;
    const char* Type;
  } Table[] = {
      {"releve.pdf", "application/pdf"},       {"photo.jpeg", "image/jpeg"},
      {"page.htm", "text/html"},               {"bilan final.PDF", "application/octet-stream"},
      {"notes.tar.gz", "application/x-gzip"},  {"archive.gz", "application/x-gzip"},
      {"Bilan 1er trim. Dupont.pdf", "application/pdf"},
      {"sans extension", "application/octet-stream"}, {"lettre.rtf", "application/msword"},
      {"film.wmx", "video/x-ms-wmx"},          {"son.ram", "audio/x-pn-realaudio"},
  };
  for (const Cas& c : Table) EXPECT_EQ(TypeMimeExtension(ExtensionFichier(c.Nom)), c.Type) << c.Nom;
  EXPECT_EQ(ExtensionFichier("a.tar.gz"), "gz");
  EXPECT_EQ(ExtensionFichier("a"), "");
}

TEST(FormaterAdresse, Cas) {
  EXPECT_EQ(FormaterAdresse("Dupont", "Léa", "lea@ex.fr"), "\"Dupont Léa\" <lea@ex.fr>");
  EXPECT_EQ(FormaterAdresse("Dupont", "", "lea@ex.fr"), "\"Dupont\" <lea@ex.fr>");
  EXPECT_EQ(FormaterAdresse("", "Léa", "lea@ex.fr"), "\"Léa\" <lea@ex.fr>");
  EXPECT_EQ(FormaterAdresse("", "", "lea@ex.fr"), "<lea@ex.fr>");
  // A name cannot close its quotes nor start a header line of its own.
  EXPECT_EQ(FormaterAdresse("a\"b\\c", "d\r\nBcc: x@y", "l@x\n"), "\"a\\\"b\\\\c dBcc: x@y\" <l@x>");
}

TEST(AdresseValide, Cas) {
  for (const char* a : {"lea@ex.fr", "a.b+c@sous.domaine.fr"}) EXPECT_TRUE(AdresseValide(a)) << a;
  for (const char* a : {"", "lea", "@ex.fr", "lea@", "a@b@c", "le a@ex.fr", "lea@ex.fr>", "<lea@ex.fr",
                        "lea@ex.fr\r\nRCPT TO:<x@y>", "a,b@ex.fr"})
    EXPECT_FALSE(AdresseValide(a)) << a;
  EXPECT_EQ(AdresseDeEntree("\"Dupont <Léa>\" <lea@ex.fr>"), "lea@ex.fr");
  EXPECT_EQ(AdresseDeEntree(" lea@ex.fr "), "lea@ex.fr");
  EXPECT_EQ(AdresseDeEntree("\"a\\\"<b@c>\" <lea@ex.fr>"), "lea@ex.fr");
  // Text after the brackets: the entry is not an address.
  EXPECT_FALSE(AdresseValide(AdresseDeEntree("<a@ex.fr>RCPT TO:<x@y>")));
}

TEST(EnteteHtml, TexteFixe) {
  EXPECT_EQ(EnteteHtml("Notes & \"bilan\" <1>"),
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
            "<html>\r\n"
            "  <head>\r\n"
            "    <meta http-equiv=\"Content-Type\"\r\n"
            "          content=\"text/html; charset=us-ascii\">\r\n"
            "    <title>Notes &amp; \"bilan\" &lt;1&gt;</title>\r\n"
            "  </head>\r\n"
            "  <body>\r\n");
  EXPECT_EQ(PiedHtml(), "  </body>\r\n</html>");
}

TEST(HtmlAscii, Entites) {
  EXPECT_EQ(HtmlAscii("<p>élève – 5 €</p>"), "<p>&eacute;l&egrave;ve &ndash; 5 &euro;</p>");
  // A character without a name gets its decimal code.
  EXPECT_EQ(HtmlAscii("ŵ"), "&#373;");
}

class MimeEnUtc : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* Tz = std::getenv("TZ");
    if (Tz) AncienTz = Tz;
    AvaitTz = Tz != nullptr;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    if (AvaitTz)
      setenv("TZ", AncienTz.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  std::string AncienTz;
  bool AvaitTz = false;
};

TEST_F(MimeEnUtc, CourrierSimpleOctetParOctet) {
  TCourrierHtml C("B");
  C.DefinirHtml("  <p>Bonjour Léa</p>\r\n");
  C.Destinataires(dcA).push_back(FormaterAdresse("Dupont", "Léa", "lea@ex.fr"));
  C.Destinataires(dcCopieCachee).push_back("<archives@college.fr>");
  C.Sujet = "Absence de Léa";
  C.DateEnvoi = EncoderDateHeure(2026, 12, 17, 7, 49, 44, 0);
  C.XMailer = " Client Gradalis 2009 - 0.1.5";
  C.IdentifiantMessage = "x@y";
  TClientSmtp Client;
  Client.FromName = "\"Collège Jean Moulin\" <secretariat@college.fr>";
  C.EcrireEntetes(Client);
  EXPECT_EQ(Client.MailMessage,
            "MIME-Version: 1.0\r\n"
            "Content-Type: text/html;\r\n"
            "\tcharset=\"us-ascii\"\r\n"
            "Content-Transfer-Encoding: 7bit\r\n"
            // A name with accents: encoded words, outside any quotes.
            "From: =?utf-8?Q?Coll=C3=A8ge=20Jean=20Moulin?= <secretariat@college.fr>\r\n"
            "TO: =?utf-8?Q?Dupont=20L=C3=A9a?= <lea@ex.fr>\r\n"
            "Subject: Absence de =?utf-8?Q?L=C3=A9a?=\r\n"
            "Date: Thu, 17 Dec 2026 07:49:44 +0000\r\n"
            "X-Mailer:  Client Gradalis 2009 - 0.1.5\r\n"
            "Message-ID: <x@y>\r\n"
            "\r\n"
            "<p>Bonjour L&eacute;a</p>\r\n");
  EXPECT_TRUE(Client.OwnHeaders);
  EXPECT_EQ(Client.RcptName, (std::vector<std::string>{"\"Dupont Léa\" <lea@ex.fr>", "<archives@college.fr>"}));
}

TEST_F(MimeEnUtc, ListesDestinatairesEtEnveloppe) {
  TCourrierHtml C("B");
  C.Destinataires(dcA) = {"<a@x>", "<B@x>", "<c@x>"};
  C.Destinataires(dcCopie) = {"<d@x>"};
  C.Destinataires(dcCopieCachee) = {"<b@X>", "<e@x>"};
  C.Sujet = "S; suite";
  C.DateEnvoi = EncoderDateHeure(2026, 1, 5, 10, 0, 0, 0);
  const auto L = C.EntetesCourrier("<moi@x>", "reponse@x");
  const std::vector<std::string> Attendu = {
      "From: <moi@x>",   "Reply-To: reponse@x", "TO: <a@x>,",           "\t<B@x>,",      "\t<c@x>",
      "CC: <d@x>",       "Subject: S; suite",   "Date: Mon, 5 Jan 2026 10:00:00 +0000", "X-Mailer: ",
      "Message-ID: <>"};
  EXPECT_EQ(L, Attendu);
  // The same address in "TO" and in blind copy reaches the envelope once.
  EXPECT_EQ(C.TousLesDestinataires(), (std::vector<std::string>{"<a@x>", "<B@x>", "<c@x>", "<d@x>", "<e@x>"}));
  // The subject's "; " is text, not a place to fold; the lists keep one
  // address per line; an ASCII name stays quoted, its "; " inside.
  C.Destinataires(dcCopie) = {FormaterAdresse("Vie scolaire; 3e", "", "d@x")};
  TClientSmtp Client;
  Client.FromName = "\"Collège; \\\"CDI\\\"\" <moi@x>";
  C.EcrireEntetes(Client);
  const std::string& T = Client.MailMessage;
  EXPECT_NE(T.find("\r\nSubject: S; suite\r\n"), std::string::npos) << T;
  EXPECT_NE(T.find("\r\nTO: <a@x>,\r\n\t<B@x>,\r\n\t<c@x>\r\nCC: \"Vie scolaire; 3e\" <d@x>\r\n"), std::string::npos) << T;
  EXPECT_NE(T.find("\r\nFrom: =?utf-8?Q?Coll=C3=A8ge=3B=20=22CDI=22?= <moi@x>\r\n"), std::string::npos) << T;
}

TEST_F(MimeEnUtc, ValeursSansSautDeLigne) {
  TCourrierHtml C("B");
  C.Destinataires(dcA) = {"<a@x>\r\nBcc: pirate@x"};
  C.Sujet = "Bulletin\r\nBcc: pirate@x\0";
  C.IdentifiantMessage = "id\n@x";
  const auto L = C.EntetesCourrier("<moi@x>\r\nX: y", "");
  for (const std::string& Ligne : L) EXPECT_EQ(Ligne.find_first_of("\r\n"), std::string::npos) << Ligne;
  EXPECT_EQ(L[1], "TO: <a@x>Bcc: pirate@x");
}

TEST(ObjetMime, DocumentMhtmlToujoursMultipart) {
  TDocumentMhtml D("M");
  D.DefinirHtml("<p>é</p>");
  EXPECT_EQ(D.Serialiser(nullptr, false),
            "Content-Type: multipart/related;\r\n"
            "\ttype=\"text/html\";\r\n"
            "\tboundary=\"M\"\r\n"
            "\r\n"
            "--M\r\n"
            "Content-Type: text/html;\r\n"
            "\tcharset=\"us-ascii\"\r\n"
            "Content-Transfer-Encoding: 7bit\r\n"
            "\r\n"
            "<p>&eacute;</p>\r\n"
            "\r\n"
            "--M--\r\n");
}

TEST(ObjetMime, FormesDuCourrier) {
  // One picture, no attachment: the body is the top, with the preamble.
  {
    TCourrierHtml C("B");
    C.DefinirHtml("<img src=\"cid:Image1\">");
    TObjetMime* Image = C.PartieCorps()->AjouterPartie("image/png", "base64");
    Image->Entetes.push_back("Content-ID: <Image1>");
    Image->Corps = TObjetMime::EncoderFluxBase64(std::string_view("png"));
    const std::string T = C.Serialiser(nullptr, true);
    EXPECT_EQ(T.substr(0, T.find("--B_Corps")),
              "MIME-Version: 1.0\r\n"
              "Content-Type: multipart/related;\r\n"
              "\ttype=\"text/html\";\r\n"
              "\tboundary=\"B_Corps\"\r\n"
              "\r\n"
              "This is a multi-part message in MIME format.\r\n"
              "\r\n");
    EXPECT_EQ(T.substr(T.size() - 15), "\r\n--B_Corps--\r\n");
    EXPECT_NE(T.find("\r\n--B_Corps\r\nContent-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n"
                     "Content-ID: <Image1>\r\n\r\ncG5n\r\n"),
              std::string::npos);
  }
  // One attachment, no picture: mixed, its first part the HTML leaf itself.
  {
    TCourrierHtml C("B");
    C.DefinirHtml("<p>x</p>");
    C.AjouterPieceJointe(std::string_view("%PDF"), "bilan final.PDF");
    const std::string T = C.Serialiser(nullptr, true);
    EXPECT_EQ(T,
              "MIME-Version: 1.0\r\n"
              "Content-Type: multipart/mixed;\r\n"
              "\tboundary=\"B\"\r\n"
              "\r\n"
              "This is a multi-part message in MIME format.\r\n"
              "\r\n"
              "--B\r\n"
              "Content-Type: text/html;\r\n"
              "\tcharset=\"us-ascii\"\r\n"
              "Content-Transfer-Encoding: 7bit\r\n"
              "\r\n"
              "<p>x</p>\r\n"
              "\r\n"
              "--B\r\n"
              "Content-Type: application/octet-stream;\r\n"
              "\tname=\"bilan_final.PDF\"\r\n"
              "Content-Transfer-Encoding: base64\r\n"
              "Content-Description: bilan_final.PDF\r\n"
              "Content-Disposition: attachment;\r\n"
              "\tfilename=\"bilan_final.PDF\"\r\n"
              "\r\n"
              "JVBERg==\r\n"
              "\r\n"
              "--B--\r\n");
  }
  // A parameter list written with a blank before its semicolon stays on
  // one line (the MHTML attachment).
  {
    TCourrierHtml C("B");
    TObjetMime* P = C.AjouterPartie("text/mhtml ; Cf. http://www.ietf.org/rfc/rfc2557.txt", "7bit");
    P->Entetes.push_back("Content-Disposition: attachment; filename=\"Version imprimable.mhtml\"");
    const std::string T = C.Serialiser(nullptr, true);
    EXPECT_NE(T.find("\r\nContent-Type: text/mhtml ; Cf. http://www.ietf.org/rfc/rfc2557.txt\r\n"), std::string::npos);
    EXPECT_NE(T.find("\r\nContent-Disposition: attachment;\r\n\tfilename=\"Version imprimable.mhtml\"\r\n"),
              std::string::npos);
  }
  // Writing does not change the tree: its headers, bodies and parts are as
  // before, and a second writing gives the same text.
  TCourrierHtml C("B");
  C.DefinirHtml("<p>x</p>");
  C.AjouterPieceJointe(std::string_view("x"), "a.txt");
  const std::vector<std::string> Avant = C.Entetes, AvantPiece = C.Partie(1)->Entetes;
  const std::string CorpsPiece = C.Partie(1)->Corps;
  const std::string Premier = C.Serialiser(nullptr, true);
  EXPECT_NE(Premier.find("\r\nContent-Type: text/plain;\r\n\tname=\"a.txt\"\r\n"), std::string::npos) << Premier;
  EXPECT_EQ(C.Entetes, Avant);
  EXPECT_EQ(C.Partie(1)->Entetes, AvantPiece);
  EXPECT_EQ(C.Partie(1)->Corps, CorpsPiece);
  EXPECT_EQ(C.NombreParties(), 2);
  EXPECT_EQ(C.PartieCorps()->NombreParties(), 1);
  EXPECT_EQ(C.Serialiser(nullptr, true), Premier);
}

TEST(ObjetMime, LignesHtmlTropLongues) {
  // 7bit lines may not pass 998 octets: a long line is broken at a blank.
  std::string Html;
  for (int i = 0; i < 400; ++i) Html += "<b>mot</b> ";
  TCourrierHtml C("B");
  C.DefinirHtml(Html);
  const std::string T = C.Serialiser(nullptr, true);
  std::size_t Debut = 0, PlusLongue = 0;
  for (std::size_t Fin; (Fin = T.find("\r\n", Debut)) != std::string::npos; Debut = Fin + 2)
    PlusLongue = std::max(PlusLongue, Fin - Debut);
  EXPECT_LE(PlusLongue, 998u);
  std::string SansSauts = C.PartieHtml()->Corps;
  for (std::size_t p; (p = SansSauts.find("\r\n")) != std::string::npos;) SansSauts.replace(p, 2, " ");
  EXPECT_EQ(SansSauts, Html);
}

}  // namespace
}  // namespace grd

#include "messaging/ConvertisseurRichTextMhtml.h"

namespace grd {
namespace {

// An editor whose document holds two pictures between texts.
class TEditeurFactice : public IEditeurTexteRiche {
 public:
  void PreparerEcritureHtml() override { Prepare = true; }
  std::string EcrireHtml(const TSurImage& SurImage) override {
    const std::string Premiere = SurImage("PNG1");
    const std::string Seconde = SurImage("PNG2");
    return "<p>Élève</p><img src=\"" + Premiere + "\"><img src=\"" + Seconde + "\">";
  }
  bool Prepare = false;
};

TEST(ConvertisseurRichTextMhtml, ImagesEnPartiesCid) {
  TDocumentMhtml D("M");
  TEditeurFactice Editeur;
  TConvertisseurWPRichTextMhtml Convertisseur;
  Convertisseur.Convertir(Editeur, D, true);
  EXPECT_TRUE(Editeur.Prepare);
  EXPECT_EQ(D.Partie(0)->Corps,
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
            "<p>&Eacute;l&egrave;ve</p><img src=\"cid:Image1\"><img src=\"cid:Image2\">");
  ASSERT_EQ(D.NombreParties(), 3);
  EXPECT_EQ(D.Partie(1)->Entetes, (std::vector<std::string>{"Content-Type: image/png",
                                                            "Content-Transfer-Encoding: base64",
                                                            "Content-Disposition: inline", "Content-ID: <Image1>"}));
  EXPECT_EQ(D.Partie(2)->Corps, TObjetMime::EncoderFluxBase64(std::string_view("PNG2")));
  // Not inline: no disposition; outside a conversion nothing is added.
  TCourrierHtml C("B");
  Convertisseur.Convertir(Editeur, *C.PartieCorps(), false);
  EXPECT_EQ(C.PartieCorps()->Partie(1)->Entetes.size(), 3u);
  EXPECT_EQ(Convertisseur.SurObjetImage("x"), "");
  EXPECT_EQ(C.PartieCorps()->NombreParties(), 3);
}

}  // namespace
}  // namespace grd

namespace grd {
namespace {

TEST(ClientSmtp, ParametresAppliques) {
  TypeParametresInternet P = ParametresInternetVides;
  P.NomServeur = "smtp.college.fr";
  P.PortIpServeur = 587;
  P.NomExpediteur = "Collège \"Jean\\Moulin\"\r\nBcc: x@y";
  P.AdresseExpediteur = "s@college.fr";
  P.AdresseReponse = "r@college.fr";
  P.Identifiant = "moi";
  P.MotDePasse = "mdp";
  TClientSmtp Client;
  Client.AppliquerParametres(P);
  EXPECT_EQ(Client.Host, "smtp.college.fr");
  EXPECT_EQ(Client.Port, "587");
  EXPECT_EQ(Client.FromName, "\"Collège \\\"Jean\\\\Moulin\\\"Bcc: x@y\" <s@college.fr>");
  EXPECT_EQ(Client.HdrReplyTo, "r@college.fr");
  EXPECT_EQ(Client.AuthType, smtpAuthNone);
  P.AvecAuthentification = true;
  Client.AppliquerParametres(P);
  EXPECT_EQ(Client.AuthType, smtpAuthAutoSelect);
  EXPECT_EQ(Client.Username, "moi");
  EXPECT_EQ(Client.Password, "mdp");
  EXPECT_EQ(Client.MessageServeur(), "\r\nMessage du serveur :\r\n");
}

}  // namespace
}  // namespace grd
