#include "tables/structure/RelationNiveauPeriode.h"

#include "platform/RegistreCrochets.h"

#include <algorithm>
#include <utility>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/Periode.h"
#include "tables/structure/SelectionPeriode.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace rnp_detail {

TClassesDesElevesDuGroupe& PortClasses() {
  static TClassesDesElevesDuGroupe P;
  return P;
}

TNetXi* TableCourante() { return TableNetXiDeNom(BaseDIndexCourant(), "RELATIONNIVEAUPERIODE"); }

// The built-in pairs: (built-in level rank, key of the period's label).
struct TLienIntegre {
  Integer RangNiveau;
  const char* ClePeriode;
};
constexpr TLienIntegre LiensIntegres[] = {{4, "GrdPeriodeBrevetBlanc"}, {7, "GrdPeriodeBacBlanc"}};

Cardinal PeriodeIntegree(const char* Cle) { return TPeriode::ChercherLibelle(TypeChaineCourte<20>(TraduireCle(Cle))); }

bool EstModifiable(Cardinal Periode) {
  TypePeriode P;
  return TPeriode::Lire(Periode, P) && P.Modifiable;
}

bool Creer(Cardinal Periode, Cardinal Niveau) {
  grd::Xi<TypeRelationNiveauPeriode> X = TNetRelationNiveauPeriode::Courant();
  TNetXi* T = TableCourante();
  if (!X || !T || !Periode || !Niveau) return false;
  TypeRelationNiveauPeriode R;
  R.NumeroPeriode = Periode;
  R.NumeroNiveau = Niveau;
  const Cardinal Avant = XiNombreArticles(X);
  return PasserelleArticles().Creer(*T, &R) && XiNombreArticles(X) > Avant;
}

// The class at that position of the class table's key 2 (its number; 0).
Cardinal ClasseALaPosition(Cardinal Position) {
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  return C && Position ? XiNumeroALaPosition(C, Position, 2) : 0;
}

// Moves the group cursor to that position of key 2; the group's number.
Cardinal AllerAuGroupe(Cardinal Position) {
  grd::Xi<TypeGroupe> G = TNetGroupe::Courant();
  if (!G || !Position) return 0;
  const Cardinal n = XiNumeroALaPosition(G, Position, 2);
  return n && XiAllerANumero(G, n) ? n : 0;
}

Cardinal NiveauDeClasse(Cardinal Classe) {
  TypeClasse C;
  return TNetClasse::Lire(Classe, C) ? C.NumeroNiveau : 0;
}

}  // namespace rnp_detail
}  // namespace

const TDeclarationTable& TNetRelationNiveauPeriode::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRelationNiveauPeriode;
    const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
    TDeclarationTable D("RELATIONNIVEAUPERIODE", ".RNP", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroNiveau), "Niveau", Requise)
        .Reference(GRD_CHAMP(T, NumeroPeriode), "PERIODE", Requise);
    D.Avant(11, 0, 0, &TNetRelationNiveauPeriodeAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroNiveau), "Niveau", Requise)
        .Reference(GRD_CHAMP(T, NumeroPeriode), "PERIODE", Requise);
    D.Cle(true).Par(GRD_CHAMP(T, NumeroPeriode), ComparerCardinal).Par(GRD_CHAMP(T, NumeroNiveau), ComparerCardinal);
    D.Cle(true).Par(GRD_CHAMP(T, NumeroNiveau), ComparerCardinal).Par(GRD_CHAMP(T, NumeroPeriode), ComparerCardinal);
    D.Verifier(GRD_CHAMP(T, NumeroNiveau), "Niveau", "NumeroNiveau incorrect", TypeCorrectionReference::Supprimer);
    D.Verifier(GRD_CHAMP(T, NumeroPeriode), "PERIODE", "NumeroPeriode incorrect", TypeCorrectionReference::Supprimer);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void TNetRelationNiveauPeriode::CreerArticlesParDefaut() {
  grd::Xi<TypeRelationNiveauPeriode> X = Handle();
  if (!X) return;
  for (const auto& L : rnp_detail::LiensIntegres) {
    const Cardinal Niveau = TNiveau::NiveauPredefini(L.RangNiveau);
    const Cardinal Periode = rnp_detail::PeriodeIntegree(L.ClePeriode);
    if (!Niveau || !Periode) continue;
    TypeRelationNiveauPeriode R;
    R.NumeroPeriode = Periode;
    R.NumeroNiveau = Niveau;
    if (XiTrouverNumero(X, 2, &R)) continue;
    PasserelleArticles().Creer(*this, &R);
  }
}

bool TNetRelationNiveauPeriode::EstArticleParDefaut(const void* Article) {
  return TRelationNiveauPeriode::EstRelationParDefaut(*static_cast<const TypeRelationNiveauPeriode*>(Article));
}

