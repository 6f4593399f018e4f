#include "tables/people/RelationClasseEleve.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "tables/people/AppartenancesDatees.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "engine/PortsBase.h"
#include "platform/DateHeure.h"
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

void TNetRelationClasseEleve::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat,
                                              TTranslateurCle* Traducteur, const void* Enregistrement) {
  appartenances::Importer<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(*this, "Classe", Numero, Resultat, Traducteur,
                                                                             Enregistrement);
}

void InitialiserRelationClasseEleve(TypeRelationClasseEleve& Article) {
  Article = TypeRelationClasseEleve{};
  Article.DateFin = DateSansFin;
}

double PremierJourAnnee() { return TTempsGRD::PremiereDate(IndexBaseEntite(IndexBaseCourante())); }
double DernierJourAnneeScolaire() { return PremierJourAnnee() + 364; }

namespace {
namespace relation_classe_detail {

template <class F>
void Parcourir(Integer Cle, Cardinal Numero, double DateDebut, double DateFin, F&& Rappel) {
  appartenances::Parcourir<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(
      Cle == 3, Numero, DateDebut, DateFin, [&](Cardinal, const TypeRelationClasseEleve& R) { return Rappel(R); });
}

std::vector<Cardinal> Liste(Integer Cle, Cardinal Numero, double DateDebut, double DateFin, bool Directement) {
  return appartenances::Liste<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(
      Cle == 3, Numero, DateDebut, DateFin, Directement);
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

namespace {
namespace relation_classe_detail {

TNotesEleveSurPeriode Notes;

// The first membership of the student whose DateFin is not before D.
bool PremiereApres(Cardinal NumeroEleve, double D, TypeRelationClasseEleve& R, Cardinal& Numero) {
  grd::Xi<TypeRelationClasseEleve> X = TNetRelationClasseEleve::Courant();
  if (!X) return false;
  TypeRelationClasseEleve Debut;
  Debut.NumeroEleve = NumeroEleve;
  Debut.DateFin = D;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 3, &Debut);
  if (!XiIterateurSuivant(It, &R) || R.NumeroEleve != NumeroEleve) return false;
  Numero = It.Article;
  return true;
}

bool Creer(TNetRelationClasseEleve& Table, Cardinal Classe, Cardinal Eleve, double Debut, double Fin) {
  TypeRelationClasseEleve R;
  InitialiserRelationClasseEleve(R);
  R.NumeroClasse = Classe;
  R.NumeroEleve = Eleve;
  R.DateDebut = Debut;
  R.DateFin = Fin;
  return PasserelleArticles().Creer(Table, &R);
}

}  // namespace relation_classe_detail
}  // namespace

void DefinirNotesEleveSurPeriode(TNotesEleveSurPeriode Notes) { relation_classe_detail::Notes = std::move(Notes); }
bool NotesEleveSurPeriodeDefinies() { return static_cast<bool>(relation_classe_detail::Notes); }
Integer NombreNotesEleveSurPeriode(Cardinal NumeroEleve, double DateDebut, double DateFin) {
  return relation_classe_detail::Notes ? relation_classe_detail::Notes(NumeroEleve, DateDebut, DateFin) : 0;
}

bool PeutAffecterEleveALaClasse(Cardinal NumeroEleve, double DateDebut, double DateFin) {
  if (!NumeroEleve || !TNetEleve::Existe(NumeroEleve)) return false;
  if (NombreNotesEleveSurPeriode(NumeroEleve, DateDebut, DateFin) > 0)
    return ClasseEleve(NumeroEleve, PremierJourAnnee(), DernierJourAnneeScolaire()) == 0;
  return true;
}

namespace {
namespace competences_detail {
TActualiserCompetencesChangementClasse& Actualiser() {
  static TActualiserCompetencesChangementClasse A;
  return A;
}
}  // namespace competences_detail
}  // namespace

void DefinirActualiserCompetencesChangementClasse(TActualiserCompetencesChangementClasse Actualiser) {
  competences_detail::Actualiser() = std::move(Actualiser);
}
bool ActualiserCompetencesChangementClasseDefini() { return static_cast<bool>(competences_detail::Actualiser()); }

namespace {
namespace affecter_detail {
void AffecterPlage(TNetRelationClasseEleve& Table, Cardinal E, Cardinal C, double DateDebut, double DateFin);
}  // namespace affecter_detail
}  // namespace

void AffecterClasseEleve(TNetRelationClasseEleve& Table, Cardinal E, Cardinal C, double DateDebut, double DateFin) {
  if (!PeutAffecterEleveALaClasse(E, DateDebut, DateFin)) return;
  TNetRelationClasseEleve::TCurseurGarde Garde;
  const double Premier = PremierJourAnnee(), Dernier = Premier + 364;
  std::vector<Cardinal> Avant = ClassesDEleve(E, DateDebut, DateFin, false);
  const Cardinal K0 = ClasseEleve(E, Premier, Dernier);
  affecter_detail::AffecterPlage(Table, E, C, DateDebut, DateFin);
  const Cardinal K1 = ClasseEleve(E, Premier, Dernier);
  if (K1 != K0 && competences_detail::Actualiser()) competences_detail::Actualiser()(E, K1, K0);
  std::vector<Cardinal> Apres = ClassesDEleve(E, DateDebut, DateFin, false);
  // The classes in both are no change.
  std::vector<Cardinal> Quittees, Rejointes;
  std::set_difference(Avant.begin(), Avant.end(), Apres.begin(), Apres.end(), std::back_inserter(Quittees));
  std::set_difference(Apres.begin(), Apres.end(), Avant.begin(), Avant.end(), std::back_inserter(Rejointes));
  ActualiserServicesGroupesApresChangementClasse(E, Quittees, Rejointes, DateDebut, DateFin);
}

namespace {
namespace affecter_detail {

void AffecterPlage(TNetRelationClasseEleve& Table, Cardinal E, Cardinal C, double DateDebut, double DateFin) {
  using relation_classe_detail::Creer;
  IPasserelleArticles& P = PasserelleArticles();
  double D = DateDebut;
  // Each pass changes one membership or moves D on; a refused change ends
  // the walk, which would otherwise find the same membership again.
  for (;;) {
    TypeRelationClasseEleve R;
    Cardinal n = 0;
    if (D > DateFin || !relation_classe_detail::PremiereApres(E, D, R, n)) break;
    bool Fait = true;
    if (R.DateDebut > DateFin) {
      if (C) Fait = Creer(Table, C, E, D, DateFin);
      D = DateFin + 1;
    } else if (R.DateDebut >= D && R.DateFin <= DateFin) {
      D = R.DateFin + 1;
      if (!C) {
        Fait = P.Supprimer(Table, n);
      } else {
        R.NumeroClasse = C;
        Fait = P.Modifier(Table, n, &R);
      }
    } else if (R.DateDebut > D) {  // and R ends after the range
      if (!C) {
        D = R.DateDebut;
      } else if (R.NumeroClasse == C) {
        R.DateDebut = D;
        D = R.DateFin + 1;
        Fait = P.Modifier(Table, n, &R);
      } else {
        Fait = Creer(Table, C, E, D, R.DateDebut - 1);
        D = R.DateDebut;
      }
    } else if (R.DateDebut == D) {  // and R ends after the range
      R.DateDebut = DateFin + 1;
      Fait = P.Modifier(Table, n, &R);
    } else if (R.DateFin <= DateFin) {  // R begins before D
      R.DateFin = D - 1;
      Fait = P.Modifier(Table, n, &R);
    } else {
      // R covers the range on both sides: its days after the range stay in
      // its class.
      const double FinR = R.DateFin;
      R.DateFin = D - 1;
      Fait = P.Modifier(Table, n, &R) && Creer(Table, R.NumeroClasse, E, DateFin + 1, FinR);
    }
    if (!Fait) return;
  }
  if (D <= DateFin && C) Creer(Table, C, E, D, DateFin);
  FusionnerRelationsClasseEleve(Table, E);
}

}  // namespace affecter_detail
}  // namespace

void FusionnerRelationsClasseEleve(TNetRelationClasseEleve& Table, Cardinal NumeroEleve) {
  grd::Xi<TypeRelationClasseEleve> X = TNetRelationClasseEleve::Courant();
  if (!X) return;
  std::vector<std::pair<Cardinal, TypeRelationClasseEleve>> Liste;
  TypeRelationClasseEleve Debut;
  Debut.NumeroEleve = NumeroEleve;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 3, &Debut);
  for (TypeRelationClasseEleve R; XiIterateurSuivant(It, &R) && R.NumeroEleve == NumeroEleve;)
    Liste.emplace_back(It.Article, R);
  IPasserelleArticles& P = PasserelleArticles();
  for (std::size_t i = 1; i < Liste.size(); ++i) {
    const auto& [NumeroPrecedent, Precedent] = Liste[i - 1];
    auto& [Numero, Courant] = Liste[i];
    if (Courant.NumeroClasse != Precedent.NumeroClasse || Courant.DateDebut != Precedent.DateFin + 1) continue;
    if (!P.Supprimer(Table, NumeroPrecedent)) continue;
    Courant.DateDebut = Precedent.DateDebut;
    P.Modifier(Table, Numero, &Courant);
  }
}

}  // namespace grd

