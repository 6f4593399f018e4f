#include "tables/assessment/settings/RelationDevoirService.h"

#include <utility>

#include "engine/CommandesModification.h"
#include "engine/PorteurArticle.h"
#include "engine/TablesEntite.h"
#include "engine/PortsBase.h"
#include "engine/ResultatsBase.h"
#include "platform/Format.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "tables/assessment/settings/SousMatiere.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Periode.h"
#include "tables/structure/RelationPeriodeClasse.h"

namespace grd {

namespace {
namespace rds_detail {

TPortsRelationDevoirService& Ports() {
  static TPortsRelationDevoirService P;
  return P;
}

std::vector<Cardinal> SousServices(Cardinal Service) { return SousServicesReglages(Service); }

TNetRelationDevoirService* Table() {
  return dynamic_cast<TNetRelationDevoirService*>(TableNetXiDeNom(BaseDIndexCourant(), "RELATIONDEVOIRSERVICE"));
}

// The links whose first NombreChamps fields of key Cle are G's.
std::vector<Cardinal> DuGroupe(Integer Cle, const TypeRelationDevoirService& G) {
  std::vector<Cardinal> L;
  TNetRelationDevoirService::Parcourir(
      [&] { return L.push_back(XiNumeroCourant(TNetRelationDevoirService::Courant())), false; }, Cle, &G, 1);
  return L;
}

// The name of a genre in the alerts of the import.
const char* LibelleGenre(TypeGenreNotation G) {
  switch (G) {
    case Trimestrielle: return "Trimestrielle";
    case Semestrielle: return "Semestrielle";
    case Annuelle: return "Annuelle";
    case Multiple: return "Multiple";
    default: return "Aucun";
  }
}

// The correction of a lost primary period: the secondary one, else the
// first period of the service's relations whose marks are open.
void CorrigerPeriodePrincipale(Cardinal Numero) {
  TNetRelationDevoirService* T = Table();
  TypeRelationDevoirService R;
  if (!T || !TRelationDevoirService::Lire(Numero, R)) return;
  Cardinal Periode = R.NumeroPeriodeSecondaire;
  if (!Periode) {
    std::vector<Cardinal> L;
    ListerRelationsService(R.NumeroService, L);
    for (Cardinal n : L) {
      TypeRelationPeriodeService P;
      if (TRelationPeriodeService::Lire(n, P) && !NotesClotureesPeriodeService(P.NumeroPeriode, R.NumeroService)) {
        Periode = P.NumeroPeriode;
        break;
      }
    }
  }
  if (!Periode) return;
  R.NumeroPeriodePrincipale = Periode;
  if (R.NumeroPeriodeSecondaire == Periode) R.NumeroPeriodeSecondaire = 0;
  PasserelleArticles().Modifier(*T, Numero, &R);
}

std::string Decrire(const void* Article) {
  return DescriptionRelationDevoirService(*static_cast<const TypeRelationDevoirService*>(Article));
}

// The nesting of the walks and the assignments they already passed.
struct TVisites {
  Integer Profondeur = 0;
  std::set<Cardinal> Devoirs;
};
TVisites& Visites() {
  static TVisites V;
  return V;
}

// The service is taught by one of the teachers (as teacher or co-teacher;
// a sub-service also through its parent's).
bool EnseignePar(Cardinal Service, const std::vector<Cardinal>& Professeurs) {
  auto Enseigne = [&](Cardinal S) {
    TypeService A;
    if (!TService::Lire(S, A)) return false;
    for (Cardinal P : Professeurs)
      if (A.NumeroProfesseur == P || TService::EstCoEnseignePar(S, P)) return true;
    return false;
  };
  if (Enseigne(Service)) return true;
  const TInfosServiceReglages I = InfosServiceReglages(Service);
  return I.EstSousService && I.Pere && Enseigne(I.Pere);
}

bool Parcourir(Cardinal Service, const std::function<bool(Cardinal, Cardinal)>& Rappel,
               const TOptionsParcoursDevoirs& O) {
  const TInfosServiceReglages I = InfosServiceReglages(Service);
  if (!I.Classe) {
    for (Cardinal S : ServicesRattachesReglages(Service))
      if (Parcourir(S, Rappel, O)) return true;
    return false;
  }
  if (O.Professeurs.empty() || EnseignePar(Service, O.Professeurs)) {
    std::vector<Cardinal> Liens;
    ListerRelationsDuService(Service, Liens);
    for (Cardinal n : Liens) {
      TypeRelationDevoirService R;
      if (!TRelationDevoirService::Lire(n, R)) continue;
      if (O.SansPeriodeCloturee &&
          (NoteCloturePeriodeClasse(R.NumeroPeriodePrincipale, I.Classe) ||
           (R.NumeroPeriodeSecondaire && NoteCloturePeriodeClasse(R.NumeroPeriodeSecondaire, I.Classe))))
        continue;
      if (!O.Repetitions && !Visites().Devoirs.insert(R.NumeroDevoir).second) continue;
      if (Rappel(R.NumeroDevoir, n)) return true;
    }
  }
  if (I.EstSousService) return false;
  if (O.AvecSousServices)
    for (Cardinal S : SousServices(Service))
      if (Parcourir(S, Rappel, O)) return true;
  if (O.AvecServicesAttaches)
    for (Cardinal S : ServicesAttachesReglages(Service))
      if (Parcourir(S, Rappel, O)) return true;
  return false;
}

}  // namespace rds_detail
}  // namespace

void DefinirPortsRelationDevoirService(TPortsRelationDevoirService Ports) { rds_detail::Ports() = std::move(Ports); }
const TPortsRelationDevoirService& PortsRelationDevoirService() { return rds_detail::Ports(); }

void EnregistrerCrochetsRelationDevoirService() {
  EnregistrerCrochet("PortsRelationDevoirService", "tables", [] {
    const auto& P = rds_detail::Ports();
    return UnDefini(P.LibelleDevoir, P.LibelleService, P.DevoirCourant, P.EstServiceDuProprietaire,
                    P.ImporterDevoirSansLien, P.DonnerServiceAuDevoir, P.LienModifieEnseignant);
  });
}

// ---- Table

namespace {
namespace rds_detail {
void Disposition(TDispositionStockee& D) {
  using T = TypeRelationDevoirService;
  const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
  D.Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroDevoir), "DEVOIR", Requise)
      .Reference(GRD_CHAMP(T, NumeroService), "SERVICE", Requise)
      .Reference(GRD_CHAMP(T, NumeroPeriodePrincipale), "PERIODE", Requise)
      .Reference(GRD_CHAMP(T, NumeroPeriodeSecondaire), "PERIODE", {.Traduire = true})
      .Taille(TailleRelationDevoirServiceStockee);
}
}  // namespace rds_detail
}  // namespace

