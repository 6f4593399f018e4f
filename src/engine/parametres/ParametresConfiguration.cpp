#include "engine/parametres/ParametresConfiguration.h"

#include <cstring>

#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TParametresConfiguration)

namespace {
namespace parametres_cfg_detail {

template <class T>
T Lu(const Byte* Octets, Integer Position) {
  T V{};
  std::memcpy(&V, Octets + Position, sizeof V);
  return V;
}

// The group of genre 10 in stored order, with the key of each flag.
struct TDrapeauService {
  bool TypeServicesParDefaut::*Champ;
  const char* Cle;
};
constexpr TDrapeauService DrapeauxServices[11] = {
    {&TypeServicesParDefaut::AvecSousServices, "ASS"},
    {&TypeServicesParDefaut::AvecMoyennesSousServices, "AMSS"},
    {&TypeServicesParDefaut::AvecMoyenneMatiere, "AMM"},
    {&TypeServicesParDefaut::AppreciationParSousService, "APSS"},
    {&TypeServicesParDefaut::ProfResponsable, "PR"},
    {&TypeServicesParDefaut::AfficherProfServiceSansSousServices, "APSSS"},
    {&TypeServicesParDefaut::AfficherProfServiceMonoEnseignant, "APSME"},
    {&TypeServicesParDefaut::ToutProfSurLigneResponsable, "TPLR"},
    {&TypeServicesParDefaut::ProfSousMatiere, "PSM"},
    {&TypeServicesParDefaut::MatiereSousService, "MSS"},
    {&TypeServicesParDefaut::MatiereProfSurMemeLigne, "MPSML"},
};

std::string CleCreneau(const char* Prefixe, Integer Creneau) { return Format("%s%d", {Prefixe, Creneau}); }

}  // namespace parametres_cfg_detail
}  // namespace

TParametresConfiguration::TParametresConfiguration(TNetBase* Base)
    : TParametresBase(std::string(CodeConfiguration), Base) {}

void TParametresConfiguration::ValeursParDefaut() {
  FNomFichierDOS = false;
  FCompresser = true;
  FGestionFilieres = true;
  FDatesReservees = {};
  FSuspension = TypeSuspensionImport{};
  FSuspension.Creneaux[0] = {false, 1.0 / 3.0, 0.5};
  FSuspension.Creneaux[1] = {false, 7.0 / 12.0, 0.75};
  FNumeroCourrier = 0;
  FEntreprise = true;
  FENT = false;
  FAppelsNonFaits = true;
  FRepas = {true, false};
  FServices = TypeServicesParDefaut{true, true, true, false, true, true, true, false, true, true, false};
  FDeconnexion = TypeDeconnexionAutomatique{false, 3600};
}

// ---- Stored form

void TParametresConfiguration::Ecrire(IFormatter& F) {
  EcrireNom(F);
  F.EcrireBoolean(FNomFichierDOS);
  F.EcrireBoolean(FCompresser);
  F.EcrireBoolean(FGestionFilieres);
  for (TDateTime D : FDatesReservees) F.EcrireDateTime(D);
  EcrireCanari(F);
  F.EcrireDateTime(FSuspension.DateFinSuspensionImport);
  for (const auto& C : FSuspension.Creneaux) {
    F.EcrireBoolean(C.Active);
    F.EcrireDateTime(C.HeureDebut);
    F.EcrireDateTime(C.HeureFin);
  }
  EcrireCanari(F);
  F.EcrireCardinal(FNumeroCourrier);
  F.EcrireBoolean(FEntreprise);
  F.EcrireBoolean(FENT);
  F.EcrireBoolean(FAppelsNonFaits);
  EcrireCanari(F);
  F.EcrireBoolean(FRepas[RepasMidi]);
  F.EcrireBoolean(FRepas[RepasSoir]);
  EcrireCanari(F);
  EcrireCanari(F);
  for (const auto& D : parametres_cfg_detail::DrapeauxServices) F.EcrireBoolean(FServices.*D.Champ);
  EcrireCanari(F);
  EcrireCanari(F);
  F.EcrireBoolean(FDeconnexion.ActivationDeconnexionAutomatique);
  F.EcrireCardinal(FDeconnexion.DelaiDeconnexionAutomatique);
  EcrireCanari(F);
}

void TParametresConfiguration::Lire(IFormatter& F) {
  LireNom(F);
  FNomFichierDOS = LireBooleenParametres(F);
  FCompresser = LireBooleenParametres(F);
  FGestionFilieres = LireBooleenParametres(F);
  // The reserved dates are read and not used.
  for (TDateTime& D : FDatesReservees) D = LireDateParametres(F);
  LireSuspensionImport(F);
  FNumeroCourrier = LireCardinalParametres(F);
  FEntreprise = LireBooleenParametres(F);
  FENT = LireBooleenParametres(F);
  FAppelsNonFaits = LireBooleenParametres(F);
  LireCanari(F);
  FRepas[RepasMidi] = LireBooleenParametres(F);
  FRepas[RepasSoir] = LireBooleenParametres(F);
  LireCanari(F);
  LireServicesParDefaut(F);
  LireCanari(F);
  FDeconnexion.ActivationDeconnexionAutomatique = LireBooleenParametres(F);
  FDeconnexion.DelaiDeconnexionAutomatique = LireCardinalParametres(F);
  LireCanari(F);
}

