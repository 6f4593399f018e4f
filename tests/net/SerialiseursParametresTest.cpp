// Parameter serialisers: the value form of every kind byte for byte and back
// into a slot, dynamic arrays (empty, nested, releasing the caller's old
// elements), hostile counts and classes from the wire, the serialisers' own
// forms, the choice by type kind and the description blocks.
#include "net/SerialiseursParametres.h"

#include <gtest/gtest.h>

#include "framework/RamasseMiettes.h"
#include "framework/Traceur.h"
#include "net/CommuniquantFactice.h"
#include "values/FormateurTexte.h"

namespace grd {
namespace {

using namespace test;

class TValeurEssai : public TSerializable {
  GRD_CLASSE(TValeurEssai, TSerializable)
  GRD_PROPRIETES({"Valeur", &InfoTypeInteger, 0})
 public:
  using TSerializable::TSerializable;
  TValeurEssai() : TSerializable(false, nullptr, false) {}
};
GRD_DEFINIR_CLASSE(TValeurEssai)

// A counted object that says when it goes.
bool TemoinDetruit = false;
class TTemoin : public TObjetInterfacable {
  GRD_CLASSE(TTemoin, TObjetInterfacable)
 public:
  TTemoin() : TObjetInterfacable(nullptr, true) {}
  ~TTemoin() override { TemoinDetruit = true; }
};
GRD_DEFINIR_CLASSE(TTemoin)

using PSerialisateur = Possede<TSerialisateurParametre>;

std::string Formater(const std::function<void(IFormatter&)>& Ecriture) {
  auto* Flux = Creer<TMemoryStream>();
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
  Ecriture(*F);
  return Flux->Octets();
}

void Lire(const std::string& Octets, const std::function<void(IFormatter&)>& Lecture) {
  auto* Flux = Creer<TMemoryStream>(Octets);
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
  Lecture(*F);
  EXPECT_EQ(Flux->Restant(), 0);
}

// Writing one in-parameter of a call: CreerParametre, VersParametre,
// EcrireParametre.
std::string EcrireValeur(TSerialisateurParametre& s, void* Slot, bool Complet = false) {
  Possede<TCustomParametre> p(s.CreerParametre());
  s.VersParametre(Slot, p.get());
  return Formater([&](IFormatter& F) { s.EcrireParametre(p.get(), F, Complet); });
}

// Reading one result: LireParametre, DepuisParametre.
void LireValeur(TSerialisateurParametre& s, const std::string& Octets, void* Slot, bool Complet = false) {
  Possede<TCustomParametre> p(s.CreerParametre());
  if (Complet) s.VersParametre(Slot, p.get());
  Lire(Octets, [&](IFormatter& F) { s.LireParametre(p.get(), F, Complet); });
  s.DepuisParametre(Slot, p.get(), false);
}

template <class T>
void VerifierForme(TSerialisateurParametre* s, T Valeur, const std::string& Attendu) {
  PSerialisateur Garde(s);
  SCOPED_TRACE(s->ClassName());
  EXPECT_EQ(Hexa(EcrireValeur(*s, &Valeur)), Hexa(Attendu));
  T Relu{};
  LireValeur(*s, Attendu, &Relu);
  EXPECT_EQ(Relu, Valeur);
}

std::string GuidSerialiseurs(const TGUID& g) {
  std::uint8_t o[16];
  g.VersOctets(o);
  return std::string(reinterpret_cast<const char*>(o), 16);
}

std::string NomDe(TClass c) { return Chaine(c->NomMajuscule()); }

class SerialiseursParametres : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModules();
    InitialiserModuleSerialiseursParametres();
    TemoinDetruit = false;
  }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }
};

