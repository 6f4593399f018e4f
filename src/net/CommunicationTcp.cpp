#include "net/CommunicationTcp.h"

#include <arpa/inet.h>
#include <errno.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "framework/TraceSimple.h"
#include "net/AdresseIP.h"
#include "net/OrdreReseau.h"
#include "net/OrdresException.h"
#include "net/ParametresReseau.h"
#include "net/PortsControles.h"
#include "net/PortsUtilisateurs.h"
#include "net/TransfertFlux.h"
#include "net/TraceReseauInterne.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "values/BinaryFormatter.h"
#include "values/Traduction.h"

namespace grd {

GRD_DEFINIR_CLASSE(TCommunicationTcp)
GRD_DEFINIR_CLASSE(TCommunicationTcpClient)

namespace {

using trace_reseau::Id;
using trace_reseau::Tracer;
using trace_reseau::TIndentation;

// The gestionnaire of a kind, calling a member of the TCP class.
template <class C, bool (C::*Methode)(const TypeInfosEchange&, Cardinal, const Byte*)>
TGestionnaireOrdre Gestionnaire() {
  return [](TCommunicationIp* c, const TypeInfosEchange& o, Cardinal t, const Byte* d) {
    return (static_cast<C*>(c)->*Methode)(o, t, d);
  };
}

bool VersionNulle(const TypeVersion& V) {
  Byte Octets[TypeVersion::TailleOctets];
  V.EcrireOctets(Octets);
  return std::all_of(std::begin(Octets), std::end(Octets), [](Byte b) { return b == 0; });
}

// A peer that is gone: reported as a closing connection, which shows nothing.
bool EstFermeture(int Erreur) { return Erreur == EPIPE || Erreur == ECONNRESET; }

std::string SansBlancs(const std::string& Texte) {
  std::string R;
  for (char c : Texte)
    if (c != ' ') R += c;
  return R;
}

// Texte as a whole integer, as the port property reads a number: leading
// blanks, an optional sign, digits and nothing else.
bool EntierDe(const std::string& Texte, long long& Valeur) {
  std::size_t i = 0;
  while (i < Texte.size() && Texte[i] == ' ') ++i;
  bool Negatif = false;
  if (i < Texte.size() && (Texte[i] == '+' || Texte[i] == '-')) Negatif = Texte[i++] == '-';
  if (i == Texte.size()) return false;
  long long v = 0;
  for (; i < Texte.size(); ++i) {
    if (Texte[i] < '0' || Texte[i] > '9') return false;
    v = v * 10 + (Texte[i] - '0');
    if (v > 0xFFFFFFFFLL) return false;
  }
  Valeur = Negatif ? -v : v;
  return true;
}

}  // namespace

// ============================================================================
// TCommunicationTcp

TCommunicationTcp::TCommunicationTcp(TObject* AOwner) : TCommunicationIp(AOwner) {
  FTypeCommunication = TC_Tcp;
  using T = TCommunicationTcp;
  DeclarerOrdre(CM_ENVOYER_REQUETE, "CM_ENVOYER_REQUETE", TailleEnteteRequete, 0xFFFFFFFF,
                Gestionnaire<T, &T::TraiterEnvoiRequete>());
  DeclarerOrdre(CM_ENVOYER_OrdreReseau, "CM_ENVOYER_OrdreReseau", TailleEnteteOrdreReseau, 0xFFFFFFFF,
                Gestionnaire<T, &T::TraiterEnvoiOrdreReseau>());
  DeclarerOrdre(CM_REPONDRE_REQUETE, "CM_REPONDRE_REQUETE", 0, 0xFFFFFFFF,
                Gestionnaire<T, &T::TraiterReponseRequete>());
  DeclarerOrdre(CM_REPONDRE_OrdreReseau, "CM_REPONDRE_OrdreReseau", TailleEnteteReponseOrdreReseau, 0xFFFFFFFF,
                Gestionnaire<T, &T::TraiterReponseOrdreReseau>());
}

TCommunicationTcp::~TCommunicationTcp() { FVivantTcp.reset(); }

void TCommunicationTcp::BeforeDestruction() {
  ArreterInactivite();
  TCommunicationIp::BeforeDestruction();
}

// ---- State flags

bool TCommunicationTcp::ChangerModeExclusifClient(bool Valeur) {
  return std::exchange(FModeExclusif[0], Valeur) != Valeur;
}
bool TCommunicationTcp::ChangerModeExclusifServeur(bool Valeur) {
  return std::exchange(FModeExclusif[1], Valeur) != Valeur;
}
void TCommunicationTcp::SignalerModeExclusif(TypeGenreProcess GenreProc, Cardinal IdentConnexion) {
  if (OnChangementModeExclusif)
    OnChangementModeExclusif(this, FModeExclusif[GenreProc == GP_Serveur ? 1 : 0], GenreProc, IdentConnexion,
                             FValiderModeExclusif, FActionModeExclusif, FDemandeurModeExclusif);
}
bool TCommunicationTcp::ChangerVerrouClient(bool Valeur) { return std::exchange(FVerrou[0], Valeur) != Valeur; }
bool TCommunicationTcp::ChangerVerrouServeur(bool Valeur) { return std::exchange(FVerrou[1], Valeur) != Valeur; }
void TCommunicationTcp::SignalerVerrou(TypeGenreProcess GenreProc, Cardinal IdentConnexion) {
  if (OnChangementVerrouModeExclusif)
    OnChangementVerrouModeExclusif(this, FVerrou[GenreProc == GP_Serveur ? 1 : 0], GenreProc, IdentConnexion);
}
bool TCommunicationTcp::ChangerTraitementLongClient(bool Valeur) {
  return std::exchange(FTraitementLong[0], Valeur) != Valeur;
}
bool TCommunicationTcp::ChangerTraitementLongServeur(bool Valeur) {
  return std::exchange(FTraitementLong[1], Valeur) != Valeur;
}
void TCommunicationTcp::SignalerTraitementLong(TypeGenreProcess GenreProc, Cardinal IdentConnexion) {
  if (OnChangementTraitementLongEnCours)
    OnChangementTraitementLongEnCours(this, FTraitementLong[GenreProc == GP_Serveur ? 1 : 0], GenreProc,
                                      IdentConnexion);
}

void TCommunicationTcp::EffacerIndicateurs(bool Client, bool ServeurModeEtVerrou) {
  if (Client) FModeExclusif[0] = FVerrou[0] = FTraitementLong[0] = false;
  if (ServeurModeEtVerrou) FModeExclusif[1] = FVerrou[1] = false;
}

// ---- Virtual operations

bool TCommunicationTcp::InfosConnexion(Integer, TBufferDynamique*& Tampon, TypeParametresCryptage*& Parametres) {
  Tampon = nullptr;
  Parametres = nullptr;
  return false;
}

bool TCommunicationTcp::TraitementRequeteAutorise(Cardinal IdentConnexion, Cardinal Requete) {
  return !SurTraitementRequeteAutorise || SurTraitementRequeteAutorise(this, IdentConnexion, Requete);
}

bool TCommunicationTcp::TraitementOrdreReseauAutorise(Cardinal IdentConnexion, const std::string& NomOrdre,
                                                      Cardinal AutorisationsSpeciales) {
  return !SurTraitementOrdreReseauAutorise ||
         SurTraitementOrdreReseauAutorise(this, IdentConnexion, NomOrdre, AutorisationsSpeciales);
}

void TCommunicationTcp::SurErreurLecture(const Exception&) { FermerConnexion(MDA_Aucun); }

void TCommunicationTcp::FermerConnexion(TypeModeDeconnexionApplicatif Cause) { Desactiver(Cause); }

void TCommunicationTcp::SurInactivite() { EnvoyerOrdre(DestinataireServeur(), CM_MAINTIEN_CONNEXION, 0); }

TypeInfosEchange TCommunicationTcp::InfosEchange(Cardinal Ident) { return TypeInfosEchange{Ident, TAE_Connexion}; }

void TCommunicationTcp::LireParametresCryptage(Byte Octets[2 * TypeParametresCryptage::TailleOctets]) {
  std::memset(Octets, 0, 2 * TypeParametresCryptage::TailleOctets);
  TBufferDynamique* Tampon;
  TypeParametresCryptage* Parametres;
  for (Integer i = 0; i < 2; ++i)
    if (InfosConnexion(i, Tampon, Parametres) && Parametres)
      Parametres->EcrireOctets(Octets + i * TypeParametresCryptage::TailleOctets);
}

void TCommunicationTcp::EcrireParametresCryptage(const Byte Octets[2 * TypeParametresCryptage::TailleOctets]) {
  TBufferDynamique* Tampon;
  TypeParametresCryptage* Parametres;
  for (Integer i = 0; i < 2; ++i)
    if (InfosConnexion(i, Tampon, Parametres) && Parametres)
      *Parametres = TypeParametresCryptage::LireOctets(Octets + i * TypeParametresCryptage::TailleOctets);
}

// ---- Streams

bool TCommunicationTcp::EnvoyerStreamPret(Cardinal Ident, Byte Genre, Cardinal Taille) {
  Byte Octets[8] = {Genre};
  EcrireCardinalLE(Octets + 4, Taille);
  return EnvoyerOrdre(InfosEchange(Ident), CM_STREAM_PRET, 0, sizeof Octets, Octets);
}

bool TCommunicationTcp::DemanderStream(Byte Genre) {
  // Another stream asked while held-back orders are replayed waits for the
  // end of the replay: its data must not overtake what is being replayed.
  if (Genre != StreamBase && FRejeuEnCours) {
    FStreamsDifferes.push_back(Genre);
    return true;
  }
  if (TTraceSimple* T = TraceTempsTransfertFlux()) T->Tracer("TCommunicationTcp.DemanderStream ()", 1);
  // The base: modification orders are held back from now on.
  if (Genre == StreamBase) DebutTransfertBase();
  return EnvoyerOrdre(DestinataireServeur(), CM_DEMANDER_STREAM, 0, 1, &Genre);
}

bool TCommunicationTcp::EnvoyerStreamRefuse(Cardinal Ident, Byte Genre) {
  Byte Octets[8] = {Genre};
  return EnvoyerOrdre(InfosEchange(Ident), CM_STREAM_REFUSE, 0, sizeof Octets, Octets);
}

bool TCommunicationTcp::DemanderStreamSuivant(Cardinal Ident, Byte Genre, Cardinal Position, Cardinal TaillePaquet) {
  Byte Octets[12] = {Genre};
  EcrireCardinalLE(Octets + 4, Position);
  EcrireCardinalLE(Octets + 8, TaillePaquet);
  return EnvoyerOrdre(InfosEchange(Ident), CM_DEMANDER_STREAM_SUIVANT, 0, sizeof Octets, Octets);
}

bool TCommunicationTcp::EnvoyerStream(Cardinal Ident, Byte Genre, Cardinal Taille, const Byte* Donnees) {
  if (Taille > TailleMaximaleOrdre - 6) return false;
  std::vector<Byte> Octets(6 + std::size_t(Taille), 0);
  Octets[0] = Genre;
  EcrireCardinalLE(Octets.data() + 1, Taille);
  if (Taille) std::memcpy(Octets.data() + 5, Donnees, Taille);
  return EnvoyerOrdre(InfosEchange(Ident), CM_ENVOYER_STREAM, 0, static_cast<Cardinal>(Octets.size()),
                      Octets.data());
}

bool TCommunicationTcp::EnvoyerStreamBienRecu(Cardinal Ident, Byte Genre) {
  return EnvoyerOrdre(InfosEchange(Ident), CM_STREAM_BIEN_RECU, 0, 1, &Genre);
}

TMemoryStream* TCommunicationTcp::CreerFluxEnvoi() {
  FFluxEnvoi.reset(Creer<TMemoryStream>());
  return FFluxEnvoi.get();
}

void TCommunicationTcp::DefinirFluxEnvoi(TMemoryStream* Flux) { FFluxEnvoi.reset(Flux); }

TMemoryStream* TCommunicationTcp::CreerFluxReception(Cardinal TailleTotale) {
  DefinirFluxReception(Creer<TMemoryStream>(), TailleTotale);
  return FFluxReception.get();
}

void TCommunicationTcp::DefinirFluxReception(TMemoryStream* Flux, Cardinal TailleTotale) {
  FFluxReception.reset(Flux);
  FTailleTotaleReception = TailleTotale;
  FTailleRecue = 0;
}

void TCommunicationTcp::LibererFluxReception() {
  FFluxReception.reset();
  FTailleTotaleReception = 0;
  FTailleRecue = 0;
}

void TCommunicationTcp::DebutTransfertBase() {
  if (SurDebutTransfertBase) SurDebutTransfertBase(this);
}

void TCommunicationTcp::FinTransfertBase(bool Rejouer) {
  if (!Rejouer) {
    // The connection is lost: the streams waiting for a replay go with it.
    FStreamsDifferes.clear();
    if (SurFinTransfertBase) SurFinTransfertBase(this, Rejouer);
    return;
  }
  if (FRejeuEnCours) {
    // Already replaying: the outer replay sends what waits.
    if (SurFinTransfertBase) SurFinTransfertBase(this, Rejouer);
    return;
  }
  FRejeuEnCours = true;
  auto EnvoyerDifferes = [this] {
    FRejeuEnCours = false;
    for (Byte Genre : std::exchange(FStreamsDifferes, {})) DemanderStream(Genre);
  };
  try {
    if (SurFinTransfertBase) SurFinTransfertBase(this, Rejouer);
  } catch (...) {
    EnvoyerDifferes();
    throw;
  }
  EnvoyerDifferes();
}

// ---- Received kinds

bool TCommunicationTcp::TraiterDeconnexion(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) {
  TypeModeDeconnexionApplicatif Cause = MDA_Aucun;
  TDateTime Parametre = 0;
  if (LireDeconnexion(Donnees, Taille, Cause, Parametre) && OnDeconnexionApplicatif)
    OnDeconnexionApplicatif(this, Origine.IdentConnexion, Cause, Parametre);
  return false;
}

bool TCommunicationTcp::TraiterEnvoiRequete(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) {
  TEnteteRequete Entete;
  if (!LireEnteteRequete(Donnees, Taille, Entete)) return true;
  if (TraitementRequeteAutorise(Origine.IdentConnexion, Entete.Requete)) {
    if (ExecuterRequete)
      ExecuterRequete(this, Origine.IdentConnexion, Entete.Requete, Entete.Valeur, Entete.Donnees, Entete.Taille);
  } else {
    const Byte Refus = 0;
    RepondreRequete(Origine, &Refus, 1);
  }
  return true;
}

bool TCommunicationTcp::TraiterEnvoiOrdreReseau(const TypeInfosEchange& Origine, Cardinal Taille,
                                                const Byte* Donnees) {
  TEnteteOrdreReseau Entete;
  if (!LireEnteteOrdreReseau(Donnees, Taille, Entete)) return true;
  const std::string NomOrdre = Entete.NomClasse.GetValeur();
  if (TraitementOrdreReseauAutorise(Origine.IdentConnexion, NomOrdre, Entete.AutorisationsSpeciales)) {
    if (ExecuterOrdreReseau)
      ExecuterOrdreReseau(this, Origine, NomOrdre, Entete.AutorisationsSpeciales, Entete.Donnees, Entete.Taille);
  } else {
    Tracer(2, "TCommunicationTcp(%x, #%d).TraiterEnvoiOrdreReseau (OrdreReseau : %s) : refusé",
           {Id(this), static_cast<long long>(Origine.IdentConnexion), NomOrdre});
    RefuserOrdreReseau(Origine, Entete.Donnees, Entete.Taille);
  }
  return true;
}

void TCommunicationTcp::RefuserOrdreReseau(const TypeInfosEchange& Origine, const Byte* Donnees, Cardinal Taille) {
  // Read only to learn whether the sender waits for an answer; the order is
  // never run. Only order classes may be created from these bytes.
  bool Repondre = true;
  try {
    auto* Flux = Creer<TMemoryStream>(std::string(reinterpret_cast<const char*>(Donnees), Taille));
    IPtr<IFormatter> Formatter(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
    if (TOrdreReseau* Ordre = LireObjetDe<TOrdreReseau>(*Formatter, FormatDe<TFSModeRequete>())) {
      Repondre = Ordre->GetAttendReponse();
      Ordre->Liberer();
    }
  } catch (const std::exception&) {
    Repondre = true;
  }
  if (!Repondre) return;

  Exception Refus(" Réponse forcée sur requete non autorisée");
  TOrdreDeclencherException* Reponse = Creer<TOrdreDeclencherException>(&Refus, nullptr);
  struct TLiberation {
    TOrdreDeclencherException* O;
    ~TLiberation() { O->Liberer(); }
  } Liberation{Reponse};
  auto* Flux = Creer<TMemoryStream>();
  IPtr<IFormatter> Formatter(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
  Formatter->EcrireObjet(Reponse, FormatDe<TFSModeReponse>());
  const std::string& Octets = Flux->Octets();
  RepondreOrdreReseau(Origine, Reponse->ClassName(), static_cast<Cardinal>(Octets.size()),
                      reinterpret_cast<const Byte*>(Octets.data()));
}

bool TCommunicationTcp::TraiterReponseRequete(const TypeInfosEchange& Origine, Cardinal Taille,
                                              const Byte* Donnees) {
  if (OnReceptionReponseRequete) OnReceptionReponseRequete(this, Origine.IdentConnexion, Donnees, Taille);
  return true;
}

bool TCommunicationTcp::TraiterReponseOrdreReseau(const TypeInfosEchange& Origine, Cardinal Taille,
                                                  const Byte* Donnees) {
  TEnteteReponseOrdreReseau Entete;
  if (!LireEnteteReponseOrdreReseau(Donnees, Taille, Entete)) return true;
  if (OnReceptionReponseOrdre)
    OnReceptionReponseOrdre(this, Origine, Entete.NomClasse.GetValeur(), Entete.Donnees, Entete.Taille);
  return true;
}

// ---- Sending

bool TCommunicationTcp::RepondreRequete(const TypeInfosEchange& Destinataire, const Byte* Donnees, Cardinal Taille) {
  return EnvoyerOrdre(Destinataire, CM_REPONDRE_REQUETE, 0, Taille, Donnees);
}

bool TCommunicationTcp::RepondreOrdreReseau(const TypeInfosEchange& Destinataire, std::string_view NomOrdre,
                                            Cardinal Taille, const Byte* Donnees) {
  std::vector<Byte> Charge;
  try {
    Charge = ConstruireEnteteReponseOrdreReseau(NomOrdre, Donnees, Taille);
  } catch (const ERangeError&) {
    return false;
  }
  return EnvoyerOrdre(Destinataire, CM_REPONDRE_OrdreReseau, 0, static_cast<Cardinal>(Charge.size()),
                      Charge.data());
}

// ---- Socket errors

std::string TCommunicationTcp::TexteEvenementErreur(TEvenementErreurSocket Evenement) {
  switch (Evenement) {
    case EES_Generale:
      return TraduireCle("CommunicationTcpErreurGenerale");
    case EES_Envoi:
      return TraduireCle("CommunicationTcpErreurEnvoi");
    case EES_Reception:
      return TraduireCle("CommunicationTcpErreurLecture");
    case EES_Connexion:
      return TraduireCle("CommunicationTcpConnexionImpossible");
    case EES_Deconnexion:
      return TraduireCle("CommunicationTcpErreurFermeture");
    case EES_Acceptation:
      return TraduireCle("CommunicationTcpErreurAcceptation");
    default:
      return TraduireCle("CommunicationTcpErreurInconnue");
  }
}

std::string TCommunicationTcp::DescriptionSocket() { return GetAdresseServeur() + ":" + GetPortServeur(); }

void TCommunicationTcp::ErreurSocket(TEvenementErreurSocket Evenement, Integer Code) {
  FCodeErreur = Code;
  FErreurEvenement = Evenement;
  Tracer(1, "TCommunicationTcp(%x).ErreurSocket (evenement = %d, code = %d)",
         {Id(this), static_cast<int>(Evenement), Code});
  if (SurErreurSocket) {
    SurErreurSocket(this, Evenement, FCodeErreur);
    return;
  }
  if (Evenement != EES_Envoi) FermerSocketSurErreur();
  FCodeErreur = 0;
  if (Evenement == EES_Deconnexion) return;
  const std::string Texte =
      Format(TraduireCle("CommunicationTcpErreurReseau"), {TexteEvenementErreur(Evenement), DescriptionSocket()}) +
      "\n" + TraduireCle("CommunicationTcpVerifierParametres");
  AfficherMessageDiffere(Texte, "", static_cast<Integer>(ParametresReseau().DelaiAffichageMessage), true,
                         TGenreDialogue::Erreur);
}

// ---- Idle timer

void TCommunicationTcp::SetKeepSocketTcpAlive(bool Valeur) {
  if (FKeepSocketTcpAlive == Valeur) return;
  FKeepSocketTcpAlive = Valeur;
  RedemarrerInactivite();
}

void TCommunicationTcp::ArreterInactivite() {
  if (FMinuterieInactivite) BoucleEvenements().ArreterMinuterie(std::exchange(FMinuterieInactivite, 0));
}

void TCommunicationTcp::RedemarrerInactivite() {
  ArreterInactivite();
  if (!FKeepSocketTcpAlive || !ConnexionEtablie()) return;
  std::weak_ptr<int> Vivant = FVivantTcp;
  FMinuterieInactivite = BoucleEvenements().DemarrerMinuterie(ParametresReseau().DelaiInactivite, true,
                                                              [this, Vivant] {
                                                                if (!Vivant.expired()) SurInactivite();
                                                              });
}

// ============================================================================
// TCommunicationTcpClient

TCommunicationTcpClient::TCommunicationTcpClient(TObject* AOwner) : TCommunicationTcp(AOwner) {
  FTampons[0] = TRefBuffer::Adopter(Creer<TBufferDynamique>());
  FTampons[1] = TRefBuffer::Adopter(Creer<TBufferDynamique>());
  using T = TCommunicationTcpClient;
  DeclarerOrdre(CM_ENVOYER_INFOS_VERSION, "CM_ENVOYER_INFOS_VERSION", TypeVersion::TailleOctets,
                TypeVersion::TailleOctets, Gestionnaire<T, &T::TraiterInfosVersion>());
  DeclarerOrdre(CM_ENVOYER_IDENT_CONNEXION, "CM_ENVOYER_IDENT_CONNEXION", 8, 8,
                Gestionnaire<T, &T::TraiterIdentConnexion>());
  DeclarerOrdre(CM_DEBUT_REQUETE, "CM_DEBUT_REQUETE", 0, 0,
                [](TCommunicationIp* c, const TypeInfosEchange& o, Cardinal, const Byte*) {
                  auto* Tcp = static_cast<T*>(c);
                  if (Tcp->TraiterDebutRequete) Tcp->TraiterDebutRequete(Tcp, o.IdentConnexion);
                  return true;
                });
  DeclarerOrdre(CM_FIN_REQUETE, "CM_FIN_REQUETE", 0, 0,
                [](TCommunicationIp* c, const TypeInfosEchange& o, Cardinal, const Byte*) {
                  auto* Tcp = static_cast<T*>(c);
                  if (Tcp->TraiterFinRequete) Tcp->TraiterFinRequete(Tcp, o.IdentConnexion);
                  return true;
                });
  DeclarerOrdre(CM_REPONDRE_ORDRE_UTIL, "CM_REPONDRE_ORDRE_UTIL", 5, 5,
                Gestionnaire<T, &T::TraiterReponseOrdreUtilisateur>());
  DeclarerOrdre(CM_REPONDRE_TRAITEMENT_LONG, "CM_REPONDRE_TRAITEMENT_LONG", 1, 1,
                Gestionnaire<T, &T::TraiterReponseTraitementLong>());
  DeclarerOrdre(CM_TRAITEMENT_LONG_MODIFIE, "CM_TRAITEMENT_LONG_MODIFIE", 403, 403,
                Gestionnaire<T, &T::TraiterTraitementLongModifie>());
  DeclarerOrdre(CM_REPONSE_HTTP_VIDE, "CM_REPONSE_HTTP_VIDE", 0, 0,
                [](TCommunicationIp*, const TypeInfosEchange&, Cardinal, const Byte*) { return true; });
}

TCommunicationTcpClient::~TCommunicationTcpClient() {
  // Normally closed by BeforeDestruction; a half-built object still lets go
  // of its watches.
  auto& Boucle = BoucleEvenements();
  if (FSurveillance) Boucle.ArreterSurveillance(FSurveillance);
  if (FSurveillanceEcoute) Boucle.ArreterSurveillance(FSurveillanceEcoute);
}

std::string TCommunicationTcpClient::NomPort() { return FRole == RoleEcoute ? GetPortLocal() : GetPortServeur(); }

std::string TCommunicationTcpClient::DescriptionSocket() {
  if (FRole == RoleAccepte)
    return TIPAddress(FAdressePair.sin_addr.s_addr).ToString() + ":" + std::to_string(ntohs(FAdressePair.sin_port));
  return FRole == RoleEcoute ? GetAdresseLocale() + ":" + GetPortLocal() : TCommunicationTcp::DescriptionSocket();
}

bool TCommunicationTcpClient::InfosConnexion(Integer Index, TBufferDynamique*& Tampon,
                                             TypeParametresCryptage*& Parametres) {
  if (Index != 0 && Index != 1) return TCommunicationTcp::InfosConnexion(Index, Tampon, Parametres);
  Tampon = FTampons[Index].get();
  Parametres = &FParametres[Index];
  return true;
}

bool TCommunicationTcpClient::TraitementOrdreReseauAutorise(Cardinal IdentConnexion, const std::string& NomOrdre,
                                                            Cardinal AutorisationsSpeciales) {
  return TAutorisationOrdresServeur::NomAutorise(NomOrdre) &&
         TCommunicationTcp::TraitementOrdreReseauAutorise(IdentConnexion, NomOrdre, AutorisationsSpeciales);
}

// ---- Addresses and ports

bool TCommunicationTcpClient::ResoudrePortTcp(const std::string& Texte, Word& Port) {
  long long Valeur;
  if (EntierDe(Texte, Valeur)) {
    if (Valeur < 0 || Valeur > 0xFFFF) return false;
    Port = static_cast<Word>(Valeur);
    return true;
  }
  std::uint16_t PortReseau;
  if (!ResoudreService(Texte, false, PortReseau)) return false;
  Port = ntohs(PortReseau);
  return true;
}

bool TCommunicationTcpClient::ResoudreAdresseTcp(const std::string& Texte, Cardinal& AdresseReseau) {
  if (auto Adresse = TIPAddress::Analyser(SansBlancs(Texte))) {
    AdresseReseau = Adresse->GetAdresse();
    return true;
  }
  std::uint32_t Resolue;
  if (!ResoudreNomHote(Texte, Resolue)) return false;
  AdresseReseau = Resolue;
  return true;
}

// ---- Activation

bool TCommunicationTcpClient::ActiverCommunication() {
  if (FRole == RoleEcoute) {
    Tracer(1, "TCommunicationTcpClient(%x).ActiverCommunication (port local = \"%s\", adresse locale = \"%s\") --->",
           {Id(this), GetPortLocal(), GetAdresseLocale()});
  } else {
    Tracer(1,
           "TCommunicationTcpClient(%x).ActiverCommunication (port serveur = \"%s\", adresse serveur = \"%s\") --->",
           {Id(this), GetPortServeur(), GetAdresseServeur()});
  }
  bool Ok;
  {
    TIndentation Indentation;
    FIdentConnexion = 0;
    // A new connection may reach another server, or the same one upgraded.
    FVersionServeur = TypeVersion();
    Ok = FRole == RoleEcoute ? OuvrirEcoute() : FRole == RoleAccepte ? OuvrirAcceptee() : OuvrirConnexion();
    if (Ok) Ok = TCommunicationTcp::ActiverCommunication();
  }
  Tracer(1, "TCommunicationTcpClient(%x).ActiverCommunication () <---", {Id(this)});
  return Ok;
}

bool TCommunicationTcpClient::OuvrirConnexion() {
  Word Port = 0;
  if (!ResoudrePortTcp(GetPortServeur(), Port)) return false;
  Cardinal Adresse = 0;
  const bool Trouvee = ResoudreAdresseTcp(GetAdresseServeur(), Adresse);
  TSocket Socket;
  if (CreerSocketTcp(Socket) != 0) return false;
  FSocket = std::move(Socket);
  ++FGeneration;
  FEtat = TEtat::Connexion;
  FFinDeFlux = false;
  FAdressePair = AdresseIPv4(Adresse, htons(Port));
  // Only the end of the connection attempt is watched until it completes.
  std::weak_ptr<int> Vivant = FVivantTcp;
  FEvenementsSurveilles = EvtEcriture;
  FSurveillance = BoucleEvenements().Surveiller(FSocket.Fd(), FEvenementsSurveilles, [this, Vivant](int, unsigned e) {
    if (!Vivant.expired()) SurEvenementSocket(e);
  });
  // A refusal or an unknown host comes through the socket error path, after
  // the activation, as a connection that fails later would.
  const int Erreur = Trouvee ? ConnecterSocket(FSocket.Fd(), FAdressePair) : EHOSTUNREACH;
  if (Erreur != 0 && Erreur != EINPROGRESS) AbandonnerConnexion(EES_Connexion, Erreur, true);
  return true;
}

bool TCommunicationTcpClient::OuvrirEcoute() {
  Word Port = 0;
  if (!ResoudrePortTcp(GetPortLocal(), Port)) return false;
  auto Adresse = TIPAddress::Analyser(GetAdresseLocale());
  if (!Adresse) return false;
  TSocket Ecoute;
  sockaddr_in Liee{};
  if (EcouterTcp(Ecoute, AdresseIPv4(Adresse->GetAdresse(), htons(Port)), SOMAXCONN, &Liee) != 0) return false;
  FEcoute = std::move(Ecoute);
  FPortEcoute = ntohs(Liee.sin_port);
  std::weak_ptr<int> Vivant = FVivantTcp;
  FSurveillanceEcoute = BoucleEvenements().Surveiller(FEcoute.Fd(), EvtLecture, [this, Vivant](int, unsigned e) {
    if (!Vivant.expired()) SurEvenementEcoute(e);
  });
  return true;
}

bool TCommunicationTcpClient::AdopterConnexion(TSocket Socket, const sockaddr_in& Pair, Cardinal IdentConnexion) {
  if (GetActif() || !Socket.Valide()) return false;
  FRole = RoleAccepte;
  FSocketAdopte = std::move(Socket);
  FAdressePair = Pair;
  FIdentAdopte = IdentConnexion;
  const bool Ok = Activer();
  FSocketAdopte.Fermer();
  return Ok;
}

bool TCommunicationTcpClient::OuvrirAcceptee() {
  if (!FSocketAdopte.Valide()) return false;
  FIdentConnexion = FIdentAdopte;
  PrendreSocketAccepte(std::move(FSocketAdopte), FAdressePair);
  SetCodeErreur(0);
  FEtat = TEtat::Connecte;
  return true;
}

void TCommunicationTcpClient::PrendreSocketAccepte(TSocket Socket, const sockaddr_in& Pair) {
  FSocket = std::move(Socket);
  ++FGeneration;
  FAdressePair = Pair;
  FFinDeFlux = false;
  std::weak_ptr<int> Vivant = FVivantTcp;
  FEvenementsSurveilles = EvtLecture;
  FSurveillance = BoucleEvenements().Surveiller(FSocket.Fd(), FEvenementsSurveilles, [this, Vivant](int, unsigned e) {
    if (!Vivant.expired()) SurEvenementSocket(e);
  });
}

void TCommunicationTcpClient::SurEvenementEcoute(unsigned) {
  TSocket Client;
  sockaddr_in Pair{};
  const int Erreur = AccepterConnexion(FEcoute.Fd(), Client, &Pair);
  if (Erreur != 0) {
    if (!EstAttente(Erreur)) ErreurSocket(EES_Acceptation, Erreur);
    return;
  }
  if (!GetActif()) return;
  if (SurConnexionAcceptee) {
    // Each connection goes to an object of its own.
    if (DemanderConnexion(Pair)) SurConnexionAcceptee(this, Client, Pair);
    return;
  }
  // Without a taker, one client at a time.
  if (FSocket.Valide() || !DemanderConnexion(Pair)) return;
  PrendreSocketAccepte(std::move(Client), Pair);
  ConnexionSocket();
}

void TCommunicationTcpClient::ConnexionSocket() {
  Tracer(1, "TCommunicationTcpClient.ConnexionSocket() --->");
  {
    TIndentation Indentation;
    SetCodeErreur(0);
    FEtat = TEtat::Connecte;
    AjusterSurveillance();
    if (SurConnexionSocket) SurConnexionSocket(this, FIdentConnexion, 0);
    RedemarrerInactivite();
  }
  Tracer(1, "TCommunicationTcpClient.ConnexionSocket() <---");
}

void TCommunicationTcpClient::DeconnexionSocket() {
  if (FRole == RoleEcoute && GetActif()) {
    // The relayed client left: the listener stays for the next one.
    FermerSocket();
    FParametres[0].Reinitialiser();
    FParametres[1].Reinitialiser();
    FTampons[0]->Vider();
    FTampons[1]->Vider();
    if (AttenteEnCours()) LibererAttente(false);
  } else if (GetActif()) {
    Desactiver(MDA_Aucun, true);
  } else {
    FermerSocket();
  }
  if (SurDeconnexionSocket) SurDeconnexionSocket(this, FIdentConnexion, 0);
}

bool TCommunicationTcpClient::DesactiverCommunication(TypeModeDeconnexionApplicatif Prevenir) {
  Tracer(1, "TCommunicationTcpClient(%x).DesactiverCommunication () --->", {Id(this)});
  {
    TIndentation Indentation;
    // The notice goes into the socket (or the pending output) here; the
    // socket is then flushed and shut before it closes.
    TCommunicationTcp::DesactiverCommunication(Prevenir);
    ArreterInactivite();
    EffacerIndicateurs(true, false);
    FermerSocket();
    FermerEcoute();
    FParametres[0].Reinitialiser();
    FParametres[1].Reinitialiser();
    FTampons[0]->Vider();
    FTampons[1]->Vider();
    if (AttenteEnCours()) LibererAttente(false);
    EffacerIndicateurs(false, true);
  }
  Tracer(1, "TCommunicationTcpClient(%x).DesactiverCommunication () <---", {Id(this)});
  return true;
}

void TCommunicationTcpClient::FermerSocket() {
  auto& Boucle = BoucleEvenements();
  if (FSurveillance) Boucle.ArreterSurveillance(std::exchange(FSurveillance, 0));
  FEvenementsSurveilles = 0;
  if (FSocket.Valide()) {
    const int Fd = FSocket.Fd();
    if (FEtat == TEtat::Connecte) {
      // What is pending leaves first, then the end of stream: the peer sees
      // a goodbye before the close. Bytes the peer sent and nobody read
      // would make the close a reset, which may lose that goodbye: they are
      // read and dropped.
      FTampons[0]->EcrireSocket(Fd);
      FermerEcriture(Fd);
      Byte Poubelle[4096];
      for (int i = 0; i < 256 && RecevoirSocket(Fd, Poubelle, sizeof Poubelle) > 0; ++i) {
      }
    }
    FSocket.Fermer();
  }
  FEtat = TEtat::Ferme;
  FFinDeFlux = false;
  ++FGeneration;
}

void TCommunicationTcpClient::FermerEcoute() {
  if (FSurveillanceEcoute) BoucleEvenements().ArreterSurveillance(std::exchange(FSurveillanceEcoute, 0));
  FEcoute.Fermer();
  FPortEcoute = 0;
}

void TCommunicationTcpClient::FermerSocketSurErreur() {
  if (FEtat == TEtat::Connexion || FEtat == TEtat::Connecte) AbandonnerConnexion(EES_Generale, 0, true);
}

void TCommunicationTcpClient::AbandonnerConnexion(TEvenementErreurSocket Evenement, Integer Code, bool Deconnexion) {
  if (FEtat == TEtat::Abandonne || FEtat == TEtat::Ferme) return;
  FEtat = TEtat::Abandonne;
  if (FSurveillance) BoucleEvenements().ArreterSurveillance(std::exchange(FSurveillance, 0));
  FEvenementsSurveilles = 0;
  ArreterInactivite();
  const UInt64 Generation = FGeneration;
  std::weak_ptr<int> Vivant = FVivantTcp;
  // Reported from a task: the error may come from deep inside a send made by
  // any caller, which must not find the object closed under it.
  BoucleEvenements().Poster([this, Vivant, Generation, Evenement, Code, Deconnexion] {
    if (Vivant.expired() || Generation != FGeneration) return;
    if (Code != 0) ErreurSocket(Evenement, Code);
    if (Generation != FGeneration) return;
    if (Deconnexion)
      DeconnexionSocket();
    else if (GetActif())
      Desactiver(MDA_Aucun, true);
    else
      FermerSocket();
  });
}

// ---- Socket notices

void TCommunicationTcpClient::SurEvenementSocket(unsigned Evenements) {
  if (FEtat == TEtat::Connexion) {
    if (!(Evenements & (EvtEcriture | EvtErreur))) return;
    const int Erreur = ErreurEnAttente(FSocket.Fd());
    if (Erreur == 0 && (Evenements & EvtEcriture))
      ConnexionSocket();
    else
      AbandonnerConnexion(EES_Connexion, Erreur ? Erreur : ECONNREFUSED, true);
    return;
  }
  if (FEtat != TEtat::Connecte) return;
  const UInt64 Generation = FGeneration;
  std::weak_ptr<int> Vivant = FVivantTcp;
  if (Evenements & (EvtLecture | EvtErreur)) {
    try {
      LireSocket();
    } catch (const Exception& E) {
      SurErreurLecture(E);
      return;
    }
  }
  if (Vivant.expired() || Generation != FGeneration || FEtat != TEtat::Connecte || FFinDeFlux) return;
  if (Evenements & EvtEcriture) EcrireEnAttente();
}

void TCommunicationTcpClient::LireSocket() {
  ArreterInactivite();
  int Erreur = 0;
  const bool Lu = FTampons[1]->LireSocket(FSocket.Fd(), &Erreur);
  RedemarrerInactivite();
  if (Lu) {
    DonneesRecues(FTampons[1].get(), &FParametres[1], &FAdressePair);
  } else if (Erreur == 0) {
    FinDeFlux();
  } else if (!EstAttente(Erreur)) {
    AbandonnerConnexion(EstFermeture(Erreur) ? EES_Deconnexion : EES_Reception, Erreur, true);
  }
}

void TCommunicationTcpClient::FinDeFlux() {
  if (FSurveillance) BoucleEvenements().ArreterSurveillance(std::exchange(FSurveillance, 0));
  FEvenementsSurveilles = 0;
  ArreterInactivite();
  FFinDeFlux = true;
  AttendreFinDeFlux(FTampons[1]->TailleDisponible());
}

void TCommunicationTcpClient::AttendreFinDeFlux(std::size_t TailleVue) {
  // The messages already received are dispatched by tasks queued before
  // this one; while they make progress, look again after them.
  const UInt64 Generation = FGeneration;
  std::weak_ptr<int> Vivant = FVivantTcp;
  BoucleEvenements().Poster([this, Vivant, Generation, TailleVue] {
    if (Vivant.expired() || Generation != FGeneration || !FFinDeFlux) return;
    const std::size_t Taille = FTampons[1]->TailleDisponible();
    if (Taille != 0 && Taille != TailleVue && GetActif()) {
      AttendreFinDeFlux(Taille);
      return;
    }
    FFinDeFlux = false;
    DeconnexionSocket();
  });
}

void TCommunicationTcpClient::AjusterSurveillance() {
  if (!FSurveillance) return;
  const unsigned Voulus = EvtLecture | (FTampons[0]->EstVide() ? 0u : unsigned(EvtEcriture));
  if (Voulus != FEvenementsSurveilles) {
    FEvenementsSurveilles = Voulus;
    BoucleEvenements().ModifierSurveillance(FSurveillance, Voulus);
  }
}

void TCommunicationTcpClient::EcrireEnAttente() {
  ArreterInactivite();
  int Erreur = 0;
  FTampons[0]->EcrireSocket(FSocket.Fd(), &Erreur);
  if (Erreur != 0 && !EstAttente(Erreur)) {
    AbandonnerConnexion(EstFermeture(Erreur) ? EES_Deconnexion : EES_Envoi, Erreur, true);
    return;
  }
  AjusterSurveillance();
  RedemarrerInactivite();
}

void TCommunicationTcpClient::EmettreTrame(const TypeInfosEchange& Destinataire, const Byte* Trame, Cardinal Taille) {
  if (Destinataire.TypeAdresse != TAE_Connexion) return;
  if (FEtat != TEtat::Connecte || !FSocket.Valide()) return;
  std::vector<Byte> Copie;
  const std::span<const Byte> AEcrire = Chiffrer(std::span<const Byte>(Trame, Taille), Copie, FParametres[0]);
  ArreterInactivite();
  const int Fd = FSocket.Fd();
  int Erreur = 0;
  std::size_t Envoye = 0;
  if (FTampons[0]->EstVide()) {
    const std::size_t Morceau = std::max<std::size_t>(1, ParametresReseau().TailleMorceauEcritureTcp);
    while (Envoye < AEcrire.size()) {
      const std::size_t n = std::min(Morceau, AEcrire.size() - Envoye);
      const ssize_t Pris = EnvoyerSocket(Fd, AEcrire.data() + Envoye, n);
      if (Pris < 0) {
        if (!EstAttente(Pris)) Erreur = static_cast<int>(-Pris);
        break;
      }
      Envoye += static_cast<std::size_t>(Pris);
      if (static_cast<std::size_t>(Pris) < n) break;
    }
  } else {
    // Older output first, in order.
    FTampons[0]->EcrireSocket(Fd, &Erreur);
    if (EstAttente(Erreur)) Erreur = 0;
  }
  if (Erreur != 0) {
    // Dropping only the rest of the frame would leave a torn frame on the
    // stream: the connection cannot go on.
    AbandonnerConnexion(EstFermeture(Erreur) ? EES_Deconnexion : EES_Envoi, Erreur, true);
    return;
  }
  if (Envoye < AEcrire.size()) {
    FTampons[0]->Ajouter(AEcrire.data() + Envoye, AEcrire.size() - Envoye);
    if (FTampons[0]->TailleDisponible() > ParametresReseau().TailleMaximaleEnAttente) {
      Tracer(1, "TCommunicationTcpClient(%x).EmettreTrame () : trop de données en attente", {Id(this)});
      AbandonnerConnexion(EES_Generale, 0, false);
      return;
    }
  }
  AjusterSurveillance();
  RedemarrerInactivite();
}

// ---- Synchronous wait

bool TCommunicationTcpClient::EnvoyerEtAttendre(const TypeInfosEchange& Destinataire, Cardinal Code, Byte Mode,
                                                Cardinal Delai, Cardinal Taille, const Byte* Donnees) {
  auto& Boucle = BoucleEvenements();
  // One wait at a time: a second one (from a handler run by the first one's
  // loop) first lets the first end.
  if (!FReponseArrivee) {
    std::weak_ptr<int> Vivant = FVivantTcp;
    const bool Finie = Boucle.AttendreQue([this, Vivant] { return Vivant.expired() || FReponseArrivee; });
    if (!Finie || Vivant.expired()) return false;
  }
  // Nothing would ever answer.
  if (!ConnexionEtablie()) return false;
  const bool Sauve = FReponsePositive;
  FReponseArrivee = false;
  FReponsePositive = false;
  if (!EnvoyerOrdre(Destinataire, Code, Mode, Taille, Donnees)) {
    FReponseArrivee = true;
    FReponsePositive = Sauve;
    return false;
  }
  std::weak_ptr<int> Vivant = FVivantTcp;
  Attendre(Delai);
  if (Vivant.expired()) return false;  // freed by a handler while waiting
  const bool Resultat = FReponsePositive;
  FReponsePositive = Sauve;
  return Resultat;
}

void TCommunicationTcpClient::Attendre(Cardinal Delai) {
  auto& Boucle = BoucleEvenements();
  const Cardinal Limite = Delai ? Delai : ParametresReseau().DelaiMaximalAttente;
  const UInt64 Numero = ++FNumeroAttente;
  TIdMinuterie Minuterie = 0;
  if (Limite) {
    std::weak_ptr<int> Vivant = FVivantTcp;
    // Releases this wait only, not one that started after it.
    Minuterie = Boucle.DemarrerMinuterie(Limite, false, [this, Vivant, Numero] {
      if (!Vivant.expired() && FNumeroAttente == Numero && !FReponseArrivee) LibererAttente(false);
    });
  }
  std::weak_ptr<int> Vivant = FVivantTcp;
  const bool Arrivee = Boucle.AttendreQue([this, Vivant] { return Vivant.expired() || FReponseArrivee; });
  if (Vivant.expired()) return;
  if (Minuterie) Boucle.ArreterMinuterie(Minuterie);
  // The program is ending: the wait is given up.
  if (!Arrivee) FReponseArrivee = true;
}

void TCommunicationTcpClient::LibererAttente(bool Positive) {
  FReponsePositive = Positive;
  FReponseArrivee = true;
}

// ---- Server version

TypeVersion TCommunicationTcpClient::DemanderInfosVersion() {
  if (VersionNulle(FVersionServeur) &&
      !EnvoyerEtAttendre(DestinataireServeur(), CM_DEMANDER_INFOS_VERSION, 0, ParametresReseau().DelaiQuestionVersion))
    FVersionServeur = TypeVersion();
  return FVersionServeur;
}

// ---- Received kinds

bool TCommunicationTcpClient::TraiterHostServeur(const TypeInfosEchange& Origine, Cardinal Taille,
                                                 const Byte* Donnees) {
  if (Taille == TailleEnvoiHostServeur) SignalerHostServeur(Origine, TypeEnvoiHostServeur::LireOctets(Donnees));
  return true;
}

bool TCommunicationTcpClient::TraiterDemandeHost(const TypeInfosEchange& Origine, Cardinal, const Byte*) {
  TraiterDemandeHostClient(Origine);
  return true;
}

bool TCommunicationTcpClient::TraiterInfosVersion(const TypeInfosEchange&, Cardinal Taille, const Byte* Donnees) {
  if (Taille == TypeVersion::TailleOctets) {
    FVersionServeur = TypeVersion::LireOctets(Donnees);
    LibererAttente(true);
  } else {
    LibererAttente(false);
  }
  return true;
}

bool TCommunicationTcpClient::TraiterIdentConnexion(const TypeInfosEchange&, Cardinal, const Byte* Donnees) {
  const Cardinal Genre = LireCardinalLE(Donnees);
  const Cardinal Ident = LireCardinalLE(Donnees + 4);
  if (Genre == 0) {
    if (Ident == FIdentConnexion) return true;
    FIdentConnexion = Ident;
  }
  std::weak_ptr<int> Vivant = FVivantTcp;
  if (SurInfoConnexion) SurInfoConnexion(this, Genre, Ident);
  if (SurCommunicationPrete) SurCommunicationPrete(this, Ident);
  if (Vivant.expired() || !GetActif()) return false;
  // The server will ask who this client is: the answer goes now.
  if (Genre == 0) TraiterDemandeHostClient(DestinataireServeur());
  if (SurVerificationVersion) {
    std::unique_ptr<IPatience2> Fenetre = CreerPatience2(TraduireCle("CommunicationTcpRecuperationVersion"));
    Fenetre->Show();
    Fenetre->Update();
    bool Acceptee;
    try {
      const TypeVersion Version = DemanderInfosVersion();
      Acceptee = SurVerificationVersion(Version);
    } catch (...) {
      Fenetre->Hide();
      throw;
    }
    Fenetre->Hide();
    if (Vivant.expired()) return false;
    if (!Acceptee) {
      Desactiver(MDA_VersionRefusee);
      return false;
    }
  }
  return true;
}

bool TCommunicationTcpClient::TraiterReponseOrdreUtilisateur(const TypeInfosEchange& Origine, Cardinal,
                                                             const Byte* Donnees) {
  FResultatOrdreUtil = Donnees[0];
  FObjetOrdreUtil = LireCardinalLE(Donnees + 1);
  LibererAttente(true);
  if (SurReponseOrdreUtilisateur)
    SurReponseOrdreUtilisateur(this, Origine.IdentConnexion, FResultatOrdreUtil, FObjetOrdreUtil);
  return true;
}

bool TCommunicationTcpClient::TraiterReponseTraitementLong(const TypeInfosEchange&, Cardinal Taille,
                                                           const Byte* Donnees) {
  if (Taille == 1) {
    FReponseTraitementLong = Donnees[0];
    LibererAttente(true);
  } else {
    FReponseTraitementLong = 0;
    LibererAttente(false);
  }
  return true;
}

bool TCommunicationTcpClient::TraiterTraitementLongModifie(const TypeInfosEchange& Origine, Cardinal,
                                                           const Byte* Donnees) {
  if (ChangerTraitementLongServeur(Donnees[0] != 0)) SignalerTraitementLong(GP_Serveur, Origine.IdentConnexion);
  return true;
}

// ---- Sending

bool TCommunicationTcpClient::EnvoyerMessage(const TypeInfosEchange& Destinataire, std::span<const Byte> Message) {
  if (Message.size() != TailleMessageStr) return false;
  return EnvoyerOrdre(Destinataire, CM_ENVOYER_MESSAGE, 0, TailleMessageStr, Message.data());
}

bool TCommunicationTcpClient::RepondreOrdreUtilisateur(Cardinal Ident, Byte Resultat, Cardinal Objet) {
  Byte Octets[5] = {Resultat};
  EcrireCardinalLE(Octets + 1, Objet);
  return EnvoyerOrdre(InfosEchange(Ident), CM_REPONDRE_ORDRE_UTIL, 0, sizeof Octets, Octets);
}

bool TCommunicationTcpClient::EnvoyerNomUtilisateur(Cardinal Ident, const TypeChaineCourte100Ansi& Nom) {
  Byte Octets[TypeChaineCourte100Ansi::TailleOctets];
  Nom.EcrireOctets(Octets);
  return EnvoyerOrdre(InfosEchange(Ident), CM_ENVOYER_NOM_UTILISATEUR, 0, sizeof Octets, Octets);
}

bool TCommunicationTcpClient::DemanderUtilisateurs(Cardinal Ident) {
  return EnvoyerEtAttendre(InfosEchange(Ident), CM_DEMANDER_UTILISATEURS, 0, 0);
}

bool TCommunicationTcpClient::DemanderProfilsServeur(Cardinal Ident) {
  return EnvoyerEtAttendre(InfosEchange(Ident), CM_DEMANDER_PROFILS_SRV, 0, 0);
}

bool TCommunicationTcpClient::EnvoyerOrdreUtilisateur(Cardinal Ident, Cardinal Code, const std::vector<Byte>& Charge,
                                                      bool Attendre, Cardinal* Objet) {
  const TypeInfosEchange Destinataire = InfosEchange(Ident);
  const auto Taille = static_cast<Cardinal>(Charge.size());
  if (!Attendre) return EnvoyerOrdre(Destinataire, Code, 0, Taille, Charge.data());
  FResultatOrdreUtil = 0;
  FObjetOrdreUtil = 0;
  if (!EnvoyerEtAttendre(Destinataire, Code, 0, 0, Taille, Charge.data())) return false;
  if (Objet) *Objet = FObjetOrdreUtil;
  return FResultatOrdreUtil != 0;
}

bool TCommunicationTcpClient::CreerUtilisateur(Cardinal Ident, const TypeLoginCrypte& Login, bool Attendre,
                                               Cardinal* Objet) {
  std::vector<Byte> Charge(std::begin(Login.Octets), std::end(Login.Octets));
  return EnvoyerOrdreUtilisateur(Ident, CM_CREER_UTILISATEUR, Charge, Attendre, Objet);
}

bool TCommunicationTcpClient::ModifierUtilisateur(Cardinal Ident, const std::vector<Byte>& Utilisateur,
                                                  bool Attendre) {
  TSerializationTypeUtilisateur Serialisation;
  Serialisation.DepuisEnregistrement(Utilisateur);
  // No user base to write the record with: nothing to send.
  if (Serialisation.Octets().empty()) return false;
  return EnvoyerOrdreUtilisateur(Ident, CM_MODIFIER_UTILISATEUR, Serialisation.Octets(), Attendre, nullptr);
}

bool TCommunicationTcpClient::SupprimerUtilisateur(Cardinal Ident, Cardinal Utilisateur, bool Attendre) {
  std::vector<Byte> Charge(4);
  EcrireCardinalLE(Charge.data(), Utilisateur);
  return EnvoyerOrdreUtilisateur(Ident, CM_SUPPRIMER_UTILISATEUR, Charge, Attendre, nullptr);
}

bool TCommunicationTcpClient::CreerGroupeUtilisateurs(Cardinal Ident, const TypeChaineCourte32& Nom, bool Attendre,
                                                      Cardinal* Objet) {
  std::vector<Byte> Charge(TypeChaineCourte32::TailleOctets);
  Nom.EcrireOctets(Charge.data());
  return EnvoyerOrdreUtilisateur(Ident, CM_CREER_GROUPE_UTILISATEURS, Charge, Attendre, Objet);
}

bool TCommunicationTcpClient::ModifierGroupeUtilisateurs(Cardinal Ident, const std::vector<Byte>& Groupe,
                                                         bool Attendre) {
  TSerializationTypeGroupeUtilisateurs Serialisation;
  Serialisation.DepuisEnregistrement(Groupe);
  if (Serialisation.Octets().empty()) return false;
  return EnvoyerOrdreUtilisateur(Ident, CM_MODIFIER_GROUPE_UTILISATEURS, Serialisation.Octets(), Attendre, nullptr);
}

bool TCommunicationTcpClient::SupprimerGroupeUtilisateurs(Cardinal Ident, Cardinal Groupe, bool Attendre) {
  std::vector<Byte> Charge(4);
  EcrireCardinalLE(Charge.data(), Groupe);
  return EnvoyerOrdreUtilisateur(Ident, CM_SUPPRIMER_GROUPE_UTILISATEURS, Charge, Attendre, nullptr);
}

bool TCommunicationTcpClient::CreerAffectation(Cardinal Ident, std::span<const Byte> Affectation, bool Attendre,
                                               Cardinal* Objet) {
  if (Affectation.size() != TailleEnregistrementAffectation) return false;
  return EnvoyerOrdreUtilisateur(Ident, CM_CREER_AFFECTATION_UTIL,
                                 std::vector<Byte>(Affectation.begin(), Affectation.end()), Attendre, Objet);
}

bool TCommunicationTcpClient::ModifierAffectation(Cardinal Ident, std::span<const Byte> Affectation, bool Attendre) {
  if (Affectation.size() != TailleEnregistrementAffectation) return false;
  return EnvoyerOrdreUtilisateur(Ident, CM_MODIFIER_AFFECTATION_UTIL,
                                 std::vector<Byte>(Affectation.begin(), Affectation.end()), Attendre, nullptr);
}

bool TCommunicationTcpClient::DemanderTraitementLong(bool EnCours, const TypeChaineCourte200& Libelle) {
  Byte Octets[1 + TypeChaineCourte200::TailleOctets] = {Byte(EnCours ? 1 : 0)};
  Libelle.EcrireOctets(Octets + 1);
  FReponseTraitementLong = 0;
  EnvoyerEtAttendre(DestinataireServeur(), CM_DEMANDER_TRAITEMENT_LONG, 0, 0, sizeof Octets, Octets);
  return FReponseTraitementLong != 0;
}

bool TCommunicationTcpClient::DemanderEnregistrement(Byte Valeur) {
  return EnvoyerEtAttendre(DestinataireServeur(), CM_DEMANDER_ENREGISTREMENT, 0, 0, 1, &Valeur);
}

bool TCommunicationTcpClient::DemanderModeExclusif(Byte Valeur) {
  return EnvoyerOrdre(DestinataireServeur(), CM_DEMANDER_MODE_EXCLUSIF, 0, 1, &Valeur);
}

bool TCommunicationTcpClient::LibererModeExclusif(Byte Valeur1, Byte Valeur2, bool Attendre) {
  const Byte Octets[2] = {Valeur1, Valeur2};
  if (!Attendre) return EnvoyerOrdre(DestinataireServeur(), CM_LIBERER_MODE_EXCLUSIF, 0, 2, Octets);
  return EnvoyerEtAttendre(DestinataireServeur(), CM_LIBERER_MODE_EXCLUSIF, 0, 0, 2, Octets);
}

bool TCommunicationTcpClient::EnvoyerDebutRequete() {
  return EnvoyerOrdre(TypeInfosEchange{0, TAE_Aucune}, CM_DEBUT_REQUETE, 0);
}

bool TCommunicationTcpClient::EnvoyerFinRequete() {
  return EnvoyerOrdre(TypeInfosEchange{0, TAE_Aucune}, CM_FIN_REQUETE, 0);
}

bool TCommunicationTcpClient::EnvoyerIdentConnexion(Cardinal Ident, Cardinal Genre, Cardinal Identifiant) {
  Byte Octets[8];
  EcrireCardinalLE(Octets, Genre);
  EcrireCardinalLE(Octets + 4, Identifiant);
  return EnvoyerOrdre(InfosEchange(Ident), CM_ENVOYER_IDENT_CONNEXION, 0, sizeof Octets, Octets);
}

}  // namespace grd
