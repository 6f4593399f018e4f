#include "messaging/ClientSmtp.h"
#include "messaging/ChainesMessagerie.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "messaging/ObjetMime.h"
#include "platform/BoucleEvenements.h"
#include "platform/Chaines.h"
#include "platform/DateHeure.h"
#include "platform/Format.h"
#include "platform/Sockets.h"
#include "values/HooksTraduction.h"

namespace grd {
namespace {
namespace clientsmtp_detail {


// Texts of the transport's own failures (the "server text" of a request
// that failed before the server could answer).
constexpr const char* TexteDelai = "426 Timeout";
constexpr const char* TexteFermeture = "La connexion a été fermée par le serveur.";
constexpr const char* TexteInterruption = "La connexion a été interrompue.";
constexpr const char* TexteNonConnecte = "Pas de connexion avec le serveur.";
constexpr const char* TexteAuthentificationEnClair =
    "Le serveur ne propose pas de connexion chiffrée (STARTTLS) : l'identifiant et le mot de passe "
    "ne peuvent pas lui être envoyés.";
constexpr const char* TexteDonneesAvantTls =
    "Le serveur a envoyé des données en clair après avoir accepté STARTTLS : la connexion est abandonnée.";
constexpr const char* TexteAucuneMethode =
    "L'authentification est demandée mais le serveur ne propose aucune des méthodes connues (LOGIN, PLAIN) ; "
    "méthodes proposées : ";
constexpr const char* TexteReponseTropLongue = "La réponse du serveur est trop longue.";

// A reply is read whole before it is looked at: it is bounded, so that a
// server that never ends one can neither fill the memory nor hold the
// request forever by sending without pause.
constexpr std::size_t TailleMaxReponse = std::size_t(1) << 20;
constexpr std::size_t LignesMaxReponse = 1000;

TResolutionNomSmtp& Resolution() {
  static TResolutionNomSmtp Rappel;
  return Rappel;
}

std::string& CertificatConfiance() {
  static std::string Chemin;
  return Chemin;
}

TConfirmationEnvoiSmtp& Confirmation() {
  static TConfirmationEnvoiSmtp Rappel;
  return Rappel;
}

std::string Base64(std::string_view Octets) {
  std::string R = TObjetMime::EncoderFluxBase64(Octets);
  R.erase(std::remove(R.begin(), R.end(), '\r'), R.end());
  R.erase(std::remove(R.begin(), R.end(), '\n'), R.end());
  return R;
}

IPtr<IResultat> Erreur(const std::string& Message) {
  return IPtr<IResultat>(static_cast<IResultat*>(Creer<TErreur>(Message)));
}

std::string DomaineDe(std::string_view Adresse) {
  const std::size_t Arobase = Adresse.rfind('@');
  std::string D(Arobase == std::string_view::npos ? std::string_view() : Adresse.substr(Arobase + 1));
  for (char& c : D)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return D;
}

// The message text as DATA sends it: every line ended by CRLF (a lone CR or
// LF becomes CRLF), a line beginning with "." doubled, then the end mark.
void CorpsData(std::string_view Texte, std::string& R) {
  R.reserve(R.size() + Texte.size() + Texte.size() / 64 + 8);
  bool DebutLigne = true;
  for (std::size_t i = 0; i < Texte.size(); ++i) {
    const char c = Texte[i];
    if (c == '\r' || c == '\n') {
      R += "\r\n";
      if (c == '\r' && i + 1 < Texte.size() && Texte[i + 1] == '\n') ++i;
      DebutLigne = true;
      continue;
    }
    if (DebutLigne && c == '.') R += '.';
    R += c;
    DebutLigne = false;
  }
  if (!DebutLigne) R += "\r\n";
  R += ".\r\n";
}

}  // namespace clientsmtp_detail
}  // namespace

void DefinirCertificatConfianceSmtp(std::string Chemin) { clientsmtp_detail::CertificatConfiance() = std::move(Chemin); }
const std::string& CertificatConfianceSmtp() { return clientsmtp_detail::CertificatConfiance(); }
void DefinirResolutionNomSmtp(TResolutionNomSmtp Rappel) { clientsmtp_detail::Resolution() = std::move(Rappel); }
void DefinirConfirmationEnvoiSmtp(TConfirmationEnvoiSmtp Rappel) {
  clientsmtp_detail::Confirmation() = std::move(Rappel);
}

// ---- The connection: bytes in and out, TLS, replies, waits.

struct TClientSmtp::TConnexion {
  explicit TConnexion(TBoucleEvenements& B) : Boucle(B) {}
  // One name resolution run on a thread of its own, so that the wait for it
  // runs the loop and obeys the same limit as the dialogue. The thread may
  // outlive an abandoned wait: it owns its share of this state and the
  // descriptor that wakes the loop.
  struct TResolutionEnCours {
    TResolutionEnCours() : Reveil(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~TResolutionEnCours() {
      if (Reveil >= 0) close(Reveil);
    }
    const int Reveil;
    std::atomic<bool> Fini{false};
    bool Trouve = false;
    std::uint32_t Adresse = 0;
  };

