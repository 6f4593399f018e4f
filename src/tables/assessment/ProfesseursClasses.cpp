#include "tables/assessment/ProfesseursClasses.h"

#include <algorithm>

#include "tables/assessment/Service.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RoutinesProfesseur.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Cours.h"
#include "tables/structure/Discipline.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/ListesCours.h"
#include "tables/structure/OperationsClasses.h"
#include "tables/structure/OperationsClassesLiees.h"

namespace grd {

namespace {
namespace professeurs_classes_detail {

// The teachers (not 0) of the services F accepts.
template <class F>
std::vector<Cardinal> ProfesseursDesServices(F&& Garder) {
  std::vector<Cardinal> R;
  TIterateurXi It;
  XiIterateurDebut(It, TNetService::Courant(), 0);
  TypeService S;
  while (XiIterateurSuivant(It, &S))
    if (S.NumeroProfesseur && Garder(S)) R.push_back(S.NumeroProfesseur);
  return R;
}

// A service (not a sub-service) whose subject belongs to one of the
// meta-subjects.
bool ServiceDesMetaMatieres(const TypeService& S, const std::vector<Cardinal>& MetaMatieres) {
  TypeMatiere M;
  return S.EstService && TNetMatiere::Lire(S.NumeroMatiere, M) &&
         std::find(MetaMatieres.begin(), MetaMatieres.end(), M.NumeroMetaMatiere) != MetaMatieres.end();
}

void TrierSansDoublons(std::vector<Cardinal>& L) {
  std::sort(L.begin(), L.end());
  L.erase(std::unique(L.begin(), L.end()), L.end());
}

}  // namespace professeurs_classes_detail
}  // namespace

bool TProfesseurClasses::EstProfPrincipalDeClasse(Cardinal Professeur, Cardinal Classe) {
  TypeClasse C;
  return Professeur && TNetClasse::Lire(Classe, C) &&
         (C.NumeroProfPrincipal == Professeur || C.NumeroProfPrincipal2 == Professeur);
}

bool TProfesseurClasses::EstProfPrincipalDeClasseCourante(Cardinal Professeur) {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  return X && XiNumeroCourant(X) && EstProfPrincipalDeClasse(Professeur, XiNumeroCourant(X));
}

bool TProfesseurClasses::EstProfPrincipal(Cardinal Professeur) {
  if (!Professeur) return false;
  TIterateurXi It;
  XiIterateurDebut(It, TNetClasse::Courant(), 0);
  TypeClasse C;
  while (XiIterateurSuivant(It, &C))
    if (C.NumeroProfPrincipal == Professeur || C.NumeroProfPrincipal2 == Professeur) return true;
  return false;
}

bool TProfesseurClasses::EstProfPrincipalDeEleve(Cardinal Professeur, Cardinal Eleve) {
  if (!Professeur || !Eleve) return false;
  const double Premier = PremierJourAnnee();
  return EstProfPrincipalDeClasse(Professeur, ClasseEleve(Eleve, Premier, Premier + 364));
}

bool TProfesseurClasses::EstProfPrincipalDeEleveCourant(Cardinal Professeur) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  return X && EstProfPrincipalDeEleve(Professeur, XiNumeroCourant(X));
}

bool TProfesseurClasses::EstProfPrincipalDeTroisieme(Cardinal Professeur) {
  if (!Professeur) return false;
  TListeCardinal Numeros;
  XiListerNumeros(TNetClasse::Courant(), 0, Numeros);
  for (Cardinal c : Numeros)
    if (EstProfPrincipalDeClasse(Professeur, c) && EstClasseDe3EME(c)) return true;
  return false;
}

void TProfesseurClasses::RetirerProfesseurCourantDesProfsPrincipaux() {
  grd::Xi<TypeProfesseur> P = TNetProfesseur::Courant();
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  if (!P || !C || !XiNumeroCourant(P) || !XiNumeroCourant(C)) return;
  const Cardinal Professeur = XiNumeroCourant(P);
  const TypeClasse Classe = *C;
  if (Classe.NumeroProfPrincipal == Professeur)
    DefinirProfsPrincipauxClasseCourante(Classe.NumeroProfPrincipal2, 0);
  else if (Classe.NumeroProfPrincipal2 == Professeur)
    DefinirProfsPrincipauxClasseCourante(Classe.NumeroProfPrincipal, 0);
}

bool TProfesseurClasses::ProfesseurAServices(Cardinal Professeur) {
  if (!Professeur || !TNetService::Courant()) return false;
  TypeService Cle;
  Cle.NumeroProfesseur = Professeur;
  return XiTrouverNumero(TNetService::Courant(), 4, &Cle) != 0;
}

bool TProfesseurClasses::ProfesseurCourantAServices() {
  grd::Xi<TypeProfesseur> X = TNetProfesseur::Courant();
  return X && ProfesseurAServices(XiNumeroCourant(X));
}

std::vector<Cardinal> TProfesseurClasses::ProfesseursDeClasseTableau(Cardinal Classe) {
  namespace d = professeurs_classes_detail;
  if (!Classe || !TNetClasse::Existe(Classe)) return {};
  std::vector<Cardinal> R = d::ProfesseursDesServices([Classe](const TypeService& S) { return S.NumeroClasse == Classe; });
  std::vector<Cardinal> Cours;
  CoursDeClasse(Classe, Cours);
  for (Cardinal c : Cours) {
    std::vector<Cardinal> P;
    ListeProfesseursDuCours(c, P);
    R.insert(R.end(), P.begin(), P.end());
  }
  d::TrierSansDoublons(R);
  return R;
}

