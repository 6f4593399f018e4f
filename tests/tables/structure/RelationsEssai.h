// The small test base of the relation and sequence tables: the class
// tables' test base with periods, the group-class and level-period
// relations, the sequences and sequence grids, and the stored records of
// tests/tables/structure/fixtures/relations.txt (made by
// tools/fixtures/structure_relations.py).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ClassesEssai.h"
#include "tables/structure/InscriptionRelations.h"
#include "tables/structure/Periode.h"
#include "tables/structure/RelationGroupeClasse.h"
#include "tables/structure/RelationNiveauPeriode.h"
#include "tables/structure/Sequence.h"
#include "values/Traduction.h"

namespace grd::relations_essai {

inline const std::vector<Byte>& Enregistrement(const std::string& Nom) {
  static const std::map<std::string, std::vector<Byte>> M = [] {
    std::map<std::string, std::vector<Byte>> R;
    std::ifstream E(std::filesystem::path(aide_tests::DossierSource()) /
                    "tests/tables/structure/fixtures/relations.txt");
    std::string Ligne;
    while (std::getline(E, Ligne)) {
      if (Ligne.empty() || Ligne[0] == '#') continue;
      const auto Blanc = Ligne.find(' ');
      std::vector<Byte> Octets;
      for (std::size_t i = Blanc + 1; i + 1 < Ligne.size(); i += 2)
        Octets.push_back(static_cast<Byte>(std::stoul(Ligne.substr(i, 2), nullptr, 16)));
      R[Ligne.substr(0, Blanc)] = std::move(Octets);
    }
    return R;
  }();
  static const std::vector<Byte> Vide;
  auto it = M.find(Nom);
  EXPECT_NE(it, M.end()) << "enregistrement absent : " << Nom;
  return it == M.end() ? Vide : it->second;
}

class BaseRelations : public classes_essai::BaseClasses {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    BaseClasses::SetUp();
    InitialiserTablesRelations();
    const TypeVersion& V = Base.Version;
    Periodes.reset(TNetPeriode::Ouvrir(&Base, V, "base.grd"));
    RelationsGC.reset(TNetRelationGroupeClasse::Ouvrir(&Base, V, "base.grd"));
    RelationsNP.reset(TNetRelationNiveauPeriode::Ouvrir(&Base, V, "base.grd"));
    Sequences.reset(TNetSequence::Ouvrir(&Base, V, "base.grd"));
    Grilles.reset(TNetSequenceGrille::Ouvrir(&Base, V, "base.grd"));
    for (TNetXi* T : Miennes()) {
      Base.Tables.push_back(T);
      T->CreerXi();
    }
  }
  void TearDown() override {
    for (TNetXi* T : Miennes()) {
      T->LibererXi();
      std::erase(Base.Tables, T);
    }
    BaseClasses::TearDown();
  }
  std::vector<TNetXi*> Miennes() {
    return {Periodes.get(), RelationsGC.get(), RelationsNP.get(), Sequences.get(), Grilles.get()};
  }
  // A reader object of the table class T for a base of that version.
  template <class T>
  Possede<T> LecteurDe(const TypeVersion& Version) {
    const auto* C = static_cast<const TClasseNetXi*>(T::ClasseLectureDe(Version));
    return Possede<T>(dynamic_cast<T*>(C->Create(&Base, "base.grd", T::Decl().Nom, &T::Courants[0])));
  }
  Cardinal CreerClasse(const char* Nom, Cardinal Niveau = 0) {
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Nom.SetValeur(Nom);
    C.NumeroNiveau = Niveau;
    Cardinal n = 0;
    Classes->CreerArticle(&C, n);
    return n;
  }
  Cardinal CreerGroupe(const char* Nom) {
    TypeGroupe G;
    G.Nom.SetValeur(Nom);
    G.Visible = G.Extrait = 1;
    Cardinal n = 0;
    Groupes->CreerArticle(&G, n);
    return n;
  }

  Possede<TNetPeriode> Periodes;
  Possede<TNetRelationGroupeClasse> RelationsGC;
  Possede<TNetRelationNiveauPeriode> RelationsNP;
  Possede<TNetSequence> Sequences;
  Possede<TNetSequenceGrille> Grilles;
};

}  // namespace grd::relations_essai
