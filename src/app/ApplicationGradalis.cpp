#include "app/ApplicationGradalis.h"

#include "framework/Resultat.h"
#include "framework/ServicesApplication.h"
#include "framework/Traces.h"
#include "framework/Verifiable.h"
#include "ui/controls/DialogueMessage.h"
#include "values/JournalEvenements.h"
#include "values/PortsDialogue.h"
#include "values/Traduction.h"
#include "values/VersionProduit.h"

namespace grd {

Integer NumeroApplicationBaseUtilisateurs = 0;

namespace application_gradalis_detail {
const char* const TexteInstallationIncorrecte =
    "Installation incorrecte : impossible de charger le module de ressources.";
}

// ---- TApplicationDBKorvel

void TApplicationDBKorvel::AfterConstruction() {
  TApplicationKorvel::AfterConstruction();
  TSingletonVerifiables::Abonner(this, {EvenementErreurVerification(), EvenementActivation()});
}

void TApplicationDBKorvel::BeforeDestruction() {
  TSingletonVerifiables::Desabonner(this);
  TApplicationKorvel::BeforeDestruction();
}

bool TApplicationDBKorvel::Recevoir(TObjetAbonnant* Emetteur, TypeEventId EventId, TObjetInterfacable* Info) {
  if (EventId == EvenementErreurVerification()) {
    IPtr<IVerifiable> Verifiable;
    Supports(static_cast<TObject*>(Emetteur), Verifiable);
    SurErreurVerification(Verifiable.get(), dynamic_cast<TErreur*>(Info));
  } else {
    IPtr<IServiceKorvel> Service;
    if (Supports(static_cast<TObject*>(Emetteur), Service) && EventId == EvenementActivation())
      SurEvenementBase(Service.get());
  }
  return true;
}

// ---- TApplicationCommuneKorvel

void TApplicationCommuneKorvel::AfficherMessage(const std::string& Titre, const std::string& Texte) {
  DialogueMessage(TGenreDialogue::Information, Texte, Titre);
}

void TApplicationCommuneKorvel::AfficherProgression(const std::string& Titre, const std::string& Texte) {
  // The processing window with its trace panel comes with the wait windows;
  // until then the text is shown in a message with its heading.
  AfficherMessage(Titre, Texte);
}

void TApplicationCommuneKorvel::Initialiser() {
  TApplicationDBKorvel::Initialiser();
  if (!ModuleLangueDisponible()) {
    DialogueMessage(TGenreDialogue::Erreur, application_gradalis_detail::TexteInstallationIncorrecte);
    throw Exception(application_gradalis_detail::TexteInstallationIncorrecte);
  }
}

bool TApplicationCommuneKorvel::ModuleLangueDisponible() { return TraductionDisponible(); }

void TApplicationCommuneKorvel::SurErreurVerification(IVerifiable* Verifiable, TErreur* Erreur) {
  if (!Verifiable || !Erreur) return;
  if ((Verifiable->GetOptions(OV_Globale) & OptionsDe(OV_AvecMessage)) == 0) return;
  std::string Texte;
  controls::TexteDetailResultat(Erreur, Texte);
  AfficherProgression("Erreur Base de données", Texte);
}

// ---- TApplicationGradalis

TApplicationGradalis::~TApplicationGradalis() { delete FDefinitionImpression; }

void TApplicationGradalis::NoterEtape(const std::string& Etape) {
  Etapes.push_back(Etape);
  TracerModule("Démarrage : " + Etape);
}

void TApplicationGradalis::Initialiser() {
  const bool Externe = Imbrication() == 0;
  if (Externe) NoterEtape("module de langue");
  TApplicationCommuneKorvel::Initialiser();
  if (!Externe) return;
  FInterfaces.clear();
  FRegistreExiste = true;
  NoterEtape("registre des interfaces");
  FDefinitionImpression = CreerDefinitionImpression();
  NoterEtape("définition d'impression");
  if (FDefinitionImpression) {
    FDefinitionImpression->DeclarerGenresImpression();
    NoterEtape("genres d'impression");
  }
  for (const auto& [Cle, Titre] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Sauvegarde", "Sauvegarde"},
           {"Archivage", "Archivage"},
           {"Base", "Base de données"},
           {"Analyse", "Base de données"},
           {"AntiVirus", "Anti-virus"}})
    TSingletonJournalEvenements::AjouterCategorie(Cle, Titre);
  NoterEtape("catégories du journal");
  NumeroApplicationBaseUtilisateurs = 1;
  NoterEtape("numéro d'application 1");
}

void TApplicationGradalis::Terminer() {
  if (Imbrication() == 1) {
    delete FDefinitionImpression;
    FDefinitionImpression = nullptr;
    FInterfaces.clear();
    FRegistreExiste = false;
  }
  TApplicationCommuneKorvel::Terminer();
}

void TApplicationGradalis::VersionApplication(TypeVersion& Version) { VersionProduit(Version); }

void TApplicationGradalis::TitreApplication(const TypeVersion& Version, int NombreNumeros, std::string& Titre,
                                            const std::string&) {
  Titre = TitreProduit(Version, true, NombreNumeros, false, true);
}

void TApplicationGradalis::ObtenirInterface(const TGUID& Guid, IPtr<IInterface>& Interface) const {
  Interface = nullptr;
  for (const auto& [Cle, Valeur] : FInterfaces)
    if (Cle == Guid) {
      Interface = Valeur;
      return;
    }
}

void TApplicationGradalis::EnregistrerInterface(const TGUID& Guid, IInterface* Interface) {
  for (auto& [Cle, Valeur] : FInterfaces)
    if (Cle == Guid) {
      Valeur = Interface;
      return;
    }
  FInterfaces.emplace_back(Guid, IPtr<IInterface>(Interface));
}

// ---- Free operations

void InitialiserInfosEnregistrerSous(TInfosFichierEnregistrerSous& Infos, const std::string& NomFichier) {
  Infos.Genre = 1;
  Infos.NomFichier = NomFichier;
  Infos.Texte.clear();
  Infos.Drapeau = 0;
}

void VersionProduit(TypeVersion& Version) { VersionProduitClient(Version); }

std::string TitreProduit(const TypeVersion& Version, bool AvecClient, int NombreNumeros, bool AvecVS, bool AvecAnnee) {
  return TitreVersion(Version, AvecClient, NombreNumeros, AvecAnnee, AvecVS);
}

std::string TitreProduitCourant(int NombreNumeros, bool AvecVS, bool AvecAnnee) {
  TypeVersion V;
  VersionProduit(V);
  return TitreProduit(V, true, NombreNumeros, AvecVS, AvecAnnee);
}

namespace application_gradalis_detail {
template <class T>
T& Convertir() {
  auto* A = dynamic_cast<T*>(&ApplicationCourante());
  if (!A) ErreurTranstypage();
  return *A;
}
}  // namespace application_gradalis_detail

TApplicationDBKorvel& ApplicationDBCourante() { return application_gradalis_detail::Convertir<TApplicationDBKorvel>(); }
TApplicationCommuneKorvel& ApplicationCommuneCourante() {
  return application_gradalis_detail::Convertir<TApplicationCommuneKorvel>();
}
TApplicationGradalis& ApplicationGradalisCourante() {
  return application_gradalis_detail::Convertir<TApplicationGradalis>();
}
TApplicationGradalisBase& ApplicationGradalisBaseCourante() {
  return application_gradalis_detail::Convertir<TApplicationGradalisBase>();
}

}  // namespace grd