GRD_DECLARER_TABLE(TNetRelationDevoirService, "RELATIONDEVOIRSERVICE", ".RDS") {
  rds_detail::Disposition(D.Courante());
  rds_detail::Disposition(D.Avant(11, 0, 0, &TNetRelationDevoirServiceAvant11_0_0::ClasseStatique));
  D.Cle(true).Par(GRD_CHAMP(T, NumeroDevoir), ComparerCardinal).Par(GRD_CHAMP(T, NumeroService), ComparerCardinal);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroService), ComparerCardinal).Par(GRD_CHAMP(T, NumeroDevoir), ComparerCardinal);
  D.Cle(false)
      .Par(GRD_CHAMP(T, NumeroService), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroPeriodePrincipale), ComparerCardinal);
  D.Cle(false)
      .Par(GRD_CHAMP(T, NumeroService), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroPeriodeSecondaire), ComparerCardinal);
  D.Verifier(GRD_CHAMP(T, NumeroDevoir), "DEVOIR", "Véfication  : RelationDevoirService perte référence Devoir ",
             TypeCorrectionReference::Supprimer)
      .Requise()
      .Decrite(rds_detail::Decrire);
  D.Verifier(GRD_CHAMP(T, NumeroService), "SERVICE", "Vérification  : RelationDevoirService perte référence Service ",
             TypeCorrectionReference::Supprimer)
      .Requise()
      .Decrite(rds_detail::Decrire);
  D.Verifier(GRD_CHAMP(T, NumeroPeriodePrincipale), "PERIODE",
             "Vérification  : RelationDevoirService perte référence Periode Principale ")
      .Requise()
      .Decrite(rds_detail::Decrire)
      .CorrigeePar(rds_detail::CorrigerPeriodePrincipale);
  D.Verifier(GRD_CHAMP(T, NumeroPeriodeSecondaire), "PERIODE",
             "Véfication  : RelationDevoirService perte référence Periode Secondaire ", TypeCorrectionReference::Signaler)
      .Decrite(rds_detail::Decrire);
}

