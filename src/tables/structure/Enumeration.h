// The generic list table of bases written before version 10 (ENUMERATION,
// file ".ENU"): professions, family links and student statuses in one
// table, each article tagged with its kind. Later bases have one table per
// list and no such table: only the reader exists, and the readers of older
// student and responsable records turn an old identifier into an article of
// the new tables with TEnumeration::Traduire, creating it on first use.
//
// Stored record: 44 bytes (Ident, the label as an ANSI short string of 35
// characters, the kind, 3 bytes of padding). Key 1 Ident only.
//
// Threads: the GUI thread only.
#pragma once

#include <string>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

enum TypeGenreEnumeration : Byte {
  EnumerationProfession = 0,
  EnumerationLienParente = 1,
  EnumerationStatutEleve = 3,
};

struct TypeEnumeration {
  Cardinal Ident = 0;
  TypeChaineCourte<35> Libelle;
  Byte Genre = 0;
};

inline constexpr Integer TailleEnumerationStockee = 44;

class TNetEnumerationAvant11_0_0;
using TBaseNetEnumeration = TNetTableEntite<TNetEnumerationAvant11_0_0, TypeEnumeration>;

class TNetEnumerationAvant11_0_0 : public TBaseNetEnumeration {
  GRD_CLASSE_EN_LIGNE(TNetEnumerationAvant11_0_0, TBaseNetEnumeration)
 public:
  using TBaseNetEnumeration::TBaseNetEnumeration;
  static const TDeclarationTable& Declaration();
  // Its own class below 10.0.0.0; none for later versions.
  static TClass ClasseLectureEnumeration(const TypeVersion& Version);
  TClass ClasseLecture(IPortBase* Base, const TypeVersion& Version) override;
  // The table of Base, the translation caches emptied; null for a version
  // that has no such table.
  static TNetEnumerationAvant11_0_0* Ouvrir(IPortBase* Base, const TypeVersion& Version, std::string NomFichier = {},
                                            TPoigneeXi* Cellule = nullptr);
};

// The creations in the new tables (the business services of professions,
// family links and student statuses): each answers the Numero of the
// article created (then current in its table), 0 when refused. Until the
// people tables set theirs, every creation is refused.
class ICreationsEnumerations {
 public:
  virtual ~ICreationsEnumerations() = default;
  // Libelle: at most 40 characters; the code is empty.
  virtual Cardinal CreerProfession(const std::string& Libelle) = 0;
  virtual Cardinal CreerLienParente(const std::string& Libelle) = 0;
  virtual Cardinal CreerStatutEleve(const std::string& Libelle) = 0;
};
ICreationsEnumerations& CreationsEnumerations();
void DefinirCreationsEnumerations(ICreationsEnumerations* Creations);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsEnumeration();

struct TEnumeration {
  // The Numero, in PROFESSION, LIENPARENTE or STATUTELEVE, of the article
  // that stands for an old enumeration identifier; 0 when the identifier is
  // unknown, its kind untranslated, or the creation failed (then nothing is
  // cached and the next call tries again).
  static Cardinal Traduire(Cardinal AncienIdent);
  // Empties the three caches.
  static void ViderCaches();
};

}  // namespace grd
