// Behaviours and interlocutors: which party an order goes to, how, and the
// errors of the sends that cannot be made.
#include "net/Interlocuteurs.h"

#include <gtest/gtest.h>

#include "net/CommuniquantFactice.h"

namespace grd {
namespace {

using namespace test;

int Executions = 0;

class TOrdreCompte : public TRequeteReseau {
  GRD_CLASSE(TOrdreCompte, TRequeteReseau)
 public:
  using TRequeteReseau::TRequeteReseau;
  TResultat* Traiter() override {
    ++Executions;
    return nullptr;
  }
};
GRD_DEFINIR_CLASSE(TOrdreCompte)

// An order of the earlier design, which carried its own transmission.
class TOrdreAncien : public TOrdreCompte, public virtual IInterlocuteurSynchrone {
  GRD_CLASSE(TOrdreAncien, TOrdreCompte)
  GRD_INTERFACES(TOrdreCompte, IInterlocuteurSynchrone)
 public:
  using TOrdreCompte::TOrdreCompte;
  TResultat* EnvoyerSynchrone(TObject*, Cardinal) override { return nullptr; }
};
GRD_DEFINIR_CLASSE(TOrdreAncien)

class TPasUnOrdre : public TObjetInterfacable {
  GRD_CLASSE_EN_LIGNE(TPasUnOrdre, TObjetInterfacable)
 public:
  TPasUnOrdre() : TObjetInterfacable(nullptr, false) {}
};

std::string Message(TResultat* r) { return r ? r->GetMessage() : "(nil)"; }

class Interlocuteurs : public FixtureOrdres {
 protected:
  void SetUp() override {
    FixtureOrdres::SetUp();
    Executions = 0;
  }
};

TEST_F(Interlocuteurs, SansServeurToutTourneIci) {
  EXPECT_EQ(InterlocuteurServeur(), nullptr);
  TInterlocuteur* Local = InterlocuteurParDefaut();
  ASSERT_NE(Local, nullptr);
  EXPECT_EQ(Local->ClassType(), TInterlocuteurLocal::ClasseStatique());
  EXPECT_EQ(InterlocuteurServeurOuLocal(), Local);

  Possede<TOrdreCompte> o(Creer<TOrdreCompte>(nullptr));
  EXPECT_EQ(o->GetInterlocuteur(), Local);
  EXPECT_EQ(o->Envoyer(nullptr, 0), nullptr);
  EXPECT_EQ(o->Envoyer(ComportementDe<TComportementSynchrone>(), 0), nullptr);
  EXPECT_EQ(Executions, 2);

  // The local interlocutor does not send without waiting.
  EXPECT_EQ(Message(o->Envoyer(ComportementDe<TComportementAsynchrone>(), 0)),
            "Le comportement client serveur TComportementAsynchrone n'est pas implémenté par la classe "
            "TInterlocuteurLocal");
  EXPECT_EQ(Executions, 2);
}

TEST_F(Interlocuteurs, LeServeurSaufEnModeExclusifClient) {
  TInterlocuteurServeur* Serveur = DefinirServeur(12);
  EXPECT_EQ(InterlocuteurServeur(), Serveur);
  EXPECT_EQ(InterlocuteurParDefaut(), Serveur);
  EXPECT_EQ(Serveur->GetComportement(), ComportementDe<TComportementSynchrone>());

  Communiquant->ExclusifClient = true;
  EXPECT_EQ(InterlocuteurParDefaut()->ClassType(), TInterlocuteurLocal::ClasseStatique());
  EXPECT_EQ(InterlocuteurServeurOuLocal(), Serveur);
  Possede<TOrdreCompte> PendantExclusif(Creer<TOrdreCompte>(nullptr));
  Communiquant->ExclusifClient = false;
  Possede<TOrdreCompte> Apres(Creer<TOrdreCompte>(nullptr));
  // Each order keeps the interlocutor of its creation.
  EXPECT_EQ(PendantExclusif->Envoyer(nullptr, 0), nullptr);
  EXPECT_EQ(Executions, 1);
  EXPECT_EQ(Apres->GetInterlocuteur(), Serveur);
}

TEST_F(Interlocuteurs, EnvoisAuServeur) {
  TInterlocuteurServeur* Serveur = DefinirServeur(12);
  Possede<TOrdreCompte> o(Creer<TOrdreCompte>(nullptr));
  EXPECT_EQ(o->Envoyer(nullptr, 0x11), nullptr);
  Serveur->DefinirIdConnexion(40);
  EXPECT_EQ(o->Envoyer(ComportementDe<TComportementAsynchrone>(), 0), nullptr);
  ASSERT_EQ(Communiquant->Envois.size(), 2u);
  EXPECT_TRUE(Communiquant->Envois[0].Synchrone);
  EXPECT_EQ(Communiquant->Envois[0].Destinataire, (TypeInfosEchange{12, TAE_Connexion}));
  EXPECT_EQ(Communiquant->Envois[0].Autorisations, 0x11u);
  EXPECT_FALSE(Communiquant->Envois[1].Synchrone);
  EXPECT_EQ(Communiquant->Envois[1].Destinataire, (TypeInfosEchange{40, TAE_Connexion}));
  EXPECT_EQ(Executions, 0);

  // The server end runs it and answers; the answer comes back to the caller.
  Communiquant->JouerServeur = true;
  EXPECT_EQ(o->Envoyer(nullptr, 0), nullptr);
  EXPECT_EQ(Executions, 1);

  // Connection closed: the error, nothing sent, the interlocutor stays.
  Communiquant->Tcp = false;
  EXPECT_FALSE(Serveur->EstConnecte());
  for (TComportement c : {ComportementDe<TComportementSynchrone>(), ComportementDe<TComportementAsynchrone>()})
    EXPECT_EQ(Message(o->Envoyer(c, 0)), "Tentative d'envoi sur connexion close");
  EXPECT_EQ(Communiquant->Envois.size(), 3u);
  EXPECT_EQ(InterlocuteurServeur(), Serveur);
}

TEST_F(Interlocuteurs, TransmettreSesCasLimites) {
  TPasUnOrdre Objet;
  TInterlocuteur* Local = InterlocuteurParDefaut();
  EXPECT_EQ(Message(ComportementDe<TComportementLocal>()->Transmettre(&Objet, Local, 0)),
            "L'objet de classe TPasUnOrdre n'est pas un TOrdreReseau");
  EXPECT_EQ(Message(ComportementDe<TComportementSynchrone>()->Transmettre(&Objet, Local, 0)),
            "L'objet de classe TPasUnOrdre n'est pas un TOrdreReseau");
  // No interlocutor: nothing sent, no error.
  Possede<TOrdreCompte> o(Creer<TOrdreCompte>(nullptr));
  EXPECT_EQ(ComportementDe<TComportementSynchrone>()->Transmettre(o.get(), nullptr, 0), nullptr);
  EXPECT_EQ(ComportementDe<TComportementCS>()->Transmettre(o.get(), Local, 0), nullptr);
  EXPECT_EQ(Executions, 0);
  // An interlocutor that answers neither interface.
  Possede<TInterlocuteur> Simple(Creer<TInterlocuteur>(nullptr));
  EXPECT_EQ(Message(ComportementDe<TComportementSynchrone>()->Transmettre(o.get(), Simple.get(), 0)),
            "Le comportement client serveur TComportementSynchrone n'est pas implémenté par la classe "
            "TInterlocuteur");
  // An order that answers the interface itself belongs to a design that is
  // gone.
  Possede<TOrdreAncien> Ancien(Creer<TOrdreAncien>(nullptr));
  EXPECT_EQ(Message(ComportementDe<TComportementSynchrone>()->Transmettre(Ancien.get(), Simple.get(), 0)),
            "Méchanisme de traitement des ordres réseau devenu obsolète");
  EXPECT_EQ(Executions, 0);
}

}  // namespace
}  // namespace grd
