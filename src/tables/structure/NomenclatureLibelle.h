// What the two nomenclatures of the national student system (exit reasons,
// provenances) share: a long label (unique key 2, compared without case),
// a short label and a national code; the same class functions.
//
// Threads: the GUI thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/TableEntite.h"
#include "values/UtilitaireChaine.h"

namespace grd {

// The class functions of a nomenclature table TTable (a table of the frame
// whose record has Ident and LibelleLong).
template <class TTable>
struct TNomenclatureLibelle {
  using TRecord = typename TTable::Type;
  static void Initialiser(TRecord& Article) { Article = TRecord{}; }
  static bool AllerAIdent(Cardinal Ident) { return TTable::ChercherParIdent(Ident); }
  static std::string LibelleCourant() {
    grd::Xi<TRecord> X = TTable::Courant();
    return X && XiNumeroCourant(X) ? X->LibelleLong.GetValeur() : std::string();
  }
  static std::string Libelle(Cardinal Numero) {
    TRecord A;
    return TTable::Lire(Numero, A) ? A.LibelleLong.GetValeur() : std::string();
  }
  // The first article from the label's place in key 2 when its label equals
  // the given one after trimming, ignoring case and accents; 0 otherwise.
  static Cardinal ChercherParLibelle(std::string_view LibelleLong) {
    grd::Xi<TRecord> X = TTable::Courant();
    if (!X) return 0;
    TRecord Cherche;
    Cherche.LibelleLong.SetValeur(LibelleLong);
    TIterateurXi It;
    XiIterateurDepuis(It, X, 2, &Cherche);
    TRecord Trouve;
    if (XiIterateurSuivant(It, &Trouve) &&
        !TUtilitaireChaine::ChainesDifferentes(Trouve.LibelleLong.GetValeur(), LibelleLong))
      return It.Article;
    return 0;
  }
  static bool Lire(Cardinal Numero, TRecord& Article) { return TTable::Lire(Numero, Article); }
  // Neither table answers that an article is in use.
  static bool EstUtilise() { return false; }
};

}  // namespace grd
