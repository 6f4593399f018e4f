#include "engine/parametres/ParametresMonoposte.h"

#include <cstring>

namespace grd {

GRD_DEFINIR_CLASSE(TParametresMonoposte)

namespace {
namespace parametres_mon_detail {

// Bytes 0 to 6, 8 and 20 are flags; 12 to 15 and 16 to 19 are 32-bit
// values. The other bytes keep what they held.
void DroitsParDefaut(TypeDroitsMonoposte& D, Byte Drapeaux, bool AvecOctet8) {
  for (int i = 0; i <= 6; ++i) D[i] = Drapeaux;
  if (AvecOctet8) D[8] = 0;
  D[20] = Drapeaux;
  const Cardinal Zero = 0, Un = 1;
  std::memcpy(D.data() + 12, &Zero, 4);
  std::memcpy(D.data() + 16, &Un, 4);
}

}  // namespace parametres_mon_detail
}  // namespace

TParametresMonoposte::TParametresMonoposte(TNetBase* Base) : TParametresBase(std::string(CodeMonoposte), Base) {}

void TParametresMonoposte::ValeursParDefaut() {
  using parametres_mon_detail::DroitsParDefaut;
  FMotDePasse1.SetValeur("");
  FMotDePasse2.SetValeur("");
  DroitsParDefaut(FDroits1, 1, false);
  DroitsParDefaut(FDroits2, 0, false);
  FDroitsCourants.fill(1);
  DroitsParDefaut(FDroitsCourants, 1, true);
  FReserve = false;
  FCompteurAncien = 0;
}

void TParametresMonoposte::EcrireMonoposte(IFormatter& F) {
  EcrireNom(F);
  F.EcrireBoolean(false);
  EcrireOctetsParametres(F, FMotDePasse1.Octets, TypeMotDePasseCrypte::TailleOctets);
  EcrireOctetsParametres(F, FDroits1.data(), 24);
  EcrireOctetsParametres(F, FMotDePasse2.Octets, TypeMotDePasseCrypte::TailleOctets);
  EcrireOctetsParametres(F, FDroits2.data(), 24);
}

void TParametresMonoposte::LireMonoposte(IFormatter& F) {
  LireNom(F);
  LireBooleenParametres(F);
  TypeMotDePasseCrypte M1, M2;
  TypeDroitsMonoposte D1{}, D2{};
  LireOctetsParametres(F, M1.Octets, TypeMotDePasseCrypte::TailleOctets);
  LireOctetsParametres(F, D1.data(), 24);
  LireOctetsParametres(F, M2.Octets, TypeMotDePasseCrypte::TailleOctets);
  LireOctetsParametres(F, D2.data(), 24);
  FMotDePasse1 = M1;
  FDroits1 = D1;
  FMotDePasse2 = M2;
  FDroits2 = D2;
}

void TParametresMonoposte::LireMonoposteAncien(const Byte* O) {
  FMotDePasse1.DepuisAncienFormat(O, 16, false);
  std::memcpy(FDroits1.data(), O + 16, 24);
  FMotDePasse2.DepuisAncienFormat(O + 40, 16, false);
  std::memcpy(FDroits2.data(), O + 56, 24);
}

}  // namespace grd
