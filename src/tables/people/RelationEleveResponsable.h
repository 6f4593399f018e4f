// The links between students and responsables (RELATIONELEVERESPONSABLE,
// file ".REB"): for each student and responsable, the legal rank (1, 2 or
// 0 for another responsable), whether the responsable receives the report
// cards and the letters, the kinship, the link's number in the national
// files and the access to the families' web space for that student. Also
// the snapshot of a student's responsables by rank and the rules an import
// follows to replace them and choose who receives the documents.
//
// Stored record: 27 bytes. Keys: 1 Ident; 2 student, responsable
// (unique); 3 responsable, student.
//
// Threads: the GUI thread only.
#pragma once

#include <vector>

#include "engine/TableEntite.h"

namespace grd {

struct TypeRelationEleveResponsable {
  Cardinal Ident = 0;
  Cardinal NumeroEleve = 0;
  Cardinal NumeroResponsable = 0;
  Cardinal NumeroLienParente = 0;
  Byte DestinataireBulletin = 0;
  Byte DestinataireCourrier = 0;
  Integer NumeroEREGEP = 0;
  Integer ResponsableLegal = 0;  // 1, 2, or 0 for another responsable
  Byte AccesEspaceParents = 0;
};

inline constexpr Integer TailleRelationEleveResponsableStockee = 27;

class TNetRelationEleveResponsable;
using TBaseNetRelationEleveResponsable = TNetTableEntite<TNetRelationEleveResponsable, TypeRelationEleveResponsable>;

class TNetRelationEleveResponsable : public TBaseNetRelationEleveResponsable {
  GRD_CLASSE_EN_LIGNE(TNetRelationEleveResponsable, TBaseNetRelationEleveResponsable)
 public:
  using TBaseNetRelationEleveResponsable::TBaseNetRelationEleveResponsable;
  static const TDeclarationTable& Declaration();
};

class TRelationEleveResponsable : public TClasseNonInstanciable {
 public:
  static bool Lire(Cardinal Relation, TypeRelationEleveResponsable& Article) {
    return TNetRelationEleveResponsable::Lire(Relation, Article);
  }
  static void Initialiser(TypeRelationEleveResponsable& Article) { Article = TypeRelationEleveResponsable{}; }
  // The link of that pair; 0 when none.
  static Cardinal Chercher(Cardinal Eleve, Cardinal Responsable);
  static bool LienExiste(Cardinal Eleve, Cardinal Responsable) { return Chercher(Eleve, Responsable) != 0; }
};

class TListeRelationEleveResponsable : public TClasseNonInstanciable {
 public:
  static void RelationsDeEleve(Cardinal Eleve, std::vector<Cardinal>& Liste);
  static void ResponsablesDeEleve(Cardinal Eleve, std::vector<Cardinal>& Liste);
  static void ResponsablesDeGenre(Cardinal Eleve, Integer Genre, std::vector<Cardinal>& Liste);
  // The last of them in key order; 0 when none.
  static Cardinal ResponsableDeGenre(Cardinal Eleve, Integer Genre);
  // The first legal responsable 1, else 2, else the first other.
  static Cardinal ResponsablePrincipal(Cardinal Eleve);
  static void RelationsDeResponsable(Cardinal Responsable, bool SeulementAccesEspaceParents,
                                     std::vector<Cardinal>& Liste);
  static Integer NombreEleves(Cardinal Responsable);
  // The students of its links (only those giving the families' web space
  // when asked), in the order of its links.
  static void ElevesDeResponsable(Cardinal Responsable, bool SeulementAccesEspaceParents, std::vector<Cardinal>& Liste);
  // With a class: the legal responsables 1 (or all the responsables) of its
  // students over the school year that are in the working selection, each
  // once, in the order met. Without (0): the selected responsables, with
  // SeulementLegaux1 only those legal responsable 1 of a student.
  static void ResponsablesDeClasse(Cardinal Classe, bool SeulementLegaux1, std::vector<Cardinal>& Liste);
  // The responsables the list screen shows. Genre: 0 all; 1 legal 1 and 2;
  // 2 legal 1; 3 legal 2; 4 the others; 5 those giving the web space. With
  // SeulementAccesEspaceParents a responsable needs a link giving the web
  // space (to a student of the class when one is given). With Extraire the
  // selection first holds every responsable, then exactly the result.
  static void ResponsablesPourAffichage(Cardinal Classe, Integer Genre, bool SeulementAccesEspaceParents,
                                        bool Extraire, std::vector<Cardinal>& Liste);
};

void RelationsDeLienParente(Cardinal LienParente, std::vector<Cardinal>& Liste);

// A student's responsables by rank, loaded when made (a snapshot).
class TDetailsResponsableDEleve {
 public:
  explicit TDetailsResponsableDEleve(Cardinal LEleve) { DefinirEleve(LEleve); }
  virtual ~TDetailsResponsableDEleve() = default;
  void DefinirEleve(Cardinal LEleve);
  Cardinal RelationResponsable1() const;
  Cardinal RelationResponsable2() const;

  Cardinal Eleve = 0;
  Cardinal Responsable1 = 0;
  Cardinal Responsable2 = 0;
  Cardinal Autre1 = 0, Autre2 = 0, Autre3 = 0;
  std::vector<Cardinal> Autres;  // ascending
};

// Replaces a student's responsables after an import and chooses who
// receives the documents.
class TGestionImportResponsablesDEleve : public TDetailsResponsableDEleve {
 public:
  using TDetailsResponsableDEleve::TDetailsResponsableDEleve;
  // Makes the student's responsables exactly R1 (legal 1), R2 (legal 2) and
  // the others: R1 = R2 keeps legal 1 only; existing links change rank,
  // missing ones are created, the others' links deleted.
  void Affecter(Cardinal R1, Cardinal R2, std::vector<Cardinal> NouvellesAutres);
  // Report cards and letters to a single or new legal responsable 1; the
  // second one gets the report cards only when new and living elsewhere.
  void AffecterDestinataires();
  bool Responsable1Nouveau = false;
  bool Responsable2Nouveau = false;
};

// Whether two responsables live at different addresses: a non-empty first
// or second address line, postal code or town of the second differs from
// the first's, blanks, case and accents ignored (0 as the first: an empty
// address).
bool AdressesDifferentes(Cardinal Responsable1, Cardinal Responsable2);
// The families' web space for every present student: legal responsable 1,
// legal responsable 2 when living elsewhere; every other link refused.
void InitialiserAccesEspaceParents();

// Client wrappers of the link service (in-process gateway until the
// service exists): True on success.
bool CreerRelationEleveResponsable(Cardinal Eleve, Cardinal Responsable, Integer Genre);
bool ModifierRelationEleveResponsable(Cardinal Relation, const TypeRelationEleveResponsable& Article);
bool SupprimerRelationEleveResponsable(Cardinal Relation);

}  // namespace grd
