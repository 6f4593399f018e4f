// Results of operations on lists of articles: counting the outcomes of the
// items, when the result is returned, and the wire form with the article
// numbers converted by the table.
#include "values/ResultatOperationTableau.h"

#include <gtest/gtest.h>

#include "AideFormat.h"

#include <vector>

#include "framework/RamasseMiettes.h"
#include "values/BinaryFormatter.h"
#include "PortsValeursFactices.h"

namespace grd {
namespace {

// What a reader creates belongs to its caller: freed at its last release.
void Adopter(const IPtr<IInterface>& Lu) {
  IPtr<ILiberable> l;
  if (Supports(Lu, l)) l->Liberer();
}

std::vector<Cardinal> Valeurs(TArrayOfNumero* a) {
  std::vector<Cardinal> v;
  for (Integer i = 0; i < a->GetNombreElements(); ++i) v.push_back(a->GetElement(i));
  return v;
}

class ResultatOperationTableau : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserModuleResultatOperationTableau(); }
  void TearDown() override {
    DefinirFournisseurBaseCourante({});
    TSingletonRamasseMiettes::Collecter();
  }

  // A new result held by an interface variable (it goes with the last one).
  static IPtr<IResultatOperationTableau> Nouveau(TResultatOperationTableau*& Objet) {
    Objet = Creer<TResultatOperationTableau>(false, nullptr, true);
    return IPtr<IResultatOperationTableau>(Objet);
  }
};

TEST_F(ResultatOperationTableau, IssuesDesElements) {
  // Three articles, each succeeding (null) or failing with a cancelling error.
  struct Cas {
    bool Echoue[3];
    Integer Succes;
    std::vector<Cardinal> Echecs;
    bool EstErreur, EstAnnulation;
  } Table[] = {
      {{false, true, false}, 2, {20}, true, false},
      {{true, true, true}, 0, {10, 20, 30}, true, true},
      {{false, false, false}, 3, {}, false, false},
  };
  for (const Cas& c : Table) {
    TResultatOperationTableau* r;
    IPtr<IResultatOperationTableau> Garde = Nouveau(r);
    const Cardinal Articles[] = {10, 20, 30};
    for (int i = 0; i < 3; ++i) {
      IResultat* Sous = c.Echoue[i] ? static_cast<IResultat*>(Creer<TErreurAnnulation>("annulé")) : nullptr;
      EXPECT_EQ(TResultatOperationTableau::AjouterResultatElement(r, Sous, Articles[i], true), !c.Echoue[i]);
    }
    EXPECT_EQ(r->GetNombreSucces(), c.Succes);
    EXPECT_EQ(Valeurs(r->GetEchecs()), c.Echecs);
    EXPECT_EQ(Valeurs(r->GetAnnulations()), c.Echecs);  // cancelling errors go to both lists
    EXPECT_EQ(r->EstErreur(), c.EstErreur);
    EXPECT_EQ(r->EstAnnulation(), c.EstAnnulation);
    EXPECT_EQ(r->NombreResultats(), Integer(c.Echecs.size()));
  }

  // A result that is neither an error nor a cancellation counts a success
  // and is kept.
  TResultatOperationTableau* r;
  IPtr<IResultatOperationTableau> Garde = Nouveau(r);
  EXPECT_TRUE(TResultatOperationTableau::AjouterResultatElement(
      r, static_cast<IResultat*>(Creer<TResultat>(false, nullptr, true)), 1, false));
  EXPECT_EQ(r->GetNombreSucces(), 1);
  EXPECT_EQ(r->NombreResultats(), 1);
}

TEST_F(ResultatOperationTableau, ArretALaPremiereErreur) {
  TResultatOperationTableau* r;
  IPtr<IResultatOperationTableau> Garde = Nouveau(r);
  EXPECT_TRUE(TResultatOperationTableau::AjouterResultatElement(r, nullptr, 1, false));
  try {
    TResultatOperationTableau::AjouterResultatElement(r, static_cast<IResultat*>(Creer<TErreur>("refus")), 2, false);
    FAIL() << "pas d'exception";
  } catch (EResultat& e) {
    EXPECT_EQ(e.GetResultat(), static_cast<IResultat*>(r));
    // The exception's own result, through AjouterExceptionElement, goes on
    // counting in another result.
    TResultatOperationTableau* Autre;
    IPtr<IResultatOperationTableau> GardeAutre = Nouveau(Autre);
    EXPECT_FALSE(Autre->AjouterExceptionElement(e, 9, true));
    EXPECT_EQ(Valeurs(Autre->GetEchecs()), std::vector<Cardinal>{9});
  }
  EXPECT_EQ(Valeurs(r->GetEchecs()), std::vector<Cardinal>{2});
}

