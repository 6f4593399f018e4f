#include "values/BinaryFormatter.h"

#include <gtest/gtest.h>

#include "AideFormat.h"

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "framework/Methodes.h"
#include "framework/ObjetSerialisable.h"

namespace grd {
namespace {

// "03 00 4E" -> the three bytes.
std::string OctetsBinaryFormatter(std::string_view Hexa) {
  std::string r;
  for (std::size_t i = 0; i < Hexa.size();) {
    if (Hexa[i] == ' ') {
      ++i;
      continue;
    }
    r.push_back(static_cast<char>(std::stoi(std::string(Hexa.substr(i, 2)), nullptr, 16)));
    i += 2;
  }
  return r;
}

// A formatter over a memory stream it owns, and that stream.
struct TEssai {
  explicit TEssai(bool Strict = true, bool AvecTaille = false, std::string Contenu = {})
      : Flux(Creer<TMemoryStream>(std::move(Contenu))) {
    TBinaryFormatter* B = AvecTaille ? Creer<TBinaryFormatterWithSize>(TEncodage::Utf8, Strict, Flux, true)
                                     : Creer<TBinaryFormatter>(TEncodage::Utf8, Strict, Flux, true);
    F = B;
  }
  std::string Contenu() const { return Hexa(Flux->Octets()); }
  void Rembobiner() { Flux->SetPosition(0); }
  TMemoryStream* Flux;
  IPtr<IBinaryFormatter> F;
};

// ---- Values

struct TCasValeur {
  const char* Nom;
  std::function<Integer(IFormatter&)> Ecrire;
  const char* Attendu;
  // Reads the value back; true when it equals what was written.
  std::function<bool(IFormatter&)> Relire;
};

template <class T>
std::function<bool(IFormatter&)> Relu(Integer (IFormatter::*Lire)(T&), T Attendu) {
  return [=](IFormatter& F) {
    T v{};
    return (F.*Lire)(v) >= 0 && v == Attendu;
  };
}

const std::vector<TCasValeur>& CasValeurs() {
  static const std::vector<TCasValeur> Cas = {
      {"Boolean", [](IFormatter& F) { return F.EcrireBoolean(true); }, "01", Relu(&IFormatter::LireBoolean, true)},
      {"Char", [](IFormatter& F) { return F.EcrireChar(u'é'); }, "E9 00", Relu(&IFormatter::LireChar, u'é')},
      {"ShortInt", [](IFormatter& F) { return F.EcrireShortInt(-2); }, "FE",
       Relu(&IFormatter::LireShortInt, ShortInt{-2})},
      {"SmallInt", [](IFormatter& F) { return F.EcrireSmallInt(-2); }, "FE FF",
       Relu(&IFormatter::LireSmallInt, SmallInt{-2})},
      {"Integer", [](IFormatter& F) { return F.EcrireInteger(1); }, "01 00 00 00",
       Relu(&IFormatter::LireInteger, Integer{1})},
      {"Int64", [](IFormatter& F) { return F.EcrireInt64(-2); }, "FE FF FF FF FF FF FF FF",
       Relu(&IFormatter::LireInt64, Int64{-2})},
      {"Byte", [](IFormatter& F) { return F.EcrireByte(200); }, "C8", Relu(&IFormatter::LireByte, Byte{200})},
      {"Word", [](IFormatter& F) { return F.EcrireWord(0x1234); }, "34 12",
       Relu(&IFormatter::LireWord, Word{0x1234})},
      {"Cardinal", [](IFormatter& F) { return F.EcrireCardinal(0xFFEFCDAB); }, "AB CD EF FF",
       Relu(&IFormatter::LireCardinal, Cardinal{0xFFEFCDAB})},
      {"Double", [](IFormatter& F) { return F.EcrireDouble(1.0); }, "00 00 00 00 00 00 F0 3F",
       Relu(&IFormatter::LireDouble, 1.0)},
      {"DateTime", [](IFormatter& F) { return F.EcrireDateTime(2.5); }, "00 00 00 00 00 00 04 40",
       Relu(&IFormatter::LireDateTime, TDateTime{2.5})},
      {"Extended 1.0", [](IFormatter& F) { return F.EcrireExtended(1.0); }, "00 00 00 00 00 00 00 80 FF 3F",
       Relu(&IFormatter::LireExtended, 1.0)},
      {"Extended 0.1", [](IFormatter& F) { return F.EcrireExtended(0.1); }, "00 D0 CC CC CC CC CC CC FB 3F",
       Relu(&IFormatter::LireExtended, 0.1)},
      {"Extended -2.5", [](IFormatter& F) { return F.EcrireExtended(-2.5); }, "00 00 00 00 00 00 00 A0 00 C0",
       Relu(&IFormatter::LireExtended, -2.5)},
      {"String vide", [](IFormatter& F) { return F.EcrireString(""); }, "00 00 00 00",
       Relu(&IFormatter::LireString, std::string())},
      {"String é", [](IFormatter& F) { return F.EcrireString("é"); }, "02 00 00 00 C3 A9",
       Relu(&IFormatter::LireString, std::string("é"))},
      {"GUID", [](IFormatter& F) { return F.EcrireGUID("{9F05F894-1D75-4419-9290-49726A62FAA8}"_guid); },
       "94 F8 05 9F 75 1D 19 44 92 90 49 72 6A 62 FA A8",
       Relu(&IFormatter::LireGUID, "{9F05F894-1D75-4419-9290-49726A62FAA8}"_guid)},
  };
  return Cas;
}

TEST(BinaryFormatter, OctetsDesValeurs) {
  for (const auto& c : CasValeurs()) {
    TEssai e;
    EXPECT_EQ(c.Ecrire(*e.F), static_cast<Integer>(OctetsBinaryFormatter(c.Attendu).size())) << c.Nom;
    EXPECT_EQ(e.Contenu(), c.Attendu) << c.Nom;
    e.Rembobiner();
    EXPECT_TRUE(c.Relire(*e.F)) << c.Nom;
    EXPECT_EQ(e.Flux->Restant(), 0) << c.Nom;
  }
}

// Every fixed-width value carries its length in the sized formatter; strings
// keep the plain layout.
TEST(BinaryFormatterWithSize, OctetsDesValeurs) {
  for (const auto& c : CasValeurs()) {
    TEssai e(true, true);
    const std::string Plain = OctetsBinaryFormatter(c.Attendu);
    const bool EstChaine = std::string_view(c.Nom).starts_with("String");
    const std::string Attendu =
        EstChaine ? Plain : std::string(1, static_cast<char>(Plain.size())) + std::string(3, '\0') + Plain;
    EXPECT_EQ(c.Ecrire(*e.F), static_cast<Integer>(Attendu.size())) << c.Nom;
    EXPECT_EQ(e.Contenu(), Hexa(Attendu)) << c.Nom;
    e.Rembobiner();
    EXPECT_TRUE(c.Relire(*e.F)) << c.Nom;
  }
}

TEST(BinaryFormatter, BooleanLuSansCopieBrute) {
  // A byte other than 0 or 1 is true, and never copied into the bool as is.
  TEssai e(true, false, OctetsBinaryFormatter("07 00"));
  bool b = false;
  e.F->LireBoolean(b);
  EXPECT_TRUE(b);
  e.F->LireBoolean(b);
  EXPECT_FALSE(b);
}

TEST(Extended80, ConversionsExactesEtArrondies) {
  const double Valeurs[] = {0.0,
                            -0.0,
                            std::numeric_limits<double>::denorm_min(),
                            -3 * std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::infinity(),
                            1.0 / 3};
  for (double v : Valeurs) {
    std::uint8_t o[10];
    DoubleVersExtended80(v, o);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Extended80VersDouble(o)), std::bit_cast<std::uint64_t>(v)) << v;
  }
  std::uint8_t o[10];
  DoubleVersExtended80(std::numeric_limits<double>::quiet_NaN(), o);
  EXPECT_TRUE(std::isnan(Extended80VersDouble(o)));

