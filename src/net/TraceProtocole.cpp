#include "net/TraceProtocole.h"

#include "framework/Traces.h"
#include "platform/DateHeure.h"
#include "platform/Format.h"
#include "values/Traduction.h"

namespace grd {

namespace {

TXiTraceProtocole* FTable = nullptr;

TCrochetTraceProtocole& Crochet() {
  static auto* c = new TCrochetTraceProtocole;
  return *c;
}

// The catalogue's text, or the French one when no catalogue is loaded.
std::string TraduitProtocole(std::string Texte, const char* Defaut) { return Texte.empty() ? Defaut : Texte; }

}  // namespace

TOrigineTrace TOrigineTrace::DepuisIPv4(Cardinal AdresseReseau, Cardinal IdentConnexion) {
  TOrigineTrace o;
  // In memory order: the first byte of the dotted form first.
  for (int i = 0; i < 4; ++i) o.Adresse[static_cast<std::size_t>(i)] = static_cast<Byte>(AdresseReseau >> (8 * i));
  o.IdentConnexion = IdentConnexion;
  return o;
}

std::string TitreColonneTraceProtocole(Integer Colonne) {
  switch (Colonne) {
    case 0:
      return TraduitProtocole(TraduireCle("NetProtocolColonneHeure"), "Heure");
    case 1:
      return TraduitProtocole(TraduireCle("NetProtocolColonneOrdre"), "Ordre");
    case 2:
      return TraduitProtocole(TraduireCle("NetProtocolColonneSens"), "Sens");
    case 3:
      return TraduitProtocole(TraduireCle("NetProtocolColonneProto"), "Proto.");
    case 4:
      return TraduitProtocole(TraduireCle("NetProtocolColonneIP"), "IP");
    case 5:
      return TraduitProtocole(TraduireCle("NetProtocolColonneProcessus"), "Processus");
    default:
      return {};
  }
}

std::string TitreFicheProtocole() {
  return TraduitProtocole(TraduireCle("NetProtocolTitreFiche"), "Trace Protocole Communication");
}

// ---- Table

void TXiTraceProtocole::EnregistrerTrace(Cardinal Code, const std::string* NomOrdre, const TOrigineTrace& Origine) {
  // A kind the table does not know leaves the trace as it is, even when it
  // is full.
  if (!NomOrdre) return;
  while (FArticles.size() >= NombreMaximum) FArticles.pop_front();
  TypeTraceProtocole a;
  a.DateHeure = Maintenant();
  a.Code = Code;
  a.Nom.SetValeur(*NomOrdre);
  a.Adresse = Origine.Adresse;
  a.IdentConnexion = Origine.IdentConnexion;
  a.Sens = 0;
  FArticles.push_back(a);
  if (FSurActualisation) FSurActualisation();
}

bool TXiTraceProtocole::LireArticle(Integer Position, TypeTraceProtocole& Article) const {
  if (Position < 0 || Position >= NombreArticles()) return false;
  Article = FArticles[static_cast<std::size_t>(Position)];
  return true;
}

std::string TXiTraceProtocole::TexteCellule(Integer Position, Integer Colonne) const {
  TypeTraceProtocole a;
  if (!LireArticle(Position, a)) return {};
  return TexteCellule(a, Colonne);
}

std::string TXiTraceProtocole::TexteCellule(const TypeTraceProtocole& a, Integer Colonne) {
  switch (Colonne) {
    case 0:
      return FormaterDateHeure("hh:nn:ss", a.DateHeure);
    case 1:
      return Format("%s (%d)", {a.Nom.GetValeur(), a.Code});
    case 2:
      return a.Sens == 1 ? "-->" : "<--";
    case 3:
      return "???";
    case 4:
      return Format("%d.%d.%d.%d", {a.Adresse[0], a.Adresse[1], a.Adresse[2], a.Adresse[3]});
    case 5:
      return Format("%d", {a.IdentConnexion});
    default:
      return {};
  }
}

TXiTraceProtocole* TraceProtocole() { return FTable; }

// ---- Hook

void DefinirCrochetTraceProtocole(TCrochetTraceProtocole c) { Crochet() = std::move(c); }

void TracerMessageRecu(Cardinal Code, const std::string* NomOrdre, const TOrigineTrace& Origine) {
  if (Crochet()) Crochet()(Code, NomOrdre, Origine);
}

void InitialiserModuleTraceProtocole() {
  if (FTable) return;
  TracerModule("Initialisation du module VclProtocole.");
  FTable = new TXiTraceProtocole;
  DefinirCrochetTraceProtocole([](Cardinal Code, const std::string* NomOrdre, const TOrigineTrace& Origine) {
    if (FTable) FTable->EnregistrerTrace(Code, NomOrdre, Origine);
  });
}

void FinaliserModuleTraceProtocole() {
  if (!FTable) return;
  TracerModule("Finalisation du module VclProtocole.");
  DefinirCrochetTraceProtocole(nullptr);
  delete FTable;
  FTable = nullptr;
}

}  // namespace grd
