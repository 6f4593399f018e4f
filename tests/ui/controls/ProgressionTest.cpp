#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include <vector>

#include "AideSaisie.h"
#include "HorlogeFactice.h"
#include "platform/DateHeure.h"
#include "ui/controls/FenetreProgression.h"
#include "ui/controls/JaugeInfinie.h"
#include "ui/ihm/BoucleQt.h"

namespace grd::controls::essai {
namespace {

TKVMerePatience* Fenetre(const IPtr<IProgression>& P) { return dynamic_cast<TKVMerePatience*>(P.get()); }

TEST(Progression, DecroissantEtMinimum) {
  IPtr<IProgression> P = TPatienceGradalis::CreerAvecOptions(OptionPatience(KVPODecroissant));
  P->SetValeurMax(10);
  EXPECT_EQ(Fenetre(P)->Valeur(), 10u);
  std::vector<Cardinal> Valeurs;
  for (int I = 0; I < 4; ++I) {
    P->Avancer(3);
    Valeurs.push_back(Fenetre(P)->Valeur());
  }
  EXPECT_EQ(Valeurs, (std::vector<Cardinal>{7, 4, 1, 0}));
  // Counting up: a new minimum puts the value there; steps stop at the maximum.
  IPtr<IProgression> Q = TPatienceGradalis::CreerAvecOptions(0);
  Q->SetValeurMin(5);
  EXPECT_EQ(Fenetre(Q)->Valeur(), 5u);
  Q->Avancer(500);
  EXPECT_EQ(Fenetre(Q)->Valeur(), 100u);
  Q->SetValeur(250);  // stored as given
  EXPECT_EQ(Fenetre(Q)->Valeur(), 250u);
}

TEST(Progression, ActualisationAuPlusDeuxFoisParSeconde) {
  THorlogeFactice Horloge;
  Horloge.SautAutomatique = false;
  DefinirHorloge(&Horloge);
  {
    IPtr<IProgression> P =
        TPatienceGradalis::CreerAvecOptions(OptionPatience(KVPOActualisationSurTimer));
    P->SetValeurMax(100000);
    const int Avant = Fenetre(P)->Actualisations();
    // A fast loop: 3000 steps over 1.5 s of the clock.
    for (int I = 0; I < 3000; ++I) {
      P->Avancer(1);
      if (I % 2) Horloge.Avancer(1);
    }
    EXPECT_LE(Fenetre(P)->Actualisations() - Avant, 3);
    EXPECT_GE(Fenetre(P)->Actualisations() - Avant, 2);
  }
  DefinirHorloge(nullptr);
}

TEST(Progression, JaugeOuBarreEtInterruption) {
  IPtr<IProgression> P = TPatienceGradalis::Creer();
  TKVMerePatience* F = Fenetre(P);
  EXPECT_EQ(F->Caption(), "Traitement en cours ...");
  EXPECT_FALSE(F->JaugeInfinie->isHidden());
  EXPECT_TRUE(F->BarreProgression->isHidden());
  EXPECT_TRUE(F->BoutonInterruption->isHidden());
  EXPECT_EQ(F->ClientWidth(), 400);
  EXPECT_EQ(F->ClientHeight(), 80);

  IPtr<IProgression> Q = TPatienceGradalis::CreerAvecTexte(OptionPatience(KVPOAvecInterruption), "Import");
  TKVMerePatience* G = Fenetre(Q);
  Q->Afficher();
  EXPECT_TRUE(G->JaugeInfinie->isHidden());
  EXPECT_FALSE(G->BarreProgression->isHidden());
  ASSERT_TRUE(G->BoutonInterruption->isVisible());
  EXPECT_EQ(G->BoutonInterruption->text().toStdString(), "&Interrompre");
  // Right of "Veuillez patienter.".
  EXPECT_GE(G->BoutonInterruption->x(), G->LibelleAttente->x() + G->LibelleAttente->width());
  EXPECT_FALSE(Q->EstInterrompu());
  QTest::mouseClick(G->BoutonInterruption, Qt::LeftButton);
  EXPECT_TRUE(Q->EstInterrompu());
}

TEST(Progression, TitreLongRenvoyeALaLigne) {
  IPtr<IProgression> P = TPatienceGradalis::CreerAvecTexte(0, "Import");
  P->ChangerTitre(
      "Importation des élèves, des classes, des groupes et des services depuis le fichier de la base "
      "élèves de l'établissement, puis des professeurs, de leurs services, des matières, des salles, des "
      "cours et des absences de l'année en cours");
  EXPECT_GT(Fenetre(P)->ClientHeight(), 80);
  EXPECT_EQ(Fenetre(P)->Titre->width(), 316);
}

TEST(Progression, LaFenetreDisparaitAvecSaDerniereReference) {
  FenetreEssai Autre;
  QPointer<QWidget> Vue;
  {
    IPtr<IProgression> P = TPatienceGradalis::Creer();
    Vue = Fenetre(P);
    IPtr<IProgression> Copie = P;
    P->Afficher();
    EXPECT_FALSE(Autre.W.isEnabled());
    P = nullptr;
    EXPECT_FALSE(Vue.isNull());
  }
  EXPECT_TRUE(Vue.isNull());
  EXPECT_TRUE(Autre.W.isEnabled());
}

TEST(Progression, EchapCacheSansInterrompre) {
  IPtr<IProgression> P = TPatienceGradalis::CreerAvecOptions(OptionPatience(KVPOAvecInterruption));
  P->Afficher();
  QTest::keyClick(Fenetre(P)->BoutonInterruption, Qt::Key_Escape);
  EXPECT_FALSE(Fenetre(P)->isVisible());
  EXPECT_FALSE(P->EstInterrompu());
}

// ---- The endless gauge

TEST(JaugeInfinie, BandeDImagesEtPas) {
  TKVGaugeInfinie J;
  QImage Image(10, 12, QImage::Format_RGB32);
  Image.fill(Qt::red);
  J.SetImage(Image);
  EXPECT_EQ(J.height(), 16);
  ASSERT_EQ(J.Bande().width(), 3 * 12 - 2);
  // Three pictures, 2 pixels apart (the gap is the key colour).
  EXPECT_EQ(J.Bande().pixel(9, 0), qRgb(255, 0, 0));
  EXPECT_EQ(J.Bande().pixel(10, 0), qRgb(255, 0, 255));
  EXPECT_EQ(J.Bande().pixel(12, 0), qRgb(255, 0, 0));
  J.SetNbImage(4);
  EXPECT_EQ(J.Bande().width(), 4 * 12 - 2);

  // A 100-pixel gauge moves 1 pixel a step and starts again at 98.
  TKVGaugeInfinie G;
  G.resize(100, 17);
  G.Demarrer();
  const int Depart = 2 - 3 * (13 + 2);
  EXPECT_EQ(G.Decalage(), Depart);
  G.Etape();
  EXPECT_EQ(G.Decalage(), Depart + 1);
  while (G.Decalage() < 97) G.Etape();
  G.Etape();  // reaches 98
  EXPECT_EQ(G.Decalage(), Depart);
}

TEST(JaugeInfinie, AvanceSurLaMinuterie) {
  THorlogeFactice Horloge;
  Horloge.SautAutomatique = false;
  DefinirHorloge(&Horloge);
  auto Boucle = ihm::CreerBoucleQt();
  TBoucleEvenements* Avant = &BoucleEvenements();
  DefinirBoucleEvenements(Boucle.get());
  {
    FenetreEssai F;
    auto* G = new TKVGaugeInfinie(&F.W);
    G->resize(100, 17);
    G->show();  // StartAuto: shown, it starts
    ASSERT_TRUE(G->Demarree());
    const int Depart = G->Decalage();
    Horloge.Avancer(9);
    Boucle->ExecuterUneFois(false);
    EXPECT_EQ(G->Decalage(), Depart);
    // One pixel every 10 ms of the clock.
    for (int I = 0; I < 5; ++I) {
      Horloge.Avancer(10);
      Boucle->ExecuterUneFois(false);
    }
    EXPECT_EQ(G->Decalage(), Depart + 5);
  }
  DefinirBoucleEvenements(Avant);
  Boucle.reset();
  DefinirHorloge(nullptr);
}

TEST(JaugeInfinie, RecolorationLaisseGrisBlancNoirMagenta) {
  QImage Image(6, 1, QImage::Format_RGB32);
  const QRgb Pixels[] = {qRgb(0, 0, 200), qRgb(0, 0, 200), qRgb(128, 128, 128), qRgb(255, 255, 255),
                         qRgb(0, 0, 0), qRgb(255, 0, 255)};
  for (int X = 0; X < 6; ++X) Image.setPixel(X, 0, Pixels[X]);
  TKVGaugeInfinie J;
  J.SetImage(Image);
  J.SetCouleur(0x00C800);  // green
  J.SetChangeCouleurPicture(true);
  EXPECT_EQ(J.Image().pixel(0, 0), qRgb(0, 200, 0));
  for (int X = 2; X < 6; ++X) EXPECT_EQ(J.Image().pixel(X, 0), Pixels[X]) << X;
  // Already of the gauge's colour: nothing changes.
  const QImage Avant = J.Image();
  J.SetCouleur(0x00C800);
  J.SetChangeCouleurPicture(false);
  J.SetChangeCouleurPicture(true);
  EXPECT_EQ(J.Image(), Avant);
}

TEST(JaugeInfinie, CourbeParMorceaux) {
  TDroitesParMorceaux C;
  double Y = 0;
  EXPECT_FALSE(C.Evaluer(Y, 1));  // no segment yet
  C.AjouterPoint(0, 0);
  C.AjouterPoint(100, 100);
  C.AjouterPoint(80, 50);
  C.AjouterPoint(10, 50);  // same X: dropped
  EXPECT_EQ(C.NombrePoints(), 3);
  struct {
    double X, Y;
  } const Cas[] = {{25, 40}, {50, 80}, {75, 90}, {150, 120}, {-10, -16}};
  for (const auto& K : Cas) {
    ASSERT_TRUE(C.Evaluer(Y, K.X));
    EXPECT_DOUBLE_EQ(Y, K.Y) << K.X;
  }
}

}  // namespace
}  // namespace grd::controls::essai
