#include "tables/structure/Calendrier.h"

#include "platform/RegistreCrochets.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/NetBase.h"
#include "engine/parametres/ParametresBase.h"
#include "platform/DateHeure.h"
#include "tables/structure/JourFerie.h"
#include "tables/structure/SelectionPeriode.h"
#include "values/Domaines.h"
#include "values/Durees.h"
#include "values/PortsApplication.h"
#include "values/PortsCalendrier.h"
#include "values/PortsDialogue.h"
#include "values/PortsGrille.h"
#include "values/TempsGRD.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace calendrier_detail {

class TParametresCalendrierParDefaut : public IParametresCalendrier {
 public:
  Integer PremierJourDeLaSemaine(Integer) override { return 2; }  // Monday
  void ModifierDerniereDate(Integer, TDateTime) override {}
};
TParametresCalendrierParDefaut ParametresParDefaut;
IParametresCalendrier* FParametres = nullptr;
IParametresCalendrier& Parametres() { return FParametres ? *FParametres : ParametresParDefaut; }

IVieScolaireCalendrier VieScolaireParDefaut;
IVieScolaireCalendrier* FVieScolaire = nullptr;
IVieScolaireCalendrier& VieScolaire() { return FVieScolaire ? *FVieScolaire : VieScolaireParDefaut; }

// 2^63 as a date: the start of a span that holds nothing yet.
constexpr TDateTime DebutEtendueVide = 9223372036854775808.0;

IEcransCalendrier EcransParDefaut;
IEcransCalendrier* FEcrans = nullptr;
IEcransCalendrier& Ecrans() { return FEcrans ? *FEcrans : EcransParDefaut; }

std::array<TDateTime, TTempsGRD::NombreBases> PremiersJours{};
std::pair<TDateTime, TDateTime> FSemaineAffichee{0, 0};

bool BaseValide(Integer N) { return N >= 0 && N < TTempsGRD::NombreBases; }
Integer Base() { return IndexBaseCourante(); }

// The parameters of the current base, read once per routine.
struct TGrille {
  Integer PPJ = 1;  // places per day (at least 1)
  Integer PDJ = 0;  // first place of the afternoon
  Integer PremierJour = 2;  // DayOfWeek of the first weekday of the grid
  TTempsGRD::TJoursOuvres Jours{};
  Cardinal PPC() const { return 7u * static_cast<Cardinal>(PPJ); }
  bool Ouvre(Integer JourSemaine) const { return JourSemaine >= 0 && JourSemaine < 7 && Jours[static_cast<std::size_t>(JourSemaine)]; }
};
TGrille Grille() {
  TGrille G;
  const Integer N = Base();
  G.PPJ = std::max<Integer>(1, PlacesParJourBase(N));
  G.PDJ = ParametrePDJBase(N);
  const Integer P = Parametres().PremierJourDeLaSemaine(N);
  G.PremierJour = P >= 1 && P <= 7 ? P : 2;
  if (BaseValide(N)) TTempsGRD::JoursOuvres(N, G.Jours);
  return G;
}

// Only the places of a day and the afternoon's first place: what the
// drawing path (DateDePlace, PlaceDuJour, half-days) reads on every call,
// from the grid's cache, without the weekday flags or the sections.
struct TJournee {
  Cardinal PPJ = 1;
  Cardinal PDJ = 0;
};
TJournee Journee() {
  const Integer N = Base();
  return {static_cast<Cardinal>(std::max<Integer>(1, PlacesParJourBase(N))),
          static_cast<Cardinal>(std::max<Integer>(0, ParametrePDJBase(N)))};
}

struct TAnnee {
  TDateTime Premiere = 0, Derniere = 0;
};
TAnnee Annee() {
  const Integer N = Base();
  if (!BaseValide(N)) return {};
  return {TTempsGRD::PremiereDate(N), TTempsGRD::DerniereDate(N)};
}

