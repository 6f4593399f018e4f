#include "net/TransfertFlux.h"
#include "platform/Processus.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "framework/TraceSimple.h"
#include "framework/Traces.h"
#include "framework/Verifiable.h"
#include "net/CommunicationTcp.h"
#include "net/KvClientServeur.h"
#include "net/ParametresReseau.h"
#include "platform/Format.h"
#include "values/OptionsWrapper.h"

namespace grd {

GRD_DEFINIR_CLASSE(ECompressionError)
GRD_DEFINIR_CLASSE(EDecompressionError)
GRD_DEFINIR_CLASSE(TCompressionStream)
GRD_DEFINIR_CLASSE(TDecompressionStream)
GRD_DEFINIR_CLASSE(TTransfertFlux)

namespace {

// Bytes moved through zlib per step.
constexpr std::size_t TailleBlocZlib = 64 * 1024;

// ---- Traces

std::mutex& VerrouTraceFlux() {
  static auto* M = new std::mutex;
  return *M;
}
TTraceSimple*& TraceTransfertFlux() {
  static TTraceSimple* T = nullptr;
  return T;
}

std::string FichierTraceTemps() {
  std::filesystem::path Chemin = CheminExecutable();
  if (Chemin.empty()) Chemin = "Gradalis";
  Chemin.replace_extension(".TempsTransfertFlux.traces");
  return Chemin.string();
}

void TracerTemps(std::string_view Texte) {
  if (TTraceSimple* T = TraceTempsTransfertFlux()) T->Tracer(Texte, 1);
}

void TracerReseau(Integer Niveau, std::string_view Motif, std::initializer_list<TVarRec> Arguments) {
  if (TTraceSimple* T = TraceReseau()) T->TracerFormat(Motif, Arguments, Niveau);
}

std::string MessageZlib(const char* Contexte, const z_stream& Z, int Code) {
  return std::string(Contexte) + " (zlib " + std::to_string(Code) + (Z.msg ? std::string(" : ") + Z.msg : "") + ")";
}

}  // namespace

std::string NomStream(TypeGenreStream Genre) {
  switch (Genre) {
    case StreamBase:
      return "Base";
    case StreamInfosUtilisateur:
      return "InfosUtilisateurs";
    default:
      return "????";
  }
}

Cardinal TaillePaquetFlux() {
  const UInt64 Ko = std::max<UInt64>(OptionsLibrairies.ReseauTaillePaquetsFlux, 1);
  return static_cast<Cardinal>(std::min<UInt64>(Ko * 1024, ParametresReseau().TailleMaximalePaquetServi));
}

// ---- TCompressionStream

TCompressionStream::TCompressionStream(TStream* Destination, int Niveau) : FDestination(Destination) {
  FZ = new z_stream{};
  if (deflateInit(FZ, Niveau) != Z_OK) {
    delete FZ;
    FZ = nullptr;
    throw ECompressionError("Initialisation de la compression impossible");
  }
}

TCompressionStream::~TCompressionStream() {
  if (FZ) {
    deflateEnd(FZ);
    delete FZ;
  }
}

void TCompressionStream::BeforeDestruction() {
  // Freeing must not raise: a stream that could not be ended stays cut, and
  // its reader will say so.
  try {
    Terminer();
  } catch (Exception&) {
  }
  TStream::BeforeDestruction();
}

void TCompressionStream::Deflater(int Vidage) {
  Byte Sortie[TailleBlocZlib];
  for (;;) {
    FZ->next_out = Sortie;
    FZ->avail_out = sizeof Sortie;
    const int Code = deflate(FZ, Vidage);
    if (Code == Z_STREAM_ERROR) throw ECompressionError(MessageZlib("Erreur de compression", *FZ, Code));
    const std::size_t Produits = sizeof Sortie - FZ->avail_out;
    if (Produits) FDestination->WriteBuffer(Sortie, static_cast<Int64>(Produits));
    if (Vidage == Z_FINISH ? Code == Z_STREAM_END : (FZ->avail_in == 0 && FZ->avail_out != 0)) return;
  }
}

Int64 TCompressionStream::Read(void*, Int64) { throw ECompressionError("Lecture impossible d'un flux de compression"); }

Int64 TCompressionStream::Write(const void* Tampon, Int64 Nombre) {
  if (FTermine) throw ECompressionError("Flux de compression déjà terminé");
  if (Nombre <= 0) return 0;
  const auto* Octets = static_cast<const Byte*>(Tampon);
  Int64 Reste = Nombre;
  while (Reste > 0) {
    const uInt Morceau = static_cast<uInt>(std::min<Int64>(Reste, UINT_MAX));
    FZ->next_in = const_cast<Byte*>(Octets);
    FZ->avail_in = Morceau;
    Deflater(Z_NO_FLUSH);
    Octets += Morceau;
    Reste -= Morceau;
  }
  FEcrits += Nombre;
  return Nombre;
}

Int64 TCompressionStream::Seek(Int64 Decalage, TOrigine Origine) {
  if ((Origine == TOrigine::Courant && Decalage == 0) || (Origine == TOrigine::Debut && Decalage == FEcrits))
    return FEcrits;
  throw ECompressionError("Positionnement impossible dans un flux de compression");
}

void TCompressionStream::SetSize(Int64) { throw ECompressionError("Taille d'un flux de compression non modifiable"); }

void TCompressionStream::Terminer() {
  if (FTermine || !FZ) return;
  FTermine = true;
  FZ->next_in = nullptr;
  FZ->avail_in = 0;
  Deflater(Z_FINISH);
}

// ---- TDecompressionStream

TDecompressionStream::TDecompressionStream(TStream* Source, UInt64 TailleMaximale)
    : FSource(Source), FDebutSource(Source->GetPosition()), FTailleMaximale(TailleMaximale) {
  FZ = new z_stream{};
  if (inflateInit(FZ) != Z_OK) {
    delete FZ;
    FZ = nullptr;
    throw EDecompressionError("Initialisation de la décompression impossible");
  }
}

TDecompressionStream::~TDecompressionStream() {
  if (FZ) {
    inflateEnd(FZ);
    delete FZ;
  }
}

Int64 TDecompressionStream::Read(void* Tampon, Int64 Nombre) {
  if (Nombre <= 0 || FFin) return 0;
  auto* Sortie = static_cast<Byte*>(Tampon);
  Int64 Lus = 0;
  while (Lus < Nombre && !FFin) {
    // More input only when zlib has used all it had and still had room: with
    // a full output it may hold bytes back for the next read.
    if (FZ->avail_in == 0 && FBesoinEntree) {
      FEntree.resize(TailleBlocZlib);
      const Int64 n = FSource->Read(FEntree.data(), static_cast<Int64>(FEntree.size()));
      if (n <= 0) {
        // Nothing at all is an empty stream; a stream that stops before its
        // end was cut.
        if (!FEntreeLue) {
          FFin = true;
          break;
        }
        throw EDecompressionError("Flux compressé tronqué");
      }
      FEntreeLue = true;
      FBesoinEntree = false;
      FZ->next_in = reinterpret_cast<Byte*>(FEntree.data());
      FZ->avail_in = static_cast<uInt>(n);
    }
    const uInt Morceau = static_cast<uInt>(std::min<Int64>(Nombre - Lus, UINT_MAX));
    FZ->next_out = Sortie + Lus;
    FZ->avail_out = Morceau;
    const int Code = inflate(FZ, Z_NO_FLUSH);
    const uInt Produits = Morceau - FZ->avail_out;
    Lus += Produits;
    FPosition += Produits;
    if (static_cast<UInt64>(FPosition) > FTailleMaximale) throw EDecompressionError("Flux décompressé trop grand");
    if (Code == Z_STREAM_END) {
      FFin = true;
    } else if (Code == Z_OK || Code == Z_BUF_ERROR) {
      if (FZ->avail_in == 0 && FZ->avail_out != 0)
        FBesoinEntree = true;
      else if (Code == Z_BUF_ERROR && Produits == 0)
        throw EDecompressionError(MessageZlib("Flux compressé incorrect", *FZ, Code));
    } else {
      throw EDecompressionError(MessageZlib("Flux compressé incorrect", *FZ, Code));
    }
  }
  return Lus;
}

Int64 TDecompressionStream::Write(const void*, Int64) {
  throw EDecompressionError("Écriture impossible dans un flux de décompression");
}

void TDecompressionStream::Recommencer() {
  inflateReset(FZ);
  FZ->next_in = nullptr;
  FZ->avail_in = 0;
  FSource->Seek(FDebutSource, TOrigine::Debut);
  FPosition = 0;
  FEntreeLue = false;
  FBesoinEntree = true;
  FFin = false;
}

Int64 TDecompressionStream::Seek(Int64 Decalage, TOrigine Origine) {
  Int64 Cible;
  if (Origine == TOrigine::Debut)
    Cible = Decalage;
  else if (Origine == TOrigine::Courant)
    Cible = FPosition + Decalage;
  else
    throw EDecompressionError("Positionnement impossible depuis la fin d'un flux de décompression");
  if (Cible < 0) throw EDecompressionError("Position incorrecte dans un flux de décompression");
  if (Cible < FPosition) Recommencer();
  Byte Rebut[4096];
  while (FPosition < Cible) {
    const Int64 n = Read(Rebut, std::min<Int64>(Cible - FPosition, sizeof Rebut));
    if (n <= 0) throw EDecompressionError("Position au-delà de la fin d'un flux de décompression");
  }
  return FPosition;
}

void TDecompressionStream::SetSize(Int64) {
  throw EDecompressionError("Taille d'un flux de décompression non modifiable");
}

// ---- TTransfertFlux

TTransfertFlux::~TTransfertFlux() = default;

void TTransfertFlux::BeforeDestruction() {
  OublierStreamsServis();
  TObject::BeforeDestruction();
}

TCommunicationTcpClient* TTransfertFlux::Tcp() const { return FComposant ? FComposant->Tcp() : nullptr; }

void TTransfertFlux::Brancher(TCommunicationTcpClient* T) {
  if (!T) return;
  auto Gestionnaire = [this](bool (TTransfertFlux::*Methode)(const TypeInfosEchange&, Cardinal, const Byte*)) {
    return [this, Methode](TCommunicationIp*, const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) {
      return (this->*Methode)(Origine, Taille, Donnees);
    };
  };
  T->DeclarerOrdre(CM_DEMANDER_STREAM, "CM_DEMANDER_STREAM", 1, 1, Gestionnaire(&TTransfertFlux::TraiterDemandeStream));
  T->DeclarerOrdre(CM_STREAM_PRET, "CM_STREAM_PRET", 8, 8, Gestionnaire(&TTransfertFlux::TraiterStreamPret));
  T->DeclarerOrdre(CM_STREAM_REFUSE, "CM_STREAM_REFUSE", 8, 8, Gestionnaire(&TTransfertFlux::TraiterStreamRefuse));
  T->DeclarerOrdre(CM_DEMANDER_STREAM_SUIVANT, "CM_DEMANDER_STREAM_SUIVANT", 12, 12,
                   Gestionnaire(&TTransfertFlux::TraiterDemandeStreamSuivant));
  // From 6 bytes: an empty packet (n = 0) must reach its handler, which
  // bounds how many of them it takes.
  T->DeclarerOrdre(CM_ENVOYER_STREAM, "CM_ENVOYER_STREAM", 6, TailleMaximaleOrdre,
                   Gestionnaire(&TTransfertFlux::TraiterEnvoiStream));
  T->DeclarerOrdre(CM_STREAM_BIEN_RECU, "CM_STREAM_BIEN_RECU", 1, 1, Gestionnaire(&TTransfertFlux::TraiterBienRecu));
}

void TTransfertFlux::Reinitialiser() {
  FDemandes.reset();
  OublierReception();
  if (TCommunicationTcpClient* T = Tcp()) T->LibererFluxEnvoi();
  FGenreServi.reset();
  OublierStreamsServis();
}

// ---- Asking side

bool TTransfertFlux::DemanderStream(TypeGenreStream Genre) {
  TCommunicationTcpClient* T = Tcp();
  if (!T) return false;
  FDemandes.set(Genre);
  if (T->DemanderStream(Genre)) return true;
  FDemandes.reset(Genre);
  return false;
}

void TTransfertFlux::OublierReception() {
  if (FGenreRecu) ++FNumeroReception;
  FGenreRecu.reset();
  FPaquetsVidesDeSuite = 0;
  if (TCommunicationTcpClient* T = Tcp()) T->LibererFluxReception();
}

void TTransfertFlux::RaiserProgression(TypeGenreStream Genre, Cardinal Position, Cardinal Taille) {
  if (FComposant->SurProgressionStream) FComposant->SurProgressionStream(FComposant, Genre, Position, Taille);
}

void TTransfertFlux::Abandonner(TypeGenreStream Genre, std::string_view Raison) {
  TracerReseau(1, "TKvClientServeur(%x).TransfertFlux (%s) : %s, transfert abandonné",
               {static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(FComposant)), NomStream(Genre),
                Raison});
  if (FGenreRecu == Genre) OublierReception();
  FDemandes.reset(Genre);
  if (FComposant->SurStreamRefuse) FComposant->SurStreamRefuse(FComposant, nullptr, Genre, std::string());
}

