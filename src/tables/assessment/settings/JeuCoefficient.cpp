#include "tables/assessment/settings/JeuCoefficient.h"

#include <algorithm>
#include <cstring>

#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "engine/TraductionIdents.h"
#include "platform/Chaines.h"
#include "tables/people/Eleve.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Periode.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace jeux_detail {

template <class TTable>
Cardinal NumeroCourant() {
  auto X = TTable::Courant();
  return X ? XiNumeroCourant(X) : 0;
}

TNetRelationEleveJeuCoefficient* TableRelations() {
  return dynamic_cast<TNetRelationEleveJeuCoefficient*>(
      TableNetXiDeNom(BaseDIndexCourant(), "RELATIONELEVEJEUCOEFFICIENT"));
}

// The articles whose first fields of key Cle are Groupe's, in key order.
template <class TTable>
std::vector<Cardinal> NumerosDuGroupe(Integer Cle, const typename TTable::Type& Groupe, Integer NombreChamps) {
  std::vector<Cardinal> L;
  TTable::Parcourir([&] { return L.push_back(XiNumeroCourant(TTable::Courant())), false; }, Cle, &Groupe,
                    NombreChamps);
  return L;
}

}  // namespace jeux_detail
}  // namespace

// ---- JEUCOEFFICIENT

GRD_DECLARER_TABLE(TNetJeuCoefficient, "JEUCOEFFICIENT", ".JEU") {
  const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
  D.Courante()
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroClasse), "Classe", Requise)
      .Reference(GRD_CHAMP(T, NumeroPeriode), "PERIODE", Requise)
      .Champ(GRD_CHAMP(T, Libelle))
      .Taille(TailleJeuCoefficientStockee);
  // Byte 4 marks an article changed in a teacher-side base; 5 to 7 are
  // padding.
  D.Avant(11, 0, 0, &TNetJeuCoefficientAvant11_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Sauter(4)
      .Reference(GRD_CHAMP(T, NumeroClasse), "Classe", Requise)
      .Reference(GRD_CHAMP(T, NumeroPeriode), "PERIODE", Requise)
      .Ansi(GRD_CHAMP(T, Libelle), 15)
      .Taille(TailleJeuCoefficientAvant11_0_0)
      .ModifieEnseignant(4);
  D.Cle(true)
      .Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroPeriode), ComparerCardinal)
      .Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
  D.Verifier(GRD_CHAMP(T, NumeroClasse), "Classe", "NumeroClasse incorrect", TypeCorrectionReference::Supprimer)
      .Requise();
  D.Verifier(GRD_CHAMP(T, NumeroPeriode), "PERIODE", "NumeroPeriode incorrect", TypeCorrectionReference::Supprimer)
      .Requise();
}

void TNetJeuCoefficient::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                         const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeJeuCoefficient*>(Enregistrement);
    TypeJeuCoefficient R = Source;
    R.Ident = 0;
    if (!Traducteur || !Traducteur->Traduire("Classe", Source.NumeroClasse, R.NumeroClasse)) R.NumeroClasse = 0;
    if (!Traducteur || !Traducteur->Traduire("PERIODE", Source.NumeroPeriode, R.NumeroPeriode)) R.NumeroPeriode = 0;
    // Positioned on the trimmed label: blanks around it would place the
    // search before every label.
    TypeJeuCoefficient Cherche = R;
    Cherche.Libelle.SetValeur(Trim(Source.Libelle.GetValeur()));
    grd::Xi<TypeJeuCoefficient> X = Handle();
    if (!X) return;
    // Class and period are part of the text compared, so that only the sets
    // of that class and period match.
    Cardinal n = ChercherParTexteDans(X, 2, Cherche, [](const TypeJeuCoefficient& J) {
      return std::to_string(J.NumeroClasse) + "|" + std::to_string(J.NumeroPeriode) + "|" + J.Libelle.GetValeur();
    });
    if (!n) {
      if (!PasserelleArticles().Creer(*this, &R)) {
        Resultat = ErreurImport("Echec de création du jeu de coefficients");
        return;
      }
      n = XiNumeroCourant(X);
    }
    NoterTraductionImport(Traducteur, GetNom(), Source.Ident, n);
    Numero = n;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

