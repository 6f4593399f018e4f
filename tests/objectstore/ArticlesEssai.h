// Small article classes the object-store tests share: countries with a
// unique code, pupils pointing at a country (with a computed country name),
// links carrying the three deletion rules, and a chain A <- B <- C.
#pragma once

#include <gtest/gtest.h>

#include "engine/ModuleMoteur.h"
#include "framework/ModuleFramework.h"
#include "objectstore/StockObjets.h"
#include "values/Modules.h"

namespace grd::essai_objets {

inline void Initialiser() {
  InitialiserModuleFramework();
  InitialiserModuleValeurs();
  InitialiserModuleMoteur();
  InitialiserModuleObjets();
}

class TArtPays;
class TArtEleve;
class TArtA;
class TArtB;
extern const TInfoType InfoTypeArtPays;
extern const TInfoType InfoTypeArtEleve;
extern const TInfoType InfoTypeArtA;
extern const TInfoType InfoTypeArtB;

// Code (Cardinal, unique), Nom (string), Eleves (computed:
// the pupils pointing at the country).
class TArtPays : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtPays, TArticle)
  GRD_PROPRIETES({"Code", &InfoTypeCardinal, 0}, {"Nom", &InfoTypeString, 1},
                 {"Eleves", &InfoTypeListeArticles, 2})
 public:
  using TArticle::TArticle;
  static void DeclarerIndex(TTable* Table) {
    Table->AjouterIndex("PaysParCode", {0, 0, 0}, ruiCleUnique);
    Table->AjouterIndex("PaysParNom", {1, 0, 0}, ruiSansRegle);
  }
  static void ParametrerChampsPublies(TListeChampsPublies& Liste);
  Cardinal Code() { return LireCardinal(0); }
  void SetCode(Cardinal v) { EcrireCardinal(0, v); }
  std::string Nom() { return LireChaine(1); }
  void SetNom(const std::string& v) { EcrireChaine(1, v); }
  TListeArticles* Eleves() { return static_cast<TListeArticles*>(LireObjet(2)); }
};

// Nom (string), Pays (reference, rule 2), NomPays (computed: Pays.Nom),
// Rang (Integer).
class TArtEleve : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtEleve, TArticle)
  GRD_PROPRIETES({"Nom", &InfoTypeString, 0}, {"Pays", &InfoTypeArtPays, 1}, {"NomPays", &InfoTypeString, 2},
                 {"Rang", &InfoTypeInteger, 3})
 public:
  using TArticle::TArticle;
  static void ParametrerChampsPublies(TListeChampsPublies& Liste) {
    Liste[2]->DefinirAcces({{TArtEleve::ClasseStatique(), 1, nullptr}, {TArtPays::ClasseStatique(), 1, nullptr}});
  }
  std::string Nom() { return LireChaine(0); }
  void SetNom(const std::string& v) { EcrireChaine(0, v); }
  TArtPays* Pays() { return dynamic_cast<TArtPays*>(LireArticle(1)); }
  void SetPays(TArticle* p) { EcrireArticle(1, p); }
  std::string NomPays() { return LireChaine(2); }
  Integer Rang() { return LireInteger(3); }
  void SetRang(Integer v) { EcrireInteger(3, v); }
};

inline void TArtPays::ParametrerChampsPublies(TListeChampsPublies& Liste) {
  Liste[2]->DefinirAcces({{TArtEleve::ClasseStatique(), 1, nullptr}});
}

// Three references to a country, one per deletion rule.
class TArtLien : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtLien, TArticle)
  GRD_PROPRIETES({"Cascade", &InfoTypeArtPays, 0}, {"Interdit", &InfoTypeArtPays, 1},
                 {"RemiseAZero", &InfoTypeArtPays, 2})
 public:
  using TArticle::TArticle;
  static void ParametrerChampsPublies(TListeChampsPublies& Liste) {
    Liste[0]->RegleSuppression = rsCascade;
    Liste[1]->RegleSuppression = rsInterdite;
    Liste[2]->RegleSuppression = rsRemiseAZero;
  }
};

class TArtA : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtA, TArticle)
  GRD_PROPRIETES({"Nom", &InfoTypeString, 0})
 public:
  using TArticle::TArticle;
};
class TArtB : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtB, TArticle)
  GRD_PROPRIETES({"A", &InfoTypeArtA, 0})
 public:
  using TArticle::TArticle;
  static void ParametrerChampsPublies(TListeChampsPublies& Liste) { Liste[0]->RegleSuppression = rsCascade; }
};
class TArtC : public TArticle {
  GRD_CLASSE_EN_LIGNE(TArtC, TArticle)
  GRD_PROPRIETES({"B", &InfoTypeArtB, 0})
 public:
  using TArticle::TArticle;
  static void ParametrerChampsPublies(TListeChampsPublies& Liste) { Liste[0]->RegleSuppression = rsInterdite; }
};

inline const TInfoType InfoTypeArtPays = InfoTypeArticle<TArtPays>("TArtPays");
inline const TInfoType InfoTypeArtEleve = InfoTypeArticle<TArtEleve>("TArtEleve");
inline const TInfoType InfoTypeArtA = InfoTypeArticle<TArtA>("TArtA");
inline const TInfoType InfoTypeArtB = InfoTypeArticle<TArtB>("TArtB");

template <class T>
const TClasseArticle* Classe() {
  return TClasseArticle::De(T::ClasseStatique());
}

// A new working article of class T, not tied to any row.
template <class T>
T* Nouveau() {
  return static_cast<T*>(TArticle::CreerTransitoire(Classe<T>(), nullptr, NumeroNul));
}

// A base freed at the end of the test.
struct FreeBase {
  void operator()(TBase* b) const { b->Free(); }
};
using PBase = std::unique_ptr<TBase, FreeBase>;
inline PBase NouvelleBase(const std::string& Nom = "Essai") { return PBase(Creer<TBase>(Nom, false)); }

// Adds a country; its Numero1.
inline Integer AjouterPays(TTable* Table, Cardinal Code, const std::string& Nom) {
  auto* p = Nouveau<TArtPays>();
  p->SetCode(Code);
  p->SetNom(Nom);
  Integer n = Table->Ajouter(p);
  p->Recycler();
  return n;
}

inline Integer AjouterEleve(TTable* Table, const std::string& Nom, TArticle* Pays, Integer Rang = 0) {
  auto* e = Nouveau<TArtEleve>();
  e->SetNom(Nom);
  e->SetPays(Pays);
  e->SetRang(Rang);
  Integer n = Table->Ajouter(e);
  e->Recycler();
  return n;
}

// The values of a string column in the order of an index.
inline std::vector<std::string> NomsSelonIndex(TTable* Table, Integer Index, Integer Colonne) {
  std::vector<std::string> Noms;
  PListeArticles L = Table->ListeSelonIndex(Index);
  for (const auto& R : L->GetElements())
    Noms.push_back(static_cast<TChampString*>(Table->Champ(Colonne))->Valeur(R.Numero));
  return Noms;
}

class ObjetsTest : public ::testing::Test {
 protected:
  void SetUp() override { Initialiser(); }
};

}  // namespace grd::essai_objets
