// The appreciations written on report cards (APPRECIATION, file ".APS"): a
// text, or for kind 8 an evolution indicator, for a student (0: a whole
// class), a class, a service (0: none) and a notation period (0 allowed).
// Kinds: 0 with a student and no service, the student's general
// appreciation; 1 to 3 and 4 to 6 the numbered zones; 7 the school-life
// area; 8 the evolution indicator; 9 with no student, a teacher's
// appreciation of a service for the whole class.
//
// Stored field by field since 11.0.0 (six 32-bit values, the text as a byte
// count and UTF-8, the evolution as a 16-bit word); before, 284 raw bytes
// whose text is an ANSI short string, of which a kind-8 appreciation keeps
// its evolution in the first byte.
//
// Keys: 1 Ident; 2 (student, class, service, period, kind) unique; 3
// service; 4 (student, service); 5 period; 6 (class, period, kind).
//
// Threads: the GUI thread only.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "tables/assessment/Note.h"
#include "tables/assessment/reports/Bulletin.h"

namespace grd {

// The evolution of kind-8 appreciations (TypeEvolution).
inline constexpr Byte EvolutionVide = 0;
inline constexpr Byte EvolutionHausse = 1;
inline constexpr Byte EvolutionStable = 2;
inline constexpr Byte EvolutionBaisse = 3;

inline constexpr Cardinal RangEvolution = 8;
inline constexpr Cardinal RangAppreciationClasseService = 9;

struct TypeAppreciation {
  Cardinal Ident = 0;
  Cardinal NumeroEleve = 0;
  Cardinal NumeroClasse = 0;
  Cardinal NumeroService = 0;
  Cardinal NumeroPeriode = 0;
  Cardinal Rang = 0;
  std::string Intitule;
  // Stored as a 16-bit word, of which the low byte is the evolution.
  Word Evolution = EvolutionVide;

  friend bool operator==(const TypeAppreciation&, const TypeAppreciation&) = default;
};

inline constexpr Integer TailleAppreciationAvant11_0_0 = 284;

class TNetAppreciation;
using TBaseNetAppreciation = TNetTableEntite<TNetAppreciation, TypeAppreciation>;

class TNetAppreciation : public TBaseNetAppreciation {
  GRD_CLASSE_EN_LIGNE(TNetAppreciation, TBaseNetAppreciation)
 public:
  using TBaseNetAppreciation::TBaseNetAppreciation;
  static const TDeclarationTable& Declaration();
  // The declared conversion; the text kept for kinds 0 to 7 and 9, the
  // evolution for kind 8 (its low byte), neither for another kind.
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  // The appreciation of this base equivalent to the other base's (a
  // TArticleDansBase given): its student, class, period and service each
  // with an equivalent here, then the same kind; its Numero, else -1 (an
  // appreciation without student or service never has one).
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // Two appreciations of two bases (TArticleDansBase each): the Idents of
  // their references, their kinds, then their evolutions (kind 8) or their
  // texts; null when nothing differs.
  IPtr<IResultat> ComparerArticles(const void* Paire1, const void* Paire2) override;
  // The appreciation of the teacher-side file with the same student,
  // class, service, period and kind, deleted through the service.
  void SupprimerArticleImporte(const void* Enregistrement, IPtr<IResultat>& Resultat) override;
  // The appreciation of the teacher-side file created or changed through
  // the service, when the teacher may.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
  // Whether the teacher may import an appreciation of that class, period
  // and service (0: none).
  static bool ImportAutorise(Cardinal Professeur, Cardinal Classe, Cardinal Periode, Cardinal Service);
};

// The reader of bases before 11.0.0: the text an ANSI short string (for
// kind 8 its first byte is the evolution); an article marked at offset 4
// of a teacher-side base is noted among the articles read there.
class TNetAppreciationAvant11_0_0 : public TNetAppreciation {
  GRD_CLASSE_EN_LIGNE(TNetAppreciationAvant11_0_0, TNetAppreciation)
 public:
  using TNetAppreciation::TNetAppreciation;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  IPtr<IResultat> ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) override;
};

