#include "client/DiffusionChangementsClient.h"

#include "net/PublicationAbonnement.h"

namespace grd {

TDiffusionChangementsClient::TDiffusionChangementsClient() : FPublisher(new TPublisher()) {}

TDiffusionChangementsClient::~TDiffusionChangementsClient() = default;

void TDiffusionChangementsClient::Publier(const std::vector<std::string>& Chemin, void* Argument) {
  FPublisher->Publier(Chemin, Argument);
}

TPublisher* PublisherDeBase(TTransactionsBase& Base) {
  auto* Diffusion = dynamic_cast<TDiffusionChangementsClient*>(Base.GetPublieur().GetDiffusion());
  return Diffusion ? &Diffusion->Publisher() : nullptr;
}

}  // namespace grd
