#include "net/KvClientUtilisateurs.h"

#include "platform/RegistreCrochets.h"

#include <cstring>
#include <utility>

#include "framework/RamasseMiettes.h"
#include "framework/TraceSimple.h"
#include "net/KvClient.h"
#include "net/OrdreReseau.h"
#include "net/ParametresReseau.h"
#include "net/Trames.h"
#include "net/TransfertFlux.h"
#include "net/TraceReseauInterne.h"
#include "platform/DateHeure.h"
#include "platform/Flux.h"
#include "values/PortsMoteur.h"

namespace grd {

namespace {

using trace_reseau::Tracer;

TEffacementMotDePasse& EffacementMotDePasse() {
  static TEffacementMotDePasse Effacement;
  return Effacement;
}

TKvClientDonnees* GClients[2] = {nullptr, nullptr};

}  // namespace

void DefinirEffacementMotDePasseUtilisateur(TEffacementMotDePasse Effacement) {
  EffacementMotDePasse() = std::move(Effacement);
}

// ---- TKvClientUtilisateurs

TKvClientUtilisateurs::TKvClientUtilisateurs(TKvClient& Client)
    : FClient(Client), FRetenir(dynamic_cast<TKvClientDonnees*>(&Client) != nullptr) {}

TKvClientUtilisateurs::~TKvClientUtilisateurs() { ViderRetenue(); }

void TKvClientUtilisateurs::Brancher() {
  // Asked again here: a member built with the client sees only TKvClient
  // while the client is under construction.
  FRetenir = dynamic_cast<TKvClientDonnees*>(&FClient) != nullptr;
  TCommunicationTcpClient* T = FClient.Tcp();
  if (!T) return;
  using TMethode = bool (TKvClientUtilisateurs::*)(const TypeInfosEchange&, Cardinal, const Byte*);
  auto Declarer = [&](Cardinal Code, std::string_view Nom, Cardinal Minimum, Cardinal Maximum, TMethode Methode) {
    T->DeclarerOrdre(Code, Nom, Minimum, Maximum,
                     [this, Methode](TCommunicationIp*, const TypeInfosEchange& Origine, Cardinal Taille,
                                     const Byte* Donnees) { return (this->*Methode)(Origine, Taille, Donnees); });
  };
  Declarer(CM_ENVOYER_UTILISATEUR, "CM_ENVOYER_UTILISATEUR", 0, TailleMaximaleOrdre,
           &TKvClientUtilisateurs::SurEnvoiUtilisateur);
  Declarer(CM_ENVOYER_PROFIL_UTIL, "CM_ENVOYER_PROFIL_UTIL", 0, TailleMaximaleOrdre,
           &TKvClientUtilisateurs::SurEnvoiGroupeUtilisateurs);
  Declarer(CM_ENVOYER_AFFECTATION_UTIL, "CM_ENVOYER_AFFECTATION_UTIL", TailleEnregistrementAffectation,
           TailleEnregistrementAffectation, &TKvClientUtilisateurs::SurEnvoiAffectation);
  Declarer(CM_ENVOYER_PROFIL_SRV, "CM_ENVOYER_PROFIL_SRV", TailleEnregistrementProfilServeur,
           TailleEnregistrementProfilServeur, &TKvClientUtilisateurs::SurEnvoiProfilServeur);
  Declarer(CM_ENVOYER_ORDRE_MODIF_UTIL, "CM_ENVOYER_ORDRE_MODIF_UTIL", 0, TailleMaximaleOrdre,
           &TKvClientUtilisateurs::SurOrdreModifUtilisateur);
  Declarer(CM_ENVOYER_ORDRE_MODIF, "CM_ENVOYER_ORDRE_MODIF", 0, TailleMaximaleOrdre,
           &TKvClientUtilisateurs::SurEnvoiOrdreModif);
  Declarer(CM_ENVOYER_ORDRES_MODIFS, "CM_ENVOYER_ORDRES_MODIFS", 0, TailleMaximaleOrdre,
           &TKvClientUtilisateurs::SurEnvoiOrdresModifs);
  Declarer(CM_REPONDRE_DEM_MODE_EXCLUSIF, "CM_REPONDRE_DEM_MODE_EXCLUSIF", 1, 1,
           &TKvClientUtilisateurs::SurReponseDemandeExclusif);
  Declarer(CM_REPONDRE_LIB_MODE_EXCLUSIF, "CM_REPONDRE_LIB_MODE_EXCLUSIF", 1, 1,
           &TKvClientUtilisateurs::SurReponseLiberationExclusif);
  Declarer(CM_MODE_EXCLUSIF_MODIFIE, "CM_MODE_EXCLUSIF_MODIFIE", 8, 8, &TKvClientUtilisateurs::SurModeExclusifModifie);
  Declarer(CM_VERROU_MODE_EXCLUSIF_MODIFIE, "CM_VERROU_MODE_EXCLUSIF_MODIFIE", 2, 2,
           &TKvClientUtilisateurs::SurVerrouModeExclusifModifie);
  T->SurDebutTransfertBase = [this](TCommunicationTcp*) { DebutTransfertBase(); };
  T->SurFinTransfertBase = [this](TCommunicationTcp*, bool Rejouer) { FinTransfertBase(Rejouer); };
}

// ---- Requests

bool TKvClientUtilisateurs::DemanderUtilisateurs() {
  TCommunicationTcpClient* T = FClient.Tcp();
  if (!T) return false;
  IBaseUtilisateurs& Base = BaseUtilisateurs();
  Base.MarquerNonConfirmes();
  if (!T->DemanderUtilisateurs(0)) return false;
  Base.SupprimerNonConfirmes();
  return true;
}

bool TKvClientUtilisateurs::DemanderProfilsServeur() {
  TCommunicationTcpClient* T = FClient.Tcp();
  if (!T) return false;
  BaseUtilisateurs().Liste(TypeListeUtilisateurs::ProfilsServeur).Recreer();
  return T->DemanderProfilsServeur(0);
}

bool TKvClientUtilisateurs::DemanderModeExclusif(Byte Valeur) {
  TCommunicationTcpClient* T = FClient.Tcp();
  return T && T->DemanderModeExclusif(Valeur);
}

bool TKvClientUtilisateurs::LibererModeExclusif(Byte Valeur1, Byte Valeur2, bool Attendre) {
  TCommunicationTcpClient* T = FClient.Tcp();
  if (!T) return false;
  if (!Attendre) return T->LibererModeExclusif(Valeur1, Valeur2, false);
  FAttenteLiberation = true;
  const bool Resultat = T->LibererModeExclusif(Valeur1, Valeur2, true);
  FAttenteLiberation = false;
  return Resultat;
}

bool TKvClientUtilisateurs::DemanderTraitementLong(bool EnCours, const std::string& Libelle) {
  TCommunicationTcpClient* T = FClient.Tcp();
  return T && T->DemanderTraitementLong(EnCours, TypeChaineCourte200(Libelle));
}

bool TKvClientUtilisateurs::DemanderEnregistrement(Byte Valeur) {
  TCommunicationTcpClient* T = FClient.Tcp();
  return T && T->DemanderEnregistrement(Valeur);
}

bool TKvClientUtilisateurs::VerrouModeExclusifServeur() const {
  TCommunicationTcpClient* T = FClient.Tcp();
  return T && T->VerrouServeur();
}

// ---- Text messages

bool TKvClientUtilisateurs::EnvoyerMessage(Cardinal Valeur, Byte Genre, const std::string& Texte, Cardinal Valeur2) {
  TCommunicationTcpClient* T = FClient.Tcp();
  if (!T) return false;
  TypeMessageStr Message;
  Message.Genre = Genre;
  Message.IdentConnexion = Valeur;
  Message.DateEnvoi = Maintenant();
  Message.Texte = TypeChaineCourte255Ansi(Texte);
  Message.Valeur = Valeur2;
  return FClient.EnvoyerMessage(T->DestinataireServeur(), Message);
}

bool TKvClientUtilisateurs::EnvoyerMessageSimple(Cardinal Valeur, const std::string& Texte) {
  return EnvoyerMessage(Valeur, 0, Texte, 0);
}

bool TKvClientUtilisateurs::EnvoyerMessageUtilisateur(const TypeLoginCrypte& Login, const std::string& Texte) {
  TCommunicationTcpClient* T = FClient.Tcp();
  if (!T) return false;
  TypeMessageStr Message;
  Message.Genre = 0;
  Message.Login = Login;
  Message.DateEnvoi = Maintenant();
  Message.Texte = TypeChaineCourte255Ansi(Texte);
  return FClient.EnvoyerMessage(T->DestinataireServeur(), Message);
}

// ---- Hold-back

void TKvClientUtilisateurs::SuspendreOrdresModification() {
  // Exactly as the base request marks it, so that the TCP object's replay
  // bookkeeping stays in step.
  if (TCommunicationTcpClient* T = FClient.Tcp())
    T->DebutTransfertBase();
  else
    DebutTransfertBase();
}

void TKvClientUtilisateurs::ReprendreOrdresModification() {
  if (TCommunicationTcpClient* T = FClient.Tcp())
    T->FinTransfertBase(true);
  else
    FinTransfertBase(true);
}

void TKvClientUtilisateurs::ViderRetenue() {
  for (TOrdreRetenu& R : FOrdres) R.Ordre->Liberer();
  FOrdres.clear();
  FTampon.clear();
  FTampon.shrink_to_fit();
  FLongueurs.clear();
  FDebutTampon = 0;
}

void TKvClientUtilisateurs::DebutTransfertBase() {
  if (!FRetenir) return;
  ViderRetenue();
  FTransfertEnCours = true;
}

void TKvClientUtilisateurs::FinTransfertBase(bool Rejouer) {
  if (!FRetenir) return;
  if (!Rejouer) {
    ViderRetenue();
    FTransfertEnCours = false;
    return;
  }
  // A replay already running takes what joins the queue.
  if (FRejeuEnCours) return;
  FRejeuEnCours = true;
  try {
    // Records first, then commands, each kind in arrival order. The flag stays
    // on meanwhile: what arrives during a handler joins the queue.
    for (;;) {
      if (!FLongueurs.empty()) {
        const Cardinal Taille = FLongueurs.front();
        FLongueurs.pop_front();
        std::vector<Byte> Enregistrement(FTampon.begin() + static_cast<std::ptrdiff_t>(FDebutTampon),
                                         FTampon.begin() + static_cast<std::ptrdiff_t>(FDebutTampon + Taille));
        FDebutTampon += Taille;
        if (TraiterOrdreModif) TraiterOrdreModif(&FClient, Enregistrement.data(), Taille);
        continue;
      }
      if (!FOrdres.empty()) {
        TOrdreRetenu R = FOrdres.front();
        FOrdres.pop_front();
        bool Libere = false;
        try {
          // Not through TraiterOrdre, which would hold it back again.
          FClient.ExecuterOrdreRetenu(R.Ordre, R.Origine, Libere);
        } catch (Exception& E) {
          // One command that fails does not stop the others.
          Tracer(2, "TKvClientUtilisateurs.FinTransfertBase : %s", {E.Message});
        } catch (...) {
          Tracer(2, "TKvClientUtilisateurs.FinTransfertBase : exception", {});
        }
        if (!Libere) R.Ordre->Liberer();
        continue;
      }
      break;
    }
  } catch (...) {
    FRejeuEnCours = false;
    ViderRetenue();
    FTransfertEnCours = false;
    throw;
  }
  FRejeuEnCours = false;
  ViderRetenue();
  FTransfertEnCours = false;
}

void TKvClientUtilisateurs::SurOrdreModification(const Byte* Donnees, Cardinal Taille) {
  if (Taille > TailleEnteteOrdreModif + TailleMaximaleDonneesOrdreModif) {
    Tracer(1, "TKvClientUtilisateurs.SurOrdreModification : enregistrement de %d octets refusé", {Taille});
    return;
  }
  if (!(FRetenir && FTransfertEnCours)) {
    if (TraiterOrdreModif) TraiterOrdreModif(&FClient, Donnees, Taille);
    return;
  }
  const std::size_t Plafond = ParametresReseau().TailleMaximaleOrdresRetenus;
  if (FTampon.size() - FDebutTampon + Taille > Plafond) {
    // A fresh base holds every change held back so far: ask it again.
    Tracer(1, "TKvClientUtilisateurs.SurOrdreModification : trop d'ordres retenus, téléchargement relancé", {});
    ViderRetenue();
    if (RedemarrerTelechargement)
      RedemarrerTelechargement();
    else
      FClient.DemanderStream(StreamBase);
    return;
  }
  FTampon.insert(FTampon.end(), Donnees, Donnees + Taille);
  FLongueurs.push_back(Taille);
}

bool TKvClientUtilisateurs::RetenirOrdre(TOrdreReseau* Ordre, const TypeInfosEchange& Origine) {
  if (!Ordre || !FRetenir || !FTransfertEnCours) return false;
  // Asked without counting a reference: an order freed at its last release
  // must not go while it is checked.
  if (!dynamic_cast<ICommandeModification*>(static_cast<TObject*>(Ordre))) return false;
  // A temporary order would be freed by the collector between two messages,
  // long before the download ends: it is this list's now.
  TSingletonRamasseMiettes::Retirer(static_cast<TObject*>(Ordre));
  FOrdres.push_back(TOrdreRetenu{Ordre, Origine});
  return true;
}

// ---- User lists

void TKvClientUtilisateurs::ProtegerMotDePasse(TEnregistrementUtilisateurs& Utilisateur) {
  if (FClient.GetRole() == TKvClientServeur::RoleRelais) return;
  if (const TEffacementMotDePasse& Effacement = EffacementMotDePasse()) Effacement(Utilisateur);
}

bool TKvClientUtilisateurs::LireUtilisateur(const Byte* Donnees, Cardinal Taille,
                                            TEnregistrementUtilisateurs& Utilisateur) {
  TMemoryStream Flux(std::string(reinterpret_cast<const char*>(Donnees), Taille));
  if (!BaseUtilisateurs().LireUtilisateur(Flux, Utilisateur)) return false;
  ProtegerMotDePasse(Utilisateur);
  return true;
}

void TKvClientUtilisateurs::RemplacerOuAjouter(IListeUtilisateursLocale& Liste,
                                               const TEnregistrementUtilisateurs& Enregistrement, bool Confirmer) {
  const Cardinal Numero = NumeroEnregistrementUtilisateurs(Enregistrement);
  if (Liste.Existe(Numero))
    Liste.Modifier(Enregistrement);
  else
    Liste.Ajouter(Enregistrement);
  if (Confirmer && Liste.Existe(Numero)) Liste.MarquerConfirme();
}

bool TKvClientUtilisateurs::SurEnvoiUtilisateur(const TypeInfosEchange&, Cardinal Taille, const Byte* Donnees) {
  TEnregistrementUtilisateurs Utilisateur;
  if (!LireUtilisateur(Donnees, Taille, Utilisateur)) return true;
  IListeUtilisateursLocale& Liste = BaseUtilisateurs().Liste(TypeListeUtilisateurs::Utilisateurs);
  const Cardinal Numero = NumeroEnregistrementUtilisateurs(Utilisateur);
  // A user known here takes the server's fields: a password changed on the
  // server while this end was away must not keep opening the local prompt.
  if (Liste.Existe(Numero))
    Liste.Modifier(Utilisateur);
  else
    Liste.Ajouter(Utilisateur);
  if (Liste.Existe(Numero)) Liste.MarquerConfirme();
  FClient.SurChangementUtilisateur();
  return true;
}

bool TKvClientUtilisateurs::SurEnvoiGroupeUtilisateurs(const TypeInfosEchange&, Cardinal Taille,
                                                       const Byte* Donnees) {
  TMemoryStream Flux(std::string(reinterpret_cast<const char*>(Donnees), Taille));
  TEnregistrementUtilisateurs Groupe;
  IBaseUtilisateurs& Base = BaseUtilisateurs();
  if (!Base.LireGroupeUtilisateurs(Flux, Groupe)) return true;
  RemplacerOuAjouter(Base.Liste(TypeListeUtilisateurs::GroupesUtilisateurs), Groupe, true);
  FClient.SurChangementGroupes();
  return true;
}

bool TKvClientUtilisateurs::SurEnvoiAffectation(const TypeInfosEchange&, Cardinal Taille, const Byte* Donnees) {
  if (Taille != TailleEnregistrementAffectation) return true;
  // Confirmed as users and groups are: the reload removes every assignment
  // it did not confirm, so one left unmarked would go at each login.
  RemplacerOuAjouter(BaseUtilisateurs().Liste(TypeListeUtilisateurs::Affectations),
                     TEnregistrementUtilisateurs(Donnees, Donnees + Taille), true);
  FClient.SurChangementUtilisateur();
  return true;
}

bool TKvClientUtilisateurs::SurEnvoiProfilServeur(const TypeInfosEchange&, Cardinal Taille, const Byte* Donnees) {
  if (Taille != TailleEnregistrementProfilServeur) return true;
  RemplacerOuAjouter(BaseUtilisateurs().Liste(TypeListeUtilisateurs::ProfilsServeur),
                     TEnregistrementUtilisateurs(Donnees, Donnees + Taille), false);
  FClient.SurChangementUtilisateur();
  return true;
}

bool TKvClientUtilisateurs::SurOrdreModifUtilisateur(const TypeInfosEchange&, Cardinal Taille, const Byte* Donnees) {
  if (Taille < TailleEnteteOrdreModifUtil || Donnees[0] > 2) return true;
  const Integer NumeroListe = static_cast<Integer>(LireCardinalLE(Donnees + 1));
  if (!EstListeUtilisateursValide(NumeroListe)) return true;
  const auto Liste = static_cast<TypeListeUtilisateurs>(NumeroListe);
  const auto Action = static_cast<TypeActionListeUtilisateurs>(Donnees[0]);
  const Cardinal Numero = LireCardinalLE(Donnees + 5);
  const Byte* Enregistrement = Donnees + TailleEnteteOrdreModifUtil;
  const Cardinal N = Taille - TailleEnteteOrdreModifUtil;

  IListeUtilisateursLocale& L = BaseUtilisateurs().Liste(Liste);
  // A record this end does not know is neither modified nor deleted.
  if (Action != TypeActionListeUtilisateurs::Creer && !L.Existe(Numero)) return true;

  TEnregistrementUtilisateurs Nouveau;
  if (Action != TypeActionListeUtilisateurs::Supprimer) {
    if (Liste == TypeListeUtilisateurs::Utilisateurs) {
      if (!LireUtilisateur(Enregistrement, N, Nouveau)) return true;
    } else {
      // A record cut short or too long is not a record of that list.
      if (N != TailleEnregistrementListe(Liste)) return true;
      Nouveau.assign(Enregistrement, Enregistrement + N);
    }
  }

  AvantChangement(Liste, Action);
  L.Verrouiller();
  try {
    switch (Action) {
      case TypeActionListeUtilisateurs::Creer: L.Ajouter(Nouveau); break;
      case TypeActionListeUtilisateurs::Modifier: L.Modifier(Nouveau); break;
      case TypeActionListeUtilisateurs::Supprimer: L.Supprimer(true); break;
    }
  } catch (...) {
    L.Deverrouiller();
    throw;
  }
  L.Deverrouiller();
  ApresChangement(Liste, Action);
  if (TraiterOrdreModifUtilisateur) TraiterOrdreModifUtilisateur(&FClient, Donnees, Taille);
  return true;
}

// ---- Modification orders of the base

bool TKvClientUtilisateurs::SurEnvoiOrdreModif(const TypeInfosEchange&, Cardinal Taille, const Byte* Donnees) {
  SurOrdreModification(Donnees, Taille);
  return true;
}

bool TKvClientUtilisateurs::SurEnvoiOrdresModifs(const TypeInfosEchange&, Cardinal Taille, const Byte* Donnees) {
  // Items [u32 L][L bytes], read while a whole item remains.
  Cardinal Position = 0;
  while (Taille - Position >= 4) {
    const Cardinal L = LireCardinalLE(Donnees + Position);
    Position += 4;
    if (L > Taille - Position) {
      Tracer(1, "TKvClientUtilisateurs.SurEnvoiOrdresModifs : élément tronqué (%d octets annoncés)", {L});
      break;
    }
    SurOrdreModification(Donnees + Position, L);
    Position += L;
  }
  return true;
}

// ---- Exclusive mode

bool TKvClientUtilisateurs::SurReponseDemandeExclusif(const TypeInfosEchange&, Cardinal Taille, const Byte* Donnees) {
  if (Taille < 1) return true;
  if (SurReponseDemandeModeExclusif) SurReponseDemandeModeExclusif(&FClient, Donnees[0]);
  return true;
}

bool TKvClientUtilisateurs::SurReponseLiberationExclusif(const TypeInfosEchange&, Cardinal Taille,
                                                         const Byte* Donnees) {
  if (Taille < 1) return true;
  if (SurReponseLiberationModeExclusif) SurReponseLiberationModeExclusif(&FClient, Donnees[0]);
  // Only the wait of LibererModeExclusif ends here, not another one running.
  TCommunicationTcpClient* T = FClient.Tcp();
  if (FAttenteLiberation && T && T->AttenteEnCours()) T->LibererAttente(Donnees[0] != 0);
  return true;
}

bool TKvClientUtilisateurs::SurModeExclusifModifie(const TypeInfosEchange& Origine, Cardinal Taille,
                                                   const Byte* Donnees) {
  TCommunicationTcpClient* T = FClient.Tcp();
  if (!T || Taille < 8) return true;
  T->SetValiderModeExclusif(Donnees[2]);
  T->SetActionModeExclusif(Donnees[3]);
  T->SetDemandeurModeExclusif(LireCardinalLE(Donnees + 4));
  const auto Genre = static_cast<TypeGenreProcess>(Donnees[0]);
  bool Change = false;
  if (Genre == GP_Serveur)
    Change = T->ChangerModeExclusifServeur(Donnees[1] != 0);
  else if (Genre == GP_Client)
    Change = T->ChangerModeExclusifClient(Donnees[1] != 0);
  if (Change) T->SignalerModeExclusif(Genre, Origine.IdentConnexion);
  return true;
}

bool TKvClientUtilisateurs::SurVerrouModeExclusifModifie(const TypeInfosEchange& Origine, Cardinal Taille,
                                                         const Byte* Donnees) {
  TCommunicationTcpClient* T = FClient.Tcp();
  if (!T || Taille < 2) return true;
  const auto Genre = static_cast<TypeGenreProcess>(Donnees[0]);
  bool Change = false;
  if (Genre == GP_Serveur)
    Change = T->ChangerVerrouServeur(Donnees[1] != 0);
  else if (Genre == GP_Client)
    Change = T->ChangerVerrouClient(Donnees[1] != 0);
  if (Change) T->SignalerVerrou(Genre, Origine.IdentConnexion);
  return true;
}

// ---- ClientBaseUtilisateur

void ClientBaseUtilisateur::DefinirClient(TKvClientDonnees* Client) { GClients[0] = Client; }
void ClientBaseUtilisateur::DefinirSecondClient(TKvClientDonnees* Client) { GClients[1] = Client; }

TKvClientDonnees* ClientBaseUtilisateur::ClientConnecte() {
  for (TKvClientDonnees* Client : GClients)
    if (Client && Client->TcpActif()) return Client;
  return nullptr;
}

void ClientBaseUtilisateur::Oublier(TKvClientDonnees* Client) {
  for (TKvClientDonnees*& C : GClients)
    if (C == Client) C = nullptr;
}

// The hooks of this file in the program's list of hooks.
void EnregistrerCrochetsKvClientUtilisateurs() {
  EnregistrerCrochet("EffacementMotDePasseUtilisateur", "users", [] { return static_cast<bool>(EffacementMotDePasse()); });
}

}  // namespace grd
