#include "services/impl/VerificationFamilles.h"

#include "engine/ResultatsBase.h"
#include "services/impl/ServicesGrd.h"
#include "tables/people/Famille.h"

namespace grd {

void VerifierNumeroEtGenreFamille(const TNumeroEtGenreFamille& Designateur, TServicesGrd& Services,
                                  TypeOptionsAccesArticle Options) {
  const std::string Nom = NomTableGenreFamille(Designateur.Genre);
  auto* Table = Nom.empty() ? nullptr : dynamic_cast<TNetXi*>(Services.BaseGrd().TableParNom(Nom));
  if (!Table) {
    if (Designateur.Numero == 0 && (Options & OAA_AccepterNumeroVide)) return;
    throw Exception("Table de la famille absente : genre " + std::to_string(Designateur.Genre));
  }
  Services.VerifierArticle(*Table, Designateur.Numero, Options);
}

}  // namespace grd
