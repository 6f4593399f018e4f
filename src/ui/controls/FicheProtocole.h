// The protocol trace window: for support and diagnosis, the last messages the
// client received, one row each (time, kind, direction, protocol, peer,
// connection), read row by row from the trace table through the list's
// access events instead of being copied.
//
// The window knows the trace only through TSourceTraceProtocole, which the
// program sets at start-up from the communication layer's table (the
// controls do not depend on that layer). Without a source the window shows
// no row.
#pragma once

#include <functional>
#include <string>

#include "ui/ihm/Fiche.h"

namespace grd {
class TTmxPanel;
}
namespace grd::ihm {
class Button;
}

namespace grd::controls {

class TTmxSortedStringList;

struct TSourceTraceProtocole {
  // The window's caption (translated).
  std::function<std::string()> Titre;
  // The title of column Colonne (0 .. 5, translated).
  std::function<std::string(int Colonne)> TitreColonne;
  // The number of recorded messages.
  std::function<int()> NombreArticles;
  // The text of a cell: Position from 0 (the oldest), Colonne 0 .. 5; "" when
  // there is no such row.
  std::function<std::string(int Position, int Colonne)> TexteCellule;
};

// The columns: identifiers "1" to "6" and their widths.
inline constexpr int LargeursColonnesTrace[6] = {50, 220, 50, 70, 100, 100};

class TFicheProtocole : public ihm::Fiche {
 public:
  explicit TFicheProtocole(QWidget* Proprietaire = nullptr);

  TTmxSortedStringList* ListeTraces() const { return FListeTraces; }
  ihm::Button* BtnFermer() const { return FBtnFermer; }
  // The row the cells are drawn from (0 = the oldest), -1 before any.
  int PositionCourante() const { return FPosition; }

  // When visible: the list's rows become the recorded messages; redraws.
  void Actualiser();

  void FormCreate();
  void FormShow();
  void FormResize();
  void BtnFermerClick();
  // The list's first-row and next-row events: the row asked becomes the
  // current one; true when it exists.
  bool ListeTracesSurAcceder(int LigneGrille);

 protected:
  void resizeEvent(QResizeEvent* E) override;

 private:
  TTmxSortedStringList* FListeTraces = nullptr;
  TTmxPanel* FBandeBas = nullptr;
  ihm::Button* FBtnFermer = nullptr;
  int FPosition = -1;
  bool FRedimension = false;
};

// Sets the source of the rows (an empty member: no row).
void DefinirSourceTraceProtocole(TSourceTraceProtocole Source);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsFicheProtocole();
// The process-wide window, created on first show (null before).
TFicheProtocole* FicheProtocole();
// Creates the window when it does not exist, then shows it.
void AfficherFicheProtocole();
// What the trace calls after each recorded message.
void ActualiserFicheProtocole();
// Frees the window (at the end of the program, or in tests).
void LibererFicheProtocole();

}  // namespace grd::controls
