#include "ui/ihm/Application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <stdexcept>
#include <vector>

#include "platform/BoucleEvenements.h"
#include "ui/ihm/AideIhm.h"
#include "ui/ihm/BoucleQt.h"
#include "ui/ihm/Controles.h"
#include "ui/ihm/Fiche.h"
#include "ui/ihm/Minuterie.h"

namespace grd::ihm {
namespace {

using essai::TempsCpuProcessus;
using essai::TournerJusqua;

// Each test sets the hooks it needs; none leaks into the next.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { TournerJusqua([] { return false; }, 20); }
  void TearDown() override {
    App().SurInactivite = nullptr;
    App().ServicesFileVide = nullptr;
    App().SurException = nullptr;
    App().DefinirBoucleEvenements(nullptr);
  }
  // Runs the toolkit's loop for a real while: only the tests of "never
  // spins" need one.
  static void TournerPendant(int Ms) {
    QEventLoop Boucle;
    QTimer::singleShot(Ms, &Boucle, [&] { Boucle.quit(); });
    Boucle.exec();
  }
};

TEST_F(ApplicationTest, InactiviteUneFoisParRafaleSansTournerAVide) {
  int Inactivites = 0;
  App().SurInactivite = [&](QObject*, bool& Done) {
    ++Inactivites;
    Done = true;
  };
  // A burst of ten posted calls, then a quiet second.
  int Appels = 0;
  for (int I = 0; I < 10; ++I) Poster([&] { ++Appels; });
  const double CpuAvant = TempsCpuProcessus();
  TournerPendant(1000);
  const double Cpu = TempsCpuProcessus() - CpuAvant;
  EXPECT_EQ(Appels, 10);
  EXPECT_GE(Inactivites, 1);
  EXPECT_LE(Inactivites, 2);  // the burst, and the loop's own start
  // A pump that spins keeps a core busy (about 1 s here).
  EXPECT_LT(Cpu, 0.25);
}

TEST_F(ApplicationTest, DoneFauxRedemandeAussitot) {
  int Inactivites = 0;
  App().SurInactivite = [&](QObject*, bool& Done) { Done = ++Inactivites >= 5; };
  Poster([] {});
  ASSERT_TRUE(TournerJusqua([&] { return Inactivites >= 5; }));
  TournerJusqua([] { return false; }, 50);
  EXPECT_EQ(Inactivites, 5);
}

TEST_F(ApplicationTest, InactiviteEtServicesDansUneFicheModale) {
  std::vector<int> ProfondeursServices, ProfondeursInactivite;
  App().ServicesFileVide = [&] { ProfondeursServices.push_back(App().Profondeur()); };
  int Resultat = -1;
  double Cpu = 0;
  std::vector<int> InactivitesModales;
  App().SurInactivite = [&](QObject*, bool& Done) {
    ProfondeursInactivite.push_back(App().Profondeur());
    Done = true;
  };
  Poster([&] {
    Fiche F;
    F.resize(200, 100);
    // A quiet second inside the modal loop, then the form closes itself.
    QTimer::singleShot(1000, &F, [&] {
      InactivitesModales.push_back(static_cast<int>(ProfondeursInactivite.size()));
      F.SetModalResult(mrOk);
    });
    const double Avant = TempsCpuProcessus();
    Resultat = F.ShowModal();
    Cpu = TempsCpuProcessus() - Avant;
  });
  ASSERT_TRUE(TournerJusqua([&] { return Resultat != -1; }));
  TournerJusqua([] { return false; }, 20);
  EXPECT_EQ(Resultat, mrOk);
  EXPECT_LT(Cpu, 0.25);
  // The modal loop idled, at depth 1, a few times (showing the form is a
  // burst of its own), not thousands.
  int DansLaFiche = 0;
  for (int P : ProfondeursInactivite) DansLaFiche += P == 1;
  EXPECT_GE(DansLaFiche, 1);
  EXPECT_LE(DansLaFiche, 10);
  // The queue-empty services never ran inside it.
  ASSERT_FALSE(ProfondeursServices.empty());
  for (int P : ProfondeursServices) EXPECT_EQ(P, 0);
}

TEST_F(ApplicationTest, FicheModaleOuverteDepuisLInactivite) {
  // The idle event opens a modal form; inside, the idle event presses its
  // default button; the form answers Ok and the outer idle goes on.
  bool Ouverte = false;
  int Resultat = -1;
  std::vector<int> Profondeurs;
  Fiche* Courante = nullptr;
  App().SurInactivite = [&](QObject*, bool& Done) {
    Profondeurs.push_back(App().Profondeur());
    if (!Ouverte) {
      Ouverte = true;
      Fiche F;
      F.SetName("FicheQuestion");
      auto* Ok = new Button(&F);
      Ok->SetName("BtnOk");
      Ok->SetCaption("OK");
      Ok->Default = true;
      Ok->ModalResult = mrOk;
      Ok->SetBounds(10, 10, 75, 25);
      Courante = &F;
      Resultat = F.ShowModal();
      Courante = nullptr;
    } else if (Courante && App().Profondeur() == 1) {
      Trouver<Button>(Courante, "BtnOk")->click();
    }
    Done = true;
  };
  Poster([] {});
  ASSERT_TRUE(TournerJusqua([&] { return Resultat != -1; }));
  EXPECT_EQ(Resultat, mrOk);
  EXPECT_FALSE(App().FicheModaleVisible());
  const std::size_t Avant = Profondeurs.size();
  Poster([] {});
  ASSERT_TRUE(TournerJusqua([&] { return Profondeurs.size() > Avant; }));
  EXPECT_EQ(Profondeurs.back(), 0);
}

TEST_F(ApplicationTest, ServicesPasDansUneAttenteImbriqueeDeLaBoucle) {
  // A synchronous wait of the event loop (a network order waiting for its
  // reply) is a nested loop too.
  auto Boucle = CreerBoucleQt();
  App().DefinirBoucleEvenements(Boucle.get());
  std::vector<int> ProfondeursServices;
  int InactivitesImbriquees = 0;
  App().ServicesFileVide = [&] { ProfondeursServices.push_back(App().Profondeur()); };
  App().SurInactivite = [&](QObject*, bool& Done) {
    if (Boucle->Profondeur() > 0) ++InactivitesImbriquees;
    Done = true;
  };
  bool Fini = false, Repondu = false;
  Boucle->Poster([&] {
    // The reply comes from a posted event of the toolkit, after a burst.
    Poster([] {});
    Poster([&] { Repondu = true; });
    EXPECT_TRUE(Boucle->AttendreQue([&] { return Repondu; }));
    Fini = true;
  });
  ASSERT_TRUE(TournerJusqua([&] { return Fini; }));
  EXPECT_GE(InactivitesImbriquees, 1);  // the pump did run inside the wait
  for (int P : ProfondeursServices) EXPECT_EQ(P, 0);
}

TEST_F(ApplicationTest, ExceptionDUnGestionnaireRouteeEtLaBouclePoursuit) {
  std::vector<std::string> Erreurs;
  std::vector<QObject*> Emetteurs;
  App().SurException = [&](QObject* Sender, std::exception_ptr E) {
    Emetteurs.push_back(Sender);
    try {
      std::rethrow_exception(E);
    } catch (const std::exception& X) {
      Erreurs.push_back(X.what());
    }
  };
  Fiche F;
  auto* B = new Button(&F);
  B->SetName("BtnBoum");
  B->OnClick = [](QObject*) { throw std::runtime_error("clic"); };
  auto* E = new Edit(&F);
  E->OnKeyPress = [](QObject*, char16_t&) { throw std::runtime_error("touche"); };
  F.Show();
  // From a button, a key handler, a posted call, a timer and the idle event.
  B->click();
  QKeyEvent Touche(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QCoreApplication::sendEvent(E, &Touche);
  Poster([] { throw std::runtime_error("poste"); });
  bool Ensuite = false;
  Poster([&] { Ensuite = true; });
  auto Boucle = CreerBoucleQt();
  DefinirBoucleEvenements(Boucle.get());
  Minuterie M2;
  M2.SetInterval(1);
  M2.OnTimer = [&](QObject*) {
    M2.SetEnabled(false);
    throw std::runtime_error("minuterie");
  };
  bool InactiviteLevee = false;
  App().SurInactivite = [&](QObject*, bool&) {
    if (!InactiviteLevee) {
      InactiviteLevee = true;
      throw std::runtime_error("inactivite");
    }
  };
  ASSERT_TRUE(TournerJusqua([&] { return Ensuite && InactiviteLevee && Erreurs.size() >= 5; }));
  DefinirBoucleEvenements(nullptr);
  EXPECT_EQ(Erreurs[0], "clic");
  EXPECT_EQ(Emetteurs[0], B);
  EXPECT_EQ(Erreurs[1], "touche");
  EXPECT_NE(std::find(Erreurs.begin(), Erreurs.end(), "poste"), Erreurs.end());
  EXPECT_NE(std::find(Erreurs.begin(), Erreurs.end(), "minuterie"), Erreurs.end());
  EXPECT_NE(std::find(Erreurs.begin(), Erreurs.end(), "inactivite"), Erreurs.end());
  // The edit still works after its handler threw.
  E->OnKeyPress = nullptr;
  QCoreApplication::sendEvent(E, &Touche);
  EXPECT_EQ(E->Text(), "a");
}

TEST_F(ApplicationTest, GestionnaireRemplaceEtRemisEnPlace) {
  // An entry loop puts its own handler in and the previous one back.
  std::string Vu;
  App().SurException = [&](QObject*, std::exception_ptr) { Vu += "ancien;"; };
  auto Ancien = App().SurException;
  App().SurException = [&](QObject*, std::exception_ptr) { Vu += "saisie;"; };
  Proteger(nullptr, [] { throw std::runtime_error("x"); });
  App().SurException = Ancien;
  Proteger(nullptr, [] { throw 42; });
  EXPECT_EQ(Vu, "saisie;ancien;");
}

TEST_F(ApplicationTest, PasDeFinQuandLaDerniereFenetreSeFerme) {
  EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
  {
    Fiche F;
    F.Show();
    F.Close();
  }
  bool Suite = false;
  Poster([&] { Suite = true; });
  EXPECT_TRUE(TournerJusqua([&] { return Suite; }));
}

TEST_F(ApplicationTest, TraiterMessagesNeDeclenchePasLInactivite) {
  int Inactivites = 0;
  App().SurInactivite = [&](QObject*, bool& Done) {
    ++Inactivites;
    Done = true;
  };
  TournerJusqua([] { return false; }, 20);
  Inactivites = 0;
  bool Appel = false;
  Poster([&] {
    // A long task keeps the screen alive; the idle work waits for its end.
    bool Interne = false;
    Poster([&] { Interne = true; });
    while (!Interne) App().TraiterMessages();
    EXPECT_EQ(Inactivites, 0);
    Appel = true;
  });
  ASSERT_TRUE(TournerJusqua([&] { return Appel && Inactivites > 0; }));
}

TEST_F(ApplicationTest, TerminerArreteLaBoucleEtLesFichesModales) {
  int Resultat = -1;
  Poster([&] {
    Fiche F;
    Poster([] { App().Terminer(); });
    Resultat = F.ShowModal();
  });
  EXPECT_EQ(App().Executer(), 0);
  EXPECT_EQ(Resultat, mrCancel);
  EXPECT_TRUE(App().Termine());
  // The other tests need a running application again.
  Poster([] { QCoreApplication::exit(0); });
  App().Executer();
  EXPECT_FALSE(App().Termine());
}

TEST_F(ApplicationTest, TableDesCurseurs) {
  EXPECT_EQ(App().Curseur(crHourGlass).shape(), Qt::WaitCursor);
  EXPECT_EQ(App().Curseur(crHandPoint).shape(), Qt::PointingHandCursor);
  EXPECT_EQ(App().Curseur(12345).shape(), Qt::ArrowCursor);
  App().DefinirCurseur(5, QCursor(Qt::CrossCursor));
  EXPECT_EQ(App().Curseur(5).shape(), Qt::CrossCursor);
  App().DefinirCurseurEcran(crHourGlass);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  App().DefinirCurseurEcran(crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace grd::ihm
