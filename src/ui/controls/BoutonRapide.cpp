#include "ui/controls/BoutonRapide.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "ui/ihm/Application.h"
#include "ui/ihm/Fiche.h"

namespace grd::controls {
namespace {
namespace bouton_rapide_detail {

using A = TTmxButtonAlign;
using L = TTmxButtonLayout;

// The same colour change the emboss and the disabled images make: every
// pixel of the mask colour becomes Couleur.
void Remplacer(QImage& Image, QRgb Ancienne, QRgb Nouvelle) {
  for (int Y = 0; Y < Image.height(); ++Y) {
    auto* Ligne = reinterpret_cast<QRgb*>(Image.scanLine(Y));
    for (int X = 0; X < Image.width(); ++X)
      if ((Ligne[X] & 0xFFFFFF) == (Ancienne & 0xFFFFFF)) Ligne[X] = Nouvelle;
  }
}

QRgb Rgb(TColor C) { return ihm::VersQColor(C).rgb(); }

// The caption's accelerator: the character after a single "&".
char16_t Accelerateur(const std::string& Texte) {
  const QString T = QString::fromStdString(Texte);
  for (int I = 0; I + 1 < T.size(); ++I) {
    if (T[I] != '&') continue;
    if (T[I + 1] == '&') {
      ++I;
      continue;
    }
    return T[I + 1].toLower().unicode();
  }
  return 0;
}

}  // namespace bouton_rapide_detail
}  // namespace

// ---- Layout

TPlacementBouton CalculerDisposition(const TDispositionBouton& D) {
  using namespace bouton_rapide_detail;
  const int W = D.W, H = D.H;
  const int gw = D.LargeurImage, gh = D.HauteurImage;
  const bool AvecImage = gw > 0 && gh > 0;
  const int GHM = D.GlyphHorizMargin, GVM = D.GlyphVertMargin, CHM = D.CaptionHorizMargin,
            CVM = D.CaptionVertMargin;
  int S = D.Spacing;
  const int S1 = S == -1 ? CHM : S;  // across
  const int S2 = S == -1 ? CVM : S;  // down
  const bool Meme = D.GlyphAlign == D.CaptionAlign;

  // 2. The caption's size within its area.
  int tw = 0, th = 0;
  ihm::TRect Zone = ihm::Rect(CHM, CVM, W - CHM, H - CVM);
  if (D.AvecLibelle) {
    int AW = Zone.Width(), AH = Zone.Height();
    auto Mesure = D.Mesurer ? D.Mesurer(AW) : std::pair<int, int>{0, 0};
    tw = Mesure.first;
    th = Mesure.second;
    if (AvecImage) {
      if (Meme) {
        if (D.Layout == L::blGlyphLeft || D.Layout == L::blGlyphRight) AW = W - CHM - GHM - S1 - gw;
        if (D.Layout == L::blGlyphTop || D.Layout == L::blGlyphBottom) AH = H - CVM - GVM - S2 - gh;
      } else {
        switch (D.GlyphAlign) {
          case A::baLeft: Zone.Left = S1 + GHM + gw; break;
          case A::baRight: Zone.Right = W - GHM - S1 - gw; break;
          case A::baTop: Zone.Top = S2 + GVM + gh; break;
          case A::baBottom: Zone.Bottom = H - GVM - S2 - gh; break;
          case A::baCenter: break;
        }
        AW = Zone.Width();
        AH = Zone.Height();
        if ((AW < tw || AH < th) && D.Mesurer) {
          Mesure = D.Mesurer(AW);
          tw = Mesure.first;
          th = Mesure.second;
        }
      }
    }
    tw = std::min(tw, AW);
    th = std::min(th, AH);
  }

  int gx = (W - gw + 1) / 2, gy = (H - gh + 1) / 2;
  int cx = (W - tw + 1) / 2, cy = (H - th + 1) / 2;
  if (!Meme) {
    // 3. Each placed on its own.
    switch (D.CaptionAlign) {
      case A::baLeft: cx = CHM; break;
      case A::baRight: cx = W - CHM - tw; break;
      case A::baTop: cy = CVM; break;
      case A::baBottom: cy = H - CVM - th; break;
      case A::baCenter: break;
    }
    switch (D.GlyphAlign) {
      case A::baLeft: gx = GHM; break;
      case A::baRight: gx = W - GHM - gw; break;
      case A::baTop: gy = GVM; break;
      case A::baBottom: gy = H - GVM - gh; break;
      case A::baCenter: break;
    }
  } else {
    // 4. One block.
    const bool Horizontal = D.Layout == L::blGlyphLeft || D.Layout == L::blGlyphRight;
    if (!D.AvecLibelle || !AvecImage) S = 0;
    int M = 0;
    int Long = 0;  // the block along the layout
    if (S == -1) {
      Long = Horizontal ? gw + tw : gh + th;
      M = Horizontal ? (W - Long) / 3 : (H - Long) / 3;
      S = CHM;
    } else {
      Long = Horizontal ? gw + S + tw : gh + S + th;
      M = Horizontal ? (W - Long + 1) / 2 : (H - Long + 1) / 2;
    }
    switch (D.Layout) {
      case L::blGlyphLeft: gx = M; cx = M + gw + S; break;
      case L::blGlyphRight: gx = W - M - gw; cx = gx - S - tw; break;
      case L::blGlyphTop: gy = M; cy = M + gh + S; break;
      case L::blGlyphBottom: gy = H - M - gh; cy = gy - S - th; break;
      case L::blGlyphCenter: break;
    }
    int BlocW = std::max(gw, tw), BlocH = std::max(gh, th);
    if (Horizontal) BlocW = Long;
    else if (D.Layout != L::blGlyphCenter) BlocH = Long;

    // Only the elements that exist count in the moves.
    const bool G = AvecImage, C = D.AvecLibelle;
    int dx = 0, dy = 0;
    switch (D.GlyphAlign) {
      case A::baLeft: {
        if (G && C) {
          if (gx < cx) dx = GHM - gx;
          else if (cx < gx) dx = CHM - cx;
          else dx = std::max(GHM, CHM) - gx;
        } else if (G) {
          dx = GHM - gx;
        } else if (C) {
          dx = CHM - cx;
        }
        const bool ImageEnHaut = G && (!C || gy < cy);
        const int Ey = ImageEnHaut ? gy : cy;
        const int mE = ImageEnHaut ? GVM : CVM;
        if (Ey + BlocH > H - mE) dy = H - mE - BlocH - Ey;
        if (G && gy < GVM) dy = mE - Ey;
        break;
      }
      case A::baRight: {
        const int DroiteG = gx + gw, DroiteC = cx + tw;
        int m = CHM;
        if (G && C) m = DroiteG > DroiteC ? GHM : DroiteC > DroiteG ? CHM : std::max(GHM, CHM);
        else if (G) m = GHM;
        const int MinX = G && C ? std::min(gx, cx) : G ? gx : cx;
        dx = W - m - BlocW - MinX;
        break;
      }
      case A::baTop: {
        const bool ImageAGauche = G && (!C || gx < cx);
        const int Ex = ImageAGauche ? gx : cx;
        const int mE = ImageAGauche ? GHM : CHM;
        if (Ex + BlocW > W - mE) dx = W - mE - BlocW - Ex;
        if (G && gx < GHM) dx = mE - Ex;
        if (G && C) {
          if (gy < cy) dy = GVM - gy;
          else if (cy < gy) dy = CVM - cy;
          else dy = std::max(GVM, CVM) - gy;
        } else if (G) {
          dy = GVM - gy;
        } else if (C) {
          dy = CVM - cy;
        }
        break;
      }
      case A::baBottom: {
        const int BasG = gy + gh, BasC = cy + th;
        int m = CVM;
        if (G && C) m = BasG > BasC ? GVM : BasC > BasG ? CVM : std::max(GVM, CVM);
        else if (G) m = GVM;
        const int MinY = G && C ? std::min(gy, cy) : G ? gy : cy;
        dy = H - m - BlocH - MinY;
        break;
      }
      case A::baCenter: break;
    }
    gx += dx;
    cx += dx;
    gy += dy;
    cy += dy;
  }
  TPlacementBouton P;
  P.Image = {gx, gy};
  P.Libelle = ihm::Bounds(cx, cy, tw, th);
  if (!Meme) {
    // The caption's alignment acts across its whole area.
    P.Libelle.Left = Zone.Left;
    P.Libelle.Right = Zone.Right;
  }
  return P;
}

// ---- TButtonGlyph

void TButtonGlyph::SetImage(const QImage& Image) {
  InvaliderImages();
  FSource = Image.isNull() ? QImage() : Image.convertToFormat(QImage::Format_RGB32);
  if (!FSource.isNull() && FSource.height() > 0 && FSource.width() % FSource.height() == 0) {
    const int N = FSource.width() / FSource.height();
    FNombreImages = N > 4 ? 1 : std::max(1, N);
  }
  if (SurChangement) SurChangement();
}

void TButtonGlyph::SetNombreImages(int N) {
  if (N == 0 || N == FNombreImages) return;
  InvaliderImages();
  FNombreImages = N;
  if (SurChangement) SurChangement();
}

void TButtonGlyph::SetCouleurTransparente(TColor C) {
  FCouleurTransparente = C;
  // The images are made again with the new colour.
  const QImage Source = FSource;
  SetImage(Source);
}

void TButtonGlyph::InvaliderImages() {
  for (QImage& I : FImages) I = QImage();
}

const QImage& TButtonGlyph::ImageEtat(TButtonState Etat) {
  using namespace bouton_rapide_detail;
  if (Etat == TButtonState::bsDown && FNombreImages < 3) Etat = TButtonState::bsUp;
  QImage& Resultat = FImages[static_cast<int>(Etat)];
  if (!Resultat.isNull() || FSource.isNull()) return Resultat;
  const int w = LargeurImage(), h = HauteurImage();
  if (w <= 0 || h <= 0) return Resultat;
  const int s = static_cast<int>(Etat);
  const int Partie = s < FNombreImages ? s : 0;
  QImage Image = FSource.copy(Partie * w, 0, w, h).convertToFormat(QImage::Format_ARGB32);
  const QRgb Face = Rgb(ihm::clBtnFace), Clair = Rgb(ihm::clBtnHighlight), Ombre = Rgb(ihm::clBtnShadow);
  if (Etat != TButtonState::bsDisabled) {
    Remplacer(Image, Rgb(FCouleurTransparente), 0);
  } else if (FNombreImages == 1) {
    // Embossed: the dark pixels of the image, in the light colour one pixel
    // right and down, then in the shadow colour in place.
    QImage Mono(w, h, QImage::Format_ARGB32);
    const QRgb Transparente = Rgb(FCouleurTransparente);
    for (int Y = 0; Y < h; ++Y)
      for (int X = 0; X < w; ++X) {
        const QRgb P = Image.pixel(X, Y);
        const bool Fonce = (P & 0xFFFFFF) != (Transparente & 0xFFFFFF) && qGray(P) < 192;
        Mono.setPixel(X, Y, Fonce ? 1 : 0);
      }
    QImage Relief(w, h, QImage::Format_ARGB32);
    Relief.fill(Face);
    for (int Y = 0; Y < h; ++Y)
      for (int X = 0; X < w; ++X)
        if (Mono.pixel(X, Y) & 1) {
          if (X + 1 < w && Y + 1 < h) Relief.setPixel(X + 1, Y + 1, Clair);
        }
    for (int Y = 0; Y < h; ++Y)
      for (int X = 0; X < w; ++X)
        if (Mono.pixel(X, Y) & 1) Relief.setPixel(X, Y, Ombre);
    Image = Relief;
    Remplacer(Image, Face, 0);
  } else {
    // The disabled image, its white, grey and transparent pixels in the
    // button's colours.
    Remplacer(Image, Rgb(ihm::clWhite), Clair);
    Remplacer(Image, Rgb(ihm::clGray), Ombre);
    Remplacer(Image, Rgb(FCouleurTransparente), Face);
    Remplacer(Image, Face, 0);
  }
  Resultat = Image;
  return Resultat;
}

// ---- TTmxSpeedButton

TTmxSpeedButton::TTmxSpeedButton(QWidget* Parent) : ihm::ControleQt<QWidget>(Parent) {
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  SetBounds(0, 0, 22, 23);
  FGlyph.SurChangement = [this] { update(); };
}

void TTmxSpeedButton::SetCaption(const std::string& Texte) {
  if (Texte == FCaption) return;
  FCaption = Texte;
  update();
}

void TTmxSpeedButton::SetFont(const ihm::TPolice& P) {
  if (P == FFont) return;
  FFont = P;
  update();
}

void TTmxSpeedButton::SetGlyph(const QImage& Image) {
  FGlyph.SetImage(Image);
  update();
}

void TTmxSpeedButton::SetNumGlyphs(int N) {
  FGlyph.SetNombreImages(std::min(N, 4));
  update();
}

void TTmxSpeedButton::SetGlyphTransparentColor(TColor C) {
  if (C == FGlyph.CouleurTransparente()) return;
  FGlyph.SetCouleurTransparente(C);
  update();
}

#define GRD_SETTER_BOUTON(Nom, Type, Champ) \
  void TTmxSpeedButton::Set##Nom(Type V) {  \
    if (V == Champ) return;                 \
    Champ = V;                              \
    update();                               \
  }
