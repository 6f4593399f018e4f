// The article carrier (references travel as Idents and come back as the
// receiving base's numbers), the key translator and the sorted string set.
#include "engine/PorteurArticle.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TableEssaiNetXi.h"
#include "engine/CommandesModification.h"
#include "framework/RamasseMiettes.h"
#include "values/BinaryFormatter.h"
#include "values/PortsApplication.h"
#include "PortsBaseFactices.h"

namespace grd {
namespace {

using namespace essai_netxi;

// A base with CLASSE and ELEVE; its classes get the Idents given, in that
// order (numbers 1, 2, ...).
struct TBaseEssaiPorteurArticle {
  TBaseEssaiPorteurArticle(Integer Index, std::vector<Cardinal> IdentsClasses) {
    Port.Index = Index;
    Classes->CreerXi();
    Eleves->CreerXi();
    for (Cardinal Ident : IdentsClasses) {
      Classes->SetCompteurIdent(Ident - 1);
      TypeClasseEssai C;
      C.Code = Ident * 10;
      Cardinal n = 0;
      EXPECT_EQ(Classes->CreerArticle(&C, n), nullptr);
    }
  }
  Cardinal NumeroClasse(Cardinal Ident) {
    Cardinal n = 0;
    EXPECT_TRUE(Classes->NumeroDIdent(Ident, n));
    return n;
  }
  TPortBaseFactice Port;
  Xi<TypeClasseEssai> XClasses;
  Xi<TypeEleveEssai> XEleves;
  Possede<TTableClasseEssai> Classes{Creer<TTableClasseEssai>(&Port, "base.grd", "CLASSE", &XClasses)};
  Possede<TTableEleveEssai> Eleves{
      Creer<TTableEleveEssai>(&Port, "base.grd", "ELEVE", &XEleves, Classes.get(), true)};
};

class PorteurArticleTest : public ::testing::Test {
 protected:
  // The hooks replaced here are put back afterwards: the engine's start-up
  // sets them once for the whole test program.
  TFournisseurBases FournisseurAvant = FournisseurBases();
  TAccesDonneesBase AccesAvant = AccesDonneesBase();
  PorteurArticleTest() {
    InitialiserModulePorteurArticle();
    DefinirFournisseurBases([this](Integer i) -> IPortBase* {
      auto it = Bases.find(i);
      return it == Bases.end() ? nullptr : &it->second->Port;
    });
    DefinirAccesDonneesBase({[this](IPortBase* B, std::string_view Nom) -> TCustomNetDonnee* {
                               for (auto& [i, b] : Bases)
                                 if (&b->Port == B) {
                                   if (Nom == "CLASSE") return b->Classes.get();
                                   if (Nom == "ELEVE") return b->Eleves.get();
                                 }
                               return nullptr;
                             },
                             {}});
  }
  ~PorteurArticleTest() override {
    DefinirFournisseurBases(FournisseurAvant);
    DefinirAccesDonneesBase(AccesAvant);
    TSingletonRamasseMiettes::Collecter();
  }
  std::map<Integer, TBaseEssaiPorteurArticle*> Bases;
};

TEST_F(PorteurArticleTest, LaReferenceVoyageEnIdentEtRevientEnNumeroDuReceveur) {
  // Sender: class Ident 105 is its article 5; receiver: the same Ident is
  // its article 2.
  TBaseEssaiPorteurArticle Emetteur(0, {101, 102, 103, 104, 105});
  TBaseEssaiPorteurArticle Receveur(0, {109, 105});
  Bases[0] = &Emetteur;
  TypeEleveEssai E;
  E.Ident = 42;
  E.NumeroClasse = Emetteur.NumeroClasse(105);
  ASSERT_EQ(E.NumeroClasse, 5u);
  E.Age = 12;
  E.Nom = "AB";

  Possede<TObjetNetArticle> Porteur(Creer<TObjetNetArticle>(false, nullptr, false));
  Porteur->Initialiser(Emetteur.Eleves.get(), &E);
  auto* Flux = Creer<TMemoryStream>();
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
  F->EcrireObjetAvecFormat(static_cast<ISerialisable*>(Porteur.get()), nullptr);
  // Framing, flag, base index, table name, then the stored record with the
  // class as Ident 105.
  EXPECT_EQ(Hex(Flux->Octets()), Hex(Octets("10000000") + "TOBJETNETARTICLE" + Octets("00 00000000 05000000") +
                                      "ELEVE" + Octets("2A000000 69000000 0C00 0200 4100 4200")));

  Bases[0] = &Receveur;
  Flux->SetPosition(0);
  Possede<TObjetNetArticle> Lu(dynamic_cast<TObjetNetArticle*>(F->LireObjet(nullptr)));
  ASSERT_TRUE(Lu);
  EXPECT_EQ(Lu->Table(), Receveur.Eleves.get());
  const auto* R = static_cast<const TypeEleveEssai*>(Lu->Article());
  ASSERT_TRUE(R);
  EXPECT_EQ(R->Ident, 42u);
  EXPECT_EQ(R->NumeroClasse, 2u);
  EXPECT_EQ(R->Age, 12);
  EXPECT_EQ(std::string(R->Nom), "AB");
  Lu->LibererArticle();
  EXPECT_EQ(Lu->Article(), nullptr);
}

TEST_F(PorteurArticleTest, ConversionImpossibleLevee) {
  TBaseEssaiPorteurArticle Base(0, {101});
  Bases[0] = &Base;
  struct Cas {
    const char* Nom;
    Cardinal NumeroClasse;
    bool Inconvertible;
  };
  // A reference to a class that does not exist, or an article the table
  // refuses to convert: the error is raised instead of travelling.
  for (const Cas& c : std::vector<Cas>{{"référence inconnue", 9, false}, {"article refusé", 1, true}}) {
    SCOPED_TRACE(c.Nom);
    TypeEleveEssai E;
    E.Ident = 7;
    E.NumeroClasse = c.NumeroClasse;
    Base.Eleves->Inconvertibles.clear();
    if (c.Inconvertible) Base.Eleves->Inconvertibles.insert(7);
    Possede<TObjetNetArticle> Porteur(Creer<TObjetNetArticle>(false, nullptr, false));
    Porteur->Initialiser(Base.Eleves.get(), &E);
    IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Creer<TMemoryStream>(), true));
    EXPECT_THROW(F->EcrireObjetAvecFormat(static_cast<ISerialisable*>(Porteur.get()), nullptr), Exception);
  }
  // A carrier naming a table the receiving base has not.
  const std::string Octets_ = Octets("10000000") + "TOBJETNETARTICLE" + Octets("00 00000000 05000000") + "AUTRE";
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Creer<TMemoryStream>(Octets_), true));
  EXPECT_THROW(F->LireObjet(nullptr), Exception);
}

