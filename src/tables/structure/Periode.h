// The periods table (PERIODE, file ".PER"): the notation periods of the
// school year. The six official periods are articles 1 to 6 (three
// trimesters, two semesters, the year); articles above 6 are the user's own
// (modifiable, with dates of their own); 0 means no period.
//
// Stored record from 11.0.0 on: 66 bytes, packed, little-endian: Ident (4),
// Libelle (2 + 20 UTF-16 units), GenreNotation (1), the notation byte twice
// (at 47 and 48: written twice, read from 48), Modifiable (1), DateDebut
// (8), DateFin (8). Bases older than 11.0.0 hold 48 bytes (an ANSI label of
// 20 characters, the notation once, 4 bytes of padding before the dates);
// older than 9.0.0, 28 bytes without dates (read as 0).
//
// Keys: 1 Ident; 2 Libelle, unique; 3 Modifiable descending then Libelle;
// 4 GenreNotation and the notation byte; 5 Modifiable then Libelle.
//
// The class functions of TPeriode and the unit routines work on the
// current base (IndexBaseCourante) and its school year (TTempsGRD).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/TableEntite.h"
#include "engine/parametres/ParametresEvaluation.h"
#include "engine/parametres/ParametresTemps.h"
#include "values/ChaineCourte.h"

namespace grd {

// ---- Enumerations (one byte each in records)

// The notation genre of a period, and of the classes and groups that follow
// it, is the notation parameters' TypeGenreNotation.

enum TypeNotationTrimestrielle : Byte { Trimestre1 = 0, Trimestre2 = 1, Trimestre3 = 2 };
enum TypeNotationSemestrielle : Byte { Semestre1 = 0, Semestre2 = 1 };
// TypePeriodeOfficielle (engine/parametres/ParametresTemps.h): value v
// designates the official period of article number v + 1.

// Official period numbers.
inline constexpr Cardinal NumeroPeriodeAnnee = 6;
inline constexpr Cardinal NombrePeriodesOfficielles = 6;

struct TypePeriode {
  Cardinal Ident = 0;
  TypeChaineCourte<20> Libelle;
  TypeGenreNotation GenreNotation = Aucun;
  // The notation within the genre: one byte read as either name.
  union {
    TypeNotationTrimestrielle NotationTrimestrielle = Trimestre1;
    TypeNotationSemestrielle NotationSemestrielle;
  };
  Byte Modifiable = 0;  // 0 for the six official periods
  TDateTime DateDebut = 0;  // 0: not set; modifiable periods only
  TDateTime DateFin = 0;
};

inline constexpr Integer TailleClePeriodeGenre = 2;  // GenreNotation and notation
inline constexpr Integer TaillePeriodeStockee = 66;
inline constexpr Integer TaillePeriodeStockeeAvant11_0_0 = 48;
inline constexpr Integer TaillePeriodeStockeeAvant9_0_0 = 28;

// The date-of-period record (32 bytes) of the period selection: kind (1
// whole year, 2 official period, 3 free dates, 4 modifiable period), the
// period number, its genre and notation, and its first and last days.
struct TypeDatePeriode {
  Byte Genre = 0;
  Byte Reserve1[3] = {};
  Cardinal Periode = 0;
  Byte GenreNotation = 0;
  Byte Notation = 0;
  Byte Reserve2[6] = {};
  TDateTime DateDebut = 0;
  TDateTime DateFin = 0;
};
static_assert(sizeof(TypeDatePeriode) == 32);

class TNetPeriode;
using TBaseNetPeriode = TNetTableEntite<TNetPeriode, TypePeriode>;

class TNetPeriode : public TBaseNetPeriode {
  GRD_CLASSE_EN_LIGNE(TNetPeriode, TBaseNetPeriode)
 public:
  using TBaseNetPeriode::TBaseNetPeriode;
  static const TDeclarationTable& Declaration();

