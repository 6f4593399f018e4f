#include "platform/RegistryHive.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unicode/unistr.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "platform/SystemeFichiers.h"

namespace grd {

namespace {

// A settings file is a few kilobytes; anything far larger is not ours.
constexpr off_t TailleMaximale = 16 * 1024 * 1024;

std::string Plier(std::string_view Texte) {
  std::string Resultat;
  icu::UnicodeString::fromUTF8(icu::StringPiece(Texte.data(), static_cast<int32_t>(Texte.size())))
      .foldCase()
      .toUTF8String(Resultat);
  return Resultat;
}

// Closes a descriptor at the end of a scope.
struct TDescripteur {
  int Fd = -1;
  explicit TDescripteur(int f) : Fd(f) {}
  ~TDescripteur() {
    if (Fd >= 0) ::close(Fd);
  }
  TDescripteur(const TDescripteur&) = delete;
  TDescripteur& operator=(const TDescripteur&) = delete;
};

std::string DossierDe(const std::string& Chemin) {
  auto Barre = Chemin.rfind('/');
  if (Barre == std::string::npos) return ".";
  if (Barre == 0) return "/";
  return Chemin.substr(0, Barre);
}


void AjouterEchappe(std::string& Sortie, std::string_view Texte) {
  Sortie += '"';
  for (char c : Texte) {
    switch (c) {
      case '\\': Sortie += "\\\\"; break;
      case '"': Sortie += "\\\""; break;
      case '\n': Sortie += "\\n"; break;
      case '\r': Sortie += "\\r"; break;
      default: Sortie += c;
    }
  }
  Sortie += '"';
}

// Reads a quoted text at Ligne[i] (on the opening quote); i ends after the
// closing quote. False on a malformed text.
bool LireEchappe(std::string_view Ligne, std::size_t& i, std::string& Texte) {
  if (i >= Ligne.size() || Ligne[i] != '"') return false;
  ++i;
  Texte.clear();
  while (i < Ligne.size()) {
    char c = Ligne[i++];
    if (c == '"') return true;
    if (c != '\\') {
      Texte += c;
      continue;
    }
    if (i >= Ligne.size()) return false;
    switch (Ligne[i++]) {
      case '\\': Texte += '\\'; break;
      case '"': Texte += '"'; break;
      case 'n': Texte += '\n'; break;
      case 'r': Texte += '\r'; break;
      default: return false;
    }
  }
  return false;
}

bool LireHexa(std::string_view Texte, Cardinal& Nombre) {
  if (Texte.empty() || Texte.size() > 8) return false;
  Cardinal v = 0;
  for (char c : Texte) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = (v << 4) | static_cast<Cardinal>(d);
  }
  Nombre = v;
  return true;
}

std::string_view SansBlancs(std::string_view Texte) {
  while (!Texte.empty() && (Texte.front() == ' ' || Texte.front() == '\t')) Texte.remove_prefix(1);
  while (!Texte.empty() && (Texte.back() == ' ' || Texte.back() == '\t' || Texte.back() == '\r'))
    Texte.remove_suffix(1);
  return Texte;
}

std::string VariableEnvironnement(const char* Nom) {
  const char* v = std::getenv(Nom);
  return v ? v : "";
}

}  // namespace

