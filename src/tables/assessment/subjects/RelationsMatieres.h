// The subjects' relations with MEFs and students:
//  - RELATIONMATIEREMEF (".RMM"): the subjects a MEF comprises, each with
//    its modality of election. Stored 13 bytes (Ident, subject, MEF,
//    modality); before 11.0.0, 16 bytes (three unread bytes after the
//    modality). Keys: 1 Ident; 2 (subject, MEF, modality) unique; 3 (MEF,
//    subject).
//  - RELATIONMETAMATIEREELEVE (".ZZX", from 11.0.0 on, no older reader):
//    for a student and a meta-subject, the subject his results come from (0:
//    none). Stored 16 bytes (Ident, meta-subject, student, subject). Keys: 1
//    Ident; 2 (meta-subject, subject, student) unique.
//  - RELATIONMATIEREELEVE (".RME"): a student's options, for the current
//    school year or carried over from the previous one, by rank. Stored 17
//    bytes, packed (Ident, year kind, subject, student, rank); before
//    11.0.0, 20 bytes (three unread bytes after the year kind). Keys: 1
//    Ident; 2 (year kind, student, subject) unique: a subject once per year
//    kind; 3 (year kind, student, rank) unique: one option per rank; 4
//    (subject, year kind, student, rank).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "tables/people/Eleve.h"  // TypeGenreAnnee