  ~TConnexion() { Fermer(); }

  TBoucleEvenements& Boucle;
  TSocket Socket;
  TIdSurveillance Surveillance = 0;
  TIdMinuterie Minuterie = 0;
  SSL_CTX* Contexte = nullptr;
  SSL* Tls = nullptr;
  enum TEtat { Ferme, Connexion, Ouvert, Poignee, Chiffre } Etat = Ferme;
  std::string Entree, Sortie;
  std::size_t EnvoyeSortie = 0;  // bytes of Sortie already sent
  bool Expire = false;
  bool Interrompu = false;
  bool FermePair = false;
  std::string ErreurTransport;  // set when the connection failed
  bool TlsVeutEcrire = false;
  // Replies: the code of the last one and its lines.
  int Code = 0;
  std::vector<std::string> Lignes;

  bool Vivante() const { return Etat != Ferme && ErreurTransport.empty() && !FermePair && !Interrompu; }

  void Fermer() {
    if (Surveillance) Boucle.ArreterSurveillance(Surveillance);
    Surveillance = 0;
    if (Minuterie) Boucle.ArreterMinuterie(Minuterie);
    Minuterie = 0;
    if (Tls) SSL_free(Tls);
    Tls = nullptr;
    if (Contexte) SSL_CTX_free(Contexte);
    Contexte = nullptr;
    Socket.Fermer();
    Etat = Ferme;
    Entree.clear();
    Sortie.clear();
    EnvoyeSortie = 0;
  }

  void Progres() {
    if (Minuterie) Boucle.ArreterMinuterie(Minuterie);
    Minuterie = Boucle.DemarrerMinuterie(DelaiSansProgresSmtpMs, false, [this] {
      Minuterie = 0;
      Expire = true;
    });
  }

  // The connection is unusable from now on: its descriptor is no longer
  // watched (a readable one would keep the loop busy), and every request
  // fails with Texte until it is closed.
  void Echec(std::string Texte) {
    if (ErreurTransport.empty()) ErreurTransport = std::move(Texte);
    if (Surveillance) Boucle.ArreterSurveillance(Surveillance);
    Surveillance = 0;
  }

  static std::string ErreurTls() {
    const unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (!e) return "Erreur TLS.";
    char Tampon[256];
    ERR_error_string_n(e, Tampon, sizeof Tampon);
    return std::string("Erreur TLS : ") + Tampon;
  }

  void MettreAJourSurveillance() {
    if (!Surveillance) return;
    unsigned Evts = EvtLecture;
    if (Etat == Connexion || EnvoyeSortie < Sortie.size() || TlsVeutEcrire) Evts |= EvtEcriture;
    Boucle.ModifierSurveillance(Surveillance, Evts);
  }

