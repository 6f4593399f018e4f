#include "services/wrappers/EnveloppesBulletins.h"

#include "services/declarations/ServicesReportcards.h"
#include "services/wrappers/Enveloppes.h"

namespace grd {

bool CreerBulletinParEnveloppe(const std::string& Nom) {
  return AppelCreation<IServiceBulletin>(
      "CreerBulletin", "BULLETIN", [&](IServiceBulletin& S, Cardinal& Numero) { return S.Creer(Nom, Numero); });
}

bool ModifierBulletinParEnveloppe(Cardinal Numero, const TypeBulletin& Article) {
  return AppelArticle<IServiceBulletin>("ModifierBulletin", "BULLETIN", &Article,
                                        [&](IServiceBulletin& S, TObjetNetArticle* Porteur) {
                                          return S.Modifier(Numero, Porteur);
                                        });
}

IPtr<IResultat> CreerBulletinDansBase(Integer IndexBase, const std::string& Nom, Cardinal& NumeroCree) {
  IPtr<IServiceBulletin> S = ServiceBulletinDeBase(IndexBase);
  if (!S) enveloppes::LeverServiceAbsent(IServiceBulletin::IID);
  return S->Creer(Nom, NumeroCree);
}

}  // namespace grd
