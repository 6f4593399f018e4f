// Test doubles of the communication layer's ports: recording windows and
// entry hook, an in-memory user base, and the application shell and client
// base that record what the network-client module asks of them. Not part of
// the product.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/PortsControles.h"
#include "net/PortsModuleClient.h"
#include "net/PortsUtilisateurs.h"

namespace grd {

// ---- Windows and entry hook

// A progress window that keeps what it was told.
class TProgressionFactice : public TObjetInterfacable, public virtual IProgression {
  GRD_CLASSE(TProgressionFactice, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IProgression)
 public:
  TProgressionFactice() : TObjetInterfacable(nullptr, true) {}
  bool EstInterrompu() override { return Interrompu; }
  void ChangerTitre(const std::string& Texte) override { Titre = Texte; }
  void SetTexteInfoProgression(const std::string& Texte) override { Info = Texte; }
  void SetValeur(Cardinal V) override { Valeur = V; }
  void SetValeurMin(Cardinal V) override { Minimum = V; }
  void SetValeurMax(Cardinal V) override { Maximum = V; }
  void Avancer(Cardinal Pas) override { Valeur += Pas; }
  void SetOptions(TKVPatienceOptions O) override { Options = O; }
  TKVPatienceOptions GetOptions() override { return Options; }
  void Afficher() override { Visible = true; ++NombreAffichages; }
  void Masquer() override { Visible = false; }

  Integer Genre = 0;
  std::string Texte;  // the text it was created with
  std::string Titre;
  std::string Info;
  Cardinal Valeur = 0;
  Cardinal Minimum = 0;
  Cardinal Maximum = 0;
  TKVPatienceOptions Options = 0;
  bool Interrompu = false;
  bool Visible = false;
  Integer NombreAffichages = 0;
};

// Keeps every window it made (windows given away report through shared
// records) and every call of the entry hook, and every queued message when
// installed with Installer.
class TServicesControlesFactice : public IServicesControles {
 public:
  struct TEtatFenetre {
    std::string Texte;
    Integer Affichages = 0;
    Integer MisesAJour = 0;
    bool Visible = false;
    bool Detruite = false;
    Integer ResultatModal = ResultatAucun;
  };
  struct TMessageDiffere {
    std::string Texte;
    std::string Titre;
    Integer Delai = 0;
    bool Afficher = false;
    TGenreDialogue Genre = TGenreDialogue::Information;
  };

  IPtr<IProgression> CreerPatience(Integer Genre, const std::string& Texte) override;
  std::unique_ptr<IPatience2> CreerPatience2(const std::string& Texte) override;
  std::unique_ptr<IPatienter> CreerPatienter(const std::string& Texte) override;
  void TerminerSaisieEnCours(bool Annuler) override { SaisiesTerminees.push_back(Annuler); }

  // Sets this fake as the services and the queued-message hook; Retirer
  // restores both defaults.
  void Installer();
  static void Retirer();

  std::vector<IPtr<TProgressionFactice>> Patiences;
  std::vector<std::shared_ptr<TEtatFenetre>> Patiences2;
  std::vector<std::shared_ptr<TEtatFenetre>> Patienters;
  std::vector<bool> SaisiesTerminees;
  std::vector<TMessageDiffere> MessagesDifferes;
};

// ---- An in-memory user base

class TListeUtilisateursLocaleFactice : public IListeUtilisateursLocale {
 public:
  TListeUtilisateursLocaleFactice(std::size_t Taille, std::function<void()> Notifier)
      : FTaille(Taille), FNotifier(std::move(Notifier)) {}
  bool Existe(Cardinal Numero) override;
  bool Ajouter(const TEnregistrementUtilisateurs& Enregistrement) override;
  bool Modifier(const TEnregistrementUtilisateurs& Enregistrement) override;
  bool Supprimer(bool Notifier) override;
  void Recreer() override;
  TEnregistrementUtilisateurs EnregistrementPositionne() override;
  bool MarquerConfirme() override;
  void Verrouiller() override { FVerrou.lock(); }
  void Deverrouiller() override { FVerrou.unlock(); }