  // 80-bit values a double cannot hold exactly.
  struct {
    const char* Octets;
    double Attendu;
  } Cas[] = {
      {"00 04 00 00 00 00 00 80 FF 3F", 1.0},                       // 1 + 2^-53: tie, to even
      {"00 0C 00 00 00 00 00 80 FF 3F", 1.0 + std::ldexp(1.0, -51)},  // tie, odd: up
      {"00 00 00 00 00 00 00 80 FE 7F", std::numeric_limits<double>::infinity()},  // too large
      {"00 00 00 00 00 00 00 80 CC 3B", 0.0},                                     // 2^-1075: tie, to 0
      {"01 00 00 00 00 00 00 80 CC 3B", std::numeric_limits<double>::denorm_min()},
      {"00 00 00 00 00 00 00 80 00 00", 0.0},  // below every double
  };
  for (const auto& c : Cas) {
    const std::string b = OctetsBinaryFormatter(c.Octets);
    EXPECT_EQ(Extended80VersDouble(reinterpret_cast<const std::uint8_t*>(b.data())), c.Attendu) << c.Octets;
  }
}

// ---- Failures

// A stream that takes no byte.
class TFluxPlein : public TMemoryStream {
  GRD_CLASSE(TFluxPlein, TMemoryStream)
 public:
  Int64 Write(const void*, Int64) override { return 0; }
};
GRD_DEFINIR_CLASSE(TFluxPlein)

