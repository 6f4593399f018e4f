// The student list: the resource list of the students kind, shown at the
// left of the main window. One row per listed student, columns arranged by
// the user (list 8 of the column definitions), two sort cursors in the
// sections that carry the full identity columns (RESSOURCES, COURRIER,
// INFIRMERIE) and one elsewhere, and a multi-selection that becomes the
// students' selection of the resource-list table.
//
// One instance, made on first use. The rows are read from the student table
// of the current base; what a student refers to in tables other screens own
// (class, groups, options, regime ...) comes through TCrochetsListeEleves,
// whose defaults answer as empty tables.
#pragma once

#include <QPointer>

#include <functional>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "screens/people/TextesEleve.h"
#include "ui/framework/GestionAffichageListe.h"
#include "ui/ihm/Fiche.h"

namespace grd {

namespace ihm {
class Label;
class Panel;
class Button;
}  // namespace ihm
namespace controls {
class TTmxSortedStringList;
class TTmxStringList;
}  // namespace controls

struct TypeEleve;

inline constexpr Byte NumeroListeEleves = 8;

// What the list needs from elsewhere.
struct TCrochetsListeEleves {
  // The references of a student (class over the year, groups, options,
  // regime, status, nationality ...) added to what the student record
  // gives; true when the student belongs to a class over the period shown.
  std::function<bool(Cardinal Numero, const TypeEleve& Eleve, TEleveAffiche& Affiche)> Completer;
  // The connected user is a teacher (fewer columns).
  std::function<bool()> Professeur;
  // May edit the list (the extended right or the right to change student
  // records).
  std::function<bool()> ModificationAutorisee;
  // The width class of the display zone (0..5).
  std::function<Byte()> IndiceLargeur;
  // The zone the list is laid out in: width, height, the largest list
  // width and the margin added to it.
  std::function<void(Integer& Largeur, Integer& Hauteur, Integer& LargeurMaxListe, Integer& Marge)> Zone;
  // An information message (default: the program's message dialog).
  std::function<void(const std::string& Texte)> Informer;
  // The moment "now" (tests fix it).
  std::function<TDateTime()> Maintenant;
  // The user holds the extended right.
  std::function<bool()> DroitEtendu;
  // The selection changed: the screens that follow it refresh.
  std::function<void()> SelectionChangee;
};
TCrochetsListeEleves& CrochetsListeEleves();

class TFicheListeEleves : public ihm::Fiche {
 public:
  TFicheListeEleves();
  ~TFicheListeEleves() override;

  // The two outer panels are lent to the window the list is shown in, which
  // may go first: the form is then made again.
  QPointer<ihm::Panel> PanelFenetreEleves;
  ihm::Panel* PanelListeEleves = nullptr;
  QPointer<ihm::Panel> PanelTitreEleves;
  controls::TTmxSortedStringList* ListeEleves = nullptr;
  ihm::Label* TitreSelectionListeEleves = nullptr;
  ihm::Button* SButtonEditerColonnesEleves = nullptr;
  ihm::Panel* TitreListeEleves = nullptr;
  ihm::Label* LabelEleves = nullptr;

  // The display list: one row per listed student (its Numero as element),
  // nil while the screen is closed.
  TXiAffichage ListeAffichageEleves;
  std::string NomColonneTri1 = "ColEleveNom";
  std::string NomColonneTri2 = "ColElevePrenom";
  bool AvecPeriode = false;
  // The historical students of the base, counted by the last refresh.
  Integer NombreHistoriques = 0;

  // The student of the row being drawn (set by the grid's row cursor).
  Cardinal NumeroCourant = 0;
  TEleveAffiche EleveCourant;
  bool EleveCourantHistorique = false;
  bool EleveCourantAvecClasse = false;

  // The grid's data row of a student, 0 when not listed.
  int LigneEleve(Cardinal Numero) const;
  // The student of a data row (1-based), 0 when none.
  Cardinal EleveDeLigne(int Ligne) const;
  // Makes the student of that data row the current one (false: no row).
  bool AllerALigne(int Ligne);
  // The drag phantom's text: the first selected student's name and first
  // name.
  std::string TexteFantome();
  // The student's texts as the columns show them.
  bool LireEleve(Cardinal Numero, TEleveAffiche& Affiche, bool& Historique, bool& AvecClasse) const;

  // The grid's handlers.
  void SurTrierColonnes();
  void SurColonneDeplacee();
  void SurTailleColonneChangee(int Numero);
  int SurParseur(const std::string& Texte);
  void PanelTitreElevesPreResize();
  void PanelListeElevesPreResize();
  std::string InfoBulleCelluleEleve(const std::string& Colonne, int Ligne);

 protected:
  void resizeEvent(QResizeEvent* E) override;
};

// The one instance (made on first use) and its release.
TFicheListeEleves& FicheListeEleves();
bool FicheListeElevesExiste();
void LibererFicheListeEleves();

void OuvrirListeEleves(QWidget* Parent, bool AvecPeriode);
void FermerListeEleves();
void DisposerListeEleves();
void ActualiserListeEleves();
void MettreAJourTitreListeEleves();
void AppliquerSelectionListeEleves();
void ViderSelectionListeEleves();
void LireSelectionListeEleves(std::vector<Cardinal>& Indices);
void RestaurerSelectionListeEleves(std::vector<Cardinal>& Indices);
void DefinirSelectionEleves(const std::vector<Cardinal>& Indices);
// Every row selected, then the list rebuilt keeping that selection.
void SelectionnerTousLesEleves();
// Deletion allowed in the list or not (only for a user with the extended
// right, and while the list exists).
void AutoriserSuppressionListeEleves(bool Oui);
void DeclarerColonnesListeEleves();
void AppliquerInfosColonnesListeEleves();
void RecalculerClesTriListeEleves();
// The sort text of a column's code for a student (Code 0: the name); false
// for a column without sort text.
bool TexteTriEleveNumero(Byte Code, Cardinal Numero, std::string& Cle);

// The students kind's row of the resource-list table, and section 1 showing
// the list until the resources section has its own screen.
void EnregistrerListeEleves();

}  // namespace grd
