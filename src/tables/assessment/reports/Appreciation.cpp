#include "tables/assessment/reports/Appreciation.h"

#include <cstring>
#include <tuple>
#include <utility>

#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "engine/RegistreTablesBase.h"
#include "engine/ResultatsBase.h"
#include "engine/UtilisateurConnecte.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/CalculNotes.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/reports/Bulletin.h"
#include "tables/people/Eleve.h"
#include "tables/people/Professeur.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Periode.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "tables/structure/SelectionPeriode.h"
#include "values/ChaineCourte.h"
#include "values/TempsGRD.h"

namespace grd {

namespace {
namespace appreciation_detail {

constexpr const char* NomTable = "APPRECIATION";

TOperationsAppreciations& Operations() {
  static TOperationsAppreciations O;
  return O;
}

TPortsAppreciations& Ports() {
  static TPortsAppreciations P;
  return P;
}

TNetAppreciation* TableCourante() {
  return dynamic_cast<TNetAppreciation*>(TableNetXiDeNom(BaseDIndex(IndexBaseCourante()), NomTable));
}

TNetAppreciation& TableExigee() {
  TNetAppreciation* T = TableCourante();
  if (!T) throw Exception("Table APPRECIATION absente");
  return *T;
}

// The text for kinds 0 to 7 and 9, the evolution for kind 8, neither for
// another kind.
void GarderSelonRang(TypeAppreciation& A) {
  if (A.Rang == RangEvolution) {
    A.Evolution &= 0xFF;
    A.Intitule.clear();
  } else if (A.Rang <= RangAppreciationClasseService) {
    A.Evolution = EvolutionVide;
  } else {
    A.Evolution = EvolutionVide;
    A.Intitule.clear();
  }
}

// The owner of the teacher-side file being merged, in this base; 0 when
// none is known.
Cardinal Proprietaire(IPtr<IResultat>& Resultat) {
  const TFichierProfesseurFusionne Fichier = FichierProfesseurFusionne();
  if (Fichier.IndexBase < 0) return 0;
  return TProfesseur::ChercherProprietaire(Fichier.IndexBase, Fichier.IdentProprietaire, Resultat);
}

bool Reussi(const IPtr<IResultat>& R) { return !R || !R->EstErreur(); }

// A service result kept in Resultat: the first one, or an error over a
// warning.
void Chainer(IPtr<IResultat>& Resultat, const IPtr<IResultat>& R) {
  if (R && (!Resultat || R->EstErreur())) Resultat = R;
}

}  // namespace appreciation_detail
}  // namespace

GRD_DECLARER_TABLE(TNetAppreciation, "APPRECIATION", ".APS") {
  const TOptionsReference Optionnelle{.Traduire = true};
  const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
  D.Courante()
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Optionnelle)
      .Reference(GRD_CHAMP(T, NumeroClasse), "Classe", Requise)
      .Reference(GRD_CHAMP(T, NumeroService), "SERVICE", Optionnelle)
      .Reference(GRD_CHAMP(T, NumeroPeriode), "PERIODE", Optionnelle)
      .Champ(GRD_CHAMP(T, Rang))
      .Champ(GRD_CHAMP(T, Intitule))
      .Champ(GRD_CHAMP(T, Evolution));
  // The raw record: the teacher-side mark at 4 and the text area at 28 are
  // read by the reader itself.
  D.Avant(11, 0, 0, &TNetAppreciationAvant11_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Sauter(4)
      .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Optionnelle)
      .Reference(GRD_CHAMP(T, NumeroClasse), "Classe", Requise)
      .Reference(GRD_CHAMP(T, NumeroService), "SERVICE", Optionnelle)
      .Reference(GRD_CHAMP(T, NumeroPeriode), "PERIODE", Optionnelle)
      .Champ(GRD_CHAMP(T, Rang))
      .Sauter(256)
      .Taille(TailleAppreciationAvant11_0_0);
  D.Cle(true)
      .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroService), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroPeriode), ComparerCardinal)
      .Par(GRD_CHAMP(T, Rang), ComparerCardinal);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroService), ComparerCardinal);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal).Par(GRD_CHAMP(T, NumeroService), ComparerCardinal);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroPeriode), ComparerCardinal);
  D.Cle(false)
      .Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroPeriode), ComparerCardinal)
      .Par(GRD_CHAMP(T, Rang), ComparerCardinal);
  // A lost reference deletes the appreciation; the class is required.
  D.Verifier(GRD_CHAMP(T, NumeroEleve), "ELEVE", "NumeroEleve incorrect", TypeCorrectionReference::Supprimer);
  D.Verifier(GRD_CHAMP(T, NumeroClasse), "Classe", "NumeroClasse incorrect", TypeCorrectionReference::Supprimer)
      .Requise();
  D.Verifier(GRD_CHAMP(T, NumeroService), "SERVICE", "NumeroService incorrect", TypeCorrectionReference::Supprimer);
  D.Verifier(GRD_CHAMP(T, NumeroPeriode), "PERIODE", "NumeroPeriode incorrect", TypeCorrectionReference::Supprimer);
}

