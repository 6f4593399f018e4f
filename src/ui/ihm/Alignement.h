// The alignment rules of the screens, our own and free of any toolkit: a
// parent lays out its children by their Align value (top, bottom, left, right,
// then client, each taking its share of what is left), and the children left
// unaligned follow their anchors when the parent changes size. Hidden children
// take no room.
#pragma once

#include <vector>

namespace grd::ihm {

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

inline TRect Rect(int Left, int Top, int Right, int Bottom) { return {Left, Top, Right, Bottom}; }
inline TRect Bounds(int Left, int Top, int Width, int Height) { return {Left, Top, Left + Width, Top + Height}; }

struct TPoint {
  int X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
constexpr unsigned AncragesParDefaut = akLeft | akTop;

// One child as the layout sees it.
struct TElementAlignement {
  TAlign Align = TAlign::alNone;
  unsigned Anchors = AncragesParDefaut;
  bool Visible = true;
  TRect Limites;  // in the parent's client coordinates; the result is written back here
  // Where an unaligned child stood, and the parent's client size, when it was
  // last placed by the program: its anchors keep distances from these.
  TRect Origine;
  int LargeurParentOrigine = 0;
  int HauteurParentOrigine = 0;
};

// Lays out the children in the client rectangle of their parent. Within one
// alignment the order is the children's position (the topmost top-aligned
// child first, the lowest bottom-aligned first, …), ties in list order.
void AlignerControles(const TRect& Client, std::vector<TElementAlignement*>& Elements);

// Where an unaligned child goes when the parent's client area is now
// LargeurParent × HauteurParent.
TRect AppliquerAncrages(const TElementAlignement& Element, int LargeurParent, int HauteurParent);

}  // namespace grd::ihm
