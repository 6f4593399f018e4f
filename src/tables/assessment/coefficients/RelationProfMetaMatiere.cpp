#include "tables/assessment/coefficients/RelationProfMetaMatiere.h"

#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/marks/Devoir.h"

namespace grd {

namespace {
namespace rpm_detail {

TNetRelationProfMetaMatiere* Table() {
  return dynamic_cast<TNetRelationProfMetaMatiere*>(TableNetXiDeNom(BaseDIndexCourant(), "RELATIONPROFMETAMATIERE"));
}

void Disposition(TDispositionStockee& D) {
  using T = TypeRelationProfMetaMatiere;
  const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
  D.Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroProfesseur), "PROFESSEUR", Requise)
      .Reference(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", Requise)
      .Reference(GRD_CHAMP(T, NumeroNiveau), "Niveau", Requise)
      .Champ(GRD_CHAMP(T, Moyennes))
      .Champ(GRD_CHAMP(T, EcartsSup))
      .Champ(GRD_CHAMP(T, EcartsInf))
      .Champ(GRD_CHAMP(T, Coefficients))
      .Taille(TailleRelationProfMetaMatiereStockee);
}

}  // namespace rpm_detail
}  // namespace

GRD_DECLARER_TABLE(TNetRelationProfMetaMatiere, "RELATIONPROFMETAMATIERE", ".RPM") {
  rpm_detail::Disposition(D.Courante());
  rpm_detail::Disposition(D.Avant(11, 0, 0, &TNetRelationProfMetaMatiereAvant11_0_0::ClasseStatique));
  D.Cle(true)
      .Par(GRD_CHAMP(T, NumeroMetaMatiere), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroNiveau), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroProfesseur), ComparerCardinal);
  D.Cle(false)
      .Par(GRD_CHAMP(T, NumeroMetaMatiere), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroProfesseur), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroNiveau), ComparerCardinal);
  D.Cle(false)
      .Par(GRD_CHAMP(T, NumeroNiveau), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroProfesseur), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroMetaMatiere), ComparerCardinal);
  D.Cle(false)
      .Par(GRD_CHAMP(T, NumeroProfesseur), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroMetaMatiere), ComparerCardinal);
  D.Verifier(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE",
             "Vérification  : RelationProfMetaMatiere Perte référence MetaMatière ", TypeCorrectionReference::Supprimer)
      .Requise();
  D.Verifier(GRD_CHAMP(T, NumeroProfesseur), "PROFESSEUR",
             "Vérification  : RelationProfMetaMatiere Perte référence Professeur ", TypeCorrectionReference::Supprimer)
      .Requise();
}

Cardinal TRelationProfMetaMatiere::Chercher(Cardinal NumeroMetaMatiere, Cardinal NumeroNiveau,
                                            Cardinal NumeroProfesseur) {
  grd::Xi<TypeRelationProfMetaMatiere> X = TNetRelationProfMetaMatiere::Courant();
  if (!X) return 0;
  TypeRelationProfMetaMatiere R;
  R.NumeroMetaMatiere = NumeroMetaMatiere;
  R.NumeroNiveau = NumeroNiveau;
  R.NumeroProfesseur = NumeroProfesseur;
  return XiTrouverNumero(X, 2, &R);
}

void InitialiserRelationProfMetaMatiere(TypeRelationProfMetaMatiere& Article) {
  Article = TypeRelationProfMetaMatiere{};
}

bool CreerRelationProfMetaMatiere(Cardinal NumeroProfesseur, Cardinal NumeroMetaMatiere, Cardinal NumeroNiveau) {
  TNetRelationProfMetaMatiere* T = rpm_detail::Table();
  if (!T) return false;
  TypeRelationProfMetaMatiere R;
  R.NumeroProfesseur = NumeroProfesseur;
  R.NumeroMetaMatiere = NumeroMetaMatiere;
  R.NumeroNiveau = NumeroNiveau;
  return PasserelleArticles().Creer(*T, &R);
}

std::vector<Cardinal> NumerosRelationsProfMetaMatiereDuProfesseur(Cardinal NumeroProfesseur) {
  std::vector<Cardinal> L;
  TypeRelationProfMetaMatiere G;
  G.NumeroProfesseur = NumeroProfesseur;
  TNetRelationProfMetaMatiere::Parcourir(
      [&] { return L.push_back(XiNumeroCourant(TNetRelationProfMetaMatiere::Courant())), false; }, 5, &G, 1);
  return L;
}

Cardinal RelationProfMetaMatiereDuService(Cardinal NumeroService, bool Creer) {
  TypeService S;
  if (!TNetRelationProfMetaMatiere::Courant() || !TService::Lire(NumeroService, S)) return 0;
  const Cardinal Meta = NumeroMetaMatiereService(NumeroService);
  const Cardinal Niveau = NumeroNiveauService(NumeroService);
  if (const Cardinal n = TRelationProfMetaMatiere::Chercher(Meta, Niveau, S.NumeroProfesseur)) return n;
  if (!Creer || !Meta || !Niveau || !S.NumeroProfesseur) return 0;
  if (!CreerRelationProfMetaMatiere(S.NumeroProfesseur, Meta, Niveau)) return 0;
  return TRelationProfMetaMatiere::Chercher(Meta, Niveau, S.NumeroProfesseur);
}

Cardinal RelationProfMetaMatiereDuDevoir(Cardinal NumeroDevoir) {
  const Cardinal Service = TDevoir::NumeroService(NumeroDevoir);
  return Service ? RelationProfMetaMatiereDuService(Service, true) : 0;
}

void InscrireTableRelationProfMetaMatiere() { InscrireTable<TNetRelationProfMetaMatiere>(); }

void BrancherTotauxDevoirs() {
  TPortsDevoirs P = PortsDevoirs();
  P.LireTotauxProfMetaMatiere = [](Cardinal Devoir, TTotauxProfMetaMatiere& Totaux) {
    TypeRelationProfMetaMatiere R;
    const Cardinal n = RelationProfMetaMatiereDuDevoir(Devoir);
    if (!n || !TRelationProfMetaMatiere::Lire(n, R)) return false;
    Totaux = TTotauxProfMetaMatiere{R.Moyennes, R.EcartsSup, R.EcartsInf, R.Coefficients};
    return true;
  };
  P.EcrireTotauxProfMetaMatiere = [](Cardinal Devoir, const TTotauxProfMetaMatiere& Totaux) {
    TNetRelationProfMetaMatiere* T = rpm_detail::Table();
    TypeRelationProfMetaMatiere R;
    const Cardinal n = RelationProfMetaMatiereDuDevoir(Devoir);
    if (!T || !n || !TRelationProfMetaMatiere::Lire(n, R)) return false;
    R.Moyennes = Totaux.Moyenne;
    R.EcartsSup = Totaux.EcartSup;
    R.EcartsInf = Totaux.EcartInf;
    R.Coefficients = Totaux.Coefficients;
    return PasserelleArticles().Modifier(*T, n, &R);
  };
  DefinirPortsDevoirs(std::move(P));
}

}  // namespace grd
