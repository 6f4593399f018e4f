// A flat button drawn from a strip of five pictures (normal, disabled,
// pressed, down, mouse over, left to right), with an optional caption over
// it. Buttons of one group under the same parent keep at most one down.
#pragma once

#include <QImage>
#include <QWidget>

#include <string>

#include "ui/controls/GestionnaireImage.h"
#include "ui/ihm/Canevas.h"
#include "ui/ihm/Controle.h"

namespace grd::controls {

class TKVFlatBoutonImage : public ihm::ControleQt<QWidget> {
 public:
  explicit TKVFlatBoutonImage(QWidget* Parent = nullptr);

  // The strip from a picture; a null picture clears it (the size stays). A
  // PNG over a transparent button is painted over TransparentColor first.
  void SetImage(const QImage& Image, TGenreImage Genre = TGenreImage::Png);
  // The strip from the program's PNG picture of that name.
  void ChargerImage(const std::string& Nom);
  const QImage& Strip() const { return FStrip; }
  // The picture shown now (null before the first rendering or without strip).
  const QImage& Rendu() const { return FRendu; }

  bool Down() const { return FDown; }
  void SetDown(bool Value);
  bool Pressed() const { return FPressed; }
  bool SourisDessus() const { return FSourisDessus; }
  // Number of the strip's picture the state shows (0 to 4).
  int NumeroImage() const;

  int GroupIndex = 0;
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool V);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool V);
  ihm::TColor TransparentColor() const { return FCouleurTransparente; }
  void SetTransparentColor(ihm::TColor C);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& V);
  // Copied; shown from the next rendering.
  const ihm::TPolice& Font() const { return FPolice; }
  void SetFont(const ihm::TPolice& P) { FPolice = P; }

  // Another button of the parent went down in group Groupe.
  void BoutonPresse(int Groupe, TKVFlatBoutonImage* Emetteur);

 protected:
  void paintEvent(QPaintEvent* E) override;
  void mousePressEvent(QMouseEvent* E) override;
  void mouseReleaseEvent(QMouseEvent* E) override;
  void changeEvent(QEvent* E) override;
  void Click() override;
  void SurEntreeSouris() override;
  void SurSortieSouris() override;

 private:
  void Rendre();
  void LibererRendu() { FRendu = QImage(); }
  void MettreAJourExclusif();

  QImage FStrip;
  QImage FRendu;
  bool FDown = false, FPressed = false, FSourisDessus = false, FSuivi = false;
  bool FAllowAllUp = false;
  bool FTransparent = true;
  ihm::TColor FCouleurTransparente = ihm::clFuchsia;
  std::string FCaption;
  ihm::TPolice FPolice;
};

}  // namespace grd::controls
