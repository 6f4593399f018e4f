#include "engine/parametres/ParametresLibelleHeure.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/parametres/ParametresTmx.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TParametresLibelleHeure)

namespace {
namespace parametres_libh_detail {

constexpr TDateTime HuitHeures = 1.0 / 3.0;
constexpr Integer TailleEntreeAncienne = 24;

std::string Cle(const char* Prefixe, Integer Grille, Integer Place) {
  return Format("%s%dS%d", {Prefixe, Grille, Place});
}

}  // namespace parametres_libh_detail
}  // namespace

// ---- Entries

void TypeLibelleHeure::EcrireOctets(Byte* D) const {
  std::memset(D, 0, TailleStockee);
  Libelle.EcrireOctets(D);
  std::memcpy(D + 16, &Heure, sizeof Heure);
  D[24] = VE ? 1 : 0;
  D[25] = VI ? 1 : 0;
}

TypeLibelleHeure TypeLibelleHeure::LireOctets(const Byte* S) {
  TypeLibelleHeure E;
  E.Libelle = TypeChaineCourte5::LireOctets(S);
  std::memcpy(&E.Heure, S + 16, sizeof E.Heure);
  E.VE = S[24] != 0;
  E.VI = S[25] != 0;
  return E;
}

std::string TexteHeure(TDateTime Heure) {
  // The time of day to the millisecond, as the clock shows it.
  double Fraction = Heure - std::floor(Heure);
  auto Millisecondes = static_cast<long long>(std::llround(Fraction * 86400000.0));
  if (Millisecondes >= 86400000LL) Millisecondes = 0;
  const long long Minutes = Millisecondes / 60000;
  char Texte[16];
  std::snprintf(Texte, sizeof Texte, "%02lldh%02lld", Minutes / 60, Minutes % 60);
  return Texte;
}

// ---- Section

TParametresLibelleHeure::TParametresLibelleHeure(TNetBase* Base)
    : TParametresBase(std::string(CodeLibelleHeure), Base) {}

Integer TParametresLibelleHeure::PlacesParJour() const {
  auto* Tmx = dynamic_cast<TParametresTmx*>(SectionSoeur(CodeTmx));
  if (!Tmx) return 0;
  // Entries 0 to PPJ are used; the grids hold 145 of them.
  const Cardinal PPJ = Tmx->Grille().PPJ;
  return PPJ > NombrePlacesLibellesHeure - 1 ? NombrePlacesLibellesHeure - 1 : static_cast<Integer>(PPJ);
}

void TParametresLibelleHeure::Verifier(Integer Position, Integer Place) const {
  if (Position < 0 || Position > 1 || Place < 0 || Place >= NombrePlacesLibellesHeure)
    throw ERangeError(Format("Libellé d'heure hors de la grille (position %d, place %d)", {Position, Place}));
}

void TParametresLibelleHeure::ValeursParDefaut() { InitialiserHeures(parametres_libh_detail::HuitHeures); }

namespace {
namespace parametres_libh_detail {

// The grids InitialiserHeures gives, for places 0 to PPJ.
void CalculerHeures(TGrillesLibellesHeure& Grilles, TDateTime Debut, Cardinal PPH, Cardinal Duree, Integer PPJ) {
  // No place per hour: every place starts at Debut rather than dividing by 0.
  const Cardinal M = PPH ? Duree / PPH : 0;
  for (Integer N = 0; N <= PPJ; ++N) {
    TypeLibelleHeure& D = Grilles[0][N];
    TypeLibelleHeure& F = Grilles[1][N];
    D.Heure = Debut + static_cast<double>(static_cast<Cardinal>(N) * M) / 1440.0;
    F.Heure = Debut + static_cast<double>(static_cast<Cardinal>(N + 1) * M) / 1440.0;
    D.Libelle = TypeChaineCourte5(TexteHeure(D.Heure));
    F.Libelle = TypeChaineCourte5(TexteHeure(F.Heure));
    D.VE = D.VI = PPH ? (static_cast<Cardinal>(N) % PPH == 0) : false;
    F.VE = F.VI = PPH ? (static_cast<Cardinal>(N + 1) % PPH == 0) : false;
  }
}

void ParametresGrille(const TParametresLibelleHeure& S, Cardinal& PPH, Cardinal& Duree) {
  auto* Tmx = dynamic_cast<TParametresTmx*>(S.SectionSoeur(CodeTmx));
  PPH = Tmx ? Tmx->Grille().PPH : 0;
  Duree = Tmx ? Tmx->DureeSequenceEnMinutes() : 0;
}

}  // namespace parametres_libh_detail
}  // namespace

void TParametresLibelleHeure::InitialiserHeures(TDateTime Debut) {
  Cardinal PPH = 0, Duree = 0;
  parametres_libh_detail::ParametresGrille(*this, PPH, Duree);
  parametres_libh_detail::CalculerHeures(FGrilles, Debut, PPH, Duree, PlacesParJour());
}

