// Forms freed later, the secondary windows closed, and the display zone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QtTest/QTest>

#include "AideApplication.h"
#include "app/ZoneAffichage.h"
#include "ui/ihm/Application.h"
#include "ui/ihm/Fiche.h"

namespace grd {
namespace {

using ihm::Fiche;

class FicheEssai : public Fiche {
 public:
  explicit FicheEssai(bool* Detruite = nullptr) : FDetruite(Detruite) {}
  ~FicheEssai() override {
    if (FDetruite) *FDetruite = true;
  }

 private:
  bool* FDetruite;
};

TEST(FichesAFermer, EnregistrementUniqueEtCollecte) {
  bool Detruite = false;
  FicheEssai* F = new FicheEssai(&Detruite);
  FicheEssai* Ancienne = F;
  EXPECT_TRUE(ihm::EnregistrerFicheAFermer(F, F));
  EXPECT_FALSE(ihm::EnregistrerFicheAFermer(F, F));  // kept once
  EXPECT_EQ(ihm::NombreFichesAFermer(), 1u);
  FicheEssai* Nulle = nullptr;
  EXPECT_FALSE(ihm::EnregistrerFicheAFermer(Nulle, Nulle));
  ihm::FermerFichesEnregistrees();
  EXPECT_TRUE(Detruite);
  EXPECT_EQ(F, nullptr);
  EXPECT_EQ(ihm::NombreFichesAFermer(), 0u);
  EXPECT_FALSE(ihm::RetirerFicheAFermer(Ancienne));  // refused after collection
  EXPECT_FALSE(ihm::RetirerFicheAFermer(nullptr));
  ihm::FermerFichesEnregistrees();  // nothing registered: nothing happens
}

TEST(FichesAFermer, RetraitAvantCollecteNeLibereRien) {
  bool Detruite = false;
  FicheEssai* F = new FicheEssai(&Detruite);
  ASSERT_TRUE(ihm::EnregistrerFicheAFermer(F, F));
  EXPECT_TRUE(ihm::RetirerFicheAFermer(F));
  ihm::FermerFichesEnregistrees();
  EXPECT_FALSE(Detruite);
  EXPECT_NE(F, nullptr);
  delete F;
}

TEST(FichesSuivies, LibereesALaCreationSuivante) {
  // A form that was not made by CreerFicheSuivie is left alone.
  bool AutreDetruite = false;
  FicheEssai* Autre = new FicheEssai(&AutreDetruite);
  EXPECT_FALSE(ihm::LibererFicheSuivie(Autre));
  EXPECT_FALSE(AutreDetruite);
  delete Autre;

  FicheEssai* F1 = nullptr;
  ihm::CreerFicheSuivie(F1);
  ASSERT_NE(F1, nullptr);
  QPointer<Fiche> Premiere = F1;
  EXPECT_TRUE(ihm::LibererFicheSuivie(F1));
  EXPECT_NE(F1, nullptr);  // still there until the next creation
  EXPECT_FALSE(ihm::MarquerFicheALiberer(F1));  // marked once
  EXPECT_FALSE(Premiere.isNull());
  FicheEssai* F2 = nullptr;
  ihm::CreerFicheSuivie(F2);
  EXPECT_EQ(F1, nullptr);
  EXPECT_TRUE(Premiere.isNull());
  EXPECT_TRUE(ihm::LibererFicheSuivie(F2));
  ihm::LibererFichesMarquees();
  EXPECT_EQ(F2, nullptr);
  FicheEssai* Nulle = nullptr;
  EXPECT_FALSE(ihm::MarquerFicheALiberer(Nulle));
  EXPECT_EQ(ihm::NombreFichesSuivies(), 0u);
  EXPECT_EQ(ihm::NombreFichesMarquees(), 0u);
}

// Records what a window receives.
class TEcouteFenetre : public QObject {
 public:
  std::vector<std::string> Recus;
  bool eventFilter(QObject*, QEvent* E) override {
    if (E->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(E)->key() == Qt::Key_Escape) Recus.push_back("Echap bas");
    if (E->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(E)->key() == Qt::Key_Escape) Recus.push_back("Echap haut");
    if (E->type() == QEvent::Close) Recus.push_back("Fermeture");
    return false;
  }
};

TEST(FenetresSecondaires, FermetureDesAutresFenetres) {
  Fiche Principale;
  Principale.Show();
  // Only the main window: nothing to close.
  EXPECT_FALSE(ihm::FermerFenetresSecondaires(&Principale));

  // A window of the program that is not a form (a message box): Escape,
  // then a close request.
  QWidget Boite;
  Boite.setWindowTitle("Message");
  TEcouteFenetre Ecoute;
  Boite.installEventFilter(&Ecoute);
  Boite.show();
  EXPECT_TRUE(ihm::FermerFenetresSecondaires(&Principale));
  QCoreApplication::processEvents();
  EXPECT_EQ(Ecoute.Recus, (std::vector<std::string>{"Echap bas", "Echap haut", "Fermeture"}));
  EXPECT_FALSE(Boite.isVisible());

  // A hidden form waiting for the server is cancelled all the same; another
  // hidden form is left alone; a shown form is cancelled and hidden.
  Fiche Attente, Cachee, Montree;
  Attente.setObjectName("AttenteReponseServeur");
  Montree.Show();
  EXPECT_TRUE(ihm::FermerFenetresSecondaires(&Principale));
  EXPECT_EQ(Attente.ModalResult(), ihm::mrCancel);
  EXPECT_EQ(Cachee.ModalResult(), ihm::mrNone);
  EXPECT_EQ(Montree.ModalResult(), ihm::mrCancel);
  EXPECT_FALSE(Montree.isVisible());
  EXPECT_TRUE(Principale.isVisible());
}

TEST(FenetresSecondaires, FicheModaleOuverte) {
  Fiche Principale, Dialogue;
  bool PendantModal = false, SansAutre = true;
  QTimer::singleShot(0, &Dialogue, [&] {
    PendantModal = ihm::FicheModaleOuverte(&Principale);
    SansAutre = ihm::FicheModaleOuverte(&Dialogue);
    Dialogue.SetModalResult(ihm::mrOk);
  });
  Dialogue.ShowModal();
  EXPECT_TRUE(PendantModal);
  EXPECT_FALSE(SansAutre);
  EXPECT_FALSE(ihm::FicheModaleOuverte(&Principale));
}

// ---- Display zone

class ZoneEssai : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserZoneAffichage();
    DefinirPanneauEtat(nullptr);
    DispositionAffichageCourant = [this] { ++Dispositions; };
  }
  void TearDown() override {
    DispositionAffichageCourant = nullptr;
    DefinirPanneauEtat(nullptr);
    ReinitialiserZoneAffichage();
  }
  int Dispositions = 0;
};

