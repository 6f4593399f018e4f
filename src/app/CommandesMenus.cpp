#include "app/CommandesMenus.h"

#include <vector>

#include <cmath>
#include <filesystem>

#include "app/EcranPrincipal.h"
#include "app/EnvironnementConnexion.h"
#include "net/FicheNetClient.h"
#include "net/KvClient.h"
#include "platform/DateHeure.h"
#include "ui/controls/Saisies.h"
#include "ui/ihm/Menus.h"
#include "values/PortsDialogue.h"
#include "values/Registre.h"
#include "values/Traduction.h"

namespace grd {

namespace {

void Information(const std::string& Texte) {
  DialogueMessage(TGenreDialogue::Information, Texte, {}, TBoutonsDialogue::Ok);
}

// Leaves the server and comes back to the server choice.
void RetourChoixServeur() {
  if (TFicheNetClient* Module = FicheNetClient()) Module->RetourChoixServeur();
  else if (EcranPrincipal) EcranPrincipal->DefinirEtat(EtatDeconnecte);
}

std::string HeureMinute(TDateTime Heure) { return FormaterDateHeure("hh:nn", Heure); }

}  // namespace

std::map<std::string, TCommandeMenu>& CommandesMenus() {
  static auto* Table = new std::map<std::string, TCommandeMenu>;
  return *Table;
}

bool ExecuterCommandeMenu(const std::string& Item, ihm::MenuItem* Sender) {
  auto It = CommandesMenus().find(Item);
  if (It == CommandesMenus().end() || !It->second) return false;
  It->second(Sender);
  return true;
}

TCrochetsCommandesMenus& CrochetsCommandesMenus() {
  static TCrochetsCommandesMenus Crochets;
  return Crochets;
}

bool ImportSuspendu(const TSuspensionImport& S, TDateTime Maintenant, std::string& Detail) {
  Detail.clear();
  if (S.DateFin != 0 && Maintenant < S.DateFin) {
    const double Minutes = (S.DateFin - Maintenant) * 24 * 60;
    Detail = "pendant " + std::to_string(static_cast<long long>(std::floor(Minutes)) + 1) + " minutes.";
    return true;
  }
  // Times of day compared in milliseconds: the fraction of a date carries
  // rounding noise that would put 08:00 inside a window starting at 08:00.
  const auto Ms = [](TDateTime T) { return std::llround((T - std::floor(T)) * 86400000.0); };
  const long long Heure = Ms(Maintenant);
  bool Suspendu = false;
  for (const TCreneauSuspension& C : S.Creneaux)
    if (C.Actif && Ms(C.Debut) < Heure && Heure < Ms(C.Fin)) Suspendu = true;
  if (!Suspendu) return false;
  for (int i = 0; i < 2; ++i) {
    const TCreneauSuspension& C = S.Creneaux[i];
    if (!C.Actif) continue;
    if (i == 1 && S.Creneaux[0].Actif) Detail += " et ";
    Detail += "de " + HeureMinute(C.Debut) + " à " + HeureMinute(C.Fin);
  }
  Detail += ".";
  return true;
}

void EnregistrerCommandesMenus() {
  auto& T = CommandesMenus();
  T["CmdChangerConnection"] = [](ihm::MenuItem*) { RetourChoixServeur(); };
  T["CmdFermerBaseClient"] = [](ihm::MenuItem*) {
    controls::TerminerSaisieEnCours(true);
    RetourChoixServeur();
  };
  T["CmdEnregistrerCopieSauvegarde"] = [](ihm::MenuItem*) {
    DialogueMessage(TGenreDialogue::Avertissement, "Commande indisponible sur le client", {}, TBoutonsDialogue::Ok);
  };
  T["RechargerBaseNumero"] = [](ihm::MenuItem* Sender) {
    const std::string Chemin = LireValeurSession("Base " + std::to_string(Sender ? Sender->Tag : 0));
    std::error_code Erreur;
    if (Chemin.empty() || !std::filesystem::is_regular_file(Chemin, Erreur))
      Information(TraduireCle("EcnMenusBaseNonAccessible"));
  };
  T["CmdImporterCopieProf"] = [](ihm::MenuItem*) {
    TKvClientDonnees* Client = ClientConnexion();
    if (Client && Client->EstEnModeNormal() && CrochetsCommandesMenus().LireSuspensionImport) {
      std::string Detail;
      if (ImportSuspendu(CrochetsCommandesMenus().LireSuspensionImport(), Maintenant(), Detail)) {
        Information(TraduireCle("EcnMenusImportSuspendu") + " " + Detail);
        return;
      }
    }
    if (CrochetsCommandesMenus().ImporterFichierProfesseur) CrochetsCommandesMenus().ImporterFichierProfesseur();
  };
  // What the client does not do.
  for (const char* Rien : {"CmdEnregistrerSous", "CmdNouvelleBase", "CmdConstruireDepuisStsWeb", "CmdNettoyerLaBase",
                           "ArchiverEtCompacterPhotosEleves", "CmdMailerBase", "EnvoyerBaseInternet"})
    T[Rien] = [](ihm::MenuItem*) {};
  // The screen sizes (Tag 1 to 4): the main window's size, the chosen item
  // alone checked.
  T["MenuResolution"] = [](ihm::MenuItem* Sender) {
    if (controls::TerminerSaisieEnCours(false) || !Sender) return;
    static const int Tailles[4][2] = {{800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};
    if (Sender->Tag < 1 || Sender->Tag > 4) return;
    if (EcranPrincipal)
      EcranPrincipal->SetBounds(EcranPrincipal->Left(), EcranPrincipal->Top(), Tailles[Sender->Tag - 1][0],
                                Tailles[Sender->Tag - 1][1]);
    if (ihm::MenuItem* Parent = Sender->Parent())
      for (int i = 0; i < Parent->Count(); ++i)
        if (Parent->Items(i)->Name.rfind("Resolution", 0) == 0) Parent->Items(i)->SetChecked(Parent->Items(i) == Sender);
  };
}

namespace {
std::vector<TDisponibiliteCommande>& TestsDisponibilite() {
  static std::vector<TDisponibiliteCommande> Tests;
  return Tests;
}
}  // namespace

void EnregistrerDisponibiliteCommandes(TDisponibiliteCommande Test) {
  if (Test) TestsDisponibilite().push_back(std::move(Test));
}

bool CommandeDisponible(const std::string& Item) {
  for (const TDisponibiliteCommande& Test : TestsDisponibilite())
    if (!Test(Item)) return false;
  return true;
}

}  // namespace grd
