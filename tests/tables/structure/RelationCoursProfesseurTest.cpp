// The course-teacher links: the stored form of every version from the
// independent fixtures (both references refusing 0), the unique key, the
// teachers of a course and the courses of a teacher, the replacement of a
// course's teachers, the walk of a teacher's lessons between two places and
// the checkers that delete a link whose course or teacher is lost. On the
// 2010-2011 year with Wednesdays not worked (first calendar day Monday
// 2010-08-30; 20 places a day; grid days Monday, Tuesday, Thursday ...).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "PortsGrilleFactices.h"
#include "RequetesCoursEssai.h"
#include "platform/DateHeure.h"
#include "tables/structure/Calendrier.h"
#include "tables/structure/RelationCoursProfesseur.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {
namespace relation_cours_professeur_test {

using cours_essai::Semaines;
using cours_essai::V;

const std::vector<Byte>& Enregistrement(const std::string& Nom) {
  static const std::map<std::string, std::vector<Byte>> M = [] {
    std::map<std::string, std::vector<Byte>> R;
    std::ifstream E(std::filesystem::path(aide_tests::DossierSource()) /
                    "tests/tables/structure/fixtures/cours_professeurs.txt");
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

class RelationsCoursProfesseur : public requetes_cours_essai::BaseRequetesCours {
 protected:
  void SetUp() override {
    BaseRequetesCours::SetUp();
    InitialiserRelationCoursProfesseur();
    Relations.reset(TNetRelationCoursProfesseur::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables.push_back(Relations.get());
    Relations->CreerXi();
    // Teachers of Numeros 1 (Ident 3) and 2 (Ident 17) from the fixtures,
    // then 3 to 7.
    for (Cardinal i = 3; i <= 7; ++i) Reference(Professeurs.get(), 100 + i, ("P" + std::to_string(i)).c_str());
    Grille.ParDefaut.PlacesParJour = 20;
    Grille.ParDefaut.ParametrePDJ = 10;
    Grille.ParDefaut.MinutesParPas = 30;
    DefinirParametresGrille(&Grille);
    TTempsGRD::TEmplacement e;
    e.PremiereDate = EncoderDate(2010, 9, 1);
    e.DerniereDate = EncoderDate(2011, 7, 5);
    e.JoursOuvres = {true, true, false, true, true, true, false};
    for (int i = 0; i < 12; ++i) e.DemiJourneesOuvrees[static_cast<std::size_t>(i)] = i != 4 && i != 5;
    TTempsGRD::MettreAJour(0, e);
    CalculerPremierJourCalendrier(0);
  }
  void TearDown() override {
    TTempsGRD::MettreAJour(0, {});
    DefinirParametresGrille(nullptr);
    BaseRequetesCours::TearDown();
  }
  Cardinal Lier(Cardinal Cours, Cardinal Professeur) {
    TypeRelationCoursProfesseur R;
    R.NumeroCours = Cours;
    R.NumeroProfesseur = Professeur;
    Cardinal n = 0;
    Relations->CreerArticle(&R, n);
    return n;
  }
  static TPoigneeXi Profs(TNetXi* T) { return *static_cast<TPoigneeXi*>(T->GetAdresseXi()); }

  Possede<TNetRelationCoursProfesseur> Relations;
  TParametresGrilleFactice Grille;
};

TEST_F(RelationsCoursProfesseur, FormesStockees) {
  const Cardinal Cours40 = CreerCours(Classe2, 0, 1, Semaines({1}));
  TypeCours C;
  TCours::Lire(Cours40, C);
  C.Ident = 40;
  XiModifierArticle(TNetCours::Courant(), Cours40, &C);
  EXPECT_EQ(TNetRelationCoursProfesseur::Declaration().VersionTable[0], 9u);
  for (const auto& [Version, Classe, Nom] :
       {std::tuple{V(11, 0, 0), TNetRelationCoursProfesseur::ClasseStatique(), "rcp_11"},
        std::tuple{V(10, 5, 0), TNetRelationCoursProfesseurAvant11_0_0::ClasseStatique(), "rcp_10"}}) {
    SCOPED_TRACE(Nom);
    EXPECT_EQ(TNetRelationCoursProfesseur::ClasseLectureDe(Version), Classe);
    auto L = Lecteur<TNetRelationCoursProfesseur>(Version, "RELATIONCOURSPROFESSEUR");
    EXPECT_EQ(L->TailleArticleStocke(), 12);
    TypeRelationCoursProfesseur R;
    EXPECT_FALSE(L->ConvertirArticleLu(Enregistrement(Nom).data(), &R, GM_Creation));
    EXPECT_EQ(R.Ident, 90u);
    EXPECT_EQ(R.NumeroCours, Cours40);
    EXPECT_EQ(R.NumeroProfesseur, Professeur17);
    std::vector<Byte> Ecrit(12, 0);
    EXPECT_FALSE(Relations->ConvertirArticleAEcrire(&R, Ecrit.data(), 1, 1));
    EXPECT_EQ(Ecrit, Enregistrement("rcp_11"));
  }
  // Neither reference may be 0, on reading nor on writing.
  for (const char* Nom : {"rcp_sans_prof", "rcp_sans_cours"}) {
    TypeRelationCoursProfesseur R;
    EXPECT_TRUE(Relations->ConvertirArticleLu(Enregistrement(Nom).data(), &R, GM_Creation)) << Nom;
  }
  TypeRelationCoursProfesseur R;
  R.Ident = 93;
  R.NumeroCours = Cours40;
  std::vector<Byte> Ecrit(12, 0);
  EXPECT_TRUE(Relations->ConvertirArticleAEcrire(&R, Ecrit.data(), 1, 1));
}

TEST_F(RelationsCoursProfesseur, ProfesseursDesCours) {
  const Cardinal A = Creer(Classe2, 0, 1, 1, Semaines({2}));
  const Cardinal B = Creer(Classe2, 0, 5, 1, Semaines({2}));
  const Cardinal SansProf1 = Creer(Classe2, 0, 8, 1, Semaines({2}));
  const Cardinal SansProf2 = Creer(Classe3, 0, 8, 1, Semaines({2}));
  ASSERT_NE(Lier(A, 7), 0u);
  ASSERT_NE(Lier(A, 3), 0u);
  Lier(B, 3);
  // A course is linked once to a teacher.
  EXPECT_EQ(Lier(A, 7), 0u);
  XiAllerANumero(TNetCours::Courant(), A);
  EXPECT_EQ(PremierProfesseurDuCoursCourant(), 3u);
  EXPECT_EQ(PremierProfesseurDuCours(A), 3u);
  EXPECT_EQ(PremierProfesseurDuCours(0), 0u);
  EXPECT_EQ(ProfesseursDuCoursCourant(), (std::vector<Cardinal>{3, 7}));
  EXPECT_EQ(NombreProfesseursDuCoursCourant(), 2);
  EXPECT_TRUE(EstProfesseurDuCoursCourant(7));
  EXPECT_FALSE(EstProfesseurDuCoursCourant(0));
  EXPECT_TRUE(EstProfesseurDuCours(3, B));
  EXPECT_FALSE(EstProfesseurDuCours(7, B));
  EXPECT_EQ(RelationsDuProfesseur(3).size(), 2u);
  EXPECT_TRUE(ChercherRelationCoursProfesseur(B, 3));
  EXPECT_FALSE(ChercherRelationCoursProfesseur(B, 7));
  // The same teachers: both courses given, as many, none missing.
  EXPECT_FALSE(CoursOntMemesProfesseurs(0, 0));
  EXPECT_FALSE(CoursOntMemesProfesseurs(A, 0));
  EXPECT_TRUE(CoursOntMemesProfesseurs(SansProf1, SansProf2));
  EXPECT_FALSE(CoursOntMemesProfesseurs(A, B));
  Lier(B, 7);
  EXPECT_TRUE(CoursOntMemesProfesseurs(A, B));
  // The course ports read the links.
  EXPECT_EQ(PortsCours().ProfesseursDuCours(B), (std::vector<Cardinal>{3, 7}));
  EXPECT_EQ(PortsCours().CoursDuProfesseur(3), (std::vector<Cardinal>{A, B}));
  // The teachers' labels come from the port, in the course's teacher order.
  const TPortsCours Avant = PortsCours();
  TPortsCours P = Avant;
  P.LibelleProfesseur = [](Cardinal n, Integer Format, bool AvecCivilite) {
    return (AvecCivilite ? "M. P" : "P") + std::to_string(n) + "/" + std::to_string(Format);
  };
  DefinirPortsCours(P);
  EXPECT_EQ(LibelleProfesseursDuCours(B, 2, ", ", false), "P3/2, P7/2");
  EXPECT_EQ(LibelleProfesseursDuCours(SansProf1, 2, ", ", false), "");
  EXPECT_EQ(LibelleProfesseursDuCours(999, 2, ", ", false), "");
  XiAllerANumero(TNetCours::Courant(), A);
  EXPECT_EQ(LibelleProfesseursDuCoursCourant(0, "/", true), "M. P3/0/M. P7/0");
  DefinirPortsCours(Avant);
}

TEST_F(RelationsCoursProfesseur, ParcoursEntreCoursEtProfesseurs) {
  const Cardinal A = Creer(Classe2, 0, 1, 1, Semaines({2}));
  const Cardinal B = Creer(Classe2, 0, 5, 1, Semaines({2}));
  Lier(A, 5);
  Lier(A, 4);
  Lier(B, 4);
  TPoigneeXi P = Profs(Professeurs.get());
  XiAllerANumero(P, 1);
  XiAllerANumero(TNetCours::Courant(), A);
  std::vector<Cardinal> Vus;
  ParcourirProfesseursDuCoursCourant([&] { return Vus.push_back(XiNumeroCourant(P)), false; });
  EXPECT_EQ(Vus, (std::vector<Cardinal>{4, 5}));
  EXPECT_EQ(XiNumeroCourant(P), 1u);  // the teacher cursor is restored
  XiAllerANumero(P, 4);
  Vus.clear();
  ParcourirCoursDuProfesseurCourant([&] { return Vus.push_back(XiNumeroCourant(TNetCours::Courant())), false; });
  EXPECT_EQ(Vus, (std::vector<Cardinal>{A, B}));
  EXPECT_EQ(XiNumeroCourant(TNetCours::Courant()), A);
  EXPECT_EQ(NombreCoursDuProfesseurCourant(), 2);
  // True stops the walk.
  Vus.clear();
  EXPECT_TRUE(ParcourirCoursProfesseurCourantParPlace([&] { return Vus.push_back(1), true; }));
  EXPECT_EQ(Vus.size(), 1u);
}

TEST_F(RelationsCoursProfesseur, RemplacerLesProfesseurs) {
  const Cardinal A = Creer(Classe2, 0, 1, 1, Semaines({2}));
  Lier(A, 3);
  Lier(A, 4);
  Lier(A, 5);
  XiAllerANumero(TNetCours::Courant(), A);
  // An empty table only takes away the other teachers.
  EXPECT_TRUE(RemplacerProfesseursDuCoursCourant({}, 4));
  EXPECT_EQ(ProfesseursDuCours(A), (std::vector<Cardinal>{4}));
  EXPECT_TRUE(RemplacerProfesseursDuCoursCourant({6, 7}, 0));
  EXPECT_EQ(ProfesseursDuCours(A), (std::vector<Cardinal>{6, 7}));
}

// Week 2 starts at absolute place 140; its Wednesday (180..199) is not
// worked; Thursday (200..219) is grid day 2 (grid places 40..59).
TEST_F(RelationsCoursProfesseur, FenetreDebutantUnJourNonOuvre) {
  const Cardinal Jeudi = Creer(Classe2, 0, 40, 1, Semaines({2, 3}));
  const Cardinal Mardi = Creer(Classe2, 0, 30, 1, Semaines({2, 3}));
  const Cardinal Vendredi = Creer(Classe2, 0, 60, 1, Semaines({2}));
  const Cardinal Annule = Creer(Classe2, 0, 42, 1, Semaines({2}));
  Annuler(Annule, -1, Semaines({2}));
  for (const Cardinal c : {Jeudi, Mardi, Vendredi, Annule}) Lier(c, 2);
  XiAllerANumero(Profs(Professeurs.get()), 2);
  using L = std::vector<std::pair<Cardinal, Integer>>;
  const auto Lecons = [](Cardinal Debut, Cardinal Fin, bool AvecAnnules, bool AvecSemaine = true) {
    L Vues;
    ParcourirCoursProfesseurCourantEntrePlaces(
        [&](Integer s) { return Vues.emplace_back(XiNumeroCourant(TNetCours::Courant()), s), false; }, Debut, Fin,
        AvecAnnules, AvecSemaine);
    return Vues;
  };
  // From Wednesday 10h30 to Thursday's end: the window starts at
  // Thursday's first place (Tuesday's lesson left out) and ends at its last.
  EXPECT_EQ(Lecons(185, 219, false), (L{{Jeudi, 2}}));
  EXPECT_EQ(Lecons(185, 219, true), (L{{Jeudi, 2}, {Annule, 2}}));
  EXPECT_EQ(Lecons(185, 219, false, false), (L{{Jeudi, 0}}));
  // Over two weeks: the second ends with Tuesday of week 3.
  EXPECT_EQ(Lecons(185, 319, false), (L{{Jeudi, 2}, {Mardi, 3}, {Vendredi, 2}}));
  // A window starting after the lesson's place in its week misses it.
  EXPECT_EQ(Lecons(205, 219, false), L{});
}

// Week 2, Thursday: a course cancelled that week is walked while the
// teacher has no replacement over it.
TEST_F(RelationsCoursProfesseur, CoursDuProfesseurDansUneSemaine) {
  const Cardinal N = Creer(Classe2, 0, 40, 2, Semaines({2, 3}));
  const Cardinal Autre = Creer(Classe2, 0, 60, 1, Semaines({3}));
  Annuler(N, -1, Semaines({2}));
  Lier(N, 2);
  Lier(Autre, 2);
  XiAllerANumero(Profs(Professeurs.get()), 2);
  const auto Semaine = [](Integer s) {
    std::vector<Cardinal> L;
    ParcourirCoursProfesseurCourantSemaine(s, [&] { return L.push_back(XiNumeroCourant(TNetCours::Courant())), false; });
    return L;
  };
  EXPECT_EQ(Semaine(2), std::vector<Cardinal>{N});
  EXPECT_EQ(Semaine(3), (std::vector<Cardinal>{N, Autre}));
  const Cardinal R = Creer(Classe2, 0, 41, 1, Semaines({2}), CoursRemplacement);
  Lier(R, 2);
  EXPECT_EQ(Semaine(2), std::vector<Cardinal>{R});
  // Places of week 2 (140 .. 279): N's two and R's one; R is no normal
  // course.
  EXPECT_EQ(NombrePlacesCoursProfesseurCourant(140, 279), 3);
  EXPECT_EQ(NombrePlacesCoursNormauxProfesseurCourant(140, 279), 2);
}

TEST_F(RelationsCoursProfesseur, ImportDUneBaseEnseignant) {
  const Cardinal A = Creer(Classe2, 0, 1, 1, Semaines({2}));
  const Cardinal Existant = Lier(A, 3);
  Possede<TTranslateurCle> Traducteur(grd::Creer<TTranslateurCle>());
  // The teacher-side course 70 is A here; teachers 30 and 40 are 3 and 4.
  Traducteur->AjouterTraduction("COURS", 70, A);
  Traducteur->AjouterTraduction("PROFESSEUR", 30, 3);
  Traducteur->AjouterTraduction("PROFESSEUR", 40, 4);
  const auto Importer = [&](Cardinal Ident, Cardinal Cours, Cardinal Professeur, IPtr<IResultat>& R) {
    TypeRelationCoursProfesseur Source;
    Source.Ident = Ident;
    Source.NumeroCours = Cours;
    Source.NumeroProfesseur = Professeur;
    Cardinal n = 0;
    Relations->ImporterArticle(n, R, Traducteur.get(), &Source);
    return n;
  };
  IPtr<IResultat> R;
  // The same link is reused; another one is created; both recorded.
  EXPECT_EQ(Importer(500, 70, 30, R), Existant);
  EXPECT_FALSE(R);
  const Cardinal Nouveau = Importer(501, 70, 40, R);
  EXPECT_FALSE(R);
  EXPECT_TRUE(EstProfesseurDuCours(4, A));
  Cardinal Traduit = 0;
  EXPECT_TRUE(Traducteur->Traduire("RELATIONCOURSPROFESSEUR", 501, Traduit));
  EXPECT_EQ(Traduit, Nouveau);
  // An unknown teacher gives no link and an error.
  EXPECT_EQ(Importer(502, 70, 99, R), 0u);
  EXPECT_TRUE(R);
  EXPECT_EQ(TNetRelationCoursProfesseur::Nombre(), 2);
}

TEST_F(RelationsCoursProfesseur, LienSansCoursOuProfesseurSupprime) {
  const Cardinal A = Creer(Classe2, 0, 1, 1, Semaines({2}));
  const Cardinal B = Creer(Classe2, 0, 5, 1, Semaines({2}));
  const Cardinal LienA = Lier(A, 3);
  const Cardinal LienB = Lier(B, 4);
  Lier(B, 5);
  EXPECT_EQ(Relations->NombreVerifications(), 2);
  XiSupprimerArticle(TNetCours::Courant(), A);
  XiSupprimerArticle(Profs(Professeurs.get()), 4);
  TErreur* E = Relations->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  const std::string Texte = E->GetMessage();
  EXPECT_NE(Texte.find("Vérification RelationCoursProfesseur : Perte référence cours IdentRelation = " +
                       std::to_string(LienA) + ";NoCours = " + std::to_string(A) + ";NoProf = 3;"),
            std::string::npos)
      << Texte;
  EXPECT_NE(Texte.find("Vérification RelationCoursProfesseur : Perte référence professeur IdentRelation = " +
                       std::to_string(LienB) + ";NoCours = " + std::to_string(B) + ";NoProf = 4;"),
            std::string::npos)
      << Texte;
  EXPECT_EQ(TNetRelationCoursProfesseur::Nombre(), 1);
  EXPECT_EQ(ProfesseursDuCours(B), (std::vector<Cardinal>{5}));
}

}  // namespace relation_cours_professeur_test
}  // namespace
}  // namespace grd