// The weekday number of day offset k.
Integer JourSemaineDeDecalage(const TGrille& G, Integer k) {
  Integer d = G.PremierJour + k;
  while (d > 7) d -= 7;
  return JourSemaineDepuisDayOfWeek(d);
}
Integer DecalageDeJourSemaine(const TGrille& G, Integer JourSemaine) {
  const Integer d = DayOfWeekDepuisJourSemaine(JourSemaine);
  return d >= G.PremierJour ? d - G.PremierJour : d + 7 - G.PremierJour;
}
// Working (Ouvres) or non-working days among the offsets 0 .. k - 1.
Integer Compter(const TGrille& G, Integer k, bool Ouvres) {
  Integer n = 0;
  for (Integer i = 0; i < k && i < 7; ++i) n += G.Ouvre(JourSemaineDeDecalage(G, i)) == Ouvres ? 1 : 0;
  return n;
}
// The offset of working day n: the first weekday is working day 0 whatever
// its flag; the walk stays within one week.
Integer DecalageDeJourOuvre(const TGrille& G, Integer n) {
  Integer k = 0;
  for (Integer Compte = 0; Compte != n && k < 6;) {
    ++k;
    if (G.Ouvre(JourSemaineDeDecalage(G, k))) ++Compte;
  }
  return k;
}

TDateTime Jour(TDateTime Date) { return std::trunc(Date); }

}  // namespace calendrier_detail
}  // namespace

void DefinirParametresCalendrier(IParametresCalendrier* P) { calendrier_detail::FParametres = P; }
void DefinirEcransCalendrier(IEcransCalendrier* E) { calendrier_detail::FEcrans = E; }
void DefinirVieScolaireCalendrier(IVieScolaireCalendrier* V) { calendrier_detail::FVieScolaire = V; }

void EnregistrerCrochetsCalendrier() {
  EnregistrerCrochet("ParametresCalendrier", "tables/structure", [] { return calendrier_detail::FParametres != nullptr; });
  EnregistrerCrochet("EcransCalendrier", "screens", [] { return calendrier_detail::FEcrans != nullptr; });
  EnregistrerCrochet("VieScolaireCalendrier", "tables/schoollife", [] { return calendrier_detail::FVieScolaire != nullptr; });
}

Integer DayOfWeekDepuisJourSemaine(Integer JourSemaine) { return JourSemaine > 5 ? 1 : JourSemaine + 2; }
Integer JourSemaineDepuisDayOfWeek(Integer DayOfWeek) { return DayOfWeek < 2 ? 6 : DayOfWeek - 2; }

TDateTime PremierJourCalendrier(Integer NumeroBase) {
  return calendrier_detail::BaseValide(NumeroBase) ? calendrier_detail::PremiersJours[static_cast<std::size_t>(NumeroBase)]
                                                   : 0;
}
TDateTime PremierJourCalendrier() { return PremierJourCalendrier(calendrier_detail::Base()); }

void CalculerPremierJourCalendrier(Integer NumeroBase) {
  using namespace calendrier_detail;
  if (!BaseValide(NumeroBase)) return;
  Integer P = Parametres().PremierJourDeLaSemaine(NumeroBase);
  if (P < 1 || P > 7) P = 2;
  TDateTime d = Jour(TTempsGRD::PremiereDate(NumeroBase));
  for (int i = 0; i < 6 && JourDeLaSemaine(d) != P; ++i) d -= 1;
  PremiersJours[static_cast<std::size_t>(NumeroBase)] = d;
  // At most 52 calendar weeks.
  if (TTempsGRD::DerniereDate(NumeroBase) > d + 363) Parametres().ModifierDerniereDate(NumeroBase, d + 363);
}

// ---- Conversions

Integer JourDeLaSemaineDeDate(TDateTime Date) { return JourSemaineDepuisDayOfWeek(JourDeLaSemaine(Date)); }

Integer JourCalendaireDeDate(TDateTime Date) {
  const Integer k = (JourDeLaSemaine(Date) - JourDeLaSemaine(PremierJourCalendrier())) % 7;
  return k < 0 ? k + 7 : k;
}

