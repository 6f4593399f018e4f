#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "AideSaisie.h"
#include "platform/Exceptions.h"
#include "ui/controls/EditionNumerique.h"

namespace grd::controls::essai {
namespace {

struct CasEdition {
  const char* Nom;
  int Decimales;
  const char* Texte;
  int Debut, Longueur;  // caret and selection before the keys
  const char* Touches;
  const char* Attendu;
  int Curseur;
};

class EditionNumeriqueEssai : public ::testing::TestWithParam<CasEdition> {};

TEST_P(EditionNumeriqueEssai, TouchesGardentLaForme) {
  const CasEdition& C = GetParam();
  FenetreEssai F;
  TTmxEdit E(&F.W);
  E.SetDecimals(C.Decimales);
  E.SetText(C.Texte);
  E.SetSelStart(C.Debut);
  E.SetSelLength(C.Longueur);
  Taper(&E, C.Touches);
  EXPECT_EQ(E.Text(), C.Attendu);
  EXPECT_EQ(E.SelStart(), C.Curseur);
  EXPECT_EQ(E.SelLength(), 0);
}

const CasEdition CasEditions[] = {
    {"RetourArriereDecimale", 2, "12,50", 4, 0, "\b", "12,00", 3},
    {"SupprSeparateurPasseSeulement", 2, "12,50", 2, 0, "\x7f", "12,50", 3},
    {"RetourArriereSeparateurRecule", 2, "12,50", 3, 0, "\b", "12,50", 2},
    {"RetourArriereChiffreEntier", 2, "12,50", 1, 0, "\b", "2,50", 0},
    {"RetourArriereSeulChiffre", 2, "2,50", 1, 0, "\b", "0,50", 1},
    {"SupprDecimale", 2, "12,34", 3, 0, "\x7f", "12,40", 3},
    {"SupprFinRien", 2, "12,34", 5, 0, "\x7f", "12,34", 5},
    {"RetourArriereDebutRien", 2, "12,34", 0, 0, "\b", "12,34", 0},
    {"VirguleVaAuxDecimales", 2, "12,50", 0, 0, ",7", "12,70", 4},
    {"PointVaAuxDecimales", 2, "12,50", 5, 0, ".", "12,50", 3},
    {"ChiffreEnFinRefuse", 2, "12,50", 5, 0, "4", "12,50", 5},
    {"SansDecimaleAjoute", 0, "125", 3, 0, "4", "1254", 4},
    {"SansDecimaleVirguleRefusee", 0, "125", 1, 0, ",.", "125", 1},
    {"SansDecimaleSeulChiffre", 0, "7", 1, 0, "\b", "0", 1},
    {"ZeroRemplace", 2, "0,00", 0, 0, "5", "5,00", 1},
    {"ZeroRemplaceCurseurApres", 2, "0,00", 1, 0, "5", "5,00", 1},
    {"PartieEntiereGrandit", 2, "5,00", 1, 0, "3", "53,00", 2},
    {"EcraseChiffreEntier", 2, "53,00", 0, 0, "9", "93,00", 1},
    {"LettreRefusee", 2, "12,50", 1, 0, "a-+ ", "12,50", 1},
    {"ToutSelectionneEtChiffre", 2, "12,50", 0, 5, "7", "7,00", 1},
    {"SelectionEffaceeParRetourArriere", 2, "12,34", 1, 3, "\b", "1,40", 1},
    {"SelectionEffaceeParSuppr", 2, "12,34", 1, 3, "\x7f", "1,40", 1},
    {"VirguleReduitLaSelection", 2, "12,34", 0, 5, ",", "12,34", 3},
};

INSTANTIATE_TEST_SUITE_P(Cas, EditionNumeriqueEssai, ::testing::ValuesIn(CasEditions),
                         [](const auto& I) { return std::string(I.param.Nom); });

TEST(EditionNumerique, ValeursInitialesEtMasque) {
  TTmxEdit E;
  EXPECT_EQ(E.Text(), "0,00");
  EXPECT_EQ(E.Masque(), "0.00");
  EXPECT_EQ(E.Decimals(), 2);
  EXPECT_EQ(E.Width(), 73);
  EXPECT_EQ(E.Alignment(), ihm::TAlignment::taRightJustify);
  EXPECT_TRUE(E.alignment() & Qt::AlignRight);
  E.SetValue(1.5);
  E.SetDecimals(3);
  EXPECT_EQ(E.Masque(), "0.000");
  EXPECT_EQ(E.Text(), "1,500");
  E.SetDecimals(-4);
  EXPECT_EQ(E.Decimals(), 0);
  EXPECT_EQ(E.Masque(), "0");
  E.SetDecimals(12);
  EXPECT_EQ(E.Decimals(), 9);
  EXPECT_EQ(E.Text(), "2,000000000");
  EXPECT_DOUBLE_EQ(E.Value(), 2.0);
}

TEST(EditionNumerique, TexteNonNumeriqueLeveErreurDeConversion) {
  TTmxEdit E;
  for (const char* T : {"", "abc", "1.5"}) {
    E.SetText(T);
    EXPECT_THROW(E.Value(), EConvertError) << T;
  }
  E.SetText("");
  EXPECT_THROW(E.MettreAJourMasque(), EConvertError);
}

TEST(EditionNumerique, CollerPasseParLesReglesDeFrappe) {
  FenetreEssai F;
  TTmxEdit E(&F.W);
  E.SetSelStart(0);
  QGuiApplication::clipboard()->setText("1a2");
  Taper(&E, "v", Qt::ControlModifier);
  EXPECT_EQ(E.Text(), "12,00");
}

TEST(EditionNumerique, CouperCopieEtLaisseDesZeros) {
  FenetreEssai F;
  TTmxEdit E(&F.W);
  E.SetText("12,34");
  E.SetSelStart(3);
  E.SetSelLength(2);
  Taper(&E, "x", Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "34");
  EXPECT_EQ(E.Text(), "12,00");
}

TEST(EditionNumerique, LectureSeuleNeChangeRien) {
  FenetreEssai F;
  TTmxEdit E(&F.W);
  E.SetText("12,34");
  E.SetReadOnly(true);
  E.SetSelStart(2);
  Taper(&E, "\x7f\b9,");
  EXPECT_EQ(E.Text(), "12,34");
}

struct CasBornes {
  double Min, Max;
  const char* Texte;
  bool Signale;
};

TEST(EditionNumerique, SortieHorsBornesSignalee) {
  const CasBornes Cas[] = {
      {0, 0, "12,00", false},   {0, 0, "-5,00", false},  {0, 10, "12,00", true}, {0, 10, "10,00", false},
      {1, 10, "0,50", true},    {1, 10, "1,00", false},  {5, 5, "9,00", false},
  };
  for (const CasBornes& C : Cas) {
    TTmxEdit E;
    E.SetMinValue(C.Min);
    E.SetMaxValue(C.Max);
    E.SetText(C.Texte);
    int Signalements = 0;
    QObject* Emetteur = nullptr;
    E.OnInvalidEntry = [&](QObject* S) {
      ++Signalements;
      Emetteur = S;
    };
    E.VerifierSortie();
    EXPECT_EQ(Signalements, C.Signale ? 1 : 0) << C.Min << " " << C.Max << " " << C.Texte;
    if (C.Signale) {
      EXPECT_EQ(Emetteur, &E);
    }
  }
}

TEST(EditionNumerique, SortieVersUnAutreControleVerifieEtTabResteDansLeChamp) {
  FenetreEssai F;
  TTmxEdit E(&F.W);
  QLineEdit Autre(&F.W);
  Autre.show();
  E.SetMaxValue(10);
  E.SetText("12,00");
  E.AutoSelect = false;
  int Signalements = 0, Sorties = 0;
  E.OnInvalidEntry = [&](QObject*) { ++Signalements; };
  E.OnExit = [&](QObject*) { ++Sorties; };
  E.SetFocus();
  ASSERT_TRUE(E.hasFocus());
  Taper(&E, "\t");
  EXPECT_TRUE(E.hasFocus());
  EXPECT_EQ(E.Text(), "12,00");
  Autre.setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Signalements, 1);
  EXPECT_EQ(Sorties, 1);
}

TEST(EditionNumerique, EntreeSelectionneToutEtPlacerCouvreLeRectangle) {
  FenetreEssai F;
  TTmxEdit E(&F.W);
  E.SetText("12,34");
  E.Afficher(ihm::Rect(10, 20, 90, 41));
  EXPECT_TRUE(E.isVisible());
  EXPECT_EQ(E.geometry(), QRect(10, 20, 79, 20));
  EXPECT_TRUE(E.hasFocus());
  EXPECT_EQ(E.SelLength(), 5);
  E.Placer(ihm::Rect(10, 20, 10, 41), false);
  EXPECT_FALSE(E.isVisible());
}

TEST(EditionNumerique, EntreeSansAutoSelectNeSelectionneRien) {
  FenetreEssai F;
  TTmxEdit E(&F.W);
  E.AutoSelect = false;
  E.SetText("12,34");
  E.SetSelStart(1);
  E.SetFocus();
  EXPECT_EQ(E.SelLength(), 0);
}

}  // namespace
}  // namespace grd::controls::essai
