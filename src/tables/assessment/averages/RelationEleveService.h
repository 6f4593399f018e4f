// The bonus (or malus) of a student in a service for a period
// (RELATIONELEVESERVICE, file ".RES"): one article per student and period
// settings of a service (RELATIONPERIODESERVICE). When the settings carry
// AvecBonus, the student's average in the service moves by it.
//
// Stored record from 11.0.0 on: 14 bytes, packed (Ident, the Idents of the
// student and of the period settings, the signed bonus); older bases: the
// same fields in 16 bytes (two of padding at the end). A reference that is
// not found reads as 0 without error, and the checkers then delete the
// relation. Keys: 1 Ident; 2 (student, settings) unique; 3 (settings,
// student).
//
// A bonus of 0 or of the empty value (-2) is never stored: setting it
// deletes the relation.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/TableEntite.h"
#include "tables/structure/SelectionPeriode.h"

namespace grd {

struct TypeRelationEleveService {
  Cardinal Ident = 0;
  Cardinal NumeroEleve = 0;
  Cardinal NumeroRelationPeriodeService = 0;
  Word Bonus = 0;  // magnitude in the mark encoding, bit 15 set for a malus
};

inline constexpr Integer TailleRelationEleveServiceStockee = 14;
inline constexpr Integer TailleRelationEleveServiceAvant11_0_0 = 16;

class TNetRelationEleveService;
using TBaseNetRelationEleveService = TNetTableEntite<TNetRelationEleveService, TypeRelationEleveService>;

class TNetRelationEleveService : public TBaseNetRelationEleveService {
  GRD_CLASSE_EN_LIGNE(TNetRelationEleveService, TBaseNetRelationEleveService)
 public:
  using TBaseNetRelationEleveService::TBaseNetRelationEleveService;
  static const TDeclarationTable& Declaration();

  // A teacher-side bonus: a positive bonus above 20.00 is brought down to
  // 20.00; the student and the settings are translated (0 when not); with
  // known settings the owner teacher must teach their service and their
  // period must be open for it. The local relation then takes the bonus,
  // or one is created.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
  // A relation deleted on the teacher's side: its student, the period (by
  // its label) and the service of its settings are found here; when the
  // owner teaches the service and the period is open for it, the local
  // relation is deleted, or "Article à supprimer non trouvé. ..." reported.
  void SupprimerArticleImporte(const void* Paire, IPtr<IResultat>& Resultat) override;
};

GRD_LECTEUR_ANCIEN(TNetRelationEleveServiceAvant11_0_0, TNetRelationEleveService);

// The relations change through the engine's article gateway (creation,
// change of bonus or of settings, deletion).
void InitialiserRelationEleveService(TypeRelationEleveService& Article);
void SauverPointeurRelationEleveService();
bool RestaurerPointeurRelationEleveService();

// The relation of (student, settings), 0 when none; the cursor is not moved.
Cardinal NumeroRelationEleveService(Cardinal NumeroEleve, Cardinal NumeroRelationPeriodeService);

// Sets the bonus of the current student in the current service for the
// period: nothing (False) when the service has no settings for it;
// otherwise the relation takes Bonus, or is deleted for 0 or -2, or is
// created for any other value. True when something was (or was to be)
// changed.
bool DefinirBonusEleveCourantService(Word Bonus, Cardinal Periode);
// Creates the relation when the service has settings for the period.
bool CreerRelationEleveService(Cardinal NumeroEleve, Cardinal NumeroService, Cardinal Periode, Word Bonus);
// Moves the current relation to the periods of the new notation genre
// (trimesters 1-3, semesters 4-5, year 6); Aucun and Multiple change
// nothing. Never stops a walk (False).
bool ConvertirRelationEleveServiceCourante(TypeGenreNotation Genre);
// Converts every relation of the current student (the walk of the
// conversion of a class's notation genre).
void ConvertirRelationsEleveCourant(TypeGenreNotation Genre);

void ListeRelationsEleve(Cardinal NumeroEleve, std::vector<Cardinal>& Liste);
void ListeRelationsRelationPeriodeService(Cardinal NumeroRelationPeriodeService, std::vector<Cardinal>& Liste);

// The walks of the relations; the name of the first one is shared with
// the coefficient sets' unit, hence the class.
class TRelationEleveService : public TClasseNonInstanciable {
 public:
  // The current student's relations, collected first, made current one by
  // one in ascending Numero order; stops at the first True.
  static bool ParcourirRelationsEleveCourant(const std::function<bool()>& Rappel);
};
// The relations of the current period settings (key 3), each with its
// student made current; the cursor steps on before the call, so the
// callback may delete the relation; stops at the first True.
bool ParcourirRelationsRelationPeriodeServiceCourante(const std::function<bool()>& Rappel);

void InscrireTableRelationEleveService();

}  // namespace grd