TEST(BinaryFormatter, TransfertsCourts) {
  for (bool Strict : {true, false}) {
    SCOPED_TRACE(Strict);
    TEssai e(Strict, false, OctetsBinaryFormatter("01 02"));
    Integer v = 55;
    if (Strict) {
      try {
        e.F->LireInteger(v);
        FAIL();
      } catch (const EReadError& E) {
        EXPECT_EQ(E.Message, "Erreur de lecture du flux");
      }
    } else {
      EXPECT_EQ(e.F->LireInteger(v), -1);
    }
    EXPECT_EQ(v, 55);  // untouched

    IPtr<IBinaryFormatter> Plein(Creer<TBinaryFormatter>(TEncodage::Utf8, Strict, Creer<TFluxPlein>(), true));
    if (Strict) {
      try {
        Plein->EcrireInteger(1);
        FAIL();
      } catch (const EWriteError& E) {
        EXPECT_EQ(E.Message, "Erreur d'écriture dans le flux");
      }
    } else {
      EXPECT_EQ(Plein->EcrireInteger(1), -1);
      EXPECT_EQ(Plein->EcrireString("abc"), -1);  // a failed part fails the whole
    }
  }
  Integer Total = 4;
  EXPECT_EQ(CumulerTaille(Total, 8), 12);
  EXPECT_EQ(CumulerTaille(Total, -1), -1);
  EXPECT_EQ(CumulerTaille(Total, 4), -1);
}

// Lengths and counts read are checked against the bytes left before
// anything is allocated, whatever the strictness.
TEST(BinaryFormatter, LongueursLuesBornees) {
  static const TInfoType TableauEntiers = InfoTypeTableau<Integer>("TIntegerDynArray", &InfoTypeInteger);
  struct {
    const char* Nom;
    std::function<void(IBinaryFormatter&)> Lire;
  } Cas[] = {
      {"String",
       [](IBinaryFormatter& F) {
         std::string s = "garde";
         try {
           F.LireString(s);
         } catch (...) {
           EXPECT_EQ(s, "garde");
           throw;
         }
       }},
      {"Flux",
       [](IBinaryFormatter& F) {
         TMemoryStream m;
         F.LireFlux(m);
       }},
      {"Tableau",
       [](IBinaryFormatter& F) {
         std::vector<Integer> t;
         F.LireValeurTypee(&t, TableauEntiers);
       }},
  };
  for (const auto& c : Cas) {
    for (bool Strict : {true, false}) {
      TEssai e(Strict, false, OctetsBinaryFormatter("FF FF FF 7F 01 02 03 04 05 06"));
      EXPECT_THROW(c.Lire(*e.F), EReadError) << c.Nom << Strict;
    }
  }
  TEssai e(false, false, OctetsBinaryFormatter("FE FF FF FF"));  // a negative count
  std::vector<Integer> t;
  EXPECT_THROW(e.F->LireValeurTypee(&t, TableauEntiers), EReadError);
}

// ---- A plain memory stream is written and read by the formatter itself;
// a descendant through its Read and Write. Both give the same bytes and the
// same answers, values, positions and errors.

class TFluxMemoireDescendant : public TMemoryStream {
  GRD_CLASSE(TFluxMemoireDescendant, TMemoryStream)
 public:
  using TMemoryStream::TMemoryStream;
};
GRD_DEFINIR_CLASSE(TFluxMemoireDescendant)

constexpr TGUID GuidMelangeBinaire = "{9F05F894-1D75-4419-9290-49726A62FAA8}"_guid;

// Ends with a string longer than the room a memory stream keeps.
void EcrireMelangeBinaire(IFormatter& F) {
  F.EcrireInteger(-7);
  F.EcrireCardinal(3);
  F.EcrireString("é");
  F.EcrireString("");
  F.EcrireString("\xEF\xBB\xBF" "marque");
  F.EcrireString("\xFF\xFE pas de l'UTF-8");
  F.EcrireDouble(0.25);
  F.EcrireBoolean(true);
  F.EcrireGUID(GuidMelangeBinaire);
  F.EcrireExtended(1.5);
  F.EcrireWord(9);
  F.EcrireString(std::string(70000, 'x') + "é");
}

