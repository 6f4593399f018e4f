#include "framework/Methodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/FormateurJetons.h"
#include "framework/Tracable.h"
#include "framework/Traceur.h"
#include "platform/DateHeure.h"

namespace grd {
namespace {

using test::TFormateurJetons;

const double Nan = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

TEST(Methodes, ComparerSelonLeType) {
  struct Cas {
    const char* Nom;
    ShortInt Obtenu, Attendu;
  } Table[] = {
      {"Cardinal non signé", TMethodesCardinal::Comparer(0xFFFFFFFFu, 1), 1},
      {"Cardinal descendant", TMethodesCardinal::Comparer(0xFFFFFFFFu, 1, 1), -1},
      {"Cardinal mode 2 ascendant", TMethodesCardinal::Comparer(0xFFFFFFFFu, 1, 2), 1},
      {"Int64 signé", TMethodesInt64::Comparer(-1, 1), -1},
      {"Int64 extrêmes", TMethodesInt64::Comparer(INT64_MIN, INT64_MAX, 1), 1},
      {"Integer signé", TMethodesInteger::Comparer(-5, 3), -1},
      {"Booleen", TMethodesBooleen::Comparer(false, true), -1},
      {"Booleen descendant", TMethodesBooleen::Comparer(false, true, 1), 1},
      {"Real tolérance", TMethodesReal::Comparer(1.0, 1.0 + 1e-13), 0},
      {"Real descendant", TMethodesReal::Comparer(1.0, 1.1, 1), 1},
      {"DateTime", TMethodesDateTime::Comparer(40242.5, 40242.5 + 1e-6), -1},
      {"Single tolérance relative", TMethodesSingle::Comparer(1000.0f, 1000.05f), 0},
      {"Durée ascendante", TMethodesDuree::Comparer(VersStockee(0.5), VersStockee(1.0)), -1},
      {"Durée: le mode est ignoré", TMethodesDuree::Comparer(VersStockee(0.5), VersStockee(1.0), 1), -1},
      {"String casse", TMethodesString::Comparer("abc", "ABC"), 0},
      {"String ordre", TMethodesString::Comparer("a", "B"), -1},
      {"String accents", TMethodesString::Comparer("élève", "eleve"), 1},
      {"String descendant", TMethodesString::Comparer("a", "B", 1), 1},
      {"Class par nom", TMethodesClass::Comparer(TStream::ClasseStatique(), TObject::ClasseStatique()), 1},
      {"Class sans casse", TMethodesClass::Comparer(TObject::ClasseStatique(), TObject::ClasseStatique(), 1), 0},
      {"Class vide d'abord", TMethodesClass::Comparer(nullptr, TObject::ClasseStatique()), -1},
  };
  for (const Cas& c : Table) EXPECT_EQ(c.Obtenu, c.Attendu) << c.Nom;
}

TEST(Methodes, ComparerDesReferences) {
  Possede<TObject> a(Creer<TObject>()), b(Creer<TObject>());
  const ShortInt Ordre = reinterpret_cast<std::uintptr_t>(a.get()) < reinterpret_cast<std::uintptr_t>(b.get()) ? -1 : 1;
  EXPECT_EQ(TMethodesObject::Comparer(a.get(), b.get()), Ordre);
  EXPECT_EQ(TMethodesObject::Comparer(a.get(), b.get(), 1), -Ordre);

  IPtr<IInterface> i(Creer<TObjetInterfacable>(nullptr, true)), j(Creer<TObjetInterfacable>(nullptr, true));
  const ShortInt OrdreI = reinterpret_cast<std::uintptr_t>(i.get()) < reinterpret_cast<std::uintptr_t>(j.get()) ? -1 : 1;
  EXPECT_EQ(TMethodesInterface::Comparer(i, j), OrdreI);
  EXPECT_EQ(TMethodesInterface::Comparer(i, j, 1), -OrdreI);
  EXPECT_EQ(TMethodesInterface::Comparer(i, i), 0);
}

TEST(Methodes, ValeursVides) {
  EXPECT_FALSE(TMethodesInteger::EstVide(0));
  EXPECT_FALSE(TMethodesCardinal::EstVide(0));
  EXPECT_FALSE(TMethodesBooleen::EstVide(false));
  EXPECT_TRUE(TMethodesReal::EstVide(Nan));
  EXPECT_FALSE(TMethodesReal::EstVide(0.0));
  EXPECT_FALSE(TMethodesReal::EstVide(Inf));
  EXPECT_TRUE(TMethodesSingle::EstVide(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_TRUE(TMethodesDateTime::EstVide(Nan));
  EXPECT_TRUE(TMethodesDuree::EstVide(VersStockee(Nan)));
  EXPECT_FALSE(TMethodesDuree::EstVide(VersStockee(Inf)));
  EXPECT_TRUE(TMethodesString::EstVide(""));
  EXPECT_FALSE(TMethodesString::EstVide(" "));
  EXPECT_TRUE(TMethodesClass::EstVide(nullptr));
  EXPECT_TRUE(TMethodesObject::EstVide(nullptr));
  EXPECT_TRUE(TMethodesInterface::EstVide(nullptr));

  TypeDureeStockee d = VersStockee(2.5);
  d.Reserve = 7;
  TMethodesDuree::Initialiser(d, false);
  EXPECT_EQ(d.Valeur, 0.0);
  EXPECT_EQ(d.Reserve, 0u);
  std::string s = "abc";
  TMethodesString::Initialiser(s, false);
  EXPECT_TRUE(s.empty());
}

// Counts its destructions.
int DetruitsMethodes = 0;
class TTemoinMethodes : public TObjetInterfacable {
  GRD_CLASSE(TTemoinMethodes, TObjetInterfacable)
 public:
  TTemoinMethodes(bool Detruire) : TObjetInterfacable(nullptr, Detruire) {}
  ~TTemoinMethodes() override { ++DetruitsMethodes; }
};
GRD_DEFINIR_CLASSE(TTemoinMethodes)

TEST(Methodes, InitialiserLibereSelonLeType) {
  DetruitsMethodes = 0;
  {  // an interface is released whatever Possede says
    IPtr<IInterface> i(Creer<TTemoinMethodes>(true));
    TMethodesInterface::Initialiser(i, false);
    EXPECT_FALSE(i);
    EXPECT_EQ(DetruitsMethodes, 1);
  }
  {  // an object is freed only when owned
    TObject* o = Creer<TTemoinMethodes>(false);
    TObject* Garde = o;
    TMethodesObject::Initialiser(o, false);
    EXPECT_EQ(o, nullptr);
    EXPECT_EQ(DetruitsMethodes, 1);
    o = Garde;
    TMethodesObject::Initialiser(o, true);
    EXPECT_EQ(o, nullptr);
    EXPECT_EQ(DetruitsMethodes, 2);
  }
}

// The lines a tracer produces, and what it wrote to its stream.
struct TTrace {
  Possede<TTraceurTexte> Traceur{Creer<TTraceurTexte>()};
  std::string Flux() { return Traceur->GetFlux()->Contenu(); }
};

TEST(Methodes, TracerLesValeurs) {
  struct Cas {
    std::string Obtenu, Attendu;
  };
  TTrace t;
  std::string Texte;
  std::vector<Cas> Table;
  TMethodesBooleen::Tracer(true, false, Texte, t.Traceur.get());
  Table.push_back({Texte, "BOOLEAN\r\n  Valeur = TRUE\r\n"});
  TMethodesCardinal::Tracer(4294967295u, false, Texte, t.Traceur.get());
  Table.push_back({Texte, "CARDINAL\r\n  Valeur = 4294967295\r\n"});
  TMethodesInt64::Tracer(-9000000000LL, false, Texte, t.Traceur.get());
  Table.push_back({Texte, "INT64\r\n  Valeur = -9000000000\r\n"});
  TMethodesInteger::Tracer(-12, false, Texte, t.Traceur.get());
  Table.push_back({Texte, "INTEGER\r\n  Valeur = -12\r\n"});
  TMethodesReal::Tracer(1.0 / 3.0, false, Texte, t.Traceur.get());
  Table.push_back({Texte, "REAL\r\n  Valeur = 0,333333333333333\r\n"});
  TMethodesSingle::Tracer(2.5f, false, Texte, t.Traceur.get());
  Table.push_back({Texte, "SINGLE\r\n  Valeur = 2,5\r\n"});
  TMethodesDateTime::Tracer(EncoderDate(2010, 3, 5), false, Texte, t.Traceur.get());
  Table.push_back({Texte, "TDateTime\r\n  Valeur = 05/03/2010\r\n"});
  TMethodesDateTime::Tracer(EncoderDate(2010, 3, 5) + EncoderHeure(14, 7, 9, 0), false, Texte, t.Traceur.get());
  Table.push_back({Texte, "TDateTime\r\n  Valeur = 05/03/2010 14:07:09\r\n"});
  TMethodesDuree::Tracer(VersStockee(1.5), false, Texte, t.Traceur.get());
  Table.push_back({Texte, "TypeDureeStockee\r\n  Valeur = 1.5 soit 1 jour 12 heures\r\n"});
  TMethodesString::Tracer("élève", false, Texte, t.Traceur.get());
  Table.push_back({Texte, "STRING\r\n  Valeur = élève\r\n"});
  TMethodesClass::Tracer(TStream::ClasseStatique(), false, Texte, t.Traceur.get());
  Table.push_back({Texte, "TClass\r\n  Valeur = TStream\r\n"});
  for (const Cas& c : Table) EXPECT_EQ(c.Obtenu, c.Attendu);
  EXPECT_EQ(t.Traceur->GetNiveau(), 0);
}

// Traceable through ITracable: its trace is one line.
class TTracableTest : public TCustomTracable {
  GRD_CLASSE(TTracableTest, TCustomTracable)
 public:
  TTracableTest() : TCustomTracable(nullptr, false) {}
  std::string Tracer(Integer Option, TCustomTraceur* Traceur) override {
    return Traceur->EcrireLigne("tracable " + std::to_string(Option));
  }
};
GRD_DEFINIR_CLASSE(TTracableTest)

TEST(Methodes, TracerLesReferences) {
  {  // nil: the attribute is produced before the opening but placed after it
    TTrace t;
    std::string Texte;
    TMethodesObject::Tracer(nullptr, false, Texte, t.Traceur.get());
    EXPECT_EQ(Texte, "TOBJECT\r\nValeur = $00000000\r\n  NIL\r\n");
    EXPECT_EQ(t.Flux(), "Valeur = $00000000\r\nTOBJECT\r\n  NIL\r\n");
    EXPECT_EQ(t.Traceur->GetNiveau(), 0);
  }
  {
    TTrace t;
    std::string Texte;
    IPtr<IInterface> Nul;
    TMethodesInterface::Tracer(Nul, false, Texte, t.Traceur.get());
    EXPECT_EQ(Texte, "IINTERFACE\r\nValeur = $00000000\r\n  NIL\r\n");
  }
  {  // a traceable value traces itself with the option; others say so
    TTrace t;
    Possede<TTracableTest> Tracable(Creer<TTracableTest>());
    Possede<TObject> Simple(Creer<TObject>());
    std::string Texte;
    TMethodesObject::Tracer(Tracable.get(), true, Texte, t.Traceur.get());
    EXPECT_NE(Texte.find("  tracable 1\r\n"), std::string::npos) << Texte;
    EXPECT_EQ(Texte.find("$00000000"), std::string::npos);
    TMethodesObject::Tracer(Simple.get(), false, Texte, t.Traceur.get());
    EXPECT_NE(Texte.find("  Objet non traçable\r\n"), std::string::npos) << Texte;
    IPtr<IInterface> i(Creer<TTemoinMethodes>(true));
    TMethodesInterface::Tracer(i, false, Texte, t.Traceur.get());
    EXPECT_NE(Texte.find("  Interface non traçable\r\n"), std::string::npos) << Texte;
  }
}

TEST(Methodes, MetaInfoDesTypes) {
  struct Cas {
    void (*MetaInfo)(IPtr<IMetaInfo>&);
    const char* Nom;
    std::vector<const char*> NomsConnus;
  } Table[] = {
      {&TMethodesBooleen::MetaInfo, "BOOLEAN", {"boolean"}},
      {&TMethodesCardinal::MetaInfo, "CARDINAL", {"LONGWORD", "LongCard", "UINT32"}},
      {&TMethodesInt64::MetaInfo, "INT64", {"int64"}},
      {&TMethodesInteger::MetaInfo, "INTEGER", {"LONGINT"}},
      {&TMethodesReal::MetaInfo, "REAL", {"Double"}},
      {&TMethodesSingle::MetaInfo, "SINGLE", {"single"}},
      {&TMethodesDateTime::MetaInfo, "TDateTime", {"TDATETIME"}},
      {&TMethodesDuree::MetaInfo, "TypeDureeStockee", {"TYPEDUREESTOCKEE"}},
      {&TMethodesString::MetaInfo, "STRING", {"string"}},
      {&TMethodesInterface::MetaInfo, "IINTERFACE", {"IInterface"}},
      {&TMethodesClass::MetaInfo, "TCLASS", {"TClass"}},
      {&TMethodesObject::MetaInfo, "TOBJECT", {"TObject"}},
  };
  for (const Cas& c : Table) {
    IPtr<IMetaInfo> M, Encore;
    c.MetaInfo(M);
    ASSERT_TRUE(M) << c.Nom;
    EXPECT_EQ(M->Nom(), c.Nom);
    c.MetaInfo(Encore);
    EXPECT_EQ(M, Encore) << c.Nom;
    for (const char* n : c.NomsConnus) {
      IPtr<IMetaInfo> ParNom;
      TSingletonMetaInfo::MetaInfoNom(n, ParNom);
      EXPECT_EQ(ParNom, M) << n;
    }
  }
  IPtr<IMetaInfo> Objet;
  TMethodesObject::MetaInfo(Objet);
  IPtr<IMetaInfoClasse> Classe;
  ASSERT_TRUE(Supports(Objet, Classe));
  EXPECT_EQ(Classe->Classe(), TObject::ClasseStatique());
}

TEST(Methodes, EcrireEtLire) {
  Possede<TFormateurJetons> f(Creer<TFormateurJetons>());
  const TFormat Format = FormatDe<TFSComplet>();
  TMethodesBooleen::Ecrire(true, *f, Format);
  TMethodesCardinal::Ecrire(4000000000u, *f, Format);
  TMethodesInt64::Ecrire(-5, *f, Format);
  TMethodesInteger::Ecrire(-7, *f, Format);
  TMethodesReal::Ecrire(0.1, *f, Format);
  TMethodesSingle::Ecrire(0.1f, *f, Format);
  TMethodesDateTime::Ecrire(40242.5, *f, Format);
  TMethodesDuree::Ecrire(VersStockee(1.5), *f, Format);
  TMethodesString::Ecrire("é", *f, Format);
  TMethodesInterface::Ecrire(nullptr, *f, Format);
  TMethodesClass::Ecrire(TObject::ClasseStatique(), *f, Format);
  TMethodesObject::Ecrire(nullptr, *f, Format);
  const std::vector<std::string> Attendus = {
      "B:1", "U:4000000000", "L:-5", "I:-7", "D:0.10000000000000001",
      // a Single travels as its widened Double
      "D:0.10000000149011612", "T:40242.5", "D:1.5", "S:é", "S:NIL", "S:TOBJECT", "S:NIL"};
  EXPECT_EQ(f->Jetons, Attendus);

  EXPECT_TRUE(TMethodesBooleen::Lire(*f, Format));
  EXPECT_EQ(TMethodesCardinal::Lire(*f, Format), 4000000000u);
  EXPECT_EQ(TMethodesInt64::Lire(*f, Format), -5);
  EXPECT_EQ(TMethodesInteger::Lire(*f, Format), -7);
  EXPECT_EQ(TMethodesReal::Lire(*f, Format), 0.1);
  EXPECT_EQ(TMethodesSingle::Lire(*f, Format), 0.1f);
  EXPECT_EQ(TMethodesDateTime::Lire(*f, Format), 40242.5);
  TypeDureeStockee d = TMethodesDuree::Lire(*f, Format);
  EXPECT_EQ(d.Valeur, 1.5);
  EXPECT_EQ(d.Reserve, 0u);
  EXPECT_EQ(TMethodesString::Lire(*f, Format), "é");
  EXPECT_FALSE(TMethodesInterface::Lire(*f, Format));
  EXPECT_EQ(TMethodesClass::Lire(*f, Format), TObject::ClasseStatique());
  EXPECT_EQ(TMethodesObject::Lire(*f, Format), nullptr);
  EXPECT_THROW(TMethodesInteger::Lire(*f, Format), EReadError);  // nothing left
}

TEST(DureeStockee, FormeEtComparaisons) {
  static_assert(sizeof(TypeDureeStockee) == 16);
  const TypeDureeStockee Jour = VersStockee(1.0);
  EXPECT_TRUE(Egal(Jour, VersStockee(1.0 + 1e-13)));
  EXPECT_TRUE(Different(Jour, VersStockee(1.0 + 1e-9)));
  EXPECT_EQ(ComparerDurees(VersStockee(-Inf), VersStockee(Inf)), -1);
  EXPECT_EQ(ComparerReel(Jour, 2.0), -1);
  EXPECT_EQ(ComparerStockee(2.0, Jour), 1);
  EXPECT_TRUE(EgalReel(Jour, 1.0));
  EXPECT_TRUE(SuperieurReel(Jour, 0.5));
  EXPECT_TRUE(InferieurReel(Jour, 1.5));
  EXPECT_FALSE(InferieurReel(Jour, 1.0 + 1e-13));
  EXPECT_TRUE(EstInfinie(VersStockee(-Inf)));
  EXPECT_TRUE(EstIndefinie(VersStockee(Nan)));
  EXPECT_FALSE(EstIndefinie(Jour));
  EXPECT_EQ(VersReel(Jour), 1.0);
  EXPECT_EQ(Multiplier(VersStockee(0.5), 3.0), 1.5);
  EXPECT_EQ(ProduitEntier(0.25, 3), 0.75);
  EXPECT_DOUBLE_EQ(DiviserEnReel(1440, 720), 0.5);
}

TEST(DureeStockee, TexteDeDebogage) {
  struct Cas {
    double Duree;
    const char* Texte;
  } Table[] = {
      {1.5, "1.5 soit 1 jour 12 heures"},
      {0.0, "0"},
      {1e-13, "0"},
      {Nan, "NAN"},
      {Inf, "+ infini"},
      {-Inf, "- infini"},
      {2.0 + 3.0 / 64, "2.046875 soit 2 jours 1 heure 7 minutes 30 secondes"},
      {-0.5, "-0.5 soit-  12 heures"},
      {1.0 / 131072, "7.62939453125E-6 soit 659 milli-secondes"},
  };
  Possede<TFormateurDureePourDebogage> f(Creer<TFormateurDureePourDebogage>());
  for (const Cas& c : Table) {
    std::string Texte;
    f->VersTexte(c.Duree, Texte);
    EXPECT_EQ(Texte, c.Texte) << c.Duree;
  }
}

TEST(DureeStockee, LireLeTexteDeDebogage) {
  Possede<TFormateurDureePourDebogage> f(Creer<TFormateurDureePourDebogage>());
  struct Cas {
    const char* Texte;
    double Duree;
  } Table[] = {
      {"1.5 soit 1 jour 12 heures", 1.5}, {"+ infini", Inf}, {"- infini", -Inf}, {"-0.25", -0.25}, {"+2", 2.0},
  };
  for (const Cas& c : Table) {
    double d = 0;
    EXPECT_EQ(f->DepuisTexte(c.Texte, d), nullptr) << c.Texte;
    EXPECT_EQ(d, c.Duree) << c.Texte;
  }
  double d = 0;
  EXPECT_EQ(f->DepuisTexte("NAN", d), nullptr);
  EXPECT_TRUE(std::isnan(d));
}

}  // namespace
}  // namespace grd
