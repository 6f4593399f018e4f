#include "values/Durees.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "framework/Comparable.h"
#include "framework/Resultat.h"
#include "framework/Traces.h"
#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "platform/DateHeure.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/ParametresRegionaux.h"
#include "values/HooksTraduction.h"
#include "values/MethodesMathematique.h"
#include "values/OptionsWrapper.h"
#include "values/PortsApplication.h"
#include "values/PortsDialogue.h"
#include "values/PortsGrille.h"

namespace grd {

GRD_DEFINIR_CLASSE(TFormateurDureeEnHeuresEtMinutes)

namespace {

std::string DeuxChiffres(Int64 N) {
  char Tampon[24];
  std::snprintf(Tampon, sizeof Tampon, "%02lld", static_cast<long long>(N));
  return Tampon;
}

bool EgalSansCasse(std::string_view A, std::string_view B) { return MinusculesFrancais(A) == MinusculesFrancais(B); }

[[noreturn]] void ErreurEntier(std::string_view Texte) {
  throw EConvertError(Format("'%s' n'est pas une valeur entière correcte", {Texte}));
}

// StrToInt: raises the run-time conversion error.
Integer LireEntier(std::string_view Texte) {
  Integer v = 0;
  if (!TryStrToInt(Texte, v)) ErreurEntier(Texte);
  return v;
}

// The sign of hour texts: what follows the first "-" is read and negated.
std::string_view SansSigne(std::string_view Texte, bool& Negatif) {
  const std::size_t p = Texte.find('-');
  Negatif = p != std::string_view::npos;
  return Negatif ? Texte.substr(p + 1) : Texte;
}

Integer Signer(Int64 Valeur, bool Negatif) {
  const Int64 v = Negatif ? -Valeur : Valeur;
  if (v < std::numeric_limits<Integer>::min() || v > std::numeric_limits<Integer>::max())
    throw EConvertError(Format("'%d' n'est pas une valeur entière correcte", {v}));
  return static_cast<Integer>(v);
}

// A value of a duration text larger than this is refused: hours x 60 then
// stay far within the range of integers.
constexpr Int64 NombreMaximalDuree = 35791394;

}  // namespace

// ---- TFormateurDureeEnHeuresEtMinutes

TFormateurDureeEnHeuresEtMinutes::TFormateurDureeEnHeuresEtMinutes(std::string SeparateurHeures_,
                                                                   std::string UniteMinutes_,
                                                                   std::string SeparateurMilliers_)
    : SeparateurHeures(std::move(SeparateurHeures_)),
      UniteMinutes(std::move(UniteMinutes_)),
      SeparateurMilliers(std::move(SeparateurMilliers_)) {
  LettresUnites = VersUtf16(MajusculesFrancais(SeparateurHeures) + MinusculesFrancais(SeparateurHeures) +
                            MajusculesFrancais(UniteMinutes) + MinusculesFrancais(UniteMinutes));
  LettresMilliers = VersUtf16(MajusculesFrancais(SeparateurMilliers) + MinusculesFrancais(SeparateurMilliers));
}

void TFormateurDureeEnHeuresEtMinutes::VersTexte(double Duree, std::string& Texte) {
  if (!std::isfinite(Duree)) {
    Texte.clear();
    return;
  }
  const Int64 M = std::llabs(static_cast<Int64>(TMethodesMathematique::Arrondir(1, Duree * 1440)));
  const std::string Chiffres = std::to_string(M / 60);
  std::string R;
  for (std::size_t i = 0; i < Chiffres.size(); ++i) {
    if (i > 0 && (Chiffres.size() - i) % 3 == 0) R += SeparateurMilliers;
    R += Chiffres[i];
  }
  R += SeparateurHeures;
  R += DeuxChiffres(M % 60);
  R += UniteMinutes;
  if (ComparerReels(Duree, 0.0) < 0) R = FormaterChaineRessource(Durees_RS_DureeNegative, {R});
  Texte = std::move(R);
}

TErreurChaineEnDuree* TFormateurDureeEnHeuresEtMinutes::DepuisTexte(std::string_view Texte, double& Duree) {
  const std::u16string T = VersUtf16(Texte);
  const std::size_t n = T.size();
  std::size_t i = 0;
  auto Dans = [](std::u16string_view Lettres, char16_t c) { return Lettres.find(c) != std::u16string_view::npos; };
  auto Sauter = [&](std::u16string_view Lettres) {
    while (i < n && Dans(Lettres, T[i])) ++i;
  };
  auto Avant = [&](std::size_t Position) { return DepuisUtf16(std::u16string_view(T).substr(0, Position)); };
  auto Caractere = [&](std::size_t Position) { return DepuisUtf16(std::u16string_view(T).substr(Position, 1)); };

  Sauter(u" (");
  const std::size_t DebutSigne = i;
  Sauter(u"+-");
  const std::u16string Signe = T.substr(DebutSigne, i - DebutSigne);
  Sauter(u" (");

  Int64 Heures = 0, Minutes = 0;
  bool VuHeures = false, VuMinutes = false, Vu = false;
  std::string Detail;
  bool Erreur = false;
  while (i < n && !Erreur) {
    // A number: digits and thousands separators.
    Int64 Valeur = 0;
    std::size_t PositionMilliers = std::u16string::npos;
    for (; i < n && ((T[i] >= u'0' && T[i] <= u'9') || Dans(LettresMilliers, T[i])); ++i) {
      if (T[i] >= u'0' && T[i] <= u'9') {
        // Beyond any real duration: refused rather than overflowing.
        Valeur = Valeur * 10 + (T[i] - u'0');
        if (Valeur > NombreMaximalDuree) Erreur = true;
      } else if (PositionMilliers == std::u16string::npos) {
        PositionMilliers = i;
      }
    }
    if (Erreur) break;
    Sauter(u" ");
    const std::size_t DebutUnite = i;
    Sauter(LettresUnites);
    const std::string Unite = DepuisUtf16(std::u16string_view(T).substr(DebutUnite, i - DebutUnite));
    std::size_t Parenthese = std::u16string::npos;
    for (; i < n && (T[i] == u' ' || T[i] == u')'); ++i)
      if (T[i] == u')' && Parenthese == std::u16string::npos) Parenthese = i;
    if (Parenthese != std::u16string::npos && i < n) {
      Detail = FormaterChaineRessource(Durees_RS_CaractereInattendu, {Caractere(Parenthese), Avant(Parenthese)});
      Erreur = true;
    } else if (EgalSansCasse(Unite, SeparateurHeures)) {
      if (VuHeures || VuMinutes)
        Erreur = true;
      else
        Heures = Valeur, VuHeures = true;
    } else if (PositionMilliers != std::u16string::npos) {
      Detail = FormaterChaineRessource(Durees_RS_CaractereInattendu,
                                       {Caractere(PositionMilliers), Avant(PositionMilliers)});
      Erreur = true;
    } else if (Unite.empty() || EgalSansCasse(Unite, UniteMinutes)) {
      if (VuMinutes) {
        Erreur = true;
      } else if (Valeur >= 60) {
        Detail = FormaterChaineRessource(Durees_RS_NombreMinutesIncorrect, {Valeur});
        Erreur = true;
      } else {
        Minutes = Valeur, VuMinutes = true;
      }
    } else if (!UniteMinutes.empty()) {
      Detail = FormaterChaineRessource(Durees_RS_UniteInconnue, {Unite, SeparateurHeures, UniteMinutes});
      Erreur = true;
    } else {
      Detail = FormaterChaineRessource(Durees_RS_SeparateurHoraireInconnu, {Unite, SeparateurHeures});
      Erreur = true;
    }
    Vu = true;
  }
  if (Erreur || !Vu) {
    Duree = std::numeric_limits<double>::quiet_NaN();
    return TErreurChaineEnDuree::Create(Texte, Detail);
  }
  Int64 Total = Heures * 60 + Minutes;
  if (Signe == u"-") Total = -Total;
  Duree = static_cast<double>(Total) / 1440;
  return nullptr;
}

// ---- TCustomTime

std::string TCustomTime::AutreSeparateurHeure() { return SeparateurHeure == "h" ? "." : "h"; }

std::string TCustomTime::CentiemesEnTexte(Integer Centiemes, bool Decimal, std::string_view Separateur,
                                          bool AvecSeparateur) {
  std::string_view Sep;
  if (AvecSeparateur) Sep = Decimal ? SeparateurDecimal : (Separateur.empty() ? SeparateurHeure : Separateur);
  const Int64 a = std::llabs(static_cast<Int64>(Centiemes));
  std::string R = std::to_string(a / 100);
  R += Sep;
  R += DeuxChiffres(Decimal ? a % 100 : (a % 100 * 60 + 50) / 100);
  return Centiemes < 0 ? "-" + R : R;
}

std::string TCustomTime::CentiemesEnTexteDecimal(Integer Centiemes, bool Abrege) {
  const Int64 a = std::llabs(static_cast<Int64>(Centiemes));
  std::string R = std::to_string(a / 100);
  const Int64 c = a % 100;
  if (!Abrege || c != 0) {
    R += SeparateurDecimal;
    std::string Chiffres = DeuxChiffres(c);
    if (Abrege && Chiffres[1] == '0') Chiffres.pop_back();
    R += Chiffres;
  }
  return Centiemes < 0 ? "-" + R : R;
}

Integer TCustomTime::TexteEnMinutes(std::string_view Texte) {
  bool Negatif = false;
  const std::string_view T = SansSigne(Texte, Negatif);
  const std::string Sep = T.find(SeparateurHeure) != std::string_view::npos ? SeparateurHeure : AutreSeparateurHeure();
  const std::size_t p = T.find(Sep);
  if (p == std::string_view::npos || p == 0)
    return Signer(LireEntier(p == std::string_view::npos ? T : T.substr(Sep.size())), Negatif);
  Int64 Heures = LireEntier(T.substr(0, p));
  Int64 Minutes = LireEntier(T.substr(p + Sep.size()));
  if (Minutes >= 60) {
    Heures += 1;
    Minutes -= 60;
  }
  return Signer(Heures * 60 + Minutes, Negatif);
}

Integer TCustomTime::TexteEnCentiemes(std::string_view Texte) {
  bool Negatif = false;
  const std::string_view T = SansSigne(Texte, Negatif);
  const std::size_t p = SeparateurDecimal.empty() ? std::string_view::npos : T.find(SeparateurDecimal);
  if (p == std::string_view::npos || p == 0)
    return Signer(LireEntier(p == std::string_view::npos ? T : T.substr(SeparateurDecimal.size())), Negatif);
  const Int64 Entiers = LireEntier(T.substr(0, p));
  const Int64 Centiemes = LireEntier(T.substr(p + SeparateurDecimal.size()));
  return Signer(Entiers * 100 + Centiemes, Negatif);
}

std::string TCustomTime::MinutesEnTexte(Integer Minutes) {
  const Int64 a = std::llabs(static_cast<Int64>(Minutes));
  std::string R = std::to_string(a / 60) + SeparateurHeure + DeuxChiffres(a % 60);
  return Minutes < 0 ? "-" + R : R;
}

Integer TCustomTime::CentiemesEnMinutes(Integer Centiemes) {
  const Int64 a = std::llabs(static_cast<Int64>(Centiemes));
  const Int64 m = a / 100 * 60 + (a % 100 * 60 + 50) / 100;
  return static_cast<Integer>(Centiemes < 0 ? -m : m);
}

Integer TCustomTime::MinutesEnCentiemes(Integer Minutes) {
  const Int64 a = std::llabs(static_cast<Int64>(Minutes));
  const Int64 c = a / 60 * 100 + (a % 60 * 100 + 30) / 60;
  // Minutes beyond 21 474 836 (40 years) have no hundredths in range.
  const Int64 r = Minutes < 0 ? -c : c;
  return static_cast<Integer>(std::clamp<Int64>(r, -2147483647, 2147483647));
}

TDateTime TCustomTime::HeureEnTemps(Integer Heure, Integer Minute) {
  if (Heure > 23) return 1.0;
  return EncoderHeure(Heure, Minute, 0, 0);
}

Integer TCustomTime::TempsEnMinutes(TDateTime Temps) {
  int h = 0, m = 0, s = 0, z = 0;
  DecoderHeure(Temps, h, m, s, z);
  return h * 60 + m;
}

TDateTime TCustomTime::MinutesEnTemps(Integer Minutes) { return HeureEnTemps(Minutes / 60, Minutes % 60); }

bool TCustomTime::VerifierSaisieHeure(std::string& Texte, char16_t Separateur) {
  std::u16string T = VersUtf16(Texte);
  if (T.size() != 5) return false;
  auto Minuscule = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  auto Chiffre = [](char16_t c) { return c >= u'0' && c <= u'9'; };
  if (Minuscule(T[2]) != Minuscule(Separateur)) return false;
  if (T[0] == u' ' && T[1] == u' ' && T[3] == u' ' && T[4] == u' ') return false;
  if (Chiffre(T[0]) && T[1] == u' ') {
    T[1] = T[0];
    T[0] = u' ';
  } else if (!(T[0] >= u'0' && T[0] <= u'2') && T[0] != u' ' && (T[1] != u'0' || !Chiffre(T[0]))) {
    // The hour's first character may only be a digit or a blank.
    return false;
  }
  if (T[1] == u' ')
    T[1] = u'0';
  else if (!Chiffre(T[1]) || (T[0] == u'2' && T[1] > u'3'))
    return false;
  if (T[3] == u' ')
    T[3] = u'0';
  else if (!(T[3] >= u'0' && T[3] <= u'5'))
    return false;
  bool Correct = true;
  if (T[4] == u' ')
    T[4] = u'0';
  else
    Correct = Chiffre(T[4]);
  Texte = DepuisUtf16(T);
  return Correct;
}

bool TCustomTime::VerifierSaisieHeure(std::string& Texte) {
  const std::u16string Sep = VersUtf16(SeparateurHeure);
  return VerifierSaisieHeure(Texte, Sep.empty() ? u'h' : Sep[0]);
}

bool TCustomTime::SaisieHeureVide(std::string& Texte) {
  const std::u16string T = VersUtf16(Texte);
  auto Blanc = [&](std::size_t Position) { return Position >= T.size() || T[Position] == u' '; };
  if (!(Blanc(0) && Blanc(1) && Blanc(3) && Blanc(4))) return false;
  Texte.clear();
  return true;
}

// ---- TOutilDuree

std::string TOutilDuree::DureeEnTexte(double Duree) {
  TFormateurDureeEnHeuresEtMinutes Formateur(TCustomTime::SeparateurHeure, {},
                                             ParametresFrancais().SeparateurMilliers);
  std::string Texte;
  Formateur.VersTexte(Duree, Texte);
  return Texte;
}

std::string TOutilDuree::DureeMinutesEnTexte(Integer Minutes) { return DureeEnTexte(DiviserEnReel(1440, Minutes)); }

std::string TOutilDuree::DureePlacesEnTexte(Integer Places) {
  return DureeEnTexte(static_cast<double>(Places) * MinutesParPasBase(IndexBaseCourante()) / 1440);
}

Integer TOutilDuree::ConvertirPlacesEnDuree(Integer Places) {
  const Integer Base = IndexBaseCourante();
  // A grid not yet set (no places per hour) counts as one place per hour.
  const Integer Pas = PasParHeureBase(Base);
  const Int64 Minutes = static_cast<Int64>(Places) * (DureeHeureBase(Base) / (Pas > 0 ? Pas : 1));
  return static_cast<Integer>(std::clamp<Int64>(Minutes, -2147483647, 2147483647));
}

std::string TOutilDuree::TempsEnTexteCourt(TDateTime Temps) {
  int h = 0, m = 0, s = 0, z = 0;
  DecoderHeure(Temps, h, m, s, z);
  if (h != 0) return std::to_string(h) + "h" + DeuxChiffres(m);
  return std::to_string(m) + "min";
}

void TOutilDuree::DecouperHeure(std::string_view Texte, Integer& Heure, Integer& Minute) {
  const std::size_t p = Texte.find('h');
  const std::string H = Trim(Texte.substr(0, p));
  const std::string M = p == std::string_view::npos ? std::string() : Trim(Texte.substr(p + 1));
  Integer h = 0, m = 0;
  if (!TryStrToInt(H, h) || (!M.empty() && !TryStrToInt(M, m))) {
    Heure = 0;
    Minute = 0;
    return;
  }
  Heure = h;
  Minute = m;
}

TDateTime TOutilDuree::HeureDepuisChaineCourte5(const TypeChaineCourte5& Valeur) {
  const std::string Texte = Valeur.GetValeur();
  if (Texte.empty()) return 0;
  Integer Heure = 0, Minute = 0;
  DecouperHeure(Texte, Heure, Minute);
  return TCustomTime::HeureEnTemps(Heure, Minute);
}

void TOutilDuree::NormaliserHeure(std::string& Texte) {
  std::u16string T = VersUtf16(Texte);
  if (T.size() == 4) T.insert(T.begin(), u'0');
  if (T.size() == 5 && T[2] != u'h') T[2] = u'h';
  Texte = DepuisUtf16(T);
}

// ---- The hour grid

namespace {

constexpr const char* MessageIncoherenceGrille =
    "Message debug : Il existe une incohérence temporelle sur la grille horaire, néanmoins les horaires "
    "concernées n'ont pas été modifiées car elles sont affichées à l'écran et/ou à l'impression";

// Hours of the grid are compared to the millisecond: hours computed by
// additions (a start plus a place length) would otherwise differ from the
// same hour typed in by the last bit.
Int64 EnMs(TDateTime Temps) { return std::isfinite(Temps) ? std::llround(Temps * 86400000.0) : 0; }

// The hour grid of the current base, read and written through the engine.
struct TGrille {
  Integer Base = 0;
  // 0 when the base has no grid yet: every place is then outside it.
  Integer Places = 0;
  IParametresLibelleHeure& P;

