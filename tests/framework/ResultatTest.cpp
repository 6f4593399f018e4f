#include "framework/Resultat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/FormateurJetons.h"
#include "framework/RamasseMiettes.h"

namespace grd {
namespace {

using test::TFormateurJetons;

class Resultat : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserModuleResultat(); }
  // Temporary errors are freed by the collector, as in the program.
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }
};

std::vector<std::string> Messages(const IResultats& Resultats) {
  std::vector<std::string> m;
  for (const auto& r : Resultats) m.push_back(r->GetMessage());
  return m;
}

TEST_F(Resultat, SortesDeResultats) {
  Possede<TResultat> r(Creer<TResultat>(false, nullptr, false));
  TErreur* e = Creer<TErreur>("échec");
  TErreurAnnulation* a = Creer<TErreurAnnulation>("annulé");
  struct Cas {
    IResultat* R;
    std::string Message;
    bool Erreur, Annulation;
  } Table[] = {{r.get(), "", false, false}, {e, "échec", true, false}, {a, "annulé", true, true}};
  for (const Cas& c : Table) {
    EXPECT_EQ(c.R->GetMessage(), c.Message);
    EXPECT_EQ(c.R->EstErreur(), c.Erreur);
    EXPECT_EQ(c.R->EstAnnulation(), c.Annulation);
  }
  EXPECT_TRUE(e->GetTemporaire());
  EXPECT_EQ(e->GetLeMessage(), "échec");
  ASSERT_EQ(e->GetParametres().size(), 1u);
  EXPECT_EQ(e->GetParametres()[0]->GetNom(), "LeMessage");
}

// ChainerErreur, whichever form the error and the variable take.
template <class Variable>
TResultat* Objet(Variable& v) {
  if constexpr (std::is_same_v<Variable, TResultat*>)
    return v;
  else
    return dynamic_cast<TResultat*>(ObjetDe(v.get()));
}

template <class Variable>
void VerifierChainage(bool ErreurEnInterface, bool AvecFormat) {
  SCOPED_TRACE(std::string(ErreurEnInterface ? "IResultat" : "TErreur") + (AvecFormat ? " format" : " texte"));
  Variable v{};
  auto Chainer = [&](TErreur* e) {
    if (ErreurEnInterface) {
      IPtr<IResultat> i(e);
      if (AvecFormat)
        ChainerErreur(i.get(), v, "Contexte %d", {3});
      else
        ChainerErreur(i.get(), v, "Contexte 3");
    } else if (AvecFormat) {
      ChainerErreur(e, v, "Contexte %d", {3});
    } else {
      ChainerErreur(e, v, "Contexte 3");
    }
  };
  // A null error changes nothing and the motif is not formatted (this one
  // would raise: %d with a text).
  if (ErreurEnInterface)
    ChainerErreur(static_cast<IResultat*>(nullptr), v, "%d", {"pas un nombre"});
  else
    ChainerErreur(static_cast<TErreur*>(nullptr), v, "%d", {"pas un nombre"});
  EXPECT_FALSE(v);
  Chainer(Creer<TErreur>("un"));
  Chainer(Creer<TErreur>("deux"));
  Chainer(Creer<TErreur>("trois"));
  TResultat* r = Objet(v);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->ClassType(), TErreur::ClasseStatique());
  EXPECT_EQ(r->GetMessage(), "Contexte 3");
  EXPECT_EQ(Messages(r->GetResultats()), (std::vector<std::string>{"un", "deux", "trois"}));
  // The chained errors now live as long as their parent.
  for (const auto& s : r->GetResultats()) {
    IPtr<IObjetTemporaire> t;
    ASSERT_TRUE(Supports(s, t));
    EXPECT_FALSE(t->GetTemporaire());
  }
}

TEST_F(Resultat, ChainerErreur) {
  for (bool Interface : {false, true})
    for (bool Format : {false, true}) {
      VerifierChainage<TResultat*>(Interface, Format);
      VerifierChainage<IPtr<IResultat>>(Interface, Format);
    }
}

