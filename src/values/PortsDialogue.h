// The program's message dialog, which the controls library gives above the
// value types: a text, a title, an image kind and a set of buttons; the
// answer is the modal result of the button pressed.
//
// The user interface plugs itself in at start-up with DefinirDialogueMessage.
// Until then nobody can answer, so the call shows nothing and answers the
// default button, or the most cautious one of the set (Ok, No, Cancel).
//
// Threads: the hook is set at start-up, before other threads run.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

namespace grd {

// The image shown beside the text.
enum class TGenreDialogue : Byte { Avertissement, Erreur, Information, Confirmation, Personnalise };

// The button sets.
enum class TBoutonsDialogue : Byte { Ok, OuiNon, OuiNonAnnuler };

// Modal results.
constexpr Integer ResultatAucun = 0;
constexpr Integer ResultatOk = 1;
constexpr Integer ResultatAnnuler = 2;
constexpr Integer ResultatOui = 6;
constexpr Integer ResultatNon = 7;

class IDialogueMessage {
 public:
  virtual ~IDialogueMessage() = default;
  // BoutonParDefaut is a modal result of the set, or ResultatAucun for the
  // set's usual one. TexteBrut: the text comes from outside the program (a
  // message from the server): it is shown exactly as it stands, never read as
  // markup (no formatting, links or pictures).
  virtual Integer DialogueMessage(TGenreDialogue Genre, const std::string& Texte, const std::string& Titre,
                                  TBoutonsDialogue Boutons, Integer BoutonParDefaut, bool TexteBrut) = 0;
};

// Not owned: the caller keeps it alive. Null restores the silent default.
void DefinirDialogueMessage(IDialogueMessage* Dialogue);

Integer DialogueMessage(TGenreDialogue Genre, const std::string& Texte, const std::string& Titre = {},
                        TBoutonsDialogue Boutons = TBoutonsDialogue::Ok, Integer BoutonParDefaut = ResultatAucun,
                        bool TexteBrut = false);

// Registers this header's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsPortsDialogue();

}  // namespace grd
