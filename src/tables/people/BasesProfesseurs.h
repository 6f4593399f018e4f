// The record of the teacher-side bases (BasesProfesseurs, file ".BAP"):
// for each teacher and each generation of the teacher's base, its last
// export to the teacher and its last import back, with their counts,
// executor and date. The mark-file exchange writes them and reads the
// latest ones before importing a teacher file.
//
// Stored record from 11.0.0 on: 185 bytes; before: 128 bytes with ANSI
// executor names. Keys: 1 Ident; 2 teacher, generation, export date
// (unique); 3 teacher, import date (latest first); 4 teacher.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

enum TypeVecteurBaseProfesseur : Byte { VBP_Aucun = 0, VBP_Email = 1, VBP_Disquette = 2 };

struct TypeBasesProfesseurs {
  Cardinal Ident = 0;
  Cardinal NumeroProfesseur = 0;
  Cardinal NoGeneration = 0;
  Byte Vecteur = VBP_Aucun;
  Cardinal NbDevoirsImport = 0;
  Cardinal NbNotesImport = 0;
  Cardinal NbAppreciationsImport = 0;
  Cardinal NbOrientationsEleveImport = 0;
  double DateImport = 0;
  TypeChaineCourte<30> NomExecuteurImport;
  Cardinal NbDevoirsExport = 0;
  Cardinal NbNotesExport = 0;
  Cardinal NbAppreciationsExport = 0;
  Cardinal NbOrientationsEleveExport = 0;
  double DateExport = 0;
  TypeChaineCourte<30> NomExecuteurExport;
};

inline constexpr Integer TailleBasesProfesseursStockee = 185;
inline constexpr Integer TailleBasesProfesseursAvant11_0_0 = 128;

class TNetBasesProfesseurs;
using TBaseNetBasesProfesseurs = TNetTableEntite<TNetBasesProfesseurs, TypeBasesProfesseurs>;

class TNetBasesProfesseurs : public TBaseNetBasesProfesseurs {
  GRD_CLASSE_EN_LIGNE(TNetBasesProfesseurs, TBaseNetBasesProfesseurs)
 public:
  using TBaseNetBasesProfesseurs::TBaseNetBasesProfesseurs;
  static const TDeclarationTable& Declaration();
};

GRD_LECTEUR_ANCIEN(TNetBasesProfesseursAvant11_0_0, TNetBasesProfesseurs);

class TBasesProfesseurs : public TClasseNonInstanciable {
 public:
  static bool LireDansBase(Integer Base, Cardinal Numero, TypeBasesProfesseurs& Article) {
    return TNetBasesProfesseurs::LireDansBase(Base, Numero, Article);
  }
  // Key 2 of that base: the record of that teacher, generation and export
  // date; 0 when none.
  static Cardinal ChercherEquivalent(Integer Base, const TypeBasesProfesseurs& Article);
};

void InitialiserBasesProfesseurs(TypeBasesProfesseurs& Article);
void BasesDuProfesseur(Cardinal Professeur, std::vector<Cardinal>& Numeros);
// The latest export (largest export date) and import of a teacher; 0 when
// none.
double DateDerniereExportProfesseur(Cardinal Professeur);
double DateDerniereImportProfesseur(Cardinal Professeur);
Cardinal GenerationDerniereExportProfesseur(Cardinal Professeur);
Cardinal NbDevoirsDerniereExportProfesseur(Cardinal Professeur);
bool ProfesseurABase(Cardinal Professeur);
// What an export's record takes from the connection and from the marks
// and orientation tables, given by those layers once they exist: until
// then no login, no connected teacher and no count.
struct TComptesBaseProfesseur {
  Cardinal NbDevoirs = 0, NbNotes = 0, NbAppreciations = 0, NbOrientationsEleve = 0;
};
struct TPortExportBasesProfesseurs {
  std::function<std::string()> LoginConnecte;
  std::function<Cardinal()> ProfesseurConnecte;
  // The teacher's assignments, marks and appreciations and his students'
  // orientation entries in the current base.
  std::function<TComptesBaseProfesseur(Cardinal Professeur)> Comptes;
};
void DefinirPortExportBasesProfesseurs(TPortExportBasesProfesseurs Port);
// Registers this file's hook in the program's list of hooks (start-up).
void EnregistrerCrochetsBasesProfesseurs();
// Records an export made for the teacher: the executor is the connected
// login, or, for the login "INV", the connected teacher's name, that
// teacher then being the one recorded; the counts are the teacher's in
// the current base. A new record through the article gateway.
void EnregistrerExportBaseProfesseur(Cardinal Professeur, Cardinal NoGeneration, TypeVecteurBaseProfesseur Vecteur,
                                     double DateExport);
// Records an import: the last record of that teacher and generation takes
// the import's counts, executor and date; a new one when none.
void EnregistrerImportBaseProfesseur(Cardinal Professeur, Cardinal NoGeneration, Cardinal NbDevoirs,
                                     Cardinal NbNotes, Cardinal NbAppreciations, Cardinal NbOrientationsEleve,
                                     const TypeChaineCourte<30>& NomExecuteur, double DateImport);

}  // namespace grd
