// The student list in the program: the demonstration school opened from
// the command line shows RESSOURCES with its students; then the list driven
// by mouse and keys on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include <filesystem>
#include <string>

#include "AideApplication.h"
#include "Demonstration.h"
#include "app/EcranPrincipal.h"
#include "app/FicheMenus.h"
#include "app/SectionsProgramme.h"
#include "app/ZoneAffichage.h"
#include "client/BaseProgrammeClient.h"
#include "engine/AccesXi.h"
#include "engine/NetBase.h"
#include "engine/RegistreBases.h"
#include "screens/people/FicheListeEleves.h"
#include "tables/people/Eleve.h"
#include "ui/controls/ListeTriable.h"
#include "ui/framework/BullesCellules.h"
#include "ui/framework/InfosColonne.h"
#include "ui/framework/Sections.h"
#include "ui/ihm/Controles.h"
#include "values/Traduction.h"

namespace grd {
namespace {

using namespace aide_application;

// A demonstration school of that many students, made once per size.
std::string BaseDemonstration(Integer Eleves) {
  const char* Dossier = std::getenv("XDG_CONFIG_HOME");
  const std::string Nom =
      std::string(Dossier ? Dossier : "/tmp") + "/ecole-" + std::to_string(Eleves) + ".grd";
  if (std::filesystem::exists(Nom)) return Nom;
  InitialiserModulesDemonstration();
  TSingletonListeNetBases::Liste().SetInstanciateur(grd::Creer<TInstanciateurNetBaseClient>());
  TOptionsDemonstration Options;
  Options.Eleves = Eleves;
  Options.Classes = Eleves >= 1000 ? 90 : 6;
  CreerBaseDemonstration(Nom, Options, nullptr);
  return Nom;
}

class ListeElevesProgramme : public ::testing::Test {
 protected:
  void Ouvrir(Integer Eleves) {
    Demarrer();
    const std::string Nom = BaseDemonstration(Eleves);
    Application({"gradalis", Nom});
    ApplicationCourante().Initialiser();
    ASSERT_NE(EcranPrincipal, nullptr);
    ASSERT_TRUE(BaseDIndexOuverte(0));
    EcranPrincipal->resize(1280, 1000);
    EcranPrincipal->show();
    QApplication::processEvents();
    RecalculerZoneAffichage(true);
  }
  void TearDown() override {
    if (TInstanceApplicationKorvel::Existe()) ApplicationCourante().Terminer();
    Finir();
  }
  static controls::TTmxSortedStringList& Liste() { return *FicheListeEleves().ListeEleves; }
  static controls::TTmxStringList& Grille() { return *Liste().Liste(); }
  // The centre of a data row's cell in the given column.
  static QPoint Cellule(const std::string& Colonne, int Ligne) {
    const int Position = Grille().PositionAffichage(Grille().NumeroColonne(Colonne));
    const ihm::TRect R = Grille().RectangleCellule(Position - 1, Ligne + Grille().FixedRows() - 1);
    return QPoint(R.Left + 5, R.Top + R.Height() / 2);
  }
  // The names of the rows, in display order.
  static std::vector<std::string> Noms() {
    std::vector<std::string> R;
    TFicheListeEleves& F = FicheListeEleves();
    for (int l = 1; l <= static_cast<int>(XiNombreArticles(F.ListeAffichageEleves)); ++l) {
      TEleveAffiche A;
      bool H = false, C = false;
      F.LireEleve(F.EleveDeLigne(l), A, H, C);
      R.push_back(A.Nom + " " + A.Prenom);
    }
    return R;
  }
};

TEST_F(ListeElevesProgramme, LaBaseOuverteMontreRessourcesEtSesEleves) {
  Ouvrir(2500);
  EXPECT_EQ(SectionCourante(), SectionRessources);
  EXPECT_EQ(GenreListeCourant(), ListeEleves);
  TFicheListeEleves& F = FicheListeEleves();
  ASSERT_TRUE(F.ListeAffichageEleves);
  // Every student of the school (the generator leaves out a drawn
  // duplicate, so the count is the table's).
  const Integer Eleves = TNetEleve::Nombre();
  EXPECT_GE(Eleves, 2490);
  EXPECT_EQ(XiNombreArticles(F.ListeAffichageEleves), static_cast<Cardinal>(Eleves));
  EXPECT_TRUE(F.PanelFenetreEleves->isVisible());
  EXPECT_EQ(F.PanelFenetreEleves->parentWidget(), EcranPrincipal->ZoneClient);
  const std::string Compte = std::to_string(Eleves) + "/" + std::to_string(Eleves);
  EXPECT_EQ(F.LabelEleves->Caption(), TraduireCle("GrdConstElevesMaj") + " : " + Compte);
  // The default columns of the list, in their order.
  std::vector<std::string> Affichees;
  for (int p = 1; p <= Grille().NombreColonnes(); ++p)
    if (Grille().EstColonneAffichee(Grille().NumeroColonneDansOrdre(p)))
      Affichees.push_back(Grille().NomColonne(Grille().NumeroColonneDansOrdre(p)));
  EXPECT_EQ(Affichees, (std::vector<std::string>{"ColEleveNom", "ColElevePrenom", "ColEleveNaissance", "ColEleveSexe",
                                                 "ColEleveClasse", "ColEleveMajeur", "ColEleveNoNation",
                                                 "ColEleveFormation", "ColEleveGroupes", "ColEleveOptions"}));
  // Sorted by name then first name.
  const std::vector<std::string> N = Noms();
  for (std::size_t i = 1; i < N.size(); ++i)
    ASSERT_LE(controls::ComparerClesListe(N[i - 1], N[i]), 0) << N[i - 1] << " / " << N[i];
  EXPECT_EQ(Liste().NomColonneTri(1), "ColEleveNom");
  EXPECT_EQ(Liste().NomColonneTri(2), "ColElevePrenom");
}

TEST_F(ListeElevesProgramme, SelectionALaSourisEtAuClavier) {
  Ouvrir(40);
  EcranPrincipal->activateWindow();
  QWidget* Zone = Grille().ZoneClient();
  QTest::mouseClick(Zone, Qt::LeftButton, Qt::NoModifier, Cellule("ColEleveNom", 2));
  EXPECT_EQ(Liste().NombreLignesSelectionnees(), 1);
  EXPECT_EQ(FicheListeEleves().TitreSelectionListeEleves->Caption(), "1");
  QTest::mouseClick(Zone, Qt::LeftButton, Qt::ControlModifier, Cellule("ColEleveNom", 5));
  EXPECT_EQ(Liste().NombreLignesSelectionnees(), 2);
  QTest::mouseClick(Zone, Qt::LeftButton, Qt::ShiftModifier, Cellule("ColEleveNom", 8));
  EXPECT_GE(Liste().NombreLignesSelectionnees(), 4);
  EXPECT_EQ(FicheListeEleves().TitreSelectionListeEleves->Caption(),
            std::to_string(Liste().NombreLignesSelectionnees()));
  EXPECT_EQ(TableListesRessources()[ListeEleves].SelectionMemorisee.size(),
            static_cast<std::size_t>(Liste().NombreLignesSelectionnees()));
  // Page Down moves the selection by a page.
  QTest::mouseClick(Zone, Qt::LeftButton, Qt::NoModifier, Cellule("ColEleveNom", 1));
  QTest::keyClick(Zone, Qt::Key_PageDown);
  EXPECT_EQ(Liste().NombreLignesSelectionnees(), 1);
  EXPECT_GT(Liste().LigneSelectionnee(1), 5);
  // Typed letters jump to the first matching name.
  const std::vector<std::string> N = Noms();
  const std::string Cible = N[20].substr(0, 3);
  QTest::keyClicks(Zone, QString::fromStdString(Cible).toLower());
  ASSERT_EQ(Liste().NombreLignesSelectionnees(), 1);
  const int Ligne = Liste().LigneSelectionnee(1);
  EXPECT_EQ(N[static_cast<std::size_t>(Ligne - 1)].substr(0, 3), Cible);
  if (Ligne > 1) EXPECT_NE(N[static_cast<std::size_t>(Ligne - 2)].substr(0, 3), Cible);
}

TEST_F(ListeElevesProgramme, LeCurseurDeTriSurLePrenomRetrieEtGardeLaSelection) {
  Ouvrir(40);
  QWidget* Zone = Grille().ZoneClient();
  QTest::mouseClick(Zone, Qt::LeftButton, Qt::NoModifier, Cellule("ColEleveNom", 3));
  const Cardinal Choisi = TableListesRessources()[ListeEleves].SelectionMemorisee.at(0);
  // Sort cursor 2 away first, then cursor 1 dragged onto the first name.
  controls::TCurseurTri* C = Liste().CurseurTri(1);
  QLabel* Image = C->Image();
  const int Cible = Liste().AbscisseDansBande(Liste().PositionXColonne("ColElevePrenom")) + 25;
  QTest::mousePress(Image, Qt::LeftButton, Qt::NoModifier, QPoint(C->LargeurImage() / 2, 2));
  QMouseEvent Mouvement(QEvent::MouseMove, QPointF(Cible - C->x(), 2), Image->mapToGlobal(QPointF(Cible - C->x(), 2)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Image, &Mouvement);
  QTest::mouseRelease(Image, Qt::LeftButton, Qt::NoModifier, QPoint(Cible - C->x(), 2));
  EXPECT_EQ(Liste().NomColonneTri(1), "ColElevePrenom");
  EXPECT_EQ(FicheListeEleves().NomColonneTri1, "ColElevePrenom");
  std::vector<std::string> Prenoms;
  TFicheListeEleves& F = FicheListeEleves();
  for (int l = 1; l <= 40; ++l) {
    TEleveAffiche A;
    bool H = false, K = false;
    F.LireEleve(F.EleveDeLigne(l), A, H, K);
    Prenoms.push_back(A.Prenom);
  }
  for (std::size_t i = 1; i < Prenoms.size(); ++i)
    EXPECT_LE(controls::ComparerClesListe(Prenoms[i - 1], Prenoms[i]), 0) << Prenoms[i - 1] << " / " << Prenoms[i];
  // The same student still selected, on its new row.
  ASSERT_EQ(Liste().NombreLignesSelectionnees(), 1);
  EXPECT_EQ(F.EleveDeLigne(Liste().LigneSelectionnee(1)), Choisi);
}

TEST_F(ListeElevesProgramme, UneColonneRedimensionneeEstEcriteDansSaDefinition) {
  Ouvrir(40);
  controls::TTmxStringList& G = Grille();
  const int Numero = G.NumeroColonne("ColEleveNom");
  const int Avant = G.LargeurColonne(Numero);
  // The grip at the right edge of the name's title, dragged 30 pixels.
  const ihm::TRect R = G.RectangleCellule(G.PositionAffichage(Numero) - 1, 0);
  const QPoint Depart(R.Right - 1, R.Top + 5), Arrivee(R.Right + 29, R.Top + 5);
  QTest::mousePress(G.ZoneClient(), Qt::LeftButton, Qt::NoModifier, Depart);
  QMouseEvent Mouvement(QEvent::MouseMove, QPointF(Arrivee), G.ZoneClient()->mapToGlobal(QPointF(Arrivee)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(G.ZoneClient(), &Mouvement);
  QTest::mouseRelease(G.ZoneClient(), Qt::LeftButton, Qt::NoModifier, Arrivee);
  const int Apres = G.LargeurColonne(Numero);
  EXPECT_GT(Apres, Avant);
  ASSERT_TRUE(TrouverInfosColonne(NumeroListeEleves, "ColEleveNom"));
  EXPECT_EQ(InfosColonne->Largeurs[IndiceLargeurZone], Apres);
  EXPECT_EQ(IndiceLargeurZone, 4);  // 1280 pixels wide
}

TEST_F(ListeElevesProgramme, UnTriSansTexteEstRefuseUneFois) {
  Ouvrir(40);
  Dialogue().Messages.clear();
  FicheListeEleves().NomColonneTri1 = "ColEleveEmailAutorise";
  RecalculerClesTriListeEleves();
  EXPECT_EQ(Dialogue().Messages, (std::vector<std::string>{TraduireCle("EcnEleveTriNonEffectue")}));
  Dialogue().Messages.clear();
  FicheListeEleves().NomColonneTri1 = "ColEleveNom";
  FicheListeEleves().NomColonneTri2 = "ColEleveEmailAutorise";
  RecalculerClesTriListeEleves();
  EXPECT_EQ(Dialogue().Messages, (std::vector<std::string>{TraduireCle("EcnEleveTriNonEffectue")}));
  EXPECT_EQ(Liste().NomColonneTri(1), "ColEleveNom");
  EXPECT_EQ(Liste().NomColonneTri(2), "ColElevePrenom");
  EXPECT_EQ(FicheListeEleves().NomColonneTri2, "ColElevePrenom");
}

// Which students are listed, by section and by their marks.
TEST_F(ListeElevesProgramme, ElevesListesSelonLaSectionHistoriqueEtExtraction) {
  Ouvrir(40);
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  ASSERT_TRUE(E);
  const Cardinal Historique = XiNumeroALaPosition(E, 3, 1), HorsExtraction = XiNumeroALaPosition(E, 7, 1);
  TypeEleve A;
  ASSERT_TRUE(XiLireArticle(E, Historique, &A));
  A.Historique = 1;
  ASSERT_TRUE(XiModifierArticle(E, Historique, &A));
  ASSERT_TRUE(XiLireArticle(E, HorsExtraction, &A));
  A.Extrait = 0;
  ASSERT_TRUE(XiModifierArticle(E, HorsExtraction, &A));
  TFicheListeEleves& F = FicheListeEleves();
  ActualiserListeEleves();
  // RESSOURCES: the historical student listed (and counted out of m), the
  // one out of the extraction never.
  EXPECT_EQ(XiNombreArticles(F.ListeAffichageEleves), 39u);
  EXPECT_NE(F.LigneEleve(Historique), 0);
  EXPECT_EQ(F.LigneEleve(HorsExtraction), 0);
  EXPECT_NE(F.LabelEleves->Caption().find("39/39"), std::string::npos) << F.LabelEleves->Caption();
  // The historical student's name in blue.
  ASSERT_TRUE(F.AllerALigne(F.LigneEleve(Historique)));
  EXPECT_TRUE(F.EleveCourantHistorique);
  // Another section: one sort cursor, the first sort column kept, the name
  // the second key; the historical student no longer listed.
  Liste().PlacerCurseurTri(1, "ColElevePrenom");
  F.SurTrierColonnes();
  AfficherSection(SectionNotes, 0, true);
  SectionCourante() = SectionNotes;
  DeclarerColonnesListeEleves();
  ActualiserListeEleves();
  EXPECT_EQ(Liste().NombreTris(), 1);
  EXPECT_EQ(Liste().NomColonneTri(1), "ColElevePrenom");
  EXPECT_EQ(F.LigneEleve(Historique), 0);
  EXPECT_EQ(XiNombreArticles(F.ListeAffichageEleves), 38u);
  TypeAffichage R1, R2;
  for (Cardinal p = 2; p <= XiNombreArticles(F.ListeAffichageEleves); ++p) {
    XiLireALaPosition(F.ListeAffichageEleves, CleAffichageTri, p - 1, &R1);
    XiLireALaPosition(F.ListeAffichageEleves, CleAffichageTri, p, &R2);
    if (R1.CleTri1 == R2.CleTri1) {
      TEleveAffiche A1, A2;
      bool H = false, K = false;
      F.LireEleve(R1.Element, A1, H, K);
      F.LireEleve(R2.Element, A2, H, K);
      EXPECT_LE(controls::ComparerClesListe(A1.Nom, A2.Nom), 0) << A1.Nom << " / " << A2.Nom;
    }
  }
  // The letters section: no row, 0 out of m.
  SectionCourante() = SectionCourrier;
  DeclarerColonnesListeEleves();
  ActualiserListeEleves();
  EXPECT_EQ(XiNombreArticles(F.ListeAffichageEleves), 0u);
  EXPECT_NE(F.LabelEleves->Caption().find("0/39"), std::string::npos) << F.LabelEleves->Caption();
}

// The mouse resting on a cut cell shows its whole text as a hint.
TEST_F(ListeElevesProgramme, BulleDUneCelluleTronquee) {
  Ouvrir(40);
  std::vector<std::string> Bulles;
  DefinirAffichageBulle({[&](controls::TTmxStringList*, const std::string& Texte) { Bulles.push_back(Texte); }, [] {}});
  controls::TTmxStringList& G = Grille();
  G.SetLargeurColonneParNom("ColEleveNom", 20);
  const QPoint P = G.ZoneClient()->mapTo(&G, Cellule("ColEleveNom", 1));
  QMouseEvent Mouvement(QEvent::MouseMove, QPointF(P), G.mapToGlobal(QPointF(P)), Qt::NoButton, Qt::NoButton,
                        Qt::NoModifier);
  QApplication::sendEvent(&G, &Mouvement);
  DefinirAffichageBulle({});
  TEleveAffiche A;
  bool H = false, K = false;
  FicheListeEleves().LireEleve(FicheListeEleves().EleveDeLigne(1), A, H, K);
  ASSERT_FALSE(Bulles.empty());
  EXPECT_EQ(Bulles.back(), A.Nom);
}

TEST_F(ListeElevesProgramme, ToutSelectionnerEtFantome) {
  Ouvrir(40);
  SelectionnerTousLesEleves();
  EXPECT_EQ(Liste().NombreLignesSelectionnees(), 40);
  EXPECT_EQ(TableListesRessources()[ListeEleves].SelectionMemorisee.size(), 40u);
  EXPECT_EQ(FicheListeEleves().TitreSelectionListeEleves->Caption(), "40");
  const std::vector<std::string> N = Noms();
  EXPECT_EQ(FicheListeEleves().TexteFantome(), N[0]);
  // Deletion is never given without the extended right.
  AutoriserSuppressionListeEleves(true);
  EXPECT_FALSE(Grille().TmxOptions() & controls::AvecSuppression);
}

TEST_F(ListeElevesProgramme, LeMenuDeLaBaseChargeePuisCeluiDuDemarrage) {
  Ouvrir(40);
  ASSERT_NE(FicheMenus(), nullptr);
  EXPECT_EQ(EcranPrincipal->Menu(), &FicheMenus()->MenuCharge);
  // The bar above the client area.
  EXPECT_GT(EcranPrincipal->ZoneClient->y(), 0);
  ReinitialiserSectionsProgramme();
  EXPECT_EQ(EcranPrincipal->Menu(), &FicheMenus()->MenuDebut);
  EXPECT_EQ(SectionCourante(), 0);
  EXPECT_FALSE(FicheListeEleves().PanelFenetreEleves->isVisible());
}

}  // namespace
}  // namespace grd
