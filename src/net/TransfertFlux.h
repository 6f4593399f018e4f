// Stream transfer: how large blocks of data (the whole base at login, the
// user's information) travel between the two ends of a connection.
//
// The serving end compresses the stream with zlib into a memory stream and
// announces its compressed size (CM_STREAM_PRET); the asking end then asks for
// it one packet at a time (CM_DEMANDER_STREAM_SUIVANT, one packet in flight),
// acknowledges the last one (CM_STREAM_BIEN_RECU) and hands the stream,
// decompressed while it is read, to the component's SurLireStream. Both ends
// of the connection component can ask and serve; a client serves only what
// the component's StreamAutorise lets through.
//
// Messages (little-endian, unused bytes zero):
//   CM_DEMANDER_STREAM          1       kind
//   CM_STREAM_PRET              8       kind, 3 zero, u32 compressed size
//   CM_STREAM_REFUSE            8       kind, 7 zero
//   CM_DEMANDER_STREAM_SUIVANT  12      kind, 3 zero, u32 position, u32 packet size
//   CM_ENVOYER_STREAM           6 + n   kind, u32 n, n bytes, 1 zero
//   CM_STREAM_BIEN_RECU         1       kind
//
// The other end is not trusted with this end's memory: an announcement is
// taken only for a kind this end asked and has not finished, and only when no
// other stream is being received; an announced size beyond
// ParametresReseau().TailleMaximaleFlux is refused; a packet must hold the n
// bytes it declares and no more than the stream still lacks, or the transfer
// is given up; a packet when nothing is being received is ignored; empty
// packets (n = 0) are asked again, but NombreMaximalPaquetsVides of them in a
// row give the transfer up; the decompressed stream stops at
// TailleMaximaleFluxDecompresse. A transfer given up is reported as a
// refusal (SurStreamRefuse). The serving end never sends more than
// TailleMaximalePaquetServi bytes in one packet, whatever is asked, and
// answers a refusal when the stream cannot be prepared (the asking end would
// otherwise wait for ever).
//
// The work areas (the stream being sent, the stream being received with its
// announced size and received count) are kept by the TCP object; this unit
// keeps the rest of the state of both directions for one component.
//
// Timing lines go to the trace "TraceTempsTransfertFlux" (the program's path
// with the extension ".TempsTransfertFlux.traces"), whose level is the
// developer option reseau.TraceChargementBase.
//
// Threads: the thread of the event loop only.
#pragma once

#include <bitset>
#include <optional>
#include <string>

#include "net/Trames.h"
#include "platform/Flux.h"
#include "platform/Objet.h"

struct z_stream_s;

namespace grd {

class TKvClientServeur;
class TCommunicationIp;
class TCommunicationTcpClient;
class TTraceSimple;

// ---- Kinds of stream

using TypeGenreStream = Byte;
inline constexpr TypeGenreStream StreamBase = 0;              // the whole base
inline constexpr TypeGenreStream StreamInfosUtilisateur = 1;  // the user's information

// "Base", "InfosUtilisateurs", or "????" for any other kind.
std::string NomStream(TypeGenreStream Genre);

// The size of the packets this end asks for: the developer option
// reseau.TaillePaquetsFlux (in KB, at least 1) times 1024, never more than
// the serving end honours (TailleMaximalePaquetServi).
Cardinal TaillePaquetFlux();

// ---- zlib streams

class ECompressionError : public EStreamError {
  GRD_EXCEPTION(ECompressionError, EStreamError)
};
class EDecompressionError : public EStreamError {
  GRD_EXCEPTION(EDecompressionError, EStreamError)
};

// Compresses what is written to it into Destination (not owned) as one zlib
// stream (RFC 1950). Write-only: reading, seeking and resizing raise
// ECompressionError, except asking the position (the bytes written so far).
// Terminer writes the end of the zlib stream; freeing the stream does it too
// when it was not done.
class TCompressionStream : public TStream {
  GRD_CLASSE(TCompressionStream, TStream)
 public:
  // Niveau: a zlib level, -1 for the default one.
  explicit TCompressionStream(TStream* Destination, int Niveau = -1);
  ~TCompressionStream() override;
  TCompressionStream(const TCompressionStream&) = delete;
  TCompressionStream& operator=(const TCompressionStream&) = delete;
  void BeforeDestruction() override;

  Int64 Read(void* Tampon, Int64 Nombre) override;
  Int64 Write(const void* Tampon, Int64 Nombre) override;
  Int64 Seek(Int64 Decalage, TOrigine Origine) override;
  void SetSize(Int64 Taille) override;
  // Ends the zlib stream; nothing more may be written afterwards.
  void Terminer();

 private:
  void Deflater(int Vidage);

