// The class operations that reach other tables, with those tables standing
// behind their ports: deleting a selection (in-use classes kept, texts,
// answer), changing the level of a selection, teacher names, marks-statement
// models, the main-teacher and group walks, the extraction of unused
// classes and the follow-up of a genre change.
#include <gtest/gtest.h>

#include "ClassesEssai.h"
#include "PortsValeursFactices.h"
#include "tables/structure/OperationsClasses.h"
#include "tables/structure/OperationsClassesLiees.h"
#include "tables/structure/RelationNiveauPeriode.h"
#include "tables/structure/SelectionPeriode.h"
#include "values/TempsGRD.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace operations_classes_liees_essai {

using classes_essai::BaseClasses;

constexpr TDateTime P = 40000, D1 = 40090, D2 = 40180, D3 = 40300, D4 = 40150, D5 = 40330, D6 = 40364;

class OperationsClassesLiees : public BaseClasses {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    TTempsGRD::TEmplacement T;
    T.PremiereDate = P;
    T.DerniereDate = P + 364;
    T.DatesPeriodes = {D1, D2, D3, D4, D5, D6};
    TTempsGRD::MettreAJour(0, T);
    BaseClasses::SetUp();
    Niveaux->CreerArticlesParDefaut();
    Classes->CreerArticlesParDefaut();  // the default class, article 1
    Modele = Reference(Maquettes.get(), 21, "Modèle");
    DefinirDialogueMessage(&Dialogue);
  }
  void TearDown() override {
    DefinirDialogueMessage(nullptr);
    DefinirPortsOperationsClasses({});
    DefinirClassesDesElevesDuGroupe(nullptr);
    SelectionPeriode() = TSelectionPeriode{};
    BaseClasses::TearDown();
    TTempsGRD::MettreAJour(0, TTempsGRD::TEmplacement{});
  }
  Cardinal Classe(const char* Nom, Integer RangNiveau = 1, bool Historique = false, Cardinal PP1 = 0,
                  Cardinal PP2 = 0) {
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Nom.SetValeur(Nom);
    C.NumeroNiveau = TNiveau::NiveauPredefini(RangNiveau);
    C.NumeroMaquetteReleve = Modele;
    C.Historique = Historique ? 1 : 0;
    C.NumeroProfPrincipal = PP1;
    C.NumeroProfPrincipal2 = PP2;
    Cardinal n = 0;
    Classes->CreerArticle(&C, n);
    return n;
  }
  TypeClasse Lue(Cardinal n) {
    TypeClasse C;
    TNetClasse::Lire(n, C);
    return C;
  }
  // Walks with Parcourir and answers the classes met.
  template <class F>
  std::vector<Cardinal> Vues(F Parcourir) {
    std::vector<Cardinal> L;
    Parcourir([&] { return L.push_back(XiNumeroCourant(TNetClasse::Courant())), false; });
    return L;
  }
  Cardinal Modele = 0;
  TDialogueMessageFactice Dialogue;
};

