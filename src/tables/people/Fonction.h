// The staff functions (FONCTION, file ".FCT"): the posts that people other
// than teachers hold, for the establishment's staff, the regional
// inspectors and the staff of internship companies. Each function has a
// name, a personnel kind and a category used to group and label it. Six
// functions are built in; the category of a function created by name is
// derived from its name and kind (TFonction::GenreParDefaut).
//
// Stored record from 11.0.0 on: 69 bytes (Ident, name of 30 units, a
// reserved byte, kind, category); bases of 10.x: 40 bytes with an ANSI name
// and the kind, category derived; older bases: 36 bytes, kind and category
// derived from the name. Keys: 1 Ident; 2 kind then name (unique, case
// ignored).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

enum TypeGenrePersonnel : Byte { TP_PersonnelEtablissement = 0, TP_IPR = 1, TP_Entreprise = 2 };

enum TypeGenreFonction : Byte {
  FCT_Aucune = 0,
  FCT_Direction = 1,
  FCT_VieScolaire = 2,
  FCT_Encadrement = 3,
  FCT_Autre = 4
};

struct TypeFonction {
  Cardinal Ident = 0;
  TypeChaineCourte<30> Nom;
  Byte GenrePersonnel = TP_PersonnelEtablissement;
  Byte Genre = FCT_Autre;
};

inline constexpr Integer TailleFonctionStockee = 69;
inline constexpr Integer TailleFonctionAvant11_0_0 = 40;
inline constexpr Integer TailleFonctionAvant10_0_0 = 36;

class TNetFonction;
using TBaseNetFonction = TNetTableEntite<TNetFonction, TypeFonction>;

class TNetFonction : public TBaseNetFonction {
  GRD_CLASSE_EN_LIGNE(TNetFonction, TBaseNetFonction)
 public:
  using TBaseNetFonction::TBaseNetFonction;
  static const TDeclarationTable& Declaration();

  // The six built-in functions, in their order, each created through the
  // service wrapper when no function of its kind has its name (case
  // ignored); a failed creation is passed over.
  void CreerArticlesParDefaut() override;
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // The function of this table's base with the same kind and a name not
  // different (trimmed, case and accents ignored); -1 when none.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
};

// Bases of 10.x: the kind as stored, the category derived.
class TNetFonctionAvant11_0_0 : public TNetFonction {
  GRD_CLASSE_EN_LIGNE(TNetFonctionAvant11_0_0, TNetFonction)
 public:
  using TNetFonction::TNetFonction;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
};

// Bases older than 10.0.0: the inspectors' function recognised by its name,
// every other one of the establishment; the category derived.
class TNetFonctionAvant10_0_0 : public TNetFonction {
  GRD_CLASSE_EN_LIGNE(TNetFonctionAvant10_0_0, TNetFonction)
 public:
  using TNetFonction::TNetFonction;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
};

// Class functions of the functions (current base unless "DansBase").
class TFonction : public TClasseNonInstanciable {
 public:
  static bool Existe(Cardinal Numero) { return TNetFonction::Existe(Numero); }
  static bool Lire(Cardinal Numero, TypeFonction& Article) { return TNetFonction::Lire(Numero, Article); }
  static bool LireDansBase(Integer Base, Cardinal Numero, TypeFonction& Article) {
    return TNetFonction::LireDansBase(Base, Numero, Article);
  }
  // The first function at or after (kind, name) on key 2 when it has that
  // kind and its name is not different (trimmed, case and accents ignored);
  // 0 otherwise. The cursor is untouched.
  static Cardinal ChercherParLibelle(Byte GenrePersonnel, std::string_view Nom);
  static Cardinal ChercherParLibelleDansBase(Integer Base, Byte GenrePersonnel, std::string_view Nom);
  // One of the built-in names exactly, with the kind it is built with.
  static bool EstParDefaut(const TypeFonction& Article);
  static bool EstNumeroParDefaut(Cardinal Numero);
  // A company's function is used by a company or an internship tutor; any
  // other by a staff member. False for an absent function.
  static bool EstUtilisee(Cardinal Numero);
  static bool EstNonSupprimable(Cardinal Numero) { return EstNumeroParDefaut(Numero) || EstUtilisee(Numero); }
  static bool EstFonctionIPR(Cardinal Numero);
  static bool ArticleEstFonctionIPR(const TypeFonction& Article);
  static bool NEstPasFonctionIPR(Cardinal Numero) { return !EstFonctionIPR(Numero); }
  static bool ArticleNEstPasFonctionIPR(const TypeFonction& Article) { return !ArticleEstFonctionIPR(Article); }
  static Cardinal FonctionIPR();
  static void Libelle(Cardinal Numero, std::string& Texte);
  static void LibelleGenre(Cardinal Numero, std::string& Texte);
  // "Aucun", "Direction", "Vie scolaire", "Encadrement", "Autre genre";
  // empty for another value.
  static void LibelleDuGenre(Byte Genre, std::string& Texte);
  static TypeGenreFonction GenreParDefaut(std::string_view Nom, Byte GenrePersonnel);
};

// The names the inspectors' function and the teachers' function go by:
// the translations of their keys, the French names when the language
// module has none.
std::string NomFonctionIPR();
std::string NomFonctionProfesseur();

// Zero-filled, kind of the establishment, category "Autre genre".
void InitialiserFonction(TypeFonction& Article);
inline Cardinal FonctionVide() { return 0; }
void SauverPointeurFonction();
void RestaurerPointeurFonction();
// Exact search of key 2 (case ignored); the cursor stays on what it reached.
bool ChercherFonctionParLibelle(const TypeChaineCourte<30>& Nom, Byte GenrePersonnel);
bool ChercherPremiereFonctionDuGenrePersonnel(Byte GenrePersonnel);
bool AllerAFonctionDuGenrePersonnel(Integer Rang, Byte GenrePersonnel);
Integer PositionFonctionDuGenrePersonnel(Integer Rang, Byte GenrePersonnel);
Cardinal FonctionProfesseur();
Cardinal FonctionIPR();
Integer NombreFonctionsDuGenrePersonnel(Byte GenrePersonnel);
// Rappel() -> bool with each function of the kind current, in key-2 order;
// True stops the walk.
bool ParcourirFonctionsDuGenrePersonnel(const std::function<bool()>& Rappel, Byte GenrePersonnel);
// The name; with AvecGenre followed by " (", the category's label and ")".
void LibelleFonction(Cardinal Numero, bool AvecGenre, std::string& Texte);
bool FonctionExiste(Cardinal Numero);
// The wrapper of the function service's creation: the defaults, the name
// and kind given, the category derived; False when the creation failed.
bool CreerFonction(std::string_view Nom, Byte GenrePersonnel);

// Whether a company or an internship tutor refers to the function: set by
// the internship tables; until then none does.
using TUtilisationFonctionEntreprise = std::function<bool(Cardinal Numero)>;
void DefinirUtilisationFonctionEntreprise(TUtilisationFonctionEntreprise Utilisation);
// Whether a staff member has the function: set by the staff table.
void DefinirUtilisationFonctionAgent(TUtilisationFonctionEntreprise Utilisation);

}  // namespace grd
