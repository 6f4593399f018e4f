// SAX readers: the vendor registration, the base handler's depth, the node
// counter, the root finder and its silent abort, fatal errors with their
// line, and hostile documents refused before anything is read.
#include "values/TraitementSax.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <set>

#include "platform/Format.h"
#include "values/AideXml.h"

namespace grd {
namespace {

using test::TDossierTemporaire;

// Records the events it receives; stops with the silent abort at the
// element numbered ArretA (from 1), or raises EConvertError there.
class TEnregistreur : public TTraitementSax {
 public:
  Integer ArretA = 0;
  bool LeverAutre = false;
  std::vector<std::string> Evenements;
  std::string Texte;
  const TLocalisateurSax* Localisateur = nullptr;
  std::vector<Integer> Lignes;

  void setDocumentLocator(const TLocalisateurSax& l) override { Localisateur = &l; }
  void startDocument() override { Evenements.push_back("debut"); }
  void endDocument() override { Evenements.push_back("fin"); }
  void startElement(std::string_view uri, std::string_view localName, std::string_view qName,
                    const TAttributsSax& Attributs) override {
    TTraitementSax::startElement(uri, localName, qName, Attributs);
    Evenements.push_back(std::string(qName) + "|" + std::string(uri));
    Lignes.push_back(Localisateur ? Localisateur->Ligne() : -1);
    if (ArretA == static_cast<Integer>(Lignes.size())) {
      if (LeverAutre) throw EConvertError("faute du gestionnaire");
      Abort();
    }
  }
  void characters(std::string_view t) override { Texte += t; }
};

// A reader of "MSXML" with a recording handler and an error handler; both
// are let go by the reader before they are freed.
struct TLecture {
  IPtr<IXMLReader> Lecteur;
  Possede<TEnregistreur> Contenu{Creer<TEnregistreur>()};
  Possede<TGestionnaireErreurSax> Erreurs{Creer<TGestionnaireErreurSax>()};
  TLecture() {
    std::string Erreur;
    TUtilitairesSAX::LecteurSax("MSXML", Erreur, Lecteur);
    EXPECT_TRUE(Lecteur) << Erreur;
    Lecteur->setContentHandler(Contenu.get());
    Lecteur->setErrorHandler(Erreurs.get());
  }
  ~TLecture() {
    Lecteur->setContentHandler(nullptr);
    Lecteur->setErrorHandler(nullptr);
  }
};

class TraitementSax : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserModuleTraitementSax(); }
  // Puts the process-wide registration back as a program has it.
  void TearDown() override {
    FinaliserModuleTraitementSax();
    DefinirDetecteurVersionMsXml({});
    SetDefaultSAXVendor("");
    InitialiserModuleTraitementSax();
  }
  static void Reenregistrer(TDetecteurVersionMsXml Detecteur, std::string_view ParDefaut = "") {
    FinaliserModuleTraitementSax();
    DefinirDetecteurVersionMsXml(std::move(Detecteur));
    SetDefaultSAXVendor(ParDefaut);
    InitialiserModuleTraitementSax();
  }
  TDossierTemporaire Dossier;
};

bool Inscrit(std::string_view Nom) {
  try {
    GetSAXVendor(Nom);
    return true;
  } catch (const ESAXException&) {
    return false;
  }
}

TEST_F(TraitementSax, EnregistrementDesVendeurs) {
  struct TCas {
    const char* Titre;
    std::set<Integer> Installees;  // empty with Defaut: the default detection
    bool Defaut;
    std::set<std::string> Attendus;
    std::string Generique;
  } Table[] = {
      {"3.0 et 6.0", {0, 2}, false, {"MSXML30", "MSXML60", "MSXML"}, "MSXML60"},
      {"indépendant seul", {3}, false, {"MSXML_OTHER", "MSXML"}, "MSXML_OTHER"},
      {"indépendant ignoré", {1, 3}, false, {"MSXML40", "MSXML"}, "MSXML40"},
      {"aucune", {}, false, {}, ""},
      {"libxml2 pour toutes", {}, true, {"MSXML30", "MSXML40", "MSXML60", "MSXML"}, "MSXML60"},
  };
  for (const TCas& c : Table) {
    SCOPED_TRACE(c.Titre);
    TDetecteurVersionMsXml Detecteur;
    if (!c.Defaut)
      Detecteur = [&](Integer i, const TGUID& Classe) {
        EXPECT_EQ(Classe, VersionsMsXml[i].ClasseLecteur);
        return c.Installees.count(i) > 0;
      };
    Reenregistrer(Detecteur);
    for (const char* Nom : {"MSXML30", "MSXML40", "MSXML60", "MSXML_OTHER", "MSXML"})
      EXPECT_EQ(Inscrit(Nom), c.Attendus.count(Nom) > 0) << Nom;
    TEnregistrementVendeursMsXml* e = EnregistrementVendeursMsXml();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->NomVendeurParDefaut(), c.Generique);
    EXPECT_EQ(GetDefaultSAXVendor(), c.Generique) << "set when none was";
    if (!c.Generique.empty()) {
      // "MSXML" builds the readers of the version it stands for.
      auto* g = dynamic_cast<TVendeurMSXMLGenerique*>(GetSAXVendor("MSXML"));
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->GetVendeur(), GetSAXVendor(c.Generique));
      EXPECT_TRUE(g->XMLReader());
    }
  }
  // A default vendor already chosen is kept.
  Reenregistrer({}, "Autre");
  EXPECT_EQ(GetDefaultSAXVendor(), "Autre");
}

