#include "values/DocumentXml.h"

#include <gtest/gtest.h>

#include "platform/Flux.h"
#include "values/AideXml.h"

namespace grd {
namespace {

using test::TDossierTemporaire;
using test::XmlBienForme;

TEST(DocumentXml, LectureEtParcours) {
  TDocumentXml d = TDocumentXml::Analyser(
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
      "<r xmlns:p=\"urn:p\">\n  <a nom=\"x &amp; y\" n=\"&#233;\">t&lt;1<![CDATA[<b>]]></a>\n"
      "  <!-- note -->\n  <p:b/>\n  <a>\xE9</a>\n</r>");
  TNoeudXml r = d.Racine();
  EXPECT_EQ(r.Nom(), "r");
  auto Enfants = r.Enfants();
  ASSERT_EQ(Enfants.size(), 4u) << "the indentation is dropped";
  EXPECT_EQ(Enfants[1].Nom(), "#comment");
  EXPECT_EQ(Enfants[2].Nom(), "b");
  EXPECT_EQ(Enfants[2].EspaceDeNoms(), "urn:p");
  auto a = r.ElementsEnfants("a");
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].Attribut("nom"), "x & y");
  EXPECT_EQ(a[0].Attribut("n", ""), "é");
  EXPECT_EQ(a[0].Attribut("absent"), std::nullopt);
  EXPECT_EQ(a[0].Attribut("absent", "defaut"), "defaut");
  EXPECT_EQ(a[0].Texte(), "t<1<b>");
  EXPECT_EQ(a[1].Texte(), "é") << "decoded to UTF-8";
  EXPECT_EQ(a[1].Ligne(), 6);
  EXPECT_EQ(r.PremierElement("a"), a[0]);
  EXPECT_EQ(a[0].Parent(), r);
  EXPECT_FALSE(r.Parent());

  auto Selection = d.Selectionner("//a[@nom]");
  ASSERT_EQ(Selection.size(), 1u);
  EXPECT_EQ(Selection[0], a[0]);
  EXPECT_EQ(d.Selectionner("q:b", r, {{"q", "urn:p"}}).size(), 1u);
  EXPECT_TRUE(d.Selectionner("count(//a)").empty());
  EXPECT_THROW(d.Selectionner("//a["), EExceptionXml);
}

TEST(DocumentXml, DocumentsIncorrects) {
  for (const char* Texte : {"", "<r>", "<r></s>", "<a/><b/>", "texte", "<r a='1' a='2'/>"}) {
    EXPECT_THROW(TDocumentXml::Analyser(Texte), EExceptionXml) << Texte;
  }
  try {
    TDocumentXml::Analyser("<r>\n<a></r>", {true, "f.xml"});
    ADD_FAILURE();
  } catch (const EExceptionXml& e) {
    EXPECT_NE(e.Message.find("f.xml : XML incorrect (ligne 2)"), std::string::npos) << e.Message;
  }
  EXPECT_THROW(TDocumentXml::LireFichier("/inexistant/x.xml"), EFOpenError);
}

TEST(DocumentXml, EntitesRefusees) {
  TDossierTemporaire Dossier;
  const std::string Secret = Dossier.Ecrire("secret.txt", "SECRET-DU-DISQUE");
  const std::string Dtd = Dossier.Ecrire("externe.dtd", "<!ATTLIST r lu CDATA \"OUI\">");
  // An external entity to a local file, a parameter entity, an expansion
  // bomb: all refused at the declaration, before anything is read or built.
  std::string Bombe = "<!DOCTYPE r [<!ENTITY l0 \"lollollollollollollollollollol\">";
  for (int i = 1; i < 12; ++i) {
    Bombe += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) Bombe += "&l" + std::to_string(i - 1) + ";";
    Bombe += "\">";
  }
  Bombe += "]><r a=\"&l11;\">&l11;</r>";
  const std::string Hostiles[] = {
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + Secret + "\">]><r>&x;</r>",
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + Secret + "\"> %p;]><r/>",
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"http://127.0.0.1:9/x\">]><r>&x;</r>",
      "<!DOCTYPE r [<!ENTITY i \"interne\">]><r>&i;</r>",
      Bombe,
  };
  struct TGestionnaire : TGestionnaireSax {
    std::string Texte;
    void Caracteres(std::string_view t) override { Texte += t; }
  };
  for (const std::string& h : Hostiles) {
    try {
      TDocumentXml::Analyser(h);
      ADD_FAILURE() << h.substr(0, 60);
    } catch (const EExceptionXml& e) {
      EXPECT_NE(e.Message.find("Déclaration d'entité refusée"), std::string::npos) << e.Message;
      EXPECT_EQ(e.Message.find("SECRET"), std::string::npos);
    }
    TGestionnaire g;
    EXPECT_THROW(AnalyserSax(h, g), EExceptionXml) << h.substr(0, 60);
    EXPECT_EQ(g.Texte.find("SECRET"), std::string::npos);
  }
  // An external DTD is never loaded (its default attribute does not appear),
  // and an entity it would declare stays unexpanded.
  TDocumentXml d = TDocumentXml::Analyser("<!DOCTYPE r SYSTEM \"file://" + Dtd + "\"><r>a</r>");
  EXPECT_FALSE(d.Racine().AAttribut("lu"));
  EXPECT_EQ(d.Racine().Texte(), "a");
}

