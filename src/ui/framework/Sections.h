// The sections of the main window (RESSOURCES, CAHIER DE TEXTES, NOTES ...)
// and the resource lists beside them, each reached through a row of
// routines, so that the shell and the screens stay apart; and the routing
// through which every screen asks for a section, a list or a refresh.
//
// The screens of each section and each list register their routines
// (DefinirRoutinesSection, DefinirRoutinesListeRessources); the tables are
// filled from them when a base is loaded and emptied when it is closed.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "ui/ihm/Couleurs.h"

class QWidget;

namespace grd::controls {
class TTmxStringList;
}

namespace grd {

inline constexpr Integer NombreSections = 14;           // 0 (none) to 13
inline constexpr Integer NombreListesRessources = 10;   // 0 (none) to 9

inline constexpr Byte SectionRessources = 1;
inline constexpr Byte SectionNotes = 3;
inline constexpr Byte SectionAbsences = 6;
inline constexpr Byte SectionInternet = 9;
inline constexpr Byte SectionCourrier = 10;
inline constexpr Byte SectionInfirmerie = 12;
inline constexpr Byte SectionConseilDeClasse = 13;
inline constexpr Byte ListeMatieres = 1;
inline constexpr Byte ListeProfesseurs = 2;
inline constexpr Byte ListeEleves = 5;
inline constexpr Byte ListeResponsables = 6;
inline constexpr Byte ListeMaitresDeStage = 7;
inline constexpr Byte ListePersonnels = 8;
inline constexpr Byte ListeInspecteurs = 9;

struct TLigneSection {
  Integer Onglet = 0;
  ihm::TColor Couleur = 0;
  std::function<void(QWidget* Fenetre, Integer Onglet)> Ouvrir;
  std::function<void()> Fermer;
  std::function<void(Byte Parametre)> Actualiser;
  std::function<void()> Disposer;
};

struct TLigneListeRessources {
  controls::TTmxStringList* Liste = nullptr;
  std::vector<Cardinal> SelectionMemorisee;  // the live selection, ascending
  std::function<void(QWidget* Parent, Byte Option)> Ouvrir;
  std::function<void()> Actualiser;
  std::function<void()> Fermer;
};

// The section colours (BGR values), row 0 the button face.
extern const std::array<ihm::TColor, NombreSections> CouleursSections;

// Routines registered by the screens (a row not registered stays empty).
void DefinirRoutinesSection(Byte Section, TLigneSection Routines);
void DefinirRoutinesListeRessources(Byte Genre, TLigneListeRessources Routines);

// The tables and the current section and list.
std::array<TLigneSection, NombreSections>& TableSections();
std::array<TLigneListeRessources, NombreListesRessources>& TableListesRessources();
Byte& SectionCourante();
Byte& GenreListeCourant();
struct TSectionARetablir {
  Byte Section = SectionRessources;
  Integer Onglet = 0;
};
TSectionARetablir& SectionApresRechargement();

void AfficherSection(Byte Section, Integer Onglet, bool Forcer);
void AfficherListeRessources(Byte Genre, QWidget* Parent, Byte Option);
void FermerListeRessources();
void ActualiserAffichageCourant(bool AvecListe, Byte Parametre);
void RedisposerAffichageCourant();

// Who is connected, as the choice of the first section needs it.
struct TUtilisateurSections {
  bool Personnel = false;
  bool Professeur = false;
  Integer NumeroProfesseur = 0;  // the teacher's number in the teacher table
  bool DroitAbsences = false;    // may use the attendance screens
  bool GroupeInfirmier = false;  // belongs to "Infirmier(e)"
  bool GroupeConseilDeClasse = false;
  bool GroupeCPE = false;
};
struct TPremiereSection {
  Byte Section;
  Integer Onglet;
};
TPremiereSection PremiereSection(const TUtilisateurSections& U);
Integer OngletInitialNotes(const TUtilisateurSections& U);

// Hooks of the shell: the connected user, the main window, the end of any
// in-place entry, the per-base initialisation and closing of the screen
// modules, whether the letters screens address teachers.
struct TCrochetsSections {
  std::function<TUtilisateurSections()> Utilisateur;
  std::function<QWidget*()> FenetrePrincipale;
  std::function<void()> TerminerSaisie;
  std::function<void()> InitialiserModules;
  std::function<void()> FermerModules;
  std::function<bool()> CourrierAuxProfesseurs;
};
TCrochetsSections& CrochetsSections();

void RemplirTableSections();
void ViderTableSections();

// The header rows and editing options of a resource list for the current
// context.
void ConfigurerListeRessources(controls::TTmxStringList& Liste);
void ConfigurerListeRessourcesSimple(controls::TTmxStringList& Liste);

}  // namespace grd
