// The column objects drawn by a real list grid painting into a picture:
// greyed cells, titles long or short, the creation row, multi-line cells
// and check marks.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <map>

#include "ImageApprouvee.h"
#include "ui/controls/EcritureTexte.h"
#include "ui/controls/ListeColonnes.h"
#include "ui/framework/CatalogueColonnes.h"
#include "ui/framework/ColonnesClientGraphique.h"

namespace grd {
namespace {

using controls::TListTmxDrawState;

template <class Base>
class TColonneEssai : public Base {
 public:
  using TDessin = std::function<void(TColonneEssai&, const InfosDessin&)>;
  TColonneEssai(std::string Nom, int Largeur, TDessin LeDessin) : Base(std::move(Nom), Largeur, ""), Dessin(std::move(LeDessin)) {}
  void DessinerCellule(int ACol, int ARow, const ihm::TRect& Rect, TListTmxDrawState State) override {
    InfosDessin I;
    this->PreparerInfosDessin(I, ACol, State, Rect, ARow);
    Rectangles[ARow] = Rect;
    if (Dessin) Dessin(*this, I);
  }
  void DessinerTitre(int, int ARow, const ihm::TRect& Rect, TListTmxDrawState) override {
    Rectangles[ARow] = Rect;
    if (Titre) Titre(*this, Rect);
  }
  TDessin Dessin;
  std::function<void(TColonneEssai&, const ihm::TRect&)> Titre;
  std::map<int, ihm::TRect> Rectangles;
};
using TColonneGRD = TColonneEssai<TInfoColonneGRDClientGraphique>;
using TColonneKV = TColonneEssai<TKVInfoColonneClientGraphique>;

// A list of three data rows, row 2 selected, painted into a picture.
struct TListeEssai {
  controls::TTmxStringList L;
  TListeEssai() {
    L.SetFixedRows(1);
    L.SetDefaultRowHeight(19);
    L.Font.Height = -11;
    L.Selection.Add(2);
    L.resize(360, 100);
  }
  template <class C>
  C* Ajouter(std::unique_ptr<C> Colonne) {
    C* P = Colonne.get();
    L.AjouterInfoColonne(std::move(Colonne));
    return P;
  }
  QImage Peindre() {
    L.SetRowCount(L.FixedRows() + 3);
    QImage Image(L.width(), L.height(), QImage::Format_RGB32);
    Image.fill(Qt::white);
    ihm::Canevas C(&Image);
    L.Peindre(C);
    return Image;
  }
};

QRgb Couleur(ihm::TColor C) { return qRgb(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF); }
// The pixel near the bottom right of a cell, where no text is drawn.
QRgb Fond(const QImage& I, const ihm::TRect& R) { return I.pixel(R.Right - 3, R.Bottom - 2); }

TEST(ColonnesClientGraphique, CelluleGriseeSelonLaClasseEtLaSelection) {
  TListeEssai E;
  auto Grisee = [](auto& Col, const InfosDessin& I) { Col.EcrireTexteCellule(I, true, ihm::DT_LEFT, ""); };
  auto Normale = [](auto& Col, const InfosDessin& I) { Col.EcrireTexteCellule(I, false, ihm::DT_LEFT, ""); };
  auto* GRD = E.Ajouter(std::make_unique<TColonneGRD>("grd", 60, Grisee));
  auto* KV = E.Ajouter(std::make_unique<TColonneKV>("kv", 60, Grisee));
  auto* Libre = E.Ajouter(std::make_unique<TColonneGRD>("libre", 60, Normale));
  const QImage I = E.Peindre();
  EXPECT_EQ(Fond(I, GRD->Rectangles.at(1)), Couleur(0xE1E1E1));
  EXPECT_EQ(Fond(I, KV->Rectangles.at(1)), Couleur(ihm::clGray));
  // Selected: the selection colour the grid prepared, greyed or not.
  EXPECT_EQ(Fond(I, GRD->Rectangles.at(2)), Fond(I, Libre->Rectangles.at(2)));
  EXPECT_NE(Fond(I, GRD->Rectangles.at(2)), Couleur(0xE1E1E1));
}

TEST(ColonnesClientGraphique, TitreLongOuCourtSelonLaLargeur) {
  QImage Support(10, 10, QImage::Format_RGB32);
  ihm::Canevas C(&Support);
  C.Font.Height = -11;
  C.Font.Style = ihm::fsBold;
  const std::string Long = "Date de naissance", Court = "Naiss.";
  const int Largeur = C.TextWidth(Long) + 8;
  struct Cas {
    int Largeur;
    const std::string& Attendu;
  };
  for (const Cas& c : {Cas{Largeur, Long}, Cas{Largeur - 1, Court}, Cas{Largeur + 1, Long}}) {
    const ihm::TRect R{0, 0, c.Largeur, 19};
    EXPECT_EQ(TInfoColonneGRDClientGraphique::TitreSelonLargeur(C, R, Long, Court), c.Attendu) << c.Largeur;
  }
}

TEST(ColonnesClientGraphique, LigneDeCreationSurToutLaLigne) {
  struct TColonneCreation : TColonneGRD {
    using TColonneGRD::TColonneGRD;
    std::string LibelleCreation() override { return "Nouveau"; }
    Word AlignementCreation() override { return ihm::DT_LEFT; }
    void DessinerCreation(int ACol, int ARow, const ihm::TRect& Rect, TListTmxDrawState State) override {
      Creations.push_back({ACol, Rect});
      TColonneGRD::DessinerCreation(ACol, ARow, Rect, State);
    }
    std::vector<std::pair<int, ihm::TRect>> Creations;
  };
  for (bool Avec : {false, true}) {
    TListeEssai E;
    E.L.Selection.Clear();
    E.L.SetTmxOptions(Avec ? controls::AvecCreation : 0);
    E.L.SetFixedRows(2);  // the titles, then the creation row
    E.Ajouter(std::make_unique<TColonneCreation>("a", 80, nullptr));
    auto* B = E.Ajouter(std::make_unique<TColonneCreation>("b", 90, nullptr));
    E.Ajouter(std::make_unique<TColonneCreation>("c", 70, nullptr));
    const QImage I = E.Peindre();
    if (!Avec) {
      // Without the option the grid draws no creation row.
      EXPECT_TRUE(B->Creations.empty());
      continue;
    }
    ASSERT_FALSE(B->Creations.empty());
    const auto [Col, R] = B->Creations.back();
    // The row's left edge: the cell moved left over the columns before it.
    int Gauche = R.Left;
    for (int c = 0; c < Col; ++c) Gauche -= E.L.ColWidths(c) + 1;
    // The first navy pixel after the grid's indicator: 20 pixels left for
    // it, then a margin of 4.
    int Premier = -1;
    for (int x = Gauche + 20; x < R.Right && Premier < 0; ++x)
      for (int y = R.Top; y < R.Bottom; ++y) {
        const QRgb P = I.pixel(x, y);
        if (qBlue(P) > qGreen(P) + 40) {  // navy text, not the row's light background
          Premier = x;
          break;
        }
      }
    ASSERT_GE(Premier, 0);
    EXPECT_GE(Premier - Gauche, 24);
    EXPECT_LE(Premier - Gauche, 26);
    EXPECT_LT(Premier, R.Left);  // drawn across the columns before the cell
  }
}

TEST(ColonnesClientGraphique, CelluleMultiLigneSansMotRemplie) {
  TListeEssai E;
  auto* M = E.Ajouter(std::make_unique<TColonneGRD>("m", 80, [](TColonneGRD& Col, const InfosDessin& I) {
    Col.Liste->Canvas()->Brush.Color = 0x00FFFF;  // yellow
    Col.EcrireTexteMultiLigne(I, false, ihm::DT_LEFT, I.Ligne == 1 ? "   " : "un deux trois quatre cinq");
  }));
  const QImage I = E.Peindre();
  const ihm::TRect R = M->Rectangles.at(1);
  EXPECT_EQ(I.pixel(R.Left + 2, R.Top + 2), Couleur(0x00FFFF));
  EXPECT_EQ(Fond(I, R), Couleur(0x00FFFF));
  QImage Support(10, 10, QImage::Format_RGB32);
  ihm::Canevas C(&Support);
  C.Font.Height = -11;
  const auto Lignes = CouperEnLignes(C, "un deux trois quatre cinq", 76);
  EXPECT_GT(Lignes.size(), 1u);
  for (const auto& L : Lignes) EXPECT_LE(C.TextWidth(L), 76) << L;
}

TEST(ColonnesClientGraphique, ImageDesColonnes) {
  TListeEssai E;
  E.L.SetTmxOptions(controls::AvecCreation);
  E.L.SetFixedRows(2);
    auto* Nom = E.Ajouter(std::make_unique<TColonneGRD>("nom", 110, [](TColonneGRD& Col, const InfosDessin& I) {
    Col.EcrireTexteCellule(I, I.Ligne == 4, ihm::DT_LEFT, I.Ligne == 2 ? "DUPONT" : I.Ligne == 3 ? "MARTIN" : "ZOLA");
  }));
  Nom->Titre = [](TColonneGRD& Col, const ihm::TRect& R) { Col.DessinerTitreColonne(R, "Nom de l'élève", "Nom"); };
  auto* Naiss = E.Ajouter(std::make_unique<TColonneGRD>("naiss", 60, [](TColonneGRD& Col, const InfosDessin& I) {
    Col.EcrireTexteCellule(I, true, ihm::DT_CENTER, "01/02/2010");
  }));
  Naiss->Titre = [](TColonneGRD& Col, const ihm::TRect& R) { Col.DessinerTitreColonne(R, "Date de naissance", "Naiss."); };
  auto* Coche = E.Ajouter(std::make_unique<TColonneGRD>("coche", 40, [](TColonneGRD& Col, const InfosDessin& I) {
    if (I.Ligne == 4)
      Col.DessinerCocheGrisee(I, false);
    else
      Col.DessinerCocheSi(I, false, I.Ligne == 2);
  }));
  Coche->Titre = [](TColonneGRD& Col, const ihm::TRect& R) { Col.EcrireTitreGras(R, "Maj."); };
  EXPECT_TRUE(aide_tests::ImageApprouvee(E.Peindre(), "ui/framework", "colonnes_client_graphique"));
}

}  // namespace
}  // namespace grd

