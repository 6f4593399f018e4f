#include "net/CommunicationIp.h"
#include "platform/Processus.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "framework/TraceSimple.h"
#include "framework/Traces.h"
#include "net/ParametresReseau.h"
#include "net/TraceProtocole.h"
#include "net/TraceReseauInterne.h"
#include "platform/BoucleEvenements.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TCommunicationIp)

// ---- The network trace

namespace {

using trace_reseau::Id;
using trace_reseau::Tracer;
using trace_reseau::TIndentation;

std::mutex& VerrouTrace() {
  static auto* M = new std::mutex;
  return *M;
}
TTraceSimple*& Trace() {
  static TTraceSimple* T = nullptr;
  return T;
}

std::string FichierTraceReseau() {
  std::filesystem::path Chemin = CheminExecutable();
  if (Chemin.empty()) Chemin = "Gradalis";
  Chemin.replace_extension(".Reseau.traces");
  return Chemin.string();
}

// Whether the buffer begins with a whole frame (or with bytes that are not a
// frame at all, which the reader will discard).
bool DebutDeTrameComplet(TBufferDynamique& Tampon) {
  Byte Entete[TailleEnteteTrame];
  Tampon.Marquer();
  bool Complet;
  if (!Tampon.Lire(Entete, 1))
    Complet = false;
  else if (Entete[0] != VersionTrame)
    Complet = true;
  else if (!Tampon.Lire(Entete + 1, TailleEnteteTrame - 1))
    Complet = false;
  else
    Complet = Entete[1] > ModeTrameChiffree || Tampon.TailleDisponible() >= LireCardinalLE(Entete + 2) ||
              LireCardinalLE(Entete + 2) > ParametresReseau().TailleMaximaleTrame;
  Tampon.RevenirAuMarquage();
  return Complet;
}

}  // namespace

TTraceSimple* TraceReseau() {
  std::lock_guard Garde(VerrouTrace());
  TTraceSimple*& T = Trace();
  if (!T) {
    T = Creer<TTraceSimple>("Reseau", FichierTraceReseau(), true, false);
    T->SetNiveau(LireNiveauTrace("Reseau"));
  }
  return T;
}

void InitialiserModuleCommunicationIp() {
  TracerModule("Initialisation du module CommunicationIp.");
  TraceReseau();
}

void FinaliserModuleCommunicationIp() {
  TracerModule("Finalisation du module CommunicationIp.");
  TTraceSimple* T;
  {
    std::lock_guard Garde(VerrouTrace());
    T = std::exchange(Trace(), nullptr);
  }
  if (T) T->Free();
}

// ---- TCommunicationIp

TCommunicationIp::TCommunicationIp(TObject* AOwner)
    : FOwner(AOwner), FCryptage(Creer<TClassCryptageClientServeur>()) {
  FCryptage->SetGenreCryptage(Genre_Cryptage_AES);
  FCodec = std::make_unique<TCodecTrames>(*FCryptage);
  // The handlers call the virtual operations, so a subclass's override runs.
  DeclarerOrdre(CM_DEMANDER_HOST, "CM_DEMANDER_HOST", 0, 0,
                [](TCommunicationIp* c, const TypeInfosEchange& o, Cardinal t, const Byte* d) {
                  return c->TraiterDemandeHost(o, t, d);
                });
  DeclarerOrdre(CM_ENVOYER_HOST, "CM_ENVOYER_HOST", 33, TailleEnvoiHostServeur,
                [](TCommunicationIp* c, const TypeInfosEchange& o, Cardinal t, const Byte* d) {
                  return c->TraiterHostServeur(o, t, d);
                });
  DeclarerOrdre(CM_DECONNEXION, "CM_DECONNEXION", TailleDeconnexion, TailleDeconnexion,
                [](TCommunicationIp* c, const TypeInfosEchange& o, Cardinal t, const Byte* d) {
                  return c->TraiterDeconnexion(o, t, d);
                });
}

TCommunicationIp::~TCommunicationIp() {
  FVivant.reset();
  FOrdres.clear();
}