// ---- The table

IPtr<IResultat> TNetAppreciation::ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) {
  IPtr<IResultat> Resultat = TBaseNetAppreciation::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif != GM_Suppression) appreciation_detail::GarderSelonRang(*static_cast<TypeAppreciation*>(Memoire));
  return Resultat;
}

IPtr<IResultat> TNetAppreciationAvant11_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                               TypeGenreModif GenreModif) {
  IPtr<IResultat> Resultat = TBaseNetAppreciation::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return Resultat;
  auto& A = *static_cast<TypeAppreciation*>(Memoire);
  const auto* Zone = static_cast<const Byte*>(Stocke) + 28;
  A.Intitule.clear();
  A.Evolution = EvolutionVide;
  if (A.Rang == RangEvolution)
    A.Evolution = Zone[0];
  else if (A.Rang <= RangAppreciationClasseService)
    A.Intitule = ChaineCourteAnsiVersChaine(Zone, 255);
  return Resultat;
}

IPtr<IResultat> TNetAppreciationAvant11_0_0::ApresLectureArticle(const void* Stocke, Cardinal Numero,
                                                                void* Memoire) {
  IPtr<IResultat> Resultat = TNetAppreciation::ApresLectureArticle(Stocke, Numero, Memoire);
  if (EstBaseEnseignant(GetBase()) && static_cast<const Byte*>(Stocke)[4])
    MemoriserArticleLu(GetBase(), GetNom(), Numero);
  return Resultat;
}

IPtr<IResultat> TNetAppreciation::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& P = *static_cast<const TArticleDansBase*>(Paire);
  const auto& A = *static_cast<const TypeAppreciation*>(P.Article);
  Numero = -1;
  IPortBase* Ici = GetBase();
  TypeAppreciation Local;
  Local.Rang = A.Rang;
  for (const auto& [Table, Autre, Cible] :
       {std::tuple{"ELEVE", A.NumeroEleve, &Local.NumeroEleve}, std::tuple{"Classe", A.NumeroClasse, &Local.NumeroClasse},
        std::tuple{"PERIODE", A.NumeroPeriode, &Local.NumeroPeriode},
        std::tuple{"SERVICE", A.NumeroService, &Local.NumeroService}}) {
    *Cible = Autre ? NumeroEquivalentDansBase(Ici, P.Base, Table, Autre) : 0;
    if (!*Cible) return nullptr;
  }
  if (const Cardinal n = TAppreciation::ChercherEquivalentDansBase(IndexBaseEntite(Ici), Local))
    Numero = static_cast<Integer>(n);
  return nullptr;
}

IPtr<IResultat> TNetAppreciation::ComparerArticles(const void* Paire1, const void* Paire2) {
  const auto& P1 = *static_cast<const TArticleDansBase*>(Paire1);
  const auto& P2 = *static_cast<const TArticleDansBase*>(Paire2);
  const auto& A = *static_cast<const TypeAppreciation*>(P1.Article);
  const auto& B = *static_cast<const TypeAppreciation*>(P2.Article);
  TDifferencesArticles D(A.Ident);
  for (const auto& [Champ, Table, a, b] :
       {std::tuple{"NumeroEleve", "ELEVE", A.NumeroEleve, B.NumeroEleve},
        std::tuple{"NumeroClasse", "Classe", A.NumeroClasse, B.NumeroClasse},
        std::tuple{"NumeroService", "SERVICE", A.NumeroService, B.NumeroService},
        std::tuple{"NumeroPeriode", "PERIODE", A.NumeroPeriode, B.NumeroPeriode}})
    D.Comparer(Champ, IdentDeReference(P1.Base, Table, a), IdentDeReference(P2.Base, Table, b), true);
  D.Comparer("Rang", A.Rang, B.Rang);
  if (A.Rang == RangEvolution) {
    if (A.Evolution != B.Evolution) D.AjouterTexte("Article1.Evolution <> Article2.Evolution");
  } else {
    D.Comparer("Intitule", A.Intitule, B.Intitule);
  }
  return D.Resultat();
}

bool TNetAppreciation::ImportAutorise(Cardinal Professeur, Cardinal Classe, Cardinal Periode, Cardinal Service) {
  if (ApprCloturePeriodeClasse(Periode, Classe)) return false;
  if (Service)
    return ProfesseurEnseigneServiceSauvantCourants(Service, Professeur) ||
           TUtilisateurConnecte::DroitAppreciationsAutresServices(Professeur, true);
  return TUtilisateurConnecte::DroitAppreciationsGenerales(Professeur, true, false);
}

