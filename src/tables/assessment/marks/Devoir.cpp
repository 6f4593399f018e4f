#include "tables/assessment/marks/Devoir.h"

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "engine/RegistreTablesBase.h"
#include "platform/DateHeure.h"
#include "platform/Format.h"
#include "tables/assessment/CalculNotes.h"
#include "tables/assessment/TableauDeNotes.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/Service.h"
#include "tables/people/Professeur.h"
#include "tables/assessment/marks/NoteDEleve.h"
#include "tables/assessment/settings/RelationDevoirService.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/structure/Classe.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "tables/structure/SelectionPeriode.h"

namespace grd {

namespace {
namespace devoir_detail {

// The no-end date: the starting value of the smallest date.
constexpr double DateSansFin = 9.223372036854775808e18;

TPortsDevoirs& Ports() {
  static TPortsDevoirs P;
  return P;
}

TNetDevoir* Table() { return dynamic_cast<TNetDevoir*>(TableNetXiDeNom(BaseDIndexCourant(), NomTableDevoir)); }

std::string Booleen(Byte b) { return b ? "-1" : "0"; }

// The layouts before 11.0.0 share their first 40 bytes: aligned, ANSI
// texts; the school's file then leaves byte 40 unused.
void DebutAncien(TDispositionStockee& D, bool Traduire) {
  using T = TypeDevoir;
  D.Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroService), "SERVICE", {.Obligatoire = true, .Traduire = Traduire})
      .Champ(GRD_CHAMP(T, DateDevoir))
      .Champ(GRD_CHAMP(T, Coefficient))
      .Ansi(GRD_CHAMP(T, NatureDevoir), 10)
      .Sauter(1)
      .Champ(GRD_CHAMP(T, Moyenne))
      .Champ(GRD_CHAMP(T, EcartSup))
      .Champ(GRD_CHAMP(T, EcartInf))
      .Sauter(1)
      .Champ(GRD_CHAMP(T, Verrouille))
      .Champ(GRD_CHAMP(T, Facultatif))
      .Champ(GRD_CHAMP(T, Bonus));
}

// School base: byte 40 unused, the comment at 41.
void AncienEcole(TDispositionStockee& D, bool AvecPublication) {
  using T = TypeDevoir;
  DebutAncien(D, true);
  D.Sauter(1)
      .Ansi(GRD_CHAMP(T, Commentaire), 20)
      .Champ(GRD_CHAMP(T, Bareme))
      .Champ(GRD_CHAMP(T, RamenerSur20))
      .Champ(GRD_CHAMP(T, ModificationClient))
      .Sauter(6)
      .Champ(GRD_CHAMP(T, DateCreation));
  if (AvecPublication)
    D.Champ(GRD_CHAMP(T, DatePublication)).Taille(88);
  else
    D.Absent(GRD_CHAMP(T, DatePublication)).Taille(80);
}

// Teacher-side base: the two in-memory flags stored at 40 and 41 (never
// read: a file read sets them), byte 42 unused, the comment at 43.
void AncienEnseignant(TDispositionStockee& D, bool AvecPublication) {
  using T = TypeDevoir;
  DebutAncien(D, false);
  D.Sauter(3)
      .Ansi(GRD_CHAMP(T, Commentaire), 20)
      .Champ(GRD_CHAMP(T, Bareme))
      .Champ(GRD_CHAMP(T, RamenerSur20))
      .Champ(GRD_CHAMP(T, ModificationClient))
      .Sauter(4)
      .Champ(GRD_CHAMP(T, DateCreation));
  if (AvecPublication)
    D.Champ(GRD_CHAMP(T, DatePublication)).Taille(88);
  else
    D.Absent(GRD_CHAMP(T, DatePublication)).Taille(80);
}

bool SupprimerParPort(Cardinal Numero);
bool ModifierParPort(Cardinal Numero, const TypeDevoir& Article);
bool AffecterParPort(Cardinal Devoir, Cardinal Service, Cardinal Principale, Cardinal Secondaire);
bool LienClos(const TypeRelationDevoirService& R);

// The first period of the notation kind of the service's class.
Cardinal PremierePeriodeService(Cardinal Service) {
  TypeService S;
  TypeClasse C;
  if (!TService::Lire(Service, S) || !TClasseScolaire::Lire(S.NumeroClasse, C)) return PremierePeriodeDuGenre(Aucun);
  return PremierePeriodeDuGenre(static_cast<TypeGenreNotation>(C.GenreNotation));
}

std::string ControlerRelations(TNetXi& Table, const void* Article) {
  const Cardinal Numero = XiNumeroCourant(Table.Xi());
  (void)Article;
  const std::size_t n = ServicesSansRelation(Numero).size();
  return n ? Format("%d RelationsDevoirService manquantes", {static_cast<Integer>(n)}) : std::string();
}

void CorrigerRelations(Cardinal Numero) {
  for (const Cardinal S : ServicesSansRelation(Numero)) AffecterParPort(Numero, S, PremierePeriodeService(S), 0);
}

std::string TexteDateSecondes(double Date) { return FormaterDateHeure("dd/mm/yyyy hh:nn:ss", Date); }

// The assignment of smallest Ident above the article's with exactly the
// same creation instant: what a walk of the Idents upward from the
// article meets first, found on the creation key instead.
Cardinal DevoirDeMemeCreation(grd::Xi<TypeDevoir> X, const TypeDevoir& A) {
  TIterateurXi It;
  TypeDevoir Cle = A;
  Cle.NumeroService = 0;
  XiIterateurDepuis(It, X, 5, &Cle);
  TypeDevoir Autre;
  Cardinal Trouve = 0, IdentTrouve = 0;
  while (XiIterateurSuivant(It, &Autre) && Autre.DateCreation == A.DateCreation) {
    if (Autre.Ident > A.Ident && (!Trouve || Autre.Ident < IdentTrouve)) {
      Trouve = It.Article;
      IdentTrouve = Autre.Ident;
    }
  }
  return Trouve;
}

std::string ControlerDateCreation(TNetXi& Table, const void* Article) {
  const TypeDevoir& A = *static_cast<const TypeDevoir*>(Article);
  grd::Xi<TypeDevoir> X = *static_cast<grd::Xi<TypeDevoir>*>(Table.GetAdresseXi());
  const Cardinal Autre = DevoirDeMemeCreation(X, A);
  if (!Autre) return {};
  TypeDevoir B;
  XiLireArticle(X, Autre, &B);
  return Format("Devoirs de date %s et %s avec la même date de création : %s",
                {TexteDateSecondes(A.DateDevoir), TexteDateSecondes(B.DateDevoir), TexteDateSecondes(A.DateCreation)});
}

// The remembered assignment moves to the time of the check, in memory.
void CorrigerDateCreation(Cardinal Numero) {
  grd::Xi<TypeDevoir> X = TNetDevoir::Courant();
  TypeDevoir A;
  if (!X || !XiLireArticle(X, Numero, &A)) return;
  A.DateCreation = Maintenant();
  XiModifierArticle(X, Numero, &A);
}

}  // namespace devoir_detail
}  // namespace