std::vector<Cardinal> TProfesseurClasses::ProfesseursDeGroupe(Cardinal Groupe) {
  if (!Groupe) return {};
  std::vector<Cardinal> R = professeurs_classes_detail::ProfesseursDesServices(
      [Groupe](const TypeService& S) { return S.NumeroGroupe == Groupe; });
  professeurs_classes_detail::TrierSansDoublons(R);
  return R;
}

std::vector<Cardinal> TProfesseurClasses::ProfesseursDeMatiere(Cardinal Matiere) {
  std::vector<Cardinal> R = professeurs_classes_detail::ProfesseursDesServices(
      [Matiere](const TypeService& S) { return S.NumeroMatiere == Matiere; });
  professeurs_classes_detail::TrierSansDoublons(R);
  return R;
}

bool TProfesseurClasses::EstProfesseurDeClasse(Cardinal Professeur, Cardinal Classe) {
  if (!Professeur || !Classe) return false;
  const std::vector<Cardinal> L = ProfesseursDeClasseTableau(Classe);
  return std::binary_search(L.begin(), L.end(), Professeur);
}

bool TProfesseurClasses::EstProfesseurDeGroupe(Cardinal Professeur, Cardinal Groupe) {
  if (!Professeur || !Groupe) return false;
  const std::vector<Cardinal> L = ProfesseursDeGroupe(Groupe);
  return std::binary_search(L.begin(), L.end(), Professeur);
}

void TProfesseurClasses::ExtraireProfesseursDeClassesOuGroupes(const std::vector<Cardinal>& Liste, bool DeClasses) {
  ViderExtractionProfesseurs();
  for (Cardinal n : Liste) {
    if (DeClasses) {
      TypeClasse C;
      if (!TNetClasse::Lire(n, C)) continue;
      for (Cardinal Principal : {C.NumeroProfPrincipal, C.NumeroProfPrincipal2})
        if (ProfesseurExiste(Principal)) DefinirExtraitProfesseur(Principal, !C.Historique);
    }
    const std::vector<Cardinal> Enseignants = professeurs_classes_detail::ProfesseursDesServices(
        [n, DeClasses](const TypeService& S) { return DeClasses ? S.NumeroClasse == n : S.NumeroGroupe == n; });
    for (Cardinal p : Enseignants) DefinirExtraitProfesseur(p, !EstProfesseurHistorique(p));
  }
}

void TProfesseurClasses::ExtraireProfesseursSansServiceNiCours() {
  const auto& CoursDuProfesseur = PortsCours().CoursDuProfesseur;
  TListeCardinal Numeros;
  XiListerNumeros(TNetProfesseur::Courant(), 0, Numeros);
  for (Cardinal p : Numeros) {
    const bool SansCours = !CoursDuProfesseur || CoursDuProfesseur(p).empty();
    DefinirExtraitProfesseur(p, !ProfesseurAServices(p) && SansCours && !EstProfesseurHistorique(p));
  }
}

void TProfesseurClasses::ExtraireProfesseursDesMetaMatieres(const std::vector<Cardinal>& MetaMatieres) {
  namespace d = professeurs_classes_detail;
  std::vector<Cardinal> Retenus =
      d::ProfesseursDesServices([&](const TypeService& S) { return d::ServiceDesMetaMatieres(S, MetaMatieres); });
  d::TrierSansDoublons(Retenus);
  grd::Xi<TypeProfesseur> X = TNetProfesseur::Courant();
  TListeCardinal Numeros;
  XiListerNumeros(X, 1, Numeros);
  bool Premier = true;
  for (Cardinal p : Numeros) {
    if (Premier) {
      Premier = false;
      continue;
    }
    DefinirExtraitProfesseur(p, std::binary_search(Retenus.begin(), Retenus.end(), p) && !EstProfesseurHistorique(p));
  }
}

std::vector<Cardinal> TProfesseurClasses::ProfesseursDeClasseParMetaMatieres(Cardinal Classe,
                                                                            const std::vector<Cardinal>& MetaMatieres) {
  namespace d = professeurs_classes_detail;
  if (!Classe || MetaMatieres.empty()) return {};
  std::vector<Cardinal> R = d::ProfesseursDesServices([&](const TypeService& S) {
    return S.NumeroClasse == Classe && d::ServiceDesMetaMatieres(S, MetaMatieres);
  });
  d::TrierSansDoublons(R);
  return R;
}

bool TProfesseurClasses::ParcourirProfesseursDisciplineCourante(const std::function<bool()>& Rappel) {
  grd::Xi<TypeDiscipline> D = TNetDiscipline::Courant();
  const Cardinal Discipline = D ? XiNumeroCourant(D) : 0;
  if (!Discipline) return false;
  return ParcourirProfesseursNonHistoriques([&] {
    grd::Xi<TypeProfesseur> X = TNetProfesseur::Courant();
    return X->NumeroDiscipline == Discipline && Rappel();
  });
}

std::string TProfesseurClasses::LibelleDisciplineProfesseurCourant() {
  grd::Xi<TypeProfesseur> X = TNetProfesseur::Courant();
  TypeDiscipline D;
  return X && XiNumeroCourant(X) && TNetDiscipline::Lire(X->NumeroDiscipline, D) ? D.Libelle.GetValeur()
                                                                                 : std::string();
}

}  // namespace grd