void TNetAppreciation::SupprimerArticleImporte(const void* Enregistrement, IPtr<IResultat>& Resultat) {
  Resultat = nullptr;
  try {
    const auto& P = *static_cast<const TArticleDansBase*>(Enregistrement);
    const auto& A = *static_cast<const TypeAppreciation*>(P.Article);
    const Cardinal Professeur = appreciation_detail::Proprietaire(Resultat);
    IPortBase* Ici = GetBase();
    TypeAppreciation Local;
    Local.NumeroEleve = A.NumeroEleve ? NumeroEquivalentDansBase(Ici, P.Base, "ELEVE", A.NumeroEleve) : 0;
    Local.NumeroClasse = A.NumeroClasse ? NumeroEquivalentDansBase(Ici, P.Base, "Classe", A.NumeroClasse) : 0;
    Local.NumeroService = A.NumeroService ? NumeroEquivalentDansBase(Ici, P.Base, "SERVICE", A.NumeroService) : 0;
    Local.NumeroPeriode = A.NumeroPeriode ? NumeroEquivalentDansBase(Ici, P.Base, "PERIODE", A.NumeroPeriode) : 0;
    Local.Rang = A.Rang;
    if (!appreciation_detail::Reussi(Resultat) ||
        !ImportAutorise(Professeur, Local.NumeroClasse, Local.NumeroPeriode, Local.NumeroService))
      return;
    if (const Cardinal n = TAppreciation::ChercherEquivalentDansBase(IndexBaseEntite(Ici), Local)) {
      appreciation_detail::Chainer(Resultat, SupprimerAppreciation(n));
      return;
    }
    Resultat = TGrdResultatImportCarnelis::Create(
        Format("Article à supprimer non trouvé. Table %s, article [NumeroEleve = %d, NumeroClasse = %d, "
               "NumeroService = %d, NumeroPeriode = %d, Rang = %d]",
               {GetNom(), static_cast<Integer>(Local.NumeroEleve), static_cast<Integer>(Local.NumeroClasse),
                static_cast<Integer>(Local.NumeroService), static_cast<Integer>(Local.NumeroPeriode),
                static_cast<Integer>(Local.Rang)}));
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

void TNetAppreciation::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                       const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& A = *static_cast<const TypeAppreciation*>(Enregistrement);
    const Cardinal Professeur = appreciation_detail::Proprietaire(Resultat);
    auto Traduire = [Traducteur](const char* Table, Cardinal Ident) {
      Cardinal n = 0;
      return Traducteur && Ident && Traducteur->Traduire(Table, Ident, n) ? n : 0;
    };
    TypeAppreciation Local;
    Local.NumeroEleve = Traduire("ELEVE", A.NumeroEleve);
    Local.NumeroClasse = Traduire("Classe", A.NumeroClasse);
    Local.NumeroService = Traduire("SERVICE", A.NumeroService);
    Local.NumeroPeriode = Traduire("PERIODE", A.NumeroPeriode);
    Local.Rang = A.Rang;
    if (!ImportAutorise(Professeur, Local.NumeroClasse, Local.NumeroPeriode, Local.NumeroService)) return;
    const Cardinal Existant = TAppreciation::ChercherEquivalentDansBase(IndexBaseEntite(GetBase()), Local);
    TypeClasse Classe;
    if (TNetClasse::Courant() && TClasseScolaire::Lire(Local.NumeroClasse, Classe) && !PeriodeAdapteeAuGenre(Classe.GenreNotation, Local.NumeroPeriode)) {
      std::string Genre;
      LibelleGenreNotation(Classe.GenreNotation, Genre);
      Resultat = TGrdResultatImportCarnelis::Create(
          Format("Alerte : Incohérence des genres notations de la classe pour l'appréciation : GenreNotation %s, "
                 "NumeroPeriode = %d",
                 {Genre, static_cast<Integer>(Local.NumeroPeriode)}));
    }
    Cardinal Cree = Existant;
    IPtr<IResultat> R;
    if (Existant)
      R = A.Rang == RangEvolution ? ModifierEvolutionAppreciation(Existant, static_cast<Byte>(A.Evolution))
                                  : ModifierIntituleAppreciation(Existant, A.Intitule);
    else
      R = CreerAppreciation(Local.NumeroEleve, Local.NumeroClasse, Local.NumeroService, Local.Rang,
                            Local.NumeroPeriode,
                            A.Rang == RangEvolution ? TAppreciation::TexteDEvolution(static_cast<Byte>(A.Evolution))
                                                    : A.Intitule,
                            Cree);
    appreciation_detail::Chainer(Resultat, R);
    if (appreciation_detail::Reussi(Resultat) && Cree) {
      NoterTraductionImport(Traducteur, GetNom(), A.Ident, Cree);
      Numero = Cree;
    }
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

// ---- Operations through the service

void DefinirOperationsAppreciations(TOperationsAppreciations Operations) {
  appreciation_detail::Operations() = std::move(Operations);
}

IPtr<IResultat> CreerAppreciation(Cardinal Eleve, Cardinal Classe, Cardinal Service, Cardinal Rang,
                                  Cardinal Periode, const std::string& Intitule, Cardinal& NumeroCree) {
  if (const auto& F = appreciation_detail::Operations().Creer)
    return F(Eleve, Classe, Service, Rang, Periode, Intitule, NumeroCree);
  TypeAppreciation A;
  A.NumeroEleve = Eleve;
  A.NumeroClasse = Classe;
  A.NumeroService = Service;
  A.NumeroPeriode = Periode;
  A.Rang = Rang;
  if (Rang == RangEvolution)
    A.Evolution = TAppreciation::EvolutionDeTexte(Intitule);
  else
    A.Intitule = Intitule;
  return appreciation_detail::TableExigee().CreerArticle(&A, NumeroCree);
}

IPtr<IResultat> ModifierAppreciation(Cardinal Numero, const TypeAppreciation& Article) {
  if (const auto& F = appreciation_detail::Operations().Modifier) return F(Numero, Article);
  return appreciation_detail::TableExigee().ModifierArticle(Numero, &Article);
}

IPtr<IResultat> ModifierIntituleAppreciation(Cardinal Numero, const std::string& Intitule) {
  if (const auto& F = appreciation_detail::Operations().ModifierIntitule) return F(Numero, Intitule);
  TypeAppreciation A;
  if (!TAppreciation::Lire(Numero, A)) return ErreurImport("Appréciation inexistante");
  A.Intitule = Intitule;
  return appreciation_detail::TableExigee().ModifierArticle(Numero, &A);
}

IPtr<IResultat> ModifierEvolutionAppreciation(Cardinal Numero, Byte Evolution) {
  if (const auto& F = appreciation_detail::Operations().ModifierEvolution) return F(Numero, Evolution);
  TypeAppreciation A;
  if (!TAppreciation::Lire(Numero, A)) return ErreurImport("Appréciation inexistante");
  A.Evolution = Evolution;
  return appreciation_detail::TableExigee().ModifierArticle(Numero, &A);
}

IPtr<IResultat> SupprimerAppreciation(Cardinal Numero) {
  if (const auto& F = appreciation_detail::Operations().Supprimer) return F(Numero);
  return appreciation_detail::TableExigee().SupprimerArticle(Numero);
}

void DefinirPortsAppreciations(TPortsAppreciations Ports) { appreciation_detail::Ports() = std::move(Ports); }

// ---- Record functions

Cardinal TAppreciation::ChercherEquivalentDansBase(Integer IndexBase, const TypeAppreciation& Article) {
  grd::Xi<TypeAppreciation> X = TNetAppreciation::CourantDansBase(IndexBase);
  if (!X) return 0;
  TypeAppreciation Cle;
  Cle.NumeroEleve = Article.NumeroEleve;
  Cle.NumeroClasse = Article.NumeroClasse;
  Cle.NumeroService = Article.NumeroService;
  Cle.NumeroPeriode = Article.NumeroPeriode;
  Cle.Rang = Article.Rang;
  return XiTrouverNumero(X, 2, &Cle);
}

bool TAppreciation::ChercherAppreciationDe(Cardinal Service, Cardinal Eleve, Cardinal Rang, Cardinal Periode,
                                           Cardinal Classe) {
  grd::Xi<TypeAppreciation> X = TNetAppreciation::Courant();
  if (!X) return false;
  TypeAppreciation Cle;
  Cle.NumeroEleve = Eleve;
  Cle.NumeroClasse = Classe;
  Cle.NumeroService = Service;
  Cle.NumeroPeriode = Periode;
  Cle.Rang = Rang;
  const Cardinal n = XiTrouverNumero(X, 2, &Cle);
  return n && XiAllerANumero(X, n);
}

bool TAppreciation::ChercherAppreciationSansService(Cardinal Eleve, Cardinal Rang, Cardinal Classe,
                                                    Cardinal Periode) {
  return ChercherAppreciationDe(0, Eleve, Rang, Periode, Classe);
}

bool TAppreciation::ExisteAppreciationClasse(Cardinal Rang, Cardinal Classe, Cardinal Periode) {
  TypeAppreciation G;
  G.NumeroClasse = Classe;
  G.NumeroPeriode = Periode;
  G.Rang = Rang;
  bool Trouve = false;
  TNetAppreciation::Parcourir([&Trouve] { return Trouve = true; }, 6, &G, 3);
  return Trouve;
}

namespace {
namespace appreciation_detail {
template <class X>
Cardinal NumeroCourantDe(X Handle) {
  return Handle ? XiNumeroCourant(Handle) : 0;
}
Cardinal ServiceCourant() { return NumeroCourantDe(TNetService::Courant()); }
Cardinal EleveCourant() { return NumeroCourantDe(TNetEleve::Courant()); }
Cardinal PeriodeCourante() { return NumeroCourantDe(TNetPeriode::Courant()); }
}  // namespace appreciation_detail
}  // namespace

bool TAppreciation::ChercherAppreciation(Cardinal Rang, Cardinal Eleve, Cardinal Classe, Cardinal Periode) {
  return ChercherAppreciationDe(appreciation_detail::ServiceCourant(), Eleve, Rang, Periode, Classe);
}

bool TAppreciation::ChercherAppreciationService(Cardinal Eleve, Cardinal Classe, Cardinal Periode) {
  return ChercherAppreciationDe(appreciation_detail::ServiceCourant(), Eleve, 0, Periode, Classe);
}

bool TAppreciation::ChercherAppreciationGenerale(Cardinal Classe, Cardinal Periode) {
  return ChercherAppreciationSansService(appreciation_detail::EleveCourant(), 0, Classe, Periode);
}

bool TAppreciation::ChercherAppreciationClasseService(Cardinal Classe) {
  return ChercherAppreciationDe(appreciation_detail::ServiceCourant(), 0, RangAppreciationClasseService,
                                appreciation_detail::PeriodeCourante(), Classe);
}

bool TAppreciation::ExisteAppreciationServiceCourant(Cardinal Classe) {
  grd::Xi<TypeAppreciation> X = TNetAppreciation::Courant();
  if (!X) return false;
  TypeAppreciation G;
  G.NumeroEleve = appreciation_detail::EleveCourant();
  G.NumeroClasse = Classe;
  G.NumeroService = appreciation_detail::ServiceCourant();
  G.NumeroPeriode = SelectionPeriode().PeriodeSelectionnee;
  G.Rang = 1;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &G);
  TypeAppreciation A;
  return XiIterateurSuivant(It, &A) && A.NumeroEleve == G.NumeroEleve && A.NumeroClasse == Classe &&
         A.NumeroService == G.NumeroService && A.NumeroPeriode == G.NumeroPeriode;
}

bool TAppreciation::ExisteAppreciationServiceOuSousServices(Cardinal Classe) {
  if (ExisteAppreciationServiceCourant(Classe)) return true;
  grd::Xi<TypeService> S = TNetService::Courant();
  if (!S || !S->EstService) return false;
  return ParcourirSousServices([Classe] { return ExisteAppreciationServiceCourant(Classe); });
}

Integer TAppreciation::NombreAppreciationsProfesseurCourant() {
  const Cardinal Professeur = appreciation_detail::NumeroCourantDe(TNetProfesseur::Courant());
  if (!Professeur) return 0;
  Integer n = 0;
  TNetAppreciation::Parcourir([&n, Professeur] {
    const Cardinal Service = TNetAppreciation::Courant()->NumeroService;
    if (Service && ProfesseurEnseigneServiceSauvantCourants(Service, Professeur)) ++n;
    return false;
  });
  return n;
}

namespace {
namespace appreciation_detail {
std::vector<Cardinal> Lister(Integer Cle, const TypeAppreciation& G, Integer NombreChamps) {
  std::vector<Cardinal> L;
  TNetAppreciation::Parcourir(
      [&L] { return L.push_back(XiNumeroCourant(TNetAppreciation::Courant())), false; }, Cle, &G, NombreChamps);
  return L;
}
}  // namespace appreciation_detail
}  // namespace

std::vector<Cardinal> TAppreciation::AppreciationsDeLEleve(Cardinal Eleve) {
  TypeAppreciation G;
  G.NumeroEleve = Eleve;
  return appreciation_detail::Lister(4, G, 1);
}

std::vector<Cardinal> TAppreciation::AppreciationsDeLaPeriode(Cardinal Periode) {
  TypeAppreciation G;
  G.NumeroPeriode = Periode;
  return appreciation_detail::Lister(5, G, 1);
}

std::vector<Cardinal> TAppreciation::AppreciationsDuService(Cardinal Service) {
  TypeAppreciation G;
  G.NumeroService = Service;
  return appreciation_detail::Lister(3, G, 1);
}

void TAppreciation::Statistiques(std::array<Integer, 7>& Compteurs) {
  Compteurs.fill(0);
  TNetAppreciation::Parcourir([&Compteurs] {
    const TypeAppreciation& A = *TNetAppreciation::Courant();
    if (A.NumeroService)
      ++Compteurs[0];
    else if (A.Rang == 0)
      ++Compteurs[A.NumeroPeriode ? 2 : 1];
    else if (A.Rang <= 3)
      ++Compteurs[3];
    else if (A.Rang <= 6)
      ++Compteurs[4];
    else if (A.Rang == 7)
      ++Compteurs[5];
    else if (A.Rang == RangEvolution)
      ++Compteurs[6];
    return false;
  });
}

Byte TAppreciation::EvolutionDeTexte(const std::string& Texte) {
  if (Texte == "+") return EvolutionHausse;
  if (Texte == "=") return EvolutionStable;
  if (Texte == "-") return EvolutionBaisse;
  return EvolutionVide;
}

std::string TAppreciation::TexteDEvolution(Byte Evolution) {
  switch (Evolution) {
    case EvolutionHausse: return "+";
    case EvolutionStable: return "=";
    case EvolutionBaisse: return "-";
    default: return {};
  }
}

bool TAppreciation::EstVide() {
  grd::Xi<TypeAppreciation> X = TNetAppreciation::Courant();
  if (!X) return true;
  if (X->Rang == RangEvolution) return X->Evolution == EvolutionVide;
  return X->Intitule.find_first_not_of(" \t\r\n") == std::string::npos;
}

void TAppreciation::IntituleCourant(bool Masquer, std::string& Texte) {
  grd::Xi<TypeAppreciation> X = TNetAppreciation::Courant();
  Texte = X ? X->Intitule : std::string();
  if (!Masquer) return;
  // One star per character, not per byte.
  std::string Etoiles;
  for (unsigned char c : Texte)
    if ((c & 0xC0) != 0x80) Etoiles += '*';
  Texte = Etoiles;
}

Byte TAppreciation::EvolutionGenerale(Cardinal Classe, TypeNote MoyenneEleve, TypeNote MoyennePrecedente,
                                      Integer Mode, TypeNote MoyenneClasse) {
  const Cardinal Periode = SelectionPeriode().PeriodeSelectionnee;
  // An indicator compares with the period before: only the second and third
  // trimesters and the second semester have one.
  if (Periode != 2 && Periode != 3 && Periode != 5) return EvolutionVide;
  const TypeNote Tolerance = TBulletin::ToleranceDeClasse(Classe);
  if (Mode == 1) {
    if (!EstNoteNumerique(MoyenneEleve) || !EstNoteNumerique(MoyennePrecedente)) return EvolutionVide;
    if (AjouterNotes(MoyenneEleve, Tolerance) < MoyennePrecedente) return EvolutionBaisse;
    if (AjouterNotes(MoyennePrecedente, Tolerance) < MoyenneEleve) return EvolutionHausse;
    return EvolutionStable;
  }
  if (Mode == 2) {
    const auto& F = appreciation_detail::Ports().MoyenneGeneraleClasse;
    const TypeNote ClassePrecedente = F ? F(Classe, Periode - 1) : NoteVide;
    if (!EstNoteNumerique(MoyenneClasse) || !EstNoteNumerique(ClassePrecedente)) return EvolutionVide;
    const double E = NoteEnReel(MoyenneEleve) - NoteEnReel(MoyenneClasse);
    const double P = NoteEnReel(MoyennePrecedente) - NoteEnReel(ClassePrecedente);
    const double T = NoteEnReel(Tolerance);
    if (E + T < P) return EvolutionBaisse;
    if (E > P + T) return EvolutionHausse;
    return EvolutionStable;
  }
  grd::Xi<TypeEleve> Eleve = TNetEleve::Courant();
  if (!Eleve) return EvolutionVide;
  TypeAppreciation A;
  TypeAppreciation Cle;
  Cle.NumeroEleve = XiNumeroCourant(Eleve);
  Cle.NumeroClasse = Classe;
  Cle.NumeroPeriode = Periode;
  Cle.Rang = RangEvolution;
  const Cardinal n = TNetAppreciation::Courant() ? XiTrouverNumero(TNetAppreciation::Courant(), 2, &Cle) : 0;
  return n && TAppreciation::Lire(n, A) ? static_cast<Byte>(A.Evolution) : EvolutionVide;
}

namespace {
namespace appreciation_detail {

bool PeriodeAvecIndicateur(Cardinal Periode) { return Periode == 2 || Periode == 3 || Periode == 5; }

// The comparison of modes 1 and 2 once both sides are known.
Byte Comparer(double Actuel, double Precedent, double Tolerance) {
  if (Actuel + Tolerance < Precedent) return EvolutionBaisse;
  if (Actuel > Precedent + Tolerance) return EvolutionHausse;
  return EvolutionStable;
}

// The kind-8 appreciation of the current student, that class, service and
// the current period; Vide when none.
Byte EvolutionSaisie(Cardinal Service, Cardinal Classe, Cardinal Periode) {
  grd::Xi<TypeEleve> Eleve = TNetEleve::Courant();
  grd::Xi<TypeAppreciation> X = TNetAppreciation::Courant();
  if (!Eleve || !X) return EvolutionVide;
  TypeAppreciation Cle;
  Cle.NumeroEleve = XiNumeroCourant(Eleve);
  Cle.NumeroClasse = Classe;
  Cle.NumeroService = Service;
  Cle.NumeroPeriode = Periode;
  Cle.Rang = RangEvolution;
  TypeAppreciation A;
  const Cardinal n = XiTrouverNumero(X, 2, &Cle);
  return n && TAppreciation::Lire(n, A) ? static_cast<Byte>(A.Evolution) : EvolutionVide;
}

bool Parcourir(const TTestAppreciation& Test, Integer Cle, const TypeAppreciation* Groupe, Integer NombreChamps,
               const std::function<bool(const TypeAppreciation&)>& Garder = {}) {
  bool Dernier = false;
  TNetAppreciation::Parcourir(
      [&] {
        if (Garder && !Garder(*TNetAppreciation::Courant())) return true;  // past the group: the walk ends
        Dernier = Test();
        return Dernier;
      },
      Cle, Groupe, NombreChamps);
  return Dernier;
}

}  // namespace appreciation_detail
}  // namespace

Byte TAppreciation::EvolutionEleveService(Cardinal Service, Cardinal Classe, TypeNote MoyenneEleve,
                                          const TypeEvolutionEleveBulletin& Parametres, TypeNote MoyenneClasse) {
  const Cardinal Periode = SelectionPeriode().PeriodeSelectionnee;
  if (!Parametres.Affiche || !appreciation_detail::PeriodeAvecIndicateur(Periode)) return EvolutionVide;
  const auto& P = appreciation_detail::Ports();
  const TypeNote Tolerance = TBulletin::ToleranceDeClasse(Classe);
  switch (Parametres.GenreEvolution) {
    case 0: {
      TNetService::TCurseurGarde Garde;
      return appreciation_detail::EvolutionSaisie(Service, Classe, Periode);
    }
    case 1: {
      const TypeNote Precedente = P.MoyenneEleveService ? P.MoyenneEleveService(Service, Periode - 1) : NoteVide;
      if (!EstNoteNumerique(MoyenneEleve) || !EstNoteNumerique(Precedente)) return EvolutionVide;
      if (AjouterNotes(MoyenneEleve, Tolerance) < Precedente) return EvolutionBaisse;
      if (AjouterNotes(Precedente, Tolerance) < MoyenneEleve) return EvolutionHausse;
      return EvolutionStable;
    }
    case 2: {
      const TypeNote Precedente = P.MoyenneEleveService ? P.MoyenneEleveService(Service, Periode - 1) : NoteVide;
      const TypeNote ClassePrecedente =
          P.MoyenneClasseService ? P.MoyenneClasseService(Service, Periode - 1) : NoteVide;
      if (!EstNoteNumerique(MoyenneClasse) || !EstNoteNumerique(MoyenneEleve) || !EstNoteNumerique(ClassePrecedente) ||
          !EstNoteNumerique(Precedente))
        return EvolutionVide;
      return appreciation_detail::Comparer(NoteEnReel(MoyenneEleve) - NoteEnReel(MoyenneClasse),
                                           NoteEnReel(Precedente) - NoteEnReel(ClassePrecedente),
                                           NoteEnReel(Tolerance));
    }
    default: return EvolutionVide;
  }
}

bool TAppreciation::EstATransmettre(const TypeAppreciation& A) {
  if (!A.NumeroEleve) return A.Rang == RangAppreciationClasseService || !A.NumeroService;
  TypeEleve E;
  if (!TNetEleve::Courant() || !TNetEleve::Lire(A.NumeroEleve, E) || E.Historique) return false;
  const double Debut = TTempsGRD::PremiereDate(IndexBaseCourante());
  return ClasseEleve(A.NumeroEleve, Debut, Debut + 364) != 0;
}

bool ParcourirAppreciations(const TTestAppreciation& Test) {
  return appreciation_detail::Parcourir(Test, 0, nullptr, 0);
}

bool ParcourirAppreciationsServiceCourant(const TTestAppreciation& Test) {
  grd::Xi<TypeService> S = TNetService::Courant();
  if (!S) return false;
  TypeAppreciation G;
  G.NumeroService = XiNumeroCourant(S);
  return appreciation_detail::Parcourir(Test, 3, &G, 1);
}

bool ParcourirAppreciationsEleveCourant(const TTestAppreciation& Test) {
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  if (!E) return false;
  TypeAppreciation G;
  G.NumeroEleve = XiNumeroCourant(E);
  return appreciation_detail::Parcourir(Test, 4, &G, 1);
}

bool ParcourirAppreciationsGeneralesEleveCourant(const TTestAppreciation& Test) {
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  if (!E) return false;
  TypeAppreciation G;
  G.NumeroEleve = XiNumeroCourant(E);
  return appreciation_detail::Parcourir(Test, 4, &G, 2);
}

bool ParcourirAppreciationsPeriodeCourante(const TTestAppreciation& Test) {
  grd::Xi<TypePeriode> P = TNetPeriode::Courant();
  if (!P) return false;
  TypeAppreciation G;
  G.NumeroPeriode = XiNumeroCourant(P);
  return appreciation_detail::Parcourir(Test, 5, &G, 1);
}

bool ParcourirAppreciationsClasseCourante(const TTestAppreciation& Test) {
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  if (!C) return false;
  TypeAppreciation G;
  G.NumeroClasse = XiNumeroCourant(C);
  G.NumeroPeriode = 1;
  G.Rang = 1;
  // From (no student, the class, no service, period 1, kind 1) while the
  // student, the class and the service match.
  return appreciation_detail::Parcourir(Test, 2, &G, 3);
}

TDataCopieAppreciation::TDataCopieAppreciation(Cardinal Classe, Cardinal Service, Cardinal Groupe)
    : ClasseSource(Classe), GroupeSource(Groupe), ServiceSource(Service),
      PeriodeSource(SelectionPeriode().PeriodeSelectionnee) {}

void TDataCopieAppreciation::DefinirCible(Cardinal Service, Cardinal Periode) {
  ServiceCible = Service;
  PeriodeCible = Periode;
}

bool TDataCopieAppreciation::EstValide() const {
  return (ClasseSource || GroupeSource) && ServiceSource && PeriodeSource;
}

bool TDataCopieAppreciation::PeutColler(Cardinal Service, Cardinal Classe, Cardinal Groupe) const {
  return EstValide() && Classe == ClasseSource && Groupe == GroupeSource &&
         !(Service == ServiceSource && SelectionPeriode().PeriodeSelectionnee == PeriodeSource);
}

// ---- Change of a class's notation kind

Cardinal PeriodeConvertie(Cardinal Periode, Byte Genre) {
  switch (Genre) {
    case 1:  // trimesters
      if (Periode == 4 || Periode == 6) return 1;
      if (Periode == 5) return 2;
      return Periode;
    case 2:  // semesters
      if (Periode == 1 || Periode == 6) return 4;
      if (Periode == 2) return 5;
      return Periode;
    case 3:  // continuous
      if (Periode == 1 || Periode == 4) return 6;
      return Periode;
    default: return Periode;
  }
}

bool ConvertirPeriodeAppreciation(Byte Genre) {
  grd::Xi<TypeAppreciation> X = TNetAppreciation::Courant();
  if (!X) return false;
  const Cardinal Numero = XiNumeroCourant(X);
  TypeAppreciation A = *X;
  A.NumeroPeriode = PeriodeConvertie(A.NumeroPeriode, Genre);
  ModifierAppreciation(Numero, A);  // a refusal leaves it, the walk goes on
  return false;
}

// ---- Upgrade after reading

void MettreAJourAppreciationsApresLecture(bool EnConversion) {
  if (!EnConversion || !TNetAppreciation::Courant()) return;
  TNetAppreciation::Parcourir([] {
    const TypeAppreciation& A = *TNetAppreciation::Courant();
    TypeEleve E;
    if (A.NumeroEleve && TNetEleve::Courant() && TNetEleve::Lire(A.NumeroEleve, E) && E.Historique)
      SupprimerAppreciation(XiNumeroCourant(TNetAppreciation::Courant()));
    return false;
  });
}

void InscrireTableAppreciation() {
  InscrireTable<TNetAppreciation>();
  EnregistrerEtapeBase("TNetAppreciation", [](const TypeVersion&, IPortBase* Base) {
    MettreAJourAppreciationsApresLecture(Base && Base->EstDansEtat(ebEnConversion));
  });
  EnregistrerCrochet("OperationsAppreciations", "app (enveloppes du service des appréciations)", [] {
    const auto& O = appreciation_detail::Operations();
    return UnDefini(O.Creer, O.Modifier, O.ModifierIntitule, O.ModifierEvolution, O.Supprimer);
  });
  EnregistrerCrochet("PortsAppreciations", "tables/assessment (moyennes des périodes précédentes)", [] {
    const auto& P = appreciation_detail::Ports();
    return UnDefini(P.MoyenneGeneraleClasse, P.MoyenneEleveService, P.MoyenneClasseService);
  });
}

}  // namespace grd
