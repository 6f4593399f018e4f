#include "tables/structure/ListesCours.h"

#include "platform/RegistreCrochets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "tables/structure/Calendrier.h"
#include "tables/structure/RequetesCours.h"
#include "tables/structure/RequetesCoursPlages.h"
#include "values/PortsGrille.h"
#include "values/TempsGRD.h"

namespace grd {

namespace {
namespace listes_cours_detail {

const TPortsCours& Ports() { return PortsCours(); }

template <class F, class... A>
std::vector<Cardinal> Demander(const F& Port, A... Arguments) {
  return Port ? Port(Arguments...) : std::vector<Cardinal>{};
}

void AjouterUnique(std::vector<Cardinal>& Liste, Cardinal n) {
  if (std::find(Liste.begin(), Liste.end(), n) == Liste.end()) Liste.push_back(n);
}

Cardinal SemaineDePlace(Cardinal Place) {
  Cardinal Semaine = 0;
  bool Ouvre = false;
  PlaceSemaineDePlaceAnnee(Place, Semaine, Ouvre);
  return Semaine;
}

// The lesson of week w, [its place, + Duree), meets the places A to B.
bool LeconRencontre(const TypeCours& C, Cardinal Semaine, Cardinal A, Cardinal B) {
  const std::uint64_t Debut = PlaceAnnee(C.Place, Semaine);
  return Debut + C.Duree > A && Debut <= B;
}

// The half-day of a working-week place is not worked on its weekday (the
// working day taken to its weekday, the afternoon from PDJ on).
bool DemiJourneeFermee(Cardinal PlaceSemaine) {
  const Integer Base = IndexBaseCourante();
  if (Base < 0 || Base >= TTempsGRD::NombreBases) return true;
  const auto PPJ = static_cast<Cardinal>(std::max<Integer>(1, PlacesParJourBase(Base)));
  const auto PDJ = static_cast<Cardinal>(std::max<Integer>(0, ParametrePDJBase(Base)));
  const Integer Jour = JourSemaineDeJourOuvre(static_cast<Integer>(PlaceSemaine / PPJ));
  const Integer i = Jour * 2 + (PlaceSemaine % PPJ >= PDJ ? 1 : 0);
  TTempsGRD::TDemiJourneesOuvrees DJ{};
  TTempsGRD::DemiJourneesOuvrees(Base, DJ);
  return i < 0 || i >= 14 || !DJ[static_cast<std::size_t>(i)];
}

// The first place of the day of Date; a day before the calendar's first
// day has no place (False), its place would wrap to the end of the year.
bool PlaceDuJourDansCalendrier(TDateTime Date, Cardinal& Place) {
  if (std::floor(Date) < std::floor(PremierJourCalendrier())) return false;
  Place = PlaceDuJour(Date);
  return true;
}

// The whole days Debut to Fin as absolute places (a start before the
// calendar is its first place); False when Fin is before the calendar.
bool PlacesDesJours(TDateTime Debut, TDateTime Fin, Cardinal& A, Cardinal& B) {
  const auto PPJ = static_cast<Cardinal>(std::max<Integer>(1, PlacesParJourBase(IndexBaseCourante())));
  if (!PlaceDuJourDansCalendrier(Fin, B)) return false;
  B += PPJ - 1;
  if (!PlaceDuJourDansCalendrier(Debut, A)) A = 0;
  return true;
}

// The courses of the student's classes or groups with a lesson for the
// student in the range, each with its weeks.
void SeancesDe(bool Classes, Cardinal Eleve, Cardinal A, bool AvecAnnules, Cardinal B,
               const std::function<void(Cardinal, const TypeDomaine&)>& Garder) {
  const auto& P = Ports();
  const std::vector<Cardinal> Ensembles =
      Demander(Classes ? P.ClassesEleve : P.GroupesEleve, Eleve, DateDePlace(A), DateDePlace(B));
  for (const Cardinal e : Ensembles)
    for (const Cardinal n : Classes ? ListeCoursDeClasse(e) : ListeCoursDeGroupe(e)) {
      TypeDomaine S;
      if (TCours::SemainesEleve(n, A, AvecAnnules, S, B)) Garder(n, S);
    }
}

void ListeDe(bool Classes, Cardinal Eleve, Cardinal A, bool AvecAnnules, std::vector<Cardinal>& Liste,
             Cardinal B) {
  SeancesDe(Classes, Eleve, A, AvecAnnules, B, [&](Cardinal n, const TypeDomaine&) { AjouterUnique(Liste, n); });
}

void SeancesDans(bool Classes, Cardinal Eleve, Cardinal A, bool AvecAnnules, std::map<Cardinal, TypeDomaine>& M,
                 Cardinal B) {
  SeancesDe(Classes, Eleve, A, AvecAnnules, B, [&](Cardinal n, const TypeDomaine& S) {
    TypeDomaine& D = M[n];
    for (Integer w = 1; w <= TypeDomaine::SemaineMax; ++w)
      if (S.Contient(w)) D.Inclure(w);
  });
}

}  // namespace listes_cours_detail
}  // namespace

void ListeProfesseursDuCours(Cardinal Cours, std::vector<Cardinal>& Liste) {
  Liste.clear();
  if (CoursExiste(Cours)) Liste = listes_cours_detail::Demander(PortsCours().ProfesseursDuCours, Cours);
}

bool CoursCourantAPlusieursProfesseurs() {
  grd::Xi<TypeCours> X = TNetCours::Courant();
  if (!X) return false;
  std::vector<Cardinal> L;
  ListeProfesseursDuCours(XiNumeroCourant(X), L);
  return L.size() > 1;
}

bool MatiereUniqueProfesseurCourant() {
  Cardinal Matiere = 0;
  bool Unique = true;
  ParcourirCoursProfesseurCourant([&] {
    const Cardinal m = TNetCours::Courant()->NumeroMatiere;
    if (Matiere && m != Matiere) Unique = false;
    Matiere = m;
    return !Unique;
  });
  return Unique && Matiere != 0;
}

void ListeMatieresCours(Cardinal Classe, Cardinal Groupe, std::vector<Cardinal>& Indices, TDateTime Fin,
                        TDateTime Debut) {
  using namespace listes_cours_detail;
  Cardinal A = 0, B = 0;
  if (!PlacesDesJours(Debut, Fin, A, B)) return;
  ParcourirCoursProfesseurCourantSurPlaces(A, B, true, false, [&](Integer) {
    const TypeCours& C = *TNetCours::Courant();
    if (C.NumeroClasse == Classe && C.NumeroGroupe == Groupe) AjouterUnique(Indices, C.NumeroMatiere);
    return false;
  });
}

void ListeProfesseursCours(Cardinal Classe, Cardinal Groupe, std::vector<Cardinal>& Indices, TDateTime Fin,
                           TDateTime Debut) {
  using namespace listes_cours_detail;
  ParcourirCoursMatiereCouranteEntre(true, Fin, Debut, [&] {
    const TypeCours& C = *TNetCours::Courant();
    if (C.StatutCours == CoursPermanence) return false;
    if (!((Classe && C.NumeroClasse == Classe) || (Groupe && C.NumeroGroupe == Groupe))) return false;
    for (const Cardinal p : Demander(Ports().ProfesseursDuCours, XiNumeroCourant(TNetCours::Courant())))
      AjouterUnique(Indices, p);
    return false;
  });
}

bool CoursConcerneClasse(Cardinal Cours, Cardinal Classe) {
  using namespace listes_cours_detail;
  TypeCours C;
  if (!Classe || !TCours::Lire(Cours, C)) return false;
  if (C.NumeroClasse == Classe) return true;
  if (!C.NumeroGroupe) return false;
  const TDateTime Debut = TTempsGRD::PremiereDate(IndexBaseCourante());
  const TDateTime Fin = Debut + 364;
  for (const Cardinal e : Demander(Ports().ElevesDeGroupe, C.NumeroGroupe, Debut, Fin)) {
    const std::vector<Cardinal> Classes = Demander(Ports().ClassesEleve, e, Debut, Fin);
    if (std::find(Classes.begin(), Classes.end(), Classe) != Classes.end()) return true;
  }
  return false;
}

// ---- TCours: lists and students' lessons

void TCours::ListeCoursClasse(Cardinal Classe, std::vector<Cardinal>& Liste) { Liste = ListeCoursDeClasse(Classe); }
void TCours::ListeCoursGroupe(Cardinal Groupe, std::vector<Cardinal>& Liste) { Liste = ListeCoursDeGroupe(Groupe); }

void TCours::ElevesDuCours(Cardinal Cours, std::vector<Cardinal>& Liste, TDateTime Date) {
  using namespace listes_cours_detail;
  Liste.clear();
  TypeCours C;
  if (!Lire(Cours, C)) return;
  const auto& P = Ports();
  if (C.NumeroClasse)
    Liste = Demander(P.ElevesDeClasse, C.NumeroClasse, Date, Date);
  else if (C.NumeroGroupe)
    Liste = Demander(P.ElevesDeGroupe, C.NumeroGroupe, Date, Date);
}

bool TCours::SemainesEleve(Cardinal Cours, Cardinal A, bool AvecAnnules, TypeDomaine& Semaines, Cardinal B) {
  using namespace listes_cours_detail;
  Semaines = TypeDomaine{};
  TypeCours C;
  if (!Lire(Cours, C)) return false;
  const Cardinal Premiere = std::max<Cardinal>(1, SemaineDePlace(A));
  const Cardinal Derniere = std::min<Cardinal>(TypeDomaine::SemaineMax, SemaineDePlace(B));
  for (Cardinal w = Premiere; w <= Derniere; ++w) {
    const auto s = static_cast<Integer>(w);
    if (!C.DomaineCours.Contient(s)) continue;
    const Cardinal Place = PlaceAnnee(C.Place, w);
    if (!EstPlaceOuvree(Place) || DemiJourneeFermee(C.Place)) continue;
    if (!LeconRencontre(C, w, A, B)) continue;
    if (!AvecAnnules && EstCoursCourantAnnuleOuRemplaceSemaine(Cours, s)) continue;
    Semaines.Inclure(s);
  }
  return !DomaineVide(Semaines);
}

void TCours::ListeCoursEleveClasse(Cardinal Eleve, Cardinal A, bool AvecAnnules, std::vector<Cardinal>& Liste,
                                   Cardinal B) {
  listes_cours_detail::ListeDe(true, Eleve, A, AvecAnnules, Liste, B);
}

void TCours::ListeCoursEleveGroupe(Cardinal Eleve, Cardinal A, bool AvecAnnules, std::vector<Cardinal>& Liste,
                                   Cardinal B) {
  listes_cours_detail::ListeDe(false, Eleve, A, AvecAnnules, Liste, B);
}

void TCours::ListeCoursEleve(Cardinal Eleve, Cardinal A, bool AvecAnnules, std::vector<Cardinal>& Liste, Cardinal B) {
  ListeCoursEleveClasse(Eleve, A, AvecAnnules, Liste, B);
  ListeCoursEleveGroupe(Eleve, A, AvecAnnules, Liste, B);
}

void TCours::SeancesEleveClasse(Cardinal Eleve, Cardinal A, bool AvecAnnules,
                                std::map<Cardinal, TypeDomaine>& Seances, Cardinal B) {
  listes_cours_detail::SeancesDans(true, Eleve, A, AvecAnnules, Seances, B);
}

void TCours::SeancesEleveGroupe(Cardinal Eleve, Cardinal A, bool AvecAnnules,
                                std::map<Cardinal, TypeDomaine>& Seances, Cardinal B) {
  listes_cours_detail::SeancesDans(false, Eleve, A, AvecAnnules, Seances, B);
}

void TCours::SeancesEleve(Cardinal Eleve, Cardinal A, bool AvecAnnules, std::map<Cardinal, TypeDomaine>& Seances,
                          Cardinal B) {
  SeancesEleveClasse(Eleve, A, AvecAnnules, Seances, B);
  SeancesEleveGroupe(Eleve, A, AvecAnnules, Seances, B);
}

}  // namespace grd
