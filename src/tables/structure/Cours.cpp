#include "tables/structure/Cours.h"

#include "platform/RegistreCrochets.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <utility>

#include "engine/PortsBase.h"
#include "engine/RegistreTablesBase.h"
#include "engine/TablesEntite.h"
#include "engine/TraductionIdents.h"
#include "framework/MetaInfo.h"
#include "tables/structure/Calendrier.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/AnnulationCours.h"
#include "tables/structure/EtiquetteCours.h"
#include "tables/structure/SubstitutCours.h"
#include "values/MethodesCalendrier.h"

namespace grd {

namespace {
namespace cours_detail {

TPortsCours& Ports() {
  static TPortsCours P;
  return P;
}

// The first 28 bytes of the 10.x and 9.x forms, and the 8.x forms' fields
// after their teachers.
void QueueAncienne(TDispositionStockee& D, bool AvecStatut) {
  using T = TypeCours;
  D.Champ(GRD_CHAMP(T, Place))
      .Champ(GRD_CHAMP(T, Duree))
      .Champ(GRD_CHAMP(T, Periode))
      .Champ(GRD_CHAMP(T, DomaineCours))
      .Ansi(GRD_CHAMP(T, LibelleSalle), 30)
      .Champ(GRD_CHAMP(T, DomaineAppel));
  if (AvecStatut)
    D.Champ(GRD_CHAMP(T, StatutCours));
  else
    D.Sauter(1);
}

TypeDomaine Semaines1a52(const TypeDomaine& D) {
  TypeDomaine R;
  for (Integer s = 1; s <= TypeDomaine::SemaineMax; ++s)
    if (D.Contient(s)) R.Inclure(s);
  return R;
}

std::string TexteDomaine(const TypeDomaine& D) { return TMethodesCalendrier::IntervallesEnTexte(Semaines1a52(D)); }

template <class F>
auto ChampDuCours(Cardinal Numero, F Champ) {
  TypeCours C;
  TCours::Lire(Numero, C);
  return Champ(C);
}

}  // namespace cours_detail
}  // namespace

void DefinirPortsCours(TPortsCours Ports) { cours_detail::Ports() = std::move(Ports); }
const TPortsCours& PortsCours() { return cours_detail::Ports(); }

void EnregistrerCrochetsCours() {
  EnregistrerCrochet("PortsCours", "services", [] { const auto& P = cours_detail::Ports(); return UnDefini(P.CreerProfesseursDuCours, P.ModifierDomaine, P.ModifierDomaineAppel); });
}

bool ModifierDomaineDuCours(Cardinal Cours, const TypeDomaine& Domaine) {
  const auto& F = cours_detail::Ports().ModifierDomaine;
  try {
    return F && F(Cours, Domaine);
  } catch (const std::exception&) {
    return false;  // a failed change leaves the course as it was
  }
}

bool ModifierDomaineAppelDuCours(Cardinal Cours, const TypeDomaine& Domaine) {
  const auto& F = cours_detail::Ports().ModifierDomaineAppel;
  try {
    return F && F(Cours, Domaine);
  } catch (const std::exception&) {
    return false;
  }
}

// ---- Week sets

bool SemaineDans(const TypeDomaine& Domaine, Integer Semaine) {
  return Semaine >= 1 && Semaine <= TypeDomaine::SemaineMax && Domaine.Contient(Semaine);
}

bool DomainesSeRencontrent(const TypeDomaine& A, const TypeDomaine& B) {
  for (Integer s = 1; s <= TypeDomaine::SemaineMax; ++s)
    if (A.Contient(s) && B.Contient(s)) return true;
  return false;
}

bool DomainesEgaux(const TypeDomaine& A, const TypeDomaine& B) {
  for (Integer s = 1; s <= TypeDomaine::SemaineMax; ++s)
    if (A.Contient(s) != B.Contient(s)) return false;
  return true;
}

bool DomaineVide(const TypeDomaine& Domaine) { return DomainesEgaux(Domaine, TypeDomaine{}); }

TypeDomaine DomaineDeSemaine(Integer Semaine) {
  TypeDomaine D;
  if (Semaine >= 1 && Semaine <= TypeDomaine::SemaineMax) D.Inclure(Semaine);
  return D;
}

// ---- Table

const TDeclarationTable& TNetCours::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeCours;
    using cours_detail::QueueAncienne;
    TDeclarationTable D("COURS", ".COU", sizeof(T));
    const TOptionsReference Matiere{.Obligatoire = true, .Traduire = true};
    const TOptionsReference Libre{.Traduire = true};
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, IdentTMX))
        .Reference(GRD_CHAMP(T, NumeroMatiere), "MATIERE", Matiere)
        .Reference(GRD_CHAMP(T, NumeroClasse), "Classe", Libre)
        .Reference(GRD_CHAMP(T, NumeroGroupe), "GROUPE", Libre)
        .Champ(GRD_CHAMP(T, Place))
        .Champ(GRD_CHAMP(T, Duree))
        .Champ(GRD_CHAMP(T, Periode))
        .Champ(GRD_CHAMP(T, DomaineCours))
        .Sauter(1)
        .Champ(GRD_CHAMP(T, LibelleSalle))
        .Champ(GRD_CHAMP(T, DomaineAppel))
        .Sauter(1)
        .Champ(GRD_CHAMP(T, StatutCours))
        .Champ(GRD_CHAMP(T, DomaineAppelSaisieProf))
        .Sauter(1)
        .Taille(TailleCoursStockee);
    auto Tete = [&](TDispositionStockee& L) -> TDispositionStockee& {
      return L.Champ(GRD_CHAMP(T, Ident))
          .Champ(GRD_CHAMP(T, IdentTMX))
          .Reference(GRD_CHAMP(T, NumeroMatiere), "MATIERE", Matiere);
    };
    TDispositionStockee& A11 = D.Avant(11, 0, 0, &TNetCoursAvant11_0_0::ClasseStatique);
    Tete(A11).Reference(GRD_CHAMP(T, NumeroClasse), "Classe", Libre).Reference(GRD_CHAMP(T, NumeroGroupe), "GROUPE", Libre);
    QueueAncienne(A11, true);
    A11.Champ(GRD_CHAMP(T, DomaineAppelSaisieProf)).Sauter(2).Taille(84);
    TDispositionStockee& A10 = D.Avant(10, 0, 0, &TNetCoursAvant10_0_0::ClasseStatique);
    Tete(A10).Reference(GRD_CHAMP(T, NumeroClasse), "Classe", Libre).Reference(GRD_CHAMP(T, NumeroGroupe), "GROUPE", Libre);
    QueueAncienne(A10, true);
    A10.Sauter(1).Taille(76);
    // Offsets 12 and 16 hold two teachers, read after the article.
    TDispositionStockee& A9 = D.Avant(9, 0, 0, &TNetCoursAvant9_0_0::ClasseStatique);
    Tete(A9).Sauter(8).Reference(GRD_CHAMP(T, NumeroClasse), "Classe", Libre).Reference(GRD_CHAMP(T, NumeroGroupe), "GROUPE", Libre);
    QueueAncienne(A9, true);
    A9.Sauter(1).Taille(84);
    TDispositionStockee& A8 = D.Avant(8, 0, 1, &TNetCoursAvant8_0_1::ClasseStatique);
    Tete(A8).Sauter(8).Reference(GRD_CHAMP(T, NumeroClasse), "Classe", Libre).Reference(GRD_CHAMP(T, NumeroGroupe), "GROUPE", Libre);
    QueueAncienne(A8, false);
    A8.Sauter(1).Taille(84);
    D.Cle(false)
        .Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroGroupe), ComparerCardinal)
        .Par(GRD_CHAMP(T, Place), ComparerCardinal);
    D.Cle(false)
        .Par(GRD_CHAMP(T, NumeroGroupe), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal)
        .Par(GRD_CHAMP(T, Place), ComparerCardinal);
    D.Cle(false).Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal).Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal);
    D.Cle(false).Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal).Par(GRD_CHAMP(T, NumeroGroupe), ComparerCardinal);
    D.Cle(false).Par(GRD_CHAMP(T, Place), ComparerCardinal).Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal);
    D.Cle(false)
        .Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroGroupe), ComparerCardinal)
        .Par(GRD_CHAMP(T, Place), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal)
        .Par(GRD_CHAMP(T, Duree), ComparerCardinal)
        .Par(GRD_CHAMP(T, StatutCours), ComparerOctets);
    D.Cle(false).Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal).Par(GRD_CHAMP(T, Place), ComparerCardinal);
    D.Cle(false).Par(GRD_CHAMP(T, IdentTMX), ComparerCardinal);
    D.Cle(false)
        .Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal)
        .Par(GRD_CHAMP(T, Place), ComparerCardinalDecroissant);
    D.Cle(false).Par(GRD_CHAMP(T, StatutCours), ComparerOctets).Par(GRD_CHAMP(T, Place), ComparerCardinal);
    // A course needs its subject, and its class or else its group: the
    // class is checked only without a group, the group only without a class.
    const auto Suppression = TypeCorrectionReference::Supprimer;
    D.Verifier(GRD_CHAMP(T, NumeroMatiere), "MATIERE", "NumeroMatiere incorrect", Suppression).Requise();
    D.Verifier(GRD_CHAMP(T, NumeroClasse), "Classe", "NumeroClasse incorrect", Suppression)
        .Requise()
        .SeulementSansChamp(GRD_CHAMP(T, NumeroGroupe));
    D.Verifier(GRD_CHAMP(T, NumeroGroupe), "GROUPE", "NumeroGroupe incorrect", Suppression)
        .Requise()
        .SeulementSansChamp(GRD_CHAMP(T, NumeroClasse));
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}


