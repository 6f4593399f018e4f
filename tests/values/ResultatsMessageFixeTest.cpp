// The fixed-message result kinds: message, error and cancellation of each,
// the rights marker, and their registration by name.
#include "values/ResultatsMessageFixe.h"

#include <gtest/gtest.h>

#include "framework/RamasseMiettes.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {

// What a reader creates belongs to its caller: freed at its last release.
void AdopterResultatsMessageFixe(const IPtr<IInterface>& Lu) {
  IPtr<ILiberable> l;
  if (Supports(Lu, l)) l->Liberer();
}

class ResultatsMessageFixe : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModulePortsMoteur();
    InitialiserModuleResultatOperationTableau();
    InitialiserModuleResultatsMessageFixe();
  }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }
};

TEST_F(ResultatsMessageFixe, MessagesErreursEtAnnulations) {
  struct Cas {
    TClass Classe;
    const char* Message;
    bool EstErreur, EstAnnulation;
  } Table[] = {
      {TResultatBaseAnnulationTraitementAvecErreur::ClasseStatique(),
       "Erreur sur traitement comptabilisée dans les Echecs", true, true},
      {TResultatBaseAnnulationTraitementSansErreur::ClasseStatique(),
       "Erreur sur traitement comptabilisée dans les Succes", false, true},
      {TResultatBaseSuppressionTableauPartielle::ClasseStatique(),
       "Erreur(s) lors de la suppression d'un tableau d'articles", false, false},
      {TResultatBaseModificationTableauPartielle::ClasseStatique(),
       "Erreur(s) lors de la modification d'un tableau d'articles", false, false},
      {TResultatBaseCreationTableauPartielle::ClasseStatique(),
       "Erreur(s) lors de la création d'un tableau d'articles", false, false},
      {TResultatBaseDroitsInsuffisants::ClasseStatique(), "Droits insuffisants", true, true},
      {TResultatBaseSuppressionElementImpossible::ClasseStatique(), "Erreur(s) lors de la suppression d'un article",
       true, false},
      {TResultatBaseModificationElementImpossible::ClasseStatique(), "Modification impossible", true, false},
      {TResultatBaseModificationElementParDefautImpossible::ClasseStatique(), "C'est un article par défaut !!",
       true, false},
      {TResultatBaseContexteIncorrect::ClasseStatique(), "Contexte d'appel incorrect", true, false},
      {TResultatBaseLoginDejaUtilise::ClasseStatique(), "Cet identifiant est déjà utilisé !", true, false},
      {TResultatErreurFichierPhoto::ClasseStatique(), "Erreur lors de la manipulation d'un fichier photo", false,
       false},
      {TResultatCourrierModeleOriginalInexistant::ClasseStatique(),
       "Le modèle original de la lettre type n'existe pas sur le disque.", true, false},
      {TResultatErreurFichierCourrier::ClasseStatique(), "Erreur lors de la manipulation d'un fichier courrier", true,
       false},
  };
  for (const Cas& c : Table) {
    // Each is known by its name, and rebuilt with its class from it.
    IPtr<IMetaInfo> M;
    {
      TSingletonMetaInfo::TVerrou Verrou;
      TSingletonMetaInfo::MetaInfoNom(std::string(c.Classe->Nom()), M);
    }
    ASSERT_TRUE(M) << c.Classe->Nom();
    auto* Objet = static_cast<const TClasseSerializable*>(c.Classe)->Create(false, nullptr, true);
    IPtr<IResultat> r;
    ASSERT_TRUE(Supports(static_cast<TObject*>(Objet), r));
    EXPECT_EQ(r->GetMessage(), c.Message) << c.Classe->Nom();
    EXPECT_EQ(r->EstErreur(), c.EstErreur) << c.Classe->Nom();
    EXPECT_EQ(r->EstAnnulation(), c.EstAnnulation) << c.Classe->Nom();
    EXPECT_EQ(Supports<IResultatDroitsInsuffisants>(r.get()),
              c.Classe == TResultatBaseDroitsInsuffisants::ClasseStatique());
  }
}

TEST_F(ResultatsMessageFixe, EcritCommeSaBase) {
  // A partial-operation kind is an operation result under another name.
  auto* r = Creer<TResultatBaseCreationTableauPartielle>(false, nullptr, true);
  IPtr<IResultat> Garde(static_cast<IResultat*>(r));
  r->GetEchecs()->Ajouter(3);
  TMemoryStream* Flux = Creer<TMemoryStream>(std::string());
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
  F->EcrireObjetAvecFormat(Garde.get(), FormatDe<TFSElements>());
  const std::string Nom = "TRESULTATBASECREATIONTABLEAUPARTIELLE";
  EXPECT_EQ(Flux->Octets().size(), 4 + Nom.size() + 1 + 4 + 4 + 4 + 8 + 4);
  Flux->SetPosition(0);
  IPtr<IInterface> Lu;
  F->LireInterface(FormatDe<TFSElements>(), Lu);
  AdopterResultatsMessageFixe(Lu);
  auto* l = dynamic_cast<TResultatBaseCreationTableauPartielle*>(ObjetDe(Lu.get()));
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->EstErreur());
  EXPECT_EQ(l->GetEchecs()->GetElement(0), 3u);
}

}  // namespace
}  // namespace grd
