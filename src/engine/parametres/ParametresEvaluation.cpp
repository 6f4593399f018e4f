#include "engine/parametres/ParametresEvaluation.h"

#include "platform/Exceptions.h"

namespace grd {

GRD_DEFINIR_CLASSE(TParametresNotation)
GRD_DEFINIR_CLASSE(TParametresExport)
GRD_DEFINIR_CLASSE(TParametresBrevet)

namespace {
namespace parametres_eval_detail {

// One unnamed value: a Boolean, or a Cardinal (enumerations by ordinal).
template <class T>
void Modifier(TParametresBase& S, T& Champ, T Valeur, Integer Genre) {
  if (Champ == Valeur) return;
  S.MemoriserPourAnnulation();
  Champ = Valeur;
  S.TerminerModification(Genre, [Valeur] {
    if constexpr (std::is_same_v<T, bool>)
      return std::vector<TCustomParametre*>{TParametresBase::ParametreBooleen(Valeur)};
    else
      return std::vector<TCustomParametre*>{TParametresBase::ParametreCardinal(static_cast<Cardinal>(Valeur))};
  });
}

// An ordinal read from a stored or received Cardinal; outside the type's
// range it is refused.
template <class E>
E Ordinal(Cardinal Valeur, Cardinal Maximum) {
  if (Valeur > Maximum) throw ERangeError("Valeur d'énumération hors limites");
  return static_cast<E>(Valeur);
}

}  // namespace parametres_eval_detail
}  // namespace

// ---- NOT

TParametresNotation::TParametresNotation(TNetBase* Base) : TParametresBase(std::string(CodeNotation), Base) {}

void TParametresNotation::ValeursParDefaut() {
  FGenreOutlyra = SurLEtablissement;
  FEcartHaut = 2;
  FEcartBas = 2;
  FAfficherMoyenne = true;
  FRegroupement = false;
  FNotation = Trimestrielle;
}

void TParametresNotation::Ecrire(IFormatter& F) {
  EcrireNom(F);
  F.EcrireCardinal(FGenreOutlyra);
  F.EcrireCardinal(FEcartHaut);
  F.EcrireCardinal(FEcartBas);
  F.EcrireCardinal(FNotation);
  F.EcrireBoolean(FAfficherMoyenne);
  F.EcrireBoolean(FRegroupement);
}

void TParametresNotation::Lire(IFormatter& F) {
  using parametres_eval_detail::Ordinal;
  LireNom(F);
  FGenreOutlyra = Ordinal<TypeGenreOutlyra>(LireCardinalParametres(F), SurLEtablissement);
  FEcartHaut = LireCardinalParametres(F);
  FEcartBas = LireCardinalParametres(F);
  FNotation = Ordinal<TypeGenreNotation>(LireCardinalParametres(F), Multiple);
  FAfficherMoyenne = LireBooleenParametres(F);
  FRegroupement = LireBooleenParametres(F);
}

void TParametresNotation::ModifierGenreOutlyraParDefaut(TypeGenreOutlyra V) {
  parametres_eval_detail::Modifier(*this, FGenreOutlyra, V, 0);
}
void TParametresNotation::ModifierEcartOutlyraHaut(Cardinal V) { parametres_eval_detail::Modifier(*this, FEcartHaut, V, 1); }
void TParametresNotation::ModifierEcartOutlyraBas(Cardinal V) { parametres_eval_detail::Modifier(*this, FEcartBas, V, 2); }
void TParametresNotation::ModifierAfficherMoyenneGenerale(bool V) {
  parametres_eval_detail::Modifier(*this, FAfficherMoyenne, V, 3);
}
void TParametresNotation::ModifierResultatAfficherRegroupement(bool V) {
  parametres_eval_detail::Modifier(*this, FRegroupement, V, 4);
}
void TParametresNotation::ModifierNotationParDefaut(TypeGenreNotation V) {
  parametres_eval_detail::Modifier(*this, FNotation, V, 5);
}

void TParametresNotation::AppliquerModification(Integer Genre, TDictionnaireParametres& P) {
  using parametres_eval_detail::Ordinal;
  switch (Genre) {
    case 0: ModifierGenreOutlyraParDefaut(Ordinal<TypeGenreOutlyra>(P.ValeurCardinal({}), SurLEtablissement)); break;
    case 1: ModifierEcartOutlyraHaut(P.ValeurCardinal({})); break;
    case 2: ModifierEcartOutlyraBas(P.ValeurCardinal({})); break;
    case 3: ModifierAfficherMoyenneGenerale(P.ValeurBooleen({})); break;
    case 4: ModifierResultatAfficherRegroupement(P.ValeurBooleen({})); break;
    case 5: ModifierNotationParDefaut(Ordinal<TypeGenreNotation>(P.ValeurCardinal({}), Multiple)); break;
    default: break;
  }
}

// ---- EXP

TParametresExport::TParametresExport(TNetBase* Base) : TParametresBase(std::string(CodeExport), Base) {}

void TParametresExport::ValeursParDefaut() {
  FOption = PasDExport;
  FFacultative = false;
}

void TParametresExport::Ecrire(IFormatter& F) {
  EcrireNom(F);
  F.EcrireCardinal(FOption);
  F.EcrireBoolean(FFacultative);
}

void TParametresExport::Lire(IFormatter& F) {
  LireNom(F);
  FOption = parametres_eval_detail::Ordinal<TypeOptionExportMMNonCalculees>(LireCardinalParametres(F), ExportSouple);
  FFacultative = LireBooleenParametres(F);
}

void TParametresExport::ModifierOptionExportMMNonCalculees(TypeOptionExportMMNonCalculees V) {
  parametres_eval_detail::Modifier(*this, FOption, V, 0);
}
void TParametresExport::ModifierOptionExportMMFacultative(bool V) { parametres_eval_detail::Modifier(*this, FFacultative, V, 1); }

void TParametresExport::AppliquerModification(Integer Genre, TDictionnaireParametres& P) {
  switch (Genre) {
    case 0:
      ModifierOptionExportMMNonCalculees(
          parametres_eval_detail::Ordinal<TypeOptionExportMMNonCalculees>(P.ValeurCardinal({}), ExportSouple));
      break;
    case 1: ModifierOptionExportMMFacultative(P.ValeurBooleen({})); break;
    default: break;
  }
}

// ---- BRE

TParametresBrevet::TParametresBrevet(TNetBase* Base) : TParametresBase(std::string(CodeBrevet), Base) {}

void TParametresBrevet::SeuilsParDefaut() { FSeuils = {0x0A00, 0x6E00}; }

void TParametresBrevet::ValeursParDefaut() {
  FArrondi = ArrondiGeneralDemiPointSuperieur;
  SeuilsParDefaut();
  FNotanet = false;
}

Cardinal TParametresBrevet::SeuilAffectationMaitrise(Byte Genre) const {
  const Byte Rang = Genre & 0x7F;
  if (Rang >= FSeuils.size()) throw ERangeError("Genre d'affectation automatique hors limites");
  return FSeuils[Rang];
}

void TParametresBrevet::Ecrire(IFormatter& F) {
  EcrireNom(F);
  F.EcrireCardinal(FArrondi);
  EcrireCanari(F);
  F.EcrireCardinal(FSeuils[Aff_Auto_MaitriseA2]);
  F.EcrireCardinal(FSeuils[Aff_Auto_Avis]);
  EcrireCanari(F);
  F.EcrireBoolean(FNotanet);
}

void TParametresBrevet::Lire(IFormatter& F) {
  LireNom(F);
  FArrondi = parametres_eval_detail::Ordinal<TypeArrondiGeneral>(LireCardinalParametres(F), ArrondiGeneralMaximum);
  LireCanari(F);
  FSeuils[Aff_Auto_MaitriseA2] = LireCardinalParametres(F);
  FSeuils[Aff_Auto_Avis] = LireCardinalParametres(F);
  LireCanari(F);
  FNotanet = LireBooleenParametres(F);
}

void TParametresBrevet::ModifierArrondiGeneral(TypeArrondiGeneral V) {
  parametres_eval_detail::Modifier(*this, FArrondi, V, 0);
}

void TParametresBrevet::ModifierSeuilAffectationMaitrise(TypeGenreAffectationAuto Genre, Cardinal Valeur) {
  Cardinal& Champ = FSeuils.at(Genre);
  if (Champ == Valeur) return;
  MemoriserPourAnnulation();
  Champ = Valeur;
  TerminerModification(1, [Genre, Valeur] {
    return std::vector<TCustomParametre*>{ParametreCardinal(Genre, "GSAM"), ParametreCardinal(Valeur, "SAM")};
  });
}

void TParametresBrevet::ModifierUtiliserNomenclatureNOTANET(bool V) { parametres_eval_detail::Modifier(*this, FNotanet, V, 2); }

void TParametresBrevet::AppliquerModification(Integer Genre, TDictionnaireParametres& P) {
  using parametres_eval_detail::Ordinal;
  switch (Genre) {
    case 0: ModifierArrondiGeneral(Ordinal<TypeArrondiGeneral>(P.ValeurCardinal({}), ArrondiGeneralMaximum)); break;
    case 1: {
      const Cardinal G = P.ValeurCardinal("GSAM");
      const Cardinal V = P.ValeurCardinal("SAM");
      ModifierSeuilAffectationMaitrise(Ordinal<TypeGenreAffectationAuto>(G, Aff_Auto_Avis), V);
      break;
    }
    case 2: ModifierUtiliserNomenclatureNOTANET(P.ValeurBooleen({})); break;
    default: break;
  }
}

}  // namespace grd
