// What the class and group memberships share: a record (Ident, container,
// student, DateDebut, DateFin) whose key 2 is (container, DateFin, student)
// and key 3 (student, DateFin, container); walks over an inclusive range
// start at the first membership whose DateFin is not before the range's
// DateDebut.
//
// Threads: the GUI thread only.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/CommandesModification.h"
#include "engine/PorteurArticle.h"
#include "engine/TableEntite.h"

namespace grd::appartenances {

// The memberships overlapping the range, by container (key 2) or by
// student (key 3), in key order; Rappel(Numero, record) -> True stops.
template <class TTable, Cardinal TTable::Type::*Conteneur, class F>
void Parcourir(bool ParEleve, Cardinal Numero, double DateDebut, double DateFin, F&& Rappel) {
  using TRecord = typename TTable::Type;
  grd::Xi<TRecord> X = TTable::Courant();
  if (!X) return;
  TRecord Debut{};
  (ParEleve ? Debut.NumeroEleve : Debut.*Conteneur) = Numero;
  Debut.DateFin = DateDebut;
  TIterateurXi It;
  XiIterateurDepuis(It, X, ParEleve ? 3 : 2, &Debut);
  for (TRecord R; XiIterateurSuivant(It, &R);) {
    if ((ParEleve ? R.NumeroEleve : R.*Conteneur) != Numero) break;
    if (R.DateDebut <= DateFin && R.DateFin >= DateDebut && Rappel(It.Article, R)) break;
  }
}

// The other side of each overlapping membership: directly (key order,
// repeats kept) or collected (ascending, each once).
template <class TTable, Cardinal TTable::Type::*Conteneur>
std::vector<Cardinal> Liste(bool ParEleve, Cardinal Numero, double DateDebut, double DateFin, bool Directement) {
  std::vector<Cardinal> L;
  Parcourir<TTable, Conteneur>(ParEleve, Numero, DateDebut, DateFin, [&](Cardinal, const auto& R) {
    L.push_back(ParEleve ? R.*Conteneur : R.NumeroEleve);
    return false;
  });
  if (!Directement) {
    std::sort(L.begin(), L.end());
    L.erase(std::unique(L.begin(), L.end()), L.end());
  }
  return L;
}

// A teacher-side membership: its container and student translated with
// the import's key translator (one without translation becomes 0), then
// the membership of key 2 (container, DateFin, student) of this base, when
// it exists, recorded as its translation; nothing is created. Any
// exception other than EResultat becomes the error result.
template <class TTable, Cardinal TTable::Type::*Conteneur>
void Importer(TTable& Table, const std::string& NomConteneur, Cardinal& Numero, IPtr<IResultat>& Resultat,
              TTranslateurCle* Traducteur, const void* Enregistrement) {
  using TRecord = typename TTable::Type;
  Resultat = nullptr;
  try {
    const TRecord& Source = *static_cast<const TRecord*>(Enregistrement);
    TRecord Cherche = Source;
    Cardinal Traduit = 0;
    Cherche.*Conteneur = Traducteur && Traducteur->Traduire(NomConteneur, Source.*Conteneur, Traduit) ? Traduit : 0;
    Traduit = 0;
    Cherche.NumeroEleve = Traducteur && Traducteur->Traduire("ELEVE", Source.NumeroEleve, Traduit) ? Traduit : 0;
    grd::Xi<TRecord> X = Table.Handle();
    if (!X) return;
    TIterateurXi It;
    XiIterateurDepuis(It, X, 2, &Cherche);
    TRecord Trouve;
    if (!XiIterateurSuivant(It, &Trouve) || Trouve.*Conteneur != Cherche.*Conteneur ||
        Trouve.NumeroEleve != Cherche.NumeroEleve || Trouve.DateFin != Cherche.DateFin)
      return;
    if (Traducteur) Traducteur->AjouterTraduction(Table.GetNom(), Source.Ident, It.Article);
    Numero = It.Article;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

// A date of a comparison's text: the default date text; the no-end date
// (2^63 days and above) is never formatted and shows empty.
std::string TexteDateComparaison(double Date);

// The Ident of article Numero of the table Nom in that base; 0 when none.
Cardinal IdentDansBase(IPortBase* Base, const std::string& Nom, Cardinal Numero);

// The Numero of the equivalent in Base of article Numero of the table Nom
// of the base Autre (that table's own equivalence); 0 when none.
Cardinal EquivalentDansBase(IPortBase* Base, IPortBase* Autre, const std::string& Nom, Cardinal Numero);

// Two memberships of two bases: container and student by their Idents in
// their own bases, then DateDebut and DateFin, each difference reported
// ("Article1.<Champ>(Ident) = a et Article2.<Champ>(Ident) = b").
template <class TTable, Cardinal TTable::Type::*Conteneur>
IPtr<IResultat> Comparer(const std::string& NomConteneur, const std::string& ChampConteneur, const void* Paire1,
                         const void* Paire2) {
  using TRecord = typename TTable::Type;
  const auto& P1 = *static_cast<const TArticleDansBase*>(Paire1);
  const auto& P2 = *static_cast<const TArticleDansBase*>(Paire2);
  const auto& A = *static_cast<const TRecord*>(P1.Article);
  const auto& B = *static_cast<const TRecord*>(P2.Article);
  TDifferencesArticles D(A.Ident);
  D.Comparer(ChampConteneur, IdentDansBase(P1.Base, NomConteneur, A.*Conteneur),
             IdentDansBase(P2.Base, NomConteneur, B.*Conteneur), true);
  D.Comparer("NumeroEleve", IdentDansBase(P1.Base, "ELEVE", A.NumeroEleve),
             IdentDansBase(P2.Base, "ELEVE", B.NumeroEleve), true);
  if (A.DateDebut != B.DateDebut)
    D.Ajouter("DateDebut", TexteDateComparaison(A.DateDebut), TexteDateComparaison(B.DateDebut));
  if (A.DateFin != B.DateFin) D.Ajouter("DateFin", TexteDateComparaison(A.DateFin), TexteDateComparaison(B.DateFin));
  return D.Resultat();
}

// The membership of Table's base with the equivalent container, the other
// membership's DateFin and the equivalent student (key 2); Numero -1 when
// none. DateDebut takes no part.
template <class TTable, Cardinal TTable::Type::*Conteneur>
IPtr<IResultat> Equivalent(TTable& Table, const std::string& NomConteneur, const void* Paire, Integer& Numero) {
  using TRecord = typename TTable::Type;
  Numero = -1;
  const auto& P = *static_cast<const TArticleDansBase*>(Paire);
  const auto& Autre = *static_cast<const TRecord*>(P.Article);
  TRecord Cherche{};
  Cherche.*Conteneur = EquivalentDansBase(Table.GetBase(), P.Base, NomConteneur, Autre.*Conteneur);
  Cherche.NumeroEleve = EquivalentDansBase(Table.GetBase(), P.Base, "ELEVE", Autre.NumeroEleve);
  if (!(Cherche.*Conteneur) || !Cherche.NumeroEleve) return nullptr;
  Cherche.DateFin = Autre.DateFin;
  if (const Cardinal n = XiTrouverNumero(Table.Handle(), 2, &Cherche)) Numero = static_cast<Integer>(n);
  return nullptr;
}

}  // namespace grd::appartenances
