#include "tables/assessment/settings/RelationElevePilierDeCompetence.h"

#include <algorithm>
#include <cstddef>

#include "engine/PortsBase.h"
#include "platform/Format.h"
#include "tables/assessment/settings/ElementPilierDeCompetence.h"

namespace grd {

namespace {
namespace relation_pilier_detail {

using T = TypeRelationElevePilierDeCompetence;

// Walks the relations of key Cle whose NombreChamps first fields equal
// Groupe's, calling Garder(record) and keeping the Numero when it answers
// True.
template <class F>
std::vector<Cardinal> Relations(Integer Cle, const T& Groupe, Integer NombreChamps, F&& Garder) {
  std::vector<Cardinal> L;
  TNetRelationElevePilierDeCompetence::Parcourir(
      [&] {
        const auto X = TNetRelationElevePilierDeCompetence::Courant();
        if (Garder(*X)) L.push_back(XiNumeroCourant(X));
        return false;
      },
      Cle, &Groupe, NombreChamps);
  return L;
}

T DeLEleve(Cardinal Eleve) {
  T G;
  G.NumeroEleve = Eleve;
  return G;
}

// Pillars of the student's non-B2I relations whose evaluation passes.
template <class F>
void PiliersNonB2I(Cardinal Eleve, std::vector<Cardinal>& Liste, F&& Evaluation) {
  Liste.clear();
  if (!Eleve) return;
  Relations(2, DeLEleve(Eleve), 1, [&](const T& R) {
    if (!TParametragePilierDeCompetence::EstPilierB2I(R.NumeroPilierDeCompetence) && Evaluation(R.Evaluation))
      Liste.push_back(R.NumeroPilierDeCompetence);
    return false;
  });
}

}  // namespace relation_pilier_detail
}  // namespace

// ---- Table

GRD_DECLARER_TABLE(TNetRelationElevePilierDeCompetence, "RELATIONELEVEPILIERDECOMPETENCE", ".REI") {
  const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
  const TOptionsReference Facultative{.Traduire = true};
  D.Version(10, 0, 0, 0);
  D.Courante()
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise)
      .Reference(GRD_CHAMP(T, NumeroPilierDeCompetence), "PILIERDECOMPETENCE", Requise)
      .Reference(GRD_CHAMP(T, NumeroService), "SERVICE", Facultative)
      .Champ(GRD_CHAMP(T, Evaluation))
      .Reference(GRD_CHAMP(T, NumeroTexteObservation), "TEXTE", Facultative)
      .Taille(TailleRelationElevePilierDeCompetenceStockee);
  D.Avant(11, 0, 0, &TNetRelationElevePilierDeCompetenceAvant11_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise)
      .Reference(GRD_CHAMP(T, NumeroPilierDeCompetence), "PILIERDECOMPETENCE", Requise)
      .Reference(GRD_CHAMP(T, NumeroService), "SERVICE", Facultative)
      .Champ(GRD_CHAMP(T, Evaluation))
      .SauterJusqua(20)
      .Reference(GRD_CHAMP(T, NumeroTexteObservation), "TEXTE", Facultative)
      .Taille(TailleRelationElevePilierDeCompetenceAvant11_0_0);
  D.Cle(true)
      .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroPilierDeCompetence), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroService), ComparerCardinal);
  D.Cle(false)
      .Par(GRD_CHAMP(T, NumeroPilierDeCompetence), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroService), ComparerCardinal);
}

void TNetRelationElevePilierDeCompetence::Initialiser() {
  TBaseNetRelationElevePilierDeCompetence::Initialiser();
  auto Description = [] {
    std::string Texte;
    DescriptionRelationElevePilierDeCompetenceCourante(Texte);
    return Texte;
  };
  using T = TypeRelationElevePilierDeCompetence;
  const std::string Prefixe = "Vérification RelationElevePilierDeCompetence : Perte référence ";
  AjouterVerification(grd::Creer<TVerificateurReferenceCompetence>(offsetof(T, NumeroEleve), "ELEVE",
                                                                   Prefixe + "Eleve ", true, false, Description));
  AjouterVerification(grd::Creer<TVerificateurReferenceCompetence>(
      offsetof(T, NumeroPilierDeCompetence), "PILIERDECOMPETENCE", Prefixe + "Pilier ", true, false, Description));
  AjouterVerification(grd::Creer<TVerificateurReferenceCompetence>(
      offsetof(T, NumeroTexteObservation), "TEXTE", Prefixe + "Observation ", false, false, Description));
}

Cardinal TNetRelationElevePilierDeCompetence::PremiereRelationElevePilier(Cardinal Eleve, Cardinal Pilier) {
  relation_pilier_detail::T G;
  G.NumeroEleve = Eleve;
  G.NumeroPilierDeCompetence = Pilier;
  const auto L = relation_pilier_detail::Relations(2, G, 2, [](const auto&) { return true; });
  return L.empty() ? 0 : L.front();
}

// ---- Class functions

bool TRelationElevePilierDeCompetence::Lire(Cardinal Numero, TypeRelationElevePilierDeCompetence& Article) {
  if (TNetRelationElevePilierDeCompetence::Lire(Numero, Article)) return true;
  Article = TypeRelationElevePilierDeCompetence{};
  return false;
}

Cardinal TRelationElevePilierDeCompetence::NumeroDeRelation(Cardinal Eleve, Cardinal Pilier, Cardinal Service) {
  grd::Xi<TypeRelationElevePilierDeCompetence> X = TNetRelationElevePilierDeCompetence::Courant();
  if (!X) return 0;
  TypeRelationElevePilierDeCompetence Cle;
  Cle.NumeroEleve = Eleve;
  Cle.NumeroPilierDeCompetence = Pilier;
  Cle.NumeroService = Service;
  return XiTrouverNumero(X, 2, &Cle);
}

