#include "values/FluxSerialisable.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Exceptions.h"
#include "values/BinaryFormatter.h"
#include "values/FormateurTexte.h"

namespace grd {
namespace {

std::string OctetsFluxSerialisable(std::initializer_list<int> Liste) {
  std::string r;
  for (int o : Liste) r += static_cast<char>(o);
  return r;
}

std::string Chaine(std::string_view Texte) {
  std::string r = OctetsFluxSerialisable({static_cast<int>(Texte.size()), 0, 0, 0});
  r += Texte;
  return r;
}

struct FluxSerialisable : ::testing::Test {
  void SetUp() override { InitialiserModuleFluxSerialisable(); }
  TMemoryStream Flux;
  IPtr<IBinaryFormatter> Formatter{Creer<TBinaryFormatter>(TEncodage::Utf8, true, &Flux, false)};
};

TEST_F(FluxSerialisable, TravelsAsAnObject) {
  TFluxSerialisable Source;
  Source.Octets() = "abc";
  Source.SetPosition(3);  // written whole, whatever the position
  Formatter->EcrireObjet(&Source, nullptr);
  EXPECT_EQ(Flux.Octets(), Chaine("TFLUXSERIALISABLE") + OctetsFluxSerialisable({3, 0, 0, 0}) + "abc");

  Flux.SetPosition(0);
  // Read by name (any case) from the start: the reader owns the new stream.
  Possede<TFluxSerialisable> Lu(LireObjetDe<TFluxSerialisable>(*Formatter, nullptr));
  ASSERT_NE(Lu, nullptr);
  EXPECT_EQ(Lu->Octets(), "abc");
  EXPECT_EQ(Flux.Restant(), 0);

  // Reading into an existing stream appends at its position.
  TFluxSerialisable Cible;
  Cible.Octets() = "xy";
  Cible.SetPosition(2);
  Flux.SetPosition(Chaine("TFLUXSERIALISABLE").size());
  FormatDe<TFSComplet>()->LireObjet(&Cible, *Formatter);
  EXPECT_EQ(Cible.Octets(), "xyabc");
}

TEST_F(FluxSerialisable, NeedsABinaryFormatter) {
  TMemoryStream Texte;
  IPtr<IFormatter> F(Creer<TFormateurTexte>(TEncodage::Utf8, true, &Texte, false, "", "  "));
  TFluxSerialisable Source;
  Source.Octets() = "abc";
  EXPECT_THROW(Source.Serialiser(*F, nullptr), EInvalidCast);
  EXPECT_EQ(Texte.GetSize(), 0);

  Possede<TDictionnaireFlux> Dictionnaire(Creer<TDictionnaireFlux>(false, nullptr, false));
  // The flag goes first; nothing after it.
  EXPECT_THROW(Dictionnaire->Serialiser(*F, nullptr), EInvalidCast);
  EXPECT_EQ(Texte.Octets(), "false\r\n");
}

TEST_F(FluxSerialisable, DictionaryWritesNamesInCodeUnitOrder) {
  Possede<TDictionnaireFlux> Dictionnaire(Creer<TDictionnaireFlux>(false, nullptr, false));
  auto* b = Creer<TMemoryStream>(std::string("22"));
  auto* A = Creer<TMemoryStream>(std::string("1"));
  Dictionnaire->FluxParNom().Associer("b", b);
  Dictionnaire->FluxParNom().Associer("A", A);
  Dictionnaire->FluxParNom().Associer("vide", Creer<TMemoryStream>());
  Formatter->EcrireObjet(Dictionnaire.get(), nullptr);
  const std::string Attendu = Chaine("TDICTIONNAIREFLUX") + OctetsFluxSerialisable({0}) + OctetsFluxSerialisable({3, 0, 0, 0}) + Chaine("A") +
                              Chaine("1") + Chaine("b") + Chaine("22") + Chaine("vide") + OctetsFluxSerialisable({0, 0, 0, 0});
  EXPECT_EQ(Flux.Octets(), Attendu);

  Flux.SetPosition(0);
  Possede<TDictionnaireFlux> Lu(LireObjetDe<TDictionnaireFlux>(*Formatter, nullptr));
  ASSERT_NE(Lu, nullptr);
  ASSERT_EQ(Lu->FluxParNom().GetNombre(), 3);
  auto* LuB = dynamic_cast<TMemoryStream*>(Lu->FluxParNom().Valeur("b"));
  ASSERT_NE(LuB, nullptr);
  EXPECT_EQ(LuB->Octets(), "22");
  EXPECT_EQ(LuB->GetPosition(), 0);
}

TEST_F(FluxSerialisable, DictionaryReadingReplacesItsContent) {
  // Temporaire false, two entries under the same name: the last one stays.
  const std::string Contenu =
      OctetsFluxSerialisable({0}) + OctetsFluxSerialisable({2, 0, 0, 0}) + Chaine("n") + Chaine("un") + Chaine("n") + Chaine("deux");
  Flux.Octets() = Contenu;
  Possede<TDictionnaireFlux> Dictionnaire(Creer<TDictionnaireFlux>(false, nullptr, false));
  Dictionnaire->FluxParNom().Associer("ancien", Creer<TMemoryStream>(std::string("x")));
  Dictionnaire->Deserialiser(*Formatter, nullptr);
  ASSERT_EQ(Dictionnaire->FluxParNom().GetNombre(), 1);
  EXPECT_EQ(dynamic_cast<TMemoryStream*>(Dictionnaire->FluxParNom().Valeur("n"))->Octets(), "deux");
}

TEST_F(FluxSerialisable, DamagedCountsAreRefused) {
  struct TCas {
    std::string Nom;
    std::string Contenu;
  };
  const TCas Cas[] = {
      {"compte énorme", OctetsFluxSerialisable({0}) + OctetsFluxSerialisable({0xFF, 0xFF, 0xFF, 0x7F}) + Chaine("n") + Chaine("un")},
      {"compte négatif", OctetsFluxSerialisable({0}) + OctetsFluxSerialisable({0xFF, 0xFF, 0xFF, 0xFF})},
      {"taille énorme", OctetsFluxSerialisable({0}) + OctetsFluxSerialisable({1, 0, 0, 0}) + Chaine("n") + OctetsFluxSerialisable({0xFF, 0xFF, 0xFF, 0x7F, 1})},
  };
  for (const TCas& c : Cas) {
    Flux.Octets() = c.Contenu;
    Flux.SetPosition(0);
    Possede<TDictionnaireFlux> Dictionnaire(Creer<TDictionnaireFlux>(false, nullptr, false));
    EXPECT_THROW(Dictionnaire->Deserialiser(*Formatter, nullptr), EReadError) << c.Nom;
  }
  // A stream's size beyond the bytes left.
  Flux.Octets() = OctetsFluxSerialisable({9, 0, 0, 0, 1, 2});
  Flux.SetPosition(0);
  TFluxSerialisable Cible;
  EXPECT_THROW(Cible.Deserialiser(*Formatter, nullptr), EReadError);
  EXPECT_EQ(Cible.GetSize(), 0);
}

}  // namespace
}  // namespace grd
