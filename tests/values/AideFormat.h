// Shared helpers of the byte-form tests: hex dumps and a strict binary
// formatter over a memory stream it owns.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "values/BinaryFormatter.h"

namespace grd {

// "07 00 00 00 54 …": upper-case hex bytes separated by blanks.
inline std::string Hexa(std::string_view Brut) {
  static const char* Chiffres = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : Brut) {
    if (!r.empty()) r += ' ';
    r += Chiffres[c >> 4];
    r += Chiffres[c & 15];
  }
  return r;
}

struct TFlux {
  explicit TFlux(std::string Contenu = {}) : Flux(Creer<TMemoryStream>(std::move(Contenu))) {
    F = Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true);
  }
  std::string Contenu() const { return Hexa(Flux->Octets()); }
  // Reads back from the start one object of class A, which must use the
  // whole stream.
  template <class A>
  Possede<A> Relire() {
    Flux->SetPosition(0);
    Possede<A> Lu(LireObjetDe<A>(*F, nullptr));
    EXPECT_EQ(Flux->Restant(), 0);
    return Lu;
  }
  TMemoryStream* Flux;
  IPtr<IFormatter> F;
};

}  // namespace grd
