#include "tables/people/RoutinesAppartenances.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "tables/people/AppartenancesDatees.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/people/RoutinesEleve.h"
#include "tables/people/ServicesPersonnes.h"
#include "platform/DateHeure.h"
#include "platform/RegistreCrochets.h"
#include "values/TempsGRD.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace routines_appartenances_detail {

// Saves a table's cursor and restores it on leaving, also on unwinding.
class TGardeCurseurXi {
 public:
  explicit TGardeCurseurXi(TPoigneeXi X) : FXi(X) {
    if (FXi) XiEmpilerCourant(FXi);
  }
  ~TGardeCurseurXi() {
    if (FXi) XiDepilerCourant(FXi);
  }
  TGardeCurseurXi(const TGardeCurseurXi&) = delete;
  TGardeCurseurXi& operator=(const TGardeCurseurXi&) = delete;

 private:
  TPoigneeXi FXi;
};

TPoigneeXi XiDeTable(const char* Nom) {
  TNetXi* T = TableNetXiDeNom(BaseDIndexCourant(), Nom);
  return T ? T->Xi() : TPoigneeXi();
}

Cardinal NumeroCourant(const char* Nom) {
  TPoigneeXi X = XiDeTable(Nom);
  return X ? XiNumeroCourant(X) : 0;
}

template <class TTable>
TTable* TableCourante() {
  return dynamic_cast<TTable*>(TableNetXiDeNom(BaseDIndexCourant(), TTable::Declaration().Nom));
}

// Each overlapping membership of the container (ParEleve: of the student)
// with its other side made current in the table Autre; directly the
// membership itself current too, collected each other side once.
template <class TTable, Cardinal TTable::Type::*Conteneur>
bool Parcourir(bool ParEleve, Cardinal Numero, const TRappelAppartenance& Rappel, bool Directement,
               double DateDebut, double DateFin, const char* Autre, bool SauterAbsents) {
  using TRecord = typename TTable::Type;
  TPoigneeXi XAutre = XiDeTable(Autre);
  grd::Xi<TRecord> XRelation = TTable::Courant();
  if (!XAutre || !XRelation) return false;
  TGardeCurseurXi GardeAutre(XAutre), GardeRelation(XRelation);
  auto Cote = [&](const TRecord& R) { return ParEleve ? R.*Conteneur : R.NumeroEleve; };
  bool Resultat = false;
  if (Directement) {
    std::vector<std::pair<Cardinal, Cardinal>> Visites;  // (membership, other side)
    appartenances::Parcourir<TTable, Conteneur>(ParEleve, Numero, DateDebut, DateFin,
                                                [&](Cardinal n, const TRecord& R) {
                                                  Visites.emplace_back(n, Cote(R));
                                                  return false;
                                                });
    // Each membership read again when its turn comes: a callback may have
    // changed or deleted it.
    for (const auto& [n, Cible] : Visites) {
      if (!XiArticleExiste(XRelation, n) || !XiAllerANumero(XRelation, n)) continue;
      XiAllerANumero(XAutre, Cible);
      if ((Resultat = Rappel())) break;
    }
    return Resultat;
  }
  for (Cardinal Cible : appartenances::Liste<TTable, Conteneur>(ParEleve, Numero, DateDebut, DateFin, false)) {
    if (!XiAllerANumero(XAutre, Cible) && SauterAbsents) continue;
    if ((Resultat = Rappel())) break;
  }
  return Resultat;
}

// The collected students visited in the student table's key 2 order.
bool ParcourirTries(std::vector<Cardinal> Eleves, const TRappelAppartenance& Rappel) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return false;
  std::vector<std::pair<Cardinal, Cardinal>> Positions;  // (position in key 2, Numero)
  for (Cardinal E : Eleves)
    if (const Cardinal P = XiPositionDeNumero(X, E, 2)) Positions.emplace_back(P, E);
  std::sort(Positions.begin(), Positions.end());
  TNetEleve::TCurseurGarde Garde;
  bool Resultat = false;
  for (const auto& [P, E] : Positions) {
    if (!XiAllerANumero(X, E)) continue;
    if ((Resultat = Rappel())) break;
  }
  return Resultat;
}

bool DeSexe(Cardinal NumeroEleve, std::optional<bool> Sexe) {
  if (!Sexe) return true;
  TypeEleve E;
  return TNetEleve::Lire(NumeroEleve, E) && (E.InfoNaissance.Sexe != 0) == *Sexe;
}

}  // namespace routines_appartenances_detail
}  // namespace



bool ParcourirElevesClasse(Cardinal NumeroClasse, const TRappelAppartenance& Rappel, bool Directement,
                           double DateDebut, double DateFin) {
  return routines_appartenances_detail::Parcourir<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(
      false, NumeroClasse, Rappel, Directement, DateDebut, DateFin, "ELEVE", true);
}

