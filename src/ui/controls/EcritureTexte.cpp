#include "ui/controls/EcritureTexte.h"

#include <QImage>
#include <QString>

#include <algorithm>

#include "ui/controls/ListeGrille.h"

namespace grd::controls {

void EcrireTexte(ihm::Canevas& C, ihm::TRect R, const std::string& Texte, unsigned Format) {
  const bool AncienFond = C.Transparent;
  C.Transparent = true;
  if ((Format & ihm::DT_CENTER) && C.TextWidth(Texte) + 4 > R.Width() + 1) {
    R.Left += 3;
    R.Right -= 3;
    if (!(Format & ihm::DT_WORDBREAK)) Format &= ~unsigned(ihm::DT_CENTER);
  }
  if (!(Format & ihm::DT_WORDBREAK)) Format |= ihm::DT_SINGLELINE;
  Format |= ihm::DT_NOPREFIX;
  C.DrawText(Texte, R, Format);
  C.Transparent = AncienFond;
}

void EcrireTexteRectangle(ihm::Canevas& C, const ihm::TRect& R, int MargeX, int MargeY, const std::string& Texte,
                          unsigned Format) {
  C.FillRect(R);
  EcrireTexteRectangleSansFond(C, R, MargeX, MargeY, Texte, Format);
}

void EcrireTexteRectangleSansFond(ihm::Canevas& C, const ihm::TRect& R, int MargeX, int MargeY, const std::string& Texte,
                                  unsigned Format) {
  EcrireTexte(C, ihm::Rect(R.Left + MargeX, R.Top + MargeY, R.Right - MargeX, R.Bottom), Texte, Format);
}

void EcrireTexteCentre(ihm::Canevas& C, ihm::TRect R, const std::string& Texte, bool Actif) {
  C.FillRect(R);
  if (Texte.empty()) return;
  const int W = R.Width(), H = R.Height();
  ihm::TRect Mesure = ihm::Rect(0, 0, W, 0);
  C.DrawText(Texte, Mesure, ihm::DT_CALCRECT | ihm::DT_WORDBREAK | ihm::DT_CENTER);
  const int dx = W - Mesure.Width() - 4, dy = H - Mesure.Height();
  const int a = Actif ? 1 : 0;
  if (dx > 0) {
    R.Left += (dx - a) / 2;
    R.Right -= (dx - a) / 2;
  }
  if (dy > 0) {
    R.Top += (dy - a) / 2;
    R.Bottom -= (dy - a) / 2;
  }
  const bool AncienFond = C.Transparent;
  C.Transparent = true;
  if (Actif) {
    C.DrawText(Texte, R, ihm::DT_WORDBREAK | ihm::DT_CENTER);
  } else {
    ihm::TRect Decale = ihm::Rect(R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1);
    C.Font.Color = ihm::clBtnHighlight;
    C.DrawText(Texte, Decale, ihm::DT_WORDBREAK | ihm::DT_CENTER);
    C.Font.Color = ihm::clBtnShadow;
    C.DrawText(Texte, R, ihm::DT_WORDBREAK | ihm::DT_CENTER);
  }
  C.Transparent = AncienFond;
}

void EcrireTexteCentreVertical(ihm::Canevas& C, ihm::TRect R, const std::string& Texte, bool Actif) {
  C.FillRect(R);
  if (Texte.empty()) return;
  ihm::TRect Mesure = ihm::Rect(0, 0, R.Height(), 0);
  C.DrawText(Texte, Mesure, ihm::DT_CALCRECT | ihm::DT_WORDBREAK | ihm::DT_CENTER);
  const int Ecart = R.Width() - Mesure.Height();
  if (Ecart > 0) {
    R.Left += Ecart / 2;
    R.Right -= Ecart / 2;
  }
  // The turned text starts at the bottom: centred along the height when it
  // is shorter than the cell.
  const int Longueur = C.TextWidth(Texte);
  if (Longueur < R.Height() - 4) R.Bottom -= (R.Height() - Longueur) / 2;
  const ihm::TPolice Ancienne = C.Font;
  C.Font = CreerPoliceOrientee(Ancienne, 90);
  const bool AncienFond = C.Transparent;
  C.Transparent = true;
  if (Actif) {
    C.ExtTextOut(R.Left, R.Bottom, ihm::ETO_CLIPPED, &R, Texte);
  } else {
    C.Font.Color = ihm::clBtnHighlight;
    const ihm::TRect Decale = ihm::Rect(R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1);
    C.ExtTextOut(R.Left + 1, R.Bottom + 1, ihm::ETO_CLIPPED, &Decale, Texte);
    C.Font.Color = ihm::clBtnShadow;
    C.ExtTextOut(R.Left, R.Bottom, ihm::ETO_CLIPPED, &R, Texte);
  }
  C.Transparent = AncienFond;
}

void EcrireTexteOriente(ihm::Canevas& C, const ihm::TRect& R, int DecalageX, int DecalageY, int Angle,
                        const std::string& Texte) {
  C.Brush.Style = ihm::TBrushStyle::bsClear;
  C.Font = CreerPoliceOrientee(C.Font, Angle);
  // At most 255 characters, counted as the toolkit counts them.
  const std::string Court = QString::fromStdString(Texte).left(255).toStdString();
  C.ExtTextOut(R.Left + DecalageX, R.Bottom - DecalageY, ihm::ETO_CLIPPED, &R, Court);
}

void EcrireTexteAngle(ihm::Canevas& C, const std::string& Texte, int X, int Y, int Angle) {
  const ihm::TPolice Sauvee = C.Font;
  C.Font.Orientation = Angle * 10;
  C.Transparent = true;
  C.TextOut(X, Y, Texte);
  C.Font = Sauvee;
}

ihm::TPolice CreerPoliceOrientee(const ihm::TPolice& Police, int Angle) {
  ihm::TPolice P = Police;
  P.Orientation = Angle * 10;
  return P;
}

void Hachurer(ihm::Canevas& C, const ihm::TRect& R, int Pas, ihm::TColor Couleur1, ihm::TColor Couleur2) {
  if (Pas <= 0) return;
  const int L = R.Left, T = R.Top, Dr = R.Right, B = R.Bottom, h = B - T;
  for (int x = L; x < Dr + h; x += Pas) {
    if (x > Dr) {
      C.MoveTo(Dr - 1, T + x - Dr);
    } else {
      C.MoveTo(x - 1, T);
    }
    if (x > L + h) {
      C.LineTo(x - h - 1, B);
    } else {
      C.LineTo(L - 1, T + x - L);
    }
    C.Pen.Color = C.Pen.Color == Couleur1 ? Couleur2 : Couleur1;
  }
}

void DessinerImageCentree(const std::vector<QImage>& Images, ihm::Canevas& C, const ihm::TRect& R, int Indice) {
  if (Indice < 0 || Indice >= static_cast<int>(Images.size())) return;
  const QImage& Image = Images[static_cast<std::size_t>(Indice)];
  const int X = R.Left + std::max(0, (R.Width() - Image.width()) / 2);
  const int Y = R.Top + std::max(0, (R.Height() - Image.height()) / 2);
  C.Draw(X, Y, Image);
}

void DessinerTitreVide(TTmxCustomAbstractList& Liste, ihm::TRect R) {
  ihm::Canevas* C = Liste.Canvas();
  if (!C) return;
  C->Brush.Color = Liste.FixedColor();
  C->Brush.Style = ihm::TBrushStyle::bsSolid;
  R.Bottom += 1;
  C->FillRect(R);
}

}  // namespace grd::controls