bool TNetRelationNiveauPeriode::EstNumeroParDefaut(Cardinal Numero) {
  TypeRelationNiveauPeriode R;
  return XiLireArticle(Handle(), Numero, &R) && EstArticleParDefaut(&R);
}

Cardinal TRelationNiveauPeriode::Chercher(Cardinal Periode, Cardinal Niveau) {
  grd::Xi<TypeRelationNiveauPeriode> X = TNetRelationNiveauPeriode::Courant();
  if (!X) return 0;
  TypeRelationNiveauPeriode Cle;
  Cle.NumeroPeriode = Periode;
  Cle.NumeroNiveau = Niveau;
  return XiTrouverNumero(X, 2, &Cle);
}

bool TRelationNiveauPeriode::EstRelationParDefaut(const TypeRelationNiveauPeriode& Article) {
  const Cardinal Brevet = rnp_detail::PeriodeIntegree("GrdPeriodeBrevetBlanc");
  const Cardinal Bac = rnp_detail::PeriodeIntegree("GrdPeriodeBacBlanc");
  const Cardinal N3 = TNiveau::NiveauPredefini(4), NT = TNiveau::NiveauPredefini(7);
  if (!Brevet || !Bac || !N3 || !NT) return false;
  return (Article.NumeroNiveau == N3 && Article.NumeroPeriode == Brevet) ||
         (Article.NumeroNiveau == NT && Article.NumeroPeriode == Bac);
}

bool TRelationNiveauPeriode::EstNumeroParDefaut(Cardinal Numero) {
  TypeRelationNiveauPeriode R;
  return Lire(Numero, R) && EstRelationParDefaut(R);
}

bool TrouverRelationNiveauPeriode(Cardinal Periode, Cardinal Niveau) {
  grd::Xi<TypeRelationNiveauPeriode> X = TNetRelationNiveauPeriode::Courant();
  if (!X) return false;
  X->NumeroPeriode = Periode;
  X->NumeroNiveau = Niveau;
  XiChercher(X, 2);
  return StatutXi == 1;
}

bool RelationNiveauPeriodeEstParDefaut(Cardinal Numero) {
  TNetRelationNiveauPeriode::TCurseurGarde Garde;
  return TRelationNiveauPeriode::EstNumeroParDefaut(Numero);
}

void SauverPointeurRelationNiveauPeriode() { TNetRelationNiveauPeriode::SauverPointeur(); }
void RestaurerPointeurRelationNiveauPeriode() { TNetRelationNiveauPeriode::RestaurerPointeur(); }

void RelationsDeNiveau(Cardinal Niveau, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TypeRelationNiveauPeriode G;
  G.NumeroNiveau = Niveau;
  TNetRelationNiveauPeriode::Parcourir(
      [&] { return Liste.push_back(XiNumeroCourant(TNetRelationNiveauPeriode::Courant())), false; }, 3, &G, 1);
}

void RelationsDePeriodeNiveau(Cardinal Periode, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TypeRelationNiveauPeriode G;
  G.NumeroPeriode = Periode;
  TNetRelationNiveauPeriode::Parcourir(
      [&] { return Liste.push_back(XiNumeroCourant(TNetRelationNiveauPeriode::Courant())), false; }, 2, &G, 1);
}

bool ParcourirRelationsNiveauPeriodeCourante(const std::function<bool()>& Rappel) {
  grd::Xi<TypePeriode> P = TNetPeriode::Courant();
  if (!P || !XiNumeroCourant(P)) return false;
  TypeRelationNiveauPeriode G;
  G.NumeroPeriode = XiNumeroCourant(P);
  return TNetRelationNiveauPeriode::Parcourir(Rappel, 2, &G, 1);
}

void NiveauxDePeriode(Cardinal Periode, std::vector<Cardinal>& Niveaux) {
  grd::Xi<TypeRelationNiveauPeriode> X = TNetRelationNiveauPeriode::Courant();
  if (!X || !Periode) return;
  TypeRelationNiveauPeriode Cle;
  Cle.NumeroPeriode = Periode;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeRelationNiveauPeriode R;
  while (XiIterateurSuivant(It, &R) && R.NumeroPeriode == Periode) Niveaux.push_back(R.NumeroNiveau);
}

void NiveauxDePeriodeCourante(std::vector<Cardinal>& Niveaux) {
  grd::Xi<TypePeriode> P = TNetPeriode::Courant();
  if (P) NiveauxDePeriode(XiNumeroCourant(P), Niveaux);
}

bool PeriodeCouranteANiveau() {
  std::vector<Cardinal> N;
  NiveauxDePeriodeCourante(N);
  return !N.empty();
}

