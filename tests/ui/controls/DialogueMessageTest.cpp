#include "ui/controls/DialogueMessage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "ImageApprouvee.h"
#include "HorlogeFactice.h"
#include "framework/RamasseMiettes.h"
#include "framework/Resultat.h"
#include "framework/Traces.h"
#include "platform/BoucleEvenements.h"
#include "platform/DateHeure.h"
#include "ui/ihm/AideIhm.h"
#include "ui/ihm/BoucleQt.h"
#include "ui/ihm/Minuterie.h"
#include "values/PortsDialogue.h"

namespace grd::controls {
namespace essai_dialogue {

// Acts on every message window as soon as it is shown (from the loop of its
// modal display), and keeps what was shown.
class TRepondeur : public QObject {
 public:
  explicit TRepondeur(std::function<void(QWidget&)> Action) : FAction(std::move(Action)) {
    qApp->installEventFilter(this);
  }
  ~TRepondeur() override { qApp->removeEventFilter(this); }
  std::vector<std::string> Textes;

 protected:
  bool eventFilter(QObject* O, QEvent* E) override {
    if (E->type() != QEvent::Show || !O->isWidgetType()) return false;
    auto* W = static_cast<QWidget*>(O);
    if (!W->isWindow() || !(dynamic_cast<TTmxMessageForm*>(W) || qobject_cast<QMessageBox*>(W))) return false;
    if (auto* J = FicheMessageJPEG(); J && dynamic_cast<TTmxMessageForm*>(W)) Textes.push_back(J->LabelTexte->Caption());
    QPointer<QWidget> P(W);
    QTimer::singleShot(0, W, [this, P] {
      if (P) FAction(*P);
    });
    return false;
  }

 private:
  std::function<void(QWidget&)> FAction;
};

void Touche(QWidget& W, Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) { QTest::keyClick(&W, K, M); }

class DialogueMessageEssai : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleResultat();
    InitialiserModuleDialogue();
    NomApplicationMessage = "Gradalis";
  }
  void TearDown() override {
    FinaliserModuleDialogue();
    CrochetDialogueMessage = nullptr;
    CrochetDialogueMessageTemporise = nullptr;
    TSingletonRamasseMiettes::Collecter();
  }

  // Builds a dialog, hands it to Verifier, gives the panels back.
  void AvecFiche(const std::string& Texte, const std::string& Titre, TypeImageMessage Image,
                 TypeBoutonsMessage Boutons, const std::function<void(TTmxMessageForm&, TTmxMessageJPEG&)>& Verifier) {
    std::unique_ptr<TTmxMessageForm> F(CreerFicheMessage(Texte, Titre, Image, Boutons, nullptr, 0));
    Verifier(*F, *FicheMessageJPEG());
    RendrePanneauxMessage();
  }
};

std::string Lignes(int N) {
  std::string T;
  for (int I = 1; I <= N; ++I) T += (I > 1 ? "\\crlf\\" : "") + std::string("Ligne ") + std::to_string(I);
  return T;
}

TEST(DialogueMessageDimensions, HauteurSelonLeTexte) {
  struct TCas {
    int H, HEtroit;  // measured at 408 and at 393 pixels
    bool Barre;
    int Client, Panneau, Max;
  };
  const std::vector<TCas> Cas{
      {100, 100, false, 155, 118, 0},  {117, 117, false, 155, 118, 0}, {118, 118, false, 155, 118, 0},
      {300, 300, false, 337, 300, 0},  {417, 417, false, 454, 417, 0}, {418, 418, false, 455, 418, 0},
      {419, 430, true, 455, 418, 12},  {600, 620, true, 455, 418, 202},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.H);
    const TDimensionsMessage D =
        CalculerDimensionsMessage([&](int Largeur) { return Largeur == 408 ? C.H : Largeur == 393 ? C.HEtroit : -1; });
    EXPECT_EQ(D.AvecBarre, C.Barre);
    EXPECT_EQ(D.ClientHeight, C.Client);
    EXPECT_EQ(D.HauteurPanneau, C.Panneau);
    EXPECT_EQ(D.MaxBarre, C.Max);
    EXPECT_EQ(D.H, C.Barre ? C.HEtroit : C.H);
  }
}

