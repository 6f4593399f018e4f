// The groups: the stored forms of both products read from the independent
// fixtures, the built-in group, the counts and walks over key 3, the
// extraction, the genres taken from the students' classes, the deletion
// with confirmation and the teacher-side import.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ClassesEssai.h"
#include "PortsValeursFactices.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace groupe_essai {

using classes_essai::BaseClasses;
using classes_essai::Enregistrement;
using classes_essai::V;

class Groupe : public BaseClasses {
 protected:
  Cardinal Creer(const char* Nom) {
    TypeGroupe G;
    TGroupe::Initialiser(G);
    G.Nom.SetValeur(Nom);
    Cardinal n = 0;
    Groupes->CreerArticle(&G, n);
    return n;
  }
  Possede<TNetGroupe> Lecteur(const TypeVersion& Version, bool Enseignant) {
    const auto* C = static_cast<const TClasseNetXi*>(TNetGroupe::ClasseLectureDe(Version, Enseignant));
    return Possede<TNetGroupe>(
        dynamic_cast<TNetGroupe*>(C->Create(&Base, "base.grd", "GROUPE", &TNetGroupe::Courants[0])));
  }
  std::vector<std::string> Noms(bool (*Parcours)(const std::function<bool()>&)) {
    std::vector<std::string> N;
    Parcours([&] { return N.push_back(TNetGroupe::Courant()->Nom), false; });
    return N;
  }
};

TEST_F(Groupe, FormesStockees) {
  struct Cas {
    TypeVersion Version;
    bool Enseignant;
    TClass Classe;
    const char* Enregistrement;
    Integer Taille;
    const char* Nom;
    TypeGenreNotation Genre;
  };
  for (const Cas& c :
       {Cas{V(11, 0, 0), false, TNetGroupe::ClasseStatique(), "groupe_11", 39, "Latin 4e", Trimestrielle},
        Cas{V(10, 0, 0), false, TNetGroupeAvant11_0_0::ClasseStatique(), "groupe_10", 24, "Grec", Annuelle},
        Cas{V(10, 0, 0), true, TNetGroupeCarnelisAvant11_0_0::ClasseStatique(), "groupe_carnelis_10", 24, "Grec",
            Semestrielle},
        Cas{V(11, 0, 0), true, TNetGroupe::ClasseStatique(), "groupe_11", 39, "Latin 4e", Trimestrielle}}) {
    SCOPED_TRACE(c.Enregistrement);
    EXPECT_EQ(TNetGroupe::ClasseLectureDe(c.Version, c.Enseignant), c.Classe);
    Possede<TNetGroupe> L = Lecteur(c.Version, c.Enseignant);
    EXPECT_EQ(L->TailleArticleStocke(), c.Taille);
    TypeGroupe G;
    EXPECT_FALSE(L->ConvertirArticleLu(Enregistrement(c.Enregistrement).data(), &G, GM_Creation));
    EXPECT_EQ(G.Nom.GetValeur(), c.Nom);
    EXPECT_EQ(G.GenreNotation, c.Genre);
    // Whatever the file held, a read group is visible and extracted.
    EXPECT_EQ(G.Visible, 1);
    EXPECT_EQ(G.Extrait, 1);
    // A received change keeps the extraction.
    G.Extrait = 0;
    G.Visible = 0;
    L->ConvertirArticleLu(Enregistrement(c.Enregistrement).data(), &G, GM_Modification);
    EXPECT_EQ(G.Visible, 1);
    EXPECT_EQ(G.Extrait, 0);
  }
  TypeGroupe G;
  Groupes->ConvertirArticleLu(Enregistrement("groupe_11").data(), &G, GM_Creation);
  G.Extrait = 0;
  std::vector<Byte> S(39, 0);
  Groupes->ConvertirArticleAEcrire(&G, S.data(), 0, GM_Creation);
  EXPECT_EQ(S, Enregistrement("groupe_11"));
}

