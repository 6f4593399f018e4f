// The cancellations of courses (ANNULATIONCOURS, file ".ANC"): a regular
// course is not held in the weeks of an article, for a cause: a teacher
// absence (its article number, above 0) or one of 0, -1 and -2 (without a
// teacher absence; -2 is recorded but never makes a course cancelled).
//
// Stored record: 20 bytes (Ident, course Ident, cause — the absence's
// Ident when above 0 —, the 8-byte week set); before 11.0.0 the week set
// takes 7 bytes and the last byte is not read.
//
// Keys: 1 Ident; 2 course and cause (signed), unique: one cancellation per
// course and cause.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "values/TypeDomaine.h"

namespace grd {

struct TypeAnnulationCours {
  Cardinal Ident = 0;
  Cardinal NumeroCours = 0;
  Integer CauseAnnulation = 0;
  TypeDomaine Domaine;
};

inline constexpr Integer TailleAnnulationCoursStockee = 20;

class TNetAnnulationCours;
using TBaseNetAnnulationCours = TNetTableEntite<TNetAnnulationCours, TypeAnnulationCours>;

class TNetAnnulationCours : public TBaseNetAnnulationCours {
  GRD_CLASSE_EN_LIGNE(TNetAnnulationCours, TBaseNetAnnulationCours)
 public:
  using TBaseNetAnnulationCours::TBaseNetAnnulationCours;
  static const TDeclarationTable& Declaration();
  // A positive cause is a teacher absence (its Ident stored); another cause
  // is the value itself.
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  IPtr<IResultat> ConvertirArticleAEcrire(const void* Memoire, void* Stocke, Cardinal Numero, Byte Contexte) override;
  // The cancellation of this base equivalent to one of another base (a
  // TArticleDansBase): the one of the equivalent course (its own lookup)
  // with the same cause value; -1 when none.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
};

GRD_LECTEUR_ANCIEN(TNetAnnulationCoursAvant11_0_0, TNetAnnulationCours);

// What the cancellations ask of the cancellation service.
struct TPortsAnnulationsCours {
  // Changes the week set of a cancellation: refused (False).
  std::function<bool(Cardinal Annulation, const TypeDomaine& Domaine)> ModifierDomaine;
  // Deletes a cancellation: refused (False).
  std::function<bool(Cardinal Annulation)> Supprimer;
};
void DefinirPortsAnnulationsCours(TPortsAnnulationsCours Ports);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsAnnulationCours();

class TAnnulationCours : public TClasseNonInstanciable {
 public:
  static void Initialiser(TypeAnnulationCours& Article) { Article = TypeAnnulationCours{}; }
  static bool Existe(Cardinal Numero) { return TNetAnnulationCours::Existe(Numero); }
  static bool Lire(Cardinal Numero, TypeAnnulationCours& Article) { return TNetAnnulationCours::Lire(Numero, Article); }
  static bool LireDansBase(Integer Base, Cardinal Numero, TypeAnnulationCours& Article) {
    return TNetAnnulationCours::LireDansBase(Base, Numero, Article);
  }
  // Exact match on key 2; 0 when none.
  static Cardinal Chercher(Cardinal Cours, Integer Cause);
  static Cardinal ChercherDansBase(Integer Base, Cardinal Cours, Integer Cause);
  // One of the course's cancellations from cause -1 on has a week of
  // Domaine.
  static bool CoursAnnuleDansDomaine(Cardinal Cours, const TypeDomaine& Domaine);
  // The cause when it is a teacher absence, else 0.
  static Cardinal AbsenceProfesseur(const TypeAnnulationCours& Article);
  static bool AvecAbsenceProfesseur(Cardinal Numero);
};

// Walks: the callback answers True to stop; the last answer.
bool ParcourirAnnulationsCours(const std::function<bool()>& Rappel);
// The cancellations of the course from cause -1 on whose weeks meet
// Domaine, each current in turn.
bool ParcourirAnnulationsDuCours(Cardinal Cours, const std::function<bool()>& Rappel, const TypeDomaine& Domaine);
bool ParcourirAnnulationsDuCoursCourant(const std::function<bool()>& Rappel, const TypeDomaine& Domaine);
// The same from cause 0 on, for teacher absences only.
bool ParcourirAnnulationsAbsenceDuCours(Cardinal Cours, const std::function<bool()>& Rappel,
                                        const TypeDomaine& Domaine);
bool EstAnnulationAbsenceCourante();
bool CoursAnnuleParAbsence(Cardinal Cours, Integer Semaine);
bool CoursAnnuleParAbsenceDonnee(Cardinal Cours, Integer Semaine, Cardinal Absence);
void ListeAnnulationsDeCause(Integer Cause, std::vector<Cardinal>& Liste);
void ListeAnnulationsDuCours(Cardinal Cours, std::vector<Cardinal>& Liste);
// "Ident = ..;Cours = ..;CauseAnnulation = ..;Domaine = ..;" of the
// current cancellation.
void DecrireAnnulationCours(std::string& Texte);
std::string DescriptionAnnulationCours(const TypeAnnulationCours& Article);

// The cancellations' part of taking weeks off courses from an absolute
// place: each cancellation loses the weeks of Domaine in which its course
// is held from PlaceLimite on (written through the service), and is
// deleted when no week is left.
void RetirerSemainesAnnulationsApres(Cardinal PlaceLimite, const TypeDomaine& Domaine);

}  // namespace grd