TEST(TranslateurCle, Traductions) {
  Possede<TTranslateurCle> T(Creer<TTranslateurCle>());
  T->AjouterTraduction("CLASSE", 5, 50);
  T->AjouterTraduction("CLASSE", 6, 60);
  T->AjouterTraduction("CLASSE", 5, 55);  // replaces
  struct Cas {
    const char* Table;
    Cardinal Ancien;
    bool Trouve;
    Cardinal Nouveau;
  };
  for (const Cas& c : std::vector<Cas>{
           {"CLASSE", 5, true, 55}, {"CLASSE", 6, true, 60}, {"CLASSE", 7, false, 999}, {"ELEVE", 5, false, 999}}) {
    SCOPED_TRACE(std::string(c.Table) + " " + std::to_string(c.Ancien));
    Cardinal Nouveau = 999;
    EXPECT_EQ(T->Traduire(c.Table, c.Ancien, Nouveau), c.Trouve);
    EXPECT_EQ(Nouveau, c.Nouveau);
    Cardinal Cle = c.Ancien;
    EXPECT_EQ(T->TraduireSurPlace(c.Table, Cle), c.Trouve);
    EXPECT_EQ(Cle, c.Trouve ? c.Nouveau : c.Ancien);
  }
}

std::vector<std::string> ContenuPorteur(const TEnsembleString& E) {
  return std::vector<std::string>(E.Chaines.begin(), E.Chaines.begin() + E.Nombre);
}

TEST(EnsembleString, AjoutsOrdreOrdinalEtUnion) {
  TEnsembleString E;
  EXPECT_FALSE(E.Contient("a"));
  std::vector<bool> Reponses;
  for (const char* t : {"b", "a", "b"}) Reponses.push_back(E.Ajouter(t));
  EXPECT_EQ(Reponses, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(ContenuPorteur(E), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(E.Chaines.size(), 6u);  // grown by 6 entries at once

  E.Ajouter("B");
  EXPECT_EQ(ContenuPorteur(E), (std::vector<std::string>{"B", "a", "b"}));
  Integer Position = -1;
  EXPECT_FALSE(E.Chercher("aa", Position));
  EXPECT_EQ(Position, 2);
  EXPECT_TRUE(E.Chercher("b", Position, 1));
  EXPECT_EQ(Position, 2);
  EXPECT_FALSE(E.Chercher("B", Position, 1));  // searched from Debut on

  TEnsembleString Autre;
  const std::vector<std::string> Textes = {"c", "a", "A"};
  Autre.Assigner(Textes);
  EXPECT_EQ(ContenuPorteur(Autre), (std::vector<std::string>{"A", "a", "c"}));
  E.Union(Autre, E);
  EXPECT_EQ(ContenuPorteur(E), (std::vector<std::string>{"A", "B", "a", "b", "c"}));

  E.Init();
  EXPECT_FALSE(E.Contient("a"));
  EXPECT_FALSE(E.Chaines.empty());
  E.Vider();
  EXPECT_TRUE(E.Chaines.empty());
  EXPECT_TRUE(E.Ajouter("z"));
}

}  // namespace
}  // namespace grd