GRD_SETTER_BOUTON(Layout, TTmxButtonLayout, FLayout)
GRD_SETTER_BOUTON(GlyphAlign, TTmxButtonAlign, FGlyphAlign)
GRD_SETTER_BOUTON(CaptionAlign, TTmxButtonAlign, FCaptionAlign)
GRD_SETTER_BOUTON(CaptionAlignment, TAlignment, FCaptionAlignment)
GRD_SETTER_BOUTON(Spacing, int, FSpacing)
GRD_SETTER_BOUTON(WordWrap, bool, FWordWrap)
GRD_SETTER_BOUTON(WithFontDisabled, bool, FWithFontDisabled)
GRD_SETTER_BOUTON(BorderStyle, TBorderStyle, FBorderStyle)
GRD_SETTER_BOUTON(BevelOuterWidth, int, FBevelOuterWidth)
GRD_SETTER_BOUTON(BevelInnerWidth, int, FBevelInnerWidth)
#undef GRD_SETTER_BOUTON

void TTmxSpeedButton::SetMarge(int I, int V) {
  // Below -1 means nothing: refused.
  if (V < -1 || V == FMarges[I]) return;
  FMarges[I] = V;
  update();
}

void TTmxSpeedButton::SetBevel(int I, TColor C) {
  if (C == FBevel[I]) return;
  FBevel[I] = C;
  update();
}

