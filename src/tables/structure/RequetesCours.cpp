#include "tables/structure/RequetesCours.h"

#include "platform/RegistreCrochets.h"

#include <algorithm>
#include <utility>

#include "engine/parametres/ParametresTmx.h"
#include "tables/structure/AnnulationCours.h"
#include "tables/structure/Classe.h"
#include "tables/structure/EtiquetteCours.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/RequetesCoursPlages.h"
#include "tables/structure/SubstitutCours.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace requetes_cours_detail {

using TC = TNetCours;

// The keys of the course table the walks step.
constexpr Integer CleClasse = 2;
constexpr Integer CleGroupe = 3;
constexpr Integer CleMatiere = 4;
constexpr Integer CleStatut = 11;

const TPortsCours& Ports() { return PortsCours(); }

const TypeCours& Visite() { return *TC::Courant(); }
Cardinal NumeroVisite() { return XiNumeroCourant(TC::Courant()); }

template <class FGarder>
bool ParcourirCle(Integer Cle, const TypeCours& Groupe, FGarder&& Garder, const FRappelCours& Rappel) {
  return TC::Parcourir(
      [&] {
        if (!Garder(Visite())) return false;
        return Rappel ? Rappel() : false;
      },
      Cle, &Groupe, 1);
}

Cardinal NumeroCourant(grd::Xi<TypeClasse> X) { return X ? XiNumeroCourant(X) : 0; }
Cardinal NumeroCourant(grd::Xi<TypeGroupe> X) { return X ? XiNumeroCourant(X) : 0; }

TypeCours GroupeDeClasse(Cardinal Classe) {
  TypeCours G;
  G.NumeroClasse = Classe;
  return G;
}
TypeCours GroupeDeGroupe(Cardinal Groupe) {
  TypeCours G;
  G.NumeroGroupe = Groupe;
  return G;
}
TypeCours GroupeDeMatiere(Cardinal Matiere) {
  TypeCours G;
  G.NumeroMatiere = Matiere;
  return G;
}

// Visited in the week by the class and group week walks: held, and not
// cancelled or replaced unless nothing of the student stands over it.
bool VisibleSemaine(const TypeCours& C, Cardinal Numero, Integer Semaine) {
  if (!SemaineDans(C.DomaineCours, Semaine)) return false;
  if (!EstCoursCourantAnnuleOuRemplaceSemaine(Numero, Semaine)) return true;
  // The walk makes the course current before filtering it.
  return !CoursCourantRemplaceOuPermanence(Semaine, false, true);
}

std::vector<Cardinal> Lister(Integer Cle, const TypeCours& Groupe) {
  std::vector<Cardinal> L;
  ParcourirCle(Cle, Groupe, [](const TypeCours&) { return true; }, [&L] {
    L.push_back(NumeroVisite());
    return false;
  });
  return L;
}

std::vector<Cardinal> TousLesCours() {
  std::vector<Cardinal> L;
  TC::Parcourir([&L] {
    L.push_back(NumeroVisite());
    return false;
  });
  return L;
}

bool Supprimer(Cardinal Cours) {
  const auto& F = Ports().Supprimer;
  return F && F(Cours);
}

bool ModifierPlaceEtDuree(Cardinal Cours, Cardinal Place, Cardinal Duree) {
  const auto& F = Ports().ModifierPlaceEtDuree;
  return F && F(Cours, Place, Duree);
}

void Recaler(Cardinal AncienMPP, Cardinal AncienPPJ, bool AvecSuppression) {
  const Integer Base = IndexBaseCourante();
  const Cardinal MPP = TParamGrilleGRD::MinutesParPas(Base);
  const Cardinal PPJ = TParamGrilleGRD::PlacesParJour(Base);
  if (!AncienMPP || !AncienPPJ || !MPP || !PPJ) return;  // no grid: nothing can be placed
  for (const Cardinal n : TousLesCours()) {
    TypeCours C;
    if (!TCours::Lire(n, C)) continue;
    Cardinal Place = C.Place, Duree = C.Duree;
    const bool Tient = RecalerPlaceEtDuree(AncienMPP, AncienPPJ, MPP, PPJ, Place, Duree);
    if (AvecSuppression) {
      if (Tient)
        ModifierPlaceEtDuree(n, Place, Duree);
      else
        Supprimer(n);
    } else if (Tient && Duree != 0) {
      ModifierPlaceEtDuree(n, Place, Duree);
    }
  }
}

