// The keyboard as the screens see it: a key-down with a virtual key code and
// the shift state, then, when the key types a character and the key-down did
// not swallow it, a key-press with that character. The toolkit gives both in
// one event; Traduire splits it.
#pragma once

#include <cstdint>
#include <string>

namespace grd::ihm {

using Word = std::uint16_t;

// Virtual key codes.
enum : Word {
  VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
  VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21,
  VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
  VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_HELP = 0x2F, VK_LWIN = 0x5B, VK_APPS = 0x5D,
  VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SEPARATOR = 0x6C, VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91,
  VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD, VK_OEM_PERIOD = 0xBE,
  VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE,
  VK_OEM_8 = 0xDF, VK_OEM_102 = 0xE2,
};

// The shift state of keys and mouse events.
enum TShiftKind : unsigned {
  ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64,
};
using TShiftState = unsigned;

// A key event as the toolkit gives it: its key number, modifier bits and text
// (UTF-16), and whether the key is on the numeric keypad.
struct TToucheBrute {
  int Cle = 0;
  unsigned Modificateurs = 0;  // Qt::KeyboardModifiers bits
  std::u16string Texte;
};

// The two steps of the key.
struct TToucheTraduite {
  Word Key = 0;            // key-down code; 0 when the key has none
  TShiftState Shift = 0;
  char16_t Caractere = 0;  // key-press character; 0 when the key types none
};

TToucheTraduite Traduire(const TToucheBrute& Touche);

// A menu shortcut word (Ctrl = 0x4000, Shift = 0x2000, Alt = 0x8000, plus a
// virtual key) as a key sequence text ("Ctrl+O"); empty for 0.
std::string TexteRaccourci(Word Raccourci);

}  // namespace grd::ihm
