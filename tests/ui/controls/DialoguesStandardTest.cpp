#include "ui/controls/DialoguesStandard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>

#include <memory>

#include "ui/ihm/Controles.h"

namespace grd::controls {
namespace {

template <class T = QWidget>
T* Enfant(QWidget* F, const char* Nom) {
  return F->findChild<T*>(QString::fromLatin1(Nom));
}

ihm::Fiche* FicheVisible(const char* Nom) {
  QDeadlineTimer Fin(5000);
  while (!Fin.hasExpired()) {
    for (QWidget* W : QApplication::topLevelWidgets())
      if (W->isVisible() && W->objectName() == QLatin1String(Nom)) return dynamic_cast<ihm::Fiche*>(W);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return nullptr;
}

TEST(DialoguesStandard, BoutonsParDefautEtAnnulation) {
  struct {
    TBoutonsStandard Boutons;
    const char* Defaut;
    const char* Annulation;
  } const Cas[] = {
      {mbOui | mbNon, "Yes", "No"},
      {mbOK | mbAnnuler, "OK", "Cancel"},
      {mbOK, "OK", "OK"},
      {mbAbandon | mbRetenter | mbIgnorer, "Retry", nullptr},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Defaut);
    std::unique_ptr<ihm::Fiche> F(CreerFicheMessageStandard("Continuer ?", mtConfirmation, C.Boutons));
    F->Show();
    ASSERT_NE(F->BoutonParDefaut(), nullptr);
    EXPECT_EQ(F->BoutonParDefaut()->objectName().toStdString(), C.Defaut);
    if (C.Annulation)
      EXPECT_EQ(F->BoutonAnnuler()->objectName().toStdString(), C.Annulation);
    else
      EXPECT_EQ(F->BoutonAnnuler(), nullptr);
    EXPECT_EQ(F->Caption(), "Confirmation");
    EXPECT_NE(Enfant(F.get(), "Image"), nullptr);
  }
  // Custom: no icon, the application's title.
  std::unique_ptr<ihm::Fiche> P(CreerFicheMessageStandard("Bonjour", mtPersonnalise, mbOK));
  EXPECT_EQ(Enfant(P.get(), "Image"), nullptr);
  EXPECT_EQ(P->Caption(), QApplication::applicationName().toStdString());
}

TEST(DialoguesStandard, ToucheEntreeEtEchap) {
  struct {
    int Touche;
    int Resultat;
  } const Cas[] = {{Qt::Key_Return, ihm::mrYes}, {Qt::Key_Escape, ihm::mrNo}};
  for (const auto& C : Cas) {
    QTimer::singleShot(0, [&] {
      ihm::Fiche* F = FicheVisible("MessageForm");
      ASSERT_NE(F, nullptr);
      QTest::keyClick(Enfant(F, "Yes"), static_cast<Qt::Key>(C.Touche));
    });
    EXPECT_EQ(MessageStandard("Supprimer ?", mtConfirmation, mbOui | mbNon, 0), C.Resultat);
  }
}

TEST(DialoguesStandard, SaisieChaine) {
  QTimer::singleShot(0, [] {
    ihm::Fiche* F = FicheVisible("SaisieChaine");
    ASSERT_NE(F, nullptr);
    QTest::keyClicks(Enfant(F, "Edit"), "Nouveau");
    QTest::mouseClick(Enfant(F, "OK"), Qt::LeftButton);
  });
  std::string V = "Ancien";
  EXPECT_TRUE(SaisieChaine("Dossier", "Nom :", V));
  EXPECT_EQ(V, "Nouveau");
  // Cancelled: the default stays.
  QTimer::singleShot(0, [] {
    ihm::Fiche* F = FicheVisible("SaisieChaine");
    ASSERT_NE(F, nullptr);
    QTest::keyClicks(Enfant(F, "Edit"), "x");
    QTest::mouseClick(Enfant(F, "Cancel"), Qt::LeftButton);
  });
  std::string R;
  EXPECT_FALSE(SaisieChaineDefaut("Dossier", "Nom :", "Défaut", R));
  EXPECT_EQ(R, "Défaut");
}

}  // namespace
}  // namespace grd::controls
