// A horizontal bar of at most 14 tab-shaped buttons that the bar paints
// itself (the tabs are no widgets). One tab can be active and one hovered; a
// click on a tab makes it active, copies its RefTag into the bar's Tag and
// reports it. The main window's section bar is one.
#pragma once

#include <QWidget>

#include <array>
#include <memory>
#include <string>

#include "ui/ihm/Canevas.h"
#include "ui/ihm/Controle.h"

namespace grd::controls {

class TBoutonsGeneraux;

// One tab of a bar; its setters repaint its bar.
class TBouton {
 public:
  explicit TBouton(TBoutonsGeneraux* Barre) : FBarre(Barre) {}
  const std::string& Texte() const { return FTexte; }
  void SetTexte(const std::string& V);
  // Fill of the tab while it is the active one.
  ihm::TColor Couleur() const { return FCouleur; }
  void SetCouleur(ihm::TColor V);
  bool Visible() const { return FVisible; }
  void SetVisible(bool V);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool V);
  // Copied into the bar's Tag when the tab is clicked.
  int RefTag = 0;

 private:
  TBoutonsGeneraux* FBarre;
  std::string FTexte;
  ihm::TColor FCouleur = 0;
  bool FVisible = false;
  bool FEnabled = false;
};

// The bar's geometry; each setter repaints, also with an unchanged value.
class TPosition {
 public:
  explicit TPosition(TBoutonsGeneraux* Barre) : FBarre(Barre) {}
  int RemplissageHaut() const { return FValeurs[0]; }
  void SetRemplissageHaut(int V) { Fixer(0, V); }
  int RemplissageBas() const { return FValeurs[1]; }
  void SetRemplissageBas(int V) { Fixer(1, V); }
  int BoutonsTop() const { return FValeurs[2]; }
  void SetBoutonsTop(int V) { Fixer(2, V); }
  // Gap before each tab, and the extra width after the last one.
  int BoutonsEcart() const { return FValeurs[3]; }
  void SetBoutonsEcart(int V) { Fixer(3, V); }

 private:
  void Fixer(int I, int V);
  TBoutonsGeneraux* FBarre;
  std::array<int, 4> FValeurs{};
};

class TBoutonsGeneraux : public ihm::ControleQt<QWidget> {
 public:
  static constexpr int NombreBoutons = 14;
  static constexpr ihm::TColor CouleurBarre = 0x996600;
  static constexpr ihm::TColor CouleurOnglet = 0xA4A4A4;

  explicit TBoutonsGeneraux(QWidget* Parent = nullptr);
  ~TBoutonsGeneraux() override;

  // Tabs 1 to 14.
  TBouton& Bouton(int Numero);
  TPosition& Position() { return FPosition; }

  // 0 or a tab number; the setters repaint, also with an unchanged value.
  int BoutonActif() const { return FActif; }
  void SetBoutonActif(int V);
  int BoutonSelection() const { return FSelection; }
  void SetBoutonSelection(int V);

  const ihm::TPolice& Font() const { return FPolice; }
  void SetFont(const ihm::TPolice& P);

  // Where the tab was at the last layout, for hit testing.
  ihm::TRect RectangleBouton(int Numero) const;

  // A mouse button went down over a hovered tab (Sender: the bar).
  TNotifyEvent OnSourisAppuye;
  // A tab was clicked: BoutonActif and Tag are already that tab's.
  TNotifyEvent OnSourisClick;

  // Lays the tabs out again and repaints (the bar sizes itself to its tabs).
  void Redessiner();

 protected:
  void paintEvent(QPaintEvent* E) override;
  void mouseMoveEvent(QMouseEvent* E) override;
  void mousePressEvent(QMouseEvent* E) override;
  void changeEvent(QEvent* E) override;
  void Click() override;
  void SurSortieSouris() override;

 private:
  void Disposer();
  void DessinerBoutons(ihm::Canevas& C);
  void SurSourisDeplacee(int X, int Y);

  std::array<std::unique_ptr<TBouton>, NombreBoutons> FBoutons;
  TPosition FPosition{this};
  std::array<ihm::TRect, NombreBoutons> FRectangles{};
  int FActif = 0;
  int FSelection = 0;
  ihm::TPolice FPolice;
};

}  // namespace grd::controls