// The week places [Debut, Fin) of a half-day of a working day.
bool IntervalleDemiJournee(Integer JourOuvre, Integer DemiJournee, Cardinal& Debut, Cardinal& Fin) {
  const Integer Base = IndexBaseCourante();
  const Cardinal PPJ = TParamGrilleGRD::PlacesParJour(Base);
  const Cardinal PDJ = TParamGrilleGRD::ParametrePDJ(Base);
  if (JourOuvre < 0 || !PPJ) return false;
  const Cardinal Jour = static_cast<Cardinal>(JourOuvre) * PPJ;
  Debut = DemiJournee == 0 ? Jour : Jour + PDJ;
  Fin = DemiJournee == 0 ? Jour + PDJ : Jour + PPJ;
  return Debut < Fin;
}

bool RencontreIntervalle(const TypeCours& C, Cardinal Debut, Cardinal Fin) {
  return C.Place < Fin && Debut < C.Place + C.Duree;
}

std::vector<Cardinal> ProfesseursTries(Cardinal Cours) {
  const auto& F = Ports().ProfesseursDuCours;
  std::vector<Cardinal> L = F ? F(Cours) : std::vector<Cardinal>{};
  std::sort(L.begin(), L.end());
  return L;
}

}  // namespace requetes_cours_detail
}  // namespace


// ---- Cancelled or replaced

bool EstCoursCourantAnnuleOuRemplaceSemaine(Cardinal Cours, Integer Semaine) {
  TypeCours C;
  if (!TCours::Lire(Cours, C) || C.StatutCours != CoursNormal) return false;
  if (Semaine < 1 || Semaine > TypeDomaine::SemaineMax) return false;
  const TypeDomaine Domaine = DomaineDeSemaine(Semaine);
  // The cancellation walk starts at cause −1: a cause −2 never counts.
  return ParcourirAnnulationsDuCours(Cours, [] { return true; }, Domaine) ||
         ParcourirSubstitutsDuCours(Cours, [] { return true; }, Domaine);
}

bool CoursCourantAnnuleOuRemplaceSemaine(Integer Semaine) {
  grd::Xi<TypeCours> X = TNetCours::Courant();
  return X && XiNumeroCourant(X) && EstCoursCourantAnnuleOuRemplaceSemaine(XiNumeroCourant(X), Semaine);
}

void ListeCoursSubstitutsSemaine(Cardinal Cours, Integer Semaine, std::vector<Cardinal>& Indices) {
  Indices.clear();
  if (!EstCoursCourantAnnuleOuRemplaceSemaine(Cours, Semaine)) return;
  ParcourirSubstitutsDuCours(
      Cours,
      [&Indices] {
        Indices.push_back(TNetRelationCoursSubstitut::Courant()->NumeroCoursSubstitut);
        return false;
      },
      DomaineDeSemaine(Semaine));
}

// ---- Walks

bool ParcourirCours(const FRappelCours& Rappel) { return TNetCours::Parcourir([&] { return Rappel(); }); }

bool ParcourirCoursClasseCourante(const FRappelCours& Rappel) {
  using namespace requetes_cours_detail;
  const Cardinal Classe = NumeroCourant(TNetClasse::Courant());
  if (!Classe) return false;
  return ParcourirCle(CleClasse, GroupeDeClasse(Classe), [](const TypeCours&) { return true; }, Rappel);
}

bool ParcourirCoursGroupeCourant(const FRappelCours& Rappel) {
  using namespace requetes_cours_detail;
  const Cardinal Groupe = NumeroCourant(TNetGroupe::Courant());
  if (!Groupe) return false;
  return ParcourirCle(CleGroupe, GroupeDeGroupe(Groupe), [](const TypeCours&) { return true; }, Rappel);
}

bool ParcourirCoursMatiereCourante(const FRappelCours& Rappel) {
  using namespace requetes_cours_detail;
  const Cardinal Matiere = Ports().MatiereCourante ? Ports().MatiereCourante() : 0;
  if (!Matiere) return false;
  return ParcourirCle(CleMatiere, GroupeDeMatiere(Matiere), [](const TypeCours&) { return true; }, Rappel);
}

bool ParcourirCoursDeStatut(TypeStatutCours Statut, const FRappelCours& Rappel) {
  using namespace requetes_cours_detail;
  TypeCours G;
  G.StatutCours = Statut;
  return ParcourirCle(CleStatut, G, [](const TypeCours&) { return true; }, Rappel);
}

