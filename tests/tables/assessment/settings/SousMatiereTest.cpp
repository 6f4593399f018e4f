// The sub-subjects: both stored layouts from the independent records, the
// lost-subject checker and its two corrections, the teacher-side deletion
// and import, and the deletion of a selection (used, protected, confirmed).
#include <gtest/gtest.h>

#include "ParametresEssai.h"
#include "engine/PorteurArticle.h"
#include "engine/ResultatsBase.h"
#include "tables/assessment/settings/SousMatiere.h"

namespace grd {
namespace {
namespace sous_matiere_essai {

using essai_trans::TBaseEssaiTrans;
using parametres_essai::BaseParametres;
using parametres_essai::Enregistrement;
using parametres_essai::TDialogueEssai;
using parametres_essai::V;

class SousMatieres : public BaseParametres {
 protected:
  std::vector<TNetXi*> Autres() override { return {Table.get()}; }
  void OuvrirAutres(const TypeVersion& Version) override {
    Table.reset(TNetSousMatiere::Ouvrir(&Base, Version, "base.grd"));
  }
  void TearDown() override {
    DefinirPortsSousMatiere({});
    BaseParametres::TearDown();
  }
  Cardinal Creer(Cardinal Matiere, const char* Libelle) {
    TypeSousMatiere S;
    S.NumeroMatiere = Matiere;
    S.Libelle.SetValeur(Libelle);
    Cardinal n = 0;
    return Table->CreerArticle(&S, n) ? 0 : n;
  }
  // The sub-subjects in Utilisees are used by service 90.
  void Utiliser(std::vector<Cardinal> Utilisees) {
    TPortsSousMatiere P;
    P.ServicesDeSousMatiere = [Utilisees](Cardinal n) {
      return std::find(Utilisees.begin(), Utilisees.end(), n) != Utilisees.end() ? std::vector<Cardinal>{90}
                                                                                  : std::vector<Cardinal>{};
    };
    P.DonnerMatiereAuxServices = [this](const std::vector<Cardinal>& S, Cardinal M) { Donnes.emplace_back(S, M); };
    P.EstProfesseurConnecteOrdinaire = [this] { return Ordinaire; };
    P.CompteurIdentOrigine = [this](const std::string& Table) { return Table == "SOUSMATIERE" ? Origine : 0; };
    DefinirPortsSousMatiere(P);
  }
  Possede<TNetSousMatiere> Table;
  std::vector<std::pair<std::vector<Cardinal>, Cardinal>> Donnes;
  bool Ordinaire = false;
  Cardinal Origine = 0;
};

TEST_F(SousMatieres, LecteursDeChaqueVersion) {
  const Cardinal M = Matiere("ANG", "Anglais", 4);
  EXPECT_EQ(TNetSousMatiere::ClasseLectureDe(V(10, 9, 9)), TNetSousMatiereAvant11_0_0::ClasseStatique());
  for (const auto& [Version, Nom, Taille] :
       {std::tuple{V(11, 0, 1), "SSM_11", 50}, std::tuple{V(10, 5, 0), "SSM_avant11", 32}}) {
    SCOPED_TRACE(Nom);
    Possede<TNetSousMatiere> L = LecteurDe<TNetSousMatiere>(Version);
    EXPECT_EQ(L->TailleArticleStocke(), Taille);
    TypeSousMatiere S;
    ASSERT_FALSE(L->ConvertirArticleLu(Enregistrement(Nom).data(), &S, GM_Creation));
    EXPECT_EQ(S.Ident, 7u);
    EXPECT_EQ(S.NumeroMatiere, M);
    // The 20 single-byte characters widened, the length kept.
    EXPECT_EQ(S.Libelle.GetValeur(), "Expression écrite LV");
    EXPECT_EQ(S.Libelle.Longueur, 20);
    std::vector<Byte> E(TailleSousMatiereStockee, 0);
    ASSERT_FALSE(Table->ConvertirArticleAEcrire(&S, E.data(), 0, GM_Creation));
    EXPECT_EQ(E, Enregistrement("SSM_11"));
  }
  // Without its subject the record is refused.
  std::vector<Byte> Faux = Enregistrement("SSM_11");
  Faux[4] = 99;
  TypeSousMatiere S;
  EXPECT_TRUE(Table->ConvertirArticleLu(Faux.data(), &S, GM_Creation));
}

// A lost subject: deleted when no service uses it; else given a subject of
// correction, which its services without a subject take too.
TEST_F(SousMatieres, PerteDeLaMatiere) {
  const Cardinal M = Matiere("ANG", "Anglais", 4);
  const Cardinal Oral = Creer(M, "Oral"), Ecrit = Creer(M, "Ecrit");
  Utiliser({Ecrit});
  XiSupprimerArticle(TNetMatiere::Courant(), M);
  TErreur* E = Table->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  const std::string Texte = E->GetMessage();
  for (const char* Attendu :
       {"Vérification  :SousMatiere Perte référence Matière Ident = 1;Sous-Matière = Oral;",
        "Suppression de la sous-matière Ident = 1;Sous-Matière = Oral;",
        "Correction de la matière mère de la sous-matière Ident = 2;Sous-Matière = Ecrit;"})
    EXPECT_NE(Texte.find(Attendu), std::string::npos) << Attendu << "\n" << Texte;
  EXPECT_FALSE(TSousMatiere::Existe(Oral));
  TypeSousMatiere S;
  ASSERT_TRUE(TSousMatiere::Lire(Ecrit, S));
  TypeMatiere Nouvelle;
  ASSERT_TRUE(TMatiere::Lire(S.NumeroMatiere, Nouvelle));
  EXPECT_EQ(Nouvelle.Libelle.GetValeur(), "Ecrit (Correction)");
  EXPECT_EQ(Nouvelle.Code.GetValeur(), "CRT");
  ASSERT_EQ(Donnes.size(), 1u);
  EXPECT_EQ(Donnes[0].first, std::vector<Cardinal>{90});
  EXPECT_EQ(Donnes[0].second, S.NumeroMatiere);
}

// The teacher-side deletion: used here → kept with the teacher-import
// result; unused → deleted; unknown → reported.
TEST_F(SousMatieres, SuppressionDepuisUneBaseEnseignant) {
  const Cardinal M = Matiere("ANG", "Anglais", 4);
  const Cardinal Utilisee = Creer(M, "Oral"), Libre = Creer(M, "Ecrit");
  Utiliser({Utilisee});
  // The teacher-side base: its own subject table, the same subject under
  // another Numero.
  TBaseEssaiTrans Enseignant;
  Enseignant.Index = 1;
  Enseignant.Version = Base.Version;
  Possede<TNetMatiere> MatieresE(TNetMatiere::Ouvrir(&Enseignant, Enseignant.Version, "p.grd"));
  Enseignant.Tables = {MatieresE.get()};
  MatieresE->CreerXi();
  TypeMatiere Autre;
  TMatiere::Initialiser(Autre);
  Autre.Ident = 1;
  Autre.Code.SetValeur("XX");
  XiAjouterArticle(TNetMatiere::CourantDansBase(1), &Autre);
  Autre.Ident = 2;
  Autre.Code.SetValeur("ANG");
  Autre.Libelle.SetValeur("ANGLAIS");
  const Cardinal ME = XiAjouterArticle(TNetMatiere::CourantDansBase(1), &Autre);
  TAccesDonneesBase Ancien = AccesDonneesBase(), A = Ancien;
  A.DonneeDeNom = [&](IPortBase* B, std::string_view Nom) -> TCustomNetDonnee* {
    for (TCustomNetTable* T : B == &Base ? Base.Tables : B == &Enseignant ? Enseignant.Tables : Base.Tables)
      if ((B == &Base || B == &Enseignant) && T->GetNom() == Nom) return T;
    return nullptr;
  };
  DefinirAccesDonneesBase(A);

  auto Supprimer = [&](const char* Libelle) {
    TypeSousMatiere S;
    S.NumeroMatiere = ME;
    S.Libelle.SetValeur(Libelle);
    TArticleDansBase P{&S, &Enseignant};
    IPtr<IResultat> R;
    Table->SupprimerArticleImporte(&P, R);
    return R;
  };
  IPtr<IResultat> R = Supprimer(" oral ");
  ASSERT_TRUE(R);
  EXPECT_TRUE(dynamic_cast<TGrdResultatImportCarnelis*>(R.get()));
  EXPECT_EQ(R->GetMessage(), "TSousMatiere.SuppressionArticleImpossible () = TRUE");
  EXPECT_TRUE(TSousMatiere::Existe(Utilisee));
  EXPECT_FALSE(Supprimer("ÉCRIT"));
  EXPECT_FALSE(TSousMatiere::Existe(Libre));
  R = Supprimer("Chant");
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(),
            "Article à supprimer non trouvé. Table SOUSMATIERE, article [Libelle = Chant, NumeroMatiereMere = " +
                std::to_string(M) + "]");
  DefinirAccesDonneesBase(Ancien);
  MatieresE->LibererXi();
}

TEST_F(SousMatieres, ImportDepuisUneBaseEnseignant) {
  const Cardinal M = Matiere("ANG", "Anglais", 4);
  const Cardinal Oral = Creer(M, "Oral");
  TTranslateurCle Traducteur;
  Traducteur.AjouterTraduction("MATIERE", 30, M);
  TypeSousMatiere S;
  S.Ident = 60;
  S.NumeroMatiere = 30;
  S.Libelle.SetValeur("ORAL");
  Cardinal Numero = 0;
  IPtr<IResultat> R;
  Table->ImporterArticle(Numero, R, &Traducteur, &S);
  EXPECT_FALSE(R);
  EXPECT_EQ(Numero, Oral);
  S.Ident = 61;
  S.Libelle.SetValeur("Compréhension");
  Table->ImporterArticle(Numero, R, &Traducteur, &S);
  EXPECT_FALSE(R);
  EXPECT_EQ(MatiereDeSousMatiere(Numero), M);
  Cardinal Traduit = 0;
  EXPECT_TRUE(Traducteur.Traduire("SOUSMATIERE", 61, Traduit));
  EXPECT_EQ(Traduit, Numero);
  EXPECT_EQ(TNetSousMatiere::Nombre(), 2);
}

TEST_F(SousMatieres, SuppressionDUneSelection) {
  ReinitialiserTraduction();
  const Cardinal M = Matiere("ANG", "Anglais", 4);
  const Cardinal A = Creer(M, "A"), B = Creer(M, "B"), C = Creer(M, "C");
  Utiliser({A});
  TDialogueEssai Dialogue;
  // Only used ones: the used message, nothing deleted.
  std::vector<Cardinal> Liste{A};
  EXPECT_FALSE(ConfirmerSuppressionSousMatieres(Liste));
  ASSERT_EQ(Dialogue.Textes.size(), 1u);
  EXPECT_EQ(Dialogue.Textes[0], TraduireCle("GrdSousMatierePasSupprimeeCarUtilisee"));
  EXPECT_EQ(Dialogue.Genres[0], TGenreDialogue::Information);
  // Mixed, answered no: nothing deleted.
  Liste = {A, B};
  Dialogue.Reponse = ResultatNon;
  EXPECT_FALSE(ConfirmerSuppressionSousMatieres(Liste));
  EXPECT_EQ(TNetSousMatiere::Nombre(), 3);
  // Mixed, answered yes: the unused one goes, the used one comes back.
  Dialogue.Reponse = ResultatOui;
  EXPECT_TRUE(ConfirmerSuppressionSousMatieres(Liste));
  EXPECT_EQ(Liste, std::vector<Cardinal>{A});
  EXPECT_FALSE(TSousMatiere::Existe(B));
  EXPECT_EQ(Dialogue.Textes.back(), "1 " + TraduireCle("GrdSousMatiere") + " " +
                                        TraduireCle("GrdSousMatiereNeSeraPasSupprimee") + "\r\n" +
                                        TraduireCle("GrdSousMatiereVoulezVousSupprimerLeReste"));
  // An ordinary teacher never deletes one from the school's base.
  Ordinaire = true;
  Origine = 3;
  Liste = {C};
  EXPECT_FALSE(ConfirmerSuppressionSousMatieres(Liste));
  EXPECT_TRUE(TSousMatiere::Existe(C));
  EXPECT_EQ(Dialogue.Textes.back(), TraduireCle("GrdSousMatierePasSupprimeeCarProtegee"));
  // One of its own is.
  const Cardinal D = Creer(M, "D");
  Liste = {C, D};
  EXPECT_TRUE(ConfirmerSuppressionSousMatieres(Liste));
  EXPECT_FALSE(TSousMatiere::Existe(D));
  EXPECT_EQ(Liste, std::vector<Cardinal>{C});
  EXPECT_EQ(Dialogue.Textes.back().rfind(TraduireCle("GrdSousMatierePasSupprimeeCarUneProtegee") + "\r\n", 0), 0u);
}

TEST_F(SousMatieres, Recherches) {
  const Cardinal M = Matiere("ANG", "Anglais", 4);
  const Cardinal Oral = Creer(M, "Oral");
  EXPECT_EQ(TSousMatiere::Numero(M, " ORAL "), Oral);
  EXPECT_EQ(NumeroSousMatiere(M, "Oral"), Oral);
  EXPECT_EQ(Creer(M, "ORAL"), 0u);  // unique ignoring case
  ASSERT_TRUE(XiAllerANumero(TNetMatiere::Courant(), M));
  EXPECT_EQ(ChercherOuCreerSousMatiere("Oral"), Oral);
  EXPECT_EQ(ChercherOuCreerSousMatiere(""), 0u);
  const Cardinal Ecrit = ChercherOuCreerSousMatiere("Ecrit");
  EXPECT_NE(Ecrit, 0u);
  std::vector<Cardinal> L;
  ListerSousMatieresDeMatiere(M, L);
  EXPECT_EQ(L.size(), 2u);
  std::string Texte;
  LibelleSousMatiere(Ecrit, Texte);
  EXPECT_EQ(Texte, "Ecrit");
  LibelleSousMatiere(99, Texte);
  EXPECT_EQ(Texte, "");
  Integer n = 0;
  ParcourirSousMatieresMatiereCourante([&] { return ++n, false; });
  EXPECT_EQ(n, 2);
}

}  // namespace sous_matiere_essai
}  // namespace
}  // namespace grd
