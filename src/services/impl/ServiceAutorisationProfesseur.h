// The teacher authorisation profiles service: the profiles of the table
// AUTORISATIONPROFESSEUR of the service's base, created from a model and
// changed whole; no transaction.
#pragma once

#include <functional>

#include "services/declarations/ServicesParameters.h"
#include "services/impl/ServicesGrd.h"

namespace grd {

class TObjetNetArticle;

class TServiceAutorisationProfesseur : public TServicesGrd, public virtual IServiceAutorisationProfesseur {
  GRD_CLASSE(TServiceAutorisationProfesseur, TServicesGrd)
  GRD_INTERFACES(TServicesGrd, IServiceAutorisationProfesseur)
 public:
  using TServicesGrd::TServicesGrd;
  void DeclarerProxy() override;

  // The model's whole record; then the web space's publication settings
  // are given to the new profile.
  IPtr<IResultat> CreerSurModele(TObjetNetArticle* AAutorisationProfesseur, Cardinal& ANumeroCree) override;
  // The profile read (a built-in one allowed), the model written keeping
  // the stored identifier.
  IPtr<IResultat> Modifier(Cardinal ANumeroAutorisationProfesseur, TObjetNetArticle* AAutorisationProfesseur) override;
  // A built-in profile refused; the name cut to its 30 characters.
  IPtr<IResultat> ModifierLibelle(Cardinal ANumeroAutorisationProfesseur, const std::string& ALibelle) override;
  // The profile must exist and not be built in; its teachers move to
  // profile 1 first.
  IPtr<IResultat> Supprimer(Cardinal ANumeroAutorisationProfesseur) override;
  IPtr<IResultat> SupprimerTableau(const std::vector<Cardinal>& ATableauAutorisationsProfesseur,
                                   TypeOptionOperationTableau AOption) override;
};

// What the web space's publication gives a new teacher profile (each tab's
// "not published" setting recorded for it). Set by the web publication;
// until then nothing is recorded.
using TPublicationNouveauProfilProfesseur = std::function<void(TNetBase& Base, Cardinal Profil)>;
void DefinirPublicationNouveauProfilProfesseur(TPublicationNouveauProfilProfesseur Publication);
void EnregistrerCrochetsServiceAutorisationProfesseur();

}  // namespace grd
