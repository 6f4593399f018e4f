#include "tables/assessment/marks/Devoir.h"

#include <cmath>
#include <utility>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "platform/DateHeure.h"
#include "platform/Format.h"
#include "tables/assessment/TableauDeNotes.h"
#include "tables/assessment/marks/NoteDEleve.h"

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
  TIterateurXi It;
  XiIterateurDepuis(It, X, 5, &Article);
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
  const auto& F = devoir_detail::Ports().LibelleService;
  return Format("Ident = %d > Service = %s > Créé le = %s",
                {static_cast<Integer>(A.Ident), F ? F(A.NumeroService) : std::string(), DateCreationEnChaine(Numero)});
}

// ---- Ports

void DefinirPortsDevoirs(TPortsDevoirs Ports) { devoir_detail::Ports() = std::move(Ports); }
const TPortsDevoirs& PortsDevoirs() { return devoir_detail::Ports(); }

namespace {
namespace devoir_detail {

bool Modifier(Cardinal Numero, const TypeDevoir& Article) {
  if (const auto& F = Ports().Modifier) return F(Numero, Article);
  TNetDevoir* T = Table();
  return T && PasserelleArticles().Modifier(*T, Numero, &Article);
}

}  // namespace devoir_detail
}  // namespace

bool ModifierDevoir(Cardinal Numero, const TypeDevoir& Article) { return devoir_detail::Modifier(Numero, Article); }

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
  A.Moyenne = Moyenne;
  A.EcartSup = EcartSup;
  A.EcartInf = EcartInf;
  devoir_detail::Modifier(Numero, A);
}

void CalculerMoyennesDeTousLesDevoirs() {
  grd::Xi<TypeDevoir> X = TNetDevoir::Courant();
  if (!X) return;
  std::vector<Cardinal> Numeros;
  TNetDevoir::Parcourir([&Numeros] { return Numeros.push_back(XiNumeroCourant(TNetDevoir::Courant())), false; });
  for (const Cardinal n : Numeros) CalculerMoyenneEtEcartsDevoir(n);
}

void InscrireTableDevoir() { InscrireTable<TNetDevoir>(); }

}  // namespace grd
