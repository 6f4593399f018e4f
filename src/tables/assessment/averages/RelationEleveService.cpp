#include "tables/assessment/averages/RelationEleveService.h"

#include <algorithm>
#include <utility>

#include "engine/NetBase.h"
#include "engine/PorteurArticle.h"
#include "engine/PasserelleArticles.h"
#include "tables/assessment/Note.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/averages/Moyennes.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "platform/Format.h"
#include "tables/people/Eleve.h"
#include "tables/people/RoutinesEleve.h"
#include "tables/structure/Periode.h"

namespace grd {

namespace {
namespace res_detail {

TNetRelationEleveService* Table() {
  return dynamic_cast<TNetRelationEleveService*>(TableNetXiDeNom(BaseDIndexCourant(), "RELATIONELEVESERVICE"));
}

bool Creer(Cardinal Eleve, Cardinal Reglages, Word Bonus) {
  TNetRelationEleveService* T = Table();
  if (!T) return false;
  TypeRelationEleveService R;
  R.NumeroEleve = Eleve;
  R.NumeroRelationPeriodeService = Reglages;
  R.Bonus = Bonus;
  return PasserelleArticles().Creer(*T, &R);
}

template <class F>
bool Changer(Cardinal Numero, F Changement) {
  TNetRelationEleveService* T = Table();
  TypeRelationEleveService R;
  if (!T || !TNetRelationEleveService::Lire(Numero, R)) return false;
  Changement(R);
  return PasserelleArticles().Modifier(*T, Numero, &R);
}

bool ModifierBonus(Cardinal Numero, Word Bonus) {
  return Changer(Numero, [&](TypeRelationEleveService& R) { R.Bonus = Bonus; });
}
bool ModifierReglages(Cardinal Numero, Cardinal Reglages) {
  return Changer(Numero, [&](TypeRelationEleveService& R) { R.NumeroRelationPeriodeService = Reglages; });
}
bool Supprimer(Cardinal Numero) {
  TNetRelationEleveService* T = Table();
  return T && PasserelleArticles().Supprimer(*T, Numero);
}

// The settings of (service, period) as the averages read them (those of
// the group's whole service for a part of it); 0 when none.
Cardinal Reglages(Cardinal Service, Cardinal Periode) { return NumeroReglagesService(Service, Periode); }

Cardinal EleveCourant() {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  return X ? XiNumeroCourant(X) : 0;
}
Cardinal ServiceCourant() {
  grd::Xi<TypeService> X = TNetService::Courant();
  return X ? XiNumeroCourant(X) : 0;
}

bool EstVide(Word Bonus) { return Bonus == 0 || Bonus == NoteVide; }

std::vector<Cardinal> DuGroupe(Integer Cle, const TypeRelationEleveService& G) {
  std::vector<Cardinal> L;
  TNetRelationEleveService::Parcourir(
      [&] { return L.push_back(XiNumeroCourant(TNetRelationEleveService::Courant())), false; }, Cle, &G, 1);
  return L;
}

void Disposition(TDispositionStockee& D, Integer Remplissage) {
  using T = TypeRelationEleveService;
  // Not found: 0 without error; the checkers then delete the relation.
  const TOptionsReference Lue{.AvecDefaut = true, .Traduire = true};
  D.Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Lue)
      .Reference(GRD_CHAMP(T, NumeroRelationPeriodeService), "RELATIONPERIODESERVICE", Lue)
      .Champ(GRD_CHAMP(T, Bonus));
  if (Remplissage) D.Sauter(Remplissage);
}

}  // namespace res_detail
}  // namespace

GRD_DECLARER_TABLE(TNetRelationEleveService, "RELATIONELEVESERVICE", ".RES") {
  res_detail::Disposition(D.Courante(), 0);
  D.Courante().Taille(TailleRelationEleveServiceStockee);
  // The aligned record ends with two bytes of padding.
  TDispositionStockee& A = D.Avant(11, 0, 0, &TNetRelationEleveServiceAvant11_0_0::ClasseStatique);
  res_detail::Disposition(A, 2);
  A.Taille(TailleRelationEleveServiceAvant11_0_0);
  D.Cle(true)
      .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroRelationPeriodeService), ComparerCardinal);
  D.Cle(false)
      .Par(GRD_CHAMP(T, NumeroRelationPeriodeService), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal);
  D.Verifier(GRD_CHAMP(T, NumeroEleve), "ELEVE", "NumeroEleve incorrect", TypeCorrectionReference::Supprimer)
      .Requise();
  D.Verifier(GRD_CHAMP(T, NumeroRelationPeriodeService), "RELATIONPERIODESERVICE",
             "NumeroRelationPeriodeService incorrect", TypeCorrectionReference::Supprimer)
      .Requise();
}

