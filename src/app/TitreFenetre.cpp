#include "app/TitreFenetre.h"

#include <filesystem>

#include "app/ApplicationGradalis.h"
#include "app/EcranPrincipal.h"
#include "engine/NetBase.h"
#include "engine/RegistreBases.h"
#include "net/PortsModuleClient.h"
#include "net/PortsUtilisateurs.h"
#include "values/PortsApplication.h"
#include "values/Traduction.h"

namespace grd {

std::string ComposerTitre(const TElementsTitre& E) {
  std::string Titre = E.TitreProduit;
  if (E.UtilisateurIdentifie) {
    if (E.Login != LoginInvite)
      Titre += " (" + (E.NomUtilisateur.empty() ? E.Login : E.NomUtilisateur);
    else if (E.Professeur)
      Titre += " (" + (E.NomProfesseur ? *E.NomProfesseur : TraduireCle("GrdConstProfesseur"));
    // A guest who is no teacher shows no name; the mode follows in every
    // case, and the user's part is left open.
    Titre += " " + TraduireCle(E.Modification ? "EcnPrincipalEnModification" : "EcnPrincipalEnConsultation");
  }
  if (E.BaseZeroOuverte) {
    const std::string Nom = std::filesystem::path(E.NomFichier).filename().string();
    Titre += " - (" + (Nom.empty() ? std::string("Sans_Nom") : Nom);
    if (E.Modifiee) Titre += " " + TraduireCle("EcnPrincipalModifie");
    Titre += ")";
  }
  return Titre;
}

TElementsTitre ElementsTitre(const TEcranPrincipal& Ecran) {
  TElementsTitre E;
  TypeVersion Version;
  if (TInstanceApplicationKorvel::Existe()) {
    ApplicationCourante().VersionApplication(Version);
    ApplicationCourante().TitreApplication(Version, 3, E.TitreProduit);
  } else {
    E.TitreProduit = TitreProduitCourant(3, false, false);
  }
  const bool Courante = IndexBaseCourante() == 0;
  const bool Ouverte = Courante && BaseDIndexOuverte(0);
  // The user is identified once the user's information came with the base.
  E.UtilisateurIdentifie = Ouverte && !Ecran.LoginConnecte.empty() && Ecran.Etat() >= EtatAfficherPrincipale;
  E.Login = Ecran.LoginConnecte;
  E.Professeur = Ecran.ConnexionProfesseur || BaseUtilisateurs().EstProfesseurConnecte();
  const std::string Professeur = BaseClient().LibelleProfesseurCourant(0);
  if (!Professeur.empty()) E.NomProfesseur = Professeur;
  E.Modification = Ecran.ModeModification && !EtatClientLourd().EnConsultation;
  E.BaseZeroOuverte = Ouverte;
  if (Ouverte) {
    NomFichierBaseDIndex(0, E.NomFichier);
    if (const TNetBase* Base = NetBaseDIndex(0)) E.Modifiee = Base->Modifiee();
  }
  return E;
}

}  // namespace grd
