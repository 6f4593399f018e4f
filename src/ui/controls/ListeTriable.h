// The list control nearly every screen shows: an inner named-column list and,
// above it, a band 20 pixels high with up to two sort cursors. A sort cursor
// is a small arrow with a caption that the user drags along the band over the
// column headers to choose the column a sort is on, or clicks to invert that
// sort. The control never sorts: it tells the screen which sorts changed
// (SurTrierColonnes) or which one to invert (SurInverserTri), and the screen
// re-fills the list. The inner list's events are relayed with the composite
// as Sender.
#pragma once

#include <QWidget>

#include <string>
#include <string_view>

#include "ui/controls/ListeColonnes.h"
#include "ui/controls/Panneau.h"

class QLabel;

namespace grd::controls {

// Numbers of the sort cursors: 1 (the primary sort) and 2.
using TypeTris = int;
// A set of sort numbers: bit i for sort i.
using TypeTrisChanges = Byte;
constexpr TypeTrisChanges Tri(TypeTris i) { return static_cast<TypeTrisChanges>(1u << i); }
using TTrisChangesEvent = std::function<void(QObject* Sender, TypeTrisChanges TrisChanges)>;

// The order of the lists' sort keys, the one French rule of the program:
// case ignored, accents counted after the letters ("Emile" < "Émile" <
// "Emilie"), hyphens, apostrophes and spaces nearly ignored ("Le-Gall" beside
// "Legall", "D'Artagnan" among the D). -1, 0 or 1.
int ComparerClesListe(std::string_view a, std::string_view b);
// A byte string whose plain order is that order: for sorting many rows, the
// key of each is built once.
std::string CleTriListe(std::string_view Texte);

class TTmxSortedStringList;

class TCurseurTri : public TTmxCustomPanel {
 public:
  TCurseurTri(TTmxSortedStringList* Liste, TypeTris Numero, const std::string& NomImage, QWidget* Parent);

  TTmxSortedStringList* Liste() const { return FListe; }
  TypeTris Numero() const { return FNumero; }
  QLabel* Image() const { return FImage; }
  QLabel* Libelle() const { return FLibelle; }
  int LargeurImage() const { return FLargeurImage; }
  int HauteurImage() const { return FHauteurImage; }
  // The column the cursor stands on, 0 while not placed.
  int Colonne = 0;
  // A column the cursor may not take (0 = none), during a swap or a
  // re-placement only.
  int ColonneExclue = 0;
  bool EnGlissement = false;
  int DecalageSouris = 0;

  void Disposer();
  void Repositionner();
  void PlacerSurColonne(int Col);
  void PlacerSurColonneParNom(const std::string& Nom);
  void SetLibelle(const std::string& Texte);

  // The picture's mouse (picture coordinates).
  void ImageMouseDown(ihm::TMouseButton Button, ihm::TShiftState Shift, int X, int Y);
  void ImageMouseMove(ihm::TShiftState Shift, int X, int Y);
  void ImageMouseUp(ihm::TMouseButton Button, ihm::TShiftState Shift, int X, int Y);
  void ImageDblClick();

 protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

 private:
  TTmxSortedStringList* FListe;
  TypeTris FNumero;
  QLabel* FImage = nullptr;
  QLabel* FLibelle = nullptr;
  int FLargeurImage = 0;
  int FHauteurImage = 0;
};

class TTmxSortedStringList : public ihm::ControleQt<QWidget> {
 public:
  explicit TTmxSortedStringList(QWidget* Parent = nullptr);
  ~TTmxSortedStringList() override;

  TTmxPanel* Bande() const { return FBande; }
  TCurseurTri* CurseurTri(TypeTris i) const { return (i == 1 || i == 2) ? FCurseurs[i - 1] : nullptr; }
  TTmxStringList* Liste() const { return FListe; }

  int NombreTris() const { return FNombreTris; }
  void SetNombreTris(int Valeur);
  TypeTrisChanges TrisChanges = 0;
  // Only while a cursor is dropped with the mouse.
  bool ParSouris = false;

  void SetLibelleCurseurTri(TypeTris i, const std::string& Texte);
  std::string NomColonneTri(TypeTris i) const;
  void PlacerCurseurTri(TypeTris i, const std::string& Nom);
  void PlacerCurseursTri();
  void DisposerComposants();
  void ChangerTri(TCurseurTri* Curseur, bool DoubleClic, int AncienneColonne, int NouvelleColonne);
  // Band abscissas and the inner list's, across its horizontal scrolling.
  int AbscisseDansBande(int X);
  int AbscisseDansListe(int X);
  // Called by the band when it is resized: the cursors take its height - 2.
  void AjusterHauteurCurseurs();