GRD_DECLARER_TABLE(TNetDevoir, "DEVOIR", ".DEV") {
  namespace dd = devoir_detail;
  D.Courante()
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroService), "SERVICE", {.Obligatoire = true, .Traduire = true})
      .Champ(GRD_CHAMP(T, DateDevoir))
      .Champ(GRD_CHAMP(T, Coefficient))
      .Champ(GRD_CHAMP(T, NatureDevoir))
      .Champ(GRD_CHAMP(T, Moyenne))
      .Champ(GRD_CHAMP(T, EcartSup))
      .Champ(GRD_CHAMP(T, EcartInf))
      .Champ(GRD_CHAMP(T, Verrouille))
      .Champ(GRD_CHAMP(T, Facultatif))
      .Champ(GRD_CHAMP(T, Bonus))
      .Champ(GRD_CHAMP(T, Commentaire))
      .Champ(GRD_CHAMP(T, Bareme))
      .Champ(GRD_CHAMP(T, RamenerSur20))
      .Champ(GRD_CHAMP(T, ModificationClient))
      .Champ(GRD_CHAMP(T, DateCreation))
      .Champ(GRD_CHAMP(T, DatePublication))
      .Taille(TailleDevoirStockee);
  dd::AncienEcole(D.Avant(11, 0, 0, &TNetDevoirAvant11_0_0::ClasseStatique), true);
  dd::AncienEcole(D.Avant(10, 0, 0, &TNetDevoirAvant10_0_0::ClasseStatique), false);
  dd::AncienEnseignant(D.Avant(11, 0, 0, &TNetDevoirCarnelisAvant11_0_0::ClasseStatique, true), true);
  dd::AncienEnseignant(D.Avant(10, 0, 0, &TNetDevoirCarnelisAvant10_0_0::ClasseStatique, true), false);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroService), ComparerCardinal).Par(GRD_CHAMP(T, DateDevoir), ComparerReels, 8);
  D.Cle(false).Par(GRD_CHAMP(T, DateDevoir), ComparerReels);
  D.Cle(false)
      .Par(GRD_CHAMP(T, DansPeriode), ComparerOctetDecroissant)
      .Par(GRD_CHAMP(T, Extrait), ComparerOctetDecroissant);
  D.Cle(false).Par(GRD_CHAMP(T, DateCreation), ComparerReels).Par(GRD_CHAMP(T, NumeroService), ComparerCardinal);
  D.Verifier(GRD_CHAMP(T, NumeroService), "SERVICE", "NumeroService incorrect", TypeCorrectionReference::Supprimer)
      .Requise()
      .SupprimeePar([](Cardinal Numero) { dd::SupprimerParPort(Numero); });
  D.VerifierArticle("RelationsDevoirService", dd::ControlerRelations).CorrigeePar(dd::CorrigerRelations);
  D.VerifierArticle("DateCreation", dd::ControlerDateCreation).CorrigeePar(dd::CorrigerDateCreation);
}

IPtr<IResultat> TNetDevoir::ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) {
  IPtr<IResultat> Resultat = TBaseNetDevoir::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return Resultat;
  auto* A = static_cast<TypeDevoir*>(Memoire);
  if (!Decl().DispositionDeClasse(ClassType()).DecalageApres(GRD_CHAMP(TypeDevoir, DatePublication)))
    A->DatePublication = std::trunc(A->DateCreation);
  if (GenreModif == GM_Creation) {
    A->Extrait = 1;
    A->DansPeriode = 0;
  }
  return Resultat;
}

IPtr<IResultat> TNetDevoir::ComparerArticles(const void* Paire1, const void* Paire2) {
  using devoir_detail::Booleen;
  const auto& P1 = *static_cast<const TArticleDansBase*>(Paire1);
  const auto& P2 = *static_cast<const TArticleDansBase*>(Paire2);
  const TypeDevoir& A = *static_cast<const TypeDevoir*>(P1.Article);
  const TypeDevoir& B = *static_cast<const TypeDevoir*>(P2.Article);
  TDifferencesArticles D(A.Ident);
  D.Comparer("NumeroService", IdentDeReference(P1.Base, "SERVICE", A.NumeroService),
             IdentDeReference(P2.Base, "SERVICE", B.NumeroService), true);
  if (A.DateDevoir != B.DateDevoir) D.Ajouter("DateDevoir", DateHeureEnTexte(A.DateDevoir), DateHeureEnTexte(B.DateDevoir));
  D.Comparer("Coefficient", A.Coefficient, B.Coefficient);
  D.Comparer("NatureDevoir", A.NatureDevoir.GetValeur(), B.NatureDevoir.GetValeur());
  D.Comparer("Moyenne", A.Moyenne, B.Moyenne);
  D.Comparer("EcartSup", A.EcartSup, B.EcartSup);
  D.Comparer("EcartInf", A.EcartInf, B.EcartInf);
  D.Comparer("Verrouille", Booleen(A.Verrouille), Booleen(B.Verrouille));
  D.Comparer("Facultatif", Booleen(A.Facultatif), Booleen(B.Facultatif));
  D.Comparer("Bonus", Booleen(A.Bonus), Booleen(B.Bonus));
  D.Comparer("Commentaire", A.Commentaire.GetValeur(), B.Commentaire.GetValeur());
  D.Comparer("Bareme", A.Bareme, B.Bareme);
  D.Comparer("RamenerSur20", Booleen(A.RamenerSur20), Booleen(B.RamenerSur20));
  D.Comparer("ModificationClient", Booleen(A.ModificationClient), Booleen(B.ModificationClient));
  if (A.DateCreation != B.DateCreation)
    D.Ajouter("DateCreation", DateHeureEnTexte(A.DateCreation), DateHeureEnTexte(B.DateCreation));
  if (A.DatePublication != B.DatePublication)
    D.Ajouter("DatePublication", DateHeureEnTexte(A.DatePublication), DateHeureEnTexte(B.DatePublication));
  return D.Resultat();
}

