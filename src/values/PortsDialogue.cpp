#include "values/PortsDialogue.h"

#include "platform/RegistreCrochets.h"

namespace grd {

namespace {

IDialogueMessage* FDialogue = nullptr;

// With nobody to ask, the answer must be the one that changes nothing.
Integer ReponseSansDialogue(TBoutonsDialogue Boutons, Integer BoutonParDefaut) {
  if (BoutonParDefaut != ResultatAucun) return BoutonParDefaut;
  switch (Boutons) {
    case TBoutonsDialogue::OuiNon:
      return ResultatNon;
    case TBoutonsDialogue::OuiNonAnnuler:
      return ResultatAnnuler;
    case TBoutonsDialogue::Ok:
      break;
  }
  return ResultatOk;
}

}  // namespace

void DefinirDialogueMessage(IDialogueMessage* Dialogue) { FDialogue = Dialogue; }

Integer DialogueMessage(TGenreDialogue Genre, const std::string& Texte, const std::string& Titre,
                        TBoutonsDialogue Boutons, Integer BoutonParDefaut, bool TexteBrut) {
  if (!FDialogue) return ReponseSansDialogue(Boutons, BoutonParDefaut);
  return FDialogue->DialogueMessage(Genre, Texte, Titre, Boutons, BoutonParDefaut, TexteBrut);
}

// The hooks of this file in the program's list of hooks (platform/RegistreCrochets.h).
void EnregistrerCrochetsPortsDialogue() {
  EnregistrerCrochet("DialogueMessage", "ui/controls", [] { return FDialogue != nullptr; });
}

}  // namespace grd
