// Fuzz target of the program's base reader: the input is a whole base file
// of the program (header, PARAM block with the parameter sections, DATA
// blocks of the 191 items, CMD journal), opened as the program opens a
// base: the version of its header chooses the reader of each table (older
// layouts included), the structure, student, staff, teacher and responsable
// tables read their records, the tables not built yet keep their bytes, the
// post-load steps run.
//
// Any input must end in an opened base or in one of the program's
// exceptions; a crash, a leak, a sanitizer report, another kind of
// exception or an allocation the input cannot justify is a fault. An
// opened base is also saved under another name: a failure must be one of
// the program's exceptions too.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "framework/RamasseMiettes.h"
#include "tables/people/Eleve.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/structure/ModuleStructure.h"

namespace {

std::string& Dossier() {
  static std::string D;
  return D;
}

bool Detail() {
  static const bool Oui = std::getenv("GRD_FUZZ_DETAIL") != nullptr;
  return Oui;
}

void Ouvrir(grd::TGrdCustomNetBase& Base, const std::string& Nom) {
  Base.Charger(Nom, {grd::GOF_LectureEcriture}, nullptr, nullptr, [&Base](const std::string& N) {
    grd::TClasseNetFormatterRef Classe = nullptr;
    grd::TEnteteFichierNet Entete{};
    const grd::Integer Code = grd::TNetFormatter::LireEnteteFichier(N, Classe, Entete);
    const grd::TypeVersion V = grd::TypeVersion::LireOctets(Entete.data());
    std::string Erreur;
    Base.VerifierVersionLisible(Code, Erreur, V);
    if (!Erreur.empty()) grd::LeverAvecErreur<grd::EExceptionNet>(Erreur);
    return V;
  });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grd::InitialiserModuleMoteur();
  grd::InitialiserModuleTablesPersonnes();
  grd::InitialiserModulePersonnel();
  grd::InitialiserModuleProgrammeBase();
  grd::InitialiserModuleStructure();
  char Modele[] = "/tmp/grd_fuzz_base_XXXXXX";
  if (!mkdtemp(Modele)) std::abort();
  Dossier() = Modele;
  std::atexit([] {
    std::error_code E;
    std::filesystem::remove_all(Dossier(), E);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Donnees, std::size_t Taille) {
  // Each input in a folder of its own: nothing a former input left (a
  // companion file, a copy) is read with it.
  const std::string Ici = Dossier() + "/base";
  std::error_code E;
  std::filesystem::remove_all(Ici, E);
  std::filesystem::create_directory(Ici, E);
  const std::string Nom = Ici + "/College.grd";
  {
    std::ofstream F(Nom, std::ios::binary | std::ios::trunc);
    F.write(reinterpret_cast<const char*>(Donnees), static_cast<std::streamsize>(Taille));
  }
  {
    grd::Possede<grd::TGrdCustomNetBase> Base(
        grd::Creer<grd::TGrdCustomNetBase>(0, grd::TFabriqueSessionBase{}, grd::TFabriqueControleBase{}));
    bool Ouverte = false;
    try {
      Ouvrir(*Base, Nom);
      Ouverte = true;
    } catch (const grd::Exception& X) {
      if (Detail()) std::fprintf(stderr, "Ouverture refusée : %s\n", X.what());
    }
    if (Ouverte) {
      try {
        Base->EnregistrerUneCopie(Ici + "/Copie.grd", false);
      } catch (const grd::Exception& X) {
        if (Detail()) std::fprintf(stderr, "Copie refusée : %s\n", X.what());
      }
    }
  }
  grd::TSingletonRamasseMiettes::Collecter();
  return 0;
}
