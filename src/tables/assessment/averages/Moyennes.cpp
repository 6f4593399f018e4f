#include "tables/assessment/averages/Moyennes.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "engine/NetDonnee.h"
#include "engine/PortsBase.h"
#include "framework/Evenements.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/averages/RelationEleveService.h"
#include "tables/assessment/marks/Devoir.h"
#include "tables/assessment/marks/NoteDEleve.h"
#include "tables/assessment/settings/ExamenScolaire.h"
#include "tables/assessment/settings/RelationDevoirService.h"
#include "tables/assessment/subjects/MetaMatiere.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/people/ServicesPersonnes.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/OperationsClasses.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "tables/structure/SelectionPeriode.h"

namespace grd {

namespace {
namespace moy_detail {

TPortsMoyennes& Ports() {
  static TPortsMoyennes P;
  return P;
}

// The settings of a service for a period, each with its default when the
// service has none: Booleans False, coefficients 1.00, no rounding.
struct TReglages {
  bool MoyenneParSousMatiere = false;
  bool AvecBonus = false;
  bool UniquementNotesSupA10 = false;
  Word CoefficientService = CoefficientUn;
  Word CoefficientNoteHaute = CoefficientUn;
  Word CoefficientNoteBasse = CoefficientUn;
  TypeArrondi Arrondi = PasDArrondi;
  TypeArrondi ArrondiMoyClasseGroupe = PasDArrondi;
};

TReglages Reglages(Cardinal Service, Cardinal Periode) {
  TReglages R;
  TypeRelationPeriodeService A;
  const Cardinal n = NumeroReglagesService(Service, Periode);
  if (!n || !TRelationPeriodeService::Lire(n, A)) return R;
  R.MoyenneParSousMatiere = A.MoyenneParSousMatiere;
  R.AvecBonus = A.AvecBonus;
  R.UniquementNotesSupA10 = A.UniquementNotesSupA10;
  R.CoefficientService = A.CoefficientService;
  R.CoefficientNoteHaute = A.CoefficientNoteHaute;
  R.CoefficientNoteBasse = A.CoefficientNoteBasse;
  R.Arrondi = A.Arrondi;
  R.ArrondiMoyClasseGroupe = A.ArrondiMoyClasseGroupe;
  return R;
}

Cardinal Courant() {
  grd::Xi<TypeService> X = TNetService::Courant();
  return X ? XiNumeroCourant(X) : 0;
}
void AllerAService(Cardinal Numero) {
  if (grd::Xi<TypeService> X = TNetService::Courant()) XiAllerANumero(X, Numero);
}
Cardinal EleveCourant() {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  return X ? XiNumeroCourant(X) : 0;
}

// Sub-subject averaging of a service: the flag of the service it is
// attached to, else of its parent (a whole service is its own parent); for
// a sub-service without class, true when it holds for one of the services
// attached to it.
bool MoyenneParSousMatiere(Cardinal Service, Cardinal Periode) {
  TypeService A;
  if (!TNetService::Lire(Service, A)) return false;
  if (!A.EstService && !A.NumeroClasse) {
    for (Cardinal S : ListeServicesRattaches(Service, false))
      if (S != Service && MoyenneParSousMatiere(S, Periode)) return true;
    return false;
  }
  const Cardinal Reference = NumeroServiceDIdent(A.IdentServiceRattachement ? A.IdentServiceRattachement
                                                                             : A.IdentServicePere);
  return Reglages(Reference ? Reference : Service, Periode).MoyenneParSousMatiere;
}

// The assignments linked to a service, each once, in the order of the
// links; for a group service without class, those of its parts.
std::vector<Cardinal> DevoirsDuService(Cardinal Service) {
  TypeService A;
  if (!TNetService::Lire(Service, A)) return {};
  std::vector<Cardinal> Services{Service};
  if (!A.NumeroClasse)
    for (Cardinal P : ListeServicesRattaches(Service, false))
      if (P != Service) Services.push_back(P);
  std::vector<Cardinal> Devoirs;
  std::set<Cardinal> Vus;
  for (Cardinal S : Services) {
    std::vector<Cardinal> Liens;
    ListerRelationsDuService(S, Liens);
    for (Cardinal n : Liens) {
      TypeRelationDevoirService R;
      if (TRelationDevoirService::Lire(n, R) && Vus.insert(R.NumeroDevoir).second) Devoirs.push_back(R.NumeroDevoir);
    }
  }
  return Devoirs;
}

// One record per (subject, sub-subject, group, teacher).
struct TMoyenneSousMatiere {
  TReglages Reglages;
  TypeTableauDeNotes Notes;
  TypeTableauDeNotes NotesOutlyra;
};

// The selection made the period Periode of that kind (the dates of free
// dates kept).
void PlacerPeriode(Cardinal Periode, Byte TypePeriode) {
  TSelectionPeriode& S = SelectionPeriode();
  S.PeriodeSelectionnee = Periode;
  S.ModeSelectionPeriode = TypePeriode;
  TypeDatePeriode& F = S.FiltreDatePeriode;
  CalculerDateSelection(TypePeriode, Periode, F, F.DateDebut, F.DateFin);
}

// The rank entry of a genre in the current base's remembered choices.
Cardinal& RangPeriodeParGenre(TypeGenreNotation Genre) {
  return ChoixPeriodeParGenre(IndexBaseCourante())[static_cast<std::size_t>(Genre) + 1];
}

TypeGenreNotation GenreClasse(Cardinal Classe) {
  TypeClasse C;
  return Classe && TClasseScolaire::Lire(Classe, C) ? C.GenreNotation
                                                    : static_cast<TypeGenreNotation>(
                                                          SelectionPeriode().GenreNotationSelection);
}

// The three arrays of an average of averages.
struct TTableaux {
  TypeTableauDeNotes Brute, Principale, Outlyra;
  TTableaux() {
    InitialiserTableauDeNotes(Brute);
    InitialiserTableauDeNotes(Principale);
    InitialiserTableauDeNotes(Outlyra);
  }
  void Ajouter(const TMoyennes& M, Word CoefficientBrute, Word Coefficient, Word CoefficientOutlyra, bool Bonus) {
    AjouterNoteAuTableau(M.MoyenneBrute, CoefficientBrute, false, Bonus, false, NoteVingt, false, Brute);
    AjouterNoteAuTableau(M.Moyenne, Coefficient, false, Bonus, false, NoteVingt, false, Principale);
    if (AvecOutlyra())
      AjouterNoteAuTableau(M.MoyenneOutlyra, CoefficientOutlyra, false, Bonus, false, NoteVingt, false, Outlyra);
  }
};

// The period-by-period year of a computation: for each period of the
// genre (trimesters 1-3 or semesters 4-5 with kind 2 and their rank entry,
// else the year alone with kind 1), Periode(p) gives the period's values
// and Poids(p) its weight.
template <class FCalcul, class FPoids>
void ParcourirPeriodesAnnee(TypeGenreNotation Genre, Cardinal Derniere, FCalcul Calcul, FPoids Poids,
                            TTableaux& T) {
  auto Une = [&](Cardinal Periode, Byte Type, Word Coefficient) {
    PlacerPeriode(Periode, Type);
    const TMoyennes M = Calcul(Periode);
    T.Ajouter(M, Coefficient, Coefficient, Coefficient, false);
  };
  if (Genre == Trimestrielle) {
    for (Cardinal P = 1; P <= std::min<Cardinal>(3, Derniere); ++P) {
      RangPeriodeParGenre(Trimestrielle) = P + 1;
      Une(P, NotationParDefaut, Poids(P));
    }
  } else if (Genre == Semestrielle) {
    for (Cardinal P = 4; P <= 5; ++P) {
      RangPeriodeParGenre(Semestrielle) = P - 2;
      Une(P, NotationParDefaut, Poids(P));
    }
  } else {
    Une(NumeroPeriodeAnnee, AnneeComplete, CoefficientUn);
  }
}

TMoyennes MoyennesEleveService(Cardinal Service, Cardinal Professeur, Cardinal Classe, bool AvecSous,
                               bool AvecAttaches) {
  TMoyennes M;
  if (SelectionPeriode().ModeSelectionPeriode == AnneeComplete)
    CalculerMoyennesAnnuellesEleveService(Service, Professeur, Classe, M.MoyenneBrute, M.Moyenne, M.MoyenneOutlyra);
  else
    CalculerMoyennesEleveService(Service, Professeur, Classe, AvecSous, AvecAttaches, M.MoyenneBrute, M.Moyenne,
                                 M.MoyenneOutlyra);
  return M;
}

bool FacultatifService(Cardinal Service) {
  TNetService::TCurseurGarde Garde;
  AllerAService(Service);
  return FacultatifServiceCourant();
}

// The general averages over the services: Services for the list form
// (zero coefficients reset, not rounded), else rounded with Arrondi.
void MoyennesGenerales(const std::vector<Cardinal>& Liste, Cardinal Professeur, Cardinal Classe, bool FormeListe,
                       TypeArrondi Arrondi, TypeNote& Brute, TypeNote& Moyenne, TypeNote& Outlyra) {
  Brute = Moyenne = Outlyra = NoteAucune;
  if (Liste.empty()) return;
  TNetService::TCurseurGarde Garde;
  TTableaux T;
  for (Cardinal S : Liste) {
    TypeService A;
    if (!TNetService::Lire(S, A) || !A.EstService) continue;
    const bool F = FacultatifService(S);
    const TMoyennes M = MoyennesEleveService(S, Professeur, Classe, true, true);
    T.Ajouter(M, CoefficientUn, CoefficientGeneralService(S), CoefficientUn, F);
  }
  if (FormeListe && T.Principale.Nombre > 1 && T.Principale.NombreNormales > 0) {
    Cardinal Somme = 0;
    for (std::size_t i = 0; i < T.Principale.Nombre; ++i)
      if (EstNoteNumerique(T.Principale.Notes[i]) && !T.Principale.Bonus[i]) Somme += T.Principale.Coefficients[i];
    if (Somme == 0)
      for (std::size_t i = 0; i < T.Principale.Nombre; ++i) T.Principale.Coefficients[i] = CoefficientUn;
  }
  Brute = CalculerMoyenne(T.Brute, false, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt);
  Moyenne = CalculerMoyenne(T.Principale, true, CoefficientUn, CoefficientUn, FormeListe ? PasDArrondi : Arrondi,
                            NoteVingt);
  if (AvecOutlyra())
    Outlyra = FormeListe ? CalculerMoyenne(T.Outlyra, false, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt)
                         : CalculerMoyenne(T.Outlyra, true, CoefficientUn, CoefficientUn, Arrondi, NoteVingt);
}

// ---- The batch memo

using TCleMemo = std::tuple<Integer, Cardinal, Byte, Byte, Cardinal, double, double, Byte, Cardinal, Cardinal, Cardinal,
                            bool, bool, bool, Cardinal>;

// Drops the memo on any change a watched table publishes.
class TObservateurMoyennes : public TObjetAbonne {
  GRD_CLASSE_EN_LIGNE(TObservateurMoyennes, TObjetAbonne)
 public:
  TObservateurMoyennes() : TObjetAbonne(nullptr, false) {}
  bool Recevoir(TObjetAbonnant*, TypeEventId, TObjetInterfacable*) override;
};

struct TLot {
  Integer Profondeur = 0;
  std::map<TCleMemo, TMoyennes> Memo;
  Possede<TObservateurMoyennes> Observateur;
  std::vector<TNetXi*> Tables;
};
TLot& Lot() {
  static TLot L;
  return L;
}

bool TObservateurMoyennes::Recevoir(TObjetAbonnant*, TypeEventId, TObjetInterfacable*) {
  Lot().Memo.clear();
  return true;
}

// The tables whose changes change an average.
constexpr const char* TablesLues[] = {"SERVICE",     "DEVOIR",           "NOTEDELEVE",         "RELATIONDEVOIRSERVICE",
                                      "RELATIONPERIODESERVICE", "RELATIONELEVESERVICE", "RELATIONCLASSEELEVE",
                                      "RELATIONGROUPEELEVE",    "RELATIONPERIODECLASSE", "Classe", "PERIODE",
                                      "MATIERE",     "SOUSMATIERE",      "COEFFICIENTGENERAL", "ELEVE"};

TCleMemo CleMemo(Cardinal Service, Cardinal Professeur, Cardinal Classe, bool AvecSous, bool AvecAttaches) {
  const TSelectionPeriode& S = SelectionPeriode();
  const TypeDatePeriode& F = S.FiltreDatePeriode;
  return {IndexBaseCourante(), S.PeriodeSelectionnee, S.ModeSelectionPeriode, F.Genre, F.Periode, F.DateDebut,
          F.DateFin, S.GenreNotationSelection, Classe, Service, Professeur, AvecSous, AvecAttaches, AvecOutlyra(),
          EleveCourant()};
}

}  // namespace moy_detail
}  // namespace

TLotMoyennes::TLotMoyennes() {
  moy_detail::TLot& L = moy_detail::Lot();
  if (L.Profondeur++ > 0) return;
  L.Observateur.reset(grd::Creer<moy_detail::TObservateurMoyennes>());
  for (const char* Nom : moy_detail::TablesLues)
    if (TNetXi* T = TableNetXiDeNom(BaseDIndexCourant(), Nom)) {
      T->Abonner(L.Observateur.get(), {EvtNetTableApresCommande()});
      L.Tables.push_back(T);
    }
}

TLotMoyennes::~TLotMoyennes() {
  moy_detail::TLot& L = moy_detail::Lot();
  if (--L.Profondeur > 0) return;
  for (TNetXi* T : L.Tables) T->Desabonner(L.Observateur.get());
  L.Tables.clear();
  L.Memo.clear();
  L.Observateur.reset();
}

std::size_t NombreMoyennesMemorisees() { return moy_detail::Lot().Memo.size(); }

bool& AvecOutlyra() {
  static bool Valeur = false;
  return Valeur;
}

void DefinirPortsMoyennes(TPortsMoyennes Ports) { moy_detail::Ports() = std::move(Ports); }
const TPortsMoyennes& PortsMoyennes() { return moy_detail::Ports(); }

void EnregistrerCrochetsMoyennes() {
  EnregistrerCrochet("PortsMoyennes", "tables", [] {
    const auto& P = moy_detail::Ports();
    return UnDefini(P.AccederCoefficientGeneral, P.NoteOutlyra);
  });
}

Word CoefficientGeneralService(Cardinal NumeroService) {
  const auto& F = moy_detail::Ports().AccederCoefficientGeneral;
  return F ? F(NumeroService) : CoefficientUn;
}

TypeNote NoteOutlyra(TypeNote Note) {
  const auto& F = moy_detail::Ports().NoteOutlyra;
  return F && EstNoteNumerique(Note) ? F(Note) : Note;
}

Cardinal NumeroReglagesService(Cardinal NumeroService, Cardinal Periode) {
  TypeService A;
  if (!NumeroService || !TNetService::Lire(NumeroService, A)) return 0;
  Cardinal Reference = NumeroService;
  if (A.NumeroClasse && A.NumeroGroupe) {
    TNetService::TCurseurGarde Garde;
    moy_detail::AllerAService(NumeroService);
    Reference = AccederServiceDeGroupeEntier() ? moy_detail::Courant() : 0;
  }
  return Reference ? TRelationPeriodeService::Numero(Periode, Reference) : 0;
}

// ---- A student in a service

namespace {
namespace moy_detail {
void MoyennesEleveServicePeriode(Cardinal NumeroService, Cardinal NumeroProfesseur, Cardinal NumeroClasse,
                                 bool AvecSousServices, bool AvecServicesAttaches, TypeNote& MoyenneBrute,
                                 TypeNote& Moyenne, TypeNote& MoyenneOutlyra) {
  const TypeDatePeriode Dates = SelectionPeriode().FiltreDatePeriode;
  MoyenneBrute = Moyenne = MoyenneOutlyra = NoteAucune;
  if (!EleveCourantDansService(NumeroService, NumeroClasse, Dates.DateDebut, Dates.DateFin)) return;
  TNetService::TCurseurGarde GardeServices;
  TNetDevoir::TCurseurGarde GardeDevoirs;
  TNetNoteDEleve::TCurseurGarde GardeNotes;
  const Cardinal PeriodeReglages = Dates.Periode;
  const TReglages ReglagesService = Reglages(NumeroService, PeriodeReglages);
  const Cardinal Eleve = EleveCourant();
  const bool Outlyra = AvecOutlyra();

  // The services read, in ascending Numero order.
  std::set<Cardinal> Services;
  auto AvecSesSousServices = [&](Cardinal S) {
    Services.insert(S);
    if (!AvecSousServices) return;
    AllerAService(S);
    ParcourirSousServices([&] { return Services.insert(Courant()), false; }, true, Dates);
  };
  AvecSesSousServices(NumeroService);
  if (AvecServicesAttaches) {
    std::vector<Cardinal> Attaches;
    AllerAService(NumeroService);
    ParcourirServicesAttaches([&] { return Attaches.push_back(Courant()), false; });
    for (Cardinal S : Attaches) AvecSesSousServices(S);
  }

  // The sub-subject records, in creation order.
  std::map<std::tuple<Cardinal, Cardinal, Cardinal, Cardinal>, std::size_t> Cles;
  std::vector<TMoyenneSousMatiere> Enregistrements;
  for (Cardinal S : Services) {
    TypeService A;
    if (!TNetService::Lire(S, A)) continue;
    if (NumeroProfesseur && A.NumeroProfesseur != NumeroProfesseur) continue;
    const auto Cle = A.EstService ? std::tuple{A.NumeroMatiere, Cardinal{0}, A.NumeroGroupe, A.NumeroProfesseur}
                                  : std::tuple{TService::NumeroMatiereService(S), A.NumeroMatiere, A.NumeroGroupe,
                                               A.NumeroProfesseur};
    auto [Position, Nouveau] = Cles.emplace(Cle, Enregistrements.size());
    if (Nouveau) {
      TMoyenneSousMatiere E;
      E.Reglages = Reglages(S, PeriodeReglages);
      E.Reglages.MoyenneParSousMatiere = MoyenneParSousMatiere(S, PeriodeReglages);
      InitialiserTableauDeNotes(E.Notes);
      if (Outlyra) InitialiserTableauDeNotes(E.NotesOutlyra);
      Enregistrements.push_back(std::move(E));
    }
    TMoyenneSousMatiere& E = Enregistrements[Position->second];
    if (!EleveCourantDansService(S, NumeroClasse, Dates.DateDebut, Dates.DateFin)) {
      AjouterNoteAuTableau(NoteAucune, CoefficientUn, false, false, false, NoteVingt, false, E.Notes);
      if (Outlyra) AjouterNoteAuTableau(NoteAucune, CoefficientUn, false, false, false, NoteVingt, false, E.NotesOutlyra);
      continue;
    }
    for (Cardinal Devoir : DevoirsDuService(S)) {
      TypeDevoir D;
      if (!TDevoir::Lire(Devoir, D)) continue;
      const Cardinal Classe = NumeroClasse ? NumeroClasse : ClasseEleveCourantALaDate(D.DateDevoir);
      if (!DevoirCompteDansPeriodeAffichee(Devoir, Classe, Classe != 0)) continue;
      if (!EleveCourantDansClasseALaDate(Classe, D.DateDevoir)) continue;
      if (!AccederNoteDEleve(Devoir, Eleve)) continue;
      const TypeNote Note = TNetNoteDEleve::Courant()->Note;
      const bool Facultative = D.Facultatif && !D.Bonus;
      const bool Bonus = D.Facultatif && D.Bonus;
      AjouterNoteAuTableau(Note, D.Coefficient, Facultative, Bonus, E.Reglages.UniquementNotesSupA10, D.Bareme,
                           D.RamenerSur20, E.Notes);
      if (Outlyra)
        AjouterNoteAuTableau(NoteOutlyra(Note), D.Coefficient, Facultative, Bonus, E.Reglages.UniquementNotesSupA10,
                             D.Bareme, D.RamenerSur20, E.NotesOutlyra);
    }
  }

  TTableaux T;
  for (TMoyenneSousMatiere& E : Enregistrements) {
    const TReglages& R = E.Reglages;
    if (R.MoyenneParSousMatiere) {
      const TypeNote Brute = CalculerMoyenne(E.Notes, false, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt);
      const TypeNote M =
          CalculerMoyenne(E.Notes, true, R.CoefficientNoteHaute, R.CoefficientNoteBasse, R.Arrondi, NoteVingt);
      AjouterNoteAuTableau(Brute, CoefficientUn, false, false, false, NoteVingt, false, T.Brute);
      AjouterNoteAuTableau(M, R.CoefficientService, false, false, false, NoteVingt, false, T.Principale);
      if (Outlyra) {
        const TypeNote O = CalculerMoyenne(E.NotesOutlyra, true, R.CoefficientNoteHaute, R.CoefficientNoteBasse,
                                           R.Arrondi, NoteVingt);
        AjouterNoteAuTableau(O, R.CoefficientService, false, false, false, NoteVingt, false, T.Outlyra);
      }
    } else {
      ExtraireNotesDuTableau(E.Notes, T.Brute, true, false, false, false, false);
      ExtraireNotesDuTableau(E.Notes, T.Principale, true, false, false, false, false);
      if (Outlyra) ExtraireNotesDuTableau(E.NotesOutlyra, T.Outlyra, true, false, false, false, false);
    }
  }
  TypeService Lui;
  if (TNetService::Lire(NumeroService, Lui) && Lui.EstService &&
      !MoyenneParSousMatiere(NumeroService, PeriodeReglages))
    AppliquerCoefficientsExtremes(T.Principale, ReglagesService.CoefficientNoteHaute,
                                  ReglagesService.CoefficientNoteBasse);
  MoyenneBrute = CalculerMoyenne(T.Brute, false, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt);
  Moyenne = CalculerMoyenne(T.Principale, true, CoefficientUn, CoefficientUn, ReglagesService.Arrondi, NoteVingt);
  if (Outlyra)
    MoyenneOutlyra = CalculerMoyenne(T.Outlyra, true, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt);
  AllerAService(NumeroService);
  Moyenne = AjouterNoteSignee(Moyenne, BonusEleveCourantService(SelectionPeriode().PeriodeSelectionnee, false));
}
}  // namespace moy_detail
}  // namespace

void CalculerMoyennesEleveService(Cardinal NumeroService, Cardinal NumeroProfesseur, Cardinal NumeroClasse,
                                  bool AvecSousServices, bool AvecServicesAttaches, TypeNote& MoyenneBrute,
                                  TypeNote& Moyenne, TypeNote& MoyenneOutlyra) {
  using namespace moy_detail;
  TLot& L = Lot();
  if (L.Profondeur == 0) {
    MoyennesEleveServicePeriode(NumeroService, NumeroProfesseur, NumeroClasse, AvecSousServices, AvecServicesAttaches,
                                MoyenneBrute, Moyenne, MoyenneOutlyra);
    return;
  }
  const TCleMemo Cle = CleMemo(NumeroService, NumeroProfesseur, NumeroClasse, AvecSousServices, AvecServicesAttaches);
  if (auto it = L.Memo.find(Cle); it != L.Memo.end()) {
    MoyenneBrute = it->second.MoyenneBrute;
    Moyenne = it->second.Moyenne;
    MoyenneOutlyra = it->second.MoyenneOutlyra;
    return;
  }
  MoyennesEleveServicePeriode(NumeroService, NumeroProfesseur, NumeroClasse, AvecSousServices, AvecServicesAttaches,
                              MoyenneBrute, Moyenne, MoyenneOutlyra);
  L.Memo.emplace(Cle, TMoyennes{MoyenneBrute, Moyenne, MoyenneOutlyra});
}

void CalculerMoyennesEleveServicePeriode(Cardinal NumeroService, Cardinal NumeroProfesseur, Cardinal NumeroClasse,
                                         Cardinal Periode, Byte TypePeriode, TypeNote& MoyenneBrute,
                                         TypeNote& Moyenne, TypeNote& MoyenneOutlyra) {
  TGardeSelectionPeriode Garde;
  moy_detail::PlacerPeriode(Periode, TypePeriode);
  CalculerMoyennesEleveService(NumeroService, NumeroProfesseur, NumeroClasse, true, true, MoyenneBrute, Moyenne,
                               MoyenneOutlyra);
}

namespace {
namespace moy_detail {
void Annuelles(Cardinal Service, Cardinal Professeur, Cardinal Classe, Cardinal Derniere, TypeNote& Brute,
               TypeNote& Moyenne, TypeNote& Outlyra, TypeTableauDeNotes* TableauPeriodes) {
  Brute = Moyenne = Outlyra = NoteAucune;
  const TypeGenreNotation Genre = GenreClasse(Classe);
  if (Derniere < 3 && Genre != Trimestrielle) return;
  TGardeSelectionPeriode Garde;
  TNetPeriode::TCurseurGarde GardePeriodes;
  TTableaux T;
  ParcourirPeriodesAnnee(
      Genre, Derniere,
      [&](Cardinal) {
        TMoyennes M;
        CalculerMoyennesEleveService(Service, Professeur, Classe, true, true, M.MoyenneBrute, M.Moyenne,
                                     M.MoyenneOutlyra);
        return M;
      },
      [&](Cardinal Periode) { return CoefficientPeriodeClasse(Classe, Periode); }, T);
  const TypeArrondi A = Reglages(Service, 0).Arrondi;
  Brute = CalculerMoyenne(T.Brute, false, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt);
  Moyenne = CalculerMoyenne(T.Principale, true, CoefficientUn, CoefficientUn, A, NoteVingt);
  if (TableauPeriodes) {
    LibererTableauDeNotes(*TableauPeriodes);
    CopierTableauDeNotes(T.Principale, *TableauPeriodes);
  }
  if (AvecOutlyra()) Outlyra = CalculerMoyenne(T.Outlyra, true, CoefficientUn, CoefficientUn, A, NoteVingt);
}
}  // namespace moy_detail
}  // namespace

void CalculerMoyennesAnnuellesEleveService(Cardinal NumeroService, Cardinal NumeroProfesseur, Cardinal NumeroClasse,
                                           TypeNote& MoyenneBrute, TypeNote& Moyenne, TypeNote& MoyenneOutlyra,
                                           TypeTableauDeNotes* TableauPeriodes) {
  moy_detail::Annuelles(NumeroService, NumeroProfesseur, NumeroClasse, 3, MoyenneBrute, Moyenne, MoyenneOutlyra,
                        TableauPeriodes);
}

void CalculerMoyennesAnnuellesEleve(Cardinal NumeroEleve, Cardinal NumeroService, Cardinal NumeroProfesseur,
                                    Cardinal NumeroClasse, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                    TypeNote& MoyenneOutlyra, TypeTableauDeNotes* TableauPeriodes) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return;
  TNetEleve::TCurseurGarde Garde;
  if (!XiAllerANumero(X, NumeroEleve)) return;
  CalculerMoyennesAnnuellesEleveService(NumeroService, NumeroProfesseur, NumeroClasse, MoyenneBrute, Moyenne,
                                        MoyenneOutlyra, TableauPeriodes);
}

