#include "ui/controls/BoutonImagePlat.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "ui/controls/EcritureTexte.h"

namespace grd::controls {

TKVFlatBoutonImage::TKVFlatBoutonImage(QWidget* Parent) : ihm::ControleQt<QWidget>(Parent) {
  SetBounds(Left(), Top(), 20, 20);
}

void TKVFlatBoutonImage::SetImage(const QImage& Image, TGenreImage Genre) {
  if (Image.isNull()) {
    FStrip = QImage();
    FRendu = QImage();
    Rendre();
    update();
    return;
  }
  if (Genre == TGenreImage::Png && FTransparent)
    FStrip = ConvertirPngEnBitmap(Image, FCouleurTransparente);
  else
    FStrip = Image.convertToFormat(QImage::Format_RGB32);
  // Columns beyond five pictures are never shown.
  SetBounds(Left(), Top(), FStrip.width() / 5, FStrip.height());
  LibererRendu();
  Rendre();
}

void TKVFlatBoutonImage::ChargerImage(const std::string& Nom) {
  SetImage(ChargerImageRessource(TGenreImage::Png, Nom), TGenreImage::Png);
}

int TKVFlatBoutonImage::NumeroImage() const {
  if (!isEnabled()) return 1;
  if (FDown) return 3;
  if (FPressed) return 2;
  if (FSourisDessus) return 4;
  return 0;
}

void TKVFlatBoutonImage::Rendre() {
  if (FStrip.isNull()) return;
  const int W = width(), H = height();
  if (FRendu.isNull()) FRendu = QImage(std::max(W, 1), std::max(H, 1), QImage::Format_ARGB32);
  FRendu.fill(ihm::VersQColor(FCouleurTransparente));
  {
    QPainter P(&FRendu);
    P.setCompositionMode(QPainter::CompositionMode_Source);
    const int N = NumeroImage();
    P.drawImage(QRect(0, 0, FRendu.width(), FRendu.height()), FStrip,
                QRect(N * FRendu.width(), 0, FRendu.width(), FRendu.height()));
    P.setCompositionMode(QPainter::CompositionMode_SourceOver);
    ihm::Canevas C(P);
    C.Font = FPolice;
    EcrireTexte(C, ihm::Rect(0, 0, W, H), FCaption, ihm::DT_CENTER | ihm::DT_VCENTER);
  }
  if (FTransparent) {
    // The transparent colour shows what lies under the button.
    const QRgb Cle = ihm::VersQColor(FCouleurTransparente).rgb() & 0xFFFFFFu;
    for (int Y = 0; Y < FRendu.height(); ++Y) {
      auto* Ligne = reinterpret_cast<QRgb*>(FRendu.scanLine(Y));
      for (int X = 0; X < FRendu.width(); ++X)
        if ((Ligne[X] & 0xFFFFFFu) == Cle) Ligne[X] = 0;
    }
  }
  update();
}

void TKVFlatBoutonImage::paintEvent(QPaintEvent*) {
  if (FRendu.isNull()) Rendre();
  if (FRendu.isNull()) return;
  QPainter P(this);
  P.drawImage(0, 0, FRendu);
}

void TKVFlatBoutonImage::mousePressEvent(QMouseEvent* E) {
  ihm::ControleQt<QWidget>::mousePressEvent(E);
  if (E->button() == Qt::LeftButton && isEnabled() && !FDown) {
    FPressed = true;
    FSourisDessus = false;
    Rendre();
    FSuivi = true;
  }
}

void TKVFlatBoutonImage::mouseReleaseEvent(QMouseEvent* E) {
  ihm::ControleQt<QWidget>::mouseReleaseEvent(E);
  if (!FSuivi) return;
  FSuivi = false;
  FPressed = false;
  Rendre();
}

void TKVFlatBoutonImage::Click() {
  if (GroupIndex == 0)
    FDown = false;
  else if (!FDown)
    FDown = true;
  else if (FAllowAllUp)
    FDown = false;
  Rendre();
  MettreAJourExclusif();
  ihm::ControleQt<QWidget>::Click();
}

void TKVFlatBoutonImage::SurEntreeSouris() {
  FSourisDessus = true;
  Rendre();
  ihm::ControleQt<QWidget>::SurEntreeSouris();
}

void TKVFlatBoutonImage::SurSortieSouris() {
  FSourisDessus = false;
  Rendre();
  ihm::ControleQt<QWidget>::SurSortieSouris();
}

void TKVFlatBoutonImage::changeEvent(QEvent* E) {
  ihm::ControleQt<QWidget>::changeEvent(E);
  if (E->type() == QEvent::EnabledChange) Rendre();
}

void TKVFlatBoutonImage::BoutonPresse(int Groupe, TKVFlatBoutonImage* Emetteur) {
  if (Groupe != GroupIndex || Emetteur == this) return;
  if (Emetteur->FDown && FDown) {
    FDown = false;
    Rendre();
  }
  FAllowAllUp = Emetteur->FAllowAllUp;
}

void TKVFlatBoutonImage::MettreAJourExclusif() {
  if (GroupIndex == 0 || !parentWidget()) return;
  for (QObject* O : parentWidget()->children())
    if (auto* B = dynamic_cast<TKVFlatBoutonImage*>(O)) B->BoutonPresse(GroupIndex, this);
}

void TKVFlatBoutonImage::SetDown(bool Value) {
  if (GroupIndex != 0 && Value) {
    if (FDown) return;
    FDown = true;
    Rendre();
    MettreAJourExclusif();
  } else if (FDown) {
    FDown = false;
    Rendre();
  }
}

void TKVFlatBoutonImage::SetAllowAllUp(bool V) {
  if (V == FAllowAllUp) return;
  FAllowAllUp = V;
  MettreAJourExclusif();
}

void TKVFlatBoutonImage::SetCaption(const std::string& V) {
  if (V == FCaption) return;
  FCaption = V;
  Rendre();
}

void TKVFlatBoutonImage::SetTransparentColor(ihm::TColor C) {
  FCouleurTransparente = C;
  LibererRendu();
  update();
}

void TKVFlatBoutonImage::SetTransparent(bool V) {
  if (V == FTransparent) return;
  FTransparent = V;
  LibererRendu();
  update();
}

}  // namespace grd::controls
