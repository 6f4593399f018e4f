#include "tables/assessment/links/LiensDevoirs.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/NetBase.h"
#include "engine/PasserelleArticles.h"
#include "engine/UtilisateurConnecte.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/marks/Devoir.h"
#include "tables/assessment/marks/NoteDEleve.h"
#include "tables/assessment/settings/ModuleReglagesNotes.h"
#include "tables/assessment/settings/RelationDevoirService.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "tables/people/Eleve.h"
#include "tables/structure/SelectionPeriode.h"
#include "tables/structure/Periode.h"
#include "tables/structure/Classe.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"

namespace grd {

namespace {
namespace liens_detail {

TNetRelationDevoirService* Liens() {
  return dynamic_cast<TNetRelationDevoirService*>(TableNetXiDeNom(BaseDIndexCourant(), "RELATIONDEVOIRSERVICE"));
}

bool ModifierLien(Cardinal Numero, const TypeRelationDevoirService& R) {
  TNetRelationDevoirService* T = Liens();
  return T && PasserelleArticles().Modifier(*T, Numero, &R);
}

bool DetruireLien(Cardinal Numero) {
  TNetRelationDevoirService* T = Liens();
  return T && PasserelleArticles().Supprimer(*T, Numero);
}

std::vector<TypeRelationDevoirService> LiensDuDevoir(Cardinal Devoir) {
  std::vector<Cardinal> L;
  ListerRelationsDuDevoir(Devoir, L);
  std::vector<TypeRelationDevoirService> R;
  for (Cardinal n : L) {
    TypeRelationDevoirService A;
    if (TRelationDevoirService::Lire(n, A)) R.push_back(A);
  }
  return R;
}

Cardinal Numero(const TypeRelationDevoirService& R) { return TRelationDevoirService::Numero(R.NumeroDevoir, R.NumeroService); }

// A period is active for a service (its group's service for a part); the
// period 0 always is.
bool PeriodeActivePour(Cardinal Periode, Cardinal Service) {
  if (!Periode) return true;
  TypeRelationPeriodeService R;
  const Cardinal n = TRelationPeriodeService::Numero(Periode, ServiceDesReglages(Service));
  return n && TRelationPeriodeService::Lire(n, R) && R.PeriodeActive;
}

bool PeriodesActivesPour(Cardinal Devoir, Cardinal Service) {
  const std::vector<TypeRelationDevoirService> L = LiensDuDevoir(Devoir);
  if (L.empty()) return false;
  for (const TypeRelationDevoirService& R : L)
    if (!PeriodeActivePour(R.NumeroPeriodePrincipale, Service) || !PeriodeActivePour(R.NumeroPeriodeSecondaire, Service))
      return false;
  return true;
}

Cardinal DevoirCourant() {
  grd::Xi<TypeDevoir> X = TNetDevoir::Courant();
  return X ? XiNumeroCourant(X) : 0;
}
Cardinal ServiceCourant() {
  grd::Xi<TypeService> X = TNetService::Courant();
  return X ? XiNumeroCourant(X) : 0;
}

// Every student marked on the assignment was, on its date, in the group of
// the service (in its class when it has no group).
bool ElevesNotesDansService(Cardinal Devoir, Cardinal Service) {
  TypeDevoir D;
  TypeService S;
  if (!TDevoir::Lire(Devoir, D) || !TService::Lire(Service, S)) return false;
  for (Cardinal n : ListeNotesDevoir(Devoir)) {
    TypeNoteDEleve N;
    if (!TNoteDEleve::Lire(n, N)) continue;
    const bool Dedans = S.NumeroGroupe ? EleveDansGroupeALaDate(N.NumeroEleve, S.NumeroGroupe, D.DateDevoir)
                                       : EleveDansClasseALaDate(N.NumeroEleve, S.NumeroClasse, D.DateDevoir);
    if (!Dedans) return false;
  }
  return true;
}

bool DonnerServiceAuDevoir(Cardinal Devoir, Cardinal Service) {
  TypeDevoir D;
  if (!TDevoir::Lire(Devoir, D)) return false;
  if (D.NumeroService == Service) return true;
  D.NumeroService = Service;
  return ModifierDevoir(Devoir, D);
}

// A sub-service of the service is active in the period (the selection of
// the default notation on that period, not the screens' one).
bool SousServiceActif(Cardinal Service, Cardinal Periode) {
  for (Cardinal SS : SousServicesReglages(Service))
    if (PeriodeActivePour(Periode, SS)) return true;
  return false;
}

bool CorrespondAuCompte(TypeNote Note, TypeCompteNotes Genre) {
  switch (Genre) {
    case TypeCompteNotes::Toutes: return true;
    case TypeCompteNotes::Numeriques: return EstNoteNumerique(Note);
    case TypeCompteNotes::Absences: return Note == NoteAbsent;
    case TypeCompteNotes::Dispenses: return Note == NoteDispense;
    case TypeCompteNotes::NonNotes: return Note == NoteNonNote;
    case TypeCompteNotes::Inaptes: return Note == NoteInapte;
    case TypeCompteNotes::NonRendus: return Note == NoteNonRendu;
  }
  return false;
}

// Each link of the assignment to the new service: under a group service, to
// the part of the link's class (the link left when there is none).
void RepointerLiens(Cardinal Devoir, Cardinal Service) {
  const TInfosServiceReglages Nouveau = InfosServiceReglages(Service);
  for (TypeRelationDevoirService R : LiensDuDevoir(Devoir)) {
    const Cardinal n = Numero(R);
    Cardinal Cible = Service;
    if (Nouveau.Groupe) {
      Cible = 0;
      const Cardinal Classe = InfosServiceReglages(R.NumeroService).Classe;
      for (Cardinal U : ServicesRattachesReglages(Service))
        if (InfosServiceReglages(U).Classe == Classe) {
          Cible = U;
          break;
        }
      if (!Cible) continue;
    }
    if (Cible == R.NumeroService) continue;
    R.NumeroService = Cible;
    ModifierLien(n, R);
  }
}

}  // namespace liens_detail
}  // namespace

bool ImporterDevoirSansLien(const TypeRelationDevoirService& R, IPtr<IResultat>& Resultat) {
  TypeDevoir D;
  if (!TDevoir::Lire(R.NumeroDevoir, D) || D.ModificationClient || !D.NumeroService) return false;
  if (NotesClotureesPeriodeService(R.NumeroPeriodePrincipale, D.NumeroService) ||
      (R.NumeroPeriodeSecondaire && NotesClotureesPeriodeService(R.NumeroPeriodeSecondaire, D.NumeroService)))
    return false;
  const auto& Proprietaire = PortsRelationDevoirService().EstServiceDuProprietaire;
  if (!DevoirModifiable(R.NumeroDevoir) || !Proprietaire || !Proprietaire(D.NumeroService) ||
      !PeriodesDevoirActivesPourService(R.NumeroDevoir, R.NumeroService))
    return true;
  if (liens_detail::DonnerServiceAuDevoir(R.NumeroDevoir, R.NumeroService)) {
    liens_detail::RepointerLiens(R.NumeroDevoir, R.NumeroService);
  } else {
    IPtr<IResultat> E = ErreurImport("Modification de la référence NumeroService du Devoir");
    if (Resultat)
      Resultat->Ajouter(E.get());
    else
      Resultat = E;
  }
  return true;
}

bool DonnerServiceAuDevoir(Cardinal Devoir, Cardinal Service) {
  return liens_detail::DonnerServiceAuDevoir(Devoir, Service);
}

void MarquerDevoirDuLienModifie(Cardinal Relation) {
  TypeRelationDevoirService R;
  TypeDevoir D;
  if (!TRelationDevoirService::Lire(Relation, R) || !TDevoir::Lire(R.NumeroDevoir, D) || D.ModificationClient) return;
  if (D.Ident > CompteurIdentBaseOrigine(NomTableDevoir)) return;  // made on the teacher's side
  D.ModificationClient = 1;
  ModifierDevoir(R.NumeroDevoir, D);
}

Byte EtatVerrouillageDevoir(Cardinal Devoir) {
  TypeDevoir D;
  if (!TDevoir::Lire(Devoir, D)) return 0;
  Byte Etat = D.Verrouille ? 1 : 0;
  for (const TypeRelationDevoirService& R : liens_detail::LiensDuDevoir(Devoir))
    if (NotesClotureesPeriodeService(R.NumeroPeriodePrincipale, R.NumeroService) ||
        (R.NumeroPeriodeSecondaire && NotesClotureesPeriodeService(R.NumeroPeriodeSecondaire, R.NumeroService))) {
      Etat |= 2;
      break;
    }
  return Etat;
}

bool DevoirModifiable(Cardinal Devoir) { return TDevoir::Existe(Devoir) && EtatVerrouillageDevoir(Devoir) == 0; }

bool PeriodesDevoirActivesPourService(Cardinal Devoir, Cardinal Service) {
  const std::vector<TypeRelationDevoirService> L = liens_detail::LiensDuDevoir(Devoir);
  if (L.empty()) return false;
  for (const TypeRelationDevoirService& R : L)
    if (!RelationPeriodeActive(R.NumeroPeriodePrincipale, Service) ||
        !RelationPeriodeActive(R.NumeroPeriodeSecondaire, Service))
      return false;
  return true;
}

bool PeriodesDevoirCourantActives() {
  return liens_detail::PeriodesActivesPour(liens_detail::DevoirCourant(), liens_detail::ServiceCourant());
}

bool DevoirCourantAUnService() {
  const Cardinal Devoir = liens_detail::DevoirCourant();
  return Devoir && TRelationDevoirService::Existe(Devoir, TDevoir::NumeroService(Devoir));
}

Cardinal ServiceDuDevoir(Cardinal Devoir) {
  const Cardinal Propre = TDevoir::NumeroService(Devoir);
  if (!Devoir || TRelationDevoirService::Existe(Devoir, Propre)) return Propre;
  const std::vector<TypeRelationDevoirService> L = liens_detail::LiensDuDevoir(Devoir);
  return L.empty() ? Propre : ServiceDesReglages(L.front().NumeroService);
}

Cardinal ServiceDuDevoirCourant() { return ServiceDuDevoir(liens_detail::DevoirCourant()); }

bool ChangerServiceDevoir(Cardinal Devoir, Cardinal Service) {
  if (!DevoirModifiable(Devoir) || !Service) return false;
  TypeDevoir D;
  if (!TDevoir::Lire(Devoir, D)) return false;
  // An ordinary teacher moves only the assignments of his own services.
  const Cardinal Professeur = TUtilisateurConnecte::NumeroProfesseurConnecte();
  if (Professeur > 1) {
    TypeService Actuel;
    if (!TService::Lire(D.NumeroService, Actuel) ||
        (Actuel.NumeroProfesseur != Professeur && !TService::EstCoEnseignePar(D.NumeroService, Professeur)))
      return false;
  }
  if (!liens_detail::PeriodesActivesPour(Devoir, Service)) return false;
  if (!liens_detail::DonnerServiceAuDevoir(Devoir, Service)) return false;
  if (!TDevoir::Lire(Devoir, D) || !D.DansPeriode) return true;
  liens_detail::RepointerLiens(Devoir, Service);
  return true;
}

void ChangerServiceDevoirsSelectionnes(const std::vector<Cardinal>& Devoirs, Cardinal Service) {
  for (Cardinal D : Devoirs) ChangerServiceDevoir(D, Service);
}

bool ModifierPeriodesRelations(Cardinal Devoir, const std::vector<Cardinal>& Services,
                               const std::vector<Cardinal>& Primaires, const std::vector<Cardinal>& Secondaires) {
  if (Services.empty() || Primaires.size() != Services.size() || Secondaires.size() != Services.size()) return false;
  for (std::size_t i = 0; i < Services.size(); ++i) {
    const Cardinal n = TRelationDevoirService::Numero(Devoir, Services[i]);
    TypeRelationDevoirService R;
    if (!n || !TRelationDevoirService::Lire(n, R)) continue;
    R.NumeroPeriodePrincipale = Primaires[i];
    liens_detail::ModifierLien(n, R);
    if (!TRelationDevoirService::Lire(n, R)) continue;
    R.NumeroPeriodeSecondaire = Secondaires[i];
    liens_detail::ModifierLien(n, R);
  }
  return true;
}

void CorrigerServicesRelationsDevoirs() {
  grd::Xi<TypeRelationDevoirService> X = TNetRelationDevoirService::Courant();
  // Against tables the base holds only as stand-ins nothing is repaired.
  if (!X || !TNetDevoir::Courant() || !TNetService::Courant()) return;
  std::vector<Cardinal> Numeros;
  TNetRelationDevoirService::Parcourir([&] { return Numeros.push_back(XiNumeroCourant(X)), false; });
  for (Cardinal n : Numeros) {
    TypeRelationDevoirService R;
    if (!TRelationDevoirService::Lire(n, R)) continue;
    if (!TDevoir::Existe(R.NumeroDevoir) || !TService::ArticleExiste(R.NumeroService)) {
      liens_detail::DetruireLien(n);
      continue;
    }
    const Cardinal Reference = ServiceDesReglages(R.NumeroService);
    if (!Reference || TDevoir::NumeroService(R.NumeroDevoir) == Reference) continue;
    if (liens_detail::ElevesNotesDansService(R.NumeroDevoir, R.NumeroService))
      liens_detail::DonnerServiceAuDevoir(R.NumeroDevoir, Reference);
    else
      liens_detail::DetruireLien(n);
  }
}

void CorrigerRelationsDevoirsSousServices() {
  grd::Xi<TypeRelationDevoirService> X = TNetRelationDevoirService::Courant();
  if (!X) return;
  std::vector<Cardinal> Numeros;
  TNetRelationDevoirService::Parcourir([&] { return Numeros.push_back(XiNumeroCourant(X)), false; });
  std::set<Cardinal> Traites;
  for (Cardinal n : Numeros) {
    TypeRelationDevoirService R;
    if (!TRelationDevoirService::Lire(n, R)) continue;
    const TInfosServiceReglages I = InfosServiceReglages(R.NumeroService);
    if (!I.Existe) continue;
    if (I.EstSousService && I.Classe && I.Groupe) {
      if (!Traites.insert(R.NumeroDevoir).second) continue;
      // The parts of the group's sub-service, the first left out; each
      // later link of the assignment takes the first part of its class.
      std::vector<Cardinal> U = ServicesRattachesReglages(I.Pere);
      std::sort(U.begin(), U.end());
      if (!U.empty()) U.erase(U.begin());
      std::vector<TypeRelationDevoirService> L = liens_detail::LiensDuDevoir(R.NumeroDevoir);
      std::sort(L.begin(), L.end(), [](const auto& a, const auto& b) { return a.Ident < b.Ident; });
      for (std::size_t i = 1; i < L.size(); ++i) {
        const Cardinal Classe = InfosServiceReglages(L[i].NumeroService).Classe;
        const auto Trouve =
            std::find_if(U.begin(), U.end(), [&](Cardinal S) { return InfosServiceReglages(S).Classe == Classe; });
        if (Trouve == U.end()) continue;
        const Cardinal Lien = liens_detail::Numero(L[i]);
        TypeRelationDevoirService Nouveau = L[i];
        Nouveau.NumeroService = *Trouve;
        U.erase(Trouve);
        if (Nouveau.NumeroService != L[i].NumeroService) liens_detail::ModifierLien(Lien, Nouveau);
      }
    } else if (!I.EstSousService) {
      if (liens_detail::SousServiceActif(R.NumeroService, R.NumeroPeriodePrincipale)) liens_detail::DetruireLien(n);
    }
  }
}

void CorrigerRelationsDevoirsApresChargement(IPortBase* Base) {
  CorrigerServicesRelationsDevoirs();
  auto* B = dynamic_cast<TNetBase*>(Base);
  if (B && B->ModeOuverture() == GOF_LectureEcritureExclusive) CorrigerRelationsDevoirsSousServices();
}

void CorrigerRelationsDevoirs(bool Globale) {
  CorrigerServicesRelationsDevoirs();
  if (Globale) CorrigerRelationsDevoirsSousServices();
}

namespace {
namespace liens_detail {

// The assignments of the walk that pass Test(assignment record, link).
Integer Compter(Cardinal Service, const TOptionsParcoursDevoirs& Options,
                const std::function<bool(const TypeDevoir&, Cardinal Devoir, Cardinal Relation)>& Test) {
  if (!Service) return 0;
  TOptionsParcoursDevoirs O = Options;
  O.Repetitions = false;
  Integer n = 0;
  ParcourirDevoirsService(
      Service,
      [&](Cardinal Devoir, Cardinal Relation) {
        TypeDevoir D;
        if (TDevoir::Lire(Devoir, D) && Test(D, Devoir, Relation)) ++n;
        return false;
      },
      O);
  return n;
}

Cardinal EleveCourant() {
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  return E ? XiNumeroCourant(E) : 0;
}

}  // namespace liens_detail
}  // namespace

Integer NombreDevoirsNotesEleve(Cardinal Service, TypeCompteNotes Genre, const TOptionsParcoursDevoirs& Options) {
  const Cardinal Eleve = liens_detail::EleveCourant();
  if (!Eleve) return 0;
  return liens_detail::Compter(Service, Options, [&](const TypeDevoir& D, Cardinal Devoir, Cardinal) {
    if (!D.DansPeriode) return false;
    const Cardinal Note = TNoteDEleve::Numero(Devoir, Eleve);
    TypeNoteDEleve N;
    return Note && TNoteDEleve::Lire(Note, N) && liens_detail::CorrespondAuCompte(N.Note, Genre);
  });
}

Integer NombreDevoirsAvecNoteEleveService(Cardinal Service, Cardinal Eleve, const TOptionsParcoursDevoirs& Options) {
  if (!Eleve) return 0;
  return liens_detail::Compter(Service, Options, [&](const TypeDevoir& D, Cardinal Devoir, Cardinal) {
    return D.DansPeriode && TNoteDEleve::Numero(Devoir, Eleve) != 0;
  });
}

Integer NombreDevoirsServiceCourant(const TOptionsParcoursDevoirs& Options) {
  return liens_detail::Compter(liens_detail::ServiceCourant(), Options,
                               [](const TypeDevoir&, Cardinal, Cardinal) { return true; });
}

Integer NombreDevoirsPeriodeServiceCourant(const TOptionsParcoursDevoirs& Options) {
  return liens_detail::Compter(liens_detail::ServiceCourant(), Options,
                               [](const TypeDevoir& D, Cardinal, Cardinal) { return D.DansPeriode != 0; });
}

Integer NombreDevoirsEleveServiceCourant(TOptionsParcoursDevoirs Options) {
  const Cardinal Eleve = liens_detail::EleveCourant();
  if (!Eleve) return 0;
  Options.AvecServicesAttaches = true;
  return liens_detail::Compter(liens_detail::ServiceCourant(), Options,
                               [&](const TypeDevoir& D, Cardinal, Cardinal Relation) {
                                 TypeRelationDevoirService R;
                                 TypeService S;
                                 if (!D.DansPeriode || !TRelationDevoirService::Lire(Relation, R) ||
                                     !TService::Lire(R.NumeroService, S))
                                   return false;
                                 return S.NumeroGroupe ? EleveDansGroupeALaDate(Eleve, S.NumeroGroupe, D.DateDevoir)
                                                       : EleveDansClasseALaDate(Eleve, S.NumeroClasse, D.DateDevoir);
                               });
}

bool ServiceCourantADesDevoirs(const TOptionsParcoursDevoirs& Options) {
  const Cardinal Service = liens_detail::ServiceCourant();
  if (!Service) return false;
  TOptionsParcoursDevoirs O = Options;
  O.Repetitions = true;
  return ParcourirDevoirsService(Service, [](Cardinal, Cardinal) { return true; }, O);
}

bool ParcourirRelationsDevoirCourant(const std::function<bool()>& Rappel) {
  const Cardinal Devoir = liens_detail::DevoirCourant();
  grd::Xi<TypeService> S = TNetService::Courant();
  if (!Devoir || !S) return false;
  TNetService::TCurseurGarde GardeService;
  std::vector<Cardinal> Liens;
  ListerRelationsDuDevoir(Devoir, Liens);
  TNetRelationDevoirService::TCurseurGarde GardeLien;
  for (Cardinal n : Liens) {
    if (!XiAllerANumero(TNetRelationDevoirService::Courant(), n)) continue;
    if (!XiAllerANumero(S, TNetRelationDevoirService::Courant()->NumeroService)) continue;
    if (Rappel()) return true;
  }
  return false;
}

bool ServiceCourantADevoirEnPeriodeCloturee() {
  const Cardinal Service = liens_detail::ServiceCourant();
  if (!Service) return false;
  TOptionsParcoursDevoirs O;
  O.AvecSousServices = O.AvecServicesAttaches = O.Repetitions = true;
  return ParcourirDevoirsService(
      Service,
      [](Cardinal, Cardinal Relation) {
        TypeRelationDevoirService R;
        return TRelationDevoirService::Lire(Relation, R) &&
               (NotesClotureesPeriodeService(R.NumeroPeriodePrincipale, R.NumeroService) ||
                (R.NumeroPeriodeSecondaire && NotesClotureesPeriodeService(R.NumeroPeriodeSecondaire, R.NumeroService)));
      },
      O);
}

namespace {
namespace liens_detail {

// The period of the genre that holds the date; the period itself when none.
Cardinal PeriodeDuGenre(Cardinal Periode, TypeGenreNotation Genre, double Date) {
  Cardinal n = Periode;
  return PeriodeEquivalenteDuGenre(n, Genre, Date) && n ? n : Periode;
}

bool LienEtDevoirCourants(TypeRelationDevoirService& R, TypeDevoir& D) {
  grd::Xi<TypeRelationDevoirService> X = TNetRelationDevoirService::Courant();
  const Cardinal Devoir = DevoirCourant();
  if (!X || !Devoir || !TDevoir::Lire(Devoir, D)) return false;
  R = *X;
  return R.NumeroDevoir == Devoir;
}

}  // namespace liens_detail
}  // namespace

bool LierDevoirCourantAuServiceSelonGenre(Cardinal Service, TypeGenreNotation Genre) {
  TypeRelationDevoirService R;
  TypeDevoir D;
  if (!liens_detail::LienEtDevoirCourants(R, D)) return false;
  auto Recaler = [&](Cardinal P) { return P > 6 ? P : liens_detail::PeriodeDuGenre(P, Genre, D.DateDevoir); };
  TypeRelationDevoirService Nouveau{0, R.NumeroDevoir, Service, Recaler(R.NumeroPeriodePrincipale),
                                    Recaler(R.NumeroPeriodeSecondaire)};
  if (Nouveau.NumeroPeriodeSecondaire == Nouveau.NumeroPeriodePrincipale) Nouveau.NumeroPeriodeSecondaire = 0;
  TNetRelationDevoirService* T = liens_detail::Liens();
  TNetRelationDevoirService::TCurseurGarde Garde;
  return T && PasserelleArticles().Creer(*T, &Nouveau);
}

bool RecalerLienDevoirCourant(Cardinal Service) {
  const Cardinal Devoir = liens_detail::DevoirCourant();
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  TypeDevoir D;
  TypeClasse Classe;
  if (!Devoir || !C || !TDevoir::Lire(Devoir, D) || !TClasseScolaire::Lire(XiNumeroCourant(C), Classe)) return false;
  const Cardinal n = TRelationDevoirService::Numero(Devoir, Service);
  TypeRelationDevoirService R;
  if (!n || !TRelationDevoirService::Lire(n, R)) return false;
  R.NumeroPeriodePrincipale = liens_detail::PeriodeDuGenre(R.NumeroPeriodePrincipale, Classe.GenreNotation, D.DateDevoir);
  R.NumeroPeriodeSecondaire = 0;
  return liens_detail::ModifierLien(n, R);
}

bool ChangerGenrePeriodesLienCourant(TypeGenreNotation Genre) {
  TypeRelationDevoirService R;
  TypeDevoir D;
  if (!liens_detail::LienEtDevoirCourants(R, D)) return false;
  const Cardinal n = liens_detail::Numero(R);
  auto AUnGenre = [](Cardinal P) {
    TypeGenreNotation G = Aucun;
    Byte Notation = 0;
    if (P) GenreEtNotationPeriode(P, G, Notation);
    return G != Aucun;
  };
  bool Resultat = true;
  if (AUnGenre(R.NumeroPeriodePrincipale)) {
    R.NumeroPeriodePrincipale = liens_detail::PeriodeDuGenre(R.NumeroPeriodePrincipale, Genre, D.DateDevoir);
    Resultat = liens_detail::ModifierLien(n, R) && Resultat;
  }
  if (TRelationDevoirService::Lire(n, R) && AUnGenre(R.NumeroPeriodeSecondaire)) {
    R.NumeroPeriodeSecondaire = liens_detail::PeriodeDuGenre(R.NumeroPeriodeSecondaire, Genre, D.DateDevoir);
    Resultat = liens_detail::ModifierLien(n, R) && Resultat;
  }
  return Resultat;
}

}  // namespace grd
