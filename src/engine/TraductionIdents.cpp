#include "engine/TraductionIdents.h"

#include <map>
#include <memory>
#include <utility>

namespace grd {

namespace {
namespace traduction_idents_detail {

using TIndexTraduction = std::map<std::pair<std::string, Cardinal>, Cardinal>;

std::unique_ptr<TIndexTraduction>& IndexCourant() {
  static std::unique_ptr<TIndexTraduction> Index;
  return Index;
}

}  // namespace traduction_idents_detail
}  // namespace

void CreerTraductionIdents() {
  traduction_idents_detail::IndexCourant() = std::make_unique<traduction_idents_detail::TIndexTraduction>();
}

void LibererTraductionIdents() { traduction_idents_detail::IndexCourant().reset(); }

bool TraductionIdentsActive() { return traduction_idents_detail::IndexCourant() != nullptr; }

void AjouterTraductionIdent(const std::string& NomTable, Cardinal Ancien, Cardinal Nouveau) {
  if (auto& Index = traduction_idents_detail::IndexCourant()) (*Index)[{NomTable, Ancien}] = Nouveau;
}

bool TraduireIdent(Cardinal& Ident, const std::string& NomTable) {
  auto& Index = traduction_idents_detail::IndexCourant();
  if (!Index) return false;
  auto it = Index->find({NomTable, Ident});
  if (it == Index->end()) return false;
  Ident = it->second;
  return true;
}

}  // namespace grd
