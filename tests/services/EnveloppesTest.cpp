// The client wrappers' kinds against a service of the current base whose
// answers the cases choose, on a real table of the engine: the answer from
// the result (none, a plain result, an error, a cancellation that is or is
// not an error, an exception), the current-article form, the cursor after a
// creation, an empty array that makes no call, the article object freed
// also when it cannot be bound, an unregistered service.
#include "PortsBaseFactices.h"
#include "services/wrappers/Enveloppes.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/AccesXi.h"
#include "engine/ModuleMoteur.h"
#include "engine/TableEssaiNetXi.h"
#include "framework/RamasseMiettes.h"
#include "net/DefinitionServices.h"
#include "net/Modules.h"
#include "net/ServicesBase.h"
#include "values/PortsApplication.h"

namespace grd {

#define GRD_METHODES_IServiceEnveloppeEssai(M, P)                                                           \
  M(0, IPtr<IResultat>, Creer, (P(const, std::string, ANom), P(out, Cardinal, ANumeroCree, CLASSE)))        \
  M(1, IPtr<IResultat>, ModifierNom, (P(val, Cardinal, ANumeroClasse, CLASSE), P(const, std::string, ANom))) \
  M(2, IPtr<IResultat>, SupprimerTableau,                                                                   \
    (P(const, std::vector<Cardinal>, ATableauClasses, CLASSE), P(val, TypeOptionOperationTableau, AOption))) \
  M(3, IPtr<IResultat>, CreerSurModele, (P(val, TObjetNetArticle*, AClasse), P(out, Cardinal, ANumeroCree, CLASSE))) \
  M(4, IPtr<IResultat>, Modifier, (P(val, TObjetNetArticle*, AClasse)))                                     \
  M(5, void, Regler, (P(val, Integer, AValeur)))
GRD_INTERFACE_SERVICE(IServiceEnveloppeEssai, EnveloppeEssai, "{9F3B2D61-0C4E-4A7B-8E15-6D2A9C0B7F43}")
GRD_DEFINIR_SERVICE(IServiceEnveloppeEssai)

namespace {

using namespace essai_netxi;

// What the service does when it is called.
enum class TReponse { Rien, Resultat, Erreur, AnnulationSimple, AnnulationErreur, LeveResultat, LeveAutre };

// A cancellation that is not an error.
class TAnnulationSimpleEssai : public TResultat {
  GRD_CLASSE_EN_LIGNE(TAnnulationSimpleEssai, TResultat)
 public:
  using TResultat::TResultat;
  bool EstAnnulation() override { return true; }
};

// Counts the article objects made and freed.
int PorteursCrees = 0;
int PorteursLiberes = 0;
class TPorteurCompte : public TObjetNetArticle {
  GRD_CLASSE_EN_LIGNE(TPorteurCompte, TObjetNetArticle)
 public:
  TPorteurCompte(bool Temporaire, IInterface* Conteneur, bool Detruire)
      : TObjetNetArticle(Temporaire, Conteneur, Detruire) {
    ++PorteursCrees;
  }
  void BeforeDestruction() override {
    ++PorteursLiberes;
    TObjetNetArticle::BeforeDestruction();
  }
};

class TServiceEnveloppeEssai : public TServicesBaseTransactionnel, public virtual IServiceEnveloppeEssai {
  GRD_CLASSE_EN_LIGNE(TServiceEnveloppeEssai, TServicesBaseTransactionnel)
  GRD_INTERFACES(TServicesBaseTransactionnel, IServiceEnveloppeEssai)
 public:
  explicit TServiceEnveloppeEssai(TListeProxiesServicesInvocables* R) : TServicesBaseTransactionnel(R, nullptr) {}
  void DeclarerProxy() override { DeclarerProxyDe<IServiceEnveloppeEssai>(nullptr); }

