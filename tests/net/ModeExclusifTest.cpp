// Exclusive mode as the network-client module drives it against the loopback
// test server (asking for it, leaving it, another client's change notices,
// deferred while the user is busy), and the client base: its subscriber,
// its release of the tables and its work session.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AideFicheNetClient.h"
#include "framework/Verifiable.h"
#include "net/BaseClient.h"
#include "net/CodesMessages.h"
#include "net/PublicationAbonnement.h"
#include "PortsReseauFactices.h"

namespace grd {
namespace {

using essai::TEssaiFicheNetClient;

// A wait window shown modally runs the loop until its result is set, as the
// real one does (the recording fake returns at once).
class TPatienterModal : public IPatienter {
 public:
  TPatienterModal(std::unique_ptr<IPatienter> Fenetre, std::shared_ptr<TServicesControlesFactice::TEtatFenetre> Etat,
                  TBoucleEvenements& Boucle)
      : FFenetre(std::move(Fenetre)), FEtat(std::move(Etat)), FBoucle(Boucle) {}
  Integer Afficher(bool Modal) override {
    if (Modal) FBoucle.AttendreQue([this] { return FEtat->ResultatModal != ResultatAucun; }, 5000);
    return FFenetre->Afficher(Modal);
  }
  void SetModalResult(Integer Resultat) override { FFenetre->SetModalResult(Resultat); }

 private:
  std::unique_ptr<IPatienter> FFenetre;
  std::shared_ptr<TServicesControlesFactice::TEtatFenetre> FEtat;
  TBoucleEvenements& FBoucle;
};

class TControlesModaux : public TServicesControlesFactice {
 public:
  explicit TControlesModaux(TBoucleEvenements& Boucle) : FBoucle(Boucle) {}
  std::unique_ptr<IPatienter> CreerPatienter(const std::string& Texte) override {
    std::unique_ptr<IPatienter> Fenetre = TServicesControlesFactice::CreerPatienter(Texte);
    return std::make_unique<TPatienterModal>(std::move(Fenetre), Patienters.back(), FBoucle);
  }

