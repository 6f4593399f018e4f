#include "app/SectionsProgramme.h"

#include "app/EcranPrincipal.h"
#include "app/FicheMenus.h"
#include "app/ZoneAffichage.h"
#include "client/BaseProgrammeClient.h"
#include "engine/NetBase.h"
#include "engine/RegistreBases.h"
#include "framework/Traces.h"
#include "net/PortsModuleClient.h"
#include "screens/people/FicheListeEleves.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/structure/OperationsClasses.h"
#include "ui/controls/Saisies.h"
#include "ui/framework/DroitsColonnes.h"
#include "ui/framework/InfosColonne.h"
#include "ui/framework/InfosUtilisateur.h"
#include "ui/framework/Sections.h"
#include "ui/ihm/Application.h"
#include "ui/ihm/Fiche.h"
#include "values/PortsApplication.h"
#include "values/TempsGRD.h"

namespace grd {

namespace {
namespace sections_programme_detail {

bool SectionsRemplies = false;

// The school year of the current base.
void AnneeScolaire(double& Debut, double& Fin) {
  const Integer Index = IndexBaseCourante();
  Debut = TTempsGRD::PremiereDate(Index >= 0 && Index < TTempsGRD::NombreBases ? Index : 0);
  Fin = Debut + 364;
}

QWidget* FenetrePrincipale() {
  if (EcranPrincipal) return EcranPrincipal->ZoneClient;
  return ihm::Application::Existe() ? ihm::App().FichePrincipale : nullptr;
}

void RemplirSections() {
  TraduireTitresColonnes();
  // A base not received from the server has no user information: the
  // defaults (a stream received after the base replaces them).
  if (!EtatClientLourd().BaseVenantDuServeur) InfosUtilisateurParDefaut();
  AppliquerDroitsColonnes();
  DispositionAffichageCourant = [] { RedisposerAffichageCourant(); };
  RemplirTableSections();
  SectionsRemplies = true;
  if (EcranPrincipal && FicheMenus()) EcranPrincipal->DefinirMenu(&FicheMenus()->MenuCharge);
  RecalculerZoneAffichage(true);
}

}  // namespace sections_programme_detail
}  // namespace

void InitialiserModuleSections() {
  using namespace sections_programme_detail;
  if (!InfosColonne) DeclarerInfosColonnes();
  EnregistrerListeEleves();
  TCrochetsSections& S = CrochetsSections();
  S.FenetrePrincipale = [] { return FenetrePrincipale(); };
  // Routing ends any in-place entry first.
  S.TerminerSaisie = [] { controls::TerminerSaisieEnCours(false); };
  TCrochetsListeEleves& L = CrochetsListeEleves();
  L.IndiceLargeur = [] { return IndiceLargeurZone; };
  L.Zone = [](Integer& Largeur, Integer& Hauteur, Integer& LargeurMax, Integer& Marge) {
    Largeur = ZoneAffichage.Largeur;
    Hauteur = ZoneAffichage.Hauteur;
    LargeurMax = std::max<Integer>(0, ZoneAffichage.Largeur - 10);
    Marge = MargeZoneAffichage + 8;
  };
  L.Completer = [](Cardinal Numero, const TypeEleve&, TEleveAffiche& Affiche) {
    double Debut = 0, Fin = 0;
    AnneeScolaire(Debut, Fin);
    const Cardinal Classe = ClasseEleve(Numero, Debut, Fin);
    if (Classe) Affiche.Classe = NomClasse(Classe);
    return Classe != 0;
  };
  // The user information travels through the client base: the defaults when
  // there is none, the stream read and written whole.
  TCrochetsInfosUtilisateurClient& C = CrochetsInfosUtilisateurClient();
  C.Defauts = [] { InfosUtilisateurParDefaut(); };
  C.Lire = [](TStream& Flux) { LireInfosUtilisateur(Flux); };
  C.Ecrire = [](TStream& Flux) { return EcrireInfosUtilisateur(Flux); };
  CrochetsInfosUtilisateur().Tracer = [](std::string_view Texte) { TracerModule(std::string(Texte)); };
}

void EvenementBaseSections(Integer Evenement) {
  using namespace sections_programme_detail;
  if (!BaseDIndexOuverte(0)) return;
  if (Evenement == EvtBaseChargee()) {
    if (SectionsRemplies) ViderTableSections();
    RemplirSections();
  } else if (Evenement == EvtInfosUtilisateurBase() && SectionsRemplies) {
    // The user's own layout merged into the definitions; the rights still
    // withdraw what they withdraw.
    AppliquerDroitsColonnes();
    const Byte Genre = GenreListeCourant();
    if (Genre == ListeEleves) {
      DeclarerColonnesListeEleves();
      ActualiserAffichageCourant(true, 0);
    }
    RedisposerAffichageCourant();
  }
}

void ReinitialiserSectionsProgramme() {
  using namespace sections_programme_detail;
  if (!SectionsRemplies) return;
  SectionsRemplies = false;
  ViderTableSections();
  if (EcranPrincipal && FicheMenus()) EcranPrincipal->DefinirMenu(&FicheMenus()->MenuDebut);
}

}  // namespace grd
