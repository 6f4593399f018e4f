// The public holidays service: each holiday a range of days with a label,
// in the table JOURFERIE of the service's base, with no effect on any other
// table. Every number parameter travels as an article of JOURFERIE, 0
// standing for none.
#pragma once

#include "services/declarations/ServicesCourses.h"
#include "services/impl/ServicesGrd.h"

namespace grd {

class TObjetNetArticle;

class TServiceJourFerie : public TServicesGrd, public virtual IServiceJourFerie {
  GRD_CLASSE(TServiceJourFerie, TServicesGrd)
  GRD_INTERFACES(TServicesGrd, IServiceJourFerie)
 public:
  using TServicesGrd::TServicesGrd;
  // The proxy of IServiceJourFerie for the clients (mask 8).
  void DeclarerProxy() override;

  // The model's whole record, unchecked.
  IPtr<IResultat> CreerSurModele(TObjetNetArticle* AJourFerie, Cardinal& ANumeroCree) override;
  // A cleared record with the two dates (no order between them is
  // required), no label.
  IPtr<IResultat> Creer(TDateTime ADateDebut, TDateTime ADateFin, Cardinal& ANumeroCree) override;
  // The model's record with the stored identifier kept; the stored article
  // is read first, a built-in one refused.
  IPtr<IResultat> Modifier(Cardinal ANumeroJourFerie, TObjetNetArticle* AJourFerie) override;
  // One field each, the article read first, a built-in one refused; the
  // label cut to its 80 characters.
  IPtr<IResultat> ModifierDateDebut(Cardinal ANumeroJourFerie, TDateTime ADateDebut) override;
  IPtr<IResultat> ModifierDateFin(Cardinal ANumeroJourFerie, TDateTime ADateFin) override;
  IPtr<IResultat> ModifierLibelle(Cardinal ANumeroJourFerie, const std::string& ALibelle) override;
  // The article must exist.
  IPtr<IResultat> Supprimer(Cardinal ANumeroJourFerie) override;
};

}  // namespace grd
