// The check engine of a table's articles: what each correcting family does
// to a failing article under each set of options, the stop on error, the
// options the table allows, filters, and the findings gathered in one error.
#include "engine/VerificationArticles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableEssaiNetXi.h"
#include "framework/RamasseMiettes.h"
#include "PortsBaseFactices.h"

namespace grd {
namespace {

using namespace essai_netxi;

// Fails on an age above 100.
template <class Famille>
class TAgeIncorrect : public Famille {
 public:
  explicit TAgeIncorrect(std::string LeTexte = "Age incorrect", TFiltreVerification Filtre = {})
      : Famille(std::move(Filtre)), Texte(std::move(LeTexte)) {}
  IPtr<IResultat> Controler(TOptionsVerificationArticle*) override {
    auto* E = static_cast<TypeEleveEssai*>(this->GetTable()->Xi().Enregistrement());
    return E->Age > 100 ? this->CreerErreur(Texte) : nullptr;
  }
  std::string Texte;
};

// Mends the age.
class TAgeRemisAZero : public TAgeIncorrect<TVerificationArticleCorrectionModification> {
 public:
  using TAgeIncorrect::TAgeIncorrect;
  void CorrigerArticle(void* Copie) override { static_cast<TypeEleveEssai*>(Copie)->Age = 0; }
};

// A "correction" the table refuses: the Ident of article 1 (unique key 1).
class TIdentEnDoublon : public TAgeIncorrect<TVerificationArticleCorrectionModification> {
 public:
  using TAgeIncorrect::TAgeIncorrect;
  void CorrigerArticle(void* Copie) override { static_cast<TypeEleveEssai*>(Copie)->Ident = 1; }
};

enum class Famille { Rapport, Suppression, Modification, ModificationRefusee };

TVerificationArticle* Verificateur(Famille F, TFiltreVerification Filtre = {}) {
  switch (F) {
    case Famille::Rapport: return Creer<TAgeIncorrect<TVerificationArticle>>("Age incorrect", std::move(Filtre));
    case Famille::Suppression:
      return Creer<TAgeIncorrect<TVerificationArticleCorrectionSuppression>>("Age incorrect", std::move(Filtre));
    case Famille::Modification: return Creer<TAgeRemisAZero>("Age incorrect", std::move(Filtre));
    default: return Creer<TIdentEnDoublon>("Age incorrect", std::move(Filtre));
  }
}

constexpr TypeOptionsVerification Correction = OptionsDe(OV_AvecCorrection);
constexpr TypeOptionsVerification Arret = OptionsDe(OV_ArretSurErreur);
constexpr TypeOptionsVerification Trace = OptionsDe(OV_AvecTrace);

class VerificationArticlesTest : public ::testing::Test {
 protected:
  VerificationArticlesTest() {
    Eleves->CreerXi();
    for (Word Age : {10, 200, 150}) {
      TypeEleveEssai E;
      E.Age = Age;
      Cardinal n;
      Eleves->CreerArticle(&E, n);
    }
  }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }

  IPtr<IVerifiable> Delegue() {
    IPtr<IVerifiable> V;
    Supports<IVerifiable>(Eleves->InterfaceDeBase(), V);
    return V;
  }
  // "Ident:Age" of every article, in creation order.
  std::vector<std::string> Articles() {
    std::vector<std::string> R;
    TCardinalDynArray Numeros;
    Eleves->ListerNumeros(Numeros);
    for (Cardinal n : Numeros) {
      TypeEleveEssai E;
      Eleves->ChargerArticle(n, &E);
      R.push_back(std::to_string(E.Ident) + ":" + std::to_string(E.Age));
    }
    return R;
  }
  std::string Verifier(TypeOptionsVerification Options) {
    TErreur* E = Eleves->Verifier(Creer<TOptionsVerification>(OV_Globale, Options));
    return E ? E->GetMessage() : "(aucune)";
  }