TEST_F(DialogueMessageEssai, TaillesDeLaFicheConstruite) {
  // A short text.
  AvecFiche("Bonjour", "", tiInformation, bmOk, [](TTmxMessageForm& F, TTmxMessageJPEG& J) {
    EXPECT_EQ(F.Width(), 500);
    EXPECT_EQ(F.Height(), 155);
    EXPECT_EQ(J.PanelTitreTexteScrollbar->BoundsRect(), ihm::Bounds(58, 4, 438, 118));
    EXPECT_EQ(J.PanelPourLesBoutons->BoundsRect(), ihm::Bounds(0, 122, 500, 33));
    EXPECT_EQ(J.PanelPourLesImages->BoundsRect(), ihm::Bounds(0, 0, 58, 122));
    EXPECT_FALSE(J.ScrollBarTitreEtTexte->isVisibleTo(&F));
    EXPECT_EQ(J.LabelTitre->BoundsRect().Left, 15);
    EXPECT_EQ(J.LabelTitre->Top(), 4);
    EXPECT_EQ(J.LabelTexte->Top(), 4 + J.LabelTitre->Height() + 15);
    EXPECT_EQ(J.LabelTexte->Width(), 408);
  });
  // Fifteen lines: H + 37.
  AvecFiche(Lignes(15), "Titre", tiInformation, bmOk, [](TTmxMessageForm& F, TTmxMessageJPEG& J) {
    const int H = J.LabelTitre->Height() + J.LabelTexte->Height() + 23;
    ASSERT_GT(H, 118);
    ASSERT_LT(H, 418);
    EXPECT_EQ(F.Height(), H + 37);
    EXPECT_EQ(J.PanelTitreTexteScrollbar->Height(), H);
    EXPECT_EQ(J.PanelTitreEtTexte->BoundsRect(), ihm::Bounds(0, 0, 438, H));
  });
  // Sixty lines: the scroll bar, 455 and 418.
  AvecFiche(Lignes(60), "Titre", tiInformation, bmOk, [](TTmxMessageForm& F, TTmxMessageJPEG& J) {
    const int H = J.LabelTitre->Height() + J.LabelTexte->Height() + 23;
    EXPECT_EQ(F.Height(), 455);
    EXPECT_EQ(J.PanelTitreTexteScrollbar->Height(), 418);
    EXPECT_TRUE(J.ScrollBarTitreEtTexte->isVisibleTo(&F));
    EXPECT_EQ(J.LabelTexte->Width(), 393);
    EXPECT_EQ(J.ScrollBarTitreEtTexte->BoundsRect(), ihm::Bounds(423, 0, 15, 418));
    EXPECT_EQ(J.ScrollBarTitreEtTexte->maximum(), H - 418);
    EXPECT_EQ(J.ScrollBarTitreEtTexte->value(), 0);
    EXPECT_EQ(J.PanelTitreEtTexte->BoundsRect(), ihm::Bounds(0, 0, 423, H));
    // Scrolling moves the text up.
    J.ScrollBarTitreEtTexte->setValue(50);
    EXPECT_EQ(J.PanelTitreEtTexte->Top(), -50);
  });
  // Nothing carries over: a short text after the long one.
  AvecFiche("Court", "", tiInformation, bmOk, [](TTmxMessageForm& F, TTmxMessageJPEG& J) {
    EXPECT_EQ(F.Height(), 155);
    EXPECT_FALSE(J.ScrollBarTitreEtTexte->isVisibleTo(&F));
    EXPECT_EQ(J.LabelTexte->Width(), 408);
  });
}