IPtr<IResultat> TNetCours::ComparerArticles(const void* Paire1, const void* Paire2) {
  using cours_detail::TexteDomaine;
  const auto& P1 = *static_cast<const TArticleDansBase*>(Paire1);
  const auto& P2 = *static_cast<const TArticleDansBase*>(Paire2);
  const TypeCours& A = *static_cast<const TypeCours*>(P1.Article);
  const TypeCours& B = *static_cast<const TypeCours*>(P2.Article);
  TDifferencesArticles D(A.Ident);
  auto Reference = [&](const std::string& Champ, const char* Table, Cardinal a, Cardinal b) {
    D.Comparer(Champ, IdentDeReference(P1.Base, Table, a), IdentDeReference(P2.Base, Table, b), true);
  };
  auto Domaine = [&](const std::string& Champ, const TypeDomaine& a, const TypeDomaine& b) {
    if (!DomainesEgaux(a, b)) D.Ajouter(Champ, TexteDomaine(a), TexteDomaine(b));
  };
  D.Comparer("IdentTMX", A.IdentTMX, B.IdentTMX);
  Reference("NumeroMatiere", "MATIERE", A.NumeroMatiere, B.NumeroMatiere);
  Reference("NumeroClasse", "Classe", A.NumeroClasse, B.NumeroClasse);
  Reference("NumeroGroupe", "GROUPE", A.NumeroGroupe, B.NumeroGroupe);
  D.Comparer("Place", A.Place, B.Place);
  D.Comparer("Duree", A.Duree, B.Duree);
  if (A.Periode != B.Periode) D.Ajouter("Periode", NomPeriodeCours(A.Periode), NomPeriodeCours(B.Periode));
  Domaine("DomaineCours", A.DomaineCours, B.DomaineCours);
  D.Comparer("LibelleSalle", A.LibelleSalle.GetValeur(), B.LibelleSalle.GetValeur());
  Domaine("DomaineAppel", A.DomaineAppel, B.DomaineAppel);
  if (A.StatutCours != B.StatutCours)
    D.Ajouter("StatutCours", NomStatutCours(A.StatutCours), NomStatutCours(B.StatutCours));
  Domaine("DomaineAppelSaisieProf", A.DomaineAppelSaisieProf, B.DomaineAppelSaisieProf);
  return D.Resultat();
}

