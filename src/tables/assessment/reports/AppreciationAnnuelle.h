// The annual appreciations (APPRECIATIONANNUELLE, file ".APA"): a text
// written about one student for a whole school year at one level, per
// meta-subject (0: none) and, where it belongs to one, per teaching service
// (0: none).
//
// Stored field by field since 11.0.0 (four 32-bit references, the flag as a
// byte, the text as a byte count and UTF-8); before, 284 raw bytes whose
// flag is at 24 and text an ANSI short string at 25, with a teacher-side
// mark at 4.
//
// Keys: 1 Ident; 2 (student, level, meta-subject, service) unique; 3
// (student, level, meta-subject); 4 service; 5 (student, service,
// meta-subject).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"

namespace grd {

struct TypeAppreciationAnnuelle {
  Cardinal Ident = 0;
  Cardinal NumeroEleve = 0;
  Cardinal NumeroMetaMatiere = 0;
  Cardinal NumeroNiveau = 0;
  Cardinal NumeroService = 0;
  // Carried by conversions and teacher-side files; nothing decides on it.
  bool Indicateur = false;
  std::string Libelle;

  friend bool operator==(const TypeAppreciationAnnuelle&, const TypeAppreciationAnnuelle&) = default;
};

inline constexpr Integer TailleAppreciationAnnuelleAvant11_0_0 = 284;

class TNetAppreciationAnnuelle;
using TBaseNetAppreciationAnnuelle = TNetTableEntite<TNetAppreciationAnnuelle, TypeAppreciationAnnuelle>;

class TNetAppreciationAnnuelle : public TBaseNetAppreciationAnnuelle {
  GRD_CLASSE_EN_LIGNE(TNetAppreciationAnnuelle, TBaseNetAppreciationAnnuelle)
 public:
  using TBaseNetAppreciationAnnuelle::TBaseNetAppreciationAnnuelle;
  static const TDeclarationTable& Declaration();
  // The annual appreciation of this base equivalent to the other base's (a
  // TArticleDansBase given): its student, level and meta-subject each with
  // an equivalent here, its service too when it has one; else -1.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // The annual appreciation of the teacher-side file with the same student,
  // level, meta-subject and service, deleted through the service.
  void SupprimerArticleImporte(const void* Enregistrement, IPtr<IResultat>& Resultat) override;
  // The annual appreciation of the teacher-side file created, or its flag
  // and text changed, through the service, when the teacher may.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
  // A service the teacher teaches, or the right on the other services'
  // appreciations.
  static bool ImportAutorise(Cardinal Professeur, Cardinal Service);
};

// The reader of bases before 11.0.0: the text an ANSI short string; an
// article marked at offset 4 of a teacher-side base is noted among the
// articles read there.
class TNetAppreciationAnnuelleAvant11_0_0 : public TNetAppreciationAnnuelle {
  GRD_CLASSE_EN_LIGNE(TNetAppreciationAnnuelleAvant11_0_0, TNetAppreciationAnnuelle)
 public:
  using TNetAppreciationAnnuelle::TNetAppreciationAnnuelle;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  IPtr<IResultat> ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) override;
};

// The annual-appreciation service of the current base. Until set, the
// table of the current base changed in this process.
struct TOperationsAppreciationsAnnuelles {
  std::function<IPtr<IResultat>(Cardinal Eleve, Cardinal MetaMatiere, Cardinal Niveau, Cardinal Service,
                                const std::string& Libelle, Cardinal& NumeroCree)>
      Creer;
  std::function<IPtr<IResultat>(Cardinal Numero, const TypeAppreciationAnnuelle& Article)> Modifier;
  std::function<IPtr<IResultat>(Cardinal Numero, const std::string& Libelle)> ModifierLibelle;
  std::function<IPtr<IResultat>(Cardinal Numero)> Supprimer;
};
void DefinirOperationsAppreciationsAnnuelles(TOperationsAppreciationsAnnuelles Operations);
IPtr<IResultat> CreerAppreciationAnnuelle(Cardinal Eleve, Cardinal MetaMatiere, Cardinal Niveau, Cardinal Service,
                                          const std::string& Libelle, Cardinal& NumeroCree);
IPtr<IResultat> ModifierAppreciationAnnuelle(Cardinal Numero, const TypeAppreciationAnnuelle& Article);
IPtr<IResultat> ModifierLibelleAppreciationAnnuelle(Cardinal Numero, const std::string& Libelle);
IPtr<IResultat> SupprimerAppreciationAnnuelle(Cardinal Numero);

