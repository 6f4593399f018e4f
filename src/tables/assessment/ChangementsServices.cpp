#include "tables/assessment/ChangementsServices.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "engine/NetBase.h"
#include "engine/RegistreTablesBase.h"
#include "engine/parametres/ParametresBase.h"
#include "engine/parametres/ParametresConfiguration.h"
#include "engine/UtilisateurConnecte.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/settings/SousMatiere.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/structure/Classe.h"
#include "tables/structure/RelationNiveauPeriode.h"
#include "tables/structure/SelectionPeriode.h"
#include "values/PortsDialogue.h"
#include "values/TempsGRD.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace changements_detail {

TPortsChangementsServices& Ports() {
  static TPortsChangementsServices P;
  return P;
}

TAjouterInfoCreationService& InfoCreation() {
  static TAjouterInfoCreationService C;
  return C;
}

TCorrectionsForcees& Forcees() {
  static TCorrectionsForcees C;
  return C;
}

using XS = grd::Xi<TypeService>;

Cardinal NumeroCourant() {
  XS X = TNetService::Courant();
  return X ? XiNumeroCourant(X) : 0;
}

bool Courant(TypeService& S) { return TService::Lire(NumeroCourant(), S); }

bool AllerA(Cardinal Numero) {
  XS X = TNetService::Courant();
  return X && Numero && XiAllerANumero(X, Numero);
}

bool EstPartie(const TypeService& S) { return S.NumeroClasse != 0 && S.NumeroGroupe != 0; }

// The undo of a change of teacher: the services created, and those
// changed with the teacher they had before their first change.
struct TAnnulation {
  Integer Niveau = 0;
  std::vector<Cardinal> Crees;
  std::map<Cardinal, Cardinal> Modifies;
  void Vider() {
    Crees.clear();
    Modifies.clear();
  }
};

TAnnulation& Annulation() {
  static TAnnulation A;
  return A;
}

// The assignments of the current service only (its sub-services apart).
Integer NombreDevoirs(Cardinal NumeroService) {
  const auto& F = PortsHierarchieServices().NombreDevoirsService;
  return F ? F(NumeroService, false) : 0;
}

// The Numeros of the current service's sub-services (active only when
// asked) of that teacher (any when 0).
std::vector<Cardinal> SousServicesDe(Cardinal NumeroProfesseur, bool ActifsSeulement) {
  std::vector<Cardinal> Liste;
  ParcourirSousServices(
      [&] {
        if (!NumeroProfesseur || TNetService::Courant()->NumeroProfesseur == NumeroProfesseur)
          Liste.push_back(NumeroCourant());
        return false;
      },
      ActifsSeulement);
  return Liste;
}

void AjouterTrie(std::vector<Cardinal>& Liste, Cardinal Numero) {
  const auto Place = std::lower_bound(Liste.begin(), Liste.end(), Numero);
  if (Place == Liste.end() || *Place != Numero) Liste.insert(Place, Numero);
}

// A sub-service created for the teacher under the service; its Numero, 0
// when refused. Noted for the undo when Noter.
Cardinal NouveauSousService(Cardinal NumeroService, Cardinal SousMatiere, Cardinal NumeroProfesseur, bool Deplacer,
                            bool Noter) {
  TypeService Pere;
  if (!TService::Lire(NumeroService, Pere)) return 0;
  if (!CreerSousService(NumeroService, SousMatiere, 256, Deplacer, false, NumeroProfesseur)) return 0;
  Cardinal Numero = 0;
  TService::ChercherSousService(SousMatiere, Pere.NumeroClasse, Pere.NumeroGroupe, NumeroProfesseur, Numero);
  if (Noter && Numero) AjouterTrie(Annulation().Crees, Numero);
  return Numero;
}

// The parts a group article lacks, created (defined with the upgrades).
void CompleterParties(Cardinal Numero);
// The courses of a service; its teachers given to them (defined with the
// co-teaching).
std::vector<Cardinal> CoursDe(Cardinal Numero);
void DonnerProfesseursAuxCours(Cardinal Numero, const std::vector<Cardinal>& Cours);

// Puts every changed service back to its teacher and deletes every
// created service still present.
void Annuler() {
  TAnnulation& A = Annulation();
  for (const auto& [Numero, Professeur] : A.Modifies) {
    TypeService S;
    if (!TService::Lire(Numero, S)) continue;
    S.NumeroProfesseur = Professeur;
    ModifierService(Numero, S);
  }
  for (auto It = A.Crees.rbegin(); It != A.Crees.rend(); ++It)
    if (TService::ArticleExiste(*It)) SupprimerService(*It);
}

}  // namespace changements_detail
}  // namespace

void DefinirPortsChangementsServices(TPortsChangementsServices Ports) {
  changements_detail::Ports() = std::move(Ports);
}
const TPortsChangementsServices& PortsChangementsServices() { return changements_detail::Ports(); }

void DefinirAjouterInfoCreationService(TAjouterInfoCreationService Crochet) {
  changements_detail::InfoCreation() = std::move(Crochet);
}
bool AjouterInfoCreationService(Cardinal NumeroService) {
  const auto& C = changements_detail::InfoCreation();
  return C ? C(NumeroService) : false;
}

void DefinirCorrectionsForcees(TCorrectionsForcees Crochet) { changements_detail::Forcees() = std::move(Crochet); }
bool CorrectionsForcees(IPortBase* Base) {
  if (const auto& C = changements_detail::Forcees()) return C(Base);
  return Base && Base->EstDansEtat(ebEnConversion);
}

// ---- Sub-subjects

Cardinal NumeroSousMatiereDeMatiere(Cardinal NumeroMatiere) {
  if (!NumeroMatiere) return 0;
  const std::string Libelle = TMatiere::Libelle(NumeroMatiere);
  if (const Cardinal Trouve = NumeroSousMatiere(NumeroMatiere, Libelle)) return Trouve;
  TNetMatiere::TCurseurGarde GardeMatiere;
  TNetSousMatiere::TCurseurGarde GardeSousMatiere;
  grd::Xi<TypeMatiere> X = TNetMatiere::Courant();
  if (!X || !XiAllerANumero(X, NumeroMatiere)) return 0;
  return ChercherOuCreerSousMatiere(Libelle);
}

// ---- Subject