bool ParcourirElevesClasseCourante(const TRappelAppartenance& Rappel, bool Directement, double DateDebut,
                                   double DateFin) {
  return ParcourirElevesClasse(routines_appartenances_detail::NumeroCourant("Classe"), Rappel, Directement, DateDebut, DateFin);
}

bool ParcourirElevesClasseTriee(Cardinal NumeroClasse, const TRappelAppartenance& Rappel, double DateDebut,
                                double DateFin) {
  return routines_appartenances_detail::ParcourirTries(ElevesDeClasse(NumeroClasse, DateDebut, DateFin, false), Rappel);
}

bool ParcourirElevesClasseCouranteTriee(const TRappelAppartenance& Rappel, double DateDebut, double DateFin) {
  return ParcourirElevesClasseTriee(routines_appartenances_detail::NumeroCourant("Classe"), Rappel, DateDebut, DateFin);
}

bool ParcourirClassesEleve(Cardinal NumeroEleve, const TRappelAppartenance& Rappel, double DateDebut,
                           double DateFin, bool Directement) {
  return routines_appartenances_detail::Parcourir<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(
      true, NumeroEleve, Rappel, Directement, DateDebut, DateFin, "Classe", false);
}

bool ParcourirClassesEleveCourant(const TRappelAppartenance& Rappel, bool Directement, double DateDebut,
                                  double DateFin) {
  return ParcourirClassesEleve(routines_appartenances_detail::NumeroCourant("ELEVE"), Rappel, DateDebut, DateFin, Directement);
}

bool ParcourirElevesGroupe(Cardinal NumeroGroupe, const TRappelAppartenance& Rappel, bool Directement,
                           double DateDebut, double DateFin) {
  return routines_appartenances_detail::Parcourir<TNetRelationGroupeEleve, &TypeRelationGroupeEleve::NumeroGroupe>(
      false, NumeroGroupe, Rappel, Directement, DateDebut, DateFin, "ELEVE", false);
}

bool ParcourirElevesGroupeCourant(const TRappelAppartenance& Rappel, bool Directement, double DateDebut,
                                  double DateFin) {
  return ParcourirElevesGroupe(routines_appartenances_detail::NumeroCourant("GROUPE"), Rappel, Directement, DateDebut, DateFin);
}

bool ParcourirElevesGroupeTriee(Cardinal NumeroGroupe, const TRappelAppartenance& Rappel, double DateDebut,
                                double DateFin) {
  return routines_appartenances_detail::ParcourirTries(ElevesDuGroupe(NumeroGroupe, DateDebut, DateFin, false), Rappel);
}

bool ParcourirGroupesEleve(Cardinal NumeroEleve, const TRappelAppartenance& Rappel, double DateDebut,
                           double DateFin, bool Directement) {
  return routines_appartenances_detail::Parcourir<TNetRelationGroupeEleve, &TypeRelationGroupeEleve::NumeroGroupe>(
      true, NumeroEleve, Rappel, Directement, DateDebut, DateFin, "GROUPE", false);
}

bool ParcourirGroupesEleveCourant(const TRappelAppartenance& Rappel, bool Directement, double DateDebut,
                                  double DateFin) {
  return ParcourirGroupesEleve(routines_appartenances_detail::NumeroCourant("ELEVE"), Rappel, DateDebut, DateFin, Directement);
}

std::vector<Cardinal> ClassesDeLaBase() {
  TListeCardinal Numeros;
  if (TPoigneeXi X = routines_appartenances_detail::XiDeTable("Classe")) XiListerNumeros(X, 0, Numeros);
  std::vector<Cardinal> L;
  for (Cardinal n : Numeros) L.push_back(n);
  return L;
}

Integer NombreElevesClasseDeSexe(Cardinal NumeroClasse, std::optional<bool> Sexe, double DateDebut,
                                 double DateFin) {
  Integer n = 0;
  for (Cardinal E : ElevesDeClasse(NumeroClasse, DateDebut, DateFin, false))
    if (routines_appartenances_detail::DeSexe(E, Sexe)) ++n;
  return n;
}

Integer NombreElevesDesClasses(const std::vector<Cardinal>& Classes, std::optional<bool> Sexe, double DateDebut,
                               double DateFin) {
  Integer n = 0;
  for (Cardinal C : Classes) n += NombreElevesClasseDeSexe(C, Sexe, DateDebut, DateFin);
  return n;
}

Integer NombreElevesDesClasses(std::optional<bool> Sexe, double DateDebut, double DateFin) {
  return NombreElevesDesClasses(ClassesDeLaBase(), Sexe, DateDebut, DateFin);
}

