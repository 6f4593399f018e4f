#include "users/ChangementMotDePasse.h"

#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "platform/RegistreCrochets.h"
#include "tables/people/Professeur.h"
#include "users/AccesUtilisateurs.h"
#include "users/ChainesUtilisateurs.h"
#include "users/EtatUtilisateurs.h"
#include "users/MotDePasse.h"
#include "users/UtilisateurCourant.h"
#include "values/HooksTraduction.h"
#include "values/Traduction.h"

namespace grd {

namespace {

TPortsFicheProfesseurCourant& PortsFiche() {
  static auto* P = new TPortsFicheProfesseurCourant;
  return *P;
}

TEntreeProgrammeAutorisee& TestEntree() {
  static auto* T = new TEntreeProgrammeAutorisee;
  return *T;
}

TLecteurProfesseur& Lecteur() {
  static auto* L = new TLecteurProfesseur;
  return *L;
}

bool LireProfesseur(Cardinal Numero, TypeProfesseur& P) {
  return Lecteur() ? Lecteur()(Numero, P) : TProfesseur::Lire(Numero, P);
}

TReponseMotDePasse Message(std::string Cle, TChampMotDePasse Focus = TChampMotDePasse::Aucun) {
  TReponseMotDePasse R;
  R.Message = TraduireCle(Cle);
  R.CleMessage = std::move(Cle);
  R.Focus = Focus;
  return R;
}

TReponseMotDePasse Issue(TIssueMotDePasse I) {
  TReponseMotDePasse R;
  R.Issue = I;
  return R;
}

// A password text scrambled as stored (upper-cased); the clear copy wiped.
TypeMotDePasseCrypte Brouiller(const std::string& Texte) {
  std::string Clair = MajusculesFrancais(Texte);
  TypeMotDePasseCrypte M;
  M.SetValeur(Clair);
  EffacerTexteClair(Clair);
  return M;
}

}  // namespace

void DefinirPortsFicheProfesseurCourant(TPortsFicheProfesseurCourant Ports) { PortsFiche() = std::move(Ports); }

void DefinirLecteurProfesseurMotDePasse(TLecteurProfesseur L) { Lecteur() = std::move(L); }

void DefinirEntreeProgrammeAutorisee(TEntreeProgrammeAutorisee Test) { TestEntree() = std::move(Test); }

bool EntreeProgrammeAutoriseeConnecte() { return !TestEntree() || TestEntree()(); }

void EnregistrerCrochetsChangementMotDePasse() {
  EnregistrerCrochet("PortsFicheProfesseurCourant", "tables/people", [] {
    const auto& P = PortsFiche();
    return UnDefini(P.Login, P.ModifierMotDePasse, P.ModifierLogin);
  });
}

TLogiqueMotDePasse::TLogiqueMotDePasse(TModeMotDePasse Mode) : FMode(Mode) {
  FProfesseurConnecte = EstProfesseurConnecte();
  if (FProfesseurConnecte) {
    FProfesseur = NumeroProfesseurConnecte();
  } else if (Mode != TModeMotDePasse::ChangementIdentifiant) {
    FProfesseur = 1;
  }
  TypeProfesseur P;
  if (FProfesseur != 0 && LireProfesseur(FProfesseur, P)) {
    FMotDePasseProfesseur = P.MotDePasse;
    FNomProfesseur = Trim(P.Nom.GetValeur() + " " + P.Prenom.GetValeur());
  } else if (FProfesseurConnecte) {
    // The connected teacher not found: nothing he types matches.
    FProfesseur = 0;
  }
  if (!FProfesseurConnecte) {
    auto& E = EtatUtilisateurs();
    TListeUtilisateursCle<TypeUtilisateur>::TSauvegarde S(E.Utilisateurs);
    if (ChercherSuperviseur()) FMotDePasseSuperviseur = UtilisateurCourantListe().MotDePasse;
  }
}

TLogiqueMotDePasse::~TLogiqueMotDePasse() = default;

bool TLogiqueMotDePasse::EgalProfesseur(const std::string& Texte) const {
  return FProfesseurConnecte && FProfesseur != 0 && ComparerMotDePasse(Texte, FMotDePasseProfesseur);
}

// The password being changed: the teacher's own, or without a teacher the
// supervisor's.
bool TLogiqueMotDePasse::EgalCompare(const std::string& Texte) const {
  return FProfesseurConnecte ? EgalProfesseur(Texte) : ComparerMotDePasse(Texte, FMotDePasseSuperviseur);
}

bool TLogiqueMotDePasse::PanneauMotDePasseVisible() const {
  return FMode != TModeMotDePasse::ChangementMotDePasse || !MotDePasseVide();
}

std::string TLogiqueMotDePasse::CleTitre() const {
  switch (FMode) {
    case TModeMotDePasse::ChangementMotDePasse:
      if (MotDePasseVide()) return FProfesseurConnecte ? "EcnMotDePasseChangementClient" : "EcnMotDePasseChangementEtab";
      return FProfesseurConnecte ? "EcnMotDePasseModifClient" : "EcnMotDePasseModificationEtab";
    case TModeMotDePasse::VerificationInitiale: return "EcnMotDePasseSaisieInitialle";
    case TModeMotDePasse::ChangementIdentifiant: return "EcnMotDePasseChangementLogin";
  }
  return {};
}

std::string TLogiqueMotDePasse::LibelleMotDePasse() const {
  switch (FMode) {
    case TModeMotDePasse::ChangementMotDePasse:
      if (!FProfesseurConnecte) return TraduireCle("EcnMotDePasseChefEtab");
      if (EstProfesseurConnecteNumeroUn()) return TraduireCle("EcnMotDePasse");
      return TraduireCle("EcnMotDePasseDe") + " " + FNomProfesseur + " :";
    case TModeMotDePasse::VerificationInitiale: return TraduireCle("EcnMotDePasse");
    case TModeMotDePasse::ChangementIdentifiant: return {};
  }
  return {};
}

bool TLogiqueMotDePasse::LibelleMotDePasseAGauche() const {
  return FMode == TModeMotDePasse::VerificationInitiale ||
         (FMode == TModeMotDePasse::ChangementMotDePasse && EstProfesseurConnecteNumeroUn());
}

std::string TLogiqueMotDePasse::LibelleIdentifiantActuel() const {
  std::string Login = PortsFiche().Login && FProfesseur != 0 ? PortsFiche().Login(FProfesseur) : std::string();
  return TraduireCle("EcnMotDePasseActuelIdentifiant") + " " + Login;
}

TChampMotDePasse TLogiqueMotDePasse::FocusInitial() const {
  if (FMode == TModeMotDePasse::ChangementMotDePasse && MotDePasseVide()) return TChampMotDePasse::NewPassword;
  return TChampMotDePasse::Password;
}

TReponseMotDePasse TLogiqueMotDePasse::EntreeMotDePasse(const std::string& Texte) {
  if (FMode == TModeMotDePasse::ChangementMotDePasse) {
    if (EgalCompare(Texte) || EstMotDePasseSuperviseur(Texte)) {
      TReponseMotDePasse R;
      R.Focus = TChampMotDePasse::NewPassword;
      return R;
    }
    return Message("EcnMotDePasseActuelIncorrect");
  }
  if (FMode == TModeMotDePasse::ChangementIdentifiant && FProfesseurConnecte) {
    if (EgalProfesseur(Texte)) {
      TReponseMotDePasse R;
      R.Focus = TChampMotDePasse::NewIdentifiant;
      return R;
    }
    return Message("EcnMotDePasseActuelIncorrect", TChampMotDePasse::Password);
  }
  return {};
}

TReponseMotDePasse TLogiqueMotDePasse::EntreeNouveauMotDePasse(const std::string& Texte) {
  const int Minimum = LongueurMinimaleMotDePasse();
  TReponseMotDePasse R;
  if (LongueurCaracteres(Texte) < Minimum) {
    R.CleMessage = "EcnProfesseurMotDePasseDoitcontenir";
    R.Message = TraduireCle("EcnProfesseurMotDePasseDoitcontenir") + " " + std::to_string(Minimum) + " " +
                TraduireCle("EcnProfesseurMotDePasseCaracteres");
    R.MessageDirect = true;
    R.OkParDefaut = 0;
    return R;
  }
  R.Focus = TChampMotDePasse::ConfirmPassword;
  R.OkParDefaut = 1;
  return R;
}

TReponseMotDePasse TLogiqueMotDePasse::Valider(const std::string& MotDePasse, const std::string& Nouveau,
                                               const std::string& Confirmation, const std::string& Identifiant) {
  switch (FMode) {
    case TModeMotDePasse::VerificationInitiale: {
      if (FProfesseurConnecte && !EgalProfesseur(MotDePasse))
        return Message("EcnMotDePasseIncorrect", TChampMotDePasse::Password);
      if (FProfesseur == 0 || !ComparerMotDePasse(MotDePasse, FMotDePasseProfesseur))
        return Message("EcnMotDePasseIncorrect", TChampMotDePasse::Password);
      return Issue(TIssueMotDePasse::FermerOk);
    }
    case TModeMotDePasse::ChangementIdentifiant: {
      if (!EgalProfesseur(MotDePasse)) return Message("EcnMotDePasseProfIncorrect", TChampMotDePasse::Password);
      TypeLoginCrypte Login;
      Login.SetValeur(MajusculesFrancais(Trim(Identifiant)));
      if (PortsFiche().ModifierLogin) PortsFiche().ModifierLogin(FProfesseur, Login);
      return Issue(TIssueMotDePasse::FermerOk);
    }
    case TModeMotDePasse::ChangementMotDePasse: break;
  }
  // The current password (empty when its panel is hidden).
  const std::string Actuel = PanneauMotDePasseVisible() ? MotDePasse : std::string();
  if (!FProfesseurConnecte) {
    if (!ComparerMotDePasse(Actuel, FMotDePasseSuperviseur))
      return Message("EcnMotDePasseChefEtabIncorrect", TChampMotDePasse::Password);
  } else if (!EgalProfesseur(Actuel)) {
    TReponseMotDePasse R;
    R.Message = ChargerChaineRessource(FicheMotDePasse_RS_MotDePasseProfesseurIncorrect);
    R.Focus = TChampMotDePasse::Password;
    return R;
  }
  if (Nouveau != Confirmation) {
    if (!Confirmation.empty()) return Message("EcnMotDePasseEtConfirmationDifferents");
    return Message("EcnMotDePasseConfirmerNouveauMotPasse", TChampMotDePasse::ConfirmPassword);
  }
  if (Nouveau == Actuel) return Issue(TIssueMotDePasse::FermerAnnuler);
  const TypeMotDePasseCrypte Crypte = Brouiller(Nouveau);
  if (FProfesseurConnecte) {
    if (LongueurCaracteres(Nouveau) < LongueurMinimaleMotDePasse()) {
      TReponseMotDePasse R = Message("EcnProfesseurMotDePasseTropCours");
      R.MessageDirect = true;
      return R;
    }
    if (PortsFiche().ModifierMotDePasse)
      PortsFiche().ModifierMotDePasse(FProfesseur, Crypte, NumeroProfesseurConnecte() > 1);
  } else {
    auto& E = EtatUtilisateurs();
    TListeUtilisateursCle<TypeUtilisateur>::TSauvegarde S(E.Utilisateurs);
    // The answer of the server is not looked at: its change comes back
    // through the user base.
    if (ChercherSuperviseur()) ChangerMotDePasseUtilisateurCourant(Crypte, true);
  }
  DefinirMotDePasseVide(Nouveau.empty());
  return Issue(TIssueMotDePasse::FermerOk);
}

}  // namespace grd