namespace grd::appartenances {

std::string TexteDateComparaison(double Date) {
  if (!(Date < DateSansFin)) return {};
  return FormaterDateHeure("ddddd", Date);
}

Cardinal IdentDansBase(IPortBase* Base, const std::string& Nom, Cardinal Numero) {
  TNetXi* T = Numero ? TableNetXiDeNom(Base, Nom) : nullptr;
  Cardinal Ident = 0;
  if (!T || !T->IdentDeNumero(Numero, Ident)) return 0;
  return Ident;
}

Cardinal EquivalentDansBase(IPortBase* Base, IPortBase* Autre, const std::string& Nom, Cardinal Numero) {
  TNetXi* Source = Numero ? TableNetXiDeNom(Autre, Nom) : nullptr;
  TNetXi* Ici = TableNetXiDeNom(Base, Nom);
  if (!Source || !Ici || !Source->Xi()) return 0;
  TTamponArticle Article(*Source->Xi().Table());
  if (!Source->ChargerArticle(Numero, Article.Adresse())) return 0;
  TArticleDansBase Paire;
  ArticleDansBase(Article.Adresse(), Autre, Paire);
  Integer Trouve = -1;
  Ici->ChercherArticleEquivalent(&Paire, Trouve);
  return Trouve > 0 ? static_cast<Cardinal>(Trouve) : 0;
}

}  // namespace grd::appartenances