IPtr<IResultat> TNetJeuCoefficient::ChercherArticleEquivalent(const void* ArticleDansBase, Integer& Numero) {
  const auto* Paire = static_cast<const TArticleDansBase*>(ArticleDansBase);
  const auto& Autre = *static_cast<const TypeJeuCoefficient*>(Paire->Article);
  const Integer Index = IndexBaseEntite(GetBase());
  const Cardinal n = TJeuCoefficient::ChercherEquivalent(Index, Autre);
  TypeJeuCoefficient Copie;
  Numero = n && TJeuCoefficient::LireDansBase(Index, n, Copie) ? static_cast<Integer>(n) : 0;
  return nullptr;
}

bool TJeuCoefficient::LireDansBase(Integer IndexBase, Cardinal Numero, TypeJeuCoefficient& Article) {
  if (TNetJeuCoefficient::LireDansBase(IndexBase, Numero, Article)) return true;
  Article = TypeJeuCoefficient{};
  return false;
}

Cardinal TJeuCoefficient::ChercherEquivalent(Integer IndexBase, const TypeJeuCoefficient& Article) {
  grd::Xi<TypeJeuCoefficient> X = TNetJeuCoefficient::CourantDansBase(IndexBase);
  if (!X) return 0;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Article);
  TypeJeuCoefficient Trouve;
  if (!XiIterateurSuivant(It, &Trouve)) return 0;
  return Trouve.NumeroClasse == Article.NumeroClasse && Trouve.NumeroPeriode == Article.NumeroPeriode &&
                 std::memcmp(&Trouve.Libelle, &Article.Libelle, sizeof Article.Libelle) == 0
             ? It.Article
             : 0;
}

void InitialiserJeuCoefficient(TypeJeuCoefficient& Article) { Article = TypeJeuCoefficient{}; }
void SauverPointeurJeuCoefficient() { TNetJeuCoefficient::SauverPointeur(); }
bool RestaurerPointeurJeuCoefficient() { return TNetJeuCoefficient::RestaurerPointeur(); }

std::vector<Cardinal> NumerosJeuxCoefficientsDeLaClasse(Cardinal Classe) {
  std::vector<Cardinal> L;
  TNetJeuCoefficient::Parcourir([&] {
    grd::Xi<TypeJeuCoefficient> X = TNetJeuCoefficient::Courant();
    if (X->NumeroClasse == Classe) L.push_back(XiNumeroCourant(X));
    return false;
  });
  return L;
}

std::vector<Cardinal> NumerosJeuxCoefficientsDeLaPeriode(Cardinal Periode) {
  std::vector<Cardinal> L;
  TNetJeuCoefficient::Parcourir([&] {
    grd::Xi<TypeJeuCoefficient> X = TNetJeuCoefficient::Courant();
    if (X->NumeroPeriode == Periode) L.push_back(XiNumeroCourant(X));
    return false;
  });
  return L;
}

Cardinal PositionPremierJeuCoefficient(Cardinal Classe, Cardinal Periode) {
  grd::Xi<TypeJeuCoefficient> X = TNetJeuCoefficient::Courant();
  if (!X) return 0;
  X->NumeroClasse = Classe;
  X->NumeroPeriode = Periode;
  X->Libelle.SetValeur("");
  return XiChercher(X, 2);
}

bool AllerAJeuCoefficientDeRang(Integer Rang, Cardinal Classe, Cardinal Periode) {
  grd::Xi<TypeJeuCoefficient> X = TNetJeuCoefficient::Courant();
  if (!X) return false;
  const Cardinal p = PositionPremierJeuCoefficient(Classe, NormaliserPeriode(Periode));
  if (Rang + static_cast<Integer>(p) == 1) return false;
  return XiAllerAPosition(X, 2, static_cast<Cardinal>(Rang + static_cast<Integer>(p) - 1));
}

bool ParcourirJeuxCoefficientsClasseCourante(const std::function<bool()>& Rappel) {
  if (!TNetJeuCoefficient::Courant()) return false;
  const Cardinal Classe = jeux_detail::NumeroCourant<TNetClasse>();
  const Cardinal Periode = NormaliserPeriode(jeux_detail::NumeroCourant<TNetPeriode>());
  TypeJeuCoefficient G;
  G.NumeroClasse = Classe;
  G.NumeroPeriode = Periode;
  // Walked on the class alone, the period tested, as each set is current.
  return TNetJeuCoefficient::Parcourir(
      [&] { return TNetJeuCoefficient::Courant()->NumeroPeriode == Periode && Rappel(); }, 2, &G, 1);
}