IPtr<IResultat> TNetDevoir::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& P = *static_cast<const TArticleDansBase*>(Paire);
  Numero = -1;
  if (const Cardinal n = TDevoir::ChercherEquivalent(IndexBaseEntite(GetBase()), *static_cast<const TypeDevoir*>(P.Article)))
    Numero = static_cast<Integer>(n);
  return nullptr;
}

std::string TNetDevoir::ErreurArticleIntrouvableDe(const void* Article) {
  const TypeDevoir& A = *static_cast<const TypeDevoir*>(Article);
  return "Un article de la base 1 n'a pas été trouvé dans la base 2 :\r\n   Article.Ident = " + std::to_string(A.Ident) +
         "\r\n   Article.DateDevoir = " + FormaterDateHeure("dd/mm/yyyy", A.DateDevoir) +
         "\r\n   Article.EcartSup = " + std::to_string(A.EcartSup) + "\r\n   Article.EcartInf = " +
         std::to_string(A.EcartInf) + "\r\n   Article.Moyenne = " + std::to_string(A.Moyenne) +
         "\r\n   Article.Coefficient = " + std::to_string(A.Coefficient) + "\r\n   Article.Commentaire = " +
         A.Commentaire.GetValeur() + "\r\n";
}

void TNetDevoir::ApresModification(TypeGenreModif GenreModif, Cardinal Numero) {
  TBaseNetDevoir::ApresModification(GenreModif, Numero);
  if (GenreModif == GM_Suppression || !EstBaseEnseignant(GetBase())) return;
  TypeDevoir D;
  if (!XiLireArticle(Handle(), Numero, &D) || D.ModificationClient) return;
  if (GenreModif != GM_Creation) {
    const auto& Origine = devoir_detail::Ports().CompteurIdentOrigine;
    if (D.Ident > (Origine ? Origine(GetNom()) : 0)) return;
  }
  D.ModificationClient = 1;
  if (const auto& F = devoir_detail::Ports().Modifier)
    F(Numero, D);
  else
    PasserelleArticles().Modifier(*this, Numero, &D);
}

// ---- Class functions

Cardinal TDevoir::NumeroService(Cardinal Numero) {
  TypeDevoir A;
  return Numero && Lire(Numero, A) ? A.NumeroService : 0;
}

double TDevoir::DateDevoir(Cardinal Numero) {
  TypeDevoir A;
  return Numero && Lire(Numero, A) ? A.DateDevoir : 0;
}

Word TDevoir::Coefficient(Cardinal Numero) {
  TypeDevoir A;
  return Numero && Lire(Numero, A) ? A.Coefficient : 0;
}

TypeNote TDevoir::Bareme(Cardinal Numero) {
  TypeDevoir A;
  return Numero && Lire(Numero, A) ? A.Bareme : 0;
}

TypeNote TDevoir::BaremeDeCalcul(Cardinal Numero) {
  const TypeNote B = Bareme(Numero);
  return B ? B : NoteVingt;
}

bool TDevoir::Facultatif(Cardinal Numero) {
  TypeDevoir A;
  return Numero && Lire(Numero, A) && A.Facultatif;
}

bool TDevoir::Bonus(Cardinal Numero) {
  TypeDevoir A;
  return Numero && Lire(Numero, A) && A.Bonus;
}

bool TDevoir::RamenerSur20(Cardinal Numero) {
  TypeDevoir A;
  return Numero && Lire(Numero, A) && A.RamenerSur20;
}

bool TDevoir::ModificationClient(Cardinal Numero) {
  TypeDevoir A;
  return Numero && Lire(Numero, A) && A.ModificationClient;
}

Cardinal TDevoir::ChercherEquivalent(Integer IndexBase, const TypeDevoir& Article) {
  grd::Xi<TypeDevoir> X = TNetDevoir::CourantDansBase(IndexBase);
  if (!X) return 0;
  // From the lowest service of that instant: the service is not compared,
  // and the other base's Numero means nothing here.
  TIterateurXi It;
  TypeDevoir Cle;
  Cle.DateCreation = Article.DateCreation;
  XiIterateurDepuis(It, X, 5, &Cle);
  TypeDevoir Trouve;
  if (XiIterateurSuivant(It, &Trouve) && Trouve.DateCreation == Article.DateCreation) return It.Article;
  return 0;
}

std::vector<Cardinal> TDevoir::ListeDevoirsDansPeriode() {
  std::vector<Cardinal> L;
  ParcourirDevoirs([&L] {
    if (TNetDevoir::Courant()->DansPeriode) L.push_back(XiNumeroCourant(TNetDevoir::Courant()));
    return false;
  });
  return L;
}

bool TDevoir::EstServicePereDUneRelation(Cardinal Numero, Cardinal NumeroService) {
  if (!Numero || !NumeroService) return false;
  for (const Cardinal Service : ServicesDuDevoir(Numero))
    if (TService::NumeroServicePere(Service) == NumeroService) return true;
  return false;
}

std::string TDevoir::BaremeEnChaine(Cardinal Numero) {
  TypeDevoir A;
  if (!Numero || !Lire(Numero, A)) return {};
  return "/" + CoefficientEnChaine(A.Bareme, CentiemesNote(A.Bareme) != 0);
}

std::string TDevoir::DateCreationEnChaine(Cardinal Numero) {
  TypeDevoir A;
  if (!Numero || !Lire(Numero, A) || std::trunc(A.DateCreation) <= 0) return {};
  return FormaterDateHeure("dd/mm/yy 'à' hh:nn", A.DateCreation);
}

