#include "values/PortsApplication.h"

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

}  // namespace grd