TEST_F(DialogueMessageEssai, LesSixJeuxDeBoutons) {
  struct TCas {
    TypeBoutonsMessage Boutons;
    std::vector<std::string> DeDroiteAGauche;
    std::vector<int> Gauches;
    std::string Defaut, Annuler, LegendeOk;
  };
  const std::vector<TCas> Cas{
      {bmOui | bmNon | bmAnnuler, {"BoutonMDBCancel", "BoutonMDBNo", "BoutonMDBYes"}, {421, 342, 263}, "BoutonMDBYes", "BoutonMDBCancel", ""},
      {bmOui | bmNon, {"BoutonMDBNo", "BoutonMDBYes"}, {421, 342}, "BoutonMDBYes", "BoutonMDBNo", ""},
      {bmOk | bmAnnuler, {"BoutonMDBOk", "BoutonMDBCancel"}, {421, 342}, "BoutonMDBOk", "BoutonMDBCancel", " Valider "},
      {bmOk, {"BoutonMDBOk"}, {421}, "BoutonMDBOk", "BoutonMDBOk", " Fermer "},
      {bmOui | bmAnnuler, {"BoutonMDBCancel", "BoutonMDBYes"}, {421, 342}, "BoutonMDBYes", "BoutonMDBCancel", ""},
      {bmOui | bmNon | bmPourTous,
       {"BoutonMDBNoToAll", "BoutonMDBNo", "BoutonMDBYesToAll", "BoutonMDBYes"},
       {399, 320, 219, 140},
       "BoutonMDBYes",
       "BoutonMDBNo",
       ""},
      {bmNon, {}, {}, "", "", ""},                  // any other set: no button
      {bmOk | bmReessayer, {}, {}, "", "", ""},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(int(C.Boutons));
    AvecFiche("Texte", "", tiDefaut, C.Boutons, [&](TTmxMessageForm& F, TTmxMessageJPEG& J) {
      std::vector<TTmxSpeedButton*> Visibles;
      std::string Defaut, Annuler;
      for (TTmxSpeedButton* B : J.Boutons()) {
        if (B->isVisibleTo(&F)) Visibles.push_back(B);
        if (B->Default()) Defaut += B->Name();
        if (B->Cancel()) Annuler += B->Name();
      }
      std::sort(Visibles.begin(), Visibles.end(), [](auto* X, auto* Y) { return X->Left() > Y->Left(); });
      std::vector<std::string> Noms;
      std::vector<int> Gauches;
      for (auto* B : Visibles) {
        Noms.push_back(B->Name());
        Gauches.push_back(B->Left());
        EXPECT_EQ(B->Top(), 4);
        EXPECT_EQ(B->Height(), 25);
        EXPECT_TRUE(B->Transparent());
        EXPECT_FALSE(B->Flat());
      }
      EXPECT_EQ(Noms, C.DeDroiteAGauche);
      EXPECT_EQ(Gauches, C.Gauches);
      EXPECT_EQ(Defaut, C.Defaut);
      EXPECT_EQ(Annuler, C.Annuler);
      if (!C.LegendeOk.empty()) EXPECT_EQ(J.BoutonMDBOk->Caption(), C.LegendeOk);
    });
  }
  AvecFiche("Texte", "", tiDefaut, bmOui | bmNon | bmPourTous, [](TTmxMessageForm&, TTmxMessageJPEG& J) {
    const std::map<std::string, std::string> Legendes{{"BoutonMDBYes", " &Oui "},
                                                      {"BoutonMDBNo", " &Non "},
                                                      {"BoutonMDBCancel", " Annuler "},
                                                      {"BoutonMDBYesToAll", " Oui pour tous "},
                                                      {"BoutonMDBNoToAll", " Non pour tous "}};
    for (TTmxSpeedButton* B : J.Boutons())
      if (Legendes.count(B->Name())) EXPECT_EQ(B->Caption(), Legendes.at(B->Name())) << B->Name();
    EXPECT_EQ(J.BoutonMDBYesToAll->ModalResult, 10);
    EXPECT_EQ(J.BoutonMDBNoToAll->ModalResult, 9);
  });
}

TEST_F(DialogueMessageEssai, LegendeCouleurEtImageSelonLeGenre) {
  struct TCas {
    TypeImageMessage Image;
    TypeBoutonsMessage Boutons;
    std::string Legende;
    ihm::TColor Couleur;
    std::string ImageVisible;
  };
  const std::vector<TCas> Cas{
      {tiDefaut, bmOk, "Gradalis - Information", 0x99CC99, "ImageInformationND"},
      {tiDefaut, bmOui | bmNon, "Gradalis - Confirmation", 0x99CC99, "ImageInformationND"},
      {tiConfirmation, bmOui | bmNon, "Gradalis - Confirmation", 0x9999CC, "ImageConfirmationND"},
      {tiConseil, bmOk, "Gradalis - Conseil", 0x99CC99, "ImageInformationND"},
      {tiInformation, bmOui | bmNon, "Gradalis - Information", 0x99CC99, "ImageInformationND"},
      {tiAide, bmOk, "Gradalis - Aide", 0xCCCC99, "ImageAideND"},
      {tiAlerte, bmOk, "Gradalis - Alerte", ihm::clRed, ""},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Legende + " " + std::to_string(C.Image));
    AvecFiche("Texte", "Titre", C.Image, C.Boutons, [&](TTmxMessageForm& F, TTmxMessageJPEG& J) {
      EXPECT_EQ(F.Caption(), C.Legende);
      EXPECT_EQ(F.Color(), C.Couleur);
      EXPECT_EQ(J.PanelPourLesImages->Color(), C.Couleur);
      EXPECT_EQ(J.PanelPourLesBoutons->Color(), C.Couleur);
      EXPECT_EQ(J.PanelTitreTexteScrollbar->Color(), ihm::clWhite);
      std::string Visibles;
      for (ihm::Image* I : {J.ImageInformationND, J.ImageConfirmationND, J.ImageAideND})
        if (I->isVisibleTo(&F)) Visibles += I->Name();
      EXPECT_EQ(Visibles, C.ImageVisible);
    });
  }
}