void TTmxSpeedButton::SetColorBtn(int Selecteur, TColor C) {
  if (C == FCouleurs[Selecteur & 3]) return;
  FCouleurs[Selecteur & 3] = C;
  update();
}

void TTmxSpeedButton::SetTransparent(bool V) {
  if (V == FTransparent) return;
  FTransparent = V;
  setAttribute(Qt::WA_OpaquePaintEvent, !V);
  update();
}

void TTmxSpeedButton::SetFlat(bool V) {
  if (V == FFlat) return;
  FFlat = V;
  update();
}

void TTmxSpeedButton::SetDefault(bool V) {
  if (V == FDefault) return;
  FDefault = V;
  update();
}

void TTmxSpeedButton::SetGroupIndex(int V) {
  if (V == FGroupIndex) return;
  FGroupIndex = V;
  MettreAJourExclusif();
}

void TTmxSpeedButton::SetAllowAllUp(bool V) {
  if (V == FAllowAllUp) return;
  FAllowAllUp = V;
  MettreAJourExclusif();
}

void TTmxSpeedButton::ChangerEtat(TButtonState E) {
  if (E == FEtat) return;
  FEtat = E;
  update();
}

void TTmxSpeedButton::SetDown(bool V) {
  if (FGroupIndex == 0) V = false;
  if (V == FDown) return;
  if (FDown && !FAllowAllUp) return;
  FDown = V;
  if (V) {
    ChangerEtat(TButtonState::bsExclusive);
    MettreAJourExclusif();
  } else {
    FEtat = TButtonState::bsUp;
    repaint();
  }
}

