// The student routines over a base of a few students: finding, the name
// formats, the texts, walks, counts and the students referring to an
// article; and the inert answers of the school-life hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BaseEssaiTrans.h"
#include "framework/TableauIndices.h"
#include "platform/RegistreCrochets.h"
#include "tables/people/Eleve.h"
#include "tables/people/RoutinesEleve.h"
#include "tables/people/VieScolaireEleves.h"

namespace grd {
namespace {
namespace routines_eleve_essai {

using essai_trans::TBaseEssaiTrans;

class RoutinesEleve : public ::testing::Test {
 protected:
  RoutinesEleve() {
    InitialiserModuleTablesPersonnes();
    Base.Version = essai_trans::VersionEssai(11, 0, 1, 5);
    Eleves.reset(TNetEleve::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Eleves.get()};
    Eleves->CreerXi();
    DefinirIndexBaseCourante(0);
  }
  ~RoutinesEleve() override { Eleves->LibererXi(); }

  Cardinal Ajouter(const char* Nom, const char* Prenom, double Naissance, const std::function<void(TypeEleve&)>& Plus = {}) {
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur(Nom);
    E.Prenom.SetValeur(Prenom);
    E.InfoNaissance.Date = Naissance;
    if (Plus) Plus(E);
    Cardinal n = 0;
    Eleves->CreerArticle(&E, n);
    return n;
  }

  TBaseEssaiTrans Base;
  Possede<TNetEleve> Eleves;
};

TEST(FormaterPrenom, Cas) {
  struct Cas {
    const char* Prenom;
    const char* Attendu;
  };
  for (const Cas& c : {Cas{"", ""}, Cas{"MARIE", "Marie"}, Cas{"JEAN-PIERRE", "Jean-Pierre"},
                       Cas{"jean-pierre", "jean-pierre"}, Cas{"éLODIE", "élodie"}, Cas{"ÉLODIE", "Élodie"},
                       // A blank at position 2 or 3 keeps the following words...
                       Cas{"LE PEN", "Le pen"}, Cas{"A B", "A b"},
                       // ... at position 4 or later it ends the first name.
                       Cas{"LOUIS PAUL", "Louis"}, Cas{"ANNE MARIE", "Anne"}, Cas{"ANA MARIA", "Ana"}}) {
    EXPECT_EQ(FormaterPrenom(c.Prenom), c.Attendu) << c.Prenom;
  }
}

TEST_F(RoutinesEleve, DouzeFormatsDuNom) {
  const Cardinal Complet = Ajouter("DURAND", "JEAN-LOUIS", 1, [](TypeEleve& E) {
    E.Prenom2.SetValeur("PAUL HENRI");
    E.Prenom3.SetValeur("MARC");
  });
  const Cardinal SansPrenom = Ajouter("MARTIN", "", 2);
  const Cardinal SansNom = Ajouter("", "zoé", 3);
  struct Cas {
    Cardinal Eleve;
    Integer Format;
    const char* Attendu;
  };
  for (const Cas& c : {Cas{Complet, 0, "DURAND"}, Cas{Complet, 1, "JEAN-LOUIS"}, Cas{Complet, 2, "DURAND Jean-Louis"},
                       Cas{Complet, 3, "DURAND J."}, Cas{Complet, 4, "DJ"}, Cas{Complet, 5, "J. DURAND"},
                       Cas{Complet, 6, "Jean-Louis DURAND"}, Cas{Complet, 7, "JEAN-LOUIS"}, Cas{Complet, 8, "HENRI"},
                       Cas{Complet, 9, "MARC"}, Cas{Complet, 10, "JEAN-LOUIS PAUL HENRI MARC"},
                       Cas{Complet, 11, "DURAND JEAN-LOUIS PAUL HENRI MARC"}, Cas{Complet, 12, ""},
                       Cas{Complet, -1, ""}, Cas{SansPrenom, 2, "MARTIN"}, Cas{SansPrenom, 3, "MARTIN"},
                       Cas{SansPrenom, 4, "M."}, Cas{SansPrenom, 5, "MARTIN"}, Cas{SansPrenom, 6, "MARTIN"},
                       Cas{SansPrenom, 10, ""}, Cas{SansPrenom, 11, "MARTIN"}, Cas{SansNom, 4, "Z."},
                       Cas{SansNom, 3, " Z."}, Cas{0, 0, ""}, Cas{999, 2, ""}}) {
    EXPECT_EQ(LibelleEleve(c.Eleve, c.Format), c.Attendu) << c.Eleve << " format " << c.Format;
  }
  // The current student is the one of the cursor; the routines by Numero
  // leave it there.
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), SansPrenom));
  EXPECT_EQ(LibelleEleve(Complet, 0), "DURAND");
  EXPECT_EQ(LibelleEleveCourant(0), "MARTIN");
  EXPECT_EQ(NomPrenomFormateEleveCourant(), "MARTIN ");
}

