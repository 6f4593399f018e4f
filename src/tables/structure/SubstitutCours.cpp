#include "tables/structure/SubstitutCours.h"

#include "platform/RegistreCrochets.h"

#include <cstring>
#include <utility>

#include "tables/structure/Cours.h"
#include "values/MethodesCalendrier.h"

namespace grd {

namespace {
namespace substitut_cours_detail {

TPortsSubstitutsCours& Ports() {
  static TPortsSubstitutsCours P;
  return P;
}

using TS = TNetRelationCoursSubstitut;

void Lister(Integer Cle, Cardinal TypeRelationCoursSubstitut::*Champ, Cardinal Valeur, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TypeRelationCoursSubstitut Groupe;
  Groupe.*Champ = Valeur;
  TS::Parcourir([&] { return Liste.push_back(XiNumeroCourant(TS::Courant())), false; }, Cle, &Groupe, 1);
}

}  // namespace substitut_cours_detail
}  // namespace

void DefinirPortsSubstitutsCours(TPortsSubstitutsCours Ports) { substitut_cours_detail::Ports() = std::move(Ports); }

void EnregistrerCrochetsSubstitutCours() {
  EnregistrerCrochet("PortsSubstitutsCours", "services", [] { const auto& P = substitut_cours_detail::Ports(); return UnDefini(P.ModifierDomaine, P.Supprimer); });
}

const TDeclarationTable& TNetRelationCoursSubstitut::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRelationCoursSubstitut;
    TDeclarationTable D("RELATIONCOURSSUBSTITUT", ".RCR", sizeof(T));
    D.Version(8, 0, 1, 0);
    const TOptionsReference Obligatoire{.Obligatoire = true, .Traduire = true};
    // Avant() may move the layouts: each is filled as soon as it is made.
    auto Remplir = [&](TDispositionStockee& L) {
      L.Champ(GRD_CHAMP(T, Ident))
          .Reference(GRD_CHAMP(T, NumeroCoursNormal), "COURS", Obligatoire)
          .Reference(GRD_CHAMP(T, NumeroCoursSubstitut), "COURS", Obligatoire)
          .Champ(GRD_CHAMP(T, Domaine))
          .Sauter(1)
          .Taille(TailleRelationCoursSubstitutStockee);
    };
    Remplir(D.Courante());
    Remplir(D.Avant(11, 0, 0, &TNetRelationCoursSubstitutAvant11_0_0::ClasseStatique));
    D.Cle(true)
        .Par(GRD_CHAMP(T, NumeroCoursNormal), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroCoursSubstitut), ComparerCardinal);
    D.Cle(false)
        .Par(GRD_CHAMP(T, NumeroCoursSubstitut), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroCoursNormal), ComparerCardinal);
    // A lost course: reported with the relation's description, the relation
    // deleted through the service.
    for (const auto& [Champ, Nom] : {std::pair{GRD_CHAMP(T, NumeroCoursNormal), "NumeroCoursNormal"},
                                     std::pair{GRD_CHAMP(T, NumeroCoursSubstitut), "NumeroCoursSubstitut"}})
      D.Verifier(Champ, "COURS", std::string("Vérification RelationCoursSubstitut : Perte référence ") + Nom + " ",
                 TypeCorrectionReference::Supprimer)
          .Requise()
          .Decrite([](const void* A) { return DescriptionRelationCoursSubstitut(*static_cast<const T*>(A)); })
          .SupprimeePar([](Cardinal Numero) {
            if (const auto& F = substitut_cours_detail::Ports().Supprimer) F(Numero);
          });
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}


bool TRelationCoursSubstitut::CoursNormalDansDomaine(Cardinal Normal, const TypeDomaine& Domaine) {
  return ParcourirSubstitutsDuCours(Normal, [] { return true; }, Domaine);
}

void SauverPointeurRelationCoursSubstitut() { TNetRelationCoursSubstitut::SauverPointeur(); }
void RestaurerPointeurRelationCoursSubstitut() { TNetRelationCoursSubstitut::RestaurerPointeur(); }

bool ParcourirRelationsCoursSubstitut(const std::function<bool()>& Rappel) {
  return TNetRelationCoursSubstitut::Parcourir(Rappel);
}

bool ParcourirSubstitutsDuCours(Cardinal Normal, const std::function<bool()>& Rappel, const TypeDomaine& Domaine) {
  using substitut_cours_detail::TS;
  TypeRelationCoursSubstitut Groupe;
  Groupe.NumeroCoursNormal = Normal;
  TNetCours::TCurseurGarde GardeCours;
  return TS::Parcourir(
      [&] {
        if (!DomainesSeRencontrent(TS::Courant()->Domaine, Domaine)) return false;
        if (grd::Xi<TypeCours> C = TNetCours::Courant()) XiAllerANumero(C, TS::Courant()->NumeroCoursSubstitut);
        return Rappel();
      },
      2, &Groupe, 1);
}