void CalculerMoyennesDeuxPremiersTrimestresEleveService(Cardinal NumeroService, Cardinal NumeroProfesseur,
                                                        Cardinal NumeroClasse, TypeNote& MoyenneBrute,
                                                        TypeNote& Moyenne, TypeNote& MoyenneOutlyra,
                                                        TypeTableauDeNotes* TableauPeriodes) {
  if (SelectionPeriode().GenreNotationSelection != Trimestrielle) return;
  moy_detail::Annuelles(NumeroService, NumeroProfesseur, NumeroClasse, 2, MoyenneBrute, Moyenne, MoyenneOutlyra,
                        TableauPeriodes);
}

TypeNote BonusEleveCourantService(Cardinal Periode, bool SansCondition) {
  const Cardinal Service = moy_detail::Courant();
  TypeService A;
  if (!Periode || !TNetService::Lire(Service, A) || !A.EstService || A.IdentServiceRattachement) return 0;
  const Cardinal n = NumeroReglagesService(Service, Periode);
  TypeRelationPeriodeService R;
  if (!n || !TRelationPeriodeService::Lire(n, R) || !(R.AvecBonus || SansCondition)) return 0;
  TypeRelationEleveService B;
  const Cardinal Relation = NumeroRelationEleveService(moy_detail::EleveCourant(), n);
  return Relation && TNetRelationEleveService::Lire(Relation, B) ? B.Bonus : 0;
}

