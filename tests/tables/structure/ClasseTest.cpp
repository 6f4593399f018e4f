// The classes: every stored form read from the independent fixtures (both
// products), the memory-only flags, the required references, the keys,
// the default class, the report-card dates by genre, the comparison of two
// bases, the teacher-side import and the post-load upgrade.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "ClassesEssai.h"
#include "engine/RegistreTablesBase.h"
#include "framework/MetaInfo.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {
namespace classe_essai {

using classes_essai::BaseClasses;
using classes_essai::Enregistrement;
using classes_essai::V;

class Classe : public BaseClasses {
 protected:
  // The reader of that version and product, on this base's store.
  Possede<TNetClasse> Lecteur(const TypeVersion& Version, bool Enseignant) {
    const auto* C = static_cast<const TClasseNetXi*>(TNetClasse::ClasseLectureDe(Version, Enseignant));
    return Possede<TNetClasse>(
        dynamic_cast<TNetClasse*>(C->Create(&Base, "base.grd", "Classe", &TNetClasse::Courants[0])));
  }
  Cardinal Creer(const char* Nom, Cardinal Niveau = 0) {
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Nom.SetValeur(Nom);
    C.NumeroNiveau = Niveau;
    Cardinal n = 0;
    Classes->CreerArticle(&C, n);
    return n;
  }
};

void AttendreContenuCommun(const TypeClasse& C) {
  EXPECT_EQ(C.Ident, 2u);
  EXPECT_EQ(C.GenreNotation, Semestrielle);
  EXPECT_EQ(C.NumeroNiveau, 1u);
  EXPECT_EQ(C.NumeroProfPrincipal, 1u);
  EXPECT_EQ(C.NumeroProfPrincipal2, 0u);
  EXPECT_EQ(C.BulletinPersonnalise, 1);
  EXPECT_EQ(C.DatesConseil[1], 40200.5);
  EXPECT_EQ(C.Historique, 0);
  EXPECT_EQ(C.NumeroExamenScolaire, 0u);
  EXPECT_EQ(C.NumeroFiliere, 1u);
  EXPECT_EQ(C.DatesSaisieOrientations[5], 40006);
  EXPECT_EQ(C.PublierSaisieOrientations[0], 1);
  EXPECT_EQ(C.PublierSaisieOrientations[1], 0);
  EXPECT_EQ(C.DatesBulletins[2], 40500);
  EXPECT_EQ(C.PublierBulletins[0], 0);
  EXPECT_EQ(C.PublierBulletins[2], 1);
  EXPECT_EQ(C.Visible, 1);
  EXPECT_EQ(C.Extrait, 1);
  EXPECT_EQ(C.Marque, 0);
}

TEST_F(Classe, LecteursDeChaqueVersion) {
  ReferencesDesFixtures();
  struct Cas {
    TypeVersion Version;
    bool Enseignant;
    TClass Lecteur;
    const char* Enregistrement;
    Integer Taille;
    const char* Nom;
    Byte RelevePersonnalise;
    Cardinal Maquette;
  };
  for (const Cas& c : {Cas{V(11, 0, 0), false, TNetClasse::ClasseStatique(), "classe_11", 196, "6A", 1, 1},
                       Cas{V(10, 2, 0), false, TNetClasseAvant11_0_0::ClasseStatique(), "classe_10", 184, "5ème B", 1, 1},
                       Cas{V(8, 5, 0), false, TNetClasseAvant9_0_0::ClasseStatique(), "classe_8", 184, "5ème B", 0, 0},
                       Cas{V(10, 2, 0), true, TNetClasseCarnelisAvant11_0_0::ClasseStatique(), "classe_carnelis_10",
                           184, "5ème B", 1, 1},
                       Cas{V(8, 0, 0), true, TNetClasseCarnelisAvant9_0_0::ClasseStatique(), "classe_carnelis_10",
                           184, "5ème B", 0, 0}}) {
    SCOPED_TRACE(c.Enregistrement);
    EXPECT_EQ(TNetClasse::ClasseLectureDe(c.Version, c.Enseignant), c.Lecteur);
    Possede<TNetClasse> L = Lecteur(c.Version, c.Enseignant);
    EXPECT_EQ(L->TailleArticleStocke(), c.Taille);
    TypeClasse C;
    C.Marque = 1;
    EXPECT_FALSE(L->ConvertirArticleLu(Enregistrement(c.Enregistrement).data(), &C, GM_Creation));
    EXPECT_EQ(C.Nom.GetValeur(), c.Nom);
    EXPECT_EQ(C.RelevePersonnalise, c.RelevePersonnalise);
    EXPECT_EQ(C.NumeroMaquetteReleve, c.Maquette);
    AttendreContenuCommun(C);
  }
  // The current form written back gives the fixture's bytes.
  TypeClasse C;
  Classes->ConvertirArticleLu(Enregistrement("classe_11").data(), &C, GM_Creation);
  std::vector<Byte> S(196, 0);
  EXPECT_FALSE(Classes->ConvertirArticleAEcrire(&C, S.data(), 0, GM_Creation));
  EXPECT_EQ(S, Enregistrement("classe_11"));
}

// A received change keeps this client's flags but shows the class; the
// level and the model are then required, and the pre-9.0.0 form always
// requires the level.
TEST_F(Classe, DrapeauxEtReferencesRequises) {
  ReferencesDesFixtures();
  std::vector<Byte> S = Enregistrement("classe_11");
  TypeClasse C;
  C.Extrait = 0;
  C.Marque = 1;
  C.Visible = 0;
  EXPECT_FALSE(Classes->ConvertirArticleLu(S.data(), &C, GM_Modification));
  EXPECT_EQ(C.Extrait, 0);
  EXPECT_EQ(C.Marque, 1);
  EXPECT_EQ(C.Visible, 1);

  std::memset(S.data() + 67, 0, 4);  // no level
  EXPECT_FALSE(Classes->ConvertirArticleLu(S.data(), &C, GM_Creation));
  EXPECT_TRUE(Classes->ConvertirArticleLu(S.data(), &C, GM_Modification));
  std::vector<Byte> A = Enregistrement("classe_8");
  std::memset(A.data() + 36, 0, 4);
  Possede<TNetClasse> Avant9 = Lecteur(V(8, 0, 0), false);
  Possede<TNetClasse> Avant11 = Lecteur(V(10, 0, 0), false);
  EXPECT_TRUE(Avant9->ConvertirArticleLu(A.data(), &C, GM_Creation));
  EXPECT_FALSE(Avant11->ConvertirArticleLu(A.data(), &C, GM_Creation));

  // Writing: required except for the default class.
  TypeClasse D;
  TClasseScolaire::Initialiser(D);
  std::vector<Byte> W(196, 0);
  EXPECT_FALSE(Classes->ConvertirArticleAEcrire(&D, W.data(), 0, GM_Creation));
  D.Nom.SetValeur("4C");
  EXPECT_TRUE(Classes->ConvertirArticleAEcrire(&D, W.data(), 0, GM_Creation));
  // Memory-only flags never reach the file.
  C.Extrait = C.Marque = C.Visible = 0;
  Classes->ConvertirArticleLu(Enregistrement("classe_11").data(), &C, GM_Modification);
  std::vector<Byte> W1(196, 0), W2(196, 0);
  Classes->ConvertirArticleAEcrire(&C, W1.data(), 0, GM_Creation);
  C.Extrait = C.Marque = 1;
  Classes->ConvertirArticleAEcrire(&C, W2.data(), 0, GM_Creation);
  EXPECT_EQ(W1, W2);
}

// Key 2 refuses a name that differs only by case; key 3 lists visible
// extracted classes first, the default class first of its group.
TEST_F(Classe, ClesEtClasseParDefaut) {
  Classes->CreerArticlesParDefaut();
  ASSERT_EQ(TNetClasse::Nombre(), 1);
  EXPECT_TRUE(Classes->EstNumeroParDefaut(1));
  Classes->CreerArticlesParDefaut();
  EXPECT_EQ(TNetClasse::Nombre(), 1);
  const Cardinal B = Creer("6B");
  const Cardinal A = Creer("6A");
  EXPECT_EQ(Creer("6a"), 0u);
  TypeClasse C;
  TClasseScolaire::Lire(A, C);
  C.Extrait = 0;
  XiModifierArticle(TNetClasse::Courant(), A, &C);
  std::vector<Cardinal> Ordre;
  TNetClasse::Parcourir([&] { return Ordre.push_back(XiNumeroCourant(TNetClasse::Courant())), false; }, 3);
  EXPECT_EQ(Ordre, (std::vector<Cardinal>{1, B, A}));
  EXPECT_EQ(TClasseScolaire::ChercherNom(" 6a "), A);
  EXPECT_EQ(TClasseScolaire::ChercherNom("6C"), 0u);
}

TEST_F(Classe, DatesDesBulletinsParGenre) {
  TTempsGRD::TEmplacement T;
  T.PremiereDate = 40000;
  T.DerniereDate = 40364;
  T.DatesPeriodes = {40090, 40180, 40300, 40150, 40330, 40364};
  TTempsGRD::MettreAJour(0, T);
  struct Cas {
    TypeGenreNotation Genre;
    TDateTime Dates[3];
    Byte Publier[3];
  };
  for (const Cas& c : {Cas{Trimestrielle, {40090, 40180, 40300}, {1, 1, 1}},
                       Cas{Semestrielle, {0, 40150, 40330}, {0, 1, 1}}, Cas{Annuelle, {0, 0, 40364}, {0, 0, 1}},
                       Cas{Multiple, {40000, 40000, 40000}, {1, 1, 1}}}) {
    TypeClasse C;
    C.GenreNotation = c.Genre;
    InitialiserDatesBulletins(C);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(C.DatesBulletins[i], c.Dates[i]) << c.Genre << " " << i;
      EXPECT_EQ(C.PublierBulletins[i], c.Publier[i]) << c.Genre << " " << i;
    }
  }
  TTempsGRD::MettreAJour(0, TTempsGRD::TEmplacement{});
}

