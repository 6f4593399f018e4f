// The categories of functional rights behind the rights editor.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EssaiUtilisateurs.h"
#include "users/CategoriesDroits.h"

namespace grd {
namespace {

using namespace essai_utilisateurs;

class Categories : public BaseEssai {
 protected:
  static std::unique_ptr<TCategorieDroitsFonctionnels> Construite(TypeCategoriesAutorisations C, Cardinal Groupe = 11) {
    auto Cat = CreerCategorieDroits(C, Groupe);
    Cat->Construire();
    return Cat;
  }
};

TEST_F(Categories, ArbreDesElevesEtDependants) {
  auto Cat = Construite(LCA_Eleves);
  ASSERT_EQ(Cat->NombreDroits(), 22);
  EXPECT_EQ(Cat->Cle(0), "AccesDossierEleve");
  EXPECT_EQ(Cat->Cle(21), "EnvoiSMSEleveDivers");
  EXPECT_EQ(Cat->Cle(22), "");
  EXPECT_EQ(Cat->Cle(-1), "");
  EXPECT_EQ(Cat->Droit("ModifLoginMDPEleve")->CleParent, "ModifFicheEleve");
  EXPECT_EQ(Cat->Droit("ModifLoginMDPEleve")->Niveau, 4);
  EXPECT_EQ(Cat->Libelle("ModifLoginMDPEleve"), "Modifier les identifiant et mots de passe");
  EXPECT_EQ(Cat->Dependants("AccesFicheEleve"), (std::vector<std::string>{"ModifFicheEleve"}));
  EXPECT_EQ(Cat->Dependants("AccesDossierEleve").size(), 14u);
  EXPECT_EQ(Cat->Dependants("AccesDossierEleve").back(), "AccesDossierEleveSanction");
  EXPECT_TRUE(Cat->Dependants("PublipostageEleveDivers").empty());
  EXPECT_TRUE(Cat->Droit("PublipostageEleveDivers")->CleParent.empty());
  // Keys the category does not hold give the neutral answers.
  EXPECT_EQ(Cat->Droit("AccesService"), nullptr);
  EXPECT_EQ(Cat->Libelle("AccesService"), "");
  EXPECT_FALSE(Cat->EstDisponible("AccesService"));
  EXPECT_FALSE(Cat->EstActif("AccesService"));
  EXPECT_EQ(Cat->Valeur("AccesService"), TValeurDroit(false));
  EXPECT_EQ(Cat->Genre("AccesService"), GenreDroitBooleen);
}

TEST_F(Categories, EnfantsInactifsSousUnParentRetire) {
  auto Cat = Construite(LCA_Eleves);
  TypeDroitsFonctionnels D;
  D.AccesDossierEleve = false;
  D.AccesFicheEleve = true;
  D.ModifFicheEleve = true;
  Cat->Lire(D);
  for (Integer I = 0; I < Cat->NombreDroits(); ++I) {
    const auto* Droit = Cat->Droit(Cat->Cle(I));
    if (Droit->Niveau == 2) {
      EXPECT_FALSE(Droit->Actif) << Droit->Cle;
    } else if (Droit->Niveau == 1) {
      EXPECT_TRUE(Droit->Actif) << Droit->Cle;
    }
  }
  EXPECT_TRUE(Cat->EstActif("ModifFicheEleve"));
  EXPECT_EQ(Cat->Valeur("AccesFicheEleve"), TValeurDroit(true));
  D.AccesFicheEleve = false;
  Cat->Lire(D);
  EXPECT_FALSE(Cat->EstActif("ModifFicheEleve"));
  EXPECT_TRUE(Cat->EstActif("ModifLoginMDPEleve")) << "its own parent still holds";
}

TEST_F(Categories, DroitsNumeriquesSeulementEnConsultationDesAbsences) {
  for (Byte C = LCA_Eleves; C < LCA_Autres_Acces; ++C) {
    auto Cat = Construite(TypeCategoriesAutorisations(C));
    EXPECT_EQ(Cat->NombreDroitsNumeriques(), C == LCA_Absences_Consult ? 2 : 0) << int(C);
  }
  EXPECT_EQ(CreerCategorieDroits(LCA_Autres_Acces, 11), nullptr);
  auto Cat = Construite(LCA_Absences_Consult);
  EXPECT_EQ(Cat->Genre("SemaineSuivante"), GenreDroitNombre);
  EXPECT_EQ(Cat->Droit("SemaineSuivante")->CleParent, "AccesAbsenceSemaineConsult");
  TypeDroitsFonctionnels D;
  D.SemainePrecedente = 4;
  D.AccesAbsences = true;  // shown as the consultation key of the same right
  Cat->Lire(D);
  EXPECT_EQ(Cat->Valeur("SemainePrecedente"), TValeurDroit(Integer(4)));
  EXPECT_EQ(Cat->Valeur("AccesAbsenceConsult"), TValeurDroit(true));
  EXPECT_FALSE(Cat->EstActif("SemainePrecedente"));
  EXPECT_TRUE(Cat->EcrireDroit("SemaineSuivante", Integer(3), D));
  EXPECT_EQ(D.SemaineSuivante, 3u);
  EXPECT_TRUE(Cat->EcrireDroit("AccesStatAbsClasseConsult", true, D));
  EXPECT_TRUE(D.VisualisationStat);
  // Empty key refused; a key of another category accepted and ignored.
  TypeDroitsFonctionnels Avant = D;
  EXPECT_FALSE(Cat->EcrireDroit("", true, D));
  EXPECT_TRUE(Cat->EcrireDroit("AccesService", true, D));
  EXPECT_FALSE(D.AccesService);
  EXPECT_EQ(DroitsVersEnsemble(D), DroitsVersEnsemble(Avant));
}

TEST_F(Categories, QuatreDesCinqDroitsInternetProposes) {
  auto Cat = Construite(LCA_Internet);
  EXPECT_EQ(Cat->NombreDroits(), 5);
  EXPECT_EQ(Cat->NombreDroitsBooleens(), 4);
  EXPECT_FALSE(Cat->EstDisponible("SaisieFournituresScolaires"));
}

TEST_F(Categories, DispenseEtImposesSeulementPourLInfirmerie) {
  struct Cas {
    Cardinal Groupe;
    bool Infirmier;
  };
  for (const Cas& C : {Cas{12, true}, Cas{11, false}, Cas{0, false}}) {
    auto Cat = Construite(LCA_Eleves, C.Groupe);
    EXPECT_EQ(Cat->EstDisponible("AccesDossierEleveDispense"), C.Infirmier) << C.Groupe;
    EXPECT_EQ(Cat->EstImpose("AccesDossierEleve"), C.Infirmier) << C.Groupe;
    EXPECT_EQ(Cat->EstImpose("AccesDossierEleveInfirmerie"), C.Infirmier) << C.Groupe;
    EXPECT_FALSE(Cat->EstImpose("AccesFicheEleve"));
    EXPECT_EQ(Cat->NombreDroitsBooleens(), C.Infirmier ? 22 : 21);
  }
  auto Absences = Construite(LCA_Absences, 12);
  EXPECT_FALSE(Absences->EstImpose("AccesAbsences"));
}

TEST_F(Categories, DecalageParNiveau) {
  auto Cat = Construite(LCA_Eleves);
  EXPECT_EQ(Cat->Decalage("AccesDossierEleve"), 5);
  EXPECT_EQ(Cat->Decalage("AccesFicheEleve"), 25);
  EXPECT_EQ(Cat->Decalage("ModifFicheEleve"), 45);
  EXPECT_EQ(Cat->Decalage("ModifLoginMDPEleve"), 65);
  EXPECT_EQ(Cat->Decalage("Inconnu"), 0);
  Cat->AjouterDroitSimple("Profond", "x", 5, true, "ModifLoginMDPEleve", GenreDroitBooleen);
  EXPECT_EQ(Cat->Decalage("Profond"), 0);
  // Adding a known key again updates it in place.
  Cat->DefinirValeur("AccesDossierEleve", true);
  Cat->AjouterDroitSimple("AccesDossierEleve", "Autre", 1, false, "", GenreDroitBooleen);
  EXPECT_EQ(Cat->NombreDroits(), 23);
  EXPECT_EQ(Cat->Cle(0), "AccesDossierEleve");
  EXPECT_EQ(Cat->Libelle("AccesDossierEleve"), "Autre");
  EXPECT_EQ(Cat->Valeur("AccesDossierEleve"), TValeurDroit(false));
  EXPECT_TRUE(Cat->Dependants("AccesDossierEleve").empty());
}

TEST_F(Categories, ChaqueCleDesCategoriesEstUnChampDuRecord) {
  // Every Boolean key written true then read back through a fresh object.
  for (Byte C = LCA_Eleves; C < LCA_Autres_Acces; ++C) {
    auto Cat = Construite(TypeCategoriesAutorisations(C), 12);
    TypeDroitsFonctionnels D;
    for (Integer I = 0; I < Cat->NombreDroits(); ++I)
      if (Cat->Genre(Cat->Cle(I)) == GenreDroitBooleen) {
        ASSERT_TRUE(Cat->EcrireDroit(Cat->Cle(I), true, D));
      }
    auto Relue = Construite(TypeCategoriesAutorisations(C), 12);
    Relue->Lire(D);
    for (Integer I = 0; I < Relue->NombreDroits(); ++I)
      if (Relue->Genre(Relue->Cle(I)) == GenreDroitBooleen) {
        EXPECT_EQ(Relue->Valeur(Relue->Cle(I)), TValeurDroit(true)) << int(C) << " " << Relue->Cle(I);
      }
  }
}

TEST_F(Categories, ListesDeCategories) {
  TListeTypeCategoriesAutorisations L;
  L.Add(LCA_Stage);
  TListeCategorieEncadrement().Remplir(L);
  EXPECT_EQ(L.Count, 5);
  EXPECT_EQ(L.Get(0), LCA_Eleves);
  EXPECT_EQ(L.Get(-1), LCA_Courriers);
  EXPECT_THROW(L.Get(5), std::out_of_range);
  EXPECT_THROW(L.Get(-6), std::out_of_range);
  TListeCategorieConseiller().Remplir(L);
  EXPECT_EQ(L.Count, 6);
  EXPECT_EQ(L.Get(5), LCA_Stage);
  TListeCategoriesGroupeModif().Remplir(L);
  EXPECT_EQ(L.Count, 17);
  EXPECT_EQ(L.Get(-1), LCA_Imports);
  TListeCategoriesGroupeConsult().Remplir(L);
  EXPECT_EQ(L.Count, 8);
  EXPECT_EQ(L.Get(0), LCA_Eleves_Professeurs_Consult);
  EXPECT_EQ(L.Get(-1), LCA_Sanctions_Consult);
  TListeCategorieInfirmerie().Remplir(L);
  L.AddList(L);
  EXPECT_EQ(L.Count, 2);
  for (int I = 0; I < 40; ++I) L.Add(LCA_Notes);
  EXPECT_EQ(L.Count, 42);
  EXPECT_EQ(L.Get(1), LCA_Eleves);
  std::string Texte = "x";
  LibelleCategorie(26, Texte);
  EXPECT_EQ(Texte, "");
}

}  // namespace
}  // namespace grd
