#include "ui/controls/SaisiesGrd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <set>
#include <string>
#include <vector>

#include "AideSaisie.h"
#include "AideSaisieListe.h"
#include "PortsControlesFactices.h"
#include "ui/controls/DialogueMessage.h"
#include "ui/controls/ListeGrille.h"
#include "ui/ihm/Controles.h"

namespace grd::controls::essai {
namespace {

constexpr TypeNoteControle Note20 = 20 * 256, Note100 = 100 * 256, NoteMoins20 = 0x8000 | (20 * 256);

// The messages shown, instead of the dialog.
struct TMessagesVus {
  std::vector<std::string> Textes;
  TCrochetDialogueMessage Precedent;
  TMessagesVus() {
    Precedent = CrochetDialogueMessage;
    CrochetDialogueMessage = [this](bool, const std::string& Texte, const std::string&, TypeImageMessage,
                                    TypeBoutonsMessage, QWidget*, Integer, Integer,
                                    Integer, bool) {
      Textes.push_back(Texte);
      return Integer{1};
    };
  }
  ~TMessagesVus() { CrochetDialogueMessage = Precedent; }
};

class SaisiesGrd : public ::testing::Test {
 protected:
  TEtatPortsFactices Etat;
  TGardePortsControles Ports{PortsControlesFactices(Etat)};
  TMessagesVus Messages;
  void SetUp() override { EtatSaisie = 0; }
  void TearDown() override { FinaliserModuleSaisiesGrd(); }
};

// ---- The key rules of the mark field, one table.

struct CasTouche {
  const char* Nom;
  bool Coefficient;
  double Min, Max;
  int Decimales;
  const char* Texte;
  int Debut, Longueur;
  const char* Touche;  // one key: \b Backspace, \x7f Delete
  const char* Attendu;
  int Curseur;
  bool Abandonnee;  // the key does not reach the edit
};

const CasTouche CasTouches[] = {
    {"LettreAAbsent", false, 0, 20, 2, "", 0, 0, "a", "Abs", 0, true},
    {"LettreRNonRendu", false, 0, 20, 2, "", 0, 0, "r", "N.Rdu", 0, true},
    {"LettreDMajusculeDispense", false, 0, 20, 2, "12,50", 5, 0, "D", "Disp", 0, true},
    {"LettreNNonNote", false, 0, 20, 2, "12,50", 0, 5, "n", "N.Not", 0, true},
    {"LettreIInapte", false, 0, 20, 2, "", 0, 0, "I", "Inap", 0, true},
    {"ChiffreApresCodeRepartDeZero", false, 0, 20, 2, "Abs", 3, 0, "5", "5,00", 1, false},
    {"EspaceVide", false, 0, 20, 2, "12,50", 2, 0, " ", "", 0, true},
    {"ChiffreDansTexteVide", false, 0, 20, 2, "", 0, 0, "7", "7,00", 1, false},
    {"SupprSurZeroVide", false, 0, 20, 2, "0,00", 0, 0, "\x7f", "", 0, true},
    {"RetourArriereSurCodeVide", false, 0, 20, 2, "Abs", 3, 0, "\b", "", 0, true},
    {"RetourArriereSurCentVide", false, 0, 100, 2, "100,0", 5, 0, "\b", "", 0, true},
    {"DixVirguleZeroDevientCent", false, 0, 100, 2, "10,00", 2, 0, "0", "100,0", 5, true},
    {"DixSousBaremeVingtReste", false, 0, 20, 2, "10,00", 2, 0, "0", "10,00", 2, false},
    {"MoinsRefuseSansMinimumNegatif", false, 0, 20, 2, "5,00", 1, 0, "-", "5,00", 1, true},
    {"MoinsDonneNegatif", false, -20, 20, 2, "5,00", 1, 0, "-", "-5,00", 1, true},
    {"MoinsSurNegatifRetire", false, -20, 20, 2, "-5,00", 2, 0, "-", "5,00", 0, true},
    {"PlusRetireLeSigne", false, -20, 20, 2, "-5,00", 2, 0, "+", "5,00", 0, true},
    {"SigneEnFinRefuse", false, -20, 20, 2, "5,00", 4, 0, "-", "5,00", 4, true},
    {"VirguleVaAuxDecimales", false, 0, 20, 2, "12,50", 0, 0, ",", "12,50", 3, true},
    {"PointVaAuxDecimales", false, 0, 20, 2, "12,50", 1, 0, ".", "12,50", 3, true},
    {"DecimaleEcrasee", false, 0, 20, 2, "12,50", 3, 0, "7", "12,70", 4, false},
    {"PremierZeroEcrase", false, 0, 20, 2, "0,00", 0, 0, "3", "3,00", 1, false},
    {"ChiffreInsereAvantSeparateur", false, 0, 20, 2, "5,00", 1, 0, "4", "54,00", 2, false},
    {"ChiffreEnFinRefuse", false, 0, 20, 2, "12,50", 5, 0, "4", "12,50", 5, true},
    {"LettreQuelconqueRefusee", false, 0, 20, 2, "12,50", 1, 0, "x", "12,50", 1, true},
    {"RetourArriereDecimale", false, 0, 20, 2, "12,50", 4, 0, "\b", "12,00", 3, true},
    {"CoefficientSansCode", true, 0, 99, 2, "1,00", 0, 0, "a", "1,00", 0, true},
    {"CoefficientEspaceRefuse", true, 0, 99, 2, "1,00", 0, 0, " ", "1,00", 0, true},
    {"CoefficientSupprGardeLeZero", true, 0, 99, 2, "0,00", 0, 0, "\x7f", "0,00", 1, true},
    {"BaremeSansVirgule", true, 1, 100, 0, "20", 0, 0, ",", "20", 0, true},
    {"BaremeChiffreInsere", true, 1, 100, 0, "20", 1, 0, "5", "250", 2, false},
};

void Preparer(TChampsSaisieNoteOuCoefficient& Champ, const CasTouche& C) {
  Champ.setText(QString::fromStdString(C.Texte));
  Champ.SetSelStart(C.Debut);
  Champ.SetSelLength(C.Longueur);
}

// What the key does when given to the handlers as the toolkit gives it:
// key-down first, then the character when the key-down left it.
bool Abandonnee(TChampsSaisieNoteOuCoefficient& Champ, char Touche) {
  ihm::Word Vk = 0;
  char16_t Car = static_cast<char16_t>(Touche);
  if (Touche == '\b') Vk = ihm::VK_BACK;
  if (Touche == '\x7f') {
    Vk = ihm::VK_DELETE;
    Car = 0;
  }
  if (Vk) {
    Champ.KeyDown(Vk, 0);
    if (!Vk) return true;
  }
  if (!Car) return false;
  Champ.KeyPress(Car);
  return Car == 0;
}

class SaisieNoteTouches : public SaisiesGrd, public ::testing::WithParamInterface<CasTouche> {};

TEST_F(SaisiesGrd, LeTestInstalleRevientALaFin) {
  const TTestSaisieEnCours Avant = DefinirTestSaisieEnCours(&SaisieEnCours);
  InitialiserModuleSaisiesGrd();
  EXPECT_EQ(DefinirTestSaisieEnCours(&SaisieEnCoursGrd), &SaisieEnCoursGrd);
  FinaliserModuleSaisiesGrd();
  EXPECT_EQ(DefinirTestSaisieEnCours(Avant), &SaisieEnCours);
}

TEST_P(SaisieNoteTouches, RegleDeLaTouche) {
  const CasTouche& C = GetParam();
  FenetreEssai F;
  {
    // The rule's own answer: whether the key reaches the edit.
    TChampsSaisieNoteOuCoefficient Champ(&F.W, 0, C.Coefficient, C.Min, C.Max, C.Decimales);
    Champ.show();
    Preparer(Champ, C);
    EXPECT_EQ(Abandonnee(Champ, C.Touche[0]), C.Abandonnee);
  }
  // The same key typed.
  TChampsSaisieNoteOuCoefficient Champ(&F.W, 0, C.Coefficient, C.Min, C.Max, C.Decimales);
  Champ.show();
  Champ.setFocus();
  Preparer(Champ, C);
  Taper(&Champ, C.Touche);
  EXPECT_EQ(Champ.Text(), C.Attendu);
  EXPECT_EQ(Champ.SelStart(), C.Curseur);
  EXPECT_EQ(EtatSaisie, 0u);
}

INSTANTIATE_TEST_SUITE_P(Cas, SaisieNoteTouches, ::testing::ValuesIn(CasTouches),
                         [](const auto& I) { return std::string(I.param.Nom); });

// The rows again, typed into the fields the routines open over a list cell:
// one entry for each set of bounds, cancelled at the end.
TEST_F(SaisiesGrd, LesReglesDansLesChampsOuvertsSurUneCellule) {
  FenetreEssai F;
  ListeInteractive Liste;
  Liste.setParent(&F.W);
  Liste.show();
  const ihm::TRect Cellule = Liste.RectangleCellule(2, 2);
  struct TGroupe {
    bool Coefficient;
    double Min, Max;
    int Decimales;
  };
  const TGroupe Groupes[] = {{false, 0, 20, 2}, {false, 0, 100, 2}, {false, -20, 20, 2}, {true, 0, 99, 2},
                             {true, 1, 100, 0}};
  int Rejoues = 0;
  for (const TGroupe& G : Groupes) {
    DansLaBoucle([&] {
      ASSERT_NE(ChampsSaisieNote, nullptr);
      for (const CasTouche& C : CasTouches) {
        if (C.Coefficient != G.Coefficient || C.Min != G.Min || C.Max != G.Max || C.Decimales != G.Decimales)
          continue;
        SCOPED_TRACE(C.Nom);
        Preparer(*ChampsSaisieNote, C);
        Taper(ChampsSaisieNote, C.Touche);
        EXPECT_EQ(ChampsSaisieNote->Text(), C.Attendu);
        EXPECT_EQ(ChampsSaisieNote->SelStart(), C.Curseur);
        ++Rejoues;
      }
      Taper(ChampsSaisieNote, "\x1b");
    });
    TypeToucheDeValidation V = tvAucune;
    TypeNoteControle Valeur = 5 * 256;
    const auto Borne = [](double D) {
      return static_cast<TypeNoteControle>((D < 0 ? 0x8000 : 0) | static_cast<int>(std::abs(D)) * 256);
    };
    bool R = false;
    if (!G.Coefficient)
      R = SaisieNote(Liste.ZoneClient(), Cellule, false, 0, Borne(G.Min), Borne(G.Max), nullptr, V, Valeur);
    else if (G.Decimales == 2)
      R = SaisieCoefficient(Liste.ZoneClient(), Cellule, false, 0, Borne(G.Min), Borne(G.Max), false, nullptr, V,
                            Valeur);
    else
      R = SaisieBareme(Liste.ZoneClient(), Cellule, false, 0, Borne(G.Min), Borne(G.Max), false, nullptr, V, Valeur);
    EXPECT_FALSE(R);
    EXPECT_EQ(Valeur, 5 * 256);
  }
  EXPECT_EQ(Rejoues, static_cast<int>(std::size(CasTouches)));
  EXPECT_TRUE(Messages.Textes.empty());
}

// ---- The mark routine's ends

TEST_F(SaisiesGrd, NoteValideeParEntree) {
  FenetreEssai F;
  struct {
    const char* Touches;
    bool Resultat;
    TypeNoteControle Attendue;
  } const Cas[] = {
      {"a\r", true, 0xFFFD},           // Abs
      {" \r", true, 0xFFFE},           // no mark: what an empty text gives
      {"15,5\r", true, 15 * 256 + 50},  // typed over the selected text
      {"\x1b", false, 7 * 256},        // Escape: the value stays
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Touches);
    DansLaBoucle([&] { Taper(ChampsSaisieNote, C.Touches); });
    TypeToucheDeValidation V = tvAucune;
    TypeNoteControle N = 7 * 256;
    EXPECT_EQ(SaisieNote(&F.W, ihm::Rect(10, 10, 70, 30), true, 0, 0, Note20, nullptr, V, N), C.Resultat);
    EXPECT_EQ(N, C.Attendue);
    EXPECT_EQ(V, C.Resultat ? tvRetour : tvAucune);
    EXPECT_EQ(ChampsSaisieNote, nullptr);
    EXPECT_FALSE(SaisieSpecifiqueEnCours);
  }
}

TEST_F(SaisiesGrd, NoteAuDessusDuBaremeUnSeulMessage) {
  FenetreEssai F;
  TChampsSaisieNoteOuCoefficient* Ouvert = nullptr;
  DansLaBoucle([&] {
    Ouvert = ChampsSaisieNote;
    ChampsSaisieNote->setText("25,00");
    Taper(ChampsSaisieNote, "\r");
  });
  TypeToucheDeValidation V = tvAucune;
  TypeNoteControle N = 7 * 256;
  EXPECT_FALSE(SaisieNote(&F.W, ihm::Rect(10, 10, 70, 30), true, 0, 0, Note20, nullptr, V, N));
  EXPECT_NE(Ouvert, nullptr);
  EXPECT_EQ(N, 7 * 256);
  ASSERT_EQ(Messages.Textes.size(), 1u);
  EXPECT_EQ(Messages.Textes[0], "La valeur doit être comprise entre  0,00 et 20,00.");
}

TEST_F(SaisiesGrd, CliquerAilleursValideLaNoteEtAnnuleLeCoefficient) {
  FenetreEssai F;
  auto* Bouton = new ihm::Button(&F.W);
  Bouton->SetBounds(200, 200, 80, 25);
  Bouton->show();
  TypeEtatSaisie EtatAuClic = 0;
  Bouton->OnClick = [&](QObject*) { EtatAuClic = EtatSaisie; };
  // A mark: the click validates it before the button acts.
  DansLaBoucle([&] {
    Taper(ChampsSaisieNote, "12");
    QTest::mouseClick(Bouton, Qt::LeftButton);
  });
  TypeToucheDeValidation V = tvAucune;
  TypeNoteControle N = 7 * 256;
  EXPECT_TRUE(SaisieNote(&F.W, ihm::Rect(10, 10, 70, 30), true, 0, 0, Note20, nullptr, V, N));
  EXPECT_EQ(N, 12 * 256);
  EXPECT_TRUE(EtatAuClic & esValidee);
  // A coefficient without ValiderEnSortant: the click cancels it.
  DansLaBoucle([&] {
    Taper(ChampsSaisieNote, "3");
    QTest::mouseClick(Bouton, Qt::LeftButton);
  });
  TypeNoteControle Coef = 256;
  EXPECT_FALSE(SaisieCoefficient(&F.W, ihm::Rect(10, 10, 70, 30), true, 0, 0, 99 * 256, false, nullptr, V, Coef));
  EXPECT_EQ(Coef, 256);
  EXPECT_TRUE(Messages.Textes.empty());
}

TEST_F(SaisiesGrd, UneSecondeSaisieDeNoteRepondNonAussitot) {
  FenetreEssai F;
  bool Seconde = true;
  TypeNoteControle Autre = 3 * 256;
  DansLaBoucle([&] {
    TypeToucheDeValidation V2 = tvAucune;
    Seconde = SaisieNote(&F.W, ihm::Rect(100, 10, 160, 30), true, 0, 0, Note20, nullptr, V2, Autre);
    Taper(ChampsSaisieNote, "\x1b");
  });
  TypeToucheDeValidation V = tvAucune;
  TypeNoteControle N = 7 * 256;
  EXPECT_FALSE(SaisieNote(&F.W, ihm::Rect(10, 10, 70, 30), true, 0, 0, Note20, nullptr, V, N));
  EXPECT_FALSE(Seconde);
  EXPECT_EQ(Autre, 3 * 256);
}

TEST_F(SaisiesGrd, SansConversionsInstalleesLaSaisieLeve) {
  TGardePortsControles Vides{TPortsControles{}};
  FenetreEssai F;
  TypeToucheDeValidation V = tvAucune;
  TypeNoteControle N = 0;
  EXPECT_THROW(SaisieNote(&F.W, ihm::Rect(10, 10, 70, 30), true, 0, 0, Note20, nullptr, V, N), Exception);
  EXPECT_EQ(ChampsSaisieNote, nullptr);
}

TEST_F(SaisiesGrd, ChampsCreesSelonLesBornes) {
  FenetreEssai F;
  TChampsSaisieNoteOuCoefficient Positif(&F.W, 1, true, 0, 99, 2);
  TChampsSaisieNoteOuCoefficient Negatif(&F.W, 0, true, -20, 20, 2);
  EXPECT_EQ(Positif.maxLength(), 5);
  EXPECT_EQ(Negatif.maxLength(), 6);  // room for the sign
  EXPECT_TRUE(Positif.hasFrame());
  EXPECT_FALSE(Negatif.hasFrame());
  EXPECT_FALSE(Positif.TabStop());
}

TEST_F(SaisiesGrd, BaremeVideDonneVingt) {
  FenetreEssai F;
  DansLaBoucle([&] {
    ChampsSaisieNote->setText("");
    Taper(ChampsSaisieNote, "\r");
  });
  TypeToucheDeValidation V = tvAucune;
  TypeNoteControle B = 50 * 256;
  // With bounds, an empty scale is no number: the error ends the entry and
  // the value stays.
  EXPECT_FALSE(SaisieBareme(&F.W, ihm::Rect(10, 10, 70, 30), true, 0, 256, Note100, true, nullptr, V, B));
  EXPECT_EQ(B, 50 * 256);
  // Without bounds the empty text gives the usual scale.
  DansLaBoucle([&] {
    ChampsSaisieNote->setText("");
    Taper(ChampsSaisieNote, "\r");
  });
  EXPECT_TRUE(SaisieBareme(&F.W, ihm::Rect(10, 10, 70, 30), true, 0, 0, 0, true, nullptr, V, B));
  EXPECT_EQ(B, Note20);
}

// ---- The rich-text field

struct TCorrecteurListe : ICorrecteur {
  std::set<std::u16string> Connus{u"bon", u"travail", u"élève", u"sérieux"};
  bool MotCorrect(const std::u16string& Mot) override { return Connus.count(Mot) > 0; }
};

bool RefuseShiftEntree(ihm::Word Touche, ihm::TShiftState Shift, bool, bool, TypeToucheDeValidation& V) {
  if (Touche != ihm::VK_RETURN || (Shift & ihm::ssShift)) return false;
  V = tvRetour;
  return true;
}

TEST_F(SaisiesGrd, TexteRichRenduInchange) {
  FenetreEssai F;
  ihm::Panel Zone(&F.W);
  Zone.SetBounds(0, 0, 300, 200);
  const std::string Initial = "Élève sérieux, très à l'écoute.\r\n\r\nDeuxième ligne avec blancs   ";
  DansLaBoucle([&] { Taper(ChampsSaisieTexteRichEdit, "\r"); });
  TypeToucheDeValidation V = tvAucune;
  std::string Texte = Initial;
  EXPECT_TRUE(SaisieTexteRichEdit(&Zone, ihm::Rect(0, 0, 300, 200), 1000, false, false, nullptr, V, Texte, nullptr,
                                  true));
  EXPECT_EQ(Texte, Initial);
  EXPECT_EQ(V, tvRetour);
}

TEST_F(SaisiesGrd, TexteRichShiftEntreeFaitUnSautEntreeValide) {
  FenetreEssai F;
  ihm::Panel Zone(&F.W);
  Zone.SetBounds(0, 0, 300, 200);
  DansLaBoucle([&] {
    ChampsSaisieTexteRichEdit->moveCursor(QTextCursor::End);
    Taper(ChampsSaisieTexteRichEdit, "ab");
    Taper(ChampsSaisieTexteRichEdit, "\r", Qt::ShiftModifier);
    Taper(ChampsSaisieTexteRichEdit, "cd\r");
  });
  TypeToucheDeValidation V = tvAucune;
  std::string Texte = "x";
  EXPECT_TRUE(SaisieTexteRichEdit(&Zone, ihm::Rect(0, 0, 300, 200), 1000, false, false, &RefuseShiftEntree, V,
                                  Texte, nullptr, true));
  EXPECT_EQ(Texte, "xab\r\ncd");
}

TEST_F(SaisiesGrd, TexteRichCollerSansMiseEnFormeEtLongueurMax) {
  FenetreEssai F;
  ihm::Panel Zone(&F.W);
  Zone.SetBounds(0, 0, 300, 200);
  DansLaBoucle([&] {
    auto* C = ChampsSaisieTexteRichEdit;
    auto* Donnees = new QMimeData;
    Donnees->setHtml("<b>gras</b> et <i>penché</i>");
    Donnees->setText("gras et penché");
    QApplication::clipboard()->setMimeData(Donnees);
    C->moveCursor(QTextCursor::End);
    QTest::keyClick(C, Qt::Key_V, Qt::ControlModifier);
    Taper(C, "\r");
  });
  TypeToucheDeValidation V = tvAucune;
  std::string Texte;
  EXPECT_TRUE(SaisieTexteRichEdit(&Zone, ihm::Rect(0, 0, 300, 200), 10, false, false, nullptr, V, Texte, nullptr,
                                  true));
  // No formatting came with it, and the text stops at its 10 characters.
  EXPECT_EQ(Texte, "gras et pe");
}

TEST_F(SaisiesGrd, TexteRichOuvertPendantUneAutreSaisieLaValideEtRepondNon) {
  FenetreEssai F;
  ihm::Panel Zone(&F.W);
  Zone.SetBounds(0, 100, 300, 100);
  bool Riche = true;
  DansLaBoucle([&] {
    Taper(ChampsSaisieNote, "9");
    TypeToucheDeValidation V2 = tvAucune;
    std::string T = "texte";
    Riche = SaisieTexteRichEdit(&Zone, ihm::Rect(0, 0, 300, 100), 100, false, false, nullptr, V2, T, nullptr, true);
  });
  TypeToucheDeValidation V = tvAucune;
  TypeNoteControle N = 7 * 256;
  EXPECT_TRUE(SaisieNote(&F.W, ihm::Rect(10, 10, 70, 30), true, 0, 0, Note20, nullptr, V, N));
  EXPECT_EQ(N, 9 * 256);
  EXPECT_FALSE(Riche);
  EXPECT_EQ(ChampsSaisieTexteRichEdit, nullptr);
}

TEST_F(SaisiesGrd, MotsRefusesSoulignesSelonDroitEtOption) {
  TCorrecteurListe Correcteur;
  struct {
    bool Droit, Option;
    std::vector<std::u16string> Soulignes;
  } const Cas[] = {
      {true, true, {u"trvail", u"seriuex"}},
      {false, true, {}},
      {true, false, {}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(testing::Message() << C.Droit << C.Option);
    Etat.Droit = C.Droit;
    Etat.Correction = C.Option;
    // The screens' indicators the previous entry set would end this one.
    Etat.IndicateurCahier = Etat.IndicateurInformations = false;
    FenetreEssai F;
    ihm::Panel Zone(&F.W);
    Zone.SetBounds(0, 0, 300, 200);
    std::vector<std::u16string> Vus;
    DansLaBoucle([&] {
      ASSERT_NE(ChampsSaisieTexteRichEdit, nullptr);
      Vus = ChampsSaisieTexteRichEdit->MotsSoulignes();
      Taper(ChampsSaisieTexteRichEdit, "\x1b");
    });
    TypeToucheDeValidation V = tvAucune;
    std::string Texte = "Bon trvail, élève seriuex.";
    Correcteur.Connus.insert(u"Bon");
    EXPECT_FALSE(SaisieTexteRichEdit(&Zone, ihm::Rect(0, 0, 300, 200), 1000, false, false, nullptr, V, Texte,
                                     &Correcteur, true));
    EXPECT_EQ(Vus, C.Soulignes);
  }
}

TEST_F(SaisiesGrd, SaisieEnCoursSelonChampsEtEcrans) {
  InitialiserModuleSaisiesGrd();
  EXPECT_FALSE(TestSaisieEnCours());
  bool* Indicateurs[] = {&Etat.IndicateurAppreciation, &Etat.IndicateurCahier, &Etat.IndicateurInformations};
  for (bool* I : Indicateurs) {
    *I = true;
    EXPECT_TRUE(SaisieEnCoursGrd());
    EXPECT_TRUE(TestSaisieEnCours());
    *I = false;
  }
  FenetreEssai F;
  bool VuNote = false, VuRiche = false;
  DansLaBoucle([&] {
    VuNote = TestSaisieEnCours();
    Taper(ChampsSaisieNote, "\x1b");
  });
  TypeToucheDeValidation V = tvAucune;
  TypeNoteControle N = 0;
  SaisieNote(&F.W, ihm::Rect(10, 10, 70, 30), true, 0, 0, Note20, nullptr, V, N);
  ihm::Panel Zone(&F.W);
  DansLaBoucle([&] {
    VuRiche = TestSaisieEnCours();
    Taper(ChampsSaisieTexteRichEdit, "\x1b");
  });
  std::string T;
  SaisieTexteRichEdit(&Zone, ihm::Rect(0, 0, 10, 10), 10, false, false, nullptr, V, T, nullptr, true);
  EXPECT_TRUE(VuNote);
  EXPECT_TRUE(VuRiche);
  // The rich-text entry set the homework-book and web-information screens'
  // indicators.
  EXPECT_TRUE(Etat.IndicateurCahier);
  EXPECT_TRUE(Etat.IndicateurInformations);
  Etat.IndicateurCahier = Etat.IndicateurInformations = false;
  EXPECT_FALSE(TestSaisieEnCours());
}

TEST_F(SaisiesGrd, MessagesDesCoefficientsNonModifiables) {
  Etat.SousServices = {7};
  MessageCoefficientDevoirNonModifiable(3);
  MessageDevoirFacultatifNonModifiable(7);
  MessageCoefficientNonSaisissable(7);
  MessageCoefficientSousServiceNonEditable();
  Etat.GenrePeriode = 1;
  MessageCoefficientSousServiceNonEditable();
  ASSERT_EQ(Messages.Textes.size(), 5u);
  EXPECT_EQ(Messages.Textes[0],
            "Ce service a un devoir noté : le coefficient d'un devoir ne peut plus être modifié.");
  EXPECT_EQ(Messages.Textes[1],
            "Ce sous-service a un devoir noté : le caractère facultatif d'un devoir ne peut plus être modifié.");
  EXPECT_EQ(Messages.Textes[2],
            "Ce sous-service  n'est constitué d'aucun élève : son coefficient ne peut pas être saisi.");
  EXPECT_EQ(Messages.Textes[3].rfind("La période active est clôturée :", 0), 0u);
  EXPECT_EQ(Messages.Textes[4].rfind("Au moins une période est clôturée :", 0), 0u);
}

}  // namespace
}  // namespace grd::controls::essai
