#include "tables/people/RelationGroupeEleve.h"

#include <algorithm>
#include <set>

#include "engine/PortsBase.h"
#include "tables/people/AppartenancesDatees.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RoutinesAppartenances.h"
#include "platform/DateHeure.h"
#include "values/TempsGRD.h"

namespace grd {

const TDeclarationTable& TNetRelationGroupeEleve::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRelationGroupeEleve;
    TDeclarationTable D("RELATIONGROUPEELEVE", ".RGE", sizeof(T));
    const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroGroupe), "GROUPE", Requise)
        .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise)
        .Champ(GRD_CHAMP(T, DateDebut))
        .Champ(GRD_CHAMP(T, DateFin))
        .Taille(TailleRelationGroupeEleveStockee);
    D.Avant(11, 0, 0, &TNetRelationGroupeEleveAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroGroupe), "GROUPE", Requise)
        .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise)
        .Sauter(4)
        .Champ(GRD_CHAMP(T, DateDebut))
        .Champ(GRD_CHAMP(T, DateFin))
        .Taille(TailleRelationGroupeEleveAvant11_0_0);
    D.Cle(true)
        .Par(GRD_CHAMP(T, NumeroGroupe), ComparerCardinal)
        .Par(GRD_CHAMP(T, DateFin), ComparerReels)
        .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal);
    D.Cle(false)
        .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal)
        .Par(GRD_CHAMP(T, DateFin), ComparerReels)
        .Par(GRD_CHAMP(T, NumeroGroupe), ComparerCardinal);
    D.Cle(false)
        .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroGroupe), ComparerCardinal)
        .Par(GRD_CHAMP(T, DateFin), ComparerReels);
    D.Verifier(GRD_CHAMP(T, NumeroGroupe), "GROUPE", "NumeroGroupe incorrect", TypeCorrectionReference::Supprimer);
    D.Verifier(GRD_CHAMP(T, NumeroEleve), "ELEVE", "NumeroEleve incorrect", TypeCorrectionReference::Supprimer);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void TNetRelationGroupeEleve::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat,
                                              TTranslateurCle* Traducteur, const void* Enregistrement) {
  appartenances::Importer<TNetRelationGroupeEleve, &TypeRelationGroupeEleve::NumeroGroupe>(*this, "GROUPE", Numero, Resultat, Traducteur,
                                                                             Enregistrement);
}

void InitialiserRelationGroupeEleve(TypeRelationGroupeEleve& Article) { Article = TypeRelationGroupeEleve{}; }

std::vector<Cardinal> ElevesDuGroupe(Cardinal NumeroGroupe, double DateDebut, double DateFin, bool Directement) {
  return appartenances::Liste<TNetRelationGroupeEleve, &TypeRelationGroupeEleve::NumeroGroupe>(
      false, NumeroGroupe, DateDebut, DateFin, Directement);
}

std::vector<Cardinal> GroupesDEleve(Cardinal NumeroEleve, double DateDebut, double DateFin, bool Directement) {
  return appartenances::Liste<TNetRelationGroupeEleve, &TypeRelationGroupeEleve::NumeroGroupe>(
      true, NumeroEleve, DateDebut, DateFin, Directement);
}

namespace {
namespace relation_groupe_detail {

TSuppressionNotesGroupe SuppressionNotes;

TPortServicesGroupes& Services() {
  static TPortServicesGroupes P;
  return P;
}

// The memberships of the student in the group, key 4 order, from DateFin.
std::vector<std::pair<Cardinal, TypeRelationGroupeEleve>> DansLeGroupe(Cardinal Eleve, Cardinal Groupe, double Depuis) {
  std::vector<std::pair<Cardinal, TypeRelationGroupeEleve>> L;
  grd::Xi<TypeRelationGroupeEleve> X = TNetRelationGroupeEleve::Courant();
  if (!X) return L;
  TypeRelationGroupeEleve Debut;
  Debut.NumeroEleve = Eleve;
  Debut.NumeroGroupe = Groupe;
  Debut.DateFin = Depuis;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 4, &Debut);
  for (TypeRelationGroupeEleve R; XiIterateurSuivant(It, &R) && R.NumeroEleve == Eleve && R.NumeroGroupe == Groupe;)
    L.emplace_back(It.Article, R);
  return L;
}

}  // namespace relation_groupe_detail
}  // namespace

void DefinirSuppressionNotesGroupe(TSuppressionNotesGroupe Suppression) {
  relation_groupe_detail::SuppressionNotes = std::move(Suppression);
}
bool SuppressionNotesGroupeDefinie() { return static_cast<bool>(relation_groupe_detail::SuppressionNotes); }