  // ---- Forwarded to the inner list (same meaning).
  int ColCount() const { return FListe->ColCount(); }
  void SetColCount(int V) { FListe->SetColCount(V); }
  int RowCount() const { return FListe->RowCount(); }
  void SetRowCount(int V) { FListe->SetRowCount(V); }
  int FixedCols() const { return FListe->FixedCols(); }
  void SetFixedCols(int V) { FListe->SetFixedCols(V); }
  int FixedRows() const { return FListe->FixedRows(); }
  void SetFixedRows(int V) { FListe->SetFixedRows(V); }
  TTmxOptions TmxOptions() const { return FListe->TmxOptions(); }
  void SetTmxOptions(TTmxOptions V) { FListe->SetTmxOptions(V); }
  int ColWidths(int i) const { return FListe->ColWidths(i); }
  void SetColWidths(int i, int L) { FListe->SetColWidths(i, L); }
  int RowHeights(int i) const { return FListe->RowHeights(i); }
  void SetRowHeights(int i, int H) { FListe->SetRowHeights(i, H); }
  void SetPremiereLigneVisible(int L) { FListe->SetPremiereLigneVisible(L); }
  void SetPremiereColonneVisible(int C) { FListe->SetPremiereColonneVisible(C); }
  int NumeroColonneAffichee(int P) const { return FListe->NumeroColonneAffichee(P); }
  int NumeroColonneDansOrdre(int P) const { return FListe->NumeroColonneDansOrdre(P); }
  int PositionColonneDansOrdre(const std::string& N) const { return FListe->PositionColonneDansOrdre(N); }
  void DeplacerColonneParNom(const std::string& N, int P) { FListe->DeplacerColonneParNom(N, P); }
  int NumeroColonne(const std::string& N) const { return FListe->NumeroColonne(N); }
  int PositionAffichage(int N) const { return FListe->PositionAffichage(N); }
  int PositionDansOrdre(int N) const { return FListe->PositionDansOrdre(N); }
  int LargeurColonne(int N) const { return FListe->LargeurColonne(N); }
  void SetLargeurColonne(int N, int L) { FListe->SetLargeurColonne(N, L); }
  int ValeurColonne(int N) const { return FListe->ValeurColonne(N); }
  void SetValeurColonne(int N, int V) { FListe->SetValeurColonne(N, V); }
  int LargeurColonneParNom(const std::string& N) const { return FListe->LargeurColonneParNom(N); }
  void SetLargeurColonneParNom(const std::string& N, int L) { FListe->SetLargeurColonneParNom(N, L); }
  std::string NomColonne(int N) const { return FListe->NomColonne(N); }
  std::string NomColonneAffichee(int P) const { return FListe->NomColonneAffichee(P); }
  bool EstColonneAffichee(int N) const { return FListe->EstColonneAffichee(N); }
  bool EstColonneAfficheeParNom(const std::string& N) const { return FListe->EstColonneAfficheeParNom(N); }
  void AfficherColonneParNom(const std::string& N, bool A) { FListe->AfficherColonneParNom(N, A); }
  // Also re-places the sort cursors.
  void AfficherColonne(int Numero, bool Afficher);
  bool EstColonneAffichable(int N) const { return FListe->EstColonneAffichable(N); }
  void SetColonneAffichableParNom(const std::string& N, bool V) { FListe->SetColonneAffichableParNom(N, V); }
  void SetColonneSaisissableParNom(const std::string& N, bool V) { FListe->SetColonneSaisissableParNom(N, V); }
  int LargeurTotale() { return FListe->LargeurTotale(); }
  int NombreColonnes() const { return FListe->NombreColonnes(); }
  int LigneSelectionnee(int i) const { return FListe->LigneSelectionnee(i); }
  ihm::Canevas* Canvas() const { return FListe->Canvas(); }
  void InvaliderLigne(int L) { FListe->InvaliderLigne(L); }
  void InvaliderColonne(int C) { FListe->InvaliderColonne(C); }
  bool AjouterLigneSelectionnee(int n) { return FListe->AjouterLigneSelectionnee(n); }
  void RetirerLigneSelectionnee(int n) { FListe->RetirerLigneSelectionnee(n); }
  int NombreLignesSelectionnees() const { return FListe->NombreLignesSelectionnees(); }
  void RendreSelectionVisible() { FListe->RendreSelectionVisible(); }
  void InitialiserLignes(int N, int Mode, int Haut) { FListe->InitialiserLignes(N, Mode, Haut); }
  void ViderSelection() { FListe->ViderSelection(); }
  int AjouterColonne(const std::string& Nom, int Largeur, TProcDessinColonne T, TProcDessinColonne C,
                     TProcDessinColonne D, TProcSaisieColonne S, const std::string& Titre) {
    return FListe->AjouterColonne(Nom, Largeur, std::move(T), std::move(C), std::move(D), std::move(S), Titre);
  }
  int AjouterColonneValeur(const std::string& Nom, int Largeur, int Valeur, TProcDessinColonne T,
                           TProcDessinColonne C, TProcDessinColonne D, TProcSaisieColonne S,
                           const std::string& Titre) {
    return FListe->AjouterColonneValeur(Nom, Largeur, Valeur, std::move(T), std::move(C), std::move(D),
                                        std::move(S), Titre);
  }
  int AjouterColonneMethodes(const std::string& Nom, int Largeur, TMethodeDessinColonne T, TMethodeDessinColonne C,
                             TMethodeDessinColonne D, TMethodeSaisieColonne S, const std::string& Titre) {
    return FListe->AjouterColonneMethodes(Nom, Largeur, std::move(T), std::move(C), std::move(D), std::move(S),
                                          Titre);
  }
  int AjouterInfoColonne(std::unique_ptr<TInfoColonne> C) { return FListe->AjouterInfoColonne(std::move(C)); }
  void SetTitreColonne(int P, const std::string& T) { FListe->SetTitreColonne(P, T); }
  void SupprimerColonnes() { FListe->SupprimerColonnes(); }
  void SetOrdreSaisie(int N, int R) { FListe->SetOrdreSaisie(N, R); }
  void NomColonneSousX(int X, std::string& Nom) { FListe->NomColonneSousX(X, Nom); }
  int PositionXColonne(const std::string& N) { return FListe->PositionXColonne(N); }
  ihm::TRect RectangleCellule(int C, int R) { return FListe->RectangleCellule(C, R); }
  void CalculerInfosDessin(TInfosDessin& I) { FListe->CalculerInfosDessin(I); }
  void CelluleDuPoint(int X, int Y, TListCoord& C, const TInfosDessin& I) { FListe->CelluleDuPoint(X, Y, C, I); }