void TNetRelationDevoirService::VerifierGenresPeriodes(const TypeRelationDevoirService& R, IPtr<IResultat>& Resultat) {
  const Cardinal Classe = InfosServiceReglages(R.NumeroService).Classe;
  TypeClasse C;
  if (!Classe || !TClasseScolaire::Lire(Classe, C)) return;
  for (Cardinal Periode : {R.NumeroPeriodePrincipale, R.NumeroPeriodeSecondaire}) {
    if (!Periode) continue;
    const TypeGenreNotation G = C.GenreNotation;
    const bool Convient = Periode > 6 || (G == Trimestrielle ? Periode < 4
                                          : G == Semestrielle ? (Periode == 4 || Periode == 5)
                                          : G == Annuelle     ? Periode == 6
                                                              : true);
    if (Convient) continue;
    IPtr<IResultat> Alerte = TGrdResultatImportCarnelis::Create(
        Format("Alerte : Incohérence des genres notations de la classe : GenreNotation %s, NumeroPeriode = %d",
               {std::string(rds_detail::LibelleGenre(G)), static_cast<Integer>(Periode)}));
    if (Resultat)
      Resultat->Ajouter(Alerte.get());
    else
      Resultat = Alerte;
  }
}

void TNetRelationDevoirService::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat,
                                                TTranslateurCle* Traducteur, const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeRelationDevoirService*>(Enregistrement);
    TypeRelationDevoirService R;
    auto Traduire = [&](const char* Table, Cardinal Ancien) {
      Cardinal Nouveau = 0;
      return Traducteur && Traducteur->Traduire(Table, Ancien, Nouveau) ? Nouveau : 0;
    };
    R.NumeroDevoir = Traduire("DEVOIR", Source.NumeroDevoir);
    R.NumeroService = Traduire("SERVICE", Source.NumeroService);
    R.NumeroPeriodePrincipale = Traduire("PERIODE", Source.NumeroPeriodePrincipale);
    R.NumeroPeriodeSecondaire = Traduire("PERIODE", Source.NumeroPeriodeSecondaire);
    grd::Xi<TypeRelationDevoirService> X = Handle();
    if (!X) return;
    const bool Connus = R.NumeroDevoir && R.NumeroService && R.NumeroPeriodePrincipale;
    const auto& Proprietaire = rds_detail::Ports().EstServiceDuProprietaire;
    Cardinal n = XiTrouverNumero(X, 2, &R);
    if (n) {
      if (!Connus || !Proprietaire || !Proprietaire(R.NumeroService) ||
          NotesClotureesPeriodeService(R.NumeroPeriodePrincipale, R.NumeroService) ||
          (R.NumeroPeriodeSecondaire && NotesClotureesPeriodeService(R.NumeroPeriodeSecondaire, R.NumeroService)))
        return;
      VerifierGenresPeriodes(R, Resultat);
      if (!Resultat) {
        TypeRelationDevoirService Existant;
        XiLireArticle(X, n, &Existant);
        R.Ident = Existant.Ident;
        if (!PasserelleArticles().Modifier(*this, n, &R))
          Resultat = ErreurImport("Modification de la RelationDevoirService");
      }
    } else {
      if (!Connus) return;
      R.NumeroService = ServiceDImport(R.NumeroService);
      if (!R.NumeroService) return;
      VerifierGenresPeriodes(R, Resultat);
      // A closed primary period gives way to an open secondary one; a closed
      // secondary period is dropped.
      const bool PrincipaleFermee = NotesClotureesPeriodeService(R.NumeroPeriodePrincipale, R.NumeroService);
      const bool SecondaireFermee =
          R.NumeroPeriodeSecondaire && NotesClotureesPeriodeService(R.NumeroPeriodeSecondaire, R.NumeroService);
      if (PrincipaleFermee && R.NumeroPeriodeSecondaire && !SecondaireFermee) {
        R.NumeroPeriodePrincipale = R.NumeroPeriodeSecondaire;
        R.NumeroPeriodeSecondaire = 0;
      } else if (!PrincipaleFermee && SecondaireFermee) {
        R.NumeroPeriodeSecondaire = 0;
      }
      // An assignment the teacher did not change keeps its links here.
      const auto& SansLien = rds_detail::Ports().ImporterDevoirSansLien;
      if (SansLien && SansLien(R, Resultat)) return;
      auto Chainer = [&](const std::string& Texte) {
        IPtr<IResultat> E = ErreurImport(Texte.c_str());
        if (Resultat)
          Resultat->Ajouter(E.get());
        else
          Resultat = E;
      };
      if (PasserelleArticles().Creer(*this, &R)) {
        n = XiNumeroCourant(X);
        const TInfosServiceReglages I = InfosServiceReglages(R.NumeroService);
        const Cardinal Propre = I.Classe && I.Groupe && I.Pere ? I.Pere : R.NumeroService;
        const auto& Donner = rds_detail::Ports().DonnerServiceAuDevoir;
        if (Donner && !Donner(R.NumeroDevoir, Propre)) Chainer("Modification de la référence NumeroService du Devoir");
      } else {
        Chainer(Format("Création de la relation pour le devoir numéro %d et le service numéro %d",
                       {static_cast<Integer>(R.NumeroDevoir), static_cast<Integer>(R.NumeroService)}));
      }
    }
    if (Resultat && Resultat->EstErreur()) return;
    NoterTraductionImport(Traducteur, GetNom(), Source.Ident, n);
    Numero = n;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

