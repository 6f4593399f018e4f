// Network objects: registration by identification over their lifetime, the
// four format classes byte for byte, and reading by reference.
#include "net/ObjetReseau.h"

#include <gtest/gtest.h>

#include "framework/RamasseMiettes.h"
#include "net/CommuniquantFactice.h"

namespace grd {
namespace {

using namespace test;

TGUID IdentificationFinale{};

class TObjetReseauEssai : public TObjetReseau {
  GRD_CLASSE(TObjetReseauEssai, TObjetReseau)
  GRD_PROPRIETES({"Code", &InfoTypeInteger, 0}, {"Libelle", &InfoTypeString, 1})
 public:
  using TObjetReseau::TObjetReseau;
  TObjetReseauEssai() : TObjetReseau(false, nullptr, false) {}
  // What the object answers once it has left the registry.
  void BeforeDestruction() override {
    TObjetReseau::BeforeDestruction();
    IdentificationFinale = GetIdentification();
  }
};
GRD_DEFINIR_CLASSE(TObjetReseauEssai)

class TObjetReseauDerive : public TObjetReseauEssai {
  GRD_CLASSE(TObjetReseauDerive, TObjetReseauEssai)
 public:
  using TObjetReseauEssai::TObjetReseauEssai;
};
GRD_DEFINIR_CLASSE(TObjetReseauDerive)

// Answers none of the network interfaces: every format writes it whole.
class TObjetOrdinaire : public TSerializable {
  GRD_CLASSE(TObjetOrdinaire, TSerializable)
  GRD_PROPRIETES({"Valeur", &InfoTypeInteger, 0})
 public:
  using TSerializable::TSerializable;
  TObjetOrdinaire() : TSerializable(false, nullptr, false) {}
};
GRD_DEFINIR_CLASSE(TObjetOrdinaire)

class TObjetDecrit : public TObjetOrdinaire, public virtual ITracableInvocation {
  GRD_CLASSE(TObjetDecrit, TObjetOrdinaire)
  GRD_INTERFACES(TObjetOrdinaire, ITracableInvocation)
 public:
  using TObjetOrdinaire::TObjetOrdinaire;
  TObjetDecrit() = default;
  void DecrireElements(IFormatter& Formatter, TFormat Format) override {
    EXPECT_EQ(Format, FormatDe<TFSTraceInfoInvocation>());
    Formatter.DebutEcritureBloc("Classe");
    Formatter.EcrireString("TObjetDecrit");
    Formatter.FinEcritureBloc();
  }
};
GRD_DEFINIR_CLASSE(TObjetDecrit)

template <class T>
Possede<T> Nouvel() {
  return Possede<T>(Creer<T>());
}

std::string GuidObjetReseau(const TGUID& g) {
  std::uint8_t o[16];
  g.VersOctets(o);
  return std::string(reinterpret_cast<const char*>(o), 16);
}

std::string Nom(TObject* o) { return Chaine(o->ClassType()->NomMajuscule()); }

TObject* Relire(const std::string& Octets, TFormat Format) {
  auto* Flux = Creer<TMemoryStream>(Octets);
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
  TObject* Lu = F->LireObjet(Format);
  EXPECT_EQ(Flux->Restant(), 0);
  return Lu;
}

class ObjetReseau : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModules();
    InitialiserModuleObjetReseau();
  }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }
};

TEST_F(ObjetReseau, EnregistreDeLaConstructionALaDestruction) {
  auto a = Nouvel<TObjetReseauEssai>();
  auto b = Nouvel<TObjetReseauEssai>();
  const TGUID Ga = a->GetIdentification(), Gb = b->GetIdentification();
  EXPECT_FALSE(Ga.EstNul());
  EXPECT_FALSE(Ga == Gb);
  EXPECT_EQ(TGestionnaireIdentificationReseau::Objet(Ga), a.get());
  EXPECT_EQ(TGestionnaireIdentificationReseau::Objet(Gb), b.get());
  TGUID Lue{};
  static_cast<IIdentifiableReseau*>(a.get())->LireIdentification(Lue);
  EXPECT_EQ(Lue, Ga);

  a.reset();
  EXPECT_EQ(TGestionnaireIdentificationReseau::Objet(Ga), nullptr);
  EXPECT_TRUE(IdentificationFinale.EstNul());
  EXPECT_EQ(TGestionnaireIdentificationReseau::Objet(Gb), b.get());
  EXPECT_EQ(TGestionnaireIdentificationReseau::Objet(TGUID{}), nullptr);
}