  void MarquerNonConfirmes();
  void SupprimerNonConfirmes();
  std::size_t Nombre() const { return FEnregistrements.size(); }
  bool EstConfirme(Cardinal Numero) const;

 private:
  struct TElement {
    TEnregistrementUtilisateurs Enregistrement;
    bool Confirme = false;
  };
  std::size_t FTaille = 0;
  std::function<void()> FNotifier;
  std::map<Cardinal, TElement> FEnregistrements;
  std::optional<Cardinal> FPosition;
  std::recursive_mutex FVerrou;
};

// Serialisers take a record as its raw bytes (a read needs the record's full
// size); the whole record replaces a user on Modifier; options are the
// record's bytes from OffsetOptions on.
class TBaseUtilisateursFactice : public IBaseUtilisateurs {
 public:
  TBaseUtilisateursFactice();

  bool LireUtilisateur(TStream& Flux, TEnregistrementUtilisateurs& Utilisateur) override;
  std::vector<Byte> EcrireUtilisateur(const TEnregistrementUtilisateurs& Utilisateur) override;
  bool LireGroupeUtilisateurs(TStream& Flux, TEnregistrementUtilisateurs& Groupe) override;
  std::vector<Byte> EcrireGroupeUtilisateurs(const TEnregistrementUtilisateurs& Groupe) override;

  IListeUtilisateursLocale& Liste(TypeListeUtilisateurs Liste) override;
  TListeUtilisateursLocaleFactice& ListeFactice(TypeListeUtilisateurs Liste);
  void MarquerNonConfirmes() override;
  void SupprimerNonConfirmes() override;

  void AbonnerListesUtilisateurs(const void* Abonne, TNotificationsListesUtilisateurs Notifications) override;
  void DesabonnerListesUtilisateurs(const void* Abonne) override;

  void DefinirUtilisateurCourant(std::optional<Cardinal> Utilisateur) override { UtilisateurCourant = Utilisateur; }
  void DefinirProfesseurCourant(std::optional<Cardinal> Utilisateur) override { ProfesseurCourant = Utilisateur; }
  bool EstProfesseurConnecte() override { return ProfesseurCourant.has_value(); }
  bool EstPersonnelConnecte() override { return UtilisateurCourant.has_value(); }
  bool EstSansProfesseurNiPersonnel() override { return !ProfesseurCourant && !UtilisateurCourant; }
  Integer GenreGroupeUtilisateur(Cardinal Utilisateur) override;
  bool ChercherUtilisateurParLogin(const TypeLoginCrypte& Login) override;
  Byte OptionUtilisateurPositionne(Integer Indice) override;
  std::string LoginUtilisateurCourant() override { return Login.GetValeur(); }
  TypeLoginCrypte LoginUtilisateurCourantStocke() override { return Login; }

  void ConnexionBaseUtilisateurs(TKvClientDonnees* Client) override { this->Client = Client; }
  void ReinitialiserCurseurUtilisateurs() override { ++NombreReinitialisationsCurseur; }
  void DefinirArticleUtilisateurCourant(TObject* Article) override { ArticleCourant = Article; }

  // What tests set or read.
  static constexpr std::size_t OffsetOptions = 160;
  std::optional<Cardinal> UtilisateurCourant;
  std::optional<Cardinal> ProfesseurCourant;
  std::map<Cardinal, Integer> GenreGroupeParUtilisateur;
  // Stored logins by user number, for ChercherUtilisateurParLogin.
  std::map<Cardinal, TypeLoginCrypte> LoginParUtilisateur;
  TypeLoginCrypte Login;
  TKvClientDonnees* Client = nullptr;
  Integer NombreReinitialisationsCurseur = 0;
  TObject* ArticleCourant = nullptr;

