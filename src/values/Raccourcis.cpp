#include "values/Raccourcis.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/SystemeFichiers.h"
#include "values/Fichiers.h"

namespace grd {

namespace {

bool ContientControle(std::string_view Texte) {
  for (unsigned char c : Texte)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

// The escapes of a string value: only "\" can occur, control characters
// being refused before.
std::string EchapperValeur(std::string_view Texte) {
  std::string Resultat;
  for (char c : Texte) {
    if (c == '\\') Resultat += '\\';
    Resultat += c;
  }
  return Resultat;
}

// Blanks separate the words; double quotes group them and are dropped.
std::vector<std::string> DecouperArguments(std::string_view Texte) {
  std::vector<std::string> Mots;
  std::string Mot;
  bool DansMot = false, EntreGuillemets = false;
  for (char c : Texte) {
    if (c == '"') {
      EntreGuillemets = !EntreGuillemets;
      DansMot = true;
    } else if ((c == ' ' || c == '\t') && !EntreGuillemets) {
      if (DansMot) Mots.push_back(std::move(Mot));
      Mot.clear();
      DansMot = false;
    } else {
      Mot += c;
      DansMot = true;
    }
  }
  if (DansMot) Mots.push_back(std::move(Mot));
  return Mots;
}

}  // namespace

std::string ArgumentExecDesktop(std::string_view Argument) {
  std::string Cite = "\"";
  for (char c : Argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') Cite += '\\';
    if (c == '%') Cite += '%';  // a literal "%" is "%%": no field code
    Cite += c;
  }
  Cite += '"';
  return EchapperValeur(Cite);
}

std::string DossierEmplacementRaccourci(Integer Emplacement) {
  switch (Emplacement) {
    case EmplacementBureau:
      return TDirectory::DossierUtilisateurXdg("DESKTOP");
    case EmplacementLancementRapide:
    case EmplacementMenuDemarrer:
      return TDirectory::DossierSpecial(CSIDL_PROGRAMS);
    default:
      return {};
  }
}

std::string ArgumentsRaccourciConnexion(std::string_view Hote, std::string_view Port) {
  if (Hote.empty() || Hote.size() > 255 || Port.empty() || Port.size() > 5) return {};
  // A first character that is a letter, a digit or "[": a host can never be
  // taken for a switch of the program.
  const unsigned char Premier = static_cast<unsigned char>(Hote[0]);
  if (!std::isalnum(Premier) && Premier != '[') return {};
  for (unsigned char c : Hote)
    if (!(std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == ':' || c == '[' || c == ']')) return {};
  long Numero = 0;
  for (unsigned char c : Port) {
    if (c < '0' || c > '9') return {};
    Numero = Numero * 10 + (c - '0');
  }
  if (Numero < 1 || Numero > 65535) return {};
  return std::string(Hote) + " " + std::string(Port);
}

Integer CreerRaccourci(const std::string& Nom, const std::string& Cible, const std::string& Arguments,
                       const std::string& FichierIcone, const std::string& Description,
                       const std::string& DossierTravail, Integer Emplacement, const std::string& SousDossier) {
  try {
    std::string Dossier = DossierEmplacementRaccourci(Emplacement);
    if (Dossier.empty()) return 1;
    const auto Barre = Nom.rfind('/');
    const std::string NomCourt = Barre == std::string::npos ? Nom : Nom.substr(Barre + 1);
    if (NomCourt.empty() || Cible.empty()) return 1;
    for (const std::string* Valeur : {&Nom, &Cible, &Arguments, &FichierIcone, &Description, &DossierTravail})
      if (ContientControle(*Valeur)) return 1;
    // The menu folder is the system's own and may not exist yet on a new
    // account; the desktop and a sub-folder are never created.
    if (Emplacement != EmplacementBureau) CreerDossiers(Dossier);
    if (!SousDossier.empty()) Dossier = TPath::Combiner(Dossier, SousDossier);
    const std::string Chemin = TPath::Combiner(Dossier, NomCourt + ".desktop");

    std::string Exec = ArgumentExecDesktop(Cible);
    for (const std::string& Mot : DecouperArguments(Arguments)) Exec += " " + ArgumentExecDesktop(Mot);
    std::string Texte = "[Desktop Entry]\nType=Application\nVersion=1.0\nName=" + EchapperValeur(NomCourt) + "\n";
    if (!Description.empty()) Texte += "Comment=" + EchapperValeur(Description) + "\n";
    Texte += "Exec=" + Exec + "\n";
    if (!FichierIcone.empty()) Texte += "Icon=" + EchapperValeur(FichierIcone) + "\n";
    if (!DossierTravail.empty()) Texte += "Path=" + EchapperValeur(DossierTravail) + "\n";
    Texte += "Terminal=false\n";

    // Created only when absent (never through a link): an existing shortcut
    // is left as it is. A desktop launcher must be executable to be run.
    const mode_t Mode = Emplacement == EmplacementBureau ? 0755 : 0644;
    if (!CreerFichierNeuf(Chemin, Texte, Mode)) return errno == EEXIST ? 2 : 1;
    return TFile::Existe(Chemin) ? 0 : 3;
  } catch (...) {
    return 1;
  }
}

}  // namespace grd
