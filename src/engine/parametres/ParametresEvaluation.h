// Three small sections of assessment options: notation ("NOT": deviation
// display, averages, default notation kind), export ("EXP": averages not
// calculated) and brevet ("BRE": rounding of the general average, automatic
// assignment thresholds, the national nomenclature).
//
// Threads: the GUI thread only.
#pragma once

#include <array>

#include "engine/parametres/ParametresBase.h"

namespace grd {

enum TypeGenreOutlyra : Byte { SansOutlyra = 0, SurUnNiveau, SurLEtablissement };
// The notation kind of a class (which official periods apply to it).
enum TypeGenreNotation : Byte { Aucun = 0, Trimestrielle, Semestrielle, Annuelle, Multiple };
enum TypeOptionExportMMNonCalculees : Byte { PasDExport = 0, ExportObligatoire, ExportSouple };
enum TypeGenreAffectationAuto : Byte { Aff_Auto_MaitriseA2 = 0, Aff_Auto_Avis = 1 };

// The rounding of the general average, by its ordinal: the values of the
// assessment tables' rounding kinds (0 none, 1 half point up, 2 point up,
// 3 tenth up, 4 nearest half point, 5 nearest point, 6 nearest tenth).
using TypeArrondiGeneral = Byte;
inline constexpr TypeArrondiGeneral ArrondiGeneralDemiPointSuperieur = 1;
inline constexpr TypeArrondiGeneral ArrondiGeneralMaximum = 6;

class TParametresNotation : public TParametresBase {
  GRD_CLASSE(TParametresNotation, TParametresBase)
 public:
  explicit TParametresNotation(TNetBase* Base);

  void ValeursParDefaut() override;
  void Lire(IFormatter& Formatter) override;
  void Ecrire(IFormatter& Formatter) override;
  void AppliquerModification(Integer Genre, TDictionnaireParametres& Parametres) override;

  // Genres 0 to 5.
  void ModifierGenreOutlyraParDefaut(TypeGenreOutlyra Valeur);
  void ModifierEcartOutlyraHaut(Cardinal Valeur);
  void ModifierEcartOutlyraBas(Cardinal Valeur);
  void ModifierAfficherMoyenneGenerale(bool Valeur);
  void ModifierResultatAfficherRegroupement(bool Valeur);
  void ModifierNotationParDefaut(TypeGenreNotation Valeur);

  TypeGenreOutlyra GenreOutlyraParDefaut() const { return FGenreOutlyra; }
  Cardinal EcartOutlyraHaut() const { return FEcartHaut; }
  Cardinal EcartOutlyraBas() const { return FEcartBas; }
  bool AfficherMoyenneGenerale() const { return FAfficherMoyenne; }
  bool ResultatAfficherRegroupement() const { return FRegroupement; }
  TypeGenreNotation NotationParDefaut() const { return FNotation; }

 private:
  TypeGenreOutlyra FGenreOutlyra = SansOutlyra;
  Cardinal FEcartHaut = 0;
  Cardinal FEcartBas = 0;
  bool FAfficherMoyenne = false;
  bool FRegroupement = false;
  TypeGenreNotation FNotation = Aucun;
};

class TParametresExport : public TParametresBase {
  GRD_CLASSE(TParametresExport, TParametresBase)
 public:
  explicit TParametresExport(TNetBase* Base);

  void ValeursParDefaut() override;
  void Lire(IFormatter& Formatter) override;
  void Ecrire(IFormatter& Formatter) override;
  void AppliquerModification(Integer Genre, TDictionnaireParametres& Parametres) override;

  // Genres 0 and 1.
  void ModifierOptionExportMMNonCalculees(TypeOptionExportMMNonCalculees Valeur);
  void ModifierOptionExportMMFacultative(bool Valeur);

  TypeOptionExportMMNonCalculees OptionExportMMNonCalculees() const { return FOption; }
  bool OptionExportMMFacultative() const { return FFacultative; }

 private:
  TypeOptionExportMMNonCalculees FOption = PasDExport;
  bool FFacultative = false;
};

class TParametresBrevet : public TParametresBase {
  GRD_CLASSE(TParametresBrevet, TParametresBase)
 public:
  explicit TParametresBrevet(TNetBase* Base);

  void ValeursParDefaut() override;
  void Lire(IFormatter& Formatter) override;
  void Ecrire(IFormatter& Formatter) override;
  // Genre 1 requires both "GSAM" and "SAM" (an absent one raises).
  void AppliquerModification(Integer Genre, TDictionnaireParametres& Parametres) override;

  // Genres 0 to 2.
  void ModifierArrondiGeneral(TypeArrondiGeneral Valeur);
  void ModifierSeuilAffectationMaitrise(TypeGenreAffectationAuto Genre, Cardinal Valeur);
  void ModifierUtiliserNomenclatureNOTANET(bool Valeur);

  TypeArrondiGeneral ArrondiGeneral() const { return FArrondi; }
  // The threshold of a genre (its ordinal on 7 bits; an ordinal past the two
  // thresholds raises ERangeError): a mark for Aff_Auto_MaitriseA2 (integer
  // part in bits 8 to 14, hundredths in the low byte), a mark sum for
  // Aff_Auto_Avis (integer part times 256 plus hundredths).
  Cardinal SeuilAffectationMaitrise(Byte Genre) const;
  bool UtiliserNomenclatureNOTANET() const { return FNotanet; }

  // The thresholds' defaults (the earlier block of bases before 10.0.0.0).
  void SeuilsParDefaut();
  // Direct assignment for the earlier block (no command, no image).
  void DefinirSeuilsAnciens(Cardinal MaitriseA2, Cardinal Avis) { FSeuils = {MaitriseA2, Avis}; }

 private:
  TypeArrondiGeneral FArrondi = 0;
  std::array<Cardinal, 2> FSeuils = {};
  bool FNotanet = false;
};

}  // namespace grd