 private:
  void Notifier(TypeListeUtilisateurs Liste);
  TListeUtilisateursLocaleFactice FProfils;
  TListeUtilisateursLocaleFactice FUtilisateurs;
  TListeUtilisateursLocaleFactice FGroupes;
  TListeUtilisateursLocaleFactice FAffectations;
  std::map<const void*, TNotificationsListesUtilisateurs> FAbonnes;
};

// ---- Application shell and client base

// Records the states, the calls and what it is asked; answers what tests set.
class TApplicationClientFactice : public IApplicationClient {
 public:
  void DefinirEtat(Integer Etat) override { Etats.push_back(Etat); }
  bool ExecutionAutomatique() override { return Automatique; }
  bool EcranClientExiste() override { return EcranClient; }
  bool EcranClientVisible() override { return EcranClient; }
  void RafraichirEcranClient() override { Appel("RafraichirEcranClient"); }
  void DefinirPortUdpEcranClient(const std::string& Port) override { PortUdpEcranClient = Port; }
  bool EcranAdministrationUtilisateursVisible() override { return EcranAdministration; }
  void RafraichirEcranAdministrationUtilisateurs() override { Appel("RafraichirEcranAdministrationUtilisateurs"); }
  void DebutRequete() override { Appel("DebutRequete"); }
  void FinRequete() override { Appel("FinRequete"); }
  void FermerGestionnaireFichier() override { Appel("FermerGestionnaireFichier"); }
  void SauverBaseLocale() override { Appel("SauverBaseLocale"); }
  bool SaisieEnCours() override { return Saisie; }
  bool FenetreModaleOuverte() override { return FenetreModale; }
  void FermerFenetresModales() override { Appel("FermerFenetresModales"); }
  void AnnulerFormulaireLogin() override { Appel("AnnulerFormulaireLogin"); }
  bool AnnulerDialogueMotDePasse() override {
    Appel("AnnulerDialogueMotDePasse");
    return std::exchange(DialogueMotDePasse, false);
  }
  void MasquerFenetrePrincipale() override { Appel("MasquerFenetrePrincipale"); }
  void AfficherFenetrePrincipale() override { Appel("AfficherFenetrePrincipale"); }
  void AfficherProgressionEcranPrincipal(bool Visible) override {
    Appel(Visible ? "AfficherProgressionEcranPrincipal" : "MasquerProgressionEcranPrincipal");
  }
  void RafraichirEcran() override { Appel("RafraichirEcran"); }
  void RafraichirMenus() override { Appel("RafraichirMenus"); }
  void MemoriserSection() override { Appel("MemoriserSection"); }
  void AfficherSectionMemorisee(bool Forcer) override {
    Appel(Forcer ? "AfficherSectionMemorisee(Forcer)" : "AfficherSectionMemorisee");
  }
  void AfficherSectionCourante() override { Appel("AfficherSectionCourante"); }
  void ReinitialiserSections() override { Appel("ReinitialiserSections"); }
  void ActiverBoutonModeExclusif(bool Actif) override {
    Appel(Actif ? "ActiverBoutonModeExclusif" : "DesactiverBoutonModeExclusif");
  }
  void AppliquerAffichageConsultation(bool Consultation) override {
    Appel(Consultation ? "AffichageConsultation" : "AffichageNormal");
  }
  void RedemarrerDeconnexionAutomatique() override { Appel("RedemarrerDeconnexionAutomatique"); }
  void ArreterDeconnexionAutomatique() override { Appel("ArreterDeconnexionAutomatique"); }
  bool MettreAJourProgramme(const std::string& Suffixe, const TypeVersion& Version, const std::string& Langue) override;
  void Terminer() override { Appel("Terminer"); }
  Integer RafraichissementGlobal(Integer Reponse) override;