namespace grd {

// ---- Subjects of a MEF

enum class TypeModaliteDElection : Byte { SansModalite, Sans, Obligatoire, Facultative, Normale, Extra };

struct TypeRelationMatiereMEF {
  Cardinal Ident = 0;
  Cardinal NumeroMatiere = 0;
  Cardinal NumeroMEF = 0;
  TypeModaliteDElection ModaliteDElection = TypeModaliteDElection::SansModalite;
};

inline constexpr Integer TailleRelationMatiereMEFStockee = 13;

class TNetRelationMatiereMEF;
using TBaseNetRelationMatiereMEF = TNetTableEntite<TNetRelationMatiereMEF, TypeRelationMatiereMEF>;

class TNetRelationMatiereMEF : public TBaseNetRelationMatiereMEF {
  GRD_CLASSE_EN_LIGNE(TNetRelationMatiereMEF, TBaseNetRelationMatiereMEF)
 public:
  using TBaseNetRelationMatiereMEF::TBaseNetRelationMatiereMEF;
  static const TDeclarationTable& Declaration();
  // A teacher-side relation: the local one of the translated subject and
  // MEF with the same modality, created when missing; the pair recorded in
  // the translator unless the creation failed.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};
GRD_LECTEUR_ANCIEN(TNetRelationMatiereMEFAvant11_0_0, TNetRelationMatiereMEF);

void InitialiserArticleRelationMatiereMEF(TypeRelationMatiereMEF& Article);
void SauverPointeurRelationMatiereMEF();
void RestaurerPointeurRelationMatiereMEF();
// The subject's relations (key 2) / the MEF's (key 3).
std::vector<Cardinal> ListerRelationsMatiereMEFDeMatiere(Cardinal NumeroMatiere);
std::vector<Cardinal> ListerRelationsMatiereMEFDeMEF(Cardinal NumeroMEF);
// Exact key-2 search; the cursor stays on the relation found.
bool ChercherRelationMatiereMEF(Cardinal NumeroMatiere, Cardinal NumeroMEF, TypeModaliteDElection Modalite);

// ---- A student's subject in a meta-subject

struct TypeRelationMetaMatiereEleve {
  Cardinal Ident = 0;
  Cardinal NumeroMetaMatiere = 0;
  Cardinal NumeroEleve = 0;
  Cardinal NumeroMatiere = 0;  // 0: none
};

inline constexpr Integer TailleRelationMetaMatiereEleveStockee = 16;

class TNetRelationMetaMatiereEleve;
using TBaseNetRelationMetaMatiereEleve = TNetTableEntite<TNetRelationMetaMatiereEleve, TypeRelationMetaMatiereEleve>;

class TNetRelationMetaMatiereEleve : public TBaseNetRelationMetaMatiereEleve {
  GRD_CLASSE_EN_LIGNE(TNetRelationMetaMatiereEleve, TBaseNetRelationMetaMatiereEleve)
 public:
  using TBaseNetRelationMetaMatiereEleve::TBaseNetRelationMetaMatiereEleve;
  static const TDeclarationTable& Declaration();
  // Each difference of meta-subject, student and subject (by Ident).
  IPtr<IResultat> ComparerArticles(const void* Paire1, const void* Paire2) override;
  // The relation of this base for the equivalents of the other's
  // meta-subject, student and subject; -1 when one of them has none (so
  // always for a relation without subject).
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
};

// Class functions (current base unless an index is given; the cursor is not
// moved).
class TRelationMetaMatiereEleve : public TClasseNonInstanciable {
 public:
  static bool Lire(Cardinal Numero, TypeRelationMetaMatiereEleve& Article) {
    return TNetRelationMetaMatiereEleve::Lire(Numero, Article);
  }
  static bool LireDansBase(Integer Base, Cardinal Numero, TypeRelationMetaMatiereEleve& Article) {
    return TNetRelationMetaMatiereEleve::LireDansBase(Base, Numero, Article);
  }
  static void Initialiser(TypeRelationMetaMatiereEleve& Article) { Article = TypeRelationMetaMatiereEleve{}; }
  static std::vector<Cardinal> ListerParEleve(Cardinal NumeroEleve);
  static std::vector<Cardinal> ListerParMatiere(Cardinal NumeroMatiere);
  static std::vector<Cardinal> ListerParMetaMatiere(Cardinal NumeroMetaMatiere);
  static std::vector<Cardinal> ListerParMetaMatiereEtEleve(Cardinal NumeroMetaMatiere, Cardinal NumeroEleve);
  static std::vector<Cardinal> ListerParMatiereEtEleve(Cardinal NumeroMatiere, Cardinal NumeroEleve);
  // The subjects of the pair's relations.
  static std::vector<Cardinal> ListerMatieres(Cardinal NumeroMetaMatiere, Cardinal NumeroEleve);
  // The meta-subject of the first relation of that student and subject; 0.
  static Cardinal MetaMatiereDe(Cardinal NumeroEleve, Cardinal NumeroMatiere);
  static Cardinal ChercherDansBase(Integer Base, Cardinal NumeroMetaMatiere, Cardinal NumeroEleve,
                                   Cardinal NumeroMatiere);
  static Cardinal Chercher(Cardinal NumeroMetaMatiere, Cardinal NumeroEleve, Cardinal NumeroMatiere);
};

// ---- A student's options

struct TypeRelationMatiereEleve {
  Cardinal Ident = 0;
  Byte GenreAnnee = IA_Precedente;
  Cardinal NumeroMatiere = 0;
  Cardinal NumeroEleve = 0;
  Cardinal Ordre = 0;
};

inline constexpr Integer TailleRelationMatiereEleveStockee = 17;

class TNetRelationMatiereEleve;
using TBaseNetRelationMatiereEleve = TNetTableEntite<TNetRelationMatiereEleve, TypeRelationMatiereEleve>;

class TNetRelationMatiereEleve : public TBaseNetRelationMatiereEleve {
  GRD_CLASSE_EN_LIGNE(TNetRelationMatiereEleve, TBaseNetRelationMatiereEleve)
 public:
  using TBaseNetRelationMatiereEleve::TBaseNetRelationMatiereEleve;
  static const TDeclarationTable& Declaration();
  // Each difference of year kind, subject, student (both by Ident) and rank.
  IPtr<IResultat> ComparerArticles(const void* Paire1, const void* Paire2) override;
  // The option of this base of the same year kind for the equivalents of
  // the other's subject and student; -1 when one of them has none.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // A teacher-side option matched on its year kind and translated student
  // and subject, never created; the pair recorded when found.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};
GRD_LECTEUR_ANCIEN(TNetRelationMatiereEleveAvant11_0_0, TNetRelationMatiereEleve);

class TRelationMatiereEleve : public TClasseNonInstanciable {
 public:
  static bool Lire(Cardinal Numero, TypeRelationMatiereEleve& Article) {
    return TNetRelationMatiereEleve::Lire(Numero, Article);
  }
  static bool LireDansBase(Integer Base, Cardinal Numero, TypeRelationMatiereEleve& Article) {
    return TNetRelationMatiereEleve::LireDansBase(Base, Numero, Article);
  }
  static void Initialiser(TypeRelationMatiereEleve& Article) { Article = TypeRelationMatiereEleve{}; }
  // The key-2 match; 0 when none.
  static Cardinal Chercher(Byte GenreAnnee, Cardinal NumeroEleve, Cardinal NumeroMatiere);
  static Cardinal ChercherDansBase(Integer Base, Byte GenreAnnee, Cardinal NumeroEleve, Cardinal NumeroMatiere);
  static bool Existe(Byte GenreAnnee, Cardinal NumeroEleve, Cardinal NumeroMatiere) {
    return Chercher(GenreAnnee, NumeroEleve, NumeroMatiere) != 0;
  }
  // The key-3 match; 0 when none.
  static Cardinal ChercherParOrdre(Byte GenreAnnee, Cardinal NumeroEleve, Cardinal Ordre);
  // Key 4 from (subject, year kind) to the subject's last relation: with
  // IA_Encours the current year's, with IA_Precedente all of them.
  static std::vector<Cardinal> ListerParMatiere(Byte GenreAnnee, Cardinal NumeroMatiere);
};

void InitialiserArticleRelationMatiereEleve(TypeRelationMatiereEleve& Article);
void SauverPointeurRelationMatiereEleve();
void RestaurerPointeurRelationMatiereEleve();
std::vector<Cardinal> ListerRelationsMatiereEleveDeEleve(Cardinal NumeroEleve);
std::vector<Cardinal> ListerRelationsMatiereEleveDeEleveEtAnnee(Cardinal NumeroEleve, Byte GenreAnnee);
std::vector<Cardinal> ListerRelationsMatiereEleveDeMatiere(Cardinal NumeroMatiere);
// The student's current-year option of that rank (key 3); the cursor stays
// on it.
bool ChercherOptionEleve(Cardinal Ordre, Cardinal NumeroEleve);
// The student's options of that year kind by rank, each relation current in
// turn; True stops the walk.
bool ParcourirMatieresEleve(Cardinal NumeroEleve, const std::function<bool()>& Rappel, Byte GenreAnnee);
Integer NombreMatieresEleve(Cardinal NumeroEleve, Byte GenreAnnee);
// The translated text of the year kind; empty for another value.
std::string LibelleGenreAnnee(Byte GenreAnnee);
// Every option current in turn (creation order); True stops the walk.
bool ParcourirRelationsMatiereEleve(const std::function<bool()>& Rappel);
// The change of school year, through the article gateway: the option
// becomes one of the previous year / a copy of it is added as one of the
// previous year (same subject, student and rank). False when refused (the
// student already has that subject or that rank for the previous year).
bool PasserRelationEnAnneePrecedente(Cardinal Numero);
bool CopierRelationEnAnneePrecedente(Cardinal Numero);
// After a conversion from a base older than 11.0.1: the relations without
// subject or student, or with the blank subject, deleted; their count.
Integer SupprimerRelationsMatiereEleveInvalides();

}  // namespace grd
