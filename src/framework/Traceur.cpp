#include "framework/Traceur.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <utility>

#include "platform/Chaines.h"
#include "platform/DateHeure.h"
#include "platform/Encodage.h"

namespace grd {

GRD_DEFINIR_CLASSE(TCustomTraceur)
GRD_DEFINIR_CLASSE(TTraceurTexte)
GRD_DEFINIR_CLASSE(TTraceurSortieDebogueur)

namespace {

// The debugger output of this system: standard error, only when asked for,
// so that a program run from a terminal stays quiet by default.
void EcrireSortieDebogueur(std::string_view Texte) {
  if (!std::getenv("KORVEL_DEBOGUEUR")) return;
  std::string Ligne(Texte);
  Ligne += '\n';
  std::fwrite(Ligne.data(), 1, Ligne.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

// TCustomTraceur

TCustomTraceur::TCustomTraceur(const std::string& NomFichier) {
  if (!NomFichier.empty()) {
    try {
      // Created or emptied: writing from the first byte of an old, longer
      // trace would leave its tail after the new lines.
      Flux.reset(Creer<TFileStream>(NomFichier, TModeFichier::Creer));
    } catch (const std::exception&) {
      // A trace is diagnostic: without its file it still gathers in memory.
    }
  }
  if (!Flux) Flux.reset(Creer<TMemoryStream>());
}

TCustomTraceur::~TCustomTraceur() = default;

std::string TCustomTraceur::OuvrirElement(std::string_view /*Nom*/, std::string_view Valeur) {
  return EcrireLigne(Valeur);
}

std::string TCustomTraceur::EcrireLigne(std::string_view Texte) {
  if (!Actif || Texte.empty()) return {};
  ++NombreLignes;
  std::string Ligne;
  if (AvecNumero) Ligne += Format("[ %5d ] ", {NombreLignes});
  if (AvecDate) {
    Ligne += FormaterDateHeure("dd/mm/yy hh:nn:ss", Maintenant());
    Ligne += " | ";
  }
  if (Niveau > 0 && LargeurIndentation > 0) {
    // Continuation lines of a multi-line text get the same indentation.
    const std::string Indentation(static_cast<std::size_t>(Niveau) * static_cast<std::size_t>(LargeurIndentation), ' ');
    Ligne += Indentation;
    Ligne += RemplacerTout(Texte, "\r\n", "\r\n" + Indentation);
  } else {
    Ligne += Texte;
  }
  Ligne += "\r\n";
  if (Flux) {
    const std::string Octets = VersAnsi(Ligne);
    Flux->Write(Octets.data(), static_cast<Int64>(Octets.size()));
    if (SurEcritureLigne) SurEcritureLigne(this, Ligne);
  }
  return Ligne;
}

std::string TCustomTraceur::EcrireFormat(std::string_view Motif, std::initializer_list<TVarRec> Arguments) {
  return EcrireLigne(Format(Motif, Arguments));
}

std::string TCustomTraceur::FermerElement(std::string_view /*Nom*/) { return {}; }

std::string TCustomTraceur::EcrireAttribut(std::string_view Nom, std::string_view Valeur) {
  std::string Texte(Nom);
  Texte += " = ";
  Texte += Valeur;
  return EcrireLigne(Texte);
}

// TTraceurTexte

std::string TTraceurTexte::OuvrirElement(std::string_view Nom, std::string_view Valeur) {
  std::string Resultat = TCustomTraceur::OuvrirElement(Nom, Valeur);
  SetNiveau(Niveau + 1);
  return Resultat;
}

std::string TTraceurTexte::FermerElement(std::string_view /*Nom*/) {
  SetNiveau(Niveau - 1);
  return {};
}

// TTraceurSortieDebogueur

std::string TTraceurSortieDebogueur::EcrireLigne(std::string_view Texte) {
  std::string Resultat = TTraceurTexte::EcrireLigne(Texte);
  if (!Resultat.empty()) EcrireSortieDebogueur(TrimRight(Resultat));
  return Resultat;
}

// TTraceurParDefaut

namespace {
// Immortal, like the class descriptors: the default tracer may be asked for
// while other classes finalise.
std::mutex& VerrouTraceurParDefaut() {
  static auto* Verrou = new std::mutex;
  return *Verrou;
}
TCustomTraceur* TraceurParDefaut = nullptr;
}  // namespace

TClass TTraceurParDefaut::ClasseStatique() {
  static const auto* Descripteur =
      new TClasse(std::type_identity<TTraceurParDefaut>{}, "TTraceurParDefaut", nullptr);
  return Descripteur;
}

TCustomTraceur* TTraceurParDefaut::Traceur() {
  std::lock_guard<std::mutex> Garde(VerrouTraceurParDefaut());
  if (!TraceurParDefaut) {
    TraceurParDefaut = Creer<TCustomTraceur>();
    InscrireFinalisation<TTraceurParDefaut>();
  }
  return TraceurParDefaut;
}

void TTraceurParDefaut::Finaliser() {
  TCustomTraceur* Ancien = nullptr;
  {
    std::lock_guard<std::mutex> Garde(VerrouTraceurParDefaut());
    Ancien = std::exchange(TraceurParDefaut, nullptr);
  }
  Liberer(Ancien);
}

}  // namespace grd
