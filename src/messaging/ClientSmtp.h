// The program's only SMTP client: one connection, driven by synchronous
// requests that run the event loop while they wait (so a stop button can
// call Interrompre in the middle of any of them), with every failure turned
// into an error result whose message names the server and ends with the
// server's last text.
//
// Transport: a non-blocking socket watched by the event loop
// (platform/BoucleEvenements.h); TLS by OpenSSL. Whenever the server offers
// STARTTLS the connection is secured before anything else is sent, with the
// server's certificate verified against the system's authorities (and the
// extra certificate file set by DefinirCertificatConfianceSmtp) and its name
// checked. An account name and password are never sent over a connection
// that is not secured: the open request fails instead, as it does when the
// settings ask for authentication and the server offers neither LOGIN nor
// PLAIN. The password is
// never written to any trace or message.
//
// A reply is bounded (1 MiB, 1000 lines): a longer one fails the request
// and leaves the connection unusable. Bytes received in clear with the
// go-ahead for STARTTLS are refused: the connection is dropped.
//
// Time-out: a request fails with "426 Timeout" as its server text when
// for 15 seconds neither a byte went out nor a reply line came in (the
// injectable clock of the event loop, so tests never wait for it); the
// resolution of the server's name obeys the same limit.
//
// Everything runs on the thread that owns the event loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Resultat.h"
#include "values/ParametresInternet.h"

namespace grd {

class TBoucleEvenements;

enum TTypeAuthentificationSmtp { smtpAuthNone, smtpAuthAutoSelect };

// The delay without progress after which a request fails.
inline constexpr std::uint64_t DelaiSansProgresSmtpMs = 15000;

// The internal mail domain: mails of a sender of this domain to addresses
// outside it are confirmed one by one.
inline constexpr std::string_view DomaineInterneSmtp = "korvel.fr";

// A certificate file (PEM) trusted besides the system's authorities; empty
// for none. Tests point it at the certificate of their loopback server.
void DefinirCertificatConfianceSmtp(std::string Chemin);
const std::string& CertificatConfianceSmtp();

// Resolves a server name to an IPv4 address (network order), answering
// whether it found one. It runs on a thread of its own while the request
// waits, under the same delay without progress. nullptr (the default) is
// the system's resolver; tests set a resolver that never answers.
using TResolutionNomSmtp = std::function<bool(const std::string& Nom, std::uint32_t& AdresseReseau)>;
void DefinirResolutionNomSmtp(TResolutionNomSmtp Resolution);

// Asks the user to confirm (true) or cancel (false) one recipient outside
// the internal domain. Until the screens set it, every such recipient is
// cancelled.
using TConfirmationEnvoiSmtp = std::function<bool(const std::string& Titre, const std::string& Texte)>;
void DefinirConfirmationEnvoiSmtp(TConfirmationEnvoiSmtp Confirmation);

class TClientSmtp {
 public:
  // The loop to run while waiting: the main thread's by default.
  TClientSmtp();
  explicit TClientSmtp(TBoucleEvenements& Boucle);
  ~TClientSmtp();
  TClientSmtp(const TClientSmtp&) = delete;
  TClientSmtp& operator=(const TClientSmtp&) = delete;

  void AppliquerParametres(const TypeParametresInternet& Parametres);

  // Each answers null on success, or the error (a cancellation after an
  // interruption). None raises.
  IPtr<IResultat> Connecter();
  IPtr<IResultat> TesterExpediteur();
  IPtr<IResultat> EnvoyerCourrier();
  IPtr<IResultat> Quitter();
  IPtr<IResultat> Interrompre();
  // Connecter; then TesterExpediteur and Quitter.
  IPtr<IResultat> Tester();

  // CRLF "Message du serveur :" CRLF and the last error text.
  std::string MessageServeur() const;

  // ---- The synchronous requests; each answers true on success and leaves
  // its failure's text in ErrorMessage.
  bool smtpOpen();
  bool smtpMailFrom();
  bool smtpMail();
  bool smtpRset();
  bool smtpQuit();
  // Closes the connection at once; a request waiting fails.
  bool Abort();
  bool Connecte() const;
  // The connection is under TLS.
  bool Chiffre() const;

  std::string Host;
  std::string Port = "25";
  std::string FromName;  // "\"Name\" <address>"
  std::string HdrReplyTo;
  TTypeAuthentificationSmtp AuthType = smtpAuthNone;
  std::string Username;
  std::string Password;
  std::vector<std::string> RcptName;
  std::string MailMessage;
  bool OwnHeaders = false;
  std::string ErrorMessage;
  // The certificate file trusted besides the system's: set from
  // CertificatConfianceSmtp() at creation.
  std::string FichierCertificatConfiance;

 private:
  struct TConnexion;
  std::unique_ptr<TConnexion> FConnexion;
  IPtr<IResultat> ErreurMemorisee;
  bool AReinitialiser = false;
};

}  // namespace grd
