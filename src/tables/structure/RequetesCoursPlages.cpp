#include "tables/structure/RequetesCoursPlages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "tables/structure/Calendrier.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/JourFerie.h"
#include "values/PortsGrille.h"
#include "values/TempsGRD.h"

namespace grd {

namespace {
namespace requetes_plages_detail {

using TC = TNetCours;

constexpr Integer CleClasse = 2;
constexpr Integer CleGroupe = 3;
constexpr Integer CleMatiereClasse = 4;
constexpr Integer CleMatiereGroupe = 5;
constexpr Integer CleMatierePlace = 8;
constexpr Integer CleMatierePlaceDecroissante = 10;
constexpr Integer CleStatut = 11;
constexpr Integer PremiereSemaine = 1;
constexpr Integer DerniereSemaine = TypeDomaine::SemaineMax;

const TPortsCours& Ports() { return PortsCours(); }

Cardinal Appeler(const std::function<Cardinal()>& F) { return F ? F() : 0; }
Cardinal EleveCourant() { return Appeler(Ports().EleveCourant); }
Cardinal ProfesseurCourant() { return Appeler(Ports().ProfesseurCourant); }
Cardinal MatiereCourante() { return Appeler(Ports().MatiereCourante); }

std::vector<Cardinal> ClassesEleve(Cardinal Eleve, TDateTime Debut, TDateTime Fin) {
  const auto& F = Ports().ClassesEleve;
  return Eleve && F ? F(Eleve, Debut, Fin) : std::vector<Cardinal>{};
}
std::vector<Cardinal> GroupesEleve(Cardinal Eleve, TDateTime Debut, TDateTime Fin) {
  const auto& F = Ports().GroupesEleve;
  return Eleve && F ? F(Eleve, Debut, Fin) : std::vector<Cardinal>{};
}
std::vector<Cardinal> ProfesseursDuCours(Cardinal Cours) {
  const auto& F = Ports().ProfesseursDuCours;
  return F ? F(Cours) : std::vector<Cardinal>{};
}
bool Enseigne(Cardinal Cours, Cardinal Professeur) {
  if (!Professeur) return false;
  const auto L = ProfesseursDuCours(Cours);
  return std::find(L.begin(), L.end(), Professeur) != L.end();
}
bool Contient(const std::vector<Cardinal>& L, Cardinal n) { return n && std::find(L.begin(), L.end(), n) != L.end(); }

struct TService {
  Cardinal Matiere = 0, Classe = 0, Groupe = 0, Professeur = 0;
};
bool LireService(Cardinal Numero, TService& S) {
  const auto& F = Ports().LireService;
  return Numero && F && F(Numero, S.Matiere, S.Classe, S.Groupe, S.Professeur);
}

// ---- Place arithmetic of the current base

Cardinal PPJ() { return static_cast<Cardinal>(std::max<Integer>(1, PlacesParJourBase(IndexBaseCourante()))); }
Cardinal PDJ() { return static_cast<Cardinal>(std::max<Integer>(0, ParametrePDJBase(IndexBaseCourante()))); }
Cardinal PPC() { return 7 * PPJ(); }
Integer SemaineDePlace(Cardinal Place) { return static_cast<Integer>(Place / PPC()) + 1; }
Cardinal DebutSemaine(Integer Semaine) { return static_cast<Cardinal>(Semaine - 1) * PPC(); }
bool AvantCalendrier(TDateTime Date) { return std::trunc(Date) < std::trunc(PremierJourCalendrier()); }
// The place of a date-time; a date before the calendar's first day gives
// place 0.
Cardinal PlaceDe(TDateTime DateHeure) { return AvantCalendrier(DateHeure) ? 0 : PlaceDeDateHeure(DateHeure); }
Cardinal PlaceDuJourDe(TDateTime Date) { return AvantCalendrier(Date) ? 0 : PlaceDuJour(Date); }
bool EstTenuSemaine(const TypeCours& C, Integer Semaine) { return SemaineDans(C.DomaineCours, Semaine); }

// The half-day of a working-week place is not worked on its weekday.
bool EstDemiJourneeNonOuvree(Cardinal PlaceSemaine) {
  const Integer Base = IndexBaseCourante();
  if (Base < 0 || Base >= TTempsGRD::NombreBases) return true;
  const Integer JourSemaine = JourSemaineDeJourOuvre(static_cast<Integer>(PlaceSemaine / PPJ()));
  const Integer i = JourSemaine * 2 + (PlaceSemaine % PPJ() >= PDJ() ? 1 : 0);
  TTempsGRD::TDemiJourneesOuvrees DJ{};
  TTempsGRD::DemiJourneesOuvrees(Base, DJ);
  return i < 0 || i >= 14 || !DJ[static_cast<std::size_t>(i)];
}

// The absolute place lies in an open half-day of its weekday.
bool PlaceEnDemiJourneeOuverte(Cardinal Place, const TTempsGRD::TDemiJourneesOuvrees& DJ) {
  const Integer i = JourDeLaSemaineDePlace(Place) * 2 + (Place % PPJ() >= PDJ() ? 1 : 0);
  return i >= 0 && i < 14 && DJ[static_cast<std::size_t>(i)];
}
TTempsGRD::TDemiJourneesOuvrees DemiJournees() {
  TTempsGRD::TDemiJourneesOuvrees DJ{};
  const Integer Base = IndexBaseCourante();
  if (Base >= 0 && Base < TTempsGRD::NombreBases) TTempsGRD::DemiJourneesOuvrees(Base, DJ);
  return DJ;
}

// ---- Walks

template <class FGarder>
bool Marcher(Integer Cle, const TypeCours& Groupe, Integer NombreChamps, FGarder&& Garder, const FRappelCours& Rappel) {
  return TC::Parcourir(
      [&] {
        if (!Garder(*TC::Courant(), XiNumeroCourant(TC::Courant()))) return false;
        return Rappel ? Rappel() : false;
      },
      Cle, &Groupe, NombreChamps);
}

Cardinal NumeroCourant(grd::Xi<TypeClasse> X) { return X ? XiNumeroCourant(X) : 0; }
Cardinal NumeroCourant(grd::Xi<TypeGroupe> X) { return X ? XiNumeroCourant(X) : 0; }

// PlaceAnnee for one walk: the calendar is asked once per working day of
// the week grid (a week place's calendar place grows with it within its
// day), not once per course and week.
class TPlacesAnnee {
 public:
  TPlacesAnnee() : FPPJ(PPJ()) {
    for (Cardinal r = 0; r < FDebutsJours.size(); ++r) FDebutsJours[r] = PlaceCalendaireDePlaceSemaine(r * FPPJ);
  }
  Cardinal Place(Cardinal PlaceSemaine, Integer Semaine) const {
    const Cardinal r = PlaceSemaine / FPPJ;
    const Cardinal Calendaire = r < FDebutsJours.size() ? FDebutsJours[r] + PlaceSemaine % FPPJ
                                                        : PlaceCalendaireDePlaceSemaine(PlaceSemaine);
    return 7 * FPPJ * static_cast<Cardinal>(Semaine - 1) + Calendaire;
  }

