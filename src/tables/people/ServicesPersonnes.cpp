#include "tables/people/ServicesPersonnes.h"

#include "tables/people/AppartenancesDatees.h"
#include "tables/people/Professeur.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"

namespace grd {

namespace {
namespace services_personnes_detail {

Cardinal EleveCourant() {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  return X ? XiNumeroCourant(X) : 0;
}

// A membership of the student in Conteneur covering the dates.
template <class TTable, Cardinal TTable::Type::*Conteneur>
bool Couvre(Cardinal Eleve, Cardinal Numero, double DateDebut, double DateFin) {
  if (!Eleve || !Numero) return false;
  bool Trouve = false;
  appartenances::Parcourir<TTable, Conteneur>(true, Eleve, DateDebut, DateFin, [&](Cardinal, const auto& R) {
    Trouve = R.*Conteneur == Numero && R.DateDebut <= DateDebut && R.DateFin >= DateFin;
    return Trouve;
  });
  return Trouve;
}

}  // namespace services_personnes_detail
}  // namespace

Cardinal ClasseEleveCourantALaDate(double Date) {
  const Cardinal Eleve = services_personnes_detail::EleveCourant();
  return Eleve ? ClasseEleveALaDate(Eleve, Date) : 0;
}

bool EleveCourantDansClasse(Cardinal NumeroClasse, double DateDebut, double DateFin) {
  return services_personnes_detail::Couvre<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(
      services_personnes_detail::EleveCourant(), NumeroClasse, DateDebut, DateFin);
}

bool EleveCourantDansClasseALaDate(Cardinal NumeroClasse, double Date) {
  return EleveCourantDansClasse(NumeroClasse, Date, Date);
}

bool EleveCourantDansGroupe(Cardinal NumeroGroupe, double DateDebut, double DateFin) {
  return services_personnes_detail::Couvre<TNetRelationGroupeEleve, &TypeRelationGroupeEleve::NumeroGroupe>(
      services_personnes_detail::EleveCourant(), NumeroGroupe, DateDebut, DateFin);
}

void SauverPointeurEleve() { TNetEleve::SauverPointeur(); }
void RestaurerPointeurEleve() { TNetEleve::RestaurerPointeur(); }
void SauverPointeurProfesseur() { TNetProfesseur::SauverPointeur(); }
void RestaurerPointeurProfesseur() { TNetProfesseur::RestaurerPointeur(); }

Cardinal TEleve::ChercherEquivalent(Integer IndexBase, const TypeEleve& Article) {
  grd::Xi<TypeEleve> X = TNetEleve::CourantDansBase(IndexBase);
  if (!X) return 0;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Article);
  TypeEleve Trouve;
  if (XiIterateurSuivant(It, &Trouve) && Trouve.Nom.GetValeur() == Article.Nom.GetValeur() &&
      Trouve.Prenom.GetValeur() == Article.Prenom.GetValeur() &&
      Trouve.InfoNaissance.Date == Article.InfoNaissance.Date)
    return It.Article;
  return 0;
}

Cardinal TEleve::ChercherEquivalentCourant(const TypeEleve& Article) {
  return ChercherEquivalent(IndexBaseCourante(), Article);
}

void TRelationClasseEleve::ClassesDeLEleveSurLAnnee(Cardinal NumeroEleve, std::vector<Cardinal>& Liste) {
  Liste = ClassesDEleve(NumeroEleve, PremierJourAnnee(), DernierJourAnneeScolaire(), false);
}

}  // namespace grd