void ModifierMatiereServiceEtParties(Cardinal NumeroMatiere, bool& Succes) {
  using namespace changements_detail;
  TypeService S;
  if (!Courant(S)) {
    Succes = false;
    return;
  }
  const Cardinal Numero = NumeroCourant();
  const TPortsChangementsServices& P = Ports();
  // The courses of a class's service or of a part; none for a group
  // service or a sub-service.
  std::vector<Cardinal> Cours;
  if (S.EstService && S.NumeroClasse != 0 && P.CoursDuService) Cours = P.CoursDuService(Numero);
  S.NumeroMatiere = NumeroMatiere;
  const bool Fait = ModifierServiceCourant(S);
  Succes = Succes && Fait;
  if (!AllerA(Numero)) return;
  if (S.NumeroClasse == 0) {
    ParcourirServicesRattaches([&] {
      ModifierMatiereServiceEtParties(NumeroMatiere, Succes);
      return false;
    });
  } else if (Fait && S.EstService && P.ExisteRelationNiveauMetaMatiere && P.CreerRelationNiveauMetaMatiere) {
    TypeClasse C;
    TypeMatiere M;
    if (TNetClasse::Lire(S.NumeroClasse, C) && TMatiere::Lire(NumeroMatiere, M) &&
        !P.ExisteRelationNiveauMetaMatiere(C.NumeroNiveau, M.NumeroMetaMatiere))
      P.CreerRelationNiveauMetaMatiere(C.NumeroNiveau, M.NumeroMetaMatiere);
  }
  if (Fait && !Cours.empty() && !(P.CoursAvecCahierDeTextes && P.CoursAvecCahierDeTextes(Cours)) &&
      DialogueMessage(TGenreDialogue::Confirmation, TraduireCle("GrdServiceMessageModifCoursMatiere"), {},
                      TBoutonsDialogue::OuiNon) == ResultatOui &&
      P.ChangerMatiereCours)
    P.ChangerMatiereCours(Cours, NumeroMatiere);
}

void ModifierSurMatiereServiceEtParties(Cardinal NumeroSurMatiere) {
  using namespace changements_detail;
  TypeService S;
  if (!Courant(S)) return;
  S.NumeroSurMatiere = NumeroSurMatiere;
  ModifierServiceCourant(S);
  if (S.NumeroClasse == 0)
    ParcourirServicesRattaches([&] {
      ModifierSurMatiereServiceEtParties(NumeroSurMatiere);
      return false;
    });
}

void ModifierFacultatifServiceEtParties(bool Valeur) {
  using namespace changements_detail;
  TypeService S;
  if (!Courant(S)) return;
  S.Facultatif = Valeur ? 1 : 0;
  ModifierServiceCourant(S);
  if (S.NumeroClasse == 0)
    ParcourirServicesRattaches([&] {
      ModifierFacultatifServiceEtParties(Valeur);
      return false;
    });
}

// ---- Teacher

bool ModifierProfesseurServiceEtParties(Cardinal NumeroProfesseur) {
  using namespace changements_detail;
  TypeService S;
  if (!Courant(S)) return true;
  const Cardinal Ancien = S.NumeroProfesseur;
  S.NumeroProfesseur = NumeroProfesseur;
  if (!ModifierServiceCourant(S)) return true;
  Annulation().Modifies.emplace(NumeroCourant(), Ancien);
  // A refused part stops the walk and is the walk's answer.
  if (S.NumeroClasse == 0) return ParcourirServicesRattaches([&] { return ModifierProfesseurServiceEtParties(NumeroProfesseur); });
  return false;
}

bool ChangerProfesseurService(Cardinal NumeroProfesseur, bool ConserverDevoirs) {
  using namespace changements_detail;
  TypeService S;
  if (NumeroProfesseur == 0 || !Courant(S) || EstPartie(S)) return false;
  const Cardinal Numero = NumeroCourant();
  const Cardinal Ancien = S.NumeroProfesseur;
  std::vector<Cardinal> Cours;
  if (S.EstService && Ports().CoursDuService) Cours = Ports().CoursDuService(Numero);
  TAnnulation& A = Annulation();
  if (A.Niveau == 0) A.Vider();
  ++A.Niveau;
  bool Succes = false;
  try {
    TNetService::TCurseurGarde Garde;
    if (S.EstService && NombreSousServices() != 0) {
      bool Tous = true;
      for (Cardinal Sous : SousServicesDe(Ancien, false)) {
        if (!AllerA(Sous) || !ChangerProfesseurService(NumeroProfesseur, true)) {
          Tous = false;
          break;
        }
      }
      bool Change = false;
      if (Tous || !ConserverDevoirs) {
        AllerA(Numero);
        Change = !ModifierProfesseurServiceEtParties(NumeroProfesseur);
      }
      Succes = !ConserverDevoirs || (Tous && Change);
    } else if (S.EstService) {
      const Integer Devoirs = NombreDevoirs(Numero);
      const bool Change = !ModifierProfesseurServiceEtParties(NumeroProfesseur);
      bool Crees = true;
      if (Change && Devoirs > 0) {
        const Cardinal SousMatiere = NumeroSousMatiereDeMatiere(S.NumeroMatiere);
        Crees = NouveauSousService(Numero, SousMatiere, NumeroProfesseur, false, true) != 0;
        const Cardinal DeLAncien = Crees ? NouveauSousService(Numero, SousMatiere, Ancien, false, true) : 0;
        Crees = Crees && DeLAncien != 0;
        if (DeLAncien) {
          const auto& Deplacer = Ports().DeplacerDevoirsService;
          if (Deplacer) Deplacer(Numero, DeLAncien);
        }
      }
      Succes = (Change && Crees) || !ConserverDevoirs;
    } else if (NombreDevoirs(Numero) > 0) {
      // A sub-service with assignments keeps them and its teacher.
      Succes = !ConserverDevoirs ||
               NouveauSousService(TService::NumeroServicePere(Numero), S.NumeroMatiere, NumeroProfesseur, false, true) != 0;
    } else {
      Succes = !ModifierProfesseurServiceEtParties(NumeroProfesseur) || !ConserverDevoirs;
    }
  } catch (...) {
    Succes = false;
  }
  if (--A.Niveau == 0) {
    if (!Succes) {
      TNetService::TCurseurGarde Garde;
      Annuler();
    }
    A.Vider();
  }
  if (Succes && !Cours.empty() && !(Ports().CoursAvecCahierDeTextes && Ports().CoursAvecCahierDeTextes(Cours)) &&
      DialogueMessage(TGenreDialogue::Confirmation, TraduireCle("GrdServiceMessageModifCoursProfesseur"), {},
                      TBoutonsDialogue::OuiNon) == ResultatOui &&
      Ports().ChangerProfesseurCours)
    Ports().ChangerProfesseurCours(Cours, Ancien, NumeroProfesseur);
  return Succes;
}

