#include "tables/assessment/ScolariteEleve.h"

#include <algorithm>
#include <vector>

#include "engine/CommandesModification.h"
#include "engine/NetBase.h"
#include "engine/PortsBase.h"
#include "engine/parametres/ParametresInfosEtablissement.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/Service.h"
#include "tables/people/Professeur.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RoutinesEleve.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Etablissement.h"
#include "tables/structure/Filiere.h"
#include "tables/structure/Lieu.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/OperationsClasses.h"
#include "tables/structure/SelectionPeriode.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace textes_scolarite_detail {

TNomClasseHistoriqueEleve& NomHistorique() {
  static TNomClasseHistoriqueEleve N;
  return N;
}

Cardinal NumeroCourant() {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  return X && XiNumeroCourant(X) ? XiNumeroCourant(X) : 0;
}

// The student's record, read without moving the cursor.
bool Lire(Cardinal Numero, TypeEleve& E) { return Numero != 0 && TNetEleve::Lire(Numero, E); }

// The table of that name holds its articles (not a raw stand-in).
template <class T>
bool TableConstruite(std::string_view Nom) {
  return dynamic_cast<T*>(TableNetXiDeNom(BaseDIndexCourant(), Nom)) != nullptr;
}

std::string NomClasse(const TypeEleve& E, Cardinal Numero, TDateTime DateDebut, TDateTime DateFin) {
  if (E.Historique) return NomHistorique() ? NomHistorique()(Numero) : std::string();
  const Cardinal Classe = ClasseEleve(Numero, DateDebut, DateFin);
  return Classe && TableConstruite<TNetClasse>("Classe") ? grd::NomClasse(Classe) : std::string();
}

std::string NomsClasses(const TypeEleve& E, Cardinal Numero, TDateTime DateDebut, TDateTime DateFin) {
  if (E.Historique) return TraduireCle("GrdEleveHistorique");
  if (!TableConstruite<TNetClasse>("Classe")) return "";
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  std::vector<std::pair<Cardinal, Cardinal>> Classes;  // (key-2 position, Numero)
  for (Cardinal C : ClassesDEleve(Numero, DateDebut, DateFin, false))
    Classes.emplace_back(XiPositionDeNumero(X, C, 2), C);
  std::sort(Classes.begin(), Classes.end());
  std::string Texte;
  for (const auto& [Position, C] : Classes) {
    if (!Texte.empty()) Texte += ", ";
    Texte += grd::NomClasse(C);
  }
  return Texte;
}

std::string LieuNaissance(const TypeEleve& E) {
  return E.InfoNaissance.NumeroLieu && TableConstruite<TNetLieu>("LIEU") ? TLieu::Libelle(E.InfoNaissance.NumeroLieu)
                                                                         : std::string();
}

std::string MEF(const TypeEleve& E) {
  TypeMEF M;
  const Cardinal n = E.InfoAnnees[IA_Encours].NumeroMEF;
  return n && TableConstruite<TNetMEF>("MEF") && TMEF::Lire(n, M) ? M.Libelle.GetValeur() : std::string();
}

std::string DernierEtablissement(const TypeEleve& E, bool AvecCode, bool AvecLieu) {
  grd::Xi<TypeEtablissement> X = TNetEtablissement::Courant();
  if (!E.DernierEtablissement || !TableConstruite<TNetEtablissement>("ETABLISSEMENT") || !X) return "";
  TNetEtablissement::TCurseurGarde Garde;
  return XiAllerANumero(X, E.DernierEtablissement) ? TEtablissement::LibelleCourant(AvecCode, AvecLieu)
                                                   : std::string();
}

// The class of the student over the dates of the selected period.
bool ClasseDeLaPeriode(Cardinal Numero, TypeClasse& Classe) {
  const TypeDatePeriode& P = SelectionPeriode().FiltreDatePeriode;
  const Cardinal C = Numero ? ClasseEleve(Numero, P.DateDebut, P.DateFin) : 0;
  return C && TableConstruite<TNetClasse>("Classe") && TNetClasse::Lire(C, Classe);
}

}  // namespace textes_scolarite_detail
}  // namespace

namespace tsd = textes_scolarite_detail;

void DefinirNomClasseHistoriqueEleve(TNomClasseHistoriqueEleve Nom) { tsd::NomHistorique() = std::move(Nom); }

void EnregistrerCrochetsScolariteEleve() {
  EnregistrerCrochet("NomClasseHistoriqueEleve", "tables/assessment", [] { return UnDefini(tsd::NomHistorique()); });
}

