#include "values/CryptageInternet.h"

#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "values/AideCryptographie.h"

namespace grd {
namespace {

TEST(CryptageInternet, ValeursConnues) {
  const struct {
    std::string_view Contenu, MD5, SHA256;
  } Cas[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E", "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="},
      {"abc", "900150983CD24FB0D6963F7D28E17F72", "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="},
  };
  for (const auto& c : Cas) {
    auto* Flux = Creer<TMemoryStream>(std::string(c.Contenu));
    Possede<TMemoryStream> Garde(Flux);
    Flux->SetPosition(static_cast<Int64>(c.Contenu.size() / 2));  // read from the start all the same
    EXPECT_EQ(TCryptageInternet::MD5Hexa(*Flux), c.MD5);
    EXPECT_EQ(Flux->GetPosition(), Flux->GetSize());
    Flux->SetPosition(0);
    EXPECT_EQ(TCryptageInternet::SHA256Base64(*Flux), c.SHA256);
    EXPECT_EQ(Flux->GetPosition(), Flux->GetSize());
  }
}

TEST(CryptageInternet, ConcordeAvecOpenssl) {
  GRD_EXIGER_OPENSSL();
  std::string Contenu(300001, '\0');
  for (std::size_t i = 0; i < Contenu.size(); ++i) Contenu[i] = static_cast<char>(i * 29 + (i >> 11));
  Possede<TMemoryStream> Flux(Creer<TMemoryStream>(Contenu));
  EXPECT_EQ(TCryptageInternet::SHA256Base64(*Flux),
            essai::Commande("openssl dgst -sha256 -binary {} | openssl base64 -A", Contenu));
  const std::string MD5 = essai::Commande("openssl dgst -md5 -binary {}", Contenu);
  std::string Attendu = essai::Hexa(MD5);
  for (char& ch : Attendu) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_EQ(TCryptageInternet::MD5Hexa(*Flux), Attendu);
}

// A stream that fails on its second read.
class TFluxDefaillant : public TMemoryStream {
 public:
  using TMemoryStream::TMemoryStream;
  Int64 Read(void* Tampon, Int64 Nombre) override {
    if (++Lectures == 2) throw EReadError("Erreur de lecture du flux");
    return TMemoryStream::Read(Tampon, Nombre);
  }
  int Lectures = 0;
};

TEST(CryptageInternet, ErreurRemetLaPosition) {
  TFluxDefaillant Flux(std::string(200000, 'x'));
  Flux.SetPosition(1234);
  EXPECT_THROW(TCryptageInternet::SHA256Base64(Flux), EReadError);
  EXPECT_EQ(Flux.GetPosition(), 1234);
}

}  // namespace
}  // namespace grd
