// The substitutions of courses (RELATIONCOURSSUBSTITUT, file ".RCR"): a
// regular course is replaced, in the weeks of the relation, by another
// course. Stored record: 20 bytes (Ident, the two course Idents, the 8-byte
// week set); before 11.0.0 the week set takes 7 bytes and the last byte is
// not read. Keys: 1 Ident; 2 normal then substitute (unique); 3 substitute
// then normal.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "values/TypeDomaine.h"

namespace grd {

struct TypeRelationCoursSubstitut {
  Cardinal Ident = 0;
  Cardinal NumeroCoursNormal = 0;
  Cardinal NumeroCoursSubstitut = 0;
  TypeDomaine Domaine;
};

inline constexpr Integer TailleRelationCoursSubstitutStockee = 20;

class TNetRelationCoursSubstitut;
using TBaseNetRelationCoursSubstitut = TNetTableEntite<TNetRelationCoursSubstitut, TypeRelationCoursSubstitut>;

class TNetRelationCoursSubstitut : public TBaseNetRelationCoursSubstitut {
  GRD_CLASSE_EN_LIGNE(TNetRelationCoursSubstitut, TBaseNetRelationCoursSubstitut)
 public:
  using TBaseNetRelationCoursSubstitut::TBaseNetRelationCoursSubstitut;
  static const TDeclarationTable& Declaration();
};

GRD_LECTEUR_ANCIEN(TNetRelationCoursSubstitutAvant11_0_0, TNetRelationCoursSubstitut);

// What the substitutions ask of the substitution service.
struct TPortsSubstitutsCours {
  std::function<bool(Cardinal Relation, const TypeDomaine& Domaine)> ModifierDomaine;  // refused
  std::function<bool(Cardinal Relation)> Supprimer;                                    // refused
};
void DefinirPortsSubstitutsCours(TPortsSubstitutsCours Ports);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsSubstitutCours();

class TRelationCoursSubstitut : public TClasseNonInstanciable {
 public:
  static void Initialiser(TypeRelationCoursSubstitut& Article) { Article = TypeRelationCoursSubstitut{}; }
  static bool Lire(Cardinal Numero, TypeRelationCoursSubstitut& Article) {
    return TNetRelationCoursSubstitut::Lire(Numero, Article);
  }
  // One of the normal course's relations has a week of Domaine.
  static bool CoursNormalDansDomaine(Cardinal Normal, const TypeDomaine& Domaine);
};

void SauverPointeurRelationCoursSubstitut();
void RestaurerPointeurRelationCoursSubstitut();
bool ParcourirRelationsCoursSubstitut(const std::function<bool()>& Rappel);
// The relations of the normal course whose weeks meet Domaine: the
// relation and its substitute course current in turn.
bool ParcourirSubstitutsDuCours(Cardinal Normal, const std::function<bool()>& Rappel, const TypeDomaine& Domaine);
bool ParcourirSubstitutsDuCoursCourant(const std::function<bool()>& Rappel, const TypeDomaine& Domaine);
// Walk callback: the current relation's substitute appended to *Liste.
void AjouterSubstitutCourant(std::vector<Cardinal>* Liste);
void ListeRelationsDuCoursNormal(Cardinal Normal, std::vector<Cardinal>& Liste);
void ListeRelationsDuCoursSubstitut(Cardinal Substitut, std::vector<Cardinal>& Liste);
bool TrouverRelationCoursSubstitut(Cardinal Normal, Cardinal Substitut);
bool TrouverRelationDuSubstitut(Cardinal Substitut);
Cardinal CoursNormalDuSubstitut(Cardinal Substitut);
void DecrireRelationCoursSubstitut(std::string& Texte);
std::string DescriptionRelationCoursSubstitut(const TypeRelationCoursSubstitut& Article);

// The substitutions' part of taking weeks off courses from an absolute
// place: the weeks of Domaine in which the normal course (else the
// substitute) is held from PlaceLimite on leave each relation (written
// through the service); a relation left without a week is deleted.
void RetirerSemainesSubstitutionsApres(Cardinal PlaceLimite, const TypeDomaine& Domaine);

}  // namespace grd
