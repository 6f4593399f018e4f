// The program's push button drawn by itself: a glyph (a picture holding up to
// four images, one per state) and a caption, each placed by its own alignment
// and margins, on a background coloured by the state, inside a frame of an
// optional one-pixel border and two bevels. It behaves as a grouped speed
// button (buttons of a group stay down exclusively, flat buttons show their
// frame only under the mouse) and as a dialog button (its modal result goes to
// the form on click; Enter and Escape press the default and cancel buttons).
#pragma once

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

#include "ui/controls/Panneau.h"

namespace grd::controls {

enum class TTmxButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom, blGlyphCenter };
enum class TTmxButtonAlign { baLeft, baRight, baTop, baBottom, baCenter };
enum class TButtonState { bsUp = 0, bsDisabled = 1, bsDown = 2, bsExclusive = 3 };

// What the layout of glyph and caption needs, in the content rectangle's
// coordinates.
struct TDispositionBouton {
  int W = 0, H = 0;              // content rectangle
  int LargeurImage = 0, HauteurImage = 0;  // one glyph image; 0 without glyph
  bool AvecLibelle = false;
  int GlyphHorizMargin = -1, GlyphVertMargin = -1, CaptionHorizMargin = -1, CaptionVertMargin = -1;
  int Spacing = 4;
  TTmxButtonLayout Layout = TTmxButtonLayout::blGlyphLeft;
  TTmxButtonAlign GlyphAlign = TTmxButtonAlign::baCenter;
  TTmxButtonAlign CaptionAlign = TTmxButtonAlign::baCenter;
  // Measures the caption within a width: its (width, height).
  std::function<std::pair<int, int>(int Largeur)> Mesurer;
};

struct TPlacementBouton {
  ihm::TPoint Image;
  ihm::TRect Libelle;
};

// Places glyph and caption (before the move by the content rectangle's
// corner and the pressed offset).
TPlacementBouton CalculerDisposition(const TDispositionBouton& D);

// The glyph of a button: its source picture, how many images it holds, and
// the image of each state, built when first asked.
class TButtonGlyph {
 public:
  const QImage& Source() const { return FSource; }
  // Copies the picture; a picture as wide as a whole number of times its
  // height gives that many images (1 above 4). Releases the built images.
  void SetImage(const QImage& Image);
  int NombreImages() const { return FNombreImages; }
  // Ignored for 0 or an unchanged value.
  void SetNombreImages(int N);
  TColor CouleurTransparente() const { return FCouleurTransparente; }
  void SetCouleurTransparente(TColor C);
  void InvaliderImages();
  // The image of a state (transparent where the source has the transparent
  // colour); null without a source.
  const QImage& ImageEtat(TButtonState Etat);
  bool ImageConstruite(TButtonState Etat) const { return !FImages[static_cast<int>(Etat)].isNull(); }
  int LargeurImage() const { return FSource.isNull() ? 0 : FSource.width() / FNombreImages; }
  int HauteurImage() const { return FSource.isNull() ? 0 : FSource.height(); }
  std::function<void()> SurChangement;

 private:
  QImage FSource;
  int FNombreImages = 1;
  TColor FCouleurTransparente = ihm::clOlive;
  std::array<QImage, 4> FImages;
};

class TTmxSpeedButton : public ihm::ControleQt<QWidget> {
 public:
  explicit TTmxSpeedButton(QWidget* Parent = nullptr);

  std::string Caption() const { return FCaption; }
  void SetCaption(const std::string& Texte);
  ihm::TPolice Font() const { return FFont; }
  void SetFont(const ihm::TPolice& P);

  const QImage& Glyph() const { return FGlyph.Source(); }
  void SetGlyph(const QImage& Image);
  int NumGlyphs() const { return FGlyph.NombreImages(); }
  void SetNumGlyphs(int N);
  TColor GlyphTransparentColor() const { return FGlyph.CouleurTransparente(); }
  void SetGlyphTransparentColor(TColor C);
  TButtonGlyph& ObjetGlyph() { return FGlyph; }

