#include "users/CategoriesDroits.h"

#include <stdexcept>

#include "users/AccesUtilisateurs.h"
#include "users/ChainesUtilisateurs.h"
#include "values/HooksTraduction.h"
#include "values/Traduction.h"

namespace grd {

// ---- The list of categories

void TListeTypeCategoriesAutorisations::Add(TypeCategoriesAutorisations Valeur) {
  if (std::size_t(Count) >= Items.size())
    Items.resize(Items.empty() ? 20 : std::size_t(Count) + std::size_t(Count) / 2 + 1);
  Items[std::size_t(Count++)] = Byte(Valeur);
}

void TListeTypeCategoriesAutorisations::AddArray(std::initializer_list<TypeCategoriesAutorisations> Valeurs) {
  for (TypeCategoriesAutorisations V : Valeurs) Add(V);
}

void TListeTypeCategoriesAutorisations::AddList(const TListeTypeCategoriesAutorisations& Autre) {
  const Integer N = Autre.Count;  // the list may be added to itself
  for (Integer I = 0; I < N; ++I) Add(Autre.Get(I));
}

void TListeTypeCategoriesAutorisations::AssignArray(std::initializer_list<TypeCategoriesAutorisations> Valeurs) {
  Clear();
  AddArray(Valeurs);
}

TypeCategoriesAutorisations TListeTypeCategoriesAutorisations::Get(Integer Position) const {
  const Integer P = Position < 0 ? Count + Position : Position;
  if (P < 0 || P >= Count) throw std::out_of_range("TListeTypeCategoriesAutorisations: position hors limites");
  return TypeCategoriesAutorisations(Items[std::size_t(P)]);
}

// ---- The base class

namespace {

const TDescriptionDroit* DescriptionDeCle(std::string_view Cle) {
  if (Cle.empty()) return nullptr;
  for (const TDescriptionDroit& D : DescriptionsDroits())
    if (D.Cle == Cle || (!D.CleConsultation.empty() && D.CleConsultation == Cle)) return &D;
  return nullptr;
}

bool EnBooleen(const TValeurDroit& V) {
  if (const bool* B = std::get_if<bool>(&V)) return *B;
  return std::get<Integer>(V) != 0;
}

Integer EnEntier(const TValeurDroit& V) {
  if (const Integer* I = std::get_if<Integer>(&V)) return *I;
  return std::get<bool>(V) ? 1 : 0;
}

}  // namespace

bool TCategorieDroitsFonctionnels::EstImpose(std::string_view) const { return false; }

TCategorieDroitsFonctionnels::TDroitFonctionnel* TCategorieDroitsFonctionnels::DroitModifiable(std::string_view Cle) {
  for (auto& D : Droits)
    if (D->Cle == Cle) return D.get();
  return nullptr;
}

const TCategorieDroitsFonctionnels::TDroitFonctionnel* TCategorieDroitsFonctionnels::Droit(std::string_view Cle) const {
  for (const auto& D : Droits)
    if (D->Cle == Cle) return D.get();
  return nullptr;
}

void TCategorieDroitsFonctionnels::LireDroits(const TypeDroitsFonctionnels& Record) {
  for (auto& D : Droits) {
    if (D->Cle == "SemainePrecedente") {
      D->Valeur = Integer(Record.SemainePrecedente);
    } else if (D->Cle == "SemaineSuivante") {
      D->Valeur = Integer(Record.SemaineSuivante);
    } else if (const TDescriptionDroit* Desc = DescriptionDeCle(D->Cle)) {
      D->Valeur = bool(Record.*Desc->Champ);
    }
  }
}

bool TCategorieDroitsFonctionnels::EcrireDroit(std::string_view Cle, const TValeurDroit& Valeur,
                                               TypeDroitsFonctionnels& Record) const {
  if (Cle.empty()) return false;
  if (!Droit(Cle)) return true;
  if (Cle == "SemainePrecedente") {
    Record.SemainePrecedente = Cardinal(EnEntier(Valeur));
  } else if (Cle == "SemaineSuivante") {
    Record.SemaineSuivante = Cardinal(EnEntier(Valeur));
  } else if (const TDescriptionDroit* Desc = DescriptionDeCle(Cle)) {
    Record.*Desc->Champ = EnBooleen(Valeur);
  }
  return true;
}

void TCategorieDroitsFonctionnels::AjouterDroit(std::string_view Cle, std::string_view Libelle, Integer Niveau,
                                                bool Disponible, std::vector<std::string> Dependants,
                                                std::string_view CleParent, Byte Genre) {
  TDroitFonctionnel* D = DroitModifiable(Cle);
  if (!D) {
    Droits.push_back(std::make_unique<TDroitFonctionnel>());
    D = Droits.back().get();
    D->Cle = std::string(Cle);
  }
  D->Libelle = std::string(Libelle);
  D->Niveau = Niveau;
  D->Disponible = Disponible;
  D->Dependants = std::move(Dependants);
  D->CleParent = std::string(CleParent);
  D->Genre = Genre;
  D->Actif = true;
  D->Valeur = false;
}

void TCategorieDroitsFonctionnels::AjouterDroitSimple(std::string_view Cle, std::string_view Libelle, Integer Niveau,
                                                      bool Disponible, std::string_view CleParent, Byte Genre) {
  AjouterDroit(Cle, Libelle, Niveau, Disponible, {}, CleParent, Genre);
}

Integer TCategorieDroitsFonctionnels::NombreDroitsDuGenre(Byte G) const {
  Integer N = 0;
  for (const auto& D : Droits)
    if (D->Disponible && D->Genre == G) ++N;
  return N;
}

std::string TCategorieDroitsFonctionnels::Libelle(std::string_view Cle) const {
  const TDroitFonctionnel* D = Droit(Cle);
  return D ? D->Libelle : std::string();
}

bool TCategorieDroitsFonctionnels::EstDisponible(std::string_view Cle) const {
  const TDroitFonctionnel* D = Droit(Cle);
  return D && D->Disponible;
}

bool TCategorieDroitsFonctionnels::EstActif(std::string_view Cle) const {
  const TDroitFonctionnel* D = Droit(Cle);
  return D && D->Actif;
}

Integer TCategorieDroitsFonctionnels::Decalage(std::string_view Cle) const {
  const TDroitFonctionnel* D = Droit(Cle);
  if (!D || D->Niveau < 1 || D->Niveau > 4) return 0;
  return 5 + 20 * (D->Niveau - 1);
}

TValeurDroit TCategorieDroitsFonctionnels::Valeur(std::string_view Cle) const {
  const TDroitFonctionnel* D = Droit(Cle);
  return D ? D->Valeur : TValeurDroit(false);
}

void TCategorieDroitsFonctionnels::DefinirValeur(std::string_view Cle, const TValeurDroit& V) {
  if (TDroitFonctionnel* D = DroitModifiable(Cle)) D->Valeur = V;
}

std::vector<std::string> TCategorieDroitsFonctionnels::Dependants(std::string_view Cle) const {
  const TDroitFonctionnel* D = Droit(Cle);
  return D ? D->Dependants : std::vector<std::string>();
}

Byte TCategorieDroitsFonctionnels::Genre(std::string_view Cle) const {
  const TDroitFonctionnel* D = Droit(Cle);
  return D ? D->Genre : GenreDroitBooleen;
}

std::string TCategorieDroitsFonctionnels::Cle(Integer Position) const {
  if (Position < 0 || Position >= NombreDroits()) return {};
  return Droits[std::size_t(Position)]->Cle;
}

void TCategorieDroitsFonctionnels::Lire(const TypeDroitsFonctionnels& Record) {
  LireDroits(Record);
  MettreAJourActifs();
}

void TCategorieDroitsFonctionnels::MettreAJourActifs() {
  for (auto& D : Droits) {
    if (D->CleParent.empty()) continue;
    const TDroitFonctionnel* Parent = Droit(D->CleParent);
    D->Actif = Parent && EnBooleen(Parent->Valeur);
  }
}

void TCategorieDroitsFonctionnels::ConstruireLignes(std::initializer_list<TLigneDroit> Lignes) {
  const std::vector<TLigneDroit> L(Lignes);
  for (std::size_t I = 0; I < L.size(); ++I) {
    // The parent: the nearest line above one level up; the children: the
    // lines below one level down, until a line of this level or above.
    std::string Parent;
    for (std::size_t J = I; J-- > 0;)
      if (L[J].Niveau < L[I].Niveau) {
        if (L[J].Niveau == L[I].Niveau - 1) Parent = L[J].Cle;
        break;
      }
    std::vector<std::string> Enfants;
    for (std::size_t J = I + 1; J < L.size() && L[J].Niveau > L[I].Niveau; ++J)
      if (L[J].Niveau == L[I].Niveau + 1) Enfants.emplace_back(L[J].Cle);
    const std::string Texte = L[I].Texte ? ChargerChaineRessource(*L[I].Texte) : TraduireCle(L[I].Libelle);
    AjouterDroit(L[I].Cle, Texte, L[I].Niveau, L[I].Disponible, std::move(Enfants), Parent, L[I].Genre);
  }
}

// ---- The categories

#define GRD_CATEGORIE_DROITS(Classe, CleTitre)                                            \
  class Classe : public TCategorieDroitsFonctionnels {                                   \
   public:                                                                               \
    using TCategorieDroitsFonctionnels::TCategorieDroitsFonctionnels;                    \
    void Titre(std::string& Texte) const override { Texte = TraduireCle(CleTitre); }    \
    void Construire() override;                                                          \
  };

namespace {
GRD_CATEGORIE_DROITS(TProfesseurDroitsFonctionnels, "GrdConstProfesseurs")
GRD_CATEGORIE_DROITS(TPersonnelDroitsFonctionnels, "EcnAdminPersonnels")
GRD_CATEGORIE_DROITS(TServiceDroitsFonctionnels, "EcnAdminServices")
GRD_CATEGORIE_DROITS(TCahierDeTexteDroitsFonctionnels, "EcnAdminCahierDeTextes")
GRD_CATEGORIE_DROITS(TNoteDroitsFonctionnels, "EcnAdminDonneesNotesResultats")
GRD_CATEGORIE_DROITS(TBulletinDroitsFonctionnels, "EcnAdminBulletins")
GRD_CATEGORIE_DROITS(TOrientationDroitsFonctionnels, "EcnAdminOrientation")
GRD_CATEGORIE_DROITS(TConseilDeClasseDroitsFonctionnels, "EcnAdminConseilsDeClasse")
GRD_CATEGORIE_DROITS(TAbsenceDroitsFonctionnels, "EcnAdminAbsence")
GRD_CATEGORIE_DROITS(TPunitionDroitsFonctionnels, "EcnAdminPunition")
GRD_CATEGORIE_DROITS(TSanctionDroitsFonctionnels, "EcnAdminSanction")
GRD_CATEGORIE_DROITS(TStageDroitsFonctionnels, "EcnAdminStages")
GRD_CATEGORIE_DROITS(TInternetDroitsFonctionnels, "EcnAdminInternet")
GRD_CATEGORIE_DROITS(TCourrierDroitsFonctionnels, "EcnAdminCourrier")
GRD_CATEGORIE_DROITS(TGradalisNetDroitsFonctionnels, "GrdConstGradalisNet")
GRD_CATEGORIE_DROITS(TEleveProfesseurConsultDroitsFonctionnels, "EcnAdminGBEleves")
GRD_CATEGORIE_DROITS(TCahierDeTexteConsultDroitsFonctionnels, "EcnAdminCahierDeTextes")
GRD_CATEGORIE_DROITS(TNoteResultatConsultDroitsFonctionnels, "EcnAdminDonneesNotesResultats")
GRD_CATEGORIE_DROITS(TBulletinConsultDroitsFonctionnels, "EcnAdminBulletins")
GRD_CATEGORIE_DROITS(TOrientationConsultDroitsFonctionnels, "EcnAdminOrientation")
GRD_CATEGORIE_DROITS(TAbsenceConsultDroitsFonctionnels, "EcnAdminAbsence")
GRD_CATEGORIE_DROITS(TPunitionConsultDroitsFonctionnels, "EcnAdminPunitionConsult")
GRD_CATEGORIE_DROITS(TSanctionConsultDroitsFonctionnels, "EcnAdminSanctionConsult")

// The pupils' category: the nurses' group sees the exemption right, and the
// pupil file with its infirmary part is imposed on it.
class TEleveDroitsFonctionnels : public TCategorieDroitsFonctionnels {
 public:
  using TCategorieDroitsFonctionnels::TCategorieDroitsFonctionnels;
  void Titre(std::string& Texte) const override { Texte = TraduireCle("EcnAdminGBEleves"); }
  void Construire() override;
  bool EstImpose(std::string_view Cle) const override {
    return (Cle == "AccesDossierEleve" || Cle == "AccesDossierEleveInfirmerie") && EstGroupeInfirmier(GetGroupe());
  }
};

// The imports' title names both directions.
class TImportDroitsFonctionnels : public TCategorieDroitsFonctionnels {
 public:
  using TCategorieDroitsFonctionnels::TCategorieDroitsFonctionnels;
  void Titre(std::string& Texte) const override {
    Texte = TraduireCle("EcnAdminImport") + " / " + TraduireCle("EcnAdminExport");
  }
  void Construire() override;
};

void TEleveDroitsFonctionnels::Construire() {
  const bool Infirmier = EstGroupeInfirmier(GetGroupe());
  ConstruireLignes({
      {"AccesDossierEleve", "EcnAdminAccesDossierEleve", 1},
      {"AccesFicheEleve", "EcnAdminAccesFichesEleves", 2},
      {"ModifFicheEleve", "EcnAdminCreerModifFicheEleve", 3},
      {"ModifLoginMDPEleve", "", 4, &CategoriesDroits_RS_ModifLoginMDPEleve},
      {"AccesPhotoEleve", "EcnAdminPhotoEleve", 2},
      {"ModifPhotoEleve", "EcnAdminModifPhotoEleve", 3},
      {"AccesDossierEleveStage", "EcnAdminFicheStage", 2},
      {"ModifEleveStage", "EcnAdminModifFicheStage", 3},
      {"AccesDossierEleveEmploiDuTemps", "EcnAdminEmploiDuTemps", 2},
      {"AccesDossierEleveNotes", "EcnAdminReleveDeNotes", 2},
      {"AccesDossierEleveBulletin", "EcnAdminBulletin", 2},
      {"AccesDossierEleveSuiviPluriannuel", "EcnAdminSuiviPluriannuelEleve", 2},
      {"AccesDossierEleveBrevet", "EcnAdminFicheBrevet", 2},
      {"AccesDossierEleveOrientation", "EcnAdminOrientationEleve", 2},
      {"AccesDossierEleveInfirmerie", "EcnAdminInfirmerie", 2},
      {"AccesDossierEleveDispense", "", 2, &CategoriesDroits_RS_Dispense, GenreDroitBooleen, Infirmier},
      {"AccesSuiviAdministratif", "EcnAdminAccesSuiviAdministratif", 2},
      {"ModifSuiviAdministratif", "EcnAdminModifSuiviAdministratif", 3},
      {"AccesDossierEleveAbsence", "EcnAdminAbsenceRetard", 2},
      {"AccesDossierEleveSanction", "EcnAdminSanctionPunition", 2},
      {"PublipostageEleveDivers", "EcnAdminPublipostageElevesDivers", 1},
      {"EnvoiSMSEleveDivers", "EcnAdminEnvoiSMSElevesDivers", 1},
  });
}

void TProfesseurDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AccesFicheProfesseur", "EcnAdminAccesFichesProfesseurs", 1},
      {"ModifFicheProfesseur", "EcnAdminCreerModifFichesProfesseurs", 2},
      {"ModifProfilProfesseur", "EcnAdminModifProfilProfesseur", 1},
      {"PublipostageProfesseurDivers", "EcnAdminPublipostageProfesseursDivers", 1},
      {"EnvoiSMSProfesseurDivers", "EcnAdminEnvoiSMSProfesseursDivers", 1},
      {"AccesAbsenceProfesseur", "EcnAdminAccesAbsenceProfesseur", 1},
      {"AccesEmploiDuTempsProfesseur", "EcnAdminAccesEmploiDuTempsProfesseur", 1},
  });
}

void TPersonnelDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AccesListePersonnel", "EcnAdminAccesListePersonnel", 1},
      {"ModifListePersonnel", "EcnAdminCreerModifListePersonnel", 2},
      {"ModifProfilPersonnel", "", 1, &CategoriesDroits_RS_ModifProfilPersonnel},
      {"PublipostagePersonnelDivers", "EcnAdminPublipostagePersonnelDivers", 1},
      {"SMSPersonnel", "EcnAdminSMSPersonnel", 1},
  });
}

void TServiceDroitsFonctionnels::Construire() { ConstruireLignes({{"AccesService", "EcnAdminAccesServices", 1}}); }

void TCahierDeTexteDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AccesCahierDeTexte", "EcnAdminAccesCahierDeTexte", 1},
      {"SaisieCahierDeTexte", "EcnAdminSaisieCahierDeTexte", 2},
      {"AccesRecapCahierDeTexte", "EcnAdminAccesRecapitulatifCahierDeTexte", 2},
  });
}

void TNoteDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AccesNoteResultat", "EcnAdminAccesNotesResultats", 1},
      {"SaisieDeNotes", "EcnAdminSaisieDeNotes", 2},
      {"AccesReleve", "EcnAdminAccesReleve", 2},
      {"ImpressionReleve", "EcnAdminImpressionReleve", 3},
      {"AccesBilanAnnuel", "EcnAdminAccesBilanAnnuel", 1},
      {"SaisieAppAnnuelle", "EcnAdminSaisieAppAnnuelle", 2},
      {"ModifSimulation", "EcnAdminAccesSimulation", 1},
      {"AccesSuiviPluriannuel", "EcnAdminSuiviPluriannuel", 1},
      {"AccesFicheBrevet", "EcnAdminAccesFicheBrevet", 1},
      {"ExportNotanet", "EcnAdminExportNotanet", 2},
      {"ModifFichesBrevets", "EcnAdminModifFicheBrevet", 2},
  });
}

void TBulletinDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"ModifParametrageBulletin", "EcnAdminAutoriseParametrageBull", 1},
      {"AccesBulletin", "EcnAdminAccesBulletin", 1},
      {"SaisieAppBull", "EcnAdminSaisieAppBulletin", 2},
      {"SaisieAppProf", "EcnAdminSaisieAppProf", 2},
      {"ImpBull", "EcnAdminImpBull", 2},
      {"AutoriseVerifBull", "EcnAdminAutoriseVerifBull", 1},
  });
}

void TOrientationDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AccesOrientation", "EcnAdminAccesOrientation", 1},
      {"SaisieOrientation", "EcnAdminModifOrientation", 1},
      {"AccesStatOrientation", "EcnAdminAccesStatOrientation", 1},
  });
}

void TConseilDeClasseDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AccesCDCBulletin", "EcnAdminAccesConseilBulletin", 1},
      {"AccesCDCSaisieAppGenBulletin", "EcnAdminAccesConseilSaisieAppBulletin", 2},
      {"AccesCDCSaisieAppProfesseur", "EcnAdminAccesConseilSaisieAppProf", 2},
      {"AccesCDCReleveDeNote", "EcnAdminAccesConseilReleveDeNote", 1},
      {"AccesCDCResultatGraphe", "EcnAdminAccesConseilResultatGraphe", 1},
      {"AccesCDCSuiviPluriAnnuel", "EcnAdminAccesConseilSuiviPluriAnnuel", 1},
      {"AccesCDCOrientation", "EcnAdminAccesConseilOrientation", 1},
      {"AccesCDCSaisieOrientation", "EcnAdminAccesConseilSaisieOrientation", 2},
      {"AccesCDCDossierVieScolaire", "EcnAdminAccesConseilVieScolaire", 1},
      {"AccesCDCSaisieDossierVieScolaire", "EcnAdminAccesConseilSaisieVieScolaire", 2},
      {"AccesCDCCompteRendu", "EcnAdminAccesConseilCompteRendu", 1},
  });
}

void TAbsenceDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AccesAbsences", "EcnAdminAccesAbsence", 1},
      {"SaisieAbsence", "EcnAdminSaisieAbsence", 2},
      {"ConsulterListeAppel", "EcnAdminConsulterListeAbsence", 2},
      {"CreationMotif", "EcnAdminCreationMotif", 2},
      {"ModifAbsenceRepas", "EcnAdminModifAbsenceRepas", 2},
      {"VisualisationStat", "EcnAdminVisualisationStat", 2},
      {"AccesTouteStatAbsClasse", "EcnAdminTouteStatAbsClasse", 3},
      {"AccesTableauDeBord", "", 2, &CategoriesDroits_RS_AccesTableauDeBord},
      {"AutoriserPublipostage", "EcnAdminAutoriserPublipostage", 1},
      {"AutoriserSMS", "EcnAdminAutoriserSMS", 1},
  });
}

void TPunitionDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AutoriserAccesPunition", "EcnAdminAutoriserAccesPunition", 1},
      {"PermettreSaisiePunition", "EcnAdminPermettreSaisiePunition", 2},
      {"AccesStatPunition", "EcnAdminAccesStatPunition", 2},
      {"AutoriserPublipostagePunition", "EcnAdminAutoriserPublipostagePunition", 2},
      {"AutoriserSMSPunition", "EcnAdminAutoriserSMSPunition", 2},
  });
}

void TSanctionDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AutoriserAccesSanction", "EcnAdminAutoriserAccesSanction", 1},
      {"PermettreSaisieSanction", "EcnAdminPermettreSaisieSanction", 2},
      {"AccesStatSanction", "EcnAdminAccesStatSanction", 2},
      {"AutoriserPublipostageSanction", "EcnAdminAutoriserPublipostageSanction", 2},
      {"AutoriserSMSSanction", "EcnAdminAutoriserSMSSanction", 2},
  });
}

void TStageDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AccesStage", "EcnAdminAccesStage", 1},
      {"SaisieOffreDeStage", "EcnAdminSaisieOffreDeStage", 2},
      {"SaisieStage", "EcnAdminSaisieStage", 2},
  });
}

void TInternetDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AccesActualites", "EcnAdminAccesActualites", 1},
      {"SaisieActualites", "EcnAdminSaisieActualités", 2},
      {"SaisieAgenda", "EcnAdminSaisieAgenda", 1},
      {"SaisieMenus", "EcnAdminSaisieMenus", 1},
      {"SaisieFournituresScolaires", "EcnAdminSaisieFournituresScolaires", 1, nullptr, GenreDroitBooleen, false},
  });
}

void TCourrierDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AutoriserEditionLettreType", "EcnAdminAutoriserEditionLettreType", 1},
      {"AccesCourrierResponsable", "EcnAdminAccesCourrierResponsable", 1},
      {"AccesCourrierProfesseur", "EcnAdminAccesCourrierProfesseur", 1},
  });
}