std::string TDevoir::Libelle(Cardinal Numero) {
  TypeDevoir A;
  if (!Numero || !Lire(Numero, A)) return Format("Le devoir numéro %d n'existe plus", {static_cast<Integer>(Numero)});
  return Format("Ident = %d > Service = %s > Créé le = %s",
                {static_cast<Integer>(A.Ident), LibelleServiceNumero(A.NumeroService), DateCreationEnChaine(Numero)});
}

// ---- Ports

void DefinirPortsDevoirs(TPortsDevoirs Ports) { devoir_detail::Ports() = std::move(Ports); }
const TPortsDevoirs& PortsDevoirs() { return devoir_detail::Ports(); }

Cardinal ProprietaireFichierFusionne() {
  if (const auto& F = devoir_detail::Ports().NumeroProprietaire) return F();
  const TFichierProfesseurFusionne Fichier = FichierProfesseurFusionne();
  if (Fichier.IndexBase < 0) return 0;
  IPtr<IResultat> Erreur;
  try {
    return TProfesseur::ChercherProprietaire(Fichier.IndexBase, Fichier.IdentProprietaire, Erreur);
  } catch (EResultat&) {
    return 0;
  }
}

bool ProprietaireEnseigneDansService(Cardinal NumeroService) {
  if (const auto& F = devoir_detail::Ports().ProprietaireEnseigneDansService) return F(NumeroService);
  const Cardinal Proprietaire = ProprietaireFichierFusionne();
  return Proprietaire && ProfesseurEnseigneDansServiceDeBase(IndexBaseCourante(), Proprietaire, NumeroService);
}

void EnregistrerCrochetsDevoirs() {
  EnregistrerCrochet("PortsDevoirs", "services (devoirs), tables/assessment (relations professeur/méta-matière) et engine/parametres (base d'origine)", [] {
    const auto& P = devoir_detail::Ports();
    return UnDefini(P.NumeroProprietaire, P.ProprietaireEnseigneDansService, P.Modifier, P.CreerSurModele, P.Supprimer,
                    P.AffecterDevoirAuService, P.LireTotauxProfMetaMatiere, P.EcrireTotauxProfMetaMatiere,
                    P.CompteurIdentOrigine);
  });
}

namespace {
namespace devoir_detail {

// A - B in the accumulator encoding, stopping at 0: the totals are
// unsigned, and truncated products subtracted from them must not wrap
// around to huge values.
Cardinal Retrancher(Cardinal A, Cardinal B) { return A > B ? EcartCumuls(A, B) : 0; }

// The totals of the teacher/meta-subject relation after the assignment's
// statistics went from Ancien to Nouveau (same coefficient).
void SuivreTotaux(Cardinal Numero, const TypeDevoir& Ancien, const TypeDevoir& Nouveau) {
  const TPortsDevoirs& P = Ports();
  if (!P.LireTotauxProfMetaMatiere || !P.EcrireTotauxProfMetaMatiere) return;
  const bool AncienNumerique = EstNoteNumerique(Ancien.Moyenne), NouveauNumerique = EstNoteNumerique(Nouveau.Moyenne);
  if (!AncienNumerique && !NouveauNumerique) return;
  if (Ancien.Moyenne == Nouveau.Moyenne && Ancien.EcartSup == Nouveau.EcartSup && Ancien.EcartInf == Nouveau.EcartInf)
    return;
  TTotauxProfMetaMatiere T;
  if (!P.LireTotauxProfMetaMatiere(Numero, T)) return;
  const Word C = Nouveau.Coefficient;
  auto Produit = [C](TypeNote Valeur) { return ProduitNotes(Valeur, C); };
  if (!AncienNumerique) {
    T.Moyenne = AjouterCumuls(T.Moyenne, Produit(Nouveau.Moyenne));
    T.EcartSup = AjouterCumuls(T.EcartSup, Produit(Nouveau.EcartSup));
    T.EcartInf = AjouterCumuls(T.EcartInf, Produit(Nouveau.EcartInf));
    T.Coefficients = AjouterCumuls(T.Coefficients, C);
  } else if (!NouveauNumerique) {
    if (T.Coefficients == C) {
      T = TTotauxProfMetaMatiere{};
    } else {
      T.Moyenne = Retrancher(T.Moyenne, Produit(Ancien.Moyenne));
      T.EcartSup = Retrancher(T.EcartSup, Produit(Ancien.EcartSup));
      T.EcartInf = Retrancher(T.EcartInf, Produit(Ancien.EcartInf));
      T.Coefficients = Retrancher(T.Coefficients, C);
    }
  } else if (T.Coefficients == C) {
    T.Moyenne = Produit(Nouveau.Moyenne);
    T.EcartSup = Produit(Nouveau.EcartSup);
    T.EcartInf = Produit(Nouveau.EcartInf);
  } else {
    T.Moyenne = AjouterCumuls(Retrancher(T.Moyenne, Produit(Ancien.Moyenne)), Produit(Nouveau.Moyenne));
    T.EcartSup = AjouterCumuls(Retrancher(T.EcartSup, Produit(Ancien.EcartSup)), Produit(Nouveau.EcartSup));
    T.EcartInf = AjouterCumuls(Retrancher(T.EcartInf, Produit(Ancien.EcartInf)), Produit(Nouveau.EcartInf));
  }
  P.EcrireTotauxProfMetaMatiere(Numero, T);
}

bool ModifierParPort(Cardinal Numero, const TypeDevoir& Article) {
  if (const auto& F = Ports().Modifier) return F(Numero, Article);
  TNetDevoir* T = Table();
  return T && PasserelleArticles().Modifier(*T, Numero, &Article);
}

Cardinal CreerParPort(const TypeDevoir& Article) {
  if (const auto& F = Ports().CreerSurModele) return F(Article);
  TNetDevoir* T = Table();
  TypeDevoir A = Article;
  return T && PasserelleArticles().Creer(*T, &A) ? XiNumeroCourant(T->Xi()) : 0;
}

// Without the service: the marks, the links, then the assignment.
bool SupprimerParPort(Cardinal Numero) {
  if (const auto& F = Ports().Supprimer) return F(Numero);
  TNetDevoir* T = Table();
  if (!T || !TDevoir::Existe(Numero)) return false;
  for (const Cardinal n : ListeNotesDevoir(Numero)) SupprimerNoteDEleve(n, false);
  if (TNetXi* L = TableNetXiDeNom(BaseDIndexCourant(), "RELATIONDEVOIRSERVICE")) {
    std::vector<Cardinal> Liens;
    ListerRelationsDuDevoir(Numero, Liens);
    for (const Cardinal n : Liens) PasserelleArticles().Supprimer(*L, n);
  }
  return PasserelleArticles().Supprimer(*T, Numero);
}

bool AffecterParPort(Cardinal Devoir, Cardinal Service, Cardinal Principale, Cardinal Secondaire) {
  if (const auto& F = Ports().AffecterDevoirAuService) return F(Devoir, Service, Principale, Secondaire);
  auto* L = dynamic_cast<TNetRelationDevoirService*>(TableNetXiDeNom(BaseDIndexCourant(), "RELATIONDEVOIRSERVICE"));
  TypeRelationDevoirService R{0, Devoir, Service, Principale, Secondaire};
  return L && PasserelleArticles().Creer(*L, &R);
}

}  // namespace devoir_detail
}  // namespace