TEST_F(Classe, ComparaisonDeDeuxBases) {
  ReferencesDesFixtures();
  TypeClasse A;
  Classes->ConvertirArticleLu(Enregistrement("classe_11").data(), &A, GM_Creation);
  TypeClasse B = A;
  TArticleDansBase P1, P2;
  ArticleDansBase(&A, &Base, P1);
  ArticleDansBase(&B, &Base, P2);
  EXPECT_FALSE(Classes->ComparerArticles(&P1, &P2));
  B.GenreNotation = Annuelle;
  B.NumeroNiveau = 0;
  B.DatesConseil[2] = 36526.5;
  B.PublierBulletins[0] = 1;
  B.Marque = 1;  // memory only, not compared
  IPtr<IResultat> R = Classes->ComparerArticles(&P1, &P2);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Différence repérée sur l'article d'Ident = 2");
  std::vector<std::string> M;
  for (const auto& S : R->GetTousLesResultats()) M.push_back(S->GetMessage());
  EXPECT_EQ(M, (std::vector<std::string>{
                   "Article1.GenreNotation <> Article2.GenreNotation = ",
                   "Article1.NumeroNiveau(Ident) = 7 et Article2.NumeroNiveau(Ident) = 0",
                   "Article1.DatesConseil[3] = 30/12/1899 et Article2.DatesConseil[3] = 01/01/2000 12:00:00",
                   "Article1.PublierBulletins[1] = 0 et Article2.PublierBulletins[1] = -1",
               }));
}