TEST_F(SerialiseursParametres, FormesDesValeursSimples) {
  VerifierForme(Creer<TSerialisateurParametreCardinal>(), Cardinal{0x01020304}, "\x04\x03\x02\x01");
  VerifierForme(Creer<TSerialisateurParametreInt64>(), Int64{0x0102030405060708},
                "\x08\x07\x06\x05\x04\x03\x02\x01");
  VerifierForme(Creer<TSerialisateurParametreReal>(), 1.5, std::string("\0\0\0\0\0\0\xF8\x3F", 8));
  VerifierForme(Creer<TSerialisateurParametreString>(), std::string("été"), Chaine("été"));
  VerifierForme(Creer<TSerialisateurParametreWideString>(), std::u16string(u"été"), Chaine("été"));
  // A Boolean: the Integer 1, then its byte.
  VerifierForme(Creer<TSerialisateurParametreRaw>(1), true, Entier(1) + Octet(1));
  VerifierForme(Creer<TSerialisateurParametreRaw>(2), Word{0x0180}, Entier(2) + "\x80\x01");
}

TEST_F(SerialiseursParametres, ObjetsEtInterfaces) {
  auto o = Possede<TValeurEssai>(Creer<TValeurEssai>());
  o->SetParametreInteger(0, 9);
  const std::string Nom = NomDe(TValeurEssai::ClasseStatique());
  const std::string Elements = Octet(0) + Entier(9);

  PSerialisateur s(Creer<TSerialisateurParametreObject>());
  TObject* Slot = o.get();
  EXPECT_EQ(Hexa(EcrireValeur(*s, &Slot)), Hexa(Nom + Elements));
  TObject* Nul = nullptr;
  EXPECT_EQ(Hexa(EcrireValeur(*s, &Nul)), Hexa(Nil()));
  // Complete: the object's own content in its complete form, no class name;
  // nothing for nil.
  EXPECT_EQ(Hexa(EcrireValeur(*s, &Slot, true)), Hexa(Octet(0) + Parametre("Valeur", Entier(9))));
  EXPECT_EQ(EcrireValeur(*s, &Nul, true), "");

  TObject* Relu = nullptr;
  LireValeur(*s, Nom + Octet(0) + Entier(5), &Relu);
  Possede<TObject> GardeRelu(Relu);
  ASSERT_NE(dynamic_cast<TValeurEssai*>(Relu), nullptr);
  EXPECT_EQ(static_cast<TValeurEssai*>(Relu)->GetParametreInteger(0), 5);
  LireValeur(*s, Octet(0) + Parametre("Valeur", Entier(6)), &Slot, true);  // into the object held
  EXPECT_EQ(Slot, o.get());
  EXPECT_EQ(o->GetParametreInteger(0), 6);

  // An interface: framed like an object; what is read must answer the
  // declared interface.
  PSerialisateur i(Creer<TSerialisateurParametreInterface>(IResultat::IID));
  IPtr<IInterface> Erreur(static_cast<IResultat*>(Creer<TErreur>("x")));
  const std::string Octets = EcrireValeur(*i, &Erreur);
  EXPECT_EQ(Octets.substr(0, 11), Chaine("TERREUR"));
  IPtr<IInterface> Lue;
  LireValeur(*i, Octets, &Lue);
  IPtr<IResultat> r;
  ASSERT_TRUE(Supports(Lue, r));
  EXPECT_EQ(r->GetMessage(), "x");
}

TEST_F(SerialiseursParametres, ObjetsDUneAutreClasseRefuses) {
  const std::string Erreur = Formater([](IFormatter& F) {
    F.EcrireObjet(Creer<TErreur>("x"), FormatDe<TFSElements>());
  });
  auto* o = Creer<TSerialisateurParametreObject>();
  o->DefinirClasseAttendue(TValeurEssai::ClasseStatique());
  auto* i = Creer<TSerialisateurParametreInterface>(ISerialisableParReference::IID);
  for (TSerialisateurParametre* s :
       {static_cast<TSerialisateurParametre*>(o), static_cast<TSerialisateurParametre*>(i)}) {
    PSerialisateur Garde(s);
    Possede<TCustomParametre> p(s->CreerParametre());
    auto* Flux = Creer<TMemoryStream>(Erreur);
    IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
    EXPECT_THROW(s->LireParametre(p.get(), *F, false), EReadError) << s->ClassName();
  }
}