Integer JourCalendaireDeJourSemaine(Integer JourSemaine) {
  return calendrier_detail::DecalageDeJourSemaine(calendrier_detail::Grille(), JourSemaine);
}

Integer JourSemaineDeJourCalendaire(Integer JourCalendaire) {
  return calendrier_detail::JourSemaineDeDecalage(calendrier_detail::Grille(), JourCalendaire);
}

Integer JourSemaineDeJourOuvre(Integer JourOuvre) {
  const auto G = calendrier_detail::Grille();
  return calendrier_detail::JourSemaineDeDecalage(G, calendrier_detail::DecalageDeJourOuvre(G, JourOuvre));
}

Integer JourCalendaireDeJourOuvre(Integer JourOuvre) {
  const auto G = calendrier_detail::Grille();
  const Integer k = calendrier_detail::DecalageDeJourOuvre(G, JourOuvre);
  return JourOuvre + calendrier_detail::Compter(G, k, false);
}

Integer JourOuvreDeJourCalendaire(Integer JourCalendaire, bool& Ouvre) {
  using namespace calendrier_detail;
  Ouvre = false;
  const auto G = Grille();
  if (!G.Ouvre(JourSemaineDeDecalage(G, JourCalendaire))) return -1;
  Ouvre = true;
  return Compter(G, JourCalendaire, true);
}

Integer JourOuvreDeJourSemaine(Integer JourSemaine) {
  const auto G = calendrier_detail::Grille();
  return calendrier_detail::Compter(G, calendrier_detail::DecalageDeJourSemaine(G, JourSemaine), true);
}

Cardinal PlaceCalendaireDePlaceSemaine(Cardinal PlaceSemaine) {
  using namespace calendrier_detail;
  const auto G = Grille();
  const Integer Rang = static_cast<Integer>(PlaceSemaine / static_cast<Cardinal>(G.PPJ));
  const Integer k = DecalageDeJourOuvre(G, Rang);
  return PlaceSemaine + static_cast<Cardinal>(G.PPJ * Compter(G, k, false));
}

Integer PlaceSemaineDePlaceCalendaire(Cardinal PlaceCalendaire, bool& Ouvre) {
  using namespace calendrier_detail;
  Ouvre = false;
  const auto G = Grille();
  const Integer k = static_cast<Integer>(PlaceCalendaire / static_cast<Cardinal>(G.PPJ));
  if (!G.Ouvre(JourSemaineDeDecalage(G, k))) return -1;
  Ouvre = true;
  return static_cast<Integer>(PlaceCalendaire) - Compter(G, k, false) * G.PPJ;
}

Cardinal PlaceAnnee(Cardinal PlaceSemaine, Cardinal Semaine) {
  return 7 * calendrier_detail::Journee().PPJ * (Semaine - 1) + PlaceCalendaireDePlaceSemaine(PlaceSemaine);
}

Integer PlaceSemaineDePlaceAnnee(Cardinal Place, Cardinal& Semaine, bool& Ouvre) {
  const Cardinal PPC = 7 * calendrier_detail::Journee().PPJ;
  Semaine = Place / PPC + 1;
  return PlaceSemaineDePlaceCalendaire(Place % PPC, Ouvre);
}

TDateTime DateDePlace(Cardinal Place) {
  return calendrier_detail::Jour(PremierJourCalendrier()) + Place / calendrier_detail::Journee().PPJ;
}

Integer JourDeLaSemaineDePlace(Cardinal Place) { return JourDeLaSemaineDeDate(DateDePlace(Place)); }

TDateTime DateHeureDePlace(Cardinal Place, bool Fin) {
  const Integer Creneau = static_cast<Integer>(Place % calendrier_detail::Journee().PPJ);
  const TypeChaineCourte5 Libelle =
      Fin ? TOutilDuree::LibelleHeureFinPlace(Creneau) : TOutilDuree::LibelleHeurePlace(Creneau);
  return DateDePlace(Place) + TOutilDuree::HeureDepuisChaineCourte5(Libelle);
}