// In use: a teaching service (A) or a student at any date (H, outside the
// school year); B and C are free.
TEST_F(OperationsClassesLiees, SuppressionDUneSelection) {
  const Cardinal A = Classe("A"), B = Classe("B"), C = Classe("C"), H = Classe("H", 1, true);
  TPortsOperationsClasses Ports;
  Ports.ClasseAServices = [=](Cardinal n) { return n == A; };
  Ports.ElevesDeClasse = [=](Cardinal n, TDateTime Debut, TDateTime Fin, std::vector<Cardinal>& L) {
    L.clear();
    if (n == H && Debut <= P - 400 && Fin >= P - 400) L.push_back(7);
  };
  DefinirPortsOperationsClasses(Ports);
  EXPECT_TRUE(ClasseUtilisee(A));
  EXPECT_TRUE(ClasseUtilisee(H));
  EXPECT_FALSE(ClasseUtilisee(B));

  std::vector<Cardinal> Liste;
  EXPECT_FALSE(SupprimerClasses(Liste));  // nothing asked for an empty list
  EXPECT_TRUE(Dialogue.Messages.empty());

  struct Cas {
    std::vector<Cardinal> Liste;
    const char* Texte;
  };
  for (const Cas& c : {Cas{{A}, "Cette classe ne peut pas être supprimée car elle est utilisée."},
                       Cas{{A, H}, "Ces classes ne peuvent pas être supprimées car elles sont utilisées."}}) {
    Dialogue.Messages.clear();
    Liste = c.Liste;
    EXPECT_FALSE(SupprimerClasses(Liste));
    ASSERT_EQ(Dialogue.Messages.size(), 1u);
    EXPECT_EQ(Dialogue.Messages[0].Texte, c.Texte);
    EXPECT_EQ(Dialogue.Messages[0].Genre, TGenreDialogue::Information);
    EXPECT_EQ(Liste, c.Liste);
  }

  // No: nothing deleted.
  Dialogue.Messages.clear();
  Dialogue.Reponse = ResultatNon;
  Liste = {B, C};
  EXPECT_FALSE(SupprimerClasses(Liste));
  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].Texte, "Voulez-vous supprimer les classes sélectionnées ?");
  EXPECT_TRUE(TNetClasse::Existe(B));
  EXPECT_TRUE(TNetClasse::Existe(C));

  // Yes: the free class deleted, the kept historical one out of the
  // extraction, the list the classes kept.
  XiAllerANumero(TNetClasse::Courant(), H);
  DefinirExtraitClasseCourante(true);
  ASSERT_TRUE(Lue(H).Extrait);
  Dialogue.Messages.clear();
  Dialogue.Reponse = ResultatOui;
  Liste = {A, B, H};
  EXPECT_TRUE(SupprimerClasses(Liste));
  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].Texte, "2 classe(s) ne seront pas supprimées.\r\nVoulez-vous supprimer les autres classes ?");
  EXPECT_FALSE(TNetClasse::Existe(B));
  EXPECT_EQ(Liste, (std::vector<Cardinal>{A, H}));
  EXPECT_FALSE(Lue(H).Extrait);
  EXPECT_TRUE(Lue(A).Extrait);

  // The first teacher is warned that the students of the year go too.
  Ports.EstProfesseurConnecteNumeroUn = [] { return true; };
  Ports.ElevesDeClasse = [=](Cardinal n, TDateTime, TDateTime, std::vector<Cardinal>& L) {
    L.clear();
    if (n == A) L.push_back(7);
  };
  Ports.ClasseAServices = [](Cardinal) { return false; };
  DefinirPortsOperationsClasses(Ports);
  Dialogue.Messages.clear();
  Dialogue.Reponse = ResultatNon;
  Liste = {A, C};
  EXPECT_FALSE(SupprimerClasses(Liste));
  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].Texte,
            "Tous les élèves de ces classes vont être supprimés.\r\n"
            "1 classe(s) ne sera pas supprimée.\r\nVoulez-vous supprimer les autres classes ?");
}

TEST_F(OperationsClassesLiees, ChangementDeNiveau) {
  const Cardinal A = Classe("3A", 4), B = Classe("3B", 4);
  const Cardinal N4 = TNiveau::NiveauPredefini(3);
  SelectionPeriode().FiltreDatePeriode.DateDebut = D1;
  SelectionPeriode().FiltreDatePeriode.DateFin = D2;
  XiAllerANumero(TNetClasse::Courant(), B);

  // The classes had a level: the user is asked; No changes nothing.
  Dialogue.Reponse = ResultatNon;
  EXPECT_FALSE(ChangerNiveauClasses(N4, {A}));
  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].Texte,
            "Si vous avez saisi des orientations pour les élèves de la classe 3A, celles ci seront supprimées par le "
            "changement de niveau de la classe, voulez vous effectivement changer le niveau d'orientation de la "
            "classe?");
  EXPECT_EQ(Dialogue.Messages[0].Boutons, TBoutonsDialogue::OuiNon);
  EXPECT_EQ(NiveauClasse(A), TNiveau::NiveauPredefini(4));

  // Yes: the level written (the default change goes through the gateway).
  Dialogue.Reponse = ResultatOui;
  EXPECT_TRUE(ChangerNiveauClasses(N4, {A, B}));
  EXPECT_NE(Dialogue.Messages[1].Texte.find("des classes sélectionnées ?"), std::string::npos);
  EXPECT_EQ(NiveauClasse(A), N4);
  EXPECT_EQ(NiveauClasse(B), N4);
  EXPECT_EQ(XiNumeroCourant(TNetClasse::Courant()), B);

  // The class service gets the selected period's dates; none when no class
  // of the list had a level (the default class has none).
  struct Appel {
    std::vector<Cardinal> Classes;
    Cardinal Niveau;
    TDateTime Debut, Fin;
  };
  std::vector<Appel> Appels;
  TPortsOperationsClasses Ports;
  Ports.ModifierNiveauTableau = [&](const std::vector<Cardinal>& L, Cardinal Niveau, TDateTime Debut,
                                    TDateTime Fin) {
    Appels.push_back({L, Niveau, Debut, Fin});
    return true;
  };
  DefinirPortsOperationsClasses(Ports);
  Dialogue.Messages.clear();
  EXPECT_TRUE(ChangerNiveauClasses(N4, {A}));
  EXPECT_TRUE(ChangerNiveauClasses(N4, {1}));
  EXPECT_EQ(Dialogue.Messages.size(), 1u);
  ASSERT_EQ(Appels.size(), 2u);
  EXPECT_EQ(Appels[0].Classes, std::vector<Cardinal>{A});
  EXPECT_EQ(Appels[0].Debut, D1);
  EXPECT_EQ(Appels[0].Fin, D2);
  EXPECT_EQ(Appels[1].Debut, 0);
  EXPECT_EQ(Appels[1].Fin, 0);
}

