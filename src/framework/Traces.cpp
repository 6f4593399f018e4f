#include "framework/Traces.h"

#include <atomic>

namespace grd {

namespace {
std::atomic<TTraceurModule> TraceurModule{nullptr};
}  // namespace

void DebutTrace(std::string_view /*Nom*/, Integer /*Niveau*/) {}

void FinTrace(std::string_view /*Nom*/, Integer /*Niveau*/) {}

void DefinirTraceurModule(TTraceurModule Traceur) { TraceurModule.store(Traceur); }

void TracerModule(std::string_view Texte) {
  if (TTraceurModule Traceur = TraceurModule.load()) Traceur(Texte);
}

void InitialiserModuleTraces() { TracerModule("Initialisation du module Traces."); }

void FinaliserModuleTraces() { TracerModule("Finalisation du module Traces."); }

}  // namespace grd