TEST_F(DialogueMessageEssai, MarqueurDeFinDeLigne) {
  AvecFiche("Un\\crlf\\Deux", "A\\crlf\\B", tiDefaut, bmOk, [](TTmxMessageForm&, TTmxMessageJPEG& J) {
    EXPECT_EQ(J.LabelTexte->Caption(), "Un\nDeux");
    EXPECT_EQ(J.LabelTitre->Caption(), "A\nB");
  });
  // Case-sensitive: the marker in capitals stays as it is.
  AvecFiche("Un\\CRLF\\Deux", "", tiDefaut, bmOk, [](TTmxMessageForm&, TTmxMessageJPEG& J) {
    EXPECT_EQ(J.LabelTexte->Caption(), "Un\\CRLF\\Deux");
  });
  // Texts are never read as markup.
  AvecFiche("<b>gras</b>", "", tiDefaut, bmOk, [](TTmxMessageForm&, TTmxMessageJPEG& J) {
    EXPECT_EQ(J.LabelTexte->textFormat(), Qt::PlainText);
  });
}

TEST_F(DialogueMessageEssai, ReponsesSelonLeGesteDeLUtilisateur) {
  struct TCas {
    const char* Nom;
    TypeBoutonsMessage Boutons;
    std::function<void(QWidget&)> Geste;
    Integer Attendu;
  };
  const auto Clic = [](const char* Bouton) {
    return [Bouton](QWidget& F) {
      QTest::mouseClick(ihm::Trouver<TTmxSpeedButton>(&F, Bouton), Qt::LeftButton, {}, QPoint(5, 5));
    };
  };
  const auto Entree = [](QWidget& F) { Touche(F, Qt::Key_Return); };
  const auto Echap = [](QWidget& F) { Touche(F, Qt::Key_Escape); };
  const std::vector<TCas> Cas{
      {"Fermer sur Entrée", bmOk, Entree, ihm::mrOk},
      {"Fermer sur Echap", bmOk, Echap, ihm::mrOk},
      {"Valider sur Entrée", bmOk | bmAnnuler, Entree, ihm::mrOk},
      {"Annuler sur Echap", bmOk | bmAnnuler, Echap, ihm::mrCancel},
      {"Oui sur Entrée", bmOui | bmNon, Entree, ihm::mrYes},
      {"Non sur Echap", bmOui | bmNon, Echap, ihm::mrNo},
      {"Annuler sur Echap (trois boutons)", bmOui | bmNon | bmAnnuler, Echap, ihm::mrCancel},
      {"Maj+Entrée ne valide pas, la fermeture annule", bmOui | bmNon,
       [](QWidget& F) {
         Touche(F, Qt::Key_Return, Qt::ShiftModifier);
         F.close();
       },
       ihm::mrCancel},
      {"clic sur Non", bmOui | bmNon | bmAnnuler, Clic("BoutonMDBNo"), ihm::mrNo},
      {"clic sur Oui pour tous", bmOui | bmNon | bmPourTous, Clic("BoutonMDBYesToAll"), 10},
      {"clic sur Non pour tous", bmOui | bmNon | bmPourTous, Clic("BoutonMDBNoToAll"), 9},
      {"accélérateur de Non", bmOui | bmNon, [](QWidget& F) { QTest::keyClick(&F, 'n'); }, ihm::mrNo},
      {"sans bouton : la case de fermeture", bmNon, [](QWidget& F) { F.close(); }, ihm::mrCancel},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TRepondeur R(C.Geste);
    EXPECT_EQ(DialogueMessage(true, "Voulez-vous continuer ?", "", tiConfirmation, C.Boutons), C.Attendu);
    EXPECT_EQ(R.Textes.size(), 1u);
    EXPECT_FALSE(AffichageMessagesEnCours());
  }
}

