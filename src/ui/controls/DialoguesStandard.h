// The dialogs unit's own message box and one-line entry box, apart from the
// program's message dialog: an icon, a word-wrapped message and a centred
// row of buttons sized from the average character of the font; a small form
// that asks for one line of text.
#pragma once

#include <cstdint>
#include <string>

#include "ui/ihm/Fiche.h"

namespace grd::controls {

// 0 warning, 1 error, 2 information, 3 confirmation, 4 custom.
enum TTypeMessageStandard : int { mtAvertissement = 0, mtErreur = 1, mtInformation = 2, mtConfirmation = 3, mtPersonnalise = 4 };

// A set over the 11 buttons, in this order.
enum TBoutonStandard : std::uint16_t {
  mbOui = 1 << 0,
  mbNon = 1 << 1,
  mbOK = 1 << 2,
  mbAnnuler = 1 << 3,
  mbAbandon = 1 << 4,
  mbRetenter = 1 << 5,
  mbIgnorer = 1 << 6,
  mbTout = 1 << 7,
  mbNonPourTout = 1 << 8,
  mbOuiPourTout = 1 << 9,
  mbAide = 1 << 10,
};
using TBoutonsStandard = std::uint16_t;

// The form, unshown (the caller frees it).
ihm::Fiche* CreerFicheMessageStandard(const std::string& Message, int TypeMessage, TBoutonsStandard Boutons);
// Shown modally at X, Y (centred when both are negative); the modal result.
int MessageStandardPositionAide(const std::string& Message, int TypeMessage, TBoutonsStandard Boutons, int X, int Y,
                                int ContexteAide, const std::string& FichierAide);
int MessageStandardPosition(const std::string& Message, int TypeMessage, TBoutonsStandard Boutons, int X, int Y,
                            int ContexteAide);
int MessageStandard(const std::string& Message, int TypeMessage, TBoutonsStandard Boutons, int ContexteAide);
void AfficherMessageSimplePosition(const std::string& Message, int X, int Y);
void AfficherMessageSimple(const std::string& Message);

// True with Valeur changed when the user validated.
bool SaisieChaine(const std::string& Titre, const std::string& Invite, std::string& Valeur);
bool SaisieChaineDefaut(const std::string& Titre, const std::string& Invite, const std::string& Defaut,
                        std::string& Resultat);

}  // namespace grd::controls
