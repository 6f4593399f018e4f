// The stored parameter block of the program's base: the sections one after
// the other, each beginning with its code, with no count, length or end
// marker (the codes and canaries catch a shift). Bases of version 11 and
// later use this current layout; bases of versions 8 to 10 stored an earlier
// layout of raw records, which is read into the sections through their
// setters and written back in the current layout.
//
// Also kept here: the three print preferences of the marks printing screens,
// saved in the user's information stream.
//
// Threads: the GUI thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/parametres/ParametresBase.h"

namespace grd {

// What the earlier block (versions 8 to 10) holds for the base itself rather
// than for a section; the program's base answers it. A base that does not
// keeps nothing of those items.
class IBaseBlocParametresAncien {
 public:
  virtual ~IBaseBlocParametresAncien() = default;
  // Bytes of the base's period-choice record (its offset Debut, Taille
  // bytes): the second byte from the header, bytes 4 to 23, bytes 24 to 39.
  virtual void DefinirOctetsChoixPeriodeParGenre(Integer Debut, const Byte* Octets, Integer Taille) = 0;
  // The earlier table information, read twice by the table driver.
  virtual void LireInfosTablesAnciennes(IFormatter& Formatter) = 0;
  // The in-memory counter of the consultation modes (header offset 36).
  virtual void DefinirCompteurMonoposte(Word Valeur) { (void)Valeur; }
};

// The stored layouts of the per-table counter record that bases up to
// version 10 keep twice in their parameters, by the version read and the
// base index. "8.0.1" and "9.0.1" are the builds 8.0.0.1 and 9.0.0.1 (four
// numbers): a 9.0.0.5 base read at index 0 takes the 604-byte layout, at
// another index the 600-byte one. The one reading of the bounds, for the
// block reader and the program's table driver.
enum class TypeDispositionCompteursArticles {
  Avant8_0_1,   // 584 bytes
  Avant9_0_0,   // 592 bytes
  Avant9_0_1,   // 600 bytes (also below 10.0.0 at an index other than 0)
  Avant10_0_0,  // 604 bytes
  Courante,     // 616 bytes
};
TypeDispositionCompteursArticles DispositionCompteursArticles(const TypeVersion& VersionLue, Integer IndexBase);
// The stored size of the record (584, 592, 600, 604 or 616 bytes).
Integer TailleCompteursArticles(const TypeVersion& VersionLue, Integer IndexBase);

// Writes the block: the reserved dates of "CFG" cleared, then CFG, TMX, TPS,
// LIBH, ABS, BRE, EXP, NOT, IMP, PROP, IDN, IET, MON (and CARNELIS for a
// teacher-side base).
void EcrireParametresBase(IFormatter& Formatter, TNetBase& Base);

// Reads the block with the base's version: above 11.0.1 (three numbers; 11.0
// in two numbers for a teacher-side base) the read is abandoned with
// EExceptionAbandonLecture code 3; below 11.0.1.0 the base enters
// ebEnConversion; major above 10: the current layout, otherwise the earlier
// one, refused with code 4 up to 7.0 (two numbers). FinBloc is the stream
// position where the block ends (-1: the end of the stream): the earlier
// layout's optional tail is looked for before it. An earlier block cut
// short before its logo raises EExceptionLectureFichier (TexteFichierAltere);
// one ending at its logo keeps what was read.
void LireParametresBase(IFormatter& Formatter, TNetBase& Base, Int64 FinBloc = -1);

// The end of the block whose body starts at the formatter's position, from
// its 32-bit length just before it (the base file's PARAM block).
Int64 FinBlocParametres(IFormatter& Formatter);

// The refusals' texts: a block written by a later program (the keys
// GrdFichierBaseVersionPlusRecente, GrdFichierInstallerMAJ and
// GrdFichierSiVousVoulez joined), a block older than version 8 (the key
// GrdOldFichierFichierCarnelisInferieureAGradalis8), each with a text of
// its own when the language module has none; a block cut short.
std::string TexteParametresUlterieurs();
std::string TexteParametresAnterieursA8();
inline constexpr std::string_view TexteFichierAltere = "Chargement impossible : le fichier est altéré !";

// The version verdict of a block: 0 readable in the current layout, 1
// readable in the earlier layout, 3 refused (a later program wrote it).
Integer VerdictVersionParametres(const TypeVersion& Version, bool BaseCarnelis);

// Below 9.0.0 (three numbers): reads and drops 6 bytes.
void SauterReserveVersion9(IFormatter& Formatter, const TypeVersion& Version);

// ---- Print preferences of the marks printing screens

struct TypeOptionsImpressionUtilisateur {
  bool ImpressionOption1 = true;
  bool ImpressionOption2 = true;
  Integer ImpressionSelection = 0;
};
// The process-wide values (defaults at start).
TypeOptionsImpressionUtilisateur& OptionsImpressionUtilisateur();
void OptionsImpressionUtilisateurParDefaut();

// From the user's information stream of version VersionFlux: from 9.0.0.0
// nothing is read (True); earlier, 17 bytes converted into the "IMP" section
// of Base (the answer is the read's success; the caller then resets those
// options when False).
bool LireOptionsImpressionServicesReleve(TStream& Flux, const TypeVersion& VersionFlux, TNetBase& Base);
// 1 byte, 1 byte, 4 bytes; reading stops at the first failure and answers
// False (the caller restores the defaults).
bool LireOptionsImpression(TStream& Flux);
void EcrireOptionsImpression(TStream& Flux);

}  // namespace grd