 private:
  TBoucleEvenements& FBoucle;
};

class ModeExclusif : public TEssaiFicheNetClient {
 protected:
  // Connected, the server serving no stream (a base download would run the
  // module's reading of the base in the middle of the case).
  void ConnecterSansFlux() {
    ASSERT_TRUE(Connecter([](TOptionsServeurTest& O) { O.Flux.clear(); }));
  }
  std::vector<Cardinal> CodesRecus() const {
    std::vector<Cardinal> r;
    for (const auto& M : Serveur->Recus())
      if (M.Code != 0) r.push_back(M.Code);
    return r;
  }
  // The server answers a request of that kind with one byte.
  void Repondre(Cardinal Demande, Cardinal Reponse, Byte Valeur) {
    Serveur->DefinirScript(Demande, [Reponse, Valeur](TServeurTest& S, const TServeurTest::TMessage& M) {
      const Byte Octet[] = {Valeur};
      S.Envoyer(M.Connexion, Reponse, Octet);
    });
  }
};

TEST_F(ModeExclusif, IndisponibleSousVerrouIlNeDemandeRienAuServeur) {
  ConnecterSansFlux();
  TFicheNetClient& F = CreerFiche();
  TCommunicationTcpClient& Tcp = *Client().Tcp();
  struct TCas {
    bool VerrouServeur;
    Byte Genre;
    const char* Cle1;
    const char* Cle2;
  };
  const TCas Cas[] = {
      {true, TFicheNetClient::GenreCommandeUtilisateur, "EcnNetClientUsageExclusifIndisponible1",
       "EcnNetClientUsageExclusifIndisponible2"},
      {false, TFicheNetClient::GenreCommandeUtilisateur, "EcnNetClientUsageExclusifIndisponible1",
       "EcnNetClientUsageExclusifIndisponible2"},
      {true, TFicheNetClient::GenreFusionFichier, "EcnNetClientFusionFichierNonAutorise1",
       "EcnNetClientFusionFichierNonAutorise2"},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Cle1 + std::string(c.VerrouServeur ? " serveur" : " client"));
    Tcp.ChangerVerrouServeur(c.VerrouServeur);
    Tcp.ChangerVerrouClient(!c.VerrouServeur);
    Dialogue.Messages.clear();
    EXPECT_FALSE(F.ModeExclusifDisponible());
    EXPECT_FALSE(F.BasculerModeExclusif(false, c.Genre, false));
    ASSERT_EQ(Dialogue.Messages.size(), 1u);
    EXPECT_EQ(Dialogue.Messages[0].Texte, TraduireCle(c.Cle1) + "\n" + TraduireCle(c.Cle2));
    EXPECT_FALSE(TraduireCle(c.Cle1).empty());
  }
  Tourner();
  EXPECT_TRUE(Recus(CM_DEMANDER_MODE_EXCLUSIF).empty());
  EXPECT_TRUE(Controles.Patienters.empty());
  Tcp.ChangerVerrouServeur(false);
  Tcp.ChangerVerrouClient(false);
  EXPECT_TRUE(F.ModeExclusifDisponible());
}

TEST_F(ModeExclusif, LaReponseDuServeurFermeLaFenetreDAttente) {
  TControlesModaux Modaux(*Boucle);
  Modaux.Installer();
  ConnecterSansFlux();
  TFicheNetClient& F = CreerFiche();

  // Declined at the question: nothing leaves.
  Dialogue.Reponse = ResultatNon;
  EXPECT_FALSE(F.BasculerModeExclusif(false, TFicheNetClient::GenreCommandeUtilisateur, false));
  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].Texte, TraduireCle("EcnNetClientPassageModeSPR") + " " +
                                            TraduireCle("EcnNetClientModeSPRHttp") + ".\r" +
                                            TraduireCle("EcnNetClientConfirmerModeSPR"));
  EXPECT_EQ(Dialogue.Messages[0].Titre, TraduireCle("EcnNetClientUsageExclusif"));
  EXPECT_EQ(Dialogue.Messages[0].Boutons, TBoutonsDialogue::OuiNon);
  EXPECT_TRUE(Modaux.Patienters.empty());

  struct TCas {
    Byte Reponse;
    const char* Message;
  };
  for (const TCas& c : {TCas{1, "Vous êtes en mode à usage exclusif !"},
                        TCas{0,
                             "Impossible de passer en mode exclusif pour l'instant. Veuillez réitérer votre demande "
                             "un peu plus tard."}}) {
    SCOPED_TRACE(static_cast<int>(c.Reponse));
    Repondre(CM_DEMANDER_MODE_EXCLUSIF, CM_REPONDRE_DEM_MODE_EXCLUSIF, c.Reponse);
    Dialogue.Messages.clear();
    Dialogue.Reponse = ResultatOui;
    Serveur->ViderRecus();
    Modaux.Patienters.clear();
    EXPECT_TRUE(F.BasculerModeExclusif(false, TFicheNetClient::GenreCommandeUtilisateur, false));
    EXPECT_EQ(Recus(CM_DEMANDER_MODE_EXCLUSIF), (std::vector<std::vector<Byte>>{{0}}));
    ASSERT_EQ(Modaux.Patienters.size(), 1u);
    EXPECT_EQ(Modaux.Patienters[0]->Texte, TraduireCle("EcnNetClientVeuillezPatienter"));
    EXPECT_EQ(Modaux.Patienters[0]->ResultatModal, ResultatOk);
    EXPECT_TRUE(Modaux.Patienters[0]->Detruite);
    ASSERT_EQ(Dialogue.Messages.size(), 2u);
    EXPECT_EQ(Dialogue.Messages[1].Texte, c.Message);
  }

  // Silent, or for the file merge: no question.
  Dialogue.Messages.clear();
  Serveur->ViderRecus();
  EXPECT_TRUE(F.BasculerModeExclusif(false, TFicheNetClient::GenreFusionFichier, false));
  EXPECT_EQ(Recus(CM_DEMANDER_MODE_EXCLUSIF), (std::vector<std::vector<Byte>>{{3}}));
  EXPECT_EQ(Dialogue.Messages.size(), 1u);  // the answer only
}