IPtr<IResultat> TNetCours::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  Numero = -1;
  const auto& P = *static_cast<const TArticleDansBase*>(Paire);
  TypeCours Copie = *static_cast<const TypeCours*>(P.Article);
  const Integer Autre = P.Base ? P.Base->IndexBase() : 0;
  // The article of the other base, then its equivalent in this one.
  auto Equivalent = [&](const char* NomTable, auto& Article, auto Lire, Cardinal Reference) -> Cardinal {
    TNetXi* Ici = TableNetXiDeNom(GetBase(), NomTable);
    if (!Ici || !Reference || !Lire(Autre, Reference, Article)) return 0;
    TArticleDansBase PA;
    ArticleDansBase(&Article, P.Base, PA);
    Integer n = -1;
    Ici->ChercherArticleEquivalent(&PA, n);
    return n > 0 ? static_cast<Cardinal>(n) : 0;
  };
  TypeClasse C;
  TypeGroupe G;
  if (const Cardinal n = Equivalent("Classe", C, &TNetClasse::LireDansBase, Copie.NumeroClasse))
    Copie.NumeroClasse = n;
  else if (const Cardinal g = Equivalent("GROUPE", G, &TNetGroupe::LireDansBase, Copie.NumeroGroupe))
    Copie.NumeroGroupe = g;
  else
    return nullptr;
  const Cardinal Trouve = TCours::ChercherEquivalent(GetBase() ? GetBase()->IndexBase() : 0, Copie);
  if (Trouve) Numero = static_cast<Integer>(Trouve);
  return nullptr;
}