Integer NombreElevesSansClasse(std::optional<bool> Sexe, double DateDebut, double DateFin) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return 0;
  TListeCardinal Eleves;
  XiListerNumeros(X, 0, Eleves);
  Integer n = 0;
  for (Cardinal E : Eleves)
    if (ClassesDEleve(E, DateDebut, DateFin, false).empty() && routines_appartenances_detail::DeSexe(E, Sexe)) ++n;
  return n;
}

Integer NombreClassesEleve(Cardinal NumeroEleve, double DateDebut, double DateFin) {
  return static_cast<Integer>(ClassesDEleve(NumeroEleve, DateDebut, DateFin, false).size());
}

std::vector<Cardinal> ElevesDeLaClasse(Cardinal NumeroClasse, double DateDebut, double DateFin) {
  std::vector<Cardinal> L;
  for (Cardinal E : ElevesDeClasse(NumeroClasse, DateDebut, DateFin, true))
    if (std::find(L.begin(), L.end(), E) == L.end()) L.push_back(E);
  return L;
}

std::vector<Cardinal> ElevesDeLaClasseParNom(Cardinal NumeroClasse, double DateDebut, double DateFin) {
  std::vector<std::pair<std::string, Cardinal>> Noms;
  for (Cardinal E : ElevesDeLaClasse(NumeroClasse, DateDebut, DateFin)) Noms.emplace_back(NomPrenomEleve(E), E);
  // Ordinal: the bytes of the UTF-8 texts, which order as their code points.
  std::stable_sort(Noms.begin(), Noms.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Cardinal> L;
  for (const auto& N : Noms) L.push_back(N.second);
  return L;
}

std::vector<Cardinal> ClassesDeLEleve(Cardinal NumeroEleve, double DateDebut, double DateFin) {
  std::vector<Cardinal> L;
  for (Cardinal C : ClassesDEleve(NumeroEleve, DateDebut, DateFin, true)) {
    L.erase(std::remove(L.begin(), L.end(), C), L.end());
    L.push_back(C);
  }
  return L;
}

std::vector<Cardinal> ElevesRestesDansLaClasse(Cardinal NumeroClasse, double DateDebut, double DateFin) {
  std::vector<Cardinal> L;
  for (Cardinal E : ElevesDeLaClasse(NumeroClasse, DateDebut, DateFin))
    if (ClasseEleve(E, DateDebut, DateFin) == NumeroClasse) L.push_back(E);
  return L;
}

Cardinal DerniereRelationEleve(Cardinal NumeroEleve) {
  const double Premier = PremierJourAnnee();
  Cardinal Trouvee = 0;
  double Fin = Premier;
  appartenances::Parcourir<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(
      true, NumeroEleve, Premier, Premier + 364, [&](Cardinal n, const TypeRelationClasseEleve& R) {
        if (R.DateFin > Fin) {
          Fin = R.DateFin;
          Trouvee = n;
        }
        return false;
      });
  return Trouvee;
}

bool AllerADerniereRelationEleveCourant() {
  const Cardinal n = DerniereRelationEleve(routines_appartenances_detail::NumeroCourant("ELEVE"));
  return n && XiAllerANumero(TNetRelationClasseEleve::Courant(), n);
}

namespace {
namespace routines_appartenances_detail {

// The membership ends on Fin, or is deleted when it would then end before
// it begins.
template <class TTable>
void Terminer(TTable& Table, Cardinal Numero, double Fin) {
  typename TTable::Type R;
  if (!TTable::Lire(Numero, R)) return;
  if (Fin < R.DateDebut) {
    PasserelleArticles().Supprimer(Table, Numero);
    return;
  }
  R.DateFin = Fin;
  PasserelleArticles().Modifier(Table, Numero, &R);
}

}  // namespace routines_appartenances_detail
}  // namespace

void FermerScolariteEleve(Cardinal NumeroEleve) {
  TypeEleve E;
  auto* Classes = routines_appartenances_detail::TableCourante<TNetRelationClasseEleve>();
  if (!NumeroEleve || !Classes || !TNetEleve::Lire(NumeroEleve, E)) return;
  const double Sortie = E.DateSortieEtablissement ? E.DateSortieEtablissement : DernierJourAnneeScolaire();
  const Cardinal n = DerniereRelationEleve(NumeroEleve);
  TypeRelationClasseEleve R;
  if (!n || !TNetRelationClasseEleve::Lire(n, R)) return;
  TNetRelationClasseEleve::TCurseurGarde Garde;
  if (auto* Groupes = routines_appartenances_detail::TableCourante<TNetRelationGroupeEleve>()) {
    std::vector<Cardinal> Relations;
    appartenances::Parcourir<TNetRelationGroupeEleve, &TypeRelationGroupeEleve::NumeroGroupe>(
        true, NumeroEleve, R.DateDebut, R.DateFin, [&](Cardinal m, const TypeRelationGroupeEleve&) {
          Relations.push_back(m);
          return false;
        });
    for (Cardinal m : Relations) routines_appartenances_detail::Terminer(*Groupes, m, Sortie);
  }
  routines_appartenances_detail::Terminer(*Classes, n, Sortie);
}

void FermerScolariteEleveCourant() { FermerScolariteEleve(routines_appartenances_detail::NumeroCourant("ELEVE")); }

void SupprimerServicesGroupesDeClasseQuittee(Cardinal NumeroClasse, Cardinal NumeroEleve) {
  if (!NumeroClasse || !NumeroEleve || !TNetEleve::Existe(NumeroEleve)) return;
  const double Premier = PremierJourAnnee(), Dernier = Premier + 364;
  for (Cardinal G : GroupesDEleve(NumeroEleve, Premier, Dernier, false))
    if (NombreElevesClasseDansGroupe(NumeroClasse, G, Premier, Dernier) == 0)
      SupprimerServicesGroupeDeClasse(G, NumeroClasse);
}

void AjouterEleveAuGroupe(Cardinal NumeroEleve, Cardinal NumeroGroupe, double DateDebut, double DateFin) {
  auto* Table = routines_appartenances_detail::TableCourante<TNetRelationGroupeEleve>();
  if (!Table || !NumeroEleve || !NumeroGroupe || DateDebut > DateFin) return;
  TNetRelationGroupeEleve::TCurseurGarde Garde;
  IPasserelleArticles& P = PasserelleArticles();
  double Courant = DateDebut;
  for (auto [n, R] : RelationsEleveDansGroupe(NumeroEleve, NumeroGroupe, DateDebut)) {
    if (R.DateDebut > DateFin || R.DateFin < DateDebut) break;
    if (R.DateDebut > DateDebut && R.DateDebut != Courant) {
      R.DateDebut = Courant;
      P.Modifier(*Table, n, &R);
    }
    Courant = R.DateFin + 1;
  }
  if (Courant <= DateFin) {
    TypeRelationGroupeEleve Nouvelle;
    InitialiserRelationGroupeEleve(Nouvelle);
    Nouvelle.NumeroGroupe = NumeroGroupe;
    Nouvelle.NumeroEleve = NumeroEleve;
    Nouvelle.DateDebut = Courant;
    Nouvelle.DateFin = DateFin;
    P.Creer(*Table, &Nouvelle);
  }
  FusionnerRelationsGroupeEleve(*Table, NumeroEleve, NumeroGroupe);
}

bool AjouterEleveCourantAuGroupeCourant(double DateDebut, double DateFin) {
  AjouterEleveAuGroupe(routines_appartenances_detail::NumeroCourant("ELEVE"), routines_appartenances_detail::NumeroCourant("GROUPE"), DateDebut, DateFin);
  return false;
}

namespace {
namespace classe_eleve_detail {

using routines_appartenances_detail::NumeroCourant;

// The memberships of the student in the container from DateFin Depuis,
// key 4 order.
template <class TTable, Cardinal TTable::Type::*Conteneur>
std::vector<std::pair<Cardinal, typename TTable::Type>> DansConteneur(Cardinal E, Cardinal C, double Depuis) {
  using TRecord = typename TTable::Type;
  std::vector<std::pair<Cardinal, TRecord>> L;
  grd::Xi<TRecord> X = TTable::Courant();
  if (!X) return L;
  TRecord Debut{};
  Debut.NumeroEleve = E;
  Debut.*Conteneur = C;
  Debut.DateFin = Depuis;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 4, &Debut);
  for (TRecord R; XiIterateurSuivant(It, &R) && R.NumeroEleve == E && R.*Conteneur == C;) L.emplace_back(It.Article, R);
  return L;
}

// The current student's last membership of the current class from the
// year's first day, only overlapping ones when Plage.
Cardinal DerniereDansClasseCourante(bool Plage, double DateDebut, double DateFin) {
  Cardinal Trouvee = 0;
  for (const auto& [n, R] : DansConteneur<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(
           NumeroCourant("ELEVE"), NumeroCourant("Classe"), PremierJourAnnee()))
    if (!Plage || (R.DateDebut <= DateFin && R.DateFin >= DateDebut)) Trouvee = n;
  return Trouvee;
}

std::string TexteDate(double Date, bool AvecAnnee) {
  return Date < DateSansFin ? FormaterDateHeure(AvecAnnee ? "dd/mm/yy" : "dd/mm", Date) : std::string();
}

}  // namespace classe_eleve_detail
}  // namespace

