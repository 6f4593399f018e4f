// The settings store: text files that play the part of the two registry
// roots the program uses, one per user and one per machine.
//
// File format (UTF-8, one entry per line; lines starting with ";" or "#"
// and blank lines are ignored):
//
//   [Software\Korvel\Gradalis\11.0\Session]
//   "Base 1"="/home/prof/bases/college.grd"
//   "Reseau"=dword:00000003
//
// A key is a "\"-separated path; a value is a string or a 32-bit number.
// Inside quotes, "\\", "\"", "\n" and "\r" stand for a backslash, a quote, a
// line feed and a carriage return. Key and value names compare without
// regard to case (Unicode case folding), and keep the spelling they were
// created with. A line that does not parse (a damaged value) is skipped:
// that value reads as missing, and disappears at the next write.
//
// Where the files are:
//  - per user: $XDG_CONFIG_HOME/Korvel/registre.utilisateur (default
//    ~/.config), mode 0600 in a folder of mode 0700, since it may hold
//    scrambled passwords;
//  - per machine: /etc/korvel/registre.machine, or the file named by
//    KORVEL_REGISTRE_MACHINE (tests). It is never written.
//
// Writes are atomic: under an exclusive flock on "<file>.lock", the file is
// read again (another process may have changed it), changed, written to a
// temporary file, flushed and renamed over the old one. Readers need no
// lock: they see the old file or the new one, never a mix. Every operation
// reads the file again (it is small), so changes made by other processes
// are seen at once; it is parsed again only when its bytes changed.
//
// Threads: each hive serialises its operations with its own lock.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

namespace grd {

// The two roots of the settings.
enum TCleRacine { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

struct TValeurRegistre {
  enum TGenre { Chaine, Entier };
  TGenre Genre = Chaine;
  std::string Texte;   // Chaine
  Cardinal Nombre = 0; // Entier

  static TValeurRegistre DeChaine(std::string Texte) { return {Chaine, std::move(Texte), 0}; }
  static TValeurRegistre DEntier(Cardinal Nombre) { return {Entier, {}, Nombre}; }
  friend bool operator==(const TValeurRegistre&, const TValeurRegistre&) = default;
};

class TRegistryHive {
 public:
  TRegistryHive(std::string Chemin, bool LectureSeule);
  TRegistryHive(const TRegistryHive&) = delete;
  TRegistryHive& operator=(const TRegistryHive&) = delete;

  const std::string& Chemin() const { return FChemin; }
  bool LectureSeule() const { return FLectureSeule; }

  // True when the key, or one below it, exists; the root always exists on
  // a hive whose file exists. A path that is not valid (empty element,
  // control character) never exists.
  bool CleExiste(std::string_view Cle);
  // Creates the key and the keys above it; true when it exists afterwards.
  // False on a read-only hive (unless the key already exists, as opening an
  // existing key succeeds), on an invalid path or when the file cannot be
  // written.
  bool CreerCle(std::string_view Cle);
  // False when the key or the value is missing (a damaged line is missing).
  bool LireValeur(std::string_view Cle, std::string_view Nom, TValeurRegistre& Valeur);
  // Stores the value in an existing key; false when the key is missing, the
  // hive is read-only or the file cannot be written. Storing the value
  // already there writes nothing.
  bool EcrireValeur(std::string_view Cle, std::string_view Nom, const TValeurRegistre& Valeur);

  // The text form of the content (what the file holds after a write).
  std::string Texte();

  // The hive of a root, at the path the environment gives now; one object
  // per path for the whole process.
  static std::shared_ptr<TRegistryHive> DeRacine(TCleRacine Racine);
  static std::string CheminUtilisateur();
  static std::string CheminMachine();

 private:
  struct TEntreeValeur {
    std::string Nom;
    TValeurRegistre Valeur;
  };
  struct TCle {
    std::string Nom;  // as created
    std::vector<TEntreeValeur> Valeurs;
  };
  using TContenu = std::map<std::string, TCle>;  // by folded path

  // Reads the file again and parses it when its bytes changed. A file that
  // cannot be read gives no key; FLisible tells whether it may be replaced.
  void Charger();
  // Under the caller's lock: applies Modifier to the content read afresh
  // and writes the file when Modifier answers true. False on any failure.
  template <class F>
  bool Modifier(F&& Changement);
  bool Ecrire(const TContenu& Contenu);

  static TContenu Analyser(std::string_view Texte);
  static std::string Formater(const TContenu& Contenu);

  std::string FChemin;
  bool FLectureSeule = false;
  std::mutex FVerrou;
  TContenu FContenu;
  std::string FOctets;  // the bytes FContenu was parsed from
  bool FExiste = false;
  bool FCharge = false;
  bool FLisible = true;
};

// A key path in canonical form: no leading or trailing "\" (the empty path
// is the root). False when the path is not valid: an empty element
// ("a\\b") or a control character.
bool NormaliserCleRegistre(std::string_view Cle, std::string& Canonique);

}  // namespace grd
