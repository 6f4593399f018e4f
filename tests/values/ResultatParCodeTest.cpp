// Results coded by module and code: errors, messages, trace text, the
// exception that carries them and their byte form.
#include "values/ResultatParCode.h"

#include <gtest/gtest.h>

#include "AideFormat.h"

#include "framework/RamasseMiettes.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {

// What a reader creates belongs to its caller: freed at its last release.
void AdopterResultatParCode(const IPtr<IInterface>& Lu) {
  IPtr<ILiberable> l;
  if (Supports(Lu, l)) l->Liberer();
}

IPtr<IResultatParCode> Nouveau(Cardinal Code, Cardinal Secondaire, Cardinal Numero = 0) {
  auto* r = Creer<TResultatParCode>(false, nullptr, true);
  r->SetCode(Code);
  r->SetCodeSecondaire(Secondaire);
  r->SetNumero(Numero);
  return IPtr<IResultatParCode>(r);
}

class ResultatParCode : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserModuleResultatParCode(); }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }
};

TEST_F(ResultatParCode, ErreurEtLever) {
  IPtr<IResultatParCode> Vide = Nouveau(0, 0);
  IPtr<IResultat> r;
  ASSERT_TRUE(Supports(Vide, r));
  EXPECT_FALSE(r->EstErreur());
  EXPECT_NO_THROW(r->Lever());

  // Code 0 with one sub-result: an error, a grouping when no item is named.
  r->Ajouter(static_cast<IResultat*>(Creer<TErreur>("détail")));
  EXPECT_TRUE(r->EstErreur());
  EXPECT_FALSE(Vide->EstRegroupement());
  Vide->GetObjet()->SetNumero(NumeroAucun);
  EXPECT_TRUE(Vide->EstRegroupement());

  IPtr<IResultatParCode> Erreur = Nouveau(7, 29, 12);
  try {
    Erreur->GetObjet()->Lever();
    FAIL() << "pas d'exception";
  } catch (TExceptionResultatParCode& e) {
    EXPECT_EQ(e.ResultatParCode(), Erreur->GetObjet());
    EXPECT_EQ(e.Message, "Matière inexistante");
    IPtr<IExceptionResultatParCode> i;
    EXPECT_TRUE(Supports(static_cast<IInterface*>(static_cast<IExceptionResultat*>(&e)), i));
  }

  EXPECT_TRUE(Erreur->EstCodeSecondaireConnu());
  EXPECT_FALSE(Erreur->EstCodeSecondaireEtendu());
  IPtr<IResultatParCode> Etendu = Nouveau(155, 143);
  EXPECT_FALSE(Etendu->EstCodeSecondaireConnu());
  EXPECT_TRUE(Etendu->EstCodeSecondaireEtendu());
}

TEST_F(ResultatParCode, Messages) {
  struct Cas {
    Cardinal Code, Secondaire;
    const char* Message;
  } Table[] = {
      {0, 29, ""},
      {1, 29, ""},  // no inner result
      {7, 29, "Matière inexistante"},
      {2, 1, "Erreur(s) sur traitement tableau"},  // a resource string
      {2, 39, "Element existant"},
      {3, 139, "Impossible de sauver les paramètres"},
      {3, 142, "Cette commande n'est pas prévue pour ce modèle de calendrier"},
      {3, 2, ""},
      {3, 52, ""},
      {3, 120, ""},
      {2, 143, "Erreur lors de la reconstruction de l'ordre (déserialisation nom de la table)"},
      {2, 144, ""},
      {155, 143, "Suppression impossible"},
      {155, 144, "Site de départ inexistant"},
      {155, 145, "Site d'arrivée inexistant"},
      {155, 146, "Erreur dans le traitement de création des trajets"},
      {155, 0x100 + 145, "Site d'arrivée inexistant"},  // the low byte counts
      {155, 147, ""},
      {9, 145, ""},
  };
  for (const Cas& c : Table) EXPECT_EQ(Nouveau(c.Code, c.Secondaire)->GetMessage(), c.Message) << c.Code << "/" << c.Secondaire;

  IPtr<IResultatParCode> Module1 = Nouveau(1, 29);
  Module1->GetObjet()->SetResultatInterne(static_cast<IResultat*>(Creer<TErreur>("message interne")));
  EXPECT_EQ(Module1->GetMessage(), "message interne");
}

