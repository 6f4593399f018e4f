#include "framework/DureeStockee.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "framework/Comparable.h"
#include "framework/Resultat.h"
#include "platform/ParametresRegionaux.h"

namespace grd {

GRD_DEFINIR_CLASSE(TCustomFormateurDuree)
GRD_DEFINIR_CLASSE(TFormateurDureePourDebogage)

const TInfoType InfoTypeDureeStockee{.Kind = tkRecord, .Nom = "TypeDureeStockee"};

ShortInt ComparerDurees(const TypeDureeStockee& A, const TypeDureeStockee& B) {
  return ComparerReels(A.Valeur, B.Valeur);
}

ShortInt ComparerReel(const TypeDureeStockee& A, double X) { return ComparerReels(A.Valeur, X); }

ShortInt ComparerStockee(double X, const TypeDureeStockee& S) { return ComparerReels(X, S.Valeur); }

namespace {

struct TUnite {
  double Facteur;
  const char* Singulier;
  const char* Pluriel;
};
constexpr TUnite Unites[] = {{1, "jour", "jours"},
                             {24, "heure", "heures"},
                             {60, "minute", "minutes"},
                             {60, "seconde", "secondes"},
                             {1000, "milli-seconde", "milli-secondes"}};

// A whole number of any magnitude, without going through an integer type
// that a huge duration would overflow.
std::string Entier(double N) {
  char Tampon[400];
  std::snprintf(Tampon, sizeof Tampon, "%.0f", N);
  return Tampon;
}

}  // namespace

void TFormateurDureePourDebogage::VersTexte(double Duree, std::string& Texte) {
  if (std::isnan(Duree)) {
    Texte = "NAN";
    return;
  }
  if (std::isinf(Duree)) {
    Texte = Duree > 0 ? "+ infini" : "- infini";
    return;
  }
  if (ComparerReels(Duree, 0.0) == 0) {
    Texte = "0";
    return;
  }
  std::string r = FloatToStrPoint(Duree) + " soit";
  if (Duree < 0) {
    r += "- ";
    Duree = -Duree;
  }
  for (const TUnite& u : Unites) {
    Duree *= u.Facteur;
    const double N = std::trunc(Duree);
    Duree -= N;
    if (N == 1)
      r += std::string(" 1 ") + u.Singulier;
    else if (N > 1)
      r += " " + Entier(N) + " " + u.Pluriel;
  }
  Texte = std::move(r);
}

TErreurChaineEnDuree* TFormateurDureePourDebogage::DepuisTexte(std::string_view Texte, double& Duree) {
  if (Texte == "NAN") {
    Duree = std::numeric_limits<double>::quiet_NaN();
    return nullptr;
  }
  if (Texte == "+ infini" || Texte == "- infini") {
    Duree = Texte[0] == '+' ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    return nullptr;
  }
  std::string_view Nombre = Texte.substr(0, Texte.find(' '));
  if (Nombre.size() > 1 && Nombre[0] == '+' && Nombre[1] != '-') Nombre.remove_prefix(1);
  double Valeur = 0;
  const char* Fin = Nombre.data() + Nombre.size();
  // from_chars reads "." whatever the locale and rejects blanks and a
  // second sign; the words it would take for infinities are not numbers here.
  auto [Ptr, Ec] = std::from_chars(Nombre.data(), Fin, Valeur);
  if (Nombre.empty() || Ec != std::errc() || Ptr != Fin || !std::isfinite(Valeur)) {
    Duree = std::numeric_limits<double>::quiet_NaN();
    return TErreurChaineEnDuree::Create(Texte);
  }
  Duree = Valeur;
  return nullptr;
}

}  // namespace grd
