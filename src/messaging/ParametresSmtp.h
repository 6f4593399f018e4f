// The e-mail and proxy settings of the user: read from the per-user settings
// store, asked of the user when incomplete, written back, tested.
//
// Where they live: the key "Software\Korvel\Parametres SMTP" of the per-user
// store (platform/RegistryHive.h: a file of mode 0600 in a folder of mode
// 0700). The two passwords are kept only scrambled (values/Brouillage.h);
// the store holds no binary values, so a scrambled value is kept as its
// bytes in hexadecimal digits. The older key "Software\Korvel\Internet" and
// the mail-program accounts are only read, and only while the program's own
// key does not exist.
//
// Passwords are never traced nor put into any message.
#pragma once

#include <functional>
#include <string>

#include "values/ParametresInternet.h"

namespace grd {

inline constexpr const char* CleParametresSmtp = "Software\\Korvel\\Parametres SMTP";
inline constexpr const char* CleParametresInternetAncienne = "Software\\Korvel\\Internet";

// The record before any source is read: ports 25 and 8080, the rest empty.
TypeParametresInternet ParametresInternetParDefaut();

// The first source that succeeds, else the defaults (never raises).
void LireParametresInternet(TypeParametresInternet& Parametres);
// Creates the key when missing and writes every value (Renseigne is not
// written: reading the key sets it). Raises when the store cannot be written.
void EcrireParametresInternet(const TypeParametresInternet& Parametres);
bool ParametresInternetIncomplets(const TypeParametresInternet& Parametres);
// LireParametresInternet; when incomplete, asks the user and writes what the
// user validated. The caller tests completeness again.
void ObtenirParametresInternet(TypeParametresInternet& Parametres);

// Shows the settings dialog on the record; true when the user validated it
// (the record then holds the dialog's values). Until the screens set it, no
// dialog is shown and the answer is false.
using TDemandeParametresInternet = std::function<bool(TypeParametresInternet&)>;
void DefinirDemandeParametresInternet(TDemandeParametresInternet Demande);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsParametresSmtp();

// ---- The dialog's logic, without the dialog.

// The field that gets the focus when the validation fails.
enum TChampParametresInternet {
  cpiAucun,
  cpiServeur,
  cpiNomExpediteur,
  cpiAdresseExpediteur,
  cpiNomProxy,
  cpiIdentifiant,
  cpiIdentifiantProxy,
  cpiPortServeur,
  cpiPortProxy,
};

// The dialog's texts as typed. Empty ports are first given their defaults.
struct TSaisieParametresInternet {
  std::string NomServeur, PortServeur, NomExpediteur, AdresseExpediteur, AdresseReponse;
  bool AvecAuthentification = false;
  std::string Identifiant, MotDePasse;
  bool UtiliserProxy = false;
  std::string NomProxy, PortProxy;
  bool AvecAuthentificationProxy = false;
  std::string IdentifiantProxy, MotDePasseProxy;

  static TSaisieParametresInternet DepuisParametres(const TypeParametresInternet& Parametres);
  // The first missing field and its message (empty when none); the record
  // is filled (Renseigne set) only when it answers cpiAucun.
  TChampParametresInternet Valider(std::string& Message, TypeParametresInternet& Parametres);
};

// The "Tester les paramètres" button: connects, tries the sender, quits.
// Answers the text shown to the user. Changes nothing stored.
std::string TesterParametresInternet(const TypeParametresInternet& Parametres);

}  // namespace grd