// ---- General averages

void CalculerMoyennesGeneralesEleveServices(const std::vector<Cardinal>& ListeServices, Cardinal NumeroProfesseur,
                                            Cardinal NumeroClasse, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                            TypeNote& MoyenneOutlyra) {
  moy_detail::MoyennesGenerales(ListeServices, NumeroProfesseur, NumeroClasse, true, PasDArrondi, MoyenneBrute,
                                Moyenne, MoyenneOutlyra);
}

void CalculerMoyennesGeneralesEleveCourant(Cardinal NumeroProfesseur, Cardinal NumeroClasse, TypeNote& MoyenneBrute,
                                           TypeNote& Moyenne, TypeNote& MoyenneOutlyra) {
  const TypeDatePeriode Dates = SelectionPeriode().FiltreDatePeriode;
  std::vector<Cardinal> Liste;
  {
    TNetService::TCurseurGarde Garde;
    ParcourirServicesEleveCourantEntreDates(
        [&] {
          const TypeService& A = *TNetService::Courant();
          if (!A.IdentServiceRattachement && (!A.NumeroClasse || !NumeroClasse || A.NumeroClasse == NumeroClasse))
            Liste.push_back(moy_detail::Courant());
          return false;
        },
        Dates.DateDebut, Dates.DateFin);
  }
  std::sort(Liste.begin(), Liste.end());
  Liste.erase(std::unique(Liste.begin(), Liste.end()), Liste.end());
  moy_detail::MoyennesGenerales(Liste, NumeroProfesseur, NumeroClasse, false,
                                ArrondiPeriodeClasse(NumeroClasse, Dates.Periode), MoyenneBrute, Moyenne,
                                MoyenneOutlyra);
}