Cardinal PlaceDuJour(TDateTime Date) {
  const auto Jours = static_cast<Int64>(calendrier_detail::Jour(Date) - calendrier_detail::Jour(PremierJourCalendrier()));
  return static_cast<Cardinal>(Jours * calendrier_detail::Journee().PPJ);
}

Cardinal PlaceDeDateHeure(TDateTime DateHeure) {
  const Integer Creneau = TOutilDuree::PlaceDeTemps(std::fabs(PartieHeure(DateHeure)));
  return PlaceDuJour(DateHeure) + static_cast<Cardinal>(std::max<Integer>(Creneau, 0));
}

bool EstPlaceApresMidi(Cardinal Place) {
  const auto J = calendrier_detail::Journee();
  return (Place % (7 * J.PPJ)) % J.PPJ >= J.PDJ;
}

Cardinal PremierePlaceDemiJournee(Cardinal Place) {
  const auto J = calendrier_detail::Journee();
  return (Place / J.PPJ) * J.PPJ + (EstPlaceApresMidi(Place) ? J.PDJ : 0);
}

Cardinal DernierePlaceDemiJournee(Cardinal Place) {
  const auto J = calendrier_detail::Journee();
  const Cardinal Debut = (Place / J.PPJ) * J.PPJ;
  return EstPlaceApresMidi(Place) ? Debut + J.PPJ - 1 : Debut + J.PDJ - 1;
}

Cardinal DecalerPlaceDansJournee(Cardinal Place, Integer Decalage, bool Fin) {
  const Integer PPJ = static_cast<Integer>(calendrier_detail::Journee().PPJ);
  const Cardinal j = (Place / static_cast<Cardinal>(PPJ)) * static_cast<Cardinal>(PPJ);
  Integer v = static_cast<Integer>(Place % static_cast<Cardinal>(PPJ)) + Decalage;
  if (Decalage < 0) {
    const Integer Borne = Fin ? -1 : 0;
    if (v < Borne) v = Borne;
  } else if (v > PPJ) {
    v = PPJ;
  }
  return j + static_cast<Cardinal>(v);
}

// ---- Working days and checks

bool EstJourOuvre(bool AvecFeries, TDateTime Date) {
  const auto A = calendrier_detail::Annee();
  if (Date < A.Premiere || Date > A.Derniere) return false;
  if (!calendrier_detail::Grille().Ouvre(JourDeLaSemaineDeDate(Date))) return false;
  return !AvecFeries || !EstJourFerie(Date);
}

bool EstDemiJourneeOuvree(Integer DemiJournee, bool AvecFeries, TDateTime Date) {
  const auto A = calendrier_detail::Annee();
  const Integer N = calendrier_detail::Base();
  if (Date < A.Premiere || Date > A.Derniere || !calendrier_detail::BaseValide(N)) return false;
  TTempsGRD::TDemiJourneesOuvrees DJ{};
  TTempsGRD::DemiJourneesOuvrees(N, DJ);
  const Integer i = JourDeLaSemaineDeDate(Date) * 2 + DemiJournee;
  if (i < 0 || i >= 14 || !DJ[static_cast<std::size_t>(i)]) return false;
  return !AvecFeries || !EstJourFerie(Date);
}

Integer EtatJour(TDateTime Date) {
  const auto A = calendrier_detail::Annee();
  if (Date < A.Premiere || Date > A.Derniere) return 3;
  if (EstJourFerie(Date)) return 1;
  if (!calendrier_detail::Grille().Ouvre(JourDeLaSemaineDeDate(Date))) return 2;
  return 0;
}

bool EstPlaceDansJourOuvre(Cardinal Place) {
  const TDateTime Date = DateDePlace(Place);
  return !EstJourFerie(Date) && calendrier_detail::Grille().Ouvre(JourDeLaSemaineDeDate(Date));
}

bool EstPlaceOuvree(Cardinal Place) {
  if (!EstPlaceDansJourOuvre(Place)) return false;
  const Integer N = calendrier_detail::Base();
  if (!calendrier_detail::BaseValide(N)) return false;
  TTempsGRD::TDemiJourneesOuvrees DJ{};
  TTempsGRD::DemiJourneesOuvrees(N, DJ);
  const Integer i = JourDeLaSemaineDePlace(Place) * 2 + (EstPlaceApresMidi(Place) ? 1 : 0);
  return DJ[static_cast<std::size_t>(i)];
}

