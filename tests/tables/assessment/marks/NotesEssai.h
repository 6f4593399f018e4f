// The small test base of the assignments and the marks: the service
// settings' test base (periods, students, classes) with test-only services,
// the assignment-service links, the assignments and the marks, and the
// stored records of tests/tables/assessment/marks/fixtures/devoirs_notes.txt
// (made by tools/fixtures/devoirs_notes.py).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../settings/ParametresEssai.h"
#include "tables/assessment/marks/Devoir.h"
#include "tables/assessment/marks/NoteDEleve.h"
#include "tables/assessment/settings/RelationDevoirService.h"
#include "tables/people/RelationClasseEleve.h"

namespace grd::notes_essai {

using classes_essai::V;

inline const std::vector<Byte>& Enregistrement(const std::string& Nom) {
  static const std::map<std::string, std::vector<Byte>> M = [] {
    std::map<std::string, std::vector<Byte>> R;
    std::ifstream E(std::filesystem::path(aide_tests::DossierSource()) /
                    "tests/tables/assessment/marks/fixtures/devoirs_notes.txt");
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

inline constexpr char NomService[] = "SERVICE";
using TNetServiceEssai = classes_essai::TNetReferenceEssai<NomService>;

class BaseNotes : public parametres_essai::BaseParametres {
 protected:
  std::vector<TNetXi*> Autres() override {
    return {Services.get(), RelationsClasse.get(), Devoirs.get(), Liens.get(), Notes.get()};
  }
  void OuvrirAutres(const TypeVersion& Version) override {
    Services.reset(TNetServiceEssai::Ouvrir(&Base, Version, "base.grd"));
    RelationsClasse.reset(TNetRelationClasseEleve::Ouvrir(&Base, Version, "base.grd"));
    Devoirs.reset(TNetDevoir::Ouvrir(&Base, Version, "base.grd"));
    Liens.reset(TNetRelationDevoirService::Ouvrir(&Base, Version, "base.grd"));
    Notes.reset(TNetNoteDEleve::Ouvrir(&Base, Version, "base.grd"));
  }
  void TearDown() override {
    DefinirPortsDevoirs({});
    parametres_essai::BaseParametres::TearDown();
  }
  // A reader of table T for a base of that version, teacher-side or not.
  template <class T>
  Possede<T> Lecteur(const TypeVersion& Version, bool Enseignant = false) {
    const auto* C = static_cast<const TClasseNetXi*>(T::ClasseLectureDe(Version, Enseignant));
    return Possede<T>(dynamic_cast<T*>(C->Create(&Base, "base.grd", T::Decl().Nom, &T::Courants[0])));
  }
  Cardinal Service(const char* Libelle, Cardinal Ident) { return Reference(Services.get(), Ident, Libelle); }
  // An assignment of the service, dated and created at those instants.
  Cardinal Devoir(Cardinal NumeroService, double Date, double Creation, TypeNote Bareme = NoteVingt) {
    TypeDevoir D;
    InitialiserDevoir(D);
    D.NumeroService = NumeroService;
    D.DateDevoir = Date;
    D.DateCreation = Creation;
    D.Coefficient = CoefficientUn;
    D.Bareme = Bareme;
    Cardinal n = 0;
    return Devoirs->CreerArticle(&D, n) ? 0 : n;
  }
  // The student's mark for the assignment; 0 when refused.
  Cardinal Noter(Cardinal NumeroDevoir, Cardinal NumeroEleve, TypeNote Valeur) {
    TypeNoteDEleve N{0, Valeur, NumeroEleve, NumeroDevoir};
    Cardinal n = 0;
    return Notes->CreerArticle(&N, n) ? 0 : n;
  }

  Possede<TNetServiceEssai> Services;
  Possede<TNetRelationClasseEleve> RelationsClasse;
  Possede<TNetDevoir> Devoirs;
  Possede<TNetRelationDevoirService> Liens;
  Possede<TNetNoteDEleve> Notes;
};

}  // namespace grd::notes_essai
