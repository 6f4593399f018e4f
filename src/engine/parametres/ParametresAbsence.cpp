#include "engine/parametres/ParametresAbsence.h"

namespace grd {

GRD_DEFINIR_CLASSE(TParametresAbsence)

namespace {
namespace parametres_abs_detail {

template <class T>
void Modifier(TParametresAbsence& S, T& Champ, T Valeur, Integer Genre) {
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

}  // namespace parametres_abs_detail
}  // namespace

TParametresAbsence::TParametresAbsence(TNetBase* Base) : TParametresBase(std::string(CodeAbsence), Base) {}

void TParametresAbsence::ValeursParDefaut() {
  FDemiJourneeBrute = true;
  FReglementAuto = false;
  FModeles = TypeModelesMotifInconnu{};
  FPriseEnCompteCours = false;
  FSaisieOuverte = false;
  FDureeRetard = 5;
  FProfSupprime = false;
}

void TParametresAbsence::Ecrire(IFormatter& F) {
  EcrireNom(F);
  F.EcrireBoolean(FDemiJourneeBrute);
  F.EcrireBoolean(FReglementAuto);
  F.EcrireCardinal(FModeles.LettreTypeAbsenceDeMotifInconnu);
  F.EcrireCardinal(FModeles.LettreTypeRetardDeMotifInconnu);
  F.EcrireCardinal(FModeles.SMSTypeAbsenceDeMotifInconnu);
  F.EcrireCardinal(FModeles.SMSTypeRetardDeMotifInconnu);
  F.EcrireBoolean(FPriseEnCompteCours);
  F.EcrireBoolean(FSaisieOuverte);
  F.EcrireCardinal(FDureeRetard);
  F.EcrireBoolean(FProfSupprime);
}

void TParametresAbsence::Lire(IFormatter& F) {
  LireNom(F);
  FDemiJourneeBrute = LireBooleenParametres(F);
  FReglementAuto = LireBooleenParametres(F);
  FModeles.LettreTypeAbsenceDeMotifInconnu = LireCardinalParametres(F);
  FModeles.LettreTypeRetardDeMotifInconnu = LireCardinalParametres(F);
  FModeles.SMSTypeAbsenceDeMotifInconnu = LireCardinalParametres(F);
  FModeles.SMSTypeRetardDeMotifInconnu = LireCardinalParametres(F);
  FPriseEnCompteCours = LireBooleenParametres(F);
  FSaisieOuverte = LireBooleenParametres(F);
  FDureeRetard = LireCardinalParametres(F);
  FProfSupprime = LireBooleenParametres(F);
}

void TParametresAbsence::ModifierDemiJourneeBruteBulletin(bool V) {
  parametres_abs_detail::Modifier(*this, FDemiJourneeBrute, V, 0);
}
void TParametresAbsence::ModifierReglementAbsenceAuto(bool V) { parametres_abs_detail::Modifier(*this, FReglementAuto, V, 1); }

void TParametresAbsence::ModifierModelesMotifInconnu(const TypeModelesMotifInconnu& N) {
  if (FModeles == N) return;
  const TypeModelesMotifInconnu A = FModeles;
  MemoriserPourAnnulation();
  FModeles = N;
  TerminerModification(2, [&] {
    std::vector<TCustomParametre*> P;
    auto Ajouter = [&P](Cardinal Ancien, Cardinal Nouveau, const char* Cle) {
      if (Ancien != Nouveau) P.push_back(ParametreCardinal(Nouveau, Cle));
    };
    Ajouter(A.LettreTypeAbsenceDeMotifInconnu, N.LettreTypeAbsenceDeMotifInconnu, "LTA");
    Ajouter(A.LettreTypeRetardDeMotifInconnu, N.LettreTypeRetardDeMotifInconnu, "LTR");
    Ajouter(A.SMSTypeAbsenceDeMotifInconnu, N.SMSTypeAbsenceDeMotifInconnu, "STA");
    Ajouter(A.SMSTypeRetardDeMotifInconnu, N.SMSTypeRetardDeMotifInconnu, "STR");
    return P;
  });
}

void TParametresAbsence::ModifierPriseEnCompteCoursCalculDansDJ(bool V) {
  parametres_abs_detail::Modifier(*this, FPriseEnCompteCours, V, 3);
}
void TParametresAbsence::ModifierSaisieAbsOuverteAutorisee(bool V) {
  parametres_abs_detail::Modifier(*this, FSaisieOuverte, V, 4);
}
void TParametresAbsence::ModifierDureeRetardDefaut(Cardinal V) { parametres_abs_detail::Modifier(*this, FDureeRetard, V, 5); }
void TParametresAbsence::ModifierAutorisationProfASupprimerAbsenceVS(bool V) {
  parametres_abs_detail::Modifier(*this, FProfSupprime, V, 6);
}

void TParametresAbsence::AppliquerModification(Integer Genre, TDictionnaireParametres& P) {
  switch (Genre) {
    case 0: ModifierDemiJourneeBruteBulletin(P.ValeurBooleen({})); break;
    case 1: ModifierReglementAbsenceAuto(P.ValeurBooleen({})); break;
    case 2: {
      TypeModelesMotifInconnu M = FModeles;
      P.LireCardinal("LTA", M.LettreTypeAbsenceDeMotifInconnu);
      P.LireCardinal("LTR", M.LettreTypeRetardDeMotifInconnu);
      P.LireCardinal("STA", M.SMSTypeAbsenceDeMotifInconnu);
      P.LireCardinal("STR", M.SMSTypeRetardDeMotifInconnu);
      ModifierModelesMotifInconnu(M);
      break;
    }
    case 3: ModifierPriseEnCompteCoursCalculDansDJ(P.ValeurBooleen({})); break;
    case 4: ModifierSaisieAbsOuverteAutorisee(P.ValeurBooleen({})); break;
    case 5: ModifierDureeRetardDefaut(P.ValeurCardinal({})); break;
    case 6: ModifierAutorisationProfASupprimerAbsenceVS(P.ValeurBooleen({})); break;
    default: break;
  }
}

}  // namespace grd
