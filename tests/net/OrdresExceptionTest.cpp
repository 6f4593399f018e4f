// Exception orders: an exception raised while the other end runs an order
// comes back to the caller as a result; the byte forms of both modes; who
// frees the exception.
#include "net/OrdresException.h"

#include <gtest/gtest.h>

#include "net/CommuniquantFactice.h"

namespace grd {
namespace {

using namespace test;

// Raises, when run, the exception its Cas chooses.
class TOrdreEchouant : public TRequeteReseau {
  GRD_CLASSE(TOrdreEchouant, TRequeteReseau)
  GRD_PROPRIETES({"Cas", &InfoTypeInteger, 1})
 public:
  using TRequeteReseau::TRequeteReseau;
  TResultat* Traiter() override {
    switch (GetParametreInteger(1)) {
      case 0: {
        auto* e = Creer<TErreur>("Élève introuvable");
        e->Ajouter(Creer<TErreur>("fiche absente"));
        e->Ajouter(Creer<TErreurAnnulation>("saisie abandonnée"));
        e->Lever();
        break;
      }
      case 1:
        Creer<TErreurAnnulation>("Annulé par l'utilisateur")->Lever();
        break;
      case 2:
        throw EConvertError("'12a' n'est pas un entier valide");
      case 3: {
        auto* r = Creer<TResultatParCode>(true, nullptr, false);
        r->SetCode(7);
        r->SetCodeSecondaire(29);
        r->SetNumero(12);
        r->Lever();
        break;
      }
      case 4:
        throw EResultat(IPtr<IResultat>());
    }
    return nullptr;
  }
};
GRD_DEFINIR_CLASSE(TOrdreEchouant)

class OrdresException : public FixtureOrdres {
 protected:
  // Sends an order of this Cas to a server that runs it.
  TResultat* Envoyer(Integer Cas) {
    DefinirServeur();
    Communiquant->JouerServeur = true;
    Possede<TOrdreEchouant> o(Creer<TOrdreEchouant>(nullptr));
    o->SetParametreInteger(1, Cas);
    return o->Envoyer(nullptr, 0);
  }
};

TEST_F(OrdresException, UnResultatLeveSurLeServeurRevientEntier) {
  IPtr<IResultat> r(Envoyer(0));
  ASSERT_TRUE(r);
  auto* Enveloppe = dynamic_cast<TWrapperResultat*>(ObjetDe(r.get()));
  ASSERT_NE(Enveloppe, nullptr);
  EXPECT_EQ(r->GetMessage(), "Élève introuvable");
  EXPECT_TRUE(r->EstErreur());
  EXPECT_FALSE(r->EstAnnulation());
  EXPECT_EQ(r->NombreResultats(), 0);  // the wrapper has none of its own
  IResultat* Arbre = Enveloppe->GetResultat();
  ASSERT_EQ(Arbre->NombreResultats(), 2);
  EXPECT_EQ(Arbre->GetResultats()[0]->GetMessage(), "fiche absente");
  EXPECT_TRUE(Arbre->GetResultats()[1]->EstAnnulation());

  IPtr<IResultat> Annulation(Envoyer(1));
  EXPECT_EQ(Annulation->GetMessage(), "Annulé par l'utilisateur");
  EXPECT_TRUE(Annulation->EstAnnulation());
  try {
    Annulation->Lever();
    FAIL();
  } catch (EResultatAnnulation& e) {
    EXPECT_EQ(e.GetResultat(), Annulation.get());  // the wrapper itself
  }
}

TEST_F(OrdresException, UnResultatCodeRevientCode) {
  IPtr<IResultat> r(Envoyer(3));
  IPtr<IResultatParCode> Code;
  ASSERT_TRUE(Supports(r, Code));
  EXPECT_EQ(Code->GetCode(), 7u);
  EXPECT_EQ(Code->GetCodeSecondaire(), 29u);
  EXPECT_EQ(Code->GetNumero(), 12u);
  EXPECT_EQ(r->GetMessage(), "Matière inexistante");
}

TEST_F(OrdresException, UneExceptionOrdinaireRevientEnTexte) {
  IPtr<IResultat> r(Envoyer(2));
  ASSERT_TRUE(r);
  EXPECT_EQ(ObjetDe(r.get())->ClassType(), TErreur::ClasseStatique());
  EXPECT_EQ(r->GetMessage(), "EConvertError : '12a' n'est pas un entier valide");
  // An exception that carries no result is still a failure, with its text.
  IPtr<IResultat> Vide(Envoyer(4));
  ASSERT_TRUE(Vide);
  EXPECT_TRUE(Vide->EstErreur());
  EXPECT_EQ(Vide->GetMessage(), "EResultat : ");
  // Success still answers nothing.
  EXPECT_EQ(Envoyer(5), nullptr);
}

TEST_F(OrdresException, FormesDesDeuxModes) {
  const std::string Erreur = Parametre(
      "ErreurPourException",
      Chaine("TERREUR") + Octet(1) + Parametre("LeMessage", Chaine("EConvertError : '12a'")) + Entier(0));
  const std::string Nom = Chaine("TORDREDECLENCHEREXCEPTION");
  EConvertError Ordinaire("'12a'");
  Possede<TOrdreDeclencherException> x(Creer<TOrdreDeclencherException>(&Ordinaire, nullptr));
  EXPECT_EQ(x->GetExceptionSerialisable(), nullptr);
  EXPECT_EQ(Hexa(Ecrire(x.get(), Requete())),
            Hexa(Nom + Octet(0) + Erreur + Parametre("ExceptionSerialisable", Nil())));
  EXPECT_EQ(Hexa(Ecrire(x.get(), Reponse())),
            Hexa(Nom + Parametre("ResultatTraiter", Nil()) + Erreur + Parametre("ExceptionSerialisable", Nil())));

  // A serialisable exception travels after the error, framed by its class.
  EExceptionSerialisable Serialisable("boum");
  Possede<TOrdreDeclencherException> y(Creer<TOrdreDeclencherException>(&Serialisable, nullptr));
  const std::string Reply =
      Nom + Parametre("ResultatTraiter", Nil()) +
      Parametre("ErreurPourException",
                Chaine("TERREUR") + Octet(1) + Parametre("LeMessage", Chaine("EExceptionSerialisable : boum")) +
                    Entier(0)) +
      Parametre("ExceptionSerialisable", Chaine("EEXCEPTIONSERIALISABLE") + Chaine("boum"));
  EXPECT_EQ(Hexa(Ecrire(y.get(), Reponse())), Hexa(Reply));

  // Read back: the order owns the exception it read and raises its error.
  auto Lu = Lire<TOrdreDeclencherException>(Reply, Reponse());
  ASSERT_TRUE(Lu);
  EXPECT_FALSE(Lu->GetExceptionEmpruntee());
  ASSERT_NE(Lu->GetExceptionSerialisable(), nullptr);
  EXPECT_EQ(Lu->GetExceptionSerialisable()->Message, "boum");
  EXPECT_EQ(Lu->Erreur(), Lu->GetErreurPourException());
  for (auto Lever : {&TOrdreDeclencherException::Traiter, &TOrdreDeclencherException::TraiterReponse}) {
    try {
      (Lu.get()->*Lever)();
      FAIL() << "pas d'exception";
    } catch (EResultat& e) {
      EXPECT_EQ(e.Message, "EExceptionSerialisable : boum");
    }
  }
  Lu->LibererException();
  EXPECT_EQ(Lu->GetExceptionSerialisable(), nullptr);

  // A reply with neither text nor exception is still a failure.
  auto Muette = Lire<TOrdreDeclencherException>(Nom + Parametre("ResultatTraiter", Nil()) +
                                                    Parametre("ErreurPourException", Nil()) +
                                                    Parametre("ExceptionSerialisable", Nil()),
                                                Reponse());
  IPtr<IResultat> r(Muette->Erreur());
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->EstErreur());
  EXPECT_THROW(Muette->TraiterReponse(), EResultat);
}

TEST_F(OrdresException, LExceptionEmprunteeNEstPasLiberee) {
  EResultat Emprunte(IPtr<IResultat>(Creer<TErreur>("prêtée")));
  {
    Possede<TOrdreDeclencherException> x(Creer<TOrdreDeclencherException>(&Emprunte, nullptr));
    EXPECT_TRUE(x->GetExceptionEmpruntee());
    EXPECT_EQ(x->GetExceptionSerialisable(), &Emprunte);
    IPtr<IResultat> r(x->Erreur());
    EXPECT_EQ(r->GetMessage(), "prêtée");
    x->LibererException();  // borrowed: only let go
  }
  {
    Possede<TOrdreDeclencherException> x(Creer<TOrdreDeclencherException>(&Emprunte, nullptr));
  }
  EXPECT_EQ(Emprunte.Message, "prêtée");
  EXPECT_EQ(Emprunte.GetResultat()->GetMessage(), "prêtée");
}

}  // namespace
}  // namespace grd