void TParametresLibelleHeure::Ecrire(IFormatter& Formatter) {
  EcrireNom(Formatter);
  const Integer PPJ = PlacesParJour();
  Byte Octets[TypeLibelleHeure::TailleStockee];
  for (const auto& Grille : FGrilles)
    for (Integer N = 0; N <= PPJ; ++N) {
      Grille[N].EcrireOctets(Octets);
      EcrireOctetsParametres(Formatter, Octets, sizeof Octets);
    }
}

void TParametresLibelleHeure::Lire(IFormatter& Formatter) {
  const bool Ancien = VersionBaseInferieure({11, 0, 0, 0});
  if (!Ancien) LireNom(Formatter);
  const Integer PPJ = PlacesParJour();
  for (auto& Grille : FGrilles)
    for (Integer N = 0; N <= PPJ; ++N) {
      if (!Ancien) {
        Byte Octets[TypeLibelleHeure::TailleStockee];
        LireOctetsParametres(Formatter, Octets, sizeof Octets);
        Grille[N] = TypeLibelleHeure::LireOctets(Octets);
        continue;
      }
      Byte Octets[parametres_libh_detail::TailleEntreeAncienne];
      LireOctetsParametres(Formatter, Octets, sizeof Octets);
      TypeLibelleHeure E;
      if (Octets[0] <= 5) {
        E.Libelle = TypeChaineCourte5::DepuisShortString(
            std::string_view(reinterpret_cast<const char*>(Octets + 1), Octets[0]));
        std::memcpy(&E.Heure, Octets + 8, sizeof E.Heure);
        E.VE = Octets[16] != 0;
        E.VI = Octets[17] != 0;
      }
      Grille[N] = E;
    }
}

// ---- Getters

void TParametresLibelleHeure::LibelleHeure(Integer Position, Integer Place, TypeChaineCourte5& Libelle) const {
  Verifier(Position, Place);
  Libelle = FGrilles[Position][Place].Libelle;
}

TDateTime TParametresLibelleHeure::Heure(Integer Position, Integer Place) const {
  Verifier(Position, Place);
  return FGrilles[Position][Place].Heure;
}

bool TParametresLibelleHeure::IndicateurVE(Integer Position, Integer Place) const {
  Verifier(Position, Place);
  return FGrilles[Position][Place].VE;
}

bool TParametresLibelleHeure::IndicateurVI(Integer Position, Integer Place) const {
  Verifier(Position, Place);
  return FGrilles[Position][Place].VI;
}

// ---- Setters

namespace {
namespace parametres_libh_detail {

std::vector<TCustomParametre*> Designation(Integer Position, Integer Place) {
  return {TParametresBase::ParametreCardinal(static_cast<Cardinal>(Position), "POS"),
          TParametresBase::ParametreCardinal(static_cast<Cardinal>(Place), "PLA")};
}

}  // namespace parametres_libh_detail
}  // namespace

void TParametresLibelleHeure::ModifierLibelleHeure(Integer Position, Integer Place, const std::string& Texte) {
  Verifier(Position, Place);
  const TypeChaineCourte5 Nouveau(Texte);
  if (FGrilles[Position][Place].Libelle == Nouveau) return;
  MemoriserPourAnnulation();
  FGrilles[Position][Place].Libelle = Nouveau;
  TerminerModification(0, [&] {
    auto P = parametres_libh_detail::Designation(Position, Place);
    P.push_back(ParametreString(Nouveau.GetValeur(), "CH"));
    return P;
  });
}

void TParametresLibelleHeure::ModifierHeure(Integer Position, Integer Place, TDateTime Valeur) {
  Verifier(Position, Place);
  if (FGrilles[Position][Place].Heure == Valeur) return;
  MemoriserPourAnnulation();
  FGrilles[Position][Place].Heure = Valeur;
  TerminerModification(1, [&] {
    auto P = parametres_libh_detail::Designation(Position, Place);
    P.push_back(ParametreDateTime(Valeur, "H"));
    return P;
  });
}

void TParametresLibelleHeure::ModifierIndicateurVE(Integer Position, Integer Place, bool Valeur) {
  Verifier(Position, Place);
  if (FGrilles[Position][Place].VE == Valeur) return;
  MemoriserPourAnnulation();
  FGrilles[Position][Place].VE = Valeur;
  TerminerModification(2, [&] {
    auto P = parametres_libh_detail::Designation(Position, Place);
    P.push_back(ParametreBooleen(Valeur, "VE"));
    return P;
  });
}

void TParametresLibelleHeure::ModifierIndicateurVI(Integer Position, Integer Place, bool Valeur) {
  Verifier(Position, Place);
  if (FGrilles[Position][Place].VI == Valeur) return;
  MemoriserPourAnnulation();
  FGrilles[Position][Place].VI = Valeur;
  TerminerModification(3, [&] {
    auto P = parametres_libh_detail::Designation(Position, Place);
    P.push_back(ParametreBooleen(Valeur, "VI"));
    return P;
  });
}