// The appreciation service of the current base (IServiceAppreciation).
// Until set, the table of the current base changed in this process.
struct TOperationsAppreciations {
  std::function<IPtr<IResultat>(Cardinal Eleve, Cardinal Classe, Cardinal Service, Cardinal Rang, Cardinal Periode,
                                const std::string& Intitule, Cardinal& NumeroCree)>
      Creer;
  std::function<IPtr<IResultat>(Cardinal Numero, const TypeAppreciation& Article)> Modifier;
  std::function<IPtr<IResultat>(Cardinal Numero, const std::string& Intitule)> ModifierIntitule;
  std::function<IPtr<IResultat>(Cardinal Numero, Byte Evolution)> ModifierEvolution;
  std::function<IPtr<IResultat>(Cardinal Numero)> Supprimer;
};
void DefinirOperationsAppreciations(TOperationsAppreciations Operations);
IPtr<IResultat> CreerAppreciation(Cardinal Eleve, Cardinal Classe, Cardinal Service, Cardinal Rang,
                                  Cardinal Periode, const std::string& Intitule, Cardinal& NumeroCree);
IPtr<IResultat> ModifierAppreciation(Cardinal Numero, const TypeAppreciation& Article);
IPtr<IResultat> ModifierIntituleAppreciation(Cardinal Numero, const std::string& Intitule);
IPtr<IResultat> ModifierEvolutionAppreciation(Cardinal Numero, Byte Evolution);
IPtr<IResultat> SupprimerAppreciation(Cardinal Numero);

// What the evolution indicators read of the averages: the general average
// of a class over a period; the current student's average in a service
// over a period; the class average of a service over a period. Until set,
// no average (NoteVide), so the indicators that need them stay empty.
struct TPortsAppreciations {
  std::function<TypeNote(Cardinal Classe, Cardinal Periode)> MoyenneGeneraleClasse;
  std::function<TypeNote(Cardinal Service, Cardinal Periode)> MoyenneEleveService;
  std::function<TypeNote(Cardinal Service, Cardinal Periode)> MoyenneClasseService;
};
void DefinirPortsAppreciations(TPortsAppreciations Ports);

class TAppreciation : public TClasseNonInstanciable {
 public:
  static void Initialiser(TypeAppreciation& Article) { Article = TypeAppreciation{}; }
  static bool Lire(Cardinal Numero, TypeAppreciation& Article) { return TNetAppreciation::Lire(Numero, Article); }
  static bool LireDansBase(Integer IndexBase, Cardinal Numero, TypeAppreciation& Article) {
    return TNetAppreciation::LireDansBase(IndexBase, Numero, Article);
  }
  // Key 2 exact search in that base; 0 when none.
  static Cardinal ChercherEquivalentDansBase(Integer IndexBase, const TypeAppreciation& Article);
  // Key 2 exact search; on success the appreciation is current.
  static bool ChercherAppreciationDe(Cardinal Service, Cardinal Eleve, Cardinal Rang, Cardinal Periode,
                                     Cardinal Classe);
  static bool ChercherAppreciationSansService(Cardinal Eleve, Cardinal Rang, Cardinal Classe, Cardinal Periode);
  static bool ExisteAppreciationClasse(Cardinal Rang, Cardinal Classe, Cardinal Periode);
  // Key 2 exact searches with the current service (0 when none), the
  // current student, the current article of the period table; on success
  // the appreciation is current.
  static bool ChercherAppreciation(Cardinal Rang, Cardinal Eleve, Cardinal Classe, Cardinal Periode);
  static bool ChercherAppreciationService(Cardinal Eleve, Cardinal Classe, Cardinal Periode);
  static bool ChercherAppreciationGenerale(Cardinal Classe, Cardinal Periode);
  static bool ChercherAppreciationClasseService(Cardinal Classe);
  // The current student has an appreciation of some kind from 1 up in the
  // class, the current service and the current period (cursor saved); the
  // same or one of its sub-services' for a service with sub-services.
  static bool ExisteAppreciationServiceCourant(Cardinal Classe);
  static bool ExisteAppreciationServiceOuSousServices(Cardinal Classe);
  // The appreciations of services the current teacher teaches.
  static Integer NombreAppreciationsProfesseurCourant();
  static std::vector<Cardinal> AppreciationsDeLEleve(Cardinal Eleve);
  static std::vector<Cardinal> AppreciationsDeLaPeriode(Cardinal Periode);
  static std::vector<Cardinal> AppreciationsDuService(Cardinal Service);
  // The seven counters (see the statistics of the report-card screens).
  static void Statistiques(std::array<Integer, 7>& Compteurs);
  // "+" 1, "=" 2, "-" 3, anything else 0 (exactly one sign).
  static Byte EvolutionDeTexte(const std::string& Texte);
  static std::string TexteDEvolution(Byte Evolution);
  // The current appreciation: for kind 8 no evolution; otherwise a text of
  // blanks only.
  static bool EstVide();
  static void IntituleCourant(bool Masquer, std::string& Texte);
  // Mode 1 the student's own average, 2 against the class average, other
  // modes the indicator entered by hand (kind 8, no service) for the
  // current student and period. Vide unless the current period is 2, 3 or
  // 5.
  static Byte EvolutionGenerale(Cardinal Classe, TypeNote MoyenneEleve, TypeNote MoyennePrecedente, Integer Mode,
                                TypeNote MoyenneClasse);
  // The same for the current student in a service, Parametres being the
  // template's evolution settings: Vide when not shown; mode 0 the
  // indicator entered by hand for that service; modes above 2 Vide.
  static Byte EvolutionEleveService(Cardinal Service, Cardinal Classe, TypeNote MoyenneEleve,
                                    const TypeEvolutionEleveBulletin& Parametres, TypeNote MoyenneClasse);
  // Always False: an emptied appreciation may be deleted.
  static bool SuppressionInterdite(Integer) { return false; }
  // Sent by a partial copy of the base: without student, kind 9 or no
  // service; with one, a student who exists, is not historical and has a
  // class at some moment of the school year.
  static bool EstATransmettre(const TypeAppreciation& Article);
};

