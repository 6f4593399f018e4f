// The readers of the student records of bases written before 11.0.0, each
// converting its old layout straight into the current memory record (the
// older scrambled credentials included): 704 bytes (10.x), 624 (9.x), 304
// (older), all aligned (padding not read), and the teacher-side 544, 472
// and 176. After each student is inserted, the ordinary readers link it to
// the responsables the legacy responsables table made from its old record
// (tables/people/ResponsablesAnciens.h). Then the upgrades after loading,
// by stored version.
//
// Threads: the GUI thread, while a base is read.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "tables/people/Eleve.h"

namespace grd {

inline constexpr Integer TailleEleveAvant11_0_0 = 704;
inline constexpr Integer TailleEleveAvant10_0_0 = 624;
inline constexpr Integer TailleEleveAvant9_0_0 = 304;

class TNetEleveAvant11_0_0 : public TNetEleve {
  GRD_CLASSE_EN_LIGNE(TNetEleveAvant11_0_0, TNetEleve)
 public:
  using TNetEleve::TNetEleve;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  // Links the student to the responsables of its old record that it is not
  // linked to yet.
  IPtr<IResultat> ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) override;
};

// 9.x: no mobile prefix ("+33"), no schooling dates nor previous status, the
// current status and the kinships as Idents of the old enumeration table,
// no national identifier (-1).
class TNetEleveAvant10_0_0 : public TNetEleve {
  GRD_CLASSE_EN_LIGNE(TNetEleveAvant10_0_0, TNetEleve)
 public:
  using TNetEleve::TNetEleve;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  IPtr<IResultat> ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) override;
};

// Older than 9.0.0: as 9.x, with one first name, no address, e-mail,
// mobile number nor weekly regime.
class TNetEleveAvant9_0_0 : public TNetEleve {
  GRD_CLASSE_EN_LIGNE(TNetEleveAvant9_0_0, TNetEleve)
 public:
  using TNetEleve::TNetEleve;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  IPtr<IResultat> ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) override;
};

// Teacher-side bases keep no credentials, GEP number, family flags nor
// weekly regime: what a layout does not store stays zero bytes (login,
// password and national identifier included). 544 bytes (10.x), 472 (9.x,
// mobile prefix "+33"), 176 (older).
inline constexpr Integer TailleEleveEnseignantAvant11_0_0 = 544;
inline constexpr Integer TailleEleveEnseignantAvant10_0_0 = 472;
inline constexpr Integer TailleEleveEnseignantAvant9_0_0 = 176;

class TNetEleveCarnelisAvant11_0_0 : public TNetEleve {
  GRD_CLASSE_EN_LIGNE(TNetEleveCarnelisAvant11_0_0, TNetEleve)
 public:
  using TNetEleve::TNetEleve;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
};
class TNetEleveCarnelisAvant10_0_0 : public TNetEleve {
  GRD_CLASSE_EN_LIGNE(TNetEleveCarnelisAvant10_0_0, TNetEleve)
 public:
  using TNetEleve::TNetEleve;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
};
class TNetEleveCarnelisAvant9_0_0 : public TNetEleve {
  GRD_CLASSE_EN_LIGNE(TNetEleveCarnelisAvant9_0_0, TNetEleve)
 public:
  using TNetEleve::TNetEleve;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
};

// The upgrades of the students after a base of that stored version is
// loaded, each student in creation order, every change through the article
// gateway: below 8.0.0 present students get a login from their names and a
// six-character password from the secure source; below 9.0.0 first names holding blanks are split into the three
// first names (unless another student already has the resulting name and
// date of birth); below 10.1.0 no student has a national identifier (-1);
// always, the links of former students are deleted, then the responsables
// they leave without any link.
// Below 9.0.0 each student whose current-year regime exists also eats, on
// every day of his week, the meals of that regime; below 9.0.16 no student
// is ticked; below 11.0.17 (or when the base's option flags ask for the
// memberships' repair) the students of a last class of collège get their
// brevet information (its hook). Base gives the option flags (null: the
// current base).
void TraitementsApresChargementEleve(const TypeVersion& VersionBase, IPortBase* Base = nullptr);

// The brevet information record of a student whose last class of the year
// is Classe, created by the assessment tables when that class is of the
// level coded 3EME and the student has none; until they set it, nothing.
using TCreerInfosBrevetEleve = std::function<void(Cardinal NumeroEleve, Cardinal Classe)>;
void DefinirCreerInfosBrevetEleve(TCreerInfosBrevetEleve Creer);

// The internships that bases before 10.0.0 kept in the student record: the
// readers of the 9.x and older layouts note the student's company
// (ENTREPRISE) and supervisor (MAITREDESTAGE) found by their Idents, by
// student Numero.
std::map<Cardinal, Cardinal>& AssociationElevesEntreprises();
std::map<Cardinal, Cardinal>& AssociationElevesMaitresDeStage();
// The internships' tables, once they exist: the creation of an internship
// (supervisor 0: none) and a supervisor's company.
struct TPortsStagesAnciensEleves {
  std::function<void(std::string_view Libelle, Cardinal NumeroEleve, Cardinal Entreprise, Cardinal MaitreDeStage)>
      CreerStage;
  std::function<Cardinal(Cardinal MaitreDeStage)> EntrepriseDuMaitreDeStage;
};
void DefinirPortsStagesAnciensEleves(TPortsStagesAnciensEleves Ports);
// Registers the two hooks above (start-up).
void EnregistrerCrochetsEleveAnciens();
// Creates the noted internships: each student with a company (and his
// supervisor when noted), then each student with a supervisor alone, with
// the supervisor's company. The notes are then emptied, so that the next
// base read starts without them.
void CreerStagesDesAnciensEleves(std::string_view Libelle);

// Adds the older layouts to the student table's declaration.
void DeclarerLecteursAnciensEleve(TDeclarationTable& D);

}  // namespace grd
