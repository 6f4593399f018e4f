#include "tables/people/RelationPeriodeEleve.h"

#include "engine/PortsBase.h"
#include "framework/Resultat.h"

namespace grd {

namespace {
namespace rpe_detail {

using TR = TNetRelationPeriodeEleve;
using TypeR = TypeRelationPeriodeEleve;

TNetXi* TableCourante() { return TableNetXiDeNom(BaseDIndexCourant(), "RELATIONPERIODEELEVE"); }

std::vector<Cardinal> Numeros(Cardinal TypeR::*Champ, Cardinal Valeur) {
  std::vector<Cardinal> L;
  grd::Xi<TypeR> X = TR::Courant();
  if (!X) return L;
  TIterateurXi It;
  XiIterateurDebut(It, X, 0);
  for (TypeR R; XiIterateurSuivant(It, &R);)
    if (R.*Champ == Valeur) L.push_back(It.Article);
  return L;
}

std::string LibelleMention(Cardinal Mention) {
  TNetXi* T = TableNetXiDeNom(BaseDIndexCourant(), "MENTION");
  return T && Mention ? T->NomArticle(Mention) : std::string();
}

// The failing link deleted through the link service, and the report of
// what was done.
IPtr<IResultat> Supprimer(Cardinal Numero) {
  grd::Xi<TypeR> X = TR::Courant();
  const std::string Description = DecrireRelationPeriodeEleve(Numero);
  const bool Fait = X && XiAllerANumero(X, Numero) && SupprimerRelationPeriodeEleveCourante();
  return IPtr<IResultat>(grd::Creer<TErreur>(Fait ? "Suppression du RelationPeriodeEleve" + Description
                                                  : "Suppression impossible pour le RelationPeriodeEleve" + Description));
}

}  // namespace rpe_detail
}  // namespace

GRD_DECLARER_TABLE(TNetRelationPeriodeEleve, "RELATIONPERIODEELEVE", ".RPE") {
  const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
  // No mention is 0: a link without one is read and written as such.
  const TOptionsReference Facultative{.Traduire = true};
  D.Courante()
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroPeriode), "PERIODE", Requise)
      .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise)
      .Reference(GRD_CHAMP(T, NumeroMention), "MENTION", Facultative)
      .Champ(GRD_CHAMP(T, Commentaire))
      .Taille(TailleRelationPeriodeEleveStockee);
  D.Avant(11, 0, 0, &TNetRelationPeriodeEleveAvant11_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroPeriode), "PERIODE", Requise)
      .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise)
      .Reference(GRD_CHAMP(T, NumeroMention), "MENTION", Facultative)
      .Ansi(GRD_CHAMP(T, Commentaire), 255)
      .Taille(TailleRelationPeriodeEleveAvant11_0_0);
  D.Version(10, 0, 0, 0);
  D.Cle(true).Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal).Par(GRD_CHAMP(T, NumeroPeriode), ComparerCardinal);
  const auto Decrire = [](const void* A) {
    const Cardinal Numero = XiNumeroCourant(TNetRelationPeriodeEleve::Courant());
    (void)A;
    return DecrireRelationPeriodeEleve(Numero);
  };
  D.Verifier(GRD_CHAMP(T, NumeroPeriode), "PERIODE", "Matière incorrecte pour la RelationPeriodeEleve ",
             TypeCorrectionReference::Supprimer)
      .Requise()
      .Decrite(Decrire)
      .SupprimeeAvecRapport(rpe_detail::Supprimer);
  D.Verifier(GRD_CHAMP(T, NumeroEleve), "ELEVE", "Eleve incorrect pour la RelationPeriodeEleve ",
             TypeCorrectionReference::Supprimer)
      .Requise()
      .Decrite(Decrire)
      .SupprimeeAvecRapport(rpe_detail::Supprimer);
}

void InitialiserRelationPeriodeEleve(TypeRelationPeriodeEleve& Article) { Article = TypeRelationPeriodeEleve{}; }

bool ChercherRelationPeriodeEleve(Cardinal NumeroEleve, Cardinal NumeroPeriode) {
  grd::Xi<TypeRelationPeriodeEleve> X = TNetRelationPeriodeEleve::Courant();
  if (!X) return false;
  X->NumeroEleve = NumeroEleve;
  X->NumeroPeriode = NumeroPeriode;
  XiChercher(X, 2);
  return StatutXi == 1;
}

std::vector<Cardinal> NumerosRelationsPeriodeEleveDeMention(Cardinal NumeroMention) {
  return rpe_detail::Numeros(&TypeRelationPeriodeEleve::NumeroMention, NumeroMention);
}

std::vector<Cardinal> NumerosRelationsPeriodeEleveDePeriode(Cardinal NumeroPeriode) {
  return rpe_detail::Numeros(&TypeRelationPeriodeEleve::NumeroPeriode, NumeroPeriode);
}

bool ParcourirRelationsPeriodeEleveDeMention(Cardinal NumeroMention, const std::function<bool()>& Rappel) {
  grd::Xi<TypeRelationPeriodeEleve> X = TNetRelationPeriodeEleve::Courant();
  if (!X) return false;
  const std::vector<Cardinal> L = NumerosRelationsPeriodeEleveDeMention(NumeroMention);
  TNetRelationPeriodeEleve::TCurseurGarde Garde;
  bool Resultat = false;
  for (const Cardinal n : L)
    if (XiAllerANumero(X, n)) Resultat = Rappel ? Rappel() : false;
  return Resultat;
}

bool ExisteRelationPeriodeEleveAvecMention(Cardinal NumeroMention) {
  return !NumerosRelationsPeriodeEleveDeMention(NumeroMention).empty();
}

std::string LibelleMentionRelationPeriodeEleveCourante() {
  grd::Xi<TypeRelationPeriodeEleve> X = TNetRelationPeriodeEleve::Courant();
  return X && XiNumeroCourant(X) ? rpe_detail::LibelleMention(X->NumeroMention) : std::string();
}

std::string LibelleMentionRelationPeriodeEleve(Cardinal NumeroRelation) {
  TypeRelationPeriodeEleve R;
  return TNetRelationPeriodeEleve::Lire(NumeroRelation, R) ? rpe_detail::LibelleMention(R.NumeroMention)
                                                           : std::string();
}

std::string LibelleMentionEleveALaPeriode(Cardinal NumeroEleve, Cardinal NumeroPeriode) {
  grd::Xi<TypeRelationPeriodeEleve> X = TNetRelationPeriodeEleve::Courant();
  if (!X) return {};
  TypeRelationPeriodeEleve Cle;
  Cle.NumeroEleve = NumeroEleve;
  Cle.NumeroPeriode = NumeroPeriode;
  return LibelleMentionRelationPeriodeEleve(XiTrouverNumero(X, 2, &Cle));
}

std::string DecrireRelationPeriodeEleve(Cardinal Numero) {
  return "RelationPeriodeEleve : N°" + std::to_string(Numero) + ";";
}

bool SupprimerRelationPeriodeEleveCourante() {
  grd::Xi<TypeRelationPeriodeEleve> X = TNetRelationPeriodeEleve::Courant();
  TNetXi* T = rpe_detail::TableCourante();
  return X && T && XiNumeroCourant(X) && PasserelleArticles().Supprimer(*T, XiNumeroCourant(X));
}

}  // namespace grd