void TTmxSpeedButton::MettreAJourExclusif() {
  if (FGroupIndex == 0 || !parentWidget()) return;
  for (QObject* O : parentWidget()->children())
    if (auto* B = dynamic_cast<TTmxSpeedButton*>(O); B && B != this) B->SurBoutonGroupe(FGroupIndex, this);
}

void TTmxSpeedButton::SurBoutonGroupe(int Groupe, TTmxSpeedButton* Emetteur) {
  if (Groupe != FGroupIndex) return;
  if (Emetteur->FDown && FDown) {
    FDown = false;
    FEtat = TButtonState::bsUp;
    update();
  }
  FAllowAllUp = Emetteur->FAllowAllUp;
}

void TTmxSpeedButton::Click() {
  if (ihm::Fiche* F = FicheParente()) F->SetModalResult(ModalResult);
  ihm::Controle::Click();
}

bool TTmxSpeedButton::ToucheDialogue(ihm::Word Key, ihm::TShiftState Shift) {
  if (Shift & (ihm::ssShift | ihm::ssCtrl | ihm::ssAlt)) return false;
  if (!isEnabled() || !isVisible()) return false;
  if ((Key == ihm::VK_RETURN && FDefault) || (Key == ihm::VK_ESCAPE && FCancel)) {
    Click();
    return true;
  }
  return false;
}