void CalculerMoyennesGeneralesElevePeriode(Cardinal NumeroEleve, Cardinal NumeroProfesseur, Cardinal NumeroClasse,
                                           Cardinal Periode, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                           TypeNote& MoyenneOutlyra) {
  MoyenneBrute = Moyenne = MoyenneOutlyra = NoteAucune;
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return;
  TNetEleve::TCurseurGarde GardeEleve;
  if (!XiAllerANumero(X, NumeroEleve)) return;
  TGardeSelectionPeriode Garde;
  moy_detail::PlacerPeriode(Periode, NotationParDefaut);
  CalculerMoyennesGeneralesEleveCourant(NumeroProfesseur, NumeroClasse, MoyenneBrute, Moyenne, MoyenneOutlyra);
}

void CalculerMoyennesGeneralesAnnuellesEleveCourant(Cardinal NumeroProfesseur, Cardinal NumeroClasse,
                                                    TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                                    TypeNote& MoyenneOutlyra, TypeTableauDeNotes* TableauPeriodes) {
  using namespace moy_detail;
  TGardeSelectionPeriode Garde;
  const auto Genre = static_cast<TypeGenreNotation>(SelectionPeriode().GenreNotationSelection);
  TTableaux T;
  ParcourirPeriodesAnnee(
      Genre, 3,
      [&](Cardinal Periode) {
        TMoyennes M;
        CalculerMoyennesGeneralesEleveCourant(NumeroProfesseur, NumeroClasse, M.MoyenneBrute, M.Moyenne,
                                              M.MoyenneOutlyra);
        ArrondirNote(M.Moyenne, ArrondiPeriodeClasse(NumeroClasse, Periode));
        return M;
      },
      [&](Cardinal Periode) { return CoefficientPeriodeClasse(NumeroClasse, Periode); }, T);
  const TypeArrondi A = ArrondiPeriodeClasse(NumeroClasse, 0);
  MoyenneBrute = CalculerMoyenne(T.Brute, false, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt);
  Moyenne = CalculerMoyenne(T.Principale, true, CoefficientUn, CoefficientUn, A, NoteVingt);
  if (TableauPeriodes) {
    LibererTableauDeNotes(*TableauPeriodes);
    CopierTableauDeNotes(T.Principale, *TableauPeriodes);
  }
  MoyenneOutlyra = AvecOutlyra() ? CalculerMoyenne(T.Outlyra, true, CoefficientUn, CoefficientUn, A, NoteVingt)
                                 : NoteAucune;
}

