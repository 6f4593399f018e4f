#include "net/FicheNetClient.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "framework/TraceSimple.h"
#include "net/Interlocuteurs.h"
#include "net/KvClientUtilisateurs.h"
#include "net/OrdreInvocationService.h"
#include "net/ParametresConnexion.h"
#include "net/ParametresReseau.h"
#include "net/PortsModuleClient.h"
#include "net/PortsUtilisateurs.h"
#include "net/Trames.h"
#include "net/TraceReseauInterne.h"
#include "platform/DateHeure.h"
#include "platform/Flux.h"
#include "platform/Format.h"
#include "values/PortsApplication.h"
#include "values/PortsDialogue.h"
#include "values/Traduction.h"

namespace grd {

GRD_DEFINIR_CLASSE(TFicheNetClient)

namespace {

using trace_reseau::Tracer;

// A catalogue text, or the built-in one when the catalogue lacks it.
std::string Traduit(std::string Texte, const char* Defaut) { return Texte.empty() ? Defaut : Texte; }

TFicheNetClient* GFiche = nullptr;

TReglagesFicheNetClient& Reglages() {
  static auto* R = new TReglagesFicheNetClient;
  return *R;
}

Integer DelaiMessage() { return static_cast<Integer>(ParametresReseau().DelaiAffichageMessage); }

bool MemesTroisNumeros(const Cardinal A[4], const Cardinal B[4]) {
  return A[0] == B[0] && A[1] == B[1] && A[2] == B[2];
}

}  // namespace

TReglagesFicheNetClient& ReglagesFicheNetClient() { return Reglages(); }
void ReinitialiserReglagesFicheNetClient() { Reglages() = TReglagesFicheNetClient{}; }

TFicheNetClient* FicheNetClient() { return GFiche; }

// ---- Creation and destruction

TFicheNetClient::TFicheNetClient() = default;
TFicheNetClient::~TFicheNetClient() = default;

void TFicheNetClient::AfterConstruction() {
  TObject::AfterConstruction();
  FClientDonnees.reset(Creer<TKvClientDonnees>(this));
  Regler(*FClientDonnees);
  Brancher(*FClientDonnees);
  // The program works on a local copy whenever the current base is not the
  // server's (the base at index 0).
  FClientDonnees->TestCopieLocale = [] { return IndexBaseCourante() != 0; };
  ClientBaseUtilisateur::DefinirClient(FClientDonnees.get());
  BaseUtilisateurs().ConnexionBaseUtilisateurs(FClientDonnees.get());
  FInterlocuteur = Creer<TInterlocuteurServeur>(static_cast<ICommuniquantReseau*>(FClientDonnees.get()), 0);
  FInterlocuteur->DefinirCommeServeur();
  ChargerParametresConnexion(FClientDonnees.get());
  IApplicationClient& App = ApplicationClient();
  if (App.EcranClientExiste()) App.DefinirPortUdpEcranClient(FClientDonnees->GetPortUdpServeur());
  FHeureReconnexion = 0;
  GFiche = this;
}

void TFicheNetClient::BeforeDestruction() {
  FEnDestruction = true;
  const TReglagesParametresConnexion& R = ReglagesParametresConnexion();
  if (FClientDonnees && (R.ParametresParPoste || R.FichierAbsentAuDemarrage))
    SauverParametresConnexion(FClientDonnees.get());
  FermerProgression();
  FFenetreModale.reset();
  FFenetreCopie.reset();
  if (GFiche == this) GFiche = nullptr;
  // Nothing may reach the component once it is gone: the process is left
  // without a server interlocutor (orders run here again), and the user base
  // forgets the component.
  if (FInterlocuteur && InterlocuteurServeur() == FInterlocuteur) FInterlocuteur->RetirerCommeServeur();
  FInterlocuteur = nullptr;
  if (FClientDonnees) {
    ClientBaseUtilisateur::Oublier(FClientDonnees.get());
    BaseUtilisateurs().ConnexionBaseUtilisateurs(nullptr);
  }
  FClientRelais.reset();
  FClientDonnees.reset();
  TObject::BeforeDestruction();
}

void TFicheNetClient::Regler(TKvClient& Client) {
  Client.SetPortUdpServeur(std::to_string(ParametresReseau().PortUdpServeur));
  Client.SetPortTcpServeur(std::to_string(ParametresReseau().PortTcpServeur));
  Client.SetGenreApplication(GP_Client);
  Client.SetNomApplication("Gradalis");
  Client.SetKeepSocketTcpAlive(true);
  Client.SetAdresseIpServeur("127.0.0.1");
  Client.SetConnexionTcpAutomatique(false);
  Client.Loaded();
}

void TFicheNetClient::Brancher(TKvClient& Client) {
  Client.SurActivationTcp = [this](TObject* s) { SurActivationTcp(s); };
  Client.SurDesactivationTcp = [this](TObject* s) { SurDesactivationTcp(s); };
  Client.SurActivationUdp = [this](TObject* s) { SurChangementServeursPresents(s); };
  Client.SurDesactivationUdp = [this](TObject* s) { SurChangementServeursPresents(s); };
  Client.OnConnexionServeur = [this](TObject* s, Cardinal i, Cardinal j) { SurConnexionServeur(s, i, j); };
  Client.OnDeconnexionServeur = [this](TObject* s, Cardinal i, Cardinal j) { SurDeconnexionServeur(s, i, j); };
  Client.OnCommunicationPrete = [this](TObject* s, Cardinal i) { SurCommunicationPrete(s, i); };
  Client.SurReceptionHostServeur = [this](TCommunicationIp* s, Cardinal i, const TypeEnvoiHostServeur& h) {
    return SurReceptionHostServeur(s, i, h);
  };
  Client.RemplirHost = nullptr;
  Client.SurChangementServeursPresents = [this](TObject* s) { SurChangementServeursPresents(s); };
  Client.SurChangementUtilisateurs = [this](TObject* s) { SurChangementListesUtilisateurs(s); };
  Client.SurChangementGroupesUtilisateurs = [this](TObject* s) { SurChangementListesUtilisateurs(s); };
  Client.SurChangementProfilsServeurs = [this](TObject* s) { SurChangementListesUtilisateurs(s); };
  Client.SurChangementAffectationsUtilisateurs = [this](TObject* s) { SurChangementListesUtilisateurs(s); };
  Client.TraiterDebutRequete = [this](TObject* s, Cardinal i) { TraiterDebutRequete(s, i); };
  Client.TraiterFinRequete = [this](TObject* s, Cardinal i) { TraiterFinRequete(s, i); };
  Client.ExecuterRequete = [this](TObject* s, Cardinal i, Cardinal r, Cardinal v, const Byte* d, Cardinal t) {
    ExecuterRequete(s, i, r, v, d, t);
  };
  Client.SurPreparerStream = [this](TObject* s, TStream* f, Byte g, const std::string& l) {
    return SurPreparerStream(s, f, g, l);
  };
  Client.SurLireStream = [this](TObject* s, TStream* f, Byte g, const std::string& l) {
    return SurLireStream(s, f, g, l);
  };
  Client.SurProgressionStream = [this](TObject* s, Byte g, Cardinal p, Cardinal t) {
    SurProgressionStream(s, g, p, t);
  };
  Client.OnReponseLogin = [this](TObject* s, Cardinal i, Cardinal e, TypeStatutConnection st,
                                 TypeResultatReponseLogin r) { SurReponseLogin(s, i, e, st, r); };
  Client.OnVerifierVersionServeur = [this](const TypeVersion& v) { return OnVerifierVersionServeur(v); };
  Client.SetSurErreurSocketTcp(
      [this](TObject* s, TEvenementErreurSocket e, Integer& c) { SurErreurSocketTcp(s, e, c); });
  Client.DeconnexionApplicatif = [this](TObject* s, Cardinal i, TypeModeDeconnexionApplicatif c, TDateTime p) {
    DeconnexionApplicatif(s, i, c, p);
  };
  Client.OnRequeteProgressionAttenteReponse = [this](TObject* s, IPtr<IProgression>& p) {
    OnRequeteProgressionAttenteReponse(s, p);
  };
  Client.SurChangementModeExclusif = [this](TObject* s, bool m, TypeGenreProcess g, Cardinal i, Byte v, Byte a,
                                            Cardinal d) { SurChangementModeExclusif(s, m, g, i, v, a, d); };
  Client.SurChangementVerrouModeExclusif = [this](TObject* s, bool v, TypeGenreProcess g, Cardinal i) {
    SurChangementVerrouModeExclusif(s, v, g, i);
  };
  Client.SurChangementTraitementLongEnCours = [this](TObject* s, bool e, TypeGenreProcess g, Cardinal i) {
    SurChangementTraitementLongEnCours(s, e, g, i);
  };
  TKvClientUtilisateurs& U = Client.Utilisateurs();
  U.TraiterOrdreModif = [this](TObject* s, const Byte* d, Cardinal t) { TraiterOrdreModif(s, d, t); };
  U.SurReponseDemandeModeExclusif = [this](TObject* s, Byte r) { SurReponseDemandeModeExclusif(s, r); };
}

TKvClientRelais* TFicheNetClient::CreerClientRelais() {
  if (!FClientRelais) {
    FClientRelais.reset(Creer<TKvClientRelais>(this));
    Regler(*FClientRelais);
    Brancher(*FClientRelais);
  }
  return FClientRelais.get();
}

Byte TFicheNetClient::GetOctetStocke() const { return ReglagesParametresConnexion().OctetModule; }
void TFicheNetClient::SetOctetStocke(Byte Valeur) { ReglagesParametresConnexion().OctetModule = Valeur; }

// ---- Progress window

void TFicheNetClient::AfficherProgression(const std::string& Texte, Integer Genre) {
  if (!FProgression)
    FProgression = CreerPatience(Genre, Texte);
  else
    FProgression->SetTexteInfoProgression(Texte);
  FProgression->Afficher();
}

void TFicheNetClient::MettreAJourProgression(const std::string& Texte, Cardinal Position, bool Creer,
                                             Cardinal Maximum) {
  if (!FProgression) {
    if (!Creer) return;
    AfficherProgression(Texte);
  } else if (!Texte.empty()) {
    FProgression->SetTexteInfoProgression(Texte);
  }
  FProgression->SetValeurMax(Maximum);
  FProgression->SetValeur(Position);
}

void TFicheNetClient::FermerProgression() {
  if (!FProgression) return;
  IPtr<IProgression> Fenetre = std::move(FProgression);
  FProgression = nullptr;
  Fenetre->Masquer();
}

// ---- Deferred error

void TFicheNetClient::DefinirErreurDifferee(const std::string& Texte, const std::string& Titre) {
  FTexteErreur = Texte;
  FTitreErreur = Titre;
}

void TFicheNetClient::AfficherErreurDifferee() {
  if (FTexteErreur.empty() && FTitreErreur.empty()) return;
  // Cleared first: showing it may run the loop, which may set another.
  const std::string Texte = std::exchange(FTexteErreur, {});
  const std::string Titre = std::exchange(FTitreErreur, {});
  if (ApplicationClient().ExecutionAutomatique())
    AfficherMessageDiffere(Texte, Titre, DelaiMessage(), true, TGenreDialogue::Erreur);
  else
    DialogueMessage(TGenreDialogue::Erreur, Texte, Titre, TBoutonsDialogue::Ok);
}

// ---- Commands

void TFicheNetClient::RetourChoixServeur() {
  TerminerSaisieEnCours(false);
  ApplicationClient().FermerFenetresModales();
  ApplicationClient().DefinirEtat(EtatChoixServeur);
}

void TFicheNetClient::DeconnecterUtilisateur() {
  if (!FClientDonnees->TcpActif()) return;
  IApplicationClient& App = ApplicationClient();
  App.FermerGestionnaireFichier();
  App.AnnulerFormulaireLogin();
  App.MasquerFenetrePrincipale();
  FClientDonnees->Deconnecter(0);
  App.AfficherProgressionEcranPrincipal(true);
  App.DefinirEtat(EtatLogin);
  App.AfficherFenetrePrincipale();
}

// ---- Connection events

namespace {

void RafraichirEcranClient() {
  IApplicationClient& App = ApplicationClient();
  if (App.EcranClientVisible()) App.RafraichirEcranClient();
}

}  // namespace

void TFicheNetClient::SurActivationTcp(TObject*) {
  AfficherProgression(Traduit(TraduireCle("EcnNetClientConnexionEnCours"), "Connexion en cours ..."));
  RafraichirEcranClient();
}

void TFicheNetClient::SurDesactivationTcp(TObject*) {
  FermerProgression();
  // A modal wait that nobody will answer any more.
  if (FFenetreModale) FFenetreModale->SetModalResult(ResultatAnnuler);
  BaseUtilisateurs().ReinitialiserCurseurUtilisateurs();
  ApplicationClient().DefinirEtat(EtatChoixServeur);
  RafraichirEcranClient();
}

void TFicheNetClient::SurConnexionServeur(TObject*, Cardinal, Cardinal) {
  FermerProgression();
  ApplicationClient().DefinirEtat(EtatConnecteServeur);
  RafraichirEcranClient();
}

void TFicheNetClient::SurDeconnexionServeur(TObject*, Cardinal, Cardinal) {
  ApplicationClient().DefinirEtat(EtatChoixServeur);
  RafraichirEcranClient();
}

void TFicheNetClient::SurCommunicationPrete(TObject* Sender, Cardinal IdentConnexion) {
  // The process's server interlocutor goes through ClientDonnees only.
  if (Sender == FClientDonnees.get() && FInterlocuteur && InterlocuteurServeur() == FInterlocuteur)
    FInterlocuteur->DefinirIdConnexion(IdentConnexion);
}

bool TFicheNetClient::SurReceptionHostServeur(TCommunicationIp* Sender, Cardinal, const TypeEnvoiHostServeur&) {
  if (dynamic_cast<TCommunicationTcp*>(Sender)) ApplicationClient().DefinirEtat(EtatLogin);
  return true;
}

void TFicheNetClient::SurChangementServeursPresents(TObject*) {
  if (FEnDestruction) return;
  RafraichirEcranClient();
}

void TFicheNetClient::SurChangementListesUtilisateurs(TObject*) {
  IApplicationClient& App = ApplicationClient();
  if (App.EcranAdministrationUtilisateursVisible()) App.RafraichirEcranAdministrationUtilisateurs();
}

void TFicheNetClient::TraiterDebutRequete(TObject*, Cardinal) { ApplicationClient().DebutRequete(); }
void TFicheNetClient::TraiterFinRequete(TObject*, Cardinal) { ApplicationClient().FinRequete(); }

void TFicheNetClient::ExecuterRequete(TObject*, Cardinal, Cardinal, Cardinal Valeur, const Byte*, Cardinal) {
  EtatClientLourd().CompteurRequetes = Valeur;
  EtatClientLourd().CompteurRequetesTraitees = 0;
}

void TFicheNetClient::OnRequeteProgressionAttenteReponse(TObject*, IPtr<IProgression>& Progression) {
  Progression = CreerPatience(GenrePatience, Traduit(TraduireCle("EcnNetClientTraitementServeurEnCours"),
                                                     "Traitement sur le serveur en cours ..."));
}

// ---- Modification records

Integer TFicheNetClient::TraiterOrdreModif(TObject*, const Byte* Donnees, Cardinal Taille) {
  if (!Donnees || Taille < TailleEnteteOrdreModif) {
    Tracer(1, "TFicheNetClient.TraiterOrdreModif : enregistrement de %d octets refusé", {Taille});
    return -1;
  }
  const Cardinal TailleDonnees = Taille - TailleEnteteOrdreModif;
  // The command record has room for 2,048 bytes of data; a longer record
  // would overflow it.
  if (TailleDonnees > TailleDonneesCommande) {
    Tracer(1, "TFicheNetClient.TraiterOrdreModif : %d octets de données refusés (au plus %d)",
           {TailleDonnees, TailleDonneesCommande});
    return -1;
  }
  std::array<Byte, TailleCommandeModification> Commande{};
  Commande[0] = Donnees[0];
  const Cardinal Table = LireCardinalLE(Donnees + 2);
  EcrireCardinalLE(Commande.data() + 4, Table);
  EcrireCardinalLE(Commande.data() + 8, LireCardinalLE(Donnees + 10));
  if (TailleDonnees)
    std::memcpy(Commande.data() + DecalageDonneesCommande, Donnees + TailleEnteteOrdreModif, TailleDonnees);
  Integer Statut = 0;
  if (!BaseClient().ChargerCommande(Table, Commande.data(), Statut)) {
    Tracer(1, "TFicheNetClient.TraiterOrdreModif : table %d inconnue", {Table});
    return -1;
  }
  return ApplicationClient().RafraichissementGlobal(Statut);
}

// ---- Streams

bool TFicheNetClient::SurPreparerStream(TObject*, TStream* Flux, Byte Genre, const std::string&) {
  bool Pret = true;
  try {
    if (Flux && Genre == 0) {
      AfficherProgression(TraduireCle("EcnNetClientTransfertBaseServeurEnCours"));
      // A base that could not be written whole is refused, never sent cut.
      Pret = BaseClient().EcrireBaseDansFlux(*Flux, FProgression.get());
    } else if (Flux && Genre == 1) {
      AfficherProgression(TraduireCle("EcnNetClientStreamInfosutilisateurVersServeur"));
      // Information not written whole is refused, never sent cut.
      Pret = BaseClient().EcrireInfosUtilisateurDansStream(*Flux);
    }
  } catch (const std::exception& E) {
    Tracer(1, "TFicheNetClient.SurPreparerStream(%d) : %s", {Genre, std::string(E.what())});
    Pret = false;
  }
  FermerProgression();
  return Pret;
}

void TFicheNetClient::SurProgressionStream(TObject*, Byte Genre, Cardinal Position, Cardinal Taille) {
  if (Genre > 1) return;
  if (Position == 0)
    AfficherProgression(Genre == 0 ? TraduireCle("EcnNetClientChargementDeLaBaseEnCours")
                                   : TraduireCle("EcnNetClientChargementParametresUtilisateurs"));
  MettreAJourProgression({}, Position, false, Taille);
}

bool TFicheNetClient::SurLireStream(TObject*, TStream* Flux, Byte Genre, const std::string&) {
  if (Genre == 0)
    LireBase(Flux);
  else if (Genre == 1)
    LireInfosUtilisateur(Flux);
  return true;
}

void TFicheNetClient::LireBase(TStream* Flux) {
  IApplicationClient& App = ApplicationClient();
  TEtatClientLourd& Etat = EtatClientLourd();
  App.FermerGestionnaireFichier();
  Etat.BaseVenantDuServeur = true;
  if (BaseUtilisateurs().LoginUtilisateurCourant() == LoginInvite) {
    Etat.ConnexionInvite = true;
    App.AfficherProgressionEcranPrincipal(true);
  }
  MettreAJourProgression(TraduireCle("EcnNetClientLectureDeLaBase"), 100, true, 100);
  bool Reussi = false;
  bool VersionIllisible = false;
  try {
    if (Flux) Reussi = BaseClient().LireBaseDepuisFlux(*Flux, VersionIllisible, FProgression.get());
    if (Reussi) {
      TListeProxiesServicesInvocables* Registre = BaseClient().RegistreServices();
      if (!Registre) throw Exception("TFicheNetClient : aucun registre de services pour la base lue");
      ChargerProxiesServices(*Registre, MasqueServicesBase);
    }
  } catch (const std::exception& E) {
    Reussi = false;
    Tracer(1, "TFicheNetClient.LireBase : %s", {std::string(E.what())});
  }
  FermerProgression();
  if (Reussi) {
    EnvoyerNomUtilisateur(NomUtilisateurConnecte());
    IBaseClient& Base = BaseClient();
    Base.RafraichirCachesUtilisateur();
    Base.RafraichirCachesDiscipline();
    Base.RafraichirCachesExtraction();
    FClientDonnees->DemanderStream(1);
    return;
  }
  AfficherMessageDiffere(VersionIllisible ? TraduireCle("EcnNetClientVersionClientIncompatibles")
                                          : TraduireCle("EcnNetClientErreurChargementBase"),
                         "", DelaiMessage(), true, TGenreDialogue::Erreur);
  BasculerModeExclusif(true, GenreEchecTelechargement, false);
  FClientDonnees->Utilisateurs().ReprendreOrdresModification();
  BaseClient().LibererXi();
  DeconnecterUtilisateur();
  App.DefinirEtat(EtatChoixServeur);
}

void TFicheNetClient::LireInfosUtilisateur(TStream* Flux) {
  try {
    if (Flux) BaseClient().LireInfosUtilisateurDansStream(*Flux, FProgression.get());
  } catch (const std::exception& E) {
    Tracer(1, "TFicheNetClient.LireInfosUtilisateur : %s", {std::string(E.what())});
  }
  FermerProgression();
  IApplicationClient& App = ApplicationClient();
  App.AfficherProgressionEcranPrincipal(false);
  App.RafraichirMenus();
  App.DefinirEtat(EtatConnecte);
  App.AfficherSectionCourante();
}

std::string TFicheNetClient::NomUtilisateurConnecte() {
  IBaseUtilisateurs& U = BaseUtilisateurs();
  std::string Nom;
  if (U.EstProfesseurConnecte())
    Nom = BaseClient().LibelleProfesseurCourant(3);
  else if (U.EstPersonnelConnecte())
    Nom = BaseClient().LibelleAgentCourant();
  if (Nom.empty()) Nom = U.LoginUtilisateurCourant();
  return Nom;
}

bool TFicheNetClient::EnvoyerNomUtilisateur(const std::string& Nom) {
  TCommunicationTcpClient* T = FClientDonnees->Tcp();
  return T && T->EnvoyerNomUtilisateur(0, TypeChaineCourte100Ansi(Nom));
}

// ---- Login

void TFicheNetClient::SurReponseLogin(TObject* Sender, Cardinal, Cardinal IdentEtendu, TypeStatutConnection Statut,
                                      TypeResultatReponseLogin) {
  IApplicationClient& App = ApplicationClient();
  if (Statut != SC_Accepte) {
    // The identity was not recognised: say so, and let the user try again
    // on the same connection.
    if (Statut == SC_AuthentificationRefusee)
      DialogueMessage(
          TGenreDialogue::Erreur,
          Traduit(TraduireCle("EcnNetClientIdentifiantsIncorrects"), "Identifiant ou mot de passe incorrect."), {},
          TBoutonsDialogue::Ok);
    BaseUtilisateurs().LoginRefuse();
    App.DefinirEtat(EtatLogin);
    return;
  }
  IBaseUtilisateurs& U = BaseUtilisateurs();
  auto* Client = dynamic_cast<TKvClient*>(Sender);
  if (!Client) Client = FClientDonnees.get();
  if (Client->GetModeLogin() == ModeLoginProfesseur) {
    U.DefinirProfesseurCourant(IdentEtendu);
    U.DefinirUtilisateurCourant(std::nullopt);
  } else {
    U.DefinirUtilisateurCourant(IdentEtendu);
    U.DefinirProfesseurCourant(std::nullopt);
  }
  bool Option = false;
  if (U.ChercherUtilisateurParLogin(U.LoginUtilisateurCourantStocke())) {
    const Cardinal Numero =
        NumeroEnregistrementUtilisateurs(U.Liste(TypeListeUtilisateurs::Utilisateurs).EnregistrementPositionne());
    Option = U.OptionUtilisateurPositionne(6) != 0 && U.GenreGroupeUtilisateur(Numero) < 2;
  }
  EtatClientLourd().OptionSeptUtilisateur = Option;
  U.LoginAccepte(Option);
  FResultatModal = ResultatOk;
  App.DefinirEtat(EtatTelechargementBase);
}

// ---- Server version

std::string TFicheNetClient::TexteVersion(const Cardinal Numeros[4]) {
  return std::to_string(Numeros[0]) + "." + std::to_string(Numeros[1]) + "." + std::to_string(Numeros[2]) + "." +
         std::to_string(Numeros[3]);
}

bool TFicheNetClient::OnVerifierVersionServeur(const TypeVersion& Version) {
  const Cardinal* Client = Reglages().VersionClient;
  const Cardinal* Serveur = Version.Numeros;
  const bool MemesTrois = MemesTroisNumeros(Serveur, Client);
  // The same release, a build this client knows.
  if (MemesTrois && Serveur[3] <= Client[3]) return true;
  // Run from a network drive, the program cannot update itself.
  if (!ProgrammeSurLecteurLocal()) return MemesTrois;
  const bool PasInferieur = !VersionInferieureNumeros(Version, Client[0], Client[1], Client[2], Client[3], 4);
  if (PasInferieur && Serveur[0] == Client[0] && Serveur[1] == Client[1]) {
    // An update is available.
    if (FMiseAJourEnCours) return false;
    FMiseAJourEnCours = true;
    IApplicationClient& App = ApplicationClient();
    const bool Terminer = App.MettreAJourProgramme(Reglages().SuffixeProduit, Version, Reglages().LangueMiseAJour);
    if (Terminer) App.Terminer();
    FMiseAJourEnCours = false;
    return MemesTrois && PasInferieur;
  }
  if (MemesTrois) return false;
  DialogueMessage(TGenreDialogue::Erreur,
                  TraduireCle("EcnNetClientVersionDuClient") + " " + TexteVersion(Client) + "\n" +
                      TraduireCle("EcnNetClientVersionDuServeur") + " " + TexteVersion(Serveur),
                  TraduireCle("EcnNetClientVersionsIncompatibles"), TBoutonsDialogue::Ok);
  return false;
}

// ---- Socket errors and disconnections

std::string TFicheNetClient::TitreErreurSocket(TEvenementErreurSocket Evenement) {
  switch (Evenement) {
    case EES_Connexion:
    case EES_Recherche:
      return Traduit(TraduireCle("EcnNetClientTitreConnexionImpossible"), "Connexion impossible");
    case EES_Envoi:
    case EES_Reception:
    case EES_Deconnexion:
      return Traduit(TraduireCle("EcnNetClientTitreConnexionInterrompue"), "Connexion interrompue");
    default:
      return Traduit(TraduireCle("EcnNetClientTitreErreurReseau"), "Erreur réseau");
  }
}

std::string TFicheNetClient::TexteErreurSocket(TEvenementErreurSocket Evenement) {
  const std::string Verifiez = Traduit(TraduireCle("EcnNetClientVerifiez"), "Vérifiez :");
  switch (Evenement) {
    case EES_Connexion:
      return Traduit(TraduireCle("EcnNetClientServeurIntrouvable"), "Le serveur est introuvable (erreur n° %d).") +
             "\n" + Verifiez + "\n" +
             Traduit(TraduireCle("EcnNetClientVerifierParametres"), "- les paramètres de connexion") + "\n" +
             Traduit(TraduireCle("EcnNetClientVerifierEtatServeur"), "- l'état du serveur") + "\n" +
             Traduit(TraduireCle("EcnNetClientVerifierConfiguration"), "- la configuration du  réseau");
    case EES_Recherche:
      return Traduit(TraduireCle("EcnNetClientAdresseInconnue"), "Adresse de connexion inconnue (erreur n° %d).") +
             "\n" + Verifiez + "\n" + Traduit(TraduireCle("EcnNetClientVerifierSaisie"), "- les paramètres saisis.");
    default:
      return Traduit(TraduireCle("EcnNetClientServeurInaccessible"),
                     "Le serveur n'est plus accessible (erreur n° %d).") +
             "\n" + Verifiez + "\n" +
             Traduit(TraduireCle("EcnNetClientVerifierReseau"), "- le fonctionnement du réseau") + "\n" +
             Traduit(TraduireCle("EcnNetClientVerifierServeur"), "- le fonctionnement du serveur");
  }
}

void TFicheNetClient::SurErreurSocketTcp(TObject* Sender, TEvenementErreurSocket Evenement, Integer& CodeErreur) {
  DefinirErreurDifferee(Format(TexteErreurSocket(Evenement), {CodeErreur}), TitreErreurSocket(Evenement));
  // A send error leaves the socket to the sending side; any other closes it.
  if (Evenement != EES_Envoi) {
    auto* Client = dynamic_cast<TKvClientServeur*>(Sender);
    if (Client && Client->Tcp() && Client->Tcp()->GetActif()) Client->Tcp()->Desactiver(MDA_Aucun);
  }
  CodeErreur = 0;
}

void TFicheNetClient::DeconnexionApplicatif(TObject*, Cardinal, TypeModeDeconnexionApplicatif Cause, TDateTime Delai) {
  TerminerSaisieEnCours(false);
  switch (Cause) {
    case 2:
    case 4:
      DefinirErreurDifferee(TraduireCle("EcnNetClientConnectionInterrompue"), {});
      break;
    case 6:
      DefinirErreurDifferee(TraduireCle("EcnNetClientAdresseIpNonAutorisee"),
                            TraduireCle("EcnNetClientAdresseIpNonAutoriseeTitre"));
      break;
    case 7:
      DefinirErreurDifferee(Format(TraduireCle("EcnNetClientAdresseIpNonAutoriseeFormat"),
                                   {TraduireCle("EcnNetClientAdresseIpNonAutoriseeLeClient")}),
                            {});
      break;
    case 8: {
      // The delay comes from the other end: a negative or unreadable one
      // counts as none, and none may keep this client away longer than the
      // setting allows.
      double Jours = std::isfinite(Delai) ? std::max(Delai, 0.0) : 0.0;
      Jours = std::min(Jours, ParametresReseau().DelaiMaximalRefus);
      FHeureReconnexion = Maintenant() + Jours;
      DefinirErreurDifferee(
          TraduireCle("EcnNetClientBlacklistage") + "\n" + TraduireCle("EcnNetClientBlacklistageReconnexionUlterieure"),
          TraduireCle("EcnNetClientBlacklistageTitre"));
      break;
    }
    default:
      break;
  }
}

// ---- Exclusive mode

bool TFicheNetClient::ModeExclusifDisponible() {
  TCommunicationTcpClient* T = FClientDonnees->Tcp();
  return T && !FClientDonnees->Utilisateurs().VerrouModeExclusifServeur() && !T->VerrouClient();
}

void TFicheNetClient::ActiverDesactiverBoutonModeExclusif(bool Actif) {
  ApplicationClient().ActiverBoutonModeExclusif(Actif);
}

void TFicheNetClient::AfficherLeSuiviDesConnections() { FClientDonnees->AfficherTraceProtocole(); }

bool TFicheNetClient::BasculerModeExclusif(bool VersNormal, Byte Genre, bool Silencieux) {
  if (Genre == GenreEchecTelechargement) {
    EtatClientLourd().EnConsultation = false;
    ApplicationClient().AppliquerAffichageConsultation(false);
  }
  if (!FClientDonnees->TcpActif() || FClientDonnees->EstEnModeNormal() == VersNormal) return true;
  return VersNormal ? QuitterModeExclusif(Genre, Silencieux) : DemanderModeExclusif(Genre, Silencieux);
}

bool TFicheNetClient::QuitterModeExclusif(Byte Genre, bool Silencieux) {
  IApplicationClient& App = ApplicationClient();
  bool Envoyer = false;
  if (Genre != 2 && Genre != GenreFusionFichier) {
    if (Silencieux) {
      Envoyer = true;
    } else {
      const Integer Reponse = DialogueMessage(TGenreDialogue::Confirmation,
                                              TraduireCle("EcnNetClientUsageExclusif") + "\n" +
                                                  TraduireCle("EcnNetClientSupChangerEnModeNormal") + "\n" +
                                                  TraduireCle("EcnNetClientChangerEnModeNormal2"),
                                              {}, TBoutonsDialogue::OuiNonAnnuler);
      if (Reponse != ResultatOui && Reponse != ResultatNon) return false;
      Envoyer = Reponse == ResultatOui;
    }
  }
  if (Genre == GenreCommandeUtilisateur || Genre == GenreFusionFichier) App.ActiverBoutonModeExclusif(false);
  std::unique_ptr<IPatienter> Attente = CreerPatienter(TraduireCle("EcnNetClientVeuillezPatienter"));
  Attente->Afficher(false);
  if (Envoyer)
    App.SauverBaseLocale();
  else if (Genre != GenreEchecTelechargement)
    FClientDonnees->DemanderStream(0);
  LibererModeExclusifServeur(Envoyer, Genre);
  Attente->SetModalResult(ResultatOk);
  return true;
}

bool TFicheNetClient::LibererModeExclusifServeur(bool Envoyer, Byte Genre) {
  return FClientDonnees->Utilisateurs().LibererModeExclusif(Envoyer ? 1 : 0, Genre, true);
}

bool TFicheNetClient::DemanderModeExclusif(Byte Genre, bool Silencieux) {
  if (!ModeExclusifDisponible()) {
    const std::string Texte = Genre == GenreFusionFichier
                                  ? TraduireCle("EcnNetClientFusionFichierNonAutorise1") + "\n" +
                                        TraduireCle("EcnNetClientFusionFichierNonAutorise2")
                                  : TraduireCle("EcnNetClientUsageExclusifIndisponible1") + "\n" +
                                        TraduireCle("EcnNetClientUsageExclusifIndisponible2");
    DialogueMessage(TGenreDialogue::Information, Texte, {}, TBoutonsDialogue::Ok);
    return false;
  }
  if (Genre != GenreFusionFichier && !Silencieux) {
    const Integer Reponse =
        DialogueMessage(TGenreDialogue::Confirmation,
                        TraduireCle("EcnNetClientPassageModeSPR") + " " + TraduireCle("EcnNetClientModeSPRHttp") +
                            ".\r" + TraduireCle("EcnNetClientConfirmerModeSPR"),
                        TraduireCle("EcnNetClientUsageExclusif"), TBoutonsDialogue::OuiNon);
    if (Reponse != ResultatOui) return false;
  }
  FFenetreModale = CreerPatienter(TraduireCle("EcnNetClientVeuillezPatienter"));
  // A request that did not leave would never be answered: the window would
  // stay up for good.
  if (!FClientDonnees->Utilisateurs().DemanderModeExclusif(Genre)) {
    FFenetreModale.reset();
    Tracer(1, "TFicheNetClient.BasculerModeExclusif : demande non envoyée", {});
    return false;
  }
  FFenetreModale->Afficher(true);
  FFenetreModale.reset();
  return true;
}

void TFicheNetClient::SurReponseDemandeModeExclusif(TObject*, Byte Accepte) {
  DialogueMessage(TGenreDialogue::Information,
                  Accepte
                      ? Traduit(TraduireCle("EcnNetClientModeExclusifAccepte"), "Vous êtes en mode à usage exclusif !")
                      : Traduit(TraduireCle("EcnNetClientModeExclusifRefuse"),
                                "Impossible de passer en mode exclusif pour l'instant. Veuillez réitérer votre "
                                "demande un peu plus tard."),
                  {}, TBoutonsDialogue::Ok);
  if (FFenetreModale) FFenetreModale->SetModalResult(ResultatOk);
}

void TFicheNetClient::SurChangementVerrouModeExclusif(TObject*, bool, TypeGenreProcess, Cardinal) {}

void TFicheNetClient::SurChangementTraitementLongEnCours(TObject*, bool EnCours, TypeGenreProcess, Cardinal) {
  if (EnCours) BaseClient().LibererTraductionIdents();
}

bool TFicheNetClient::TraitementDoitAttendre() {
  IApplicationClient& App = ApplicationClient();
  return App.SaisieEnCours() || App.FenetreModaleOuverte() || FFenetreModale ||
         FClientDonnees->GetEnvoiSynchroneEnCours();
}

void TFicheNetClient::SurChangementModeExclusif(TObject*, bool ModeExclusif, TypeGenreProcess GenreProc,
                                                Cardinal IdentConnexion, Byte Valider, Byte Action,
                                                Cardinal IdentDemandeur) {
  IApplicationClient& App = ApplicationClient();
  if (IdentDemandeur == FClientDonnees->IdConnexionPropre()) {
    // This client's own request.
    if (ModeExclusif)
      App.ArreterDeconnexionAutomatique();
    else
      App.RedemarrerDeconnexionAutomatique();
    if (GenreProc == GP_Client) BaseClient().DefinirModeExclusifBase(ModeExclusif);
    return;
  }
  FChangement = TChangementModeExclusif{ModeExclusif, GenreProc, IdentConnexion, Valider != 0, Action, IdentDemandeur};
  if (TraitementDoitAttendre()) {
    // Handled once the user is done: the deferred call takes the last
    // notice kept then.
    FChangementEnAttente = true;
    std::weak_ptr<int> Vivant = FVivant;
    App.DefinirAppelDiffere([this, Vivant] {
      if (!Vivant.expired()) TraiterChangementModeExclusif();
    });
    return;
  }
  TraiterChangementModeExclusif();
  App.RafraichirEcran();
}

void TFicheNetClient::TraiterChangementModeExclusif() {
  IApplicationClient& App = ApplicationClient();
  if (FChangementEnAttente) App.DefinirAppelDiffere(nullptr);
  const TChangementModeExclusif Changement = FChangement;
  if (Changement.GenreProc == GP_Client || FClientDonnees->ModeExclusifClient()) return;
  FChangementEnAttente = false;
  App.MemoriserSection();
  TEtatClientLourd& Etat = EtatClientLourd();
  if (Changement.ModeExclusif) {
    // Another client took the base: this one only consults it.
    TerminerSaisieEnCours(false);
    Etat.EnConsultation = true;
    if (Changement.Action < 2) {
      AfficherMessageDiffere(TraduireCle("EcnNetClientModeSPRMessagePassageConsultation"),
                             TraduireCle("EcnNetClientUsageExclusif"), DelaiMessage(), true,
                             TGenreDialogue::Information);
    } else if (Changement.Action == 2) {
      FFenetreCopie = CreerPatienter(TraduireCle("EcnNetClientCopieDeBaseEnCours"));
      FFenetreCopie->Afficher(false);
    }
    App.AppliquerAffichageConsultation(true);
  } else {
    // The base is back.
    if (Etat.EnConsultation) {
      if (Changement.Action < 2)
        AfficherMessageDiffere(TraduireCle("EcnNetClientUsageExclusif") + "\n" + TraduireCle("EcnNetClientModeNormal"),
                               {}, DelaiMessage(), true, TGenreDialogue::Information);
      else if (Changement.Action == 2)
        Etat.BaseCopiee = true;
    }
    if (Changement.Valider && !App.AnnulerDialogueMotDePasse()) FClientDonnees->DemanderStream(0);
    if (FFenetreCopie) {
      FFenetreCopie->SetModalResult(ResultatOk);
      FFenetreCopie.reset();
    }
    Etat.EnConsultation = false;
    App.AppliquerAffichageConsultation(false);
  }
  App.AfficherSectionMemorisee(true);
}

}  // namespace grd
