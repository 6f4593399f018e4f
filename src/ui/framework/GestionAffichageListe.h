// The display list and its managers behind every list screen: the grid
// stores no rows; it asks its owner to position a cursor on a row, and the
// manager answers from a keyed display list holding one row per element
// shown, sorted on two sort texts.
//
// An element is a 32-bit value naming what a row shows (in practice an
// article number). A row number (1-based) is a position in key 1.
//
// Sort texts are compared with the list collation of the controls
// (ComparerClesListe): each row stores the collation key (CleTriListe) of
// its sort texts, built once per row, so that the keys compare as bytes. A
// blank sort text sorts as "zzzz", after the others; a text longer than 255
// characters sorts on its first 255.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/XiCourant.h"
#include "platform/Types.h"

namespace grd {

struct TypeAffichage {
  std::string CleTri1;  // collation keys of the sort texts
  std::string CleTri2;
  std::string CleTri3;  // left empty by the generic managers
  Cardinal Element = 0;
  Integer NombreLignesTexte = 0;
};

using TXiAffichage = Xi<TypeAffichage>;

// Keys of a display list.
inline constexpr Integer CleAffichageTri = 1;         // CleTri1..3 ascending
inline constexpr Integer CleAffichageElement = 2;     // Element, unique
inline constexpr Integer CleAffichageTriInverse = 3;  // CleTri1..3 descending

// Frees the list held in Liste, if any, and makes a new empty one.
void CreerListeAffichage(TXiAffichage& Liste);
void LibererListeAffichage(TXiAffichage& Liste);

// The collation key stored for a sort text: "zzzz" for a blank text, the
// first 255 characters of a longer one.
std::string CleTriAffichage(std::string_view Texte);
// The sort text of a numeric column: the text of 99999 minus the value, so
// that the larger values come first.
std::string TexteTriNumerique(Integer Valeur);

class TGestionAffichageListe {
 public:
  // Colonnes: the columns the manager handles, the first being the first
  // sort column and the second (when present) the second one. An empty
  // list is a programming error (ERangeError).
  explicit TGestionAffichageListe(std::vector<std::string> Colonnes);
  virtual ~TGestionAffichageListe();
  TGestionAffichageListe(const TGestionAffichageListe&) = delete;
  TGestionAffichageListe& operator=(const TGestionAffichageListe&) = delete;

  virtual void CreerListe() = 0;
  virtual void LibererListe() = 0;
  virtual void CompterLignes() = 0;
  virtual void Remplir() = 0;
  virtual Integer HauteurElement(Cardinal Element);
  virtual void InfoBulleColonne(std::string_view NomColonne, std::string& Texte);
  virtual void InfoBulleTitreColonne(std::string_view NomColonne, Integer& Valeur, std::string& Texte);
  virtual void TitreColonne(std::string_view NomColonne, std::string& Titre);
  virtual void TexteColonne(std::string_view NomColonne, Cardinal Element, std::string& Texte, bool PourTri) = 0;
  virtual void TexteCellule(std::string_view NomColonne, Integer Ligne, std::string& Texte, bool PourTri) = 0;
  virtual bool EstCelluleModifiable(std::string_view NomColonne, Integer Ligne);
  virtual bool EstCelluleModifiableMotif(std::string_view NomColonne, Integer Ligne, std::string& Motif);
  virtual Integer HauteurLigne(Integer Ligne);
  virtual Integer HauteurLigneSiExiste(Integer Ligne);
  virtual Integer LigneElement(Cardinal Element);
  virtual void RafraichirHauteurs();
  virtual void Reconstruire();
  virtual void CalculerClesTri() = 0;
  virtual void TexteColonneTriee(std::string_view NomColonne, Integer Ligne, std::string& Texte) = 0;
  virtual Integer AccederAuPremier(Integer Ligne) = 0;
  virtual void SauverPointeurs() = 0;
  virtual void RestaurerPointeurs() = 0;

  // CreerListe, Remplir, CompterLignes, CalculerClesTri.
  void Initialiser();
  void DefinirColonnes(std::vector<std::string> Noms);
  void DefinirColonnesNonModifiables(std::vector<std::string> Noms);
  void DefinirColonnesAffichees(std::vector<std::string> Noms);
  // Sort keys of an element on the first and second sort columns.
  void CleTri1(Cardinal Element, std::string& Cle);
  void CleTri2(Cardinal Element, std::string& Cle);
  // The element of Elements when it holds exactly one, else 0.
  Cardinal ElementUnique() const;
  void ElementsSelectionnes(std::vector<Cardinal>& Liste) const;
  // Puts Elements in display order, dropping those no longer shown (a
  // single element stays).
  void RestaurerSelection();

  std::vector<std::string> Colonnes;
  std::vector<std::string> ColonnesNonModifiables;
  std::vector<std::string> ColonnesAffichees;
  std::string ColonneTri1;
  std::string ColonneTri2;
  Integer NombreLignes = 0;
  std::vector<Cardinal> Elements;  // duplicates allowed

 private:
  void CleTri(const std::string& Colonne, Cardinal Element, std::string& Cle);
};

class TGestionAffichageListeDeTable : public TGestionAffichageListe {
 public:
  using TGestionAffichageListe::TGestionAffichageListe;
  ~TGestionAffichageListeDeTable() override;

  void CreerListe() override;
  void LibererListe() override;
  void CompterLignes() override;
  void TexteCellule(std::string_view NomColonne, Integer Ligne, std::string& Texte, bool PourTri) override;
  Integer HauteurLigne(Integer Ligne) override;
  Integer HauteurLigneSiExiste(Integer Ligne) override;
  Integer LigneElement(Cardinal Element) override;
  void RafraichirHauteurs() override;
  void Reconstruire() override;
  void CalculerClesTri() override;
  void TexteColonneTriee(std::string_view NomColonne, Integer Ligne, std::string& Texte) override;
  Integer AccederAuPremier(Integer Ligne) override;
  void SauverPointeurs() override;
  void RestaurerPointeurs() override;

  // The element of every row in row order.
  void ElementsAffiches(std::vector<Cardinal>& Liste) const;

  TXiAffichage ListeAffichage;

 protected:
  // The element of row Ligne; false when there is no such row.
  bool ElementDeLigne(Integer Ligne, Cardinal& Element) const;
  bool LireLigne(Integer Ligne, TypeAffichage& Rangee) const;
};

// A detail list filled from the elements of a master selection; it sorts on
// its first column only.
class TGestionAffichageListeSecondaire : public TGestionAffichageListeDeTable {
 public:
  explicit TGestionAffichageListeSecondaire(std::vector<std::string> Colonnes);

  void Remplir() override;
  // Each empties ElementsDetail, adds the detail elements of every master
  // and calls Initialiser.
  virtual void DefinirElementsMaitres(const std::vector<Cardinal>& Maitres) = 0;

  std::vector<Cardinal> ElementsDetail;
};

}  // namespace grd