std::string NomClasseEleveCourant(TDateTime DateDebut, TDateTime DateFin) {
  return NomClasseEleve(tsd::NumeroCourant(), DateDebut, DateFin);
}
std::string NomClasseEleve(Cardinal Numero, TDateTime DateDebut, TDateTime DateFin) {
  TypeEleve E;
  return tsd::Lire(Numero, E) ? tsd::NomClasse(E, Numero, DateDebut, DateFin) : std::string();
}
std::string NomClasseEleveCourantALaDate(TDateTime Date) {
  const Cardinal Classe = ClasseEleveALaDate(tsd::NumeroCourant(), Date);
  return Classe && tsd::TableConstruite<TNetClasse>("Classe") ? NomClasse(Classe) : std::string();
}
std::string NomsClassesEleveCourant(TDateTime DateDebut, TDateTime DateFin) {
  return NomsClassesEleve(tsd::NumeroCourant(), DateDebut, DateFin);
}
std::string NomsClassesEleve(Cardinal Numero, TDateTime DateDebut, TDateTime DateFin) {
  TypeEleve E;
  return tsd::Lire(Numero, E) ? tsd::NomsClasses(E, Numero, DateDebut, DateFin) : std::string();
}

std::string LibelleLieuNaissanceEleveCourant() { return LibelleLieuNaissanceEleve(tsd::NumeroCourant()); }
std::string LibelleLieuNaissanceEleve(Cardinal Numero) {
  TypeEleve E;
  return tsd::Lire(Numero, E) ? tsd::LieuNaissance(E) : std::string();
}
std::string LibelleMEFEleveCourant() { return LibelleMEFEleve(tsd::NumeroCourant()); }
std::string LibelleMEFEleve(Cardinal Numero) {
  TypeEleve E;
  return tsd::Lire(Numero, E) ? tsd::MEF(E) : std::string();
}
std::string LibelleDernierEtablissementEleveCourant(bool AvecCode, bool AvecLieu) {
  TypeEleve E;
  return tsd::Lire(tsd::NumeroCourant(), E) ? tsd::DernierEtablissement(E, AvecCode, AvecLieu) : std::string();
}
std::string LibelleDernierEtablissementEleve(Cardinal Numero) {
  TypeEleve E;
  return tsd::Lire(Numero, E) ? tsd::DernierEtablissement(E, false, true) : std::string();
}

Integer NombreProfesseursPrincipauxEleve(Cardinal Numero) {
  TypeClasse C;
  if (!tsd::ClasseDeLaPeriode(Numero, C)) return 0;
  return (C.NumeroProfPrincipal ? 1 : 0) + (C.NumeroProfPrincipal2 ? 1 : 0);
}
Cardinal ProfesseurPrincipalEleve(Cardinal Numero) {
  TypeClasse C;
  if (!tsd::ClasseDeLaPeriode(Numero, C)) return 0;
  return C.NumeroProfPrincipal ? C.NumeroProfPrincipal : C.NumeroProfPrincipal2;
}

std::string NumeroRNEEleve(const TypeEleve& Article) {
  const std::string Propre = Article.NumeroRNE.GetValeur();
  if (!Propre.empty()) return Propre;
  auto* Base = dynamic_cast<TNetBase*>(BaseDIndexCourant());
  const auto* Infos = Base ? SectionParametresDe<TParametresInfosEtablissement>(*Base, CodeInfosEtablissement) : nullptr;
  return Infos ? Infos->Numero() : std::string();
}

Integer NombreElevesNiveauCourant() {
  grd::Xi<TypeNiveau> N = TNetNiveau::Courant();
  if (!N || !XiNumeroCourant(N) || !tsd::TableConstruite<TNetClasse>("Classe")) return 0;
  std::vector<Cardinal> Classes;
  ClassesDeNiveau(XiNumeroCourant(N), Classes);
  Integer Nombre = 0;
  for (Cardinal C : Classes) Nombre += NombreElevesClasse(C, PremierJourAnnee(), DernierJourAnneeScolaire());
  return Nombre;
}

// ---- Services, teachers and subjects of a student