bool ModifierDevoir(Cardinal Numero, const TypeDevoir& Article) { return devoir_detail::ModifierParPort(Numero, Article); }

// ---- Unit routines

void InitialiserDevoir(TypeDevoir& Article) {
  Article = TypeDevoir{};
  Article.Moyenne = NoteVide;
  Article.EcartSup = 0;
  Article.EcartInf = 0;
  Article.Extrait = 1;
  Article.DansPeriode = 1;
}

void SauverPointeurDevoir() { TNetDevoir::SauverPointeur(); }
bool RestaurerPointeurDevoir() { return TNetDevoir::RestaurerPointeur(); }

bool AccederDevoirDIdent(Cardinal Ident) { return TNetDevoir::ChercherParIdent(Ident); }

bool ParcourirDevoirs(const std::function<bool()>& Rappel) { return TNetDevoir::Parcourir(Rappel); }

bool ParcourirDevoirsDansPeriode(const std::function<bool()>& Rappel) {
  TypeDevoir G;
  G.DansPeriode = 1;
  G.Extrait = 1;
  return TNetDevoir::Parcourir(Rappel, 4, &G, 1);
}

std::vector<Cardinal> ListeDevoirsDuService(Cardinal NumeroService) {
  std::vector<Cardinal> L;
  if (!NumeroService) return L;
  TypeDevoir G;
  G.NumeroService = NumeroService;
  G.DateDevoir = -devoir_detail::DateSansFin;
  TNetDevoir::Parcourir([&L] { return L.push_back(XiNumeroCourant(TNetDevoir::Courant())), false; }, 2, &G, 1);
  return L;
}

double DatePremierDevoir() {
  grd::Xi<TypeDevoir> X = TNetDevoir::Courant();
  TypeDevoir A;
  if (X && XiLireALaPosition(X, 3, 1, &A)) return A.DateDevoir;
  return devoir_detail::DateSansFin;
}

double DateDernierDevoir() {
  grd::Xi<TypeDevoir> X = TNetDevoir::Courant();
  TypeDevoir A;
  if (X && XiNombreArticles(X) && XiLireALaPosition(X, 3, XiNombreArticles(X), &A)) return A.DateDevoir;
  return 0;
}

namespace {
namespace devoir_detail {

void DefinirDrapeau(Cardinal Numero, Byte TypeDevoir::*Champ, bool Valeur) {
  grd::Xi<TypeDevoir> X = TNetDevoir::Courant();
  TypeDevoir A;
  if (!X || !Numero || !XiLireArticle(X, Numero, &A)) return;
  A.*Champ = Valeur ? 1 : 0;
  XiModifierArticle(X, Numero, &A);
}

}  // namespace devoir_detail
}  // namespace

void DefinirExtraitDevoir(Cardinal Numero, bool Valeur) {
  devoir_detail::DefinirDrapeau(Numero, &TypeDevoir::Extrait, Valeur);
}
void DefinirDansPeriodeDevoir(Cardinal Numero, bool Valeur) {
  devoir_detail::DefinirDrapeau(Numero, &TypeDevoir::DansPeriode, Valeur);
}

void ExtraireTousLesDevoirs() {
  ParcourirDevoirs([] { return DefinirExtraitDevoir(XiNumeroCourant(TNetDevoir::Courant()), true), false; });
}

void ExclureTousLesDevoirs() {
  ParcourirDevoirs([] { return DefinirExtraitDevoir(XiNumeroCourant(TNetDevoir::Courant()), false), false; });
}

void RepartirServicesEtPeriodes(const std::vector<TServicePeriodes>& Triplets, std::vector<Cardinal>& Services,
                                std::vector<Cardinal>& PeriodesPrincipales, std::vector<Cardinal>& PeriodesSecondaires) {
  Services.clear();
  PeriodesPrincipales.clear();
  PeriodesSecondaires.clear();
  for (const TServicePeriodes& T : Triplets) {
    Services.push_back(T.Service);
    PeriodesPrincipales.push_back(T.PeriodePrincipale);
    PeriodesSecondaires.push_back(T.PeriodeSecondaire);
  }
}

Cardinal& NumeroDevoirMemorise() {
  static Cardinal Numero = 0;
  return Numero;
}

std::vector<Cardinal>& DevoirsMemorises() {
  static std::vector<Cardinal> Liste;
  return Liste;
}

void CalculerMoyenneEtEcartsDevoir(Cardinal Numero) {
  TypeDevoir A;
  if (!Numero || !TDevoir::Lire(Numero, A)) return;
  TypeTableauDeNotes Tableau;
  InitialiserTableauDeNotes(Tableau);
  ParcourirNotesDevoir(Numero, [&Tableau] {
    AjouterNoteAuTableau(TNetNoteDEleve::Courant()->Note, CoefficientUn, false, false, false, NoteVingt, false, Tableau);
    return false;
  });
  const TypeNote Moyenne = CalculerMoyenne(Tableau, false, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt);
  TypeNote EcartSup = 0, EcartInf = 0;
  if (EstNoteNumerique(Moyenne)) EcartsMoyens(Tableau, EcartSup, EcartInf, Moyenne, PasDArrondi);
  LibererTableauDeNotes(Tableau);
  const TypeDevoir Ancien = A;
  A.Moyenne = Moyenne;
  A.EcartSup = EcartSup;
  A.EcartInf = EcartInf;
  devoir_detail::ModifierParPort(Numero, A);
  devoir_detail::SuivreTotaux(Numero, Ancien, A);
}

