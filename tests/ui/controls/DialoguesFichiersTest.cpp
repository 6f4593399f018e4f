#include "ui/controls/DialoguesFichiers.h"
#include "ui/controls/ChampsSaisie.h"
#include "ui/controls/Saisies.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
  // The chosen folder becomes the process's current one: the test gives
  // back its own before the temporary folder goes (a child process started
  // later from a removed folder would not start).
  struct TDossierCourant {
    QString Avant = QDir::currentPath();
    ~TDossierCourant() { QDir::setCurrent(Avant); }
  } Garde;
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
  EXPECT_EQ(QDir::currentPath(), QDir(Racine.path()).absolutePath());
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

namespace grd::controls {
namespace {

QWidget* FenetreNommee(const char* Nom) {
  QDeadlineTimer Fin(5000);
  while (!Fin.hasExpired()) {
    for (QWidget* W : QApplication::topLevelWidgets())
      if (W->isVisible() && W->objectName() == QLatin1String(Nom)) return W;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return nullptr;
}

TEST(DialoguesFichiers, NomDuZip) {
  struct {
    const char* Base;
    const char* Zip;
  } const Cas[] = {
      {"/x/Ecole.grd", "/x/Ecole(grd).zip"},
      {"/x/base.sauvegarde", "/x/base(sauvegarde).zip"},  // any extension
      {"/x.y/base", "/x.y/base.zip"},
  };
  for (const auto& C : Cas) EXPECT_EQ(NomZipDeBase(C.Base), C.Zip);
}

TEST(DialoguesFichiers, CompactageParcourir) {
  QTemporaryDir Racine;
  const QString Base = Racine.filePath("Ecole.grd");
  QFile F(Base);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.close();
  TParametreZipSaveDialog D;
  D.InitialDir = Racine.path().toStdString();
  std::string NomAffiche;
  QTimer::singleShot(0, [&] {
    auto* Principal = qobject_cast<QFileDialog*>(FenetreNommee("ConteneursOpenDialog"));
    ASSERT_NE(Principal, nullptr);
    // The base as the browse dialog gives it.
    D.AppliquerBase(Base.toStdString());
    NomAffiche = static_cast<QLineEdit*>(NomFichierDialogue(Principal))->text().toStdString();
    QTest::mouseClick(BoutonRejeterDialogue(Principal), Qt::LeftButton);
  });
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(NomAffiche, "Ecole(grd).zip");
  EXPECT_EQ(D.Base, Base.toStdString());
  EXPECT_EQ(D.PanelBase->Caption(), " " + Base.toStdString());
}

// The same through the user's hands: a click on "Parcourir", the base typed
// into the second dialog and accepted there.
TEST(DialoguesFichiers, CompactageParcourirALaSouris) {
  QTemporaryDir Racine;
  const QString Base = Racine.filePath("Ecole.grd");
  QFile F(Base);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.close();
  TParametreZipSaveDialog D;
  D.InitialDir = Racine.path().toStdString();
  std::string NomAffiche;
  bool SecondVu = false;
  QTimer::singleShot(0, [&] {
    auto* Principal = qobject_cast<QFileDialog*>(FenetreNommee("ConteneursOpenDialog"));
    ASSERT_NE(Principal, nullptr);
    QTimer::singleShot(0, [&] {
      auto* Second = qobject_cast<QFileDialog*>(FenetreNommee("ParcourirOpenDialog"));
      ASSERT_NE(Second, nullptr);
      SecondVu = true;
      auto* Nom = static_cast<QLineEdit*>(NomFichierDialogue(Second));
      Nom->setFocus();
      QTest::keyClicks(Nom, "Ecole.grd");
      QCoreApplication::processEvents();
      QTest::mouseClick(BoutonAccepterDialogue(Second), Qt::LeftButton);
    });
    QTest::mouseClick(D.BoutonParcourir, Qt::LeftButton);
    NomAffiche = static_cast<QLineEdit*>(NomFichierDialogue(Principal))->text().toStdString();
    QTest::mouseClick(BoutonRejeterDialogue(Principal), Qt::LeftButton);
  });
  EXPECT_FALSE(D.Execute());
  EXPECT_TRUE(SecondVu);
  EXPECT_EQ(NomAffiche, "Ecole(grd).zip");
  EXPECT_EQ(QFileInfo(QString::fromStdString(D.Base)).canonicalFilePath(), QFileInfo(Base).canonicalFilePath());
}

TEST(DialoguesFichiers, NumeroDeDepartDesCarnets) {
  TChoixRepCarnelisDialog D;
  D.ConteneurMilieu()->resize(460, 300);
  D.Dialogue()->show();
  QTest::mouseClick(D.RadioRenumerotation, Qt::LeftButton);
  ASSERT_TRUE(D.PanelNumeroDepart->isEnabled());
  struct {
    const char* Tape;
    const char* Attendu;
    bool Message;
  } const Cas[] = {{"15", " 15", false}, {"0", " 15", true}, {"-3", " 15", true}, {"abc", " 15", true}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Tape);
    bool Message = false;
    QTimer::singleShot(0, [&] {
      QWidget* Champ = ChampsSaisieSimple;
      ASSERT_NE(Champ, nullptr);
      QTest::keyClick(Champ, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(Champ, C.Tape);
      if (C.Message)
        QTimer::singleShot(0, [&] {
          QWidget* M = FenetreNommee("MessageForm");
          Message = M != nullptr;
          if (M) QTest::keyClick(M->findChild<QPushButton*>("OK"), Qt::Key_Return);
        });
      QTest::keyClick(Champ, Qt::Key_Return);
    });
    QTest::mouseClick(D.PanelNumeroDepart, Qt::LeftButton);
    EXPECT_EQ(D.PanelNumeroDepart->Caption(), C.Attendu);
    EXPECT_EQ(Message, C.Message);
  }
  D.Dialogue()->hide();
}

}  // namespace
}  // namespace grd::controls