TEST_F(ObjetReseau, UneNouvelleIdentificationDeplaceLEnregistrement) {
  auto a = Nouvel<TObjetReseauEssai>();
  auto b = Nouvel<TObjetReseauEssai>();
  const TGUID Ancienne = a->GetIdentification();
  const TGUID Nouvelle = "{11111111-2222-3333-4444-555555555555}"_guid;
  a->DefinirIdentification(Nouvelle);
  EXPECT_EQ(TGestionnaireIdentificationReseau::Objet(Ancienne), nullptr);
  EXPECT_EQ(TGestionnaireIdentificationReseau::Objet(Nouvelle), a.get());

  // An identification that designates another object stays that object's;
  // destroying the one that took it as well leaves the other registered.
  b->DefinirIdentification(Nouvelle);
  EXPECT_EQ(TGestionnaireIdentificationReseau::Objet(Nouvelle), a.get());
  b.reset();
  EXPECT_EQ(TGestionnaireIdentificationReseau::Objet(Nouvelle), a.get());
  a.reset();
  EXPECT_EQ(TGestionnaireIdentificationReseau::Objet(Nouvelle), nullptr);
}

TEST_F(ObjetReseau, UnObjetNonIdentifiableNEstPasEnregistre) {
  auto a = Nouvel<TObjetReseauEssai>();
  const TGUID Id = a->GetIdentification();
  ASSERT_EQ(TGestionnaireIdentificationReseau::Objet(Id), a.get());
  // An object without identification gets none, is found under none, and
  // its removal takes nothing away from the registered one.
  auto o = Nouvel<TObjetOrdinaire>();
  TGestionnaireIdentificationReseau::Enregistrer(o.get());
  EXPECT_EQ(TGestionnaireIdentificationReseau::Objet(TGUID{}), nullptr);
  TGestionnaireIdentificationReseau::Retirer(o.get());
  EXPECT_EQ(TGestionnaireIdentificationReseau::Objet(Id), a.get());
  TGestionnaireIdentificationReseau::Enregistrer(nullptr);
  TGestionnaireIdentificationReseau::Retirer(nullptr);
  EXPECT_EQ(TGestionnaireIdentificationReseau::Objet(TGUID{}), nullptr);
  EXPECT_EQ(TGestionnaireIdentificationReseau::Objet(Id), a.get());
}

TEST_F(ObjetReseau, FormesEcritesParChaqueFormat) {
  auto o = Nouvel<TObjetReseauEssai>();
  o->SetParametreInteger(0, 7);
  o->SetParametreString(1, "ab");
  const std::string Id = GuidObjetReseau(o->GetIdentification());
  const std::string Contenu = Parametre("Code", Entier(7)) + Parametre("Libelle", Chaine("ab"));
  auto Ordinaire = Nouvel<TObjetOrdinaire>();
  Ordinaire->SetParametreInteger(0, 3);
  const std::string Complet = Nom(Ordinaire.get()) + Octet(0) + Parametre("Valeur", Entier(3));
  struct {
    TFormat Format;
    std::string Reseau;  // the network object
  } Cas[] = {
      {FormatDe<TFSObjetParReference>(), Nom(o.get()) + Id},
      {FormatDe<TFSDeclarationObjet>(), Nom(o.get()) + Id},
      {FormatDe<TFSContenuObjet>(), Nom(o.get()) + Id + Contenu},
      // Not traceable for invocations: written whole.
      {FormatDe<TFSTraceInfoInvocation>(), Nom(o.get()) + Octet(0) + Contenu},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(std::string(c.Format->Nom()));
    EXPECT_EQ(Hexa(Ecrire(o.get(), c.Format)), Hexa(c.Reseau));
    EXPECT_EQ(Hexa(Ecrire(Ordinaire.get(), c.Format)), Hexa(Complet));
  }
}