void TCommunicationIp::BeforeDestruction() {
  if (FActif) Desactiver(MDA_Aucun, true);
  TObject::BeforeDestruction();
}

std::string TCommunicationIp::NomPort() { return FPortLocal; }

void TCommunicationIp::SurMessageRecu(const TypeInfosEchange&, Cardinal, Cardinal, const Byte*) {}

void TCommunicationIp::EmettreTrame(const TypeInfosEchange&, const Byte*, Cardinal) {}

bool TCommunicationIp::TraiterHostServeur(const TypeInfosEchange&, Cardinal, const Byte*) { return true; }

bool TCommunicationIp::TraiterDeconnexion(const TypeInfosEchange&, Cardinal, const Byte*) { return false; }

bool TCommunicationIp::TraiterDemandeHost(const TypeInfosEchange&, Cardinal, const Byte*) { return true; }

bool TCommunicationIp::ActiverCommunication() {
  FActif = true;
  Tracer(1, "TCommunicationIp(%x-%s).ActiverCommunication () !", {Id(this), NomTypeCommunication()});
  return FActif;
}

bool TCommunicationIp::DesactiverCommunication(TypeModeDeconnexionApplicatif Prevenir) {
  if (Prevenir != MDA_Aucun) EnvoyerDeconnexion(DestinataireServeur(), Prevenir, 0);
  FActif = false;
  Tracer(1, "TCommunicationIp(%x-%s).DesactiverCommunication () !", {Id(this), NomTypeCommunication()});
  return true;
}

TypeInfosEchange TCommunicationIp::DestinataireServeur() { return TypeInfosEchange{0, TAE_TousLesServeurs}; }

std::string TCommunicationIp::NomTypeCommunication() const {
  switch (FTypeCommunication) {
    case TC_Udp:
      return "UDP";
    case TC_Tcp:
      return "TCP";
    default:
      return "???";
  }
}

// ---- Kind table

bool TCommunicationIp::DeclarerOrdre(Cardinal Code, std::string_view Nom, Cardinal Minimum, Cardinal Maximum,
                                     TGestionnaireOrdre Gestionnaire) {
  TypeOrdreReseau Ligne;
  Ligne.Code = Code;
  Ligne.Nom = TypeChaineCourte50(Nom);
  Ligne.Minimum = std::min(Minimum, TailleMaximaleOrdre);
  Ligne.Maximum = std::min(Maximum, TailleMaximaleOrdre);
  Ligne.Gestionnaire = std::move(Gestionnaire);
  return FOrdres.emplace(Code, std::move(Ligne)).second;
}

bool TCommunicationIp::OrdreDeclare(Cardinal Code) {
  FOrdreCourant = ChercherOrdre(Code);
  return FOrdreCourant != nullptr;
}

const TypeOrdreReseau* TCommunicationIp::ChercherOrdre(Cardinal Code) const {
  auto i = FOrdres.find(Code);
  return i == FOrdres.end() ? nullptr : &i->second;
}

std::string TCommunicationIp::NomOrdre(Cardinal Code) const {
  if (const TypeOrdreReseau* o = ChercherOrdre(Code)) return o->Nom.GetValeur();
  return Format("%x", {Code});
}

// ---- Activation

bool TCommunicationIp::Activer() {
  if (FActif) return false;
  Tracer(1, "TCommunicationIp(%x-%s).Activer () --->", {Id(this), NomTypeCommunication()});
  {
    TIndentation Indentation;
    if (!SurRequeteActivation || SurRequeteActivation(this)) {
      FActif = ActiverCommunication();
      if (FActif && SurActivation) SurActivation(this);
    }
  }
  Tracer(1, "TCommunicationIp(%x-%s).Activer () <---", {Id(this), NomTypeCommunication()});
  return FActif;
}