void DefinirPortServicesGroupes(TPortServicesGroupes Port) { relation_groupe_detail::Services() = std::move(Port); }
bool PortServicesGroupesDefini() { return static_cast<bool>(relation_groupe_detail::Services().ServicesDeClasse); }

void SupprimerServicesGroupeDeClasse(Cardinal NumeroGroupe, Cardinal NumeroClasse) {
  const TPortServicesGroupes& S = relation_groupe_detail::Services();
  if (!S.ServicesDeClasse || !S.Supprimer) return;
  const std::vector<Cardinal> Services = S.ServicesDeClasse(NumeroGroupe, NumeroClasse);
  if (!Services.empty()) S.Supprimer(Services);
}

std::vector<std::pair<Cardinal, TypeRelationGroupeEleve>> RelationsEleveDansGroupe(Cardinal NumeroEleve,
                                                                                  Cardinal NumeroGroupe,
                                                                                  double Depuis) {
  return relation_groupe_detail::DansLeGroupe(NumeroEleve, NumeroGroupe, Depuis);
}

Integer NombreElevesClasseDansGroupe(Cardinal NumeroClasse, Cardinal NumeroGroupe, double DateDebut, double DateFin) {
  std::set<Cardinal> Eleves;
  appartenances::Parcourir<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(
      false, NumeroClasse, DateDebut, DateFin, [&](Cardinal, const TypeRelationClasseEleve& C) {
        bool Dedans = false;
        appartenances::Parcourir<TNetRelationGroupeEleve, &TypeRelationGroupeEleve::NumeroGroupe>(
            true, C.NumeroEleve, C.DateDebut, C.DateFin,
            [&](Cardinal, const TypeRelationGroupeEleve& G) { return Dedans = G.NumeroGroupe == NumeroGroupe; });
        if (Dedans) Eleves.insert(C.NumeroEleve);
        return false;
      });
  return static_cast<Integer>(Eleves.size());
}

void ActualiserServicesGroupesApresChangementClasse(Cardinal NumeroEleve, const std::vector<Cardinal>& Quittees,
                                                    const std::vector<Cardinal>& Rejointes, double DateDebut,
                                                    double DateFin) {
  const TPortServicesGroupes& S = relation_groupe_detail::Services();
  if (!S.ServicesDeClasse || (Quittees.empty() && Rejointes.empty())) return;
  const double Premier = PremierJourAnnee(), Dernier = Premier + 364;
  for (Cardinal G : GroupesDEleve(NumeroEleve, DateDebut, DateFin, false)) {
    std::vector<Cardinal> L1, L2;
    for (Cardinal C : Quittees)
      if (NombreElevesClasseDansGroupe(C, G, Premier, Dernier) == 0) L1.push_back(C);
    for (Cardinal C : Rejointes)
      if (NombreElevesClasseDansGroupe(C, G, Premier, Dernier) != 0) L2.push_back(C);
    for (std::size_t i = 0; i < L1.size(); ++i)
      for (Cardinal Service : S.ServicesDeClasse(G, L1[i]))
        if (i >= L2.size() || !S.Deplacer || !S.Deplacer(Service, L2[i]))
          if (S.Supprimer) S.Supprimer({Service});
    for (std::size_t j = L1.size(); j < L2.size(); ++j)
      for (Cardinal Service : S.ServicesDeClasse(G, 0))
        if (S.Dupliquer) S.Dupliquer(Service, L2[j]);
  }
}

bool RetirerRelationGroupeEleve(TNetRelationGroupeEleve& Table, Cardinal NumeroRelation, double DateDebut,
                                double DateFin) {
  TypeRelationGroupeEleve R;
  if (!TNetRelationGroupeEleve::Lire(NumeroRelation, R)) return false;
  const double D = std::max(DateDebut, R.DateDebut), F = std::min(DateFin, R.DateFin);
  if (D > F) return true;
  if (relation_groupe_detail::SuppressionNotes) relation_groupe_detail::SuppressionNotes(R.NumeroEleve, R.NumeroGroupe, D, F);
  const std::vector<Cardinal> Classes = ClassesDEleve(R.NumeroEleve, D, F, false);
  IPasserelleArticles& P = PasserelleArticles();
  bool Fait;
  if (D == R.DateDebut && F == R.DateFin) {
    Fait = P.Supprimer(Table, NumeroRelation);
  } else if (D == R.DateDebut) {
    R.DateDebut = F + 1;
    Fait = P.Modifier(Table, NumeroRelation, &R);
  } else {
    const double FinAvant = R.DateFin;
    R.DateFin = D - 1;
    Fait = P.Modifier(Table, NumeroRelation, &R);
    if (Fait && F + 1 <= FinAvant) {
      TypeRelationGroupeEleve Suite = R;
      Suite.Ident = 0;
      Suite.DateDebut = F + 1;
      Suite.DateFin = FinAvant;
      Fait = P.Creer(Table, &Suite);
    }
  }
  // The group's services of a class that no longer has a student in it.
  const TPortServicesGroupes& S = relation_groupe_detail::Services();
  if (S.ServicesDeClasse && S.Supprimer) {
    const double Premier = PremierJourAnnee(), Dernier = Premier + 364;
    std::set<Cardinal> ASupprimer;
    for (Cardinal C : Classes)
      if (NombreElevesClasseDansGroupe(C, R.NumeroGroupe, Premier, Dernier) == 0)
        for (Cardinal Service : S.ServicesDeClasse(R.NumeroGroupe, C)) ASupprimer.insert(Service);
    if (!ASupprimer.empty()) S.Supprimer(std::vector<Cardinal>(ASupprimer.begin(), ASupprimer.end()));
  }
  return Fait;
}

