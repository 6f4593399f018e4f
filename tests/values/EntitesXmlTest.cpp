#include "values/EntitesXml.h"

#include <gtest/gtest.h>

#include "platform/Chaines.h"

namespace grd {
namespace {

// Latin-1 (ISO-8859-1): every character above U+00FF is lost.
std::string ConvertirLatin1(std::string_view Texte) {
  std::u16string u = VersUtf16(Texte), r;
  for (std::size_t i = 0; i < u.size(); ++i) {
    r += u[i] <= 0xFF ? u[i] : u'?';
    if (u[i] >= 0xD800 && u[i] <= 0xDBFF && i + 1 < u.size()) ++i;
  }
  return DepuisUtf16(r);
}

class Entites : public ::testing::Test {
 protected:
  void TearDown() override {
    Liberer(Sgml);
    Liberer(Xml);
  }
  TEntitesSgml* Sgml = Creer<TEntitesSgml>();
  TEntitesXml* Xml = Creer<TEntitesXml>();
};

TEST_F(Entites, Tables) {
  EXPECT_EQ(Sgml->GetNombre(), 4);
  EXPECT_EQ(Xml->GetNombre(), 5);
  const TEntitesHtml& Html = *EntitesHtml();
  EXPECT_EQ(Html.GetNombre(), 252);
  Cardinal Code = 0;
  EXPECT_FALSE(Html.CodeDEntite("&apos;", Code));
  // The whole list, checked against sums taken from an independent copy of
  // the HTML 4.01 list: every code, every name length, and their pairing.
  Int64 SommeCodes = 0, SommeLongueurs = 0, SommeProduits = 0;
  for (Integer i = 0; i < Html.GetNombre(); ++i) {
    Cardinal c = Html.ClefA(i);
    std::string e = Html.Valeur(c);
    ASSERT_TRUE(e.size() > 2 && e.front() == '&' && e.back() == ';') << e;
    ASSERT_TRUE(Html.CodeDEntite(e, Code));
    EXPECT_EQ(Code, c);
    SommeCodes += c;
    SommeLongueurs += static_cast<Int64>(e.size()) - 2;
    SommeProduits += static_cast<Int64>(c) * (static_cast<Int64>(e.size()) - 2);
  }
  EXPECT_EQ(SommeCodes, 868242);
  EXPECT_EQ(SommeLongueurs, 1164);
  EXPECT_EQ(SommeProduits, 3861536);
  // Names compare case-sensitively.
  ASSERT_TRUE(Html.CodeDEntite("&Aacute;", Code));
  EXPECT_EQ(Code, 193u);
  ASSERT_TRUE(Html.CodeDEntite("&aacute;", Code));
  EXPECT_EQ(Code, 225u);
  EXPECT_FALSE(Xml->CodeDEntite("&AMP;", Code));
}

TEST_F(Entites, EntiteDeCaractere) {
  struct Cas {
    const TEntitesSgml* Table;
    Word Code;
    const char* Attendu;
  } Table[] = {
      {Sgml, 38, "&amp;"},        {Sgml, 39, "&#39;"},     {Xml, 39, "&apos;"},
      {Sgml, 233, "&#233;"},      {EntitesHtml(), 233, "&eacute;"},
      {EntitesHtml(), 8364, "&euro;"}, {EntitesHtml(), 39, "&#39;"}, {Sgml, 0, "&#0;"},
  };
  for (const Cas& c : Table) EXPECT_EQ(c.Table->EntiteDeCaractere(c.Code), c.Attendu) << c.Code;
}

TEST_F(Entites, FormesNommeesEtNumeriques) {
  EXPECT_EQ(Xml->NommeesVersNumeriques("a &lt;&#65;&apos;"), "a &#60;&#65;&#39;");
  EXPECT_EQ(Xml->NumeriquesVersNommees("&#60;&#65;&#x3E;&amp;"), "&lt;&#65;&gt;&amp;");
  EXPECT_EQ(EntitesHtml()->NumeriquesVersNommees("&#233;t&#xe9;"), "&eacute;t&eacute;");
}

TEST_F(Entites, Decodage) {
  struct Cas {
    const TEntitesSgml* Table;
    bool GarderAscii;
    const char* Texte;
    const char* Attendu;
  } Table[] = {
      {Xml, false, "", ""},
      {Xml, false, "sans entité", "sans entité"},
      {Xml, false, "a &amp; b &lt;c&gt; &quot;&apos; &#233;&#xE9;&#X41;&#$42;", "a & b <c> \"' ééAB"},
      // Kept in place, the ASCII entities come back in their named form.
      {Xml, true, "&amp; et &#233;", "&amp; et é"},
      {Xml, true, "&#60;b&#62;", "&lt;b&gt;"},
      {Xml, true, "&#1;&#128;", "&#1;\u0080"},
      {EntitesHtml(), false, "&eacute;t&eacute; &euro; &nbsp;", "été € \u00A0"},
      // A decoded ampersand does not open another entity.
      {Xml, false, "&amp;lt;", "&lt;"},
      // Surrogate halves written as two entities make one character.
      {Xml, false, "&#55357;&#56832;", "\U0001F600"},
  };
  for (const Cas& c : Table) EXPECT_EQ(DecoderEntites(c.Texte, *c.Table, c.GarderAscii), c.Attendu) << c.Texte;
}

TEST_F(Entites, ErreursDeDecodage) {
  struct Cas {
    const char* Texte;
    const char* Message;
  } Table[] = {
      {"&eacute;", "L'entité '&eacute;' est inconnue"},
      {"AT&T", "Une entité n'est pas terminée dans la chaîne 'AT&T' à la position 3"},
      {"é & ;", "L'entité '& ;' est inconnue"},
      // Positions count UTF-16 units from 1.
      {"é&#1", "Une entité n'est pas terminée dans la chaîne 'é&#1' à la position 2"},
      {"x&#65536;", "L'entité '&#65536;' est invalide, chaîne 'x&#65536;', position 2"},
      {"&#12a;", "L'entité '&#12a;' est invalide, chaîne '&#12a;', position 1"},
      {"&#;", "L'entité '&#;' est invalide, chaîne '&#;', position 1"},
      {"&#-1;", "L'entité '&#-1;' est invalide, chaîne '&#-1;', position 1"},
      {"&#x;", "L'entité '&#x;' est invalide, chaîne '&#x;', position 1"},
      {"&#99999999999999999999;", "L'entité '&#99999999999999999999;' est invalide, chaîne "
                                  "'&#99999999999999999999;', position 1"},
  };
  for (const Cas& c : Table) {
    for (bool Garder : {false, true}) {
      try {
        DecoderEntites(c.Texte, *Xml, Garder);
        ADD_FAILURE() << c.Texte;
      } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, c.Message);
      }
    }
  }
  EXPECT_THROW(Xml->NumeriquesVersNommees("&#60"), EConvertError);
  EXPECT_THROW(Xml->NumeriquesVersNommees("&#6x;"), EConvertError);
}

