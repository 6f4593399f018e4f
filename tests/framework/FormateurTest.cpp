// The parts of the serialisation framework that do not depend on a value
// encoding: the format classes and the base typed values. The framing of
// objects is pinned byte for byte with the binary formatter.
#include "framework/Formateur.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/ObjetSerialisable.h"

namespace grd {
namespace essai_formateur {
// A format defined elsewhere by deriving from TFSComplet, as the request and
// reply modes of network orders are. (Never instantiated, so kept out of the
// anonymous namespace.)
class TFSMode : public TFSComplet {
  GRD_CLASSE(TFSMode, TFSComplet)
};
GRD_DEFINIR_CLASSE(TFSMode)
}  // namespace essai_formateur

namespace {
using essai_formateur::TFSMode;

// The simplest formatter: each value's bytes as held in memory; strings as
// a 4-byte length and their bytes.
class TFormateurMemoire : public TCustomFormatter {
  GRD_CLASSE(TFormateurMemoire, TCustomFormatter)
 public:
  TFormateurMemoire() : TCustomFormatter(TEncodage::Utf8, true, nullptr, true) {}

  template <class T>
  Integer Ecrire(const T& v) {
    Flux()->WriteBuffer(&v, sizeof v);
    return sizeof v;
  }
  template <class T>
  Integer Lire(T& v) {
    Flux()->ReadBuffer(&v, sizeof v);
    return sizeof v;
  }
  Integer EcrireBoolean(bool v) override { return Ecrire(v); }
  Integer LireBoolean(bool& v) override { return Lire(v); }
  Integer EcrireChar(char16_t v) override { return Ecrire(v); }
  Integer LireChar(char16_t& v) override { return Lire(v); }
  Integer EcrireShortInt(ShortInt v) override { return Ecrire(v); }
  Integer LireShortInt(ShortInt& v) override { return Lire(v); }
  Integer EcrireSmallInt(SmallInt v) override { return Ecrire(v); }
  Integer LireSmallInt(SmallInt& v) override { return Lire(v); }
  Integer EcrireInteger(Integer v) override { return Ecrire(v); }
  Integer LireInteger(Integer& v) override { return Lire(v); }
  Integer EcrireInt64(Int64 v) override { return Ecrire(v); }
  Integer LireInt64(Int64& v) override { return Lire(v); }
  Integer EcrireByte(Byte v) override { return Ecrire(v); }
  Integer LireByte(Byte& v) override { return Lire(v); }
  Integer EcrireWord(Word v) override { return Ecrire(v); }
  Integer LireWord(Word& v) override { return Lire(v); }
  Integer EcrireCardinal(Cardinal v) override { return Ecrire(v); }
  Integer LireCardinal(Cardinal& v) override { return Lire(v); }
  Integer EcrireDouble(double v) override { return Ecrire(v); }
  Integer LireDouble(double& v) override { return Lire(v); }
  Integer EcrireExtended(double v) override { return Ecrire(v); }
  Integer LireExtended(double& v) override { return Lire(v); }
  Integer EcrireDateTime(TDateTime v) override { return Ecrire(v); }
  Integer LireDateTime(TDateTime& v) override { return Lire(v); }
  Integer EcrireString(std::string_view v) override {
    Ecrire(static_cast<Integer>(v.size()));
    Flux()->WriteBuffer(v.data(), static_cast<Int64>(v.size()));
    return 4 + static_cast<Integer>(v.size());
  }
  Integer LireString(std::string& v) override {
    Integer n = 0;
    Lire(n);
    v.assign(static_cast<std::size_t>(n), '\0');
    Flux()->ReadBuffer(v.data(), n);
    return 4 + n;
  }
  Integer EcrireGUID(const TGUID& v) override { return Ecrire(v); }
  Integer LireGUID(TGUID& v) override { return Lire(v); }
  Integer DebutEcritureBloc(std::string_view) override { return 0; }
  Integer DebutLectureBloc(std::string_view) override { return 0; }
  Integer FinEcritureBloc() override { return 0; }
  Integer FinLectureBloc() override { return 0; }

