#include "ui/ihm/Touches.h"

#include <qnamespace.h>

namespace grd::ihm {
namespace {
namespace touches_detail {

// The keys of the top row of a French keyboard type these characters without
// Shift: the key is still the digit key.
Word ChiffreAzerty(char16_t C) {
  switch (C) {
    case u'&': return '1';
    case u'é': return '2';
    case u'"': return '3';
    case u'\'': return '4';
    case u'(': return '5';
    case u'-': return '6';
    case u'è': return '7';
    case u'_': return '8';
    case u'ç': return '9';
    case u'à': return '0';
    default: return 0;
  }
}

// Punctuation keys of the French layout (their key, whatever Shift types).
Word Ponctuation(char16_t C) {
  switch (C) {
    case u')': case u'°': return VK_OEM_4;
    case u'=': case u'+': return VK_OEM_PLUS;
    case u'^': case u'¨': return VK_OEM_6;
    case u'$': case u'£': return VK_OEM_1;
    case u'ù': case u'%': return VK_OEM_3;
    case u'*': case u'µ': return VK_OEM_5;
    case u',': case u'?': return VK_OEM_COMMA;
    case u';': case u'.': return VK_OEM_PERIOD;
    case u':': case u'/': return VK_OEM_2;
    case u'!': case u'§': return VK_OEM_8;
    case u'<': case u'>': return VK_OEM_102;
    case u'²': return VK_OEM_7;
    default: return 0;
  }
}

Word Speciale(int Cle) {
  switch (Cle) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Meta: case Qt::Key_Super_L: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    default: break;
  }
  if (Cle >= Qt::Key_F1 && Cle <= Qt::Key_F24) return Word(VK_F1 + (Cle - Qt::Key_F1));
  return 0;
}

Word Pave(int Cle) {
  if (Cle >= Qt::Key_0 && Cle <= Qt::Key_9) return Word(VK_NUMPAD0 + (Cle - Qt::Key_0));
  switch (Cle) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Slash: return VK_DIVIDE;
    // The separator key types "." or "," depending on the layout: it is
    // the decimal key either way; the character follows in the key-press.
    case Qt::Key_Period: case Qt::Key_Comma: case Qt::Key_Delete: return VK_DECIMAL;
    case Qt::Key_Enter: return VK_RETURN;
    default: return Speciale(Cle);
  }
}

}  // namespace touches_detail
}  // namespace

TToucheTraduite Traduire(const TToucheBrute& T) {
  using namespace touches_detail;
  TToucheTraduite R;
  const bool AltGr = (T.Modificateurs & Qt::GroupSwitchModifier) != 0;
  if (T.Modificateurs & Qt::ShiftModifier) R.Shift |= ssShift;
  if (T.Modificateurs & Qt::ControlModifier) R.Shift |= ssCtrl;
  if (T.Modificateurs & Qt::AltModifier) R.Shift |= ssAlt;
  // AltGr reads as Ctrl+Alt, as the screens' shortcut tests expect.
  if (AltGr) R.Shift |= ssCtrl | ssAlt;
  if (T.Cle == Qt::Key_Backtab) R.Shift |= ssShift;

  const char16_t Premier = T.Texte.size() == 1 ? T.Texte[0] : 0;
  if (T.Modificateurs & Qt::KeypadModifier) {
    R.Key = Pave(T.Cle);
  } else if (Word S = Speciale(T.Cle)) {
    R.Key = S;
  } else if (T.Cle >= Qt::Key_A && T.Cle <= Qt::Key_Z) {
    R.Key = Word('A' + (T.Cle - Qt::Key_A));
  } else if (T.Cle >= Qt::Key_0 && T.Cle <= Qt::Key_9) {
    R.Key = Word('0' + (T.Cle - Qt::Key_0));
  } else if (Word C = ChiffreAzerty(Premier)) {
    R.Key = C;
  } else if (Word P = Ponctuation(Premier)) {
    R.Key = P;
  } else if (Premier >= u'a' && Premier <= u'z') {
    R.Key = Word(Premier - u'a' + 'A');
  }

  // The key-press: the typed character; Enter, Escape, Backspace and Tab type
  // their control characters as well.
  switch (R.Key) {
    case VK_RETURN: R.Caractere = u'\r'; break;
    case VK_ESCAPE: R.Caractere = 0x1B; break;
    case VK_BACK: R.Caractere = 0x08; break;
    case VK_TAB: R.Caractere = (R.Shift & (ssCtrl | ssAlt)) ? 0 : u'\t'; break;
    default:
      if (Premier >= 0x20 && Premier != 0x7F) {
        R.Caractere = Premier;
      } else if ((R.Shift & ssCtrl) && !(R.Shift & ssAlt) && R.Key >= 'A' && R.Key <= 'Z') {
        R.Caractere = char16_t(R.Key - 'A' + 1);  // Ctrl+A types #1, …
      }
      break;
  }
  return R;
}

std::string TexteRaccourci(Word Raccourci) {
  if (!Raccourci) return {};
  std::string Texte;
  if (Raccourci & 0x4000) Texte += "Ctrl+";
  if (Raccourci & 0x2000) Texte += "Shift+";
  if (Raccourci & 0x8000) Texte += "Alt+";
  const Word Cle = Raccourci & 0xFF;
  if ((Cle >= 'A' && Cle <= 'Z') || (Cle >= '0' && Cle <= '9')) {
    Texte += char(Cle);
  } else if (Cle >= VK_F1 && Cle < VK_F1 + 24) {
    Texte += "F" + std::to_string(Cle - VK_F1 + 1);
  } else {
    switch (Cle) {
      case VK_DELETE: Texte += "Del"; break;
      case VK_INSERT: Texte += "Ins"; break;
      case VK_RETURN: Texte += "Return"; break;
      case VK_ESCAPE: Texte += "Esc"; break;
      case VK_TAB: Texte += "Tab"; break;
      case VK_BACK: Texte += "Backspace"; break;
      case VK_HOME: Texte += "Home"; break;
      case VK_END: Texte += "End"; break;
      case VK_PRIOR: Texte += "PgUp"; break;
      case VK_NEXT: Texte += "PgDown"; break;
      case VK_LEFT: Texte += "Left"; break;
      case VK_RIGHT: Texte += "Right"; break;
      case VK_UP: Texte += "Up"; break;
      case VK_DOWN: Texte += "Down"; break;
      default: return {};
    }
  }
  return Texte;
}

}  // namespace grd::ihm
