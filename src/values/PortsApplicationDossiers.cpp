#include "values/PortsApplicationDossiers.h"

#include "platform/RegistreCrochets.h"
#include "platform/Processus.h"

#include <errno.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>

#include "platform/Chaines.h"
#include "platform/SystemeFichiers.h"
#include "values/PortsApplication.h"

namespace grd {

namespace {

struct TReglages {
  std::mutex Verrou;
  std::string Nom;
  std::string Classe;
  TFournisseurRepertoire Donnees;
  TFournisseurRepertoire Temporaire;
};
TReglages& Reglages() {
  static auto* R = new TReglages;
  return *R;
}

std::string NomExecutable() {
  const std::filesystem::path Chemin = CheminExecutable();
  if (Chemin.empty()) return "Gradalis";
  return Chemin.stem().string();
}

// A folder named by the environment; relative values are ignored, as the
// XDG rules ask.
std::string VariableOu(const char* Nom, const std::string& Defaut) {
  const char* Valeur = ::getenv(Nom);
  return Valeur && Valeur[0] == '/' ? std::string(Valeur) : Defaut;
}

std::string DossierPersonnelApplication() {
  if (const char* Home = ::getenv("HOME"); Home && *Home) return Home;
  if (const passwd* p = ::getpwuid(::getuid()); p && p->pw_dir) return p->pw_dir;
  return "/";
}

// <program>-<major>-<class>: the program's own folder under "Korvel".
std::string NomDossierProgramme() {
  TypeVersion Version;
  VersionApplication(Version);
  return NomProgramme() + "-" + IntToStr(Version.Numeros[0]) + "-" + ClasseApplication();
}

std::string SansBarreFinale(std::string Base) {
  while (Base.size() > 1 && Base.back() == '/') Base.pop_back();
  return Base;
}

// <Base>/Korvel/<program>-<major>-<class>/, created when missing.
std::string DossierProgramme(const std::string& Base) {
  std::string Dossier = SansBarreFinale(Base) + "/Korvel/" + NomDossierProgramme() + "/";
  CreerDossiers(Dossier);
  return Dossier;
}

// A level of the temporary folder, in a folder every user may write to: made
// private when we create it, and refused when it is a link or another user's,
// whose owner could read or swap what we put there.
bool DossierPrive(const std::string& Dossier) {
  if (FichierES().CreerDossier(Dossier, 0700) != 0 && errno != EEXIST) return false;
  struct stat Etat {};
  if (::lstat(Dossier.c_str(), &Etat) != 0) return false;
  return S_ISDIR(Etat.st_mode) && Etat.st_uid == ::geteuid();
}

// <Base>/Korvel/<program>-<major>-<class>/, private (0700); when a level is not
// ours, <Base>/Korvel-<uid>/<program>-<major>-<class>/ instead.
std::string DossierTemporaireProgramme(const std::string& Parent) {
  const std::string Base = SansBarreFinale(Parent);
  const std::string Nom = NomDossierProgramme();
  CreerDossiers(Base);
  const std::string Racines[] = {Base + "/Korvel", Base + "/Korvel-" + std::to_string(::geteuid())};
  for (const std::string& Racine : Racines) {
    const std::string Dossier = Racine + "/" + Nom;
    if (DossierPrive(Racine) && DossierPrive(Dossier) && ::chmod(Dossier.c_str(), 0700) == 0) return Dossier + "/";
  }
  // Both names taken by someone else: a fresh folder of our own.
  std::string Modele = Base + "/Korvel-XXXXXX";
  if (FichierES().CreerDossierTemporaire(Modele) == 0 && DossierPrive(Modele + "/" + Nom)) return Modele + "/" + Nom + "/";
  return Racines[1] + "/" + Nom + "/";
}

}  // namespace

std::string NomProgramme() {
  {
    std::lock_guard Garde(Reglages().Verrou);
    if (!Reglages().Nom.empty()) return Reglages().Nom;
  }
  static const std::string Nom = NomExecutable();
  return Nom;
}

void DefinirNomProgramme(std::string Nom) {
  std::lock_guard Garde(Reglages().Verrou);
  Reglages().Nom = std::move(Nom);
}

std::string ClasseApplication() {
  std::lock_guard Garde(Reglages().Verrou);
  return Reglages().Classe.empty() ? std::string("TApplicationKorvel") : Reglages().Classe;
}

void DefinirClasseApplication(std::string NomClasse) {
  std::lock_guard Garde(Reglages().Verrou);
  Reglages().Classe = std::move(NomClasse);
}

std::string RepertoireDonneesUtilisateur() {
  TFournisseurRepertoire Fournisseur;
  {
    std::lock_guard Garde(Reglages().Verrou);
    Fournisseur = Reglages().Donnees;
  }
  if (Fournisseur) return Fournisseur();
  return DossierProgramme(VariableOu("XDG_DATA_HOME", DossierPersonnelApplication() + "/.local/share"));
}

std::string RepertoireTemporaireUtilisateur() {
  TFournisseurRepertoire Fournisseur;
  {
    std::lock_guard Garde(Reglages().Verrou);
    Fournisseur = Reglages().Temporaire;
  }
  if (Fournisseur) return Fournisseur();
  return DossierTemporaireProgramme(VariableOu("TMPDIR", "/tmp"));
}

void DefinirRepertoireDonneesUtilisateur(TFournisseurRepertoire Fournisseur) {
  std::lock_guard Garde(Reglages().Verrou);
  Reglages().Donnees = std::move(Fournisseur);
}

void DefinirRepertoireTemporaireUtilisateur(TFournisseurRepertoire Fournisseur) {
  std::lock_guard Garde(Reglages().Verrou);
  Reglages().Temporaire = std::move(Fournisseur);
}

// The hooks of this file in the program's list of hooks (platform/RegistreCrochets.h).
void EnregistrerCrochetsPortsApplicationDossiers() {
  EnregistrerCrochet("ClasseApplication", "app", [] { std::lock_guard Garde(Reglages().Verrou); return !Reglages().Classe.empty(); });
}

}  // namespace grd
