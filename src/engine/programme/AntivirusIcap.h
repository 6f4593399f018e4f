// The antivirus scan of external files: before the external-files table
// stores a content, the content is sent to an antivirus server speaking ICAP
// (one RESPMOD request to the service "AVSCAN", the content as the chunked
// body of an encapsulated HTTP answer) and the server's answer says whether
// it is clean ("ICAP/1.0 204 ") or infected ("ICAP/1.0 200 ", the virus
// named after "Threat=" up to ";").
//
// Safety: the file name travels inside the encapsulated request line; every
// byte outside the printable ASCII range, and "%", is replaced by "_" so that
// a name can never add header lines. The answer is read until the end of its
// header (CR LF CR LF), the buffer is full, the peer closes or the time-out
// passes: an answer split across packets is judged whole.
//
// Policy: a server that cannot be reached, that takes the request only in
// part or that does not answer does not block the file (it is logged and the
// caller is told the file was not scanned), unless the settings ask to refuse
// a file that could not be scanned. An infection or an answer the program
// does not understand refuses the file.
//
// Threads: the scan blocks the calling thread for at most three time-outs
// (connect, send, answer).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/Resultat.h"
#include "platform/Flux.h"

namespace grd {

// The antivirus settings the application supplies.
struct TypeParametresSse {
  bool Actif = false;           // no scan when false
  std::string NomServeur;       // a label for messages
  std::uint32_t Adresse = 0;    // IPv4, network order
  Integer Port = 1344;          // 1344, the ICAP default, is left out of addresses
  std::string UserAgent;        // the request's User-Agent header
  // Refuse a file the server could not scan (unreachable, silent). Off: the
  // file is accepted and the caller told it was not scanned.
  bool RefuserSansAnalyse = false;
};

inline constexpr Integer PortIcapParDefaut = 1344;
// Time-out of each step of the exchange, in milliseconds.
inline constexpr Integer DelaiIcapParDefaut = 3000;

enum class TypeNatureResultatSse : Byte {
  Infecte = 0,
  ConnexionEchouee = 1,
  EnvoiEchoue = 2,
  ReponseAbsente = 3,
  ReponseInattendue = 4,
};

// "127.0.0.1" or "127.0.0.1:1345"; with a server name, the name alone when
// it holds that text, else "name (text)".
std::string DescriptionServeurSse(const TypeParametresSse& Parametres);

// A scan that did not end "clean". Always an error; a cancellation for
// natures 1 to 3 (the server could not scan).
class TResultatSse : public TResultat {
  GRD_CLASSE(TResultatSse, TResultat)
 public:
  using TResultat::TResultat;
  TResultatSse(TypeNatureResultatSse Nature, std::string Serveur, std::string NomFichier);

  std::string GetMessage() override;
  bool EstErreur() override { return true; }
  bool EstAnnulation() override;
  // The inherited result, then the fields in their declared order.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;

  std::string DescriptionServeur;
  std::string NomFichier;
  TypeNatureResultatSse Nature = TypeNatureResultatSse::Infecte;
  Integer CodeErreur = 0;  // errno of a failed socket step
  std::string NomVirus;
  std::string ReponseServeur;  // the answer's header as received
};

// The file name as the request carries it: reduced to ASCII, every byte
// outside 0x21-0x7E and "%" replaced by "_", "/" when nothing is left.
std::string NomFichierRequeteIcap(std::string_view NomFichier);
// The whole request for that content and name.
std::string RequeteIcap(std::string_view Contenu, std::string_view NomFichier, const TypeParametresSse& Parametres);
// The verdict on an answer's header: null when clean, else a TResultatSse
// (nature 0 or 4) holding the header as the server's answer.
IPtr<IResultat> JugerReponseIcap(std::string_view Entete, const TypeParametresSse& Parametres,
                                 std::string_view NomFichier);

// Scans Contenu: Resultat is null when the settings are not active or the
// content is clean, else a TResultatSse. Delai: the time-out of each step.
void AnalyserAntivirus(std::string_view Contenu, std::string_view NomFichier, const TypeParametresSse& Parametres,
                       IPtr<IResultat>& Resultat, Integer Delai = DelaiIcapParDefaut);

// ---- What the application supplies

// Fills the antivirus settings and answers true, or answers false when the
// application offers none. Default: none (no scan).
using TFournisseurParametresSse = std::function<bool(TypeParametresSse& Parametres)>;
void DefinirParametresAntivirus(TFournisseurParametresSse Fournisseur);
// Where the scan's events go: kind ("Anomalie", "Avertissement"), title and
// text. Default: the program's event journal, category "AntiVirus", level 1.
using TJournalAntivirus =
    std::function<void(const std::string& Genre, const std::string& Titre, const std::string& Texte)>;
void DefinirJournalAntivirus(TJournalAntivirus Journal);
// The step's time-out in milliseconds (tests shorten it). Default 3000.
void DefinirDelaiAntivirus(Integer Delai);

// The external-files table's check of a content about to be stored: the
// bytes from the stream's position to its end (the position is restored),
// nothing for an empty remainder or when the application offers no
// settings. An infection or an unknown answer is logged ("Fichier infecté")
// and raised: the file is refused. A server that could not scan is logged
// ("Échec de l'analyse anti-virus") and its result answered, so that the
// caller can say the file was not scanned (raised instead when the settings
// ask to refuse such a file). Null: scanned clean, or no scan configured.
IPtr<IResultat> VerifierAntivirusFichier(const std::string& NomFichier, TStream& Flux);

void InitialiserModuleAntivirusIcap();

}  // namespace grd
