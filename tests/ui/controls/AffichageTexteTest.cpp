#include "ui/controls/AffichageTexte.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include <memory>

#include "AideSaisie.h"
#include "ui/controls/Saisies.h"

namespace grd::controls::essai {
namespace {

struct ZoneEssai {
  FenetreEssai F;
  std::vector<std::pair<int, int>> Clics, Modifs;
  std::function<void()> PendantModif;
  TAffichageTexte* Z = new TAffichageTexte("Textes informatifs", &F.W);
  // Sections given out of order: 3 (a label header and two lines), 1 (a
  // check box over an editable text), 2 (no header text, one line).
  void Remplir() {
    Z->AjouterLigne(3, 2, nullptr, "Deuxième ligne");
    Z->AjouterSection(3, nullptr, "Horaires");
    Z->AjouterLigne(3, 1, nullptr, "Première ligne");
    Z->AjouterSectionCase(nullptr, 1, nullptr, true, "Publier l'accueil",
                          [this](int N, int S) { Clics.push_back({N, S}); }, false);
    Z->AjouterLigneModifiable(nullptr, 1, nullptr, 40, true, [this](int N, int S) {
                                Modifs.push_back({N, S});
                                if (PendantModif) PendantModif();
                              },
                              "Bienvenue au collège.");
    Z->AjouterSection(2, nullptr, "");
    Z->AjouterLigne(2, 1, nullptr, "Sans titre");
  }
};

TEST(AffichageTexte, SansSectionTexteVide) {
  ZoneEssai E;
  E.Z->Construire(false, "Aucun texte");
  EXPECT_EQ(E.Z->NombreSections(), 0);
  EXPECT_EQ(E.Z->ZonePrincipale()->Caption(), "Aucun texte");
  const ihm::TPolice P = E.Z->ZonePrincipale()->Font();
  EXPECT_EQ(P.Color, ihm::clRed);
  EXPECT_EQ(P.Size, 10);
  EXPECT_EQ(P.Style, unsigned(ihm::fsBold));
  EXPECT_EQ(E.Z->ZonePrincipale()->Alignment(), TAlignment::taCenter);
  EXPECT_EQ(E.Z->ZoneSection(1), nullptr);
}

TEST(AffichageTexte, SectionsDansLOrdreDesNumeros) {
  ZoneEssai E;
  E.Remplir();
  // A key given twice keeps the first record.
  E.Z->AjouterLigne(3, 1, nullptr, "Doublon");
  EXPECT_EQ(E.Z->NombreSections(), 3);
  EXPECT_EQ(E.Z->NombreLignes(), 4);
  E.Z->Construire(true, "Aucun texte");
  for (int N = 1; N <= 3; ++N) {
    ASSERT_NE(E.Z->ZoneSection(N), nullptr);
    EXPECT_EQ(E.Z->ZoneSection(N)->Caption(), "Zone texte " + std::to_string(N));
  }
  // Stacked top to bottom in Numero order.
  EXPECT_LT(E.Z->ZoneSection(1)->y(), E.Z->ZoneSection(2)->y());
  EXPECT_LT(E.Z->ZoneSection(2)->y(), E.Z->ZoneSection(3)->y());
  EXPECT_NE(E.Z->CaseSection(1), nullptr);
  EXPECT_EQ(E.Z->CaseSection(3), nullptr);
  // Section 3's lines in SousNumero order, the first record kept.
  std::vector<std::string> Lignes;
  for (auto* L : E.Z->ZoneSection(3)->findChildren<ihm::Label*>()) Lignes.push_back(L->Caption());
  EXPECT_EQ(Lignes, (std::vector<std::string>{"Première ligne", "Deuxième ligne"}));
  EXPECT_LT(E.Z->ZoneSection(3)->findChildren<ihm::Label*>()[0]->y(),
            E.Z->ZoneSection(3)->findChildren<ihm::Label*>()[1]->y());
  // Section 2 has no header panel: its zone follows section 1's separator.
  const int FinZone1 = E.Z->ZoneSection(1)->y() + E.Z->ZoneSection(1)->height();
  EXPECT_EQ(E.Z->ZoneSection(2)->y(), FinZone1 + 5);
  // The last section has no separator: the main zone ends with it.
  const int FinZone3 = E.Z->ZoneSection(3)->y() + E.Z->ZoneSection(3)->height();
  EXPECT_EQ(E.Z->ZonePrincipale()->minimumHeight(), FinZone3 + 5);
  // The editable text is as high as asked.
  EXPECT_EQ(E.Z->LigneModifiable(1)->height(), 40);
}

TEST(AffichageTexte, CaseCocheeParLaSourisEtLeClavier) {
  ZoneEssai E;
  E.Remplir();
  E.Z->Construire(false, "");
  ihm::CheckBox* Case = E.Z->CaseSection(1);
  QTest::mouseClick(Case, Qt::LeftButton, {}, QPoint(5, Case->height() / 2));
  EXPECT_TRUE(Case->Checked());
  EXPECT_TRUE(E.Z->Table().Articles().at({1, 0}).Coche);
  EXPECT_EQ(E.Clics, (std::vector<std::pair<int, int>>{{1, 0}}));
  // Space on the focused box reaches the record as well.
  QTest::keyClick(Case, Qt::Key_Space);
  EXPECT_FALSE(E.Z->Table().Articles().at({1, 0}).Coche);
  EXPECT_EQ(E.Clics.size(), 2u);
  // Blocked: the tick is undone, nothing is called.
  E.Z->Bloquer(true);
  QTest::mouseClick(Case, Qt::LeftButton, {}, QPoint(5, Case->height() / 2));
  EXPECT_FALSE(Case->Checked());
  EXPECT_EQ(E.Clics.size(), 2u);
  E.Z->Bloquer(false);
  E.Z->Cocher(1, true);
  EXPECT_TRUE(Case->Checked());
  EXPECT_TRUE(E.Z->Table().Articles().at({1, 0}).Coche);
  E.Z->Cocher(7, true);  // no header record: nothing
  EXPECT_EQ(E.Z->Table().Articles().count({7, 0}), 0u);
}

TEST(AffichageTexte, TexteModifieEnPlace) {
  ZoneEssai E;
  E.Remplir();
  E.Z->Construire(false, "");
  ihm::Label* L = E.Z->LigneModifiable(1);
  bool BloqueDansRappel = false;
  ihm::CheckBox* Case = E.Z->CaseSection(1);
  E.Modifs.clear();
  // Escape: nothing changes, nothing is called.
  DansLaBoucle([&] {
    auto* Champ = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    ASSERT_NE(Champ, nullptr);
    EXPECT_FALSE(L->isVisible());
    Taper(Champ, "xyz\x1b");
  });
  QTest::mouseClick(L, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(L->isVisible());
  EXPECT_TRUE(E.Modifs.empty());
  // Typed and confirmed: the label, the record and the callback, during
  // which a tick is undone.
  DansLaBoucle([&] {
    auto* Champ = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    ASSERT_NE(Champ, nullptr);
    QTest::keyClick(Champ, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Champ, " Bonne rentr");
    QTest::sendKeyEvent(QTest::Click, Champ, Qt::Key_Eacute, QString::fromUtf8("é"), Qt::NoModifier);
    QTest::keyClicks(Champ, "e !");
    QTest::keyClick(Champ, Qt::Key_Return);
  });
  bool CocheDansRappel = true;
  E.Modifs.clear();
  E.PendantModif = [&] {
    BloqueDansRappel = E.Z->Bloque();
    QTest::mouseClick(Case, Qt::LeftButton, {}, QPoint(5, Case->height() / 2));
    CocheDansRappel = Case->Checked();
  };
  QTest::mouseClick(L, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(L->Caption(), "Bienvenue au collège. Bonne rentrée !");
  EXPECT_EQ(E.Z->Table().Articles().at({1, 1}).Texte, "Bienvenue au collège. Bonne rentrée !");
  EXPECT_EQ(E.Modifs, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_TRUE(BloqueDansRappel);
  EXPECT_FALSE(CocheDansRappel);
  EXPECT_FALSE(E.Z->Bloque());
  EXPECT_TRUE(L->isVisible());
}

TEST(AffichageTexte, DeuxZonesChacuneSaTable) {
  ZoneEssai E;
  E.Remplir();
  E.Z->Construire(false, "");
  auto Autre = std::make_unique<TAffichageTexte>("", &E.F.W);
  Autre->AjouterSection(1, nullptr, "Autre");
  Autre->Construire(false, "");
  EXPECT_EQ(Autre->NombreSections(), 1);
  EXPECT_EQ(E.Z->NombreSections(), 3);
  Autre.reset();
  // The first zone still works on its own records.
  E.Z->Cocher(1, true);
  EXPECT_TRUE(E.Z->Table().Articles().at({1, 0}).Coche);
  EXPECT_EQ(E.Z->NombreLignes(), 4);
}

}  // namespace
}  // namespace grd::controls::essai
