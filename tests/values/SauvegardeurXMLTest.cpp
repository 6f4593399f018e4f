#include "values/SauvegardeurXML.h"

#include <gtest/gtest.h>

#include "values/AideXml.h"

namespace grd {
namespace {

using V = TypeValeurProp;
using test::TDossierTemporaire;
using test::XmlBienForme;

Possede<TProprietes> NouveauSauvegardeurXML() { return Possede<TProprietes>(Creer<TProprietes>()); }

// A tree holding one value of every kind.
Possede<TProprietes> ArbreComplet() {
  auto t = NouveauSauvegardeurXML();
  t->Ajouter("i", V::DepuisInteger(-5));
  t->Ajouter("c", V::DepuisCardinal(4294967295u));
  t->Ajouter("g", V::DepuisInt64(-9000000000LL));
  t->Ajouter("x", V::DepuisExtended(0.1));
  t->Ajouter("s", V::DepuisString("a < b & \"c\" é"));
  t->Ajouter("b", V::DepuisBoolean(true));
  t->Ajouter("f", V::DepuisBoolean(false));
  t->Ajouter("p.q", V::DepuisInteger(1));
  Byte e[32] = {};
  e[0] = 0x0A;
  e[31] = 0xFF;
  t->AjouterSet("e", e, 32);
  Possede<TValeurProp> Blob(TValeurProp::CreateBlob("\x00\xAB\x10", 3));
  t->Ajouter("o", Blob->Valeur());
  t->Ajouter("d", V::DepuisDateTime(45000.25));
  t->Ajouter("vide", V::DepuisString(""));
  return t;
}

TEST(SauvegardeurXML, FormatEcrit) {
  TDocumentXml d = TDocumentXml::Nouveau("Options");
  auto t = ArbreComplet();
  EcrireProprietesXML(t.get(), d.Racine());
  EXPECT_EQ(d.VersTexte(true),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Options>\n"
            "  <Boolean nom=\"b\" val=\"-1\"/>\n"
            "  <Cardinal nom=\"c\" val=\"4294967295\"/>\n"
            "  <TDateTime nom=\"d\" val=\"45000.25\"/>\n"
            "  <Set nom=\"e\">0A000000000000000000000000000000000000000000000000000000000000FF</Set>\n"
            "  <Boolean nom=\"f\" val=\"0\"/>\n"
            "  <Int64 nom=\"g\" val=\"-9000000000\"/>\n"
            "  <Integer nom=\"i\" val=\"-5\"/>\n"
            "  <Blob nom=\"o\">00AB10</Blob>\n"
            "  <Proprietes nom=\"p\">\n    <Integer nom=\"q\" val=\"1\"/>\n  </Proprietes>\n"
            "  <String nom=\"s\">a &lt; b &amp; \"c\" é</String>\n"
            "  <String nom=\"vide\"/>\n"
            "  <Extended nom=\"x\" val=\"0.1\"/>\n"
            "</Options>\n");
}

TEST(SauvegardeurXML, AllerRetourParFichier) {
  TDossierTemporaire Dossier;
  auto t = ArbreComplet();
  TDocumentXml d = TDocumentXml::Nouveau("Options");
  EcrireProprietesXML(t.get(), d.Racine());
  const std::string Chemin = Dossier.Chemin("arbre.xml");
  d.Enregistrer(Chemin);
  ASSERT_TRUE(XmlBienForme(Chemin));

  auto Lu = NouveauSauvegardeurXML();
  Lu->Ajouter("ancien", V::DepuisInteger(0));
  EXPECT_EQ(LireProprietesXML(Lu.get(), TDocumentXml::LireFichier(Chemin).Racine()), 0);
  EXPECT_FALSE(Lu->Existe("ancien")) << "the tree is emptied first";
  std::vector<std::string> Noms, NomsLus;
  for (const auto& c : *t) Noms.push_back(c.Nom);
  for (const auto& c : *Lu) NomsLus.push_back(c.Nom);
  EXPECT_EQ(NomsLus, Noms);
  for (const auto& c : *t) {
    V v;
    ASSERT_TRUE(Lu->Chercher(c.Nom, v)) << c.Nom;
    EXPECT_TRUE(V::Egal(c.Valeur, v)) << c.Nom;
  }
  EXPECT_EQ(Lu->LireDateTime("d", 0), 45000.25) << "read back as a TDateTime";
  EXPECT_EQ(Lu->LireString("vide", "x"), "");
}

TEST(SauvegardeurXML, Lecture) {
  auto Lire = [](const std::string& Contenu) {
    auto t = NouveauSauvegardeurXML();
    LireProprietesXML(t.get(), TDocumentXml::Analyser("<Options>" + Contenu + "</Options>").Racine());
    return t;
  };
  auto t = Lire(
      "<Cardinal nom='c' val='4294967297'/><Boolean nom='b1' val='true'/><Boolean nom='b2' val='2'/>"
      "<Integer nom='a.b' val='$10'/><Set nom='e'>FF</Set><Blob nom='o'>0102zz</Blob>"
      "<Proprietes nom='vide'>\n  </Proprietes>");
  EXPECT_EQ(t->LireCardinal("c", 0), 1u) << "kept modulo 2^32";
  EXPECT_TRUE(t->LireBoolean("b1", false));
  EXPECT_TRUE(t->LireBoolean("b2", false));
  EXPECT_EQ(t->LireInteger("a.b", 0), 16) << "a dotted name makes its levels";
  Byte e[2] = {9, 9};
  t->LireSet("e", e, 2);
  EXPECT_EQ(e[0], 0xFF);
  EXPECT_EQ(e[1], 0);
  V o;
  t->Valeur("o", o);
  EXPECT_EQ(o.ValeurBlob, std::string("\x01\x02\x00", 3)) << "a bad pair leaves zeros";

  struct {
    const char* Contenu;
    const char* Message;
  } Refus[] = {
      {"<integer nom='i' val='1'/>", "Tag de type inconnu : integer"},
      {"texte", "Tag de type inconnu : #text"},
      {"<!-- c -->", "Tag de type inconnu : #comment"},
  };
  for (const auto& r : Refus) {
    try {
      Lire(r.Contenu);
      ADD_FAILURE() << r.Contenu;
    } catch (const EExceptionSauvegardeurXML& x) {
      EXPECT_EQ(x.Message, r.Message);
    }
  }
  try {
    Lire("<Integer nom='i'/>");
    ADD_FAILURE();
  } catch (const EConvertError& x) {
    EXPECT_EQ(x.Message, "'' n'est pas une valeur entière correcte");
  }
  EXPECT_THROW(Lire("<Extended nom='x' val='1,5,'/>"), EConvertError);
  EXPECT_THROW(Lire("<Boolean nom='b' val='peut-être'/>"), EConvertError);
  EXPECT_THROW(Lire("<Integer nom='i' val='1'/><Integer nom='I' val='2'/>"), EStringListError);

  // The entries read before an unknown tag stay.
  auto Partiel = NouveauSauvegardeurXML();
  EXPECT_THROW(
      LireProprietesXML(Partiel.get(), TDocumentXml::Analyser("<O><Integer nom='a' val='1'/><X/></O>").Racine()),
      EExceptionSauvegardeurXML);
  EXPECT_TRUE(Partiel->Existe("a"));
}

}  // namespace
}  // namespace grd