bool ChangerProfesseurDesSousServices(Cardinal NumeroNouveau, Cardinal NumeroAncien) {
  using namespace changements_detail;
  if (NombreSousServices() == 0) return true;
  TNetService::TCurseurGarde Garde;
  bool Resultat = true;
  for (Cardinal Sous : SousServicesDe(NumeroAncien, false)) {
    Resultat = AllerA(Sous) && ChangerProfesseurService(NumeroNouveau, false);
    if (!Resultat) break;
  }
  return Resultat;
}

bool SupprimerSousServicesProfesseur(Cardinal NumeroProfesseur) {
  using namespace changements_detail;
  TNetService::TCurseurGarde Garde;
  for (Cardinal Sous : SousServicesDe(NumeroProfesseur, true)) SupprimerService(Sous);
  return true;
}

// ---- Co-teaching

bool ModifierCoEnseignementService(Cardinal NumeroService, Cardinal NumeroProfesseur, bool Valeur) {
  TypeService S;
  if (!TService::Lire(NumeroService, S)) return false;
  if (S.EstService) {
    const Byte Oui = Valeur ? 1 : 0, Non = Valeur ? 0 : 1;
    S.NumeroProfesseur = NumeroProfesseur;
    S.EstEnCoEnseignement = Oui;
    S.AfficherSousMatiere = 1;
    S.AfficherProfSousMatiere = Oui;
    S.AfficherMoyenneSousMatiere = Non;
    S.AfficherProfResponsable = Non;
    S.AfficherMatiereSousService = Non;
    S.AfficherMatiereProfSurMemeLigne = Non;
  }
  return ModifierService(NumeroService, S);
}

bool ModifierCoEnseignementServiceEtParties(Cardinal NumeroService, Cardinal NumeroProfesseur, bool Valeur) {
  using namespace changements_detail;
  if (!ModifierCoEnseignementService(NumeroService, NumeroProfesseur, Valeur)) return false;
  TypeService S;
  if (!TService::Lire(NumeroService, S) || S.NumeroClasse != 0) return true;
  TNetService::TCurseurGarde Garde;
  AllerA(NumeroService);
  ParcourirServicesRattaches([&] {
    ModifierCoEnseignementService(NumeroCourant(), NumeroProfesseur, Valeur);
    return false;
  });
  return true;
}

bool CreerSousServicesCoEnseignants(Cardinal NumeroService, Cardinal NumeroProfesseurResponsable,
                                    const std::vector<Cardinal>& CoEnseignants) {
  using namespace changements_detail;
  if (CoEnseignants.empty()) return true;
  TNetService::TCurseurGarde Garde;
  const Cardinal SousMatiere = NumeroSousMatiereDeMatiere(TService::NumeroMatiereService(NumeroService));
  if (!AllerA(NumeroService)) return false;
  if (NombreSousServices() == 0) {
    const bool AvecDevoirs = !ServiceCourantSansDevoir();
    if (!CreerSousService(NumeroService, SousMatiere, 256, AvecDevoirs, false, NumeroProfesseurResponsable))
      return false;
  }
  for (Cardinal P : CoEnseignants)
    if (!CreerSousService(NumeroService, SousMatiere, 256, false, false, P)) return false;
  return true;
}

bool ModifierCoEnseignants(std::vector<Cardinal> Nouveaux, std::vector<Cardinal> Anciens) {
  using namespace changements_detail;
  std::sort(Nouveaux.begin(), Nouveaux.end());
  std::sort(Anciens.begin(), Anciens.end());
  std::vector<Cardinal> N, A;
  std::set_difference(Nouveaux.begin(), Nouveaux.end(), Anciens.begin(), Anciens.end(), std::back_inserter(N));
  std::set_difference(Anciens.begin(), Anciens.end(), Nouveaux.begin(), Nouveaux.end(), std::back_inserter(A));
  const Cardinal Numero = NumeroCourant();
  TNetService::TCurseurGarde Garde;
  bool Resultat = true;
  const std::size_t Paires = std::min(N.size(), A.size());
  for (std::size_t i = 0; i < Paires; ++i) {
    AllerA(Numero);
    Resultat = ChangerProfesseurDesSousServices(N[i], A[i]);
  }
  if (N.size() > Paires) {
    const Cardinal SousMatiere = NumeroSousMatiereDeMatiere(TService::NumeroMatiereService(Numero));
    for (std::size_t i = Paires; i < N.size(); ++i)
      Resultat = CreerSousService(Numero, SousMatiere, 256, false, false, N[i]);
  }
  for (std::size_t i = Paires; i < A.size(); ++i) {
    AllerA(Numero);
    Resultat = SupprimerSousServicesProfesseur(A[i]);
  }
  if (Resultat && !(N.empty() && A.empty())) DonnerProfesseursAuxCours(Numero, CoursDe(Numero));
  return Resultat;
}

bool ChangerProfesseursCours(const std::vector<Cardinal>& CoEnseignants, Cardinal NumeroProfesseur,
                             const std::vector<Cardinal>& Cours) {
  const TPortsChangementsServices& P = changements_detail::Ports();
  if (Cours.empty() || (P.CoursAvecCahierDeTextes && P.CoursAvecCahierDeTextes(Cours))) return true;
  if (P.AffecterProfesseursCours)
    for (Cardinal c : Cours) P.AffecterProfesseursCours(c, NumeroProfesseur, CoEnseignants);
  return true;
}

namespace {
namespace changements_detail {

std::vector<Cardinal> CoursDe(Cardinal Numero) {
  const auto& F = Ports().CoursDuService;
  return F ? F(Numero) : std::vector<Cardinal>{};
}

// The service's teachers but the responsible one given to its courses.
void DonnerProfesseursAuxCours(Cardinal Numero, const std::vector<Cardinal>& Cours) {
  TypeService S;
  if (!TService::Lire(Numero, S)) return;
  ChangerProfesseursCours(ListeProfesseursService(Numero, false), S.NumeroProfesseur, Cours);
}

}  // namespace changements_detail
}  // namespace

void DefinirCoEnseignementServiceCourant(bool Valeur) {
  using namespace changements_detail;
  TypeService S;
  if (!Courant(S)) return;
  const Cardinal Numero = NumeroCourant();
  const std::vector<Cardinal> Cours = CoursDe(Numero);
  TNetService::TCurseurGarde Garde;
  ModifierCoEnseignementServiceEtParties(Numero, S.NumeroProfesseur, Valeur);
  DonnerProfesseursAuxCours(Numero, Cours);
}