TEST_F(SerialiseursParametres, TableauxDynamiques) {
  PSerialisateur s(Creer<TSerialisateurParametreDynArray>(Creer<TSerialisateurParametreString>()));
  std::vector<std::string> Chaines{"a", "bc"};
  const std::string Forme = Entier(2) + Chaine("a") + Chaine("bc");
  EXPECT_EQ(Hexa(EcrireValeur(*s, &Chaines)), Hexa(Forme));
  std::vector<std::string> Relues{"ancien", "x", "y"};
  LireValeur(*s, Forme, &Relues);
  EXPECT_EQ(Relues, Chaines);

  // Empty: the Cardinal 0; read into a caller's array, the old elements are
  // released and the array is left empty.
  PSerialisateur i(Creer<TSerialisateurParametreDynArray>(Creer<TSerialisateurParametreInterface>()));
  std::vector<IPtr<IInterface>> Vide;
  EXPECT_EQ(Hexa(EcrireValeur(*i, &Vide)), Hexa(Entier(0)));
  std::vector<IPtr<IInterface>> Anciens{IPtr<IInterface>(Creer<TTemoin>())};
  LireValeur(*i, Entier(0), &Anciens);
  EXPECT_TRUE(Anciens.empty());
  EXPECT_TRUE(TemoinDetruit);

  // Nested arrays reached through their type descriptions.
  static const TInfoType Ligne = InfoTypeTableau<std::string>("TStringDynArray", &InfoTypeString);
  static const TInfoType Grille = InfoTypeTableau<std::vector<std::string>>("TGrille", &Ligne);
  std::vector<TClass> Classes;
  PSerialisateur g(SerialisateurPourType(Grille, Classes));
  std::vector<std::vector<std::string>> Valeur{{"a"}, {}, {"b", "c"}};
  const std::string FormeGrille =
      Entier(3) + Entier(1) + Chaine("a") + Entier(0) + Entier(2) + Chaine("b") + Chaine("c");
  EXPECT_EQ(Hexa(EcrireValeur(*g, &Valeur)), Hexa(FormeGrille));
  std::vector<std::vector<std::string>> Relue{{"z"}};
  LireValeur(*g, FormeGrille, &Relue);
  EXPECT_EQ(Relue, Valeur);
}

TEST_F(SerialiseursParametres, ComptesHostilesRefusesAvantAllocation) {
  PSerialisateur Tableau(Creer<TSerialisateurParametreDynArray>(Creer<TSerialisateurParametreCardinal>()));
  PSerialisateur Brut(Creer<TSerialisateurParametreRaw>(1));
  std::vector<TClass> Classes;
  PSerialisateur Booleen(SerialisateurPourType(InfoTypeBoolean, Classes));
  struct {
    TSerialisateurParametre* s;
    std::string Octets;
    bool Etendue;  // ERangeError rather than EReadError
  } Cas[] = {
      {Tableau.get(), Entier(-1) + Entier(0), false},          // 4 G elements
      {Tableau.get(), Entier(3) + Entier(1) + Entier(2), false},  // short of one element
      {Brut.get(), Entier(-1), false},
      {Brut.get(), Entier(0x7FFFFFFF) + Octet(1), false},
      {Brut.get(), Entier(2) + Octet(1) + Octet(0), false},  // not Taille bytes
      {Brut.get(), Entier(0), false},
      {Booleen.get(), Entier(1) + Octet(2), true},  // not a Boolean
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(Hexa(c.Octets));
    Possede<TCustomParametre> p(c.s->CreerParametre());
    auto* Flux = Creer<TMemoryStream>(c.Octets);
    IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
    if (c.Etendue)
      EXPECT_THROW(c.s->LireParametre(p.get(), *F, false), ERangeError);
    else
      EXPECT_THROW(c.s->LireParametre(p.get(), *F, false), EReadError);
  }
}