// ---- Classes

namespace {
namespace moy_detail {

// The averages of a service over a class's or a group's students (listed
// once the cursors are saved; each made current, then averaged in the class
// ClasseDeLEleve gives), and the rank of one of them; the student and
// service cursors kept.
void MoyennesServiceDesEleves(const std::function<std::vector<Cardinal>()>& ListeEleves,
                              const std::function<Cardinal()>& ClasseDeLEleve,
                              const TypeDatePeriode& Dates, Cardinal NumeroService, Cardinal NumeroEleveRang,
                              bool AvecSousServices, bool AvecServicesAttaches, TypeNote& MoyenneBrute,
                              TypeNote& Moyenne, TypeNote& MoyenneOutlyra, Integer& Rang,
                              TypeTableauDeNotes* Tableau) {
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  TNetEleve::TCurseurGarde GardeEleves;
  TNetService::TCurseurGarde GardeServices;
  TypeNote R = NoteVide;
  const bool F = FacultatifService(NumeroService);
  TTableaux T;
  for (Cardinal Eleve : ListeEleves()) {
    if (!XiAllerANumero(E, Eleve)) continue;
    const Cardinal Classe = ClasseDeLEleve();
    const TMoyennes M = MoyennesEleveService(NumeroService, 0, Classe, AvecSousServices, AvecServicesAttaches);
    if (Eleve == NumeroEleveRang) R = M.Moyenne;
    T.Ajouter(M, CoefficientUn, CoefficientUn, CoefficientUn, F);
  }
  const TReglages Reg = Reglages(NumeroService, Dates.Periode);
  MoyenneBrute = CalculerMoyenne(T.Brute, false, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt);
  Moyenne = CalculerMoyenne(T.Principale, true, CoefficientUn, CoefficientUn, Reg.ArrondiMoyClasseGroupe, NoteVingt);
  if (AvecOutlyra())
    MoyenneOutlyra = CalculerMoyenne(T.Outlyra, false, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt);
  Rang = NumeroEleveRang && EstNoteNumerique(R) ? RangDeNote(R, NoteVingt, T.Principale) : 0;
  if (Tableau)
    for (std::size_t i = 0; i < T.Principale.Nombre; ++i)
      AjouterNoteAuTableau(T.Principale.Notes[i], CoefficientUn, false, false, false, NoteVingt, false, *Tableau);
}

}  // namespace moy_detail
}  // namespace

void CalculerMoyennesClasseService(Cardinal NumeroService, Cardinal NumeroEleveRang, bool AvecSousServices,
                                   bool AvecServicesAttaches, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                   TypeNote& MoyenneOutlyra, Integer& Rang, TypeTableauDeNotes* Tableau) {
  MoyenneBrute = Moyenne = MoyenneOutlyra = NoteAucune;
  Rang = 0;
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  if (!C || !TNetEleve::Courant()) return;
  const Cardinal Classe = XiNumeroCourant(C);
  const TypeDatePeriode Dates = SelectionPeriode().FiltreDatePeriode;
  moy_detail::MoyennesServiceDesEleves(
      [&] { return ElevesDeClasse(Classe, Dates.DateDebut, Dates.DateFin, false); }, [Classe] { return Classe; }, Dates,
      NumeroService, NumeroEleveRang, AvecSousServices, AvecServicesAttaches, MoyenneBrute, Moyenne, MoyenneOutlyra,
      Rang, Tableau);
}

void CalculerMoyennesClasseServicePeriodeDeClasse(Cardinal NumeroClasse, Cardinal NumeroService, Cardinal Periode,
                                                  Byte TypePeriode, Cardinal NumeroEleveRang,
                                                  TypeTableauDeNotes* Tableau, Integer& Rang,
                                                  TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                                  TypeNote& MoyenneOutlyra) {
  MoyenneBrute = Moyenne = MoyenneOutlyra = NoteAucune;
  Rang = 0;
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  if (!C) return;
  TNetClasse::TCurseurGarde GardeClasse;
  if (!XiAllerANumero(C, NumeroClasse)) return;
  TGardeSelectionPeriode Garde;
  moy_detail::PlacerPeriode(Periode, TypePeriode);
  CalculerMoyennesClasseService(NumeroService, NumeroEleveRang, true, true, MoyenneBrute, Moyenne, MoyenneOutlyra,
                                Rang, Tableau);
}

void CalculerMoyennesGeneralesClasse(Cardinal NumeroClasse, Cardinal NumeroProfesseur, Cardinal NumeroEleveRang,
                                     TypeTableauDeNotes* Tableau, Integer& Rang, TypeNote& MoyenneBrute,
                                     TypeNote& Moyenne, TypeNote& MoyenneOutlyra) {
  using namespace moy_detail;
  MoyenneBrute = Moyenne = MoyenneOutlyra = NoteAucune;
  Rang = 0;
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  if (!C || !E) return;
  TNetClasse::TCurseurGarde GardeClasse;
  TNetEleve::TCurseurGarde GardeEleves;
  if (!XiAllerANumero(C, NumeroClasse)) return;
  const TypeDatePeriode Dates = SelectionPeriode().FiltreDatePeriode;
  TypeNote R = NoteVide;
  TTableaux T;
  for (Cardinal Eleve : ElevesDeClasse(NumeroClasse, Dates.DateDebut, Dates.DateFin, false)) {
    if (!XiAllerANumero(E, Eleve)) continue;
    TMoyennes M;
    CalculerMoyennesGeneralesEleveCourant(NumeroProfesseur, NumeroClasse, M.MoyenneBrute, M.Moyenne,
                                          M.MoyenneOutlyra);
    if (Eleve == NumeroEleveRang) R = M.Moyenne;
    T.Ajouter(M, CoefficientUn, CoefficientUn, CoefficientUn, false);
  }
  MoyenneBrute = CalculerMoyenne(T.Brute, false, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt);
  Moyenne = CalculerMoyenne(T.Principale, false, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt);
  if (AvecOutlyra())
    MoyenneOutlyra = CalculerMoyenne(T.Outlyra, false, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt);
  Rang = NumeroEleveRang && EstNoteNumerique(R) ? RangDeNote(R, NoteVingt, T.Principale) : 0;
  if (Tableau)
    for (std::size_t i = 0; i < T.Principale.Nombre; ++i)
      AjouterNoteAuTableau(T.Principale.Notes[i], CoefficientUn, false, false, false, NoteVingt, false, *Tableau);
}

// ---- Meta-subjects