Cardinal RelationClasseEleveSurPeriode(Cardinal NumeroEleve, double DateDebut, double DateFin) {
  Cardinal Trouvee = 0;
  appartenances::Parcourir<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(
      true, NumeroEleve, DateDebut, DateFin, [&](Cardinal n, const TypeRelationClasseEleve&) {
        Trouvee = n;
        return false;
      });
  return Trouvee;
}

double DateDebutClasseEleve(Cardinal NumeroEleve, double DateDebut, double DateFin) {
  TypeRelationClasseEleve R;
  return TNetRelationClasseEleve::Lire(RelationClasseEleveSurPeriode(NumeroEleve, DateDebut, DateFin), R) ? R.DateDebut
                                                                                                       : 0;
}

double DateFinClasseEleve(Cardinal NumeroEleve, double DateDebut, double DateFin) {
  TypeRelationClasseEleve R;
  return TNetRelationClasseEleve::Lire(RelationClasseEleveSurPeriode(NumeroEleve, DateDebut, DateFin), R) ? R.DateFin
                                                                                                       : 0;
}

std::string NomClasseEleveSurPeriode(Cardinal NumeroEleve, double DateDebut, double DateFin) {
  const Cardinal C = ClasseEleve(NumeroEleve, DateDebut, DateFin);
  TNetXi* Classes = C ? TableNetXiDeNom(BaseDIndexCourant(), "Classe") : nullptr;
  return Classes ? Classes->NomArticle(C) : std::string();
}

