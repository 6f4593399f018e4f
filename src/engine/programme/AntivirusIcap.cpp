#include "engine/programme/AntivirusIcap.h"

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <utility>

#include "framework/Traces.h"
#include "platform/Format.h"
#include "platform/InfoType.h"
#include "platform/Sockets.h"
#include "values/JournalEvenements.h"

namespace grd {

GRD_DEFINIR_CLASSE(TResultatSse)

namespace {
namespace antivirus_icap_detail {

struct TReglages {
  std::mutex Verrou;
  TFournisseurParametresSse Fournisseur;
  TJournalAntivirus Journal;
  Integer Delai = DelaiIcapParDefaut;
};

TReglages& Reglages() {
  static TReglages R;
  return R;
}

// The end of the encapsulated answer's header and of the body's chunk.
constexpr std::string_view EnteteReponseHttp = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
static_assert(EnteteReponseHttp.size() == 47);

// The address as the request names it: the port only when not the default.
std::string AdresseRequete(const TypeParametresSse& P) {
  std::string Texte = TexteAdresseIPv4(P.Adresse);
  if (P.Port != PortIcapParDefaut) Texte += ":" + std::to_string(P.Port);
  return Texte;
}

using THorloge = std::chrono::steady_clock;

// Milliseconds left before Fin, at least 0.
int Restant(THorloge::time_point Fin) {
  const auto Reste = std::chrono::duration_cast<std::chrono::milliseconds>(Fin - THorloge::now()).count();
  return Reste > 0 ? static_cast<int>(Reste) : 0;
}

// Waits for Evenement on Fd until Fin: 0 when ready, ETIMEDOUT, or errno.
int Attendre(int Fd, short Evenement, THorloge::time_point Fin) {
  for (;;) {
    pollfd P{Fd, Evenement, 0};
    const int r = ::poll(&P, 1, Restant(Fin));
    if (r > 0) return 0;
    if (r == 0) return ETIMEDOUT;
    if (errno != EINTR) return errno;
  }
}

void Journaliser(const std::string& Genre, const std::string& Titre, const std::string& Texte) {
  TJournalAntivirus Journal;
  {
    std::lock_guard<std::mutex> G(Reglages().Verrou);
    Journal = Reglages().Journal;
  }
  if (Journal) {
    Journal(Genre, Titre, Texte);
    return;
  }
  TSingletonJournalEvenements::Ajouter("AntiVirus", Genre, Titre, Texte, 1);
}

}  // namespace antivirus_icap_detail
}  // namespace

std::string DescriptionServeurSse(const TypeParametresSse& Parametres) {
  std::string Texte = TexteAdresseIPv4(Parametres.Adresse);
  if (Parametres.Port != PortIcapParDefaut) Texte += ":" + std::to_string(Parametres.Port);
  if (Parametres.NomServeur.empty()) return Texte;
  if (Parametres.NomServeur.find(Texte) != std::string::npos) return Parametres.NomServeur;
  return Parametres.NomServeur + " (" + Texte + ")";
}

// ---- TResultatSse

TResultatSse::TResultatSse(TypeNatureResultatSse LaNature, std::string Serveur, std::string LeNomFichier)
    : TResultat(false, nullptr, true),
      DescriptionServeur(std::move(Serveur)),
      NomFichier(std::move(LeNomFichier)),
      Nature(LaNature) {}

bool TResultatSse::EstAnnulation() {
  return Nature == TypeNatureResultatSse::ConnexionEchouee || Nature == TypeNatureResultatSse::EnvoiEchoue ||
         Nature == TypeNatureResultatSse::ReponseAbsente;
}

std::string TResultatSse::GetMessage() {
  switch (Nature) {
    case TypeNatureResultatSse::Infecte:
      return Format("Le fichier \"%0:s\" est infecté par le virus \"%1:s\".", {NomFichier, NomVirus});
    case TypeNatureResultatSse::ConnexionEchouee:
      return Format("La connexion au serveur Symantec Scan Engine %0:s a échoué (%1:d).",
                    {DescriptionServeur, CodeErreur});
    case TypeNatureResultatSse::EnvoiEchoue:
      return Format("Les données n'ont pas pu être envoyées au serveur Symantec Scan Engine %0:s (%1:d).",
                    {DescriptionServeur, CodeErreur});
    case TypeNatureResultatSse::ReponseAbsente:
      return Format("Le serveur Symantec Scan Engine %0:s n'a pas répondu ou la réponse est incomplète (%1:d).",
                    {DescriptionServeur, CodeErreur});
    case TypeNatureResultatSse::ReponseInattendue:
      return Format("Le serveur Symantec Scan Engine %0:s a répondu ceci :\r\n%1:s",
                    {DescriptionServeur, ReponseServeur});
  }
  return {};
}

void TResultatSse::Serialiser(IFormatter& Formatter, TFormat Format) {
  TResultat::Serialiser(Formatter, Format);
  Formatter.EcrireString(DescriptionServeur);
  Formatter.EcrireString(NomFichier);
  Byte N = static_cast<Byte>(Nature);
  Formatter.EcrireValeurTypee(&N, InfoTypeByte);
  Formatter.EcrireInteger(CodeErreur);
  Formatter.EcrireString(NomVirus);
  Formatter.EcrireString(ReponseServeur);
}

void TResultatSse::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TResultat::Deserialiser(Formatter, Format);
  Formatter.LireString(DescriptionServeur);
  Formatter.LireString(NomFichier);
  Byte N = 0;
  Formatter.LireValeurTypee(&N, InfoTypeByte);
  // A nature this program does not know is judged as an unexpected answer.
  Nature = N <= 4 ? static_cast<TypeNatureResultatSse>(N) : TypeNatureResultatSse::ReponseInattendue;
  Formatter.LireInteger(CodeErreur);
  Formatter.LireString(NomVirus);
  Formatter.LireString(ReponseServeur);
}