TEST_F(ModeExclusif, QuitterLeModeExclusifAnnulerGardeNonAbandonneOuiEnvoie) {
  ConnecterSansFlux();
  TFicheNetClient& F = CreerFiche();
  Repondre(CM_LIBERER_MODE_EXCLUSIF, CM_REPONDRE_LIB_MODE_EXCLUSIF, 1);
  Client().Tcp()->ChangerModeExclusifClient(true);
  ASSERT_FALSE(Client().EstEnModeNormal());

  struct TCas {
    const char* Nom;
    Byte Genre;
    bool Silencieux;
    Integer Reponse;  // of the question, when one is asked
    bool Question;
    bool Resultat;
    std::vector<Cardinal> Codes;
    std::vector<Byte> Liberation;
    bool Sauvegarde;
    bool BoutonDesactive;
  };
  const TCas Cas[] = {
      {"Annuler", 0, false, ResultatAnnuler, true, false, {}, {}, false, false},
      {"Non", 0, false, ResultatNon, true, true, {CM_DEMANDER_STREAM, CM_LIBERER_MODE_EXCLUSIF}, {0, 0}, false, true},
      {"Oui", 0, false, ResultatOui, true, true, {CM_LIBERER_MODE_EXCLUSIF}, {1, 0}, true, true},
      {"Silencieux", 0, true, ResultatAnnuler, false, true, {CM_LIBERER_MODE_EXCLUSIF}, {1, 0}, true, true},
      {"Genre 2",
       2,
       false,
       ResultatAnnuler,
       false,
       true,
       {CM_DEMANDER_STREAM, CM_LIBERER_MODE_EXCLUSIF},
       {0, 2},
       false,
       false},
      {"Fusion",
       3,
       false,
       ResultatAnnuler,
       false,
       true,
       {CM_DEMANDER_STREAM, CM_LIBERER_MODE_EXCLUSIF},
       {0, 3},
       false,
       true},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    Serveur->ViderRecus();
    Application.Appels.clear();
    Dialogue.Messages.clear();
    Dialogue.Reponse = c.Reponse;
    EXPECT_EQ(F.BasculerModeExclusif(true, c.Genre, c.Silencieux), c.Resultat);
    Tourner();
    ASSERT_EQ(Dialogue.Messages.size(), c.Question ? 1u : 0u);
    if (c.Question) {
      EXPECT_EQ(Dialogue.Messages[0].Texte, TraduireCle("EcnNetClientUsageExclusif") + "\n" +
                                                TraduireCle("EcnNetClientSupChangerEnModeNormal") + "\n" +
                                                TraduireCle("EcnNetClientChangerEnModeNormal2"));
      EXPECT_EQ(Dialogue.Messages[0].Boutons, TBoutonsDialogue::OuiNonAnnuler);
    }
    EXPECT_EQ(CodesRecus(), c.Codes);
    if (!c.Liberation.empty()) {
      EXPECT_EQ(Recus(CM_LIBERER_MODE_EXCLUSIF), (std::vector<std::vector<Byte>>{c.Liberation}));
    }
    if (!Recus(CM_DEMANDER_STREAM).empty()) {
      EXPECT_EQ(Recus(CM_DEMANDER_STREAM), (std::vector<std::vector<Byte>>{{0}}));
    }
    EXPECT_EQ(Application.A("SauverBaseLocale"), c.Sauvegarde);
    EXPECT_EQ(Application.A("DesactiverBoutonModeExclusif"), c.BoutonDesactive);
    // The client stays exclusive until the server says otherwise.
    EXPECT_FALSE(Client().EstEnModeNormal());
  }
}

