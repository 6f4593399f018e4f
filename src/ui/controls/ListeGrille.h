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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/EnsembleEnregistrement.h"
#include "platform/Exceptions.h"
#include "ui/controls/Saisies.h"
#include "ui/controls/TypesControles.h"
#include "ui/ihm/Canevas.h"
#include "ui/ihm/Controle.h"

class QMenu;
class QScrollBar;
class QRegion;

namespace grd::ihm {
class Minuterie;
}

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

// What the entry sequences ask of a column of the list (the named columns
// answer it): whether it is displayed, where (display positions from 1; the
// column at position p is grid column p - 1) and whether its cells can be
// entered.
class IColonneSaisie {
 public:
  virtual ~IColonneSaisie() = default;
  virtual bool Affichee() const = 0;
  virtual int PositionAffichage() const = 0;
  virtual bool EstSaisissable() const = 0;
};

// The state of the grid's own mouse gestures.
enum class TEtatGrille { gsNormal, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };

// Resizes a width or height array from Index by Quantite entries (new ones
// take Defaut). Raises on an index outside 0..count, a negative count or a
// count above 134,217,725.
void ModifierTailles(std::vector<int>& Tailles, int Index, int Quantite, int Defaut);
constexpr int TailleMaximaleGrille = 134217725;

class TTmxCustomAbstractList : public ihm::ControleQt<QWidget> {
 public:
  using TNotifyEvent = std::function<void(QObject* Sender)>;
  using TCelluleEvent = std::function<bool(QObject* Sender, const TListCoord& Cellule)>;

  using TRequeteEvent = TCelluleEvent;
  using TCreationEvent = std::function<bool(QObject* Sender)>;
  using TDeplacementEvent =
      std::function<void(QObject* Sender, ihm::TMouseButton Button, ihm::TShiftState Shift, int X, int Y)>;
  using TChaineEvent = std::function<std::string(QObject* Sender, int ACol, int ARow)>;
  using TColorEvent = std::function<void(QObject* Sender, ihm::TColor& CouleurFond, ihm::TColor& CouleurForme)>;
  using TParseurEvent = std::function<int(QObject* Sender, const std::string& Chaine)>;
  using TContinuerEditionProc = std::function<void(QObject* Sender, const TListCoord& Cellule,
                                                   TypeToucheDeValidation ToucheFinale, TListCoord& OffsetSuivant)>;
  using TSelectCellEvent = std::function<void(QObject* Sender, int Col, int Row, bool& CanSelect)>;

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

  // ---- Selection (data-row numbers from 1).
  int NombreLignesSelectionnees() const;
  // The i-th selected row in ascending order (i from 1); 0 outside 1..count.
  int LigneSelectionnee(int i) const;
  bool EstLigneSelectionnee(int n) const;
  // These three change the set only: no repaint, no event.
  bool AjouterLigneSelectionnee(int n);
  void RetirerLigneSelectionnee(int n);
  void ViderSelection();
  void DeselectionnerTout();
  void RendreSelectionVisible();
  // The set becomes Nouvelle; the rows of both are repainted.
  void RemplacerSelection(const TEnsembleCardinal& Nouvelle);
  // SurSelection, then SurAfficherInfos.
  void SignalerSelection();
  // The row of Cellule alone, when it is a data row that may be selected.
  void SelectionnerLigne(const TListCoord& Cellule);
  // Shift-click and Ctrl-click on data row a.
  void SelectionnerPlage(int a);
  void BasculerSelection(int a);
  void InitialiserLignes(int NombreLignes, int Mode, int LigneEnHaut);

  // ---- Current cell.
  void DeplacerCourante(int ACol, int ARow, bool MoveAnchor);
  void FocaliserCellule(int ACol, int ARow, bool MoveAnchor);
  void SetColonneCourante(int Colonne);
  void SetLigneCourante(int Ligne);

  // ---- Requests and notifications (overridable).
  virtual bool EditionPermise();
  virtual bool PeutSupprimer(const TListCoord& Cellule);
  virtual bool PeutDeplacer(const TListCoord& Cellule);
  virtual bool PeutSelectionner(const TListCoord& Cellule);
  virtual bool PeutCreer(const TListCoord& Cellule);
  virtual bool PeutModifier(const TListCoord& Cellule);
  virtual bool PeutSelectionnerCellule(int ACol, int ARow);
  virtual void Modification();
  virtual void Suppression();
  virtual void Deplacement(ihm::TMouseButton Button, ihm::TShiftState Shift, int X, int Y);

