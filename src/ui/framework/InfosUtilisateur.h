// The user-information stream (stream 1 of a session): each user's display
// settings, kept by the server per user, received after the base at login
// and sent back when the client saves the user's information. A 128-byte
// header of 32 little-endian words, then 23 sections (the column definitions
// of ui/framework/InfosColonne.h first).
//
// The settings are process-wide (InfosUtilisateur()). Values owned by tables
// or features not built here go through hooks: the per-record blocks of
// sections 8 and 21 (IBlocInfosUtilisateur; a table not set is written as an
// empty block of its record size and its stored records are skipped), the
// print definition's own section, and the object closing section 20.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

namespace grd {

class TStream;
namespace ihm {
class Minuterie;
}

inline constexpr Cardinal TailleEnteteInfosUtilisateur = 128;
inline constexpr Cardinal TailleParametresBulletins = 10912;
inline constexpr Integer NombreFenetresFlottantes = 14;
inline constexpr Integer NombreListesEntetesStatistiques = 14;

struct TPositionFenetreFlottante {
  Byte Drapeau = 0;
  Integer Gauche = 0;
  Integer Haut = 0;
};

struct TInfosUtilisateur {
  // Header words.
  Cardinal MasquerOngletEcarts = 0;                // 5
  Cardinal DevoirsChronologiques = 0;              // 8
  Cardinal MasquerDonneesAutresProfesseurs = 0;    // 9
  Cardinal SequencesHoraires = 0;                  // 12
  Cardinal ChoixEnteteEleve = 0;                   // 13
  Integer DebutPlageDates = 0;                     // 14, a day number
  Integer FinPlageDates = 0;                       // 15
  Cardinal GrapheMoyenneClasse = 0;                // 17 (and its copy, word 28)
  Cardinal GrapheRepartitionNotes = 0;             // 18
  Cardinal GrapheMoyenneNiveauEquivalence = 0;     // 19
  Cardinal GrapheCouleursMatiere = 0;              // 20
  Cardinal GrilleAbsencesAvecSalle = 0;            // 21
  Cardinal GrapheMoyenneClasseCopie = 0;           // 28
  Cardinal MessagesConfirmation = 1;               // 30
  // Section 3: sort columns of the subjects, groups and classes lists, the
  // two of the students list, the student-selection frame's one.
  std::array<std::string, 6> ColonnesTri;
  Cardinal CouleurLignesAlternees = 0xBBFFFF;      // 4
  std::vector<Byte> ParametresBulletins = std::vector<Byte>(TailleParametresBulletins);  // 5
  Byte ImpressionDrapeau1 = 0;                     // 7
  Byte ImpressionDrapeau2 = 0;
  Cardinal ImpressionReference = 0;
  std::array<Byte, 4> OptionsAffichageNotes{1, 0, 0, 0};  // 9
  Byte TransfertDrapeau = 1;                       // 10
  std::string TransfertDossierCopies;
  std::string TransfertDossier2;
  std::string DossierPhotos;                       // 11
  Byte OptionsBilanAnnuel = 0;                     // 12
  std::array<TPositionFenetreFlottante, NombreFenetresFlottantes> Fenetres{};  // 13
  Byte GroupesColonnesPunitions = 15;              // 14
  Byte GroupesColonnesSanctions = 3;               // 15
  Byte OctetNonUtilise = 0;                        // 16
  Byte VerifierOrthographe = 0;                    // 17
  std::array<Byte, 13> AutorisationsProfesseurs{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // 18
  std::array<std::vector<Byte>, NombreListesEntetesStatistiques> EntetesStatistiques;     // 19
  std::array<Byte, 4> RecapCahierDeTextes{1, 1, 1, 0};  // 20
  std::array<Byte, 8> OptionsResultatsGroupe{};    // 22
  std::array<Byte, 3> AffichageLivretScolaire{1, 1, 1};  // 23

  TInfosUtilisateur();
};

TInfosUtilisateur& InfosUtilisateur();

// One block of per-record values (sections 8 and 21): the table's articles
// as records of TailleEnregistrement() bytes, each starting with the
// article's 32-bit identifier.
class IBlocInfosUtilisateur {
 public:
  virtual ~IBlocInfosUtilisateur() = default;
  // The records to write.
  virtual std::vector<std::string> Enregistrements() = 0;
  // The stored records read (each of the table's size): the articles found
  // take their values, the others their default.
  virtual void Lire(const std::vector<std::string>& Enregistrements) = 0;
  // Every article its default.
  virtual void Defauts() = 0;
};

// The 17 blocks of section 8, then the block of section 21.
inline constexpr Integer NombreBlocsInfosUtilisateur = 18;
// Record size of each block.
Cardinal TailleEnregistrementBloc(Integer Bloc);
// The table's name of each block ("PROFESSEUR", "Classe" ...).
std::string_view TableBloc(Integer Bloc);
// Null gives back the empty table. Not owned.
void DefinirBlocInfosUtilisateur(Integer Bloc, IBlocInfosUtilisateur* Table);

// Hooks of the values owned elsewhere; each null restores its default.
struct TCrochetsInfosUtilisateur {
  // The print definition's own section (default: nothing written or read).
  std::function<void(TStream&)> EcrireImpression;
  std::function<void(TStream&)> LireImpression;
  // The object closing section 20, the week days of the homework-book recap
  // (default: nothing written or read).
  std::function<void(TStream&)> EcrireJoursRecap;
  std::function<void(TStream&)> LireJoursRecap;
  // The current base's "no entry assistant" flag (header word 29).
  std::function<bool()> AssistantSaisieInutilise;
  std::function<void(bool)> DefinirAssistantSaisieInutilise;
  // The current base's default week, as two day numbers.
  std::function<void(Integer& Debut, Integer& Fin)> PlageDatesParDefaut;
  // The number that sizes statistics heading list 13 (its table's count;
  // 0 when the base lacks that table).
  std::function<Integer()> NombreEntetesStatistiques13;
  // Geometry for the floating windows' defaults: the main window's monitor
  // (width, top) and the display zone (left, top, width).
  std::function<void(Integer& LargeurMoniteur, Integer& HautMoniteur, Integer& GaucheZone, Integer& HautZone,
                     Integer& LargeurZone)>
      Geometrie;
  // Where the writer's failures go (default: the standard error).
  std::function<void(std::string_view)> Tracer;
};
TCrochetsInfosUtilisateur& CrochetsInfosUtilisateur();

// Writes the header and the sections. On a failure nothing is written to
// Flux, the failure goes to the trace and the answer is false: the caller
// must then send nothing, so that the server keeps the previous stream.
bool EcrireInfosUtilisateur(TStream& Flux);
// Reads a stream: a short header or a version below 11.0.0.0 gives the
// defaults and nothing more is read. A cut stream raises the stream's read
// error once the values before the cut are set.
void LireInfosUtilisateur(TStream& Flux);
void InfosUtilisateurParDefaut();

// The automatic save: the settings of section 2 and one timer that this
// client never lets run after a stream was read (the stored choice passes
// through unchanged).
class TGestionSauvegardeAuto {
 public:
  TGestionSauvegardeAuto();
  ~TGestionSauvegardeAuto();

  Byte Active = 0;
  Word IndiceDelai = 0;
  Byte ActiveLue = 0;  // the enabled byte of the last stream read

  // The timer, created on first use (enabled, 1,800,000 ms).
  ihm::Minuterie& Minuterie();
  // Enabled 1, delay index 2 (15 minutes), applied to the timer.
  void Initialiser();
  // The enabled byte and the delay index applied to the timer.
  void Appliquer();
  static unsigned Intervalle(Word IndiceDelai) { return IndiceDelai * 300000u + 300000u; }

 private:
  std::unique_ptr<ihm::Minuterie> FMinuterie;
};
TGestionSauvegardeAuto& GestionSauvegardeAuto();

}  // namespace grd