bool ParcourirPermanencesSemaine(Integer Semaine, const FRappelCours& Rappel) {
  using namespace requetes_cours_detail;
  TypeCours G;
  G.StatutCours = CoursPermanence;
  return ParcourirCle(
      CleStatut, G, [Semaine](const TypeCours& C) { return SemaineDans(C.DomaineCours, Semaine); }, Rappel);
}

bool ParcourirCoursClasseCouranteSemaine(Integer Semaine, const FRappelCours& Rappel) {
  using namespace requetes_cours_detail;
  const Cardinal Classe = NumeroCourant(TNetClasse::Courant());
  if (!Classe) return false;
  return ParcourirCle(
      CleClasse, GroupeDeClasse(Classe),
      [Semaine](const TypeCours& C) { return VisibleSemaine(C, NumeroVisite(), Semaine); }, Rappel);
}

bool ParcourirCoursGroupeCourantSemaine(Integer Semaine, const FRappelCours& Rappel) {
  using namespace requetes_cours_detail;
  const Cardinal Groupe = NumeroCourant(TNetGroupe::Courant());
  if (!Groupe) return false;
  return ParcourirCle(
      CleGroupe, GroupeDeGroupe(Groupe),
      [Semaine](const TypeCours& C) { return VisibleSemaine(C, NumeroVisite(), Semaine); }, Rappel);
}

// ---- Lists and lookups

std::vector<Cardinal> ListeCoursDeClasse(Cardinal Classe) {
  using namespace requetes_cours_detail;
  return Lister(CleClasse, GroupeDeClasse(Classe));
}

std::vector<Cardinal> ListeCoursDeGroupe(Cardinal Groupe) {
  using namespace requetes_cours_detail;
  return Lister(CleGroupe, GroupeDeGroupe(Groupe));
}

std::vector<Cardinal> ListeCoursDeMatiere(Cardinal Matiere) {
  using namespace requetes_cours_detail;
  return Lister(CleMatiere, GroupeDeMatiere(Matiere));
}

void AjouterCoursDeGroupe(Cardinal Groupe, std::vector<Cardinal>& Liste) {
  for (const Cardinal n : ListeCoursDeGroupe(Groupe))
    if (std::find(Liste.begin(), Liste.end(), n) == Liste.end()) Liste.push_back(n);
}

Cardinal PremierCoursDeStatut(TypeStatutCours Statut) {
  Cardinal Premier = 0;
  ParcourirCoursDeStatut(Statut, [&Premier] {
    Premier = requetes_cours_detail::NumeroVisite();
    return true;
  });
  return Premier;
}

bool AppelFaitSemaine(Integer Semaine) {
  grd::Xi<TypeCours> X = TNetCours::Courant();
  return X && XiNumeroCourant(X) && SemaineDans(X->DomaineAppel, Semaine);
}

bool AppelFaitParProfesseurSemaine(Integer Semaine) {
  grd::Xi<TypeCours> X = TNetCours::Courant();
  return X && XiNumeroCourant(X) && SemaineDans(X->DomaineAppel, Semaine) &&
         SemaineDans(X->DomaineAppelSaisieProf, Semaine);
}

bool CoursEquivalents(Cardinal Cours1, Cardinal Cours2) {
  TypeCours A, B;
  if (!TCours::Lire(Cours1, A) || !TCours::Lire(Cours2, B)) return false;
  return A.NumeroMatiere == B.NumeroMatiere && A.NumeroClasse == B.NumeroClasse &&
         A.NumeroGroupe == B.NumeroGroupe && A.Place == B.Place && A.Duree == B.Duree && A.Periode == B.Periode &&
         A.StatutCours == B.StatutCours &&
         requetes_cours_detail::ProfesseursTries(Cours1) == requetes_cours_detail::ProfesseursTries(Cours2);
}

grd::Xi<TypeClasse> AllerAClasseDuCours(const TypeCours& Article) {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (X && Article.NumeroClasse && TNetClasse::Existe(Article.NumeroClasse)) XiAllerANumero(X, Article.NumeroClasse);
  return X;
}

grd::Xi<TypeGroupe> AllerAGroupeDuCours(const TypeCours& Article) {
  grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
  if (X && Article.NumeroGroupe && TNetGroupe::Existe(Article.NumeroGroupe)) XiAllerANumero(X, Article.NumeroGroupe);
  return X;
}