  TStream* FDestination = nullptr;
  z_stream_s* FZ = nullptr;
  Int64 FEcrits = 0;
  bool FTermine = false;
};

// Reads one zlib stream from Source (not owned), from Source's position at
// creation, and gives the bytes decompressed. Read-only. Seeking forwards
// decompresses and skips; seeking backwards starts again from the
// beginning; the end (and so the size) is not known and raises
// EDecompressionError. A damaged or cut stream raises EDecompressionError, so
// does going beyond TailleMaximale decompressed bytes. An empty source reads
// as an empty stream.
class TDecompressionStream : public TStream {
  GRD_CLASSE(TDecompressionStream, TStream)
 public:
  explicit TDecompressionStream(TStream* Source, UInt64 TailleMaximale = ~UInt64(0));
  ~TDecompressionStream() override;
  TDecompressionStream(const TDecompressionStream&) = delete;
  TDecompressionStream& operator=(const TDecompressionStream&) = delete;

  Int64 Read(void* Tampon, Int64 Nombre) override;
  Int64 Write(const void* Tampon, Int64 Nombre) override;
  Int64 Seek(Int64 Decalage, TOrigine Origine) override;
  void SetSize(Int64 Taille) override;

 private:
  void Recommencer();

  TStream* FSource = nullptr;
  Int64 FDebutSource = 0;
  UInt64 FTailleMaximale = 0;
  z_stream_s* FZ = nullptr;
  std::string FEntree;
  Int64 FPosition = 0;
  bool FEntreeLue = false;     // at least one byte came from the source
  bool FBesoinEntree = true;   // zlib has used all its input
  bool FFin = false;
};

// ---- The transfer state of one connection component

class TTransfertFlux : public TObject {
  GRD_CLASSE(TTransfertFlux, TObject)
 public:
  explicit TTransfertFlux(TKvClientServeur* Composant) : FComposant(Composant) {}
  ~TTransfertFlux() override;
  // Gives back the self-checks when a stream was still being served.
  void BeforeDestruction() override;

  // Declares the six stream kinds on the component's TCP object, with their
  // handlers.
  void Brancher(TCommunicationTcpClient* Tcp);

  // ---- Asking side
  // Notes the kind as asked and asks it (the TCP object marks a base
  // transfer first for the base). False when it could not be sent.
  bool DemanderStream(TypeGenreStream Genre);
  // Whether that kind was asked and is not finished yet.
  bool StreamDemande(TypeGenreStream Genre) const { return FDemandes.test(Genre); }
  // The kind being received, if any.
  std::optional<TypeGenreStream> GenreRecu() const { return FGenreRecu; }

  // ---- Serving side
  // Compresses what SurPreparerStream writes and announces it; a refusal goes
  // back when the event is unset, answers false, raises, or the result does
  // not fit the 32-bit size. True when announced.
  bool PreparerStream(const TypeInfosEchange& Origine, TypeGenreStream Genre);
  // The other end has the whole stream: the prepared stream is freed and
  // one stream fewer is in progress.
  void TraiterStreamBienRecu(const TypeInfosEchange& Origine, TypeGenreStream Genre);
  // Streams announced and not yet acknowledged.
  Integer NombreStreamsEnCours() const { return FNombreEnCours; }

  // The connection closed: every transfer of both directions is forgotten.
  void Reinitialiser();

 private:
  bool TraiterDemandeStream(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool TraiterStreamPret(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool TraiterStreamRefuse(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool TraiterDemandeStreamSuivant(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool TraiterEnvoiStream(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);
  bool TraiterBienRecu(const TypeInfosEchange& Origine, Cardinal Taille, const Byte* Donnees);

  TCommunicationTcpClient* Tcp() const;
  // The last packet came in: acknowledged, then read.
  void TerminerReception(const TypeInfosEchange& Origine, TypeGenreStream Genre);
  // The transfer of that kind is given up and reported as refused.
  void Abandonner(TypeGenreStream Genre, std::string_view Raison);
  void OublierReception();
  void RaiserProgression(TypeGenreStream Genre, Cardinal Position, Cardinal Taille);
  // One stream fewer in progress / none: the self-checks come back with the
  // last one when they were on before the first.
  void UnStreamDeMoins();
  void OublierStreamsServis();

  TKvClientServeur* FComposant = nullptr;  // not owned: it owns this object
  // Asking side.
  std::bitset<256> FDemandes;
  std::optional<TypeGenreStream> FGenreRecu;
  Cardinal FPaquetsVidesDeSuite = 0;
  // Changes whenever a reception starts or ends: an event that restarted or
  // ended the transfer is noticed by the code that raised it.
  UInt64 FNumeroReception = 0;
  // Serving side.
  std::optional<TypeGenreStream> FGenreServi;
  Integer FNombreEnCours = 0;
  bool FVerificationsActivesAvant = false;
};

// The stream-transfer timing trace, created on first use.
TTraceSimple* TraceTempsTransfertFlux();

// Creates the timing trace.
void InitialiserModuleTransfertFlux();
// Frees it.
void FinaliserModuleTransfertFlux();

}  // namespace grd