// With A (visible, extracted), B (visible, not extracted) and the built-in
// group: 1 extracted, 2 visible; the walks leave the built-in group out.
TEST_F(Groupe, ComptesEtParcours) {
  Groupes->CreerArticlesParDefaut();
  Groupes->CreerArticlesParDefaut();
  ASSERT_EQ(TNetGroupe::Nombre(), 1);
  EXPECT_EQ(TGroupe::GroupeParDefaut(), 1u);
  const Cardinal A = Creer("A");
  const Cardinal B = Creer("B");
  EXPECT_EQ(Creer("a"), 0u);
  EXPECT_TRUE(DefinirExtraitGroupe(B, false));
  EXPECT_EQ(NombreGroupesExtraits(), 1);
  EXPECT_EQ(NombreGroupesVisibles(), 2);
  EXPECT_EQ(NombreTotalGroupesExtraits(), 2);
  EXPECT_EQ(Noms(ParcourirGroupesExtraits), std::vector<std::string>{"A"});
  EXPECT_EQ(Noms(ParcourirGroupesVisibles), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(PositionnerSurGroupeExtrait("B"));
  EXPECT_EQ(XiNumeroCourant(TNetGroupe::Courant()), A);

  MasquerTousLesGroupes();
  EXPECT_EQ(NombreGroupesVisibles(), 0);
  EXPECT_TRUE(Noms(ParcourirGroupesExtraits).empty());
  XiAllerANumero(TNetGroupe::Courant(), B);
  AfficherEtExtraireGroupeCourant();
  EXPECT_EQ(Noms(ParcourirGroupesExtraits), std::vector<std::string>{"B"});
  EXPECT_EQ(IdentGroupeDeNom("b"), IdentGroupe(B));
  EXPECT_EQ(NumeroGroupeDIdent(IdentGroupe(A)), A);
}

// ExtraireGroupes makes the extraction exactly the list; with an empty
// list only the built-in group stays extracted.
TEST_F(Groupe, Extraction) {
  Groupes->CreerArticlesParDefaut();
  const Cardinal A = Creer("A"), B = Creer("B"), C = Creer("C");
  ExtraireGroupes({B});
  EXPECT_EQ(Noms(ParcourirGroupesExtraits), std::vector<std::string>{"B"});
  ExtraireTousLesGroupes();
  EXPECT_EQ(NombreGroupesExtraits(), 3);
  RetirerGroupesExtraction({A, C});
  EXPECT_EQ(NombreGroupesExtraits(), 1);
  ExtraireGroupes({});
  EXPECT_EQ(NombreGroupesExtraits(), 0);
  EXPECT_EQ(NombreTotalGroupesExtraits(), 1);
  TypeGroupe G;
  TGroupe::Lire(1, G);
  EXPECT_EQ(G.Extrait, 1);
}

// The students of a group and their classes come through the ports: a
// group of a Trimestrielle class and an Aucun class is Trimestrielle when
// the Aucun class has the smaller number, Multiple otherwise.
TEST_F(Groupe, GenresDesElevesDuGroupe) {
  auto Classe = [&](const char* Nom, TypeGenreNotation Genre) {
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Nom.SetValeur(Nom);
    C.GenreNotation = Genre;
    Cardinal n = 0;
    Classes->CreerArticle(&C, n);
    return n;
  };
  const Cardinal Sans = Classe("Sans", Aucun);
  const Cardinal Trim = Classe("Trim", Trimestrielle);
  const Cardinal Sans2 = Classe("Sans2", Aucun);
  const Cardinal G1 = Creer("G1"), G2 = Creer("G2"), G3 = Creer("G3");
  std::map<Cardinal, std::vector<Cardinal>> Eleves = {{G1, {1, 2}}, {G2, {2, 3}}, {G3, {}}};
  std::map<Cardinal, std::vector<Cardinal>> ClassesEleve = {{1, {Sans}}, {2, {Trim}}, {3, {Sans2}}};
  TPortsGroupes Ports;
  Ports.ElevesDuGroupe = [&](Cardinal g, TDateTime, TDateTime, std::vector<Cardinal>& L) { L = Eleves[g]; };
  Ports.ClassesDEleve = [&](Cardinal e, TDateTime, TDateTime, std::vector<Cardinal>& L) { L = ClassesEleve[e]; };
  DefinirPortsGroupes(Ports);
  for (Cardinal g : {G1, G2, G3}) {
    TypeGroupe G;
    TGroupe::Lire(g, G);
    G.GenreNotation = Aucun;
    Groupes->ModifierArticle(g, &G);
  }
  DefinirGenresNotationGroupes();
  EXPECT_EQ(TGroupe::GenreNotation(G1), Trimestrielle);
  EXPECT_EQ(TGroupe::GenreNotation(G2), Multiple);
  EXPECT_EQ(TGroupe::GenreNotation(G3), Aucun);
  EXPECT_EQ(GenreNotationGroupe(G1, 0, 1), Multiple);  // two genres among its students
  EXPECT_EQ(GenreNotationGroupe(G3, 0, 1), Aucun);
  EXPECT_EQ(GenreNotationGroupe(99, 0, 1), Aucun);
  // The level shared by the classes of the students.
  XiAllerANumero(TNetGroupe::Courant(), G1);
  EXPECT_EQ(NiveauGroupeCourant(0, 1), 0u);  // no class has a level
  std::vector<Cardinal> L = {7};
  ElevesDuGroupeEntre(G2, L, 0, 1);
  EXPECT_EQ(L, (std::vector<Cardinal>{7, 2, 3}));
  DefinirPortsGroupes({});
}

// The level of a group is the one all its students' classes share; a list
// of groups has a "3EME" class when one of its students is in one.
TEST_F(Groupe, NiveauEtClassesDe3EME) {
  Niveaux->CreerArticlesParDefaut();
  auto Classe = [&](const char* Nom, Integer Rang) {
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Nom.SetValeur(Nom);
    C.NumeroNiveau = TNiveau::NiveauPredefini(Rang);
    Cardinal n = 0;
    Classes->CreerArticle(&C, n);
    return n;
  };
  const Cardinal A3 = Classe("3A", 4), B3 = Classe("3B", 4), A4 = Classe("4A", 3);
  const Cardinal Meme = Creer("Même"), Melange = Creer("Mélange"), Quatre = Creer("Quatre");
  std::map<Cardinal, std::vector<Cardinal>> Eleves = {{Meme, {1, 2}}, {Melange, {1, 3}}, {Quatre, {3}}};
  std::map<Cardinal, std::vector<Cardinal>> ClassesEleve = {{1, {A3}}, {2, {B3}}, {3, {A4}}};
  TPortsGroupes Ports;
  Ports.ElevesDuGroupe = [&](Cardinal g, TDateTime, TDateTime, std::vector<Cardinal>& L) { L = Eleves[g]; };
  Ports.ClassesDEleve = [&](Cardinal e, TDateTime, TDateTime, std::vector<Cardinal>& L) { L = ClassesEleve[e]; };
  DefinirPortsGroupes(Ports);
  XiAllerANumero(TNetGroupe::Courant(), Meme);
  EXPECT_EQ(NiveauGroupeCourant(0, 1), TNiveau::NiveauPredefini(4));
  XiAllerANumero(TNetGroupe::Courant(), Melange);
  EXPECT_EQ(NiveauGroupeCourant(0, 1), 0u);
  EXPECT_TRUE(GroupesAvecClasseDe3EME({Quatre, Melange}));
  EXPECT_FALSE(GroupesAvecClasseDe3EME({Quatre}));
  // The groups of a class's students: once each, by number.
  Ports.ElevesDeClasse = [&](Cardinal c, TDateTime, TDateTime, std::vector<Cardinal>& L) {
    L = c == A3 ? std::vector<Cardinal>{1} : c == A4 ? std::vector<Cardinal>{3} : std::vector<Cardinal>{};
  };
  Ports.GroupesDEleve = [&](Cardinal e, TDateTime, TDateTime, std::vector<Cardinal>& L) {
    for (const auto& [g, Membres] : Eleves)
      if (std::find(Membres.begin(), Membres.end(), e) != Membres.end()) L.push_back(g);
  };
  DefinirPortsGroupes(Ports);
  XiAllerANumero(TNetClasse::Courant(), A4);
  std::vector<std::string> Noms;
  EXPECT_FALSE(ParcourirGroupesClasseCourante([&] { return Noms.push_back(TNetGroupe::Courant()->Nom), false; }, 0, 1));
  EXPECT_EQ(Noms, (std::vector<std::string>{"Mélange", "Quatre"}));
  std::vector<Cardinal> L;
  XiAllerANumero(TNetClasse::Courant(), B3);
  GroupesClasseCourante(L, 0, 1);
  EXPECT_TRUE(L.empty());
  DefinirPortsGroupes({});
}

// Deleting three groups of which one has a service: the count, the
// singular text, the closing text; on yes two go, the one in use stays.
TEST_F(Groupe, SuppressionAvecConfirmation) {
  ReinitialiserTraduction();
  const Cardinal A = Creer("A"), B = Creer("B"), C = Creer("C");
  TPortsGroupes Ports;
  Ports.GroupeAServices = [&](Cardinal g) { return g == B; };
  DefinirPortsGroupes(Ports);
  TDialogueMessageFactice Dialogue;
  Dialogue.Reponse = ResultatOui;
  DefinirDialogueMessage(&Dialogue);
  std::vector<Cardinal> Liste = {B};
  EXPECT_FALSE(SupprimerGroupesAvecConfirmation(Liste));
  Liste = {A, B, C};
  EXPECT_TRUE(SupprimerGroupesAvecConfirmation(Liste));
  ASSERT_EQ(Dialogue.Messages.size(), 2u);
  EXPECT_EQ(Dialogue.Messages[0].Texte, "Ce groupe ne peut pas être supprimé car il a des services de notation.");
  EXPECT_EQ(Dialogue.Messages[1].Texte,
            "1 groupe ne sera pas supprimé.\r\nVoulez-vous supprimer le reste de la sélection ?");
  EXPECT_EQ(Dialogue.Messages[1].Boutons, TBoutonsDialogue::OuiNon);
  EXPECT_EQ(Liste, std::vector<Cardinal>{B});
  EXPECT_EQ(TNetGroupe::Nombre(), 1);
  DefinirDialogueMessage(nullptr);
  DefinirPortsGroupes({});
}

TEST_F(Groupe, ImportCarnelis) {
  const Cardinal A = Creer("Latin");
  const Cardinal IdentA = IdentGroupe(A);
  struct Cas {
    const char* Nom;
    Cardinal Ident;
    Cardinal Attendu;
  };
  for (const Cas& c : {Cas{" LATIN ", 500, A}, Cas{"Autre", IdentA, A}, Cas{"Inconnu", 501, 0}}) {
    TypeGroupe Source;
    Source.Nom.SetValeur(c.Nom);
    Source.Ident = c.Ident;
    Possede<TTranslateurCle> T(grd::Creer<TTranslateurCle>());
    Cardinal Numero = 0;
    IPtr<IResultat> R;
    Groupes->ImporterArticle(Numero, R, T.get(), &Source);
    EXPECT_FALSE(R);
    Cardinal Traduit = 0;
    EXPECT_EQ(T->Traduire("GROUPE", c.Ident, Traduit), c.Attendu != 0) << c.Nom;
    EXPECT_EQ(Traduit, c.Attendu);
  }
  EXPECT_EQ(TNetGroupe::Nombre(), 1);
}

}  // namespace groupe_essai
}  // namespace
}  // namespace grd
