// The settings of a teaching service per period (RELATIONPERIODESERVICE,
// file ".RPS"): whether the period is active for the service, and how its
// averages are made there (weight in general averages, factors of the best
// and worst marks, roundings, bonus, marks above half only, average by
// sub-subject, class line on the report card, weekly hours). The relation
// with period 0 holds the settings outside any period (its rounding).
//
// Stored record from 11.0.0 on: 29 bytes, packed; older bases: 32 bytes at
// the memory record's offsets (bytes 17, 26 and 27 unread). Keys: 1 Ident;
// 2 (period, service) unique; 3 (service, period).
//
// A service with both a class and a group has no relations of its own: it
// reads those of its group's service.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "engine/TableEntite.h"
#include "tables/assessment/CalculNotes.h"
#include "tables/structure/SelectionPeriode.h"

namespace grd {

struct TypeRelationPeriodeService {
  Cardinal Ident = 0;
  Cardinal NumeroService = 0;
  Cardinal NumeroPeriode = 0;
  Byte PeriodeActive = 0;
  Byte MoyenneParSousMatiere = 0;
  Byte AvecBonus = 0;
  Byte UniquementNotesSupA10 = 0;
  Byte RefBulletinSurLaClasse = 0;
  Word CoefficientService = 0;
  Word CoefficientNoteHaute = 0;
  Word CoefficientNoteBasse = 0;
  TypeArrondi Arrondi = PasDArrondi;
  TypeArrondi ArrondiMoyClasseGroupe = PasDArrondi;
  Integer VolumeHoraire = 0;
};

inline constexpr Integer TailleRelationPeriodeServiceStockee = 29;
inline constexpr Integer TailleRelationPeriodeServiceAvant11_0_0 = 32;

class TNetRelationPeriodeService;
using TBaseNetRelationPeriodeService = TNetTableEntite<TNetRelationPeriodeService, TypeRelationPeriodeService>;

class TNetRelationPeriodeService : public TBaseNetRelationPeriodeService {
  GRD_CLASSE_EN_LIGNE(TNetRelationPeriodeService, TBaseNetRelationPeriodeService)
 public:
  using TBaseNetRelationPeriodeService::TBaseNetRelationPeriodeService;
  static const TDeclarationTable& Declaration();

