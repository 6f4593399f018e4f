// Test doubles of the values library's ports: a scripted message dialogue,
// a domain object, and an engine of named tables that records Ident <->
// number pairs. Not part of the product.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "PortsCalendrierFactices.h"
#include "values/PortsDialogue.h"
#include "values/PortsMoteur.h"

namespace grd {

// A dialog for tests: keeps every message and answers Reponse.
class TDialogueMessageFactice : public IDialogueMessage {
 public:
  struct TMessage {
    TGenreDialogue Genre = TGenreDialogue::Information;
    std::string Texte;
    std::string Titre;
    TBoutonsDialogue Boutons = TBoutonsDialogue::Ok;
    Integer BoutonParDefaut = ResultatAucun;
    bool TexteBrut = false;
  };
  std::vector<TMessage> Messages;
  Integer Reponse = ResultatOk;

  Integer DialogueMessage(TGenreDialogue Genre, const std::string& Texte, const std::string& Titre,
                          TBoutonsDialogue Boutons, Integer BoutonParDefaut, bool TexteBrut) override {
    Messages.push_back({Genre, Texte, Titre, Boutons, BoutonParDefaut, TexteBrut});
    return Reponse;
  }
};

// Records what was set, for tests.
class TObjetDomaineFactice : public IObjetDomaine {
 public:
  TypeModeEditionCustomDomaine ModeEdition = meDomaine;
  std::string PremierJour;
  Integer NombreSemaines = 0;

  void SetModeEdition(TypeModeEditionCustomDomaine Valeur) override { ModeEdition = Valeur; }
  void SetPremierJour(const std::string& Valeur) override { PremierJour = Valeur; }
  void SetNombreSemaines(Integer Valeur) override { NombreSemaines = Valeur; }
};

// A table for tests: a name and a two-way map of numbers and identifiers.
class TTableMoteurFactice : public ITableMoteur {
 public:
  explicit TTableMoteurFactice(std::string Nom) : FNom(std::move(Nom)) {}
  std::string Nom() override { return FNom; }
  bool IdentDeNumero(Cardinal Numero, Cardinal& Ident) override;
  bool NumeroDIdent(Cardinal Ident, Cardinal& Numero) override;
  void Associer(Cardinal Numero, Cardinal Ident);

 private:
  std::string FNom;
  std::map<Cardinal, Cardinal> IdentsParNumero;
  std::map<Cardinal, Cardinal> NumerosParIdent;
};

// A base for tests: owns its tables; names compare exactly.
class TBaseMoteurFactice : public IBaseMoteur {
 public:
  TTableMoteurFactice& AjouterTable(std::string Nom);
  ITableMoteur* TableParNom(std::string_view Nom) override;

 private:
  std::vector<std::unique_ptr<TTableMoteurFactice>> Tables;
};

}  // namespace grd