TEST_F(SerialiseursParametres, FormesDesSerialiseursEtAllerRetour) {
  const TGUID g = "{0EC02013-FAA4-4916-BCD2-556B43D6F34E}"_guid;
  const std::string Chaine_ = NomDe(TSerialisateurParametreString::ClasseStatique()) + Octet(0);
  struct {
    TSerialisateurParametre* s;
    std::string Forme;
  } Cas[] = {
      {Creer<TSerialisateurParametreCardinal>(),
       NomDe(TSerialisateurParametreCardinal::ClasseStatique()) + Octet(0)},
      {Creer<TSerialisateurParametreRaw>(2), NomDe(TSerialisateurParametreRaw::ClasseStatique()) + Octet(0) + Entier(2)},
      {Creer<TSerialisateurParametreInterface>(g),
       NomDe(TSerialisateurParametreInterface::ClasseStatique()) + Octet(0) + GuidSerialiseurs(g)},
      {Creer<TSerialisateurParametreDynArray>(Creer<TSerialisateurParametreString>()),
       NomDe(TSerialisateurParametreDynArray::ClasseStatique()) + Octet(0) + Chaine_},
  };
  for (const auto& c : Cas) {
    PSerialisateur Garde(c.s);
    SCOPED_TRACE(c.s->ClassName());
    EXPECT_EQ(Hexa(Formater([&](IFormatter& F) { F.EcrireObjet(c.s, nullptr); })), Hexa(c.Forme));
    PSerialisateur Lu;
    Lire(c.Forme, [&](IFormatter& F) { Lu.reset(LireObjetDe<TSerialisateurParametre>(F, nullptr)); });
    ASSERT_TRUE(Lu);
    EXPECT_EQ(Lu->ClassType(), c.s->ClassType());
    EXPECT_EQ(Hexa(Formater([&](IFormatter& F) { F.EcrireObjet(Lu.get(), nullptr); })), Hexa(c.Forme));
  }
  // An element serialiser marked temporary in the stream still belongs to
  // its array serialiser alone (the collector must not free it as well).
  PSerialisateur Lu;
  Lire(NomDe(TSerialisateurParametreDynArray::ClasseStatique()) + Octet(0) +
           NomDe(TSerialisateurParametreString::ClasseStatique()) + Octet(1),
       [&](IFormatter& F) { Lu.reset(LireObjetDe<TSerialisateurParametre>(F, nullptr)); });
  TSingletonRamasseMiettes::Collecter();
  auto* d = dynamic_cast<TSerialisateurParametreDynArray*>(Lu.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetSerialisateurElements()->ClassType(), TSerialisateurParametreString::ClasseStatique());
}

TEST_F(SerialiseursParametres, SerialiseursHostilesRefuses) {
  const std::string Raw = NomDe(TSerialisateurParametreRaw::ClasseStatique()) + Octet(0);
  const std::string DynArray = NomDe(TSerialisateurParametreDynArray::ClasseStatique()) + Octet(0);
  const std::string Feuille = NomDe(TSerialisateurParametreCardinal::ClasseStatique()) + Octet(0);
  auto Imbriques = [&](int n) {
    std::string r;
    for (int k = 0; k < n; ++k) r += DynArray;
    return r + Feuille;
  };
  for (const std::string& Octets : {Raw + Entier(0), Raw + Entier(TSerialisateurParametreRaw::TailleMaximale + 1),
                                    DynArray + NomDe(TParametreCardinal::ClasseStatique()),  // not a serialiser
                                    Imbriques(TSerialisateurParametre::ProfondeurMaximale + 1)}) {
    auto* Flux = Creer<TMemoryStream>(Octets);
    IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
    EXPECT_THROW(Possede<TSerialisateurParametre>(LireObjetDe<TSerialisateurParametre>(*F, nullptr)), EReadError)
        << Hexa(Octets);
  }
  PSerialisateur Profond;
  Lire(Imbriques(TSerialisateurParametre::ProfondeurMaximale),
       [&](IFormatter& F) { Profond.reset(LireObjetDe<TSerialisateurParametre>(F, nullptr)); });
  EXPECT_TRUE(Profond);
}

