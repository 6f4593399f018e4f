// The functional-rights record, its numbered set, and the rights of the
// connected user and of a group.
#include <gtest/gtest.h>

#include <set>

#include "EssaiUtilisateurs.h"
#include "users/DroitsFonctionnels.h"

namespace grd {
namespace {

using namespace essai_utilisateurs;

class Droits : public BaseEssai {
 protected:
  void TearDown() override {
    DefinirNombreSemainesGrille(nullptr);
    BaseEssai::TearDown();
  }
};

TEST(NumerotationDroits, ChaqueNumeroUneFoisHorsDesTrous) {
  std::set<Integer> Vus;
  for (const TDescriptionDroit& D : DescriptionsDroits()) {
    EXPECT_TRUE(Vus.insert(D.Numero).second) << D.Numero;
    EXPECT_FALSE(D.Numero == 0 || (D.Numero >= 82 && D.Numero <= 89) || (D.Numero >= 115 && D.Numero <= 119) ||
                 D.Numero > 122)
        << D.Numero;
  }
  EXPECT_EQ(Vus.size(), 109u);
  // A few rows of the numbering, which is a stored format.
  struct Cas {
    bool TypeDroitsFonctionnels::*Champ;
    Integer Numero;
  } Table[] = {{&TypeDroitsFonctionnels::ModifPhotoEleve, 1},
               {&TypeDroitsFonctionnels::GenererFichierNotes, 44},
               {&TypeDroitsFonctionnels::AccesCahierDeTexte, 112},
               {&TypeDroitsFonctionnels::AccesTableauDeBord, 80},
               {&TypeDroitsFonctionnels::Reserve36, 36},
               {&TypeDroitsFonctionnels::Reserve41, 41}};
  for (const Cas& C : Table) {
    TypeDroitsFonctionnels R;
    R.*C.Champ = true;
    TypeEnsembleDroits Attendu;
    Attendu.Ajouter(C.Numero);
    EXPECT_EQ(DroitsVersEnsemble(R), Attendu) << C.Numero;
  }
}

TEST_F(Droits, AllerRetourDuNumeroAuChamp) {
  DefinirNombreSemainesGrille([] { return std::optional<Integer>(40); });
  for (Integer N : {1, 36, 41, 81, 90, 114, 120, 122}) {
    TypeEnsembleDroits E;
    E.Ajouter(N);
    EXPECT_TRUE(DroitsVersEnsemble(EnsembleVersDroits(E)).Contient(N)) << N;
  }
  for (Integer N : {0, 82, 89, 115, 119, 135, 255}) {
    TypeEnsembleDroits E;
    E.Ajouter(N);
    EXPECT_FALSE(DroitsVersEnsemble(EnsembleVersDroits(E)).Contient(N)) << N;
  }
}

TEST_F(Droits, LesSemainesSurSixBits) {
  struct Cas {
    std::optional<Integer> Grille;
    Cardinal Precedente, Suivante;
    Cardinal PrecedenteRelue, SuivanteRelue;
  } Table[] = {
      {40, 5, 33, 5, 33},
      {40, 0, 1, 0, 1},
      {40, 41, 41, 0, 0},  // more than the grid: not stored
      {63, 63, 63, 63, 63},
      {std::nullopt, 5, 9, 0, 1},  // no grid
  };
  for (const Cas& C : Table) {
    DefinirNombreSemainesGrille([&] { return C.Grille; });
    TypeDroitsFonctionnels R;
    R.SemainePrecedente = C.Precedente;
    R.SemaineSuivante = C.Suivante;
    const TypeDroitsFonctionnels Relu = EnsembleVersDroits(DroitsVersEnsemble(R));
    EXPECT_EQ(Relu.SemainePrecedente, C.PrecedenteRelue) << C.Precedente;
    EXPECT_EQ(Relu.SemaineSuivante, C.SuivanteRelue) << C.Suivante;
  }
  // Encoded 5 = 4 + 1: numbers 123 and 125.
  DefinirNombreSemainesGrille([] { return std::optional<Integer>(40); });
  TypeDroitsFonctionnels R;
  R.SemainePrecedente = 5;
  const TypeEnsembleDroits E = DroitsVersEnsemble(R);
  EXPECT_TRUE(E.Contient(123));
  EXPECT_FALSE(E.Contient(124));
  EXPECT_TRUE(E.Contient(125));
  // Read from a grid of fewer weeks than stored.
  DefinirNombreSemainesGrille([] { return std::optional<Integer>(3); });
  const TypeDroitsFonctionnels Court = EnsembleVersDroits(E);
  EXPECT_EQ(Court.SemainePrecedente, 0u);
}

TEST_F(Droits, DroitsDeLUtilisateurConnecte) {
  DefinirNombreSemainesGrille([] { return std::optional<Integer>(40); });
  // No login, base opened here: every modification right, no consultation-only right.
  OublierUtilisateurCourant();
  TypeDroitsFonctionnels R = DroitsUtilisateurCourant();
  EXPECT_TRUE(R.ModifPhotoEleve);
  EXPECT_TRUE(R.AccesCahierDeTexte);
  EXPECT_FALSE(R.AccesToutResultatConsult);
  EXPECT_EQ(R.SemainePrecedente, 0u);
  EXPECT_EQ(R.SemaineSuivante, 0u);

  // Unknown user, user without a group: the consultation set.
  for (const char* L : {"PROF", "SEUL"}) {
    DefinirLoginUtilisateurCourant(L);
    R = DroitsUtilisateurCourant();
    EXPECT_FALSE(R.ModifPhotoEleve) << L;
    EXPECT_TRUE(R.AccesPhotoEleve) << L;
    EXPECT_TRUE(R.AccesToutResultatConsult) << L;
  }
  DefinirNombreSemainesGrille([] { return std::optional<Integer>(40); });
  R = DroitsUtilisateurCourant();
  EXPECT_EQ(R.SemainePrecedente, 0u) << "63 exceeds a 40-week grid";
  EXPECT_EQ(R.SemaineSuivante, 1u);

  // Group intersections: kind 3 holding 8 keeps nothing of it; kind 1
  // holding 120 drops it.
  ASSERT_TRUE(ChercherGroupeUtilisateursParIdent(13));
  TypeGroupeUtilisateurs Consultation = GroupeCourantListe();
  Consultation.DefinirDroit(8, true);
  Consultation.DefinirDroit(90, true);
  ASSERT_TRUE(ModifierGroupeUtilisateurs(Consultation));
  ASSERT_TRUE(AjouterAffectationUtilisateur(Affectation(30, 1, 13, 5)));
  DefinirLoginUtilisateurCourant("SEUL");
  R = DroitsUtilisateurCourant();
  EXPECT_FALSE(R.ModifFicheEleve);
  EXPECT_TRUE(R.AccesPhotoEleve);
  ASSERT_TRUE(ChercherGroupeUtilisateursParIdent(11));
  TypeGroupeUtilisateurs Cpe = GroupeCourantListe();
  Cpe.DefinirDroit(8, true);
  Cpe.DefinirDroit(120, true);
  ASSERT_TRUE(ModifierGroupeUtilisateurs(Cpe));
  DefinirLoginUtilisateurCourant("DUP");
  R = DroitsUtilisateurCourant();
  EXPECT_TRUE(R.ModifFicheEleve);
  EXPECT_FALSE(R.AccesToutResultatConsult);
  EXPECT_EQ(GenreGroupeUtilisateurCourant(), GenreGroupeModification);
  // The caller's cursors are kept.
  ASSERT_TRUE(ChercherUtilisateurParIdent(2));
  DroitsUtilisateurCourant();
  EXPECT_EQ(UtilisateurCourantListe().Ident, 2u);
}

TEST_F(Droits, EnregistrerLesDroitsDUnGroupe) {
  TypeDroitsFonctionnels R;
  R.ModifFicheEleve = true;
  EXPECT_FALSE(EnregistrerDroitsGroupe(10, R)) << "the administration group: nothing sent";
  EXPECT_FALSE(EnregistrerDroitsGroupe(0, R));
  EXPECT_FALSE(EnregistrerDroitsGroupe(77, R));
  ASSERT_TRUE(ChercherGroupeUtilisateursParIdent(12));
  EXPECT_FALSE(EnregistrerDroitsGroupe(11, R)) << "no connection";
  EXPECT_EQ(GroupeCourantListe().Ident, 12u);
}

}  // namespace
}  // namespace grd