TEST_F(ZoneEssai, ClassesDeLargeur) {
  const struct {
    Integer Largeur, Classe, Indice;
  } Cas[] = {{579, 1, 0}, {580, 2, 1}, {1024, 4, 3}, {1299, 5, 4}, {1300, 6, 5}};
  for (const auto& C : Cas) {
    RecalculerZoneAffichageDepuis(C.Largeur, 600, false);
    EXPECT_EQ(ClassesZoneAffichage.ClasseLargeur, C.Classe) << C.Largeur;
    EXPECT_EQ(IndiceLargeurZone, C.Indice) << C.Largeur;
    EXPECT_EQ(ZoneAffichage.Largeur, C.Largeur);
  }
}

TEST_F(ZoneEssai, HauteurMoinsLePanneauEtatVisible) {
  QWidget Panneau;
  Panneau.resize(300, 20);
  Panneau.show();
  DefinirPanneauEtat(&Panneau);
  RecalculerZoneAffichageDepuis(1024, 800, false);
  EXPECT_EQ(ZoneAffichage.Hauteur, 748);
  EXPECT_EQ(ClassesZoneAffichage.ClasseHauteur, 5);
  EXPECT_EQ(ZoneDroite.Hauteur, 738);
  // Hidden, the panel takes nothing.
  Panneau.hide();
  RecalculerZoneAffichageDepuis(1024, 800, false);
  EXPECT_EQ(ZoneAffichage.Hauteur, 768);
  // Below 200 the height class stays as it was.
  RecalculerZoneAffichageDepuis(1024, 150, false);
  EXPECT_EQ(ClassesZoneAffichage.ClasseHauteur, 5);
}

TEST_F(ZoneEssai, UneSeuleDispositionSansChangement) {
  RecalculerZoneAffichageDepuis(1024, 700, false);
  RecalculerZoneAffichageDepuis(1024, 700, false);
  EXPECT_EQ(Dispositions, 1);
  RecalculerZoneAffichageDepuis(1024, 700, true);
  EXPECT_EQ(Dispositions, 2);
}

TEST_F(ZoneEssai, AvertissementPetitEcran) {
  aide_application::Demarrer();
  EXPECT_FALSE(VerifierResolutionEcranTaille(600, 800));
  EXPECT_FALSE(VerifierResolutionEcranTaille(800, 400));
  EXPECT_TRUE(aide_application::Dialogue().Messages.empty());
  EXPECT_TRUE(VerifierResolutionEcranTaille(600, 400));
  ASSERT_EQ(aide_application::Dialogue().Messages.size(), 1u);
  EXPECT_NE(aide_application::Dialogue().Messages[0].find("640 x 480"), std::string::npos)
      << aide_application::Dialogue().Messages[0];
}

TEST_F(ZoneEssai, PanneauVideAuBordDroitDeLaZone) {
  TFicheVide Vide;
  RecalculerZoneAffichageDepuis(1024, 732, false);
  EXPECT_EQ(Vide.PanelVide->geometry(), QRect(1024, 30, 0, 700 - 30));
}

}  // namespace
}  // namespace grd
