#include "net/Trames.h"

#include <openssl/crypto.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <new>

#include "net/BufferDynamique.h"
#include "net/ParametresReseau.h"
#include "platform/Exceptions.h"
#include "values/CryptageClientServeur.h"

namespace grd {

double LireDoubleLE(const Byte* p) {
  UInt64 v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<UInt64>(p[i]) << (8 * i);
  return std::bit_cast<double>(v);
}

void EcrireDoubleLE(Byte* p, double Valeur) {
  const auto v = std::bit_cast<UInt64>(Valeur);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<Byte>(v >> (8 * i));
}

// ---- Records

void TypeInfosEchange::EcrireOctets(Byte* Destination) const {
  EcrireCardinalLE(Destination, IdentConnexion);
  Destination[4] = TypeAdresse;
}

TypeInfosEchange TypeInfosEchange::LireOctets(const Byte* Source) {
  return TypeInfosEchange{LireCardinalLE(Source), Source[4]};
}

void TypeParametresCryptage::Reinitialiser() {
  Mode = ModeTrameCompressee;
  OPENSSL_cleanse(&Clef, sizeof Clef);
  Clef = TypeChaineCourte60();
}

void TypeParametresCryptage::EcrireOctets(Byte* Destination) const {
  std::memset(Destination, 0, TailleOctets);
  Destination[0] = Mode;
  Clef.EcrireOctets(Destination + 1);
}

TypeParametresCryptage TypeParametresCryptage::LireOctets(const Byte* Source) {
  TypeParametresCryptage P;
  P.Mode = Source[0];
  P.Clef = TypeChaineCourte60::LireOctets(Source + 1);
  return P;
}

void TypeEnvoiHostClient::EcrireOctets(Byte* Destination) const {
  Destination[0] = GenreApplication;
  NomMachine.EcrireOctets(Destination + 1);
  std::memcpy(Destination + 33, Reserve, sizeof Reserve);
}

TypeEnvoiHostClient TypeEnvoiHostClient::LireOctets(const Byte* Source) {
  TypeEnvoiHostClient H;
  H.GenreApplication = Source[0];
  H.NomMachine = TypeChaineCourte31Ansi::LireOctets(Source + 1);
  std::memcpy(H.Reserve, Source + 33, sizeof H.Reserve);
  return H;
}

void TypeEnvoiHostServeur::EcrireOctets(Byte* Destination) const {
  NomBase.EcrireOctets(Destination);
  NomMachine.EcrireOctets(Destination + 51);
  EcrireWordLE(Destination + 83, PortTcp);
  Version.EcrireOctets(Destination + 85);
  EcrireCardinalLE(Destination + 357, ValeurConnexion);
}

TypeEnvoiHostServeur TypeEnvoiHostServeur::LireOctets(const Byte* Source) {
  TypeEnvoiHostServeur H;
  H.NomBase = TypeChaineCourte50Ansi::LireOctets(Source);
  H.NomMachine = TypeChaineCourte31Ansi::LireOctets(Source + 51);
  H.PortTcp = LireWordLE(Source + 83);
  H.Version = TypeVersion::LireOctets(Source + 85);
  H.ValeurConnexion = LireCardinalLE(Source + 357);
  return H;
}

// ---- Message header

void EcrireEnteteMessage(Byte* Destination, const TEnteteMessage& Entete) {
  Destination[0] = Entete.Mode;
  Destination[1] = 0;
  EcrireCardinalLE(Destination + 2, Entete.Code);
  Entete.Infos.EcrireOctets(Destination + 6);
  EcrireCardinalLE(Destination + 11, Entete.Taille);
}

TEnteteMessage LireEnteteMessage(const Byte* Source) {
  TEnteteMessage E;
  E.Mode = Source[0];
  E.Code = LireCardinalLE(Source + 2);
  E.Infos = TypeInfosEchange::LireOctets(Source + 6);
  E.Taille = LireCardinalLE(Source + 11);
  return E;
}

namespace {
// Header size + N must fit in the 32-bit length of the enclosing message.
void VerifierTaille(Cardinal Entete, Cardinal Taille) {
  if (Taille > UINT32_MAX - Entete) throw ERangeError("Message trop grand");
}
void Copier(Byte* Destination, const Byte* Donnees, Cardinal Taille) {
  if (Taille > 0) std::memcpy(Destination, Donnees, Taille);
}
}  // namespace

std::vector<Byte> ConstruireMessage(const TypeInfosEchange& Destinataire, Cardinal Code, Byte Mode,
                                    const Byte* Donnees, Cardinal Taille) {
  VerifierTaille(TailleEnteteMessage, Taille);
  std::vector<Byte> Message(TailleEnteteMessage + Taille);
  EcrireEnteteMessage(Message.data(), TEnteteMessage{Mode == 0 ? ModeTrameCompressee : Mode, Code, Destinataire, Taille});
  Copier(Message.data() + TailleEnteteMessage, Donnees, Taille);
  return Message;
}

// ---- Payload headers

std::vector<Byte> ConstruireEnteteOrdreReseau(const TypeInfosEchange& Destinataire, std::string_view NomClasse,
                                              Cardinal AutorisationsSpeciales, const Byte* Donnees, Cardinal Taille) {
  VerifierTaille(TailleEnteteOrdreReseau, Taille);
  std::vector<Byte> P(TailleEnteteOrdreReseau + Taille);
  Destinataire.EcrireOctets(P.data() + 2);
  TypeChaineCourte128(NomClasse).EcrireOctets(P.data() + 7);
  EcrireCardinalLE(P.data() + 265, AutorisationsSpeciales);
  EcrireCardinalLE(P.data() + 269, Taille);
  Copier(P.data() + TailleEnteteOrdreReseau, Donnees, Taille);
  return P;
}

std::vector<Byte> ConstruireEnteteReponseOrdreReseau(std::string_view NomClasse, const Byte* Donnees,
                                                     Cardinal Taille) {
  VerifierTaille(TailleEnteteReponseOrdreReseau, Taille);
  std::vector<Byte> P(TailleEnteteReponseOrdreReseau + Taille);
  TypeChaineCourte128(NomClasse).EcrireOctets(P.data());
  EcrireCardinalLE(P.data() + 258, Taille);
  Copier(P.data() + TailleEnteteReponseOrdreReseau, Donnees, Taille);
  return P;
}

std::vector<Byte> ConstruireEnteteRequete(const TypeInfosEchange& Destinataire, Cardinal Requete, Cardinal Valeur,
                                          const Byte* Donnees, Cardinal Taille) {
  VerifierTaille(TailleEnteteRequete, Taille);
  std::vector<Byte> P(TailleEnteteRequete + Taille);
  EcrireCardinalLE(P.data() + 2, Requete);
  Destinataire.EcrireOctets(P.data() + 6);
  EcrireCardinalLE(P.data() + 11, Valeur);
  EcrireCardinalLE(P.data() + 15, Taille);
  Copier(P.data() + TailleEnteteRequete, Donnees, Taille);
  return P;
}

bool LireEnteteOrdreReseau(const Byte* Payload, Cardinal TaillePayload, TEnteteOrdreReseau& Entete) {
  if (!Payload || TaillePayload < TailleEnteteOrdreReseau) return false;
  const Cardinal N = LireCardinalLE(Payload + 269);
  if (N > TaillePayload - TailleEnteteOrdreReseau) return false;
  Entete.Destinataire = TypeInfosEchange::LireOctets(Payload + 2);
  Entete.NomClasse = TypeChaineCourte128::LireOctets(Payload + 7);
  Entete.AutorisationsSpeciales = LireCardinalLE(Payload + 265);
  Entete.Donnees = Payload + TailleEnteteOrdreReseau;
  Entete.Taille = N;
  return true;
}

bool LireEnteteReponseOrdreReseau(const Byte* Payload, Cardinal TaillePayload, TEnteteReponseOrdreReseau& Entete) {
  if (!Payload || TaillePayload < TailleEnteteReponseOrdreReseau) return false;
  const Cardinal N = LireCardinalLE(Payload + 258);
  if (N > TaillePayload - TailleEnteteReponseOrdreReseau) return false;
  Entete.NomClasse = TypeChaineCourte128::LireOctets(Payload);
  Entete.Donnees = Payload + TailleEnteteReponseOrdreReseau;
  Entete.Taille = N;
  return true;
}

bool LireEnteteRequete(const Byte* Payload, Cardinal TaillePayload, TEnteteRequete& Entete) {
  if (!Payload || TaillePayload < TailleEnteteRequete) return false;
  const Cardinal N = LireCardinalLE(Payload + 15);
  if (N > TaillePayload - TailleEnteteRequete) return false;
  Entete.Requete = LireCardinalLE(Payload + 2);
  Entete.Destinataire = TypeInfosEchange::LireOctets(Payload + 6);
  Entete.Valeur = LireCardinalLE(Payload + 11);
  Entete.Donnees = Payload + TailleEnteteRequete;
  Entete.Taille = N;
  return true;
}

void EcrireDeconnexion(Byte Destination[TailleDeconnexion], TypeModeDeconnexionApplicatif Cause, TDateTime Parametre) {
  std::memset(Destination, 0, TailleDeconnexion);
  Destination[0] = Cause;
  EcrireDoubleLE(Destination + 8, Parametre);
}

bool LireDeconnexion(const Byte* Payload, Cardinal TaillePayload, TypeModeDeconnexionApplicatif& Cause,
                     TDateTime& Parametre) {
  if (!Payload || TaillePayload < TailleDeconnexion) return false;
  Cause = Payload[0];
  Parametre = LireDoubleLE(Payload + 8);
  return true;
}

// ---- Frames

namespace {
// The frame header: version, mode, length.
void EcrireEnteteTrame(Byte* Destination, Byte Mode, Cardinal Longueur) {
  Destination[0] = VersionTrame;
  Destination[1] = Mode;
  EcrireCardinalLE(Destination + 2, Longueur);
}

// Wipes the key from the cipher once an operation is over.
struct TEffacerClef {
  TClassCryptageClientServeur& Cryptage;
  ~TEffacerClef() { Cryptage.SetClef(std::string()); }
};
}  // namespace

TCodecTrames::TCodecTrames(TClassCryptageClientServeur& LeCryptage) : Cryptage(LeCryptage) {}

TCodecTrames::~TCodecTrames() {
  if (Compression) {
    deflateEnd(Compression);
    delete Compression;
  }
  if (Decompression) {
    inflateEnd(Decompression);
    delete Decompression;
  }
}

bool TCodecTrames::CompresserMessage(const Byte* Message, std::size_t Taille, std::vector<Byte>& Trame) {
  Trame.clear();
  if (Taille > UINT32_MAX) return false;
  // The stream's state (some 256 KiB) is made once and reset for each frame.
  if (!Compression) {
    auto* z = new z_stream{};
    if (deflateInit(z, Z_DEFAULT_COMPRESSION) != Z_OK) {
      delete z;
      return false;
    }
    Compression = z;
  } else if (deflateReset(Compression) != Z_OK) {
    return false;
  }
  // Data that cannot fit in the frame cap fails the deflate below: the
  // output is never given more room than the cap plus one byte.
  const std::size_t Cap = ParametresReseau().TailleMaximaleTrame;
  const std::size_t Place = std::min<std::size_t>(
      {deflateBound(Compression, static_cast<uLong>(Taille)), Cap + 1, std::size_t(UINT_MAX)});
  try {
    Trame.resize(TailleEnteteTrame + Place);
  } catch (const std::bad_alloc&) {
    Trame.clear();
    return false;
  }
  Compression->next_in = const_cast<Byte*>(Message);
  Compression->avail_in = static_cast<uInt>(Taille);
  Compression->next_out = Trame.data() + TailleEnteteTrame;
  Compression->avail_out = static_cast<uInt>(Place);
  const int Resultat = deflate(Compression, Z_FINISH);
  const std::size_t L = Place - Compression->avail_out;
  if (Resultat != Z_STREAM_END || L > Cap) {
    Trame.clear();
    return false;
  }
  Trame.resize(TailleEnteteTrame + L);
  EcrireEnteteTrame(Trame.data(), ModeTrameCompressee, static_cast<Cardinal>(L));
  return true;
}

std::span<const Byte> TCodecTrames::Chiffrer(std::span<const Byte> Trame, std::vector<Byte>& Copie,
                                             const TypeParametresCryptage& Parametres) {
  if (Parametres.Mode != ModeTrameChiffree) return Trame;
  TEffacerClef Effacer{Cryptage};
  Cryptage.SetClef(Parametres.Clef.GetValeur());
  Cryptage.SetAction(Action_Cryptage);
  Cryptage.DefinirSource(Trame.data(), Trame.size());
  const Cardinal R = Cryptage.TailleResultat();
  if (R > ParametresReseau().TailleMaximaleTrame) return {};
  Copie.resize(TailleEnteteTrame + R);
  EcrireEnteteTrame(Copie.data(), Parametres.Mode, R);
  Cryptage.Executer(Copie.data() + TailleEnteteTrame, R);
  Cryptage.DefinirSource(nullptr, 0);
  return Copie;
}

bool TCodecTrames::Dechiffrer(std::span<const Byte> Trame, std::vector<Byte>& TrameClaire,
                              const TypeParametresCryptage& ParametresReception) {
  TrameClaire.clear();
  if (ParametresReception.Mode != ModeTrameChiffree || Trame.size() < TailleEnteteTrame) return false;
  TEffacerClef Effacer{Cryptage};
  Cryptage.SetClef(ParametresReception.Clef.GetValeur());
  Cryptage.SetAction(Action_Decryptage);
  Cryptage.DefinirSource(Trame.data() + TailleEnteteTrame, Trame.size() - TailleEnteteTrame);
  // The size comes from a header that the cipher checked against the bytes
  // received; the plain frame has at least its own 6-byte header.
  const Cardinal S = Cryptage.TailleResultat();
  bool Ok = S >= TailleEnteteTrame;
  if (Ok) {
    TrameClaire.resize(S);
    Ok = Cryptage.Executer(TrameClaire.data(), S);
  }
  Cryptage.DefinirSource(nullptr, 0);
  // The frame inside must be a plain frame whose length fits what came out.
  if (Ok)
    Ok = TrameClaire[0] == VersionTrame && TrameClaire[1] <= ModeTrameCompressee &&
         LireCardinalLE(TrameClaire.data() + 2) <= S - TailleEnteteTrame;
  if (!Ok) {
    OPENSSL_cleanse(TrameClaire.data(), TrameClaire.size());
    TrameClaire.clear();
  }
  return Ok;
}

TCodecTrames::TInflation TCodecTrames::Decompresser(const Byte* Donnees, std::size_t Taille, TMessageRecu& Message,
                                                    const TBornesOrdre& Bornes) {
  if (!Decompression) {
    auto* z = new z_stream{};
    if (inflateInit(z) != Z_OK) {
      delete z;
      return TInflation::Erreur;
    }
    Decompression = z;
  } else if (inflateReset(Decompression) != Z_OK) {
    return TInflation::Erreur;
  }
  z_stream* z = Decompression;
  z->next_in = const_cast<Byte*>(Donnees);
  z->avail_in = static_cast<uInt>(Taille);

  // Inflates into Sortie until it holds Cible bytes; the buffer grows with
  // the data actually produced, never straight to a size the peer announced.
  auto Gonfler = [z](std::vector<Byte>& Sortie, std::size_t Cible) -> TInflation {
    std::size_t Produit = 0;
    while (Produit < Cible) {
      const std::size_t Fenetre = std::min(Cible, std::max<std::size_t>(Produit * 2, 64 * 1024));
      if (Sortie.size() < Fenetre) Sortie.resize(Fenetre);
      z->next_out = Sortie.data() + Produit;
      z->avail_out = static_cast<uInt>(Fenetre - Produit);
      const int r = inflate(z, Z_NO_FLUSH);
      Produit = Fenetre - z->avail_out;
      if (r == Z_STREAM_END || r == Z_BUF_ERROR) break;  // the data ends here
      if (r != Z_OK) return TInflation::Erreur;
      if (z->avail_in == 0 && z->avail_out > 0) break;
    }
    Sortie.resize(std::min(Produit, Cible));
    return Produit >= Cible ? TInflation::Ok : TInflation::Court;
  };

  std::vector<Byte> Entete;
  TInflation r = Gonfler(Entete, TailleEnteteMessage);
  if (r != TInflation::Ok) return r;
  const TEnteteMessage E = LireEnteteMessage(Entete.data());
  Cardinal Maximum = TailleMaximaleOrdre;
  if (Bornes && !Bornes(E.Code, Maximum)) return TInflation::Court;
  if (E.Taille > Maximum) return TInflation::Court;
  r = Gonfler(Message.Donnees, E.Taille);
  if (r == TInflation::Ok && z->avail_in > 0) {
    // A well-formed message ends with the stream: one more short step checks
    // the stream's trailer (its Adler-32), without inflating anything the
    // peer may have appended.
    Byte Reste[64];
    z->next_out = Reste;
    z->avail_out = sizeof Reste;
    const int Fin = inflate(z, Z_NO_FLUSH);
    if (Fin != Z_OK && Fin != Z_STREAM_END && Fin != Z_BUF_ERROR) r = TInflation::Erreur;
  }
  if (r != TInflation::Ok) {
    Message.Donnees.clear();
    return r;
  }
  Message.Code = E.Code;
  Message.Origine = E.Infos;
  return TInflation::Ok;
}

bool TCodecTrames::LireTrame(TBufferDynamique& Tampon, TMessageRecu& Message,
                             const TypeParametresCryptage& ParametresReception, const TBornesOrdre& Bornes) {
  Message = TMessageRecu();
  Tampon.Marquer();
  Byte Entete[TailleEnteteTrame];
  if (!Tampon.Lire(Entete, 1)) {
    Tampon.RevenirAuMarquage();
    return false;
  }
  if (Entete[0] != VersionTrame) {
    Tampon.Vider();
    return false;
  }
  if (!Tampon.Lire(Entete + 1, 1)) {
    Tampon.RevenirAuMarquage();
    return false;
  }
  const Byte Mode = Entete[1];
  if (Mode > ModeTrameChiffree) {
    Tampon.Vider();
    return false;
  }
  if (!Tampon.Lire(Entete + 2, 4)) {
    Tampon.RevenirAuMarquage();
    return false;
  }
  const Cardinal L = LireCardinalLE(Entete + 2);
  // "Taille erronée !": a negative or oversized length cannot be a frame.
  if (L > static_cast<Cardinal>(INT32_MAX) || L > ParametresReseau().TailleMaximaleTrame) {
    Tampon.Vider();
    return false;
  }
  if (Tampon.TailleDisponible() < L) {
    Tampon.RevenirAuMarquage();
    return false;
  }
  std::vector<Byte> Trame(TailleEnteteTrame + L);
  std::memcpy(Trame.data(), Entete, TailleEnteteTrame);
  Tampon.Lire(Trame.data() + TailleEnteteTrame, L);
  Tampon.Valider();

  TInflation r;
  if (Mode == ModeTrameChiffree) {
    std::vector<Byte> Claire;
    if (!Dechiffrer(Trame, Claire, ParametresReception)) return true;  // only this frame is lost
    r = Decompresser(Claire.data() + TailleEnteteTrame, LireCardinalLE(Claire.data() + 2), Message, Bornes);
    OPENSSL_cleanse(Claire.data(), Claire.size());
  } else {
    // Once the connection is enciphered, a plain frame can only be an
    // injection.
    if (ParametresReception.Mode == ModeTrameChiffree && ParametresReseau().ExigerChiffrement) return true;
    r = Decompresser(Trame.data() + TailleEnteteTrame, L, Message, Bornes);
  }
  if (r == TInflation::Erreur) {
    Message = TMessageRecu();
    Tampon.Vider();
    return false;
  }
  if (r == TInflation::Court) Message = TMessageRecu();
  return true;
}

}  // namespace grd
