#include "users/SaisieIdentification.h"

#include "platform/Chaines.h"
#include "platform/RegistreCrochets.h"
#include "users/AccesUtilisateurs.h"
#include "users/EtatUtilisateurs.h"
#include "values/PortsApplication.h"
#include "values/PortsDialogue.h"
#include "users/ChainesUtilisateurs.h"
#include "values/HooksTraduction.h"
#include "values/Version.h"

namespace grd {

namespace {

TFabriqueFicheIdentification& Fabrique() {
  static auto* F = new TFabriqueFicheIdentification;
  return *F;
}

TypeLoginCrypte& DernierLogin() {
  static auto* L = [] {
    auto* Login = new TypeLoginCrypte;
    Login->SetValeur(LoginSuperviseur);
    return Login;
  }();
  return *L;
}


}  // namespace

void DefinirFabriqueFicheIdentification(TFabriqueFicheIdentification F) { Fabrique() = std::move(F); }

TypeLoginCrypte DernierLoginAccepte() { return DernierLogin(); }
void ReinitialiserDernierLoginAccepte() { DernierLogin().SetValeur(LoginSuperviseur); }

Cardinal SaisirIdentification(const std::string& Titre, const std::string& Login, bool LoginFixe) {
  if (!Fabrique()) return 0;
  std::unique_ptr<IFicheIdentification> Fiche = Fabrique()();
  if (!Fiche) return 0;
  std::string TitreFiche = Titre;
  if (TitreFiche.empty()) {
    TypeVersion V;
    VersionApplication(V);
    TitreFiche = FormaterChaineRessource(NetUser_RS_FormatConnexion,
                                              {V.Nom.GetValeur(), V.Numeros[0], V.Numeros[1], V.Numeros[2], V.Numeros[3]});
  }
  Fiche->Preparer(TitreFiche, Login.empty() ? DernierLogin().GetValeur() : Login, LoginFixe);
  int Essais = 0;
  while (Essais < NombreEssaisIdentification) {
    std::string Code, MotDePasseClair;
    if (!Fiche->Executer(Code, MotDePasseClair)) {
      EffacerTexteClair(MotDePasseClair);
      return 0;
    }
    if (Trim(Code).empty()) {
      EffacerTexteClair(MotDePasseClair);
      continue;
    }
    TypeLoginCrypte LoginStocke;
    LoginStocke.SetValeur(Code);
    TypeMotDePasseCrypte MotDePasse;
    MotDePasse.SetValeur(MotDePasseClair);
    EffacerTexteClair(MotDePasseClair);
    TypeResultatReponseLogin Resultat = RRL_LoginInconnu;
    bool Accepte = VerifierLoginMotDePasse(LoginStocke, MotDePasse, Resultat);
    bool SansProfil = false;
    if (Accepte && IdentProfilServeurApplication() != 0 && !AccesProfilServeur(IdentProfilServeurApplication())) {
      Accepte = false;
      SansProfil = true;
    }
    if (Accepte) {
      const TypeUtilisateur& U = UtilisateurCourantListe();
      DernierLogin() = U.Login;
      const Cardinal Ident = U.Ident;
      DefinirUtilisateurCourant(U.Login);
      return Ident;
    }
    ++Essais;
    DialogueMessage(TGenreDialogue::Erreur,
                    ChargerChaineRessource(SansProfil ? NetUser_RS_UtilisateurAffecteAAucunProfilsUtilisdation
                                                      : NetUser_RS_LoginIncorrect),
                    {}, TBoutonsDialogue::Ok);
  }
  return 0;
}

void EnregistrerCrochetsSaisieIdentification() {
  EnregistrerCrochet("FabriqueFicheIdentification", "screens/users", [] { return static_cast<bool>(Fabrique()); });
}

}  // namespace grd
