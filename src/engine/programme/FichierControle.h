// What runs around the loading of the program's base and the client's file
// operations: the post-load processing of a base just read (the table
// driver's steps under a wait window, two resets and the alignment of the
// super-user's password), leaving exclusive mode before an operation on the
// file, the recomputation of the connected teacher's working subset, and
// the names shown or proposed for teacher-side and converted files.
//
// The services, rights and screens these routines ask are later subsystems:
// each is a port below whose default does nothing (no SPR user, no teacher
// connected, no exclusive mode to leave).
//
// Threads: the GUI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/NetBase.h"

namespace grd {

// The product-styled wait window.
class IFenetreAttente {
 public:
  virtual ~IFenetreAttente() = default;
  virtual void Afficher(const std::string& Texte) = 0;
  virtual void Masquer() = 0;
};
// Makes the wait window the program's base shows during its post-load
// processing (the controls library sets it at start-up). Default: none, no
// window is shown.
using TFabriqueFenetreAttente = std::function<std::unique_ptr<IFenetreAttente>()>;
void DefinirFabriqueFenetreAttente(TFabriqueFenetreAttente Fabrique);
std::unique_ptr<IFenetreAttente> CreerFenetreAttente();

// What the password alignment asks of the user base, the teachers and the
// teacher service. Without ExisteUtilisateurSPR nothing is aligned.
struct TPortsMotDePasseSPR {
  std::function<bool()> ExisteUtilisateurSPR;
  // The stored (scrambled) passwords.
  std::function<std::string()> MotDePasseProfesseurSansNom;
  std::function<std::string()> MotDePasseUtilisateurSPR;
  // The clear value of a stored password.
  std::function<std::string(const std::string& Stocke)> Valeur;
  // The teacher service's change (answer unused).
  std::function<bool(Cardinal Professeur, const std::string& Stocke, bool Masquer)> ModifierMotDePasseProfesseur;
  std::function<bool()> EstProfesseurConnecteOrdinaire;
  // Push / pop of the user table's current record.
  std::function<void()> EmpilerCourant;
  std::function<void()> DepilerCourant;
};
void DefinirPortsMotDePasseSPR(TPortsMotDePasseSPR Ports);

// 1. With Patience, shows the wait window with the text of the key
//    "GrdFichierControle".
// 2. The table driver's post-load steps (TraitementsApresChargement).
// 3. The reset of the punishment screens' week selections (step
//    "ReinitialiserSelectionsPunitions").
// 4. The SPR password alignment (see TPortsMotDePasseSPR).
// 5. Hides the window, also when a step raised (the exception passes on).
void TraitementsApresLectureBase(const TypeVersion& Version, TNetBase* Base, IFenetreAttente* Patience);

// The client's switch back from exclusive mode (VersNormal, Genre, not
// silent); default: there is no exclusive mode to leave, true.
using TBasculeModeExclusif = std::function<bool(bool VersNormal, bool Genre, bool Silencieux)>;
void DefinirBasculeModeExclusif(TBasculeModeExclusif Bascule);
bool RevenirEnModeNormal(bool Genre);

// What the extraction of the connected teacher's data asks of the rights,
// the preferences and the assessment unit. Without EstSansProfesseurNiPersonnel
// nothing is extracted.
struct TPortsExtractionProfesseur {
  std::function<bool()> EstSansProfesseurNiPersonnel;
  std::function<bool()> EstPersonnelConnecte;
  std::function<bool()> DroitGroupeUtilisateurConnecte;
  std::function<Cardinal()> NumeroProfesseurConnecte;
  std::function<bool()> ProfesseurConnecteOptionA;
  std::function<bool()> MasquerDonneesAutresProfesseurs;
  // The first flag of the teacher's authorisation profile.
  std::function<bool(Cardinal Professeur)> ProfilProfesseurConnecte;
  std::function<void(Cardinal Professeur, bool A, bool B)> ExtraireDonneesProfesseur;
};
void DefinirPortsExtractionProfesseur(TPortsExtractionProfesseur Ports);
void ExtraireDonneesProfesseurConnecte(bool Force);

// The name proposed for a converted base: none ("").
std::string NomFichierBaseConvertie(const std::string& NomFichier);
// A ".npr" name without the " - <suffix>" before its extension
// ("Durand - 4e A.npr" gives "Durand.npr"); any other name unchanged.
std::string NomFichierSansSuffixe(const std::string& NomFichier);

// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsFichierControle();

}  // namespace grd
