#include "engine/UtilisateurConnecte.h"

#include <utility>

#include "platform/RegistreCrochets.h"

namespace grd {

namespace {
namespace utilisateur_connecte_detail {

TPortsUtilisateurConnecte& Ports() {
  static TPortsUtilisateurConnecte P;
  return P;
}

template <class F, class... A>
auto Appeler(const F& Fonction, A... Arguments) {
  using R = decltype(Fonction(Arguments...));
  return Fonction ? Fonction(Arguments...) : R{};
}

}  // namespace utilisateur_connecte_detail
}  // namespace

void DefinirPortsUtilisateurConnecte(TPortsUtilisateurConnecte Ports) {
  utilisateur_connecte_detail::Ports() = std::move(Ports);
}

const TPortsUtilisateurConnecte& PortsUtilisateurConnecte() { return utilisateur_connecte_detail::Ports(); }

bool TUtilisateurConnecte::EstPersonnelConnecte() {
  return utilisateur_connecte_detail::Appeler(PortsUtilisateurConnecte().EstPersonnelConnecte);
}

bool TUtilisateurConnecte::EstProfesseurConnecte() {
  return utilisateur_connecte_detail::Appeler(PortsUtilisateurConnecte().EstProfesseurConnecte);
}

bool TUtilisateurConnecte::EstProfesseurConnecteNumeroUn() {
  return utilisateur_connecte_detail::Appeler(PortsUtilisateurConnecte().EstProfesseurConnecteNumeroUn);
}

Cardinal TUtilisateurConnecte::NumeroProfesseurConnecte() {
  return utilisateur_connecte_detail::Appeler(PortsUtilisateurConnecte().NumeroProfesseurConnecte);
}

void TUtilisateurConnecte::DefinirProfesseurConnecte(Cardinal NumeroProfesseur) {
  if (const auto& F = PortsUtilisateurConnecte().DefinirProfesseurConnecte) F(NumeroProfesseur);
}

bool TUtilisateurConnecte::DroitAppreciationsAutresServices(Cardinal Professeur, bool Premier) {
  return utilisateur_connecte_detail::Appeler(PortsUtilisateurConnecte().DroitAppreciationsAutresServices, Professeur,
                                              Premier);
}

bool TUtilisateurConnecte::DroitAppreciationsGenerales(Cardinal Professeur, bool Premier, bool Autre) {
  return utilisateur_connecte_detail::Appeler(PortsUtilisateurConnecte().DroitAppreciationsGenerales, Professeur,
                                              Premier, Autre);
}

bool TUtilisateurConnecte::AutorisePilier(Cardinal Professeur, Cardinal Pilier) {
  if (!Professeur || !Pilier) return false;
  return utilisateur_connecte_detail::Appeler(PortsUtilisateurConnecte().AutorisePilier, Professeur, Pilier);
}

bool TUtilisateurConnecte::AutorisationPunitionsProfesseur(Cardinal Professeur) {
  if (!Professeur) return false;
  return utilisateur_connecte_detail::Appeler(PortsUtilisateurConnecte().AutorisationPunitionsProfesseur, Professeur);
}

bool TUtilisateurConnecte::DroitSaisiePunition() {
  return utilisateur_connecte_detail::Appeler(PortsUtilisateurConnecte().DroitSaisiePunition);
}

TGardeSansProfesseurConnecte::TGardeSansProfesseurConnecte()
    : Precedent(TUtilisateurConnecte::NumeroProfesseurConnecte()) {
  TUtilisateurConnecte::DefinirProfesseurConnecte(0);
}

TGardeSansProfesseurConnecte::~TGardeSansProfesseurConnecte() {
  TUtilisateurConnecte::DefinirProfesseurConnecte(Precedent);
}

void EnregistrerCrochetsUtilisateurConnecte() {
  EnregistrerCrochet("PortsUtilisateurConnecte", "users (utilisateur connecté et droits des professeurs)", [] {
    const TPortsUtilisateurConnecte& P = PortsUtilisateurConnecte();
    return UnDefini(P.EstPersonnelConnecte, P.EstProfesseurConnecte, P.EstProfesseurConnecteNumeroUn,
                    P.NumeroProfesseurConnecte, P.DefinirProfesseurConnecte, P.DroitAppreciationsAutresServices,
                    P.DroitAppreciationsGenerales, P.AutorisePilier, P.AutorisationPunitionsProfesseur,
                    P.DroitSaisiePunition);
  });
}

}  // namespace grd