TEST_F(Resultat, TousLesResultatsEnProfondeur) {
  Possede<TResultat> Racine(Creer<TResultat>(false, nullptr, false));
  TErreur* Premier = Creer<TErreur>("premier");
  Premier->Ajouter(Creer<TErreur>("premier.1"));
  Premier->Ajouter(Creer<TErreur>("premier.2"));
  Premier->AjouterDans(Racine.get());
  Racine->Ajouter(Creer<TErreur>("second"));
  Racine->Ajouter(nullptr);
  Premier->AjouterDans(nullptr);
  EXPECT_EQ(Racine->NombreResultats(), 2);
  EXPECT_EQ(Messages(Racine->GetTousLesResultats()),
            (std::vector<std::string>{"premier", "premier.1", "premier.2", "second"}));
}

TEST_F(Resultat, Lever) {
  TErreurAnnulation* a = Creer<TErreurAnnulation>("annulé");
  try {
    a->Lever();
    ADD_FAILURE() << "aucune exception levée";
  } catch (const EResultatAnnulation& e) {
    EXPECT_EQ(e.Message, "annulé");
    EXPECT_EQ(e.GetResultat(), static_cast<IResultat*>(a));
  }
  Possede<TResultat> r(Creer<TResultat>(false, nullptr, false));
  try {
    r->Lever();
    ADD_FAILURE() << "aucune exception levée";
  } catch (const EResultatAnnulation&) {
    ADD_FAILURE() << "pas une annulation";
  } catch (const EResultat& e) {
    EXPECT_EQ(e.Message, "");
    IPtr<IResultat> Porte;
    const_cast<EResultat&>(e).Resultat(Porte);
    EXPECT_EQ(Porte.get(), static_cast<IResultat*>(r.get()));
  }
  // Raised again with its own class.
  try {
    EResultatAnnulation(IPtr<IResultat>(a)).Relancer();
    ADD_FAILURE() << "aucune exception levée";
  } catch (const EResultatAnnulation& e) {
    EXPECT_EQ(e.Message, "annulé");
  }
}

TEST_F(Resultat, ErreurEnElements) {
  Possede<TFormateurJetons> f(Creer<TFormateurJetons>());
  IPtr<IResultat> e(Creer<TErreur>("x"));
  f->EcrireObjetAvecFormat(e.get(), FormatDe<TFSElements>());
  EXPECT_EQ(f->Jetons, (std::vector<std::string>{"S:TERREUR", "B:1", "S:x", "I:0"}));
}

TEST_F(Resultat, ArbreAllerRetour) {
  for (TFormat Format : {FormatDe<TFSElements>(), FormatDe<TFSComplet>()}) {
    Possede<TFormateurJetons> f(Creer<TFormateurJetons>());
    {
      Possede<TResultat> Racine(Creer<TResultat>(false, nullptr, false));
      TErreur* n1 = Creer<TErreur>("n1");
      n1->Ajouter(Creer<TErreurAnnulation>("n1.1"));
      TErreur* n12 = Creer<TErreur>("n1.2");
      n12->Ajouter(Creer<TErreur>("n1.2.1"));
      n1->Ajouter(n12);
      Racine->Ajouter(n1);
      Racine->Ajouter(Creer<TResultat>(false, nullptr, false));
      f->EcrireObjet(Racine.get(), Format);
    }
    Possede<TObject> Lu(f->LireObjet(Format));
    EXPECT_EQ(f->Lecture, f->Jetons.size());
    auto* r = dynamic_cast<TResultat*>(Lu.get());
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->GetTemporaire());
    EXPECT_EQ(Messages(r->GetTousLesResultats()), (std::vector<std::string>{"n1", "n1.1", "n1.2", "n1.2.1", ""}));
    IResultats Tous = r->GetTousLesResultats();
    EXPECT_TRUE(Tous[1]->EstAnnulation());
    EXPECT_FALSE(Tous[4]->EstErreur());
    EXPECT_EQ(Tous[2]->NombreResultats(), 1);
  }
}