  IPtr<IResultat> Creer(const std::string&, Cardinal& ANumeroCree) override {
    Appels.push_back("Creer");
    ANumeroCree = NumeroCree;
    return Repondre();
  }
  IPtr<IResultat> ModifierNom(Cardinal ANumeroClasse, const std::string&) override {
    Appels.push_back("ModifierNom " + std::to_string(ANumeroClasse));
    return Repondre();
  }
  IPtr<IResultat> SupprimerTableau(const std::vector<Cardinal>& T, TypeOptionOperationTableau AOption) override {
    Appels.push_back("SupprimerTableau " + std::to_string(T.size()) + " " + std::to_string(AOption));
    return Repondre();
  }
  IPtr<IResultat> CreerSurModele(TObjetNetArticle* AClasse, Cardinal& ANumeroCree) override {
    Appels.push_back("CreerSurModele " + AClasse->GetNomTable());
    Article = AClasse->Article();
    ANumeroCree = NumeroCree;
    return Repondre();
  }
  IPtr<IResultat> Modifier(TObjetNetArticle* AClasse) override {
    Appels.push_back("Modifier " + AClasse->GetNomTable());
    Article = AClasse->Article();
    return Repondre();
  }
  void Regler(Integer AValeur) override {
    Appels.push_back("Regler " + std::to_string(AValeur));
    Repondre();
  }

  IPtr<IResultat> Repondre() {
    switch (Reponse) {
      case TReponse::Rien:
        return nullptr;
      case TReponse::Resultat:
        return IPtr<IResultat>(static_cast<IResultat*>(grd::Creer<TResultat>(false, nullptr, true)));
      case TReponse::Erreur:
        return IPtr<IResultat>(static_cast<IResultat*>(grd::Creer<TErreur>("refusé")));
      case TReponse::AnnulationSimple:
        return IPtr<IResultat>(static_cast<IResultat*>(grd::Creer<TAnnulationSimpleEssai>(false, nullptr, true)));
      case TReponse::AnnulationErreur:
        return IPtr<IResultat>(static_cast<IResultat*>(grd::Creer<TErreurAnnulation>("annulé")));
      case TReponse::LeveResultat:
        grd::Creer<TErreur>("refus levé")->Lever();
        return nullptr;
      case TReponse::LeveAutre:
        throw std::runtime_error("panne");
    }
    return nullptr;
  }

  TReponse Reponse = TReponse::Rien;
  Cardinal NumeroCree = 0;
  const void* Article = nullptr;
  std::vector<std::string> Appels;
};

// The current base: the table CLASSE of the engine.
class TBaseEnveloppes : public IBaseMoteur {
 public:
  explicit TBaseEnveloppes(TNetXi* T) : Table(T) {}
  ITableMoteur* TableParNom(std::string_view Nom) override { return Nom == "CLASSE" ? Table : nullptr; }
  TNetXi* Table;
};

class Enveloppes : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleNet();
    InitialiserModuleMoteur();
    Classes->CreerXi();
    for (Cardinal Code : {10u, 20u, 30u}) {
      TypeClasseEssai C;
      C.Code = Code;
      Cardinal n = 0;
      ASSERT_EQ(Classes->CreerArticle(&C, n), nullptr);
    }
    DefinirFournisseurBaseCourante([this] { return static_cast<IBaseMoteur*>(&Base); });
    DefinirFournisseurRegistreServicesDeBase([this](Integer) { return Registre.get(); });
    DefinirTraceurEnveloppes([this](std::string_view Nom, std::string_view Message) {
      Traces.push_back(std::string(Nom) + " : " + std::string(Message));
    });
    Service = Creer<TServiceEnveloppeEssai>(Registre.get());
  }
  void TearDown() override {
    DefinirFournisseurBaseCourante({});
    DefinirFournisseurRegistreServicesDeBase(nullptr);
    DefinirTraceurEnveloppes(nullptr);
    TSingletonRamasseMiettes::Collecter();
  }

