#include "ui/controls/JaugeInfinie.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "ui/ihm/Images.h"
#include "ui/ihm/Minuterie.h"

namespace grd::controls {

namespace {
namespace jauge_detail {

QRgb VersRgb(ihm::TColor C) { return qRgb(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF); }
ihm::TColor VersTColor(QRgb P) {
  return static_cast<ihm::TColor>(qRed(P) | (qGreen(P) << 8) | (qBlue(P) << 16));
}

// Hue in degrees, saturation and value in per cent, each rounded.
struct TTsv {
  int T = 0, S = 0, V = 0;
};
TTsv EnTsv(QRgb P) {
  float H = 0, S = 0, V = 0;
  QColor::fromRgb(P).getHsvF(&H, &S, &V);
  return {H < 0 ? 0 : static_cast<int>(std::lround(H * 360)), static_cast<int>(std::lround(S * 100)),
          static_cast<int>(std::lround(V * 100))};
}
QRgb DepuisTsv(double T, double S, double V) {
  auto Borne = [](double X) { return std::clamp(X, 0.0, 1.0); };
  return QColor::fromHsvF(static_cast<float>(std::fmod(T, 360.0) / 360.0), static_cast<float>(Borne(S / 100)),
                          static_cast<float>(Borne(V / 100)))
      .rgb();
}

}  // namespace jauge_detail
}  // namespace

// ---- TDroitesParMorceaux

void TDroitesParMorceaux::AjouterPoint(double Y, double X) {
  auto I = std::find_if(FPoints.begin(), FPoints.end(), [X](const auto& P) { return P.first >= X; });
  if (I != FPoints.end() && I->first == X) return;
  FPoints.insert(I, {X, Y});
  FConstruite = false;
}

bool TDroitesParMorceaux::Construire() {
  FConstruite = FPoints.size() >= 2;
  return FConstruite;
}

bool TDroitesParMorceaux::Evaluer(double& Y, double X) {
  if (!FConstruite && !Construire()) return false;
  std::size_t S = 0;
  for (std::size_t I = 0; I + 1 < FPoints.size(); ++I)
    if (FPoints[I].first <= X) S = I;
  const auto& [X1, Y1] = FPoints[S];
  const auto& [X2, Y2] = FPoints[S + 1];
  if (X2 == X1) return false;
  Y = Y1 + (Y2 - Y1) * (X - X1) / (X2 - X1);
  return std::isfinite(Y);
}

// ---- TBitmapChangeColor

void TBitmapChangeColor::AjouterAssociation(ihm::TColor Source, ihm::TColor Cible) {
  FOrdre.emplace_back(Source, Cible);
  FAssociations[jauge_detail::VersRgb(Source)] = jauge_detail::VersRgb(Cible);
}

bool TBitmapChangeColor::Preparer() {
  using namespace jauge_detail;
  for (const auto& [Source, Cible] : FOrdre) {
    const TTsv S = EnTsv(VersRgb(Source)), C = EnTsv(VersRgb(Cible));
    FCourbeValeur.AjouterPoint(C.V, S.V);
    FCourbeSaturation.AjouterPoint(C.S, S.S);
    if (Teinte == 0) Teinte = C.T;
  }
  FCourbeValeur.AjouterPoint(0, 0);
  FCourbeValeur.AjouterPoint(100, 100);
  FCourbeSaturation.AjouterPoint(0, 0);
  FCourbeSaturation.AjouterPoint(100, 100);
  return FCourbeValeur.NombrePoints() > 1;
}

bool TBitmapChangeColor::ConvertirCouleur(QRgb Pixel, QRgb& Nouvelle) {
  using namespace jauge_detail;
  const QRgb P = Pixel | 0xFF000000u;
  if (IgnorerTransparent && P == VersRgb(CouleurTransparente)) return false;
  if (IgnorerGris && qRed(P) == qGreen(P) && qGreen(P) == qBlue(P)) return false;
  if (P == qRgb(255, 255, 255) || P == qRgb(0, 0, 0)) return false;
  if (auto I = FAssociations.find(P); I != FAssociations.end()) {
    Nouvelle = I->second;
    return true;
  }
  if (SeulementAssociees) return false;
  const TTsv S = EnTsv(P);
  double V = 0, Sat = 0;
  if (!FCourbeValeur.Evaluer(V, S.V) || !FCourbeSaturation.Evaluer(Sat, S.S)) return false;
  Nouvelle = DepuisTsv(Teinte, Sat, V);
  FAssociations[P] = Nouvelle;
  return true;
}

bool TBitmapChangeColor::ConvertirBitmap(QImage& Image) {
  if (Image.width() == 0 || Image.height() == 0) return false;
  Image = Image.convertToFormat(QImage::Format_RGB32);
  if (FCourbeValeur.NombrePoints() == 0) Preparer();
  for (int Y = 0; Y < Image.height(); ++Y) {
    auto* Ligne = reinterpret_cast<QRgb*>(Image.scanLine(Y));
    for (int X = 0; X < Image.width(); ++X) {
      QRgb N = 0;
      if (ConvertirCouleur(Ligne[X], N)) Ligne[X] = N;
    }
  }
  return true;
}

ihm::TColor CouleurLaPlusFrequente(const QImage& Image) {
  std::map<QRgb, int> Compte;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) ++Compte[Image.pixel(X, Y) | 0xFF000000u];
  QRgb Meilleure = 0;
  int N = -1;
  for (const auto& [C, K] : Compte)
    if (K > N) {
      N = K;
      Meilleure = C;
    }
  return jauge_detail::VersTColor(Meilleure);
}

