// The teacher, student, period and label routines of the service
// hierarchy, on its walks.
#include "tables/assessment/HierarchieServices.h"

#include "tables/assessment/HierarchieServicesDetail.h"
#include "tables/assessment/NiveauxMetaMatieresServices.h"
#include "tables/assessment/subjects/RelationNiveauMetaMatiere.h"

namespace grd {

// ---- Teachers

bool ProfesseurDansServiceCourant(Cardinal NumeroProfesseur) {
  hierarchie_detail::TNiveau Niveau;
  TypeService S;
  if (Niveau.Trop() || !hierarchie_detail::Courant(S)) return false;
  if (S.NumeroProfesseur == NumeroProfesseur) return true;
  if (!S.EstService) return false;
  const auto Test = [NumeroProfesseur] { return ProfesseurDansServiceCourant(NumeroProfesseur); };
  if (ParcourirSousServices(Test)) return true;
  return !S.NumeroGroupe && ParcourirServicesAttaches(Test);
}

bool ProfesseurEnseigneDansSousServicesCourant(Cardinal NumeroProfesseur) {
  return ParcourirSousServices([NumeroProfesseur] { return ProfesseurDansServiceCourant(NumeroProfesseur); });
}

bool ProfesseurEnseigneServiceCourant(Cardinal NumeroProfesseur) {
  using namespace hierarchie_detail;
  TypeService S;
  if (!Courant(S)) return false;
  if (S.NumeroProfesseur == NumeroProfesseur) return true;
  TNetService::TCurseurGarde Garde;
  if (!S.EstService) {
    if (!AccederServicePere()) return false;
    if (EstPartie(S) && !AccederServicePere()) return false;
  }
  TypeService Service;
  if (!Courant(Service)) return false;
  if (Service.EstEnCoEnseignement) return ProfesseurEnseigneDansSousServicesCourant(NumeroProfesseur);
  return Service.NumeroProfesseur == NumeroProfesseur;
}

bool ProfesseurEnseigneService(Cardinal NumeroProfesseur, Cardinal NumeroService) {
  hierarchie_detail::XS X = hierarchie_detail::Table();
  if (!X) return false;
  TNetService::TCurseurGarde Garde;
  return XiAllerANumero(X, NumeroService) && ProfesseurEnseigneServiceCourant(NumeroProfesseur);
}

bool ProfesseurEnseigneDansServiceDeBase(Integer Base, Cardinal NumeroProfesseur, Cardinal NumeroService) {
  return hierarchie_detail::DansBase(Base, NumeroService,
                                     [&] { return ProfesseurEnseigneServiceCourant(NumeroProfesseur); });
}

bool ProfesseurCoEnseignantDansServiceDeBase(Integer Base, Cardinal NumeroProfesseur, Cardinal NumeroService) {
  return hierarchie_detail::DansBase(Base, NumeroService,
                                     [&] { return ProfesseurEnseigneDansSousServicesCourant(NumeroProfesseur); });
}

bool ProfesseurEnseigneMatiere(Cardinal NumeroProfesseur, Cardinal NumeroMatiere) {
  TNetProfesseur::TCurseurGarde Garde;
  return ParcourirServicesMatiere(NumeroMatiere,
                                  [NumeroProfesseur] { return ProfesseurEnseigneServiceCourant(NumeroProfesseur); });
}

Integer NombreSousServicesDuProfesseur(Cardinal NumeroProfesseur, bool ActifsSeulement, const TypeDatePeriode& Filtre) {
  using namespace hierarchie_detail;
  TypeService S;
  if (!Courant(S)) return 0;
  TNetService::TCurseurGarde Garde;
  if (!S.EstService && !AccederServicePere()) return 0;
  Integer n = 0;
  ParcourirSousServices(
      [&] {
        if (Table()->NumeroProfesseur == NumeroProfesseur) ++n;
        return false;
      },
      ActifsSeulement, Filtre);
  return n;
}

bool ProfesseurAuPlusUnSousService(Cardinal NumeroProfesseur, Cardinal NumeroService) {
  hierarchie_detail::XS X = hierarchie_detail::Table();
  if (!X) return false;
  TNetService::TCurseurGarde Garde;
  return XiAllerANumero(X, NumeroService) &&
         NombreSousServicesDuProfesseur(NumeroProfesseur, false, SelectionPeriode().FiltreDatePeriode) < 2;
}

bool ProfesseursSousServicesCourant(std::vector<Cardinal>* Liste) {
  std::vector<Cardinal> Locale;
  std::vector<Cardinal>& L = Liste ? *Liste : Locale;
  ParcourirSousServices([&] {
    hierarchie_detail::AjouterTrie(L, hierarchie_detail::Table()->NumeroProfesseur);
    return false;
  });
  return L.size() > 1;
}

Integer NombreProfesseursSousServices() {
  std::vector<Cardinal> Liste;
  ProfesseursSousServicesCourant(&Liste);
  return static_cast<Integer>(Liste.size());
}

Cardinal AutreProfesseurServiceCourant() {
  TypeService S;
  if (!hierarchie_detail::Courant(S) || !EstEnCoEnseignementServiceCourant()) return 0;
  std::vector<Cardinal> Liste;
  ProfesseursSousServicesCourant(&Liste);
  for (const Cardinal P : Liste)
    if (P != S.NumeroProfesseur) return P;
  return 0;
}

void ListerProfesseursService(std::vector<Cardinal>& Liste, bool AvecResponsable, bool Vider) {
  using namespace hierarchie_detail;
  if (Vider) Liste.clear();
  TypeService S;
  if (!Courant(S)) return;
  if (!S.EstService) {
    AjouterTrie(Liste, S.NumeroProfesseur);
    return;
  }
  if (AvecResponsable) AjouterTrie(Liste, S.NumeroProfesseur);
  if (!S.EstEnCoEnseignement) return;
  ParcourirSousServices([&] {
    const Cardinal P = Table()->NumeroProfesseur;
    if (AvecResponsable || P != S.NumeroProfesseur) AjouterTrie(Liste, P);
    return false;
  });
}

std::vector<Cardinal> ListeProfesseursService(Cardinal NumeroService, bool AvecResponsable) {
  hierarchie_detail::XS X = hierarchie_detail::Table();
  std::vector<Cardinal> Liste;
  if (!X) return Liste;
  TNetService::TCurseurGarde Garde;
  if (XiAllerANumero(X, NumeroService)) ListerProfesseursService(Liste, AvecResponsable, true);
  return Liste;
}

bool EstSeulServiceMetaMatiereNiveauDuProfesseur(Cardinal NumeroService) {
  TypeService S;
  if (!TService::Lire(NumeroService, S)) return true;
  const Cardinal Niveau = NumeroNiveauService(NumeroService);
  const Cardinal MetaMatiere = NumeroMetaMatiereService(NumeroService);
  Integer n = 0;
  TypeService Depart;
  Depart.NumeroProfesseur = S.NumeroProfesseur;
  hierarchie_detail::EnPlace(
      4, Depart, [&](const TypeService& A) { return A.NumeroProfesseur == S.NumeroProfesseur; }, [&] {
        if (NumeroNiveauServiceCourant() == Niveau && NumeroMetaMatiereServiceCourant() == MetaMatiere) ++n;
        return n >= 2;
      });
  return n < 2;
}

// ---- Students

bool ServicesLanguesVivantesEleve(Cardinal NumeroEleve, std::vector<Cardinal>& ListeLV1,
                                  std::vector<Cardinal>& ListeLV2, std::vector<Cardinal>& ListeLV3) {
  ListeLV1.clear();
  ListeLV2.clear();
  ListeLV3.clear();
  const double Debut = PremierJourAnnee();
  return ParcourirServicesEleveEntreDates(
      [&] {
        const TypeService& S = *hierarchie_detail::Table();
        if (!S.EstService) return false;
        const Cardinal n = hierarchie_detail::NumeroCourant();
        if (EstMatiereLV1(S.NumeroMatiere)) ListeLV1.push_back(n);
        else if (EstMatiereLV2(S.NumeroMatiere)) ListeLV2.push_back(n);
        else if (EstMatiereLV3(S.NumeroMatiere)) ListeLV3.push_back(n);
        return false;
      },
      NumeroEleve, Debut, Debut + 364);
}

// ---- Labels

std::string LibelleServiceCourant() {
  using namespace hierarchie_detail;
  TypeService S;
  if (!Courant(S)) return {};
  std::string Texte = LibelleMatiereDe(S) + (S.EstService ? " (Matière)" : " (Sous-Matière)");
  if (!TUtilisateurConnecte::EstProfesseurConnecteNumeroUn())
    Texte += " > " + LibelleProfesseursService(NumeroCourant(), true, "/");
  TypeClasse C;
  if (S.NumeroClasse && TClasseScolaire::Lire(S.NumeroClasse, C)) Texte += " > " + C.Nom.GetValeur();
  TypeGroupe G;
  if (S.NumeroGroupe && TGroupe::Lire(S.NumeroGroupe, G)) Texte += " > " + G.Nom.GetValeur();
  return Texte;
}

std::string LibelleServiceNumero(Cardinal Numero) {
  hierarchie_detail::XS X = hierarchie_detail::Table();
  if (!X || !TService::ArticleExiste(Numero))
    return "Le service numéro " + std::to_string(Numero) + " n'existe plus";
  TNetService::TCurseurGarde Garde;
  XiAllerANumero(X, Numero);
  return LibelleServiceCourant();
}

std::string LibelleCourtMatiereServiceCourant() {
  TypeService S;
  if (!hierarchie_detail::Courant(S)) return {};
  if (S.EstService) {
    TypeMatiere M;
    if (!TMatiere::Lire(S.NumeroMatiere, M)) return {};
    return M.Code.GetValeur().empty() ? M.Libelle.GetValeur() : M.Code.GetValeur();
  }
  return hierarchie_detail::LibelleMatiereDe(S);
}

std::string LibelleMatiereServiceCourant() {
  TypeService S;
  return hierarchie_detail::Courant(S) ? hierarchie_detail::LibelleMatiereDe(S) : std::string();
}

std::string LibelleProfesseursService(Cardinal Numero, bool AvecResponsable, const std::string& Separateur) {
  std::string Texte;
  for (const Cardinal P : ListeProfesseursService(Numero, AvecResponsable)) {
    if (!Texte.empty()) Texte += Separateur;
    Texte += hierarchie_detail::LibelleProfesseur(P);
  }
  return Texte;
}

std::string LibelleCoEnseignantsServiceCourant() {
  if (!EstEnCoEnseignementServiceCourant()) return {};
  return LibelleProfesseursService(hierarchie_detail::NumeroCourant(), false, "/");
}

// ---- Visibility

bool DefinirVisibiliteServiceCourant(Byte Valeur) {
  hierarchie_detail::XS X = hierarchie_detail::Table();
  if (!X || !XiNumeroCourant(X)) return false;
  X->Visible = Valeur;
  return XiModifier(X);
}

void MasquerTousServices() {
  ParcourirTousServices([] {
    DefinirVisibiliteServiceCourant(0);
    return false;
  });
}

void AfficherServiceCourant() {
  hierarchie_detail::XS X = hierarchie_detail::Table();
  if (X && XiNumeroCourant(X) && !X->Visible) DefinirVisibiliteServiceCourant(1);
}

// ---- Callbacks

bool AjouterServiceCourantAListe(std::vector<Cardinal>& Liste) {
  hierarchie_detail::AjouterTrie(Liste, hierarchie_detail::NumeroCourant());
  return false;
}

bool EstServiceCourantDansListe(const std::vector<Cardinal>& Liste) {
  return std::binary_search(Liste.begin(), Liste.end(), hierarchie_detail::NumeroCourant());
}

// ---- Hooks

void DefinirPortsHierarchieServices(TPortsHierarchieServices Ports) {
  hierarchie_detail::Ports() = std::move(Ports);
}

const TPortsHierarchieServices& PortsHierarchieServices() { return hierarchie_detail::Ports(); }

void EnregistrerCrochetsHierarchieServices() {
  EnregistrerCrochet("DevoirsPeriodesServices", "tables/assessment (devoirs des services par période)", [] {
    const TPortsHierarchieServices& P = hierarchie_detail::Ports();
    return UnDefini(P.ServiceAvecDevoirsDansPeriode, P.NombreDevoirsService);
  });
  EnregistrerCrochet("MetaMatieresElevesServices", "tables/assessment (relations des méta-matières et des élèves)",
                     [] { return static_cast<bool>(hierarchie_detail::Ports().RelationMetaMatiereEleve); });
}

// ---- Callbacks of the averages

bool AppelerServiceEtSousServices(const TRappelService& Routine, bool AvecSousServices) {
  Routine();
  if (AvecSousServices)
    ParcourirSousServices([&] {
      Routine();
      return false;
    });
  return false;
}

bool FiltreServiceClasse(std::vector<Cardinal>& Liste, Cardinal NumeroClasse) {
  return hierarchie_detail::Filtrer(Liste, 0, [NumeroClasse] {
    const Cardinal Classe = hierarchie_detail::Table()->NumeroClasse;
    return Classe == 0 || Classe == NumeroClasse;
  });
}

bool FiltreServiceMetaMatiere(std::vector<Cardinal>& Liste, Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur) {
  return hierarchie_detail::Filtrer(Liste, NumeroProfesseur,
                                    [NumeroMetaMatiere] { return NumeroMetaMatiereServiceCourant() == NumeroMetaMatiere; });
}

bool FiltreServiceMetaMatiereEleve(std::vector<Cardinal>& Liste, Cardinal NumeroMetaMatiere,
                                   Cardinal NumeroProfesseur) {
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  const Cardinal Eleve = E ? XiNumeroCourant(E) : 0;
  TypeEleve A;
  const bool AvecExamen = TNetEleve::Lire(Eleve, A) && A.NumeroExamenScolaire != 0;
  return hierarchie_detail::Filtrer(Liste, NumeroProfesseur, [&] {
    if (AvecExamen)
      return EleveSuitMatiereDuService(NumeroMetaMatiere, hierarchie_detail::NumeroCourant(), Eleve);
    return NumeroMetaMatiereServiceCourant() == NumeroMetaMatiere;
  });
}

bool FiltreServiceListeMetaMatieres(std::vector<Cardinal>& Liste, const std::vector<Cardinal>& MetaMatieres,
                                    Cardinal NumeroProfesseur) {
  return hierarchie_detail::Filtrer(Liste, NumeroProfesseur, [&] {
    return std::binary_search(MetaMatieres.begin(), MetaMatieres.end(), NumeroMetaMatiereServiceCourant());
  });
}

bool ServiceCourantAPeriodeActiveClose() {
  using namespace hierarchie_detail;
  TypeService S;
  if (!Courant(S) || !S.NumeroClasse) return false;
  const Cardinal Reference = ReferenceReglages(NumeroCourant(), S);
  const Cardinal Nombre = static_cast<Cardinal>(std::max<Integer>(TNetPeriode::Nombre(), 0));
  for (Cardinal P = 1; P <= std::max(Nombre, NombrePeriodesOfficielles); ++P)
    if (RelationActive(Reference, P) && PeriodeClasseCloturee(P, S.NumeroClasse)) return true;
  return false;
}

// ---- Periods closed

bool ClasseServiceCouranteAPeriodeClose() {
  TypeService S;
  TypeClasse C;
  if (!hierarchie_detail::Courant(S) || !TClasseScolaire::Lire(S.NumeroClasse, C)) return false;
  for (const Cardinal P : hierarchie_detail::PeriodesDuGenre(C.GenreNotation))
    if (NoteCloturePeriodeClasse(P, S.NumeroClasse)) return true;
  return false;
}

bool ServiceModifiableDansPeriode(Cardinal NumeroService, Cardinal NumeroPeriode) {
  using namespace hierarchie_detail;
  // Period 0 and the official periods: none of the official periods may be
  // closed while the service has assignments in it.
  if (NumeroPeriode <= NombrePeriodesOfficielles) {
    for (Cardinal P = 1; P <= NombrePeriodesOfficielles; ++P)
      if (AvecDevoirsDansPeriode(P, NumeroService) && NotesCloseesPourService(P, NumeroService)) return false;
    return true;
  }
  return !(NotesCloseesPourService(NumeroPeriode, NumeroService) && AvecDevoirsDansPeriode(NumeroPeriode, NumeroService));
}

bool EleveCourantAServiceModifiableDansPeriode(Cardinal NumeroPeriode) {
  TNetPeriode::TCurseurGarde Garde;
  const double Debut = PremierJourAnnee();
  return ParcourirServicesEleveCourantEntreDates(
      [NumeroPeriode] { return ServiceModifiableDansPeriode(hierarchie_detail::NumeroCourant(), NumeroPeriode); },
      Debut, Debut + 364);
}

bool ServiceNonClosPourSelection(Cardinal NumeroService) {
  using namespace hierarchie_detail;
  XS X = Table();
  TypeService S;
  if (!X || !TService::Lire(NumeroService, S)) return false;
  const TSelectionPeriode& Selection = SelectionPeriode();
  if (Selection.ModeSelectionPeriode == AnneeComplete) {
    TNetService::TCurseurGarde Garde;
    XiAllerANumero(X, NumeroService);
    if (S.NumeroClasse) return !ClasseServiceCouranteAPeriodeClose();
    // Each part of the service, walked from its parent.
    if (!EstEntier(S)) AccederServicePere();
    return !ParcourirServicesRattaches([] { return ClasseServiceCouranteAPeriodeClose(); });
  }
  return Selection.PeriodeSelectionnee != 0 && !NotesCloseesPourService(Selection.PeriodeSelectionnee, NumeroService);
}

// ---- Students and meta-subjects

bool EleveSuitMatiereDuService(Cardinal NumeroMetaMatiere, Cardinal NumeroService, Cardinal NumeroEleve) {
  TypeService S;
  if (!TService::Lire(NumeroService, S)) return false;
  const auto& F = hierarchie_detail::Ports().RelationMetaMatiereEleve;
  return F && F(NumeroMetaMatiere, NumeroEleve, hierarchie_detail::MatiereDe(S));
}

bool ProfesseurEnseigneMetaMatiereDansClasse(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur,
                                             Cardinal NumeroClasse) {
  TNetClasse::TCurseurGarde Garde;
  return ParcourirServicesClasse(
      NumeroClasse,
      [=] {
        return hierarchie_detail::Table()->EstService && NumeroMetaMatiereServiceCourant() == NumeroMetaMatiere &&
               ProfesseurEnseigneServiceCourant(NumeroProfesseur);
      },
      true);
}

bool ProfesseurEnseigneEleveDansClasse(Cardinal NumeroProfesseur, Cardinal NumeroMetaMatiere, Cardinal NumeroEleve,
                                       Cardinal NumeroClasse) {
  TNetEleve::TCurseurGarde GardeEleve;
  TNetClasse::TCurseurGarde GardeClasse;
  TNetRelationClasseEleve::TCurseurGarde GardeRelation;
  // The student's membership of the class (the latest when several).
  TypeRelationClasseEleve Cle;
  Cle.NumeroEleve = NumeroEleve;
  Cle.NumeroClasse = NumeroClasse;
  double Debut = 0, Fin = -1;
  TNetRelationClasseEleve::Parcourir(
      [&] {
        const TypeRelationClasseEleve& R = *TNetRelationClasseEleve::Courant();
        Debut = R.DateDebut;
        Fin = R.DateFin;
        return false;
      },
      4, &Cle, 2);
  if (Fin < Debut) return false;
  return ParcourirServicesEleveEntreDates(
      [=] {
        const TypeService& S = *hierarchie_detail::Table();
        if (!S.EstService || !ProfesseurEnseigneServiceCourant(NumeroProfesseur)) return false;
        const auto& F = hierarchie_detail::Ports().RelationMetaMatiereEleve;
        return F && F(NumeroMetaMatiere, NumeroEleve, S.NumeroMatiere);
      },
      NumeroEleve, Debut, Fin);
}

bool ProfesseurEnseigneEleve(Cardinal NumeroProfesseur, Cardinal NumeroMetaMatiere, Cardinal NumeroEleve) {
  std::vector<Cardinal> Classes;
  TRelationClasseEleve::ClassesDeLEleveSurLAnnee(NumeroEleve, Classes);
  for (const Cardinal Classe : Classes)
    if (ProfesseurEnseigneEleveDansClasse(NumeroProfesseur, NumeroMetaMatiere, NumeroEleve, Classe)) return true;
  return false;
}

void ServicesEleveCourantDeMetaMatiere(std::vector<Cardinal>& Liste, Cardinal NumeroMetaMatiere) {
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  grd::Xi<TypeRelationClasseEleve> R = TNetRelationClasseEleve::Courant();
  if (!E || !R || !XiNumeroCourant(R)) return;
  const Cardinal Eleve = XiNumeroCourant(E);
  const TypeRelationClasseEleve Appartenance = *R;
  TypeEleve A;
  const bool AvecExamen = TNetEleve::Lire(Eleve, A) && A.NumeroExamenScolaire != 0;
  ParcourirServicesEleveCourantEntreDates(
      [&] {
        const TypeService& S = *hierarchie_detail::Table();
        if (!S.EstService || S.NumeroClasse != Appartenance.NumeroClasse) return false;
        const bool Convient = AvecExamen ? EleveSuitMatiereDuService(NumeroMetaMatiere,
                                                                     hierarchie_detail::NumeroCourant(), Eleve)
                                         : NumeroMetaMatiereServiceCourant() == NumeroMetaMatiere;
        if (Convient) hierarchie_detail::AjouterTrie(Liste, hierarchie_detail::NumeroCourant());
        return false;
      },
      Appartenance.DateDebut, Appartenance.DateFin);
}

Cardinal ServiceEleveCourantDeMetaMatiere(Cardinal NumeroMetaMatiere) {
  std::vector<Cardinal> Liste;
  ServicesEleveCourantDeMetaMatiere(Liste, NumeroMetaMatiere);
  return Liste.empty() ? 0 : Liste.front();
}

bool DevoirDansClasseEleve(Cardinal NumeroEleve, Cardinal NumeroDevoir) {
  Cardinal Service = 0;
  TypeService S;
  return TService::ServiceDevoirDansClasseEleve(NumeroEleve, NumeroDevoir, Service, S);
}

bool ProfesseurEnseigneServiceSauvantCourants(Cardinal NumeroService, Cardinal NumeroProfesseur) {
  if (!NumeroService) return false;
  TNetProfesseur::TCurseurGarde Garde;
  return ProfesseurEnseigneService(NumeroProfesseur, NumeroService);
}

// ---- Changed services

bool ServicesConcernentMatieres(const std::vector<Cardinal>& Liste) {
  return hierarchie_detail::Concernent<TNetMatiere>(Liste, ParcourirServicesMatiereCourante);
}

bool ServicesConcernentProfesseurs(const std::vector<Cardinal>& Liste) {
  return hierarchie_detail::Concernent<TNetProfesseur>(Liste, ParcourirServicesProfesseurCourant);
}

bool ServicesConcernentClasses(const std::vector<Cardinal>& Liste) {
  return hierarchie_detail::Concernent<TNetClasse>(
      Liste, [](const TRappelService& R) { return ParcourirServicesClasseCourante(R, true); });
}

bool ServicesConcernentGroupes(const std::vector<Cardinal>& Liste) {
  return hierarchie_detail::Concernent<TNetGroupe>(Liste, ParcourirServicesGroupeCourant);
}

// ---- More labels

Cardinal CouleurMatiereServiceCourant() {
  TNetMatiere::TCurseurGarde Garde;
  return CouleurMatiere(NumeroMatiereServiceCourant());
}

std::string LibelleMatieresProfesseur(Cardinal NumeroProfesseur, const std::string& Separateur) {
  std::vector<Cardinal> Vues;
  std::string Texte;
  ParcourirServicesProfesseur(NumeroProfesseur, [&] {
    const TypeService& S = *hierarchie_detail::Table();
    // A sub-service names a sub-subject: its subject is the one counted.
    const Cardinal Matiere = hierarchie_detail::MatiereDe(S);
    if (!Matiere || std::find(Vues.begin(), Vues.end(), Matiere) != Vues.end()) return false;
    Vues.push_back(Matiere);
    TypeMatiere M;
    if (!TMatiere::Lire(Matiere, M)) return false;
    if (!Texte.empty()) Texte += Separateur;
    Texte += M.Libelle.GetValeur();
    return false;
  });
  return Texte;
}

std::string LibelleVolumeHoraireServiceCourant() {
  const Cardinal Volume = VolumeHoraireServiceCourant();
  return Volume ? TOutilDuree::DureePlacesEnTexte(static_cast<Integer>(Volume)) : std::string();
}

std::string TService::LibelleCompletAvecProfesseurs(Cardinal Numero, const std::string& Separateur) {
  if (!TService::ArticleExiste(Numero)) return {};
  std::string Texte = TService::LibelleMatiere(Numero);
  if (!TUtilisateurConnecte::EstProfesseurConnecteNumeroUn())
    Texte += Separateur + LibelleProfesseursService(Numero, true, "/");
  return Texte;
}

// ---- Visibility of a teacher's view

void DefinirServicesVisiblesProfesseur(Cardinal NumeroProfesseur, bool AvecClassesProfPrincipal,
                                       bool AvecClassesVisibles) {
  using namespace hierarchie_detail;
  // The classes visible now, before everything is hidden.
  std::vector<Cardinal> Visibles;
  if (AvecClassesVisibles)
    ParcourirClassesVisibles([&] {
      Visibles.push_back(XiNumeroCourant(TNetClasse::Courant()));
      return false;
    });
  MasquerTousServices();
  ParcourirClasses([] {
    DefinirVisibleClasseCourante(false);
    return false;
  });
  ParcourirGroupes([] {
    DefinirVisibleGroupeCourant(false);
    return false;
  });
  // The current article shown with its class, its group and the service
  // it hangs on.
  const auto Montrer = [] {
    XS X = Table();
    TypeService S;
    if (!Courant(S)) return false;
    const Cardinal Present = XiNumeroCourant(X);
    if (S.NumeroClasse) {
      TNetClasse::TCurseurGarde G;
      if (XiAllerANumero(TNetClasse::Courant(), S.NumeroClasse)) DefinirVisibleClasseCourante(true);
    }
    if (S.NumeroGroupe) {
      TNetGroupe::TCurseurGarde G;
      if (XiAllerANumero(TNetGroupe::Courant(), S.NumeroGroupe)) DefinirVisibleGroupeCourant(true);
    }
    AfficherServiceCourant();
    if (!S.EstService) {
      if (AccederServicePere()) AfficherServiceCourant();
    } else if (S.IdentServiceRattachement) {
      if (AllerAIdentService(S.IdentServiceRattachement)) AfficherServiceCourant();
    }
    XiAllerANumero(X, Present);
    if (EstPartie(S) && AccederServiceDeGroupeEntier()) AfficherServiceCourant();
    XiAllerANumero(X, Present);
    return false;
  };
  ParcourirServicesProfesseur(NumeroProfesseur, Montrer);
  const auto MontrerClasse = [&] {
    DefinirVisibleClasseCourante(true);
    ParcourirServicesClasseCourante(Montrer, true);
    return false;
  };
  if (AvecClassesProfPrincipal) ParcourirClassesDeProfPrincipal(NumeroProfesseur, MontrerClasse);
  if (AvecClassesVisibles) {
    TNetClasse::TCurseurGarde G;
    for (const Cardinal Classe : Visibles)
      if (XiAllerANumero(TNetClasse::Courant(), Classe)) MontrerClasse();
  }
}

// ---- Assignments

bool ServiceCourantSansDevoir() {
  const Cardinal Numero = hierarchie_detail::NumeroCourant();
  if (!Numero) return true;
  return hierarchie_detail::NombreDevoirs(Numero, NombreSousServices(true) > 0) == 0;
}

bool ExisteDevoirDuProfesseurDansServiceCourant(Cardinal NumeroProfesseur) {
  using namespace hierarchie_detail;
  if (ServiceCourantSansDevoir()) return false;
  const auto DuProfesseur = [NumeroProfesseur] {
    return Table()->NumeroProfesseur == NumeroProfesseur && NombreDevoirs(NumeroCourant(), false) > 0;
  };
  return DuProfesseur() || ParcourirSousServices(DuProfesseur) || ParcourirServicesAttaches(DuProfesseur);
}

bool ServiceSansDevoirEnPeriodeClose(Cardinal NumeroService) {
  using namespace hierarchie_detail;
  XS X = Table();
  if (!X || !TService::ArticleExiste(NumeroService)) return true;
  TNetService::TCurseurGarde Garde;
  XiAllerANumero(X, NumeroService);
  // The articles whose assignments count: the service (its sub-services and
  // parts with it) and the services attached to it.
  std::vector<Cardinal> Articles{NumeroService};
  ParcourirServicesAttaches([&] {
    Articles.push_back(NumeroCourant());
    return false;
  });
  const Cardinal Nombre = std::max(static_cast<Cardinal>(std::max<Integer>(TNetPeriode::Nombre(), 0)),
                                   NombrePeriodesOfficielles);
  for (Cardinal P = 1; P <= Nombre; ++P) {
    if (!NotesCloseesPourService(P, NumeroService)) continue;
    for (const Cardinal A : Articles)
      if (AvecDevoirsDansPeriode(P, A)) return false;
  }
  return true;
}

// ---- Levels and meta-subjects

bool ParcourirServicesNiveauMetaMatiere(Cardinal NumeroNiveau, Cardinal NumeroMetaMatiere,
                                        const TRappelService& Rappel) {
  std::vector<Cardinal> Matieres;
  ListerMatieresDeMetaMatiere(NumeroMetaMatiere, Matieres);
  for (const Cardinal Matiere : Matieres)
    if (ParcourirServicesMatiere(Matiere, [&] { return NumeroNiveauServiceCourant() == NumeroNiveau && Rappel(); }))
      return true;
  return false;
}

bool ParcourirServicesRelationNiveauMetaMatiereCourante(const TRappelService& Rappel) {
  const auto Relation = TNetRelationNiveauMetaMatiere::Courant();
  if (!Relation || !XiNumeroCourant(Relation)) return false;
  return ParcourirServicesNiveauMetaMatiere(Relation->NumeroNiveau, Relation->NumeroMetaMatiere, Rappel);
}

std::vector<Cardinal> ListeServicesRelationNiveauMetaMatiere(Cardinal NumeroRelation) {
  std::vector<Cardinal> Liste;
  const auto Relation = TNetRelationNiveauMetaMatiere::Courant();
  if (!Relation) return Liste;
  SauverPointeurRelationNiveauMetaMatiere();
  if (XiAllerANumero(Relation, NumeroRelation))
    ParcourirServicesRelationNiveauMetaMatiereCourante([&] {
      hierarchie_detail::AjouterTrie(Liste, hierarchie_detail::NumeroCourant());
      return false;
    });
  RestaurerPointeurRelationNiveauMetaMatiere();
  return Liste;
}

bool EstSeulServiceDeSaRelationNiveauMetaMatiere(Cardinal NumeroService) {
  if (!TNetRelationNiveauMetaMatiere::Courant()) return false;
  SauverPointeurRelationNiveauMetaMatiere();
  bool Seul = ChercherRelationNiveauMetaMatiereDeService(NumeroService);
  if (Seul)
    ParcourirServicesRelationNiveauMetaMatiereCourante([&] {
      Seul = hierarchie_detail::NumeroCourant() == NumeroService;
      return !Seul;
    });
  RestaurerPointeurRelationNiveauMetaMatiere();
  return Seul;
}

bool ParcourirServicesProfesseurNiveauMetaMatiere(Cardinal NumeroProfesseur, Cardinal NumeroNiveau,
                                                  Cardinal NumeroMetaMatiere, const TRappelService& Rappel) {
  return ParcourirServicesProfesseur(NumeroProfesseur, [&] {
    return NumeroNiveauServiceCourant() == NumeroNiveau && NumeroMetaMatiereServiceCourant() == NumeroMetaMatiere &&
           Rappel();
  });
}

std::vector<Cardinal> ListeServicesProfesseurNiveauMetaMatiere(Cardinal NumeroProfesseur, Cardinal NumeroNiveau,
                                                               Cardinal NumeroMetaMatiere) {
  std::vector<Cardinal> Liste;
  for (const Cardinal n : ListeServicesDuProfesseur(NumeroProfesseur))
    if (NumeroNiveauService(n) == NumeroNiveau && NumeroMetaMatiereService(n) == NumeroMetaMatiere)
      Liste.push_back(n);
  return Liste;
}

// ---- Weekly time of the courses

double VolumeHoraireCoursService(Cardinal Numero) {
  TypeService S;
  grd::Xi<TypeCours> C = TNetCours::Courant();
  // A sub-service has no courses of its own: its teaching time is its
  // service's, which would otherwise be counted again.
  if (!C || !TService::Lire(Numero, S) || !S.EstService) return 0;
  const bool ParClasse = S.NumeroClasse && !S.NumeroGroupe;
  if (!ParClasse && !S.NumeroGroupe) return 0;
  TypeCours Cle;
  Cle.NumeroMatiere = S.NumeroMatiere;
  Cle.NumeroClasse = S.NumeroClasse;
  Cle.NumeroGroupe = S.NumeroGroupe;
  // The courses' keys on (subject, class) and (subject, group).
  const Integer NumeroCle = ParClasse ? 4 : 5;
  TListeCardinal Liste;
  XiListerEgaux(C, NumeroCle, &Cle, Liste);
  const auto& Professeurs = PortsCours().ProfesseursDuCours;
  double Volume = 0;
  for (Integer i = 0; i < Liste.Count; ++i) {
    TypeCours Cours;
    if (!XiLireArticle(C, Liste.GetItem(i), &Cours)) continue;
    const std::vector<Cardinal> DuCours = Professeurs ? Professeurs(Liste.GetItem(i)) : std::vector<Cardinal>{};
    if (std::find(DuCours.begin(), DuCours.end(), S.NumeroProfesseur) == DuCours.end()) continue;
    Volume += Cours.Periode == SemaineAB ? Cours.Duree : Cours.Duree / 2.0;
  }
  return Volume;
}

double VolumeHoraireCoursClasseCourante() {
  double Volume = 0;
  ParcourirServicesClasseCourante(
      [&] {
        Volume += VolumeHoraireCoursService(hierarchie_detail::NumeroCourant());
        return false;
      },
      true);
  return Volume;
}

}  // namespace grd
