#include "values/ChangementDeLangue.h"

#include <unicode/uloc.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "framework/Traceur.h"
#include "platform/Chaines.h"
#include "platform/Encodage.h"
#include "values/HachageMD5.h"
#include "values/PortsMoteur.h"
#include "platform/SystemeFichiers.h"

namespace grd {

GRD_DEFINIR_CLASSE(TModuleDeRessources)
GRD_DEFINIR_CLASSE(TListeNotifiables)

namespace {

ITelechargeur* TelechargeurCourant = nullptr;

// The cached Config.lng. Its own small lock only makes the cache safe to
// read from any thread; it is never held while a change runs.
struct TConfig {
  std::mutex Verrou;
  bool Lu = false;
  std::string Texte;
  // The folder Config.lng was found in; its modules lie beside it.
  std::string Dossier;
};
TConfig& Config() {
  static auto* C = new TConfig;
  return *C;
}

// Exists while at least one notifiable is registered.
TListeNotifiables* ListeNotifiables = nullptr;

void Tracer(TCustomTraceur* Traceur, const std::string& Texte) {
  if (Traceur) Traceur->EcrireLigne(Texte);
}

// The lines of a text, whatever its line breaks.
std::vector<std::string_view> Lignes(std::string_view Texte) {
  std::vector<std::string_view> Resultat;
  std::size_t Debut = 0;
  while (Debut < Texte.size()) {
    std::size_t Fin = Texte.find_first_of("\r\n", Debut);
    if (Fin == std::string_view::npos) {
      Resultat.push_back(Texte.substr(Debut));
      break;
    }
    Resultat.push_back(Texte.substr(Debut, Fin - Debut));
    Debut = Fin + (Texte[Fin] == '\r' && Fin + 1 < Texte.size() && Texte[Fin + 1] == '\n' ? 2 : 1);
  }
  return Resultat;
}

bool EstEmpreinte(std::string_view Texte) {
  if (Texte.size() != 32) return false;
  for (char c : Texte)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The file's digest, or "" when it cannot be read.
std::string EmpreinteFichier(const std::string& Fichier) {
  try {
    return MD5DeFichier(Fichier);
  } catch (const Exception&) {
    return {};
  }
}

// Downloads Distant beside Fichier and puts it in Fichier's place only when
// its digest is Attendue, so that a cut or corrupt download never replaces a
// working module.
bool TelechargerVerifie(ITelechargeur& T, const std::string& Distant, const std::string& Fichier,
                        const std::string& Attendue) {
  if (!EstEmpreinte(Attendue)) return false;
  const std::string Temporaire = NomFichierTemporaire(Fichier);
  if (!CreerFichierNeuf(Temporaire, {}, 0644)) return false;
  bool Succes = false;
  try {
    Succes = T.Telecharger(Distant, Temporaire) && EgalSansCasseAscii(EmpreinteFichier(Temporaire), Attendue) &&
             RenommerFichier(Temporaire, Fichier);
  } catch (...) {
    Succes = false;
  }
  if (!Succes) SupprimerFichier(Temporaire);
  return Succes;
}

}  // namespace

void DefinirTelechargeur(ITelechargeur* Telechargeur) { TelechargeurCourant = Telechargeur; }
ITelechargeur* Telechargeur() { return TelechargeurCourant; }

void NomsLocale(Integer Locale, std::string& Langue, std::string& Pays) {
  Langue.clear();
  Pays.clear();
  char Nom[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode Erreur = U_ZERO_ERROR;
  if (Locale == 0) {
    const char* Defaut = uloc_getDefault();
    if (!Defaut) return;
    std::snprintf(Nom, sizeof Nom, "%s", Defaut);
  } else {
    uloc_getLocaleForLCID(static_cast<uint32_t>(Locale), Nom, sizeof Nom, &Erreur);
    if (U_FAILURE(Erreur)) return;
  }
  char Partie[ULOC_FULLNAME_CAPACITY] = {};
  Erreur = U_ZERO_ERROR;
  int32_t n = uloc_getLanguage(Nom, Partie, sizeof Partie, &Erreur);
  if (U_SUCCESS(Erreur) && n > 0) Langue.assign(Partie, static_cast<std::size_t>(n));
  Erreur = U_ZERO_ERROR;
  n = uloc_getCountry(Nom, Partie, sizeof Partie, &Erreur);
  if (U_SUCCESS(Erreur) && n > 0) Pays.assign(Partie, static_cast<std::size_t>(n));
}

// ---- TModuleDeRessources

TModuleDeRessources::TModuleDeRessources(std::string LeFichier, TCustomTraceur* LeTraceur)
    : Fichier(std::move(LeFichier)), Traceur(LeTraceur) {}

TModuleDeRessources::~TModuleDeRessources() {
  if (Handle) DechargerModule(Handle);
}

bool TModuleDeRessources::MettreAJour(const std::string& CheminDistant) {
  const std::string Distant = CheminDistant + std::filesystem::path(Fichier).filename().string();
  Tracer(Traceur, "Mise à jour de " + Fichier + " depuis " + Distant);
  ITelechargeur* T = TelechargeurCourant;

  // The remote digest is read whether or not the module is there: it is
  // also what a fresh download is checked against.
  std::string Attendue;
  if (T) {
    std::string Octets;
    bool Lu = false;
    try {
      Lu = T->Lire(Distant + ".md5", 32, Octets);
    } catch (...) {
      Lu = false;
    }
    if (Lu && Octets.size() == 32) Attendue = DepuisAnsi(Octets);
  }
  bool AJour = false;
  std::error_code Erreur;
  if (std::filesystem::exists(Fichier, Erreur) && !Attendue.empty())
    AJour = EgalSansCasseAscii(Attendue, EmpreinteFichier(Fichier));
  Tracer(Traceur, AJour ? Fichier + " MD5 OK, pas de MAJ" : Fichier + " MD5 invalide, mise à jour nécessaire");

  bool Succes = AJour || (T && TelechargerVerifie(*T, Distant, Fichier, Attendue));
  Tracer(Traceur, Succes ? Fichier + " est à jour" : "Échec de la mise à jour de " + Fichier);
  return Succes;
}

THandleModule TModuleDeRessources::Charger(bool Ceder) {
  if (Handle == 0) Handle = ChargerModuleDonnees(Fichier);
  THandleModule Resultat = Handle;
  if (Ceder) Handle = 0;
  return Resultat;
}

void TModuleDeRessources::Activer() {
  Tracer(Traceur, "Chargement de " + Fichier);
  for (THandleModule Module : ModulesDuProcessus()) {
    THandleModule Ancien = ModuleRessourcesDe(Module);
    if (Ancien != 0 && Ancien != Module) DechargerModule(Ancien);
    DefinirModuleRessources(Module, Charger(true));
  }
}

// ---- TListeNotifiables

bool TListeNotifiables::ChangerModule(const std::string& Fichier, const std::string& CheminMiseAJour,
                                      TCustomTraceur* Traceur) {
  Possede<TModuleDeRessources> Module(Creer<TModuleDeRessources>(Fichier, Traceur));
  if (!CheminMiseAJour.empty()) Module->MettreAJour(CheminMiseAJour);
  THandleModule Handle = Module->Charger(false);
  if (Handle == 0) return false;
  // A notifiable may register or leave during the change: the ones asked
  // are those registered when it began.
  const std::vector<IPtr<INotifiableLangue>> Copie = Notifiables;
  for (const auto& N : Copie)
    if (!N->ChangerModule(Handle)) return false;  // the module is unloaded with its owner
  Module->Activer();
  for (const auto& N : Copie) N->ValiderModule(Handle);
  return true;
}

// ---- TChangementDeLangue

bool TChangementDeLangue::ChargerLangue(Integer Locale, TCustomTraceur* Traceur) {
  std::string Fichier = TImplChangementDeLangue::FichierModule(Locale);
  if (Fichier.empty()) return false;
  return TImplChangementDeLangue::ChargerModule(Fichier, Traceur);
}

bool TChangementDeLangue::AjouterNotifiable(INotifiableLangue* Notifiable) {
  if (!ListeNotifiables) ListeNotifiables = Creer<TListeNotifiables>();
  ListeNotifiables->Notifiables.emplace_back(Notifiable);
  return true;
}

bool TChangementDeLangue::RetirerNotifiable(INotifiableLangue* Notifiable) {
  if (!ListeNotifiables) return false;
  auto& N = ListeNotifiables->Notifiables;
  std::size_t Avant = N.size();
  std::erase_if(N, [&](const IPtr<INotifiableLangue>& p) { return p.get() == Notifiable; });
  bool Trouve = N.size() != Avant;
  if (N.empty()) FreeAndNil(ListeNotifiables);
  return Trouve;
}

// ---- TImplChangementDeLangue

std::string TImplChangementDeLangue::ContenuConfig() {
  TConfig& C = Config();
  std::lock_guard Garde(C.Verrou);
  if (!C.Lu) {
    C.Lu = true;
    C.Dossier = RepertoireExecutable();
    // Beside the program (the build, a program copied with its texts), then
    // where an installed program's shared files go: <prefix>/share/gradalis/
    // for a program in <prefix>/bin/.
    for (const std::string& Dossier : {C.Dossier, C.Dossier + "../share/gradalis/"}) {
      std::string Octets;
      if (!LireFichier(Dossier + "Config.lng", Octets)) continue;
      C.Texte = DepuisAnsi(Octets);
      C.Dossier = Dossier;
      break;
    }
  }
  return C.Texte;
}

void TImplChangementDeLangue::OublierConfig() {
  TConfig& C = Config();
  std::lock_guard Garde(C.Verrou);
  C.Lu = false;
  C.Texte.clear();
  C.Dossier.clear();
}

std::string TImplChangementDeLangue::FichierModule(Integer Locale) {
  std::string Langue, Pays;
  NomsLocale(Locale, Langue, Pays);
  return FichierModuleDe(Langue, Pays);
}

std::string TImplChangementDeLangue::FichierModuleDe(std::string_view Langue, std::string_view Pays) {
  const std::string Texte = ContenuConfig();
  if (Texte.empty()) return {};
  std::string Dossier;
  {
    TConfig& C = Config();
    std::lock_guard Garde(C.Verrou);
    Dossier = C.Dossier;
  }
  const std::string Complet = std::string(Langue) + "-" + std::string(Pays);
  // The order of the lines decides, not the kind of key.
  for (std::string_view Ligne : Lignes(Texte)) {
    std::size_t Egal = Ligne.find('=');
    if (Egal == std::string_view::npos) continue;
    std::string_view Cle = Ligne.substr(0, Egal);
    if (Cle == Complet || (!Langue.empty() && Cle == Langue) || Cle == "Defaut")
      return Dossier + std::string(Ligne.substr(Egal + 1));
  }
  return {};
}

std::string TImplChangementDeLangue::CheminMiseAJour() {
  const std::string Texte = ContenuConfig();
  // Only after a line break: a first line of that key is not recognised.
  static constexpr std::string_view Marque = "\nCheminMiseAJour=";
  std::size_t p = Texte.find(Marque);
  if (p == std::string::npos) return {};
  p += Marque.size();
  std::size_t Fin = Texte.find_first_of("\r\n", p);
  return Texte.substr(p, Fin == std::string::npos ? std::string::npos : Fin - p);
}

bool TImplChangementDeLangue::ChargerModule(const std::string& Fichier, TCustomTraceur* Traceur) {
  // Without notifiables the list exists only for the call.
  bool Temporaire = !ListeNotifiables;
  TListeNotifiables* Liste = Temporaire ? Creer<TListeNotifiables>() : ListeNotifiables;
  bool Resultat = false;
  try {
    Resultat = Liste->ChangerModule(Fichier, CheminMiseAJour(), Traceur);
  } catch (...) {
    if (Temporaire) Liste->Free();
    throw;
  }
  if (Temporaire) Liste->Free();
  return Resultat;
}

}  // namespace grd