// Reads the mixture back from Contenu, noting each answer, value and
// position, or the error that stops it.
std::string LireMelangeBinaire(bool AvecTaille, bool Strict, bool Direct, const std::string& Contenu) {
  TMemoryStream* Flux = Direct ? Creer<TMemoryStream>(Contenu) : Creer<TFluxMemoireDescendant>(Contenu);
  IPtr<IFormatter> F(AvecTaille ? Creer<TBinaryFormatterWithSize>(TEncodage::Utf8, Strict, Flux, true)
                                : Creer<TBinaryFormatter>(TEncodage::Utf8, Strict, Flux, true));
  std::string Trace;
  auto Noter = [&](Integer Resultat, const std::string& Valeur) {
    Trace += std::to_string(Resultat) + " " + Valeur + " @" + std::to_string(Flux->GetPosition()) + "\n";
  };
  try {
    Integer i = 1;
    Noter(F->LireInteger(i), std::to_string(i));
    Cardinal c = 1;
    Noter(F->LireCardinal(c), std::to_string(c));
    std::string s = "avant";
    for (int k = 0; k < 4; ++k) {
      Noter(F->LireString(s), Hexa(s));
    }
    double d = 1;
    Noter(F->LireDouble(d), std::to_string(d));
    bool b = false;
    Noter(F->LireBoolean(b), std::to_string(b));
    TGUID g{};
    Noter(F->LireGUID(g), std::to_string(g == GuidMelangeBinaire));
    double x = 1;
    Noter(F->LireExtended(x), std::to_string(x));
    Word w = 1;
    Noter(F->LireWord(w), std::to_string(w));
    Noter(F->LireString(s), std::to_string(s.size()) + Hexa(s.substr(s.size() > 3 ? s.size() - 3 : 0)));
  } catch (const Exception& E) {
    Trace += E.ClassName() + " " + E.Message + " @" + std::to_string(Flux->GetPosition()) + "\n";
  }
  return Trace;
}