void TParametresConfiguration::LireSuspensionImport(IFormatter& F) {
  using parametres_cfg_detail::Lu;
  if (VersionBaseInferieure({11, 0, 0, 0})) {
    Byte Octets[56];
    LireOctetsParametres(F, Octets, sizeof Octets);
    FSuspension.DateFinSuspensionImport = Lu<TDateTime>(Octets, 0);
    for (Integer i = 0; i < 2; ++i) {
      const Integer P = 8 + 24 * i;
      FSuspension.Creneaux[i] = {Octets[P] != 0, Lu<TDateTime>(Octets, P + 8), Lu<TDateTime>(Octets, P + 16)};
    }
    return;
  }
  LireCanari(F);
  FSuspension.DateFinSuspensionImport = LireDateParametres(F);
  for (auto& C : FSuspension.Creneaux) {
    C.Active = LireBooleenParametres(F);
    C.HeureDebut = LireDateParametres(F);
    C.HeureFin = LireDateParametres(F);
  }
  LireCanari(F);
}

void TParametresConfiguration::LireServicesParDefaut(IFormatter& F) {
  using parametres_cfg_detail::DrapeauxServices;
  if (VersionBaseInferieure({9, 0, 0, 0})) {
    // Nine flags: the two display flags (6th and 7th) are not stored.
    Byte Octets[9];
    LireOctetsParametres(F, Octets, sizeof Octets);
    Integer i = 0;
    for (Integer d = 0; d < 11; ++d) {
      if (d == 5 || d == 6) continue;
      FServices.*DrapeauxServices[d].Champ = Octets[i++] != 0;
    }
  } else if (VersionBaseInferieure({11, 0, 0, 0})) {
    Byte Octets[11];
    LireOctetsParametres(F, Octets, sizeof Octets);
    for (Integer d = 0; d < 11; ++d) FServices.*DrapeauxServices[d].Champ = Octets[d] != 0;
  } else {
    LireCanari(F);
    for (const auto& D : DrapeauxServices) FServices.*D.Champ = LireBooleenParametres(F);
    LireCanari(F);
  }
}

// ---- Setters

namespace {
namespace parametres_cfg_detail {

void ModifierBooleen(TParametresConfiguration& S, bool& Champ, bool Valeur, Integer Genre) {
  if (Champ == Valeur) return;
  S.MemoriserPourAnnulation();
  Champ = Valeur;
  S.TerminerModification(Genre, [Valeur] { return std::vector<TCustomParametre*>{TParametresBase::ParametreBooleen(Valeur)}; });
}

}  // namespace parametres_cfg_detail
}  // namespace

void TParametresConfiguration::ModifierNomFichierDOS(bool V) { parametres_cfg_detail::ModifierBooleen(*this, FNomFichierDOS, V, 0); }
void TParametresConfiguration::ModifierCompresserFichierDeNotes(bool V) {
  parametres_cfg_detail::ModifierBooleen(*this, FCompresser, V, 1);
}

void TParametresConfiguration::ModifierGestionFilieres(bool V) {
  if (FGestionFilieres == V) return;
  parametres_cfg_detail::ModifierBooleen(*this, FGestionFilieres, V, 2);
  bool Argument = V;
  PublierApresModification(&Argument, "FILIERE");
}

void TParametresConfiguration::ModifierSuspensionImport(const TypeSuspensionImport& N) {
  if (FSuspension == N) return;
  const TypeSuspensionImport A = FSuspension;
  MemoriserPourAnnulation();
  FSuspension = N;
  TerminerModification(4, [&] {
    using parametres_cfg_detail::CleCreneau;
    std::vector<TCustomParametre*> P;
    if (A.DateFinSuspensionImport != N.DateFinSuspensionImport)
      P.push_back(ParametreDateTime(N.DateFinSuspensionImport, "DFSI"));
    for (Integer i = 0; i < 2; ++i) {
      if (A.Creneaux[i].Active != N.Creneaux[i].Active)
        P.push_back(ParametreBooleen(N.Creneaux[i].Active, CleCreneau("SA", i + 1)));
      if (A.Creneaux[i].HeureDebut != N.Creneaux[i].HeureDebut)
        P.push_back(ParametreDateTime(N.Creneaux[i].HeureDebut, CleCreneau("SD", i + 1)));
      if (A.Creneaux[i].HeureFin != N.Creneaux[i].HeureFin)
        P.push_back(ParametreDateTime(N.Creneaux[i].HeureFin, CleCreneau("SF", i + 1)));
    }
    return P;
  });
}

void TParametresConfiguration::ModifierNumeroCourrier(Cardinal V) {
  if (FNumeroCourrier == V) return;
  MemoriserPourAnnulation();
  FNumeroCourrier = V;
  TerminerModification(5, [V] { return std::vector<TCustomParametre*>{ParametreCardinal(V)}; });
}