// ---- The request

std::string NomFichierRequeteIcap(std::string_view NomFichier) {
  std::string Nom;
  for (std::size_t i = 0; i < NomFichier.size();) {
    const auto c = static_cast<unsigned char>(NomFichier[i]);
    if (c < 0x80) {
      Nom += (c >= 0x21 && c <= 0x7E && c != '%') ? static_cast<char>(c) : '_';
      ++i;
      continue;
    }
    // A character ASCII cannot hold becomes one "?" (its whole UTF-8 sequence).
    std::size_t Longueur = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    std::size_t j = 1;
    while (j < Longueur && i + j < NomFichier.size() && (static_cast<unsigned char>(NomFichier[i + j]) & 0xC0) == 0x80)
      ++j;
    Nom += '?';
    i += j;
  }
  return Nom.empty() ? std::string("/") : Nom;
}

std::string RequeteIcap(std::string_view Contenu, std::string_view NomFichier, const TypeParametresSse& Parametres) {
  using namespace antivirus_icap_detail;
  const std::string H = "GET " + NomFichierRequeteIcap(NomFichier) + " HTTP/1.1\r\n\r\n";
  // The user agent is a setting, not outside input; still, a line break in
  // it would end the header early.
  std::string Agent = Parametres.UserAgent;
  for (char& c : Agent)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
  std::string Message =
      Format("RESPMOD icap://%0:s/AVSCAN?action=scan ICAP/1.0\r\nHost: %0:s\r\nUser-Agent: %1:s\r\nAllow: "
             "204\r\nConnection: close\r\nEncapsulated: req-hdr=0, res-hdr=%2:d, res-body=%3:d\r\n\r\n",
             {AdresseRequete(Parametres), Agent, static_cast<Int64>(H.size()),
              static_cast<Int64>(H.size() + EnteteReponseHttp.size())});
  Message += H;
  Message += EnteteReponseHttp;
  Message += Format("%X", {static_cast<Int64>(Contenu.size())});
  Message += "\r\n";
  Message += Contenu;
  Message += "\r\n0\r\n\r\n";
  return Message;
}

IPtr<IResultat> JugerReponseIcap(std::string_view Entete, const TypeParametresSse& Parametres,
                                 std::string_view NomFichier) {
  if (Entete.starts_with("ICAP/1.0 204 ")) return nullptr;
  auto* R = Creer<TResultatSse>(TypeNatureResultatSse::ReponseInattendue, DescriptionServeurSse(Parametres),
                                std::string(NomFichier));
  IPtr<IResultat> Resultat(R);
  R->ReponseServeur = std::string(Entete);
  if (Entete.starts_with("ICAP/1.0 200 ")) {
    R->Nature = TypeNatureResultatSse::Infecte;
    if (const auto p = Entete.find("Threat="); p != std::string_view::npos) {
      const std::string_view Reste = Entete.substr(p + 7);
      R->NomVirus = std::string(Reste.substr(0, Reste.find(';')));
    }
  }
  return Resultat;
}

