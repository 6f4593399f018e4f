#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <set>
#include <string>

#include "framework/Traces.h"
#include "ui/controls/Curseurs.h"
#include "ui/controls/Fantome.h"
#include "ui/controls/ListeGrille.h"

#include "ui/ihm/Application.h"

namespace grd::controls {
namespace {

// The registration is program-wide: each case puts the count back to zero
// and the loader back to its default.
class CurseursTest : public ::testing::Test {
 protected:
  void TearDown() override {
    while (NombreUtilisateursCurseurs() > 0) LibererCurseurs();
    DefinirChargeurCurseur(nullptr);
  }
};

TEST_F(CurseursTest, PremiereInscriptionChargeLesVingtHuitLesSuivantesComptentSeulement) {
  std::vector<std::string> Demandes;
  DefinirChargeurCurseur([&](const std::string& Nom, QCursor& C) {
    Demandes.push_back(Nom);
    QImage I(8, 8, QImage::Format_ARGB32);
    I.fill(Qt::red);
    C = QCursor(QPixmap::fromImage(I), 1, 1);
    return true;
  });
  EnregistrerCurseurs();
  ASSERT_EQ(Demandes.size(), 28u);
  EXPECT_EQ(Demandes.front(), "CurseurDoubleClic");
  EXPECT_EQ(Demandes[1], "CurseurClicDroit");
  EXPECT_EQ(Demandes.back(), "CurseurClic");
  EXPECT_EQ(std::set<std::string>(Demandes.begin(), Demandes.end()).size(), 28u);
  EnregistrerCurseurs();
  EXPECT_EQ(Demandes.size(), 28u) << "une deuxième inscription ne recharge rien";
  EXPECT_EQ(NombreUtilisateursCurseurs(), 2);
  LibererCurseurs();
  LibererCurseurs();
  EXPECT_EQ(NombreUtilisateursCurseurs(), 0);
  // Still installed after the last release.
  EXPECT_FALSE(ihm::App().Curseur(2).pixmap().isNull());
}

TEST_F(CurseursTest, UnCurseurAbsentLaisseSonNumeroAuPointeurParDefaut) {
  DefinirChargeurCurseur([](const std::string& Nom, QCursor& C) {
    if (Nom == "CurseurRetard") return false;  // number 13
    QImage I(4, 4, QImage::Format_ARGB32);
    I.fill(Qt::blue);
    C = QCursor(QPixmap::fromImage(I), 0, 0);
    return true;
  });
  ihm::App().DefinirCurseur(13, QCursor(Qt::ArrowCursor));
  EnregistrerCurseurs();
  EXPECT_TRUE(ihm::App().Curseur(13).pixmap().isNull());
  EXPECT_EQ(ihm::App().Curseur(13).shape(), Qt::ArrowCursor);
  EXPECT_FALSE(ihm::App().Curseur(12).pixmap().isNull());
  EXPECT_FALSE(ihm::App().Curseur(14).pixmap().isNull());
}

namespace curseurs_essai {
std::vector<std::string> Traces;
void Tracer(std::string_view T) { Traces.emplace_back(T); }
}  // namespace curseurs_essai

TEST_F(CurseursTest, LesUnitesTracentLeurDemarrage) {
  DefinirTraceurModule(&curseurs_essai::Tracer);
  EnregistrerCurseurs();
  InitialiserModuleRessources();
  EXPECT_EQ(NombreUtilisateursCurseurs(), 0);
  InitialiserModuleListe();
  InitialiserModuleFantome();
  DefinirTraceurModule(nullptr);
  EXPECT_EQ(curseurs_essai::Traces,
            (std::vector<std::string>{"Initialisation du module Ressources.", "Initialisation du module VCLListe.",
                                      "Initialisation du module VCLChoixPeriode."}));
}

}  // namespace
}  // namespace grd::controls