Cardinal RelationEleveALaDate(Cardinal NumeroEleve, double Date) {
  Cardinal Trouvee = 0;
  appartenances::Parcourir<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(
      true, NumeroEleve, Date, Date, [&](Cardinal n, const TypeRelationClasseEleve&) {
        Trouvee = n;
        return true;
      });
  return Trouvee;
}

double DateDebutClasseEleveALaDate(Cardinal NumeroEleve, double Date) {
  TypeRelationClasseEleve R;
  if (!TNetRelationClasseEleve::Lire(RelationEleveALaDate(NumeroEleve, Date), R)) return 0;
  return std::max(R.DateDebut, PremierJourAnnee());
}

double DateFinClasseEleveALaDate(Cardinal NumeroEleve, double Date) {
  TypeRelationClasseEleve R;
  if (!TNetRelationClasseEleve::Lire(RelationEleveALaDate(NumeroEleve, Date), R)) return 0;
  return std::min(R.DateFin, DernierJourAnneeScolaire());
}

Cardinal ChercherRelationClasseEleve(Cardinal NumeroClasse, Cardinal NumeroEleve, double DateFin) {
  return ChercherRelationClasseEleveDansBase(IndexBaseCourante(), NumeroClasse, DateFin, NumeroEleve);
}

std::string NomClasseDeRelation(Cardinal NumeroRelation) {
  TypeRelationClasseEleve R;
  TNetXi* Classes = TableNetXiDeNom(BaseDIndexCourant(), "Classe");
  if (!Classes || !TNetRelationClasseEleve::Lire(NumeroRelation, R)) return {};
  return Classes->NomArticle(R.NumeroClasse);
}

std::string TextePeriodeDeRelation(Cardinal NumeroRelation, bool AvecAnnee) {
  TypeRelationClasseEleve R;
  if (!TNetRelationClasseEleve::Lire(NumeroRelation, R)) return {};
  const double Debut = std::max(R.DateDebut, PremierJourAnnee()), Fin = std::min(R.DateFin, DernierJourAnneeScolaire());
  return TraduireCle("GrdConstDu") + " " + classe_eleve_detail::TexteDate(Debut, AvecAnnee) + " " +
         TraduireCle("GrdConstAu") + " " + classe_eleve_detail::TexteDate(Fin, AvecAnnee);
}

std::string TexteRelation(Cardinal NumeroRelation, bool AvecAnnee) {
  return NomClasseDeRelation(NumeroRelation) + " " + TextePeriodeDeRelation(NumeroRelation, AvecAnnee);
}

bool AllerARelationEleveCourantDansClasseCourante() {
  const Cardinal n = classe_eleve_detail::DerniereDansClasseCourante(false, 0, 0);
  return n && XiAllerANumero(TNetRelationClasseEleve::Courant(), n);
}

bool AllerARelationEleveCourantDansClasseCouranteSurPeriode(double DateDebut, double DateFin) {
  const Cardinal n = classe_eleve_detail::DerniereDansClasseCourante(true, DateDebut, DateFin);
  return n && XiAllerANumero(TNetRelationClasseEleve::Courant(), n);
}