Integer NombreJoursOuvresAnnee() {
  const auto G = calendrier_detail::Grille();
  return static_cast<Integer>(std::count(G.Jours.begin(), G.Jours.end(), true));
}

std::string MessageEtatJour(TDateTime Date, Integer Etat) {
  const char* Cle = Etat == 1   ? "GrdParametreLaDateChoisieEstFerie"
                    : Etat == 2 ? "GrdParametreLaDateChoisieNEstPasOuvree"
                                : "GrdParametreLaDateChoisieNEstPasUnJourComprisDansLAnnee";
  return TraduireCle("GrdParametreLe") + " " + FormaterDateHeure("ddddd", Date) + " " + TraduireCle(Cle);
}

bool VerifierDateDansAnnee(bool AvecMessage, TDateTime Date) {
  const auto A = calendrier_detail::Annee();
  const bool Dans = A.Premiere <= Date && Date <= A.Derniere;
  if (!Dans && AvecMessage) DialogueMessage(TGenreDialogue::Information, MessageEtatJour(Date, 3));
  return Dans;
}

TDateTime JourOuvreLePlusProche(bool EnArriere, bool AvecMessage, TDateTime Date, TDateTime Debut, TDateTime Fin) {
  if (Debut == 0) {
    const auto A = calendrier_detail::Annee();
    Debut = A.Premiere;
    Fin = A.Derniere;
  }
  const Integer e = EtatJour(Date);
  if (e == 0 || Date == 0) return calendrier_detail::Jour(Date);
  if (AvecMessage) DialogueMessage(TGenreDialogue::Information, MessageEtatJour(Date, e));
  const TDateTime d0 = std::clamp(Date, Debut, std::max(Debut, Fin));
  const auto Chercher = [&](bool Arriere) {
    TDateTime d = d0;
    while (!EstJourOuvre(true, d) && Debut <= d && d <= Fin) d += Arriere ? -1 : 1;
    return d;
  };
  TDateTime d = Chercher(EnArriere);
  if (d < Debut || d > Fin) d = Chercher(!EnArriere);
  return calendrier_detail::Jour(d);
}

TDateTime AjouterJoursOuvresAnnee(Integer Nombre, TDateTime Date) {
  const TDateTime Limite = Date + NombreJoursOuvresAnnee() - 2;
  TDateTime r = Date;
  for (Integer i = 0; i < Nombre; ++i) {
    r += 1;
    while (!EstJourOuvre(true, r) && r < Limite) r += 1;
  }
  return r;
}

// ---- Renumbering of stored places

Integer DecalagePlacesVieScolaire(TDateTime AncienneHeure, TDateTime NouvelleHeure) {
  int h = 0, m = 0, sec = 0, ms = 0;
  DecoderHeure(std::fabs(AncienneHeure - NouvelleHeure), h, m, sec, ms);
  Integer Minutes = h * 60 + m;
  if (AncienneHeure < NouvelleHeure) Minutes = -Minutes;
  const Integer MPP = MinutesParPasBase(calendrier_detail::Base());
  return MPP > 0 ? Minutes / MPP : 0;
}