bool TTransfertFlux::TraiterStreamPret(const TypeInfosEchange& Origine, Cardinal, const Byte* Donnees) {
  TCommunicationTcpClient* T = Tcp();
  const TypeGenreStream Genre = Donnees[0];
  const Cardinal Total = LireCardinalLE(Donnees + 4);
  if (!T || !StreamDemande(Genre)) {
    TracerReseau(2, "TKvClientServeur.TraiterStreamPret (%s) : flux non demandé, ignoré", {NomStream(Genre)});
    return true;
  }
  if (FGenreRecu && *FGenreRecu != Genre) {
    // One reception at a time: the other one would lose its work area.
    TracerReseau(2, "TKvClientServeur.TraiterStreamPret (%s) : réception de %s en cours, ignoré",
                 {NomStream(Genre), NomStream(*FGenreRecu)});
    return true;
  }
  if (Total > ParametresReseau().TailleMaximaleFlux) {
    Abandonner(Genre, "taille annoncée trop grande");
    return true;
  }
  const Cardinal TaillePaquet = TaillePaquetFlux();
  TracerTemps("TKvClientServeur.TraiterStreamPret ()");
  TracerTemps(Format("Début transfert flux %s (taille = %d Ko)", {NomStream(Genre), Int64(TaillePaquet / 1024)}));
  T->CreerFluxReception(Total);
  FGenreRecu = Genre;
  FPaquetsVidesDeSuite = 0;
  const UInt64 Numero = ++FNumeroReception;
  // Room for the whole stream, without filling it: only what actually
  // arrives is written to memory.
  T->FluxReception()->Octets().reserve(Total);
  RaiserProgression(Genre, 0, Total);
  if (Numero != FNumeroReception) return true;
  T->DemanderStreamSuivant(Origine.IdentConnexion, Genre, 0, TaillePaquet);
  return true;
}