TEST(BinaryFormatter, FluxMemoireDirectOuParSesMethodes) {
  for (bool AvecTaille : {false, true}) {
    SCOPED_TRACE(AvecTaille);
    std::string Octets[2];
    for (bool Direct : {false, true}) {
      TMemoryStream* Flux = Direct ? Creer<TMemoryStream>() : Creer<TFluxMemoireDescendant>();
      IPtr<IFormatter> F(AvecTaille ? Creer<TBinaryFormatterWithSize>(TEncodage::Utf8, true, Flux, true)
                                    : Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
      EcrireMelangeBinaire(*F);
      Octets[Direct] = Flux->Octets();
      EXPECT_EQ(Flux->GetSize(), static_cast<Int64>(Octets[Direct].size()));
    }
    ASSERT_EQ(Hexa(Octets[true].substr(0, 200)), Hexa(Octets[false].substr(0, 200)));
    ASSERT_EQ(Octets[true], Octets[false]);
    const std::string& Contenu = Octets[true];
    // Whole, cut anywhere before the long string or inside it, and a
    // sized record that grew (an Int64 where an Integer is read).
    std::vector<std::string> Cas = {Contenu};
    for (std::size_t n = 0; n < 120; ++n) Cas.push_back(Contenu.substr(0, n));
    for (std::size_t n : {Contenu.size() - 70002, Contenu.size() - 1000, Contenu.size() - 1})
      Cas.push_back(Contenu.substr(0, n));
    if (AvecTaille) Cas.push_back(OctetsBinaryFormatter("08 00 00 00 01 02 03 04 05 06 07 08") + Contenu.substr(8));
    for (const std::string& c : Cas) {
      for (bool Strict : {false, true}) {
        const std::string Attendu = LireMelangeBinaire(AvecTaille, Strict, false, c);
        EXPECT_EQ(LireMelangeBinaire(AvecTaille, Strict, true, c), Attendu) << c.size() << " " << Strict;
        if (c.size() == Contenu.size()) {
          EXPECT_EQ(Attendu.find("Error"), std::string::npos) << Attendu;
        }
      }
    }
  }
}

// ---- Sized buffers and blocks

TEST(BinaryFormatterWithSize, LongueurDifferenteSautee) {
  TEssai Ecrit(true, true);
  Ecrit.F->EcrireInt64(0x1122334455667788);  // a record that grew
  Ecrit.F->EcrireInteger(7);
  const std::string Contenu = Ecrit.Flux->Octets();

  TEssai Souple(false, true, Contenu);
  Integer v = 99;
  EXPECT_EQ(Souple.F->LireInteger(v), -1);
  EXPECT_EQ(v, 99);  // the default stays
  EXPECT_EQ(Souple.F->LireInteger(v), 8);
  EXPECT_EQ(v, 7);

  TEssai Stricte(true, true, Contenu);
  EXPECT_THROW(Stricte.F->LireInteger(v), EReadError);

  // A stored length past the end: nothing after it can be read.
  TEssai Abime(false, true, OctetsBinaryFormatter("40 00 00 00 01 02"));
  EXPECT_EQ(Abime.F->LireInteger(v), -1);
  EXPECT_EQ(Abime.Flux->Restant(), 0);
}

TEST(BinaryFormatterWithSize, Blocs) {
  TEssai e(true, true);
  EXPECT_EQ(e.F->FinEcritureBloc(), -1);
  EXPECT_EQ(e.F->DebutEcritureBloc("Bloc"), 0);
  e.F->EcrireInteger(1);
  EXPECT_EQ(e.F->FinEcritureBloc(), 12);
  EXPECT_EQ(e.Contenu(), "08 00 00 00 04 00 00 00 01 00 00 00");

  // Nested blocks; a reader leaves behind what it does not read of a block.
  e.Flux->Clear();
  e.F->DebutEcritureBloc("Exterieur");
  e.F->EcrireInteger(1);
  e.F->DebutEcritureBloc("Interieur");
  e.F->EcrireInteger(2);
  e.F->EcrireInteger(3);
  e.F->FinEcritureBloc();
  e.F->EcrireInteger(4);
  e.F->FinEcritureBloc();
  e.F->EcrireInteger(5);
  e.Rembobiner();
  Integer v = 0;
  EXPECT_EQ(e.F->DebutLectureBloc("Exterieur"), 4 + 8 + 4 + 16 + 8);
  e.F->LireInteger(v);
  EXPECT_EQ(v, 1);
  e.F->DebutLectureBloc("Interieur");
  e.F->LireInteger(v);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(e.F->FinLectureBloc(), 0);
  e.F->LireInteger(v);
  EXPECT_EQ(v, 4);
  e.F->FinLectureBloc();
  EXPECT_EQ(e.F->FinLectureBloc(), -1);
  e.F->LireInteger(v);
  EXPECT_EQ(v, 5);

  // The plain formatter marks no block.
  TEssai p;
  EXPECT_EQ(p.F->DebutEcritureBloc("Bloc"), 0);
  p.F->EcrireInteger(1);
  EXPECT_EQ(p.F->FinEcritureBloc(), 0);
  EXPECT_EQ(p.F->FinLectureBloc(), 0);
  EXPECT_EQ(p.Contenu(), "01 00 00 00");
}

TEST(BinaryFormatter, Flux) {
  TMemoryStream Source(std::string("abc"));
  Source.SetPosition(3);  // at its end: still written whole
  TEssai e;
  EXPECT_EQ(e.F->EcrireFlux(Source), 7);
  EXPECT_EQ(e.Contenu(), "03 00 00 00 61 62 63");
  e.Rembobiner();
  TMemoryStream Destination(std::string("xy"));
  Destination.SetPosition(1);
  EXPECT_EQ(e.F->LireFlux(Destination), 7);
  EXPECT_EQ(Destination.Octets(), "xabc");
  EXPECT_EQ(Destination.GetPosition(), 4);
}

// ---- Typed values

enum class TCouleur : Byte { Rouge, Vert, Bleu, Noir };
const TInfoType InfoTypeCouleur = [] {
  TInfoType t;
  t.Kind = tkEnumeration;
  t.Nom = "TCouleur";
  t.TypeOrdinal = otUByte;
  t.Maximum = 3;
  return t;
}();
const TInfoType InfoTypeTroisADouze = [] {
  TInfoType t;
  t.Kind = tkInteger;
  t.Nom = "TTroisADouze";
  t.TypeOrdinal = otUByte;
  t.Minimum = 3;
  t.Maximum = 12;
  return t;
}();
const TInfoType InfoTypeEnsemble = [] {
  TInfoType t;
  t.Kind = tkSet;
  t.Nom = "TEnsemble";
  t.TypeElement = &InfoTypeTroisADouze;
  return t;
}();

TEST(BinaryFormatter, Enumerations) {
  TEssai e;
  TCouleur c = TCouleur::Bleu;
  EXPECT_EQ(e.F->EcrireValeurTypee(&c, InfoTypeCouleur), 4);
  EXPECT_EQ(e.Contenu(), "02 00 00 00");
  c = static_cast<TCouleur>(5);
  try {
    e.F->EcrireValeurTypee(&c, InfoTypeCouleur);
    FAIL();
  } catch (const ERangeError& E) {
    EXPECT_EQ(E.Message, "Erreur d'écriture dans le flux");
  }
  // Read out of range: refused even when not strict.
  TEssai Souple(false, false, OctetsBinaryFormatter("05 00 00 00"));
  c = TCouleur::Rouge;
  try {
    Souple.F->LireValeurTypee(&c, InfoTypeCouleur);
    FAIL();
  } catch (const ERangeError& E) {
    EXPECT_EQ(E.Message, "Erreur de lecture du flux");
  }
  EXPECT_EQ(c, TCouleur::Rouge);
  bool b = true;  // Boolean is an enumeration too
  TEssai eb;
  eb.F->EcrireValeurTypee(&b, InfoTypeBoolean);
  EXPECT_EQ(eb.Contenu(), "01 00 00 00");
}

TEST(BinaryFormatter, Ensembles) {
  std::uint8_t Ensemble[2] = {0x80, 0x00};  // { 7 }
  TEssai e;
  EXPECT_EQ(e.F->EcrireValeurTypee(Ensemble, InfoTypeEnsemble), 2);
  EXPECT_EQ(e.Contenu(), "80 00");
  std::uint8_t Stray[2] = {0x84, 0x00};  // 2 is below the range
  EXPECT_THROW(e.F->EcrireValeurTypee(Stray, InfoTypeEnsemble), ERangeError);
  std::uint8_t Haut[2] = {0x00, 0x20};  // 13 is above it
  EXPECT_THROW(e.F->EcrireValeurTypee(Haut, InfoTypeEnsemble), ERangeError);

  TEssai Souple(false, false, OctetsBinaryFormatter("80 10 84 00"));
  std::uint8_t Lu[2] = {};
  EXPECT_EQ(Souple.F->LireValeurTypee(Lu, InfoTypeEnsemble), 2);
  EXPECT_EQ(Lu[0], 0x80);
  EXPECT_EQ(Lu[1], 0x10);  // 12
  EXPECT_THROW(Souple.F->LireValeurTypee(Lu, InfoTypeEnsemble), ERangeError);
  EXPECT_EQ(Lu[0], 0x80);
}

TEST(BinaryFormatter, TableauxDynamiques) {
  static const TInfoType TableauEntiers = InfoTypeTableau<Integer>("TIntegerDynArray", &InfoTypeInteger);
  static const TInfoType TableauChaines = InfoTypeTableau<std::string>("TStringDynArray", &InfoTypeString);
  static const TInfoType SansType = InfoTypeTableau<Integer>("TTableauOpaque", nullptr);
  TEssai e;
  std::vector<Integer> t = {1, -1, 256};
  EXPECT_EQ(e.F->EcrireValeurTypee(&t, TableauEntiers), 16);
  EXPECT_EQ(e.Contenu(), "03 00 00 00 01 00 00 00 FF FF FF FF 00 01 00 00");
  std::vector<Integer> Vide;
  std::vector<std::string> Chaines = {"a", ""};
  e.F->EcrireValeurTypee(&Vide, TableauEntiers);
  e.F->EcrireValeurTypee(&Chaines, TableauChaines);
  e.Rembobiner();
  std::vector<Integer> Lu = {9};
  std::vector<std::string> ChainesLues;
  e.F->LireValeurTypee(&Lu, TableauEntiers);
  EXPECT_EQ(Lu, t);
  e.F->LireValeurTypee(&Lu, TableauEntiers);
  EXPECT_TRUE(Lu.empty());
  e.F->LireValeurTypee(&ChainesLues, TableauChaines);
  EXPECT_EQ(ChainesLues, Chaines);
  try {
    e.F->EcrireValeurTypee(&t, SansType);
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message,
              "Les éléments d'un tableau de type TTableauOpaque n'ont pas d'informations de type à l'exécution");
  }
}