TEST(DocumentXml, CreationEtEnregistrement) {
  TDossierTemporaire Dossier;
  TDocumentXml d = TDocumentXml::Nouveau("Racine");
  TNoeudXml e = d.Racine().AjouterElement("Element");
  e.DefinirAttribut("a", "<\"&'>");
  e.DefinirTexte("x & y < z ]]> é");
  d.Racine().AjouterElement("Vide");
  EXPECT_THROW(d.Racine().AjouterElement("pas un nom"), EExceptionXml);
  EXPECT_EQ(d.VersTexte(true),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Racine>\n"
            "  <Element a=\"&lt;&quot;&amp;'&gt;\">x &amp; y &lt; z ]]&gt; é</Element>\n  <Vide/>\n</Racine>\n");
  EXPECT_NE(d.VersTexte(false, "ISO-8859-1").find("\xE9"), std::string::npos);
  EXPECT_THROW(d.VersTexte(false, "pas-un-encodage"), EExceptionXml);

  const std::string Chemin = Dossier.Chemin("doc.xml");
  d.Enregistrer(Chemin);
  EXPECT_TRUE(XmlBienForme(Chemin));
  EXPECT_FALSE(std::filesystem::exists(Chemin + ".tmp"));
  TDocumentXml Relu = TDocumentXml::LireFichier(Chemin);
  TNoeudXml r = Relu.Racine().PremierElement();
  EXPECT_EQ(r.Attribut("a"), "<\"&'>");
  EXPECT_EQ(r.Texte(), "x & y < z ]]> é");
  r.Supprimer();
  EXPECT_EQ(Relu.Racine().Enfants().size(), 1u);
}

TEST(DocumentXml, AnalyseSax) {
  struct TGestionnaire : TGestionnaireSax {
    std::vector<std::string> Evenements;
    std::string ArreterA;
    void DebutElement(std::string_view Nom, std::string_view, std::string_view Uri,
                      const std::vector<TAttributSax>& Attributs) override {
      std::string e = "<" + std::string(Nom);
      if (!Uri.empty()) e += "{" + std::string(Uri) + "}";
      for (const auto& a : Attributs) e += " " + std::string(a.Nom) + "=" + a.Valeur;
      Evenements.push_back(e);
      if (Nom == ArreterA) Arreter();
      if (Nom == "boum") throw EConvertError("du gestionnaire");
    }
    void FinElement(std::string_view Nom, std::string_view, std::string_view) override {
      Evenements.push_back("/" + std::string(Nom));
    }
    void Caracteres(std::string_view t) override { Evenements.push_back(std::string(t)); }
  };
  const std::string Texte = "<r xmlns=\"urn:r\"><a x=\"1&amp;2\">t</a><b/><c/></r>";
  TGestionnaire g;
  EXPECT_TRUE(AnalyserSax(Texte, g));
  EXPECT_EQ(g.Evenements, (std::vector<std::string>{"<r{urn:r}", "<a{urn:r} x=1&2", "t", "/a", "<b{urn:r}", "/b",
                                                     "<c{urn:r}", "/c", "/r"}));
  TGestionnaire Arret;
  Arret.ArreterA = "b";
  TMemoryStream Flux(Texte);
  EXPECT_FALSE(AnalyserSax(Flux, Arret));
  EXPECT_EQ(Arret.Evenements.back(), "<b{urn:r}");

  TGestionnaire Boum;
  EXPECT_THROW(AnalyserSax("<r><boum/><apres/></r>", Boum), EConvertError);
  EXPECT_EQ(Boum.Evenements.back(), "<boum");
  TGestionnaire Mauvais;
  EXPECT_THROW(AnalyserSax("<r><a></r>", Mauvais), EExceptionXml);
}

// An element carrying N attributes with long names ("a0000...", 60 bytes
// each): past the cap it spans more than one piece of a streamed read.
std::string ElementAttributs(int N) {
  std::string e = "<e";
  for (int i = 0; i < N; ++i) {
    std::string Nom = "a" + std::to_string(i);
    Nom.resize(50, 'x');
    e += " " + Nom + "=\"v=>" + std::to_string(i) + "\"";
  }
  return e + "/>";
}

