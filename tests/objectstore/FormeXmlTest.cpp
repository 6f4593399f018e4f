// The XML form: its structure, well-formed and valid under xmllint.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ArticlesEssai.h"

namespace grd {
namespace {

using namespace essai_objets;

class TArtXmlMere : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtXmlMere, TArticle)
  GRD_PROPRIETES({"Code", &InfoTypeCardinal, 0})
 public:
  using TArticle::TArticle;
};
class TArtXml : public TArtXmlMere {
  GRD_CLASSE_EN_LIGNE(TArtXml, TArtXmlMere)
  GRD_PROPRIETES({"Libelle", &InfoTypeString, 1})
 public:
  using TArtXmlMere::TArtXmlMere;
  static void DeclarerIndex(TTable* Table) {
    Table->AjouterIndex("ParLibelle", {1, 1, 0, 0, 0, 1}, ruiCleUnique);
  }
};
class TArtXmlSansIndex : public TArtXmlMere {
  GRD_CLASSE_EN_LIGNE(TArtXmlSansIndex, TArtXmlMere)
 public:
  using TArtXmlMere::TArtXmlMere;
};

struct FreeDoc {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using PDoc = std::unique_ptr<xmlDoc, FreeDoc>;

std::string Attribut(xmlNode* n, const char* Nom) {
  xmlChar* v = xmlGetProp(n, BAD_CAST Nom);
  std::string s = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return s;
}

std::vector<xmlNode*> Enfants(xmlNode* n) {
  std::vector<xmlNode*> r;
  for (xmlNode* c = n->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) r.push_back(c);
  return r;
}

std::string Nom(xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

PDoc Sauver(TBase* Base, Integer Modes) {
  PDoc Doc(xmlNewDoc(BAD_CAST "1.0"));
  xmlNode* Racine = xmlNewNode(nullptr, BAD_CAST "stockobjets");
  xmlDocSetRootElement(Doc.get(), Racine);
  TReferentiel::SauverXML(Racine, Modes, Base);
  return Doc;
}

std::string Texte(xmlDoc* Doc) {
  xmlChar* Tampon = nullptr;
  int Taille = 0;
  xmlDocDumpFormatMemoryEnc(Doc, &Tampon, &Taille, "UTF-8", 1);
  std::string s(reinterpret_cast<const char*>(Tampon), static_cast<std::size_t>(Taille));
  xmlFree(Tampon);
  return s;
}

std::string CheminXsd() {
  const char* d = std::getenv("GRD_SOURCE_DIR");
  return std::string(d ? d : GRD_SOURCE_DIR) + "/tests/objectstore/FormeXml.xsd";
}

class FormeXml : public ObjetsTest {};

TEST_F(FormeXml, LesTroisSectionsPourUneTableAvecUnIndex) {
  PBase B = NouvelleBase();
  TTable* T = B->CreerTable(Classe<TArtXml>());
  auto* a = Nouveau<TArtXml>();
  a->EcrireCardinal(0, 1);
  a->EcrireChaine(1, "Un <&> \"deux\"");
  ASSERT_NE(T->Ajouter(a), NumeroNul);
  a->Recycler();
  PDoc Doc = Sauver(B.get(), 7);
  // Read back from its text (no network, no entities): well-formed.
  const std::string Xml = Texte(Doc.get());
  PDoc Relu(xmlReadMemory(Xml.data(), static_cast<int>(Xml.size()), "forme.xml", "UTF-8", XML_PARSE_NONET));
  ASSERT_TRUE(Relu) << Xml;
  auto Sections = Enfants(xmlDocGetRootElement(Relu.get()));
  ASSERT_EQ(Sections.size(), 3u) << Xml;
  EXPECT_EQ(Nom(Sections[0]), "referentiel");
  EXPECT_EQ(Nom(Sections[1]), "schema");
  EXPECT_EQ(Nom(Sections[2]), "data");
  // The referential holds the nodes from TArticle down to the class only.
  std::vector<std::string> Classes;
  for (auto n = Enfants(Sections[0]); !n.empty();) {
    xmlNode* Noeud = nullptr;
    for (xmlNode* e : n)
      if (Nom(e) == "noeud") Noeud = e;
    if (!Noeud) break;
    Classes.push_back(Attribut(Noeud, "classe"));
    n = Enfants(Noeud);
  }
  EXPECT_EQ(Classes, (std::vector<std::string>{"TArticle", "TArtXmlMere", "TArtXml"}));
  // Schema: one base, one table, one index with its two key parts.
  auto Bases = Enfants(Sections[1]);
  ASSERT_EQ(Bases.size(), 1u);
  EXPECT_EQ(Attribut(Bases[0], "classe"), "TBase");
  auto Tables = Enfants(Bases[0]);
  ASSERT_EQ(Tables.size(), 1u);
  EXPECT_EQ(Attribut(Tables[0], "classe"), "TArtXml");
  auto Index = Enfants(Tables[0]);
  ASSERT_EQ(Index.size(), 1u);
  EXPECT_EQ(Attribut(Index[0], "nom"), "ParLibelle");
  EXPECT_EQ(Attribut(Index[0], "unicite"), "unique");
  auto Parties = Enfants(Index[0]);
  ASSERT_EQ(Parties.size(), 2u);
  EXPECT_EQ(Attribut(Parties[0], "nom"), "Libelle");
  EXPECT_EQ(Attribut(Parties[0], "sens"), "decroissant");
  EXPECT_EQ(Attribut(Parties[1], "nom"), "Code");
  EXPECT_EQ(Attribut(Parties[1], "sens"), "croissant");
  EXPECT_EQ(Attribut(Parties[1], "mode"), "1");
  // Data: the table element stays empty.
  auto DBases = Enfants(Sections[2]);
  ASSERT_EQ(DBases.size(), 1u);
  auto DTables = Enfants(DBases[0]);
  ASSERT_EQ(DTables.size(), 1u);
  EXPECT_TRUE(Enfants(DTables[0]).empty());

  // Valid under xmllint against the schema of the form.
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint absent";
  auto Fichier = std::filesystem::temp_directory_path() / ("forme-objets-" + std::to_string(getpid()) + ".xml");
  { std::ofstream(Fichier) << Xml; }
  const std::string Xsd = CheminXsd();
  const std::string Commande = "xmllint --noout --nonet --schema '" + Xsd + "' '" + Fichier.string() + "' 2>/dev/null";
  EXPECT_EQ(std::system(Commande.c_str()), 0) << Xml;
  std::filesystem::remove(Fichier);
}

TEST_F(FormeXml, UneTableSansIndexDeclareEstVideDansLeSchema) {
  PBase B = NouvelleBase();
  B->CreerTable(Classe<TArtXmlSansIndex>());
  PDoc Doc = Sauver(B.get(), 2);
  auto Sections = Enfants(xmlDocGetRootElement(Doc.get()));
  ASSERT_EQ(Sections.size(), 1u);
  auto Tables = Enfants(Enfants(Sections[0]).at(0));
  ASSERT_EQ(Tables.size(), 1u);
  EXPECT_EQ(Attribut(Tables[0], "classe"), "TArtXmlSansIndex");
  EXPECT_TRUE(Enfants(Tables[0]).empty());
}

}  // namespace
}  // namespace grd
