// The marking statistics of a teacher per meta-subject and level
// (RELATIONPROFMETAMATIERE, ".RPM"): for that triple, four running totals
// over the teacher's assignments in the services of that meta-subject and
// level: the sums of the assignment averages, of their mean upper and lower
// deviations, each weighted by the assignment's coefficient, and of the
// coefficients.
//
// 32 bytes in every version (Ident, teacher, meta-subject and level
// Idents, the four totals). Keys: 1 Ident; 2 (meta-subject, level,
// teacher) unique; 3 (meta-subject, teacher, level); 4 (level, teacher,
// meta-subject); 5 (teacher, meta-subject).
//
// The totals are unsigned: the assignments' bookkeeping never takes one
// below 0.
//
// Threads: the GUI thread only.
#pragma once

#include <vector>

#include "engine/TableEntite.h"

namespace grd {

struct TypeRelationProfMetaMatiere {
  Cardinal Ident = 0;
  Cardinal NumeroProfesseur = 0;
  Cardinal NumeroMetaMatiere = 0;
  Cardinal NumeroNiveau = 0;
  Cardinal Moyennes = 0;
  Cardinal EcartsSup = 0;
  Cardinal EcartsInf = 0;
  Cardinal Coefficients = 0;
};

inline constexpr Integer TailleRelationProfMetaMatiereStockee = 32;

class TNetRelationProfMetaMatiere;
using TBaseNetRelationProfMetaMatiere = TNetTableEntite<TNetRelationProfMetaMatiere, TypeRelationProfMetaMatiere>;
class TNetRelationProfMetaMatiere : public TBaseNetRelationProfMetaMatiere {
  GRD_CLASSE_EN_LIGNE(TNetRelationProfMetaMatiere, TBaseNetRelationProfMetaMatiere)
 public:
  using TBaseNetRelationProfMetaMatiere::TBaseNetRelationProfMetaMatiere;
  static const TDeclarationTable& Declaration();
};
GRD_LECTEUR_ANCIEN(TNetRelationProfMetaMatiereAvant11_0_0, TNetRelationProfMetaMatiere);

class TRelationProfMetaMatiere : public TClasseNonInstanciable {
 public:
  // The relation of exactly these three references; 0 when none. The
  // cursor does not move.
  static Cardinal Chercher(Cardinal NumeroMetaMatiere, Cardinal NumeroNiveau, Cardinal NumeroProfesseur);
  static bool Lire(Cardinal Numero, TypeRelationProfMetaMatiere& Article) {
    return TNetRelationProfMetaMatiere::Lire(Numero, Article);
  }
};

void InitialiserRelationProfMetaMatiere(TypeRelationProfMetaMatiere& Article);
// A relation with its totals at 0; it becomes current. False when refused.
bool CreerRelationProfMetaMatiere(Cardinal NumeroProfesseur, Cardinal NumeroMetaMatiere, Cardinal NumeroNiveau);
std::vector<Cardinal> NumerosRelationsProfMetaMatiereDuProfesseur(Cardinal NumeroProfesseur);
// The relation of the service's teacher, meta-subject and level; 0 when
// none (Creer: created then, unless the service lacks one of the three).
Cardinal RelationProfMetaMatiereDuService(Cardinal NumeroService, bool Creer);
// The relation of the assignment's first service, created when missing
// (the assignments' statistics path); 0 when the assignment has no service.
Cardinal RelationProfMetaMatiereDuDevoir(Cardinal NumeroDevoir);

void InscrireTableRelationProfMetaMatiere();
// The assignments' running totals read from and written to the relation of
// each assignment.
void BrancherTotauxDevoirs();

}  // namespace grd
