#include "values/ChaineRessource.h"

#include <mutex>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Format.h"

namespace grd {

namespace {

// The blocks registered, the values library's first.
struct TRegistreChaines {
  std::mutex Verrou;
  std::vector<std::span<const TChaineRessource>> Blocs{ChainesRessourcesValeurs()};
};

TRegistreChaines& RegistreChainesRessources() {
  static auto* R = new TRegistreChaines;
  return *R;
}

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

void EnregistrerChainesRessources(std::span<const TChaineRessource> Bloc) {
  TRegistreChaines& R = RegistreChainesRessources();
  std::lock_guard Garde(R.Verrou);
  for (const auto& B : R.Blocs)
    if (B.data() == Bloc.data()) return;
  // Each block holds the range of a whole block below its base, the
  // identifiers its list may grow into: two libraries whose ranges meet
  // would one day give two strings one identifier.
  if (!Bloc.empty()) {
    const Integer Haut = Bloc.front().Identifiant;
    const Integer Bas = Haut - TailleBlocChainesRessources + 1;
    for (const auto& B : R.Blocs) {
      if (B.empty()) continue;
      const Integer AutreHaut = B.front().Identifiant;
      const Integer AutreBas = AutreHaut - TailleBlocChainesRessources + 1;
      if (Bas <= AutreHaut && AutreBas <= Haut)
        throw ERangeError(Format("Les chaînes de ressources de %s (identifiants %d à %d) chevauchent celles de %s "
                                 "(identifiants %d à %d)",
                                 {Bloc.front().Nom, Bas, Haut, B.front().Nom, AutreBas, AutreHaut}));
    }
  }
  R.Blocs.push_back(Bloc);
}

std::vector<TChaineRessource> ChainesRessources() {
  TRegistreChaines& R = RegistreChainesRessources();
  std::lock_guard Garde(R.Verrou);
  std::vector<TChaineRessource> Toutes;
  for (const auto& B : R.Blocs) Toutes.insert(Toutes.end(), B.begin(), B.end());
  return Toutes;
}

const TChaineRessource* ChaineRessourceParIdentifiant(Integer Identifiant) {
  TRegistreChaines& R = RegistreChainesRessources();
  std::lock_guard Garde(R.Verrou);
  // Identifiers are dense in each block and fall from its base.
  for (const auto& B : R.Blocs) {
    if (B.empty()) continue;
    const Integer Rang = B.front().Identifiant - Identifiant;
    if (Rang >= 0 && Rang < static_cast<Integer>(B.size())) return &B[static_cast<std::size_t>(Rang)];
  }
  return nullptr;
}

std::string TexteDRC() {
  std::string Texte =
      "/****************************************************************\r\n"
      "  Chaînes de ressource du programme\r\n"
      "****************************************************************/\r\n";
  const std::vector<TChaineRessource> Chaines = ChainesRessources();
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