void AjouterStatistiquesDevoirAuCumul(Cardinal Numero) {
  const TPortsDevoirs& P = devoir_detail::Ports();
  TypeDevoir D;
  TTotauxProfMetaMatiere T;
  if (!P.LireTotauxProfMetaMatiere || !P.EcrireTotauxProfMetaMatiere || !TDevoir::Lire(Numero, D) ||
      !EstNoteNumerique(D.Moyenne) || !P.LireTotauxProfMetaMatiere(Numero, T))
    return;
  T.Moyenne = AjouterCumuls(T.Moyenne, ProduitNotes(D.Moyenne, D.Coefficient));
  T.EcartSup = AjouterCumuls(T.EcartSup, ProduitNotes(D.EcartSup, D.Coefficient));
  T.EcartInf = AjouterCumuls(T.EcartInf, ProduitNotes(D.EcartInf, D.Coefficient));
  T.Coefficients = AjouterCumuls(T.Coefficients, D.Coefficient);
  P.EcrireTotauxProfMetaMatiere(Numero, T);
}

void AjouterDevoirsDuProfesseurAuCumul(Cardinal NumeroProfesseur) {
  for (const Cardinal Service : ListeServicesDuProfesseur(NumeroProfesseur)) {
    std::vector<Cardinal> Liens;
    ListerRelationsDuService(Service, Liens);
    for (const Cardinal n : Liens) {
      TypeRelationDevoirService R;
      if (TRelationDevoirService::Lire(n, R)) AjouterStatistiquesDevoirAuCumul(R.NumeroDevoir);
    }
  }
}

void CalculerMoyennesDeTousLesDevoirs() {
  grd::Xi<TypeDevoir> X = TNetDevoir::Courant();
  if (!X) return;
  std::vector<Cardinal> Numeros;
  TNetDevoir::Parcourir([&Numeros] { return Numeros.push_back(XiNumeroCourant(TNetDevoir::Courant())), false; });
  for (const Cardinal n : Numeros) CalculerMoyenneEtEcartsDevoir(n);
}

bool ServicesEtDateDuDevoir(Cardinal NumeroDevoir, double& Date, std::vector<Cardinal>& Services) {
  Services.clear();
  TypeDevoir D;
  if (!NumeroDevoir || !TDevoir::Lire(NumeroDevoir, D)) return false;
  Date = D.DateDevoir;
  std::vector<Cardinal> Liens;
  ListerRelationsDuDevoir(NumeroDevoir, Liens);
  for (const Cardinal n : Liens) {
    TypeRelationDevoirService R;
    if (TRelationDevoirService::Lire(n, R)) Services.push_back(R.NumeroService);
  }
  return true;
}

std::vector<Cardinal> ServicesSansRelation(Cardinal Numero) {
  std::vector<Cardinal> L;
  TypeDevoir D;
  TypeService S;
  if (!TDevoir::Lire(Numero, D) || !TService::Lire(D.NumeroService, S)) return L;
  if (!S.NumeroClasse) {
    for (const Cardinal Partie : ServicesRattachesReglages(D.NumeroService))
      if (!TRelationDevoirService::Existe(Numero, Partie)) L.push_back(Partie);
  } else if (!TRelationDevoirService::Existe(Numero, D.NumeroService)) {
    L.push_back(D.NumeroService);
  }
  return L;
}

bool TDevoir::EstDansPeriodeCloturee(Cardinal Numero) {
  std::vector<Cardinal> Liens;
  ListerRelationsDuDevoir(Numero, Liens);
  for (const Cardinal n : Liens) {
    TypeRelationDevoirService R;
    if (!TRelationDevoirService::Lire(n, R)) continue;
    if ((R.NumeroPeriodePrincipale && NotesClotureesPeriodeService(R.NumeroPeriodePrincipale, R.NumeroService)) ||
        (R.NumeroPeriodeSecondaire && NotesClotureesPeriodeService(R.NumeroPeriodeSecondaire, R.NumeroService)))
      return true;
  }
  return false;
}

namespace {
namespace devoir_detail {

// The memo of a batch: (assignment, class, class given, students asked).
struct TCleLot {
  Cardinal Devoir, Classe;
  bool AvecClasse, AvecEleves;
  bool operator<(const TCleLot& A) const {
    return std::tie(Devoir, Classe, AvecClasse, AvecEleves) < std::tie(A.Devoir, A.Classe, A.AvecClasse, A.AvecEleves);
  }
};
struct TLot {
  Integer Profondeur = 0;
  std::map<TCleLot, bool> Reponses;
};
TLot& Lot() {
  static TLot L;
  return L;
}

bool LienAvecEleves(const TypeRelationDevoirService& R, Cardinal Classe, double Date) {
  TypeService S;
  if (!TService::Lire(R.NumeroService, S)) return false;
  const Cardinal C = Classe ? Classe : S.NumeroClasse;
  if (S.NumeroGroupe) return NombreElevesClasseDansGroupe(C, S.NumeroGroupe, Date, Date) > 0;
  return NombreElevesClasse(C, Date, Date) > 0;
}

bool Compte(Cardinal NumeroDevoir, Cardinal Classe, bool AvecClasse, bool AvecEleves, Byte Option) {
  TypeDevoir D;
  if (!TDevoir::Lire(NumeroDevoir, D)) return false;
  std::vector<Cardinal> Liens;
  ListerRelationsDuDevoir(NumeroDevoir, Liens);
  for (const Cardinal n : Liens) {
    TypeRelationDevoirService R;
    if (!TRelationDevoirService::Lire(n, R)) continue;
    if (!PeriodeDansSelection(R.NumeroPeriodePrincipale, Option) &&
        !PeriodeDansSelection(R.NumeroPeriodeSecondaire, Option))
      continue;
    if (AvecClasse && Classe) {
      TypeService S;
      if (!TService::Lire(R.NumeroService, S) || S.NumeroClasse != Classe) continue;
    }
    if (AvecEleves && !LienAvecEleves(R, AvecClasse ? Classe : 0, D.DateDevoir)) continue;
    return true;
  }
  return false;
}

}  // namespace devoir_detail
}  // namespace

