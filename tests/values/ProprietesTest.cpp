#include "values/Proprietes.h"

#include <gtest/gtest.h>

namespace grd {
namespace {

using V = TypeValeurProp;

struct Arbre {
  Possede<TProprietes> p{Creer<TProprietes>()};
  TProprietes* operator->() const { return p.get(); }
  TProprietes& operator*() const { return *p; }
};

template <class E, class F>
std::string Message(F&& Action) {
  try {
    Action();
  } catch (const E& e) {
    return e.Message;
  }
  return "(aucune exception)";
}

std::vector<std::pair<std::string, std::string>> Feuilles(const TProprietes& p) {
  std::vector<std::pair<std::string, std::string>> r;
  for (const TypeCoupleEnumere& c : p)
    r.emplace_back(c.Nom, c.Valeur.Genre == tvInteger ? std::to_string(c.Valeur.AsInteger()) : c.Valeur.AsString());
  return r;
}

TEST(Proprietes, CheminsEtNiveaux) {
  Arbre t;
  t->Ajouter("a.b.c", V::DepuisInteger(1));
  EXPECT_EQ(t->Nombre(), 1);
  EXPECT_TRUE(t->Existe("a.b"));
  EXPECT_TRUE(t->Existe("A.B.C")) << "names ignore case";
  EXPECT_EQ(t->LireInteger("a.b.c.", 0), 1) << "a trailing dot names the last level";
  EXPECT_FALSE(t->Existe("a.x"));
  EXPECT_FALSE(t->Existe("a.b.c.d")) << "Existe does not raise on a leaf in the way";

  EXPECT_EQ(Message<EExceptionProprietePathInvalide>([&] { t->Existe(".a"); }),
            "Séparateur \".\" mal placé dans \".a\"");
  EXPECT_EQ(Message<EExceptionProprietePathInvalide>([&] { t->Ajouter("a..b", V::DepuisInteger(2)); }),
            "Séparateur \".\" mal placé dans \".b\"");
  EXPECT_EQ(Message<EExceptionProprietePathInvalide>([&] { V v; t->Chercher("a.b.c.d", v); }),
            "Path invalide : sous-propriété de type 0 et non 6 (tvProprietes)");
  EXPECT_EQ(Message<EExceptionProprietePathInvalide>([&] { t->Ajouter("a.b.c.d", V::DepuisInteger(2)); }),
            "Path invalide : sous-propriete de type 0 et non 6 (tvProprietes)");
  EXPECT_EQ(Message<EExceptionProprieteInexistante>([&] { V v; t->Valeur("z", v); }), "Propriété non trouvée : z");
  EXPECT_EQ(Message<EExceptionProprieteInexistante>([&] { std::string n; V v; t->Element(1, n, v); }),
            "Index propriété hors limites (1)");
}

TEST(Proprietes, NomsSansCasseEtRemplacement) {
  Arbre t;
  t->Ajouter("x", V::DepuisInteger(1));
  EXPECT_EQ(Message<EStringListError>([&] { t->Ajouter("X", V::DepuisInteger(2)); }),
            "La liste de chaînes n'autorise pas les doublons");
  t->Affecter("X", V::DepuisString("deux"));
  EXPECT_EQ(t->Nombre(), 1);
  EXPECT_EQ(t->LireString("x", ""), "deux");
  // The collator's order, not the byte order.
  for (const char* n : {"b", "É", "a", "C"}) t->Ajouter(n, V::DepuisInteger(0));
  std::vector<std::string> Noms;
  std::string n;
  V v;
  for (Integer i = 0; i < t->Nombre(); ++i) {
    t->Element(i, n, v);
    Noms.push_back(n);
  }
  EXPECT_EQ(Noms, (std::vector<std::string>{"a", "b", "C", "É", "x"}));
}

TEST(Proprietes, LecturesAvecDefautEtTypes) {
  Arbre t;
  t->Ajouter("s", V::DepuisString("texte"));
  t->Ajouter("d", V::DepuisDateTime(45000.5));
  EXPECT_EQ(t->LireInteger("absent", 42), 42);
  EXPECT_EQ(Message<EExceptionProprieteTypeMismatch>([&] { t->LireInteger("s", 0); }),
            "Type mismatch : 0 attendu 4 trouvé");
  EXPECT_EQ(t->LireDateTime("d", 0), 45000.5);
  EXPECT_THROW(t->LireCardinal("d", 0), EExceptionProprieteTypeMismatch);
  Byte Ensemble[32] = {};
  Ensemble[0] = 0x05;
  Ensemble[31] = 0x80;
  t->AjouterSet("e", Ensemble, 32);
  Byte Lu[2] = {9, 9};
  EXPECT_TRUE(t->LireSet("e", Lu, 1));
  EXPECT_EQ(Lu[0], 0x05);
  EXPECT_EQ(Lu[1], 9) << "only Taille bytes";
  EXPECT_FALSE(t->LireSet("f", Lu, 1));
}

TEST(Proprietes, Echanges) {
  Arbre t;
  std::string s = "avant";
  t->EchangerString("s", s, 0);
  EXPECT_EQ(s, "avant");
  t->EchangerString("s", s, 1);
  EXPECT_THROW(t->EchangerString("s", s, 1), EStringListError);
  s = "autre";
  t->EchangerString("s", s, 2);
  EXPECT_EQ(s, "autre");
  t->EchangerString("s", s, 0);
  EXPECT_EQ(s, "avant");

  enum class TCouleur : Byte { Rouge, Vert, Bleu };
  TCouleur c = TCouleur::Bleu;
  t->EchangerEnumere("c", c, 1);
  EXPECT_EQ(t->LireInteger("c", -1), 2);
  c = TCouleur::Rouge;
  t->EchangerEnumere("c", c, 0);
  EXPECT_EQ(c, TCouleur::Bleu);
}

TEST(Proprietes, TableauxDansLOrdreDeLeursNumeros) {
  Arbre t;
  const std::vector<Integer> Deux{5, 6};
  t->AffecterTableauInteger("p", Deux);
  EXPECT_EQ(t->LireInteger("p._0", 0), 5);
  EXPECT_EQ(t->LireInteger("p._1", 0), 6);
  EXPECT_EQ(t->LireTableauInteger("p", {}), Deux);
  const std::vector<Integer> Defaut{9};
  EXPECT_EQ(t->LireTableauInteger("q", Defaut), Defaut);

  std::vector<Integer> Onze;
  for (Integer i = 0; i < 11; ++i) Onze.push_back(i * 10);
  t->AffecterTableauInteger("p", Onze);
  EXPECT_EQ(t->LireTableauInteger("p", {}), Onze) << "\"_10\" comes after \"_2\"";
  std::vector<std::string> Textes{"z", "y", "x", "w", "v", "u", "t", "s", "r", "q", "p", "o"};
  t->AjouterTableauString("m", Textes);
  V v;
  t->Valeur("m", v);
  EXPECT_EQ(v.AsTableauString(), Textes);
}

TEST(Proprietes, EnumerationDesFeuilles) {
  Arbre t;
  t->Ajouter("b.c", V::DepuisInteger(2));
  t->Ajouter("a", V::DepuisInteger(1));
  t->Ajouter("vide", V::DepuisProprietes(nullptr));
  t->Ajouter("b.d.e", V::DepuisString("x"));
  EXPECT_EQ(Feuilles(*t), (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b.c", "2"}, {"b.d.e", "x"}}));
  Arbre Vide;
  EXPECT_TRUE(Feuilles(*Vide).empty());
}

TEST(Proprietes, ProprieteDesSousArbres) {
  Arbre t;
  t->Ajouter("a.b", V::DepuisInteger(1));
  t->Ajouter("blob", V::DepuisInteger(0));
  {
    Possede<TValeurProp> b(TValeurProp::CreateBlob("\x01\x02", 2));
    t->Affecter("blob", b->Valeur());
  }

  // A clone is independent, and either may be freed first.
  Possede<TProprietes> c(t->Cloner());
  c->Affecter("a.b", V::DepuisInteger(2));
  EXPECT_EQ(t->LireInteger("a.b", 0), 1);
  V Blob;
  c->Valeur("blob", Blob);
  EXPECT_EQ(Blob.ValeurBlob, std::string("\x01\x02", 2));
  t.p.reset();
  EXPECT_EQ(c->LireInteger("a.b", 0), 2);

  // A held sub-tree stored again is stored as a copy.
  V Sous;
  c->Valeur("a", Sous);
  EXPECT_TRUE(Sous.Possede);
  c->Ajouter("copie", Sous);
  c->Affecter("copie.b", V::DepuisInteger(3));
  EXPECT_EQ(c->LireInteger("a.b", 0), 2);

  // Extraire hands the sub-tree over; a leaf is removed and gives nothing.
  Possede<TProprietes> Extrait(c->Extraire("copie"));
  ASSERT_TRUE(Extrait);
  EXPECT_EQ(Extrait->LireInteger("b", 0), 3);
  EXPECT_FALSE(c->Existe("copie"));
  EXPECT_EQ(c->Extraire("copie"), nullptr);
  EXPECT_EQ(c->Extraire("blob"), nullptr);
  EXPECT_FALSE(c->Existe("blob"));

  // A value that owns its sub-tree and is never stored frees it (ASan).
  V Libre = V::DepuisProprietes(Creer<TProprietes>());
  V Copie = Libre;
  EXPECT_NE(Copie.ValeurProprietes, Libre.ValeurProprietes);
}

TEST(Proprietes, Egalite) {
  TEnsemble256 e1{}, e2{};
  e2[3] = 1;
  struct {
    V a, b;
    bool Egal;
  } Cas[] = {
      {V::DepuisInteger(1), V::DepuisCardinal(1), false},
      {V::DepuisExtended(1.0), V::DepuisExtended(1.0 + 1E-17), true},
      {V::DepuisExtended(1E20), V::DepuisExtended(1E20 + 65536), false},
      {V::DepuisExtended(0), V::DepuisExtended(5E-17), true},
      {V::DepuisString("abc"), V::DepuisString("ABC"), false},
      {V::DepuisString("é"), V::DepuisString("e\xCC\x81"), true},
      {V::DepuisBoolean(true), V::DepuisBoolean(true), true},
      {V::DepuisInt64(1LL << 40), V::DepuisInt64((1LL << 40) + 1), false},
      {V::DepuisDateTime(1.5), V::DepuisDateTime(1.5), true},
  };
  for (const auto& c : Cas) EXPECT_EQ(V::Egal(c.a, c.b), c.Egal) << c.a.Genre;
  Arbre t;
  t->AjouterSet("a", e1.data(), 32);
  t->AjouterSet("b", e2.data(), 32);
  V a, b;
  t->Valeur("a", a);
  t->Valeur("b", b);
  EXPECT_FALSE(V::Egal(a, b));
  EXPECT_TRUE(V::Egal(a, a));
}

}  // namespace
}  // namespace grd
