// The two consultation modes of a base used on one workstation (section
// "MON"): each mode has a password, kept only in its protected 28-byte form
// (never in the clear, never traced), and a 24-byte record of the rights it
// grants, kept as raw bytes (their meaning belongs to the login and
// consultation-mode screens). The setters copy the bytes given, with no
// comparison, no command and no rollback image; received changes are
// ignored.
//
// The section's own Lire and Ecrire handle only its code; the block of a
// base writes and reads the body with EcrireMonoposte and LireMonoposte.
//
// Threads: the GUI thread only.
#pragma once

#include <array>

#include "engine/parametres/ParametresBase.h"
#include "values/LoginCrypte.h"

namespace grd {

using TypeDroitsMonoposte = std::array<Byte, 24>;

class TParametresMonoposte : public TParametresBase {
  GRD_CLASSE(TParametresMonoposte, TParametresBase)
 public:
  explicit TParametresMonoposte(TNetBase* Base);

  void ValeursParDefaut() override;
  void AppliquerModification(Integer, TDictionnaireParametres&) override {}

  // The full stored form, code included: a reserved Boolean (False), the
  // first password, its rights, the second password, its rights.
  void EcrireMonoposte(IFormatter& Formatter);
  void LireMonoposte(IFormatter& Formatter);

  void DefinirMotDePasseMode1(const TypeMotDePasseCrypte& V) { FMotDePasse1 = V; }
  void DefinirMotDePasseMode2(const TypeMotDePasseCrypte& V) { FMotDePasse2 = V; }
  void DefinirDroitsMode1(const TypeDroitsMonoposte& V) { FDroits1 = V; }
  void DefinirDroitsMode2(const TypeDroitsMonoposte& V) { FDroits2 = V; }
  void DefinirDroitsCourants(const TypeDroitsMonoposte& V) { FDroitsCourants = V; }
  void DefinirReserve(bool V) { FReserve = V; }
  void DefinirCompteurAncien(Integer V) { FCompteurAncien = V; }

  const TypeMotDePasseCrypte& MotDePasseMode1() const { return FMotDePasse1; }
  const TypeMotDePasseCrypte& MotDePasseMode2() const { return FMotDePasse2; }
  const TypeDroitsMonoposte& DroitsMode1() const { return FDroits1; }
  const TypeDroitsMonoposte& DroitsMode2() const { return FDroits2; }
  const TypeDroitsMonoposte& DroitsCourants() const { return FDroitsCourants; }
  bool Reserve() const { return FReserve; }
  Integer CompteurAncien() const { return FCompteurAncien; }

  // Bases 8 to 10: 16 bytes of the first password in its earlier scrambled
  // form, 24 bytes of rights, the same for the second mode (80 bytes).
  void LireMonoposteAncien(const Byte* Octets80);

 private:
  TypeMotDePasseCrypte FMotDePasse1;
  TypeDroitsMonoposte FDroits1{};
  TypeMotDePasseCrypte FMotDePasse2;
  TypeDroitsMonoposte FDroits2{};
  TypeDroitsMonoposte FDroitsCourants{};
  bool FReserve = false;
  Integer FCompteurAncien = 0;
};

}  // namespace grd