namespace grd {
namespace {

// Whether a rectangle holds pixels of neither colour given.
bool AutreQue(const QImage& I, const ihm::TRect& R, QRgb A, QRgb B) {
  for (int x = R.Left; x < R.Right; ++x)
    for (int y = R.Top; y < R.Bottom; ++y)
      if (I.pixel(x, y) != A && I.pixel(x, y) != B) return true;
  return false;
}

TEST(ColonnesClientGraphique, CocheAutreEtPictogrammesDeContact) {
  DefinirLecteurActionDeSuivi([](Cardinal Action) -> TActionDeSuiviAffichee {
    switch (Action) {
      case 1: return {"Téléphone", "TEL", TGenreContact::Telephone};
      case 2: return {"Visite", "VIS", TGenreContact::Aucun};
      default: return {};
    }
  });
  TListeEssai E;
  E.L.Selection.Clear();
  std::vector<std::string> Textes;
  auto* Coche = E.Ajouter(std::make_unique<TColonneGRD>(
      "coche", 40, [](auto& Col, const InfosDessin& I) { Col.DessinerCocheAutre(I, true); }));
  auto* Contact = E.Ajouter(std::make_unique<TColonneGRD>("contact", 60, [](auto& Col, const InfosDessin& I) {
    Col.DessinerMoyenContact(I, false, false, static_cast<Cardinal>(I.Ligne));
  }));
  const QImage I = E.Peindre();
  DefinirLecteurActionDeSuivi({});
  const QRgb Blanc = qRgb(255, 255, 255), Gris = Couleur(0xE1E1E1);
  // The second list's check mark on the greyed background.
  EXPECT_TRUE(AutreQue(I, Coche->Rectangles.at(1), Blanc, Gris));
  EXPECT_EQ(Fond(I, Coche->Rectangles.at(1)), Gris);
  // Row 1: the telephone's pictogram; row 2: a kind without one shows its
  // code; row 3: no action, an empty cell.
  EXPECT_TRUE(AutreQue(I, Contact->Rectangles.at(1), Blanc, Blanc));
  EXPECT_TRUE(AutreQue(I, Contact->Rectangles.at(2), Blanc, Blanc));
  EXPECT_FALSE(AutreQue(I, Contact->Rectangles.at(3), Blanc, Blanc));
}

TEST(ColonnesClientGraphique, SmsEnvoyeMontreSonImageMemeSansDestinataire) {
  InitialiserModuleColonnes();
  ASSERT_EQ(TexteTitreColonne("GrdColon_RS_AucunDestinataire"), "Aucun destinataire");
  const QRgb Blanc = qRgb(255, 255, 255), Gris = Couleur(0xE1E1E1);
  for (bool Envoye : {false, true}) {
    TListeEssai E;
    E.L.Selection.Clear();
    auto* Sms = E.Ajouter(std::make_unique<TColonneGRD>(
        "sms", 120, [Envoye](auto& Col, const InfosDessin& I) { Col.DessinerSms(I, false, true, Envoye); }));
    const QImage I = E.Peindre();
    const ihm::TRect& R = Sms->Rectangles.at(1);
    // Sent: the picture on the greyed background, whatever the recipients;
    // not sent and without recipient: the text on the cell's own colour.
    EXPECT_EQ(Fond(I, R), Envoye ? Gris : Blanc) << Envoye;
    EXPECT_TRUE(AutreQue(I, R, Blanc, Gris)) << Envoye;
  }
}

}  // namespace
}  // namespace grd
