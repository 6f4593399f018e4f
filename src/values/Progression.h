// The progress interface of long tasks: a title, a second line, a value
// between a minimum and a maximum, an interrupt request, show and hide. The
// controls' progress windows implement it; the layers below the screens
// (the communication layer, the program's base) receive it through their
// hooks.
#pragma once

#include <string>

#include "framework/ObjetInterfacable.h"
#include "platform/Types.h"

namespace grd {

// The options of a progress window, bit N for option N.
enum TKVPatienceOption : Byte {
  KVPOAvecInterruption,
  KVPOInfinie,
  KVPODecroissant,
  KVPOInfoSecondaire,
  KVPOActualisationSurTimer,
  KVPOProgressionSouple,
  KVPOPourcentageProgression,
  KVPOChiffreProgression,
  KVPOAfficherRestant,
};
using TKVPatienceOptions = Word;

constexpr TKVPatienceOptions OptionPatience(TKVPatienceOption O) { return static_cast<TKVPatienceOptions>(1u << O); }
constexpr bool AOptionPatience(TKVPatienceOptions Options, TKVPatienceOption O) { return Options & OptionPatience(O); }

struct IProgression : virtual IInterface {
  static constexpr TGUID IID = "{6690DAC9-3298-4B0B-85A8-3BD4688EC613}"_guid;
  // The user asked to interrupt.
  virtual bool EstInterrompu() = 0;
  virtual void ChangerTitre(const std::string& Texte) = 0;
  virtual void SetTexteInfoProgression(const std::string& Texte) = 0;
  virtual void SetValeur(Cardinal Valeur) = 0;
  virtual void SetValeurMin(Cardinal Valeur) = 0;
  virtual void SetValeurMax(Cardinal Valeur) = 0;
  virtual void Avancer(Cardinal Pas) = 0;
  virtual void SetOptions(TKVPatienceOptions Options) = 0;
  virtual TKVPatienceOptions GetOptions() = 0;
  virtual void Afficher() = 0;
  virtual void Masquer() = 0;
};

}  // namespace grd