namespace grd {

IPtr<IResultat> TNetRelationClasseEleve::ComparerArticles(const void* Article1, const void* Article2) {
  return appartenances::Comparer<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(
      "Classe", "NumeroClasse", Article1, Article2);
}

IPtr<IResultat> TNetRelationClasseEleve::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  return appartenances::Equivalent<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(*this, "Classe",
                                                                                                   Paire, Numero);
}

namespace {
namespace apres_chargement_classe_detail {

TEffacerHistoriqueClasse EffacerHistorique;
THistoriqueClasse HistoriqueClasse;

void EffacerHistoriqueSiMarquee(Cardinal Classe) {
  if (Classe && EffacerHistorique && HistoriqueClasse && HistoriqueClasse(Classe)) EffacerHistorique(Classe);
}

}  // namespace apres_chargement_classe_detail
}  // namespace

void DefinirEffacerHistoriqueClasse(TEffacerHistoriqueClasse Effacer) {
  apres_chargement_classe_detail::EffacerHistorique = std::move(Effacer);
}
bool EffacerHistoriqueClasseDefini() { return static_cast<bool>(apres_chargement_classe_detail::EffacerHistorique); }
void DefinirHistoriqueClasse(THistoriqueClasse Historique) {
  apres_chargement_classe_detail::HistoriqueClasse = std::move(Historique);
}

void ApresChargementRelationClasseEleve(TNetRelationClasseEleve& Table, const TypeVersion& VersionLue) {
  namespace acd = apres_chargement_classe_detail;
  grd::Xi<TypeRelationClasseEleve> X = Table.Handle();
  // Each branch changes data: only in a base open for writing alone.
  if (!X || !Table.GetBase() || !Table.GetBase()->OuverteEnEcritureExclusive()) return;
  TListeCardinal Numeros;
  XiListerNumeros(X, 0, Numeros);
  IPasserelleArticles& P = PasserelleArticles();
  if ((Table.GetBase() && (Table.GetBase()->DrapeauxOptions() & OptionBaseReparerAppartenances))) {
    auto* Eleves = dynamic_cast<TNetEleve*>(TableNetXiDeNom(Table.GetBase(), "ELEVE"));
    const double Premier = PremierJourAnnee(), Dernier = Premier + 364;
    for (Cardinal n : Numeros) {
      TypeRelationClasseEleve R;
      if (!XiLireArticle(X, n, &R)) continue;
      if (!R.NumeroClasse || !R.NumeroEleve) {
        P.Supprimer(Table, n);
        continue;
      }
      TypeEleve E;
      if (Eleves && TNetEleve::Lire(R.NumeroEleve, E) && E.Historique) {
        if (NombreNotesEleveSurPeriode(R.NumeroEleve, Premier, Dernier) > 0) {
          E.Historique = 0;
          P.Modifier(*Eleves, R.NumeroEleve, &E);
        } else {
          P.Supprimer(Table, n);
        }
      }
      acd::EffacerHistoriqueSiMarquee(R.NumeroClasse);
    }
    return;
  }
  if (!VersionInferieure(VersionLue, {11, 0, 0, 3})) return;
  for (Cardinal n : Numeros) {
    TypeRelationClasseEleve R;
    if (XiLireArticle(X, n, &R)) acd::EffacerHistoriqueSiMarquee(R.NumeroClasse);
  }
}

