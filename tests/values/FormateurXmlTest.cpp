#include "values/FormateurXml.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Exceptions.h"

namespace grd {
namespace {

constexpr std::string_view Entete = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

struct FormateurXml : ::testing::Test {
  TMemoryStream Flux;
  IPtr<IFormatter> Tenue;  // formatters are freed at their last release

  TFormateurXml& Ecrivain() {
    auto* f = Creer<TFormateurXml>(true, &Flux, false);
    Tenue = f;
    return *f;
  }
  TFormateurXml& Lecteur(std::string_view Contenu) {
    Flux.Octets() = std::string(Contenu);
    Flux.SetPosition(0);
    return Ecrivain();
  }
  // The document as xmllint sees it: well-formed or not.
  static bool BienForme(const std::string& Octets) {
    std::string Modele = (std::filesystem::temp_directory_path() / "grd-xml-XXXXXX").string();
    if (!::mkdtemp(Modele.data())) return false;
    const std::string Chemin = Modele + "/document.xml";
    std::ofstream(Chemin, std::ios::binary) << Octets;
    const int Code = std::system(("xmllint --noout --nonet '" + Chemin + "' 2>/dev/null").c_str());
    std::filesystem::remove_all(Modele);
    return Code == 0;
  }
};

TEST_F(FormateurXml, WritesElementsOnOneLine) {
  auto& f = Ecrivain();
  f.DebutEcritureBloc("A");
  f.EcrireInteger(12);
  f.FinEcritureBloc();
  EXPECT_EQ(Flux.Octets(), std::string(Entete) + "<A>12</A>");
  EXPECT_TRUE(BienForme(Flux.Octets()));
  // Only what was opened can be closed.
  EXPECT_THROW(
      {
        try {
          f.FinEcritureBloc();
        } catch (const Exception& e) {
          EXPECT_EQ(e.Message, "Des balises XML ouvrantes et fermantes ne concordent pas.");
          throw;
        }
      },
      Exception);
}

TEST_F(FormateurXml, ReadsElementsBack) {
  auto& f = Lecteur(std::string(Entete) + "<A>12</A>");
  EXPECT_EQ(f.DebutLectureBloc("A"), 0);
  Integer v = 0;
  f.LireInteger(v);
  EXPECT_EQ(v, 12);
  EXPECT_EQ(f.FinLectureBloc(), 0);

  auto& g = Lecteur(std::string(Entete) + "<A>12</A>");
  try {
    g.DebutLectureBloc("B");
    ADD_FAILURE() << "élément B trouvé";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Type de noeud inattendu");
  }
  // No node left.
  auto& h = Lecteur(std::string(Entete) + "<A/>");
  h.DebutLectureBloc("A");
  EXPECT_THROW(h.DebutLectureBloc("A"), Exception);
}

TEST_F(FormateurXml, StringsAreEscapedAndReadBackUnchanged) {
  const std::string Texte = "a < b && c > \"d\" 'é'";
  auto& f = Ecrivain();
  f.DebutEcritureBloc("R");
  f.DebutEcritureBloc("S");
  f.EcrireString(Texte);
  f.FinEcritureBloc();
  f.DebutEcritureBloc("C");
  f.EcrireChar(u'<');
  f.FinEcritureBloc();
  f.FinEcritureBloc();
  EXPECT_EQ(Flux.Octets(), std::string(Entete) + "<R><S>a &lt; b &amp;&amp; c &gt; \"d\" 'é'</S><C>&lt;</C></R>");
  EXPECT_TRUE(BienForme(Flux.Octets()));

  Flux.SetPosition(0);
  auto& g = Ecrivain();
  std::string Lu = "ancien";
  g.DebutLectureBloc("R");
  g.DebutLectureBloc("S");
  g.LireString(Lu);
  g.FinLectureBloc();
  EXPECT_EQ(Lu, Texte);
  char16_t c = 0;
  g.DebutLectureBloc("C");
  g.LireChar(c);
  EXPECT_EQ(c, u'<');
}

TEST_F(FormateurXml, AnEmptyElementGivesAnEmptyValue) {
  auto& f = Lecteur(std::string(Entete) + "<R><A></A><B>  </B><C>7</C></R>");
  std::string Texte = "ancien";
  f.DebutLectureBloc("R");
  f.DebutLectureBloc("A");
  EXPECT_EQ(f.LireString(Texte), 0);
  EXPECT_EQ(Texte, "");
  f.FinLectureBloc();
  // A text of blanks is a value.
  f.DebutLectureBloc("B");
  f.LireString(Texte);
  EXPECT_EQ(Texte, "  ");
  f.DebutLectureBloc("C");
  Integer v = 0;
  f.LireInteger(v);
  EXPECT_EQ(v, 7);
  // Values that do not convert raise the text formatter's errors.
  auto& g = Lecteur(std::string(Entete) + "<A></A>");
  g.DebutLectureBloc("A");
  EXPECT_THROW(g.LireInteger(v), EConvertError);
}

TEST_F(FormateurXml, BadDocumentsAreRefused) {
  EXPECT_FALSE(BienForme(std::string(Entete) + "<A>12</B>"));
  for (const std::string& Contenu : {std::string(Entete) + "<A>12</B>", std::string(), std::string("texte"),
                                    // An external entity is never loaded.
                                    std::string("<!DOCTYPE A [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><A>&x;</A>")}) {
    auto& f = Lecteur(Contenu);
    try {
      f.DebutLectureBloc("A");
      ADD_FAILURE() << Contenu << " accepté";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, "XML mal formé") << Contenu;
    }
  }
}

TEST_F(FormateurXml, EnumerationsReadBackByName) {
  auto& f = Ecrivain();
  bool Valeur = true;
  f.DebutEcritureBloc("R");
  f.DebutEcritureBloc("E");
  f.EcrireValeurTypee(&Valeur, InfoTypeBoolean);
  f.FinEcritureBloc();
  f.DebutEcritureBloc("V");
  f.FinEcritureBloc();
  f.FinEcritureBloc();
  EXPECT_EQ(Flux.Octets(), std::string(Entete) + "<R><E>True</E><V></V></R>");
  EXPECT_TRUE(BienForme(Flux.Octets()));

  Flux.SetPosition(0);
  auto& g = Ecrivain();
  bool Lu = false;
  g.DebutLectureBloc("R");
  g.DebutLectureBloc("E");
  EXPECT_EQ(g.LireValeurTypee(&Lu, InfoTypeBoolean), 4);
  EXPECT_TRUE(Lu);
  // No text: nothing read, the value stays.
  g.DebutLectureBloc("V");
  EXPECT_EQ(g.LireValeurTypee(&Lu, InfoTypeBoolean), 0);
  EXPECT_TRUE(Lu);
}

}  // namespace
}  // namespace grd
