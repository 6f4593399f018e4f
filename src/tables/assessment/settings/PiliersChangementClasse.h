// The students' pillar relations following their classes: the services on
// which a student must have a relation of a pillar, and the update after a
// student's class of the year changed.
#pragma once

#include <functional>
#include <vector>

#include "platform/Types.h"

namespace grd {

// What the update asks of tables built elsewhere. PiliersClasse: the
// pillars of a class, B2I included (none until the class-pillar relations
// exist); CreerRelationClassePilier: gives a class a pillar (nothing until
// then); ServicesLangues / ServicesEleveAnnee: the student's LV1, LV2, LV3
// services and his services over the school year (the teaching services'
// answers when left empty).
struct TPortsPiliersEleves {
  std::function<std::vector<Cardinal>(Cardinal Classe)> PiliersClasse;
  std::function<void(Cardinal Classe, Cardinal Pilier)> CreerRelationClassePilier;
  std::function<void(Cardinal Eleve, std::vector<Cardinal>& LV1, std::vector<Cardinal>& LV2,
                     std::vector<Cardinal>& LV3)>
      ServicesLangues;
  std::function<std::vector<Cardinal>(Cardinal Eleve)> ServicesEleveAnnee;
};
void DefinirPortsPiliersEleves(TPortsPiliersEleves Ports);
void EnregistrerCrochetsPiliersEleves();

// For "LVE-A2" the student's LV1 services then LV2 (then LV3 when AvecLV3);
// for any other pillar the single value 0.
void ServicesPourPilier(Cardinal Pilier, Cardinal Eleve, bool AvecLV3, std::vector<Cardinal>& Tableau);

// Without a new class every relation of the student is deleted; without a
// former class the missing relations of the new class's pillars are
// created; with both, those of the pillars the former class lacked (and of
// "LVE-A2" when it had it), the new class gains the former class's pillars
// it lacks, and the "LVE-A2" relations of services the student no longer
// follows are deleted.
void MettreAJourPiliersEleveChangementClasse(Cardinal Eleve, Cardinal NouvelleClasse, Cardinal AncienneClasse);

// When a class leaves level "3EME", its students of the first days of the
// school year lose their brevet record; when it becomes "3EME", each gets
// one linked to his LV1 relation (a student who has one keeps it).
void MettreAJourInfosBrevetChangementNiveau(Cardinal Classe, Cardinal AncienNiveau, Cardinal NouveauNiveau);

}  // namespace grd
