#include "net/BaseClient.h"

#include <string_view>

#include "framework/Verifiable.h"
#include "net/CodesMessages.h"
#include "net/FicheNetClient.h"
#include "net/KvClient.h"
#include "net/KvClientUtilisateurs.h"
#include "net/PortsModuleClient.h"
#include "net/PortsUtilisateurs.h"
#include "net/PublicationAbonnement.h"
#include "values/PortsApplication.h"

namespace grd {

GRD_DEFINIR_CLASSE(TNotifiableGRD_ClientLourd)
GRD_DEFINIR_CLASSE(TGrdNetBaseClient)
GRD_DEFINIR_CLASSE(TGrdSessionDeTravailClient)

// ---- IBaseNetUtilisateur

std::vector<std::string> IBaseNetUtilisateur::CheminParametre(const std::string& Section, Integer Genre,
                                                              const std::string& Nom) {
  std::vector<std::string> Chemin{Section};
  if (!Nom.empty()) Chemin.push_back(Nom);
  Chemin.push_back(std::to_string(Genre));
  return Chemin;
}

// ---- TNotifiableGRD_ClientLourd

void TNotifiableGRD_ClientLourd::SurParametreDeconnexion(TPublisher*, const std::vector<std::string>&, Integer, void*) {
  if (Base && Base->Base().EstOuverte()) ApplicationClient().RedemarrerDeconnexionAutomatique();
}

void TNotifiableGRD_ClientLourd::SurChangementTable(TPublisher*, const std::vector<std::string>& Chemin, Integer High,
                                                    void*) {
  if (High < 0 || Chemin.empty()) return;
  const std::string_view Evenement = Chemin[0];
  if (Evenement == "ApresCreation" || Evenement == "ApresModification" || Evenement == "ApresSuppression")
    BaseClient().RecalculerDonneesProfesseurConnecte(false);
}

// ---- TGrdNetBaseClient

TGrdNetBaseClient::TGrdNetBaseClient(IBaseNetUtilisateur& Base) : FBase(Base) {}

void TGrdNetBaseClient::AfterConstruction() {
  TObject::AfterConstruction();
  if (IVerifiable* V = FBase.Verifiable()) {
    V->RetirerOptions(OV_Globale, OptionsDe(OV_AvecCorrection));
    V->RetirerOptions(OV_Partielle, OptionsDe(OV_AvecCorrection));
  }
}

void TGrdNetBaseClient::BeforeDestruction() {
  if (FAbonne) Abonner(false);
  FNotifiable.reset();
  TObject::BeforeDestruction();
}

void TGrdNetBaseClient::AvantLecture() {
  if (FBase.Index() == 0) {
    if (FNotifiable)
      Abonner(false);
    else
      FNotifiable.reset(Creer<TNotifiableGRD_ClientLourd>(this));
  }
  FBase.AvantLecture();
}

void TGrdNetBaseClient::ApresLecture() {
  FBase.ApresLecture();
  if (FBase.Index() != 0) return;
  IBaseUtilisateurs& Utilisateurs = BaseUtilisateurs();
  Utilisateurs.DefinirArticleUtilisateurCourant(
      Utilisateurs.EstSansProfesseurNiPersonnel() ? nullptr : FBase.ArticleUtilisateurConnecte());
  // A read not announced by AvantLecture still gets its subscriber.
  if (!FNotifiable) FNotifiable.reset(Creer<TNotifiableGRD_ClientLourd>(this));
  Abonner(true);
}

void TGrdNetBaseClient::LibererXi() {
  ApplicationClient().ReinitialiserSections();
  TKvClientDonnees* Client = ClientBaseUtilisateur::ClientConnecte();
  if (FBase.EstOuverte() && Client && Client->TcpActif() && Client->EstEnModeNormal()) {
    // The request is only sent: nothing in the protocol answers it, so
    // waiting for an answer would wait for good.
    const Byte Valeur = 1;
    TCommunicationTcpClient* T = Client->Tcp();
    T->EnvoyerOrdre(T->DestinataireServeur(), CM_DEMANDER_ENREGISTREMENT, 0, 1, &Valeur);
  }
  FBase.LibererXi();
}

void TGrdNetBaseClient::Abonner(bool Oui) {
  TPublisher* Publieur = FBase.Publisher();
  if (!Publieur || !FNotifiable) return;
  if (Oui == FAbonne) return;
  TNotifiableGRD_ClientLourd* N = FNotifiable.get();
  const auto Parametre = CallbackMethode<&TNotifiableGRD_ClientLourd::SurParametreDeconnexion>(N);
  const auto Table = CallbackMethode<&TNotifiableGRD_ClientLourd::SurChangementTable>(N);
  const std::vector<std::string> CheminDeconnexion =
      FBase.CheminParametre(ParametreDeconnexion, GenreApresModification, {});
  if (Oui) {
    Publieur->Abonner(CheminDeconnexion, Parametre);
    for (const char* Nom : TablesSuivies) Publieur->Abonner(FBase.CheminTable(Nom), Table);
  } else {
    Publieur->Desabonner(CheminDeconnexion, Parametre);
    for (const char* Nom : TablesSuivies) Publieur->Desabonner(FBase.CheminTable(Nom), Table);
  }
  FAbonne = Oui;
}

// ---- TGrdSessionDeTravailClient

bool TGrdSessionDeTravailClient::ModificationAutorisee() {
  if (FHeritee && !FHeritee()) return false;
  TKvClient* Client = FClient;
  if (!Client && FicheNetClient()) Client = FicheNetClient()->ClientDonnees();
  if (Client) return !Client->EstEnModeNormal();
  // No connection at all: only a base other than the server's may change.
  return IndexBaseCourante() != 0;
}

}  // namespace grd
