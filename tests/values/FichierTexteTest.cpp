#include "values/FichierTexte.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Exceptions.h"

namespace grd {
namespace {

const std::string TexteFichier = "Élève n°1\r\nligne 2";

TEST(FichierTexte, ByteOrderMarksAreRecognised) {
  struct TCas {
    std::string Octets;
    TEncodage ParDefaut;
  };
  const TCas Cas[] = {
      {"\xFF\xFE" + EncoderTexte(TexteFichier, TEncodage::Utf16LE), TEncodage::Utf8},
      {"\xFE\xFF" + EncoderTexte(TexteFichier, TEncodage::Utf16BE), TEncodage::Ansi},
      {"\xEF\xBB\xBF" + TexteFichier, TEncodage::Ansi},
      {TexteFichier, TEncodage::Utf8},
      {VersAnsi(TexteFichier), TEncodage::Ansi},
  };
  for (const TCas& c : Cas) {
    TFluxMemoireTexte Flux(c.Octets);
    Flux.SetPosition(3);  // read from the beginning whatever the position
    std::string Lu = "ancien";
    EXPECT_EQ(Flux.LireContenuTexte(Lu, c.ParDefaut), static_cast<Integer>(c.Octets.size()));
    EXPECT_EQ(Lu, TexteFichier);
  }
  TFluxMemoireTexte Vide;
  std::string Lu = "ancien";
  EXPECT_EQ(Vide.LireContenuTexte(Lu, TEncodage::Utf8), 0);
  EXPECT_EQ(Lu, "");
}

TEST(FichierTexte, WritingPutsTheMarkAndReplacesTheContent) {
  TFluxMemoireTexte Flux(std::string("ancien contenu plus long"));
  EXPECT_EQ(Flux.EcrireContenuTexte("é", TEncodage::Utf8), 5);
  EXPECT_EQ(Flux.Octets(), "\xEF\xBB\xBF\xC3\xA9");
  EXPECT_EQ(Flux.EcrireContenuTexte("é", TEncodage::Utf16LE), 4);
  EXPECT_EQ(Flux.Octets(), std::string("\xFF\xFE\xE9\x00", 4));
  // No mark for an encoding without one, nothing at all for no text.
  EXPECT_EQ(Flux.EcrireContenuTexte("é", TEncodage::Ansi), 1);
  EXPECT_EQ(Flux.Octets(), "\xE9");
  EXPECT_EQ(Flux.EcrireContenuTexte("", TEncodage::Utf8), 0);
  EXPECT_EQ(Flux.GetSize(), 0);
}

TEST(FichierTexte, FilesAndResources) {
  std::string Modele = (std::filesystem::temp_directory_path() / "grd-texte-XXXXXX").string();
  ASSERT_NE(::mkdtemp(Modele.data()), nullptr);
  const std::string Chemin = Modele + "/carte.txt";
  {
    TFichierTexte Fichier(Chemin, TModeFichier::Creer);
    EXPECT_EQ(EcrireTexteDansFlux(Fichier, TexteFichier, TEncodage::Utf16LE), 2 + 2 * 18);
  }
  {
    TFichierTexte Fichier(Chemin, TModeFichier::LectureSeule);
    std::string Lu;
    Fichier.LireContenuTexte(Lu, TEncodage::Ansi);
    EXPECT_EQ(Lu, TexteFichier);
  }
  std::filesystem::remove_all(Modele);

  static constexpr std::string_view Integree = "\xEF\xBB\xBFressource é";
  TRessourceTexte Ressource(Integree);
  std::string Lu;
  EXPECT_EQ(Ressource.LireContenuTexte(Lu, TEncodage::Ansi), static_cast<Integer>(Integree.size()));
  EXPECT_EQ(Lu, "ressource é");
  EXPECT_THROW(EcrireTexteDansFlux(Ressource, "x", TEncodage::Utf8), EStreamError);
}

Integer Soustraire(void* a, void* b) { return *static_cast<Integer*>(a) - *static_cast<Integer*>(b); }

TEST(FichierTexte, WalkCallbacks) {
  EXPECT_TRUE(FiltreToujoursVrai(nullptr));
  Integer Compte = 4;
  EXPECT_EQ(CompterElement(&Compte), 0);
  EXPECT_EQ(Compte, 5);
  Integer a = 7, b = 3;
  TAppelFonction Appel{&Soustraire, &a, &b};
  EXPECT_EQ(AppelerFonction(&Appel), 4);
}

}  // namespace
}  // namespace grd