void TGradalisNetDroitsFonctionnels::Construire() {
  ConstruireLignes({{"ActivationServeurGradalisNet", "EcnAdminActivationServeurGradalisNet", 1}});
}

void TImportDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"ImportFichierDeNotes", "EcnAdminImportFichierDeNotes", 1},
      {"SuspensionImport", "EcnAdminSuspensionImport", 1},
      {"GenererFichierNotes", "EcnAdminGenererNotes", 1},
  });
}

void TEleveProfesseurConsultDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AccesFicheEleveConsult", "EcnAdminAccesFichesEleves", 1},
      {"AccesSuiviAdministratifConsult", "EcnAdminAccesSuiviAdministratif", 1},
  });
}

void TCahierDeTexteConsultDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AccesCahierDeTexteConsult", "EcnAdminAccesCahierDeTexte", 1},
      {"AccesRecapCahierDeTexteConsult", "EcnAdminAccesRecapitulatifCahierDeTexte", 2},
  });
}

void TNoteResultatConsultDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AccesNoteResultatConsult", "EcnAdminAccesNotesResultats", 1},
      {"AccesToutResultatConsult", "EcnAdminAccesToutResultat", 2},
      {"AccesReleveConsult", "EcnAdminAccesReleve", 2},
      {"ImpressionReleveConsult", "EcnAdminImpressionReleve", 3},
      {"AccesBilanAnnuelConsult", "EcnAdminAccesBilanAnnuel", 1},
      {"AccesOutlyrasConsult", "EcnAdminAccesOutlyrasConsult", 1},
      {"AccesSuiviPluriannuelConsult", "EcnAdminSuiviPluriannuel", 1},
      {"AccesFicheBrevetConsult", "EcnAdminAccesFicheBrevet", 1},
  });
}

void TBulletinConsultDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AccesBulletinConsult", "EcnAdminAccesBulletin", 1},
      {"ImpBullConsult", "EcnAdminImpBull", 2},
  });
}

void TOrientationConsultDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AccesOrientationConsult", "EcnAdminAccesOrientation", 1},
      {"AccesStatOrientationConsult", "EcnAdminAccesStatOrientation", 2},
  });
}

void TAbsenceConsultDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AccesAbsenceConsult", "EcnAdminAccesTouteAbsenceConsult", 1},
      {"AccesAbsenceSemaineConsult", "EcnAdminAccesAbsenceSemaineConsult", 1},
      {"SemainePrecedente", "EcnAdminSemainePrecedenteConsult", 2, nullptr, GenreDroitNombre},
      {"SemaineSuivante", "EcnAdminSemaineSuivanteConsult", 2, nullptr, GenreDroitNombre},
      {"AccesStatAbsClasseConsult", "EcnAdminAccesStatAbsClasseConsult", 1},
      {"AccesTouteStatAbsClasseConsult", "EcnAdminAccesTouteStatAbsConsult", 2},
  });
}

void TPunitionConsultDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AccesPunitionConsult", "EcnAdminAutoriserAccesPunition", 1},
      {"AccesStatPunitionConsult", "EcnAdminAccesStatPunition", 2},
  });
}

void TSanctionConsultDroitsFonctionnels::Construire() {
  ConstruireLignes({
      {"AccesSanctionConsult", "EcnAdminAutoriserAccesSanction", 1},
      {"AccesStatSanctionConsult", "EcnAdminAccesStatSanction", 2},
  });
}

}  // namespace

#undef GRD_CATEGORIE_DROITS

std::unique_ptr<TCategorieDroitsFonctionnels> CreerCategorieDroits(TypeCategoriesAutorisations Categorie,
                                                                   Cardinal Groupe) {
  switch (Categorie) {
    case LCA_Eleves: return std::make_unique<TEleveDroitsFonctionnels>(Groupe);
    case LCA_Professeurs: return std::make_unique<TProfesseurDroitsFonctionnels>(Groupe);
    case LCA_Personnels: return std::make_unique<TPersonnelDroitsFonctionnels>(Groupe);
    case LCA_Services: return std::make_unique<TServiceDroitsFonctionnels>(Groupe);
    case LCA_CahierDeTexte: return std::make_unique<TCahierDeTexteDroitsFonctionnels>(Groupe);
    case LCA_Notes: return std::make_unique<TNoteDroitsFonctionnels>(Groupe);
    case LCA_Bulletins: return std::make_unique<TBulletinDroitsFonctionnels>(Groupe);
    case LCA_Orientations: return std::make_unique<TOrientationDroitsFonctionnels>(Groupe);
    case LCA_ConseilDeClasse: return std::make_unique<TConseilDeClasseDroitsFonctionnels>(Groupe);
    case LCA_Absences: return std::make_unique<TAbsenceDroitsFonctionnels>(Groupe);
    case LCA_Punitions: return std::make_unique<TPunitionDroitsFonctionnels>(Groupe);
    case LCA_Sanctions: return std::make_unique<TSanctionDroitsFonctionnels>(Groupe);
    case LCA_Stage: return std::make_unique<TStageDroitsFonctionnels>(Groupe);
    case LCA_Internet: return std::make_unique<TInternetDroitsFonctionnels>(Groupe);
    case LCA_Courriers: return std::make_unique<TCourrierDroitsFonctionnels>(Groupe);
    case LCA_GradalisNet: return std::make_unique<TGradalisNetDroitsFonctionnels>(Groupe);
    case LCA_Imports: return std::make_unique<TImportDroitsFonctionnels>(Groupe);
    case LCA_Eleves_Professeurs_Consult: return std::make_unique<TEleveProfesseurConsultDroitsFonctionnels>(Groupe);
    case LCA_CahierDeTexte_Consult: return std::make_unique<TCahierDeTexteConsultDroitsFonctionnels>(Groupe);
    case LCA_Notes_Resultats_Consult: return std::make_unique<TNoteResultatConsultDroitsFonctionnels>(Groupe);
    case LCA_Bulletins_Consult: return std::make_unique<TBulletinConsultDroitsFonctionnels>(Groupe);
    case LCA_Orientations_Consult: return std::make_unique<TOrientationConsultDroitsFonctionnels>(Groupe);
    case LCA_Absences_Consult: return std::make_unique<TAbsenceConsultDroitsFonctionnels>(Groupe);
    case LCA_Punitions_Consult: return std::make_unique<TPunitionConsultDroitsFonctionnels>(Groupe);
    case LCA_Sanctions_Consult: return std::make_unique<TSanctionConsultDroitsFonctionnels>(Groupe);
    default: return nullptr;
  }
}