namespace {
namespace routines_classe_detail {

// The student's last membership of the class ending on or after From.
bool DerniereDansClasse(Cardinal E, Cardinal C, double Depuis, TypeRelationClasseEleve& Derniere) {
  grd::Xi<TypeRelationClasseEleve> X = TNetRelationClasseEleve::Courant();
  if (!X) return false;
  TypeRelationClasseEleve Debut;
  Debut.NumeroEleve = E;
  Debut.NumeroClasse = C;
  Debut.DateFin = Depuis;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 4, &Debut);
  bool Trouve = false;
  for (TypeRelationClasseEleve R; XiIterateurSuivant(It, &R) && R.NumeroEleve == E && R.NumeroClasse == C;) {
    Derniere = R;
    Trouve = true;
  }
  return Trouve;
}

std::string TexteDate(std::string_view Format, double Date) {
  return Date < DateSansFin ? FormaterDateHeure(Format, Date) : std::string();
}

}  // namespace routines_classe_detail
}  // namespace

bool EleveDansClasseALaDate(Cardinal NumeroEleve, Cardinal NumeroClasse, double Date) {
  if (!NumeroEleve || !TNetEleve::Existe(NumeroEleve)) return false;
  bool Dedans = false;
  relation_classe_detail::Parcourir(3, NumeroEleve, Date, Date, [&](const TypeRelationClasseEleve& R) {
    return Dedans = R.NumeroClasse == NumeroClasse;
  });
  return Dedans;
}

Integer NombreElevesClasse(Cardinal NumeroClasse, double DateDebut, double DateFin) {
  return static_cast<Integer>(ElevesDeClasse(NumeroClasse, DateDebut, DateFin, false).size());
}

std::vector<Cardinal> RelationsSeChevauchantDeLEleve(Cardinal NumeroEleve) {
  std::vector<std::pair<Cardinal, TypeRelationClasseEleve>> Toutes;
  appartenances::Parcourir<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(
      true, NumeroEleve, -DateSansFin, DateSansFin, [&](Cardinal n, const TypeRelationClasseEleve& R) {
        Toutes.emplace_back(n, R);
        return false;
      });
  std::vector<Cardinal> L;
  for (const auto& [n, R] : Toutes)
    for (const auto& [m, S] : Toutes)
      if (n != m && R.DateDebut <= S.DateFin && R.DateFin >= S.DateDebut) L.push_back(n);
  return L;
}

bool EleveARelationsSeChevauchant(Cardinal NumeroEleve) { return !RelationsSeChevauchantDeLEleve(NumeroEleve).empty(); }

bool ClasseCommuneDesEleves(Cardinal& NumeroClasse, const std::vector<Cardinal>& Eleves) {
  NumeroClasse = 0;
  if (Eleves.empty()) return false;
  const double Premier = PremierJourAnnee(), Dernier = Premier + 364;
  const Cardinal C = ClasseEleve(Eleves.front(), Premier, Dernier);
  for (Cardinal E : Eleves)
    if (ClasseEleve(E, Premier, Dernier) != C) return false;
  NumeroClasse = C;
  return true;
}

std::string TexteDateDebutEleveDansClasse(Cardinal NumeroEleve, Cardinal NumeroClasse, std::string_view Format) {
  TypeRelationClasseEleve R;
  if (!routines_classe_detail::DerniereDansClasse(NumeroEleve, NumeroClasse, PremierJourAnnee(), R)) return {};
  return routines_classe_detail::TexteDate(Format, R.DateDebut);
}

std::string TexteDateFinEleveDansClasse(Cardinal NumeroEleve, Cardinal NumeroClasse, std::string_view Format,
                                        bool SaufFinDAnnee) {
  TypeRelationClasseEleve R;
  if (!routines_classe_detail::DerniereDansClasse(NumeroEleve, NumeroClasse, PremierJourAnnee(), R)) return {};
  if (SaufFinDAnnee && R.DateFin == DernierJourAnneeScolaire()) return {};
  return routines_classe_detail::TexteDate(Format, R.DateFin);
}

}  // namespace grd
