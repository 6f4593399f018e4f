#include "PortsValeursFactices.h"

namespace grd {

bool TTableMoteurFactice::IdentDeNumero(Cardinal Numero, Cardinal& Ident) {
  auto i = IdentsParNumero.find(Numero);
  if (i == IdentsParNumero.end()) return false;
  Ident = i->second;
  return true;
}

bool TTableMoteurFactice::NumeroDIdent(Cardinal Ident, Cardinal& Numero) {
  auto i = NumerosParIdent.find(Ident);
  if (i == NumerosParIdent.end()) return false;
  Numero = i->second;
  return true;
}

void TTableMoteurFactice::Associer(Cardinal Numero, Cardinal Ident) {
  IdentsParNumero[Numero] = Ident;
  NumerosParIdent[Ident] = Numero;
}

TTableMoteurFactice& TBaseMoteurFactice::AjouterTable(std::string Nom) {
  Tables.push_back(std::make_unique<TTableMoteurFactice>(std::move(Nom)));
  return *Tables.back();
}

ITableMoteur* TBaseMoteurFactice::TableParNom(std::string_view Nom) {
  for (auto& t : Tables)
    if (t->Nom() == Nom) return t.get();
  return nullptr;
}

}  // namespace grd