  // The nine default periods, each created unless a period already has its
  // label (case, accents and surrounding blanks ignored).
  void CreerArticlesParDefaut() override;
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // The period of this table's base with the same label (a TArticleDansBase).
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // Import from a teacher-side base: the period of this base whose label is
  // not different (trimmed, case and accents ignored) from the source's is
  // recorded in the translator as the source number's translation. Nothing
  // is created or changed. Any exception other than EResultat becomes the
  // error result.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

// Bases older than 11.0.0: the 48-byte record with an ANSI label.
GRD_LECTEUR_ANCIEN(TNetPeriodeAvant11_0_0, TNetPeriode);

// Bases older than 9.0.0: 28 bytes, no dates.
GRD_LECTEUR_ANCIEN(TNetPeriodeAvant9_0_0, TNetPeriode);

// ---- Class functions (current base unless a base index is given)

class TPeriode : public TClasseNonInstanciable {
 public:
  static bool Existe(Cardinal Numero);
  static void Vider(TypePeriode& Article);
  // A copy of the article; zeroed and False when absent.
  static bool Lire(Cardinal Numero, TypePeriode& Article);
  static bool LireDansBase(Integer IndexBase, Cardinal Numero, TypePeriode& Article);
  static std::string Libelle(Cardinal Numero);
  // A period has this label: trimmed, case and accents ignored.
  static bool ExisteLibelle(const TypeChaineCourte<20>& Libelle);
  // That period's number; 0 when none.
  static Cardinal ChercherLibelle(const TypeChaineCourte<20>& Libelle);
  static Cardinal ChercherLibelleDansBase(Integer IndexBase, const TypeChaineCourte<20>& Libelle);
  // Official, or a modifiable default period whose label is unchanged.
  static bool EstPeriodeParDefaut(const TypePeriode& Article);
  static bool EstOfficielle(const TypePeriode& Article) { return Article.Modifiable == 0; }
  static bool EstPeriodeOfficielle(Cardinal Numero);
  // 1 to 6: the official period's dates; others: the stored date (0 when
  // absent).
  static TDateTime DateDebut(Cardinal Numero);
  static TDateTime DateFin(Cardinal Numero);
  static TDateTime DateDebutPeriodeOfficielle(TypePeriodeOfficielle Periode);
  static TDateTime DateFinPeriodeOfficielle(TypePeriodeOfficielle Periode);
  // PeriodeContinue outside [PremiereDate, DerniereDate); the boundary
  // dates D1, D2 and D4 count in the earlier period.
  static TypePeriodeOfficielle PeriodeOfficielleDeDate(TypeGenreNotation Genre, TDateTime Date);
  // The same tests, answering the article that holds the default label of
  // that period; 0 outside the year, for another genre, or when the label
  // was changed.
  static Cardinal PeriodeDeDate(TypeGenreNotation Genre, TDateTime Date);
  static bool EstPeriodeCompatible(TypeGenreNotation Genre, Cardinal Numero);
};

// ---- Unit routines (current base)

void SauverPointeurPeriode();
bool RestaurerPointeurPeriode();
bool PeriodeExiste(Cardinal Numero);
void LibellePeriode(Cardinal Numero, std::string& Texte);
Cardinal IdentPeriode(Cardinal Numero);
// Position the cursor; True on an exact hit (the cursor stays there).
bool TrouverPeriodeDIdent(Cardinal Ident);
bool TrouverPeriodeDeLibelle(const TypeChaineCourte<20>& Libelle);
bool EstPeriodeOfficielle(Cardinal Numero);
// GenreNotation and the notation byte of the period (0, 0 when absent).
void GenreEtNotationPeriode(Cardinal Numero, TypeGenreNotation& Genre, Byte& Notation);
bool PeriodeADateDebut(Cardinal Numero);
bool PeriodeADateFin(Cardinal Numero);
// The current period's stored date when above 0, else the school year's
// first (last) day.
TDateTime DateDebutPeriodeCourante();
TDateTime DateFinPeriodeCourante();
// The stored date in the short date format; empty when not above 0.
void TexteDateDebutPeriodeCourante(std::string& Texte);
void TexteDateFinPeriodeCourante(std::string& Texte);
// The date-of-period record of period Numero (zero-filled first).
void CalculerDatePeriode(Cardinal Numero, TypeDatePeriode& R);
Cardinal PremierePeriodeDuGenre(TypeGenreNotation Genre);
// The entry 0 .. 3 of per-period arrays of three entries.
Integer RangPeriodeOfficielle(Cardinal Numero);
Cardinal PeriodeDeRang(Integer Rang, TypeGenreNotation Genre);
Integer RangDansLeGenre(Cardinal Numero);
bool EstDernierePeriodeDuGenre(Cardinal Numero);
// Numbers 0 to 6 become 1; modifiable periods stay.
void PeriodeDeReference(Cardinal& Numero);
bool EstPeriodeDeReference(Cardinal Numero);
// The translated name of a genre; other values leave Texte unchanged.
void LibelleGenreNotation(TypeGenreNotation Genre, std::string& Texte);
void LibelleTrimestre(Byte Notation, std::string& Texte);
void LibelleSemestre(Byte Notation, std::string& Texte);
Integer NombrePeriodesModifiables();
// 3 for a current class of genre Trimestrielle, 2 for Semestrielle, else 1.
Integer NombrePeriodesClasseCourante();

// Walks with each period current until Rappel() answers True; the last
// answer. Creation order, label order, official periods only.
template <class F>
bool ParcourirPeriodes(F&& Rappel) {
  return TNetPeriode::Parcourir(std::forward<F>(Rappel));
}
template <class F>
bool ParcourirPeriodesParLibelle(F&& Rappel) {
  return TNetPeriode::Parcourir(std::forward<F>(Rappel), 2);
}
template <class F>
bool ParcourirPeriodesOfficielles(F&& Rappel) {
  return TNetPeriode::Parcourir([&] { return TNetPeriode::Courant()->Modifiable == 0 ? Rappel() : false; });
}

// True when the current period is a default period, or the assessment
// tables use it (an assignment-service relation names it as either of its
// periods, or an appreciation exists for it). Until those tables answer
// (DefinirUtilisationPeriode), every period counts as used, so that none is
// taken for free.
bool PeriodeCouranteUtilisee();
using TUtilisationPeriode = std::function<bool(Cardinal Periode)>;
void DefinirUtilisationPeriode(TUtilisationPeriode Test);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsPeriode();

// After a base converted from an earlier version was read (its state
// ebEnConversion): a class-period relation for each period and each class
// that is not historical, when missing. Nothing otherwise.
void CompleterRelationsPeriodeClasse(IPortBase* Base);

// Registers the period and holiday tables (InscrireTable).
void InitialiserModuleCalendrierTables();

}  // namespace grd
