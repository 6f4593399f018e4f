#include "net/KvClientServeur.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/TraceSimple.h"
#include "net/OrdresException.h"
#include "net/ParametresReseau.h"
#include "net/TraceReseauInterne.h"
#include "platform/BoucleEvenements.h"
#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "platform/Format.h"
#include "values/BinaryFormatter.h"
#include "values/PortsDialogue.h"
#include "values/Traduction.h"

namespace grd {

GRD_DEFINIR_CLASSE(TInfosOrdreEnAttente)
GRD_DEFINIR_CLASSE(TKvClientServeur)

namespace {

using trace_reseau::Id;
using trace_reseau::Tracer;

IPtr<IFormatter> Formateur(TMemoryStream* Flux) {
  return IPtr<IFormatter>(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
}

// The class registered under a name read from the wire (any case), or nil.
TClass ClasseDeNom(std::string_view Nom) {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  TSingletonMetaInfo::MetaInfoNom(Nom, M);
  IPtr<IMetaInfoClasse> MC;
  return Supports(M, MC) ? MC->Classe() : nullptr;
}

}  // namespace

// ---- TypeMessageStr

void TypeMessageStr::EcrireOctets(Byte* Destination) const {
  std::memset(Destination, 0, TailleOctets);
  Destination[0] = Genre;
  EcrireCardinalLE(Destination + 8, IdentConnexion);
  std::memcpy(Destination + 80, Login.Octets, TypeLoginCrypte::TailleOctets);
  EcrireDoubleLE(Destination + 152, DateEnvoi);
  Texte.EcrireOctets(Destination + 160);
  EcrireCardinalLE(Destination + 416, Valeur);
}

TypeMessageStr TypeMessageStr::LireOctets(const Byte* Source) {
  TypeMessageStr M;
  M.Genre = Source[0];
  M.IdentConnexion = LireCardinalLE(Source + 8);
  std::memcpy(M.Login.Octets, Source + 80, TypeLoginCrypte::TailleOctets);
  M.DateEnvoi = LireDoubleLE(Source + 152);
  M.Texte = TypeChaineCourte255Ansi::LireOctets(Source + 160);
  M.Valeur = LireCardinalLE(Source + 416);
  return M;
}

// ---- Construction

TKvClientServeur::TKvClientServeur(TObject* AOwner)
    : TObjetInterfacable(nullptr, false), FOwner(AOwner), FTransfertFlux(Creer<TTransfertFlux>(this)) {}

TKvClientServeur::~TKvClientServeur() = default;

void TKvClientServeur::BeforeDestruction() {
  // The objects are let go without calling back into a component that is
  // going away; they close without notice.
  for (TCommunicationIp* C : {static_cast<TCommunicationIp*>(FTcp.get()), static_cast<TCommunicationIp*>(FUdp.get())}) {
    if (!C) continue;
    C->SurRequeteActivation = nullptr;
    C->SurRequeteDesactivation = nullptr;
    C->SurActivation = nullptr;
    C->SurDesactivation = nullptr;
    C->SurRequeteConnexion = nullptr;
    C->Desactiver(MDA_Aucun, true);
  }
  FReponseArrivee = true;
  FTcp.reset();
  FUdp.reset();
  // After the TCP object, whose handlers use it.
  FTransfertFlux.reset();
  ViderOrdresEnAttente();
  FBufferReponse.reset();
  TObjetInterfacable::BeforeDestruction();
}

void TKvClientServeur::DefinirCommunications(TCommunicationUdp* LUdp, TCommunicationTcpClient* LTcp) {
  FUdp.reset(LUdp);
  FTcp.reset(LTcp);
  SetGenreApplication(FGenreApplication);
  SetNomApplication(FNomApplication);
  BrancherUdp();
  BrancherTcp();
}

// ---- ICommuniquantReseau

bool TKvClientServeur::UdpActif() { return FUdp && FUdp->GetActif(); }
bool TKvClientServeur::TcpActif() { return FTcp && FTcp->GetActif(); }
bool TKvClientServeur::ModeExclusifClient() { return FTcp && FTcp->ModeExclusifClient(); }
bool TKvClientServeur::Actif() { return UdpActif() || TcpActif(); }

bool TKvClientServeur::AttenteSynchroneEnListe() const {
  return std::any_of(FEnAttente.begin(), FEnAttente.end(),
                     [](const auto& E) { return !E->Asynchrone && !E->Abandonne; });
}

std::string TKvClientServeur::EcrireOrdre(TOrdreReseau* Ordre, TFormat Format) {
  auto* Flux = Creer<TMemoryStream>();
  IPtr<IFormatter> F = Formateur(Flux);
  F->EcrireObjet(Ordre, Format);
  return Flux->Octets();
}

TResultat* TKvClientServeur::EnvoyerOrdreReseauSynchrone(const TypeInfosEchange& Destinataire, TOrdreReseau* Ordre,
                                                          Cardinal AutorisationsSpeciales) {
  if (!Ordre || !Ordre->GetAttendReponse()) return nullptr;
  if (FEnvoiSynchroneEnCours || AttenteSynchroneEnListe()) return Creer<TErreur>(std::string(MessageReentrance));

  FEnvoiSynchroneEnCours = true;
  const TInfosOrdreEnAttente* Entree = nullptr;
  if (AttendReponses()) {
    FEnAttente.emplace_back(Creer<TInfosOrdreEnAttente>(false, Ordre));
    Entree = FEnAttente.back().get();
  }
  // The entry of this send, if still listed.
  auto Chercher = [&]() -> decltype(FEnAttente)::iterator {
    return std::find_if(FEnAttente.begin(), FEnAttente.end(), [&](const auto& E) { return E.get() == Entree; });
  };
  bool Envoye = false;
  auto Terminer = [&] {
    if (Entree) {
      auto It = Chercher();
      if (It != FEnAttente.end()) {
        if (Envoye) {
          // Its reply may still come: it must find this entry, or it would
          // be taken for the reply of the next order.
          (*It)->Abandonne = true;
          (*It)->Ordre = nullptr;
        } else {
          FEnAttente.erase(It);
        }
      }
    }
    FBufferReponse.reset();
    FEnvoiSynchroneEnCours = false;
  };

  TResultat* Resultat = nullptr;
  try {
    AvantEnvoiSynchrone();
    FStatutReponse = 0;
    FBufferReponse.reset();
    const std::string Octets = EcrireOrdre(Ordre, FormatDe<TFSModeRequete>());
    Envoye = FTcp && FTcp->EnvoyerOrdreReseau(Destinataire, Ordre->ClassName(), static_cast<Cardinal>(Octets.size()),
                                              reinterpret_cast<const Byte*>(Octets.data()), AutorisationsSpeciales);
    if (!Envoye) {
      // Nothing left: no reply will come, waiting would never end.
      Resultat = Creer<TErreur>(std::string(MessageEnvoiImpossible));
    } else {
      AttendreReponse();
      Resultat = LireResultat(Ordre);
    }
  } catch (...) {
    Terminer();
    throw;
  }
  Terminer();
  ApresEnvoiSynchrone();
  return Resultat;
}

TResultat* TKvClientServeur::LireResultat(TOrdreReseau* Ordre) {
  if (!FBufferReponse || FBufferReponse->empty()) return Creer<TErreur>(std::string(MessageBufferReponseNil));
  auto* Flux = Creer<TMemoryStream>(std::move(*FBufferReponse));
  FBufferReponse.reset();
  IPtr<IFormatter> F = Formateur(Flux);
  std::string Nom;
  F->LireString(Nom);
  if (MajusculesFrancais(Nom) == MajusculesFrancais(Ordre->ClassName())) {
    FormatDe<TFSModeReponse>()->Lire(Ordre->InterfaceDeBase(), *F);
    return Ordre->GetResultatTraiter();
  }
  // Another class: only an exception order is expected in place of the
  // order's own reply. Anything else is not a success.
  TClass Classe = ClasseDeNom(Nom);
  if (!Classe || !Classe->HeriteDe(TOrdreDeclencherException::ClasseStatique()))
    return Creer<TErreur>(Format(MessageReponseInattendue, {Nom}));
  Flux->Seek(0, TOrigine::Debut);
  Possede<TOrdreReseau> Lu(LireObjetDe<TOrdreReseau>(*F, FormatDe<TFSModeReponse>()));
  auto* X = dynamic_cast<TOrdreDeclencherException*>(Lu.get());
  if (!X) return Creer<TErreur>(Format(MessageReponseInattendue, {Nom}));
  TResultat* R = X->Erreur();
  X->LibererException();
  return R;
}

bool TKvClientServeur::AttendreReponse() {
  FReponseArrivee = false;
  TBoucleEvenements& Boucle = BoucleEvenements();
  const bool Progression = AvecProgression();
  const Cardinal Delai = ParametresReseau().DelaiFenetreAttente;
  const UInt64 Debut = NombreTicks();
  IPtr<IProgression> Fenetre;
  bool FenetreDemandee = false;
  // Its tick does nothing: it only makes sure the loop wakes up in time.
  TIdMinuterie Minuterie = Progression && Delai > 0 ? Boucle.DemarrerMinuterie(Delai, true, [] {}) : 0;
  struct TFin {
    TBoucleEvenements& Boucle;
    TIdMinuterie& Minuterie;
    IPtr<IProgression>& Fenetre;
    ~TFin() {
      if (Minuterie) Boucle.ArreterMinuterie(Minuterie);
      if (Fenetre) Fenetre->Masquer();
      Fenetre = nullptr;
    }
  } Fin{Boucle, Minuterie, Fenetre};
  Boucle.AttendreQue(
      [&] {
        if (Progression && !FenetreDemandee && NombreTicks() - Debut >= Delai) {
          FenetreDemandee = true;
          if (Minuterie) Boucle.ArreterMinuterie(std::exchange(Minuterie, 0));
          CreerProgression(Fenetre);
          if (Fenetre) Fenetre->Afficher();
        }
        return FReponseArrivee || !TcpActif();
      },
      ParametresReseau().DelaiMaximalAttente);
  return FReponseArrivee;
}

Integer TKvClientServeur::EnvoyerOrdreReseauAsynchrone(const TypeInfosEchange& Destinataire, TOrdreReseau* Ordre,
                                                       Cardinal AutorisationsSpeciales) {
  if (!Ordre) return 0;
  const TInfosOrdreEnAttente* Entree = nullptr;
  if (AttendReponses() && Ordre->GetAttendReponse()) {
    FEnAttente.emplace_back(Creer<TInfosOrdreEnAttente>(true, Ordre));
    Entree = FEnAttente.back().get();
  }
  auto Retirer = [&] {
    auto It = std::find_if(FEnAttente.begin(), FEnAttente.end(), [&](const auto& E) { return E.get() == Entree; });
    if (It != FEnAttente.end()) FEnAttente.erase(It);
  };
  bool Envoye = false;
  try {
    const std::string Octets = EcrireOrdre(Ordre, FormatDe<TFSModeRequete>());
    Envoye = TcpActif() &&
             FTcp->EnvoyerOrdreReseau(Destinataire, Ordre->ClassName(), static_cast<Cardinal>(Octets.size()),
                                      reinterpret_cast<const Byte*>(Octets.data()), AutorisationsSpeciales);
  } catch (...) {
    if (Entree) Retirer();
    throw;
  }
  // An order that never left gets no reply: its entry would take the reply
  // of the next one.
  if (!Envoye && Entree) Retirer();
  return 0;
}

// ---- Replies

void TKvClientServeur::RecevoirReponse(const TypeInfosEchange& Origine, const std::string& NomOrdre,
                                       const Byte* Donnees, Cardinal Taille) {
  if (FEnAttente.empty()) {
    // Nothing was asked: a reply cannot be matched to anything.
    Tracer(2, "TKvClientServeur(%x).RecevoirReponse (Ordre : %s, #%d) : aucun ordre en attente, réponse ignorée",
           {Id(this), NomOrdre, static_cast<Int64>(Origine.IdentConnexion)});
    return;
  }
  Possede<TInfosOrdreEnAttente> Entree = std::move(FEnAttente.front());
  FEnAttente.pop_front();
  if (Entree->Abandonne) {
    Tracer(2, "TKvClientServeur(%x).RecevoirReponse (Ordre : %s) : réponse d'un envoi abandonné, ignorée",
           {Id(this), NomOrdre});
    return;
  }
  if (!Entree->Asynchrone) {
    FBufferReponse = std::string(reinterpret_cast<const char*>(Donnees), Taille);
    FReponseArrivee = true;
    return;
  }
  auto* Flux = Creer<TMemoryStream>(std::string(reinterpret_cast<const char*>(Donnees), Taille));
  IPtr<IFormatter> F = Formateur(Flux);
  Possede<TOrdreReseau> Lu(LireObjetDe<TOrdreReseau>(*F, FormatDe<TFSModeReponse>()));
  if (Lu) Lu->TraiterReponse();
}

void TKvClientServeur::LireReponse(Cardinal, const Byte* Donnees, Cardinal Taille) {
  // Only a send that waits for this reply, not an order waiting for its own
  // (which would be released with another reply's bytes).
  if (!FEnvoiSynchroneEnCours || AttenteSynchroneEnListe()) return;
  FStatutReponse = Taille > 0 ? Donnees[0] : 0;
  FBufferReponse = Taille > 1 ? std::string(reinterpret_cast<const char*>(Donnees) + 1, Taille - 1) : std::string();
  FReponseArrivee = true;
}

void TKvClientServeur::ViderOrdresEnAttente() { FEnAttente.clear(); }

// ---- Orders sent by the other end

void TKvClientServeur::RecevoirOrdre(const TypeInfosEchange& Origine, const std::string& NomOrdre,
                                     Cardinal AutorisationsSpeciales, const Byte* Donnees, Cardinal Taille) {
  if (!ClasseDeNom(NomOrdre)) {
    Tracer(2, "TKvClientServeur(%x).RecevoirOrdre (Ordre : %s) : classe inconnue, ordre ignoré", {Id(this), NomOrdre});
    return;
  }
  TraiterOrdreReseau(Origine, Taille, Donnees, AutorisationsSpeciales, NomOrdre);
}

void TKvClientServeur::TraiterOrdreReseau(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees,
                                          Cardinal AutorisationsSpeciales, const std::string& NomOrdre) {
  TOrdreReseau* Ordre = nullptr;
  // An order that cannot be read is answered only by an end that does not
  // match replies itself: a client never answers it.
  bool AttendReponse = !AttendReponses();
  try {
    auto* Flux = Creer<TMemoryStream>(std::string(reinterpret_cast<const char*>(Donnees), Taille));
    IPtr<IFormatter> F = Formateur(Flux);
    Ordre = LireObjetDe<TOrdreReseau>(*F, FormatDe<TFSModeRequete>());
    if (!Ordre) return;
    AttendReponse = Ordre->GetAttendReponse();
    // The name in the header was checked; the order read, a group's
    // sub-orders included, is checked too.
    if (!OrdreLuAutorise(Ordre)) throw Exception(MessageOrdreNonAutorise);
    bool Libere = false;
    TraiterOrdre(Ordre, Origine, AutorisationsSpeciales, Libere);
    if (Libere) Ordre = nullptr;
  } catch (Exception& E) {
    Tracer(2, "TKvClientServeur(%x).TraiterOrdreReseau (Ordre : %s) : %s", {Id(this), NomOrdre, E.Message});
    if (Ordre) Ordre->Liberer();
    if (AttendReponse) {
      Possede<TOrdreDeclencherException> X(Creer<TOrdreDeclencherException>(&E, InterlocuteurParDefaut()));
      RepondreOrdreReseau(X.get(), Origine);
    }
    if (Supports<IExceptionARelancer>(dynamic_cast<IInterface*>(&E))) throw;
  }
}

void TKvClientServeur::TraiterOrdre(TOrdreReseau* Ordre, const TypeInfosEchange& Origine, Cardinal,
                                    bool& Libere) {
  Libere = false;
  AvantTraitementOrdre(Ordre);
  try {
    Ordre->Executer();
  } catch (...) {
    ApresTraitementOrdre(Ordre);
    throw;
  }
  ApresTraitementOrdre(Ordre);
  if (Ordre->GetAttendReponse()) {
    RepondreOrdreReseau(Ordre, Origine);
    Ordre->Liberer();
    Libere = true;
  }
}

void TKvClientServeur::RepondreOrdreReseau(TOrdreReseau* Ordre, const TypeInfosEchange& Origine) {
  std::string Octets;
  std::string Nom;
  try {
    Octets = EcrireOrdre(Ordre, FormatDe<TFSModeReponse>());
    Nom = Ordre->ClassName();
  } catch (Exception& E) {
    Possede<TOrdreDeclencherException> X(Creer<TOrdreDeclencherException>(&E, InterlocuteurParDefaut()));
    Octets = EcrireOrdre(X.get(), FormatDe<TFSModeReponse>());
    Nom = X->ClassName();
  }
  if (FTcp)
    FTcp->RepondreOrdreReseau(Origine, Nom, static_cast<Cardinal>(Octets.size()),
                              reinterpret_cast<const Byte*>(Octets.data()));
}

bool TKvClientServeur::TraitementRequeteAutorise(Cardinal IdentConnexion, Cardinal Requete) {
  return !SurTraitementRequeteAutorise || SurTraitementRequeteAutorise(this, IdentConnexion, Requete);
}

bool TKvClientServeur::TraitementOrdreReseauAutorise(Cardinal IdentConnexion, const std::string& NomOrdre,
                                                     Cardinal AutorisationsSpeciales) {
  if (!TAutorisationOrdresServeur::NomAutorise(NomOrdre)) return false;
  return !SurTraitementOrdreReseauAutorise ||
         SurTraitementOrdreReseauAutorise(this, IdentConnexion, NomOrdre, AutorisationsSpeciales);
}

bool TKvClientServeur::OrdreLuAutorise(TOrdreReseau* Ordre) { return TAutorisationOrdresServeur::OrdreAutorise(Ordre); }

// ---- Requests

void TKvClientServeur::TraiterRequete(Cardinal IdentConnexion, Cardinal Requete, Cardinal Valeur,
                                      const Byte* Donnees, Cardinal Taille) {
  if (ExecuterRequete) ExecuterRequete(this, IdentConnexion, Requete, Valeur, Donnees, Taille);
}

void TKvClientServeur::TraiterReponseRequete(Cardinal IdentConnexion, const Byte* Donnees, Cardinal Taille) {
  LireReponse(IdentConnexion, Donnees, Taille);
  if (OnTraiterReponseRequete) OnTraiterReponseRequete(this, IdentConnexion, Donnees, Taille);
}

// ---- Activation

bool TKvClientServeur::Activer(Byte Quoi) {
  if (Quoi & ActiverUdp) {
    if (!FUdp) return false;
    if (!FUdp->GetActif()) FUdp->Activer();
    if (!FUdp->GetActif()) return false;
  }
  if (Quoi & ActiverTcp) {
    if (FTcp && !FTcp->GetActif()) FTcp->Activer();
    if (!TcpActif()) {
      if ((Quoi & ActiverUdp) && FUdp) FUdp->Desactiver(MDA_Aucun);
      return false;
    }
  }
  return true;
}

void TKvClientServeur::Desactiver(TypeModeDeconnexionApplicatif Prevenir, Byte Quoi, bool Forcer) {
  if (Quoi == 0) Quoi = ActiverUdp | ActiverTcp;
  if ((Quoi & ActiverUdp) && FUdp) FUdp->Desactiver(Prevenir, Forcer);
  if ((Quoi & ActiverTcp) && FTcp && !((Quoi & ActiverUdp) && UdpActif())) FTcp->Desactiver(Prevenir, Forcer);
}

bool TKvClientServeur::EnvoyerDeconnexion(const TypeInfosEchange& Destinataire, TypeModeDeconnexionApplicatif Cause) {
  return FTcp && FTcp->EnvoyerDeconnexion(Destinataire, Cause, 0);
}

bool TKvClientServeur::EnvoyerMessage(const TypeInfosEchange& Destinataire, const TypeMessageStr& Message) {
  if (!FTcp) return false;
  Byte Octets[TypeMessageStr::TailleOctets];
  Message.EcrireOctets(Octets);
  return FTcp->EnvoyerMessage(Destinataire, std::span<const Byte>(Octets, sizeof Octets));
}

// ---- Events of the communication objects

void TKvClientServeur::SurDeconnexion() {
  // A closed connection answers nothing more: any wait ends, and no order
  // still listed will get its reply (a later connection must not match its
  // replies to them).
  FReponseArrivee = true;
  ViderOrdresEnAttente();
  if (FTransfertFlux) FTransfertFlux->Reinitialiser();
  if (SurDesactivationTcp) SurDesactivationTcp(this);
}

void TKvClientServeur::SurConnexionServeur(Cardinal IdentConnexion, Cardinal IdentServeur) {
  if (OnConnexionServeur) OnConnexionServeur(this, IdentConnexion, IdentServeur);
}

void TKvClientServeur::SurDeconnexionServeur(Cardinal IdentConnexion, Cardinal IdentServeur) {
  ViderOrdresEnAttente();
  if (FTcp) FTcp->FinTransfertBase(false);
  if (OnDeconnexionServeur) OnDeconnexionServeur(this, IdentConnexion, IdentServeur);
}

void TKvClientServeur::SurDeconnexionApplicatif(Cardinal IdentConnexion, TypeModeDeconnexionApplicatif Cause,
                                                TDateTime Parametre) {
  if (DeconnexionApplicatif) DeconnexionApplicatif(this, IdentConnexion, Cause, Parametre);
}

void TKvClientServeur::SurCommunicationPrete(Cardinal IdentConnexion) {
  if (OnCommunicationPrete) OnCommunicationPrete(this, IdentConnexion);
}

void TKvClientServeur::SurFinConnexion(Cardinal) {
  if (FRole == RoleRelais && FServeurRelais && FServeurRelais->Tcp())
    FServeurRelais->EnvoyerDeconnexion(FServeurRelais->Tcp()->InfosEchange(0), MDA_Depart);
}

bool TKvClientServeur::LireStream(TStream* Flux, Byte Genre, const std::string& Login) {
  return SurLireStream && SurLireStream(this, Flux, Genre, Login);
}

bool TKvClientServeur::StreamAutorise(const TypeInfosEchange&, Byte) { return false; }

void TKvClientServeur::PreparerStream(const TypeInfosEchange& Origine, Byte Genre) {
  if (FTransfertFlux) FTransfertFlux->PreparerStream(Origine, Genre);
}

bool TKvClientServeur::SurStreamBienRecu(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) {
  if (FTransfertFlux && Taille >= 1) FTransfertFlux->TraiterStreamBienRecu(Origine, Donnees[0]);
  return true;
}

bool TKvClientServeur::DemanderStream(Byte Genre) { return FTransfertFlux && FTransfertFlux->DemanderStream(Genre); }

void TKvClientServeur::SurChangementProfils() {
  if (SurChangementProfilsServeurs) SurChangementProfilsServeurs(this);
}
bool TKvClientServeur::FinEnvoiProfils(const TypeInfosEchange&, Cardinal, const Byte*) { return true; }
void TKvClientServeur::SurChangementUtilisateur() {
  if (SurChangementUtilisateurs) SurChangementUtilisateurs(this);
}
bool TKvClientServeur::FinEnvoiUtilisateurs(const TypeInfosEchange&, Cardinal, const Byte*) { return true; }
void TKvClientServeur::SurChangementGroupes() {
  if (SurChangementGroupesUtilisateurs) SurChangementGroupesUtilisateurs(this);
}
void TKvClientServeur::SurChangementAffectations() {
  if (SurChangementAffectationsUtilisateurs) SurChangementAffectationsUtilisateurs(this);
}

bool TKvClientServeur::SurMessageServeur(const TypeInfosEchange&, Cardinal Taille, const Byte* Donnees) {
  if (Taille < TypeMessageStr::TailleOctets) return true;
  const TypeMessageStr Message = TypeMessageStr::LireOctets(Donnees);
  if (!SurReceptionMessage || !SurReceptionMessage(this, Message)) {
    // The server's text is shown as it stands, never read as markup.
    DialogueMessage(TGenreDialogue::Information, Message.Texte.GetValeur(), TraduireCle(CleTitreMessageServeur),
                    TBoutonsDialogue::Ok, ResultatAucun, true);
  }
  return true;
}

void TKvClientServeur::BrancherUdp() {
  if (!FUdp) return;
  TCommunicationUdp* U = FUdp.get();
  U->SurRequeteActivation = [this](TCommunicationIp*) {
    return !SurRequeteActivationUdp || SurRequeteActivationUdp(this);
  };
  U->SurRequeteDesactivation = [this](TCommunicationIp*) {
    return !SurRequeteDesactivationUdp || SurRequeteDesactivationUdp(this);
  };
  U->SurActivation = [this](TCommunicationIp*) {
    if (SurActivationUdp) SurActivationUdp(this);
  };
  U->SurDesactivation = [this](TCommunicationIp*) {
    if (SurDesactivationUdp) SurDesactivationUdp(this);
  };
  U->SurRequeteConnexion = [this](TCommunicationIp*, const sockaddr_in& Adresse) {
    return !SurRequeteConnexionServeur || SurRequeteConnexionServeur(this, Adresse);
  };
}

void TKvClientServeur::BrancherTcp() {
  if (!FTcp) return;
  TCommunicationTcpClient* T = FTcp.get();
  T->SurRequeteActivation = [this](TCommunicationIp*) {
    return !SurRequeteActivationTcp || SurRequeteActivationTcp(this);
  };
  T->SurRequeteDesactivation = [this](TCommunicationIp*) {
    return !SurRequeteDesactivationTcp || SurRequeteDesactivationTcp(this);
  };
  T->SurActivation = [this](TCommunicationIp*) {
    if (SurActivationTcp) SurActivationTcp(this);
  };
  T->SurDesactivation = [this](TCommunicationIp*) { SurDeconnexion(); };
  T->SurRequeteConnexion = [this](TCommunicationIp*, const sockaddr_in& Adresse) {
    return !SurRequeteConnexionServeur || SurRequeteConnexionServeur(this, Adresse);
  };
  T->SurConnexionSocket = [this](TCommunicationIp*, Cardinal Ident, Cardinal IdentServeur) {
    SurConnexionServeur(Ident, IdentServeur);
  };
  T->SurDeconnexionSocket = [this](TCommunicationIp*, Cardinal Ident, Cardinal IdentServeur) {
    SurDeconnexionServeur(Ident, IdentServeur);
  };
  T->SurCommunicationPrete = [this](TCommunicationTcp*, Cardinal Ident) { SurCommunicationPrete(Ident); };
  T->OnDeconnexionApplicatif = [this](TCommunicationTcp*, Cardinal Ident, TypeModeDeconnexionApplicatif Cause,
                                      TDateTime Parametre) { SurDeconnexionApplicatif(Ident, Cause, Parametre); };
  T->OnChangementModeExclusif = [this](TCommunicationTcp*, bool Mode, TypeGenreProcess Genre, Cardinal Ident,
                                       Byte Valider, Byte Action, Cardinal Demandeur) {
    if (SurChangementModeExclusif) SurChangementModeExclusif(this, Mode, Genre, Ident, Valider, Action, Demandeur);
  };
  T->OnChangementVerrouModeExclusif = [this](TCommunicationTcp*, bool Verrou, TypeGenreProcess Genre,
                                             Cardinal Ident) {
    if (SurChangementVerrouModeExclusif) SurChangementVerrouModeExclusif(this, Verrou, Genre, Ident);
  };
  T->OnChangementTraitementLongEnCours = [this](TCommunicationTcp*, bool EnCours, TypeGenreProcess Genre,
                                                Cardinal Ident) {
    if (SurChangementTraitementLongEnCours) SurChangementTraitementLongEnCours(this, EnCours, Genre, Ident);
  };
  T->SurTraitementRequeteAutorise = [this](TCommunicationTcp*, Cardinal Ident, Cardinal Requete) {
    return TraitementRequeteAutorise(Ident, Requete);
  };
  T->SurTraitementOrdreReseauAutorise = [this](TCommunicationTcp*, Cardinal Ident, const std::string& Nom,
                                               Cardinal Autorisations) {
    return TraitementOrdreReseauAutorise(Ident, Nom, Autorisations);
  };
  T->ExecuterRequete = [this](TCommunicationTcp*, Cardinal Ident, Cardinal Requete, Cardinal Valeur,
                              const Byte* Donnees, Cardinal Taille) {
    TraiterRequete(Ident, Requete, Valeur, Donnees, Taille);
  };
  T->ExecuterOrdreReseau = [this](TCommunicationTcp*, const TypeInfosEchange& Origine, const std::string& Nom,
                                  Cardinal Autorisations, const Byte* Donnees, Cardinal Taille) {
    RecevoirOrdre(Origine, Nom, Autorisations, Donnees, Taille);
  };
  T->OnReceptionReponseRequete = [this](TCommunicationTcp*, Cardinal Ident, const Byte* Donnees, Cardinal Taille) {
    TraiterReponseRequete(Ident, Donnees, Taille);
  };
  T->OnReceptionReponseOrdre = [this](TCommunicationTcp*, const TypeInfosEchange& Origine, const std::string& Nom,
                                      const Byte* Donnees, Cardinal Taille) {
    RecevoirReponse(Origine, Nom, Donnees, Taille);
  };
  T->DeclarerOrdre(CM_ENVOYER_MESSAGE, "CM_ENVOYER_MESSAGE", TypeMessageStr::TailleOctets, TypeMessageStr::TailleOctets,
                   [this](TCommunicationIp*, const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) {
                     return SurMessageServeur(Origine, Taille, Donnees);
                   });
  if (FTransfertFlux) FTransfertFlux->Brancher(T);
  SetSurErreurSocketTcp(FSurErreurSocketTcp);
}

// ---- Properties

void TKvClientServeur::ReinitialiserPorts() {
  for (TCommunicationIp* C : {static_cast<TCommunicationIp*>(FUdp.get()), static_cast<TCommunicationIp*>(FTcp.get())}) {
    if (!C) continue;
    C->SetPortLocal("0");
    C->SetPortServeur("0");
  }
}

void TKvClientServeur::SetValeurServeur(Cardinal Valeur) {
  if (Valeur == FValeurServeur) return;
  FValeurServeur = Valeur;
  SurChangementValeurServeur();
}

void TKvClientServeur::SetGenreApplication(Byte Valeur) {
  FGenreApplication = Valeur;
  if (FUdp) FUdp->SetGenreApplication(Valeur);
  if (FTcp) FTcp->SetGenreApplication(Valeur);
}

void TKvClientServeur::SetNomApplication(const std::string& Valeur) {
  FNomApplication = CouperCaracteres(Valeur, 10);
  if (FUdp) FUdp->SetNomApplication(FNomApplication);
  if (FTcp) FTcp->SetNomApplication(FNomApplication);
}

bool TKvClientServeur::GetKeepSocketTcpAlive() const { return FTcp && FTcp->GetKeepSocketTcpAlive(); }

void TKvClientServeur::SetKeepSocketTcpAlive(bool Valeur) {
  if (FTcp) FTcp->SetKeepSocketTcpAlive(Valeur);
}

void TKvClientServeur::SetSurErreurSocketTcp(TSurErreurSocketTcp Gestionnaire) {
  FSurErreurSocketTcp = std::move(Gestionnaire);
  if (!FTcp) return;
  if (FSurErreurSocketTcp)
    FTcp->SurErreurSocket = [this](TCommunicationTcp*, TEvenementErreurSocket Evenement, Integer& Code) {
      if (FSurErreurSocketTcp) FSurErreurSocketTcp(this, Evenement, Code);
    };
  else
    FTcp->SurErreurSocket = nullptr;
}

bool TKvClientServeur::GetSurErreurSocketTcp() const { return static_cast<bool>(FSurErreurSocketTcp); }

}  // namespace grd