void DecalerPlacesVieScolaire(TDateTime AncienneHeure, TDateTime NouvelleHeure) {
  using calendrier_detail::VieScolaire;
  const Integer Decalage = DecalagePlacesVieScolaire(AncienneHeure, NouvelleHeure);
  const Cardinal PPJ = calendrier_detail::Journee().PPJ;
  constexpr Cardinal AbsenceOuverte = 4294967295u;
  VieScolaire().ParcourirAbsences([&](Cardinal n, Cardinal Debut, Cardinal Fin) {
    const Cardinal NouveauDebut = DecalerPlaceDansJournee(Debut, Decalage, false);
    const Cardinal NouvelleFin = Fin == AbsenceOuverte ? Fin : DecalerPlaceDansJournee(Fin, Decalage, true);
    if (NouveauDebut > NouvelleFin)
      VieScolaire().SupprimerAbsence(n);
    else
      VieScolaire().ModifierAbsence(n, NouveauDebut, NouvelleFin);
  });
  VieScolaire().ParcourirRetards([&](Cardinal n, Cardinal Place) {
    const Cardinal Nouvelle = DecalerPlaceDansJournee(Place, Decalage, true);
    if (Nouvelle / PPJ != Place / PPJ)
      VieScolaire().SupprimerRetard(n);
    else
      VieScolaire().ModifierPlaceRetard(n, Nouvelle);
  });
  VieScolaire().ParcourirExclusionsCours([&](Cardinal n, Cardinal Place) {
    const Cardinal Nouvelle = DecalerPlaceDansJournee(Place, Decalage, true);
    if (Nouvelle / PPJ != Place / PPJ)
      VieScolaire().SupprimerPunition(n);
    else
      VieScolaire().ModifierPlaceExclusion(n, Nouvelle);
  });
  VieScolaire().ParcourirProgrammations([&](Cardinal n, Cardinal Place) {
    if (Place == 0) return;
    Int64 v = static_cast<Int64>(Place) + Decalage;
    if (v <= 0) v = 0;
    else if (v > static_cast<Int64>(PPJ)) v = PPJ + 1;
    VieScolaire().ModifierPlaceExecution(n, static_cast<Cardinal>(v));
  });
  VieScolaire().ParcourirPassagesInfirmerie([&](Cardinal n, TDateTime Depart, TDateTime Retour) {
    if (Retour <= std::trunc(Depart) + NouvelleHeure) VieScolaire().SupprimerPassageInfirmerie(n);
  });
}

std::pair<TDateTime, TDateTime> EtendueDatesVieScolaire() {
  std::pair<TDateTime, TDateTime> E{calendrier_detail::DebutEtendueVide, 0.0};
  for (const auto& [Debut, Fin] : calendrier_detail::VieScolaire().EtenduesVieScolaire()) {
    E.first = std::min(E.first, Debut);
    E.second = std::max(E.second, Fin);
  }
  return E;
}

std::pair<TDateTime, TDateTime> EtendueDatesVieScolaireEtDevoirs() {
  auto E = EtendueDatesVieScolaire();
  for (const auto& [Debut, Fin] : calendrier_detail::VieScolaire().EtenduesDevoirs()) {
    E.first = std::min(E.first, Debut);
    E.second = std::max(E.second, Fin);
  }
  return E;
}

std::pair<TDateTime, TDateTime> EtendueDatesVieScolaireOuAnnee() {
  const auto E = EtendueDatesVieScolaire();
  if (E.first == calendrier_detail::DebutEtendueVide) return {0.0, PremierJourCalendrier() + 363};
  return E;
}

// ---- Displayed week and refreshes

std::pair<TDateTime, TDateTime> SemaineAffichee() { return calendrier_detail::FSemaineAffichee; }

void DefinirSemaineAffichee(Integer NumeroBase) {
  using namespace calendrier_detail;
  if (!BaseValide(NumeroBase)) return;
  const TDateTime Premier = PremierJourCalendrier(NumeroBase);
  const TDateTime Aujourd = Jour(Aujourdhui());
  Int64 k = 0;
  if (TTempsGRD::PremiereDate(NumeroBase) <= Aujourd && Aujourd <= TTempsGRD::DerniereDate(NumeroBase))
    k = static_cast<Int64>(std::trunc(Aujourd - Premier)) / 7;
  FSemaineAffichee = {Premier + 7.0 * static_cast<double>(k), Premier + 7.0 * static_cast<double>(k) + 6};
}

