#include "values/ChaineRessource.h"

#include <array>

namespace grd {

namespace {

#define GRD_ELEMENT_CHAINE(Unite, Nom, Texte) Unite##_##Nom,
constexpr std::array<TChaineRessource, NombreChainesRessources> Chaines{
    GRD_CHAINES_RESSOURCES(GRD_ELEMENT_CHAINE)};
#undef GRD_ELEMENT_CHAINE

// The string table's quoting: a backslash escapes the next character, and
// line breaks are written as \r and \n so that each string stays on its line.
void AjouterEchappe(std::string& Sortie, std::string_view Texte) {
  for (char c : Texte) {
    switch (c) {
      case '\\': Sortie += "\\\\"; break;
      case '"': Sortie += "\\\""; break;
      case '\r': Sortie += "\\r"; break;
      case '\n': Sortie += "\\n"; break;
      default: Sortie += c;
    }
  }
}

std::string Identifiant5(Integer Identifiant) {
  std::string s = std::to_string(Identifiant);
  return std::string(s.size() < 5 ? 5 - s.size() : 0, '0') + s;
}

}  // namespace

std::span<const TChaineRessource> ChainesRessources() { return Chaines; }

const TChaineRessource* ChaineRessourceParIdentifiant(Integer Identifiant) {
  // Identifiers are dense and fall from the maximum in list order.
  Integer Rang = IdentifiantRessourceMaximal - Identifiant;
  if (Rang < 0 || Rang >= NombreChainesRessources) return nullptr;
  return &Chaines[static_cast<std::size_t>(Rang)];
}

std::string TexteDRC() {
  std::string Texte =
      "/****************************************************************\r\n"
      "  Chaînes de ressource du programme\r\n"
      "****************************************************************/\r\n";
  for (const TChaineRessource& c : Chaines) {
    Texte += "#define ";
    Texte += c.Nom;
    Texte += ' ';
    Texte += Identifiant5(c.Identifiant);
    Texte += "\r\n";
  }
  Texte += "STRINGTABLE\r\nBEGIN\r\n";
  for (const TChaineRessource& c : Chaines) {
    Texte += '\t';
    Texte += c.Nom;
    Texte += ",\t\"";
    AjouterEchappe(Texte, c.Texte);
    Texte += "\"\r\n";
  }
  Texte += "END\r\n";
  return Texte;
}

}  // namespace grd
