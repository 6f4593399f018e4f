// The establishment's heading on printed documents (section "IDN"): the logo
// and its placement, five heading texts with their fonts, sizes, styles and
// colours (TypeInfosLogo), a signature picture, a logo picture and the
// telephone country prefix.
//
// Pictures are kept as the bytes of their bitmap file; an empty picture has
// no bytes. A picture is stored as a 32-bit byte count then its bytes; a
// count of 0 leaves the picture read as it was.
//
// The block of a base writes and reads the section with EcrireIdentite and
// LireIdentite. The section's own Lire and Ecrire (its rollback image) hold
// the code, the logo record and the prefix: a rolled-back change of those
// comes back, a picture change stays.
//
// Hook set at start-up: whether the application uses its large fonts
// (default: no), which chooses the default text heights.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/parametres/ParametresBase.h"
#include "values/InfoLogo.h"

namespace grd {

using TypeImageBitmap = std::vector<Byte>;

class TParametresIdentite : public TParametresBase {
  GRD_CLASSE(TParametresIdentite, TParametresBase)
 public:
  explicit TParametresIdentite(TNetBase* Base);

  void ValeursParDefaut() override;
  void Lire(IFormatter& Formatter) override;
  void Ecrire(IFormatter& Formatter) override;
  // Genre 0 and 2: the picture of the unnamed object parameter (a stream);
  // 1: the keys present written into the logo record; 3: the prefix.
  void AppliquerModification(Integer Genre, TDictionnaireParametres& Parametres) override;

  // The full stored form, code included.
  void EcrireIdentite(IFormatter& Formatter);
  void LireIdentite(IFormatter& Formatter);

  // Genre 0 and 2: the picture replaced without comparing and without
  // rollback image; a command when commands go.
  void ModifierBitmapSignature(const TypeImageBitmap& Image);
  void ModifierBitmapLogo(const TypeImageBitmap& Image);
  // Genre 1: the changed keys.
  void ModifierInfosLogo(const TypeInfosLogo& Infos);
  // Genre 3.
  void ModifierIndicatifTelephonique(const std::string& Texte);

  const TypeInfosLogo& InfosLogo() const { return FInfos; }
  const TypeImageBitmap& BitmapSignature() const { return FSignature; }
  const TypeImageBitmap& BitmapLogo() const { return FLogo; }
  const std::string& IndicatifTelephonique() const { return FIndicatif; }

  // The defaults of the logo record.
  static void InfosLogoParDefaut(TypeInfosLogo& Infos);

  // Bases 8 to 10: the 624-byte identity record, and the logo picture read
  // later in the block (assigned directly).
  void LireIdentiteAncienne(const Byte* Fiche624);
  void DefinirLogoAncien(TypeImageBitmap Image) { FLogo = std::move(Image); }

 private:
  void EcrireCorps(IFormatter& Formatter);
  void LireCorps(IFormatter& Formatter);
  void ModifierImage(TypeImageBitmap& Champ, const TypeImageBitmap& Image, Integer Genre);

  TypeInfosLogo FInfos;
  TypeImageBitmap FSignature;
  TypeImageBitmap FLogo;
  std::string FIndicatif;
};

// Writes a picture (byte count, then bytes) and reads one: a count of 0
// leaves it unchanged; a count beyond the bytes left ends the reading of the
// picture (the rest of the stream consumed, the picture unchanged).
void EcrireImageParametres(IFormatter& Formatter, const TypeImageBitmap& Image);
void LireImageParametres(IFormatter& Formatter, TypeImageBitmap& Image);

// Whether the application shows its large fonts.
void DefinirGrandesPolicesApplication(std::function<bool()> Hook);

// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsParametresIdentite();

}  // namespace grd