bool PasserEnCoEnseignement(const std::vector<Cardinal>& CoEnseignants) {
  using namespace changements_detail;
  TypeService S;
  if (!Courant(S)) return false;
  const Cardinal Numero = NumeroCourant();
  const std::vector<Cardinal> Cours = CoursDe(Numero);
  TNetService::TCurseurGarde Garde;
  return ModifierCoEnseignementServiceEtParties(Numero, S.NumeroProfesseur, true) &&
         CreerSousServicesCoEnseignants(Numero, S.NumeroProfesseur, CoEnseignants) &&
         ChangerProfesseursCours(CoEnseignants, S.NumeroProfesseur, Cours);
}

bool RetirerCoEnseignants(const std::vector<Cardinal>& CoEnseignants, Cardinal NumeroProfesseurRestant) {
  using namespace changements_detail;
  TypeService S;
  if (!Courant(S)) return false;
  const Cardinal Numero = NumeroCourant();
  const std::vector<Cardinal> Cours = CoursDe(Numero);
  TNetService::TCurseurGarde Garde;
  for (Cardinal P : CoEnseignants) {
    AllerA(Numero);
    for (Cardinal Sous : SousServicesDe(P, false)) SupprimerService(Sous);
  }
  bool Succes = false;
  if (NumeroProfesseurRestant == S.NumeroProfesseur) {
    Succes = ModifierCoEnseignementServiceEtParties(Numero, S.NumeroProfesseur, false);
  } else {
    Succes = ModifierCoEnseignementServiceEtParties(Numero, S.NumeroProfesseur, false) && AllerA(Numero) &&
             ChangerProfesseurService(NumeroProfesseurRestant, false);
  }
  if (Succes && AllerA(Numero)) {
    SupprimerSousServiceParDefautVide();
    DonnerProfesseursAuxCours(Numero, Cours);
  }
  return Succes;
}

bool ServiceOuRattachesAvecDevoirs() {
  using namespace changements_detail;
  const auto& Compter = PortsHierarchieServices().NombreDevoirsService;
  if (!Compter) return false;
  const Cardinal Numero = NumeroCourant();
  if (!Numero) return false;
  if (Compter(Numero, true) > 0) return true;
  return ParcourirPartiesEtSousServices(true, [&] { return Compter(NumeroCourant(), true) > 0; });
}

void SupprimerSousServiceParDefautVide() {
  using namespace changements_detail;
  TypeService S;
  if (!Courant(S)) return;
  const std::vector<Cardinal> Sous = SousServicesDe(0, false);
  if (Sous.size() != 1) return;
  TypeService SS;
  if (!TService::Lire(Sous[0], SS) || SS.NumeroMatiere != NumeroSousMatiereDeMatiere(S.NumeroMatiere)) return;
  TNetService::TCurseurGarde Garde;
  if (!ServiceOuRattachesAvecDevoirs()) SupprimerService(Sous[0]);
}

void CompleterServiceCree(Cardinal NumeroService, const std::vector<Cardinal>& CoEnseignants) {
  using namespace changements_detail;
  TypeService S;
  if (!TService::Lire(NumeroService, S)) return;
  TNetService::TCurseurGarde Garde;
  const bool Entier = !EstPartie(S);
  // 1. A whole article names itself; a sub-service has no weekly time.
  if ((S.EstService && Entier && S.IdentServicePere != S.Ident) || (!S.EstService && S.VolumeHoraire != 0)) {
    if (S.EstService && Entier) S.IdentServicePere = S.Ident;
    if (!S.EstService) S.VolumeHoraire = 0;
    ModifierService(NumeroService, S);
  }
  // 2. The parts of a group article.
  if (S.NumeroClasse == 0) CompleterParties(NumeroService);
  // 3. Co-teaching.
  if (S.EstService && S.EstEnCoEnseignement) {
    TService::Lire(NumeroService, S);
    S.AfficherSousMatiere = 1;
    S.AfficherProfSousMatiere = 1;
    S.AfficherMoyenneSousMatiere = S.AfficherProfResponsable = S.AfficherMatiereSousService =
        S.AfficherMatiereProfSurMemeLigne = 0;
    ModifierService(NumeroService, S);
    CreerSousServicesCoEnseignants(NumeroService, S.NumeroProfesseur, CoEnseignants);
  }
  const TPortsChangementsServices& P = Ports();
  // 4-6. The relations.
  if (S.NumeroClasse && S.EstService && P.ExisteRelationNiveauMetaMatiere && P.CreerRelationNiveauMetaMatiere) {
    TypeClasse C;
    TypeMatiere M;
    if (TNetClasse::Lire(S.NumeroClasse, C) && TMatiere::Lire(S.NumeroMatiere, M) &&
        !P.ExisteRelationNiveauMetaMatiere(C.NumeroNiveau, M.NumeroMetaMatiere))
      P.CreerRelationNiveauMetaMatiere(C.NumeroNiveau, M.NumeroMetaMatiere);
  }
  if (P.CompleterRelationsService) P.CompleterRelationsService(NumeroService);
  // 7. The first sub-service of a service: its averages by sub-subject.
  if (!S.EstService && P.MoyenneParSousMatiere) {
    const Cardinal Pere = TService::NumeroServicePere(NumeroService);
    if (Pere && NombreSousServicesDe(Pere, false, SelectionPeriode().FiltreDatePeriode) == 1)
      P.MoyenneParSousMatiere(Pere);
  }
}

// ---- Default settings

void AppliquerParametrageParDefautServices() {
  using namespace changements_detail;
  auto* Base = dynamic_cast<TNetBase*>(BaseDIndex(IndexBaseCourante()));
  const auto* Cfg = Base ? SectionParametresDe<TParametresConfiguration>(*Base, CodeConfiguration) : nullptr;
  if (!Cfg) return;
  const TypeServicesParDefaut& D = Cfg->ServicesParDefaut();
  TNetService::TCurseurGarde Garde;
  std::vector<Cardinal> Liste;
  TNetService::Parcourir([&] {
    if (TNetService::Courant()->EstService && !TNetService::Courant()->EstPersonnalise)
      Liste.push_back(NumeroCourant());
    return false;
  });
  for (Cardinal n : Liste) {
    TypeService S;
    if (!TService::Lire(n, S) || !AllerA(n)) continue;
    S.AfficherSousMatiere = D.AvecSousServices;
    S.AfficherMoyenneSousMatiere = D.AvecMoyennesSousServices;
    S.AvecMoyenneMatiere = D.AvecMoyenneMatiere;
    S.AppreciationParSousService = D.AppreciationParSousService;
    S.AfficherMatiereSousService = D.MatiereSousService;
    S.AfficherMatiereProfSurMemeLigne = D.MatiereProfSurMemeLigne;
    const Integer Professeurs = NombreProfesseursSousServices();
    if (NombreSousServices() == 0) {
      S.AfficherProfResponsable = D.AfficherProfServiceSansSousServices;
    } else if (Professeurs <= 1) {
      S.AfficherProfResponsable = D.AfficherProfServiceMonoEnseignant;
    } else {
      S.AfficherProfResponsable = D.ProfResponsable;
      S.AfficherToutProfSurLigneResponsable = D.ToutProfSurLigneResponsable;
      S.AfficherProfSousMatiere = D.ProfSousMatiere;
    }
    ModifierService(n, S);
  }
}