Cardinal TNetRelationDevoirService::ServiceDImport(Cardinal Service) {
  const TInfosServiceReglages I = InfosServiceReglages(Service);
  if (I.EstSousService || SousServicesReglages(Service).empty()) return Service;
  TypeService A;
  TypeMatiere M;
  if (!TService::Lire(Service, A) || !TMatiere::Lire(A.NumeroMatiere, M)) return 0;
  const std::string Libelle = M.Libelle.GetValeur();
  Cardinal SousMatiere = TSousMatiere::Numero(A.NumeroMatiere, Libelle);
  if (!SousMatiere) {
    if (!TNetMatiere::Courant()) return 0;
    TNetMatiere::TCurseurGarde Garde;
    if (!XiAllerANumero(TNetMatiere::Courant(), A.NumeroMatiere)) return 0;
    SousMatiere = ChercherOuCreerSousMatiere(Libelle);
  }
  if (!SousMatiere) return 0;
  if (CreerSousService(Service, SousMatiere, CoefficientUn, false, false, A.NumeroProfesseur)) {
    grd::Xi<TypeService> X = TNetService::Courant();
    const Cardinal Cree = X ? XiNumeroCourant(X) : 0;
    TypeService SS;
    if (Cree && TService::Lire(Cree, SS)) {
      if (SS.NumeroClasse) return Cree;
      Cardinal Partie = 0;
      return TService::ChercherSousService(SousMatiere, A.NumeroClasse, SS.NumeroGroupe, SS.NumeroProfesseur, Partie)
                 ? Partie
                 : 0;
    }
  }
  // Refused because it is there already: that sub-service.
  Cardinal Existant = 0;
  return TService::ChercherSousService(SousMatiere, A.NumeroClasse, A.NumeroGroupe, A.NumeroProfesseur, Existant)
             ? Existant
             : 0;
}

