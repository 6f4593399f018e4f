#include "tables/assessment/settings/RelationPeriodeService.h"

#include <algorithm>
#include <utility>

#include "engine/NetBase.h"
#include "engine/PorteurArticle.h"
#include "engine/CommandesModification.h"
#include "engine/PortsBase.h"
#include "engine/TablesEntite.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/Service.h"
#include "tables/people/Professeur.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/Periode.h"
#include "tables/structure/RelationPeriodeClasse.h"

namespace grd {

namespace {
namespace rps_detail {

TPortsRelationPeriodeService& Ports() {
  static TPortsRelationPeriodeService P;
  return P;
}

TInfosServiceReglages Infos(Cardinal Service) {
  const auto& F = Ports().InfosService;
  return F && Service ? F(Service) : TInfosServiceReglages{};
}

Cardinal ServiceCourant() {
  const auto& F = Ports().ServiceCourant;
  return F ? F() : 0;
}

std::vector<Cardinal> Rattaches(Cardinal Service) {
  const auto& F = Ports().ServicesRattaches;
  return F ? F(Service) : std::vector<Cardinal>{};
}

bool ADesDevoirs(Cardinal Service, Cardinal Periode) {
  const auto& F = Ports().ServiceADesDevoirsPeriode;
  return F && F(Service, Periode);
}

// The service whose relations hold the settings: the group's service for a
// service with both a class and a group.
Cardinal Reference(Cardinal Service) {
  const TInfosServiceReglages I = Infos(Service);
  if (!(I.Classe && I.Groupe)) return Service;
  const auto& F = Ports().ServiceDuGroupe;
  return F ? F(Service) : 0;
}

TNetRelationPeriodeService* Table() {
  return dynamic_cast<TNetRelationPeriodeService*>(TableNetXiDeNom(BaseDIndexCourant(), "RELATIONPERIODESERVICE"));
}

bool Modifier(Cardinal Numero, const TypeRelationPeriodeService& R) {
  TNetRelationPeriodeService* T = Table();
  return T && PasserelleArticles().Modifier(*T, Numero, &R);
}

// Marks closed for the service's class in that period.
bool NotesCloturees(Cardinal Periode, Cardinal Service) {
  const Cardinal Classe = Infos(Service).Classe;
  return Classe && NoteCloturePeriodeClasse(Periode, Classe);
}
// Marks or appreciations closed for the service's class.
bool Cloturee(Cardinal Periode, Cardinal Service) {
  const Cardinal Classe = Infos(Service).Classe;
  return Classe && PeriodeClasseCloturee(Periode, Classe);
}

TypeGenreNotation GenreClasse(Cardinal Classe) {
  TypeClasse C;
  return Classe && TClasseScolaire::Lire(Classe, C) ? C.GenreNotation : Aucun;
}

// The periods of a notation genre: 1 to 3, 4 and 5, or 6.
std::vector<Cardinal> PeriodesDuGenre(TypeGenreNotation Genre) {
  switch (Genre) {
    case Trimestrielle: return {1, 2, 3};
    case Semestrielle: return {4, 5};
    case Annuelle: return {6};
    default: return {};
  }
}

TypeGenreNotation GenrePeriode(Cardinal Periode) {
  TypeGenreNotation G = Aucun;
  Byte Notation = 0;
  GenreEtNotationPeriode(Periode, G, Notation);
  return G;
}

Cardinal PeriodeCourante() {
  grd::Xi<TypePeriode> P = TNetPeriode::Courant();
  return P ? XiNumeroCourant(P) : 0;
}

// A field of the relation of the current service in the selected period,
// Defaut without one; the cursor is restored.
template <class F, class V>
V LireCourant(F Champ, V Defaut) {
  if (!TNetRelationPeriodeService::Courant()) return Defaut;
  TNetRelationPeriodeService::TCurseurGarde Garde;
  if (!ChercherRelationPeriodeCouranteService(ServiceCourant())) return Defaut;
  return Champ(*TNetRelationPeriodeService::Courant());
}

// A field of the period-0 relation of the service, Defaut without one.
template <class F, class V>
V LirePeriodeZero(Cardinal Service, F Champ, V Defaut) {
  TypeRelationPeriodeService R;
  const Cardinal n = TRelationPeriodeService::Numero(0, Service);
  return n && TRelationPeriodeService::Lire(n, R) ? Champ(R) : Defaut;
}

}  // namespace rps_detail
}  // namespace

void DefinirPortsRelationPeriodeService(TPortsRelationPeriodeService Ports) { rps_detail::Ports() = std::move(Ports); }

TInfosServiceReglages InfosServiceReglages(Cardinal Service) { return rps_detail::Infos(Service); }
std::vector<Cardinal> ServicesRattachesReglages(Cardinal Service) { return rps_detail::Rattaches(Service); }
std::vector<Cardinal> ServicesAttachesReglages(Cardinal Service) {
  const auto& F = rps_detail::Ports().ServicesAttaches;
  return F && Service ? F(Service) : std::vector<Cardinal>{};
}
std::vector<Cardinal> SousServicesReglages(Cardinal Service) {
  const auto& F = rps_detail::Ports().SousServices;
  return F && Service ? F(Service) : std::vector<Cardinal>{};
}
bool NotesClotureesPeriodeService(Cardinal Periode, Cardinal Service) {
  return rps_detail::NotesCloturees(Periode, Service);
}
bool ServiceDuProprietaireFichier(Cardinal Service) {
  const auto& F = rps_detail::Ports().EstServiceDuProprietaire;
  return F && F(Service);
}
Cardinal ServiceDesReglages(Cardinal Service) { return rps_detail::Reference(Service); }

void EnregistrerCrochetsRelationPeriodeService() {
  EnregistrerCrochet("PortsRelationPeriodeService", "tables", [] {
    const auto& P = rps_detail::Ports();
    return UnDefini(P.ServiceCourant, P.InfosService, P.ServiceDuGroupe, P.ServicesRattaches,
                    P.ServiceADesDevoirsPeriode, P.GenresClassesDuGroupe, P.EstServiceDuProprietaire, P.SousServices,
                    P.ServicesAttaches, P.ServicesDeClasse, P.AllerAuService, P.AffecterRattachement);
  });
}

// ---- Table

namespace {
namespace rps_detail {
void Tete(TDispositionStockee& D) {
  using T = TypeRelationPeriodeService;
  D.Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroService), "SERVICE", {.Obligatoire = true, .Traduire = true})
      .Reference(GRD_CHAMP(T, NumeroPeriode), "PERIODE", {.Traduire = true})
      .Champ(GRD_CHAMP(T, PeriodeActive))
      .Champ(GRD_CHAMP(T, MoyenneParSousMatiere))
      .Champ(GRD_CHAMP(T, AvecBonus))
      .Champ(GRD_CHAMP(T, UniquementNotesSupA10))
      .Champ(GRD_CHAMP(T, RefBulletinSurLaClasse));
}
}  // namespace rps_detail
}  // namespace

