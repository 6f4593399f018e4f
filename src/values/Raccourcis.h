// Shortcuts: a desktop entry (freedesktop ".desktop" file) that starts a
// program with its arguments. The connection screen puts one on the desktop
// to start the client on a given server address and port.
//
// Every value written is escaped by the Desktop Entry rules, and every
// argument of the command is quoted, so no text given (a server address
// typed by the user above all) can add a key or change the command run.
#pragma once

#include <string>
#include <string_view>

#include "platform/Types.h"

namespace grd {

// Where the shortcut goes.
inline constexpr Integer EmplacementBureau = 0;           // the user's desktop folder
inline constexpr Integer EmplacementLancementRapide = 1;  // the user's applications menu
inline constexpr Integer EmplacementEnvoyerVers = 2;      // no equivalent: answers 1
inline constexpr Integer EmplacementMenuDemarrer = 3;     // the user's applications menu

// Creates the shortcut "<name part of Nom>.desktop" in the folder chosen by
// Emplacement (and its existing SousDossier when given). Cible is the
// program; Arguments are split at blanks (double quotes group words) and
// each one is quoted; FichierIcone, Description and DossierTravail become
// Icon, Comment and Path.
// Answers 0 when the file was written, 2 when a file of that name already
// exists (it is left unchanged), 3 when the file is not there afterwards, 1
// on any failure (unknown or missing folder, a name with no file part, a
// control character in a value, a write error).
Integer CreerRaccourci(const std::string& Nom, const std::string& Cible, const std::string& Arguments,
                       const std::string& FichierIcone, const std::string& Description,
                       const std::string& DossierTravail, Integer Emplacement, const std::string& SousDossier = {});

// The folder of an Emplacement, without final separator; empty when it has
// none.
std::string DossierEmplacementRaccourci(Integer Emplacement);

// The arguments that start the client on a server: "<host> <port>", only
// when the host is a plain host name or address (letters, digits, ".", "-",
// "_", ":" and the brackets of an IPv6 address) and the port a number from 1
// to 65535; empty otherwise.
std::string ArgumentsRaccourciConnexion(std::string_view Hote, std::string_view Port);

// One argument of an Exec line, quoted and escaped as the Desktop Entry
// rules ask (the quoting rule, then the escapes of string values).
std::string ArgumentExecDesktop(std::string_view Argument);

}  // namespace grd