void TNetRelationEleveService::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat,
                                               TTranslateurCle* Traducteur, const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeRelationEleveService*>(Enregistrement);
    TypeRelationEleveService R;
    R.Bonus = Source.Bonus;
    if (!(R.Bonus & 0x8000) && R.Bonus > NoteVingt) R.Bonus = NoteVingt;
    if (!Traducteur || !Traducteur->Traduire("ELEVE", Source.NumeroEleve, R.NumeroEleve)) R.NumeroEleve = 0;
    if (!Traducteur ||
        !Traducteur->Traduire("RELATIONPERIODESERVICE", Source.NumeroRelationPeriodeService,
                              R.NumeroRelationPeriodeService))
      R.NumeroRelationPeriodeService = 0;
    grd::Xi<TypeRelationEleveService> X = Handle();
    if (!X) return;
    Cardinal n = XiTrouverNumero(X, 2, &R);
    if (R.NumeroRelationPeriodeService) {
      TypeRelationPeriodeService P;
      if (!TRelationPeriodeService::Lire(R.NumeroRelationPeriodeService, P) ||
          !ServiceDuProprietaireFichier(P.NumeroService) ||
          NotesClotureesPeriodeService(P.NumeroPeriode, P.NumeroService))
        return;
    }
    if (n) {
      if (!res_detail::ModifierBonus(n, R.Bonus)) Resultat = ErreurImport("Modification de la RelationEleveService");
    } else if (res_detail::Creer(R.NumeroEleve, R.NumeroRelationPeriodeService, R.Bonus)) {
      n = XiTrouverNumero(X, 2, &R);
    } else {
      Resultat = ErreurImport("Création de la RelationEleveService");
    }
    if (Resultat) return;
    NoterTraductionImport(Traducteur, GetNom(), Source.Ident, n);
    Numero = n;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

