// What the tests of the program's base share: the modules started once, a
// temporary folder, the generated fixtures, and a base opened from a file
// with the version its header holds.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/NetFichier.h"
#include "engine/programme/ProgrammeBase.h"
#include "platform/SystemeFichiers.h"
#include "tables/people/Eleve.h"

namespace grd::essai_programme {

inline void InitialiserModules() {
  InitialiserModuleMoteur();
  InitialiserModuleTablesPersonnes();
  InitialiserModuleProgrammeBase();
}

inline std::string LireOctets(const std::string& Nom) {
  std::ifstream F(Nom, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>());
}

inline void EcrireOctets(const std::string& Nom, const std::string& Octets) {
  std::ofstream F(Nom, std::ios::binary | std::ios::trunc);
  F.write(Octets.data(), static_cast<std::streamsize>(Octets.size()));
}

inline std::string Fixture(const std::string& Nom) {
  return LireOctets(std::string(GRD_FIXTURES_PROGRAMME) + "/" + Nom);
}

// The version of the file's header, checked by the base as the file
// manager does before a load.
inline TypeVersion VersionDuFichier(TNetBase& Base, const std::string& Nom) {
  TClasseNetFormatterRef Classe = nullptr;
  TEnteteFichierNet Entete{};
  const Integer Code = TNetFormatter::LireEnteteFichier(Nom, Classe, Entete);
  const TypeVersion V = TypeVersion::LireOctets(Entete.data());
  std::string Erreur;
  if (Code != 1) Erreur = "Fichier invalide";
  else Base.VerifierVersionLisible(Code, Erreur, V);
  if (!Erreur.empty()) LeverAvecErreur<EExceptionNet>(Erreur);
  return V;
}

class DossierEssai : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModules();
    char Modele[] = "/tmp/grd_programme_XXXXXX";
    Dossier = mkdtemp(Modele);
  }
  void TearDown() override { std::filesystem::remove_all(Dossier); }

  // A program's base at Index (its files stay open, and locked, as long as
  // it lives).
  static Possede<TGrdCustomNetBase> NouvelleBase(Integer Index = 1, TFabriqueControleBase Controle = {}) {
    return Possede<TGrdCustomNetBase>(grd::Creer<TGrdCustomNetBase>(Index, TFabriqueSessionBase{}, std::move(Controle)));
  }
  void Ouvrir(TNetBase& Base, const std::string& Nom, TypeModeOuvertureFichier Mode = GOF_LectureEcriture) {
    try {
      Base.Charger(Nom, {Mode}, nullptr, nullptr, [&Base](const std::string& N) { return VersionDuFichier(Base, N); });
    } catch (EResultat& E) {
      IPtr<IResultat> R;
      E.Resultat(R);
      ADD_FAILURE() << "Lecture : " << E.what() << "\n" << TexteResultat(R.get());
      throw;
    }
  }
  static std::string TexteResultat(IResultat* R, int Niveau = 0) {
    if (!R) return {};
    std::string T = std::string(static_cast<std::size_t>(2 * Niveau), ' ') + R->GetMessage() + "\n";
    for (const IPtr<IResultat>& S : R->GetResultats()) T += TexteResultat(S.get(), Niveau + 1);
    return T;
  }

  std::string Dossier;
};

}  // namespace grd::essai_programme
