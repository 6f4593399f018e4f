// Network orders: the request and reply forms byte for byte, reading them
// back, the answer-expected flag, composites, in-process runs and what a
// server may have a client run.
#include "net/OrdreReseau.h"

#include <gtest/gtest.h>

#include "framework/Traces.h"
#include "net/CommuniquantFactice.h"

namespace grd {
namespace {

using namespace test;

std::vector<std::string> Journal;

// A request whose Code chooses what running it does: 1 answers an error, 2
// raises, anything else succeeds.
class TRequeteEssai : public TRequeteReseau {
  GRD_CLASSE(TRequeteEssai, TRequeteReseau)
  GRD_PROPRIETES({"Code", &InfoTypeInteger, 1}, {"Libelle", &InfoTypeString, 2})
 public:
  using TRequeteReseau::TRequeteReseau;
  TResultat* Traiter() override {
    const Integer Code = GetParametreInteger(1);
    Journal.push_back("Traiter " + std::to_string(Code));
    if (Code == 1) return Creer<TErreur>("Refusé : " + GetParametreString(2));
    if (Code == 2) throw EConvertError("mauvais code");
    return nullptr;
  }
  void AvantTraitement() override { Journal.push_back("Avant"); }
  void ApresTraitement() override { Journal.push_back("Apres"); }
  void BaseConcernee(IPtr<IBaseDeDonnees>& B) override { B = Base; }
  IBaseDeDonnees* Base = nullptr;
};
GRD_DEFINIR_CLASSE(TRequeteEssai)

class TCommandeEssai : public TNotificationReseau {
  GRD_CLASSE(TCommandeEssai, TNotificationReseau)
  GRD_PROPRIETES({"Numero", &InfoTypeInteger, 1})
 public:
  using TNotificationReseau::TNotificationReseau;
  TResultat* Traiter() override {
    Journal.push_back("Commande " + std::to_string(GetParametreInteger(1)));
    return nullptr;
  }
};
GRD_DEFINIR_CLASSE(TCommandeEssai)

// Commands that are not notifications.
class TCommandeServeurEssai : public TCommandeReseau {
  GRD_CLASSE(TCommandeServeurEssai, TCommandeReseau)
 public:
  using TCommandeReseau::TCommandeReseau;
  TResultat* Traiter() override { return nullptr; }
};
GRD_DEFINIR_CLASSE(TCommandeServeurEssai)
class TCommandeAutoriseeEssai : public TCommandeServeurEssai {
  GRD_CLASSE(TCommandeAutoriseeEssai, TCommandeServeurEssai)
 public:
  using TCommandeServeurEssai::TCommandeServeurEssai;
};
GRD_DEFINIR_CLASSE(TCommandeAutoriseeEssai)

class TBaseEssai : public TObjetInterfacable, public virtual IBaseDeDonnees {
  GRD_CLASSE_EN_LIGNE(TBaseEssai, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IBaseDeDonnees)
 public:
  explicit TBaseEssai(bool EstLocale) : TObjetInterfacable(nullptr, false), Locale(EstLocale) {}
  bool EstBaseLocale() override { return Locale; }
  bool EnTransaction() override { return false; }
  bool MarquerModifiee() override { return false; }
  void Flush() override {}
  bool Locale = false;
};

template <class T, class... A>
Possede<T> NouvelOrdreReseau(A&&... Args) {
  return Possede<T>(Creer<T>(std::forward<A>(Args)...));
}

Possede<TCommandeEssai> Commande(Integer Numero) {
  auto c = NouvelOrdreReseau<TCommandeEssai>(nullptr);
  c->SetParametreInteger(1, Numero);
  return c;
}

std::string FormeCommande(Integer Numero) {
  return Chaine("TCOMMANDEESSAI") + Octet(0) + Parametre("Numero", Entier(Numero));
}

class OrdreReseau : public FixtureOrdres {
 protected:
  void SetUp() override {
    FixtureOrdres::SetUp();
    Journal.clear();
  }
};

TEST_F(OrdreReseau, FormesRequeteEtReponse) {
  auto o = NouvelOrdreReseau<TRequeteEssai>(nullptr);
  o->SetParametreInteger(1, 1);
  o->SetParametreString(2, "Élève");
  o->SetAttendReponse(true);
  // Request: the flag and every property but ResultatTraiter, complete.
  const std::string Demande = Chaine("TREQUETEESSAI") + Octet(1) + Parametre("Code", Entier(1)) +
                              Parametre("Libelle", Chaine("Élève"));
  EXPECT_EQ(Hexa(Ecrire(o.get(), Requete())), Hexa(Demande));
  // Reply: ResultatTraiter alone, "NIL" before any run.
  EXPECT_EQ(Hexa(Ecrire(o.get(), Reponse())), Hexa(Chaine("TREQUETEESSAI") + Parametre("ResultatTraiter", Nil())));

  TResultat* r = o->Executer();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(o->GetResultatTraiter(), r);
  const std::string Refus = Chaine("TREQUETEESSAI") +
                            Parametre("ResultatTraiter", Chaine("TERREUR") + Octet(1) +
                                                             Parametre("LeMessage", Chaine("Refusé : Élève")) + Entier(0));
  EXPECT_EQ(Hexa(Ecrire(o.get(), Reponse())), Hexa(Refus));

  // Read back: a new order with the default interlocutor and the values sent.
  auto Lu = Lire<TRequeteEssai>(Demande, Requete());
  ASSERT_TRUE(Lu);
  EXPECT_TRUE(Lu->GetAttendReponse());
  EXPECT_EQ(Lu->GetParametreInteger(1), 1);
  EXPECT_EQ(Lu->GetParametreString(2), "Élève");
  EXPECT_EQ(Lu->GetInterlocuteur(), InterlocuteurParDefaut());
  EXPECT_EQ(Lu->GetResultatTraiter(), nullptr);
}

TEST_F(OrdreReseau, LaReponseLueSurvitALOrdre) {
  // The peer claims the parameter owns the result: the order must not free
  // it with itself, the caller gets it afterwards.
  for (bool Possede : {false, true}) {
    const std::string Refus =
        Chaine("TREQUETEESSAI") +
        Parametre("ResultatTraiter", Chaine("TERREUR") + Octet(0) + Parametre("LeMessage", Chaine("non")) + Entier(0),
                  Possede);
    auto o = NouvelOrdreReseau<TRequeteEssai>(nullptr);
    IPtr<IResultat> r(TCommuniquantFactice::LireReponse(o.get(), Refus));
    o.reset();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetMessage(), "non");
    EXPECT_TRUE(r->EstErreur());
  }
}

TEST_F(OrdreReseau, DrapeauAttendReponsePendantLEnvoi) {
  DefinirServeur();
  auto c = Commande(5);
  const std::size_t PositionDrapeau = Chaine("TCOMMANDEESSAI").size();
  struct Cas {
    TComportement Comportement;
    bool Avant;
    char Envoye;
  } Table[] = {
      {ComportementDe<TComportementSynchrone>(), false, 1},
      {ComportementDe<TComportementAsynchrone>(), true, 0},
      {nullptr, false, 1},  // the server interlocutor's own behaviour: synchronous
  };
  for (const Cas& k : Table) {
    c->SetAttendReponse(k.Avant);
    Communiquant->Envois.clear();
    EXPECT_EQ(c->Envoyer(k.Comportement, 3), nullptr);
    ASSERT_EQ(Communiquant->Envois.size(), 1u);
    EXPECT_EQ(Communiquant->Envois[0].Requete.at(PositionDrapeau), k.Envoye);
    EXPECT_EQ(Communiquant->Envois[0].Autorisations, 3u);
    EXPECT_EQ(c->GetAttendReponse(), k.Avant);
  }
  // Restored when the send raises too.
  Communiquant->LeverALEnvoi = true;
  c->SetAttendReponse(false);
  EXPECT_THROW(c->Envoyer(ComportementDe<TComportementSynchrone>(), 0), Exception);
  EXPECT_FALSE(c->GetAttendReponse());
  EXPECT_TRUE(Journal.empty());  // nothing ran here
}

TEST_F(OrdreReseau, CompositeVide) {
  auto v = NouvelOrdreReseau<TCommandeReseauComposee>(false, nullptr);
  EXPECT_FALSE(v->GetAttendReponseParDefaut());
  const std::string Demande = Chaine("TCOMMANDERESEAUCOMPOSEE") + Octet(0) + Entier(0);
  EXPECT_EQ(Hexa(Ecrire(v.get(), Requete())), Hexa(Demande));
  EXPECT_EQ(Hexa(Ecrire(v.get(), Reponse())), Hexa(Chaine("TCOMMANDERESEAUCOMPOSEE")));
  auto Lu = Lire<TCommandeReseauComposee>(Demande, Requete());
  ASSERT_TRUE(Lu);
  EXPECT_EQ(Lu->NombreCommandes(), 0);
  EXPECT_EQ(Lu->Executer(), nullptr);
  EXPECT_TRUE(NouvelOrdreReseau<TCommandeReseauComposee>(true, nullptr)->GetAttendReponseParDefaut());
}

TEST_F(OrdreReseau, CompositeDeTroisCommandes) {
  auto n = NouvelOrdreReseau<TNotificationsReseau>(nullptr);
  for (Integer i = 1; i <= 3; ++i) n->Ajouter(Commande(i).release());
  EXPECT_TRUE(Supports<ICommandeModification>(n->InterfaceDeBase()));
  // The sub-orders carry the composite's mark but stay its own: the
  // collector never frees them.
  EXPECT_TRUE(n->GetTemporaire());
  EXPECT_TRUE(n->Commande(0)->GetTemporaire());
  n->SetTemporaire(false);
  EXPECT_FALSE(n->Commande(2)->GetTemporaire());
  TSingletonRamasseMiettes::Collecter();
  EXPECT_EQ(n->Commande(1)->GetParametreInteger(1), 2);

  const std::string Demande = Chaine("TNOTIFICATIONSRESEAU") + Octet(0) + Entier(3) + FormeCommande(1) +
                              FormeCommande(2) + FormeCommande(3);
  EXPECT_EQ(Hexa(Ecrire(n.get(), Requete())), Hexa(Demande));
  EXPECT_EQ(Hexa(Ecrire(n.get(), Reponse())), Hexa(Chaine("TNOTIFICATIONSRESEAU")));

  // Read back and run: each sub-order in-process, in order.
  auto Lu = Lire<TNotificationsReseau>(Demande, Requete());
  ASSERT_TRUE(Lu);
  ASSERT_EQ(Lu->NombreCommandes(), 3);
  EXPECT_EQ(Lu->Executer(), nullptr);
  EXPECT_EQ(Journal, (std::vector<std::string>{"Commande 1", "Commande 2", "Commande 3"}));
}

TEST_F(OrdreReseau, CompositeHostileRefuse) {
  const std::string Tete = Chaine("TNOTIFICATIONSRESEAU") + Octet(0);
  // Composites nested N deep around one command.
  auto Imbrique = [&](int N) {
    std::string s = FormeCommande(9);
    for (int i = 0; i < N; ++i) s = Tete + Entier(1) + s;
    return s;
  };
  struct Cas {
    const char* Nom;
    std::string Octets;
  } Refuses[] = {
      {"compte au-delà du flux", Tete + Entier(1000) + FormeCommande(1)},
      {"compte négatif", Tete + Entier(-1)},
      {"classe qui n'est pas un ordre",
       Tete + Entier(1) + Chaine("TERREUR") + Octet(0) + Parametre("LeMessage", Chaine("x")) + Entier(0)},
      {"imbrication trop profonde", Imbrique(TCommandeReseauComposee::ProfondeurMaximale + 1)},
  };
  for (const Cas& k : Refuses) EXPECT_THROW(Lire(k.Octets, Requete()), EReadError) << k.Nom;

  auto Profond = Lire<TNotificationsReseau>(Imbrique(TCommandeReseauComposee::ProfondeurMaximale), Requete());
  ASSERT_TRUE(Profond);
  EXPECT_EQ(Profond->NombreCommandes(), 1);

  // "NIL" leaves no hole.
  auto AvecNil = Lire<TNotificationsReseau>(Tete + Entier(2) + Nil() + FormeCommande(4), Requete());
  ASSERT_EQ(AvecNil->NombreCommandes(), 1);
  EXPECT_EQ(AvecNil->Commande(0)->GetParametreInteger(1), 4);
}

TEST_F(OrdreReseau, ExecuterEncadreLeTraitement) {
  auto o = NouvelOrdreReseau<TRequeteEssai>(nullptr);
  EXPECT_EQ(o->Executer(), nullptr);
  EXPECT_EQ(Journal, (std::vector<std::string>{"Avant", "Traiter 0", "Apres"}));

  Journal.clear();
  o->SetParametreInteger(1, 2);
  EXPECT_THROW(o->Executer(), EConvertError);
  EXPECT_EQ(Journal, (std::vector<std::string>{"Avant", "Traiter 2"}));
  EXPECT_EQ(o->GetResultatTraiter(), nullptr);
}

TEST_F(OrdreReseau, RequeteSurBaseLocaleTourneIci) {
  DefinirServeur(7);
  TBaseEssai Locale(true), Distante(false);
  auto o = NouvelOrdreReseau<TRequeteEssai>(nullptr);
  ASSERT_EQ(o->GetInterlocuteur(), InterlocuteurServeur());

  o->Base = &Locale;
  EXPECT_EQ(o->Envoyer(nullptr, 0), nullptr);
  EXPECT_EQ(Journal, (std::vector<std::string>{"Avant", "Traiter 0", "Apres"}));
  EXPECT_TRUE(Communiquant->Envois.empty());

  // A behaviour given explicitly is kept; a base on the server goes there.
  Journal.clear();
  o->Envoyer(ComportementDe<TComportementSynchrone>(), 0);
  o->Base = &Distante;
  o->Envoyer(nullptr, 0);
  EXPECT_TRUE(Journal.empty());
  ASSERT_EQ(Communiquant->Envois.size(), 2u);
  EXPECT_TRUE(Communiquant->Envois[1].Synchrone);
  EXPECT_EQ(Communiquant->Envois[1].Destinataire, (TypeInfosEchange{7, TAE_Connexion}));
}

TEST_F(OrdreReseau, SansAucunComportementRienNeSePasse) {
  Possede<TInterlocuteur> Muet(Creer<TInterlocuteur>(nullptr));
  auto o = NouvelOrdreReseau<TRequeteEssai>(Muet.get());
  EXPECT_EQ(o->GetInterlocuteur(), Muet.get());
  EXPECT_EQ(o->Envoyer(nullptr, 0), nullptr);
  EXPECT_TRUE(Journal.empty());
}

TEST_F(OrdreReseau, OrdresQueLeServeurPeutFaireTourner) {
  TAutorisationOrdresServeur::Autoriser(TCommandeAutoriseeEssai::ClasseStatique());
  struct Cas {
    TClass Classe;
    bool Autorisee;
  } Classes[] = {
      {TCommandeEssai::ClasseStatique(), true},        // a notification
      {TNotificationsReseau::ClasseStatique(), true},  // a group of them
      {TCommandeAutoriseeEssai::ClasseStatique(), true},
      {TRequeteEssai::ClasseStatique(), false},
      {TCommandeServeurEssai::ClasseStatique(), false},
      {TCommandeReseauComposee::ClasseStatique(), false},
      {TErreur::ClasseStatique(), false},
      {nullptr, false},
  };
  for (const Cas& k : Classes)
    EXPECT_EQ(TAutorisationOrdresServeur::ClasseAutorisee(k.Classe), k.Autorisee) << (k.Classe ? k.Classe->Nom() : "nil");

  EXPECT_TRUE(TAutorisationOrdresServeur::NomAutorise("tcommandeessai"));
  EXPECT_TRUE(TAutorisationOrdresServeur::NomAutorise("TNOTIFICATIONSRESEAU"));
  for (const char* Refuse : {"TREQUETEESSAI", "TERREUR", "TORDREINCONNU", ""})
    EXPECT_FALSE(TAutorisationOrdresServeur::NomAutorise(Refuse)) << Refuse;

  // A group is judged on every sub-order, at any depth.
  auto Sain = NouvelOrdreReseau<TNotificationsReseau>(nullptr);
  Sain->Ajouter(Commande(1).release());
  EXPECT_TRUE(TAutorisationOrdresServeur::OrdreAutorise(Sain.get()));
  auto Piege = NouvelOrdreReseau<TNotificationsReseau>(nullptr);
  auto Interieur = NouvelOrdreReseau<TNotificationsReseau>(nullptr);
  Interieur->Ajouter(Commande(2).release());
  Interieur->Ajouter(Creer<TRequeteEssai>(nullptr));
  Piege->Ajouter(Interieur.release());
  EXPECT_FALSE(TAutorisationOrdresServeur::OrdreAutorise(Piege.get()));
  EXPECT_FALSE(TAutorisationOrdresServeur::OrdreAutorise(nullptr));
}

std::vector<std::string> LignesModule;
TEST_F(OrdreReseau, ConnusParLeurNomDesLeDemarrage) {
  DefinirTraceurModule([](std::string_view Texte) { LignesModule.emplace_back(Texte); });
  InitialiserModuleOrdreReseau();
  DefinirTraceurModule(nullptr);
  EXPECT_EQ(LignesModule, (std::vector<std::string>{"Initialisation du module FSModeRequete.",
                                                    "Initialisation du module FSModeReponse."}));
  for (const char* Nom : {"TFSMODEREQUETE", "TFSMODEREPONSE", "TORDRERESEAU", "TREQUETERESEAU", "TCOMMANDERESEAU",
                          "TNOTIFICATIONRESEAU", "TCOMMANDERESEAUCOMPOSEE", "TNOTIFICATIONSRESEAU"}) {
    TSingletonMetaInfo::TVerrou Verrou;
    IPtr<IMetaInfo> M;
    TSingletonMetaInfo::MetaInfoNom(Nom, M);
    EXPECT_TRUE(M) << Nom;
  }
}

}  // namespace
}  // namespace grd