GRD_DECLARER_TABLE(TNetRelationPeriodeService, "RELATIONPERIODESERVICE", ".RPS") {
  rps_detail::Tete(D.Courante());
  D.Courante()
      .Champ(GRD_CHAMP(T, CoefficientService))
      .Champ(GRD_CHAMP(T, CoefficientNoteHaute))
      .Champ(GRD_CHAMP(T, CoefficientNoteBasse))
      .Champ(GRD_CHAMP(T, Arrondi))
      .Champ(GRD_CHAMP(T, ArrondiMoyClasseGroupe))
      .Champ(GRD_CHAMP(T, VolumeHoraire))
      .Taille(TailleRelationPeriodeServiceStockee);
  // The aligned record: bytes 17, 26 and 27 are padding.
  TDispositionStockee& A = D.Avant(11, 0, 0, &TNetRelationPeriodeServiceAvant11_0_0::ClasseStatique);
  rps_detail::Tete(A);
  A.Sauter(1)
      .Champ(GRD_CHAMP(T, CoefficientService))
      .Champ(GRD_CHAMP(T, CoefficientNoteHaute))
      .Champ(GRD_CHAMP(T, CoefficientNoteBasse))
      .Champ(GRD_CHAMP(T, Arrondi))
      .Champ(GRD_CHAMP(T, ArrondiMoyClasseGroupe))
      .Sauter(2)
      .Champ(GRD_CHAMP(T, VolumeHoraire))
      .Taille(TailleRelationPeriodeServiceAvant11_0_0);
  D.Cle(true).Par(GRD_CHAMP(T, NumeroPeriode), ComparerCardinal).Par(GRD_CHAMP(T, NumeroService), ComparerCardinal);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroService), ComparerCardinal).Par(GRD_CHAMP(T, NumeroPeriode), ComparerCardinal);
  D.Verifier(GRD_CHAMP(T, NumeroService), "SERVICE", "NumeroService incorrect", TypeCorrectionReference::Supprimer)
      .Requise();
  D.Verifier(GRD_CHAMP(T, NumeroPeriode), "PERIODE", "NumeroPeriode incorrect", TypeCorrectionReference::Supprimer);
}

void TNetRelationPeriodeService::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat,
                                                 TTranslateurCle* Traducteur, const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeRelationPeriodeService*>(Enregistrement);
    TypeRelationPeriodeService R = Source;
    R.Ident = 0;
    if (!Traducteur || !Traducteur->Traduire("PERIODE", Source.NumeroPeriode, R.NumeroPeriode)) R.NumeroPeriode = 0;
    if (!Traducteur || !Traducteur->Traduire("SERVICE", Source.NumeroService, R.NumeroService)) R.NumeroService = 0;
    grd::Xi<TypeRelationPeriodeService> X = Handle();
    if (!X) return;
    const Cardinal Trouve = XiTrouverNumero(X, 2, &R);
    const auto& Proprietaire = rps_detail::Ports().EstServiceDuProprietaire;
    const bool Permis = R.NumeroService && Proprietaire && Proprietaire(R.NumeroService) &&
                        !(R.NumeroPeriode && rps_detail::NotesCloturees(R.NumeroPeriode, R.NumeroService));
    if (!Permis) return;
    Cardinal n = Trouve;
    if (Trouve) {
      TypeRelationPeriodeService Local;
      XiLireArticle(X, Trouve, &Local);
      R.Ident = Local.Ident;
      if (!PasserelleArticles().Modifier(*this, Trouve, &R)) {
        Resultat = ErreurImport("Echec de modification de la relation période-service");
        return;
      }
    } else {
      if (!PasserelleArticles().Creer(*this, &R)) {
        Resultat = ErreurImport("Echec de création de la relation période-service");
        return;
      }
      n = XiNumeroCourant(X);
    }
    NoterTraductionImport(Traducteur, GetNom(), Source.Ident, n);
    Numero = n;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

IPtr<IResultat> TNetRelationPeriodeService::ComparerArticles(const void* Paire1, const void* Paire2) {
  const auto& P1 = *static_cast<const TArticleDansBase*>(Paire1);
  const auto& P2 = *static_cast<const TArticleDansBase*>(Paire2);
  const auto& A = *static_cast<const TypeRelationPeriodeService*>(P1.Article);
  const auto& B = *static_cast<const TypeRelationPeriodeService*>(P2.Article);
  TDifferencesArticles D(A.Ident);
  auto Reference = [&](const char* Champ, const char* Table, Cardinal a, Cardinal b) {
    D.Comparer(Champ, IdentDeReference(P1.Base, Table, a), IdentDeReference(P2.Base, Table, b), true);
  };
  auto Booleen = [&](const char* Champ, Byte a, Byte b) {
    if ((a != 0) != (b != 0)) D.Ajouter(Champ, a ? "-1" : "0", b ? "-1" : "0");
  };
  Reference("NumeroService", "SERVICE", A.NumeroService, B.NumeroService);
  Reference("NumeroPeriode", "PERIODE", A.NumeroPeriode, B.NumeroPeriode);
  Booleen("PeriodeActive", A.PeriodeActive, B.PeriodeActive);
  Booleen("MoyenneParSousMatiere", A.MoyenneParSousMatiere, B.MoyenneParSousMatiere);
  Booleen("AvecBonus", A.AvecBonus, B.AvecBonus);
  Booleen("UniquementNotesSupA10", A.UniquementNotesSupA10, B.UniquementNotesSupA10);
  Booleen("RefBulletinSurLaClasse", A.RefBulletinSurLaClasse, B.RefBulletinSurLaClasse);
  D.Comparer("CoefficientService", A.CoefficientService, B.CoefficientService);
  D.Comparer("CoefficientNoteHaute", A.CoefficientNoteHaute, B.CoefficientNoteHaute);
  D.Comparer("CoefficientNoteBasse", A.CoefficientNoteBasse, B.CoefficientNoteBasse);
  if (A.Arrondi != B.Arrondi) D.AjouterTexte("Article1.Arrondi <> Article2.Arrondi ");
  if (A.ArrondiMoyClasseGroupe != B.ArrondiMoyClasseGroupe)
    D.AjouterTexte("Article1.ArrondiMoyClasseGroupe <> Article2.ArrondiMoyClasseGroupe = ");
  D.Comparer("VolumeHoraire", A.VolumeHoraire, B.VolumeHoraire);
  return D.Resultat();
}

