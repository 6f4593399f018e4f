#include "ui/controls/VisionneuseHtml.h"

#include <QEvent>

namespace grd::controls {

TKVhtmlLite::TKVhtmlLite(QWidget* Parent) : ihm::ControleQt<QTextBrowser>(Parent) {
  SetScrollBars(TScrollStyle::ssBoth);
  // Links are the screen's business, not a navigation of the viewer.
  setOpenLinks(false);
  setFrameShape(QFrame::NoFrame);
  Appliquer();
}

void TKVhtmlLite::ChargerTexte(const std::string& Html) { setHtml(QString::fromStdString(Html)); }

void TKVhtmlLite::SetScrollBars(TScrollStyle) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TKVhtmlLite::SetDefBackground(ihm::TColor C) {
  FFond = C;
  Appliquer();
}

void TKVhtmlLite::SetDefFont(const std::string& Nom, int Taille, ihm::TColor Couleur) {
  FPolice.Name = Nom;
  FPolice.Size = Taille;
  FPolice.Color = Couleur;
  Appliquer();
}

void TKVhtmlLite::Appliquer() {
  QPalette P = viewport()->palette();
  P.setColor(QPalette::Base, ihm::VersQColor(FFond));
  P.setColor(QPalette::Text, ihm::VersQColor(FPolice.Color));
  viewport()->setPalette(P);
  viewport()->setAutoFillBackground(true);
  document()->setDefaultFont(ihm::VersQFont(FPolice));
}

void TKVhtmlLite::changeEvent(QEvent* E) {
  ihm::ControleQt<QTextBrowser>::changeEvent(E);
  QWidget* Parent = parentWidget();
  if (!Parent) return;
  if (E->type() == QEvent::PaletteChange && ParentColor) {
    const ihm::TColor C = ihm::DepuisQColor(Parent->palette().color(Parent->backgroundRole()));
    if (C != FFond) SetDefBackground(C);
  } else if (E->type() == QEvent::FontChange && ParentFont) {
    const QFont F = Parent->font();
    const ihm::TColor Couleur = ihm::DepuisQColor(Parent->palette().color(QPalette::WindowText));
    if (F.family().toStdString() != FPolice.Name || F.pointSize() != FPolice.Size || Couleur != FPolice.Color)
      SetDefFont(F.family().toStdString(), F.pointSize(), Couleur);
  }
}

}  // namespace grd::controls