// ---- Texts

Integer QualificationCoursRemplacement(Cardinal Remplacement) {
  TypeCours R, N;
  if (!TCours::Lire(Remplacement, R)) return 7;
  const Cardinal Normal = CoursNormalDuSubstitut(Remplacement);
  if (!Normal) return 6;
  if (!TCours::Lire(Normal, N)) return 7;
  constexpr unsigned MemePlace = 1, Dedans = 2, MemeDuree = 4, MemesProfesseurs = 8, MemeMatiere = 128,
                     MemeSalle = 256, MemesSemaines = 512;
  unsigned Drapeaux = 0;
  if (R.Duree == N.Duree) {
    Drapeaux |= MemeDuree;
    if (R.Place == N.Place) Drapeaux |= MemePlace | Dedans;
  }
  if (!(Drapeaux & Dedans) && N.Place <= R.Place && N.Place + N.Duree >= R.Place + R.Duree) Drapeaux |= Dedans;
  bool Inclus = true;
  for (Integer s = 1; s <= TypeDomaine::SemaineMax && Inclus; ++s)
    if (SemaineDans(R.DomaineCours, s) && !SemaineDans(N.DomaineCours, s)) Inclus = false;
  if (Inclus) Drapeaux |= MemesSemaines;
  if (R.NumeroMatiere == N.NumeroMatiere) Drapeaux |= MemeMatiere;
  if (R.NumeroClasse == N.NumeroClasse && R.NumeroGroupe == N.NumeroGroupe) {
    if (R.LibelleSalle.Longueur == N.LibelleSalle.Longueur &&
        std::equal(R.LibelleSalle.Unites, R.LibelleSalle.Unites + R.LibelleSalle.Longueur, N.LibelleSalle.Unites))
      Drapeaux |= MemeSalle;
    if (requetes_cours_detail::ProfesseursTries(Remplacement) == requetes_cours_detail::ProfesseursTries(Normal))
      Drapeaux |= MemesProfesseurs;
  }
  const auto Tous = [Drapeaux](unsigned Masque) { return (Drapeaux & Masque) == Masque; };
  if (Tous(MemesSemaines | MemeSalle | MemeMatiere | MemesProfesseurs | Dedans)) return Tous(MemePlace) ? 0 : 1;
  if (Tous(MemeSalle | MemeMatiere | MemesProfesseurs)) return Tous(MemeDuree) ? 2 : 3;
  if (Tous(MemeSalle | Dedans)) return Tous(MemePlace) ? 4 : 5;
  return 7;
}

const char* CleStatutCours(Integer Statut) {
  switch (Statut) {
    case CoursNormal: return "GrdCoursNormal";
    case CoursAnnule: return "GrdCoursAnnule";
    case CoursRemplacement: return "GrdCoursRemplacement";
    case CoursPermanence: return "GrdCoursPermanence";
    default: return "";
  }
}

void LibelleStatutCours(Integer Statut, std::string& Texte) {
  const char* Cle = CleStatutCours(Statut);
  if (*Cle) Texte = TraduireCle(Cle);
}

const char* CleLibelleCoursSemaine(Cardinal Cours, Integer Semaine, bool AvecProfesseur) {
  TypeCours C;
  if (!TCours::Lire(Cours, C)) return "";
  switch (C.StatutCours) {
    case CoursAnnule: return "GrdCoursAnnule";
    case CoursPermanence: return "GrdCoursPermanence";
    case CoursRemplacement:
      switch (QualificationCoursRemplacement(Cours)) {
        case 0: return "GrdCoursATraiter";
        case 1: return "GrdCoursMaintenu";
        case 2: return "GrdCoursDeplace";
        case 4:
        case 5: return "GrdCoursRemplacement";
        case 6: return "GrdCoursExceptionnel";
        default: return "GrdCoursModifie";
      }
    case CoursNormal: break;
  }
  if (!EstCoursCourantAnnuleOuRemplaceSemaine(Cours, Semaine)) return "";
  if (CoursAnnuleParAbsence(Cours, Semaine)) return AvecProfesseur ? "GrdCoursAbsenceProfesseur" : "GrdCoursAbsence";
  return "GrdCoursAnnule";
}

