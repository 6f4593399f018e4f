// Thin wrappers over the POSIX IPv4 sockets the communication layer drives
// through the event loop (BoucleEvenements.h).
//
// Every socket made here is non-blocking and close-on-exec; the TCP ones have
// TCP_NODELAY, since the protocol sends small frames and waits for replies.
// Expected failures are not exceptions: calls answer 0 or an errno value, and
// the data calls answer the bytes moved or a negative errno (EstAttente tells
// "try again after the next notice" apart from a real failure). EINTR is
// retried inside. Writes use MSG_NOSIGNAL: a closed peer gives EPIPE, never
// SIGPIPE.
//
// Addresses and ports inside sockaddr_in and in every "...Reseau" value are in
// network byte order, as the exchanged records keep them.
//
// Nothing here blocks except the name and service look-ups (ResoudreNomHote,
// ResoudreService), which may wait on the resolver (DNS, files), and the
// system calls behind NomMachine and AdressesLocalesIPv4, which do not touch
// the network.
#pragma once

#include <netinet/in.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace grd {

// Owns one descriptor and closes it on destruction. Move-only.
class TSocket {
 public:
  TSocket() = default;
  explicit TSocket(int Fd) noexcept : FFd(Fd) {}
  TSocket(TSocket&& Autre) noexcept : FFd(Autre.Detacher()) {}
  TSocket& operator=(TSocket&& Autre) noexcept;
  TSocket(const TSocket&) = delete;
  TSocket& operator=(const TSocket&) = delete;
  ~TSocket() { Fermer(); }

  int Fd() const { return FFd; }
  bool Valide() const { return FFd >= 0; }
  explicit operator bool() const { return Valide(); }
  // Closes now (no-op when not valid).
  void Fermer() noexcept;
  // Gives the descriptor up without closing it.
  int Detacher() noexcept {
    int Fd = FFd;
    FFd = -1;
    return Fd;
  }

 private:
  int FFd = -1;
};

// True for the errno values that only mean "not now" (EAGAIN, EWOULDBLOCK).
// Takes the value either way round (errno or the negative answer of the data
// calls).
bool EstAttente(long Erreur);

// Builds an IPv4 socket address (both values already in network order).
sockaddr_in AdresseIPv4(std::uint32_t AdresseReseau, std::uint16_t PortReseau);

// Classic inet_aton forms ("10.1", "127.1", hexadecimal/octal parts): answers
// false for a text that is not an address. "255.255.255.255" is valid.
bool ConvertirAdresseIPv4(std::string_view Texte, std::uint32_t& AdresseReseau);
// Dotted text of an address ("192.168.1.5").
std::string TexteAdresseIPv4(std::uint32_t AdresseReseau);

// ---- TCP ----

// A new non-blocking, close-on-exec TCP socket with TCP_NODELAY. Answers 0 or
// errno.
int CreerSocketTcp(TSocket& Socket);
// Non-blocking connect: 0 when connected at once (loopback may), EINPROGRESS
// when it goes on (watch for EvtEcriture, then read ErreurEnAttente), or
// another errno.
int ConnecterSocket(int Fd, const sockaddr_in& Adresse);
// The pending error of the socket (SO_ERROR, cleared by reading it); 0 when
// none, e.g. a non-blocking connect that succeeded.
int ErreurEnAttente(int Fd);
// A new non-blocking listening TCP socket bound to Adresse with SO_REUSEADDR.
// Answers 0 or errno (EADDRINUSE when the port is taken). AdresseLiee, when
// given, receives the bound address: port 0 asks the system for a free port.
int EcouterTcp(TSocket& Socket, const sockaddr_in& Adresse, int Attente = SOMAXCONN,
               sockaddr_in* AdresseLiee = nullptr);
// Accepts one pending connection as a non-blocking, close-on-exec socket with
// TCP_NODELAY. Answers 0, EAGAIN when none is pending, or errno. Pair, when
// given, receives the peer's address.
int AccepterConnexion(int FdEcoute, TSocket& Client, sockaddr_in* Pair = nullptr);
// Sends what the socket takes now: bytes sent (possibly fewer than Taille), or
// -errno (-EAGAIN when the send buffer is full, -EPIPE/-ECONNRESET when the
// peer is gone).
ssize_t EnvoyerSocket(int Fd, const void* Donnees, std::size_t Taille);
// Receives what is there: bytes received, 0 when the peer closed its side, or
// -errno (-EAGAIN when nothing is there yet).
ssize_t RecevoirSocket(int Fd, void* Tampon, std::size_t Taille);
// Bytes waiting to be read (FIONREAD), or -errno.
long OctetsDisponibles(int Fd);
// Closes the sending side (the peer reads end of stream). Answers 0 or errno.
int FermerEcriture(int Fd);

// ---- UDP ----

// A new non-blocking, close-on-exec UDP socket. Answers 0 or errno.
int CreerSocketUdp(TSocket& Socket);
// SO_BROADCAST on or off. Answers 0 or errno.
int AutoriserDiffusion(int Fd, bool Autoriser = true);
// SO_REUSEADDR on or off. Answers 0 or errno.
int ReutiliserAdresse(int Fd, bool Autoriser = true);
// Binds to Adresse (INADDR_ANY for every interface, port 0 for any port).
// Answers 0 or errno (EADDRINUSE when the port is taken).
int LierSocket(int Fd, const sockaddr_in& Adresse);
// Sends one datagram: bytes sent or -errno.
ssize_t EnvoyerVers(int Fd, const void* Donnees, std::size_t Taille, const sockaddr_in& Destination);
// Receives one datagram into at most Taille bytes: bytes received or -errno.
// Expediteur, when given, receives the sender's address; Tronque, when given,
// tells whether the datagram was longer than the buffer (the rest is lost).
ssize_t RecevoirDe(int Fd, void* Tampon, std::size_t Taille, sockaddr_in* Expediteur = nullptr,
                   bool* Tronque = nullptr);

// ---- Addresses and names ----

// The local address of a socket (getsockname). Answers 0 or errno.
int AdresseLocale(int Fd, sockaddr_in& Adresse);
// The peer's address of a connected socket (getpeername). Answers 0 or errno.
int AdressePair(int Fd, sockaddr_in& Adresse);
// The IPv4 address of a host name (an address text is accepted too). MAY
// BLOCK on the resolver. Answers false when the name is unknown.
bool ResoudreNomHote(const std::string& Nom, std::uint32_t& AdresseReseau);
// The port of a service name from the services table ("tcp" or "udp" by
// Udp). MAY BLOCK. Answers false when the service is unknown.
bool ResoudreService(const std::string& Nom, bool Udp, std::uint16_t& PortReseau);
// This machine's host name (gethostname); empty on failure.
std::string NomMachine();
// The IPv4 addresses of this machine's interfaces that are up (getifaddrs),
// loopback included.
std::vector<std::uint32_t> AdressesLocalesIPv4();

// The system's text for an errno value (strerror_r), for traces.
std::string TexteErreurSysteme(int Erreur);

}  // namespace grd
