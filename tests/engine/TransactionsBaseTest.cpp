// Base transactions (nesting, commands, counters, rollback, journal) and
// the publisher of change events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseEssaiTrans.h"
#include "engine/ResultatsBase.h"
#include "engine/TransactionsBase.h"

namespace grd {
namespace {

using namespace essai_trans;

class TransactionsBaseTest : public ::testing::Test {
 protected:
  TransactionsBaseTest() {
    Base.Version.Numeros[0] = 11;
    Base.Tables.push_back(Civilites.get());
    Base.SetFichierJournal(&Journal);
    Civilites->CreerXi();
    Diffusion = std::make_shared<TDiffusionEssai>();
    Base.GetPublieur().DefinirDiffusion(Diffusion);
  }

  std::vector<std::string> Publier(TCustomNetTable* Table, TypeGenreNotification Genre, Cardinal Article) {
    Diffusion->Publications.clear();
    Base.GetPublieur().PublierTable(Table, Genre, nullptr, Article);
    return Diffusion->Publications;
  }

  TBaseEssaiTrans Base;
  TJournalEssai Journal;
  std::shared_ptr<TDiffusionEssai> Diffusion;
  Xi<TypeCivilite> XCivilites;
  Possede<TNetCivilite> Civilites{grd::Creer<TNetCivilite>(&Base, "base.grd", "CIVILITE", &XCivilites)};
};

TEST_F(TransactionsBaseTest, TransactionNonEcriteEtImbrication) {
  EXPECT_FALSE(Base.EcritureSuspendue());
  TNetTransaction* Externe = Base.DebuterTransaction(true);
  EXPECT_TRUE(Base.EnTransaction());
  EXPECT_TRUE(Base.EcritureSuspendue());
  EXPECT_FALSE(Base.PeutEcrire());
  TNetTransaction* Interne = Base.DebuterTransaction(false);
  EXPECT_EQ(Interne->GetParente(), Externe);
  EXPECT_TRUE(Interne->GetNonEcrite());
  EXPECT_TRUE(Base.EcritureSuspendue());
  Interne->Valider();
  EXPECT_EQ(Base.GetTransaction(), Externe);
  Externe->Valider();
  EXPECT_FALSE(Base.EnTransaction());
  EXPECT_FALSE(Base.EcritureSuspendue());

  // An auxiliary base never writes; the application may refuse writes.
  Base.Index = 2;
  EXPECT_TRUE(Base.EcritureSuspendue());
  Base.Index = 0;
  Base.RefusEcritureApplication = [] { return true; };
  EXPECT_FALSE(Base.EcritureSuspendue());
  EXPECT_FALSE(Base.PeutEcrire());
}

TEST_F(TransactionsBaseTest, CommandesDeLInterneAuPointDeValidation) {
  TNetTransaction* Externe = Base.DebuterTransaction(false);
  Base.JournaliserCommande(Commande("A").get());
  TNetTransaction* Interne = Base.DebuterTransaction(false);
  Base.JournaliserCommande(Commande("B").get());
  Base.JournaliserCommande(Commande("C").get());
  Interne->Valider();
  EXPECT_TRUE(Journal.Ecrites.empty());
  Base.JournaliserCommande(Commande("D").get());
  // A rolled-back inner transaction gives nothing to its parent.
  TNetTransaction* Annulee = Base.DebuterTransaction(false);
  Base.JournaliserCommande(Commande("X").get());
  Annulee->Annuler();
  std::vector<std::string> Envoyees;
  Base.NotifiantReseau = [&](ICommandeModification* c) { Envoyees.push_back(NomCommande(c)); };
  Externe->Valider();
  const std::vector<std::string> Attendu{"A", "B", "C", "D"};
  EXPECT_EQ(Journal.Ecrites, Attendu);
  EXPECT_EQ(Journal.Ecritures, 1);
  EXPECT_EQ(Envoyees, Attendu);
  EXPECT_FALSE(Base.EnTransaction());
}

TEST_F(TransactionsBaseTest, CompteursEtMagasinsRestauresParAnnulation) {
  Civilites->Creer(1, "M.");
  TNetTransaction* Externe = Base.DebuterTransaction(false);
  Civilites->Creer(2, "Mme");
  Civilites->Creer(3, "Mlle");
  EXPECT_EQ(Externe->NombreTablesEnregistrees(), 1);
  TNetTransaction* Interne = Base.DebuterTransaction(false);
  Civilites->Creer(4, "M. et Mme");
  Civilites->Creer(5, "Dr");
  Cardinal Compteur = 0;
  EXPECT_TRUE(Interne->CompteurSauve(Civilites.get(), Compteur));
  EXPECT_EQ(Compteur, 3u);
  EXPECT_TRUE(Externe->CompteurSauve(Civilites.get(), Compteur));
  EXPECT_EQ(Compteur, 1u);
  EXPECT_EQ(Interne->NombreTablesEnregistrees(), 1);

  Interne->Annuler();
  EXPECT_EQ(Civilites->GetCompteurIdent(), 3u);
  EXPECT_EQ(Civilites->NombreArticles(), 3);
  Externe->Annuler();
  EXPECT_EQ(Civilites->GetCompteurIdent(), 1u);
  EXPECT_EQ(Civilites->NombreArticles(), 1);
  // The Idents given after a rollback follow the restored counter.
  Cardinal n = Civilites->Creer(2, "Mme");
  Cardinal Ident = 0;
  ASSERT_TRUE(Civilites->IdentDeNumero(n, Ident));
  EXPECT_EQ(Ident, 2u);
}

TEST_F(TransactionsBaseTest, ValidationGardeLesArticles) {
  TNetTransaction* Externe = Base.DebuterTransaction(false);
  TNetTransaction* Interne = Base.DebuterTransaction(false);
  Civilites->Creer(1, "M.");
  Interne->Valider();
  Externe->Valider();
  EXPECT_EQ(Civilites->NombreArticles(), 1);
  EXPECT_EQ(Civilites->GetCompteurIdent(), 1u);
  // Flush leaves no transaction open: everything is rolled back.
  Base.DebuterTransaction(false);
  Civilites->Creer(2, "Mme");
  Base.DebuterTransaction(false);
  Civilites->Creer(3, "Mlle");
  Base.AnnulerTransactions();
  EXPECT_FALSE(Base.EnTransaction());
  EXPECT_EQ(Civilites->NombreArticles(), 1);
  EXPECT_EQ(Civilites->GetCompteurIdent(), 1u);
}

class TInfosEssai : public TInfosTransactionSupplementaire {
 public:
  TInfosEssai(std::string Nom, std::vector<std::string>& LeJournal)
      : TInfosTransactionSupplementaire(std::move(Nom)), Appels(LeJournal) {}
  void Annuler(TTransactionsBase&) override { Appels.push_back("Annuler " + Nom); }
  void Valider(TTransactionsBase&) override { Appels.push_back("Valider " + Nom); }
  std::vector<std::string>& Appels;
};

TEST_F(TransactionsBaseTest, InformationsSupplementaires) {
  std::vector<std::string> Appels;
  TNetTransaction* t = Base.DebuterTransaction(false);
  t->AjouterInfos(new TInfosEssai("P1", Appels));
  t->AjouterInfos(new TInfosEssai("P2", Appels));
  EXPECT_EQ(t->InfosDeNom("P2")->Nom, "P2");
  EXPECT_EQ(t->InfosDeNom("P3"), nullptr);
  t->Annuler();
  t = Base.DebuterTransaction(false);
  t->AjouterInfos(new TInfosEssai("P3", Appels));
  t->Valider();
  EXPECT_EQ(Appels, (std::vector<std::string>{"Annuler P1", "Annuler P2", "Valider P3"}));
}

TEST_F(TransactionsBaseTest, InterrupteurDuJournal) {
  struct Cas {
    bool Actif, Forcer;
    bool Ecrit, Envoye;
  };
  for (Cas c : {Cas{true, false, true, true}, Cas{true, true, true, true}, Cas{false, true, true, false},
                Cas{false, false, false, false}}) {
    TJournalEssai J;
    Base.SetFichierJournal(&J);
    Base.JournalActif = [&] { return c.Actif; };
    Integer Envois = 0;
    Base.NotifiantReseau = [&](ICommandeModification*) { ++Envois; };
    Base.JournaliserCommandes({Commande("A"), Commande("B")}, true, c.Forcer);
    EXPECT_EQ(J.Ecrites.size(), c.Ecrit ? 2u : 0u) << c.Actif << c.Forcer;
    EXPECT_EQ(Envois, c.Envoye ? 2 : 0) << c.Actif << c.Forcer;
    Base.JournaliserCommandes({}, true, true);
    EXPECT_EQ(J.Ecritures, c.Ecrit ? 1 : 0);
  }
  Base.SetFichierJournal(&Journal);
}

TEST_F(TransactionsBaseTest, EchecsDEcritureDuJournal) {
  auto EchecFichier = [] { LeverAvecErreur<EExceptionEcritureFichier>("disque plein"); };
  auto EchecCommande = [] { LeverAvecErreur<EExceptionEcritureCommande>("commande"); };
  auto EchecAutre = [] { throw std::runtime_error("autre"); };
  struct Cas {
    const char* Nom;
    std::vector<std::function<void()>> Echecs;
    bool Reessayer;
    const char* Message;  // of EExceptionArretServeurNecessaire; empty: no such exception
    bool RelanceFichier;  // the file's own exception comes back
    Integer Ecrites;      // commands written in the end
    Integer Envois;
    Integer Reouvertures;
  };
  const std::vector<Cas> Tous = {
      {"reprise réussie", {EchecFichier, nullptr}, true, "", false, 1, 1, 1},
      {"reprise en échec", {EchecFichier, EchecFichier}, true, "TentativeReconnexion en échec", false, 0, 0, 1},
      {"sans reprise", {EchecFichier}, false, "", true, 0, 0, 0},
      {"commande", {EchecCommande}, true, "EExceptionEcritureCommande", false, 0, 0, 0},
      {"inattendue", {EchecAutre}, true, "Exception inattendue sur CommitCommandes", false, 0, 0, 0},
  };
  for (const Cas& c : Tous) {
    TJournalEssai J;
    J.Echecs = c.Echecs;
    Base.SetFichierJournal(&J);
    Integer Envois = 0;
    Base.NotifiantReseau = [&](ICommandeModification*) { ++Envois; };
    std::string Arret;
    bool Fichier = false;
    try {
      Base.JournaliserCommandes({Commande("A")}, c.Reessayer, false);
    } catch (const EExceptionArretServeurNecessaire& e) {
      Arret = e.what();
    } catch (const EExceptionEcritureFichier&) {
      Fichier = true;
    }
    EXPECT_EQ(Arret, c.Message) << c.Nom;
    EXPECT_EQ(Fichier, c.RelanceFichier) << c.Nom;
    EXPECT_EQ(static_cast<Integer>(J.Ecrites.size()), c.Ecrites) << c.Nom;
    EXPECT_EQ(Envois, c.Envois) << c.Nom;
    EXPECT_EQ(J.Reouvertures, c.Reouvertures) << c.Nom;
  }
  Base.SetFichierJournal(&Journal);
}

TEST_F(TransactionsBaseTest, JournalEnEchecALaValidation) {
  // The journal cannot be written: the transaction is freed and its changes
  // are rolled back, so memory stays what the file holds.
  Civilites->Creer(1, "M.");
  std::vector<std::string> Appels;
  Journal.Echecs = {[] { LeverAvecErreur<EExceptionEcritureCommande>("commande"); }};
  TNetTransaction* t = Base.DebuterTransaction(false);
  t->AjouterInfos(new TInfosEssai("P", Appels));
  Civilites->Creer(2, "Mme");
  TNetTransaction* Interne = Base.DebuterTransaction(false);
  Civilites->Creer(3, "Mlle");
  Base.JournaliserCommande(Commande("A").get());
  Interne->Valider();
  EXPECT_THROW(t->Valider(), EExceptionArretServeurNecessaire);
  EXPECT_FALSE(Base.EnTransaction());
  EXPECT_EQ(Civilites->NombreArticles(), 1);
  EXPECT_EQ(Civilites->GetCompteurIdent(), 1u);
  EXPECT_EQ(Appels, (std::vector<std::string>{"Annuler P"}));
  // Written, the changes stay.
  t = Base.DebuterTransaction(false);
  Civilites->Creer(2, "Mme");
  Base.JournaliserCommande(Commande("B").get());
  t->Valider();
  EXPECT_EQ(Civilites->NombreArticles(), 2);
  // The table's own commands beside the hand-made one: the first creation
  // (outside any transaction, written at once) and the kept one; nothing of
  // the transaction the journal refused.
  EXPECT_EQ(Journal.Ecrites, (std::vector<std::string>{"CIVILITE", "CIVILITE", "B"}));
}

TEST(PublisherStd, NomsEtLectureDesChemins) {
  const std::vector<std::string> Noms{"NotifGenerique",    "AvantCreation",    "ApresCreation",   "AvantModification",
                                      "ApresModification", "AvantSuppression", "ApresSuppression"};
  for (std::size_t i = 0; i < Noms.size(); ++i) {
    EXPECT_EQ(NomGenreNotification(static_cast<TypeGenreNotification>(i)), Noms[i]);
    EXPECT_EQ(TPublisherStd::GenreDeNom(Noms[i]), i);
  }
  EXPECT_EQ(TPublisherStd::GenreDeNom("Inconnu"), 0);
  EXPECT_EQ(TPublisherStd::GenreDeNom("apresCreation"), 0);

  struct Cas {
    std::vector<std::string> Segments;
    TypeGenreNotification Genre;
    Cardinal Article;
  };
  for (const Cas& c : std::vector<Cas>{{{}, 0, 0},
                                       {{"ApresCreation"}, 2, 0},
                                       {{"ApresCreation", "12"}, 2, 12},
                                       {{"AvantSuppression", "12a"}, 5, 0},
                                       {{"AvantSuppression", "-3"}, 5, 0},
                                       {{"X", "7"}, 0, 7}}) {
    Cardinal Article = 99;
    EXPECT_EQ(TPublisherStd::LireCheminTable(c.Segments, Article), c.Genre);
    EXPECT_EQ(Article, c.Article);
  }
  std::string Nom;
  Cardinal Article = 99;
  EXPECT_EQ(TPublisherStd::LireCheminParametres({"TPS", "ApresModification", "3"}, Nom, Article), 4);
  EXPECT_EQ(Nom, "TPS");
  EXPECT_EQ(Article, 3u);
  EXPECT_EQ(TPublisherStd::LireCheminParametres({"CFG"}, Nom, Article), 0);
  EXPECT_EQ(Nom, "CFG");
  EXPECT_EQ(Article, 0u);
}

TEST_F(TransactionsBaseTest, CheminsEtAbonnements) {
  TPublisherStd& P = Base.GetPublieur();
  // Nobody follows the table: nothing is published.
  EXPECT_TRUE(Publier(Civilites.get(), GN_ApresCreation, 4).empty());

  std::vector<std::string> Chemin;
  P.CheminTable(Civilites.get(), GN_NotifGenerique, Chemin);
  EXPECT_EQ(Chemin, (std::vector<std::string>{"NETXI", "CIVILITE"}));
  P.CheminTable(Civilites.get(), GN_NotifGenerique, Chemin, 7);
  EXPECT_EQ(Chemin, (std::vector<std::string>{"NETXI", "CIVILITE", "NotifGenerique", "7"}));
  P.CheminTable(Civilites.get(), GN_AvantModification, Chemin);
  EXPECT_EQ(Chemin, (std::vector<std::string>{"NETXI", "CIVILITE", "AvantModification"}));

  EXPECT_EQ(Publier(Civilites.get(), GN_ApresCreation, 4),
            (std::vector<std::string>{"NETXI/CIVILITE/ApresCreation/4"}));

  // Another table is not followed until somebody subscribes to every table.
  Xi<TypeCivilite> XAutre;
  Possede<TNetCivilite> Autre(grd::Creer<TNetCivilite>(&Base, "base.grd", "AUTRE", &XAutre));
  EXPECT_TRUE(Publier(Autre.get(), GN_ApresCreation, 1).empty());
  P.CheminTable(nullptr, GN_NotifGenerique, Chemin);
  EXPECT_EQ(Publier(Autre.get(), GN_ApresCreation, 1), (std::vector<std::string>{"NETXI/AUTRE/ApresCreation/1"}));
  // Parameters too, once followed by the nil subscription (the nil element
  // stands for every item, tables and sections alike).
  P.CheminParametres(nullptr, GN_ApresModification, Chemin, "detail");
  EXPECT_EQ(Chemin, (std::vector<std::string>{"PARAMBASE", "", "ApresModification", "detail"}));
  Diffusion->Publications.clear();
  P.PublierParametres(nullptr, GN_ApresModification, nullptr, "d");
  EXPECT_EQ(Diffusion->Publications, (std::vector<std::string>{"PARAMBASE//ApresModification/d"}));

  // A base whose writing is suspended publishes nothing.
  TNetTransaction* t = Base.DebuterTransaction(true);
  EXPECT_TRUE(Publier(Civilites.get(), GN_ApresCreation, 4).empty());
  t->Annuler();
  Base.Index = 1;
  EXPECT_TRUE(Publier(Civilites.get(), GN_ApresCreation, 4).empty());
}

// Every transaction opened on a base carries the information the factory
// set at start-up makes (the parameter sections' rollback), nested ones too.
TEST_F(TransactionsBaseTest, InformationsAttacheesParLaFabrique) {
  std::vector<std::string> Appels;
  DefinirFabriqueInfosTransaction(
      [&](TTransactionsBase& B) -> TInfosTransactionSupplementaire* {
        EXPECT_EQ(&B, static_cast<TTransactionsBase*>(&Base));
        return new TInfosEssai("INFOSTRANSPARAMBASE", Appels);
      });
  TNetTransaction* Externe = Base.DebuterTransaction(false);
  TNetTransaction* Interne = Base.DebuterTransaction(false);
  EXPECT_NE(Externe->InfosDeNom("INFOSTRANSPARAMBASE"), nullptr);
  EXPECT_NE(Interne->InfosDeNom("INFOSTRANSPARAMBASE"), nullptr);
  Interne->Annuler();
  Externe->Valider();
  DefinirFabriqueInfosTransaction({});
  Base.DebuterTransaction(false)->Valider();
  EXPECT_EQ(Appels, (std::vector<std::string>{"Annuler INFOSTRANSPARAMBASE", "Valider INFOSTRANSPARAMBASE"}));
}

}  // namespace
}  // namespace grd
