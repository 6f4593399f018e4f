// Automatic service proxies: the method table computed from an interface's
// description (modes, positions, argument-block sizes), the request and
// reply streams of calls through the generated interface, run on the other
// end by Executer; a proxy read from a stream callable at once; method
// indexes resolved by name and tables of another declaration refused.
#include "net/ProxiesAutomatiques.h"

#include <gtest/gtest.h>

#include "net/AideProxies.h"
#include "values/FormateurXml.h"

namespace grd {
namespace {

using essai_proxies::TInvocateurBoucle;

struct IEssai : virtual IInterface {
  static constexpr TGUID IID = "{5B0B6C2E-8F0A-4B7B-9A51-3C1E1D2F4A10}"_guid;
  virtual bool F(const std::string& A, Integer& B, IPtr<IInterface>& C) = 0;  // C: out
  virtual void P(Int64 X) = 0;                                                // safe call
  virtual std::string S() = 0;
  virtual Cardinal K(const Int64& Y, const std::vector<std::string>& L, TGUID G) = 0;
  virtual void Remplir(TErreur* E) = 0;  // E: by address, filled by the service
};

class TInterfaceGenereeEssai final : public TInterfaceGeneree<IEssai> {
 public:
  using TInterfaceGeneree::TInterfaceGeneree;
  bool F(const std::string& A, Integer& B, IPtr<IInterface>& C) override { return Appel<&IEssai::F>(A, B, C); }
  void P(Int64 X) override { Appel<&IEssai::P, TConventionAppel::SafeCall>(X); }
  std::string S() override { return Appel<&IEssai::S>(); }
  Cardinal K(const Int64& Y, const std::vector<std::string>& L, TGUID G) override {
    return Appel<&IEssai::K>(Y, L, G);
  }
  void Remplir(TErreur* E) override { Appel<&IEssai::Remplir>(E); }
};

TDescriptionMethode MethodeF() { return DecrireMethode<&IEssai::F>("F", {"A", "B", EnSortie("C")}); }
TDescriptionMethode MethodeP() { return DecrireMethode<&IEssai::P, TConventionAppel::SafeCall>("P", {"X"}); }
TDescriptionMethode MethodeS() { return DecrireMethode<&IEssai::S>("S"); }
TDescriptionMethode MethodeK() { return DecrireMethode<&IEssai::K>("K", {"Y", "L", "G"}); }
TDescriptionMethode MethodeRemplir() { return DecrireMethode<&IEssai::Remplir>("Remplir", {ParAdresse("E")}); }

const TDescriptionInterface& DescriptionEssai() {
  static const TDescriptionInterface D = DecrireInterface<IEssai, TInterfaceGenereeEssai>(
      "IEssai", {MethodeF(), MethodeP(), MethodeS(), MethodeK(), MethodeRemplir()});
  return D;
}
// The same service declared in another order: the indexes differ.
const TDescriptionInterface& DescriptionEssaiReordonnee() {
  static const TDescriptionInterface D = DecrireInterface<IEssai, TInterfaceGenereeEssai>(
      "IEssai", {MethodeRemplir(), MethodeK(), MethodeS(), MethodeP(), MethodeF()});
  return D;
}
// Declarations this program does not share.
const TDescriptionInterface& DescriptionSansS() {
  static const TDescriptionInterface D = DecrireInterface<IEssai, TInterfaceGenereeEssai>(
      "IEssai", {MethodeF(), MethodeP(), MethodeK(), MethodeRemplir()});
  return D;
}
const TDescriptionInterface& DescriptionPParAdresse() {
  static const TDescriptionInterface D = DecrireInterface<IEssai, TInterfaceGenereeEssai>(
      "IEssai", {MethodeF(), DecrireMethode<&IEssai::P, TConventionAppel::SafeCall>("P", {ParAdresse("X")}),
                 MethodeS(), MethodeK(), MethodeRemplir()});
  return D;
}

// The service itself.
class TServiceEssai : public TObjetInterfacable, public virtual IEssai {
  GRD_CLASSE_EN_LIGNE(TServiceEssai, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IEssai)
 public:
  TServiceEssai() : TObjetInterfacable(nullptr, true) {}
  bool F(const std::string& A, Integer& B, IPtr<IInterface>& C) override {
    Recu = A;
    B *= 2;
    C = Creer<TErreur>("retour " + A)->InterfaceDeBase();
    return A == "abc";
  }
  void P(Int64 X) override {
    RecuP = X;
    if (X < 0) throw EConvertError("négatif");
  }
  std::string S() override { return "ok"; }
  Cardinal K(const Int64& Y, const std::vector<std::string>& L, TGUID G) override {
    RecuL = L;
    RecuG = G;
    return static_cast<Cardinal>(Y + static_cast<Int64>(L.size()));
  }
  void Remplir(TErreur* E) override {
    if (E) E->SetLeMessage("rempli : " + E->GetLeMessage());
  }
  std::string Recu;
  Int64 RecuP = 0;
  std::vector<std::string> RecuL;
  TGUID RecuG{};
};

// A refinement of the Cardinal kind, as a service may put in place.
class TSerialisateurCardinalEssai : public TSerialisateurParametreCardinal {
  GRD_CLASSE_EN_LIGNE(TSerialisateurCardinalEssai, TSerialisateurParametreCardinal)
 public:
  using TSerialisateurParametreCardinal::TSerialisateurParametreCardinal;
};

class ProxiesAutomatiques : public ::testing::Test {
 protected:
  void SetUp() override {
    essai_proxies::InitialiserProxies();
    EnregistrerDescriptionInterface(DescriptionEssai());
    IPtr<IMetaInfo> M;
    static_cast<const TClasseObjetSerialisable*>(TSerialisateurCardinalEssai::ClasseStatique())->MetaInfo(M);
  }

