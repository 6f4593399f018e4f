#include "values/PortsApplication.h"

#include "platform/RegistreCrochets.h"

#include <atomic>
#include <mutex>

namespace grd {

namespace {

std::atomic<Integer> FIndexBaseCourante{0};

std::mutex& VerrouVersion() {
  static auto* Verrou = new std::mutex;
  return *Verrou;
}
TLecteurVersionApplication& LecteurVersion() {
  static auto* Lecteur = new TLecteurVersionApplication;
  return *Lecteur;
}

}  // namespace

Integer IndexBaseCourante() { return FIndexBaseCourante.load(); }

Integer DefinirIndexBaseCourante(Integer IndexBase) {
  FIndexBaseCourante.store(IndexBase);
  return IndexBase;
}

void DefinirLecteurVersionApplication(TLecteurVersionApplication Lecteur) {
  std::lock_guard Garde(VerrouVersion());
  LecteurVersion() = std::move(Lecteur);
}

void VersionApplication(TypeVersion& Version) {
  TLecteurVersionApplication Lecteur;
  {
    std::lock_guard Garde(VerrouVersion());
    Lecteur = LecteurVersion();
  }
  InitialiserVersion(Version);
  if (Lecteur)
    Lecteur(Version);
  else
    Version.Nom = "Gradalis";
}

// The hooks of this file in the program's list of hooks (platform/RegistreCrochets.h).
void EnregistrerCrochetsPortsApplication() {
  EnregistrerCrochet("VersionApplication", "app", [] { std::lock_guard Garde(VerrouVersion()); return static_cast<bool>(LecteurVersion()); });
}

}  // namespace grd