TLotCalculsDevoirs::TLotCalculsDevoirs() { ++devoir_detail::Lot().Profondeur; }
TLotCalculsDevoirs::~TLotCalculsDevoirs() {
  if (--devoir_detail::Lot().Profondeur == 0) devoir_detail::Lot().Reponses.clear();
}

bool DevoirCompteDansPeriodeAffichee(Cardinal NumeroDevoir, Cardinal Classe, bool AvecClasse, bool AvecEleves) {
  devoir_detail::TLot& L = devoir_detail::Lot();
  if (L.Profondeur == 0) return devoir_detail::Compte(NumeroDevoir, Classe, AvecClasse, AvecEleves, 0);
  const devoir_detail::TCleLot Cle{NumeroDevoir, Classe, AvecClasse, AvecEleves};
  if (auto it = L.Reponses.find(Cle); it != L.Reponses.end()) return it->second;
  const bool R = devoir_detail::Compte(NumeroDevoir, Classe, AvecClasse, AvecEleves, 0);
  L.Reponses.emplace(Cle, R);
  return R;
}

void MarquerDevoirsDansPeriode() {
  std::vector<Cardinal> Numeros;
  TNetDevoir::Parcourir([&Numeros] { return Numeros.push_back(XiNumeroCourant(TNetDevoir::Courant())), false; });
  for (const Cardinal n : Numeros) DefinirDansPeriodeDevoir(n, devoir_detail::Compte(n, 0, false, false, 1));
}

bool SupprimerDevoirEtDependants(Cardinal Numero) {
  if (!TDevoir::Existe(Numero)) return false;
  // The marks to delete are chosen while the links that tell their counting
  // service are still there: once the links of the open periods are gone,
  // no mark would have a counting service left, and the marks of the open
  // classes would stay with a link of a closed class.
  std::vector<Cardinal> Marques;
  for (const Cardinal n : ListeNotesDevoir(Numero)) {
    TypeNoteDEleve N;
    if (!TNoteDEleve::Lire(n, N)) continue;
    Cardinal Service = 0;
    TypeService S;
    if (!TService::ServiceDevoirDansClasseEleve(N.NumeroEleve, Numero, Service, S)) continue;
    TypeRelationDevoirService R;
    if (!TRelationDevoirService::Lire(TRelationDevoirService::Numero(Numero, Service), R)) continue;
    if ((R.NumeroPeriodePrincipale && NoteCloturePeriodeClasse(R.NumeroPeriodePrincipale, S.NumeroClasse)) ||
        (R.NumeroPeriodeSecondaire && NoteCloturePeriodeClasse(R.NumeroPeriodeSecondaire, S.NumeroClasse)))
      continue;
    Marques.push_back(n);
  }
  std::vector<Cardinal> Liens;
  ListerRelationsDuDevoir(Numero, Liens);
  auto* T = dynamic_cast<TNetRelationDevoirService*>(TableNetXiDeNom(BaseDIndexCourant(), "RELATIONDEVOIRSERVICE"));
  Integer Restants = 0;
  for (const Cardinal n : Liens) {
    TypeRelationDevoirService R;
    if (!TRelationDevoirService::Lire(n, R)) continue;
    if (devoir_detail::LienClos(R) || !T || !PasserelleArticles().Supprimer(*T, n)) ++Restants;
  }
  for (const Cardinal n : Marques) SupprimerNoteDEleve(n, true);
  if (Restants) return false;
  return devoir_detail::SupprimerParPort(Numero);
}

// ---- Teacher-side files

