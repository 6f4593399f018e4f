// The super-subjects: both stored forms from the independent fixtures, the
// labels of 15 characters cut to 12 in an older base (two that become equal
// are both kept, one suffixed and reported), and the teacher-side merge by
// label ignoring case and accents.
#include <gtest/gtest.h>

#include "MatieresEssai.h"
#include "platform/Flux.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {
namespace sur_matiere_essai {

using matieres_essai::BaseMatieres;
using matieres_essai::Enregistrement;
using matieres_essai::V;
using essai_trans::TBaseEssaiTrans;

class SurMatiere : public BaseMatieres {
 protected:
  Cardinal Creer(const char* Libelle) {
    TypeSurMatiere S;
    S.Libelle.SetValeur(Libelle);
    Cardinal n = 0;
    SurMatieres->CreerArticle(&S, n);
    return n;
  }
};

TEST_F(SurMatiere, FormesStockees) {
  EXPECT_EQ(TNetSurMatiere::ClasseLectureDe(V(10, 5, 0)), TNetSurMatiereAvant11_0_0::ClasseStatique());
  // No teacher-side reader: the version alone decides.
  EXPECT_EQ(TNetSurMatiere::ClasseLectureDe(V(10, 5, 0), true), TNetSurMatiereAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetSurMatiere::ClasseLectureDe(V(11, 0, 0), true), TNetSurMatiere::ClasseStatique());
  EXPECT_EQ(SurMatieres->TailleArticleStocke(), 30);
  TypeSurMatiere S;
  EXPECT_FALSE(SurMatieres->ConvertirArticleLu(Enregistrement("SRM_11").data(), &S, GM_Creation));
  EXPECT_EQ(S.Ident, 3u);
  EXPECT_EQ(S.Libelle.GetValeur(), "Sciences");
  std::vector<Byte> E(30, 0);
  EXPECT_FALSE(SurMatieres->ConvertirArticleAEcrire(&S, E.data(), 0, 1));
  EXPECT_EQ(E, Enregistrement("SRM_11"));

  Possede<TNetSurMatiere> L = Lecteur<TNetSurMatiere>(V(10, 0, 0), false);
  EXPECT_EQ(L->TailleArticleStocke(), 20);
  EXPECT_FALSE(L->ConvertirArticleLu(Enregistrement("SRM_avant11").data(), &S, GM_Creation));
  EXPECT_EQ(S.Ident, 4u);
  EXPECT_EQ(S.Libelle.GetValeur(), "Sciences exp");  // 14 characters cut to 12
  // Written in the current layout and read again.
  EXPECT_FALSE(SurMatieres->ConvertirArticleAEcrire(&S, E.data(), 0, 1));
  TypeSurMatiere R;
  EXPECT_FALSE(SurMatieres->ConvertirArticleLu(E.data(), &R, GM_Creation));
  EXPECT_EQ(R.Ident, 4u);
  EXPECT_EQ(R.Libelle, S.Libelle);
}

// Two labels of 15 characters that are equal once cut to 12: the second is
// kept under a suffixed label, with its Ident, and reported.
TEST_F(SurMatiere, LibellesCoupesEnDoubleGardes) {
  TBaseEssaiTrans Ancienne;
  Ancienne.Index = 1;
  Ancienne.Version = V(10, 0, 0, 5);
  Possede<TNetSurMatiere> L(TNetSurMatiere::Ouvrir(&Ancienne, Ancienne.Version));
  L->CreerXi();
  auto* Flux = grd::Creer<TMemoryStream>();
  for (const char* Nom : {"SRM_avant11_long1", "SRM_avant11_long2"})
    Flux->Write(Enregistrement(Nom).data(), static_cast<Int64>(Enregistrement(Nom).size()));
  Flux->SetPosition(0);
  std::vector<std::string> Erreurs;
  {
    IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false));
    for (int i = 0; i < 2; ++i) {
      IPtr<IResultat> R = L->LireArticle(*F);
      std::string Texte;
      if (R) {
        Texte = R->GetMessage();
        for (const IPtr<IResultat>& Sous : R->GetTousLesResultats()) Texte += " | " + Sous->GetMessage();
      }
      Erreurs.push_back(Texte);
    }
  }
  Flux->Free();
  EXPECT_EQ(Erreurs[0], "");
  EXPECT_NE(Erreurs[1].find("renommé"), std::string::npos) << Erreurs[1];
  grd::Xi<TypeSurMatiere> X = TNetSurMatiere::CourantDansBase(1);
  ASSERT_EQ(XiNombreArticles(X), 2u);
  TypeSurMatiere A, B;
  XiLireArticle(X, 1, &A);
  XiLireArticle(X, 2, &B);
  EXPECT_EQ(A.Ident, 5u);
  EXPECT_EQ(A.Libelle.GetValeur(), "Langues viva");
  EXPECT_EQ(B.Ident, 6u);
  EXPECT_NE(B.Libelle.GetValeur(), A.Libelle.GetValeur());
  EXPECT_NE(B.Libelle.GetValeur().find("(2)"), std::string::npos);
  L->LibererXi();
}

TEST_F(SurMatiere, FusionCarnelisParLibelle) {
  const Cardinal Arts = Creer("Arts plastiques");
  const Cardinal Eleves = Creer("Élèves");
  // Labels differing only by case are refused.
  EXPECT_EQ(Creer("ARTS PLASTIQUES"), 0u);
  Possede<TTranslateurCle> Traducteur(grd::Creer<TTranslateurCle>());
  struct Cas {
    const char* Libelle;
    Cardinal Ident;
    Cardinal Attendu;  // 0: created
  };
  for (const Cas& c : {Cas{"arts plastiques", 90, Arts}, Cas{" ELEVES ", 91, Eleves}, Cas{"Arts", 92, 0}}) {
    TypeSurMatiere Source;
    Source.Ident = c.Ident;
    Source.Libelle.SetValeur(c.Libelle);
    Cardinal Numero = 0;
    IPtr<IResultat> R;
    SurMatieres->ImporterArticle(Numero, R, Traducteur.get(), &Source);
    EXPECT_FALSE(R);
    Cardinal Traduit = 0;
    ASSERT_TRUE(Traducteur->Traduire("SURMATIERE", c.Ident, Traduit)) << c.Libelle;
    if (c.Attendu)
      EXPECT_EQ(Traduit, c.Attendu) << c.Libelle;
    else
      EXPECT_EQ(Traduit, 3u) << c.Libelle;
  }
  EXPECT_EQ(TNetSurMatiere::Nombre(), 3);
  std::string Texte;
  XiAllerANumero(TNetSurMatiere::Courant(), 3);
  LibelleSurMatiereCourante(Texte);
  EXPECT_EQ(Texte, "Arts");
}

}  // namespace sur_matiere_essai
}  // namespace
}  // namespace grd
