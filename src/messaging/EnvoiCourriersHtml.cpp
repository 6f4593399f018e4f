#include "messaging/EnvoiCourriersHtml.h"
#include "messaging/ChainesMessagerie.h"

#include <algorithm>

#include "messaging/ClientSmtp.h"
#include "messaging/ParametresSmtp.h"
#include "platform/DateHeure.h"
#include "platform/Sockets.h"
#include "values/Brouillage.h"
#include "values/HooksTraduction.h"
#include "values/SourceAleatoire.h"
#include "values/VersionProduit.h"

namespace grd {

GRD_DEFINIR_CLASSE(TResultatEnvoiCourriersHtml)

namespace {
namespace envoicourriers_detail {


bool InferieurSansCasse(const std::string& A, const std::string& B) {
  return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) < std::tolower(static_cast<unsigned char>(b));
  });
}

// Random bytes from the system's generator, in hexadecimal.
std::string JetonAleatoire(std::size_t Octets) {
  std::string Brut(Octets, '\0');
  OctetsAleatoires(Brut.data(), Brut.size());
  return OctetsVersHexa(Brut.data(), Brut.size());
}

IPtr<IResultat> Annulation(const std::string& Message) {
  return IPtr<IResultat>(static_cast<IResultat*>(Creer<TErreurAnnulation>(Message)));
}

}  // namespace envoicourriers_detail
}  // namespace

// ---- TResultatEnvoiCourriersHtml

TResultatEnvoiCourriersHtml* TResultatEnvoiCourriersHtml::Create() {
  return Creer<TResultatEnvoiCourriersHtml>(true, nullptr, false);
}

void TResultatEnvoiCourriersHtml::AjouterEchec(IResultat* Erreur, const std::vector<std::string>& Destinataires) {
  ++NombreEchecs;
  Ajouter(Erreur);
  for (const std::string& d : Destinataires) {
    auto Pos = std::lower_bound(DestinatairesEnEchec.begin(), DestinatairesEnEchec.end(), d,
                                envoicourriers_detail::InferieurSansCasse);
    if (Pos != DestinatairesEnEchec.end() && !envoicourriers_detail::InferieurSansCasse(d, *Pos)) continue;
    DestinatairesEnEchec.insert(Pos, d);
  }
}

std::string TResultatEnvoiCourriersHtml::GetMessage() {
  const Integer T = NombreEnvoyes + NombreEchecs;
  auto F = [](const TChaineRessource& Chaine, std::initializer_list<TVarRec> Arguments) {
    return FormaterChaineRessource(Chaine, Arguments);
  };
  std::string R;
  if (NombreEchecs == 0) {
    return T == 1 ? ChargerChaineRessource(EnvoiCourriersHtml_RS_CourrierSeulEnvoye)
                  : F(EnvoiCourriersHtml_RS_TousCourriersEnvoyes_D, {T});
  }
  if (NombreEnvoyes > 0) {
    R = NombreEnvoyes == 1 ? F(EnvoiCourriersHtml_RS_UnCourrierEnvoye_D, {T})
                           : F(EnvoiCourriersHtml_RS_CourriersEnvoyes_DD, {NombreEnvoyes, T});
    R += "\r\n";
    R += NombreEchecs == 1 ? F(EnvoiCourriersHtml_RS_UnCourrierRejete_D, {T})
                           : F(EnvoiCourriersHtml_RS_CourriersRejetes_DD, {NombreEchecs, T});
  } else {
    R = T == 1 ? ChargerChaineRessource(EnvoiCourriersHtml_RS_CourrierSeulRejete)
               : F(EnvoiCourriersHtml_RS_TousCourriersRejetes_D, {T});
  }
  if (DestinatairesEnEchec.size() == 1) {
    R += "\r\n" + F(EnvoiCourriersHtml_RS_EchecUnDestinataire_S, {DestinatairesEnEchec[0]});
  } else {
    R += "\r\n" + ChargerChaineRessource(EnvoiCourriersHtml_RS_EchecPlusieursDestinataires);
    for (const std::string& d : DestinatairesEnEchec) R += "\r\n\t" + d;
  }
  return R;
}

// ---- TEnvoiCourriersHtml