  void Rembobiner() { Flux()->SetPosition(0); }
};
GRD_DEFINIR_CLASSE(TFormateurMemoire)

// ---- Format classes

// Records which of its operations a format called, and with which format.
class TObjetTemoin : public TObjetSerialisable, public virtual IElementsSerialisables {
  GRD_CLASSE(TObjetTemoin, TObjetSerialisable)
  GRD_INTERFACES(TObjetSerialisable, IElementsSerialisables)
 public:
  TObjetTemoin() : TObjetSerialisable(false, nullptr, false) {}
  void Serialiser(IFormatter&, TFormat Format) override { Appels.push_back({"Serialiser", Format}); }
  void Deserialiser(IFormatter&, TFormat Format) override { Appels.push_back({"Deserialiser", Format}); }
  void SerialiserElements(IFormatter&, TFormat Format) override { Appels.push_back({"SerialiserElements", Format}); }
  void DeserialiserElements(IFormatter&, TFormat Format) override {
    Appels.push_back({"DeserialiserElements", Format});
  }
  struct TAppel {
    std::string Nom;
    TFormat Format;
    bool operator==(const TAppel&) const = default;
  };
  std::vector<TAppel> Appels;
};
GRD_DEFINIR_CLASSE(TObjetTemoin)


TEST(FormatSerialisation, ChoixDuContenu) {
  auto* Formatter = Creer<TFormateurMemoire>();
  IPtr<IFormatter> Garde(Formatter);
  Possede<TObjetTemoin> Objet(Creer<TObjetTemoin>());
  const TFormat Complet = FormatDe<TFSComplet>(), Elements = FormatDe<TFSElements>(), Mode = FormatDe<TFSMode>();

  Complet->EcrireObjet(Objet.get(), *Formatter);
  Elements->EcrireObjet(Objet.get(), *Formatter);
  Mode->EcrireObjet(Objet.get(), *Formatter);
  Complet->LireObjet(Objet.get(), *Formatter);
  Elements->LireObjet(Objet.get(), *Formatter);
  TObject* Dans = Objet.get();
  Mode->LireDans(Dans, *Formatter);
  EXPECT_EQ(Dans, Objet.get());
  // The format class is handed down unchanged; a derived format inherits
  // its parent's class methods.
  EXPECT_EQ(Objet->Appels, (std::vector<TObjetTemoin::TAppel>{{"Serialiser", Complet},
                                                             {"SerialiserElements", Elements},
                                                             {"Serialiser", Mode},
                                                             {"Deserialiser", Complet},
                                                             {"DeserialiserElements", Elements},
                                                             {"Deserialiser", Mode}}));
  // An object without the basic interface, or not serialisable, is skipped.
  TObject Simple;
  Complet->EcrireObjet(&Simple, *Formatter);
  Complet->EcrireObjet(nullptr, *Formatter);
  EXPECT_EQ(Formatter->Flux()->GetSize(), 0);
}

TEST(FormatSerialisation, ClassesConnuesParLeurNom) {
  InitialiserModuleFormateur();
  for (const char* Nom : {"tfscomplet", "TFSElements"}) {
    IPtr<IMetaInfo> M;
    TSingletonMetaInfo::MetaInfoNom(Nom, M);
    EXPECT_TRUE(M) << Nom;
  }
}

// ---- Typed values of the base class

TEST(ValeurTypee, TypesDeBase) {
  auto* F = Creer<TFormateurMemoire>();
  IPtr<IFormatter> Garde(F);

  // Narrow integers are written as a 32-bit Integer but taken and stored
  // with their own width: the bytes around them are never touched.
  struct {
    Byte Avant = 0xAA;
    Byte Octet = 200;
    Byte Apres = 0xBB;
  } Zone;
  SmallInt Petit = -300;
  Cardinal Grand = 4000000000u;
  float Simple = 1.5f;
  double Double = -2.25;
  Int64 Long = -(Int64{1} << 40);
  std::string Texte = "Élève";
  TClass Classe = TFSElements::ClasseStatique();
  EXPECT_EQ(F->EcrireValeurTypee(&Zone.Octet, InfoTypeByte), 4);
  EXPECT_EQ(F->EcrireValeurTypee(&Petit, InfoTypeSmallInt), 4);
  EXPECT_EQ(F->EcrireValeurTypee(&Grand, InfoTypeCardinal), 4);
  EXPECT_EQ(F->EcrireValeurTypee(&Simple, InfoTypeSingle), 8);  // as a Double
  EXPECT_EQ(F->EcrireValeurTypee(&Double, InfoTypeDateTime), 8);
  EXPECT_EQ(F->EcrireValeurTypee(&Long, InfoTypeInt64), 8);
  EXPECT_EQ(F->EcrireValeurTypee(&Texte, InfoTypeString), 4 + 7);
  EXPECT_EQ(F->EcrireValeurTypee(&Classe, InfoTypeClass), 4 + 11);  // "TFSELEMENTS"
  EXPECT_EQ(F->Flux()->GetSize(), 4 * 3 + 8 * 3 + (4 + 7) + (4 + 11));

  F->Rembobiner();
  Integer Brut = 0;
  F->LireInteger(Brut);
  EXPECT_EQ(Brut, 200);
  F->Rembobiner();
  Zone.Octet = 0;
  Petit = 0;
  Grand = 0;
  Simple = 0;
  Double = 0;
  Long = 0;
  Texte = "reste";
  Classe = nullptr;
  F->LireValeurTypee(&Zone.Octet, InfoTypeByte);
  F->LireValeurTypee(&Petit, InfoTypeSmallInt);
  F->LireValeurTypee(&Grand, InfoTypeCardinal);
  F->LireValeurTypee(&Simple, InfoTypeSingle);
  F->LireValeurTypee(&Double, InfoTypeDateTime);
  F->LireValeurTypee(&Long, InfoTypeInt64);
  F->LireValeurTypee(&Texte, InfoTypeString);
  F->LireValeurTypee(&Classe, InfoTypeClass);
  EXPECT_EQ(Zone.Avant, 0xAA);
  EXPECT_EQ(Zone.Octet, 200);
  EXPECT_EQ(Zone.Apres, 0xBB);
  EXPECT_EQ(Petit, -300);
  EXPECT_EQ(Grand, 4000000000u);
  EXPECT_EQ(Simple, 1.5f);
  EXPECT_EQ(Double, -2.25);
  EXPECT_EQ(Long, -(Int64{1} << 40));
  EXPECT_EQ(Texte, "Élève");
  EXPECT_EQ(Classe, TFSElements::ClasseStatique());
}

TEST(ValeurTypee, GenresNonGeres) {
  auto* F = Creer<TFormateurMemoire>();
  IPtr<IFormatter> Garde(F);
  TInfoType Enregistrement;
  Enregistrement.Kind = tkRecord;
  Enregistrement.Nom = "TPoint";
  char Zone[16] = {};
  struct TCas {
    const TInfoType* Type;
    const char* Genre;
  } Cas[] = {{&Enregistrement, "tkRecord"}, {&InfoTypeTObject, "tkClass"}, {&InfoTypeBoolean, "tkEnumeration"}};
  for (const auto& c : Cas) {
    try {
      F->EcrireValeurTypee(Zone, *c.Type);
      ADD_FAILURE() << c.Genre;
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message, std::string("TFormateurMemoire.Write () ne sait pas écrire une donnée de type ") + c.Genre);
    }
    try {
      F->LireValeurTypee(Zone, *c.Type);
      ADD_FAILURE() << c.Genre;
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message, std::string("TFormateurMemoire.Read () ne sait pas lire une donnée de type ") + c.Genre);
    }
  }
  EXPECT_EQ(F->Flux()->GetSize(), 0);
}

}  // namespace
}  // namespace grd