namespace {
namespace textes_scolarite_detail {

bool Contient(const std::vector<Cardinal>& Liste, Cardinal Valeur) {
  return std::find(Liste.begin(), Liste.end(), Valeur) != Liste.end();
}

bool SuitService(Cardinal Eleve, Cardinal Service, Cardinal Classe, TDateTime DateDebut, TDateTime DateFin,
                 Integer Profondeur) {
  TypeService S;
  if (!Service || !TService::Lire(Service, S)) return false;
  if (S.NumeroClasse) {
    const Cardinal C = Classe ? Classe : S.NumeroClasse;
    if (S.NumeroGroupe && !Contient(GroupesDEleve(Eleve, DateDebut, DateFin, false), S.NumeroGroupe)) return false;
    return Contient(ClassesDEleve(Eleve, DateDebut, DateFin, false), C);
  }
  // A grouping service: one of its attached services. A loop of
  // attachments in a damaged base ends here.
  grd::Xi<TypeService> X = TNetService::Courant();
  if (!X || Profondeur > 32) return false;
  std::vector<Cardinal> Rattaches;
  {
    TNetService::TCurseurGarde Garde;
    if (!XiAllerANumero(X, Service)) return false;
    ParcourirServicesRattaches([&] {
      Rattaches.push_back(XiNumeroCourant(X));
      return false;
    });
  }
  for (Cardinal R : Rattaches)
    if (R != Service && SuitService(Eleve, R, Classe, DateDebut, DateFin, Profondeur + 1)) return true;
  return false;
}

// The students of the service over the dates, each once, in ascending
// Numero order.
std::vector<Cardinal> ElevesDe(const TypeService& S, TDateTime DateDebut, TDateTime DateFin) {
  std::vector<Cardinal> Liste;
  if (S.NumeroGroupe) {
    for (Cardinal E : ElevesDuGroupe(S.NumeroGroupe, DateDebut, DateFin, false))
      if (!S.NumeroClasse || Contient(ClassesDEleve(E, DateDebut, DateFin, false), S.NumeroClasse)) Liste.push_back(E);
  } else if (S.NumeroClasse) {
    Liste = ElevesDeClasse(S.NumeroClasse, DateDebut, DateFin, false);
  }
  return Liste;
}

}  // namespace textes_scolarite_detail
}  // namespace

bool EleveCourantSuitService(Cardinal Service, Cardinal Classe, TDateTime DateDebut, TDateTime DateFin) {
  const Cardinal Eleve = tsd::NumeroCourant();
  return Eleve && tsd::SuitService(Eleve, Service, Classe, DateDebut, DateFin, 0);
}
bool EleveCourantSuitServiceALaDate(Cardinal Service, Cardinal Classe, TDateTime Date) {
  return EleveCourantSuitService(Service, Classe, Date, Date);
}

bool EleveCourantAProfesseurCourant(TDateTime DateDebut, TDateTime DateFin) {
  grd::Xi<TypeProfesseur> P = TNetProfesseur::Courant();
  const Cardinal Professeur = P ? XiNumeroCourant(P) : 0;
  if (!Professeur || !tsd::NumeroCourant()) return false;
  return ParcourirServicesEleveCourantEntreDates(
      [&] { return TNetService::Courant()->NumeroProfesseur == Professeur; }, DateDebut, DateFin);
}
bool EleveCourantAProfesseurCourantALaDate(TDateTime Date) { return EleveCourantAProfesseurCourant(Date, Date); }

bool ParcourirElevesServiceCourant(const std::function<bool()>& Rappel, const TypeDatePeriode& Periode) {
  grd::Xi<TypeService> S = TNetService::Courant();
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  if (!S || !XiNumeroCourant(S) || !E) return false;
  const std::vector<Cardinal> Eleves = tsd::ElevesDe(*S, Periode.DateDebut, Periode.DateFin);
  TNetEleve::TCurseurGarde Garde;
  for (Cardinal n : Eleves)
    if (XiAllerANumero(E, n) && Rappel()) return true;
  return false;
}

void TServicesEleve::ElevesDuService(Cardinal Service, const TypeDatePeriode& Periode, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TypeService S;
  if (Service && TService::Lire(Service, S)) Liste = tsd::ElevesDe(S, Periode.DateDebut, Periode.DateFin);
}

void TServicesEleve::ServicesDeLEleve(Cardinal Numero, std::vector<Cardinal>& Liste, TDateTime DateDebut,
                                      TDateTime DateFin) {
  ParcourirServicesEleveEntreDates(
      [&] {
        grd::Xi<TypeService> S = TNetService::Courant();
        if (S->EstService) Liste.push_back(XiNumeroCourant(S));
        return false;
      },
      Numero, DateDebut, DateFin);
}

bool TServicesEleve::SuitMatiere(Cardinal Numero, Cardinal Matiere) {
  std::vector<Cardinal> Liste;
  ServicesDeLaMatiere(Matiere, Numero, Liste);
  return !Liste.empty();
}

void TServicesEleve::ServicesDeLaMatiere(Cardinal Matiere, Cardinal Numero, std::vector<Cardinal>& Liste) {
  std::vector<Cardinal> Services;
  ServicesDeLEleve(Numero, Services, PremierJourAnnee(), DernierJourAnneeScolaire());
  TypeService S;
  for (Cardinal n : Services)
    if (TService::Lire(n, S) && S.NumeroMatiere == Matiere) Liste.push_back(n);
}

}  // namespace grd
