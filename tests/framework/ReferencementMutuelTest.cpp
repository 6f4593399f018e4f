#include "framework/ReferencementMutuel.h"

#include <gtest/gtest.h>

namespace grd {
namespace {

constexpr TGUID GuidA = "{6F0B4E1A-3C2D-4B5E-8F70-1A2B3C4D5E01}"_guid;
constexpr TGUID GuidB = "{6F0B4E1A-3C2D-4B5E-8F70-1A2B3C4D5E02}"_guid;
constexpr TGUID GuidC = "{6F0B4E1A-3C2D-4B5E-8F70-1A2B3C4D5E03}"_guid;

int GroupesDetruits = 0;

class TGroupeTemoin : public TReferencementMutuelDInterfaces {
 public:
  ~TGroupeTemoin() override { ++GroupesDetruits; }
};

// A participant: counted, freed at its last release.
class TParticipant : public TObjetInterfacable {
  GRD_CLASSE(TParticipant, TObjetInterfacable)
 public:
  TParticipant() : TObjetInterfacable(nullptr, true) {}
};
GRD_DEFINIR_CLASSE(TParticipant)

class ReferencementMutuel : public ::testing::Test {
 protected:
  void SetUp() override { GroupesDetruits = 0; }
};

TEST_F(ReferencementMutuel, LiensDuGroupe) {
  auto* Groupe = Creer<TGroupeTemoin>();
  EXPECT_FALSE(Groupe->ContientDesLiens());
  IPtr<ILienInterfaces> A1, A2;
  Groupe->Lien(GuidA, A1);
  Groupe->Lien(GuidA, A2);
  EXPECT_TRUE(A1 == A2);  // the same link while the first is held
  EXPECT_TRUE(Groupe->ContientDesLiens());

  // A GUID with no link yet: an empty link, nil, gone at once.
  IPtr<IInterface> Rien;
  A1->InterfaceDe(GuidB, Rien);
  EXPECT_EQ(Rien, nullptr);
  IPtr<ILienInterfaces> B;
  Groupe->Lien(GuidB, B);
  IPtr<ILienInterfaces> B2;
  Groupe->Lien(GuidB, B2);
  EXPECT_TRUE(B == B2);
  B = nullptr;
  B2 = nullptr;  // released: unregistered, so a later request makes a new one
  A2 = nullptr;
  EXPECT_EQ(GroupesDetruits, 0);
  A1 = nullptr;  // the last link frees the group
  EXPECT_EQ(GroupesDetruits, 1);
}

TEST_F(ReferencementMutuel, DeuxParticipantsSansReferenceCroisee) {
  IPtr<IInterface> Premier(Creer<TParticipant>()->InterfaceDeBase());
  IPtr<IInterface> Second(Creer<TParticipant>()->InterfaceDeBase());
  auto* Groupe = Creer<TGroupeTemoin>();
  IPtr<ILienInterfaces> LienA, LienB;
  Groupe->Lien(GuidA, LienA);
  LienA->DefinirInterface(Premier.get());
  Groupe->Lien(GuidB, LienB);
  LienB->DefinirInterface(Second.get());
  auto* p = static_cast<TObjetInterfacable*>(ObjetDe(Premier.get()));
  EXPECT_EQ(p->GetNombreReferences(), 1);  // links do not count what they hold

  // Each side reaches the other by its GUID.
  IPtr<IInterface> Vu;
  LienB->InterfaceDe(GuidA, Vu);
  EXPECT_TRUE(Vu == Premier);
  LienA->InterfaceDe(GuidB, Vu);
  EXPECT_TRUE(Vu == Second);
  Vu = nullptr;
  LienA->DefinirInterfaceDe(GuidB, nullptr);  // through the other link
  LienA->InterfaceDe(GuidB, Vu);
  EXPECT_EQ(Vu, nullptr);
  LienA->DefinirInterfaceDe(GuidC, Premier.get());  // no one keeps that link
  LienA->InterfaceDe(GuidC, Vu);
  EXPECT_EQ(Vu, nullptr);

  LienA = nullptr;
  EXPECT_EQ(GroupesDetruits, 0);
  LienB = nullptr;
  EXPECT_EQ(GroupesDetruits, 1);
}

TEST_F(ReferencementMutuel, UnGroupeLibereAvantSesLiens) {
  auto* Groupe = Creer<TGroupeTemoin>();
  IPtr<ILienInterfaces> Lien;
  Groupe->Lien(GuidA, Lien);
  Groupe->Free();  // out of order: the link is left without a group
  IPtr<IInterface> Vu;
  Lien->InterfaceDe(GuidB, Vu);
  EXPECT_EQ(Vu, nullptr);
  Lien = nullptr;
  EXPECT_EQ(GroupesDetruits, 1);
}

}  // namespace
}  // namespace grd
