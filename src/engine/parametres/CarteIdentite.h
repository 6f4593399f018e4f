// The identity card of a base: counts of its main tables and its build date,
// kept as an XML text by the base's properties section ("PROP") and
// refreshed each time the base is written, so that a base file can be
// described without loading it.
//
// The XML form is a block "CARTEIDENTITE" holding one element per field, in
// the order of the fields, each holding its value as the XML formatter
// renders it. Reading a card text back takes the sixteen counts by their
// element names (an absent one counts 0) and never the build date.
//
// Threads: any, one card per thread.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Encodage.h"
#include "platform/Types.h"

namespace grd {

struct IFormatter;
class TNetBase;
class TDocumentXml;

inline constexpr std::size_t NombreCompteursCarteIdentite = 16;

class TGrdCarteIdentite {
 public:
  virtual ~TGrdCarteIdentite() = default;

  // The element names of the counts, in the order of the fields.
  static const std::array<std::string_view, NombreCompteursCarteIdentite>& NomsElements();

  // Writes, then reads, the block "CARTEIDENTITE" and its elements.
  void EcrireElements(IFormatter& Formatter) const;
  void LireElements(IFormatter& Formatter);

  // The counts in the order of the fields (NBDEVOIRS first, NBCAHIERTEXTE
  // last).
  std::array<Cardinal, NombreCompteursCarteIdentite> Compteurs{};
  TDateTime DateConstruction = 0;

  Cardinal& NbDevoirs() { return Compteurs[0]; }
  Cardinal& NbAbsences() { return Compteurs[1]; }
  Cardinal& NbNotes() { return Compteurs[2]; }
  Cardinal& NbAppreciations() { return Compteurs[3]; }
  Cardinal& NbProfesseurs() { return Compteurs[4]; }
  Cardinal& NbClasses() { return Compteurs[5]; }
  Cardinal& NbEleves() { return Compteurs[6]; }
  Cardinal& NbDocumentsJoints() { return Compteurs[7]; }
  Cardinal& NbMatieres() { return Compteurs[8]; }
  Cardinal& NbGroupes() { return Compteurs[9]; }
  Cardinal& NbAnciensEleves() { return Compteurs[10]; }
  Cardinal& NbSanctions() { return Compteurs[11]; }
  Cardinal& NbRetards() { return Compteurs[12]; }
  Cardinal& NbSuivis() { return Compteurs[13]; }
  Cardinal& NbPunitions() { return Compteurs[14]; }
  Cardinal& NbCahiersDeTexte() { return Compteurs[15]; }
};

class TGrdCarteIdentiteBase : public TGrdCarteIdentite {};

// What the program's base gives the card beyond its tables: the number of
// former students (counted by the students table) and its build date. A
// base that does not answer it gives 0 for both.
class IBaseCarteIdentite {
 public:
  virtual ~IBaseCarteIdentite() = default;
  virtual Integer NombreAnciensEleves() = 0;
  virtual TDateTime DateConstructionBase() = 0;
};

// Fills the card from the base's tables.
void RemplirCarteIdentiteBase(TGrdCarteIdentiteBase& Carte, TNetBase& Base);
// Fills the card and gives its XML text in the encoding asked.
void EcrireCarteIdentiteBase(TGrdCarteIdentiteBase& Carte, TNetBase& Base, TEncodage Encodage, std::string& Texte);
// The card's XML text as the XML formatter writes it (UTF-8).
std::string TexteCarteIdentite(const TGrdCarteIdentite& Carte);

// Reads a card text: an empty text leaves the card as it is; a text that
// does not parse ("Erreur Lecture Carte identite XML"), whose root is not
// "CARTEIDENTITE" ("Noeud racine invalide") or whose count is not an
// integer stops the reading there, without error to the caller: the card
// keeps what it held or what was filled before the fault. Answers the
// error's text, empty when none.
std::string LireCarteXML(TGrdCarteIdentite& Carte, std::string_view Texte);
// The sixteen counts from the document, the build date 0.
void RemplirDepuisXML(TGrdCarteIdentite& Carte, const TDocumentXml& Document);
// The integer of the node /CARTEIDENTITE/Nom; 0 when absent; a text that is
// not an integer raises EConvertError.
Cardinal ValeurNoeud(std::string_view Nom, const TDocumentXml& Document);

}  // namespace grd
