// The texts of a course shown by the timetable, attendance and homework
// screens: its subject, its class or group, its hours and its room.
// Routines that take a course number answer the empty text when the
// course does not exist.
//
// The subject's label comes from the subject table, not built yet: it is
// asked through TPortsChaineCours (default: the empty label).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>

#include "tables/structure/Cours.h"

namespace grd {

struct TPortsChaineCours {
  // The label of a subject (default: empty).
  std::function<std::string(Cardinal Matiere)> LibelleMatiere;
};
void DefinirPortsChaineCours(TPortsChaineCours Ports);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsChaineCours();

class TChaineCours : public TCours {
 public:
  // The subject's label; empty when absent.
  static std::string Matiere(const TypeCours& Article);
  // The class's name, else the group's name; empty when neither exists.
  static std::string ClasseOuGroupe(const TypeCours& Article);
};

std::string LibelleMatiereDuCours(Cardinal Cours);
// "cours de <subject> de <start> à <end>": the start label of the first
// place within its day, the label of the place after the last one (the end
// of the day when that place begins a day).
std::string LibelleCours(Cardinal Cours);
// "<start><Separateur><end>", the hours as in LibelleCours.
std::string HorairesCours(Cardinal Cours, const std::string& Separateur);
std::string HorairesCoursCourant(const std::string& Separateur);
// The room text.
std::string SalleDuCours(Cardinal Cours);

}  // namespace grd
