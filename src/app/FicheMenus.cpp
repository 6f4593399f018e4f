#include "app/FicheMenus.h"

#include <cctype>
#include <map>
#include <vector>

#include "app/CatalogueMenus.h"
#include "app/CommandesMenus.h"
#include "framework/Traces.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace fiche_menus_detail {

std::unique_ptr<TFicheMenus>& Instance() {
  static std::unique_ptr<TFicheMenus> F;
  return F;
}

// The shortcuts the creation gives from a translated letter.
constexpr std::pair<const char*, const char*> RaccourcisTraduits[] = {
    {"CmdQuitter", "EcnMenusCmdQuitterRaccourci"},
    {"CmdImpressionContexte", "EcnMenusCmdImprimerRaccourci"},
    {"CmdToutSelectionner", "EcnMenusCmdToutSelectionnerRaccourci"},
    {"CmdDefinirExtraction", "EcnMenusCmdDefinirExtractionRaccourci"},
    {"CmdToutExtraire", "EcnMenusCmdToutExtraireRaccourci"},
    {"CmdExtraireSelection", "EcnMenusCmdExtraireSelectionRaccourci"},
    {"MenuAfficherDonnees", "EcnMenusCmdAfficherRessourcesRaccourci"},
    {"MenuAfficherNotes", "EcnMenusCmdAfficherNotesRaccourci"},
    {"MenuAfficherResultats", "EcnMenusCmdAfficherResultatsRaccourci"},
    {"MenuAfficherBulletins", "EcnMenusCmdAfficherBulletinsRaccourci"},
    {"MenuAfficherDonneesElevesFiche", "EcnMenusCmdAfficherFicheEleveRaccourci"},
    {"Chargerunebase1", "EcnMenusCmdChargerBaseRaccourci"},
    {"Quitter1", "EcnMenusCmdQuitterRaccourci"},
};

// Captions the creation picks among the catalogue's keys by the initial
// state: the average columns by sub-service are shown at start.
constexpr std::pair<const char*, const char*> LegendesInitiales[] = {
    {"CmdAfficherColonnesMoyennesParSousServices", "EcnMenusCmdEnleverColMoyennes"},
};

// The competence evaluation values' captions, by Tag.
std::string LegendeCompetence(Integer Tag) {
  switch (Tag) {
    case 1: return TraduireCle("GrdEvaluationCompetenceAcquis");
    case 2: return TraduireCle("GrdEvaluationCompetenceNonAcquis");
    case 3: return TraduireCle("GrdEvaluationCompetenceAbsent");
    default: return "  " + TraduireCle("GrdEvaluationCompetenceNonRempli");
  }
}

std::string Legende(const TArticleCatalogueMenus& A) {
  const std::string_view L = A.Legende;
  if (L.empty()) return {};
  if (L[0] == '=') return std::string(L.substr(1));
  if (L[0] == '~') return "    " + TraduireCle(L.substr(1));
  if (L[0] == '*') return LegendeCompetence(A.Tag);
  for (const auto& [Nom, Cle] : LegendesInitiales)
    if (std::string_view(A.Nom) == Nom) return TraduireCle(Cle);
  return TraduireCle(L.substr(0, L.find('|')));
}

bool CommandeConstruite(const std::string& Cle) { return CommandesMenus().count(Cle) != 0; }

}  // namespace fiche_menus_detail
}  // namespace

Word RaccourciCtrl(std::string_view Lettre) {
  const unsigned char c = Lettre.empty() ? '?' : static_cast<unsigned char>(Lettre[0]);
  return static_cast<Word>(16384 + std::toupper(c));
}

TCrochetsFicheMenus& CrochetsFicheMenus() {
  static TCrochetsFicheMenus C;
  return C;
}

struct TFicheMenus::TEtat {
  std::map<std::string, ihm::MenuItem*> Items;
  std::map<std::string, std::string> Gestionnaires;
};

