#include "tables/people/ModulePersonnel.h"

#include "engine/RegistreTablesBase.h"
#include "tables/people/Agent.h"
#include "tables/people/EleveAnciens.h"
#include "tables/people/BasesProfesseurs.h"
#include "tables/people/Famille.h"
#include "tables/people/Fonction.h"
#include "tables/people/GestionEleve.h"
#include "tables/people/InfosAgent.h"
#include "tables/people/InfosProfesseur.h"
#include "tables/people/RoutinesProfesseur.h"
#include "tables/people/Professeur.h"
#include "tables/people/RelationEleveResponsable.h"
#include "tables/people/RelationPeriodeEleve.h"
#include "tables/people/Responsable.h"
#include "tables/people/ResponsablesAnciens.h"
#include "tables/people/RoutinesAppartenances.h"
#include "tables/people/RoutinesAgent.h"
#include "tables/people/VieScolaireEleves.h"

namespace grd {

void InitialiserModulePersonnel() {
  InscrireTablesFamilles();
  InscrireTable<TNetFonction>();
  InscrireTable<TNetInfosAgent>();
  InscrireTable<TNetInfosProfesseur>();
  InscrireTable<TNetAgent>();
  InscrireTable<TNetProfesseur>();
  InscrireTable<TNetBasesProfesseurs>();
  InscrireTable<TNetResponsable>();
  InscrireTable<TNetRelationEleveResponsable>();
  InscrireTable<TNetRelationPeriodeEleve>();
  InscrireTable<TNetResponsablesAvant11_0_0>();
  EnregistrerCrochetsResponsablesAnciens();
  EnregistrerCrochetsVieScolaireEleves();
  EnregistrerCrochetsRoutinesAgent();
  EnregistrerCrochetsGestionEleve();
  EnregistrerCrochetsBasesProfesseurs();
  EnregistrerCrochetsAppartenances();
  EnregistrerCrochetsEleveAnciens();
  // Unknown (-1) while the base has no links table: no responsable then
  // counts as without students.
  DefinirNombreElevesResponsable([](Cardinal Responsable) {
    return TNetRelationEleveResponsable::Courant() ? TListeRelationEleveResponsable::NombreEleves(Responsable) : -1;
  });
  // A staff member uses its function (key 3 starts with it).
  DefinirUtilisationFonctionAgent([](Cardinal Numero) {
    grd::Xi<TypeAgent> X = TNetAgent::Courant();
    if (!X) return false;
    TypeAgent Cle;
    Cle.Fonction = Numero;
    Cle.Nom.SetValeur("");
    Cle.Prenoms.SetValeur("");
    TIterateurXi It;
    XiIterateurDepuis(It, X, 3, &Cle);
    TypeAgent Trouve;
    return XiIterateurSuivant(It, &Trouve) && Trouve.Fonction == Numero;
  });
  // A staff member's login is refused when a teacher has it.
  DefinirLoginUtiliseParProfesseur(
      [](const TypeLoginCrypte& Login) { return TInfosProfesseur::ChercherParLogin(Login) != 0; });
  // The orphans go while a converted base is read; the teachers' extra
  // information is repaired after every read.
  EnregistrerEtapeBase("TNetInfosProfesseur", [](const TypeVersion&, IPortBase* Base) {
    if (!Base || !Base->EstDansEtat(ebEnConversion)) return;
    TBaseCouranteTemporaire Courante(Base);
    SupprimerInfosProfesseurOrphelines();
  });
  EnregistrerEtapeBase("TNetProfesseur", [](const TypeVersion&, IPortBase* Base) {
    TBaseCouranteTemporaire Courante(Base);
    ReparerInfosProfesseurs();
  });
  EnregistrerEtapeBase("TGestionResponsable.TraiterVersion",
                       [](const TypeVersion& Version, IPortBase*) { SupprimerResponsablesSansEleve(Version); });
  EnregistrerEtapeBase("TNetEleve",
                       [](const TypeVersion& Version, IPortBase* Base) { TraitementsApresChargementEleve(Version, Base); });
  EnregistrerEtapeBase("TNetAgent",
                       [](const TypeVersion&, IPortBase* Base) { TraitementApresChargementAgents(Base); });
}

}  // namespace grd
