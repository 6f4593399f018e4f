// The list display manager over a small fixture: elements 1..n with two
// texts each, sorted on a first and a second column.
#include <gtest/gtest.h>

#include <map>

#include "engine/AccesXi.h"
#include "platform/Exceptions.h"
#include "ui/framework/GestionAffichageListe.h"

namespace grd {
namespace {

struct TTextes {
  std::string Nom;
  std::string Prenom;
};

// A table manager showing the elements of Donnees.
class TGestionEssai : public TGestionAffichageListeDeTable {
 public:
  explicit TGestionEssai(std::map<Cardinal, TTextes> LesDonnees)
      : TGestionAffichageListeDeTable({"Nom", "Prenom"}), Donnees(std::move(LesDonnees)) {}
  void Remplir() override {
    for (const auto& [E, T] : Donnees) {
      TypeAffichage R;
      R.Element = E;
      R.NombreLignesTexte = 1;
      XiAjouterArticle(ListeAffichage, &R);
    }
  }
  void TexteColonne(std::string_view Col, Cardinal E, std::string& Texte, bool) override {
    const auto It = Donnees.find(E);
    Texte = It == Donnees.end() ? "" : Col == "Nom" ? It->second.Nom : Col == "Prenom" ? It->second.Prenom : "autre";
  }
  std::vector<Cardinal> Affiches() const {
    std::vector<Cardinal> L;
    ElementsAffiches(L);
    return L;
  }
  std::map<Cardinal, TTextes> Donnees;
};

class TGestionSecondaireEssai : public TGestionAffichageListeSecondaire {
 public:
  explicit TGestionSecondaireEssai(std::map<Cardinal, TTextes> LesDonnees)
      : TGestionAffichageListeSecondaire({"Nom", "Prenom"}), Donnees(std::move(LesDonnees)) {}
  void DefinirElementsMaitres(const std::vector<Cardinal>& Maitres) override {
    ElementsDetail = Maitres;
    Initialiser();
  }
  void TexteColonne(std::string_view Col, Cardinal E, std::string& Texte, bool) override {
    Texte = Col == "Nom" ? Donnees[E].Nom : Col == "Prenom" ? Donnees[E].Prenom : "";
    ++Demandes[std::string(Col)];
  }
  std::map<Cardinal, TTextes> Donnees;
  std::map<std::string, int> Demandes;
};

TEST(GestionAffichageListe, OrdreDesLignes) {
  const std::string Long300(300, 'a');
  struct Cas {
    const char* Quoi;
    std::map<Cardinal, TTextes> Donnees;
    std::vector<Cardinal> Attendu;
  };
  const Cas Table[] = {
      {"blank first texts after the others", {{1, {"", "A"}}, {2, {"Zoé", "B"}}, {3, {"albert", "C"}}}, {3, 2, 1}},
      {"equal first texts ordered by the second, ignoring case",
       {{1, {"Martin", "zoé"}}, {2, {"MARTIN", "Alice"}}, {3, {"martin", "bruno"}}},
       {2, 3, 1}},
      {"a text longer than 255 sorts on its first 255",
       {{1, {Long300 + "b", "2"}}, {2, {Long300 + "a", "1"}}, {3, {Long300.substr(0, 255), "0"}}},
       {3, 2, 1}},
      {"numbers, larger first",
       {{1, {TexteTriNumerique(5), ""}}, {2, {TexteTriNumerique(120), ""}}, {3, {TexteTriNumerique(17), ""}}},
       {2, 3, 1}},
      {"accents after the letters", {{1, {"Émile", ""}}, {2, {"Emilie", ""}}, {3, {"Emile", ""}}}, {3, 1, 2}},
  };
  for (const Cas& c : Table) {
    TGestionEssai G(c.Donnees);
    G.Initialiser();
    EXPECT_EQ(G.NombreLignes, static_cast<Integer>(c.Donnees.size())) << c.Quoi;
    EXPECT_EQ(G.Affiches(), c.Attendu) << c.Quoi;
  }
}

TEST(GestionAffichageListe, SelectionApresUnNouveauTri) {
  TGestionEssai G({{1, {"C", ""}}, {2, {"A", ""}}, {3, {"B", ""}}, {4, {"D", ""}}});
  G.Initialiser();
  G.Elements = {4, 1, 2};
  G.Donnees[4].Nom = "0";  // now first
  G.CalculerClesTri();
  EXPECT_EQ(G.Affiches(), (std::vector<Cardinal>{4, 2, 3, 1}));
  EXPECT_EQ(G.Elements, (std::vector<Cardinal>{4, 2, 1}));
  // A repeated element is kept once.
  G.Elements = {3, 1, 3};
  G.CalculerClesTri();
  EXPECT_EQ(G.Elements, (std::vector<Cardinal>{3, 1}));
  // An element no longer shown is dropped ...
  G.Elements = {9, 3};
  G.CalculerClesTri();
  EXPECT_EQ(G.Elements, (std::vector<Cardinal>{3}));
  // ... unless it was alone.
  G.Elements = {9};
  G.CalculerClesTri();
  EXPECT_EQ(G.Elements, (std::vector<Cardinal>{9}));
  EXPECT_EQ(G.ElementUnique(), 9u);
  G.Elements = {};
  EXPECT_EQ(G.ElementUnique(), 0u);
  G.Elements = {1, 2};
  EXPECT_EQ(G.ElementUnique(), 0u);
}

TEST(GestionAffichageListe, LignesTextesEtCurseur) {
  TGestionEssai G({{1, {"B", "x"}}, {2, {"A", "y"}}});
  // Before the list exists.
  EXPECT_EQ(G.LigneElement(1), 0);
  EXPECT_EQ(G.HauteurLigneSiExiste(1), 0);
  G.Initialiser();
  EXPECT_EQ(G.LigneElement(2), 1);
  EXPECT_EQ(G.LigneElement(1), 2);
  EXPECT_EQ(G.LigneElement(7), 0);
  std::string T;
  G.TexteColonneTriee("Prenom", 2, T);
  EXPECT_EQ(T, "x");
  G.TexteColonneTriee("Autre", 2, T);  // a column the manager does not handle
  EXPECT_EQ(T, "");
  G.TexteCellule("Autre", 2, T, false);
  EXPECT_EQ(T, "autre");
  G.TexteCellule("Nom", 3, T, false);  // no such row
  EXPECT_EQ(T, "");
  EXPECT_EQ(G.HauteurLigne(3), 1);
  EXPECT_EQ(G.HauteurLigneSiExiste(3), 0);
  // The grid's cursor survives a painting pass.
  EXPECT_GT(G.AccederAuPremier(2), 0);
  EXPECT_EQ(G.ListeAffichage->Element, 1u);
  G.SauverPointeurs();
  G.AccederAuPremier(1);
  G.RestaurerPointeurs();
  EXPECT_EQ(G.ListeAffichage->Element, 1u);
  EXPECT_EQ(G.AccederAuPremier(5), 0);
}

TEST(GestionAffichageListe, LigneElementZeroEstZero) {
  TGestionEssai G({{0, {"A", ""}}, {1, {"B", ""}}});
  G.Initialiser();
  EXPECT_EQ(G.NombreLignes, 2);
  EXPECT_EQ(G.LigneElement(0), 0);
}

TEST(GestionAffichageListe, ReconstruireEtHauteurs) {
  TGestionEssai G({{1, {"B", ""}}, {2, {"A", ""}}, {3, {"C", ""}}});
  G.Elements = {3, 1};
  G.Reconstruire();
  EXPECT_EQ(G.Affiches(), (std::vector<Cardinal>{1, 3}));
  EXPECT_EQ(G.HauteurLigneSiExiste(1), 0);
  G.RafraichirHauteurs();
  EXPECT_EQ(G.HauteurLigneSiExiste(1), 1);
}

TEST(GestionAffichageListe, SansColonneUneErreurDeProgrammation) {
  struct TVide : TGestionAffichageListeDeTable {
    TVide() : TGestionAffichageListeDeTable(std::vector<std::string>{}) {}
    void Remplir() override {}
    void TexteColonne(std::string_view, Cardinal, std::string&, bool) override {}
  };
  EXPECT_THROW(TVide{}, ERangeError);
}

TEST(GestionAffichageListe, UnGestionnaireSecondaireTrieSurSaPremiereColonneSeulement) {
  TGestionSecondaireEssai G({{1, {"B", "z"}}, {2, {"A", "y"}}, {3, {"B", "a"}}, {4, {"A", "b"}}});
  EXPECT_EQ(G.ColonneTri2, "");
  G.DefinirElementsMaitres({3, 1, 4, 2});
  std::vector<Cardinal> L;
  G.ElementsAffiches(L);
  // Equal first texts keep the order in which they were added.
  EXPECT_EQ(L, (std::vector<Cardinal>{4, 2, 3, 1}));
  EXPECT_EQ(G.Demandes.count("Prenom"), 0u);
  EXPECT_EQ(G.HauteurLigneSiExiste(1), 1);
}

}  // namespace
}  // namespace grd