void TParametresLibelleHeure::ModifierLibellesHeure(const TGrillesLibellesHeure& Grilles) {
  using parametres_libh_detail::Cle;
  const Integer PPJ = PlacesParJour();
  std::vector<TCustomParametre*> Parametres;
  bool Different = false;
  for (Integer G = 0; G < 2; ++G)
    for (Integer N = 0; N <= PPJ; ++N) {
      const TypeLibelleHeure& A = FGrilles[G][N];
      const TypeLibelleHeure& B = Grilles[G][N];
      Different = Different || !(A.Libelle == B.Libelle) || A.Heure != B.Heure || A.VE != B.VE || A.VI != B.VI;
    }
  if (!Different) return;
  MemoriserPourAnnulation();
  const TGrillesLibellesHeure Anciennes = FGrilles;
  FGrilles = Grilles;
  TerminerModification(4, [&] {
    std::vector<TCustomParametre*> P;
    for (Integer G = 0; G < 2; ++G)
      for (Integer N = 0; N <= PPJ; ++N) {
        const TypeLibelleHeure& A = Anciennes[G][N];
        const TypeLibelleHeure& B = Grilles[G][N];
        // In this change the label goes under "H" and the hour under "CH".
        if (!(A.Libelle == B.Libelle)) P.push_back(ParametreString(B.Libelle.GetValeur(), Cle("H", G, N)));
        if (A.Heure != B.Heure) P.push_back(ParametreDateTime(B.Heure, Cle("CH", G, N)));
        if (A.VE != B.VE) P.push_back(ParametreBooleen(B.VE, Cle("VE", G, N)));
        if (A.VI != B.VI) P.push_back(ParametreBooleen(B.VI, Cle("VI", G, N)));
      }
    return P;
  });
}

// ---- Received changes

void TParametresLibelleHeure::AppliquerModification(Integer Genre, TDictionnaireParametres& P) {
  using parametres_libh_detail::Cle;
  if (Genre >= 0 && Genre <= 3) {
    const auto Position = static_cast<Integer>(P.ValeurCardinal("POS"));
    const auto Place = static_cast<Integer>(P.ValeurCardinal("PLA"));
    // A place outside the grids designates no entry: the change is ignored.
    if (Position < 0 || Position > 1 || Place < 0 || Place >= NombrePlacesLibellesHeure) return;
    switch (Genre) {
      case 0: ModifierLibelleHeure(Position, Place, P.ValeurChaine("CH")); break;
      case 1: ModifierHeure(Position, Place, P.ValeurDateTime("H")); break;
      case 2: ModifierIndicateurVE(Position, Place, P.ValeurBooleen("VE")); break;
      default: ModifierIndicateurVI(Position, Place, P.ValeurBooleen("VI")); break;
    }
    return;
  }
  if (Genre != 4) return;
  TGrillesLibellesHeure Copie = FGrilles;
  const Integer PPJ = PlacesParJour();
  for (Integer G = 0; G < 2; ++G)
    for (Integer N = 0; N <= PPJ; ++N) {
      TypeLibelleHeure& E = Copie[G][N];
      std::string Texte;
      if (P.LireChaine(Cle("H", G, N), Texte)) E.Libelle = TypeChaineCourte5(Texte);
      P.LireDateTime(Cle("CH", G, N), E.Heure);
      P.LireBooleen(Cle("VE", G, N), E.VE);
      P.LireBooleen(Cle("VI", G, N), E.VI);
    }
  ModifierLibellesHeure(Copie);
}

void RecalculerLibellesHeure(TParametresLibelleHeure& Section) {
  // The values InitialiserHeures gives, computed on a copy.
  TGrillesLibellesHeure Modele = Section.Grilles();
  Cardinal PPH = 0, Duree = 0;
  parametres_libh_detail::ParametresGrille(Section, PPH, Duree);
  const Integer PPJ = Section.PlacesParJour();
  parametres_libh_detail::CalculerHeures(Modele, parametres_libh_detail::HuitHeures, PPH, Duree, PPJ);
  for (Integer N = 0; N <= PPJ; ++N) {
    for (Integer G = 0; G < 2; ++G) Section.ModifierIndicateurVE(G, N, Modele[G][N].VE);
    for (Integer G = 0; G < 2; ++G) Section.ModifierIndicateurVI(G, N, Modele[G][N].VI);
    for (Integer G = 0; G < 2; ++G) Section.ModifierHeure(G, N, Modele[G][N].Heure);
    for (Integer G = 0; G < 2; ++G) Section.ModifierLibelleHeure(G, N, TexteHeure(Section.Heure(G, N)));
  }
}

}  // namespace grd
