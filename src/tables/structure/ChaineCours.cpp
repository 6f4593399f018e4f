#include "tables/structure/ChaineCours.h"

#include "platform/RegistreCrochets.h"

#include <utility>

#include "tables/structure/Classe.h"
#include "tables/structure/Groupe.h"
#include "values/Durees.h"

namespace grd {

namespace {
namespace chaine_cours_detail {

TPortsChaineCours& Ports() {
  static TPortsChaineCours P;
  return P;
}

std::string Horaires(const TypeCours& C, const std::string& Separateur) {
  const auto Debut = static_cast<Integer>(C.Place);
  const auto Fin = static_cast<Integer>(C.Place + C.Duree);
  return TOutilDuree::LibelleHeurePlaceModulo(Debut).GetValeur() + Separateur +
         TOutilDuree::LibelleHeurePlaceAbsolue(Fin).GetValeur();
}

}  // namespace chaine_cours_detail
}  // namespace

void DefinirPortsChaineCours(TPortsChaineCours Ports) { chaine_cours_detail::Ports() = std::move(Ports); }

void EnregistrerCrochetsChaineCours() {
  EnregistrerCrochet("PortsChaineCours", "tables/assessment", [] { const auto& P = chaine_cours_detail::Ports(); return UnDefini(P.LibelleMatiere); });
}

std::string TChaineCours::Matiere(const TypeCours& Article) {
  const auto& F = chaine_cours_detail::Ports().LibelleMatiere;
  return Article.NumeroMatiere && F ? F(Article.NumeroMatiere) : std::string();
}

std::string TChaineCours::ClasseOuGroupe(const TypeCours& Article) {
  TypeClasse C;
  if (Article.NumeroClasse && TNetClasse::Lire(Article.NumeroClasse, C)) return C.Nom.GetValeur();
  TypeGroupe G;
  if (Article.NumeroGroupe && TNetGroupe::Lire(Article.NumeroGroupe, G)) return G.Nom.GetValeur();
  return {};
}

std::string LibelleMatiereDuCours(Cardinal Cours) {
  TypeCours C;
  return TCours::Lire(Cours, C) ? TChaineCours::Matiere(C) : std::string();
}

std::string LibelleCours(Cardinal Cours) {
  TypeCours C;
  if (!TCours::Lire(Cours, C)) return {};
  return "cours de " + TChaineCours::Matiere(C) + " de " + chaine_cours_detail::Horaires(C, " à ");
}

std::string HorairesCours(Cardinal Cours, const std::string& Separateur) {
  TypeCours C;
  return TCours::Lire(Cours, C) ? chaine_cours_detail::Horaires(C, Separateur) : std::string();
}

std::string HorairesCoursCourant(const std::string& Separateur) {
  grd::Xi<TypeCours> X = TNetCours::Courant();
  if (!X || !XiNumeroCourant(X)) return {};
  return chaine_cours_detail::Horaires(*X, Separateur);
}

std::string SalleDuCours(Cardinal Cours) {
  TypeCours C;
  return TCours::Lire(Cours, C) ? C.LibelleSalle.GetValeur() : std::string();
}

}  // namespace grd