void TNetDevoir::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                 const void* Enregistrement) {
  Resultat = nullptr;
  const Cardinal NumeroSource = Numero;
  try {
    const TypeDevoir& Source = *static_cast<const TypeDevoir*>(Enregistrement);
    Cardinal Service = 0;
    if (!Traducteur || !Traducteur->Traduire("SERVICE", Source.NumeroService, Service) || !Service) return;
    const Cardinal Equivalent = TDevoir::ChercherEquivalent(IndexBaseEntite(GetBase()), Source);
    if (!ProprietaireEnseigneDansService(Service)) return;
    if (Equivalent) {
      if (TDevoir::EstDansPeriodeCloturee(Equivalent) || !Source.ModificationClient) return;
      if (!SupprimerDevoirEtDependants(Equivalent)) return;
    }
    TypeDevoir Nouveau = Source;
    Nouveau.NumeroService = Service;
    Nouveau.ModificationClient = 1;
    const Cardinal Cree = devoir_detail::CreerParPort(Nouveau);
    if (!Cree) {
      Resultat = ErreurImport("Echec de création du devoir");
      return;
    }
    NoterTraductionImport(Traducteur, GetNom(), NumeroSource, Cree);
    Numero = Cree;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

void TNetDevoir::SupprimerArticleImporte(const void* Paire, IPtr<IResultat>& Resultat) {
  Resultat = nullptr;
  try {
    const auto& P = *static_cast<const TArticleDansBase*>(Paire);
    const TypeDevoir& A = *static_cast<const TypeDevoir*>(P.Article);
    auto Import = [&Resultat](const std::string& Texte) { Resultat = TGrdResultatImportCarnelis::Create(Texte); };
    auto* Fichier = P.Base;
    TypeService SourceService;
    if (!Fichier || !TService::LireDansBase(Fichier->IndexBase(), A.NumeroService, SourceService)) {
      Resultat = ErreurImport(Format("Référence du service numéro %d non trouvée dans la base carnelis",
                                     {static_cast<Integer>(A.NumeroService)})
                                  .c_str());
      return;
    }
    const Cardinal Service = NumeroEquivalentDansBase(GetBase(), Fichier, "SERVICE", A.NumeroService);
    if (!Service) {
      Import(Format("Service non trouvé dans Gradalis : [NumeroService dans carnelis = %d]",
                    {static_cast<Integer>(A.NumeroService)}));
      return;
    }
    if (!ProprietaireEnseigneDansService(Service)) {
      Import(Format("Le professeur Numero %d n'enseigne pas dans le service (Numero = %d)",
                    {static_cast<Integer>(ProprietaireFichierFusionne()), static_cast<Integer>(Service)}));
      return;
    }
    const Cardinal Local = TDevoir::ChercherEquivalent(IndexBaseEntite(GetBase()), A);
    if (!Local) {
      Import("Devoir à supprimer non trouvé");
      return;
    }
    SupprimerDevoirEtDependants(Local);
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

namespace {
namespace devoir_detail {

// The marks of the assignment in an array with coefficient 1.00 and scale
// 20.00; False when it has none at all.
bool TableauDuDevoir(Cardinal Numero, TypeTableauDeNotes& Tableau) {
  InitialiserTableauDeNotes(Tableau);
  bool Une = false;
  ParcourirNotesDevoir(Numero, [&] {
    Une = true;
    AjouterNoteAuTableau(TNetNoteDEleve::Courant()->Note, CoefficientUn, false, false, false, NoteVingt, false, Tableau);
    return false;
  });
  return Une;
}

template <class F>
TypeNote Extremum(Cardinal Numero, F&& Calcul) {
  TypeTableauDeNotes T;
  TableauDuDevoir(Numero, T);
  const TypeNote R = Calcul(T);
  LibererTableauDeNotes(T);
  return R;
}

bool LienClos(const TypeRelationDevoirService& R) {
  return (R.NumeroPeriodePrincipale && NotesClotureesPeriodeService(R.NumeroPeriodePrincipale, R.NumeroService)) ||
         (R.NumeroPeriodeSecondaire && NotesClotureesPeriodeService(R.NumeroPeriodeSecondaire, R.NumeroService));
}

// The link of the assignment to the service: none needed when one exists;
// when the service is the parent of one of its links' services, the
// assignment moves to it; otherwise a link in the first period of the
// service class's notation kind.
void RattacherDevoirAuService(Cardinal Numero, Cardinal Service) {
  if (TRelationDevoirService::Existe(Numero, Service)) return;
  for (const Cardinal Lie : ServicesDuDevoir(Numero)) {
    if (TService::NumeroServicePere(Lie) != Service || Lie == Service) continue;
    TypeDevoir D;
    if (TDevoir::Lire(Numero, D) && D.NumeroService != Service) {
      D.NumeroService = Service;
      ModifierParPort(Numero, D);
    }
    return;
  }
  AffecterParPort(Numero, Service, PremierePeriodeService(Service), 0);
}

void ReparerDevoir(Cardinal Numero, bool AvecModificationClient) {
  TypeDevoir D;
  if (!TDevoir::Lire(Numero, D)) return;
  std::vector<Cardinal> Liens;
  ListerRelationsDuDevoir(Numero, Liens);
  if (!TService::ArticleExiste(D.NumeroService) || Liens.empty()) {
    TypeRelationDevoirService R;
    if (Liens.empty() || !TRelationDevoirService::Lire(Liens.front(), R)) {
      SupprimerParPort(Numero);
      return;
    }
    Cardinal Service = R.NumeroService;
    if (TService::EstServicePartie(Service) && TService::NumeroServicePere(Service))
      Service = TService::NumeroServicePere(Service);
    D.NumeroService = Service;
    ModifierParPort(Numero, D);
  }
  TypeService S;
  if (TService::Lire(D.NumeroService, S)) {
    if (S.NumeroClasse) {
      RattacherDevoirAuService(Numero, D.NumeroService);
    } else {
      for (const Cardinal Partie : ServicesRattachesReglages(D.NumeroService)) RattacherDevoirAuService(Numero, Partie);
    }
  }
  if (AvecModificationClient && TDevoir::Lire(Numero, D) && D.ModificationClient) {
    D.ModificationClient = 0;
    ModifierParPort(Numero, D);
  }
}

}  // namespace devoir_detail
}  // namespace

TypeNote MeilleureNoteDevoir(Cardinal Numero) {
  return devoir_detail::Extremum(Numero, [Numero](const TypeTableauDeNotes& T) {
    if (!NombreNotesDevoir(Numero)) return NoteVide;
    const TypeNote N = MeilleureNote(T);
    return EstNoteNumerique(N) ? N : TypeNote{0};
  });
}

TypeNote PlusMauvaiseNoteDevoir(Cardinal Numero) {
  return devoir_detail::Extremum(Numero, [](const TypeTableauDeNotes& T) {
    const TypeNote N = PlusMauvaiseNote(T);
    return EstNoteNumerique(N) ? N : NoteAucune;
  });
}

TypeNote NoteMedianeDevoir(Cardinal Numero) {
  return devoir_detail::Extremum(Numero, [](const TypeTableauDeNotes& T) {
    const TypeNote N = NoteMediane(T);
    return EstNoteNumerique(N) ? N : NoteAucune;
  });
}

bool EstDevoirVerrouille(Cardinal Numero) {
  TypeDevoir D;
  if (!TDevoir::Lire(Numero, D)) return false;
  if (D.Verrouille) return true;
  std::vector<Cardinal> Liens;
  ListerRelationsDuDevoir(Numero, Liens);
  for (const Cardinal n : Liens) {
    TypeRelationDevoirService R;
    if (TRelationDevoirService::Lire(n, R) && devoir_detail::LienClos(R)) return true;
  }
  return false;
}

void ReparerDevoirs(bool AvecModificationClient) {
  std::vector<Cardinal> Numeros;
  TNetDevoir::Parcourir([&Numeros] { return Numeros.push_back(XiNumeroCourant(TNetDevoir::Courant())), false; });
  TNetDevoir::TCurseurGarde Garde;
  for (const Cardinal n : Numeros) devoir_detail::ReparerDevoir(n, AvecModificationClient);
}

void TraitementApresChargementDevoir(IPortBase* Base) {
  if (!Base || !Base->EstDansEtat(ebEnConversion)) return;
  // Without the services and their links as tables (raw items of a base
  // that cannot read them), nothing tells a sound assignment from a lost
  // one: nothing is repaired.
  if (!dynamic_cast<TNetService*>(TableNetXiDeNom(Base, "SERVICE")) ||
      !dynamic_cast<TNetRelationDevoirService*>(TableNetXiDeNom(Base, "RELATIONDEVOIRSERVICE")))
    return;
  ReparerDevoirs(false);
}

void InscrireTableDevoir() {
  InscrireTable<TNetDevoir>();
  EnregistrerEtapeBase("TNetDevoir", [](const TypeVersion&, IPortBase* Base) { TraitementApresChargementDevoir(Base); });
}

}  // namespace grd