void RetirerEleveDuGroupe(TNetRelationGroupeEleve& Table, Cardinal NumeroEleve, Cardinal NumeroGroupe,
                          double DateDebut, double DateFin) {
  TNetRelationGroupeEleve::TCurseurGarde Garde;
  for (const auto& [Numero, R] : relation_groupe_detail::DansLeGroupe(NumeroEleve, NumeroGroupe, DateDebut)) {
    if (R.DateDebut > DateFin) break;
    if (!RetirerRelationGroupeEleve(Table, Numero, DateDebut, DateFin)) break;
  }
}

void FusionnerRelationsGroupeEleve(TNetRelationGroupeEleve& Table, Cardinal NumeroEleve, Cardinal NumeroGroupe) {
  auto Liste = relation_groupe_detail::DansLeGroupe(NumeroEleve, NumeroGroupe, 0);
  IPasserelleArticles& P = PasserelleArticles();
  for (std::size_t i = 1; i < Liste.size(); ++i) {
    const auto& [NumeroPrecedent, Precedent] = Liste[i - 1];
    auto& [Numero, Courant] = Liste[i];
    if (Courant.DateDebut != Precedent.DateFin + 1) continue;
    if (!P.Supprimer(Table, NumeroPrecedent)) continue;
    Courant.DateDebut = Precedent.DateDebut;
    P.Modifier(Table, Numero, &Courant);
  }
}

}  // namespace grd

namespace grd {

namespace {
namespace dates_groupe_detail {

// The dates of a membership within the school year of its base, not
// reversed.
class TVerificateurDatesDeRelationGroupeEleve : public TVerificationArticleCorrectionSuppression {
  GRD_CLASSE_EN_LIGNE(TVerificateurDatesDeRelationGroupeEleve, TVerificationArticleCorrectionSuppression)
 public:
  IPtr<IResultat> Controler(TOptionsVerificationArticle*) override {
    const auto& R = *static_cast<const TypeRelationGroupeEleve*>(Table->Xi().Enregistrement());
    const Integer Index = IndexBaseEntite(Base());
    const double Premier = TTempsGRD::PremiereDate(Index);
    if (R.DateDebut <= R.DateFin && R.DateDebut >= Premier && R.DateFin <= Premier + 364) return nullptr;
    TNetXi* Groupes = TableNetXiDeNom(Base(), "GROUPE");
    std::string Texte = "Bornes incorrectes " + (Groupes ? Groupes->NomArticle(R.NumeroGroupe) : std::string()) + " / ";
    TypeEleve E;
    if (TNetEleve::LireDansBase(Index, R.NumeroEleve, E)) Texte += E.Nom.GetValeur() + " " + E.Prenom.GetValeur();
    return CreerErreur(Texte);
  }
};

}  // namespace dates_groupe_detail
}  // namespace

void TNetRelationGroupeEleve::Initialiser() {
  TBaseNetRelationGroupeEleve::Initialiser();
  AjouterVerification(grd::Creer<dates_groupe_detail::TVerificateurDatesDeRelationGroupeEleve>());
}

IPtr<IResultat> TNetRelationGroupeEleve::ComparerArticles(const void* Article1, const void* Article2) {
  return appartenances::Comparer<TNetRelationGroupeEleve, &TypeRelationGroupeEleve::NumeroGroupe>(
      "GROUPE", "NumeroGroupe", Article1, Article2);
}

IPtr<IResultat> TNetRelationGroupeEleve::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  return appartenances::Equivalent<TNetRelationGroupeEleve, &TypeRelationGroupeEleve::NumeroGroupe>(*this, "GROUPE",
                                                                                                   Paire, Numero);
}

