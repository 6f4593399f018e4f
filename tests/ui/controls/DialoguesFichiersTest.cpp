#include "ui/controls/DialoguesFichiers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace grd::controls {
namespace {

// Runs Action on the file dialog once it is shown (from inside its loop).
void QuandDialogue(std::function<void(QFileDialog*)> Action) {
  QTimer::singleShot(0, [Action] {
    QDeadlineTimer Fin(5000);
    while (!Fin.hasExpired()) {
      for (QWidget* W : QApplication::topLevelWidgets())
        if (auto* D = qobject_cast<QFileDialog*>(W); D && D->isVisible()) {
          Action(D);
          return;
        }
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ADD_FAILURE() << "no dialog shown";
  });
}

TEST(DialoguesFichiers, ChoixDeRepertoire) {
  QTemporaryDir Racine;
  QDir(Racine.path()).mkdir("Classes");
  TChoixRepertoireDialog C;
  C.SetFileName("x.txt");
  EXPECT_EQ(C.FileName(), "NE PAS TOUCHER");
  EXPECT_EQ(C.Filter(), "NE PAS TOUCHER");
  C.InitialDir = Racine.path().toStdString();
  C.LabelToButtonAction = "Choisir";
  bool ActifAbsent = true, ActifVide = false;
  std::string Libelle;
  QuandDialogue([&](QFileDialog* D) {
    QPushButton* B = BoutonAccepterDialogue(D);
    ASSERT_NE(B, nullptr);
    Libelle = B->text().toStdString();
    auto* Nom = static_cast<QLineEdit*>(NomFichierDialogue(D));
    // A folder that does not exist: the action is refused.
    QTest::keyClicks(Nom, "Absent");
    QCoreApplication::processEvents();
    ActifAbsent = B->isEnabled();
    Nom->clear();
    QCoreApplication::processEvents();
    ActifVide = B->isEnabled();
    QTest::mouseClick(B, Qt::LeftButton);
  });
  ASSERT_TRUE(C.Execute());
  EXPECT_EQ(Libelle, "Choisir");
  EXPECT_FALSE(ActifAbsent);
  EXPECT_TRUE(ActifVide);
  // Nothing selected: the folder shown.
  EXPECT_EQ(C.FullPath, QDir(Racine.path()).absolutePath().toStdString() + "/");
}

TEST(DialoguesFichiers, CasesDeParametres) {
  TCheckBoxOpenDialog D;
  D.SetNombreDeParametre(12);
  EXPECT_EQ(D.NombreDeParametre(), 10u);
  int Visibles = -1, Hauteur = 0;
  bool MilieuSousLaListe = false;
  QuandDialogue([&](QFileDialog* F) {
    Visibles = 0;
    for (ihm::CheckBox* B : D.Parametres) Visibles += B->isVisible();
    Hauteur = D.ConteneurMilieu()->height();
    QWidget* Liste = ListeFichiersDialogue(F);
    MilieuSousLaListe = Liste && D.ConteneurMilieu()->mapTo(F, QPoint(0, 0)).y() >
                                     Liste->mapTo(F, QPoint(0, 0)).y();
    QTest::mouseClick(BoutonRejeterDialogue(F), Qt::LeftButton);
  });
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(Visibles, 10);
  EXPECT_EQ(Hauteur, 230);
  EXPECT_TRUE(MilieuSousLaListe);
  EXPECT_FALSE(D.ConteneurHaut()->isVisible());
}

TEST(DialoguesFichiers, EnveloppeAnnuleeLaisseLaVariable) {
  QTemporaryDir Racine;
  std::string Nom = "inchangé.txt";
  QuandDialogue([](QFileDialog* D) { QTest::mouseClick(BoutonRejeterDialogue(D), Qt::LeftButton); });
  EXPECT_FALSE(TKVDialogueFichiers::OuvrirFichier(Nom, "Texte (*.txt)|*.txt", nullptr, "Importer", "Import",
                                                  Racine.path().toStdString(), "txt"));
  EXPECT_EQ(Nom, "inchangé.txt");
  std::string Dossier = "/ailleurs";
  QuandDialogue([](QFileDialog* D) { QTest::keyClick(D, Qt::Key_Escape); });
  EXPECT_FALSE(TKVDialogueFichiers::ChoisirRepertoire(Dossier, "Dossier", nullptr, "Choisir"));
  EXPECT_EQ(Dossier, "/ailleurs");
}

TEST(DialoguesFichiers, Filtres) {
  EXPECT_EQ(FiltresDialogue("Bases (*.grd)|*.grd|Tous|*.*;*.zip"),
            (QStringList{"Bases (*.grd)", "Tous (*.* *.zip)"}));
}

}  // namespace
}  // namespace grd::controls