bool TTmxSpeedButton::CaractereDialogue(char16_t Caractere) {
  if (!isEnabled() || !isVisible() || !Caractere) return false;
  const char16_t A = bouton_rapide_detail::Accelerateur(FCaption);
  if (!A || A != QChar(Caractere).toLower().unicode()) return false;
  Click();
  return true;
}

void TTmxSpeedButton::MettreAJourSuivi() {
  if (!FFlat || !isEnabled()) return;
  const bool Dessous = underMouse();
  FSourisDansBouton = !Dessous;
  if (Dessous)
    EntreeSouris();
  else
    SortieSouris();
}

void TTmxSpeedButton::EntreeSouris() {
  if (FFlat && isEnabled() && !FSourisDansBouton && !QWidget::mouseGrabber()) {
    FSourisDansBouton = true;
    update();
  }
}

void TTmxSpeedButton::SortieSouris() {
  if (FFlat && isEnabled() && FSourisDansBouton && !FGlisser) {
    FSourisDansBouton = false;
    update();
  }
}

bool TTmxSpeedButton::event(QEvent* E) {
  switch (E->type()) {
    case QEvent::Enter: ihm::Proteger(this, [&] { EntreeSouris(); }); break;
    case QEvent::Leave: ihm::Proteger(this, [&] { SortieSouris(); }); break;
    case QEvent::MouseButtonRelease: {
      // The button clicks by its own rules (inside, after a press on it),
      // not by the generic control's.
      bool R = false;
      ihm::Proteger(this, [&] { R = QWidget::event(E); });
      auto* M = static_cast<QMouseEvent*>(E);
      if (OnMouseUp) {
        const QPoint P = M->position().toPoint();
        ihm::Proteger(this, [&] { OnMouseUp(this, M->button() == Qt::RightButton ? ihm::TMouseButton::mbRight : ihm::TMouseButton::mbLeft, 0, P.x(), P.y()); });
      }
      return R;
    }
    case QEvent::MouseButtonDblClick: {
      bool R = false;
      ihm::Proteger(this, [&] { R = QWidget::event(E); });
      return R;
    }
    default: break;
  }
  return ihm::ControleQt<QWidget>::event(E);
}

void TTmxSpeedButton::changeEvent(QEvent* E) {
  ihm::ControleQt<QWidget>::changeEvent(E);
  if (E->type() != QEvent::EnabledChange) return;
  ihm::Proteger(this, [&] {
    FGlyph.ImageEtat(isEnabled() ? TButtonState::bsUp : TButtonState::bsDisabled);
    MettreAJourSuivi();
    update();
  });
}

void TTmxSpeedButton::mousePressEvent(QMouseEvent* E) {
  ihm::ControleQt<QWidget>::mousePressEvent(E);
  if (E->button() != Qt::LeftButton || !isEnabled()) return;
  ihm::Proteger(this, [&] {
    if (!FDown) {
      FEtat = TButtonState::bsDown;
      repaint();
    }
    FGlisser = true;
  });
}