TEST_F(TraitementSax, AucunLecteurInstalle) {
  Reenregistrer([](Integer, const TGUID&) { return false; });
  IPtr<IXMLReader> Lecteur;
  std::string Erreur = "ancienne";
  TUtilitairesSAX::LecteurSax("MSXML", Erreur, Lecteur);
  EXPECT_FALSE(Lecteur);
  EXPECT_EQ(Erreur, "MSXML n'est pas installé");
  std::string Racine = "ancienne";
  TUtilitairesSAX::TrouverRacine(Dossier.Ecrire("a.xml", "<r/>"), Erreur, Racine);
  EXPECT_EQ(Erreur, "MSXML n'est pas installé");
  EXPECT_EQ(Racine, "");
}

TEST_F(TraitementSax, CompteurEtProfondeur) {
  struct TCas {
    const char* Document;
    Integer Total;
  } Table[] = {
      {"<r><e a=\"1\" b=\"2\" c=\"3\"/></r>", 5},
      {"<?xml version=\"1.0\"?>\n<p:r xmlns:p=\"urn:p\" xmlns=\"urn:d\"><a><b x=\"1\"><![CDATA[<c>]]></b></a>"
       "<!-- note --><?pi x?></p:r>",
       4},
      {"<r/>", 1},
  };
  for (const TCas& c : Table) {
    SCOPED_TRACE(c.Document);
    const std::string Fichier = Dossier.Ecrire("c.xml", c.Document);
    TLecture l;
    Possede<TCompteurNoeuds> Compteur(Creer<TCompteurNoeuds>());
    l.Lecteur->setContentHandler(Compteur.get());
    EXPECT_TRUE(l.Lecteur->parse(Fichier));
    EXPECT_EQ(Compteur->GetTotal(), c.Total);
    EXPECT_EQ(Compteur->GetProfondeur(), 0);
    l.Lecteur->setContentHandler(l.Contenu.get());
    EXPECT_TRUE(l.Lecteur->parse(Fichier));
    EXPECT_EQ(l.Contenu->GetProfondeur(), 0);
    EXPECT_EQ(l.Contenu->Evenements.front(), "debut");
    EXPECT_EQ(l.Contenu->Evenements.back(), "fin");
    EXPECT_EQ(l.Erreurs->GetErreur(), nullptr);
  }
  // Qualified names and namespaces, the text, and the line of each element.
  TLecture l;
  EXPECT_TRUE(
      l.Lecteur->parse(Dossier.Ecrire("n.xml", "<p:r xmlns:p=\"urn:p\">\n<a>x &amp; <![CDATA[y]]></a>\n\n<b/></p:r>")));
  EXPECT_EQ(l.Contenu->Evenements,
            (std::vector<std::string>{"debut", "p:r|urn:p", "a|", "b|", "fin"}));
  EXPECT_EQ(l.Contenu->Texte, "\nx & y\n\n");
  EXPECT_EQ(l.Contenu->Lignes, (std::vector<Integer>{1, 2, 4}));
}

TEST_F(TraitementSax, TrouverRacine) {
  struct TCas {
    const char* Titre;
    std::string Document;
    std::string Racine;
  } Table[] = {
      {"qualifiée", "<?xml version=\"1.0\"?><!-- c --><ns:Eleves xmlns:ns=\"urn:x\"><a/></ns:Eleves>", "Eleves"},
      // The parse stops at the first element: what follows is never read.
      {"fautif après la racine", "<Racine><a></b>\xFF\xFE<<<", "Racine"},
      {"fautif avant la racine", "<?xml version=\"1.0\"?><<Racine/>", ""},
      {"texte seul", "pas du XML", ""},
      {"vide", "", ""},
      {"entité déclarée", "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>", ""},
  };
  for (const TCas& c : Table) {
    SCOPED_TRACE(c.Titre);
    std::string Erreur = "ancienne", Racine = "ancienne";
    TUtilitairesSAX::TrouverRacine(Dossier.Ecrire("r.xml", c.Document), Erreur, Racine);
    EXPECT_EQ(Racine, c.Racine);
    EXPECT_EQ(Erreur, "") << "a bad file is no error of the reader";
  }
  std::string Erreur, Racine;
  TUtilitairesSAX::TrouverRacine(Dossier.Chemin("absent.xml"), Erreur, Racine);
  EXPECT_EQ(Racine, "");
  EXPECT_EQ(Erreur, "");

  // A reader given is used, and left without handlers.
  TLecture l;
  TUtilitairesSAX::TrouverRacine(Dossier.Ecrire("d.xml", "<Donnees/>"), Erreur, Racine, l.Lecteur.get());
  EXPECT_EQ(Racine, "Donnees");
  EXPECT_EQ(l.Lecteur->getContentHandler(), nullptr);
  EXPECT_EQ(l.Lecteur->getErrorHandler(), nullptr);
  EXPECT_TRUE(l.Contenu->Evenements.empty());
}