void LibellesNiveauxPeriodeCourante(std::string& Texte) {
  Texte.clear();
  std::vector<Cardinal> Niveaux;
  NiveauxDePeriodeCourante(Niveaux);
  grd::Xi<TypeNiveau> N = TNetNiveau::Courant();
  if (!N) return;
  TNetNiveau::TCurseurGarde Garde;
  for (Cardinal n : Niveaux) {
    if (!XiAllerANumero(N, n)) continue;
    std::string L;
    LibelleNiveauCourant(false, L);
    if (!Texte.empty()) Texte += ",";
    Texte += L;
  }
}

bool SupprimerRelationNiveauPeriode(Cardinal Periode, Cardinal Niveau) {
  const Cardinal n = TRelationNiveauPeriode::Chercher(Periode, Niveau);
  if (!n) return true;
  TNetXi* T = rnp_detail::TableCourante();
  return T && PasserelleArticles().Supprimer(*T, n) && !TRelationNiveauPeriode::Existe(n);
}

Integer PeriodeHorsNiveauClasse(Cardinal Periode, Cardinal Classe) {
  if (!rnp_detail::EstModifiable(Periode)) return 0;
  return TRelationNiveauPeriode::ExisteLien(Periode, rnp_detail::NiveauDeClasse(Classe)) ? 0 : 1;
}

Integer PeriodeHorsNiveauGroupe(Cardinal Periode, Cardinal PositionGroupe) {
  if (!rnp_detail::EstModifiable(Periode)) return 0;
  const Cardinal Groupe = rnp_detail::AllerAuGroupe(PositionGroupe);
  const TypeDatePeriode& Filtre = SelectionPeriode().FiltreDatePeriode;
  if (const Cardinal Niveau = Groupe ? NiveauGroupeCourant(Filtre.DateDebut, Filtre.DateFin) : 0)
    return TRelationNiveauPeriode::ExisteLien(Periode, Niveau) ? 0 : 1;
  std::vector<Cardinal> Classes;
  if (Groupe) ClassesDesElevesDuGroupe(Groupe, Filtre.DateDebut, Filtre.DateFin, Classes);
  Integer Liees = 0, NonLiees = 0;
  for (Cardinal c : Classes)
    ++(TRelationNiveauPeriode::ExisteLien(Periode, rnp_detail::NiveauDeClasse(c)) ? Liees : NonLiees);
  if (!Classes.empty() && !NonLiees) return 0;
  if (!Classes.empty() && !Liees) return 1;
  return LienNiveauPeriodeMixte;
}

Integer EtatLienNiveauPeriode(Cardinal Periode, Cardinal PositionClasse, Cardinal PositionGroupe) {
  if (PositionClasse) return PeriodeHorsNiveauClasse(Periode, rnp_detail::ClasseALaPosition(PositionClasse));
  return PeriodeHorsNiveauGroupe(Periode, PositionGroupe);
}

Integer EtatLienNiveauPeriodeSelection(Cardinal PositionClasse, Cardinal PositionGroupe) {
  return EtatLienNiveauPeriode(SelectionPeriode().FiltreDatePeriode.Periode, PositionClasse, PositionGroupe);
}

bool LierPeriodeAuxNiveaux(Cardinal PositionClasse, Cardinal PositionGroupe, Cardinal Periode) {
  if (PositionClasse) {
    const Cardinal Niveau = rnp_detail::NiveauDeClasse(rnp_detail::ClasseALaPosition(PositionClasse));
    return Niveau && rnp_detail::Creer(Periode, Niveau);
  }
  const Cardinal Groupe = rnp_detail::AllerAuGroupe(PositionGroupe);
  if (!Groupe) return false;
  const TypeDatePeriode& Filtre = SelectionPeriode().FiltreDatePeriode;
  if (const Cardinal Niveau = NiveauGroupeCourant(Filtre.DateDebut, Filtre.DateFin))
    return rnp_detail::Creer(Periode, Niveau);
  std::vector<Cardinal> Classes;
  ClassesDesElevesDuGroupe(Groupe, Filtre.DateDebut, Filtre.DateFin, Classes);
  for (Cardinal c : Classes)
    if (!rnp_detail::Creer(Periode, rnp_detail::NiveauDeClasse(c))) return false;
  return true;
}

void DefinirClassesDesElevesDuGroupe(TClassesDesElevesDuGroupe Port) { rnp_detail::PortClasses() = std::move(Port); }

void EnregistrerCrochetsRelationNiveauPeriode() {
  EnregistrerCrochet("ClassesDesElevesDuGroupe", "tables/people", [] { return static_cast<bool>(rnp_detail::PortClasses()); });
}

void ClassesDesElevesDuGroupe(Cardinal Groupe, TDateTime Debut, TDateTime Fin, std::vector<Cardinal>& Classes) {
  Classes.clear();
  std::vector<Cardinal> Brutes;
  if (const auto& F = rnp_detail::PortClasses()) F(Groupe, Debut, Fin, Brutes);
  for (Cardinal c : Brutes)
    if (std::find(Classes.begin(), Classes.end(), c) == Classes.end()) Classes.push_back(c);
}

}  // namespace grd