void TTmxSpeedButton::mouseMoveEvent(QMouseEvent* E) {
  ihm::ControleQt<QWidget>::mouseMoveEvent(E);
  ihm::Proteger(this, [&] {
    if (FGlisser) {
      const QPoint P = E->position().toPoint();
      const bool Dedans = P.x() >= 0 && P.x() < width() && P.y() >= 0 && P.y() <= height();
      TButtonState Nouveau = FDown ? TButtonState::bsExclusive : Dedans ? TButtonState::bsDown : TButtonState::bsUp;
      ChangerEtat(Nouveau);
    } else if (FFlat && !FSourisDansBouton) {
      MettreAJourSuivi();
    }
  });
}

void TTmxSpeedButton::mouseReleaseEvent(QMouseEvent* E) {
  ihm::ControleQt<QWidget>::mouseReleaseEvent(E);
  if (!FGlisser || E->button() != Qt::LeftButton) return;
  ihm::Proteger(this, [&] {
    FGlisser = false;
    const QPoint P = E->position().toPoint();
    const bool Dedans = P.x() >= 0 && P.x() < width() && P.y() >= 0 && P.y() <= height();
    if (FGroupIndex == 0) {
      FEtat = TButtonState::bsUp;
      FSourisDansBouton = false;
      if (Dedans) repaint();
    } else if (Dedans) {
      SetDown(!FDown);
      if (FDown) repaint();
    } else {
      if (FDown) FEtat = TButtonState::bsExclusive;
      repaint();
    }
    if (Dedans) Click();
    MettreAJourSuivi();
  });
}

void TTmxSpeedButton::mouseDoubleClickEvent(QMouseEvent* E) {
  // A double click counts only while the button is down; otherwise it is a
  // second press.
  if (FDown) {
    ihm::Proteger(this, [&] {
      if (OnDblClick) OnDblClick(this);
    });
    return;
  }
  mousePressEvent(E);
}

TPlacementBouton TTmxSpeedButton::Placement() {
  ihm::TRect R = ihm::Rect(0, 0, width(), height());
  if (FFlat) R = ihm::Rect(1, 1, width() - 1, height() - 1);
  const int Decalage =
      FEtat == TButtonState::bsDown || FEtat == TButtonState::bsExclusive ? FBevelInnerWidth + FBevelOuterWidth : 0;
  TDispositionBouton D;
  D.W = R.Width();
  D.H = R.Height();
  D.LargeurImage = FGlyph.LargeurImage();
  D.HauteurImage = FGlyph.HauteurImage();
  D.AvecLibelle = !FCaption.empty();
  D.CaptionHorizMargin = FMarges[0];
  D.CaptionVertMargin = FMarges[1];
  D.GlyphHorizMargin = FMarges[2];
  D.GlyphVertMargin = FMarges[3];
  D.Spacing = FSpacing;
  D.Layout = FLayout;
  D.GlyphAlign = FGlyphAlign;
  D.CaptionAlign = FCaptionAlign;
  const ihm::TPolice Police = FFont;
  const bool Coupure = FWordWrap;
  D.Mesurer = [&Police, Coupure, this](int Largeur) {
    QImage Brouillon(1, 1, QImage::Format_RGB32);
    ihm::Canevas C(&Brouillon);
    C.Font = Police;
    ihm::TRect M = ihm::Rect(0, 0, std::max(0, Largeur), 0);
    C.DrawText(FCaption, M, ihm::DT_CALCRECT | (Coupure ? ihm::DT_WORDBREAK : 0u));
    return std::pair<int, int>{M.Width(), M.Height()};
  };
  TPlacementBouton P = CalculerDisposition(D);
  const int Dx = R.Left + Decalage, Dy = R.Top + Decalage;
  P.Image.X += Dx;
  P.Image.Y += Dy;
  P.Libelle.Left += Dx;
  P.Libelle.Right += Dx;
  P.Libelle.Top += Dy;
  P.Libelle.Bottom += Dy;
  return P;
}