IPtr<IResultat> TNetRelationPeriodeService::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  Numero = -1;
  const auto& P = *static_cast<const TArticleDansBase*>(Paire);
  const auto& Autre = *static_cast<const TypeRelationPeriodeService*>(P.Article);
  const Cardinal Service = NumeroEquivalentDansBase(GetBase(), P.Base, "SERVICE", Autre.NumeroService);
  const Cardinal Periode =
      Autre.NumeroPeriode ? NumeroEquivalentDansBase(GetBase(), P.Base, "PERIODE", Autre.NumeroPeriode) : 0;
  if (!Service || (Autre.NumeroPeriode && !Periode)) return nullptr;
  const Integer Ici = IndexBaseEntite(GetBase());
  const Cardinal n = TRelationPeriodeService::NumeroDansBase(Ici, Periode, Service);
  TypeRelationPeriodeService Copie;
  if (n && TRelationPeriodeService::LireDansBase(Ici, n, Copie)) Numero = static_cast<Integer>(n);
  return nullptr;
}

std::string TNetRelationPeriodeService::ErreurArticleIntrouvableDe(const void* Article) {
  const auto& A = *static_cast<const TypeRelationPeriodeService*>(Article);
  const Integer Base = IndexBaseEntite(GetBase());
  // A table the base holds as a stand-in describes nothing.
  TypeService S;
  if (TNetService::CourantDansBase(Base)) TService::LireDansBase(Base, A.NumeroService, S);
  TypeProfesseur Prof;
  if (TNetProfesseur::CourantDansBase(Base)) TProfesseur::LireDansBase(Base, S.NumeroProfesseur, Prof);
  const TPortsServices& Ports = PortsServices();
  const std::string Matiere =
      S.EstService ? (Ports.LibelleMatiere ? Ports.LibelleMatiere(Base, S.NumeroMatiere) : std::string())
                   : (Ports.LibelleSousMatiere ? Ports.LibelleSousMatiere(Base, S.NumeroMatiere) : std::string());
  std::string Lieu;
  if (S.NumeroClasse) {
    TypeClasse C;
    if (TNetClasse::CourantDansBase(Base)) TClasseScolaire::LireDansBase(Base, S.NumeroClasse, C);
    Lieu = C.Nom.GetValeur();
  } else {
    TypeGroupe G;
    if (TNetGroupe::CourantDansBase(Base)) TGroupe::LireDansBase(Base, S.NumeroGroupe, G);
    Lieu = G.Nom.GetValeur();
  }
  TypePeriode P;
  if (TNetPeriode::CourantDansBase(Base)) TPeriode::LireDansBase(Base, A.NumeroPeriode, P);
  return "Un article de la base 1 n'a pas été trouvé dans la base 2 :\r\n   Article.Ident = " +
         std::to_string(A.Ident) + "\r\n   Article.Service (" + std::to_string(A.NumeroService) +
         ") (P, M, C) = (" + Prof.Nom.GetValeur() + " " + Prof.Prenom.GetValeur() + ", " + Matiere + ", " + Lieu +
         ")\r\n   Article.Periode (" + std::to_string(A.NumeroPeriode) + ") = " + P.Libelle.GetValeur() + "\r\n";
}

// ---- TRelationPeriodeService

void TRelationPeriodeService::Initialiser(TypeRelationPeriodeService& Article) {
  Article = TypeRelationPeriodeService{};
  Article.PeriodeActive = 1;
  Article.CoefficientService = Article.CoefficientNoteHaute = Article.CoefficientNoteBasse = CoefficientUn;
}

Cardinal TRelationPeriodeService::Numero(Cardinal Periode, Cardinal Service) {
  return NumeroDansBase(IndexBaseCourante(), Periode, Service);
}

Cardinal TRelationPeriodeService::NumeroDansBase(Integer IndexBase, Cardinal Periode, Cardinal Service) {
  grd::Xi<TypeRelationPeriodeService> X = TNetRelationPeriodeService::CourantDansBase(IndexBase);
  if (!X) return 0;
  TypeRelationPeriodeService Cle;
  Cle.NumeroPeriode = Periode;
  Cle.NumeroService = Service;
  return XiTrouverNumero(X, 2, &Cle);
}

// ---- Unit routines

void SauverPointeurRelationPeriodeService() { TNetRelationPeriodeService::SauverPointeur(); }
bool RestaurerPointeurRelationPeriodeService() { return TNetRelationPeriodeService::RestaurerPointeur(); }

bool ChercherRelationPeriodeService(Cardinal Periode, Cardinal Service) {
  grd::Xi<TypeRelationPeriodeService> X = TNetRelationPeriodeService::Courant();
  const Cardinal Reference = rps_detail::Reference(Service);
  if (!X || !Reference) return false;
  X->NumeroPeriode = Periode;
  X->NumeroService = Reference;
  XiChercher(X, 2);
  return StatutXi == 1;
}

bool ChercherRelationPeriodeCouranteService(Cardinal Service) {
  const TSelectionPeriode& S = SelectionPeriode();
  if (S.ModeSelectionPeriode == TousLesDevoirs || !S.PeriodeSelectionnee) return false;
  return ChercherRelationPeriodeService(S.PeriodeSelectionnee, Service);
}

