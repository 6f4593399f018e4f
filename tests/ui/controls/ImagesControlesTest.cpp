// The controls of this set as a person sees them, against their approved
// pictures: a mark and a rich-text field typed over list cells, the wait
// windows, the progress window with its gauge and button.
#include <gtest/gtest.h>

#include <QApplication>

#include "AideListe.h"
#include "AideSaisie.h"
#include "DossierSource.h"
#include "PortsControlesFactices.h"
#include "ui/controls/FenetreProgression.h"
#include "ui/controls/Patience.h"
#include "ui/controls/SaisiesGrd.h"
#include "ui/ihm/Images.h"

namespace grd::controls::essai {
namespace {

struct ListeDEleves : ListeEnregistree {
  ListeDEleves() {
    SetColCount(6);
    SetRowCount(8);
    SetFixedRows(1);
    SetDefaultRowHeight(19);
    const int Largeurs[] = {28, 110, 100, 54, 76, 120};
    for (int C = 0; C < 6; ++C) SetColWidths(C, Largeurs[C]);
    Font.Height = -11;
    EcrireTextes = true;
    Nue(492, 160);
  }
};

class ImagesControles : public ::testing::Test {
 protected:
  void SetUp() override {
    ihm::OublierImages();
    ihm::DefinirDossierImages(aide_tests::DossierSource() + "/resources/images");
  }
  void TearDown() override {
    FinaliserModuleSaisiesGrd();
    ihm::OublierImages();
    ihm::DefinirDossierImages("");
  }
  TEtatPortsFactices Etat;
  TGardePortsControles Ports{PortsControlesFactices(Etat)};
};

TEST_F(ImagesControles, NoteEtTexteRicheSurLaListe) {
  FenetreEssai F;
  ListeDEleves L;
  L.setParent(&F.W);
  L.show();
  QImage Note, Riche;
  DansLaBoucle([&] {
    Taper(ChampsSaisieNote, "14,5");
    Note = L.grab().toImage();
    Taper(ChampsSaisieNote, "\x1b");
  });
  TypeToucheDeValidation V = tvAucune;
  TypeNoteControle N = 12 * 256;
  SaisieNote(L.ZoneClient(), L.RectangleCellule(3, 2), true, 0, 0, 20 * 256, nullptr, V, N);
  DansLaBoucle([&] {
    Riche = L.grab().toImage();
    Taper(ChampsSaisieTexteRichEdit, "\x1b");
  });
  std::string T = "Bon trimestre, élève sérieuse.\r\nDes efforts à l'oral.";
  SaisieTexteRichEditListe(&L, 5, 2, 200, false, false, false, nullptr, V, T, nullptr, 0);
  EXPECT_TRUE(ImageListeConforme(Note, "saisie_note_liste"));
  EXPECT_TRUE(ImageListeConforme(Riche, "saisie_texte_riche_liste"));
}

TEST_F(ImagesControles, FenetresDAttente) {
  QImage Patienter, Traitement, Progression;
  controls::Patienter("Calcul des moyennes", [&] {
    for (QWidget* W : QApplication::topLevelWidgets())
      if (auto* P = dynamic_cast<TPatienter*>(W); P && P->isVisible()) Patienter = P->grab().toImage();
  });
  std::unique_ptr<TFichePatience> F(CreerFichePatience("Import", "Lecture des élèves", true, true, false, false));
  F->SetValeur(40);
  F->Show();
  Traitement = F->grab().toImage();
  F->hide();
  IPtr<IProgression> P = TPatienceGradalis::CreerAvecTexte(OptionPatience(KVPOInfinie) | OptionPatience(KVPOAvecInterruption),
                                                           "Transfert des notes");
  P->Afficher();
  auto* G = dynamic_cast<TKVMerePatience*>(P.get());
  for (int I = 0; I < 30; ++I) G->JaugeInfinie->Etape();
  Progression = G->grab().toImage();
  P->Masquer();
  EXPECT_TRUE(ImageListeConforme(Patienter, "patienter"));
  EXPECT_TRUE(ImageListeConforme(Traitement, "fiche_patience_jauge"));
  EXPECT_TRUE(ImageListeConforme(Progression, "progression_jauge_bouton"));
}

}  // namespace
}  // namespace grd::controls::essai
