#include "values/FormateurTexte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "platform/DateHeure.h"
#include "platform/Exceptions.h"

namespace grd {
namespace {

// The text formatter without line layout, with blocks that do nothing and a
// token reader serving the tokens given (reporting their length).
class TFormateurJetons : public TCustomFormateurTexte {
 public:
  TFormateurJetons(TStream* Flux, bool Strict, std::string Prefixe = {})
      : TCustomFormateurTexte(TEncodage::Utf8, Strict, Flux, false, std::move(Prefixe)) {}
  Integer LireJeton(std::string& Texte) override {
    Texte.clear();
    if (AServir.empty()) return 0;
    Texte = AServir.front();
    AServir.pop_front();
    return static_cast<Integer>(Texte.size());
  }
  Integer DebutEcritureBloc(std::string_view) override { return 0; }
  Integer DebutLectureBloc(std::string_view) override { return 0; }
  Integer FinEcritureBloc() override { return 0; }
  Integer FinLectureBloc() override { return 0; }
  std::deque<std::string> AServir;
};

// A stream that accepts at most Capacite bytes.
class TFluxBorne : public TMemoryStream {
 public:
  explicit TFluxBorne(Int64 Capacite) : Capacite(Capacite) {}
  Int64 Write(const void* Tampon, Int64 Nombre) override {
    return TMemoryStream::Write(Tampon, std::min(Nombre, std::max<Int64>(0, Capacite - GetPosition())));
  }
  Int64 Capacite;
};

enum class TCouleurEssai : Byte { Rouge, Vert, Bleu };
constexpr std::string_view NomsCouleur[] = {"Rouge", "Vert", "Bleu"};
const TInfoType InfoTypeCouleurTexte = [] {
  TInfoType t;
  t.Kind = tkEnumeration;
  t.Nom = "TCouleurEssai";
  t.TypeOrdinal = otUByte;
  t.Minimum = 0;
  t.Maximum = 2;
  return t;
}();

struct FormateurTexte : ::testing::Test {
  TMemoryStream Flux;
  IPtr<IFormatter> Tenue;  // formatters are freed at their last release