void ActiverMoyenneMatiereServicesSansSousService(Integer Nombre) {
  using namespace changements_detail;
  if (Nombre <= 0) return;
  TNetService::TCurseurGarde Garde;
  std::vector<Cardinal> Liste;
  TNetService::Parcourir([&] {
    if (TNetService::Courant()->EstService && !TNetService::Courant()->AvecMoyenneMatiere)
      Liste.push_back(NumeroCourant());
    return false;
  });
  for (Cardinal n : Liste) {
    TypeService S;
    if (!AllerA(n) || NombreSousServices() != 0 || !TService::Lire(n, S)) continue;
    S.AvecMoyenneMatiere = 1;
    ModifierService(n, S);
  }
}

bool ChangerClasseServiceCourant(Cardinal AncienneClasse, Cardinal NouvelleClasse) {
  using namespace changements_detail;
  TypeService S;
  if (!Courant(S) || S.NumeroClasse != AncienneClasse) return false;
  const Cardinal Numero = NumeroCourant();
  S.NumeroClasse = NouvelleClasse;
  if (NouvelleClasse != 0 && ModifierServiceCourant(S)) {
    if (const auto& Periodes = Ports().PeriodesDevoirsSelonClasse) Periodes(Numero, NouvelleClasse);
  } else {
    SupprimerService(Numero);
  }
  return false;
}

// ---- Transcript order and display

void AppliquerOrdreReleveClasseAuxClasses(Cardinal NumeroClasse, const std::vector<Cardinal>& Classes) {
  auto SansRattachement = [](Cardinal Classe) {
    std::vector<TypeService> Liste;
    for (Cardinal n : ListeServicesClasse(Classe, true)) {
      TypeService S;
      if (TService::Lire(n, S) && S.EstService && S.IdentServiceRattachement == 0) Liste.push_back(S);
    }
    return Liste;
  };
  const std::vector<TypeService> Modeles = SansRattachement(NumeroClasse);
  if (Modeles.empty()) return;
  for (Cardinal Classe : Classes) {
    for (Cardinal n : ListeServicesClasse(Classe, true)) {
      TypeService S;
      if (!TService::Lire(n, S) || !S.EstService || S.IdentServiceRattachement != 0) continue;
      const auto Modele = std::find_if(Modeles.begin(), Modeles.end(),
                                       [&](const TypeService& M) { return M.NumeroMatiere == S.NumeroMatiere; });
      S.OrdreDansReleve = Modele == Modeles.end() ? -1 : Modele->OrdreDansReleve;
      S.VisibleDansReleve = Modele == Modeles.end() ? 1 : Modele->VisibleDansReleve;
      ModifierService(n, S);
    }
  }
}

bool ExisteServiceAvecParametrage(const std::vector<Cardinal>& Services, const TypeService& M) {
  auto Champs = [](const TypeService& S) {
    return std::make_tuple(S.OrdreRegroupement, S.OrdreDansRegroupement, S.NumeroSurMatiere, S.AfficherSurMatiere,
                           S.AfficherSousMatiere, S.AfficherMoyenneSousMatiere, S.AvecMoyenneMatiere,
                           S.AfficherMoyenneRegroupement, S.AppreciationParSousService, S.AfficherProfResponsable,
                           S.AfficherProfSousMatiere, S.AfficherToutProfSurLigneResponsable,
                           S.AfficherMatiereProfSurMemeLigne, S.AfficherMatiereSousService, S.EstPersonnalise);
  };
  return std::any_of(Services.begin(), Services.end(), [&](Cardinal n) {
    TypeService S;
    return TService::Lire(n, S) && Champs(S) == Champs(M);
  });
}

bool OrdreDansReleveDiffere(const std::vector<Cardinal>& Services, Integer OrdreDansReleve) {
  return std::any_of(Services.begin(), Services.end(), [&](Cardinal n) {
    TypeService S;
    return TService::Lire(n, S) && S.OrdreDansReleve != OrdreDansReleve;
  });
}

bool AnnulerRattachementServiceCourant() {
  AffecterRattachementService(0);
  return false;
}

// ---- Coefficients

void ModifierCoefficientGeneralServiceEtParties(Word Coefficient, Cardinal NumeroPeriode) {
  using namespace changements_detail;
  TypeService S;
  if (!Courant(S)) return;
  if (S.NumeroClasse == 0) {
    ParcourirServicesRattaches([&] {
      ModifierCoefficientGeneralServiceEtParties(Coefficient, NumeroPeriode);
      return false;
    });
    return;
  }
  if (PeriodeHorsNiveauClasse(NumeroPeriode, S.NumeroClasse) == 1) return;
  const TPortsChangementsServices& P = Ports();
  const Cardinal Coefficient0 = P.ChercherCoefficientGeneral
                                    ? P.ChercherCoefficientGeneral(S.NumeroMatiere, S.NumeroClasse, NumeroPeriode)
                                    : 0;
  if (Coefficient0) {
    if (Coefficient == 256) {
      if (P.SupprimerCoefficientGeneral) P.SupprimerCoefficientGeneral(Coefficient0);
    } else if (P.ModifierCoefficientGeneral) {
      P.ModifierCoefficientGeneral(Coefficient0, Coefficient);
    }
  } else if (Coefficient != 256 && P.CreerCoefficientGeneral) {
    P.CreerCoefficientGeneral(S.NumeroMatiere, NumeroPeriode, Coefficient, S.NumeroClasse);
  }
}