  // Whether Nom was called, and how many times.
  bool A(const std::string& Nom) const;
  Integer Nombre(const std::string& Nom) const;

  // Installs this fake / restores the default.
  void Installer() { DefinirApplicationClient(this); }
  static void Retirer() { DefinirApplicationClient(nullptr); }

  std::vector<Integer> Etats;
  std::vector<std::string> Appels;
  std::string PortUdpEcranClient;
  bool Automatique = false;
  bool EcranClient = false;
  bool EcranAdministration = false;
  bool Saisie = false;
  bool FenetreModale = false;
  bool DialogueMotDePasse = false;
  // The update routine's answer and what it was given.
  bool ReponseMiseAJour = false;
  struct TMiseAJour {
    std::string Suffixe;
    Cardinal Numeros[4] = {};
    std::string Langue;
  };
  std::vector<TMiseAJour> MisesAJour;
  // The refresh hook: unset, the table's answer stands; set, its value is
  // the answer. Every answer it was given is kept.
  std::optional<Integer> ReponseRafraichissement;
  std::vector<Integer> RafraichissementsRecus;

 private:
  void Appel(const std::string& Nom) { Appels.push_back(Nom); }
};

// Records what the module hands the base; answers what tests set.
class TBaseClientFactice : public IBaseClient {
 public:
  bool LireBaseDepuisFlux(TStream& Flux, bool& VersionIllisible, IProgression* Progression) override;
  bool EcrireBaseDansFlux(TStream& Flux, IProgression* Progression) override;
  void LireInfosUtilisateurDansStream(TStream& Flux, IProgression* Progression) override;
  bool EcrireInfosUtilisateurDansStream(TStream& Flux) override;
  TListeProxiesServicesInvocables* RegistreServices() override { return Registre; }
  bool ChargerCommande(Cardinal Table, const Byte* Commande, Integer& Statut) override;
  void LibererXi() override { ++NombreLiberations; }
  void DefinirModeExclusifBase(bool ModeExclusif) override { ModeExclusifBase = ModeExclusif; }
  void LibererTraductionIdents() override { ++NombreLiberationsTraduction; }
  void RecalculerDonneesProfesseurConnecte(bool) override { ++NombreRecalculsProfesseur; }
  void RafraichirCachesUtilisateur() override { ++NombreRafraichissementsCaches; }
  void RafraichirCachesDiscipline() override { ++NombreRafraichissementsCaches; }
  void RafraichirCachesExtraction() override { ++NombreRafraichissementsCaches; }
  std::string LibelleProfesseurCourant(Integer Format) override;
  std::string LibelleAgentCourant() override { return LibelleAgent; }

  void Installer() { DefinirBaseClient(this); }
  static void Retirer() { DefinirBaseClient(nullptr); }

  // Reading the base: its answer and the unreadable-version flag; the bytes
  // it was given. Writing: the bytes it writes.
  bool LectureReussie = true;
  bool VersionIllisible = false;
  std::vector<Byte> BaseLue;
  std::vector<Byte> BaseAEcrire;
  bool EcritureReussie = true;
  std::vector<Byte> InfosLues;
  std::vector<Byte> InfosAEcrire;
  TListeProxiesServicesInvocables* Registre = nullptr;
  // The tables that exist, and the status each answers.
  std::vector<Cardinal> Tables;
  Integer StatutTable = 1;
  struct TCommande {
    Cardinal Table = 0;
    std::vector<Byte> Octets;  // the whole command record
  };
  std::vector<TCommande> Commandes;
  Integer NombreLiberations = 0;
  std::optional<bool> ModeExclusifBase;
  Integer NombreLiberationsTraduction = 0;
  Integer NombreRecalculsProfesseur = 0;
  Integer NombreRafraichissementsCaches = 0;
  std::string LibelleProfesseur;
  Integer FormatLibelle = -1;
  std::string LibelleAgent;
};

}  // namespace grd