bool TCommunicationIp::Desactiver(TypeModeDeconnexionApplicatif Prevenir, bool Forcer) {
  if (!FActif) return false;
  Tracer(1, "TCommunicationIp(%x-%s).Desactiver () --->", {Id(this), NomTypeCommunication()});
  {
    TIndentation Indentation;
    if (Forcer || !SurRequeteDesactivation || SurRequeteDesactivation(this)) {
      FActif = !DesactiverCommunication(Prevenir);
      if (!FActif) {
        // Chains of a closed connection stop here, even if it reopens
        // before their next task runs.
        FLecturesPlanifiees.clear();
        if (SurDesactivation) SurDesactivation(this);
      }
    }
  }
  Tracer(1, "TCommunicationIp(%x-%s).Desactiver () <---", {Id(this), NomTypeCommunication()});
  return !FActif;
}

// ---- Dispatch

bool TCommunicationIp::TraiterOrdreReseau(const sockaddr_in* Adresse, const TypeInfosEchange& Origine,
                                          Cardinal Taille, const Byte* Donnees, Cardinal Code) {
  SurMessageRecu(Origine, Code, Taille, Donnees);
  if (Code == CM_MAINTIEN_CONNEXION) return true;
  if (DetournerMessage && DetournerMessage(this, Origine, Code, Taille, Donnees)) return true;
  const TypeOrdreReseau* Ordre = ChercherOrdre(Code);
  if (!Ordre) return true;
  Tracer(3, "TCommunicationIp(%x, #%d).TraiterOrdreReseau (Ordre : %s(%x)) !",
         {Id(this), static_cast<long long>(Origine.IdentConnexion), Ordre->Nom.GetValeur(), Code});
  if (Taille < Ordre->Minimum || Taille > Ordre->Maximum) return true;
  // A copy: the handler may change the table.
  TGestionnaireOrdre Gestionnaire = Ordre->Gestionnaire;
  const std::string Nom = Ordre->Nom.GetValeur();
  TracerMessageRecu(Code, &Nom,
                    TOrigineTrace::DepuisIPv4(Adresse ? Adresse->sin_addr.s_addr : 0, Origine.IdentConnexion));
  if (!Gestionnaire) return true;
  try {
    return Gestionnaire(this, Origine, Taille, Donnees);
  } catch (const Exception&) {
    return false;
  }
}

// ---- Sending

bool TCommunicationIp::EnvoyerOrdre(const TypeInfosEchange& Destinataire, Cardinal Code, Byte Mode) {
  return EnvoyerOrdre(Destinataire, Code, Mode, 0, nullptr);
}

bool TCommunicationIp::EnvoyerOrdre(const TypeInfosEchange& Destinataire, Cardinal Code, Byte Mode, Cardinal Taille,
                                    const Byte* Donnees) {
  Tracer(2, "TCommunicationIp(%x, #%d).EnvoyerOrdre (Ordre : %s)",
         {Id(this), static_cast<long long>(Destinataire.IdentConnexion), NomOrdre(Code)});
  std::vector<Byte> Trame;
  bool Ok;
  try {
    const std::vector<Byte> Message = ConstruireMessage(Destinataire, Code, Mode, Donnees, Taille);
    Ok = FCodec->CompresserMessage(Message.data(), Message.size(), Trame);
  } catch (const ERangeError&) {
    Ok = false;
  } catch (const std::bad_alloc&) {
    Ok = false;
  }
  if (!Ok) {
    // Reported to the caller: a synchronous sender must not wait for a reply
    // to a message that never left.
    Tracer(1, "TCommunicationIp(%x, #%d).EnvoyerOrdre (Ordre : %s) : compression impossible",
           {Id(this), static_cast<long long>(Destinataire.IdentConnexion), NomOrdre(Code)});
    return false;
  }
  EmettreTrame(Destinataire, Trame.data(), static_cast<Cardinal>(Trame.size()));
  return true;
}

bool TCommunicationIp::EnvoyerOrdreReseau(const TypeInfosEchange& Destinataire, std::string_view NomClasse,
                                          Cardinal Taille, const Byte* Donnees, Cardinal AutorisationsSpeciales) {
  Tracer(2, "TCommunicationIp(%x, #%d).EnvoyerOrdreReseau (OrdreReseau : %s)",
         {Id(this), static_cast<long long>(Destinataire.IdentConnexion), NomClasse});
  std::vector<Byte> Charge;
  try {
    Charge = ConstruireEnteteOrdreReseau(Destinataire, NomClasse, AutorisationsSpeciales, Donnees, Taille);
  } catch (const ERangeError&) {
    return false;
  }
  return EnvoyerOrdre(Destinataire, CM_ENVOYER_OrdreReseau, 0, static_cast<Cardinal>(Charge.size()), Charge.data());
}

