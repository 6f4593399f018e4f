#include "values/Brouillage.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstring>

#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "platform/Crc.h"
#include "platform/DateHeure.h"
#include "platform/Encodage.h"
#include "platform/Exceptions.h"
#include "values/SourceAleatoire.h"

namespace grd {

GRD_DEFINIR_CLASSE(TSuitePseudoAleatoire)

namespace {
TParametresBrouillage Parametres;

constexpr std::size_t TailleSel = 4;
constexpr const char* ErreurTaillePaire = "La mémoire tampon de cryptage doit être de taille paire";

// One step of the sequence on a register pair: the new Y.
Word Pas(Word& X, Word& Y, Word& K) {
  const Word t = static_cast<Word>(X + Y + K);
  K = static_cast<Word>(K + 1);
  X = Y;
  Y = static_cast<Word>((t << 8) | (t >> 8));
  return Y;
}

void VerifierChamp(std::size_t TailleChamp) {
  if (TailleChamp < TailleSel) throw ERangeError("Champ brouillé trop petit");
}

// A descrambled copy of a field, wiped when it goes.
struct TCopieClaire {
  std::vector<Byte> Octets;
  TCopieClaire(const void* Champ, std::size_t TailleChamp, bool TailleImpaireAdmise)
      : Octets(static_cast<const Byte*>(Champ), static_cast<const Byte*>(Champ) + TailleChamp) {
    BrouillerTampon(Octets.data(), Octets.size(), TailleSel, TailleImpaireAdmise);
  }
  ~TCopieClaire() { OPENSSL_cleanse(Octets.data(), Octets.size()); }
  const Byte* Donnees() const { return Octets.data() + TailleSel; }
  std::size_t Taille() const { return Octets.size() - TailleSel; }
};

std::string Texte16(const Byte* p, std::size_t Octets) {
  std::u16string Unites;
  for (std::size_t i = 0; i + 1 < Octets; i += 2) {
    const char16_t u = static_cast<char16_t>(p[i] | (p[i + 1] << 8));
    if (u == 0) break;
    Unites.push_back(u);
  }
  std::string Texte = DepuisUtf16(Unites);
  OPENSSL_cleanse(Unites.data(), Unites.size() * sizeof(char16_t));
  return Texte;
}
}  // namespace

const TParametresBrouillage& ParametresBrouillage() { return Parametres; }

void DefinirParametresBrouillage(const TParametresBrouillage& Valeur) {
  if (Valeur.TaillePool == 0) throw ERangeError("La réserve de la suite pseudo-aléatoire ne peut être vide");
  Parametres = Valeur;
}

Cardinal GraineAleatoire() {
  thread_local Cardinal Compteur = 0;
  ++Compteur;
  const Cardinal Ticks = static_cast<Cardinal>(NombreTicks());
  const Byte Octets[8] = {static_cast<Byte>(Ticks), static_cast<Byte>(Ticks >> 8), static_cast<Byte>(Ticks >> 16),
                          static_cast<Byte>(Ticks >> 24), static_cast<Byte>(Compteur),
                          static_cast<Byte>(Compteur >> 8), static_cast<Byte>(Compteur >> 16),
                          static_cast<Byte>(Compteur >> 24)};
  return Crc32(Octets, sizeof Octets);
}

TSuitePseudoAleatoire::TSuitePseudoAleatoire(const void* Cle, std::size_t TailleCle,
                                             const TParametresBrouillage& P)
    : R1(P.Registres[0]), R2(P.Registres[1]), R3(P.Registres[2]), R4(P.Registres[3]) {
  if (P.TaillePool == 0) throw ERangeError("La réserve de la suite pseudo-aléatoire ne peut être vide");
  const auto* k = static_cast<const Byte*>(Cle);
  for (std::size_t i = 0; i < TailleCle; ++i) {
    R1 = static_cast<Word>(Pas(R1, R2, K1) + k[i]);
    R3 = static_cast<Word>(Pas(R1, R4, K1) + k[i]);
    R2 = static_cast<Word>(Pas(R3, R2, K1) + k[i]);
    R4 = static_cast<Word>(Pas(R3, R4, K1) + k[i]);
  }
  Pool.resize(P.TaillePool);
  for (Word& Entree : Pool) Entree = Pas(R1, R2, K1);
}

Word TSuitePseudoAleatoire::Suivant() {
  if (K1 == 65534) K1 = 0;
  const std::size_t i = Pas(R3, R4, K2) % Pool.size();
  const Word Resultat = Pool[i];
  Pool[i] = Pas(R1, R2, K1);
  return Resultat;
}

void BrouillerTampon(void* Tampon, std::size_t Taille, std::size_t TailleEntete, bool TailleImpaireAdmise) {
  if (TailleEntete > Taille) throw ERangeError("Tampon de cryptage plus petit que son en-tête");
  const std::size_t Reste = Taille - TailleEntete;
  if (!TailleImpaireAdmise && Reste % 2 != 0) throw ERangeError(ErreurTaillePaire);
  auto* p = static_cast<Byte*>(Tampon);
  TSuitePseudoAleatoire Suite(p, TailleEntete);
  for (std::size_t i = TailleEntete; i + 1 < Taille; i += 2) {
    const Word Masque = Suite.Suivant();
    p[i] ^= static_cast<Byte>(Masque);
    p[i + 1] ^= static_cast<Byte>(Masque >> 8);
  }
}

void BrouillerChamp(const void* Donnees, std::size_t TailleDonnees, void* Champ, bool TailleImpaireAdmise,
                    std::size_t TailleChamp) {
  VerifierChamp(TailleChamp);
  // Check the size before anything is written, so that a refused field is
  // not left half in clear.
  if (!TailleImpaireAdmise && (TailleChamp - TailleSel) % 2 != 0) throw ERangeError(ErreurTaillePaire);
  auto* c = static_cast<Byte*>(Champ);
  std::memset(c, 0, TailleChamp);
  OctetsAleatoires(c, TailleSel);
  const std::size_t n = std::min(TailleChamp - TailleSel, TailleDonnees);
  if (n > 0) std::memcpy(c + TailleSel, Donnees, n);
  BrouillerTampon(c, TailleChamp, TailleSel, TailleImpaireAdmise);
}

void DebrouillerChamp(const void* Champ, std::size_t TailleChamp, void* Donnees, bool TailleImpaireAdmise,
                      std::size_t TailleDonnees) {
  VerifierChamp(TailleChamp);
  TCopieClaire Copie(Champ, TailleChamp, TailleImpaireAdmise);
  if (TailleDonnees > 0) std::memset(Donnees, 0, TailleDonnees);
  const std::size_t n = std::min(Copie.Taille(), TailleDonnees);
  if (n > 0) std::memcpy(Donnees, Copie.Donnees(), n);
}

void BrouillerChaine(std::string_view Texte, void* Champ, std::size_t TailleChamp) {
  std::string Octets = OctetsUtf16LE(Texte);
  try {
    BrouillerChamp(Octets.data(), Octets.size(), Champ, false, TailleChamp);
  } catch (...) {
    OPENSSL_cleanse(Octets.data(), Octets.size());
    throw;
  }
  OPENSSL_cleanse(Octets.data(), Octets.size());
}

std::string DebrouillerChaine(const void* Champ, std::size_t TailleChamp) {
  VerifierChamp(TailleChamp);
  TCopieClaire Copie(Champ, TailleChamp, false);
  return Texte16(Copie.Donnees(), Copie.Taille());
}

std::string DebrouillerChaineAnsi(const void* Champ, std::size_t TailleChamp) {
  VerifierChamp(TailleChamp);
  TCopieClaire Copie(Champ, TailleChamp, true);
  const auto* Debut = reinterpret_cast<const char*>(Copie.Donnees());
  const std::size_t n = std::find(Debut, Debut + Copie.Taille(), '\0') - Debut;
  return DepuisAnsi(std::string_view(Debut, n));
}

int ComparerChampsBrouilles(const void* A, const void* B, std::size_t TailleChamp) {
  if (A == B || std::memcmp(A, B, TailleChamp) == 0) return 0;
  std::string a = DebrouillerChaine(A, TailleChamp);
  std::string b = DebrouillerChaine(B, TailleChamp);
  int Resultat = ComparerTextes(a, b, TModeCollation::IgnorerCasse);
  // The collator reports its own failures as -2: fall back to code order
  // rather than give an order that is not one.
  if (Resultat < -1 || Resultat > 1) Resultat = ComparerOrdinalUtf16(a, b);
  OPENSSL_cleanse(a.data(), a.size());
  OPENSSL_cleanse(b.data(), b.size());
  return Resultat;
}

std::string OctetsVersHexa(const void* Octets, std::size_t Taille) {
  static constexpr char Chiffres[] = "0123456789ABCDEF";
  const auto* p = static_cast<const Byte*>(Octets);
  std::string Texte(2 * Taille, '\0');
  for (std::size_t i = 0; i < Taille; ++i) {
    Texte[2 * i] = Chiffres[p[i] >> 4];
    Texte[2 * i + 1] = Chiffres[p[i] & 0x0F];
  }
  return Texte;
}

void HexaVersOctets(std::string_view Texte, void* Octets, std::size_t Taille) {
  auto Valeur = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (Texte.size() != 2 * Taille) throw EConvertError("Valeur héxadécimale incorrecte");
  for (char c : Texte)
    if (Valeur(c) < 0) throw EConvertError("Valeur héxadécimale incorrecte");
  auto* p = static_cast<Byte*>(Octets);
  for (std::size_t i = 0; i < Taille; ++i)
    p[i] = static_cast<Byte>((Valeur(Texte[2 * i]) << 4) | Valeur(Texte[2 * i + 1]));
}

}  // namespace grd