TEnvoiCourriersHtml::TEnvoiCourriersHtml(std::string_view NomProduit, std::string_view XMailer)
    : FHorodatage(FormaterDateHeure("yyyymmddhhnnss", Maintenant())), FXMailer(XMailer) {
  std::string Nom(NomProduit);
  std::replace(Nom.begin(), Nom.end(), ' ', '_');
  FSuffixeIdentifiant = "." + Nom + "@" + NomMachine();
}

TEnvoiCourriersHtml::~TEnvoiCourriersHtml() = default;

std::unique_ptr<TCourrierHtml> TEnvoiCourriersHtml::CreerCourrier(std::string_view Frontiere) {
  return std::make_unique<TCourrierHtml>(Frontiere);
}

TCourrierHtml* TEnvoiCourriersHtml::NouveauCourrier() {
  // The boundary must not be guessable (a text that holds it would end the
  // part early), nor the identifier repeat between two batches of one
  // second: both take random bytes of their own.
  const std::string n = std::to_string(Courriers.size());
  std::unique_ptr<TCourrierHtml> C =
      CreerCourrier("NouvelleSection" + envoicourriers_detail::JetonAleatoire(16) + n);
  C->XMailer = FXMailer;
  C->IdentifiantMessage = FHorodatage + n + "." + envoicourriers_detail::JetonAleatoire(8) + FSuffixeIdentifiant;
  Courriers.push_back(std::move(C));
  return Courriers.back().get();
}

void TEnvoiCourriersHtml::DaterCourriers() {
  const TDateTime Date = Maintenant();
  for (auto& C : Courriers) C->DateEnvoi = Date;
}

IPtr<IResultat> TEnvoiCourriersHtml::Envoyer() {
  using namespace envoicourriers_detail;
  if (Client) return Annulation(ChargerChaineRessource(EnvoiCourriersHtml_RS_Reentrance));
  struct TVidage {
    std::vector<std::unique_ptr<TCourrierHtml>>& Liste;
    ~TVidage() { Liste.clear(); }
  } Vidage{Courriers};
  if (Courriers.empty()) return IPtr<IResultat>(static_cast<IResultat*>(Creer<TErreur>(ChargerChaineRessource(EnvoiCourriersHtml_RS_AucunCourrier))));

  TypeParametresInternet Parametres;
  ObtenirParametresInternet(Parametres);
  if (ParametresInternetIncomplets(Parametres)) return Annulation(ChargerChaineRessource(EnvoiCourriersHtml_RS_Annulation));

  TClientSmtp LeClient;
  Client = &LeClient;
  struct TFin {
    TClientSmtp*& C;
    ~TFin() { C = nullptr; }
  } Fin{Client};
  LeClient.AppliquerParametres(Parametres);
  if (IPtr<IResultat> Erreur = LeClient.Connecter()) return Erreur;

  DaterCourriers();
  TResultatEnvoiCourriersHtml* Resultat = TResultatEnvoiCourriersHtml::Create();
  IPtr<IResultat> Garde(static_cast<IResultat*>(Resultat));
  for (auto& C : Courriers) {
    C->EcrireEntetes(LeClient);
    // The recipients as written, before a confirmation removes any.
    const std::vector<std::string> Destinataires = LeClient.RcptName;
    if (IPtr<IResultat> Erreur = LeClient.EnvoyerCourrier())
      Resultat->AjouterEchec(Erreur.get(), Destinataires);
    else
      Resultat->AjouterEnvoi();
  }
  if (IPtr<IResultat> Erreur = LeClient.Quitter()) Resultat->Ajouter(Erreur.get());
  return Garde;
}

IPtr<IResultat> TEnvoiCourriersHtml::Interrompre() {
  if (!Client) return nullptr;
  return Client->Interrompre();
}

// ---- TEnvoiCourriersHtmlGradalis

namespace {
namespace envoicourriers_detail {
TypeVersion VersionClient() {
  TypeVersion V;
  VersionProduitClient(V);
  return V;
}
}  // namespace envoicourriers_detail
}  // namespace

TEnvoiCourriersHtmlGradalis::TEnvoiCourriersHtmlGradalis()
    : TEnvoiCourriersHtml(envoicourriers_detail::VersionClient().Nom.GetValeur(),
                          TitreVersion(envoicourriers_detail::VersionClient(), true, 4, true, false)) {}

}  // namespace grd
