// What the entity units register for the program's base, so that the base
// (in the engine, below the entity tables) can make their tables and run
// their steps without knowing them:
// - the open routine of each table class, by class name ("TNetEleve"): the
//   program's base creates its tables in a fixed order through it; a class
//   no unit registered is created as a raw item that keeps its stored bytes;
// - the steps an entity unit runs after a base was read, converted or
//   reset, by step name (the table class name for the post-load steps of
//   the table driver, the routine's name for the others);
// - the values the engine reads from an entity table, by name.
// Each unit registers in its module initialisation; a later registration of
// the same name replaces the earlier one (and an empty function removes it).
//
// Threads: registrations happen at start-up; lookups on the GUI thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/NetDonnee.h"
#include "values/Version.h"

namespace grd {

// Makes the table of that class in Base for the stored Version (the
// entity's open routine); the base owns what it answers.
using TOuvertureTable = std::function<TCustomNetDonnee*(IPortBase* Base, const TypeVersion& Version)>;
void EnregistrerOuvertureTable(std::string_view NomClasse, TOuvertureTable Ouverture);
// The registered open routine; null when the class has none.
const TOuvertureTable* OuvertureTable(std::string_view NomClasse);

// The entity's open routine T::Ouvrir, under T's class name.
template <class T>
void EnregistrerClasseTable() {
  EnregistrerOuvertureTable(T::ClasseStatique()->Nom(), [](IPortBase* Base, const TypeVersion& Version) {
    return static_cast<TCustomNetDonnee*>(T::Ouvrir(Base, Version));
  });
}

// A step of an entity unit: the version read and the base.
using TEtapeBase = std::function<void(const TypeVersion& VersionLue, IPortBase* Base)>;
void EnregistrerEtapeBase(std::string_view Nom, TEtapeBase Etape);
// The registered step; null when none.
const TEtapeBase* EtapeBase(std::string_view Nom);
// Runs the step when registered; answers whether it was.
bool ExecuterEtapeBase(std::string_view Nom, const TypeVersion& VersionLue, IPortBase* Base);

// A value an entity unit reads from its table for the engine (the identity
// card's former students, the base's construction date), registered by
// name as the steps are; null takes it back.
using TValeurBase = std::function<double(IPortBase* Base)>;
void EnregistrerValeurBase(std::string_view Nom, TValeurBase Valeur);
// The registered value for that base; Defaut when no unit registered it.
double ValeurBase(std::string_view Nom, IPortBase* Base, double Defaut = 0);
// The two values of the identity card: the date of the base-information
// table's oldest article, and the number of former students.
inline constexpr std::string_view ValeurDateInformationBase = "ValeurInformationBase";
inline constexpr std::string_view ValeurNombreAnciensEleves = "NombreAnciensEleves";

}  // namespace grd
