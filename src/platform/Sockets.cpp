#include "platform/Sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace grd {

namespace {

int DefinirOption(int Fd, int Niveau, int Option, int Valeur) {
  return ::setsockopt(Fd, Niveau, Option, &Valeur, sizeof Valeur) == 0 ? 0 : errno;
}

int CreerSocket(TSocket& Socket, int Type) {
  Socket.Fermer();
  int Fd = ::socket(AF_INET, Type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (Fd < 0) return errno;
  Socket = TSocket(Fd);
  return 0;
}

}  // namespace

TSocket& TSocket::operator=(TSocket&& Autre) noexcept {
  if (this != &Autre) {
    Fermer();
    FFd = Autre.Detacher();
  }
  return *this;
}

void TSocket::Fermer() noexcept {
  if (FFd >= 0) {
    // close is not retried on EINTR: Linux has released the descriptor
    // already, and a retry could close one another thread just opened.
    ::close(FFd);
    FFd = -1;
  }
}

bool EstAttente(long Erreur) {
  if (Erreur < 0) Erreur = -Erreur;
  return Erreur == EAGAIN || Erreur == EWOULDBLOCK;
}

sockaddr_in AdresseIPv4(std::uint32_t AdresseReseau, std::uint16_t PortReseau) {
  sockaddr_in A{};
  A.sin_family = AF_INET;
  A.sin_addr.s_addr = AdresseReseau;
  A.sin_port = PortReseau;
  return A;
}

bool ConvertirAdresseIPv4(std::string_view Texte, std::uint32_t& AdresseReseau) {
  // inet_aton needs a terminated string; an embedded NUL would cut the text
  // short and let trailing garbage pass.
  if (Texte.find('\0') != std::string_view::npos) return false;
  std::string T(Texte);
  in_addr A{};
  if (::inet_aton(T.c_str(), &A) == 0) return false;
  AdresseReseau = A.s_addr;
  return true;
}

std::string TexteAdresseIPv4(std::uint32_t AdresseReseau) {
  in_addr A{};
  A.s_addr = AdresseReseau;
  char Tampon[INET_ADDRSTRLEN] = {};
  if (!::inet_ntop(AF_INET, &A, Tampon, sizeof Tampon)) return {};
  return Tampon;
}

// ---- TCP ----

int CreerSocketTcp(TSocket& Socket) {
  if (int E = CreerSocket(Socket, SOCK_STREAM)) return E;
  if (int E = DefinirOption(Socket.Fd(), IPPROTO_TCP, TCP_NODELAY, 1)) {
    Socket.Fermer();
    return E;
  }
  return 0;
}

int ConnecterSocket(int Fd, const sockaddr_in& Adresse) {
  if (::connect(Fd, reinterpret_cast<const sockaddr*>(&Adresse), sizeof Adresse) == 0) return 0;
  // An interrupted non-blocking connect goes on in the background, as
  // EINPROGRESS does.
  if (errno == EINTR) return EINPROGRESS;
  return errno;
}

int ErreurEnAttente(int Fd) {
  int Erreur = 0;
  socklen_t Taille = sizeof Erreur;
  if (::getsockopt(Fd, SOL_SOCKET, SO_ERROR, &Erreur, &Taille) != 0) return errno;
  return Erreur;
}

int EcouterTcp(TSocket& Socket, const sockaddr_in& Adresse, int Attente, sockaddr_in* AdresseLiee) {
  TSocket S;
  if (int E = CreerSocket(S, SOCK_STREAM)) return E;
  if (int E = DefinirOption(S.Fd(), SOL_SOCKET, SO_REUSEADDR, 1)) return E;
  if (int E = LierSocket(S.Fd(), Adresse)) return E;
  if (::listen(S.Fd(), Attente) != 0) return errno;
  if (AdresseLiee) {
    if (int E = AdresseLocale(S.Fd(), *AdresseLiee)) return E;
  }
  Socket = std::move(S);
  return 0;
}

int AccepterConnexion(int FdEcoute, TSocket& Client, sockaddr_in* Pair) {
  sockaddr_in A{};
  socklen_t Taille = sizeof A;
  int Fd;
  do {
    Fd = ::accept4(FdEcoute, reinterpret_cast<sockaddr*>(&A), &Taille, SOCK_NONBLOCK | SOCK_CLOEXEC);
  } while (Fd < 0 && errno == EINTR);
  if (Fd < 0) return errno;
  TSocket S(Fd);
  if (int E = DefinirOption(Fd, IPPROTO_TCP, TCP_NODELAY, 1)) return E;
  if (Pair) *Pair = A;
  Client = std::move(S);
  return 0;
}

ssize_t EnvoyerSocket(int Fd, const void* Donnees, std::size_t Taille) {
  ssize_t N;
  do {
    N = ::send(Fd, Donnees, Taille, MSG_NOSIGNAL);
  } while (N < 0 && errno == EINTR);
  return N < 0 ? -errno : N;
}

ssize_t RecevoirSocket(int Fd, void* Tampon, std::size_t Taille) {
  ssize_t N;
  do {
    N = ::recv(Fd, Tampon, Taille, 0);
  } while (N < 0 && errno == EINTR);
  return N < 0 ? -errno : N;
}

long OctetsDisponibles(int Fd) {
  int N = 0;
  if (::ioctl(Fd, FIONREAD, &N) != 0) return -errno;
  return N;
}

int FermerEcriture(int Fd) { return ::shutdown(Fd, SHUT_WR) == 0 ? 0 : errno; }

// ---- UDP ----

int CreerSocketUdp(TSocket& Socket) { return CreerSocket(Socket, SOCK_DGRAM); }

int AutoriserDiffusion(int Fd, bool Autoriser) {
  return DefinirOption(Fd, SOL_SOCKET, SO_BROADCAST, Autoriser ? 1 : 0);
}

int ReutiliserAdresse(int Fd, bool Autoriser) {
  return DefinirOption(Fd, SOL_SOCKET, SO_REUSEADDR, Autoriser ? 1 : 0);
}

int LierSocket(int Fd, const sockaddr_in& Adresse) {
  return ::bind(Fd, reinterpret_cast<const sockaddr*>(&Adresse), sizeof Adresse) == 0 ? 0 : errno;
}

ssize_t EnvoyerVers(int Fd, const void* Donnees, std::size_t Taille, const sockaddr_in& Destination) {
  ssize_t N;
  do {
    N = ::sendto(Fd, Donnees, Taille, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&Destination),
                 sizeof Destination);
  } while (N < 0 && errno == EINTR);
  return N < 0 ? -errno : N;
}

