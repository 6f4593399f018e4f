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
void TraitementsApresChargementEleve(const TypeVersion& VersionBase);

// Adds the older layouts to the student table's declaration.
void DeclarerLecteursAnciensEleve(TDeclarationTable& D);

}  // namespace grd
