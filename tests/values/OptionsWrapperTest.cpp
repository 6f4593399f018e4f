#include "values/OptionsWrapper.h"

#include <gtest/gtest.h>

#include "framework/ObjetInterfacable.h"
#include "values/AideXml.h"
#include "values/DocumentXml.h"
#include "values/PortsMoteur.h"

namespace grd {
namespace {

using test::TDossierTemporaire;
using test::XmlBienForme;

struct TVariables {
  bool b = false;
  Integer i = 3;
  Cardinal c = 7;
  Int64 g = 8;
  double r = 1.5;
  TDateTime d = 45000;
  std::string s = "texte";
  Byte m = 1;
  TEnsemble256 e{};
  TEnsemble256 f{};
};
TVariables Var;

class TOptionsEssai : public TOptionsWrapper {
  GRD_CLASSE(TOptionsEssai, TOptionsWrapper)
 public:
  TOptionsEssai() { Titre = "Options essai"; }
  void DeclarerOptions(Integer Sens) override {
    DeclarerSection("sec");
    DeclarerBooleen("sec.b", Var.b, Sens, "un booléen", false);
    DeclarerEntier("i", Var.i, Sens, "un entier", 3);
    DeclarerCardinal("c", Var.c, Sens, "un cardinal", 7);
    DeclarerInt64("g", Var.g, Sens, "un grand", 8);
    DeclarerReel("r", Var.r, Sens, "un réel", 1.5);
    DeclarerDateHeure("d", Var.d, Sens, "une date", 45000);
    DeclarerChaine("s", Var.s, Sens, "une chaîne", "texte");
    DeclarerEnumere("m", Var.m, Sens, "une couleur", 0, "TCouleur", {"Rouge", "Vert", "Bleu"});
    DeclarerEnsemble("e", Var.e, Sens, "des jours", {}, "TJours", {"Lundi", "Mardi", "Mercredi"});
    DeclarerEnsemble("f", Var.f, Sens, "sans noms", {});
  }
};
GRD_DEFINIR_CLASSE(TOptionsEssai)

class TEditeur : public TObjetInterfacable, public virtual IOptionSaisiesDiverses {
  GRD_CLASSE(TEditeur, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IOptionSaisiesDiverses)
 public:
  TEditeur() : TObjetInterfacable(nullptr, true) {}
  bool Saisir(TypeValeurProp& Valeur, const std::string& Titre, const std::vector<std::string>& Noms,
              TObject*) override {
    Appels.push_back(Titre);
    NomsRecus = Noms;
    if (!Accepter) return false;
    Valeur = Reponse;
    return true;
  }
  std::vector<std::string> Appels;
  std::vector<std::string> NomsRecus;
  bool Accepter = true;
  TypeValeurProp Reponse;
};
GRD_DEFINIR_CLASSE(TEditeur)

class OptionsWrapper : public ::testing::Test {
 protected:
  void SetUp() override {
    Var = TVariables{};
    InclureDansEnsemble(Var.e, 1);
    InclureDansEnsemble(Var.e, 5);
    for (int n : {1, 3, 4}) InclureDansEnsemble(Var.f, n);
    DefinirRepertoireExecutable(Dossier.Chemin() + "/");
  }
  void TearDown() override {
    DefinirRepertoireExecutable({});
    InitialiserOptions(false);
  }
  TDossierTemporaire Dossier;
  Possede<TOptionsEssai> Options{Creer<TOptionsEssai>()};
};

TEST_F(OptionsWrapper, Liste) {
  Options->Declarer();
  struct {
    const char* Nom;
    const char* Type;
    const char* Texte;
    const char* Description;
  } Attendu[] = {
      {"c", "Cardinal", "7", "un cardinal"},      {"d", "TDateTime", "15/03/2023", "une date"},
      {"e", "TJours", "[Mardi, 5]", "des jours"}, {"f", "Set", "[1,3..4]", "sans noms"},
      {"g", "Int64", "8", "un grand"},            {"i", "Integer", "3", "un entier"},
      {"m", "TCouleur", "Vert", "une couleur"},   {"r", "Extended", "1,5", "un réel"},
      {"s", "STRING", "texte", "une chaîne"},     {"sec.b", "Boolean", "FALSE", "un booléen"},
  };
  ASSERT_EQ(Options->NombreOptions(), 10);
  for (Integer k = 0; k < 10; ++k) {
    EXPECT_EQ(Options->NomOption(k), Attendu[k].Nom);
    EXPECT_EQ(Options->TypeOption(k), Attendu[k].Type) << k;
    EXPECT_EQ(Options->ValeurTexte(k), Attendu[k].Texte) << k;
    EXPECT_EQ(Options->DescriptionOption(k), Attendu[k].Description) << k;
  }
  EXPECT_TRUE(Options->EstParDefaut(5));
  EXPECT_FALSE(Options->EstParDefaut(6)) << "m is 1, its default 0";
  EXPECT_THROW(Options->NomOption(10), EExceptionProprieteInexistante);
  Var.m = 7;
  Options->Declarer();
  EXPECT_EQ(Options->ValeurTexte(6), "7") << "past the names, the number";
}

TEST_F(OptionsWrapper, ModifierEtReinitialiser) {
  Options->Declarer();
  IPtr<IOptionSaisiesDiverses> e(Creer<TEditeur>());
  auto* Editeur = dynamic_cast<TEditeur*>(e.get());
  Options->Editeur = e;
  EXPECT_TRUE(Options->Modifier(9, nullptr));
  EXPECT_TRUE(Editeur->Appels.empty()) << "a boolean is toggled without the editor";
  EXPECT_EQ(Options->ValeurTexte(9), "TRUE");

  Editeur->Reponse = TypeValeurProp::DepuisInteger(2);
  EXPECT_TRUE(Options->Modifier(6, nullptr));
  EXPECT_EQ(Editeur->Appels.back(), "Modification de m (TCouleur)");
  EXPECT_EQ(Editeur->NomsRecus, (std::vector<std::string>{"Rouge", "Vert", "Bleu"}));
  EXPECT_EQ(Options->ValeurTexte(6), "Bleu");
  Editeur->Accepter = false;
  Options->Modifier(5, nullptr);
  EXPECT_EQ(Editeur->Appels.back(), "Modification de i (Integer)");
  EXPECT_EQ(Options->ValeurTexte(5), "3");
  Editeur->Accepter = true;
  Editeur->Reponse = TypeValeurProp::DepuisString("pas un entier");
  Options->Modifier(5, nullptr);
  EXPECT_EQ(Options->ValeurTexte(5), "3") << "an answer of another kind is not stored";

  Options->Appliquer();
  EXPECT_TRUE(Var.b);
  EXPECT_EQ(Var.m, 2);
  Options->Reinitialiser(6);
  EXPECT_TRUE(Options->EstParDefaut(6));
  Options->Appliquer();
  EXPECT_EQ(Var.m, 0);
}

TEST_F(OptionsWrapper, SauverEtCharger) {
  EXPECT_EQ(Options->NomFichier(), Dossier.Chemin() + "/Options essai.xml");
  Options->Charger();  // no file: nothing changes
  EXPECT_EQ(Var.i, 3);

  Var.i = 42;
  Var.s = "sauvé & relu";
  Options->Declarer();
  Options->Sauver();
  ASSERT_TRUE(XmlBienForme(Options->NomFichier()));
  EXPECT_EQ(TDocumentXml::LireFichier(Options->NomFichier()).Racine().Nom(), "Options");

  Var = TVariables{};
  Possede<TOptionsEssai> Autre(Creer<TOptionsEssai>());
  Autre->Charger();
  EXPECT_EQ(Var.i, 42);
  EXPECT_EQ(Var.s, "sauvé & relu");
  EXPECT_TRUE(DansEnsemble(Var.e, 5)) << "sets come back too";

  // An option the set does not declare stays in the tree; one the file
  // lacks leaves its variable alone.
  Dossier.Ecrire("Options essai.xml",
                 "<Options><Integer nom='inconnu' val='1'/><Integer nom='i' val='5'/></Options>");
  Var.s = "gardée";
  Autre->Charger();
  EXPECT_EQ(Var.i, 5);
  EXPECT_EQ(Var.s, "gardée");
  EXPECT_TRUE(Autre->Valeurs->Existe("inconnu"));
}

TEST_F(OptionsWrapper, FichierAbimeSupprime) {
  const char* Abimes[] = {
      "<Options><Integer nom='i' val='5'>",
      "<Options><Integer nom='c' val='99'/><Cardinal nom='s' val='1'/></Options>",
      "<Options><Truc/></Options>",
  };
  for (const char* a : Abimes) {
    const std::string Chemin = Dossier.Ecrire("Options essai.xml", a);
    Var = TVariables{};
    Options->Charger();
    EXPECT_FALSE(std::filesystem::exists(Chemin)) << a;
    EXPECT_EQ(Var.c, 7u) << "the variables keep their values: " << a;
    EXPECT_EQ(Var.i, 3) << a;
  }
}

TEST_F(OptionsWrapper, JeuxDuProgramme) {
  Possede<TOptionsWrapperLibrairies> Lib(Creer<TOptionsWrapperLibrairies>());
  Lib->Declarer();
  EXPECT_EQ(Lib->NombreOptions(), 16);
  EXPECT_EQ(Lib->NomFichier(), Dossier.Chemin() + "/Options librairies.xml");
  for (Integer k = 0; k < Lib->NombreOptions(); ++k) EXPECT_TRUE(Lib->EstParDefaut(k)) << Lib->NomOption(k);
  Possede<TOptionsWrapperGradalis> App(Creer<TOptionsWrapperGradalis>());
  App->Declarer();
  EXPECT_EQ(App->NombreOptions(), 10);
  EXPECT_TRUE(App->Valeurs->Existe("CandidateRelease"));

  // The file is read at start-up only when the compiled debug default is on.
  Dossier.Ecrire("Options librairies.xml",
                 "<Options><Proprietes nom='trace'><Boolean nom='actif' val='-1'/></Proprietes></Options>");
  InitialiserOptions(false);
  EXPECT_FALSE(OptionsLibrairies.Debug);
  EXPECT_FALSE(OptionsLibrairies.TraceActif);
  EXPECT_EQ(OptionsLibrairies.ResultatBaseProfondeurPileAppels, -1);
  InitialiserOptions(true);
  EXPECT_TRUE(OptionsLibrairies.Debug);
  EXPECT_TRUE(OptionsLibrairies.TraceActif);
  EXPECT_EQ(OptionsLibrairies.ResultatBaseProfondeurPileAppels, 5);
  EXPECT_EQ(OptionsGradalis.TaillePaquetsHebergementMo, 5);
}

}  // namespace
}  // namespace grd