double DateFinEleveCourantDansClasseCourante(double DateDebut, double DateFin) {
  TypeRelationClasseEleve R;
  const Cardinal n = classe_eleve_detail::DerniereDansClasseCourante(true, DateDebut, DateFin);
  return n && TNetRelationClasseEleve::Lire(n, R) ? R.DateFin : 0;
}

double DateDebutEleveCourantDansClasseCourante(double DateDebut, double DateFin) {
  TypeRelationClasseEleve R;
  const Cardinal n = classe_eleve_detail::DerniereDansClasseCourante(true, DateDebut, DateFin);
  return n && TNetRelationClasseEleve::Lire(n, R) ? std::max(R.DateDebut, PremierJourAnnee()) : 0;
}

bool EleveCourantDansClasseCourante() {
  const Cardinal C = routines_appartenances_detail::NumeroCourant("Classe");
  return C && ClasseEleve(routines_appartenances_detail::NumeroCourant("ELEVE"), PremierJourAnnee(),
                          DernierJourAnneeScolaire()) == C;
}

bool AllerAClasseEleveCourant() {
  const Cardinal C = ClasseEleve(routines_appartenances_detail::NumeroCourant("ELEVE"), PremierJourAnnee(),
                                 DernierJourAnneeScolaire());
  TPoigneeXi X = routines_appartenances_detail::XiDeTable("Classe");
  return C && X && XiAllerANumero(X, C);
}

bool GroupeAvecEleveDesClassesALaDate(Cardinal NumeroGroupe, const std::vector<Cardinal>& Classes, double Date) {
  for (Cardinal E : ElevesDuGroupe(NumeroGroupe, Date, Date, false))
    for (Cardinal C : ClassesDEleve(E, Date, Date, false))
      if (std::binary_search(Classes.begin(), Classes.end(), C)) return true;
  return false;
}

std::vector<Cardinal> ElevesDuGroupeDansLaClasse(Cardinal NumeroGroupe, Cardinal NumeroClasse) {
  const double Premier = PremierJourAnnee(), Dernier = DernierJourAnneeScolaire();
  const std::vector<Cardinal> DuGroupe = ElevesDuGroupe(NumeroGroupe, Premier, Dernier, false);
  std::vector<Cardinal> L;
  for (Cardinal E : ElevesDeLaClasse(NumeroClasse, Premier, Dernier))
    if (std::binary_search(DuGroupe.begin(), DuGroupe.end(), E)) L.push_back(E);
  return L;
}

std::vector<Cardinal> GroupesDesElevesDeLaClasse(Cardinal NumeroClasse, double DateDebut, double DateFin) {
  std::vector<Cardinal> L;
  for (Cardinal E : ElevesDeLaClasse(NumeroClasse, DateDebut, DateFin))
    for (Cardinal G : GroupesDEleve(E, DateDebut, DateFin, true))
      if (std::find(L.begin(), L.end(), G) == L.end()) L.push_back(G);
  return L;
}

bool RetirerRelationsGroupeEleve(const std::vector<Cardinal>& NumerosRelations) {
  auto* Table = routines_appartenances_detail::TableCourante<TNetRelationGroupeEleve>();
  if (!Table) return false;
  for (Cardinal n : NumerosRelations) RetirerRelationGroupeEleve(*Table, n, 0, DateSansFin);
  return true;
}

bool AllerARelationEleveCourantDansGroupeCourant() {
  const auto L = classe_eleve_detail::DansConteneur<TNetRelationGroupeEleve, &TypeRelationGroupeEleve::NumeroGroupe>(
      routines_appartenances_detail::NumeroCourant("ELEVE"), routines_appartenances_detail::NumeroCourant("GROUPE"),
      PremierJourAnnee());
  return !L.empty() && XiAllerANumero(TNetRelationGroupeEleve::Courant(), L.back().first);
}

bool AllerARelationEleveCourantDansGroupeCourantSurPeriode(double DateDebut, double DateFin) {
  Cardinal Trouvee = 0;
  for (const auto& [n, R] :
       classe_eleve_detail::DansConteneur<TNetRelationGroupeEleve, &TypeRelationGroupeEleve::NumeroGroupe>(
           routines_appartenances_detail::NumeroCourant("ELEVE"),
           routines_appartenances_detail::NumeroCourant("GROUPE"), DateDebut)) {
    if (R.DateDebut > DateFin) break;
    Trouvee = n;
  }
  return Trouvee && XiAllerANumero(TNetRelationGroupeEleve::Courant(), Trouvee);
}

