// The course labels: the list of labels (ETIQUETTECOURS, file ".ECO"), each
// a short code and a text, and the labels put on a course for one week
// (RELATIONCOURSETIQUETTE, file ".RCL"; one label at most per course and
// week).
//
// Stored records: a label takes 92 bytes (Ident, code of 2 units, text of
// 40 units), 48 bytes before 11.0.0 (ANSI code and text); a relation 16
// bytes in every version (Ident, course Ident, label Ident, week).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"
#include "values/TypeDomaine.h"

namespace grd {

struct TypeEtiquetteCours {
  Cardinal Ident = 0;
  TypeChaineCourte<2> Code;
  TypeChaineCourte<40> Libelle;
};

inline constexpr Integer TailleEtiquetteCoursStockee = 92;

class TNetEtiquetteCours;
using TBaseNetEtiquetteCours = TNetTableEntite<TNetEtiquetteCours, TypeEtiquetteCours>;

class TNetEtiquetteCours : public TBaseNetEtiquetteCours {
  GRD_CLASSE_EN_LIGNE(TNetEtiquetteCours, TBaseNetEtiquetteCours)
 public:
  using TBaseNetEtiquetteCours::TBaseNetEtiquetteCours;
  static const TDeclarationTable& Declaration();
};

GRD_LECTEUR_ANCIEN(TNetEtiquetteCoursAvant11_0_0, TNetEtiquetteCours);

struct TypeRelationCoursEtiquette {
  Cardinal Ident = 0;
  Cardinal NumeroCours = 0;
  Cardinal NumeroEtiquette = 0;
  Cardinal Semaine = 0;
};

inline constexpr Integer TailleRelationCoursEtiquetteStockee = 16;

class TNetRelationCoursEtiquette;
using TBaseNetRelationCoursEtiquette = TNetTableEntite<TNetRelationCoursEtiquette, TypeRelationCoursEtiquette>;

class TNetRelationCoursEtiquette : public TBaseNetRelationCoursEtiquette {
  GRD_CLASSE_EN_LIGNE(TNetRelationCoursEtiquette, TBaseNetRelationCoursEtiquette)
 public:
  using TBaseNetRelationCoursEtiquette::TBaseNetRelationCoursEtiquette;
  static const TDeclarationTable& Declaration();
};

GRD_LECTEUR_ANCIEN(TNetRelationCoursEtiquetteAvant11_0_0, TNetRelationCoursEtiquette);

// What the labels ask of the relation service.
struct TPortsEtiquettesCours {
  std::function<bool(Cardinal Relation)> Supprimer;  // refused
  // Deletes the relations, going on after a failure: refused.
  std::function<bool(const std::vector<Cardinal>& Relations)> SupprimerTableau;
};
void DefinirPortsEtiquettesCours(TPortsEtiquettesCours Ports);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsEtiquetteCours();

bool EtiquetteCoursExiste(Cardinal Numero);

class TEtiquetteCours : public TClasseNonInstanciable {
 public:
  static void Initialiser(TypeEtiquetteCours& Article) { Article = TypeEtiquetteCours{}; }
  static bool Lire(Cardinal Numero, TypeEtiquetteCours& Article) { return TNetEtiquetteCours::Lire(Numero, Article); }
  // The first label of key 2 at or after the text when the texts do not
  // differ (blanks, case and accents ignored); 0 otherwise.
  static Cardinal ChercherParLibelle(const TypeChaineCourte<40>& Libelle);
  static void Libelle(Cardinal Numero, std::string& Texte);
};

class TRelationCoursEtiquette : public TClasseNonInstanciable {
 public:
  static void Initialiser(TypeRelationCoursEtiquette& Article) { Article = TypeRelationCoursEtiquette{}; }
  static bool Existe(Cardinal Numero) { return TNetRelationCoursEtiquette::Existe(Numero); }
  static bool Lire(Cardinal Numero, TypeRelationCoursEtiquette& Article) {
    return TNetRelationCoursEtiquette::Lire(Numero, Article);
  }
  static Cardinal Chercher(Cardinal Cours, Cardinal Etiquette, Cardinal Semaine);
  static bool ExisteRelation(Cardinal Cours, Cardinal Etiquette, Cardinal Semaine) {
    return Chercher(Cours, Etiquette, Semaine) != 0;
  }
  static Cardinal RelationDuCoursSemaine(Cardinal Cours, Cardinal Semaine);
  static void ListeDuCours(Cardinal Cours, std::vector<Cardinal>& Liste);
  static void ListeDeLEtiquette(Cardinal Etiquette, std::vector<Cardinal>& Liste);
  static void LibelleEtiquette(const TypeRelationCoursEtiquette& Article, std::string& Texte);
  static void LibelleEtiquetteDeRelation(Cardinal Numero, std::string& Texte);
};

// "Ident = ..;Cours = ..;Etiquette = ..;"
std::string DescriptionRelationCoursEtiquette(const TypeRelationCoursEtiquette& Article);

// The labels' part of taking weeks off courses from an absolute place: the
// relations whose week is one of the weeks of Domaine in which their
// course is held from PlaceLimite on are deleted together through the
// service. Labels themselves stay.
void RetirerEtiquettesApres(Cardinal PlaceLimite, const TypeDomaine& Domaine);

}  // namespace grd
