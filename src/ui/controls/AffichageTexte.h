// A text zone placed inside a panel of a screen: under an optional title, a
// column of numbered sections, each a header (a label or a check box) over
// a white framed zone of word-wrapped lines, one of which may be edited in
// place. The screen describes sections and lines as records, builds the
// controls once, and hears of ticks and edits through callbacks.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/controls/Panneau.h"
#include "ui/ihm/Canevas.h"
#include "ui/ihm/Controle.h"
#include "ui/ihm/Controles.h"

class QScrollArea;

namespace grd::controls {

struct TypePoliceZoneTexte {
  std::string Nom;  // at most 32 characters
  int Taille = 0;   // points
  ihm::TColor Couleur = ihm::clBlack;
  unsigned Style = 0;  // ihm::TFontStyle bits
  TAlignment Alignement = TAlignment::taLeftJustify;
};

// One section header (SousNumero 0) or line (SousNumero 1..).
struct TypeAffichageTexte {
  void* Donnee = nullptr;
  int Numero = 0;
  int SousNumero = 0;
  // Header: shown as a check box; line: the editable text.
  bool AvecCase = false;
  std::string Texte;
  bool Coche = false;
  // Header: check box enabled; line: editable by the user.
  bool Modifiable = false;
  TypePoliceZoneTexte Police;
  int Hauteur = 0;
};

// The zone's records in key order (Numero, then SousNumero, both unsigned),
// each key once.
class TXiAffichageTexte {
 public:
  using TCle = std::pair<std::uint32_t, std::uint32_t>;
  // False, and the table unchanged, when the key is already there.
  bool Ajouter(const TypeAffichageTexte& A);
  TypeAffichageTexte* Chercher(int Numero, int SousNumero);
  const std::map<TCle, TypeAffichageTexte>& Articles() const { return FArticles; }

 private:
  std::map<TCle, TypeAffichageTexte> FArticles;
};

class TAffichageTexte : public ihm::ControleQt<QWidget> {
 public:
  using TRappel = std::function<void(int Numero, int SousNumero)>;

  // Placed inside Parent, filling it.
  TAffichageTexte(const std::string& Titre, QWidget* Parent);
  ~TAffichageTexte() override;

  void AjouterSection(int Numero, const TypePoliceZoneTexte* Police, const std::string& Texte);
  void AjouterSectionCase(void* Donnee, int Numero, const TypePoliceZoneTexte* Police, bool Modifiable,
                          const std::string& Texte, TRappel SurClic, bool Coche);
  void AjouterLigne(int Numero, int SousNumero, const TypePoliceZoneTexte* Police, const std::string& Texte);
  void AjouterLigneModifiable(void* Donnee, int Numero, const TypePoliceZoneTexte* Police, int Hauteur,
                              bool Modifiable, TRappel SurModification, const std::string& Texte);

  // Builds the controls, once, after the records were added.
  void Construire(bool Encadre, const std::string& TexteSiVide);

  void Cocher(int Numero, bool Coche);
  // Section N in display order (1-based); null outside.
  TTmxPanel* ZoneSection(int N) const;
  ihm::CheckBox* CaseSection(int N) const;
  // The label of the section's editable text; null without one.
  ihm::Label* LigneModifiable(int N) const;
  // Set while the screen shows a dialog of its own: ticks are undone.
  void Bloquer(bool Valeur) { FBloque = Valeur; }
  bool Bloque() const { return FBloque; }
  int NombreSections() const;
  int NombreLignes() const;

  const TXiAffichageTexte& Table() const { return FTable; }
  TTmxPanel* ZonePrincipale() const { return FZonePrincipale; }
  ihm::Label* LabelTitre() const { return FLabelTitre; }
  TTmxPanel* PanelTitre() const { return FPanelTitre; }

  static const TypePoliceZoneTexte& PoliceParDefaut(int Numero);

 private:
  void Ajouter(const TypeAffichageTexte& A);
  void CaseChangee(ihm::CheckBox* Case, int Section);
  void LigneMouseUp(ihm::Label* Ligne, int Section);

  struct TSection {
    int Numero = 0;
    TTmxPanel* Entete = nullptr;
    ihm::CheckBox* Case = nullptr;
    ihm::Label* Libelle = nullptr;
    TTmxPanel* Zone = nullptr;
    TTmxPanel* Separateur = nullptr;
    ihm::Label* Modifiable = nullptr;
  };

  // The zone's own table: two zones at once never share one.
  TXiAffichageTexte FTable;
  TRappel FSurClic, FSurModification;
  bool FBloque = false;
  std::array<TypePoliceZoneTexte, 4> FPolices;
  TTmxPanel* FPanelPrincipal;
  TTmxPanel* FPanelTitre;
  ihm::Label* FLabelTitre;
  QScrollArea* FBarreDeScroll;
  TTmxPanel* FZonePrincipale;
  ihm::Label* FTexteVide = nullptr;
  std::vector<TSection> FSections;
  std::vector<ihm::Label*> FLignes;
};

}  // namespace grd::controls