namespace {
namespace numeros_relations_detail {

using routines_appartenances_detail::NumeroCourant;

template <class TTable, Cardinal TTable::Type::*Conteneur>
std::vector<Cardinal> Numeros(bool ParEleve, Cardinal Numero, double DateDebut, double DateFin) {
  std::vector<Cardinal> L;
  appartenances::Parcourir<TTable, Conteneur>(ParEleve, Numero, DateDebut, DateFin,
                                              [&](Cardinal n, const typename TTable::Type&) {
                                                L.push_back(n);
                                                return false;
                                              });
  return L;
}

void AjouterAEnsemble(std::vector<Cardinal>& Ensemble, const std::vector<Cardinal>& Numeros) {
  for (Cardinal n : Numeros) {
    const auto Place = std::lower_bound(Ensemble.begin(), Ensemble.end(), n);
    if (Place == Ensemble.end() || *Place != n) Ensemble.insert(Place, n);
  }
}

}  // namespace numeros_relations_detail
}  // namespace

std::vector<Cardinal> NumerosRelationsDeLaClasse(Cardinal NumeroClasse) {
  return numeros_relations_detail::Numeros<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(
      false, NumeroClasse, -DateSansFin, DateSansFin);
}

std::vector<Cardinal> NumerosRelationsDeLEleve(Cardinal NumeroEleve) {
  return RelationsDeLEleve(NumeroEleve, -DateSansFin, DateSansFin);
}

std::vector<Cardinal> RelationsDeLEleve(Cardinal NumeroEleve, double DateDebut, double DateFin) {
  return numeros_relations_detail::Numeros<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(
      true, NumeroEleve, DateDebut, DateFin);
}

std::vector<Cardinal> NumerosRelationsDuGroupe(Cardinal NumeroGroupe) {
  return numeros_relations_detail::Numeros<TNetRelationGroupeEleve, &TypeRelationGroupeEleve::NumeroGroupe>(
      false, NumeroGroupe, -DateSansFin, DateSansFin);
}

std::vector<Cardinal> NumerosRelationsGroupeDeLEleve(Cardinal NumeroEleve) {
  return NumerosRelationsGroupeEleveSurPeriode(NumeroEleve, -DateSansFin, DateSansFin);
}

std::vector<Cardinal> NumerosRelationsGroupeEleveSurPeriode(Cardinal NumeroEleve, double DateDebut, double DateFin) {
  return numeros_relations_detail::Numeros<TNetRelationGroupeEleve, &TypeRelationGroupeEleve::NumeroGroupe>(
      true, NumeroEleve, DateDebut, DateFin);
}

std::vector<Cardinal> NumerosRelationsEleveDansGroupe(Cardinal NumeroEleve, Cardinal NumeroGroupe, double Date) {
  std::vector<Cardinal> L;
  for (const auto& [n, R] : RelationsEleveDansGroupe(NumeroEleve, NumeroGroupe, Date)) L.push_back(n);
  return L;
}

void AjouterClassesEleveCourant(std::vector<Cardinal>& Ensemble, double DateDebut, double DateFin) {
  numeros_relations_detail::AjouterAEnsemble(
      Ensemble, ClassesDEleve(numeros_relations_detail::NumeroCourant("ELEVE"), DateDebut, DateFin, false));
}

void AjouterElevesGroupeCourant(std::vector<Cardinal>& Ensemble, double DateDebut, double DateFin) {
  numeros_relations_detail::AjouterAEnsemble(
      Ensemble, ElevesDuGroupe(numeros_relations_detail::NumeroCourant("GROUPE"), DateDebut, DateFin, false));
}

bool EleveCourantDansGroupeALaDate(Cardinal NumeroGroupe, double Date) {
  return EleveCourantDansGroupe(NumeroGroupe, Date, Date);
}

Cardinal RelationEleveCourantALaDate(double Date) {
  return RelationEleveALaDate(numeros_relations_detail::NumeroCourant("ELEVE"), Date);
}

double DateDebutClasseEleveCourantALaDate(double Date) {
  return DateDebutClasseEleveALaDate(numeros_relations_detail::NumeroCourant("ELEVE"), Date);
}

double DateFinClasseEleveCourantALaDate(double Date) {
  return DateFinClasseEleveALaDate(numeros_relations_detail::NumeroCourant("ELEVE"), Date);
}

Integer NombreElevesClasseCourante(double DateDebut, double DateFin) {
  return NombreElevesClasse(numeros_relations_detail::NumeroCourant("Classe"), DateDebut, DateFin);
}

Integer NombreElevesGroupeCourant(double DateDebut, double DateFin) {
  return static_cast<Integer>(
      ElevesDuGroupe(numeros_relations_detail::NumeroCourant("GROUPE"), DateDebut, DateFin, false).size());
}

