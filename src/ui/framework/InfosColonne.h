// The column definitions of the lists whose columns the user arranges: one
// in-memory keyed table (TXiInfosColonne, held through the handle
// InfosColonne) with one record per (list, column): identifier, titles,
// flags, position and widths by width class of the main window.
//
// The table is declared once from the catalogue (ui/framework/
// CatalogueColonnes.h), its titles come from the language module, the rules
// of ui/framework/DroitsColonnes.h withdraw and lay out columns, and the
// user's own arrangement is merged from the user-information stream and
// written back to it. Only the GUI thread uses it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/XiCourant.h"
#include "platform/Types.h"

namespace grd {

class TStream;

// Bits of Drapeaux.
inline constexpr Byte DrapeauAffichable = 1;   // may be shown (offered by the column chooser)
inline constexpr Byte DrapeauAffichee = 2;     // is shown
inline constexpr Byte DrapeauSaisissable = 4;  // cells may be entered in place
inline constexpr Byte DrapeauxDeclares = 15;   // bit 3 is set at declaration, read by no list

// Number of width entries: 0..5 by width class, 6..8 unused, 9 for print.
inline constexpr Integer NombreLargeursColonne = 10;
inline constexpr Integer IndiceLargeurImpression = 9;
// Highest declared list number.
inline constexpr Byte DerniereListeColonnes = 33;

struct TypeInfosColonne {
  Byte Impression = 0;   // 0 a screen list, 1 a printed list
  Byte NumeroListe = 0;  // 0..33
  std::string NomColonne;
  Byte Drapeaux = 0;
  std::string TitreCourt;
  std::string TitreLong;
  Cardinal Ordre = 0;
  std::array<Integer, NombreLargeursColonne> Largeurs{};
};

using TXiInfosColonne = Xi<TypeInfosColonne>;

// Keys of the table.
inline constexpr Integer CleInfosColonneNom = 1;     // NumeroListe, NomColonne (ignoring case), unique
inline constexpr Integer CleInfosColonneOrdre = 2;   // NumeroListe, Ordre
inline constexpr Integer CleInfosColonneImpression = 3;  // Impression

// The one table (nil before DeclarerInfosColonnes and after LibererInfosColonnes).
extern TXiInfosColonne InfosColonne;

// Builds the table from the catalogue (frees any previous one).
void DeclarerInfosColonnes();
void LibererInfosColonnes();
// Both titles of every definition in the current language.
void TraduireTitresColonnes();

// True when (NumeroListe, NomColonne) is declared; the current record then
// holds it. On false the current record holds the key fields only.
bool TrouverInfosColonne(Byte NumeroListe, std::string_view NomColonne);
// Drapeaux or Masque when Valeur, Drapeaux and not Masque otherwise; nothing
// when the definition is absent.
void ChangerDrapeauxInfosColonne(Byte NumeroListe, std::string_view NomColonne, bool Valeur, Byte Masque);
// Replaces both titles of the definition and puts the cursor back where it
// was; always false.
bool DefinirTitresColonne(Byte NumeroListe, std::string_view NomColonne, std::string_view TitreLong,
                          std::string_view TitreCourt);
void EmpilerPositionInfosColonne();
void DepilerPositionInfosColonne();

// The definitions' section of the user-information stream: a 4-byte count,
// then every definition in key-3 order (screen lists first). Both answer
// true; the reader raises the stream's read error on a cut section.
bool EcrireInfosColonnesDansStream(TStream& Flux);
// Merges the stored definitions: a stored definition no longer declared is
// skipped; for the others Affichee, Ordre and the widths are taken (a stored
// Largeurs[4] of 0 gives entries 4 and 5 the value of entry 3).
bool LireInfosColonnesDansStream(TStream& Flux);

}  // namespace grd
