// Printing options of a base (section "IMP"): the general average, the
// page-count alarm, and which cases of a teaching service are printed on
// marks reports and on report cards, for services and sub-services.
//
// Threads: the GUI thread only.
#pragma once

#include <array>

#include "engine/parametres/ParametresBase.h"

namespace grd {

// Marks reports: bits 0 to 7 (Absent, NonNote, Dispense, Inapte, NonRendu,
// AucuneNotation, SansDevoir, CoeffNul); report cards add bit 8
// (SansAppreciation).
enum TypeOptionImpressionServiceReleve : Byte {
  OISR_Absent = 0, OISR_NonNote, OISR_Dispense, OISR_Inapte, OISR_NonRendu, OISR_AucuneNotation,
  OISR_SansDevoir, OISR_CoeffNul
};
enum TypeOptionImpressionServiceBulletin : Byte {
  OISB_Absent = 0, OISB_NonNote, OISB_Dispense, OISB_Inapte, OISB_NonRendu, OISB_AucuneNotation,
  OISB_SansDevoir, OISB_CoeffNul, OISB_SansAppreciation
};
using TypeOptionsImpressionServiceReleve = Byte;
using TypeOptionsImpressionServiceBulletin = Word;
inline constexpr TypeOptionsImpressionServiceReleve ToutesOptionsReleve = 0xFF;
inline constexpr TypeOptionsImpressionServiceBulletin ToutesOptionsBulletin = 0x1FF;

struct TMethodesOptionsImpressionServiceReleve {
  static Cardinal VersCardinal(TypeOptionsImpressionServiceReleve E) { return E; }
  static TypeOptionsImpressionServiceReleve DepuisCardinal(Cardinal V) {
    return static_cast<TypeOptionsImpressionServiceReleve>(V & 0xFFu);
  }
};
struct TMethodesOptionsImpressionServiceBulletin {
  static Cardinal VersCardinal(TypeOptionsImpressionServiceBulletin E) { return E; }
  static TypeOptionsImpressionServiceBulletin DepuisCardinal(Cardinal V) {
    return static_cast<TypeOptionsImpressionServiceBulletin>(V & ToutesOptionsBulletin);
  }
};

// Genre 3.
struct TypeImpressionReleve {
  bool ImprimerAnnotation = false;                       // "RIA"
  TypeOptionsImpressionServiceReleve OptionsService = 0;  // "ROIS"
  TypeOptionsImpressionServiceReleve OptionsSousService = 0;  // "ROISS"
  bool operator==(const TypeImpressionReleve&) const = default;
};
// Genre 4.
struct TypeImpressionBulletin {
  bool ImprimerAnnotation = false;                         // "BIA"
  TypeOptionsImpressionServiceBulletin OptionsService = 0;  // "BOIS"
  TypeOptionsImpressionServiceBulletin OptionsSousService = 0;  // "BOISS"
  bool operator==(const TypeImpressionBulletin&) const = default;
};

class TParametresImpression : public TParametresBase {
  GRD_CLASSE(TParametresImpression, TParametresBase)
 public:
  explicit TParametresImpression(TNetBase* Base);

  void ValeursParDefaut() override;
  void Lire(IFormatter& Formatter) override;
  void Ecrire(IFormatter& Formatter) override;
  void AppliquerModification(Integer Genre, TDictionnaireParametres& Parametres) override;

  // Genres 0 to 4.
  void ModifierImprimerMoyenneGenerale(bool Valeur);
  void ModifierImpressionAlarmeSurNombrePages(bool Valeur);
  void ModifierImpressionSeuilAlarmeSurNombrePages(Cardinal Valeur);
  // Bits 0 to 7 the services' options, 8 to 15 the sub-services', 16 to 23
  // the annotation flag.
  void ModifierParamImpServicesReleve(Cardinal Valeur);
  void ModifierParamImpBulletin(const TypeImpressionBulletin& Valeurs);
  void ModifierImpressionReleve(const TypeImpressionReleve& Valeurs);

  bool ImprimerMoyenneGenerale() const { return FMoyenne; }
  bool ImpressionAlarmeSurNombrePages() const { return FAlarme; }
  Cardinal ImpressionSeuilAlarmeSurNombrePages() const { return FSeuil; }
  const TypeImpressionReleve& Releve() const { return FReleve; }
  const TypeImpressionBulletin& Bulletin() const { return FBulletin; }

  // The three marks-report values to their defaults.
  void ValeursParDefautReleve();
  // An earlier 17-byte form of the marks-report options: options are added,
  // never removed.
  void ConvertirOptionsServicesReleve(const Byte* Octets);

  // The versioned groups, shared with the reader of the earlier block.
  void LireGroupeReleve(IFormatter& Formatter);
  void LireGroupeBulletin(IFormatter& Formatter);

 private:
  bool FMoyenne = false;
  bool FAlarme = false;
  Cardinal FSeuil = 0;
  TypeImpressionReleve FReleve;
  TypeImpressionBulletin FBulletin;
};

}  // namespace grd
