#include "engine/parametres/ParametresImpression.h"

namespace grd {

GRD_DEFINIR_CLASSE(TParametresImpression)

namespace {
namespace parametres_imp_detail {

template <class T>
void Modifier(TParametresImpression& S, T& Champ, T Valeur, Integer Genre) {
  if (Champ == Valeur) return;
  S.MemoriserPourAnnulation();
  Champ = Valeur;
  S.TerminerModification(Genre, [Valeur] {
    if constexpr (std::is_same_v<T, bool>)
      return std::vector<TCustomParametre*>{TParametresBase::ParametreBooleen(Valeur)};
    else
      return std::vector<TCustomParametre*>{TParametresBase::ParametreCardinal(Valeur)};
  });
}

// The byte offsets of the nine report-card options in the earlier 19-byte
// form; the sub-service flag is the byte after.
constexpr Integer PositionsBulletin[9] = {0, 2, 4, 6, 8, 10, 12, 15, 17};

}  // namespace parametres_imp_detail
}  // namespace

TParametresImpression::TParametresImpression(TNetBase* Base) : TParametresBase(std::string(CodeImpression), Base) {}

void TParametresImpression::ValeursParDefautReleve() {
  FReleve = TypeImpressionReleve{true, ToutesOptionsReleve, ToutesOptionsReleve};
}

void TParametresImpression::ValeursParDefaut() {
  FMoyenne = true;
  FAlarme = false;
  FSeuil = 100;
  ValeursParDefautReleve();
  FBulletin = TypeImpressionBulletin{true, ToutesOptionsBulletin, ToutesOptionsBulletin};
}

void TParametresImpression::Ecrire(IFormatter& F) {
  EcrireNom(F);
  F.EcrireBoolean(FMoyenne);
  F.EcrireBoolean(FAlarme);
  F.EcrireCardinal(FSeuil);
  EcrireCanari(F);
  F.EcrireBoolean(FReleve.ImprimerAnnotation);
  F.EcrireCardinal(TMethodesOptionsImpressionServiceReleve::VersCardinal(FReleve.OptionsService));
  F.EcrireCardinal(TMethodesOptionsImpressionServiceReleve::VersCardinal(FReleve.OptionsSousService));
  EcrireCanari(F);
  EcrireCanari(F);
  F.EcrireBoolean(FBulletin.ImprimerAnnotation);
  F.EcrireCardinal(TMethodesOptionsImpressionServiceBulletin::VersCardinal(FBulletin.OptionsService));
  F.EcrireCardinal(TMethodesOptionsImpressionServiceBulletin::VersCardinal(FBulletin.OptionsSousService));
  EcrireCanari(F);
}

void TParametresImpression::Lire(IFormatter& F) {
  LireNom(F);
  FMoyenne = LireBooleenParametres(F);
  FAlarme = LireBooleenParametres(F);
  FSeuil = LireCardinalParametres(F);
  LireGroupeReleve(F);
  LireGroupeBulletin(F);
}

void TParametresImpression::LireGroupeReleve(IFormatter& F) {
  if (VersionBaseInferieure({9, 0, 0, 0})) return;
  if (VersionBaseInferieure({11, 0, 0, 0})) {
    // A teacher-side base stores no marks-report options there.
    if (Base() && Base()->EstBaseCarnelis()) return;
    Byte Octets[17];
    LireOctetsParametres(F, Octets, sizeof Octets);
    ConvertirOptionsServicesReleve(Octets);
    return;
  }
  LireCanari(F);
  FReleve.ImprimerAnnotation = LireBooleenParametres(F);
  FReleve.OptionsService = TMethodesOptionsImpressionServiceReleve::DepuisCardinal(LireCardinalParametres(F));
  FReleve.OptionsSousService = TMethodesOptionsImpressionServiceReleve::DepuisCardinal(LireCardinalParametres(F));
  LireCanari(F);
}

void TParametresImpression::ConvertirOptionsServicesReleve(const Byte* Octets) {
  FReleve.ImprimerAnnotation = Octets[16] != 0;
  for (Integer i = 0; i < 8; ++i) {
    if (Octets[2 * i]) FReleve.OptionsService |= static_cast<Byte>(1u << i);
    if (Octets[2 * i + 1]) FReleve.OptionsSousService |= static_cast<Byte>(1u << i);
  }
}

void TParametresImpression::LireGroupeBulletin(IFormatter& F) {
  if (VersionBaseInferieure({11, 0, 0, 0})) {
    Byte Octets[19];
    LireOctetsParametres(F, Octets, sizeof Octets);
    FBulletin.ImprimerAnnotation = Octets[14] != 0;
    for (Integer i = 0; i < 9; ++i) {
      const Integer P = parametres_imp_detail::PositionsBulletin[i];
      if (Octets[P]) FBulletin.OptionsService |= static_cast<Word>(1u << i);
      if (Octets[P + 1]) FBulletin.OptionsSousService |= static_cast<Word>(1u << i);
    }
    return;
  }
  LireCanari(F);
  FBulletin.ImprimerAnnotation = LireBooleenParametres(F);
  FBulletin.OptionsService = TMethodesOptionsImpressionServiceBulletin::DepuisCardinal(LireCardinalParametres(F));
  FBulletin.OptionsSousService = TMethodesOptionsImpressionServiceBulletin::DepuisCardinal(LireCardinalParametres(F));
  LireCanari(F);
}

void TParametresImpression::ModifierImprimerMoyenneGenerale(bool V) { parametres_imp_detail::Modifier(*this, FMoyenne, V, 0); }
void TParametresImpression::ModifierImpressionAlarmeSurNombrePages(bool V) {
  parametres_imp_detail::Modifier(*this, FAlarme, V, 1);
}
void TParametresImpression::ModifierImpressionSeuilAlarmeSurNombrePages(Cardinal V) {
  parametres_imp_detail::Modifier(*this, FSeuil, V, 2);
}

void TParametresImpression::ModifierParamImpServicesReleve(Cardinal Valeur) {
  ModifierImpressionReleve(TypeImpressionReleve{((Valeur >> 16) & 0xFF) != 0, static_cast<Byte>(Valeur & 0xFF),
                                                static_cast<Byte>((Valeur >> 8) & 0xFF)});
}

void TParametresImpression::ModifierImpressionReleve(const TypeImpressionReleve& N) {
  if (FReleve == N) return;
  const TypeImpressionReleve A = FReleve;
  MemoriserPourAnnulation();
  FReleve = N;
  TerminerModification(3, [&] {
    std::vector<TCustomParametre*> P;
    if (A.ImprimerAnnotation != N.ImprimerAnnotation) P.push_back(ParametreBooleen(N.ImprimerAnnotation, "RIA"));
    if (A.OptionsService != N.OptionsService)
      P.push_back(ParametreCardinal(TMethodesOptionsImpressionServiceReleve::VersCardinal(N.OptionsService), "ROIS"));
    if (A.OptionsSousService != N.OptionsSousService)
      P.push_back(
          ParametreCardinal(TMethodesOptionsImpressionServiceReleve::VersCardinal(N.OptionsSousService), "ROISS"));
    return P;
  });
}

void TParametresImpression::ModifierParamImpBulletin(const TypeImpressionBulletin& N) {
  if (FBulletin == N) return;
  const TypeImpressionBulletin A = FBulletin;
  MemoriserPourAnnulation();
  FBulletin = N;
  TerminerModification(4, [&] {
    std::vector<TCustomParametre*> P;
    if (A.ImprimerAnnotation != N.ImprimerAnnotation) P.push_back(ParametreBooleen(N.ImprimerAnnotation, "BIA"));
    if (A.OptionsService != N.OptionsService)
      P.push_back(ParametreCardinal(TMethodesOptionsImpressionServiceBulletin::VersCardinal(N.OptionsService), "BOIS"));
    if (A.OptionsSousService != N.OptionsSousService)
      P.push_back(
          ParametreCardinal(TMethodesOptionsImpressionServiceBulletin::VersCardinal(N.OptionsSousService), "BOISS"));
    return P;
  });
}

void TParametresImpression::AppliquerModification(Integer Genre, TDictionnaireParametres& P) {
  switch (Genre) {
    case 0: ModifierImprimerMoyenneGenerale(P.ValeurBooleen({})); break;
    case 1: ModifierImpressionAlarmeSurNombrePages(P.ValeurBooleen({})); break;
    case 2: ModifierImpressionSeuilAlarmeSurNombrePages(P.ValeurCardinal({})); break;
    case 3: {
      TypeImpressionReleve R = FReleve;
      Cardinal C = 0;
      P.LireBooleen("RIA", R.ImprimerAnnotation);
      if (P.LireCardinal("ROIS", C)) R.OptionsService = TMethodesOptionsImpressionServiceReleve::DepuisCardinal(C);
      if (P.LireCardinal("ROISS", C)) R.OptionsSousService = TMethodesOptionsImpressionServiceReleve::DepuisCardinal(C);
      ModifierImpressionReleve(R);
      break;
    }
    case 4: {
      TypeImpressionBulletin B = FBulletin;
      Cardinal C = 0;
      P.LireBooleen("BIA", B.ImprimerAnnotation);
      if (P.LireCardinal("BOIS", C)) B.OptionsService = TMethodesOptionsImpressionServiceBulletin::DepuisCardinal(C);
      if (P.LireCardinal("BOISS", C))
        B.OptionsSousService = TMethodesOptionsImpressionServiceBulletin::DepuisCardinal(C);
      ModifierParamImpBulletin(B);
      break;
    }
    default: break;
  }
}

}  // namespace grd
