// The display list behind the history list screen: one record per article
// of the history table (the averages kept from former years, fathers and
// their children), two sort values, and the keys the screen walks.
//
// The history table and the tables its sort values come from are reached
// through ISourceHistorique, set by the history table's owner.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/XiCourant.h"
#include "platform/Types.h"

namespace grd {

struct TypeAffichageListeHistorique {
  Cardinal NumeroEleve = 0;
  Cardinal NumeroHistorique = 0;
  Cardinal NumeroPere = 0;  // itself for a father, 0 when none
  Integer CleTri1 = 0;
  Integer CleTri2 = 0;
  Byte EstPere = 0;
  Byte SansMatiere = 0;
  Byte SansClasse = 0;
  Byte SansProfesseur = 0;
};
using TXiAffichageListeHistorique = Xi<TypeAffichageListeHistorique>;

inline constexpr Integer CleHistoriqueNumero = 1;  // NumeroHistorique, unique
inline constexpr Integer CleHistoriqueTri = 2;     // CleTri1, CleTri2, NumeroPere, EstPere descending
inline constexpr Integer CleHistoriquePeres = 3;   // EstPere descending
inline constexpr Integer CleHistoriqueEleve = 4;   // NumeroEleve, CleTri1, CleTri2

// The screen's ten column names; the position of a name is its kind.
extern const std::array<const char*, 10> ColonnesListeHistorique;

// One article of the history table.
struct TArticleHistorique {
  Cardinal Numero = 0;
  Cardinal Eleve = 0;
  Cardinal Pere = 0;
  bool EstPere = false;
  bool AvecMatiere = false;
  bool AvecClasse = false;
  bool AvecProfesseur = false;
};

class ISourceHistorique {
 public:
  virtual ~ISourceHistorique() = default;
  // The articles of that year (every year for -1), in the table's year order.
  virtual std::vector<TArticleHistorique> Articles(Integer Annee) = 0;
  // The sort value of a father for kind 0 (its year) to 9 (the mark sort key
  // of the class's average): the positions in the tables' second keys for 1
  // to 7, the mark sort keys for 8 and 9.
  virtual Integer ValeurTri(Cardinal Historique, Integer Genre) = 0;
  virtual bool EstProfesseurConnecte() = 0;
};

// What the screen owns while it is open.
struct TInfosAffichageHistorique {
  bool UtilisateurNonProfesseur = false;
  TXiAffichageListeHistorique Liste;
  std::string ColonneTri1 = "ColListeHistoriqueAnnee";
  std::string ColonneTri2 = "ColListeHistoriqueEleve";
  ISourceHistorique* Source = nullptr;
  ~TInfosAffichageHistorique();
};

// The screen's information while it is open (null while it is closed: every
// routine below then does nothing).
void DefinirInfosAffichageHistorique(TInfosAffichageHistorique* Infos);

void RemplirAffichageListeHistorique(Integer Annee);
void CalculerClesTriHistorique();
void EmpilerAffichageHistorique();
void DepilerAffichageHistorique();

}  // namespace grd