bool TTransfertFlux::TraiterEnvoiStream(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) {
  TCommunicationTcpClient* T = Tcp();
  const TypeGenreStream Genre = Donnees[0];
  if (!T || !FGenreRecu || *FGenreRecu != Genre || !T->FluxReception()) {
    TracerReseau(2, "TKvClientServeur.TraiterEnvoiStream (%s) : aucun transfert en cours, ignoré", {NomStream(Genre)});
    return true;
  }
  TracerTemps("TKvClientServeur.TraiterEnvoiStream ()");
  const Cardinal n = LireCardinalLE(Donnees + 1);
  const Cardinal Total = T->TailleTotaleReception();
  Cardinal Recu = T->TailleRecue();
  if (n > Taille - 6) {
    Abandonner(Genre, "paquet plus court que sa taille annoncée");
    return true;
  }
  if (n > Total - Recu) {
    Abandonner(Genre, "paquet au-delà de la taille annoncée");
    return true;
  }
  if (n != 0) {
    FPaquetsVidesDeSuite = 0;
    TMemoryStream* Flux = T->FluxReception();
    Flux->Seek(Recu, TOrigine::Debut);
    Flux->WriteBuffer(Donnees + 5, n);
    Recu += n;
    T->SetTailleRecue(Recu);
    const UInt64 Numero = FNumeroReception;
    RaiserProgression(Genre, Recu, Total);
    if (Numero != FNumeroReception) return true;
  } else if (Recu < Total && ++FPaquetsVidesDeSuite >= ParametresReseau().NombreMaximalPaquetsVides) {
    Abandonner(Genre, "trop de paquets vides");
    return true;
  }
  if (Recu < Total)
    T->DemanderStreamSuivant(Origine.IdentConnexion, Genre, Recu, TaillePaquetFlux());
  else
    TerminerReception(Origine, Genre);
  return true;
}