namespace {
namespace moy_detail {

using TFiltre = std::function<bool(std::vector<Cardinal>& Liste)>;

// The current student's services over the period that the filter keeps.
std::vector<Cardinal> ServicesEleveFiltres(const TFiltre& Filtre) {
  const TypeDatePeriode Dates = SelectionPeriode().FiltreDatePeriode;
  std::vector<Cardinal> Liste;
  TNetService::TCurseurGarde Garde;
  ParcourirServicesEleveCourantEntreDates([&] { return Filtre(Liste); }, Dates.DateDebut, Dates.DateFin);
  return Liste;
}

TMoyennes MoyennesMeta(const TFiltre& Filtre, Cardinal Professeur, Cardinal Classe) {
  TMoyennes M;
  const std::vector<Cardinal> Liste = ServicesEleveFiltres(Filtre);
  if (Liste.empty()) return M;
  MoyennesGenerales(Liste, Professeur, Classe, true, PasDArrondi, M.MoyenneBrute, M.Moyenne, M.MoyenneOutlyra);
  return M;
}

// The same over the year: kind 1 and the year's dates, put back after.
TMoyennes MoyennesMetaAnnuelles(const TFiltre& Filtre, Cardinal Professeur, Cardinal Classe) {
  TGardeSelectionPeriode Garde;
  TSelectionPeriode& S = SelectionPeriode();
  S.ModeSelectionPeriode = AnneeComplete;
  CalculerDateSelection(AnneeComplete, S.PeriodeSelectionnee, S.FiltreDatePeriode, 0, 0);
  return MoyennesMeta(Filtre, Professeur, Classe);
}

void Sortir(const TMoyennes& M, TypeNote& Brute, TypeNote& Moyenne, TypeNote& Outlyra) {
  Brute = M.MoyenneBrute;
  Moyenne = M.Moyenne;
  Outlyra = M.MoyenneOutlyra;
}

TFiltre FiltreMeta(Cardinal Meta, Cardinal Professeur) {
  return [=](std::vector<Cardinal>& L) { return FiltreServiceMetaMatiere(L, Meta, Professeur); };
}
TFiltre FiltreMetaEleve(Cardinal Meta, Cardinal Professeur) {
  return [=](std::vector<Cardinal>& L) { return FiltreServiceMetaMatiereEleve(L, Meta, Professeur); };
}
TFiltre FiltreMetas(const std::vector<Cardinal>& Metas, Cardinal Professeur) {
  std::vector<Cardinal> Triees = Metas;
  std::sort(Triees.begin(), Triees.end());
  return [=](std::vector<Cardinal>& L) { return FiltreServiceListeMetaMatieres(L, Triees, Professeur); };
}

// The simple means of the students' three values.
struct TMoyenneSimple {
  TTableaux T;
  void Ajouter(const TMoyennes& M) { T.Ajouter(M, CoefficientUn, CoefficientUn, CoefficientUn, false); }
  TMoyennes Resultat() const {
    TMoyennes M;
    M.MoyenneBrute = CalculerMoyenne(T.Brute, false, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt);
    M.Moyenne = CalculerMoyenne(T.Principale, false, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt);
    if (AvecOutlyra())
      M.MoyenneOutlyra = CalculerMoyenne(T.Outlyra, false, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt);
    return M;
  }
};

// Each student of the current class with his meta-subject averages in it,
// when the class has services of the meta-subject.
void ElevesClasseMeta(const TFiltre& Filtre, Cardinal Professeur, const std::function<void(const TMoyennes&)>& Ajouter) {
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  if (!C || !E) return;
  const Cardinal Classe = XiNumeroCourant(C);
  std::vector<Cardinal> Services;
  {
    TNetService::TCurseurGarde Garde;
    ParcourirServicesClasseCourante([&] { return Filtre(Services); }, true);
  }
  if (Services.empty()) return;
  const TypeDatePeriode Dates = SelectionPeriode().FiltreDatePeriode;
  TNetEleve::TCurseurGarde GardeEleves;
  for (Cardinal Eleve : ElevesDeClasse(Classe, Dates.DateDebut, Dates.DateFin, false)) {
    if (!XiAllerANumero(E, Eleve)) continue;
    Ajouter(MoyennesMeta(Filtre, Professeur, Classe));
  }
}

}  // namespace moy_detail
}  // namespace

void CalculerMoyennesEleveMetaMatiere(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur, Cardinal NumeroClasse,
                                      TypeNote& MoyenneBrute, TypeNote& Moyenne, TypeNote& MoyenneOutlyra) {
  using namespace moy_detail;
  Sortir(MoyennesMeta(FiltreMeta(NumeroMetaMatiere, NumeroProfesseur), NumeroProfesseur, NumeroClasse), MoyenneBrute,
         Moyenne, MoyenneOutlyra);
}
void CalculerMoyennesEleveMetaMatiereExamen(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur,
                                            Cardinal NumeroClasse, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                            TypeNote& MoyenneOutlyra) {
  using namespace moy_detail;
  Sortir(MoyennesMeta(FiltreMetaEleve(NumeroMetaMatiere, NumeroProfesseur), NumeroProfesseur, NumeroClasse),
         MoyenneBrute, Moyenne, MoyenneOutlyra);
}
void CalculerMoyennesEleveMetaMatieres(const std::vector<Cardinal>& ListeMetaMatieres, Cardinal NumeroProfesseur,
                                       Cardinal NumeroClasse, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                       TypeNote& MoyenneOutlyra) {
  using namespace moy_detail;
  Sortir(MoyennesMeta(FiltreMetas(ListeMetaMatieres, NumeroProfesseur), NumeroProfesseur, NumeroClasse),
         MoyenneBrute, Moyenne, MoyenneOutlyra);
}
void CalculerMoyennesAnnuellesEleveMetaMatiere(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur,
                                               Cardinal NumeroClasse, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                               TypeNote& MoyenneOutlyra) {
  using namespace moy_detail;
  Sortir(MoyennesMetaAnnuelles(FiltreMeta(NumeroMetaMatiere, NumeroProfesseur), NumeroProfesseur, NumeroClasse),
         MoyenneBrute, Moyenne, MoyenneOutlyra);
}
void CalculerMoyennesAnnuellesEleveMetaMatiereExamen(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur,
                                                     Cardinal NumeroClasse, TypeNote& MoyenneBrute,
                                                     TypeNote& Moyenne, TypeNote& MoyenneOutlyra) {
  using namespace moy_detail;
  Sortir(MoyennesMetaAnnuelles(FiltreMetaEleve(NumeroMetaMatiere, NumeroProfesseur), NumeroProfesseur, NumeroClasse),
         MoyenneBrute, Moyenne, MoyenneOutlyra);
}
void CalculerMoyennesAnnuellesEleveMetaMatieres(const std::vector<Cardinal>& ListeMetaMatieres,
                                                Cardinal NumeroProfesseur, Cardinal NumeroClasse,
                                                TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                                TypeNote& MoyenneOutlyra) {
  using namespace moy_detail;
  Sortir(MoyennesMetaAnnuelles(FiltreMetas(ListeMetaMatieres, NumeroProfesseur), NumeroProfesseur, NumeroClasse),
         MoyenneBrute, Moyenne, MoyenneOutlyra);
}

// ---- Groups of students

void CalculerMoyennesServiceCourant(Cardinal NumeroProfesseur, Cardinal NumeroClasse, bool AvecSousServices,
                                    TypeNote& MoyenneBrute, TypeNote& Moyenne, TypeNote& MoyenneOutlyra,
                                    bool AvecServicesAttaches) {
  using namespace moy_detail;
  const Cardinal Service = Courant();
  const TypeDatePeriode Dates = SelectionPeriode().FiltreDatePeriode;
  TMoyenneSimple S;
  ParcourirElevesServiceCourant(
      [&] {
        S.Ajouter(MoyennesEleveService(Service, NumeroProfesseur, NumeroClasse, AvecSousServices, AvecServicesAttaches));
        return false;
      },
      Dates.DateDebut, Dates.DateFin);
  AllerAService(Service);
  Sortir(S.Resultat(), MoyenneBrute, Moyenne, MoyenneOutlyra);
}

void CalculerMoyennesGroupeService(Cardinal NumeroService, Cardinal NumeroEleveRang, bool AvecSousServices,
                                   bool AvecServicesAttaches, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                   TypeNote& MoyenneOutlyra, Integer& Rang, TypeTableauDeNotes* Tableau) {
  MoyenneBrute = Moyenne = MoyenneOutlyra = NoteAucune;
  Rang = 0;
  grd::Xi<TypeGroupe> G = TNetGroupe::Courant();
  if (!G || !TNetEleve::Courant()) return;
  const TypeDatePeriode Dates = SelectionPeriode().FiltreDatePeriode;
  moy_detail::MoyennesServiceDesEleves(
      [&] { return ElevesDuGroupe(XiNumeroCourant(G), Dates.DateDebut, Dates.DateFin, false); },
      [&Dates] { return ClasseEleveCourantALaDate(Dates.DateFin); }, Dates, NumeroService, NumeroEleveRang,
      AvecSousServices, AvecServicesAttaches, MoyenneBrute, Moyenne, MoyenneOutlyra, Rang, Tableau);
}