  // The server's proxy: declared from D, running Implementation.
  TProxyAutoServiceInvocable* Serveur(const TDescriptionInterface& D) {
    auto* p = Creer<TProxyAutoServiceInvocable>();
    p->DeclarerInterface(D);
    p->SetService(IEssai::IID);
    p->SetImplementation(Implementation);
    p->SetMasque(8);
    EXPECT_TRUE(RegistreServeur->Ajouter(p));
    return p;
  }
  // The client's proxy: the server's read back from its wire form, its
  // calls carried to the server's.
  Possede<TProxyAutoServiceInvocable> Client(TProxyAutoServiceInvocable* DuServeur) {
    TFlux f;
    f.F->EcrireObjet(DuServeur, nullptr);
    Possede<TProxyAutoServiceInvocable> c = f.Relire<TProxyAutoServiceInvocable>();
    Invocateur = Creer<TInvocateurBoucle>(DuServeur);
    if (c) c->SetInvocateur(Invocateur);
    return c;
  }
  static IPtr<IEssai> Generee(TProxyAutoServiceInvocable& p) {
    IPtr<IEssai> e;
    Supports<IEssai>(p.InterfaceDeBase(), e);
    return e;
  }

  TServiceEssai* Implementation = Creer<TServiceEssai>();
  IPtr<IInterface> GardeImplementation{Implementation->InterfaceDeBase()};
  Possede<TListeProxiesServicesInvocables> RegistreServeur{Creer<TListeProxiesServicesInvocables>()};
  TInvocateurBoucle* Invocateur = nullptr;
};

TEST_F(ProxiesAutomatiques, TableDesMethodesSelonLaDeclaration) {
  Possede<TProxyAutoServiceInvocable> p(Creer<TProxyAutoServiceInvocable>());
  p->DeclarerInterface(DescriptionEssai());
  EXPECT_EQ(p->GetNomService(), "IEssai");
  ASSERT_EQ(p->NombreMethodes(), 8);
  const char* Base[] = {"QueryInterface", "_AddRef", "_Release"};
  const Word PileBase[] = {12, 4, 4};
  for (Integer i = 0; i < 3; ++i) {
    EXPECT_EQ(p->Methode(i)->GetNom(), Base[i]);
    EXPECT_EQ(p->Methode(i)->GetTaillePile(), PileBase[i]);
    EXPECT_EQ(p->Methode(i)->NombreParametres(), 0);
  }
  struct TParam {
    const char* Nom;
    Byte Mode;
    Integer Decalage;
    const char* Serialisateur;
  };
  struct {
    const char* Methode;
    bool EnRegistre;
    Word TaillePile;
    Word Self;
    std::vector<TParam> Parametres;
  } Cas[] = {
      {"F", true, 16, 8,
       {{"Result", 2, 0, "TSerialisateurParametreRaw"},
        {"A", 1, 12, "TSerialisateurParametreString"},
        {"B", 7, 16, "TSerialisateurParametreCardinal"},
        {"C", 6, 20, "TSerialisateurParametreInterface"}}},
      {"P", true, 12, 8,
       {{"HResult", 2, 0, "TSerialisateurParametreCardinal"}, {"X", 1, 12, "TSerialisateurParametreInt64"}}},
      {"S", false, 8, 12, {{"Result", 6, 8, "TSerialisateurParametreString"}}},
      {"K", true, 28, 8,
       {{"Result", 2, 0, "TSerialisateurParametreCardinal"},
        {"Y", 5, 12, "TSerialisateurParametreInt64"},
        {"L", 1, 16, "TSerialisateurParametreDynArray"},
        {"G", 1, 20, "TSerialisateurParametreRaw"}}},
      {"Remplir", false, 8, 8, {{"E", 3, 12, "TSerialisateurParametreObject"}}},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Methode);
    TInfoMethode* m = p->Methode(c.Methode);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetResultatEnRegistre(), c.EnRegistre);
    EXPECT_EQ(m->GetTaillePile(), c.TaillePile);
    EXPECT_EQ(m->GetDecalageSelf(), c.Self);
    ASSERT_EQ(m->NombreParametres(), static_cast<Integer>(c.Parametres.size()));
    for (Integer i = 0; i < m->NombreParametres(); ++i) {
      TInfoParametre* a = m->Parametre(i);
      EXPECT_EQ(a->GetNom(), c.Parametres[i].Nom);
      EXPECT_EQ(a->GetMode(), c.Parametres[i].Mode) << a->GetNom();
      EXPECT_EQ(a->GetDecalage(), c.Parametres[i].Decalage) << a->GetNom();
      ASSERT_TRUE(a->GetSerialisateur());
      EXPECT_EQ(a->GetSerialisateur()->ClassName(), c.Parametres[i].Serialisateur);
    }
  }
  EXPECT_EQ(p->Methode("remplir"), p->Methode(7));
  EXPECT_FALSE(p->Methode("Inconnue"));
  EXPECT_EQ(p->Methode("K")->Parametre("g"), p->Methode("K")->Parametre(3));
  EXPECT_THROW(p->Methode("K")->RemplacerSerialisateur("Z", Creer<TSerialisateurParametreCardinal>()), Exception);
}

