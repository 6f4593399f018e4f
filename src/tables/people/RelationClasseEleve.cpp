#include "tables/people/RelationClasseEleve.h"

#include <algorithm>
#include <set>

#include "values/TempsGRD.h"

namespace grd {

const TDeclarationTable& TNetRelationClasseEleve::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRelationClasseEleve;
    TDeclarationTable D("RELATIONCLASSEELEVE", ".RCE", sizeof(T));
    const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroClasse), "Classe", Requise)
        .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise)
        .Champ(GRD_CHAMP(T, DateDebut))
        .Champ(GRD_CHAMP(T, DateFin))
        .Taille(TailleRelationClasseEleveStockee);
    D.Avant(11, 0, 0, &TNetRelationClasseEleveAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroClasse), "Classe", Requise)
        .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise)
        .Sauter(4)
        .Champ(GRD_CHAMP(T, DateDebut))
        .Champ(GRD_CHAMP(T, DateFin))
        .Taille(TailleRelationClasseEleveAvant11_0_0);
    D.Cle(true)
        .Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal)
        .Par(GRD_CHAMP(T, DateFin), ComparerReels)
        .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal);
    D.Cle(false)
        .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal)
        .Par(GRD_CHAMP(T, DateFin), ComparerReels)
        .Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal);
    D.Cle(false)
        .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal)
        .Par(GRD_CHAMP(T, DateFin), ComparerReels);
    D.Verifier(GRD_CHAMP(T, NumeroClasse), "Classe", "NumeroClasse incorrect", TypeCorrectionReference::Supprimer);
    D.Verifier(GRD_CHAMP(T, NumeroEleve), "ELEVE", "NumeroEleve incorrect", TypeCorrectionReference::Supprimer);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void InitialiserRelationClasseEleve(TypeRelationClasseEleve& Article) {
  Article = TypeRelationClasseEleve{};
  Article.DateFin = DateSansFin;
}

double PremierJourAnnee() { return TTempsGRD::PremiereDate(IndexBaseEntite(IndexBaseCourante())); }
double DernierJourAnneeScolaire() { return PremierJourAnnee() + 364; }

namespace {
namespace relation_classe_detail {

// The memberships overlapping the range from the first one of key Cle whose
// DateFin is not before DateDebut, while the leading Numero (class for key
// 2, student for key 3) is the given one; Rappel(membership) -> True stops.
template <class F>
void Parcourir(Integer Cle, Cardinal Numero, double DateDebut, double DateFin, F&& Rappel) {
  grd::Xi<TypeRelationClasseEleve> X = TNetRelationClasseEleve::Courant();
  if (!X) return;
  TypeRelationClasseEleve Debut;
  (Cle == 2 ? Debut.NumeroClasse : Debut.NumeroEleve) = Numero;
  Debut.DateFin = DateDebut;
  TIterateurXi It;
  XiIterateurDepuis(It, X, Cle, &Debut);
  for (TypeRelationClasseEleve R; XiIterateurSuivant(It, &R);) {
    if ((Cle == 2 ? R.NumeroClasse : R.NumeroEleve) != Numero) break;
    if (R.DateDebut <= DateFin && R.DateFin >= DateDebut && Rappel(R)) break;
  }
}

std::vector<Cardinal> Liste(Integer Cle, Cardinal Numero, double DateDebut, double DateFin, bool Directement) {
  std::vector<Cardinal> L;
  Parcourir(Cle, Numero, DateDebut, DateFin, [&](const TypeRelationClasseEleve& R) {
    L.push_back(Cle == 2 ? R.NumeroEleve : R.NumeroClasse);
    return false;
  });
  if (!Directement) {
    std::sort(L.begin(), L.end());
    L.erase(std::unique(L.begin(), L.end()), L.end());
  }
  return L;
}

}  // namespace relation_classe_detail
}  // namespace

std::vector<Cardinal> ElevesDeClasse(Cardinal NumeroClasse, double DateDebut, double DateFin, bool Directement) {
  return relation_classe_detail::Liste(2, NumeroClasse, DateDebut, DateFin, Directement);
}

std::vector<Cardinal> ClassesDEleve(Cardinal NumeroEleve, double DateDebut, double DateFin, bool Directement) {
  return relation_classe_detail::Liste(3, NumeroEleve, DateDebut, DateFin, Directement);
}

Cardinal ClasseEleve(Cardinal NumeroEleve, double DateDebut, double DateFin) {
  // Key 3 orders by DateFin then class: the last one visited wins.
  Cardinal Classe = 0;
  relation_classe_detail::Parcourir(3, NumeroEleve, DateDebut, DateFin, [&](const TypeRelationClasseEleve& R) {
    Classe = R.NumeroClasse;
    return false;
  });
  return Classe;
}

Cardinal PremiereClasseEleve(Cardinal NumeroEleve, double DateDebut, double DateFin) {
  Cardinal Classe = 0;
  relation_classe_detail::Parcourir(3, NumeroEleve, DateDebut, DateFin, [&](const TypeRelationClasseEleve& R) {
    Classe = R.NumeroClasse;
    return true;
  });
  return Classe;
}

Cardinal ClasseEleveALaDate(Cardinal NumeroEleve, double Date) { return PremiereClasseEleve(NumeroEleve, Date, Date); }

void BornesScolariteEleve(Cardinal NumeroEleve, double& DateDebut, double& DateFin) {
  const double Premier = PremierJourAnnee(), Dernier = Premier + 364;
  DateDebut = Dernier;
  DateFin = Premier;
  bool Trouve = false;
  relation_classe_detail::Parcourir(3, NumeroEleve, Premier, Dernier, [&](const TypeRelationClasseEleve& R) {
    if (!Trouve || R.DateDebut < DateDebut) DateDebut = R.DateDebut;
    if (!Trouve || R.DateFin > DateFin) DateFin = R.DateFin;
    Trouve = true;
    return false;
  });
  if (!Trouve) return;
  DateDebut = std::max(DateDebut, Premier);
  DateFin = std::min(DateFin, Dernier);
}

}  // namespace grd