TypeArrondi ArrondiServiceCourant() {
  return rps_detail::LireCourant([](const TypeRelationPeriodeService& R) { return R.Arrondi; }, PasDArrondi);
}
TypeArrondi ArrondiMoyClasseGroupeServiceCourant() {
  return rps_detail::LireCourant([](const TypeRelationPeriodeService& R) { return R.ArrondiMoyClasseGroupe; },
                                 PasDArrondi);
}
Word CoefficientServiceCourant() {
  return rps_detail::LireCourant([](const TypeRelationPeriodeService& R) { return R.CoefficientService; },
                                 CoefficientUn);
}
Word CoefficientNoteHauteServiceCourant() {
  return rps_detail::LireCourant([](const TypeRelationPeriodeService& R) { return R.CoefficientNoteHaute; },
                                 CoefficientUn);
}
Word CoefficientNoteBasseServiceCourant() {
  return rps_detail::LireCourant([](const TypeRelationPeriodeService& R) { return R.CoefficientNoteBasse; },
                                 CoefficientUn);
}
bool UniquementNotesSupA10ServiceCourant() {
  return rps_detail::LireCourant(
      [](const TypeRelationPeriodeService& R) { return R.UniquementNotesSupA10 != 0; }, false);
}
bool RefBulletinSurLaClasseServiceCourant() {
  return rps_detail::LireCourant(
      [](const TypeRelationPeriodeService& R) { return R.RefBulletinSurLaClasse != 0; }, false);
}
bool AvecBonusServiceCourant() {
  const TInfosServiceReglages I = rps_detail::Infos(rps_detail::ServiceCourant());
  if (I.EstSousService || I.Rattachement) return false;
  return rps_detail::LireCourant([](const TypeRelationPeriodeService& R) { return R.AvecBonus != 0; }, false);
}

TypeArrondi ArrondiService(Cardinal Service) {
  return rps_detail::LirePeriodeZero(Service, [](const TypeRelationPeriodeService& R) { return R.Arrondi; },
                                     PasDArrondi);
}
TypeArrondi ArrondiMoyClasseGroupeService(Cardinal Service) {
  return rps_detail::LirePeriodeZero(
      Service, [](const TypeRelationPeriodeService& R) { return R.ArrondiMoyClasseGroupe; }, PasDArrondi);
}
bool MoyenneParSousMatiereService(Cardinal Service) {
  return rps_detail::LirePeriodeZero(
      Service, [](const TypeRelationPeriodeService& R) { return R.MoyenneParSousMatiere != 0; }, false);
}

bool PeriodeActiveService(Cardinal Periode) {
  if (Periode == 0) return true;
  TypeRelationPeriodeService R;
  const Cardinal n = TRelationPeriodeService::Numero(Periode, rps_detail::Reference(rps_detail::ServiceCourant()));
  return n && TRelationPeriodeService::Lire(n, R) && R.PeriodeActive;
}

bool RelationPeriodeActive(Cardinal Periode, Cardinal Service) {
  if (Periode == 0) return true;
  const TInfosServiceReglages I = rps_detail::Infos(Service);
  if (I.Classe && I.Groupe) return false;  // such a service has no relation of its own
  TypeRelationPeriodeService R;
  const Cardinal n = TRelationPeriodeService::Numero(Periode, Service);
  return n && TRelationPeriodeService::Lire(n, R) && R.PeriodeActive;
}

bool PeriodeActiveServices(const std::vector<Cardinal>& Services, Cardinal Periode) {
  for (Cardinal S : Services)
    if (!RelationPeriodeActive(Periode, S)) return false;
  return true;
}

bool PeriodeActiveServiceCourant() {
  const TSelectionPeriode& S = SelectionPeriode();
  switch (static_cast<TypeChoixNotation>(S.ModeSelectionPeriode)) {
    case TousLesDevoirs:
    case EntreDates: return true;
    case AnneeComplete: {
      const Cardinal Service = rps_detail::Reference(rps_detail::ServiceCourant());
      for (Cardinal P = 1; P <= 6; ++P) {
        TypeRelationPeriodeService R;
        const Cardinal n = TRelationPeriodeService::Numero(P, Service);
        if (n && TRelationPeriodeService::Lire(n, R) && R.PeriodeActive) return true;
      }
      return false;
    }
    default: return PeriodeActiveService(S.PeriodeSelectionnee);
  }
}

namespace {
namespace rps_detail {
// The relation of one period a service lacks: active unless closed; a
// sub-service follows its parent.
void CreerRelationPeriode(TNetRelationPeriodeService& T, Cardinal Service, const TInfosServiceReglages& I,
                          Cardinal P) {
  if (TRelationPeriodeService::Numero(P, Service)) return;
  TypeRelationPeriodeService R;
  TRelationPeriodeService::Initialiser(R);
  R.NumeroService = Service;
  R.NumeroPeriode = P;
  const bool Fermee = Cloturee(P, Service);
  if (!I.EstSousService) {
    R.PeriodeActive = !Fermee;
  } else {
    TypeRelationPeriodeService Pere;
    const Cardinal n = TRelationPeriodeService::Numero(P, I.Pere);
    const bool AvecPere = n && TRelationPeriodeService::Lire(n, Pere);
    R.PeriodeActive = !Fermee && (!AvecPere || Pere.PeriodeActive);
    R.UniquementNotesSupA10 = AvecPere ? Pere.UniquementNotesSupA10 : 0;
  }
  PasserelleArticles().Creer(T, &R);
}

// The periods of the selection of a service.
std::vector<Cardinal> PeriodesDeLaSelection(Cardinal Service) {
  const TSelectionPeriode& S = SelectionPeriode();
  if (S.ModeSelectionPeriode == AnneeComplete) return PeriodesDuGenre(GenreClasse(Infos(Service).Classe));
  return {S.PeriodeSelectionnee};
}
}  // namespace rps_detail
}  // namespace

bool PeriodeActiveEtOuverteService(Cardinal Periode) {
  if (Periode == 0) return false;
  const Cardinal Service = rps_detail::Reference(rps_detail::ServiceCourant());
  if (rps_detail::NotesCloturees(Periode, rps_detail::ServiceCourant())) return false;
  TypeRelationPeriodeService R;
  const Cardinal n = TRelationPeriodeService::Numero(Periode, Service);
  return n && TRelationPeriodeService::Lire(n, R) && R.PeriodeActive;
}

bool ServiceCourantAPeriodeOuverte() {
  const Cardinal Service = rps_detail::ServiceCourant();
  std::vector<Cardinal> L;
  ListerRelationsService(Service, L);
  for (Cardinal n : L) {
    TypeRelationPeriodeService R;
    if (TRelationPeriodeService::Lire(n, R) && R.NumeroPeriode && !rps_detail::Cloturee(R.NumeroPeriode, Service))
      return true;
  }
  return false;
}