TEST_F(ObjetReseau, LaTraceDInvocationDecritEtNeLitRien) {
  auto d = Nouvel<TObjetDecrit>();
  const std::string Octets = Ecrire(d.get(), FormatDe<TFSTraceInfoInvocation>());
  // The blocks are not marked by a binary formatter: the value alone.
  EXPECT_EQ(Hexa(Octets), Hexa(Nom(d.get()) + Chaine("TObjetDecrit")));
  Possede<TObject> Lu(Relire(Nom(d.get()), FormatDe<TFSTraceInfoInvocation>()));
  ASSERT_NE(dynamic_cast<TObjetDecrit*>(Lu.get()), nullptr);
}

TEST_F(ObjetReseau, LaLectureParReferenceRendLObjetEnregistre) {
  auto o = Nouvel<TObjetReseauEssai>();
  o->SetParametreInteger(0, 1);
  const std::string Reference = Ecrire(o.get(), FormatDe<TFSObjetParReference>());
  TObject* Lu = Relire(Reference, FormatDe<TFSObjetParReference>());
  EXPECT_EQ(Lu, o.get());  // the object itself, not freed, not a copy

  // By content: the content read goes to the registered object.
  auto Source = Nouvel<TObjetReseauEssai>();
  Source->SetParametreInteger(0, 42);
  Source->SetParametreString(1, "lu");
  std::string Contenu = Ecrire(Source.get(), FormatDe<TFSContenuObjet>());
  Contenu.replace(Nom(o.get()).size(), 16, GuidObjetReseau(o->GetIdentification()));
  EXPECT_EQ(Relire(Contenu, FormatDe<TFSContenuObjet>()), o.get());
  EXPECT_EQ(o->GetParametreInteger(0), 42);
  EXPECT_EQ(o->GetParametreString(1), "lu");
}

TEST_F(ObjetReseau, UneReferenceInconnueOuDAutreClasseDonneUnNouvelObjet) {
  const TGUID Inconnue = "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}"_guid;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseSerializable*>(TObjetReseauDerive::ClasseStatique())->MetaInfo(M);
  auto Essai = Nouvel<TObjetReseauEssai>();
  const std::string NomDerive = Chaine(TObjetReseauDerive::ClasseStatique()->NomMajuscule());
  struct {
    std::string Octets;
    TGUID Attendue;
  } Cas[] = {
      {Nom(Essai.get()) + GuidObjetReseau(Inconnue), Inconnue},
      // The registered object is an ancestor of the class named: not it.
      {NomDerive + GuidObjetReseau(Essai->GetIdentification()), Essai->GetIdentification()},
  };
  for (const auto& c : Cas) {
    Possede<TObject> Lu(Relire(c.Octets, FormatDe<TFSObjetParReference>()));
    auto* r = dynamic_cast<TObjetReseauEssai*>(Lu.get());
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r, Essai.get());
    EXPECT_EQ(r->GetIdentification(), c.Attendue);
  }
  // Freeing the objects read left the registered one in place.
  EXPECT_EQ(TGestionnaireIdentificationReseau::Objet(Essai->GetIdentification()), Essai.get());
  EXPECT_EQ(TGestionnaireIdentificationReseau::Objet(Inconnue), nullptr);
}

TEST_F(ObjetReseau, LesFormatsSontConnusParLeurNom) {
  for (std::string_view n : {"TFSObjetParReference", "TFSDeclarationObjet", "TFSContenuObjet",
                             "TFSTraceInfoInvocation", "TObjetReseau"}) {
    IPtr<IMetaInfo> M;
    TSingletonMetaInfo::TVerrou Verrou;
    TSingletonMetaInfo::MetaInfoNom(n, M);
    EXPECT_TRUE(M) << n;
  }
}

}  // namespace
}  // namespace grd