void ModifierCoefficientGeneralService(Cardinal NumeroService, Word Coefficient, Cardinal NumeroPeriode) {
  TNetService::TCurseurGarde Garde;
  if (changements_detail::AllerA(NumeroService)) ModifierCoefficientGeneralServiceEtParties(Coefficient, NumeroPeriode);
}

// ---- School life

void CreerServicesVieScolaire(const std::vector<Cardinal>& Classes, bool Interactif) {
  if (Classes.empty()) return;
  TNetMatiere::TCurseurGarde GardeMatiere;
  TNetClasse::TCurseurGarde GardeClasse;
  if (!CreerMatiereVieScolaire() || !ExisteMatiereVieScolaire()) return;
  const Cardinal Matiere = XiNumeroCourant(TNetMatiere::Courant());
  bool SansProfPrincipal = false;
  for (Cardinal Classe : Classes) {
    TypeClasse C;
    if (!TNetClasse::Lire(Classe, C)) continue;
    if (C.NumeroProfPrincipal == 0 && C.NumeroProfPrincipal2 == 0) {
      SansProfPrincipal = true;
      continue;
    }
    TypeService S;
    InitialiserArticleService(S);
    S.NumeroMatiere = Matiere;
    S.NumeroClasse = Classe;
    S.NumeroGroupe = 0;
    S.NumeroProfesseur = C.NumeroProfPrincipal ? C.NumeroProfPrincipal : C.NumeroProfPrincipal2;
    S.AfficherProfResponsable = 0;
    S.EstPersonnalise = 1;
    CreerService(S);
  }
  if (Interactif && SansProfPrincipal)
    DialogueMessage(TGenreDialogue::Information,
                    TraduireCle("GrdServiceLeServiceVieScolaireCreeUniquementPourClassesAyantProfPrinc"));
}

bool CreerPartieServiceClasse(Cardinal NumeroService, Cardinal NumeroClasse) {
  TypeService Groupe;
  if (!TService::Lire(NumeroService, Groupe) || Groupe.NumeroGroupe == 0 || Groupe.NumeroClasse != 0) return false;
  TNetService::TCurseurGarde Garde;
  TypeService Partie = Groupe;
  Partie.NumeroClasse = NumeroClasse;
  Partie.IdentServicePere = Groupe.Ident;
  if (!CreerService(Partie)) return false;
  const Cardinal Numero = TService::Chercher(Partie);
  if (const auto& Donner = changements_detail::Ports().DonnerDevoirsAPartie; Donner && Numero)
    Donner(NumeroService, Numero);
  return Numero != 0;
}

bool SupprimerServicesCreesSansNotes(Cardinal IdentDebut, Cardinal IdentFin) {
  using namespace changements_detail;
  bool Gardes = false;
  const auto& Compter = PortsHierarchieServices().NombreDevoirsService;
  const auto& AvecNotes = Ports().ServiceAvecNotes;
  for (Cardinal Ident = IdentDebut + 1; Ident <= IdentFin && Ident > IdentDebut; ++Ident) {
    const Cardinal Numero = TService::NumeroDIdent(Ident);
    TypeService S;
    if (!Numero || !TService::Lire(Numero, S) || !S.EstService) continue;
    AllerA(Numero);
    const bool AvecDevoirs = Compter && Compter(Numero, true) > 0;
    if (AvecDevoirs && AvecNotes && AvecNotes(Numero)) {
      AjouterInfoCreationService(Numero);
      Gardes = true;
      continue;
    }
    // The connected teacher put back also when the deletion raises.
    struct TGardeProfesseur {
      Cardinal Professeur = TUtilisateurConnecte::NumeroProfesseurConnecte();
      TGardeProfesseur() { TUtilisateurConnecte::DefinirProfesseurConnecte(0); }
      ~TGardeProfesseur() { TUtilisateurConnecte::DefinirProfesseurConnecte(Professeur); }
    } Garde;
    SupprimerService(Numero);
  }
  return Gardes;
}

// ---- Upgrades after loading

namespace {
namespace changements_detail {

// The classes of the group over the school year.
std::vector<Cardinal> ClassesDuGroupeSurLAnnee(Cardinal Groupe) {
  const double Premiere = TTempsGRD::PremiereDate(IndexBaseCourante());
  std::vector<Cardinal> Liste = ClassesDuGroupe(Groupe, Premiere, Premiere + 364);
  std::sort(Liste.begin(), Liste.end());
  return Liste;
}

// The article of these key-3 values; 0 when none.
Cardinal ArticleDe(bool EstService, Cardinal Matiere, Cardinal Classe, Cardinal Groupe, Cardinal Professeur) {
  TypeService Cle;
  Cle.EstService = EstService ? 1 : 0;
  Cle.NumeroMatiere = Matiere;
  Cle.NumeroClasse = Classe;
  Cle.NumeroGroupe = Groupe;
  Cle.NumeroProfesseur = Professeur;
  return TService::Chercher(Cle);
}

Cardinal IdentDe(Cardinal Numero) {
  TypeService S;
  return Numero && TService::Lire(Numero, S) ? S.Ident : 0;
}

// The service of that subject, class and group, the teacher's preferred.
Cardinal ServiceDe(Cardinal Matiere, Cardinal Classe, Cardinal Groupe, Cardinal Professeur) {
  if (const Cardinal n = ArticleDe(true, Matiere, Classe, Groupe, Professeur)) return n;
  Cardinal Trouve = 0;
  TNetService::Parcourir([&] {
    const TypeService& A = *TNetService::Courant();
    if (A.EstService && A.NumeroMatiere == Matiere && A.NumeroClasse == Classe && A.NumeroGroupe == Groupe)
      Trouve = NumeroCourant();
    return Trouve != 0;
  });
  return Trouve;
}

void Retirer(std::vector<Cardinal>& Liste, Cardinal Numero) {
  Liste.erase(std::remove(Liste.begin(), Liste.end(), Numero), Liste.end());
}

// The parts a group article lacks, created: a service's one per class of
// its group; a sub-service's one per part of its parent.
void CompleterParties(Cardinal Numero) {
  TypeService S;
  if (!TService::Lire(Numero, S) || S.NumeroGroupe == 0 || S.NumeroClasse != 0) return;
  std::vector<Cardinal> Classes;
  if (S.EstService) {
    Classes = ClassesDuGroupeSurLAnnee(S.NumeroGroupe);
  } else {
    TNetService::TCurseurGarde Garde;
    if (AllerA(TService::NumeroServicePere(Numero)))
      ParcourirServicesRattaches([&] {
        Classes.push_back(TNetService::Courant()->NumeroClasse);
        return false;
      });
  }
  for (Cardinal Classe : Classes)
    if (!ArticleDe(S.EstService != 0, S.NumeroMatiere, Classe, S.NumeroGroupe, S.NumeroProfesseur))
      CreerPartieServiceClasse(Numero, Classe);
}

}  // namespace changements_detail
}  // namespace