TEST_F(Entites, Echappement) {
  TEntitesHtml& Html = *EntitesHtml();
  EXPECT_EQ(EchapperCaracteres("prix : 5 € été", ConvertirLatin1, Html), "prix : 5 &euro; été");
  EXPECT_EQ(EchapperCaracteres("prix : 5 € été", ConvertirLatin1, *Sgml), "prix : 5 &#8364; été");
  EXPECT_EQ(EchapperCaracteres("€ Ω €", TEncodage::Ansi, Html), "€ &Omega; €");
  EXPECT_EQ(EchapperCaracteres("été ? œ", TEncodage::Ascii, Html), "&eacute;t&eacute; ? &oelig;");
  // A character beyond U+FFFF is one entity of its code point.
  EXPECT_EQ(EchapperCaracteres("a\U0001F600b\U0001F600", TEncodage::Ascii, Html), "a&#128512;b&#128512;");
  EXPECT_EQ(EchapperCaracteres("sans rien", TEncodage::Ascii, Html), "sans rien");
  // An encoding that cannot hold the entities' own characters does not loop.
  auto SansEsperluette = [](std::string_view t) { return RemplacerTout(t, "&", "?"); };
  EXPECT_EQ(EchapperCaracteres("a&b", SansEsperluette, Html), "a&amp;b");
}

TEST_F(Entites, EchapperXml) {
  EXPECT_EQ(EchapperXml("a<b>&c\"d'e", false), "a&lt;b&gt;&amp;c\"d'e");
  EXPECT_EQ(EchapperXml("a<b>&c\"d'e", true), "a&lt;b&gt;&amp;c&quot;d'e");
  EXPECT_EQ(EchapperXml("&amp;", false), "&amp;amp;");
}

TEST(FinsDeLigne, Conversions) {
  EXPECT_EQ(FinDeLigne(0), "\r\n");
  EXPECT_EQ(FinDeLigne(1), "\n");
  EXPECT_EQ(FinDeLigne(2), "\r");
  struct Cas {
    const char* Texte;
    Byte Genre;
    const char* Attendu;
  } Table[] = {
      {"a\rb\nc\r\nd", 0, "a\r\nb\r\nc\r\nd"},
      {"a\rb\nc\r\nd", 1, "a\nb\nc\nd"},
      {"a\rb\nc\r\nd", 2, "a\rb\rc\rd"},
      {"a\n\rb", 0, "a\r\n\r\nb"},  // LF then CR: two breaks
      {"", 0, ""},
  };
  for (const Cas& c : Table) EXPECT_EQ(NormaliserFinsDeLigne(c.Texte, c.Genre), c.Attendu) << int(c.Genre);
  EXPECT_EQ(FinsDeLigneEnBr("a\r\nb\nc\r\n"), "a<br>\r\nb\nc<br>\r\n");
}

TEST(FinsDeLigne, CouperLignes) {
  struct Cas {
    const char* Texte;
    const char* Separateur;
    Integer Largeur;
    const char* Attendu;
  } Table[] = {
      {"abc def ghi", "\r\n", 5, "abc \r\ndef \r\nghi"},
      {"court", "|", 5, "court"},
      {"abcdefghij", "|", 4, "abcd|efgh|ij"},
      {"ab cd|efgh ij", "|", 4, "ab |cd|efgh| ij"},
      {"ééé ééé", "|", 4, "ééé |ééé"},  // widths in characters, not bytes
      {"\U0001F600\U0001F600", "|", 1, "\U0001F600|\U0001F600"},  // a pair is never split
      {"abcdef", "", 2, "abcdef"},
      {"abc def", "|", 0, "abc def"},
  };
  for (const Cas& c : Table) EXPECT_EQ(CouperLignes(c.Texte, c.Separateur, c.Largeur), c.Attendu) << c.Texte;
  EXPECT_EQ(CouperLignesFin("abc def ghi", 5, FinDeLigneLF), "abc \ndef \nghi");
}

TEST(EntitesHtmlParDefaut, UneTableParProcessus) {
  TEntitesHtml* a = EntitesHtml();
  EXPECT_EQ(EntitesHtml(), a);
  TEntitesHtmlParDefaut::Finaliser();
  EXPECT_EQ(EntitesHtml()->GetNombre(), 252);
}

}  // namespace
}  // namespace grd