// The walks over the appreciations (the cursor saved and restored; the
// test may delete the current appreciation): Test answers True to stop.
using TTestAppreciation = std::function<bool()>;
bool ParcourirAppreciations(const TTestAppreciation& Test);
// Those of the current service, of the current student, the current
// student's without service, those of the current period (the period
// table's current article), the current class's own without student and
// without service.
bool ParcourirAppreciationsServiceCourant(const TTestAppreciation& Test);
bool ParcourirAppreciationsEleveCourant(const TTestAppreciation& Test);
bool ParcourirAppreciationsGeneralesEleveCourant(const TTestAppreciation& Test);
bool ParcourirAppreciationsPeriodeCourante(const TTestAppreciation& Test);
bool ParcourirAppreciationsClasseCourante(const TTestAppreciation& Test);

// What the teacher's report-card screen copied (the current period at
// creation being the source period) and where it pastes.
class TDataCopieAppreciation {
 public:
  TDataCopieAppreciation(Cardinal Classe, Cardinal Service, Cardinal Groupe);
  void DefinirCible(Cardinal Service, Cardinal Periode);
  bool EstValide() const;
  // Valid, the same class and group, and not the same service and the
  // current period as the source.
  bool PeutColler(Cardinal Service, Cardinal Classe, Cardinal Groupe) const;
  // Pasting is always allowed.
  bool CollageRefuse() const { return false; }

  Cardinal ClasseSource = 0, GroupeSource = 0, ServiceSource = 0, PeriodeSource = 0;
  Cardinal ServiceCible = 0, PeriodeCible = 0;
};

// The period of an appreciation when its class moves to the notation kind
// Genre (1 trimesters, 2 semesters, 3 continuous); the built-in periods are
// 1 to 3 the trimesters, 4 and 5 the semesters, 6 the year.
Cardinal PeriodeConvertie(Cardinal Periode, Byte Genre);
// The test walked over a student's appreciations when his class changes
// notation kind: the current appreciation's period mapped and the
// appreciation written back through the service. Answers False (go on).
bool ConvertirPeriodeAppreciation(Byte Genre);

// While the base is converted from before 11.0.1.0: every appreciation of
// a historical student deleted through the service.
void MettreAJourAppreciationsApresLecture(bool EnConversion);

void InscrireTableAppreciation();

}  // namespace grd
