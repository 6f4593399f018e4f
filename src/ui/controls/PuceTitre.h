// A section title: a small picture (usually the image manager's bullet),
// the caption, and a line from the caption to the end of the label, all
// sitting on the label's bottom.
#pragma once

#include <QImage>
#include <QWidget>

#include <string>

#include "ui/ihm/Canevas.h"
#include "ui/ihm/Controle.h"

namespace grd::controls {

class TKVPuceTitre : public ihm::ControleQt<QWidget> {
 public:
  explicit TKVPuceTitre(QWidget* Parent = nullptr);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& V);
  const ihm::TPolice& Font() const { return FPolice; }
  void SetFont(const ihm::TPolice& P);
  // Each repaints at once.
  ihm::TColor CouleurTrait() const { return FCouleurTrait; }
  void SetCouleurTrait(ihm::TColor C);
  int LargeurTrait() const { return FLargeurTrait; }
  void SetLargeurTrait(int L);
  // The height follows the taller of picture and text, + 3.
  bool VertAutoSize() const { return FVertAutoSize; }
  void SetVertAutoSize(bool V);
  // Copied, not shared.
  const QImage& Picture() const { return FPicture; }
  void SetPicture(const QImage& Image);
  // Transparent: the parent shows under the label; otherwise Color fills it.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool T);
  void SetColor(ihm::TColor C);
  ihm::TColor Color() const { return FCouleur; }

  virtual int LargeurImage() const { return FPicture.width(); }
  virtual int HauteurImage() const { return FPicture.height(); }
  virtual const QImage& Graphique() const { return FPicture; }

 protected:
  void paintEvent(QPaintEvent* E) override;
  void changeEvent(QEvent* E) override;

 private:
  void Ajuster();
  bool DroiteAGauche() const;

  std::string FCaption;
  ihm::TPolice FPolice{"Arial", 0, 8, ihm::clBlack, 0, 0};
  ihm::TColor FCouleurTrait = 0xB3B3B3;
  int FLargeurTrait = 1;
  bool FVertAutoSize = true;
  QImage FPicture;
  bool FTransparent = true;
  ihm::TColor FCouleur = ihm::clBtnFace;
};

}  // namespace grd::controls
