// Attendance options of a base (section "ABS"): how half-days of absence are
// counted on report cards, automatic settlement, the letter and SMS
// templates for an unknown reason, and a few entry rules. No canaries.
//
// Threads: the GUI thread only.
#pragma once

#include "engine/parametres/ParametresBase.h"

namespace grd {

// Genre 2: the numbers of the templates used when the reason is unknown.
struct TypeModelesMotifInconnu {
  Cardinal LettreTypeAbsenceDeMotifInconnu = 0;  // "LTA"
  Cardinal LettreTypeRetardDeMotifInconnu = 0;   // "LTR"
  Cardinal SMSTypeAbsenceDeMotifInconnu = 0;     // "STA"
  Cardinal SMSTypeRetardDeMotifInconnu = 0;      // "STR"
  bool operator==(const TypeModelesMotifInconnu&) const = default;
};

class TParametresAbsence : public TParametresBase {
  GRD_CLASSE(TParametresAbsence, TParametresBase)
 public:
  explicit TParametresAbsence(TNetBase* Base);

  void ValeursParDefaut() override;
  void Lire(IFormatter& Formatter) override;
  void Ecrire(IFormatter& Formatter) override;
  void AppliquerModification(Integer Genre, TDictionnaireParametres& Parametres) override;

  // Genres 0 to 6.
  void ModifierDemiJourneeBruteBulletin(bool Valeur);
  void ModifierReglementAbsenceAuto(bool Valeur);
  void ModifierModelesMotifInconnu(const TypeModelesMotifInconnu& Valeur);
  void ModifierPriseEnCompteCoursCalculDansDJ(bool Valeur);
  void ModifierSaisieAbsOuverteAutorisee(bool Valeur);
  void ModifierDureeRetardDefaut(Cardinal Valeur);
  void ModifierAutorisationProfASupprimerAbsenceVS(bool Valeur);

  bool DemiJourneeBruteBulletin() const { return FDemiJourneeBrute; }
  bool ReglementAbsenceAuto() const { return FReglementAuto; }
  const TypeModelesMotifInconnu& ModelesMotifInconnu() const { return FModeles; }
  bool PriseEnCompteCoursCalculDansDJ() const { return FPriseEnCompteCours; }
  bool SaisieAbsOuverteAutorisee() const { return FSaisieOuverte; }
  Cardinal DureeRetardDefaut() const { return FDureeRetard; }
  bool AutorisationProfASupprimerAbsenceVS() const { return FProfSupprime; }

 private:
  bool FDemiJourneeBrute = false;
  bool FReglementAuto = false;
  TypeModelesMotifInconnu FModeles;
  bool FPriseEnCompteCours = false;
  bool FSaisieOuverte = false;
  Cardinal FDureeRetard = 0;
  bool FProfSupprime = false;
};

}  // namespace grd
