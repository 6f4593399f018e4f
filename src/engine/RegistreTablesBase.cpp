#include "engine/RegistreTablesBase.h"

#include <map>

namespace grd {

namespace {
namespace registre_tables_detail {

std::map<std::string, TOuvertureTable, std::less<>>& Ouvertures() {
  static std::map<std::string, TOuvertureTable, std::less<>> M;
  return M;
}

std::map<std::string, TEtapeBase, std::less<>>& Etapes() {
  static std::map<std::string, TEtapeBase, std::less<>> M;
  return M;
}

std::map<std::string, TValeurBase, std::less<>>& Valeurs() {
  static std::map<std::string, TValeurBase, std::less<>> M;
  return M;
}

}  // namespace registre_tables_detail
}  // namespace

void EnregistrerOuvertureTable(std::string_view NomClasse, TOuvertureTable Ouverture) {
  auto& M = registre_tables_detail::Ouvertures();
  if (Ouverture)
    M[std::string(NomClasse)] = std::move(Ouverture);
  else if (auto It = M.find(NomClasse); It != M.end())
    M.erase(It);
}

const TOuvertureTable* OuvertureTable(std::string_view NomClasse) {
  auto& M = registre_tables_detail::Ouvertures();
  auto It = M.find(NomClasse);
  return It == M.end() ? nullptr : &It->second;
}

void EnregistrerEtapeBase(std::string_view Nom, TEtapeBase Etape) {
  auto& M = registre_tables_detail::Etapes();
  if (Etape)
    M[std::string(Nom)] = std::move(Etape);
  else if (auto It = M.find(Nom); It != M.end())
    M.erase(It);
}

const TEtapeBase* EtapeBase(std::string_view Nom) {
  auto& M = registre_tables_detail::Etapes();
  auto It = M.find(Nom);
  return It == M.end() ? nullptr : &It->second;
}

bool ExecuterEtapeBase(std::string_view Nom, const TypeVersion& VersionLue, IPortBase* Base) {
  const TEtapeBase* E = EtapeBase(Nom);
  if (!E) return false;
  (*E)(VersionLue, Base);
  return true;
}

void EnregistrerValeurBase(std::string_view Nom, TValeurBase Valeur) {
  auto& M = registre_tables_detail::Valeurs();
  if (Valeur)
    M[std::string(Nom)] = std::move(Valeur);
  else if (auto It = M.find(Nom); It != M.end())
    M.erase(It);
}

double ValeurBase(std::string_view Nom, IPortBase* Base, double Defaut) {
  auto& M = registre_tables_detail::Valeurs();
  auto It = M.find(Nom);
  return It == M.end() ? Defaut : It->second(Base);
}

}  // namespace grd