TEST_F(ModeExclusif, UnChangementPendantUneFenetreModaleEstTraiteApresAvecLesDernieresValeurs) {
  ConnecterSansFlux();
  TFicheNetClient& F = CreerFiche();
  const Cardinal Autre = Client().IdConnexionPropre() + 100;

  // Another client takes the base while a modal window is open: kept for
  // later, twice; the last notice wins.
  Application.Appels.clear();
  Application.FenetreModale = true;
  F.SurChangementModeExclusif(&Client(), true, GP_Serveur, 5, 0, 2, Autre);
  F.SurChangementModeExclusif(&Client(), true, GP_Serveur, 6, 0, 0, Autre);
  EXPECT_TRUE(F.ChangementEnAttente());
  EXPECT_TRUE(Application.AppelDiffereDefini());
  EXPECT_FALSE(EtatClientLourd().EnConsultation);
  EXPECT_TRUE(Controles.MessagesDifferes.empty());
  EXPECT_FALSE(Application.A("AffichageConsultation"));

  Application.FenetreModale = false;
  EXPECT_TRUE(Application.ExecuterAppelDiffere());
  EXPECT_FALSE(F.ChangementEnAttente());
  EXPECT_TRUE(EtatClientLourd().EnConsultation);
  ASSERT_EQ(Controles.MessagesDifferes.size(), 1u);
  EXPECT_EQ(Controles.MessagesDifferes[0].Texte, TraduireCle("EcnNetClientModeSPRMessagePassageConsultation"));
  EXPECT_EQ(Controles.MessagesDifferes[0].Titre, TraduireCle("EcnNetClientUsageExclusif"));
  EXPECT_EQ(Controles.MessagesDifferes[0].Delai, 5000);
  EXPECT_TRUE(Controles.Patienters.empty());  // the copy window belongs to action 2
  EXPECT_EQ(F.ChangementModeExclusif().IdentConnexion, 6u);
  EXPECT_EQ(Application.Appels, (std::vector<std::string>{"MemoriserSection", "AffichageConsultation",
                                                          "AfficherSectionMemorisee(Forcer)"}));
  EXPECT_EQ(Controles.SaisiesTerminees.size(), 1u);

  // The base comes back, validated, with nobody busy: handled at once, the
  // server's base asked again.
  Application.Appels.clear();
  Serveur->ViderRecus();
  F.SurChangementModeExclusif(&Client(), false, GP_Serveur, 6, 1, 0, Autre);
  EXPECT_FALSE(EtatClientLourd().EnConsultation);
  ASSERT_EQ(Controles.MessagesDifferes.size(), 2u);
  EXPECT_EQ(Controles.MessagesDifferes[1].Texte,
            TraduireCle("EcnNetClientUsageExclusif") + "\n" + TraduireCle("EcnNetClientModeNormal"));
  EXPECT_TRUE(Application.A("AffichageNormal"));
  EXPECT_TRUE(Application.A("RafraichirEcran"));
  Tourner();
  EXPECT_EQ(Recus(CM_DEMANDER_STREAM), (std::vector<std::vector<Byte>>{{0}}));

  // A copy of the base (action 2): a wait window until the base is back,
  // then the copied flag; an open password dialog is cancelled instead of a
  // new download.
  Serveur->ViderRecus();
  F.SurChangementModeExclusif(&Client(), true, GP_Serveur, 6, 0, 2, Autre);
  ASSERT_EQ(Controles.Patienters.size(), 1u);
  EXPECT_EQ(Controles.Patienters[0]->Texte, TraduireCle("EcnNetClientCopieDeBaseEnCours"));
  EXPECT_TRUE(Controles.Patienters[0]->Visible);
  Application.DialogueMotDePasse = true;
  F.SurChangementModeExclusif(&Client(), false, GP_Serveur, 6, 1, 2, Autre);
  EXPECT_TRUE(Controles.Patienters[0]->Detruite);
  EXPECT_TRUE(EtatClientLourd().BaseCopiee);
  EXPECT_FALSE(Application.DialogueMotDePasse);
  Tourner();
  EXPECT_TRUE(Recus(CM_DEMANDER_STREAM).empty());
}

