// The brevet data of each student of a brevet class that are not marks
// (INFOSBREVETELEVE, file ".IBE"): the "LVE-A2" evaluation relation that
// carries the student's A2 language result, the regional language at level
// A2 (0 not filled in, 1 validated, 2 not validated, 3 absent) and the
// opinion on the diploma. One record per student. The table is of version
// 9.0.1.
//
// Stored record from 11.0.0 on: 17 bytes, packed (Ident, student, relation,
// regional language as 32 bits, opinion byte); older bases: 20 bytes
// (Ident, student, two subject Idents not kept, the language and B2I
// evaluations, the opinion at 18, one byte of padding): the relation and
// the regional language read as 0. Keys: 1 Ident; 2 student unique.
//
// Threads: the GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "engine/VerificationArticles.h"

namespace grd {

enum TypeAvisBrevet : Byte { Avis_NonRempli = 0, Avis_Favorable = 1, Avis_Doit_Faire_Ses_Preuves = 2 };

struct TypeInfosBrevetEleve {
  Cardinal Ident = 0;
  Cardinal NumeroEleve = 0;
  Cardinal NumeroRelationElevePilier = 0;  // 0 none
  Cardinal EvaluationA2LangueRegionale = 0;
  TypeAvisBrevet AvisBrevet = Avis_NonRempli;
};

inline constexpr Integer TailleInfosBrevetEleveStockee = 17;
inline constexpr Integer TailleInfosBrevetEleveAvant11_0_0 = 20;

class TNetInfosBrevetEleve;
using TBaseNetInfosBrevetEleve = TNetTableEntite<TNetInfosBrevetEleve, TypeInfosBrevetEleve>;

class TNetInfosBrevetEleve : public TBaseNetInfosBrevetEleve {
  GRD_CLASSE_EN_LIGNE(TNetInfosBrevetEleve, TBaseNetInfosBrevetEleve)
 public:
  using TBaseNetInfosBrevetEleve::TBaseNetInfosBrevetEleve;
  static const TDeclarationTable& Declaration();
  // The lost student deletes the record; a lost relation is cleared.
  void Initialiser() override;
};

GRD_LECTEUR_ANCIEN(TNetInfosBrevetEleveAvant11_0_0, TNetInfosBrevetEleve);

// A lost evaluation relation: "NumeroRelationElevePilier incorrect", the
// relation cleared.
class TVerificateurRelationElevePilierDeInfosBrevetEleve : public TVerificationArticleCorrectionModification {
  GRD_CLASSE(TVerificateurRelationElevePilierDeInfosBrevetEleve, TVerificationArticleCorrectionModification)
 public:
  using TVerificationArticleCorrectionModification::TVerificationArticleCorrectionModification;
  IPtr<IResultat> Controler(TOptionsVerificationArticle* Options) override;
  void CorrigerArticle(void* Copie) override;
};

class TInfosBrevetEleve : public TClasseNonInstanciable {
 public:
  // False and a zeroed record when absent.
  static bool Lire(Cardinal Numero, TypeInfosBrevetEleve& Article);
  static void Initialiser(TypeInfosBrevetEleve& Article) { Article = TypeInfosBrevetEleve{}; }
  // The student's record, 0 when none; the cursor does not move.
  static Cardinal NumeroDEleve(Cardinal Eleve);
  // The records designating the relation, in creation order.
  static void ListerDeRelation(Cardinal Relation, std::vector<Cardinal>& Liste);
  // For each student in order, the non-zero relation of his records.
  static void ListerRelationsLVE(const std::vector<Cardinal>& Eleves, std::vector<Cardinal>& Liste);
  // The service of the relation the student's record designates, 0 when none.
  static Cardinal ServiceLVEBrevet(Cardinal Eleve);
  static Cardinal EvaluationLangueRegionale(Cardinal Eleve);
};

inline void InitialiserInfosBrevetEleve(TypeInfosBrevetEleve& Article) { Article = TypeInfosBrevetEleve{}; }
bool InfosBrevetEleveExiste(Cardinal Eleve);
Cardinal NumeroInfosBrevetEleve(Cardinal Eleve);
void ListerInfosBrevetEleve(Cardinal Eleve, std::vector<Cardinal>& Liste);
void DescriptionInfosBrevetEleveCourant(std::string& Texte);

void InscrireTableInfosBrevetEleve();

}  // namespace grd