TEST_F(ProxiesAutomatiques, AppelsDeBoutEnBout) {
  TProxyAutoServiceInvocable* s = Serveur(DescriptionEssai());
  Possede<TProxyAutoServiceInvocable> c = Client(s);
  ASSERT_TRUE(c);
  IPtr<IEssai> e = Generee(*c);
  ASSERT_TRUE(e);

  // F: the request carries A then B; the reply Result, B, C.
  Integer B = 5;
  IPtr<IInterface> C;
  EXPECT_TRUE(e->F("abc", B, C));
  EXPECT_EQ(Invocateur->DernierService, IEssai::IID);
  EXPECT_EQ(Invocateur->DernierIndex, 3);
  EXPECT_EQ(Hexa(Invocateur->Requete), "03 00 00 00 61 62 63 05 00 00 00");
  EXPECT_EQ(Hexa(Invocateur->Reponse.substr(0, 9)), "01 00 00 00 01 0A 00 00 00");
  EXPECT_EQ(Implementation->Recu, "abc");
  EXPECT_EQ(B, 10);
  auto* Retour = dynamic_cast<TErreur*>(ObjetDe(C.get()));
  ASSERT_TRUE(Retour);
  EXPECT_EQ(Retour->GetLeMessage(), "retour abc");

  // P (safe call): the reply carries the status code only.
  e->P(0x0102030405060708);
  EXPECT_EQ(Invocateur->DernierIndex, 4);
  EXPECT_EQ(Hexa(Invocateur->Requete), "08 07 06 05 04 03 02 01");
  EXPECT_EQ(Hexa(Invocateur->Reponse), "00 00 00 00");

  // S: an empty request; the reply carries the string.
  EXPECT_EQ(e->S(), "ok");
  EXPECT_EQ(Invocateur->Requete, "");
  EXPECT_EQ(Hexa(Invocateur->Reponse), "02 00 00 00 6F 6B");

  // K: a const 64-bit value passed by reference still travels by value; a
  // dynamic array of strings; a GUID as 16 raw bytes.
  const TGUID G = "{00112233-4455-6677-8899-AABBCCDDEEFF}"_guid;
  EXPECT_EQ(e->K(7, {"a", "bc"}, G), 9u);
  EXPECT_EQ(Hexa(Invocateur->Requete),
            "07 00 00 00 00 00 00 00 "
            "02 00 00 00 01 00 00 00 61 02 00 00 00 62 63 "
            "10 00 00 00 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF");
  EXPECT_EQ(Implementation->RecuL, (std::vector<std::string>{"a", "bc"}));
  EXPECT_EQ(Implementation->RecuG, G);

  // Remplir: the caller's object is filled with what the service made of
  // it.
  Possede<TErreur> Objet(Creer<TErreur>(false, nullptr, false));
  Objet->SetLeMessage("vide");
  e->Remplir(Objet.get());
  EXPECT_EQ(Objet->GetLeMessage(), "rempli : vide");

  // An exception of the implementation leaves through Executer.
  EXPECT_THROW(e->P(-1), EConvertError);

  // A reply cut short after B: the read fails, B has its new value, C is
  // left as it was.
  Invocateur->Tronquer = 9;
  B = 1;
  IPtr<IInterface> Avant(Creer<TErreur>(false, nullptr, true)->InterfaceDeBase());
  C = Avant;
  EXPECT_THROW(e->F("abc", B, C), EReadError);
  EXPECT_EQ(B, 2);
  EXPECT_EQ(C.get(), Avant.get());
}