IPtr<IResultat> TNetCoursAvant9_0_0::ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) {
  IPtr<IResultat> Resultat = TNetCours::ApresLectureArticle(Stocke, Numero, Memoire);
  if (!Numero) return Resultat;
  std::vector<Cardinal> Professeurs;
  TNetXi* Table = TableNetXiDeNom(GetBase(), "PROFESSEUR");
  for (const Cardinal Decalage : {12u, 16u}) {
    Cardinal Ident = 0;
    std::memcpy(&Ident, static_cast<const Byte*>(Stocke) + Decalage, sizeof Ident);
    if (!Ident || !Table) continue;
    if (TraductionIdentsActive() && !::grd::TraduireIdent(Ident, "PROFESSEUR")) continue;
    IPtr<IResultat> Ignore;
    const Cardinal n = Table->NumeroDIdentLu(Ident, false, 0, true, Ignore, *this);
    if (n) Professeurs.push_back(n);
  }
  if (!Professeurs.empty())
    if (const auto& F = cours_detail::Ports().CreerProfesseursDuCours) F(Numero, Professeurs);
  return Resultat;
}

// ---- TCours

Cardinal TCours::ChercherEquivalent(Integer Base, const TypeCours& Article) {
  grd::Xi<TypeCours> X = TNetCours::CourantDansBase(Base);
  if (!X) return 0;
  TIterateurXi It;
  TypeCours Cle;
  Cle.NumeroClasse = Article.NumeroClasse;
  Cle.NumeroGroupe = Article.NumeroGroupe;
  Cle.Place = Article.Place;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeCours C;
  while (XiIterateurSuivant(It, &C) && C.NumeroClasse == Article.NumeroClasse &&
         C.NumeroGroupe == Article.NumeroGroupe && C.Place == Article.Place)
    if (C.Periode == Article.Periode && C.StatutCours == Article.StatutCours &&
        DomainesEgaux(C.DomaineCours, Article.DomaineCours))
      return It.Article;
  return 0;
}

bool TCours::EstNormal(Cardinal Numero) {
  TypeCours C;
  return Lire(Numero, C) && C.StatutCours == CoursNormal;
}

bool TCours::EstCoursDeClasse(Cardinal Numero) {
  TypeCours C;
  return Lire(Numero, C) && C.NumeroGroupe == 0 && C.NumeroClasse != 0;
}

void TCours::Domaine(Cardinal Numero, TypeDomaine& Domaine) {
  TypeCours C;
  Lire(Numero, C);
  Domaine = C.DomaineCours;
}

// ---- Unit routines

void SauverPointeurCours() { TNetCours::SauverPointeur(); }
void RestaurerPointeurCours() { TNetCours::RestaurerPointeur(); }
bool TrouverCoursDIdent(Cardinal Ident) { return TNetCours::ChercherParIdent(Ident); }
Cardinal NumeroCoursDIdent(Cardinal Ident) {
  return TrouverCoursDIdent(Ident) ? XiNumeroCourant(TNetCours::Courant()) : 0;
}
bool CoursExiste(Cardinal Numero) { return TCours::Existe(Numero); }
TypeStatutCours StatutDuCours(Cardinal Numero) {
  return cours_detail::ChampDuCours(Numero, [](const TypeCours& C) { return C.StatutCours; });
}
Cardinal DureeDuCours(Cardinal Numero) {
  return cours_detail::ChampDuCours(Numero, [](const TypeCours& C) { return C.Duree; });
}
Cardinal ClasseDuCours(Cardinal Numero) {
  return cours_detail::ChampDuCours(Numero, [](const TypeCours& C) { return C.NumeroClasse; });
}
Cardinal GroupeDuCours(Cardinal Numero) {
  return cours_detail::ChampDuCours(Numero, [](const TypeCours& C) { return C.NumeroGroupe; });
}
void DomaineDuCours(Cardinal Numero, TypeDomaine& Domaine) { TCours::Domaine(Numero, Domaine); }
void DomaineAppelDuCours(Cardinal Numero, TypeDomaine& Domaine) {
  Domaine = cours_detail::ChampDuCours(Numero, [](const TypeCours& C) { return C.DomaineAppel; });
}