bool ServiceCourantSansPeriodeCloturee() {
  const Cardinal Service = rps_detail::ServiceCourant();
  std::vector<Cardinal> L;
  ListerRelationsService(Service, L);
  for (Cardinal n : L) {
    TypeRelationPeriodeService R;
    if (TRelationPeriodeService::Lire(n, R) && R.NumeroPeriode && rps_detail::Cloturee(R.NumeroPeriode, Service))
      return false;
  }
  return true;
}

Word CoefficientServiceCourantSurPeriodes() {
  const Cardinal Courant = rps_detail::ServiceCourant();
  const TInfosServiceReglages I = rps_detail::Infos(Courant);
  const std::vector<Cardinal> Services = I.Classe ? std::vector<Cardinal>{Courant} : rps_detail::Rattaches(Courant);
  Word Resultat = 0xFFFE;
  for (Cardinal S : Services) {
    for (Cardinal P : rps_detail::PeriodesDeLaSelection(S)) {
      TypeRelationPeriodeService R;
      const Cardinal n = TRelationPeriodeService::Numero(P, S);
      if (!n || !TRelationPeriodeService::Lire(n, R)) continue;
      if (Resultat == 0xFFFE)
        Resultat = R.CoefficientService;
      else if (Resultat != R.CoefficientService)
        return 0xFFFF;
    }
  }
  return Resultat;
}

bool MoyenneParSousMatiereServiceCourant() {
  const Cardinal Courant = rps_detail::ServiceCourant();
  auto FlagDe = [](Cardinal Service) {
    const TInfosServiceReglages I = rps_detail::Infos(Service);
    Cardinal Reference = I.Rattachement;
    if (!Reference) {
      const Cardinal Pere = I.Pere ? I.Pere : Service;
      const Cardinal GrandPere = rps_detail::Infos(Pere).Pere;
      Reference = GrandPere ? GrandPere : Pere;
    }
    TNetRelationPeriodeService::TCurseurGarde Garde;
    return ChercherRelationPeriodeCouranteService(Reference) &&
           TNetRelationPeriodeService::Courant()->MoyenneParSousMatiere != 0;
  };
  const TInfosServiceReglages I = rps_detail::Infos(Courant);
  if (I.EstSousService && !I.Classe) {
    for (Cardinal S : rps_detail::Rattaches(Courant))
      if (FlagDe(S)) return true;
    return false;
  }
  return TNetRelationPeriodeService::Courant() && FlagDe(Courant);
}

void ModifierActiviteRelationPeriodeAnnuelle(bool Valeur) {
  const Cardinal Service = rps_detail::ServiceCourant();
  const Cardinal Annee = PremierePeriodeDuGenre(Annuelle);
  if (!Service || !Annee || rps_detail::Cloturee(Annee, Service)) return;
  const Cardinal n = TRelationPeriodeService::Numero(Annee, Service);
  TypeRelationPeriodeService R;
  if (!n || !TRelationPeriodeService::Lire(n, R)) return;
  R.PeriodeActive = Valeur;
  rps_detail::Modifier(n, R);
}

void CreerRelationsServicesPeriode(Cardinal Periode, const std::vector<Cardinal>& Services) {
  TNetRelationPeriodeService* T = rps_detail::Table();
  if (!T) return;
  for (Cardinal S : Services) {
    const TInfosServiceReglages I = rps_detail::Infos(S);
    if (!(I.Classe && I.Groupe)) rps_detail::CreerRelationPeriode(*T, S, I, Periode);
  }
}

void ListerRelationsServiceNonCloturees(Cardinal Service, std::vector<Cardinal>& Liste) {
  std::vector<Cardinal> L;
  ListerRelationsService(Service, L);
  Liste.clear();
  for (Cardinal n : L) {
    TypeRelationPeriodeService R;
    if (TRelationPeriodeService::Lire(n, R) && !rps_detail::NotesCloturees(R.NumeroPeriode, Service))
      Liste.push_back(n);
  }
}

bool CreerRelationsPeriodesService(Cardinal Service) {
  TNetRelationPeriodeService* T = rps_detail::Table();
  if (!T || !Service) return false;
  const TInfosServiceReglages I = rps_detail::Infos(Service);
  const bool ClasseEtGroupe = I.Classe && I.Groupe;
  if (!I.EstSousService && !ClasseEtGroupe && !TRelationPeriodeService::Numero(0, Service)) {
    TypeRelationPeriodeService R;
    TRelationPeriodeService::Initialiser(R);
    R.NumeroService = Service;
    PasserelleArticles().Creer(*T, &R);
  }
  if (ClasseEtGroupe) return true;
  std::vector<Cardinal> Periodes;
  TNetPeriode::Parcourir([&] { return Periodes.push_back(XiNumeroCourant(TNetPeriode::Courant())), false; });
  for (Cardinal P : Periodes) rps_detail::CreerRelationPeriode(*T, Service, I, P);
  return true;
}

bool ModifierArrondiService(Cardinal Service, TypeArrondi Arrondi) {
  const Cardinal n = TRelationPeriodeService::Numero(0, rps_detail::Reference(Service));
  TypeRelationPeriodeService R;
  if (!n || !TRelationPeriodeService::Lire(n, R)) return false;
  R.Arrondi = Arrondi;
  return rps_detail::Modifier(n, R);
}

// The periods: those of the genre of the service's class for the whole year
// or the default notation, the given one otherwise. A closed period is never
// changed; the given period and the whole year always are; with the default
// notation, another period only while the service has no assignment in it.
void ModifierCoefficientServicePeriodes(Word Coefficient, Cardinal Periode, TypeChoixNotation Choix) {
  const Cardinal Courant = rps_detail::ServiceCourant();
  if (!Courant) return;
  const TInfosServiceReglages I = rps_detail::Infos(Courant);
  const std::vector<Cardinal> Services = I.Classe ? std::vector<Cardinal>{Courant} : rps_detail::Rattaches(Courant);
  for (Cardinal S : Services) {
    const bool ParGenre = Choix == AnneeComplete || Choix == NotationParDefaut;
    const std::vector<Cardinal> Periodes =
        ParGenre ? rps_detail::PeriodesDuGenre(rps_detail::GenreClasse(rps_detail::Infos(S).Classe))
                 : std::vector<Cardinal>{Periode};
    for (Cardinal P : Periodes) {
      if (rps_detail::NotesCloturees(P, S)) continue;
      const Cardinal n = TRelationPeriodeService::Numero(P, S);
      TypeRelationPeriodeService R;
      if (!n || !TRelationPeriodeService::Lire(n, R)) continue;
      if (P != Periode && Choix != AnneeComplete && rps_detail::ADesDevoirs(S, P)) continue;
      R.CoefficientService = Coefficient;
      rps_detail::Modifier(n, R);
    }
  }
}

