// The check every test program makes after its libraries' start-up: each
// serialisable class declared in the folders it links is known by its name.
// A peer or a file may name any of them, and a class registered only at its
// first use would fail to read before that.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DossierSource.h"
#include "LectureMotifs.h"
#include "framework/MetaInfo.h"

namespace grd::aide_modules {

inline std::string SourceDir() { return aide_tests::DossierSource(); }

// Only the libraries a test program links (Dossiers, their folders under
// src/: "engine" is not "engine/parametres").
inline TCarteClasses LireClasses(const std::set<std::string>& Dossiers) {
  return LireClasses(SourceDir(), Dossiers);
}

inline bool EstSerialisable(const TCarteClasses& Carte, std::string Classe) {
  for (int Garde = 0; Garde < 64; ++Garde) {
    if (Classe == "TObjetSerialisable" || Classe == "EExceptionSerialisable") return true;
    auto i = Carte.Parent.find(Classe);
    if (i == Carte.Parent.end()) return false;
    Classe = i->second;
  }
  return false;
}

// The serialisable classes declared under src/<Dossiers> that the
// meta-information registry does not know by name.
inline std::vector<std::string> ClassesNonEnregistrees(const std::set<std::string>& Dossiers,
                                                       bool& SourcesTrouvees) {
  TCarteClasses Carte = LireClasses(Dossiers);
  SourcesTrouvees = Carte.AvecDescripteur.count("TErreur") > 0;
  std::vector<std::string> Manquantes;
  for (const std::string& Classe : Carte.AvecDescripteur) {
    if (!EstSerialisable(Carte, Classe)) continue;
    IPtr<IMetaInfo> M;
    TSingletonMetaInfo::TVerrou Verrou;
    TSingletonMetaInfo::MetaInfoNom(Classe, M);
    if (!M) Manquantes.push_back(Classe);
  }
  return Manquantes;
}

}  // namespace grd::aide_modules