TPoigneeXi AllerAMatiereDuCours(const TypeCours& Article) {
  TNetXi* Table = TableNetXiDeNom(BaseDIndexCourant(), "MATIERE");
  if (!Table) return TPoigneeXi();
  TPoigneeXi X = Table->Xi();
  if (X && Article.NumeroMatiere && Table->ArticleExiste(Article.NumeroMatiere))
    XiAllerANumero(X, Article.NumeroMatiere);
  return X;
}

TypeDomaine SemainesDuCoursApres(Cardinal Cours, Cardinal PlaceLimite, const TypeDomaine& Domaine) {
  TypeDomaine S;
  TypeCours C;
  if (!TCours::Lire(Cours, C)) return S;
  Integer Premiere = 0;
  for (Integer w = 1; w <= TypeDomaine::SemaineMax; ++w)
    if (Domaine.Contient(w)) {
      if (!Premiere) Premiere = w;
      if (C.DomaineCours.Contient(w)) S.Inclure(w);
    }
  // Only the limit's own week can hold a lesson already over.
  if (Premiere && S.Contient(Premiere) &&
      static_cast<std::uint64_t>(PlaceAnnee(C.Place, static_cast<Cardinal>(Premiere))) + C.Duree <= PlaceLimite)
    S.Exclure(Premiere);
  return S;
}

void RetirerSemainesApres(const TypeDomaine& Domaine, TDateTime Date) {
  // A date before the calendar's first day is its place 0 (its place would
  // wrap to the end of the year and nothing would be taken off).
  const Cardinal Limite =
      std::floor(Date) < std::floor(PremierJourCalendrier()) ? 0 : PlaceDeDateHeure(Date);
  // The cancellations, substitutions and labels first: they read the
  // course's weeks, which are taken off last.
  RetirerSemainesAnnulationsApres(Limite, Domaine);
  RetirerSemainesSubstitutionsApres(Limite, Domaine);
  RetirerEtiquettesApres(Limite, Domaine);
  std::vector<Cardinal> Liste;
  TNetCours::Parcourir([&] { return Liste.push_back(XiNumeroCourant(TNetCours::Courant())), false; });
  for (const Cardinal n : Liste) {
    const TypeDomaine S = SemainesDuCoursApres(n, Limite, Domaine);
    if (DomaineVide(S)) continue;
    TypeCours C;
    TCours::Lire(n, C);
    TypeDomaine Reste = C.DomaineCours;
    for (Integer w = 1; w <= TypeDomaine::SemaineMax; ++w)
      if (S.Contient(w)) Reste.Exclure(w);
    ModifierDomaineDuCours(n, Reste);
  }
}

const char* NomPeriodeCours(TypePeriodeCours Periode) {
  switch (Periode) {
    case SemaineA: return "SemaineA";
    case SemaineB: return "SemaineB";
    case SemaineAB: return "SemaineAB";
    case SemaineQ: return "SemaineQ";
  }
  return "";
}

const char* NomStatutCours(TypeStatutCours Statut) {
  switch (Statut) {
    case CoursNormal: return "CoursNormal";
    case CoursAnnule: return "CoursAnnule";
    case CoursRemplacement: return "CoursRemplacement";
    case CoursPermanence: return "CoursPermanence";
  }
  return "";
}

void InitialiserTablesCours() {
  InscrireTable<TNetCours>();
  InscrireTable<TNetAnnulationCours>();
  InscrireTable<TNetRelationCoursSubstitut>();
  InscrireTable<TNetEtiquetteCours>();
  InscrireTable<TNetRelationCoursEtiquette>();
}

}  // namespace grd
