// Errors of the data importers with their status flags.
#include "values/ErreurStatut.h"

#include <gtest/gtest.h>

#include "framework/RamasseMiettes.h"

namespace grd {
namespace {

TEST(ErreurStatut, Indicateurs) {
  // The values the importers use.
  struct Cas {
    Byte Statut;
    bool Erreur, Avertissement, Annulation, AJournaliser, AAfficher;
  } Table[] = {
      {4, true, false, false, false, false},   {68, true, false, false, true, false},
      {72, false, true, false, true, false},   {132, true, false, false, true, true},
      {136, false, true, false, true, true},   {16, false, false, true, false, false},
  };
  for (const Cas& c : Table) {
    IPtr<IResultat> Garde(static_cast<IResultat*>(Creer<TErreurStatut>("message", c.Statut)));
    auto* e = dynamic_cast<TErreurStatut*>(Garde.get());
    EXPECT_EQ(e->GetMessage(), "message");
    EXPECT_TRUE(e->EstErreur());
    EXPECT_EQ(e->EstNiveauErreur(), c.Erreur) << int(c.Statut);
    EXPECT_EQ(e->EstNiveauAvertissement(), c.Avertissement) << int(c.Statut);
    EXPECT_EQ(e->EstAnnulation(), c.Annulation) << int(c.Statut);
    EXPECT_EQ(e->EstAJournaliser(), c.AJournaliser) << int(c.Statut);
    EXPECT_EQ(e->EstAAfficher(), c.AAfficher) << int(c.Statut);
  }
  TSingletonRamasseMiettes::Collecter();
}

TEST(ErreurStatut, DepuisErreur) {
  EXPECT_EQ(TErreurStatut::DepuisErreur(nullptr, 4), nullptr);
  // The error replaced is freed (a use after would show under the address
  // sanitiser); the new one carries the status.
  TErreurStatut* e = TErreurStatut::DepuisErreur(Creer<TErreur>("base"), 68);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Statut, 68);
  EXPECT_TRUE(e->EstAJournaliser());
  EXPECT_TRUE(e->GetTemporaire());
  TSingletonRamasseMiettes::Collecter();
}

}  // namespace
}  // namespace grd