bool TCommunicationIp::EnvoyerRequete(const TypeInfosEchange& Destinataire, Cardinal Requete, Cardinal Taille,
                                      const Byte* Donnees, Cardinal Valeur) {
  Tracer(2, "TCommunicationIp(%x, id cnx #).EnvoyerRequete (Requete : %x)", {Id(this), Requete});
  std::vector<Byte> Charge;
  try {
    Charge = ConstruireEnteteRequete(Destinataire, Requete, Valeur, Donnees, Taille);
  } catch (const ERangeError&) {
    return false;
  }
  return EnvoyerOrdre(Destinataire, CM_ENVOYER_REQUETE, 0, static_cast<Cardinal>(Charge.size()), Charge.data());
}

// ---- Host and disconnection messages

bool TCommunicationIp::DemanderHost(const TypeInfosEchange& Destinataire) {
  return EnvoyerOrdre(Destinataire, CM_DEMANDER_HOST, 0);
}

bool TCommunicationIp::EnvoyerHostClient(const TypeInfosEchange& Destinataire, const TypeEnvoiHostClient& Host) {
  Byte Octets[TailleEnvoiHostClient];
  Host.EcrireOctets(Octets);
  return EnvoyerOrdre(Destinataire, CM_ENVOYER_HOST, 0, TailleEnvoiHostClient, Octets);
}

bool TCommunicationIp::EnvoyerHostServeur(const TypeInfosEchange& Destinataire, const TypeEnvoiHostServeur& Host) {
  Byte Octets[TailleEnvoiHostServeur];
  Host.EcrireOctets(Octets);
  return EnvoyerOrdre(Destinataire, CM_ENVOYER_HOST, 0, TailleEnvoiHostServeur, Octets);
}

bool TCommunicationIp::EnvoyerDeconnexion(const TypeInfosEchange& Destinataire, TypeModeDeconnexionApplicatif Cause,
                                          TDateTime Parametre) {
  Byte Octets[TailleDeconnexion];
  EcrireDeconnexion(Octets, Cause, Parametre);
  return EnvoyerOrdre(Destinataire, CM_DECONNEXION, 0, TailleDeconnexion, Octets);
}

void TCommunicationIp::TraiterDemandeHostClient(const TypeInfosEchange& Origine) {
  TypeEnvoiHostClient Host;
  if (RemplirHostClient) RemplirHostClient(this, Origine.IdentConnexion, Host);
  EnvoyerHostClient(Origine, Host);
}

bool TCommunicationIp::SignalerHostServeur(const TypeInfosEchange& Origine, const TypeEnvoiHostServeur& Host) {
  if (!SurReceptionHostServeur) return true;
  const TypeEnvoiHostServeur Copie = Host;
  return SurReceptionHostServeur(this, Origine.IdentConnexion, Copie);
}

bool TCommunicationIp::DemanderConnexion(const sockaddr_in& Adresse) {
  return !SurRequeteConnexion || SurRequeteConnexion(this, Adresse);
}

void TCommunicationIp::SignalerConnexionDeconnexion(Cardinal Ident, Cardinal IdentServeur) {
  if (SurConnexionDeconnexion) SurConnexionDeconnexion(this, Ident, IdentServeur);
}

// ---- Frames

bool TCommunicationIp::CompresserMessage(const Byte* Message, std::size_t Taille, std::vector<Byte>& Trame) {
  return FCodec->CompresserMessage(Message, Taille, Trame);
}

std::span<const Byte> TCommunicationIp::Chiffrer(std::span<const Byte> Trame, std::vector<Byte>& Copie,
                                                 const TypeParametresCryptage& Parametres) {
  return FCodec->Chiffrer(Trame, Copie, Parametres);
}

