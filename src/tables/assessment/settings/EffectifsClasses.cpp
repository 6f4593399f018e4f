#include "tables/assessment/settings/EffectifsClasses.h"

#include "engine/AccesXi.h"
#include "tables/assessment/settings/JeuCoefficient.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/people/RoutinesAppartenances.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/SelectionPeriode.h"

namespace grd {

namespace {
namespace effectifs_classes_detail {

// Rank of the fixed level codes ("6EME" 1, "3EME" 4, "2NDE" 5).
inline constexpr Integer Rang6EME = 1, Rang3EME = 4, Rang2NDE = 5;

bool ClasseDuNiveauCode(Cardinal NumeroClasse, Integer Rang) {
  TypeClasse C;
  return NumeroClasse && TNetClasse::Lire(NumeroClasse, C) && C.NumeroNiveau &&
         TNiveau::EstNiveauPredefini(C.NumeroNiveau, Rang);
}

bool EleveDuNiveauCode(Cardinal NumeroEleve, Integer Rang) {
  return ClasseDuNiveauCode(ClasseEleve(NumeroEleve, PremierJourAnnee(), DernierJourAnneeScolaire()), Rang);
}

Cardinal EleveCourant() {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  return X ? XiNumeroCourant(X) : 0;
}

template <class F>
std::vector<Cardinal> ClassesOu(F&& Garder) {
  std::vector<Cardinal> L;
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X) return L;
  TIterateurXi It;
  XiIterateurDebut(It, X, 0);
  for (TypeClasse C; XiIterateurSuivant(It, &C);)
    if (Garder(It.Article, C)) L.push_back(It.Article);
  return L;
}

}  // namespace effectifs_classes_detail
}  // namespace

bool EleveEnSixieme(Cardinal NumeroEleve) {
  return effectifs_classes_detail::EleveDuNiveauCode(NumeroEleve, effectifs_classes_detail::Rang6EME);
}
bool EleveEnTroisieme(Cardinal NumeroEleve) {
  return effectifs_classes_detail::EleveDuNiveauCode(NumeroEleve, effectifs_classes_detail::Rang3EME);
}
bool EleveEnSeconde(Cardinal NumeroEleve) {
  return effectifs_classes_detail::EleveDuNiveauCode(NumeroEleve, effectifs_classes_detail::Rang2NDE);
}
bool EleveCourantEnSixieme() { return EleveEnSixieme(effectifs_classes_detail::EleveCourant()); }
bool EleveCourantEnTroisieme() { return EleveEnTroisieme(effectifs_classes_detail::EleveCourant()); }
bool EleveCourantEnSeconde() { return EleveEnSeconde(effectifs_classes_detail::EleveCourant()); }

bool ExisteRelationEnTroisieme() {
  grd::Xi<TypeRelationClasseEleve> X = TNetRelationClasseEleve::Courant();
  if (!X) return false;
  TIterateurXi It;
  XiIterateurDebut(It, X, 0);
  for (TypeRelationClasseEleve R; XiIterateurSuivant(It, &R);)
    if (effectifs_classes_detail::ClasseDuNiveauCode(R.NumeroClasse, effectifs_classes_detail::Rang3EME)) return true;
  return false;
}

std::vector<Cardinal> ClassesDuNiveau(Cardinal NumeroNiveau) {
  return effectifs_classes_detail::ClassesOu(
      [&](Cardinal, const TypeClasse& C) { return NumeroNiveau && C.NumeroNiveau == NumeroNiveau; });
}

std::vector<Cardinal> ClassesDuProfesseurPrincipal(Cardinal NumeroProfesseur, bool SeulementTroisieme) {
  return effectifs_classes_detail::ClassesOu([&](Cardinal n, const TypeClasse& C) {
    if (!NumeroProfesseur || (C.NumeroProfPrincipal != NumeroProfesseur && C.NumeroProfPrincipal2 != NumeroProfesseur))
      return false;
    return !SeulementTroisieme || effectifs_classes_detail::ClasseDuNiveauCode(n, effectifs_classes_detail::Rang3EME);
  });
}

Integer NombreElevesClassesNiveau(Cardinal NumeroNiveau, std::optional<bool> Sexe, double DateDebut,
                                  double DateFin) {
  return NombreElevesDesClasses(ClassesDuNiveau(NumeroNiveau), Sexe, DateDebut, DateFin);
}

Integer NombreElevesClassesProfesseur(Cardinal NumeroProfesseur, bool SeulementTroisieme, double DateDebut,
                                      double DateFin) {
  return NombreElevesDesClasses(ClassesDuProfesseurPrincipal(NumeroProfesseur, SeulementTroisieme), std::nullopt,
                                DateDebut, DateFin);
}

Integer NombreElevesGroupeDuNiveau(Cardinal NumeroGroupe, Cardinal NumeroNiveau, double DateDebut, double DateFin) {
  Integer n = 0;
  for (Cardinal E : ElevesDuGroupe(NumeroGroupe, DateDebut, DateFin, false)) {
    TypeClasse C;
    if (TNetClasse::Lire(ClasseEleveALaDate(E, DateDebut), C) && C.NumeroNiveau == NumeroNiveau) ++n;
  }
  return n;
}

Integer NombreElevesClasseAvecJeuCoefficient(Cardinal NumeroClasse, Cardinal NumeroJeuCoefficient) {
  const Cardinal Periode = SelectionPeriode().PeriodeSelectionnee;
  Integer n = 0;
  for (Cardinal E : ElevesDeClasse(NumeroClasse, PremierJourAnnee(), DernierJourAnneeScolaire(), false))
    if (TNetEleve::Existe(E) && JeuCoefficientEleve(E, Periode) == NumeroJeuCoefficient) ++n;
  return n;
}

bool ClasseAvecJeuCoefficient(Cardinal NumeroClasse) {
  for (Cardinal E : ElevesDeClasse(NumeroClasse, PremierJourAnnee(), DernierJourAnneeScolaire(), false))
    if (JeuCoefficientEleve(E, 1) != 0) return true;
  return false;
}

}  // namespace grd
