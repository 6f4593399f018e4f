#include "tables/structure/JourFerie.h"

#include <algorithm>
#include <vector>

#include "engine/CommandesModification.h"
#include "engine/PortsBase.h"
#include "platform/DateHeure.h"
#include "values/PortsApplication.h"
#include "values/TempsGRD.h"

namespace grd {

const TDeclarationTable& TNetJourFerie::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeJourFerie;
    TDeclarationTable D("JOURFERIE", ".JFE", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, DateDebut))
        .Champ(GRD_CHAMP(T, DateFin))
        .Champ(GRD_CHAMP(T, Libelle))
        .Taille(TailleJourFerieStockee);
    D.Avant(11, 0, 0, &TNetJourFerieAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Sauter(4)
        .Champ(GRD_CHAMP(T, DateDebut))
        .Champ(GRD_CHAMP(T, DateFin))
        .Ansi(GRD_CHAMP(T, Libelle), 80)
        .Sauter(7)
        .Taille(TailleJourFerieStockeeAvant11_0_0);
    D.Cle(true).Par(GRD_CHAMP(T, DateDebut), ComparerReels);
    D.Cle(true).Par(GRD_CHAMP(T, DateFin), ComparerReels);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

namespace {
namespace jour_ferie_detail {

constexpr Integer CleDateFin = 3;

// The holidays table of the current base; null when it has none.
TNetXi* TableCourante() { return TableNetXiDeNom(BaseDIndexCourant(), "JOURFERIE"); }

// A unique key's refusal comes back from the in-process gateway as a
// cancellation, which its contract counts as done: the change is checked on
// the article itself.
bool Modifier(Cardinal Numero, const TypeJourFerie& Article) {
  TNetXi* T = TableCourante();
  if (!T || !PasserelleArticles().Modifier(*T, Numero, &Article)) return false;
  TypeJourFerie Lu;
  return TNetJourFerie::Lire(Numero, Lu) && Lu.DateDebut == Article.DateDebut && Lu.DateFin == Article.DateFin;
}

bool Supprimer(Cardinal Numero) {
  TNetXi* T = TableCourante();
  return T && PasserelleArticles().Supprimer(*T, Numero) && !TNetJourFerie::Existe(Numero);
}

struct TAnnee {
  TDateTime Premiere = 0;
  TDateTime Derniere = 0;
};
TAnnee AnneeCourante() {
  const Integer N = IndexBaseCourante();
  if (N < 0 || N >= TTempsGRD::NombreBases) return {};
  return {TTempsGRD::PremiereDate(N), TTempsGRD::DerniereDate(N)};
}

// The article numbers of every holiday in the order of key Cle.
std::vector<Cardinal> Numeros(Integer Cle) {
  std::vector<Cardinal> Liste;
  TNetJourFerie::Parcourir([&] { return Liste.push_back(XiNumeroCourant(TNetJourFerie::Courant())), false; }, Cle);
  return Liste;
}

}  // namespace jour_ferie_detail
}  // namespace

void InitialiserJourFerie(TypeJourFerie& Article) { Article = TypeJourFerie{}; }
void SauverPointeurJourFerie() { TNetJourFerie::SauverPointeur(); }
bool RestaurerPointeurJourFerie() { return TNetJourFerie::RestaurerPointeur(); }

bool CreerJourFerie(TDateTime Debut, TDateTime Fin, const std::string& Libelle) {
  TNetXi* T = jour_ferie_detail::TableCourante();
  if (!T) return false;
  TypeJourFerie A;
  A.DateDebut = Debut;
  A.DateFin = Fin;
  A.Libelle.SetValeur(Libelle);
  return PasserelleArticles().Creer(*T, &A);
}

bool EstJourFerie(TDateTime Date) {
  Xi<TypeJourFerie> X = TNetJourFerie::Courant();
  if (!X || XiNombreArticles(X) == 0) return false;
  const TDateTime Jour = PartieDate(Date);
  return TNetJourFerie::Parcourir([&] { return X->DateDebut <= Jour && Jour <= X->DateFin; },
                                  jour_ferie_detail::CleDateFin);
}

bool TrouverJourFerie(TDateTime DateHeure) {
  Xi<TypeJourFerie> X = TNetJourFerie::Courant();
  if (!X) return false;
  for (bool Ok = XiPremier(X, jour_ferie_detail::CleDateFin); Ok; Ok = XiSuivant(X, jour_ferie_detail::CleDateFin))
    if (X->DateDebut <= DateHeure && DateHeure <= X->DateFin) return true;
  return false;
}

bool AjouterJourFerie(TDateTime Date) {
  using namespace jour_ferie_detail;
  Xi<TypeJourFerie> X = TNetJourFerie::Courant();
  if (!X) return false;
  const TAnnee A = AnneeCourante();
  const auto Creer = [&] { return A.Premiere < Date && Date <= A.Derniere && CreerJourFerie(Date, Date); };
  bool Resultat = false;
  // The holiday with the smallest end not before Date.
  X->DateFin = Date;
  XiChercher(X, CleDateFin);
  if (StatutXi > 0) {
    TypeJourFerie H = *X;
    const Cardinal Numero = XiNumeroCourant(X);
    if (H.DateDebut <= Date + 1) {
      if (H.DateDebut == Date + 1) {
        H.DateDebut = Date;
        Resultat = Modifier(Numero, H);
      }
    } else {
      Resultat = Creer();
    }
  } else if (XiDernier(X, CleDateFin)) {
    TypeJourFerie L = *X;
    if (Date - 1 > L.DateFin) {
      Resultat = Creer();
    } else if (L.DateFin == Date - 1) {
      L.DateFin = Date;
      Resultat = Modifier(XiNumeroCourant(X), L);
    }
  } else {
    Resultat = Creer();
  }
  if (Resultat) FusionnerJoursFeries();
  return Resultat;
}

void FusionnerJoursFeries() {
  using namespace jour_ferie_detail;
  Xi<TypeJourFerie> X = TNetJourFerie::Courant();
  if (!X || XiNombreArticles(X) < 2) return;
  const std::vector<Cardinal> Liste = Numeros(CleDateFin);
  TypeJourFerie P;
  Cardinal NumeroP = 0;
  for (const Cardinal n : Liste) {
    TypeJourFerie C;
    if (!TNetJourFerie::Lire(n, C)) continue;
    if (NumeroP && P.DateFin + 1 == C.DateDebut) {
      // The later range goes first, so that the earlier can take its end
      // under the unique key of the ends.
      if (!Supprimer(n)) {
        P = C;
        NumeroP = n;
        continue;
      }
      TypeJourFerie Nouveau = P;
      Nouveau.DateFin = C.DateFin;
      if (C.Libelle.Longueur != 0) Nouveau.Libelle = C.Libelle;
      if (Modifier(NumeroP, Nouveau)) P = Nouveau;
      continue;
    }
    P = C;
    NumeroP = n;
  }
}

void AjusterJoursFeriesAnnee() {
  using namespace jour_ferie_detail;
  const TAnnee A = AnneeCourante();
  // Each walk restarts after a change; a refused change is not tried again
  // on that holiday, so that the routine always ends.
  std::vector<Cardinal> Refuses;
  const auto Refuse = [&](Cardinal n) { return std::find(Refuses.begin(), Refuses.end(), n) != Refuses.end(); };
  for (bool Change = true; Change;) {
    Change = false;
    for (const Cardinal n : Numeros(1)) {
      TypeJourFerie H;
      if (!TNetJourFerie::Lire(n, H) || Refuse(n)) continue;
      bool Fait = false;
      if (H.DateFin < A.Premiere || H.DateDebut > A.Derniere) {
        Fait = Supprimer(n);
      } else if (H.DateDebut < A.Premiere) {
        H.DateDebut = A.Premiere;
        Fait = Modifier(n, H);
      } else if (H.DateFin > A.Derniere) {
        H.DateFin = A.Derniere;
        Fait = Modifier(n, H);
      } else {
        continue;
      }
      if (!Fait) {
        Refuses.push_back(n);
        continue;
      }
      Change = true;
      break;
    }
  }
}

void SupprimerTousLesJoursFeries() {
  for (const Cardinal n : jour_ferie_detail::Numeros(0)) jour_ferie_detail::Supprimer(n);
}

}  // namespace grd
