#include "tables/structure/SelectionPeriode.h"

#include "platform/RegistreCrochets.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/DateHeure.h"
#include "tables/structure/Calendrier.h"
#include "tables/structure/Classe.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "values/ComparaisonCles.h"
#include "values/Domaines.h"
#include "values/PortsApplication.h"
#include "values/TempsGRD.h"

namespace grd {

namespace {
namespace selection_periode_detail {

TSelectionPeriode Selection;
TSelectionPeriode Sauvegarde;
std::array<TChoixPeriodeParGenre, TTempsGRD::NombreBases> Choix{};
TChoixPeriodeParGenre ChoixHorsBases{};

constexpr Cardinal EntreeTrimestres = Trimestrielle + 1;
constexpr Cardinal EntreeSemestres = Semestrielle + 1;
constexpr Cardinal EntreeAnnee = Annuelle + 1;

void ReinitialiserChoix(TChoixPeriodeParGenre& C) {
  C[1] = 0;
  C[2] = 2;
  C[3] = 2;
  C[4] = 1;
  C[5] = 0;
}

struct TAnnee {
  TDateTime P = 0, L = 0;
};
TAnnee Annee(Integer N) {
  if (N < 0 || N >= TTempsGRD::NombreBases) return {};
  return {TTempsGRD::PremiereDate(N), TTempsGRD::DerniereDate(N)};
}
TDateTime Aujourd() { return std::trunc(Aujourdhui()); }

}  // namespace selection_periode_detail
}  // namespace

TSelectionPeriode& SelectionPeriode() { return selection_periode_detail::Selection; }

TChoixPeriodeParGenre& ChoixPeriodeParGenre(Integer NumeroBase) {
  using namespace selection_periode_detail;
  if (NumeroBase < 0 || NumeroBase >= TTempsGRD::NombreBases) return ChoixHorsBases;
  return Choix[static_cast<std::size_t>(NumeroBase)];
}

void SauverSelectionPeriode() { selection_periode_detail::Sauvegarde = selection_periode_detail::Selection; }

TGardeSelectionPeriode::TGardeSelectionPeriode()
    : Selection(selection_periode_detail::Selection),
      NumeroBase(IndexBaseCourante()),
      Choix(ChoixPeriodeParGenre(NumeroBase)) {}

TGardeSelectionPeriode::~TGardeSelectionPeriode() {
  selection_periode_detail::Selection = Selection;
  ChoixPeriodeParGenre(NumeroBase) = Choix;
}

void RestaurerSelectionPeriode() {
  using namespace selection_periode_detail;
  Selection.FiltreDatePeriode = Sauvegarde.FiltreDatePeriode;
  Selection.PeriodeSelectionnee = Sauvegarde.PeriodeSelectionnee;
  Selection.ModeSelectionPeriode = Sauvegarde.ModeSelectionPeriode;
  Selection.GenreNotationSelection = Sauvegarde.GenreNotationSelection;
}

void InitialiserSelectionPeriode(const std::vector<Cardinal>& Liste) {
  using namespace selection_periode_detail;
  TChoixPeriodeParGenre& C = ChoixPeriodeParGenre(IndexBaseCourante());
  ReinitialiserChoix(C);
  TSelectionPeriode& S = Selection;
  for (auto i = Liste.rbegin(); i != Liste.rend(); ++i) {
    const Cardinal p = *i;
    S.ModeSelectionPeriode = 2;
    if (p <= 1 || p > NombrePeriodesOfficielles) {
      S.GenreNotationSelection = Trimestrielle;
      S.PeriodeSelectionnee = 1;
      ReinitialiserChoix(C);
      continue;
    }
    S.PeriodeSelectionnee = p;
    if (p <= 3) {
      S.GenreNotationSelection = Trimestrielle;
      C[EntreeTrimestres] = p + 1;
    } else if (p <= 5) {
      S.GenreNotationSelection = Semestrielle;
      C[EntreeSemestres] = p - 2;
    } else {
      S.GenreNotationSelection = Annuelle;
      C[EntreeAnnee] = 1;
    }
  }
  S.BasculeSelectionPeriode = 0;
  S.ModeSelectionPeriodeSauve = S.ModeSelectionPeriode;
  DatePeriodeSelectionnee(S.FiltreDatePeriode);
  S.CouleursPeriodes = {14852834, 5697528, 14865058};
}

Cardinal PeriodeCouranteDuGenre(TypeGenreNotation Genre) {
  using namespace selection_periode_detail;
  const TSelectionPeriode& S = Selection;
  if (S.ModeSelectionPeriode != 2 && S.PeriodeSelectionnee != 0) return S.PeriodeSelectionnee;
  const TChoixPeriodeParGenre& C = ChoixPeriodeParGenre(IndexBaseCourante());
  switch (Genre) {
    case Trimestrielle: return C[EntreeTrimestres] - 1;
    case Semestrielle: return C[EntreeSemestres] + 2;
    case Annuelle: return NumeroPeriodeAnnee;
    default: return 0;
  }
}

void CalculerDateSelection(Byte Mode, Cardinal Numero, TypeDatePeriode& R, TDateTime DateDebut, TDateTime DateFin) {
  R.Genre = Mode;
  if (Mode == 2 || Mode == 4) {
    CalculerDatePeriode(Numero, R);
  } else if (Mode == 3) {
    R.Periode = 0;
    R.DateDebut = DateDebut;
    R.DateFin = DateFin;
  } else if (Mode <= 1) {
    const auto A = selection_periode_detail::Annee(IndexBaseCourante());
    R.Periode = 0;
    R.DateDebut = A.P;
    R.DateFin = A.L;
  }
}

void DatePeriodeSelectionnee(TypeDatePeriode& R) {
  const Integer N = IndexBaseCourante();
  const bool Valide = N >= 0 && N < TTempsGRD::NombreBases;
  const TSelectionPeriode& S = SelectionPeriode();
  CalculerDateSelection(S.ModeSelectionPeriode, S.PeriodeSelectionnee, R,
                        Valide ? TTempsGRD::DateDebutPeriodeLibre(N) : 0, Valide ? TTempsGRD::DateFinPeriodeLibre(N) : 0);
}

bool PeriodeCouranteDansSelection(Byte Option) {
  using namespace selection_periode_detail;
  const TSelectionPeriode& S = Selection;
  const TypeDatePeriode& F = S.FiltreDatePeriode;
  Xi<TypePeriode> X = TNetPeriode::Courant();
  if (!X) return false;
  const TypePeriode& P = *X;
  switch (F.Genre) {
    case 0: return true;
    case 1: return P.GenreNotation != Aucun;
    case 2: {
      if (P.GenreNotation == F.GenreNotation) {
        if (P.GenreNotation == Trimestrielle || P.GenreNotation == Semestrielle)
          return P.NotationTrimestrielle == F.Notation;
        return P.GenreNotation == Annuelle && F.Periode == NumeroPeriodeAnnee;
      }
      if (Option != 0) return false;
      const TChoixPeriodeParGenre& C = ChoixPeriodeParGenre(IndexBaseCourante());
      if (P.GenreNotation == Trimestrielle) return C[EntreeTrimestres] - 2 == P.NotationTrimestrielle;
      if (P.GenreNotation == Semestrielle) return C[EntreeSemestres] - 2 == P.NotationSemestrielle;
      if (P.GenreNotation == Annuelle) return S.PeriodeSelectionnee == NumeroPeriodeAnnee;
      return false;
    }
    // Kinds 3 and 4 test the current assignment, which the assessment
    // tables answer; without them nothing is in the selection.
    default: return false;
  }
}

bool PeriodeDansSelection(Cardinal Numero, Byte Option) {
  if (Numero == 0 || !TNetPeriode::Courant()) return false;
  TNetPeriode::TCurseurGarde Garde;
  if (!XiAllerANumero(TNetPeriode::Courant(), Numero)) return false;
  return PeriodeCouranteDansSelection(Option);
}

void DefinirSelectionSemaines(const TypeDomaine& Domaine) {
  TypeDatePeriode& F = SelectionPeriode().FiltreDatePeriode;
  const TDateTime Premier = PremierJourCalendrier();
  F.Genre = 3;
  F.DateDebut = Premier + 7.0 * TMethodesDomaine::PremierElement(Domaine) - 7;
  F.DateFin = Premier + 7.0 * TMethodesDomaine::DernierElement(Domaine) - 7 + 6;
}

ShortInt ComparerGenresEtNotations(Byte Genre1, Byte Notation1, Byte Genre2, Byte Notation2) {
  const auto g1 = static_cast<signed char>(Genre1), g2 = static_cast<signed char>(Genre2);
  if (g1 != g2) return g1 < g2 ? -1 : 1;
  if (Genre1 == Trimestrielle || Genre1 == Semestrielle)
    return Notation1 < Notation2 ? -1 : Notation1 > Notation2 ? 1 : 0;
  return 0;
}

ShortInt ComparerDatesPeriode(const TypeDatePeriode& A, const TypeDatePeriode& B) {
  const auto ka = static_cast<signed char>(A.Genre), kb = static_cast<signed char>(B.Genre);
  if (ka != kb) return ka < kb ? -1 : 1;
  switch (A.Genre) {
    case 2: return ComparerGenresEtNotations(A.GenreNotation, A.Notation, B.GenreNotation, B.Notation);
    case 3: {
      const ShortInt r = ComparerReels(&A.DateDebut, &B.DateDebut, 8);
      return r != 0 ? r : ComparerReels(&A.DateFin, &B.DateFin, 8);
    }
    case 4: {
      // The four bytes after the period number, as one unsigned value.
      Cardinal a = 0, b = 0;
      std::memcpy(&a, &A.GenreNotation, 4);
      std::memcpy(&b, &B.GenreNotation, 4);
      return a < b ? -1 : a > b ? 1 : 0;
    }
    default: return 0;
  }
}

void GenreEtNotationDeDate(TypeGenreNotation Genre, TDateTime Date, Byte& GenreLu, Byte& Notation) {
  const auto A = selection_periode_detail::Annee(IndexBaseCourante());
  GenreLu = 0;
  Notation = 0;
  if (Date < A.P || Date >= A.L) return;
  TTempsGRD::TDatesPeriodes Dd{};
  TTempsGRD::DatesPeriodes(IndexBaseCourante(), Dd);
  GenreLu = Genre;
  if (Genre == Trimestrielle)
    Notation = Date <= Dd[0] ? 0 : Date <= Dd[1] ? 1 : 2;
  else if (Genre == Semestrielle)
    Notation = Date <= Dd[3] ? 0 : 1;
}

bool PeriodeEquivalenteDuGenre(Cardinal& Numero, TypeGenreNotation Genre, TDateTime Date) {
  Xi<TypePeriode> X = TNetPeriode::Courant();
  if (!X) return false;
  TNetPeriode::TCurseurGarde Garde;
  XiAllerANumero(X, Numero);
  const TypePeriode Depart = *X;
  Byte g = Genre, n = 0;
  if (Date > 0) {
    GenreEtNotationDeDate(Genre, Date, g, n);
  } else {
    g = Genre;
    if (Depart.GenreNotation == Trimestrielle && Genre == Semestrielle)
      n = Depart.NotationTrimestrielle == Trimestre3 ? 1 : 0;
    else if (Depart.GenreNotation == Semestrielle && Genre == Trimestrielle)
      n = Depart.NotationSemestrielle == Semestre2 ? 2 : 0;
  }
  TypePeriode Cle;
  Cle.GenreNotation = static_cast<TypeGenreNotation>(g);
  Cle.NotationTrimestrielle = static_cast<TypeNotationTrimestrielle>(n);
  *X = Cle;
  XiChercher(X, 4);
  if (StatutXi == 1 && X->GenreNotation == Genre) {
    Numero = XiNumeroCourant(X);
    return true;
  }
  return false;
}

namespace {
namespace selection_periode_detail {
TClasseAvecServices ClasseAvecServices;
}  // namespace selection_periode_detail
}  // namespace

void DefinirClasseAvecServices(TClasseAvecServices Test) {
  selection_periode_detail::ClasseAvecServices = std::move(Test);
}

void EnregistrerCrochetsSelectionPeriode() {
  EnregistrerCrochet("ClasseAvecServices", "tables/assessment", [] { return static_cast<bool>(selection_periode_detail::ClasseAvecServices); });
}

void AjouterGenreClasseCourante(std::set<Byte>& Genres) {
  if (auto X = TNetClasse::Courant()) Genres.insert(X->GenreNotation);
}

void ListerPeriodesCourantes(std::vector<Cardinal>& Liste) {
  using namespace selection_periode_detail;
  if (!TNetClasse::Courant()) return;
  // Genres of the classes other than the default one (article 1).
  std::set<Byte> Genres;
  TNetClasse::Parcourir([&] {
    if (XiNumeroCourant(TNetClasse::Courant()) != 1) AjouterGenreClasseCourante(Genres);
    return false;
  });
  const bool Aucune = !Genres.count(Trimestrielle) && !Genres.count(Semestrielle) && !Genres.count(Annuelle);
  const auto Ouverte = [](Cardinal Periode, TypeGenreNotation Genre) {
    std::vector<Cardinal> Relations;
    RelationsDePeriode(Periode, Relations);
    for (const Cardinal n : Relations) {
      TypeRelationPeriodeClasse R;
      if (!TRelationPeriodeClasse::Lire(n, R) || R.NumeroClasse == 1) continue;
      TypeClasse C;
      if (!TClasseScolaire::Lire(R.NumeroClasse, C) || C.Historique || C.GenreNotation != Genre) continue;
      if (ClasseAvecServices && !ClasseAvecServices(R.NumeroClasse)) continue;
      if (!R.NoteCloture && !R.ApprCloture) return true;
    }
    return false;
  };
  if (Aucune || Genres.count(Trimestrielle))
    for (Cardinal p = 1; p <= 3; ++p)
      if (Ouverte(p, Trimestrielle)) {
        Liste.push_back(p);
        break;
      }
  if (Genres.count(Semestrielle))
    for (Cardinal p = 4; p <= 5; ++p)
      if (Ouverte(p, Semestrielle)) {
        Liste.push_back(p);
        break;
      }
  if (Genres.count(Annuelle) && Ouverte(NumeroPeriodeAnnee, Annuelle)) Liste.push_back(NumeroPeriodeAnnee);
}

void DatesPeriodeClasse(Cardinal Periode, Cardinal Classe, TDateTime& DateDebut, TDateTime& DateFin) {
  const auto A = selection_periode_detail::Annee(IndexBaseCourante());
  TypeClasse C;
  if (!TNetClasse::Courant() || !TClasseScolaire::Lire(Classe, C)) {
    DateDebut = A.P;
    DateFin = A.L;
    return;
  }
  // The period brought into the class's genre.
  Cardinal p = Periode;
  bool Vide = false;
  if (Periode <= NombrePeriodesOfficielles) {
    switch (C.GenreNotation) {
      case Trimestrielle: p = Periode <= 3 ? Periode : Periode == 5 ? 2 : 1; break;
      case Semestrielle: p = Periode == 4 || Periode == 5 ? Periode : Periode == 3 ? 5 : 4; break;
      case Annuelle: p = NumeroPeriodeAnnee; break;
      default: Vide = true; break;
    }
  }
  TypeDatePeriode R;
  if (!Vide) CalculerDatePeriode(p, R);
  if (R.Periode > NombrePeriodesOfficielles && !PeriodeADateDebut(R.Periode) && !PeriodeADateFin(R.Periode)) {
    DateDebut = 0;
    DateFin = 0;
  } else if (R.Periode >= 1 && R.Periode <= NombrePeriodesOfficielles) {
    const Cardinal q = R.Periode;
    DateDebut = q == 1 || q == 4 || q == 6 ? R.DateDebut : DateClotureVSPeriodeClasse(Classe, q - 1) + 1;
    DateFin = DateClotureVSPeriodeClasse(Classe, q);
  } else {
    DateDebut = R.DateDebut;
    DateFin = R.DateFin;
  }
  if (DateDebut > DateFin) DateFin = DateDebut;
}

// ---- Date windows

TDateTime DebutSemaineCourante(Integer NumeroBase) {
  const TDateTime Premier = PremierJourCalendrier(NumeroBase);
  const Integer PremierJour = Premier != 0 ? JourDeLaSemaine(Premier) : 2;
  TDateTime d = selection_periode_detail::Aujourd();
  for (int i = 0; i < 6 && JourDeLaSemaine(d) != PremierJour; ++i) d -= 1;
  return d;
}

std::pair<TDateTime, TDateTime> SemaineCourante(Integer NumeroBase) {
  const auto A = selection_periode_detail::Annee(NumeroBase);
  const TDateTime Limite = PremierJourCalendrier(NumeroBase) + (A.L - A.P);
  TDateTime Debut;
  if (selection_periode_detail::Aujourd() <= Limite)
    Debut = std::max(DebutSemaineCourante(NumeroBase), A.P);
  else
    Debut = Limite - 7;
  return {Debut, std::min(Limite - 1, Debut + 6)};
}

std::pair<TDateTime, TDateTime> SemainePrecedente() {
  const Integer N = IndexBaseCourante();
  const auto A = selection_periode_detail::Annee(N);
  const TDateTime w = DebutSemaineCourante(N);
  TDateTime Debut = w - 7, Fin;
  if (A.P >= Debut) {
    Debut = A.P;
    const TDateTime FinPremiere = PremierJourCalendrier(N) + 6;
    Fin = FinPremiere > A.P ? FinPremiere : Debut + 7;
  } else {
    Fin = w - 1;
  }
  return {Debut, Fin};
}

TDateTime PremierJourMoisCourant() {
  int a = 0, m = 0, j = 0;
  DecoderDate(selection_periode_detail::Aujourd(), a, m, j);
  return EncoderDate(a, m, 1);
}

std::pair<TDateTime, TDateTime> MoisCourant() {
  const auto A = selection_periode_detail::Annee(IndexBaseCourante());
  const TDateTime d = PremierJourMoisCourant();
  TDateTime Debut;
  int a = 0, m = 0, j = 0;
  if (A.L > d) {
    Debut = std::max(d, A.P);
  } else {
    DecoderDate(A.L, a, m, j);
    Debut = EncoderDate(a, m, 1);
  }
  DecoderDate(Debut, a, m, j);
  return {Debut, std::min(A.L, EncoderDate(a, m, JoursDansMois(a, m)))};
}

std::pair<TDateTime, TDateTime> JourCourant() {
  const auto A = selection_periode_detail::Annee(IndexBaseCourante());
  const TDateTime t = std::clamp(selection_periode_detail::Aujourd(), A.P, std::max(A.P, A.L));
  return {t, t};
}

std::pair<TDateTime, TDateTime> AnneeScolaire() {
  const auto A = selection_periode_detail::Annee(IndexBaseCourante());
  return {A.P, A.L};
}

}  // namespace grd