TEST_F(DialogueMessageEssai, FileDAttenteDansLOrdre) {
  TRepondeur R([](QWidget& F) { Touche(F, Qt::Key_Escape); });
  EXPECT_EQ(DialogueMessage(true, "un", "", tiDefaut, bmOk, nullptr, 0, 0, 0, false), ihm::mrCancel);
  EXPECT_EQ(DialogueMessage(true, "deux", "", tiDefaut, bmOk, nullptr, 0, 0, 0, false), ihm::mrCancel);
  EXPECT_TRUE(R.Textes.empty());
  EXPECT_EQ(NombreMessagesEnAttente(), 2u);
  // The third: all three shown in order, the answer being the last one's.
  EXPECT_EQ(DialogueMessage(true, "trois", "", tiDefaut, bmOui | bmNon), ihm::mrNo);
  EXPECT_EQ(R.Textes, (std::vector<std::string>{"un", "deux", "trois"}));
  EXPECT_EQ(NombreMessagesEnAttente(), 0u);
}

TEST_F(DialogueMessageEssai, UnMessageDemandePendantUnAutreAttend) {
  std::vector<Integer> ReponsesInternes;
  bool Premier = true;
  TRepondeur R([&](QWidget& F) {
    if (Premier) {
      Premier = false;
      EXPECT_TRUE(AffichageMessagesEnCours());
      // From inside the first dialog's loop (a timer, a network event).
      ReponsesInternes.push_back(DialogueMessage(true, "pendant", "", tiDefaut, bmOk));
    }
    Touche(F, Qt::Key_Return);
  });
  EXPECT_EQ(DialogueMessage(true, "avant", "", tiDefaut, bmOui | bmNon), ihm::mrOk);
  EXPECT_EQ(ReponsesInternes, (std::vector<Integer>{ihm::mrCancel}));
  EXPECT_EQ(R.Textes, (std::vector<std::string>{"avant", "pendant"}));
}

TEST_F(DialogueMessageEssai, SansDialogueRienNEstMontre) {
  struct TCas {
    TypeBoutonsMessage Boutons;
    Integer Attendu;
  };
  const std::vector<TCas> Cas{{bmOui | bmNon, ihm::mrYes}, {bmOk | bmAnnuler, ihm::mrOk}, {bmOk, ihm::mrOk},
                              {bmOui | bmNon | bmAnnuler, ihm::mrYes}};
  TRepondeur R([](QWidget& F) { F.close(); });
  for (const auto& C : Cas) EXPECT_EQ(DialogueMessage(false, "x", "", tiDefaut, C.Boutons), C.Attendu);
  EXPECT_TRUE(R.Textes.empty());
  EXPECT_EQ(NombreMessagesEnAttente(), 0u);
}

TEST_F(DialogueMessageEssai, MessageTemporiseSeFermeSeul) {
  THorlogeFactice Horloge;
  Horloge.SautAutomatique = false;
  DefinirHorloge(&Horloge);
  auto Boucle = ihm::CreerBoucleQt();
  TBoucleEvenements* Avant = &BoucleEvenements();
  DefinirBoucleEvenements(Boucle.get());
  bool OuvertApres4999 = false;
  TRepondeur R([&](QWidget& F) {
    Horloge.Avancer(4999);
    Boucle->ExecuterUneFois(false);
    OuvertApres4999 = F.isVisible();
    Horloge.Avancer(1);
    Boucle->ExecuterUneFois(false);
  });
  MettreMessageEnAttente("Connexion perdue", "", tiInformation, bmOk, nullptr, 5000);
  EXPECT_EQ(AfficherMessagesEnAttente(), ihm::mrOk);
  EXPECT_TRUE(OuvertApres4999);
  // The same through the routine of the network client.
  DialogueMessageTemporise("Mode exclusif", "", 5000, tiInformation, bmOui | bmNon);
  EXPECT_EQ(R.Textes, (std::vector<std::string>{"Connexion perdue", "Mode exclusif"}));
  DefinirBoucleEvenements(Avant);
  Boucle.reset();
  DefinirHorloge(nullptr);
}