TFicheMenus::TFicheMenus() : FEtat(std::make_unique<TEtat>()) {
  setObjectName("FicheMenus");
  MenuCharge.Items.Tag = 1;
  FormCreate();
}

TFicheMenus::~TFicheMenus() = default;

ihm::MenuItem* TFicheMenus::Item(const std::string& Nom) {
  auto It = FEtat->Items.find(Nom);
  return It == FEtat->Items.end() ? nullptr : It->second;
}

std::string TFicheMenus::GestionnaireItem(const std::string& Nom) const {
  auto It = FEtat->Gestionnaires.find(Nom);
  return It == FEtat->Gestionnaires.end() ? std::string() : It->second;
}

void TFicheMenus::FormCreate() {
  using namespace fiche_menus_detail;
  // The items, in menu order: each under the last item one level up.
  std::vector<ihm::MenuItem*> Chemin;
  for (const TArticleCatalogueMenus& A : CatalogueMenus()) {
    ihm::MenuItem& Racine = A.Menu == MenuDeBaseChargee ? MenuCharge.Items : MenuDebut.Items;
    Chemin.resize(A.Niveau);
    ihm::MenuItem* Parent = A.Niveau == 0 ? &Racine : Chemin.back();
    auto* Item = new ihm::MenuItem(Parent, A.Nom);
    Chemin.push_back(Item);
    FEtat->Items.emplace(A.Nom, Item);
    Item->SetCaption(Legende(A));
    Item->Tag = A.Tag;
    if (A.Raccourci) Item->SetShortCut(A.Raccourci);
    if (A.Cache) Item->SetVisible(false);
    const std::string Gestionnaire = A.Gestionnaire;
    FEtat->Gestionnaires.emplace(A.Nom, Gestionnaire);
    if (Gestionnaire.empty()) continue;
    const std::string Cle = CleCommande(Gestionnaire);
    if (CommandeConstruite(Cle)) {
      Item->OnClick = [Cle](ihm::MenuItem* Sender) { ExecuterCommandeMenu(Cle, Sender); };
    } else {
      // Not built yet: disabled, and a click that still comes is reported.
      Item->SetEnabled(false);
      Item->OnClick = [Gestionnaire](ihm::MenuItem* Sender) {
        if (CrochetsFicheMenus().CommandeAVenir)
          CrochetsFicheMenus().CommandeAVenir(Gestionnaire, Sender);
        else
          TracerModule("Commande de menu non disponible : " + Gestionnaire);
      };
    }
  }
  // Fixed visibility of the creation.
  for (const char* Nom : {"CmdTitreExporterInfoEleves", "MenuDebugD", "MenuDebug", "MenuResolution"})
    if (ihm::MenuItem* I = Item(Nom)) I->SetVisible(false);
  for (const char* Nom : {"MenuDebug", "MenuResolution"})
    if (ihm::MenuItem* I = Item(Nom)) I->SetEnabled(false);
  for (const auto& [Nom, Cle] : RaccourcisTraduits)
    if (ihm::MenuItem* I = Item(Nom)) I->SetShortCut(RaccourciCtrl(TraduireCle(Cle)));
  for (const char* Nom : {"CmdExporterAbsRetARD", "CmdENTImporter", "CmdAPBMettreAJourCodifications"})
    if (ihm::MenuItem* I = Item(Nom)) I->SetVisible(false);
  // The internal-use menus, only with their switch.
  const bool Internes = CrochetsFicheMenus().MenusInternes && CrochetsFicheMenus().MenusInternes();
  for (const char* Nom : {"MenuSAV", "MenuSAVch"})
    if (ihm::MenuItem* I = Item(Nom)) I->SetVisible(Internes);
}

TFicheMenus* FicheMenus() { return fiche_menus_detail::Instance().get(); }

TFicheMenus& CreerFicheMenus() {
  auto& F = fiche_menus_detail::Instance();
  if (!F) F = std::make_unique<TFicheMenus>();
  return *F;
}

void LibererFicheMenus() { fiche_menus_detail::Instance().reset(); }

}  // namespace grd
