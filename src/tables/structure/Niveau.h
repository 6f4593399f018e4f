// The levels of the school (Niveau, file ".NIV"): the seven built-in levels
// of French secondary education ("6EME" to "TERMINALE"), a default level
// with an empty label, and the levels the user adds. A class names its
// level; the national exams are found through "3EME" and "TERMINALE".
//
// Stored record from 11.0.0 on: 540 bytes, the memory record field by field
// (Ident, label of 10 units, Modifiable, informative text of 255 units, its
// publication flag); before 11.0.0: 276 bytes with ANSI short strings.
// Keys: 1 Ident; 2 the label (unique).
//
// The built-in levels are found by their labels, never by their numbers.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeNiveau {
  Cardinal Ident = 0;
  TypeChaineCourte<10> Libelle;
  Byte Modifiable = 0;  // False for the built-in and default levels
  TypeChaineCourte<255> TexteInformatif;
  Byte PublierTexteInformatif = 0;
};

inline constexpr Integer TailleNiveauStockee = 540;

// The built-in codes, entries 1 to 7; entry 0 is the default level's empty
// label.
inline constexpr const char* CodesNiveauxPredefinis[8] = {"",     "6EME", "5EME", "4EME",
                                                          "3EME", "2NDE", "1ERE", "TERMINALE"};

class TNetNiveau;
using TBaseNetNiveau = TNetTableEntite<TNetNiveau, TypeNiveau>;

class TNetNiveau : public TBaseNetNiveau {
  GRD_CLASSE_EN_LIGNE(TNetNiveau, TBaseNetNiveau)
 public:
  using TBaseNetNiveau::TBaseNetNiveau;

  static const TDeclarationTable& Declaration();

  // The empty label first, then the seven codes: each level created through
  // the article gateway (Modifiable False) when no level has that label,
  // ignoring case, accents and surrounding blanks.
  void CreerArticlesParDefaut() override;
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // The level of this table's base with the same label (a TArticleDansBase
  // given): its Numero, else -1.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // Two levels of two bases: True when their labels match (ChainesDifferentes
  // False); otherwise the error "Les Niveaux sont différents (A <> B)".
  static bool ComparerLibelles(const TypeNiveau& A, const TypeNiveau& B, IPtr<IResultat>& Resultat);
  // The same for two articles given as TArticleDansBase (the comparison of
  // two bases); Erreur nil when they match.
  void ComparerSurCleUnique(const void* Paire1, const void* Paire2, IPtr<IResultat>& Erreur) override;
  // A level of a teacher-side base: the level of the same label, created
  // (with the source's Modifiable) when the base lacks it; the pair is
  // recorded in the translator.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

GRD_LECTEUR_ANCIEN(TNetNiveauAvant11_0_0, TNetNiveau);

// Class functions of the levels (current base unless "DansBase").
class TNiveau : public TClasseNonInstanciable {
 public:
  // Zero-filled, then Modifiable True.
  static void Vider(TypeNiveau& Article);
  static void Initialiser(TypeNiveau& Article) { Vider(Article); }
  static bool Lire(Cardinal Numero, TypeNiveau& Article) { return TNetNiveau::Lire(Numero, Article); }
  static bool LireDansBase(Integer Base, Cardinal Numero, TypeNiveau& Article) {
    return TNetNiveau::LireDansBase(Base, Numero, Article);
  }
  // The level at the lower bound of the label on key 2 when its label does
  // not differ (trimmed, case and accents ignored); 0 when none.
  static Cardinal ChercherLibelle(std::string_view Libelle);
  static Cardinal ChercherLibelleDansBase(Integer Base, std::string_view Libelle);
  static bool ExisteLibelle(std::string_view Libelle) { return ChercherLibelle(Libelle) != 0; }
  static Cardinal NiveauPredefini(Integer n);
  static Cardinal NiveauParDefaut() { return ChercherLibelle(""); }
  // The level's label equals the n-th code exactly.
  static bool EstNiveauPredefini(Cardinal Numero, Integer n);
  // 1 to 7, 0 for none.
  static Integer RangPredefini(Cardinal Numero);
  static bool EstNiveauCollege(Cardinal Numero);
  static bool EstNiveau2NDE(Cardinal Numero) { return EstNiveauPredefini(Numero, 5); }
  static bool EstNiveau1ERE(Cardinal Numero) { return EstNiveauPredefini(Numero, 6); }
  static bool EstNiveauTERMINALE(Cardinal Numero) { return EstNiveauPredefini(Numero, 7); }
  // The label; with AvecRang followed by "(" rank ")", rank 0 included.
  static void Libelle(Cardinal Numero, bool AvecRang, std::string& Texte);
  // TrouverNiveauDeLibelle of each fixed code.
  static bool TrouverNiveau6EME();
  static bool TrouverNiveau4EME();
  static bool TrouverNiveau3EME();
  static bool TrouverNiveau2NDE();
  static bool TrouverNiveauTERMINALE();
};

void SauverPointeurNiveau();
void RestaurerPointeurNiveau();
// The label of the current level; with AvecRang " (n)" when the label is
// exactly the n-th code.
void LibelleNiveauCourant(bool AvecRang, std::string& Texte);
void LibelleNiveau(Cardinal Numero, bool AvecRang, std::string& Texte);
void LibelleNiveauALaPosition(Cardinal Position, std::string& Texte);
// The level of the current class; empty when none.
void LibelleNiveauClasseCourante(bool AvecRang, std::string& Texte);
void LibelleNiveauDeClasse(Cardinal Classe, bool AvecRang, std::string& Texte);
// "6", "5", "4", "3", "2", "1", "T" give the translated level names; any
// other code is answered unchanged.
void LibelleNiveauDeCode(const std::string& Code, std::string& Texte);
// The names of the classes of that level joined by ", ".
void NomsClassesDuNiveau(Cardinal Numero, std::string& Texte);
// Exact search of key 2; the cursor stays on the level found.
bool TrouverNiveauDeLibelle(std::string_view Libelle);
bool EstNiveau3EME(Cardinal Numero);
// 0: "4EME", 1: "3EME"; 0 when absent or for another value.
Cardinal NiveauBrevet(Integer Indice);
Cardinal IdentNiveauDeLibelle(std::string_view Libelle);
bool NiveauModifiable(Cardinal Numero);
// A class has the current level, or an article of the assessment tables
// refers to it (ReferenceNiveauEvaluation).
bool NiveauCourantUtilise();
bool NiveauCourantNonSupprimable();
bool NiveauNonSupprimable(Cardinal Numero);
Integer NombreNiveauxUtilises();
// Every level but the one of the smallest Ident that can be deleted is
// deleted.
void SupprimerNiveauxInutilises();
// Deletes the levels of the list that are neither built-in nor used, after
// the user's confirmation; the list keeps the levels set aside.
bool SupprimerNiveaux(std::vector<Cardinal>& Liste);
template <class F>
bool ParcourirNiveaux(F&& Rappel) {
  return TNetNiveau::Parcourir(std::forward<F>(Rappel));
}

// Whether an article of the assessment tables refers to the level (Numero):
// set at start-up by the assessment tables; until then none refers to it,
// since no such table exists.
using TReferenceNiveauEvaluation = std::function<bool(Cardinal Numero)>;
void DefinirReferenceNiveauEvaluation(TReferenceNiveauEvaluation Reference);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsNiveau();

}  // namespace grd