  template <class F, class... A>
  F& Nouveau(A&&... Args) {
    F* f = Creer<F>(std::forward<A>(Args)...);
    Tenue = f;
    return *f;
  }
  TFormateurJetons& Lecteur(std::vector<std::string> Jetons) {
    auto& f = Nouveau<TFormateurJetons>(&Flux, true);
    f.AServir.assign(Jetons.begin(), Jetons.end());
    return f;
  }
};

TEST_F(FormateurTexte, LinesShowBlocksByIndentation) {
  auto& f = Nouveau<TFormateurTexte>(TEncodage::Utf8, true, &Flux, false, "", "  ");
  EXPECT_EQ(f.DebutEcritureBloc("Eleve"), 7);
  EXPECT_EQ(f.EcrireInteger(12), 6);
  EXPECT_EQ(f.FinEcritureBloc(), 0);
  f.EcrireBoolean(true);
  // One level too many closed leaves no indentation.
  f.FinEcritureBloc();
  f.EcrireString("");
  f.DebutLectureBloc("X");
  f.EcrireString("é");
  EXPECT_EQ(Flux.Octets(), "Eleve\r\n  12\r\ntrue\r\n\r\n  é\r\n");
}

TEST_F(FormateurTexte, TokensOfEachValue) {
  auto& f = Nouveau<TFormateurJetons>(&Flux, true);
  struct TCas {
    std::function<Integer()> Ecrire;
    std::string Attendu;
  };
  const TGUID Guid = "{9F05F894-1D75-4419-9290-49726A62FAA8}"_guid;
  const TCas Cas[] = {
      {[&] { return f.EcrireBoolean(false); }, "false"},
      {[&] { return f.EcrireChar(u'é'); }, "é"},
      {[&] { return f.EcrireShortInt(-128); }, "-128"},
      {[&] { return f.EcrireSmallInt(-2); }, "-2"},
      {[&] { return f.EcrireInteger(INT32_MIN); }, "-2147483648"},
      {[&] { return f.EcrireByte(255); }, "255"},
      {[&] { return f.EcrireWord(65535); }, "65535"},
      {[&] { return f.EcrireCardinal(4294967295u); }, "4294967295"},
      {[&] { return f.EcrireInt64(INT64_MIN); }, "-9223372036854775808"},
      {[&] { return f.EcrireDouble(0.1); }, "0.1"},
      {[&] { return f.EcrireDouble(1E308); }, "1E308"},
      {[&] { return f.EcrireExtended(1E-6); }, "1E-6"},
      {[&] { return f.EcrireExtended(1.5E-7); }, "1.5E-7"},
      {[&] { return f.EcrireDouble(123456789012345678.0); }, "1.23456789012346E17"},
      {[&] { return f.EcrireDouble(-2.5); }, "-2.5"},
      {[&] { return f.EcrireDateTime(EncoderDateHeure(2010, 3, 5, 14, 7, 9, 600)); }, "2010-03-05T14:07:09"},
      {[&] { return f.EcrireString("a<b & \"c\""); }, "a<b & \"c\""},
      {[&] { return f.EcrireGUID(Guid); }, "{9F05F894-1D75-4419-9290-49726A62FAA8}"},
  };
  for (const TCas& c : Cas) {
    Flux.Clear();
    EXPECT_EQ(c.Ecrire(), static_cast<Integer>(c.Attendu.size())) << c.Attendu;
    EXPECT_EQ(Flux.Octets(), c.Attendu);
  }
  // An empty string writes nothing at all.
  Flux.Clear();
  EXPECT_EQ(f.EcrireString(""), 0);
  EXPECT_EQ(Flux.GetSize(), 0);
}

TEST_F(FormateurTexte, PrefixOnlyAtTheStartOfTheStream) {
  auto& f = Nouveau<TFormateurJetons>(&Flux, true, "<p>");
  f.EcrireString("");
  EXPECT_EQ(Flux.GetSize(), 0);
  EXPECT_EQ(f.EcrireString("a"), 4);
  f.EcrireString("b");
  EXPECT_EQ(Flux.Octets(), "<p>ab");

  TMemoryStream Plein(std::string("x"));
  Plein.SetPosition(1);
  auto& g = Nouveau<TFormateurJetons>(&Plein, true, "<p>");
  g.EcrireInteger(1);
  EXPECT_EQ(Plein.Octets(), "x1");
}

TEST_F(FormateurTexte, ReadsTokensBack) {
  auto& f = Lecteur({"true", "false", "é", "-128", "65535", "4294967295", "-9223372036854775808", "0.1", "1E-400",
                     "{9F05F894-1D75-4419-9290-49726A62FAA8}", "texte", "vert", "Bleu"});
  bool b1 = false, b2 = true;
  f.LireBoolean(b1);
  f.LireBoolean(b2);
  EXPECT_TRUE(b1);
  EXPECT_FALSE(b2);
  char16_t c = 0;
  f.LireChar(c);
  EXPECT_EQ(c, u'é');
  ShortInt s = 0;
  f.LireShortInt(s);
  EXPECT_EQ(s, -128);
  Word w = 0;
  f.LireWord(w);
  EXPECT_EQ(w, 65535);
  Cardinal u = 0;
  f.LireCardinal(u);
  EXPECT_EQ(u, 4294967295u);
  Int64 l = 0;
  f.LireInt64(l);
  EXPECT_EQ(l, INT64_MIN);
  double d = 0;
  f.LireDouble(d);
  EXPECT_EQ(d, 0.1);
  f.LireDouble(d);  // too small: zero
  EXPECT_EQ(d, 0.0);
  TGUID g;
  f.LireGUID(g);
  EXPECT_EQ(g, "{9F05F894-1D75-4419-9290-49726A62FAA8}"_guid);
  std::string t = "ancien";
  f.LireString(t);
  EXPECT_EQ(t, "texte");
  // Dates are not read: nothing taken, nothing changed.
  TDateTime Date = 12.5;
  EXPECT_EQ(f.LireDateTime(Date), 0);
  EXPECT_EQ(Date, 12.5);
  // Enumerations by name, in any case.
  DeclarerNomsEnumeration(InfoTypeCouleurTexte, NomsCouleur);
  TCouleurEssai Couleur = TCouleurEssai::Rouge;
  EXPECT_EQ(f.LireValeurTypee(&Couleur, InfoTypeCouleurTexte), 4);
  EXPECT_EQ(Couleur, TCouleurEssai::Vert);
  f.LireValeurTypee(&Couleur, InfoTypeCouleurTexte);
  EXPECT_EQ(Couleur, TCouleurEssai::Bleu);
  // No token: the value stays.
  EXPECT_EQ(f.LireValeurTypee(&Couleur, InfoTypeCouleurTexte), 0);
  EXPECT_EQ(Couleur, TCouleurEssai::Bleu);
}

TEST_F(FormateurTexte, TokensThatDoNotFitRaise) {
  struct TCas {
    std::string Jeton;
    std::function<void(IFormatter&)> Lire;
    std::string Message;
  };
  const TCas Cas[] = {
      {"300", [](IFormatter& f) { Byte v = 7; f.LireByte(v); }, "Débordement d'entier"},
      {"-1", [](IFormatter& f) { Cardinal v = 7; f.LireCardinal(v); }, "Débordement d'entier"},
      {"2147483648", [](IFormatter& f) { Integer v = 7; f.LireInteger(v); }, "Débordement d'entier"},
      {"-32769", [](IFormatter& f) { SmallInt v = 7; f.LireSmallInt(v); }, "Débordement d'entier"},
      {"1E400", [](IFormatter& f) { double v = 7; f.LireDouble(v); }, "Débordement en virgule flottante"},
      {"-1E400", [](IFormatter& f) { double v = 7; f.LireExtended(v); }, "Débordement en virgule flottante"},
      {"1,5", [](IFormatter& f) { double v = 7; f.LireDouble(v); },
       "'1,5' n'est pas une valeur en virgule flottante correcte"},
      {"douze", [](IFormatter& f) { Integer v = 7; f.LireInteger(v); }, "'douze' n'est pas une valeur entière correcte"},
      {"True", [](IFormatter& f) { bool v = false; f.LireBoolean(v); }, "'True' n'est pas une valeur booléenne"},
      {"ab", [](IFormatter& f) { char16_t v = 0; f.LireChar(v); },
       "L'expression \"ab\" n'a pas le nombre de caractères attendu."},
      {"9F05F894-1D75-4419-9290-49726A62FAA8", [](IFormatter& f) { TGUID v; f.LireGUID(v); },
       "'9F05F894-1D75-4419-9290-49726A62FAA8' n'est pas une valeur GUID correcte"},
  };
  for (const TCas& c : Cas) {
    auto& f = Lecteur({c.Jeton, "suivant"});
    try {
      c.Lire(f);
      ADD_FAILURE() << c.Jeton << " accepté";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message, c.Message);
    }
    // The stream is past the token.
    std::string Suivant;
    f.LireString(Suivant);
    EXPECT_EQ(Suivant, "suivant");
  }
  // A variable is left as it was by a failed read.
  auto& f = Lecteur({"256"});
  Byte b = 9;
  EXPECT_THROW(f.LireByte(b), EConvertError);
  EXPECT_EQ(b, 9);
}

TEST_F(FormateurTexte, EnumerationsByName) {
  DeclarerNomsEnumeration(InfoTypeCouleurTexte, NomsCouleur);
  auto& f = Nouveau<TFormateurJetons>(&Flux, false);
  TCouleurEssai Couleur = TCouleurEssai::Bleu;
  EXPECT_EQ(f.EcrireValeurTypee(&Couleur, InfoTypeCouleurTexte), 4);
  bool Vrai = true;
  f.EcrireValeurTypee(&Vrai, InfoTypeBoolean);
  EXPECT_EQ(Flux.Octets(), "BleuTrue");
  // Out of the type's range: refused even when not strict.
  Byte Hors = 3;
  EXPECT_THROW(f.EcrireValeurTypee(&Hors, InfoTypeCouleurTexte), ERangeError);
  // Sets and dynamic arrays are not for text.
  TInfoType Ensemble;
  Ensemble.Kind = tkSet;
  Ensemble.Nom = "TEnsemble";
  Byte Octet = 0;
  EXPECT_THROW(f.EcrireValeurTypee(&Octet, Ensemble), Exception);

  auto& l = Lecteur({"Violet"});
  EXPECT_THROW(l.LireValeurTypee(&Couleur, InfoTypeCouleurTexte), ERangeError);
}

TEST_F(FormateurTexte, ShortWritesRaiseWhenStrict) {
  for (bool Strict : {true, false}) {
    TFluxBorne Borne(3);
    auto& f = Nouveau<TFormateurJetons>(&Borne, Strict);
    EXPECT_EQ(f.EcrireString("abc"), 3);
    if (Strict)
      EXPECT_THROW(f.EcrireInteger(1), EWriteError);
    else
      EXPECT_EQ(f.EcrireInteger(1), -1);
    Tenue = nullptr;
  }
}

}  // namespace
}  // namespace grd
