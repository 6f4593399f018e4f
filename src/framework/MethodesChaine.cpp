#include "framework/MethodesChaine.h"

#include <algorithm>

#include "platform/Chaines.h"
#include "platform/Collation.h"

namespace grd {

namespace {

// Work on UTF-16 units so that every count and position is in characters,
// as the stored records count them.
bool EstBlanc(char16_t c) { return c == u' ' || c == u'\t'; }

bool Contient(std::u16string_view Ensemble, char16_t c) {
  return Ensemble.find(c) != std::u16string_view::npos;
}

}  // namespace

bool TMethodesChaine::CaracteresEgauxSansCasse(char16_t Car1, char16_t Car2) {
  if (Car1 == Car2) return true;
  // Half of a surrogate pair is no character of its own: only itself equals it.
  if ((Car1 >= 0xD800 && Car1 <= 0xDFFF) || (Car2 >= 0xD800 && Car2 <= 0xDFFF)) return false;
  return ComparerTextes(DepuisUtf16(std::u16string_view(&Car1, 1)),
                        DepuisUtf16(std::u16string_view(&Car2, 1)), TModeCollation::IgnorerCasse) == 0;
}

void TMethodesChaine::Completer(std::string_view S, std::string& R, Integer Longueur) {
  Integer Manque = Longueur - LongueurCaracteres(S);
  std::string Resultat(S);
  if (Manque > 0) Resultat.append(static_cast<std::size_t>(Manque), ' ');
  R = std::move(Resultat);
}

void TMethodesChaine::SupprimerCaracteres(std::string& S, std::string_view Caracteres) {
  std::u16string u = VersUtf16(S);
  const std::u16string c = VersUtf16(Caracteres);
  std::erase_if(u, [&](char16_t x) { return Contient(c, x); });
  S = DepuisUtf16(u);
}

void TMethodesChaine::RemplacerCaracteres(std::string& S, std::string_view Caracteres, std::string_view Par) {
  const std::u16string u = VersUtf16(S);
  const std::u16string c = VersUtf16(Caracteres);
  const std::u16string p = VersUtf16(Par);
  std::u16string r;
  r.reserve(u.size());
  for (char16_t x : u) {
    if (Contient(c, x))
      r += p;
    else
      r += x;
  }
  S = DepuisUtf16(r);
}

void TMethodesChaine::GarderChiffres(std::string& S) {
  // Digits are ASCII: no multi-byte sequence can hold one.
  std::erase_if(S, [](char c) { return c < '0' || c > '9'; });
}

std::string TMethodesChaine::RemplacerFin(std::string_view S, std::string_view Marqueur, std::string_view Fin) {
  std::size_t p = Marqueur.empty() ? std::string_view::npos : S.find(Marqueur);
  std::string r(S.substr(0, p));
  r += Fin;
  return r;
}

Integer TMethodesChaine::SupprimerBlancsDebut(std::string& S) {
  // Blanks and tabulations are single bytes in UTF-8: bytes and characters agree.
  std::size_t n = 0;
  while (n < S.size() && EstBlanc(static_cast<unsigned char>(S[n]))) ++n;
  S.erase(0, n);
  return static_cast<Integer>(n);
}

Integer TMethodesChaine::SupprimerBlancsFin(std::string& S) {
  std::size_t n = 0;
  while (n < S.size() && EstBlanc(static_cast<unsigned char>(S[S.size() - 1 - n]))) ++n;
  S.resize(S.size() - n);
  return static_cast<Integer>(n);
}

Integer TMethodesChaine::SupprimerBlancs(std::string& S) {
  Integer n = SupprimerBlancsDebut(S);
  return n + SupprimerBlancsFin(S);
}

void TMethodesChaine::Remplir(std::string& S, char16_t Car) {
  S = DepuisUtf16(std::u16string(static_cast<std::size_t>(LongueurCaracteres(S)), Car));
}

void TMethodesChaine::ExtraireJusqua(std::string& S, std::string_view Separateur, std::string& Debut) {
  std::size_t p = Separateur.empty() ? std::string::npos : S.find(Separateur);
  if (p == std::string::npos) {
    std::string Tout = std::move(S);
    S.clear();
    Debut = std::move(Tout);
    return;
  }
  std::string Avant = S.substr(0, p);
  S.erase(0, p + Separateur.size());
  Debut = std::move(Avant);
}

bool TMethodesChaine::EstChiffre(char16_t Car) { return Car >= u'0' && Car <= u'9'; }

bool TMethodesChaine::ContientCaractere(char16_t Car, std::string_view S) {
  return Contient(VersUtf16(S), Car);
}

Integer TMethodesChaine::ComparerSansCasseNiAccents(std::string_view A, std::string_view B) {
  return ComparerTextes(A, B, TModeCollation::IgnorerCasseEtAccents);
}

Integer EncodageTampon(std::string_view Octets, TEncodage& Encodage, TEncodage EncodageParDefaut) {
  std::size_t Longueur = 0;
  if (DetecterBOM(Octets, Encodage, Longueur)) return static_cast<Integer>(Longueur);
  Encodage = EncodageParDefaut;
  return 0;
}

void ConvertirSelonEncodage(std::string_view S, TEncodage Encodage, std::string& R) {
  R = DecoderTexte(EncoderTexte(S, Encodage), Encodage);
}

bool ContientNonAscii(std::string_view S) {
  // A character above 127 is always encoded with bytes above 127 in UTF-8.
  return std::any_of(S.begin(), S.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
}

void NomFichierValide(std::string_view S, std::string& R) {
  std::string r;
  ConvertirSelonEncodage(S, TEncodage::Ascii, r);
  std::replace(r.begin(), r.end(), ' ', '_');
  // The "?" that stood for non-ASCII characters goes with the others, and
  // so do control characters: a line break in a name would end a mail
  // part's headers early, and no file system wants one.
  std::erase_if(r, [](char c) {
    return static_cast<unsigned char>(c) < 32 || c == 127 ||
           std::string_view("?*,\"~/\\<>:|").find(c) != std::string_view::npos;
  });
  R = std::move(r);
}

}  // namespace grd