TEST_F(OperationsClassesLiees, NomsDesProfesseursEtModeles) {
  const Cardinal T = Reference(Professeurs.get(), 11, "T"), U = Reference(Professeurs.get(), 12, "U");
  const Cardinal Deux = Classe("A", 1, false, T, U), Second = Classe("B", 1, false, 0, 0), Aucun = Classe("C");
  TypeClasse S = Lue(Second);
  S.NumeroProfPrincipal2 = U;  // stored so, without the exchange
  Classes->ModifierArticle(Second, &S);
  TPortsOperationsClasses Ports;
  Ports.NomCompletProfesseur = [=](Cardinal p, bool AvecCivilite, bool AvecPrenom) {
    std::string N = p == T ? "Martin" : "Durand";
    if (AvecCivilite) N = "M. " + N;
    if (AvecPrenom) N += " Paul";
    return N;
  };
  Ports.ClasseDEleve = [=](Cardinal Eleve, TDateTime) { return Eleve == 5 ? Deux : Eleve == 6 ? Aucun : 0; };
  DefinirPortsOperationsClasses(Ports);
  EXPECT_EQ(TClasseOperations::NomProfPrincipal(Deux, false, true), "Martin Paul");
  EXPECT_EQ(TClasseOperations::NomsProfsPrincipaux(Deux, true, false), "M. Martin, M. Durand");
  EXPECT_EQ(TClasseOperations::NomsProfsPrincipaux(Second, false, false), "Durand");
  EXPECT_EQ(TClasseOperations::NomsProfsPrincipaux(Aucun, false, false), "");
  EXPECT_EQ(ProfsPrincipauxDeEleve(5, P), "M. Martin, M. Durand");
  EXPECT_EQ(ProfsPrincipauxDeEleve(6, P), "Sans classe");  // a class without main teacher
  EXPECT_EQ(ProfsPrincipauxDeEleve(7, P), "Sans classe");  // no class that day

  std::string Genre;
  LibelleGenreNotation(Trimestrielle, Genre);
  EXPECT_EQ(TClasseOperations::LibelleGenreNotation(Deux), Genre);
  std::string Niveau;
  TNiveau::Libelle(TNiveau::NiveauPredefini(1), false, Niveau);
  EXPECT_EQ(TClasseOperations::LibelleNiveau(Deux, false), Niveau);
  EXPECT_EQ(TClasseOperations::LibelleNiveau(0, false), "");

  // Models: while no model table answers, the class has none.
  EXPECT_EQ(TClasseOperations::MaquetteReleve(Deux), Modele);
  EXPECT_FALSE(ClasseAMaquetteReleve(Deux));
  EXPECT_TRUE(OptionMaquetteReleveClasse1(Deux));
  EXPECT_FALSE(OptionMaquetteReleveClasse2(Deux));
  Ports.MaquetteReleveExiste = [=](Cardinal m) { return m == Modele; };
  Ports.LibelleMaquetteReleve = [](Cardinal) { return std::string("Relevé standard"); };
  Ports.OptionMaquetteReleve = [](Cardinal, Integer Option) { return Option == 2; };
  DefinirPortsOperationsClasses(Ports);
  EXPECT_TRUE(ClasseAMaquetteReleve(Deux));
  EXPECT_EQ(LibelleMaquetteReleveClasse(Deux), "Relevé standard");
  EXPECT_FALSE(OptionMaquetteReleveClasse1(Deux));
  EXPECT_TRUE(OptionMaquetteReleveClasse2(Deux));
  EXPECT_FALSE(OptionMaquetteReleveClasses1({Deux, Aucun}));
  EXPECT_EQ(TexteDateConseilSelection(), "");  // no official period selected
}

