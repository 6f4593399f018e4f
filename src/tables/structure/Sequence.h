// Hour sequences and sequence grids.
//  - SEQUENCE (".SEQ"): a two-character code naming a run of places of the
//    day (a partner product's files give times of day by sequence code);
//    a sequence of Duree 0 is not mapped onto the grid. 18 bytes (16
//    before 11.0.0, ANSI code). Keys: 1 Ident; 2 Code, unique.
//  - SEQUENCEGRILLE (".SQG"): named sequence grids with two display flags.
//    14 bytes (12 before 11.0.0, ANSI name of 2 characters). Key 1 only.
// Neither table has a built-in article or a checker.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeSequence {
  Cardinal Ident = 0;
  TypeChaineCourte<2> Code;
  Cardinal PlaceDebut = 0;  // first place of the day covered (0-based)
  Cardinal Duree = 0;       // places covered; 0: not mapped
};

struct TypeSequenceGrille {
  Cardinal Ident = 0;
  TypeChaineCourte<3> Nom;
  Byte AffEcran = 0;
  Byte AffImpression = 0;
};

inline constexpr Integer TailleSequenceStockee = 18;
inline constexpr Integer TailleSequenceGrilleStockee = 14;

class TNetSequence;
using TBaseNetSequence = TNetTableEntite<TNetSequence, TypeSequence>;
class TNetSequence : public TBaseNetSequence {
  GRD_CLASSE_EN_LIGNE(TNetSequence, TBaseNetSequence)
 public:
  using TBaseNetSequence::TBaseNetSequence;
  static const TDeclarationTable& Declaration();
};
GRD_LECTEUR_ANCIEN(TNetSequenceAvant11_0_0, TNetSequence);

class TNetSequenceGrille;
using TBaseNetSequenceGrille = TNetTableEntite<TNetSequenceGrille, TypeSequenceGrille>;
class TNetSequenceGrille : public TBaseNetSequenceGrille {
  GRD_CLASSE_EN_LIGNE(TNetSequenceGrille, TBaseNetSequenceGrille)
 public:
  using TBaseNetSequenceGrille::TBaseNetSequenceGrille;
  static const TDeclarationTable& Declaration();
};
GRD_LECTEUR_ANCIEN(TNetSequenceGrilleAvant11_0_0, TNetSequenceGrille);

class TSequence : public TClasseNonInstanciable {
 public:
  static void Initialiser(TypeSequence& Article) { Article = TypeSequence{}; }
  static bool Lire(Cardinal Numero, TypeSequence& Article) { return TNetSequence::Lire(Numero, Article); }
  // The first article of key 2 at or after the code when its code is
  // equal; 0 otherwise.
  static Cardinal ChercherParCode(const TypeChaineCourte<2>& Code);
};

void InitialiserSequence(TypeSequence& Article);
void InitialiserSequenceGrille(TypeSequenceGrille& Article);
void SauverPointeurSequence();
void RestaurerPointeurSequence();

// "8h30" -> "08h30", "08:30" -> "08h30"; other texts unchanged.
std::string NormaliserHeureSequence(std::string& Texte);

// One line of the correspondence list shown after an import: the codes
// that could not be mapped onto the grid.
struct TLigneCorrespondanceSequence {
  std::string Code, HeureDebut, HeureFin, Texte;
  std::string LibelleDebut, LibelleFin;  // of the existing sequence with places; else empty
};

// What the sequences use of subsystems built later, with their defaults.
struct TPortsSequences {
  // The place of the day whose start hour label is Texte (the places-per-
  // day count for the end label of the last place); -1 when none. Default:
  // -1 (no grid known).
  std::function<Integer(const std::string& Texte)> PlaceDeLibelleHeure;
  // The start hour label of a place and the end hour label of a place.
  // Default: empty.
  std::function<std::string(Integer Place)> LibelleHeureDebut;
  std::function<std::string(Integer Place)> LibelleHeureFin;
  // A line for the import's correspondence list. Default: kept in
  // CorrespondancesSequences().
  std::function<void(const TLigneCorrespondanceSequence& Ligne)> AjouterCorrespondance;
  // Whether the import's absence table names this code as the start or end
  // sequence of a line. Default: unset, and then SupprimerSequencesInutilisees
  // deletes nothing (no import known).
  std::function<bool(const std::string& Code)> CodeUtiliseParAbsences;
  // Whether the correspondence list holds a line of that code. Default:
  // looked up in CorrespondancesSequences().
  std::function<bool(const std::string& Code)> CodeDansCorrespondances;
};
void DefinirPortsSequences(TPortsSequences Ports);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsSequence();
std::vector<TLigneCorrespondanceSequence>& CorrespondancesSequences();
// The list's life around an import: emptied when the import starts and
// when its screen is done (the cursor with it).
void CreerCorrespondancesSequence();
void LibererCorrespondancesSequence();
// The line of an imported sequence that cannot be mapped: its code, the
// hour texts received, its label (15 characters), and the hours of the
// existing sequence of that code when it has places. A code the list
// already holds, case ignored, is not added again (False).
bool AjouterCorrespondanceSequence(const std::string& HeureDebut, const std::string& HeureFin,
                                   const std::string& Code, const std::string& Libelle);
// The list's current line (-1: none), and its saving on a stack for the
// correspondence screen; restoring with nothing saved does nothing.
Integer& CorrespondanceSequenceCourante();
void SauverPointeurCorrespondanceSequence();
void RestaurerPointeurCorrespondanceSequence();

// One sequence of an imported file mapped onto the grid; the sequences
// that cannot be mapped are created empty (when new) and listed.
void DefinirSequence(const std::string& Code, std::string HeureDebut, std::string HeureFin,
                     const std::string& Texte);
// The first place / last place of the sequence of that code; -1 when there
// is none or it has no places.
Integer PlaceDebutSequence(const std::string& Code);
Integer DernierePlaceSequence(const std::string& Code);
// After an import: every sequence whose code no absence line names is
// deleted.
void SupprimerSequencesInutilisees();

}  // namespace grd