// A declaration giving element "e" N attributes, with every kind of default.
std::string ListeAttributs(int N) {
  std::string d = "<!ATTLIST e";
  const char* Defauts[] = {" CDATA #IMPLIED", " CDATA #REQUIRED", " CDATA #FIXED 'f'", " (o|n) \"o\""};
  for (int i = 0; i < N; ++i) d += "\n  d" + std::to_string(i) + Defauts[i % 4];
  return d + ">\n";
}

// An ASCII document in UTF-16 with its byte order mark.
std::string EnUtf16(const std::string& Ascii, bool GrandBout) {
  std::string r = GrandBout ? std::string("\xFE\xFF", 2) : std::string("\xFF\xFE", 2);
  for (char c : Ascii) {
    r += GrandBout ? '\0' : c;
    r += GrandBout ? c : '\0';
  }
  return r;
}

TEST(DocumentXml, LesAttributsDUnElementSontPlafonnes) {
  struct TCompte : TGestionnaireSax {
    std::size_t Attributs = 0;
    void DebutElement(std::string_view, std::string_view, std::string_view,
                      const std::vector<TAttributSax>& a) override {
      Attributs = std::max(Attributs, a.size());
    }
  };
  // Every "=", quote and ">" outside a start tag's attributes is no
  // attribute: many of them in a comment, a CDATA section, a processing
  // instruction, the document type's internal subset, a text and a value.
  std::string Egaux(NombreMaxAttributsXml + 5, '=');
  const std::string Entete = "<?xml version=\"1.0\"?>\n<?pi " + Egaux + " '\" > ?>\n<!DOCTYPE r [\n<!-- l'" + Egaux +
                             " > -->\n<!ATTLIST f x CDATA \"" + Egaux + ">\">\n<?pi2 ]> " + Egaux + "?>\n]>\n<r>\n<!-- " +
                             Egaux + " - > ' --><![CDATA[<x " + Egaux + "]]]]>" + Egaux + "\n<f v=\"" + Egaux +
                             "\" w='>'/>";
  const std::string Pied = "</r>";
  struct TCas {
    std::string Nom;
    std::string Document;
    bool Accepte;
    std::size_t Attributs;
  };
  const int Max = NombreMaxAttributsXml;
  const std::string AuPlafond = Entete + ElementAttributs(Max) + Pied;
  const std::string AuDela = Entete + ElementAttributs(Max + 1) + Pied;
  const std::vector<TCas> Cas = {
      {"au plafond", AuPlafond, true, static_cast<std::size_t>(Max)},
      {"un de trop", AuDela, false, 0},
      {"100 000", "<r>\n" + ElementAttributs(100000) + "</r>", false, 0},
      // Attributes the document type adds by default count as well.
      {"par défaut", "<!DOCTYPE r [\n" + ListeAttributs(Max + 1) + "]>\n<r/>", false, 0},
      {"UTF-16 petit-boutiste au plafond", EnUtf16(AuPlafond, false), true, static_cast<std::size_t>(Max)},
      {"UTF-16 gros-boutiste un de trop", EnUtf16(AuDela, true), false, 0},
      {"UTF-16 petit-boutiste un de trop", EnUtf16(AuDela, false), false, 0},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    TCompte g;
    TMemoryStream Flux(c.Document);
    if (c.Accepte) {
      TDocumentXml d = TDocumentXml::Analyser(c.Document);
      EXPECT_EQ(d.Selectionner("/r/e").at(0).Attributs().size(), c.Attributs);
      EXPECT_TRUE(AnalyserSax(Flux, g));
      EXPECT_EQ(g.Attributs, c.Attributs);
      continue;
    }
    const std::string Raison = "Trop d'attributs dans un élément (plus de " + std::to_string(Max) + ")";
    try {
      TOptionsLectureXml o;
      o.NomSource = "import.xml";
      TDocumentXml::Analyser(c.Document, o);
      ADD_FAILURE() << "lu";
    } catch (const EExceptionXml& e) {
      EXPECT_EQ(e.Raison, Raison);
      EXPECT_EQ(e.Message, "import.xml : XML incorrect (ligne " + std::to_string(e.Ligne) + ") : " + Raison);
      EXPECT_GT(e.Ligne, 1);
    }
    // Refused before any element event of the streamed read reaches the
    // handler with that many attributes.
    try {
      AnalyserSax(Flux, g);
      ADD_FAILURE() << "lu";
    } catch (const EExceptionXml& e) {
      EXPECT_EQ(e.Raison, Raison);
    }
    EXPECT_LE(g.Attributs, static_cast<std::size_t>(Max));
  }
}

}  // namespace
}  // namespace grd