Integer NombreClassesEleveCourant(double DateDebut, double DateFin) {
  return NombreClassesEleve(numeros_relations_detail::NumeroCourant("ELEVE"), DateDebut, DateFin);
}

double DateDebutEleveCourantDansGroupeCourant(double DateDebut, double DateFin) {
  TNetRelationGroupeEleve::TCurseurGarde Garde;
  if (!AllerARelationEleveCourantDansGroupeCourantSurPeriode(DateDebut, DateFin)) return 0;
  return TNetRelationGroupeEleve::Courant()->DateDebut;
}

double DateFinEleveCourantDansGroupeCourant(double DateDebut, double DateFin) {
  TNetRelationGroupeEleve::TCurseurGarde Garde;
  if (!AllerARelationEleveCourantDansGroupeCourantSurPeriode(DateDebut, DateFin)) return 0;
  return TNetRelationGroupeEleve::Courant()->DateFin;
}

namespace {
namespace cles_relations_detail {

template <class TTable, Cardinal TTable::Type::*Conteneur>
Cardinal Chercher(Integer IndexBase, Cardinal NumeroConteneur, double DateFin, Cardinal NumeroEleve) {
  typename TTable::Type Cle{};
  Cle.*Conteneur = NumeroConteneur;
  Cle.NumeroEleve = NumeroEleve;
  Cle.DateFin = DateFin;
  auto X = TTable::CourantDansBase(IndexBase);
  return X ? XiTrouverNumero(X, 2, &Cle) : 0;
}

double DerniereDateCalendrier() { return TTempsGRD::DerniereDate(IndexBaseEntite(IndexBaseCourante())); }

}  // namespace cles_relations_detail
}  // namespace

Cardinal ChercherRelationClasseEleveDansBase(Integer IndexBase, Cardinal NumeroClasse, double DateFin,
                                             Cardinal NumeroEleve) {
  return cles_relations_detail::Chercher<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(
      IndexBase, NumeroClasse, DateFin, NumeroEleve);
}

Cardinal ChercherRelationGroupeEleve(Cardinal NumeroGroupe, Cardinal NumeroEleve, double DateFin) {
  return ChercherRelationGroupeEleveDansBase(IndexBaseCourante(), NumeroGroupe, DateFin, NumeroEleve);
}

Cardinal ChercherRelationGroupeEleveDansBase(Integer IndexBase, Cardinal NumeroGroupe, double DateFin,
                                             Cardinal NumeroEleve) {
  return cles_relations_detail::Chercher<TNetRelationGroupeEleve, &TypeRelationGroupeEleve::NumeroGroupe>(
      IndexBase, NumeroGroupe, DateFin, NumeroEleve);
}

std::vector<Cardinal> ElevesDeLaClasseSurLAnnee(Cardinal NumeroClasse) {
  return ElevesDeLaClasse(NumeroClasse, PremierJourAnnee(), cles_relations_detail::DerniereDateCalendrier());
}

Integer NombreElevesDeLaClasse(Cardinal NumeroClasse, double DateDebut, double DateFin) {
  return static_cast<Integer>(ElevesDeLaClasse(NumeroClasse, DateDebut, DateFin).size());
}

std::vector<Cardinal> ElevesDuGroupeSurLAnnee(Cardinal NumeroGroupe) {
  std::vector<Cardinal> L;
  for (Cardinal E : ElevesDuGroupe(NumeroGroupe, PremierJourAnnee(), cles_relations_detail::DerniereDateCalendrier(), true))
    if (std::find(L.begin(), L.end(), E) == L.end()) L.push_back(E);
  return L;
}

std::vector<Cardinal> ElevesRestesDansLaClasseSurLAnnee(Cardinal NumeroClasse) {
  return ElevesRestesDansLaClasse(NumeroClasse, PremierJourAnnee(), DernierJourAnneeScolaire());
}

namespace {
namespace notes_classe_detail {
TNotesEleveDansClasse& Notes() {
  static TNotesEleveDansClasse N;
  return N;
}
}  // namespace notes_classe_detail
}  // namespace

void DefinirNotesEleveDansClasse(TNotesEleveDansClasse Notes) { notes_classe_detail::Notes() = std::move(Notes); }

void EnregistrerCrochetsAppartenances() {
  EnregistrerCrochet("NotesEleveDansClasse", "tables/assessment",
                     [] { return static_cast<bool>(notes_classe_detail::Notes()); });
}

bool RelationCouranteAvecNotesDansClasse() {
  grd::Xi<TypeRelationClasseEleve> X = TNetRelationClasseEleve::Courant();
  if (!X || !XiNumeroCourant(X) || !notes_classe_detail::Notes()) return false;
  return notes_classe_detail::Notes()(X->NumeroEleve, X->NumeroClasse);
}

}  // namespace grd
