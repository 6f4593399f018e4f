#include "values/PortsMoteur.h"

#include "platform/RegistreCrochets.h"
#include "platform/Processus.h"

#include <unistd.h>

#include <mutex>
#include <optional>

#include "framework/Traces.h"

namespace grd {

GRD_DEFINIR_CLASSE(TResultatBase)
GRD_DEFINIR_CLASSE(EExceptionNet)
GRD_DEFINIR_CLASSE(EExceptionLectureFichier)

namespace {

TFournisseurBaseCourante& Fournisseur() {
  static auto* F = new TFournisseurBaseCourante;
  return *F;
}

std::mutex& VerrouRepertoire() {
  static auto* Verrou = new std::mutex;
  return *Verrou;
}
std::optional<std::string>& RepertoireCalcule() {
  static auto* R = new std::optional<std::string>;
  return *R;
}
std::string& RepertoireImpose() {
  static auto* R = new std::string;
  return *R;
}

// The folder of /proc/self/exe; the working folder when the link cannot be
// read (never an empty answer: callers append file names to it).
std::string CalculerRepertoireExecutable() {
  const std::string Chemin = CheminExecutable();
  const auto Barre = Chemin.rfind('/');
  return Barre != std::string::npos ? Chemin.substr(0, Barre + 1) : "./";
}

}  // namespace

IBaseMoteur* BaseCourante() {
  const TFournisseurBaseCourante& F = Fournisseur();
  return F ? F() : nullptr;
}

void DefinirFournisseurBaseCourante(TFournisseurBaseCourante F) { Fournisseur() = std::move(F); }

std::string RepertoireExecutable() {
  std::lock_guard Garde(VerrouRepertoire());
  if (!RepertoireImpose().empty()) return RepertoireImpose();
  if (!RepertoireCalcule()) RepertoireCalcule() = CalculerRepertoireExecutable();
  return *RepertoireCalcule();
}

void DefinirRepertoireExecutable(std::string Repertoire) {
  std::lock_guard Garde(VerrouRepertoire());
  RepertoireImpose() = std::move(Repertoire);
}

void InitialiserModulePortsMoteur() {
  TracerModule("Initialisation du module PortsMoteur.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseSerializable*>(TResultatBase::ClasseStatique())->MetaInfo(M);
  static_cast<const TClasseException*>(EExceptionNet::ClasseStatique())->MetaInfo(M);
  static_cast<const TClasseException*>(EExceptionLectureFichier::ClasseStatique())->MetaInfo(M);
}

// The hooks of this file in the program's list of hooks (platform/RegistreCrochets.h).
void EnregistrerCrochetsPortsMoteur() {
  EnregistrerCrochet("FournisseurBaseCourante", "client", [] { return static_cast<bool>(Fournisseur()); });
}

}  // namespace grd
