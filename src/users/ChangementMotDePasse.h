// The logic of the password and identifier change screen, apart from its
// form: which panels and captions each mode shows, and what the Enter keys
// and Ok do with the typed texts. The form (src/screens/users) shows the
// answers; nothing here shows, traces or keeps a password in clear.
#pragma once

#include <functional>
#include <string>

#include "values/LoginCrypte.h"

namespace grd {

enum class TModeMotDePasse { ChangementMotDePasse, ChangementIdentifiant, VerificationInitiale };
enum class TChampMotDePasse { Aucun, Password, NewPassword, ConfirmPassword, NewIdentifiant };
enum class TIssueMotDePasse { Rester, FermerOk, FermerAnnuler };

// What the form does after an event: a message to show (its key, or a fixed
// text when the key is empty), where the focus goes, whether Ok becomes or
// stops being the default button, and whether the screen closes.
struct TReponseMotDePasse {
  TIssueMotDePasse Issue = TIssueMotDePasse::Rester;
  std::string CleMessage;
  std::string Message;
  bool MessageDirect = false;  // shown with the message dialog itself
  TChampMotDePasse Focus = TChampMotDePasse::Aucun;
  int OkParDefaut = -1;  // -1 unchanged, 0 no, 1 yes
};

// What the teacher-table side gives the screen for the teacher concerned:
// his login, and the sending of his new password or login. Set by the
// people tables; until then the login is empty and nothing is sent.
struct TPortsFicheProfesseurCourant {
  std::function<std::string(Cardinal Professeur)> Login;
  std::function<bool(Cardinal Professeur, const TypeMotDePasseCrypte& MotDePasse, bool AuDessusDeUn)>
      ModifierMotDePasse;
  std::function<bool(Cardinal Professeur, const TypeLoginCrypte& Login)> ModifierLogin;
};
void DefinirPortsFicheProfesseurCourant(TPortsFicheProfesseurCourant Ports);
void EnregistrerCrochetsChangementMotDePasse();

// How the screen reads a teacher's record: the teacher table of the current
// base (tests give their own; nullptr puts the table back).
struct TypeProfesseur;
using TLecteurProfesseur = std::function<bool(Cardinal Numero, TypeProfesseur& Article)>;
void DefinirLecteurProfesseurMotDePasse(TLecteurProfesseur Lecteur);

// Whether the connected teacher may enter the program in teacher mode
// (always true with no teacher other than article 1). Set by the teacher
// profiles; true until then.
using TEntreeProgrammeAutorisee = std::function<bool()>;
void DefinirEntreeProgrammeAutorisee(TEntreeProgrammeAutorisee Test);
bool EntreeProgrammeAutoriseeConnecte();

class TLogiqueMotDePasse {
 public:
  // Takes the teacher concerned (the connected one; else article 1 when the
  // mode compares with the base's password and the base is open) and, with
  // no teacher connected, the supervisor's password.
  explicit TLogiqueMotDePasse(TModeMotDePasse Mode);
  ~TLogiqueMotDePasse();
  TLogiqueMotDePasse(const TLogiqueMotDePasse&) = delete;
  TLogiqueMotDePasse& operator=(const TLogiqueMotDePasse&) = delete;

  TModeMotDePasse Mode() const { return FMode; }
  Cardinal Professeur() const { return FProfesseur; }

  // ---- What the form shows
  bool PanneauVerificationVisible() const { return FMode == TModeMotDePasse::VerificationInitiale; }
  bool PanneauMotDePasseVisible() const;
  bool PanneauNouveauMotDePasseVisible() const { return FMode == TModeMotDePasse::ChangementMotDePasse; }
  bool PanneauNouvelIdentifiantVisible() const { return FMode == TModeMotDePasse::ChangementIdentifiant; }
  std::string CleTitre() const;
  std::string LibelleMotDePasse() const;
  bool LibelleMotDePasseAGauche() const;
  std::string LibelleIdentifiantActuel() const;
  TChampMotDePasse FocusInitial() const;
  bool OkActifInitial() const { return FMode == TModeMotDePasse::ChangementMotDePasse; }

  // ---- Events
  // Enter in the current-password edit.
  TReponseMotDePasse EntreeMotDePasse(const std::string& Texte);
  // Enter in the new-password edit.
  TReponseMotDePasse EntreeNouveauMotDePasse(const std::string& Texte);
  // Ok enabled and default: the check has a password / the identifier is
  // longer than 4 characters.
  static bool OkPourMotDePasse(const std::string& Texte) { return !Texte.empty(); }
  static bool OkPourIdentifiant(const std::string& Texte) { return Texte.size() > 4; }
  TReponseMotDePasse Valider(const std::string& MotDePasse, const std::string& Nouveau,
                             const std::string& Confirmation, const std::string& Identifiant);

 private:
  bool EgalProfesseur(const std::string& Texte) const;
  bool EgalCompare(const std::string& Texte) const;
  TModeMotDePasse FMode;
  Cardinal FProfesseur = 0;
  bool FProfesseurConnecte = false;
  TypeMotDePasseCrypte FMotDePasseProfesseur;
  TypeMotDePasseCrypte FMotDePasseSuperviseur;
  std::string FNomProfesseur;
};

}  // namespace grd
