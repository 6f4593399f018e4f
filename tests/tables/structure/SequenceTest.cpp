// Hour sequences and sequence grids: stored forms of both tables from the
// independent fixtures, the code key, the hour texts, the mapping of an
// imported sequence onto the grid with its correspondence lines, and the
// clean-up after an import.
#include <gtest/gtest.h>

#include <map>

#include "RelationsEssai.h"

namespace grd {
namespace {
namespace sequence_essai {

using classes_essai::V;
using relations_essai::BaseRelations;
using relations_essai::Enregistrement;

class SequencesHeures : public BaseRelations {
 protected:
  void SetUp() override {
    BaseRelations::SetUp();
    CorrespondancesSequences().clear();
    // A grid of 8 places from 08h00, one an hour; "16h00" ends the last.
    TPortsSequences P;
    P.PlaceDeLibelleHeure = [](const std::string& T) -> Integer {
      for (Integer i = 0; i <= 8; ++i)
        if (T == (i + 8 < 10 ? "0" : "") + std::to_string(i + 8) + "h00") return i;
      return -1;
    };
    P.LibelleHeureDebut = [](Integer p) { return std::to_string(p + 8) + "h00"; };
    P.LibelleHeureFin = [](Integer p) { return std::to_string(p + 9) + "h00"; };
    DefinirPortsSequences(P);
  }
  void TearDown() override {
    DefinirPortsSequences({});
    CorrespondancesSequences().clear();
    BaseRelations::TearDown();
  }
  Cardinal Creer(const char* Code, Cardinal Debut, Cardinal Duree) {
    TypeSequence S;
    S.Code.SetValeur(Code);
    S.PlaceDebut = Debut;
    S.Duree = Duree;
    Cardinal n = 0;
    Sequences->CreerArticle(&S, n);
    return n;
  }
};

TEST_F(SequencesHeures, FormesStockees) {
  struct Cas {
    TypeVersion Version;
    const char* Nom;
    Integer Taille;
    Cardinal Ident;
    const char* Code;
    Cardinal Debut, Duree;
  };
  for (const Cas& c : {Cas{V(11, 0, 0), "sequence_11", 18, 4, "M1", 2, 3},
                       Cas{V(10, 0, 0), "sequence_10", 16, 5, "S2", 6, 0}}) {
    SCOPED_TRACE(c.Nom);
    auto L = LecteurDe<TNetSequence>(c.Version);
    EXPECT_EQ(L->TailleArticleStocke(), c.Taille);
    TypeSequence S;
    EXPECT_FALSE(L->ConvertirArticleLu(Enregistrement(c.Nom).data(), &S, GM_Creation));
    EXPECT_EQ(S.Ident, c.Ident);
    EXPECT_EQ(S.Code.GetValeur(), c.Code);
    EXPECT_EQ(S.PlaceDebut, c.Debut);
    EXPECT_EQ(S.Duree, c.Duree);
  }
  EXPECT_EQ(TNetSequence::ClasseLectureDe(V(10, 9, 9)), TNetSequenceAvant11_0_0::ClasseStatique());
  TypeSequence S{4, "M1", 2, 3};
  std::vector<Byte> B(18, 0);
  EXPECT_FALSE(Sequences->ConvertirArticleAEcrire(&S, B.data(), 0, GM_Creation));
  EXPECT_EQ(B, Enregistrement("sequence_11"));

  struct CasGrille {
    TypeVersion Version;
    const char* Nom;
    Integer Taille;
    Cardinal Ident;
    const char* Libelle;
    Byte Ecran, Impression;
  };
  for (const CasGrille& c : {CasGrille{V(11, 0, 0), "grille_11", 14, 6, "ABC", 1, 0},
                             CasGrille{V(10, 0, 0), "grille_10", 12, 7, "G1", 1, 1}}) {
    SCOPED_TRACE(c.Nom);
    auto L = LecteurDe<TNetSequenceGrille>(c.Version);
    EXPECT_EQ(L->TailleArticleStocke(), c.Taille);
    TypeSequenceGrille G;
    EXPECT_FALSE(L->ConvertirArticleLu(Enregistrement(c.Nom).data(), &G, GM_Creation));
    EXPECT_EQ(G.Ident, c.Ident);
    EXPECT_EQ(G.Nom.GetValeur(), c.Libelle);
    EXPECT_EQ(G.AffEcran, c.Ecran);
    EXPECT_EQ(G.AffImpression, c.Impression);
  }
  TypeSequenceGrille G{6, "ABC", 1, 0};
  std::vector<Byte> BG(14, 0);
  EXPECT_FALSE(Grilles->ConvertirArticleAEcrire(&G, BG.data(), 0, GM_Creation));
  EXPECT_EQ(BG, Enregistrement("grille_11"));
  // Neither table has a built-in article.
  Sequences->CreerArticlesParDefaut();
  Grilles->CreerArticlesParDefaut();
  EXPECT_EQ(TNetSequence::Nombre(), 0);
  EXPECT_EQ(TNetSequenceGrille::Nombre(), 0);
}

TEST_F(SequencesHeures, HeuresNormalisees) {
  for (const auto& [Texte, Attendu] : std::map<std::string, std::string>{
           {"8h30", "08h30"}, {"08:30", "08h30"}, {"08h30", "08h30"}, {"8h3", "8h3"}, {"", ""}, {"123456", "123456"}}) {
    std::string T = Texte;
    EXPECT_EQ(NormaliserHeureSequence(T), Attendu) << Texte;
    EXPECT_EQ(T, Attendu);
  }
}

TEST_F(SequencesHeures, CodeUniqueEtPlaces) {
  const Cardinal M1 = Creer("M1", 2, 3);
  Creer("M2", 0, 0);
  EXPECT_EQ(Creer("M1", 4, 1), 0u);  // key 2 unique
  EXPECT_EQ(TSequence::ChercherParCode("M1"), M1);
  EXPECT_EQ(TSequence::ChercherParCode("M0"), 0u);
  EXPECT_EQ(PlaceDebutSequence("M1"), 2);
  EXPECT_EQ(DernierePlaceSequence("M1"), 4);
  for (const char* Code : {"M2", "ZZ", ""}) {
    EXPECT_EQ(PlaceDebutSequence(Code), -1) << Code;
    EXPECT_EQ(DernierePlaceSequence(Code), -1) << Code;
  }
}

TEST_F(SequencesHeures, ImportSurLaGrille) {
  // Mapped: created with its places, nothing listed.
  DefinirSequence("M1", "8h00", "10:00", "Matin");
  EXPECT_EQ(PlaceDebutSequence("M1"), 0);
  EXPECT_EQ(DernierePlaceSequence("M1"), 1);
  EXPECT_TRUE(CorrespondancesSequences().empty());
  // Both hours on the same place, an unknown hour, an end before the start:
  // created empty and listed, the text cut to 15 characters.
  DefinirSequence("S1", "09h00", "09h00", "Séquence de midi trop longue");
  DefinirSequence("S2", "7h00", "09h00", "x");
  DefinirSequence("S3", "11h00", "09h00", "y");
  ASSERT_EQ(CorrespondancesSequences().size(), 3u);
  const auto& L = CorrespondancesSequences()[0];
  EXPECT_EQ(L.Code, "S1");
  EXPECT_EQ(L.HeureDebut, "09h00");
  EXPECT_EQ(L.Texte, "Séquence de mid");
  EXPECT_EQ(L.LibelleDebut, "");
  EXPECT_EQ(CorrespondancesSequences()[1].HeureDebut, "7h00");  // the text received
  for (const char* Code : {"S1", "S2", "S3"}) {
    EXPECT_NE(TSequence::ChercherParCode(Code), 0u) << Code;
    EXPECT_EQ(PlaceDebutSequence(Code), -1) << Code;
  }
  // The list holds one line per code, case ignored: an empty sequence met
  // again is not listed twice; one with places is kept.
  DefinirSequence("S1", "09h00", "09h00", "encore");
  DefinirSequence("s1", "09h00", "09h00", "encore");
  EXPECT_EQ(CorrespondancesSequences().size(), 3u);
  DefinirSequence("M1", "12h00", "12h00", "autre");
  EXPECT_EQ(CorrespondancesSequences().size(), 3u);
  EXPECT_EQ(DernierePlaceSequence("M1"), 1);
  EXPECT_EQ(TNetSequence::Nombre(), 4);
}

TEST_F(SequencesHeures, ListeDesCorrespondances) {
  Creer("M1", 2, 3);
  Creer("V1", 0, 0);
  CreerCorrespondancesSequence();
  // The existing hours of a sequence with places; none for one without.
  EXPECT_TRUE(AjouterCorrespondanceSequence("10h00", "12h30", "M1", "Matin"));
  EXPECT_TRUE(AjouterCorrespondanceSequence("13h00", "14h00", "V1", "Vide"));
  EXPECT_FALSE(AjouterCorrespondanceSequence("13h00", "14h00", "v1", "Vide"));
  ASSERT_EQ(CorrespondancesSequences().size(), 2u);
  EXPECT_EQ(CorrespondancesSequences()[0].LibelleDebut, "10h00");
  EXPECT_EQ(CorrespondancesSequences()[0].LibelleFin, "13h00");
  EXPECT_EQ(CorrespondancesSequences()[1].LibelleDebut, "");
  EXPECT_EQ(CorrespondancesSequences()[1].LibelleFin, "");
  // The screen's cursor saved and restored; nothing saved, nothing done.
  CorrespondanceSequenceCourante() = 1;
  SauverPointeurCorrespondanceSequence();
  CorrespondanceSequenceCourante() = 0;
  RestaurerPointeurCorrespondanceSequence();
  EXPECT_EQ(CorrespondanceSequenceCourante(), 1);
  RestaurerPointeurCorrespondanceSequence();
  EXPECT_EQ(CorrespondanceSequenceCourante(), 1);
  LibererCorrespondancesSequence();
  EXPECT_TRUE(CorrespondancesSequences().empty());
  EXPECT_EQ(CorrespondanceSequenceCourante(), -1);
}

TEST_F(SequencesHeures, NettoyageApresImport) {
  Creer("M1", 0, 2);
  Creer("M2", 2, 2);
  Creer("S1", 0, 0);
  // No import known: nothing is deleted.
  SupprimerSequencesInutilisees();
  EXPECT_EQ(TNetSequence::Nombre(), 3);
  TPortsSequences P;
  P.CodeUtiliseParAbsences = [](const std::string& Code) { return Code == "M2"; };
  DefinirPortsSequences(P);
  SupprimerSequencesInutilisees();
  EXPECT_EQ(TNetSequence::Nombre(), 1);
  EXPECT_NE(TSequence::ChercherParCode("M2"), 0u);
}

}  // namespace sequence_essai
}  // namespace
}  // namespace grd