TEST_F(SerialiseursParametres, ChoixParGenreDeType) {
  auto Ensemble = [](const TInfoType& Element) {
    TInfoType t;
    t.Kind = tkSet;
    t.TypeElement = &Element;
    return t;
  };
  const TInfoType E0a15 = [] { TInfoType t = InfoTypeByte; t.Minimum = 0; t.Maximum = 15; return t; }();
  const TInfoType E8a23 = [] { TInfoType t = InfoTypeByte; t.Minimum = 8; t.Maximum = 23; return t; }();
  const TInfoType E0a16 = [] { TInfoType t = InfoTypeByte; t.Minimum = 0; t.Maximum = 16; return t; }();
  TInfoType Classe;
  Classe.Kind = tkClass;
  Classe.Classe = &TValeurEssai::ClasseStatique;
  TInfoType Interface;
  Interface.Kind = tkInterface;
  Interface.Guid = IResultat::IID;
  TInfoType Large;
  Large.Kind = tkWString;
  TInfoType Enregistrement;
  Enregistrement.Kind = tkRecord;
  static const TInfoType Chaines = InfoTypeTableau<std::string>("TStringDynArray", &InfoTypeString);
  static const TInfoType Cardinaux = InfoTypeTableau<Cardinal>("TCardinalDynArray", &InfoTypeCardinal);

  struct {
    TInfoType Type;
    TClass Attendu;  // null: no serialiser
    Integer Taille;
  } Cas[] = {
      {InfoTypeInteger, TSerialisateurParametreCardinal::ClasseStatique(), 4},
      {InfoTypeWord, TSerialisateurParametreCardinal::ClasseStatique(), 4},
      {InfoTypeBoolean, TSerialisateurParametreRaw::ClasseStatique(), 1},
      {InfoTypeDouble, TSerialisateurParametreReal::ClasseStatique(), 8},
      {Ensemble(E0a15), TSerialisateurParametreRaw::ClasseStatique(), 2},
      {Ensemble(E8a23), TSerialisateurParametreRaw::ClasseStatique(), 2},
      {Ensemble(E0a16), TSerialisateurParametreRaw::ClasseStatique(), 3},
      {Classe, TSerialisateurParametreObject::ClasseStatique(), 4},
      {Large, TSerialisateurParametreWideString::ClasseStatique(), 4},
      {Interface, TSerialisateurParametreInterface::ClasseStatique(), 4},
      {InfoTypeInt64, TSerialisateurParametreInt64::ClasseStatique(), 8},
      {InfoTypeString, TSerialisateurParametreString::ClasseStatique(), 4},
      {Chaines, TSerialisateurParametreDynArray::ClasseStatique(), 4},
      {Cardinaux, TSerialisateurParametreDynArray::ClasseStatique(), 4},
      {InfoTypeChar, nullptr, 0},
      {Enregistrement, nullptr, 0},
  };
  std::vector<TClass> Classes;
  for (const auto& c : Cas) {
    SCOPED_TRACE(std::string(c.Type.Nom) + " " + std::string(NomTypeKind(c.Type.Kind)));
    PSerialisateur s(SerialisateurPourType(c.Type, Classes));
    if (!c.Attendu) {
      EXPECT_FALSE(s);
      continue;
    }
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ClassType(), c.Attendu);
    EXPECT_EQ(s->Taille(), c.Taille);
  }
  EXPECT_EQ(Classes, std::vector<TClass>{TValeurEssai::ClasseStatique()});
  PSerialisateur i(SerialisateurPourType(Interface, Classes));
  EXPECT_EQ(static_cast<TSerialisateurParametreInterface*>(i.get())->GetGuid(), IResultat::IID);
  // Elements that carry no type information of their own travel raw, in
  // their size.
  PSerialisateur c(SerialisateurPourType(Cardinaux, Classes));
  auto* e = static_cast<TSerialisateurParametreDynArray*>(c.get())->GetSerialisateurElements();
  ASSERT_EQ(e->ClassType(), TSerialisateurParametreRaw::ClasseStatique());
  EXPECT_EQ(e->Taille(), 4);
  std::vector<Cardinal> Numeros{0x0A0B0C0D};
  EXPECT_EQ(Hexa(EcrireValeur(*c, &Numeros)), Hexa(Entier(1) + Entier(4) + "\x0D\x0C\x0B\x0A"));
  PSerialisateur s(SerialisateurPourType(Chaines, Classes));
  EXPECT_EQ(static_cast<TSerialisateurParametreDynArray*>(s.get())->GetSerialisateurElements()->ClassType(),
            TSerialisateurParametreString::ClasseStatique());
}

