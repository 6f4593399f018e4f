#include "net/AdresseIP.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

#include "framework/Traces.h"
#include "platform/Format.h"
#include "platform/Sockets.h"

namespace grd {

GRD_DEFINIR_CLASSE(TIPAddress)
GRD_DEFINIR_CLASSE(TIPEndPoint)

namespace {
constexpr std::string_view TexteDiffusion = "255.255.255.255";
}  // namespace

TIPAddress TIPAddress::Local() { return TIPAddress(htonl(INADDR_LOOPBACK)); }
TIPAddress TIPAddress::Aucune() { return TIPAddress(0); }
TIPAddress TIPAddress::Diffusion() { return TIPAddress(0xFFFFFFFFu); }

std::optional<TIPAddress> TIPAddress::Analyser(std::string_view Texte) {
  std::string Net;
  Net.reserve(Texte.size());
  for (char c : Texte)
    if (c != ' ') Net += c;
  if (Net == TexteDiffusion) return Diffusion();
  // The system's parser stops at the first other blank and ignores what
  // follows it: such a text is not an address.
  if (std::any_of(Net.begin(), Net.end(), [](unsigned char c) { return std::isspace(c) != 0; })) return std::nullopt;
  std::uint32_t Valeur = 0;
  if (!ConvertirAdresseIPv4(Net, Valeur) || Valeur == INADDR_NONE) return std::nullopt;
  return TIPAddress(Valeur);
}

IPtr<IResultat> TIPAddress::EssayerAnalyser(std::string_view Texte, std::string& Normalise) {
  if (auto A = Analyser(Texte)) {
    Normalise = A->ToString();
    return nullptr;
  }
  return IPtr<IResultat>(static_cast<IResultat*>(
      Creer<TErreur>(Format("la chaîne %s n'est pas une adresse valide", {std::string(Texte)}))));
}

IPtr<IResultat> TIPAddress::EstAdresseInvalide(std::string_view Texte) {
  std::string Normalise;
  return EssayerAnalyser(Texte, Normalise);
}

Word TIPAddress::HoteVersReseau(Word Port) { return htons(Port); }
Word TIPAddress::ReseauVersHote(Word Port) { return ntohs(Port); }

std::string TIPAddress::ToString() const { return TexteAdresseIPv4(Adresse); }

// ---- TIPEndPoint

TIPEndPoint::TIPEndPoint(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference)
    : TObjetSerialisable(Temporaire, Conteneur, DetruireSurDerniereReference) {}

TIPEndPoint::TIPEndPoint(const TIPAddress& LAdresse, Word LePort)
    : TObjetSerialisable(false, nullptr, false), Adresse(LAdresse), Port(LePort) {}

void TIPEndPoint::Serialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Serialiser(Formatter, Format);
  Formatter.EcrireCardinal(Adresse.GetAdresse());
  if (Adresse.GetFamille() == TIPAddress::FamilleIPv4) Formatter.EcrireWord(TIPAddress::HoteVersReseau(Port));
}

void TIPEndPoint::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Deserialiser(Formatter, Format);
  Cardinal Valeur = 0;
  Formatter.LireCardinal(Valeur);
  Adresse.SetAdresse(Valeur);
  if (Adresse.GetFamille() == TIPAddress::FamilleIPv4) {
    Word PortReseau = 0;
    Formatter.LireWord(PortReseau);
    Port = TIPAddress::ReseauVersHote(PortReseau);
  }
}

void TIPEndPoint::VersSockAddr(sockaddr_in& Resultat) const {
  Resultat = sockaddr_in{};
  Resultat.sin_family = AF_INET;
  Resultat.sin_port = TIPAddress::HoteVersReseau(Port);
  Resultat.sin_addr.s_addr = Adresse.GetAdresse();
}

std::string TIPEndPoint::ToString() const { return Adresse.ToString() + ":" + std::to_string(Port); }

void InitialiserModuleAdresseIP() {
  TracerModule("Initialisation du module AdresseIP.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  TIPEndPoint::MetaInfoDe(TIPEndPoint::ClasseStatique(), M);
}

}  // namespace grd