TEST_F(OperationsClassesLiees, ParcoursParProfesseurEtParGroupe) {
  const Cardinal T = Reference(Professeurs.get(), 11, "T"), U = Reference(Professeurs.get(), 12, "U");
  const Cardinal A = Classe("3A", 4, false, T), B = Classe("4B", 3, false, T), C = Classe("3C", 4, false, T),
                 D = Classe("3D", 4, false, U, T), E = Classe("3E", 4, false, U);
  Cardinal Courant = 0;
  TPortsOperationsClasses Ports;
  Ports.ProfesseurCourant = [&] { return Courant; };
  Ports.ProfesseurConnecte = [&] { return Courant; };
  DefinirPortsOperationsClasses(Ports);
  EXPECT_TRUE(Vues(ParcourirClassesProfPrincipalCourant).empty());  // no current teacher
  EXPECT_EQ(NombreClasses3EMEExtraites(true), 4);                   // no connected teacher: no filter
  Courant = T;
  XiAllerANumero(TNetClasse::Courant(), E);
  EXPECT_EQ(Vues(ParcourirClassesProfPrincipalCourant), (std::vector<Cardinal>{A, B, C, D}));
  // Key 4 stops at 4B; key 5 goes on.
  EXPECT_EQ(Vues(ParcourirClassesProfPrincipalCourantDe3EME), (std::vector<Cardinal>{A, D}));
  EXPECT_EQ(NombreClassesProfPrincipalCourant(), 4);
  EXPECT_EQ(XiNumeroCourant(TNetClasse::Courant()), E);
  EXPECT_EQ(NombreClasses3EMEExtraites(true), 3);
  EXPECT_EQ(NombreClasses3EMEExtraites(false), 4);

  // Groups: the classes of the group's students over the dates.
  DefinirClassesDesElevesDuGroupe([=](Cardinal Groupe, TDateTime Debut, TDateTime, std::vector<Cardinal>& L) {
    L.clear();
    if (Groupe == 9) L = Debut < D2 ? std::vector<Cardinal>{C, A} : std::vector<Cardinal>{B};
  });
  EXPECT_EQ(Vues([](auto R) { return ParcourirClassesGroupe(9, P, D1, R); }), (std::vector<Cardinal>{C, A}));
  EXPECT_EQ(Vues([](auto R) { return ParcourirClassesGroupe(9, D3, D3, R); }), std::vector<Cardinal>{B});
  EXPECT_TRUE(Vues([](auto R) { return ParcourirClassesGroupe(8, P, D1, R); }).empty());
  EXPECT_EQ(NombreClassesGroupeCourant(P, D1), 0);  // no current group
}

