// Which meta-subjects are taught at a level (RELATIONNIVEAUMETAMATIERE, file
// ".RNM"): a pair exists while some service of a class of the level teaches
// a subject of the meta-subject. Results graphs walk a level's
// meta-subjects through it, in a per-user order and selection.
//
// Stored record: 12 bytes (Ident, the level's Ident, the meta-subject's
// Ident), the same before 11.0.0 (TNetRelationNiveauMetaMatiereAvant11_0_0);
// teacher-side bases before 11.0.0: 20 bytes, the same then the order (4)
// and the selection (1) and three unread bytes
// (TNetRelationNiveauMetaMatiereCarnelisAvant11_0_0). Level and
// meta-subject are required. Keys: 1 Ident; 2 (meta-subject, level)
// unique; 3 (level, selection descending, order); 4 (level, order, Ident).
//
// Ordre and Selectionnee are the user's settings of the results graphs:
// never stored, changed in the index only (XiModifier, no journal). A
// relation read from the base file starts with both at 0.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"

namespace grd {

struct TypeRelationNiveauMetaMatiere {
  Cardinal Ident = 0;
  Cardinal NumeroNiveau = 0;
  Cardinal NumeroMetaMatiere = 0;
  Cardinal Ordre = 0;
  Byte Selectionnee = 0;
};

inline constexpr Integer TailleRelationNiveauMetaMatiereStockee = 12;

class TNetRelationNiveauMetaMatiere;
using TBaseNetRelationNiveauMetaMatiere = TNetTableEntite<TNetRelationNiveauMetaMatiere, TypeRelationNiveauMetaMatiere>;

class TNetRelationNiveauMetaMatiere : public TBaseNetRelationNiveauMetaMatiere {
  GRD_CLASSE_EN_LIGNE(TNetRelationNiveauMetaMatiere, TBaseNetRelationNiveauMetaMatiere)
 public:
  using TBaseNetRelationNiveauMetaMatiere::TBaseNetRelationNiveauMetaMatiere;
  static const TDeclarationTable& Declaration();
  // A teacher-side relation: the local one of the translated level and
  // meta-subject, created when missing; the pair recorded in the
  // translator unless the creation failed.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

GRD_LECTEUR_ANCIEN(TNetRelationNiveauMetaMatiereAvant11_0_0, TNetRelationNiveauMetaMatiere);
GRD_LECTEUR_ANCIEN(TNetRelationNiveauMetaMatiereCarnelisAvant11_0_0, TNetRelationNiveauMetaMatiere);

// Class functions (current base; the cursor is not moved).
class TRelationNiveauMetaMatiere : public TClasseNonInstanciable {
 public:
  static Cardinal Chercher(Cardinal NumeroNiveau, Cardinal NumeroMetaMatiere);
  static bool Existe(Cardinal NumeroNiveau, Cardinal NumeroMetaMatiere) {
    return Chercher(NumeroNiveau, NumeroMetaMatiere) != 0;
  }
};

// Cleared; order 0, selected.
void InitialiserArticleRelationNiveauMetaMatiere(TypeRelationNiveauMetaMatiere& Article);
void SauverPointeurRelationNiveauMetaMatiere();
void RestaurerPointeurRelationNiveauMetaMatiere();
// Key-1 search; the cursor stays on the relation found.
bool AllerAIdentRelationNiveauMetaMatiere(Cardinal Ident);

// Through the article gateway; False when refused (a pair already there).
bool CreerRelationNiveauMetaMatiere(Cardinal NumeroNiveau, Cardinal NumeroMetaMatiere);
bool SupprimerRelationNiveauMetaMatiere(Cardinal Numero);

// The meta-subject's relations (key 2).
std::vector<Cardinal> ListerRelationsDeMetaMatiere(Cardinal NumeroMetaMatiere);
// The level's relations, selected first, each group by order (key 3).
std::vector<Cardinal> ListerRelationsDeNiveau(Cardinal NumeroNiveau);
// The level's relations by order (key 4).
std::vector<Cardinal> ListerRelationsDeNiveauParOrdre(Cardinal NumeroNiveau);
// The meta-subjects of the level's relations in key-3 order.
std::vector<Cardinal> ListerMetaMatieresNiveau(Cardinal NumeroNiveau);
// Adds to Liste (sorted, no repeats) the meta-subjects of the level's
// selected relations.
void ListerMetaMatieresSelectionneesNiveau(Cardinal NumeroNiveau, std::vector<Cardinal>& Liste);
Integer NombreMetaMatieresNiveau(Cardinal NumeroNiveau);
bool ExisteMetaMatiereSelectionneeNiveau(Cardinal NumeroNiveau);
void SelectionnerMetaMatieresNiveau(Cardinal NumeroNiveau);

// The same on the current level (none current: level 0, which has none).
Integer NombreMetaMatieresNiveauCourant();
bool ExisteMetaMatiereNiveauCourant();
bool ExisteMetaMatiereSelectionneeNiveauCourant();
void SelectionnerMetaMatieresNiveauCourant();
bool ParcourirMetaMatieresNiveauCourant(const std::function<bool()>& Rappel);

// The per-user settings of a relation, written in the index only; True
// when the index took them.
bool DefinirOrdreRelationNiveauMetaMatiere(Cardinal Numero, Cardinal Ordre);
bool DefinirSelectionRelationNiveauMetaMatiere(Cardinal Numero, Byte Selectionnee);
// The same on the current relation (False when none is current).
bool DefinirOrdreRelationNiveauMetaMatiereCourante(Cardinal Ordre);
bool DefinirSelectionRelationNiveauMetaMatiereCourante(Byte Selectionnee);
// Walk callbacks: the current relation's Ident added to Idents; its
// meta-subject added to Metas (sorted, no repeats) when it is selected.
bool AjouterIdentRelationNiveauMetaMatiereCourante(std::vector<Cardinal>& Idents);
bool AjouterMetaMatiereSiSelectionnee(std::vector<Cardinal>& Metas);
// Each relation of the list gets its index in it as order (from 0) and,
// AvecSelection, is selected.
void DefinirOrdreRelationsNiveauMetaMatiere(const std::vector<Cardinal>& Relations, bool AvecSelection);
void RenumeroterRelationsNiveau(Cardinal NumeroNiveau);
// Every level's relations numbered 0, 1, 2 ... in key-4 order, selected.
void InitialiserOrdreRelationsNiveauMetaMatiere();
// A relation of order 0 gets the last non-zero order of its level (key-4
// order) plus 1; 2 when the level has none.
void CompleterOrdreRelationsNiveauMetaMatiere();
// Each level with a code, with relations and none selected: all selected.
void InitialiserSelectionRelationsNiveauMetaMatiere();

// Every relation current in turn (key 0); True stops the walk.
bool ParcourirRelationsNiveauMetaMatiere(const std::function<bool()>& Rappel);
// The level's relations, selected first, each group by order.
bool ParcourirMetaMatieresNiveau(Cardinal NumeroNiveau, const std::function<bool()>& Rappel);

// The meta-subject's relations (key 2), each with its level made current.
bool ParcourirNiveauxMetaMatiere(Cardinal NumeroMetaMatiere, const std::function<bool()>& Rappel);

// "Ident    = %d;Niveau  = %s;MetaMatiere = %s;"
std::string DescriptionRelationNiveauMetaMatiere(const TypeRelationNiveauMetaMatiere& Article);

// Whether some service links a relation (level and meta-subject), answered
// by the services' walks once they register it; until then every relation
// counts as linked.
using TRelationNiveauMetaMatiereLiee = std::function<bool(Cardinal NumeroNiveau, Cardinal NumeroMetaMatiere)>;
void DefinirRelationNiveauMetaMatiereLiee(TRelationNiveauMetaMatiereLiee Liee);
void EnregistrerCrochetsRelationNiveauMetaMatiere();

}  // namespace grd
