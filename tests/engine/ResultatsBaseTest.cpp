// The engine's refusal results (messages, error or cancellation, the key
// number kept through the wire form), its exceptions as they come back from
// a peer, and the article-access option set's wire form.
#include "engine/ResultatsBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "framework/RamasseMiettes.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {

class ResultatsBase : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleResultat();
    InitialiserModuleResultatsBase();
  }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }
};

// A strict binary formatter over a memory stream it owns.
struct TFluxBinaire {
  TFluxBinaire() : Flux(Creer<TMemoryStream>(std::string())) {
    F = Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true);
  }
  TMemoryStream* Flux;
  IPtr<IFormatter> F;
};

template <class T>
IPtr<IResultat> Nouveau(Integer Cle) {
  T* r = Creer<T>(false, nullptr, true);
  if constexpr (std::is_base_of_v<TResultatBaseInfosIndex, T>) r->SetNumeroCle(Cle);
  return IPtr<IResultat>(static_cast<IResultat*>(r));
}

TEST_F(ResultatsBase, MessagesEtNatureDesRefus) {
  struct Cas {
    const char* Titre;
    IPtr<IResultat> R;
    std::string Message;
    bool EstErreur, EstAnnulation;
  } Table[] = {
      {"creation refusee par une cle", Nouveau<TResultatBaseCreationImpossible>(2), "Cet article existe déjà", false, true},
      {"creation refusee sans cle", Nouveau<TResultatBaseCreationImpossible>(-1), "Cet article existe déjà", true, false},
      {"modification refusee par une cle", Nouveau<TResultatBaseModificationImpossible>(0), "Modification impossible",
       false, true},
      {"modification refusee sans cle", Nouveau<TResultatBaseModificationImpossible>(-1), "Modification impossible",
       true, false},
      {"article absent", Nouveau<TResultatBaseArticleInexistant>(0), "Article Inexistant", true, false},
      {"suppression", Nouveau<TResultatBaseSuppressionImpossible>(0), "Suppression impossible", true, false},
      {"article par defaut", Nouveau<TResultatBaseArticleParDefaut>(0),
       "Le traitement n'est pas autorisé sur un article par défaut", true, false},
      {"infos d'index", Nouveau<TResultatBaseInfosIndex>(-1), "", true, false},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Titre);
    EXPECT_EQ(c.R->GetMessage(), c.Message);
    EXPECT_EQ(c.R->EstErreur(), c.EstErreur);
    EXPECT_EQ(c.R->EstAnnulation(), c.EstAnnulation);
  }
  // A new refusal names no key.
  TResultatBaseCreationImpossible* r = Creer<TResultatBaseCreationImpossible>(false, nullptr, true);
  IPtr<IResultat> Garde(static_cast<IResultat*>(r));
  EXPECT_EQ(r->GetNumeroCle(), -1);
  EXPECT_FALSE(r->AvecCle());
}

TEST_F(ResultatsBase, NumeroDeCleConserveParLaFormeEcrite) {
  for (Integer Cle : {-1, 0, 3, 0x7FFFFFFF}) {
    SCOPED_TRACE(Cle);
    TFluxBinaire b;
    TResultatBaseCreationImpossible* r = Creer<TResultatBaseCreationImpossible>(false, nullptr, true);
    IPtr<IResultat> Garde(static_cast<IResultat*>(r));
    r->SetNumeroCle(Cle);
    r->Ajouter(Creer<TErreur>("détail"));
    b.F->EcrireObjetAvecFormat(static_cast<IResultat*>(r), FormatDe<TFSComplet>());
    // The key number closes the written form, little-endian.
    const std::string Octets = b.Flux->Octets();
    ASSERT_GE(Octets.size(), 4u);
    Integer Fin = 0;
    std::memcpy(&Fin, Octets.data() + Octets.size() - 4, 4);
    EXPECT_EQ(Fin, Cle);

    b.Flux->SetPosition(0);
    Possede<TObject> Lu(b.F->LireObjet(FormatDe<TFSComplet>()));
    auto* l = dynamic_cast<TResultatBaseCreationImpossible*>(Lu.get());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(b.Flux->Restant(), 0);
    EXPECT_EQ(l->GetNumeroCle(), Cle);
    EXPECT_EQ(l->EstAnnulation(), Cle != -1);
    ASSERT_EQ(l->NombreResultats(), 1);
    EXPECT_EQ(l->GetResultats()[0]->GetMessage(), "détail");
  }
}

