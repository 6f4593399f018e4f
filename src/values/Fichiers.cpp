#include "values/Fichiers.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <fstream>
#include <memory>

#include "platform/Chaines.h"
#include "platform/DateHeure.h"
#include "platform/Format.h"
#include "values/PortsApplicationDossiers.h"
#include "platform/SystemeFichiers.h"

namespace grd {

namespace {

struct FermerDossier {
  void operator()(DIR* d) const { ::closedir(d); }
};
using TDossierOuvert = std::unique_ptr<DIR, FermerDossier>;

bool EstPointOuPointPoint(const char* Nom) { return Nom[0] == '.' && (!Nom[1] || (Nom[1] == '.' && !Nom[2])); }

std::string MessageSysteme(int Erreur) {
  char Tampon[256];
  return ::strerror_r(Erreur, Tampon, sizeof Tampon);
}

std::string SansSeparateurFinal(std::string Chemin) {
  while (Chemin.size() > 1 && Chemin.back() == '/') Chemin.pop_back();
  return Chemin;
}

// The names of a folder's entries, "." and ".." left out, in the order the
// file system gives them; false when the folder cannot be read.
bool LireNoms(const std::string& Dossier, std::vector<std::string>& Noms) {
  TDossierOuvert d(::opendir(Dossier.empty() ? "." : Dossier.c_str()));
  if (!d) return false;
  while (const dirent* e = ::readdir(d.get()))
    if (!EstPointOuPointPoint(e->d_name)) Noms.emplace_back(e->d_name);
  return true;
}

bool EstDossier(const std::string& Chemin) {
  struct stat s;
  return ::stat(Chemin.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

// A folder itself, not a symbolic link to one.
bool EstDossierReel(const std::string& Chemin) {
  struct stat s;
  return ::lstat(Chemin.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

bool AJokers(std::string_view Nom) { return Nom.find_first_of("*?") != std::string_view::npos; }

// The first entry matching Chemin, whose last part may hold wildcards.
bool PremiereCorrespondance(const std::string& Chemin, std::string& Trouve) {
  if (Chemin.empty()) return false;
  const auto Barre = Chemin.rfind('/');
  const std::string Masque = Barre == std::string::npos ? Chemin : Chemin.substr(Barre + 1);
  if (!AJokers(Masque)) {
    struct stat s;
    if (::stat(Chemin.c_str(), &s) != 0) return false;
    Trouve = Chemin;
    return true;
  }
  const std::string Dossier = Barre == std::string::npos ? std::string() : Chemin.substr(0, Barre + 1);
  TDossierOuvert d(::opendir(Dossier.empty() ? "." : Dossier.c_str()));
  if (!d) return false;
  while (const dirent* e = ::readdir(d.get())) {
    if (EstPointOuPointPoint(e->d_name) || !CorrespondAuMasque(e->d_name, Masque)) continue;
    Trouve = Dossier + e->d_name;
    return true;
  }
  return false;
}

IPtr<IResultat> NouvelleErreur(std::string Message) {
  return IPtr<IResultat>(static_cast<IResultat*>(Creer<TErreur>(std::move(Message))));
}

std::string DossierPersonnel() {
  const char* Home = ::getenv("HOME");
  return Home && *Home ? SansSeparateurFinal(Home) : std::string("/");
}

std::string DossierDonneesXdg() {
  const char* Valeur = ::getenv("XDG_DATA_HOME");
  return Valeur && Valeur[0] == '/' ? SansSeparateurFinal(Valeur) : DossierPersonnel() + "/.local/share";
}

}  // namespace

bool CorrespondAuMasque(std::string_view Nom, std::string_view Masque) {
  if (Masque == "*.*") Masque = "*";
  std::string Motif;
  for (char c : Masque) {
    if (c == '[')
      Motif += "[[]";
    else
      Motif += c;
  }
  return ::fnmatch(Motif.c_str(), std::string(Nom).c_str(), FNM_NOESCAPE | FNM_CASEFOLD) == 0;
}

TDateTime DateHeureLocale(Int64 Secondes, Int64 Nanosecondes) {
  const std::time_t t = static_cast<std::time_t>(Secondes);
  std::tm Local{};
  if (!::localtime_r(&t, &Local)) return 0;
  const int Annee = Local.tm_year + 1900;
  const int Seconde = std::min(Local.tm_sec, 59);  // a leap second
  const int Ms = static_cast<int>(Nanosecondes / 1000000);
  TDateTime Essai = 0;
  if (!TryEncoderDate(Annee, Local.tm_mon + 1, Local.tm_mday, Essai)) return 0;
  return EncoderDateHeure(Annee, Local.tm_mon + 1, Local.tm_mday, Local.tm_hour, Local.tm_min, Seconde, Ms);
}

// ---- TFile

bool TFile::Supprimer(const std::string& NomFichier) {
  return !NomFichier.empty() && FichierES().Supprimer(NomFichier) == 0;
}

bool TFile::Existe(const std::string& NomFichier) {
  struct stat s;
  return !NomFichier.empty() && ::stat(NomFichier.c_str(), &s) == 0 && !S_ISDIR(s.st_mode);
}

TDateTime TFile::DateCreation(const std::string& Chemin) {
  std::string Trouve;
  if (!PremiereCorrespondance(Chemin, Trouve)) return 0;
  struct statx s;
  if (::statx(AT_FDCWD, Trouve.c_str(), 0, STATX_BTIME | STATX_MTIME, &s) != 0) return 0;
  const statx_timestamp& t = (s.stx_mask & STATX_BTIME) ? s.stx_btime : s.stx_mtime;
  return DateHeureLocale(t.tv_sec, t.tv_nsec);
}

Int64 TFile::Taille(const std::string& Chemin) {
  std::string Trouve;
  struct stat s;
  if (!PremiereCorrespondance(Chemin, Trouve) || ::stat(Trouve.c_str(), &s) != 0) return 0;
  return static_cast<Int64>(s.st_size);
}

std::string TFile::RemplacerCaracteres(std::string_view Texte, char16_t Remplacement, std::string_view Autres) {
  const std::u16string Interdits = u"\\/:*?\"<>|" + VersUtf16(Autres);
  std::u16string Unites = VersUtf16(Texte);
  for (char16_t& c : Unites)
    if (Interdits.find(c) != std::u16string::npos) c = Remplacement;
  return DepuisUtf16(Unites);
}

std::string TFile::NomComplet(const std::string& NomFichier) {
  if (NomFichier.empty() || NomFichier.find('/') != std::string::npos) return NomFichier;
  return TPath::Combiner(std::filesystem::current_path().string(), NomFichier);
}

// ---- TDirectory

bool TDirectory::Creer(const std::string& Dossier) {
  if (Dossier.empty()) return false;
  CreerDossiers(Dossier);
  return TPath::Existe(Dossier);
}

bool TDirectory::Existe(const std::string& Dossier) { return !Dossier.empty() && EstDossier(Dossier); }

IPtr<IResultat> TDirectory::Vider(const std::string& Dossier, const std::string& Masque) {
  std::vector<std::string> Noms;
  if (!LireNoms(Dossier, Noms)) return {};
  const std::string Base = SansSeparateurFinal(Dossier);
  for (const std::string& Nom : Noms) {
    if (!CorrespondAuMasque(Nom, Masque)) continue;
    const std::string Chemin = TPath::Combiner(Base, Nom);
    if (EstDossierReel(Chemin)) {
      if (IPtr<IResultat> Erreur = Supprimer(Chemin, true)) return Erreur;
      continue;
    }
    if (FichierES().Supprimer(Chemin) != 0) {
      const int Code = errno;
      struct stat s {};
      ::lstat(Chemin.c_str(), &s);
      return NouvelleErreur(Format("Impossible de supprimer le fichier \"%0:s/%1:s\" (ATTR=%2:x) : %3:s.",
                                   {Base, Nom, static_cast<Int64>(s.st_mode), MessageSysteme(Code)}));
    }
  }
  return {};
}

IPtr<IResultat> TDirectory::Supprimer(const std::string& Dossier, bool AvecContenu) {
  IPtr<IResultat> Resultat;
  if (AvecContenu) Resultat = Vider(Dossier, "*.*");
  if (FichierES().SupprimerDossier(Dossier) != 0) {
    IPtr<IResultat> Erreur =
        NouvelleErreur(Format("Impossible de supprimer le dossier \"%s\" : %s.", {Dossier, MessageSysteme(errno)}));
    if (!Resultat) return Erreur;
    Resultat->Ajouter(Erreur.get());
  }
  return Resultat;
}

std::vector<std::string> TDirectory::Lister(const std::string& Dossier, const std::string& Masque, bool FichiersSeuls) {
  std::vector<std::string> Noms;
  std::vector<std::string> Resultat;
  if (!LireNoms(Dossier, Noms)) return Resultat;
  const std::string Base = SansSeparateurFinal(Dossier);
  for (std::string& Nom : Noms) {
    if (!CorrespondAuMasque(Nom, Masque)) continue;
    if (EstDossier(TPath::Combiner(Base, Nom)) && (FichiersSeuls || Nom[0] == '.')) continue;
    Resultat.push_back(std::move(Nom));
  }
  return Resultat;
}

Integer TDirectory::NombreFichiers(const std::string& Dossier) {
  std::vector<std::string> Noms;
  if (!LireNoms(Dossier, Noms)) return 0;
  const std::string Base = SansSeparateurFinal(Dossier);
  Integer Nombre = 0;
  for (const std::string& Nom : Noms)
    if (!EstDossier(TPath::Combiner(Base, Nom))) ++Nombre;
  return Nombre;
}

Integer TDirectory::NombreFichiersRecursif(const std::string& Dossier, const std::string& Masque) {
  std::vector<std::string> Noms;
  if (!LireNoms(Dossier, Noms)) return 0;
  const std::string Base = SansSeparateurFinal(Dossier);
  Integer Nombre = 0;
  for (const std::string& Nom : Noms) {
    if (!CorrespondAuMasque(Nom, Masque)) continue;
    const std::string Chemin = TPath::Combiner(Base, Nom);
    if (!EstDossier(Chemin))
      ++Nombre;
    else if (Nom[0] != '.' && EstDossierReel(Chemin))
      Nombre += NombreFichiersRecursif(Chemin, "*");
  }
  return Nombre;
}

std::string TDirectory::DossierUtilisateurXdg(std::string_view Cle) {
  const std::string Home = DossierPersonnel();
  const std::string Defaut = Cle == "DESKTOP" ? Home + "/Desktop" : Home;
  const char* Config = ::getenv("XDG_CONFIG_HOME");
  const std::string Fichier =
      (Config && Config[0] == '/' ? SansSeparateurFinal(Config) : Home + "/.config") + "/user-dirs.dirs";
  std::string Texte;
  LireFichier(Fichier, Texte);
  std::istringstream Entree(Texte);
  const std::string Debut = "XDG_" + std::string(Cle) + "_DIR=\"";
  std::string Ligne;
  while (std::getline(Entree, Ligne)) {
    Ligne = Trim(Ligne);
    if (!CommencePar(Ligne, Debut) || Ligne.size() < Debut.size() + 1 || Ligne.back() != '"') continue;
    std::string Valeur = Ligne.substr(Debut.size(), Ligne.size() - Debut.size() - 1);
    // The file holds "$HOME/Name" or an absolute path; nothing else is valid.
    if (CommencePar(Valeur, "$HOME")) {
      Valeur = Home + Valeur.substr(5);
    } else if (Valeur.empty() || Valeur[0] != '/') {
      continue;
    }
    return SansSeparateurFinal(RemplacerTout(Valeur, "\\\"", "\""));
  }
  return Defaut;
}

std::string TDirectory::DossierSpecial(Integer Identifiant) {
  switch (Identifiant) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
      return DossierUtilisateurXdg("DESKTOP");
    case CSIDL_PERSONAL:
      return DossierUtilisateurXdg("DOCUMENTS");
    case CSIDL_MYMUSIC:
      return DossierUtilisateurXdg("MUSIC");
    case CSIDL_MYVIDEO:
      return DossierUtilisateurXdg("VIDEOS");
    case CSIDL_MYPICTURES:
      return DossierUtilisateurXdg("PICTURES");
    case CSIDL_TEMPLATES:
      return DossierUtilisateurXdg("TEMPLATES");
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA:
      return DossierDonneesXdg();
    case CSIDL_PROGRAMS:
      return DossierDonneesXdg() + "/applications";
    case CSIDL_PROFILE:
      return DossierPersonnel();
    default:
      return {};
  }
}

// ---- TPath

std::string TPath::Combiner(const std::string& Dossier, const std::string& Nom, bool Developper_) {
  std::string Resultat;
  if (Dossier.empty())
    Resultat = Nom;
  else if (Dossier.back() == Separateur)
    Resultat = Dossier + Nom;
  else
    Resultat = Dossier + Separateur + Nom;
  return Developper_ ? Developper(Resultat) : Resultat;
}

std::string TPath::Developper(const std::string& Chemin) {
  if (Chemin.empty()) return {};
  std::error_code Erreur;
  std::filesystem::path Complet = std::filesystem::absolute(Chemin, Erreur);
  if (Erreur) return {};
  return Complet.lexically_normal().string();
}

bool TPath::Existe(const std::string& Chemin) {
  struct stat s;
  return !Chemin.empty() && ::stat(Chemin.c_str(), &s) == 0;
}

std::string TPath::DevelopperVariables(std::string_view Texte) {
  std::string Resultat;
  std::size_t i = 0;
  while (i < Texte.size()) {
    const std::size_t Debut = Texte.find('%', i);
    if (Debut == std::string_view::npos) {
      Resultat += Texte.substr(i);
      break;
    }
    Resultat += Texte.substr(i, Debut - i);
    const std::size_t Fin = Texte.find('%', Debut + 1);
    if (Fin == std::string_view::npos) {
      Resultat += Texte.substr(Debut);
      break;
    }
    const std::string Nom(Texte.substr(Debut + 1, Fin - Debut - 1));
    const char* Valeur = Nom.empty() ? nullptr : ::getenv(Nom.c_str());
    if (Valeur) {
      Resultat += Valeur;
      i = Fin + 1;
    } else {
      // Left as written; the closing "%" may open the next name.
      Resultat += '%';
      Resultat += Nom;
      i = Fin;
    }
  }
  while (!Resultat.empty() && Resultat.back() == '\0') Resultat.pop_back();
  return Resultat;
}

std::string TPath::DossierTemporaire() {
  const char* Valeur = ::getenv("TMPDIR");
  std::string Dossier = Valeur && Valeur[0] == '/' ? SansSeparateurFinal(Valeur) : std::string("/tmp");
  if (Dossier.back() != Separateur) Dossier += Separateur;
  return Dossier;
}

}  // namespace grd