  void Pomper(unsigned Evenements) {
    if (!Vivante()) return;
    if (Etat == Connexion) {
      if (!(Evenements & (EvtEcriture | EvtErreur))) return;
      const int e = ErreurEnAttente(Socket.Fd());
      if (e != 0) return Echec(TexteErreurSysteme(e));
      Etat = Ouvert;
      Progres();
    }
    if (Etat == Poignee) {
      ERR_clear_error();
      const int r = SSL_do_handshake(Tls);
      TlsVeutEcrire = false;
      if (r == 1) {
        Etat = Chiffre;
        Progres();
      } else {
        const int e = SSL_get_error(Tls, r);
        if (e == SSL_ERROR_WANT_WRITE) {
          TlsVeutEcrire = true;
        } else if (e != SSL_ERROR_WANT_READ) {
          const long Verification = SSL_get_verify_result(Tls);
          if (Verification != X509_V_OK)
            return Echec(std::string("Certificat du serveur refusé : ") +
                         X509_verify_cert_error_string(Verification));
          return Echec(ErreurTls());
        }
        MettreAJourSurveillance();
        return;
      }
    }
    // Out.
    while (EnvoyeSortie < Sortie.size()) {
      const char* Debut = Sortie.data() + EnvoyeSortie;
      const std::size_t Reste = Sortie.size() - EnvoyeSortie;
      long n;
      if (Etat == Chiffre) {
        ERR_clear_error();
        const int r = SSL_write(Tls, Debut, static_cast<int>(std::min<std::size_t>(Reste, 1 << 20)));
        if (r <= 0) {
          const int e = SSL_get_error(Tls, r);
          if (e == SSL_ERROR_WANT_WRITE || e == SSL_ERROR_WANT_READ) break;
          return Echec(ErreurTls());
        }
        n = r;
      } else {
        n = EnvoyerSocket(Socket.Fd(), Debut, Reste);
        if (n < 0) {
          if (EstAttente(n)) break;
          return Echec(TexteErreurSysteme(static_cast<int>(-n)));
        }
      }
      EnvoyeSortie += static_cast<std::size_t>(n);
      if (EnvoyeSortie == Sortie.size()) {
        Sortie.clear();
        EnvoyeSortie = 0;
      }
      Progres();
    }
    // In.
    char Tampon[16384];
    for (;;) {
      long n;
      if (Etat == Chiffre) {
        ERR_clear_error();
        const int r = SSL_read(Tls, Tampon, sizeof Tampon);
        if (r <= 0) {
          const int e = SSL_get_error(Tls, r);
          if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) break;
          if (e == SSL_ERROR_ZERO_RETURN || e == SSL_ERROR_SYSCALL) {
            FermePair = true;
            break;
          }
          return Echec(ErreurTls());
        }
        n = r;
      } else {
        n = RecevoirSocket(Socket.Fd(), Tampon, sizeof Tampon);
        if (n < 0) {
          if (EstAttente(n)) break;
          return Echec(TexteErreurSysteme(static_cast<int>(-n)));
        }
        if (n == 0) {
          FermePair = true;
          break;
        }
      }
      Entree.append(Tampon, static_cast<std::size_t>(n));
      // No reply is pending between two commands: what is waiting here is
      // the one reply asked for, which may not grow without end.
      if (Entree.size() > clientsmtp_detail::TailleMaxReponse) return Echec(clientsmtp_detail::TexteReponseTropLongue);
      // A line completed is progress; bytes dripping into one that never
      // ends are not.
      if (std::memchr(Tampon, '\n', static_cast<std::size_t>(n))) Progres();
    }
    MettreAJourSurveillance();
  }

  // Runs the loop until Fini answers true or the connection fails; the
  // failure's text is then in Texte.
  bool Attendre(const std::function<bool()>& Fini, std::string& Texte) {
    Expire = false;
    Progres();
    MettreAJourSurveillance();
    // Fini may take what it waited for (a reply): asked once per pass.
    bool Termine = false;
    Boucle.AttendreQue([&] {
      Termine = Termine || Fini();
      return Termine || Expire || !ErreurTransport.empty() || Interrompu || FermePair;
    });
    if (Minuterie) Boucle.ArreterMinuterie(Minuterie);
    Minuterie = 0;
    if (Termine) return true;
    if (Interrompu)
      Texte = clientsmtp_detail::TexteInterruption;
    else if (!ErreurTransport.empty())
      Texte = ErreurTransport;
    else if (FermePair)
      Texte = clientsmtp_detail::TexteFermeture;
    else
      Texte = clientsmtp_detail::TexteDelai;
    return false;
  }

  bool OuvrirSocket(const std::string& Hote, std::uint16_t Port, std::string& Texte) {
    Fermer();
    ErreurTransport.clear();
    FermePair = Interrompu = false;
    std::uint32_t Adresse = 0;
    if (!Resoudre(Hote, Adresse, Texte)) return false;
    int e = CreerSocketTcp(Socket);
    if (e != 0) {
      Texte = TexteErreurSysteme(e);
      return false;
    }
    e = ConnecterSocket(Socket.Fd(), AdresseIPv4(Adresse, htons(Port)));
    if (e != 0 && e != EINPROGRESS) {
      Texte = TexteErreurSysteme(e);
      Socket.Fermer();
      return false;
    }
    Etat = e == 0 ? Ouvert : Connexion;
    Surveillance = Boucle.Surveiller(Socket.Fd(), EvtLecture | EvtEcriture,
                                     [this](int, unsigned Evts) { Pomper(Evts); });
    if (!Attendre([this] { return Etat != Connexion; }, Texte)) {
      Fermer();
      return false;
    }
    return true;
  }