TEST_F(RoutinesEleve, RecherchesParClesEtParNoms) {
  const Cardinal a = Ajouter("Durand", "Marie", 40000, [](TypeEleve& E) { E.NumeroNational.SetValeur("12345678901"); });
  const Cardinal b = Ajouter("DURAND", "Paul", 41000, [](TypeEleve& E) { E.Historique = 1; });
  const Cardinal c = Ajouter("Élie", "Anne", 42000);
  TypeEleve Lu;
  ASSERT_TRUE(TEleve::Lire(a, Lu));
  EXPECT_EQ(NumeroEleveDIdent(Lu.Ident), a);
  EXPECT_EQ(IdentEleve(a), Lu.Ident);
  EXPECT_EQ(NumeroEleveDIdent(Lu.Ident + 1000), 0u);
  EXPECT_EQ(NumeroEleveDeNumeroNational("12345678901"), a);
  EXPECT_EQ(NumeroEleveDeNumeroNational("1234567890"), 0u);
  EXPECT_EQ(EleveDeNomPrenom("DURAND", "marie"), a);
  EXPECT_EQ(EleveDeNomPrenom("DURAND", "Mari"), 0u);
  EXPECT_EQ(EleveDeNomEtDateNaissance("durand", 41000), b);
  EXPECT_EQ(EleveDeNomEtDateNaissance("durand", 42000), 0u);
  EXPECT_TRUE(ChercherEleveParNomPrenomDate("DURAND", "MARIE", 40000));
  EXPECT_EQ(XiNumeroCourant(TNetEleve::Courant()), a);
  EXPECT_FALSE(ChercherEleveParNomPrenomDate("DURAND", "MARIE", 40001));
  // Trimmed, ignoring case and accents.
  EXPECT_EQ(TEleve::Chercher(" elie ", "ANNE", Lu, 42000), c);
  EXPECT_EQ(Lu.Nom.GetValeur(), "Élie");
  EXPECT_EQ(TEleve::ChercherHistorique("durand", "paul", 41000), b);
  EXPECT_EQ(TEleve::ChercherHistorique("durand", "marie", 40000), 0u);
  // A surname past every student lands on the last one of key 2.
  EXPECT_TRUE(AllerAEleveDeNom("ZZZ"));
  EXPECT_EQ(XiNumeroCourant(TNetEleve::Courant()), c);
  EXPECT_TRUE(EleveExiste(b));
  EXPECT_FALSE(EleveExiste(b + 100));
  EXPECT_TRUE(EleveHistorique(b));
  EXPECT_FALSE(EleveHistorique(0));
  EXPECT_TRUE(TEleve::EstNumeroNationalValide("12345678901"));
  EXPECT_FALSE(TEleve::EstNumeroNationalValide("1234567890"));
  // A search text longer than the field is cut, never a fault.
  EXPECT_EQ(EleveDeNomPrenom(std::string(40, 'X'), "A"), 0u);
}

TEST_F(RoutinesEleve, ComptesEtMarchesDesElevesHistoriques) {
  EXPECT_EQ(NombreElevesHistoriques(), 0);
  const Cardinal a = Ajouter("A", "a", 1);
  const Cardinal b = Ajouter("B", "b", 1, [](TypeEleve& E) { E.Historique = 1; });
  const Cardinal c = Ajouter("C", "c", 1);
  EXPECT_EQ(NombreElevesHistoriques(), 1);
  EXPECT_EQ(NombreElevesNonHistoriques(), 2);
  std::vector<Cardinal> Liste;
  EXPECT_EQ(ListerElevesNonHistoriques(Liste), 2);
  EXPECT_EQ(Liste, (std::vector<Cardinal>{a, c}));
  std::vector<Cardinal> Vus;
  ParcourirElevesNonHistoriques([&] {
    Vus.push_back(XiNumeroCourant(TNetEleve::Courant()));
    return false;
  });
  EXPECT_EQ(Vus.size(), 2u);
  // True from the callback stops the walk.
  Vus.clear();
  EXPECT_TRUE(ParcourirEleves([&] {
    Vus.push_back(XiNumeroCourant(TNetEleve::Courant()));
    return true;
  }));
  EXPECT_EQ(Vus, (std::vector<Cardinal>{a}));
  TypeEleve E;
  for (Cardinal n : {a, c}) {
    ASSERT_TRUE(TEleve::Lire(n, E));
    E.Historique = 1;
    ASSERT_TRUE(XiModifierArticle(TNetEleve::Courant(), n, &E));
  }
  EXPECT_EQ(NombreElevesHistoriques(), 3);
  EXPECT_EQ(NombreElevesNonHistoriques(), 0);
  (void)b;
}

