// A change in process, with no network: the base is opened from a file by
// this program, the business service is registered in the base's own
// registry (where a client looks it up, as it looks up the server's
// proxies), and the change goes through the same adapters as between two
// clients: the base's change hub publishes it to the subscribers, the base
// journals its command and hands it to the client's network notifier, which
// sends it without waiting for an answer (dropped at once with no
// interlocutor; seen on a recording fake connection when there is one).
// Everything is done when the call returns: no loop runs, nothing waits for
// a server. A change the service rolls back hands nothing on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseServeurTest.h"
#include "net/CommuniquantFactice.h"
#include "client/BaseProgrammeClient.h"
#include "client/DiffusionChangementsClient.h"
#include "client/ListeProxiesClient.h"
#include "client/ModuleClient.h"
#include "client/NotifiantReseauClient.h"
#include "engine/CommandesModification.h"
#include "engine/ControleBase.h"
#include "engine/NetBase.h"
#include "engine/RegistreBases.h"
#include "engine/programme/EssaiProgramme.h"
#include "net/FicheNetClient.h"
#include "net/NetNotifiantReseau.h"
#include "net/PortsServicesMetier.h"
#include "net/PublicationAbonnement.h"
#include "net/RegistreProxies.h"
#include "tables/people/Eleve.h"

namespace grd {
namespace changement_sans_reseau_test {

using namespace essai_programme;

// The subscriber of the base's students: each final state published, with
// the student's surname then.
struct TAbonneEleves {
  TNetXi* Table = nullptr;
  std::vector<std::string> Vus;
};

void SurChangementEleveLocal(void* Donnee, TPublisher*, const std::vector<std::string>& Chemin, Integer, void*) {
  auto* Abonne = static_cast<TAbonneEleves*>(Donnee);
  Cardinal Numero = 0;
  if (TPublisherStd::LireCheminTable(Chemin, Numero) != GN_ApresModification) return;
  TypeEleve Eleve;
  Abonne->Vus.push_back(std::to_string(Numero) + " " +
                        (Abonne->Table->ChargerArticle(Numero, &Eleve) ? Eleve.Nom.GetValeur() : std::string("?")));
}

class ChangementSansReseau : public DossierEssai {
 protected:
  void SetUp() override {
    DossierEssai::SetUp();
    InitialiserModuleOrdreReseau();
    InitialiserModuleInterlocuteurs();
    InitialiserModuleClient();
    InitialiserBaseServeurTest();
    DefinirIndexBaseCourante(0);
    Nom = Dossier + "/ecole.grd";
    EcrireOctets(Nom, Fixture("P1.grd"));
  }
  void TearDown() override {
    if (Publisher) Publisher->Desabonner(Chemin, static_cast<Integer>(Chemin.size()) - 1, &SurChangementEleveLocal, &Abonne);
    if (BaseDIndexExiste(0)) FermerBaseDIndex(0);
    FinaliserModuleClient();
    FinaliserModuleInterlocuteurs();
    DossierEssai::TearDown();
  }

  // The base of this process, opened from the file at the current index
  // through the registry (a client base), its own master (its changes are
  // journalled), with its network notifier and two students.
  TBaseProgrammeClient& OuvrirBase() {
    auto* Base = dynamic_cast<TBaseProgrammeClient*>(NetBaseDIndex(0));
    EXPECT_NE(Base, nullptr);
    Ouvrir(*Base, Nom);
    IPtr<IControleBase> Controleur;
    if (Base->Controle() &&
        Base->Controle()->ObtenirInterfaceDeleguee(IControleBase::IID, reinterpret_cast<void**>(&Controleur)) &&
        Controleur)
      Controleur->DefinirModifier(true);
    Base->CreerNotifiantReseau(10, 4);
    Table = dynamic_cast<TNetXi*>(Base->TableParNom("ELEVE"));
    EXPECT_NE(Table, nullptr);
    Eleve1 = AjouterEleve("Arnaud");
    Eleve2 = AjouterEleve("Benoit");
    Base->Flush();
    return *Base;
  }
  Cardinal AjouterEleve(const std::string& NomEleve) {
    TypeEleve Eleve;
    InitialiserEleve(Eleve);
    Eleve.Nom.SetValeur(NomEleve);
    Cardinal Numero = 0;
    IPtr<IResultat> R = Table->CreerArticle(&Eleve, Numero);
    EXPECT_FALSE(R && R->EstErreur());
    return Numero;
  }
  std::string NomEleve(Cardinal Numero) {
    TypeEleve Eleve;
    return Table->ChargerArticle(Numero, &Eleve) ? Eleve.Nom.GetValeur() : std::string();
  }
  void Abonner(TBaseProgrammeClient& Base) {
    Publisher = PublisherDeBase(Base);
    ASSERT_NE(Publisher, nullptr);
    Abonne.Table = Table;
    Chemin = {"NETXI", "ELEVE"};
    Publisher->Abonner(Chemin, static_cast<Integer>(Chemin.size()) - 1, &SurChangementEleveLocal, &Abonne);
  }

