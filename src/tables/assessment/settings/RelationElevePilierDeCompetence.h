// The students' evaluations of the competence pillars
// (RELATIONELEVEPILIERDECOMPETENCE, file ".REI"): one article per student,
// pillar and, for the foreign-language pillar "LVE-A2", language service
// (0 for every other pillar), with the evaluation and an optional
// observation (a TEXTE article). The table is of version 10.
//
// Stored record from 11.0.0 on: 21 bytes, packed (Ident, student, pillar,
// service, evaluation byte, observation); older bases: 24 bytes (the
// observation at offset 20). Keys: 1 Ident; 2 (student, pillar, service)
// unique; 3 (pillar, student); 4 service.
//
// Threads: the GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "tables/assessment/settings/PilierDeCompetence.h"

namespace grd {

struct TypeRelationElevePilierDeCompetence {
  Cardinal Ident = 0;
  Cardinal NumeroEleve = 0;
  Cardinal NumeroPilierDeCompetence = 0;
  Cardinal NumeroService = 0;  // the language service of "LVE-A2", else 0
  TypeEvaluationCompetence Evaluation = TEC_NonRempli;
  Cardinal NumeroTexteObservation = 0;  // TEXTE Numero, 0 none
};

inline constexpr Integer TailleRelationElevePilierDeCompetenceStockee = 21;
inline constexpr Integer TailleRelationElevePilierDeCompetenceAvant11_0_0 = 24;

class TNetRelationElevePilierDeCompetence;
using TBaseNetRelationElevePilierDeCompetence =
    TNetTableEntite<TNetRelationElevePilierDeCompetence, TypeRelationElevePilierDeCompetence>;

class TNetRelationElevePilierDeCompetence : public TBaseNetRelationElevePilierDeCompetence {
  GRD_CLASSE_EN_LIGNE(TNetRelationElevePilierDeCompetence, TBaseNetRelationElevePilierDeCompetence)
 public:
  using TBaseNetRelationElevePilierDeCompetence::TBaseNetRelationElevePilierDeCompetence;
  static const TDeclarationTable& Declaration();
  // The lost student, pillar and observation, each reported with the
  // article's description; the correction changes nothing.
  void Initialiser() override;
  // The first relation of the student and pillar whatever the service
  // (lowest service Numero), 0 when none.
  static Cardinal PremiereRelationElevePilier(Cardinal Eleve, Cardinal Pilier);
};

GRD_LECTEUR_ANCIEN(TNetRelationElevePilierDeCompetenceAvant11_0_0, TNetRelationElevePilierDeCompetence);

class TRelationElevePilierDeCompetence : public TClasseNonInstanciable {
 public:
  static bool Existe(Cardinal Numero) { return TNetRelationElevePilierDeCompetence::Existe(Numero); }
  // False and a zeroed record when absent.
  static bool Lire(Cardinal Numero, TypeRelationElevePilierDeCompetence& Article);
  static void Initialiser(TypeRelationElevePilierDeCompetence& Article) {
    Article = TypeRelationElevePilierDeCompetence{};
  }
  // The relation with exactly these three values, 0 when none.
  static Cardinal NumeroDeRelation(Cardinal Eleve, Cardinal Pilier, Cardinal Service);
  static bool RelationExiste(Cardinal Eleve, Cardinal Pilier, Cardinal Service) {
    return NumeroDeRelation(Eleve, Pilier, Service) != 0;
  }
  static Cardinal RelationB2ICollege(Cardinal Eleve) {
    return NumeroDeRelation(Eleve, TParametragePilierDeCompetence::PilierB2ICollege(), 0);
  }
  static bool LireRelationB2ICollege(Cardinal Eleve, TypeRelationElevePilierDeCompetence& Article) {
    return Lire(RelationB2ICollege(Eleve), Article);
  }
  static bool ServiceARelation(Cardinal Service);
  // The first of the student's "LVE-A2" relations whose service's subject
  // is the first / second foreign language, 0 when none.
  static Cardinal RelationLV1(Cardinal Eleve);
  static Cardinal RelationLV2(Cardinal Eleve);
  // The student's relations in key order; B2I pillars only when AvecB2I.
  static void ListerRelationsEleve(Cardinal Eleve, bool AvecB2I, std::vector<Cardinal>& Liste);
  static void ListerRelationsPilier(Cardinal Pilier, std::vector<Cardinal>& Liste);
  static void ListerRelationsService(Cardinal Service, std::vector<Cardinal>& Liste);
  // One per service; empty for student 0.
  static void ListerRelationsElevePilier(Cardinal Eleve, Cardinal Pilier, std::vector<Cardinal>& Liste);
  static void ListerRelationsElevesPilier(const std::vector<Cardinal>& Eleves, Cardinal Pilier,
                                          std::vector<Cardinal>& Liste);
  // The distinct students having a relation of the pillar, by pillar then
  // student.
  static void ListerElevesPilier(Cardinal Pilier, std::vector<Cardinal>& Liste);
  // The pillar of each of the student's relations, in their order.
  static void ListerPiliersEleve(Cardinal Eleve, bool AvecB2I, std::vector<Cardinal>& Liste);
  // Pillars of the non-B2I relations evaluated (neither 0 nor 4) / acquired.
  static void ListerPiliersEvalues(Cardinal Eleve, std::vector<Cardinal>& Liste);
  static void ListerPiliersAcquis(Cardinal Eleve, std::vector<Cardinal>& Liste);
  // The relation's evaluation as the parametrisation's text (codes when
  // AfficherCodes and SelonParametre, with the "not filled" text forced),
  // else its label.
  static std::string TexteEvaluation(Cardinal Numero, bool SelonParametre, bool AvecNonRempli, bool AfficherCodes);
};

void ListerToutesRelationsEleve(Cardinal Eleve, std::vector<Cardinal>& Liste);
void DescriptionRelationElevePilierDeCompetenceCourante(std::string& Texte);

void InscrireTableRelationElevePilierDeCompetence();

}  // namespace grd