Integer NombreJeuxCoefficientsClasseCourante() {
  Integer n = 0;
  ParcourirJeuxCoefficientsClasseCourante([&] { return ++n, false; });
  return n;
}

void LibelleJeuCoefficient(Cardinal Position, std::string& Texte) {
  if (Position > 0) {
    Texte.clear();
    grd::Xi<TypeJeuCoefficient> X = TNetJeuCoefficient::Courant();
    if (!X) return;
    TypeJeuCoefficient J;
    if (XiLireALaPosition(X, 2, Position, &J)) Texte = J.Libelle.GetValeur();
    return;
  }
  const Cardinal Periode = jeux_detail::NumeroCourant<TNetPeriode>();
  if (Periode > 6)
    LibellePeriode(Periode, Texte);
  else
    Texte = TraduireCle("GrdJeuCoefficientStandard");
}

// ---- RELATIONELEVEJEUCOEFFICIENT

namespace {
namespace jeux_detail {
void DispositionRelation(TDispositionStockee& D) {
  using T = TypeRelationEleveJeuCoefficient;
  const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
  D.Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise)
      .Reference(GRD_CHAMP(T, NumeroJeuCoefficient), "JEUCOEFFICIENT", Requise)
      .Reference(GRD_CHAMP(T, NumeroPeriode), "PERIODE", Requise)
      .Taille(TailleRelationEleveJeuCoefficientStockee);
}
}  // namespace jeux_detail
}  // namespace

GRD_DECLARER_TABLE(TNetRelationEleveJeuCoefficient, "RELATIONELEVEJEUCOEFFICIENT", ".REJ") {
  jeux_detail::DispositionRelation(D.Courante());
  jeux_detail::DispositionRelation(D.Avant(11, 0, 0, &TNetRelationEleveJeuCoefficientAvant11_0_0::ClasseStatique));
  D.Cle(true).Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal).Par(GRD_CHAMP(T, NumeroPeriode), ComparerCardinal);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroPeriode), ComparerCardinal).Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal);
  D.Cle(false)
      .Par(GRD_CHAMP(T, NumeroJeuCoefficient), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal);
  D.Verifier(GRD_CHAMP(T, NumeroEleve), "ELEVE", "NumeroEleve incorrect", TypeCorrectionReference::Supprimer)
      .Requise();
  D.Verifier(GRD_CHAMP(T, NumeroJeuCoefficient), "JEUCOEFFICIENT", "NumeroJeuCoefficient incorrect",
             TypeCorrectionReference::Supprimer)
      .Requise();
  D.Verifier(GRD_CHAMP(T, NumeroPeriode), "PERIODE", "NumeroPeriode incorrect", TypeCorrectionReference::Supprimer)
      .Requise();
}

void TNetRelationEleveJeuCoefficient::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat,
                                                      TTranslateurCle* Traducteur, const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeRelationEleveJeuCoefficient*>(Enregistrement);
    TypeRelationEleveJeuCoefficient R;
    if (!Traducteur || !Traducteur->Traduire("ELEVE", Source.NumeroEleve, R.NumeroEleve)) R.NumeroEleve = 0;
    if (!Traducteur || !Traducteur->Traduire("PERIODE", Source.NumeroPeriode, R.NumeroPeriode)) R.NumeroPeriode = 0;
    grd::Xi<TypeRelationEleveJeuCoefficient> X = Handle();
    if (!X) return;
    const Cardinal n = XiTrouverNumero(X, 2, &R);
    if (!n) return;
    NoterTraductionImport(Traducteur, GetNom(), Source.Ident, n);
    Numero = n;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

void InitialiserRelationEleveJeuCoefficient(TypeRelationEleveJeuCoefficient& Article) {
  Article = TypeRelationEleveJeuCoefficient{};
}
void SauverPointeurRelationEleveJeuCoefficient() { TNetRelationEleveJeuCoefficient::SauverPointeur(); }
bool RestaurerPointeurRelationEleveJeuCoefficient() { return TNetRelationEleveJeuCoefficient::RestaurerPointeur(); }

