// The class-period relation (RELATIONPERIODECLASSE, file ".RPC"): one
// article per class and period the class uses, holding the report-card
// model of that class for that period, the period's coefficient and
// rounding, the closings of marks, appreciations and B2I, the end date of
// attendance counting and the publication of the report card and of the
// marks statement. Every class also has a relation with period 0, its
// settings outside any period.
//
// Stored record from 11.0.0 on: 48 bytes, packed, references as Idents;
// 10.x: 56 bytes aligned (no B2I); 9.x: 32 bytes (no publication: derived
// from the period); before 9.0.0: 24 bytes (the attendance end date derived
// as well). Keys: 1 Ident; 2 (class, period) unique; 3 (period, class)
// unique.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "engine/VerificationArticles.h"
#include "tables/assessment/CalculNotes.h"
#include "tables/structure/GenreNotation.h"

namespace grd {

struct TypeRelationPeriodeClasse {
  Cardinal Ident = 0;
  Cardinal NumeroClasse = 0;
  Cardinal NumeroPeriode = 0;
  Cardinal NumeroBulletin = 0;
  Word Coefficient = 0;  // 1/256 units: 256 is 1
  TypeArrondi Arrondi = PasDArrondi;
  Byte NoteCloture = 0;
  Byte ApprCloture = 0;
  Byte B2ICloture = 0;
  TDateTime DateClotureVS = 0;
  TDateTime DatePublicationReleve = 0;
  TDateTime DatePublicationBulletin = 0;
  Byte BulletinPublie = 0;
  Byte RelevePublie = 0;
};

inline constexpr Integer TailleRelationPeriodeClasseStockee = 48;

class TNetRelationPeriodeClasse;
using TBaseNetRelationPeriodeClasse = TNetTableEntite<TNetRelationPeriodeClasse, TypeRelationPeriodeClasse>;

class TNetRelationPeriodeClasse : public TBaseNetRelationPeriodeClasse {
  GRD_CLASSE_EN_LIGNE(TNetRelationPeriodeClasse, TBaseNetRelationPeriodeClasse)
 public:
  using TBaseNetRelationPeriodeClasse::TBaseNetRelationPeriodeClasse;
  static const TDeclarationTable& Declaration();

  // The declared checkers of the class and the period (the relation is
  // deleted), then the one of the report-card model (the standard model
  // put in its place).
  void Initialiser() override;
  // The declared fields; the forms before 10.0.0 derive the publication
  // (and before 9.0.0 the attendance end date) from the stored period.
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  // A relation of a teacher-side base: the local relation of the same class
  // and period; its rounding and coefficient taken when the owner teacher
  // is a main teacher of the class and the period is not closed.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;

