// The school exams (EXAMENSCOLAIRE, file ".EXA"): the variants of the
// national brevet students are registered for; and which meta-subjects are
// épreuves of each exam (RelationExamenScolaireMetaMatiere, file ".REM"),
// with the épreuve's code, order, coefficient and flags. Both tables hold
// the brevet definition's articles as built-ins (DefinitionBrevet.h).
//
// EXAMENSCOLAIRE stored from 11.0.0 on: 412 bytes (Ident, then texts of 20,
// 50, 80 and 50 units); older bases: 208 bytes of ANSI short strings. Keys:
// 1 Ident; 2 (Abreviation, LibelleLong) unique, case ignored.
//
// The relation, from 11.0.0 on: 28 bytes; older: 24 bytes (the code as an
// ANSI short string of 3). Keys: 1 Ident; 2 (exam, meta-subject) unique; 3
// (exam, order). Every relation is a built-in article; a base stored before
// 11.0.1.0 has its relations made again from the definition.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "tables/assessment/Note.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeExamenScolaire {
  Cardinal Ident = 0;
  TypeChaineCourte<20> Abreviation;
  TypeChaineCourte<50> LibelleCourt;
  TypeChaineCourte<80> LibelleLong;
  TypeChaineCourte<50> LibelleOption;
};

inline constexpr Integer TailleExamenScolaireStockee = 412;
inline constexpr Integer TailleExamenScolaireAvant11_0_0 = 208;

class TNetExamenScolaire;
using TBaseNetExamenScolaire = TNetTableEntite<TNetExamenScolaire, TypeExamenScolaire>;

class TNetExamenScolaire : public TBaseNetExamenScolaire {
  GRD_CLASSE_EN_LIGNE(TNetExamenScolaire, TBaseNetExamenScolaire)
 public:
  using TBaseNetExamenScolaire::TBaseNetExamenScolaire;
  static const TDeclarationTable& Declaration();

  // The 20 exams of the definition, each created when no exam has its pair
  // (case and accents ignored).
  void CreerArticlesParDefaut() override;
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // Only matched on its pair; nothing created.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

GRD_LECTEUR_ANCIEN(TNetExamenScolaireAvant11_0_0, TNetExamenScolaire);

class TExamenScolaire : public TClasseNonInstanciable {
 public:
  static bool Lire(Cardinal Numero, TypeExamenScolaire& Article) { return TNetExamenScolaire::Lire(Numero, Article); }
  // The exam whose pair equals these texts (trimmed, case and accents
  // ignored); 0 when none.
  static Cardinal Chercher(const std::string& Abreviation, const std::string& LibelleLong);
  static bool Existe(const std::string& Abreviation, const std::string& LibelleLong) {
    return Chercher(Abreviation, LibelleLong) != 0;
  }
  // One of the definition's 20 pairs, exactly (case included).
  static bool EstParDefaut(const TypeExamenScolaire& Article);
  static bool EstSerieCollege(Cardinal Numero);
  static bool EstCollegeLV2(Cardinal Numero);
  static bool EstCollegeDP6(Cardinal Numero);
  static Cardinal CollegeLV2SansOption();
  static Cardinal CollegeDP6SansOption();
  static Cardinal CollegeLV2HistoireDesArts();
  static Cardinal CollegeDP6HistoireDesArts();
  static bool ContientHistoireDesArts(Cardinal Numero);
};

void InitialiserExamenScolaire(TypeExamenScolaire& Article);
void SauverPointeurExamenScolaire();
bool RestaurerPointeurExamenScolaire();
// 0 for the collège series ("SC-LV2", "SC DP6"), 1 for the professional
// ones ("SP", "SP DP6"), 2 otherwise (and for an absent exam).
Integer SerieExamenScolaire(Cardinal Numero);
bool ExamenOptionGrecOuDecouverteProfessionnelle3h(Cardinal Numero);
bool ExamenAvecDecouverteProfessionnelle6h(Cardinal Numero);
bool ExamenProfessionnelSciencesPhysiques(Cardinal Numero);
void AbreviationExamenScolaireCourant(std::string& Texte);
void LibelleSerieExamenScolaireCourant(bool Court, std::string& Texte);
void LibelleOptionExamenScolaireCourant(std::string& Texte);

// ---- Exam and meta-subject

struct TypeRelationExamenScolaireMetaMatiere {
  Cardinal Ident = 0;
  Cardinal NumeroExamenScolaire = 0;
  Cardinal NumeroMetaMatiere = 0;
  Cardinal Ordre = 0;
  TypeChaineCourte<3> CodeEpreuve;
  TypeNote Coefficient = 0;
  Byte Facultatif = 0;
  Byte NonCalculee = 0;
};

inline constexpr Integer TailleRelationExamenScolaireMetaMatiereStockee = 28;
inline constexpr Integer TailleRelationExamenScolaireMetaMatiereAvant11_0_0 = 24;

class TNetRelationExamenScolaireMetaMatiere;
using TBaseNetRelationExamenScolaireMetaMatiere =
    TNetTableEntite<TNetRelationExamenScolaireMetaMatiere, TypeRelationExamenScolaireMetaMatiere>;

class TNetRelationExamenScolaireMetaMatiere : public TBaseNetRelationExamenScolaireMetaMatiere {
  GRD_CLASSE_EN_LIGNE(TNetRelationExamenScolaireMetaMatiere, TBaseNetRelationExamenScolaireMetaMatiere)
 public:
  using TBaseNetRelationExamenScolaireMetaMatiere::TBaseNetRelationExamenScolaireMetaMatiere;
  static const TDeclarationTable& Declaration();