TEST_F(RoutinesEleve, ElevesReferantUnArticleEtValeursCommunes) {
  const Cardinal a = Ajouter("A", "a", 1, [](TypeEleve& E) {
    E.InfoAnnees[IA_Precedente].NumeroMEF = 7;
    E.InfoAnnees[IA_Encours].NumeroMEF = 7;
    E.InfoAnnees[IA_Precedente].NumeroStatutEleve = 3;
  });
  const Cardinal b = Ajouter("B", "b", 1, [](TypeEleve& E) {
    E.InfoAnnees[IA_Encours].NumeroMEF = 7;
    E.InfoAnnees[IA_Encours].NumeroStatutEleve = 3;
    E.NumeroPays = 5;
  });
  EXPECT_EQ(ElevesDeMEF(7), (std::vector<Cardinal>{a, a, b}));
  EXPECT_EQ(ElevesDeStatut(3, IA_Precedente), (std::vector<Cardinal>{a}));
  EXPECT_EQ(ElevesDeStatut(3, IA_Encours), (std::vector<Cardinal>{b}));
  EXPECT_EQ(ElevesDePays(5), (std::vector<Cardinal>{b}));
  EXPECT_TRUE(ElevesDePays(6).empty());

  TTableauIndices Liste(16);
  EXPECT_TRUE(ElevesOntMemeMEF(Liste));
  Liste.Ajouter(a);
  EXPECT_TRUE(ElevesOntMemeStatut(Liste));
  Liste.Ajouter(b);
  EXPECT_TRUE(ElevesOntMemeMEF(Liste));
  EXPECT_FALSE(ElevesOntMemeStatut(Liste));
  EXPECT_TRUE(ElevesOntMemeSexe(Liste));
}

TEST(TextesEleve, DecoupageNormalisationEtTelephone) {
  std::string M1, M2, R;
  DecouperNomComplet("DE LA FONTAINE", M1, M2, R);
  EXPECT_EQ(M1 + "|" + M2 + "|" + R, "DE|LA|FONTAINE");
  DecouperNomComplet(" DURAND", M1, M2, R);
  EXPECT_EQ(M1 + "|" + M2 + "|" + R, " DURAND||");
  DecouperNomComplet("A B C  D", M1, M2, R);
  EXPECT_EQ(R, "C  D");

  TypeChaineCourte<25> P("JEAN PAUL"), Src2("PAUL"), Src3("LUC"), P3, P2;
  NormaliserPrenomsEleve(P, Src2, Src3, P3, P2);
  EXPECT_EQ(P2.GetValeur(), "");  // after a blank in Prenom
  EXPECT_EQ(P3.GetValeur(), "LUC");
  TypeChaineCourte<25> Vide, Q3, Q2;
  NormaliserPrenomsEleve(Vide, Src2, Src3, Q3, Q2);
  EXPECT_EQ(Q2.GetValeur(), "");
  TypeChaineCourte<25> Paulette("PAULETTE"), R3, R2("ETTE");
  NormaliserPrenomsEleve(Paulette, Src2, Src3, R3, R2);
  EXPECT_EQ(R2.GetValeur(), "ETTE");  // inside a word: kept

  EXPECT_EQ(FormaterTelephonePortable("0612345678"), "06 12 34 56 78");
  EXPECT_EQ(FormaterTelephonePortable("+33612345678"), "+33612345678");
  EXPECT_EQ(FormaterTelephonePortable(""), "");
}

class VieScolaireEssai : public IVieScolaireEleves {
 public:
  Integer NombreRetardsEleveCourantEntre(TDateTime, TDateTime) override { return 4; }
};

TEST(VieScolaireEleves, ParDefautCommeDesTablesVides) {
  IVieScolaireEleves& V = VieScolaireEleves();
  EXPECT_FALSE(V.PunitionEleveCourant());
  EXPECT_FALSE(V.SanctionsEleveCourantEntre(0, 1e6));
  EXPECT_FALSE(V.DispenseEleveCourant());
  EXPECT_FALSE(V.AbsencesGEPEleveCourantEntre(1, 0, 1e6));
  EXPECT_EQ(V.NombreRetardsEleveCourantEntre(0, 1e6), 0);
  EXPECT_FALSE(V.EstDemiJourneeNonOuvree(3));
  bool Appele = false;
  EXPECT_FALSE(V.ParcourirPunitionsDeLAgent(1, [&] { return Appele = true; }));
  EXPECT_FALSE(Appele);

  EnregistrerCrochetsVieScolaireEleves();
  const auto EstDefini = [] {
    for (const TEtatCrochet& C : EtatsCrochets())
      if (C.Nom == "VieScolaireEleves") return C.Defini;
    ADD_FAILURE() << "crochet absent";
    return false;
  };
  EXPECT_FALSE(EstDefini());
  VieScolaireEssai Essai;
  DefinirVieScolaireEleves(&Essai);
  EXPECT_TRUE(EstDefini());
  EXPECT_EQ(VieScolaireEleves().NombreRetardsEleveCourantEntre(0, 1), 4);
  DefinirVieScolaireEleves(nullptr);
  EXPECT_EQ(VieScolaireEleves().NombreRetardsEleveCourantEntre(0, 1), 0);
}

}  // namespace routines_eleve_essai
}  // namespace
}  // namespace grd