 private:
  Cardinal FPPJ;
  std::array<Cardinal, 7> FDebutsJours{};
};

// How a lesson must stand to the range of places [A, B].
enum class TBorne { Aucune, Dedans, Rencontre };

// A week from S1 to S2 where the course is held, its lesson placed as Borne
// asks and, unless AvecAnnules, not cancelled or replaced.
bool UneLecon(const TPlacesAnnee& Places, const TypeCours& C, Cardinal Numero, Integer S1, Integer S2,
              bool AvecAnnules, TBorne Borne, Cardinal A, Cardinal B) {
  for (Integer s = std::max(S1, PremiereSemaine); s <= std::min(S2, DerniereSemaine); ++s) {
    if (!EstTenuSemaine(C, s)) continue;
    const Cardinal P = Places.Place(C.Place, s);
    if (Borne == TBorne::Dedans && !(P >= A && P + C.Duree <= B)) continue;
    if (Borne == TBorne::Rencontre && !(P + C.Duree > A && P <= B)) continue;
    if (!AvecAnnules && EstCoursCourantAnnuleOuRemplaceSemaine(Numero, s)) continue;
    return true;
  }
  return false;
}

TypeCours Cle(Cardinal Classe, Cardinal Groupe) {
  TypeCours G;
  G.NumeroClasse = Classe;
  G.NumeroGroupe = Groupe;
  return G;
}

// The walk of a class (Cle 2) or group (Cle 3) over the weeks S1..S2.
bool MarcherPlage(Integer CleMarche, Cardinal Numero, bool AvecAnnules, TBorne Borne, Cardinal A, Cardinal B,
                  Integer S1, Integer S2, const FRappelCours& Rappel) {
  if (!Numero) return false;
  const TypeCours G = CleMarche == CleClasse ? Cle(Numero, 0) : Cle(0, Numero);
  const TPlacesAnnee Places;
  return Marcher(
      CleMarche, G, 1,
      [&](const TypeCours& C, Cardinal n) { return UneLecon(Places, C, n, S1, S2, AvecAnnules, Borne, A, B); },
      Rappel);
}

bool MarcherEntre(Integer CleMarche, Cardinal Numero, bool AvecAnnules, TDateTime Fin, TDateTime Debut,
                  const FRappelCours& Rappel) {
  if (AvantCalendrier(Fin)) return false;
  const Cardinal A = PlaceDe(Debut);
  const Cardinal B = PlaceDe(Fin) + PPJ();
  return MarcherPlage(CleMarche, Numero, AvecAnnules, TBorne::Dedans, A, B, SemaineDePlace(PlaceDuJourDe(Debut)),
                      SemaineDePlace(PlaceDuJourDe(Fin)), Rappel);
}

bool MarcherSurPlaces(Integer CleMarche, Cardinal Numero, bool AvecAnnules, Cardinal Fin, Cardinal Debut,
                      const FRappelCours& Rappel) {
  return MarcherPlage(CleMarche, Numero, AvecAnnules, TBorne::Rencontre, Debut, Fin, SemaineDePlace(Debut),
                      SemaineDePlace(Fin), Rappel);
}

// The class (group) cursor put back where it was.
template <class TTable>
class TGardeCurseur {
 public:
  TGardeCurseur() : Numero(NumeroCourant(TTable::Courant())) {}
  ~TGardeCurseur() {
    if (Numero && TTable::Existe(Numero)) XiAllerANumero(TTable::Courant(), Numero);
  }
  TGardeCurseur(const TGardeCurseur&) = delete;
  TGardeCurseur& operator=(const TGardeCurseur&) = delete;