  // The definition's relations (CreerRelationsExamenScolaireMetaMatiereParDefaut).
  void CreerArticlesParDefaut() override;
  bool EstArticleParDefaut(const void*) override { return true; }
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // Only matched on its translated exam and meta-subject; nothing created.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

GRD_LECTEUR_ANCIEN(TNetRelationExamenScolaireMetaMatiereAvant11_0_0, TNetRelationExamenScolaireMetaMatiere);

class TRelationExamenScolaireMetaMatiere : public TClasseNonInstanciable {
 public:
  static bool Lire(Cardinal Numero, TypeRelationExamenScolaireMetaMatiere& Article) {
    return TNetRelationExamenScolaireMetaMatiere::Lire(Numero, Article);
  }
  static Cardinal Chercher(Cardinal MetaMatiere, Cardinal Examen);
  static std::vector<Cardinal> MetaMatieresDeLExamen(Cardinal Examen);
  static std::vector<Cardinal> ExamensDeLaMetaMatiere(Cardinal MetaMatiere);
};

void InitialiserRelationExamenScolaireMetaMatiere(TypeRelationExamenScolaireMetaMatiere& Article);
std::vector<Cardinal> NumerosRelationsDeLExamenScolaire(Cardinal Examen);
std::vector<Cardinal> NumerosRelationsExamenScolaireDeLaMetaMatiere(Cardinal MetaMatiere);
// The relations of the current exam in order, each current with its
// meta-subject; True stops. Cursors restored.
bool ParcourirMetaMatieresExamenScolaireCourant(const std::function<bool()>& Rappel);
bool AllerARelationExamenScolaireMetaMatiere(Cardinal Examen, Cardinal MetaMatiere);
bool EstMetaMatiereFacultativeDansExamen(Cardinal MetaMatiere, Cardinal Examen);
// On the current relation: codes "106" and "107", and "108" in a collège
// exam.
bool EpreuveAutoriseDispense();
bool ExisteRelationExamenScolaireDeLaMetaMatiere(Cardinal MetaMatiere);
// Brings every relation of the definition into the table (created, or
// changed where it differs), for the exams and meta-subjects present.
void CreerRelationsExamenScolaireMetaMatiereParDefaut();
// A base stored before 11.0.1.0: its relations made again.
void ApresChargementRelationExamenScolaireMetaMatiere(const TypeVersion& Version);

void InscrireTablesExamensScolaires();

}  // namespace grd
