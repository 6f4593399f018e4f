// The timetable grid of a base (section "TMX"): how a day is cut into
// places, the first day of the week, the A/B week table, the settings of the
// automatic import of timetables and the length of an hour. The grid is
// mirrored per base index in TParamGrilleGRD, read by the calendar routines
// and the screens; the hour labels are sized by its places per day.
//
// Threads: the GUI thread only.
#pragma once

#include <array>
#include <string>

#include "engine/parametres/ParametresBase.h"

namespace grd {

enum TypeFrequenceDActivation : Byte { FA_Aucune = 0, FA_Jour, FA_NHeure, FA_Permanente };
enum TypeImportAutomatique : Byte { TI_TMX = 0, TI_CX };
// The alert messages of the automatic import, one bit each (16 bits held).
enum TypeMessageAlerteImportAutoTmX : Byte {
  MessageIA_NbrProf = 0,
  MessageIA_AnneePrecedente,
  MessageIA_PremierLundi,
  MessageIA_JoursOuvres,
  MessageIA_Correspondance,
  MessageIA_LibellesHeure,
  MessageIA_ParametresGrille,
  MessageIA_DemiJournee,
  MessageIA_PasDeDBF,
  MessageIA_PasDeCours,
  MessageIA_ChgtClasse,
  MessageIA_PbCahierDeTextes,
  MessageIA_Autre2,
  MessageIA_PremierJourSemaine
};
using TypeMessagesAlerteImportAutoTmX = Word;

// The set as the 32-bit value of its 16 bits, and back (low 16 bits).
struct TMethodesEnsembleMessagesDAlerteImportAutoTmx {
  static Cardinal VersCardinal(TypeMessagesAlerteImportAutoTmX Ensemble) { return Ensemble; }
  static TypeMessagesAlerteImportAutoTmX DepuisCardinal(Cardinal Valeur) {
    return static_cast<TypeMessagesAlerteImportAutoTmX>(Valeur & 0xFFFFu);
  }
};

struct TypeParametresLectureAutoTmX {
  TypeFrequenceDActivation FrequenceDActivation = FA_Aucune;
  TDateTime HeureImport = 0;
  Cardinal IntervalleDImport = 0;
  std::string RepertoireDeLecture;
  std::array<TDateTime, 7> DateGenerationTmX = {};
  TypeMessagesAlerteImportAutoTmX MessagesDAlerteImportAutoTmX = 0;
  TDateTime DateTimeProchainImportAutoTmX = 0;
  TypeImportAutomatique ImportAutomatiqueDe = TI_TMX;
  bool operator==(const TypeParametresLectureAutoTmX&) const = default;
};

// The eight grid values (zero in a new object; the defaults come with
// ValeursParDefaut).
struct TypeGrilleTmx {
  Cardinal MPP = 0;  // minutes per place
  Cardinal PPH = 0;  // places per hour
  Cardinal HPJ = 0;  // hours per day
  Cardinal PPJ = 0;  // places per day
  Cardinal JPS = 0;  // days per week
  Cardinal PPS = 0;  // places per week
  Cardinal PPC = 0;  // places per full week of 7 days
  Cardinal PDJ = 0;  // place of the half-day
  bool operator==(const TypeGrilleTmx&) const = default;
};

// The grid of each base index (0 to 3), class data only.
class TParamGrilleGRD {
 public:
  static constexpr Integer NombreBases = 4;
  // An index outside 0..3 raises ERangeError.
  static Cardinal MinutesParPas(Integer IndexBase);
  static Cardinal PasParHeure(Integer IndexBase);
  static Cardinal HeuresParJour(Integer IndexBase);
  static Cardinal PlacesParJour(Integer IndexBase);
  static Cardinal JoursParSemaine(Integer IndexBase);
  static Cardinal PlacesParSemaine(Integer IndexBase);
  static Cardinal ParametrePPC(Integer IndexBase);
  static Cardinal ParametrePDJ(Integer IndexBase);
  static void Definir(Integer IndexBase, Cardinal MPP, Cardinal PPH, Cardinal HPJ, Cardinal PPJ, Cardinal JPS,
                      Cardinal PPS, Cardinal PPC, Cardinal PDJ);
  static const TypeGrilleTmx& Grille(Integer IndexBase);
};

class TParametresTmx : public TParametresBase {
  GRD_CLASSE(TParametresTmx, TParametresBase)
 public:
  using TTablePeriode = std::array<bool, 52>;  // index 0 is week 1

  // Calls TParamGrilleGRD.Definir with the zero values of a new object
  // (with a base).
  explicit TParametresTmx(TNetBase* Base);

  void ValeursParDefaut() override;
  void Lire(IFormatter& Formatter) override;
  void Ecrire(IFormatter& Formatter) override;
  void AppliquerModification(Integer Genre, TDictionnaireParametres& Parametres) override;

  // Genres 0 to 6.
  void ModifierGeleParametresGrille(bool Valeur);
  void ModifierPremierJourDeLaSemaine(Cardinal Valeur);
  void ModifierGrille(const TypeGrilleTmx& Grille);
  void ModifierAvecHeuresPleinesApresMidi(bool Valeur);
  void ModifierTablePeriode(const TTablePeriode& Table);
  void ModifierParametresLectureAuto(const TypeParametresLectureAutoTmX& Parametres);
  void ModifierDureeSequenceEnMinutes(Cardinal Valeur);

  bool GeleParametresGrille() const { return FGele; }
  Cardinal PremierJourDeLaSemaine() const { return FPremierJour; }
  const TypeGrilleTmx& Grille() const { return FGrille; }
  // Week 1 to 52 is an A week.
  bool SemaineA(Integer Semaine) const { return FTablePeriode.at(static_cast<std::size_t>(Semaine - 1)); }
  const TTablePeriode& TablePeriode() const { return FTablePeriode; }
  bool AvecHeuresPleinesApresMidi() const { return FHeuresPleines; }
  const TypeParametresLectureAutoTmX& ParametresLectureAuto() const { return FLectureAuto; }
  Cardinal DureeSequenceEnMinutes() const { return FDureeSequence; }

  // The versioned groups, shared with the reader of the earlier block.
  void LireGrille(IFormatter& Formatter);
  void LireParametresLectureAuto(IFormatter& Formatter);
  // Direct assignment for the earlier block (no command, no image).
  void DefinirDureeSequenceAncienne(Cardinal Valeur) { FDureeSequence = Valeur; }

  // TParamGrilleGRD.Definir for the base's index (nothing without a base).
  void DefinirGrilleCache() const;

 private:
  bool FGele = false;
  Cardinal FPremierJour = 0;
  TypeGrilleTmx FGrille;
  TTablePeriode FTablePeriode = {};
  bool FHeuresPleines = false;
  TypeParametresLectureAutoTmX FLectureAuto;
  Cardinal FDureeSequence = 0;
};

}  // namespace grd
