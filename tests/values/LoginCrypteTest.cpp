#include "values/LoginCrypte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Chaines.h"
#include "platform/Encodage.h"
#include "platform/Exceptions.h"
#include "values/Brouillage.h"

namespace grd {
namespace {

TypeLoginCrypte Login(std::string_view Texte) {
  TypeLoginCrypte L;
  L.SetValeur(Texte);
  return L;
}

// A field as older versions wrote it: Windows-1252 text scrambled into a
// buffer of any size, odd ones included.
std::string ChampAncien(std::string_view TexteUtf8, std::size_t Taille) {
  const std::string Ansi = VersAnsi(TexteUtf8);
  std::string Champ(Taille, '\0');
  BrouillerChamp(Ansi.data(), Ansi.size(), Champ.data(), true, Taille);
  return Champ;
}

TEST(LoginCrypte, LoginIsTrimmedUpperCasedAndCut) {
  struct Cas {
    std::string Texte;
    std::string Lu;
  };
  const std::vector<Cas> Cas_ = {
      {"  jean.dupont \t", "JEAN.DUPONT"},
      {" élève ", "ÉLÈVE"},
      {std::string(40, 'a'), std::string(32, 'A')},
      {std::string(31, 'a') + "\U0001F600", std::string(31, 'A')},  // a pair is not split
      {"", ""},
  };
  for (const Cas& c : Cas_) {
    SCOPED_TRACE(c.Texte);
    const TypeLoginCrypte L = Login(c.Texte);
    EXPECT_EQ(L.GetValeur(), c.Lu);
    if (!c.Lu.empty()) {
      // never in clear in the field
      const std::string Clair = OctetsUtf16LE(c.Lu);
      EXPECT_NE(std::memcmp(L.Octets + 4, Clair.data(), std::min<std::size_t>(Clair.size(), 8)), 0);
    }
  }
}

TEST(LoginCrypte, PasswordCaseAndSalt) {
  TypeMotDePasseCrypte A, B;
  A.SetValeur(" secret é ");
  EXPECT_EQ(A.GetValeur(), " SECRET É ");  // upper-cased, not trimmed
  A.SetValeurSensibleCasse("SeCrEt");
  EXPECT_EQ(A.GetValeur(), "SeCrEt");
  A.SetValeur("abcdefghijklmnop");
  EXPECT_EQ(A.GetValeur(), "ABCDEFGHIJKL");

  // Same password twice: different bytes, still equal.
  A.SetValeur("motdepasse");
  B.SetValeur("motdepasse");
  EXPECT_NE(std::memcmp(A.Octets, B.Octets, sizeof A.Octets), 0);
  EXPECT_TRUE(A == B);
  B.SetValeurSensibleCasse("MotDePasse");
  EXPECT_EQ(TypeMotDePasseCrypte::Comparer(A, B), 0);  // comparison ignores case
  B.SetValeur("autre");
  EXPECT_FALSE(A == B);
}

TEST(LoginCrypte, ComparisonIgnoresCaseAndOrders) {
  EXPECT_EQ(TypeLoginCrypte::Comparer(Login("abc"), Login("ABC")), 0);
  EXPECT_EQ(TypeLoginCrypte::Comparer(Login("alpha"), Login("beta")), -1);
  EXPECT_EQ(TypeLoginCrypte::Comparer(Login("beta"), Login("alpha")), 1);
  const TypeLoginCrypte L = Login("x");
  EXPECT_EQ(TypeLoginCrypte::Comparer(L, L), 0);
}

TEST(LoginCrypte, HexadecimalForm) {
  const TypeLoginCrypte L = Login("dupont");
  const std::string Hexa = L.VersHexa();
  ASSERT_EQ(Hexa.size(), 136u);
  EXPECT_EQ(Hexa.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  TypeLoginCrypte Copie;
  Copie.DepuisHexa(Hexa);
  EXPECT_EQ(std::memcmp(Copie.Octets, L.Octets, sizeof L.Octets), 0);

  TypeMotDePasseCrypte M;
  M.SetValeur("x");
  EXPECT_EQ(M.VersHexa().size(), 56u);

  std::string Minuscules = Hexa;
  for (char& c : Minuscules) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ASSERT_NE(Minuscules, Hexa);
  for (const std::string& Faux : {Minuscules, Hexa + "0", Hexa.substr(1), Hexa.substr(0, 134) + "G0"}) {
    TypeLoginCrypte V = L;
    try {
      V.DepuisHexa(Faux);
      ADD_FAILURE() << "accepted " << Faux;
    } catch (const EConvertError& E) {
      EXPECT_EQ(E.Message, "Valeur héxadécimale incorrecte");
    }
    EXPECT_EQ(std::memcmp(V.Octets, L.Octets, sizeof L.Octets), 0);  // unchanged
  }
  EXPECT_THROW(M.DepuisHexa(Hexa), EConvertError);  // a login's length is not a password's
}

TEST(LoginCrypte, OlderForms) {
  TypeLoginCrypte L;
  const std::string Ancien = ChampAncien(" dupont\xC3\xA9 ", 21);  // odd size
  L.DepuisAncienFormat(Ancien);
  EXPECT_EQ(L.GetValeur(), "DUPONTÉ");
  L.DepuisAncienTampon(Ancien.data(), Ancien.size());
  EXPECT_EQ(L.GetValeur(), "DUPONTÉ");
  L.DepuisAncienFormat("");
  EXPECT_EQ(L.GetValeur(), "");

  TypeMotDePasseCrypte M;
  const std::string Casse = ChampAncien("AbC", 17);
  M.DepuisAncienFormat(Casse.data(), Casse.size(), true);
  EXPECT_EQ(M.GetValeur(), "AbC");
  M.DepuisAncienFormat(Casse.data(), Casse.size(), false);
  EXPECT_EQ(M.GetValeur(), "ABC");

  // The older "no password" sentinel, only in older records.
  const std::string Sentinelle = ChampAncien("%tapiluné84@", 17);
  M.DepuisAncienFormat(Sentinelle.data(), Sentinelle.size(), true);
  EXPECT_EQ(M.GetValeur(), "");
  M.SetValeurSensibleCasse("%tapiluné84@");
  EXPECT_EQ(M.GetValeur(), "%tapiluné84@");
}

TEST(LoginCrypte, AssociationByHexadecimalLogin) {
  Possede<TAssociationLoginHexaObjet> A(Creer<TAssociationLoginHexaObjet>(true, false));
  // Two stored forms of one login (different salts, different case).
  const std::string Hexa1 = Login("jean").VersHexa();
  const std::string Hexa2 = Login("JEAN ").VersHexa();
  ASSERT_NE(Hexa1, Hexa2);

  TObject* Objet = Creer<TObject>();
  A->Associer(Hexa1, Objet);
  EXPECT_EQ(A->Valeur(Hexa2), Objet);
  EXPECT_TRUE(A->ExisteClef(Hexa2));
  A->Associer(Login("paul").VersHexa(), Creer<TObject>());
  EXPECT_EQ(A->GetNombre(), 2);
  EXPECT_EQ(A->Valeur(Login("pierre").VersHexa()), nullptr);
  EXPECT_THROW(A->Valeur("pas de l'hexadécimal"), EConvertError);
  A->Associer(Hexa2, nullptr);  // removes the couple and frees its owned value
  EXPECT_EQ(A->GetNombre(), 1);
  EXPECT_FALSE(A->ExisteClef(Hexa1));
}

}  // namespace
}  // namespace grd
