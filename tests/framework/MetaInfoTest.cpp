#include "framework/MetaInfo.h"

#include <gtest/gtest.h>

namespace grd {
namespace {

struct IExtensionA : virtual IInterface {
  static constexpr TGUID IID = "{6A1E3C52-0B7D-4C10-9E33-5B1E2F0A7C01}"_guid;
  virtual int A() = 0;
};
struct IExtensionB : virtual IInterface {
  static constexpr TGUID IID = "{6A1E3C52-0B7D-4C10-9E33-5B1E2F0A7C02}"_guid;
  virtual int B() = 0;
};

int ExtensionsDetruites = 0;

class TExtensionA : public TObjetInterfacable, public virtual IExtensionA {
  GRD_CLASSE(TExtensionA, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IExtensionA)
 public:
  explicit TExtensionA(int v) : TObjetInterfacable(nullptr, true), Valeur(v) {}
  ~TExtensionA() override { ++ExtensionsDetruites; }
  int A() override { return Valeur; }
  int Valeur = 0;
};
GRD_DEFINIR_CLASSE(TExtensionA)

class TExtensionB : public TObjetInterfacable, public virtual IExtensionB {
  GRD_CLASSE(TExtensionB, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IExtensionB)
 public:
  TExtensionB() : TObjetInterfacable(nullptr, true) {}
  ~TExtensionB() override { ++ExtensionsDetruites; }
  int B() override { return 2; }
};
GRD_DEFINIR_CLASSE(TExtensionB)

class TObjetEtendu : public TObjetInterfacableExtensible {
  GRD_CLASSE(TObjetEtendu, TObjetInterfacableExtensible)
 public:
  TObjetEtendu() : TObjetInterfacableExtensible(nullptr, true) {}
};
GRD_DEFINIR_CLASSE(TObjetEtendu)

TEST(Extensible, EtendreEtInterroger) {
  ExtensionsDetruites = 0;
  {
    IPtr<IInterfaceExtensible> Hote(Creer<TObjetEtendu>());
    auto* Premiere = Creer<TExtensionA>(1);
    EXPECT_TRUE(Hote->Etendre(IExtensionA::IID, Premiere));
    // A second provider of the same interface is refused and freed at its
    // last release; one that does not support the interface is refused too.
    {
      IPtr<IAvecConteneur> Seconde(Creer<TExtensionA>(2));
      EXPECT_FALSE(Hote->Etendre(IExtensionA::IID, Seconde.get()));
      IPtr<IAvecConteneur> Mauvaise(Creer<TExtensionB>());
      EXPECT_FALSE(Hote->Etendre(IExtensionA::IID, Mauvaise.get()));
    }
    EXPECT_EQ(ExtensionsDetruites, 2);
    EXPECT_TRUE(Hote->Etendre(IExtensionB::IID, Creer<TExtensionB>()));

    IPtr<IExtensionA> a;
    ASSERT_TRUE(Supports(static_cast<IInterface*>(Hote.get()), a));
    EXPECT_EQ(a->A(), 1);  // the first extension stayed
    // Asked of an extension, a query answers with its host's interfaces,
    // the host's other extensions included.
    IPtr<IExtensionB> b;
    EXPECT_TRUE(Supports(static_cast<IInterface*>(a.get()), b));
    IPtr<IInterfaceExtensible> Retour;
    EXPECT_TRUE(Supports(static_cast<IInterface*>(b.get()), Retour));
    EXPECT_EQ(Retour, Hote);
    // The extensions' references do not keep the host alive.
    auto* Objet = dynamic_cast<TObjetEtendu*>(ObjetDe(Hote.get()));
    EXPECT_EQ(Objet->GetNombreReferences(), 4);  // Hote, a, b, Retour
  }
  EXPECT_EQ(ExtensionsDetruites, 4);
}

TEST(MetaInfo, TypesEtAlias) {
  constexpr TGUID GuidEssai = "{0F2B7C11-4E0A-4B5C-8D1E-2A3B4C5D6E01}"_guid;
  IPtr<IMetaInfo> m, n, p;
  TSingletonMetaInfo::MetaInfoType(GuidEssai, "CARDINALESSAI", {"LONGWORDESSAI", "UINT32ESSAI"}, m);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Nom(), "CARDINALESSAI");
  TSingletonMetaInfo::MetaInfoNom("uint32essai", n);
  EXPECT_EQ(n, m);
  // The first registration of a GUID wins.
  TSingletonMetaInfo::MetaInfoType(GuidEssai, "AUTRENOM", {}, p);
  EXPECT_EQ(p, m);
  TSingletonMetaInfo::MetaInfoNom("AUTRENOM", p);
  EXPECT_FALSE(p);
  IPtr<IMetaInfoGuid> g;
  ASSERT_TRUE(Supports(static_cast<IInterface*>(m.get()), g));
  EXPECT_EQ(g->GetGuid(), GuidEssai);
  EXPECT_TRUE(g->GetEstTypeDonnee());
}

class TClasseTardive : public TObjetInterfacable {
  GRD_CLASSE(TClasseTardive, TObjetInterfacable)
};
GRD_DEFINIR_CLASSE(TClasseTardive)

TEST(MetaInfo, ClassesParentsEtNoms) {
  IPtr<IMetaInfo> m;
  TSingletonMetaInfo::MetaInfoNom("tclassetardive", m);
  EXPECT_FALSE(m);  // not asked for yet
  IPtr<IMetaInfo> c1, c2;
  TSingletonMetaInfo::MetaInfoClasse(TClasseTardive::ClasseStatique(), c1);
  TSingletonMetaInfo::MetaInfoClasse(TClasseTardive::ClasseStatique(), c2);
  EXPECT_EQ(c1, c2);
  TSingletonMetaInfo::MetaInfoNom("tclassetardive", m);
  EXPECT_EQ(m, c1);
  EXPECT_EQ(c1->Nom(), "TCLASSETARDIVE");

  std::vector<std::string> Chaine;
  IPtr<IMetaInfoClasse> mc;
  Supports(static_cast<IInterface*>(c1.get()), mc);
  while (mc) {
    Chaine.push_back(mc->Nom());
    IPtr<IMetaInfoClasse> Parent;
    mc->Parent(Parent);
    mc = Parent;
  }
  EXPECT_EQ(Chaine, (std::vector<std::string>{"TCLASSETARDIVE", "TOBJETINTERFACABLE", "TOBJECT"}));
  TSingletonMetaInfo::MetaInfoClasse(nullptr, m);
  EXPECT_FALSE(m);
}

// Two classes of one name (from different units): the name is ambiguous, but
// each class still finds its own meta-information.
namespace un {
class TDoublon : public TObjetInterfacable {
  GRD_CLASSE(TDoublon, TObjetInterfacable)
};
GRD_DEFINIR_CLASSE(TDoublon)
}  // namespace un
namespace deux {
class TDoublon : public TObjetInterfacable {
  GRD_CLASSE(TDoublon, TObjetInterfacable)
};
GRD_DEFINIR_CLASSE(TDoublon)
}  // namespace deux

TEST(MetaInfo, NomAmbiguEstManquant) {
  IPtr<IMetaInfo> a, b, n;
  TSingletonMetaInfo::MetaInfoClasse(un::TDoublon::ClasseStatique(), a);
  TSingletonMetaInfo::MetaInfoNom("TDOUBLON", n);
  EXPECT_EQ(n, a);
  TSingletonMetaInfo::MetaInfoClasse(deux::TDoublon::ClasseStatique(), b);
  EXPECT_FALSE(a == b);
  TSingletonMetaInfo::MetaInfoNom("TDOUBLON", n);
  EXPECT_FALSE(n);
  IPtr<IMetaInfoClasse> ca, cb;
  Supports(static_cast<IInterface*>(a.get()), ca);
  Supports(static_cast<IInterface*>(b.get()), cb);
  EXPECT_EQ(ca->Classe(), un::TDoublon::ClasseStatique());
  EXPECT_EQ(cb->Classe(), deux::TDoublon::ClasseStatique());
}

class TInstanciateurEssai : public TCustomInstanciateur {
  GRD_CLASSE(TInstanciateurEssai, TCustomInstanciateur)
 public:
  using TCustomInstanciateur::TCustomInstanciateur;
  TObject* CreerInstance() override { return Creer<TExtensionA>(9); }
};
GRD_DEFINIR_CLASSE(TInstanciateurEssai)

TEST(MetaInfo, InstanciateurAdopteParLaMetaInfo) {
  ExtensionsDetruites = 0;
  IPtr<IMetaInfo> m;
  TSingletonMetaInfo::MetaInfoClasse(TExtensionA::ClasseStatique(), m);
  ASSERT_TRUE(m->Etendre(IInstanciateur::IID, Creer<TInstanciateurEssai>(TExtensionA::ClasseStatique())));
  EXPECT_FALSE(m->Etendre(IInstanciateur::IID, Creer<TInstanciateurEssai>(TExtensionA::ClasseStatique())));
  IPtr<IInstanciateur> i;
  ASSERT_TRUE(Supports(static_cast<IInterface*>(m.get()), i));
  IPtr<IInterface> Objet;
  EXPECT_TRUE(i->CreerInterface(Objet));
  IPtr<IExtensionA> a;
  ASSERT_TRUE(Supports(Objet.get(), a));
  EXPECT_EQ(a->A(), 9);
  Objet = nullptr;
  a = nullptr;
  EXPECT_EQ(ExtensionsDetruites, 1);
}

TEST(MetaInfo, VerrouReentrant) {
  TSingletonMetaInfo::TVerrou v1;
  TSingletonMetaInfo::TVerrou v2;
  IPtr<IMetaInfo> m;
  TSingletonMetaInfo::MetaInfoClasse(TObject::ClasseStatique(), m);
  EXPECT_EQ(m->Nom(), "TOBJECT");
}

}  // namespace
}  // namespace grd