// ---- Objects

class TObjetBinaire : public TObjetSerialisable {
  GRD_CLASSE(TObjetBinaire, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
  void Serialiser(IFormatter& F, TFormat Format) override {
    TObjetSerialisable::Serialiser(F, Format);
    F.EcrireInteger(Valeur);
  }
  void Deserialiser(IFormatter& F, TFormat Format) override {
    TObjetSerialisable::Deserialiser(F, Format);
    F.LireInteger(Valeur);
  }
  Integer Valeur = 0;
};
GRD_DEFINIR_CLASSE(TObjetBinaire)

class EErreurBinaire : public EExceptionSerialisable {
  GRD_EXCEPTION(EErreurBinaire, EExceptionSerialisable)
};
GRD_DEFINIR_CLASSE(EErreurBinaire)

class TParametreBinaire : public TCustomParametre {
  GRD_CLASSE(TParametreBinaire, TCustomParametre)
 public:
  using TCustomParametre::TCustomParametre;
  void SerialiserValeur(IFormatter& F, TFormat) override { F.EcrireInteger(Valeur); }
  void DeserialiserValeur(IFormatter& F, TFormat) override { F.LireInteger(Valeur); }
  bool AdresseValeur(void*& Adresse) override {
    Adresse = &Valeur;
    return true;
  }
  static void MetaInfoTypeDonneeDe(TClass, IPtr<IMetaInfo>& R) {
    TSingletonMetaInfo::MetaInfoType("{5E3A0C2B-7D14-4F6E-8A90-B1C2D3E4F501}"_guid, "TYPEPARAMETREBINAIRE", {}, R);
  }
  Integer Valeur = 0;
};
GRD_DEFINIR_CLASSE(TParametreBinaire)

// Registered the way a unit's initialisation does.
template <class T>
void Inscrire() {
  IPtr<IMetaInfo> M;
  static_cast<const typename T::TClasseMeta*>(T::ClasseStatique())->MetaInfo(M);
}

std::string Nom(std::string_view Texte) {
  std::string r = Hexa(std::string(1, static_cast<char>(Texte.size()))) + " 00 00 00";
  for (char c : Texte) r += " " + Hexa(std::string(1, c));
  return r;
}

TEST(Objets, NilEtObjetSansMetaInfo) {
  TEssai e;
  e.F->EcrireObjet(nullptr, FormatDe<TFSComplet>());
  e.F->EcrireObjetAvecFormat(nullptr, FormatDe<TFSComplet>());
  EXPECT_EQ(e.Contenu(), "03 00 00 00 4E 49 4C 03 00 00 00 4E 49 4C");
  e.Rembobiner();
  EXPECT_EQ(e.F->LireObjet(FormatDe<TFSComplet>()), nullptr);
  IPtr<IInterface> I(static_cast<IInterface*>(e.F.get()));
  e.F->LireInterface(FormatDe<TFSComplet>(), I);
  EXPECT_FALSE(I);
  EXPECT_EQ(e.Flux->Restant(), 0);  // nothing after the marker

  // Neither a name nor "NIL" for an object that cannot tell its class.
  TEssai f;
  Possede<TObjetInterfacable> Muet(Creer<TObjetInterfacable>(nullptr, false));
  f.F->EcrireObjet(Muet.get(), FormatDe<TFSComplet>());
  EXPECT_EQ(f.Contenu(), "");
}

TEST(Objets, AllerRetourTemporaireOuNon) {
  Inscrire<TObjetBinaire>();
  for (bool Temporaire : {false, true}) {
    SCOPED_TRACE(Temporaire);
    TEssai e;
    auto* Source = Creer<TObjetBinaire>(Temporaire, nullptr, false);
    Source->Valeur = 42;
    e.F->EcrireObjet(Source, FormatDe<TFSComplet>());
    Source->Free();
    EXPECT_EQ(e.Contenu(), Nom("TOBJETBINAIRE") + (Temporaire ? " 01" : " 00") + " 2A 00 00 00");
    e.Rembobiner();
    auto* Lu = LireObjetDe<TObjetBinaire>(*e.F, FormatDe<TFSComplet>());
    ASSERT_TRUE(Lu);
    EXPECT_EQ(Lu->Valeur, 42);
    EXPECT_EQ(Lu->GetTemporaire(), Temporaire);  // in the reading thread's list when temporary
    Lu->Free();
  }
}

// Counts its live instances, so that a test sees whether what was read is freed.
class TObjetCompte : public TObjetSerialisable {
  GRD_CLASSE(TObjetCompte, TObjetSerialisable)
 public:
  TObjetCompte(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference)
      : TObjetSerialisable(Temporaire, Conteneur, DetruireSurDerniereReference) {
    ++Vivants;
  }
  ~TObjetCompte() override { --Vivants; }
  static inline int Vivants = 0;
};
GRD_DEFINIR_CLASSE(TObjetCompte)

// An object read as an interface is reached only through the reference handed
// out: it lives as long as that reference, whether it was written temporary
// or not, and read through the formatter or through an interface parameter.
TEST(Objets, InterfaceLueLibereeALaDerniereReference) {
  Inscrire<TObjetCompte>();
  for (bool Temporaire : {false, true}) {
    SCOPED_TRACE(Temporaire);
    TEssai e;
    auto* Source = Creer<TObjetCompte>(Temporaire, nullptr, false);
    e.F->EcrireObjet(Source, FormatDe<TFSComplet>());
    e.F->EcrireObjet(Source, FormatDe<TFSComplet>());
    Source->Free();
    ASSERT_EQ(TObjetCompte::Vivants, 0);
    e.Rembobiner();
    {
      IPtr<IInterface> Lu;
      e.F->LireInterface(FormatDe<TFSComplet>(), Lu);
      auto* Objet = dynamic_cast<TObjetCompte*>(ObjetDe(Lu.get()));
      ASSERT_TRUE(Objet);
      // Out of the garbage list: a collection must not free it under Lu.
      EXPECT_FALSE(Objet->GetTemporaire());
      EXPECT_EQ(TObjetCompte::Vivants, 1);
    }
    EXPECT_EQ(TObjetCompte::Vivants, 0);
    {
      IPtr<IInterface> Valeur = TMethodesInterface::Lire(*e.F, FormatDe<TFSComplet>());
      ASSERT_TRUE(Valeur);
      EXPECT_EQ(TObjetCompte::Vivants, 1);
    }
    EXPECT_EQ(TObjetCompte::Vivants, 0);
  }
}

TEST(Objets, NomsLusEtClassesAttendues) {
  Inscrire<TObjetBinaire>();
  // Any case resolves, except the nil marker's.
  TEssai e(true, false, OctetsBinaryFormatter(Nom("tObjetBinaire") + " 00 07 00 00 00"));
  Possede<TObject> Lu(e.F->LireObjet(FormatDe<TFSComplet>()));
  ASSERT_TRUE(dynamic_cast<TObjetBinaire*>(Lu.get()));
  EXPECT_EQ(dynamic_cast<TObjetBinaire*>(Lu.get())->Valeur, 7);

  // A name registered twice (a data type named like a class) is missing.
  IPtr<IMetaInfo> Doublon;
  TSingletonMetaInfo::MetaInfoType("{5E3A0C2B-7D14-4F6E-8A90-B1C2D3E4F502}"_guid, "TOBJETBINAIREBIS", {"TOBJETBINAIRE2"},
                                   Doublon);
  TSingletonMetaInfo::MetaInfoType("{5E3A0C2B-7D14-4F6E-8A90-B1C2D3E4F503}"_guid, "TOBJETBINAIRETER", {"TOBJETBINAIRE2"},
                                   Doublon);
  for (const char* Texte : {"nil", "TObjetBinaire2", "TInconnue"}) {
    TEssai m(true, false, OctetsBinaryFormatter(Nom(Texte)));
    try {
      m.F->LireObjet(FormatDe<TFSComplet>());
      ADD_FAILURE() << Texte;
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message, std::string("Les méta-informations de nom \"") + Texte +
                               "\" sont incomplètes ou manquantes.");
    }
  }