  // ---- Mouse (client coordinates of the cells' area) and keyboard.
  virtual void MouseDown(ihm::TMouseButton Button, ihm::TShiftState Shift, int X, int Y);
  virtual void MouseMove(ihm::TShiftState Shift, int X, int Y);
  virtual void MouseUp(ihm::TMouseButton Button, ihm::TShiftState Shift, int X, int Y);
  void KeyDown(ihm::Word& Key, ihm::TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  virtual void DblClick();
  TEtatGrille EtatGrille() const { return FEtatGrille; }
  // ---- Column-title tooltips (lists whose columns have titles).
  // OnTmxHint's text when not empty, else the column's title when not blank.
  std::string TexteBulleTitre(int ACol, int ARow);
  bool BulleTitreAffichee() const { return FBulleTitre; }
  using THintEvent = std::function<std::string(QObject* Sender, int ACol, int ARow)>;
  THintEvent OnTmxHint;
  // The cursor over a title that has a tooltip (the program's right-click
  // cursor).
  int HintCursor = 2;

  // The column-resize grip under (X, Y): the column, the abscissa of its
  // resize line and the offset of the line from X. False when none.
  bool GripColonne(int X, int Y, int& Index, int& Ligne, int& Decalage);
  // During a column sizing: the column and where its resize line stands.
  int IndexGrille() const { return FIndexGrille; }
  int PositionGrille() const { return FPositionGrille; }
  // The context menu: opened only over a selected data row, at the request
  // point (cells' area coordinates); a request from the keyboard (no point)
  // does nothing. Answers whether the menu was opened.
  bool MenuContextuel(int X, int Y, bool DuClavier);
  QMenu* PopupMenu = nullptr;  // not owned
  bool AutoPopup = true;
  // May handle the request itself (Handled), which ends it.
  std::function<void(QObject* Sender, int X, int Y, bool& Handled)> OnContextPopup;

  // ---- Drags of rows.
  // A drag is waiting for its delay (or the first move beyond 5 pixels).
  bool GlisserEnAttente() const;
  bool GlisserEnCours() const { return FGlisserEnCours; }
  void DemarrerGlisser();
  void CouleursFantomeParDefaut(ihm::TColor& CouleurFond, ihm::TColor& CouleurForme);

  // ---- In-place entry sequences.
  void SaisirCreation(int X, int Y);
  void SaisirModification(int X, int Y);
  // The cell being entered by a modification sequence, (-1, -1) otherwise.
  TListCoord CelluleEnSaisie() const { return FCelluleEnSaisie; }
  // The default next-cell rules.
  void OffsetSuivantParDefaut(TypeToucheDeValidation ToucheFinale, TListCoord& OffsetSuivant);
  static void OffsetSuivantCreation(TypeToucheDeValidation ToucheFinale, TListCoord& OffsetSuivant);
  static void OffsetSuivantModification(TypeToucheDeValidation ToucheFinale, TListCoord& OffsetSuivant);

  // ---- The owner's per-row callbacks and the events of this part.
  TNotifyEvent SurSauverPointeurs;
  TCelluleEvent SurAccederAuPremier;
  TCelluleEvent SurAvancer;
  TNotifyEvent SurRestaurerPointeurs;
  TNotifyEvent SurAfficherInfos;
  TNotifyEvent OnColWidthsChanged;
  TNotifyEvent OnRowHeightsChanged;
  TNotifyEvent SurSelection;
  TRequeteEvent SurRequeteSelection;
  TRequeteEvent SurRequeteCreation;
  TRequeteEvent SurRequeteModification;
  TRequeteEvent SurRequeteSuppression;
  TRequeteEvent SurRequeteDeplacement;
  // Published for the owners; the list never fires it.
  TCreationEvent SurCreation;
  TNotifyEvent SurModification;
  TNotifyEvent SurSuppression;
  TDeplacementEvent SurDeplacement;
  TChaineEvent SurAccederInfoFantome;
  TColorEvent SurAccederCouleursFantome;
  TParseurEvent SurParseur;
  TContinuerEditionProc SurContinuerEdition;
  TNotifyEvent SurTerminerEdition;
  TCreationEvent SurTerminerCreation;
  TSelectCellEvent OnSelectCell;

 protected:
  // The columns of the entry sequences. A list without columns has no entry
  // order: its sequences only set the state and leave the rest to the owner.
  virtual bool AvecOrdreSaisie() { return false; }
  // Number of ranks of the entry order (ranks from 1).
  virtual int NombreColonnesSaisie() { return 0; }
  // The column entered at a rank; nullptr when that rank names no column.
  virtual IColonneSaisie* ColonneOrdreSaisie(int /*Rang*/) { return nullptr; }
  // The column shown at grid column ACol; nullptr when none.
  virtual IColonneSaisie* ColonneAffichee(int /*ACol*/) { return nullptr; }
  // Enters one cell: the ending key, and whether to go on (false when the
  // user cancelled or left). Here nothing is entered.
  virtual void SaisirCellule(IColonneSaisie* Colonne, int ACol, int ARow, TypeToucheDeValidation& ToucheFinale,
                             bool& Continuer);
  // Where to go after a cell: SurContinuerEdition, else the default rules.
  virtual void ContinuerSaisie(const TListCoord& Cellule, TypeToucheDeValidation ToucheFinale,
                               TListCoord& OffsetSuivant);
  // The end of a sequence: SurTerminerEdition.
  virtual void TerminerSaisie();
  // After a creation pass: SurTerminerCreation, true (another one) when
  // unassigned.
  virtual bool TerminerCreation();
  // Whether the list shows column-title tooltips (the named-column list
  // does) and the title of the column shown at grid column ACol.
  virtual bool AvecBullesTitres() { return false; }
  virtual std::string TitreColonne(int /*ACol*/) { return {}; }
  // Where the mouse pointer is, in the cells' area's coordinates.
  virtual ihm::TPoint PositionPointeur();

  // The cell-drawing operation of the lists built on this one.
  virtual void DessinerCellule(int ACol, int ARow, const ihm::TRect& Rectangle, TListTmxDrawState Etat);
  // Notifications.
  virtual void PreTopLeftChanged(const TListCoord& Ancien, const TListCoord& Nouveau);
  virtual void TopLeftChanged();
  virtual void RowCountChanged();
  virtual void ColWidthsChanged();
  virtual void RowHeightsChanged();
  virtual void SizeChanged(int AncienColCount, int AncienRowCount);
  // A column or a row was moved by the mouse from index From to To.
  virtual void ColumnMoved(int From, int To);
  virtual void RowMoved(int From, int To);
  // Hints on or off (while a drag phantom is shown they are off).
  virtual void ActiverBulles(bool Actif);

  void HautGaucheDeplace(const TListCoord& Ancien);
  void DefilerDonnees(int dx, int dy);

  bool SurToucheDialogue(ihm::Word& Key, ihm::TShiftState Shift) override;
  void SurPerteFocus(int Raison) override;
  void SurSortieSouris() override;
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
  void PreparerGlisser(unsigned Delai, int X, int Y);
  void LibererGlisser();
  void PlacerLigneRedimension(bool Visible);
  void PlacerLigneDeplacement(bool Visible);
  void CreerLigneGeste();
  void TerminerDeplacementGrille();
  bool CelluleBulleTitre(const TListCoord& Cellule, std::string& Texte);
  void PlacerBulleTitre(const TListCoord& Cellule);
  void FermerBulleTitre();
  void GlisserDeplacement(int X, int Y);
  ihm::TPoint VersEcran(int X, int Y) const;
  bool PeutPrendreFocus() const;
  void SuivreLigne(TListCoord& NouvelleCourante, TListCoord& NouveauHautGauche, bool Changement);
  void AppliquerDeplacementClavier(TListCoord NouvelleCourante, TListCoord NouveauHautGauche,
                                   bool MoveAnchor);
  void DebutSequence(TTmxOptions Etat);
  void FinSequence();
  int LigneDonnee(int LigneGrille) const { return LigneGrille - FFixedRows + 1; }
  int LigneGrille(int LigneDonnee) const { return LigneDonnee + FFixedRows - 1; }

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

  // The pending drag: its timer, the press point on screen and in the
  // cells' area, and the pressed cell.
  std::unique_ptr<ihm::Minuterie> FMinuterieGlisser;
  bool FGlisserAttente = false;
  ihm::TPoint FPointPressionEcran;
  ihm::TPoint FPointPression;
  TListCoord FCellulePression;
  bool FGlisserEnCours = false;
  bool FBulleTitre = false;
  TEtatGrille FEtatGrille = TEtatGrille::gsNormal;
  int FIndexGrille = 0;
  int FPositionGrille = 0;
  int FDecalageGrille = 0;
  QWidget* FLigneRedimension = nullptr;
  // The time of the last search key.
  double FDerniereTouche = 0;
  TListCoord FCelluleEnSaisie{-1, -1};
  // The hint state saved while hints are off.
  bool FBullesSuspendues = false;
  int FCurseurSauve = 0;
  bool FCurseurBulle = false;
  bool FShowHintSauve = false;
};

// The unit's start: its trace.
void InitialiserModuleListe();

}  // namespace grd::controls
