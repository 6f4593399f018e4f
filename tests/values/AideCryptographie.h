// Test helpers for the digests and ciphers: a scripted random source, and
// the openssl command line as an independent reference.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "values/SourceAleatoire.h"

namespace grd::essai {

// Gives the bytes it was given, in order; running out is a test failure
// (the code drew more than the test expected).
class TSourceScriptee : public ISourceAleatoire {
 public:
  explicit TSourceScriptee(std::string Octets = {}) : Octets(std::move(Octets)) {}
  void Ajouter(std::string_view Suite) { Octets += Suite; }
  void Remplir(void* Tampon, std::size_t Taille) override {
    if (Position + Taille > Octets.size()) throw std::runtime_error("source scriptée épuisée");
    std::memcpy(Tampon, Octets.data() + Position, Taille);
    Position += Taille;
  }
  std::size_t Restant() const { return Octets.size() - Position; }

 private:
  std::string Octets;
  std::size_t Position = 0;
};

// Installs a source for the life of the guard.
class TSourceInstallee {
 public:
  explicit TSourceInstallee(ISourceAleatoire& Source) { DefinirSourceAleatoire(&Source); }
  ~TSourceInstallee() { DefinirSourceAleatoire(nullptr); }
  TSourceInstallee(const TSourceInstallee&) = delete;
  TSourceInstallee& operator=(const TSourceInstallee&) = delete;
};

inline std::string Octets(std::string_view Hexa) {
  std::string r;
  for (std::size_t i = 0; i + 1 < Hexa.size(); i += 2)
    r.push_back(static_cast<char>(std::strtoul(std::string(Hexa.substr(i, 2)).c_str(), nullptr, 16)));
  return r;
}

inline std::string Hexa(std::string_view Octets) {
  static constexpr char c[] = "0123456789abcdef";
  std::string r;
  for (unsigned char o : Octets) r += {c[o >> 4], c[o & 15]};
  return r;
}

// A temporary file removed at the end of the test.
class TFichierTemporaire {
 public:
  explicit TFichierTemporaire(std::string_view Contenu = {}) {
    const char* Dossier = std::getenv("TMPDIR");
    Chemin = std::string(Dossier && *Dossier ? Dossier : "/tmp") + "/grd_essaiXXXXXX";
    const int fd = ::mkstemp(Chemin.data());
    if (fd < 0) throw std::runtime_error("mkstemp");
    std::size_t Ecrits = 0;
    while (Ecrits < Contenu.size()) {
      const ssize_t n = ::write(fd, Contenu.data() + Ecrits, Contenu.size() - Ecrits);
      if (n <= 0) break;
      Ecrits += static_cast<std::size_t>(n);
    }
    ::close(fd);
  }
  ~TFichierTemporaire() { std::remove(Chemin.c_str()); }
  TFichierTemporaire(const TFichierTemporaire&) = delete;
  TFichierTemporaire& operator=(const TFichierTemporaire&) = delete;
  const std::string& Nom() const { return Chemin; }

 private:
  std::string Chemin;
};

inline bool OpensslPresent() { return std::system("command -v openssl >/dev/null 2>&1") == 0; }

// The standard output of a shell command where {} stands for a file holding
// Entree (e.g. "openssl dgst -md5 -binary {}").
inline std::string Commande(std::string Ligne, std::string_view Entree) {
  TFichierTemporaire Fichier(Entree);
  for (std::size_t p; (p = Ligne.find("{}")) != std::string::npos;) Ligne.replace(p, 2, "'" + Fichier.Nom() + "'");
  std::string Sortie;
  if (FILE* f = ::popen(Ligne.c_str(), "r")) {
    char Tampon[4096];
    for (std::size_t n; (n = std::fread(Tampon, 1, sizeof Tampon, f)) > 0;) Sortie.append(Tampon, n);
    EXPECT_EQ(::pclose(f), 0) << Ligne;
  } else {
    ADD_FAILURE() << "popen: " << Ligne;
  }
  return Sortie;
}

#define GRD_EXIGER_OPENSSL() \
  if (!::grd::essai::OpensslPresent()) GTEST_SKIP() << "openssl absent (scripts/setup l'installe)"

}  // namespace grd::essai