void TTransfertFlux::TerminerReception(const TypeInfosEchange& Origine, TypeGenreStream Genre) {
  TCommunicationTcpClient* T = Tcp();
  TracerTemps("Fin transfert");
  // The stream leaves the work area before anyone reads it: reading it may
  // ask for the next stream (the user's information after the base), whose
  // announcement must find this transfer finished.
  Possede<TMemoryStream> Compresse(Creer<TMemoryStream>(std::move(T->FluxReception()->Octets())));
  OublierReception();
  FDemandes.reset(Genre);
  T->EnvoyerStreamBienRecu(Origine.IdentConnexion, Genre);
  Compresse->Seek(0, TOrigine::Debut);
  try {
    Possede<TDecompressionStream> Flux(
        Creer<TDecompressionStream>(Compresse.get(), ParametresReseau().TailleMaximaleFluxDecompresse));
    FComposant->LireStream(Flux.get(), Genre, std::string());
  } catch (Exception& E) {
    // The reader's failure is its own; the transfer is over all the same, and
    // the messages that follow must still be read.
    TracerReseau(1, "TKvClientServeur.TraiterEnvoiStream (%s) : lecture du flux impossible : %s",
                 {NomStream(Genre), E.Message});
  }
  // The user's information closes the download: what was held back is
  // replayed.
  // (A connection lost meanwhile has ended it already, without replay.)
  if (Genre == StreamInfosUtilisateur) {
    if (TCommunicationTcpClient* T2 = Tcp(); T2 && T2->GetActif()) T2->FinTransfertBase(true);
  }
}