void TNetRelationDevoirService::ApresModification(TypeGenreModif GenreModif, Cardinal Numero) {
  TBaseNetRelationDevoirService::ApresModification(GenreModif, Numero);
  if (GenreModif == GM_Suppression || !EstBaseEnseignant(GetBase())) return;
  if (const auto& F = rds_detail::Ports().LienModifieEnseignant) F(Numero);
}

IPtr<IResultat> TNetRelationDevoirService::ComparerArticles(const void* Paire1, const void* Paire2) {
  const auto& P1 = *static_cast<const TArticleDansBase*>(Paire1);
  const auto& P2 = *static_cast<const TArticleDansBase*>(Paire2);
  const auto& A = *static_cast<const TypeRelationDevoirService*>(P1.Article);
  const auto& B = *static_cast<const TypeRelationDevoirService*>(P2.Article);
  TDifferencesArticles D(A.Ident);
  auto Reference = [&](const char* Champ, const char* Table, Cardinal a, Cardinal b) {
    D.Comparer(Champ, IdentDeReference(P1.Base, Table, a), IdentDeReference(P2.Base, Table, b), true);
  };
  Reference("NumeroDevoir", "DEVOIR", A.NumeroDevoir, B.NumeroDevoir);
  Reference("NumeroService", "SERVICE", A.NumeroService, B.NumeroService);
  Reference("NumeroPeriodePrincipale", "PERIODE", A.NumeroPeriodePrincipale, B.NumeroPeriodePrincipale);
  Reference("NumeroPeriodeSecondaire", "PERIODE", A.NumeroPeriodeSecondaire, B.NumeroPeriodeSecondaire);
  return D.Resultat();
}

IPtr<IResultat> TNetRelationDevoirService::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  Numero = -1;
  const auto& P = *static_cast<const TArticleDansBase*>(Paire);
  const auto& Autre = *static_cast<const TypeRelationDevoirService*>(P.Article);
  TypeRelationDevoirService Cle;
  Cle.NumeroDevoir = NumeroEquivalentDansBase(GetBase(), P.Base, "DEVOIR", Autre.NumeroDevoir);
  Cle.NumeroService = NumeroEquivalentDansBase(GetBase(), P.Base, "SERVICE", Autre.NumeroService);
  if (!Cle.NumeroDevoir || !Cle.NumeroService) return nullptr;
  const Integer Ici = IndexBaseEntite(GetBase());
  const Cardinal n = TRelationDevoirService::NumeroDansBase(Ici, Cle);
  TypeRelationDevoirService Copie;
  if (n && TRelationDevoirService::LireDansBase(Ici, n, Copie)) Numero = static_cast<Integer>(n);
  return nullptr;
}

// ---- TRelationDevoirService and routines

Cardinal TRelationDevoirService::Numero(Cardinal Devoir, Cardinal Service) {
  TypeRelationDevoirService R;
  R.NumeroDevoir = Devoir;
  R.NumeroService = Service;
  return NumeroDansBase(IndexBaseCourante(), R);
}

Cardinal TRelationDevoirService::NumeroDansBase(Integer IndexBase, const TypeRelationDevoirService& Article) {
  grd::Xi<TypeRelationDevoirService> X = TNetRelationDevoirService::CourantDansBase(IndexBase);
  return X ? XiTrouverNumero(X, 2, &Article) : 0;
}

void InitialiserRelationDevoirService(TypeRelationDevoirService& Article) {
  Article = TypeRelationDevoirService{};
  Article.NumeroPeriodePrincipale = 1;
}
void SauverPointeurRelationDevoirService() { TNetRelationDevoirService::SauverPointeur(); }
bool RestaurerPointeurRelationDevoirService() { return TNetRelationDevoirService::RestaurerPointeur(); }