// Matched by name (case, accents and blanks aside), else by Ident; never
// created.
TEST_F(Classe, ImportCarnelis) {
  const Cardinal A = Creer("5ème B");
  const Cardinal B = Creer("3A");
  TypeClasse LuB;
  TClasseScolaire::Lire(B, LuB);
  const Cardinal IdentB = LuB.Ident;
  struct Cas {
    const char* Nom;
    Cardinal Ident;
    Cardinal Attendu;
  };
  for (const Cas& c : {Cas{" 5EME b ", 900, A}, Cas{"Autre", IdentB, B}, Cas{"Inconnue", 999, 0}}) {
    TypeClasse Source;
    Source.Nom.SetValeur(c.Nom);
    Source.Ident = c.Ident;
    Possede<TTranslateurCle> T(grd::Creer<TTranslateurCle>());
    Cardinal Numero = 0;
    IPtr<IResultat> R;
    Classes->ImporterArticle(Numero, R, T.get(), &Source);
    EXPECT_FALSE(R);
    Cardinal Traduit = 0;
    EXPECT_EQ(T->Traduire("Classe", c.Ident, Traduit), c.Attendu != 0) << c.Nom;
    EXPECT_EQ(Traduit, c.Attendu) << c.Nom;
  }
  EXPECT_EQ(TNetClasse::Nombre(), 2);
}

