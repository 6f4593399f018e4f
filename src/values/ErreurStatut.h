// An error of the XML data importers that also says how to report it: its
// level (error, warning), whether it cancels, and whether it goes to the
// import journal and to the screen. The flags stay on the importing side:
// the error travels as a TErreur does.
#pragma once

#include <string>

#include "framework/Resultat.h"

namespace grd {

class TErreurStatut : public TErreur {
  GRD_CLASSE(TErreurStatut, TErreur)
 public:
  using TErreur::TErreur;  // the virtual constructor
  // Create(Message, Statut): a temporary error, as TErreur(Message).
  TErreurStatut(std::string Message, Byte LeStatut) : TErreur(std::move(Message)), Statut(LeStatut) {}

  bool EstNiveauErreur() const { return (Statut & 4) != 0; }
  bool EstNiveauAvertissement() const { return (Statut & 8) != 0; }
  bool EstAnnulation() override { return (Statut & 16) != 0; }
  bool EstAJournaliser() const { return (Statut & (64 | 128)) != 0; }
  bool EstAAfficher() const { return (Statut & 128) != 0; }

  // Null when Erreur is null; otherwise a new status error whose message is
  // the translation of "TErreurStatutErreurDepuisSystemeBaseDeDonnees", and
  // Erreur is let go (freed unless something else holds it): the caller
  // must not use it afterwards.
  static TErreurStatut* DepuisErreur(TErreur* Erreur, Byte Statut);

  Byte Statut = 0;
};

// Registers TErreurStatut by name.
void InitialiserModuleErreurStatut();

}  // namespace grd
