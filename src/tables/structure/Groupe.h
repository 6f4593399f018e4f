// The teaching groups (GROUPE, file ".GRO"): sets of students drawn from
// one or several classes and taught together, each with a name and a
// notation genre. The group with the empty name is built in and never
// offered by the group lists.
//
// Stored record from 11.0.0 on: 39 bytes (Ident, name of 16 units, genre);
// before 11.0.0: 24 bytes with an ANSI name, and in the teacher-side
// product's files the two memory-only flags as well. Visible and Extrait
// live in memory only: every conversion makes the group visible; a group
// read or created is extracted; a received change keeps the extraction.
//
// Keys: 1 Ident; 2 the name (unique); 3 Visible and Extrait descending,
// then the name.
//
// What the groups use of the students' memberships and of the teaching
// services comes through TPortsGroupes, set at start-up by those tables;
// until then a group has no student and no service.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "tables/structure/GenreNotation.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeGroupe {
  Cardinal Ident = 0;
  TypeChaineCourte<16> Nom;
  Byte Extrait = 0;  // memory only
  Byte Visible = 0;  // memory only
  TypeGenreNotation GenreNotation = Aucun;
};

inline constexpr Integer TailleGroupeStockee = 39;

class TNetGroupe;
using TBaseNetGroupe = TNetTableEntite<TNetGroupe, TypeGroupe>;

class TNetGroupe : public TBaseNetGroupe {
  GRD_CLASSE_EN_LIGNE(TNetGroupe, TBaseNetGroupe)
 public:
  using TBaseNetGroupe::TBaseNetGroupe;
  static const TDeclarationTable& Declaration();