bool TCommunicationIp::Dechiffrer(std::span<const Byte> Trame, std::vector<Byte>& TrameClaire,
                                  const TypeParametresCryptage& ParametresReception) {
  return FCodec->Dechiffrer(Trame, TrameClaire, ParametresReception);
}

TBornesOrdre TCommunicationIp::Bornes() {
  return [this](Cardinal Code, Cardinal& Maximum) {
    const TypeOrdreReseau* o = ChercherOrdre(Code);
    if (!o) return false;
    Maximum = o->Maximum;
    return true;
  };
}

bool TCommunicationIp::LireTrame(TBufferDynamique& Tampon, TMessageRecu& Message,
                                 const TypeParametresCryptage& ParametresReception) {
  return FCodec->LireTrame(Tampon, Message, ParametresReception, Bornes());
}

// ---- Receiving

void TCommunicationIp::LireMessages(TBufferDynamique& Tampon, const sockaddr_in* Adresse,
                                    const TypeParametresCryptage& ParametresReception) {
  // A handler may drop the connection's buffer (a server leaving the list).
  TRefBuffer Garde(&Tampon);
  while (FActif) {
    TMessageRecu Message;
    if (!LireTrame(Tampon, Message, ParametresReception)) break;
    if (!TraiterOrdreReseau(Adresse, Message.Origine, static_cast<Cardinal>(Message.Donnees.size()),
                            Message.Donnees.data(), Message.Code))
      break;
  }
}

void TCommunicationIp::DonneesRecues(TBufferDynamique* Tampon, const TypeParametresCryptage* ParametresReception,
                                     const sockaddr_in* Adresse) {
  if (!Tampon || !ParametresReception || !FActif) return;
  if (FLecturesPlanifiees.count(Tampon)) return;
  if (!DebutDeTrameComplet(*Tampon)) return;
  PlanifierLecture(TRefBuffer(Tampon), ParametresReception,
                   Adresse ? std::optional<sockaddr_in>(*Adresse) : std::nullopt);
}

void TCommunicationIp::PlanifierLecture(TRefBuffer Tampon, const TypeParametresCryptage* ParametresReception,
                                        std::optional<sockaddr_in> Adresse) {
  const UInt64 Chaine = ++FDerniereChaine;
  FLecturesPlanifiees[Tampon.get()] = Chaine;
  std::weak_ptr<int> Vivant = FVivant;
  BoucleEvenements().Poster([this, Vivant, Tampon, Chaine, ParametresReception, Adresse]() {
    if (Vivant.expired()) return;
    LireUnMessage(Tampon, Chaine, ParametresReception, Adresse);
  });
}

void TCommunicationIp::LireUnMessage(TRefBuffer Tampon, UInt64 Chaine,
                                     const TypeParametresCryptage* ParametresReception,
                                     std::optional<sockaddr_in> Adresse) {
  auto i = FLecturesPlanifiees.find(Tampon.get());
  if (i == FLecturesPlanifiees.end() || i->second != Chaine) return;  // stopped meanwhile
  FLecturesPlanifiees.erase(i);
  if (!FActif) return;
  TMessageRecu Message;
  if (!LireTrame(*Tampon, Message, *ParametresReception)) return;
  // The frame is committed; the next one is scheduled before the handler
  // runs, so that a handler waiting in a nested loop still gets the reply
  // already sitting in this buffer.
  UInt64 Suivante = 0;
  if (DebutDeTrameComplet(*Tampon)) {
    PlanifierLecture(Tampon, ParametresReception, Adresse);
    Suivante = FDerniereChaine;
  }
  std::weak_ptr<int> Vivant = FVivant;
  const bool Continuer = TraiterOrdreReseau(Adresse ? &*Adresse : nullptr, Message.Origine,
                                            static_cast<Cardinal>(Message.Donnees.size()), Message.Donnees.data(),
                                            Message.Code);
  if (Continuer || Vivant.expired() || Suivante == 0) return;
  // A handler answering false stops this buffer until new bytes arrive.
  auto j = FLecturesPlanifiees.find(Tampon.get());
  if (j != FLecturesPlanifiees.end() && j->second == Suivante) FLecturesPlanifiees.erase(j);
}

}  // namespace grd