  // ---- The composite's events (Sender: the composite unless said).
  using TNotify = TTmxCustomAbstractList::TNotifyEvent;
  TTmxDrawAbstractList::TDrawCellEvent OnDrawCell;
  TTmxDrawAbstractList::TMovedEvent OnRowMoved, OnColumnMoved;
  TTmxCustomAbstractList::TSelectCellEvent OnSelectCell;
  TNotify OnRowCountChanged, OnRowHeightsChanged, OnColWidthsChanged, OnTopLeftChanged;
  TTmxDrawAbstractList::TPreTopLeftEvent OnPreTopLeftChanged;
  TNotify SurAfficherInfos, SurModification, SurSuppression, SurSelection, SurSauverPointeurs,
      SurRestaurerPointeurs;
  TTmxCustomAbstractList::TDeplacementEvent SurDeplacement;
  TTmxStringList::TTailleColonneEvent SurTailleColonneChangee;
  TTmxCustomAbstractList::TRequeteEvent SurRequeteSelection, SurRequeteSuppression, SurRequeteDeplacement,
      SurRequeteModification, SurRequeteCreation;
  TTmxCustomAbstractList::TCelluleEvent SurAccederAuPremier, SurAvancer;
  TTmxCustomAbstractList::TCreationEvent SurCreation;
  TTmxCustomAbstractList::TParseurEvent SurParseur;
  TTmxCustomAbstractList::THintEvent OnTmxHint;
  TTmxCustomAbstractList::TChaineEvent SurAccederInfoFantome;
  TTmxCustomAbstractList::TColorEvent SurAccederCouleursFantome;
  // These three are the inner list's own (Sender: the inner list).
  TTmxCustomAbstractList::TContinuerEditionProc& SurContinuerEdition() { return FListe->SurContinuerEdition; }
  TNotify& SurTerminerEdition() { return FListe->SurTerminerEdition; }
  TTmxCustomAbstractList::TCreationEvent& SurTerminerCreation() { return FListe->SurTerminerCreation; }

  TTrisChangesEvent SurTrierColonnes;
  TTrisChangesEvent SurInverserTri;

 protected:
  void resizeEvent(QResizeEvent* E) override;

 private:
  void Relayer();
  // The abscissa where the scrolling columns start (fixed columns and their
  // lines) and the width scrolled out of sight.
  void DecalageHorizontal(int& Fixes, int& Defile);

  TTmxPanel* FBande = nullptr;
  TCurseurTri* FCurseurs[2] = {nullptr, nullptr};
  TTmxStringList* FListe = nullptr;
  int FNombreTris = 0;
};

}  // namespace grd::controls