void TNetRelationEleveService::SupprimerArticleImporte(const void* Paire, IPtr<IResultat>& Resultat) {
  Resultat = nullptr;
  try {
    const auto& Dans = *static_cast<const TArticleDansBase*>(Paire);
    const auto& A = *static_cast<const TypeRelationEleveService*>(Dans.Article);
    const Integer Index = Dans.Base ? Dans.Base->IndexBase() : -1;
    Cardinal Eleve = 0, Service = 0, Periode = 0;
    TypeEleve E;
    if (Index >= 0 && TNetEleve::LireDansBase(Index, A.NumeroEleve, E)) Eleve = TEleve::ChercherEquivalentCourant(E);
    TypeRelationPeriodeService P;
    if (Index >= 0 && TRelationPeriodeService::LireDansBase(Index, A.NumeroRelationPeriodeService, P)) {
      TypePeriode Q;
      if (P.NumeroPeriode && TPeriode::LireDansBase(Index, P.NumeroPeriode, Q))
        Periode = TPeriode::ChercherLibelle(Q.Libelle);
      TypeService S;
      if (TService::LireDansBase(Index, P.NumeroService, S)) {
        TArticleDansBase PaireService;
        ArticleDansBase(&S, Dans.Base, PaireService);
        Integer n = -1;
        if (auto* T = dynamic_cast<TNetService*>(TableNetXiDeNom(BaseDIndexCourant(), NomTableService)))
          T->ChercherArticleEquivalent(&PaireService, n);
        Service = n > 0 ? static_cast<Cardinal>(n) : 0;
      }
    }
    if (!Service || !ServiceDuProprietaireFichier(Service) || NotesClotureesPeriodeService(Periode, Service)) return;
    const Cardinal Reglages = TRelationPeriodeService::Numero(Periode, Service);
    const Cardinal n = Reglages ? NumeroRelationEleveService(Eleve, Reglages) : 0;
    if (n) {
      if (!res_detail::Supprimer(n)) Resultat = ErreurImport("Suppression de la RelationEleveService");
      return;
    }
    Resultat = IPtr<IResultat>(grd::Creer<TGrdResultatImportCarnelis>(
        Format("Article à supprimer non trouvé. Table %s, article [NumeroEleve = %d, NumeroRelationPeriodeService = %d]",
               {GetNom(), static_cast<Integer>(Eleve), static_cast<Integer>(Reglages)})));
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

void InitialiserRelationEleveService(TypeRelationEleveService& Article) { Article = TypeRelationEleveService{}; }
void SauverPointeurRelationEleveService() { TNetRelationEleveService::SauverPointeur(); }
bool RestaurerPointeurRelationEleveService() { return TNetRelationEleveService::RestaurerPointeur(); }

Cardinal NumeroRelationEleveService(Cardinal NumeroEleve, Cardinal NumeroRelationPeriodeService) {
  grd::Xi<TypeRelationEleveService> X = TNetRelationEleveService::Courant();
  if (!X) return 0;
  TypeRelationEleveService Cle;
  Cle.NumeroEleve = NumeroEleve;
  Cle.NumeroRelationPeriodeService = NumeroRelationPeriodeService;
  return XiTrouverNumero(X, 2, &Cle);
}

bool DefinirBonusEleveCourantService(Word Bonus, Cardinal Periode) {
  const Cardinal Reglages = res_detail::Reglages(res_detail::ServiceCourant(), Periode);
  if (!Reglages) return false;
  const Cardinal n = NumeroRelationEleveService(res_detail::EleveCourant(), Reglages);
  if (n) {
    TypeRelationEleveService R;
    TNetRelationEleveService::Lire(n, R);
    const bool Change = Bonus != R.Bonus;
    if (!Change) return false;
    if (!res_detail::EstVide(Bonus))
      res_detail::ModifierBonus(n, Bonus);
    else
      res_detail::Supprimer(n);
    return true;
  }
  if (res_detail::EstVide(Bonus)) return false;
  res_detail::Creer(res_detail::EleveCourant(), Reglages, Bonus);
  return true;
}

bool CreerRelationEleveService(Cardinal NumeroEleve, Cardinal NumeroService, Cardinal Periode, Word Bonus) {
  const Cardinal Reglages = res_detail::Reglages(NumeroService, Periode);
  return Reglages && res_detail::Creer(NumeroEleve, Reglages, Bonus);
}

bool ConvertirRelationEleveServiceCourante(TypeGenreNotation Genre) {
  grd::Xi<TypeRelationEleveService> X = TNetRelationEleveService::Courant();
  if (!X || Genre == Aucun || Genre == Multiple) return false;
  const Cardinal n = XiNumeroCourant(X);
  const TypeRelationEleveService R = *X;
  TypeRelationPeriodeService P;
  if (!TRelationPeriodeService::Lire(R.NumeroRelationPeriodeService, P)) return false;
  const Cardinal Service = P.NumeroService;
  // Per current period 1 to 6: the period it moves to (0 unchanged, -1
  // deleted), then the periods it is copied to.
  struct TChangement {
    Integer Vers;
    std::vector<Cardinal> Copies;
  };
  auto Changement = [&]() -> TChangement {
    const Cardinal Q = P.NumeroPeriode;
    switch (Genre) {
      case Trimestrielle:
        if (Q == 4) return {1, {}};
        if (Q == 5) return {2, {3}};
        if (Q == 6) return {1, {2, 3}};
        return {0, {}};
      case Semestrielle:
        if (Q == 1) return {4, {}};
        if (Q == 2) return {5, {}};
        if (Q == 3) return {-1, {}};
        if (Q == 6) return {4, {5}};
        return {0, {}};
      default:  // Annuelle
        if (Q == 1 || Q == 4) return {6, {}};
        if (Q == 2 || Q == 3 || Q == 5) return {-1, {}};
        return {0, {}};
    }
  }();
  if (Changement.Vers < 0) {
    res_detail::Supprimer(n);
  } else if (Changement.Vers > 0) {
    // Without settings for the new period the bonus stays where it is.
    if (const Cardinal Cible = res_detail::Reglages(Service, static_cast<Cardinal>(Changement.Vers)))
      res_detail::ModifierReglages(n, Cible);
  }
  for (Cardinal Copie : Changement.Copies) CreerRelationEleveService(R.NumeroEleve, Service, Copie, R.Bonus);
  return false;
}

void ConvertirRelationsEleveCourant(TypeGenreNotation Genre) {
  TRelationEleveService::ParcourirRelationsEleveCourant([&] { return ConvertirRelationEleveServiceCourante(Genre); });
}

void ListeRelationsEleve(Cardinal NumeroEleve, std::vector<Cardinal>& Liste) {
  TypeRelationEleveService G;
  G.NumeroEleve = NumeroEleve;
  Liste = res_detail::DuGroupe(2, G);
}

void ListeRelationsRelationPeriodeService(Cardinal NumeroRelationPeriodeService, std::vector<Cardinal>& Liste) {
  TypeRelationEleveService G;
  G.NumeroRelationPeriodeService = NumeroRelationPeriodeService;
  Liste = res_detail::DuGroupe(3, G);
}

bool TRelationEleveService::ParcourirRelationsEleveCourant(const std::function<bool()>& Rappel) {
  grd::Xi<TypeRelationEleveService> X = TNetRelationEleveService::Courant();
  if (!X) return false;
  std::vector<Cardinal> Liste;
  ListeRelationsEleve(res_detail::EleveCourant(), Liste);
  std::sort(Liste.begin(), Liste.end());
  TNetRelationEleveService::TCurseurGarde Garde;
  for (Cardinal n : Liste)
    if (XiAllerANumero(X, n) && Rappel()) return true;
  return false;
}

bool ParcourirRelationsRelationPeriodeServiceCourante(const std::function<bool()>& Rappel) {
  grd::Xi<TypeRelationPeriodeService> P = TNetRelationPeriodeService::Courant();
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  if (!P || !E || !TNetRelationEleveService::Courant()) return false;
  TypeRelationEleveService G;
  G.NumeroRelationPeriodeService = XiNumeroCourant(P);
  TNetEleve::TCurseurGarde GardeEleve;
  return TNetRelationEleveService::Parcourir(
      [&] {
        XiAllerANumero(E, TNetRelationEleveService::Courant()->NumeroEleve);
        return Rappel();
      },
      3, &G, 1);
}

void InscrireTableRelationEleveService() { InscrireTable<TNetRelationEleveService>(); }

}  // namespace grd