  TTmxButtonLayout Layout() const { return FLayout; }
  void SetLayout(TTmxButtonLayout L);
  TTmxButtonAlign GlyphAlign() const { return FGlyphAlign; }
  void SetGlyphAlign(TTmxButtonAlign A);
  TTmxButtonAlign CaptionAlign() const { return FCaptionAlign; }
  void SetCaptionAlign(TTmxButtonAlign A);
  TAlignment CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(TAlignment A);
  int CaptionHorizMargin() const { return FMarges[0]; }
  void SetCaptionHorizMargin(int V) { SetMarge(0, V); }
  int CaptionVertMargin() const { return FMarges[1]; }
  void SetCaptionVertMargin(int V) { SetMarge(1, V); }
  int GlyphHorizMargin() const { return FMarges[2]; }
  void SetGlyphHorizMargin(int V) { SetMarge(2, V); }
  int GlyphVertMargin() const { return FMarges[3]; }
  void SetGlyphVertMargin(int V) { SetMarge(3, V); }
  int Spacing() const { return FSpacing; }
  void SetSpacing(int V);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool V);
  bool WithFontDisabled() const { return FWithFontDisabled; }
  void SetWithFontDisabled(bool V);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool V);
  // Background of each state when not transparent: selector 0 to 3 (up,
  // disabled, down, exclusive).
  TColor ColorBtn(int Selecteur) const { return FCouleurs[Selecteur & 3]; }
  void SetColorBtn(int Selecteur, TColor C);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle B);
  int BevelOuterWidth() const { return FBevelOuterWidth; }
  void SetBevelOuterWidth(int V);
  int BevelInnerWidth() const { return FBevelInnerWidth; }
  void SetBevelInnerWidth(int V);
  TColor BevelOuterLightColor() const { return FBevel[0]; }
  void SetBevelOuterLightColor(TColor C) { SetBevel(0, C); }
  TColor BevelOuterShadowColor() const { return FBevel[1]; }
  void SetBevelOuterShadowColor(TColor C) { SetBevel(1, C); }
  TColor BevelInnerLightColor() const { return FBevel[2]; }
  void SetBevelInnerLightColor(TColor C) { SetBevel(2, C); }
  TColor BevelInnerShadowColor() const { return FBevel[3]; }
  void SetBevelInnerShadowColor(TColor C) { SetBevel(3, C); }
  bool Flat() const { return FFlat; }
  void SetFlat(bool V);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int V);
  bool Down() const { return FDown; }
  void SetDown(bool V);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool V);
  bool Default() const { return FDefault; }
  void SetDefault(bool V);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool V) { FCancel = V; }
  int ModalResult = 0;

  TButtonState Etat() const { return FEtat; }
  bool SourisDansBouton() const { return FSourisDansBouton; }
  // Where glyph and caption go for the current state (content rectangle,
  // pressed offset included).
  TPlacementBouton Placement();

  // Sets the form's modal result, then OnClick.
  void Click() override;
  // Enter on a default button, Escape on a cancel button (no Shift, Ctrl or
  // Alt): clicks and answers true.
  bool ToucheDialogue(ihm::Word Key, ihm::TShiftState Shift);
  // The caption's accelerator character clicks an enabled button.
  bool CaractereDialogue(char16_t Caractere);

 protected:
  bool event(QEvent* E) override;
  void paintEvent(QPaintEvent* E) override;
  void changeEvent(QEvent* E) override;
  void mousePressEvent(QMouseEvent* E) override;
  void mouseMoveEvent(QMouseEvent* E) override;
  void mouseReleaseEvent(QMouseEvent* E) override;
  void mouseDoubleClickEvent(QMouseEvent* E) override;

 private:
  void SetMarge(int I, int V);
  void SetBevel(int I, TColor C);
  void MettreAJourExclusif();
  void SurBoutonGroupe(int Groupe, TTmxSpeedButton* Emetteur);
  void MettreAJourSuivi();
  void EntreeSouris();
  void SortieSouris();
  void ChangerEtat(TButtonState E);

  TButtonGlyph FGlyph;
  std::string FCaption;
  ihm::TPolice FFont;
  TTmxButtonLayout FLayout = TTmxButtonLayout::blGlyphLeft;
  TTmxButtonAlign FGlyphAlign = TTmxButtonAlign::baCenter;
  TTmxButtonAlign FCaptionAlign = TTmxButtonAlign::baCenter;
  TAlignment FCaptionAlignment = TAlignment::taLeftJustify;
  std::array<int, 4> FMarges{-1, -1, -1, -1};
  int FSpacing = 4;
  bool FWordWrap = false;
  bool FWithFontDisabled = true;
  bool FTransparent = true;
  std::array<TColor, 4> FCouleurs{ihm::clBtnFace, ihm::clBtnFace, ihm::clBtnFace, ihm::clBtnFace};
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  int FBevelOuterWidth = 1;
  int FBevelInnerWidth = 0;
  std::array<TColor, 4> FBevel{ihm::clBtnHighlight, ihm::clBtnShadow, ihm::clBtnHighlight, ihm::clBtnShadow};
  bool FFlat = false;
  int FGroupIndex = 0;
  bool FDown = false;
  bool FAllowAllUp = false;
  bool FDefault = false;
  bool FCancel = false;
  TButtonState FEtat = TButtonState::bsUp;
  bool FGlisser = false;
  bool FSourisDansBouton = false;
};

}  // namespace grd::controls