TEST_F(ModeExclusif, LaDemandeDeCeClientNeTouchePasALaConsultation) {
  ConnecterSansFlux();
  TFicheNetClient& F = CreerFiche();
  const Cardinal Moi = Client().IdConnexionPropre();
  ASSERT_NE(Moi, 0u);
  F.SurChangementModeExclusif(&Client(), true, GP_Client, Moi, 0, 0, Moi);
  EXPECT_EQ(Base.ModeExclusifBase, std::optional<bool>(true));
  EXPECT_TRUE(Application.A("ArreterDeconnexionAutomatique"));
  F.SurChangementModeExclusif(&Client(), false, GP_Serveur, Moi, 0, 0, Moi);
  EXPECT_EQ(Base.ModeExclusifBase, std::optional<bool>(true));  // only a client-side change sets it
  EXPECT_TRUE(Application.A("RedemarrerDeconnexionAutomatique"));
  EXPECT_FALSE(EtatClientLourd().EnConsultation);
  EXPECT_TRUE(Controles.MessagesDifferes.empty());
  EXPECT_FALSE(Application.A("MemoriserSection"));

  // While this client holds the client exclusive mode, another's notice
  // changes nothing.
  Client().Tcp()->ChangerModeExclusifClient(true);
  F.SurChangementModeExclusif(&Client(), true, GP_Serveur, 9, 0, 0, Moi + 1);
  EXPECT_FALSE(EtatClientLourd().EnConsultation);

  // A long processing frees the partial fill's translation index.
  F.SurChangementTraitementLongEnCours(&Client(), false, GP_Serveur, 0);
  F.SurChangementTraitementLongEnCours(&Client(), true, GP_Serveur, 0);
  EXPECT_EQ(Base.NombreLiberationsTraduction, 1);
}

// ---- The client base

class TBaseNetFactice : public IBaseNetUtilisateur {
 public:
  void AvantLecture() override { Etapes.push_back("AvantLecture"); }
  void ApresLecture() override { Etapes.push_back("ApresLecture"); }
  void LibererXi() override { Etapes.push_back("LibererXi"); }
  Integer Index() override { return IndexBase; }
  bool EstOuverte() override { return Ouverte; }
  IVerifiable* Verifiable() override { return Verif; }
  TPublisher* Publisher() override { return &Publieur; }
  TObject* ArticleUtilisateurConnecte() override { return Article; }

  std::vector<std::string> Etapes;
  Integer IndexBase = 0;
  bool Ouverte = true;
  IVerifiable* Verif = nullptr;
  TPublisher Publieur;
  TObject* Article = nullptr;
};

TEST_F(ModeExclusif, LaBaseClientSuitSesTablesEntreDeuxLectures) {
  TBaseNetFactice Moteur;
  Possede<TCustomVerifiable> Verifiable(Creer<TCustomVerifiable>());
  for (TypeGenreVerification g : {OV_Globale, OV_Partielle}) Verifiable->SetOptions(g, OptionsVerificationParDefaut);
  Moteur.Verif = Verifiable.get();
  Possede<TObject> Article(Creer<TObject>());
  Moteur.Article = Article.get();

  Possede<TGrdNetBaseClient> BaseClient(Creer<TGrdNetBaseClient>(Moteur));
  // The client's copy is checked without correction.
  for (TypeGenreVerification g : {OV_Globale, OV_Partielle})
    EXPECT_EQ(Verifiable->GetOptions(g), OptionsDe(OV_AvecTrace) | OptionsDe(OV_AvecMessage));

  BaseClient->AvantLecture();
  ASSERT_NE(BaseClient->Notifiable(), nullptr);
  EXPECT_EQ(BaseClient->Notifiable()->Base, BaseClient.get());
  Utilisateurs.UtilisateurCourant = 4;
  BaseClient->ApresLecture();
  EXPECT_EQ(Moteur.Etapes, (std::vector<std::string>{"AvantLecture", "ApresLecture"}));
  EXPECT_EQ(Utilisateurs.ArticleCourant, Article.get());

  struct TCas {
    std::vector<std::string> Chemin;
    Integer Recalculs;
  };
  const TCas Cas[] = {
      {{"GROUPE", "ApresCreation"}, 1},      {{"GROUPE", "AvantModification"}, 1},
      {{"SERVICE", "ApresModification"}, 2}, {{"Classe", "ApresSuppression", "x"}, 3},
      {{"ELEVE", "ApresCreation"}, 3},       {{"GROUPE"}, 3},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Chemin[0] + (c.Chemin.size() > 1 ? "/" + c.Chemin[1] : ""));
    Moteur.Publieur.Publier(c.Chemin);
    EXPECT_EQ(Base.NombreRecalculsProfesseur, c.Recalculs);
  }
  Moteur.Publieur.Publier(Moteur.CheminParametre("DECONNEXION", 4, {}));
  EXPECT_EQ(Application.Nombre("RedemarrerDeconnexionAutomatique"), 1);

  // Unsubscribed during a read, once subscribed after it.
  BaseClient->AvantLecture();
  Moteur.Publieur.Publier({"GROUPE", "ApresCreation"});
  EXPECT_EQ(Base.NombreRecalculsProfesseur, 3);
  Utilisateurs.UtilisateurCourant.reset();
  BaseClient->ApresLecture();
  EXPECT_EQ(Utilisateurs.ArticleCourant, nullptr);  // nobody connected
  Moteur.Publieur.Publier({"GROUPE", "ApresCreation"});
  EXPECT_EQ(Base.NombreRecalculsProfesseur, 4);

  // A base other than the server's has no subscriber.
  TBaseNetFactice Locale;
  Locale.IndexBase = 1;
  Possede<TGrdNetBaseClient> Copie(Creer<TGrdNetBaseClient>(Locale));
  Copie->AvantLecture();
  Copie->ApresLecture();
  EXPECT_EQ(Copie->Notifiable(), nullptr);
  Locale.Publieur.Publier({"GROUPE", "ApresCreation"});
  EXPECT_EQ(Base.NombreRecalculsProfesseur, 4);

  // Destroyed before its base: nothing stays subscribed.
  BaseClient.reset();
  Moteur.Publieur.Publier({"GROUPE", "ApresCreation"});
  EXPECT_EQ(Base.NombreRecalculsProfesseur, 4);
}

