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
  // "/" and the scale as a coefficient is written ("/20").
  static std::string BaremeEnChaine(Cardinal Numero);
  // "dd/mm/yy à hh:nn" when the creation day is positive, else empty.
  static std::string DateCreationEnChaine(Cardinal Numero);
  // "Ident = %d > Service = %s > Créé le = %s"; "Le devoir numéro %d
  // n'existe plus" when absent.
  static std::string Libelle(Cardinal Numero);
};

// What the assignments ask of tables and services built elsewhere; until
// set, a service has no label and the assignments' changes go to the
// table of the current base through the engine's article gateway.
struct TPortsDevoirs {
  std::function<std::string(Cardinal NumeroService)> LibelleService;
  // The statistics of an assignment changed (the service's Modifier).
  std::function<bool(Cardinal Numero, const TypeDevoir& Article)> Modifier;
  // Deletes the assignment (the service deletes its marks and relations).
  std::function<bool(Cardinal Numero)> Supprimer;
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

// The average of the assignment's marks as entered (whatever its scale),
// the mean deviation of the marks above and of those below it, written
// through the Modifier port. No numeric mark: -2 and deviations 0.
void CalculerMoyenneEtEcartsDevoir(Cardinal Numero);
void CalculerMoyennesDeTousLesDevoirs();

void InscrireTableDevoir();

}  // namespace grd