TEST_F(DialogueMessageEssai, ControleDeLAppelant) {
  ihm::Fiche Proprietaire;
  auto* Controle = new ihm::Panel(&Proprietaire);
  Controle->SetBounds(7, 8, 300, 90);
  auto* Case = new ihm::CheckBox(Controle);
  Case->SetCaption("Ne plus afficher");
  ihm::TRect Fiche;
  ihm::TRect Place;
  bool PanneauTexteVisible = true;
  auto R = std::make_unique<TRepondeur>([&](QWidget& W) {
    auto& F = dynamic_cast<TTmxMessageForm&>(W);
    Fiche = ihm::Bounds(0, 0, F.Width(), F.Height());
    Place = Controle->BoundsRect();
    PanneauTexteVisible = FicheMessageJPEG()->PanelTitreTexteScrollbar->Widget()->parentWidget() == &F;
    // Enter while the caller's control holds the focus.
    Case->setFocus();
    Touche(*Case, Qt::Key_Return);
  });
  EXPECT_EQ(DialogueMessage(true, "ignoré", "ignoré", tiInformation, bmOui | bmNon, Controle), ihm::mrYes);
  EXPECT_EQ(Fiche, ihm::Bounds(0, 0, 362, 127));
  EXPECT_EQ(Place, ihm::Bounds(58, 4, 300, 90));
  EXPECT_FALSE(PanneauTexteVisible);
  // The control is back on its parent, the panels on the hidden form.
  EXPECT_EQ(Controle->parentWidget(), &Proprietaire);
  EXPECT_EQ(FicheMessageJPEG()->PanelPourLesImages->Widget()->parentWidget(), FicheMessageJPEG());
  EXPECT_EQ(FicheMessageJPEG()->PanelPourLesBoutons->Widget()->parentWidget(), FicheMessageJPEG());
  // A control without a parent goes with the dialog.
  R = std::make_unique<TRepondeur>([](QWidget& F) { Touche(F, Qt::Key_Return); });
  QPointer<ihm::Panel> Orphelin(new ihm::Panel());
  Orphelin->SetBounds(0, 0, 100, 40);
  EXPECT_EQ(DialogueMessage(true, "", "", tiInformation, bmOk, Orphelin.data()), ihm::mrOk);
  EXPECT_TRUE(Orphelin.isNull());
}

TEST_F(DialogueMessageEssai, CrochetsRemplacesPuisRendus) {
  struct TAppel {
    bool AvecDialogue;
    std::string Texte, Titre;
    int Image, Boutons;
    QWidget* Controle;
    Integer R1, R2, R3;
    bool DeSuite;
  };
  std::vector<TAppel> Appels;
  const TCrochetDialogueMessage Sauve = CrochetDialogueMessage;  // may be empty
  CrochetDialogueMessage = [&](bool A, const std::string& T, const std::string& Ti, TypeImageMessage I,
                               TypeBoutonsMessage B, QWidget* C, Integer R1, Integer R2, Integer R3, bool S) {
    Appels.push_back({A, T, Ti, I, B, C, R1, R2, R3, S});
    return ihm::mrNo;
  };
  QWidget Leurre;
  EXPECT_EQ(DialogueMessage(false, "t", "ti", tiAide, bmOui | bmAnnuler, &Leurre, 1, 2, 3, false), ihm::mrNo);
  ASSERT_EQ(Appels.size(), 1u);
  const TAppel& A = Appels[0];
  EXPECT_FALSE(A.AvecDialogue);
  EXPECT_EQ(A.Texte, "t");
  EXPECT_EQ(A.Titre, "ti");
  EXPECT_EQ(A.Image, tiAide);
  EXPECT_EQ(A.Boutons, bmOui | bmAnnuler);
  EXPECT_EQ(A.Controle, &Leurre);
  EXPECT_EQ(A.R1 + A.R2 * 10 + A.R3 * 100, 321);
  EXPECT_FALSE(A.DeSuite);
  CrochetDialogueMessage = Sauve;
  // Put back: the default again, which answers without a window here.
  EXPECT_EQ(DialogueMessage(false, "t", "", tiDefaut, bmOk), ihm::mrOk);
  EXPECT_EQ(Appels.size(), 1u);

  std::vector<Cardinal> Delais;
  CrochetDialogueMessageTemporise = [&](const std::string&, const std::string&, Cardinal D, TypeImageMessage,
                                        TypeBoutonsMessage, Integer, bool) { Delais.push_back(D); };
  DialogueMessageTemporise("x", "", 10000, tiDefaut, bmOk);
  EXPECT_EQ(Delais, (std::vector<Cardinal>{10000}));
  EXPECT_EQ(NombreMessagesEnAttente(), 0u);
}

