// The classes of the establishment (Classe, file ".CLA"): name, level,
// stream, notation genre, main teachers, report-card settings, council dates
// and the publication windows of the web space.
//
// Stored record from 11.0.0 on: 196 bytes, packed, references as Idents;
// before 11.0.0: 184 bytes, aligned, names as ANSI short strings (the
// pre-9.0.0 form lacks the customised marks statement and its model), and
// the teacher-side product's own 184-byte forms, which also hold Extrait
// and Visible. Extrait, Marque and Visible live in memory only: every
// conversion makes the class visible; a class read or created is extracted
// and unmarked; a received change keeps this client's flags.
//
// Keys: 1 Ident; 2 the name (unique); 3 Visible and Extrait descending, then
// the name; 4 and 5 the two main teachers.
//
// The class with the empty name is the default class (article 1 of a new
// table).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/TableEntite.h"
#include "tables/structure/GenreNotation.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeClasse {
  Cardinal Ident = 0;
  Byte Extrait = 0;  // memory only
  Byte Marque = 0;   // memory only
  Byte Visible = 0;  // memory only
  TypeChaineCourte<30> Nom;
  TypeGenreNotation GenreNotation = Aucun;
  Cardinal NumeroNiveau = 0;
  Cardinal NumeroProfPrincipal = 0;
  Cardinal NumeroProfPrincipal2 = 0;
  Byte BulletinPersonnalise = 0;
  Byte RelevePersonnalise = 0;
  TDateTime DatesConseil[3] = {};  // entries 1 to 3
  Byte Historique = 0;
  Cardinal NumeroExamenScolaire = 0;
  Cardinal NumeroFiliere = 0;
  TDateTime DatesSaisieOrientations[6] = {};
  Byte PublierSaisieOrientations[3] = {};
  TDateTime DatesBulletins[3] = {};
  Byte PublierBulletins[3] = {};
  Cardinal NumeroMaquetteReleve = 0;
};

inline constexpr Integer TailleClasseStockee = 196;

class TNetClasse;
using TBaseNetClasse = TNetTableEntite<TNetClasse, TypeClasse>;

class TNetClasse : public TBaseNetClasse {
  GRD_CLASSE_EN_LIGNE(TNetClasse, TBaseNetClasse)
 public:
  using TBaseNetClasse::TBaseNetClasse;

  static const TDeclarationTable& Declaration();

  // The declared fields; Visible 1; on a creation (and a file read)
  // Extrait 1 and Marque 0. The level and the marks-statement model are
  // required except on a creation; in the pre-9.0.0 form the level is
  // always required. A deletion converts nothing.
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  // The default class when no class has the empty name.
  static void ArticlesIntegres(std::vector<TypeClasse>& Liste);
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // Two classes of two bases (TArticleDansBase each): one error per field
  // that differs, under "Différence repérée sur l'article d'Ident = <I>".
  IPtr<IResultat> ComparerArticles(const void* Paire1, const void* Paire2) override;
  // The class of this table's base of the same name (trimmed, case and
  // accents ignored): its Numero, else -1.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // A class of a teacher-side base: the class of the same name, else of
  // the same Ident; never created. The pair goes to the translator.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;

  // True while this object reads the pre-9.0.0 form.
  virtual bool LectureAvant9() const { return false; }
};

GRD_LECTEUR_ANCIEN(TNetClasseAvant11_0_0, TNetClasse);
class TNetClasseAvant9_0_0 : public TNetClasse {
  GRD_CLASSE_EN_LIGNE(TNetClasseAvant9_0_0, TNetClasse)
 public:
  using TNetClasse::TNetClasse;
  bool LectureAvant9() const override { return true; }
};
GRD_LECTEUR_ANCIEN(TNetClasseCarnelisAvant11_0_0, TNetClasse);
class TNetClasseCarnelisAvant9_0_0 : public TNetClasse {
  GRD_CLASSE_EN_LIGNE(TNetClasseCarnelisAvant9_0_0, TNetClasse)
 public:
  using TNetClasse::TNetClasse;
  bool LectureAvant9() const override { return true; }
};

// Class functions of the classes (current base unless "DansBase").
class TClasseScolaire : public TClasseNonInstanciable {
 public:
  // The initial record of a new class: all zero, Extrait and Visible True,
  // the base's default notation genre, the report-card dates of that genre
  // and the standard marks-statement model.
  static void Initialiser(TypeClasse& Article);
  static bool Lire(Cardinal Numero, TypeClasse& Article) { return TNetClasse::Lire(Numero, Article); }
  static bool LireDansBase(Integer Base, Cardinal Numero, TypeClasse& Article) {
    return TNetClasse::LireDansBase(Base, Numero, Article);
  }
  static bool EstParDefaut(const TypeClasse& Article) { return Article.Nom.Longueur == 0; }
  // The class at the lower bound of Nom on key 2 when its name does not
  // differ (trimmed, case and accents ignored); 0 when none.
  static Cardinal ChercherNom(std::string_view Nom);
  static Cardinal ChercherNomDansBase(Integer Base, std::string_view Nom);
};

// The report-card date of entry i (1 to 3) for a genre: Trimestrielle D1,
// D2, D3; Semestrielle 0, D4, D5; Annuelle 0, 0, P + 364; any other genre
// or entry P (P the first day of the school year, D1 to D6 the period end
// dates of the current base).
TDateTime DateBulletinParDefaut(TypeGenreNotation Genre, Integer i);
// DatesBulletins and PublierBulletins from DateBulletinParDefaut.
void InitialiserDatesBulletins(TypeClasse& Article);

// What the classes use of tables built later, set at start-up by those
// tables; until then the answers are the ones given.
struct TPortsClasses {
  // The base's default notation genre (notation parameters): Trimestrielle.
  std::function<TypeGenreNotation()> NotationParDefaut;
  // The standard marks-statement model: 0 (none).
  std::function<Cardinal()> MaquetteReleveStandard;
  // The teacher is the teacher table's default article: False.
  std::function<bool(Cardinal Professeur)> ProfesseurEstParDefaut;
  // Marks or unmarks the students of the current class with it: nothing.
  std::function<void(bool Valeur)> MarquerElevesClasseCourante;
};
void DefinirPortsClasses(TPortsClasses Ports);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsClasse();
TypeGenreNotation NotationParDefautBase();
Cardinal MaquetteReleveStandardBase();

void SauverPointeurClasse();
void RestaurerPointeurClasse();
// Marque of the current class, written to the table, and the same for its
// students.
void DefinirMarqueClasseCourante(bool Valeur);
// Every class (Tous), or those without a model, gets the standard model
// through the article gateway.
void AffecterMaquetteReleveStandard(bool Tous);

// After a base is read: the upgrades by the version read (four numbers)
// and, when the base was converted from an earlier version (EnConversion),
// the clearing of default and historical classes' main teachers.
void MettreAJourClasses(const TypeVersion& Version, bool EnConversion);

}  // namespace grd
