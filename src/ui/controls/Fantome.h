// The phantom: a small borderless window floating near the mouse pointer
// while rows of a list are dragged (its caption says what moves, its colour
// whether it is a move or a deletion), while the right button is held on a
// column title (the full title) and while a week chooser drags over its
// cells. There is at most one, held in Fantome; the gesture that creates it
// shows it, moves it and destroys it when it ends.
#pragma once

#include <string>

#include "ui/ihm/Canevas.h"
#include "ui/ihm/Fiche.h"

namespace grd::controls {

class TTmxCustomAbstractList;

class TFantome : public ihm::Fiche {
 public:
  explicit TFantome(QWidget* Proprietaire = nullptr);

  std::string Caption() const { return FCaption; }
  void SetCaption(const std::string& Texte);
  // The caption is measured word-wrapped and the window sized to it at each
  // paint (a column title).
  bool AvecPointe = false;
  // A phantom of a list: no frame around a one-line caption; placed with its
  // top just below the point.
  bool ModeListe = false;
  // The font of the paint (Color is the background).
  ihm::TPolice Police;

  // The width of the caption in the phantom's font.
  int LargeurCaption() const;
  // A title phantom takes the size of its word-wrapped caption.
  void AjusterTaille();
  // What the paint draws, on any canvas.
  void PeindreSimple(ihm::Canevas& C);

 protected:
  void paintEvent(QPaintEvent* E) override;

 private:
  std::string FCaption;
};

// The phantom of the program, nullptr when there is none.
extern TFantome* Fantome;

// Each creator makes a new hidden phantom; the previous one must have been
// destroyed.
void CreerFantomeDeplacement(TTmxCustomAbstractList& Liste);
void CreerFantomeTitre(TTmxCustomAbstractList& Liste);
void CreerFantomeDomaine(int Bas, int Haut, const ihm::TPolice& Police);
// Moves the phantom beside P (screen coordinates) and sets its width from its
// caption; with Ajuster it stays 3 pixels inside the desktop.
void PlacerFantome(ihm::TPoint P, bool Ajuster);
// PlacerFantome(PointEcran, false), then yellow with black text when
// PointClient lies in (0, 0, Largeur, Hauteur), else red with white text.
void ColorerFantomeSelonPosition(ihm::TPoint PointEcran, ihm::TPoint PointClient, int Largeur, int Hauteur);
// Hides and frees the phantom; nothing when there is none.
void DetruireFantome();

// Where PlacerFantome puts a phantom of the given sizes on a desktop: its
// new bounds (the new width is that of the caption + 10).
ihm::TRect PlaceFantome(ihm::TPoint P, const ihm::TRect& Bureau, int LargeurActuelle, int Hauteur,
                        int NouvelleLargeur, bool ModeListe, bool Ajuster);
// The desktop PlacerFantome uses (every screen); tests may set their own.
void DefinirBureauFantome(const ihm::TRect* Bureau);

// The unit's start: its trace.
void InitialiserModuleFantome();

}  // namespace grd::controls
