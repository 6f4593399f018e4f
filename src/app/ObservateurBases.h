// The main window's watch on the open bases: it follows the base at
// position 0 from its creation to its removal, and each of that base's
// events (file name, content, loaded, user information) has the window
// rebuild its title.
#pragma once

#include <functional>

#include "framework/Evenements.h"

namespace grd {

class TNetBase;

class TObservateurBasesPrincipale : public TObjetAbonne {
  GRD_CLASSE(TObservateurBasesPrincipale, TObjetAbonne)
 public:
  // Subscribes to the registry of open bases (and to the base at position
  // 0 when it exists already).
  TObservateurBasesPrincipale();
  ~TObservateurBasesPrincipale() override;

  // What each event of the base runs.
  std::function<void()> SurEvenementBase;
  // The same with the event's identifier.
  std::function<void(TypeEventId Evenement)> SurEvenement;

  bool Recevoir(TObjetAbonnant* Emetteur, TypeEventId EventId, TObjetInterfacable* Info) override;

 private:
  static void SurListeBases(void* Donnee, const std::vector<std::string>& Chemin, void* Argument);
  void Suivre(TNetBase* Base);
  TNetBase* FBase = nullptr;
};

}  // namespace grd
