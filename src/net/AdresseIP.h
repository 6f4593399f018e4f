// IPv4 addresses as the transports and the connection settings handle them:
// an address with its text forms and validation (TIPAddress), and an
// address-and-port pair that can be serialised (TIPEndPoint).
//
// The address is kept as inet_addr gives it: a 32-bit value in network byte
// order. Texts follow the classic inet_addr rules ("10.1" is 10.0.0.1,
// "0x7f.1" is 127.0.0.1), since users and stored settings write addresses
// that way; blanks anywhere in the text are ignored.
#pragma once

#include <netinet/in.h>

#include <optional>
#include <string>
#include <string_view>

#include "framework/ObjetSerialisable.h"
#include "framework/Resultat.h"

namespace grd {

class TIPAddress : public TObject {
  GRD_CLASSE(TIPAddress, TObject)
 public:
  static constexpr Word FamilleIPv4 = AF_INET;

  TIPAddress() = default;
  // AdresseReseau in network byte order.
  explicit TIPAddress(Cardinal AdresseReseau) : Adresse(AdresseReseau) {}

  // "127.0.0.1", "0.0.0.0" and "255.255.255.255".
  static TIPAddress Local();
  static TIPAddress Aucune();
  static TIPAddress Diffusion();

  // The address of a text, blanks removed; nothing when it is not one.
  // "255.255.255.255" is the broadcast address (inet_addr cannot tell it from
  // its failure value, hence the special case); any other text whose value is
  // all ones is refused as inet_addr refuses it.
  static std::optional<TIPAddress> Analyser(std::string_view Texte);
  // Nil and the normalised dotted text when Texte is an address; otherwise a
  // TErreur "la chaîne %s n'est pas une adresse valide" with the text given
  // (Normalise is then left unchanged).
  static IPtr<IResultat> EssayerAnalyser(std::string_view Texte, std::string& Normalise);
  // The error of EssayerAnalyser (nil when Texte is an address).
  static IPtr<IResultat> EstAdresseInvalide(std::string_view Texte);

  // htons / ntohs.
  static Word HoteVersReseau(Word Port);
  static Word ReseauVersHote(Word Port);

  Cardinal GetAdresse() const { return Adresse; }
  void SetAdresse(Cardinal AdresseReseau) { Adresse = AdresseReseau; }
  Word GetFamille() const { return Famille; }
  // The dotted text ("%d.%d.%d.%d").
  std::string ToString() const;

  friend bool operator==(const TIPAddress& a, const TIPAddress& b) {
    return a.Adresse == b.Adresse && a.Famille == b.Famille;
  }

 private:
  Cardinal Adresse = 0;  // network byte order
  Word Famille = FamilleIPv4;
};

// An address and a port (host byte order).
//
// Serialised form: the inherited part (Temporaire), then the 32-bit address
// as stored (so its four bytes come in dotted order on the wire), then, the
// family being IPv4, the port as a 16-bit value in network byte order.
class TIPEndPoint : public TObjetSerialisable {
  GRD_CLASSE(TIPEndPoint, TObjetSerialisable)
 public:
  // The virtual constructor: address 0, port 0.
  TIPEndPoint(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference);
  // Create(Adresse, Port): not temporary; the address is copied.
  TIPEndPoint(const TIPAddress& Adresse, Word Port);

  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;

  // 16 bytes: zeros, family AF_INET, the port in network order, the address.
  void VersSockAddr(sockaddr_in& Resultat) const;
  Word Famille() const { return Adresse.GetFamille(); }
  const TIPAddress& GetAdresse() const { return Adresse; }
  void SetAdresse(const TIPAddress& Valeur) { Adresse = Valeur; }
  Word GetPort() const { return Port; }
  void SetPort(Word Valeur) { Port = Valeur; }
  // "127.0.0.1:49200".
  std::string ToString() const;

 private:
  TIPAddress Adresse;
  Word Port = 0;
};

// Registers TIPEndPoint by name.
void InitialiserModuleAdresseIP();

}  // namespace grd
