#include "engine/programme/FichierControle.h"

#include "platform/RegistreCrochets.h"

#include "engine/RegistreTablesBase.h"
#include "engine/programme/PiloteTables.h"
#include "platform/Chaines.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace fichier_controle_detail {

TPortsMotDePasseSPR& PortsSPR() {
  static TPortsMotDePasseSPR P;
  return P;
}
TPortsExtractionProfesseur& PortsExtraction() {
  static TPortsExtractionProfesseur P;
  return P;
}
TFabriqueFenetreAttente& FabriqueAttente() {
  static TFabriqueFenetreAttente F;
  return F;
}
TBasculeModeExclusif& Bascule() {
  static TBasculeModeExclusif B;
  return B;
}

void AlignerMotDePasseSPR() {
  const TPortsMotDePasseSPR& P = PortsSPR();
  if (!P.ExisteUtilisateurSPR) return;
  if (P.EmpilerCourant) P.EmpilerCourant();
  struct TDepiler {
    const TPortsMotDePasseSPR& P;
    ~TDepiler() {
      if (P.DepilerCourant) P.DepilerCourant();
    }
  } Depiler{P};
  if (!P.ExisteUtilisateurSPR()) return;
  const std::string Professeur = P.MotDePasseProfesseurSansNom ? P.MotDePasseProfesseurSansNom() : std::string();
  const std::string SPR = P.MotDePasseUtilisateurSPR ? P.MotDePasseUtilisateurSPR() : std::string();
  auto Clair = [&P](const std::string& Stocke) { return P.Valeur ? P.Valeur(Stocke) : Stocke; };
  if (Clair(Professeur) == Clair(SPR)) return;
  if (P.ModifierMotDePasseProfesseur) {
    const bool Masquer = P.EstProfesseurConnecteOrdinaire ? P.EstProfesseurConnecteOrdinaire() : false;
    // The service's answer is not used: a failed change leaves the
    // passwords as they were.
    (void)P.ModifierMotDePasseProfesseur(1, SPR, Masquer);
  }
}

}  // namespace fichier_controle_detail
}  // namespace

void DefinirFabriqueFenetreAttente(TFabriqueFenetreAttente Fabrique) {
  fichier_controle_detail::FabriqueAttente() = std::move(Fabrique);
}
std::unique_ptr<IFenetreAttente> CreerFenetreAttente() {
  const TFabriqueFenetreAttente& F = fichier_controle_detail::FabriqueAttente();
  return F ? F() : nullptr;
}

void DefinirPortsMotDePasseSPR(TPortsMotDePasseSPR Ports) { fichier_controle_detail::PortsSPR() = std::move(Ports); }
void DefinirPortsExtractionProfesseur(TPortsExtractionProfesseur Ports) {
  fichier_controle_detail::PortsExtraction() = std::move(Ports);
}
void DefinirBasculeModeExclusif(TBasculeModeExclusif Bascule) {
  fichier_controle_detail::Bascule() = std::move(Bascule);
}

void TraitementsApresLectureBase(const TypeVersion& Version, TNetBase* Base, IFenetreAttente* Patience) {
  if (Patience) Patience->Afficher(TraduireCle("GrdFichierControle"));
  try {
    TraitementsApresChargement(Version, Base);
    ExecuterEtapeBase("ReinitialiserSelectionsPunitions", Version, Base);
    fichier_controle_detail::AlignerMotDePasseSPR();
  } catch (...) {
    if (Patience) Patience->Masquer();
    throw;
  }
  if (Patience) Patience->Masquer();
}

bool RevenirEnModeNormal(bool Genre) {
  const TBasculeModeExclusif& B = fichier_controle_detail::Bascule();
  return B ? B(true, Genre, false) : true;
}

void ExtraireDonneesProfesseurConnecte(bool Force) {
  const TPortsExtractionProfesseur& P = fichier_controle_detail::PortsExtraction();
  if (!P.EstSansProfesseurNiPersonnel || P.EstSansProfesseurNiPersonnel()) return;
  if (P.EstPersonnelConnecte && P.EstPersonnelConnecte()) return;
  if (P.DroitGroupeUtilisateurConnecte && P.DroitGroupeUtilisateurConnecte()) return;
  if (!P.ExtraireDonneesProfesseur) return;
  const Cardinal Professeur = P.NumeroProfesseurConnecte ? P.NumeroProfesseurConnecte() : 0;
  const bool A = P.ProfesseurConnecteOptionA && P.ProfesseurConnecteOptionA();
  const bool M = P.MasquerDonneesAutresProfesseurs && P.MasquerDonneesAutresProfesseurs();
  const bool F = P.ProfilProfesseurConnecte && P.ProfilProfesseurConnecte(Professeur);
  if (F) {
    if (A) {
      if (!Force && !M) {
        P.ExtraireDonneesProfesseur(Professeur, true, true);
        return;
      }
    } else if (!M) {
      P.ExtraireDonneesProfesseur(Professeur, false, true);
      return;
    }
  }
  P.ExtraireDonneesProfesseur(Professeur, !F && A && !Force && !M, false);
}

std::string NomFichierBaseConvertie(const std::string& NomFichier) {
  (void)NomFichier;
  return {};
}

std::string NomFichierSansSuffixe(const std::string& NomFichier) {
  const std::size_t Longueur = NomFichier.size();
  if (Longueur < 4 || MinusculesAscii(NomFichier.substr(Longueur - 4)) != ".npr") return NomFichier;
  // The search goes backwards from the three characters that begin at the
  // fourth character from the end.
  const std::size_t Position = NomFichier.rfind(" - ", Longueur - 4);
  if (Position == std::string::npos || Position == 0) return NomFichier;
  return NomFichier.substr(0, Position) + ".npr";
}

// The hooks of this file in the program's list of hooks.
void EnregistrerCrochetsFichierControle() {
  EnregistrerCrochet("FabriqueFenetreAttente", "ui/controls", [] { return static_cast<bool>(fichier_controle_detail::FabriqueAttente()); });
  EnregistrerCrochet("PortsMotDePasseSPR", "users", [] { return static_cast<bool>(fichier_controle_detail::PortsSPR().ExisteUtilisateurSPR); });
  EnregistrerCrochet("BasculeModeExclusif", "app", [] { return static_cast<bool>(fichier_controle_detail::Bascule()); });
  EnregistrerCrochet("PortsExtractionProfesseur", "exchange", [] { return static_cast<bool>(fichier_controle_detail::PortsExtraction().EstSansProfesseurNiPersonnel); });
}

}  // namespace grd