void InitialiserCoefficientsNotesExtremes(IPortBase* Base) {
  auto* B = dynamic_cast<TNetBase*>(Base);
  if (!B || B->ModeOuverture() != GOF_LectureEcritureExclusive) return;
  auto* T = dynamic_cast<TNetRelationPeriodeService*>(TableNetXiDeNom(Base, "RELATIONPERIODESERVICE"));
  if (!T || !T->Handle()) return;
  auto Indefini = [](Word C) { return C == 0xFFFF || C == 0xFFFE; };
  std::vector<Cardinal> Numeros;
  TIterateurXi It;
  XiIterateurDebut(It, T->Handle(), 0);
  TypeRelationPeriodeService R;
  while (XiIterateurSuivant(It, &R))
    if (Indefini(R.CoefficientNoteHaute) || Indefini(R.CoefficientNoteBasse)) Numeros.push_back(It.Article);
  for (Cardinal n : Numeros) {
    if (!XiLireArticle(T->Handle(), n, &R)) continue;
    if (Indefini(R.CoefficientNoteHaute)) R.CoefficientNoteHaute = CoefficientUn;
    if (Indefini(R.CoefficientNoteBasse)) R.CoefficientNoteBasse = CoefficientUn;
    PasserelleArticles().Modifier(*T, n, &R);
  }
}

namespace {
namespace rps_detail {
// The year's relation and those of the other genres of a service after its
// relation with PeriodeNotee (of genre g) became V.
void MettreAJourActivites(Cardinal Service, Cardinal PeriodeNotee, TypeGenreNotation g, bool V) {
  if (!Service || !TNetRelationPeriodeService::Courant()) return;
  const TInfosServiceReglages I = rps_detail::Infos(Service);
  const TypeGenreNotation G = I.Groupe ? TGroupe::GenreNotation(I.Groupe) : rps_detail::GenreClasse(I.Classe);
  const Cardinal Annee = PremierePeriodeDuGenre(Annuelle);
  // Another relation of the service, with a period of genre Genre, active.
  auto AutreActive = [&](TypeGenreNotation Genre) {
    std::vector<Cardinal> L;
    ListerRelationsService(Service, L);
    for (Cardinal n : L) {
      TypeRelationPeriodeService R;
      if (TRelationPeriodeService::Lire(n, R) && R.NumeroPeriode != PeriodeNotee && R.PeriodeActive &&
          rps_detail::GenrePeriode(R.NumeroPeriode) == Genre)
        return true;
    }
    return false;
  };
  auto Activer = [&](Cardinal Periode, bool Valeur) {
    if (!Periode || rps_detail::Cloturee(Periode, Service)) return;
    const Cardinal n = TRelationPeriodeService::Numero(Periode, Service);
    TypeRelationPeriodeService R;
    if (!n || !TRelationPeriodeService::Lire(n, R) || (R.PeriodeActive != 0) == Valeur) return;
    R.PeriodeActive = Valeur;
    rps_detail::Modifier(n, R);
  };
  if (G != Multiple || !I.Groupe) {
    if (g != G) return;
    if (g != Annuelle) {
      if (V) {
        Activer(Annee, true);
      } else {
        if (AutreActive(G)) return;
        Activer(Annee, false);
      }
    }
  } else {
    if (g == Aucun || g > Annuelle) return;
    if (g != Annuelle) {
      if (V) {
        Activer(Annee, true);
        const auto& F = rps_detail::Ports().GenresClassesDuGroupe;
        const std::set<TypeGenreNotation> Genres = F ? F(I.Groupe) : std::set<TypeGenreNotation>{};
        const TypeGenreNotation Autre = g == Trimestrielle ? Semestrielle : g == Semestrielle ? Trimestrielle : Aucun;
        if (Autre != Aucun && Genres.count(Autre) && AutreActive(Autre)) return;
      } else {
        if (AutreActive(g)) return;
        Activer(Annee, false);
      }
    }
  }
  std::vector<Cardinal> L;
  ListerRelationsService(Service, L);
  for (Cardinal n : L) {
    TypeRelationPeriodeService R;
    if (!TRelationPeriodeService::Lire(n, R)) continue;
    const TypeGenreNotation Genre = rps_detail::GenrePeriode(R.NumeroPeriode);
    if ((Genre != Trimestrielle && Genre != Semestrielle) || Genre == G || Genre == g) continue;
    Activer(R.NumeroPeriode, V);
  }
}
}  // namespace rps_detail
}  // namespace

void MettreAJourActivitesPeriodesService(TypeGenreNotation g, bool V) {
  rps_detail::MettreAJourActivites(rps_detail::ServiceCourant(), rps_detail::PeriodeCourante(), g, V);
}

bool ParcourirRelationsPeriodeServiceCourant(const std::function<bool()>& Rappel) {
  grd::Xi<TypePeriode> P = TNetPeriode::Courant();
  const Cardinal Service = rps_detail::ServiceCourant();
  if (!P || !Service || !TNetRelationPeriodeService::Courant()) return false;
  TNetPeriode::TCurseurGarde GardePeriode;
  TypeRelationPeriodeService G;
  G.NumeroService = Service;
  return TNetRelationPeriodeService::Parcourir(
      [&] {
        const Cardinal Periode = TNetRelationPeriodeService::Courant()->NumeroPeriode;
        if (Periode && !XiAllerANumero(P, Periode)) return false;
        return Rappel();
      },
      3, &G, 1);
}

bool ServiceAPeriodeClotureeActive() {
  grd::Xi<TypeRelationPeriodeService> X = TNetRelationPeriodeService::Courant();
  if (!X || !X->PeriodeActive || !X->NumeroPeriode) return false;
  const Cardinal Classe = rps_detail::Infos(X->NumeroService).Classe;
  return Classe && PeriodeClasseCloturee(X->NumeroPeriode, Classe);
}