void TTmxSpeedButton::paintEvent(QPaintEvent*) {
  ihm::Proteger(this, [&] {
    if (!isEnabled()) {
      FEtat = TButtonState::bsDisabled;
      FGlisser = false;
    } else if (FEtat == TButtonState::bsDisabled) {
      FEtat = FDown && FGroupIndex != 0 ? TButtonState::bsExclusive : TButtonState::bsUp;
    }
    QPainter P(this);
    if (!FTransparent) P.fillRect(rect(), ihm::VersQColor(FCouleurs[static_cast<int>(FEtat)]));
    const TPlacementBouton Place = Placement();
    ihm::Canevas C(P);
    C.Font = FFont;
    // Glyph.
    if (FGlyph.LargeurImage() > 0 && FGlyph.HauteurImage() > 0) {
      const QImage& Image = FGlyph.ImageEtat(FEtat);
      if (!Image.isNull()) P.drawImage(Place.Image.X, Place.Image.Y, Image);
      if (FCaption.empty() && FDefault) {
        QPen Pointille(Qt::black);
        Pointille.setStyle(Qt::DotLine);
        P.setPen(Pointille);
        P.setBrush(Qt::NoBrush);
        P.drawRect(Place.Image.X, Place.Image.Y, FGlyph.Source().width() - 1, FGlyph.Source().height() - 1);
      }
    }
    // Caption.
    if (!FCaption.empty()) {
      unsigned Drapeaux = ihm::DT_VCENTER | (FWordWrap ? ihm::DT_WORDBREAK : 0u);
      switch (FCaptionAlignment) {
        case TAlignment::taLeftJustify: Drapeaux |= ihm::DT_LEFT; break;
        case TAlignment::taRightJustify: Drapeaux |= ihm::DT_RIGHT; break;
        case TAlignment::taCenter: Drapeaux |= ihm::DT_CENTER; break;
      }
      C.Brush.Style = ihm::TBrushStyle::bsClear;
      C.Transparent = true;
      ihm::TRect R = Place.Libelle;
      if (FEtat == TButtonState::bsDisabled && FWithFontDisabled) {
        ihm::TRect Decale = R;
        Decale.Left += 1;
        Decale.Right += 1;
        Decale.Top += 1;
        Decale.Bottom += 1;
        C.Font.Color = ihm::clBtnHighlight;
        C.DrawText(FCaption, Decale, Drapeaux);
        C.Font.Color = ihm::clBtnShadow;
        C.DrawText(FCaption, R, Drapeaux);
      } else {
        C.DrawText(FCaption, R, Drapeaux);
        if (FDefault) {
          QPen Pointille(Qt::black);
          Pointille.setStyle(Qt::DotLine);
          P.setPen(Pointille);
          P.setBrush(Qt::NoBrush);
          P.drawRect(Place.Libelle.Left + 1, Place.Libelle.Top, Place.Libelle.Width() - 3, Place.Libelle.Height() - 1);
        }
      }
    }
    // Frame.
    const bool Enfonce = FEtat == TButtonState::bsDown || FEtat == TButtonState::bsExclusive;
    const bool Cadre = !FFlat || Enfonce || (FSourisDansBouton && FEtat != TButtonState::bsDisabled);
    if (!Cadre) return;
    ihm::TRect R = ihm::Rect(0, 0, width(), height());
    if (Enfonce) {
      if (FBorderStyle == TBorderStyle::bsSingle) Frame3D(P, R, ihm::clBlack, ihm::clWhite, 1);
      if (FBevelOuterWidth > 0) Frame3D(P, R, FBevel[1], FBevel[0], FBevelOuterWidth);
      if (FBevelInnerWidth > 0) Frame3D(P, R, FBevel[3], FBevel[2], FBevelInnerWidth);
    } else {
      if (FBorderStyle == TBorderStyle::bsSingle) Frame3D(P, R, ihm::clWhite, ihm::clBlack, 1);
      if (FBevelOuterWidth > 0) Frame3D(P, R, FBevel[0], FBevel[1], FBevelOuterWidth);
      if (FBevelInnerWidth > 0) Frame3D(P, R, FBevel[2], FBevel[3], FBevelInnerWidth);
    }
  });
}

}  // namespace grd::controls