void CorrigerServiceApresChargement(Cardinal Numero, std::vector<Cardinal>& Groupes) {
  using namespace changements_detail;
  TypeService S;
  if (!TService::Lire(Numero, S)) return;
  TNetService::TCurseurGarde Garde;
  const bool Partie = EstPartie(S);
  const bool Entier = !Partie;
  // 1. A lost parent.
  if (S.IdentServicePere != 0 && TService::NumeroDIdent(S.IdentServicePere) == 0) {
    S.IdentServicePere = 0;
    ModifierService(Numero, S);
  }
  // 2. The relations besides the article.
  if (const auto& Completer = Ports().CompleterRelationsService) Completer(Numero);
  // 3. A parent given again by the shape.
  if (S.NumeroGroupe != 0 && S.NumeroClasse == 0) AjouterTrie(Groupes, Numero);
  if (S.IdentServicePere == 0) {
    Cardinal Pere = 0;
    if (Partie)
      Pere = IdentDe(ArticleDe(S.EstService != 0, S.NumeroMatiere, 0, S.NumeroGroupe, S.NumeroProfesseur));
    else if (S.EstService)
      Pere = S.Ident;
    else
      Pere = IdentDe(ArticleDe(true, MatiereDeSousMatiere(S.NumeroMatiere), S.NumeroClasse, S.NumeroGroupe,
                               S.NumeroProfesseur));
    if (Pere != 0) {
      S.IdentServicePere = Pere;
      if (!ModifierService(Numero, S)) TService::Lire(Numero, S);
    }
  }
  // 4. A part and its group article.
  TypeService P;
  const bool PereLu = TService::LireServicePere(Numero, P);
  if (Partie && PereLu) {
    if (S.NumeroMatiere == P.NumeroMatiere && S.NumeroGroupe == P.NumeroGroupe) {
      const std::vector<Cardinal> Classes = ClassesDuGroupeSurLAnnee(S.NumeroGroupe);
      if (!std::binary_search(Classes.begin(), Classes.end(), S.NumeroClasse)) {
        const Cardinal NumeroPere = TService::NumeroDIdent(P.Ident);
        if (SupprimerService(Numero)) {
          Retirer(Groupes, Numero);
          AjouterTrie(Groupes, NumeroPere);
        }
      }
    } else {
      S.IdentServicePere =
          IdentDe(ArticleDe(S.EstService != 0, S.NumeroMatiere, 0, S.NumeroGroupe, S.NumeroProfesseur));
      ModifierService(Numero, S);
    }
    return;
  }
  if (!Entier || !PereLu || P.Ident == S.Ident) return;
  if (P.NumeroClasse == S.NumeroClasse && P.NumeroGroupe == S.NumeroGroupe) {
    // 5. A sub-service of another subject than its service's.
    TypeMatiere M;
    if (S.EstService || MatiereDeSousMatiere(S.NumeroMatiere) == P.NumeroMatiere ||
        !TMatiere::Lire(P.NumeroMatiere, M))
      return;
    TNetMatiere::TCurseurGarde GardeMatiere;
    TNetSousMatiere::TCurseurGarde GardeSousMatiere;
    for (Integer n = 1; n <= 1000; ++n) {
      if (!XiAllerANumero(TNetMatiere::Courant(), P.NumeroMatiere)) return;
      const Cardinal SousMatiere = ChercherOuCreerSousMatiere("Correction" + std::to_string(n));
      if (!SousMatiere) return;
      S.NumeroMatiere = SousMatiere;
      if (ModifierService(Numero, S)) return;
    }
    return;
  }
  // 6. Under a parent of another class or group: under the service of its
  // own subject, class and group.
  const Cardinal Matiere = S.EstService ? S.NumeroMatiere : MatiereDeSousMatiere(S.NumeroMatiere);
  Cardinal Service = ServiceDe(Matiere, S.NumeroClasse, S.NumeroGroupe, S.NumeroProfesseur);
  if (!Service) {
    TypeService Nouveau = S;
    Nouveau.EstService = 1;
    Nouveau.NumeroMatiere = Matiere;
    Nouveau.IdentServicePere = 0;
    if (Matiere && CreerService(Nouveau)) Service = ServiceDe(Matiere, S.NumeroClasse, S.NumeroGroupe, S.NumeroProfesseur);
  }
  if (Service && Service != Numero) {
    S.IdentServicePere = IdentDe(Service);
    if (ModifierService(Numero, S)) return;
  }
  Retirer(Groupes, Numero);
  SupprimerService(Numero);
}

Integer CorrigerSousMatieresSousServices() {
  using namespace changements_detail;
  TNetService::TCurseurGarde Garde;
  std::vector<Cardinal> SousServices;
  TNetService::Parcourir([&] {
    if (!TNetService::Courant()->EstService) SousServices.push_back(NumeroCourant());
    return false;
  });
  Integer Changements = 0;
  for (Cardinal n : SousServices) {
    TypeService S;
    if (!TService::Lire(n, S)) continue;
    // A part sub-service is judged on its group sub-service.
    Cardinal Juge = n;
    TypeService J = S;
    if (EstPartie(S)) {
      Juge = TService::NumeroServicePere(n);
      if (!Juge || !TService::Lire(Juge, J)) continue;
    }
    const Cardinal Matiere = TService::NumeroMatiereService(TService::NumeroServicePere(Juge));
    if (!Matiere || MatiereDeSousMatiere(J.NumeroMatiere) == Matiere) continue;
    std::string Libelle;
    LibelleSousMatiere(J.NumeroMatiere, Libelle);
    Cardinal Nouvelle = NumeroSousMatiere(Matiere, Libelle);
    if (!Nouvelle) {
      TNetMatiere::TCurseurGarde GardeMatiere;
      TNetSousMatiere::TCurseurGarde GardeSousMatiere;
      if (XiAllerANumero(TNetMatiere::Courant(), Matiere)) Nouvelle = ChercherOuCreerSousMatiere(Libelle);
    }
    if (!Nouvelle) continue;
    const Cardinal Ancienne = J.NumeroMatiere;
    J.NumeroMatiere = Nouvelle;
    if (!ModifierService(Juge, J)) continue;
    ++Changements;
    if (J.NumeroClasse == 0) {
      // The parts of the group sub-service, each from its own record.
      std::vector<Cardinal> Parties;
      if (AllerA(Juge))
        ParcourirServicesRattaches([&] {
          if (TNetService::Courant()->NumeroMatiere == Ancienne) Parties.push_back(NumeroCourant());
          return false;
        });
      for (Cardinal p : Parties) {
        TypeService A;
        if (!TService::Lire(p, A)) continue;
        A.NumeroMatiere = Nouvelle;
        if (ModifierService(p, A)) ++Changements;
      }
    }
  }
  return Changements;
}