bool TTransfertFlux::TraiterStreamRefuse(const TypeInfosEchange&, Cardinal, const Byte* Donnees) {
  const TypeGenreStream Genre = Donnees[0];
  if (!StreamDemande(Genre)) {
    TracerReseau(2, "TKvClientServeur.TraiterStreamRefuse (%s) : flux non demandé, ignoré", {NomStream(Genre)});
    return true;
  }
  if (FGenreRecu == Genre) OublierReception();
  FDemandes.reset(Genre);
  if (FComposant->SurStreamRefuse) FComposant->SurStreamRefuse(FComposant, nullptr, Genre, std::string());
  return true;
}

// ---- Serving side

bool TTransfertFlux::TraiterDemandeStream(const TypeInfosEchange& Origine, Cardinal, const Byte* Donnees) {
  TCommunicationTcpClient* T = Tcp();
  if (!T) return true;
  const TypeGenreStream Genre = Donnees[0];
  if (!FComposant->StreamAutorise(Origine, Genre))
    T->EnvoyerStreamRefuse(Origine.IdentConnexion, Genre);
  else
    FComposant->PreparerStream(Origine, Genre);
  return true;
}

bool TTransfertFlux::PreparerStream(const TypeInfosEchange& Origine, TypeGenreStream Genre) {
  TCommunicationTcpClient* T = Tcp();
  if (!T) return false;
  Possede<TMemoryStream> Memoire(Creer<TMemoryStream>());
  bool Pret = false;
  try {
    Possede<TCompressionStream> Flux(Creer<TCompressionStream>(Memoire.get()));
    Pret = FComposant->SurPreparerStream && FComposant->SurPreparerStream(FComposant, Flux.get(), Genre, std::string());
    if (Pret) Flux->Terminer();
  } catch (Exception& E) {
    TracerReseau(1, "TKvClientServeur.PreparerStream (%s) : %s", {NomStream(Genre), E.Message});
    Pret = false;
  }
  const Int64 Taille = Memoire->GetSize();
  if (!Pret || Taille > Int64(UINT32_MAX)) {
    T->EnvoyerStreamRefuse(Origine.IdentConnexion, Genre);
    return false;
  }
  T->DefinirFluxEnvoi(Memoire.release());
  FGenreServi = Genre;
  if (!T->EnvoyerStreamPret(Origine.IdentConnexion, Genre, static_cast<Cardinal>(Taille))) return false;
  if (FNombreEnCours++ == 0) {
    // No self-check runs over data that is being sent.
    FVerificationsActivesAvant = TSingletonVerifiables::EstActif();
    if (FVerificationsActivesAvant) TSingletonVerifiables::DefinirActif(false);
  }
  return true;
}