 private:
  Cardinal Numero;
};

// Each article of the list made current in turn while Marche runs; stops at
// the first True, which is answered.
template <class TTable, class FMarche>
bool SurChacun(const std::vector<Cardinal>& Liste, FMarche&& Marche) {
  TGardeCurseur<TTable> Garde;
  for (const Cardinal n : Liste) {
    if (!TTable::Existe(n) || !XiAllerANumero(TTable::Courant(), n)) continue;
    if (Marche()) return true;
  }
  return false;
}

bool EleveSurPlaces(Cardinal Eleve, bool AvecAnnules, Cardinal Fin, Cardinal Debut, const FRappelCours& Rappel) {
  const TDateTime D1 = DateDePlace(Debut), D2 = DateDePlace(Fin);
  if (SurChacun<TNetClasse>(ClassesEleve(Eleve, D1, D2), [&] {
        return ParcourirCoursClasseCouranteSurPlaces(AvecAnnules, Fin, Debut, Rappel);
      }))
    return true;
  return SurChacun<TNetGroupe>(GroupesEleve(Eleve, D1, D2), [&] {
    return ParcourirCoursGroupeCourantSurPlaces(AvecAnnules, Fin, Debut, Rappel);
  });
}

// ---- A course over another

enum class TStatutCherche { Un, RemplacementOuPermanence };

// A course of the status(es), held in the week, other than Ref, whose
// places meet Ref's, taught by Professeur (when not 0), else of a class or
// group of Eleve that week (when not 0).
Cardinal StatutSurCours(const TypeCours& Ref, Cardinal NumeroRef, TypeStatutCours Statut, TStatutCherche Mode,
                        Integer Semaine, Cardinal Professeur, Cardinal Eleve, bool ParEleve) {
  if (Semaine < PremiereSemaine || Semaine > DerniereSemaine) return 0;
  std::vector<Cardinal> Classes, Groupes;
  if (!Professeur && ParEleve) {
    if (!Eleve) return 0;
    const TDateTime Lundi = DateDePlace(DebutSemaine(Semaine));
    Classes = ClassesEleve(Eleve, Lundi, Lundi + 6);
    Groupes = GroupesEleve(Eleve, Lundi, Lundi + 6);
  }
  Cardinal Trouve = 0;
  const auto Chercher = [&](TypeStatutCours S) {
    TypeCours G;
    G.StatutCours = S;
    Marcher(
        CleStatut, G, 1,
        [&](const TypeCours& C, Cardinal n) {
          if (n == NumeroRef || !EstTenuSemaine(C, Semaine)) return false;
          if (!(C.Place < Ref.Place + Ref.Duree && Ref.Place < C.Place + C.Duree)) return false;
          if (Professeur) return Enseigne(n, Professeur);
          if (ParEleve) return Contient(Classes, C.NumeroClasse) || Contient(Groupes, C.NumeroGroupe);
          return true;
        },
        [&] {
          Trouve = XiNumeroCourant(TC::Courant());
          return true;
        });
  };
  if (Mode == TStatutCherche::Un) {
    Chercher(Statut);
  } else {
    Chercher(CoursRemplacement);
    if (!Trouve) Chercher(CoursPermanence);
  }
  return Trouve;
}

bool SurCoursCourant(TStatutCherche Mode, TypeStatutCours Statut, Integer Semaine, bool ParProfesseur, bool ParEleve,
                     Cardinal& Numero) {
  Numero = 0;
  grd::Xi<TypeCours> X = TC::Courant();
  if (!X || !XiNumeroCourant(X)) return false;
  const TypeCours Ref = *X;
  const Cardinal Professeur = ParProfesseur ? ProfesseurCourant() : 0;
  if (ParProfesseur && !Professeur) return false;
  Numero = StatutSurCours(Ref, XiNumeroCourant(X), Statut, Mode, Semaine, Professeur, ParEleve ? EleveCourant() : 0,
                          ParEleve);
  return Numero != 0;
}

// The course held in the week covering the week place, not cancelled or
// replaced unless nothing of the student stands over it.
Cardinal CoursEleveDansListe(Integer CleMarche, const std::vector<Cardinal>& Liste, Cardinal Eleve, Cardinal PlaceSemaine,
                             Integer Semaine) {
  Cardinal Trouve = 0;
  for (const Cardinal Numero : Liste) {
    if (!Numero) continue;
    const TypeCours G = CleMarche == CleClasse ? Cle(Numero, 0) : Cle(0, Numero);
    Marcher(
        CleMarche, G, 1,
        [&](const TypeCours& C, Cardinal n) {
          if (!EstTenuSemaine(C, Semaine) || !(C.Place <= PlaceSemaine && PlaceSemaine < C.Place + C.Duree))
            return false;
          if (!EstCoursCourantAnnuleOuRemplaceSemaine(n, Semaine)) return true;
          return StatutSurCours(C, n, CoursRemplacement, TStatutCherche::RemplacementOuPermanence, Semaine, 0, Eleve,
                                true) == 0;
        },
        [&] {
          Trouve = XiNumeroCourant(TC::Courant());
          return true;
        });
    if (Trouve) return Trouve;
  }
  return 0;
}

// ---- Lessons of a service

// The lessons of the subject's courses taught by Professeur between the
// absolute places, on open places of worked half-days, in place order of
// key Cle; Rappel(course, its record, week) once per lesson (ParSemaine)
// or per course (week 0).
// The weeks S1..S2 (descending when Decroissant) where the course's lesson
// is on an open place of a worked half-day, meets [PlaceDebut, PlaceFin] and,
// unless AvecAnnules, is not cancelled or replaced: Lecon(week) for each
// (ParSemaine) or once with week 0; True when Lecon answers True.
template <class FLecon>
bool LeconsDuCours(const TypeCours& C, Cardinal Numero, Cardinal PlaceDebut, Cardinal PlaceFin, bool AvecAnnules,
                   bool ParSemaine, bool Decroissant, FLecon&& Lecon) {
  if (EstDemiJourneeNonOuvree(C.Place)) return false;
  const Integer S1 = std::max(SemaineDePlace(PlaceDebut), PremiereSemaine);
  const Integer S2 = std::min(SemaineDePlace(PlaceFin), DerniereSemaine);
  for (Integer i = 0; i <= S2 - S1; ++i) {
    const Integer s = Decroissant ? S2 - i : S1 + i;
    if (!EstTenuSemaine(C, s)) continue;
    const Cardinal P = PlaceAnnee(C.Place, static_cast<Cardinal>(s));
    if (!EstPlaceOuvree(P) || !(P + C.Duree > PlaceDebut && P <= PlaceFin)) continue;
    if (!AvecAnnules && EstCoursCourantAnnuleOuRemplaceSemaine(Numero, s)) continue;
    XiAllerANumero(TC::Courant(), Numero);
    if (Lecon(ParSemaine ? s : 0)) return true;
    if (!ParSemaine) return false;
  }
  return false;
}

template <class FLecon>
bool MarcherSeances(Cardinal Matiere, Cardinal Professeur, Cardinal PlaceDebut, Cardinal PlaceFin, Integer CleMarche,
                    bool ParSemaine, FLecon&& Lecon) {
  if (!Matiere || !Professeur || PlaceFin < PlaceDebut) return false;
  TypeCours G;
  G.NumeroMatiere = Matiere;
  const bool Decroissant = CleMarche == CleMatierePlaceDecroissante;
  G.Place = Decroissant ? 0xFFFFFFFFu : 0;
  return TC::Parcourir(
      [&] {
        const Cardinal n = XiNumeroCourant(TC::Courant());
        const TypeCours C = *TC::Courant();
        if (!Enseigne(n, Professeur)) return false;
        return LeconsDuCours(C, n, PlaceDebut, PlaceFin, true, ParSemaine, Decroissant,
                             [&](Integer s) { return Lecon(n, C, s); });
      },
      CleMarche, &G, 1);
}

bool MarcherService(Integer CleMarche, const TService& S, const FRappelCours& Rappel) {
  const bool ParClasse = CleMarche == CleMatiereClasse;
  if (ParClasse ? !S.Classe : !S.Groupe) return false;
  TypeCours G;
  G.NumeroMatiere = S.Matiere;
  G.NumeroClasse = ParClasse ? S.Classe : 0;
  G.NumeroGroupe = ParClasse ? 0 : S.Groupe;
  return Marcher(
      CleMarche, G, 2, [&](const TypeCours&, Cardinal n) { return Enseigne(n, S.Professeur); }, Rappel);
}

std::vector<Cardinal> ListeService(Integer CleMarche, Cardinal Service) {
  std::vector<Cardinal> L;
  TService S;
  if (!LireService(Service, S)) return L;
  MarcherService(CleMarche, S, [&L] {
    L.push_back(XiNumeroCourant(TC::Courant()));
    return false;
  });
  return L;
}

// ---- Counts

// The places of the course's lesson of week Semaine within [A, B] that lie
// in open half-days.
Integer PlacesOuvertes(const TypeCours& C, Integer Semaine, Cardinal A, Cardinal B,
                       const TTempsGRD::TDemiJourneesOuvrees& DJ) {
  const Cardinal P = PlaceAnnee(C.Place, static_cast<Cardinal>(Semaine));
  Integer n = 0;
  for (Cardinal p = std::max(P, A); p < P + C.Duree && p <= B; ++p) n += PlaceEnDemiJourneeOuverte(p, DJ) ? 1 : 0;
  return n;
}

Integer PlacesOuvertesJour(Integer CleMarche, Cardinal Numero, TDateTime D) {
  if (!Numero || AvantCalendrier(D)) return 0;
  const Cardinal Jour = PlaceDuJour(D);
  const Integer Semaine = SemaineDePlace(Jour);
  if (Semaine > DerniereSemaine) return 0;
  const auto DJ = DemiJournees();
  Integer Total = 0;
  const TypeCours G = CleMarche == CleClasse ? Cle(Numero, 0) : Cle(0, Numero);
  Marcher(
      CleMarche, G, 1,
      [&](const TypeCours& C, Cardinal) {
        if (EstTenuSemaine(C, Semaine)) Total += PlacesOuvertes(C, Semaine, Jour, Jour + PPJ() - 1, DJ);
        return false;
      },
      nullptr);
  return Total;
}

Integer PlacesOuvertesEntre(Integer CleMarche, Cardinal Numero, TDateTime Fin, TDateTime Debut) {
  const auto DJ = DemiJournees();
  Integer Total = 0;
  for (TDateTime d = std::trunc(Debut); d <= std::trunc(Fin); d += 1) {
    const Integer j = JourDeLaSemaineDeDate(d);
    if (j < 0 || j > 6 || EstJourFerie(d)) continue;
    if (!DJ[static_cast<std::size_t>(2 * j)] && !DJ[static_cast<std::size_t>(2 * j + 1)]) continue;
    Total += PlacesOuvertesJour(CleMarche, Numero, d);
  }
  return Total;
}

Integer PlacesCoursEntre(const TypeCours& C, Cardinal A, Cardinal B, const TTempsGRD::TDemiJourneesOuvrees& DJ) {
  Integer Total = 0;
  const Integer S2 = std::min(SemaineDePlace(B), DerniereSemaine);
  for (Integer s = std::max(SemaineDePlace(A), PremiereSemaine); s <= S2; ++s) {
    if (!EstTenuSemaine(C, s)) continue;
    if (EstJourFerie(DateDePlace(PlaceAnnee(C.Place, static_cast<Cardinal>(s))))) continue;
    Total += PlacesOuvertes(C, s, A, B, DJ);
  }
  return Total;
}

}  // namespace requetes_plages_detail
}  // namespace

bool DemiJourneeNonOuvreeDePlaceSemaine(Cardinal PlaceSemaine) {
  return requetes_plages_detail::EstDemiJourneeNonOuvree(PlaceSemaine);
}

// ---- Date and place ranges

bool ParcourirCoursMatiereCouranteEntre(bool AvecAnnules, TDateTime DateFin, TDateTime DateDebut,
                                        const FRappelCours& Rappel) {
  using namespace requetes_plages_detail;
  const Cardinal Matiere = MatiereCourante();
  if (!Matiere || AvantCalendrier(DateFin)) return false;
  const Integer S1 = SemaineDePlace(PlaceDuJourDe(DateDebut));
  const Integer S2 = SemaineDePlace(PlaceDuJourDe(DateFin));
  TypeCours G;
  G.NumeroMatiere = Matiere;
  const TPlacesAnnee Places;
  return Marcher(
      CleMatiereClasse, G, 1,
      [&](const TypeCours& C, Cardinal n) {
        return UneLecon(Places, C, n, S1, S2, AvecAnnules, TBorne::Aucune, 0, 0);
      },
      Rappel);
}

bool ParcourirCoursClasseCouranteEntre(bool AvecAnnules, TDateTime Fin, TDateTime Debut, const FRappelCours& Rappel) {
  using namespace requetes_plages_detail;
  return MarcherEntre(CleClasse, NumeroCourant(TNetClasse::Courant()), AvecAnnules, Fin, Debut, Rappel);
}

bool ParcourirCoursGroupeCourantEntre(bool AvecAnnules, TDateTime Fin, TDateTime Debut, const FRappelCours& Rappel) {
  using namespace requetes_plages_detail;
  return MarcherEntre(CleGroupe, NumeroCourant(TNetGroupe::Courant()), AvecAnnules, Fin, Debut, Rappel);
}

bool ParcourirCoursClasseCouranteSurPlaces(bool AvecAnnules, Cardinal Fin, Cardinal Debut,
                                           const FRappelCours& Rappel) {
  using namespace requetes_plages_detail;
  return MarcherSurPlaces(CleClasse, NumeroCourant(TNetClasse::Courant()), AvecAnnules, Fin, Debut, Rappel);
}

bool ParcourirCoursGroupeCourantSurPlaces(bool AvecAnnules, Cardinal Fin, Cardinal Debut,
                                          const FRappelCours& Rappel) {
  using namespace requetes_plages_detail;
  return MarcherSurPlaces(CleGroupe, NumeroCourant(TNetGroupe::Courant()), AvecAnnules, Fin, Debut, Rappel);
}

bool ParcourirCoursEleveCourantEntre(bool AvecAnnules, TDateTime Fin, TDateTime Debut, const FRappelCours& Rappel) {
  using namespace requetes_plages_detail;
  const Cardinal Eleve = EleveCourant();
  if (!Eleve) return true;
  if (SurChacun<TNetClasse>(ClassesEleve(Eleve, Debut, Fin), [&] {
        return ParcourirCoursClasseCouranteEntre(AvecAnnules, Fin, Debut, Rappel);
      }))
    return true;
  SurChacun<TNetGroupe>(GroupesEleve(Eleve, Debut, Fin),
                        [&] { return ParcourirCoursGroupeCourantEntre(AvecAnnules, Fin, Debut, Rappel); });
  return true;
}

bool ParcourirCoursEleveCourantSurPlaces(bool AvecAnnules, Cardinal Fin, Cardinal Debut,
                                         const FRappelCours& Rappel) {
  using namespace requetes_plages_detail;
  const Cardinal Eleve = EleveCourant();
  return Eleve && EleveSurPlaces(Eleve, AvecAnnules, Fin, Debut, Rappel);
}

bool ParcourirCoursEleveSurPlaces(Cardinal Eleve, bool AvecAnnules, Cardinal Fin, Cardinal Debut,
                                  const FRappelCours& Rappel) {
  return Eleve && requetes_plages_detail::EleveSurPlaces(Eleve, AvecAnnules, Fin, Debut, Rappel);
}

bool ParcourirCoursClasseCouranteEtGroupes(bool AvecAnnules, TDateTime Fin, TDateTime Debut,
                                           const FRappelCours& Rappel) {
  using namespace requetes_plages_detail;
  const Cardinal Classe = NumeroCourant(TNetClasse::Courant());
  if (!Classe) return false;
  if (ParcourirCoursClasseCouranteEntre(AvecAnnules, Fin, Debut, Rappel)) return true;
  const auto& F = Ports().GroupesDesElevesDeClasse;
  if (!F) return false;
  return SurChacun<TNetGroupe>(F(Classe, Debut, Fin), [&] {
    return ParcourirCoursGroupeCourantEntre(AvecAnnules, Fin, Debut, Rappel);
  });
}

// ---- Teaching services

bool ParcourirCoursServiceClasseCourant(const FRappelCours& Rappel) {
  using namespace requetes_plages_detail;
  TService S;
  return LireService(Appeler(Ports().ServiceCourant), S) && MarcherService(CleMatiereClasse, S, Rappel);
}

bool ParcourirCoursServiceGroupeCourant(const FRappelCours& Rappel) {
  using namespace requetes_plages_detail;
  TService S;
  return LireService(Appeler(Ports().ServiceCourant), S) && MarcherService(CleMatiereGroupe, S, Rappel);
}

std::vector<Cardinal> ListeCoursServiceClasse(Cardinal Service) {
  return requetes_plages_detail::ListeService(requetes_plages_detail::CleMatiereClasse, Service);
}

std::vector<Cardinal> ListeCoursServiceGroupe(Cardinal Service) {
  return requetes_plages_detail::ListeService(requetes_plages_detail::CleMatiereGroupe, Service);
}

bool ParcourirCoursServicePlaces(Cardinal PlaceDebut, Cardinal PlaceFin, bool ParSemaine, const FRappelSeance& Rappel) {
  using namespace requetes_plages_detail;
  return MarcherSeances(MatiereCourante(), ProfesseurCourant(), PlaceDebut, PlaceFin, CleMatierePlace, ParSemaine,
                        [&](Cardinal, const TypeCours&, Integer s) { return Rappel ? Rappel(s) : false; });
}

bool ParcourirSeancesService(Cardinal PlaceDebut, Cardinal PlaceFin, Integer Cle, const FRappelSeance& Rappel) {
  using namespace requetes_plages_detail;
  if (Cle != CleMatierePlace && Cle != CleMatierePlaceDecroissante) return false;
  return MarcherSeances(MatiereCourante(), ProfesseurCourant(), PlaceDebut, PlaceFin, Cle, true,
                        [&](Cardinal, const TypeCours&, Integer s) { return Rappel ? Rappel(s) : false; });
}

// ---- The current teacher's courses

bool ParcourirCoursProfesseurCourant(const FRappelCours& Rappel) {
  using namespace requetes_plages_detail;
  const Cardinal Professeur = ProfesseurCourant();
  const auto& F = Ports().CoursDuProfesseur;
  if (!Professeur || !F) return false;
  TC::TCurseurGarde Garde;
  bool Resultat = false;
  for (const Cardinal n : F(Professeur)) {
    if (!TCours::Existe(n) || !XiAllerANumero(TC::Courant(), n)) continue;
    if ((Resultat = Rappel ? Rappel() : false)) break;
  }
  return Resultat;
}

Cardinal PremierCoursProfesseurCourant() {
  Cardinal Premier = 0;
  ParcourirCoursProfesseurCourant([&Premier] {
    Premier = XiNumeroCourant(TNetCours::Courant());
    return true;
  });
  return Premier;
}

bool ParcourirCoursProfesseurCourantSurPlaces(Cardinal PlaceDebut, Cardinal PlaceFin, bool AvecAnnules,
                                              bool ParSemaine, const FRappelSeance& Rappel) {
  using namespace requetes_plages_detail;
  if (PlaceFin < PlaceDebut) return false;
  return ParcourirCoursProfesseurCourant([&] {
    const Cardinal n = XiNumeroCourant(TC::Courant());
    const TypeCours C = *TC::Courant();
    return LeconsDuCours(C, n, PlaceDebut, PlaceFin, AvecAnnules, ParSemaine, false,
                         [&](Integer s) { return Rappel ? Rappel(s) : false; });
  });
}

// ---- A course over another

bool CoursDeStatutSurCoursCourant(TypeStatutCours Statut, Integer Semaine, bool ParProfesseur, Cardinal& Numero,
                                  bool ParEleve) {
  using namespace requetes_plages_detail;
  return SurCoursCourant(TStatutCherche::Un, Statut, Semaine, ParProfesseur, ParEleve, Numero);
}

bool CoursCourantRemplace(Integer Semaine, bool ParProfesseur, bool ParEleve) {
  Cardinal n = 0;
  return CoursDeStatutSurCoursCourant(CoursRemplacement, Semaine, ParProfesseur, n, ParEleve);
}

bool CoursCourantEnPermanence(Integer Semaine, bool ParProfesseur, bool ParEleve) {
  Cardinal n = 0;
  return CoursDeStatutSurCoursCourant(CoursPermanence, Semaine, ParProfesseur, n, ParEleve);
}

bool CoursCourantRemplaceOuPermanence(Integer Semaine, bool ParProfesseur, bool ParEleve) {
  using namespace requetes_plages_detail;
  Cardinal n = 0;
  return SurCoursCourant(TStatutCherche::RemplacementOuPermanence, CoursRemplacement, Semaine, ParProfesseur, ParEleve,
                         n);
}

// ---- The lesson of a teacher or a student at a place

Cardinal CoursProfesseurCourantSemaine(Cardinal PlaceSemaine, Integer Semaine) {
  using namespace requetes_plages_detail;
  const Cardinal Professeur = ProfesseurCourant();
  const auto& F = Ports().CoursDuProfesseur;
  if (!Professeur || !F || Semaine < PremiereSemaine || Semaine > DerniereSemaine) return 0;
  for (const Cardinal n : F(Professeur)) {
    TypeCours C;
    if (!TCours::Lire(n, C) || !EstTenuSemaine(C, Semaine)) continue;
    if (!(C.Place <= PlaceSemaine && PlaceSemaine < C.Place + C.Duree)) continue;
    if (!EstCoursCourantAnnuleOuRemplaceSemaine(n, Semaine)) return n;
    if (!StatutSurCours(C, n, CoursRemplacement, TStatutCherche::Un, Semaine, Professeur, 0, false)) return n;
  }
  return 0;
}

Cardinal CoursEleveAPlace(Cardinal Eleve, Cardinal PlaceAnneeCours, Integer& Decalage) {
  using namespace requetes_plages_detail;
  Decalage = 0;
  if (!Eleve) return 0;
  Cardinal Semaine = 0;
  bool Ouvre = false;
  const Integer PlaceSemaine = PlaceSemaineDePlaceAnnee(PlaceAnneeCours, Semaine, Ouvre);
  if (!Ouvre || PlaceSemaine < 0 || Semaine > static_cast<Cardinal>(DerniereSemaine)) return 0;
  const TDateTime Jour = DateDePlace(PlaceAnneeCours);
  const auto S = static_cast<Integer>(Semaine);
  const auto PS = static_cast<Cardinal>(PlaceSemaine);
  Cardinal n = CoursEleveDansListe(CleClasse, ClassesEleve(Eleve, Jour, Jour), Eleve, PS, S);
  if (!n) n = CoursEleveDansListe(CleGroupe, GroupesEleve(Eleve, Jour, Jour), Eleve, PS, S);
  TypeCours C;
  if (n && TCours::Lire(n, C)) Decalage = static_cast<Integer>(PS) - static_cast<Integer>(C.Place);
  return n;
}

Cardinal CoursEleveCourantAPlace(Cardinal PlaceAnneeCours, Integer& Decalage) {
  return CoursEleveAPlace(requetes_plages_detail::EleveCourant(), PlaceAnneeCours, Decalage);
}

Cardinal CoursEleveCourantPlaceSemaine(Cardinal PlaceSemaine, Integer Semaine) {
  if (Semaine < 1 || Semaine > TypeDomaine::SemaineMax) return 0;
  Integer Decalage = 0;
  return CoursEleveCourantAPlace(PlaceAnnee(PlaceSemaine, static_cast<Cardinal>(Semaine)), Decalage);
}

Cardinal CoursEleveCourantDemiJournee(Cardinal PlaceAnneeCours) {
  const Cardinal Fin = DernierePlaceDemiJournee(PlaceAnneeCours);
  for (Cardinal p = PlaceAnneeCours; p <= Fin; ++p) {
    Integer Decalage = 0;
    if (const Cardinal n = CoursEleveCourantAPlace(p, Decalage)) return n;
  }
  return 0;
}

// ---- Lessons before and after a lesson

bool ChercherSeance(const TypeDomaine& Semaines, const TypeDomaine& SemainesRef, Cardinal Cours, Integer Rang,
                    bool EnAvant, bool AvecAnnules, TSeanceTrouvee& Seance, const TypeDomaine* Domaine) {
  using namespace requetes_plages_detail;
  Seance = TSeanceTrouvee{};
  TypeCours Ref;
  if (!TCours::Lire(Cours, Ref)) return false;
  // The service: the reference's subject, the current teacher when he
  // teaches it, else its first teacher.
  Cardinal Professeur = ProfesseurCourant();
  if (!Enseigne(Cours, Professeur)) {
    const auto L = requetes_plages_detail::ProfesseursDuCours(Cours);
    Professeur = L.empty() ? 0 : L.front();
  }
  Integer Semaine = 0;
  for (Integer s = PremiereSemaine; s <= DerniereSemaine && !Semaine; ++s)
    if (SemaineDans(Semaines, s)) Semaine = s;
  if (!Semaine || !Professeur) return false;
  Integer Vus = 0;
  for (; Semaine >= PremiereSemaine && Semaine <= DerniereSemaine; Semaine += EnAvant ? 1 : -1) {
    if (Domaine && !SemaineDans(*Domaine, Semaine)) continue;
    const bool SemaineRef = SemaineDans(SemainesRef, Semaine) && SemaineDans(Ref.DomaineCours, Semaine);
    const Cardinal Debut = DebutSemaine(Semaine), Fin = Debut + PPC() - 1;
    const bool Trouve = MarcherSeances(
        Ref.NumeroMatiere, Professeur, Debut, Fin, EnAvant ? CleMatierePlace : CleMatierePlaceDecroissante, true,
        [&](Cardinal n, const TypeCours& C, Integer s) {
          if (C.NumeroClasse != Ref.NumeroClasse || C.NumeroGroupe != Ref.NumeroGroupe) return false;
          if (SemaineRef) {
            if (n == Cours) return false;
            if (EnAvant ? C.Place <= Ref.Place : C.Place >= Ref.Place) return false;
          }
          if (EstCoursCourantAnnuleOuRemplaceSemaine(n, s) &&
              (!AvecAnnules || StatutSurCours(C, n, CoursRemplacement, TStatutCherche::RemplacementOuPermanence, s,
                                              Professeur, 0, false)))
            return false;
          if (Rang > 0 && ++Vus < Rang) return false;
          Seance.Cours = n;
          Seance.Semaine = s;
          Seance.Date = DateDePlace(PlaceAnnee(C.Place, static_cast<Cardinal>(s)));
          return true;
        });
    if (Trouve) return true;
  }
  Seance = TSeanceTrouvee{};
  return false;
}

bool SeanceSuivante(Cardinal Cours, Integer Semaine, bool AvecAnnules, TSeanceTrouvee& Seance) {
  const TypeDomaine D = DomaineDeSemaine(Semaine);
  return ChercherSeance(D, D, Cours, 0, true, AvecAnnules, Seance);
}

bool SeanceN(Cardinal Cours, Integer Rang, bool AvecAnnules, TSeanceTrouvee& Seance) {
  Seance = TSeanceTrouvee{};
  if (Rang < 1) return false;
  return ChercherSeance(DomaineDeSemaine(1), TypeDomaine{}, Cours, Rang, true, AvecAnnules, Seance);
}

bool SeancePrecedenteDansDomaine(Cardinal Cours, Integer Semaine, const TypeDomaine& Domaine, bool AvecAnnules,
                                 TSeanceTrouvee& Seance) {
  const TypeDomaine D = DomaineDeSemaine(Semaine);
  return ChercherSeance(D, D, Cours, 0, false, AvecAnnules, Seance, &Domaine);
}

Cardinal SeancePrecedente(Cardinal CoursRef, Integer SemaineRef, const FAccepterSeance& Accepter, Integer& Semaine) {
  using namespace requetes_plages_detail;
  Semaine = 0;
  TypeCours Ref;
  if (!TCours::Lire(CoursRef, Ref) || SemaineRef < PremiereSemaine || SemaineRef > DerniereSemaine) return 0;
  const Cardinal Eleve = EleveCourant(), Matiere = MatiereCourante(), Professeur = ProfesseurCourant();
  if (!Eleve || !Matiere || !Professeur) return 0;
  const Integer Base = IndexBaseCourante();
  const TDateTime Debut = Base >= 0 && Base < TTempsGRD::NombreBases ? TTempsGRD::PremiereDate(Base) : 0;
  // The day of the reference lesson's last place.
  const TDateTime Fin =
      DateDePlace(PlaceAnnee(Ref.Place + std::max<Cardinal>(Ref.Duree, 1) - 1, static_cast<Cardinal>(SemaineRef)));
  // The candidate courses.
  std::vector<std::pair<Cardinal, TypeCours>> Candidats;
  const auto Collecter = [&](Integer CleMarche, const std::vector<Cardinal>& Liste) {
    for (const Cardinal Numero : Liste) {
      if (!Numero) continue;
      const TypeCours G = CleMarche == CleClasse ? Cle(Numero, 0) : Cle(0, Numero);
      Marcher(
          CleMarche, G, 1,
          [&](const TypeCours& C, Cardinal n) {
            if (C.NumeroMatiere == Matiere && Enseigne(n, Professeur) &&
                std::none_of(Candidats.begin(), Candidats.end(), [n](const auto& c) { return c.first == n; }))
              Candidats.emplace_back(n, C);
            return false;
          },
          nullptr);
    }
  };
  Collecter(CleClasse, ClassesEleve(Eleve, Debut, Fin));
  Collecter(CleGroupe, GroupesEleve(Eleve, Debut, Fin));
  grd::Xi<TypeCours> X = TC::Courant();
  for (Integer s = SemaineRef; s >= PremiereSemaine; --s) {
    Cardinal Meilleur = 0, MeilleurePosition = 0;
    for (const auto& [n, C] : Candidats) {
      if (!EstTenuSemaine(C, s)) continue;
      if (s == SemaineRef && (n == CoursRef || C.Place >= Ref.Place)) continue;
      if (Accepter && !Accepter(n, s)) continue;
      const Cardinal Position = X ? XiPositionDeNumero(X, n, 6) : 0;
      if (!Meilleur || Position > MeilleurePosition) {
        Meilleur = n;
        MeilleurePosition = Position;
      }
    }
    if (Meilleur) {
      Semaine = s;
      return Meilleur;
    }
  }
  return 0;
}

// ---- Counts of lesson places in open half-days

Integer NombrePlacesOuvertesClasseJour(TDateTime D) {
  using namespace requetes_plages_detail;
  return PlacesOuvertesJour(CleClasse, NumeroCourant(TNetClasse::Courant()), D);
}

Integer NombrePlacesOuvertesGroupeJour(TDateTime D) {
  using namespace requetes_plages_detail;
  return PlacesOuvertesJour(CleGroupe, NumeroCourant(TNetGroupe::Courant()), D);
}

Integer NombrePlacesOuvertesClasse(TDateTime Fin, TDateTime Debut) {
  using namespace requetes_plages_detail;
  return PlacesOuvertesEntre(CleClasse, NumeroCourant(TNetClasse::Courant()), Fin, Debut);
}

Integer NombrePlacesOuvertesGroupe(TDateTime Fin, TDateTime Debut) {
  using namespace requetes_plages_detail;
  return PlacesOuvertesEntre(CleGroupe, NumeroCourant(TNetGroupe::Courant()), Fin, Debut);
}

Integer NombrePlacesCoursCourantEntre(Cardinal A, Cardinal B) {
  using namespace requetes_plages_detail;
  grd::Xi<TypeCours> X = TC::Courant();
  if (!X || !XiNumeroCourant(X)) return 0;
  return PlacesCoursEntre(*X, A, B, DemiJournees());
}

Integer NombrePlacesMatiereEntre(Cardinal A, Cardinal B) {
  using namespace requetes_plages_detail;
  const Cardinal Matiere = MatiereCourante();
  if (!Matiere) return 0;
  const auto DJ = DemiJournees();
  Integer Total = 0;
  TypeCours G;
  G.NumeroMatiere = Matiere;
  Marcher(
      CleMatiereClasse, G, 1,
      [&](const TypeCours& C, Cardinal) {
        if (C.StatutCours != CoursRemplacement && C.StatutCours != CoursPermanence)
          Total += PlacesCoursEntre(C, A, B, DJ);
        return false;
      },
      nullptr);
  return Total;
}

}  // namespace grd
