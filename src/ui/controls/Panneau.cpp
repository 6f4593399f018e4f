#include "ui/controls/Panneau.h"

#include <QPainter>
#include <QPaintEvent>

#include "ui/ihm/Application.h"

namespace grd::controls {
namespace {
namespace panneau_detail {

QRect VersQRectPanneau(const ihm::TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

// The face colour of a panel-like parent, else the parent's window colour:
// what shows around a shadow.
QColor CouleurFondParent(const QWidget* W) {
  const QWidget* P = W->parentWidget();
  if (!P) return ihm::VersQColor(ihm::clBtnFace);
  if (auto* Panneau = dynamic_cast<const TTmxCustomPanel*>(P)) return ihm::VersQColor(Panneau->Color());
  return P->palette().color(P->backgroundRole());
}

}  // namespace panneau_detail
}  // namespace

void Frame3D(QPainter& P, ihm::TRect& R, TColor Haut, TColor Bas, int Largeur) {
  const QColor H = ihm::VersQColor(Haut), B = ihm::VersQColor(Bas);
  for (int I = 0; I < Largeur && R.Width() > 0 && R.Height() > 0; ++I) {
    const int Droite = R.Right - 1, Bas_ = R.Bottom - 1;
    // Top row without its last pixel, left column without its last pixel.
    P.fillRect(R.Left, R.Top, R.Width() - 1, 1, H);
    P.fillRect(R.Left, R.Top, 1, R.Height() - 1, H);
    // Right column and bottom row, both whole.
    P.fillRect(Droite, R.Top, 1, R.Height(), B);
    P.fillRect(R.Left, Bas_, R.Width(), 1, B);
    R.Left += 1;
    R.Top += 1;
    R.Right -= 1;
    R.Bottom -= 1;
  }
}

// ---- TTmxCustomPanel

TTmxCustomPanel::TTmxCustomPanel(QWidget* Parent) : ihm::ControleQt<QWidget>(Parent) {
  // The panel paints every pixel itself.
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  setFocusPolicy(Qt::NoFocus);
  SetBounds(Left(), Top(), 185, 41);
}

void TTmxCustomPanel::Modifie(bool Realigner_) {
  if (Realigner_) MettreAJourRetrait();
  update();
}

void TTmxCustomPanel::MettreAJourRetrait() {
  const int Bord = FBorderStyle == TBorderStyle::bsSingle ? 1 : 0;
  const int N = std::max(0, Bord + RetraitAlignement());
  const QMargins M(N, N, N, N);
  if (contentsMargins() != M) setContentsMargins(M);
  Realigner();
}

void TTmxCustomPanel::SetAlignment(TAlignment A) {
  FAlignment = A;
  update();
}

void TTmxCustomPanel::SetBevelOuter(TBevelCut B) {
  if (B == FBevelOuter) return;
  FBevelOuter = B;
  Modifie(true);
}

void TTmxCustomPanel::SetBevelInner(TBevelCut B) {
  if (B == FBevelInner) return;
  FBevelInner = B;
  Modifie(true);
}

void TTmxCustomPanel::SetBevelWidth(int L) {
  if (L == FBevelWidth) return;
  FBevelWidth = L;
  Modifie(true);
}

void TTmxCustomPanel::SetBorderWidth(int L) {
  if (L == FBorderWidth) return;
  FBorderWidth = L;
  Modifie(true);
}

void TTmxCustomPanel::SetBorderStyle(TBorderStyle B) {
  if (B == FBorderStyle) return;
  FBorderStyle = B;
  Modifie(true);
}

#define GRD_SETTER_COULEUR_PANNEAU(Nom)      \
  void TTmxCustomPanel::Set##Nom(TColor C) { \
    if (C == F##Nom) return;                 \
    F##Nom = C;                              \
    update();                                \
  }
GRD_SETTER_COULEUR_PANNEAU(BevelOuterLightColor)
GRD_SETTER_COULEUR_PANNEAU(BevelOuterShadowColor)
GRD_SETTER_COULEUR_PANNEAU(BevelInnerLightColor)
GRD_SETTER_COULEUR_PANNEAU(BevelInnerShadowColor)
GRD_SETTER_COULEUR_PANNEAU(DisabledColor)
GRD_SETTER_COULEUR_PANNEAU(Color)
#undef GRD_SETTER_COULEUR_PANNEAU

void TTmxCustomPanel::SetCaption(const std::string& Texte) {
  if (Texte == FCaption) return;
  FCaption = Texte;
  update();
}

void TTmxCustomPanel::SetFont(const ihm::TPolice& P) {
  if (P == FFont) return;
  FFont = P;
  update();
}

ihm::TRect TTmxCustomPanel::ZoneClient() const {
  const int Bord = FBorderStyle == TBorderStyle::bsSingle ? 1 : 0;
  return ihm::Rect(Bord, Bord, std::max(Bord, width() - Bord), std::max(Bord, height() - Bord));
}

void TTmxCustomPanel::DoPreResize() {
  if (OnPreResize) OnPreResize(this);
}

void TTmxCustomPanel::DoPostResize() {
  if (OnPostResize) OnPostResize(this);
}

bool TTmxCustomPanel::event(QEvent* E) {
  if (E->type() != QEvent::Resize || FChargement) return ihm::ControleQt<QWidget>::event(E);
  ihm::Proteger(this, [&] { DoPreResize(); });
  const bool R = ihm::ControleQt<QWidget>::event(E);
  ihm::Proteger(this, [&] { DoPostResize(); });
  return R;
}

void TTmxCustomPanel::changeEvent(QEvent* E) {
  ihm::ControleQt<QWidget>::changeEvent(E);
  if (E->type() != QEvent::EnabledChange) return;
  update();
  // Every direct child follows, also those that were disabled on their own.
  const bool Actif = isEnabled();
  for (QObject* O : children())
    if (auto* W = qobject_cast<QWidget*>(O); W && !W->isWindow()) W->setEnabled(Actif);
}

void TTmxCustomPanel::paintEvent(QPaintEvent*) {
  ihm::Proteger(this, [&] {
    QPainter P(this);
    Paint(P);
  });
}

void TTmxCustomPanel::Paint(QPainter& P) {
  if (FBorderStyle == TBorderStyle::bsSingle) {
    P.setPen(Qt::NoPen);
    const QColor Cadre = ihm::VersQColor(ihm::clWindowFrame);
    P.fillRect(0, 0, width(), 1, Cadre);
    P.fillRect(0, height() - 1, width(), 1, Cadre);
    P.fillRect(0, 0, 1, height(), Cadre);
    P.fillRect(width() - 1, 0, 1, height(), Cadre);
  }
  ihm::TRect R = ZoneClient();
  auto Biseau = [&](TBevelCut Coupe, TColor Claire, TColor Ombre) {
    if (Coupe == TBevelCut::bvNone) return;
    if (Coupe == TBevelCut::bvLowered)
      Frame3D(P, R, Ombre, Claire, FBevelWidth);
    else
      Frame3D(P, R, Claire, Ombre, FBevelWidth);
  };
  Biseau(FBevelOuter, FBevelOuterLightColor, FBevelOuterShadowColor);
  Frame3D(P, R, FColor, FColor, FBorderWidth);
  Biseau(FBevelInner, FBevelInnerLightColor, FBevelInnerShadowColor);
  PeindreFaceEtLibelle(P, R, AfficherEsperluettes);
}

void TTmxCustomPanel::PeindreFaceEtLibelle(QPainter& P, ihm::TRect R, bool DoublerEsperluettes) {
  const TColor Face = isEnabled() || FDisabledColor == ihm::clNone ? FColor : FDisabledColor;
  P.fillRect(panneau_detail::VersQRectPanneau(R), ihm::VersQColor(Face));
  if (FCaption.empty()) return;
  ihm::Canevas C(P);
  C.Brush.Style = ihm::TBrushStyle::bsClear;
  C.Transparent = true;
  C.Font = FFont;
  const int H = C.TextHeight("W");
  // The test compares with the sum of the edges, not the height: kept so,
  // since a caption that shows on one screen must show on all.
  if (H >= R.Top + R.Bottom) return;
  R.Top = (R.Top + R.Bottom - H) / 2;
  R.Bottom = R.Top + H;
  std::string Texte = FCaption;
  if (DoublerEsperluettes) {
    std::string Double;
    for (char Car : Texte) {
      Double += Car;
      if (Car == '&') Double += '&';
    }
    Texte = std::move(Double);
  }
  unsigned Drapeaux = ihm::DT_EXPANDTABS | ihm::DT_VCENTER;
  switch (FAlignment) {
    case TAlignment::taLeftJustify: Drapeaux |= ihm::DT_LEFT; break;
    case TAlignment::taRightJustify: Drapeaux |= ihm::DT_RIGHT; break;
    case TAlignment::taCenter: Drapeaux |= ihm::DT_CENTER; break;
  }
  // One line high and clipped: only the first line of a caption shows.
  C.SetClipRect(R);
  C.DrawText(Texte, R, Drapeaux);
  C.ClearClipRect();
}

// ---- TTmxPanel

TTmxPanel::TTmxPanel(QWidget* Parent) : TTmxCustomPanel(Parent) { MettreAJourRetrait(); }

int TTmxPanel::RetraitAlignement() const {
  int N = BorderWidth();
  if (BevelOuter() != TBevelCut::bvNone) N += BevelWidth();
  if (BevelInner() != TBevelCut::bvNone) N += BevelWidth();
  return N;
}

// ---- TTmxPanelOmbre

TTmxPanelOmbre::TTmxPanelOmbre(QWidget* Parent) : TTmxCustomPanel(Parent) {
  SetBevelOuterLightColor(ihm::clBtnShadow);
  SetBevelWidth(2);
  SetBorderWidth(2);
  MettreAJourRetrait();
}

int TTmxPanelOmbre::RetraitAlignement() const { return BorderWidth() + ShadowWidth(); }

TColor TTmxPanelOmbre::CouleurOmbre(TColor Claire, TColor Foncee, int W, int I) {
  const TColor L = ihm::ColorToRGB(Claire), D = ihm::ColorToRGB(Foncee);
  int dR = 0, dG = 0, dB = 0, Pas = 1;
  if (W > 1) {
    dR = ihm::GetRValue(D) - ihm::GetRValue(L);
    dG = ihm::GetGValue(D) - ihm::GetGValue(L);
    dB = ihm::GetBValue(D) - ihm::GetBValue(L);
    Pas = W - 1;
  }
  // Integer division truncates towards zero, as the shades were computed.
  return ihm::RGB((ihm::GetRValue(L) + dR * I / Pas) & 0xFF, (ihm::GetGValue(L) + dG * I / Pas) & 0xFF,
                  (ihm::GetBValue(L) + dB * I / Pas) & 0xFF);
}

void TTmxPanelOmbre::Paint(QPainter& P) {
  // The band the shadow leaves free shows the parent's colour.
  P.fillRect(rect(), panneau_detail::CouleurFondParent(this));
  const ihm::TRect Client = ZoneClient();
  const int L = Client.Left, T = Client.Top, R = Client.Right, B = Client.Bottom;
  const int W = ShadowWidth();
  for (int I = 0; I < W; ++I) {
    const QColor Couleur = ihm::VersQColor(CouleurOmbre(LightShadowColor(), DarkShadowColor(), W, I));
    QPen Stylo(Couleur);
    Stylo.setWidth(1);
    P.setPen(Stylo);
    ihm::Canevas C(P);
    C.Pen.Color = ihm::DepuisQColor(Couleur);
    C.Polyline({{R - W - 1, T + 2 * W + I},
                {R - 1 - I, T + 2 * W + I},
                {R - 1 - I, B - 1 - I},
                {L + 2 * W + I, B - 1 - I},
                {L + 2 * W + I, B - 1 - W}});
  }
  ihm::TRect Face = ihm::Rect(L + W, T + W, R - W, B - W);
  Frame3D(P, Face, BorderColor(), BorderColor(), BorderWidth());
  PeindreFaceEtLibelle(P, Face, false);
}

// ---- Free routines

void InvaliderControles(QWidget* Controle) {
  if (!Controle) return;
  for (QObject* O : Controle->children())
    if (auto* W = qobject_cast<QWidget*>(O); W && !W->isWindow()) W->update();
}

}  // namespace grd::controls