ssize_t RecevoirDe(int Fd, void* Tampon, std::size_t Taille, sockaddr_in* Expediteur, bool* Tronque) {
  sockaddr_in A{};
  iovec Morceau{Tampon, Taille};
  msghdr Message{};
  Message.msg_name = &A;
  Message.msg_namelen = sizeof A;
  Message.msg_iov = &Morceau;
  Message.msg_iovlen = 1;
  ssize_t N;
  do {
    N = ::recvmsg(Fd, &Message, 0);
  } while (N < 0 && errno == EINTR);
  if (N < 0) return -errno;
  if (Expediteur) *Expediteur = A;
  if (Tronque) *Tronque = (Message.msg_flags & MSG_TRUNC) != 0;
  return N;
}

// ---- Addresses and names ----

int AdresseLocale(int Fd, sockaddr_in& Adresse) {
  sockaddr_in A{};
  socklen_t Taille = sizeof A;
  if (::getsockname(Fd, reinterpret_cast<sockaddr*>(&A), &Taille) != 0) return errno;
  if (A.sin_family != AF_INET) return EAFNOSUPPORT;
  Adresse = A;
  return 0;
}

int AdressePair(int Fd, sockaddr_in& Adresse) {
  sockaddr_in A{};
  socklen_t Taille = sizeof A;
  if (::getpeername(Fd, reinterpret_cast<sockaddr*>(&A), &Taille) != 0) return errno;
  if (A.sin_family != AF_INET) return EAFNOSUPPORT;
  Adresse = A;
  return 0;
}

bool ResoudreNomHote(const std::string& Nom, std::uint32_t& AdresseReseau) {
  if (Nom.empty() || Nom.find('\0') != std::string::npos) return false;
  addrinfo Demande{};
  Demande.ai_family = AF_INET;
  Demande.ai_socktype = SOCK_STREAM;
  addrinfo* Reponses = nullptr;
  if (::getaddrinfo(Nom.c_str(), nullptr, &Demande, &Reponses) != 0 || !Reponses) return false;
  bool Trouve = false;
  for (addrinfo* R = Reponses; R; R = R->ai_next) {
    if (R->ai_family == AF_INET && R->ai_addrlen >= sizeof(sockaddr_in)) {
      AdresseReseau = reinterpret_cast<const sockaddr_in*>(R->ai_addr)->sin_addr.s_addr;
      Trouve = true;
      break;
    }
  }
  ::freeaddrinfo(Reponses);
  return Trouve;
}

bool ResoudreService(const std::string& Nom, bool Udp, std::uint16_t& PortReseau) {
  if (Nom.empty() || Nom.find('\0') != std::string::npos) return false;
  servent Entree{};
  servent* Resultat = nullptr;
  char Tampon[1024];
  if (::getservbyname_r(Nom.c_str(), Udp ? "udp" : "tcp", &Entree, Tampon, sizeof Tampon, &Resultat) != 0 ||
      !Resultat)
    return false;
  PortReseau = static_cast<std::uint16_t>(Resultat->s_port);
  return true;
}

std::string NomMachine() {
  char Tampon[256] = {};
  if (::gethostname(Tampon, sizeof Tampon - 1) != 0) return {};
  return Tampon;
}

std::vector<std::uint32_t> AdressesLocalesIPv4() {
  std::vector<std::uint32_t> Adresses;
  ifaddrs* Liste = nullptr;
  if (::getifaddrs(&Liste) != 0) return Adresses;
  for (ifaddrs* I = Liste; I; I = I->ifa_next) {
    if (!I->ifa_addr || I->ifa_addr->sa_family != AF_INET || !(I->ifa_flags & IFF_UP)) continue;
    Adresses.push_back(reinterpret_cast<const sockaddr_in*>(I->ifa_addr)->sin_addr.s_addr);
  }
  ::freeifaddrs(Liste);
  return Adresses;
}

std::string TexteErreurSysteme(int Erreur) {
  char Tampon[256] = {};
  // The GNU strerror_r answers a pointer that may or may not be the buffer.
  const char* Texte = ::strerror_r(Erreur, Tampon, sizeof Tampon);
  return Texte ? Texte : "";
}

}  // namespace grd