TEST_F(Resultat, UnObjetQuiNEstPasUnResultatEstIgnore) {
  Possede<TFormateurJetons> f(Creer<TFormateurJetons>());
  f->Jetons = {"S:TRESULTAT", "B:0", "I:2", "S:TPARAMETREINTEGER", "I:5", "S:TERREUR", "B:0", "S:vrai", "I:0"};
  Possede<TObject> Lu(f->LireObjet(FormatDe<TFSElements>()));
  auto* r = dynamic_cast<TResultat*>(Lu.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Messages(r->GetResultats()), (std::vector<std::string>{"vrai"}));
}

TEST_F(Resultat, ExceptionAllerRetour) {
  for (const char* Nom : {"ERESULTAT", "EResultatAnnulation", "tresultat", "TERREUR", "TErreurAnnulation"}) {
    IPtr<IMetaInfo> M;
    TSingletonMetaInfo::MetaInfoNom(Nom, M);
    EXPECT_TRUE(M) << Nom;
  }
  const TFormat Format = FormatDe<TFSElements>();
  Possede<TFormateurJetons> f(Creer<TFormateurJetons>());
  EResultat SansResultat("perdu en route");
  f->EcrireObjetAvecFormat(static_cast<IExceptionResultat*>(&SansResultat), Format);
  EXPECT_EQ(f->Jetons, (std::vector<std::string>{"S:ERESULTAT", "S:perdu en route", "S:NIL"}));
  {
    TErreurAnnulation* a = Creer<TErreurAnnulation>("annulé");
    a->Ajouter(Creer<TErreur>("détail"));
    EResultatAnnulation AvecResultat{IPtr<IResultat>(a)};
    f->EcrireObjetAvecFormat(static_cast<IExceptionResultat*>(&AvecResultat), Format);
  }
  {  // "NIL": the message stays as written
    Possede<TObject> Lu(f->LireObjet(Format));
    auto* e = dynamic_cast<EResultat*>(Lu.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Message, "perdu en route");
    EXPECT_EQ(e->GetResultat(), nullptr);
  }
  {  // the tree comes back with its class, and gives the message
    Possede<TObject> Lu(f->LireObjet(Format));
    auto* e = dynamic_cast<EResultatAnnulation*>(Lu.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Message, "annulé");
    ASSERT_NE(e->GetResultat(), nullptr);
    EXPECT_TRUE(e->GetResultat()->EstAnnulation());
    EXPECT_EQ(Messages(e->GetResultat()->GetResultats()), (std::vector<std::string>{"détail"}));
    try {
      e->Relancer();
      ADD_FAILURE() << "aucune exception levée";
    } catch (const EResultatAnnulation& Copie) {
      EXPECT_EQ(Copie.GetResultat(), e->GetResultat());
    }
  }
  EXPECT_EQ(f->Lecture, f->Jetons.size());
}

TEST_F(Resultat, ErreurDeDuree) {
  Possede<TFormateurDureePourDebogage> f(Creer<TFormateurDureePourDebogage>());
  for (const char* Texte : {"abc", "", "1,5", "1.5x", "inf", "+-1"}) {
    double d = 0;
    TErreurChaineEnDuree* e = f->DepuisTexte(Texte, d);
    ASSERT_NE(e, nullptr) << Texte;
    EXPECT_TRUE(std::isnan(d));
    EXPECT_EQ(e->GetMessage(), std::string("Impossible de convertir en durée la chaîne \"") + Texte + "\".");
    EXPECT_TRUE(e->GetTemporaire());
  }
  TErreurChaineEnDuree* e = TErreurChaineEnDuree::Create("1h75", "Nombre de minutes incorrect \"75\".");
  EXPECT_EQ(e->GetMessage(), "Impossible de convertir en durée la chaîne \"1h75\". Nombre de minutes incorrect \"75\".");
}

}  // namespace
}  // namespace grd
