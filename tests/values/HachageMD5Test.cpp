#include "values/HachageMD5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Exceptions.h"
#include "values/AideCryptographie.h"
#include "values/Brouillage.h"

namespace grd {
namespace {

using essai::Commande;
using essai::TFichierTemporaire;

std::string HexaEmpreinte(const TEmpreinteMD5& e) { return OctetsVersHexa(e.data(), e.size()); }

// Bytes that differ from one block of the file to the next.
std::string Motif(std::size_t Taille) {
  std::string s(Taille, '\0');
  for (std::size_t i = 0; i < Taille; ++i) s[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
  return s;
}

TEST(HachageMD5, VecteursDuStandard) {
  const struct {
    std::string_view Message, Empreinte;
  } Cas[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  TContexteMD5 Contexte;
  for (const auto& c : Cas) {
    EXPECT_EQ(HexaEmpreinte(MD5Memoire(c.Message.data(), c.Message.size())), c.Empreinte) << c.Message;
    // Fed in uneven pieces through one context, reused after each final step.
    MD5Initialiser(Contexte);
    for (std::size_t i = 0; i < c.Message.size(); i += 7)
      MD5Ajouter(Contexte, c.Message.data() + i, std::min<std::size_t>(7, c.Message.size() - i));
    EXPECT_EQ(HexaEmpreinte(MD5Terminer(Contexte)), c.Empreinte) << c.Message;
  }
}

TEST(HachageMD5, ConcordeAvecOpenssl) {
  GRD_EXIGER_OPENSSL();
  const std::string Grand = Motif(1000003);
  TContexteMD5 Contexte;
  MD5Initialiser(Contexte);
  MD5AjouterParBlocs(Contexte, Grand.data(), Grand.size());
  const TEmpreinteMD5 e = MD5Terminer(Contexte);
  EXPECT_EQ(essai::Hexa({reinterpret_cast<const char*>(e.data()), e.size()}),
            essai::Hexa(Commande("openssl dgst -md5 -binary {}", Grand)));

  // The session key: the digest of the key text's UTF-16LE bytes.
  const std::string_view Abc16("a\0b\0c\0", 6);
  EXPECT_EQ(essai::Hexa(Commande("openssl dgst -md5 -binary {}", Abc16)), "ce1473cf80c6b3fda8e3dfc006adc315");
  EXPECT_EQ(HexaEmpreinte(MD5Memoire(Abc16.data(), Abc16.size())), "CE1473CF80C6B3FDA8E3DFC006ADC315");
}

TEST(HachageMD5, FichierVideEtAbsent) {
  TFichierTemporaire Vide;
  EXPECT_EQ(MD5DeFichier(Vide.Nom()), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_THROW(MD5DeFichier(Vide.Nom() + ".absent"), EFOpenError);
}

TEST(HachageMD5, FichierPartiel) {
  // Three blocks of reading, the last one partial.
  const std::string Contenu = Motif(250000);
  TFichierTemporaire Fichier(Contenu);
  const struct {
    Int64 Debut, Longueur;
    std::size_t De, A;  // the bytes that must enter the digest
  } Cas[] = {
      {0, 0, 0, 250000},            // the whole file
      {1000, 5000, 1000, 6000},     // a slice
      {250000, 10, 0, 10},          // a start at the end means 0
      {999999, 0, 0, 250000},       // ... and beyond it too
      {200000, 100000, 200000, 250000},  // only the bytes actually read
      {5, 300000, 5, 250000},       // a length beyond the size: up to the end
      {102400, 102400, 102400, 204800},
  };
  for (const auto& c : Cas) {
    const TEmpreinteMD5 Attendue = MD5Memoire(Contenu.data() + c.De, c.A - c.De);
    EXPECT_EQ(MD5Fichier(Fichier.Nom(), fmShareDenyWrite, nullptr, nullptr, c.Debut, c.Longueur),
              HexaEmpreinte(Attendue))
        << c.Debut << " " << c.Longueur;
  }
  if (essai::OpensslPresent()) {
    std::string Attendue = Commande("openssl dgst -md5 -binary {}", Contenu);
    EXPECT_EQ(MD5DeFichier(Fichier.Nom()), OctetsVersHexa(Attendue.data(), Attendue.size()));
  }
}

TEST(HachageMD5, ProgressionEtAnnulation) {
  TFichierTemporaire Fichier(Motif(250000));
  struct TSuivi {
    std::vector<Int64> Positions;
    std::size_t AnnulerApres = 0;  // 0: never
  };
  auto Progression = [](void* Contexte, Int64 Position, bool& Annuler) {
    auto* s = static_cast<TSuivi*>(Contexte);
    s->Positions.push_back(Position);
    Annuler = s->Positions.size() == s->AnnulerApres;
  };
  TSuivi Complet;
  EXPECT_EQ(MD5Fichier(Fichier.Nom(), fmShareDenyNone, &Complet, Progression, 0, 0), MD5DeFichier(Fichier.Nom()));
  EXPECT_EQ(Complet.Positions, (std::vector<Int64>{102400, 204800}));  // full blocks only

  TSuivi Annule{{}, 1};
  EXPECT_EQ(MD5Fichier(Fichier.Nom(), fmShareDenyNone, &Annule, Progression, 0, 0), "");
  EXPECT_EQ(Annule.Positions.size(), 1u);
}

}  // namespace
}  // namespace grd