TEST_F(ProxiesAutomatiques, LInterfaceGenereeCompteSurLeProxy) {
  TProxyAutoServiceInvocable* s = Serveur(DescriptionEssai());
  Possede<TProxyAutoServiceInvocable> c = Client(s);
  ASSERT_TRUE(c->GetInterfaceGeneree());
  const Integer Avant = c->GetNombreReferences();
  {
    IPtr<IEssai> e = Generee(*c);
    ASSERT_TRUE(e);
    EXPECT_EQ(c->GetNombreReferences(), Avant + 1);
    // Queries of the generated interface reach the proxy.
    IPtr<ITracableInvocation> t;
    EXPECT_TRUE(Supports<ITracableInvocation>(static_cast<IInterface*>(e.get()), t));
  }
  EXPECT_EQ(c->GetNombreReferences(), Avant);

  // On the side of the implementation, an index outside the table, or a
  // proxy with no implementation, is refused.
  TMemoryStream Flux;
  for (Integer i : {0, 2, 8, 99}) {
    try {
      s->Executer(i, Flux);
      FAIL() << i;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, "L'indice de méthode " + std::to_string(i) + " est invalide");
    }
  }
  try {
    c->Executer(5, Flux);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Service non recensé {5B0B6C2E-8F0A-4B7B-9A51-3C1E1D2F4A10}");
  }
}

TEST_F(ProxiesAutomatiques, LesIndicesSontResolusParLeNom) {
  // The server declared its methods in another order: the client calls F
  // by the server's index for F.
  TProxyAutoServiceInvocable* s = Serveur(DescriptionEssaiReordonnee());
  ASSERT_EQ(s->Methode(7)->GetNom(), "F");
  Possede<TProxyAutoServiceInvocable> c = Client(s);
  IPtr<IEssai> e = Generee(*c);
  Integer B = 1;
  IPtr<IInterface> C;
  EXPECT_FALSE(e->F("x", B, C));
  EXPECT_EQ(Invocateur->DernierIndex, 7);
  EXPECT_EQ(B, 2);
  EXPECT_EQ(e->S(), "ok");
  EXPECT_EQ(Invocateur->DernierIndex, 5);
}

