// What the class and group memberships share: a record (Ident, container,
// student, DateDebut, DateFin) whose key 2 is (container, DateFin, student)
// and key 3 (student, DateFin, container); walks over an inclusive range
// start at the first membership whose DateFin is not before the range's
// DateDebut.
//
// Threads: the GUI thread only.
#pragma once

#include <algorithm>
#include <vector>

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

}  // namespace grd::appartenances