TEST_F(ResultatOperationTableau, ResultatSiNecessaire) {
  struct Cas {
    TypeOptionOperationTableau Option;
    bool AvecSousResultat, Attendu;
  } Table[] = {
      {OOT_AnnulerSiErreur, false, false},          {OOT_ContinuerSiErreur, false, false},
      {OOT_ContinuerSiErreurRetourSucces, false, true}, {OOT_AnnulerSiErreur, true, true},
      {OOT_ContinuerSiErreur, true, true},
  };
  for (const Cas& c : Table) {
    TResultatOperationTableau* r;
    IPtr<IResultatOperationTableau> Garde = Nouveau(r);
    if (c.AvecSousResultat) r->Ajouter(static_cast<IResultat*>(Creer<TErreur>("x")));
    IPtr<IResultat> R(static_cast<IResultat*>(Creer<TErreur>("ancien")));
    EXPECT_EQ(TResultatOperationTableau::ResultatSiNecessaire(r, R, c.Option), c.Attendu);
    EXPECT_EQ(R.get(), c.Attendu ? static_cast<IResultat*>(r) : nullptr);
  }
}

TEST_F(ResultatOperationTableau, FormeSurLeFil) {
  TBaseMoteurFactice Base;
  TTableMoteurFactice& Eleves = Base.AjouterTable("Eleves");
  Eleves.Associer(5, 105);
  Eleves.Associer(7, 107);
  DefinirFournisseurBaseCourante([&] { return static_cast<IBaseMoteur*>(&Base); });

  TResultatOperationTableau* r;
  IPtr<IResultatOperationTableau> Garde = Nouveau(r);
  r->SetTable(&Eleves);
  r->SetNombreSucces(1);
  r->GetEchecs()->Ajouter(5);
  r->GetAnnulations()->Ajouter(5);
  r->GetAnnulations()->Ajouter(7);
  r->GetAnnulations()->Ajouter(8);  // unknown to the table

  TMemoryStream* Flux = Creer<TMemoryStream>(std::string());
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
  F->EcrireObjetAvecFormat(static_cast<IResultat*>(r), FormatDe<TFSElements>());
  EXPECT_EQ(Hexa(Flux->Octets()),
            // "TRESULTATOPERATIONTABLEAU", Temporaire, no sub-result
            "19 00 00 00 54 52 45 53 55 4C 54 41 54 4F 50 45 52 41 54 49 4F 4E 54 41 42 4C 45 41 55 00 "
            "00 00 00 00 "
            "06 00 00 00 45 6C 65 76 65 73 "  // "Eleves"
            "01 00 00 00 "                    // NombreSucces
            "01 00 00 00 69 00 00 00 "        // Echecs: 105
            "03 00 00 00 69 00 00 00 6B 00 00 00 FF FF FF FF");  // Annulations: 105, 107, none

  Flux->SetPosition(0);
  IPtr<IInterface> Lu;
  F->LireInterface(FormatDe<TFSElements>(), Lu);
  Adopter(Lu);
  IPtr<IResultatOperationTableau> l;
  ASSERT_TRUE(Supports(Lu, l));
  EXPECT_EQ(l->GetNombreSucces(), 1);
  EXPECT_EQ(Valeurs(l->GetEchecs()), std::vector<Cardinal>{5});
  EXPECT_EQ(Valeurs(l->GetAnnulations()), (std::vector<Cardinal>{5, 7, 0xFFFFFFFFu}));
  EXPECT_EQ(dynamic_cast<TResultatOperationTableau*>(l.get())->GetTable(), &Eleves);

  // A table the current base does not hold cannot be read back.
  TBaseMoteurFactice SansEleves;
  DefinirFournisseurBaseCourante([&] { return static_cast<IBaseMoteur*>(&SansEleves); });
  Flux->SetPosition(0);
  EXPECT_THROW(F->LireInterface(FormatDe<TFSElements>(), Lu), EReadError);
  DefinirFournisseurBaseCourante({});
  Flux->SetPosition(0);
  EXPECT_THROW(F->LireInterface(FormatDe<TFSElements>(), Lu), EReadError);
}

TEST_F(ResultatOperationTableau, SansTableEtCompteEndommage) {
  TResultatOperationTableau* r;
  IPtr<IResultatOperationTableau> Garde = Nouveau(r);
  r->GetEchecs()->Ajouter(42);
  r->Ajouter(static_cast<IResultat*>(Creer<TErreur>("refus")));
  TMemoryStream* Flux = Creer<TMemoryStream>(std::string());
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
  F->EcrireObjetAvecFormat(static_cast<IResultat*>(r), FormatDe<TFSElements>());

  // Without a table the numbers travel as they are.
  Flux->SetPosition(0);
  IPtr<IInterface> Lu;
  F->LireInterface(FormatDe<TFSElements>(), Lu);
  Adopter(Lu);
  IPtr<IResultatOperationTableau> l;
  ASSERT_TRUE(Supports(Lu, l));
  EXPECT_EQ(Valeurs(l->GetEchecs()), std::vector<Cardinal>{42});
  IPtr<IResultat> lr;
  ASSERT_TRUE(Supports(Lu, lr));
  EXPECT_EQ(lr->NombreResultats(), 1);
  EXPECT_TRUE(lr->EstErreur());

  // A count of failures beyond the bytes left is refused before allocating.
  std::string Octets = Flux->Octets();
  const std::size_t Compte = Octets.size() - 12;  // Echecs count, one identifier, Annulations count
  Octets[Compte + 3] = 0x7F;
  TMemoryStream* Abime = Creer<TMemoryStream>(Octets);
  IPtr<IFormatter> G(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Abime, true));
  EXPECT_THROW(G->LireInterface(FormatDe<TFSElements>(), Lu), EReadError);
}

}  // namespace
}  // namespace grd