TEST_F(DialogueMessageEssai, TexteDesResultats) {
  Possede<TResultat> Seul(Creer<TResultat>(false, nullptr, false));
  TErreur* Principal = Creer<TErreur>("Suppression impossible");
  std::string Texte;
  TexteDetailResultat(Principal, Texte);
  EXPECT_EQ(Texte, "Suppression impossible");
  Principal->Ajouter(Creer<TErreur>("Classe utilisée"));
  Principal->Ajouter(Creer<TErreur>("Groupe utilisé"));
  TexteDetailResultat(Principal, Texte);
  EXPECT_EQ(Texte, "Suppression impossible\r\n\r\nDétail :\r\n\r\nClasse utilisée\r\nGroupe utilisé");
  TexteResultatAvecPrefixe(Principal, "- ", Texte);
  EXPECT_EQ(Texte, "- Suppression impossible\r\n- Classe utilisée\r\n- Groupe utilisé");
  Seul->Ajouter(Principal);

  std::vector<std::pair<int, std::string>> Montres;
  CrochetDialogueMessage = [&](bool, const std::string& T, const std::string&, TypeImageMessage I,
                               TypeBoutonsMessage B, QWidget*, Integer, Integer, Integer, bool) {
    EXPECT_EQ(B, bmOk);
    Montres.push_back({I, T});
    return ihm::mrOk;
  };
  AfficherMessageIResultat(Principal, "Titre", false);
  Possede<TResultat> Simple(Creer<TResultat>(false, nullptr, false));
  AfficherMessageIResultat(Simple.get(), "Titre", false);
  // A cancellation, when asked, is not shown at all.
  EXPECT_EQ(AfficherMessageIResultat(Creer<TErreurAnnulation>("annulé"), "", true), ihm::mrOk);
  AfficherMessageIResultat(Creer<TErreurAnnulation>("annulé"), "", false);
  ASSERT_EQ(Montres.size(), 3u);
  EXPECT_EQ(Montres[0].first, tiDefaut);  // an error
  EXPECT_EQ(Montres[1].first, tiInformation);
  EXPECT_EQ(Montres[2].second, "annulé");
  // An object that is not a result is refused.
  Possede<TObjetInterfacable> Autre(Creer<TObjetInterfacable>(nullptr, false));
  EXPECT_THROW(AfficherMessageResultat(Autre.get(), "", false), Exception);
  EXPECT_EQ(AfficherMessageResultat(Seul.get(), "", false), ihm::mrOk);
  EXPECT_EQ(Montres.size(), 4u);
}

TEST_F(DialogueMessageEssai, LePortDesValeursPasseParCeDialogue) {
  // Enter answers the set's usual default, or the caller's.
  {
    TRepondeur R([](QWidget& F) { Touche(F, Qt::Key_Return); });
    EXPECT_EQ(grd::DialogueMessage(TGenreDialogue::Confirmation, "Supprimer ?", "", TBoutonsDialogue::OuiNon),
              ResultatOui);
    EXPECT_EQ(grd::DialogueMessage(TGenreDialogue::Confirmation, "Supprimer ?", "", TBoutonsDialogue::OuiNon,
                                   ResultatNon),
              ResultatNon);
    EXPECT_EQ(R.Textes, (std::vector<std::string>{"Supprimer ?", "Supprimer ?"}));
  }
  struct TCas {
    TGenreDialogue Genre;
    TBoutonsDialogue Boutons;
    int Image, Ensemble;
  };
  const std::vector<TCas> Cas{
      {TGenreDialogue::Erreur, TBoutonsDialogue::Ok, tiDefaut, bmOk},
      {TGenreDialogue::Information, TBoutonsDialogue::Ok, tiInformation, bmOk},
      {TGenreDialogue::Confirmation, TBoutonsDialogue::OuiNon, tiConfirmation, bmOui | bmNon},
      {TGenreDialogue::Avertissement, TBoutonsDialogue::OuiNonAnnuler, tiAlerte, bmOui | bmNon | bmAnnuler},
  };
  std::vector<std::pair<int, int>> Vus;
  CrochetDialogueMessage = [&](bool, const std::string&, const std::string&, TypeImageMessage I, TypeBoutonsMessage B,
                               QWidget*, Integer, Integer, Integer, bool) {
    Vus.push_back({I, B});
    return ihm::mrYes;
  };
  for (const auto& C : Cas) {
    grd::DialogueMessage(C.Genre, "x", "", C.Boutons);
    ASSERT_FALSE(Vus.empty());
    EXPECT_EQ(Vus.back(), std::make_pair(C.Image, C.Ensemble));
  }
  // Once the module is finalised, the layers below get the cautious
  // answer without any window.
  CrochetDialogueMessage = nullptr;
  FinaliserModuleDialogue();
  TRepondeur R([](QWidget& F) { F.close(); });
  EXPECT_EQ(grd::DialogueMessage(TGenreDialogue::Confirmation, "x", "", TBoutonsDialogue::OuiNon), ResultatNon);
  EXPECT_TRUE(R.Textes.empty());
  InitialiserModuleDialogue();
}