  // The server's name as an IPv4 address: a numeric one at once, a name on
  // a thread of its own while the loop runs, failing as any request does
  // after the delay without progress (or an interruption).
  bool Resoudre(const std::string& Hote, std::uint32_t& Adresse, std::string& Texte) {
    const std::string Inconnu = "Nom de serveur inconnu : " + Hote;
    if (ConvertirAdresseIPv4(Hote, Adresse)) return true;
    if (Hote.empty() || Hote.find('\0') != std::string::npos) {
      Texte = Inconnu;
      return false;
    }
    auto R = std::make_shared<TResolutionEnCours>();
    if (R->Reveil < 0) {
      Texte = TexteErreurSysteme(errno);
      return false;
    }
    TResolutionNomSmtp Fonction = clientsmtp_detail::Resolution();
    if (!Fonction) Fonction = [](const std::string& Nom, std::uint32_t& A) { return ResoudreNomHote(Nom, A); };
    try {
      std::thread([R, Hote, Fonction] {
        R->Trouve = Fonction(Hote, R->Adresse);
        R->Fini.store(true, std::memory_order_release);
        const std::uint64_t Un = 1;
        [[maybe_unused]] const ssize_t n = write(R->Reveil, &Un, sizeof Un);
      }).detach();
    } catch (const std::system_error& e) {
      Texte = e.what();
      return false;
    }
    Surveillance = Boucle.Surveiller(R->Reveil, EvtLecture, [R](int Fd, unsigned) {
      std::uint64_t Valeur;
      [[maybe_unused]] const ssize_t n = read(Fd, &Valeur, sizeof Valeur);
    });
    const bool Fini = Attendre([&R] { return R->Fini.load(std::memory_order_acquire); }, Texte);
    if (Surveillance) Boucle.ArreterSurveillance(Surveillance);
    Surveillance = 0;
    if (!Fini) return false;
    if (!R->Trouve) {
      Texte = Inconnu;
      return false;
    }
    Adresse = R->Adresse;
    return true;
  }

  // A complete reply in Entree: taken out into Code and Lignes. A reply of
  // too many lines fails the connection.
  bool ExtraireReponse() {
    std::size_t Debut = 0;
    std::vector<std::string> L;
    for (;;) {
      const std::size_t Fin = Entree.find('\n', Debut);
      if (Fin == std::string::npos) return false;
      if (L.size() >= clientsmtp_detail::LignesMaxReponse) {
        Echec(clientsmtp_detail::TexteReponseTropLongue);
        return false;
      }
      std::string Ligne = Entree.substr(Debut, Fin - Debut);
      if (!Ligne.empty() && Ligne.back() == '\r') Ligne.pop_back();
      Debut = Fin + 1;
      const bool Suite = Ligne.size() >= 4 && Ligne[3] == '-';
      L.push_back(std::move(Ligne));
      if (!Suite) break;
    }
    Entree.erase(0, Debut);
    Lignes = std::move(L);
    const std::string& Derniere = Lignes.back();
    Code = 0;
    for (std::size_t i = 0; i < 3 && i < Derniere.size(); ++i) {
      if (Derniere[i] < '0' || Derniere[i] > '9') {
        Code = 0;
        break;
      }
      Code = Code * 10 + (Derniere[i] - '0');
    }
    return true;
  }

  // Sends Commande (unless empty) and waits for the reply. True when its
  // code is among Attendus; otherwise Texte is the reply's last line, or the
  // transport's failure.
  bool Echanger(std::string_view Commande, std::initializer_list<int> Attendus, std::string& Texte) {
    // A reply already received is read even when the server closed since
    // (a "421" before closing); a command needs a live connection.
    if (!Vivante() && (Interrompu || !Commande.empty() || Etat == Ferme)) {
      if (Interrompu)
        Texte = clientsmtp_detail::TexteInterruption;
      else if (!ErreurTransport.empty())
        Texte = ErreurTransport;
      else
        Texte = FermePair ? clientsmtp_detail::TexteFermeture : clientsmtp_detail::TexteNonConnecte;
      return false;
    }
    if (!Commande.empty()) {
      Sortie += Commande;
      Sortie += "\r\n";
      Pomper(EvtEcriture);
    }
    if (!Attendre([this] { return ExtraireReponse(); }, Texte)) return false;
    if (std::find(Attendus.begin(), Attendus.end(), Code) != Attendus.end()) return true;
    Texte = Lignes.back();
    return false;
  }