// ---- TKVGaugeInfinie

TKVGaugeInfinie::TKVGaugeInfinie(QWidget* Parent) : ihm::ControleQt<QWidget>(Parent) {
  resize(100, 17);
  FMinuterie = std::make_unique<ihm::Minuterie>();
  FMinuterie->SetEnabled(false);
  FMinuterie->SetInterval(10);
  FMinuterie->OnTimer = [this](QObject*) { Etape(); };
  // The picture over a magenta background: magenta is the key colour.
  QImage I = ihm::ImageNommee("ImageJaugeInfinie");
  if (!I.isNull()) {
    QImage Fond(I.size(), QImage::Format_RGB32);
    Fond.fill(QColor(255, 0, 255));
    QPainter P(&Fond);
    P.drawImage(0, 0, I);
    P.end();
    SetImage(Fond);
  }
  // Made on a window already shown: it is visible from the start.
  if (isVisible() && FStartAuto) Demarrer();
}

TKVGaugeInfinie::~TKVGaugeInfinie() = default;

void TKVGaugeInfinie::SetImage(const QImage& I) {
  FImage = I.isNull() ? QImage() : I.convertToFormat(QImage::Format_RGB32);
  if (FImage.isNull()) {
    FBande = QImage();
    return;
  }
  resize(width(), FImage.height() + 4);
  ConstruireBande();
}

void TKVGaugeInfinie::ConstruireBande() {
  if (FImage.isNull()) return;
  const int L = FImage.width();
  FBande = QImage(FNbImage * (L + 2) - 2, FImage.height(), QImage::Format_RGB32);
  FBande.fill(jauge_detail::VersRgb(CouleurTransparente));
  QPainter P(&FBande);
  for (int I = 0; I < FNbImage; ++I) P.drawImage(I * (L + 2), 0, FImage);
}

void TKVGaugeInfinie::SetNbImage(int N) {
  if (N == FNbImage || N < 1) return;
  FNbImage = N;
  ConstruireBande();
}

void TKVGaugeInfinie::SetChangeCouleurPicture(bool C) {
  if (C == FChangeCouleur) return;
  FChangeCouleur = C;
  if (!FImage.isNull()) ChangerCouleurImage();
}

void TKVGaugeInfinie::SetCouleur(ihm::TColor C) {
  if (C == FCouleur) return;
  FCouleur = C;
  if (FChangeCouleur) ChangerCouleurImage();
}

void TKVGaugeInfinie::ChangerCouleurImage() {
  if (FImage.isNull()) return;
  const ihm::TColor Frequente = CouleurLaPlusFrequente(FImage);
  // A system colour (the highlight) is recoloured to what it stands for.
  const ihm::TColor Cible = jauge_detail::VersTColor(ihm::VersQColor(FCouleur).rgb());
  if (Frequente == Cible) return;
  TBitmapChangeColor Changement;
  Changement.AjouterAssociation(Frequente, Cible);
  Changement.ConvertirBitmap(FImage);
  ConstruireBande();
}

void TKVGaugeInfinie::SetStartAuto(bool S) {
  FStartAuto = S;
  if (S) Demarrer();
}

void TKVGaugeInfinie::showEvent(QShowEvent* E) {
  ihm::ControleQt<QWidget>::showEvent(E);
  if (FStartAuto) Demarrer();
}

void TKVGaugeInfinie::Demarrer() {
  FHauteurBloc = FLargeurBloc = height() - 4;
  if (!FDemarree) FDecalage = DecalageDepart();
  FDemarree = true;
  FMinuterie->SetEnabled(true);
}

void TKVGaugeInfinie::Etape() {
  ++FDecalage;
  update();
  if (FDecalage >= width() - 2) FDecalage = DecalageDepart();
}

void TKVGaugeInfinie::paintEvent(QPaintEvent*) {
  QPainter P(this);
  const int W = width(), H = height();
  // The band with its grey frame and rounded corners.
  P.setPen(QColor(0x99, 0x99, 0x99));
  P.setBrush(ihm::VersQColor(CouleurFond));
  P.drawRect(0, 0, W - 1, H - 1);
  for (const QPoint Coin : {QPoint(1, 1), QPoint(1, H - 2), QPoint(W - 2, 1), QPoint(W - 2, H - 2)})
    P.drawPoint(Coin);
  if (!FDemarree) return;
  P.setClipRect(2, 2, W - 4, FHauteurBloc);
  P.translate(2, 2);
  if (FBande.isNull()) {
    P.setPen(Qt::NoPen);
    P.setBrush(ihm::VersQColor(FCouleur));
    for (int G = 0; G < FNbImage; ++G) {
      const int X = G * (FLargeurBloc + 2) + FDecalage;
      P.drawRoundedRect(QRect(X, 0, FLargeurBloc + 1, FHauteurBloc + 1), 2.5, 2.5);
    }
  } else {
    // The key colour leaves the band showing through.
    QImage Bande = FBande.convertToFormat(QImage::Format_ARGB32);
    const QRgb Cle = jauge_detail::VersRgb(CouleurTransparente);
    for (int Y = 0; Y < Bande.height(); ++Y) {
      auto* L = reinterpret_cast<QRgb*>(Bande.scanLine(Y));
      for (int X = 0; X < Bande.width(); ++X)
        if ((L[X] | 0xFF000000u) == Cle) L[X] = 0;
    }
    P.drawImage(FDecalage, 0, Bande);
  }
}

}  // namespace grd::controls
