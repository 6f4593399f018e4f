#include "ui/controls/Patience.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QProcess>
#include <QTest>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "AideSaisie.h"

namespace grd::controls::essai {
namespace {

template <class T>
T* FenetreVisible() {
  for (QWidget* W : QApplication::topLevelWidgets())
    if (auto* F = dynamic_cast<T*>(W); F && F->isVisible()) return F;
  return nullptr;
}

// A window of the program with a button that counts its clicks.
struct FenetreAvecBouton : FenetreEssai {
  ihm::Button* Bouton = new ihm::Button(&W);
  int Clics = 0;
  FenetreAvecBouton() {
    Bouton->SetBounds(20, 20, 100, 30);
    Bouton->show();
    Bouton->OnClick = [this](QObject*) { ++Clics; };
  }
};

TEST(Patience, LesAutresFenetresRefusentLesClicsPendantLAttente) {
  FenetreAvecBouton F;
  bool Vue = false, DesactiveeDedans = false;
  int ClicsDedans = -1;
  Patienter("Calcul des moyennes", [&] {
    auto* P = FenetreVisible<TPatienter>();
    Vue = P != nullptr;
    DesactiveeDedans = !F.W.isEnabled();
    QTest::mouseClick(F.Bouton, Qt::LeftButton);
    ClicsDedans = F.Clics;
  });
  EXPECT_TRUE(Vue);
  EXPECT_TRUE(DesactiveeDedans);
  EXPECT_EQ(ClicsDedans, 0);
  EXPECT_EQ(FenetreVisible<TPatienter>(), nullptr);
  EXPECT_TRUE(F.W.isEnabled());
  QTest::mouseClick(F.Bouton, Qt::LeftButton);
  EXPECT_EQ(F.Clics, 1);
}

TEST(Patience, UneErreurDuTravailRendLesFenetresEtArriveALAppelant) {
  FenetreAvecBouton F;
  struct {
    const char* Nom;
    std::function<void(const std::function<void()>&)> Attente;
  } const Cas[] = {
      {"Patienter", [](const std::function<void()>& T) { Patienter("a", T); }},
      {"PatienterAvecDonnee", [](const std::function<void()>& T) { PatienterAvecDonnee("a", T); }},
      {"Patienter2",
       [](const std::function<void()>& T) {
         Patienter2("a", [](void* D) { (*static_cast<const std::function<void()>*>(D))(); },
                    const_cast<std::function<void()>*>(&T));
       }},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    bool Desactivee = false;
    EXPECT_THROW(C.Attente([&] {
      Desactivee = !F.W.isEnabled();
      throw std::runtime_error("échec");
    }),
                 std::runtime_error);
    EXPECT_TRUE(Desactivee);
    EXPECT_TRUE(F.W.isEnabled());
    QTest::mouseClick(F.Bouton, Qt::LeftButton);
  }
  EXPECT_EQ(F.Clics, 3);
}

TEST(Patience, CrochetRemplaceEtRendu) {
  const TCrochetPatienter Precedent = CrochetPatienter;
  std::vector<std::string> Vus;
  CrochetPatienter = [&](const std::string& Texte, const TProcedurePatience& P) {
    Vus.push_back(Texte);
    P();
  };
  int Fait = 0;
  Patienter("Envoi", [&] { ++Fait; });
  CrochetPatienter = Precedent;
  EXPECT_EQ(Vus, std::vector<std::string>{"Envoi"});
  EXPECT_EQ(Fait, 1);
  // The default again: its window shows.
  bool Fenetre = false;
  Patienter("Envoi", [&] { Fenetre = FenetreVisible<TPatienter>() != nullptr; });
  EXPECT_TRUE(Fenetre);
}

TEST(Patience, LargeurSelonLeTexte) {
  QFont Mesure("Arial");
  Mesure.setPointSize(10);
  Mesure.setBold(true);
  const std::string Long = "Recopie de la base pour le mode exclusif d'un autre utilisateur";
  const int LargeurLong = QFontMetrics(Mesure).horizontalAdvance(QString::fromStdString(Long));
  TPatienter Court(nullptr, "Patientez");
  TPatienter Large(nullptr, Long);
  EXPECT_EQ(Court.ClientWidth(), 172);
  EXPECT_EQ(Large.ClientWidth(), LargeurLong + 16);
  EXPECT_EQ(Court.Height(), 203);
  EXPECT_EQ(Large.Texte->Caption(), Long);
}

TEST(Patience, CompteurRepeintChaquePas) {
  TPatienceCompteur C(nullptr, "Suppression");
  C.SetPas(0);  // ignored
  EXPECT_EQ(C.PasRafraichissement, 10u);
  C.SetCompteur(25);
  const int Avant = C.RafraichissementsImmediats();
  std::vector<std::string> Libelles;
  for (int I = 0; I < 30; ++I) {
    C.Decrementer();
    Libelles.push_back(C.Compteur->Caption());
  }
  // At 20, 10 and 0 only, though the caption follows every value.
  EXPECT_EQ(C.RafraichissementsImmediats() - Avant, 3);
  EXPECT_EQ(Libelles[0], "24");
  EXPECT_EQ(Libelles[24], "0");
  EXPECT_EQ(Libelles[29], "0");
  EXPECT_EQ(C.ValeurCompteur, 0u);
}

TEST(Patience, FicheDeTraitementDimensions) {
  struct {
    bool Jauge, Interruption, Trace;
    int Hauteur, LargeurMin;
  } const Cas[] = {
      {true, true, true, 51 + 45 + 44 + 300, 590},
      {false, false, false, 51, 250},
      {true, false, false, 51 + 44, 250},
      {false, true, false, 51 + 45, 250},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(testing::Message() << C.Jauge << C.Interruption << C.Trace);
    std::unique_ptr<TFichePatience> F(CreerFichePatience("Import", "Lecture", C.Jauge, C.Interruption, C.Trace, false));
    F->Show();
    EXPECT_EQ(F->ClientHeight(), C.Hauteur);
    EXPECT_GE(F->ClientWidth(), C.LargeurMin);
    EXPECT_EQ(F->BtnInterrompre->Caption(), C.Interruption ? "  Interrompre" : "Fermer");
  }
  // A long text widens it beyond the minimum.
  std::unique_ptr<TFichePatience> F(CreerFichePatience("Import", "", false, false, false, false));
  F->SetTexte(std::string(80, 'W'));
  EXPECT_GT(F->ClientWidth(), 590);
}

TEST(Patience, FicheDeTraitementValeurEtTrace) {
  std::unique_ptr<TFichePatience> F(CreerFichePatience("Import", "Lecture", true, true, true, false));
  struct {
    int Valeur;
    const char* Pourcent;
  } const Cas[] = {{50, "50%"}, {150, "100%"}, {-5, "0%"}};
  for (const auto& C : Cas) {
    F->SetValeur(C.Valeur);
    EXPECT_EQ(F->PanelPourcent->Caption(), C.Pourcent);
  }
  F->Maximum = 0;
  F->SetValeur(30);  // nothing while the maximum is 0
  EXPECT_EQ(F->PanelPourcent->Caption(), "0%");
  F->AjouterTrace("un\n");
  F->AjouterTrace("deux\n");
  EXPECT_EQ(F->Memo1->Text(), "un\ndeux\n");
  F->TraceEnTete = true;
  F->AjouterTrace("zéro\n");
  EXPECT_EQ(F->Memo1->Text(), "zéro\nun\ndeux\n");
}

TEST(Patience, InterrompreEtFermerParLeBouton) {
  FenetreEssai Autre;
  std::unique_ptr<TFichePatience> F(CreerFichePatience("Import", "Lecture", true, true, false, false));
  F->Show();
  EXPECT_FALSE(Autre.W.isEnabled());
  QTest::mouseClick(F->BtnInterrompre, Qt::LeftButton);
  EXPECT_TRUE(F->Interrompu);
  DansLaBoucle([&] { QTest::mouseClick(F->BtnInterrompre, Qt::LeftButton); });
  F->AttendreFermeture();
  EXPECT_TRUE(F->Termine);
  EXPECT_EQ(F->BtnInterrompre->Caption(), "Fermer");
  EXPECT_NE(F->Memo1->Text().find("Fin de traitement"), std::string::npos);
  F->hide();
  EXPECT_TRUE(Autre.W.isEnabled());
}

// ---- One running copy: the second copy is this test program started again.

// Run only as the second copy, by the test below.
TEST(InstanceUniqueEnfant, DISABLED_Verifier) {
  const char* Nom = std::getenv("GRD_ESSAI_INSTANCE");
  ASSERT_NE(Nom, nullptr);
  // The exit code tells the first copy what this one answered.
  std::exit(VerifierInstanceUnique(Nom, "") ? 3 : 4);
}

TEST(InstanceUniqueProgramme, SecondeCopieRepondVrai) {
  const std::string Nom = "gradalis-essai-" + std::to_string(QCoreApplication::applicationPid());
  FenetreEssai Principale;
  Principale.W.showMinimized();
  ASSERT_FALSE(VerifierInstanceUnique(Nom, ""));
  QProcess Seconde;
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  Env.insert("GRD_ESSAI_INSTANCE", QString::fromStdString(Nom));
  Seconde.setProcessEnvironment(Env);
  Seconde.start(QCoreApplication::applicationFilePath(), {"--gtest_also_run_disabled_tests", "--gtest_filter=InstanceUniqueEnfant.DISABLED_Verifier"});
  // The first copy answers the second's call while it waits.
  QDeadlineTimer Fin(30000);
  while (Seconde.state() != QProcess::NotRunning && !Fin.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    Seconde.waitForFinished(20);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(Seconde.exitCode(), 3);
  // Asked to the front: no longer minimised.
  QDeadlineTimer Rappel(5000);
  while (Principale.W.isMinimized() && !Rappel.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(Principale.W.isMinimized());
  LibererInstanceUnique();
  // Freed: the next copy is the running one.
  EXPECT_FALSE(VerifierInstanceUnique(Nom, ""));
  LibererInstanceUnique();
}

}  // namespace
}  // namespace grd::controls::essai
