// The list grid the screens use: its grid columns are the displayed entries
// of a registry of named column objects. Each column object knows its name,
// title, width, flags and how to draw and enter its cells; the list keeps two
// orders of the columns (all of them, and the displayed ones), an entry order
// for the in-place entry sequences, and merge groups for multi-row titles.
//
// Three numberings: the column number (Numero, 1..NombreColonnes, fixed at
// registration), the display position (1-based among the displayed columns;
// grid column = display position - 1) and the position in the all-columns
// order (1-based). ColCount equals the number of displayed columns after
// each layout change.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/ListeGrille.h"

namespace grd::controls {

class TTmxStringList;

// A column of a named-column list. Screens derive their own.
class TInfoColonne : public IColonneSaisie {
 public:
  TInfoColonne(std::string Nom, int Largeur, std::string Titre);
  ~TInfoColonne() override = default;

  TTmxStringList* Liste = nullptr;  // set at registration
  std::string Titre;
  std::string Nom;  // the key
  int Largeur = 0;  // pixels
  int Valeur = 0;   // free for the owner
  int Numero = 0;   // registration number from 1
  bool Affichable = true;
  bool Saisissable = true;

  virtual std::string GetTitre() { return Titre; }
  virtual void DessinerCellule(int /*ACol*/, int /*ARow*/, const ihm::TRect& /*Rect*/, TListTmxDrawState /*State*/) {}
  virtual void DessinerTitre(int /*ACol*/, int /*ARow*/, const ihm::TRect& /*Rect*/, TListTmxDrawState /*State*/) {}
  virtual void DessinerCreation(int /*ACol*/, int /*ARow*/, const ihm::TRect& /*Rect*/, TListTmxDrawState /*State*/) {}
  virtual void SaisirCellule(int /*ACol*/, int /*ARow*/, TypeToucheDeValidation& /*ToucheFinale*/, bool& /*Continuer*/) {}

  // What the entry sequences ask.
  bool EstSaisissable() const override { return Saisissable; }
  bool Affichee() const override;
  int PositionAffichage() const override;
};

// Plain procedures receive the list; object methods receive the list as
// Sender.
using TProcDessinColonne = std::function<void(TTmxStringList* Liste, int ACol, int ARow, const ihm::TRect& Rect,
                                              TListTmxDrawState State)>;
using TProcSaisieColonne = std::function<void(TTmxStringList* Liste, int ACol, int ARow,
                                              TypeToucheDeValidation& ToucheFinale, bool& Continuer)>;
using TMethodeDessinColonne =
    std::function<void(QObject* Sender, int ACol, int ARow, const ihm::TRect& Rect, TListTmxDrawState State)>;
using TMethodeSaisieColonne = std::function<void(QObject* Sender, int ACol, int ARow,
                                                 TypeToucheDeValidation& ToucheFinale, bool& Continuer)>;

// A column whose drawing and entry are callbacks: the procedure when
// assigned, else the method when assigned, else nothing.
class TInfoColonneCallbacks : public TInfoColonne {
 public:
  TInfoColonneCallbacks(std::string Nom, int Largeur, int Valeur, std::string Titre);

  TProcDessinColonne ProcTitre, ProcCreation, ProcCellule;
  TProcSaisieColonne ProcSaisie;
  TMethodeDessinColonne MethodeTitre, MethodeCreation, MethodeCellule;
  TMethodeSaisieColonne MethodeSaisie;

  void DessinerCellule(int ACol, int ARow, const ihm::TRect& Rect, TListTmxDrawState State) override;
  void DessinerTitre(int ACol, int ARow, const ihm::TRect& Rect, TListTmxDrawState State) override;
  void DessinerCreation(int ACol, int ARow, const ihm::TRect& Rect, TListTmxDrawState State) override;
  void SaisirCellule(int ACol, int ARow, TypeToucheDeValidation& ToucheFinale, bool& Continuer) override;
  // Saisissable and an entry procedure or method exists.
  bool EstSaisissable() const override;

