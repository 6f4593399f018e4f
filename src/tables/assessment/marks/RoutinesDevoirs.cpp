// The routines of the assignments that go through the services' walks.
#include <algorithm>
#include <set>

#include "engine/UtilisateurConnecte.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/marks/Devoir.h"
#include "tables/assessment/marks/NoteDEleve.h"
#include "tables/assessment/settings/RelationDevoirService.h"
#include "tables/people/Professeur.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Groupe.h"

namespace grd {

namespace {
namespace routines_devoirs_detail {

Cardinal Courant(TPoigneeXi X) { return X ? XiNumeroCourant(X) : 0; }
Cardinal ServiceCourant() { return Courant(TNetService::Courant()); }
Cardinal ProfesseurCourant() { return Courant(TNetProfesseur::Courant()); }

// Each assignment linked to the current service, made current for Rappel.
bool DevoirsDuServiceCourant(const std::function<bool()>& Rappel) {
  std::vector<Cardinal> Liens;
  ListerRelationsDuService(ServiceCourant(), Liens);
  grd::Xi<TypeDevoir> X = TNetDevoir::Courant();
  if (!X) return false;
  TNetDevoir::TCurseurGarde Garde;
  for (const Cardinal n : Liens) {
    TypeRelationDevoirService R;
    if (!TRelationDevoirService::Lire(n, R) || !XiAllerANumero(X, R.NumeroDevoir)) continue;
    if (Rappel()) return true;
  }
  return false;
}

std::vector<Cardinal> Distincts(const std::function<bool(const TRappelService&)>& Parcours) {
  std::set<Cardinal> Vus;
  Parcours([&Vus] {
    DevoirsDuServiceCourant([&Vus] { return Vus.insert(XiNumeroCourant(TNetDevoir::Courant())), false; });
    return false;
  });
  return {Vus.begin(), Vus.end()};
}

double DernierDevoir(const std::function<bool(const TRappelService&)>& Parcours, double Limite) {
  double Date = 0;
  Parcours([&] {
    DevoirsDuServiceCourant([&] {
      const double D = TNetDevoir::Courant()->DateDevoir;
      if (D <= Limite && D > Date) Date = D;
      return false;
    });
    return false;
  });
  return Date;
}

std::vector<Cardinal> ServicesAvecDevoirs(const std::function<bool(const TRappelService&)>& Parcours,
                                          bool DansPeriodeSeulement) {
  std::set<Cardinal> Services;
  Parcours([&] {
    const Cardinal Service = ServiceCourant();
    TypeService S;
    if (!TService::Lire(Service, S)) return false;
    if (!DansPeriodeSeulement && (!S.EstService || !EstServiceNonRattache())) return false;
    const bool Avec = DevoirsDuServiceCourant([&] {
      return !DansPeriodeSeulement ||
             DevoirCompteDansPeriodeAffichee(XiNumeroCourant(TNetDevoir::Courant()), S.NumeroClasse, true, false);
    });
    if (!Avec) return false;
    Services.insert(NumeroServicePereCourant());
    if (DansPeriodeSeulement && S.NumeroClasse && S.NumeroGroupe)
      if (const Cardinal Rattachement = NumeroServiceRattachementCourant()) Services.insert(Rattachement);
    return false;
  });
  Services.erase(0);
  return {Services.begin(), Services.end()};
}

}  // namespace routines_devoirs_detail
}  // namespace

namespace rdd = routines_devoirs_detail;

bool ParcourirDevoirsServicesClasseCourante(const std::function<bool()>& Rappel) {
  return ParcourirServicesClasseCourante([&] { return rdd::DevoirsDuServiceCourant(Rappel); }, true);
}

bool ParcourirDevoirsServicesGroupeCourant(const std::function<bool()>& Rappel) {
  return ParcourirServicesGroupeCourant([&] { return rdd::DevoirsDuServiceCourant(Rappel); });
}

bool ParcourirDevoirsServicesProfesseurCourant(const std::function<bool()>& Rappel) {
  return ParcourirServicesProfesseurCourant([&] { return rdd::DevoirsDuServiceCourant(Rappel); });
}

std::vector<Cardinal> DevoirsProfesseur(Cardinal NumeroProfesseur) {
  return rdd::Distincts(
      [NumeroProfesseur](const TRappelService& R) { return ParcourirServicesProfesseur(NumeroProfesseur, R); });
}

std::vector<Cardinal> DevoirsProfesseurCourant() { return DevoirsProfesseur(rdd::ProfesseurCourant()); }

bool EstDevoirCourantDuProfesseurCourant() {
  if (TUtilisateurConnecte::EstPersonnelConnecte()) return true;
  const Cardinal Devoir = rdd::Courant(TNetDevoir::Courant());
  const std::vector<Cardinal> L = DevoirsProfesseurCourant();
  return Devoir && std::binary_search(L.begin(), L.end(), Devoir);
}

bool EstProfPrincipalDuDevoirCourant() {
  const Cardinal Professeur = rdd::ProfesseurCourant();
  const Cardinal Devoir = rdd::Courant(TNetDevoir::Courant());
  if (!Professeur || !Devoir) return false;
  for (const Cardinal Service : ServicesDuDevoir(Devoir)) {
    TypeService S;
    TypeClasse C;
    if (TService::Lire(Service, S) && TClasseScolaire::Lire(S.NumeroClasse, C) &&
        (C.NumeroProfPrincipal == Professeur || C.NumeroProfPrincipal2 == Professeur))
      return true;
  }
  return false;
}

double DateDernierDevoirClasse(Cardinal NumeroClasse, double Limite) {
  return rdd::DernierDevoir(
      [NumeroClasse](const TRappelService& R) { return ParcourirServicesClasse(NumeroClasse, R, true); }, Limite);
}

double DateDernierDevoirGroupe(Cardinal NumeroGroupe, double Limite) {
  return rdd::DernierDevoir(
      [NumeroGroupe](const TRappelService& R) {
        grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
        if (!X) return false;
        TNetGroupe::TCurseurGarde Garde;
        return XiAllerANumero(X, NumeroGroupe) && ParcourirServicesGroupeCourant(R);
      },
      Limite);
}

std::vector<Cardinal> ServicesAvecDevoirsMatiereCourante(bool DansPeriodeSeulement) {
  return rdd::ServicesAvecDevoirs([](const TRappelService& R) { return ParcourirServicesMatiereCourante(R); },
                                  DansPeriodeSeulement);
}

std::vector<Cardinal> ServicesAvecDevoirsProfesseurCourant(bool DansPeriodeSeulement) {
  return rdd::ServicesAvecDevoirs([](const TRappelService& R) { return ParcourirServicesProfesseurCourant(R); },
                                  DansPeriodeSeulement);
}

std::vector<Cardinal> ServicesAvecDevoirsGroupeCourant(bool DansPeriodeSeulement) {
  return rdd::ServicesAvecDevoirs([](const TRappelService& R) { return ParcourirServicesGroupeCourant(R); },
                                  DansPeriodeSeulement);
}

std::vector<Cardinal> ServicesAvecDevoirsClasseCourante(bool DansPeriodeSeulement) {
  return rdd::ServicesAvecDevoirs(
      [](const TRappelService& R) { return ParcourirServicesClasseCourante(R, true); }, DansPeriodeSeulement);
}

Integer NombreNotesProfesseurCourant() {
  Integer Nombre = 0;
  for (const Cardinal Devoir : DevoirsProfesseurCourant()) Nombre += NombreNotesDevoir(Devoir);
  return Nombre;
}

}  // namespace grd