void ActualiserCalendrier(Integer NumeroBase) {
  using namespace calendrier_detail;
  if (IObjetDomaine* Choix = Ecrans().ChoixDomaineAncre()) ParametrerObjetDomaine(*Choix);
  Ecrans().ActualiserSemaineAbsences(NumeroBase);
  Ecrans().ActualiserDatesSemaineAbsences(NumeroBase);
  DefinirSemaineAffichee(NumeroBase);
  if (Ecrans().PeutVoirCahierDeTextes()) Ecrans().ActualiserSemaineCahierDeTextes();
  ActualiserSemaineCourante(NumeroBase);
}

namespace {
namespace calendrier_detail {
TypeDomaine FSemaineCourante{};
std::pair<TDateTime, TDateTime> FDatesSemaineCourante{0, 0};
TOptionsAffichage FOptions;
std::string FServeurTelechargement;
}  // namespace calendrier_detail
}  // namespace

void ActualiserSemaineCourante(Integer NumeroBase) {
  using namespace calendrier_detail;
  const TypeDomaine Nouveau = DomaineSemaineCourante(NumeroBase);
  if (TMethodesDomaine::Comparer(Nouveau, FSemaineCourante) == 0) return;
  FSemaineCourante = Nouveau;
  DatesDuDomaine(NumeroBase, FSemaineCourante, FDatesSemaineCourante.first, FDatesSemaineCourante.second);
  if (Ecrans().ModeSelectionPeriodeAbsence() == 2)
    Ecrans().DefinirPeriodeAbsence(FDatesSemaineCourante.first, FDatesSemaineCourante.second);
}

const TypeDomaine& SemaineCouranteCalendrier() { return calendrier_detail::FSemaineCourante; }
std::pair<TDateTime, TDateTime> DatesSemaineCouranteCalendrier() { return calendrier_detail::FDatesSemaineCourante; }

TOptionsAffichage& OptionsAffichage() { return calendrier_detail::FOptions; }

void ReinitialiserOptionsAffichage() {
  using namespace calendrier_detail;
  InitialiserSelectionPeriode({1});
  FOptions = TOptionsAffichage{};
  DefinirSemaineAffichee(Base());
  FOptions.PeriodeAffichee = FSemaineAffichee;
  Ecrans().ReinitialiserParametresBulletins();
  Ecrans().RestaurerColonnesListes();
  Ecrans().RestaurerColonnesListesSecondaires();
}

void ReinitialiserParametresCalendrier(Integer NumeroBase) {
  ChoixPeriodeParGenre(NumeroBase)[10] = 1;
  CalculerPremierJourCalendrier(NumeroBase);
  ActualiserCalendrier(NumeroBase);
}

void ReinitialiserParametres(IPortBase* Base) {
  if (auto* NetBase = dynamic_cast<TNetBase*>(Base)) ValeursParDefautParametres(*NetBase);
  ReinitialiserParametresCalendrier(Base ? Base->IndexBase() : 0);
}

void DefinirServeurTelechargement(std::string Adresse) { calendrier_detail::FServeurTelechargement = std::move(Adresse); }

std::string LienTelechargementCarnelis() {
  TypeVersion V{};
  VersionApplication(V);
  const std::string Version = std::to_string(V.Numeros[0]) + "." + std::to_string(V.Numeros[1]) + "." +
                              std::to_string(V.Numeros[2]) + "." + std::to_string(V.Numeros[3]);
  return calendrier_detail::FServeurTelechargement + "telechargement.php?doc=carnelis&version=" + Version;
}

namespace {
namespace calendrier_detail {

// The calendar behind the value types' hooks.
class TServicesCalendrierStructure : public IServicesCalendrier {
 public:
  TDateTime LundiPremiereSemaine(Integer NumeroBase) override { return PremierJourCalendrier(NumeroBase); }
  Integer NombreJoursOuvres() override { return NombreJoursOuvresAnnee(); }
  TDateTime AjouterJoursOuvres(Integer Nombre, TDateTime Date) override {
    return AjouterJoursOuvresAnnee(Nombre, Date);
  }
};

}  // namespace calendrier_detail
}  // namespace

void BrancherCalendrierSurValeurs() {
  static calendrier_detail::TServicesCalendrierStructure Services;
  DefinirServicesCalendrier(&Services);
}

}  // namespace grd
