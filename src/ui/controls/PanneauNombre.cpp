#include "ui/controls/PanneauNombre.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace grd::controls {

TFlechesHautBas::TFlechesHautBas(QWidget* Parent) : ihm::ControleQt<QWidget>(Parent) {
  setFocusPolicy(Qt::NoFocus);
}

void TFlechesHautBas::SetPosition(int V) {
  FPosition = std::clamp(V, Min, std::max(Min, Max));
  update();
}

void TFlechesHautBas::paintEvent(QPaintEvent*) {
  QPainter P(this);
  const int W = width(), H = height(), Mi = H / 2;
  for (int Sens : {1, -1}) {
    const QRect R = Sens == 1 ? QRect(0, 0, W, Mi) : QRect(0, Mi, W, H - Mi);
    const bool Enfonce = FEnfoncee == Sens;
    P.fillRect(R, ihm::VersQColor(ihm::clBtnFace));
    P.setPen(ihm::VersQColor(Enfonce ? ihm::clBtnShadow : ihm::clBtnHighlight));
    P.drawLine(R.topLeft(), R.topRight());
    P.drawLine(R.topLeft(), R.bottomLeft());
    P.setPen(ihm::VersQColor(Enfonce ? ihm::clBtnHighlight : ihm::clBtnShadow));
    P.drawLine(R.bottomLeft(), R.bottomRight());
    P.drawLine(R.topRight(), R.bottomRight());
    // A small filled triangle pointing up or down.
    const int Cx = R.center().x(), Cy = R.center().y();
    const QPolygon Fleche = Sens == 1 ? QPolygon({QPoint(Cx - 3, Cy + 1), QPoint(Cx + 3, Cy + 1), QPoint(Cx, Cy - 2)})
                                      : QPolygon({QPoint(Cx - 3, Cy - 1), QPoint(Cx + 3, Cy - 1), QPoint(Cx, Cy + 2)});
    const QColor Couleur = ihm::VersQColor(isEnabled() ? ihm::clBtnText : ihm::clGrayText);
    P.setPen(Couleur);
    P.setBrush(Couleur);
    P.drawPolygon(Fleche);
    P.setBrush(Qt::NoBrush);
  }
}

void TFlechesHautBas::mousePressEvent(QMouseEvent* E) {
  ihm::ControleQt<QWidget>::mousePressEvent(E);
  if (E->button() != Qt::LeftButton) return;
  FEnfoncee = E->position().y() < height() / 2 ? 1 : -1;
  update();
}

void TFlechesHautBas::mouseReleaseEvent(QMouseEvent* E) {
  ihm::ControleQt<QWidget>::mouseReleaseEvent(E);
  if (FEnfoncee == 0) return;
  const int Sens = FEnfoncee;
  FEnfoncee = 0;
  update();
  if (!rect().contains(E->position().toPoint())) return;
  SetPosition(FPosition + Sens * Increment);
  if (Associate) Associate->SetCaption(std::to_string(FPosition));
}

TPanelNombreAvecFleches::TPanelNombreAvecFleches(QWidget* Parent)
    : ihm::Panel(Parent), FBoite(new ihm::Panel(this)), FFleches(new TFlechesHautBas(this)),
      FLibelle(new ihm::Label(this)) {
  CreerParties();
  AppliquerStyle(this);
}

void TPanelNombreAvecFleches::AppliquerStyle(ihm::Panel* P) {
  P->SetCaption("");
  P->SetBevelOuter(ihm::TBevelCut::bvNone);
  P->ParentColor = true;
  P->SetFontName("Arial");
  P->SetFontBold(true);
  P->SetFontSize(9);
  P->SetHeight(21);
}

void TPanelNombreAvecFleches::CreerParties() {
  AppliquerStyle(FBoite);
  FBoite->SetBevelOuter(ihm::TBevelCut::bvLowered);
  FBoite->SetColor(ihm::clWhite);
  FBoite->SetBounds(0, 0, 25, FBoite->Height());
  FBoite->SetAlign(ihm::TAlign::alLeft);
  FFleches->Increment = 1;
  // Beside the box, as tall as it.
  FFleches->SetBounds(FBoite->Width(), 0, 16, FBoite->Height());
  FFleches->Associate = FBoite;
  FFleches->OnClick = [this](QObject*) {
    if (SurChangement) SurChangement(FFleches);
  };
  FLibelle->SetAutoSize(true);
  FLibelle->SetFontName("Arial");
  FLibelle->SetFontBold(false);
  FLibelle->SetFontSize(9);
  FLibelle->SetCaption("");
  FLibelle->SetBounds(FBoite->Width() + FFleches->Width() + 10, 2, FLibelle->Width(), FLibelle->Height());
}

void TPanelNombreAvecFleches::Initialiser(const std::string& Nom, bool AvecLibelle, const std::string& Libelle,
                                          int Min, int Max) {
  SetName("Panel" + Nom);
  SetCaption("");
  FBoite->SetName("SE" + Nom);
  FBoite->SetCaption("");
  FFleches->SetName("UP" + Nom);
  FFleches->Min = Min;
  FFleches->Max = Max;
  FLibelle->SetCaption(Libelle);
  FLibelle->SetVisible(AvecLibelle);
}

void TPanelNombreAvecFleches::SetNombre(int N) {
  FBoite->SetCaption(FBoite->isEnabled() ? std::to_string(N) : std::string());
  FBoite->Invalidate();
}

void TPanelNombreAvecFleches::SetActif(bool B) {
  FLibelle->SetEnabled(B);
  FBoite->SetEnabled(B);
  FFleches->SetEnabled(B);
}

}  // namespace grd::controls
