// Port entry: a port typed as a number or a service name, judged for the
// protocol (0 UDP, 1 TCP), with its messages; and the small layout rules of
// the server-choice window.
#pragma once

#include <string>

#include "platform/Types.h"
#include "ui/controls/Saisies.h"

namespace grd {

enum class TVerdictPort { PortValide, ServiceInconnu, PortInvalide, PortReserve };

inline constexpr Byte ProtocoleUdp = 0;
inline constexpr Byte ProtocoleTcp = 1;

// A number gives its verdict by range (1 to 49151 reserved, 49152 to 65535
// valid, anything else invalid); any other text is looked up as a service
// name of the protocol, whose port is then judged the same way.
TVerdictPort AnalyserPort(const std::string& Texte, Byte Protocole, Integer& Port);
// Shows the verdict's message (none for a valid port) and answers whether
// the value is kept: every verdict but an invalid port.
bool ValiderPort(const std::string& Texte, Byte Protocole);
// The text of a port entry once validated: every blank removed.
std::string SansBlancsPort(const std::string& Texte);
// An in-place entry of a port over a list cell: at most 30 characters,
// ended by Enter, cancelled by an empty text, its text selected at once;
// validated, its blanks are removed and ValiderPort decides. True when the
// entry was validated and the port accepted (Texte then the port).
// The same over a rectangle of any control.
bool SaisirPortDansRectangle(QWidget* Parent, const ihm::TRect& Rect, Byte Protocole, std::string& Texte,
                             controls::TypeToucheDeValidation& Validation);
bool SaisirPortDansListe(controls::TTmxCustomAbstractList* Liste, int Colonne, int Ligne, Byte Protocole,
                         std::string& Texte, controls::TypeToucheDeValidation& Validation);

// The width of the address panel: 547 pixels below 8 stored entries
// (outside entries included), 565 from 8 on.
int LargeurPanneauAdresses(Integer NombreEntrees);
// A folder shown on at most 42 characters: longer, its beginning up to a
// separator that leaves room for its last component, " ...", a separator,
// a blank and that last component.
std::string RaccourcirDossier(const std::string& Dossier);

}  // namespace grd
