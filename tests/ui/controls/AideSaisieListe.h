// Test doubles for the list grid's interaction: a list whose owner writes
// every event it gets into a log, with columns and an in-place entry field
// played from a script of keys. The field ends as the real ones do with the
// end-of-entry procedure FinSurDeplacement: Escape cancels, an accepted key
// validates with its Validation, Shift+Enter (refused by the procedure) is
// validated by the key-press rule with tvAucune.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/controls/ListeGrille.h"
#include "ui/controls/Saisies.h"

namespace grd::controls::essai {

// One key of the script: a virtual key with its shift state and the caret's
// place in the text.
struct TToucheScript {
  ihm::Word Touche = ihm::VK_RETURN;
  ihm::TShiftState Shift = 0;
  bool AuDebut = false;
  bool AFin = false;
};

inline TToucheScript Touche(ihm::Word T, ihm::TShiftState S = 0, bool AuDebut = false, bool AFin = false) {
  return {T, S, AuDebut, AFin};
}

// A column of the double: displayed or not, its display position, enterable
// or not.
class TColonneFactice : public IColonneSaisie {
 public:
  TColonneFactice(bool Affichee, int Position, bool Saisissable)
      : FAffichee(Affichee), FPosition(Position), FSaisissable(Saisissable) {}
  bool Affichee() const override { return FAffichee; }
  int PositionAffichage() const override { return FPosition; }
  bool EstSaisissable() const override { return FSaisissable; }

 private:
  bool FAffichee;
  int FPosition;
  bool FSaisissable;
};

class ListeInteractive : public TTmxCustomAbstractList {
 public:
  // Columns of 64 (+1 line), rows of 24 (+1); one fixed row and column;
  // DataRows data rows; client 325 × 150 (columns 0-4, rows 0-5 whole).
  explicit ListeInteractive(int DataRows = 20) {
    SetScrollBars(TScrollStyle::ssNone);
    SetBorderStyle(TBorderStyle::bsNone);
    SetColCount(5);
    SetRowCount(DataRows + 1);
    resize(325, 150);
    SurSelection = [this](QObject*) { Noter("Sel"); };
    SurModification = [this](QObject*) { Noter("Modif"); };
    SurSuppression = [this](QObject*) { Noter("Suppr"); };
    SurDeplacement = [this](QObject*, ihm::TMouseButton, ihm::TShiftState, int X, int Y) {
      Noter("Depl" + std::to_string(X) + "," + std::to_string(Y));
    };
    SurTerminerEdition = [this](QObject*) { Noter("FinEdition"); };
    OnClick = [this](QObject*) { Noter("Click"); };
    OnDblClick = [this](QObject*) { Noter("DblClick"); };
  }

  // The middle of a cell, in the cells' area.
  static int XColonne(int C) { return C * 65 + 30; }
  static int YLigne(int L) { return L * 25 + 10; }
  void Cliquer(int C, int L, ihm::TShiftState S = 0) {
    MouseDown(ihm::TMouseButton::mbLeft, S | ihm::ssLeft, XColonne(C), YLigne(L));
    MouseUp(ihm::TMouseButton::mbLeft, S, XColonne(C), YLigne(L));
  }
  // A double click as the toolkit gives it: press, release, press with
  // ssDouble, release.
  void DoubleCliquer(int C, int L) {
    Cliquer(C, L);
    MouseDown(ihm::TMouseButton::mbLeft, ihm::ssLeft | ihm::ssDouble, XColonne(C), YLigne(L));
    MouseUp(ihm::TMouseButton::mbLeft, 0, XColonne(C), YLigne(L));
  }
  void Taper(ihm::Word Key, ihm::TShiftState S = 0) { KeyDown(Key, S); }
  void Caractere(char16_t C) { KeyPress(C); }

  std::vector<int> Selectionnees() const {
    std::vector<int> R;
    for (int i = 1; i <= NombreLignesSelectionnees(); ++i) R.push_back(LigneSelectionnee(i));
    return R;
  }
  void Selectionner(const std::vector<int>& Lignes) {
    ViderSelection();
    for (int n : Lignes) AjouterLigneSelectionnee(n);
  }
  int Compter(const std::string& Evenement) const {
    int N = 0;
    for (const std::string& E : Journal) N += E == Evenement;
    return N;
  }
  std::string JournalTexte() const {
    std::string T;
    for (const std::string& E : Journal) T += (T.empty() ? "" : " ") + E;
    return T;
  }
  void Noter(const std::string& E) { Journal.push_back(E); }
  std::vector<std::string> Journal;

  // ---- Columns and the scripted entry field.
  // Display position p is grid column p - 1; the entry order lists indexes
  // into Colonnes (rank 1 first); -1 names no column.
  std::vector<TColonneFactice> Colonnes;
  std::vector<int> OrdreSaisie;
  std::deque<TToucheScript> Script;
  // Cells entered, in order.
  std::vector<TListCoord> Saisies;
  // The entry of this cell raises.
  TListCoord CelluleLevant{-1, -1};
  // State seen while a cell was entered.
  bool SaisieVue = false;
  TListCoord CelluleVue{-1, -1};

  // The pointer for the phantom's default colours.
  ihm::TPoint Pointeur{10, 10};

  using TTmxCustomAbstractList::EtatInteraction;

 protected:
  bool AvecOrdreSaisie() override { return !Colonnes.empty(); }
  int NombreColonnesSaisie() override { return static_cast<int>(Colonnes.size()); }
  IColonneSaisie* ColonneOrdreSaisie(int Rang) override {
    if (Rang < 1 || Rang > static_cast<int>(OrdreSaisie.size())) return nullptr;
    const int i = OrdreSaisie[static_cast<std::size_t>(Rang - 1)];
    return i < 0 ? nullptr : &Colonnes[static_cast<std::size_t>(i)];
  }
  IColonneSaisie* ColonneAffichee(int ACol) override {
    for (TColonneFactice& C : Colonnes)
      if (C.Affichee() && C.PositionAffichage() - 1 == ACol) return &C;
    return nullptr;
  }
  void SaisirCellule(IColonneSaisie*, int ACol, int ARow, TypeToucheDeValidation& ToucheFinale,
                     bool& Continuer) override {
    Saisies.push_back({ACol, ARow});
    SaisieVue = SaisieEnCours;
    CelluleVue = CelluleEnSaisie();
    if (CelluleLevant == TListCoord{ACol, ARow}) throw std::runtime_error("champ en erreur");
    // A script that runs out leaves the cell (cancelled).
    if (Script.empty()) {
      Continuer = false;
      return;
    }
    const TToucheScript T = Script.front();
    Script.pop_front();
    if (T.Touche == ihm::VK_ESCAPE) {
      ToucheFinale = tvAucune;
      Continuer = false;
      return;
    }
    TypeToucheDeValidation V = tvAucune;
    if (FinSurDeplacement(T.Touche, T.Shift, T.AuDebut, T.AFin, V)) {
      ToucheFinale = V;
    } else {
      // Enter validates through the key-press rule; Validation untouched.
      ToucheFinale = tvAucune;
    }
    Continuer = true;
  }
  ihm::TPoint PositionPointeur() override { return Pointeur; }
  void ColumnMoved(int De, int A) override { Noter("Colonne" + std::to_string(De) + ">" + std::to_string(A)); }
  void RowMoved(int De, int A) override { Noter("Ligne" + std::to_string(De) + ">" + std::to_string(A)); }
};

}  // namespace grd::controls::essai