void LibelleCategorie(Byte Categorie, std::string& Texte) {
  static constexpr const char* Cles[] = {
      "GrdCategorieEleve",         "GrdCategorieProfesseur",      "GrdCategoriePersonnel",
      "GrdCategorieService",       "GrdCategorieCahierDeTexte",   "GrdCategorieNoteResultat",
      "GrdCategorieBulletin",      "GrdCategorieOrientation",     "GrdCategorieConseilDeClasse",
      "GrdCategorieAbsence",       "GrdCategoriePunition",        "GrdCategorieSanction",
      "GrdCategorieStage",         "GrdCategorieInternet",        "GrdCategorieCourrier",
      "GrdCategorieGradalisNet",   "GrdCategorieImport",          "GrdCategorieEleveProfesseur",
      "GrdCategorieCahierDeTexte", "GrdCategorieNoteResultat",    "GrdCategorieBulletin",
      "GrdCategorieOrientation",   "GrdCategorieAbsence",         "GrdCategoriePunition",
      "GrdCategorieSanction",      "GrdCategorieAutreAcces"};
  static_assert(std::size(Cles) == LCA_Autres_Acces + 1);
  Texte = Categorie <= LCA_Autres_Acces ? TraduireCle(Cles[Categorie]) : std::string();
}

void TListeCategorieEncadrement::Remplir(TListeTypeCategoriesAutorisations& Liste) const {
  Liste.AssignArray({LCA_Eleves, LCA_Absences, LCA_Punitions, LCA_Sanctions, LCA_Courriers});
}
void TListeCategorieConseiller::Remplir(TListeTypeCategoriesAutorisations& Liste) const {
  Liste.AssignArray({LCA_Eleves, LCA_Notes, LCA_Bulletins, LCA_Orientations, LCA_ConseilDeClasse, LCA_Stage});
}
void TListeCategorieSurveillant::Remplir(TListeTypeCategoriesAutorisations& Liste) const {
  Liste.AssignArray({LCA_Eleves, LCA_Absences, LCA_Punitions, LCA_Sanctions, LCA_Courriers});
}
void TListeCategorieInfirmerie::Remplir(TListeTypeCategoriesAutorisations& Liste) const {
  Liste.AssignArray({LCA_Eleves});
}
void TListeCategorieConseilDeClasse::Remplir(TListeTypeCategoriesAutorisations& Liste) const {
  Liste.AssignArray({LCA_ConseilDeClasse});
}
void TListeCategoriesGroupeModif::Remplir(TListeTypeCategoriesAutorisations& Liste) const {
  Liste.Clear();
  for (Byte C = LCA_Eleves; C <= LCA_Imports; ++C) Liste.Add(TypeCategoriesAutorisations(C));
}
void TListeCategoriesGroupeConsult::Remplir(TListeTypeCategoriesAutorisations& Liste) const {
  Liste.Clear();
  for (Byte C = LCA_Eleves_Professeurs_Consult; C <= LCA_Sanctions_Consult; ++C) Liste.Add(TypeCategoriesAutorisations(C));
}

}  // namespace grd