  TPortBaseFactice Port;
  Xi<TypeClasseEssai> XClasses;
  Possede<TTableClasseEssai> Classes{Creer<TTableClasseEssai>(&Port, "base.grd", "CLASSE", &XClasses)};
  TBaseEnveloppes Base{Classes.get()};
  Possede<TListeProxiesServicesInvocables> Registre{Creer<TListeProxiesServicesInvocables>()};
  TServiceEnveloppeEssai* Service = nullptr;
  std::vector<std::string> Traces;
};

enum class TGenre { Changement, Courant, Creation, Tableau, Article, CreationArticle, Procedure };

bool Lancer(TGenre Genre, const std::vector<Cardinal>& Tableau, const char* Table, const TypeClasseEssai& Record) {
  using I = IServiceEnveloppeEssai;
  switch (Genre) {
    case TGenre::Changement:
      return AppelChangement<I>("ModifierNomClasse", [](I& S) { return S.ModifierNom(2, "2nde A"); });
    case TGenre::Courant:
      return AppelChangementCourant<I>("ModifierNomClasse", Table,
                                       [](I& S, Cardinal N) { return S.ModifierNom(N, "2nde A"); });
    case TGenre::Creation:
      return AppelCreation<I>("CreerClasse", Table, [](I& S, Cardinal& N) { return S.Creer("2nde B", N); });
    case TGenre::Tableau:
      return AppelTableau<I>("SupprimerTableauClasse", Tableau, [](I& S, const auto& T, auto O) {
        return S.SupprimerTableau(T, O);
      });
    case TGenre::Article:
      return AppelArticle<I, TPorteurCompte>("ModifierClasse", Table, &Record,
                                             [](I& S, TObjetNetArticle* A) { return S.Modifier(A); });
    case TGenre::CreationArticle:
      return AppelCreationArticle<I, TPorteurCompte>(
          "CreerSurModeleClasse", Table, &Record,
          [](I& S, TObjetNetArticle* A, Cardinal& N) { return S.CreerSurModele(A, N); });
    case TGenre::Procedure:
      return AppelProcedure<I>("ReglerClasse", [](I& S) { S.Regler(4); });
  }
  return false;
}