  // A registered class without instantiator: nil, its content left unread.
  IPtr<IMetaInfo> SansInstanciateur;
  TSingletonMetaInfo::MetaInfoClasse(TObjetInterfacable::ClasseStatique(), SansInstanciateur);
  TEssai s(true, false, OctetsBinaryFormatter(Nom("TOBJETINTERFACABLE") + " 01"));
  EXPECT_EQ(s.F->LireObjet(FormatDe<TFSComplet>()), nullptr);
  EXPECT_EQ(s.Flux->Restant(), 1);

  // A reader that expects a class refuses another before creating it.
  TEssai a(true, false, OctetsBinaryFormatter(Nom("TOBJETBINAIRE") + " 00 07 00 00 00"));
  EXPECT_THROW(LireObjetDe<EExceptionSerialisable>(*a.F, FormatDe<TFSComplet>()), EReadError);
}

TEST(Objets, ContenuTronqueLibereLObjet) {
  Inscrire<TObjetBinaire>();
  TEssai e(true, false, OctetsBinaryFormatter(Nom("TOBJETBINAIRE") + " 00 07 00"));
  EXPECT_THROW(e.F->LireObjet(FormatDe<TFSComplet>()), EReadError);  // and nothing leaks
}

TEST(Objets, Exceptions) {
  InitialiserModuleObjetSerialisable();
  Inscrire<EErreurBinaire>();
  TEssai e;
  EErreurBinaire Source("Accès refusé");
  e.F->EcrireObjetAvecFormat(static_cast<ISerialisable*>(&Source), FormatDe<TFSComplet>());
  EXPECT_EQ(e.Contenu(), Nom("EERREURBINAIRE") + " 0E 00 00 00 41 63 63 C3 A8 73 20 72 65 66 75 73 C3 A9");
  e.Rembobiner();
  Possede<EExceptionSerialisable> Lue(LireObjetDe<EExceptionSerialisable>(*e.F, FormatDe<TFSComplet>()));
  ASSERT_TRUE(Lue);
  EXPECT_EQ(Lue->Message, "Accès refusé");
  EXPECT_THROW(Lue->Relancer(), EErreurBinaire);
}

