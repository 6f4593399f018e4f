// The helpers shared by the units of the service hierarchy (walks in
// place and collected, the parts and sub-services of an article, the
// settings and classes of a service): internal to those units.
//
// Threads: the GUI thread only.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/UtilisateurConnecte.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/PortsServicesEvaluation.h"
#include "tables/assessment/settings/SousMatiere.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/assessment/subjects/SurMatiere.h"
#include "tables/people/Eleve.h"
#include "tables/people/Professeur.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/people/ServicesPersonnes.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Cours.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/OperationsClasses.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "tables/structure/SelectionPeriode.h"
#include "values/Durees.h"
#include "values/PileBasesCourantes.h"

namespace grd {
namespace hierarchie_detail {

using XS = grd::Xi<TypeService>;

inline XS Table() { return TNetService::Courant(); }

inline Cardinal NumeroCourant() {
  XS X = Table();
  return X ? XiNumeroCourant(X) : 0;
}

// A copy of the current article; False (record emptied) when none.
inline bool Courant(TypeService& S) { return TService::Lire(NumeroCourant(), S); }

inline bool EstEntier(const TypeService& S) { return S.IdentServicePere == S.Ident; }
inline bool EstPartie(const TypeService& S) { return S.NumeroClasse != 0 && S.NumeroGroupe != 0; }

inline void AjouterTrie(std::vector<Cardinal>& Liste, Cardinal Numero) {
  if (!Numero) return;
  const auto Place = std::lower_bound(Liste.begin(), Liste.end(), Numero);
  if (Place == Liste.end() || *Place != Numero) Liste.insert(Place, Numero);
}

// The walk in place on key Cle from Depart's key values, while Continuer
// holds for the article reached; Prendre chooses the articles passed to the
// callback. The next article is noted before each call.
template <class C, class P>
bool EnPlace(Integer Cle, const TypeService& Depart, C&& Continuer, P&& Prendre, const TRappelService& Rappel) {
  XS X = Table();
  if (!X) return false;
  TNetService::TCurseurGarde Garde;
  *X = Depart;
  XiChercher(X, Cle);
  bool Resultat = false;
  while (StatutXi > 0 && Continuer(static_cast<const TypeService&>(*X))) {
    const Cardinal Present = XiNumeroCourant(X);
    const Cardinal Suivant = XiNumeroALaPosition(X, XiPositionDeNumero(X, Present, Cle) + 1, Cle);
    const TypeService Lu = *X;
    if (Prendre(Lu)) {
      if (XiNumeroCourant(X) != Present) XiAllerANumero(X, Present);
      if ((Resultat = Rappel())) break;
    }
    if (!Suivant || !XiAllerANumero(X, Suivant)) break;
  }
  return Resultat;
}

template <class C>
bool EnPlace(Integer Cle, const TypeService& Depart, C&& Continuer, const TRappelService& Rappel) {
  return EnPlace(Cle, Depart, std::forward<C>(Continuer), [](const TypeService&) { return true; }, Rappel);
}

// Each article of the sorted list made current in turn (those gone are
// passed over) until the callback answers True.
inline bool Visiter(const std::vector<Cardinal>& Numeros, const TRappelService& Rappel) {
  XS X = Table();
  if (!X) return false;
  TNetService::TCurseurGarde Garde;
  bool Resultat = false;
  for (const Cardinal n : Numeros) {
    if (!XiAllerANumero(X, n)) continue;
    if ((Resultat = Rappel())) break;
  }
  return Resultat;
}

// The Numeros the callback would be called with.
template <class W>
std::vector<Cardinal> Collecter(W&& Parcours) {
  std::vector<Cardinal> Liste;
  Parcours([&] {
    AjouterTrie(Liste, NumeroCourant());
    return false;
  });
  return Liste;
}

template <class W>
std::vector<Cardinal> CollecterDansLOrdre(W&& Parcours) {
  std::vector<Cardinal> Liste;
  Parcours([&] {
    Liste.push_back(NumeroCourant());
    return false;
  });
  return Liste;
}

template <class W>
Integer Compter(W&& Parcours) {
  Integer n = 0;
  Parcours([&] {
    ++n;
    return false;
  });
  return n;
}

// Key 7 group of a parent and a kind.
inline TypeService CleEnfants(Cardinal IdentPere, Byte EstService) {
  TypeService D;
  D.IdentServicePere = IdentPere;
  D.EstService = EstService;
  return D;
}

// The sub-services of the whole service of that Ident (key 7), those active
// in the context only when asked.
inline bool SousServicesDeEntier(Cardinal Ident, bool ActifsSeulement, const TRappelService& Rappel) {
  if (!Ident) return false;
  return EnPlace(
      7, CleEnfants(Ident, 0),
      [Ident](const TypeService& S) { return S.IdentServicePere == Ident && S.EstService == 0; },
      [ActifsSeulement](const TypeService&) { return !ActifsSeulement || ServiceCourantActifSelonFiltrePeriode(); },
      Rappel);
}

// The parts of the article: key 7 with its Ident as parent and its kind,
// the article itself left out.
inline bool PartiesDe(const TypeService& S, Cardinal Numero, const TRappelService& Rappel) {
  if (!S.Ident) return false;
  const Cardinal Ident = S.Ident;
  const Byte Genre = S.EstService;
  return EnPlace(
      7, CleEnfants(Ident, Genre),
      [Ident, Genre](const TypeService& A) { return A.IdentServicePere == Ident && A.EstService == Genre; },
      [Numero](const TypeService&) { return NumeroCourant() != Numero; }, Rappel);
}

// The tests that follow attachments call themselves on the attached
// services: a base whose attachments loop (A on B, B on A) must not recurse
// without end, so past this depth the answer is False.
inline Integer& Profondeur() {
  static Integer n = 0;
  return n;
}
class TNiveau {
 public:
  TNiveau() : FTrop(++Profondeur() > 16) {}
  ~TNiveau() { --Profondeur(); }
  TNiveau(const TNiveau&) = delete;
  TNiveau& operator=(const TNiveau&) = delete;
  bool Trop() const { return FTrop; }