bool TTransfertFlux::TraiterDemandeStreamSuivant(const TypeInfosEchange& Origine, Cardinal, const Byte* Donnees) {
  TCommunicationTcpClient* T = Tcp();
  const TypeGenreStream Genre = Donnees[0];
  TMemoryStream* Flux = T ? T->FluxEnvoi() : nullptr;
  if (!Flux || FGenreServi != Genre) {
    TracerReseau(2, "TKvClientServeur.TraiterDemandeStreamSuivant (%s) : aucun flux préparé, ignoré",
                 {NomStream(Genre)});
    return true;
  }
  const UInt64 Position = LireCardinalLE(Donnees + 4);
  const Cardinal Demande = LireCardinalLE(Donnees + 8);
  const Cardinal Plafond = std::min<Cardinal>(ParametresReseau().TailleMaximalePaquetServi, TailleMaximaleOrdre - 6);
  const UInt64 Taille = static_cast<UInt64>(Flux->GetSize());
  const Cardinal n =
      Position >= Taille ? 0 : static_cast<Cardinal>(std::min<UInt64>({Demande, Plafond, Taille - Position}));
  const Byte* Octets = reinterpret_cast<const Byte*>(Flux->Octets().data()) + (n ? Position : 0);
  T->EnvoyerStream(Origine.IdentConnexion, Genre, n, Octets);
  return true;
}

bool TTransfertFlux::TraiterBienRecu(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees) {
  return FComposant->SurStreamBienRecu(Origine, Taille, Donnees);
}

void TTransfertFlux::TraiterStreamBienRecu(const TypeInfosEchange&, TypeGenreStream Genre) {
  TCommunicationTcpClient* T = Tcp();
  // Never below zero: an acknowledgement nobody expects must not give the
  // self-checks back while a stream is still being sent.
  if (FNombreEnCours == 0) {
    TracerReseau(2, "TKvClientServeur.SurStreamBienRecu (%s) : aucun flux envoyé, ignoré", {NomStream(Genre)});
    return;
  }
  if (T) T->LibererFluxEnvoi();
  FGenreServi.reset();
  UnStreamDeMoins();
  if (T && T->AttenteEnCours()) T->LibererAttente(true);
}

void TTransfertFlux::OublierStreamsServis() {
  if (FNombreEnCours == 0) return;
  FNombreEnCours = 1;
  UnStreamDeMoins();
}

void TTransfertFlux::UnStreamDeMoins() {
  if (FNombreEnCours <= 0) return;
  if (--FNombreEnCours == 0 && FVerificationsActivesAvant) {
    FVerificationsActivesAvant = false;
    TSingletonVerifiables::DefinirActif(true);
  }
}

// ---- Module

TTraceSimple* TraceTempsTransfertFlux() {
  std::lock_guard Garde(VerrouTraceFlux());
  TTraceSimple*& T = TraceTransfertFlux();
  if (!T) {
    T = Creer<TTraceSimple>("TraceTempsTransfertFlux", FichierTraceTemps(), true, false);
    T->SetNiveau(static_cast<Integer>(OptionsLibrairies.ReseauTraceChargementBase));
  }
  return T;
}

void InitialiserModuleTransfertFlux() {
  TracerModule("Initialisation du module TransfertFlux.");
  TraceTempsTransfertFlux();
}

void FinaliserModuleTransfertFlux() {
  TracerModule("Finalisation du module TransfertFlux.");
  TTraceSimple* T;
  {
    std::lock_guard Garde(VerrouTraceFlux());
    T = std::exchange(TraceTransfertFlux(), nullptr);
  }
  if (T) T->Free();
}

}  // namespace grd