  std::string Nom;
  TNetXi* Table = nullptr;
  Cardinal Eleve1 = 0;
  Cardinal Eleve2 = 0;
  TPublisher* Publisher = nullptr;
  std::vector<std::string> Chemin;
  TAbonneEleves Abonne;
};

TEST_F(ChangementSansReseau, LeChangementPasseParLesMemesAdaptateursSansRienAttendre) {
  TBaseProgrammeClient& Base = OuvrirBase();
  // No client module, no connection: nothing is there to answer.
  ASSERT_EQ(FicheNetClient(), nullptr);
  auto* Notifiant = dynamic_cast<TNotifiantReseauClient*>(Base.TNetBase::NotifiantReseau());
  ASSERT_NE(Notifiant, nullptr);
  Abonner(Base);

  // The service in process, found where a client finds the server's: in the
  // registry of its current base.
  EnregistrerServiceElevesLocal(dynamic_cast<TListeProxiesServicesBaseClient&>(Base.ListeProxiesServices()).Registre(),
                                Base);
  TListeProxiesServicesInvocables* Registre = BaseClient().RegistreServices();
  ASSERT_NE(Registre, nullptr);
  IPtr<IServiceElevesServeurTest> Service = ServiceDeListe<IServiceElevesServeurTest>(*Registre);
  ASSERT_TRUE(Service);

  // The change: done and published when the call returns. Its command,
  // made by the table, marked the base modified: the notifier groups it
  // until the base's flush, which finds no interlocutor and drops it.
  IPtr<IResultat> R = Service->RenommerEleve(Eleve1, "Bernard");
  EXPECT_FALSE(R && R->EstErreur());
  EXPECT_EQ(NomEleve(Eleve1), "Bernard");
  EXPECT_EQ(Abonne.Vus, (std::vector<std::string>{std::to_string(Eleve1) + " Bernard"}));
  EXPECT_TRUE(Base.Modifiee());
  EXPECT_EQ(Notifiant->Reseau().NombreEnAttente(), 1);
  Base.Flush();
  EXPECT_FALSE(Base.Modifiee());
  EXPECT_EQ(Notifiant->Reseau().NombreEnAttente(), 0);

  // With a connection (a recording fake: no network), the same command
  // leaves as an asynchronous order that carries it whole.
  IPtr<test::TCommuniquantFactice> Connexion(Creer<test::TCommuniquantFactice>());
  Creer<TInterlocuteurServeur>(Connexion.get(), 7)->DefinirCommeServeur();
  R = Service->RenommerEleve(Eleve2, "Petit");
  EXPECT_FALSE(R && R->EstErreur());
  EXPECT_EQ(NomEleve(Eleve2), "Petit");
  EXPECT_EQ(Abonne.Vus.back(), std::to_string(Eleve2) + " Petit");
  EXPECT_TRUE(Connexion->Envois.empty());
  Base.Flush();
  ASSERT_EQ(Connexion->Envois.size(), 1u);
  EXPECT_FALSE(Connexion->Envois[0].Synchrone);
  // The grouped commands leave as one order at the flush.
  Possede<TNotificationsReseau> Groupe =
      test::Lire<TNotificationsReseau>(Connexion->Envois[0].Requete, test::Requete());
  ASSERT_EQ(Groupe->NombreCommandes(), 1);
  auto* Ordre = dynamic_cast<TOrdreCommandeModification*>(Groupe->Commande(0));
  ASSERT_NE(Ordre, nullptr);
  auto* Commande = dynamic_cast<TCommandeModificationArticle*>(Ordre->Commande());
  ASSERT_NE(Commande, nullptr);
  EXPECT_EQ(Commande->GetNomDonnee(), "ELEVE");

  // Rolled back: the base as it was, nothing handed on.
  R = Service->RenommerEleves(Eleve1, 999999, "Perdu");
  ASSERT_TRUE(R && R->EstErreur());
  EXPECT_EQ(R->GetMessage(), "Elève 999999 inexistant");
  EXPECT_EQ(NomEleve(Eleve1), "Bernard");
  Base.Flush();
  EXPECT_EQ(Connexion->Envois.size(), 1u);
}

TEST_F(ChangementSansReseau, UneCommandeRecueQuiSurvitASaBaseNeLaTouchePlus) {
  // A command received for the current base, applied, then the base closed
  // (the user logs off) before the collector frees the order: the command's
  // article image no longer reaches the base that is gone.
  TBaseProgrammeClient& Base = OuvrirBase();
  const IPortBase* Port = &Base;
  IPtr<ICommandeModification> Envoyee(TCommandeModificationArticle::Creer(*Table, GM_Modification, Eleve1, true));
  Possede<TOrdreCommandeModification> Envoi(Creer<TOrdreCommandeModification>(Envoyee.get()));
  Possede<TOrdreCommandeModification> Recu =
      test::Lire<TOrdreCommandeModification>(test::Ecrire(Envoi.get(), test::Requete()), test::Requete());
  TResultat* R = Recu->Traiter();
  EXPECT_FALSE(R && R->EstErreur());
  EXPECT_TRUE(BaseEnVie(Port));
  EXPECT_NE(TableNetXiDeNom(const_cast<IPortBase*>(Port), "ELEVE"), nullptr);
  Table = nullptr;
  FermerBaseDIndex(0);
  EXPECT_FALSE(BaseEnVie(Port));
  EXPECT_EQ(TableNetXiDeNom(const_cast<IPortBase*>(Port), "ELEVE"), nullptr);
  Recu.reset();
}

}  // namespace changement_sans_reseau_test
}  // namespace grd