TEST_F(TraitementSax, AbandonSilencieux) {
  // Two elements are read, then the handler stops: the fault further on is
  // never reached, nothing is raised, the document is not ended.
  const std::string Fichier = Dossier.Ecrire("a.xml", "<r>\n<a/>\n<b/>\n<c/>\n</r><<fautif");
  TLecture l;
  l.Contenu->ArretA = 2;
  EXPECT_FALSE(l.Lecteur->parse(Fichier));
  EXPECT_EQ(l.Contenu->Evenements, (std::vector<std::string>{"debut", "r|", "a|"}));
  EXPECT_EQ(l.Erreurs->GetErreur(), nullptr);

  // Any other exception of a handler goes on, and is no parse error.
  TLecture m;
  m.Contenu->ArretA = 2;
  m.Contenu->LeverAutre = true;
  EXPECT_THROW(m.Lecteur->parse(Fichier), EConvertError);
  EXPECT_EQ(m.Erreurs->GetErreur(), nullptr);
}

TEST_F(TraitementSax, ErreurFatale) {
  TLecture l;
  const std::string Fichier = Dossier.Ecrire("f.xml", "<r>\n<a>\n</b>\n</r>");
  EXPECT_THROW(l.Lecteur->parse(Fichier), ESAXParseException);
  const ESAXParseException* e = l.Erreurs->GetErreur();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Ligne, 3);
  EXPECT_EQ(e->IdentifiantSysteme, Fichier);
  EXPECT_NE(e->Message.find("(ligne 3)"), std::string::npos) << e->Message;
  EXPECT_EQ(l.Contenu->Evenements.back(), "a|") << "no end of document";

  // A later failure replaces the copy kept.
  EXPECT_THROW(l.Lecteur->parse(Dossier.Ecrire("g.xml", "<r>\n\n\n\n<a></r>")), ESAXParseException);
  EXPECT_EQ(l.Erreurs->GetErreur()->Ligne, 5);

  // A missing file fails the same way, so its owner finds the error.
  try {
    l.Lecteur->parse(Dossier.Chemin("absent.xml"));
    ADD_FAILURE();
  } catch (const ESAXParseException& x) {
    EXPECT_EQ(x.Message, l.Erreurs->GetErreur()->Message);
    EXPECT_NE(x.Message.find("absent.xml"), std::string::npos) << x.Message;
  }
}

TEST_F(TraitementSax, DocumentsHostiles) {
  const std::string Secret = Dossier.Ecrire("secret.txt", "SECRET-DU-DISQUE");
  std::string Bombe = "<!DOCTYPE r [<!ENTITY l0 \"lollollollollollollollollollol\">";
  for (int i = 1; i < 10; ++i) {
    Bombe += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) Bombe += "&l" + std::to_string(i - 1) + ";";
    Bombe += "\">";
  }
  Bombe += "]><r a=\"&l9;\">&l9;</r>";
  const std::string Hostiles[] = {
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + Secret + "\">]><r>&x;</r>",
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + Secret + "\">]><r>&x;</r>",
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + Secret + "\"> %p;]><r/>",
      "<!DOCTYPE r SYSTEM \"" + Secret + "\"><r/>",
      Bombe,
  };
  // The kernel tells whether anything opens the secret file.
  const int Veille = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(Veille, 0);
  ASSERT_GE(inotify_add_watch(Veille, Secret.c_str(), IN_OPEN | IN_ACCESS), 0);
  for (const std::string& Document : Hostiles) {
    SCOPED_TRACE(Document.substr(0, 60));
    const std::string Fichier = Dossier.Ecrire("h.xml", Document);
    TLecture l;
    try {
      l.Lecteur->parse(Fichier);
      // A DTD named outside is simply not loaded; the document itself is fine.
      EXPECT_NE(Document.find("<!DOCTYPE r SYSTEM"), std::string::npos);
    } catch (const ESAXParseException& e) {
      EXPECT_NE(e.Message.find("Déclaration d'entité refusée"), std::string::npos) << e.Message;
    }
    EXPECT_EQ(l.Contenu->Texte.find("SECRET"), std::string::npos);
    std::string Erreur, Racine;
    TUtilitairesSAX::TrouverRacine(Fichier, Erreur, Racine);
    EXPECT_EQ(Erreur, "");
  }
  char Tampon[4096];
  EXPECT_LE(::read(Veille, Tampon, sizeof Tampon), 0) << "the secret file was opened";
  ::close(Veille);
}

}  // namespace
}  // namespace grd
