// On a real X server (run under xvfb-run by its own ctest entry): the e-mail
// settings dialog, a mark typed over a list and a wait window captured from
// inside its routine, each saved as a screenshot to be looked at. Offscreen,
// the e-mail dialog is compared with its approved picture.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <string>

#include "DossierSource.h"
#include "PortsControlesFactices.h"
#include "screens/letters/FicheParametresInternet.h"
#include "ui/controls/AideListe.h"
#include "ui/controls/AideSaisie.h"
#include "ui/controls/ListeGrille.h"
#include "ui/controls/Patience.h"
#include "ui/controls/SaisiesGrd.h"
#include "ui/ihm/Images.h"

namespace grd {
namespace {

bool Attendre(const std::function<bool()>& Condition, int Ms) {
  QDeadlineTimer Fin(Ms);
  while (!Condition() && !Fin.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return Condition();
}

void Capturer(const std::string& Dossier, const char* Nom) {
  const QPixmap Ecran = QGuiApplication::primaryScreen()->grabWindow(0);
  ASSERT_FALSE(Ecran.isNull());
  ASSERT_TRUE(Ecran.save(QString::fromStdString(Dossier + "/" + Nom + ".png")));
}

TypeParametresInternet ParametresExemple() {
  TypeParametresInternet P = ParametresInternetParDefaut();
  P.NomServeur = "smtp.college-jean-moulin.fr";
  P.NomExpediteur = "Collège Jean Moulin";
  P.AdresseExpediteur = "secretariat@college-jean-moulin.fr";
  P.AvecAuthentification = true;
  P.Identifiant = "secretariat";
  return P;
}

TEST(ImagesLettres, DialogueDesParametresDeMessagerie) {
  InitialiserModuleEcransLettres();
  TFicheParametresInternet F;
  F.Afficher(ParametresExemple());
  F.Show();
  EXPECT_TRUE(controls::essai::ImageListeConforme(F.grab().toImage(), "parametres_messagerie"));
  F.hide();
  FinaliserModuleEcransLettres();
}

TEST(EcranReel, LettresNoteEtAttenteSurLeServeurX) {
  const char* Dossier = std::getenv("GRD_ECRAN_REEL_DOSSIER");
  if (!Dossier || QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "seulement sous xvfb-run";
  ihm::DefinirDossierImages(aide_tests::DossierSource() + "/resources/images");
  InitialiserModuleEcransLettres();
  // The e-mail dialog.
  {
    TFicheParametresInternet F;
    F.Afficher(ParametresExemple());
    F.Show();
    ASSERT_TRUE(Attendre([&] { return F.isVisible() && F.isActiveWindow(); }, 10000));
    Attendre([] { return false; }, 300);
    Capturer(Dossier, "parametres_messagerie");
  }
  // A mark typed over a list cell.
  {
    controls::essai::TEtatPortsFactices Etat;
    controls::TGardePortsControles Ports{controls::essai::PortsControlesFactices(Etat)};
    QWidget Fenetre;
    Fenetre.setGeometry(100, 100, 500, 200);
    controls::essai::ListeEnregistree L;
    L.setParent(&Fenetre);
    L.SetColCount(4);
    L.SetRowCount(6);
    L.SetFixedRows(1);
    L.EcrireTextes = true;
    L.Nue(480, 180);
    Fenetre.show();
    Fenetre.activateWindow();
    // Without a window manager, a second window is not always made active.
    ASSERT_TRUE(Attendre([&] { return Fenetre.windowHandle() && Fenetre.windowHandle()->isExposed(); }, 10000));
    QTimer::singleShot(0, [&] {
      ASSERT_NE(controls::ChampsSaisieNote, nullptr);
      // Keys typed before the field holds the focus (a loaded X server
      // activates the window late) would not replace its text.
      Fenetre.activateWindow();
      EXPECT_TRUE(Attendre([] { return controls::ChampsSaisieNote && controls::ChampsSaisieNote->hasFocus(); }, 5000));
      controls::essai::Taper(controls::ChampsSaisieNote, "15,5");
      EXPECT_TRUE(controls::ChampsSaisieNote->isVisible());
      EXPECT_EQ(controls::ChampsSaisieNote->Text(), "15,50");
      Attendre([] { return false; }, 300);
      Capturer(Dossier, "saisie_note");
      controls::essai::Taper(controls::ChampsSaisieNote, "\x1b");
    });
    controls::TypeToucheDeValidation V = controls::tvAucune;
    controls::TypeNoteControle N = 12 * 256;
    controls::SaisieNote(L.ZoneClient(), L.RectangleCellule(3, 2), true, 0, 0, 20 * 256, nullptr, V, N);
    controls::FinaliserModuleSaisiesGrd();
  }
  // The wait window, drawn before the work starts.
  bool Vue = false;
  controls::Patienter("Calcul des moyennes du trimestre", [&] {
    Attendre([] { return false; }, 300);
    Capturer(Dossier, "patienter");
    Vue = true;
  });
  EXPECT_TRUE(Vue);
  FinaliserModuleEcransLettres();
  ihm::DefinirDossierImages("");
}

}  // namespace
}  // namespace grd