void CalculerMoyennesClasseMetaMatiere(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur, TypeNote& MoyenneBrute,
                                       TypeNote& Moyenne, TypeNote& MoyenneOutlyra) {
  using namespace moy_detail;
  TMoyenneSimple S;
  ElevesClasseMeta(FiltreMeta(NumeroMetaMatiere, NumeroProfesseur), NumeroProfesseur,
                   [&](const TMoyennes& M) { S.Ajouter(M); });
  Sortir(S.Resultat(), MoyenneBrute, Moyenne, MoyenneOutlyra);
}

void CalculerMoyennesNiveauMetaMatiere(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur, TypeNote& MoyenneBrute,
                                       TypeNote& Moyenne, TypeNote& MoyenneOutlyra) {
  using namespace moy_detail;
  TMoyenneSimple S;
  TNetClasse::TCurseurGarde Garde;
  ParcourirClassesNiveauCourant([&] {
    TMoyennes M;
    CalculerMoyennesClasseMetaMatiere(NumeroMetaMatiere, NumeroProfesseur, M.MoyenneBrute, M.Moyenne,
                                      M.MoyenneOutlyra);
    S.Ajouter(M);
    return false;
  });
  Sortir(S.Resultat(), MoyenneBrute, Moyenne, MoyenneOutlyra);
}

void CalculerMoyennesNiveauMetaMatiereParEleve(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur,
                                               TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                               TypeNote& MoyenneOutlyra) {
  using namespace moy_detail;
  TMoyenneSimple S;
  TNetClasse::TCurseurGarde Garde;
  ParcourirClassesNiveauCourant([&] {
    ElevesClasseMeta(FiltreMeta(NumeroMetaMatiere, NumeroProfesseur), NumeroProfesseur,
                     [&](const TMoyennes& M) { S.Ajouter(M); });
    return false;
  });
  Sortir(S.Resultat(), MoyenneBrute, Moyenne, MoyenneOutlyra);
}

void CalculerExtremesMoyennesServiceCourant(Cardinal NumeroClasse, bool AvecServicesAttaches, bool AvecSousServices,
                                            TMoyennes& PlusBasses, TMoyennes& PlusHautes) {
  using namespace moy_detail;
  const Cardinal Service = Courant();
  const bool F = FacultatifService(Service);
  const TypeDatePeriode Dates = SelectionPeriode().FiltreDatePeriode;
  TTableaux T;
  ParcourirElevesServiceCourant(
      [&] {
        T.Ajouter(MoyennesEleveService(Service, 0, NumeroClasse, AvecSousServices, AvecServicesAttaches), 0, 0, 0, F);
        return false;
      },
      Dates.DateDebut, Dates.DateFin);
  AllerAService(Service);
  PlusBasses = {PlusMauvaiseNote(T.Brute), PlusMauvaiseNote(T.Principale), PlusMauvaiseNote(T.Outlyra)};
  PlusHautes = {MeilleureNote(T.Brute), MeilleureNote(T.Principale), MeilleureNote(T.Outlyra)};
}

// ---- Exam points

void PointsExamenEleveCourant(TypeNoteCumul& TotalPoints, TypeNoteCumul& TotalMaximum) {
  using namespace moy_detail;
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  grd::Xi<TypeExamenScolaire> X = TNetExamenScolaire::Courant();
  if (!E || !X) return;
  const TypeEleve Eleve = *E;
  TNetExamenScolaire::TCurseurGarde Garde;
  if (!Eleve.NumeroExamenScolaire || !XiAllerANumero(X, Eleve.NumeroExamenScolaire)) return;
  const double Debut = PremierJourAnnee();
  const Cardinal Classe = ClasseEleve(XiNumeroCourant(E), Debut, Debut + 364);
  const auto& Brevet = Ports().ArrondiBrevet;
  const TypeArrondi ArrondiBrevet = Brevet ? Brevet() : DemiPointSuperieur;
  ParcourirMetaMatieresExamenScolaireCourant([&] {
    const TypeRelationExamenScolaireMetaMatiere R = *TNetRelationExamenScolaireMetaMatiere::Courant();
    if (R.Facultatif && R.NonCalculee) return false;
    const Cardinal Meta = XiNumeroCourant(TNetMetaMatiere::Courant());
    TMoyennes M;
    CalculerMoyennesAnnuellesEleveMetaMatiereExamen(Meta, 0, Classe, M.MoyenneBrute, M.Moyenne, M.MoyenneOutlyra);
    TypeNote A = M.Moyenne;
    ArrondirNote(A, ArrondiPeriodeClasse(Classe, 0));
    ArrondirNote(A, ArrondiBrevet);
    const bool Compte = !R.NonCalculee && (!TMetaMatiere::EstHistoireDesArts(Meta) || Eleve.OptionHistoireDesArts);
    if (!Compte) return false;
    if (EstNoteNumerique(A)) {
      if (!R.Facultatif)
        TotalPoints = AjouterCumuls(TotalPoints, ProduitNotes(A, R.Coefficient));
      else if (A > NoteDix)
        TotalPoints = AjouterCumuls(TotalPoints, ProduitNotes(EcartNotes(A, NoteDix), R.Coefficient));
    }
    if (!R.Facultatif && A != NoteDispense && A != NoteNonNote && A != NoteAbsent)
      TotalMaximum = AjouterCumuls(TotalMaximum, ProduitNotes(NoteVingt, R.Coefficient));
    return false;
  });
}

// ---- The same for another period, class or group

namespace {
namespace moy_detail {
// The class (or group) made current for the computation, put back after.
template <class TTable, class F>
void AvecCourant(Cardinal Numero, F Calcul) {
  grd::Xi<typename TTable::Type> X = TTable::Courant();
  if (!X) return;
  typename TTable::TCurseurGarde Garde;
  if (!XiAllerANumero(X, Numero)) return;
  Calcul();
}
void Annee() {
  TSelectionPeriode& S = SelectionPeriode();
  S.ModeSelectionPeriode = AnneeComplete;
  CalculerDateSelection(AnneeComplete, S.PeriodeSelectionnee, S.FiltreDatePeriode, 0, 0);
}
void Periode(Cardinal Periode) { PlacerPeriode(Periode, SelectionPeriode().ModeSelectionPeriode); }
void Vider(TypeNote& A, TypeNote& B, TypeNote& C, Integer* Rang = nullptr) {
  A = B = C = NoteAucune;
  if (Rang) *Rang = 0;
}
}  // namespace moy_detail
}  // namespace

void CalculerMoyennesGeneralesEleve(Cardinal NumeroEleve, Cardinal NumeroClasse, TypeNote& MoyenneBrute,
                                    TypeNote& Moyenne, TypeNote& MoyenneOutlyra) {
  moy_detail::Vider(MoyenneBrute, Moyenne, MoyenneOutlyra);
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X || !XiAllerANumero(X, NumeroEleve)) return;
  CalculerMoyennesGeneralesEleveCourant(0, NumeroClasse, MoyenneBrute, Moyenne, MoyenneOutlyra);
}

void CalculerMoyennesClasseServicePeriode(Cardinal NumeroService, Cardinal Periode, Byte TypePeriode,
                                          TypeTableauDeNotes* Tableau, TypeNote& MoyenneBrute, TypeNote& Moyenne,
                                          TypeNote& MoyenneOutlyra) {
  TGardeSelectionPeriode Garde;
  moy_detail::PlacerPeriode(Periode, TypePeriode);
  Integer Rang = 0;
  CalculerMoyennesClasseService(NumeroService, 0, true, true, MoyenneBrute, Moyenne, MoyenneOutlyra, Rang, Tableau);
}

