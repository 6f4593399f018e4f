#include "platform/Objet.h"

#include <cstdio>

#include "platform/Chaines.h"
#include "platform/Exceptions.h"
#include "platform/InfoType.h"

namespace grd {

bool TClasse::HeriteDe(TClass Ancetre) const {
  for (TClass c = this; c; c = c->Parent())
    if (c == Ancetre) return true;
  return false;
}

std::span<const TInfoPropriete> TClasse::ProprietesPropres() const {
  return FProprietes ? FProprietes() : std::span<const TInfoPropriete>();
}

std::string TClasse::MettreEnMajusculesAscii(std::string_view Texte) { return MajusculesAscii(Texte); }

TClass TObject::ClasseStatique() {
  static const auto* Descripteur = new TClasse(std::type_identity<TObject>{}, "TObject", nullptr);
  return Descripteur;
}

TClass TObject::ClassType() const { return ClasseStatique(); }

void TObject::Free() {
  BeforeDestruction();
  delete this;
}

void FreeDeleter::operator()(TObject* Objet) const noexcept {
  if (!Objet) return;
  try {
    Objet->Free();
  } catch (...) {
    // A destruction hook that raises must not take the owner down with it.
  }
}

GRD_DEFINIR_CLASSE(Exception)
GRD_DEFINIR_CLASSE(EAbort)
GRD_DEFINIR_CLASSE(EConvertError)
GRD_DEFINIR_CLASSE(ERangeError)
GRD_DEFINIR_CLASSE(EInvalidCast)
GRD_DEFINIR_CLASSE(EIntOverflow)
GRD_DEFINIR_CLASSE(EStringListError)
GRD_DEFINIR_CLASSE(EStreamError)
GRD_DEFINIR_CLASSE(EReadError)
GRD_DEFINIR_CLASSE(EWriteError)
GRD_DEFINIR_CLASSE(EFCreateError)
GRD_DEFINIR_CLASSE(EFOpenError)

void Abort() { throw EAbort("Opération abandonnée"); }
void ErreurTranstypage() { throw EInvalidCast("Transtypage de classe incorrect"); }

// GUID text form and wire bytes.

std::string TGUID::VersTexte() const {
  char b[39];
  std::snprintf(b, sizeof b, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", D1, D2, D3, D4[0],
                D4[1], D4[2], D4[3], D4[4], D4[5], D4[6], D4[7]);
  return b;
}

namespace {
int ValeurHexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
bool LireHexa(std::string_view s, std::size_t debut, std::size_t n, std::uint32_t& v) {
  v = 0;
  for (std::size_t i = 0; i < n; ++i) {
    int h = ValeurHexa(s[debut + i]);
    if (h < 0) return false;
    v = (v << 4) | static_cast<std::uint32_t>(h);
  }
  return true;
}
}  // namespace

bool TGUID::DepuisTexte(std::string_view Texte, TGUID& Guid) {
  if (Texte.size() == 38 && Texte.front() == '{' && Texte.back() == '}')
    Texte = Texte.substr(1, 36);
  if (Texte.size() != 36 || Texte[8] != '-' || Texte[13] != '-' || Texte[18] != '-' || Texte[23] != '-')
    return false;
  TGUID g;
  std::uint32_t v = 0;
  if (!LireHexa(Texte, 0, 8, v)) return false;
  g.D1 = v;
  if (!LireHexa(Texte, 9, 4, v)) return false;
  g.D2 = static_cast<std::uint16_t>(v);
  if (!LireHexa(Texte, 14, 4, v)) return false;
  g.D3 = static_cast<std::uint16_t>(v);
  static constexpr std::size_t Positions[8] = {19, 21, 24, 26, 28, 30, 32, 34};
  for (int i = 0; i < 8; ++i) {
    if (!LireHexa(Texte, Positions[i], 2, v)) return false;
    g.D4[i] = static_cast<std::uint8_t>(v);
  }
  Guid = g;
  return true;
}

void TGUID::VersOctets(std::uint8_t o[16]) const {
  o[0] = static_cast<std::uint8_t>(D1);
  o[1] = static_cast<std::uint8_t>(D1 >> 8);
  o[2] = static_cast<std::uint8_t>(D1 >> 16);
  o[3] = static_cast<std::uint8_t>(D1 >> 24);
  o[4] = static_cast<std::uint8_t>(D2);
  o[5] = static_cast<std::uint8_t>(D2 >> 8);
  o[6] = static_cast<std::uint8_t>(D3);
  o[7] = static_cast<std::uint8_t>(D3 >> 8);
  for (int i = 0; i < 8; ++i) o[8 + i] = D4[i];
}

TGUID TGUID::DepuisOctets(const std::uint8_t o[16]) {
  TGUID g;
  g.D1 = static_cast<std::uint32_t>(o[0]) | static_cast<std::uint32_t>(o[1]) << 8 |
         static_cast<std::uint32_t>(o[2]) << 16 | static_cast<std::uint32_t>(o[3]) << 24;
  g.D2 = static_cast<std::uint16_t>(o[4] | o[5] << 8);
  g.D3 = static_cast<std::uint16_t>(o[6] | o[7] << 8);
  for (int i = 0; i < 8; ++i) g.D4[i] = o[8 + i];
  return g;
}

}  // namespace grd