// The upgrade of a converted base clears the default teacher and the main
// teachers of historical classes; before 9.0.0 every class gets the
// standard model, later only those without one.
TEST_F(Classe, MiseAJourApresLecture) {
  const Cardinal Prof = Reference(Professeurs.get(), 11, "Prof");
  const Cardinal ProfDefaut = Reference(Professeurs.get(), 12, "");
  const Cardinal Modele = Reference(Maquettes.get(), 21, "Standard");
  const Cardinal Autre = Reference(Maquettes.get(), 22, "Autre");
  TPortsClasses Ports;
  Ports.MaquetteReleveStandard = [&] { return Modele; };
  Ports.ProfesseurEstParDefaut = [&](Cardinal p) { return p == ProfDefaut; };
  DefinirPortsClasses(Ports);
  TypeClasse C;
  TClasseScolaire::Initialiser(C);
  C.Ident = 1;
  C.Nom.SetValeur("A");
  C.NumeroProfPrincipal = ProfDefaut;
  C.NumeroProfPrincipal2 = Prof;
  C.NumeroMaquetteReleve = Autre;
  const Cardinal a = Placer<TNetClasse>(C);
  C.Ident = 2;
  C.Nom.SetValeur("H");
  C.Historique = 1;
  C.NumeroProfPrincipal = Prof;
  C.NumeroMaquetteReleve = 0;
  const Cardinal h = Placer<TNetClasse>(C);

  MettreAJourClasses(V(10, 0, 0, 0), true);
  TypeClasse L;
  TClasseScolaire::Lire(a, L);
  EXPECT_EQ(L.NumeroProfPrincipal, 0u);
  EXPECT_EQ(L.NumeroProfPrincipal2, Prof);
  EXPECT_EQ(L.NumeroMaquetteReleve, Autre);
  TClasseScolaire::Lire(h, L);
  EXPECT_EQ(L.NumeroProfPrincipal, 0u);
  EXPECT_EQ(L.NumeroProfPrincipal2, 0u);
  EXPECT_EQ(L.NumeroMaquetteReleve, Modele);

  MettreAJourClasses(V(8, 9, 0, 0), false);
  TClasseScolaire::Lire(a, L);
  EXPECT_EQ(L.NumeroMaquetteReleve, Modele);
  DefinirPortsClasses({});
}

// The committed listing of stored records is what its independent generator
// makes.
TEST(FixturesClasses, ListingConformeAuGenerateur) {
  if (std::system("python3 -c 'import struct' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 absent";
  const std::string Source = aide_tests::DossierSource();
  const std::string Commande = "python3 '" + Source + "/tools/fixtures/structure_classes.py' --check '" + Source +
                               "/tests/tables/structure/fixtures/classes.txt'";
  EXPECT_EQ(std::system(Commande.c_str()), 0);
}

// The program's base makes these tables by class name and runs their
// post-load steps.
TEST(InscriptionClasses, TablesEtEtapesInscrites) {
  InitialiserTablesClasses();
  for (const char* Classe : {"TNetNiveau", "TNetClasse", "TNetFiliere", "TNetMEF", "TNetRelationClasseMEF", "TNetGroupe",
                            "TNetRelationPeriodeClasse"})
    EXPECT_NE(OuvertureTable(Classe), nullptr) << Classe;
  EXPECT_NE(EtapeBase("TNetClasse"), nullptr);
  EXPECT_NE(EtapeBase("TNetGroupe"), nullptr);
  EXPECT_NE(EtapeBase("TNetRelationPeriodeClasse"), nullptr);
  for (const char* Nom : {"TNetClasseCarnelisAvant9_0_0", "TNetMEFAvant10_0_1", "TNetRelationPeriodeClasseAvant9_0_0_0"}) {
    IPtr<IMetaInfo> M;
    TSingletonMetaInfo::TVerrou Verrou;
    TSingletonMetaInfo::MetaInfoNom(Nom, M);
    EXPECT_TRUE(M) << Nom;
  }
  for (const TDeclarationTable* D : DeclarationsInscrites()) {
    const auto Fautes = D->Controler();
    EXPECT_TRUE(Fautes.empty()) << D->Nom << ": " << (Fautes.empty() ? "" : Fautes.front());
  }
}

}  // namespace classe_essai
}  // namespace
}  // namespace grd