TEST_F(ResultatParCode, TexteTrace) {
  IPtr<IResultatParCode> Racine = Nouveau(0, 0, NumeroAucun);
  IPtr<IResultatParCode> Fille = Nouveau(7, 29, 3);
  Fille->GetObjet()->Ajouter(static_cast<IResultat*>(Nouveau(155, 144, 4)->GetObjet()));
  Racine->GetObjet()->Ajouter(static_cast<IResultat*>(Fille->GetObjet()));
  // Not a result by code: the walk stops there.
  Racine->GetObjet()->Ajouter(static_cast<IResultat*>(Creer<TErreur>("autre")));
  Racine->GetObjet()->Ajouter(static_cast<IResultat*>(Nouveau(2, 3, 5)->GetObjet()));

  std::string Texte;
  Racine->TexteTrace(0, true, Texte);
  EXPECT_EQ(Texte,
            "!!Erreur resultat par code  Module = 0 Code = 0 Num(du traiter)= 4294967295 \r\n"
            "\r\n"
            "-- Module = 7 Code = 29 Num(du traiter)= 3 Matière inexistante\r\n"
            "\r\n"
            "---- Module = 155 Code = 144 Num(du traiter)= 4 Site de départ inexistant");
  Fille->TexteTrace(1, false, Texte);
  EXPECT_EQ(Texte,
            "- Module = 7 Code = 29 Num(du traiter)= 3 Matière inexistante\r\n\r\n"
            "--- Module = 155 Code = 144 Num(du traiter)= 4 Site de départ inexistant");
}

TEST_F(ResultatParCode, FormeBinaire) {
  TMemoryStream* Flux = Creer<TMemoryStream>(std::string());
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
  IPtr<IResultatParCode> r = Nouveau(7, 29, 0x01020304);
  r->GetObjet()->SetResultatInterne(static_cast<IResultat*>(Creer<TErreur>("reste ici")));
  r->GetObjet()->Ajouter(static_cast<IResultat*>(Nouveau(2, 3, 5)->GetObjet()));
  F->EcrireObjetAvecFormat(r.get(), FormatDe<TFSElements>());
  const std::string Sous = "10 00 00 00 54 52 45 53 55 4C 54 41 54 50 41 52 43 4F 44 45 00";  // "TRESULTATPARCODE", Temporaire
  EXPECT_EQ(Hexa(Flux->Octets()),
            Sous + " 07 00 00 00 1D 00 00 00 04 03 02 01 01 00 00 00 " +  // Code, CodeSecondaire, Numero, 1 sub-result
                Sous + " 02 00 00 00 03 00 00 00 05 00 00 00 00 00 00 00");

  Flux->SetPosition(0);
  IPtr<IInterface> Lu;
  F->LireInterface(FormatDe<TFSElements>(), Lu);
  AdopterResultatParCode(Lu);
  IPtr<IResultatParCode> l;
  ASSERT_TRUE(Supports(Lu, l));
  EXPECT_EQ(l->GetCode(), 7u);
  EXPECT_EQ(l->GetCodeSecondaire(), 29u);
  EXPECT_EQ(l->GetNumero(), 0x01020304u);
  EXPECT_EQ(l->GetObjet()->GetResultatInterne(), nullptr);
  ASSERT_EQ(l->GetObjet()->NombreResultats(), 1);
  EXPECT_EQ(l->GetObjet()->GetResultats()[0]->GetMessage(), "Element inexistant");
}

TEST_F(ResultatParCode, ExceptionParSonNom) {
  // The exception travels with its result and is rebuilt with its class.
  TMemoryStream* Flux = Creer<TMemoryStream>(std::string());
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
  IPtr<IResultatParCode> r = Nouveau(155, 145, 1);
  TExceptionResultatParCode e(IPtr<IResultat>(static_cast<IResultat*>(r->GetObjet())));
  F->EcrireObjet(&e, nullptr);
  Flux->SetPosition(0);
  Possede<TObject> Lu(F->LireObjet(nullptr));
  auto* l = dynamic_cast<TExceptionResultatParCode*>(Lu.get());
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Message, "Site d'arrivée inexistant");
  ASSERT_NE(l->ResultatParCode(), nullptr);
  EXPECT_EQ(l->ResultatParCode()->GetNumero(), 1u);
}

}  // namespace
}  // namespace grd