bool NormaliserCleRegistre(std::string_view Cle, std::string& Canonique) {
  while (!Cle.empty() && Cle.front() == '\\') Cle.remove_prefix(1);
  while (!Cle.empty() && Cle.back() == '\\') Cle.remove_suffix(1);
  for (std::size_t i = 0; i < Cle.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(Cle[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (c == '\\' && i + 1 < Cle.size() && Cle[i + 1] == '\\') return false;
  }
  Canonique.assign(Cle);
  return true;
}

TRegistryHive::TRegistryHive(std::string Chemin, bool LectureSeule)
    : FChemin(std::move(Chemin)), FLectureSeule(LectureSeule) {}

void TRegistryHive::Charger() {
  FLisible = true;
  FExiste = false;
  std::string Octets;
  TDescripteur f(FichierES().Ouvrir(FChemin, O_RDONLY, 0));
  if (f.Fd < 0) {
    FLisible = errno == ENOENT;
  } else {
    struct stat Etat {};
    if (::fstat(f.Fd, &Etat) != 0 || !S_ISREG(Etat.st_mode) || Etat.st_size > TailleMaximale) FLisible = false;
    char Tampon[8192];
    while (FLisible) {
      const Int64 n = FichierES().LireA(f.Fd, Tampon, sizeof Tampon, static_cast<Int64>(Octets.size()));
      if (n < 0 || static_cast<off_t>(Octets.size()) + n > TailleMaximale) FLisible = false;
      if (n <= 0) break;
      Octets.append(Tampon, static_cast<std::size_t>(n));
    }
    FExiste = FLisible;
  }
  if (!FLisible) Octets.clear();
  if (FCharge && Octets == FOctets) return;
  FContenu = Analyser(Octets);
  FOctets = std::move(Octets);
  FCharge = true;
}

TRegistryHive::TContenu TRegistryHive::Analyser(std::string_view Texte) {
  TContenu Contenu;
  TCle* Courante = nullptr;
  while (!Texte.empty()) {
    auto Fin = Texte.find('\n');
    std::string_view Ligne = SansBlancs(Texte.substr(0, Fin));
    Texte.remove_prefix(Fin == std::string_view::npos ? Texte.size() : Fin + 1);
    if (Ligne.empty() || Ligne.front() == ';' || Ligne.front() == '#') continue;

    if (Ligne.front() == '[') {
      // A damaged header leaves the values under it without a key: skipped.
      Courante = nullptr;
      std::string Cle;
      if (Ligne.size() < 2 || Ligne.back() != ']' ||
          !NormaliserCleRegistre(Ligne.substr(1, Ligne.size() - 2), Cle))
        continue;
      auto [i, Nouvelle] = Contenu.try_emplace(Plier(Cle));
      if (Nouvelle) i->second.Nom = Cle;
      Courante = &i->second;
      continue;
    }

    if (!Courante) continue;
    std::size_t i = 0;
    std::string Nom;
    if (!LireEchappe(Ligne, i, Nom) || i >= Ligne.size() || Ligne[i] != '=') continue;
    ++i;
    TValeurRegistre Valeur;
    if (i < Ligne.size() && Ligne[i] == '"') {
      if (!LireEchappe(Ligne, i, Valeur.Texte) || !SansBlancs(Ligne.substr(i)).empty()) continue;
      Valeur.Genre = TValeurRegistre::Chaine;
    } else {
      std::string_view Reste = Ligne.substr(i);
      if (Reste.substr(0, 6) != "dword:" || !LireHexa(SansBlancs(Reste.substr(6)), Valeur.Nombre)) continue;
      Valeur.Genre = TValeurRegistre::Entier;
    }
    // The last of two entries of the same name wins.
    const std::string Plie = Plier(Nom);
    bool Remplace = false;
    for (TEntreeValeur& e : Courante->Valeurs)
      if (Plier(e.Nom) == Plie) {
        e.Valeur = std::move(Valeur);
        Remplace = true;
        break;
      }
    if (!Remplace) Courante->Valeurs.push_back({std::move(Nom), std::move(Valeur)});
  }
  return Contenu;
}

std::string TRegistryHive::Formater(const TContenu& Contenu) {
  std::string Texte = "; Korvel settings (UTF-8)\n";
  for (const auto& [Plie, Cle] : Contenu) {
    Texte += "\n[";
    Texte += Cle.Nom;
    Texte += "]\n";
    for (const TEntreeValeur& e : Cle.Valeurs) {
      AjouterEchappe(Texte, e.Nom);
      Texte += '=';
      if (e.Valeur.Genre == TValeurRegistre::Chaine) {
        AjouterEchappe(Texte, e.Valeur.Texte);
      } else {
        char Hexa[16];
        std::snprintf(Hexa, sizeof Hexa, "dword:%08x", e.Valeur.Nombre);
        Texte += Hexa;
      }
      Texte += '\n';
    }
  }
  return Texte;
}

namespace {

// True when the folded path is a key of Contenu or lies above one.
template <class M>
bool ExisteDans(const M& Contenu, const std::string& Plie) {
  if (Contenu.count(Plie)) return true;
  const std::string Prefixe = Plie.empty() ? std::string() : Plie + '\\';
  auto i = Contenu.lower_bound(Prefixe);
  return i != Contenu.end() && i->first.compare(0, Prefixe.size(), Prefixe) == 0;
}

}  // namespace

bool TRegistryHive::CleExiste(std::string_view Cle) {
  std::string Canonique;
  if (!NormaliserCleRegistre(Cle, Canonique)) return false;
  std::lock_guard Garde(FVerrou);
  Charger();
  if (Canonique.empty()) return FExiste;
  return ExisteDans(FContenu, Plier(Canonique));
}

bool TRegistryHive::LireValeur(std::string_view Cle, std::string_view Nom, TValeurRegistre& Valeur) {
  std::string Canonique;
  if (!NormaliserCleRegistre(Cle, Canonique)) return false;
  std::lock_guard Garde(FVerrou);
  Charger();
  auto i = FContenu.find(Plier(Canonique));
  if (i == FContenu.end()) return false;
  const std::string Plie = Plier(Nom);
  for (const TEntreeValeur& e : i->second.Valeurs)
    if (Plier(e.Nom) == Plie) {
      Valeur = e.Valeur;
      return true;
    }
  return false;
}

// The three outcomes of a change.
enum class TIssue { Echec, RienAFaire, AEcrire };

template <class F>
bool TRegistryHive::Modifier(F&& Changement) {
  if (FLectureSeule) return false;
  if (!CreerDossiers(DossierDe(FChemin), 0700)) return false;
  const std::string CheminVerrou = FChemin + ".lock";
  TDescripteur Verrou(FichierES().Ouvrir(CheminVerrou, O_RDWR | O_CREAT, 0600));
  if (Verrou.Fd < 0) return false;
  while (::flock(Verrou.Fd, LOCK_EX) != 0)
    if (errno != EINTR) return false;
  // Another process may have written since our last read.
  Charger();
  // A file we cannot read is not replaced: its content would be lost.
  if (!FLisible) return false;
  TContenu Nouveau = FContenu;
  switch (Changement(Nouveau)) {
    case TIssue::Echec: return false;
    case TIssue::RienAFaire: return true;
    case TIssue::AEcrire: break;
  }
  if (!Ecrire(Nouveau)) return false;
  // The next operation reads the file back and parses it again.
  return true;
}

bool TRegistryHive::Ecrire(const TContenu& Contenu) {
  // Replaced whole: a reader finds the old file or the new one, never a
  // mix; the file is the user's alone.
  return RemplacerFichier(FChemin, Formater(Contenu), 0600);
}

bool TRegistryHive::CreerCle(std::string_view Cle) {
  std::string Canonique;
  if (!NormaliserCleRegistre(Cle, Canonique)) return false;
  std::lock_guard Garde(FVerrou);
  Charger();
  const std::string Plie = Plier(Canonique);
  // Opening an existing key succeeds on any hive.
  if (Canonique.empty() ? FExiste : ExisteDans(FContenu, Plie)) return true;
  return Modifier([&](TContenu& Contenu) {
    // The root is the file itself: creating it writes an empty hive.
    if (Canonique.empty()) return FExiste ? TIssue::RienAFaire : TIssue::AEcrire;
    if (ExisteDans(Contenu, Plie)) return TIssue::RienAFaire;
    Contenu[Plie].Nom = Canonique;
    return TIssue::AEcrire;
  });
}

bool TRegistryHive::EcrireValeur(std::string_view Cle, std::string_view Nom, const TValeurRegistre& Valeur) {
  std::string Canonique;
  if (!NormaliserCleRegistre(Cle, Canonique)) return false;
  std::lock_guard Garde(FVerrou);
  const std::string Plie = Plier(Canonique);
  const std::string NomPlie = Plier(Nom);
  return Modifier([&](TContenu& Contenu) {
    if (!(Canonique.empty() ? FExiste : ExisteDans(Contenu, Plie))) return TIssue::Echec;
    // A key that existed only through the keys below it gets a section,
    // spelt as the caller spells it.
    auto [i, Nouvelle] = Contenu.try_emplace(Plie);
    if (Nouvelle) i->second.Nom = Canonique;
    for (TEntreeValeur& e : i->second.Valeurs)
      if (Plier(e.Nom) == NomPlie) {
        if (e.Valeur == Valeur) return TIssue::RienAFaire;
        e.Valeur = Valeur;
        return TIssue::AEcrire;
      }
    i->second.Valeurs.push_back({std::string(Nom), Valeur});
    return TIssue::AEcrire;
  });
}

std::string TRegistryHive::Texte() {
  std::lock_guard Garde(FVerrou);
  Charger();
  return Formater(FContenu);
}

std::string TRegistryHive::CheminUtilisateur() {
  std::string Base = VariableEnvironnement("XDG_CONFIG_HOME");
  // XDG ignores a relative base directory.
  if (Base.empty() || Base.front() != '/') {
    std::string Maison = VariableEnvironnement("HOME");
    if (Maison.empty()) {
      struct passwd Entree {};
      struct passwd* Trouve = nullptr;
      char Tampon[4096];
      if (::getpwuid_r(::getuid(), &Entree, Tampon, sizeof Tampon, &Trouve) == 0 && Trouve && Trouve->pw_dir)
        Maison = Trouve->pw_dir;
    }
    Base = (Maison.empty() ? std::string("/tmp") : Maison) + "/.config";
  }
  return Base + "/Korvel/registre.utilisateur";
}

std::string TRegistryHive::CheminMachine() {
  std::string Chemin = VariableEnvironnement("KORVEL_REGISTRE_MACHINE");
  return Chemin.empty() ? std::string("/etc/korvel/registre.machine") : Chemin;
}

std::shared_ptr<TRegistryHive> TRegistryHive::DeRacine(TCleRacine Racine) {
  static auto* Verrou = new std::mutex;
  static auto* Ruches = new std::map<std::pair<std::string, bool>, std::shared_ptr<TRegistryHive>>;
  const bool Machine = Racine == HKEY_LOCAL_MACHINE;
  const std::string Chemin = Machine ? CheminMachine() : CheminUtilisateur();
  std::lock_guard Garde(*Verrou);
  auto& Ruche = (*Ruches)[{Chemin, Machine}];
  if (!Ruche) Ruche = std::make_shared<TRegistryHive>(Chemin, Machine);
  return Ruche;
}

}  // namespace grd