void AnalyserAntivirus(std::string_view Contenu, std::string_view NomFichier, const TypeParametresSse& Parametres,
                       IPtr<IResultat>& Resultat, Integer Delai) {
  using namespace antivirus_icap_detail;
  Resultat = nullptr;
  if (!Parametres.Actif) return;
  const std::string Message = RequeteIcap(Contenu, NomFichier, Parametres);
  auto Echec = [&](TypeNatureResultatSse Nature, int Code) {
    auto* R = Creer<TResultatSse>(Nature, DescriptionServeurSse(Parametres), std::string(NomFichier));
    R->CodeErreur = Code;
    Resultat = IPtr<IResultat>(R);
  };
  const auto Pas = std::chrono::milliseconds(Delai > 0 ? Delai : 0);

  TSocket Socket;  // closed on every way out
  if (const int e = CreerSocketTcp(Socket)) return Echec(TypeNatureResultatSse::ConnexionEchouee, e);
  const sockaddr_in Adresse = AdresseIPv4(Parametres.Adresse, htons(static_cast<std::uint16_t>(Parametres.Port)));
  int e = ConnecterSocket(Socket.Fd(), Adresse);
  if (e == EINPROGRESS) {
    e = Attendre(Socket.Fd(), POLLOUT, THorloge::now() + Pas);
    if (!e) e = ErreurEnAttente(Socket.Fd());
  }
  if (e) return Echec(TypeNatureResultatSse::ConnexionEchouee, e);

  // The whole message, in as many sends as the socket needs within the delay.
  const auto FinEnvoi = THorloge::now() + Pas;
  std::size_t Envoye = 0;
  while (Envoye < Message.size()) {
    const ssize_t n = EnvoyerSocket(Socket.Fd(), Message.data() + Envoye, Message.size() - Envoye);
    if (n > 0) {
      Envoye += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && !EstAttente(n)) return Echec(TypeNatureResultatSse::EnvoiEchoue, static_cast<int>(-n));
    if (const int a = Attendre(Socket.Fd(), POLLOUT, FinEnvoi)) return Echec(TypeNatureResultatSse::EnvoiEchoue, a);
  }

  // The answer until its header ends, the buffer is full, the server closes
  // or the delay passes.
  const std::size_t Capacite = Message.size() + 1000;
  std::string Recu;
  const auto FinReception = THorloge::now() + Pas;
  int ErreurReception = 0;
  char Tampon[4096];
  while (Recu.size() < Capacite && Recu.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = RecevoirSocket(Socket.Fd(), Tampon, std::min(sizeof Tampon, Capacite - Recu.size()));
    if (n > 0) {
      Recu.append(Tampon, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) break;
    if (!EstAttente(n)) {
      ErreurReception = static_cast<int>(-n);
      break;
    }
    if (const int a = Attendre(Socket.Fd(), POLLIN, FinReception)) {
      ErreurReception = a;
      break;
    }
  }
  const auto Fin = Recu.find("\r\n\r\n");
  // An answer whose header did not end (the server closed or went silent
  // first) is incomplete: it is never judged on its first part.
  if (Recu.empty() || (Fin == std::string::npos && Recu.size() < Capacite))
    return Echec(TypeNatureResultatSse::ReponseAbsente, ErreurReception);
  // Only ASCII is kept of the header: any other byte becomes "?".
  std::string Entete = Recu.substr(0, Fin);
  for (char& c : Entete)
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  Resultat = JugerReponseIcap(Entete, Parametres, NomFichier);
}

// ---- The settings and the table's check

void DefinirParametresAntivirus(TFournisseurParametresSse Fournisseur) {
  std::lock_guard<std::mutex> G(antivirus_icap_detail::Reglages().Verrou);
  antivirus_icap_detail::Reglages().Fournisseur = std::move(Fournisseur);
}

void DefinirJournalAntivirus(TJournalAntivirus Journal) {
  std::lock_guard<std::mutex> G(antivirus_icap_detail::Reglages().Verrou);
  antivirus_icap_detail::Reglages().Journal = std::move(Journal);
}

void DefinirDelaiAntivirus(Integer Delai) {
  std::lock_guard<std::mutex> G(antivirus_icap_detail::Reglages().Verrou);
  antivirus_icap_detail::Reglages().Delai = Delai;
}

IPtr<IResultat> VerifierAntivirusFichier(const std::string& NomFichier, TStream& Flux) {
  using namespace antivirus_icap_detail;
  TFournisseurParametresSse Fournisseur;
  Integer Delai = DelaiIcapParDefaut;
  {
    std::lock_guard<std::mutex> G(Reglages().Verrou);
    Fournisseur = Reglages().Fournisseur;
    Delai = Reglages().Delai;
  }
  if (!Fournisseur) return nullptr;
  const Int64 Position = Flux.GetPosition();
  std::string Contenu(static_cast<std::size_t>(std::max<Int64>(0, Flux.GetSize() - Position)), '\0');
  const Int64 Lu = Contenu.empty() ? 0 : Flux.Read(Contenu.data(), static_cast<Int64>(Contenu.size()));
  Flux.SetPosition(Position);
  Contenu.resize(static_cast<std::size_t>(std::max<Int64>(0, Lu)));
  if (Contenu.empty()) return nullptr;
  TypeParametresSse Parametres;
  if (!Fournisseur(Parametres)) return nullptr;
  // The server is told the name alone, never the folders it sits in.
  const auto Barre = NomFichier.find_last_of("/\\");
  const std::string Nom = Barre == std::string::npos ? NomFichier : NomFichier.substr(Barre + 1);
  IPtr<IResultat> Resultat;
  AnalyserAntivirus(Contenu, Nom, Parametres, Resultat, Delai);
  if (!Resultat) return nullptr;
  if (Resultat->EstAnnulation()) {
    Journaliser("Anomalie", "Échec de l'analyse anti-virus", Resultat->GetMessage());
    if (Parametres.RefuserSansAnalyse) Resultat->Lever();
    return Resultat;
  }
  Journaliser("Avertissement", "Fichier infecté", Resultat->GetMessage());
  Resultat->Lever();
  return nullptr;
}

void InitialiserModuleAntivirusIcap() {
  TracerModule("Initialisation du module AntivirusIcap.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseSerializable*>(TResultatSse::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
