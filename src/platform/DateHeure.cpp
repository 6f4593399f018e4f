#include "platform/DateHeure.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/Exceptions.h"
#include "platform/ParametresRegionaux.h"

namespace grd {

namespace {

constexpr Int64 MsParJour = 86400000;
constexpr int PremierJour = -693593;  // 0001-01-01
constexpr int DernierJour = 2958465;  // 9999-12-31

namespace chr = std::chrono;

// Day 0 of TDateTime in the civil calendar.
constexpr chr::sys_days Origine = chr::sys_days(chr::year(1899) / chr::December / 30);

// A TDateTime as a signed day number and a time of day in milliseconds. The
// date is the integer part (toward zero) and the time the absolute fraction,
// rounded to the millisecond as Delphi does (banker's rounding); a time that
// rounds to 24:00 moves to the next calendar day.
bool VersJourEtMs(TDateTime Date, Int64& Jour, Int64& Ms) {
  if (!std::isfinite(Date) || std::fabs(Date) > 1e9) return false;
  double Entier = std::trunc(Date);
  Jour = static_cast<Int64>(Entier);
  Ms = static_cast<Int64>(std::nearbyint(std::fabs(Date - Entier) * MsParJour));
  if (Ms >= MsParJour) {
    Ms -= MsParJour;
    ++Jour;
  }
  return true;
}

}  // namespace

bool EstAnneeBissextile(int Annee) { return chr::year(Annee).is_leap(); }

int JoursDansMois(int Annee, int Mois) {
  if (Mois < 1 || Mois > 12) return 0;
  static constexpr int Jours[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return Mois == 2 && EstAnneeBissextile(Annee) ? 29 : Jours[Mois];
}

bool TryEncoderDate(int Annee, int Mois, int Jour, TDateTime& Date) {
  if (Annee < 1 || Annee > 9999 || Mois < 1 || Mois > 12 || Jour < 1 || Jour > JoursDansMois(Annee, Mois))
    return false;
  chr::year_month_day ymd{chr::year(Annee), chr::month(static_cast<unsigned>(Mois)),
                          chr::day(static_cast<unsigned>(Jour))};
  Date = static_cast<TDateTime>((chr::sys_days(ymd) - Origine).count());
  return true;
}

bool TryEncoderHeure(int Heure, int Minute, int Seconde, int Milliseconde, TDateTime& Heure_) {
  if (Heure < 0 || Heure > 23 || Minute < 0 || Minute > 59 || Seconde < 0 || Seconde > 59 ||
      Milliseconde < 0 || Milliseconde > 999)
    return false;
  Heure_ = static_cast<double>(((Heure * 60 + Minute) * 60 + Seconde) * 1000 + Milliseconde) / MsParJour;
  return true;
}

TDateTime EncoderDate(int Annee, int Mois, int Jour) {
  TDateTime d = 0;
  if (!TryEncoderDate(Annee, Mois, Jour, d)) throw EConvertError("Date incorrecte");
  return d;
}

TDateTime EncoderHeure(int Heure, int Minute, int Seconde, int Milliseconde) {
  TDateTime t = 0;
  if (!TryEncoderHeure(Heure, Minute, Seconde, Milliseconde, t)) throw EConvertError("Heure incorrecte");
  return t;
}

TDateTime EncoderDateHeure(int Annee, int Mois, int Jour, int Heure, int Minute, int Seconde,
                           int Milliseconde) {
  TDateTime d = EncoderDate(Annee, Mois, Jour);
  TDateTime t = EncoderHeure(Heure, Minute, Seconde, Milliseconde);
  return d < 0 ? d - t : d + t;
}

void DecoderDate(TDateTime Date, int& Annee, int& Mois, int& Jour) {
  Int64 j = 0, ms = 0;
  if (!VersJourEtMs(Date, j, ms) || j < PremierJour || j > DernierJour) {
    Annee = Mois = Jour = 0;
    return;
  }
  chr::year_month_day ymd{Origine + chr::days(j)};
  Annee = static_cast<int>(ymd.year());
  Mois = static_cast<int>(static_cast<unsigned>(ymd.month()));
  Jour = static_cast<int>(static_cast<unsigned>(ymd.day()));
}

void DecoderHeure(TDateTime Date, int& Heure, int& Minute, int& Seconde, int& Milliseconde) {
  Int64 j = 0, ms = 0;
  if (!VersJourEtMs(Date, j, ms)) ms = 0;
  Heure = static_cast<int>(ms / 3600000);
  Minute = static_cast<int>(ms / 60000 % 60);
  Seconde = static_cast<int>(ms / 1000 % 60);
  Milliseconde = static_cast<int>(ms % 1000);
}

int JourDeLaSemaine(TDateTime Date) {
  Int64 j = 0, ms = 0;
  if (!VersJourEtMs(Date, j, ms)) return 0;
  return static_cast<int>(chr::weekday(Origine + chr::days(j)).c_encoding()) + 1;
}

TDateTime PartieDate(TDateTime Date) { return std::trunc(Date); }

int JourDeDate(TDateTime Date) {
  // 0001-01-01 and 9999-12-31 in days since 1899-12-30.
  constexpr TDateTime Premier = -693593, Dernier = 2958465;
  if (std::isnan(Date)) return 0;
  return static_cast<int>(std::trunc(std::clamp(Date, Premier, Dernier)));
}

TDateTime PartieHeure(TDateTime Date) { return std::fabs(Date - std::trunc(Date)); }

// FormatDateTime.

namespace {

struct TFormateurDate {
  TDateTime Date = 0;
  int Annee = 0, Mois = 0, Jour = 0;
  int Heure = 0, Minute = 0, Seconde = 0, Milli = 0;
  std::string r;

  void Nombre(int Valeur, int Chiffres) {
    std::string s = std::to_string(Valeur);
    if (static_cast<int>(s.size()) < Chiffres) r.append(static_cast<std::size_t>(Chiffres) - s.size(), '0');
    r += s;
  }

  static bool Commence(std::string_view s, std::size_t i, std::string_view Mot) {
    if (s.size() - i < Mot.size()) return false;
    for (std::size_t k = 0; k < Mot.size(); ++k) {
      char c = s[i + k];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != Mot[k]) return false;
    }
    return true;
  }

  // The hour is on 12 when an am/pm marker comes before the next hour token.
  static bool DouzeHeures(std::string_view s, std::size_t i) {
    bool EntreGuillemets = false;
    for (; i < s.size(); ++i) {
      char c = s[i];
      if ((c == 'a' || c == 'A') && !EntreGuillemets)
        return Commence(s, i, "am/pm") || Commence(s, i, "a/p") || Commence(s, i, "ampm");
      if (c == 'h' || c == 'H') return false;
      if (c == '\'' || c == '"') EntreGuillemets = !EntreGuillemets;
    }
    return false;
  }

  void Appliquer(std::string_view s, int Niveau) {
    const TParametresRegionaux& P = ParametresFrancais();
    char Dernier = ' ';
    std::size_t i = 0;
    while (i < s.size()) {
      char Debut = s[i];
      char Jeton = Debut >= 'a' && Debut <= 'z' ? static_cast<char>(Debut - 'a' + 'A') : Debut;
      if (Jeton >= 'A' && Jeton <= 'Z') {
        if (Jeton == 'M' && Dernier == 'H') Jeton = 'N';
        Dernier = Jeton;
      }
      // The run of the same character (tokens repeat their letter).
      std::size_t Fin = i + 1;
      while (Fin < s.size() && s[Fin] == Debut) ++Fin;
      int n = static_cast<int>(Fin - i);
      switch (Jeton) {
        case 'Y':
          if (n <= 2)
            Nombre(Annee % 100, 2);
          else
            Nombre(Annee, 4);
          break;
        case 'M':
          if (n <= 2)
            Nombre(Mois, n);
          else if (Mois >= 1 && Mois <= 12)
            r += n == 3 ? P.NomsMoisCourts[Mois] : P.NomsMoisLongs[Mois];
          break;
        case 'D': {
          int j = JourDeLaSemaine(Date);
          if (n <= 2)
            Nombre(Jour, n);
          else if (n <= 4) {
            if (j >= 1 && j <= 7) r += n == 3 ? P.NomsJoursCourts[j] : P.NomsJoursLongs[j];
          } else if (Niveau < 2)
            Appliquer(n == 5 ? P.FormatDateCourt : P.FormatDateLong, Niveau + 1);
          break;
        }
        case 'H': {
          int h = Heure;
          if (DouzeHeures(s, Fin)) {
            h %= 12;
            if (h == 0) h = 12;
          }
          Nombre(h, n > 2 ? 2 : n);
          break;
        }
        case 'N':
          Nombre(Minute, n > 2 ? 2 : n);
          break;
        case 'S':
          Nombre(Seconde, n > 2 ? 2 : n);
          break;
        case 'Z':
          Nombre(Milli, n == 1 ? 1 : 3);
          break;
        case 'T':
          if (Niveau < 2) Appliquer(n == 1 ? P.FormatHeureCourt : P.FormatHeureLong, Niveau + 1);
          break;
        case 'C':
          if (Niveau < 2) {
            Appliquer(P.FormatDateCourt, Niveau + 1);
            if (Heure != 0 || Minute != 0 || Seconde != 0) {
              r += ' ';
              Appliquer(P.FormatHeureLong, Niveau + 1);
            }
          }
          break;
        case 'A':
          Fin = i + 1;
          if (Commence(s, i, "am/pm")) {
            r.append(s.substr(Heure >= 12 ? i + 3 : i, 2));
            Fin = i + 5;
          } else if (Commence(s, i, "a/p")) {
            r += s[Heure >= 12 ? i + 2 : i];
            Fin = i + 3;
          } else if (Commence(s, i, "ampm")) {
            Fin = i + 4;  // the French settings have no am/pm texts
          } else {
            r += Debut;
          }
          break;
        case '/':
          r.append(n, P.SeparateurDate);
          break;
        case ':':
          r.append(n, P.SeparateurHeure);
          break;
        case '\'':
        case '"': {
          std::size_t f = s.find(Debut, i + 1);
          if (f == std::string_view::npos) f = s.size();
          r.append(s.substr(i + 1, f - i - 1));
          Fin = f < s.size() ? f + 1 : f;
          break;
        }
        default:
          r.append(s.substr(i, Fin - i));
          break;
      }
      i = Fin;
    }
  }
};

}  // namespace

std::string FormaterDateHeure(std::string_view Motif, TDateTime Date) {
  TFormateurDate f;
  f.Date = Date;
  DecoderDate(Date, f.Annee, f.Mois, f.Jour);
  DecoderHeure(Date, f.Heure, f.Minute, f.Seconde, f.Milli);
  // An empty pattern is the "c" form, as in Delphi.
  f.Appliquer(Motif.empty() ? std::string_view("c") : Motif, 0);
  return std::move(f.r);
}

// Clocks.

namespace {

class THorlogeSysteme final : public IHorloge {
 public:
  TDateTime Maintenant() override {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    int Seconde = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // leap second
    return EncoderDateHeure(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, Seconde,
                            static_cast<int>(ts.tv_nsec / 1000000));
  }
  UInt64 NombreTicks() override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<UInt64>(ts.tv_sec) * 1000 + static_cast<UInt64>(ts.tv_nsec / 1000000);
  }
};

IHorloge* HorlogeSysteme() {
  static auto* h = new THorlogeSysteme();  // immortal
  return h;
}

std::atomic<IHorloge*> HorlogeCourante{nullptr};

}  // namespace

void DefinirHorloge(IHorloge* h) { HorlogeCourante.store(h, std::memory_order_release); }

IHorloge& Horloge() {
  IHorloge* h = HorlogeCourante.load(std::memory_order_acquire);
  return h ? *h : *HorlogeSysteme();
}

TDateTime Maintenant() { return Horloge().Maintenant(); }
TDateTime Aujourdhui() { return PartieDate(Maintenant()); }
UInt64 NombreTicks() { return Horloge().NombreTicks(); }

}  // namespace grd

namespace grd {

std::string DateHeureEnTexte(TDateTime Date) {
  std::string T = FormaterDateHeure("dd/mm/yyyy", Date);
  if (PartieHeure(Date) != 0) T += " " + FormaterDateHeure("hh:nn:ss", Date);
  return T;
}

}  // namespace grd