std::string DescriptionRelationDevoirService(const TypeRelationDevoirService& Article) {
  std::string Texte = Format("Ident = %d;", {static_cast<Integer>(Article.Ident)});
  const auto& P = rds_detail::Ports();
  if (Article.NumeroService)
    Texte += Format(" Service = %s", {P.LibelleService ? P.LibelleService(Article.NumeroService) : std::string()});
  if (Article.NumeroDevoir)
    Texte += Format(" Devoir = %s", {P.LibelleDevoir ? P.LibelleDevoir(Article.NumeroDevoir) : std::string()});
  return Texte;
}

bool ChercherRelationDevoirService(Cardinal Devoir, Cardinal Service) {
  grd::Xi<TypeRelationDevoirService> X = TNetRelationDevoirService::Courant();
  if (!X) return false;
  X->NumeroDevoir = Devoir;
  X->NumeroService = Service;
  XiChercher(X, 2);
  return StatutXi == 1;
}

Cardinal PeriodePrimaireRelation(Cardinal Devoir, Cardinal Service) {
  TypeRelationDevoirService R;
  const Cardinal n = TRelationDevoirService::Numero(Devoir, Service);
  return n && TRelationDevoirService::Lire(n, R) ? R.NumeroPeriodePrincipale : 0;
}

void ListerRelationsDuDevoir(Cardinal Devoir, std::vector<Cardinal>& Liste) {
  TypeRelationDevoirService G;
  G.NumeroDevoir = Devoir;
  Liste = rds_detail::DuGroupe(2, G);
}

void ListerRelationsDuService(Cardinal Service, std::vector<Cardinal>& Liste) {
  TypeRelationDevoirService G;
  G.NumeroService = Service;
  Liste = rds_detail::DuGroupe(3, G);
}

std::set<Cardinal> ServicesDuDevoir(Cardinal Devoir) {
  std::vector<Cardinal> L;
  ListerRelationsDuDevoir(Devoir, L);
  std::set<Cardinal> S;
  for (Cardinal n : L) {
    TypeRelationDevoirService R;
    if (TRelationDevoirService::Lire(n, R)) S.insert(R.NumeroService);
  }
  return S;
}

namespace {
namespace rds_detail {
void ListerSelon(Cardinal TypeRelationDevoirService::*Champ, Cardinal Periode, std::vector<Cardinal>& Liste) {
  Liste.clear();
  grd::Xi<TypeRelationDevoirService> X = TNetRelationDevoirService::Courant();
  if (!X) return;
  TIterateurXi It;
  XiIterateurDebut(It, X, 0);
  TypeRelationDevoirService R;
  while (XiIterateurSuivant(It, &R))
    if (R.*Champ == Periode) Liste.push_back(It.Article);
}
}  // namespace rds_detail
}  // namespace

void ListerRelationsPeriodePrimaire(Cardinal Periode, std::vector<Cardinal>& Liste) {
  rds_detail::ListerSelon(&TypeRelationDevoirService::NumeroPeriodePrincipale, Periode, Liste);
}

void ListerRelationsPeriodeSecondaire(Cardinal Periode, std::vector<Cardinal>& Liste) {
  rds_detail::ListerSelon(&TypeRelationDevoirService::NumeroPeriodeSecondaire, Periode, Liste);
}

bool PeriodeCouranteUtiliseeParRelation() {
  grd::Xi<TypePeriode> P = TNetPeriode::Courant();
  const Cardinal Periode = P ? XiNumeroCourant(P) : 0;
  if (!Periode) return false;
  std::vector<Cardinal> L;
  ListerRelationsPeriodePrimaire(Periode, L);
  if (!L.empty()) return true;
  ListerRelationsPeriodeSecondaire(Periode, L);
  return !L.empty();
}

bool ParcourirRelationsDevoirService(const std::function<bool()>& Rappel) {
  return TNetRelationDevoirService::Parcourir(Rappel);
}