void TParametresConfiguration::ModifierGestionEntrepriseActive(bool V) {
  parametres_cfg_detail::ModifierBooleen(*this, FEntreprise, V, 6);
}
void TParametresConfiguration::ModifierGestionENTActive(bool V) { parametres_cfg_detail::ModifierBooleen(*this, FENT, V, 7); }
void TParametresConfiguration::ModifierGestionAppelsNonFaits(bool V) {
  parametres_cfg_detail::ModifierBooleen(*this, FAppelsNonFaits, V, 8);
}

void TParametresConfiguration::ModifierActivationsParGenreRepas(const std::array<bool, 2>& N) {
  if (FRepas == N) return;
  const std::array<bool, 2> A = FRepas;
  MemoriserPourAnnulation();
  FRepas = N;
  TerminerModification(9, [&] {
    std::vector<TCustomParametre*> P;
    if (A[RepasMidi] != N[RepasMidi]) P.push_back(ParametreBooleen(N[RepasMidi], "ADPM"));
    if (A[RepasSoir] != N[RepasSoir]) P.push_back(ParametreBooleen(N[RepasSoir], "ADPS"));
    return P;
  });
}

void TParametresConfiguration::ModifierActivationParGenreRepas(TypeGenreRepasEleve Genre, bool Valeur) {
  std::array<bool, 2> N = FRepas;
  N.at(Genre) = Valeur;
  ModifierActivationsParGenreRepas(N);
}

void TParametresConfiguration::ModifierServicesParDefaut(const TypeServicesParDefaut& N) {
  if (FServices == N) return;
  const TypeServicesParDefaut A = FServices;
  MemoriserPourAnnulation();
  FServices = N;
  TerminerModification(10, [&] {
    std::vector<TCustomParametre*> P;
    for (const auto& D : parametres_cfg_detail::DrapeauxServices)
      if (A.*D.Champ != N.*D.Champ) P.push_back(ParametreBooleen(N.*D.Champ, D.Cle));
    return P;
  });
}

void TParametresConfiguration::ModifierDeconnexionAutomatique(const TypeDeconnexionAutomatique& N) {
  if (FDeconnexion == N) return;
  const TypeDeconnexionAutomatique A = FDeconnexion;
  MemoriserPourAnnulation();
  FDeconnexion = N;
  TerminerModification(11, [&] {
    std::vector<TCustomParametre*> P;
    if (A.ActivationDeconnexionAutomatique != N.ActivationDeconnexionAutomatique)
      P.push_back(ParametreBooleen(N.ActivationDeconnexionAutomatique, "DECO"));
    if (A.DelaiDeconnexionAutomatique != N.DelaiDeconnexionAutomatique)
      P.push_back(ParametreCardinal(N.DelaiDeconnexionAutomatique, "DELAI"));
    return P;
  });
  TypeDeconnexionAutomatique Argument = FDeconnexion;
  PublierApresModification(&Argument, "DECONNEXION");
}

// ---- Received changes

void TParametresConfiguration::AppliquerModification(Integer Genre, TDictionnaireParametres& P) {
  switch (Genre) {
    case 0: ModifierNomFichierDOS(P.ValeurBooleen({})); break;
    case 1: ModifierCompresserFichierDeNotes(P.ValeurBooleen({})); break;
    case 2: ModifierGestionFilieres(P.ValeurBooleen({})); break;
    case 4: {
      using parametres_cfg_detail::CleCreneau;
      TypeSuspensionImport S = FSuspension;
      P.LireDateTime("DFSI", S.DateFinSuspensionImport);
      for (Integer i = 0; i < 2; ++i) {
        P.LireBooleen(CleCreneau("SA", i + 1), S.Creneaux[i].Active);
        P.LireDateTime(CleCreneau("SD", i + 1), S.Creneaux[i].HeureDebut);
        P.LireDateTime(CleCreneau("SF", i + 1), S.Creneaux[i].HeureFin);
      }
      ModifierSuspensionImport(S);
      break;
    }
    case 5: ModifierNumeroCourrier(P.ValeurCardinal({})); break;
    case 6: ModifierGestionEntrepriseActive(P.ValeurBooleen({})); break;
    case 7: ModifierGestionENTActive(P.ValeurBooleen({})); break;
    case 8: ModifierGestionAppelsNonFaits(P.ValeurBooleen({})); break;
    case 9: {
      std::array<bool, 2> R = FRepas;
      P.LireBooleen("ADPM", R[RepasMidi]);
      P.LireBooleen("ADPS", R[RepasSoir]);
      ModifierActivationsParGenreRepas(R);
      break;
    }
    case 10: {
      TypeServicesParDefaut S = FServices;
      for (const auto& D : parametres_cfg_detail::DrapeauxServices) P.LireBooleen(D.Cle, S.*D.Champ);
      ModifierServicesParDefaut(S);
      break;
    }
    case 11: {
      TypeDeconnexionAutomatique D = FDeconnexion;
      P.LireBooleen("DECO", D.ActivationDeconnexionAutomatique);
      P.LireCardinal("DELAI", D.DelaiDeconnexionAutomatique);
      ModifierDeconnexionAutomatique(D);
      break;
    }
    default: break;
  }
}

}  // namespace grd