  // A teacher-side relation: taken (replacing the local one, or created)
  // only when the owner teacher teaches the service and the period, when
  // set, is not closed for it.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
  // One difference per field, the service and the period compared by the
  // Idents they name in each base, the roundings by a text of their own.
  IPtr<IResultat> ComparerArticles(const void* Paire1, const void* Paire2) override;
  // The relation of this base with the equivalents here of the other
  // relation's service and period; -1 without them.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // The relation described by its Ident, its service (teacher, subject,
  // class or group) and its period.
  std::string ErreurArticleIntrouvableDe(const void* Article) override;
};

GRD_LECTEUR_ANCIEN(TNetRelationPeriodeServiceAvant11_0_0, TNetRelationPeriodeService);

class TRelationPeriodeService : public TClasseNonInstanciable {
 public:
  // All zero, then active, the three coefficients 1.00, no rounding.
  static void Initialiser(TypeRelationPeriodeService& Article);
  static bool Lire(Cardinal Numero, TypeRelationPeriodeService& Article) {
    return TNetRelationPeriodeService::Lire(Numero, Article);
  }
  static bool LireDansBase(Integer IndexBase, Cardinal Numero, TypeRelationPeriodeService& Article) {
    return TNetRelationPeriodeService::LireDansBase(IndexBase, Numero, Article);
  }
  static bool Existe(Cardinal Periode, Cardinal Service) { return Numero(Periode, Service) != 0; }
  // 0 when none; the cursor is not moved.
  static Cardinal Numero(Cardinal Periode, Cardinal Service);
  static Cardinal NumeroDansBase(Integer IndexBase, Cardinal Periode, Cardinal Service);
};

// What the settings ask of the teaching services and the assignments, built
// in other units; until set, a service is unknown (no class, no group, no
// parent), has nothing attached and no assignment.
struct TInfosServiceReglages {
  bool Existe = false;
  bool EstSousService = false;
  Cardinal Classe = 0;
  Cardinal Groupe = 0;
  Cardinal Pere = 0;          // the parent service (Numero), 0 none
  Cardinal Rattachement = 0;  // the service it is attached to, 0 none
};
struct TPortsRelationPeriodeService {
  std::function<Cardinal()> ServiceCourant;
  std::function<TInfosServiceReglages(Cardinal Service)> InfosService;
  // The service of the same subject, teacher and group without class.
  std::function<Cardinal(Cardinal Service)> ServiceDuGroupe;
  // The services under a service (attached or of its group).
  std::function<std::vector<Cardinal>(Cardinal Service)> ServicesRattaches;
  // An assignment of the service is linked in that period.
  std::function<bool(Cardinal Service, Cardinal Periode)> ServiceADesDevoirsPeriode;
  // The notation genres of the classes of a group's students over the year.
  std::function<std::set<TypeGenreNotation>(Cardinal Groupe)> GenresClassesDuGroupe;
  // The owner teacher of a teacher-side base teaches the service.
  std::function<bool(Cardinal Service)> EstServiceDuProprietaire;
  // The sub-services of a service, active or not (for a part of a group
  // service, those of its parent's sub-services that carry its class).
  std::function<std::vector<Cardinal>(Cardinal Service)> SousServices;
  // The services whose attachment names the service.
  std::function<std::vector<Cardinal>(Cardinal Service)> ServicesAttaches;
  // The services of a class, the parts of group services included.
  std::function<std::vector<Cardinal>(Cardinal Classe)> ServicesDeClasse;
  // Makes the service current; False when it does not exist.
  std::function<bool(Cardinal Service)> AllerAuService;
  // Attaches the service to another one (0: detaches it) through the
  // business service; False when refused.
  std::function<bool(Cardinal Service, Cardinal Rattachement)> AffecterRattachement;
};
void DefinirPortsRelationPeriodeService(TPortsRelationPeriodeService Ports);
// Through these ports: what a service is, the services under it, and
// whether its class has the marks of a period closed.
TInfosServiceReglages InfosServiceReglages(Cardinal Service);
std::vector<Cardinal> ServicesRattachesReglages(Cardinal Service);
std::vector<Cardinal> SousServicesReglages(Cardinal Service);
std::vector<Cardinal> ServicesAttachesReglages(Cardinal Service);
// The service whose relations hold a service's settings: its group's
// service for a part of a group service (class and group), else itself.
Cardinal ServiceDesReglages(Cardinal Service);
bool NotesClotureesPeriodeService(Cardinal Periode, Cardinal Service);
// The owner teacher of the teacher-side file being merged teaches the
// service (False until the hook is set).
bool ServiceDuProprietaireFichier(Cardinal Service);
void EnregistrerCrochetsRelationPeriodeService();

void SauverPointeurRelationPeriodeService();
bool RestaurerPointeurRelationPeriodeService();

// The relation of the period with the service (its group's service when it
// has both a class and a group) made current; True when found.
bool ChercherRelationPeriodeService(Cardinal Periode, Cardinal Service);
// The same with the selected period; False for TousLesDevoirs or no
// selected period.
bool ChercherRelationPeriodeCouranteService(Cardinal Service);

// Settings of the current service in the selected period; without a
// relation: PasDArrondi, 1.00, false.
TypeArrondi ArrondiServiceCourant();
TypeArrondi ArrondiMoyClasseGroupeServiceCourant();
Word CoefficientServiceCourant();
Word CoefficientNoteHauteServiceCourant();
Word CoefficientNoteBasseServiceCourant();
bool UniquementNotesSupA10ServiceCourant();
bool RefBulletinSurLaClasseServiceCourant();
// False at once for a sub-service or a service attached to another.
bool AvecBonusServiceCourant();
// Of the period-0 relation of a service.
TypeArrondi ArrondiService(Cardinal Service);
TypeArrondi ArrondiMoyClasseGroupeService(Cardinal Service);
bool MoyenneParSousMatiereService(Cardinal Service);

// True for period 0; else PeriodeActive of the relation, False without one.
bool PeriodeActiveService(Cardinal Periode);
bool RelationPeriodeActive(Cardinal Periode, Cardinal Service);
bool PeriodeActiveServices(const std::vector<Cardinal>& Services, Cardinal Periode);
// By the kind of the selection.
bool PeriodeActiveServiceCourant();

// Period 0 false; else false when the marks of the period are closed for
// the current service (its group's service), its activity otherwise.
bool PeriodeActiveEtOuverteService(Cardinal Periode);
// A relation of the current service with a period other than 0 that is
// not closed for it / none whose period (other than 0) is closed.
bool ServiceCourantAPeriodeOuverte();
bool ServiceCourantSansPeriodeCloturee();
// The common weight of the current service (of each service under it when
// it has no class) over the periods of the selection (period 0 included
// when none is selected): -2 (0xFFFE) without any relation, -1 (0xFFFF)
// when they differ.
Word CoefficientServiceCourantSurPeriodes();
// The flag of the reference service of the current one: the service it is
// attached to, else its parent's parent; for a sub-service without class,
// true when it holds for one of the services under it.
bool MoyenneParSousMatiereServiceCourant();
// The activity of the year's relation of the current service, unless that
// period is closed for it.
void ModifierActiviteRelationPeriodeAnnuelle(bool Valeur);
// Step 2 of CreerRelationsPeriodesService for one period and every service
// the list gives.
void CreerRelationsServicesPeriode(Cardinal Periode, const std::vector<Cardinal>& Services);
// The relations of a service whose period is not closed for its class.
void ListerRelationsServiceNonCloturees(Cardinal Service, std::vector<Cardinal>& Liste);

// Every relation a service lacks (period 0 for a whole service; each
// period, active unless closed; a sub-service follows its parent).
bool CreerRelationsPeriodesService(Cardinal Service);
// The rounding of the period-0 relation of the service (of its group's
// service when it has a class and a group).
bool ModifierArrondiService(Cardinal Service, TypeArrondi Arrondi);
// The weight of the current service (of each service under it when it has
// no class) in the periods the choice covers; see the unit's source.
void ModifierCoefficientServicePeriodes(Word Coefficient, Cardinal Periode, TypeChoixNotation Choix);
// After a base is read in exclusive mode: the extreme-mark factors -1 and
// -2 become 1.00. Nothing in any other mode.
void InitialiserCoefficientsNotesExtremes(IPortBase* Base);
// After the activity of the relation (current service, current period of
// genre GenrePeriode) became Valeur: the year's relation and those of the
// other genres follow.
void MettreAJourActivitesPeriodesService(TypeGenreNotation GenrePeriode, bool Valeur);

// A change of the activity of relation Numero carried to the rest: its
// service's year and other genres, its sub-services' relations with the
// period (and theirs), and, when it went inactive, the relations and the
// attachments of the group services that hang on it. Cursors unchanged.
void MettreAJourActivitesRelation(Cardinal Numero);
// Wherever the reference (the service, or its parent for a part of a group
// service) is active, in the periods of its class's genre and the user's
// periods, the service is active too; False when the reference is active
// nowhere.
bool ActifDansPeriodesDuServicePere(Cardinal Service);
// Whether the activity of the current service in the current period may
// change: not in a closed period, not under an inactive parent, not while
// assignments of it (or of the services it gathers) are linked in it.
bool PeutChangerActivitePeriodeServiceCourant();
// The current period's genre is none or the genre of the current service's
// class (of its group without class; for a group of several genres, one of
// its students' classes' genres over the year).
bool GenrePeriodeCompatibleService();
bool GenrePeriodeCompatibleServices(const std::vector<Cardinal>& Services, Cardinal Periode);
// The average by sub-subject of the current service (its parent for a
// sub-service) is the same over the trimesters and over the semesters its
// class uses; a period without relation is left out of the comparison.
bool MoyenneParSousMatiereIdentiquePeriodes();
// Over the periods of the selection (none when no period is selected),
// whether relations of the reference services of the current one hold the
// average by sub-subject (Avec) and whether some do not (Sans).
void MoyennesParSousMatierePeriodes(bool& Avec, bool& Sans);
// Makes current the service whose line the report card shows for Service:
// itself, or for a part of a group service its parent unless the parent's
// relation with the selected period refers to the class. False when the
// service (or that parent) does not exist.
bool AccederServiceDuBulletin(Cardinal Service);
// No rounding for every service of the current class, its groups'
// services included.
void ReinitialiserArrondisClasseCourante();

// The relations of the current service (key 3), each current with its
// period as the current PERIODE article, until Rappel answers True; both
// cursors restored.
bool ParcourirRelationsPeriodeServiceCourant(const std::function<bool()>& Rappel);
// (A walk's callback.) The current relation is active, has a period, and
// that period is closed for its service's class (marks or the other
// closure); False for a service without class.
bool ServiceAPeriodeClotureeActive();

void ListerRelationsPeriode(Cardinal Periode, std::vector<Cardinal>& Liste);
void ListerRelationsService(Cardinal Service, std::vector<Cardinal>& Liste);

void InscrireTableRelationPeriodeService();

}  // namespace grd