  TGrille() : Base(IndexBaseCourante()), P(ParametresLibelleHeure()) {
    Places = std::max<Integer>(0, PlacesParJourBase(Base));
  }
  // Entry Place of either grid exists.
  bool Dans(Integer Place) const { return Places > 0 && Place >= 0 && Place <= Places; }
  Integer PasParHeure() const {
    const Integer Pas = PasParHeureBase(Base);
    return Pas > 0 ? Pas : 1;
  }

  TDateTime Debut(Integer Place) { return P.Heure(Base, GrilleDebutsPlaces, Place); }
  TDateTime Fin(Integer Place) { return P.Heure(Base, GrilleFinsPlaces, Place); }
  TypeChaineCourte5 Libelle(Integer Grille, Integer Place) {
    TypeChaineCourte5 L;
    P.LibelleHeure(Base, Grille, Place, L);
    return L;
  }
  TypeChaineCourte5 LibelleDebut(Integer Place) { return Libelle(GrilleDebutsPlaces, Place); }
  // The end of the day: the end of the last place.
  TypeChaineCourte5 LibelleFinJournee() { return Libelle(GrilleFinsPlaces, Places - 1); }
  // The hour with the label that goes with it.
  void Definir(Integer Grille, Integer Place, TDateTime Temps) {
    P.DefinirHeure(Base, Grille, Place, Temps);
    P.DefinirLibelleHeure(Base, Grille, Place, TOutilDuree::LibelleDeTemps(Temps));
  }
  bool Affichee(Integer Place) {
    return P.IndicateurVE(Base, GrilleDebutsPlaces, Place) || P.IndicateurVI(Base, GrilleDebutsPlaces, Place);
  }
};

}  // namespace

TypeChaineCourte5 TOutilDuree::LibelleDeTemps(TDateTime Temps) {
  return TypeChaineCourte5(FormaterDateHeure("hh", Temps) + "h" + FormaterDateHeure("nn", Temps));
}

Integer TOutilDuree::PlaceDeHeure(const TypeChaineCourte5& Heure) {
  std::string Texte = Heure.GetValeur();
  if (Texte.empty()) return -1;
  // 08h30 also finds a label written 8h30.
  if (Texte[0] == '0') Texte.erase(0, 1);
  TGrille G;
  if (G.Places <= 0) return -1;
  auto Correspond = [&](const TypeChaineCourte5& Libelle) {
    return Libelle == Heure || (!Texte.empty() && Libelle.GetValeur() == Texte);
  };
  for (Integer I = 0; I <= G.Places; ++I) {
    if (I == G.Places && Correspond(G.LibelleFinJournee())) return I;
    if (Correspond(G.LibelleDebut(I))) return I;
  }
  return -1;
}

Integer TOutilDuree::PlaceDeTemps(TDateTime Temps) {
  TGrille G;
  if (G.Places <= 0) return -1;
  int h = 0, m = 0, s = 0, z = 0;
  DecoderHeure(Temps, h, m, s, z);
  const Int64 A = ((static_cast<Int64>(h) * 60 + m) * 60 + s) * 1000;
  if (EnMs(G.Debut(0)) > A) return 0;
  if (A >= EnMs(G.Fin(G.Places - 1))) return G.Places - 1;
  for (Integer I = 0; I < G.Places; ++I)
    if (A >= EnMs(G.Debut(I)) && (A < EnMs(G.Debut(I + 1)) || A < EnMs(G.Fin(I)))) return I;
  return -1;
}

TypeChaineCourte5 TOutilDuree::LibelleHeurePlace(Integer Place) {
  TGrille G;
  if (!G.Dans(Place)) return {};
  return Place == G.Places ? G.LibelleFinJournee() : G.LibelleDebut(Place);
}

TypeChaineCourte5 TOutilDuree::LibelleHeureFinPlace(Integer Place) {
  TGrille G;
  if (!G.Dans(Place)) return {};
  return Place >= G.Places - 1 ? G.LibelleFinJournee() : G.LibelleDebut(Place + 1);
}

TypeChaineCourte5 TOutilDuree::LibelleHeurePlaceModulo(Integer Place) {
  TGrille G;
  if (G.Places <= 0) return {};
  const Integer Reste = Place % G.Places;
  return G.Dans(Reste) ? G.LibelleDebut(Reste) : TypeChaineCourte5();
}

TypeChaineCourte5 TOutilDuree::LibelleHeurePlaceAbsolue(Integer Place) {
  TGrille G;
  if (G.Places <= 0) return {};
  const Integer Reste = Place % G.Places;
  if (Reste == 0) return G.LibelleFinJournee();
  return G.Dans(Reste) ? G.LibelleDebut(Reste) : TypeChaineCourte5();
}

TDateTime TOutilDuree::TempsPlace(Integer Place) {
  TGrille G;
  if (!G.Dans(Place)) return 0;
  return Place == G.Places ? G.Fin(G.Places - 1) : G.Debut(Place);
}

bool TOutilDuree::DefinirDebutPlace(Integer Place, TDateTime Temps) {
  TGrille G;
  if (!G.Dans(Place)) return false;
  G.Definir(GrilleDebutsPlaces, Place, Temps);
  if (Place > 0) G.Definir(GrilleFinsPlaces, Place - 1, Temps);
  return true;
}

void TOutilDuree::CorrigerGrilleHoraire() {
  TGrille G;
  if (G.Places <= 0) return;
  const Integer Pas = G.PasParHeure();
  const double Longueur = static_cast<double>(DureeHeureBase(G.Base) / Pas) / 1440;
  bool Incoherence = false;
  for (Integer I = 0; I <= G.Places; ++I) {
    if (I == G.Places) {
      // The end of the day is the end of the last place, in both grids.
      const TDateTime Fin = G.Fin(I - 1);
      G.Definir(GrilleDebutsPlaces, I, Fin);
      G.Definir(GrilleFinsPlaces, I, Fin);
      break;
    }
    // Hours not set: one place length after the previous start; the first
    // place one hour before the start of the second hour, when that is set
    // and the day has that many places.
    if (EnMs(G.Debut(I)) == 0) {
      if (I > 0) {
        G.Definir(GrilleDebutsPlaces, I, G.Debut(I - 1) + Longueur);
      } else if (Pas <= G.Places && EnMs(G.Debut(Pas)) != 0) {
        const TDateTime Debut = G.Debut(Pas) - Pas * Longueur;
        if (EnMs(Debut) >= 0) G.Definir(GrilleDebutsPlaces, 0, Debut);
      }
    }
    // The previous place's end, before its start or past this start, is cut
    // at this start. It is checked only now that this start is set: checked
    // earlier, an unset start would have cut it to 0. The last place ends
    // the day and is left alone.
    if (I > 0) {
      const Int64 Fin = EnMs(G.Fin(I - 1));
      if (EnMs(G.Debut(I - 1)) > Fin || Fin > EnMs(G.Debut(I))) G.Definir(GrilleFinsPlaces, I - 1, G.Debut(I));
    }
    if (EnMs(G.Fin(I)) == 0) G.Definir(GrilleFinsPlaces, I, G.Debut(I) + Longueur);
    // Starts that do not increase are spread evenly up to the next later
    // start, unless one of them is shown or printed: the user sees it, so
    // it is not moved behind his back.
    const Int64 Debut = EnMs(G.Debut(I));
    if (EnMs(G.Debut(I + 1)) <= Debut) {
      Integer J = 1;
      bool Trouve = false;
      for (; I + J <= G.Places; ++J) {
        if (EnMs(G.Debut(I + J)) > Debut) {
          Trouve = true;
          break;
        }
        if (G.Affichee(I + J)) {
          Incoherence = true;
          break;
        }
      }
      if (Trouve) {
        const TDateTime D0 = G.Debut(I);
        const TDateTime Ecart = (G.Debut(I + J) - D0) / J;
        for (Integer K = 1; K < J; ++K) G.Definir(GrilleDebutsPlaces, I + K, D0 + Ecart * K);
      }
    }
  }
  if (Incoherence && OptionsLibrairies.Debug)
    DialogueMessage(TGenreDialogue::Information, MessageIncoherenceGrille, {}, TBoutonsDialogue::Ok);
}

void TOutilDuree::MarquerHeuresPleines() {
  TGrille G;
  if (G.Places <= 0) return;
  const Integer Pas = G.PasParHeure();
  const Integer PDJ = ParametrePDJBase(G.Base);
  const bool DepuisPDJ = HeuresPleinesDepuisPDJBase(G.Base);
  for (Integer I = 0; I <= G.Places; ++I) {
    const Integer D = DepuisPDJ && I >= PDJ ? I - PDJ : I;
    const bool Pleine = D % Pas == 0;
    G.P.DefinirIndicateurVE(G.Base, GrilleDebutsPlaces, I, Pleine);
    G.P.DefinirIndicateurVI(G.Base, GrilleDebutsPlaces, I, Pleine);
  }
}

void InitialiserModuleTimes() {
  TracerModule("Initialisation du module Times.");
  TCustomTime::SeparateurDecimal = std::string(1, ParametresFrancais().SeparateurDecimal);
}

}  // namespace grd