bool ParcourirSubstitutsDuCoursCourant(const std::function<bool()>& Rappel, const TypeDomaine& Domaine) {
  grd::Xi<TypeCours> C = TNetCours::Courant();
  return C && XiNumeroCourant(C) && ParcourirSubstitutsDuCours(XiNumeroCourant(C), Rappel, Domaine);
}

void AjouterSubstitutCourant(std::vector<Cardinal>* Liste) {
  grd::Xi<TypeRelationCoursSubstitut> X = TNetRelationCoursSubstitut::Courant();
  if (Liste && X) Liste->push_back(X->NumeroCoursSubstitut);
}

void ListeRelationsDuCoursNormal(Cardinal Normal, std::vector<Cardinal>& Liste) {
  substitut_cours_detail::Lister(2, &TypeRelationCoursSubstitut::NumeroCoursNormal, Normal, Liste);
}

void ListeRelationsDuCoursSubstitut(Cardinal Substitut, std::vector<Cardinal>& Liste) {
  substitut_cours_detail::Lister(3, &TypeRelationCoursSubstitut::NumeroCoursSubstitut, Substitut, Liste);
}

bool TrouverRelationCoursSubstitut(Cardinal Normal, Cardinal Substitut) {
  grd::Xi<TypeRelationCoursSubstitut> X = TNetRelationCoursSubstitut::Courant();
  if (!X) return false;
  *X = TypeRelationCoursSubstitut{};
  X->NumeroCoursNormal = Normal;
  X->NumeroCoursSubstitut = Substitut;
  XiChercher(X, 2);
  return StatutXi == 1;
}

bool TrouverRelationDuSubstitut(Cardinal Substitut) {
  grd::Xi<TypeRelationCoursSubstitut> X = TNetRelationCoursSubstitut::Courant();
  if (!X) return false;
  *X = TypeRelationCoursSubstitut{};
  X->NumeroCoursSubstitut = Substitut;
  XiChercher(X, 3);
  return StatutXi > 0 && XiNumeroCourant(X) && X->NumeroCoursSubstitut == Substitut;
}

Cardinal CoursNormalDuSubstitut(Cardinal Substitut) {
  TNetRelationCoursSubstitut::TCurseurGarde Garde;
  return TrouverRelationDuSubstitut(Substitut) ? TNetRelationCoursSubstitut::Courant()->NumeroCoursNormal : 0;
}

std::string DescriptionRelationCoursSubstitut(const TypeRelationCoursSubstitut& R) {
  TypeDomaine D;
  for (Integer s = 1; s <= TypeDomaine::SemaineMax; ++s)
    if (R.Domaine.Contient(s)) D.Inclure(s);
  return "Ident = " + std::to_string(R.Ident) + ";CoursNormal = " + std::to_string(R.NumeroCoursNormal) +
         ";CoursSubstitut = " + std::to_string(R.NumeroCoursSubstitut) +
         ";Domaine = " + TMethodesCalendrier::IntervallesEnTexte(D) + ";";
}

void DecrireRelationCoursSubstitut(std::string& Texte) {
  grd::Xi<TypeRelationCoursSubstitut> X = TNetRelationCoursSubstitut::Courant();
  Texte = X ? DescriptionRelationCoursSubstitut(*X) : std::string();
}

void RetirerSemainesSubstitutionsApres(Cardinal PlaceLimite, const TypeDomaine& Domaine) {
  TNetRelationCoursSubstitut::Parcourir([&] {
    grd::Xi<TypeRelationCoursSubstitut> X = TNetRelationCoursSubstitut::Courant();
    const Cardinal Numero = XiNumeroCourant(X);
    const TypeRelationCoursSubstitut R = *X;
    TypeDomaine S = SemainesDuCoursApres(R.NumeroCoursNormal, PlaceLimite, Domaine);
    if (DomaineVide(S)) S = SemainesDuCoursApres(R.NumeroCoursSubstitut, PlaceLimite, Domaine);
    if (!DomainesSeRencontrent(S, R.Domaine)) return false;
    TypeDomaine Reste;
    for (Integer w = 1; w <= TypeDomaine::SemaineMax; ++w)
      if (R.Domaine.Contient(w) && !S.Contient(w)) Reste.Inclure(w);
    const auto& P = substitut_cours_detail::Ports();
    if (!DomaineVide(Reste)) {
      if (P.ModifierDomaine) P.ModifierDomaine(Numero, Reste);
    } else if (P.Supprimer) {
      P.Supprimer(Numero);
    }
    return false;
  });
}

}  // namespace grd