void CalculerMoyennesAnnuellesClasseService(Cardinal NumeroClasse, Cardinal NumeroService, Cardinal NumeroEleveRang,
                                            TypeTableauDeNotes* Tableau, Integer& Rang, TypeNote& MoyenneBrute,
                                            TypeNote& Moyenne, TypeNote& MoyenneOutlyra, bool AvecServicesAttaches,
                                            bool AvecSousServices) {
  moy_detail::Vider(MoyenneBrute, Moyenne, MoyenneOutlyra, &Rang);
  moy_detail::AvecCourant<TNetClasse>(NumeroClasse, [&] {
    TGardeSelectionPeriode Garde;
    moy_detail::Annee();
    CalculerMoyennesClasseService(NumeroService, NumeroEleveRang, AvecSousServices, AvecServicesAttaches,
                                  MoyenneBrute, Moyenne, MoyenneOutlyra, Rang, Tableau);
  });
}

void CalculerMoyennesAnnuellesClasseCouranteService(Cardinal NumeroService, TypeNote& MoyenneBrute,
                                                    TypeNote& Moyenne, TypeNote& MoyenneOutlyra) {
  TGardeSelectionPeriode Garde;
  moy_detail::Annee();
  Integer Rang = 0;
  CalculerMoyennesClasseService(NumeroService, 0, true, true, MoyenneBrute, Moyenne, MoyenneOutlyra, Rang);
}

void CalculerMoyennesAnnuellesGroupeService(Cardinal NumeroGroupe, Cardinal NumeroService, Cardinal NumeroEleveRang,
                                            TypeTableauDeNotes* Tableau, Integer& Rang, TypeNote& MoyenneBrute,
                                            TypeNote& Moyenne, TypeNote& MoyenneOutlyra, bool AvecServicesAttaches,
                                            bool AvecSousServices) {
  moy_detail::Vider(MoyenneBrute, Moyenne, MoyenneOutlyra, &Rang);
  moy_detail::AvecCourant<TNetGroupe>(NumeroGroupe, [&] {
    TGardeSelectionPeriode Garde;
    moy_detail::Annee();
    CalculerMoyennesGroupeService(NumeroService, NumeroEleveRang, AvecSousServices, AvecServicesAttaches,
                                  MoyenneBrute, Moyenne, MoyenneOutlyra, Rang, Tableau);
  });
}

void CalculerMoyennesGroupeServicePeriode(Cardinal NumeroGroupe, Cardinal NumeroService, Cardinal Periode,
                                          Cardinal NumeroEleveRang, TypeTableauDeNotes* Tableau, Integer& Rang,
                                          TypeNote& MoyenneBrute, TypeNote& Moyenne, TypeNote& MoyenneOutlyra,
                                          bool AvecServicesAttaches, bool AvecSousServices) {
  moy_detail::Vider(MoyenneBrute, Moyenne, MoyenneOutlyra, &Rang);
  moy_detail::AvecCourant<TNetGroupe>(NumeroGroupe, [&] {
    TGardeSelectionPeriode Garde;
    moy_detail::Periode(Periode);
    CalculerMoyennesGroupeService(NumeroService, NumeroEleveRang, AvecSousServices, AvecServicesAttaches,
                                  MoyenneBrute, Moyenne, MoyenneOutlyra, Rang, Tableau);
  });
}

void CalculerMoyennesGeneralesClasseCourante(Cardinal NumeroProfesseur, Cardinal NumeroEleveRang, Integer& Rang,
                                             TypeNote& MoyenneBrute, TypeNote& Moyenne, TypeNote& MoyenneOutlyra) {
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  moy_detail::Vider(MoyenneBrute, Moyenne, MoyenneOutlyra, &Rang);
  if (!C) return;
  CalculerMoyennesGeneralesClasse(XiNumeroCourant(C), NumeroProfesseur, NumeroEleveRang, nullptr, Rang, MoyenneBrute,
                                  Moyenne, MoyenneOutlyra);
}

void CalculerMoyennesGeneralesClassePeriode(Cardinal NumeroClasse, Cardinal NumeroProfesseur, Cardinal NumeroEleveRang,
                                            TypeTableauDeNotes* Tableau, Integer& Rang, Cardinal Periode,
                                            TypeNote& MoyenneBrute, TypeNote& Moyenne, TypeNote& MoyenneOutlyra) {
  TGardeSelectionPeriode Garde;
  moy_detail::Periode(Periode);
  CalculerMoyennesGeneralesClasse(NumeroClasse, NumeroProfesseur, NumeroEleveRang, Tableau, Rang, MoyenneBrute,
                                  Moyenne, MoyenneOutlyra);
}

void CalculerMoyennesGeneralesClasseCourantePeriode(Cardinal NumeroProfesseur, Cardinal NumeroEleveRang,
                                                    Integer& Rang, Cardinal Periode, TypeNote& MoyenneBrute,
                                                    TypeNote& Moyenne, TypeNote& MoyenneOutlyra) {
  TGardeSelectionPeriode Garde;
  moy_detail::Periode(Periode);
  CalculerMoyennesGeneralesClasseCourante(NumeroProfesseur, NumeroEleveRang, Rang, MoyenneBrute, Moyenne,
                                          MoyenneOutlyra);
}

void CalculerMoyennesClasseMetaMatieres(const std::vector<Cardinal>& ListeMetaMatieres, Cardinal NumeroProfesseur,
                                        TypeNote& MoyenneBrute, TypeNote& Moyenne, TypeNote& MoyenneOutlyra) {
  using namespace moy_detail;
  TMoyenneSimple S;
  ElevesClasseMeta(FiltreMetas(ListeMetaMatieres, NumeroProfesseur), NumeroProfesseur,
                   [&](const TMoyennes& M) { S.Ajouter(M); });
  Sortir(S.Resultat(), MoyenneBrute, Moyenne, MoyenneOutlyra);
}

void CalculerMoyennesAnnuellesClasseMetaMatiere(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur,
                                                TypeNote& MoyenneBrute, TypeNote& Moyenne, TypeNote& MoyenneOutlyra) {
  TGardeSelectionPeriode Garde;
  moy_detail::Annee();
  CalculerMoyennesClasseMetaMatiere(NumeroMetaMatiere, NumeroProfesseur, MoyenneBrute, Moyenne, MoyenneOutlyra);
}

void CalculerMoyennesGroupeMetaMatiere(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur, TypeNote& MoyenneBrute,
                                       TypeNote& Moyenne, TypeNote& MoyenneOutlyra) {
  using namespace moy_detail;
  TMoyenneSimple S;
  grd::Xi<TypeGroupe> G = TNetGroupe::Courant();
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  if (G && E) {
    const Cardinal Groupe = XiNumeroCourant(G);
    const TFiltre Filtre = FiltreMeta(NumeroMetaMatiere, NumeroProfesseur);
    std::vector<Cardinal> Services;
    {
      TNetService::TCurseurGarde Garde;
      ParcourirServicesGroupeCourant([&] { return Filtre(Services); });
    }
    if (!Services.empty()) {
      const TypeDatePeriode Dates = SelectionPeriode().FiltreDatePeriode;
      TNetEleve::TCurseurGarde GardeEleves;
      for (Cardinal Eleve : ElevesDuGroupe(Groupe, Dates.DateDebut, Dates.DateFin, false)) {
        if (!XiAllerANumero(E, Eleve)) continue;
        S.Ajouter(MoyennesMeta(Filtre, NumeroProfesseur, ClasseEleveCourantALaDate(Dates.DateFin)));
      }
    }
  }
  Sortir(S.Resultat(), MoyenneBrute, Moyenne, MoyenneOutlyra);
}

void MoyenneAnnuelleEleveMetaMatiereCourante(Cardinal NumeroClasse, TypeNote& Moyenne) {
  grd::Xi<TypeMetaMatiere> M = TNetMetaMatiere::Courant();
  Moyenne = NoteAucune;
  if (!M) return;
  TypeNote Brute = NoteAucune, Outlyra = NoteAucune;
  CalculerMoyennesAnnuellesEleveMetaMatiereExamen(XiNumeroCourant(M), 0, NumeroClasse, Brute, Moyenne, Outlyra);
  const auto& Brevet = moy_detail::Ports().ArrondiBrevet;
  ArrondirNote(Moyenne, Brevet ? Brevet() : DemiPointSuperieur);
}

}  // namespace grd
