// The test base of the course tables: the class tables' base with a
// test-only subject table and the course, cancellation, substitution and
// label tables, and the stored records of tests/tables/structure/fixtures/
// cours.txt (made by tools/fixtures/structure_cours.py).
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ClassesEssai.h"
#include "tables/structure/AnnulationCours.h"
#include "tables/structure/Cours.h"
#include "tables/structure/EtiquetteCours.h"
#include "tables/structure/SubstitutCours.h"

namespace grd::cours_essai {

using classes_essai::V;

inline constexpr char NomMatiere[] = "MATIERE";
using TNetMatiereEssai = classes_essai::TNetReferenceEssai<NomMatiere>;

inline const std::vector<Byte>& EnregistrementCours(const std::string& Nom) {
  static const std::map<std::string, std::vector<Byte>> M = [] {
    std::map<std::string, std::vector<Byte>> R;
    std::ifstream E(std::filesystem::path(aide_tests::DossierSource()) / "tests/tables/structure/fixtures/cours.txt");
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

inline TypeDomaine Semaines(std::initializer_list<int> Liste) {
  TypeDomaine D;
  for (int s : Liste) D.Inclure(s);
  return D;
}

class BaseCours : public classes_essai::BaseClasses {
 protected:
  void SetUp() override {
    BaseClasses::SetUp();
    InitialiserTablesCours();
    const TypeVersion Version = Base.Version;
    Matieres.reset(TNetMatiereEssai::Ouvrir(&Base, Version, "base.grd"));
    Cours.reset(TNetCours::Ouvrir(&Base, Version, "base.grd"));
    Annulations.reset(TNetAnnulationCours::Ouvrir(&Base, Version, "base.grd"));
    Substituts.reset(TNetRelationCoursSubstitut::Ouvrir(&Base, Version, "base.grd"));
    Etiquettes.reset(TNetEtiquetteCours::Ouvrir(&Base, Version, "base.grd"));
    RelationsEtiquettes.reset(TNetRelationCoursEtiquette::Ouvrir(&Base, Version, "base.grd"));
    for (TNetXi* T : std::initializer_list<TNetXi*>{Matieres.get(), Cours.get(), Annulations.get(), Substituts.get(),
                                                    Etiquettes.get(), RelationsEtiquettes.get()}) {
      Base.Tables.push_back(T);
      T->CreerXi();
    }
  }
  void TearDown() override {
    DefinirPortsCours({});
    DefinirPortsAnnulationsCours({});
    DefinirPortsSubstitutsCours({});
    DefinirPortsEtiquettesCours({});
    BaseClasses::TearDown();
  }

  // The references the fixtures name: class Ident 2, group Ident 5,
  // subject Ident 7, teacher Ident 17.
  void ReferencesDesFixtures() {
    TypeClasse C;
    C.Ident = 2;
    C.Nom.SetValeur("6A");
    Classe2 = Placer<TNetClasse>(C);
    TypeGroupe G;
    G.Ident = 5;
    G.Nom.SetValeur("Latin");
    Groupe5 = Placer<TNetGroupe>(G);
    Reference(Professeurs.get(), 3, "Autre");
    Professeur17 = Reference(Professeurs.get(), 17, "Dupont");
    Reference(Matieres.get(), 1, "Anglais");
    Matiere7 = Reference(Matieres.get(), 7, "Maths");
  }

  // A reader of table TT for a base of that version.
  template <class TT>
  Possede<TT> Lecteur(const TypeVersion& Version, const char* Nom) {
    const auto* C = static_cast<const TClasseNetXi*>(TT::ClasseLectureDe(Version));
    return Possede<TT>(dynamic_cast<TT*>(C->Create(&Base, "base.grd", Nom, &TT::Courants[0])));
  }

  Cardinal CreerCours(Cardinal Classe, Cardinal Groupe, Cardinal Place, const TypeDomaine& Domaine,
                      TypeStatutCours Statut = CoursNormal) {
    TypeCours C;
    C.NumeroMatiere = Matiere7;
    C.NumeroClasse = Classe;
    C.NumeroGroupe = Groupe;
    C.Place = Place;
    C.Duree = 1;
    C.DomaineCours = Domaine;
    C.StatutCours = Statut;
    Cardinal n = 0;
    Cours->CreerArticle(&C, n);
    return n;
  }

  Possede<TNetMatiereEssai> Matieres;
  Possede<TNetCours> Cours;
  Possede<TNetAnnulationCours> Annulations;
  Possede<TNetRelationCoursSubstitut> Substituts;
  Possede<TNetEtiquetteCours> Etiquettes;
  Possede<TNetRelationCoursEtiquette> RelationsEtiquettes;
  Cardinal Classe2 = 0, Groupe5 = 0, Professeur17 = 0, Matiere7 = 0;
};

}  // namespace grd::cours_essai