  bool EnvoyerData(std::string_view Message, std::string& Texte) {
    if (!Vivante()) {
      Texte = clientsmtp_detail::TexteNonConnecte;
      return false;
    }
    clientsmtp_detail::CorpsData(Message, Sortie);
    Pomper(EvtEcriture);
    return true;
  }

  bool DemarrerTls(const std::string& Hote, const std::string& FichierConfiance, std::string& Texte) {
    // Whatever came in clear after the server's go-ahead would be taken for
    // its replies under TLS: a third party may have put it there.
    if (!Entree.empty()) {
      Texte = clientsmtp_detail::TexteDonneesAvantTls;
      return false;
    }
    Contexte = SSL_CTX_new(TLS_client_method());
    if (!Contexte) {
      Texte = ErreurTls();
      return false;
    }
    SSL_CTX_set_min_proto_version(Contexte, TLS1_2_VERSION);
    SSL_CTX_set_verify(Contexte, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_default_verify_paths(Contexte);
    if (!FichierConfiance.empty() && SSL_CTX_load_verify_locations(Contexte, FichierConfiance.c_str(), nullptr) != 1) {
      Texte = "Certificat de confiance illisible : " + FichierConfiance;
      ERR_clear_error();
      return false;
    }
    Tls = SSL_new(Contexte);
    SSL_set_mode(Tls, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    SSL_set_fd(Tls, Socket.Fd());
    std::uint32_t Ip = 0;
    X509_VERIFY_PARAM* Param = SSL_get0_param(Tls);
    if (ConvertirAdresseIPv4(Hote, Ip)) {
      X509_VERIFY_PARAM_set1_ip_asc(Param, TexteAdresseIPv4(Ip).c_str());
    } else {
      SSL_set_tlsext_host_name(Tls, Hote.c_str());
      X509_VERIFY_PARAM_set1_host(Param, Hote.c_str(), 0);
    }
    SSL_set_connect_state(Tls);
    Etat = Poignee;
    Pomper(EvtEcriture);
    return Attendre([this] { return Etat == Chiffre; }, Texte);
  }
};

// ---- TClientSmtp

TClientSmtp::TClientSmtp() : TClientSmtp(BoucleEvenements()) {}

TClientSmtp::TClientSmtp(TBoucleEvenements& Boucle)
    : FichierCertificatConfiance(CertificatConfianceSmtp()), FConnexion(std::make_unique<TConnexion>(Boucle)) {}

TClientSmtp::~TClientSmtp() = default;

bool TClientSmtp::Connecte() const { return FConnexion->Vivante() && FConnexion->Etat != TConnexion::Connexion; }
bool TClientSmtp::Chiffre() const { return FConnexion->Etat == TConnexion::Chiffre; }

void TClientSmtp::AppliquerParametres(const TypeParametresInternet& P) {
  Host = P.NomServeur;
  Port = std::to_string(P.PortIpServeur);
  FromName = NomCite(P.NomExpediteur) + " <" + ValeurEnteteSure(P.AdresseExpediteur) + ">";
  HdrReplyTo = P.AdresseReponse;
  AuthType = P.AvecAuthentification ? smtpAuthAutoSelect : smtpAuthNone;
  Username = P.Identifiant;
  Password = P.MotDePasse;
}

std::string TClientSmtp::MessageServeur() const { return "\r\nMessage du serveur :\r\n" + ErrorMessage; }

bool TClientSmtp::smtpOpen() {
  TConnexion& C = *FConnexion;
  ErrorMessage.clear();
  int NumeroPort = 0;
  const std::string P = Trim(Port);
  if (P.empty() || P.size() > 5 || !std::all_of(P.begin(), P.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      (NumeroPort = std::stoi(P)) < 1 || NumeroPort > 65535) {
    ErrorMessage = "Numéro de port incorrect : " + Port;
    return false;
  }
  if (!C.OuvrirSocket(Host, static_cast<std::uint16_t>(NumeroPort), ErrorMessage)) return false;
  auto Echouer = [&] {
    C.Fermer();
    return false;
  };
  if (!C.Echanger("", {220}, ErrorMessage)) return Echouer();
  std::string Nom = NomMachine();
  if (Nom.empty()) Nom = "localhost";
  // EHLO always, so that STARTTLS is seen when offered; HELO only for a
  // server that knows no extension.
  auto Saluer = [&](bool& Etendu) {
    Etendu = C.Echanger("EHLO " + Nom, {250}, ErrorMessage);
    if (Etendu) return true;
    if (!C.Vivante() || C.Code < 500) return false;
    return C.Echanger("HELO " + Nom, {250}, ErrorMessage);
  };
  bool Etendu = false;
  if (!Saluer(Etendu)) return Echouer();
  auto Offre = [&](std::string_view Extension, std::string* Parametres) {
    if (!Etendu) return false;
    for (std::size_t i = 1; i < C.Lignes.size(); ++i) {
      std::string Mot = C.Lignes[i].size() > 4 ? C.Lignes[i].substr(4) : std::string();
      std::string Haut = Mot;
      for (char& c : Haut) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (Haut == Extension || Haut.rfind(std::string(Extension) + " ", 0) == 0) {
        if (Parametres) *Parametres = Haut.size() > Extension.size() ? Haut.substr(Extension.size() + 1) : "";
        return true;
      }
    }
    return false;
  };
  if (Offre("STARTTLS", nullptr)) {
    if (!C.Echanger("STARTTLS", {220}, ErrorMessage)) return Echouer();
    if (!C.DemarrerTls(Host, FichierCertificatConfiance, ErrorMessage)) return Echouer();
    if (!Saluer(Etendu)) return Echouer();
  }
  if (AuthType == smtpAuthAutoSelect) {
    std::string Methodes;
    if (!Chiffre()) {
      ErrorMessage = clientsmtp_detail::TexteAuthentificationEnClair;
      C.Echanger("QUIT", {221}, Methodes);
      return Echouer();
    }
    // A server that offers no AUTH at all has an empty list.
    Offre("AUTH", &Methodes);
    const std::string Liste = " " + Methodes + " ";
    using clientsmtp_detail::Base64;
    if (Liste.find(" LOGIN ") != std::string::npos) {
      if (!C.Echanger("AUTH LOGIN", {334}, ErrorMessage) || !C.Echanger(Base64(Username), {334}, ErrorMessage) ||
          !C.Echanger(Base64(Password), {235}, ErrorMessage))
        return Echouer();
    } else if (Liste.find(" PLAIN ") != std::string::npos) {
      std::string Jeton;
      Jeton += '\0';
      Jeton += Username;
      Jeton += '\0';
      Jeton += Password;
      if (!C.Echanger("AUTH PLAIN " + Base64(Jeton), {235}, ErrorMessage)) return Echouer();
    } else {
      // Going on unauthenticated would be reported as a success, and the
      // server would refuse the mails later on.
      const std::string Proposees = Trim(Methodes);
      ErrorMessage = std::string(clientsmtp_detail::TexteAucuneMethode) +
                     (Proposees.empty() ? std::string("aucune") : Proposees) + ".";
      std::string Ignore;
      C.Echanger("QUIT", {221}, Ignore);
      return Echouer();
    }
  }
  return true;
}

bool TClientSmtp::smtpMailFrom() {
  const std::string Adresse = AdresseDeEntree(FromName);
  if (!AdresseValide(Adresse)) {
    ErrorMessage = "Adresse électronique incorrecte : " + ValeurEnteteSure(Adresse);
    return false;
  }
  return FConnexion->Echanger("MAIL FROM:<" + Adresse + ">", {250}, ErrorMessage);
}

bool TClientSmtp::smtpMail() {
  for (const std::string& r : RcptName) {
    const std::string Adresse = AdresseDeEntree(r);
    if (!AdresseValide(Adresse)) {
      ErrorMessage = "Adresse électronique incorrecte : " + ValeurEnteteSure(Adresse);
      return false;
    }
  }
  if (!smtpMailFrom()) return false;
  TConnexion& C = *FConnexion;
  for (const std::string& r : RcptName)
    if (!C.Echanger("RCPT TO:<" + AdresseDeEntree(r) + ">", {250, 251}, ErrorMessage)) return false;
  if (!C.Echanger("DATA", {354}, ErrorMessage)) return false;
  if (!C.EnvoyerData(MailMessage, ErrorMessage)) return false;
  return C.Echanger("", {250}, ErrorMessage);
}

bool TClientSmtp::smtpRset() { return FConnexion->Echanger("RSET", {250}, ErrorMessage); }

bool TClientSmtp::smtpQuit() {
  const bool Ok = FConnexion->Echanger("QUIT", {221}, ErrorMessage);
  FConnexion->Fermer();
  return Ok;
}

bool TClientSmtp::Abort() {
  FConnexion->Interrompu = true;
  FConnexion->Fermer();
  return true;
}

IPtr<IResultat> TClientSmtp::Connecter() {
  using namespace clientsmtp_detail;
  if (Connecte()) return nullptr;
  ErreurMemorisee = nullptr;
  AReinitialiser = false;
  if (smtpOpen()) return ErreurMemorisee;
  return Erreur(FormaterChaineRessource(ClientSmtp_RS_EchecConnexion_S, {Host}) + MessageServeur());
}

IPtr<IResultat> TClientSmtp::TesterExpediteur() {
  using namespace clientsmtp_detail;
  if (ErreurMemorisee) return ErreurMemorisee;
  if (smtpMailFrom()) return ErreurMemorisee;
  return Erreur(FormaterChaineRessource(ClientSmtp_RS_EchecIdentification_S, {FromName}) + MessageServeur());
}

IPtr<IResultat> TClientSmtp::EnvoyerCourrier() {
  using namespace clientsmtp_detail;
  if (ErreurMemorisee) return ErreurMemorisee;
  // A sender of the internal domain confirms each outside recipient.
  const std::string DomaineExpediteur = DomaineDe(AdresseDeEntree(FromName));
  if (DomaineExpediteur == DomaineInterneSmtp) {
    for (std::size_t i = RcptName.size(); i-- > 0;) {
      if (ErreurMemorisee) break;
      if (DomaineDe(AdresseDeEntree(RcptName[i])) == DomaineInterneSmtp) continue;
      const std::string Texte =
          FormaterChaineRessource(ClientSmtp_RS_Confirmation_S, {RcptName[i]}) + " (hors du domaine " + std::string(DomaineInterneSmtp) + ")";
      const bool Confirme = Confirmation() ? Confirmation()(ChargerChaineRessource(ClientSmtp_RS_TitreConfirmation), Texte) : false;
      if (!Confirme) RcptName.erase(RcptName.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (RcptName.empty()) return Erreur(ChargerChaineRessource(ClientSmtp_RS_AucunDestinataire));
  if (AReinitialiser) {
    if (!smtpRset()) return Erreur(FormaterChaineRessource(ClientSmtp_RS_EchecReinitialisation_S, {Host}) + MessageServeur());
    AReinitialiser = false;
  }
  IPtr<IResultat> R;
  if (smtpMail()) {
    R = ErreurMemorisee;
  } else {
    std::string Message;
    if (RcptName.size() == 1) {
      Message = FormaterChaineRessource(ClientSmtp_RS_EchecEnvoiUnDestinataire_S, {RcptName[0]});
    } else {
      Message = ChargerChaineRessource(ClientSmtp_RS_EchecEnvoiPlusieursDestinataires);
      for (const std::string& r : RcptName) Message += "\r\n\t" + r;
    }
    R = Erreur(Message + MessageServeur());
  }
  AReinitialiser = true;
  return R;
}

IPtr<IResultat> TClientSmtp::Quitter() {
  using namespace clientsmtp_detail;
  if (!Connecte() || smtpQuit()) return ErreurMemorisee;
  return Erreur(FormaterChaineRessource(ClientSmtp_RS_EchecDeconnexion_S, {Host}) + MessageServeur());
}

IPtr<IResultat> TClientSmtp::Interrompre() {
  using namespace clientsmtp_detail;
  if (ErreurMemorisee) return nullptr;
  ErreurMemorisee = IPtr<IResultat>(static_cast<IResultat*>(Creer<TErreurAnnulation>(ChargerChaineRessource(ClientSmtp_RS_Interrompu))));
  if (Abort()) return nullptr;
  return Erreur(ChargerChaineRessource(ClientSmtp_RS_EchecInterruption) + MessageServeur());
}

IPtr<IResultat> TClientSmtp::Tester() {
  IPtr<IResultat> R = Connecter();
  if (R) return R;
  IPtr<IResultat> Expediteur = TesterExpediteur();
  IPtr<IResultat> Deconnexion = Quitter();
  return Expediteur ? Expediteur : Deconnexion;
}

}  // namespace grd
