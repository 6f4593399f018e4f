#include "tables/assessment/HierarchieServices.h"

#include "tables/assessment/HierarchieServicesDetail.h"

namespace grd {

// ---- Navigation

bool AllerAIdentService(Cardinal Ident) {
  hierarchie_detail::XS X = hierarchie_detail::Table();
  if (!X) return false;
  X->Ident = Ident;
  XiChercher(X, 1);
  return StatutXi == 1;
}

bool AccederServicePere() {
  TypeService S;
  if (!hierarchie_detail::Courant(S)) return false;
  return AllerAIdentService(S.IdentServicePere);
}

bool AllerAuServicePereDe(Cardinal Numero) {
  hierarchie_detail::XS X = hierarchie_detail::Table();
  return X && XiAllerANumero(X, Numero) && AccederServicePere();
}

bool AccederServiceDeRattachement() {
  using namespace hierarchie_detail;
  XS X = Table();
  TypeService S;
  if (!Courant(S) || S.EstService || !EstPartie(S)) return false;
  const Cardinal Depart = XiNumeroCourant(X);
  if (!AccederServicePere() || !AccederServicePere()) {
    XiAllerANumero(X, Depart);
    return false;
  }
  TypeService Groupe;
  Courant(Groupe);
  Cardinal Partie = 0;
  PartiesDe(Groupe, XiNumeroCourant(X), [&] {
    if (X->NumeroClasse != S.NumeroClasse) return false;
    Partie = XiNumeroCourant(X);
    return true;
  });
  // Without a part of its class the sub-service stays current.
  XiAllerANumero(X, Partie ? Partie : Depart);
  return Partie != 0;
}

bool AccederServiceDeGroupeEntier() {
  using namespace hierarchie_detail;
  TypeService S;
  if (!Courant(S) || !EstPartie(S)) return false;
  return AllerAService(S.EstService != 0, S.NumeroMatiere, 0, S.NumeroGroupe, S.NumeroProfesseur);
}

bool AccederServiceAttache() {
  using namespace hierarchie_detail;
  TypeService S;
  if (!Courant(S)) return false;
  if (!S.IdentServiceRattachement) return true;
  const Cardinal Depart = NumeroCourant();
  if (AllerAIdentService(S.IdentServiceRattachement)) return true;
  XiAllerANumero(Table(), Depart);
  return false;
}

bool AccederServiceRattachement() {
  const Cardinal n = NumeroServiceRattachementCourant();
  return n && XiAllerANumero(hierarchie_detail::Table(), n);
}

bool AllerAService(bool EstService, Cardinal NumeroMatiere, Cardinal NumeroClasse, Cardinal NumeroGroupe,
                   Cardinal NumeroProfesseur) {
  hierarchie_detail::XS X = hierarchie_detail::Table();
  if (!X) return false;
  X->EstService = EstService ? 1 : 0;
  X->NumeroMatiere = NumeroMatiere;
  X->NumeroClasse = NumeroClasse;
  X->NumeroGroupe = NumeroGroupe;
  X->NumeroProfesseur = NumeroProfesseur;
  XiChercher(X, 3);
  return StatutXi == 1;
}

// ---- Lookups

Cardinal IdentService(Cardinal Numero) {
  TypeService S;
  return TService::Lire(Numero, S) ? S.Ident : 0;
}

Cardinal NumeroServiceDIdent(Cardinal Ident) { return TService::NumeroDIdent(Ident); }

Cardinal NumeroServicePereCourant() { return TService::NumeroServicePere(hierarchie_detail::NumeroCourant()); }

bool IdentRattachementServiceCourant(Cardinal& Ident) {
  using namespace hierarchie_detail;
  TNiveau Niveau;
  TypeService S;
  if (Niveau.Trop() || !Courant(S)) return false;
  TNetService::TCurseurGarde Garde;
  // A whole-group service: through its parts.
  if (S.EstService && S.NumeroGroupe && !S.NumeroClasse)
    return PartiesDe(S, NumeroCourant(), [] { return IdentRattachementServiceCourant(); });
  if (!S.EstService) {
    if (EstPartie(S)) AccederServiceDeRattachement();
    else AccederServicePere();
  }
  TypeService A;
  if (!Courant(A)) return false;
  if (A.IdentServiceRattachement) {
    Ident = A.IdentServiceRattachement;
    return true;
  }
  // A part reached through its parts (a whole-group service reached from
  // one of its whole sub-services).
  return PartiesDe(A, NumeroCourant(), [&] {
    TypeService P;
    if (!Courant(P)) return false;
    if (!P.EstService && EstPartie(P)) {
      TNetService::TCurseurGarde G;
      if (!AccederServiceDeRattachement()) return false;
      Courant(P);
    }
    if (!P.IdentServiceRattachement) return false;
    Ident = P.IdentServiceRattachement;
    return true;
  });
}

bool IdentRattachementServiceCourant() {
  Cardinal Ident = 0;
  return IdentRattachementServiceCourant(Ident);
}

Cardinal NumeroServiceRattachementCourant() {
  Cardinal Ident = 0;
  return IdentRattachementServiceCourant(Ident) && Ident ? TService::NumeroDIdent(Ident) : 0;
}

Integer NombrePartiesRattachees() {
  using namespace hierarchie_detail;
  TypeService S;
  if (!Courant(S) || !S.EstService || !S.NumeroGroupe || S.NumeroClasse) return 0;
  Integer n = 0;
  PartiesDe(S, NumeroCourant(), [&] {
    if (IdentRattachementServiceCourant()) ++n;
    return false;
  });
  return n;
}

Cardinal NumeroMatiereServiceCourant() {
  TypeService S;
  return hierarchie_detail::Courant(S) ? hierarchie_detail::MatiereDe(S) : 0;
}

Cardinal NumeroMetaMatiereServiceCourant() {
  TypeMatiere M;
  return TMatiere::Lire(NumeroMatiereServiceCourant(), M) ? M.NumeroMetaMatiere : 0;
}

Cardinal NumeroMetaMatiereService(Cardinal Numero) {
  TypeService S;
  TypeMatiere M;
  return TService::Lire(Numero, S) && TMatiere::Lire(hierarchie_detail::MatiereDe(S), M) ? M.NumeroMetaMatiere : 0;
}

Cardinal NumeroNiveauService(Cardinal Numero) {
  TypeService S;
  if (!TService::Lire(Numero, S)) return 0;
  TypeClasse C;
  if (S.NumeroClasse) return TClasseScolaire::Lire(S.NumeroClasse, C) ? C.NumeroNiveau : 0;
  const double Debut = PremierJourAnnee();
  Cardinal Niveau = 0;
  bool Premier = true;
  for (const Cardinal Classe : ClassesDuGroupe(S.NumeroGroupe, Debut, Debut + 364)) {
    const Cardinal n = TClasseScolaire::Lire(Classe, C) ? C.NumeroNiveau : 0;
    if (!Premier && n != Niveau) return 0;
    Niveau = n;
    Premier = false;
  }
  return Niveau;
}

Cardinal NumeroNiveauServiceCourant() { return NumeroNiveauService(hierarchie_detail::NumeroCourant()); }

Byte GenresNotationService(Cardinal Numero) {
  using namespace hierarchie_detail;
  TypeService S;
  if (!TService::Lire(Numero, S)) return 0;
  Byte Genres = 0;
  auto Ajouter = [&](Cardinal Classe) {
    TypeClasse C;
    if (TClasseScolaire::Lire(Classe, C) && C.GenreNotation < 8) Genres |= static_cast<Byte>(1u << C.GenreNotation);
  };
  TNetService::TCurseurGarde Garde;
  if (!XiAllerANumero(Table(), Numero)) return 0;
  if (S.NumeroClasse) {
    Ajouter(S.NumeroClasse);
    if (!S.NumeroGroupe)
      ParcourirServicesAttaches([&] {
        Ajouter(Table()->NumeroClasse);
        return false;
      });
  } else {
    PartiesDe(S, Numero, [&] {
      Ajouter(Table()->NumeroClasse);
      return false;
    });
  }
  return Genres;
}

bool AfficherSousMatiereService(Cardinal Numero) {
  TypeService S;
  return TService::Lire(Numero, S) && S.AfficherSousMatiere;
}

Integer OrdreDansReleveServiceCourant() {
  TypeService S;
  if (!hierarchie_detail::Courant(S)) return -1;
  if (S.OrdreDansReleve != -1) return S.OrdreDansReleve;
  // The position of the subject in the label order of the subjects.
  const Cardinal Matiere = hierarchie_detail::MatiereDe(S);
  grd::Xi<TypeMatiere> M = TNetMatiere::Courant();
  if (!M || !TMatiere::ArticleExiste(Matiere)) return -1;
  return static_cast<Integer>(XiPositionDeNumero(M, Matiere, 2));
}

bool VisibleDansReleveService(Cardinal Numero) {
  TypeService S;
  return TService::Lire(Numero, S) && S.VisibleDansReleve;
}

bool VisibleDansReleveServiceCourant() { return VisibleDansReleveService(hierarchie_detail::NumeroCourant()); }

Cardinal VolumeHoraireServiceCourant() {
  using namespace hierarchie_detail;
  TypeService S;
  if (!Courant(S)) return 0;
  if (EstPartie(S) && S.EstService) {
    TypeService P;
    if (TService::LireServicePere(NumeroCourant(), P)) return P.VolumeHoraire;
  }
  return S.VolumeHoraire;
}

bool FacultatifServiceCourant() {
  TypeService S;
  return hierarchie_detail::Courant(S) && S.EstService && S.Facultatif && !IdentRattachementServiceCourant();
}

bool EstServiceNonRattache() {
  TypeService S;
  if (!hierarchie_detail::Courant(S) || !S.EstService) return false;
  return !(S.NumeroGroupe && IdentRattachementServiceCourant());
}

Integer NombreServicesParties(const std::vector<Cardinal>& Liste) {
  Integer n = 0;
  for (const Cardinal Numero : Liste) n += TService::EstServicePartie(Numero) ? 1 : 0;
  return n;
}

bool TousServicesMemeProfesseur() {
  Cardinal Premier = 0;
  bool Vu = false;
  return !hierarchie_detail::EnPlace(
      0, TypeService{}, [](const TypeService&) { return true; },
      [&](const TypeService&) {
        const Cardinal P = hierarchie_detail::Table()->NumeroProfesseur;
        if (!Vu) {
          if (P) {
            Premier = P;
            Vu = true;
          }
          return false;
        }
        return P != Premier;
      },
      [] { return true; });
}

// ---- Period tests

bool ServiceCourantActifSelonFiltrePeriode() {
  using namespace hierarchie_detail;
  TypeService S;
  if (!Courant(S)) return false;
  const TypeDatePeriode& F = SelectionPeriode().FiltreDatePeriode;
  if (F.Genre == 0 || F.Genre == 3) return true;
  const Cardinal Reference = ReferenceReglages(NumeroCourant(), S);
  if (F.Genre == 1) {
    for (Cardinal P = 1; P <= NombrePeriodesOfficielles; ++P)
      if (RelationActive(Reference, P)) return true;
    return false;
  }
  return RelationActive(Reference, F.Periode);
}

bool ServiceCouvrePeriodesDeSaClasse(Cardinal NumeroService) {
  using namespace hierarchie_detail;
  TypeService S;
  if (!TService::Lire(NumeroService, S)) return false;
  const Cardinal Reference = ReferenceReglages(NumeroService, S);
  std::vector<Cardinal> Periodes;
  TypeClasse C;
  TClasseScolaire::Lire(S.NumeroClasse, C);
  switch (C.GenreNotation) {
    case Trimestrielle: Periodes = {1, 2, 3}; break;
    case Semestrielle: Periodes = {4, 5}; break;
    case Annuelle: Periodes = {NumeroPeriodeAnnee}; break;
    default: break;
  }
  const Cardinal Nombre = static_cast<Cardinal>(std::max<Integer>(TNetPeriode::Nombre(), 0));
  for (Cardinal P = NombrePeriodesOfficielles + 1; P <= Nombre; ++P) Periodes.push_back(P);
  bool Trouvee = false;
  for (const Cardinal P : Periodes) {
    if (!RelationActive(Reference, P)) continue;
    if (!RelationActive(NumeroService, P)) return false;
    Trouvee = true;
  }
  return Trouvee;
}

bool ServiceCourantCompatibleFiltrePeriode() {
  using namespace hierarchie_detail;
  const TypeDatePeriode& F = SelectionPeriode().FiltreDatePeriode;
  if (F.Genre <= 1 || F.Genre == 3 || F.Genre == 4) return true;
  TNiveau Niveau;
  TypeService S;
  if (Niveau.Trop() || !Courant(S)) return false;
  if (!S.NumeroClasse) return PartiesDe(S, NumeroCourant(), [] { return ServiceCourantCompatibleFiltrePeriode(); });
  TypeClasse C;
  if (TClasseScolaire::Lire(S.NumeroClasse, C) && C.GenreNotation == F.GenreNotation) return true;
  return !S.NumeroGroupe && ParcourirServicesAttaches([] { return ServiceCourantCompatibleFiltrePeriode(); });
}

// ---- Walks

bool ParcourirTousServices(const TRappelService& Rappel) {
  return hierarchie_detail::EnPlace(0, TypeService{}, [](const TypeService&) { return true; }, Rappel);
}

bool ParcourirSousServices(const TRappelService& Rappel, bool ActifsSeulement, const TypeDatePeriode& Filtre) {
  using namespace hierarchie_detail;
  TypeService S;
  if (!Courant(S) || !S.EstService) return false;
  // The context of the walk, put back when it ends, also by an exception.
  TGardeSelectionPeriode GardePeriode;
  SelectionPeriode().FiltreDatePeriode = Filtre;
  if (EstEntier(S)) return SousServicesDeEntier(S.Ident, ActifsSeulement, Rappel);
  if (!EstPartie(S)) return false;
  // A part: under each sub-service of the group service, its part of the
  // part's class.
  TypeService Groupe;
  if (!TService::LireServicePere(NumeroCourant(), Groupe) || !EstEntier(Groupe)) return false;
  const Cardinal Classe = S.NumeroClasse;
  bool Resultat = false;
  SousServicesDeEntier(Groupe.Ident, ActifsSeulement, [&] {
    TypeService SousService;
    Courant(SousService);
    return PartiesDe(SousService, NumeroCourant(), [&] {
      if (Table()->NumeroClasse != Classe) return false;
      Resultat = Rappel();
      return Resultat;
    });
  });
  return Resultat;
}

bool ParcourirSousServices(const TRappelService& Rappel, bool ActifsSeulement) {
  const TypeDatePeriode Contexte = SelectionPeriode().FiltreDatePeriode;
  return ParcourirSousServices(Rappel, ActifsSeulement, Contexte);
}

bool ParcourirServicesRattaches(const TRappelService& Rappel) {
  TypeService S;
  return hierarchie_detail::Courant(S) && hierarchie_detail::PartiesDe(S, hierarchie_detail::NumeroCourant(), Rappel);
}

bool ParcourirPartiesEtSousServices(bool AvecSousServices, const TRappelService& Rappel) {
  if (!AvecSousServices) return ParcourirServicesRattaches(Rappel);
  bool Resultat = false;
  ParcourirServicesRattaches([&] {
    if ((Resultat = Rappel())) return true;
    return ParcourirSousServices([&] { return Resultat = Rappel(); });
  });
  return Resultat;
}

bool ParcourirServicesAttaches(const TRappelService& Rappel) {
  using namespace hierarchie_detail;
  TypeService S;
  if (!Courant(S) || !S.Ident) return false;
  const Cardinal Ident = S.Ident;
  TypeService Depart;
  Depart.IdentServiceRattachement = Ident;
  Depart.EstService = 1;
  return Visiter(Collecter([&](const TRappelService& R) {
                   return EnPlace(
                       2, Depart,
                       [Ident](const TypeService& A) { return A.IdentServiceRattachement == Ident && A.EstService == 1; },
                       R);
                 }),
                 Rappel);
}

bool ParcourirServicesDeLaClasseDuService(const TRappelService& Rappel) {
  using namespace hierarchie_detail;
  TypeService S;
  if (!Courant(S) || !S.EstService || !S.NumeroClasse) return false;
  // The coverage of the service the walk starts from decides for every
  // service of its class.
  if (!ServiceCouvrePeriodesDeSaClasse(NumeroCourant())) return false;
  const Cardinal Classe = S.NumeroClasse;
  TypeService Depart;
  Depart.NumeroClasse = Classe;
  return Visiter(Collecter([&](const TRappelService& R) {
                   return EnPlace(
                       6, Depart, [Classe](const TypeService& A) { return A.NumeroClasse == Classe && !A.NumeroGroupe; },
                       [](const TypeService& A) { return A.EstService == 1; }, R);
                 }),
                 Rappel);
}

bool ParcourirServicesSurMatiereCourante(const TRappelService& Rappel) {
  grd::Xi<TypeSurMatiere> M = TNetSurMatiere::Courant();
  const Cardinal SurMatiere = M ? XiNumeroCourant(M) : 0;
  if (!SurMatiere) return false;
  return hierarchie_detail::EnPlace(
      0, TypeService{}, [](const TypeService&) { return true; },
      [SurMatiere](const TypeService& A) { return A.NumeroSurMatiere == SurMatiere; },
      [&] {
        TNetSurMatiere::TCurseurGarde Garde;
        return Rappel();
      });
}

bool ParcourirServicesMatiereCourante(const TRappelService& Rappel) {
  grd::Xi<TypeMatiere> M = TNetMatiere::Courant();
  const Cardinal Matiere = M ? XiNumeroCourant(M) : 0;
  if (!Matiere) return false;
  return hierarchie_detail::EnPlace(
      0, TypeService{}, [](const TypeService&) { return true; },
      [Matiere](const TypeService& A) { return hierarchie_detail::MatiereDe(A) == Matiere; },
      [&] {
        TNetMatiere::TCurseurGarde Garde;
        return Rappel();
      });
}

bool ParcourirServicesMatiere(Cardinal NumeroMatiere, const TRappelService& Rappel) {
  grd::Xi<TypeMatiere> M = TNetMatiere::Courant();
  if (!M) return false;
  TNetMatiere::TCurseurGarde Garde;
  return XiAllerANumero(M, NumeroMatiere) && ParcourirServicesMatiereCourante(Rappel);
}

bool ParcourirServicesProfesseurCourant(const TRappelService& Rappel) {
  using namespace hierarchie_detail;
  grd::Xi<TypeProfesseur> P = TNetProfesseur::Courant();
  const Cardinal Professeur = P ? XiNumeroCourant(P) : 0;
  XS X = Table();
  if (!Professeur || !X) return false;
  std::vector<Cardinal> Liste;
  {
    TNetService::TCurseurGarde Garde;
    TypeService Depart;
    Depart.NumeroProfesseur = Professeur;
    const std::vector<Cardinal> DuProfesseur = CollecterDansLOrdre([&](const TRappelService& R) {
      return EnPlace(4, Depart, [Professeur](const TypeService& A) { return A.NumeroProfesseur == Professeur; }, R);
    });
    for (const Cardinal n : DuProfesseur) {
      AjouterTrie(Liste, n);
      TypeService A;
      if (!XiAllerANumero(X, n) || !Courant(A)) continue;
      // The service the article belongs to: a co-taught one is seen whole.
      if (!A.EstService) {
        if (EstPartie(A) ? !AccederServiceDeRattachement() : !AccederServicePere()) continue;
      }
      TypeService Service;
      if (!Courant(Service) || !Service.EstService || !Service.EstEnCoEnseignement) continue;
      AjouterTrie(Liste, NumeroCourant());
      const auto Ajouter = [&] {
        AjouterTrie(Liste, NumeroCourant());
        return false;
      };
      ParcourirServicesRattaches(Ajouter);
      ParcourirSousServices(Ajouter);
    }
  }
  return Visiter(Liste, [&] {
    TNetProfesseur::TCurseurGarde Garde;
    return Rappel();
  });
}

bool ParcourirServicesProfesseur(Cardinal NumeroProfesseur, const TRappelService& Rappel) {
  grd::Xi<TypeProfesseur> P = TNetProfesseur::Courant();
  if (!NumeroProfesseur || !P) return false;
  TNetProfesseur::TCurseurGarde Garde;
  return XiAllerANumero(P, NumeroProfesseur) && ParcourirServicesProfesseurCourant(Rappel);
}

bool ParcourirServicesClasse(Cardinal NumeroClasse, const TRappelService& Rappel, bool AvecServicesDeGroupe) {
  if (!NumeroClasse) return false;
  TypeService Depart;
  Depart.NumeroClasse = NumeroClasse;
  return hierarchie_detail::EnPlace(
      6, Depart,
      [=](const TypeService& A) {
        return A.NumeroClasse == NumeroClasse && (AvecServicesDeGroupe || A.NumeroGroupe == 0);
      },
      [&] {
        TNetClasse::TCurseurGarde Garde;
        return Rappel();
      });
}

bool ParcourirServicesClasseCourante(const TRappelService& Rappel, bool AvecServicesDeGroupe) {
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  return C && ParcourirServicesClasse(XiNumeroCourant(C), Rappel, AvecServicesDeGroupe);
}

bool ParcourirServicesGroupeCourant(const TRappelService& Rappel) {
  return hierarchie_detail::ServicesGroupe(Rappel, false);
}

bool ParcourirServicesGroupeEntierCourant(const TRappelService& Rappel) {
  return hierarchie_detail::ServicesGroupe(Rappel, true);
}

bool ParcourirServicesEleveCourantEntreDates(const TRappelService& Rappel, double DateDebut, double DateFin) {
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  const Cardinal Eleve = E ? XiNumeroCourant(E) : 0;
  if (!Eleve) return false;
  std::vector<Cardinal> Liste;
  {
    TNetEleve::TCurseurGarde GardeEleve;
    TNetClasse::TCurseurGarde GardeClasse;
    hierarchie_detail::ServicesEleve(Eleve, DateDebut, DateFin, Liste);
  }
  return hierarchie_detail::Visiter(Liste, Rappel);
}

bool ParcourirServicesEleveEntreDates(const TRappelService& Rappel, Cardinal NumeroEleve, double DateDebut,
                                      double DateFin) {
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  if (!E) return false;
  TNetEleve::TCurseurGarde Garde;
  return XiAllerANumero(E, NumeroEleve) && ParcourirServicesEleveCourantEntreDates(Rappel, DateDebut, DateFin);
}

// ---- Counts

Integer NombreSousServices(bool ActifsSeulement, const TypeDatePeriode& Filtre) {
  return hierarchie_detail::Compter(
      [&](const TRappelService& R) { return ParcourirSousServices(R, ActifsSeulement, Filtre); });
}

Integer NombreSousServices(bool ActifsSeulement) {
  return hierarchie_detail::Compter([&](const TRappelService& R) { return ParcourirSousServices(R, ActifsSeulement); });
}

Integer NombreSousServicesDe(Cardinal Numero, bool ActifsSeulement, const TypeDatePeriode& Filtre) {
  hierarchie_detail::XS X = hierarchie_detail::Table();
  if (!X) return 0;
  TNetService::TCurseurGarde Garde;
  return XiAllerANumero(X, Numero) ? NombreSousServices(ActifsSeulement, Filtre) : 0;
}

Integer NombreServicesAttaches() { return hierarchie_detail::Compter(ParcourirServicesAttaches); }
Integer NombreServicesDeLaClasseDuService() { return hierarchie_detail::Compter(ParcourirServicesDeLaClasseDuService); }
Integer NombreServicesMatiereCourante() { return hierarchie_detail::Compter(ParcourirServicesMatiereCourante); }
Integer NombreServicesProfesseurCourant() { return hierarchie_detail::Compter(ParcourirServicesProfesseurCourant); }
Integer NombreServicesGroupeCourant() { return hierarchie_detail::Compter(ParcourirServicesGroupeCourant); }

Integer NombreServicesClasseCourante(bool AvecServicesDeGroupe) {
  return hierarchie_detail::Compter(
      [&](const TRappelService& R) { return ParcourirServicesClasseCourante(R, AvecServicesDeGroupe); });
}

Integer NombreServicesDuProfesseurCourantEleveCourant() {
  const TypeDatePeriode& F = SelectionPeriode().FiltreDatePeriode;
  const double Debut = F.DateDebut, Fin = F.DateFin;
  return hierarchie_detail::ServicesDuProfesseurCourant(
      [&](const TRappelService& R) { return ParcourirServicesEleveCourantEntreDates(R, Debut, Fin); });
}

Integer NombreServicesDuProfesseurCourantClasseCourante() {
  return hierarchie_detail::ServicesDuProfesseurCourant(
      [](const TRappelService& R) { return ParcourirServicesClasseCourante(R, false); });
}

Integer NombreServicesDuProfesseurCourantGroupeCourant() {
  return hierarchie_detail::ServicesDuProfesseurCourant(ParcourirServicesGroupeEntierCourant);
}

Integer NombreMaxLignesServicesEleve(double DateDebut, double DateFin) {
  Integer Max = 0;
  ParcourirServicesEleveCourantEntreDates(
      [&] {
        if (hierarchie_detail::Table()->AfficherSousMatiere)
          Max = std::max(Max, NombreSousServices(false) + NombreServicesAttaches());
        return false;
      },
      DateDebut, DateFin);
  return Max;
}

// ---- Lists

std::vector<Cardinal> ListeServicesClasse(Cardinal NumeroClasse, bool AvecServicesDeGroupe) {
  return hierarchie_detail::CollecterDansLOrdre(
      [&](const TRappelService& R) { return ParcourirServicesClasse(NumeroClasse, R, AvecServicesDeGroupe); });
}

std::vector<Cardinal> ListeServicesGroupe(Cardinal NumeroGroupe, bool AvecParties) {
  if (!NumeroGroupe) return {};
  TypeService Depart;
  Depart.NumeroGroupe = NumeroGroupe;
  return hierarchie_detail::CollecterDansLOrdre([&](const TRappelService& R) {
    return hierarchie_detail::EnPlace(
        5, Depart,
        [&](const TypeService& A) { return A.NumeroGroupe == NumeroGroupe && (AvecParties || A.NumeroClasse == 0); }, R);
  });
}

std::vector<Cardinal> ListeServicesMatiere(Cardinal NumeroMatiere) {
  TypeService Depart;
  Depart.EstService = 1;
  Depart.NumeroMatiere = NumeroMatiere;
  return hierarchie_detail::CollecterDansLOrdre([&](const TRappelService& R) {
    return hierarchie_detail::EnPlace(
        3, Depart, [&](const TypeService& A) { return A.EstService == 1 && A.NumeroMatiere == NumeroMatiere; }, R);
  });
}

std::vector<Cardinal> ListeSousServicesSousMatiere(Cardinal NumeroSousMatiere) {
  return hierarchie_detail::ListeCreation(
      [&](const TypeService& A) { return !A.EstService && A.NumeroMatiere == NumeroSousMatiere; });
}

std::vector<Cardinal> ListeServicesDuProfesseur(Cardinal NumeroProfesseur) {
  TypeService Depart;
  Depart.NumeroProfesseur = NumeroProfesseur;
  return hierarchie_detail::CollecterDansLOrdre([&](const TRappelService& R) {
    return hierarchie_detail::EnPlace(
        4, Depart, [&](const TypeService& A) { return A.NumeroProfesseur == NumeroProfesseur; }, R);
  });
}

std::vector<Cardinal> ListeServicesRelationMatiereMEF(Cardinal Numero) {
  return hierarchie_detail::ListeCreation([&](const TypeService& A) { return A.NumeroRelationMatiereMEF == Numero; });
}

std::vector<Cardinal> ListeServicesSurMatiere(Cardinal NumeroSurMatiere) {
  return hierarchie_detail::ListeCreation([&](const TypeService& A) { return A.NumeroSurMatiere == NumeroSurMatiere; });
}

std::vector<Cardinal> ListeSousServices(Cardinal NumeroService) {
  return hierarchie_detail::ListeSur(NumeroService,
                                     [](const TRappelService& R) { return ParcourirSousServices(R, false); });
}

std::vector<Cardinal> ListeServicesRattaches(Cardinal NumeroService, bool AvecSousServices) {
  return hierarchie_detail::ListeSur(
      NumeroService, [&](const TRappelService& R) { return ParcourirPartiesEtSousServices(AvecSousServices, R); });
}

std::vector<Cardinal> ListeServicesAttaches(Cardinal NumeroService) {
  return hierarchie_detail::ListeSur(NumeroService, ParcourirServicesAttaches);
}

}  // namespace grd