// Every level, for the walks and lists by student and level.
inline constexpr Integer TousNiveaux = -1;

class TAppreciationAnnuelle : public TClasseNonInstanciable {
 public:
  static void Initialiser(TypeAppreciationAnnuelle& Article) { Article = TypeAppreciationAnnuelle{}; }
  static bool Lire(Cardinal Numero, TypeAppreciationAnnuelle& Article) {
    return TNetAppreciationAnnuelle::Lire(Numero, Article);
  }
  static bool LireDansBase(Integer IndexBase, Cardinal Numero, TypeAppreciationAnnuelle& Article) {
    return TNetAppreciationAnnuelle::LireDansBase(IndexBase, Numero, Article);
  }
  // Key 2 exact search in that base; 0 when none.
  static Cardinal ChercherEquivalentDansBase(Integer IndexBase, const TypeAppreciationAnnuelle& Article);
  // Key 2 exact search; on success the annual appreciation is current.
  static bool ChercherAppreciationAnnuelle(Cardinal Eleve, Cardinal Service, Cardinal MetaMatiere, Cardinal Niveau);
  // Key 2 exact search with the current student and the current service.
  static bool ChercherAppreciationAnnuelleServiceCourant(Cardinal MetaMatiere, Cardinal Niveau);
  // Key 3 exact search with the current student: the first of that level
  // and meta-subject, whatever its service, becomes current.
  static bool ChercherAppreciationAnnuelleEleveCourant(Cardinal MetaMatiere, Cardinal Niveau);
  static bool ExisteAppreciationAnnuelleMetaMatiere(Cardinal MetaMatiere);
  static Integer NombreAppreciationsAnnuellesNiveau(Cardinal Niveau);
  static std::vector<Cardinal> AppreciationsAnnuellesDeLEleve(Cardinal Eleve);
  static std::vector<Cardinal> AppreciationsAnnuellesDeLaMetaMatiere(Cardinal MetaMatiere);
  static std::vector<Cardinal> AppreciationsAnnuellesDuNiveau(Cardinal Niveau);
  static std::vector<Cardinal> AppreciationsAnnuellesDuService(Cardinal Service);
  // Niveau TousNiveaux: every level of the student.
  static std::vector<Cardinal> AppreciationsAnnuellesEleveNiveau(Cardinal Eleve, Integer Niveau);
  // Always False: an emptied annual appreciation may be deleted.
  static bool SuppressionAppreciationAnnuelleInterdite(Integer) { return false; }
};

// The walks (the cursor saved and restored; the test may delete the current
// annual appreciation): Test answers True to stop.
using TTestAppreciationAnnuelle = std::function<bool()>;
bool ParcourirAppreciationsAnnuelles(const TTestAppreciationAnnuelle& Test);
bool ParcourirAppreciationsAnnuellesEleveNiveau(Cardinal Eleve, const TTestAppreciationAnnuelle& Test, Integer Niveau);
bool ParcourirAppreciationsAnnuellesEleveCourantNiveau(const TTestAppreciationAnnuelle& Test, Integer Niveau);
bool ParcourirAppreciationsAnnuellesServiceCourant(const TTestAppreciationAnnuelle& Test);
// The current student's without service and without meta-subject; without
// service whatever the meta-subject.
bool ParcourirAppreciationsAnnuellesGeneralesEleveCourant(const TTestAppreciationAnnuelle& Test);
bool ParcourirAppreciationsAnnuellesSansServiceEleveCourant(const TTestAppreciationAnnuelle& Test);

// After every reading: every annual appreciation of a historical student
// deleted through the service.
void MettreAJourAppreciationsAnnuellesApresLecture();
// A class given another level: the annual appreciations of AncienNiveau of
// the students in the class during the school year move to NouveauNiveau.
void ChangerNiveauAppreciationsAnnuellesClasse(Cardinal Classe, Cardinal AncienNiveau, Cardinal NouveauNiveau);

// A subject given another meta-subject: the annual appreciations of every
// service of the subject take MetaMatiere.
void ChangerMetaMatiereAppreciationsAnnuellesMatiere(Cardinal Matiere, Cardinal MetaMatiere);

void InscrireTableAppreciationAnnuelle();

}  // namespace grd