TEST_F(ProxiesAutomatiques, UneTableDUneAutreDeclarationEstRefusee) {
  struct {
    const char* Cas;
    const TDescriptionInterface& Description;
    const char* Methode;
    const char* Parametre;
    TSerialisateurParametre* Remplacant;
    bool Accepte;
  } Cas[] = {
      {"méthode absente", DescriptionSansS(), nullptr, nullptr, nullptr, false},
      {"autre direction", DescriptionPParAdresse(), nullptr, nullptr, nullptr, false},
      {"autre genre", DescriptionEssai(), "F", "B", Creer<TSerialisateurParametreString>(), false},
      {"autre taille", DescriptionEssai(), "F", "Result", Creer<TSerialisateurParametreRaw>(4), false},
      {"genre affiné", DescriptionEssai(), "F", "B", Creer<TSerialisateurCardinalEssai>(), true},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Cas);
    Possede<TProxyAutoServiceInvocable> s(Creer<TProxyAutoServiceInvocable>());
    s->DeclarerInterface(c.Description);
    s->SetService(IEssai::IID);
    s->SetImplementation(Implementation);
    if (c.Remplacant) s->Methode(c.Methode)->RemplacerSerialisateur(c.Parametre, c.Remplacant);
    TFlux f;
    f.F->EcrireObjet(s.get(), nullptr);
    f.Flux->SetPosition(0);
    Possede<TProxyAutoServiceInvocable> Lu(LireObjetDe<TProxyAutoServiceInvocable>(*f.F, nullptr));
    ASSERT_TRUE(Lu);
    if (!c.Accepte) {
      // Read whole, but refused: nothing to call it through.
      EXPECT_NE(Lu->GetRefus().find("IEssai"), std::string::npos) << Lu->GetRefus();
      EXPECT_FALSE(Lu->GetInterfaceGeneree());
      EXPECT_FALSE(Supports<IEssai>(Lu->InterfaceDeBase()));
      EXPECT_EQ(f.Flux->Restant(), 0);
      continue;
    }
    EXPECT_EQ(Lu->GetRefus(), "");
    Lu->SetInvocateur(Creer<TInvocateurBoucle>(s.get()));
    Integer B = 3;
    IPtr<IInterface> C;
    Generee(*Lu)->F("abc", B, C);
    EXPECT_EQ(B, 6);
  }
}

TEST_F(ProxiesAutomatiques, UnServiceInconnuNAPasDInterfaceGeneree) {
  Possede<TProxyAutoServiceInvocable> s(Creer<TProxyAutoServiceInvocable>());
  s->DeclarerInterface(DescriptionEssai());
  s->SetService("{11111111-2222-3333-4444-555555555555}"_guid);
  TFlux f;
  f.F->EcrireObjet(s.get(), nullptr);
  Possede<TProxyAutoServiceInvocable> Lu = f.Relire<TProxyAutoServiceInvocable>();
  ASSERT_TRUE(Lu);
  EXPECT_EQ(Lu->NombreMethodes(), 8);
  EXPECT_FALSE(Lu->GetInterfaceGeneree());
  EXPECT_FALSE(Supports<IEssai>(Lu->InterfaceDeBase()));
  EXPECT_EQ(Lu->GetRefus(), "Le service IEssai de l'autre poste n'est pas déclaré par ce programme");
}

TEST_F(ProxiesAutomatiques, DescriptionPourLaTrace) {
  Possede<TProxyAutoServiceInvocable> p(Creer<TProxyAutoServiceInvocable>());
  p->DeclarerInterface(DescriptionEssai());
  TMemoryStream Flux;
  {
    IPtr<IFormatter> Xml(Creer<TFormateurXml>(true, &Flux, false));
    FormatDe<TFSTraceInfoInvocation>()->EcrireObjet(p.get(), *Xml);
  }
  const std::string t = Flux.Contenu();
  EXPECT_NE(t.find("<Classe>TProxyAutoServiceInvocable</Classe><Service>"), std::string::npos);
  EXPECT_NE(t.find("<NomService>IEssai</NomService><Methodes><Methode><Classe>TInfoMethode</Classe><Nom>F</Nom>"
                   "<Parametres><Parametre><Classe>TInfoParametre</Classe><Nom>Result</Nom><Serialisateur>"
                   "<Classe>TSerialisateurParametreRaw</Classe>"),
            std::string::npos);
  EXPECT_EQ(t.find("QueryInterface"), std::string::npos);
}

}  // namespace
}  // namespace grd
