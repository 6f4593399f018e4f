#include "values/SauvegardeurTLV.h"

#include <gtest/gtest.h>

namespace grd {
namespace {

using V = TypeValeurProp;

Possede<TProprietes> NouveauTLV() { return Possede<TProprietes>(Creer<TProprietes>()); }

std::string OctetsSauvegardeurTLV(std::initializer_list<int> o) {
  std::string r;
  for (int b : o) r += static_cast<char>(b);
  return r;
}
const std::string Magie = "TLVtlv";
std::string Int32(std::int32_t v) {
  return OctetsSauvegardeurTLV({v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, static_cast<int>((static_cast<std::uint32_t>(v) >> 24))});
}
std::string Entree(const std::string& Nom, int Genre, const std::string& Valeur) {
  return Int32(static_cast<std::int32_t>(Nom.size())) + Nom + OctetsSauvegardeurTLV({Genre}) +
         Int32(static_cast<std::int32_t>(Valeur.size())) + Valeur;
}

std::string Ecrire(const TProprietes* t) {
  TMemoryStream f;
  EcrireProprietesTLV(t, &f);
  return f.Octets();
}

TEST(SauvegardeurTLV, VecteursDeReference) {
  auto t = NouveauTLV();
  EXPECT_EQ(Ecrire(t.get()), OctetsSauvegardeurTLV({0x54, 0x4C, 0x56, 0x74, 0x6C, 0x76, 0, 0, 0, 0}));
  t->Ajouter("a", V::DepuisInteger(5));
  EXPECT_EQ(Ecrire(t.get()), Magie + OctetsSauvegardeurTLV({1, 0, 0, 0, 1, 0, 0, 0, 0x61, 0, 4, 0, 0, 0, 5, 0, 0, 0}));
  auto s = NouveauTLV();
  s->Ajouter("p", V::DepuisProprietes(nullptr));
  EXPECT_EQ(Ecrire(s.get()), Magie + Int32(1) + Int32(1) + "p" + OctetsSauvegardeurTLV({6}) + Magie + Int32(0))
      << "a sub-tree has no size: its block follows the kind";
  EXPECT_EQ(Ecrire(nullptr), "");

  auto x = NouveauTLV();
  x->Ajouter("x", V::DepuisExtended(1.0));
  x->Ajouter("y", V::DepuisDateTime(1.0));
  x->Ajouter("z", V::DepuisBoolean(true));
  EXPECT_EQ(Ecrire(x.get()), Magie + Int32(3) + Entree("x", 3, OctetsSauvegardeurTLV({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})) +
                                 Entree("y", 9, OctetsSauvegardeurTLV({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})) + Entree("z", 5, OctetsSauvegardeurTLV({1})));
}

TEST(SauvegardeurTLV, AllerRetour) {
  auto t = NouveauTLV();
  t->Ajouter("i", V::DepuisInteger(-7));
  t->Ajouter("c", V::DepuisCardinal(4000000000u));
  t->Ajouter("g", V::DepuisInt64(-(1LL << 50)));
  t->Ajouter("x", V::DepuisExtended(-123.456e-200));
  t->Ajouter("s", V::DepuisString("éà"));
  t->Ajouter("v", V::DepuisString(""));
  t->Ajouter("p.q.r", V::DepuisBoolean(true));
  Byte e[32] = {1, 2, 3};
  t->AjouterSet("e", e, 32);
  Possede<TValeurProp> b(TValeurProp::CreateBlob("\0\1\2", 3));
  t->Ajouter("o", b->Valeur());
  t->Ajouter("d", V::DepuisDateTime(-1.25));

  TMemoryStream f;
  f.WriteBuffer("XY", 2);
  Possede<TSauvegardeurTLV> s(Creer<TSauvegardeurTLV>(&f));
  s->Ecrire(t.get());
  f.SetPosition(2);
  auto Lu = NouveauTLV();
  Lu->Ajouter("ancien", V::DepuisInteger(1));
  EXPECT_EQ(s->Lire(Lu.get()), 0);
  EXPECT_EQ(f.GetPosition(), f.GetSize()) << "the stream is left after the block";
  s->Terminer();
  EXPECT_EQ(f.GetPosition(), 0);
  EXPECT_FALSE(Lu->Existe("ancien"));
  Integer n = 0;
  for (const auto& c : *t) {
    V v;
    ASSERT_TRUE(Lu->Chercher(c.Nom, v)) << c.Nom;
    EXPECT_TRUE(V::Egal(c.Valeur, v)) << c.Nom;
    ++n;
  }
  EXPECT_EQ(n, 10);
}

TEST(SauvegardeurTLV, EntreesSauteesEtCorruptions) {
  auto Lire = [](const std::string& o, Integer* Ignores = nullptr) {
    auto t = NouveauTLV();
    TMemoryStream f(o);
    Integer r = LireProprietesTLV(t.get(), &f);
    if (Ignores) *Ignores = r;
    return t;
  };
  Integer Ignores = -1;
  auto t = Lire(Magie + Int32(3) + Entree("a", 0, std::string(8, '\1')) + Entree("k", 12, "abc") +
                    Entree("b", 0, Int32(9)),
                &Ignores);
  EXPECT_EQ(Ignores, 1) << "only the unknown kind is counted";
  EXPECT_FALSE(t->Existe("a"));
  EXPECT_FALSE(t->Existe("k"));
  EXPECT_EQ(t->LireInteger("b", 0), 9);
  Lire(Magie + Int32(1) + Int32(1) + "p" + OctetsSauvegardeurTLV({6}) + Magie + Int32(1) + Entree("k", 200, ""), &Ignores);
  EXPECT_EQ(Ignores, 1) << "a nested block adds its count";

  struct {
    std::string Octets;
    const char* Message;
  } Cas[] = {
      {"ABCDEF" + Int32(0), "Header \"TLVtlv\" non respecté, trouvé $414243444546"},
      {Magie + Int32(-1), "Corruption : header indique -1 propriétés"},
      {Magie + Int32(1) + Int32(0), "Corruption : nom de propriété vide"},
      {Magie + Int32(1) + Int32(1) + "a" + OctetsSauvegardeurTLV({0}) + Int32(-4), "Corruption : taille de propriété vide"},
  };
  for (const auto& c : Cas) {
    try {
      Lire(c.Octets);
      ADD_FAILURE() << c.Message;
    } catch (const EExceptionSauvegardeurTLV& e) {
      EXPECT_EQ(e.Message, c.Message);
    }
  }
  // Short or lying streams: a read error, nothing allocated from the sizes.
  const std::string Courts[] = {
      "TLV",
      Magie + Int32(2) + Entree("a", 0, Int32(1)),
      Magie + Int32(1) + Int32(0x7FFFFFFF) + "a",
      Magie + Int32(1) + Int32(1) + "s" + OctetsSauvegardeurTLV({4}) + Int32(0x7FFFFFF0),
      Magie + Int32(1) + Int32(1) + "s" + OctetsSauvegardeurTLV({8}) + Int32(0x7FFFFFF0) + "xy",
      Magie + Int32(1) + Int32(1) + "k" + OctetsSauvegardeurTLV({99}) + Int32(1000),
  };
  for (const auto& c : Courts) EXPECT_THROW(Lire(c), EReadError) << c.size();

  // The entries read before a fault stay.
  auto Partiel = NouveauTLV();
  TMemoryStream f(Magie + Int32(2) + Entree("a", 0, Int32(1)) + Int32(0));
  EXPECT_THROW(LireProprietesTLV(Partiel.get(), &f), EExceptionSauvegardeurTLV);
  EXPECT_TRUE(Partiel->Existe("a"));

  // Nesting deeper than any real tree is damage, not a stack overflow.
  std::string Profond;
  for (int i = 0; i < 100000; ++i) Profond += Magie + Int32(1) + Int32(1) + "p" + OctetsSauvegardeurTLV({6});
  EXPECT_THROW(Lire(Profond), EExceptionSauvegardeurTLV);
}

TEST(SauvegardeurTLV, EcritureRefusee) {
  auto t = NouveauTLV();
  t->Ajouter("a", V::DepuisInteger(1));
  t->Ajouter("", V::DepuisInteger(2));
  TMemoryStream f;
  try {
    EcrireProprietesTLV(t.get(), &f);
    ADD_FAILURE();
  } catch (const EExceptionSauvegardeurTLV& e) {
    EXPECT_EQ(e.Message, "EcrireTLV : écriture d'une propriété de nom vide");
  }
  EXPECT_EQ(f.Octets(), Magie + Int32(2)) << "nothing of the entry is written";
}

}  // namespace
}  // namespace grd