 private:
  bool FTrop;
};

inline bool RelationActive(Cardinal Service, Cardinal Periode) {
  const auto& F = PortsServicesEvaluation().ReglagesPeriodeService;
  TypeReglagesPeriodeService R;
  return F && F(Service, Periode, R) && R.PeriodeActive;
}

// The article whose period settings stand for this one: the parent of a
// part (a part has no settings of its own).
inline Cardinal ReferenceReglages(Cardinal Numero, const TypeService& S) {
  return EstPartie(S) ? TService::NumeroDIdent(S.IdentServicePere) : Numero;
}

inline std::string LibelleProfesseur(Cardinal Numero) {
  // A base without its teacher table (a partial base being converted)
  // labels services without teachers rather than failing.
  if (!TNetProfesseur::Courant()) return {};
  TypeProfesseur P;
  if (!TProfesseur::Lire(Numero, P)) return {};
  std::string Texte = P.Nom.GetValeur();
  if (!P.Prenom.GetValeur().empty()) Texte += " " + P.Prenom.GetValeur();
  return Texte;
}

inline std::string LibelleMatiereDe(const TypeService& S) {
  if (S.EstService) {
    TypeMatiere M;
    return TMatiere::Lire(S.NumeroMatiere, M) ? M.Libelle.GetValeur() : std::string();
  }
  TypeSousMatiere M;
  return TNetSousMatiere::Lire(S.NumeroMatiere, M) ? M.Libelle.GetValeur() : std::string();
}

inline Cardinal MatiereDe(const TypeService& S) {
  if (S.EstService) return S.NumeroMatiere;
  TypeSousMatiere M;
  return TNetSousMatiere::Lire(S.NumeroMatiere, M) ? M.NumeroMatiere : 0;
}

inline bool ServicesGroupe(const TRappelService& Rappel, bool Entier) {
  grd::Xi<TypeGroupe> G = TNetGroupe::Courant();
  const Cardinal Groupe = G ? XiNumeroCourant(G) : 0;
  if (!Groupe) return false;
  TypeService Depart;
  Depart.NumeroGroupe = Groupe;
  return EnPlace(
      5, Depart, [=](const TypeService& A) { return A.NumeroGroupe == Groupe && (!Entier || A.NumeroClasse == 0); },
      [&] {
        TNetGroupe::TCurseurGarde Garde;
        return Rappel();
      });
}

// The articles of the class without group, and the parts of the class of
// the groups the student belongs to over the clipped window.
inline void ServicesEleve(Cardinal Eleve, double DateDebut, double DateFin, std::vector<Cardinal>& Liste) {
  TypeRelationClasseEleve CleClasse;
  CleClasse.NumeroEleve = Eleve;
  std::vector<TypeRelationClasseEleve> Classes;
  TNetRelationClasseEleve::Parcourir(
      [&] {
        const TypeRelationClasseEleve& R = *TNetRelationClasseEleve::Courant();
        if (R.DateDebut <= DateFin && R.DateFin >= DateDebut) Classes.push_back(R);
        return false;
      },
      3, &CleClasse, 1);
  for (const TypeRelationClasseEleve& R : Classes) {
    const double Debut = std::max(R.DateDebut, DateDebut);
    const double Fin = std::min(R.DateFin, DateFin);
    ParcourirServicesClasse(R.NumeroClasse, [&] {
      AjouterTrie(Liste, NumeroCourant());
      return false;
    }, false);
    TypeRelationGroupeEleve CleGroupe;
    CleGroupe.NumeroEleve = Eleve;
    std::vector<Cardinal> Groupes;
    TNetRelationGroupeEleve::Parcourir(
        [&] {
          const TypeRelationGroupeEleve& G = *TNetRelationGroupeEleve::Courant();
          if (G.DateDebut <= Fin && G.DateFin >= Debut) Groupes.push_back(G.NumeroGroupe);
          return false;
        },
        3, &CleGroupe, 1);
    for (const Cardinal Groupe : Groupes) {
      TypeService Depart;
      Depart.NumeroGroupe = Groupe;
      Depart.NumeroClasse = R.NumeroClasse;
      EnPlace(
          5, Depart,
          [&](const TypeService& A) { return A.NumeroGroupe == Groupe && A.NumeroClasse == R.NumeroClasse; },
          [&] {
            AjouterTrie(Liste, NumeroCourant());
            return false;
          });
    }
  }
}

// The services (not the sub-services) visited that are co-taught or taught
// by the current teacher.
template <class W>
Integer ServicesDuProfesseurCourant(W&& Parcours) {
  grd::Xi<TypeProfesseur> P = TNetProfesseur::Courant();
  const Cardinal Professeur = P ? XiNumeroCourant(P) : 0;
  Integer n = 0;
  Parcours([&] {
    const TypeService& S = *Table();
    if (S.EstService && (S.EstEnCoEnseignement || (Professeur && S.NumeroProfesseur == Professeur))) ++n;
    return false;
  });
  return n;
}

template <class F>
std::vector<Cardinal> ListeCreation(F&& Filtre) {
  return CollecterDansLOrdre([&](const TRappelService& R) {
    return EnPlace(0, TypeService{}, [](const TypeService&) { return true; }, Filtre, R);
  });
}

// The walk W on article Numero (cursor pushed and popped); empty when it
// is absent.
template <class W>
std::vector<Cardinal> ListeSur(Cardinal Numero, W&& Parcours) {
  XS X = Table();
  if (!X) return {};
  TNetService::TCurseurGarde Garde;
  if (!XiAllerANumero(X, Numero)) return {};
  return CollecterDansLOrdre(std::forward<W>(Parcours));
}

// The test on article NumeroService of the base of that index, the current
// base put back in every case.
template <class F>
bool DansBase(Integer Base, Cardinal NumeroService, F&& Test) {
  if (!NumeroService) return false;
  EmpilerBaseCourante();
  struct TDepiler {
    ~TDepiler() { DepilerBaseCourante(); }
  } Depiler;
  DefinirIndexBaseCourante(Base);
  XS X = Table();
  if (!X) return false;
  TNetService::TCurseurGarde Garde;
  return XiAllerANumero(X, NumeroService) && Test();
}

inline TPortsHierarchieServices& Ports() {
  static TPortsHierarchieServices P;
  return P;
}

// The classes a service reaches: its own, or those of its parts.
inline std::vector<Cardinal> ClassesDuService(Cardinal Numero) {
  TypeService S;
  std::vector<Cardinal> Classes;
  if (!TService::Lire(Numero, S)) return Classes;
  if (S.NumeroClasse) {
    Classes.push_back(S.NumeroClasse);
    return Classes;
  }
  PartiesDe(S, Numero, [&] {
    AjouterTrie(Classes, Table()->NumeroClasse);
    return false;
  });
  return Classes;
}

inline bool NotesCloseesPourService(Cardinal Periode, Cardinal Numero) {
  for (const Cardinal Classe : ClassesDuService(Numero))
    if (NoteCloturePeriodeClasse(Periode, Classe)) return true;
  return false;
}

inline bool AvecDevoirsDansPeriode(Cardinal Periode, Cardinal Numero) {
  const auto& F = Ports().ServiceAvecDevoirsDansPeriode;
  return F && F(Periode, Numero);
}

// The periods of a class's notation kind: from the kind's first period to
// the one before the next kind's first, the year alone for kind 3.
inline std::vector<Cardinal> PeriodesDuGenre(TypeGenreNotation Genre) {
  switch (Genre) {
    case Trimestrielle: return {1, 2, 3};
    case Semestrielle: return {4, 5};
    case Annuelle: return {NumeroPeriodeAnnee};
    default: return {};
  }
}

// The current service is not attached elsewhere and, when a teacher is
// given, he teaches it; then Test on it decides.
template <class F>
bool Filtrer(std::vector<Cardinal>& Liste, Cardinal NumeroProfesseur, F&& Test) {
  if (!EstServiceNonRattache()) return false;
  if (!Test()) return false;
  if (NumeroProfesseur && !ProfesseurDansServiceCourant(NumeroProfesseur)) return false;
  AjouterTrie(Liste, NumeroCourant());
  return false;
}

template <class TTable, class W>
bool Concernent(const std::vector<Cardinal>& Liste, W&& Parcours) {
  const std::vector<Cardinal>& Modifies = ServicesModifies();
  if (Modifies.empty()) return false;
  auto X = TTable::Courant();
  if (!X) return false;
  typename TTable::TCurseurGarde Garde;
  for (const Cardinal n : Liste) {
    if (!XiAllerANumero(X, n)) continue;
    if (Parcours([&] { return std::binary_search(Modifies.begin(), Modifies.end(), NumeroCourant()); })) return true;
  }
  return false;
}

inline Integer NombreDevoirs(Cardinal Numero, bool AvecSousServices) {
  const auto& F = Ports().NombreDevoirsService;
  return F ? F(Numero, AvecSousServices) : 0;
}

}  // namespace hierarchie_detail
}  // namespace grd