  // The declared fields; Visible 1; Extrait 1 on a creation or a file
  // read, kept on a change; a deletion converts nothing.
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  // The built-in group when no group has the empty name; when it cannot be
  // created no group is left current.
  void CreerArticlesParDefaut() override;
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // The group of this table's base of the same name: its Numero, else -1.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // Matched by name (case, accents, blanks ignored), else by Ident; never
  // created. The pair goes to the translator.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

GRD_LECTEUR_ANCIEN(TNetGroupeAvant11_0_0, TNetGroupe);
GRD_LECTEUR_ANCIEN(TNetGroupeCarnelisAvant11_0_0, TNetGroupe);

class TGroupe : public TClasseNonInstanciable {
 public:
  // All zero, then Extrait and Visible 1 and the base's default genre.
  static void Initialiser(TypeGroupe& Article);
  static bool Existe(Cardinal Numero) { return TNetGroupe::Existe(Numero); }
  static bool Lire(Cardinal Numero, TypeGroupe& Article) { return TNetGroupe::Lire(Numero, Article); }
  static bool LireDansBase(Integer Base, Cardinal Numero, TypeGroupe& Article) {
    return TNetGroupe::LireDansBase(Base, Numero, Article);
  }
  // The first group of key 2 at or after Nom when the names do not differ
  // (trimmed, case and accents ignored); 0 otherwise.
  static Cardinal ChercherParNom(std::string_view Nom);
  static Cardinal ChercherParNomDansBase(Integer Base, std::string_view Nom);
  static bool ExisteNom(std::string_view Nom) { return ChercherParNom(Nom) != 0; }
  static Cardinal GroupeParDefaut() { return ChercherParNom(""); }
  static bool EstLeGroupeParDefaut(Cardinal Numero) { return Numero == GroupeParDefaut(); }
  static bool EstParDefaut(const TypeGroupe& Article) { return Article.Nom.Longueur == 0; }
  static bool EstNumeroParDefaut(Cardinal Numero);
  static std::string Nom(Cardinal Numero);
  static TypeGenreNotation GenreNotation(Cardinal Numero);
  // The teachers of the group's services, then of its courses, duplicates
  // kept.
  static void ProfesseursDuGroupe(Cardinal Numero, std::vector<Cardinal>& Professeurs);
};

// What the groups use of later tables.
struct TPortsGroupes {
  // The group (Numero) has a teaching service: False.
  std::function<bool(Cardinal Groupe)> GroupeAServices;
  // The students of the group over [Debut, Fin], in membership order:
  // none.
  std::function<void(Cardinal Groupe, TDateTime Debut, TDateTime Fin, std::vector<Cardinal>& Eleves)>
      ElevesDuGroupe;
  // The classes of a student over [Debut, Fin]: none.
  std::function<void(Cardinal Eleve, TDateTime Debut, TDateTime Fin, std::vector<Cardinal>& Classes)>
      ClassesDEleve;
  // The students of a class over [Debut, Fin]: none.
  std::function<void(Cardinal Classe, TDateTime Debut, TDateTime Fin, std::vector<Cardinal>& Eleves)>
      ElevesDeClasse;
  // The groups of a student over [Debut, Fin]: none.
  std::function<void(Cardinal Eleve, TDateTime Debut, TDateTime Fin, std::vector<Cardinal>& Groupes)>
      GroupesDEleve;
  // The teachers of the group's services and courses: none.
  std::function<void(Cardinal Groupe, std::vector<Cardinal>& Professeurs)> ProfesseursDuGroupe;
};
void DefinirPortsGroupes(TPortsGroupes Ports);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsGroupe();

void SauverPointeurGroupe();
void RestaurerPointeurGroupe();
bool TrouverGroupeDIdent(Cardinal Ident);
Cardinal NumeroGroupeDIdent(Cardinal Ident);
Cardinal IdentGroupe(Cardinal Numero);
Cardinal IdentGroupeDeNom(const TypeChaineCourte<16>& Nom);
bool TrouverGroupeDeNom(const TypeChaineCourte<16>& Nom);
bool GroupeExiste(Cardinal Numero);
void NomGroupeCourant(std::string& Texte);
void NomGroupe(Cardinal Numero, std::string& Texte);
void NomGroupeAPosition(Cardinal Position, std::string& Texte);

// Walks: every group (creation order); the extracted visible groups (key
// 3 from its second position); the visible groups (key 2 from its second
// position). Rappel() answers True to stop; the last answer.
bool ParcourirGroupes(const std::function<bool()>& Rappel);
bool ParcourirGroupesExtraits(const std::function<bool()>& Rappel);
bool ParcourirGroupesVisibles(const std::function<bool()>& Rappel);
Integer NombreGroupesExtraits();
Integer NombreGroupesVisibles();
Integer NombreTotalGroupesExtraits();
bool PositionnerSurGroupeExtrait(const TypeChaineCourte<16>& Nom);
bool DefinirExtraitGroupeCourant(bool Valeur);
bool DefinirVisibleGroupeCourant(bool Valeur);
bool DefinirExtraitGroupe(Cardinal Numero, bool Valeur);
void DefinirExtraitGroupes(const std::vector<Cardinal>& Liste, bool Valeur);
void ExtraireGroupesVisibles(bool Valeur);
void ExtraireTousLesGroupes();
void ExtraireGroupes(const std::vector<Cardinal>& Liste);
void RetirerGroupesExtraction(const std::vector<Cardinal>& Liste);
void ExtraireGroupesInutilises();
void MasquerTousLesGroupes();
void AfficherEtExtraireGroupeCourant();
bool GroupeCourantAServices();
bool GroupeAServices(Cardinal Numero);
bool GroupeCourantSansEleve(TDateTime DateDebut, TDateTime DateFin);
// The students of the group's memberships over [DateDebut, DateFin]
// appended to Liste, in membership order.
void ElevesDuGroupeEntre(Cardinal Groupe, std::vector<Cardinal>& Liste, TDateTime DateDebut, TDateTime DateFin);
// The groups of the current class's students over the range, without
// duplicates, in ascending number order: each made current in turn until
// Rappel() answers True (cursor restored); the last answer.
bool ParcourirGroupesClasseCourante(const std::function<bool()>& Rappel, TDateTime DateDebut, TDateTime DateFin);
void GroupesClasseCourante(std::vector<Cardinal>& Liste, TDateTime DateDebut, TDateTime DateFin);
// The level shared by every class of the current group's students over
// the range; 0 as soon as two differ, or when there is none.
Cardinal NiveauGroupeCourant(TDateTime DateDebut, TDateTime DateFin);
// One of the listed groups has a student in a class of the level "3EME"
// over the dates of the period filter.
bool GroupesAvecClasseDe3EME(const std::vector<Cardinal>& Liste);
TypeGenreNotation GenreNotationGroupeCourant(TDateTime DateDebut, TDateTime DateFin);
std::set<TypeGenreNotation> GenresNotationGroupeCourant(TDateTime DateDebut, TDateTime DateFin);
TypeGenreNotation GenreNotationGroupe(Cardinal Numero, TDateTime DateDebut, TDateTime DateFin);
void DefinirGenreNotationGroupeCourant();
void DefinirGenresNotationGroupes();
// Deletes the groups of the list that have no teaching service, after the
// user's confirmation; the list keeps the groups in use.
bool SupprimerGroupesAvecConfirmation(std::vector<Cardinal>& Liste);

}  // namespace grd