TEST_F(OperationsClassesLiees, ExtractionDesClassesInutiliseesEtListes) {
  const Cardinal A = Classe("A"), B = Classe("B"), C = Classe("C"), H = Classe("H", 1, true);
  TPortsOperationsClasses Ports;
  Ports.ClasseAServices = [=](Cardinal n) { return n == A; };
  // B has a student this year; C had one long ago only.
  Ports.ElevesDeClasse = [=](Cardinal n, TDateTime Debut, TDateTime Fin, std::vector<Cardinal>& L) {
    L.clear();
    if ((n == B && Debut <= P + 10 && Fin >= P + 10) || (n == C && Debut <= P - 400)) L.push_back(3);
  };
  Ports.ProfesseursDesServicesDeClasse = [=](Cardinal n, std::vector<Cardinal>& L) {
    L = n == A ? std::vector<Cardinal>{4, 4} : std::vector<Cardinal>{};
  };
  Ports.RelationsElevesDeClasse = [=](Cardinal n, TDateTime, TDateTime, std::vector<Cardinal>& L) {
    L = n == B ? std::vector<Cardinal>{31} : std::vector<Cardinal>{};
  };
  Ports.ClasseEnseigneMatiere = [=](Cardinal n, Cardinal Matiere) { return n == A && Matiere == 2; };
  DefinirPortsOperationsClasses(Ports);
  XiAllerANumero(TNetClasse::Courant(), H);
  ExtraireClassesInutilisees();
  EXPECT_EQ(XiNumeroCourant(TNetClasse::Courant()), H);
  for (const auto& [n, Attendu] : {std::pair{A, false}, {B, false}, {C, true}, {H, false}})
    EXPECT_EQ(Lue(n).Extrait != 0, Attendu) << n;
  EXPECT_TRUE(TClasseOperations::AEleves(C));
  EXPECT_FALSE(TClasseOperations::AEleves(A));
  EXPECT_FALSE(TClasseOperations::AHistorique(A));

  std::vector<Cardinal> L;
  ProfesseursDeClasse(A, L);
  EXPECT_EQ(L, (std::vector<Cardinal>{4, 4}));  // duplicates kept
  ElevesClasseEntreDates(B, P, D1, L);
  EXPECT_EQ(L, std::vector<Cardinal>{31});
  CoursDeClasse(A, L);
  EXPECT_TRUE(L.empty());
  EXPECT_TRUE(NiveauUtiliseMatiere(TNiveau::NiveauPredefini(1), 2));
  EXPECT_FALSE(NiveauUtiliseMatiere(TNiveau::NiveauPredefini(1), 3));
  EXPECT_FALSE(NiveauUtiliseMatiere(TNiveau::NiveauPredefini(2), 2));
}

TEST_F(OperationsClassesLiees, ChangementDeGenre) {
  const Cardinal A = Classe("A"), B = Classe("B");
  std::vector<std::pair<Cardinal, TypeGenreNotation>> Adaptees;
  std::vector<Cardinal> Annuelles;
  std::vector<std::pair<Cardinal, Integer>> Piliers;
  TPortsOperationsClasses Ports;
  Ports.AdapterAuGenre = [&](Cardinal n, TypeGenreNotation, TypeGenreNotation Nouveau) {
    Adaptees.push_back({n, Nouveau});
  };
  Ports.MettreAJourServicesPeriodesAnnuels = [&](Cardinal n) { Annuelles.push_back(n); };
  Ports.ChangerPilierCompetence = [&](Cardinal n, Integer Genre) { Piliers.push_back({n, Genre}); };
  DefinirPortsOperationsClasses(Ports);
  XiAllerANumero(TNetClasse::Courant(), B);
  AppliquerChangementGenreNotation(A, Trimestrielle, Semestrielle);
  AppliquerChangementGenreNotation(A, Semestrielle, Annuelle);
  AppliquerChangementGenreNotation(99, Semestrielle, Annuelle);  // no such class: nothing
  EXPECT_EQ(XiNumeroCourant(TNetClasse::Courant()), B);
  EXPECT_EQ(Adaptees, (std::vector<std::pair<Cardinal, TypeGenreNotation>>{{A, Semestrielle}, {A, Annuelle}}));
  EXPECT_EQ(Annuelles, std::vector<Cardinal>{A});
  // The report-card dates follow the annual genre.
  EXPECT_EQ(Lue(A).DatesBulletins[2], P + 364);
  EXPECT_EQ(Lue(A).PublierBulletins[0], 0);

  for (Integer Genre : {-1, 0, 1, 2, 3}) ChangerPilierCompetenceClasse(A, Genre);
  EXPECT_EQ(Piliers, (std::vector<std::pair<Cardinal, Integer>>{{A, 0}, {A, 1}, {A, 2}}));
  EXPECT_EQ(TClasseOperations::RelationPilierCompetence(A), 0u);
}

}  // namespace operations_classes_liees_essai
}  // namespace
}  // namespace grd