bool AffecterJeuCoefficientEleve(Cardinal Eleve, Cardinal JeuCoefficient, Cardinal Periode) {
  TNetRelationEleveJeuCoefficient* T = jeux_detail::TableRelations();
  grd::Xi<TypeRelationEleveJeuCoefficient> X = TNetRelationEleveJeuCoefficient::Courant();
  if (!T || !X) return false;
  TypeRelationEleveJeuCoefficient R;
  R.NumeroEleve = Eleve;
  R.NumeroPeriode = Periode;
  if (const Cardinal n = XiTrouverNumero(X, 2, &R)) {
    if (!JeuCoefficient) return PasserelleArticles().Supprimer(*T, n);
    TNetRelationEleveJeuCoefficient::Lire(n, R);
    R.NumeroJeuCoefficient = JeuCoefficient;
    return PasserelleArticles().Modifier(*T, n, &R);
  }
  // A relation needs its set: none to assign is refused.
  if (!JeuCoefficient) return false;
  R.NumeroJeuCoefficient = JeuCoefficient;
  return PasserelleArticles().Creer(*T, &R);
}

bool AffecterJeuCoefficientEleveCourant(Cardinal JeuCoefficient, Cardinal Periode) {
  return AffecterJeuCoefficientEleve(jeux_detail::NumeroCourant<TNetEleve>(), JeuCoefficient, Periode);
}

std::vector<Cardinal> NumerosRelationsJeuCoefficientDeLEleve(Cardinal Eleve) {
  TypeRelationEleveJeuCoefficient G;
  G.NumeroEleve = Eleve;
  return jeux_detail::NumerosDuGroupe<TNetRelationEleveJeuCoefficient>(2, G, 1);
}

std::vector<Cardinal> NumerosRelationsDuJeuCoefficient(Cardinal JeuCoefficient) {
  TypeRelationEleveJeuCoefficient G;
  G.NumeroJeuCoefficient = JeuCoefficient;
  return jeux_detail::NumerosDuGroupe<TNetRelationEleveJeuCoefficient>(4, G, 1);
}

std::vector<Cardinal> NumerosRelationsJeuCoefficientDeLaPeriode(Cardinal Periode) {
  TypeRelationEleveJeuCoefficient G;
  G.NumeroPeriode = Periode;
  return jeux_detail::NumerosDuGroupe<TNetRelationEleveJeuCoefficient>(3, G, 1);
}

bool AllerARelationEleveCourantPeriode(Cardinal Periode) {
  grd::Xi<TypeRelationEleveJeuCoefficient> X = TNetRelationEleveJeuCoefficient::Courant();
  if (!X) return false;
  X->NumeroEleve = jeux_detail::NumeroCourant<TNetEleve>();
  X->NumeroPeriode = Periode;
  XiChercher(X, 2);
  return StatutXi == 1;
}

Cardinal JeuCoefficientEleveCourant(Cardinal Periode) {
  if (Periode >= 1 && Periode <= 6) Periode = 1;
  return AllerARelationEleveCourantPeriode(Periode) ? TNetRelationEleveJeuCoefficient::Courant()->NumeroJeuCoefficient
                                                    : 0;
}

Cardinal JeuCoefficientEleve(Cardinal Eleve, Cardinal Periode) {
  if (!TNetEleve::Courant()) return 0;
  TNetEleve::TCurseurGarde Garde;
  if (!XiAllerANumero(TNetEleve::Courant(), Eleve)) return 0;
  return JeuCoefficientEleveCourant(Periode);
}

bool ParcourirRelationsEleveCourant(const std::function<bool()>& Rappel) {
  grd::Xi<TypeRelationEleveJeuCoefficient> X = TNetRelationEleveJeuCoefficient::Courant();
  if (!X) return false;
  std::vector<Cardinal> L = NumerosRelationsJeuCoefficientDeLEleve(jeux_detail::NumeroCourant<TNetEleve>());
  std::sort(L.begin(), L.end());
  TNetRelationEleveJeuCoefficient::TCurseurGarde Garde;
  for (Cardinal n : L)
    if (XiAllerANumero(X, n) && Rappel()) return true;
  return false;
}

bool ParcourirRelationsJeuCoefficientCourant(const std::function<bool()>& Rappel) {
  TypeRelationEleveJeuCoefficient G;
  G.NumeroJeuCoefficient = jeux_detail::NumeroCourant<TNetJeuCoefficient>();
  return TNetRelationEleveJeuCoefficient::Parcourir(Rappel, 4, &G, 1);
}

void InscrireTablesJeuxCoefficients() {
  InscrireTable<TNetJeuCoefficient>();
  InscrireTable<TNetRelationEleveJeuCoefficient>();
}

}  // namespace grd
