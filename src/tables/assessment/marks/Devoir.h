// The assignments (DEVOIR, file ".DEV"): one article per assignment given in
// a teaching service on a date, with its coefficient, its scale, its
// optional and bonus flags, its lock and the statistics of its marks (the
// average and the two mean deviations). The marks (NOTEDELEVE) name an
// assignment; the averages read the assignment of every mark to weigh it.
//
// Stored record from 11.0.0 on: 111 bytes, packed, texts as fixed-capacity
// UTF-16. Older school bases hold aligned records with one-byte-length ANSI
// texts: 88 bytes from 10.0.0, 80 bytes before (without DatePublication,
// which becomes the creation day at midnight). The teacher-side product's
// files of the same versions store the two in-memory flags after Bonus and
// shift the rest by two bytes; their service is not translated.
//
// Extrait (in the working extraction of the assignment screens) and
// DansPeriode (in the period shown) live in memory only: every article read
// from a file is extracted and out of the period, whatever the file holds;
// a change received as a command keeps the receiving article's flags.
//
// Keys: 1 Ident; 2 service, date; 3 date; 4 DansPeriode then Extrait, both
// descending (the period shown first, the extracted first among them); 5
// creation instant, service (the creation instant recognises one
// assignment across a school base and a teacher-side base).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "tables/assessment/Note.h"

namespace grd {

struct TypeDevoir {
  Cardinal Ident = 0;
  Cardinal NumeroService = 0;
  double DateDevoir = 0;
  Word Coefficient = 0;  // fixed-point, 1.00 = 256
  TypeChaineCourte<10> NatureDevoir;
  TypeNote Moyenne = 0;
  TypeNote EcartSup = 0;
  TypeNote EcartInf = 0;
  Byte Verrouille = 0;
  Byte Facultatif = 0;
  Byte Bonus = 0;
  Byte Extrait = 0;      // memory only
  Byte DansPeriode = 0;  // memory only
  TypeChaineCourte<20> Commentaire;
  TypeNote Bareme = 0;
  Byte RamenerSur20 = 0;
  Byte ModificationClient = 0;
  double DateCreation = 0;
  double DatePublication = 0;
};

inline constexpr Integer TailleDevoirStockee = 111;
inline constexpr const char* NomTableDevoir = "DEVOIR";

class TNetDevoir;
using TBaseNetDevoir = TNetTableEntite<TNetDevoir, TypeDevoir>;

class TNetDevoir : public TBaseNetDevoir {
  GRD_CLASSE_EN_LIGNE(TNetDevoir, TBaseNetDevoir)
 public:
  using TBaseNetDevoir::TBaseNetDevoir;
  static const TDeclarationTable& Declaration();

  // The declared fields; an article read from a file (a creation) is then
  // extracted and out of the period shown; a layout without
  // DatePublication gives the creation day at midnight.
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  // One difference per field, in the record's order; the service compared
  // by the Idents it names in each base.
  IPtr<IResultat> ComparerArticles(const void* Paire1, const void* Paire2) override;
  // The assignment of this base with the same creation instant.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  std::string ErreurArticleIntrouvableDe(const void* Article) override;
  // On a teacher-side base, after a creation, or after a change of an
  // assignment that came from the school's base (Ident not above the
  // table's counter in the base of origin), an assignment not yet marked
  // is marked as changed on the teacher's side (ModificationClient).
  void ApresModification(TypeGenreModif GenreModif, Cardinal Numero) override;