bool ChercherRelationDevoirCourantClasse(Cardinal Classe) {
  grd::Xi<TypeRelationDevoirService> X = TNetRelationDevoirService::Courant();
  const auto& F = rds_detail::Ports().DevoirCourant;
  const Cardinal Devoir = F ? F() : 0;
  if (!X || !Devoir || !Classe) return false;
  std::vector<Cardinal> Liens;
  ListerRelationsDuDevoir(Devoir, Liens);
  for (Cardinal n : Liens) {
    TypeRelationDevoirService R;
    if (TRelationDevoirService::Lire(n, R) && InfosServiceReglages(R.NumeroService).Classe == Classe)
      return XiAllerANumero(X, n);
  }
  return false;
}

bool ChercherRelationPeriodeServiceDevoirCourantClasse(Cardinal Classe) {
  if (!TNetRelationDevoirService::Courant()) return false;
  TypeRelationDevoirService R;
  {
    TNetRelationDevoirService::TCurseurGarde Garde;
    if (!ChercherRelationDevoirCourantClasse(Classe)) return false;
    R = *TNetRelationDevoirService::Courant();
  }
  return ChercherRelationPeriodeService(R.NumeroPeriodePrincipale, R.NumeroService);
}

bool ParcourirDevoirsService(Cardinal Service, const std::function<bool(Cardinal Devoir, Cardinal Relation)>& Rappel,
                             const TOptionsParcoursDevoirs& Options) {
  if (!TNetRelationDevoirService::Courant()) return false;
  TNetRelationDevoirService::TCurseurGarde Garde;
  rds_detail::TVisites& V = rds_detail::Visites();
  // The outermost walk keeps the assignments passed for the nested ones.
  if (!Options.Repetitions && V.Profondeur++ == 0) V.Devoirs.clear();
  struct TFin {
    bool Actif;
    ~TFin() {
      if (Actif && --rds_detail::Visites().Profondeur == 0) rds_detail::Visites().Devoirs.clear();
    }
  } Fin{!Options.Repetitions};
  return rds_detail::Parcourir(Service, Rappel, Options);
}

bool ParcourirDevoirsService(Cardinal Service, const std::function<bool(Cardinal Devoir, Cardinal Relation)>& Rappel,
                             bool AvecSousServices, bool Repetitions, bool AvecServicesAttaches) {
  TOptionsParcoursDevoirs O;
  O.AvecSousServices = AvecSousServices;
  O.Repetitions = Repetitions;
  O.AvecServicesAttaches = AvecServicesAttaches;
  return ParcourirDevoirsService(Service, Rappel, O);
}

Integer NombreDevoirsService(Cardinal Service, bool AvecSousServices) {
  Integer n = 0;
  ParcourirDevoirsService(Service, [&](Cardinal, Cardinal) { return ++n, false; }, AvecSousServices);
  return n;
}

bool ServiceADesDevoirsPeriode(Cardinal Periode, Cardinal Service) {
  if (!TNetRelationDevoirService::Courant() || !Service) return false;
  const TInfosServiceReglages I = InfosServiceReglages(Service);
  if (!I.Classe) {
    for (Cardinal S : ServicesRattachesReglages(Service))
      if (ServiceADesDevoirsPeriode(Periode, S)) return true;
    return false;
  }
  grd::Xi<TypeRelationDevoirService> X = TNetRelationDevoirService::Courant();
  TypeRelationDevoirService Cle;
  Cle.NumeroService = Service;
  Cle.NumeroPeriodePrincipale = Periode;
  if (XiTrouverNumero(X, 4, &Cle)) return true;
  Cle.NumeroPeriodeSecondaire = Periode;
  if (XiTrouverNumero(X, 5, &Cle)) return true;
  for (Cardinal S : rds_detail::SousServices(Service))
    if (ServiceADesDevoirsPeriode(Periode, S)) return true;
  return false;
}

void InscrireTableRelationDevoirService() {
  InscrireTable<TNetRelationDevoirService>();
  EnregistrerCrochetsRelationDevoirService();
}

}  // namespace grd