namespace {
namespace changements_detail {

std::string Majuscules(std::string Texte) {
  for (char& c : Texte) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Texte;
}

// Services shown with their responsible teacher unless their sub-services
// have several teachers or they are the school-life subject's.
void AfficherProfResponsableAvant8(const std::vector<Cardinal>& Numeros) {
  for (Cardinal n : Numeros) {
    TypeService S;
    if (!TService::Lire(n, S) || !S.EstService || S.AfficherProfResponsable != 0) continue;
    if (Majuscules(TMatiere::Libelle(S.NumeroMatiere)) == "VIE SCOLAIRE") continue;
    AllerA(n);
    if (NombreProfesseursSousServices() >= 2) continue;
    S.AfficherProfResponsable = 1;
    ModifierService(n, S);
  }
}

// Each class's services without attachment ordered on report cards by
// their subjects' label order, services of one subject sharing a rank.
void OrdreDansReleveParMatiere() {
  grd::Xi<TypeMatiere> Matieres = TNetMatiere::Courant();
  if (!Matieres) return;
  std::vector<Cardinal> Classes;
  TNetClasse::Parcourir([&] {
    Classes.push_back(XiNumeroCourant(TNetClasse::Courant()));
    return false;
  });
  for (Cardinal Classe : Classes) {
    std::vector<std::pair<Integer, Cardinal>> Liste;  // subject position, service
    for (Cardinal n : ListeServicesClasse(Classe, false)) {
      TypeService S;
      if (!TService::Lire(n, S) || !S.EstService || S.IdentServiceRattachement != 0) continue;
      Liste.emplace_back(XiPositionDeNumero(Matieres, S.NumeroMatiere, 2), n);
    }
    std::stable_sort(Liste.begin(), Liste.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < Liste.size(); ++i) {
      std::size_t Premier = i;
      while (Premier > 0 && Liste[Premier - 1].first == Liste[i].first) --Premier;
      TypeService S;
      if (!TService::Lire(Liste[i].second, S)) continue;
      S.OrdreDansReleve = static_cast<Integer>(Premier);
      ModifierService(Liste[i].second, S);
    }
  }
}

// Without the sub-subject line, nothing of the sub-services is shown and
// the responsible teacher is.
void AffichageSansSousMatiereAvant9(const std::vector<Cardinal>& Numeros) {
  for (Cardinal n : Numeros) {
    TypeService S;
    if (!TService::Lire(n, S) || S.AfficherSousMatiere != 0) continue;
    S.AfficherMatiereSousService = 0;
    S.AfficherProfSousMatiere = 0;
    S.AfficherProfResponsable = 1;
    ModifierService(n, S);
  }
}

}  // namespace changements_detail
}  // namespace

void ApresChargementServices(const TypeVersion& VersionStockee, IPortBase* Base) {
  using namespace changements_detail;
  // A base whose subject tables are stand-ins has no label nor
  // sub-subject to go by.
  XS X = TNetService::Courant();
  if (!X || !TNetMatiere::Courant() || !TNetSousMatiere::Courant()) return;
  TNetService::TCurseurGarde Garde;
  auto Numeros = [&] {
    std::vector<Cardinal> Liste;
    TNetService::Parcourir([&] {
      Liste.push_back(NumeroCourant());
      return false;
    });
    return Liste;
  };
  const bool EnConversion = Base && Base->EstDansEtat(ebEnConversion);
  if (CorrectionsForcees(Base) || EnConversion) {
    std::vector<Cardinal> Groupes;
    for (Cardinal n : Numeros()) CorrigerServiceApresChargement(n, Groupes);
    for (Cardinal n : Groupes) CompleterParties(n);
    if (const auto& Completer = Ports().CompleterRelationsService)
      for (Cardinal n : Numeros()) Completer(n);
  }
  if (VersionInferieure(VersionStockee, {8, 0, 0, 12})) AfficherProfResponsableAvant8(Numeros());
  if (VersionInferieure(VersionStockee, {9, 0, 0})) {
    OrdreDansReleveParMatiere();
    AffichageSansSousMatiereAvant9(Numeros());
  }
  TNetXi* BasesProfesseurs = TableNetXiDeNom(Base, "BASESPROFESSEURS");
  if (EnConversion || (VersionInferieure(VersionStockee, {11, 0, 0, 9}) && BasesProfesseurs &&
                       BasesProfesseurs->NombreArticles() > 0))
    CorrigerSousMatieresSousServices();
}

void InitialiserChangementsServices() {
  EnregistrerEtapeBase("TNetService", [](const TypeVersion& VersionLue, IPortBase* Base) {
    ApresChargementServices(VersionLue, Base);
  });
  EnregistrerCrochet("PortsChangementsServices",
                     "tables/assessment (relations niveau-métamatière, coefficients généraux, devoirs des services)",
                     [] {
                       const auto& P = changements_detail::Ports();
                       return UnDefini(P.ExisteRelationNiveauMetaMatiere, P.CreerRelationNiveauMetaMatiere,
                                       P.ChercherCoefficientGeneral, P.ModifierCoefficientGeneral,
                                       P.SupprimerCoefficientGeneral, P.CreerCoefficientGeneral,
                                       P.DeplacerDevoirsService, P.DonnerDevoirsAPartie, P.CompleterRelationsService,
                                       P.CoursDuService, P.CoursAvecCahierDeTextes, P.ChangerProfesseurCours,
                                       P.ChangerMatiereCours, P.ServiceAvecNotes, P.MoyenneParSousMatiere,
                                       P.PeriodesDevoirsSelonClasse, P.AffecterProfesseursCours);
                     });
  EnregistrerCrochet("AjouterInfoCreationService", "screens (notes, devoirs et matières)",
                     [] { return UnDefini(changements_detail::InfoCreation()); });
  EnregistrerCrochet("CorrectionsForcees", "exchange (échange des fichiers des professeurs)",
                     [] { return UnDefini(changements_detail::Forcees()); });
}

}  // namespace grd
