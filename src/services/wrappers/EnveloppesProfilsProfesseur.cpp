#include "services/wrappers/EnveloppesProfilsProfesseur.h"

#include "services/declarations/ServicesParameters.h"
#include "services/wrappers/Enveloppes.h"
#include "users/AutorisationProfesseur.h"

namespace grd {

bool CreerProfilProfesseurSurModele(const TypeAutorisationProfesseur& Profil) {
  return AppelCreationArticle<IServiceAutorisationProfesseur>(
      "CreerProfilProfesseurSurModele", "AUTORISATIONPROFESSEUR", &Profil,
      [](IServiceAutorisationProfesseur& S, TObjetNetArticle* A, Cardinal& N) { return S.CreerSurModele(A, N); });
}

bool ModifierProfilProfesseur(Cardinal Numero, const TypeAutorisationProfesseur& Profil) {
  return AppelArticle<IServiceAutorisationProfesseur>(
      "ModifierProfilProfesseur", "AUTORISATIONPROFESSEUR", &Profil,
      [Numero](IServiceAutorisationProfesseur& S, TObjetNetArticle* A) { return S.Modifier(Numero, A); });
}

bool ModifierProfilProfesseur(const TypeAutorisationProfesseur& Profil) {
  Cardinal Numero = 0;
  if (!enveloppes::Executer("ModifierProfilProfesseur", [&] {
        Numero = enveloppes::NumeroCourant("AUTORISATIONPROFESSEUR");
        return true;
      }))
    return false;
  return ModifierProfilProfesseur(Numero, Profil);
}

void InitialiserModuleEnveloppesProfilsProfesseur() {
  TPortsProfilsProfesseur Ports;
  Ports.Creer = [](const TypeAutorisationProfesseur& P) { return CreerProfilProfesseurSurModele(P); };
  Ports.Modifier = [](Cardinal N, const TypeAutorisationProfesseur& P) { return ModifierProfilProfesseur(N, P); };
  DefinirPortsProfilsProfesseur(std::move(Ports));
}

}  // namespace grd