 private:
  void Dessiner(const TProcDessinColonne& Proc, const TMethodeDessinColonne& Methode, int ACol, int ARow,
                const ihm::TRect& Rect, TListTmxDrawState State);
};

// One order of the columns: positions from 1.
class TOrdreColonnes {
 public:
  // Before the column now at p; first when p <= 1 or the order is empty;
  // last when p is past the end.
  void Inserer(int p, TInfoColonne* Colonne);
  // Takes out the column at p; nullptr when none.
  TInfoColonne* Extraire(int p);
  // Unlinks a column when it belongs to the order.
  void Retirer(TInfoColonne* Colonne);
  // 1-based; 0 when absent.
  int Position(const TInfoColonne* Colonne) const;
  // nullptr when absent; the first when p <= 1.
  TInfoColonne* A(int p) const;
  int Nombre() const { return static_cast<int>(FColonnes.size()); }
  void Vider() { FColonnes.clear(); }

 private:
  std::vector<TInfoColonne*> FColonnes;
};

// The list grid publishing the grid's events; usable alone with OnDrawCell.
class TTmxDrawAbstractList : public TTmxCustomAbstractList {
 public:
  using TDrawCellEvent =
      std::function<void(QObject* Sender, int ACol, int ARow, const ihm::TRect& Rect, TListTmxDrawState State)>;
  using TMovedEvent = std::function<void(QObject* Sender, int FromIndex, int ToIndex)>;
  using TPreTopLeftEvent =
      std::function<void(QObject* Sender, const TListCoord& Ancien, const TListCoord& Nouveau)>;

  explicit TTmxDrawAbstractList(QWidget* Parent = nullptr);

  TDrawCellEvent OnDrawCell;
  TMovedEvent OnColumnMoved;
  TMovedEvent OnRowMoved;
  TNotifyEvent OnTopLeftChanged;
  TNotifyEvent OnRowCountChanged;
  TPreTopLeftEvent OnPreTopLeftChanged;

  // Registers a column object; given by the named-column list (here: 0,
  // nothing registered).
  virtual int AjouterInfoColonne(std::unique_ptr<TInfoColonne> Colonne);

 protected:
  void DessinerCellule(int ACol, int ARow, const ihm::TRect& Rectangle, TListTmxDrawState Etat) override;
  void ColumnMoved(int From, int To) override;
  void RowMoved(int From, int To) override;
  void TopLeftChanged() override;
  void RowCountChanged() override;
  void PreTopLeftChanged(const TListCoord& Ancien, const TListCoord& Nouveau) override;
};

// Shows the warnings of the column registry (a plain box with an OK button).
using TCrochetAvertissementColonne = std::function<void(const std::string& Texte)>;
// An empty function restores the default box.
void DefinirAvertissementColonne(TCrochetAvertissementColonne Crochet);

class TTmxStringList : public TTmxDrawAbstractList {
 public:
  using TTailleColonneEvent = std::function<void(QObject* Sender, int Numero)>;

  explicit TTmxStringList(QWidget* Parent = nullptr);
  ~TTmxStringList() override;

  // ---- Registration (numbers from 1).
  int AjouterColonne(const std::string& Nom, int Largeur, TProcDessinColonne ProcTitre,
                     TProcDessinColonne ProcCreation, TProcDessinColonne ProcCellule, TProcSaisieColonne ProcSaisie,
                     const std::string& Titre);
  int AjouterColonneValeur(const std::string& Nom, int Largeur, int Valeur, TProcDessinColonne ProcTitre,
                           TProcDessinColonne ProcCreation, TProcDessinColonne ProcCellule,
                           TProcSaisieColonne ProcSaisie, const std::string& Titre);
  int AjouterColonneMethodes(const std::string& Nom, int Largeur, TMethodeDessinColonne MethodeTitre,
                             TMethodeDessinColonne MethodeCreation, TMethodeDessinColonne MethodeCellule,
                             TMethodeSaisieColonne MethodeSaisie, const std::string& Titre);
  int AjouterInfoColonne(std::unique_ptr<TInfoColonne> Colonne) override;
  // ColCount and the entry order are left as they are.
  void SupprimerColonnes();
  int NombreColonnes() const { return static_cast<int>(FColonnes.size()); }