bool TRelationElevePilierDeCompetence::ServiceARelation(Cardinal Service) {
  std::vector<Cardinal> L;
  ListerRelationsService(Service, L);
  return !L.empty();
}

void TRelationElevePilierDeCompetence::ListerRelationsEleve(Cardinal Eleve, bool AvecB2I,
                                                            std::vector<Cardinal>& Liste) {
  Liste = relation_pilier_detail::Relations(2, relation_pilier_detail::DeLEleve(Eleve), 1, [&](const auto& R) {
    return AvecB2I || !TParametragePilierDeCompetence::EstPilierB2I(R.NumeroPilierDeCompetence);
  });
}

void TRelationElevePilierDeCompetence::ListerRelationsPilier(Cardinal Pilier, std::vector<Cardinal>& Liste) {
  relation_pilier_detail::T G;
  G.NumeroPilierDeCompetence = Pilier;
  Liste = relation_pilier_detail::Relations(3, G, 1, [](const auto&) { return true; });
}

void TRelationElevePilierDeCompetence::ListerRelationsService(Cardinal Service, std::vector<Cardinal>& Liste) {
  relation_pilier_detail::T G;
  G.NumeroService = Service;
  Liste = relation_pilier_detail::Relations(4, G, 1, [](const auto&) { return true; });
}

void TRelationElevePilierDeCompetence::ListerRelationsElevePilier(Cardinal Eleve, Cardinal Pilier,
                                                                  std::vector<Cardinal>& Liste) {
  Liste.clear();
  if (!Eleve) return;
  relation_pilier_detail::T G;
  G.NumeroEleve = Eleve;
  G.NumeroPilierDeCompetence = Pilier;
  Liste = relation_pilier_detail::Relations(2, G, 2, [](const auto&) { return true; });
}

void TRelationElevePilierDeCompetence::ListerRelationsElevesPilier(const std::vector<Cardinal>& Eleves,
                                                                   Cardinal Pilier, std::vector<Cardinal>& Liste) {
  Liste.clear();
  std::vector<Cardinal> L;
  for (Cardinal E : Eleves) {
    ListerRelationsElevePilier(E, Pilier, L);
    Liste.insert(Liste.end(), L.begin(), L.end());
  }
}

void TRelationElevePilierDeCompetence::ListerElevesPilier(Cardinal Pilier, std::vector<Cardinal>& Liste) {
  Liste.clear();
  relation_pilier_detail::T G;
  G.NumeroPilierDeCompetence = Pilier;
  relation_pilier_detail::Relations(3, G, 1, [&](const auto& R) {
    if (Liste.empty() || Liste.back() != R.NumeroEleve) Liste.push_back(R.NumeroEleve);
    return false;
  });
}

void TRelationElevePilierDeCompetence::ListerPiliersEleve(Cardinal Eleve, bool AvecB2I, std::vector<Cardinal>& Liste) {
  Liste.clear();
  if (!Eleve) return;
  relation_pilier_detail::Relations(2, relation_pilier_detail::DeLEleve(Eleve), 1, [&](const auto& R) {
    if (AvecB2I || !TParametragePilierDeCompetence::EstPilierB2I(R.NumeroPilierDeCompetence))
      Liste.push_back(R.NumeroPilierDeCompetence);
    return false;
  });
}

void TRelationElevePilierDeCompetence::ListerPiliersEvalues(Cardinal Eleve, std::vector<Cardinal>& Liste) {
  relation_pilier_detail::PiliersNonB2I(Eleve, Liste,
                                        [](Byte E) { return E != TEC_NonRempli && E != TEC_NonEvalue; });
}

void TRelationElevePilierDeCompetence::ListerPiliersAcquis(Cardinal Eleve, std::vector<Cardinal>& Liste) {
  relation_pilier_detail::PiliersNonB2I(Eleve, Liste, [](Byte E) { return E == TEC_Acquis; });
}

std::string TRelationElevePilierDeCompetence::TexteEvaluation(Cardinal Numero, bool SelonParametre,
                                                              bool AvecNonRempli, bool AfficherCodes) {
  TypeRelationElevePilierDeCompetence R;
  Lire(Numero, R);
  return SelonParametre ? TParametragePilierDeCompetence::TexteEvaluation(R.Evaluation, true, AfficherCodes)
                        : TParametragePilierDeCompetence::LibelleEvaluation(R.Evaluation, AvecNonRempli);
}

void ListerToutesRelationsEleve(Cardinal Eleve, std::vector<Cardinal>& Liste) {
  TRelationElevePilierDeCompetence::ListerRelationsEleve(Eleve, true, Liste);
}

void DescriptionRelationElevePilierDeCompetenceCourante(std::string& Texte) {
  grd::Xi<TypeRelationElevePilierDeCompetence> X = TNetRelationElevePilierDeCompetence::Courant();
  if (!X) return Texte.clear();
  Texte = Format("Ident = %d;", {static_cast<Integer>(X->Ident)}) +
          Format("Eleve = %d;", {static_cast<Integer>(X->NumeroEleve)}) +
          Format("Pilier = %d;", {static_cast<Integer>(X->NumeroPilierDeCompetence)});
}

void InscrireTableRelationElevePilierDeCompetence() { InscrireTable<TNetRelationElevePilierDeCompetence>(); }

}  // namespace grd
