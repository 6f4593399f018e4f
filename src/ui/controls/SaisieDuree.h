// Typing a duration, or a time of day, in place: a field is laid over a
// rectangle (a panel, a list cell), takes the focus, and the caller waits in
// a local event loop until the entry is validated (Tab or Enter), cancelled
// (Escape, a click elsewhere) or fails. A duration shows as hours and minutes
// (1h30) or hours and hundredths (1,50); the caller's value is in minutes or
// in hundredths, independently.
#pragma once

#include <string>

#include "platform/Types.h"
#include "ui/controls/EditionNumerique.h"

namespace grd::controls {

class TChampsSaisieDuree : public TTmxEdit {
 public:
  // Bornes in the value's unit; EnCentiemes: the bounds are hundredths.
  TChampsSaisieDuree(QWidget* Parent, int Bordure, int Min, int Max, bool EnCentiemes);

  bool ValeurEnCentiemes = false;
  bool AffichageEnCentiemes = false;
  // Length of the whole part of each bound in the value's written form,
  // without the minus sign.
  int LongueurMin = 0;
  int LongueurMax = 0;

  void EffacerCaractere(ihm::Word Touche) override;
  void VerifierSortie() override;
  void KeyDown(ihm::Word& Key, ihm::TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  void SurSortie() override;
  void SurPerteFocus(int Raison) override;
  bool SurToucheDialogue(ihm::Word& Key, ihm::TShiftState Shift) override;

  // The duration the text shows, in the value's unit.
  Integer DureeDuTexte() const;
  // A bound in the value's unit written as the display shows it.
  std::string BorneAffichee(Integer Borne) const;

 private:
  bool EstSeparateur(char16_t K) const;
};

// The open field, or null (one duration entry at a time).
extern TChampsSaisieDuree* ChampsSaisieDuree;

// Value and display in the same unit. Max is capped at 30,000,000.
bool SaisieDureeDansRectangle(QWidget* Parent, const ihm::TRect& Rect, bool AutoSelection, bool EnCentiemes,
                              int Bordure, Integer Min, Integer Max, Integer& Duree);
// Min, Max and Duree in the value's unit; the display may use the other.
bool SaisieDureeConvertie(QWidget* Parent, const ihm::TRect& Rect, bool AutoSelection, bool ValeurEnCentiemes,
                          bool AffichageEnCentiemes, int Bordure, Integer Min, Integer Max, Integer& Duree);
// Values held as a fraction of a day (a time of day or a duration).
bool SaisieHeure(QWidget* Parent, const ihm::TRect& Rect, bool AutoSelection, bool AffichageEnCentiemes,
                 int Bordure, double Min, double Max, double& Heure);
bool SaisieDureeEnCours();

// "La durée doit être comprise entre", "et".
extern const char* const SaisieDuree_RS_DureeCompriseEntre;
extern const char* const SaisieDuree_RS_et;

}  // namespace grd::controls