  // ---- Lookups (defaults outside the registered numbers).
  int NumeroColonne(const std::string& Nom) const;
  std::string NomColonne(int Numero) const;
  TInfoColonne* InfoColonne(int Numero) const;
  int NumeroColonneAffichee(int Position) const;
  TInfoColonne* InfoColonneAffichee(int Position) const;
  std::string NomColonneAffichee(int Position) const;
  int NumeroColonneDansOrdre(int Position) const;
  int PositionColonneDansOrdre(const std::string& Nom) const;
  int PositionAffichage(int Numero) const;
  int PositionDansOrdre(int Numero) const;
  bool EstColonneAffichee(int Numero) const;
  bool EstColonneAfficheeParNom(const std::string& Nom) const;
  bool EstColonneAffichable(int Numero) const;
  bool EstColonneSaisissable(int Numero) const;
  int LargeurColonne(int Numero) const;
  int LargeurColonneParNom(const std::string& Nom) const;
  int ValeurColonne(int Numero) const;
  bool TitreColonneRenseigne(int Position) const;

  // ---- Changes.
  void SetLargeurColonne(int Numero, int Largeur);
  void SetLargeurColonneParNom(const std::string& Nom, int Largeur);
  void SetValeurColonne(int Numero, int Valeur);
  void AfficherColonne(int Numero, bool Afficher);
  void AfficherColonneParNom(const std::string& Nom, bool Afficher);
  void SetColonneAffichable(int Numero, bool Valeur);
  void SetColonneAffichableParNom(const std::string& Nom, bool Valeur);
  void SetColonneSaisissable(int Numero, bool Valeur);
  void SetColonneSaisissableParNom(const std::string& Nom, bool Valeur);
  void DeplacerColonne(int Numero, int Position);
  void DeplacerColonneParNom(const std::string& Nom, int Position);
  void SetOrdreSaisie(int Numero, int Rang);
  // The entry order: the column number at each rank (rank 1 first).
  const std::vector<int>& OrdreSaisie() const { return FOrdreSaisie; }
  void SetTitreColonne(int Position, const std::string& Titre);
  void SetFusionTitre(const std::string& Nom, Cardinal Groupe, int Ligne);
  Cardinal RectangleFusionTitre(const std::string& Nom, int Position, ihm::TRect& Rect, int Ligne);
  void AppliquerColonnes();

  // ---- Geometry, as if the list were not scrolled horizontally.
  int LargeurTotale();
  int PositionXColonne(const std::string& Nom);
  void NomColonneSousX(int X, std::string& Nom);

  // The screen of a list grid; nullptr for any other object.
  static QWidget* FicheDeListe(QObject* Liste);

  TTailleColonneEvent SurTailleColonneChangee;

 protected:
  bool AvecOrdreSaisie() override { return true; }
  int NombreColonnesSaisie() override { return static_cast<int>(FOrdreSaisie.size()); }
  IColonneSaisie* ColonneOrdreSaisie(int Rang) override;
  IColonneSaisie* ColonneAffichee(int ACol) override;
  void SaisirCellule(IColonneSaisie* Colonne, int ACol, int ARow, TypeToucheDeValidation& ToucheFinale,
                     bool& Continuer) override;
  bool AvecBullesTitres() override { return true; }
  std::string TitreColonne(int ACol) override;
  void DessinerCellule(int ACol, int ARow, const ihm::TRect& Rectangle, TListTmxDrawState Etat) override;
  void ColWidthsChanged() override;
  void ColumnMoved(int From, int To) override;

 private:
  friend class TInfoColonne;
  void VerifierNom(const std::string& Nom) const;
  int Enregistrer(std::unique_ptr<TInfoColonne> Colonne);
  int LargeurTraitV();

  std::vector<std::unique_ptr<TInfoColonne>> FColonnes;
  TOrdreColonnes FOrdreTous;
  TOrdreColonnes FOrdreAffiche;
  std::vector<int> FOrdreSaisie;
  bool FMiseEnPage = false;
  // "%d##%s" (title row, column name) -> group; created on first use.
  std::optional<std::map<std::string, Cardinal>> FFusions;
};

}  // namespace grd::controls