TEST(Objets, ParametreCompletOuElements) {
  Inscrire<TParametreBinaire>();
  Possede<TParametreBinaire> P(Creer<TParametreBinaire>(std::string("N"), false));
  P->SetEntierAssocie(5);
  P->Valeur = 7;
  TEssai Complet, Elements;
  Complet.F->EcrireObjet(P.get(), FormatDe<TFSComplet>());
  Elements.F->EcrireObjet(P.get(), FormatDe<TFSElements>());
  EXPECT_EQ(Complet.Contenu(), Nom("TPARAMETREBINAIRE") + " 00 01 00 00 00 4E 00 05 00 00 00 07 00 00 00");
  EXPECT_EQ(Elements.Contenu(), Nom("TPARAMETREBINAIRE") + " 07 00 00 00");
  Complet.Rembobiner();
  Possede<TParametreBinaire> Lu(LireObjetDe<TParametreBinaire>(*Complet.F, FormatDe<TFSComplet>()));
  ASSERT_TRUE(Lu);
  EXPECT_EQ(Lu->GetNom(), "N");
  EXPECT_EQ(Lu->GetEntierAssocie(), 5);
  EXPECT_EQ(Lu->Valeur, 7);
}

TEST(Objets, Classes) {
  TEssai e;
  e.F->EcrireClasse(TFSElements::ClasseStatique());
  e.F->EcrireClasse(nullptr);
  EXPECT_EQ(e.Contenu(), Nom("TFSELEMENTS") + " 03 00 00 00 4E 49 4C");
  e.Rembobiner();
  TClass c = nullptr;
  e.F->LireClasse(c);
  EXPECT_EQ(c, TFSElements::ClasseStatique());
  e.F->LireClasse(c);
  EXPECT_EQ(c, nullptr);
}

}  // namespace
}  // namespace grd
