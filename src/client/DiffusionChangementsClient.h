// The base's change hub on the client: the events a base's publisher emits
// (before and after a change of an article, of a parameter section) go to a
// network publish-subscribe tree, where the client's subscribers (screens,
// the client base's follower of its tables) are called synchronously from
// the deepest node of the path up to the root.
//
// Threads: the GUI thread.
#pragma once

#include "engine/TransactionsBase.h"
#include "platform/Objet.h"

namespace grd {

class TPublisher;

class TDiffusionChangementsClient : public IDiffusionChangements {
 public:
  TDiffusionChangementsClient();
  ~TDiffusionChangementsClient() override;
  TDiffusionChangementsClient(const TDiffusionChangementsClient&) = delete;
  TDiffusionChangementsClient& operator=(const TDiffusionChangementsClient&) = delete;

  void Publier(const std::vector<std::string>& Chemin, void* Argument) override;
  TPublisher& Publisher() { return *FPublisher; }

 private:
  Possede<TPublisher> FPublisher;
};

// The network publisher behind a base's publisher; null when the base has
// none or its hub is not the client's.
TPublisher* PublisherDeBase(TTransactionsBase& Base);

}  // namespace grd
