#include "values/PortsDialogue.h"
#include "PortsValeursFactices.h"

#include <gtest/gtest.h>

namespace grd {
namespace {

TEST(PortsDialogue, SansInterfaceLaReponsePrudente) {
  struct Cas {
    TBoutonsDialogue Boutons;
    Integer ParDefaut, Attendu;
  } Table[] = {
      {TBoutonsDialogue::Ok, ResultatAucun, ResultatOk},
      {TBoutonsDialogue::OuiNon, ResultatAucun, ResultatNon},
      {TBoutonsDialogue::OuiNonAnnuler, ResultatAucun, ResultatAnnuler},
      {TBoutonsDialogue::OuiNon, ResultatOui, ResultatOui},
  };
  for (const Cas& c : Table)
    EXPECT_EQ(DialogueMessage(TGenreDialogue::Confirmation, "?", "", c.Boutons, c.ParDefaut), c.Attendu);

  TDialogueMessageFactice Dialogue;
  Dialogue.Reponse = ResultatOui;
  DefinirDialogueMessage(&Dialogue);
  EXPECT_EQ(DialogueMessage(TGenreDialogue::Information, "Texte", "Titre"), ResultatOui);
  DefinirDialogueMessage(nullptr);
  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].Titre, "Titre");
  EXPECT_EQ(Dialogue.Messages[0].Boutons, TBoutonsDialogue::Ok);
}

}  // namespace
}  // namespace grd
