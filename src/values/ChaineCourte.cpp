#include "values/ChaineCourte.h"

#include <algorithm>
#include <cstring>

#include "platform/Chaines.h"
#include "platform/Encodage.h"
#include "platform/Exceptions.h"
#include "values/HooksTraduction.h"

namespace grd {

namespace {

// The records are read and written through byte copies: the generic routines
// get only an address and may be handed a field inside a packed record.
Word LireLongueur(const void* Valeur) {
  Word L = 0;
  std::memcpy(&L, Valeur, sizeof L);
  return L;
}

Byte* AdresseUnites(void* Valeur) { return static_cast<Byte*>(Valeur) + sizeof(Word); }
const Byte* AdresseUnites(const void* Valeur) { return static_cast<const Byte*>(Valeur) + sizeof(Word); }

bool EstDemiHaut(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }

void EcrireUnites(void* Valeur, const std::u16string& Unites, Integer Capacite) {
  std::size_t Max = static_cast<std::size_t>(std::max<Integer>(Capacite, 0));
  std::size_t L = std::min(Max, Unites.size());
  // A pair cut in two would leave a lone half that reads back as U+FFFD.
  if (L < Unites.size() && L > 0 && EstDemiHaut(Unites[L - 1])) --L;
  const Word Longueur = static_cast<Word>(L);
  std::memcpy(Valeur, &Longueur, sizeof Longueur);
  Byte* Destination = AdresseUnites(Valeur);
  std::memcpy(Destination, Unites.data(), L * sizeof(char16_t));
  std::memset(Destination + L * sizeof(char16_t), 0, (Max - L) * sizeof(char16_t));
}

}  // namespace

std::string ChaineCourteVersChaine(const void* Valeur, Integer Capacite) {
  const Word L = LireLongueur(Valeur);
  if (static_cast<Integer>(L) > Capacite)
    throw Exception(FormaterChaineRessource(ChaineCourte_RS_TailleChaineCourteIncorrecte,
                                            {static_cast<Integer>(L), Capacite}));
  std::u16string Unites(L, u'\0');
  std::memcpy(Unites.data(), AdresseUnites(Valeur), L * sizeof(char16_t));
  return DepuisUtf16(Unites);
}

void ChaineVersChaineCourte(void* Valeur, std::string_view Texte, Integer Capacite) {
  EcrireUnites(Valeur, VersUtf16(Texte), Capacite);
}

void ChaineAnsiVersChaineCourte(void* Valeur, std::string_view OctetsAnsi, Integer Capacite) {
  EcrireUnites(Valeur, VersUtf16(DepuisAnsi(OctetsAnsi)), Capacite);
}

std::string ChaineCourteTailleVersChaine(const void* Valeur, Integer TailleOctets) {
  if (TailleOctets < 4 || TailleOctets > 512 || TailleOctets % 2 != 0)
    throw Exception(FormaterChaineRessource(ChaineCourte_RS_TailleIncorrecte, {TailleOctets}));
  return ChaineCourteVersChaine(Valeur, TailleOctets / 2 - 1);
}

std::string ChaineCourteAnsiVersChaine(const void* Valeur, Integer Capacite) {
  const Byte* Octets = static_cast<const Byte*>(Valeur);
  const Byte L = Octets[0];
  if (static_cast<Integer>(L) > Capacite)
    throw Exception(
        FormaterChaineRessource(ChaineCourte_RS_TailleChaineCourteAnsiIncorrecte,
                                {static_cast<Integer>(L), Capacite}));
  return DepuisAnsi(std::string_view(reinterpret_cast<const char*>(Octets + 1), L));
}

void ChaineVersChaineCourteAnsi(void* Valeur, std::string_view Texte, Integer Capacite) {
  const std::string Ansi = VersAnsi(Texte);
  const std::size_t Max = static_cast<std::size_t>(std::clamp<Integer>(Capacite, 0, 255));
  const std::size_t L = std::min(Max, Ansi.size());
  Byte* Octets = static_cast<Byte*>(Valeur);
  Octets[0] = static_cast<Byte>(L);
  std::memcpy(Octets + 1, Ansi.data(), L);
  std::memset(Octets + 1 + L, 0, Max - L);
}

std::string ChaineCourteAnsiTailleVersChaine(const void* Valeur, Integer TailleOctets) {
  if (TailleOctets < 2 || TailleOctets > 256)
    throw Exception(FormaterChaineRessource(ChaineCourte_RS_TailleIncorrecteAnsi, {TailleOctets}));
  return ChaineCourteAnsiVersChaine(Valeur, TailleOctets - 1);
}

namespace chaine_courte_detail {

void EcrireOctets(const void* Valeur, Integer Capacite, Byte* Destination) {
  auto EcrireMot = [](Byte* p, Word w) {
    p[0] = static_cast<Byte>(w & 0xFF);
    p[1] = static_cast<Byte>(w >> 8);
  };
  EcrireMot(Destination, LireLongueur(Valeur));
  const Byte* Source = AdresseUnites(Valeur);
  for (Integer i = 0; i < Capacite; ++i) {
    char16_t u = 0;
    std::memcpy(&u, Source + 2 * i, sizeof u);
    EcrireMot(Destination + 2 + 2 * i, static_cast<Word>(u));
  }
}

void LireOctets(void* Valeur, Integer Capacite, const Byte* Source) {
  auto LireMot = [](const Byte* p) { return static_cast<Word>(p[0] | (p[1] << 8)); };
  const Word L = LireMot(Source);
  std::memcpy(Valeur, &L, sizeof L);
  Byte* Destination = AdresseUnites(Valeur);
  for (Integer i = 0; i < Capacite; ++i) {
    const char16_t u = static_cast<char16_t>(LireMot(Source + 2 + 2 * i));
    std::memcpy(Destination + 2 * i, &u, sizeof u);
  }
}

}  // namespace chaine_courte_detail

std::string ChaineCourte1VersChaine(TypeChaineCourte1 Valeur) { return Valeur.GetValeur(); }

TypeChaineCourte1 ChaineVersChaineCourte1(std::string_view Texte) { return TypeChaineCourte1(Texte); }

}  // namespace grd