TEST_F(Enveloppes, CasDesEnveloppes) {
  struct {
    const char* Cas;
    TGenre Genre;
    TReponse Reponse;
    bool Attendu;
    const char* Appel;  // the call the service received; "" for none
    std::vector<Cardinal> Tableau = {};
    Cardinal Courant = 0;       // current article before; 0: none
    Cardinal NumeroCree = 0;    // what a creation answers
    Cardinal CourantApres = 0;  // current article after (creations)
    const char* Table = "CLASSE";
    bool SansService = false;
    const char* Trace = "";  // part of the trace expected
  } Cas[] = {
      {"sans résultat", TGenre::Changement, TReponse::Rien, true, "ModifierNom 2"},
      {"résultat simple", TGenre::Changement, TReponse::Resultat, true, "ModifierNom 2"},
      {"erreur", TGenre::Changement, TReponse::Erreur, false, "ModifierNom 2"},
      {"annulation sans erreur", TGenre::Changement, TReponse::AnnulationSimple, true, "ModifierNom 2"},
      {"annulation en erreur", TGenre::Changement, TReponse::AnnulationErreur, false, "ModifierNom 2"},
      {"résultat levé", TGenre::Changement, TReponse::LeveResultat, false, "ModifierNom 2", {}, 0, 0, 0,
       "CLASSE", false, "ModifierNomClasse : refus levé"},
      {"autre exception", TGenre::Changement, TReponse::LeveAutre, false, "ModifierNom 2", {}, 0, 0, 0, "CLASSE",
       false, "ModifierNomClasse : panne"},
      {"service non recensé", TGenre::Changement, TReponse::Rien, false, "", {}, 0, 0, 0, "CLASSE", true,
       "ModifierNomClasse : Service non recensé {9F3B2D61-0C4E-4A7B-8E15-6D2A9C0B7F43}"},
      {"article courant", TGenre::Courant, TReponse::Rien, true, "ModifierNom 3", {}, 3},
      {"pas d'article courant : 0", TGenre::Courant, TReponse::Erreur, false, "ModifierNom 0"},
      {"courant sur une table absente", TGenre::Courant, TReponse::Rien, false, "", {}, 0, 0, 0, "AUTRE", false,
       "Table inconnue : AUTRE"},
      {"création : le curseur suit", TGenre::Creation, TReponse::Rien, true, "Creer", {}, 1, 2, 2},
      {"création annulée sans erreur", TGenre::Creation, TReponse::AnnulationSimple, true, "Creer", {}, 1, 3, 3},
      {"création absente de la table", TGenre::Creation, TReponse::Rien, false, "Creer", {}, 1, 77, 0},
      {"création refusée : curseur inchangé", TGenre::Creation, TReponse::Erreur, false, "Creer", {}, 1, 2, 1},
      {"tableau vide : aucun appel", TGenre::Tableau, TReponse::Erreur, true, ""},
      {"tableau", TGenre::Tableau, TReponse::Rien, true, "SupprimerTableau 2 1", {1, 2}},
      {"tableau refusé en partie", TGenre::Tableau, TReponse::Erreur, false, "SupprimerTableau 2 1", {1, 2}},
      {"article lié", TGenre::Article, TReponse::Rien, true, "Modifier CLASSE"},
      {"article sans table", TGenre::Article, TReponse::Rien, false, "", {}, 0, 0, 0, "AUTRE"},
      {"article refusé", TGenre::Article, TReponse::LeveResultat, false, "Modifier CLASSE"},
      {"création sur modèle", TGenre::CreationArticle, TReponse::Rien, true, "CreerSurModele CLASSE", {}, 1, 3, 3},
      {"procédure", TGenre::Procedure, TReponse::Rien, true, "Regler 4"},
      {"procédure qui lève", TGenre::Procedure, TReponse::LeveResultat, false, "Regler 4"},
  };
  const TypeClasseEssai Record{0, 40};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Cas);
    Service->Appels.clear();
    Service->Article = nullptr;
    Service->Reponse = c.Reponse;
    Service->NumeroCree = c.NumeroCree;
    Traces.clear();
    if (c.Courant)
      ASSERT_TRUE(XiAllerANumero(Classes->Xi(), c.Courant));
    else
      XiAllerANumero(Classes->Xi(), 0);
    Possede<TListeProxiesServicesInvocables> Vide(Creer<TListeProxiesServicesInvocables>());
    if (c.SansService) DefinirFournisseurRegistreServicesDeBase([&](Integer) { return Vide.get(); });
    const int Crees = PorteursCrees, Liberes = PorteursLiberes;

    EXPECT_EQ(Lancer(c.Genre, c.Tableau, c.Table, Record), c.Attendu);

    if (c.SansService) DefinirFournisseurRegistreServicesDeBase([this](Integer) { return Registre.get(); });
    EXPECT_EQ(Service->Appels, *c.Appel ? std::vector<std::string>{c.Appel} : std::vector<std::string>{});
    if (c.Genre == TGenre::Creation || c.Genre == TGenre::CreationArticle) {
      EXPECT_EQ(XiNumeroCourant(Classes->Xi()), c.CourantApres);
    }
    if (c.Genre == TGenre::Article || c.Genre == TGenre::CreationArticle) {
      EXPECT_EQ(PorteursCrees - Crees, 1);
      EXPECT_EQ(PorteursLiberes - Liberes, 1) << "the article object is freed";
      if (*c.Appel) {
        EXPECT_EQ(Service->Article, &Record) << "the caller's record travels";
      }
    }
    if (*c.Trace) {
      ASSERT_EQ(Traces.size(), 1u);
      EXPECT_NE(Traces[0].find(c.Trace), std::string::npos) << Traces[0];
    } else if (c.Attendu) {
      EXPECT_TRUE(Traces.empty());
    }
  }
}

}  // namespace
}  // namespace grd