// The teacher-import result keeps its text (and its sub-results) through
// the written form; it is not an error.
TEST_F(ResultatsBase, ResultatImportCarnelisGardeSonTexte) {
  TFluxBinaire b;
  {
    IPtr<IResultat> r = TGrdResultatImportCarnelis::Create("TSousMatiere.SuppressionArticleImpossible () = TRUE");
    r->Ajouter(Creer<TErreur>("détail"));
    EXPECT_FALSE(r->EstErreur());
    b.F->EcrireObjetAvecFormat(r.get(), FormatDe<TFSComplet>());
  }
  b.Flux->SetPosition(0);
  Possede<TObject> Lu(b.F->LireObjet(FormatDe<TFSComplet>()));
  auto* l = dynamic_cast<TGrdResultatImportCarnelis*>(Lu.get());
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(b.Flux->Restant(), 0);
  EXPECT_EQ(l->GetTexte(), "TSousMatiere.SuppressionArticleImpossible () = TRUE");
  EXPECT_EQ(l->GetMessage(), l->GetTexte());
  ASSERT_EQ(l->NombreResultats(), 1);
  EXPECT_EQ(l->GetResultats()[0]->GetMessage(), "détail");
}

TEST_F(ResultatsBase, ClassesConnuesParLeurNom) {
  for (const char* Nom :
       {"TResultatBaseOperationTable", "TResultatBaseArticleInexistant", "TResultatBaseInfosIndex",
        "TResultatBaseCreationImpossible", "TResultatBaseModificationImpossible", "TResultatBaseSuppressionImpossible",
        "TResultatBaseArticleParDefaut", "TGrdResultatImportCarnelis", "EExceptionNet", "EExceptionAbandonUtilisateur",
        "EExceptionDeserializationNetDonnee", "EExceptionSerializationNetDonnee", "EExceptionLectureStream",
        "EExceptionLectureFichier", "EExceptionFormatFichierInconnu", "EExceptionFichierManquant",
        "EExceptionAbandonLecture", "EExceptionAbandonEcriture", "EExceptionEcritureFichier",
        "EExceptionEcritureFichierPhysique", "EExceptionEcritureCommande", "EExceptionSerialisationArticle",
        "EExceptionVerrouillageFichier", "EExceptionControlePostLecture", "EExceptionArretServeurNecessaire"}) {
    IPtr<IMetaInfo> M;
    TSingletonMetaInfo::TVerrou Verrou;
    TSingletonMetaInfo::MetaInfoNom(Nom, M);
    EXPECT_TRUE(M) << Nom;
  }
}

TEST_F(ResultatsBase, ArretServeurRevientDuServeurAvecSonResultat) {
  TFluxBinaire b;
  {
    TErreur* e = Creer<TErreur>("journal illisible");
    EExceptionArretServeurNecessaire Arret{IPtr<IResultat>(e)};
    b.F->EcrireObjetAvecFormat(static_cast<IExceptionResultat*>(&Arret), FormatDe<TFSComplet>());
  }
  b.Flux->SetPosition(0);
  Possede<TObject> Lu(b.F->LireObjet(FormatDe<TFSComplet>()));
  auto* e = dynamic_cast<EExceptionArretServeurNecessaire*>(Lu.get());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Message, "journal illisible");
  try {
    e->Relancer();
    ADD_FAILURE() << "aucune exception levée";
  } catch (const EExceptionNet& Copie) {  // caught by the family's base class
    ASSERT_NE(Copie.GetResultat(), nullptr);
    EXPECT_EQ(Copie.GetResultat()->GetMessage(), "journal illisible");
  }
}

TEST_F(ResultatsBase, OptionsDAccesEcritesSurQuatreOctets) {
  const TypeOptionsAccesArticle Defaut = OptionsAccesDe(OAA_RefusArticleParDefaut);
  const TypeOptionsAccesArticle Zero = OptionsAccesDe(OAA_AccepteArticleZero);
  struct Cas {
    TypeOptionsAccesArticle Options;
    std::string Octets;
  } Table[] = {
      {0, std::string("\0\0\0\0", 4)},
      {Defaut, std::string("\1\0\0\0", 4)},
      {Zero, std::string("\2\0\0\0", 4)},
      {static_cast<TypeOptionsAccesArticle>(Defaut | Zero), std::string("\3\0\0\0", 4)},
  };
  for (const Cas& c : Table) {
    TFluxBinaire b;
    TMethodesOptionsAccesArticle::Ecrire(*b.F, c.Options);
    EXPECT_EQ(b.Flux->Octets(), c.Octets);
    b.Flux->SetPosition(0);
    TypeOptionsAccesArticle Lu = 0xFF;
    TMethodesOptionsAccesArticle::Lire(*b.F, Lu);
    EXPECT_EQ(Lu, c.Options);
  }
  // Bits outside the set never become options.
  TFluxBinaire b;
  b.F->EcrireCardinal(0xFFFFFFFFu);
  b.Flux->SetPosition(0);
  TypeOptionsAccesArticle Lu = 0;
  TMethodesOptionsAccesArticle::Lire(*b.F, Lu);
  EXPECT_EQ(Lu, 3);
  EXPECT_TRUE(AvecOptionAcces(Lu, OAA_AccepteArticleZero));
}

}  // namespace
}  // namespace grd
