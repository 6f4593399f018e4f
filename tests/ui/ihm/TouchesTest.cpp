#include "ui/ihm/Touches.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "ui/ihm/AideIhm.h"
#include "ui/ihm/Application.h"
#include "ui/ihm/Controles.h"
#include "ui/ihm/Fiche.h"

namespace grd::ihm {
namespace {

struct TCasTouche {
  const char* Nom;
  TToucheBrute Brute;
  TToucheTraduite Attendu;
};

constexpr unsigned Maj = Qt::ShiftModifier, Ctrl = Qt::ControlModifier, Alt = Qt::AltModifier,
                   Pave = Qt::KeypadModifier, AltGr = Qt::GroupSwitchModifier;

TEST(Touches, TableDeTraduction) {
  const std::vector<TCasTouche> Cas{
      {"Tab", {Qt::Key_Tab, 0, u"\t"}, {VK_TAB, 0, u'\t'}},
      {"Maj+Tab", {Qt::Key_Backtab, Maj, u""}, {VK_TAB, ssShift, u'\t'}},
      {"Ctrl+Tab ne tape rien", {Qt::Key_Tab, Ctrl, u""}, {VK_TAB, ssCtrl, 0}},
      {"Échap", {Qt::Key_Escape, 0, u"\x1b"}, {VK_ESCAPE, 0, 0x1B}},
      {"Entrée", {Qt::Key_Return, 0, u"\r"}, {VK_RETURN, 0, u'\r'}},
      {"Entrée du pavé", {Qt::Key_Enter, Pave, u"\r"}, {VK_RETURN, 0, u'\r'}},
      {"Retour arrière", {Qt::Key_Backspace, 0, u"\b"}, {VK_BACK, 0, 0x08}},
      {"lettre", {Qt::Key_A, 0, u"a"}, {'A', 0, u'a'}},
      {"Maj+lettre", {Qt::Key_A, Maj, u"A"}, {'A', ssShift, u'A'}},
      {"Ctrl+A tape #1", {Qt::Key_A, Ctrl, u"\x01"}, {'A', ssCtrl, 0x01}},
      {"Alt+F", {Qt::Key_F, Alt, u"f"}, {'F', ssAlt, u'f'}},
      {"AZERTY é sur la touche 2", {Qt::Key_Eacute, 0, u"é"}, {'2', 0, u'é'}},
      {"AZERTY & sur la touche 1", {Qt::Key_Ampersand, 0, u"&"}, {'1', 0, u'&'}},
      {"AZERTY à sur la touche 0", {Qt::Key_Agrave, 0, u"à"}, {'0', 0, u'à'}},
      {"AZERTY Maj+2 tape 2", {Qt::Key_2, Maj, u"2"}, {'2', ssShift, u'2'}},
      {"AZERTY ù", {Qt::Key_Ugrave, 0, u"ù"}, {VK_OEM_3, 0, u'ù'}},
      {"AltGr+E tape €", {0x20AC, AltGr, u"€"}, {0, ssCtrl | ssAlt, u'€'}},
      {"AltGr+0 tape @", {Qt::Key_At, AltGr, u"@"}, {0, ssCtrl | ssAlt, u'@'}},
      {"séparateur du pavé en point", {Qt::Key_Period, Pave, u"."}, {VK_DECIMAL, 0, u'.'}},
      {"séparateur du pavé en virgule", {Qt::Key_Comma, Pave, u","}, {VK_DECIMAL, 0, u','}},
      {"chiffre du pavé", {Qt::Key_7, Pave, u"7"}, {VK_NUMPAD0 + 7, 0, u'7'}},
      {"moins du pavé", {Qt::Key_Minus, Pave, u"-"}, {VK_SUBTRACT, 0, u'-'}},
      {"F4", {Qt::Key_F4, 0, u""}, {VK_F1 + 3, 0, 0}},
      {"Ctrl+Fin", {Qt::Key_End, Ctrl, u""}, {VK_END, ssCtrl, 0}},
      {"Page suivante", {Qt::Key_PageDown, 0, u""}, {VK_NEXT, 0, 0}},
      {"Suppr", {Qt::Key_Delete, 0, u"\x7f"}, {VK_DELETE, 0, 0}},
      {"flèche", {Qt::Key_Up, Maj, u""}, {VK_UP, ssShift, 0}},
      {"espace", {Qt::Key_Space, 0, u" "}, {VK_SPACE, 0, u' '}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    const TToucheTraduite T = Traduire(C.Brute);
    EXPECT_EQ(T.Key, C.Attendu.Key);
    EXPECT_EQ(T.Shift, C.Attendu.Shift);
    EXPECT_EQ(static_cast<int>(T.Caractere), static_cast<int>(C.Attendu.Caractere));
  }
}

TEST(Touches, TexteDesRaccourcis) {
  EXPECT_EQ(TexteRaccourci(16463), "Ctrl+O");  // 0x4000 | 'O'
  EXPECT_EQ(TexteRaccourci(0x4000 | 0x2000 | 'S'), "Ctrl+Shift+S");
  EXPECT_EQ(TexteRaccourci(VK_F1 + 4), "F5");
  EXPECT_EQ(TexteRaccourci(0x4000 | VK_DELETE), "Ctrl+Del");
  EXPECT_EQ(TexteRaccourci(0), "");
}

void Taper(QWidget* W, int Cle, Qt::KeyboardModifiers M, const QString& Texte) {
  QKeyEvent E(QEvent::KeyPress, Cle, M, Texte);
  QCoreApplication::sendEvent(W, &E);
}

// A form with an edit, a memo, and the default and cancel buttons.
struct TFicheSaisie {
  Fiche F;
  Edit* Saisie = new Edit(&F);
  Edit* Autre = new Edit(&F);
  Memo* Notes = new Memo(&F);
  Button* Ok = new Button(&F);
  Button* Annuler = new Button(&F);
  std::string Trace;
  int Clics = 0;
  TFicheSaisie() {
    F.SetBounds(100, 100, 300, 200);
    Saisie->SetBounds(10, 10, 100, 21);
    Autre->SetBounds(10, 40, 100, 21);
    Notes->SetBounds(10, 70, 200, 60);
    Ok->Default = true;
    Ok->SetBounds(10, 160, 75, 25);
    Ok->OnClick = [this](QObject*) { Trace += "[ok]"; };
    Annuler->Cancel = true;
    Annuler->SetBounds(100, 160, 75, 25);
    Annuler->OnClick = [this](QObject*) { Trace += "[annuler]"; };
    Saisie->OnKeyDown = [this](QObject*, Word& Key, TShiftState) { Trace += "down" + std::to_string(Key) + ";"; };
    Saisie->OnKeyPress = [this](QObject*, char16_t& C) { Trace += "press" + std::to_string(int(C)) + ";"; };
    Saisie->OnExit = [this](QObject*) { Trace += "exit;"; };
    F.Show();
    essai::TournerJusqua([this] { return F.isActiveWindow(); });
    Saisie->setFocus();
  }
};

TEST(Touches, ToucheBasPuisPresseeSurUnControle) {
  TFicheSaisie S;
  Taper(S.Saisie, Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_EQ(S.Trace, "down65;press97;");
  EXPECT_EQ(S.Saisie->Text(), "a");
  // A swallowed key-down: no key-press, nothing typed.
  S.Trace.clear();
  S.Saisie->OnKeyDown = [&](QObject*, Word& Key, TShiftState) {
    S.Trace += "down;";
    if (Key == 'B') Key = 0;
  };
  Taper(S.Saisie, Qt::Key_B, Qt::NoModifier, "b");
  EXPECT_EQ(S.Trace, "down;");
  EXPECT_EQ(S.Saisie->Text(), "a");
  // The key-press changes the character typed, or swallows it.
  S.Saisie->OnKeyPress = [](QObject*, char16_t& C) {
    if (C == u'.') C = u',';
    if (C == u'-') C = 0;
  };
  Taper(S.Saisie, Qt::Key_Period, Qt::KeypadModifier, ".");
  Taper(S.Saisie, Qt::Key_Minus, Qt::NoModifier, "-");
  Taper(S.Saisie, Qt::Key_Eacute, Qt::NoModifier, "é");
  EXPECT_EQ(S.Saisie->Text(), "a,é");
}

TEST(Touches, TouchesDeDialogue) {
  TFicheSaisie S;
  // Enter and Escape press the default and cancel buttons, before the key
  // handlers of the control.
  Taper(S.Saisie, Qt::Key_Return, Qt::NoModifier, "\r");
  Taper(S.Saisie, Qt::Key_Escape, Qt::NoModifier, "\x1b");
  EXPECT_EQ(S.Trace, "[ok][annuler]");
  // A memo keeps Enter for itself.
  S.Trace.clear();
  S.Notes->setFocus();
  EXPECT_EQ(S.Trace, "exit;");  // the edit left for the memo
  S.Trace.clear();
  Taper(S.Notes, Qt::Key_X, Qt::NoModifier, "x");
  Taper(S.Notes, Qt::Key_Return, Qt::NoModifier, "\r");
  Taper(S.Notes, Qt::Key_Y, Qt::NoModifier, "y");
  EXPECT_EQ(S.Trace, "");
  EXPECT_EQ(S.Notes->Text(), "x\ny");
  // Tab moves the focus, without a key-down; the control left hears of its
  // exit.
  S.Saisie->setFocus();
  S.Trace.clear();
  Taper(S.Saisie, Qt::Key_Tab, Qt::NoModifier, "\t");
  EXPECT_EQ(S.Trace, "exit;");
  EXPECT_TRUE(S.Autre->hasFocus());
}

// A control that keeps Tab when its own test says so, and takes Escape for
// itself so that the form's cancel button does not react.
class SaisieGardeTab : public Edit {
 public:
  using Edit::Edit;
  bool GarderTab = false;
  std::string Trace;
  bool SurToucheDialogue(Word& Key, TShiftState Shift) override {
    if (Key == VK_ESCAPE) {
      Trace += "echap;";
      Key = 0;
      return false;
    }
    if (Key == VK_TAB && GarderTab) return true;
    return Edit::SurToucheDialogue(Key, Shift);
  }
  void KeyDown(Word& Key, TShiftState Shift) override {
    Trace += "down" + std::to_string(Key) + ";";
    Edit::KeyDown(Key, Shift);
  }
  void SurPerteFocus(int Raison) override { Trace += "perte" + std::to_string(Raison) + ";"; }
};

TEST(Touches, ToucheDeDialogueGardeeParLeControle) {
  TFicheSaisie S;
  auto* G = new SaisieGardeTab(&S.F);
  G->SetBounds(150, 10, 100, 21);
  G->setFocus();
  S.Trace.clear();
  Taper(G, Qt::Key_Escape, Qt::NoModifier, "\x1b");
  EXPECT_EQ(G->Trace, "echap;");
  EXPECT_EQ(S.Trace, "");  // the cancel button did not react
  G->Trace.clear();
  G->GarderTab = true;
  Taper(G, Qt::Key_Tab, Qt::NoModifier, "\t");
  EXPECT_EQ(G->Trace, "down9;");
  EXPECT_TRUE(G->hasFocus());
  G->Trace.clear();
  G->GarderTab = false;
  Taper(G, Qt::Key_Tab, Qt::NoModifier, "\t");
  EXPECT_EQ(G->Trace, "perte" + std::to_string(Qt::TabFocusReason) + ";");
  EXPECT_FALSE(G->hasFocus());
}

TEST(Touches, ApercuDesTouchesParLaFiche) {
  TFicheSaisie S;
  S.F.KeyPreview = true;
  S.F.OnKeyDown = [&](QObject*, Word& Key, TShiftState) {
    S.Trace += "fiche" + std::to_string(Key) + ";";
    if (Key == VK_F1 + 2) Key = 0;
  };
  Taper(S.Saisie, Qt::Key_F3, Qt::NoModifier, "");
  Taper(S.Saisie, Qt::Key_Z, Qt::NoModifier, "z");
  EXPECT_EQ(S.Trace, "fiche114;fiche90;down90;press122;");
}

}  // namespace
}  // namespace grd::ihm