TEST_F(DialogueMessageEssai, BoiteDeMessageUneFoisLaFileLiberee) {
  FinaliserModuleDialogue();
  EXPECT_EQ(FicheMessageJPEG(), nullptr);
  struct TCas {
    TypeBoutonsMessage Boutons;
    QMessageBox::StandardButtons Attendus;
    QMessageBox::StandardButton Clic;
    Integer Reponse;
  };
  const std::vector<TCas> Cas{
      {bmOui | bmNon | bmAnnuler, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No, 7},
      {bmOui | bmNon, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 6},
      {bmAnnuler | bmReessayer, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, 4},
      {bmOk | bmAnnuler, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, 2},
      {bmOui, QMessageBox::Ok, QMessageBox::Ok, 1},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(int(C.Boutons));
    QMessageBox::StandardButtons Vus;
    QString Texte, Titre;
    TRepondeur R([&](QWidget& W) {
      auto& B = dynamic_cast<QMessageBox&>(W);
      Vus = B.standardButtons();
      Texte = B.text();
      Titre = B.windowTitle();
      B.button(C.Clic)->click();
    });
    EXPECT_EQ(DialogueMessage(true, "<i>texte</i>", "titre", tiDefaut, C.Boutons), C.Reponse);
    EXPECT_EQ(Vus, C.Attendus);
    EXPECT_EQ(Texte, "<i>texte</i>");
    EXPECT_EQ(Titre, "titre");
  }
  InitialiserModuleDialogue();
}

std::vector<std::string>& TracesModule() {
  static std::vector<std::string> T;
  return T;
}

TEST(DialogueMessageModule, DebutEtFin) {
  TracesModule().clear();
  DefinirTraceurModule([](std::string_view T) { TracesModule().emplace_back(T); });
  InitialiserModuleDialogue();
  InitialiserModuleDialogue();  // counted: the second start does nothing
  EXPECT_FALSE(NomApplicationMessage.empty());
  EXPECT_NE(FicheMessageJPEG(), nullptr);
  FinaliserModuleDialogue();
  EXPECT_NE(FicheMessageJPEG(), nullptr);
  FinaliserModuleDialogue();
  EXPECT_EQ(FicheMessageJPEG(), nullptr);
  EXPECT_TRUE(NomApplicationMessage.empty());
  DefinirTraceurModule(nullptr);
  EXPECT_EQ(TracesModule(), (std::vector<std::string>{"Initialisation du module VclDialogue.",
                                                       "Finalisation du module VclDialogue."}));
}

// ---- Golden images

TEST_F(DialogueMessageEssai, ImagesDeReference) {
  struct TCas {
    const char* Nom;
    std::string Texte, Titre;
    TypeImageMessage Image;
    TypeBoutonsMessage Boutons;
  };
  const std::vector<TCas> Cas{
      {"dialogue_information", "Les bulletins de la classe 3e B ont été imprimés.", "Impression terminée",
       tiInformation, bmOk},
      {"dialogue_confirmation",
       "Voulez-vous supprimer l'élève DUPRÉ Léa ?\\crlf\\Ses notes et ses absences seront supprimées.",
       "Suppression", tiConfirmation, bmOui | bmNon | bmAnnuler},
      {"dialogue_alerte_defilement", Lignes(40), "Erreurs de l'importation", tiAlerte, bmOk | bmAnnuler},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TRepondeur R([&](QWidget& F) {
      EXPECT_TRUE(aide_tests::ImageApprouvee(F.grab().toImage(), "ui/controls", C.Nom));
      F.close();
    });
    DialogueMessage(true, C.Texte, C.Titre, C.Image, C.Boutons);
    EXPECT_EQ(R.Textes.size(), 1u);
  }
}

}  // namespace essai_dialogue
}  // namespace grd::controls