  // What this object reads: 0 the current and 10.x forms, 9 the 9.x form,
  // 8 the oldest.
  virtual Integer FormeAncienne() const { return 0; }
};

GRD_LECTEUR_ANCIEN(TNetRelationPeriodeClasseAvant11_0_0, TNetRelationPeriodeClasse);
class TNetRelationPeriodeClasseAvant10_0_0_0 : public TNetRelationPeriodeClasse {
  GRD_CLASSE_EN_LIGNE(TNetRelationPeriodeClasseAvant10_0_0_0, TNetRelationPeriodeClasse)
 public:
  using TNetRelationPeriodeClasse::TNetRelationPeriodeClasse;
  Integer FormeAncienne() const override { return 9; }
};
class TNetRelationPeriodeClasseAvant9_0_0_0 : public TNetRelationPeriodeClasse {
  GRD_CLASSE_EN_LIGNE(TNetRelationPeriodeClasseAvant9_0_0_0, TNetRelationPeriodeClasse)
 public:
  using TNetRelationPeriodeClasse::TNetRelationPeriodeClasse;
  Integer FormeAncienne() const override { return 8; }
};

// The report-card model checker: "NumeroBulletin incorrect"; the standard
// model is put in place of a missing one.
class TVerificateurBulletinDeRelationPeriodeClasse : public TVerificationReferenceDeclaree {
  GRD_CLASSE(TVerificateurBulletinDeRelationPeriodeClasse, TVerificationReferenceDeclaree)
 public:
  TVerificateurBulletinDeRelationPeriodeClasse();
  void CorrigerArticle(void* Copie) override;
};

class TRelationPeriodeClasse : public TClasseNonInstanciable {
 public:
  static void Vider(TypeRelationPeriodeClasse& Article) { Article = TypeRelationPeriodeClasse{}; }
  // All zero, coefficient 256, no rounding, model 1, both published.
  static void Initialiser(TypeRelationPeriodeClasse& Article);
  static bool Lire(Cardinal Numero, TypeRelationPeriodeClasse& Article) {
    return TNetRelationPeriodeClasse::Lire(Numero, Article);
  }
  // The relation of (Classe, Periode); 0 when none. The cursor is not moved.
  static Cardinal Chercher(Cardinal Periode, Cardinal Classe);
  // Copies the relation when found; Article is left as it was otherwise.
  static void LireRelation(Cardinal Classe, Cardinal Periode, TypeRelationPeriodeClasse& Article);
};

// What the relation uses of tables built later, set at start-up by them;
// until then the answers are the ones given.
struct TPortsRelationPeriodeClasse {
  // The standard report-card model: 1.
  std::function<Cardinal()> BulletinStandard;
  // The owner teacher of a teacher-side base, as a teacher of this base: 0.
  std::function<Cardinal()> ProprietaireCarnelis;
  // The teacher is a main teacher of the class: False.
  std::function<bool(Cardinal Professeur, Cardinal Classe)> EstProfPrincipalDeClasse;
};
void DefinirPortsRelationPeriodeClasse(TPortsRelationPeriodeClasse Ports);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsRelationPeriodeClasse();

void SauverPointeurRelationPeriodeClasse();
void RestaurerPointeurRelationPeriodeClasse();
// Key 2 searched with both in the current record; True on an exact hit.
bool TrouverRelationPeriodeClasse(Cardinal Classe, Cardinal Periode);
bool TrouverRelationPeriodeClasseCourante(Cardinal Periode);
// The period fits the class's genre for a report card: Trimestrielle any
// period but 4 to 6; Semestrielle 0, 4, 5 or above 6; Annuelle 0, 6 or
// above 6; no other genre.
bool PeriodeAdapteeAuGenre(TypeGenreNotation Genre, Cardinal Periode);
Cardinal BulletinPeriodeClasseCourante(Cardinal Periode);
Cardinal BulletinPeriodeClasse(Cardinal Classe, Cardinal Periode);
Word CoefficientPeriodeClasse(Cardinal Classe, Cardinal Periode);
TypeArrondi ArrondiPeriodeClasse(Cardinal Classe, Cardinal Periode);
bool NoteCloturePeriodeClasse(Cardinal Periode, Cardinal Classe);
bool ApprCloturePeriodeClasse(Cardinal Periode, Cardinal Classe);
bool PeriodeClasseCloturee(Cardinal Periode, Cardinal Classe);
TDateTime DateClotureVSPeriodeClasse(Cardinal Classe, Cardinal Periode);
// The period of a date for a class (by its genre).
Cardinal PeriodeDeDateClasse(Cardinal Classe, TDateTime Date);
bool B2IClotureClasseADate(Cardinal Classe, TDateTime Date);
bool ClasseAPeriodeDuGenreCloturee(Cardinal Classe);
bool ClasseAPeriodeCloturee(Cardinal Classe);
bool ClasseAPeriodeNonCloturee(Cardinal Classe);
bool BulletinUniqueClasseCourante();
Cardinal PeriodeDuRangClasseCourante(Integer Rang);
void RelationsDeBulletin(Cardinal Bulletin, std::vector<Cardinal>& Liste);
void RelationsDeClasse(Cardinal Classe, std::vector<Cardinal>& Liste);
void RelationsDePeriode(Cardinal Periode, std::vector<Cardinal>& Liste);
bool ParcourirRelationsPeriodeClasse(const std::function<bool()>& Rappel);
bool ParcourirRelationsClasseCourante(const std::function<bool()>& Rappel);
bool ParcourirRelationsPeriodeCourante(const std::function<bool()>& Rappel);
// Periods 1 to 5: the end of that official period; others: the first day
// of the year + 364.
TDateTime DatePublicationBulletinParDefaut(Cardinal Periode);
TDateTime DatePublicationReleveParDefaut(Cardinal Periode);
// The end date of the official period whose translated default label is
// Libelle; 0 for any other label.
TDateTime DateFinPeriodeOfficielleDeLibelle(const std::string& Libelle);
// A relation with that period for every class lacking one.
bool CreerRelationsDePeriode(Cardinal Periode);
void AnnulerArrondisClasseCourante();
// Official period v (0 to 4): its relations whose attendance end date is
// AncienneDate (day) get NouvelleDate.
void ReporterDatesClotureVS(Integer Periode, TDateTime AncienneDate, TDateTime NouvelleDate);
// After the genre of a class changed: its relations whose period does not
// fit the new genre get model 1.
void AdapterRelationsAuGenreClasse(Cardinal Classe, TypeGenreNotation Genre);
// After a base is read: the upgrades by the version read and, when the base
// was converted (EnConversion), those of conversions.
void MettreAJourRelationsPeriodeClasse(const TypeVersion& Version, bool EnConversion);

}  // namespace grd
