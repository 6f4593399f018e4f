#include "tables/assessment/HierarchieServices.h"

#include <algorithm>
#include <utility>

#include "engine/UtilisateurConnecte.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/PortsServicesEvaluation.h"
#include "tables/assessment/settings/SousMatiere.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/assessment/subjects/SurMatiere.h"
#include "tables/people/Eleve.h"
#include "tables/people/Professeur.h"
#include "tables/people/ServicesPersonnes.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/OperationsClasses.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "tables/structure/SelectionPeriode.h"
#include "values/Durees.h"
#include "values/PileBasesCourantes.h"

namespace grd {

namespace {
namespace hierarchie_detail {

using XS = grd::Xi<TypeService>;

XS Table() { return TNetService::Courant(); }

Cardinal NumeroCourant() {
  XS X = Table();
  return X ? XiNumeroCourant(X) : 0;
}

// A copy of the current article; False (record emptied) when none.
bool Courant(TypeService& S) { return TService::Lire(NumeroCourant(), S); }

bool EstEntier(const TypeService& S) { return S.IdentServicePere == S.Ident; }
bool EstPartie(const TypeService& S) { return S.NumeroClasse != 0 && S.NumeroGroupe != 0; }

void AjouterTrie(std::vector<Cardinal>& Liste, Cardinal Numero) {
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
bool Visiter(const std::vector<Cardinal>& Numeros, const TRappelService& Rappel) {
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
TypeService CleEnfants(Cardinal IdentPere, Byte EstService) {
  TypeService D;
  D.IdentServicePere = IdentPere;
  D.EstService = EstService;
  return D;
}

// The sub-services of the whole service of that Ident (key 7), those active
// in the context only when asked.
bool SousServicesDeEntier(Cardinal Ident, bool ActifsSeulement, const TRappelService& Rappel) {
  if (!Ident) return false;
  return EnPlace(
      7, CleEnfants(Ident, 0),
      [Ident](const TypeService& S) { return S.IdentServicePere == Ident && S.EstService == 0; },
      [ActifsSeulement](const TypeService&) { return !ActifsSeulement || ServiceCourantActifSelonFiltrePeriode(); },
      Rappel);
}

// The parts of the article: key 7 with its Ident as parent and its kind,
// the article itself left out.
bool PartiesDe(const TypeService& S, Cardinal Numero, const TRappelService& Rappel) {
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
Integer& Profondeur() {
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

bool RelationActive(Cardinal Service, Cardinal Periode) {
  const auto& F = PortsServicesEvaluation().ReglagesPeriodeService;
  TypeReglagesPeriodeService R;
  return F && F(Service, Periode, R) && R.PeriodeActive;
}

// The article whose period settings stand for this one: the parent of a
// part (a part has no settings of its own).
Cardinal ReferenceReglages(Cardinal Numero, const TypeService& S) {
  return EstPartie(S) ? TService::NumeroDIdent(S.IdentServicePere) : Numero;
}

std::string LibelleProfesseur(Cardinal Numero) {
  TypeProfesseur P;
  if (!TProfesseur::Lire(Numero, P)) return {};
  std::string Texte = P.Nom.GetValeur();
  if (!P.Prenom.GetValeur().empty()) Texte += " " + P.Prenom.GetValeur();
  return Texte;
}

std::string LibelleMatiereDe(const TypeService& S) {
  if (S.EstService) {
    TypeMatiere M;
    return TMatiere::Lire(S.NumeroMatiere, M) ? M.Libelle.GetValeur() : std::string();
  }
  TypeSousMatiere M;
  return TNetSousMatiere::Lire(S.NumeroMatiere, M) ? M.Libelle.GetValeur() : std::string();
}

Cardinal MatiereDe(const TypeService& S) {
  if (S.EstService) return S.NumeroMatiere;
  TypeSousMatiere M;
  return TNetSousMatiere::Lire(S.NumeroMatiere, M) ? M.NumeroMatiere : 0;
}

}  // namespace hierarchie_detail
}  // namespace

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

namespace {
namespace hierarchie_detail {

bool ServicesGroupe(const TRappelService& Rappel, bool Entier) {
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
void ServicesEleve(Cardinal Eleve, double DateDebut, double DateFin, std::vector<Cardinal>& Liste) {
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

}  // namespace hierarchie_detail
}  // namespace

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

namespace {
namespace hierarchie_detail {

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

}  // namespace hierarchie_detail
}  // namespace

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

namespace {
namespace hierarchie_detail {

template <class F>
std::vector<Cardinal> ListeCreation(F&& Filtre) {
  return CollecterDansLOrdre([&](const TRappelService& R) {
    return EnPlace(0, TypeService{}, [](const TypeService&) { return true; }, Filtre, R);
  });
}

}  // namespace hierarchie_detail
}  // namespace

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

namespace {
namespace hierarchie_detail {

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

}  // namespace hierarchie_detail
}  // namespace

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

namespace {
namespace hierarchie_detail {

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

}  // namespace hierarchie_detail
}  // namespace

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

}  // namespace grd

namespace grd {

namespace {
namespace hierarchie_detail {

TPortsHierarchieServices& Ports() {
  static TPortsHierarchieServices P;
  return P;
}

// The classes a service reaches: its own, or those of its parts.
std::vector<Cardinal> ClassesDuService(Cardinal Numero) {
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

bool NotesCloseesPourService(Cardinal Periode, Cardinal Numero) {
  for (const Cardinal Classe : ClassesDuService(Numero))
    if (NoteCloturePeriodeClasse(Periode, Classe)) return true;
  return false;
}

bool AvecDevoirsDansPeriode(Cardinal Periode, Cardinal Numero) {
  const auto& F = Ports().ServiceAvecDevoirsDansPeriode;
  return F && F(Periode, Numero);
}

// The periods of a class's notation kind: from the kind's first period to
// the one before the next kind's first, the year alone for kind 3.
std::vector<Cardinal> PeriodesDuGenre(TypeGenreNotation Genre) {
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

}  // namespace hierarchie_detail
}  // namespace

void DefinirPortsHierarchieServices(TPortsHierarchieServices Ports) {
  hierarchie_detail::Ports() = std::move(Ports);
}

const TPortsHierarchieServices& PortsHierarchieServices() { return hierarchie_detail::Ports(); }

void EnregistrerCrochetsHierarchieServices() {
  EnregistrerCrochet("DevoirsPeriodesServices", "tables/assessment (devoirs des services par période)",
                     [] { return static_cast<bool>(hierarchie_detail::Ports().ServiceAvecDevoirsDansPeriode); });
  EnregistrerCrochet("MetaMatieresElevesServices", "tables/assessment (relations des méta-matières et des élèves)",
                     [] { return static_cast<bool>(hierarchie_detail::Ports().RelationMetaMatiereEleve); });
}

// ---- Callbacks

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

namespace {
namespace hierarchie_detail {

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

}  // namespace hierarchie_detail
}  // namespace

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

std::string LibelleCompletAvecProfesseurs(Cardinal Numero, const std::string& Separateur) {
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

}  // namespace grd
