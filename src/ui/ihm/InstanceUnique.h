// One running copy per user: the first copy holds a lock file in the user's
// runtime folder and listens on a local socket; a second copy finds the lock
// taken, asks the first to come to the front, and stops.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace grd::ihm {

class InstanceUnique {
 public:
  // Nom: the program's name (the lock and socket names derive from it).
  // Dossier: where the lock lives (the user's runtime folder when empty).
  explicit InstanceUnique(const std::string& Nom, const std::string& Dossier = {});
  ~InstanceUnique();

  // Takes the lock. False: another copy holds it; it has been asked to come
  // to the front.
  bool Acquerir();
  bool Acquis() const;
  // Called in the first copy when another one starts.
  std::function<void()> SurAutreInstance;

  // The folder of the lock when the user has no runtime folder: Racine/<uid>,
  // created owner-only. Empty when it cannot be trusted (not a folder of
  // this user: another user could hold the lock in it and stop the program).
  static std::string DossierDeRepli(const std::string& Racine);

 private:
  struct TEtat;
  std::unique_ptr<TEtat> F;
};

}  // namespace grd::ihm