std::string LibelleCoursSemaine(Cardinal Cours, Integer Semaine, bool AvecProfesseur) {
  std::string Texte;
  if (Semaine >= 1 && Semaine <= TypeDomaine::SemaineMax)
    if (const Cardinal Relation = TRelationCoursEtiquette::RelationDuCoursSemaine(Cours, static_cast<Cardinal>(Semaine))) {
      TRelationCoursEtiquette::LibelleEtiquetteDeRelation(Relation, Texte);
      return Texte;
    }
  const char* Cle = CleLibelleCoursSemaine(Cours, Semaine, AvecProfesseur);
  return *Cle ? TraduireCle(Cle) : Texte;
}

// ---- Grid changes

bool RecalerPlaceEtDuree(Cardinal AncienMPP, Cardinal AncienPPJ, Cardinal MPP, Cardinal PPJ, Cardinal& Place,
                         Cardinal& Duree) {
  if (!AncienMPP || !AncienPPJ || !MPP || !PPJ) return false;
  const Cardinal Jour = Place / AncienPPJ;
  const Cardinal Creneau = Place % AncienPPJ;
  const Cardinal NouvellePlace = Creneau * AncienMPP / MPP + Jour * PPJ;
  const Cardinal NouvelleDuree = Duree * AncienMPP / MPP;
  if (NouvellePlace % PPJ + NouvelleDuree > PPJ) return false;
  Place = NouvellePlace;
  Duree = NouvelleDuree;
  return true;
}

void RecalerCoursGrille(Cardinal AncienMPP, Cardinal AncienPPJ) {
  requetes_cours_detail::Recaler(AncienMPP, AncienPPJ, true);
}

void RecalerCoursGrilleSansSuppression(Cardinal AncienMPP, Cardinal AncienPPJ) {
  requetes_cours_detail::Recaler(AncienMPP, AncienPPJ, false);
}

void SupprimerCoursDemiJournee(Integer JourOuvre, Integer DemiJournee) {
  using namespace requetes_cours_detail;
  Cardinal Debut = 0, Fin = 0;
  if (!IntervalleDemiJournee(JourOuvre, DemiJournee, Debut, Fin)) return;
  for (const Cardinal n : TousLesCours()) {
    TypeCours C;
    if (TCours::Lire(n, C) && RencontreIntervalle(C, Debut, Fin)) Supprimer(n);
  }
}

bool CoursSurDemiJournee(Integer JourOuvre, Integer DemiJournee) {
  using namespace requetes_cours_detail;
  Cardinal Debut = 0, Fin = 0;
  if (!IntervalleDemiJournee(JourOuvre, DemiJournee, Debut, Fin)) return false;
  return TNetCours::Parcourir([&] { return RencontreIntervalle(Visite(), Debut, Fin); });
}

void SupprimerRemplacementsEtPermanences() {
  using namespace requetes_cours_detail;
  for (const TypeStatutCours Statut : {CoursRemplacement, CoursPermanence}) {
    TypeCours G;
    G.StatutCours = Statut;
    for (const Cardinal n : Lister(CleStatut, G)) Supprimer(n);
  }
}

void SupprimerCoursEnDouble() {
  using namespace requetes_cours_detail;
  for (const Cardinal n : TousLesCours()) {
    TypeCours C;
    if (!TCours::Lire(n, C)) continue;
    grd::Xi<TypeCours> X = TNetCours::Courant();
    if (!X) return;
    TypeCours Cle;
    Cle.NumeroClasse = C.NumeroClasse;
    Cle.NumeroGroupe = C.NumeroGroupe;
    Cle.Place = C.Place;
    TIterateurXi It;
    XiIterateurDepuis(It, X, CleClasse, &Cle);
    TypeCours Autre;
    if (!XiIterateurSuivant(It, &Autre)) continue;
    if (It.Article == n && !XiIterateurSuivant(It, &Autre)) continue;
    if (Autre.NumeroClasse == C.NumeroClasse && Autre.NumeroGroupe == C.NumeroGroupe && Autre.Place == C.Place &&
        Autre.Periode == C.Periode && Autre.StatutCours == C.StatutCours &&
        DomainesEgaux(Autre.DomaineCours, C.DomaineCours))
      Supprimer(n);
  }
}

void TGestionCours::SupprimerCoursSansSemaine() {
  using namespace requetes_cours_detail;
  for (const Cardinal n : TousLesCours()) {
    TypeCours C;
    if (TCours::Lire(n, C) && DomaineVide(C.DomaineCours)) Supprimer(n);
  }
}

}  // namespace grd