void ListerRelationsPeriode(Cardinal Periode, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TypeRelationPeriodeService G;
  G.NumeroPeriode = Periode;
  TNetRelationPeriodeService::Parcourir(
      [&] { return Liste.push_back(XiNumeroCourant(TNetRelationPeriodeService::Courant())), false; }, 2, &G, 1);
}

void ListerRelationsService(Cardinal Service, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TypeRelationPeriodeService G;
  G.NumeroService = Service;
  TNetRelationPeriodeService::Parcourir(
      [&] { return Liste.push_back(XiNumeroCourant(TNetRelationPeriodeService::Courant())), false; }, 3, &G, 1);
}

// ---- Activity, genres and report-card line

namespace {
namespace rps_detail {

// The relation of the period with exactly that service exists and is active.
bool Active(Cardinal Periode, Cardinal Service) {
  TypeRelationPeriodeService R;
  const Cardinal n = Service ? TRelationPeriodeService::Numero(Periode, Service) : 0;
  return n && TRelationPeriodeService::Lire(n, R) && R.PeriodeActive;
}

// Sets the activity of an existing relation.
void DefinirActivite(Cardinal Periode, Cardinal Service, bool Valeur) {
  const Cardinal n = TRelationPeriodeService::Numero(Periode, Service);
  TypeRelationPeriodeService R;
  if (!n || !TRelationPeriodeService::Lire(n, R) || (R.PeriodeActive != 0) == Valeur) return;
  R.PeriodeActive = Valeur;
  Modifier(n, R);
}

// The periods of the genre of the service's class, then every period
// numbered 7 and up (the user's).
std::vector<Cardinal> PeriodesDuServiceEtUtilisateur(Cardinal Service) {
  std::vector<Cardinal> L = PeriodesDuGenre(GenreClasse(Infos(Service).Classe));
  std::vector<Cardinal> Utilisateur;
  TNetPeriode::Parcourir([&] {
    const Cardinal n = XiNumeroCourant(TNetPeriode::Courant());
    if (n >= 7) Utilisateur.push_back(n);
    return false;
  });
  std::sort(Utilisateur.begin(), Utilisateur.end());
  L.insert(L.end(), Utilisateur.begin(), Utilisateur.end());
  return L;
}

std::vector<Cardinal> Attaches(Cardinal Service) { return ServicesAttachesReglages(Service); }

// A service attached to another one is detached when no period has an
// active relation both for that other service and for its own parent;
// each service under P and their sub-services are tried.
void TesterDetachements(Cardinal P) {
  const auto& Affecter = Ports().AffecterRattachement;
  for (Cardinal U : Rattaches(P)) {
    std::vector<Cardinal> Visites{U};
    for (Cardinal SS : SousServicesReglages(U)) Visites.push_back(SS);
    for (Cardinal X : Visites) {
      const TInfosServiceReglages I = Infos(X);
      if (!I.Rattachement) continue;
      const Cardinal Pere = I.Pere ? I.Pere : X;
      bool Commune = false;
      for (Cardinal Periode : PeriodesDuServiceEtUtilisateur(X))
        if (Active(Periode, I.Rattachement) && Active(Periode, Pere)) {
          Commune = true;
          break;
        }
      if (!Commune && Affecter) Affecter(X, 0);
    }
  }
}

// The service whose average-by-sub-subject flag rules a service: the one
// it is attached to, else the parent of its parent (a whole service is its
// own parent).
Cardinal ReferenceMoyenne(Cardinal Service) {
  const TInfosServiceReglages I = Infos(Service);
  if (I.Rattachement) return I.Rattachement;
  const Cardinal Pere = I.Pere ? I.Pere : Service;
  const Cardinal GrandPere = Infos(Pere).Pere;
  return GrandPere ? GrandPere : Pere;
}

TypeGenreNotation GenreService(const TInfosServiceReglages& I) {
  if (I.Classe) return GenreClasse(I.Classe);
  return I.Groupe ? TGroupe::GenreNotation(I.Groupe) : Aucun;
}

bool GenreCompatible(Cardinal Service, Cardinal Periode) {
  const TypeGenreNotation Genre = GenrePeriode(Periode);
  if (Genre == Aucun) return true;
  const TInfosServiceReglages I = Infos(Service);
  const TypeGenreNotation G = GenreService(I);
  if (G == Multiple && I.Groupe) {
    const auto& F = Ports().GenresClassesDuGroupe;
    return F && F(I.Groupe).count(Genre) > 0;
  }
  return Genre == G;
}

}  // namespace rps_detail
}  // namespace

void MettreAJourActivitesRelation(Cardinal Numero) {
  if (!TNetRelationPeriodeService::Courant()) return;
  TNetRelationPeriodeService::TCurseurGarde Garde;
  TypeRelationPeriodeService R;
  if (!TRelationPeriodeService::Lire(Numero, R)) return;
  const Cardinal Periode = R.NumeroPeriode;
  const bool V = R.PeriodeActive != 0;
  const TypeGenreNotation g = rps_detail::GenrePeriode(Periode);
  rps_detail::MettreAJourActivites(R.NumeroService, Periode, g, V);
  const TInfosServiceReglages I = rps_detail::Infos(R.NumeroService);
  if (I.EstSousService) return;
  // The sub-services follow, each with its own year and genres.
  auto Propager = [&](Cardinal Service, bool Valeur) {
    for (Cardinal SS : SousServicesReglages(Service)) {
      rps_detail::DefinirActivite(Periode, SS, Valeur);
      rps_detail::MettreAJourActivites(SS, Periode, g, Valeur);
    }
  };
  Propager(R.NumeroService, V);
  if (V) return;
  if (I.Groupe) {
    rps_detail::TesterDetachements(R.NumeroService);
    return;
  }
  // The group services whose parts are attached to this class service go
  // inactive in the period too.
  for (Cardinal A : rps_detail::Attaches(R.NumeroService)) {
    const Cardinal Pere = rps_detail::Infos(A).Pere;
    if (!Pere) continue;
    rps_detail::DefinirActivite(Periode, Pere, false);
    rps_detail::MettreAJourActivites(Pere, Periode, g, false);
    Propager(Pere, false);
    rps_detail::TesterDetachements(Pere);
  }
}