TEST_F(ModeExclusif, LaBaseClientDemandeLEnregistrementEnModeNormalSeulement) {
  ConnecterSansFlux();
  TBaseNetFactice Moteur;
  Possede<TGrdNetBaseClient> BaseClient(Creer<TGrdNetBaseClient>(Moteur));

  BaseClient->LibererXi();
  EXPECT_TRUE(Application.A("ReinitialiserSections"));
  EXPECT_EQ(Moteur.Etapes, (std::vector<std::string>{"LibererXi"}));
  Tourner();
  EXPECT_EQ(Recus(CM_DEMANDER_ENREGISTREMENT), (std::vector<std::vector<Byte>>{{1}}));

  // Not in normal mode (exclusive, or a local copy), or the base closed:
  // nothing asked.
  Serveur->ViderRecus();
  Client().Tcp()->ChangerModeExclusifClient(true);
  BaseClient->LibererXi();
  Client().Tcp()->ChangerModeExclusifClient(false);
  DefinirIndexBaseCourante(1);
  BaseClient->LibererXi();
  DefinirIndexBaseCourante(0);
  Moteur.Ouverte = false;
  BaseClient->LibererXi();
  Tourner();
  EXPECT_TRUE(Recus(CM_DEMANDER_ENREGISTREMENT).empty());
  EXPECT_EQ(Moteur.Etapes.size(), 4u);
}

TEST_F(ModeExclusif, LaSessionDeTravailNAutoriseLaModificationQueSurUneCopieLocale) {
  TKvClientDonnees& C = Client();
  struct TCas {
    bool Heritee;
    bool Exclusif;
    Integer IndexBase;
    bool Autorisee;
  };
  const TCas Cas[] = {
      {true, false, 0, false},
      {true, true, 0, true},
      {true, false, 1, true},
      {false, true, 1, false},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(std::to_string(c.Heritee) + std::to_string(c.Exclusif) + std::to_string(c.IndexBase));
    C.Tcp()->ChangerModeExclusifClient(c.Exclusif);
    DefinirIndexBaseCourante(c.IndexBase);
    Possede<TGrdSessionDeTravailClient> Session(Creer<TGrdSessionDeTravailClient>([&c] { return c.Heritee; }));
    EXPECT_EQ(Session->ModificationAutorisee(), c.Autorisee);
  }
}

}  // namespace
}  // namespace grd
