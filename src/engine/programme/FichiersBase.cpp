#include "engine/programme/FichiersBase.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/RegistreBases.h"
#include "platform/Chaines.h"
#include "platform/SystemeFichiers.h"

namespace grd {
namespace {
namespace fichiers_base_detail {

namespace fs = std::filesystem;

// The part of a file name before its extension (the last "." of the name,
// not of the folder), and the extension with its ".".
void SeparerExtension(const std::string& Nom, std::string& Racine, std::string& Extension) {
  const std::size_t Barre = Nom.find_last_of('/');
  const std::size_t Point = Nom.find_last_of('.');
  if (Point == std::string::npos || (Barre != std::string::npos && Point < Barre)) {
    Racine = Nom;
    Extension.clear();
    return;
  }
  Racine = Nom.substr(0, Point);
  Extension = Nom.substr(Point);
}

bool ExtensionParmi(const std::string& Extension, const std::vector<std::string>& Extensions) {
  for (const std::string& E : Extensions)
    if (EgalSansCasseAscii(E, Extension)) return true;
  return false;
}

// The entries of the folder of NomFichier whose name, without extension,
// is the name of NomFichier without extension (case ignored), with their
// extension; folders are left out.
struct TEntreeAnnexe {
  std::string Chemin, Extension;
};
std::vector<TEntreeAnnexe> EntreesDeMemeNom(const std::string& NomFichier) {
  std::vector<TEntreeAnnexe> Entrees;
  const fs::path Chemin(NomFichier);
  fs::path Dossier = Chemin.parent_path();
  if (Dossier.empty()) Dossier = ".";
  std::string Racine, Extension;
  SeparerExtension(Chemin.filename().string(), Racine, Extension);
  std::error_code Erreur;
  fs::directory_iterator It(Dossier, Erreur);
  if (Erreur) return Entrees;
  for (; It != fs::directory_iterator(); It.increment(Erreur)) {
    if (Erreur) break;
    if (It->is_directory(Erreur)) continue;
    std::string RacineEntree, ExtensionEntree;
    SeparerExtension(It->path().filename().string(), RacineEntree, ExtensionEntree);
    if (!EgalSansCasseAscii(RacineEntree, Racine)) continue;
    Entrees.push_back({(Chemin.parent_path() / It->path().filename()).string(), ExtensionEntree});
  }
  return Entrees;
}

}  // namespace fichiers_base_detail
}  // namespace

const std::vector<std::string>& ExtensionsFichiersAnnexes() {
  static const std::vector<std::string> Extensions{".sem", ".bak", ".tmp", ".zip", ".sav", ".arch"};
  return Extensions;
}

std::string ComposantNomLogin(std::string_view Login) {
  static constexpr char Hexa[] = "0123456789ABCDEF";
  std::string Composant;
  for (const char C : Login) {
    const auto Octet = static_cast<unsigned char>(C);
    const bool Garde = (Octet >= 'a' && Octet <= 'z') || (Octet >= 'A' && Octet <= 'Z') ||
                       (Octet >= '0' && Octet <= '9') || Octet == '-' || Octet == '_' || Octet >= 0x80;
    if (Garde) {
      Composant += C;
    } else {
      Composant += '%';
      Composant += Hexa[Octet >> 4];
      Composant += Hexa[Octet & 0xF];
    }
  }
  return Composant;
}

std::string NomFichierInfosUtilisateur(const std::string& NomFichier, std::string_view Login) {
  if (Login.empty()) return {};
  std::string Racine, Extension;
  fichiers_base_detail::SeparerExtension(NomFichier, Racine, Extension);
  return Racine + "." + ComposantNomLogin(Login);
}

std::vector<std::string> ListerFichiersAnnexes(const std::string& NomFichier,
                                               const std::vector<std::string>& Extensions,
                                               const std::vector<std::string>& FichiersBase, bool Exclure) {
  std::vector<std::string> Annexes;
  Annexes.reserve(100);
  if (Extensions.empty() && !Exclure) return Annexes;
  for (const auto& Entree : fichiers_base_detail::EntreesDeMemeNom(NomFichier)) {
    if (fichiers_base_detail::ExtensionParmi(Entree.Extension, Extensions) == Exclure) continue;
    bool DeLaBase = false;
    for (const std::string& Fichier : FichiersBase)
      if (EgalSansCasseAscii(Fichier, Entree.Chemin)) DeLaBase = true;
    if (!DeLaBase) Annexes.push_back(Entree.Chemin);
  }
  return Annexes;
}

IPtr<IResultat> CopierFichiersAnnexesVers(const std::string& NomFichier, const std::vector<std::string>& Annexes) {
  std::string Racine, Inutile;
  fichiers_base_detail::SeparerExtension(NomFichier, Racine, Inutile);
  for (const std::string& Annexe : Annexes) {
    struct stat Etat {};
    if (::stat(Annexe.c_str(), &Etat) != 0 || !S_ISREG(Etat.st_mode)) continue;
    std::string RacineAnnexe, Extension;
    fichiers_base_detail::SeparerExtension(Annexe, RacineAnnexe, Extension);
    const std::string Cible = Racine + Extension;
    std::string Contenu;
    // The copy keeps the companion's access rights: a private per-user file
    // stays private.
    if (!LireFichier(Annexe, Contenu) || !RemplacerFichier(Cible, Contenu, Etat.st_mode & 0777))
      return IPtr<IResultat>(Creer<TErreur>("Erreur de copie du fichier " + Annexe + " en " + Cible));
  }
  return nullptr;
}

std::string MessageSondeFichierBase(Integer Code) {
  switch (Code) {
    case -3:
      return "Le fichier n'existe pas !";
    case -2:
      return "Le fichier est utilisé par un autre processus";
    case -1:
    case 1:
      return "Fichier invalide";
    default:
      return {};
  }
}

void VerifierFichierLisible(const std::string& NomFichier, const TSondeFichierBase& Sonde,
                            const TVerdictVersionLisible& Verdict) {
  const Integer Code = Sonde(NomFichier);
  IPtr<IResultat> Erreur;
  if (!Verdict || Verdict(Code, Erreur) == 0) {
    const std::string Message = MessageSondeFichierBase(Code);
    if (!Message.empty()) Erreur = IPtr<IResultat>(Creer<TErreur>(Message));
  }
  if (Erreur) throw EExceptionNet(std::move(Erreur));
}

bool SupprimerFichiersDeBase(const std::vector<std::string>& Noms) {
  for (const std::string& Nom : Noms) {
    struct stat Etat {};
    if (::lstat(Nom.c_str(), &Etat) != 0 && errno == ENOENT) continue;
    if (FichierOccupe(Nom) || !SupprimerFichier(Nom)) return false;
  }
  return true;
}

void SupprimerFichiersTemporairesBase(const std::string& NomFichier) {
  std::error_code Erreur;
  const std::string Complet = std::filesystem::absolute(NomFichier, Erreur).string();
  if (Erreur) return;
  for (const auto& Entree : fichiers_base_detail::EntreesDeMemeNom(Complet)) {
    // ".??": the dot and at most two characters.
    if (Entree.Extension.empty() || Entree.Extension.size() > 3) continue;
    SupprimerFichier(Entree.Chemin);
  }
  for (const auto& Entree : fichiers_base_detail::EntreesDeMemeNom(Complet))
    if (EgalSansCasseAscii(Entree.Extension, ".SPR")) SupprimerFichier(Entree.Chemin);
}

}  // namespace grd