  // Merge of a teacher-side file. ImporterArticle: the assignment of the
  // file, its service translated, is created here unless an assignment of
  // the same creation instant exists; that one is replaced only when the
  // teacher changed it on the teacher's side (ModificationClient) and none
  // of its periods is closed, by deleting it with its dependants first.
  // Nothing happens when the owner does not teach the service.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
  // The assignment deleted on the teacher's side: the local one of the same
  // creation instant, in the equivalent service, deleted with its
  // dependants; the import results when it cannot be.
  void SupprimerArticleImporte(const void* Paire, IPtr<IResultat>& Resultat) override;
};

GRD_LECTEUR_ANCIEN(TNetDevoirAvant11_0_0, TNetDevoir);
GRD_LECTEUR_ANCIEN(TNetDevoirAvant10_0_0, TNetDevoir);
GRD_LECTEUR_ANCIEN(TNetDevoirCarnelisAvant11_0_0, TNetDevoir);
GRD_LECTEUR_ANCIEN(TNetDevoirCarnelisAvant10_0_0, TNetDevoir);

// The class functions of the assignments (current base unless a base index
// is given; Numero 0 or an absent article gives False, 0 or an empty text;
// none moves the cursor).
class TDevoir : public TClasseNonInstanciable {
 public:
  static bool Lire(Cardinal Numero, TypeDevoir& Article) { return TNetDevoir::Lire(Numero, Article); }
  static bool LireDansBase(Integer IndexBase, Cardinal Numero, TypeDevoir& Article) {
    return TNetDevoir::LireDansBase(IndexBase, Numero, Article);
  }
  static bool Existe(Cardinal Numero) { return Numero && TNetDevoir::Existe(Numero); }
  static Cardinal NumeroService(Cardinal Numero);
  static double DateDevoir(Cardinal Numero);
  static Word Coefficient(Cardinal Numero);
  // The stored scale.
  static TypeNote Bareme(Cardinal Numero);
  // The scale the averages use: a stored 0 counts as 20.00, which would
  // otherwise make every quotient by the scale the empty value.
  static TypeNote BaremeDeCalcul(Cardinal Numero);
  static bool Facultatif(Cardinal Numero);
  static bool Bonus(Cardinal Numero);
  static bool RamenerSur20(Cardinal Numero);
  static bool ModificationClient(Cardinal Numero);
  // The first article of key 5 from (DateCreation, NumeroService) whose
  // creation instant equals Article's exactly (the service not compared);
  // 0 when none.
  static Cardinal ChercherEquivalent(Integer IndexBase, const TypeDevoir& Article);
  // True when a relation of the assignment to a service has its primary or
  // secondary period closed for that service's class.
  static bool EstDansPeriodeCloturee(Cardinal Numero);
  // Numeros of the assignments in the period shown, in creation order.
  static std::vector<Cardinal> ListeDevoirsDansPeriode();
  // NumeroService is the parent service of one of the services of the
  // assignment's links.
  static bool EstServicePereDUneRelation(Cardinal Numero, Cardinal NumeroService);
  // "/" and the scale as a coefficient is written ("/20").
  static std::string BaremeEnChaine(Cardinal Numero);
  // "dd/mm/yy à hh:nn" when the creation day is positive, else empty.
  static std::string DateCreationEnChaine(Cardinal Numero);
  // "Ident = %d > Service = %s > Créé le = %s"; "Le devoir numéro %d
  // n'existe plus" when absent.
  static std::string Libelle(Cardinal Numero);
};

// The running totals of the teacher/meta-subject relation an assignment's
// statistics enter: three accumulators (averages, upper and lower
// deviations, each weighted by the coefficient) and the coefficient sum, in
// the accumulator encoding of the marks.
struct TTotauxProfMetaMatiere {
  Cardinal Moyenne = 0;
  Cardinal EcartSup = 0;
  Cardinal EcartInf = 0;
  Cardinal Coefficients = 0;
};

// What the assignments ask of the layers above them; until set, the
// changes go to the table of the current base through the engine's article
// gateway (a deletion takes the assignment's marks and links with it), and
// the owner of a teacher-side file is the one of the file being merged
// (FichierProfesseurFusionne), teaching the services the hierarchy says.
struct TPortsDevoirs {
  // The owner teacher of the teacher-side file being merged (its Numero
  // here), and whether it teaches a service of this base.
  std::function<Cardinal()> NumeroProprietaire;
  std::function<bool(Cardinal NumeroService)> ProprietaireEnseigneDansService;
  // The record changed (statistics, creation date, service).
  std::function<bool(Cardinal Numero, const TypeDevoir& Article)> Modifier;
  // A new assignment from a model record; its Numero, 0 when refused.
  std::function<Cardinal(const TypeDevoir& Article)> CreerSurModele;
  // Deletes the assignment with its marks and links.
  std::function<bool(Cardinal Numero)> Supprimer;
  // Links the assignment to the service with those periods.
  std::function<bool(Cardinal Devoir, Cardinal Service, Cardinal PeriodePrincipale, Cardinal PeriodeSecondaire)>
      AffecterDevoirAuService;
  // The totals of the teacher/meta-subject relation of the assignment (its
  // service's teacher and meta-subject), read and written back; False when
  // there is none (nothing is then updated).
  std::function<bool(Cardinal Devoir, TTotauxProfMetaMatiere& Totaux)> LireTotauxProfMetaMatiere;
  std::function<bool(Cardinal Devoir, const TTotauxProfMetaMatiere& Totaux)> EcrireTotauxProfMetaMatiere;
  // The last Ident the base of origin of a teacher-side base had given in
  // a table (0 until set: no assignment counts as the school's).
  std::function<Cardinal(const std::string& NomTable)> CompteurIdentOrigine;
};
void DefinirPortsDevoirs(TPortsDevoirs Ports);
const TPortsDevoirs& PortsDevoirs();
// A change of the assignment through the Modifier port (the gateway until
// set); False when refused.
bool ModifierDevoir(Cardinal Numero, const TypeDevoir& Article);

// The default record: zeros, Moyenne -2, both deviations 0, Extrait and
// DansPeriode 1.
void InitialiserDevoir(TypeDevoir& Article);
void SauverPointeurDevoir();
bool RestaurerPointeurDevoir();
// The assignment of that Ident made current; False when absent.
bool AccederDevoirDIdent(Cardinal Ident);
// Every assignment current in turn, in creation order (deletion-safe);
// stops at the first True.
bool ParcourirDevoirs(const std::function<bool()>& Rappel);
// Key 4 from the first article while DansPeriode is set.
bool ParcourirDevoirsDansPeriode(const std::function<bool()>& Rappel);
// Key 2 from (service, 0) while the service matches.
std::vector<Cardinal> ListeDevoirsDuService(Cardinal NumeroService);
// The smallest / largest date of all assignments; 2^63 and 0 when there is
// none.
double DatePremierDevoir();
double DateDernierDevoir();
// The in-memory flags, written back in memory only.
void DefinirExtraitDevoir(Cardinal Numero, bool Valeur);
void DefinirDansPeriodeDevoir(Cardinal Numero, bool Valeur);

// Every assignment extracted / none (the working extraction of the
// assignment screens), in memory only.
void ExtraireTousLesDevoirs();
void ExclureTousLesDevoirs();

// (service, primary period, secondary period) triples split into the three
// lists the assignment service takes.
struct TServicePeriodes {
  Cardinal Service = 0;
  Cardinal PeriodePrincipale = 0;
  Cardinal PeriodeSecondaire = 0;
};
void RepartirServicesEtPeriodes(const std::vector<TServicePeriodes>& Triplets, std::vector<Cardinal>& Services,
                                std::vector<Cardinal>& PeriodesPrincipales, std::vector<Cardinal>& PeriodesSecondaires);

// The assignment remembered by the assignment screens (0 at start) and the
// set of assignments they remember (empty at start).
Cardinal& NumeroDevoirMemorise();
std::vector<Cardinal>& DevoirsMemorises();

// The average of the assignment's marks as entered (whatever its scale),
// the mean deviation of the marks above and of those below it, written
// through the Modifier port. No numeric mark: -2 and deviations 0. Then the
// totals of its teacher/meta-subject relation follow the change (each
// accumulator weighted by the coefficient; a subtraction stops at 0).
void CalculerMoyenneEtEcartsDevoir(Cardinal Numero);
// Adds the assignment's statistics, when its average is a number, to the
// totals of its teacher/meta-subject relation.
void AjouterStatistiquesDevoirAuCumul(Cardinal Numero);
// The same for every assignment linked to a service of the teacher.
void AjouterDevoirsDuProfesseurAuCumul(Cardinal NumeroProfesseur);
void CalculerMoyennesDeTousLesDevoirs();

// The assignment's date and the services it is given to, in the order of
// its links; False when it does not exist (what the services' tables ask
// through PortsServicesEvaluation().ServicesDuDevoir).
bool ServicesEtDateDuDevoir(Cardinal NumeroDevoir, double& Date, std::vector<Cardinal>& Services);

// The services that should carry a link with the assignment and do not:
// for a service without class, each of its parts without a link; else the
// service itself when it has none.
std::vector<Cardinal> ServicesSansRelation(Cardinal Numero);

// The assignment counts in the period shown: one of its links has its
// primary or secondary period accepted by the screens' period selection;
// with a class, only the links whose service is of that class count.
// With AvecEleves the link must also have students on the assignment's
// date (the class, the service's class when Classe is 0, or for a service
// with a group the students of that class in the group).
bool DevoirCompteDansPeriodeAffichee(Cardinal NumeroDevoir, Cardinal Classe = 0, bool AvecClasse = false,
                                     bool AvecEleves = false);
// Inside a batch of computations (while one lives) the answer of each
// (assignment, class, students asked) is remembered: the period selection
// and the tables do not change during a batch. Batches nest.
class TLotCalculsDevoirs {
 public:
  TLotCalculsDevoirs();
  ~TLotCalculsDevoirs();
  TLotCalculsDevoirs(const TLotCalculsDevoirs&) = delete;
  TLotCalculsDevoirs& operator=(const TLotCalculsDevoirs&) = delete;
};
// DansPeriode of every assignment from the period selection.
void MarquerDevoirsDansPeriode();

// Every mark of the assignment (coefficient 1.00, scale 20.00): the best,
// the worst, the median; without numeric mark 0 (-2 when the assignment has
// no mark at all), -1 and -1.
TypeNote MeilleureNoteDevoir(Cardinal Numero);
TypeNote PlusMauvaiseNoteDevoir(Cardinal Numero);
TypeNote NoteMedianeDevoir(Cardinal Numero);
// Locked, or one of its links has its primary or secondary period closed.
bool EstDevoirVerrouille(Cardinal Numero);

// Repairs every assignment: one whose service is gone or that has no link
// takes the service of its first link (the group service of a part) or,
// without link, is deleted; then each service of the assignment (each part
// of a group service) gets its link, in the first period of its class's
// notation kind; with AvecModificationClient the teacher-side change mark
// is cleared.
void ReparerDevoirs(bool AvecModificationClient);
// After loading: ReparerDevoirs(False) while the base is converted from an
// older version.
void TraitementApresChargementDevoir(IPortBase* Base);

// Deletes the assignment with its dependants: each link whose periods are
// both open for its service, each mark whose counting service is known and
// open (with update of the assignment); the assignment itself when no link
// is left: True then.
bool SupprimerDevoirEtDependants(Cardinal Numero);

// ---- Through the services (current class, group, subject or teacher: the
// current article of its table)

// For each service of the current class (group services included) / group
// / teacher, each assignment linked to that service, made current for
// Rappel until it answers True.
bool ParcourirDevoirsServicesClasseCourante(const std::function<bool()>& Rappel);
bool ParcourirDevoirsServicesGroupeCourant(const std::function<bool()>& Rappel);
bool ParcourirDevoirsServicesProfesseurCourant(const std::function<bool()>& Rappel);
// The distinct assignments of the teacher's services, ascending.
std::vector<Cardinal> DevoirsProfesseur(Cardinal NumeroProfesseur);
std::vector<Cardinal> DevoirsProfesseurCourant();
// A connected staff member: True; otherwise the current assignment is one
// of the current teacher's.
bool EstDevoirCourantDuProfesseurCourant();
// The current teacher is a principal teacher of a class of the services of
// the current assignment's links.
bool EstProfPrincipalDuDevoirCourant();
// The largest date not above Limite of the assignments of the class's /
// group's services; 0 when none.
double DateDernierDevoirClasse(Cardinal NumeroClasse, double Limite);
double DateDernierDevoirGroupe(Cardinal NumeroGroupe, double Limite);
// The services of the current subject / teacher / group / class that have
// an assignment, each given as its parent service (ascending, once):
// without DansPeriodeSeulement only the services neither sub-service nor
// attached; with it, the assignment must count in the period shown for
// the service's class, and an attached part adds its attachment service.
std::vector<Cardinal> ServicesAvecDevoirsMatiereCourante(bool DansPeriodeSeulement);
std::vector<Cardinal> ServicesAvecDevoirsProfesseurCourant(bool DansPeriodeSeulement);
std::vector<Cardinal> ServicesAvecDevoirsGroupeCourant(bool DansPeriodeSeulement);
std::vector<Cardinal> ServicesAvecDevoirsClasseCourante(bool DansPeriodeSeulement);

void InscrireTableDevoir();

}  // namespace grd
