// The list grid that nearly every screen shows: a control that draws a grid
// of cells itself — fixed rows at the top (titles, and optionally a creation
// row as the last fixed row), fixed columns at the left, optional
// right-fixed columns, and a scrolling area. It never stores row data: while
// it paints, it asks its owner row by row to position its own cursor (the
// per-row callbacks), then each cell is drawn by DessinerCellule.
//
// Rows are numbered from 0 including the fixed rows; data rows from 1: data
// row n is grid row n + FixedRows - 1. Everything about the user's choice of
// rows (the selection set) uses data-row numbers.
//
// The client area is a child widget; the two scroll bars are children beside
// it. Their scale is 0..32767 whatever the grid's size.
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/EnsembleEnregistrement.h"
#include "platform/Exceptions.h"
#include "ui/ihm/Canevas.h"
#include "ui/ihm/Controle.h"

class QScrollBar;
class QRegion;

namespace grd::controls {

// A cell: column X, row Y.
struct TListCoord {
  int X = 0, Y = 0;
  bool operator==(const TListCoord&) const = default;
};

// Options of the grid (16 bits).
using TListOptions = std::uint16_t;
enum TListOption : TListOptions {
  goFixedVertLine = 1 << 0,
  goFixedHorzLine = 1 << 1,
  goVertLine = 1 << 2,
  goHorzLine = 1 << 3,
  goRangeSelect = 1 << 4,
  goDrawFocusSelected = 1 << 5,
  goRowSizing = 1 << 6,
  goColSizing = 1 << 7,
  goRowMoving = 1 << 8,
  goColMoving = 1 << 9,
  goEditing = 1 << 10,
  goThumbTracking = 1 << 11,
  goTabs = 1 << 12,
};

// The behaviour switches of every list grid.
using TTmxOptions = unsigned;
enum TTmxOption : TTmxOptions {
  AvecMultiSelec = 1,
  AvecCreation = 2,
  AvecSuppression = 4,
  AvecModification = 8,
  SansSelection = 16,
  AvecToggle = 32,
  AvecDeplacement = 64,
};

// The draw state of a cell.
using TListTmxDrawState = unsigned;
enum : TListTmxDrawState { gdSelected = 1, gdFixed = 2, gdFocused = 4 };

enum class TBorderStyle { bsNone, bsSingle };
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class TCreateBitmap { cbNone, cbIndicators, cbPlus };

// Scroll-bar actions and bars, as the window's scroll messages give them.
enum : int {
  SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5,
  SB_TOP = 6, SB_BOTTOM = 7, SB_ENDSCROLL = 8,
};
enum : int { SB_HORZ = 0, SB_VERT = 1 };

// Width of a vertical scroll bar (and height of a horizontal one).
constexpr int LargeurBarreDefilement = 17;
// The scroll bars' scale.
constexpr int PlageDefilement = 32767;

// Every error of the grid's sizes and counts.
class EInvalidListOperation : public Exception {
  GRD_EXCEPTION(EInvalidListOperation, Exception)
};

// The drawing information, recomputed from the state and the client size.
struct TInfosDessin {
  int LargeurTraitVertical = 0;
  int LargeurTraitHorizontal = 0;
  int LimiteFixeX = 0;
  int LimiteFixeY = 0;
  int LimiteGrilleX = 0;
  int LimiteGrilleY = 0;
  int DebutFixeDroite = 0;
  int LimiteTitresY = 0;
  int HauteurClient = 0;
  int LargeurClient = 0;
  int DerniereColonneVisible = 0;
  int DerniereLigneVisible = 0;
  int LimiteVisibleX = 0;
  int LimiteVisibleY = 0;
};

// Resizes a width or height array from Index by Quantite entries (new ones
// take Defaut). Raises on an index outside 0..count, a negative count or a
// count above 134,217,725.
void ModifierTailles(std::vector<int>& Tailles, int Index, int Quantite, int Defaut);
constexpr int TailleMaximaleGrille = 134217725;

class TTmxCustomAbstractList : public ihm::ControleQt<QWidget> {
 public:
  using TNotifyEvent = std::function<void(QObject* Sender)>;
  using TCelluleEvent = std::function<bool(QObject* Sender, const TListCoord& Cellule)>;

  explicit TTmxCustomAbstractList(QWidget* Parent = nullptr);
  ~TTmxCustomAbstractList() override;

  // ---- Counts and sizes.
  int ColCount() const { return FColCount; }
  int RowCount() const { return FRowCount; }
  int FixedCols() const { return FFixedCols; }
  int FixedRows() const { return FFixedRows; }
  int RightFixedCols() const { return FRightFixedCols; }
  void SetColCount(int Valeur);
  void SetRowCount(int Valeur);
  void SetFixedCols(int Valeur);
  void SetFixedRows(int Valeur);
  void SetRightFixedCols(int Valeur);

