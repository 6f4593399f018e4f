// RELATIONGROUPECLASSE (".RGC"): the classes for which a teaching group is
// declared, one article per group and class (12 bytes in every version:
// Ident, then the Idents of the group and of the class). Which students
// are in a group is the membership relation of the student tables, not
// this one. A relation whose group or class is gone is deleted by the
// checkers, the group's first.
//
// Keys: 1 Ident; 2 group then class, unique (a class is declared once per
// group); 3 class then group.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/TableEntite.h"

namespace grd {

struct TypeRelationGroupeClasse {
  Cardinal Ident = 0;
  Cardinal NumeroGroupe = 0;
  Cardinal NumeroClasse = 0;
};

inline constexpr Integer TailleRelationGroupeClasseStockee = 12;

class TNetRelationGroupeClasse;
using TBaseNetRelationGroupeClasse = TNetTableEntite<TNetRelationGroupeClasse, TypeRelationGroupeClasse>;

class TNetRelationGroupeClasse : public TBaseNetRelationGroupeClasse {
  GRD_CLASSE_EN_LIGNE(TNetRelationGroupeClasse, TBaseNetRelationGroupeClasse)
 public:
  using TBaseNetRelationGroupeClasse::TBaseNetRelationGroupeClasse;
  static const TDeclarationTable& Declaration();
  // A teacher-side relation: the group and class translated (0 when the
  // translator knows none); the relation of that pair, else a new one when
  // both are known; the pair (source, found) recorded unless an error.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

// Files older than 11.0.0: the same 12 bytes.
GRD_LECTEUR_ANCIEN(TNetRelationGroupeClasseAvant11_0_0, TNetRelationGroupeClasse);

void InitialiserRelationGroupeClasse(TypeRelationGroupeClasse& Article);
void SauverPointeurRelationGroupeClasse();
void RestaurerPointeurRelationGroupeClasse();
// The relation (Classe, Groupe) created through the article gateway; the
// new relation current. False when refused (the pair exists, a reference
// is missing).
bool AjouterRelationClasseAuGroupe(Cardinal Classe, Cardinal Groupe, Cardinal* NumeroCree = nullptr);
// The walk callback: the current class declared for the current group.
// Always False (the walk goes on).
bool AjouterClasseCouranteAuGroupeCourant();
// The relation numbers of a class (key 3 order) / of a group (key 2).
void ListeRelationsDeClasse(Cardinal Classe, std::vector<Cardinal>& Liste);
void ListeRelationsDeGroupe(Cardinal Groupe, std::vector<Cardinal>& Liste);
// For each relation of the current group (key 2): the relation and its
// class current, then Rappel(), until it answers True. Both cursors
// restored; the last answer (False when none).
bool ParcourirClassesDuGroupeCourant(const std::function<bool()>& Rappel);
// Appends every class of the group's relations; nothing when Table is null.
void ClassesDuGroupe(Cardinal Groupe, std::vector<Cardinal>* Table);

}  // namespace grd
