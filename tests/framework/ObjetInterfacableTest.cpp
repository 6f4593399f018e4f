#include "framework/ObjetInterfacable.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/Exceptions.h"

namespace grd {
namespace {

struct ITemoin : virtual IInterface {
  static constexpr TGUID IID = "{1B0C4C2E-5D1A-4E55-9B8C-0D4C8C1E0A01}"_guid;
  virtual int Valeur() = 0;
};

// Counts destructions so that each row of the release rules can be checked.
int DetruitsInterfacables = 0;

class TTemoin : public TObjetInterfacable, public virtual ITemoin {
  GRD_CLASSE(TTemoin, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, ITemoin)
 public:
  TTemoin(IInterface* Conteneur, bool Detruire, bool SeDonnerDansConstructeur = false)
      : TObjetInterfacable(Conteneur, Detruire) {
    if (SeDonnerDansConstructeur) {
      IPtr<ITemoin> Moi(this);  // handed to a callee, released inside the constructor
      EXPECT_EQ(Moi->Valeur(), 7);
    }
  }
  ~TTemoin() override { ++DetruitsInterfacables; }
  int Valeur() override { return 7; }
};
GRD_DEFINIR_CLASSE(TTemoin)

struct IAbsente : virtual IInterface {
  static constexpr TGUID IID = "{1B0C4C2E-5D1A-4E55-9B8C-0D4C8C1E0A02}"_guid;
};

class ObjetInterfacable : public ::testing::Test {
 protected:
  void SetUp() override { DetruitsInterfacables = 0; }
};

TEST_F(ObjetInterfacable, ReglesDeLiberation) {
  {  // not destroyed on last release: its owner frees it
    auto* o = Creer<TTemoin>(nullptr, false);
    { IPtr<ITemoin> r(o); }
    EXPECT_EQ(DetruitsInterfacables, 0);
    o->Free();
    EXPECT_EQ(DetruitsInterfacables, 1);
  }
  {  // destroyed on last release after construction
    DetruitsInterfacables = 0;
    { IPtr<ITemoin> r(Creer<TTemoin>(nullptr, true)); IPtr<ITemoin> r2 = r; }
    EXPECT_EQ(DetruitsInterfacables, 1);
  }
  {  // referenced only inside its constructor: survives, freed at the next release to 0
    DetruitsInterfacables = 0;
    auto* o = Creer<TTemoin>(nullptr, true, true);
    EXPECT_EQ(DetruitsInterfacables, 0);
    EXPECT_EQ(o->GetNombreReferences(), 0);
    { IPtr<ITemoin> r(o); }
    EXPECT_EQ(DetruitsInterfacables, 1);
  }
  {  // never referenced: alive until Liberer
    DetruitsInterfacables = 0;
    auto* o = Creer<TTemoin>(nullptr, true);
    EXPECT_EQ(DetruitsInterfacables, 0);
    o->Liberer();
    EXPECT_EQ(DetruitsInterfacables, 1);
  }
  {  // Liberer with references: freed at the last release
    DetruitsInterfacables = 0;
    auto* o = Creer<TTemoin>(nullptr, false);
    IPtr<ITemoin> r(o);
    o->Liberer();
    EXPECT_EQ(DetruitsInterfacables, 0);
    r = nullptr;
    EXPECT_EQ(DetruitsInterfacables, 1);
  }
}

TEST_F(ObjetInterfacable, QueryInterface) {
  auto* o = Creer<TTemoin>(nullptr, true);
  IPtr<IInterface> Base(o->InterfaceDeBase());
  IPtr<ITemoin> t;
  EXPECT_TRUE(Supports(Base.get(), t));
  EXPECT_EQ(o->GetNombreReferences(), 2);
  void* p = reinterpret_cast<void*>(1);
  EXPECT_EQ(o->QueryInterface(IAbsente::IID, &p), E_NOINTERFACE);
  EXPECT_EQ(p, nullptr);
  IPtr<IAbsente> a;
  EXPECT_FALSE(Supports(Base.get(), a));
}

TEST_F(ObjetInterfacable, ConteneurRecoitLesReferences) {
  auto* Conteneur = Creer<TTemoin>(nullptr, false);
  auto* Contenu = Creer<TTemoin>(nullptr, false);
  IPtr<ITemoin> AvantConteneur(Contenu);
  EXPECT_EQ(Contenu->GetNombreReferences(), 1);
  EXPECT_TRUE(Contenu->DefinirConteneur(Conteneur->InterfaceDeBase()));
  EXPECT_FALSE(Contenu->DefinirConteneur(Conteneur->InterfaceDeBase()));  // set once
  EXPECT_EQ(Contenu->GetNombreReferences(), 0);
  EXPECT_EQ(Conteneur->GetNombreReferences(), 1);
  EXPECT_EQ(Contenu->_AddRef(), 2);
  EXPECT_EQ(Contenu->_Release(), 1);
  AvantConteneur = nullptr;
  EXPECT_EQ(Conteneur->GetNombreReferences(), 0);
  Contenu->Free();
  Conteneur->Free();
  EXPECT_EQ(DetruitsInterfacables, 2);
}

// A contained object whose delegated release destroys the container, which
// frees the contained object: the release must not touch it afterwards (ASan).
class TConteneurPossedant : public TObjetInterfacable {
  GRD_CLASSE(TConteneurPossedant, TObjetInterfacable)
 public:
  TConteneurPossedant() : TObjetInterfacable(nullptr, true) {}
  ~TConteneurPossedant() override { grd::Liberer(Contenu); }
  TTemoin* Contenu = nullptr;
};
GRD_DEFINIR_CLASSE(TConteneurPossedant)

TEST_F(ObjetInterfacable, ReleaseDelegueeQuiDetruitLeConteneur) {
  auto* c = Creer<TConteneurPossedant>();
  c->Contenu = Creer<TTemoin>(c->InterfaceDeBase(), true);
  IPtr<ITemoin> r(c->Contenu);
  EXPECT_EQ(c->GetNombreReferences(), 1);
  r = nullptr;  // container count 0: it frees itself and its contained object
  EXPECT_EQ(DetruitsInterfacables, 1);
}

TEST_F(ObjetInterfacable, ListeNonCompteeLibereSonConteneur) {
  auto* Conteneur = Creer<TTemoin>(nullptr, true);
  IPtr<IInterface> Garde(Conteneur->InterfaceDeBase());
  auto* Liste = new TListeObjetsInterfacable(true, Conteneur->InterfaceDeBase());
  EXPECT_EQ(Conteneur->GetNombreReferences(), 2);
  IInterface* i = Liste;
  for (int k = 0; k < 5; ++k) EXPECT_EQ(i->_Release(), 1);
  Liste->Add(Creer<TTemoin>(nullptr, false));
  Liste->Free();
  EXPECT_EQ(DetruitsInterfacables, 1);  // the owned item
  EXPECT_EQ(Conteneur->GetNombreReferences(), 1);
}

int AppelsFinaliser = 0;
struct TClasseQuiSeReinscrit : TClasseFinalisable {
  static TClass ClasseStatique() { return reinterpret_cast<TClass>(&AppelsFinaliser); }
  static void Finaliser() {
    ++AppelsFinaliser;
    InscrireFinalisation<TClasseQuiSeReinscrit>();
  }
};
struct TClasseQuiEchoue : TClasseFinalisable {
  static TClass ClasseStatique() { return reinterpret_cast<TClass>(&DetruitsInterfacables); }
  static void Finaliser() { throw Exception("échec"); }
};

TEST(ClasseFinalisable, AuPlusNPlus101Appels) {
  TClasseFinalisable::InscrireFinalisation<TClasseQuiEchoue>();
  TClasseFinalisable::InscrireFinalisation<TClasseQuiSeReinscrit>();
  TClasseFinalisable::InscrireFinalisation<TClasseQuiSeReinscrit>();  // once only
  TClasseFinalisable::FinaliserClasses();
  EXPECT_EQ(AppelsFinaliser, 2 + 101 - 1);
  AppelsFinaliser = 0;
  TClasseFinalisable::FinaliserClasses();  // the list was freed
  EXPECT_EQ(AppelsFinaliser, 0);
}

TEST(Guid, TexteEtOctets) {
  constexpr TGUID g = "{9F05F894-1D75-4419-9290-49726A62FAA8}"_guid;
  EXPECT_EQ(g.VersTexte(), "{9F05F894-1D75-4419-9290-49726A62FAA8}");
  std::uint8_t o[16];
  g.VersOctets(o);
  const std::uint8_t Attendu[16] = {0x94, 0xF8, 0x05, 0x9F, 0x75, 0x1D, 0x19, 0x44,
                                    0x92, 0x90, 0x49, 0x72, 0x6A, 0x62, 0xFA, 0xA8};
  EXPECT_EQ(std::memcmp(o, Attendu, 16), 0);
  EXPECT_EQ(TGUID::DepuisOctets(o), g);
  TGUID Lu;
  EXPECT_TRUE(TGUID::DepuisTexte("9f05f894-1d75-4419-9290-49726a62faa8", Lu));
  EXPECT_EQ(Lu, g);
  EXPECT_FALSE(TGUID::DepuisTexte("{9F05F894-1D75-4419-9290-49726A62FAAX}", Lu));
}

TEST(Classe, HierarchieEtRelancer) {
  EXPECT_EQ(TObjetInterfacable::ClasseStatique()->Parent(), TObject::ClasseStatique());
  EXPECT_EQ(TObject::ClasseStatique()->Parent(), nullptr);
  EXPECT_EQ(TTemoin::ClasseStatique()->NomMajuscule(), "TTEMOIN");
  EXPECT_TRUE(TTemoin::ClasseStatique()->HeriteDe(TObjetInterfacable::ClasseStatique()));
  EXPECT_FALSE(TObjetInterfacable::ClasseStatique()->HeriteDe(TTemoin::ClasseStatique()));
  const Exception& e = EReadError("lecture");
  EXPECT_THROW(e.Relancer(), EReadError);
  try {
    e.Relancer();
    ADD_FAILURE() << "aucune exception levée";
  } catch (const Exception& x) {
    EXPECT_EQ(x.ClassName(), "EReadError");
    EXPECT_STREQ(x.what(), "lecture");
  }
}

}  // namespace
}  // namespace grd