  int DefaultColWidth() const { return FDefaultColWidth; }
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  int DefaultMinColWidth() const { return FDefaultMinColWidth; }
  void SetDefaultColWidth(int Valeur);
  void SetDefaultRowHeight(int Valeur);
  void SetDefaultMinColWidth(int Valeur);
  int ColWidths(int Index) const;
  int RowHeights(int Index) const;
  void SetColWidths(int Index, int Largeur);
  void SetRowHeights(int Index, int Hauteur);
  bool AvecTableauLargeurs() const { return FLargeurs.has_value(); }
  bool AvecTableauHauteurs() const { return FHauteurs.has_value(); }

  int ListLineWidth() const { return FListLineWidth; }
  void SetListLineWidth(int Valeur);
  TListOptions Options() const { return FOptions; }
  void SetOptions(TListOptions Valeur);
  TTmxOptions TmxOptions() const { return FTmxOptions; }
  void SetTmxOptions(TTmxOptions Valeur);

  // ---- Colours and look.
  // Color (of the control, clWindow at first) is the data cells' colour.
  ihm::TColor FixedColor() const { return FFixedColor; }
  void SetFixedColor(ihm::TColor Valeur);
  ihm::TColor CreateColor() const { return FCreateColor; }
  void SetCreateColor(ihm::TColor Valeur);
  TCreateBitmap CreateBitmap() const { return FCreateBitmap; }
  void SetCreateBitmap(TCreateBitmap Valeur);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Valeur);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Valeur);
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Valeur);
  bool DefaulTTmxDrawing = true;
  bool Editable = true;
  bool SupprimerPartout = false;
  bool ShowTmxLigne = false;
  bool ShowTmxHint = false;
  // The cells' font.
  ihm::TPolice Font;
  static constexpr ihm::TColor CouleurLignes() { return ihm::clSilver; }
  static constexpr ihm::TColor CouleurLignesFixes() { return ihm::clBlack; }

  // ---- Position.
  int LeftCol() const { return FHautGauche.X; }
  int TopRow() const { return FHautGauche.Y; }
  TListCoord HautGauche() const { return FHautGauche; }
  TListCoord Courante() const { return FCourante; }
  TListCoord Ancre() const { return FAncre; }
  int DecalagePixels() const { return FDecalagePixels; }
  int VisibleColCount();
  int VisibleRowCount();
  void SetPremiereColonneVisible(int Colonne);
  void SetPremiereLigneVisible(int Ligne);

  // ---- Selection (data-row numbers) and what the owner keeps here.
  TEnsembleCardinal Selection;
  std::string TexteRecherche;
  void* ObjetAssocie = nullptr;
  QWidget* ProprietaireFiche() const { return FProprietaireFiche; }
  // The interaction in progress (creation, modification, deletion by drag).
  TTmxOptions EtatInteraction = 0;
  // An in-place entry is under way: the scroll bars and the wheel wait.
  bool SaisieEnCours = false;

  // ---- Geometry.
  void CalculerInfosDessin(TInfosDessin& Infos);
  void CalculerInfosDessinXY(TInfosDessin& Infos, int Largeur, int Hauteur);
  void CelluleDuPoint(int X, int Y, TListCoord& Cellule, const TInfosDessin& Infos);
  void CelluleSousPoint(int X, int Y, int& ACol, int& ARow);
  TListCoord CoordonneesCellule(int X, int Y);
  // Zone: Left = first column, Top = first row, Right = last column,
  // Bottom = last row.
  ihm::TRect RectangleEcranZone(const ihm::TRect& Zone, bool AvecTraits);
  ihm::TRect RectangleCellule(int ACol, int ARow);
  ihm::TRect RectangleZone(int Gauche, int Haut, int Droite, int Bas);
  int LimiteBasGrille();
  TListCoord CalculerHautGaucheMax(const TListCoord& C, const TInfosDessin& Infos);
  TListCoord CalculerHautGaucheMax(const TListCoord& C);
  TListCoord TaillePage();
  // The client area's size.
  int LargeurClient() const;
  int HauteurClient() const;

  // ---- Painting.
  // The canvas of the paint under way (nullptr outside a paint).
  ihm::Canevas* Canvas() const { return FCanevas; }
  // Paints the grid on C, limited to Region when given (else to C's clip
  // rectangle): what a paint of the client area does.
  void Peindre(ihm::Canevas& C, const QRegion* Region = nullptr);
  void InvaliderListe();
  void InvaliderCellule(int ACol, int ARow);
  void InvaliderLigne(int Ligne);
  void InvaliderColonne(int Colonne);
  void InvaliderZone(const ihm::TRect& Zone);
  void InvaliderLignes(const TEnsembleCardinal& Lignes);
  // The client area widget (where the cells are painted).
  QWidget* ZoneClient() const { return FZone; }
  QScrollBar* BarreHorizontale() const { return FBarreH; }
  QScrollBar* BarreVerticale() const { return FBarreV; }
  // The creation-row pictures, loaded on first use.
  const std::vector<QImage>& ImagesCreation();

  // ---- Scrolling and size changes.
  void DeplacerHautGauche(int Colonne, int Ligne);
  void RendreCelluleVisible(TListCoord Cellule);
  void ChangerTaille(int Colonnes, int Lignes);
  void MettreAJourPlageDefilement();
  void MettreAJourPositionDefilement();
  void ModifierBarreDefilement(int Barre, int Code, int Position);
  // The wheel: true when handled (always, outside an entry).
  bool DefilerMolette(bool VersLeBas);
  // Whether each bar is shown now.
  bool BarreHorizontaleAffichee() const;
  bool BarreVerticaleAffichee() const;

  // ---- The owner's per-row callbacks and the events of this part.
  TNotifyEvent SurSauverPointeurs;
  TCelluleEvent SurAccederAuPremier;
  TCelluleEvent SurAvancer;
  TNotifyEvent SurRestaurerPointeurs;
  TNotifyEvent SurAfficherInfos;
  TNotifyEvent OnColWidthsChanged;
  TNotifyEvent OnRowHeightsChanged;

 protected:
  // The cell-drawing operation of the lists built on this one.
  virtual void DessinerCellule(int ACol, int ARow, const ihm::TRect& Rectangle, TListTmxDrawState Etat);
  // Notifications.
  virtual void PreTopLeftChanged(const TListCoord& Ancien, const TListCoord& Nouveau);
  virtual void TopLeftChanged();
  virtual void RowCountChanged();
  virtual void ColWidthsChanged();
  virtual void RowHeightsChanged();
  virtual void SizeChanged(int AncienColCount, int AncienRowCount);
  // Hints on or off (while a drag phantom is shown they are off).
  virtual void ActiverBulles(bool Actif);

  void HautGaucheDeplace(const TListCoord& Ancien);
  void DefilerDonnees(int dx, int dy);

  bool SurToucheDialogue(ihm::Word& Key, ihm::TShiftState Shift) override;
  void SurPerteFocus(int Raison) override;
  void resizeEvent(QResizeEvent* E) override;
  void paintEvent(QPaintEvent* E) override;
  void wheelEvent(QWheelEvent* E) override;

 private:
  class TZoneClient;
  friend class TZoneClient;

  void CalculerInfosFixes(TInfosDessin& Infos);
  int PositionColonne(int Colonne, const TInfosDessin& Infos);
  int PositionLigne(int Ligne, const TInfosDessin& Infos);
  void DessinerLignes(const TInfosDessin& Infos, int C0, int R0, const ihm::TRect& Bornes, bool Vertical,
                      bool Horizontal, ihm::TColor Allume, ihm::TColor Eteint);
  void DessinerBande(const TInfosDessin& Infos, int C0, int R0, const ihm::TRect& Bornes, ihm::TColor Couleur,
                     TListTmxDrawState EtatInitial);
  bool CelluleVisible(const ihm::TRect& R) const;
  void ReinitialiserPosition();
  void DisposerEnfants();
  bool AfficherBarres(bool Horizontale, bool Verticale);
  void ModifierBarrePixels(int Code, int Position);
  void SurActionBarre(int Barre, int Action);
  int MaximumDecalagePixels() const;

  int FColCount = 5;
  int FRowCount = 5;
  int FFixedCols = 1;
  int FFixedRows = 1;
  int FRightFixedCols = 0;
  int FDefaultColWidth = 64;
  int FDefaultRowHeight = 24;
  int FDefaultMinColWidth = 5;
  std::optional<std::vector<int>> FLargeurs;
  std::optional<std::vector<int>> FHauteurs;
  int FListLineWidth = 1;
  TListOptions FOptions = 2079;
  TTmxOptions FTmxOptions = AvecMultiSelec;
  ihm::TColor FFixedColor = ihm::clBtnFace;
  ihm::TColor FCreateColor = 0xFFFF80;
  TCreateBitmap FCreateBitmap = TCreateBitmap::cbIndicators;
  TScrollStyle FScrollBars = TScrollStyle::ssBoth;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  bool FCtl3D = true;
  TListCoord FHautGauche{1, 1};
  TListCoord FCourante{1, 1};
  TListCoord FAncre{1, 1};
  int FDecalagePixels = 0;
  QWidget* FProprietaireFiche = nullptr;
  std::vector<QImage> FImagesCreation;
  bool FImagesChargees = false;

  QWidget* FZone = nullptr;
  QScrollBar* FBarreH = nullptr;
  QScrollBar* FBarreV = nullptr;
  bool FBarreHVisible = false;
  bool FBarreVVisible = false;
  // While the ranges are recomputed the bars count as absent.
  bool FCalculPlage = false;
  bool FPositionnementBarres = false;

  ihm::Canevas* FCanevas = nullptr;
  const QRegion* FRegionPeinture = nullptr;
  ihm::TRect FRectanglePeinture;
};

// The unit's start: its trace.
void InitialiserModuleListe();

}  // namespace grd::controls