void ApresChargementRelationGroupeEleve(TNetRelationGroupeEleve& Table) {
  grd::Xi<TypeRelationGroupeEleve> X = Table.Handle();
  if (!X || !Table.GetBase() || !Table.GetBase()->OuverteEnEcritureExclusive() ||
      !(Table.GetBase()->DrapeauxOptions() & OptionBaseReparerAppartenances))
    return;
  IPasserelleArticles& P = PasserelleArticles();
  TNetXi* Groupes = TableNetXiDeNom(Table.GetBase(), "GROUPE");
  TListeCardinal Numeros;
  XiListerNumeros(X, 0, Numeros);
  for (Cardinal n : Numeros) {
    TypeRelationGroupeEleve R;
    if (!XiLireArticle(X, n, &R)) continue;
    const bool SansNom = Groupes && R.NumeroGroupe && !Groupes->TientLieuDeTable() &&
                         Groupes->ArticleExiste(R.NumeroGroupe) && Groupes->NomArticle(R.NumeroGroupe).empty();
    if (!R.NumeroGroupe || !R.NumeroEleve || SansNom) P.Supprimer(Table, n);
  }
  const double Premier = PremierJourAnnee(), Dernier = Premier + 364;
  XiListerNumeros(X, 0, Numeros);
  for (Cardinal n : Numeros) {
    TypeRelationGroupeEleve R;
    if (!XiLireArticle(X, n, &R)) continue;
    if (R.DateDebut < Premier || R.DateFin > Dernier) {
      R.DateDebut = std::max(R.DateDebut, Premier);
      R.DateFin = std::min(R.DateFin, Dernier);
      if (R.DateDebut <= R.DateFin) {
        P.Modifier(Table, n, &R);
        continue;
      }
    }
    if (R.DateDebut > R.DateFin) P.Supprimer(Table, n);
  }
}

namespace {
namespace routines_groupe_detail {

bool DerniereDansGroupe(Cardinal E, Cardinal G, TypeRelationGroupeEleve& Derniere) {
  bool Trouve = false;
  for (const auto& [n, R] : relation_groupe_detail::DansLeGroupe(E, G, PremierJourAnnee())) {
    Derniere = R;
    Trouve = true;
  }
  return Trouve;
}

std::string TexteDate(std::string_view Format, double Date) {
  return Date < DateSansFin ? FormaterDateHeure(Format, Date) : std::string();
}

}  // namespace routines_groupe_detail
}  // namespace

bool EleveDansGroupeALaDate(Cardinal NumeroEleve, Cardinal NumeroGroupe, double Date) {
  if (!NumeroEleve || !TNetEleve::Existe(NumeroEleve)) return false;
  const auto G = GroupesDEleve(NumeroEleve, Date, Date, false);
  return std::find(G.begin(), G.end(), NumeroGroupe) != G.end();
}

std::vector<Cardinal> ClassesDuGroupe(Cardinal NumeroGroupe, double DateDebut, double DateFin) {
  std::vector<Cardinal> L;
  // The students in key 2 order (the end of their first membership).
  for (Cardinal E : ElevesDuGroupeSurLAnnee(NumeroGroupe)) {
    const Cardinal C = ClasseEleve(E, DateDebut, DateFin);
    if (std::find(L.begin(), L.end(), C) == L.end()) L.push_back(C);
  }
  return L;
}

bool GroupeMultiClasses(Cardinal NumeroGroupe, double DateDebut, double DateFin) {
  std::set<Cardinal> Classes;
  for (Cardinal E : ElevesDuGroupe(NumeroGroupe, DateDebut, DateFin, false))
    for (Cardinal C : ClassesDEleve(E, DateDebut, DateFin, false)) Classes.insert(C);
  return Classes.size() > 1;
}

std::string TexteDateDebutEleveDansGroupe(Cardinal NumeroEleve, Cardinal NumeroGroupe, std::string_view Format) {
  TypeRelationGroupeEleve R;
  if (!routines_groupe_detail::DerniereDansGroupe(NumeroEleve, NumeroGroupe, R)) return {};
  return routines_groupe_detail::TexteDate(Format, R.DateDebut);
}

std::string TexteDateFinEleveDansGroupe(Cardinal NumeroEleve, Cardinal NumeroGroupe, std::string_view Format,
                                        bool SaufFinDAnnee) {
  TypeRelationGroupeEleve R;
  if (!routines_groupe_detail::DerniereDansGroupe(NumeroEleve, NumeroGroupe, R)) return {};
  if (SaufFinDAnnee && R.DateFin == DernierJourAnneeScolaire()) return {};
  return routines_groupe_detail::TexteDate(Format, R.DateFin);
}

}  // namespace grd