bool ActifDansPeriodesDuServicePere(Cardinal Service) {
  const TInfosServiceReglages I = rps_detail::Infos(Service);
  const Cardinal Reference = I.Classe && I.Groupe ? I.Pere : Service;
  bool Trouve = false;
  for (Cardinal P : rps_detail::PeriodesDuServiceEtUtilisateur(Service)) {
    if (!rps_detail::Active(P, Reference)) continue;
    Trouve = true;
    if (!rps_detail::Active(P, Service)) return false;
  }
  return Trouve;
}

bool PeutChangerActivitePeriodeServiceCourant() {
  const Cardinal Service = rps_detail::ServiceCourant();
  const Cardinal P = rps_detail::PeriodeCourante();
  if (!Service || !P || rps_detail::Cloturee(P, Service)) return false;
  const TInfosServiceReglages I = rps_detail::Infos(Service);
  if (I.EstSousService && I.Pere && TRelationPeriodeService::Numero(P, I.Pere) && !rps_detail::Active(P, I.Pere))
    return false;
  if (I.Groupe) {
    for (Cardinal U : rps_detail::Rattaches(Service))
      if (rps_detail::ADesDevoirs(U, P)) return false;
  } else {
    if (rps_detail::ADesDevoirs(Service, P)) return false;
    for (Cardinal A : rps_detail::Attaches(Service))
      if (rps_detail::ADesDevoirs(A, P)) return false;
  }
  // A group service inactive in the period becomes active only where the
  // services its parts are attached to are active.
  if (!I.Classe && I.Groupe && !rps_detail::Active(P, Service)) {
    for (Cardinal U : rps_detail::Rattaches(Service)) {
      const Cardinal A = rps_detail::Infos(U).Rattachement;
      if (A && !rps_detail::Active(P, A)) return false;
    }
  }
  return true;
}

bool GenrePeriodeCompatibleService() {
  return rps_detail::GenreCompatible(rps_detail::ServiceCourant(), rps_detail::PeriodeCourante());
}

bool GenrePeriodeCompatibleServices(const std::vector<Cardinal>& Services, Cardinal Periode) {
  for (Cardinal S : Services)
    if (!rps_detail::GenreCompatible(S, Periode)) return false;
  return true;
}

bool MoyenneParSousMatiereIdentiquePeriodes() {
  const Cardinal Courant = rps_detail::ServiceCourant();
  const TInfosServiceReglages I = rps_detail::Infos(Courant);
  const Cardinal Service = I.EstSousService && I.Pere ? I.Pere : Courant;
  const TInfosServiceReglages IS = rps_detail::Infos(Service);
  const TypeGenreNotation G = rps_detail::GenreClasse(IS.Classe);
  auto Identique = [&](std::initializer_list<Cardinal> Periodes) {
    int Valeur = -1;
    for (Cardinal P : Periodes) {
      TypeRelationPeriodeService R;
      const Cardinal n = TRelationPeriodeService::Numero(P, Service);
      if (!n || !TRelationPeriodeService::Lire(n, R)) continue;
      const int v = R.MoyenneParSousMatiere ? 1 : 0;
      if (Valeur >= 0 && v != Valeur) return false;
      Valeur = v;
    }
    return true;
  };
  if ((!IS.Classe || G != Semestrielle) && !Identique({1, 2, 3})) return false;
  if ((!IS.Classe || G != Trimestrielle) && !Identique({4, 5})) return false;
  return true;
}

void MoyennesParSousMatierePeriodes(bool& Avec, bool& Sans) {
  Avec = Sans = false;
  const TSelectionPeriode& Selection = SelectionPeriode();
  if (!Selection.PeriodeSelectionnee || !TNetRelationPeriodeService::Courant()) return;
  const Cardinal Courant = rps_detail::ServiceCourant();
  const TInfosServiceReglages I = rps_detail::Infos(Courant);
  std::vector<Cardinal> References;
  if (I.EstSousService && !I.Classe) {
    for (Cardinal U : rps_detail::Rattaches(Courant)) References.push_back(rps_detail::ReferenceMoyenne(U));
  } else {
    References.push_back(rps_detail::ReferenceMoyenne(Courant));
  }
  TNetRelationPeriodeService::TCurseurGarde Garde;
  for (Cardinal Reference : References) {
    const std::vector<Cardinal> Services = rps_detail::Infos(Reference).Classe ? std::vector<Cardinal>{Reference}
                                                                              : rps_detail::Rattaches(Reference);
    for (Cardinal S : Services)
      for (Cardinal P : rps_detail::PeriodesDeLaSelection(S)) {
        if (!ChercherRelationPeriodeService(P, S)) continue;
        (TNetRelationPeriodeService::Courant()->MoyenneParSousMatiere ? Avec : Sans) = true;
      }
  }
}

bool AccederServiceDuBulletin(Cardinal Service) {
  const auto& Aller = rps_detail::Ports().AllerAuService;
  if (!Aller || !Service || !Aller(Service)) return false;
  const TInfosServiceReglages I = rps_detail::Infos(Service);
  if (!(I.Classe && I.Groupe)) return true;
  const Cardinal Reference = I.EstSousService ? rps_detail::Infos(I.Pere).Pere : I.Pere;
  TypeRelationPeriodeService R;
  const Cardinal n = Reference ? TRelationPeriodeService::Numero(SelectionPeriode().PeriodeSelectionnee, Reference) : 0;
  if (n && TRelationPeriodeService::Lire(n, R) && R.RefBulletinSurLaClasse) return true;
  return I.Pere && Aller(I.Pere);
}

void ReinitialiserArrondisClasseCourante() {
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  const auto& F = rps_detail::Ports().ServicesDeClasse;
  if (!C || !F) return;
  const Cardinal Classe = XiNumeroCourant(C);
  if (!Classe) return;
  for (Cardinal S : F(Classe)) ModifierArrondiService(S, PasDArrondi);
}

void InscrireTableRelationPeriodeService() {
  InscrireTable<TNetRelationPeriodeService>();
  EnregistrerCrochetsRelationPeriodeService();
  EnregistrerEtapeBase("TNetRelationPeriodeService",
                       [](const TypeVersion&, IPortBase* Base) { InitialiserCoefficientsNotesExtremes(Base); });
}

}  // namespace grd