TEST_F(SerialiseursParametres, TaillesAlignees) {
  for (auto [Taille, Alignee] : {std::pair{1, 4}, {3, 4}, {4, 4}, {5, 8}, {32, 32}}) {
    PSerialisateur s(Creer<TSerialisateurParametreRaw>(Taille));
    EXPECT_EQ(s->TailleAlignee(), Alignee) << Taille;
  }
  PSerialisateur r(Creer<TSerialisateurParametreReal>());
  EXPECT_EQ(r->TailleAlignee(), 8);
}

TEST_F(SerialiseursParametres, DescriptionDUnTableauDeChaines) {
  PSerialisateur s(Creer<TSerialisateurParametreDynArray>(Creer<TSerialisateurParametreString>()));
  TMemoryStream Texte;
  {
    IPtr<IFormatter> F(Creer<TFormateurTexte>(TEncodage::Utf8, true, &Texte, false, "", "  "));
    F->EcrireObjet(s.get(), FormatDe<TFSTraceInfoInvocation>());
  }
  EXPECT_EQ(Texte.Octets(),
            "TSERIALISATEURPARAMETREDYNARRAY\r\n"
            "Classe\r\n"
            "  TSerialisateurParametreDynArray\r\n"
            "SerialisateurElements\r\n"
            "  TSERIALISATEURPARAMETRESTRING\r\n"
            "  Classe\r\n"
            "    TSerialisateurParametreString\r\n");
  // Each setting has its block.
  PSerialisateur r(Creer<TSerialisateurParametreRaw>(2));
  PSerialisateur i(Creer<TSerialisateurParametreInterface>(IResultat::IID));
  for (auto [Serialisateur, Bloc] : {std::pair{r.get(), std::string("Taille\r\n  2\r\n")},
                                     {i.get(), "Guid\r\n  " + IResultat::IID.VersTexte()}}) {
    TMemoryStream t;
    IPtr<IFormatter> F(Creer<TFormateurTexte>(TEncodage::Utf8, true, &t, false, "", "  "));
    F->EcrireObjet(Serialisateur, FormatDe<TFSTraceInfoInvocation>());
    EXPECT_NE(t.Octets().find(Bloc), std::string::npos) << t.Octets();
  }
}

TEST_F(SerialiseursParametres, TableauDOctets) {
  std::string Texte;
  TMethodesByteDynArray::Tracer({0x01, 0xFF}, false, Texte, nullptr);
  EXPECT_NE(Texte.find("($01, $FF)"), std::string::npos) << Texte;
  Possede<TParametreByteDynArray> p(Creer<TParametreByteDynArray>(std::string(), false));
  void* Adresse = nullptr;
  EXPECT_FALSE(p->AdresseValeur(Adresse));
  p->SetValeur({7, 8});
  ASSERT_TRUE(p->AdresseValeur(Adresse));
  EXPECT_EQ(*static_cast<Byte*>(Adresse), 7);
  IPtr<IMetaInfo> M;
  TMethodesByteDynArray::MetaInfo(M);
  ASSERT_TRUE(M);
  EXPECT_EQ(M->Nom(), "TByteDynArray");
}

TEST_F(SerialiseursParametres, ClassesConnuesParLeurNom) {
  for (std::string_view n :
       {"TSerialisateurParametre", "TSerialisateurParametreCardinal", "TSerialisateurParametreInt64",
        "TSerialisateurParametreReal", "TSerialisateurParametreString", "TSerialisateurParametreWideString",
        "TSerialisateurParametreObject", "TSerialisateurParametreInterface", "TSerialisateurParametreDynArray",
        "TSerialisateurParametreRaw", "TParametreDynArray", "TParametreByteDynArray"}) {
    IPtr<IMetaInfo> M;
    TSingletonMetaInfo::TVerrou Verrou;
    TSingletonMetaInfo::MetaInfoNom(n, M);
    EXPECT_TRUE(M) << n;
  }
}

}  // namespace
}  // namespace grd