  TPortBaseFactice Base;
  Xi<TypeEleveEssai> XEleves;
  Possede<TTableEleveEssai> Eleves{Creer<TTableEleveEssai>(&Base, "base.grd", "ELEVE", &XEleves)};
};

std::string Ligne(const std::string& Texte, Cardinal Numero) {
  return Texte + " (Table TTableEleveEssai ArticleNumero " + std::to_string(Numero) + ")";
}

std::string Lignes(std::initializer_list<std::string> L) {
  std::string R;
  for (const auto& l : L) R += (R.empty() ? "" : "\r\n") + l;
  return R;
}

TEST_F(VerificationArticlesTest, MatriceOptionsEtCorrections) {
  const std::string A2 = Ligne("Age incorrect", 2), A3 = Ligne("Age incorrect", 3);
  const std::string S2 = Ligne("Second contrôle", 2), S3 = Ligne("Second contrôle", 3);
  const std::vector<std::string> Intacts = {"1:10", "2:200", "3:150"};
  struct Cas {
    const char* Nom;
    Famille F;
    TypeOptionsVerification Options;
    TypeOptionsVerification OptionsTable;  // what the table allows at this level
    bool Filtre;
    std::string Texte;
    std::vector<std::string> Restants;
  };
  const TypeOptionsVerification Defaut = OptionsVerificationParDefaut;
  const std::vector<Cas> Cases = {
      {"rapport sans correction", Famille::Rapport, Trace, Defaut, false, Lignes({A2, S2, A3, S3}), Intacts},
      {"rapport avec correction", Famille::Rapport, Correction, Defaut, false, Lignes({A2, S2, A3, S3}), Intacts},
      {"suppression sans correction", Famille::Suppression, Trace, Defaut, false, Lignes({A2, S2, A3, S3}),
       Intacts},
      {"suppression", Famille::Suppression, Correction, Defaut, false,
       Lignes({A2, Ligne("Suppression article effectuée", 2), A3, Ligne("Suppression article effectuée", 3)}),
       {"1:10"}},
      {"modification", Famille::Modification, Correction | Trace, Defaut, false,
       Lignes({A2, Ligne("Modification article effectuée", 2), A3, Ligne("Modification article effectuée", 3)}),
       {"1:10", "2:0", "3:0"}},
      {"modification refusée par la table", Famille::ModificationRefusee, Correction, Defaut, false,
       Lignes({A2, Ligne("Modification article impossible", 2), A3, Ligne("Modification article impossible", 3)}),
       Intacts},
      {"arrêt sur erreur", Famille::Suppression, Correction | Arret, Defaut | Arret, false, A2, Intacts},
      {"arrêt sur erreur que la table ne permet pas", Famille::Suppression, Correction | Arret, Defaut, false,
       Lignes({A2, Ligne("Suppression article effectuée", 2), A3, Ligne("Suppression article effectuée", 3)}),
       {"1:10"}},
      {"correction que la table ne permet pas", Famille::Suppression, Correction | Trace, Trace, false,
       Lignes({A2, S2, A3, S3}), Intacts},
      {"aucune option permise", Famille::Suppression, Arret, Defaut, false, "(aucune)", Intacts},
      {"filtre qui écarte tout", Famille::Suppression, Correction, Defaut, true, "(aucune)", Intacts},
  };
  for (const Cas& c : Cases) {
    SCOPED_TRACE(c.Nom);
    Eleves->CreerXi();
    for (Word Age : {10, 200, 150}) {
      TypeEleveEssai E;
      E.Age = Age;
      Cardinal n;
      Eleves->CreerArticle(&E, n);
    }
    Eleves->Initialiser();  // frees the checkers of the previous case
    TFiltreVerification Filtre;
    if (c.Filtre) Filtre = [](Cardinal, TPoigneeXi) { return true; };
    Eleves->AjouterVerification(Verificateur(c.F, Filtre));
    Eleves->AjouterVerification(Creer<TAgeIncorrect<TVerificationArticle>>("Second contrôle", Filtre));
    Delegue()->SetOptions(OV_Globale, c.OptionsTable);
    EXPECT_EQ(Verifier(c.Options), c.Texte);
    EXPECT_EQ(Articles(), c.Restants);
  }
}

TEST_F(VerificationArticlesTest, CorrectionPonctuelleSansToucherAuxVerificateursInscrits) {
  Eleves->AjouterVerification(Verificateur(Famille::Rapport));
  Possede<TVerificationArticle> Correcteur(Verificateur(Famille::Modification));
  TErreur* E = Eleves->VerifierAvecCorrection(Creer<TOptionsVerification>(OV_Globale, Correction),
                                              Correcteur.get());
  ASSERT_TRUE(E);
  EXPECT_EQ(E->GetMessage(), Lignes({Ligne("Age incorrect", 2), Ligne("Modification article effectuée", 2),
                                     Ligne("Age incorrect", 3), Ligne("Modification article effectuée", 3)}));
  EXPECT_EQ(Articles(), (std::vector<std::string>{"1:10", "2:0", "3:0"}));
  EXPECT_EQ(Eleves->NombreVerifications(), 1);
  // The registered report-only checker is back and finds nothing more.
  EXPECT_EQ(Verifier(Correction), "(aucune)");
}

TEST_F(VerificationArticlesTest, LesConstatsSAjoutentALErreurExistante) {
  std::vector<TVerificationArticle*> V = {Verificateur(Famille::Rapport)};
  V[0]->SetTable(Eleves.get());
  TErreur* Erreur = Creer<TErreur>("Déjà constaté");
  TVerificationArticles::Verifier(Creer<TOptionsVerification>(OV_Globale, Trace), V, Erreur, {3, 9, 1}, *Eleves);
  // Article 9 does not exist: skipped; the numbers are taken in the order given.
  EXPECT_EQ(Erreur->GetMessage(), Lignes({"Déjà constaté", Ligne("Age incorrect", 3)}));
  V[0]->Free();
}

}  // namespace
}  // namespace grd
